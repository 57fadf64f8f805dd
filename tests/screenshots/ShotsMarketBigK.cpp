// Pictures of the market's big K-line chart.
#include "ShotSupport.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/marketkline/BigKControls.h"
#include "screens/marketkline/MarketBigKUI.h"
#include "ui/LayoutScaling.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

namespace shots {

namespace {

// The market K-line screen of an index in one of its modes (0 normal, 1
// full-screen K-line, 2 full-screen intraday), or detached: 240 sample day
// bars with the short averages and the first Bollinger band on, and the
// day's ticks in the list.
bool ShowMarketBigK(Backdrop* owner, int32_t code, int mode, bool detached)
{
    // The center is static because the main frame is handed its address below and the shown screen
    // outlives this call. Later calls reuse it, so the daily list is cleared and keyed again
    // before filling.
    static GameCenter center(nullptr, nullptr);
    center.isTradingDay = true;
    // A fixed clock keeps the picture the same from run to run. Its day, 2024-05-06, is the one
    // the tick lines below carry.
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    MainFrameUI::SetDataCenter(&center);
    owner->SetVisible(false);
    MarketBigKUI* view = detached ? new MarketBigKIndependentUI(code) : new MarketBigKUI(code);
    if (!view->Create(false))
        return false;
    view->SetVisible(true);
    if (detached)
        view->Resize(DesignSize::Width, DesignSize::Height);
    // The start sets the size of the numbers: 230 for the OTC index and 17500 for any other code.
    // Both the day bars and the ticks begin from it.
    const double start = code == MarketBigKUI::kOtcCode ? 230 : 17500;
    center.marketDailyKLine.Clear();
    center.marketDailyKLine.SetKey(view->symbol);
    double close = start;
    // Twelve months of twenty days make the 240 dates rise without a calendar: i = 0 gives
    // 20230101, i = 20 gives 20230201 and i = 239 gives 20231220.
    for (int i = 0; i < 240; ++i) {
        auto r = MakeRef<GameCenter::MarketChartData>();
        char date[32];
        std::snprintf(date, sizeof date, "2023%02d%02d", 1 + i / 20, 1 + i % 20);
        const double open = close;
        // A bar opens at the close before it and moves by at most 1.8 percent (0.011 + 0.007). The
        // index code shifts the first wave, so two indexes don't draw the same curve.
        close = open * (1 + 0.011 * std::sin(i * 0.31 + code) + 0.007 * std::cos(i * 1.3));
        r->date = date;
        r->open = float(open);
        r->close = float(close);
        // High and low are taken 0.4 percent beyond the body, so they enclose open and close
        // whichever way the bar went.
        r->high = float(std::max(open, close) * 1.004);
        r->low = float(std::min(open, close) * 0.996);
        // The factor runs from 0.2 to 2.2 and so stays positive: amounts lie between 60000 and
        // 660000, or between 1600 and 17600 for the OTC index.
        r->amount = (code == MarketBigKUI::kOtcCode ? 8000 : 300000) * (1.2 + std::sin(i * 0.7));
        r->volume = 1000;
        center.marketDailyKLine.Add(r.Detach()); // oldest first, as the data center keeps them
    }
    // The handler is called with the button as its own sender, the way a click would arrive.
    // Full-screen K-line is entered before the period is chosen, while mode 2 waits until the
    // ticks are in.
    if (mode == 1)
        view->FullKButton(0)->ClickHandler(view->FullKButton(0));
    // Choosing the day period comes after the daily list is filled and keyed, so the screen has
    // the sample bars to work from.
    view->PeriodButton(MarketBigKUI::PeriodDay)->ClickHandler(view->PeriodButton(MarketBigKUI::PeriodDay));
    // Setting the flag alone runs no handler, so the overlay handler is called by hand on the next
    // line.
    view->OverlayBox(3)->Checked = true;
    view->OnOverlayCheckBox();
    std::vector<std::string> ticks;
    double value = start, total = 0;
    // Sixty lines five minutes apart, five seconds past the minute: k = 0 is 09:00:05, k = 13 is
    // 10:05:05 and k = 59 is 13:55:05.
    for (int k = 0; k < 60; ++k) {
        value *= 1 + 0.0006 * std::sin(k * 0.5);
        // A step adds between 1.3e9 and 1.7e9, so the running total in the line only rises, as a
        // day's total must.
        total += 1.5e9 + 2e8 * std::cos(k);
        char line[96];
        std::snprintf(line, sizeof line, "20240506%02d%02d%02d,%.2f,%d,0,%.0f,0", 9 + k / 12, (k % 12) * 5, 5,
                      value, 100 + k, total);
        ticks.push_back(line);
    }
    view->BuildTickListFrom(ticks);
    if (mode == 2)
        view->FullRealButton(0)->ClickHandler(view->FullRealButton(0));
    return true;
}

// The sample screen of ShowMarketBigK, handed back.
MarketBigKUI* OpenMarketBigKSample(Backdrop* owner, int32_t code, int mode, bool detached)
{
    // This center is a different object from the one in ShowMarketBigK, and SetDataCenter switches
    // the main frame over to it. The steps below build the same sample as there, so a change to
    // the sample has to be made in both functions to keep the pictures alike.
    static GameCenter center(nullptr, nullptr);
    center.isTradingDay = true;
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    MainFrameUI::SetDataCenter(&center);
    owner->SetVisible(false);
    MarketBigKUI* view = detached ? new MarketBigKIndependentUI(code) : new MarketBigKUI(code);
    // Null tells the caller that there is no screen to fill further.
    if (!view->Create(false))
        return nullptr;
    view->SetVisible(true);
    if (detached)
        view->Resize(DesignSize::Width, DesignSize::Height);
    const double start = code == MarketBigKUI::kOtcCode ? 230 : 17500;
    center.marketDailyKLine.Clear();
    center.marketDailyKLine.SetKey(view->symbol);
    double close = start;
    for (int i = 0; i < 240; ++i) {
        auto r = MakeRef<GameCenter::MarketChartData>();
        char date[32];
        std::snprintf(date, sizeof date, "2023%02d%02d", 1 + i / 20, 1 + i % 20);
        const double open = close;
        close = open * (1 + 0.011 * std::sin(i * 0.31 + code) + 0.007 * std::cos(i * 1.3));
        r->date = date;
        r->open = float(open);
        r->close = float(close);
        r->high = float(std::max(open, close) * 1.004);
        r->low = float(std::min(open, close) * 0.996);
        r->amount = (code == MarketBigKUI::kOtcCode ? 8000 : 300000) * (1.2 + std::sin(i * 0.7));
        r->volume = 1000;
        center.marketDailyKLine.Add(r.Detach()); // oldest first, as the data center keeps them
    }
    if (mode == 1)
        view->FullKButton(0)->ClickHandler(view->FullKButton(0));
    view->PeriodButton(MarketBigKUI::PeriodDay)->ClickHandler(view->PeriodButton(MarketBigKUI::PeriodDay));
    view->OverlayBox(3)->Checked = true;
    view->OnOverlayCheckBox();
    std::vector<std::string> ticks;
    double value = start, total = 0;
    for (int k = 0; k < 60; ++k) {
        value *= 1 + 0.0006 * std::sin(k * 0.5);
        total += 1.5e9 + 2e8 * std::cos(k);
        char line[96];
        std::snprintf(line, sizeof line, "20240506%02d%02d%02d,%.2f,%d,0,%.0f,0", 9 + k / 12, (k % 12) * 5, 5,
                      value, 100 + k, total);
        ticks.push_back(line);
    }
    view->BuildTickListFrom(ticks);
    if (mode == 2)
        view->FullRealButton(0)->ClickHandler(view->FullRealButton(0));
    return view;
}

// The market K-line screen with the day's intraday series, institutional
// amounts on the day bars and sub-chart `kind` shown; with `cursor` the
// K-chart and intraday cursors rest on a bar and a minute, with `ticks` the
// full-screen intraday mode shows the tick list.
bool ShowMarketBigKCharts(Backdrop* owner, int32_t kind, bool cursor, bool ticks)
{
    // Mode 2 is the full-screen intraday view, which the tick list needs; otherwise the normal
    // layout is used. The ticks and day bars are already in the view when it comes back.
    MarketBigKUI* view = OpenMarketBigKSample(owner, MarketBigKUI::kTseCode, ticks ? 2 : 0, false);
    if (!view)
        return false;
    const float first = view->intradayTicks.empty() ? 17500 : view->intradayTicks.front().close;
    // The reference lies 0.1 percent under the first tick, so the day opens slightly up: 17500
    // gives about 17482.5.
    view->referencePrice = first * 0.999f;
    view->openPrice = first;
    // Both extremes start at the first tick and are widened by the loop, so with no ticks they
    // stay equal to the opening price.
    view->dayHigh = view->dayLow = first;
    for (const BigKBar& tick : view->intradayTicks) {
        view->dayHigh = std::max(view->dayHigh, tick.close);
        view->dayLow = std::min(view->dayLow, tick.close);
    }
    // The day's bar closes at the last tick, inside its high and low.
    view->lastPrice = view->intradayTicks.empty() ? first : view->intradayTicks.back().close;
    // The day's amount is scaled by 1e8: 9.0e10 becomes 900, and the estimate is then 2340.
    // Without ticks both are zero.
    view->totalAmount = view->intradayTicks.empty() ? 0 : view->intradayTicks.back().dayAmount / 1e8;
    view->estimatedAmount = view->totalAmount * 2.6;
    // The fields above were written directly, so the series and then its scale are rebuilt by hand
    // to take them in.
    view->RebuildRealtimeSeries();
    view->BuildRealtimeScale();
    // The institutions' day rows (thousands), which the day bars take.
    if (GameCenter* center = view->Center()) {
        center->corporateData2.Clear();
        center->corporateData2.SetKey(view->symbol);
        // One row per bar under the bar's own date, so that a day bar has a row to match. The sums
        // stay within about 5 million and fit an int32.
        for (size_t i = 0; i < view->bars.size(); ++i) {
            auto row = MakeRef<GameCenter::CorporateData>();
            row->date = view->bars[i].date;
            row->foreign = int32_t(4.0e6 * std::sin(double(i) * 0.45) + 1.0e6 * std::cos(double(i) * 1.7));
            row->investment = int32_t(6.0e5 * std::sin(double(i) * 0.3 + 1));
            row->selfEmploy = int32_t(9.0e5 * std::cos(double(i) * 0.8));
            center->corporateData2.Add(row);
        }
        // The bars are built again only after the last row is in; those made earlier hold no
        // sample amounts.
        view->RebuildBars();
    }
    // These join box 3, which OpenMarketBigKSample has already checked, and one handler call
    // applies them together.
    view->OverlayBox(0)->Checked = true;
    view->OverlayBox(1)->Checked = true;
    view->OnOverlayCheckBox();
    // A kind without a button is passed over, and the sub-chart then stays as it was.
    if (view->KindButton(kind))
        view->KindButton(kind)->ClickHandler(view->KindButton(kind));
    if (cursor) {
        // The extra half step puts the click in the middle of the bar at offset 40 instead of on
        // its edge: with a step of 10, x is 405, between 400 and 410.
        view->OnKChartDoubleClick(nullptr, 0, int32_t(view->barStep * 40.5f), 20);
        // The cursor rests a third of the way into the minutes: 90 of them give index 30. An empty
        // list fails the check on the next line and uses slot 0.
        const size_t minute = view->intradayMinutes.size() / 3;
        const int32_t slot = minute < view->intradayMinutes.size() ? view->intradayMinutes[minute].minuteSlot : 0;
        VisualComponent* panel = ticks ? view->Control("FullRealPanel") : view->Control("RealTimePanel");
        // Slots are turned into pixels of the panel in use, with slot 16200 at its right edge: in
        // a panel 810 wide, slot 5400 lands at x = 270.
        view->OnRealtimeDoubleClick(nullptr, 0, int32_t(float(slot) * float(bigk::WidthOf(panel)) / 16200), 20);
        view->Update(0);
    }
    return true;
}

} // namespace

// Appends pictures of both indexes in the three modes and of the detached TSE screen. The lambdas
// only keep their arguments; a screen is built when its entry is called, and false means that it
// could not be created.
void RegisterMarketBigKShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "marketbigkui.xml", [](Backdrop* owner) { return ShowMarketBigK(owner, MarketBigKUI::kTseCode, 0, false); } },
        { "marketbigkui-fullk.xml",
          [](Backdrop* owner) { return ShowMarketBigK(owner, MarketBigKUI::kTseCode, 1, false); } },
        { "marketbigkui-fullreal.xml",
          [](Backdrop* owner) { return ShowMarketBigK(owner, MarketBigKUI::kTseCode, 2, false); } },
        { "marketbigkui-otc.xml",
          [](Backdrop* owner) { return ShowMarketBigK(owner, MarketBigKUI::kOtcCode, 0, false); } },
        { "marketbigkui-otc-fullk.xml",
          [](Backdrop* owner) { return ShowMarketBigK(owner, MarketBigKUI::kOtcCode, 1, false); } },
        { "marketbigkui-otc-fullreal.xml",
          [](Backdrop* owner) { return ShowMarketBigK(owner, MarketBigKUI::kOtcCode, 2, false); } },
        { "marketbigkindependentui.xml",
          [](Backdrop* owner) { return ShowMarketBigK(owner, MarketBigKUI::kTseCode, 0, true); } },
    });
}

// Kinds 0 to 10 are pictured without a cursor. The last two entries keep kind 0 and turn the
// cursor on, so the tick list picture shows the intraday cursor as well.
void RegisterMarketBigKChartShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "marketbigkui-kind0.xml", [](Backdrop* owner) { return ShowMarketBigKCharts(owner, 0, false, false); } },
        { "marketbigkui-kind1.xml", [](Backdrop* owner) { return ShowMarketBigKCharts(owner, 1, false, false); } },
        { "marketbigkui-kind2.xml", [](Backdrop* owner) { return ShowMarketBigKCharts(owner, 2, false, false); } },
        { "marketbigkui-kind3.xml", [](Backdrop* owner) { return ShowMarketBigKCharts(owner, 3, false, false); } },
        { "marketbigkui-kind4.xml", [](Backdrop* owner) { return ShowMarketBigKCharts(owner, 4, false, false); } },
        { "marketbigkui-kind5.xml", [](Backdrop* owner) { return ShowMarketBigKCharts(owner, 5, false, false); } },
        { "marketbigkui-kind6.xml", [](Backdrop* owner) { return ShowMarketBigKCharts(owner, 6, false, false); } },
        { "marketbigkui-kind7.xml", [](Backdrop* owner) { return ShowMarketBigKCharts(owner, 7, false, false); } },
        { "marketbigkui-kind8.xml", [](Backdrop* owner) { return ShowMarketBigKCharts(owner, 8, false, false); } },
        { "marketbigkui-kind9.xml", [](Backdrop* owner) { return ShowMarketBigKCharts(owner, 9, false, false); } },
        { "marketbigkui-kind10.xml", [](Backdrop* owner) { return ShowMarketBigKCharts(owner, 10, false, false); } },
        { "marketbigkui-cursor.xml", [](Backdrop* owner) { return ShowMarketBigKCharts(owner, 0, true, false); } },
        { "marketbigkui-ticks.xml", [](Backdrop* owner) { return ShowMarketBigKCharts(owner, 0, true, true); } },
    });
}

} // namespace shots
