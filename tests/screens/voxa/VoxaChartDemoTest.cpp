// The Voxa realtime chart in a page frame against the local demo service
// (its clock fixed at 2024-05-06 10:30 Taiwan time), on a real GL context:
// the minute list's message starts the EMA lines, the daily levels and the
// net funds, whose replies build the chart; failed replies of every kind
// (500, empty, truncated, short rows) leave the chart with what it showed;
// daily bars that keep failing are reported once and asked for less often.
#include "StockPageFixture.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/records/KBarRecords.h"
#include "engine/files/iosFileSystem.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/voxa/AnalyseVoxaRealtimeChartUI.h"
#include "screens/voxa/VoxaScreens.h"
#include "support/DrawnTexts.h"
#include "ui/MessageBoxUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

class VoxaDemoPage : public StockPage {
public:
    using ViewPageframeUI::m_minuteBars;
    using ViewPageframeUI::m_tradingDate;
};

class VoxaChartDemo : public FrameScreenDemo {
protected:
    VoxaChartDemo()
    {
        demo.folder = "voxa";
        demo.stringTable = true;
    }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(center->RequestVoxaToken("VoxaChartDemo"));
        ASSERT_TRUE(PumpUntil([&] { return !center->voxaToken.empty(); }));
        ASSERT_NO_FATAL_FAILURE(OpenPage(page));
        RegisterVoxaScreens();
        chart = dynamic_cast<AnalyseVoxaRealtimeChartUI*>(MakeAnalysisScreen(screenName, page));
        ASSERT_NE(chart, nullptr) << screenName;
        ASSERT_TRUE(chart->Create(false));
        chart->Resize(1440, 800);
    }
    void TearDown() override
    {
        if (chart)
            chart->Release();
        if (page)
            page->Release();
        FrameScreenDemo::TearDown();
    }
    // Every message recorded goes on to the chart, with its text.
    void Forward() { ScreenDemo::Forward(chart, true); }
    bool RunUntil(const std::function<bool()>& done) { return ScreenDemo::RunUntil(chart, done, true); }
    // The morning of 2330 up to 10:29 as the page's minute list holds it.
    void Morning()
    {
        page->ShowStock("2330", "");
        page->m_tradingDate = "2024/05/06 10:30:00";
        page->m_minuteBars.clear();
        for (int m = 0; m < 90; ++m) {
            PageframeMinuteBar bar;
            bar.open = bar.high = bar.low = bar.close = 1000 + float(m % 7);
            bar.volume = 10;
            bar.seconds = m * 60;
            char text[32];
            std::snprintf(text, sizeof text, "2024/05/06 %02d:%02d", 9 + m / 60, m % 60);
            bar.displayText = text;
            std::snprintf(text, sizeof text, "20240506%02d%02d", 9 + m / 60, m % 60);
            bar.timeText = text;
            page->m_minuteBars.push_back(bar);
        }
    }
    std::string SeenText() const
    {
        std::string text;
        for (const auto& s : Messages())
            text += std::to_string(s.id) + "(" + std::to_string(s.p1) + ") ";
        return text;
    }
    // Message 24 with the newest minute's second (5400: 10:30, on both EMA
    // steps).
    void MinuteListBuilt(int64_t newest = 89 * 60)
    {
        UIMessage message { ViewPageframeUI::MsgMinuteBarsBuilt, newest, 90, nullptr, nullptr };
        bool handled = false;
        chart->OnMessage(message, handled);
    }
    // The chart shown on the morning's page: the page's own messages of the
    // stock first (20 empties the chart), then the minute list.
    void ShowOnTheMorningsPage()
    {
        Morning();
        chart->SetVisible(true);
        RunUntil([&] { return Find(ViewPageframeUI::MsgStockShown) != nullptr; });
        PumpUntilIdle();
        Forward();
        MinuteListBuilt();
    }

    // What a member reads over the chart with the day-before and CDP lines
    // switched on: the reply's day before today, its open, high and low,
    // then its pivot levels highest first, the top one red and the bottom
    // one green.
    void CheckReadsTheDayBefore()
    {
        ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
        profile->CDPSwitch = 1;
        profile->LastDaySwitch = 1;
        for (uint8_t& on : profile->CDP)
            on = 1;
        for (uint8_t& on : profile->LastDay)
            on = 1;
        ShowOnTheMorningsPage();
        ASSERT_TRUE(RunUntil([&] { return chart->cdp[2] > 0 && Find(GameCenter::kSellBuyMinutesMessage); }));
        chart->ApplyLineSettings();
        chart->SelectLatest();
        Settle(chart);
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
        const size_t count = center->dailyKLine.Count();
        ASSERT_GT(count, 2u);
        ASSERT_EQ(center->dailyKLine.At(count - 1)->date, "20240506");
        RefPtr<GameCenter::CandleChartData> day = center->dailyKLine.At(count - 2);
        const double high = day->high, low = day->low, cdp = (high + low + 2 * double(day->close)) / 4;
        const std::string lines[8] = {
            GetText(149) + GetText(141) + PrintfText(": %.2f ", double(day->open)),
            GetText(149) + GetText(142) + PrintfText(": %.2f ", high),
            GetText(149) + GetText(143) + PrintfText(": %.2f ", low),
            PrintfText("AH: %.2f ", cdp + high - low),
            PrintfText("NH: %.2f ", 2 * cdp - low),
            PrintfText("CDP: %.2f ", cdp),
            PrintfText("NL: %.2f ", 2 * cdp - high),
            PrintfText("AL: %.2f ", cdp - (high - low)),
        };
        // In this order, however the legend wraps.
        const std::string run = frame.Run();
        size_t at = 0;
        for (const std::string& line : lines) {
            at = run.find(line, at);
            ASSERT_NE(at, std::string::npos) << line << " in " << frame.Joined();
            // A name and its figure on one line, however the legend wraps.
            EXPECT_LT(frame.FindPiece(line.substr(0, line.size() - 1)), frame.texts.size()) << line << " split";
        }
        EXPECT_TRUE(IsRisingRed(frame.texts[frame.FindPiece("AH: ")].colour));
        EXPECT_TRUE(IsFallingGreen(frame.texts[frame.FindPiece("AL: ")].colour));
    }

    const char* screenName { "AnalyseVoxaRealtimeChartUI" };
    VoxaDemoPage* page { nullptr };
    AnalyseVoxaRealtimeChartUI* chart { nullptr };
};

// The chart's variant with its own layout.
class VoxaChartVariantDemo : public VoxaChartDemo {
protected:
    VoxaChartVariantDemo() { screenName = "AnalyseVoxaChartUI"; }
};

TEST_F(VoxaChartDemo, TheDayBeforeAndItsPivotsReadTheReply)
{
    CheckReadsTheDayBefore();
}

TEST_F(VoxaChartVariantDemo, TheDayBeforeAndItsPivotsReadTheReply)
{
    CheckReadsTheDayBefore();
}

TEST_F(VoxaChartDemo, TheRepliesBuildTheChartAndFailedOnesLeaveIt)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    ShowOnTheMorningsPage();
    ASSERT_TRUE(RunUntil([&] {
        return !chart->ema5Points.empty() && !chart->ema30Points.empty() && chart->cdp[2] > 0 && chart->ema23 > 0 &&
               Find(GameCenter::kSellBuyMinutesMessage);
    })) << "the EMA lines, the daily levels or the net funds did not arrive: " << SeenText()
        << " ema5 " << chart->ema5Points.size() << " ema30 " << chart->ema30Points.size() << " cdp " << chart->cdp[2]
        << " ema23 " << chart->ema23;
    // Today's line starts at 09:00 with yesterday's last value, then every
    // five minutes to 10:30.
    EXPECT_FLOAT_EQ(chart->ema5Points.front().time, 0);
    EXPECT_FLOAT_EQ(chart->ema5Points.back().time, 5400);
    EXPECT_EQ(chart->ema5Points.size(), 1u + 18u);
    EXPECT_EQ(chart->series.size(), 90u);
    const size_t five = chart->ema5Points.size(), thirty = chart->ema30Points.size();
    const float cdp = chart->cdp[2];
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("voxaApi/api/ema/5mk/2330", fault));
        ASSERT_TRUE(ArmFault("voxaApi/api/ema/30mk/2330", fault));
        ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10001a/2330", fault));
        center->dailyKLine.Clear();
        Clear();
        MinuteListBuilt(5400);
        chart->requests.Arm(AnalyseVoxaRealtimeChartUI::TimerDailyLevels);
        ASSERT_TRUE(RunUntil([&] { return Find(284) && Find(283) && Find(GameCenter::kKLineMessage); }));
        // Whatever the reply, the chart keeps a line it can draw.
        EXPECT_EQ(chart->series.size(), 90u);
        EXPECT_FLOAT_EQ(chart->cdp[2], cdp);
        if (Find(284)->p1 != 0) {
            EXPECT_EQ(chart->ema5Points.size(), five);
        }
        if (Find(283)->p1 != 0) {
            EXPECT_EQ(chart->ema30Points.size(), thirty);
        }
        for (const voxa::EmaPoint& p : chart->ema5Points)
            EXPECT_TRUE(std::isfinite(p.value));
    }
}

// Daily bars that keep failing: one error box for the run, and each retry
// waits twice as long as the one before (the chart's own clock steps up to
// just before the wait and then to it); a success starts over, so the next
// failure is reported again and retried after 5 s.
// The Voxa token failing for a while after a refused five-minute EMA: the
// member is told once (before, the EMA waited for the next minute's bars
// after the first failed fetch), and its line fills with no click once the
// token comes.
TEST_F(VoxaChartDemo, AFailingTokenIsToldOnceThenTheFiveMinuteEmaFills)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    ASSERT_TRUE(KeepFault("voxaApi/api/ema/5mk/2330", "unauthorized"));
    ASSERT_TRUE(KeepFault("voxaApi/auth", "status500"));
    ShowOnTheMorningsPage();
    int told = 0;
    const BoxFrames frames(*this, chart, told, [&] {
        Forward();
        chart->Update(0.05f);
    });
    // 20 s of frames: the EMA asked again after 5 s and 10, each refusal
    // fetching a token that fails.
    frames(400);
    EXPECT_GE(Count(GameCenter::kVoxaTokenMessage), 3u) << SeenText();
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(chart->ema5Points.empty());
    EXPECT_GT(chart->ema23, 0); // the other EMA steps were not refused
    ASSERT_TRUE(ClearFaults());
    // The next ask may be 20 s away.
    EXPECT_TRUE(frames(600, [&] { return !chart->ema5Points.empty(); })) << SeenText();
    EXPECT_EQ(told, 1);
}

TEST_F(VoxaChartDemo, AFailingDailyLoadIsReportedOnceAndRetriedLessOften)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    ShowOnTheMorningsPage();
    ASSERT_TRUE(RunUntil([&] { return chart->cdp[2] > 0 && chart->ema23 > 0; })) << SeenText();
    ASSERT_TRUE(RunUntil([&] { return connection->InFlightCount() == 0; }));
    const float cdp = chart->cdp[2];
    const char* const kDaily = "nydra2-api/api/data/BU1-10001a/2330";

    auto dailyReplies = [&] {
        size_t n = 0;
        for (const Seen& s : Messages())
            n += s.id == GameCenter::kKLineMessage && s.p2 == GameCenter::kDailyPeriod;
        return n;
    };
    // Transfers and the recorded messages on to the chart, without its
    // clock, until the next daily reply has reached it.
    auto dailyReplied = [&] {
        const size_t before = dailyReplies();
        return PumpUntil([&] {
            Forward();
            return dailyReplies() > before;
        });
    };
    // The member closes the box the chart shows (the failed reply's error);
    // true when one was up. Closing it makes the chart the manager's active
    // screen, which is handed every message before the recorder and takes
    // the K-line replies for itself: it is made inactive again, so that the
    // recorder sees them and forwards them, as before.
    auto boxClosed = [&] {
        MessageBoxUI* box = chart->MessageBox();
        if (!box || !box->IsVisible())
            return false;
        EXPECT_EQ(box->Request().text, chart->ErrorCodeText(int32_t(Find(GameCenter::kKLineMessage)->p1)));
        box->SetVisible(false);
        chart->Activate(false);
        return true;
    };
    // The chart's clock stepped to `wait`: nothing goes out before it, the
    // daily bars are asked for at it, and their reply reaches the chart.
    auto retryAfter = [&](float wait, bool fails = true) {
        if (wait > 0.5f) {
            chart->Update(wait - 0.5f);
            ASSERT_EQ(connection->InFlightCount(), 0u) << "asked again before " << wait << " s";
        }
        chart->Update(std::min(wait, 0.5f));
        ASSERT_EQ(connection->InFlightCount(), 1u) << "not asked again after " << wait << " s";
        ASSERT_TRUE(dailyReplied()) << SeenText();
        EXPECT_EQ(Find(GameCenter::kKLineMessage)->p1 != 0, fails);
    };
    // A failure after the bars were held: the held bars are dropped (else
    // the chart takes them) and the chart looks at them again at once.
    auto failAfresh = [&] {
        center->dailyKLine.Clear();
        ASSERT_TRUE(ArmFault(kDaily, "status500"));
        chart->requests.Arm(AnalyseVoxaRealtimeChartUI::TimerDailyLevels);
        ASSERT_NO_FATAL_FAILURE(retryAfter(0.001f));
        EXPECT_TRUE(boxClosed()) << "the first failure was not reported";
    };

    ASSERT_NO_FATAL_FAILURE(failAfresh());
    for (float wait : { 5.f, 10.f, 20.f, 40.f, 80.f, 160.f, 300.f, 300.f }) {
        SCOPED_TRACE(wait);
        // Faults are one-shot: armed for each retry.
        ASSERT_TRUE(ArmFault(kDaily, "status500"));
        ASSERT_NO_FATAL_FAILURE(retryAfter(wait));
        EXPECT_FALSE(boxClosed()) << "reported again";
        EXPECT_FLOAT_EQ(chart->cdp[2], cdp);
    }
    // The next retry succeeds.
    ASSERT_NO_FATAL_FAILURE(retryAfter(300.f, false));
    ASSERT_TRUE(RunUntil([&] { return connection->InFlightCount() == 0; }));
    EXPECT_FALSE(boxClosed());
    // A success starts over: reported again, retried after 5 s.
    ASSERT_NO_FATAL_FAILURE(failAfresh());
    ASSERT_TRUE(ArmFault(kDaily, "status500"));
    ASSERT_NO_FATAL_FAILURE(retryAfter(5.f));
    EXPECT_FALSE(boxClosed());
}

} // namespace
