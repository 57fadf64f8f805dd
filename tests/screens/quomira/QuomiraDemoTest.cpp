// The Quomira summary in a page frame against the local demo service on a
// real GL context: the shipped layouts, the loading chain in order, cached
// rebuilds, the ETF route, a refused token, another stock's lists, failed
// replies, the topics' layout and clicks, the trigger list and the compact
// form's views.
#include "screens/pageframe/StockPageFixture.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/QuomRecords.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "engine/text/IntSplitter.h"
#include "engine/text/StringSplitter.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/quomira/AnalyseQMInductionUI.h"
#include "screens/quomira/QuomiraScreens.h"
#include "screens/quomira/QuomiraSummaries.h"
#include "support/DrawnTexts.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace {

constexpr int32_t kQuomStockMessage = 304;
constexpr int32_t kHistoryMessage = 303;

class QuomiraDemo : public FrameScreenDemo {
protected:
    QuomiraDemo() { demo.folder = "quomira"; demo.stringTable = true; }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(OpenPage(page));
        RegisterQuomiraScreens();
        screen = dynamic_cast<AnalyseQMInductionUI*>(MakeAnalysisScreen(screenName, page));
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
    bool RunUntil(const std::function<bool()>& done) { return ScreenDemo::RunUntil(screen, done); }
    // Shows `code` and waits for the summary (or for `done`).
    void Show(const std::string& code)
    {
        Clear();
        page->ShowStock(code, "");
        screen->SetVisible(false);
        screen->SetVisible(true);
    }
    bool Summarised() { return !screen->stateTopics.empty(); }
    // The chain's reply ids in the order they arrived.
    std::vector<int64_t> ChainOrder()
    {
        std::vector<int64_t> order;
        for (const Seen& s : Messages())
            switch (s.id) {
            case GameCenter::kKLineMessage: order.push_back(1000 + s.p2); break;
            case kQuomStockMessage:
            case GameCenter::kMonthlyRevenueMessage:
            case GameCenter::kSeasonDividendMessage:
            case GameCenter::kPerformanceMessage:
            case GameCenter::kPerformanceSumMessage:
            case GameCenter::kCapitalExpenditureMessage:
            case GameCenter::kShareHoldersMessage:
            case GameCenter::kBasicDataMessage:
            case GameCenter::kEtfShareHoldingMessage: order.push_back(s.id); break;
            default: break;
            }
        return order;
    }
    void Paint()
    {
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        for (const char* name : { "StateListPanel", "IntroductPanel", "ItemListPanel" })
            if (VisualComponent* panel = screen->Control(name))
                panel->Draw();
    }

    // What a member reads once the chain has filled the screen: the
    // price-earnings ratio of the summary, and the strategy triggers newest
    // first, each with its day's close and change from the daily reply, a
    // fall in green and a rise in red.
    void CheckReadsTheReplies()
    {
        ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
        Show("2330");
        ASSERT_TRUE(RunUntil([&] { return Summarised() && !screen->historyRows.empty(); }));
        Settle(screen);
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
        const size_t ratio = frame.Find("本益比", frame.Find("價格"));
        ASSERT_LT(ratio + 1, frame.texts.size()) << frame.Joined();
        EXPECT_EQ(frame.texts[ratio + 1].text, "11.13 倍");
        const size_t days[3] = { frame.Find("2024-05-06"), frame.Find("2024-05-03"), frame.Find("2024-05-02") };
        EXPECT_LT(days[0], days[1]) << frame.Joined();
        EXPECT_LT(days[1], days[2]) << frame.Joined();
        ASSERT_LT(days[2], frame.texts.size()) << frame.Joined();
        RefPtr<GameCenter::CandleChartData> newest = center->dailyKLine.FindByName("20240506");
        RefPtr<GameCenter::CandleChartData> before = center->dailyKLine.FindByName("20240503");
        ASSERT_TRUE(newest && before);
        const size_t close = frame.Find(PrintfText("%.2f", double(newest->close)), days[0]);
        ASSERT_LT(close, days[1]) << frame.Joined();
        const double change = double(newest->close) - double(before->close);
        EXPECT_EQ(frame.texts[close + 1].text.rfind(PrintfText("%.2f(", change), 0), 0u) << frame.texts[close + 1].text;
        EXPECT_TRUE(change < 0 ? IsFallingGreen(frame.texts[close + 1].colour) : IsRisingRed(frame.texts[close + 1].colour))
            << std::hex << frame.texts[close + 1].colour;
        const size_t rise = frame.FindPiece("▲", days[2]);
        ASSERT_LT(rise, frame.texts.size()) << frame.Joined();
        EXPECT_TRUE(IsRisingRed(frame.texts[rise].colour)) << std::hex << frame.texts[rise].colour;
    }

    // 2330's summary at the demo's hour, as drawn.
    DrawnFrame SummaryFrame()
    {
        ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
        Show("2330");
        EXPECT_TRUE(RunUntil([&] { return Summarised(); }));
        Settle(screen);
        return DrawFrameTextColours(*display, *context->Manager());
    }

    const char* screenName { "AnalyseQMInductionUI" };
    StockPage* page { nullptr };
    AnalyseQMInductionUI* screen { nullptr };
};

// The compact form: the same screen in its own layout.
class QuomiraMiniDemo : public QuomiraDemo {
protected:
    QuomiraMiniDemo() { screenName = "AnalyseQMInductionMiniUI"; }
};

TEST_F(QuomiraDemo, BothLayoutsHoldEveryNameTheHandlersUse)
{
    EXPECT_TRUE(screen->MissingControls().empty()) << screen->MissingControls().front();
    RegisterQuomiraScreens();
    CustomUI* made = MakeAnalysisScreen("AnalyseQMInductionMiniUI", page);
    auto* mini = dynamic_cast<AnalyseQMInductionMiniUI*>(made);
    ASSERT_NE(mini, nullptr);
    ASSERT_TRUE(mini->Create(false));
    EXPECT_EQ(mini->ClassName(), "AnalyseQMInductionMiniUI");
    EXPECT_TRUE(mini->MissingControls().empty()) << mini->MissingControls().front();
    EXPECT_NE(mini->switchButtons[0], nullptr);
    EXPECT_NE(mini->switchButtons[1], nullptr);
    mini->Release();
    CustomUI* full = MakeAnalysisScreen("AnalyseQMInductionUI", page);
    EXPECT_EQ(full->ClassName(), "AnalyseQMInductionUI");
    delete full;
    // The strategy chooser's names and type numbers pair up.
    auto* names = dynamic_cast<VCListBox*>(screen->Control("GroupListBox"));
    auto* types = dynamic_cast<VCListBox*>(screen->Control("GroupIndexListBox"));
    ASSERT_TRUE(names && types);
    EXPECT_FALSE(names->Items.empty());
    EXPECT_EQ(names->Items.size(), types->Items.size());
}

TEST_F(QuomiraDemo, TheSummaryAndTheTriggersReadTheReplies)
{
    CheckReadsTheReplies();
}

// The basic block draws each value beside its label: the label column holds
// one label per value line (it held one sentence, "一般掛牌。").
TEST_F(QuomiraDemo, TheBasicBlockLabelsEachOfItsValues)
{
    const DrawnFrame frame = SummaryFrame();
    auto* values = dynamic_cast<VCHTMLViewer*>(screen->Control("BasicViewer"));
    auto* labels = dynamic_cast<VCHTMLViewer*>(screen->Control("TitleViewer"));
    ASSERT_TRUE(values && labels);
    size_t valueLines = 0;
    for (const std::string& line : values->Document)
        for (size_t at = line.find("<br>"); at != std::string::npos; at = line.find("<br>", at + 1))
            ++valueLines;
    ASSERT_EQ(labels->Document.size(), 1u);
    size_t labelBreaks = 0;
    for (size_t at = labels->Document[0].find("<br>"); at != std::string::npos;
         at = labels->Document[0].find("<br>", at + 1))
        ++labelBreaks;
    EXPECT_EQ(labelBreaks + 1, valueLines);
    for (const char* label : { "同產業", "總經理", "代總經理", "個股期貨", "資本額", "地址" })
        EXPECT_TRUE(frame.Has(label)) << label << ": " << frame.Joined();
}

// The demo's selection reply carries no band prices: the valuation block
// reads no level and no price ("-"), not the top level over prices of 0.00.
TEST_F(QuomiraDemo, WithoutBandPricesTheValuationBlockShowsNone)
{
    const DrawnFrame frame = SummaryFrame();
    const size_t block = frame.Find("估值位階");
    ASSERT_LT(block + 11, frame.texts.size()) << frame.Joined();
    const std::vector<std::string> expected = { "本益比位階", "-", "-", "股價淨值比位階", "-", "-",
                                                "-",          "-", "-", "-",              "-", "-" };
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(frame.texts[block + 1 + k].text, expected[k]) << k << ": " << frame.Joined();
}

// Code 67 sets the year's capital expenditure against the share capital
// (performance column 33, the 資本額 of the basic block), so its title says
// so: it read 資本支出占營收, of revenue.
TEST_F(QuomiraDemo, TheCapexRatioIsTitledAsTheShareOfCapitalItIs)
{
    const DrawnFrame frame = SummaryFrame();
    EXPECT_FALSE(frame.Has("資本支出占營收")) << frame.Joined();
    const size_t title = frame.Find("資本支出占股本");
    ASSERT_LT(title + 1, frame.texts.size()) << frame.Joined();
    RefPtr<GameCenter::CapitalExpenditure> spent = center->capitalExpenditures.At(0);
    RefPtr<GameCenter::PerformanceData> newest = center->performance.At(0);
    ASSERT_TRUE(spent && newest);
    const double ratio = std::fabs(double(spent->cell1.value)) / std::fabs(newest->Column(33).value) * 100;
    EXPECT_EQ(frame.texts[title + 1].text, PrintfText("%.2f%%", double(float(ratio))));
}

TEST_F(QuomiraMiniDemo, TheSummaryAndTheTriggersReadTheReplies)
{
    CheckReadsTheReplies();
}

TEST_F(QuomiraDemo, TheChainRunsInOrderThenACachedStockRebuildsInOneUpdate)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    center->quomStocks.Clear();
    Show("2330");
    ASSERT_TRUE(RunUntil([&] { return Summarised(); }));
    const std::vector<int64_t> expected { kQuomStockMessage,
                                          1000 + GameCenter::kDailyPeriod,
                                          1000 + GameCenter::kWeeklyPeriod,
                                          1000 + GameCenter::kMonthlyPeriod,
                                          GameCenter::kMonthlyRevenueMessage,
                                          GameCenter::kSeasonDividendMessage,
                                          GameCenter::kPerformanceMessage,
                                          GameCenter::kPerformanceSumMessage,
                                          GameCenter::kCapitalExpenditureMessage,
                                          GameCenter::kShareHoldersMessage,
                                          GameCenter::kBasicDataMessage };
    EXPECT_EQ(ChainOrder(), expected);
    EXPECT_TRUE(screen->Control("StateListPanel")->Visible);
    EXPECT_TRUE(screen->Control("IntroductPanel")->Visible);
    EXPECT_FALSE(screen->Control("NoneLabel")->Visible);
    EXPECT_EQ(screen->tipTopics.size(), size_t(std::stoi(GetText(8050))));
    ASSERT_TRUE(RunUntil([&] { return !screen->historyRows.empty(); }));
    Paint();

    // Everything is cached: one update after the reload rebuilds it, and
    // only the trigger list is asked for again.
    Clear();
    screen->SetVisible(false);
    screen->SetVisible(true);
    screen->Update(0.05f); // the reload
    EXPECT_FALSE(Summarised());
    screen->Update(0.05f); // every step passes
    EXPECT_TRUE(Summarised());
    ASSERT_TRUE(PumpUntilMessage(kHistoryMessage));
    PumpUntilIdle();
    Deliver();
    EXPECT_TRUE(ChainOrder().empty());
}

TEST_F(QuomiraDemo, ThirtyDailyBarsAreAskedForAgainAndAnotherStocksListToo)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    Show("2330");
    ASSERT_TRUE(RunUntil([&] { return Summarised(); }));
    // Thirty daily bars are not enough.
    {
        RefMutexLock lock(center->dailyKLine.mutex());
        while (center->dailyKLine.Count() > 30)
            center->dailyKLine.TakeByName(center->dailyKLine.At(center->dailyKLine.Count() - 1)->date);
    }
    // Revenue held for another stock does not feed this one.
    center->monthlyRevenues.SetKey("2317");
    Clear();
    screen->SetVisible(false);
    screen->SetVisible(true);
    ASSERT_TRUE(RunUntil([&] { return Summarised(); }));
    const std::vector<int64_t> expected { 1000 + GameCenter::kDailyPeriod, GameCenter::kMonthlyRevenueMessage };
    EXPECT_EQ(ChainOrder(), expected);
    EXPECT_EQ(center->monthlyRevenues.Key(), "2330");
}

TEST_F(QuomiraDemo, AnEtfTakesTheHoldingsRouteOnly)
{
    Show("0050");
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kEtfShareHoldingMessage) != nullptr; }));
    Settle(screen);
    EXPECT_EQ(ChainOrder(), std::vector<int64_t> { GameCenter::kEtfShareHoldingMessage });
    EXPECT_EQ(Find(GameCenter::kEtfShareHoldingMessage)->p1, 0);
    EXPECT_TRUE(screen->stateTopics.empty());
    EXPECT_FALSE(screen->Control("NoneLabel")->Visible);
    // The holdings, largest first; their industries close the circle.
    ASSERT_EQ(screen->etfHoldings.size(), 50u);
    EXPECT_GE(screen->etfHoldings[0].column7, screen->etfHoldings[1].column7);
    ASSERT_FALSE(screen->etfIndustries.empty());
    float shares = 0;
    for (const EtfIndustrySlice& s : screen->etfIndustries)
        shares += s.share;
    EXPECT_NEAR(shares, 1.0f, 0.02f); // one holding names no industry
    EXPECT_FALSE(screen->Control("NoIndustryLabel")->Visible);
    const std::vector<std::string>& cells = dynamic_cast<VCListBox*>(screen->Control("EtfCompanyListBox"))->Items;
    EXPECT_EQ(cells.size(), 200u);
    // The member reads the fund whole: the weights add to 100 per cent, and
    // the lots held are whole numbers, as the fund reports them.
    double weights = 0;
    for (size_t i = 0; i + 3 < cells.size(); i += 4) {
        SCOPED_TRACE(cells[i] + " " + cells[i + 1]);
        weights += std::stod(cells[i + 2]);
        EXPECT_EQ(cells[i + 1].find_first_not_of("0123456789"), std::string::npos) << "a count has no decimals";
        const double lots = std::stod(cells[i + 1]);
        EXPECT_LT(lots, double(1 << 24));
    }
    EXPECT_NEAR(weights, 100.0, 0.05);
    EXPECT_NE(dynamic_cast<VCLabel*>(screen->Control("EtfUpdateLabel"))->Caption.find("20"), std::string::npos);

    // Shares 0.6 and 0.4 on the disc: the first sector runs clockwise from
    // twelve o'clock to 216 degrees.
    RecordList<GameCenter::ETF_ShareHolding> two;
    for (auto [industry, weight] : { std::make_pair("A", 60.0f), std::make_pair("B", 40.0f) }) {
        auto h = MakeRef<GameCenter::ETF_ShareHolding>();
        h->text4 = industry;
        h->cell7 = weight;
        two.Add(h);
    }
    quomira::BuildEtfView(two, screen->colourWheel, screen->etfIndustries, screen->etfHoldings);
    screen->etfIndustries[0].colour = { 1, 0, 0, 1 };
    screen->etfIndustries[1].colour = { 0, 0, 1, 1 };
    VisualComponent* disc = screen->Control("CirclePanel");
    ASSERT_NE(disc, nullptr);
    ASSERT_NE(dynamic_cast<VCBitPanel*>(disc)->Glyph.Bitmap, nullptr);
    disc->Left = 28;
    disc->Top = 28;
    disc->Width = disc->Height = 200;
    display->Clear(0xFF000000);
    display->BeginFrame();
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    screen->PaintEtfPie(screen->Control("EtfPanel"));
    display->EndFrame();
    auto at = [&](float degrees) {
        const float a = degrees * 3.14159265f / 180.0f;
        return ctx->ReadPixel(int(128 + 70 * std::sin(a)), int(128 - 70 * std::cos(a)));
    };
    for (float degrees : { 10.0f, 100.0f, 200.0f }) {
        const uint32_t c = at(degrees);
        EXPECT_GT(c & 0xFF, 150u) << degrees << std::hex << " " << c; // red
    }
    for (float degrees : { 225.0f, 300.0f, 350.0f }) {
        const uint32_t c = at(degrees);
        EXPECT_GT((c >> 16) & 0xFF, 150u) << degrees << std::hex << " " << c; // blue
    }

    // Failed replies leave the view usable: no pie, the empty labels.
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10010a/0050", fault));
        center->etfShareHoldings.Clear();
        center->etfShareHoldings.SetKey("");
        Clear();
        screen->SetVisible(false);
        screen->SetVisible(true);
        ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kEtfShareHoldingMessage) != nullptr; }));
        Settle(screen);
        screen->Refresh();
        // Short rows keep the first row whole: one industry at most.
        if (std::string(fault) == "shortrows") {
            EXPECT_LE(screen->etfIndustries.size(), 1u);
        } else {
            EXPECT_TRUE(screen->etfIndustries.empty());
            EXPECT_TRUE(screen->Control("NoIndustryLabel")->Visible);
        }
        screen->PaintEtfPie(screen->Control("EtfPanel"));
    }
}

TEST_F(QuomiraDemo, ARefusedTokenRestartsAtTheDailyKLine)
{
    Show("2330");
    ASSERT_TRUE(RunUntil([&] { return Summarised(); }));
    Clear();
    UIMessage refused { GameCenter::kMonthlyRevenueMessage, 401, 0, nullptr, nullptr };
    bool handled = false;
    screen->OnMessage(refused, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(screen->stockChain.Countdown(AnalyseQMInductionUI::DividendStep), 0.0f);
    ASSERT_TRUE(PumpUntilMessage(GameCenter::kDataTokenMessage));
    Deliver();
    ScreenDemo::Forward(screen);
    EXPECT_GT(screen->stockChain.Countdown(AnalyseQMInductionUI::DailyKStep), 0.0f);
    // The stock-selection step is not repeated; the others pass from the cache.
    screen->Update(0.05f);
    EXPECT_TRUE(Summarised());
    PumpUntilIdle();
    Deliver();
    EXPECT_EQ(Count(kQuomStockMessage), 0u);

    // Another failure stops the chain and shows its error once.
    UIMessage failed { GameCenter::kSeasonDividendMessage, 500, 0, nullptr, nullptr };
    handled = false;
    screen->OnMessage(failed, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(screen->stockChain.Countdown(AnalyseQMInductionUI::PerformanceStep), 0.0f);
    // A K-line reply of another period is handled and arms nothing.
    const float before = screen->stockChain.Countdown(AnalyseQMInductionUI::RevenueStep);
    UIMessage other { GameCenter::kKLineMessage, 0, 4, nullptr, nullptr };
    handled = false;
    screen->OnMessage(other, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(screen->stockChain.Countdown(AnalyseQMInductionUI::RevenueStep), before);
}

TEST_F(QuomiraDemo, FailedRepliesLeaveTheScreenUsable)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    Show("2330");
    ASSERT_TRUE(RunUntil([&] { return Summarised(); }));
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU25-15027a/2330", fault));
        center->monthlyRevenues.SetKey("");
        Clear();
        screen->SetVisible(false);
        screen->SetVisible(true);
        ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kMonthlyRevenueMessage) != nullptr; }));
        Settle(screen);
        Paint();
        screen->OnStateListClick(screen->Control("StateListPanel"), 20, 20);
    }
    // A fault is used once: the next reload rebuilds the summary.
    center->monthlyRevenues.SetKey("");
    Clear();
    screen->SetVisible(false);
    screen->SetVisible(true);
    ASSERT_TRUE(RunUntil([&] { return Summarised(); }));
}

TEST_F(QuomiraDemo, TopicsLayOutByTheirCodesAndTipClicksCarryACopy)
{
    // Seven codes take three rows of cells; none takes the title alone.
    auto seven = std::make_unique<SummaryTopic>();
    seven->ruleCodes.assign(7, "22價格");
    auto none = std::make_unique<SummaryTopic>();
    none->titleTipId = 8451;
    screen->tipTopics.push_back(std::move(seven));
    screen->tipTopics.push_back(std::move(none));
    screen->LayoutTopics();
    VisualComponent* panel = screen->Control("IntroductPanel");
    VisualComponent* cell = screen->Control("TipsPanel");
    VisualComponent* name = screen->Control("TipsNameLabel");
    const int32_t gap = cell->Top - panel->Top;
    const int32_t titleBlock = name->Top + name->Height - panel->Top;
    EXPECT_EQ(screen->tipTopics[0]->height, 3 * (cell->Height + gap) + titleBlock);
    EXPECT_EQ(screen->tipTopics[1]->height, titleBlock);
    EXPECT_EQ(screen->tipTopics[1]->top, screen->tipTopics[0]->top + screen->tipTopics[0]->height + gap);

    // A title tip: message 15 carries its own copy of the text.
    const int32_t y = screen->tipTopics[1]->top + name->Top - panel->Top + name->Height / 2;
    Clear();
    screen->OnTipListClick(panel, name->Left - panel->Left + 4, y);
    Deliver();
    const Seen* tip = Find(15);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->text, GetText(8451));
    screen->ClearSummary(); // freeing the topic leaves the copy intact
    EXPECT_EQ(tip->text, GetText(8451));

    // A state topic with both tips answers on its title only.
    auto state = std::make_unique<SummaryTopic>();
    state->titleTipId = 8452;
    state->lineTipId = 8453;
    state->lineTipLine = 0;
    state->ruleCodes = { "01營收" };
    screen->stateTopics.push_back(std::move(state));
    screen->LayoutTopics();
    VisualComponent* list = screen->Control("StateListPanel");
    VisualComponent* sub = screen->Control("SubLabel");
    VisualComponent* title = screen->Control("SeperateLabel");
    Clear();
    const int32_t top = screen->stateTopics[0]->top;
    screen->OnStateListClick(list, sub->Left - list->Left + 4, top + sub->Top - list->Top + sub->Height / 2);
    EXPECT_EQ(Find(15), nullptr);
    screen->OnStateListClick(list, title->Left - list->Left + 4, top + title->Top - list->Top + title->Height / 2);
    ASSERT_NE(Find(15), nullptr);
    EXPECT_EQ(Find(15)->text, GetText(8452));
}

TEST_F(QuomiraDemo, TheTriggerListFollowsItsTabsAndStrategies)
{
    Show("2330");
    ASSERT_TRUE(RunUntil([&] { return !screen->historyRows.empty(); }));
    // The all-strategies reply carries type 3: the third strategy's name.
    auto* names = dynamic_cast<VCListBox*>(screen->Control("GroupListBox"));
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(screen->historyRows[0].name, names->Items[2]);
    EXPECT_TRUE(screen->historyRows[0].dateShown);
    for (size_t i = 1; i < screen->historyRows.size(); ++i)
        EXPECT_GE(screen->historyRows[i - 1].date, screen->historyRows[i].date);
    // Pressing the shown tab again asks nothing.
    Clear();
    screen->SelectTriggerTab(screen->Control("FuncButton0"));
    PumpUntilIdle();
    Deliver();
    EXPECT_EQ(Count(kHistoryMessage), 0u);
    // Tab 1 asks for the chosen strategy; the rows sit below the chooser.
    names->RowIndex = 2;
    screen->SelectTriggerTab(screen->Control("FuncButton1"));
    EXPECT_TRUE(screen->Control("StrategyButton")->Visible);
    EXPECT_EQ(dynamic_cast<VCButton*>(screen->Control("StrategyButton"))->Caption, names->Items[2]);
    ASSERT_TRUE(RunUntil([&] { return !screen->historyRows.empty(); }));
    EXPECT_EQ(screen->historyRows[0].name, names->Items[2]);
    Paint();
    // An index outside the list changes nothing and asks nothing.
    names->RowIndex = 99;
    Clear();
    screen->SelectStrategy();
    PumpUntilIdle();
    Deliver();
    EXPECT_EQ(Count(kHistoryMessage), 0u);
    EXPECT_FALSE(screen->historyRows.empty());
}

// The trigger list failing for a while, on either tab: the member is told
// once, the screen asks again after a longer wait each time (before, only at
// the member's next tab or strategy) and lists the triggers newest first
// once the service answers, with no click.
TEST_F(QuomiraDemo, AFailingTriggerListIsToldOnceThenTheRowsFill)
{
    auto* names = dynamic_cast<VCListBox*>(screen->Control("GroupListBox"));
    ASSERT_NE(names, nullptr);
    names->RowIndex = 2;
    Show("2330");
    ASSERT_TRUE(RunUntil([&] { return Summarised() && !screen->historyRows.empty(); }));
    Settle(screen);
    for (const char* txid : { "AV_O_78", "AV_O_104" }) {
        SCOPED_TRACE(txid);
        const bool strategy = std::string(txid) == "AV_O_78";
        ASSERT_TRUE(KeepFault(std::string("AltavoApi/dataTransNoAes.do/") + txid, "status500"));
        Clear();
        screen->SelectTriggerTab(screen->Control(strategy ? "FuncButton1" : "FuncButton0"));
        int told = 0;
        const BoxFrames frames(*this, screen, told, [&] {
            Forward(screen);
            screen->Update(BoxFrames::kSeconds);
        });
        ASSERT_TRUE(frames.ToldOnceThenShown(screen->historyAsk, [&] { return !screen->historyRows.empty(); }));
        if (strategy) {
            EXPECT_EQ(screen->historyRows[0].name, names->Items[2]);
        }
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
        const size_t days[2] = { frame.Find("2024-05-06"), frame.Find("2024-05-03") };
        ASSERT_LT(days[1], frame.texts.size()) << frame.Joined();
        EXPECT_LT(days[0], days[1]) << frame.Joined();
    }
}

// The trigger list belongs to the shown code: an ETF after a stock drops the
// stock's rows and lists its own, on either tab.
TEST_F(QuomiraDemo, AnEtfAfterAStockListsItsOwnTriggers)
{
    auto* names = dynamic_cast<VCListBox*>(screen->Control("GroupListBox"));
    ASSERT_NE(names, nullptr);
    names->RowIndex = 2;
    for (const char* tab : { "FuncButton0", "FuncButton1" }) {
        SCOPED_TRACE(tab);
        Show("2330");
        screen->SelectTriggerTab(screen->Control(tab));
        ASSERT_TRUE(RunUntil([&] { return !screen->historyRows.empty(); }));
        std::set<std::string> stockPrices;
        for (const HistoryRow& row : screen->historyRows)
            stockPrices.insert(row.priceText);

        Show("0050");
        ASSERT_TRUE(RunUntil([&] {
            const Seen* reply = Find(kHistoryMessage);
            return Find(GameCenter::kEtfShareHoldingMessage) != nullptr && reply && reply->p1 == 0;
        }));
        Settle(screen);
        ASSERT_FALSE(screen->historyRows.empty());
        for (const HistoryRow& row : screen->historyRows)
            EXPECT_EQ(stockPrices.count(row.priceText), 0u) << row.priceText;
    }
}

TEST_F(QuomiraDemo, TheCompactFormKeepsItsViewAcrossARefresh)
{
    auto* mini = new AnalyseQMInductionMiniUI(page);
    ASSERT_TRUE(mini->Create(false));
    mini->Resize(1000, 800);
    Clear();
    page->ShowStock("2330", "");
    mini->SetVisible(false);
    mini->SetVisible(true);
    mini->SelectView(mini->switchButtons[1]);
    EXPECT_EQ(mini->view, 1);
    EXPECT_TRUE(mini->Control("StateListPanel")->Visible);
    EXPECT_FALSE(mini->Control("IntroductPanel")->Visible);
    ASSERT_TRUE(ScreenDemo::RunUntil(mini, [&] { return !mini->stateTopics.empty(); }));
    EXPECT_TRUE(mini->Control("StateListPanel")->Visible);
    EXPECT_FALSE(mini->Control("IntroductPanel")->Visible);
    EXPECT_TRUE(mini->switchButtons[1]->Down);
    mini->SelectView(mini->switchButtons[0]);
    EXPECT_TRUE(mini->Control("IntroductPanel")->Visible);
    EXPECT_FALSE(mini->Control("StateListPanel")->Visible);
    mini->Release();
}

// The compact form shows in the industry page's analysis area (720 x 734
// design pixels). Drawn at that size its texts keep a legible size and each
// sits in a place of its own: the trigger list's tabs as wide as their
// captions, a row's name beside its price and its time beside its change,
// and the tips' cells wide enough for a short sentence.
TEST_F(QuomiraDemo, TheCompactFormKeepsItsTextsLegibleAndApartInTheIndustryPage)
{
    auto* mini = new AnalyseQMInductionMiniUI(page);
    ASSERT_TRUE(mini->Create(false));
    mini->Resize(720, 734);
    auto font = [&](const char* name) {
        if (auto* button = dynamic_cast<VCButton*>(mini->Control(name)))
            return button->Font.FontSize;
        auto* label = dynamic_cast<VCLabel*>(mini->Control(name));
        return label ? label->Font.FontSize : 0;
    };
    auto right = [&](const char* name) { return mini->Control(name)->Left + mini->Control(name)->Width; };
    auto left = [&](const char* name) { return mini->Control(name)->Left; };
    for (const char* tab : { "FuncButton0", "FuncButton1", "SwitchButton0", "SwitchButton1" }) {
        SCOPED_TRACE(tab);
        ASSERT_NE(mini->Control(tab), nullptr);
        EXPECT_GE(font(tab), 14);
        EXPECT_GE(mini->Control(tab)->Width, 4 * font(tab));
    }
    EXPECT_LE(right("FuncButton0"), left("FuncButton1"));
    for (const char* stamp : { "NameLabel2", "PriceLabel2", "DecLabel2", "MessageLabel2", "TimeLabel2",
                               "TipsLabel", "TipsTitleLabel", "SubLabel", "NumLabel" }) {
        SCOPED_TRACE(stamp);
        ASSERT_NE(mini->Control(stamp), nullptr);
        EXPECT_GE(font(stamp), 12);
    }
    EXPECT_LE(right("NameLabel2"), left("PriceLabel2"));
    EXPECT_GE(mini->Control("NameLabel2")->Width, 4 * font("NameLabel2"));
    EXPECT_LE(right("MessageLabel2"), left("TimeLabel2"));
    EXPECT_LE(right("TimeLabel2"), left("DecLabel2"));
    EXPECT_GE(mini->Control("DecLabel2")->Width, 14 * font("DecLabel2") * 6 / 10);
    EXPECT_LE(right("DecLabel2"), right("ItemListPanel"));
    // "表現尚可。": five characters in a tip's cell.
    EXPECT_GE(mini->Control("TipsPanel")->Width, 5 * font("TipsLabel"));
    mini->Release();
}

TEST_F(QuomiraDemo, NoStockShowsTheEmptyLabels)
{
    Clear();
    screen->SetVisible(false);
    screen->SetVisible(true);
    EXPECT_TRUE(screen->Control("NoneLabel")->Visible);
    EXPECT_TRUE(screen->Control("NoneLabel2")->Visible);
    for (int i = 0; i < 4; ++i)
        screen->Update(0.05f);
    EXPECT_TRUE(screen->stateTopics.empty());
}

} // namespace

namespace {

// The topic texts use every state rule and every tip rule, and the stock
// table's industries choose their own sets.
TEST_F(QuomiraDemo, TheTopicTextsCoverEveryRuleAndTheIndustriesChooseTheirSets)
{
    std::set<int32_t> state, tips;
    for (int32_t list : { 7902, 7904, 8000 }) {
        const IntSplitter ids(GetText(list), ',');
        for (int32_t n : ids.Values()) {
            ASSERT_FALSE(GetText(n).empty()) << n;
            // Code texts are formats without arguments: a bare "%" would show a marker.
            EXPECT_EQ(GetText(n + 1).find(kFormatMarkerOpen), std::string::npos) << n + 1;
            const StringSplitter codes(GetText(n + 1), ',');
            for (const std::string& code : codes.Pieces()) {
                ASSERT_GT(code.size(), 2u) << n << " " << code;
                state.insert(std::stoi(code.substr(0, 2)));
            }
        }
    }
    for (int32_t k = 0; k < std::stoi(GetText(8050)); ++k) {
        SummaryTopic topic;
        quomira::ParseTipTitle(GetText(8051 + 2 * k), topic);
        EXPECT_FALSE(GetText(topic.titleTipId).empty()) << k;
        for (const std::string& code : quomira::SplitTipCodes(GetText(8052 + 2 * k)))
            tips.insert(std::stoi(code.substr(0, 2)));
    }
    for (int32_t code = 1; code <= 77; ++code) {
        const bool stateRule = code <= 36 || (code >= 56 && code <= 67) || code >= 71;
        if (stateRule) {
            EXPECT_EQ(state.count(code), 1u) << "state rule " << code;
        }
    }
    for (int32_t code : { 5, 6, 7, 8, 9, 15, 27, 28, 30, 31, 34, 35, 56, 62, 66, 68, 69, 70, 77, 78, 79 })
        EXPECT_EQ(tips.count(code), 1u) << "tip rule " << code;
    auto listOf = [](const char* code) {
        auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code));
        return quomira::StateListTextId(stock != nullptr, stock ? stock->IndustryName : "",
                                        stock ? stock->Classification : "");
    };
    EXPECT_EQ(listOf("2330"), 7902); // a semiconductor maker
    EXPECT_EQ(listOf("2881"), 7904); // a financial holding
    EXPECT_EQ(listOf("1101"), 8000);
    EXPECT_EQ(listOf("9999999"), 8000);
}

} // namespace

namespace {

// A layout of another screen lacks nearly every name: the screen says so
// at load and stays usable (no handler reaches a missing control).
class ForeignLayoutSummary : public AnalyseQMInductionUI {
public:
    using AnalyseQMInductionUI::AnalyseQMInductionUI;
    std::string LayoutFileName() const override { return "analysefluidui.xml"; }
};

TEST_F(QuomiraDemo, ALayoutLackingItsControlsIsReportedAndStaysUsable)
{
    auto* foreign = new ForeignLayoutSummary(page);
    ASSERT_TRUE(foreign->Create(false));
    EXPECT_GT(foreign->MissingControls().size(), 50u);
    foreign->Resize(1440, 800);
    page->ShowStock("2330", "");
    foreign->SetVisible(false);
    foreign->SetVisible(true);
    ASSERT_TRUE(ScreenDemo::RunUntil(foreign, [&] { return !foreign->stateTopics.empty(); }));
    foreign->SelectTriggerTab(nullptr);
    foreign->ToggleStrategyList();
    foreign->SelectStrategy();
    foreign->BuildHistoryRows();
    foreign->PaintStateList(foreign->Control("BgPanel"));
    foreign->PaintTipList(foreign->Control("BgPanel"));
    foreign->PaintTriggerList(foreign->Control("BgPanel"));
    foreign->OnStateListClick(foreign->Control("BgPanel"), 5, 5);
    foreign->Release();
}

} // namespace
