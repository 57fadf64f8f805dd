// The Voxa page frames against the local demo service: the sentiment page
// asks for the strategy-service token, then today's history (291), the
// match (296) and lists the stocks; a failed reply leaves the list as it
// was; the screening page runs a money-flow condition again after its 401
// once the new data-center token is in, and fills from the long/short list.
#include "DialogFixture.h"
#include "StockPageFixture.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/records/StockRecords.h"
#include "engine/files/iosFileSystem.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCButton.h"
#include "screens/voxa/ConditionVoxaPageframeUI.h"
#include "screens/voxa/PowerVoxaPageframeUI.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"

#include "StockListDrawn.h"
#include "TabRowCheck.h"

#include <map>

namespace {

// Every reply a page was given, with its result code, as the page saw it
// (a page that handles a reply keeps it from the test's recorder).
std::vector<std::pair<int32_t, int64_t>> g_replies;
template<typename Page>
class Recording : public Page {
public:
    void OnMessage(UIMessage& message, bool& handled) override
    {
        if (this->IsVisible() && message.id >= 100)
            g_replies.emplace_back(message.id, message.p1);
        Page::OnMessage(message, handled);
    }
};
size_t Replies(int32_t id, int64_t code = 0)
{
    return size_t(std::count(g_replies.begin(), g_replies.end(), std::make_pair(id, code)));
}

class VoxaPageDemo : public FrameScreenDemo {
protected:
    VoxaPageDemo() { demo.folder = "voxa"; }
    void TearDown() override
    {
        if (page)
            page->Release();
        FrameScreenDemo::TearDown();
    }
    template<typename Page>
    Page* Open()
    {
        g_replies.clear();
        auto* made = new Recording<Page>();
        page = made;
        EXPECT_TRUE(made->Create(true));
        made->SetVisible(true);
        return made;
    }
    // Frames (with the data center's clock) until nothing is in flight and
    // `done` holds. The bound covers a chain of replies on a loaded machine:
    // the service's first money-flow ranking alone reads every stock's last
    // close, which took the starved service longer than one reply's bound.
    static constexpr int kSettleTimeoutMs = 9 * kReplyTimeoutMs;
    bool Settle(const std::function<bool()>& done = [] { return true; })
    {
        int quiet = 0;
        return PumpUntil(
            [&] {
                context->Manager()->Update(0.05f);
                quiet = connection->InFlightCount() == 0 && !center->dataTokenInFlight && done() ? quiet + 1 : 0;
                return quiet > 4;
            },
            kSettleTimeoutMs);
    }
    std::string Seen() const
    {
        std::string out;
        for (const auto& m : g_replies)
            out += std::to_string(m.first) + ":" + std::to_string(m.second) + " ";
        out += "| ranking " + std::to_string(center->rankingSymbols.Count()) + " history " +
               std::to_string(center->strategyHistory.Count()) + " match " + center->cowbearMatchText.substr(0, 200) +
               " rows " + std::to_string(Codes().size());
        return out;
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

    CustomUI* page { nullptr };
};

TEST_F(VoxaPageDemo, TheStrategyPagesShowEachTabOnceWithTheOpenOneDown)
{
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind);
        auto* shown = kind == 0 ? static_cast<ViewPageframeUI*>(Open<PowerVoxaPageframeUI>())
                                : static_cast<ViewPageframeUI*>(Open<ConditionVoxaPageframeUI>());
        ASSERT_TRUE(Settle([&] { return !Codes().empty(); })) << Seen();
        ExpectOneRowOfTabs(*shown);
        // A stock shown lays the row out again.
        shown->ShowStock(Codes().front(), std::string());
        ExpectOneRowOfTabs(*shown);
        page->Release();
        page = nullptr;
    }
}

TEST_F(VoxaPageDemo, TheSentimentPageRunsHistoryThenMatchAndListsTheStocks)
{
    auto* power = Open<PowerVoxaPageframeUI>();
    ASSERT_TRUE(Settle([&] { return !Codes().empty(); }))
        << Seen() << " token " << center->voxaToken.size() << " key " << power->SelectedKey() << " countdown "
        << power->RefreshCountdown() << " visible " << power->IsVisible();
    EXPECT_FALSE(center->voxaToken.empty());
    EXPECT_EQ(power->SelectedKey(), "901");
    EXPECT_GE(Replies(PowerVoxaPageframeUI::kHistoryTodayReply), 1u) << Seen();
    EXPECT_GE(Replies(PowerVoxaPageframeUI::kMatchReply), 1u) << Seen();
    // Every listed stock is one of the history's.
    const std::vector<std::string> symbols = PowerVoxaPageframeUI::HistorySymbols(*center);
    for (const std::string& code : Codes())
        EXPECT_NE(std::find(symbols.begin(), symbols.end(), code), symbols.end()) << code;

    // A cowbear group: type history (292), then quotes (215), then rows.
    power->OnFuncButton(FindControl(*power, "FuncButton2"));
    g_replies.clear();
    ASSERT_TRUE(Settle([&] { return Replies(PowerVoxaPageframeUI::kQuoteReply) > 0; })) << Seen();
    EXPECT_EQ(Replies(PowerVoxaPageframeUI::kTypeHistoryReply), 1u) << Seen();
}

TEST_F(VoxaPageDemo, ThePoolPageRunsTheLongShortListThenQuotes)
{
    auto* pool = Open<PoolVoxaPageframeUI>();
    ASSERT_TRUE(Settle([&] { return Replies(PowerVoxaPageframeUI::kQuoteReply) > 0; })) << Seen();
    EXPECT_EQ(pool->SelectedKey(), "901");
    EXPECT_EQ(Replies(PowerVoxaPageframeUI::kLongShortListReply), 1u) << Seen();
    // The pool's groups are asked by the pool's own cycle, never as 291.
    EXPECT_EQ(Replies(PowerVoxaPageframeUI::kHistoryTodayReply), 0u) << Seen();
    // With History down the long/short history (295) lists at once.
    auto* history = dynamic_cast<VCButton*>(FindControl(*pool, "HistoryButton"));
    ASSERT_NE(history, nullptr);
    history->Down = true;
    pool->OnHistoryButton();
    g_replies.clear();
    ASSERT_TRUE(Settle([&] { return Replies(PowerVoxaPageframeUI::kLongShortHistoryReply) > 0; })) << Seen();
    EXPECT_EQ(Replies(PowerVoxaPageframeUI::kQuoteReply), 0u) << Seen();
}

TEST_F(VoxaPageDemo, FailedRepliesLeaveTheSentimentListAsItWas)
{
    auto* power = Open<PowerVoxaPageframeUI>();
    ASSERT_TRUE(Settle([&] { return !Codes().empty(); }));
    auto replied = [](int32_t id) {
        return std::any_of(g_replies.begin(), g_replies.end(), [id](const auto& r) { return r.first == id; });
    };
    struct Case {
        const char* path;
        const char* fault;
        int32_t reply;
        bool kept; // the list as it was (a short-row or empty reply lists what it holds)
    };
    const Case cases[] = {
        { "voxaApi/api/cowbear/match", "status500", PowerVoxaPageframeUI::kMatchReply, true },
        { "voxaApi/api/cowbear/match", "truncated", PowerVoxaPageframeUI::kMatchReply, true },
        { "voxaApi/api/cowbear/match", "empty", PowerVoxaPageframeUI::kMatchReply, false },
        { "voxaApi/api/cowbear/match", "shortrows", PowerVoxaPageframeUI::kMatchReply, false },
        { "voxaApi/api/strategy/historyToday/901", "status500", PowerVoxaPageframeUI::kHistoryTodayReply, true },
        { "voxaApi/api/strategy/historyToday/901", "truncated", PowerVoxaPageframeUI::kHistoryTodayReply, true },
        { "voxaApi/api/strategy/historyToday/901", "empty", PowerVoxaPageframeUI::kHistoryTodayReply, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.fault);
        const std::vector<std::string> before = Codes();
        ASSERT_TRUE(ArmFault(c.path, c.fault));
        g_replies.clear();
        power->SelectGroup(power->SelectedGroup());
        ASSERT_TRUE(Settle([&] { return replied(c.reply); })) << Seen();
        CloseBoxes();
        ASSERT_TRUE(Settle());
        if (c.kept) {
            EXPECT_EQ(Codes(), before);
        }
        EXPECT_TRUE(power->IsVisible());
        // The next run lists the group again.
        g_replies.clear();
        power->SelectGroup(power->SelectedGroup());
        ASSERT_TRUE(Settle([&] { return replied(PowerVoxaPageframeUI::kMatchReply) && !Codes().empty(); }))
            << Seen();
    }
}

TEST_F(VoxaPageDemo, TheScreeningPageRunsAgainAfterADataTokenWasRefused)
{
    ASSERT_TRUE(ArmFault("nydra2-api/api/realtime/moneyFlowRanking", "unauthorized"));
    auto* condition = Open<ConditionVoxaPageframeUI>();
    // The first condition asks the money-flow ranking: refused, the token is
    // dropped and fetched again, and the condition runs again.
    ASSERT_TRUE(Settle([&] { return Replies(ConditionVoxaPageframeUI::kMoneyFlowReply, 401) > 0; })) << Seen();
    EXPECT_TRUE(center->dataToken.empty());
    EXPECT_TRUE(Codes().empty());
    // The data center's clock fetches a new token (186): the condition runs again.
    ASSERT_TRUE(FetchDataToken());
    ASSERT_TRUE(Settle([&] { return !Codes().empty(); })) << Seen();
    EXPECT_EQ(condition->SelectedKey(), GetText(41004));
    EXPECT_EQ(Replies(ConditionVoxaPageframeUI::kMoneyFlowReply, 401), 1u) << Seen();
    EXPECT_EQ(Replies(ConditionVoxaPageframeUI::kMoneyFlowReply, 0), 1u) << Seen();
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
    g_replies.clear();
    const int32_t x = (*list)->left + (*list)->width / 2;
    condition->OnGroupPress(x, 10);
    condition->OnGroupRelease(x, 10);
    ASSERT_EQ(condition->SelectedKey(), "903");
    ASSERT_TRUE(Settle([&] { return Replies(ConditionVoxaPageframeUI::kLongShortListReply) > 0; })) << Seen();
    auto matching = [&] {
        std::vector<std::string> codes;
        for (uint64_t i = 0; i < center->strategyHistory.Count(); ++i)
            if (auto record = center->strategyHistory.At(i); record && record->current_match)
                codes.push_back(record->symbol);
        return codes;
    };
    // The list may fill a frame after the reply on a loaded machine.
    EXPECT_TRUE(Settle([&] { return Codes() == matching(); })) << Seen();
    EXPECT_EQ(Codes(), matching());
    // A money-flow reply that comes late (the request of the set's first
    // condition, still in flight when 903 was chosen) leaves the list alone.
    std::vector<std::string> ranking;
    for (uint64_t i = 0; i < center->rankingSymbols.Count(); ++i)
        ranking.push_back(center->rankingSymbols.At(i)->symbol);
    ASSERT_FALSE(ranking.empty());
    ASSERT_NE(ranking, matching());
    const size_t late = Replies(ConditionVoxaPageframeUI::kMoneyFlowReply);
    context->Manager()->PostMessage(ConditionVoxaPageframeUI::kMoneyFlowReply, 0, 0);
    ASSERT_TRUE(Settle([&] { return Replies(ConditionVoxaPageframeUI::kMoneyFlowReply) > late; })) << Seen();
    EXPECT_EQ(Codes(), matching()) << Seen();

    // Strategy signals of the second type (240).
    condition->OnTypeButton(FindControl(*condition, "TypeButton1"));
    g_replies.clear();
    ASSERT_TRUE(Settle([&] { return Replies(GameCenter::kStrategySignalsMessage) > 0; })) << Seen();
}

// A group's list failing for a while, at its first request or a later one:
// the member is told once, the page asks the group again after a longer
// wait each time (before, only at the member's next choice), and lists its
// stocks once the service answers, with no click.
TEST_F(VoxaPageDemo, AFailingListIsToldOnceThenTheStocksFill)
{
    struct Case {
        const char* page;
        const char* path;
        int32_t reply;
    };
    const Case cases[] = {
        { "sentiment", "voxaApi/api/strategy/historyToday/901", PowerVoxaPageframeUI::kHistoryTodayReply },
        { "sentiment", "voxaApi/api/cowbear/match", PowerVoxaPageframeUI::kMatchReply },
        { "pool", "voxaApi/api/strategy/strategyLongShortList", PowerVoxaPageframeUI::kLongShortListReply },
        { "screening", "nydra2-api/api/realtime/moneyFlowRanking", ConditionVoxaPageframeUI::kMoneyFlowReply },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.path);
        ASSERT_TRUE(KeepFault(c.path, "status500"));
        const std::string kind = c.page;
        StrategyPageframeUI* shown = nullptr;
        if (kind == "sentiment")
            shown = Open<PowerVoxaPageframeUI>();
        else if (kind == "pool")
            shown = Open<PoolVoxaPageframeUI>();
        else
            shown = Open<ConditionVoxaPageframeUI>();
        int told = 0;
        const auto frames = [&](int count, const std::function<bool()>& done) {
            for (int frame = 0; frame < count; ++frame) {
                Deliver();
                context->Manager()->Update(0.05f);
                connection->Wait(10);
                CloseCounted(shown->MessageBox(), told);
                if (done())
                    return true;
            }
            return false;
        };
        // 15 s of frames: asked again after 2 s, 4 and 8, told once.
        frames(300, [] { return false; });
        EXPECT_GE(Replies(c.reply, 500), 3u) << Seen();
        EXPECT_EQ(told, 1);
        EXPECT_TRUE(Codes().empty());
        ASSERT_TRUE(ClearFaults());
        // The next ask may be 16 s away.
        EXPECT_TRUE(frames(400, [&] { return !OnScreenCodes(*shown->GetStockList()).empty(); })) << Seen();
        EXPECT_EQ(told, 1);
        const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
        EXPECT_EQ(CodesOf(ExpectListDrawn(drawn, *shown->GetStockList())), OnScreenCodes(*shown->GetStockList()));
        page->Release();
        page = nullptr;
    }
}

} // namespace

namespace {

// Each strategy page as the member reads it: the chosen group's caption on
// the strip, the listed stocks drawn top to bottom in the list's order with
// every rise red and every fall green; on the sentiment page each row's
// signal time is the history's own for that stock.
TEST_F(VoxaPageDemo, EachPageDrawsItsRowsInOrderWithRisesRedAndFallsGreen)
{
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        ViewPageframeUI* shown = kind == 0   ? static_cast<ViewPageframeUI*>(Open<PowerVoxaPageframeUI>())
                                 : kind == 1 ? static_cast<ViewPageframeUI*>(Open<PoolVoxaPageframeUI>())
                                             : static_cast<ViewPageframeUI*>(Open<ConditionVoxaPageframeUI>());
        ASSERT_TRUE(Settle([&] { return !OnScreenCodes(*shown->GetStockList()).empty(); })) << Seen();
        const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
        ASSERT_NE(shown->SelectedGroup(), nullptr);
        EXPECT_NE(DrawnAt(drawn, shown->SelectedGroup()->name), std::string::npos) << shown->SelectedGroup()->name;
        const std::vector<DrawnListRow> rows = ExpectListDrawn(drawn, *shown->GetStockList());
        EXPECT_EQ(CodesOf(rows), OnScreenCodes(*shown->GetStockList()));
        if (kind == 0) {
            // The history's keys: "YYYYMMDDhhmm" then the symbol.
            std::map<std::string, std::string> times;
            for (uint64_t i = 0; i < center->strategyHistory.Count(); ++i) {
                RefPtr<GameCenter::StrategyHistory> record = center->strategyHistory.At(i);
                if (record && record->key.size() > 12)
                    times.emplace(record->key.substr(12), record->key.substr(8, 2) + ":" + record->key.substr(10, 2));
            }
            for (const DrawnListRow& row : rows) {
                ASSERT_TRUE(times.count(row.code)) << row.code;
                bool found = false;
                for (size_t i = row.begin; i < row.end; ++i)
                    found = found || drawn[i].text.rfind(times[row.code] + " ", 0) == 0;
                EXPECT_TRUE(found) << row.code << " has no signal at " << times[row.code];
            }
        }
        page->Release();
        page = nullptr;
    }
}

} // namespace
