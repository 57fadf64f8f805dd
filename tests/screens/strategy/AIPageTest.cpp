// The robot page on its own layout: the groups of the display texts, the
// two-column grid (layout, scroll range, strict hit tests, ticking), the
// list OK builds from the group sources, the three sets of the signal-type
// lists and the chain's timed restart on a fake clock.
#include "StockPageFixture.h"

#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/frame/PageMakers.h"
#include "screens/strategy/AIPageframeUI.h"
#include "screens/strategy/ScoutPageframeUI.h"
#include "screens/strategy/StrategyScreens.h"
#include "ui/ControlBinding.h"
#include "ui/RequestChain.h"

#include <map>

namespace {

time_t g_robotNow = 0;
time_t RobotNow() { return g_robotNow; }

class TestAIPage : public AIPageframeUI {
public:
    using AIPageframeUI::m_awaiting;
    using AIPageframeUI::m_grid;
    using AIPageframeUI::m_pools;
};

struct AIPageTest : StockPageTest {
    TestAIPage* robot { nullptr };

    void SetUp() override
    {
        StockPageTest::SetUp();
        if (HasFatalFailure())
            return;
        page->SetVisible(false);
        robot = new TestAIPage();
        ASSERT_TRUE(robot->Create(true));
        robot->SetVisible(true);
        Frames(0.05f, 2);
    }
    void TearDown() override
    {
        if (robot && !robot->IsReleased())
            robot->Release();
        StockPageTest::TearDown();
    }
    VCButton* Button(const std::string& name) const { return ControlAs<VCButton>(robot, name); }
    void Side(int32_t side) { robot->OnSideRelease(Button("FuncButton" + std::to_string(side))); }
    // A tap on the middle of item i.
    void Tap(size_t i)
    {
        const RobotGroupItem& item = robot->Items()[i];
        const int32_t p = ControlAs<VCScrollBar>(robot, "ScrollBar3")->Position;
        robot->OnGridPress(item.x + item.width / 2, item.y - p + item.height / 2);
        robot->OnGridRelease(item.x + item.width / 2, item.y - p + item.height / 2);
    }
    // Every row's group tags by its code (the list sorts its rows).
    std::map<std::string, std::vector<int32_t>> Rows() const
    {
        std::map<std::string, std::vector<int32_t>> rows;
        for (const auto& row : robot->GetStockList()->Rows())
            EXPECT_TRUE(rows.emplace(row->code, row->tagTextIds).second) << "two rows of " << row->code;
        return rows;
    }
    void Untick(int32_t textId)
    {
        for (size_t i = 0; i < robot->Items().size(); ++i)
            if (robot->Items()[i].textId == textId && robot->Items()[i].ticked)
                Tap(i);
    }
};

using Tagged = std::map<std::string, std::vector<int32_t>>;

TEST_F(AIPageTest, TheLayoutHoldsEveryControlThePageBinds)
{
    for (const char* name : { "FuncButton0", "FuncButton1", "BrokerListPanel", "TopLabel", "LongButton",
                              "ShortButton", "OkButton", "ScrollBar3", "BgPanel", "BgBasePanel", "StockListPanel",
                              "DescriptionViewer", "AddButton", "PageButton0" })
        EXPECT_NE(ControlOf(robot, name), nullptr) << name;
    EXPECT_FALSE(Button("LongButton")->Visible); // cell templates
    EXPECT_FALSE(Button("ShortButton")->Visible);
    EXPECT_FALSE(Button("OkButton")->Visible);
    EXPECT_TRUE(Button("AddButton")->Visible);
    EXPECT_TRUE(Button("FuncButton0")->Down);
    // Two-state, so the chosen side stays down after the pointer left it.
    EXPECT_TRUE(Button("FuncButton0")->Selectable);
    EXPECT_TRUE(Button("FuncButton1")->Selectable);
    // The grid and OK reach the page's bottom; no tab lies over the grid.
    VisualComponent* grid = ControlOf(robot, "BrokerListPanel");
    VisualComponent* bg = ControlOf(robot, "BgPanel");
    EXPECT_EQ(grid->Top + grid->Height, bg->Top + bg->Height);
    EXPECT_EQ(Button("OkButton")->Top + Button("OkButton")->Height, bg->Top + bg->Height);
    EXPECT_EQ(ControlOf(robot, "ScrollBar3")->Height, grid->Height);
    for (int i = 0; i < ViewPageframeUI::kTabButtons; ++i)
        if (VisualComponent* tab = ControlOf(robot, "PageButton" + std::to_string(i)); tab && tab->Visible) {
            EXPECT_GE(tab->Left, grid->Left + grid->Width) << i;
        }
}

TEST_F(AIPageTest, TheTextsGiveEachSidesGroupsInTwoColumnsWithTheirScrollRange)
{
    const std::vector<int32_t> longIds = AIPageframeUI::GroupIds(AIPageframeUI::LongSide);
    ASSERT_EQ(longIds.size(), size_t(std::stoi(GetText(2500))));
    EXPECT_EQ(longIds.front(), 2501);
    ASSERT_EQ(robot->Items().size(), longIds.size());
    VCButton* cell = Button("LongButton");
    VisualComponent* grid = ControlOf(robot, "BrokerListPanel");
    const int32_t w = cell->Left + cell->Width - grid->Left;
    const int32_t h = cell->Top + cell->Height - grid->Top;
    for (size_t i = 0; i < robot->Items().size(); ++i) {
        const RobotGroupItem& item = robot->Items()[i];
        EXPECT_EQ(item.textId, longIds[i]);
        EXPECT_EQ(item.caption, GetText(longIds[i]));
        EXPECT_TRUE(item.ticked); // every group is applied at first
        EXPECT_EQ(item.x, i % 2 ? w : 0) << i;
        EXPECT_EQ(item.y, h * int32_t(i / 2)) << i;
        EXPECT_EQ(item.width, w);
        EXPECT_EQ(item.height, h);
    }
    // Nine groups: the last row holds one cell and the range still covers it.
    VCScrollBar* bar = ControlAs<VCScrollBar>(robot, "ScrollBar3");
    EXPECT_EQ(bar->Max, 0); // all rows fit the page's grid
    grid->Height = 2 * h + 5;
    robot->LayoutGrid();
    EXPECT_EQ(bar->Max, 5 * h - (2 * h + 5));
    EXPECT_EQ(bar->Position, 0);

    Side(AIPageframeUI::ShortSide);
    EXPECT_EQ(robot->CurrentSide(), AIPageframeUI::ShortSide);
    EXPECT_TRUE(Button("FuncButton1")->Down);
    EXPECT_FALSE(Button("FuncButton0")->Down);
    ASSERT_EQ(robot->Items().size(), size_t(std::stoi(GetText(2520))));
    EXPECT_EQ(robot->Items().front().textId, 2521);
    EXPECT_EQ(bar->Max, 6 * h - (2 * h + 5));
}

TEST_F(AIPageTest, ATapTicksACellPressAndReleaseMustHitTheSameOneAndEdgesHitNothing)
{
    const RobotGroupItem first = robot->Items()[0];
    Tap(1);
    EXPECT_FALSE(robot->Items()[1].ticked);
    EXPECT_TRUE(Button("OkButton")->Visible);
    Tap(1);
    EXPECT_TRUE(robot->Items()[1].ticked);
    // Pressed on one cell, released on another: nothing.
    robot->OnGridPress(first.width / 2, first.height / 2);
    robot->OnGridRelease(first.width + first.width / 2, first.height / 2);
    EXPECT_TRUE(robot->Items()[0].ticked);
    EXPECT_TRUE(robot->Items()[1].ticked);
    // The shared edge belongs to neither cell.
    EXPECT_EQ(robot->FindItemAt(first.width, first.height / 2), -1);
    EXPECT_EQ(robot->FindItemAt(first.width - 1, first.height / 2), 0);
    EXPECT_EQ(robot->FindItemAt(first.width + 1, first.height / 2), 1);
    EXPECT_EQ(robot->FindItemAt(first.width / 2, first.height), -1);
    // A press on no cell keeps the cell pressed before.
    robot->OnGridPress(first.width / 2, first.height / 2);
    robot->OnGridPress(first.width, first.height / 2);
    robot->OnGridRelease(first.width / 2, first.height / 2);
    EXPECT_FALSE(robot->Items()[0].ticked);
    // Ticks apply only with OK, and the side's choice survives a side switch.
    EXPECT_EQ(robot->Selection(AIPageframeUI::LongSide).count(first.textId), 1u);
    robot->OnOkClick();
    EXPECT_EQ(robot->Selection(AIPageframeUI::LongSide).count(first.textId), 0u);
    Side(AIPageframeUI::ShortSide);
    Side(AIPageframeUI::LongSide);
    EXPECT_FALSE(robot->Items()[0].ticked);
    EXPECT_TRUE(robot->Items()[1].ticked);
}

TEST_F(AIPageTest, OkListsEveryTickedGroupsStocksOneRowPerCodeTaggedInGroupOrder)
{
    center->sectorMoneyFlowLongSymbols = { "2330", "2317" };
    center->taiexLongSymbols = { "2317", "2454" };
    center->techLongSymbols = { "2330", "2330" }; // listed twice: tagged twice
    center->strongStockSymbols = { "ZZZZ" };         // no stock of the table: no row
    robot->m_pools[0].codes = { "2303" };            // robot pool 1
    robot->OnOkClick();
    EXPECT_EQ(Rows(), (Tagged { { "2330", { 2501, 2503, 2503 } },
                                { "2317", { 2501, 2502 } },
                                { "2454", { 2502 } },
                                { "2303", { 2507 } } }));
    for (const auto& row : robot->GetStockList()->Rows())
        EXPECT_EQ(row->listKind, AIPageframeUI::LongSide);
    // Only the ticked groups count; nothing ticked empties the list.
    Untick(2501);
    Untick(2503);
    robot->OnOkClick();
    EXPECT_EQ(Rows(), (Tagged { { "2317", { 2502 } }, { "2454", { 2502 } }, { "2303", { 2507 } } }));
    for (size_t i = 0; i < robot->Items().size(); ++i)
        if (robot->Items()[i].ticked)
            Tap(i);
    robot->OnOkClick();
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(robot->Selection(AIPageframeUI::LongSide).empty());
}

TEST_F(AIPageTest, TheSignalTypeListsGiveTheirIntersectionAndBothDifferencesInSourceOrder)
{
    struct Case {
        std::vector<std::string> a, b, both, onlyA, onlyB;
    };
    const Case cases[] = {
        { { "1", "2", "3" }, { "3", "4", "1" }, { "1", "3" }, { "2" }, { "4" } },
        { { "2", "1", "2" }, { "2" }, { "2", "2" }, { "1" }, {} },
        { {}, { "5", "5" }, {}, {}, { "5", "5" } },
        { { "7" }, {}, {}, { "7" }, {} },
    };
    for (const Case& c : cases) {
        const AIPageframeUI::TypeSets sets = AIPageframeUI::SplitTypes(c.a, c.b);
        EXPECT_EQ(sets.both, c.both);
        EXPECT_EQ(sets.onlyA, c.onlyA);
        EXPECT_EQ(sets.onlyB, c.onlyB);
    }
    // On the short side they are groups 2523 (A-B), 2524 (B-A), 2525 (A and B).
    center->cowbearType206Symbols = { "2330", "2317", "2454" };
    center->cowbearType202Symbols = { "2454", "2303" };
    Side(AIPageframeUI::ShortSide);
    robot->OnOkClick();
    EXPECT_EQ(Rows(), (Tagged { { "2330", { 2523 } }, { "2317", { 2523 } }, { "2303", { 2524 } },
                                { "2454", { 2525 } } }));
    for (const auto& row : robot->GetStockList()->Rows())
        EXPECT_EQ(row->listKind, AIPageframeUI::ShortSide);
}

TEST_F(AIPageTest, TheChainIsAskedAgainEveryMinuteFromNineToThirteenThirtyFiveOnTradingDays)
{
    struct Case {
        int hour, minute;
        bool tradingDay;
        bool again;
    };
    for (Case c : { Case { 13, 35, true, true }, Case { 13, 36, true, false }, Case { 9, 0, true, true },
                    Case { 8, 59, true, false }, Case { 10, 30, false, false } }) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        g_robotNow = time_t(TaiwanEpochSeconds(2024, 5, 6, c.hour, c.minute, 30));
        ClockSourceScope clock(RobotNow);
        center->isTradingDay = c.tradingDay;
        Side(AIPageframeUI::ShortSide);
        EXPECT_FLOAT_EQ(robot->Countdown(AIPageframeUI::ShortSide), RequestChain::kSoon);
        EXPECT_FLOAT_EQ(robot->Countdown(AIPageframeUI::LongSide), 0);
        robot->Update(0.01f);
        if (c.again)
            EXPECT_FLOAT_EQ(robot->Countdown(AIPageframeUI::ShortSide), AIPageframeUI::kChainSeconds);
        else
            EXPECT_LE(robot->Countdown(AIPageframeUI::ShortSide), 0.0f);
        // No data token: nothing went out, so no chain waits.
        EXPECT_EQ(robot->AwaitedReply(AIPageframeUI::ShortSide), 0);
    }
    // The daily reset starts the current side's chain a moment later.
    UIMessage reset { UIMessageId::DailyReset, 0, 0, nullptr, nullptr };
    bool handled = false;
    robot->OnMessage(reset, handled);
    EXPECT_FLOAT_EQ(robot->Countdown(AIPageframeUI::ShortSide), AIPageframeUI::kResetSoon);
    EXPECT_FLOAT_EQ(robot->Countdown(AIPageframeUI::LongSide), 0);
}

TEST_F(AIPageTest, OnlyTheReplyTheChainWaitsForIsTakenAndAFailureEndsIt)
{
    auto send = [&](int32_t id, int64_t result) {
        UIMessage message { id, result, 0, nullptr, nullptr };
        bool handled = false;
        robot->OnMessage(message, handled);
        return handled;
    };
    // No chain waits: a list reply is another screen's.
    EXPECT_FALSE(send(GameCenter::kTaiexLongMessage, 0));
    robot->m_awaiting[AIPageframeUI::LongSide] = GameCenter::kTaiexLongMessage;
    EXPECT_FALSE(send(GameCenter::kSectorMoneyFlowLongMessage, 0)); // an earlier step: not this chain's
    EXPECT_EQ(robot->AwaitedReply(AIPageframeUI::LongSide), GameCenter::kTaiexLongMessage);
    center->dataToken = "token";
    EXPECT_TRUE(send(GameCenter::kTaiexLongMessage, AIPageframeUI::kUnauthorized));
    EXPECT_TRUE(center->dataToken.empty()); // dropped, fetched again later
    EXPECT_EQ(robot->AwaitedReply(AIPageframeUI::LongSide), 0);
    // The last reply of a side no longer chosen builds nothing.
    robot->OnOkClick();
    const size_t rows = robot->GetStockList()->Rows().size();
    center->volumeKeltnerShortSymbols = { "2330" };
    robot->m_awaiting[AIPageframeUI::ShortSide] = GameCenter::kVolumeKeltnerShortMessage;
    EXPECT_TRUE(send(GameCenter::kVolumeKeltnerShortMessage, 0));
    EXPECT_EQ(robot->GetStockList()->Rows().size(), rows);
    // Hidden, the page takes nothing.
    robot->m_awaiting[AIPageframeUI::LongSide] = GameCenter::kTaiexLongMessage;
    robot->SetVisible(false);
    EXPECT_FALSE(send(GameCenter::kTaiexLongMessage, 0));
}

TEST(StrategyPageMakers, TheWarningAndRobotPagesAreMadeByTheirMakers)
{
    RegisterStrategyScreens();
    std::unique_ptr<CustomUI> scout(MakeRegisteredPage("ScoutPageframeUI"));
    EXPECT_NE(dynamic_cast<ScoutPageframeUI*>(scout.get()), nullptr);
    std::unique_ptr<CustomUI> robot(MakeRegisteredPage("AIPageframeUI"));
    EXPECT_NE(dynamic_cast<AIPageframeUI*>(robot.get()), nullptr);
}

} // namespace
