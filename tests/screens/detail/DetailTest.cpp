// The stock detail page on its layout: what each period offers, the bar
// series from the data center's lists and the quote store, the newest bar's
// minute slot, the visible range's zoom and date range, and the minute
// refresh hours.
#include "DetailFixture.h"

#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/HTTPConnection.h"
#include "platform/linux/StateReport.h"
#include "screens/common/TimePickUI.h"
#include "screens/frame/PageMakers.h"

#include <algorithm>
#include <climits>

namespace {

int64_t g_now = 0;
time_t FixedNow() { return time_t(g_now); }
void SetClock(int year, int month, int day, int hour, int minute)
{
    g_now = TaiwanEpochSeconds(year, month, day, hour, minute, 0);
}

bool Shown(const VisualComponent* c) { return c && c->Visible; }

} // namespace

TEST_F(DetailTest, EachPeriodOffersItsOverlaysTabsPanelsAndLoad)
{
    const struct {
        int32_t period;
        size_t overlays;
        size_t tabs;
        bool restore, netFlow;
        int32_t stage; // the stage armed, or -1: a rebuild
    } cases[] = {
        { ViewDetailUI::kDayPeriod, 15, 16, true, false, ViewDetailUI::StageDailyKLine },
        { ViewDetailUI::kWeekPeriod, 8, 9, true, false, ViewDetailUI::StageWeeklyKLine },
        { ViewDetailUI::kMonthPeriod, 8, 9, true, false, ViewDetailUI::StageMonthlyKLine },
        { 3, 8, 6, false, false, -1 },
        { 0, 8, 6, false, true, -1 },
    };
    Show("2330", ViewDetailUI::kDayPeriod);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        view->OnPeriodButton(view->m_periodButtons[c.period]);
        EXPECT_EQ(view->PeriodIndex(), c.period);
        EXPECT_EQ(view->OverlayStrip().size(), c.overlays);
        EXPECT_EQ(view->TabStrip().size(), c.tabs);
        EXPECT_EQ(Shown(view->m_restoreButton), c.restore);
        EXPECT_EQ(Shown(view->m_netFlowPanel), c.netFlow);
        EXPECT_EQ(view->VisibleCount(), ViewDetailUI::kFirstVisibleCount);
        for (int32_t s = 0; s < ViewDetailUI::kStages; ++s)
            EXPECT_EQ(view->m_dataFeed.StageCountdown(ViewDetailUI::Stage(s)) > 0, s == c.stage) << "stage " << s;
        // Every box stays hidden: the strip draws them.
        for (int32_t o = 0; o < ViewDetailUI::kOverlays; ++o)
            EXPECT_FALSE(Shown(view->OverlayBox(ViewDetailUI::Overlay(o))));
        // The strip lays its boxes side by side.
        for (size_t i = 1; i < view->OverlayStrip().size(); ++i)
            EXPECT_GT(view->OverlayStrip()[i].x, view->OverlayStrip()[i - 1].x);
    }
    // Sar, the cost lines, Calendar and Volume are not offered off the daily
    // chart, so a ticked box there does not count.
    view->OverlayBox(ViewDetailUI::OverlaySar)->Checked = true;
    EXPECT_FALSE(view->OverlayOn(ViewDetailUI::OverlaySar));
    view->OnPeriodButton(view->m_periodButtons[ViewDetailUI::kDayPeriod]);
    EXPECT_TRUE(view->OverlayOn(ViewDetailUI::OverlaySar));
}

TEST_F(DetailTest, AWeeklySwitchKeepsAnOfferedTabAndResetsOneThatIsNot)
{
    Show("2330", ViewDetailUI::kDayPeriod);
    const struct {
        int32_t before, after;
    } cases[] = { { 12, 0 }, { 3, 3 }, { 15, 15 } };
    for (const auto& c : cases) {
        view->OnPeriodButton(view->m_periodButtons[ViewDetailUI::kDayPeriod]);
        view->SelectTab(view->m_typeButtons[c.before]);
        view->OnPeriodButton(view->m_periodButtons[ViewDetailUI::kWeekPeriod]);
        EXPECT_EQ(view->SelectedTab(), c.after) << "from tab " << c.before;
    }
}

TEST_F(DetailTest, TheEventColoursComeFromTheirDisplayText)
{
    // Text 176 of media/string.txt lists twelve colours, the first rising red.
    ASSERT_EQ(view->EventColours().size(), 12u);
    EXPECT_NEAR(view->EventColours()[0].r, 0xe1 / 255.0f, 0.002f);
    EXPECT_NEAR(view->EventColours()[3].g, 0xa9 / 255.0f, 0.002f);
}

TEST_F(DetailTest, AnEmergingBoardStockShowsOnlyTheDailyChart)
{
    auto* record = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey("1101"));
    ASSERT_NE(record, nullptr);
    record->Class = StockInfo::kEmergingMarket;
    Show("1101", ViewDetailUI::kWeekPeriod);
    EXPECT_EQ(view->PeriodIndex(), ViewDetailUI::kDayPeriod);
    for (int32_t i = 0; i < ViewDetailUI::kPeriodButtons; ++i)
        EXPECT_EQ(Shown(view->m_periodButtons[i]), i == ViewDetailUI::kDayPeriod) << i;
}

class SilentConnection : public HTTPConnection {
public:
    bool Start(HTTPRequest*) override { return true; }
};

// The main frame's hand-over (what the watch-list page does on message 10)
// opens the page of key 4 on the code at day, named in the state report.
TEST_F(DetailTest, TheMainFramesHandOverOpensThePageOnTheCode)
{
    RegisterDetailScreens();
    ASSERT_TRUE(HasPageMaker("ViewDetailUI"));
    SilentConnection connection;
    GameCenter frameCenter(nullptr, &connection);
    MainFrameUI::SetDataCenter(&frameCenter);
    auto* frame = new MainFrameUI();
    ASSERT_TRUE(frame->Create(true));
    frame->PassToPage("2317", 3, std::string());
    ViewDetailUI* page = nullptr;
    for (const FramePageEntry& entry : frame->Pages())
        if (entry.shown)
            page = dynamic_cast<ViewDetailUI*>(entry.page);
    ASSERT_NE(page, nullptr) << "the page of key 4 is still a placeholder";
    ASSERT_NE(page->Stock(), nullptr);
    EXPECT_EQ(page->Stock()->code, "2317");
    EXPECT_EQ(page->PeriodIndex(), ViewDetailUI::kDayPeriod);
    Frames(0.05f, 2);
    const std::string report = StateReportText(manager.get());
    EXPECT_NE(report.find(" ViewDetailUI"), std::string::npos) << report;
    EXPECT_EQ(report.find("placeholder:ViewDetailUI"), std::string::npos) << report;
    // A second code while shown starts over on it.
    frame->PassToPage("2330", 0, std::string());
    EXPECT_EQ(page->Stock()->code, "2330");
    EXPECT_TRUE(page->Bars().empty());
    frame->Release();
    MainFrameUI::SetDataCenter(center.get());
}

TEST_F(DetailTest, MinuteBarsRestartTheirDayVolumeAndSkipShortKeys)
{
    Show("2330", 0);
    auto& list = center->minuteBars[0];
    for (const auto& [key, volume] : std::vector<std::pair<std::string, int32_t>> {
             { "202405031329", 10 }, { "202405031330", 20 }, { "2024050609", 7 }, { "202405060901", 5 },
             { "202405060902", 6 } })
        list.Add(Minute(key, volume).Detach());
    list.SetKey("2330");
    view->RebuildBars();
    const std::vector<ChartBar>& bars = view->Bars();
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_EQ(view->ShortMinuteKeys(), 1);
    const int32_t cumulative[] = { 10, 30, 5, 11 };
    for (size_t i = 0; i < bars.size(); ++i)
        EXPECT_EQ(bars[i].rawVolume, cumulative[i]) << i;
    EXPECT_EQ(bars[2].dateText2, "2024/05/06 09:01");
    EXPECT_EQ(bars[2].dateText, "05/06 09:01");
    EXPECT_EQ(bars[0].axisLabel, "05/03 13:29");
    EXPECT_EQ(bars[1].axisLabel, "");
    EXPECT_EQ(bars[2].axisLabel, "05/06 09:01"); // a new hour
    EXPECT_GT(view->m_dataFeed.StageCountdown(ViewDetailUI::StageSellBuy), 0) << "the 1-minute series asks for its net flow";

    // The same newest record is not built again (the live bar stays).
    view->MutableBars().back().close = 77;
    EXPECT_TRUE(view->BuildMinuteBars());
    EXPECT_EQ(view->Bars().back().close, 77);

    // A list another stock filled builds nothing.
    list.SetKey("2317");
    view->MutableBars().clear();
    EXPECT_FALSE(view->BuildMinuteBars());
}

TEST_F(DetailTest, DailyBarsTakeTheirDaysFromTheStocksOwnLists)
{
    Show("2330", ViewDetailUI::kDayPeriod);
    FillDays(center->dailyKLine, "2330", { "20231229", "20240102", "20240103", "20240201" });
    auto event = [&](const char* date, int32_t kind) {
        auto e = MakeRef<GameCenter::CalendarData>();
        e->text3 = date;
        e->kind = kind;
        center->calendar.Add(e.Detach());
    };
    // A meeting (kind 1) shows once a month, on its first date.
    event("2024-01-02", 1);
    event("2024-01-03", 1);
    event("2024-01-03", 2);
    event("2024-02-01", 1);
    center->calendar.SetKey("2330");
    auto indicator = MakeRef<GameCenter::IndicatorData>();
    indicator->cell0 = "20240103";
    indicator->cell6 = 42;
    center->indicators.Add(indicator.Detach());
    center->indicators.SetKey("2317"); // another stock's: not taken
    view->RebuildBars();
    const std::vector<ChartBar>& bars = view->Bars();
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_EQ(bars[0].axisLabel, "12");
    EXPECT_EQ(bars[1].axisLabel, "2024"); // a new year shows the year
    EXPECT_EQ(bars[2].axisLabel, "");
    EXPECT_EQ(bars[3].axisLabel, "02");
    EXPECT_EQ(bars[1].eventCodes, std::vector<int32_t> { 1 });
    EXPECT_EQ(bars[2].eventCodes, std::vector<int32_t> { 2 });
    EXPECT_EQ(bars[3].eventCodes, std::vector<int32_t> { 1 });
    EXPECT_EQ(bars[2].indicatorValue, 0);
    center->indicators.SetKey("2330");
    view->RebuildBars();
    EXPECT_EQ(view->Bars()[2].indicatorValue, 42);
}

TEST_F(DetailTest, AMatchGoesToTheSlotThatEndsAtOrAfterIt)
{
    Show("2330", 2);
    const struct {
        int32_t minutes, hour, minute, second;
        const char* slot; // "" for none
    } cases[] = {
        { 5, 9, 5, 0, "2024/05/06 09:05" },  { 5, 9, 5, 1, "2024/05/06 09:10" },
        { 5, 13, 31, 0, "2024/05/06 13:30" }, { 60, 13, 31, 0, "2024/05/06 14:00" },
        { 1, 9, 0, 0, "2024/05/06 09:00" },  { 15, 14, 0, 0, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minutes << " min " << c.hour << ":" << c.minute << ":" << c.second);
        view->MutableBars().clear();
        view->MergeMinuteTick(c.minutes, "2024/05/06", c.hour, c.minute, c.second, 100, 50);
        if (*c.slot == 0) {
            EXPECT_TRUE(view->Bars().empty());
            continue;
        }
        ASSERT_EQ(view->Bars().size(), 1u);
        EXPECT_EQ(view->Bars()[0].dateText2, c.slot);
    }
    // Two matches of one slot: its volume is counted from the slot before;
    // the next slot starts from the second match.
    auto& bars = view->MutableBars();
    ChartBar before;
    before.dateText2 = "2024/05/06 09:05";
    before.rawVolume = 100;
    bars = { before };
    view->MergeMinuteTick(5, "2024/05/06", 9, 6, 0, 101, 130);
    view->MergeMinuteTick(5, "2024/05/06", 9, 7, 0, 103, 150);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[1].volume, 50);
    EXPECT_EQ(bars[1].high, 103);
    EXPECT_EQ(bars[1].low, 101);
    view->MergeMinuteTick(5, "2024/05/06", 9, 11, 0, 102, 160);
    EXPECT_EQ(bars[2].volume, 10);
}

struct DetailLiveTest : DetailTest {
    ClockSourceScope clock { FixedNow };
    void SetUp() override
    {
        SetClock(2024, 5, 6, 10, 30);
        DetailTest::SetUp();
    }
    static void Quote(const std::string& code) { FeedQuoteThroughStore(code, "101.00,5,2000,99.00,20240506103000,100.50,101.00"); }
};

TEST_F(DetailLiveTest, AWeeklyBarOfTheMatchWeekIsExtendedAnOlderOneGetsANewBar)
{
    const struct {
        const char* last;
        size_t bars;
        int32_t volume;
    } cases[] = { { "20240503", 2, 2000 }, { "20240506", 1, 2000 + 300 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        Show("2330", ViewDetailUI::kWeekPeriod); // empties the lists
        FillDays(center->weeklyKLine, "2330", { c.last }, 95);
        center->weeklyKLine.At(0)->volume = 300;
        Quote("2330");
        view->RebuildBars();
        ASSERT_EQ(view->Bars().size(), c.bars);
        EXPECT_EQ(view->Bars().back().close, 101.0f);
        EXPECT_EQ(view->Bars().back().volume, c.volume);
        EXPECT_EQ(view->Bars().back().dateText2, "2024/05/06");
    }
}

TEST_F(DetailLiveTest, EmergingDailyBarsCountSharesAndTheNewestListsPricesHighestFirst)
{
    auto* record = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey("1101"));
    ASSERT_NE(record, nullptr);
    record->Class = StockInfo::kEmergingMarket;
    record->NumberOfShares = 1000000;
    Show("1101", ViewDetailUI::kDayPeriod);
    FillDays(center->dailyKLine, "1101", { "20240502", "20240503" });
    Quote("1101");
    view->SetTickVolumes({ { 10000, 5 }, { 10100, 7 }, { 9950, 2 } });
    view->RebuildBars();
    const std::vector<ChartBar>& bars = view->Bars();
    ASSERT_EQ(bars.size(), 3u);
    // Built and live bars alike: shares, and a turnover 1000 times smaller.
    for (const ChartBar& bar : bars) {
        EXPECT_TRUE(bar.volumeInShares) << bar.dateText2;
        EXPECT_FLOAT_EQ(bar.turnover, float(bar.volume) * 100.0f / 1000000.0f / 1000.0f) << bar.dateText2;
    }
    const std::vector<std::pair<float, float>> expected = { { 101.0f, 7 }, { 100.0f, 5 }, { 99.5f, 2 } };
    EXPECT_EQ(bars.back().marks, expected);
    // So the profile of the visible bars keeps every level of it.
    view->OverlayBox(ViewDetailUI::OverlayVolume)->Checked = true;
    view->OnOverlayCheck();
    int32_t counted = 0;
    for (const ViewDetailUI::ProfileLevel& level : view->VolumeProfile())
        counted += level.volume;
    EXPECT_EQ(counted, 14);
    EXPECT_EQ(view->VolumeProfileMax(), 7);
}

TEST_F(DetailTest, ThePriceVolumeReadOutFollowsThePointerAndFormatsItsLevel)
{
    Show("2330", ViewDetailUI::kDayPeriod);
    FillDays(center->dailyKLine, "2330", Weekdays(20), 120);
    view->RebuildBars();
    ChartBar& bar = view->MutableBars().back();
    bar.high = 140;
    bar.low = 100;
    bar.marks = { { 135.0f, 1234 }, { 105.0f, 20 } };
    view->OverlayBox(ViewDetailUI::OverlayVolume)->Checked = true;
    view->OnOverlayCheck();
    ASSERT_FALSE(view->VolumeProfile().empty());
    // The pointer in the middle of a level's band (levels here are 0.5 high).
    auto middleOf = [&](float price) {
        return int32_t(float(view->m_chartPanel->Height) * (view->ChartHigh() - price - 0.25f) /
                       (view->ChartHigh() - view->ChartLow()));
    };
    VCHTMLViewer* viewer = view->m_priceViewer;
    // 135 lies in the upper half: the read-out goes to the chart's bottom.
    view->OnChartMouseMove(10, middleOf(135.0f));
    ASSERT_TRUE(viewer->Visible);
    EXPECT_EQ(viewer->Document.GetText(), "成交 1234 張 @ 135.00");
    EXPECT_EQ(viewer->Top + viewer->Height, view->m_chartPanel->Top + view->m_chartPanel->Height);
    view->OnChartMouseMove(10, middleOf(105.0f));
    ASSERT_TRUE(viewer->Visible);
    EXPECT_EQ(viewer->Document.GetText(), "成交 20 張 @ 105.00");
    EXPECT_EQ(viewer->Top, view->m_chartPanel->Top);
    // A level without volume: hidden.
    view->OnChartMouseMove(10, middleOf(120.0f));
    EXPECT_FALSE(viewer->Visible);
}

TEST_F(DetailLiveTest, TheSelectedMinutePeriodIsAskedEvery15sInTradingHours)
{
    const struct {
        int hour, minute;
        bool tradingDay;
        float next;
    } cases[] = {
        { 10, 0, true, ViewDetailUI::kMinutePoll }, { 9, 0, true, ViewDetailUI::kMinutePoll },
        { 13, 31, true, ViewDetailUI::kMinutePoll }, { 13, 32, true, 0 }, { 8, 59, true, 0 }, { 10, 0, false, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << (c.tradingDay ? "" : " holiday"));
        SetClock(2024, 5, 6, c.hour, c.minute);
        center->isTradingDay = c.tradingDay;
        Show("2330", 2);
        view->m_subscriptionId = "sub-2330";
        view->m_minuteTimers[2] = 0.001f;
        view->Update(0.05f);
        EXPECT_FLOAT_EQ(view->m_minuteTimers[2], c.next);
        EXPECT_FLOAT_EQ(view->m_minuteTimers[0], ViewDetailUI::kMinuteSoon); // only the shown period runs
        view->SetVisible(false);
    }
}

TEST_F(DetailTest, TheWheelZoomStopsAtTenBarsAndAtTheSeriesKeepingTheNewestBar)
{
    Show("2330", ViewDetailUI::kDayPeriod);
    FillDays(center->dailyKLine, "2330", Weekdays(60));
    view->RebuildBars();
    ASSERT_EQ(view->Bars().size(), 60u);
    ASSERT_EQ(view->VisibleCount(), 60);
    const struct {
        float delta;
        int32_t count;
    } cases[] = { { 20, 40 }, { 35, 10 }, { 3, 10 }, { -25, 35 }, { -100, 60 } };
    view->m_scrollBar0->Position = 0;
    int32_t newest = 59;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delta);
        view->OnRegionWheel(nullptr, 10, 10, c.delta);
        EXPECT_EQ(view->VisibleCount(), c.count);
        // Sixty days are fewer than the opening window of 120: the slots of
        // the sixty still to come stay empty at the right.
        EXPECT_FLOAT_EQ(view->BarWidth(), float(view->m_chartPanel->Width) / float(c.count + 60));
        EXPECT_EQ(view->m_scrollBar0->Position + c.count - 1, newest);
        EXPECT_TRUE(view->DetachedFromEnd());
    }
    // Fewer than ten bars stay all in view.
    center->dailyKLine.Clear();
    FillDays(center->dailyKLine, "2330", Weekdays(6));
    view->OnPeriodButton(view->m_periodButtons[ViewDetailUI::kDayPeriod]);
    view->RebuildBars();
    view->OnRegionWheel(nullptr, 10, 10, 50);
    EXPECT_EQ(view->VisibleCount(), 6);
}

TEST_F(DetailTest, ADateRangeShowsTheBarsBetweenItsDays)
{
    const std::vector<std::string> days = Weekdays(30);
    Show("2330", ViewDetailUI::kDayPeriod);
    FillDays(center->dailyKLine, "2330", days);
    view->RebuildBars();
    const struct {
        std::string start, end;
        int32_t first, count;
    } cases[] = {
        { days[5], days[5], 5, 1 },     // one day
        { days[3], days[12], 3, 10 },
        { days[20], "20991231", 20, 10 }, // an end not in the series: to the newest bar
        { days[20], days[2], 20, 10 },    // an end before the start: the same
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start + " " + c.end);
        view->ShowDateRange(c.start, c.end);
        EXPECT_EQ(view->VisibleCount(), c.count);
        EXPECT_EQ(view->m_scrollBar0->Position, c.first);
        EXPECT_TRUE(view->DetachedFromEnd());
    }
    // The restore button shows the whole series again.
    view->OnRestoreButton();
    EXPECT_EQ(view->VisibleCount(), 30);
    EXPECT_EQ(view->m_scrollBar0->Position, 0);
    EXPECT_FALSE(view->DetachedFromEnd());

    // A daily list another stock filled builds nothing.
    center->dailyKLine.SetKey("2317");
    view->RebuildBars();
    EXPECT_TRUE(view->Bars().empty());
}

TEST_F(DetailTest, TheDateEditsOpenThePickerOnlyWithBars)
{
    Show("2330", ViewDetailUI::kDayPeriod);
    view->OnDateEditPress();
    EXPECT_EQ(view->TimePicker(), nullptr) << "no bars, no picker";
    FillDays(center->dailyKLine, "2330", Weekdays(30));
    view->RebuildBars();
    view->OnDateEditPress();
    TimePickUI* picker = view->TimePicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->IsVisible());
    EXPECT_EQ(picker->StartYear(), 2024);
    // A cancelled picker changes nothing.
    const int32_t count = view->VisibleCount();
    view->OnChildClosed(picker, 0);
    EXPECT_EQ(view->VisibleCount(), count);
    EXPECT_FALSE(view->DetachedFromEnd());
}

TEST_F(DetailTest, ADoubleClickShowsTheCrosshairAndASecondHidesIt)
{
    Show("2330", ViewDetailUI::kDayPeriod);
    FillDays(center->dailyKLine, "2330", Weekdays(40));
    view->RebuildBars();
    const float slot = view->BarWidth();
    view->OnChartDoubleClick(int32_t(slot * 3.5f), 20);
    EXPECT_TRUE(view->CrosshairOn());
    EXPECT_TRUE(view->DetachedFromEnd());
    view->OnChartDoubleClick(int32_t(slot * 3.5f), 20);
    EXPECT_FALSE(view->CrosshairOn());
    EXPECT_FALSE(view->DetachedFromEnd());
    // Scrolling back to the end follows the newest bar again.
    view->OnRegionWheel(nullptr, 0, 0, 20);
    view->m_scrollBar0->Position = 0;
    view->OnChartScroll();
    EXPECT_TRUE(view->DetachedFromEnd());
    view->m_scrollBar0->Position = view->m_scrollBar0->Max;
    view->OnChartScroll();
    EXPECT_FALSE(view->DetachedFromEnd());
}

TEST_F(DetailTest, ThePriceAxisSpansTheVisibleCandlesAndCheckedOverlaysAboveZero)
{
    Show("2330", ViewDetailUI::kDayPeriod);
    FillDays(center->dailyKLine, "2330", Weekdays(20), 100);
    center->dailyKLine.At(0)->high = 110;
    center->dailyKLine.At(1)->low = 90;
    center->dailyKLine.At(2)->volume = 0;
    center->dailyKLine.At(2)->equivalent = 5;
    view->RebuildBars();
    const float plain = view->ChartHigh() - view->ChartLow();
    EXPECT_GE(view->ChartHigh(), 110);
    EXPECT_LE(view->ChartLow(), 90);
    ASSERT_EQ(view->PriceGridLines().size(), 6u);
    EXPECT_EQ(view->PriceGridLines()[0].y, 0);
    // MA 240 is 0 on these 20 bars: the long averages do not pull the axis to 0.
    view->OverlayBox(ViewDetailUI::OverlayLong)->Checked = true;
    view->OnOverlayCheck();
    EXPECT_FLOAT_EQ(view->ChartHigh() - view->ChartLow(), plain);
    // A day without volume has no equivalent share.
    EXPECT_EQ(view->Ranges().equivalentRatioTop, 10);
    EXPECT_LE(view->Ranges().netFlowTop, 100);
}

TEST_F(DetailLiveTest, ASecondTickHistoryReplacesTheCountedTicks)
{
    Show("2330", ViewDetailUI::kDayPeriod);
    view->m_subscriptionId = "sub-2330";
    Quote("2330");
    bool handled = false;
    UIMessage quote = UIMessage::WithText(QuoteMessage::kQuote, "sub-2330", 0);
    view->OnMessage(quote, handled);
    auto history = [&](const std::string& matches) {
        GetRealtimeStockStore().Dispatch("sub-2330", GetText(4103),
                                         "{\"exchange\":\"TSE\",\"symbol\":\"2330\",\"match\":[" + matches + "]}", 1);
        UIMessage stored = UIMessage::WithText(QuoteMessage::kTickHistory, "sub-2330", 0);
        view->OnMessage(stored, handled);
        view->Update(0.016f);
    };
    history("\"100,2,2,0,20240506090001,100,101,1\",\"101,3,5,0,20240506090002,100,101,2\","
            "\"100,1,6,0,20240506090003,100,101,3\"");
    EXPECT_EQ(view->TickPriceVolume(), (std::map<int32_t, int32_t> { { 10000, 3 }, { 10100, 3 } }));
    // The same day's history again, after a switch of period and back: it
    // is counted from its first tick, not added to the first count.
    history("\"100,4,4,0,20240506090001,100,101,1\",\"99.5,1,5,0,20240506090002,99,100,2\","
            "\"100,1,6,0,20240506090003,100,101,3\"");
    EXPECT_EQ(view->TickPriceVolume(), (std::map<int32_t, int32_t> { { 9950, 1 }, { 10000, 5 } }));
    // A tick message of another stock changes nothing.
    UIMessage other = UIMessage::WithText(QuoteMessage::kTickHistory, "sub-2317", 0);
    view->OnMessage(other, handled);
    EXPECT_FALSE(view->m_ticksArrived);
}

// Reply values far out of range keep the page working (and defined).
TEST_F(DetailTest, OutOfRangeReplyValuesAreHeldNotOverflowed)
{
    EXPECT_GT(ViewDetailUI::VolumeTopFor(INT32_MAX), 0);
    Show("2330", 2);
    auto& bars = view->MutableBars();
    ChartBar before;
    before.dateText2 = "2024/05/06 09:05";
    before.rawVolume = -2000000000;
    bars = { before };
    view->MergeMinuteTick(5, "2024/05/06", 9, 6, 0, 101, 2000000000);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[1].volume, INT32_MAX);

    // A price-volume list spanning a huge ladder is cut, not walked whole.
    view->OnPeriodButton(view->m_periodButtons[ViewDetailUI::kDayPeriod]);
    FillDays(center->dailyKLine, "2330", Weekdays(5), 100);
    view->RebuildBars();
    view->MutableBars().back().marks = { { 9.9e6f, 1 }, { 1.0f, 1 } };
    view->OverlayBox(ViewDetailUI::OverlayVolume)->Checked = true;
    view->OnOverlayCheck();
    EXPECT_FALSE(view->VolumeProfile().empty());
    EXPECT_LE(view->VolumeProfile().size(), 20000u);
}
