#pragma once

#include <cstdint>
#include <string>

class LumenfallStock;

// One convertible bond of the bond lists: the bond's terms from the bond
// table, the live quote of its underlying stock and of the bond itself, and
// what follows from them (conversion parity, premium, the bid/ask gap and
// the marks of the conditions that hold). The fields named ext... and the
// measures belong to the lecturer-service lists, which fill and read them;
// the plain list page leaves them at zero. A plain value owned by its page;
// main thread only.
struct ConvertibleBondRow {
    // What the lecturer-service lists take from the service's overall list
    // and the local bond table (numbers name the record's keys), and the
    // signal of the strategy list's today tab. The shared meanings live in
    // the row itself: order (the record's place), marks, cbId, name, label
    // (name and code), stockId, stockName, stockClass, conversionPrice,
    // listed (now at or after date10010), measureA (count10040), measureB
    // (value10041), measureC (count10046), gap (the bid/ask gap), included
    // (the row passes its tab) and onScreen (drawn).
    struct LecturerFields {
        std::string text10054, text10006, text10007;
        std::string date10010, date10053;
        std::string conversionStopStart, conversionStopEnd;
        std::string stockFutureCode;
        std::string signalTime; // "YYYYMMDDhhmm" of a today signal
        float value10012 { 0 }, value10016 { 0 }, value10036 { 0 }, value10038 { 0 }, value10043 { 0 };
        float value10050 { 0 }, value10068 { 0 }, value10069 { 0 }, value10070 { 0 };
        float avgVolume5 { 0 };
        float conversionRatio { 0 };
        int32_t count10039 { 0 }, count10044 { 0 }, count10047 { 0 }, count10048 { 0 }, count10049 { 0 };
        bool flag10066 { false }, flag10067 { false };
        bool stopMark { false };
        bool signalMatched { false };
    };

    // Premium and gap when they cannot be computed.
    static constexpr float kNoValue = 9999.0f;
    // Display texts: one price, one percent.
    static constexpr int32_t kPriceText = 9;
    static constexpr int32_t kPercentText = 70;

    int32_t top { 0 };
    int32_t height { 0 };
    int32_t order { 0 };
    std::string marks;
    std::string cbId;
    std::string name;
    std::string label;
    std::string stockId;
    std::string stockName;
    std::string stockClass;
    std::string extText1;
    float premiumRate { 0 };
    float conversionPrice { 0 };
    std::string approvalDate;
    std::string receiveDate;
    std::string effectiveDate;
    std::string inquiryBidDateBegin;
    std::string inquiryBidDateEnd;
    std::string listingDate;
    std::string dismantlingDate;
    std::string expiryDate;
    std::string extText2;
    std::string extText3;
    float existance { 0 };
    float sellBack { 0 };
    float lastClose { 0 };
    float extValue0 { 0 };
    float issuePrice { 0 };
    bool codeFlag { false };
    bool isNew { false };
    bool listed { false };
    bool extFlag1 { false };
    int32_t measureA { 0 };
    float measureB { 0 };
    float extValue1 { 0 };
    float extValue2 { 0 };
    int32_t extCount { 0 };
    float extValue3 { 0 };
    int32_t measureC { 0 };
    int32_t extBlock[3] {};
    float extValue4 { 0 };
    bool extFlag2 { false };
    float parity { 0 };
    // Per cent: the bond's last price over `parity` while both are known,
    // the bond table's `premiumRate` (of the last close) otherwise, so the
    // list's premium agrees with the price and parity beside it.
    float shownPremiumRate { 0 };
    float premium { kNoValue };
    float premiumCopy { kNoValue };
    float extValue5[2] {};
    double stockOpen { 0 };
    double stockHigh { 0 };
    double stockLow { 0 };
    double stockPrice { 0 };
    double stockChange { 0 };
    double stockBid { 0 };
    double stockAsk { 0 };
    int32_t stockVolume1 { 0 };
    int32_t stockVolume2 { 0 };
    std::string stockChangeText { "-" };
    std::string stockSubId;
    std::string stockTopic;
    float noQuoteSeconds { 0 };
    float bondRequestDelay { 0 };
    bool hasQuote { false };
    bool included { true };
    bool onScreen { true };
    double bondPrice { 0 };
    double bondReference { 0 };
    double bondBid { 0 };
    double bondAsk { 0 };
    double bondChange { 0 };
    int32_t bondVolume1 { 0 };
    int32_t bondVolume2 { 0 };
    std::string bondChangeText { "-" };
    float gap { kNoValue };
    std::string extText4;
    bool extFlag3 { false };
    std::string futuresCode;
    double futuresPrice { 0 };
    double futuresReference { 0 };
    double futuresBid { 0 };
    double futuresAsk { 0 };
    double futuresChange { 0 };
    int32_t futuresVolume1 { 0 };
    int32_t futuresVolume2 { 0 };
    std::string futuresChangeText { "-" };
    std::string futuresSubId;
    std::string futuresDestination;
    LecturerFields zw;

    // The stock part from the realtime quote store, then the valuation.
    void UpdateFromStore();
    // The same from one quote item of the stock (a match item as XML text);
    // a text that does not parse leaves the stock part as it was.
    void ApplyStockQuote(const std::string& quote);
    // The bond part from one quote item of the bond; with `takeBidAsk` also
    // its best bid and ask. Then the valuation and the gap.
    void ApplyBondQuote(const std::string& quote, bool takeBidAsk);
    // The bond's best bid and ask from the first prices of two depth texts
    // ("price,volume,price,volume..."), then the valuation and the gap.
    void ComputeParityAndPremium(const std::string& bidDepth, const std::string& askDepth);
    // The futures part from the futures feed's record of futuresDestination.
    void ApplyFutureQuote();
    // Rebuilds marks: one "1" per condition that holds.
    void CountMatchedConditions();
    void ClearStockQuote();
    // Marks whether the row shows in a list panel `panelHeight` high
    // scrolled by `scrolled`; true with `y` its top in the panel when it does.
    bool PlaceOnScreen(int32_t scrolled, int32_t panelHeight, int32_t& y);

    // Parity and premium from the stock price, the bond's ask and the
    // conversion price.
    void ComputeValuation();
    void ComputeGap();

private:
    // Steps 3 to 6 of the stock part, on a record that holds a match.
    void TakeStockRecord(const LumenfallStock& record);
    // The bond part from a record that holds a match.
    void TakeBondRecord(const LumenfallStock& record, bool takeBidAsk);
};

// The change in percent of `price` against `reference` (0 within 0.001 of
// it, 0 without a reference).
double ChangePercent(double price, double reference);

// What the trading-session rule makes of a quote of the regular session
// (tradingSession 1) by the Taiwan clock: in continuous trading it is
// cleared unless its last match is a regular match of today; in the opening
// auction it is cleared; in the pre-open period and the closing auction it
// stays; at any other time it is cleared when it has no price (a stock then
// shows its reference price). Quotes of other sessions always stay.
enum class BondSessionVerdict { Keep, Clear, ClearWithoutPrice };
BondSessionVerdict JudgeSessionQuote(const LumenfallStock& record, double price);
