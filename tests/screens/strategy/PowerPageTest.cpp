// The strategy group pages on their own layout: the groups of the display
// texts, the tab strip (tap against drag, scroll range), the function and
// history buttons, the timed refresh on a fake clock and the replies that
// belong to no selection any more.
#include "StockPageFixture.h"

#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/strategy/PowerPageframeUI.h"

namespace {

// 2024-05-06 (a Monday), Taiwan time.
constexpr time_t kAt133059 = 1714973459;
// One second after kAt133059. The pair pins the end of the refresh window from both sides:
// 13:30:59 must still ask again, 13:31:00 must not.
constexpr time_t kAt133100 = 1714973460;
constexpr time_t kAt083000 = 1714955400;
// FakeNow takes no arguments, so the time it reports is kept here. It keeps its last value from
// case to case, so a test sets it before installing the clock.
time_t g_now = kAt133059;
time_t FakeNow() { return g_now; }

// Makes the listed members reachable from the tests and from the fixture's TabCentre, which reads
// m_stripBar.
class TestPowerPage : public PowerPageframeUI {
public:
    using PowerPageframeUI::m_historyPending;
    using PowerPageframeUI::m_restored;
    using PowerPageframeUI::m_stocksPending;
    using PowerPageframeUI::m_groupPanel;
    using PowerPageframeUI::m_stripBar;
};

// Shared by the pages of both fixtures below: a derived SetUp makes the page and hands it to Open,
// and from then on this fixture releases it. Members of a template are compiled only when called,
// so TabCentre asks for a reachable m_stripBar only of a fixture that uses it; PoolPageTest does
// not.
template<typename Base>
struct StrategyPageTestT : StockPageTest {
    Base* power { nullptr };

    // Hides the base fixture's own page first, so that the two are not shown together. A failed
    // ASSERT here returns from Open only, not from the SetUp that called it.
    void Open(Base* made)
    {
        page->SetVisible(false);
        // Stored before Create, so that TearDown still releases the page when Create fails.
        power = made;
        ASSERT_TRUE(power->Create(true));
        power->SetVisible(true);
        Frames(0.05f, 2);
    }
    void TearDown() override
    {
        // Null when SetUp stopped before Open, and already released when a test did so itself. The
        // page goes before the base fixture takes down what it set up.
        if (power && !power->IsReleased())
            power->Release();
        StockPageTest::TearDown();
    }
    std::vector<std::string> Keys() const
    {
        std::vector<std::string> keys;
        for (const auto& g : power->Groups())
            keys.push_back(g->id);
        return keys;
    }
    // A tab's centre, relative to the strip.
    int32_t TabCentre(size_t i) const
    {
        const auto& g = power->Groups()[i];
        // A group's left counts from the start of the unscrolled row, while presses are given as
        // seen on the strip. A tab at 100, 60 wide, with the bar at 40, has its centre at 100 + 30
        // - 40 = 90.
        return g->left + g->width / 2 - (power->m_stripBar ? power->m_stripBar->Position : 0);
    }
};

struct PowerPageTest : StrategyPageTestT<TestPowerPage> {
    void SetUp() override
    {
        StrategyPageTestT::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // about before a page is opened on a half-made fixture.
        if (!HasFatalFailure())
            Open(new TestPowerPage());
    }
};

TEST_F(PowerPageTest, TheLayoutHoldsEveryControlThePageBinds)
{
    for (const char* name : { "GroupPanel", "GroupBasePanel", "GroupButton", "LengthLabel", "HistoryButton",
                              "InfoButton", "FuncButton0", "FuncButton1", "ScrollBar", "BgPanel", "BgBasePanel",
                              "StockListPanel", "DescriptionViewer", "AddButton" })
        EXPECT_NE(ControlOf(power, name), nullptr) << name;
    for (int i = 0; i < 14; ++i)
        EXPECT_NE(ControlOf(power, "PageButton" + std::to_string(i)), nullptr) << i;
    EXPECT_TRUE(ControlAs<VCButton>(power, "HistoryButton")->Selectable);
    EXPECT_FALSE(ControlOf(power, "GroupButton")->Visible);
    EXPECT_FALSE(ControlOf(power, "InfoButton")->Visible);
    EXPECT_TRUE(ControlOf(power, "AddButton")->Visible);
}

TEST_F(PowerPageTest, ShownThePageListsTheFirstSetAndSelectsItsFirstGroup)
{
    EXPECT_EQ(Keys(), (std::vector<std::string> { "NYDS0201", "NYDS0202", "NYDS0203" }));
    ASSERT_NE(power->SelectedGroup(), nullptr);
    EXPECT_EQ(power->SelectedKey(), "NYDS0201");
    EXPECT_TRUE(power->SelectedGroup()->selected);
    EXPECT_TRUE(power->SelectedGroup()->timed);
    EXPECT_FALSE(power->Groups()[2]->timed);
    EXPECT_TRUE(ControlAs<VCButton>(power, "FuncButton0")->Down);
    // Tabs lie side by side, each the caption's width plus the template's height.
    int32_t left = 0;
    // Each tab must start where the one before ended: widths of 80 and 90 give lefts of 0, 80 and
    // 170.
    for (const auto& g : power->Groups()) {
        EXPECT_EQ(g->left, left) << g->id;
        EXPECT_GT(g->width, ControlOf(power, "GroupButton")->Height) << g->id;
        left += g->width;
    }

    // The other set has no group of the selected key: its first is taken.
    power->OnFuncClick(ControlOf(power, "FuncButton1"));
    EXPECT_EQ(power->FuncIndex(), 1);
    EXPECT_EQ(power->SelectedKey(), "NYDS0211");
    EXPECT_TRUE(ControlAs<VCButton>(power, "FuncButton1")->Down);
    EXPECT_FALSE(ControlAs<VCButton>(power, "FuncButton0")->Down);
}

TEST_F(PowerPageTest, ChoosingASetAgainKeepsTheSelectedKey)
{
    power->OnGroupPanelPress(TabCentre(1), 10);
    power->OnGroupPanelRelease(TabCentre(1), 10);
    ASSERT_EQ(power->SelectedKey(), "NYDS0202");
    power->OnFuncClick(ControlOf(power, "FuncButton0"));
    EXPECT_EQ(power->SelectedKey(), "NYDS0202");
    EXPECT_TRUE(power->Groups()[1]->selected);
    EXPECT_FALSE(power->Groups()[0]->selected);
}

TEST_F(PowerPageTest, ATapPicksATabADragLongerThanTheThresholdDoesNot)
{
    const int32_t threshold = CustomUI::DragThreshold();
    struct Case {
        int32_t travel;
        bool picks;
    };
    // The threshold itself still counts as a tap; one pixel more is a drag. The case that picks
    // nothing must come first: clicking the same set again keeps the selected key, so a pick made
    // earlier would not be undone for the next round.
    for (Case c : { Case { threshold + 1, false }, Case { threshold, true } }) {
        SCOPED_TRACE(c.travel);
        power->OnFuncClick(ControlOf(power, "FuncButton0"));
        ASSERT_EQ(power->SelectedKey(), "NYDS0201");
        const int32_t x = TabCentre(1);
        power->OnGroupPanelPress(x, 10);
        power->OnGroupPanelMove(x - c.travel, 10);
        power->OnGroupPanelRelease(x - c.travel, 10);
        EXPECT_EQ(power->SelectedKey() == "NYDS0202", c.picks);
    }
}

TEST_F(PowerPageTest, ATapOnTheChosenTabSendsNothingAndChangesNothing)
{
    PageframeGroup* chosen = power->SelectedGroup();
    ASSERT_NE(chosen, nullptr);
    // Set by hand so that a restart would show, since an empty marker is what makes the next frame
    // ask. No frame runs in this test, which is why the countdown can be compared exactly.
    chosen->marker = "1";
    const float countdown = power->RefreshCountdown();
    power->OnGroupPanelPress(TabCentre(0), 10);
    power->OnGroupPanelRelease(TabCentre(0), 10);
    EXPECT_EQ(power->SelectedGroup(), chosen);
    EXPECT_EQ(chosen->marker, "1"); // no new request is due
    EXPECT_EQ(power->RefreshCountdown(), countdown);
    // A press and a release on different tabs pick nothing either.
    power->OnGroupPanelPress(TabCentre(0), 10);
    power->OnGroupPanelRelease(TabCentre(1), 10);
    EXPECT_EQ(power->SelectedGroup(), chosen);
}

TEST_F(PowerPageTest, TheScrollRangeIsZeroWhenTabsFitAndAShrinkingStripClamps)
{
    VCScrollBar* bar = ControlAs<VCScrollBar>(power, "ScrollBar");
    VisualComponent* strip = ControlOf(power, "GroupPanel");
    ASSERT_NE(bar, nullptr);
    int32_t total = 0;
    for (const auto& g : power->Groups())
        total += g->width;
    // The range is the part of the tabs that does not fit, never below zero. With tabs 300 wide in
    // all, a strip of 350 gives 0, one of 260 gives 40 and one of 290 gives 10, which pulls a
    // position of 40 back to 10.
    strip->Width = total + 50;
    power->LayoutGroups();
    EXPECT_EQ(bar->Max, 0);
    strip->Width = total - 40;
    power->LayoutGroups();
    EXPECT_EQ(bar->Max, 40);
    bar->Position = 40;
    strip->Width = total - 10;
    power->LayoutGroups();
    EXPECT_EQ(bar->Max, 10);
    EXPECT_EQ(bar->Position, 10);
    // Hit tests are strict and follow the scroll position.
    const auto& second = power->Groups()[1];
    // FindGroupAt takes the strip's own Left and Top into account, unlike the press handlers. With
    // the bar at 10, the edge between the first two tabs lies at second->left - 10 and belongs to
    // neither; the strip's top row of pixels hits nothing either.
    const int32_t y = strip->Top + strip->Height / 2;
    EXPECT_EQ(power->FindGroupAt(strip->Left + second->left - 10, y), nullptr);
    EXPECT_EQ(power->FindGroupAt(strip->Left + second->left - 10 - 1, y), power->Groups()[0].get());
    EXPECT_EQ(power->FindGroupAt(strip->Left + second->left - 10 + 1, y), second.get());
    EXPECT_EQ(power->FindGroupAt(strip->Left + second->left - 10 + 1, strip->Top), nullptr);
}

TEST_F(PowerPageTest, ATimedGroupIsAskedAgainOnlyWhileTheMarketTrades)
{
    struct Case {
        time_t now;
        bool tradingDay;
        bool again;
    };
    // Only the first case meets both conditions: a trading day and a time inside the session. The
    // others each break one: just past the end, before the start, and a day without trading.
    for (Case c : { Case { kAt133059, true, true }, Case { kAt133100, true, false },
                    Case { kAt083000, true, false }, Case { kAt133059, false, false } }) {
        SCOPED_TRACE(int64_t(c.now));
        g_now = c.now;
        ClockSourceScope clock(FakeNow);
        center->isTradingDay = c.tradingDay;
        // Selecting the current group directly starts its countdown again, which a tap on the
        // chosen tab does not. The single step of 0.2 s below must be enough to use up
        // kRefreshSoon.
        power->SelectGroup(power->SelectedGroup());
        ASSERT_FLOAT_EQ(power->RefreshCountdown(), PowerPageframeUI::kRefreshSoon);
        power->Update(0.2f);
        if (c.again)
            EXPECT_FLOAT_EQ(power->RefreshCountdown(), PowerPageframeUI::kRefreshSeconds);
        else
            EXPECT_LE(power->RefreshCountdown(), 0.0f);
    }
}

TEST_F(PowerPageTest, TheHistoryButtonRestartsAGroupsRequests)
{
    // A group that is not timed: its marker empties, the next frame asks.
    power->OnGroupPanelPress(TabCentre(2), 10);
    power->OnGroupPanelRelease(TabCentre(2), 10);
    ASSERT_EQ(power->SelectedKey(), "NYDS0203");
    power->Update(0.05f);
    EXPECT_EQ(power->SelectedGroup()->marker, "1");
    EXPECT_LE(power->RefreshCountdown(), 0.0f);
    // The handler is called directly, with no real click to change the button, so its state is set
    // here first.
    ControlAs<VCButton>(power, "HistoryButton")->Down = true;
    power->OnHistoryClick();
    EXPECT_TRUE(power->SelectedGroup()->marker.empty());
    power->Update(0.05f);
    EXPECT_EQ(power->SelectedGroup()->marker, "1");
    EXPECT_LE(power->RefreshCountdown(), 0.0f);
}

TEST_F(PowerPageTest, RepliesNobodyWaitsForAndRepliesWhileHiddenAreLeftAlone)
{
    // Nothing was sent (no discipline token): a 251 fills nothing and is
    // left to the other screens.
    UIMessage stocks { PowerPageframeUI::kStocksReplyMessage, 0, 0, nullptr, nullptr };
    bool handled = false;
    power->OnMessage(stocks, handled);
    EXPECT_FALSE(handled);
    UIMessage token { PowerPageframeUI::kTokenReplyMessage, 0, 0, nullptr, nullptr };
    power->OnMessage(token, handled);
    EXPECT_TRUE(handled);
    // Hidden, the page neither handles nor passes on anything.
    power->SetVisible(false);
    // The token reply left this true, so it must be cleared for the next checks to mean anything.
    handled = false;
    power->OnMessage(stocks, handled);
    EXPECT_FALSE(handled);
    power->OnMessage(token, handled);
    EXPECT_FALSE(handled);
}

TEST(PowerPageTexts, KeysCountsAndSides)
{
    struct Case {
        const char* text;
        int32_t value;
    };
    // Leading spaces and a sign are accepted, reading stops at the first other character, and text
    // without digits gives 0. A number too large for 32 bits stops at INT32_MAX instead of
    // wrapping round.
    for (Case c : { Case { "10", 10 }, Case { "  9x", 9 }, Case { "-3", -3 }, Case { "+4", 4 }, Case { "", 0 },
                    Case { "abc", 0 }, Case { "99999999999", INT32_MAX } })
        EXPECT_EQ(PowerPageframeUI::LeadingInteger(c.text), c.value) << c.text;
    EXPECT_EQ(PowerPageframeUI::SideOfKey("P101"), 0);
    EXPECT_EQ(PowerPageframeUI::SideOfKey("P201"), 0);
    EXPECT_EQ(PowerPageframeUI::SideOfKey("S101"), 1);
    EXPECT_EQ(PowerPageframeUI::SideOfKey("S201"), 1);
    // The whole key has to match: "P1010" is too long, "S10" too short and "p101" in the wrong
    // case.
    for (const char* other : { "P1010", "p101", "S10", "", "NYDS0201" })
        EXPECT_EQ(PowerPageframeUI::SideOfKey(other), -1) << other;
}

struct PoolPageTest : StrategyPageTestT<PoolPageframeUI> {
    void SetUp() override
    {
        StrategyPageTestT::SetUp();
        if (!HasFatalFailure())
            Open(new PoolPageframeUI());
    }
};

TEST_F(PoolPageTest, CountsOfTheTextsGiveTheGroupsOfEachSet)
{
    EXPECT_EQ(power->ClassName(), "PoolPageframeUI");
    // The set's size comes from text 700 and the ids checked start at 702, three texts apart. The
    // ASSERT stops the test before indexing when the sizes differ, but the texts must still give
    // at least two groups.
    ASSERT_EQ(power->Groups().size(), size_t(PowerPageframeUI::LeadingInteger(GetText(700))));
    EXPECT_EQ(power->Groups()[0]->id, GetText(702));
    EXPECT_EQ(power->Groups()[1]->id, GetText(705));
    power->OnFuncClick(ControlOf(power, "FuncButton1"));
    // The second set follows the same pattern from 740: its count there, its first id two texts
    // later.
    ASSERT_EQ(power->Groups().size(), size_t(PowerPageframeUI::LeadingInteger(GetText(740))));
    EXPECT_EQ(power->SelectedKey(), GetText(742));
}

} // namespace
