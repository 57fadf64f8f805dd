#pragma once

#include "net/Subscription.h"

#include <string>
#include <vector>

// One trade of a futures contract, read from a match text.
struct FutureTick {
    // Fills the tick from a match text; a text with fewer than 7 fields
    // leaves it unchanged.
    void Parse(const std::string& match);

    std::string time; // "YYYY/MM/DD hh:mm:ss"
    double price { 0 };
    int32_t volume { 0 };
    int32_t totalVolume { 0 };
    double value3 { 0 };
    double bid { 0 };
    double ask { 0 };
    int32_t extra1 { 0 };
    int32_t extra2 { 0 };
    int32_t seq { 0 };
};

// One minute bar of a futures contract; absent keys keep their defaults.
struct FutureMinuteBar {
    void Parse(DataNode& node);

    std::string date;
    std::string hhmm;
    double open { 0 };
    double high { 0 };
    double low { 0 };
    double close { 0 };
    int32_t volume { 0 };
};

// The quote texts of one instrument, with the row list built from its
// matches. No record of this class is made by itself; it is the base of
// SubscribedFuture.
class SubscribedStock : public Subscription {
public:
    ~SubscribedStock() override { SubscribedStock::Reset(); }

    bool IsEmpty() const override { return m_match.empty(); }
    void Reset() override;
    bool ParseContent(const std::string& content) override;
    // Loads the row list waiting in text, then the matches that arrived in
    // between.
    virtual void RebuildRows();
    virtual void AddRow(const std::string& match);

    int32_t TradingSession() const { return m_tradingSession; }
    int32_t Seq() const { return m_seq; }
    const std::vector<std::string>& Rows() const { return m_rows; }

protected:
    int32_t m_tradingSession { -1 };
    int32_t m_seq { 0 };
    std::vector<std::string> m_rows;
};

// Quote texts, spread, depth, today's ticks and minute bars of one futures
// contract. Live ticks are taken only after the first RebuildRows, inside the
// trading windows of the contract's session, and in sequence order.
class SubscribedFuture : public SubscribedStock {
public:
    // Futures records are kind 3.
    static constexpr int32_t kKind = 3;

    SubscribedFuture() { m_kind = kKind; }
    ~SubscribedFuture() override { SubscribedFuture::Reset(); }

    void Reset() override;
    bool ParseContent(const std::string& content) override;
    void RebuildRows() override;
    void AddRow(const std::string& match) override;
    // Keys of a quote object; a pushed reply reuses it.
    void ParseDetails(DataNode& node);

    using Subscription::GetMatch;
    // GetMatch's seven outputs, then fields 7 and 8; true only when the match
    // has at least 9 fields.
    bool GetMatch(double& price, int32_t& volume, int32_t& totalVolume, double& value3, std::string& time,
                  double& bid, double& ask, int32_t& extra1, int32_t& extra2) const;
    bool GetSpread(float& value) const;
    bool GetSpreadRatio(float& value) const;
    void GetDepthBuy(std::vector<DepthLevel>& out) const { ReadDepthLevels(m_depthBuy, out); }
    void GetDepthSell(std::vector<DepthLevel>& out) const { ReadDepthLevels(m_depthSell, out); }

    const std::vector<FutureMinuteBar>& Bars() const { return m_bars; }
    const std::vector<FutureTick>& Ticks() const { return m_ticks; }
    bool NotLoaded() const { return m_notLoaded; }

private:
    // Replaces the bar of the same minute or appends it.
    void MergeBar(DataNode& node);
    bool AcceptsTick(const FutureTick& tick) const;

    std::string m_spread;
    std::string m_spreadRatio;
    std::string m_depthBuy;
    std::string m_depthSell;
    std::vector<FutureMinuteBar> m_bars;
    std::vector<FutureTick> m_ticks;
    bool m_notLoaded { true };
};
