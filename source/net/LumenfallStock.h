#pragma once

#include "net/StockTick.h"
#include "net/Subscription.h"

class FeedMembers;

#include <cstdint>
#include <string>
#include <vector>

// The realtime state of one stock symbol: quote texts, today's trades, buy
// and sell totals, the K-bar and report texts pushed for it, its best-level
// depth, and where the latest trade lies in the Taiwan trading day. The
// quote store owns one per symbol and fills it under its lock; screens also
// make local ones to read a quote node with ParseDetails.
class LumenfallStock : public Subscription {
public:
    // Symbols of the emerging-stock market trade until 15:00.
    static constexpr const char* kEmergingExchange = "ES";
    // Quote records are kind 0.
    static constexpr int32_t kKind = 0;
    // tradingSession values.
    static constexpr int32_t kRegularSession = 0;
    static constexpr int32_t kClosedSession = 1;

    LumenfallStock() { m_kind = kKind; }
    ~LumenfallStock() override { LumenfallStock::Reset(); }

    bool IsEmpty() const override { return m_match.empty(); }
    void Reset() override;
    // Drops the tick list and the bar and K-line texts; the other texts stay.
    void ClearText() override;
    bool ParseContent(const std::string& content) override;
    bool ReadsMembers() const override { return true; }
    void ParseMembers(const FeedMembers& members) override { ParseDetails(members, true); }
    // OnMessage as the quote store calls it: the body is read before the
    // record is first touched, so that the lines PrefetchQuoteState asked
    // for arrive meanwhile.
    bool OnQuote(const std::string& body);
    // A quote or best-five body whose content the quote store has read
    // already (FeedMembers::ReadContentOf): OnQuote and ParseFivePrice
    // past their reading.
    void OnQuoteMembers(const FeedMembers& members);
    void OnFivePriceMembers(const FeedMembers& members);

    // Filling. The readers of bodies return false (record as it was, body
    // counted) when the body does not parse.
    void ParseDetails(DataNode& node, bool appendAllowed);
    void ParseDetails(const FeedMembers& members, bool appendAllowed);
    void SetTickHistory(const std::string& body);
    bool ParseBuySell(const std::string& body);
    // False, nothing stored, for a period other than 1, 5, 15, 30 or 60.
    bool SetKBarsText(int32_t period, const std::string& body);
    bool ParseFivePrice(const std::string& body);
    void SetPlainValueText(const std::string& body);
    void SetSellBuyMinutesText(const std::string& body) { m_sellBuyMinutesText = body; }
    void SetDailyKLineText(const std::string& body) { m_dailyKLineText = body; }
    void SetWeeklyKLineText(const std::string& body) { m_weeklyKLineText = body; }
    void SetMonthlyKLineText(const std::string& body) { m_monthlyKLineText = body; }
    void SetCorporateText(const std::string& body) { m_corporateText = body; }
    // Rebuilds the tick list from the history in text (see the .cpp).
    void BuildTickList();
    // Asks for the lines a quote reads and writes, so that they arrive while
    // its body is read: in a market's worth of records a quote finds none of
    // them in the cache, and one wait for all is shorter than one for each.
    // Reads nothing of the record itself.
    void PrefetchQuoteState() const;

    // Getters.
    bool ParseMatch(double& price, int32_t& volume, int32_t& totalVolume, double& value3, std::string& timeText,
                    double& bid, double& ask) const;
    // The last tick of the list once the market has closed, else the match.
    bool GetLastMatch(double& price, int32_t& volume, int32_t& totalVolume, double& value3, std::string& timeText,
                      double& bid, double& ask) const;
    bool GetExchange(std::string& out) const;
    bool GetBuySell(int32_t& buy, int32_t& sell) const;
    bool GetBuySellAmount(double& buyAmount, double& sellAmount) const;
    bool GetPlainValue(float& value) const;
    // Empty for a period other than 1, 5, 15, 30 or 60.
    const std::string& GetKBarsText(int32_t period) const;
    const std::string& GetSellBuyMinutesText() const { return m_sellBuyMinutesText; }

    const std::string& Sell() const { return m_sell; }
    const std::string& Buy() const { return m_buy; }
    const std::string& Total() const { return m_total; }
    int32_t TradingSession() const { return m_tradingSession; }
    const std::vector<StockTick>& Ticks() const { return m_ticks; }
    const std::string& DailyKLineText() const { return m_dailyKLineText; }
    const std::string& CorporateText() const { return m_corporateText; }
    const std::string& WeeklyKLineText() const { return m_weeklyKLineText; }
    const std::string& MonthlyKLineText() const { return m_monthlyKLineText; }
    const std::string& PlainValueText() const { return m_plainValueText; }
    const std::string& DepthBuy() const { return m_depthBuy; }
    const std::string& DepthSell() const { return m_depthSell; }
    void GetDepthBuy(std::vector<DepthLevel>& out) const { ReadDepthLevels(m_depthBuy, out); }
    void GetDepthSell(std::vector<DepthLevel>& out) const { ReadDepthLevels(m_depthSell, out); }
    int32_t TickProgress() const { return m_tickProgress; }
    bool TickAppended() const { return m_tickAppended; }
    bool InPreOpenWindow() const { return m_inPreOpenWindow; }
    bool InPreCloseWindow() const { return m_inPreCloseWindow; }
    bool TradingToday() const { return m_tradingToday; }
    bool TicksLoaded() const { return m_ticksLoaded; }
    bool HasPlainValue() const { return m_hasPlainValue; }

private:
    // Classifies the latest trade and appends it when the day allows.
    void UpdateSession(const StockTick& tick, bool appendAllowed);
    // The texts the record's strings hold elsewhere, and the end of its
    // ticks: asked for once the record's own lines are on their way in.
    void PrefetchQuoteTexts() const;
    void AppendTick(const StockTick& tick);

    // What every quote and best-five body reads and writes, together and
    // next to the base's quote texts (a market's records do not stay in the
    // cache between two quotes of one symbol).
    int32_t m_tradingSession { -1 };
    std::vector<StockTick> m_ticks;
    // Highest positive sequence number in ticks: a trade reaches the record
    // both in quote and in five-price bodies, and is kept once.
    int32_t m_highestSeq { 0 };
    int32_t m_tickProgress { 0 };
    bool m_tickAppended { false };
    bool m_inPreOpenWindow { false };
    bool m_inPreCloseWindow { false };
    bool m_tradingToday { true };
    bool m_ticksLoaded { false };
    bool m_hasPlainValue { false };
    // A best-five body's own texts.
    std::string m_depthBuy;
    std::string m_depthSell;
    std::string m_sell;
    std::string m_buy;
    std::string m_total;
    std::string m_kBars1Text;
    std::string m_sellBuyMinutesText;
    std::string m_kBars5Text;
    std::string m_kBars15Text;
    std::string m_kBars30Text;
    std::string m_kBars60Text;
    std::string m_dailyKLineText;
    std::string m_corporateText;
    std::string m_weeklyKLineText;
    std::string m_monthlyKLineText;
    std::string m_plainValueText;
};
