// The K-line screen with five prices and trades and the emerging board's two
// screens, on their shipped layouts inside a page frame on a real GL
// context: layouts and registration, the trade list kept by appending, the
// limit marks, the power series, the time-share ranges, pivots, quote text,
// the "ES" stock's range toggle and the cursor keys through the desktop.
#include "KLineFixture.h"

#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/KeyCodes.h"
#include "net/LumenfallStock.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "platform/linux/StateReport.h"
#include "screens/kline/AnalyseKlineUI.h"
#include "screens/kline/AnalyseUnlistedChartUI.h"
#include "screens/kline/AnalyseUnlistedKlineUI.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "support/DrawnTexts.h"
#include "ui/ControlBinding.h"

#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

// A quote of `code` through the quote store, on exchange `exchange`.
void FeedExchangeQuote(const std::string& code, const std::string& exchange, const std::string& match,
                       const std::string& limits)
{
    const std::string content = "{\\\"tradingSession\\\":\\\"0\\\",\\\"exchange\\\":\\\"" + exchange +
                                "\\\",\\\"match\\\":\\\"" + match + "\\\",\\\"bullBearRefPx\\\":\\\"" + limits +
                                "\\\"}";
    GetRealtimeStockStore().DispatchMessage("sub-" + code, GetText(4101) + code, "{\"content\":\"" + content + "\"}");
}

time_t SideTestClock() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 0, 0)); }

// The quote store takes live trades of `code` once its history is in.
void LoadEmptyHistory(const std::string& code)
{
    LumenfallStock* record = GetRealtimeStockStore().GetOrCreate(code);
    record->SetTickHistory("{\"symbol\":\"" + code + "\"}");
    record->BuildTickList();
}

MinuteTick Minute(int32_t seconds, float close, int32_t volume)
{
    MinuteTick t;
    t.seconds = seconds;
    t.open = t.close = t.high = t.low = close;
    t.volume = volume;
    t.avgPrice = close;
    char text[32];
    std::snprintf(text, sizeof text, "2024/05/06 %02d:%02d", 9 + seconds / 3600, (seconds / 60) % 60);
    t.timeText = text;
    return t;
}

} // namespace

struct KlineSideTest : KLineTest {
    template<typename Screen>
    Screen* Shown(const std::string& code)
    {
        Screen* screen = Make<Screen>();
        if (!code.empty())
            page->ShowStock(code, "");
        screen->SetVisible(true);
        return screen;
    }
};

TEST_F(KlineSideTest, TheThreeLayoutsHoldTheirControlsAndTheRegistryMakesTheScreens)
{
    auto* kline5 = Make<AnalyseKlineUI>();
    auto* unlisted = Make<AnalyseUnlistedKlineUI>();
    auto* chart = Make<AnalyseUnlistedChartUI>();
    for (const char* name : { "SeperatePanel1", "BigPanel", "LargeNameLabel", "ViewButton0", "ViewButton1",
                              "DetailButton", "FivePricePanel", "DetailListBox", "BuyVLabel", "NoDataLabel2" })
        EXPECT_NE(kline5->Control(name), nullptr) << name;
    for (const char* name : { "BgPanel", "RealTimePanel", "RealTimeVolumePanel", "Description", "ModeButton",
                              "CdpButton", "LockButton", "TodayCheckBox0", "TodayCheckBox1", "TodayCheckBox2",
                              "ShineCenterPanel", "DetailBasePanel", "DetailListBox", "FivePricePanel",
                              "NoDataLabel1", "NoDataLabel2", "XPanel", "YPanel", "MarkLabel" })
        EXPECT_NE(chart->Control(name), nullptr) << name;
    EXPECT_FALSE(chart->Control("LockButton")->Visible);
    EXPECT_EQ(dynamic_cast<VCListBox*>(kline5->Control("DetailListBox"))->Columns(), 6);
    EXPECT_EQ(dynamic_cast<VCListBox*>(unlisted->Control("DetailListBox"))->Columns(), 5);
    EXPECT_EQ(dynamic_cast<VCListBox*>(chart->Control("DetailListBox"))->Columns(), 5);
    // The emerging K-line offers eight sub-charts and no full size.
    EXPECT_EQ(unlisted->Control("FuncButton8"), nullptr);
    EXPECT_EQ(unlisted->Control("FullButton"), nullptr);
    // The list runs to the bottom of the screen.
    auto* list = kline5->Control("DetailListBox");
    auto* bg = kline5->Control("BgPanel");
    EXPECT_EQ(list->Top + list->Height, bg->Top + bg->Height);

    RegisterKlineSideScreens();
    for (const char* name : { "AnalyseKlineUI", "AnalyseUnlistedKlineUI", "AnalyseUnlistedChartUI" }) {
        std::unique_ptr<CustomUI> made(MakeAnalysisScreen(name, page));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->ClassName(), name);
        EXPECT_EQ(dynamic_cast<AnalysisPlaceholderUI*>(made.get()), nullptr) << name;
    }
    for (CustomUI* s : { static_cast<CustomUI*>(kline5), static_cast<CustomUI*>(unlisted), static_cast<CustomUI*>(chart) })
        s->Release();
}

// The emerging chart's hours run to 15:00 on its right edge: that label ends
// within the chart, where its first (09:00) stands centred on the left edge,
// rather than half under the five prices beside the chart.
TEST_F(KlineSideTest, TheEmergingChartsLastHourEndsWithinTheChart)
{
    auto* chart = Shown<AnalyseUnlistedChartUI>("2330");
    Frames(0.05f, 1);
    const DrawnFrame frame = DrawFrameTextColours(*display, *manager);
    auto* date = dynamic_cast<VCLabel*>(chart->Control("DateLabel"));
    VisualComponent* panel = chart->Control("RealTimePanel");
    ASSERT_NE(date, nullptr);
    ASSERT_NE(panel, nullptr);
    auto width = [&](const std::string& text) {
        int32_t w = 0, h = 0;
        EXPECT_TRUE(display->SetFont(date->Font.FontName, date->Font.FontSize, date->Font.DisplayStyle()));
        EXPECT_TRUE(display->MeasureText(text, w, h)) << text;
        return w;
    };
    const size_t first = frame.Find("09:00"), last = frame.Find("15:00");
    ASSERT_LT(first, frame.texts.size());
    ASSERT_LT(last, frame.texts.size());
    const int32_t chartLeft = frame.texts[first].x + width("09:00") / 2;
    EXPECT_LE(frame.texts[last].x + width("15:00"), chartLeft + panel->Width + 1)
        << "15:00 at " << frame.texts[last].x << ", the chart from " << chartLeft << " " << panel->Width << " wide";
    EXPECT_GT(frame.texts[last].x, frame.texts[frame.Find("14:00")].x + width("14:00"));
    chart->Release();
}

TEST_F(KlineSideTest, EveryShowStartsOnTheFivePricesAndTheViewButtonsSwapThem)
{
    auto* screen = Shown<AnalyseKlineUI>("2330");
    EXPECT_TRUE(screen->Control("FivePricePanel")->Visible);
    EXPECT_FALSE(screen->Control("DetailListBox")->Visible);
    EXPECT_TRUE(screen->ViewButton(0)->Down);
    screen->SelectView(screen->ViewButton(1));
    EXPECT_FALSE(screen->Control("FivePricePanel")->Visible);
    EXPECT_TRUE(screen->Control("DetailListBox")->Visible);
    EXPECT_FALSE(screen->ViewButton(0)->Down);
    screen->SetVisible(false);
    screen->SetVisible(true);
    EXPECT_TRUE(screen->Control("FivePricePanel")->Visible);
    Frames(0.05f, 1);
    const std::string report = StateReportText(manager.get());
    EXPECT_NE(report.find(" AnalyseKlineUI"), std::string::npos) << report;
    screen->Release();
}

TEST_F(KlineSideTest, NewTradesAreAppendedAtTheTopAndNothingIsListedTwice)
{
    ClockSourceScope clock(SideTestClock);
    auto* screen = Shown<AnalyseKlineUI>("2330");
    LoadEmptyHistory("2330");
    const std::string limits = "110.00,90.00,100.00";
    FeedQuote("2330", "101.00,3,3,0,20240506090100,100.50,101.00,1", limits);
    FeedQuote("2330", "100.50,2,5,0,20240506090200,100.50,101.00,2", limits);
    screen->RefreshTicks();
    const tradecells::TradeList& trades = screen->Side().trades;
    ASSERT_EQ(trades.Count(), 2u);
    EXPECT_EQ(*trades.Cell(0, 0), "09:02:00");
    EXPECT_EQ(*trades.Cell(1, 0), "09:01:00");
    EXPECT_EQ(dynamic_cast<VCListBox*>(screen->Control("DetailListBox"))->Items.size(), 12u);
    // Refreshes without a new trade change nothing; a new one goes on top once.
    screen->RefreshTicks();
    screen->RefreshTicks();
    EXPECT_EQ(trades.Count(), 2u);
    FeedQuote("2330", "110.00,7,12,0,20240506090300,109.50,110.00,3", limits);
    FeedQuote("2330", "110.00,7,12,0,20240506090300,109.50,110.00,3", limits); // the same trade again
    page->RefreshQuote(); // as the page does for each quote (then message 22)
    screen->RefreshTicks();
    ASSERT_EQ(trades.Count(), 3u);
    EXPECT_EQ(*trades.Cell(0, 0), "09:03:00");
    EXPECT_EQ(*trades.Cell(0, 3), "1r110.0"); // at the limit-up: a red box
    EXPECT_EQ(*trades.Cell(0, 4), "0r7");      // at the ask
    EXPECT_EQ(*trades.Cell(2, 0), "09:01:00");

    // The emerging screens list five cells a trade, volumes as lots.
    auto* unlisted = Shown<AnalyseUnlistedKlineUI>("");
    unlisted->RefreshTicks();
    ASSERT_EQ(unlisted->Side().trades.Count(), 3u);
    EXPECT_EQ(unlisted->Side().trades.Cells().size(), 15u);
    EXPECT_EQ(*unlisted->Side().trades.Cell(0, 4), "0r0.007");
    EXPECT_EQ(unlisted->Side().trades.Cell(0, 5), nullptr);
    unlisted->Release();
    screen->Release();
}

// A trade's price as the quote feed brings it keeps the digits its ticks
// have: an ETF's 403.95 and 58.25 under bands of one decimal, the band's own
// format otherwise.
TEST_F(KlineSideTest, TradePricesKeepTheirDigits)
{
    ClockSourceScope clock(SideTestClock);
    auto* screen = Shown<AnalyseKlineUI>("0050");
    LoadEmptyHistory("0050");
    const struct {
        const char* price;
        const char* shown;
    } cases[] = { { "403.95", "403.95" }, { "58.25", "58.25" }, { "58.20", "58.2" }, { "403.50", "403.5" },
                  { "9.87", "9.87" },     { "1085.00", "1085" }, { "1085.50", "1085.5" } };
    int minute = 1;
    for (const auto& c : cases) {
        char match[96];
        std::snprintf(match, sizeof match, "%s,1,%d,0,202405060%d00,%s,%s,%d", c.price, minute, 900 + minute, c.price,
                      c.price, minute);
        FeedQuote("0050", match, "2000.00,1.00,1000.00");
        ++minute;
    }
    screen->RefreshTicks();
    const tradecells::TradeList& trades = screen->Side().trades;
    ASSERT_EQ(trades.Count(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string& cell = *trades.Cell(std::size(cases) - 1 - i, 3); // the newest on top
        EXPECT_EQ(cell.substr(2), cases[i].shown) << cases[i].price << " as " << cell;
    }
    screen->Release();
}

TEST_F(KlineSideTest, LimitMarksByEqualityOnTheMainBoardAndByReachOnTheEmergingOne)
{
    StockInfo stock;
    stock.refPrice = 56;
    stock.limitUp = 61.5;
    stock.limitDown = 50.5;
    struct Case {
        double price;
        bool byReach;
        int32_t mark;
    } cases[] = {
        { 61.5, false, 1 }, { 61.5001, false, 0 }, { 61.5002, false, 0 }, { 61.49995, false, 1 }, { 62, false, 0 },
        { 50.5, false, -1 }, { 56, false, 0 },
        { 61.5, true, 1 }, { 62, true, 1 }, { 61.4, true, 0 }, { 50.5, true, -1 }, { 49, true, -1 }, { 50.6, true, 0 },
        { 56, true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.price << (c.byReach ? " by reach" : " by equality"));
        EXPECT_EQ(FivePricePanel::LimitMark(c.price, stock, c.byReach), c.mark);
    }
    // Share volumes as lots, a total of 0 as "- -" in the ladder's cells.
    EXPECT_EQ(FivePricePanel::VolumeText(2500, true), "2.5");
    EXPECT_EQ(FivePricePanel::VolumeText(3000, true), "3");
    EXPECT_EQ(FivePricePanel::VolumeText(1001, true), "1.001");
    EXPECT_EQ(FivePricePanel::VolumeText(0, true), "- -");
}

TEST_F(KlineSideTest, TheRatioBarNeedsTradesOnEitherSideAndItsLabelsSplitTheSellShare)
{
    auto* screen = Shown<AnalyseKlineUI>("2330");
    StockInfo quote = screen->Side().QuoteOf(*page);
    EXPECT_LT(quote.sellRatio, 0); // no buy or sell volume yet: no bar
    screen->Release();
    // The labels over the bar: the buy share, then the sell share.
    struct Case {
        float sellShare;
        const char* buy;
        const char* sell;
    } cases[] = {
        { 30, "70.0%", "30.0%" }, { 0, "100.0%", "0.0%" }, { 12.5f, "87.5%", "12.5%" },
        { 100, "0.0%", "100.0%" }, { 140, "0.0%", "100.0%" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sellShare);
        const auto texts = FivePricePanel::RatioTexts(c.sellShare);
        EXPECT_EQ(texts.first, c.buy);
        EXPECT_EQ(texts.second, c.sell);
    }
}

TEST_F(KlineSideTest, PowerChangesScalesAndHeadersFollowTheEdition)
{
    auto* screen = Shown<AnalyseKlineUI>("2330");
    std::vector<PageframeLargePower> minutes(3);
    minutes[0] = { "a", 0, 100, 5, -7, 40 };
    minutes[1] = { "b", 60, 0, 0, 0, 99 }; // no first amount: draws nothing in bands 0 and 1
    minutes[2] = { "c", 120, 130, -20, 0, -60 };
    EXPECT_EQ(AnalyseKlineUI::PowerChange(minutes, 0, 1), 100);
    EXPECT_EQ(AnalyseKlineUI::PowerChange(minutes, 2, 1), 130);
    EXPECT_EQ(AnalyseKlineUI::PowerChange(minutes, 2, 2), -60);
    EXPECT_EQ(AnalyseKlineUI::PowerChange(minutes, 9, 1), 0);
    screen->powerMinutes = minutes;
    center->edition = 2;
    screen->ComputePowerScales();
    EXPECT_EQ(screen->powerScales[0], 130);
    EXPECT_EQ(screen->powerScales[1], 60); // minute 1's 99 is passed over
    EXPECT_EQ(screen->powerScales[2], 20);
    EXPECT_EQ(screen->powerScales[3], 7);
    const std::string header = screen->PowerHeaderText(1);
    EXPECT_NE(header.find("#31a931"), std::string::npos) << header;
    EXPECT_NE(header.find(">-60<"), std::string::npos) << header; // the figure keeps its sign
    // A single minute in edition 1: band 1 shows the first amount itself.
    center->edition = 1;
    screen->powerMinutes.assign(1, minutes[0]);
    screen->ComputePowerScales();
    EXPECT_EQ(screen->powerScales[1], 100);
    EXPECT_NE(screen->PowerHeaderText(1).find("#e13b3b"), std::string::npos);
    // Every change 0: band 1's scale stays 0 and painting draws no segment there.
    screen->powerMinutes.assign(2, minutes[0]);
    center->edition = 2;
    screen->powerMinutes[0].amount4 = screen->powerMinutes[1].amount4 = 0;
    screen->ComputePowerScales();
    EXPECT_EQ(screen->powerScales[1], 0);
    Frames(0.05f, 1); // paints the bands with a scale of 0
    screen->Release();
}

TEST_F(KlineSideTest, PivotsRangesAndTheQuoteText)
{
    float levels[5];
    AnalyseUnlistedChartUI::PivotLevels(12, 10, 11, levels);
    const float expected[5] = { 13, 12, 11, 10, 9 };
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(levels[i], expected[i]) << i;

    struct RangeCase {
        double high, low, limitUp;
        double limit[2];
        double fitted[2];
    } ranges[] = {
        // No limit, a day 23 % up: the limit range grows to ±30 %, the fitted one stops at ±10 %.
        { 123, 99, 9999.99, { 130, 70 }, { 110, 90 } },
        // A day that moved 0.3 %: fitted ±1 %.
        { 100.3, 99.9, 9999.99, { 110, 90 }, { 101, 99 } },
        // A limited stock keeps its limits.
        { 104, 98, 110, { 110, 90 }, { 105, 95 } },
    };
    for (const RangeCase& c : ranges) {
        SCOPED_TRACE(c.high);
        double limit[2], fitted[2];
        AnalyseUnlistedChartUI::LimitRangeOf(100, c.limitUp, 90, c.high, c.low, limit);
        AnalyseUnlistedChartUI::AutoRangeOf(100, c.high, c.low, fitted);
        EXPECT_NEAR(limit[0], c.limit[0], 0.001);
        EXPECT_NEAR(limit[1], c.limit[1], 0.001);
        EXPECT_NEAR(fitted[0], c.fitted[0], 0.001);
        EXPECT_NEAR(fitted[1], c.fitted[1], 0.001);
    }

    const std::string up = AnalyseUnlistedChartUI::PricePart(25.5f, 25);
    EXPECT_NE(up.find("#e13b3b"), std::string::npos);
    EXPECT_NE(up.find("25.50 +0.50(+2.00%)" + GetText(1)), std::string::npos) << up;
    const std::string down = AnalyseUnlistedChartUI::PricePart(24.5f, 25);
    EXPECT_NE(down.find("24.50 -0.50(-2.00%)" + GetText(2)), std::string::npos) << down;
    const std::string flat = AnalyseUnlistedChartUI::PricePart(25, 25);
    EXPECT_NE(flat.find("#ffffff\">25.00 0.00(0.00%)</font>"), std::string::npos) << flat;
    EXPECT_NE(AnalyseUnlistedChartUI::VolumePart(25.5f, 25, 1234).find(">1.234<"), std::string::npos);
    // A part never passes 63 bytes and never ends inside a character.
    EXPECT_LE(AnalyseUnlistedChartUI::PricePart(123456789.0f, 1).size(), 63u);
}

TEST_F(KlineSideTest, RescaleOnlyWidensAndRoundsTheVolumeScale)
{
    auto* chart = Shown<AnalyseUnlistedChartUI>("2330");
    chart->refPrice = 100;
    chart->priceTop = 110;
    chart->priceBottom = 90;
    chart->ticks = { Minute(0, 101, 1000), Minute(60, 104, 1234), Minute(120, 99, 0) };
    chart->liveTick.seconds = -1;
    chart->Rescale();
    EXPECT_EQ(chart->volumeMax, 1240);
    EXPECT_DOUBLE_EQ(chart->priceTop, 110); // inside: kept
    ASSERT_EQ(chart->priceLabels.size(), 11u);
    EXPECT_EQ(chart->priceLabels[5], "100.0");
    EXPECT_EQ(chart->maxIndex, 1);
    EXPECT_EQ(chart->minIndex, 2);
    chart->ticks[1].high = 120;
    chart->Rescale();
    EXPECT_NEAR(chart->priceTop, 120, 0.001);
    EXPECT_NEAR(chart->priceBottom, 80, 0.001);
    // All volumes 0: no scale, no marks moved.
    for (MinuteTick& t : chart->ticks)
        t.volume = 0;
    chart->Rescale();
    EXPECT_EQ(chart->volumeMax, 0);
    EXPECT_EQ(chart->maxIndex, 1);
    Frames(0.05f, 1);
    chart->Release();
}

TEST_F(KlineSideTest, AnEmergingStockHidesTheLimitRangeToggle)
{
    FeedExchangeQuote("7402", "ES", "35.50,3000,90000,0,20240506143000,35.45,35.50", "9999.99,0.00,35.00");
    auto* chart = Shown<AnalyseUnlistedChartUI>("7402");
    chart->ModeButton()->Down = true;
    page->ShowStock("7402", "");
    Deliver(ViewPageframeUI::MsgStockShown);
    EXPECT_EQ(page->Exchange(), "ES");
    bool handled = false;
    UIMessage shown { ViewPageframeUI::MsgStockShown, 0, 0, nullptr, nullptr };
    chart->OnMessage(shown, handled);
    EXPECT_FALSE(chart->ModeButton()->Visible);
    EXPECT_FALSE(chart->ModeButton()->Down);
    // A listed stock shows it again.
    FeedQuote("2330", "101.00,3,3,0,20240506090100,100.50,101.00", "110.00,90.00,100.00");
    page->ShowStock("2330", "");
    chart->OnMessage(shown, handled);
    EXPECT_TRUE(chart->ModeButton()->Visible);
    chart->Release();
}

TEST_F(KlineSideTest, AnEmergingStocksTimeShareAndKLineTabsOpenTheUnlistedScreens)
{
    // 7402 is on the emerging board in the shipped stock table: on the
    // page's shipped layout its "走勢" and "K線" tabs, clicked through the
    // desktop, show the unlisted screens, and the state report names each.
    RegisterKlineSideScreens();
    page->SetVisible(false);
    auto* shipped = new ViewPageframeUI();
    ASSERT_TRUE(shipped->Create(false));
    shipped->SetVisible(true);
    shipped->ShowStock("7402", "");
    Frames(0.05f, 2);
    for (const char* name : { "AnalyseUnlistedChartUI", "AnalyseUnlistedKlineUI" }) {
        SCOPED_TRACE(name);
        VCButton* tab = nullptr;
        for (const PageframeTab& t : shipped->Tabs())
            if (t.className == name)
                tab = t.button;
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(tab->Visible);
        Click(tab);
        Frames(0.05f, 2);
        CustomUI* shown = shipped->ShownAnalysisScreen();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->ClassName(), name);
        const std::string report = StateReportText(manager.get());
        EXPECT_NE(report.find(std::string(" ") + name), std::string::npos) << report;
    }
    // A listed stock shows no unlisted tab.
    shipped->ShowStock("2330", "");
    for (const PageframeTab& t : shipped->Tabs()) {
        if (t.button && t.button->Visible) {
            EXPECT_EQ(t.className.find("Unlisted"), std::string::npos) << t.className;
        }
    }
    shipped->Release();
}

TEST_F(KlineSideTest, ArrowKeysThroughTheDesktopMoveTheCursorAndStayInside)
{
    auto* chart = Shown<AnalyseUnlistedChartUI>("2330");
    Frames(0.05f, 2);
    chart->refPrice = 100;
    chart->priceTop = 110;
    chart->priceBottom = 90;
    chart->ticks = { Minute(0, 101, 10), Minute(60, 102, 20), Minute(120, 103, 30) };
    chart->liveTick = Minute(180, 103.5f, 30);
    chart->cursorMode = true;
    chart->cursorIndex = -1; // the running minute
    Key(VKey::Right);
    EXPECT_EQ(chart->cursorIndex, 0);
    chart->cursorIndex = -1;
    Key(VKey::Left);
    EXPECT_EQ(chart->cursorIndex, 0);
    Key(VKey::Right);
    Key(VKey::Right);
    Key(VKey::Right);
    EXPECT_EQ(chart->cursorIndex, 2); // the running minute is out of the keys' reach
    chart->cursorY = 0;
    Key(VKey::Up);
    EXPECT_EQ(chart->cursorY, 0);
    chart->cursorY = chart->GridHeight();
    Key(VKey::Down);
    EXPECT_EQ(chart->cursorY, chart->GridHeight());
    // Ticks rebuilt shorter: the cursor stays on one that exists.
    chart->cursorIndex = 2;
    chart->ticks.resize(1);
    chart->UpdateQuoteText();
    EXPECT_EQ(chart->cursorIndex, 0);
    // Outside cursor mode the keys are not the chart's.
    chart->cursorMode = false;
    Key(VKey::Right);
    EXPECT_EQ(chart->cursorIndex, 0);
    Frames(0.05f, 1);
    chart->Release();
}

// On a moving market every quote scales the chart again: on the shipped
// page, with the crosshair put on by a double click through the desktop,
// the cursor the arrow keys moved stays on its minute, and the price line
// where Up put it, until the pointer moves over the chart.
TEST_F(KlineSideTest, TheCursorTheKeysMovedStaysThroughTheNextQuote)
{
    ClockSourceScope clock(SideTestClock);
    RegisterKlineSideScreens();
    page->SetVisible(false);
    auto* shipped = new ViewPageframeUI();
    ASSERT_TRUE(shipped->Create(false));
    shipped->SetVisible(true);
    LoadEmptyHistory("7402");
    shipped->ShowStock("7402", "");
    FeedExchangeQuote("7402", LumenfallStock::kEmergingExchange, "101.00,3,3,0,20240506090100,100.50,101.00,1",
                      "110.00,90.00,100.00");
    Frames(0.05f, 2);
    VCButton* tab = nullptr;
    for (const PageframeTab& t : shipped->Tabs())
        if (t.className == "AnalyseUnlistedChartUI")
            tab = t.button;
    ASSERT_NE(tab, nullptr);
    Click(tab);
    Frames(0.05f, 2);
    auto* chart = dynamic_cast<AnalyseUnlistedChartUI*>(shipped->ShownAnalysisScreen());
    ASSERT_NE(chart, nullptr);
    chart->ticks = { Minute(0, 101, 10), Minute(60, 102, 20), Minute(120, 103, 30) };
    shipped->RefreshQuote();
    ASSERT_GT(chart->priceTop, chart->priceBottom);
    VisualComponent* panel = FindControl(*chart, "RealTimePanel");
    auto* timeTag = dynamic_cast<VCLabel*>(FindControl(*chart, "XLabel"));
    ASSERT_TRUE(panel && timeTag);
    const auto minuteX = [&](int32_t seconds) {
        return panel->Left + int32_t((seconds + 0.005f) * panel->Width / 21600);
    };
    const int32_t y = panel->Top + panel->Height / 2;
    manager->HandleInput(UIManager::PointerMove, minuteX(120), y);
    manager->HandleInput(UIManager::LeftDoubleClick, minuteX(120), y); // the crosshair on, at 09:02
    ASSERT_TRUE(chart->cursorMode);
    EXPECT_EQ(timeTag->Caption, "09:02");
    Key(VKey::Left);
    EXPECT_EQ(timeTag->Caption, "09:01");
    shipped->RefreshQuote();
    EXPECT_EQ(timeTag->Caption, "09:01") << "the quote put the cursor back under the pointer";
    const int32_t lineY = chart->cursorY;
    Key(VKey::Up);
    Key(VKey::Up);
    EXPECT_EQ(chart->cursorY, lineY - 2);
    shipped->RefreshQuote();
    EXPECT_EQ(chart->cursorY, lineY - 2);
    EXPECT_EQ(timeTag->Caption, "09:01");
    // The pointer takes the cursor again.
    manager->HandleInput(UIManager::PointerMove, minuteX(0), y);
    EXPECT_EQ(timeTag->Caption, "09:00");
    shipped->RefreshQuote();
    EXPECT_EQ(timeTag->Caption, "09:00");
    shipped->Release();
    Frames(0.05f, 1);
}

TEST_F(KlineSideTest, PivotsAreAskedOnceAndFailedRepliesRetryWithWhatTheChartShows)
{
    ClockSourceScope clock(SideTestClock);
    LoadEmptyHistory("2330");
    FeedQuote("2330", "101.00,3,3,0,20240506090100,100.50,101.00,1", "110.00,90.00,100.00");
    auto* chart = Shown<AnalyseUnlistedChartUI>("2330");
    page->RefreshQuote();
    connection.urls.clear();
    Frames(0.05f, 4);
    EXPECT_EQ(connection.Count("BU1-10001a"), 1u);
    chart->CdpButton()->Down = true;
    auto reply = [&](int64_t result, int64_t period) {
        UIMessage message { GameCenter::kKLineMessage, result, period, nullptr, nullptr };
        bool handled = false;
        chart->OnMessage(message, handled);
        return handled;
    };
    // An expired token: renewed, asked again in 5 s; so for another period.
    EXPECT_TRUE(reply(401, GameCenter::kDailyPeriod));
    EXPECT_TRUE(center->dataToken.empty());
    EXPECT_FLOAT_EQ(chart->pivotRequest.Countdown(AnalyseUnlistedChartUI::DailyBarsStep), 5);
    chart->pivotRequest.Stop();
    EXPECT_TRUE(reply(0, GameCenter::kWeeklyPeriod));
    EXPECT_FLOAT_EQ(chart->pivotRequest.Countdown(AnalyseUnlistedChartUI::DailyBarsStep), 5);
    EXPECT_FLOAT_EQ(chart->pivotCDP, 0);
    // Today's bar and the day before: the levels come from the day before.
    FillKLines(center->dailyKLine, { "20240503", "20240506" });
    EXPECT_TRUE(reply(0, GameCenter::kDailyPeriod));
    auto& records = center->dailyKLine.Records();
    ASSERT_EQ(records.size(), 2u);
    const GameCenter::CandleChartData* before = records[0]->date == "20240503" ? records[0] : records[1];
    EXPECT_FLOAT_EQ(chart->pivotCDP, (before->high + before->low + 2 * before->close) * 0.25f);
    // Another stock's bars (the list is shared): no levels, and asked again.
    FillKLines(center->dailyKLine, { "20240503", "20240506" }, "2454");
    chart->ComputePivots();
    EXPECT_FLOAT_EQ(chart->pivotCDP, 0);
    connection.urls.clear();
    center->dataToken = "token"; // renewed since the 401
    chart->pivotRequest.Arm(AnalyseUnlistedChartUI::DailyBarsStep, 0.01f);
    Frames(0.05f, 1);
    EXPECT_EQ(connection.Count("BU1-10001a"), 1u);
    // Only today's bar: no levels, and the quote line carries none.
    FillKLines(center->dailyKLine, { "20240506" });
    chart->ComputePivots();
    EXPECT_FLOAT_EQ(chart->pivotAH, 0);
    EXPECT_FLOAT_EQ(chart->pivotAL, 0);
    Frames(0.05f, 1);
    chart->Release();
}
