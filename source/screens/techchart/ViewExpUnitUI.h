#pragma once

#include "screens/techchart/ViewUnitUI.h"

#include <cstdint>
#include <string>

// The tile of a market index (grid numbers 1 and 101) in the watch-list
// grid: the stock tile turned to the index. Its quote line reads the index
// feed, its bars the index's record in the quote store (filled by the minute
// and market K-line requests), its lower pane shows the turnover amount in
// units of 10^8 and it has no funds pane. Main thread only.
class ViewExpUnitUI : public ViewUnitUI {
public:
    // Grid numbers of the two indices.
    static constexpr int32_t kTaiex = 1;
    static constexpr int32_t kOtc = 101;
    // Amounts are shown in units of 10^8 (texts 58 and 36).
    static constexpr double kAmountUnit = 100000000.0;
    // The amount in hundreds of millions (text 58).
    static constexpr int32_t kAmountText = 58;

    ViewExpUnitUI();
    ~ViewExpUnitUI() override;

    UI* New() const override { return new ViewExpUnitUI(); }
    std::string ClassName() const override { return "ViewExpUnitUI"; }
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnLayoutChanged() override;

    void BuildMinuteBars() override;
    void BuildDailyBars() override;
    void BuildWeeklyBars() override;
    void BuildMonthlyBars() override;
    void ApplyLastTick() override;
    void ShowBarInfo(const ChartBar& bar, const ChartBar* previous) override;
    void ComputeScales() override;
    void LayoutPanes() override;
    void PaintIndicatorPane(VisualComponent* panel) override;

    // 1 or 101; any other number leaves the tile empty.
    void SetIndex(int32_t number);
    void RefreshIndexQuoteLine();
    // The live index value into the minute bar of its bucket (from 09:00).
    void MergeMinuteTick(int32_t period, const std::string& date, int32_t hour, int32_t minute, int32_t second,
                         float value, double amount, int32_t volume);

    uint32_t NameTextId() const { return m_nameTextId; }
    const std::string& CodeText() const { return m_codeText; }
    const std::string& StoreSymbol() const { return m_storeSymbol; }
    const std::string& FeedDestination() const { return m_feedDestination; }

protected:
    // The code text of the grid number, the countdowns armed, no
    // subscription, date mode 0: back to the start.
    void Restart(int32_t number);
    // A live quote of the day for the daily, weekly and monthly modes.
    struct PeriodQuote {
        int32_t month { 0 }, day { 0 };
        std::string date;   // "YYYY/MM/DD"
        std::string dayKey; // "YYYYMMDD"
        float open { 0 }, close { 0 }, high { 0 }, low { 0 };
        int32_t volume { 0 };
        double amount { 0 };
    };
    // The quote into the last bar of its day, week or month, or a new bar;
    // a month's last bar keyed with the quote's day is left alone.
    void MergePeriodQuote(const PeriodQuote& quote);
    // Index and future tiles alike: the name line, the funds pane cleared
    // and hidden, the list reset and the buttons a market item lacks hidden.
    void ShowMarketTile();
    // The mode's request for the index (minute history or market K-lines).
    void RunIndexCountdown(float seconds);
    RequestChain::Outcome AskModeBars(int32_t mode) override;
    // The minute bars of the date mode from the store record's K text (the
    // rebuild rule of BuildMinuteBarsFrom, the last bar deciding); false
    // when nothing changed.
    bool BuildStoreMinuteBars();
    // Bars of a daily, weekly or monthly K text with the amount of each.
    void BuildIndexPeriodBars(const std::string& text, int32_t mode);
    // Whether today is a trading day on the main window's data center.
    static bool TradingDay();

    uint32_t m_nameTextId { 0 };
    std::string m_nameText;
    std::string m_codeText;
    std::string m_storeSymbol;
    std::string m_feedDestination;
};

// The index tile's price axis (kept apart to be checked on plain numbers):
// the span from AxisSpanForValue, n rounded up to a multiple of 4.
namespace indexscale {
struct PriceAxis {
    float top { 0 };
    float bottom { 0 };
    const char* format { "%.2f" };
};
PriceAxis ForRange(float minimum, float maximum);
// (largest / 2) x 2 + 2 over whole units of the amount.
int32_t AmountTop(double largestAmount);
} // namespace indexscale
