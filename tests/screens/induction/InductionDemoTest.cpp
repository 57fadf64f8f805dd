// The induction summary screen's lists filled by the local demo service, on
// a real GL context: the bars and the legend of the newest one, the signal
// list with the rules the display texts name, and failed replies (500,
// empty, truncated) that leave the screen with what it showed.
#include "DialogFixture.h"
#include "StockPageFixture.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/StockRecords.h"
#include "engine/tables/StringPreset.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/induction/AnalyseInductionUI.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "support/DrawnLegend.h"

namespace {

constexpr int32_t kInductionHistoryMessage = 253;
constexpr int32_t kInductionHighLowMessage = 255;

class InductionDemoPage : public StockPage {
public:
    void Show2330() { m_currentCode = "2330"; }
    void ShowCode(const std::string& code) { m_currentCode = code; }
};

class InductionDemo : public FrameScreenDemo {
protected:
    InductionDemo() { demo.folder = "induction"; }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(OpenPage(page));
        page->Show2330();
        RegisterInductionScreens();
        screen = dynamic_cast<AnalyseInductionUI*>(MakeAnalysisScreen(screenName, page));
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
    // The four lists of 2330 as the screen's requests fill them.
    void Load()
    {
        ASSERT_EQ(Ask([&] { return center->RequestDailyKLine("2330", 999, false, false, "AnalyseInductionUI"); },
                      GameCenter::kKLineMessage),
                  0);
        ASSERT_EQ(Ask([&] { return center->RequestCorporateData("2330", 999, false, false, "AnalyseInductionUI"); },
                      GameCenter::kCorporateMessage),
                  0);
        ASSERT_EQ(Ask([&] { return center->RequestDisciplineToken("AnalyseInductionUI"); },
                      GameCenter::kDisciplineTokenMessage),
                  0);
        // The screen keys the list by the stock it asks for (a new stock does).
        center->highLowBySymbol.SetKey("2330");
        ASSERT_EQ(Ask([&] { return center->RequestLogicHighLow("2330", false, "AnalyseInductionUI"); },
                      kInductionHighLowMessage),
                  0);
        center->stockHistory.Clear();
        center->stockHistory.SetKey("2330");
        ASSERT_EQ(Ask([&] { return center->RequestLogicHistory("2330", false, "AnalyseInductionUI"); },
                      kInductionHistoryMessage),
                  0);
    }

    // One frame of the screen, the replies it asked for, and each reply
    // handed to the screen as its window would deliver it.
    void Frame(float dt = 0.05f)
    {
        const size_t before = Messages().size();
        screen->Update(dt);
        PumpUntilIdle();
        const std::vector<Seen> seen(Messages().begin() + long(before), Messages().end());
        for (const Seen& m : seen) {
            UIMessage message { m.id, m.p1, m.p2, nullptr, nullptr };
            bool handled = false;
            screen->OnMessage(message, handled);
        }
    }
    // The screen shown on 2330 with empty lists.
    void Show()
    {
        for (auto clear : { +[](GameCenter& c) { c.dailyKLine.Clear(); }, +[](GameCenter& c) { c.corporateData.Clear(); },
                            +[](GameCenter& c) { c.highLowBySymbol.Clear(); } })
            clear(*center);
        ASSERT_EQ(Ask([&] { return center->RequestDisciplineToken("AnalyseInductionUI"); },
                      GameCenter::kDisciplineTokenMessage),
                  0);
        ClearMessages();
        screen->SetVisible(true);
        screen->OnShow(true);
    }

    // What a member reads once the chain has filled the screen: the legend
    // of the newest day over the chart, and the signal list newest first,
    // each rule's name in its side's colour (red a long signal, green a
    // short one).
    void CheckReadsTheReplies()
    {
        ASSERT_NO_FATAL_FAILURE(Show());
        for (int i = 0; i < 40 && (screen->bars.size() <= 60 || screen->signalRows.size() < 3); ++i)
            Frame();
        ASSERT_EQ(screen->signalRows.size(), 3u);
        Settle(screen);
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
        EXPECT_TRUE(LegendReadsTheNewestDay(frame, center->dailyKLine));
        const size_t days[3] = { frame.Find("2024/05/06"), frame.Find("2024/05/03"), frame.Find("2024/05/02") };
        EXPECT_LT(days[0], days[1]) << frame.Joined();
        EXPECT_LT(days[1], days[2]) << frame.Joined();
        ASSERT_LT(days[2], frame.texts.size()) << frame.Joined();
        EXPECT_EQ(frame.texts[days[0] + 1].text, "大單敲進");
        EXPECT_TRUE(IsRisingRed(frame.texts[days[0] + 1].colour)) << std::hex << frame.texts[days[0] + 1].colour;
        EXPECT_EQ(frame.texts[days[2] + 1].text, "大單倒貨");
        EXPECT_TRUE(IsFallingGreen(frame.texts[days[2] + 1].colour)) << std::hex << frame.texts[days[2] + 1].colour;
    }

    const char* screenName { "AnalyseInductionUI" };
    InductionDemoPage* page { nullptr };
    AnalyseInductionUI* screen { nullptr };
};

// The compact form: the same screen in its own layout.
class InductionMiniDemo : public InductionDemo {
protected:
    InductionMiniDemo() { screenName = "AnalyseInductionMiniUI"; }
};

TEST_F(InductionDemo, TheDemoBarsGiveTheNewestBarsLegendAndTheSignals)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    screen->RebuildBars();
    ASSERT_GT(screen->bars.size(), 60u);
    EXPECT_LT(screen->bars.front().dateKey, screen->bars.back().dateKey);
    EXPECT_GT(screen->bars.back().ma22, 0.0f);
    EXPECT_GT(screen->priceTop, screen->priceBottom);
    // The legend of the newest bar is laid out in its viewer.
    VCHTMLViewer* legend = screen->LegendViewer();
    ASSERT_NE(legend, nullptr);
    std::string text;
    for (const std::string& line : legend->Document)
        text += line;
    EXPECT_NE(text.find(screen->bars.back().shortLabel), std::string::npos) << text;
    EXPECT_GT(legend->ContentHeight, 0);
    // The service's three marks (newest first) each letter their own day.
    std::string letters;
    for (const auto& bar : screen->bars)
        letters += bar.markLetters;
    EXPECT_EQ(screen->highLowMarks.size(), 3u);
    EXPECT_EQ(letters, "HLH");

    screen->BuildSignalRows();
    ASSERT_EQ(screen->signalRows.size(), 3u);
    for (const SignalRow& row : screen->signalRows) {
        bool named = false;
        for (int k = 0; k < std::atoi(GetText(40000).c_str()); ++k)
            named = named || GetText(40001 + 3 * k) == row.name;
        EXPECT_TRUE(named) << row.id << " " << row.name;
    }
    EXPECT_GE(screen->signalRows[0].date, screen->signalRows[1].date);
}

// The signal list of another stock holds none of 2330's rows: neither the
// rows its list still holds nor a late reply for 2330 arriving after the
// page moved to 2603.
TEST_F(InductionDemo, ASignalListOfAnotherStockHoldsNoneOfItsRows)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    screen->BuildSignalRows();
    ASSERT_EQ(screen->signalRows.size(), 3u);
    page->ShowCode("2603");
    screen->BuildSignalRows();
    EXPECT_TRUE(screen->signalRows.empty());
    // The screen asks for 2603's history (the list keyed by it); 2330's
    // answer comes late.
    center->stockHistory.Clear();
    center->stockHistory.SetKey("2603");
    ClearMessages();
    ASSERT_TRUE(center->RequestLogicHistory("2330", false, "AnalyseInductionUI"));
    ASSERT_TRUE(PumpUntilIdle());
    Deliver();
    EXPECT_EQ(center->stockHistory.Count(), 0u);
    screen->BuildSignalRows();
    EXPECT_TRUE(screen->signalRows.empty());
}

TEST_F(InductionDemo, TheLegendAndTheSignalListReadTheReplies)
{
    CheckReadsTheReplies();
}

TEST_F(InductionMiniDemo, TheLegendAndTheSignalListReadTheReplies)
{
    CheckReadsTheReplies();
}

TEST_F(InductionDemo, FailedRepliesLeaveTheBarsAndSignals)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    screen->RebuildBars();
    screen->BuildSignalRows();
    const size_t bars = screen->bars.size(), signals = screen->signalRows.size();
    for (const char* fault : { "status500", "empty", "truncated" }) {
        ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10001a/2330", fault));
        Ask([&] { return center->RequestDailyKLine("2330", 999, false, false, "AnalyseInductionUI"); },
            GameCenter::kKLineMessage);
        ASSERT_TRUE(ArmFault("setharyApi/api/logic/history/2330", fault));
        Ask([&] { return center->RequestLogicHistory("2330", false, "AnalyseInductionUI"); },
            kInductionHistoryMessage);
        screen->RebuildBars();
        screen->BuildSignalRows();
        EXPECT_EQ(screen->bars.size(), bars) << fault;
        EXPECT_EQ(screen->signalRows.size(), signals) << fault;
    }
}

// One HTTP 500 on the institutional rows: the member is told once, and the
// screen asks again by itself until its bars and signals are drawn.
TEST_F(InductionDemo, AServerErrorIsToldOnceAndTheLinkIsAskedAgainUntilTheScreenFills)
{
    ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10002a/2330", "status500"));
    ASSERT_NO_FATAL_FAILURE(Show());
    EXPECT_TRUE(ToldOnceThenFilled(screen, [&] { return screen->bars.size() > 60 && screen->signalRows.size() == 3; }));
}

// The chain runs link by link on the demo: candles, institutional rows,
// high/low records (which rebuild the bars), and the history after 0.3 s.
TEST_F(InductionDemo, TheChainLoadsTheBarsAndTheSignals)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    for (int i = 0; i < 20 && (screen->bars.empty() || screen->signalRows.empty()); ++i)
        Frame();
    EXPECT_GT(screen->bars.size(), 60u);
    EXPECT_EQ(screen->signalRows.size(), 3u);
    EXPECT_EQ(Count(GameCenter::kKLineMessage), 1u);
    EXPECT_EQ(Count(GameCenter::kCorporateMessage), 1u);
    EXPECT_EQ(Count(kInductionHighLowMessage), 1u);
    // Outside trading hours the history is asked once per restart.
    EXPECT_EQ(!screen->requestChain.Armed(AnalyseInductionUI::kHistoryLink), !screen->InTradingHours());
}

// More than 30 candles already held skip the candle request, and the
// institutional link fires in the same frame; 30 are asked for again.
TEST_F(InductionDemo, HeldCandlesSkipTheirRequest)
{
    const struct {
        size_t held;
        bool asked;
    } cases[] = { { 30, true }, { 31, false } };
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Show());
        for (size_t i = 0; i < c.held; ++i) {
            auto r = MakeRef<GameCenter::CandleChartData>();
            r->date = std::to_string(20240101 + i);
            r->open = r->high = r->low = r->close = 100;
            center->dailyKLine.Add(r.Detach());
        }
        center->dailyKLine.SetKey("2330");
        Frame();
        EXPECT_EQ(Count(GameCenter::kKLineMessage), c.asked ? 1u : 0u) << c.held;
        EXPECT_EQ(Count(GameCenter::kCorporateMessage), c.asked ? 0u : 1u) << c.held;
    }
}

// A filled high/low list rebuilds the bars without asking for it.
TEST_F(InductionDemo, AHeldHighLowListRebuildsWithoutARequest)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(Show());
    ASSERT_NO_FATAL_FAILURE(Load()); // Show emptied the lists
    EXPECT_EQ(center->highLowBySymbol.Key(), "2330") << "the reply keeps the list's key";
    ClearMessages();
    Frame(0.01f);
    EXPECT_EQ(Count(GameCenter::kKLineMessage), 0u);
    EXPECT_EQ(Count(kInductionHighLowMessage), 0u);
    EXPECT_GT(screen->bars.size(), 60u);
}

// A refused token on each link stops the chain there; the token reply
// re-arms that link once, and a service that keeps refusing ends it.
TEST_F(InductionDemo, ARefusedLinkResumesAfterItsTokenReply)
{
    const struct {
        const char* path;
        int32_t link;
    } links[] = {
        { "nydra2-api/api/data/BU1-10001a/2330", AnalyseInductionUI::kBarsLink },
        { "nydra2-api/api/data/BU1-10002a/2330", AnalyseInductionUI::kCorporateLink },
        { "setharyApi/api/logic/highLow/2330", AnalyseInductionUI::kHighLowLink },
        { "setharyApi/api/logic/history/2330", AnalyseInductionUI::kHistoryLink },
    };
    for (const auto& l : links) {
        ASSERT_NO_FATAL_FAILURE(Show());
        ASSERT_TRUE(ArmFault(l.path, "unauthorized"));
        for (int i = 0; i < 10 && screen->StoppedLink() != l.link; ++i)
            Frame();
        ASSERT_EQ(screen->StoppedLink(), l.link) << l.path;
        // The token reply (asked by the screen, or by the data center's
        // retry) re-arms the link: the chain goes on to the end.
        const int32_t token = l.link == AnalyseInductionUI::kHistoryLink ? GameCenter::kDisciplineTokenMessage
                                                                        : GameCenter::kDataTokenMessage;
        if (l.link == AnalyseInductionUI::kCorporateLink || l.link == AnalyseInductionUI::kHighLowLink) {
            ASSERT_TRUE(center->RequestDataToken(false, "AnalyseInductionUI"));
        }
        for (int i = 0; i < 20 && (screen->bars.empty() || screen->signalRows.empty()); ++i)
            Frame();
        EXPECT_GE(Count(token), 1u) << l.path;
        EXPECT_EQ(screen->StoppedLink(), AnalyseInductionUI::kNoLink) << l.path;
        EXPECT_FALSE(screen->bars.empty()) << l.path;
        EXPECT_FALSE(screen->signalRows.empty()) << l.path;

        // Refused again after its one resume: the chain ends at the link.
        ASSERT_TRUE(ArmFault(l.path, "unauthorized"));
        if (l.link == AnalyseInductionUI::kHistoryLink) {
            screen->requestChain.Arm(AnalyseInductionUI::kHistoryLink);
        } else {
            center->dailyKLine.Clear();
            screen->requestChain.Arm(AnalyseInductionUI::kBarsLink);
            if (l.link != AnalyseInductionUI::kBarsLink) {
                center->corporateData.Clear();
                center->highLowBySymbol.Clear();
            }
        }
        ClearMessages();
        for (int i = 0; i < 6; ++i)
            Frame();
        EXPECT_EQ(screen->StoppedLink(), AnalyseInductionUI::kNoLink) << l.path;
        const size_t tokensAsked = Count(token);
        for (int i = 0; i < 4; ++i)
            Frame();
        EXPECT_EQ(Count(token), tokensAsked) << l.path << ": the refusal loops";
    }
}

} // namespace
