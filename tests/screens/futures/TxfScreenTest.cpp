// The TXF K-line screens on their shipped layout, on a real GL display, with
// a data center the tests fill by hand: the session identities, the period
// switch and its countdowns, the loaders, the quote merges of both sessions
// on the injected clock, the filing of night quotes under their trading day
// and the texts the screens read back.
#include "DialogFixture.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "net/SubscribedStock.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/futures/FuturesScreens.h"
#include "screens/futures/TxfKLineScreens.h"
#include "screens/market/MarketPages.h"
#include "screens/marketkline/MarketBigKUI.h"
#include "engine/tables/StringPreset.h"
#include "support/DrawnTexts.h"
#include "ui/UIMessage.h"

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TxfScreenTest : DialogTest {
    std::unique_ptr<GameCenter> center;
    std::vector<MarketFutureBigKUI*> made;

    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        MainFrameUI::SetDataCenter(center.get());
    }
    void TearDown() override
    {
        for (MarketFutureBigKUI* v : made)
            v->Release();
        if (manager)
            manager->Update(0);
        MainFrameUI::SetDataCenter(nullptr);
        DialogTest::TearDown();
    }
    template<typename T = MarketFutureBigKUI>
    T* Make(int32_t code)
    {
        auto* v = new T(code);
        if (!v->Create(false))
            return nullptr;
        made.push_back(v);
        return v;
    }
    MarketFutureBigKUI* Shown(bool night = false)
    {
        MarketFutureBigKUI* v = night ? Make<MarketFutureAfterHoursBigKUI>(MarketFutureBigKUI::kAfterHoursCode)
                                      : Make(MarketFutureBigKUI::kRegularCode);
        if (v)
            v->SetVisible(true);
        return v;
    }
    static void Press(VisualComponent* control)
    {
        ASSERT_NE(control, nullptr);
        control->ClickHandler(control);
    }
    static RefPtr<GameCenter::TXFCandleData> Candle(const std::string& date, float close, int32_t volume = 1000)
    {
        auto r = MakeRef<GameCenter::TXFCandleData>();
        r->date = date;
        r->open = close - 5;
        r->high = close + 10;
        r->low = close - 10;
        r->close = close;
        r->volume = volume;
        return r;
    }
    // Days of May 2024 (weekdays 6 to 10, 13 to 17 ...), oldest first as the
    // data center keeps them.
    void FillDays(RecordList<GameCenter::TXFCandleData>& list, const std::vector<std::string>& dates)
    {
        float close = 20000;
        for (const std::string& d : dates)
            list.Add(Candle(d, close += 10).Detach());
    }
    static RefPtr<GameCenter::MinK> Minute(const std::string& stamp, int32_t volume)
    {
        auto r = MakeRef<GameCenter::MinK>();
        r->date = stamp;
        r->open = r->high = r->low = r->close = 20000;
        r->high += 5;
        r->volume = volume;
        return r;
    }
    static void Deliver(MarketFutureBigKUI* v, int32_t id, int64_t p1, const std::string& text = std::string())
    {
        UIMessage message = text.empty() ? UIMessage { id, p1, 0, nullptr, nullptr } : UIMessage::WithText(id, text, 0);
        bool handled = false;
        v->OnMessage(message, handled);
    }
    // Puts a quote into the screen's fields, as ReadFeedQuote leaves them.
    static void Quote(MarketFutureBigKUI* v, const std::string& time, float price, int32_t total)
    {
        v->feedTime = time;
        v->lastPrice = price;
        v->totalVolume = total;
        v->openPrice = 19990;
        v->dayHigh = std::max(price, 20050.0f);
        v->dayLow = std::min(price, 19950.0f);
    }
};

TEST_F(TxfScreenTest, BothSessionsTakeTheirKeysDestinationsAndAxis)
{
    MarketFutureBigKUI* day = Shown();
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->seriesKey, "TXF");
    EXPECT_EQ(day->quoteDestination, GetText(3009));
    EXPECT_EQ(day->barsDestination, GetText(3012));
    EXPECT_EQ(day->SessionSeconds(), 18000);
    EXPECT_FALSE(day->Control("NameLabel")->Visible);
    EXPECT_EQ(center->txfDailyKLine.Key(), "TXF");
    const int32_t w = day->Control("RealTimePanel")->Width;
    ASSERT_EQ(day->realtimeTimeLabels.size(), 5u);
    EXPECT_EQ(day->realtimeTimeLabels[0].text, "09");
    EXPECT_EQ(day->realtimeTimeLabels[4].text, "13");
    EXPECT_EQ(day->realtimeTimeLabels[1].position, int32_t(1.25f * float(w) / 5));

    MarketFutureBigKUI* night = Shown(true);
    ASSERT_NE(night, nullptr);
    EXPECT_EQ(night->seriesKey, "AfterHours");
    EXPECT_EQ(night->quoteDestination, GetText(3016));
    EXPECT_EQ(night->barsDestination, GetText(3019));
    EXPECT_EQ(night->SessionSeconds(), 50400);
    EXPECT_EQ(center->txfDailyKLine.Key(), "AfterHours"); // the last one shown owns the lists
    ASSERT_EQ(night->realtimeTimeLabels.size(), 15u);
    EXPECT_EQ(night->realtimeTimeLabels[8].text, "23");
    EXPECT_EQ(night->realtimeTimeLabels[9].text, "00");
    EXPECT_EQ(night->realtimeTimeLabels[14].text, "05");
    EXPECT_EQ(night->realtimeTimeLabels[14].position, w);
    Frames(0.05f, 2);
}

// Given an area shorter than its layout (the market frame's content), both
// sessions end at the area's bottom, the scroll bar on its bottom edge and
// the sub-chart kind buttons above it.
TEST_F(TxfScreenTest, TheBottomRowStaysInsideTheAreaItIsGiven)
{
    for (bool night : { false, true }) {
        MarketFutureBigKUI* v = Shown(night);
        ASSERT_NE(v, nullptr);
        SCOPED_TRACE(v->ClassName());
        const int32_t height = 520; // the layout scaled to 1280 wide is 553 high
        v->Resize(1280, height);
        const VisualComponent* back = v->Control("BgPanel");
        const VisualComponent* bar = v->Control("ScrollBar");
        const VisualComponent* kind = v->Control("FuncButton0");
        ASSERT_TRUE(back && bar && kind);
        EXPECT_EQ(back->Height, height);
        EXPECT_EQ(bar->Top + bar->Height, back->Top + height);
        EXPECT_LE(kind->Top + kind->Height, bar->Top);
    }
}

TEST_F(TxfScreenTest, PeriodSwitchArmsEveryCountdownAndShowsTheKindsOfThePeriod)
{
    MarketFutureBigKUI* v = Shown();
    ASSERT_NE(v, nullptr);
    v->minuteTimers.fill(0);
    for (size_t step : { MarketFutureBigKUI::AskDay, MarketFutureBigKUI::AskWeek, MarketFutureBigKUI::AskMonth })
        v->asks.Stop(step);
    Press(v->PeriodButton(MarketFutureBigKUI::PeriodDay));
    for (float t : v->minuteTimers)
        EXPECT_FLOAT_EQ(t, MarketFutureBigKUI::kSoon);
    EXPECT_FLOAT_EQ(v->asks.Countdown(MarketFutureBigKUI::AskDay), MarketFutureBigKUI::kSoon);
    EXPECT_FLOAT_EQ(v->asks.Countdown(MarketFutureBigKUI::AskMonth), MarketFutureBigKUI::kSoon);
    for (int k = 0; k < MarketFutureBigKUI::kKindButtons; ++k)
        EXPECT_EQ(v->KindButton(k)->Visible, k <= 4 || k == 8 || k == 9 || k == 10) << k;
    Press(v->PeriodButton(MarketFutureBigKUI::PeriodWeek));
    for (int k = 0; k < MarketFutureBigKUI::kKindButtons; ++k)
        EXPECT_EQ(v->KindButton(k)->Visible, k <= 4 || k == 10) << k;

    // A minute button takes its caption's minutes and clears the kept view.
    Press(v->PeriodButton(MarketFutureBigKUI::PeriodMinute));
    v->keepView = true;
    Press(v->MinuteButton(2));
    EXPECT_EQ(v->minuteIndex, 2);
    EXPECT_EQ(v->minuteInterval, 15);
    EXPECT_FALSE(v->keepView);
    EXPECT_TRUE(v->minuteReload);
}

TEST_F(TxfScreenTest, LoadersReadTheListsOldestFirstAndSkipShortRecords)
{
    MarketFutureBigKUI* v = Shown();
    ASSERT_NE(v, nullptr);
    FillDays(center->txfDailyKLine, { "20240506", "20240507", "20240603", "20250102" });
    Press(v->PeriodButton(MarketFutureBigKUI::PeriodDay));
    ASSERT_EQ(v->bars.size(), 4u);
    EXPECT_EQ(v->bars[0].longLabel, "2024/05/06");
    EXPECT_EQ(v->bars[0].axisLabel, "05");
    EXPECT_EQ(v->bars[1].axisLabel, "");
    EXPECT_EQ(v->bars[2].axisLabel, "06");
    EXPECT_EQ(v->bars[3].axisLabel, "2025");
    EXPECT_EQ(v->bars[3].dayVolume, v->bars[3].volume);

    center->txfWeeklyKLine.SetKey("TXF");
    FillDays(center->txfWeeklyKLine, { "20240506", "2024051", "20240513" });
    Press(v->PeriodButton(MarketFutureBigKUI::PeriodWeek));
    ASSERT_EQ(v->bars.size(), 2u); // the short date is skipped
    EXPECT_EQ(v->bars[1].shortLabel, "05/13");

    // Minute records: the running volume restarts with a new date; a short
    // record is skipped.
    auto& list = center->minuteBars[2]; // 5 minutes
    list.SetKey("TXF");
    list.Add(Minute("202405061340", 10).Detach());
    list.Add(Minute("202405061345", 20).Detach());
    list.Add(Minute("2024050708", 99).Detach());
    list.Add(Minute("202405070850", 5).Detach());
    list.Add(Minute("202405070855", 7).Detach());
    Press(v->PeriodButton(MarketFutureBigKUI::PeriodMinute));
    Press(v->MinuteButton(1));
    v->Update(0);
    ASSERT_EQ(v->bars.size(), 4u);
    EXPECT_EQ(v->bars[0].dayVolume, 10);
    EXPECT_EQ(v->bars[1].dayVolume, 30);
    EXPECT_EQ(v->bars[2].dayVolume, 5);
    EXPECT_EQ(v->bars[3].dayVolume, 12);
    EXPECT_EQ(v->bars[3].longLabel, "2024/05/07 08:55");
    EXPECT_EQ(v->bars[2].axisLabel, "05/07");

    // A list filed under the other session's key is not read.
    list.SetKey("AfterHours");
    Press(v->MinuteButton(1));
    v->Update(0);
    EXPECT_TRUE(v->bars.empty());
}

TEST_F(TxfScreenTest, RegularQuotesMergeIntoTheBarEndingThen)
{
    MarketFutureBigKUI* v = Shown();
    ASSERT_NE(v, nullptr);
    auto& list = center->minuteBars[2];
    list.SetKey("TXF");
    list.Add(Minute("202405060855", 10).Detach());
    Press(v->PeriodButton(MarketFutureBigKUI::PeriodMinute));
    Press(v->MinuteButton(1));
    v->Update(0);
    ASSERT_EQ(v->bars.size(), 1u);

    // Inside the single bar's period: its volume is the session total.
    Quote(v, "2024/05/06 08:54:10", 20001, 40);
    v->MergeQuoteIntoBars();
    ASSERT_EQ(v->bars.size(), 1u);
    EXPECT_EQ(v->bars[0].volume, 40);
    const struct {
        const char* time;
        int32_t total;
        const char* bar;
        size_t count;
        int32_t volume;
    } steps[] = {
        { "2024/05/06 09:00:00", 50, "2024/05/06 09:00", 2, 10 }, // on the boundary
        { "2024/05/06 09:00:01", 55, "2024/05/06 09:05", 3, 5 },  // the next bar
        { "2024/05/06 09:03:00", 60, "2024/05/06 09:05", 3, 10 },
        { "2024/05/06 13:50:00", 90, "2024/05/06 13:45", 4, 30 }, // after the close
        { "2024/05/06 14:00:00", 99, "2024/05/06 13:45", 4, 30 }, // ignored
    };
    for (const auto& s : steps) {
        Quote(v, s.time, 20010, s.total);
        v->MergeQuoteIntoBars();
        ASSERT_EQ(v->bars.size(), s.count) << s.time;
        EXPECT_EQ(v->bars.back().longLabel, s.bar) << s.time;
        EXPECT_EQ(v->bars.back().volume, s.volume) << s.time;
    }
}

TEST_F(TxfScreenTest, ALastBarPassEqualsAFullPass)
{
    MarketFutureBigKUI* v = Shown();
    ASSERT_NE(v, nullptr);
    std::vector<std::string> dates;
    for (int d = 1; d <= 28; ++d) {
        char text[24];
        std::snprintf(text, sizeof text, "202404%02d", d % 100);
        dates.push_back(text);
    }
    FillDays(center->txfDailyKLine, dates);
    Press(v->PeriodButton(MarketFutureBigKUI::PeriodDay));
    ASSERT_EQ(v->bars.size(), 28u);
    // A new day appended with no volume of its own yet, then moved.
    Quote(v, "2024/04/29 10:00:00", 20400, 1234);
    v->MergeQuoteIntoBars();
    v->UpdateLastBarIndicators();
    ASSERT_EQ(v->bars.size(), 29u);
    EXPECT_EQ(v->bars.back().dayVolume, 0);
    EXPECT_EQ(v->bars.back().volume, 1234);
    Quote(v, "2024/04/29 10:01:00", 20350, 1300);
    v->MergeQuoteIntoBars();
    v->UpdateLastBarIndicators();
    const FutureBigKBar last = v->bars.back();
    v->ComputeIndicators();
    const FutureBigKBar& full = v->bars.back();
    EXPECT_EQ(last.ema23, full.ema23);
    EXPECT_EQ(last.bias20, full.bias20);
    EXPECT_EQ(last.sar, full.sar);
    EXPECT_EQ(last.keltnerUpper, full.keltnerUpper);
    EXPECT_EQ(last.kdK, full.kdK);
}

TEST_F(TxfScreenTest, AfterHoursMinuteBarsWrapAtMidnightAndEndAtFive)
{
    MarketFutureBigKUI* v = Shown(true);
    ASSERT_NE(v, nullptr);
    auto& list = center->minuteBars[0];
    list.SetKey("AfterHours");
    list.Add(Minute("202405060500", 100).Detach()); // the previous session's last bar
    list.Add(Minute("202405062359", 10).Detach());
    Press(v->PeriodButton(MarketFutureBigKUI::PeriodMinute));
    v->Update(0);
    ASSERT_EQ(v->bars.size(), 2u);
    const struct {
        const char* time;
        int32_t total;
        const char* bar;
        size_t count;
    } steps[] = {
        { "2024/05/06 23:59:30", 15, "2024/05/06 00:00", 3 }, // the old date
        { "2024/05/07 00:00:10", 20, "2024/05/07 00:01", 4 }, // the new date
        { "2024/05/06 23:58:00", 25, "2024/05/07 00:01", 4 }, // older: ignored
        { "2024/05/07 04:59:30", 30, "2024/05/07 05:00", 5 },
        { "2024/05/07 06:00:00", 35, "2024/05/07 05:00", 5 }, // between sessions
    };
    for (const auto& s : steps) {
        Quote(v, s.time, 20010, s.total);
        v->MergeQuoteIntoBars();
        ASSERT_EQ(v->bars.size(), s.count) << s.time;
        EXPECT_EQ(v->bars.back().longLabel, s.bar) << s.time;
    }
    // The first bar after a bar labelled 05:00 takes the whole total.
    Quote(v, "2024/05/07 15:00:30", 7, 7);
    v->MergeQuoteIntoBars();
    ASSERT_EQ(v->bars.size(), 6u);
    EXPECT_EQ(v->bars.back().volume, 7);
    Quote(v, "2024/05/07 15:00:50", 7, 9);
    v->MergeQuoteIntoBars();
    EXPECT_EQ(v->bars.back().volume, 9);
}

TEST_F(TxfScreenTest, NightQuotesAreFiledUnderTheirTradingDay)
{
    center->nonTradingDays.insert("20240510"); // Friday 10 May off
    MarketFutureBigKUI* v = Shown(true);
    ASSERT_NE(v, nullptr);
    FillDays(center->txfDailyKLine, { "20240506", "20240507" });
    Press(v->PeriodButton(MarketFutureBigKUI::PeriodDay));
    ASSERT_EQ(v->bars.size(), 2u);
    FutureBigKBar evening;
    evening.shortLabel = "2024/05/07 15:01:00";
    const struct {
        const char* time;
        bool feedBars;
        const char* filed;
    } cases[] = {
        // 02:00 belongs to the evening the session began on (the feed's
        // first bar), filed under the next trading day after it.
        { "2024/05/08 02:00:00", true, "2024/05/08" },
        { "2024/05/08 20:00:00", true, "2024/05/09" },
        // The evening before a holiday goes to the first day after it.
        { "2024/05/09 20:00:00", true, "2024/05/13" },
        // Without realtime bars, the calendar day before is the evening.
        { "2024/05/14 01:00:00", false, "2024/05/14" },
    };
    for (const auto& c : cases) {
        v->realtimeBars.clear();
        if (c.feedBars)
            v->realtimeBars.push_back(evening);
        Quote(v, c.time, 20100, 500);
        v->MergeQuoteIntoBars();
        EXPECT_EQ(v->bars.back().longLabel, c.filed) << c.time;
        evening.shortLabel = std::string(c.time).substr(0, 10) + " 15:01:00";
    }
    // Quotes between the sessions leave the bars alone.
    const size_t count = v->bars.size();
    Quote(v, "2024/05/15 10:00:00", 1, 1);
    v->MergeQuoteIntoBars();
    EXPECT_EQ(v->bars.size(), count);
}

time_t At1331() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 13, 31, 59)); }
time_t At1332() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 13, 32, 0)); }

TEST_F(TxfScreenTest, CountdownsFollowTheArmingTable)
{
    center->isTradingDay = true;
    MarketFutureBigKUI* v = Shown();
    ASSERT_NE(v, nullptr);
    Press(v->PeriodButton(MarketFutureBigKUI::PeriodMinute));
    {
        ClockSourceScope clock(At1331);
        v->RunRequestTimers(0.02f);
        EXPECT_FLOAT_EQ(v->minuteTimers[0], MarketFutureBigKUI::kMinutePoll);
        EXPECT_FLOAT_EQ(v->minuteTimers[1], MarketFutureBigKUI::kSoon); // only the pressed button runs
    }
    {
        ClockSourceScope clock(At1332);
        v->minuteTimers[0] = 0.01f;
        v->RunRequestTimers(0.02f);
        EXPECT_LE(v->minuteTimers[0], 0);
    }
    // A failed detail reply retries in 5 s; a token re-arms everything.
    Deliver(v, GameCenter::kTxfDetailsFailedMessage, 500);
    EXPECT_FLOAT_EQ(v->asks.Countdown(MarketFutureBigKUI::AskDetails), MarketFutureBigKUI::kRetry);
    v->quoteSubscriptionId = "sub-100001";
    v->barsSubscriptionId = "sub-100002";
    Deliver(v, UIMessageId::DailyReset, 0);
    EXPECT_TRUE(v->quoteSubscriptionId.empty());
    EXPECT_TRUE(v->barsSubscriptionId.empty());
    EXPECT_FLOAT_EQ(v->asks.Countdown(MarketFutureBigKUI::AskDay), MarketFutureBigKUI::kSoon);
    EXPECT_FLOAT_EQ(v->minuteTimers[4], MarketFutureBigKUI::kSoon);
    EXPECT_FLOAT_EQ(v->asks.Countdown(MarketFutureBigKUI::AskDetails), 0);
    // A feed message for another screen's id is not ours.
    v->quoteSubscriptionId = "sub-100001";
    UIMessage other = UIMessage::WithText(39, "sub-100101", 0);
    bool handled = false;
    v->OnMessage(other, handled);
    EXPECT_FALSE(handled);
}

TEST_F(TxfScreenTest, NewTradesGoOnTopAndShortStampsAreSkipped)
{
    MarketFutureBigKUI* v = Shown();
    ASSERT_NE(v, nullptr);
    auto trade = [](const char* time, double price, int32_t volume, int32_t total) {
        FutureTick t;
        t.time = time;
        t.price = price;
        t.volume = volume;
        t.totalVolume = total;
        return t;
    };
    std::vector<FutureTick> ticks = { trade("2024/05/06 09:00:01", 20000, 2, 2),
                                      trade("2024/05/06 09:00:02", 20001, 3, 5) };
    v->AppendNewTrades(ticks);
    ticks.push_back(trade("2024/05/06", 1, 1, 6)); // no time of day
    ticks.push_back(trade("2024/05/06 09:00:04", 20003, 1, 7));
    v->AppendNewTrades(ticks);
    const std::vector<std::string> expected = { "09:00:04", "20003.00", "1", "7", "09:00:02", "20001.00", "3", "5",
                                                "09:00:01", "20000.00", "2", "2" };
    EXPECT_EQ(v->MatchList()->ShownItems(), expected);
    EXPECT_EQ(v->listedTrades, 4u);
    // The full-screen list takes its copy when its mode is entered.
    v->ShowFullRealtime();
    EXPECT_EQ(v->FullList()->ShownItems(), expected);
    // Nothing new: nothing added.
    v->AppendNewTrades(ticks);
    EXPECT_EQ(v->MatchList()->Items.size(), expected.size());
}

TEST_F(TxfScreenTest, DayPaintsWithItsPanes)
{
    MarketFutureBigKUI* v = Shown();
    ASSERT_NE(v, nullptr);
    std::vector<std::string> dates;
    for (int d = 1; d <= 28; ++d) {
        char text[24];
        std::snprintf(text, sizeof text, "202404%02d", d % 100);
        dates.push_back(text);
    }
    FillDays(center->txfDailyKLine, dates);
    Press(v->PeriodButton(MarketFutureBigKUI::PeriodDay));
    for (int kind : { 0, 1, 2, 3, 4, 8, 9 }) {
        Press(v->KindButton(kind));
        Frames(0.02f, 1);
    }
    EXPECT_GT(v->kScale.priceTop, v->kScale.priceBottom);
}

// The K-chart cursor: a double click puts it on the bar under the pointer
// (the legend follows that bar), the pointer moves it, a second double
// click takes it away and the legend returns to the newest bar.
TEST_F(TxfScreenTest, DoubleClickPutsTheCursorOnABarAndThePointerMovesIt)
{
    MarketFutureBigKUI* v = Shown();
    ASSERT_NE(v, nullptr);
    std::vector<std::string> dates;
    for (int d = 1; d <= 28; ++d) {
        char text[24];
        std::snprintf(text, sizeof text, "202404%02d", d);
        dates.push_back(text);
    }
    FillDays(center->txfDailyKLine, dates);
    Press(v->PeriodButton(MarketFutureBigKUI::PeriodDay));
    Frames(0.02f, 1);
    ASSERT_EQ(v->bars.size(), 28u);
    ASSERT_GT(v->barStep, 0);
    VisualComponent* chart = v->Control("ChartPanel");
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(chart->DoubleClickHandler && chart->MouseMoveHandler);

    v->OnKChartPointerMove(chart, 5, 5); // no cursor yet: nothing moves
    EXPECT_FALSE(v->cursorOn);
    const int32_t first = v->FirstVisible();
    const auto middleOf = [&](int32_t i) { return int32_t((float(i) + 0.5f) * v->barStep); };
    chart->DoubleClickHandler(chart, 0, middleOf(2), 10);
    ASSERT_TRUE(v->cursorOn);
    EXPECT_EQ(v->kCursorIndex, 2);
    EXPECT_EQ(v->legendBar, first + 2);
    EXPECT_EQ(v->cursorX, middleOf(2));
    EXPECT_EQ(v->cursorPrice, v->bars[size_t(first + 2)].close);
    EXPECT_EQ(v->cursorDate, v->bars[size_t(first + 2)].longLabel);
    EXPECT_GE(v->cursorY, 0);

    chart->MouseMoveHandler(chart, middleOf(5), 10);
    EXPECT_EQ(v->kCursorIndex, 5);
    EXPECT_EQ(v->cursorPrice, v->bars[size_t(first + 5)].close);
    chart->MouseMoveHandler(chart, -3, 10); // off the bars: the cursor stays
    EXPECT_EQ(v->kCursorIndex, 5);
    Frames(0.02f, 1);

    chart->DoubleClickHandler(chart, 0, middleOf(7), 10);
    EXPECT_FALSE(v->cursorOn);
    EXPECT_EQ(v->legendBar, -1);
}

// A short series keeps the width a bar has in the opening window of sixty
// and stands at the left, the slots of the bars to come empty: one night
// minute just after the open, or three days, no longer stretch over the
// whole chart; the crosshair picks them where they are drawn.
TEST_F(TxfScreenTest, AFewBarsKeepABarsWidthAndStandAtTheLeft)
{
    for (bool night : { true, false }) {
        SCOPED_TRACE(night ? "one night minute" : "three days");
        MarketFutureBigKUI* v = Shown(night);
        ASSERT_NE(v, nullptr);
        if (night) {
            auto& list = center->minuteBars[0];
            list.Clear();
            list.SetKey("AfterHours");
            list.Add(Minute("202405061501", 40).Detach());
            Press(v->PeriodButton(MarketFutureBigKUI::PeriodMinute));
        } else {
            FillDays(center->txfDailyKLine, { "20240502", "20240503", "20240506" });
            Press(v->PeriodButton(MarketFutureBigKUI::PeriodDay));
        }
        Frames(0.02f, 1);
        ASSERT_EQ(v->bars.size(), night ? 1u : 3u);
        VisualComponent* chart = v->Control("ChartPanel");
        ASSERT_NE(chart, nullptr);
        const float width = float(chart->Width);
        ASSERT_GT(width, 100);
        EXPECT_GT(v->barStep, 0);
        EXPECT_LE(v->barStep, width / 60 + 0.01f) << "a bar wider than in a window of sixty";
        const int32_t last = int32_t(v->bars.size()) - 1;
        const int32_t lastMiddle = int32_t((float(last) + 0.5f) * v->barStep);
        chart->DoubleClickHandler(chart, 0, int32_t(width) - 20, 10);
        EXPECT_FALSE(v->cursorOn) << "the right of the chart holds no bar";
        chart->DoubleClickHandler(chart, 0, lastMiddle, 10);
        ASSERT_TRUE(v->cursorOn);
        EXPECT_EQ(v->kCursorIndex, last);
        EXPECT_EQ(v->legendBar, last);
        EXPECT_LT(v->cursorX, int32_t(width) / 2);
    }
}

// The shared sub-chart legend on futures bars: contracts without the unit
// text, averages with their signs, nothing for the institutional kinds.
TEST_F(TxfScreenTest, SubChartLegendOfAFuturesBarShowsContracts)
{
    FutureBigKBar before, bar;
    before.volumeMa5 = 90;
    bar.volume = 4321;
    bar.volumeMa5 = 100;
    bar.kdK = 60;
    bigk::OverlaySwitches overlays;
    overlays.shortAverages = true;
    const std::string volume =
        bigk::SubChartLegendLine(bar, &before, MarketBigKUI::KindVolume, overlays);
    EXPECT_NE(volume.find("4321"), std::string::npos);
    EXPECT_NE(volume.find(GetText(1)), std::string::npos); // MA5 rose
    EXPECT_EQ(volume.find(GetText(36)), std::string::npos);
    EXPECT_NE(bigk::SubChartLegendLine(bar, &before, MarketBigKUI::KindKdj, overlays).find("60.00"),
              std::string::npos);
    for (int32_t kind : { MarketBigKUI::KindForeign, MarketBigKUI::KindInvestment, MarketBigKUI::KindDealer })
        EXPECT_TRUE(bigk::SubChartLegendLine(bar, &before, kind, overlays).empty()) << kind;
}

TEST_F(TxfScreenTest, RegisteredForThePageFrameAndTheDetachedWindows)
{
    RegisterFuturesScreens();
    CustomUI* page = MakeMarketPage("MarketFutureAfterHoursBigKUI", MarketFutureBigKUI::kAfterHoursCode);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ClassName(), "MarketFutureAfterHoursBigKUI");
    EXPECT_NE(dynamic_cast<MarketFutureAfterHoursBigKUI*>(page), nullptr);
    page->Release();
    page = MakeMarketPage("MarketFutureBigKUI", MarketFutureBigKUI::kRegularCode);
    ASSERT_NE(dynamic_cast<MarketFutureBigKUI*>(page), nullptr);
    EXPECT_EQ(static_cast<MarketFutureBigKUI*>(page)->marketCode, MarketFutureBigKUI::kRegularCode);
    page->Release();
}

// The texts the screens parse back: without these forms no bars are ever
// shown.
TEST(TxfTexts, TheBundleTextsKeepTheirForms)
{
    std::ifstream in(std::string(VC_MEDIA_DIR) + "/string.txt");
    ASSERT_TRUE(in.good());
    std::map<int, std::vector<std::string>> texts;
    std::string line;
    while (std::getline(in, line)) {
        std::stringstream row(line);
        std::string cell;
        std::vector<std::string> cells;
        while (std::getline(row, cell, '\t'))
            cells.push_back(cell);
        if (cells.size() >= 3 && !cells[0].empty() && std::isdigit(static_cast<unsigned char>(cells[0][0])))
            texts[std::atoi(cells[0].c_str())] = std::vector<std::string>(cells.begin() + 2, cells.end());
    }
    const std::map<int, std::string> expected = {
        { 3008, "TXF" },      { 3015, "AfterHours" }, { 16, "%d" }, { 10, "%02d" },
        { 107, "%04d/%02d/%02d" }, { 109, "%02d:%02d" }, { 11, "%04d" },
    };
    for (const auto& [id, form] : expected) {
        ASSERT_TRUE(texts.count(id)) << id;
        for (const std::string& language : texts[id])
            EXPECT_EQ(language, form) << id;
    }
}

// The shared painters with the futures differences: the volume columns are
// contracts, and a bar marked only by its time label still gets a period
// separator.
TEST_F(TxfScreenTest, VolumeColumnsAreContractsAndTimeLabelsMarkPeriods)
{
    MarketFutureBigKUI* v = Shown();
    ASSERT_NE(v, nullptr);
    VisualComponent* panel = v->Control("VolumePanel");
    ASSERT_NE(panel, nullptr);
    panel->Left = 8;
    panel->Top = 20;
    panel->Width = panel->Height = 200;
    std::vector<FutureBigKBar> bars(4);
    const int32_t volumes[4] = { 100, 50, 10, 10 };
    for (size_t i = 0; i < bars.size(); ++i) {
        bars[i].open = bars[i].close = 100 + float(i);
        bars[i].volume = volumes[i];
    }
    bars[2].timeLabel = "10";
    v->bars = bars;
    v->visibleBars = 4;
    v->barStep = 50;
    v->ScrollBar()->Max = 0;
    v->ScrollBar()->Position = 0;
    v->kScale = {};
    v->kScale.volumeMax = 100;
    v->subChartKind = 0;
    display->Clear(0xFF000000);
    display->BeginFrame();
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    v->PaintSubChart(panel);
    display->EndFrame();
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    auto channel = [](uint32_t p, int shift) { return (p >> shift) & 0xFF; };
    auto reddish = [&](uint32_t p) { return channel(p, 0) > 40 && channel(p, 0) > 2 * channel(p, 8); };
    auto black = [&](uint32_t p) { return channel(p, 0) < 8 && channel(p, 8) < 8 && channel(p, 16) < 8; };
    // Bar 1 rises: 50 of 100 contracts fill the lower half of the panel.
    EXPECT_TRUE(reddish(ctx->ReadPixel(8 + 75, 20 + 150)));
    EXPECT_TRUE(black(ctx->ReadPixel(8 + 75, 20 + 90)));
    // The separator of bar 2 stands above its short column; bar 3 has none.
    // (a one-pixel line at x covers the pixel column left of x).
    EXPECT_FALSE(black(ctx->ReadPixel(8 + 125 - 1, 20 + 60)));
    EXPECT_TRUE(black(ctx->ReadPixel(8 + 175 - 1, 20 + 60)));
}

// The intraday cursor: a double click on the intraday chart puts it on the
// minute under the pointer, the pointer moves it, a second double click
// takes it away; a rebuilt shorter series keeps it on a minute that exists;
// the arrow keys step it.
TEST_F(TxfScreenTest, DoubleClickPutsTheIntradayCursorOnAMinute)
{
    MarketFutureBigKUI* v = Shown();
    ASSERT_NE(v, nullptr);
    VisualComponent* chart = v->Control("RealTimePanel");
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(chart->DoubleClickHandler && chart->MouseMoveHandler);
    v->referencePrice = 100;
    for (int32_t i = 0; i < 10; ++i) {
        FutureBigKBar m;
        m.minuteSlot = (i + 1) * 60;
        m.open = m.high = m.low = m.close = m.averagePrice = 100 + float(i);
        char label[16];
        std::snprintf(label, sizeof label, "08:%02d", 46 + i);
        m.shortLabel = label;
        v->intradayMinutes.push_back(m);
    }
    v->BuildRealtimeScale();
    const float xs = float(chart->Width) / float(v->SessionSeconds());
    auto xOf = [&](int32_t i) { return int32_t(float(v->intradayMinutes[size_t(i)].minuteSlot) * xs); };

    chart->MouseMoveHandler(chart, xOf(3), 10); // no cursor yet: nothing happens
    EXPECT_FALSE(v->realtimeCursorOn);
    chart->DoubleClickHandler(chart, 0, xOf(3), 10);
    ASSERT_TRUE(v->realtimeCursorOn);
    EXPECT_EQ(v->realtimeCursorIndex, 3);
    EXPECT_EQ(v->realtimeCursorTimeText, "08:49");
    EXPECT_EQ(v->realtimeCursorPrice, 103);
    EXPECT_GE(v->realtimeCursorY, 0);
    chart->MouseMoveHandler(chart, xOf(7), 10);
    EXPECT_EQ(v->realtimeCursorIndex, 7);
    chart->MouseMoveHandler(chart, chart->Width - 1, 10); // past the last minute: the last one
    EXPECT_EQ(v->realtimeCursorIndex, 9);
    Frames(0.02f, 1);

    v->intradayMinutes.resize(5);
    v->BuildRealtimeScale();
    EXPECT_TRUE(v->realtimeCursorOn);
    EXPECT_EQ(v->realtimeCursorIndex, 4);
    EXPECT_EQ(v->realtimeCursorTimeText, "08:50");
    // The arrow keys through the window's key path step it a minute, the
    // drawn time and price tags with it, and stop at the last minute.
    const auto drawn = [&](const char* time, const char* price) {
        Frames(0.02f, 1);
        const DrawnFrame frame = DrawFrameTextColours(*display, *manager);
        EXPECT_TRUE(frame.Has(time)) << time << " in " << frame.Joined();
        EXPECT_TRUE(frame.Has(price)) << price << " in " << frame.Joined();
    };
    Key(VKey::Left);
    drawn("08:49", "103.00");
    Key(VKey::Right);
    Key(VKey::Right);
    drawn("08:50", "104.00");

    chart->DoubleClickHandler(chart, 0, xOf(2), 10);
    EXPECT_FALSE(v->realtimeCursorOn);
}

} // namespace
