// Pictures of the analysis pages: price, fluid, intraday, margin and main force.
#include "ShotSupport.h"

#include "../screens/analysis/MarginSample.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "net/RealtimeStockStore.h"
#include "screens/analysis/AnalyseFluidUI.h"
#include "screens/analysis/AnalysePriceUI.h"
#include "screens/analysis/AnalyseRealtimeChartUI.h"
#include "screens/analysis/AnalysisPages.h"
#include "screens/analysis/MainForceScreens.h"
#include "screens/analysis/MarginPages.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

namespace shots {

namespace {

// 2330's busy day to 11:30 with its 60-day distribution and the level at
// the day's most traded price hovered.
bool ShowPricePage(Backdrop* owner)
{
    // The screen is opened by its class name, so its class has to be registered first. The other
    // pages below keep the same order.
    RegisterPriceVolumeScreens();
    return ShowSideScreenInPage(owner, "AnalysePriceUI", "2330",
                                [](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        // A cast to a reference throws when the shown screen is of another class, so a wrong class
        // name stops here instead of giving an empty picture.
        auto& screen = dynamic_cast<AnalysePriceUI&>(shown);
        // Upper limit, lower limit and reference price, in that order.
        const char* limits = "660.00,540.00,600.00";
        FeedSampleTrades("2330", "TSE", 600, limits, 150, 1);
        std::vector<StockTick> ticks;
        GetRealtimeStockStore().CopyTicks("2330", ticks);
        // The seeds lie outside any sample price, so the first trade replaces both. The code below
        // reads ticks.back(), so at least one trade must have arrived.
        double high = 0, low = 1e9;
        for (const StockTick& t : ticks) {
            high = std::max(high, t.price);
            low = std::min(low, t.price);
        }
        // This object travels as a string inside another JSON object, which is why its quotes are
        // written with a backslash. Price, high and low come from the trades just fed, so the
        // quote agrees with them.
        const std::string content = "{\\\"tradingSession\\\":\\\"0\\\",\\\"exchange\\\":\\\"TSE\\\",\\\"match\\\":\\\"" +
                                    PrintfText("%.2f,1,1,600.00,20240506113000,%.2f,%.2f,999", ticks.back().price,
                                               ticks.back().price - 0.5, ticks.back().price) +
                                    "\\\",\\\"bullBearRefPx\\\":\\\"" + limits + "\\\",\\\"dayHighLow\\\":\\\"" +
                                    PrintfText("%.2f,%.2f", high, low) + "\\\"}";
        GetRealtimeStockStore().DispatchMessage("sub-2330", GetText(4101) + "2330", "{\"content\":\"" + content + "\"}");
        // One minute bar per trade, with the running average price.
        RecordList<GameCenter::MinK>& minutes = center.minuteBars[0];
        minutes.Clear();
        minutes.SetKey("2330");
        // The average is the sum of price times volume over the sum of volume up to this minute.
        // One lot at 600 and then three at 602 give (600 + 1806) / 4 = 601.5.
        double amount = 0, lots = 0;
        for (size_t i = 0; i < ticks.size(); ++i) {
            auto bar = MakeRef<GameCenter::MinK>();
            // A bar is named by the end of its minute: trade 0 gives 0901, and trade 149 gives 9 +
            // 150 / 60 = 11 and 150 % 60 = 30, so 1130, the time in the quote above.
            bar->date = PrintfText("20240506%02d%02d", int(9 + (i + 1) / 60), int((i + 1) % 60));
            bar->open = bar->high = bar->low = bar->close = float(ticks[i].price);
            bar->volume = ticks[i].volume;
            amount += ticks[i].price * ticks[i].volume;
            lots += ticks[i].volume;
            bar->avgPrice = float(amount / lots);
            minutes.Add(bar);
        }
        // Both calls come after the trades, the quote and the minute list are in place, since the
        // page takes its header and bars from them.
        page.RefreshQuote();
        page.BuildMinuteBars();
        // The 60-day sums: levels every half a dollar around the day's range.
        for (auto& list : center.priceVolumeSums) {
            list.Clear();
            RefMutexLock lock(list.mutex());
            list.SetKey("2330");
            // 29 levels from 586 to 614, one apart.
            for (int k = 0; k <= 28; ++k) {
                auto level = MakeRef<GameCenter::PriceVolume>();
                level->priceValue = float(586 + k);
                level->price = PrintfText("%.0f", double(level->priceValue));
                // A bell around k = 15 on an uneven floor of 60 to 149. At k = 15, price 601, it
                // gives 900 + 60 + 15 = 975; at k = 0 the bell is almost gone and 61 is left.
                level->volume = int32_t(900 * std::exp(-std::pow((k - 15) / 6.0, 2)) + 60 + (k * 37) % 90);
                list.Add(level);
            }
        }
        screen.SelectPeriod(FindControl(screen, "DateTimeButton5"));
        screen.Update(0.01f);
        screen.Update(0.01f);
        VisualComponent* chart = FindControl(screen, "ChartPanel");
        // The hovered level is the one with the largest sum of today's and historic volume. On a
        // tie the lower index stays, and with no bins the index stays 0, which the check below
        // catches.
        int32_t best = 0;
        for (size_t i = 0; i < screen.Bins().size(); ++i)
            if (screen.Bins()[i].todayVolume + screen.Bins()[i].historyVolume >
                screen.Bins()[size_t(best)].todayVolume + screen.Bins()[size_t(best)].historyVolume)
                best = int32_t(i);
        if (chart && !screen.Bins().empty()) {
            const PriceLevelBin& bin = screen.Bins()[size_t(best)];
            screen.OnChartMouseEnter();
            screen.OnChartMouseMove(chart->Width / 3, int32_t(bin.y + bin.height / 2));
            screen.OnChartDoubleClick(chart->Width / 2, 10);
            // The double click was made near the top of the chart, so the pointer is moved back to
            // the middle of the chosen level.
            screen.OnChartMouseMove(chart->Width / 3, int32_t(bin.y + bin.height / 2));
            screen.Update(0.01f);
        }
    });
}

// 2330's PER and PBR bands over three years of days and quarters, with the
// crosshair on a day of the second year.
bool ShowFluidPage(Backdrop* owner)
{
    RegisterPriceVolumeScreens();
    return ShowSideScreenInPage(owner, "AnalyseFluidUI", "2330",
                                [](ViewPageframeUI&, CustomUI& shown, GameCenter& center) {
        auto& screen = dynamic_cast<AnalyseFluidUI&>(shown);
        center.dailyKLine.Clear();
        center.performance.Clear();
        std::vector<std::string> dates;
        double price = 520;
        tm day {};
        int made = 0;
        // i counts calendar days and made counts weekdays, so the loop ends after 800 bars, not
        // 800 days. Starting on a Monday, that is 160 full weeks, with the last bar on 2024-03-22.
        for (int64_t i = 0; made < 800; ++i) {
            // Stepping 24 hours from noon lands on the next date each time, as Taiwan's clock has
            // no summer time in these years.
            TaiwanTimeAt(time_t(TaiwanEpochSeconds(2021, 3, 1, 12, 0, 0) + i * 86400), day);
            if (day.tm_wday == 0 || day.tm_wday == 6)
                continue;
            ++made;
            auto bar = MakeRef<GameCenter::CandleChartData>();
            bar->date = PrintfText("%04d%02d%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
            // The wave moves the price by at most 1.2% a day, and the constant adds 0.04% a day,
            // which alone would lift it by about 38% over 800 bars.
            price *= 1 + 0.012 * std::sin(made * 0.05) * std::cos(made * 0.013) + 0.0004;
            bar->open = bar->close = float(price);
            bar->high = bar->low = float(price);
            center.dailyKLine.Add(bar.Detach()); // oldest first, as the data center keeps them
        }
        center.dailyKLine.SetKey("2330");
        // Quarters 2019Q1 to 2024Q1, newest first, as the data center keeps them.
        for (int q = 20; q >= 0; --q) {
            auto row = MakeRef<GameCenter::PerformanceData>();
            const int year = 2019 + q / 4, quarter = q % 4 + 1;
            row->date = PrintfText("%04d%02d", year, quarter);
            // Cells are numbered from 1 while the array starts at 0, hence the "- 1". Cell 10
            // rises in waves; cell 12 rises evenly from 95 to 185.
            row->cells[10 - 1].value = 6.5 + q * 0.35 + 1.2 * std::sin(q * 0.9);
            row->cells[12 - 1].value = 95 + q * 4.5;
            center.performance.Add(row);
        }
        center.performance.SetKey("2330");
        screen.Update(0.01f);
        screen.Update(0.01f);
        screen.OnDateButton(FindControl(screen, "DateButton2"));
        VisualComponent* per = FindControl(screen, "PerPanel");
        // Without rows there is no day to mark, so the page is left as it is, with no crosshair.
        if (per && !screen.perRows.empty()) {
            screen.OnChartDoubleClick(int32_t(per->Width * 0.62f), 20);
            screen.Update(0.01f);
        }
    });
}

// The intraday page (or its chart variant) of 2330 at 11:10: a busy
// morning around 600 crossing the reference, CDP levels, both EMAs, the best
// five, the trades, the money flow, and the crosshair at 10:40 unless
// `full` (then the full size without it).
bool ShowIntradayPage(Backdrop* owner, const char* className, bool full, int32_t function)
{
    RegisterIntradayScreens();
    return ShowSideScreenInPage(owner, className, "2330", [full, function](ViewPageframeUI& page, CustomUI& shown,
                                                                           GameCenter&) {
        // Both class names passed in must be this class or derive from it, or the cast throws.
        auto& chart = dynamic_cast<AnalyseRealtimeChartUI&>(shown);
        FeedSampleTrades("2330", "TSE", 600, "660.00,540.00,600.00", 130, 1);
        page.RefreshQuote();
        // The clock moves to 11:10:20 only after the trades are fed. The series below ends with
        // the minute 11:10, so the last minute is the current one.
        SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 11, 10, 20)); });
        chart.Update(0.01f);
        // The update above may have built a series from the fed trades; the made-up one replaces
        // it completely.
        chart.series.clear();
        float price = 601, cumulative = 0;
        for (int m = 0; m <= 130; ++m) {
            IntradayMinute t;
            // The price moves in half dollars, by at most 1 up or 1.5 down a minute. At m = 0 the
            // inner sum is 0.65, which rounds to 1, so 601 becomes 601.5.
            price = std::round((price + 0.5f * std::round(1.4f * std::sin(m * 0.08f) + std::cos(m * 0.29f) - 0.35f)) * 2) / 2;
            t.seconds = m * 60;
            t.open = t.close = price;
            t.high = price + (m % 5 == 0 ? 1.0f : 0.5f);
            t.low = price - (m % 7 == 0 ? 1.0f : 0.0f);
            // The first six minutes get 600 extra for a busy opening: m = 0 gives 40 + 0 + 600 =
            // 640, m = 6 gives 80 + 38 = 118.
            t.volume = 40 * (1 + (m * 37) % 17) + (m * 13) % 40 + (m < 6 ? 600 : 0);
            cumulative += float(t.volume);
            t.totalVolume = int32_t(cumulative);
            // The average line is a curve of its own and is not computed from the prices and
            // volumes above.
            t.avgPrice = 600.4f + 1.6f * std::sin(m * 0.025f);
            char text[32];
            std::snprintf(text, sizeof text, "2024/05/06 %02d:%02d", 9 + m / 60, m % 60);
            t.dateTime = text;
            chart.series.push_back(t);
        }
        // With no reload pending and the live minute at -1, before any real offset from 09:00, the
        // series stands as filled here.
        chart.reloadPending = false;
        chart.liveMinute.seconds = -1;
        chart.refPrice = chart.rangeRef = 600;
        chart.openPrice = 601;
        // Index 0 is the upper end and index 1 the lower, as in limitRange: here 606 and 594, one
        // percent around the reference.
        chart.displayRange[0] = 600 * 1.01;
        chart.displayRange[1] = 600 * 0.99;
        chart.limitRange[0] = 660;
        chart.limitRange[1] = 540;
        chart.cdpAH = 609;
        chart.cdpNH = 605;
        chart.cdpCDP = 601.5f;
        chart.cdpNL = 597;
        chart.cdpAL = 594;
        chart.CdpButton()->Down = true;
        chart.ema5.clear();
        chart.ema30.clear();
        // Each step moves the average by a fixed part of its distance to the close, 1/24 for the
        // fast line and 1/12 for the slow one. A close 12 above the slow line lifts it by 1.
        float e5 = 599, e30 = 598.5f;
        chart.ema5.push_back({ 0, e5 });
        chart.ema30.push_back({ 0, e30 });
        for (int m = 5; m <= 130; m += 5) {
            // The series holds one entry per minute from 0, so the minute serves as the index. The
            // fast line gets a point every 5 minutes, the slow one only at 30, 60, 90 and 120.
            e5 += (chart.series[size_t(m)].close - e5) / 24;
            chart.ema5.push_back({ m * 60, e5 });
            if (m % 30 == 0) {
                e30 += (chart.series[size_t(m)].close - e30) / 12;
                chart.ema30.push_back({ m * 60, e30 });
            }
        }
        chart.flows.clear();
        double net = 0;
        for (int m = 0; m <= 130; ++m) {
            NetFlowMinute f;
            f.key = "x";
            f.seconds = m * 60;
            f.values[0] = int32_t(800 * std::sin(m * 0.05) + 300);
            f.values[1] = int32_t(500 * std::cos(m * 0.07));
            f.values[2] = int32_t(260 * std::sin(m * 0.11) - 40);
            f.amount = 3.0e7 * std::sin(m * 0.09) + 8.0e6;
            // The cumulative flow is the running sum of the amounts: 8.0 million at m = 0, and
            // about 18.7 million after adding 10.7 million at m = 1.
            net += f.amount;
            f.cumulative = net;
            f.ratio = float(45 * std::sin(m * 0.13));
            chart.flows.push_back(f);
        }
        chart.SelectFunction(function);
        if (full && chart.FullButton()) {
            chart.FullButton()->Down = true;
            chart.ApplyFullMode();
        }
        // Read after the full mode is applied, because that can change the panel's width. The
        // crosshair position below uses the same width.
        chart.chartWidth = float(chart.Control("RealTimePanel")->Width);
        chart.ScaleNetFlow();
        chart.RescalePrice();
        chart.BuildNetFlowLegend();
        // Bids step down from 601 and asks step up from 602, so the two sides never cross.
        chart.Side().depth.SetDepth(SampleDepth(601, -1, 40), SampleDepth(602, 1, 30));
        if (!full) {
            // Minute 100 after 09:00 is 10:40. Its seconds are scaled to the chart's width, and
            // the small addition nudges the product up before the cast cuts off the fraction.
            const int32_t x = int32_t((100 * 60 + 0.005f) * chart.chartWidth / AnalyseRealtimeChartUI::kDaySeconds);
            chart.OnChartDoubleClick(x, 40);
        }
    });
}

// The margin or day-trade page of 2330 on 999 days: the newest 60 (view 0),
// the crosshair on a day (view 1), or zoomed out to every day (view 2).
bool ShowMarginPage(Backdrop* owner, const char* className, int view)
{
    RegisterMarginScreens();
    return ShowSideScreenInPage(owner, className, "2330", [view](ViewPageframeUI& page, CustomUI& screen,
                                                                  GameCenter& center) {
        // Here a screen of another class is left without sample data instead of throwing.
        auto* chart = dynamic_cast<MarginChartUI*>(&screen);
        if (!chart)
            return;
        FillMarginSample(center, page.CurrentCode(), 999);
        chart->BuildRows();
        // The rows are in: the page asks nothing more.
        chart->requests.Stop();
        // A wheel turn this large zooms out to all 999 days in one call. View 0 takes neither this
        // branch nor the next and keeps the screen's own range.
        if (view == 2)
            chart->OnRegionWheel(nullptr, 0, 0, -2000);
        if (view == 1)
            if (VisualComponent* panel = chart->Control("ChartPanel"))
                chart->OnDoubleClick(panel->Width * 7 / 10, panel->Height / 3);
        chart->Update(0);
    });
}

// Weekday closes of one stock from `first` for `count` days, oldest first,
// as the daily bar list of `code`.
void PrepareMainforceBars(GameCenter& center, const std::string& code, int32_t year, int32_t month, int32_t count,
                          double price)
{
    center.dailyKLine.Clear();
    tm day {};
    // Weekends advance i but not made, so count is the number of bars and the dates reach further
    // than count days.
    for (int64_t i = 0, made = 0; made < count; ++i) {
        TaiwanTimeAt(time_t(TaiwanEpochSeconds(year, month, 1, 12, 0, 0) + i * 86400), day);
        if (day.tm_wday == 0 || day.tm_wday == 6)
            continue;
        ++made;
        auto bar = MakeRef<GameCenter::CandleChartData>();
        char date[32];
        std::snprintf(date, sizeof date, "%04d%02d%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
        bar->date = date;
        // The step is added before the bar is written, so the first close is already past the
        // starting price: 580 gives about 581.59.
        price += std::sin(double(made) * 0.21) * 1.8 + std::cos(double(made) * 0.07) * 1.1 + 0.12;
        bar->open = bar->high = bar->low = bar->close = float(price);
        center.dailyKLine.Add(bar.Detach());
    }
    // The key names the stock the list belongs to and is set once the list is complete.
    center.dailyKLine.SetKey(code);
}

bool ShowMainforcePage(Backdrop* owner)
{
    RegisterMainForceScreens();
    return ShowSideScreenInPage(owner, "AnalyseMainforceUI", "2330",
                                [](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        auto& screen = dynamic_cast<AnalyseMainforceUI&>(shown);
        PrepareMainforceBars(center, page.CurrentCode(), 2024, 1, 140, 580);
        center.indicators.Clear();
        center.corporateData.Clear();
        // Each daily bar gets one indicator row and one institutional row with the same date, so
        // the three lists agree in length and order.
        for (size_t i = 0; i < center.dailyKLine.Count(); ++i) {
            auto row = MakeRef<GameCenter::IndicatorData>();
            row->cell0 = center.dailyKLine.At(i)->date;
            const double t = double(i);
            // Cells 8 and 10 are the chips page's concentration: the page
            // draws no foreign holding from them.
            row->cell8 = float(std::sin(t * 0.04) * 1.6);
            row->cell10 = float(std::cos(t * 0.06) * 1.2);
            center.indicators.Add(row.Detach());
            // The margin change and the dealers' net of the institutional rows.
            auto day = MakeRef<GameCenter::CorporateData>();
            day->date = center.dailyKLine.At(i)->date;
            // Two waves of different length keep the bars from repeating evenly. The sum stays
            // within 2500 either way and begins at 700.
            day->cell27 = int32_t(std::sin(t * 0.31) * 1800 + std::cos(t * 0.13) * 700);
            day->selfEmploy = int32_t(std::cos(t * 0.27) * 900 - std::sin(t * 0.05) * 300);
            center.corporateData.Add(day.Detach());
        }
        center.indicators.SetKey(page.CurrentCode());
        center.corporateData.SetKey(page.CurrentCode());
        screen.Update(0.01f);
        screen.BuildDays();
        // slotWidth is read only after BuildDays has laid out the days; 30 slots from the left
        // puts the crosshair on a day well inside the chart.
        screen.OnChartDoubleClick(int32_t(screen.slotWidth * 30), 40);
    });
}

bool ShowCalculatorPage(Backdrop* owner)
{
    RegisterMainForceScreens();
    return ShowSideScreenInPage(owner, "AnalyseCalculateUI", "2330",
                                [](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        auto& screen = dynamic_cast<AnalyseCalculateUI&>(shown);
        PrepareMainforceBars(center, page.CurrentCode(), 2021, 6, 800, 540);
        center.seasonDividends.Clear();
        const int32_t years[4] = { 2021, 2022, 2023, 2024 };
        for (int32_t year : years) {
            auto record = MakeRef<GameCenter::SeasonDividendData>();
            record->date = std::to_string(year);
            for (int32_t k = 0; k < 4; ++k) {
                // k = 0 to 3 gives months 3, 6, 9 and 12, so the first date of 2021 at k = 1 is
                // 20210616.
                const int32_t month = 3 + 3 * k;
                record->text1[k] = std::to_string(year * 10000 + month * 100 + 16);
                record->text2[k] = std::to_string(year * 10000 + (month + 1) * 100 + 10);
                // The amount is the same for the four quarters of a year and grows by 0.25 a year:
                // 2.75, 3.00, 3.25 and 3.50.
                record->cell3[k].value = 2.75f + 0.25f * float(year - 2021);
            }
            center.seasonDividends.Add(record.Detach());
        }
        center.seasonDividends.SetKey(page.CurrentCode());
        // The choices are written straight onto the controls, with no click or menu involved. A
        // control that is not found keeps its own value.
        if (auto* day = dynamic_cast<VCButton*>(screen.Control("DayButton")))
            day->Caption = "15 日";
        if (auto* years3 = dynamic_cast<VCButton*>(screen.Control("YearButton")))
            years3->Caption = "3 年";
        if (auto* money = dynamic_cast<VCEdit*>(screen.Control("MoneyEdit")))
            money->Text = "10000";
        // Runs last, once bars, dividends and the three inputs are all set.
        screen.Compute();
    });
}

} // namespace

void RegisterAnalysisShots(ShotList& shots)
{
    // A shot's function takes only the owner, so the lambdas fix the remaining arguments. For the
    // margin and day-trade pages the last number is the view: 0 plain, 1 crosshair, 2 all days.
    shots.insert(shots.end(), {
        { "analysepriceui.xml", ShowPricePage },
        { "analysefluidui.xml", ShowFluidPage },
        { "analyserealtimechartui.xml",
          [](Backdrop* owner) { return ShowIntradayPage(owner, "AnalyseRealtimeChartUI", false, 0); } },
        { "analyserealtimechartui-full.xml",
          [](Backdrop* owner) { return ShowIntradayPage(owner, "AnalyseRealtimeChartUI", true, 0); } },
        { "analysechartui.xml", [](Backdrop* owner) { return ShowIntradayPage(owner, "AnalyseChartUI", false, 1); } },
        { "analysemarginui.xml", [](Backdrop* owner) { return ShowMarginPage(owner, "AnalyseMarginUI", 0); } },
        { "analysemarginui-crosshair.xml",
          [](Backdrop* owner) { return ShowMarginPage(owner, "AnalyseMarginUI", 1); } },
        { "analysemarginui-all.xml", [](Backdrop* owner) { return ShowMarginPage(owner, "AnalyseMarginUI", 2); } },
        { "analysedaytradeui.xml", [](Backdrop* owner) { return ShowMarginPage(owner, "AnalyseDaytradeUI", 0); } },
        { "analysedaytradeui-crosshair.xml",
          [](Backdrop* owner) { return ShowMarginPage(owner, "AnalyseDaytradeUI", 1); } },
        { "analysedaytradeui-all.xml",
          [](Backdrop* owner) { return ShowMarginPage(owner, "AnalyseDaytradeUI", 2); } },
    });
}

void RegisterMainForceShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "analysemainforceui.xml", ShowMainforcePage },
        { "analysecalculateui.xml", ShowCalculatorPage },
    });
}

} // namespace shots
