// Pictures of the Voxa pages, charts and induction screens.
#include "ShotSupport.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/StockRecords.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StockPreset.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/MarketQuomUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/MyStockInfo.h"
#include "screens/stocklist/ViewBrowseUI.h"
#include "screens/strategy/ConbinePageframeUI.h"
#include "screens/voxa/AnalyseVoxaInductionUI.h"
#include "screens/voxa/AnalyseVoxaRealtimeChartUI.h"
#include "screens/voxa/AnalyseVoxaWavebandUI.h"
#include "screens/voxa/ConbineVOXAPageframeUI.h"
#include "screens/voxa/ConditionVoxaPageframeUI.h"
#include "screens/voxa/PowerVoxaPageframeUI.h"
#include "screens/voxa/VoxaScreens.h"
#include "support/MediaTables.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace shots {

namespace {

// A Voxa page of edition 2 in the main frame, opened as the menu opens it;
// `fill` chooses its set and group and fills the list from kept replies.
template<typename Page>
bool ShowVoxaPage(Backdrop* owner, const char* className, const std::function<bool(Page&, GameCenter&)>& fill)
{
    // Statics in a template exist once per Page type. The sentiment and pool pictures both use
    // PowerVoxaPageframeUI and so share one center, while the screening page has another; what a
    // fill leaves in its center is there for the next picture of that type.
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.edition = 2;
    center.voxaToken = "sample"; // nothing is asked: the replies below stand for the service's
    if (!LoadMediaStockTable())
        return false;
    PrepareSampleStocks(center);
    MainFrameUI::SetDataCenter(&center);
    RegisterPageframeScreens();
    RegisterVoxaScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    frame->SetTitle("台股分析");
    frame->OpenPageByClass(className, false, std::string());
    // The page is found by two tests: its entry is shown and its object is a Page. The first match
    // gets one update, is filled and decides the result; with no match the picture fails.
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* page = entry.shown ? dynamic_cast<Page*>(entry.page) : nullptr;
        if (!page)
            continue;
        page->Update(0.05f);
        return fill(*page, center);
    }
    return false;
}

// The sentiment page (or the pool page) with set `funcSet`, group `group`
// chosen, its list filled from the kept history and match, the gauge at
// 38 per cent falling against 62 rising.
bool ShowVoxaSentiment(Backdrop* owner, const char* className, int32_t funcSet, size_t group)
{
    return ShowVoxaPage<PowerVoxaPageframeUI>(owner, className, [&](PowerVoxaPageframeUI& page, GameCenter& center) {
        if (funcSet != page.FuncSet())
            page.OnFuncButton(FindControl(page, "FuncButton" + std::to_string(funcSet)));
        // Groups() is read after the set is chosen, and an index past its end fails the picture
        // instead of reading beyond the list.
        if (group >= page.Groups().size())
            return false;
        const PageframeGroup& tab = *page.Groups()[group];
        // The group is chosen as a mouse would do it, with press and release on the same point in
        // its middle: a tab at left 120 and 80 wide is hit at x = 160.
        page.OnGroupPress(tab.left + tab.width / 2, 10);
        page.OnGroupRelease(tab.left + tab.width / 2, 10);
        AddStrategySignals(center);
        // The numbers are strings in this reply. The four rows cover two rises, a fall (2603 at
        // -1.20) and an unchanged price (1101 at 0).
        center.cowbearMatchText = R"({"data":[
            {"symbol":"2330","attack_m":"2.4","volume_p":"52000","volume":"35210","price":"592","change_range":"2.07","avgPrice":"588","open":"580","high":"594","low":"578","close":"592"},
            {"symbol":"2454","attack_m":"1.8","volume_p":"9000","volume":"5120","price":"918","change_range":"2.00","avgPrice":"910","open":"900","high":"920","low":"898","close":"918"},
            {"symbol":"2603","attack_m":"3.2","volume_p":"80000","volume":"61200","price":"176","change_range":"-1.20","avgPrice":"178","open":"179","high":"180","low":"175","close":"176"},
            {"symbol":"1101","attack_m":"1.7","volume_p":"12000","volume":"8050","price":"33","change_range":"0","avgPrice":"33","open":"33","high":"33.2","low":"32.9","close":"33"}]})";
        page.ShowList();
        page.ShowSentiment(R"({"content":"{"up_p":"62.00","down_p":"38.00"}"})");
        return true;
    });
}

// The screening page in condition type `type`: type 0 lists the money-flow
// ranking, type 2 the stock table's full-delivery stocks.
bool ShowVoxaConditions(Backdrop* owner, int32_t type)
{
    return ShowVoxaPage<ConditionVoxaPageframeUI>(
        owner, "ConditionVoxaPageframeUI", [&](ConditionVoxaPageframeUI& page, GameCenter& center) {
            page.OnTypeButton(FindControl(page, "TypeButton" + std::to_string(type)));
            if (type == 0) {
                center.rankingSymbols.Clear();
                for (const char* code : { "2330", "2454", "2317", "2603", "1101", "2308" }) {
                    auto stock = MakeRef<GameCenter::Stock>();
                    stock->symbol = code;
                    center.rankingSymbols.Add(stock);
                }
                page.ListFromRanking();
                return true;
            }
            // The flags are set on the table's own records before the group is pressed, so that
            // the press finds them. A code the table lacks gives a null cast and is passed over.
            for (const char* code : { "1101", "2603", "2610" })
                if (auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code)))
                    stock->FullDelivery = 1;
            // The group is looked up by id, so its place in the row may change. If no group has
            // that id, nothing is pressed and the result is still true.
            for (const auto& g : page.Groups())
                if (g->id == "FullDelivery") {
                    page.OnGroupPress(g->left + g->width / 2, 10);
                    page.OnGroupRelease(g->left + g->width / 2, 10);
                }
            return true;
        });
}

// The Voxa realtime chart of 2330 at 11:00: a morning around 600 crossing
// the reference, CDP and previous-day levels, both EMA lines, today's
// triggers with their stamps, the best five and the big orders; the trade
// list (menu 0) or the trigger list (menu 1) at the side; `className` the
// screen or its variant, `after` what the picture changes last.
bool ShowVoxaRealtimePage(Backdrop* owner, int32_t menu, const char* className = "AnalyseVoxaRealtimeChartUI",
                          const std::function<void(AnalyseVoxaRealtimeChartUI&)>& after = nullptr)
{
    RegisterVoxaScreens();
    return ShowSideScreenInPage(owner, className, "2330",
                                [menu, after](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        auto& chart = dynamic_cast<AnalyseVoxaRealtimeChartUI&>(shown);
        FeedSampleTrades("2330", "TSE", 600, "660.00,540.00,600.00", 120, 1);
        page.RefreshQuote();
        // The pinned 11:00:20 agrees with the data below, where the last minute bar is 10:59. A
        // real clock would make the picture differ from run to run.
        SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 11, 0, 20)); });
        center.stockHistory.Clear();
        struct Trigger {
            const char* key;
            const char* id;
            float price, change;
            bool current;
        };
        // The rows cover different cases for the trigger list: two ids in the same minute (09:35),
        // a stamp later than the pinned clock (14:00), one from an earlier date (20240503), and
        // matches that are current or not.
        const Trigger triggers[] = {
            { "202405060912", "901", 602.5f, 2.5f, true },  { "202405060935", "907", 603, 3, false },
            { "202405060935", "911", 603, 3, true },        { "202405061004", "904", 598, -2, false },
            { "202405061018", "909", 597.5f, -2.5f, true }, { "202405061042", "902", 601, 1, true },
            { "202405061400", "905", 600, 0, false },        { "202405030930", "901", 590, -1, true },
        };
        for (const Trigger& t : triggers) {
            auto r = MakeRef<GameCenter::StrategyHistory>();
            // The key is the minute followed by the symbol, such as 2024050609122330. The 907 and
            // 911 rows therefore have equal keys and differ by id.
            r->key = std::string(t.key) + "2330";
            r->symbol = "2330";
            r->id = t.id;
            r->price = t.price;
            r->change = t.change;
            // This is per cent of the 600 reference: change / 600 * 100 is change / 6, so 2.5
            // gives about 0.42.
            r->change_range = t.change / 6;
            r->current_match = t.current;
            center.stockHistory.Add(r);
        }
        // This update runs before the chart's data is replaced, so the values assigned below win
        // over whatever it sets. The reload flag is lowered after it for the same reason.
        chart.Update(0.01f);
        chart.seriesReload = false;
        chart.series.clear();
        float price = 601;
        int64_t cumulative = 0;
        // There is one bar per minute from 09:00 to 10:59, so the index in `series` is the number
        // of minutes since 09:00. The EMA and big-order loops below rely on that.
        for (int m = 0; m <= 119; ++m) {
            voxa::MinuteBar t;
            // The inner rounding makes each step a multiple of 0.5 and the outer one keeps the
            // price on that grid. At m = 0 the sum is 0 + 1 - 0.35 = 0.65, rounded to 1, so 601
            // moves by 0.5 to 601.5.
            price = std::round((price + 0.5f * std::round(1.4f * std::sin(m * 0.08f) + std::cos(m * 0.29f) - 0.35f)) * 2) / 2;
            t.time = m * 60;
            t.open = t.close = price;
            t.high = price + (m % 5 == 0 ? 1.0f : 0.5f);
            t.low = price - (m % 7 == 0 ? 1.0f : 0.0f);
            // The remainders vary the volumes without a random source, so they repeat in each run.
            // The first six minutes get 600 more: m = 0 gives 40 + 0 + 600 = 640, m = 1 gives 160
            // + 13 = 173.
            t.volume = 40 * (1 + (m * 37) % 17) + (m * 13) % 40 + (m < 6 ? 600 : 0);
            cumulative += t.volume;
            t.cumulativeVolume = int32_t(cumulative);
            t.averagePrice = 600.4f + 1.6f * std::sin(m * 0.025f);
            t.ma5 = price - 0.3f;
            // Minute 75 gives 10:15. rawTime has the same form as the front of the trigger keys,
            // and the big-order points reuse it as their key.
            t.timeText = PrintfText("2024/05/06 %02d:%02d", 9 + m / 60, m % 60);
            t.rawTime = PrintfText("20240506%02d%02d", 9 + m / 60, m % 60);
            chart.series.push_back(t);
        }
        // Bar times are seconds from 09:00 and start at 0, so -1 belongs to none of the bars
        // above.
        chart.liveBar.time = -1;
        chart.dayReference = chart.chartReference = 600;
        chart.todayOpen = 601;
        chart.todayHigh = 606;
        chart.todayLow = 596;
        chart.dataRange[0] = chart.priceTop = 600 * 1.01;
        chart.dataRange[1] = chart.priceBottom = 600 * 0.99;
        chart.limitRange[0] = 660;
        chart.limitRange[1] = 540;
        // The levels run from high to low. Against the range set above, 609 lies over the 606 top,
        // the next three are inside and 594 is on the lower edge.
        const float cdp[5] = { 609, 605, 601.5f, 597, 594 };
        for (int k = 0; k < 5; ++k) {
            chart.cdp[k] = cdp[k];
            chart.cdpOn[k] = true;
        }
        if (auto* cdpButton = dynamic_cast<VCButton*>(chart.Control("CdpButton")))
            cdpButton->Down = true;
        chart.lastDay[0] = 598;
        chart.lastDay[1] = 604;
        chart.lastDay[2] = 595;
        chart.lastDayOn[1] = chart.lastDayOn[2] = true;
        chart.ema5On = chart.ema30On = true;
        chart.ema5Points.clear();
        chart.ema30Points.clear();
        float e5 = 599, e30 = 598.5f;
        chart.ema5Points.push_back({ 0, e5 });
        chart.ema30Points.push_back({ 0, e30 });
        // The short line takes a third of the gap every 5 minutes, the long one half of it every
        // 30: from 599 and a close of 602, e5 becomes 600. Up to minute 119 that makes 24 points
        // and 4, seeds included. Times are in seconds to match the bars.
        for (int m = 5; m <= 119; m += 5) {
            e5 += (chart.series[size_t(m)].close - e5) / 3;
            chart.ema5Points.push_back({ float(m * 60), e5 });
            if (m % 30 == 0) {
                e30 += (chart.series[size_t(m)].close - e30) / 2;
                chart.ema30Points.push_back({ float(m * 60), e30 });
            }
        }
        chart.bigOrders.clear();
        for (int m = 0; m <= 119; ++m) {
            voxa::BigOrderPoint p;
            // Each point takes the key of the bar with the same index. The offsets and wave
            // lengths let the three totals go above and below zero: totalA starts at 300 and
            // swings between about 1100 and -500.
            p.key = chart.series[size_t(m)].rawTime;
            p.time = m * 60;
            p.totalA = int32_t(800 * std::sin(m * 0.05) + 300);
            p.totalB = int32_t(500 * std::cos(m * 0.07));
            p.totalC = int32_t(260 * std::sin(m * 0.11) - 40);
            p.minuteValue = int32_t(30 * std::sin(m * 0.4));
            p.percentage = float(45 * std::sin(m * 0.13));
            p.runningNetFunds = 3.0e8 * std::sin(m * 0.04) + 8.0e7;
            chart.bigOrders.push_back(p);
        }
        // The width is taken from the panel before the scales are computed, and the latest bar is
        // selected after the series, tab and depth are in place.
        chart.chartWidth = float(chart.Control("RealTimePanel")->Width);
        chart.UpdateBigOrderScales();
        chart.ComputeScales();
        chart.BuildTriggers();
        chart.SelectMenuTab(chart.Control(menu == 0 ? "MenuButton0" : "MenuButton1"));
        chart.Side().depth.SetDepth(SampleDepth(601, -1, 40), SampleDepth(602, 1, 30));
        chart.SelectLatest();
        // An empty function tests false, so the default nullptr skips this step. It runs last so
        // that the caller changes a chart that is already filled.
        if (after)
            after(chart);
    });
}

// The Voxa induction screen of 2330 over its newest 200 days, with the
// service's EMA 23, breakouts, signal days and strategy history; `compact`
// picks the compact form, `setUp` the view.
bool ShowVoxaInduction(Backdrop* owner, bool compact, const std::function<void(AnalyseVoxaInductionUI&)>& setUp)
{
    RegisterVoxaInductionScreens();
    const char* name = compact ? "AnalyseVoxaInductionMiniUI" : "AnalyseVoxaInductionUI";
    return ShowSideScreenInPage(owner, name, "2330", [setUp](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        auto& screen = dynamic_cast<AnalyseVoxaInductionUI&>(shown);
        const std::string code = page.CurrentCode();
        PrepareInductionData(center, code);
        // The newest 200 candles, oldest first, and their EMA 23.
        std::vector<RefPtr<GameCenter::CandleChartData>> days;
        // The daily list is newest first. Putting each candle in front turns it round: At(0) ends
        // as days[199]. The list must hold at least 200 candles.
        for (uint64_t i = 0; i < 200; ++i)
            days.insert(days.begin(), center.dailyKLine.At(i));
        // The list can be cleared now because `days` holds its own references to the candles that
        // go back in below.
        center.dailyKLine.Clear();
        center.ema23Series.Clear();
        float ema = 0;
        for (const auto& d : days) {
            center.dailyKLine.Add(d);
            // The first close seeds the line, with 0 meaning not started. After that each day
            // closes 1/23 of the gap: from 1000 and a close of 1023 the value becomes 1001.
            ema = ema > 0 ? ema + (d->close - ema) / 23 : d->close;
            auto point = MakeRef<GameCenter::EmaData>();
            point->text = d->date;
            point->ema = ema;
            center.ema23Series.Add(point);
        }
        center.dailyKLine.SetKey(code);
        center.ema23Series.SetKey(code);
        center.disciplineHighLowMatches.Clear();
        for (uint64_t i = 0; i < center.highLowBySymbol.Count(); ++i)
            center.disciplineHighLowMatches.Add(center.highLowBySymbol.At(i));
        center.disciplineHighLowMatches.SetKey(code);
        center.cowbearKLine.Clear();
        // The indexes count from the oldest day, so 196 is the fourth newest of the 200. The first
        // character of the text depends on the index being odd or even; these four are even and
        // put "1" before the date.
        for (size_t i : { 150u, 172u, 188u, 196u }) {
            auto mark = MakeRef<GameCenter::HighLow>();
            mark->text = (i % 2 ? "2" : "1") + days[i]->date;
            center.cowbearKLine.Add(mark);
        }
        center.cowbearKLine.SetKey(code);
        // The service's signals of the stock over its last weeks.
        center.stockHistory.Clear();
        const struct {
            const char* when;
            const char* code;
            float change;
        } signals[] = { { "202405031310", "901", 12.5f }, { "202405030930", "904", -6 },
                        { "202405031400", "902", 8 },     { "202405020915", "901", -3.5f },
                        { "202404261025", "903", 15 },    { "202404221400", "901", 4 } };
        for (const auto& signal : signals) {
            auto r = MakeRef<GameCenter::StrategyHistory>();
            // `code` is the stock and goes into key and symbol, while `signal.code` is the
            // strategy id. The rows are not in time order.
            r->key = std::string(signal.when) + code;
            r->symbol = code;
            r->id = signal.code;
            r->price = 1060 + signal.change;
            r->change = signal.change;
            // This is per cent of the 1060 that the price is built on: 12.5 gives a price of
            // 1072.5 and about 1.18 here.
            r->change_range = signal.change / 10.6f;
            center.stockHistory.Add(r);
        }
        // The three builds read the lists filled above, so they come after them. setUp follows
        // because callers use barWidth and the price range, and the update comes last so that it
        // runs with their changes.
        screen.BuildBarArray();
        screen.BuildSignalDateSets();
        screen.BuildTriggerList();
        if (setUp)
            setUp(screen);
        screen.Update(0.01f);
    });
}

// The Voxa wave-band screen of 2330 at 11:00 over five days of 30-minute
// bars around 600: long matches (F stars) and buy/sell logs (H stars), a
// pending log (yellow dot), the 30-minute EMA as dots after each long
// match, the crosshair on a bar of Thursday, the best five and the trades.
bool ShowVoxaWavebandPage(Backdrop* owner)
{
    RegisterVoxaScreens();
    return ShowSideScreenInPage(owner, "AnalyseVoxaWavebandUI", "2330",
                                [](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        auto& screen = dynamic_cast<AnalyseVoxaWavebandUI&>(shown);
        FeedSampleTrades("2330", "TSE", 600, "660.00,540.00,600.00", 120, 1);
        page.RefreshQuote();
        SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 11, 0, 20)); });
        screen.Update(0.01f);
        const char* days[] = { "20240430", "20240501", "20240502", "20240503", "20240506" };
        const char* ends[] = { "0930", "1000", "1030", "1100", "1130", "1200", "1230", "1300", "1330" };
        RecordList<GameCenter::MinK>& history = center.minuteBars[4];
        history.Clear();
        center.ema30MinSeries.Clear();
        center.longMatches.Clear();
        center.shortBuySellLogs.Clear();
        float price = 596, ema = 595;
        int n = 0;
        for (const char* d : days)
            for (const char* e : ends) {
                // `d` is copied from the array, so comparing pointers is enough to recognise the
                // last day. That day stops after four bars, 09:30 to 11:00, to agree with the
                // clock; with four full days of nine that makes 40 bars.
                if (d == days[4] && n % 9 > 3)
                    break;
                const std::string key = std::string(d) + e;
                auto* bar = new GameCenter::MinK;
                bar->date = key;
                bar->open = price;
                price = std::round((price + 2.5f * std::sin(n * 0.45f) + 1.5f * std::cos(n * 0.17f)) * 2) / 2;
                bar->close = price;
                // The wicks cycle through 0.5, 1 and 1.5, the lower one a step ahead of the upper.
                // Bar 0 opens at 596 and closes at 597.5, so it reaches from 595 to 598.
                bar->high = std::max(bar->open, bar->close) + 0.5f * float(n % 3 + 1);
                bar->low = std::min(bar->open, bar->close) - 0.5f * float((n + 1) % 3 + 1);
                // n % 9 == 0 marks the first bar of a day, as each earlier day has nine. It gets
                // 800 more, so bar 0 has 1100 and bar 1 has 397.
                bar->volume = 300 + (n * 97) % 900 + (n % 9 == 0 ? 800 : 0);
                history.Add(bar);
                // The line takes a quarter of the gap per bar: 595 and the first close of 597.5
                // give 595.625. The point shares its bar's key.
                ema += (price - ema) / 4;
                auto* point = new GameCenter::EmaData;
                point->text = key;
                point->ema = ema;
                center.ema30MinSeries.Add(point);
                ++n;
            }
        history.SetKey("2330");
        // Each key names a bar made above. 202405021000 and 202405060930 come up in the logs as
        // well, so those two bars have both kinds of record.
        const struct {
            const char* key;
            const char* id;
        } longs[] = { { "202404301030", "903" }, { "202405011100", "904" }, { "202405021000", "903" },
                      { "202405031230", "904" }, { "202405060930", "903" } };
        for (const auto& l : longs) {
            auto* m = new GameCenter::MatchLongShort;
            m->text = l.key;
            m->strategyIds = l.id;
            center.longMatches.Add(m);
        }
        const struct {
            const char* key;
            int32_t id;
            int8_t status;
        } logs[] = { { "202404301330", 905, 1 }, { "202405011300", 906, 1 }, { "202405021000", 906, 1 },
                     { "202405031100", 905, 0 }, { "202405060930", 906, 1 } };
        for (const auto& l : logs) {
            auto* g = new GameCenter::ShortSellBuyLog;
            g->text = l.key;
            g->strategyId = l.id;
            g->status = l.status;
            center.shortBuySellLogs.Add(g);
        }
        // The requests are stopped before the bars are built, so that the sample lists stay the
        // source of the picture.
        screen.requests.Stop();
        screen.BuildBars();
        screen.ComputeMarks();
        screen.Side().depth.SetDepth(SampleDepth(601, -1, 40), SampleDepth(602, 1, 30));
        screen.FillDetailList();
        // The crosshair on Thursday's 10:30 bar.
        screen.pointer[0] = int32_t(screen.barWidth * 29.5f);
        screen.pointer[1] = 40;
        screen.SelectBarAtPointer();
        screen.detailDirty = false;
        screen.Update(0.01f);
    });
}

// The member's three tactics; the first runs treasure list and long push
// alerts (their intersection listed), the page in the list, in edit mode or
// with the editor open on the long tab with three conditions picked.
void AddCombTactic(GameCenter& center, const char* uid, const char* name, const char* tactics)
{
    RefPtr<TacticsRecord> record = MakeRef<TacticsRecord>();
    record->uid = uid;
    record->name = name;
    // `tactics` is a comma-separated list of condition codes, the same kind of code that
    // PickCombCell looks up.
    record->tactics = tactics;
    center.plenTactics.Add(record);
}

void PickCombCell(ConbinePageframeUI& page, int32_t code)
{
    const TacticBoard& board = page.Board();
    for (const ConditionEntry& entry : page.Catalogue()) {
        if (entry.code != code)
            continue;
        const int32_t x = entry.x + 10;
        // Entry positions count from the long cell, while the press counts from the grid panel,
        // hence the difference of the two tops: an entry at y 40 with tops of 300 and 260 gives
        // 80, and the 10 moves the point inside the cell, to 90.
        const int32_t y = entry.y + board.longCell->Top - board.gridPanel->Top + 10;
        page.OnGridPress(x, y);
        page.OnGridRelease(x, y);
    }
}

bool ShowConbinePage(Backdrop* owner, int32_t view)
{
    return ShowStrat2Page<ConbinePageframeUI>(owner, "ConbinePageframeUI", [view](ConbinePageframeUI& page,
                                                                                  GameCenter& center) {
        center.plenTactics.Clear();
        AddCombTactic(center, "1718000001", "寶藏強勢股", "601,602");
        AddCombTactic(center, "1718000002", "步兵量能", "301,302,401");
        AddCombTactic(center, "1718000003", "空方雙殺", "351,451");
        page.OnTacticsLoaded();
        page.Update(0.05f);
        // The first tactic has two conditions, so two results are delivered. 2330, 2303 and 2308
        // are in both and make up its list.
        page.DeliverConditionResult(6591, "2330,2454,2303,2308");
        page.DeliverConditionResult(6592, "2303,2330,3711,2308");
        // The views build on each other: view 2 also passes through the edit mode before it opens
        // the editor.
        if (view >= 1)
            page.OpenGroupEdit();
        if (view == 2) {
            page.OnNewClick();
            for (int32_t code : { 601, 302, 401 })
                PickCombCell(page, code);
        }
        page.GetStockList()->Update(0.05f);
        return true;
    });
}

// The Voxa combinations: two in the profile, the first run (money flow long
// and short, their sorted intersection listed), in managing mode, or the
// editor with the shared condition and a long one picked.
bool ShowConbineVoxaPage(Backdrop* owner, int32_t view)
{
    // The current profile is put aside and restored at the end, because Profile::Current is shared
    // with whatever runs next. The replacement is static so that it stays alive for a page that
    // outlasts this call.
    Profile* before = Profile::Current;
    static Profile profile("/tmp/vc-shots-voxacomb/");
    profile.VOXA_Conditioins = R"([{"uid":"1718000001","name":"資金雙向","tactics":"701,751"},)"
                               R"({"uid":"1718000002","name":"注意股策略","tactics":"901,801,703"}])";
    Profile::Current = &profile;
    const bool shown = ShowVoxaPage<ConbineVOXAPageframeUI>(owner, "ConbineVOXAPageframeUI",
                                                            [view](ConbineVOXAPageframeUI& page, GameCenter&) {
        // The two results answer the two conditions of the first combination, 701 and 751. Their
        // common codes are 2303, 2308 and 2330.
        page.OnStepResult(41003, "2330,2317,2454,2303,2308");
        page.OnStepResult(41053, "2308,2412,2330,1101,2303");
        if (view >= 1)
            page.OpenGroupEdit();
        if (view == 2) {
            page.OnNewClick();
            const TacticBoard& board = page.Board();
            // For each code the first matching cell with an even side is clicked, and the break
            // keeps it to one click per code.
            for (int32_t code : { 901, 701 })
                for (const ConditionCell& cell : page.Cells())
                    if (cell.code == code && cell.side % 2 == 0) {
                        const int32_t x = cell.x + 10;
                        const int32_t y = cell.y + board.longCell->Top - board.gridPanel->Top + 10;
                        page.OnGridPress(x, y);
                        page.OnGridRelease(x, y);
                        break;
                    }
        }
        page.GetStockList()->Update(0.05f);
        return true;
    });
    // The result is held in `shown` so that the profile is also restored when the page could not
    // be shown.
    Profile::Current = before;
    return shown;
}

// The induction screen with a signal on the stock (three stars, seven half
// dollars), every switch on, both levels inside the range and the cursor
// on the bar `cursorBar` of the window; `full` opens the tall chart.
bool ShowVoxaInductionPainted(Backdrop* owner, bool compact, bool full, float cursorBar)
{
    return ShowVoxaInduction(owner, compact, [full, cursorBar](AnalyseVoxaInductionUI& screen) {
        // Without a current stock the signal is left out and the rest of the set-up goes on.
        if (MyStockInfo* stock = screen.PageFrame()->CurrentStock()) {
            stock->longShortReceived = true;
            stock->star = 3;
            stock->dollar = 7;
            stock->attackText = "3.2 倍";
        }
        for (int32_t k = 0; k < AnalyseVoxaInductionUI::kSwitches; ++k)
            screen.Switch(k)->Checked = true;
        // The price range is usable here because ShowVoxaInduction runs this callback after
        // building the bars. For a range from 1000 to 1100 the levels are 1082 and 1018.
        const float range = screen.priceTop - screen.priceBottom;
        screen.resistance = screen.priceBottom + range * 0.82f;
        screen.support = screen.priceBottom + range * 0.18f;
        if (auto* button = dynamic_cast<VCButton*>(FindControl(screen, "FullButton")); button && full) {
            button->Down = true;
            screen.OnFullButton();
        }
        screen.OnFilterButton(screen.FilterButton(1));
        // barWidth is read after the tall chart may have been opened, so the point fits the width
        // then in use. A cursorBar of 52.5 aims at the middle of bar 52 of the window.
        screen.OnChartDoubleClick(int32_t(screen.barWidth * cursorBar), 80);
    });
}

} // namespace

// Adds entries without drawing anything: a picture is made when its lambda is called. The two
// numbers passed for the sentiment and pool pages are the function set and the group within it.
void RegisterVoxaShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "powervoxapageframeui.xml", [](Backdrop* o) { return ShowVoxaSentiment(o, "PowerVoxaPageframeUI", 0, 0); } },
        { "powervoxapageframeui-joker.xml",
          [](Backdrop* o) { return ShowVoxaSentiment(o, "PowerVoxaPageframeUI", 1, 1); } },
        { "powervoxapageframeui-marks.xml",
          [](Backdrop* o) { return ShowVoxaSentiment(o, "PowerVoxaPageframeUI", 2, 0); } },
        { "poolvoxapageframeui.xml", [](Backdrop* o) { return ShowVoxaSentiment(o, "PoolVoxaPageframeUI", 0, 1); } },
        { "conditionvoxapageframeui.xml", [](Backdrop* o) { return ShowVoxaConditions(o, 0); } },
        { "conditionvoxapageframeui-stocktable.xml", [](Backdrop* o) { return ShowVoxaConditions(o, 2); } },
        { "analysevoxarealtimechartui.xml", [](Backdrop* owner) { return ShowVoxaRealtimePage(owner, 0); } },
        { "analysevoxarealtimechartui-triggers.xml", [](Backdrop* owner) { return ShowVoxaRealtimePage(owner, 1); } },
        { "analysevoxarealtimechartui-full.xml",
          [](Backdrop* owner) {
              return ShowVoxaRealtimePage(owner, 0, "AnalyseVoxaRealtimeChartUI",
                                          [](AnalyseVoxaRealtimeChartUI& chart) {
                                              if (auto* full = dynamic_cast<VCButton*>(chart.Control("FullButton")))
                                                  full->Down = true;
                                              // The button is put down before the layout is done,
                                              // so that the two agree although no click is made.
                                              chart.LayoutFullMode();
                                          });
          } },
        { "analysevoxarealtimechartui-netfunds.xml",
          [](Backdrop* owner) {
              return ShowVoxaRealtimePage(owner, 1, "AnalyseVoxaRealtimeChartUI",
                                          [](AnalyseVoxaRealtimeChartUI& chart) {
                                              chart.SelectFunctionTab(chart.Control("FuncButton1"));
                                          });
          } },
        { "funnelpickui.xml",
          [](Backdrop* owner) {
              return ShowVoxaRealtimePage(owner, 0, "AnalyseVoxaRealtimeChartUI",
                                          [](AnalyseVoxaRealtimeChartUI& chart) { chart.OnSettingButtonClick(); });
          } },
        { "analysevoxachartui.xml", [](Backdrop* owner) { return ShowVoxaRealtimePage(owner, 0, "AnalyseVoxaChartUI"); } },
    });
}

void RegisterVoxaInductionShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "analysevoxainductionui.xml",
          [](Backdrop* owner) {
              return ShowVoxaInduction(owner, false, [](AnalyseVoxaInductionUI& screen) {
                  screen.OnFilterButton(screen.FilterButton(1));
                  screen.OnChartDoubleClick(int32_t(screen.barWidth * 41.5f), 80);
              });
          } },
        { "analysevoxainductionminiui.xml",
          [](Backdrop* owner) {
              return ShowVoxaInduction(owner, true, [](AnalyseVoxaInductionUI& screen) {
                  screen.OnFilterButton(screen.FilterButton(1));
                  // The compact form is aimed at bar 20 where the wide one above uses bar 41, each
                  // at the middle of the bar.
                  screen.OnChartDoubleClick(int32_t(screen.barWidth * 20.5f), 80);
              });
          } },
        { "analysevoxawavebandui.xml", ShowVoxaWavebandPage },
        { "conbinepageframeui.xml", [](Backdrop* owner) { return ShowConbinePage(owner, 0); } },
        { "conbinepageframeui-edit.xml", [](Backdrop* owner) { return ShowConbinePage(owner, 1); } },
        { "conbinepageframeui-editor.xml", [](Backdrop* owner) { return ShowConbinePage(owner, 2); } },
        { "conbinevoxapageframeui.xml", [](Backdrop* owner) { return ShowConbineVoxaPage(owner, 0); } },
        { "conbinevoxapageframeui-managing.xml", [](Backdrop* owner) { return ShowConbineVoxaPage(owner, 1); } },
        { "conbinevoxapageframeui-editor.xml", [](Backdrop* owner) { return ShowConbineVoxaPage(owner, 2); } },
    });
}

// These entries use the same two induction screens as RegisterVoxaInductionShots, but go through
// ShowVoxaInductionPainted, so they pass just the form, the chart height and the cursor's bar.
void RegisterVoxaPaintedShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "analysevoxainductionui-signal.xml",
          [](Backdrop* owner) { return ShowVoxaInductionPainted(owner, false, false, 52.5f); } },
        { "analysevoxainductionui-full.xml",
          [](Backdrop* owner) { return ShowVoxaInductionPainted(owner, false, true, 30.5f); } },
        { "analysevoxainductionminiui-signal.xml",
          [](Backdrop* owner) { return ShowVoxaInductionPainted(owner, true, false, 27.5f); } },
    });
}

} // namespace shots
