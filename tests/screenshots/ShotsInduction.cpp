// Pictures of the induction screens and the market induction.
#include "ShotSupport.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/StockRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCListBox.h"
#include "net/NydraExponentStompClient.h"
#include "screens/induction/AnalyseInductionUI.h"
#include "screens/induction/MarketInductionUI.h"
#include "screens/induction/MarketTxfInductionUI.h"
#include "screens/market/MarketListsSample.h"
#include "screens/market/MarketZorvaUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace shots {

namespace {

// The induction summary of 2330 over its 999 days; `setUp` picks the view.
bool ShowInductionPage(Backdrop* owner, const std::function<void(AnalyseInductionUI&)>& setUp)
{
    // The screen is requested by name below, so its class has to be registered first.
    RegisterInductionScreens();
    return ShowSideScreenInPage(owner, "AnalyseInductionUI", "2330",
                                [setUp](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        // A cast to a reference throws std::bad_cast if the page opened another kind of screen, so
        // a mismatch can't go on with the wrong type.
        auto& screen = dynamic_cast<AnalyseInductionUI&>(shown);
        // The data goes into the center under the page's current code before the bars and signal
        // rows are built from it.
        PrepareInductionData(center, page.CurrentCode());
        screen.RebuildBars();
        screen.BuildSignalRows();
        // The profile's default switches: the 8/22 averages and the marks.
        screen.ApplySwitchStates("11000000");
        // Runs after the default switches, so a view can replace them, and before ComputeScales,
        // so the scales take its changes into account. An empty function, as the plain view
        // passes, is skipped.
        if (setUp)
            setUp(screen);
        screen.ComputeScales();
        screen.Update(0.01f);
    });
}

// 400 weekday bars of a market index or of TXF up to 2024-05-03 around
// `level` (newest first, as the data center keeps them), the market's
// institutional amounts for the indexes and high/low records at the swings.
void PrepareMarketInductionData(GameCenter& center, const std::string& code, float level, bool txf)
{
    // Collected backwards from Friday 2024-05-03 until 400 weekdays are found, which reaches
    // Monday 2022-10-24. Starting at noon keeps each step of 86400 seconds well inside a day.
    // Holidays are not left out.
    std::vector<std::string> dates;
    for (int64_t t = TaiwanEpochSeconds(2024, 5, 3, 12, 0, 0); dates.size() < 400; t -= 86400) {
        tm day {};
        TaiwanTimeAt(time_t(t), day);
        if (day.tm_wday == 0 || day.tm_wday == 6)
            continue;
        char text[40];
        std::snprintf(text, sizeof text, "%04d%02d%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
        dates.push_back(text);
    }
    // Oldest first from here on, since each bar's open depends on the close of the day before.
    std::reverse(dates.begin(), dates.end());
    std::vector<float> highs, lows;
    float previous = level;
    for (size_t i = 0; i < dates.size(); ++i) {
        const double t = double(i);
        // The close is computed from `level` and the day number alone, so rounding errors don't
        // build up. Day 0 closes at exactly `level`; with the trend of 22% and the two waves, day
        // 399 ends about 24% higher, so 17000 becomes roughly 21070.
        const float close = level * float(1 + 0.22 * t / 400 + 0.035 * std::sin(t * 0.05) + 0.012 * std::sin(t * 0.31));
        const float open = previous * float(1 + 0.002 * std::sin(t * 1.3));
        // The factor is at least 1.002 here and at most 0.998 for the low, so open and close lie
        // strictly inside the bar's range.
        const float high = std::max(open, close) * float(1.002 + 0.004 * std::fabs(std::sin(t * 0.9)));
        const float low = std::min(open, close) * float(0.998 - 0.004 * std::fabs(std::cos(t * 0.8)));
        const int32_t volume = int32_t(1800000 + 600000 * std::sin(t * 0.17));
        highs.push_back(high);
        lows.push_back(low);
        previous = close;
        // TXF gets its own record type and a twentieth of the volume, between 60000 and 120000.
        // The `continue` leaves out the amount and the institutional row, which are for the
        // indexes only.
        if (txf) {
            auto bar = MakeRef<GameCenter::TXFCandleData>();
            bar->date = dates[i];
            bar->open = open, bar->high = high, bar->low = low, bar->close = close;
            bar->volume = volume / 20;
            center.txfDailyKLine.Prepend(bar.Detach());
            continue;
        }
        auto bar = MakeRef<GameCenter::MarketChartData>();
        bar->date = dates[i];
        bar->open = open, bar->high = high, bar->low = low, bar->close = close;
        bar->volume = volume;
        bar->amount = 280000 + 90000 * std::sin(t * 0.21); // millions
        // Prepending while walking from old to new leaves the newest bar in front. The
        // institutional rows below are added at the end instead, so they stay oldest first.
        center.marketDailyKLine.Prepend(bar.Detach());
        auto row = MakeRef<GameCenter::CorporateData>();
        row->date = dates[i];
        row->cell8 = float(18000000 * std::sin(t * 0.19) + 7000000 * std::cos(t * 0.61));
        row->cell15 = float(1500000 * std::sin(t * 0.11) + 600000 * std::cos(t * 0.7));
        row->cell22 = float(2500000 * std::cos(t * 0.13) - 400000);
        center.corporateData2.Add(row.Detach());
    }
    // Ten stretches of 30 days cover the last 300. With 400 days `s` runs from 100 to 370. At
    // least 300 days are needed, as the unsigned subtraction would wrap below that.
    for (size_t s = dates.size() - 300; s + 30 <= dates.size(); s += 30) {
        // `s / 30` grows by one per step, so lows and highs alternate: 100 / 30 = 3 is odd and
        // looks for a low, 130 / 30 = 4 for a high.
        const bool high = (s / 30) % 2 == 0;
        size_t best = s;
        // The strict comparison keeps the earliest day when two are equal. `highs` and `lows`
        // share their index with `dates`, so `best` serves all three.
        for (size_t i = s; i < s + 30; ++i)
            if (high ? highs[i] > highs[best] : lows[i] < lows[best])
                best = i;
        auto mark = MakeRef<GameCenter::HighLow>();
        // The letter in front of the date tells whether the day is a high or a low. Both prices of
        // that day are stored in either case.
        mark->text = (high ? "H" : "L") + dates[best];
        mark->high = highs[best];
        mark->low = lows[best];
        center.highLowBySymbol.Add(mark);
    }
    if (txf)
        center.txfDailyKLine.SetKey(code);
    else
        center.marketDailyKLine.SetKey(code);
    // Set for TXF as well, although this function adds no institutional rows for it.
    center.corporateData2.SetKey(code);
    center.highLowBySymbol.SetKey(code);
}

// The compact induction summary in the watch-list page's analysis area,
// before the session opens (no quote merged).
bool ShowInductionMiniPage(Backdrop* owner)
{
    RegisterInductionScreens();
    // Half an hour before the stock market opens at 09:00 Taiwan time, on the first weekday after
    // the last sample bar.
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 8, 30, 0)); });
    return ShowSideScreenInPage(owner, "AnalyseInductionMiniUI", "2330",
                                [](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        // The compact screen is handled through the full screen's class, so it has to derive from
        // it. The steps then follow the same order as on the full page: data, bars, signals,
        // switches, scales, update.
        auto& screen = dynamic_cast<AnalyseInductionUI&>(shown);
        PrepareInductionData(center, page.CurrentCode());
        screen.RebuildBars();
        screen.BuildSignalRows();
        screen.ApplySwitchStates("11000000");
        screen.ComputeScales();
        screen.Update(0.01f);
    });
}

} // namespace

// Replaces the center's daily bars, institutional rows, swing marks and signals with sample data
// for one stock, and keys each list by `code`. The values come from fixed formulas, so repeated
// calls give the same data.
void PrepareInductionData(GameCenter& center, const std::string& code)
{
    std::vector<std::string> dates;
    // Weekdays are gathered from the newest back and then reversed, so index 0 is the oldest day
    // and index 998 is 2024-05-03.
    for (int64_t t = TaiwanEpochSeconds(2024, 5, 3, 12, 0, 0); dates.size() < 999; t -= 86400) {
        tm day {};
        TaiwanTimeAt(time_t(t), day);
        if (day.tm_wday == 0 || day.tm_wday == 6)
            continue;
        char text[40];
        std::snprintf(text, sizeof text, "%04d%02d%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
        dates.push_back(text);
    }
    std::reverse(dates.begin(), dates.end());
    // Without clearing, a second call would put its bars in front of the earlier ones and repeat
    // every date.
    center.dailyKLine.Clear();
    center.corporateData.Clear();
    std::vector<float> highs, lows;
    float previous = 430;
    for (size_t i = 0; i < dates.size(); ++i) {
        const double t = double(i);
        // The trend climbs from 430 on day 0 to 1070 on day 998, slowly at first because of the
        // exponent 1.4. The four waves add or take away at most 38 + 14 + 24 + 6 = 82. Day 0
        // closes at 436, as only the cosine counts there.
        const float close = float(430 + 640 * std::pow(t / 998.0, 1.4) + 38 * std::sin(t * 0.045) +
                                  14 * std::sin(t * 0.23) + 24 * std::sin(t * 0.3) + 6 * std::cos(t * 0.71));
        auto bar = MakeRef<GameCenter::CandleChartData>();
        bar->date = dates[i];
        // Opens within 3 of the previous close; the first bar opens at 430. High and low then lie
        // 2 to 9 beyond the body.
        bar->open = previous + float(std::sin(t * 1.3)) * 3;
        bar->close = close;
        bar->high = std::max(bar->open, close) + 2 + float(std::fabs(std::sin(t * 0.9))) * 7;
        bar->low = std::min(bar->open, close) - 2 - float(std::fabs(std::cos(t * 0.8))) * 7;
        // Both waves together reach 15000, so the volume stays between 9000 and 39000.
        bar->volume = int32_t(24000 + 9000 * std::sin(t * 0.17) + 6000 * std::cos(t * 0.53));
        highs.push_back(bar->high);
        lows.push_back(bar->low);
        previous = close;
        center.dailyKLine.Prepend(bar.Detach());
        auto row = MakeRef<GameCenter::CorporateData>();
        row->date = dates[i];
        row->foreign = int32_t(6000 * std::sin(t * 0.19) + 2500 * std::cos(t * 0.61));
        row->investment = int32_t(900 * std::sin(t * 0.11) + 300 * std::cos(t * 0.7));
        row->selfEmploy = int32_t(700 * std::cos(t * 0.13));
        row->selfHedging = int32_t(400 * std::sin(t * 0.09));
        // The sum of just these two; the two self-trading figures above are not part of it.
        row->mainforceTotal = row->foreign + row->investment;
        center.corporateData.Add(row.Detach());
    }
    center.dailyKLine.SetKey(code);
    center.corporateData.SetKey(code);
    // Swings of the last 300 days: the extreme of each 30-day stretch.
    center.highLowBySymbol.Clear();
    // With 999 days `s` runs from 699 to 969, ten full stretches that end on the last day. 699 /
    // 30 = 23 is odd, so the first mark is a low.
    for (size_t s = dates.size() - 300; s + 30 <= dates.size(); s += 30) {
        const bool high = (s / 30) % 2 == 0;
        size_t best = s;
        for (size_t i = s; i < s + 30; ++i)
            if (high ? highs[i] > highs[best] : lows[i] < lows[best])
                best = i;
        auto mark = MakeRef<GameCenter::HighLow>();
        mark->text = (high ? "H" : "L") + dates[best];
        mark->high = highs[best];
        mark->low = lows[best];
        center.highLowBySymbol.Add(mark);
    }
    center.highLowBySymbol.SetKey(code);
    center.stockHistory.Clear();
    // Newest first, with the time as year, month, day, hour and minute. `rule` is a text number:
    // its text becomes the id, and the text just before it the name.
    const struct {
        const char* when;
        int32_t rule;
        float change;
    } signals[] = { { "202405061005", 702, 12.5f }, { "202405060930", 705, -6 }, { "202405031330", 702, 8 },
                    { "202405031025", 711, -3.5f }, { "202405021400", 705, 4 }, { "202404300915", 714, 15 } };
    for (const auto& signal : signals) {
        auto r = MakeRef<GameCenter::StrategyHistory>();
        // Time and code together form the key, so 2330's first signal is stored as
        // 2024050610052330.
        r->key = std::string(signal.when) + code;
        r->id = GetText(signal.rule);
        r->name = GetText(signal.rule - 1);
        // The change is relative to 1060. The first signal gives 1072.5, and 12.5 / 10.6 = 1.18 is
        // the change in percent.
        r->price = 1060 + signal.change;
        r->change = signal.change;
        r->change_range = signal.change / 10.6f;
        center.stockHistory.Add(r);
    }
    center.stockHistory.SetKey(code); // the shown stock's signals, as its request keys them
}

// Opens the market page, presses index row `row` in its list, and then fills whichever induction
// screen belongs to the selected key.
bool ShowMarketInductionShot(Backdrop* owner, int32_t row)
{
    RegisterInductionScreens();
    return OpenMarketPageShot<MarketZorvaUI>(owner, 5, false, [row](MarketZorvaUI& view, GameCenter& center, bool) {
        listsample::FillZorva(view);
        VisualComponent* base = FindControl(view, "BgBasePanel");
        VisualComponent* rule = FindControl(view, "SeperatePanel0");
        if (base && rule) {
            // The row height is read from the layout, as the distance from the panel's top to the
            // first separator. The press lands 20 below the row's top: with a height of 60, row 2
            // is pressed at 140. If either control is absent, the page keeps its own selection.
            const int32_t rowHeight = rule->Top - base->Top;
            view.OnPressIndexColumn(base, 0, 0, rowHeight * row + 20);
        }
        // Read after the press, so that it names the newly selected row.
        const std::string code = view.SelectedKey();
        CustomUI* shown = nullptr;
        for (const MarketZorvaUI::Summary& summary : view.Summaries())
            if (summary.key == code)
                shown = summary.screen;
        // The screen's type decides which data it gets. With no matching summary `shown` is null,
        // both casts give null, and nothing is filled.
        if (auto* txf = dynamic_cast<MarketTxfInductionUI*>(shown)) {
            PrepareMarketInductionData(center, code, 20400, true);
            txf->ApplySwitchStates("11000000");
            txf->RebuildBars();
            txf->Update(0.01f);
        } else if (auto* index = dynamic_cast<MarketInductionUI*>(shown)) {
            const bool tse = code == "Y9999";
            PrepareMarketInductionData(center, code, tse ? 17000 : 200, false);
            // The quote lies a little under the last sample close, which is about 21070 for the
            // 17000 level and 248 for the 200 level.
            const float last = tse ? 20820 : 244.6f;
            char body[400];
            // The quote is JSON within JSON: `content` is a string, so its inner quotes are
            // escaped. The factors keep low, open, last and high in ascending order. For 20820 the
            // previous close is 20611.80, which also ends the `data` field.
            std::snprintf(body, sizeof body,
                          R"({"content":"{\"data\":\"%.2f,1,3,312345000000,20240506103000,%.2f\",)"
                          R"(\"open\":\"%.2f\",\"high\":\"%.2f\",\"low\":\"%.2f\",\"previousClose\":\"%.2f\"}"})",
                          last, last * 0.99f, last * 0.995f, last * 1.004f, last * 0.992f, last * 0.99f);
            // The quote goes in through the client's message handler under the screen's own
            // destination. Without a client this step is skipped.
            if (NydraExponentStompClient* client = GetNydraExponentStompClient())
                client->OnMessage("sub-index", index->Destination(), body);
            // Picks up the value just delivered, so it has to come after the message and before
            // the bars are rebuilt.
            index->ReadLatestIndexValue();
            index->ApplySwitchStates("11000000");
            index->RebuildBars();
            index->Update(0.01f);
        }
    });
}

void RegisterInductionShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "analyseinductionui.xml", [](Backdrop* owner) { return ShowInductionPage(owner, nullptr); } },
        { "analyseinductionui-cursor.xml",
          [](Backdrop* owner) {
              return ShowInductionPage(owner, [](AnalyseInductionUI& screen) {
                  // Turns off the two default switches and turns on the other six.
                  screen.ApplySwitchStates("00111111");
                  // The half bar puts the click in the middle of a bar instead of on the border
                  // between two. With a bar width of 8 it is at x = 332.
                  screen.OnChartDoubleClick(int32_t(screen.barWidth * 41.5f), 80);
              });
          } },
        { "analyseinductionui-full.xml",
          [](Backdrop* owner) {
              return ShowInductionPage(owner, [](AnalyseInductionUI& screen) {
                  if (auto* full = dynamic_cast<VCButton*>(screen.Control("FullButton"))) {
                      // The handler is called directly, without a press passing through the
                      // button, so the pressed state is set by hand first.
                      full->Down = true;
                      screen.OnFullButton();
                  }
              });
          } },
        { "analyseinductionui-kdmacd.xml",
          [](Backdrop* owner) {
              return ShowInductionPage(owner, [](AnalyseInductionUI& screen) {
                  if (auto* list = dynamic_cast<VCListBox*>(screen.Control("FuncListBox"))) {
                      // The row is chosen before the call, because the function gets the list
                      // itself and no row number.
                      list->RowIndex = 1;
                      screen.SelectUpperPane(list);
                  }
                  screen.SelectLowerPane(2);
              });
          } },
        { "analyseinductionui-rules.xml",
          [](Backdrop* owner) {
              return ShowInductionPage(owner, [](AnalyseInductionUI& screen) {
                  // The tab is opened first, then its first group is selected as a click on the
                  // list would do. OnGroupSelected takes no argument, so the row has to be set
                  // before it.
                  screen.SelectListTab(screen.Control("FilterButton1"));
                  if (auto* list = dynamic_cast<VCListBox*>(screen.Control("GroupListBox"))) {
                      list->RowIndex = 0;
                      screen.OnGroupSelected();
                  }
              });
          } },
    });
}

void RegisterMarketInductionShots(ShotList& shots)
{
    // Row 0 is an index and row 2 is TXF; the number has to match the row order of the market
    // page's list.
    shots.insert(shots.end(), {
        { "marketinductionui.xml", [](Backdrop* owner) { return ShowMarketInductionShot(owner, 0); } },
        { "markettxfinductionui.xml", [](Backdrop* owner) { return ShowMarketInductionShot(owner, 2); } },
        { "analyseinductionminiui.xml", [](Backdrop* owner) { return ShowInductionMiniPage(owner); } },
    });
}

} // namespace shots
