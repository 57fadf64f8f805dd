// The start page and its chain on a real GL context against the local demo
// service: sign-in hands over to the main frame, whose start page fetches the
// groups, marks the first launch, asks for the three match batches and opens
// the first stock-list page; and the ways the chain ends when a step fails.
#include "screens/pageframe/StockListDrawn.h"
#include "MainFrameStart.h"

#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/StockGroup.h"
#include "engine/documents/JsonParser.h"
#include "engine/tables/StockPreset.h"
#include "graphics/controls/VCEdit.h"
#include "screens/account/AccountScreens.h"
#include "screens/account/LoginUI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/start/MainUI.h"
#include "screens/frame/PageMakers.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "support/MediaTables.h"
#include "ui/CMessageBoxUI.h"

#include <algorithm>

namespace {

void AddStock(const std::string& code, int32_t listed, int32_t etf)
{
    auto* stock = new StockPreset;
    stock->StockNo = code;
    stock->IsListed = listed;
    stock->IsETF = etf;
    StockPreset::Table().Add(stock);
}

struct StartChainTest : MainFrameStartTest {
    std::vector<int32_t> steps; // every step the start page was seen in, once each time it changed

    void SetUp() override
    {
        MainFrameStartTest::SetUp();
        if (HasFatalFailure())
            return;
        ResetStockTable();
        GetFrameHooks() = FrameHooks();
        RegisterFrame();
    }

    static MainUI* StartPage()
    {
        MainFrameUI* frame = MainFrameUI::Instance();
        if (!frame)
            return nullptr;
        for (const FramePageEntry& entry : frame->Pages())
            if (auto* page = dynamic_cast<MainUI*>(entry.page))
                return page;
        return nullptr;
    }
    // Frames until `done`, writing down the start page's steps.
    bool Run(const std::function<bool()>& done, int timeoutMs = DemoCenter::kReplyTimeoutMs)
    {
        return PumpUntil(
            [&] {
                if (MainUI* page = StartPage())
                    if (steps.empty() || steps.back() != page->CurrentStep())
                        steps.push_back(page->CurrentStep());
                return done();
            },
            timeoutMs);
    }
    // Signs in with the data center alone and waits for a current stock list.
    void SignInQuietly()
    {
        ASSERT_TRUE(center->Login(DemoCenter::kAccount, DemoCenter::kPassword, "demo"));
        ASSERT_TRUE(PumpUntil([&] { return center->memberState == GameCenter::StockListCurrent; }))
            << "member state " << center->memberState;
        // The stock classes that follow the stock list rewrite every stock's
        // listing once the frame is up: let them pass first.
        ASSERT_TRUE(PumpUntil([&] {
            return counter->counts[MainFrameUI::MsgStockClasses] > 0 && connection->InFlightCount() == 0;
        }));
    }
    void OpenFrame()
    {
        auto* frame = new MainFrameUI();
        ASSERT_TRUE(frame->Create(true));
        Frame(0);
        ASSERT_NE(StartPage(), nullptr);
    }
    // The start page's message box while it shows, else null.
    static CMessageBoxUI* Box(UI* screen)
    {
        auto* box = screen ? dynamic_cast<CMessageBoxUI*>(screen->MessageBox()) : nullptr;
        return box && box->IsVisible() ? box : nullptr;
    }
    void Answer(UI* screen, const char* button)
    {
        CMessageBoxUI* box = Box(screen);
        ASSERT_NE(box, nullptr);
        Click(ControlOf(box, button));
        Frames(0.1f, 8); // the result comes after the fade-out
    }
    // The demo member's groups as a pool text, then `text` uploaded in
    // their place.
    std::string ReplaceGroups(const std::string& text)
    {
        center->DownloadWatchlistGroups("test", false);
        EXPECT_TRUE(PumpUntil([&] { return connection->InFlightCount() == 0; }));
        const std::string saved = GameCenter::WriteStockPool(center->watchlistGroups);
        EXPECT_TRUE(center->UploadWatchlistGroups(text, false, "test"));
        EXPECT_TRUE(PumpUntil([&] { return connection->InFlightCount() == 0; }));
        return saved;
    }
};

std::vector<int32_t> Without(std::vector<int32_t> steps, int32_t step)
{
    steps.erase(std::remove(steps.begin(), steps.end(), step), steps.end());
    return steps;
}

TEST(StartBatches, SplitsTheStockTableByListingInTableOrder)
{
    ResetStockTable();
    struct Row {
        const char* code;
        int32_t listed, etf;
        int32_t batch; // -1: none
    };
    const Row rows[] = {
        { "1101", 1, 0, 0 }, { "0050", 1, 1, 1 }, { "6488", 2, 0, 0 }, { "00679B", 2, 1, 1 },
        { "7777", 3, 0, 2 }, { "00900", 3, 1, 2 }, // an ETF on the emerging market: emerging
        { "8888", 4, 0, -1 }, { "9999", 0, 0, -1 }, { "1102", 1, 0, 0 },
    };
    std::vector<std::string> expected[MainUI::kBatches];
    for (const Row& row : rows) {
        AddStock(row.code, row.listed, row.etf);
        if (row.batch >= 0)
            expected[row.batch].push_back(row.code);
    }
    std::vector<std::string> batches[MainUI::kBatches];
    MainUI::SplitBatches(batches);
    for (int32_t i = 0; i < MainUI::kBatches; ++i)
        EXPECT_EQ(batches[i], expected[i]) << "batch " << i;
    EXPECT_EQ(MainUI::BatchBody({ "1101", "1102" }), R"({"symbols":["1101","1102"]})");
    EXPECT_EQ(MainUI::BatchBody({}).size(), MainUI::kEmptyBodyLength);
    StockPreset::Table().Clear();
}

TEST(StartBatches, DefaultPoolTextIsAPoolWithGroups)
{
    ASSERT_TRUE(LoadMediaStringTable());
    GameCenter center(nullptr, nullptr);
    center.LoadStockPool(GetText(MainUI::kDefaultPoolText));
    ASSERT_GT(center.watchlistGroups.Count(), 0u);
    EXPECT_FALSE(center.watchlistGroups.At(0)->symbols.empty());
    StringPreset::Table().Clear();
}

TEST_F(StartChainTest, SignInRunsTheChainToTheFirstStockListPage)
{
    ASSERT_TRUE(StockPreset::Table().Load(std::string(VC_MEDIA_DIR) + "/stock.txt", true));
    auto* login = new LoginUI();
    ASSERT_TRUE(login->Create(true));
    Frame(0);
    ControlAs<VCEdit>(login, "PhoneEdit")->SetText(DemoCenter::kAccount);
    ControlAs<VCEdit>(login, "CodeEdit")->SetText(DemoCenter::kPassword);
    Key(VKey::Return);
    Key(VKey::Return);
    ASSERT_TRUE(Run([&] { return ShownPage() == "MainUI"; })) << "member state " << center->memberState;
    MainUI* start = StartPage();
    EXPECT_TRUE(start->IsVisible());
    ASSERT_TRUE(Run([&] { return ShownPage() == "ViewPageframeUI"; })) << "start step " << start->CurrentStep();

    // Groups, then every batch with codes in order (the stock classes the
    // frame applies meanwhile decide which are empty), then the end.
    std::vector<int32_t> expected { MainUI::StepGroups };
    std::string lastSlot;
    size_t batchesWithCodes = 0;
    for (int32_t i = 0; i < MainUI::kBatches; ++i)
        if (!start->Batch(i).empty()) {
            expected.push_back(MainUI::StepFirstBatch + i);
            lastSlot = std::to_string(i + 1);
            ++batchesWithCodes;
        }
    expected.push_back(MainUI::StepFinished);
    EXPECT_GE(batchesWithCodes, 2u);
    EXPECT_EQ(Without(steps, MainUI::StepWaitStockList), expected);
    EXPECT_EQ(start->FailedStep(), MainUI::StepIdle);
    EXPECT_FALSE(start->IsVisible());
    EXPECT_TRUE(profile->AlreadyLaunched);
    EXPECT_TRUE(profile->poolDocument.empty()); // the member has groups: nothing written
    EXPECT_GT(center->watchlistGroups.Count(), 0u);
    EXPECT_EQ(Box(start), nullptr);
    {
        RefMutexLock lock(center->matches.mutex());
        EXPECT_EQ(center->matches.Key(), lastSlot); // the last batch asked for
    }
    // What the frame keeps per symbol reads back as the symbol's record.
    const auto snapshots = MainUI::MatchSnapshots(*center);
    ASSERT_FALSE(snapshots.empty());
    for (const auto& [symbol, record] : snapshots) {
        DataNode node;
        size_t position = 0;
        ASSERT_TRUE(node.ParseXml(record, position)) << record;
        ASSERT_NE(node.FindChild("symbol"), nullptr) << record;
        EXPECT_EQ(node.FindChild("symbol")->value, symbol);
    }
}

TEST_F(StartChainTest, TheFirstPageShowsTheFirstStockOfTheMembersGroup)
{
    RegisterPageframeScreens();
    ASSERT_TRUE(StockPreset::Table().Load(std::string(VC_MEDIA_DIR) + "/stock.txt", true));
    SignInQuietly();
    OpenFrame();
    ViewPageframeUI* page = nullptr;
    const bool shown = Run([&] {
        if (MainFrameUI* frame = MainFrameUI::Instance())
            for (const FramePageEntry& entry : frame->Pages())
                if (entry.shown)
                    page = dynamic_cast<ViewPageframeUI*>(entry.page);
        return page && page->CurrentStock();
    });
    RegisterPageMaker("ViewPageframeUI", nullptr);
    ASSERT_TRUE(shown) << "first page " << (page ? "without a stock" : "not shown");
    ASSERT_GT(center->watchlistGroups.Count(), 0u);
    const std::vector<std::string> symbols = center->watchlistGroups.At(0)->symbols;
    EXPECT_EQ(page->CurrentCode(), symbols.front());
    // As drawn: the group's stocks top to bottom in the group's order.
    ASSERT_TRUE(Run([&] { return !OnScreenCodes(*page->GetStockList()).empty(); }));
    const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *manager);
    const std::vector<std::string> onScreen = CodesOf(ExpectListDrawn(drawn, *page->GetStockList()));
    ASSERT_FALSE(onScreen.empty());
    ASSERT_GE(symbols.size(), onScreen.size());
    EXPECT_EQ(onScreen, std::vector<std::string>(symbols.begin(), symbols.begin() + onScreen.size()));
}

TEST_F(StartChainTest, MemberWithoutGroupsGetsTheDefaultPool)
{
    SignInQuietly();
    const std::string saved = ReplaceGroups(R"({"pool":[]})");
    OpenFrame();
    ASSERT_TRUE(Run([&] { return StartPage()->CurrentStep() == MainUI::StepFinished; }));
    EXPECT_EQ(profile->poolDocument, GetText(MainUI::kDefaultPoolText));
    EXPECT_TRUE(profile->AlreadyLaunched);
    // The frame is told to build the groups from the pool (it answers 27
    // itself once it does; until then the message reaches the other screens).
    EXPECT_TRUE(counter->counts[MainUI::MsgGroupsChanged] == 1 || center->watchlistGroups.Count() > 0);
    // The stock table lists no market yet: every batch is empty and passed
    // over at once, without a request (none would be answered).
    const std::vector<int32_t> expected { MainUI::StepGroups, MainUI::StepFinished };
    EXPECT_EQ(Without(steps, MainUI::StepWaitStockList), expected);
    for (int32_t i = 0; i < MainUI::kBatches; ++i)
        EXPECT_TRUE(StartPage()->Batch(i).empty());
    {
        RefMutexLock lock(center->matches.mutex());
        EXPECT_EQ(center->matches.Key(), "");
    }
    EXPECT_EQ(ShownPage(), "ViewPageframeUI");
    ReplaceGroups(saved);
}

TEST_F(StartChainTest, FailedBatchFinishesStartupAtOnce)
{
    struct Case {
        const char* what;
        int32_t listed, etf;
        std::vector<int32_t> steps; // without waiting for the stock list
    };
    const Case cases[] = {
        { "first batch fails", 1, 0, { MainUI::StepGroups, MainUI::StepFirstBatch, MainUI::StepFinished } },
        { "emerging batch fails", 3, 0,
          { MainUI::StepGroups, MainUI::StepFirstBatch, MainUI::StepEtfBatch, MainUI::StepEmergingBatch,
            MainUI::StepFinished } },
    };
    SignInQuietly();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetStockTable();
        AddStock("2330", 1, 0);
        AddStock("0050", 1, 1);
        AddStock("2317", c.listed, c.etf);
        ASSERT_TRUE(ArmFault("nydra2-api/api/stock/match/2317", "status500")); // the batch naming it fails
        steps.clear();
        OpenFrame();
        ASSERT_TRUE(Run([&] { return StartPage()->CurrentStep() == MainUI::StepFinished; }));
        EXPECT_EQ(Without(steps, MainUI::StepWaitStockList), c.steps);
        EXPECT_EQ(ShownPage(), "ViewPageframeUI");
        EXPECT_EQ(Box(StartPage()), nullptr);
        MainFrameUI::Instance()->Release();
        Frame(0);
    }
}

TEST_F(StartChainTest, MissingTokenIsWaitedForThenOfferedAgain)
{
    SignInQuietly();
    AddStock("2330", 1, 0);
    const std::string token = center->dataToken;
    center->dataToken.clear();
    center->dataTokenInFlight = true; // a fetch that never ends: nobody asks again
    OpenFrame();
    MainUI* start = StartPage();
    ASSERT_TRUE(Run([&] { return start->CurrentStep() == MainUI::StepFirstBatch; }));

    // Escape on the start page asks the frame whether to sign out; the page stays.
    manager->SendMessage(MainUI::MsgBack, 0, 0);
    Frames(0.1f, 4);
    CMessageBoxUI* question = Box(MainFrameUI::Instance());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->Request().text, GetText(MainFrameUI::kLogoutQuestionText));
    EXPECT_TRUE(start->IsVisible());
    Answer(MainFrameUI::Instance(), "CancelButton");

    // Long enough without a token: the member is told and may try again.
    Frames(1.0f, int(MainUI::kTokenWaitSeconds) + 2);
    CMessageBoxUI* box = Box(start);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->Request().text.find(GetText(MainUI::kNoTokenText)), std::string::npos);
    EXPECT_EQ(start->FailedStep(), MainUI::StepFirstBatch);
    EXPECT_EQ(ShownPage(), "MainUI");

    center->dataTokenInFlight = false;
    center->dataToken = token;
    Answer(start, "YesButton");
    ASSERT_TRUE(Run([&] { return start->CurrentStep() == MainUI::StepFinished; }));
    EXPECT_EQ(ShownPage(), "ViewPageframeUI");

    // A hidden start page ignores what arrives: no second quit question.
    manager->SendMessage(MainUI::MsgBack, 0, 0);
    Frames(0.1f, 4);
    EXPECT_EQ(Box(MainFrameUI::Instance()), nullptr);
}

TEST_F(StartChainTest, FailedGroupsRequestIsOfferedAgain)
{
    SignInQuietly();
    const std::string origin = DemoCenter::Origin();
    PointServicesAt("http://127.0.0.1:9"); // the discard port: nothing listens
    OpenFrame();
    MainUI* start = StartPage();
    ASSERT_TRUE(Run([&] { return Box(start) != nullptr; }));
    EXPECT_EQ(start->FailedStep(), MainUI::StepGroups);
    EXPECT_NE(Box(start)->Request().text.find(GetText(MainUI::kRetryQuestionText)), std::string::npos);
    PointServicesAt(origin);
    Answer(start, "YesButton");
    ASSERT_TRUE(Run([&] { return start->CurrentStep() == MainUI::StepFinished; }));
    EXPECT_TRUE(profile->AlreadyLaunched);
}

} // namespace
