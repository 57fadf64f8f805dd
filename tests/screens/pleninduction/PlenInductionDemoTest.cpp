// The Plen induction screen's load chain against the local demo service:
// data already there builds the bars without a request, the 30-candle rule,
// a refused token resumed by the token reply, the lower panels' reloads in
// market hours, and failed replies that leave the screen with what it had.
#include "DialogFixture.h"
#include "StockPageFixture.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "datacenter/records/StockRecords.h"
#include "globalfunc/TaiwanTime.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/pleninduction/AnalysePlenInductionUI.h"
#include "screens/pleninduction/PlenInductionScreens.h"
#include "support/DrawnLegend.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int32_t kPlenEnergySurgeReply = 258;
constexpr int32_t kPlenCompareReply = 260;
constexpr const char* kPlenTag = "AnalysePlenInductionUI";

time_t PlenAt1000() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 0, 0)); }
time_t PlenAt1332() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 13, 32, 0)); }

class PlenInductionDemoPage : public StockPage {
public:
    void ShowStock() { m_currentCode = "2412"; }
};

class PlenInductionDemo : public FrameScreenDemo {
protected:
    PlenInductionDemo() { demo.folder = "pleninduction"; }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(OpenPage(page));
        page->ShowStock();
        RegisterPlenInductionScreens();
        screen = dynamic_cast<AnalysePlenInductionUI*>(MakeAnalysisScreen(screenName, page));
        ASSERT_NE(screen, nullptr) << screenName;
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
    // The seven lists of 2412 the screen reads, as its requests fill them.
    void Load()
    {
        ASSERT_EQ(Ask([&] { return center->RequestDailyKLine("2412", 999, false, false, kPlenTag); },
                      GameCenter::kKLineMessage), 0);
        ASSERT_EQ(Ask([&] { return center->RequestCorporateData("2412", 999, false, false, kPlenTag); },
                      GameCenter::kCorporateMessage), 0);
        ASSERT_EQ(Ask([&] { return center->RequestIndicatorData("2412", 999, false, kPlenTag); },
                      GameCenter::kIndicatorDataMessage), 0);
        ASSERT_EQ(Ask([&] { return center->RequestPlenCompare("2412", false, kPlenTag); }, kPlenCompareReply), 0);
        ASSERT_EQ(Ask([&] { return center->RequestPlenCompare130("2412", false, kPlenTag); }, kPlenCompareReply), 0);
        ASSERT_EQ(Ask([&] { return center->RequestHighLowMatch({ "2412" }, false, kPlenTag); },
                      GameCenter::kHighLowMatchMessage), 0);
        ASSERT_EQ(Ask([&] { return center->RequestEnergySurge("2412", false, ""); }, kPlenEnergySurgeReply), 0);
    }
    void Show()
    {
        Clear();
        screen->SetVisible(true);
        screen->OnShow(true);
    }
    // The chain run until the bars are built (or time runs out).
    bool RunUntilBars()
    {
        return RunUntil(screen, [&] { return !screen->bars.empty(); });
    }
    size_t Seen(int32_t id) const
    {
        size_t n = 0;
        for (const auto& m : Messages())
            n += m.id == id ? 1 : 0;
        return n;
    }

    // What a member reads once the chain has filled the screen: the legend
    // of the newest day over the chart, and the energy surges newest first,
    // each change in its sign's colour.
    void CheckReadsTheReplies()
    {
        Show();
        ASSERT_TRUE(RunUntilBars());
        Settle(screen);
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
        EXPECT_TRUE(LegendReadsTheNewestDay(frame, center->dailyKLine));
        const size_t rows[3] = { frame.Find("10:23:00 警示"), frame.Find("09:57:00 警示"), frame.Find("09:45:00 警示") };
        EXPECT_LT(rows[0], rows[1]) << frame.Joined();
        EXPECT_LT(rows[1], rows[2]) << frame.Joined();
        ASSERT_LT(rows[2] + 2, frame.texts.size()) << frame.Joined();
        EXPECT_EQ(frame.texts[rows[0] + 2].text, "-1.50(-0.36%)");
        EXPECT_TRUE(IsFallingGreen(frame.texts[rows[0] + 2].colour)) << std::hex << frame.texts[rows[0] + 2].colour;
        EXPECT_EQ(frame.texts[rows[2] + 2].text, "+7.50(+1.80%)");
        EXPECT_TRUE(IsRisingRed(frame.texts[rows[2] + 2].colour)) << std::hex << frame.texts[rows[2] + 2].colour;
    }

    const char* screenName { "AnalysePlenInductionUI" };
    PlenInductionDemoPage* page { nullptr };
    AnalysePlenInductionUI* screen { nullptr };
};

// The compact form: the same screen in its own layout.
class PlenInductionMiniDemo : public PlenInductionDemo {
protected:
    PlenInductionMiniDemo() { screenName = "AnalysePlenInductionMiniUI"; }
};

TEST_F(PlenInductionDemo, TheLegendAndTheEnergySurgesReadTheReplies)
{
    CheckReadsTheReplies();
}

TEST_F(PlenInductionMiniDemo, TheLegendAndTheEnergySurgesReadTheReplies)
{
    CheckReadsTheReplies();
}

TEST_F(PlenInductionDemo, LoadedListsGiveTheBarsInOneUpdateWithoutARequest)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    Show();
    screen->Update(0.05f);
    EXPECT_GT(screen->bars.size(), 60u) << "every step passes on within the update";
    EXPECT_EQ(screen->visibleBarCount, 60);
    EXPECT_TRUE(PumpUntilIdle());
    EXPECT_TRUE(Messages().empty()) << "nothing was asked for: " << Messages().front().id;
    // The demo's rows join the bars by date.
    bool compared = false, signalled = false;
    for (const PlenInductionBar& bar : screen->bars) {
        compared = compared || bar.hasCompareValues;
        signalled = signalled || bar.hasSignalData;
    }
    EXPECT_TRUE(compared);
    EXPECT_TRUE(signalled);
}

TEST_F(PlenInductionDemo, AnEmptyChainAsksForEachListInTurnAndBuildsTheBars)
{
    Show();
    ASSERT_TRUE(RunUntilBars());
    for (int32_t id : { GameCenter::kKLineMessage, GameCenter::kCorporateMessage, GameCenter::kIndicatorDataMessage,
                        GameCenter::kHighLowMatchMessage })
        EXPECT_EQ(Seen(id), 1u) << id;
    EXPECT_EQ(Seen(kPlenCompareReply), 2u);
    EXPECT_GT(screen->bars.size(), 60u);
    EXPECT_GT(screen->priceScaleMax, screen->priceScaleMin);
}

// A daily list of 30 candles is asked for again; one of 31 is used.
TEST_F(PlenInductionDemo, ThirtyCandlesAreTooFewThirtyOneAreEnough)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    for (size_t keep : { size_t(30), size_t(31) }) {
        SCOPED_TRACE(keep);
        ASSERT_EQ(Ask([&] { return center->RequestDailyKLine("2412", 999, false, false, kPlenTag); },
                      GameCenter::kKLineMessage), 0);
        std::vector<RefPtr<GameCenter::CandleChartData>> kept;
        for (size_t i = 0; i < keep; ++i)
            kept.push_back(center->dailyKLine.At(i));
        center->dailyKLine.Clear();
        for (const auto& record : kept)
            center->dailyKLine.Add(record);
        center->dailyKLine.SetKey("2412");
        Show();
        screen->Update(0.05f);
        PumpUntilIdle();
        EXPECT_EQ(Seen(GameCenter::kKLineMessage), keep == 30 ? 1u : 0u);
    }
}

TEST_F(PlenInductionDemo, ARefusedTokenStopsTheChainUntilTheTokenReplyResumesIt)
{
    ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10001a/2412", "unauthorized"));
    Show();
    ASSERT_TRUE(RunUntil(screen, [&] { return Seen(GameCenter::kKLineMessage) > 0; }));
    EXPECT_EQ(screen->StoppedStep(), AnalysePlenInductionUI::kDailyStep);
    // The token reply re-arms the step; the chain then runs to its end.
    ASSERT_TRUE(RunUntilBars());
    EXPECT_GE(Seen(GameCenter::kDataTokenMessage), 1u);
    EXPECT_EQ(Seen(GameCenter::kKLineMessage), 2u);
    EXPECT_EQ(screen->StoppedStep(), AnalysePlenInductionUI::kChainSteps);
}

TEST_F(PlenInductionDemo, MinutePanelsReloadEveryFifteenSecondsInMarketHours)
{
    center->isTradingDay = true;
    struct Case {
        time_t (*clock)();
        float period;
    } cases[] = { { PlenAt1000, 15.0f }, { PlenAt1332, 0.0f } };
    for (const Case& c : cases) {
        ClockSourceScope clock(c.clock);
        Show();
        screen->SelectViewMode(screen->filterButtons[1]);
        screen->Update(0.05f);
        ASSERT_TRUE(PumpUntilIdle());
        EXPECT_EQ(Seen(GameCenter::kMinuteKHistoryMessage), 3u) << "each minute panel asks once on showing";
        if (c.period > 0)
            EXPECT_EQ(screen->panelTimers[0], c.period);
        else
            EXPECT_LE(screen->panelTimers[0], 0.0f);
        Forward(screen);
        EXPECT_FALSE(screen->PanelSeries(0).empty()) << "the five-minute panel is filled";
        Clear();
        screen->Update(15.0f);
        PumpUntilIdle();
        EXPECT_EQ(Seen(GameCenter::kMinuteKHistoryMessage), c.period > 0 ? 3u : 0u)
            << "all three minute panels ask again within the hours";
    }
}

// The minute panels failing for a while outside the market's hours: the
// member is told once, the panels ask again after a longer wait each time
// (before, they stayed empty until the member chose another period) and
// fill with the stock's minutes once the service answers, with no click.
TEST_F(PlenInductionDemo, FailingMinutePanelsAreToldOnceThenFilled)
{
    ClockSourceScope clock(PlenAt1332);
    center->isTradingDay = true;
    ASSERT_TRUE(KeepFault("nydra2-api/api/stock/mkHistory", "status500"));
    Show();
    screen->SelectViewMode(screen->filterButtons[1]);
    int told = 0;
    const BoxFrames frames(*this, screen, told, [&] {
        Forward(screen);
        screen->Update(BoxFrames::kSeconds);
    });
    const auto filled = [&] {
        for (int32_t panel = 0; panel < AnalysePlenInductionUI::kLowerPanels; ++panel)
            if (screen->PanelSeries(panel).empty())
                return false;
        return true;
    };
    ASSERT_TRUE(frames.ToldOnceThenShown(screen->PanelAsk(0), filled));
    for (int32_t panel = 0; panel < AnalysePlenInductionUI::kLowerPanels; ++panel) {
        ASSERT_FALSE(screen->PanelSeries(panel).empty()) << panel;
        EXPECT_GT(screen->PanelSeries(panel).back().close, 0.0f) << panel;
    }
}

// The energy surges failing for a while: the member is told once, the
// screen asks again after a longer wait each time (before, only when shown
// again) and lists the surges newest first once the service answers, with
// no click.
TEST_F(PlenInductionDemo, FailingEnergySurgesAreToldOnceThenListed)
{
    ASSERT_TRUE(KeepFault("PlendorApi/dataTransNoAes.do/PN_O_98", "status500"));
    Show();
    int told = 0;
    const BoxFrames frames(*this, screen, told, [&] {
        Forward(screen);
        screen->Update(BoxFrames::kSeconds);
    });
    ASSERT_TRUE(frames.ToldOnceThenShown(screen->EnergyAsk(), [&] { return !screen->energySurgePoints.empty(); }));
    const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
    const size_t rows[2] = { frame.Find("10:23:00 警示"), frame.Find("09:57:00 警示") };
    ASSERT_LT(rows[1], frame.texts.size()) << frame.Joined();
    EXPECT_LT(rows[0], rows[1]) << frame.Joined();
}

TEST_F(PlenInductionDemo, FailedRepliesLeaveTheScreenWithWhatItHad)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    Show();
    screen->Update(0.05f);
    const size_t bars = screen->bars.size();
    ASSERT_GT(bars, 0u);
    struct Case {
        const char* path;
        std::function<bool()> send;
        int32_t reply;
    } cases[] = {
        { "nydra2-api/api/data/BU1-10001a/2412",
          [&] { return center->RequestDailyKLine("2412", 999, false, false, kPlenTag); }, GameCenter::kKLineMessage },
        { "PlendorApi/dataTransNoAes.do/PN_O_129", [&] { return center->RequestPlenCompare("2412", false, kPlenTag); },
          kPlenCompareReply },
        { "nydra2-api/api/data/BU1-12189a/2412",
          [&] { return center->RequestIndicatorData("2412", 999, false, kPlenTag); },
          GameCenter::kIndicatorDataMessage },
    };
    for (const Case& c : cases)
        for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
            SCOPED_TRACE(std::string(c.path) + " " + fault);
            ASSERT_TRUE(ArmFault(c.path, fault));
            Ask(c.send, c.reply);
            Forward(screen);
            screen->Update(0.05f);
            EXPECT_EQ(screen->bars.size(), bars);
            for (const PlenInductionBar& bar : screen->bars)
                ASSERT_TRUE(std::isfinite(bar.typicalMomentum) && std::isfinite(bar.close));
            // Whatever the lists hold now, a rebuild and its scales stay sound.
            screen->BuildBarArray();
            EXPECT_TRUE(std::isfinite(screen->priceScaleMax));
            ASSERT_NO_FATAL_FAILURE(Load());
            screen->BuildBarArray();
            EXPECT_EQ(screen->bars.size(), bars);
        }
}

// The energy-surge rows come from the demo's surge list; a failed or damaged
// reply leaves the signal list usable and the other sources' rows in place.
TEST_F(PlenInductionDemo, EnergySurgeRowsFromTheDemoAndFailedRepliesKeepTheOtherRows)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    Show();
    screen->Update(0.05f);
    screen->topics[AnalysePlenInductionUI::kKamaLongSlot].body =
        "{\"stocks\":[{\"time\":\"2024-05-06 09:45:00\",\"price\":\"600\",\"pxSpread\":\"5\","
        "\"pxSpreadRate\":\"0.84\",\"type\":\"long\"}]}";
    screen->FillTurnoverKamaPoints();
    ASSERT_EQ(Ask([&] { return center->RequestEnergySurge("2412", false, ""); }, kPlenEnergySurgeReply), 0);
    Forward(screen);
    const size_t surges = screen->energySurgePoints.size();
    ASSERT_GT(surges, 0u) << "the demo answers surges for every stock";
    for (const PlenTradePoint& row : screen->energySurgePoints) {
        EXPECT_EQ(row.date.size(), 10u);
        EXPECT_EQ(row.direction, "l");
    }
    EXPECT_EQ(screen->shownPoints.size(), surges + 1);
    for (const char* fault : { "status500", "empty", "truncated", "shortrows", "garbled" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("PlendorApi/dataTransNoAes.do/PN_O_98", fault));
        Ask([&] { return center->RequestEnergySurge("2412", false, ""); }, kPlenEnergySurgeReply);
        Forward(screen);
        EXPECT_LE(screen->energySurgePoints.size(), surges);
        ASSERT_EQ(screen->turnoverKamaPoints.size(), 1u);
        EXPECT_NE(std::find_if(screen->shownPoints.begin(), screen->shownPoints.end(),
                               [](const PlenTradePoint& p) { return p.category == 0; }),
                  screen->shownPoints.end());
        screen->PaintSignalList(screen->itemListPanel);
        ASSERT_NO_FATAL_FAILURE(Load());
    }
}

} // namespace

