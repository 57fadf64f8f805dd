// The intraday chart page and its chart variant on their shipped layouts,
// owned by a page frame on a real GL display: registration, the running
// minute, ranges and labels, the EMA, the CDP levels, the money flow, the
// best-five subscription across stock changes, the replies' failures and a
// few pixels of the fill and the glow.
#include "StockPageFixture.h"

#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/display/Redraw.h"
#include "graphics/display/TextDrawn.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "net/NydraStockStompClient.h"
#include "platform/linux/StateReport.h"
#include "screens/analysis/AnalyseRealtimeChartUI.h"
#include "screens/analysis/AnalysisPages.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "ui/MessageBoxUI.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Takes every request, answers none and keeps their addresses in order.
time_t IntradayMorning() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 0, 0)); }
time_t IntradayEvening() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 18, 0, 0)); }

// The page frame with its quote and series set by hand.
class IntradayPage : public StockPage {
public:
    using ViewPageframeUI::m_currentCode;
    using ViewPageframeUI::m_largePower;
    using ViewPageframeUI::m_minuteBars;
    using ViewPageframeUI::m_quote;
    using ViewPageframeUI::m_tradingDate;
};

PageframeMinuteBar IntradayBar(int32_t seconds, float close, float volume)
{
    PageframeMinuteBar bar;
    bar.open = bar.high = bar.low = bar.close = close;
    bar.volume = volume;
    bar.seconds = seconds;
    bar.averagePrice = close;
    char text[32];
    std::snprintf(text, sizeof text, "2024/05/06 %02d:%02d", 9 + seconds / 3600, (seconds / 60) % 60);
    bar.displayText = text;
    std::snprintf(text, sizeof text, "20240506%02d%02d", 9 + seconds / 3600, (seconds / 60) % 60);
    bar.timeText = text;
    return bar;
}

} // namespace

struct IntradayTest : RecordedStockPageTest {
    IntradayPage* day { nullptr };

    void SetUp() override
    {
        StockPageTest::SetUp();
        if (HasFatalFailure())
            return;
        page->Release();
        day = new IntradayPage();
        page = day;
        ASSERT_TRUE(page->Create(false));
        page->SetVisible(true);
        page->m_restored = true;
        center = std::make_unique<GameCenter>(nullptr, &connection);
        center->dataToken = "token";
        MainFrameUI::SetDataCenter(center.get());
        GameCenter::Platform().isNetworkReachable = [] { return true; };
        RegisterIntradayScreens();
    }
    template<typename Screen = AnalyseRealtimeChartUI>
    Screen* Make()
    {
        auto* screen = new Screen(page);
        EXPECT_TRUE(screen->Create(false)) << "the screen did not load its layout";
        screen->Resize(1440, 800);
        return screen;
    }
    // The chart shown over a morning of 30 bars, with large-order rows for
    // 09:00-09:04 (nets -200 to 200).
    AnalyseRealtimeChartUI* ShownWithLargePower()
    {
        auto* chart = Make();
        Morning(30);
        chart->SetVisible(true);
        chart->LoadHistory();
        day->m_largePower.clear();
        for (int m = 0; m < 5; ++m)
            day->m_largePower.push_back({ "20240506090" + std::to_string(m), m * 60, (m - 2) * 100, m * 10, 0, 0 });
        return chart;
    }
    // A morning of 2330 around a reference of 100: `minutes` bars from 09:00.
    void Morning(int32_t minutes, const std::string& lastTrade = "2024/05/06 10:15:01")
    {
        day->m_currentCode = "2330";
        day->m_quote.referencePrice = 100;
        day->m_quote.limitUp = 110;
        day->m_quote.limitDown = 90;
        day->m_quote.dayHigh = 101.3;
        day->m_quote.dayLow = 99;
        day->m_quote.matchPrice = 100.5;
        day->m_quote.matchValue3 = 100.2;
        day->m_quote.totalVolume = 0;
        day->m_tradingDate = lastTrade;
        day->m_minuteBars.clear();
        for (int32_t m = 0; m < minutes; ++m) {
            const float close = m % 20 < 10 ? 100.5f + 0.05f * float(m % 10) : 99.5f - 0.05f * float(m % 10);
            day->m_minuteBars.push_back(IntradayBar(m * 60, close, float(10 + m % 7)));
            day->m_quote.totalVolume += 10 + m % 7;
        }
        day->m_quote.totalVolume += 25;
    }
};

TEST_F(IntradayTest, BothLayoutsLoadAndTheRegistryMakesBothScreens)
{
    for (const char* name : { "AnalyseRealtimeChartUI", "AnalyseChartUI" }) {
        SCOPED_TRACE(name);
        std::unique_ptr<CustomUI> screen(MakeAnalysisScreen(name, page));
        ASSERT_NE(dynamic_cast<AnalyseRealtimeChartUI*>(screen.get()), nullptr);
        EXPECT_EQ(screen->ClassName(), name);
        ASSERT_TRUE(screen->Create(false));
        for (const char* control : { "BgPanel", "RealTimePanel", "RealTimeVolumePanel", "FivePricePanel", "BigPanel",
                                     "NetFundsPanel", "DetailListBox", "ModeButton", "CdpButton", "FullButton",
                                     "TodayCheckBox4", "LargeNameLabel", "ShinePanel", "ShineCenterPanel" })
            EXPECT_NE(ControlOf(screen.get(), control), nullptr) << control;
        screen->Release();
        screen.release();
    }
}

TEST_F(IntradayTest, TheRunningMinuteAndUnreadableTimesGiveNone)
{
    // On the page: 75 minutes to 10:14 and a trade at 10:15:01.
    auto* chart = Make();
    Morning(75);
    chart->SetVisible(true);
    chart->LoadHistory();
    chart->LoadRealtime();
    EXPECT_EQ(chart->liveMinute.seconds, 4560);
    EXPECT_EQ(chart->liveMinute.volume, 25);
    EXPECT_EQ(chart->liveMinute.dateTime.substr(0, 11), "2024/05/06 ");
    EXPECT_FLOAT_EQ(chart->liveMinute.close, 100.5f);
    // Unreadable: no running minute.
    day->m_tradingDate = "2024/05/06 xx";
    chart->LoadRealtime();
    EXPECT_LT(chart->liveMinute.seconds, 0);
    // After 13:30 none either.
    Morning(271, "2024/05/06 13:30:00");
    chart->LoadHistory();
    chart->LoadRealtime();
    EXPECT_LT(chart->liveMinute.seconds, 0);
    chart->Release();
}

// The day's bars to 10:15 (the 10:14 minute closed); the quote's trade in
// the next minute, on any of its seconds, heads the chart with its own time
// and price; a trade of the closed minute adds none.
TEST_F(IntradayTest, TheHeaderShowsTheQuotesMinuteOnEverySecondOfIt)
{
    auto* chart = Make();
    chart->SetVisible(true);
    const struct {
        const char* trade;
        const char* minute;
        const char* price;
    } cases[] = {
        { "2024/05/06 10:14:59", "10:15", "99.25" },
        { "2024/05/06 10:15:00", "10:16", "100.50" },
        { "2024/05/06 10:15:01", "10:16", "100.50" },
        { "2024/05/06 10:15:59", "10:16", "100.50" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trade);
        Morning(76, c.trade);
        chart->LoadHistory();
        chart->LoadRealtime();
        chart->RefreshInfo();
        std::string header;
        for (const std::string& line : chart->Description()->Document)
            header += line;
        EXPECT_NE(header.find(c.minute), std::string::npos) << header;
        EXPECT_NE(header.find(c.price), std::string::npos) << header;
    }
    chart->Release();
}

TEST_F(IntradayTest, RangesLabelsAndTheVolumeScale)
{
    auto* chart = Make();
    chart->SetVisible(true);
    struct Case {
        const char* what;
        double limitUp, high, low;
        bool modeDown;
        double top, bottom;
    };
    const Case cases[] = {
        { "the zoom: 1.3 % rounds to 2 %", 110, 101.3, 99, false, 102, 98 },
        { "the zoom never passes 10 %", 9999, 115, 99, false, 110, 90 },
        { "limits", 110, 101.3, 99, true, 110, 90 },
        { "no limits, inside 10 %", 9999, 101.3, 99, true, 110, 90 },
        { "no limits, a high of 1.13", 9999, 113, 99, true, 120, 80 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Morning(30);
        day->m_quote.limitUp = c.limitUp;
        day->m_quote.dayHigh = c.high;
        day->m_quote.dayLow = c.low;
        // The minutes stay inside the range the case names.
        for (PageframeMinuteBar& bar : day->m_minuteBars)
            bar.high = bar.low = bar.close = 100.1f;
        chart->ModeButton()->Down = c.modeDown;
        chart->CdpButton()->Down = false;
        chart->LoadHistory();
        EXPECT_NEAR(chart->displayRange[0], c.top, 1e-4);
        EXPECT_NEAR(chart->displayRange[1], c.bottom, 1e-4);
        ASSERT_EQ(chart->priceLabels.size(), 11u);
        EXPECT_EQ(chart->priceLabels[5].first, "100.0");
    }
    EXPECT_EQ(AnalyseRealtimeChartUI::VolumeScaleOf(123), 130);
    EXPECT_EQ(AnalyseRealtimeChartUI::VolumeScaleOf(120), 120);
    EXPECT_EQ(AnalyseRealtimeChartUI::VolumeScaleOf(0), 0);
    // A reference of 0 is the no-data state, never a division by zero.
    Morning(30);
    day->m_quote.referencePrice = 0;
    chart->LoadHistory();
    chart->LoadRealtime();
    Frames(0.02f, 2);
    chart->Release();
}

TEST_F(IntradayTest, TheEmaStartsAtItsTwentyThirdBarAndTheDayAtSecondZero)
{
    std::vector<float> closes;
    for (int i = 0; i < 40; ++i)
        closes.push_back(100 + float(i));
    const std::vector<float> ema = AnalyseRealtimeChartUI::EmaValues(closes);
    ASSERT_EQ(ema.size(), closes.size());
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(ema[size_t(i)], 0) << i;
    EXPECT_FLOAT_EQ(ema[22], 111); // the mean of 100..122
    EXPECT_FLOAT_EQ(ema[23], 111 + (123 - 111) / 24.0f);
    EXPECT_EQ(AnalyseRealtimeChartUI::EmaValues({ 1, 2, 3 }), std::vector<float>(3, 0.0f));

    // The 5-minute list: 30 bars of the day before, then today's from 09:05.
    ClockSourceScope clock(IntradayEvening);
    auto* chart = Make();
    Morning(60);
    chart->SetVisible(true);
    chart->LoadHistory();
    RecordList<GameCenter::MinK>& list = center->minuteBars[2];
    list.Clear();
    list.SetKey("2330");
    for (int i = 0; i < 40; ++i) {
        RefPtr<GameCenter::MinK> bar = MakeRef<GameCenter::MinK>();
        char text[32];
        if (i < 30)
            std::snprintf(text, sizeof text, "20240503%02d%02d", 9 + i / 12, (i % 12) * 5);
        else
            std::snprintf(text, sizeof text, "20240506%02d%02d", 9, (i - 29) * 5);
        bar->date = text;
        bar->close = 100 + float(i);
        list.Add(bar.Detach());
    }
    chart->LoadEmaOverlay(5);
    ASSERT_EQ(chart->ema5.size(), 11u);
    EXPECT_EQ(chart->ema5[0].seconds, 0);
    EXPECT_FLOAT_EQ(chart->ema5[0].value, ema[29]);
    EXPECT_EQ(chart->ema5[1].seconds, 300);
    // A list of another stock is not used.
    list.SetKey("2454");
    chart->ema5.clear();
    chart->LoadEmaOverlay(5);
    EXPECT_TRUE(chart->ema5.empty());
    chart->Release();
}

TEST_F(IntradayTest, CrossingsSplitAndTheGlowFollowsTheSessionClock)
{
    EXPECT_FLOAT_EQ(AnalyseRealtimeChartUI::CrossingX(0, 0, 10, 20, 5), 2.5f);
    EXPECT_FLOAT_EQ(AnalyseRealtimeChartUI::CrossingX(0, 20, 10, 0, 15), 2.5f);
    EXPECT_EQ(AnalyseRealtimeChartUI::FillAlpha(50, 100), 63);
    EXPECT_EQ(AnalyseRealtimeChartUI::FillAlpha(50, 0), 0);
    EXPECT_FLOAT_EQ(AnalyseRealtimeChartUI::GlowAlpha(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(AnalyseRealtimeChartUI::GlowAlpha(1.5f), 0.5f);
    struct Case {
        int hour, minute;
        int32_t last;
        bool shows;
    };
    const Case cases[] = {
        { 8, 59, 0, false }, { 9, 0, 0, true }, { 13, 24, 16000, true },
        { 13, 25, 16000, false }, { 10, 0, 16200, false },
    };
    // The Taiwan clock whatever the machine's zone.
    for (const char* zone : { "UTC", "America/New_York" }) {
        const char* saved = std::getenv("TZ");
        const std::string before = saved ? saved : "";
        setenv("TZ", zone, 1);
        tzset();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(zone) + " " + std::to_string(c.hour) + ":" + std::to_string(c.minute));
            tm taiwan {};
            TaiwanTimeAt(time_t(TaiwanEpochSeconds(2024, 5, 6, c.hour, c.minute, 30)), taiwan);
            EXPECT_EQ(AnalyseRealtimeChartUI::GlowShows(taiwan, c.last), c.shows);
        }
        if (saved)
            setenv("TZ", before.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
}

TEST_F(IntradayTest, TheFillLiesAboveAndBelowTheReference)
{
    ClockSourceScope clock(IntradayMorning);
    auto* chart = Make();
    Morning(60);
    chart->SetVisible(true);
    chart->LoadHistory();
    chart->LoadRealtime();
    chart->LoadHistory();
    ASSERT_GT(chart->volumeScale, 0);
    VisualComponent* panel = chart->Control("RealTimePanel");
    ASSERT_NE(panel, nullptr);
    display->Clear(0xFF000000);
    display->BeginFrame();
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    chart->PaintChart(panel);
    display->EndFrame();
    // Minutes 20-29 are above the reference (red fill), 10-19 below (green).
    const double span = chart->displayRange[0] - chart->displayRange[1];
    const int32_t top = chart->PlotTop(panel);
    const float plot = float(panel->Top + panel->Height - top);
    auto yOf = [&](double price) { return int32_t(top + (chart->displayRange[0] - price) * plot / span); };
    auto xOf = [&](int32_t minute) {
        return int32_t(panel->Left + (minute * 60 + 0.005f) * panel->Width / AnalyseRealtimeChartUI::kDaySeconds);
    };
    const int32_t refY = yOf(100);
    // Between the line and the reference, where the fill is well visible.
    ASSERT_LT(xOf(25), ctx->Width());
    ASSERT_LT(yOf(99.6), ctx->Height());
    const uint32_t above = ctx->ReadPixel(xOf(25), yOf(100.4));
    const uint32_t below = ctx->ReadPixel(xOf(15), yOf(99.6));
    EXPECT_GT(refY, 0);
    EXPECT_GT(above & 255, (above >> 8) & 255) << "red above";
    EXPECT_GT((below >> 8) & 255, below & 255) << "green below";
    chart->Release();
}

TEST_F(IntradayTest, CdpLevelsComeFromTheDayBeforeToday)
{
    auto* chart = Make();
    Morning(30);
    chart->SetVisible(true);
    chart->LoadHistory();
    center->dailyKLine.Clear();
    center->dailyKLine.SetKey("2330");
    for (const char* date : { "20240503", "20240506" }) {
        RefPtr<GameCenter::CandleChartData> bar = MakeRef<GameCenter::CandleChartData>();
        bar->date = date;
        bar->high = std::string(date) == "20240503" ? 104 : 200;
        bar->low = 96;
        bar->close = 100;
        center->dailyKLine.Add(bar.Detach());
    }
    chart->ComputeCdp();
    EXPECT_FLOAT_EQ(chart->cdpCDP, 100);
    EXPECT_FLOAT_EQ(chart->cdpAH, 108);
    EXPECT_FLOAT_EQ(chart->cdpAL, 92);
    // The CDP button up: no CDP line in the text.
    chart->CdpButton()->Down = false;
    chart->RefreshInfo();
    std::string text;
    for (const std::string& line : chart->Description()->Document)
        text += line;
    EXPECT_EQ(text.find("CDP:"), std::string::npos);
    chart->CdpButton()->Down = true;
    chart->RefreshInfo();
    text.clear();
    for (const std::string& line : chart->Description()->Document)
        text += line;
    EXPECT_NE(text.find("CDP:&nbsp;100.00"), std::string::npos);
    chart->Release();
}

TEST_F(IntradayTest, MoneyFlowJoinsTheNetAmountsByKeyAndScales)
{
    auto* chart = ShownWithLargePower();
    center->fundsNetFlows.Clear();
    for (int m : { 1, 3 }) {
        RefPtr<GameCenter::FundsNetFlowData> r = MakeRef<GameCenter::FundsNetFlowData>();
        r->timeKey = "202405060" + std::to_string(900 + m);
        r->value69 = m * 1000.0;
        r->value68 = m == 1 ? 12.5f : -40;
        center->fundsNetFlows.Add(r.Detach());
    }
    chart->RefreshNetFlow();
    ASSERT_EQ(chart->flows.size(), 5u);
    EXPECT_DOUBLE_EQ(chart->flows[0].cumulative, 0);
    EXPECT_DOUBLE_EQ(chart->flows[1].cumulative, 1000);
    EXPECT_DOUBLE_EQ(chart->flows[4].cumulative, 4000);
    EXPECT_FLOAT_EQ(chart->flows[3].ratio, -40);
    EXPECT_EQ(chart->flowMaxValue[0], 200);
    EXPECT_EQ(chart->flowMaxChange[0], 200); // the first entry's own value
    EXPECT_DOUBLE_EQ(chart->flowMaxCumulative, 4000);
    // The legends are laid out in their documents.
    EXPECT_FALSE(chart->LegendDocument(0)->Lines.empty());
    // A list with nothing joined: scale 0, and painting draws no polyline.
    center->fundsNetFlows.Clear();
    chart->RefreshNetFlow();
    EXPECT_DOUBLE_EQ(chart->flowMaxCumulative, 0);
    chart->SelectFunction(1);
    Frames(0.02f, 2);
    chart->Release();
}

// Every quote builds the money-flow legends again, mostly to the lines they
// hold: those draw no frame, and a new net amount draws its legend anew.
TEST_F(IntradayTest, AQuoteThatChangesNoLegendDrawsNoFrame)
{
    auto* chart = ShownWithLargePower();
    center->fundsNetFlows.Clear();
    const auto addFlow = [&](int minute, double amount) {
        RefPtr<GameCenter::FundsNetFlowData> r = MakeRef<GameCenter::FundsNetFlowData>();
        r->timeKey = "202405060" + std::to_string(900 + minute);
        r->value69 = amount;
        r->value68 = 12.5f;
        center->fundsNetFlows.Add(r.Detach());
    };
    addFlow(1, 1000);
    chart->RefreshNetFlow();
    chart->LoadRealtime();
    Frames(0.02f, 2);
    const auto marks = [&](const std::function<void()>& change) {
        const uint64_t before = RedrawGeneration();
        change();
        return RedrawGeneration() != before;
    };
    const auto cumulative = [&] { return chart->LegendDocument(6)->CollectText(); };
    const auto shown = cumulative();
    ASSERT_FALSE(shown.empty());
    EXPECT_FALSE(marks([&] { chart->LoadRealtime(); }));
    EXPECT_FALSE(marks([&] { chart->RefreshNetFlow(); }));
    EXPECT_EQ(cumulative(), shown);

    addFlow(4, 7000);
    EXPECT_TRUE(marks([&] { chart->RefreshNetFlow(); }));
    EXPECT_NE(cumulative(), shown);
    chart->Release();
}

// The market calendar gives the chart a tab shorter than the watch list's:
// the price chart gives up the difference, and the four money-flow bands
// below keep room for a legend over their bars instead of piling the
// legends on one another.
TEST_F(IntradayTest, AShortTabKeepsTheMoneyFlowBandsApart)
{
    auto* chart = Make();
    VisualComponent* big = ControlOf(chart, "BigPanel");
    VisualComponent* price = ControlOf(chart, "RealTimePanel");
    VisualComponent* volume = ControlOf(chart, "RealTimeVolumePanel");
    VisualComponent* legend = ControlOf(chart, "LargeNameLabel");
    VisualComponent* number = ControlOf(chart, "NumLabel");
    ASSERT_TRUE(big && price && volume && legend && number);
    for (int32_t height : { 734, 618 }) {
        SCOPED_TRACE(height);
        chart->Resize(1440, height);
        const int32_t band = (big->Height - number->Height) / 4;
        EXPECT_GE(band, 2 * legend->Height) << "a band of " << band << " under a legend of " << legend->Height;
        EXPECT_LE(big->Top + big->Height, height);
        EXPECT_LE(price->Top + price->Height, volume->Top);
        EXPECT_GT(price->Height, 100);
    }
    chart->Release();
}

// The market calendar's tab is shorter than the watch list's: the strips
// under the price chart (the volume bars, the money-flow bands) give up
// their spare room first, so the price plot under a quote text of three
// lines (the quote, the CDP levels, the averages) keeps most of its height.
TEST_F(IntradayTest, AShortTabLeavesThePricePlotMostOfItsHeight)
{
    ClockSourceScope clock(IntradayMorning);
    auto* chart = Make();
    Morning(60);
    chart->SetVisible(true);
    VisualComponent* panel = chart->Control("RealTimePanel");
    VisualComponent* volume = chart->Control("RealTimeVolumePanel");
    VisualComponent* big = chart->Control("BigPanel");
    VisualComponent* legend = chart->Control("LargeNameLabel");
    VisualComponent* number = chart->Control("NumLabel");
    auto* cdp = dynamic_cast<VCButton*>(chart->Control("CdpButton"));
    ASSERT_TRUE(panel && volume && big && legend && number && cdp);
    ASSERT_TRUE(cdp->Down);
    // The plot's height at a tab `height` tall, as painted.
    const auto plot = [&](int32_t height) {
        chart->Resize(1440, height);
        chart->LoadHistory();
        chart->LoadRealtime();
        display->BeginFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        chart->PaintChart(panel);
        display->EndFrame();
        return panel->Top + panel->Height - chart->PlotTop(panel);
    };
    const int32_t tall = plot(734);
    const int32_t tallVolume = volume->Height;
    // The calendar's tab at the design size (the window's scale keeps it).
    const int32_t shorter = plot(618);
    EXPECT_GE(shorter * 10, tall * 7) << shorter << " of " << tall;
    // What the strips below gave up left them their bars and legends.
    EXPECT_GE((big->Height - number->Height) / 4, 2 * legend->Height);
    EXPECT_GE(volume->Height * 2, tallVolume);
    EXPECT_LE(big->Top + big->Height, 618);
    EXPECT_LE(panel->Top + panel->Height, volume->Top);
    chart->Release();
}

// The AI page's pane beside its column of groups is narrower than the
// watch list's at the same height: the best five and the trades keep their
// width, so a trade's time and prices each fit their column, and the price
// chart narrows instead.
TEST_F(IntradayTest, ANarrowPaneKeepsTheTradesColumnsAndNarrowsTheChart)
{
    for (AnalyseRealtimeChartUI* screen : { Make(), static_cast<AnalyseRealtimeChartUI*>(Make<AnalyseChartUI>()) }) {
        SCOPED_TRACE(screen->ClassName());
        auto* list = dynamic_cast<VCListBox*>(ControlOf(screen, "DetailListBox"));
        VisualComponent* five = ControlOf(screen, "FivePricePanel");
        VisualComponent* price = ControlOf(screen, "RealTimePanel");
        VisualComponent* cdp = ControlOf(screen, "CdpButton");
        ASSERT_TRUE(list && five && price && cdp);
        screen->Resize(1440, 734);
        const int32_t wideList = list->Width, wideFive = five->Width, widePrice = price->Width;
        screen->Resize(1152, 734);
        EXPECT_EQ(list->Width, wideList);
        EXPECT_EQ(five->Width, wideFive);
        EXPECT_LE(list->Left + list->Width, 1152);
        EXPECT_LE(five->Left + five->Width, 1152);
        EXPECT_LT(price->Width, widePrice);
        EXPECT_GE(price->Width * 2, widePrice);
        EXPECT_LE(price->Left + price->Width, five->Left);
        EXPECT_LE(cdp->Left + cdp->Width, price->Left + price->Width);
        // Each column holds the widest text it shows.
        list->Canvas.Font = list->Font;
        const char* widest[] = { "10:30:00", "1160.00", "1160.00", "1160.00", "9999", "大單" };
        ASSERT_GE(list->ColumnWidths.size(), 6u);
        for (size_t c = 0; c < 6; ++c) {
            int32_t w = 0, h = 0;
            list->Canvas.MeasureText(widest[c], w, h);
            EXPECT_LE(w, list->ColumnWidths[c]) << widest[c];
        }
        screen->Release();
    }
}

TEST_F(IntradayTest, APriceAxisTooShortForElevenLabelsDrawsThoseThatStandClear)
{
    ClockSourceScope clock(IntradayMorning);
    auto* chart = Make();
    Morning(60);
    chart->SetVisible(true);
    VisualComponent* panel = chart->Control("RealTimePanel");
    auto* number = dynamic_cast<VCLabel*>(chart->Control("NumLabel"));
    ASSERT_TRUE(panel && number);
    // The price labels the chart draws, with the height each stands at.
    std::vector<std::pair<std::string, int32_t>> drawn;
    TextDrawnHook() = [&](const std::string& text) {
        for (const auto& label : chart->priceLabels)
            if (label.first == text)
                drawn.emplace_back(text, number->Top + VCDrawShift::Y());
    };
    struct Case {
        int32_t height;
        bool all; // every label has room
    };
    // The tab of a 1280 x 683 window, under a quote text of three lines,
    // and a tall one.
    for (const Case c : { Case { 618, false }, Case { 1600, true } }) {
        SCOPED_TRACE(c.height);
        chart->Resize(1440, c.height);
        chart->LoadHistory();
        chart->LoadRealtime();
        ASSERT_EQ(chart->priceLabels.size(), 11u);
        drawn.clear();
        display->BeginFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        chart->PaintChart(panel);
        display->EndFrame();
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.size() == 11u, c.all) << drawn.size() << " labels";
        std::vector<std::string> texts;
        for (const auto& label : drawn)
            texts.push_back(label.first);
        // The reference price and both ends are always there.
        for (size_t i : { size_t(0), size_t(5), size_t(10) })
            EXPECT_NE(std::find(texts.begin(), texts.end(), chart->priceLabels[i].first), texts.end())
                << chart->priceLabels[i].first;
        std::sort(drawn.begin(), drawn.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        for (size_t i = 1; i < drawn.size(); ++i)
            EXPECT_GE(drawn[i].second - drawn[i - 1].second, number->Height)
                << drawn[i - 1].first << " and " << drawn[i].first << " stack";
    }
    TextDrawnHook() = nullptr;
    chart->Release();
}

TEST_F(IntradayTest, FivePriceUpdatesOfAnotherIdAreNotConsumed)
{
    auto* chart = Make();
    Morning(30);
    chart->SetVisible(true);
    chart->Side().fivePriceId = "sub-2330";
    UIMessage other = UIMessage::WithText(FeedMessage::kFivePrice, "sub-2454", 0);
    bool handled = false;
    chart->OnMessage(other, handled);
    EXPECT_FALSE(handled);
    UIMessage own = UIMessage::WithText(FeedMessage::kFivePrice, "sub-2330", 0);
    handled = false;
    chart->OnMessage(own, handled);
    EXPECT_TRUE(handled);
    // A feed error forgets the id; the next frame asks again.
    UIMessage error { FeedMessage::kFivePriceError, 0, 0, nullptr, nullptr };
    handled = false;
    chart->OnMessage(error, handled);
    EXPECT_TRUE(chart->Side().fivePriceId.empty());
    chart->Release();
}

TEST_F(IntradayTest, AThousandStockChangesLeaveOneHoldInTheFivePricePool)
{
    auto* chart = Make();
    chart->SetVisible(true);
    const char* codes[] = { "2330", "2454", "2317", "1101" };
    for (int i = 0; i < 1000; ++i) {
        Morning(5);
        day->m_currentCode = codes[i % 4];
        UIMessage shown { ViewPageframeUI::MsgStockShown, 0, 0, nullptr, nullptr };
        bool handled = false;
        chart->OnMessage(shown, handled);
        chart->Update(0.001f);
    }
    size_t holds = 0;
    for (const char* code : codes)
        holds += NydraStockPool().HolderCount(code);
    EXPECT_EQ(holds, 1u);
    EXPECT_EQ(NydraStockPool().HolderCount("1101"), 1u); // the last one shown
    chart->Release();
}

TEST_F(IntradayTest, AFailingDailyRequestSaysSoOncePerStockAndAsksAgainWithABackoff)
{
    auto* chart = Make();
    Morning(30);
    chart->SetVisible(true);
    connection.urls.clear();
    Frames(0.05f, 3);
    EXPECT_EQ(connection.Count("BU1-10001a"), 1u);
    auto reply = [&](int64_t result) {
        UIMessage message { GameCenter::kKLineMessage, result, GameCenter::kDailyPeriod, nullptr, nullptr };
        bool handled = false;
        chart->OnMessage(message, handled);
        return handled;
    };
    auto boxShown = [&] { return chart->MessageBox() && chart->MessageBox()->IsVisible(); };
    // Asked again after 2 s, then 4 s; only the first failure is told.
    for (const float wait : { 2.0f, 4.0f }) {
        SCOPED_TRACE(wait);
        EXPECT_TRUE(reply(500));
        EXPECT_EQ(boxShown(), wait == 2.0f);
        if (boxShown())
            chart->MessageBox()->SetVisible(false);
        connection.urls.clear();
        Frames(0.5f, int(wait / 0.5f) - 1);
        EXPECT_EQ(connection.Count("BU1-10001a"), 0u);
        Frames(0.5f, 1);
        EXPECT_EQ(connection.Count("BU1-10001a"), 1u);
    }
    // A 401 drops the token.
    EXPECT_TRUE(reply(401));
    EXPECT_TRUE(center->dataToken.empty());
    chart->Release();
}
