// The bond K-line induction screen in a page frame against the local demo
// service on a real GL context: the chain from an empty data center to bars
// carrying the bond's own prices, its flags and card; refused tokens on the
// data and bond-strategy services; and failed replies of every step (500,
// empty, truncated, short rows), which keep the bars shown.
#include "screens/pageframe/StockPageFixture.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/records/BondRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/bondinduction/AnalyseCBInductionUI.h"
#include "screens/bondinduction/BondInductionScreens.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "support/DrawnTexts.h"
#include "globalfunc/PrintfText.h"
#include "support/MediaTables.h"
#include "ui/ControlBinding.h"

#include <atomic>
#include <functional>

namespace {

// The reply of one bond strategy (the chain's last step).
constexpr int32_t kBondStrategyReply = 317;

std::atomic<time_t> g_bondDemoNow { 0 };
time_t BondDemoNow() { return g_bondDemoNow.load(); }

class BondDemoPage : public StockPage {
public:
    using ViewPageframeUI::m_currentCode;
    using ViewPageframeUI::m_currentStock;
};

class BondInductionDemo : public FrameScreenDemo {
protected:
    BondInductionDemo()
    {
        demo.folder = "bondind";
        demo.stringTable = true;
    }
    void SetUp() override
    {
        g_bondDemoNow = time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0));
        clock = std::make_unique<ClockSourceScope>(BondDemoNow);
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(LoadMediaBondTable());
        ASSERT_NO_FATAL_FAILURE(OpenPage(page));
        RegisterBondInductionScreens();
        screen = dynamic_cast<AnalyseCBInductionUI*>(MakeAnalysisScreen(screenName, page));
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
        ConvertibleBondPreset::Table().Clear();
        FrameScreenDemo::TearDown();
        clock.reset();
    }
    void Show(const std::string& code, const std::string& bond)
    {
        page->m_currentCode = code;
        page->m_currentStock = std::make_unique<MyStockInfo>();
        page->m_currentStock->code = code;
        page->m_currentStock->bondCodes = bond;
        UIMessage shown { ViewPageframeUI::MsgStockShown, 0, 0, nullptr, nullptr };
        bool handled = false;
        screen->OnMessage(shown, handled);
    }
    bool RunUntil(const std::function<bool()>& done) { return ScreenDemo::RunUntil(screen, done); }
    bool BondPricesShown() const
    {
        for (const BondBar& bar : screen->bars)
            if (bar.bondClose > 0)
                return true;
        return false;
    }

    std::unique_ptr<ClockSourceScope> clock;
    // What a member reads once the chain has filled the screen: the stock's
    // prices of the newest day, each red above the close before and green
    // below it; the bond's prices of that day beside its name; and the
    // bond's terms, a yes in red and a no in green.
    void CheckReadsTheReplies()
    {
        ASSERT_EQ(Ask([&] { return center->RequestBondStrategyToken("t"); }, GameCenter::kBondStrategyTokenMessage), 0);
        Clear();
        screen->SetVisible(true);
        Show("2603", "26034");
        ASSERT_TRUE(RunUntil([&] {
            return !screen->bars.empty() && BondPricesShown() && screen->triggerListBox->Items.size() == 12;
        }));
        Settle(screen);
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
        const size_t count = center->dailyKLine.Count(), bondCount = center->bondKLine.Count();
        ASSERT_GT(count, 2u);
        ASSERT_GT(bondCount, 2u);
        RefPtr<GameCenter::CandleChartData> newest = center->dailyKLine.At(count - 1), before = center->dailyKLine.At(count - 2);
        RefPtr<GameCenter::CandleChartData> bond = center->bondKLine.At(bondCount - 1);
        ASSERT_EQ(newest->date, "20240506");
        ASSERT_EQ(bond->date, "20240506");
        const size_t day = frame.FindPiece("2024-05-06");
        ASSERT_LT(day + 4, frame.texts.size()) << frame.Joined();
        const float prices[4] = { newest->open, newest->high, newest->low, newest->close };
        for (size_t k = 0; k < 4; ++k) {
            const DrawnText& shown = frame.texts[day + 1 + k];
            EXPECT_EQ(shown.text, PrintfText("%.2f", double(prices[k]))) << k;
            if (prices[k] > before->close) {
                EXPECT_TRUE(IsRisingRed(shown.colour)) << k << " " << shown.text << " " << std::hex << shown.colour;
            } else if (prices[k] < before->close) {
                EXPECT_TRUE(IsFallingGreen(shown.colour)) << k << " " << shown.text << " " << std::hex << shown.colour;
            }
        }
        EXPECT_EQ(frame.After("長榮四").rfind(PrintfText("%.2f %.2f %.2f %.2f ", double(bond->open), double(bond->high),
                                                          double(bond->low), double(bond->close)), 0), 0u)
            << frame.After("長榮四");
        const size_t put = frame.Find("可賣回"), secured = frame.Find("有擔保");
        ASSERT_LT(put + 1, frame.texts.size()) << frame.Joined();
        ASSERT_LT(secured + 1, frame.texts.size()) << frame.Joined();
        EXPECT_EQ(frame.texts[put + 1].text, "Y");
        EXPECT_TRUE(IsRisingRed(frame.texts[put + 1].colour)) << std::hex << frame.texts[put + 1].colour;
        EXPECT_EQ(frame.texts[secured + 1].text, "N");
        EXPECT_TRUE(IsFallingGreen(frame.texts[secured + 1].colour)) << std::hex << frame.texts[secured + 1].colour;
    }

    const char* screenName { "AnalyseCBInductionUI" };
    BondDemoPage* page { nullptr };
    AnalyseCBInductionUI* screen { nullptr };
};

// The compact form: the same screen in its own layout.
class BondInductionMiniDemo : public BondInductionDemo {
protected:
    BondInductionMiniDemo() { screenName = "AnalyseCBInductionMiniUI"; }
};

} // namespace

TEST_F(BondInductionDemo, ThePricesAndTheBondsTermsReadTheReplies)
{
    CheckReadsTheReplies();
}

TEST_F(BondInductionMiniDemo, ThePricesAndTheBondsTermsReadTheReplies)
{
    CheckReadsTheReplies();
}

// The card's 停止轉換日 is the day the bond stops converting, as the bond
// lists give it from the bond's strategy: after its listing and before its
// maturity, which the bond list heads 到期日 (the card once read the
// maturity under that label).
TEST_F(BondInductionDemo, TheCardsConversionStopIsTheListsAndComesBeforeMaturity)
{
    ASSERT_EQ(FillBondTableFromTheStartUpList(), 0);
    const auto* table = dynamic_cast<const ConvertibleBondPreset*>(ConvertibleBondPreset::Table().FindByKey("26034"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(Ask([&] { return center->RequestBondStrategyToken("t"); }, GameCenter::kBondStrategyTokenMessage), 0);
    Clear();
    screen->SetVisible(true);
    Show("2603", "26034");
    ASSERT_TRUE(RunUntil([&] { return screen->bondStrategy && !screen->cardViewer->Document.empty(); }));
    Settle(screen);
    const std::string listsStop = screen->bondStrategy->text10011;
    const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
    // The line as drawn, wrapped or not: the texts from its label to the next line's lead.
    const std::string lead = GetText(10011) + ":";
    const size_t at = frame.FindPiece(lead);
    ASSERT_LT(at, frame.texts.size()) << frame.Joined();
    std::string drawn = frame.texts[at].text.substr(frame.texts[at].text.find(lead) + lead.size());
    for (size_t i = at + 1; i < frame.texts.size() && frame.texts[i].text.find(GetText(10117)) == std::string::npos &&
                            frame.texts[i].text.find(GetText(10112)) == std::string::npos;
         ++i)
        drawn += frame.texts[i].text;
    drawn.erase(0, drawn.find_first_not_of(' '));
    // Dates of the bond and the strategy services are written year-month-day.
    auto day = [](std::string text) {
        for (char& c : text)
            if (c == '/')
                c = '-';
        return text;
    };
    EXPECT_EQ(day(drawn), day(listsStop)) << frame.Joined();
    EXPECT_EQ(day(drawn).size(), 10u) << drawn;
    EXPECT_LT(day(table->listingDate), day(drawn));
    EXPECT_LT(day(drawn), day(table->expiryDate)) << "matures " << table->expiryDate;
    EXPECT_EQ(day(table->expiryDate), day(table->expiryDate14399));
}

// The bond's candles in the indicator panel's upper half: a stock with no
// bond says so there once its own bars are in; a stock with one draws its
// bond's prices and no such text.
TEST_F(BondInductionDemo, TheBondCandlesOfAStockWithoutABondSayThereIsNone)
{
    ASSERT_EQ(Ask([&] { return center->RequestBondStrategyToken("t"); }, GameCenter::kBondStrategyTokenMessage), 0);
    screen->SetVisible(true);
    struct Case {
        const char* code;
        const char* bond;
        bool told;
    };
    for (const Case& c : { Case { "2330", "", true }, Case { "2603", "26034", false } }) {
        SCOPED_TRACE(c.code);
        Clear();
        Show(c.code, c.bond);
        ASSERT_TRUE(RunUntil([&] { return !screen->bars.empty() && (c.told || BondPricesShown()); }));
        Settle(screen);
        ASSERT_EQ(screen->upperKind, 0); // the bond's candles
        // The card layout's panel, or the full layout's for a stock with no linked bond.
        VisualComponent* panel = FindControl(*screen, "VolumePanel");
        if (!panel || !panel->Visible)
            panel = screen->fullVolumePanel;
        ASSERT_TRUE(panel && panel->Visible);
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
        size_t inUpperHalf = 0;
        for (const DrawnText& t : frame.texts)
            if (t.text == GetText(88) && t.y >= panel->Top && t.y < panel->Top + panel->Height / 2)
                ++inUpperHalf;
        EXPECT_EQ(inUpperHalf, c.told ? 1u : 0u) << frame.Joined();
    }
}

// The bond's strategy failing for a while, or the token its refusal
// fetches: the member is told once (before, a failed strategy was told and
// then waited for ever, and a failed token waited unseen), and the bond's
// terms fill with no click once the service answers.
TEST_F(BondInductionDemo, AFailingStrategyIsToldOnceThenTheTermsFill)
{
    ASSERT_EQ(Ask([&] { return center->RequestBondStrategyToken("t"); }, GameCenter::kBondStrategyTokenMessage), 0);
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> faults;
    } const cases[] = {
        { "strategy", { { "MarlowenApi/api/logic/26034", "status500" } } },
        { "token", { { "MarlowenApi/api/logic/26034", "unauthorized" }, { "MarlowenApi/auth", "status500" } } },
    };
    screen->SetVisible(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        center->bondStrategies.Clear();
        for (const auto& [path, fault] : c.faults)
            ASSERT_TRUE(KeepFault(path, fault));
        Clear();
        Show("2603", "26034");
        int told = 0;
        const BoxFrames frames(*this, screen, told, [&] {
            Forward(screen);
            screen->Update(0.05f);
        });
        // 15 s of frames: asked again after 2 s, 4 and 8.
        frames(300);
        EXPECT_EQ(told, 1);
        EXPECT_FALSE(screen->bars.empty());
        EXPECT_TRUE(screen->triggerListBox->Items.empty());
        ASSERT_TRUE(ClearFaults());
        // The next ask may be 16 s away.
        EXPECT_TRUE(frames(400, [&] { return screen->triggerListBox->Items.size() == 12; }));
        EXPECT_EQ(told, 1);
        EXPECT_FALSE(screen->cardViewer->Document.empty());
    }
}

TEST_F(BondInductionDemo, TheChainLoadsTheBondAndSurvivesRefusalsAndFailedReplies)
{
    ASSERT_EQ(Ask([&] { return center->RequestBondStrategyToken("t"); }, GameCenter::kBondStrategyTokenMessage), 0);
    Clear();
    screen->SetVisible(true);
    Show("2603", "26034");
    ASSERT_TRUE(RunUntil([&] { return !screen->bars.empty() && BondPricesShown(); }));
    EXPECT_GT(screen->bars.size(), 200u);
    EXPECT_EQ(screen->visibleCount, 60);
    EXPECT_EQ(center->bondKLine.Key(), "26034");
    for (size_t i = 1; i < screen->bars.size(); ++i)
        ASSERT_LT(screen->bars[i - 1].dateKey, screen->bars[i].dateKey) << i;
    ASSERT_TRUE(RunUntil([&] { return screen->triggerListBox->Items.size() == 12; }));
    EXPECT_FALSE(screen->cardViewer->Document.empty());
    EXPECT_TRUE(screen->chartPanel->Visible);
    const size_t shown = screen->bars.size();

    // A refused data token stops the chain until a new token restarts it.
    ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10001a/2603", "unauthorized"));
    center->dailyKLine.Clear();
    Clear();
    UIMessage again { ViewPageframeUI::MsgStockShownAgain, 0, 0, nullptr, nullptr };
    bool handled = false;
    screen->OnMessage(again, handled);
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kKLineMessage) != nullptr; }));
    EXPECT_EQ(Find(GameCenter::kKLineMessage)->p1, 401);
    EXPECT_TRUE(center->dataToken.empty());
    ASSERT_TRUE(FetchDataToken());
    SkipRecorded();
    const size_t strategyReplies = Count(kBondStrategyReply);
    UIMessage token { GameCenter::kDataTokenMessage, 0, 0, nullptr, nullptr };
    screen->OnMessage(token, handled);
    // The restarted chain runs to its last step, the bond's strategy, before
    // the next fault is armed: a strategy request of this chain still in
    // flight would take that fault, and its refusal would be cleared unseen.
    ASSERT_TRUE(RunUntil([&] {
        return center->dailyKLine.Count() > 200 && Count(kBondStrategyReply) > strategyReplies &&
               connection->InFlightCount() == 0;
    }));
    EXPECT_EQ(Find(kBondStrategyReply)->p1, 0);

    // A refused strategy token asks that service for a new one; its reply
    // re-arms the strategy step.
    ASSERT_TRUE(ArmFault("MarlowenApi/api/logic/26034", "unauthorized"));
    center->bondStrategies.Clear();
    Clear();
    screen->OnMessage(again, handled);
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kBondStrategyTokenMessage) != nullptr; }));
    EXPECT_EQ(Find(GameCenter::kBondStrategyTokenMessage)->p1, 0);
    EXPECT_GT(screen->chain.Countdown(BondLoadChain::kLast), 0.0f);

    // Every step failing in each way: the screen stays usable with its bars;
    // replies of rows cut short leave only their whole rows as bars.
    const char* paths[] = { "nydra2-api/api/data/BU1-10001a/2603", "nydra2-api/api/data/BU1-10002a/2603",
                            "nydra2-api/api/data/BU1-12189a/2603", "MarlowenApi/api/logic/26034" };
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        const size_t before = screen->bars.size();
        ASSERT_GT(before, 0u) << fault;
        for (const char* path : paths)
            ASSERT_TRUE(ArmFault(path, fault)) << path << " " << fault;
        center->dailyKLine.Clear();
        center->corporateData.Clear();
        center->indicators.Clear();
        UIMessage reset { UIMessageId::DailyReset, 0, 0, nullptr, nullptr };
        screen->OnMessage(reset, handled);
        for (int i = 0; i < 40; ++i) {
            Deliver();
            Forward(screen);
            screen->Update(0.05f);
            screen->OnRegionWheel(screen->chartPanel, 10, 10, 3);
        }
        ASSERT_TRUE(FinishRound(screen)) << fault;
        if (std::string(fault) == "shortrows")
            ExpectOnlyWholeRowBars(screen->bars, before);
        else
            EXPECT_EQ(screen->bars.size(), before) << fault;
    }
    ASSERT_TRUE(SendControl(*connection, kClearFaults, [this](auto done) { return PumpUntil(done); }));
    Settle(screen);
    EXPECT_LE(screen->bars.size(), shown + 1);
    // No bond on the page row: the full layout, still loading the stock
    // (the short rows the last round stored are dropped first).
    center->dailyKLine.Clear();
    center->corporateData.Clear();
    center->indicators.Clear();
    Show("2603", "");
    EXPECT_TRUE(screen->fullChartPanel->Visible);
    EXPECT_TRUE(screen->selectedBondId.empty());
    ASSERT_TRUE(RunUntil([&] { return screen->bars.size() > 200; }))
        << screen->bars.size() << " bars from " << center->dailyKLine.Count() << " candles";
}
