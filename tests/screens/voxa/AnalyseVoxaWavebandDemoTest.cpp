// The Voxa wave-band screen in a page frame against the local demo service
// (its clock at 2024-05-06 10:30 Taiwan time): the chain history -> EMA ->
// long/short state builds five days of 30-minute bars with their EMA and
// marks; an expired data token on the history is fetched again and the
// history asked again; failed replies (500, empty, truncated, short rows)
// leave the bars and their marks as they were.
#include "support/ScreenDemoFixture.h"

#include "datacenter/records/KBarRecords.h"
#include "globalfunc/TaiwanTime.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/voxa/AnalyseVoxaWavebandUI.h"
#include "support/DrawnLegend.h"

#include <algorithm>

namespace {

class WavebandDemoPage : public ViewPageframeUI {
public:
    using ViewPageframeUI::m_restored;
};

time_t WavebandDemoClock() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); }

class WavebandDemo : public FrameScreenDemo {
protected:
    // The display texts of its own: a page-frame test run before it in the
    // same program empties the table the service's first start loaded.
    WavebandDemo()
    {
        demo.folder = "waveband";
        demo.stringTable = true;
    }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(center->RequestVoxaToken("WavebandDemo"));
        ASSERT_TRUE(PumpUntil([&] { return !center->voxaToken.empty(); }));
        ASSERT_NO_FATAL_FAILURE(OpenPage(page));
        page->ShowStock("2330", "");
        screen = new AnalyseVoxaWavebandUI(page);
        ASSERT_TRUE(screen->Create(false));
        screen->Resize(1440, 800);
    }
    void TearDown() override
    {
        if (screen)
            screen->Release();
        if (page)
            page->Release();
        FrameScreenDemo::TearDown();
    }
    // The bars with a mark of any kind.
    size_t Marked() const
    {
        return size_t(std::count_if(screen->bars.begin(), screen->bars.end(), [](const WavebandBar& b) {
            return b.longMark != 0 || b.logMark != 0 || b.yellowMark != 0;
        }));
    }
    // Runs the whole chain from the history on.
    bool Chain()
    {
        Clear();
        screen->requests.Arm(AnalyseVoxaWavebandUI::HistoryStep);
        return RunUntil(screen, [&] { return Find(290) != nullptr || (Find(210) && Find(210)->p1 != 0); });
    }

    WavebandDemoPage* page { nullptr };
    AnalyseVoxaWavebandUI* screen { nullptr };
};

TEST_F(WavebandDemo, TheChainBuildsMarkedBarsAndFailedRepliesLeaveThem)
{
    ClockSourceScope clock(WavebandDemoClock);
    screen->SetVisible(true);
    ASSERT_TRUE(Chain()) << "the chain did not reach the long/short state";
    // Four whole days of nine bars and today's three (to 10:30).
    ASSERT_EQ(screen->bars.size(), 4u * 9 + 3);
    EXPECT_EQ(screen->bars.front().dateKey, "202404300930");
    EXPECT_EQ(screen->bars.back().dateKey, "202405061030");
    for (const WavebandBar& b : screen->bars)
        EXPECT_GT(b.ema23, 0) << b.dateKey;
    const size_t marked = Marked();
    EXPECT_GE(marked, 5u);
    EXPECT_FALSE(screen->Control("SummaryViewer") == nullptr);

    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("nydra2-api/api/stock/mkHistory/30/2330", fault));
        ASSERT_TRUE(RunUntil(screen, [&] { return true; }));
        Clear();
        screen->requests.Arm(AnalyseVoxaWavebandUI::HistoryStep);
        ASSERT_TRUE(RunUntil(screen, [&] {
            return Find(210) && (Find(210)->p1 != 0 || Find(290) || (Find(283) && Find(283)->p1 != 0));
        }));
        Settle(screen);
        EXPECT_EQ(screen->bars.size(), 4u * 9 + 3);
        EXPECT_EQ(Marked(), marked);
    }
}

// What a member reads once the chain has built the bars: the legend of the
// newest 30-minute bar of the history reply, and how many bars ago the long
// and the short signal of the state reply came.
TEST_F(WavebandDemo, TheNewestBarAndTheSignalsReadTheReplies)
{
    ClockSourceScope clock(WavebandDemoClock);
    screen->SetVisible(true);
    ASSERT_TRUE(Chain()) << "the chain did not reach the long/short state";
    Settle(screen);
    const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
    RecordList<GameCenter::MinK>* history = nullptr;
    for (size_t i = 0; i < GameCenter::kMinutePeriodCount; ++i)
        if (GameCenter::kMinutePeriods[i] == 30)
            history = &center->minuteBars[i];
    ASSERT_NE(history, nullptr);
    const uint64_t count = history->Count();
    ASSERT_GT(count, 2u);
    RefPtr<GameCenter::MinK> newest = history->At(count - 1), before = history->At(count - 2);
    ASSERT_EQ(newest->date.substr(0, 12), "202405061030");
    EXPECT_TRUE(LegendReadsBar(frame, "10:30", *newest, before.Get()));
    const size_t longs = frame.Find("多方訊號"), shorts = frame.Find("空方訊號");
    EXPECT_EQ(frame.After("多方訊號"), " 距今 3 根　") << frame.Joined();
    EXPECT_LT(longs, shorts) << frame.Joined();
    EXPECT_NE(frame.FindPiece(" 7 根", shorts), frame.texts.size()) << frame.Joined();
}

TEST_F(WavebandDemo, AnExpiredDataTokenOnTheHistoryIsFetchedAndTheHistoryAskedAgain)
{
    ClockSourceScope clock(WavebandDemoClock);
    screen->SetVisible(true);
    ASSERT_TRUE(ArmFault("nydra2-api/api/stock/mkHistory/30/2330", "unauthorized"));
    Clear();
    ASSERT_TRUE(RunUntil(screen, [&] { return Find(186) != nullptr; })) << "no token was asked for";
    EXPECT_EQ(Find(210)->p1, 401);
    // The new token's reply asks for the history again, which builds the
    // bars and runs the chain on.
    ASSERT_TRUE(RunUntil(screen, [&] { return Find(290) != nullptr; }));
    EXPECT_EQ(screen->bars.size(), 4u * 9 + 3);
    EXPECT_GE(Marked(), 5u);
}

// The Voxa token failing for a while after a refused EMA: the member is
// told once (before, the EMA step waited for ever after the first failed
// fetch), and the bars take their EMA and marks with no click once the
// token comes.
TEST_F(WavebandDemo, AFailingTokenIsToldOnceThenTheEmaAndMarksFill)
{
    ClockSourceScope clock(WavebandDemoClock);
    const auto emaBars = [&] {
        return size_t(std::count_if(screen->bars.begin(), screen->bars.end(),
                                    [](const WavebandBar& b) { return b.ema23 > 0; }));
    };
    ASSERT_TRUE(KeepFault("voxaApi/api/ema/30mk/2330", "unauthorized"));
    ASSERT_TRUE(KeepFault("voxaApi/auth", "status500"));
    screen->SetVisible(true);
    Clear();
    screen->requests.Arm(AnalyseVoxaWavebandUI::HistoryStep);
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
    ASSERT_EQ(screen->bars.size(), 4u * 9 + 3);
    EXPECT_EQ(emaBars(), 0u);
    EXPECT_EQ(Marked(), 0u);
    ASSERT_TRUE(ClearFaults());
    // The next ask may be 16 s away.
    EXPECT_TRUE(frames(400, [&] { return emaBars() == screen->bars.size() && Marked() >= 5; }));
    EXPECT_EQ(told, 1);
}

} // namespace
