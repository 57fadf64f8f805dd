// The Plen realtime chart on its shipped layout, owned by a page frame on a
// real GL display: the layout's controls, the axes, the live minute, the
// messages and the daily K-line retry, the cursor pick, the legend texts and
// the painters' vertex lists with zero divisors; its second form with the
// two EMA line boxes, on the same page and data.
#include "StockPageFixture.h"

#include "graphics/controls/VCButton.h"
#include "support/PaintMarks.h"
#include "support/PaintPlaces.h"
#include "support/WindowFrames.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/GLHeaders.h"
#include "graphics/display/Redraw.h"
#include "graphics/html/VCHTMLViewer.h"
#include "engine/text/TextParse.h"
#include "globalfunc/TaiwanTime.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/plenchart/AnalysePlenChartUI.h"
#include "screens/plenchart/AnalysePlenRealtimeChartUI.h"
#include "screens/plenchart/PlenScreens.h"
#include "ui/UIMessage.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

class RealtimePage : public StockPage {
public:
    using ViewPageframeUI::m_currentCode;
    using ViewPageframeUI::m_minuteBars;
    using ViewPageframeUI::m_quote;
    using ViewPageframeUI::m_tradingDate;
};

class RealtimeProbe : public AnalysePlenRealtimeChartUI {
public:
    using AnalysePlenRealtimeChartUI::AnalysePlenRealtimeChartUI;
    using AnalysePlenRealtimeChartUI::m_fill;
    using AnalysePlenRealtimeChartUI::m_points;
    using AnalysePlenRealtimeChartUI::m_segments;
};

PageframeMinuteBar RealtimeMinute(int32_t seconds, float close, float volume)
{
    PageframeMinuteBar bar;
    bar.open = close;
    bar.close = close;
    bar.high = close + 0.5f;
    bar.low = close - 0.5f;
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

time_t RealtimeMidMorning() { return TaiwanEpochSeconds(2024, 5, 6, 10, 15, 30); }

bool AllFinite(const GLColoredList& list)
{
    for (const GLColoredVertex& v : list)
        if (!std::isfinite(v.x) || !std::isfinite(v.y))
            return false;
    return true;
}

} // namespace

struct RealtimeChartTest : StockPageTest {
    RealtimePage* day { nullptr };
    RealtimeProbe* chart { nullptr };

    void SetUp() override
    {
        StockPageTest::SetUp();
        if (HasFatalFailure())
            return;
        page->Release();
        day = new RealtimePage();
        page = day;
        ASSERT_TRUE(page->Create(false));
        page->SetVisible(true);
        page->m_restored = true;
        chart = new RealtimeProbe(page);
        ASSERT_TRUE(chart->Create(false)) << "the screen did not load its layout";
        chart->Resize(1440, 734);
    }
    void TearDown() override
    {
        if (chart)
            chart->Release();
        StockPageTest::TearDown();
    }
    // `minutes` bars of `code` from 09:00 around a reference of 100, each
    // with `volume`; the last match at `match`.
    void Morning(int32_t minutes, float volume = 10, const char* match = "2024/05/06 10:15:01")
    {
        day->m_currentCode = "2330";
        day->m_quote.referencePrice = 100;
        day->m_quote.limitUp = 110;
        day->m_quote.limitDown = 90;
        day->m_quote.dayHigh = 103;
        day->m_quote.dayLow = 98;
        day->m_quote.matchValue3 = 100;
        day->m_quote.matchPrice = 101;
        day->m_tradingDate = match;
        day->m_minuteBars.clear();
        for (int32_t m = 0; m < minutes; ++m)
            day->m_minuteBars.push_back(RealtimeMinute(m * 60, 100 + 0.5f * float(m % 5), volume));
        int32_t total = 0;
        for (const PageframeMinuteBar& bar : day->m_minuteBars)
            total += int32_t(bar.volume);
        day->m_quote.totalVolume = total + 7;
    }
    void Show()
    {
        chart->SetVisible(true);
        chart->OnShow(true);
        chart->Update(0.01f);
    }
    bool Send(int32_t id, int64_t p1 = 0, int64_t p2 = 0)
    {
        UIMessage message { id, p1, p2, nullptr, nullptr };
        bool handled = false;
        chart->OnMessage(message, handled);
        return handled;
    }
    std::string Description() const
    {
        auto* viewer = dynamic_cast<VCHTMLViewer*>(chart->Control("Description"));
        std::string text;
        if (viewer)
            for (const std::string& line : viewer->Document)
                text += line;
        return text;
    }
};

TEST_F(RealtimeChartTest, TheLayoutHoldsEveryControlTheHandlersUse)
{
    std::vector<std::string> names = { "BgPanel", "XPanel", "YPanel", "MainLabel", "RealTimePanel", "ShinePanel",
                                       "ShineCenterPanel", "DotPanel", "DotPanel2", "BeanPanel", "NumLabel",
                                       "DateLabel", "BoardPanel", "MarkLabel", "XLabel", "YLabel",
                                       "RealTimeVolumePanel", "FullButton", "FullBasePanel", "FullRealPanel",
                                       "FullVolumePanel", "TseCheckBox", "OtcCheckBox", "GreenPanel", "RedPanel",
                                       "FivePricePanel", "BuyPanel", "SellPanel", "BuyRateLabel", "SellRateLabel",
                                       "Description", "LockButton", "ModeButton", "CdpButton", "ScoutButton",
                                       "SoldierButton", "WolfButton", "BigBasePanel", "BigPanel", "LargeNameLabel",
                                       "NetFundsPanel", "MinRatioPanel", "BigRatioPanel", "BigNameLabel",
                                       "BuySellListBox", "DetailBasePanel", "DetailListBox" };
    for (int i = 0; i < 6; ++i)
        names.push_back("NodeLabel" + std::to_string(i));
    for (int i = 0; i < 5; ++i)
        names.push_back("TodayCheckBox" + std::to_string(i));
    for (int i = 0; i < 4; ++i)
        names.push_back("NoDataLabel" + std::to_string(i + 1));
    for (int i = 0; i < 3; ++i) {
        names.push_back("FuncButton" + std::to_string(i));
        names.push_back("VolFuncButton" + std::to_string(i));
    }
    names.push_back("MenuButton0");
    names.push_back("MenuButton1");
    for (const std::string& name : names)
        EXPECT_NE(chart->Control(name), nullptr) << name;
    int32_t design[2] = { 0, 0 };
    ParseIntPairPrefix(chart->Control("BgPanel")->Hint, design);
    EXPECT_GT(design[0], 0) << "the hint carries the design size";
    EXPECT_GT(design[1], 0);
    // The line boxes carry their lines' colours.
    auto* ema5 = dynamic_cast<VCCheckBox*>(chart->Control("TodayCheckBox3"));
    ASSERT_NE(ema5, nullptr);
    EXPECT_NEAR(ema5->Font.TextColor.r, 1.0f, 0.01f);
    RegisterPlenScreens();
    CustomUI* made = MakeAnalysisScreen("AnalysePlenRealtimeChartUI", page);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassName(), "AnalysePlenRealtimeChartUI");
    made->Release();
}

// The AI page's pane beside its column of groups is narrower than the
// watch list's at the same height: the best five and the trades keep their
// width, so a trade's time and prices each fit their column, and the price
// chart narrows instead, the buttons at its right edge with it.
TEST_F(RealtimeChartTest, ANarrowPaneKeepsTheTradesColumnsAndNarrowsTheChart)
{
    auto* list = dynamic_cast<VCListBox*>(chart->Control("DetailListBox"));
    VisualComponent* five = chart->Control("FivePricePanel");
    VisualComponent* price = chart->Control("RealTimePanel");
    VisualComponent* cdp = chart->Control("CdpButton");
    VisualComponent* description = chart->Control("Description");
    ASSERT_TRUE(list && five && price && cdp && description);
    const int32_t wideList = list->Width, wideFive = five->Width, widePrice = price->Width;
    const int32_t wideText = description->Width;
    chart->Resize(1152, 734);
    EXPECT_EQ(list->Width, wideList);
    EXPECT_EQ(five->Width, wideFive);
    EXPECT_LE(list->Left + list->Width, 1152);
    EXPECT_LE(five->Left + five->Width, 1152);
    EXPECT_LT(price->Width, widePrice);
    EXPECT_GE(price->Width * 2, widePrice);
    EXPECT_LE(price->Left + price->Width, five->Left);
    EXPECT_LE(cdp->Left + cdp->Width, price->Left + price->Width);
    EXPECT_GE(cdp->Left, description->Left + description->Width);
    // The quote text gives no more than the chart gave, and ends before the
    // first button shown on its row.
    EXPECT_GE(description->Width, wideText - (widePrice - price->Width));
    for (const char* name : { "ScoutButton", "SoldierButton", "WolfButton", "ModeButton" }) {
        const VisualComponent* button = chart->Control(name);
        if (button && button->Visible) {
            EXPECT_GE(button->Left, description->Left + description->Width) << name;
        }
    }
    // Each column holds the widest text it shows.
    list->Canvas.Font = list->Font;
    const char* widest[] = { "10:30:00", "1160.00", "1160.00", "1160.00", "9999", "大單" };
    ASSERT_GE(list->ColumnWidths.size(), 6u);
    for (size_t c = 0; c < 6; ++c) {
        int32_t w = 0, h = 0;
        list->Canvas.MeasureText(widest[c], w, h);
        EXPECT_LE(w, list->ColumnWidths[c]) << widest[c];
    }
}

TEST_F(RealtimeChartTest, AxesRoundUpAndNeverLeaveADivisorAtZero)
{
    ClockSourceScope clock(RealtimeMidMorning);
    struct Case {
        float volume;
        int32_t minuteFloor;
        int32_t expected;
    };
    // Largest minute volume 5 gives 8, 8 gives 8, a floor of 12 raises
    // either; a volume of 0 with cumulative volume still gives a usable axis.
    for (const Case& c : { Case { 5, 0, 8 }, Case { 8, 0, 8 }, Case { 5, 12, 12 }, Case { 8, 12, 12 } }) {
        Morning(3, c.volume);
        Show();
        chart->minuteVolumeAxisFloor = c.minuteFloor;
        chart->UpdatePriceAxis();
        EXPECT_EQ(chart->minuteVolumeAxisMax, c.expected) << c.volume << " floor " << c.minuteFloor;
    }
    Morning(3, 0);
    Show();
    chart->liveMinute.seconds = -1;
    chart->minutes[0].cumulativeVolume = 9;
    chart->UpdatePriceAxis();
    EXPECT_GE(chart->minuteVolumeAxisMax, 4);
    EXPECT_GE(chart->ratioAxisMax, 2);
    // The ratio axis: 0.6 gives 2, 2.0 gives 2, 2.1 gives 3.
    for (auto [ratio, expected] : { std::pair { 0.6f, 2.0f }, std::pair { 2.0f, 2.0f }, std::pair { 2.1f, 3.0f } }) {
        chart->minutes[1].volumeRatio = ratio;
        chart->UpdatePriceAxis();
        EXPECT_EQ(chart->ratioAxisMax, expected) << ratio;
    }
    // Eleven labels, symmetric about the centre.
    ASSERT_EQ(chart->priceLabels.size(), 11u);
    EXPECT_NEAR(chart->topPrice - chart->centrePrice, chart->centrePrice - chart->bottomPrice, 1e-6);
}

TEST_F(RealtimeChartTest, TheLiveMinuteOpensAfterTheLastRecordAtTheMinutesEnd)
{
    ClockSourceScope clock(RealtimeMidMorning);
    struct Case {
        const char* match;
        int32_t expected; // -1: no live minute
    };
    // 75 records end at 74 × 60 = 4440.
    for (const Case& c : { Case { "2024/05/06 10:14:00", 4500 }, Case { "2024/05/06 10:14:59", 4500 },
                           Case { "2024/05/06 10:15:00", 4560 }, Case { "2024/05/06 10:13:59", -1 },
                           Case { "2024/05", -1 } }) {
        Morning(75, 10, c.match);
        Show();
        EXPECT_EQ(chart->liveMinute.seconds, c.expected) << c.match;
        if (c.expected > 0) {
            EXPECT_EQ(chart->liveMinute.volume, 7) << "the total less the records' volume";
            EXPECT_EQ(chart->liveMinute.cumulativeVolume, day->m_quote.totalVolume);
        }
    }
    // A last record at 13:30 opens none.
    Morning(1, 10, "2024/05/06 13:31:00");
    day->m_minuteBars[0].seconds = 16200;
    Show();
    EXPECT_EQ(chart->liveMinute.seconds, -1);
}

TEST_F(RealtimeChartTest, MessagesActOnlyWhileShownAndANewStockStartsAfresh)
{
    ClockSourceScope clock(RealtimeMidMorning);
    Morning(30);
    chart->SetVisible(false);
    chart->rebuildMinutes = false;
    Send(ViewPageframeUI::MsgMinuteBarsBuilt, 1800, 30);
    EXPECT_FALSE(chart->rebuildMinutes) << "a hidden screen ignores all";
    Show();
    struct Case {
        int32_t id;
        int64_t p1, p2;
        bool handled;
    };
    const Case cases[] = {
        { ViewPageframeUI::MsgMinuteBarsBuilt, 1800, 30, false },
        { ViewPageframeUI::MsgLargePowerBuilt, 0, 0, true },
        { MainFrameUI::MsgLongShortWarnings, 0, 0, true },
        { MainFrameUI::MsgInfantry, 0, 0, true },
        { MainFrameUI::MsgTurnoverKama, 0, 0, true },
        { AnalysePlenRealtimeChartUI::kVolumeAverageMessage, 401, 0, true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Send(c.id, c.p1, c.p2), c.handled) << c.id;
    // Bars at 30 minutes arm both EMA lines, the rebuild and the money flow.
    EXPECT_TRUE(chart->rebuildMinutes);
    EXPECT_GT(chart->ema5Timer, 0);
    EXPECT_GT(chart->ema30Timer, 0);
    EXPECT_GT(chart->sellBuyTimer, 0);
    // No bars: the chart and lower-panel notices only.
    auto* first = dynamic_cast<VCLabel*>(chart->Control("NoDataLabel1"));
    auto* second = dynamic_cast<VCLabel*>(chart->Control("NoDataLabel2"));
    ASSERT_TRUE(first && second);
    const std::string before = second->Caption;
    Send(ViewPageframeUI::MsgMinuteBarsBuilt, 0, 0);
    EXPECT_EQ(second->Caption, before);
    EXPECT_NE(first->Caption, before);
    // A failed daily K-line is the chart's own; a new stock starts afresh.
    EXPECT_TRUE(Send(GameCenter::kKLineMessage, 500, GameCenter::kDailyPeriod));
    day->m_currentCode = "2317";
    Send(ViewPageframeUI::MsgStockShown);
    EXPECT_TRUE(chart->minutes.empty());
    EXPECT_GT(chart->dailyKTimer, 0);
}

TEST_F(RealtimeChartTest, TheCursorPicksTheMinuteUnderItAndTheLegendReadsIt)
{
    ClockSourceScope clock(RealtimeMidMorning);
    Morning(10, 10, "2024/05/06 09:09:30");
    Show();
    VisualComponent* panel = chart->Control("RealTimePanel");
    ASSERT_NE(panel, nullptr);
    const float w = float(panel->Width);
    auto xOf = [w](double s) { return int32_t((s + 0.005) * w / 16200); };
    struct Case {
        int32_t x;
        int32_t expected;
    };
    // Exactly between two minutes lies left of the next one's window: the
    // earlier minute; right of the last: the last.
    for (const Case& c : { Case { xOf(120), 2 }, Case { (xOf(120) + xOf(180)) / 2, 2 }, Case { xOf(540) + 40, 9 } }) {
        chart->OnChartDoubleClick(c.x, 20);
        EXPECT_EQ(chart->cursorMinute, c.expected) << c.x;
        chart->OnChartDoubleClick(c.x, 20);
        EXPECT_FALSE(chart->cursorLocked);
    }
    // Without a cursor the live minute is the newest data.
    EXPECT_EQ(chart->cursorMinute, -1);
    // A close equal to the reference: white, no sign.
    chart->OnChartDoubleClick(xOf(0), 20);
    EXPECT_NE(Description().find("<font color=\"#ffffff\">100.00 0.00(0.00%)</font>"), std::string::npos)
        << Description();
    // CDP levels of 0 are left out; a 5EMA before its first point too.
    chart->cdpLevels = { 0, 0, 99, 0, 0 };
    chart->ema5Points = { { 300, 99.5f } };
    chart->OnChartDoubleClick(xOf(0), 20);
    chart->OnChartDoubleClick(xOf(0), 20);
    EXPECT_EQ(Description().find("AH:"), std::string::npos);
    EXPECT_NE(Description().find("CDP:&nbsp;99.00"), std::string::npos) << Description();
    EXPECT_EQ(Description().find("5EMA"), std::string::npos);
    chart->OnChartDoubleClick(xOf(0), 20);
    chart->OnChartDoubleClick(xOf(360), 20);
    EXPECT_NE(Description().find("5EMA:&nbsp;99.50"), std::string::npos) << Description();
    // A reference of 0 leaves out the change part.
    chart->OnChartDoubleClick(xOf(0), 20);
    day->m_quote.referencePrice = 0;
    chart->UpdateLiveBar();
    chart->OnChartDoubleClick(xOf(60), 20);
    EXPECT_EQ(Description().find("inf"), std::string::npos);
    EXPECT_EQ(Description().find("nan"), std::string::npos);
}

TEST_F(RealtimeChartTest, PaintersKeepFiniteVerticesAndSplitTheFillAtTheReference)
{
    ClockSourceScope clock(RealtimeMidMorning);
    Morning(20);
    // Every close above the reference but one exactly on it.
    for (size_t m = 0; m < day->m_minuteBars.size(); ++m)
        day->m_minuteBars[m].close = m == 4 ? 100.0f : 101 + 0.1f * float(m);
    auto* mode = dynamic_cast<VCButton*>(chart->Control("ModeButton"));
    ASSERT_NE(mode, nullptr);
    mode->Down = true;
    Show();
    VisualComponent* panel = chart->Control("RealTimePanel");
    display->BeginFrame();
    chart->PaintChart(panel);
    display->EndFrame();
    ASSERT_FALSE(chart->m_fill.empty());
    EXPECT_TRUE(AllFinite(chart->m_fill));
    int zeroAlpha = 0;
    for (size_t i = 0; i + 1 < chart->m_fill.size(); i += 2)
        if (chart->m_fill[i].a == 0)
            ++zeroAlpha;
    EXPECT_GE(zeroAlpha, 1) << "a minute at the reference adds a clear vertex";
    // Above R the fill is red and its alpha grows upward.
    const GLColoredVertex& high = chart->m_fill[chart->m_fill.size() - 2];
    EXPECT_EQ(high.r, 225);
    EXPECT_GT(high.a, 0);
    // A crossing adds two clear vertices on the reference line.
    day->m_minuteBars[10].close = 98;
    chart->RebuildMinuteRecords();
    display->BeginFrame();
    chart->PaintChart(panel);
    display->EndFrame();
    int greens = 0;
    for (const GLColoredVertex& v : chart->m_fill)
        greens += v.g == 169 ? 1 : 0;
    EXPECT_GE(greens, 3);
    // Zero divisors: nothing drawn from data, nothing infinite.
    chart->bigOrderMinutes.assign(3, BigOrderMinute());
    chart->bigOrderMinutes[1].values = { 5, 0, 0 };
    chart->bigOrderMinutes[1].cumulativeAmount = 0;
    chart->bigOrderScales.fill(0);
    chart->netFundsScale = 0;
    chart->volumeAverages.clear();
    chart->ratioAxisMax = 0;
    display->BeginFrame();
    chart->PaintBigOrders(chart->Control("BigPanel"));
    EXPECT_TRUE(chart->m_segments.empty());
    chart->PaintNetFunds(chart->Control("NetFundsPanel"));
    for (int mode2 = 0; mode2 < 3; ++mode2) {
        chart->OnVolFuncButton(chart->Control("VolFuncButton" + std::to_string(mode2)));
        chart->PaintMinuteRatio(chart->Control("MinRatioPanel"));
    }
    chart->PaintVolume(chart->Control("RealTimeVolumePanel"));
    display->EndFrame();
    for (const GLPoint& p : chart->m_points)
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

// Each painter draws its stamps (labels, legends) where it needs them
// without moving them: a frame drawn marks no redraw, so a still chart rests,
// and no control stands elsewhere, even for a moment, while it is drawn.
TEST_F(RealtimeChartTest, ThePaintersMarkNoRedrawAndMoveNothingWhilePainting)
{
    ClockSourceScope clock(RealtimeMidMorning);
    Morning(20);
    Show();
    chart->bigOrderMinutes.assign(3, BigOrderMinute());
    chart->bigOrderMinutes[1].values = { 5, 2, 1 };
    chart->ScaleBigOrders();
    for (const char* name : { "RealTimePanel", "RealTimeVolumePanel", "BigPanel", "NetFundsPanel", "MinRatioPanel",
                              "BigRatioPanel", "FivePricePanel" }) {
        VisualComponent* panel = chart->Control(name);
        ASSERT_TRUE(panel && panel->PaintHandler) << name;
        display->BeginFrame();
        const uint64_t marked = RedrawsMarkedPainting(*panel);
        const std::vector<std::string> moved = ControlsMovedPainting(*chart, *panel);
        display->EndFrame();
        EXPECT_EQ(marked, 0u) << name;
        EXPECT_EQ(moved, std::vector<std::string>()) << name;
    }
}

// Quotes through the store and the page: the same quote again draws
// nothing, though the chart builds its header and legends again; a new
// volume or price draws, and as a whole frame draws the chart.
TEST_F(RealtimeChartTest, AQuoteDrawsOnlyWhenItChangedAndAsAWholeFrameDraws)
{
    ClockSourceScope clock(RealtimeMidMorning);
    page->ShowStock("2330", "");
    ASSERT_NE(page->CurrentStock(), nullptr);
    page->CurrentStock()->feedSubscription = "sub-2330";
    Morning(20);
    // The window holds the whole chart; its picture is read from the
    // frames' own target, which is larger than the test's GL window.
    const int32_t w = 1440, h = 734;
    const int64_t window = int64_t(w) * h;
    manager->Resize(w, h);
    Show();
    chart->bigOrderMinutes.assign(3, BigOrderMinute());
    chart->bigOrderMinutes[1].values = { 5, 2, 1 };
    chart->volumeAverages.assign(30, plenchart::AverageVolumeEntry());
    chart->ScaleBigOrders();
    const auto quote = [&](const char* match) {
        FeedQuote("2330", match, "110,90,100");
        manager->Update(0.016f); // the store's message reaches the page, the page's the chart
    };
    quote("101,1,207,100,20240506101501,100.5,101");

    WindowFrames frames(w, h, [&] {
        display->Clear(0xFF000000);
        display->BeginFrame();
        manager->Draw();
        display->EndFrame();
    });
    const auto pixels = [&] {
        bool fresh = false;
        EXPECT_TRUE(frames.Target().Bind(w, h, fresh));
        display->Flush();
        glFinish();
        std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        frames.Target().Unbind();
        return rgba;
    };
    EXPECT_EQ(frames.Frame(), window);
    frames.Settle();

    for (const char* match : { "101,1,209,100,20240506101512,100.5,101", "101.5,1,210,100,20240506101520,101,101.5" }) {
        SCOPED_TRACE(match);
        const std::string header = Description();
        const uint64_t before = RedrawGeneration();
        quote(match);
        ASSERT_NE(Description(), header) << "the quote did not reach the chart";
        EXPECT_NE(RedrawGeneration(), before) << "the changed quote drew nothing";
        frames.Frame();
        const std::vector<uint8_t> partly = pixels();
        frames.Forget();
        EXPECT_EQ(frames.Frame(), window);
        EXPECT_TRUE(partly == pixels()) << "the partly drawn chart differs from a whole frame's";
        // The same quote again changes nothing and draws nothing.
        const uint64_t again = RedrawGeneration();
        quote(match);
        EXPECT_EQ(RedrawGeneration(), again) << "the same quote drew the window";
        EXPECT_EQ(frames.Frame(), 0);
    }
}

// The chart's second form beside the realtime chart, on the same page.
struct PlenChartFormTest : RealtimeChartTest {
    AnalysePlenChartUI* form { nullptr };

    void SetUp() override
    {
        RealtimeChartTest::SetUp();
        if (HasFatalFailure())
            return;
        form = new AnalysePlenChartUI(page);
        ASSERT_TRUE(form->Create(false)) << "the form did not load its layout";
        form->Resize(1440, 734);
    }
    void TearDown() override
    {
        if (form)
            form->Release();
        RealtimeChartTest::TearDown();
    }
    // Every line box of `screen` the layout holds, lowest index first.
    static std::vector<VisualComponent*> LineBoxes(AnalysePlenRealtimeChartUI& screen)
    {
        std::vector<VisualComponent*> boxes;
        for (int k = 0; k < AnalysePlenRealtimeChartUI::kLineBoxes; ++k)
            if (VisualComponent* box = screen.Control("TodayCheckBox" + std::to_string(k)))
                boxes.push_back(box);
        return boxes;
    }
    // The boxes sit on one row, in index order, the last one ending at the
    // price chart's right edge, none overlapping its neighbour's caption.
    static void ExpectRightAligned(AnalysePlenRealtimeChartUI& screen, size_t count)
    {
        const std::vector<VisualComponent*> boxes = LineBoxes(screen);
        ASSERT_EQ(boxes.size(), count);
        VisualComponent* chart = screen.Control("RealTimePanel");
        auto full = [](VisualComponent* c) { return dynamic_cast<VCCheckBox*>(c)->GetFullWidth(); };
        EXPECT_EQ(boxes.back()->Left + full(boxes.back()), chart->Left + chart->Width);
        for (size_t k = 0; k + 1 < boxes.size(); ++k) {
            EXPECT_EQ(boxes[k]->Top, boxes.back()->Top) << k;
            EXPECT_EQ(boxes[k]->Left + full(boxes[k]) + boxes[k]->Width, boxes[k + 1]->Left) << k;
        }
    }
};

TEST_F(PlenChartFormTest, OnlyTheEmaBoxesStayAndEveryResizeAlignsThemAndReachesTheBottom)
{
    for (const char* name : { "BgPanel", "RealTimePanel", "XPanel", "FullButton", "FullBasePanel", "FullRealPanel",
                              "BigBasePanel", "BigPanel", "NetFundsPanel", "MinRatioPanel", "DetailBasePanel",
                              "DetailListBox", "TodayCheckBox3", "TodayCheckBox4", "MenuButton0", "MenuButton1" })
        EXPECT_NE(form->Control(name), nullptr) << name;
    EXPECT_EQ(form->Control("TodayCheckBox0"), nullptr);
    // The realtime chart keeps its five boxes in one right-aligned row.
    ExpectRightAligned(*chart, 5);
    struct Size {
        int32_t w, h;
    };
    for (const Size& size : { Size { 1440, 734 }, Size { 1100, 560 }, Size { 1700, 900 } }) {
        SCOPED_TRACE(size.w);
        form->Resize(size.w, size.h);
        ExpectRightAligned(*form, 2);
        VisualComponent* bg = form->Control("BgPanel");
        EXPECT_EQ(bg->Width, size.w);
        const int32_t bottom = bg->Top + bg->Height;
        for (const char* name : { "BigBasePanel", "BigPanel", "NetFundsPanel", "MinRatioPanel", "DetailBasePanel",
                                  "DetailListBox" }) {
            VisualComponent* c = form->Control(name);
            EXPECT_EQ(c->Top + c->Height, bottom) << name;
        }
        // The full view keeps the row of the full button inside the screen.
        VisualComponent* fullReal = form->Control("FullRealPanel");
        EXPECT_LE(fullReal->Top + fullReal->Height + form->Control("XPanel")->Height +
                      form->Control("FullButton")->Height,
                  bottom);
    }
    RegisterPlenScreens();
    CustomUI* made = MakeAnalysisScreen("AnalysePlenChartUI", page);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassName(), "AnalysePlenChartUI");
    EXPECT_NE(dynamic_cast<AnalysePlenRealtimeChartUI*>(made), nullptr);
    made->Release();
}

TEST_F(PlenChartFormTest, AResizeBringsTheBigOrderLegendsToTheNewestMinute)
{
    // Big orders before any minute record: only the form's resize moves the
    // legend to the newest of them.
    for (AnalysePlenRealtimeChartUI* screen : { static_cast<AnalysePlenRealtimeChartUI*>(form),
                                                static_cast<AnalysePlenRealtimeChartUI*>(chart) }) {
        screen->bigOrderMinutes.assign(4, BigOrderMinute());
        for (size_t i = 0; i < screen->bigOrderMinutes.size(); ++i)
            screen->bigOrderMinutes[i].seconds = int32_t(i) * 60;
        screen->cursorBigOrder = 1;
        screen->Resize(1200, 640);
    }
    EXPECT_EQ(form->cursorBigOrder, 3);
    EXPECT_EQ(chart->cursorBigOrder, 1);
    // A locked cursor keeps its minute.
    form->cursorLocked = true;
    form->cursorBigOrder = 1;
    form->Resize(1440, 734);
    EXPECT_EQ(form->cursorBigOrder, 1);
    // The EMA boxes still switch their lines; the missing boxes draw none.
    EXPECT_TRUE(form->LineBoxChecked(AnalysePlenRealtimeChartUI::Ema5Line));
    EXPECT_FALSE(form->LineBoxChecked(AnalysePlenRealtimeChartUI::AverageLine));
}
