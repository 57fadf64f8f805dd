// The K-line analysis screen inside a page frame: its layouts and split,
// the request chains on a recording connection, the minute polls on the
// injected clock, the loaders, the live bar merges and the visible ranges.
#include "KLineFixture.h"

#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "platform/linux/StateReport.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "support/QuoteFeed.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <random>

namespace {

// Looked up by name in both layouts, so renaming or dropping a control in either one fails here.
// The numbered families (FuncButton, DateTimeButton, DialogButton) are built from an index in the
// test instead.
const char* const kNamedControls[] = {
    "BgPanel", "ScrollBar0", "ScrollBar2", "ScrollBar3", "SubDescriptionViewer0", "SubDescriptionViewer1",
    "NamedPanel0", "NamedPanel1", "NamedButton0", "NamedButton1", "MousePanel", "ChartPanel", "VolumePanel",
    "TrianglePanel", "DotPanel", "RestoreButton", "TechButton", "SeperatePanel", "NumLabel", "DateLabel",
    "MarkLabel", "PriceViewer", "XPanel", "YPanel", "XLabel", "YLabel", "NoDataLabel", "StartEdit", "EndEdit",
    "EditLabel", "FilterPanel", "BottomPanel", "GuideScrollBar", "CheckPanel", "LeftButton0", "LeftButton1",
    "RightButton0", "RightButton1", "FullButton", "FullPanel", "FullChartPanel", "FullVolumePanel",
    "LongCheckBox", "ShortCheckBox", "EmaCheckBox", "LongEmaCheckBox", "ShortEmaCheckBox", "Boll2CheckBox",
    "Boll1CheckBox", "KeltnerCheckBox", "SarCheckBox", "MainforceCheckBox", "ForeignCheckBox", "CreditCheckBox",
    "FinancingCheckBox", "CloseCheckBox", "CalendarCheckBox", "VolumeCheckBox",
};

// The time that Now reports. SetClock writes it, but the screen sees it only while a test holds
// ClockSourceScope clock(Now). The value outlives a test, so each test that installs the clock
// also sets it.
time_t g_now = 0;
time_t Now() { return g_now; }
void SetClock(int year, int month, int day, int hour, int minute, int second = 0)
{
    g_now = time_t(TaiwanEpochSeconds(year, month, day, hour, minute, second));
}

// 2330 shown at 10:00 of Monday 2024-05-06 over Friday's daily bar (590 all
// round): a quote of the day then makes today's bar.
void ShowOverFridaysBar(KLineTest& test)
{
    // The caller must already have installed Now as the clock source, otherwise this date has no
    // effect on the screen.
    SetClock(2024, 5, 6, 10, 0);
    test.Show("2330");
    AnalyseBar friday;
    friday.dateText2 = "2024/05/03";
    friday.open = friday.high = friday.low = friday.close = 590;
    // Assigned after Show, because showing the screen resets it and would drop a bar put in
    // earlier.
    test.kline->bars = { friday };
}

} // namespace

// ---- layouts, showing and registration

TEST_F(KLineTest, BothLayoutsHoldEveryControlAndSplitTheChartTwoToOne)
{
    // Make hands over a reference, so this second screen is released at the end of the test; the
    // fixture's TearDown releases only kline.
    AnalyseFullKUI* full = Make<AnalyseFullKUI>();
    // The cast gives both list elements the same pointer type, which the braced list needs for its
    // type to be deduced.
    for (AnalyseKUI* screen : { kline, static_cast<AnalyseKUI*>(full) }) {
        SCOPED_TRACE(screen->ClassName());
        for (const char* name : kNamedControls)
            EXPECT_NE(screen->Control(name), nullptr) << name;
        for (int i = 0; i < 17; ++i)
            EXPECT_NE(screen->Control("FuncButton" + std::to_string(i)), nullptr) << i;
        for (int i = 0; i < 9; ++i)
            EXPECT_NE(screen->Control("DateTimeButton" + std::to_string(i)), nullptr) << i;
        for (int i = 0; i < 4; ++i)
            EXPECT_NE(screen->Control("DialogButton" + std::to_string(i)), nullptr) << i;
        // The resize before the first showing has no bar count: no bar width.
        EXPECT_EQ(screen->visibleBarCount, 0);
        EXPECT_FLOAT_EQ(screen->barWidth, 0);
        const int32_t chart = screen->Control("ChartPanel")->Height, sub = screen->Control("VolumePanel")->Height;
        EXPECT_GT(sub, 0);
        // The main chart is twice as high as the sub chart; the two pixels of slack absorb
        // rounding to whole pixels.
        EXPECT_NEAR(chart, 2 * sub, 2);
        // The sub chart starts directly below two stacked rows, the check panel and then the full
        // button, with no gap between them.
        EXPECT_EQ(screen->Control("VolumePanel")->Top,
                  screen->Control("CheckPanel")->Top + screen->Control("CheckPanel")->Height +
                      screen->Control("FullButton")->Height);
    }
    full->Release();
}

// The tops are saved before entering full mode and compared after leaving it, so an offset that
// ApplyFullMode adds on the way in and does not take back on the way out shows up as a drift.
TEST_F(KLineTest, TheFullButtonTwiceReturnsEveryControlToItsPlace)
{
    Show("2330");
    auto top = [&](const char* name) { return kline->Control(name)->Top; };
    const int32_t check = top("CheckPanel"), fullButton = top("FullButton"), arrow = top("LeftButton0");
    // Setting Down by hand does not run a click handler, so ApplyFullMode must be called after
    // each change; it reads the button to decide which mode to lay out.
    kline->FullButton()->Down = true;
    kline->ApplyFullMode();
    EXPECT_TRUE(kline->Control("FullChartPanel")->Visible);
    EXPECT_FALSE(kline->Control("ChartPanel")->Visible);
    EXPECT_EQ(top("CheckPanel"), top("BottomPanel"));
    kline->FullButton()->Down = false;
    kline->ApplyFullMode();
    EXPECT_EQ(top("CheckPanel"), check);
    EXPECT_EQ(top("FullButton"), fullButton);
    EXPECT_EQ(top("LeftButton0"), arrow);
    EXPECT_TRUE(kline->Control("ChartPanel")->Visible);
    EXPECT_FALSE(kline->Control("FullChartPanel")->Visible);
}

// Resizing must not change how many days the user sees. The 60 bars set by the showing stay, and
// the width becomes the new panel width divided by 60 as a float, so bars may be a fraction of a
// pixel wide.
TEST_F(KLineTest, AResizeKeepsTheBarsInViewAndChangesOnlyTheirWidth)
{
    Show("2330");
    ASSERT_EQ(kline->visibleBarCount, 60);
    kline->Resize(1200, 700);
    EXPECT_EQ(kline->visibleBarCount, 60);
    EXPECT_FLOAT_EQ(kline->barWidth, float(kline->Control("ChartPanel")->Width) / 60.0f);
}

TEST_F(KLineTest, WithoutAStockNothingIsAskedAndTheChartSaysSo)
{
    // An empty code makes Show skip ShowStock, so the screen becomes visible while the page has no
    // stock.
    Show("");
    Frames(0.05f, 5);
    EXPECT_TRUE(connection.urls.empty());
    auto* label = dynamic_cast<VCLabel*>(kline->Control("NoDataLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Caption, GetText(88));
    // The timers wait for a stock: it comes, the chain runs.
    page->ShowStock("2330", "");
    Frames(0.05f, 2);
    EXPECT_EQ(connection.Count("/2330/999"), 1u);
}

// The registration has to run before MakeAnalysisScreen can resolve the two names. Each result
// must be an AnalyseKUI, report the name it was asked by and belong to the page passed in.
TEST_F(KLineTest, TheRegistryMakesBothScreensForAPage)
{
    RegisterKLineScreens();
    for (const char* name : { "AnalyseKUI", "AnalyseFullKUI" }) {
        std::unique_ptr<CustomUI> made(MakeAnalysisScreen(name, page));
        auto* screen = dynamic_cast<AnalyseKUI*>(made.get());
        ASSERT_NE(screen, nullptr) << name;
        EXPECT_EQ(screen->ClassName(), name);
        EXPECT_EQ(screen->PageFrame(), page);
    }
}

TEST_F(KLineTest, ShownBothScreensAreNamedInTheStateReport)
{
    AnalyseFullKUI* full = Make<AnalyseFullKUI>();
    Show("2330");
    full->SetVisible(true);
    Frames(0.05f, 1);
    const std::string report = StateReportText(manager.get());
    // The leading space matters: it keeps the name from matching inside "placeholder:AnalyseKUI",
    // which the last check rules out separately.
    EXPECT_NE(report.find(" AnalyseKUI"), std::string::npos) << report;
    EXPECT_NE(report.find(" AnalyseFullKUI"), std::string::npos) << report;
    EXPECT_EQ(report.find("placeholder:Analyse"), std::string::npos) << report;
    full->Release();
}

// ---- the request chains

TEST_F(KLineTest, TheDayChainAsksOneStepPerReplyAndRebuildsAtItsEnd)
{
    FillKLines(center->dailyKLine, Dates(40));
    // The list has 40 records, enough to count as held, so its foreign key alone must cause the
    // new request.
    center->dailyKLine.SetKey("none"); // another stock's: asked again
    Show("2330");
    // Each row is a reply to deliver and a piece of the address that must be requested next. The
    // order is that of the chain, since a row starts from the state the row before it left.
    const struct {
        int32_t reply;
        int64_t period;
        const char* next; // part of the request the reply leads to
    } steps[] = {
        { GameCenter::kKLineMessage, GameCenter::kDailyPeriod, "Y9999" },
        { GameCenter::kMarketKLineMessage, GameCenter::kDailyPeriod, "BU1-10021a/2330" },
        { GameCenter::kCandlesMessage, GameCenter::kDailyPeriod, "BU1-10002a/2330" },
        { GameCenter::kCorporateMessage, 0, "BU1-12189a" },
        { GameCenter::kIndicatorDataMessage, 0, "priceVolumeSum/2330" },
        { GameCenter::kPriceVolumeDaysMessage, 0, "BU1-10036a" },
        { GameCenter::kCalendarMessage, 0, "BU1-10033a" },
        { GameCenter::kCalendarDatesAMessage, 0, "BU1-10034a" },
    };
    // Two frames let the step's timer run out; the chain then stands still at its first request
    // until a reply message arrives.
    Frames(0.05f, 2);
    ASSERT_EQ(connection.urls.size(), 1u);
    EXPECT_NE(connection.urls[0].find("/2330/999"), std::string::npos) << connection.urls[0];
    // Only the K-lines are filled in this loop. The other steps move on by their reply's message,
    // without records put in their lists by this test.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.reply);
        // Lists the replies would have filled, held for their symbols.
        FillKLines(center->dailyKLine, Dates(40));
        EXPECT_TRUE(Send(s.reply, 0, s.period));
        // Counted after Send and before the frames, so the next request has to come from the frame
        // timer. One sent directly by the message handler would already be in this count and the
        // check below would fail.
        const size_t before = connection.urls.size();
        Frames(0.05f, 2);
        ASSERT_EQ(connection.urls.size(), before + 1) << "no single request after the reply";
        EXPECT_NE(connection.urls.back().find(s.next), std::string::npos) << connection.urls.back();
    }
    // All the replies but the last have been delivered and still no bar exists; the rebuild waits
    // for the second calendar list, so the chart is not drawn from half-joined data.
    EXPECT_TRUE(kline->bars.empty());
    EXPECT_TRUE(Send(GameCenter::kCalendarDatesBMessage));
    Frames(0.05f, 1);
    EXPECT_EQ(kline->bars.size(), 40u);
    EXPECT_EQ(kline->AwaitedStep(), AnalyseKUI::kNoStep);
}

// The two counts sit on both sides of the limit: 31 records are enough to skip the request, 30 are
// not. With 30 the chain stops at the K-line step awaiting a reply, so no bars are built either.
TEST_F(KLineTest, BackAtDayWithEveryListHeldNothingIsSentAndTheBarsRebuild)
{
    for (int n : { 30, 31 }) {
        SCOPED_TRACE(n);
        Show("2330"); // the page empties the lists of the stock before
        FillKLines(center->dailyKLine, Dates(n));
        FillMarket(center->marketDailyKLine, Dates(n));
        FillDayLists("2330");
        Frames(0.05f, 3);
        // More than 30 records pass every step within one frame; 30 are
        // asked again.
        EXPECT_EQ(connection.urls.size(), n == 30 ? 1u : 0u);
        EXPECT_EQ(kline->bars.size(), n == 30 ? 0u : size_t(n));
        // Hiding makes the next pass a real showing, which resets the screen and starts the chain
        // afresh.
        kline->SetVisible(false);
    }
    // Lists of another stock count as not held.
    FillKLines(center->dailyKLine, Dates(31), "2317");
    Show("2330");
    Frames(0.05f, 2);
    EXPECT_EQ(connection.Count("/2330/999"), 1u);
}

// Both chains use the same message id, and the period in the message's extra value tells their
// replies apart. After the switch to weeks, a daily reply must not advance the weekly chain, even
// though the daily list is full.
TEST_F(KLineTest, AReplyOfAChainLeftBehindArmsNothing)
{
    Show("2330");
    Frames(0.05f, 2); // the day chain asks its K-lines
    kline->SelectPeriod(kline->PeriodButton(AnalyseKUI::kWeekPeriod));
    Frames(0.05f, 2); // the week chain asks its own
    ASSERT_EQ(connection.urls.size(), 2u);
    FillKLines(center->dailyKLine, Dates(40));
    // The late daily reply: the count stays at the two requests already made, one for each period.
    Send(GameCenter::kKLineMessage, 0, GameCenter::kDailyPeriod);
    Frames(0.05f, 3);
    EXPECT_EQ(connection.urls.size(), 2u) << connection.urls.back();
    // The same message with the weekly period is the awaited one and leads on to the index
    // request.
    Send(GameCenter::kKLineMessage, 0, GameCenter::kWeeklyPeriod);
    Frames(0.05f, 2);
    ASSERT_EQ(connection.urls.size(), 3u);
    EXPECT_NE(connection.urls.back().find("Y9999"), std::string::npos);
    // The market list is keyed by the index while it is asked for.
    EXPECT_EQ(center->marketWeeklyKLine.Key(), "Y9999");
}

// A result of 401 means the request was refused as unauthorized. The K-line reply drops the data
// token, while the indicator reply asks for a new token. When the token message comes, the day
// chain starts over from its K-lines.
TEST_F(KLineTest, ExpiredTokensAreRenewedOrDroppedAndTheTokenRestartsTheChain)
{
    Show("2330");
    Frames(0.05f, 2);
    EXPECT_TRUE(Send(GameCenter::kKLineMessage, 401, GameCenter::kDailyPeriod));
    EXPECT_TRUE(center->dataToken.empty());
    // Puts a token back so that the second refusal starts from a held token, not from the state
    // the first one left.
    center->dataToken = "token";
    connection.urls.clear();
    EXPECT_TRUE(Send(GameCenter::kIndicatorDataMessage, 401));
    // No frame has run since Send, so this request is made by the message handler itself and does
    // not wait for a timer.
    ASSERT_EQ(connection.urls.size(), 1u); // a new token is asked for
    connection.urls.clear();
    Send(GameCenter::kDataTokenMessage);
    Frames(0.05f, 2);
    EXPECT_EQ(connection.Count("/2330/999"), 1u);
}

TEST_F(KLineTest, TheDateArgumentIsThePageDateWithoutDashesOrToday)
{
    ClockSourceScope clock(Now);
    SetClock(2024, 5, 6, 10, 0);
    Show("2330");
    FillKLines(center->dailyKLine, Dates(31));
    FillMarket(center->marketDailyKLine, Dates(31));
    FillDayLists("2330");
    // Every step before this one is held and gets skipped, so the price-volume request, which
    // carries a date, is the first one sent. The page was shown with an empty date, so the clock's
    // day is used: 20240506.
    center->priceVolumeDays.Clear();
    Frames(0.05f, 2);
    ASSERT_EQ(connection.urls.size(), 1u);
    EXPECT_NE(connection.urls[0].find("20240506"), std::string::npos) << connection.urls[0];
}

// The first request goes out in every case; the clock and the trading-day flag decide only whether
// the timer is armed again. Polling runs from 09:00:00 to 13:31:59 inclusive: 08:59:59 and
// 13:32:00 both leave it stopped.
TEST_F(KLineTest, MinutePollsRearmUntil1331AndOnlyOnTradingDays)
{
    ClockSourceScope clock(Now);
    const struct {
        int hour, minute, second;
        bool tradingDay;
        bool rearmed;
    } cases[] = {
        { 9, 0, 0, true, true },      { 13, 31, 59, true, true }, { 13, 32, 0, true, false },
        { 8, 59, 59, true, false },   { 10, 0, 0, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << ":" << c.second << " " << c.tradingDay);
        SetClock(2024, 5, 6, c.hour, c.minute, c.second);
        // Set before the screen is shown, so the flag is in place when the first minute request
        // decides about polling.
        center->isTradingDay = c.tradingDay;
        Show("2330");
        kline->SelectPeriod(kline->PeriodButton(2));
        connection.urls.clear();
        Frames(0.05f, 3);
        EXPECT_EQ(connection.Count("/2330"), 1u);
        // 15 is the interval of an armed poll, 0 a stopped one.
        EXPECT_FLOAT_EQ(kline->MinutePollTimer(2), c.rearmed ? 15.0f : 0.0f);
        EXPECT_FLOAT_EQ(kline->MinutePollTimer(0), 0.1f); // only the shown period runs
        // A minute later, still one request without polling.
        Frames(1.0f, 30);
        EXPECT_EQ(connection.Count("/2330") > 1, c.rearmed);
        kline->SetVisible(false);
    }
}

// ---- the series

TEST_F(KLineTest, TheDailyLoaderJoinsTheSourcesByDateAndSkipsShortKeys)
{
    Show("2330");
    std::vector<std::string> dates = Dates(5);
    FillKLines(center->dailyKLine, dates);
    // Prepended, so it stands as the newest record. It must be left out and counted in
    // SkippedRecords, without shifting the five bars with full dates.
    auto shortKey = MakeRef<GameCenter::CandleChartData>();
    shortKey->date = "2024011"; // 7 characters
    center->dailyKLine.Prepend(shortKey.Detach());
    // Each source gets one record on a different day, so a join by position would put it on the
    // wrong bar: 20240102 belongs to bars[1], 20240103 to bars[2] and 20240104 to bars[3].
    FillMarket(center->marketDailyKLine, { "20240103" });
    auto corporate = MakeRef<GameCenter::CorporateData>();
    corporate->date = "20240102";
    corporate->foreign = 321;
    center->corporateData.Add(corporate);
    auto restored = MakeRef<GameCenter::CandleData>();
    restored->date = "20240104";
    restored->open = restored->high = restored->low = restored->close = 55;
    center->dailyCandles.Add(restored);

    ASSERT_TRUE(kline->LoadDailyBars());
    ASSERT_EQ(kline->bars.size(), 5u);
    EXPECT_EQ(kline->SkippedRecords(), 1);
    EXPECT_EQ(kline->bars.front().dateKey, "20240101"); // oldest first
    // The axis label is the month of the date, not the day.
    EXPECT_EQ(kline->bars.front().axisLabel, "01");
    EXPECT_EQ(kline->bars[1].foreign, 321);
    EXPECT_FLOAT_EQ(kline->bars[2].indexClose, 20050);
    // The bar holds the index amount divided by 100: 300000 in the record becomes 3000.
    EXPECT_DOUBLE_EQ(kline->bars[2].indexAmount, 3000);
    EXPECT_FLOAT_EQ(kline->bars[1].indexClose, 0);
    // 103 is the plain close of the fourth record, 100 + 3 % 7.
    EXPECT_FLOAT_EQ(kline->bars[3].close, 103); // restored prices only while the button is down
    kline->RestoreButton()->Down = true;
    // Pressing the button changes no bar by itself; the series has to be loaded again to take the
    // restored prices.
    kline->LoadDailyBars();
    EXPECT_FLOAT_EQ(kline->bars[3].close, 55);
}

// A key past the calendar (a thirteenth month, a thirty-second day) keeps
// its own month-day text instead of the last real day's.
TEST_F(KLineTest, TheDailyLoaderLabelsAnOutOfRangeDateByItsOwnDigits)
{
    Show("2330");
    // Both keys have the full eight characters, so neither is skipped; the length is checked, not
    // the calendar.
    FillKLines(center->dailyKLine, { "20241231", "20241332" });
    ASSERT_TRUE(kline->LoadDailyBars());
    ASSERT_EQ(kline->bars.size(), 2u);
    EXPECT_EQ(kline->bars[0].shortLabel, "12/31");
    EXPECT_EQ(kline->bars[1].shortLabel, "13/32");
    EXPECT_EQ(kline->bars[1].axisLabel, "13");
}

TEST_F(KLineTest, TheMinuteLoaderSkipsShortKeysAndKeepsACurrentSeries)
{
    Show("2330");
    kline->SelectPeriod(kline->PeriodButton(0));
    // Minute records are added oldest first, unlike the daily list, which is kept newest first.
    RecordList<GameCenter::MinK>& list = center->minuteBars[0];
    // The middle key has 11 characters instead of 12 and must be skipped without adding its volume
    // to the day's total.
    for (const char* key : { "202405060901", "20240506090", "202405060902" }) {
        auto r = MakeRef<GameCenter::MinK>();
        r->date = key;
        r->open = r->high = r->low = r->close = 100;
        r->volume = 10;
        list.Add(r);
    }
    list.SetKey("2317");
    EXPECT_FALSE(kline->LoadMinuteBars()); // another stock's minutes
    list.SetKey("2330");
    ASSERT_TRUE(kline->LoadMinuteBars());
    ASSERT_EQ(kline->bars.size(), 2u);
    EXPECT_EQ(kline->SkippedRecords(), 1);
    // rawVolume runs through the day while volume stays with its own minute: 10 after the first
    // bar, 10 + 10 = 20 after the second.
    EXPECT_EQ(kline->bars[1].rawVolume, 20); // the day's volume so far
    EXPECT_EQ(kline->bars[0].axisLabel, "05/06 09:01");
    // A marker value no record holds: if the second load rebuilt the series, the close would be
    // back at 100.
    kline->bars[1].close = 1;
    EXPECT_TRUE(kline->LoadMinuteBars()); // current: left as it was
    EXPECT_FLOAT_EQ(kline->bars[1].close, 1);
}

// Two huge minute volumes of one day: the day's volume so far stops at the
// int32 limit instead of overflowing.
TEST_F(KLineTest, TheMinuteLoaderHoldsTheDaysVolumeInsideInt32)
{
    Show("2330");
    kline->SelectPeriod(kline->PeriodButton(0));
    RecordList<GameCenter::MinK>& list = center->minuteBars[0];
    for (const char* key : { "202405060901", "202405060902" }) {
        auto r = MakeRef<GameCenter::MinK>();
        r->date = key;
        r->open = r->high = r->low = r->close = 100;
        r->volume = 2000000000;
        list.Add(r);
    }
    list.SetKey("2330");
    ASSERT_TRUE(kline->LoadMinuteBars());
    ASSERT_EQ(kline->bars.size(), 2u);
    EXPECT_EQ(kline->bars[1].volume, 2000000000);
    // The sum would be 4000000000, above the limit of 2147483647. The minute's own volume of
    // 2000000000 still fits and is kept exactly.
    EXPECT_EQ(kline->bars[1].rawVolume, INT32_MAX);
}

// A tick belongs to the interval that ends at or after it, down to the second: 09:00:00 stays in
// 09:00, but 09:00:01 already goes to 09:05. At 13:31 a five-minute tick is held in the closing
// 13:30 bar instead of opening 13:35, while the hourly bar still ends at 14:00.
TEST_F(KLineTest, MinuteMergesNameTheBarByItsEnd)
{
    const struct {
        int32_t minutes, hour, minute, second;
        const char* bar;
    } cases[] = {
        { 5, 9, 0, 0, "09:00" },   { 5, 9, 0, 1, "09:05" },  { 5, 13, 29, 59, "13:30" },
        { 5, 13, 31, 0, "13:30" }, { 60, 13, 31, 0, "14:00" }, { 1, 10, 15, 30, "10:16" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minutes << " " << c.hour << ":" << c.minute << ":" << c.second);
        // Each case starts from no bars, otherwise a tick could be merged into the bar of the case
        // before.
        kline->bars.clear();
        kline->ApplyMinuteTick(c.minutes, "2024/05/06", c.hour, c.minute, c.second, 100.5f, 500);
        ASSERT_EQ(kline->bars.size(), 1u);
        EXPECT_EQ(kline->bars.back().dateText2, std::string("2024/05/06 ") + c.bar);
    }
    // After 13:59 no minute bar changes.
    kline->ApplyMinuteTick(5, "2024/05/06", 14, 0, 0, 1.0f, 900);
    EXPECT_EQ(kline->bars.size(), 1u);
    // The same interval updates; the next one counts from the day's total.
    kline->bars.clear();
    // The last argument is the day's total, not the size of the trade. Totals of 100 and 160 fall
    // in the 09:05 bar, which ends with 160; the tick at 09:06 opens the next bar with 200 - 160 =
    // 40.
    kline->ApplyMinuteTick(5, "2024/05/06", 9, 1, 0, 100, 100);
    kline->ApplyMinuteTick(5, "2024/05/06", 9, 2, 0, 101, 160);
    kline->ApplyMinuteTick(5, "2024/05/06", 9, 6, 0, 99, 200);
    ASSERT_EQ(kline->bars.size(), 2u);
    EXPECT_EQ(kline->bars[0].volume, 160);
    EXPECT_FLOAT_EQ(kline->bars[0].high, 101);
    EXPECT_EQ(kline->bars[1].volume, 40);
}

// The stored bar ends on Friday, so a Monday quote belongs to a new week and must be appended;
// Tuesday's quote falls in the same week and must change that bar, leaving two.
TEST_F(KLineTest, AQuoteOnMondayStartsAWeekBarTheNextUpdatesIt)
{
    ClockSourceScope clock(Now);
    SetClock(2024, 5, 6, 10, 0); // a Monday
    Show("2330");
    kline->SelectPeriod(kline->PeriodButton(AnalyseKUI::kWeekPeriod));
    AnalyseBar friday;
    friday.dateKey = "20240503";
    friday.dateText2 = "2024/05/03";
    friday.open = friday.high = friday.low = friday.close = 590;
    friday.rawVolume = friday.volume = 7000;
    kline->bars = { friday };
    FeedQuoteThroughStore("2330", "600.00,5,3000,598.00,20240506100000,599.00,600.00");
    kline->UpdateRealtimeBar();
    ASSERT_EQ(kline->bars.size(), 2u);
    EXPECT_EQ(kline->bars.back().dateText2, "2024/05/06");
    EXPECT_EQ(kline->bars.back().rawVolume, 0);
    EXPECT_EQ(kline->bars.back().volume, 3000);
    // No index reference in this page: the percent is 0, not a division by 0.
    EXPECT_FLOAT_EQ(kline->bars.back().indexChangePercent, 0);
    SetClock(2024, 5, 7, 10, 0);
    FeedQuoteThroughStore("2330", "605.00,5,4000,601.00,20240507100000,604.00,605.00");
    kline->UpdateRealtimeBar();
    ASSERT_EQ(kline->bars.size(), 2u);
    EXPECT_EQ(kline->bars.back().volume, 4000);
    EXPECT_FLOAT_EQ(kline->bars.back().close, 605);
    // Before 09:00 nothing happens at all.
    SetClock(2024, 5, 8, 8, 59);
    // A marker that recomputing the last bar's indicators would overwrite; its survival shows that
    // the update returned before touching the bar.
    kline->bars.back().ma5 = -1;
    kline->UpdateRealtimeBar();
    EXPECT_FLOAT_EQ(kline->bars.back().ma5, -1);
}

TEST_F(KLineTest, ADailyQuoteWritesThePriceVolumesHighestFirst)
{
    ClockSourceScope clock(Now);
    ShowOverFridaysBar(*this);
    FeedQuoteThroughStore("2330", "600.00,5,3000,598.00,20240506100000,599.00,600.00");
    // The keys are prices in hundredths, so 59800 is 598.00. The accessor returns a const map,
    // hence the cast to fill it. The map iterates from the lowest price up, so the marks must come
    // out in the reverse of its order.
    const_cast<std::map<int32_t, int32_t>&>(page->PriceVolumes()) = { { 59800, 10 }, { 60000, 30 }, { 59900, 20 } };
    kline->UpdateRealtimeBar();
    ASSERT_EQ(kline->bars.size(), 2u);
    const auto& marks = kline->bars.back().marks;
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_FLOAT_EQ(marks.front().first, 600.0f);
    EXPECT_FLOAT_EQ(marks.back().first, 598.0f);
}

TEST_F(KLineTest, TodaysBarHoldsItsOpenBeforeTheDaysRangeComes)
{
    // A quote without the day's high and low: today's bar is opened, then
    // updated, from its open (598) and last price; neither leaves the bar.
    ClockSourceScope clock(Now);
    ShowOverFridaysBar(*this);
    struct Case {
        const char* match;
        float high, low, close;
    };
    // The order matters: the first quote opens today's bar and the second updates it. The second
    // high is 598, not the 600 seen before, because the range is taken from the quote's open and
    // last price and not accumulated from earlier quotes.
    for (const Case& c : { Case { "600.00,5,3000,598.00,20240506100000,599.00,600.00", 600, 598, 600 },
                           Case { "596.00,5,3100,598.00,20240506100100,596.00,597.00", 598, 596, 596 } }) {
        SCOPED_TRACE(c.match);
        FeedQuoteThroughStore("2330", c.match);
        kline->UpdateRealtimeBar();
        ASSERT_EQ(kline->bars.size(), 2u);
        const AnalyseBar& today = kline->bars.back();
        EXPECT_FLOAT_EQ(today.open, 598);
        EXPECT_FLOAT_EQ(today.high, c.high);
        EXPECT_FLOAT_EQ(today.low, c.low);
        EXPECT_FLOAT_EQ(today.close, c.close);
    }
}

// Recomputing one bar from its predecessors' stored values must give the same result as running
// over the whole series. Otherwise the chart's last values would jump when the bars are next
// rebuilt.
TEST_F(KLineTest, TheLastBarsIndicatorsEqualAFullRecomputeOnRandomSeries)
{
    // A fixed seed lets a failing round be repeated; the trace names the round.
    std::mt19937 random(57);
    std::uniform_real_distribution<float> step(-2.0f, 2.0f);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // From 2 to 301 bars: the last bar has a predecessor, and the longest average, 240 bars,
        // is tried both with too few bars and with enough.
        const int n = 2 + int(random() % 300);
        std::vector<AnalyseBar> series(static_cast<size_t>(n));
        float price = 100;
        for (AnalyseBar& bar : series) {
            bar.open = price;
            price = std::max(1.0f, price + step(random));
            bar.close = price;
            bar.high = std::max(bar.open, bar.close) + 0.5f;
            bar.low = std::min(bar.open, bar.close) - 0.5f;
            bar.volume = 100 + int32_t(random() % 5000);
            bar.costWeight1 = int32_t(random() % 50);
        }
        // Must run before the last bar is moved: the recompute builds on the indicators stored in
        // the earlier bars, and the last bar is left with outdated ones.
        StockInfo::ComputeIndicators(series, IndicatorVariant::AnalyseK());
        // The live quote moves the last bar, then only it is recomputed.
        AnalyseBar& last = series.back();
        last.close = std::max(1.0f, last.close + step(random));
        // Keeps the moved close inside the bar's high and low, as a live quote's bar would be.
        last.high = std::max(last.high, last.close);
        last.low = std::min(last.low, last.close);
        last.volume += 77;
        kline->bars = series;
        kline->RecomputeLastBarIndicators();
        std::vector<AnalyseBar> full = series;
        StockInfo::ComputeIndicators(full, IndicatorVariant::AnalyseK());
        const AnalyseBar &a = kline->bars.back(), &b = full.back();
        // Compared by position with the list below: a field added to one must be added to the
        // other at the same place, and the reported field number is its index here.
        const float got[] = { a.ma5, a.ma20, a.ma240, a.ema5, a.ema60, a.volMa5, a.ema23, a.macdSignal, a.macdOsc,
                              a.rsiShort, a.rsiLong, a.k, a.d, a.bollUpper1, a.bollLower2, a.atr14, a.plusDi,
                              a.minusDi, a.adx, a.keltnerUpper, a.costLine1, a.bias, float(a.sar) };
        const float want[] = { b.ma5, b.ma20, b.ma240, b.ema5, b.ema60, b.volMa5, b.ema23, b.macdSignal, b.macdOsc,
                               b.rsiShort, b.rsiLong, b.k, b.d, b.bollUpper1, b.bollLower2, b.atr14, b.plusDi,
                               b.minusDi, b.adx, b.keltnerUpper, b.costLine1, b.bias, float(b.sar) };
        for (size_t i = 0; i < sizeof got / sizeof got[0]; ++i)
            EXPECT_FLOAT_EQ(got[i], want[i]) << "field " << i;
        EXPECT_EQ(a.breakout, b.breakout);
    }
}

// ---- visible ranges

struct RangeCase {
    const char* what;
    std::vector<float> highs, lows;
    std::vector<int32_t> volumes;
    // Whether the volumes are counted in shares instead of lots; a thousand shares make one lot.
    bool inShares;
    float priceMax, priceMin;
    int32_t volumeTop;
};

TEST_F(KLineTest, PriceAndVolumeRangesFollowTheVisibleBars)
{
    Show("2330");
    // Equal highs and lows are widened by 0.025 on each side, so the price scale has a height to
    // divide by. The volume top lies above the largest bar: 850 gives 900 in steps of 100, while
    // 1000 already steps by 1000 to 2000. 999500 shares are 999.5 lots, which round to 1000 and so
    // also give 2000.
    const RangeCase cases[] = {
        { "flat 10", { 10, 10 }, { 10, 10 }, { 999, 1 }, false, 10.025f, 9.975f, 1000 },
        { "8 to 12", { 12, 11 }, { 9, 8 }, { 850, 10 }, false, 12.5f, 7.5f, 900 },
        { "1000 lots", { 10, 10 }, { 10, 10 }, { 1000, 0 }, false, 10.025f, 9.975f, 2000 },
        { "no volume", { 10, 10 }, { 10, 10 }, { 0, 0 }, false, 10.025f, 9.975f, 100 },
        { "shares", { 10, 10 }, { 10, 10 }, { 999500, 0 }, true, 10.025f, 9.975f, 2000 },
        // The largest 32-bit volume (a hostile reply as read): no step above it.
        { "32-bit limit", { 10, 10 }, { 10, 10 }, { 2147483647, 0 }, false, 10.025f, 9.975f, 2147483647 },
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        kline->bars.assign(c.highs.size(), AnalyseBar());
        for (size_t i = 0; i < c.highs.size(); ++i) {
            kline->bars[i].high = c.highs[i];
            kline->bars[i].low = c.lows[i];
            kline->bars[i].open = kline->bars[i].close = c.lows[i];
            kline->bars[i].volume = c.volumes[i];
            kline->bars[i].volumeInShares = c.inShares;
        }
        kline->ComputeVisibleRanges();
        EXPECT_NEAR(kline->priceMax, c.priceMax, 1e-4);
        EXPECT_NEAR(kline->priceMin, c.priceMin, 1e-4);
        EXPECT_EQ(kline->visibleMaxVolume, c.volumeTop);
        // Six labels divide the chart into five bands, and the last one sits on the panel's bottom
        // edge.
        ASSERT_EQ(kline->priceLabels.size(), 6u);
        EXPECT_EQ(kline->priceLabels[5].y, kline->Control("ChartPanel")->Height);
    }
}

TEST_F(KLineTest, SubChartRangesAndTheHighAndLowBars)
{
    Show("2330");
    kline->bars.assign(3, AnalyseBar());
    // Two bars share the highest price, and the first of them is expected as the high bar. The
    // turnovers are fractional so that rounding down at the bottom and up at the top can be seen.
    const float highs[] = { 10.5f, 11.2f, 11.2f }, turnovers[] = { 2.4f, 6.9f, 5.0f };
    for (int i = 0; i < 3; ++i) {
        AnalyseBar& bar = kline->bars[size_t(i)];
        bar.high = highs[i];
        bar.low = bar.open = bar.close = 10;
        bar.turnover = turnovers[i];
        bar.volume = i == 0 ? 0 : 100;
        bar.equivalent = i == 0 ? 50 : 3; // a day without volume adds no ratio
    }
    kline->ComputeVisibleRanges();
    EXPECT_EQ(kline->highBarIndex, 1);
    EXPECT_EQ(kline->turnoverBottom, 2);
    // The top is more than the next whole number: 6.9 goes past 7 to 8, while 5.9 further down
    // stops at 6.
    EXPECT_EQ(kline->turnoverTop, 8);
    EXPECT_EQ(kline->mainForceTop, 0);
    EXPECT_EQ(kline->mainForceBottom, 0);
    // The bar without volume still counts for the plain top of 50; it is left out only of the
    // ratio, where its volume would be the divisor. The ratio's top comes from the other bars, 3
    // against a volume of 100.
    EXPECT_EQ(kline->equivalentTop, 50);
    EXPECT_EQ(kline->equivalentRatioTop, 10);
    // No index data: an empty range the index painter draws nothing for.
    EXPECT_EQ(kline->indexTop, 1);
    EXPECT_EQ(kline->indexBottom, 9999999);
    EXPECT_LT(kline->Panes().rangeTop[KindMarketCandles], kline->Panes().rangeBottom[KindMarketCandles]);
    kline->bars[2].turnover = 5.9f;
    kline->bars[1].turnover = 3.0f;
    kline->ComputeVisibleRanges();
    EXPECT_EQ(kline->turnoverTop, 6);
    // Values of a hostile reply as read (the largest 32-bit count, floats
    // past it both ways): tops that cannot be rounded up stay as they are.
    kline->bars[0].equivalent = 2147483647;
    kline->bars[1].turnover = 1e30f;
    kline->bars[2].turnover = -1e30f;
    kline->ComputeVisibleRanges();
    EXPECT_EQ(kline->equivalentTop, 2147483647);
    // Such floats do not fit an int, and converting them directly is undefined in C++. Only the
    // signs are checked, so the limit that replaces them may be chosen freely.
    EXPECT_GT(kline->turnoverTop, 0);
    EXPECT_LT(kline->turnoverBottom, 0);
}

// The ladder runs from the lowest low to the highest high of the visible bars and has a level for
// each price step, including those without trades. Volumes of the same price are added up over the
// bars.
TEST_F(KLineTest, TheProfileLaddersTheVisiblePriceVolumes)
{
    Show("2330");
    kline->OverlayBox(AnalyseKUI::OverlayVolume)->Checked = true;
    kline->bars.assign(2, AnalyseBar());
    for (AnalyseBar& bar : kline->bars) {
        bar.high = 52;
        bar.low = bar.open = bar.close = 48.5f;
    }
    kline->bars[0].marks = { { 52.0f, 10 }, { 50.0f, 5 }, { 48.5f, 7 } };
    kline->bars[1].marks = { { 50.0f, 20 } };
    kline->ComputeVisibleRanges();
    const auto& profile = kline->priceVolumeProfile;
    // 48.50 to 49.95 by 0.05 (30 levels), 50.00 to 52.00 by 0.10 (21).
    ASSERT_EQ(profile.size(), 51u);
    EXPECT_EQ(profile.front().step, 5);
    EXPECT_NEAR(profile.front().price, 48.5f, 1e-4);
    // Steps are in hundredths, and the step changes at 50: level 30 is 48.50 + 30 * 0.05 = 50.00,
    // the first with a step of 0.10.
    EXPECT_EQ(profile[30].step, 10);
    EXPECT_NEAR(profile.back().price, 52.0f, 1e-4);
    // The price of 50.00 trades in both bars, 5 + 20 = 25, which is also the largest level.
    EXPECT_EQ(profile[30].volume, 25);
    EXPECT_EQ(kline->profileMaxVolume, 25);
    // Off the day's strip (another period) the box takes no part.
    kline->SelectPeriod(kline->PeriodButton(AnalyseKUI::kWeekPeriod));
    kline->bars.assign(1, AnalyseBar());
    // The bar has marks and the box is still checked, so the empty profile comes from the period
    // alone.
    kline->bars[0].marks = { { 50.0f, 20 } };
    kline->ComputeVisibleRanges();
    EXPECT_TRUE(kline->priceVolumeProfile.empty());
}

TEST_F(KLineTest, MessageTwentyClearsTheBarsAndRestartsTheChain)
{
    Show("2330");
    FillKLines(center->dailyKLine, Dates(31));
    FillMarket(center->marketDailyKLine, Dates(31));
    FillDayLists("2330");
    Frames(0.05f, 3);
    ASSERT_EQ(kline->bars.size(), 31u);
    // The page changes its stock, and the test delivers the message to the screen itself. The bars
    // must go at once in the handler, before a frame runs, so the old stock's chart is not shown
    // under the new one.
    page->ShowStock("2317", "");
    Send(ViewPageframeUI::MsgStockShown);
    EXPECT_TRUE(kline->bars.empty());
    Frames(0.05f, 2);
    EXPECT_EQ(connection.Count("/2317/999"), 1u);
    // The new chain has sent its first request and no reply has come, so there is nothing to build
    // bars from yet.
    EXPECT_TRUE(kline->bars.empty());
}
