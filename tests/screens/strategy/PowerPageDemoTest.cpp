// The strategy group page against the local demo service: shown, it asks
// for the discipline token, then the first group's signals and stocks and
// lists them; a reply of a selection left behind never fills the list, even
// when it comes after the new selection's signals; a failed reply leaves the
// list as it was, and a group failing for a while is told once and asked
// again until it lists its stocks.
#include "DialogFixture.h"
#include "StockListDrawn.h"
#include "StockPageFixture.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/records/StockRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/VCButton.h"
#include "screens/strategy/PowerPageframeUI.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"

#include <algorithm>

namespace {

class DemoPowerPage : public PowerPageframeUI {
public:
    using PowerPageframeUI::m_historyPending;
    using PowerPageframeUI::m_stocksPending;
    bool Idle() const { return !m_historyPending && !m_stocksPending; }
};

class PowerPageDemo : public FrameScreenDemo {
protected:
    PowerPageDemo()
    {
        demo.folder = "power";
        demo.dataToken = false;
        demo.stringTable = true; // the groups are display texts
    }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        page = new DemoPowerPage();
        ASSERT_TRUE(page->Create(true));
        page->SetVisible(true);
    }
    void TearDown() override
    {
        if (page)
            page->Release();
        FrameScreenDemo::TearDown();
    }
    // Frames until the page's chain is done and nothing is in flight.
    bool Settle()
    {
        return PumpUntil([&] {
            context->Manager()->Update(0.05f);
            return page->Idle() && connection->InFlightCount() == 0 && !page->SelectedGroup()->marker.empty() &&
                   (page->RefreshCountdown() <= 0 || page->RefreshCountdown() > 1);
        });
    }
    // The member closes the error box a failed reply shows.
    void CloseBoxes()
    {
        UIManager* manager = context->Manager();
        auto open = [&] {
            for (UI* screen : manager->Snapshot())
                if (screen->IsVisible() && dynamic_cast<CMessageBoxUI*>(screen))
                    return true;
            return false;
        };
        if (!open())
            return;
        for (int i = 0; i < 4; ++i)
            manager->Update(0.05f);
        manager->HandleInput(UIManager::KeyDown, 0, 0, VKey::Return);
        manager->SendMessage(UIMessageId::KeyDown, VKey::Return, 0);
        for (int i = 0; i < 10; ++i)
            manager->Update(0.1f);
        EXPECT_FALSE(open());
    }
    std::vector<std::string> Codes() const
    {
        std::vector<std::string> codes;
        page->GetStockList()->GetCodes(codes);
        return codes;
    }
    void Tap(size_t i)
    {
        const auto& g = page->Groups()[i];
        const int32_t x = g->left + g->width / 2;
        page->OnGroupPanelPress(x, 10);
        page->OnGroupPanelRelease(x, 10);
    }
    // The demo's stocks of a strategy, asked straight.
    std::vector<std::string> DemoStocks(const std::string& key)
    {
        center->strategyStocks.Clear();
        EXPECT_EQ(Ask([&] { return center->RequestLogicStrategy(key, false, "test"); },
                      PowerPageframeUI::kStocksReplyMessage),
                  0);
        std::vector<std::string> codes;
        for (size_t i = 0; i < center->strategyStocks.Count(); ++i)
            codes.push_back(center->strategyStocks.At(i)->symbol);
        return codes;
    }

    DemoPowerPage* page { nullptr };
};

TEST_F(PowerPageDemo, ShownThePageFetchesItsTokenAndListsTheChosenGroup)
{
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(center->disciplineToken.empty());
    ASSERT_NE(page->SelectedGroup(), nullptr);
    // A group that is not timed lists its stocks in the service's order.
    Tap(2);
    ASSERT_EQ(page->SelectedKey(), "NYDS0203");
    ASSERT_TRUE(Settle());
    const std::vector<std::string> listed = Codes();
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed, DemoStocks("NYDS0203"));
    // As drawn: the group's stocks top to bottom in the service's order.
    const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
    const std::vector<std::string> onScreen = CodesOf(ExpectListDrawn(drawn, *page->GetStockList()));
    ASSERT_FALSE(onScreen.empty());
    EXPECT_EQ(onScreen, std::vector<std::string>(listed.begin(), listed.begin() + onScreen.size()));
}

// A timed group lists the day's signals; a stock the strategy no longer
// holds is dimmed and hidden until the member asks for every row. The
// member sees the day's signals of the strategy's own stocks.
TEST_F(PowerPageDemo, ATimedGroupShowsTheDaysSignalsOfItsStocks)
{
    ASSERT_TRUE(Settle());
    ASSERT_NE(page->SelectedGroup(), nullptr);
    ASSERT_TRUE(page->SelectedGroup()->timed);
    const std::string key = page->SelectedKey();
    std::vector<std::string> shown;
    for (const auto& row : page->GetStockList()->Rows())
        if (row->shown)
            shown.push_back(row->code);
    ASSERT_FALSE(shown.empty()) << Codes().size() << " rows, every one hidden";
    const std::vector<std::string> held = DemoStocks(key);
    for (const std::string& code : shown)
        EXPECT_NE(std::find(held.begin(), held.end(), code), held.end()) << code;
}

// A timed group's signals as a member reads them under each stock: the
// signal's time, then its price and its move from the demo's history reply
// left to right, the price and the move red for a rise and green for a fall.
TEST_F(PowerPageDemo, EachSignalReadsItsPriceAndMoveInTheMovesColour)
{
    ASSERT_TRUE(Settle());
    ASSERT_NE(page->SelectedGroup(), nullptr);
    ASSERT_TRUE(page->SelectedGroup()->timed);
    const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
    const std::vector<DrawnListRow> rows = ExpectListDrawn(drawn, *page->GetStockList());
    ASSERT_FALSE(rows.empty());
    size_t checked = 0, rises = 0, falls = 0;
    for (const DrawnListRow& row : rows) {
        SCOPED_TRACE(row.code);
        size_t from = row.begin;
        for (size_t i = 0; i < center->strategyHistory.Count(); ++i) {
            RefPtr<GameCenter::StrategyHistory> record = center->strategyHistory.At(i);
            if (!record || record->symbol != row.code || record->key.size() < 12)
                continue;
            const std::string price = PrintfText("%.2f", double(record->price));
            size_t at = from;
            while (at < row.end && drawn[at].text != price)
                ++at;
            ASSERT_LT(at, row.end) << price << " not drawn in the row";
            ASSERT_GT(at, row.begin);
            // After the signal's clock.
            const std::string clock = record->key.substr(8, 2) + ":" + record->key.substr(10, 2);
            EXPECT_EQ(drawn[at - 1].text.rfind(clock, 0), 0u) << drawn[at - 1].text << " for " << clock;
            const double move = record->change;
            const int sign = move > 0 ? CellWant::kRise : move < 0 ? CellWant::kFall : CellWant::kFlat;
            std::string spread = PrintfText("價差 %.2f（%.2f%%）", move, double(record->change_range));
            spread += move > 0 ? "▲" : move < 0 ? "▼" : "";
            EXPECT_TRUE(RowReads(drawn, at - 1, { { drawn[at - 1].text }, { price, sign }, { spread, sign } }));
            from = at + 2;
            ++checked;
            rises += move > 0;
            falls += move < 0;
        }
    }
    EXPECT_GT(checked, 0u);
    EXPECT_GT(rises + falls, 0u);
}

TEST_F(PowerPageDemo, AReplyOfASelectionLeftBehindNeverFillsTheList)
{
    ASSERT_TRUE(Settle());
    const std::vector<std::string> expected = DemoStocks("NYDS0203");
    ASSERT_NE(expected, DemoStocks("NYDS0202"));
    // A: its signals arrive, its stocks are asked; B is chosen before they come.
    Tap(1);
    context->Manager()->Update(0.05f);
    ASSERT_TRUE(PumpUntil([&] {
        context->Manager()->Update(0.05f);
        return page->m_stocksPending;
    }));
    Tap(2);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Codes(), expected);
}

// The stocks of the group before answer after the chosen group's signals,
// while its own stocks are asked: the page waits for its own.
TEST_F(PowerPageDemo, ALateReplyOfTheGroupBeforeWaitsForTheGroupsOwn)
{
    ASSERT_TRUE(Settle());
    const std::vector<std::string> expected = DemoStocks("NYDS0203");
    ASSERT_NE(expected, DemoStocks("NYDS0202")); // the store now holds the group before's stocks
    Tap(2);
    ASSERT_TRUE(PumpUntil([&] {
        context->Manager()->Update(0.05f);
        return page->m_stocksPending;
    }));
    context->Manager()->SendMessage(PowerPageframeUI::kStocksReplyMessage, 0, 0, page);
    EXPECT_TRUE(page->m_stocksPending);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Codes(), expected);
}

TEST_F(PowerPageDemo, FailedRepliesLeaveTheListAsItWas)
{
    ASSERT_TRUE(Settle());
    Tap(2);
    ASSERT_TRUE(Settle());
    const std::vector<std::string> before = Codes();
    ASSERT_FALSE(before.empty());
    for (const char* fault : { "status500", "empty", "truncated" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("setharyApi/api/logic/strategy/NYDS0203", fault));
        dynamic_cast<VCButton*>(FindControl(*page, "HistoryButton"))->Down = false;
        page->OnHistoryClick();
        ASSERT_TRUE(Settle()) << page->m_historyPending << page->m_stocksPending << connection->InFlightCount() << "'"
                              << page->SelectedGroup()->marker << "' " << page->RefreshCountdown();
        EXPECT_EQ(Codes(), before);
        CloseBoxes();
    }
}

// A group failing for a while, at its signals or its stocks, timed or not:
// the member is told once, the page asks the group again after a longer
// wait each time (before, only at the member's next choice, or at a timed
// group's refresh inside the session) and lists its stocks once the service
// answers, with no click.
TEST_F(PowerPageDemo, AFailingGroupIsToldOnceThenTheStocksFill)
{
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(page->SelectedGroup()->timed);
    const std::string timed = page->SelectedKey();
    size_t timedTab = 0;
    while (timedTab < page->Groups().size() && page->Groups()[timedTab]->id != timed)
        ++timedTab;
    ASSERT_LT(timedTab, page->Groups().size());
    struct Case {
        std::string path;
        size_t tab; // the group tapped; 0: the timed group asked again
    };
    const Case cases[] = {
        { "setharyApi/api/logic/history/strategy/NYDS0203", 2 },
        { "setharyApi/api/logic/strategy/NYDS0203", 2 },
        { "setharyApi/api/logic/today/strategy/" + timed, 0 },
    };
    int told = 0;
    const BoxFrames frames(*this, page, told, [&] {
        context->Manager()->Update(BoxFrames::kSeconds);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::vector<std::string> expected = DemoStocks(c.tab ? "NYDS0203" : timed);
        ASSERT_FALSE(expected.empty());
        ASSERT_TRUE(KeepFault(c.path, "status500"));
        page->GetStockList()->SetStocks({});
        if (c.tab) {
            Tap(c.tab);
            ASSERT_EQ(page->SelectedKey(), "NYDS0203");
        } else {
            page->OnHistoryClick();
        }
        const auto listed = [&] {
            const auto& rows = page->GetStockList()->Rows();
            return std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row->shown; });
        };
        ASSERT_TRUE(frames.ToldOnceThenShown(page->ListAsk(), listed));
        const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
        const std::vector<std::string> onScreen = CodesOf(ExpectListDrawn(drawn, *page->GetStockList()));
        ASSERT_FALSE(onScreen.empty());
        for (const std::string& code : onScreen)
            EXPECT_NE(std::find(expected.begin(), expected.end(), code), expected.end()) << code;
        // Back to the timed group for the next case.
        if (c.tab)
            Tap(timedTab);
        ASSERT_TRUE(Settle());
    }
}

} // namespace
