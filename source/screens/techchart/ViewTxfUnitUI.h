#pragma once

#include "screens/techchart/ViewExpUnitUI.h"

#include <cstdint>
#include <string>

// The tile of the TXF future (grid number 100001): the index tile turned to
// the future. Its quote comes from the futures feed pool, its minute bars
// from the TXF minute history, its day, week and month bars from the data
// center's three TXF K-line lists; its day starts at 08:45 and its lower
// pane is the stock tile's volume. It holds no index subscription. Main
// thread only.
class ViewTxfUnitUI : public ViewExpUnitUI {
public:
    static constexpr int32_t kTxf = 100001;

    ViewTxfUnitUI();
    ~ViewTxfUnitUI() override;

    UI* New() const override { return new ViewTxfUnitUI(); }
    std::string ClassName() const override { return "ViewTxfUnitUI"; }
    void Update(float seconds) override;
    void OnMessage(UIMessage& message, bool& handled) override;

    void BuildMinuteBars() override;
    void BuildDailyBars() override;
    void BuildWeeklyBars() override;
    void BuildMonthlyBars() override;
    void ApplyLastTick() override;
    void ShowBarInfo(const ChartBar& bar, const ChartBar* previous) override;
    void ComputeScales() override;
    void PaintIndicatorPane(VisualComponent* panel) override;

    // 100001; any other number leaves the texts and clears the name id.
    void SetFuture(int32_t number);
    void RefreshFutureQuoteLine();
    // The live price into the minute bar of its bucket, buckets counted from
    // 08:45 and the last one 13:45.
    void MergeMinuteTick(int32_t period, const std::string& date, int32_t hour, int32_t minute, int32_t second,
                         float price, int32_t volume);

private:
    void RunFutureCountdown(float seconds);
    RequestChain::Outcome AskModeBars(int32_t mode) override;
    // Bars of one of the three TXF lists (0 day, 1 week, 2 month).
    void BuildTxfListBars(int32_t list);
};

// The TXF tile's minute buckets: the end of the bucket of a tick, as the
// hour and minute of its label. Buckets count from 08:45; a tick on a
// boundary opens the next bucket; ticks from 13:45 go to 13:45.
namespace txfbucket {
struct Label {
    bool valid { false }; // false after 13:59
    int32_t hour { 0 };
    int32_t minute { 0 };
};
Label For(int32_t minutesPerBar, int32_t hour, int32_t minute, int32_t second);
} // namespace txfbucket
