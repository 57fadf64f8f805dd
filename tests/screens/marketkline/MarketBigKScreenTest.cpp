// The market K-line screen on its shipped layout, on a real GL display, with
// a data center the tests fill by hand: modes and collapse states, the
// window, the period switch from the lists at hand, the loaders, the tick
// list and the realtime merge.
#include "DialogFixture.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "engine/tables/EstimatePreset.h"
#include "globalfunc/TaiwanTime.h"
#include "net/NydraExponentStompClient.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/MarketPages.h"
#include "screens/marketkline/MarketBigKUI.h"
#include "ui/GameContext.h"
#include "support/PlaceWatch.h"

#include <memory>
#include <string>
#include <vector>

namespace {

struct MarketBigKTest : DialogTest {
    std::unique_ptr<GameCenter> center;
    MarketBigKUI* view { nullptr };

    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        MainFrameUI::SetDataCenter(center.get());
        view = Make(MarketBigKUI::kTseCode);
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        for (MarketBigKUI* v : made)
            v->Release();
        if (manager)
            manager->Update(0);
        MainFrameUI::SetDataCenter(nullptr);
        DialogTest::TearDown();
    }
    MarketBigKUI* Make(int32_t code)
    {
        auto* v = new MarketBigKUI(code);
        if (!v->Create(false))
            return nullptr;
        made.push_back(v);
        return v;
    }
    static RefPtr<GameCenter::MarketChartData> Day(const std::string& date, float close, double amount = 150000)
    {
        auto r = MakeRef<GameCenter::MarketChartData>();
        r->date = date;
        r->open = close - 1;
        r->high = close + 2;
        r->low = close - 3;
        r->close = close;
        r->volume = 1000;
        r->amount = amount;
        return r;
    }
    // `count` trading days from 2024-01-02, the list oldest first as the
    // data center keeps it.
    void FillDays(RecordList<GameCenter::MarketChartData>& list, int count, int firstMonth = 1)
    {
        for (int i = 0; i < count; ++i) {
            char date[16];
            std::snprintf(date, sizeof date, "2024%02d%02d", firstMonth + i / 28, 1 + i % 28);
            list.Add(Day(date, 17000 + float(i)).Detach());
        }
    }
    void Press(VisualComponent* control)
    {
        ASSERT_NE(control, nullptr);
        control->ClickHandler(control);
    }
    void Toggle(VCButton* arrow)
    {
        ASSERT_NE(arrow, nullptr);
        arrow->Down = !arrow->Down;
        arrow->ClickHandler(arrow);
    }
    bool Shown(const std::string& name) { return view->Control(name) && view->Control(name)->Visible; }

    std::vector<MarketBigKUI*> made;
};

TEST_F(MarketBigKTest, ShowEntersTheNormalModeWithMinuteBars)
{
    view->SetVisible(true);
    EXPECT_EQ(view->symbol, "Y9999");
    EXPECT_EQ(view->feedDestination, "/topic/taiex");
    EXPECT_FALSE(view->IsFullKLineMode());
    EXPECT_FALSE(view->IsFullRealtimeMode());
    EXPECT_TRUE(view->PeriodButton(0)->Down);
    EXPECT_TRUE(view->MinuteButton(0)->Down);
    EXPECT_EQ(view->minuteSeconds, 60);
    EXPECT_TRUE(view->KindButton(0)->Down);
    EXPECT_TRUE(Shown("ChartPanel"));
    EXPECT_TRUE(Shown("RealTimePanel"));
    EXPECT_TRUE(Shown("MatchListBox"));
    EXPECT_FALSE(Shown("LockButton"));
    EXPECT_FALSE(Shown("FullBgPanel"));
    // Kind buttons of minute bars: 0 to 4 and 10.
    for (int k = 0; k < MarketBigKUI::kKindButtons; ++k)
        EXPECT_EQ(view->KindButton(k)->Visible, k <= 4 || k == 10) << k;
    Frames(0.05f, 2);
}

TEST_F(MarketBigKTest, ModesKeepTheCollapseStatesAndScaleTheWindow)
{
    view->SetVisible(true);
    EXPECT_EQ(view->visibleBars, 60);
    // Collapse the tick list, then enter the full-screen intraday mode.
    Toggle(view->ArrowButton(MarketBigKUI::ArrowRealtime));
    EXPECT_TRUE(Shown("HalfRealPanel"));
    EXPECT_FALSE(Shown("MatchListBox"));
    Press(view->FullRealButton(0));
    EXPECT_TRUE(view->IsFullRealtimeMode());
    EXPECT_TRUE(view->ArrowButton(MarketBigKUI::ArrowFullRealtime)->Down);
    EXPECT_FALSE(Shown("FullListBox"));
    EXPECT_EQ(view->Control("FullRealPanel")->Height, view->Control("HalfRealPanel")->Height);
    Press(view->NormalButton());
    EXPECT_TRUE(view->ArrowButton(MarketBigKUI::ArrowRealtime)->Down);
    EXPECT_FALSE(Shown("MatchListBox"));

    // The sub-chart side, through arrow 3 in the full-screen K-line mode.
    Press(view->FullKButton(0));
    EXPECT_TRUE(view->IsFullKLineMode());
    EXPECT_EQ(view->visibleBars, 120);
    Toggle(view->ArrowButton(MarketBigKUI::ArrowFullKLine));
    EXPECT_FALSE(Shown("FullVolumePanel"));
    Press(view->FullRealButton(1));
    EXPECT_EQ(view->visibleBars, 60);
    Press(view->FullKButton(1));
    EXPECT_EQ(view->visibleBars, 120);
    Press(view->NormalButton());
    EXPECT_EQ(view->visibleBars, 60);
    EXPECT_TRUE(view->ArrowButton(MarketBigKUI::ArrowKLine)->Down);
    EXPECT_TRUE(Shown("HalfChartPanel"));
    EXPECT_FALSE(Shown("VolumePanel"));
    for (int k = 0; k < MarketBigKUI::kKindButtons; ++k)
        EXPECT_FALSE(view->KindButton(k)->Visible) << k;
    EXPECT_FALSE(Shown("LockButton"));
    Frames(0.05f, 2);
}

TEST_F(MarketBigKTest, DayWeekDayRebuildFromTheListsAtHand)
{
    view->SetVisible(true);
    FillDays(center->marketDailyKLine, 100);
    FillDays(center->marketWeeklyKLine, 30);
    center->marketDailyKLine.SetKey("Y9999");
    center->marketWeeklyKLine.SetKey("Y9999");
    Press(view->PeriodButton(MarketBigKUI::PeriodDay));
    ASSERT_EQ(view->bars.size(), 100u);
    EXPECT_EQ(view->bars.front().date, "20240101");
    EXPECT_EQ(view->bars.back().date, "20240416");
    EXPECT_EQ(view->bars.front().longLabel, "2024/01/01");
    EXPECT_EQ(view->bars.front().shortLabel, "01/01");
    EXPECT_EQ(view->bars.front().axisLabel, "01");
    EXPECT_EQ(view->bars[28].axisLabel, "02");
    EXPECT_TRUE(view->bars[1].axisLabel.empty());
    EXPECT_DOUBLE_EQ(view->bars.front().amount, 1500);
    EXPECT_NE(view->bars.back().ma20, 0);
    // Kind buttons of day bars: all eleven.
    for (int k = 0; k < MarketBigKUI::kKindButtons; ++k)
        EXPECT_TRUE(view->KindButton(k)->Visible) << k;
    EXPECT_EQ(view->ScrollBar()->Max, 40);
    EXPECT_EQ(view->ScrollBar()->Position, 40);

    Press(view->PeriodButton(MarketBigKUI::PeriodWeek));
    EXPECT_EQ(view->bars.size(), 30u);
    for (int k = 0; k < MarketBigKUI::kKindButtons; ++k)
        EXPECT_EQ(view->KindButton(k)->Visible, k != 8 && k != 9) << k;
    Press(view->PeriodButton(MarketBigKUI::PeriodDay));
    EXPECT_EQ(view->bars.size(), 100u);
    Frames(0.05f, 2);
}

TEST_F(MarketBigKTest, ShortAndBadRecordsAreSkipped)
{
    view->SetVisible(true);
    center->marketDailyKLine.Add(Day("20240102", 100).Detach());
    center->marketDailyKLine.Add(Day("2024010", 100).Detach()); // short
    center->marketDailyKLine.Add(Day("2024x103", 100).Detach()); // not digits
    center->marketDailyKLine.Add(Day("20240104", 101).Detach());
    center->marketDailyKLine.SetKey("Y9999");
    Press(view->PeriodButton(MarketBigKUI::PeriodDay));
    ASSERT_EQ(view->bars.size(), 2u);
    EXPECT_EQ(view->bars[1].date, "20240104");
}

TEST_F(MarketBigKTest, WheelKeepsTenBarsAndTheNewestInPlace)
{
    view->SetVisible(true);
    FillDays(center->marketDailyKLine, 100);
    center->marketDailyKLine.SetKey("Y9999");
    Press(view->PeriodButton(MarketBigKUI::PeriodDay));
    VisualComponent* chart = view->Control("ChartPanel");
    view->OnRegionWheel(chart, 10, 10, 55); // 60 - 55 = 5: at least 10
    EXPECT_EQ(view->visibleBars, 10);
    EXPECT_EQ(view->ScrollBar()->Position + view->visibleBars, 100);
    EXPECT_TRUE(view->keepView);
    EXPECT_FLOAT_EQ(view->barStep, float(chart->Width) / 10);
    view->OnRegionWheel(chart, 10, 10, -500); // more than the bars
    EXPECT_EQ(view->visibleBars, 100);
    EXPECT_EQ(view->ScrollBar()->Position, 0);
    // Scrolling back to the end follows the newest bar again.
    view->OnRegionWheel(chart, 10, 10, 50);
    view->ScrollBar()->Position = view->ScrollBar()->Max;
    view->OnScrollBar();
    EXPECT_FALSE(view->keepView);
}

TEST_F(MarketBigKTest, OtcAfterTseReKeysTheSharedLists)
{
    view->SetVisible(true);
    EXPECT_EQ(center->marketDailyKLine.Key(), "Y9999");
    FillDays(center->marketDailyKLine, 5);
    MarketBigKUI* otc = Make(MarketBigKUI::kOtcCode);
    ASSERT_NE(otc, nullptr);
    view->SetVisible(false);
    otc->SetVisible(true);
    EXPECT_EQ(otc->symbol, "OTC99");
    EXPECT_EQ(center->marketDailyKLine.Count(), 0u);
    EXPECT_EQ(center->marketDailyKLine.Key(), "OTC99");
    EXPECT_EQ(center->corporateData2.Key(), "OTC99");
    EXPECT_DOUBLE_EQ(otc->estimatedAmount, 0);
}

// Resized after it was shown (as the page frame fits its page, before any
// bar), at the design size and smaller, the overlay boxes stand in a row:
// none over another, the first at the chart's left.
TEST_F(MarketBigKTest, OverlayBoxesStandInARowAfterEveryResize)
{
    view->SetVisible(true);
    for (int32_t width : { 1920, 1600, 1280 }) {
        SCOPED_TRACE(width);
        view->Resize(width, width * 1024 / 1920);
        EXPECT_EQ(view->OverlayBox(0)->Left, view->Control("ChartPanel")->Left);
        for (int32_t k = 1; k < MarketBigKUI::kOverlayBoxes; ++k) {
            const VCCheckBox* before = view->OverlayBox(k - 1);
            const VCCheckBox* box = view->OverlayBox(k);
            EXPECT_TRUE(box->Visible) << k;
            EXPECT_GT(before->CaptionWidth, 0) << k;
            EXPECT_GE(box->Left, before->Left + before->GetFullWidth()) << k;
            EXPECT_EQ(box->Top, before->Top) << k;
        }
    }
}

// Given an area shorter than its layout (the market frame's content under
// the main frame's bars), the screen ends at the area's bottom: the scroll
// bar on its bottom edge and the sub-chart kind buttons above it, where a
// member can click them.
TEST_F(MarketBigKTest, TheBottomRowStaysInsideTheAreaItIsGiven)
{
    view->SetVisible(true);
    const int32_t width = 1280, height = 520; // the layout scaled to 1280 wide is 553 high
    view->Resize(width, height);
    // Letterboxed to the design's aspect, the screen's back panel starts
    // where its layout places it; it is exactly as high as the area.
    const VisualComponent* back = view->Control("BgPanel");
    const VisualComponent* bar = view->Control("ScrollBar");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(back->Height, height);
    EXPECT_EQ(bar->Top + bar->Height, back->Top + height);
    for (const char* name : { "FuncButton0", "FuncButton1" }) {
        const VisualComponent* kind = view->Control(name);
        ASSERT_NE(kind, nullptr);
        EXPECT_TRUE(kind->Visible) << name;
        EXPECT_LE(kind->Top + kind->Height, bar->Top) << name;
    }
}

// The loaders take an index list only while it is keyed by the screen's own
// symbol: rows a late reply left for the other index change no bar.
TEST_F(MarketBigKTest, ListsKeyedByTheOtherIndexAreNotLoaded)
{
    view->SetVisible(true);
    for (int32_t period : { MarketBigKUI::PeriodDay, MarketBigKUI::PeriodWeek, MarketBigKUI::PeriodMonth }) {
        SCOPED_TRACE(period);
        RecordList<GameCenter::MarketChartData>& list = period == MarketBigKUI::PeriodDay    ? center->marketDailyKLine
                                                        : period == MarketBigKUI::PeriodWeek ? center->marketWeeklyKLine
                                                                                             : center->marketMonthlyKLine;
        list.Clear();
        FillDays(list, 30);
        list.SetKey("Y9999");
        Press(view->PeriodButton(period));
        ASSERT_EQ(view->bars.size(), 30u);
        list.Clear();
        FillDays(list, 12, 6);
        list.SetKey("OTC99");
        view->RebuildBars();
        EXPECT_EQ(view->bars.size(), 30u);
        EXPECT_EQ(view->bars.back().date.substr(0, 6), "202402");
    }
}

TEST_F(MarketBigKTest, MinuteSlotsOfTheMerge)
{
    view->SetVisible(true);
    view->loadedPeriodType = MarketBigKUI::PeriodMinute;
    BigKBar first;
    first.longLabel = "2024/05/06 10:00";
    first.open = first.high = first.low = first.close = 100;
    first.dayAmount = 50;
    view->bars = { first };
    view->lastPrice = 101;
    view->totalAmount = 60;
    view->MergeFeedIntoMinuteBars(5, "2024/05/06", 10, 2, 0);
    ASSERT_EQ(view->bars.size(), 2u);
    EXPECT_EQ(view->bars[1].longLabel, "2024/05/06 10:05");
    EXPECT_DOUBLE_EQ(view->bars[1].amount, 10);
    view->lastPrice = 102;
    view->totalAmount = 70;
    view->MergeFeedIntoMinuteBars(5, "2024/05/06", 10, 5, 0);
    ASSERT_EQ(view->bars.size(), 2u);
    EXPECT_EQ(view->bars[1].close, 102);
    EXPECT_EQ(view->bars[1].high, 102);
    EXPECT_DOUBLE_EQ(view->bars[1].amount, 20);
    view->MergeFeedIntoMinuteBars(5, "2024/05/06", 13, 31, 0);
    EXPECT_EQ(view->bars.size(), 2u);
    view->MergeFeedIntoMinuteBars(5, "2024/05/06", 8, 59, 0); // before the opening
    EXPECT_EQ(view->bars.size(), 2u);
    // 09:00 falls in the slot labelled 09:00.
    view->bars.resize(1);
    view->MergeFeedIntoMinuteBars(5, "2024/05/07", 9, 0, 0);
    ASSERT_EQ(view->bars.size(), 2u);
    EXPECT_EQ(view->bars[1].shortLabel, "09:00");
    EXPECT_DOUBLE_EQ(view->bars[1].amount, 70); // a new day starts its own amount
}

TEST_F(MarketBigKTest, DayMergeAppendsANewDayAndWeeksCompareTheYear)
{
    view->SetVisible(true);
    FillDays(center->marketDailyKLine, 3);
    center->marketDailyKLine.SetKey("Y9999");
    Press(view->PeriodButton(MarketBigKUI::PeriodDay));
    ASSERT_EQ(view->bars.size(), 3u);
    view->openPrice = 17010;
    view->dayHigh = 17050;
    view->dayLow = 17000;
    view->lastPrice = 17040;
    view->totalAmount = 2500;
    view->feedTime = "2024/01/05 10:30";
    view->MergeFeedIntoBars();
    ASSERT_EQ(view->bars.size(), 4u);
    EXPECT_EQ(view->bars[3].open, 17010);
    EXPECT_EQ(view->bars[3].longLabel, "2024/01/05");
    view->dayHigh = 17060;
    view->MergeFeedIntoBars();
    ASSERT_EQ(view->bars.size(), 4u);
    EXPECT_EQ(view->bars[3].high, 17060);

    // Week bars: the last week of 2023 against the first week of 2024 with
    // the same week number is a new week.
    view->loadedPeriodType = MarketBigKUI::PeriodWeek;
    BigKBar week;
    week.longLabel = "2023/01/02";
    week.high = 1;
    view->bars = { week };
    view->feedTime = "2024/01/01 10:00";
    view->MergeFeedIntoBars();
    EXPECT_EQ(view->bars.size(), 2u);
}

TEST_F(MarketBigKTest, TickListFromFeedLines)
{
    view->SetVisible(true);
    view->BuildTickListFrom({
        "20240506090005,17000.5,10,x,1000000000,1",
        "20240506090010,17001.5,12,x,1500000000,1",
        "20240506090015,17002",                         // short: skipped
        "2024050609,17003,1,x,1,1",                      // stamp short: skipped
        "20240506140000,17004,1,x,1,1",                  // after 13:59: skipped
        "20240506133105,17010.25,99,x,2000000000,1",     // closing: replaces the last
    });
    ASSERT_EQ(view->intradayTicks.size(), 2u);
    EXPECT_EQ(view->intradayTicks[1].close, 17010.25f);
    EXPECT_EQ(view->intradayTicks[1].volume, 99);
    EXPECT_DOUBLE_EQ(view->intradayTicks[1].dayAmount, 2000000000);
    EXPECT_EQ(view->intradayTicks[0].timeLabel, "09:00:05");
    EXPECT_EQ(view->intradayTicks[0].shortLabel, "2024/05/06 09:00:05");
    // Four cells a tick, newest first.
    ASSERT_EQ(view->MatchList()->Items.size(), 8u);
    EXPECT_EQ(view->MatchList()->ShownItems()[0], "09:00:10");
    EXPECT_EQ(view->MatchList()->ShownItems()[4], "09:00:05");
    EXPECT_EQ(view->FullList()->Items.size(), 8u);
}

TEST_F(MarketBigKTest, MinuteRepliesOfOtherPeriodsChangeNothing)
{
    view->SetVisible(true);
    view->minuteReload = false;
    Press(view->MinuteButton(3)); // 30 minutes
    view->minuteReload = false;
    EXPECT_FALSE(view->IsCurrentMinutePeriod(5));
    EXPECT_FALSE(view->minuteReload);
    EXPECT_FALSE(view->IsCurrentMinutePeriod(3));
    EXPECT_TRUE(view->IsCurrentMinutePeriod(30));
    EXPECT_TRUE(view->minuteReload);
}

TEST_F(MarketBigKTest, PaintsTheMainChartWithEveryOverlay)
{
    view->SetVisible(true);
    FillDays(center->marketDailyKLine, 300);
    center->marketDailyKLine.SetKey("Y9999");
    Press(view->PeriodButton(MarketBigKUI::PeriodDay));
    for (int i = 0; i < MarketBigKUI::kOverlayBoxes; ++i)
        view->OverlayBox(i)->Checked = true;
    view->OnOverlayCheckBox();
    EXPECT_GT(view->kScale.priceTop, view->kScale.priceBottom);
    Frames(0.05f, 2);
    // An empty list draws nothing and keeps the scale.
    const float top = view->kScale.priceTop;
    view->bars.clear();
    view->ComputeKScale();
    EXPECT_EQ(view->kScale.priceTop, top);
    Frames(0.05f, 1);
}

TEST_F(MarketBigKTest, AnIndexMessageMovesTheLastBar)
{
    NydraExponentStompClient* client = GetNydraExponentStompClient();
    ASSERT_NE(client, nullptr);
    client->DeleteSubscriptionsLocked();
    ASSERT_TRUE(EstimatePreset::LoadDefault());
    view->SetVisible(true);
    FillDays(center->marketDailyKLine, 20); // up to 2024/01/20
    center->marketDailyKLine.SetKey("Y9999");
    Press(view->PeriodButton(MarketBigKUI::PeriodDay));
    ASSERT_EQ(view->bars.size(), 20u);
    view->subscriptionId = "sub-2"; // as a connected feed gives it
    auto publish = [&](const std::string& body) {
        client->OnMessage("sub-2", view->feedDestination, body);
        UIMessage message = UIMessage::WithText(65, "sub-2", 0);
        bool handled = false;
        view->OnMessage(message, handled);
    };
    publish(R"({"content":"{\"data\":\"20100.50,1,3,150000000000,20240506101520,20000\",\"open\":\"20010\",)"
            R"(\"high\":\"20150\",\"low\":\"19950\",\"previousClose\":\"20000\"}"})");
    ASSERT_EQ(view->bars.size(), 21u); // a new trading day
    EXPECT_EQ(view->bars.back().longLabel, "2024/05/06");
    EXPECT_FLOAT_EQ(view->bars.back().close, 20100.5f);
    EXPECT_FLOAT_EQ(view->bars.back().open, 20010);
    EXPECT_DOUBLE_EQ(view->bars.back().amount, 1500);
    EXPECT_EQ(view->feedTime, "2024/05/06 10:15");
    EXPECT_GT(view->estimatedAmount, 0); // the TSE index has an estimate at 10:15
    const float ema = view->bars.back().ema23;
    publish(R"({"content":"{\"data\":\"20200.00,1,3,160000000000,20240506101620,20000\",\"open\":\"20010\",)"
            R"(\"high\":\"20210\",\"low\":\"19950\",\"previousClose\":\"20000\"}"})");
    ASSERT_EQ(view->bars.size(), 21u);
    EXPECT_FLOAT_EQ(view->bars.back().close, 20200);
    EXPECT_FLOAT_EQ(view->bars.back().high, 20210);
    EXPECT_NE(view->bars.back().ema23, ema);
    // A body that does not parse changes nothing.
    publish(R"({"content":"not json"})");
    EXPECT_EQ(view->bars.size(), 21u);
    EXPECT_FLOAT_EQ(view->bars.back().close, 20200);
    client->DeleteSubscriptionsLocked();
    EstimatePreset::Table().Clear();
}

// The 1-minute history names each bar by the end of its minute (10:29 holds
// 10:28:00 to 10:28:59); the index feed's running minute is the one after
// the reply's newest bar. What the volume legend reads on the newest bar,
// for quotes at several seconds of the minute.
TEST_F(MarketBigKTest, TheRunningMinuteOfTheFeedIsABarOfItsOwn)
{
    NydraExponentStompClient* client = GetNydraExponentStompClient();
    ASSERT_NE(client, nullptr);
    // The feed's records outlive the test: none stays for the next one,
    // however this one ends.
    struct Forget {
        NydraExponentStompClient* client;
        ~Forget() { client->DeleteSubscriptionsLocked(); }
    } const forget { client };
    ASSERT_NE(GetText(138, 1.0).find("1.00"), std::string::npos) << "no display texts";
    struct Case {
        const char* stamp;
        size_t bars;
        const char* newest;
        double amount; // of the newest bar, in 億
    } const cases[] = {
        { "20240506102930", 4, "10:30", 0.40 }, // the minute 10:29 runs: a bar ending 10:30
        { "20240506102901", 4, "10:30", 0.40 },
        { "20240506102959", 4, "10:30", 0.40 },
        { "20240506102900", 3, "10:29", 1.40 }, // on the stroke the bar that ends then
    };
    view->SetVisible(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp);
        client->DeleteSubscriptionsLocked();
        RecordList<GameCenter::MinK>& minutes = center->minuteBars[0];
        minutes.Clear();
        for (const char* hhmm : { "1027", "1028", "1029" }) {
            auto bar = MakeRef<GameCenter::MinK>();
            bar->date = std::string("20240506") + hhmm;
            bar->open = bar->high = bar->low = bar->close = 20000;
            bar->volume = 10;
            bar->price = 1e8; // one 億 a minute
            minutes.Add(bar.Detach());
        }
        minutes.SetKey("Y9999");
        view->bars.clear();
        view->feedTime.clear();
        view->RebuildBars();
        ASSERT_EQ(view->bars.size(), 3u);
        view->subscriptionId = "sub-2";
        const std::string data = std::string("20001.00,1,3,340000000,") + c.stamp + ",20000";
        client->OnMessage("sub-2", view->feedDestination,
                          R"({"content":"{\"data\":\")" + data +
                              R"(\",\"open\":\"20000\",\"high\":\"20010\",\"low\":\"19990\",\"previousClose\":\"20000\"}"})");
        UIMessage message = UIMessage::WithText(65, "sub-2", 0);
        bool handled = false;
        view->OnMessage(message, handled);
        ASSERT_EQ(view->bars.size(), c.bars);
        EXPECT_EQ(view->bars.back().shortLabel, c.newest);
        EXPECT_EQ(view->bars[2].shortLabel, "10:29");
        for (size_t i : { size_t(2), view->bars.size() - 1 }) {
            view->pendingLegendBar = int32_t(i);
            view->Update(0.0f);
            std::string legend;
            for (const std::string& line : view->Description(1)->Document)
                legend += line;
            const double want = i + 1 == view->bars.size() ? c.amount : 1.00;
            EXPECT_NE(legend.find(GetText(138, want)), std::string::npos) << i << ": " << legend;
        }
    }
}

time_t TradingMorning() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 0, 0)); }
time_t Afternoon() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 14, 0, 0)); }

TEST_F(MarketBigKTest, MinuteTimersPollOnlyInTradingHours)
{
    center->isTradingDay = true;
    view->SetVisible(true);
    {
        ClockSourceScope clock(TradingMorning);
        view->Update(0.2f); // the 0.1 s countdown fires
        EXPECT_FLOAT_EQ(view->minuteTimers[0], MarketBigKUI::kMinutePoll);
        EXPECT_FLOAT_EQ(view->minuteTimers[1], MarketBigKUI::kSoon); // only the shown period runs
    }
    {
        ClockSourceScope clock(Afternoon);
        view->minuteTimers[0] = 0.1f;
        view->Update(0.2f);
        EXPECT_LE(view->minuteTimers[0], 0); // expired until something re-arms it
    }
    // A failed minute reply is asked again after the chain's first wait,
    // a second one after twice that; the daily reset re-arms at once.
    UIMessage failed { GameCenter::kMinuteKHistoryMessage, 500, 1, nullptr, nullptr };
    bool handled = false;
    view->OnMessage(failed, handled);
    EXPECT_FLOAT_EQ(view->Asks().Countdown(MarketBigKUI::AskMinutes), RequestChain::kRetryFirst);
    view->Update(RequestChain::kRetryFirst);
    view->OnMessage(failed, handled);
    EXPECT_FLOAT_EQ(view->Asks().Countdown(MarketBigKUI::AskMinutes), 2 * RequestChain::kRetryFirst);
    UIMessage reset { UIMessageId::DailyReset, 0, 0, nullptr, nullptr };
    view->OnMessage(reset, handled);
    EXPECT_FLOAT_EQ(view->minuteTimers[0], MarketBigKUI::kSoon);
    EXPECT_TRUE(view->bars.empty());
    EXPECT_TRUE(view->subscriptionId.empty());
}

TEST_F(MarketBigKTest, BarsWithoutSarGetNoDot)
{
    view->SetVisible(true);
    FillDays(center->marketDailyKLine, 60);
    center->marketDailyKLine.SetKey("Y9999");
    Press(view->PeriodButton(MarketBigKUI::PeriodDay));
    view->OverlayBox(6)->Checked = true;
    Frames(0.05f, 1); // the show's pending rebuild
    ASSERT_EQ(view->bars.size(), 60u);
    for (BigKBar& bar : view->bars)
        bar.sar = bar.low;
    view->bars.back().sar = 0; // the last one drawn would put the dot at the price 0
    view->OnOverlayCheckBox();
    VisualComponent* dot = view->Control("DotPanel");
    VisualComponent* chart = view->Control("ChartPanel");
    LastDrawnPlaces drawn;
    Frames(0.05f, 1);
    EXPECT_GE(drawn.TopOf(dot), chart->Top);
    EXPECT_LE(drawn.TopOf(dot) + dot->Height, chart->Top + chart->Height);
    EXPECT_GT(dot->Height, 0);
}

TEST(MarketBigKRegistration, RegistersThePagesAndTheDetachedTypes)
{
    RegisterMarketKLineScreens();
    EXPECT_TRUE(HasMarketPageMaker("MarketBigKUI"));
}

} // namespace
