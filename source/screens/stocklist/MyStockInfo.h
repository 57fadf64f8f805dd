#pragma once

#include "chart/StockInfo.h"

#include <cstdint>
#include <string>
#include <vector>

class DataNode;
class LumenfallStock;

namespace stocklist {
// Display text that formats a plain number (the list's prices and ratios).
constexpr int32_t kNumberText = 9;
// The edition of the stock-selection product, whose list has its own rules.
constexpr int32_t kSelectionEdition = 6;

// Reads a match record's document text (XML) into `node` and the quote's
// details into `quote`; false, with `quote` untouched, for a text that does
// not parse.
bool ReadMatchRecord(const std::string& text, DataNode& node, LumenfallStock& quote);
} // namespace stocklist

// One row of the stock list: a listed stock with its quote (StockInfo) and
// what the list pages attach to it: stock-table facts, the latest long/short
// alert and its history, the values of three per-stock signal topics, tags,
// convertible bonds and the row's laid-out heights. The page frame keeps a
// copy of one row as its current stock, so the record copies member by member.
// Main thread only.
class MyStockInfo : public StockInfo {
public:
    struct SignalEntry {
        std::string time;
        std::string date; // "0000/00/00": no date, never a separator
        float price { 0 };
        float spread { 0 };
        float spreadRate { 0 };
        bool firstOfDay { false };
        std::string message;
        std::string beans;
    };
    struct BondEntry {
        std::string name;
        std::string bondId;
        bool listed { false };
        std::string lastCloseText;
        // A match record's document text (XML) to the last-close text.
        void ApplyMatch(const std::string& text);
    };

    MyStockInfo() = default;
    MyStockInfo(const MyStockInfo&) = default;
    MyStockInfo& operator=(const MyStockInfo&) = default;

    // The quote without the "- -" placeholder, and the three topic
    // subscriptions, so that they are made again and their last messages
    // applied again. Topic names and received flags stay.
    void Reset(bool placeholder = false) override;
    void SetSignalText(const std::string& text);
    void SetSecondSignalText(const std::string& text);
    // A long/short topic message (JSON).
    void ApplySignalContent(const std::string& text);
    void ApplySignalContent(const std::string& text, float upThreshold, float downThreshold);
    // Strategy match marks (see the .cpp); the thresholds are the data
    // center's attack-up and attack-down multiples, 0 or below for none.
    void SetPowerKind(int32_t code, float upThreshold, float downThreshold);
    void SetMatchSide(const std::string& strategyIds);
    // The stock-table facts of a row: flag letters, has-futures flag and the
    // convertible-bond link; the letters are rebuilt from empty.
    void TakeStockFlags(const class StockPreset& stock);
    // Strategy-list tests. BelowAttackThreshold sets `dimmed` when the
    // side's threshold (above 0) exceeds `attackValue` and returns it; an
    // empty id counts as a long one.
    bool BelowAttackThreshold(const std::string& strategyId, float upThreshold, float downThreshold);
    // The data center's amount band, change-rate band and day-trade
    // exclusion, each off while its minimum is 0 or below.
    bool PassesStrategyFilter(const class StockPreset& stock, const class GameCenter& center) const;
    // The warning filter's key: 2^(alertCount - 1) + listKind, or listKind
    // alone without alerts.
    int64_t WarningKey() const;
    // EPS and PER with their texts; with `always` the texts are written for
    // a 0 as well.
    void SetEpsPer(float eps, float per, bool always);

    // -- row identity and layout (set by the list)
    std::string secondCode;
    bool hasFutures { false };
    bool shown { true };
    bool dimmed { false };
    bool mark { false };
    bool changed { false };
    int32_t orderNumber { 0 };
    int32_t rowTop { 0 };
    int32_t rowHeight { 0 };
    int32_t extraValue { 0 };
    // Flag letters: "f" futures, "o" OTC; "b" day trading forbidden; the state
    // letters (the page frame's second flag letters).
    std::string marketLetters;
    std::string dayTradeLetters;
    std::string stateLetters;

    // -- the quote feed subscription of the row
    std::string feedSubscription;
    bool feedReceived { false };
    // When the last quote body came over the feed (GetTickMs; 0: none yet).
    uint64_t feedQuoteAtMs { 0 };
    float feedIdleSeconds { 0 };
    // The stock list's buy/sell countdown of a row (0.1 s for a new row):
    // its code joins the next buy/sell batch when it runs out.
    float refreshCountdown { 0 };
    bool refreshMark { false };
    // The row's minute-bar countdown (re-armed to 60 s when it runs out).
    float minuteBarCountdown { 0.1f };

    // -- own members of a row
    int32_t baseHeight { 0 };
    // The mini chart's price texts (top, reference, bottom) and the prices
    // they were written for: a frame writes them again only when one moved.
    float chartPrices[3] { 0, 0, 0 };
    std::string chartPriceTexts[3];
    bool chartPriceTextsMade { false };
    uint32_t brokerColor { 0 };
    std::string brokerText;
    float epsValue { 0 };
    std::string epsText;
    float perValue { 0 };
    std::string perText;
    std::string alertTime;
    std::string alertDate;
    float alertPrice { 0 };
    float alertSpread { 0 };
    float alertSpreadRate { 0 };
    float highMatch { 9999 };
    float lowMatch { -9999 };
    std::string kamaSubscription;
    std::string kamaTopic;
    float kamaRefreshTimer { 0 };
    bool kamaReceived { false };
    std::string signalText;
    float signalValue { 0 };
    std::string scoringSubscription;
    std::string scoringTopic;
    float scoringRefreshTimer { 0 };
    bool scoringReceived { false };
    std::string secondSignalText;
    int32_t secondSignalValue { 0 };
    float treasureScoreA { 0 };
    float treasureScoreB { 0 };
    int32_t listKind { 0 };
    int32_t alertCount { 0 };
    std::vector<std::string> warnings;
    bool voxaRow { false };
    int32_t iconKind { 0 };
    int32_t signalSide { 0 };
    int32_t powerKind { 0 };
    int32_t matchSide { 0 };
    int32_t strategyGrade { 0 };
    std::string attackText;
    float attackValue { 0 };
    // The "volume_p" text of a long/short message (StockInfo's volumeText is
    // the quote's volume).
    std::string signalVolumeText;
    float signalVolumeValue { 0 };
    int32_t star { 0 };
    int32_t dollar { 0 };
    std::string longShortSubscription;
    std::string longShortTopic;
    float longShortRefreshTimer { 0 };
    bool longShortReceived { false };
    std::string bondCodes;
    std::string bondReceiveDate;
    std::vector<BondEntry> bonds;
    std::vector<SignalEntry> signalHistory;
    std::vector<int32_t> tagTextIds;
    std::vector<std::string> tagTexts;
    int32_t blockHeight { 0 };
};
