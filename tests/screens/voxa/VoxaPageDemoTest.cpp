// The Voxa page frames against the local demo service: the sentiment page
// asks for the strategy-service token, then today's history (291), the
// match (296) and lists the stocks; a failed reply leaves the list as it
// was; the screening page runs a money-flow condition again after its 401
// once the new data-center token is in, and fills from the long/short list.
#include "DemoCenter.h"
#include "DialogFixture.h"
#include "StockPageFixture.h"

#include "datacenter/records/StockRecords.h"
#include "engine/files/iosFileSystem.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCButton.h"
#include "screens/voxa/ConditionVoxaPageframeUI.h"
#include "screens/voxa/PowerVoxaPageframeUI.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"

namespace {

class VoxaPageDemo : public DemoCenter {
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
        char pattern[] = "/tmp/vc-voxa-demo-XXXXXX";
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
    }
    void TearDown() override
    {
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
    template<typename Page>
    Page* Open()
    {
        auto* made = new Page();
        page = made;
        EXPECT_TRUE(made->Create(true));
        made->SetVisible(true);
        return made;
    }
    // Frames (with the data center's clock) until nothing is in flight and
    // `done` holds.
    bool Settle(const std::function<bool()>& done = [] { return true; })
    {
        int quiet = 0;
        return PumpUntil([&] {
            context->Manager()->Update(0.05f);
            center->Tick(0.05f);
            quiet = connection->InFlightCount() == 0 && !center->dataTokenInFlight && done() ? quiet + 1 : 0;
            return quiet > 4;
        });
    }
    std::vector<std::string> Codes() const
    {
        std::vector<std::string> codes;
        dynamic_cast<ViewPageframeUI*>(page)->GetStockList()->GetCodes(codes);
        return codes;
    }
    void CloseBoxes()
    {
        UIManager* manager = context->Manager();
        for (UI* screen : manager->Snapshot())
            if (screen->IsVisible() && dynamic_cast<CMessageBoxUI*>(screen)) {
                manager->HandleInput(UIManager::KeyDown, 0, 0, VKey::Return);
                manager->SendMessage(UIMessageId::KeyDown, VKey::Return, 0);
                for (int i = 0; i < 10; ++i)
                    manager->Update(0.1f);
                break;
            }
    }

    GLTestContext* ctx { nullptr };
    std::unique_ptr<glesDisplay> display;
    std::string documents;
    std::unique_ptr<Profile> profile;
    CustomUI* page { nullptr };
};

TEST_F(VoxaPageDemo, TheSentimentPageRunsHistoryThenMatchAndListsTheStocks)
{
    auto* power = Open<PowerVoxaPageframeUI>();
    ASSERT_TRUE(Settle([&] { return !Codes().empty(); }));
    EXPECT_FALSE(center->voxaToken.empty());
    EXPECT_EQ(power->SelectedKey(), "901");
    ASSERT_NE(Find(PowerVoxaPageframeUI::kHistoryTodayReply), nullptr);
    EXPECT_EQ(Find(PowerVoxaPageframeUI::kHistoryTodayReply)->p1, 0);
    ASSERT_NE(Find(PowerVoxaPageframeUI::kMatchReply), nullptr);
    // Every listed stock is one of the history's.
    const std::vector<std::string> symbols = PowerVoxaPageframeUI::HistorySymbols(*center);
    for (const std::string& code : Codes())
        EXPECT_NE(std::find(symbols.begin(), symbols.end(), code), symbols.end()) << code;

    // A cowbear group: type history (292), then quotes (215), then rows.
    power->OnFuncButton(FindControl(*power, "FuncButton2"));
    ClearMessages();
    ASSERT_TRUE(Settle([&] { return Find(PowerVoxaPageframeUI::kQuoteReply) != nullptr; }));
    EXPECT_EQ(Find(PowerVoxaPageframeUI::kTypeHistoryReply)->p1, 0);
    EXPECT_EQ(Find(PowerVoxaPageframeUI::kQuoteReply)->p1, 0);
}

TEST_F(VoxaPageDemo, FailedRepliesLeaveTheSentimentListAsItWas)
{
    auto* power = Open<PowerVoxaPageframeUI>();
    ASSERT_TRUE(Settle([&] { return !Codes().empty(); }));
    const std::vector<std::string> before = Codes();
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("voxaApi/api/cowbear/match", fault));
        ClearMessages();
        power->SelectGroup(power->SelectedGroup());
        ASSERT_TRUE(Settle([&] { return Find(PowerVoxaPageframeUI::kMatchReply) != nullptr; }));
        CloseBoxes();
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(Codes().empty());
        EXPECT_TRUE(power->IsVisible());
    }
    for (const char* fault : { "status500", "empty", "truncated" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("voxaApi/api/strategy/historyToday/901", fault));
        ClearMessages();
        power->SelectGroup(power->SelectedGroup());
        ASSERT_TRUE(Settle([&] { return Find(PowerVoxaPageframeUI::kHistoryTodayReply) != nullptr; }));
        CloseBoxes();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Codes(), before);
    }
}

TEST_F(VoxaPageDemo, TheScreeningPageRunsAgainAfterADataTokenWasRefused)
{
    ASSERT_TRUE(ArmFault("nydra2-api/api/realtime/moneyFlowRanking", "unauthorized"));
    auto* condition = Open<ConditionVoxaPageframeUI>();
    // The first condition asks the money-flow ranking: refused, the token is
    // dropped and fetched again, and the condition runs again.
    ASSERT_TRUE(Settle([&] { return !Codes().empty(); }));
    EXPECT_EQ(condition->SelectedKey(), "1");
    EXPECT_EQ(Count(ConditionVoxaPageframeUI::kMoneyFlowReply), 2u);
    EXPECT_FALSE(center->dataToken.empty());
    std::vector<std::string> ranked;
    for (uint64_t i = 0; i < center->rankingSymbols.Count(); ++i)
        ranked.push_back(center->rankingSymbols.At(i)->symbol);
    EXPECT_EQ(Codes(), ranked);

    // The short side's long/short list (294) fills from the matching records.
    condition->OnFuncButton(FindControl(*condition, "FuncButton1"));
    const auto& groups = condition->Groups();
    auto list = std::find_if(groups.begin(), groups.end(), [](const auto& g) { return g->id == "903"; });
    ASSERT_NE(list, groups.end());
    ClearMessages();
    condition->SelectGroup(list->get());
    ASSERT_TRUE(Settle([&] { return Find(ConditionVoxaPageframeUI::kLongShortListReply) != nullptr; }));
    std::vector<std::string> matching;
    for (uint64_t i = 0; i < center->strategyHistory.Count(); ++i)
        if (auto record = center->strategyHistory.At(i); record && record->current_match)
            matching.push_back(record->symbol);
    EXPECT_EQ(Codes(), matching);

    // Strategy signals of the second type (240).
    condition->OnTypeButton(FindControl(*condition, "TypeButton1"));
    ClearMessages();
    ASSERT_TRUE(Settle([&] { return Find(GameCenter::kStrategySignalsMessage) != nullptr; }));
    EXPECT_EQ(Find(GameCenter::kStrategySignalsMessage)->p1, 0);
}

} // namespace
