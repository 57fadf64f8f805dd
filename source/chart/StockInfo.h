#pragma once

#include "chart/ChartBar.h"
#include "chart/Indicators.h"
#include "graphics/controls/VCColor.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class DataNode;
struct KBarRecord;

// The record one screen keeps for the symbol it shows: identity from the
// stock table, the live quote copied from the realtime quote store with the
// texts and colours the screens print, and the symbol's bar series.
// Main thread only.
class StockInfo {
public:
    // `colour` values: red + green x 256 + blue x 65536.
    static constexpr int32_t kColourWhite = 0xFFFFFF;
    static constexpr int32_t kColourUp = 0x3B3BE1;
    static constexpr int32_t kColourDown = 0x31A931;
    // The market class of emerging stocks.
    static constexpr const char* kEmergingMarket = "ROTC";

    StockInfo() = default;
    // Virtual: screens delete their derived records through this type.
    virtual ~StockInfo() = default;

    // Clears the quote; `placeholder` shows "- -" and keeps the identity
    // side, otherwise that is cleared as well.
    virtual void Reset(bool placeholder);
    void SetMarket(const std::string& market);
    // Copies the latest quote of `code` from the quote store and rebuilds the
    // texts and colours; nothing changes while the store has no match.
    void UpdateQuote();
    // UpdateQuote, after asking the feeds for a symbol without a match yet.
    void RefreshFromFeed();
    VCColor PriceColor(float price) const;
    // Rebuilds `bars` from the minute bars of today that the quote store holds.
    void LoadTodayMinuteBars();
    // Rebuilds `bars` from the "mks" children of a data-center reply.
    void LoadMinuteBars(DataNode& reply);

    // The indicator package over a series of ChartBar or of a screen's bar
    // type derived from it.
    template<typename Bar>
    static void ComputeIndicators(std::vector<Bar>& bars, const IndicatorVariant& variant = {})
    {
        ::ComputeIndicators(ChartBarSeries(bars), variant);
    }
    template<typename Bar>
    static void UpdateLastBarIndicators(std::vector<Bar>& bars, const IndicatorVariant& variant = {})
    {
        ::UpdateLastBarIndicators(ChartBarSeries(bars), variant);
    }

    int64_t screenValue1 { 0 };
    int64_t screenValue2 { 0 };
    int16_t screenValue3 { 1 };
    std::string screenText1;
    std::string code;
    std::string market;
    std::string exchange;
    std::string stateLabel;
    std::string screenText2; // emptied with exchange by a full reset
    std::string screenText3;
    std::string screenText4;
    std::string screenText5;
    std::array<float, 4> tickValues { 0.1f, 0.1f, 0.1f, 0.1f };
    float flowDiff { 0 };
    std::string flowLabel;
    std::string flowText;
    std::string name;
    std::string classifyCode;
    std::string classification;
    int32_t screenValue4 { 0 };
    int32_t numberOfShares { 0 };
    std::string screenText6; // emptied by every reset
    double price { 0 };
    double limitUp { 0 };
    double limitDown { 0 };
    int32_t volume { 0 };
    std::string matchTime; // "YYYY/MM/DD hh:mm:ss"
    std::string spreadType; // "1" limit down, "2" down, "3" unchanged, "4" up, "5" limit up
    std::string priceText;
    std::string changeText;
    std::string volumeText;
    float changePercent { 0 };
    float basePercent { 0 };
    int32_t colour { 0 };
    double matchBase { 0 };
    double dayHigh { 0 };
    double dayLow { 0 };
    double refPrice { 0 };
    bool screenFlag { false };
    float sellRatio { 50 };
    double buyAmount { 0 };
    double sellAmount { 0 };
    std::vector<ChartBar> bars;
    double screenValue5 { 0 };
    double screenValue6 { 0 };
    bool quoteRefreshed { false };
    bool minuteBarsLoaded { false };
    bool emerging { false };

private:
    // Steps 5 and 6 of the minute-bar loaders: today's bars of `entries`.
    void AppendMinuteBars(const std::vector<KBarRecord>& entries);
};
