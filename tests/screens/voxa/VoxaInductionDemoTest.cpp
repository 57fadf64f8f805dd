// The Voxa induction screen in a page frame against the local demo service
// on a real GL context: the loading chain from an empty data center, a
// change of stock while replies are in flight, and failed replies of every
// step (500, empty, truncated, short rows), after which the screen still
// loads.
#include "screens/pageframe/StockPageFixture.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/voxa/AnalyseVoxaInductionUI.h"
#include "support/DrawnLegend.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

class InductionDemoPage : public StockPage {
public:
    using ViewPageframeUI::m_currentCode;
};

class VoxaInductionDemo : public FrameScreenDemo {
protected:
    VoxaInductionDemo()
    {
        demo.folder = "voxaind";
        demo.stringTable = true;
    }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(center->RequestVoxaToken("VoxaInductionDemo"));
        ASSERT_TRUE(PumpUntil([&] { return !center->voxaToken.empty(); }));
        ASSERT_NO_FATAL_FAILURE(OpenPage(page));
        RegisterVoxaInductionScreens();
        screen = dynamic_cast<AnalyseVoxaInductionUI*>(MakeAnalysisScreen(screenName, page));
        ASSERT_NE(screen, nullptr) << screenName;
        ASSERT_TRUE(screen->Create(false));
        screen->Resize(1440, 734);
    }
    void TearDown() override
    {
        if (screen)
            screen->Release();
        if (page)
            page->Release();
        FrameScreenDemo::TearDown();
    }
    // The page frame shows `code` and tells the screen, as it would.
    void Show(const std::string& code)
    {
        page->m_currentCode = code;
        UIMessage shown { ViewPageframeUI::MsgStockShown, 0, 0, nullptr, nullptr };
        bool handled = false;
        screen->OnMessage(shown, handled);
    }
    bool RunUntil(const std::function<bool()>& done) { return ScreenDemo::RunUntil(screen, done); }
    // Whether the bars are those of the candle list held for `code`.
    bool BarsOf(const std::string& code)
    {
        if (screen->bars.empty() || center->dailyKLine.Key() != code)
            return false;
        RefPtr<GameCenter::CandleChartData> first = center->dailyKLine.At(0);
        return first && first->date == screen->bars.front().dateKey && first->close == screen->bars.front().close;
    }

    // What a member reads once the chain has filled the screen: the legend
    // of the newest day over the chart and the foreign investors' net of
    // that day over their pane.
    void CheckReadsTheReplies()
    {
        screen->SetVisible(true);
        Show("2330");
        ASSERT_TRUE(RunUntil([&] { return !screen->bars.empty(); }));
        Settle(screen);
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
        EXPECT_TRUE(LegendReadsTheNewestDay(frame, center->dailyKLine));
        EXPECT_TRUE(frame.Has("外資買超 1435 張")) << frame.Joined();
        EXPECT_TRUE(frame.Has("投信買超 369 張")) << frame.Joined();
    }

    const char* screenName { "AnalyseVoxaInductionUI" };
    InductionDemoPage* page { nullptr };
    AnalyseVoxaInductionUI* screen { nullptr };
};

// The compact form: the same screen in its own layout.
class VoxaInductionMiniDemo : public VoxaInductionDemo {
protected:
    VoxaInductionMiniDemo() { screenName = "AnalyseVoxaInductionMiniUI"; }
};

} // namespace

TEST_F(VoxaInductionDemo, TheChainLoadsEveryListAndBuildsTheBars)
{
    screen->SetVisible(true);
    Show("2330");
    ASSERT_TRUE(RunUntil([&] { return !screen->bars.empty(); }));
    EXPECT_TRUE(BarsOf("2330"));
    EXPECT_GT(screen->bars.size(), 200u);
    // The EMA 23 of every candle day, the signal dates and the breakouts.
    size_t withEma = 0;
    for (const InductionBar& bar : screen->bars)
        withEma += bar.ema23 > 0;
    EXPECT_GE(withEma + 1, screen->bars.size());
    EXPECT_FALSE(screen->signalDates1.empty() && screen->signalDates2.empty());
    EXPECT_EQ(screen->visibleCount, 60);
    // Shown again: every list is held, nothing more is asked.
    Clear();
    screen->SetVisible(false);
    screen->SetVisible(true);
    ASSERT_TRUE(RunUntil([&] { return !screen->bars.empty(); }));
    EXPECT_TRUE(BarsOf("2330"));
    Deliver();
    EXPECT_EQ(Find(GameCenter::kKLineMessage), nullptr);
}

TEST_F(VoxaInductionDemo, TheLegendAndTheInstitutionalNetsReadTheReplies)
{
    CheckReadsTheReplies();
}

TEST_F(VoxaInductionMiniDemo, TheLegendAndTheInstitutionalNetsReadTheReplies)
{
    CheckReadsTheReplies();
}

TEST_F(VoxaInductionDemo, AnotherStockWhileRepliesAreInFlightShowsOnlyItsBars)
{
    screen->SetVisible(true);
    Show("2330");
    for (int i = 0; i < 3; ++i)
        screen->Update(0.05f);
    Show("2317");
    ASSERT_TRUE(RunUntil([&] { return BarsOf("2317"); }));
    // Whatever of 2330 still arrives changes nothing the screen shows.
    ScreenDemo::Settle(screen);
    const std::vector<InductionBar> shown = screen->bars;
    const std::set<std::string> dates1 = screen->signalDates1, dates2 = screen->signalDates2;
    // The service's own EMA and signal days of 2317, asked afresh.
    ASSERT_EQ(Ask([&] { return center->RequestEma23("2317", false, "t"); }, 282), 0);
    std::map<std::string, float> ema;
    for (uint64_t i = 0; i < center->ema23Series.Count(); ++i)
        ema[center->ema23Series.At(i)->text] = center->ema23Series.At(i)->ema;
    for (const InductionBar& bar : shown) {
        if (ema.count(bar.dateKey)) {
            EXPECT_FLOAT_EQ(bar.ema23, ema[bar.dateKey]) << bar.dateKey;
        }
    }
    ASSERT_EQ(Ask([&] { return center->RequestCowbearKLine("2317", false, "t"); }, 297), 0);
    std::set<std::string> marks1, marks2;
    for (uint64_t i = 0; i < center->cowbearKLine.Count(); ++i) {
        const std::string& text = center->cowbearKLine.At(i)->text;
        (text[0] == '1' ? marks1 : marks2).insert(text.substr(1));
    }
    EXPECT_EQ(dates1, marks1);
    EXPECT_EQ(dates2, marks2);
}

// The Voxa token failing for a while after a refused EMA: the member is
// told once (before, the EMA step waited for ever after the first failed
// fetch), and the bars are built with their EMA with no click once the
// token comes.
TEST_F(VoxaInductionDemo, AFailingTokenIsToldOnceThenTheBarsFillWithTheirEma)
{
    const auto emaDays = [&] {
        return std::count_if(screen->bars.begin(), screen->bars.end(), [](const InductionBar& b) { return b.ema23 > 0; });
    };
    ASSERT_TRUE(KeepFault("voxaApi/api/ema/23/2330", "unauthorized"));
    ASSERT_TRUE(KeepFault("voxaApi/auth", "status500"));
    screen->SetVisible(true);
    Show("2330");
    Clear();
    int told = 0;
    const BoxFrames frames(*this, screen, told, [&] {
        Forward(screen);
        screen->Update(0.05f);
    });
    // 15 s of frames: the EMA asked again after 2 s, 4 and 8, each refusal
    // fetching a token that fails.
    frames(300);
    EXPECT_GE(Count(GameCenter::kVoxaTokenMessage), 3u);
    EXPECT_EQ(told, 1);
    // The bars are built once the chain has passed the EMA.
    EXPECT_TRUE(screen->bars.empty());
    ASSERT_TRUE(ClearFaults());
    // The next ask may be 16 s away.
    EXPECT_TRUE(frames(400, [&] { return BarsOf("2330") && emaDays() > 100; }));
    EXPECT_EQ(told, 1);
}

TEST_F(VoxaInductionDemo, FailedRepliesLeaveTheScreenUsable)
{
    screen->SetVisible(true);
    Show("2330");
    ASSERT_TRUE(RunUntil([&] { return BarsOf("2330"); }));
    const char* paths[] = { "nydra2-api/api/data/BU1-10001a/2330", "voxaApi/api/cowbear/kline/2330",
                            "voxaApi/api/ema/23/2330" };
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        const size_t before = screen->bars.size();
        ASSERT_GT(before, 0u) << fault;
        for (const char* path : paths)
            ASSERT_TRUE(ArmFault(path, fault)) << path << " " << fault;
        center->dailyKLine.Clear();
        center->cowbearKLine.Clear();
        center->ema23Series.Clear();
        // The day's refresh asks for every set again.
        Clear();
        UIMessage reset { UIMessageId::DailyReset, 0, 0, nullptr, nullptr };
        bool handled = false;
        screen->OnMessage(reset, handled);
        ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kKLineMessage) != nullptr; })) << fault;
        for (int i = 0; i < 40; ++i) {
            Deliver();
            Forward(screen);
            screen->Update(0.05f);
            screen->OnRegionWheel(FindControl(*screen, "ChartPanel"), 10, 10, 3);
        }
        ASSERT_TRUE(FinishRound(screen)) << fault;
        if (std::string(fault) == "shortrows")
            ExpectOnlyWholeRowBars(screen->bars, before);
        else
            EXPECT_EQ(screen->bars.size(), before) << fault;
    }
    // Without faults the screen loads again.
    ASSERT_TRUE(SendControl(*connection, kClearFaults, [this](auto done) { return PumpUntil(done); }));
    // What the short rows left (a list of 2330 without dates) goes, as it
    // would with another stock's reply.
    Settle(screen);
    center->dailyKLine.Clear();
    screen->SetVisible(false);
    screen->SetVisible(true);
    Show("2330");
    ASSERT_TRUE(RunUntil([&] { return BarsOf("2330"); }));
}
