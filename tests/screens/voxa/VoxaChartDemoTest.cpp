// The Voxa realtime chart in a page frame against the local demo service
// (its clock fixed at 2024-05-06 10:30 Taiwan time), on a real GL context:
// the minute list's message starts the EMA lines, the daily levels and the
// net funds, whose replies build the chart; failed replies of every kind
// (500, empty, truncated, short rows) leave the chart with what it showed.
#include "StockPageFixture.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/records/KBarRecords.h"
#include "engine/files/iosFileSystem.h"
#include "engine/settings/Profile.h"
#include "globalfunc/TaiwanTime.h"
#include "screens/voxa/AnalyseVoxaRealtimeChartUI.h"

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
    VoxaChartDemo() { demo.folder = "voxa"; }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(center->RequestVoxaToken("VoxaChartDemo"));
        ASSERT_TRUE(PumpUntil([&] { return !center->voxaToken.empty(); }));
        ASSERT_NO_FATAL_FAILURE(OpenPage(page));
        chart = new AnalyseVoxaRealtimeChartUI(page);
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

    VoxaDemoPage* page { nullptr };
    AnalyseVoxaRealtimeChartUI* chart { nullptr };
};

TEST_F(VoxaChartDemo, TheRepliesBuildTheChartAndFailedOnesLeaveIt)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    Morning();
    chart->SetVisible(true);
    // The page's own messages of the stock first (20 empties the chart).
    RunUntil([&] { return Find(ViewPageframeUI::MsgStockShown) != nullptr; });
    PumpUntilIdle();
    Forward();
    MinuteListBuilt();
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
        chart->timers[AnalyseVoxaRealtimeChartUI::TimerDailyLevels] = 0.001f;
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

} // namespace
