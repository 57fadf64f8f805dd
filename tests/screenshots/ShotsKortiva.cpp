// Pictures of the Kortiva induction and pages.
#include "ShotSupport.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "datacenter/records/StockRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/kortiva/AnalyseKVInductionUI.h"
#include "screens/kortiva/KortivaScreens.h"
#include "screens/kortiva/PowerKVPageframeUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "support/MediaTables.h"
#include "ui/ControlBinding.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <string>

namespace shots {

namespace {

// Weekly shareholding rows of `code` over the induction data's last 80
// weeks, newest first as the data center keeps them: the four largest
// levels hold between 72 and 78 percent.
void PrepareKortivaHoldings(GameCenter& center, const std::string& code)
{
    constexpr int kLevels = GameCenter::ShareHoldingDistribution::kLevels;
    constexpr int kTopLevels = 4;
    constexpr int kWeeks = 80;
    center.shareHoldingDistributions.Clear();
    for (int week = kWeeks - 1; week >= 0; --week) {
        tm day {};
        TaiwanTimeAt(time_t(TaiwanEpochSeconds(2024, 5, 3, 12, 0, 0) - int64_t(week) * 7 * 86400), day);
        char date[40];
        std::snprintf(date, sizeof date, "%04d%02d%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
        auto row = MakeRef<GameCenter::ShareHoldingDistribution>();
        row->cell0 = date;
        const float top = 75 + 3 * std::sin(float(kWeeks - week) / 6);
        for (int k = 0; k < kLevels; ++k)
            row->levels[k][2] = k >= kLevels - kTopLevels ? top / kTopLevels : (100 - top) / (kLevels - kTopLevels);
        center.shareHoldingDistributions.Prepend(row.Detach());
    }
    center.shareHoldingDistributions.SetKey(code);
}

// The induction data of the page's stock in `screen`: candles of 999 days,
// institutional rows, high/low records, the weekly large holders and the
// service's signals of its last weeks.
void FillKortivaInduction(ViewPageframeUI& page, AnalyseKVInductionUI& screen, GameCenter& center)
{
    const std::string code = page.CurrentCode();
    PrepareInductionData(center, code);
    PrepareKortivaHoldings(center, code);
    center.dailyKLine.SetKey(code);
    center.corporateData.SetKey(code);
    center.disciplineHighLowMatches.Clear();
    for (uint64_t i = 0; i < center.highLowBySymbol.Count(); ++i)
        center.disciplineHighLowMatches.Add(center.highLowBySymbol.At(i));
    center.disciplineHighLowMatches.SetKey(code);
    screen.BuildBarArray();
    center.stockHistory.Clear();
    const struct {
        const char* day;
        int32_t kind;
        float change;
    } signals[] = { { "20240503", 0, 12.5f }, { "20240503", 7, -6 }, { "20240502", 3, 8 },
                    { "20240426", 6, -3.5f }, { "20240422", 4, 15 } };
    for (const auto& signal : signals) {
        auto r = MakeRef<GameCenter::StrategyHistory>();
        r->key = std::string(signal.day) + code;
        r->symbol = code;
        r->id = GetText(2802 + 3 * signal.kind);
        r->name = GetText(2801 + 3 * signal.kind);
        r->price = 1060 + signal.change;
        r->change = signal.change;
        r->change_range = signal.change / 10.6f;
        center.stockHistory.Add(r);
    }
    screen.LoadSignalHistory();
}

// The Kortiva induction screen of 2330 over its 999 days with the
// institutional rows and high/low records of the induction data; `compact`
// picks the compact form, `setUp` the view.
bool ShowKortivaInduction(Backdrop* owner, bool compact, const std::function<void(AnalyseKVInductionUI&)>& setUp)
{
    RegisterKortivaScreens();
    // The morning after the last candle: the quote opens today's bar.
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    const char* name = compact ? "AnalyseKVInductionMiniUI" : "AnalyseKVInductionUI";
    return ShowSideScreenInPage(owner, name, "2330", [setUp](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        auto& screen = dynamic_cast<AnalyseKVInductionUI&>(shown);
        FillKortivaInduction(page, screen, center);
        if (setUp)
            setUp(screen);
        screen.Update(0.01f);
    });
}

// An industry-analysis page of edition 4 in the main frame, opened as the
// menu opens it: the signal page in `direction` with tab `tab` chosen, or
// the reading page; five stocks listed as a reply would list them with
// their quotes, and the induction tab's Kortiva chart of the first at 10:30.
bool ShowKortivaPage(Backdrop* owner, const char* className, int32_t direction, size_t tab)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.edition = 4;
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    if (!LoadMediaStockTable())
        return false;
    PrepareSampleStocks(center);
    MainFrameUI::SetDataCenter(&center);
    RegisterPageframeScreens();
    RegisterKortivaScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    frame->SetTitle("台股分析");
    frame->OpenPageByClass(className, false, std::string());
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* page = entry.shown ? dynamic_cast<PowerQMPageframeUI*>(entry.page) : nullptr;
        if (!page)
            continue;
        page->Update(0.05f);
        if (auto* kv = dynamic_cast<PowerKVPageframeUI*>(page)) {
            if (direction == 1)
                kv->OnDirectionClick(FindControl(*kv, "FuncButton1"));
            if (tab >= page->Groups().size())
                return false;
            const PageframeGroup& group = *page->Groups()[tab];
            page->OnGroupPress(group.left + group.width / 2, 10);
            page->OnGroupRelease(group.left + group.width / 2, 10);
        }
        // A tab's choice empties the quote store: the list's quotes arrive
        // after it, as the feed brings them.
        PrepareSampleStocks(center);
        page->GetStockList()->SetStocks({ "2330", "2454", "2303", "3711", "2308" });
        page->ShowStock("2330", std::string());
        page->Update(0.05f);
        // The induction tab shows the Kortiva chart of the chosen stock.
        for (int32_t i = 0; i < 32; ++i) {
            auto* button = dynamic_cast<VCButton*>(FindControl(*page, "PageButton" + std::to_string(i)));
            if (!button || button->Hint != "AnalyseKVInductionUI")
                continue;
            page->ShowAnalysisTab(button);
            auto* chart = dynamic_cast<AnalyseKVInductionUI*>(page->ShownAnalysisScreen());
            if (!chart)
                return false;
            FillKortivaInduction(*page, *chart, center);
            chart->Update(0.01f);
            break;
        }
        page->Update(0.05f);
        return true;
    }
    return false;
}

} // namespace

void RegisterKortivaShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "analysekvinductionui.xml",
          [](Backdrop* owner) {
              return ShowKortivaInduction(owner, false, [](AnalyseKVInductionUI& screen) {
                  screen.OnKindButtonClick(screen.KindButton(4));
                  for (int32_t i : { 1, 2, 3, 4, 5 })
                      screen.LineSwitch(i)->Checked = true;
                  screen.ApplyLineSwitches();
                  screen.OnChartDoubleClick(int32_t(screen.barWidth * 41.5f), 80);
              });
          } },
        { "analysekvinductionminiui.xml",
          [](Backdrop* owner) {
              return ShowKortivaInduction(owner, true, [](AnalyseKVInductionUI& screen) {
                  screen.OnKindButtonClick(screen.KindButton(7));
              });
          } },
    });
}

void RegisterKortivaPageShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "powerkvpageframeui.xml", [](Backdrop* o) { return ShowKortivaPage(o, "PowerKVPageframeUI", 0, 2); } },
        { "powerkvpageframeui-bearish.xml",
          [](Backdrop* o) { return ShowKortivaPage(o, "PowerKVPageframeUI", 1, 1); } },
        { "powerkvviewpageframeui.xml",
          [](Backdrop* o) { return ShowKortivaPage(o, "PowerKVViewPageframeUI", 0, 0); } },
        // A bar selected with the turning-point line and the 20-bar average,
        // the nine kinds over three pictures.
        { "analysekvinductionui-kinds-a.xml",
          [](Backdrop* owner) {
              return ShowKortivaInduction(owner, false, [](AnalyseKVInductionUI& screen) {
                  for (int32_t i : { 0, 3, 4, 5 })
                      screen.LineSwitch(i)->Checked = true;
                  screen.ApplyLineSwitches();
                  screen.upperKind = 0;
                  screen.OnKindButtonClick(screen.KindButton(1));
                  screen.OnChartDoubleClick(int32_t(screen.barWidth * 30.5f), 80);
              });
          } },
        { "analysekvinductionui-kinds-b.xml",
          [](Backdrop* owner) {
              return ShowKortivaInduction(owner, false, [](AnalyseKVInductionUI& screen) {
                  screen.upperKind = 2;
                  screen.OnKindButtonClick(screen.KindButton(3));
                  screen.OnChartDoubleClick(int32_t(screen.barWidth * 50.5f), 80);
              });
          } },
        { "analysekvinductionui-kinds-c.xml",
          [](Backdrop* owner) {
              return ShowKortivaInduction(owner, false, [](AnalyseKVInductionUI& screen) {
                  screen.upperKind = 5;
                  screen.OnKindButtonClick(screen.KindButton(6));
                  screen.OnChartDoubleClick(int32_t(screen.barWidth * 20.5f), 80);
              });
          } },
        { "analysekvinductionui-kinds-d.xml",
          [](Backdrop* owner) {
              return ShowKortivaInduction(owner, false, [](AnalyseKVInductionUI& screen) {
                  screen.upperKind = 7;
                  screen.OnKindButtonClick(screen.KindButton(8));
                  screen.OnChartDoubleClick(int32_t(screen.barWidth * 58.5f), 80);
              });
          } },
        { "analysekvinductionui-full.xml",
          [](Backdrop* owner) {
              return ShowKortivaInduction(owner, false, [](AnalyseKVInductionUI& screen) {
                  screen.LineSwitch(0)->Checked = true;
                  screen.ApplyLineSwitches();
                  screen.OnFullChartClick();
              });
          } },
        { "analysekvinductionui-filtered.xml",
          [](Backdrop* owner) {
              return ShowKortivaInduction(owner, false, [](AnalyseKVInductionUI& screen) {
                  screen.SelectHistoryFilter(FindControl(screen, "FilterButton1"));
              });
          } },
    });
}

} // namespace shots
