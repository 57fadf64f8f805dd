// Pictures of the K-line analysis screens.
#include "ShotSupport.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCObject.h"
#include "graphics/display/Redraw.h"
#include "screens/detail/ViewDetailUI.h"
#include "screens/kline/AnalyseKUI.h"
#include "screens/kline/AnalyseKlineUI.h"
#include "screens/kline/AnalyseUnlistedChartUI.h"
#include "screens/kline/AnalyseUnlistedKlineUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/techchart/ViewTechUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

namespace shots {

namespace {

// The K-line analysis screen `className` on a day series of 2330 with its
// events and traded prices, over the analysis area or the whole page; null
// when a part is missing.
AnalyseKUI* ShowKLineScreen(Backdrop* owner, const char* className, bool wholePage = false)
{
    // The callback below fills this through its by-reference capture. It stays null when the
    // opened screen is not an AnalyseKUI.
    AnalyseKUI* kline = nullptr;
    const bool shown = ShowSideScreenInPage(owner, className, "2330",
                                            [&](ViewPageframeUI& page, CustomUI& screen, GameCenter& center) {
                                                // The whole-page form is opened first, so the bars
                                                // loaded below go to the screen in its final place.
                                                if (wholePage)
                                                    page.OpenAnalysisScreen(className, true);
                                                // The order matters: the day series and its extras
                                                // are filled, the daily list is then marked with the
                                                // page's current code, and ReloadBars comes last so
                                                // that it finds data and key in place.
                                                PrepareTechSeries(center);
                                                PrepareTechExtras(center);
                                                center.dailyKLine.SetKey(page.CurrentCode());
                                                if ((kline = dynamic_cast<AnalyseKUI*>(&screen)))
                                                    kline->ReloadBars();
                                            });
    // Success needs both parts. A screen that opened but failed the cast gives null here, which
    // callers treat as a failed shot.
    return shown ? kline : nullptr;
}

// The K-line analysis screen with its day overlays switched on (averages,
// Bollinger 1, Keltner, SAR, events, the traded prices) and the crosshair
// on a bar, in normal or full mode.
bool ShowKLineInPage(Backdrop* owner, const char* className, bool full = false, bool wholePage = false)
{
    // The series is loaded by the time this returns. What follows changes switches and modes, not
    // data.
    AnalyseKUI* kline = ShowKLineScreen(owner, className, wholePage);
    if (!kline)
        return false;
    // The boxes are ticked directly, without a click. An overlay without a box is passed over, so
    // a screen variant with fewer boxes still gives a picture.
    for (AnalyseKUI::Overlay o : { AnalyseKUI::OverlayShort, AnalyseKUI::OverlayBoll1, AnalyseKUI::OverlayKeltner,
                                   AnalyseKUI::OverlaySar, AnalyseKUI::OverlayCalendar, AnalyseKUI::OverlayVolume })
        if (VCCheckBox* box = kline->OverlayBox(o))
            box->Checked = true;
    // The button's state is set before ApplyFullMode, as a real press would leave it.
    if (full && kline->FullButton()) {
        kline->FullButton()->Down = true;
        kline->ApplyFullMode();
    }
    // This follows the overlay and mode changes, so that the ranges are computed for the state the
    // picture shows.
    kline->ComputeVisibleRanges();
    kline->ShowLatestLegend();
    // The crosshair point is taken from the panel's size, not fixed pixels: a panel 1000 wide and
    // 300 high is clicked at (700, 100).
    if (VisualComponent* chart = kline->Control(full ? "FullChartPanel" : "ChartPanel"))
        kline->OnChartClick(chart->Width * 7 / 10, chart->Height / 3);
    return true;
}

// The seventeen sub-charts of the K-line analysis screen on one sheet, each
// drawn by the screen's own painter (the guide chart last) in a cell with
// its legend.
bool ShowKLineKinds(Backdrop* owner)
{
    AnalyseKUI* kline = ShowKLineScreen(owner, "AnalyseKUI");
    if (!kline)
        return false;
    // The screen leaves the picture but must stay alive, because the sheet's paint handler below
    // draws through it.
    kline->SetVisible(false);
    auto* sheet = new Backdrop();
    if (!sheet->Create(true))
        return false;
    sheet->BringToFront();
    VCObject* base = sheet->Controls().FindByName("BasePanel");
    if (!base || !base->GetComponent())
        return false;
    // Everything on the sheet except BasePanel is hidden, which leaves that panel as a blank
    // surface for the cells.
    for (int32_t i = 0; i < sheet->Controls().Count(); ++i) {
        VCObject* other = sheet->Controls().GetItem(i);
        if (other != base && other->GetComponent())
            other->GetComponent()->Visible = false;
    }
    // Institutional, indicator, equivalent and turnover figures the sample
    // series lacks.
    for (size_t i = 0; i < kline->bars.size(); ++i) {
        // Sines and cosines of the bar index give the same figures on every run, and their
        // differing frequencies keep the curves apart. Bar 0 gets 0 for selfEmploy, 300 for
        // selfHedging and 40 for indicatorValue.
        AnalyseBar& bar = kline->bars[i];
        const double t = double(i);
        bar.selfEmploy = int32_t(std::sin(t * 0.4) * 600);
        bar.selfHedging = int32_t(std::cos(t * 0.4) * 300);
        bar.mainforceTotal = int32_t(std::sin(t * 0.23) * 5000);
        bar.indicatorValue = int32_t(std::cos(t * 0.31) * 40);
        bar.equivalent = bar.volume / 4 + int32_t(std::fabs(std::sin(t * 0.5)) * 3000);
        bar.turnover = float(0.8 + std::fabs(std::sin(t * 0.27)) * 2.5);
        // The index candle stays well formed: high and low lie 40 beyond the body, so bar 0 has
        // open and close 20000, high 20040 and low 19960. The open does not fall below 19600, so
        // the percentage further down cannot divide by zero.
        bar.indexOpen = float(20000 + std::sin(t * 0.2) * 400);
        bar.indexClose = bar.indexOpen + float(std::sin(t * 0.9) * 80);
        bar.indexHigh = std::max(bar.indexOpen, bar.indexClose) + 40;
        bar.indexLow = std::min(bar.indexOpen, bar.indexClose) - 40;
        bar.indexChange = bar.indexClose - bar.indexOpen;
        bar.indexChangePercent = bar.indexChange / bar.indexOpen * 100;
    }
    // The ranges have to be computed again, since the loop above changed the bars after they were
    // loaded.
    kline->ComputeVisibleRanges();
    // The handler runs at paint time, after this function has returned. It therefore captures the
    // kline pointer by value, and that screen must outlive the sheet's painting.
    base->GetComponent()->PaintHandler = [kline](VisualComponent* panel) {
        // Six cells a row under the main frame's header.
        constexpr int32_t kColumns = 6, kRows = 3, kTop = 150, kMargin = 12, kScale = 56;
        // Six columns by three rows give 18 cells, enough for the seventeen charts. A panel 1200
        // wide and 900 high has cells of 200 by 250.
        const int32_t cellW = panel->Width / kColumns, cellH = (panel->Height - kTop) / kRows;
        VisualComponent* volume = kline->Control("VolumePanel");
        VisualComponent* guide = kline->Control("GuideScrollBar");
        VisualComponent* legend = kline->Control("SubDescriptionViewer1");
        VisualComponent* numbers = kline->Control("NumLabel");
        // The bar width and the number label's position are saved because the loop overwrites them
        // for each cell. They are put back after the last one.
        const float width = kline->barWidth;
        const int32_t numbersLeft = numbers->Left;
        // The bound is inclusive, as the guide chart is the last kind. The same number picks the
        // cell and the "FuncButton" to press.
        for (int32_t kind = 0; kind <= AnalyseKUI::kGuideChart; ++kind) {
            {
                // The sheet poses the screen for each cell: choosing the kind
                // and its legend is the shot's doing, not the screen's paint.
                RedrawCapture posing;
                // The enclosing block ends the capture before any painting starts, so it covers
                // the posing alone.
                kline->SelectSubChart(kline->Control("FuncButton" + std::to_string(kind)));
                kline->ShowLatestLegend();
            }
            // One volume pane is moved from cell to cell for the ordinary kinds, while the guide
            // chart has its own control.
            VisualComponent* pane = kind == AnalyseKUI::kGuideChart ? guide : volume;
            // Kind 8 falls in column 8 % 6 = 2 and row 8 / 6 = 1. With cells of 200 by 250 its
            // pane starts 2 * 200 + 12 = 412 from the panel's left edge.
            pane->Left = legend->Left = panel->Left + (kind % kColumns) * cellW + kMargin;
            pane->Top = legend->Top = kTop + (kind / kColumns) * cellH + kMargin;
            // The kScale strip is kept free at the right for the numbers: a cell 200 wide leaves
            // 200 - 24 - 56 = 120 for the pane.
            pane->Width = legend->Width = cellW - 2 * kMargin - kScale;
            pane->Height = cellH - 2 * kMargin - 24;
            numbers->Left = pane->Left + pane->Width + 4;
            // The bars are stretched to the narrow pane: 60 visible bars in 120 pixels get a width
            // of 2. The lower bound of 1 prevents a division by zero when no bar is visible.
            kline->barWidth = float(pane->Width) / float(std::max(1, kline->visibleBarCount));
            if (kind == AnalyseKUI::kGuideChart)
                kline->PaintGuideChart(pane);
            else
                kline->PaintSubChart(pane);
        }
        numbers->Left = numbersLeft;
        kline->barWidth = width;
    };
    return true;
}

} // namespace

// Adds its entries at the end of the list and leaves those already there. Each pairs a layout name
// with a function that sets up the screen and reports whether it succeeded.
void RegisterKLineShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "analysekui.xml", [](Backdrop* owner) { return ShowKLineInPage(owner, "AnalyseKUI"); } },
        { "analysefullKui.xml",
          [](Backdrop* owner) { return ShowKLineInPage(owner, "AnalyseFullKUI", true, true); } },
        { "analysekui_kinds.xml", ShowKLineKinds },
        { "analyseklineui.xml",
          [](Backdrop* owner) {
              // 2330's day bars, its best five, trades and power minutes.
              return ShowSideScreenInPage(owner, "AnalyseKlineUI", "2330",
                                          [](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
                  // Unlike the pointer casts above, a reference cast throws std::bad_cast if
                  // another class was opened.
                  auto& screen = dynamic_cast<AnalyseKlineUI&>(shown);
                  FeedSampleTrades("2330", "TSE", 600, "660.00,540.00,600.00", 90, 1);
                  page.RefreshQuote();
                  PrepareTechSeries(center);
                  center.dailyKLine.SetKey(page.CurrentCode());
                  screen.ReloadBars();
                  screen.Side().depth.SetDepth(SampleDepth(601, -1, 40), SampleDepth(602, 1, 30));
                  screen.RefreshTicks();
                  std::vector<PageframeLargePower> power;
                  // 201 minutes are made, from second 0 to second 12000. The first curve swings
                  // between about -500 and 1100, so the picture has values on both sides of zero.
                  for (int m = 0; m <= 200; ++m)
                      power.push_back({ "x", m * 60, int32_t(800 * std::sin(m * 0.05) + 300), int32_t(500 * std::cos(m * 0.09)),
                                        int32_t(200 * std::sin(m * 0.2)), int32_t(90 * std::sin(m * 0.5)) });
                  // The scales are computed from these minutes, so the assignment has to come
                  // before them.
                  screen.powerMinutes = power;
                  screen.ComputePowerScales();
                  screen.BuildPowerHeaders();
              });
          } },
        { "analyseunlistedklineui.xml",
          [](Backdrop* owner) {
              // The emerging-board stock 7402: day bars, best five in lots, trades.
              return ShowSideScreenInPage(owner, "AnalyseUnlistedKlineUI", "7402",
                                          [](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
                  auto& screen = dynamic_cast<AnalyseUnlistedKlineUI&>(shown);
                  FeedSampleTrades("7402", "ES", 35, "9999.99,0.00,35.00", 60, 1000);
                  page.RefreshQuote();
                  // The volumes are converted in place after filling and before ReloadBars reads
                  // them. A volume of 5 becomes 5300, which is deliberately not a whole number of
                  // thousands.
                  PrepareTechSeries(center);
                  // An emerging-board reply counts its volumes in shares.
                  for (size_t i = 0; i < center.dailyKLine.Count(); ++i)
                      if (RefPtr<GameCenter::CandleChartData> bar = center.dailyKLine.At(i))
                          bar->volume = bar->volume * 1000 + 300;
                  center.dailyKLine.SetKey(page.CurrentCode());
                  screen.ReloadBars();
                  screen.Side().depth.SetDepth(SampleDepth(35.45, -0.05, 2500), SampleDepth(35.5, 0.05, 1800));
                  screen.RefreshTicks();
              });
          } },
        { "analyseunlistedchartui.xml",
          [](Backdrop* owner) {
              // 7402's day to 14:30 with its pivots and the cursor at 11:10.
              return ShowSideScreenInPage(owner, "AnalyseUnlistedChartUI", "7402",
                                          [](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
                  auto& chart = dynamic_cast<AnalyseUnlistedChartUI&>(shown);
                  // The K-line shot before this one leaves a daily list keyed
                  // 7402 with another stock's prices; the pivots here are the
                  // shot's own.
                  center.dailyKLine.Clear();
                  FeedSampleTrades("7402", "ES", 35, "9999.99,0.00,35.00", 60, 1000);
                  page.RefreshQuote();
                  chart.Update(0.01f);
                  // Ticks held from the feed or the update are dropped, so the list contains just
                  // the minutes made below.
                  chart.ticks.clear();
                  float price = 35, total = 0;
                  // Both ends count: 331 ticks, with minute 330 falling at 14:30.
                  for (int m = 0; m <= 330; ++m) {
                      MinuteTick t;
                      // The inner rounding gives a move of -3 to 2 whole steps of 0.05, and the
                      // outer one snaps the price back to that grid so float errors do not build
                      // up. Minute 0 has round(0.8) = 1 step, giving 35.05.
                      price = std::round((price + 0.05f * std::round(1.6f * std::sin(m * 0.09f) + std::cos(m * 0.31f) - 0.2f)) * 20) / 20;
                      t.seconds = m * 60;
                      t.open = t.close = t.high = t.low = price;
                      // The remainders vary the bars without random numbers: minute 0 has 1000,
                      // and minute 1 has 1000 * (1 + 3) + 300 = 4300.
                      t.volume = 1000 * (1 + (m * 37) % 17) + (m * 300) % 1000;
                      total += float(t.volume) * price;
                      t.totalVolume = (m + 1) * 9000;
                      t.avgPrice = 34.9f + 0.3f * std::sin(m * 0.02f);
                      char text[32];
                      // Minute 130 becomes 9 + 2 = 11 hours and 10 minutes, "2024/05/06 11:10",
                      // which fits the buffer with its terminator.
                      std::snprintf(text, sizeof text, "2024/05/06 %02d:%02d", 9 + m / 60, m % 60);
                      t.timeText = text;
                      chart.ticks.push_back(t);
                  }
                  chart.reloadPending = false;
                  chart.refPrice = 35;
                  chart.todayLinePrice = 35.2;
                  chart.pivotAH = 36.4f;
                  chart.pivotNH = 35.9f;
                  chart.pivotCDP = 35.3f;
                  chart.pivotNL = 34.8f;
                  chart.pivotAL = 34.2f;
                  chart.CdpButton()->Down = true;
                  // Five percent either side of 35 gives 36.75 and 33.25, which leaves all five
                  // pivots inside the chart.
                  chart.priceTop = 35 * 1.05;
                  chart.priceBottom = 35 * 0.95;
                  chart.chartWidth = float(chart.Control("RealTimePanel")->Width);
                  // Rescale follows the ticks, price bounds and chart width, since they are set by
                  // hand here.
                  chart.Rescale();
                  chart.Side().depth.SetDepth(SampleDepth(35.45, -0.05, 2500), SampleDepth(35.5, 0.05, 1800));
                  chart.cursorMode = true;
                  // With one tick per minute from 09:00, the index equals the minutes passed, so
                  // 130 is 11:10. The text is updated last, once the cursor is placed.
                  chart.cursorIndex = 130;
                  chart.UpdateQuoteText();
              });
          } },
    });
}

} // namespace shots
