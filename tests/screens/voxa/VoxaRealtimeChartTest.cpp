// The Voxa realtime chart on its shipped layout, owned by a page frame on a
// real GL display: the layout's controls and the registry, ranges, the live
// minute, scales and day levels, the selection, the trade cells, the
// triggers, the legends, the replies and their failures.
#include "DialogFixture.h"
#include "StockPageFixture.h"

#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/StockRecords.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/stocklist/TradeCells.h"
#include "screens/voxa/AnalyseVoxaRealtimeChartUI.h"
#include "screens/voxa/FunnelPickUI.h"
#include "screens/voxa/VoxaScreens.h"
#include "ui/UIMessage.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Takes every request, answers none and keeps their addresses in order.
class VoxaPage : public StockPage {
public:
    using ViewPageframeUI::m_currentCode;
    using ViewPageframeUI::m_largePower;
    using ViewPageframeUI::m_minuteBars;
    using ViewPageframeUI::m_quote;
    using ViewPageframeUI::m_tradingDate;
};

// Builds a flat bar whose open, high, low, close and average are one price. The seconds count from
// 09:00, so 4500 gives hour 9 + 1 and minute 75 % 60, which is "2024/05/06 10:15" for display and
// "202405061015" as the time key. Both texts carry the same fixed day that Morning uses for its
// quotes.
PageframeMinuteBar VoxaBar(int32_t seconds, float close, float volume)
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

// Puts the viewer's lines into one string, so a test can search the whole legend without knowing
// which line holds a text, and can print it when a check fails.
std::string Joined(const VCHTMLViewer* viewer)
{
    std::string text;
    for (const std::string& line : viewer->Document)
        text += line + "\n";
    return text;
}

} // namespace

// Puts the chart on a page whose quote, minute bars and trading date the tests write directly.
// `day` and the base's `page` are one object under two types, so what Morning stores through `day`
// is what the chart reads from its page. Requests go to the recording connection, where tests
// count them by a part of their address.
struct VoxaChartTest : RecordedStockPageTest {
    VoxaPage* day { nullptr };
    AnalyseVoxaRealtimeChartUI* chart { nullptr };

    void SetUp() override
    {
        StockPageTest::SetUp();
        if (HasFatalFailure())
            return;
        // The page made by the base fixture is exchanged for a VoxaPage, which opens the members
        // the tests fill. `page` has to point to the new object before Create, because the chart
        // below and the base teardown both work through it.
        page->Release();
        day = new VoxaPage();
        page = day;
        ASSERT_TRUE(page->Create(false));
        page->SetVisible(true);
        page->m_restored = true;
        // The data center sits on the recording connection and must be set before the chart is
        // created. Both tokens are filled, so a test that wants a token request provokes it with a
        // 401 reply.
        center = std::make_unique<GameCenter>(nullptr, &connection);
        center->dataToken = "token";
        center->voxaToken = "token";
        MainFrameUI::SetDataCenter(center.get());
        // Reachability is answered by a stub, so whether a request starts does not depend on the
        // network of the machine running the tests.
        GameCenter::Platform().isNetworkReachable = [] { return true; };
        RegisterVoxaScreens();
        chart = new AnalyseVoxaRealtimeChartUI(page);
        ASSERT_TRUE(chart->Create(false)) << "the chart did not load its layout";
        chart->Resize(1440, 800);
    }
    void TearDown() override
    {
        // SetUp can return before the chart exists, hence the check. The chart is released ahead
        // of the base teardown because it was built on the page.
        if (chart)
            chart->Release();
        RecordedStockPageTest::TearDown();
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
        // Closes run in cycles of twenty minutes: ten bars above the reference from 100.50 to
        // 100.95, then ten below it from 99.50 to 99.05. All of them lie between the day's low of
        // 99 and high of 101.3. Volumes repeat from 10 to 16 and are summed into the quote's total
        // as they are added.
        for (int32_t m = 0; m < minutes; ++m) {
            const float close = m % 20 < 10 ? 100.5f + 0.05f * float(m % 10) : 99.5f - 0.05f * float(m % 10);
            day->m_minuteBars.push_back(VoxaBar(m * 60, close, float(10 + m % 7)));
            day->m_quote.totalVolume += 10 + m % 7;
        }
        // The quote's total is 25 more than the listed bars hold. This surplus is the volume
        // TheLiveBarFollowsTheQuoteClock expects in the live bar, so changing it changes that test
        // too.
        day->m_quote.totalVolume += 25;
    }
    // Calls the chart's handler directly, so its effects are there on return, and gives back
    // whether the chart claimed the message. With a text the message is built from the id, the
    // text and p2, and p1 is dropped; a test that needs p1 must leave the text empty.
    bool Send(int32_t id, int64_t p1 = 0, int64_t p2 = 0, const std::string& text = std::string())
    {
        UIMessage message =
            text.empty() ? UIMessage { id, p1, p2, nullptr, nullptr } : UIMessage::WithText(id, text, p2);
        bool handled = false;
        chart->OnMessage(message, handled);
        return handled;
    }
    // Gives null both when the layout has no control of that name and when the control is of
    // another type, so one null check in the test covers both.
    template<typename T = VisualComponent>
    T* Get(const std::string& name)
    {
        return dynamic_cast<T*>(chart->Control(name));
    }
};

TEST_F(VoxaChartTest, TheLayoutHoldsEveryControlAndTheRegistryMakesTheChart)
{
    std::vector<std::string> names = {
        "BgPanel", "XPanel", "YPanel", "RealTimePanel", "RealTimeVolumePanel", "ShinePanel", "ShineCenterPanel",
        "DotPanel", "DotPanel2", "MidiumPanel", "BreakfirstPanel", "JokerPanel", "MainLabel", "NumLabel", "DateLabel",
        "MarkLabel", "XLabel", "YLabel", "FullButton", "FullBasePanel", "FullRealPanel", "FullVolumePanel",
        "TriggerListPanel", "TseCheckBox", "OtcCheckBox", "FivePricePanel", "GreenPanel", "RedPanel", "BuyPanel",
        "SellPanel", "BuyRateLabel", "SellRateLabel", "BuyVTitleLabel", "SellVTitleLabel", "BuyTitleLabel",
        "SellTitleLabel", "BuyVLabel", "SellVLabel", "BuyLabel", "SellLabel", "NoDataLabel1", "NoDataLabel2",
        "NoDataLabel3", "NoDataLabel4", "Description", "LockButton", "ModeButton", "CdpButton", "SettingButton",
        "BigBasePanel", "LargeNameLabel", "BigPanel", "NetFundsPanel", "DetailBasePanel", "DetailListBox",
        "ItemListPanel", "BoardPanel", "TriggerPanel", "LinePanel", "TriggerLabel", "NameLabel", "TimeLabel",
        "MessageLabel", "PriceLabel", "StateLabel", "DecLabel", "NoneLabel", "ScrollBar1" };
    // The numbered controls are added to the same list, here BullButton0 to BullButton3 and
    // BearButton0 to BearButton3. The one list is then held against the fixture's chart and
    // against both charts from the registry.
    for (int i = 0; i < 4; ++i)
        for (const char* f : { "BullButton%d", "BearButton%d" }) {
            char name[32];
            std::snprintf(name, sizeof name, f, i);
            names.push_back(name);
        }
    for (int i = 0; i < 3; ++i)
        for (const char* f : { "LastCheckBox%d", "TodayCheckBox%d", "LastonCheckBox%d", "TodayonCheckBox%d" }) {
            char name[32];
            std::snprintf(name, sizeof name, f, i);
            names.push_back(name);
        }
    for (int i = 0; i < 2; ++i)
        for (const char* f : { "DayButton%d", "FuncButton%d", "MenuButton%d" }) {
            char name[32];
            std::snprintf(name, sizeof name, f, i);
            names.push_back(name);
        }
    for (const std::string& name : names)
        EXPECT_NE(chart->Control(name), nullptr) << name;

    // Both forms come from the registry; the variant loads its own layout
    // with the same controls and asks under its own tag.
    for (const char* className : { "AnalyseVoxaRealtimeChartUI", "AnalyseVoxaChartUI" }) {
        SCOPED_TRACE(className);
        auto* made = dynamic_cast<AnalyseVoxaRealtimeChartUI*>(MakeAnalysisScreen(className, page));
        // A class name missing from the registry and an object of another type both end as null
        // here, and the lines below use the pointer, so this has to stop the test.
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->ClassName(), className);
        ASSERT_TRUE(made->Create(false));
        for (const std::string& name : names)
            EXPECT_NE(made->Control(name), nullptr) << name;
        // Charts from the registry do not pass through the fixture's `chart` member, so TearDown
        // does not reach them and each is released in its own round.
        made->Release();
    }
}

TEST_F(VoxaChartTest, RangesGuardTheirDivisions)
{
    struct Case {
        double reference, limitUp, high, low;
        double limitTop, limitBottom, dataTop, dataBottom;
    };
    // A limitUp of 9999 stands for a stock without limits. The data range follows the larger move
    // from the reference: 105 against 96 is 5 % and gives 106 and 94, 3.456 % gives 104 and 96,
    // and 12.3 % is held at 10 %, giving 110 and 90.
    const Case cases[] = {
        // No limits, within 10 %: 1.1 and 0.9 as single-precision factors.
        { 100, 9999, 105, 96, double(1.1f) * 100, double(0.9f) * 100, 106, 94 },
        // 12.3 % up: whole tenths, 20 %.
        { 100, 9999, 112.3, 99, 120, 80, 110, 90 },
        // 3.456 %: 4 % for the data range.
        { 100, 110, 103.456, 99, 110, 90, 104, 96 },
        // No reference yet: no range, no division.
        { 0, 9999, 10, 5, 0, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.high);
        double limit[2], data[2];
        voxa::LimitRange(c.reference, c.limitUp, 90, c.high, c.low, limit);
        voxa::DataRange(c.reference, c.high, c.low, data);
        // The limit range may come from single-precision factors, where 1.1 times 100 is about
        // 110.000002, so it gets the wider tolerance. The data range is compared almost exactly.
        EXPECT_NEAR(limit[0], c.limitTop, 1e-4);
        EXPECT_NEAR(limit[1], c.limitBottom, 1e-4);
        EXPECT_NEAR(data[0], c.dataTop, 1e-9);
        EXPECT_NEAR(data[1], c.dataBottom, 1e-9);
    }
    // A top or bottom on the reference: labels on the middle, all finite.
    for (auto [top, bottom] : { std::pair { 100.0, 100.0 }, std::pair { 100.0, 90.0 }, std::pair { 110.0, 100.0 } }) {
        // The three pairs leave no room on both sides of the reference, below it, and above it. A
        // division by such an empty half would print "nan" or "inf" in a label or throw its offset
        // off the 300 pixel plot.
        const std::vector<voxa::AxisLabel> labels = voxa::PriceLabels(top, 100, bottom, 300, "%.02f");
        ASSERT_EQ(labels.size(), 11u);
        for (const voxa::AxisLabel& l : labels) {
            EXPECT_EQ(l.text.find("nan"), std::string::npos);
            EXPECT_EQ(l.text.find("inf"), std::string::npos);
            EXPECT_GE(l.offset, 0);
            EXPECT_LE(l.offset, 300);
        }
        // Eleven labels put five on each side of the reference, so index 5 is the reference itself
        // and sits at half of 300, even where one side has no height.
        EXPECT_EQ(labels[5].offset, 150);
    }
    // A short plot shows every second, third or fifth label from the
    // reference, never two over one another; the reference always.
    struct Shown {
        float spacing;
        const char* labels; // 11 flags, top to bottom
    };
    // With 18 pixels needed for a label, the step is the smallest one that clears them: spacing 10
    // takes every second (20), 7 every third (21), 4 every fifth (20). Steps count outwards from
    // index 5, so spacing 7 shows 2, 5 and 8. At spacing 2 the next label would be nine steps away
    // and off the list, and spacing 0 must not be divided by.
    for (const Shown& c : { Shown { 20, "11111111111" }, Shown { 10, "01010101010" }, Shown { 7, "00100100100" },
                            Shown { 4, "10000100001" }, Shown { 2, "00000100000" }, Shown { 0, "00000100000" } }) {
        std::string got;
        for (int32_t i = 0; i < 11; ++i)
            got += voxa::PriceLabelShown(i, c.spacing, 18) ? '1' : '0';
        EXPECT_EQ(got, c.labels) << c.spacing;
    }
    // The scale goes up to the next ten and leaves whole tens as they are. No volume gives 0, so
    // whoever divides by the scale has to expect it.
    EXPECT_EQ(voxa::VolumeScale(1234), 1240);
    EXPECT_EQ(voxa::VolumeScale(1230), 1230);
    EXPECT_EQ(voxa::VolumeScale(0), 0);
}

TEST_F(VoxaChartTest, TheLiveBarFollowsTheQuoteClock)
{
    struct Case {
        const char* quote;
        int32_t minutes; // bars from 09:00
        int32_t live;    // expected live time, -1 none
    };
    // A bar is named by the end of its minute: 10:14:00 belongs to the bar of 10:15, which is 4500
    // seconds after 09:00. Of 75 bars the last is at 74 x 60 = 4440, so 10:13:59, whose bar would
    // also be 4440, adds nothing. In the same way 13:29:59 leads to 16200, which 271 bars already
    // hold. A time that cannot be read gives no live bar.
    const Case cases[] = {
        { "2024/05/06 10:14:00", 75, 4500 }, // a minute holds its own first second
        { "2024/05/06 10:15:00", 75, 4560 },
        { "2024/05/06 10:15:01", 75, 4560 },
        { "2024/05/06 13:29:59", 271, -1 }, // the last bar is at 16200
        { "2024/05/06 10:13:59", 75, -1 },  // the current minute is already listed
        { "2024/05/06 xx", 75, -1 },
    };
    chart->SetVisible(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quote);
        Morning(c.minutes, c.quote);
        // The series is loaded first, because the live bar is judged against the bars already
        // listed: it appears for a later minute and carries the volume they do not account for.
        chart->LoadMinuteSeries();
        chart->UpdateLiveBar();
        // Any negative time means that there is no live bar, so all of them are brought to -1
        // before comparing.
        EXPECT_EQ(chart->liveBar.time < 0 ? -1 : chart->liveBar.time, c.live);
        if (c.live >= 0) {
            EXPECT_EQ(chart->liveBar.volume, 25);
            // The close is the quote's matchPrice. The other candidates differ, with matchValue3
            // at 100.2 and the last of 75 bars at 99.3, so a value taken from the wrong place
            // would show.
            EXPECT_FLOAT_EQ(chart->liveBar.close, 100.5f);
            EXPECT_EQ(chart->liveBar.timeText.substr(0, 11), "2024/05/06 ");
            EXPECT_EQ(chart->selectedMinute, -1);
        }
    }
}

TEST_F(VoxaChartTest, SelectionDayLevelsAndScales)
{
    chart->SetVisible(true);
    Morning(3, "2024/05/06 09:02:00"); // bars at 0, 60, 120 s
    chart->LoadMinuteSeries();
    ASSERT_EQ(chart->series.size(), 3u);
    const float w = float(chart->Control("RealTimePanel")->Width);
    // Pointer positions are whole pixels, so the expected places are cut to whole pixels too.
    auto xOf = [w](float t) { return int32_t(AnalyseVoxaRealtimeChartUI::TimeX(t, w)); };
    // The plot's width spans the 16200 seconds from 09:00 to 13:30, which makes `s` the pixels for
    // one second. A bar is drawn over three quarters of its minute, so `half` is 22.5 seconds
    // wide; one pixel more puts the pointer in the gap after bar 1.
    const float s = w / 16200.0f, half = 60 * s * 0.75f * 0.5f;
    chart->crosshairOn = true;
    struct Case {
        int32_t x;
        int32_t selected;
    };
    const Case cases[] = {
        { 0, 0 },                                   // at the first bar
        { xOf(60) + int32_t(half) + 1, 1 },         // past bar 1's half width: the earlier bar
        { xOf(120), 2 },
        { int32_t(w) - 1, 2 },                      // right of the last bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        chart->mousePoint[0] = c.x;
        chart->mousePoint[1] = 10;
        chart->SelectAtPointer();
        EXPECT_EQ(chart->selectedMinute, c.selected);
    }
    chart->crosshairOn = false;

    // The daily list's last record is today's: the levels come from the one before.
    center->dailyKLine.Clear();
    center->dailyKLine.SetKey("2330");
    // Today's high of 200 is there to be noticed. Taken by mistake, it would move the CDP from 100
    // to (200 + 96 + 2 x 100) / 4 = 124 and the last day's high from 104 to 200.
    for (const char* date : { "20240503", "20240506" }) {
        RefPtr<GameCenter::CandleChartData> bar = MakeRef<GameCenter::CandleChartData>();
        bar->date = date;
        bar->open = 101;
        bar->high = std::string(date) == "20240503" ? 104 : 200;
        bar->low = 96;
        bar->close = 100;
        bar->cell23 = 98;
        center->dailyKLine.Add(bar.Detach());
    }
    RefPtr<GameCenter::EmaData> ema = MakeRef<GameCenter::EmaData>();
    ema->text = "20240503";
    ema->ema = 97.5f;
    center->ema23Series.Add(ema.Detach());
    chart->ComputeDayLevels();
    // From high 104, low 96 and close 100, the CDP is (104 + 96 + 2 x 100) / 4 = 100. AH and AL
    // lie the day's span of 8 above and below it. NH is 2 x 100 - 96 = 104 and NL is 2 x 100 - 104
    // = 96. The array is ordered by price, highest first, with the CDP in the middle.
    EXPECT_FLOAT_EQ(chart->cdp[2], 100); // CDP
    EXPECT_FLOAT_EQ(chart->cdp[0], 108); // AH
    EXPECT_FLOAT_EQ(chart->cdp[1], 104); // NH
    EXPECT_FLOAT_EQ(chart->cdp[3], 96);  // NL
    EXPECT_FLOAT_EQ(chart->cdp[4], 92);  // AL
    EXPECT_DOUBLE_EQ(chart->lastDay[1], 104);
    EXPECT_FLOAT_EQ(chart->dailyMa[0], 98);
    EXPECT_FLOAT_EQ(chart->ema23, 97.5f);
    // A switched-on level widens the data range symmetrically.
    chart->cdpOn[0] = true;
    // ComputeDayLevels has to run before this, since the scales take the level's value from `cdp`.
    // AH at 108 is 8 above the reference, so the bottom must go down by at least as much, to 92,
    // although no price of the day is near it.
    chart->ComputeScales();
    EXPECT_GE(chart->priceTop, 108);
    EXPECT_LE(chart->priceBottom, 92);
}

TEST_F(VoxaChartTest, TradeCellsMarkLimitsSidesAndOrderSizes)
{
    tradecells::TradeQuote quote;
    quote.reference = 100;
    quote.limitUp = 110;
    quote.limitDown = 90;
    struct Case {
        const char* time;
        double price, bid, ask;
        int32_t volume;
        bool first, newest;
        const char* bidCell;
        const char* askCell;
        const char* priceCell;
        char volumeColour;
        bool marked;
    };
    const std::string market = GetText(tradecells::kMarketPriceText);
    // The bid, ask and price cells start with 1 at a limit price and 0 otherwise, then r, g or n
    // for above, below or on the reference, then the text. 110.00005 still counts as the limit of
    // 110, so the comparison has a tolerance. A bid of -1 prints dashes, and an ask of 0 prints
    // the market price text, written as a null askCell here.
    const Case cases[] = {
        // Prices from 50 to 500 print with one decimal.
        { "2024/05/06 10:00:00", 110.00005, 109.5, 110, 1, false, false, "0r109.5", "1r110.0", "1r110.0", 'r', false },
        { "2024/05/06 10:00:00", 95, 94.5, 95.5, 1, false, false, "0g94.5", "0g95.5", "0g95.0", 'n', false },
        { "2024/05/06 10:00:00", 100, -1, 0, 1, false, false, "0n- -", nullptr, "0n100.0", 'n', false },
        { "2024/05/06 10:00:00", 99.5, 99.5, 100, 900, false, false, "0g99.5", "0n100.0", "0g99.5", 'g', true },
        { "2024/05/06 09:00:00", 99.5, 99.5, 100, 900, true, false, "0g99.5", "0n100.0", "0g99.5", 'g', false },
        { "2024/05/06 13:30:00", 99.5, 99.5, 100, 900, false, true, "0g99.5", "0n100.0", "0g99.5", 'g', false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.time) + " " + std::to_string(c.price));
        StockTick tick {};
        // The tick keeps its time in a fixed array. Bounding the copy by the array's size keeps
        // the text inside it and terminated.
        std::snprintf(tick.timeText, sizeof tick.timeText, "%s", c.time);
        tick.price = c.price;
        tick.bid = c.bid;
        tick.ask = c.ask;
        tick.volume = c.volume;
        std::string cells[tradecells::kCellsPerTrade];
        tradecells::TradePlace place;
        place.first = c.first;
        place.newest = c.newest;
        tradecells::EncodeTrade(tick, quote, place, cells);
        // The first eleven characters are the date and the space after it, so the cell shows
        // "10:00:00".
        EXPECT_EQ(cells[0], std::string(c.time).substr(11));
        EXPECT_EQ(cells[1], c.bidCell);
        EXPECT_EQ(cells[2], c.askCell ? std::string(c.askCell) : "0n" + market);
        EXPECT_EQ(cells[3], c.priceCell);
        // The colour is read from the second character, so a shorter cell has to end the test
        // here.
        ASSERT_GE(cells[4].size(), 2u);
        // The volume's colour tells the side: a trade at the ask is red, one at the bid green, and
        // one between them, such as 95 between 94.5 and 95.5, has none.
        EXPECT_EQ(cells[4][1], c.volumeColour);
        // The last three cases share price and volume and differ in place and time. The 900 lots
        // are marked in the middle of the list, but not as the first trade or as the newest.
        EXPECT_EQ(!cells[5].empty(), c.marked);
    }
}

namespace {

// The key is the minute as twelve digits followed by the symbol, so "202405061000" becomes
// "2024050610002330". The sign of `change` sets the direction, and `current` says whether the
// trigger matches now, which decides on a mark for most codes below.
RefPtr<GameCenter::StrategyHistory> VoxaTrigger(const std::string& key, const std::string& id, bool current,
                                                 float change = 1)
{
    RefPtr<GameCenter::StrategyHistory> r = MakeRef<GameCenter::StrategyHistory>();
    r->key = key + "2330";
    r->symbol = "2330";
    r->id = id;
    r->price = 101;
    r->change = change;
    r->change_range = change;
    r->current_match = current;
    return r;
}

} // namespace

TEST_F(VoxaChartTest, TriggersOrderMarkAndStamp)
{
    chart->SetVisible(true);
    Morning(30, "2024/05/06 10:15:00");
    center->stockHistory.Clear();
    for (auto r : { VoxaTrigger("202405061000", "907", false), VoxaTrigger("202405061000", "911", false),
                    VoxaTrigger("202405061400", "901", true), VoxaTrigger("202405060930", "902", false),
                    VoxaTrigger("202405060931", "902", true), VoxaTrigger("202405060932", "905", true),
                    VoxaTrigger("202405030932", "901", true), VoxaTrigger("202405060933", "T01", false, -1) })
        center->stockHistory.Add(r.Detach());
    // Eight records go in and seven rows come out: the one dated 20240503 is not of the trading
    // day. They are added out of order, so the expected order can only come from sorting.
    chart->BuildTriggers();
    std::vector<std::string> order;
    for (const voxa::TriggerRow& row : chart->triggerRows)
        order.push_back(row.code + "@" + row.time.substr(0, std::min<size_t>(5, row.time.size())));
    // Newest first; at one minute the larger code; "1400" after every timed row.
    const std::vector<std::string> expected = { "911@10:00", "907@10:00", "T01@09:33", "905@09:32",
                                                "902@09:31", "902@09:30", "901@" };
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(chart->triggerRows.front().header);
    EXPECT_FALSE(chart->triggerRows[1].header);
    std::vector<std::string> marks;
    // A mark's time is in seconds after 09:00, so 09:31 is 31 x 60 = 1860 and 09:33 is 1980.
    for (const voxa::TriggerMark& m : chart->triggerMarks)
        marks.push_back(m.code + ":" + std::to_string(m.time) + ":" + std::to_string(m.stamp));
    // 907 and 911 are not matching now; 902 only with its flag; 905 never;
    // "1400" gets none; a code that does not start with 9 always one (and,
    // comparing above "907" as text, the wide stamp).
    const std::vector<std::string> expectedMarks = { "902:1860:2", "T01:1980:2" };
    EXPECT_EQ(marks, expectedMarks);
    // The code counts as well as the text: the same "ab" gives 3 for 907 and 909 but 2 for 908.
    // For 901 the count is in characters, so one three-byte character gives 1 and two give 2.
    EXPECT_EQ(voxa::StampOf("ab", "907"), 3);
    EXPECT_EQ(voxa::StampOf("ab", "909"), 3);
    EXPECT_EQ(voxa::StampOf("ab", "908"), 2);
    EXPECT_EQ(voxa::StampOf("\xe7\xaa\x81", "901"), 1);
    EXPECT_EQ(voxa::StampOf("\xe7\xaa\x81\xe7\xa0\xb4", "901"), 2);
    // A press on a stamp hides its mark; a second shows it again.
    ASSERT_FALSE(chart->triggerMarks.empty());
    // This refers to an element of the vector, so it holds only as long as the presses change the
    // mark in place and do not rebuild the list.
    voxa::TriggerMark& first = chart->triggerMarks.front();
    // The press lands one pixel inside the stamp's left edge, which is within the stamp only if
    // the stamp is wider than that.
    ASSERT_GT(first.width, 2);
    chart->OnTriggerStripPress(first.x + 1, 5);
    EXPECT_FALSE(first.shown);
    chart->OnTriggerStripPress(first.x + 1, 5);
    EXPECT_TRUE(first.shown);
}

TEST_F(VoxaChartTest, LegendLinesFollowTheSwitches)
{
    chart->SetVisible(true);
    Morning(30, "2024/05/06 09:29:00");
    chart->LoadMinuteSeries();
    auto* description = Get<VCHTMLViewer>("Description");
    auto* cdpButton = Get<VCButton>("CdpButton");
    ASSERT_NE(description, nullptr);
    ASSERT_NE(cdpButton, nullptr);
    // The five arrays share a loop over their first three flags. `cdpOn` has five, so its last two
    // are cleared separately; a flag left on from an earlier step would add legend lines and upset
    // the exact line counts.
    auto reset = [&] {
        for (bool* flags : { chart->cdpOn, chart->lastDayOn, chart->todayOn, chart->minuteMaOn, chart->dailyMaOn })
            for (int i = 0; i < 3; ++i)
                flags[i] = false;
        chart->cdpOn[3] = chart->cdpOn[4] = false;
        chart->ema5On = chart->ema30On = chart->ema23On = false;
    };
    // Every switch off: the header between "<b>" and "<br>", then "</b>".
    reset();
    cdpButton->Down = false;
    // SelectLatest also rebuilds the legend, so the switches have to be set before it is called.
    chart->SelectLatest();
    ASSERT_EQ(description->Document.size(), 4u) << Joined(description);
    EXPECT_EQ(description->Document[0], "<b>");
    EXPECT_EQ(description->Document[2], "<br>");
    EXPECT_EQ(description->Document[3], "</b>");
    // The CDP button down with only the CDP value: one line, one "<br>" after it.
    chart->cdpOn[2] = true;
    chart->cdp[2] = 100;
    cdpButton->Down = true;
    chart->SelectLatest();
    ASSERT_EQ(description->Document.size(), 6u) << Joined(description);
    EXPECT_EQ(description->Document[3], "<font color=\"#F8C91C\">CDP:&nbsp;100.00 ");
    EXPECT_EQ(description->Document[4], "<br>");
    // Day levels with the CDP button up: the day lines and one "<br>", no CDP.
    cdpButton->Down = false;
    chart->lastDayOn[1] = true;
    chart->lastDay[1] = 104;
    chart->SelectLatest();
    const std::string text = Joined(description);
    EXPECT_EQ(text.find("CDP:"), std::string::npos);
    EXPECT_NE(text.find("104.00"), std::string::npos);
    // A bar on the reference: white, no plus sign, neither rise nor fall text.
    reset();
    // The page's bar is changed, not the chart's copy, so the series must be loaded again before
    // the legend can show the new close.
    day->m_minuteBars.back().close = 100;
    chart->LoadMinuteSeries();
    chart->SelectLatest();
    const std::string header = description->Document[1];
    EXPECT_NE(header.find("<font color=\"#ffffff\">100.00 0.00(0.00%)</font>"), std::string::npos) << header;
    EXPECT_EQ(header.find(GetText(1)), std::string::npos);
    EXPECT_EQ(header.find(GetText(2)), std::string::npos);
    // The crosshair on the top of the range sits at y 0.
    chart->priceTop = 100;
    chart->priceBottom = 90;
    chart->BuildLegends();
    EXPECT_EQ(chart->cursorPoint[1], 0);
}

TEST_F(VoxaChartTest, LegendLinesKeepCharactersAndClosingTagsWhole)
{
    const std::string cjk = "\xe4\xbb\x8a\xe6\x97\xa5"; // two three-byte characters
    std::string longLine = "<font color=\"#FF8E2B\">";
    for (int i = 0; i < 12; ++i)
        longLine += cjk;
    longLine += "</font> ";
    // The line is 22 bytes of opening tag, 72 of text and 8 of closing tag with its space, 102 in
    // all. Within 62 bytes the two tags leave 32 for the text, which hold at most ten whole
    // characters, or 30 bytes.
    const std::string cut = voxa::LimitLegendLine(longLine);
    EXPECT_LE(cut.size(), 62u);
    EXPECT_EQ(cut.substr(cut.size() - 8), "</font> ");
    // Leaves out the 22 bytes before the text and the 8 after it, 30 together. What remains is
    // made of three-byte characters, so a length that 3 does not divide means a cut inside one.
    const std::string body = cut.substr(22, cut.size() - 30);
    EXPECT_EQ(body.size() % 3, 0u) << "a character was split";
    EXPECT_EQ(voxa::LimitLegendLine("short"), "short");
}

TEST_F(VoxaChartTest, MessagesStartTheirRequestsAndFiveMinuteTokensResend)
{
    Morning(30, "2024/05/06 09:29:00");
    chart->SetVisible(true);
    // Lets what becoming visible has set going run first. The connection's counts are never reset,
    // so each check below compares with a count taken just before it.
    chart->Update(0.01f);
    // Message 24: p1 0 starts both EMA timers, 300 only the five-minute one
    // (once both were asked), 1800 both.
    struct Case {
        int64_t p1;
        size_t five, thirty;
    };
    const Case cases[] = { { 0, 1, 1 }, { 300, 1, 0 }, { 1800, 1, 1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p1);
        const size_t five = connection.Count("ema/5mk"), thirty = connection.Count("ema/30mk");
        // The message only arms the timers; the requests go out in the following Update, so the
        // counts are read after that.
        Send(ViewPageframeUI::MsgMinuteBarsBuilt, c.p1, 30);
        chart->Update(0.01f);
        EXPECT_EQ(connection.Count("ema/5mk") - five, c.five);
        EXPECT_EQ(connection.Count("ema/30mk") - thirty, c.thirty);
    }
    // A five-price update of another symbol is left alone.
    EXPECT_FALSE(Send(67, 0, 0, "sub-2317"));
    // 401 on the five-minute EMA asks for a token; the token's 0 sends it again.
    const size_t five = connection.Count("ema/5mk"), tokens = connection.Count("auth");
    Send(284, 401);
    EXPECT_EQ(connection.Count("auth") - tokens, 1u);
    // The refused request must not be repeated while the token is still awaited, even when time
    // passes. It goes out again after the token's reply of 0.
    chart->Update(0.01f);
    EXPECT_EQ(connection.Count("ema/5mk"), five);
    Send(GameCenter::kVoxaTokenMessage, 0);
    chart->Update(0.01f);
    EXPECT_EQ(connection.Count("ema/5mk") - five, 1u);
    // A weekly reply with 0 re-arms the daily levels instead of the 23-day EMA.
    const size_t ema23 = connection.Count("ema/23");
    EXPECT_TRUE(Send(GameCenter::kKLineMessage, 0, 2));
    chart->Update(0.01f);
    EXPECT_EQ(connection.Count("ema/23"), ema23);
    // The daily levels are armed with 5 seconds, of which the Update above has used 0.01, hence
    // the tolerance of 0.02.
    EXPECT_NEAR(chart->requests.Countdown(AnalyseVoxaRealtimeChartUI::TimerDailyLevels), 5.0f, 0.02f);
}

TEST_F(VoxaChartTest, TheLineOptionsDialogSavesOnlyOnOk)
{
    chart->SetVisible(true);
    FunnelPickUI* dialog = chart->GetLineOptionsDialog();
    ASSERT_NE(dialog, nullptr);
    // The dialog is made once and kept, so asking again must not build a second one.
    EXPECT_EQ(chart->GetLineOptionsDialog(), dialog);
    // The profile is filled before ShowModal, because the dialog takes its boxes and switches from
    // it when it opens.
    profile->CDPSwitch = 1;
    for (uint8_t& f : profile->CDP)
        f = 0;
    profile->CDP[2] = 1;
    dialog->ShowModal(true);
    VCCheckBox* box = dialog->Box(FunnelPickUI::GroupCdp, 2);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->Visible);
    // Switching off the last box turns the switch off and shows the mirrors.
    box->Checked = false;
    dialog->OnGroupCheckBoxClick(FunnelPickUI::GroupCdp);
    EXPECT_FALSE(dialog->Switch(FunnelPickUI::GroupCdp)->Down);
    EXPECT_FALSE(box->Visible);
    EXPECT_TRUE(dialog->Mirror(FunnelPickUI::GroupCdp, 2)->Visible);
    // Return closes as Cancel: the profile keeps its flags.
    UIMessage key { UIMessageId::KeyDown, 13, 0, nullptr, nullptr };
    bool handled = false;
    dialog->OnMessage(key, handled);
    EXPECT_TRUE(handled);
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(dialog->DialogResult(), UI::ResultCancel);
    // The switch was turned off in the dialog, yet the profile still has 1: clicks change only the
    // controls, and the profile is written on Ok.
    EXPECT_EQ(profile->CDPSwitch, 1);
    // Ok writes them.
    dialog->ShowModal(true);
    dialog->Box(FunnelPickUI::GroupCdp, 0)->Checked = true;
    dialog->OnGroupCheckBoxClick(FunnelPickUI::GroupCdp);
    dialog->OnOkButtonClick();
    EXPECT_EQ(dialog->DialogResult(), UI::ResultOk);
    EXPECT_EQ(profile->CDP[0], 1);
    // Ok must reach the chart as well as the profile, so the line appears without the chart being
    // built anew.
    EXPECT_TRUE(chart->cdpOn[0]);
}

TEST_F(VoxaChartTest, FailedRepliesLeaveWhatTheChartShowed)
{
    Morning(30, "2024/05/06 09:29:00");
    for (int m = 0; m < 3; ++m) {
        PageframeLargePower p;
        // The minute is added as a single digit after "0", so this text is right for m from 0 to
        // 9.
        p.timeText = "20240506090" + std::to_string(m);
        p.seconds = m * 60;
        p.amount1 = 100 * (m + 1);
        day->m_largePower.push_back(p);
    }
    chart->SetVisible(true);
    chart->LoadMinuteSeries();
    chart->LoadNetFunds();
    chart->ema5Points = { { 0, 99 }, { 300, 100 } };
    chart->cdp[2] = 100;
    // The sizes are noted and checked to be above zero first; with empty lists, "nothing changed"
    // would hold without proving anything.
    const size_t bars = chart->series.size(), points = chart->bigOrders.size();
    ASSERT_GT(bars, 0u);
    ASSERT_EQ(points, 3u);
    // Failures in a row: the daily levels try again after 5, 10, then 20
    // seconds; the EMA lines too, unless the token was refused (then the new
    // token sends them).
    struct Failure {
        int32_t code;
        float daily, ema5;
    };
    for (const Failure& f : { Failure { 500, 5, 5 }, Failure { 9039, 10, 10 }, Failure { 401, 20, 0 } }) {
        SCOPED_TRACE(f.code);
        // Stopping the timer clears what the round before left, so the countdown read below comes
        // from this failure alone. After the 401 it has to stay at 0, where a leftover 10 would
        // hide the difference.
        chart->requests.Stop(AnalyseVoxaRealtimeChartUI::TimerEma5);
        Send(284, f.code);
        Send(283, f.code);
        Send(GameCenter::kSellBuyMinutesMessage, f.code);
        Send(GameCenter::kKLineMessage, f.code, 1);
        EXPECT_EQ(chart->ema5Points.size(), 2u);
        EXPECT_EQ(chart->bigOrders.size(), points);
        EXPECT_EQ(chart->series.size(), bars);
        EXPECT_FLOAT_EQ(chart->cdp[2], 100);
        // No Update runs between the failures and this reading, so the countdown still shows the
        // full delay. It doubles with each failure in a row, whatever the code, and the order of
        // the three cases therefore matters.
        EXPECT_NEAR(chart->requests.Countdown(AnalyseVoxaRealtimeChartUI::TimerDailyLevels), f.daily, 0.01f);
        EXPECT_NEAR(chart->requests.Countdown(AnalyseVoxaRealtimeChartUI::TimerEma5), f.ema5, 0.01f);
    }
}

// The line options dialog over a page of the main frame: its dim cover is
// the whole window and its board lies within it, at every window size (it
// took the page's origin and reached past the window's bottom).
struct LineOptionsInTheFrame : DialogTest {
};

TEST_F(LineOptionsInTheFrame, TheCoverFillsTheWindowAndTheBoardLiesWithinIt)
{
    // The center is local to the test and the frame reaches it through a static pointer, so that
    // pointer has to be cleared at the end, after the frame is gone.
    GameCenter center(nullptr, nullptr);
    MainFrameUI::SetDataCenter(&center);
    auto* frame = new MainFrameUI();
    ASSERT_TRUE(frame->Create(true));
    frame->ChangePage(frame->MenuButton(0));
    auto* dialog = new FunnelPickUI();
    ASSERT_TRUE(dialog->Create(false));
    // The dialog becomes a child of the frame, not of the page opened above, so its origin is the
    // window's. At the end only the frame is released.
    frame->Children().Add(dialog);
    for (const auto& [w, h] : { std::pair<int32_t, int32_t> { 1366, 768 }, { 1280, 683 }, { 1920, 1080 } }) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        manager->Resize(w, h);
        // The manager's new size is followed by the message that tells the components, and the
        // dialog opens after both, so it is laid out for the new window.
        manager->SendMessage(UIMessageId::Resized, 0, 0);
        dialog->ShowModal(true);
        Frame(0.05f);
        int32_t x = 0, y = 0, cw = 0, ch = 0;
        dialog->GetPosition(x, y);
        dialog->GetClientSize(cw, ch);
        // Comparing the four numbers as one list shows position and size together when the check
        // fails.
        EXPECT_EQ(std::vector<int32_t>({ x, y, cw, ch }), std::vector<int32_t>({ 0, 0, w, h }));
        const VisualComponent* cover = dialog->Controls().FindByName("BasePanel")->GetComponent();
        EXPECT_EQ(std::vector<int32_t>({ cover->Left, cover->Top, cover->Width, cover->Height }),
                  std::vector<int32_t>({ 0, 0, w, h }));
        const VisualComponent* board = dialog->Controls().FindByName("BgPanel")->GetComponent();
        EXPECT_GE(board->Top, 0);
        EXPECT_LE(board->Top + board->Height, h);
        // The dialog is closed before the next size, so each round tests a fresh opening and not a
        // dialog that was resized while open.
        dialog->OnCancelButtonClick();
        Frame(0.05f);
    }
    frame->Release();
    // One more frame runs after the release while the center still exists, and only then is the
    // static pointer cleared.
    Frame(0);
    MainFrameUI::SetDataCenter(nullptr);
}
