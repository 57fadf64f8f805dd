// The intraday chart page in a page frame against the local demo service
// (2024-05-06 10:30 Taiwan time), on a real GL context: its three requests
// answer and fill the CDP levels, the EMA lists and the money flow; failed
// replies (500, empty, truncated, short rows) leave the page with what it
// showed.
#include "PriceVolumeFixture.h"

#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/files/iosFileSystem.h"
#include "engine/settings/Profile.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "screens/analysis/AnalyseRealtimeChartUI.h"
#include "screens/analysis/AnalysisPages.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "support/DrawnTexts.h"
#include "support/IntradayEmaLines.h"
#include "ui/MessageBoxUI.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace {

class IntradayDemoPage : public StockPage {
public:
    // A morning of 2330 to 10:14 around 600, as the page frame builds it.
    void Morning()
    {
        m_currentCode = "2330";
        m_quote.referencePrice = 600;
        m_quote.limitUp = 660;
        m_quote.limitDown = 540;
        m_quote.dayHigh = 606;
        m_quote.dayLow = 596;
        m_quote.matchPrice = 601;
        m_tradingDate = "2024/05/06 10:15:01";
        m_minuteBars.clear();
        m_largePower.clear();
        int32_t total = 0;
        for (int m = 0; m < 75; ++m) {
            PageframeMinuteBar bar;
            bar.open = bar.high = bar.low = bar.close = 600 + float(m % 9) - 4;
            bar.volume = float(20 + m % 5);
            total += 20 + m % 5;
            bar.seconds = m * 60;
            bar.averagePrice = 600;
            char text[32];
            std::snprintf(text, sizeof text, "2024/05/06 %02d:%02d", 9 + m / 60, m % 60);
            bar.displayText = text;
            std::snprintf(text, sizeof text, "20240506%02d%02d", 9 + m / 60, m % 60);
            bar.timeText = text;
            m_minuteBars.push_back(bar);
            PageframeLargePower p;
            p.timeText = text;
            p.seconds = m * 60;
            p.amount1 = m * 10 - 300;
            p.amount2 = m;
            p.amount3 = -m;
            m_largePower.push_back(p);
        }
        m_quote.totalVolume = total + 30;
    }
};

class IntradayDemo : public AnalysisDemo<AnalyseRealtimeChartUI, IntradayDemoPage> {
protected:
    // Shows the page on the morning; every request goes out.
    bool ShowMorning()
    {
        page->Morning();
        screen->SetVisible(true);
        return RunUntil([&] {
            return Find(GameCenter::kKLineMessage) && Find(GameCenter::kSellBuyMinutesMessage) &&
                   std::count_if(Messages().begin(), Messages().end(), [](const Seen& s) {
                       return s.id == GameCenter::kMinuteKHistoryMessage;
                   }) >= 2;
        });
    }
};

TEST_F(IntradayDemo, TheThreeRequestsAnswerAndFillLevelsAndFlows)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    Clear();
    ASSERT_TRUE(ShowMorning());
    for (const Seen& s : Messages())
        if (s.id == GameCenter::kKLineMessage || s.id == GameCenter::kSellBuyMinutesMessage ||
            s.id == GameCenter::kMinuteKHistoryMessage) {
            EXPECT_EQ(s.p1, 0) << s.id;
        }
    RunFrames(3);
    EXPECT_EQ(screen->series.size(), 75u);
    EXPECT_EQ(screen->liveMinute.seconds, 4560);
    EXPECT_GT(screen->cdpCDP, 0.0f);
    EXPECT_GT(screen->cdpAH, screen->cdpAL);
    ASSERT_EQ(screen->flows.size(), 75u);
    EXPECT_TRUE(std::any_of(screen->flows.begin(), screen->flows.end(), [](const NetFlowMinute& f) {
        return f.amount != 0;
    })) << "no money-flow minute took the service's amount";
    // A frame of everything draws.
    for (int i = 0; i < 2; ++i) {
        display->Clear(0xFF000000);
        display->BeginFrame();
        context->Manager()->Draw();
        display->EndFrame();
    }
}

TEST_F(IntradayDemo, FailedRepliesLeaveThePageWithWhatItShowed)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    Clear();
    ASSERT_TRUE(ShowMorning());
    RunFrames(3);
    const float cdp = screen->cdpCDP;
    const size_t flows = screen->flows.size();
    bool boxSeen = false;
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("nydra2-api/api/zentrik/sellBuyMinutes", fault));
        ASSERT_TRUE(ArmFault("nydra2-api/api/stock/mkHistory/5/2330", fault));
        Clear();
        UIMessage rebuilt { ViewPageframeUI::MsgMinuteBarsBuilt, 4500, 75, nullptr, nullptr };
        bool handled = false;
        screen->OnMessage(rebuilt, handled);
        ASSERT_TRUE(RunUntil([&] {
            return Find(GameCenter::kSellBuyMinutesMessage) && Find(GameCenter::kMinuteKHistoryMessage);
        }));
        RunFrames(5);
        EXPECT_EQ(screen->series.size(), 75u);
        EXPECT_EQ(screen->flows.size(), flows);
        if (screen->MessageBox() && screen->MessageBox()->IsVisible()) {
            boxSeen = true;
            screen->MessageBox()->SetVisible(false);
        }
    }
    EXPECT_TRUE(boxSeen) << "a failed reply said nothing";
    EXPECT_FLOAT_EQ(screen->cdpCDP, cdp); // the levels it had stay
}

// Each of the chart's requests failing for a while (the daily bars of the
// pivot levels, the 30-minute averages, the buy/sell minutes): the member is
// told once, the chart asks again after a longer wait each time, and fills
// once the service answers, with no click and no next bar.
TEST_F(IntradayDemo, AFailingRequestIsToldOnceThenFilled)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    struct Case {
        const char* path;
        AnalyseRealtimeChartUI::Ask ask;
        std::function<bool()> filled;
    };
    const Case cases[] = {
        { "nydra2-api/api/data/BU1-10001a/2330", AnalyseRealtimeChartUI::DailyAsk,
          [&] { return screen->cdpCDP > 0; } },
        { "nydra2-api/api/stock/mkHistory/30/2330", AnalyseRealtimeChartUI::Ema30Ask,
          [&] { return !screen->ema30.empty(); } },
        { "nydra2-api/api/zentrik/sellBuyMinutes", AnalyseRealtimeChartUI::FlowAsk,
          [&] {
              return std::any_of(screen->flows.begin(), screen->flows.end(),
                                 [](const NetFlowMinute& f) { return f.amount != 0; });
          } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        screen->SetVisible(false);
        center->dailyKLine.Clear();
        center->fundsNetFlows.Clear();
        ASSERT_TRUE(KeepFault(c.path, "status500"));
        page->Morning();
        screen->SetVisible(true);
        int told = 0;
        const auto closeBox = [&] { CloseCounted(screen->MessageBox(), told); };
        // 15 s of frames: asked again after 2 s, 4 and 8, told once.
        for (int frame = 0; frame < 300; ++frame) {
            RunFrames(1);
            closeBox();
        }
        EXPECT_GE(screen->asks[c.ask].FailuresInRow(), 3);
        EXPECT_EQ(told, 1);
        ASSERT_TRUE(ClearFaults());
        // The next ask may be 16 s away.
        bool filled = false;
        for (int frame = 0; frame < 400 && !filled; ++frame) {
            RunFrames(1);
            closeBox();
            filled = c.filled();
        }
        EXPECT_TRUE(filled) << "the chart never filled once the fault was gone";
        EXPECT_EQ(told, 1);
    }
}

// The EMA lines of the header, as a member reads them: the 30-minute reply
// spans five days and gives a 30EMA within its closes; the 5-minute reply
// holds today's bars only, fewer than the EMA's seed, so there is no 5EMA
// to show (never "5EMA: 0.00").
TEST_F(IntradayDemo, TheHeaderShowsOnlyEmasTheRepliesGive)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    Clear();
    ASSERT_TRUE(ShowMorning());
    RunFrames(3);
    ExpectOnlyTheThirtyMinuteEma(*center, DrawFrameTextColours(*display, *context->Manager()),
                                 size_t(AnalyseRealtimeChartUI::kEmaSeedCount));
}

// The pivot levels over the chart, as a member reads them in both forms of
// the screen: from the reply's trading day before today, highest first, the
// upper ones in red and the lower ones in green.
TEST_F(IntradayDemo, ThePivotLevelsReadTheDayBeforeOfTheReply)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    RegisterIntradayScreens();
    // The second size is the page's at 1920x1080, where the legend wraps.
    for (auto [name, width, height] : { std::tuple { "AnalyseRealtimeChartUI", 1440, 800 },
                                        std::tuple { "AnalyseChartUI", 1440, 800 },
                                        std::tuple { "AnalyseRealtimeChartUI", 1150, 760 } }) {
        SCOPED_TRACE(testing::Message() << name << " at " << width);
        screen->Release();
        screen = dynamic_cast<AnalyseRealtimeChartUI*>(MakeAnalysisScreen(name, page));
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->Create(false));
        screen->Resize(width, height);
        center->dailyKLine.Clear();
        Clear();
        ASSERT_TRUE(ShowMorning());
        RunFrames(3);
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
        const size_t count = center->dailyKLine.Count();
        ASSERT_GT(count, 2u);
        ASSERT_EQ(center->dailyKLine.At(count - 1)->date, "20240506");
        RefPtr<GameCenter::CandleChartData> day = center->dailyKLine.At(count - 2);
        const double high = day->high, low = day->low, cdp = (high + low + 2 * double(day->close)) / 4;
        const double levels[5] = { cdp + high - low, 2 * cdp - low, cdp, 2 * cdp - high, cdp - (high - low) };
        const char* const names[5] = { "AH: ", "NH: ", "CDP: ", "NL: ", "AL: " };
        size_t at = 0;
        for (size_t k = 0; k < 5; ++k) {
            at = frame.FindPiece(names[k], at);
            ASSERT_LT(at, frame.texts.size()) << names[k] << frame.Joined();
            // A level's number is drawn with its name, on its line, however
            // the legend wraps.
            const std::string shown = frame.texts[at].text;
            EXPECT_NE(shown.find(PrintfText("%.2f", levels[k])), std::string::npos) << shown;
        }
        EXPECT_TRUE(IsRisingRed(frame.texts[frame.FindPiece("AH: ")].colour));
        EXPECT_TRUE(IsFallingGreen(frame.texts[frame.FindPiece("AL: ")].colour));
        screen->SetVisible(false);
    }
}

} // namespace
