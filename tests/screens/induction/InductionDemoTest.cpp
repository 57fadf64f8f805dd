// The induction summary screen's lists filled by the local demo service, on
// a real GL context: the bars and the legend of the newest one, the signal
// list with the rules the display texts name, and failed replies (500,
// empty, truncated) that leave the screen with what it showed.
#include "DemoCenter.h"
#include "DialogFixture.h"
#include "StockPageFixture.h"

#include "datacenter/records/StockRecords.h"
#include "engine/files/iosFileSystem.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StringPreset.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/induction/AnalyseInductionUI.h"

namespace {

constexpr int32_t kInductionHistoryMessage = 253;
constexpr int32_t kInductionHighLowMessage = 255;

class InductionDemoPage : public StockPage {
public:
    void Show2330() { m_currentCode = "2330"; }
};

class InductionDemo : public DemoCenter {
protected:
    void SetUp() override
    {
        DemoCenter::SetUp();
        if (HasFatalFailure())
            return;
        ctx = GLTestContext::Get();
        ASSERT_NE(ctx, nullptr) << "no GL context (run under Xvfb): " << GLTestContext::Error();
        display = std::make_unique<glesDisplay>();
        ASSERT_TRUE(display->Init());
        display->SetSurfaceSize(ctx->Width(), ctx->Height());
        display->AddFont(std::make_unique<TestFont>());
        CurrentDisplay = display.get();
        char pattern[] = "/tmp/vc-induction-demo-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        documents = pattern;
        iosFileSystem::Init(documents, VC_MEDIA_DIR, true);
        ASSERT_NO_FATAL_FAILURE(LoadStockTable());
        GetRealtimeStockStore().Clear();
        MainFrameUI::SetDataCenter(center.get());
        profile = std::make_unique<Profile>(documents + "/");
        Profile::Current = profile.get();
        ASSERT_TRUE(SignIn());
        ASSERT_TRUE(FetchDataToken());
        page = new InductionDemoPage();
        ASSERT_TRUE(page->Create(false));
        page->SetVisible(true);
        page->m_restored = true;
        page->Show2330();
        screen = new AnalyseInductionUI(page);
        ASSERT_TRUE(screen->Create(false));
        screen->Resize(1440, 800);
    }
    void TearDown() override
    {
        if (screen)
            screen->Release();
        if (page)
            page->Release();
        Deliver();
        MainFrameUI::SetDataCenter(nullptr);
        Profile::Current = nullptr;
        GetRealtimeStockStore().Clear();
        StockPreset::Table().Clear();
        DemoCenter::TearDown();
        CurrentDisplay = nullptr;
        display.reset();
        if (!documents.empty())
            std::system(("rm -rf '" + documents + "'").c_str());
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
        center->highLowBySymbol.key = "2330";
        ASSERT_EQ(Ask([&] { return center->RequestLogicHighLow("2330", false, "AnalyseInductionUI"); },
                      kInductionHighLowMessage),
                  0);
        center->stockHistory.Clear();
        ASSERT_EQ(Ask([&] { return center->RequestLogicHistory("2330", false, "AnalyseInductionUI"); },
                      kInductionHistoryMessage),
                  0);
    }

    GLTestContext* ctx { nullptr };
    std::unique_ptr<glesDisplay> display;
    std::string documents;
    std::unique_ptr<Profile> profile;
    InductionDemoPage* page { nullptr };
    AnalyseInductionUI* screen { nullptr };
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

} // namespace
