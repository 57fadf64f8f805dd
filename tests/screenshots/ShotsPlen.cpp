// Pictures of the Plen induction, charts and pages.
#include "ShotSupport.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/SectorRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/StockRecords.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/PlendorStomp.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/MarketZorvaUI.h"
#include "screens/market/ViewExponentUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/plenchart/AnalysePlenKamaUI.h"
#include "screens/plenchart/AnalysePlenRealtimeChartUI.h"
#include "screens/plenchart/AnalysePlenScoutUI.h"
#include "screens/plenchart/PlenScreens.h"
#include "screens/plenchart/PowerPlenPageframeUI.h"
#include "screens/plenchart/TreasurePageframeUI.h"
#include "screens/pleninduction/AnalysePlenInductionUI.h"
#include "screens/pleninduction/PlenInductionScreens.h"
#include "support/MediaTables.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace shots {

namespace {

// The Plen induction screen (or its compact form) of 2330 over the induction
// sample's 999 days, with partner comparison and signal rows on every tenth
// day and the high/low records; `setUp` picks the view.
bool ShowPlenInductionPage(Backdrop* owner, const char* className,
                           const std::function<void(AnalysePlenInductionUI&)>& setUp)
{
    // The screen is opened by class name, so its class has to be registered first. The lambda
    // below holds its own copy of `setUp`.
    RegisterPlenInductionScreens();
    return ShowSideScreenInPage(owner, className, "2330",
                                [setUp](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        // A cast to a reference throws std::bad_cast when the shown screen is of another type, so
        // a wrong class name doesn't pass as an empty picture.
        auto& screen = dynamic_cast<AnalysePlenInductionUI&>(shown);
        const std::string code = page.CurrentCode();
        // The sample days come first, because the loops below take their dates and count from the
        // center's lists.
        PrepareInductionData(center, code);
        center.compareSeries1.Clear();
        center.compareSeries2.Clear();
        // Rows take their date from a real sample day so they can be matched to a bar. With 999
        // days, i runs 0, 10 and so on to 990, which gives 100 rows in both lists.
        for (size_t i = 0; i < center.dailyKLine.Count(); i += 10) {
            const std::string date = center.dailyKLine.At(i)->date;
            const double t = double(i);
            auto compare = MakeRef<GameCenter::CompareData>();
            compare->trading_date = date;
            // The three values swing within 3, 2 and 1 at different speeds, so their lines cross
            // zero and each other.
            compare->value4 = float(3 * std::sin(t * 0.05));
            compare->value5 = float(2 * std::cos(t * 0.03));
            compare->value6 = float(std::sin(t * 0.11));
            center.compareSeries1.Add(compare.Detach());
            auto signal = MakeRef<GameCenter::CompareData>();
            signal->trading_date = date;
            signal->data = float(50 * std::sin(t * 0.07));
            center.compareSeries2.Add(signal.Detach());
        }
        // The lists are labelled with the page's code, which marks their rows as belonging to the
        // stock on show.
        center.compareSeries1.SetKey(code);
        center.compareSeries2.SetKey(code);
        center.disciplineHighLowMatches.Clear();
        // Copies the high/low records in reverse order. The test lowers the unsigned index before
        // use, so three records are read as 2, 1, 0 and an empty list runs no step.
        for (size_t i = center.highLowBySymbol.Count(); i-- > 0;)
            center.disciplineHighLowMatches.Add(center.highLowBySymbol.At(i));
        center.disciplineHighLowMatches.SetKey(code);
        // The bars are built once the lists are complete, and `setUp` runs after that, so it may
        // index `screen.bars`. A null `setUp` leaves the screen in its opening view.
        screen.BuildBarArray();
        if (setUp)
            setUp(screen);
        // Scales follow `setUp`, because it may change the indicators or the marks that have to
        // fit in them.
        screen.ComputeScales();
        screen.Update(0.01f);
    });
}

// Signal rows of the last days from every source: the six topics, two
// energy surges of the data center.
void FillPlenSignalSample(AnalysePlenInductionUI& screen)
{
    // The rows reach back as far as the fourth bar from the end. With fewer than four bars, n - 4
    // would wrap around in size_t and index far outside the array.
    const size_t n = screen.bars.size();
    if (n < 4)
        return;
    // Here `back` counts from the end, with 1 for the newest bar. The slashes of the bar's date
    // become dashes: "2024/05/03" at 10:15:00 gives "2024-05-03 10:15:00".
    auto feedTime = [&](size_t back, const char* clock) {
        std::string date = screen.bars[n - back].dateText2; // "yyyy/mm/dd"
        std::replace(date.begin(), date.end(), '/', '-');
        return date + " " + clock;
    };
    // Writes a feed body of the form {"stocks":[...]}. The price is the close of the bar the row
    // points to, so a mark lies on its candle.
    auto body = [&](std::initializer_list<std::tuple<size_t, const char*, const char*, const char*>> rows) {
        std::string text = "{\"stocks\":[";
        bool first = true;
        for (const auto& [back, clock, spread, type] : rows) {
            // The spread goes into the body as given and is also parsed for the rate, which is
            // taken against the close: 12.00 at a close of 1060 gives 1.13. A close of zero gives
            // a rate of zero instead of a division by it.
            const float close = screen.bars[n - back].close;
            const float change = float(std::atof(spread));
            char entry[256];
            std::snprintf(entry, sizeof entry,
                          "%s{\"time\":\"%s\",\"price\":\"%.2f\",\"pxSpread\":\"%s\","
                          "\"pxSpreadRate\":\"%.2f\",\"type\":\"%s\"}",
                          first ? "" : ",", feedTime(back, clock).c_str(), double(close), spread,
                          double(close > 0 ? change / close * 100 : 0), type);
            text += entry;
            first = false;
        }
        return text + "]}";
    };
    using Slot = AnalysePlenInductionUI::TopicSlotIndex;
    // Eight topic slots get their bodies written straight into them, so no feed connection is
    // needed. Rows with `back` 1 belong to the newest bar.
    screen.topics[Slot::kKamaLongSlot].body = body({ { 1, "10:15:00", "12.00", "long" }, { 3, "09:30:00", "8.00", "long" } });
    screen.topics[Slot::kKamaShortSlot].body = body({ { 2, "13:05:00", "-6.00", "short" } });
    screen.topics[Slot::kInfantryLongSlot].body = body({ { 1, "09:45:00", "10.00", "long" } });
    screen.topics[Slot::kInfantryShortSlot].body = body({ { 3, "11:20:00", "-4.00", "short" } });
    // Two rows fall on the same bar with different times and types, which covers a day that has
    // more than one signal of a source.
    screen.topics[Slot::kPoolHistorySlot].body =
        body({ { 2, "09:15:00", "5.00", "long60" }, { 2, "10:40:00", "7.00", "long30" } });
    screen.topics[Slot::kPoolEmptySlot].body = body({ { 2, "12:30:00", "-3.00", "short30" } });
    screen.topics[Slot::kVe1Slot].body = body({ { 1, "09:05:00", "0.00", "long" } });
    // This row uses the furthest reach, the fourth bar from the end, which the check at the top
    // allows for.
    screen.topics[Slot::kVe2Slot].body = body({ { 4, "09:10:00", "9.00", "long" } });
    GameCenter& center = *MainFrameUI::DataCenter();
    center.energySurgeLogs.Clear();
    // One surge on the newest bar with a rise of 15, and one on the fourth from the end with a
    // fall of 5, so both signs appear.
    for (size_t back : { size_t(1), size_t(4) }) {
        auto log = MakeRef<GameCenter::EnergySurgeLog>();
        log->stockNo = screen.CurrentCode();
        log->triggerTime = feedTime(back, "09:20:00");
        log->triggerPrice = screen.bars[n - back].close;
        log->pxSpread = back == 1 ? 15.0f : -5.0f;
        // The divisor is at least 1, so a zero price cannot divide by zero. At 1060 a spread of 15
        // gives about 1.42 percent.
        log->pxSpreadRate = log->pxSpread / std::max(1.0f, log->triggerPrice) * 100;
        center.energySurgeLogs.Add(log.Detach());
    }
    center.energySurgeLogs.SetKey(screen.CurrentCode());
    // The points are made from the bodies and logs set above, so these calls come last.
    screen.FillTurnoverKamaPoints();
    screen.FillInfantryPoints();
    screen.FillPoolHistoryPoints();
    screen.FillVePoints();
    screen.FillEnergySurgePoints();
}

// 5-, 15- and 60-minute bars of the last days, as the data center keeps
// them, built into the lower panels' series.
void FillPlenMinuteSample(AnalysePlenInductionUI& screen)
{
    GameCenter& center = *MainFrameUI::DataCenter();
    for (int32_t period : { 5, 15, 60 }) {
        // The place of the period in kMinutePeriods is also the place of its list in minuteBars. A
        // period added to this loop must be in that table, or the index would be one past its end.
        const auto slot = std::find(std::begin(GameCenter::kMinutePeriods),
                                    std::end(GameCenter::kMinutePeriods), period);
        auto& list = center.minuteBars[slot - std::begin(GameCenter::kMinutePeriods)];
        list.Clear();
        // Whole bars in 270 minutes: 54 of five minutes, 18 of fifteen and 4 of sixty, where the
        // half hour left over is dropped.
        const int32_t perDay = 270 / period;
        for (int32_t i = 0; i < 120; ++i) {
            const int32_t day = 6 - (119 - i) / perDay, minute = ((i % perDay) + 1) * period;
            char key[48];
            // The day is held at 1 or above, because longer periods count back past the start of
            // the month: for 60 minutes, i = 0 gives 6 - 119 / 4 = -23, which is written as 01.
            std::snprintf(key, sizeof key, "202405%02d%02d%02d", std::max(1, day), 9 + minute / 60,
                          minute % 60);
            // Adding the period shifts the waves, so the three series differ from one another.
            const double t = double(i + period);
            auto bar = MakeRef<GameCenter::MinK>();
            bar->date = key;
            bar->open = float(1060 + 12 * std::sin(t * 0.11));
            // The close follows the same wave a little ahead of the open, which makes bars rise on
            // the way up and fall on the way down, with bodies of at most about 1.
            bar->close = float(1060 + 12 * std::sin(t * 0.11 + 0.08));
            bar->high = std::max(bar->open, bar->close) + 2;
            bar->low = std::min(bar->open, bar->close) - 2;
            bar->volume = int32_t(600 + 400 * std::fabs(std::sin(t * 0.3)));
            list.Add(bar.Detach());
        }
        // The key is written out as 2330, the stock these pages are opened with.
        list.SetKey("2330");
        // Called inside the loop, when the list of this period is full and keyed, so the series is
        // built from finished data.
        screen.BuildMinuteSeries(period);
    }
}

// The kama screen of 2330 at 11:00: 90 minutes of candles around 600 with
// the partner's kama crossing zero and its score, the gauge at 93, the
// donut and amounts of the day, the best five and a page of trades; with
// `empty` the screen of a page without a stock.
bool ShowPlenKamaPage(Backdrop* owner, bool empty)
{
    RegisterPlenScreens();
    return ShowSideScreenInPage(owner, "AnalysePlenKamaUI", empty ? "" : "2330",
                                [empty](ViewPageframeUI& page, CustomUI& shown, GameCenter&) {
        auto& kama = dynamic_cast<AnalysePlenKamaUI&>(shown);
        // Without a stock nothing is fed; one update lets the page settle into its empty state.
        if (empty) {
            kama.Update(0.01f);
            return;
        }
        // The limits are 10 percent either side of the reference 600: 660 and 540. The quote is
        // refreshed after the trades are in.
        FeedSampleTrades("2330", "TSE", 600, "660.00,540.00,600.00", 120, 1);
        page.RefreshQuote();
        SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 11, 0, 20)); });
        kama.Update(0.01f);
        // The update above has already run on the fed trades, so whatever bars it made are dropped
        // and only the sample's candles remain.
        kama.bars.clear();
        float price = 601;
        std::string list = "[";
        // One bar a minute from 09:00 to 10:59, 120 in all, ending just before the clock of
        // 11:00:20.
        for (int m = 0; m <= 119; ++m) {
            KamaBar bar;
            const float open = price;
            // The inner rounding gives a whole number from -3 to 2, halved into the move, and the
            // outer one holds the price on a grid of 0.5. At m = 0 the inner sum is 0.65, rounded
            // to 1, so 601 goes to 601.5.
            price = std::round((price + 0.5f * std::round(1.4f * std::sin(m * 0.08f) + std::cos(m * 0.29f) - 0.35f)) * 2) / 2;
            bar.open = open;
            bar.close = price;
            // Every fifth bar gets a longer upper wick and every seventh a lower one, while the
            // others close their body at the low.
            bar.high = std::max(open, price) + (m % 5 == 0 ? 1.0f : 0.5f);
            bar.low = std::min(open, price) - (m % 7 == 0 ? 1.0f : 0.0f);
            // Remainders give uneven but repeatable volumes, with 600 more in the first six
            // minutes: m = 0 gives 640 and m = 6 gives 80 + 38 = 118.
            bar.volume = 40 * (1 + (m * 37) % 17) + (m * 13) % 40 + (m < 6 ? 600 : 0);
            bar.secondsFromOpen = m * 60;
            bar.dateTime = PrintfText("2024/05/06 %02d:%02d", 9 + m / 60, m % 60);
            bar.minuteText = PrintfText("20240506%02d%02d", 9 + m / 60, m % 60);
            // A label is set on the half hours only. Character 11 is where the clock begins, so
            // "2024/05/06 09:30" yields "09:30".
            if (m % 30 == 0)
                bar.timeLabel = bar.dateTime.substr(11, 5);
            kama.bars.push_back(bar);
            // The kama rows carry the same minute text as the bars, which gives the merge a common
            // key. Values stay within 3 either side of zero and scores between 25 and 95.
            list += PrintfText("%s{\"time\":\"%s\",\"kama\":\"%.2f\",\"scoringTable\":\"%d\"}", m ? "," : "",
                               bar.minuteText.c_str(), 2.4 * std::sin(m * 0.07) + 0.6 * std::sin(m * 0.31),
                               int(60 + 35 * std::sin(m * 0.05)));
        }
        // The list is closed with its bracket here and merged after all bars exist, since the
        // values are stored into them.
        AnalysePlenKamaUI::MergeKamas(kama.bars, list + "]");
        kama.SetScore(93);
        // The cast gives null when the control is missing or of another class, and the label is
        // then left alone. After its lines are replaced, the document has to be updated for the
        // new text to be laid out.
        if (auto* label = dynamic_cast<VCHTMLViewer*>(kama.Control("KamaLabel"))) {
            label->Document.clear();
            label->Document.push_back("<b>強勢整理</b>");
            label->UpdateDocument(false, 0);
        }
        kama.RefreshQuote();
        kama.OnRegionWheel(nullptr, 0, 0, -30);
        kama.side.depth.SetDepth(SampleDepth(601, -1, 40), SampleDepth(602, 1, 30));
        kama.ShowLatestDetail();
        kama.Update(0.01f);
    });
}

// The Plen realtime chart of 2330 at 11:30 over 150 minutes of trades: CDP,
// both EMA lines, scout, soldier and wolf marks with their stops, the
// volume averages and the big orders. `view` 0: the big-order tab and the
// trade list; 1: the volume-ratio tab, the big-order share and a locked
// cursor; 2: the net-funds tab; 3: the full chart; 4: a stock without
// minutes.
void FillPlenRealtimeSample(ViewPageframeUI& page, AnalysePlenRealtimeChartUI& chart, GameCenter& center, int view)
{
    // 2330 at its price of the page's list (1070 the close before), in
    // steps of 5 as a stock above 1000 trades.
    const char* limits = "1177.00,963.00,1070.00";
    // The view without minutes is fed with 1 where the others use 150, so it still has a quote to
    // show. The limits are 10 percent either side of 1070.
    FeedSampleTrades("2330", "TSE", 1070, limits, view == 4 ? 1 : 150, 20, 5);
    // The day so far: one bar a minute wandering about the reference,
    // with its running average, and the last match at 11:30:20.
    RecordList<GameCenter::MinK>& bars = center.minuteBars[0];
    // The list is emptied and keyed for view 4 too, so minutes left by an earlier picture don't
    // show up there.
    bars.Clear();
    bars.SetKey("2330");
    // The day's high starts at 0 and the low at 1e9, so the first bar replaces both.
    double amount = 0, lots = 0, high = 0, low = 1e9, price = 1075;
    for (int m = 0; view != 4 && m < 150; ++m) {
        auto bar = MakeRef<GameCenter::MinK>();
        bar->date = PrintfText("20240506%02d%02d", 9 + m / 60, m % 60);
        bar->open = float(price);
        // Prices are rounded to steps of 5 and stay between 1065 and 1090. At m = 0, 1077.5 / 5 =
        // 215.5 rounds up to 216, so the first bar opens at 1075 and closes at 1080.
        price = std::round((1077.5 + 10 * std::sin(m * 0.045) + 4 * std::sin(m * 0.31)) / 5) * 5;
        bar->close = float(price);
        bar->high = std::max(bar->open, bar->close) + (m % 4 == 0 ? 5.0f : 0);
        bar->low = std::min(bar->open, bar->close) - (m % 5 == 0 ? 5.0f : 0);
        // The first eight minutes trade 120 more: m = 0 gives 140. A volume is at least 20, so the
        // average price below has no zero divisor.
        bar->volume = 20 + (m * 37) % 40 + (m < 8 ? 120 : 0);
        amount += price * bar->volume;
        lots += bar->volume;
        // The average is weighted by volume over the day up to this minute, not over the single
        // bar.
        bar->avgPrice = float(amount / lots);
        high = std::max(high, double(bar->high));
        low = std::min(low, double(bar->low));
        bars.Add(bar);
    }
    if (view != 4) {
        // The content is itself JSON carried as a string inside the outer message, hence the
        // backslash before its quotes. High and low come from the bars, so the quote agrees with
        // the chart, and the volume is 12 above the bars' sum.
        const std::string content =
            "{\\\"tradingSession\\\":\\\"0\\\",\\\"exchange\\\":\\\"TSE\\\",\\\"match\\\":\\\"" +
            PrintfText("%.2f,1,%d,1075.00,20240506113020,%.2f,%.2f,999", price, int(lots) + 12, price - 5, price) +
            "\\\",\\\"bullBearRefPx\\\":\\\"" + limits + "\\\",\\\"dayHighLow\\\":\\\"" +
            PrintfText("%.2f,%.2f", high, low) + "\\\"}";
        GetRealtimeStockStore().DispatchMessage("sub-2330", GetText(4101) + "2330", "{\"content\":\"" + content + "\"}");
    }
    // The clock stands at the second of the match above, half a minute after the last bar's
    // minute, 11:29, has ended.
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 11, 30, 20)); });
    // The quote is refreshed after the message is dispatched, and the chart is told to rebuild its
    // minutes before the update that follows.
    page.RefreshQuote();
    page.BuildMinuteBars();
    chart.rebuildMinutes = true;
    chart.Update(0.01f);
    // A stock without minutes ends here and gets no averages, marks or big orders.
    if (view == 4)
        return;
    std::vector<std::string> averages;
    // Averages cover the whole session of 270 minutes, past the last traded one, with the first
    // ten raised by 60: m = 0 is "0900_85" and m = 10 is "0910_29".
    for (int m = 0; m < 270; ++m)
        averages.push_back(PrintfText("%02d%02d_%d", 9 + m / 60, m % 60, 25 + (m < 10 ? 60 : 0) + (m * 7) % 11));
    center.volumeAverages = averages;
    // The averages are marked as those of 2330 before they are loaded.
    chart.volumeAverageCode = "2330";
    chart.LoadAverageVolume();
    chart.cdpLevels = { 1095, 1085, 1075, 1065, 1055 };
    chart.ema5Points.clear();
    chart.ema30Points.clear();
    // Time is in seconds from 09:00, so 9000 is 11:30. The short line gets 31 points five minutes
    // apart, the long one 6 points half an hour apart.
    for (int s = 0; s <= 9000; s += 300)
        chart.ema5Points.push_back({ float(s), float(1077 + 8 * std::sin(s / 2400.0)) });
    for (int s = 0; s <= 9000; s += 1800)
        chart.ema30Points.push_back({ float(s), float(1076 + 4 * std::sin(s / 5000.0)) });
    // Marks start with their second of the day's trading: 1860 is 09:31, 3780 is 10:03 and 6000 is
    // 10:40. The last number is the stop, and it is 0 where the sample gives none.
    chart.scoutMarks = { { 1860, "l", 1080, 0 }, { 3780, "ll", 1085, 0 }, { 6000, "s", 1075, 0 } };
    chart.soldierMarks = { { 2400, "l", 1080, 0 }, { 7200, "s", 1085, 1070 } };
    chart.wolfMarks = { { 4800, "l", 1075, 1065 } };
    // The marks were set directly, so the buttons that belong to them are made visible by hand.
    for (const char* name : { "ScoutButton", "SoldierButton", "WolfButton" })
        SetControlVisible(chart.Control(name), true);
    chart.bigOrderMinutes.clear();
    double running = 0;
    for (int m = 0; m < 150; ++m) {
        BigOrderMinute b;
        b.seconds = m * 60;
        b.values = { int32_t(300 * std::sin(m * 0.05) + m), int32_t(120 * std::cos(m * 0.07)), int32_t(80 * std::sin(m * 0.11)) };
        b.flow = float(60 * std::sin(m * 0.3));
        b.amount = 1.5e6 * std::sin(m * 0.09);
        // Amounts take both signs, so the running sum can fall as well as rise, unlike the day's
        // volume.
        running += b.amount;
        b.cumulativeAmount = running;
        chart.bigOrderMinutes.push_back(b);
    }
    // Scaling looks at the minutes just added, so it follows the loop.
    chart.ScaleBigOrders();
    // The two sides begin at 1080 and 1085, one price step of 5 apart, so they don't overlap.
    chart.side.depth.SetDepth(SampleDepth(1080, -5, 40), SampleDepth(1085, 5, 30));
    // View 0 matches no branch and keeps the tabs the form opens with.
    if (view == 1) {
        chart.SelectFuncButton(chart.Control("FuncButton2"));
        chart.OnVolFuncButton(chart.Control("VolFuncButton1"));
        chart.SelectMenuButton(chart.Control("MenuButton1"));
        // Net is buy minus sell in both columns: 5200 - 3100 = 2100 and 1800 - 2600 = -800, which
        // shows a positive and a negative figure. The record has to be in the center before the
        // table is filled.
        auto record = MakeRef<GameCenter::LargeTradingData>();
        record->buy[0] = 5200;
        record->sell[0] = 3100;
        record->net[0] = 2100;
        record->buy[1] = 1800;
        record->sell[1] = 2600;
        record->net[1] = -800;
        center.largeTradings.Add(record);
        chart.FillBuySellTable();
        // The cursor is set two fifths across the panel, whatever its width: 500 pixels give x =
        // 200.
        if (VisualComponent* panel = chart.Control("RealTimePanel"))
            chart.OnChartDoubleClick(panel->Width * 2 / 5, 40);
    } else if (view == 2) {
        chart.SelectFuncButton(chart.Control("FuncButton1"));
    } else if (view == 3) {
        // Setting Down only changes the button's state; ApplyFullMode then arranges the chart by
        // it.
        if (auto* full = dynamic_cast<VCButton*>(chart.Control("FullButton")))
            full->Down = true;
        chart.ApplyFullMode();
    }
    chart.Update(0.01f);
    // The sample's daily list holds no day before: the levels are the
    // sample's own.
    chart.cdpLevels = { 1095, 1085, 1075, 1065, 1055 };
    // The axis is brought up to date last, since the levels were written after the update.
    chart.UpdatePriceAxis();
}

// The sample above on the chart form `className` (the realtime chart or one
// that derives from it).
bool ShowPlenRealtimePage(Backdrop* owner, int view, const char* className = "AnalysePlenRealtimeChartUI")
{
    RegisterPlenScreens();
    return ShowSideScreenInPage(owner, className, "2330",
                                [view](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        // With a pointer cast a form of another type is left unfilled instead of throwing, so
        // `className` should name the realtime chart or a class derived from it.
        if (auto* chart = dynamic_cast<AnalysePlenRealtimeChartUI*>(&shown))
            FillPlenRealtimeSample(page, *chart, center, view);
    });
}

// A Plen page of edition 1 made by the main frame and shown, on a data
// center that answers nothing; null when it is not there.
template<typename Page>
Page* OpenPlenPage(Backdrop* owner, const char* className, GameCenter*& centerOut)
{
    // The connection is declared before the center, which keeps its address. As statics of a
    // template they exist once per page type, so the strategy page and the treasure page have
    // separate centers, and both outlive the pages shown on them.
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.edition = 1;
    centerOut = &center;
    // Without the stock table the function gives up before a frame is made. The caller's center
    // pointer is already set by then.
    if (!LoadMediaStockTable())
        return nullptr;
    PrepareSampleStocks(center);
    MainFrameUI::SetDataCenter(&center);
    // Both sets of screens are registered before the frame opens a page, as pages are made by
    // class name.
    RegisterPageframeScreens();
    RegisterPlenScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return nullptr;
    frame->SetTitle("台股分析");
    frame->OpenPageByClass(className, false, std::string());
    // The page is looked up among the frame's entries: it must be shown and be of the type asked
    // for. If opening failed, no entry fits and the loop falls through to null.
    for (const FramePageEntry& entry : frame->Pages())
        if (auto* page = entry.shown ? dynamic_cast<Page*>(entry.page) : nullptr) {
            page->Update(0.05f);
            return page;
        }
    return nullptr;
}

// The partner strategy page: kind 1 with its second list group, kind 0 with
// its first feed group fed, or kind 2 over flagged stocks.
bool ShowPlenStrategyPage(Backdrop* owner, int32_t kind)
{
    GameCenter* center = nullptr;
    auto* page = OpenPlenPage<PowerPlenPageframeUI>(owner, "PowerPlenPageframeUI", center);
    if (!page)
        return false;
    // The stocks are flagged before the group is selected, so the list of that kind can find them.
    // A code missing from the table gives null and is skipped.
    if (kind == 2)
        for (const char* code : { "2330", "2317", "2454", "1101" })
            if (auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code)))
                stock->InDisposal = 1;
    // Kind 0 keeps the group the page opens with. For the others the row is set and the selection
    // handler called by hand.
    if (auto* list = dynamic_cast<VCListBox*>(FindControl(*page, "GroupListBox")); list && kind != 0) {
        list->RowIndex = kind;
        page->EditSelectedGroup(list);
    }
    if (kind == 1) {
        // The second group is needed for the press below; a page with fewer groups counts as a
        // failure.
        if (page->Groups().size() < 2)
            return false;
        const PageframeGroup& group = *page->Groups()[1];
        VisualComponent* panel = FindControl(*page, "GroupPanel");
        // Press and release at the same point make a plain click on the middle of the group: left
        // 100 and width 80 give x = 140. Without a panel, y is 10.
        page->OnGroupPress(group.left + group.width / 2, panel ? panel->Height / 2 : 10);
        page->OnGroupRelease(group.left + group.width / 2, panel ? panel->Height / 2 : 10);
        // The connection answers nothing, so the stocks a reply would bring are put into the
        // center after the click, and the list is shown by hand.
        center->strategyStocks.Clear();
        for (const char* code : { "2330", "2454", "2303", "3711", "2308" }) {
            auto stock = MakeRef<GameCenter::StrategyStock>();
            stock->symbol = code;
            center->strategyStocks.Add(stock.Detach());
        }
        page->ShowStrategyStocks();
    } else if (kind == 0 && page->SelectedGroup()) {
        // The group's id is the feed topic. The message is stored under it and read back with the
        // same key, so the list gets its rows through the feed's own store.
        const std::string key = page->SelectedGroup()->id;
        PlendorStomp feed;
        feed.OnMessage("sub-1", key,
                       R"({"stocks":[{"stockNo":"2330","time":"2024/05/06 09:41","price":"1085","pxSpread":"15",)"
                       R"("pxSpreadRate":"1.40","type":"long30"},{"stockNo":"2303","time":"2024/05/06 10:02",)"
                       R"("price":"47.2","pxSpread":"-0.8","pxSpreadRate":"-1.67","type":"long30"},)"
                       R"({"stockNo":"2454","time":"2024/05/06 10:15","price":"1390","pxSpread":"25",)"
                       R"("pxSpreadRate":"1.83","type":"long30"}]})");
        page->GetStockList()->LoadSignalStocks(PlendorStomp::GetLastMessage(key));
    }
    // The page is fitted to the frame once its list is filled, in all three kinds.
    page->FitToFrame();
    return true;
}

// The treasure page: list 1, list 2 or the history (kind 1, 2 or 7).
bool ShowTreasurePage(Backdrop* owner, int32_t kind)
{
    GameCenter* center = nullptr;
    auto* page = OpenPlenPage<TreasurePageframeUI>(owner, "TreasurePageframeUI", center);
    if (!page)
        return false;
    page->Update(0.05f);
    // Fills one list from stock codes. Times step by seven minutes: 09:10, 09:17, 09:24, 09:31,
    // and odd rows fall while even ones rise. The minutes stay under 60 for up to eight codes.
    auto fill = [](RecordList<GameCenter::TreasureStock>& list, const std::vector<const char*>& codes,
                   const char* day) {
        list.Clear();
        int i = 0;
        for (const char* code : codes) {
            auto stock = MakeRef<GameCenter::TreasureStock>();
            stock->symbol = code;
            stock->time = std::string(day) + " 09:" + std::to_string(10 + 7 * i);
            stock->pxSpread = i % 2 ? -0.5f : 1.5f;
            stock->pxSpreadRate = i % 2 ? -0.8f : 1.2f;
            stock->value3 = 3.5f - i * 0.5f;
            stock->value4 = 2.0f + i * 0.5f;
            list.Add(stock.Detach());
            ++i;
        }
    };
    // The three lists are filled whatever the kind, so the switch below only decides which of them
    // is shown.
    fill(center->treasureStocks1, { "2330", "2454", "2303", "3711" }, "2024/05/06");
    fill(center->treasureStocks2, { "2308", "2317", "1101" }, "2024/05/06");
    fill(center->treasureStocks3, { "2330", "2308", "2882", "2454" }, "2024/05/03");
    if (kind == TreasurePageframeUI::kSecondList)
        page->OnFuncClick(FindControl(*page, "FuncButton1"));
    if (kind == TreasurePageframeUI::kHistoryLists) {
        // The button is put down first, because calling the handler directly doesn't change its
        // state the way a press would.
        if (auto* history = dynamic_cast<VCButton*>(FindControl(*page, "HistoryButton")))
            history->Down = true;
        page->OnHistoryClick();
    }
    // Loading comes after the switch, since ListKind tells which list the page is now on.
    page->GetStockList()->LoadTreasureStocks(page->ListKind());
    page->FitToFrame();
    return true;
}

// The scout list of 2330 over two days inside a stock page.
bool ShowPlenScoutPage(Backdrop* owner)
{
    RegisterPlenScreens();
    return ShowSideScreenInPage(owner, "AnalysePlenScoutUI", "2330",
                                [](ViewPageframeUI& page, CustomUI& screen, GameCenter& center) {
        auto* scout = dynamic_cast<AnalysePlenScoutUI*>(&screen);
        if (!scout)
            return;
        // The scout form derives from the realtime chart, so it takes the same sample with view 0
        // before its own rows are added.
        FillPlenRealtimeSample(page, *scout, center, 0);
        scout->Update(0.05f);
        // Columns are time, type, spread and rate. Rates are the spread over the reference 1070: 5
        // gives 0.47, 10 gives 0.93 and 15 gives 1.40. Two days, both directions and a zero spread
        // are covered.
        const char* rows[][4] = { { "2024-05-03 09:12:00", "long30", "5", "0.47" },
                                  { "2024-05-03 10:40:00", "short60", "-5", "-0.47" },
                                  { "2024-05-06 09:10:00", "long30", "10", "0.93" },
                                  { "2024-05-06 09:40:00", "long120", "15", "1.40" },
                                  { "2024-05-06 10:05:00", "short15", "-5", "-0.47" },
                                  { "2024-05-06 11:20:00", "long60", "0", "0.00" } };
        std::string body = "{\"stocks\":[";
        bool first = true;
        for (const auto& r : rows) {
            // The body names its fields, so their order differs from the row's: the type, column
            // 1, is written last.
            body += std::string(first ? "" : ",") + "{\"time\":\"" + r[0] + "\",\"price\":\"1075\",\"pxSpread\":\"" +
                    r[2] + "\",\"pxSpreadRate\":\"" + r[3] + "\",\"type\":\"" + r[1] + "\"}";
            first = false;
        }
        body += "]}";
        PlendorStomp feed;
        // The body is stored under the form's first topic before the form is told about it, so it
        // is there to be read when the message arrives.
        feed.OnMessage("sub-9", scout->Topic(0), body);
        // The form's topic id and the number in the message below must agree, 9 in both, for the
        // message to count as its own.
        const_cast<std::string&>(scout->TopicId(0)) = "sub-9";
        UIMessage message { FeedMessage::kPartnerMessage, 9, 0, nullptr, nullptr };
        bool handled = false;
        scout->OnMessage(message, handled);
        // The tab is chosen after the message was handled, so it opens over the new rows.
        scout->SelectTab(FindControl(*scout, "MenuButton2"));
    });
}

} // namespace

// Appends the induction and kama pictures. The inner lambdas passed as `setUp` run between
// building the bars and computing the scales, so they may use the bars and needn't rescale
// themselves.
void RegisterPlenShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "analysepleninductionui.xml",
          [](Backdrop* owner) { return ShowPlenInductionPage(owner, "AnalysePlenInductionUI", nullptr); } },
        { "analysepleninductionui-panels.xml",
          [](Backdrop* owner) {
              return ShowPlenInductionPage(owner, "AnalysePlenInductionUI", [](AnalysePlenInductionUI& screen) {
                  // The view mode is switched first, then the minute bars are built for the panels
                  // it shows.
                  screen.SelectViewMode(screen.filterButtons[1]);
                  FillPlenMinuteSample(screen);
              });
          } },
        { "analysepleninductionui-overlays.xml",
          [](Backdrop* owner) {
              return ShowPlenInductionPage(owner, "AnalysePlenInductionUI", [](AnalysePlenInductionUI& screen) {
                  for (VCCheckBox* box : screen.bitCheckBoxes)
                      box->Checked = true;
                  // Two trade points of the window, then the flags on their bars.
                  const size_t n = screen.bars.size();
                  // The points lie 12 and 33 bars from the end, one long and one short, dated by
                  // the bars themselves so that they match.
                  for (size_t back : { size_t(12), size_t(33) }) {
                      PlenTradePoint point;
                      point.date = screen.bars[n - back].dateText2;
                      point.direction = back == 12 ? "l" : "s";
                      screen.shownPoints.push_back(point);
                  }
                  screen.BuildBarArray();
                  screen.crosshairShown = true;
                  // The offset is only stored here; SelectCursorBar then turns it into the chosen
                  // bar.
                  screen.cursorBarOffset = 44;
                  screen.SelectCursorBar();
                  // KD above and RSI below.
                  screen.upperIndicatorKind = 6;
                  // The upper kind is set as a plain field, so the caption of its button is copied
                  // from the list by hand to agree with it.
                  screen.funcSelectButton->Caption = screen.funcListBox->Items[6];
                  screen.SelectFuncButton(screen.funcButtons[8]);
              });
          } },
        { "analysepleninductionui-signal.xml",
          [](Backdrop* owner) {
              return ShowPlenInductionPage(owner, "AnalysePlenInductionUI", [](AnalysePlenInductionUI& screen) {
                  screen.upperIndicatorKind = 4;
                  screen.funcSelectButton->Caption = screen.funcListBox->Items[4];
                  screen.SelectFuncButton(screen.funcButtons[14]);
              });
          } },
        { "analysepleninductionminiui.xml",
          [](Backdrop* owner) { return ShowPlenInductionPage(owner, "AnalysePlenInductionMiniUI", nullptr); } },
        { "analysepleninductionui-signals.xml",
          [](Backdrop* owner) {
              return ShowPlenInductionPage(owner, "AnalysePlenInductionUI",
                                           [](AnalysePlenInductionUI& screen) { FillPlenSignalSample(screen); });
          } },
        { "analysepleninductionui-strategies.xml",
          [](Backdrop* owner) {
              return ShowPlenInductionPage(owner, "AnalysePlenInductionUI", [](AnalysePlenInductionUI& screen) {
                  // The signal rows go in before the log button and the strategy view are used, so
                  // both have something to list.
                  FillPlenSignalSample(screen);
                  screen.SelectLogButton(screen.logButtons[1]);
                  screen.OnStrategyButton();
              });
          } },
        { "analysepleninductionui-periods.xml",
          [](Backdrop* owner) {
              return ShowPlenInductionPage(owner, "AnalysePlenInductionUI", [](AnalysePlenInductionUI& screen) {
                  screen.SelectViewMode(screen.filterButtons[1]);
                  // The minute series must exist before the main button changes what the panels
                  // show.
                  FillPlenMinuteSample(screen);
                  screen.OnSelectMainButton(screen.selectMainButtons[1]);
              });
          } },
        { "analyseplenkamaui.xml", [](Backdrop* owner) { return ShowPlenKamaPage(owner, false); } },
        { "analyseplenkamaui-nostock.xml", [](Backdrop* owner) { return ShowPlenKamaPage(owner, true); } },
    });
}

// Realtime chart views 0 to 4, strategy kinds and treasure lists, then the scout page.
// ShowPlenScoutPage takes just the backdrop, so it is entered directly without a lambda.
void RegisterPlenPageShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "analyseplenrealtimechartui.xml", [](Backdrop* owner) { return ShowPlenRealtimePage(owner, 0); } },
        { "analyseplenrealtimechartui-ratio.xml", [](Backdrop* owner) { return ShowPlenRealtimePage(owner, 1); } },
        { "analyseplenrealtimechartui-netfunds.xml", [](Backdrop* owner) { return ShowPlenRealtimePage(owner, 2); } },
        { "analyseplenrealtimechartui-full.xml", [](Backdrop* owner) { return ShowPlenRealtimePage(owner, 3); } },
        { "analyseplenrealtimechartui-nominutes.xml", [](Backdrop* owner) { return ShowPlenRealtimePage(owner, 4); } },
        { "powerplenpageframeui.xml", [](Backdrop* o) { return ShowPlenStrategyPage(o, 1); } },
        { "powerplenpageframeui-feed.xml", [](Backdrop* o) { return ShowPlenStrategyPage(o, 0); } },
        { "powerplenpageframeui-disposal.xml", [](Backdrop* o) { return ShowPlenStrategyPage(o, 2); } },
        { "treasurepageframeui.xml", [](Backdrop* o) { return ShowTreasurePage(o, 1); } },
        { "treasurepageframeui-list2.xml", [](Backdrop* o) { return ShowTreasurePage(o, 2); } },
        { "treasurepageframeui-history.xml", [](Backdrop* o) { return ShowTreasurePage(o, 7); } },
        { "analyseplenscoutui.xml", ShowPlenScoutPage },
    });
}

// Runs the realtime sample on AnalysePlenChartUI, for views 0 and 1 only. FillPlenRealtimeSample
// therefore has to keep working for forms derived from the realtime chart.
void RegisterPlenChartPageShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "analyseplenchartui.xml", [](Backdrop* owner) { return ShowPlenRealtimePage(owner, 0, "AnalysePlenChartUI"); } },
        { "analyseplenchartui-ratio.xml",
          [](Backdrop* owner) { return ShowPlenRealtimePage(owner, 1, "AnalysePlenChartUI"); } },
    });
}

// Appends two pictures of further indicator kinds. Where the upper kind is set, its caption comes
// from the same index of the list, while the lower indicator is chosen through its button.
void RegisterPlenInductionKindShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        // The crosshair's title and legends over the comparison bars (kind 3)
        // and the net dealers' bars with their hedging line (kind 12).
        { "analysepleninductionui-legends.xml",
          [](Backdrop* owner) {
              return ShowPlenInductionPage(owner, "AnalysePlenInductionUI", [](AnalysePlenInductionUI& screen) {
                  screen.checkBoxes[1]->Checked = true;
                  screen.crosshairShown = true;
                  screen.cursorBarOffset = 50;
                  screen.SelectCursorBar();
                  screen.upperIndicatorKind = 3;
                  screen.funcSelectButton->Caption = screen.funcListBox->Items[3];
                  screen.SelectFuncButton(screen.funcButtons[12]);
              });
          } },
        // Breakout boxes (kind 14) over the bias line (kind 13), and the
        // three lower panels of daily bars with RSI, volume and KD.
        { "analysepleninductionui-boxes.xml",
          [](Backdrop* owner) {
              return ShowPlenInductionPage(owner, "AnalysePlenInductionUI", [](AnalysePlenInductionUI& screen) {
                  screen.upperIndicatorKind = 14;
                  screen.funcSelectButton->Caption = screen.funcListBox->Items[14];
                  screen.SelectFuncButton(screen.funcButtons[13]);
                  // The three-panel mode is selected before the loop, which then sets up the
                  // panels one after another.
                  screen.SelectViewMode(screen.filterButtons[1]);
                  // Daily bars in all three, as the member picks them: RSI, volume, KD.
                  const int32_t kinds[AnalysePlenInductionUI::kLowerPanels] = { 3, 1, 2 };
                  for (int32_t panel = 0; panel < AnalysePlenInductionUI::kLowerPanels; ++panel) {
                      // The two list boxes serve all the panels, and these fields say whose list
                      // is open. They are set again before both presses so that the choice reaches
                      // the right panel.
                      screen.openMainList = screen.openSubList = panel;
                      screen.listBoxes[0]->RowIndex = AnalysePlenInductionUI::kDaily;
                      screen.OnPanelListPressed(screen.listBoxes[0]);
                      // The second list takes the indicator after the first has set daily bars:
                      // panel 0 gets row 3, panel 1 row 1 and panel 2 row 2.
                      screen.listBoxes[1]->RowIndex = kinds[panel];
                      screen.OnPanelListPressed(screen.listBoxes[1]);
                  }
              });
          } },
    });
}

} // namespace shots
