// The Voxa page frames on their own layouts: every control they bind, the
// gauge's reading of topic bodies, the refresh rules on a fake clock, the
// symbols body of the match request and the screening page's rule table.
#include "StockPageFixture.h"

#include "datacenter/records/StockRecords.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/voxa/ConditionVoxaPageframeUI.h"
#include "screens/voxa/PowerVoxaPageframeUI.h"
#include "support/JsonFlood.h"
#include "ui/ChoiceDialogs.h"

namespace {

// 2024-05-06 (a Monday), Taiwan time, from seconds since 09:00:00.
constexpr time_t kAt0900 = 1714957200;
// The one clock value the tests share. SetUp puts it back to 10:30, so a time set in one test does
// not leak into the next; a test moves the clock by plain assignment.
time_t g_now = kAt0900;
time_t FakeNow() { return g_now; }
// Hours before nine give a negative offset, which is fine: At(8, 25, 0) is kAt0900 - 3600 + 1500,
// that is 2100 s before the base. The date stays the same Monday throughout.
time_t At(int hour, int minute, int second) { return kAt0900 + (hour - 9) * 3600 + minute * 60 + second; }

// The using-declarations make these members public, so a test can write the countdown itself and
// then see who changed it. Nothing is overridden: the behaviour tested is the page's own.
class TestPowerPage : public PowerVoxaPageframeUI {
public:
    using PowerVoxaPageframeUI::m_refreshCountdown;
    using PowerVoxaPageframeUI::m_restored;
};
class TestPoolPage : public PoolVoxaPageframeUI {
public:
    using PoolVoxaPageframeUI::m_refreshCountdown;
};
class TestConditionPage : public ConditionVoxaPageframeUI {
public:
    using ConditionVoxaPageframeUI::m_restored;
};

// Adds a fake clock and one open Voxa page to the stock page fixture, whose center, profile and
// own page the tests go on using.
struct VoxaPageTest : StockPageTest {
    // The page opened last by Open, kept as its base type so that TearDown can release whichever
    // kind it was. It stays null in a test that makes its pages itself.
    CustomUI* shown { nullptr };
    // Holds FakeNow in place as the clock source; its lifetime, from SetUp to TearDown, bounds the
    // time the fake clock is in force.
    std::unique_ptr<ClockSourceScope> clock;

    void SetUp() override
    {
        StockPageTest::SetUp();
        // The time is set before the source is installed, so nothing can read a value left by an
        // earlier test through FakeNow.
        g_now = At(10, 30, 0);
        clock = std::make_unique<ClockSourceScope>(FakeNow);
    }
    template<typename Page>
    Page* Open()
    {
        // The base fixture's own page is hidden first, which leaves the new page as the one shown.
        page->SetVisible(false);
        auto* made = new Page();
        shown = made;
        // EXPECT rather than ASSERT: the ASSERT macros return without a value and so do not
        // compile in a function that returns a pointer.
        EXPECT_TRUE(made->Create(true));
        made->SetVisible(true);
        // Two frames, 0.1 s in all, let the page run its first updates before a test looks at its
        // groups or countdown.
        Frames(0.05f, 2);
        return made;
    }
    void TearDown() override
    {
        // A page already released must not be released a second time, hence the check on both the
        // pointer and its state.
        if (shown && !shown->IsReleased())
            shown->Release();
        // The fake source goes after the page, which may still read the time while closing, and
        // before the base fixture is torn down.
        clock.reset();
        StockPageTest::TearDown();
    }
    // Calls OnMessage directly instead of posting to the manager, so the effect can be checked on
    // the next line without running a frame. Both parameters are zero, the form of a successful
    // reply or a bare notice.
    static void DeliverTo(UI* screen, int32_t id)
    {
        UIMessage message { id, 0, 0, nullptr, nullptr };
        bool handled = false;
        screen->OnMessage(message, handled);
    }
    static std::vector<std::string> Keys(const ViewPageframeUI& p)
    {
        std::vector<std::string> keys;
        for (const auto& g : p.Groups())
            keys.push_back(g->id);
        return keys;
    }
    // Builds the key as the history does, time first and then the symbol. With a twelve-digit time
    // such as "202405060905" the symbol starts at index 12; a shorter time or an empty symbol
    // gives a key that names no stock.
    void AddHistory(const std::string& time, const std::string& symbol, bool match = true)
    {
        auto record = MakeRef<GameCenter::StrategyHistory>();
        record->key = time + symbol;
        record->symbol = symbol;
        record->current_match = match;
        center->strategyHistory.Add(record);
    }
};

TEST_F(VoxaPageTest, TheLayoutsHoldEveryControlThePagesBind)
{
    // The names all three layouts must hold. Each page's own controls are put in front of these
    // below, so a control moved out of one layout has to leave this list as well.
    const std::vector<std::string> common = { "GroupPanel", "GroupButton", "LengthLabel", "InfoButton", "ScrollBar",
                                              "FuncButton0", "FuncButton1", "BgPanel", "BgBasePanel",
                                              "StockListPanel", "DescriptionViewer", "AddButton", "GroupBasePanel" };
    std::vector<std::string> sentiment = { "GroupMarkPanel", "EmotionPanel", "EmotionButton", "EmotionGLabel",
                                           "EmotionRLabel", "HistoryButton", "TomorrowButton", "SettingButton" };
    sentiment.insert(sentiment.end(), common.begin(), common.end());
    std::vector<std::string> condition = { "TypeButton0", "TypeButton1", "TypeButton2", "RefreshButton" };
    condition.insert(condition.end(), common.begin(), common.end());
    struct Case {
        CustomUI* page;
        std::vector<std::string> names;
    };
    // The pages are made directly rather than through Open, because the check concerns what Create
    // binds and needs neither frames nor a visible page. The power and pool pages share one list
    // of names.
    const Case cases[] = { { new PowerVoxaPageframeUI(), sentiment },
                           { new PoolVoxaPageframeUI(), sentiment },
                           { new ConditionVoxaPageframeUI(), condition } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page->ClassName());
        ASSERT_TRUE(c.page->Create(false));
        for (const std::string& name : c.names)
            EXPECT_NE(ControlOf(c.page, name), nullptr) << name;
        for (int i = 0; i < 15; ++i)
            EXPECT_NE(ControlOf(c.page, "PageButton" + std::to_string(i)), nullptr) << i;
        // Both controls exist after Create but start hidden, so finding them by name is not
        // enough.
        EXPECT_FALSE(ControlOf(c.page, "GroupButton")->Visible);
        EXPECT_FALSE(ControlOf(c.page, "LengthLabel")->Visible);
        c.page->Release();
    }
    EXPECT_NE(ControlOf(cases[0].page, "FuncButton2"), nullptr);
    EXPECT_TRUE(ControlAs<VCButton>(cases[0].page, "HistoryButton")->Selectable);
    EXPECT_TRUE(ControlAs<VCButton>(cases[0].page, "TomorrowButton")->Selectable);
    // The mark template shows one icon of its row of four.
    auto* mark = ControlAs<VCBitPanel>(cases[0].page, "GroupMarkPanel");
    ASSERT_NE(mark, nullptr);
    EXPECT_NE(mark->Glyph.Bitmap, nullptr);
    EXPECT_FLOAT_EQ(mark->Glyph.UW, 0.25f);
    EXPECT_EQ(ControlAs<VCButton>(cases[0].page, "InfoButton")->Hint.rfind("https://", 0), 0u);
}

TEST_F(VoxaPageTest, TheSentimentPageListsItsSetsAndKeepsTheKeyAcrossThem)
{
    TestPowerPage* power = Open<TestPowerPage>();
    EXPECT_EQ(Keys(*power), (std::vector<std::string> { "901", "902", "101", "102", "201", "202" }));
    EXPECT_EQ(power->SelectedKey(), "901");
    EXPECT_FLOAT_EQ(power->GreenShare(), 50.f);
    // 901 has history and no mark: History and Tomorrow are offered.
    EXPECT_TRUE(ControlOf(power, "HistoryButton")->Visible);
    EXPECT_TRUE(ControlOf(power, "TomorrowButton")->Visible);
    // Changing the set looks for the chosen key in the new set first. 901 is there, so the choice
    // stays; the third set below lacks it, and the choice falls to that set's first group, 105.
    power->OnFuncButton(ControlOf(power, "FuncButton1"));
    EXPECT_EQ(power->SelectedKey(), "901"); // the other set has it too
    power->OnFuncButton(ControlOf(power, "FuncButton2"));
    EXPECT_EQ(Keys(*power), (std::vector<std::string> { "105", "106", "205", "206" }));
    EXPECT_EQ(power->SelectedKey(), "105");
    // The marks run from 1 in the order of the strip, so the group at index 0 has mark 1 and the
    // one at index 3 has mark 4. A marked group offers neither History nor Tomorrow, as the next
    // checks show.
    for (size_t i = 0; i < power->Groups().size(); ++i)
        EXPECT_EQ(power->InfoOf(power->Groups()[i].get()).mark, int32_t(i + 1));
    EXPECT_FALSE(ControlOf(power, "HistoryButton")->Visible);
    EXPECT_FALSE(ControlOf(power, "TomorrowButton")->Visible);
    // A tap on another group selects it; a tap on the chosen one does nothing.
    const auto& g = power->Groups()[2];
    const int32_t x = g->left + g->width / 2;
    // Zeroing the countdown first means a value of kRefreshSoon afterwards can only come from the
    // tap.
    power->m_refreshCountdown = 0;
    power->OnGroupPress(x, 10);
    power->OnGroupRelease(x, 10);
    EXPECT_EQ(power->SelectedKey(), "205");
    EXPECT_FLOAT_EQ(power->RefreshCountdown(), PowerVoxaPageframeUI::kRefreshSoon);
    // Zeroed again for the second tap: the countdown staying at 0 shows that tapping the chosen
    // group asks for nothing.
    power->m_refreshCountdown = 0;
    power->OnGroupPress(x, 10);
    power->OnGroupRelease(x, 10);
    EXPECT_FLOAT_EQ(power->RefreshCountdown(), 0.f);
}

// The longest gauge body (the shares and as many members as a body may
// carry) is shown; the same body with a flood of empty arrays in it is
// refused as any unreadable body is: the bar greys, none of its shares shown.
TEST_F(VoxaPageTest, TheLongestGaugeBodyIsShownAndAFloodIsRefused)
{
    TestPowerPage* power = Open<TestPowerPage>();
    auto* marker = ControlAs<VCButton>(power, "EmotionButton");
    auto* green = ControlAs<VCLabel>(power, "EmotionGLabel");
    // Picks the rising share from the first digit of the falling one, so the two add up to 100:
    // "38" goes with 62 and "90" with 10. The inner object is put between quotes unescaped, so the
    // whole body is not one valid JSON document.
    auto body = [](const char* down, const std::string& more) {
        std::string inner = std::string(R"({"up_p":")") + (down[0] == '3' ? "62" : "10") + R"(","down_p":")" + down +
                            R"(","time":"2024/05/06 10:30:00")";
        // Thirteen extra members with up_p, down_p and time make sixteen, the most this test
        // expects a body to carry.
        for (int i = 0; i < 13; ++i)
            inner += R"(,"extra)" + std::to_string(i) + R"(":"1")";
        return "{\"content\":\"" + inner + more + "}\"}";
    };
    power->ShowSentiment(body("38", ""));
    ASSERT_TRUE(marker->Visible);
    EXPECT_FLOAT_EQ(power->GreenShare(), 38);
    EXPECT_EQ(green->Caption, "38.00%");
    // The flooded body carries 90, not 38, so the share of 0 checked below rules out both a share
    // read from the refused body and one left over from the body before.
    power->ShowSentiment(body("90", R"(,"x":[[])" + JsonFlood() + "]"));
    EXPECT_FALSE(marker->Visible);
    EXPECT_FALSE(green->Visible);
    EXPECT_FLOAT_EQ(power->GreenShare(), 0);
    EXPECT_LE(power->RedValue(), 0.f); // the bar paints grey
}

TEST_F(VoxaPageTest, TheGaugeReadsTheTopicBodyAndGreysOnAnythingElse)
{
    TestPowerPage* power = Open<TestPowerPage>();
    auto* bar = ControlOf(power, "EmotionPanel");
    auto* marker = ControlAs<VCButton>(power, "EmotionButton");
    auto* green = ControlAs<VCLabel>(power, "EmotionGLabel");
    auto* red = ControlAs<VCLabel>(power, "EmotionRLabel");
    auto body = [](const std::string& inner) { return "{\"content\":\"" + inner + "\"}"; };
    struct Case {
        std::string text;
        bool shown; // marker and labels
        float share;
    };
    // The wrapper is twelve characters in front of the inner text and two behind it, so the first
    // four cases stop just before, at and just after those edges. Two zero shares grey the gauge
    // too, while a share out of range is clamped and still shown: 120 becomes 100.
    const Case cases[] = {
        { "{\"content\":", false, 0 }, // 11 characters
        { "{\"content\":\"", false, 0 }, // 12
        { "{\"content\":\"}", false, 0 }, // 13
        { "{\"content\":\"\"}", false, 0 }, // 14: an empty inner text
        { body("{up_p:"), false, 0 }, // not parseable
        { "{\"other\":\"{\\\"up_p\\\":\\\"60\\\"}\"}", false, 0 }, // another form
        { body("{\"up_p\":\"0\",\"down_p\":\"0\"}"), false, 0 },
        { body("{\"up_p\":\"50.5\",\"down_p\":\"49.5\"}"), true, 49.5f },
        { body("{\"up_p\":\"50\",\"down_p\":\"50\"}"), true, 50 },
        { body("{\"up_p\":\"-20\",\"down_p\":\"120\"}"), true, 100 }, // clamped
        { body("{\"up_p\":\"62\",\"down_p\":\"38\"}"), true, 38 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        power->ShowSentiment(c.text);
        EXPECT_TRUE(bar->Visible);
        EXPECT_EQ(marker->Visible, c.shown);
        EXPECT_EQ(green->Visible, c.shown);
        EXPECT_EQ(red->Visible, c.shown);
        EXPECT_FLOAT_EQ(power->GreenShare(), c.share);
        // A greyed gauge has no captions or marker position to compare, so the case ends here.
        if (!c.shown) {
            EXPECT_LE(power->RedValue(), 0.f); // the bar paints grey
            continue;
        }
        char expected[32];
        // Both labels carry two decimals and are worked out from the green share alone: 49.5 gives
        // "49.50%" on the green label and "50.50%" on the red.
        std::snprintf(expected, sizeof expected, "%.2f%%", double(c.share));
        EXPECT_EQ(green->Caption, expected);
        std::snprintf(expected, sizeof expected, "%.2f%%", double(100 - c.share));
        EXPECT_EQ(red->Caption, expected);
        // Where green ends and red begins, in the bar's own coordinates. On a bar 200 wide
        // starting at 0, a share of 38 puts it at 76.
        const float boundary = float(bar->Left) + float(bar->Width) * c.share / 100.f;
        // The marker lies wholly on the larger side, half its width from the boundary. Below half
        // it starts at boundary + w/2; otherwise it starts at boundary - 3w/2 and so ends at
        // boundary - w/2. With the boundary at 76 and a marker 40 wide, its left edge is at 96.
        // Exactly 50 takes the second branch.
        if (c.share < 50) {
            EXPECT_FALSE(marker->Down);
            EXPECT_EQ(marker->Caption, GetText(PowerVoxaPageframeUI::kBearishText));
            EXPECT_EQ(marker->Left, int32_t(boundary + float(marker->Width / 2)));
        } else {
            EXPECT_TRUE(marker->Down);
            EXPECT_EQ(marker->Caption, GetText(PowerVoxaPageframeUI::kBullishText));
            EXPECT_EQ(marker->Left, int32_t(boundary - float(3 * marker->Width / 2)));
        }
    }
    // A closed partner pool (64) and the daily reset make the page subscribe
    // again; the reset also puts the gauge back to half.
    DeliverTo(power, FeedMessage::kPartnerError);
    EXPECT_TRUE(power->SubscriptionId().empty());
    // The last case left the share at 38, so the 50 checked next can only come from the reset.
    DeliverTo(power, PowerVoxaPageframeUI::kDailyReset);
    EXPECT_FLOAT_EQ(power->GreenShare(), 50.f);
    EXPECT_TRUE(power->SubscriptionId().empty());
}

TEST_F(VoxaPageTest, RefreshRulesFollowTheClockAndTheTradingDay)
{
    TestPowerPage* power = Open<TestPowerPage>();
    struct Case {
        const char* key;
        time_t now;
        bool tradingDay;
        float next;
    };
    // 60 asks again in a minute and 0 stops. 901 still gets 60 at 9:59:59 but 902 gets 0 at
    // 10:00:00, whereas 101 goes on at 10:00 and 907 at 13:30 exactly. Off a trading day the
    // answer is 0 at hours that would otherwise give 60.
    const Case cases[] = {
        { "901", At(9, 0, 0), true, 60 },   { "901", At(9, 59, 59), true, 60 }, { "902", At(10, 0, 0), true, 0 },
        { "101", At(10, 0, 0), true, 60 },  { "907", At(13, 30, 0), true, 60 }, { "101", At(13, 31, 0), true, 0 },
        { "101", At(10, 0, 0), false, 0 },  { "901", At(9, 30, 0), false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.now - kAt0900));
        // The rule reads both the clock and the trading-day flag, so both are set before the call.
        // The key is passed in, so it need not be the chosen group's.
        g_now = c.now;
        center->isTradingDay = c.tradingDay;
        EXPECT_FLOAT_EQ(power->NextRefresh(c.key), c.next);
    }
    // A non-trading day asks once after a selection and not again.
    center->isTradingDay = false;
    g_now = At(10, 0, 0);
    // Unlike a tap, SelectGroup on the group already chosen is not ignored: it starts the group's
    // run again.
    power->SelectGroup(power->SelectedGroup());
    // Four frames, 0.2 s, are enough for the short wait after a selection to run out and for the
    // next wait to be taken from the refresh rule, which is 0 here.
    Frames(0.05f, 4);
    EXPECT_LE(power->RefreshCountdown(), 0.f);
    center->isTradingDay = true;
    power->SelectGroup(power->SelectedGroup()); // 901 at 10:00: not again either
    Frames(0.05f, 4);
    EXPECT_LE(power->RefreshCountdown(), 0.f);
    power->OnFuncButton(ControlOf(power, "FuncButton2")); // 105, in trading hours
    Frames(0.05f, 4);
    // Not an exact 60, because the frames after the ask have already taken a little off the new
    // countdown.
    EXPECT_GT(power->RefreshCountdown(), 59.f);

    // The pool page: the next half-hour mark after 09:00, plus 30 s.
    struct PoolCase {
        time_t now;
        float countdown;
    };
    // A time exactly on a mark counts as that mark, leaving just the 30 s. One second later the
    // next mark is 1799 s away, which makes 1829; from 9:45:00 it is 900 s away, which makes 930.
    for (const PoolCase& c : { PoolCase { At(10, 0, 0), 30 }, PoolCase { At(10, 0, 1), 1829 },
                               PoolCase { At(9, 0, 0), 30 }, PoolCase { At(9, 45, 0), 930 } }) {
        tm now {};
        // The rule takes broken-down Taiwan time, so the result does not depend on the time zone
        // of the machine running the test.
        TaiwanTimeAt(c.now, now);
        EXPECT_FLOAT_EQ(PoolVoxaPageframeUI::HalfHourCountdown(now), c.countdown) << c.now - kAt0900;
    }
}

TEST_F(VoxaPageTest, TomorrowIsRefusedOnATradingMorningOnly)
{
    TestPowerPage* power = Open<TestPowerPage>();
    auto* tomorrow = ControlAs<VCButton>(power, "TomorrowButton");
    struct Case {
        time_t now;
        bool tradingDay;
        bool accepted;
    };
    // On a trading day the refusal runs from 8:25:01 to 12:29:59; both ends are tested from either
    // side. The last case has a time inside that span on a non-trading day, where the button is
    // accepted.
    const Case cases[] = { { At(8, 25, 0), true, true },  { At(8, 25, 1), true, false },
                           { At(12, 29, 59), true, false }, { At(12, 30, 0), true, true },
                           { At(10, 0, 0), false, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now - kAt0900);
        g_now = c.now;
        center->isTradingDay = c.tradingDay;
        tomorrow->Down = true; // the toggle flips before its handler
        power->OnTomorrowButton();
        // A refused press is undone by the handler, which lifts the button again; an accepted one
        // leaves it down.
        EXPECT_EQ(tomorrow->Down, c.accepted);
    }
    // With History down the page asks again in the new mode.
    g_now = At(14, 0, 0);
    // 14:00 lies outside the refused hours, so the press is accepted. History and Tomorrow exclude
    // each other: the handler lifts History and sets the short countdown, which was zeroed here to
    // make that visible.
    ControlAs<VCButton>(power, "HistoryButton")->Down = true;
    power->m_refreshCountdown = 0;
    tomorrow->Down = true;
    power->OnTomorrowButton();
    EXPECT_FALSE(power->HistoryDown());
    EXPECT_FLOAT_EQ(power->RefreshCountdown(), PowerVoxaPageframeUI::kRefreshSoon);
}

TEST_F(VoxaPageTest, ThePickersOkReadsTheFiltersAndInfoOpensOnlyWebAddresses)
{
    TestPowerPage* power = Open<TestPowerPage>();
    // An edition is set and the product id noted beforehand, so the checks after Ok show that
    // reading the filters leaves both as they were.
    center->SetEdition(3);
    const std::string product = center->productId;
    profile->SpreadRate = 4;
    ParameterPickUI* pick = power->GetParameterPick();
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(power->GetParameterPick(), pick); // made once
    // The second argument is the result the picker closes with. Cancel must leave the rate at 0,
    // which also proves that the 5 seen after Ok was written by Ok.
    power->OnChildClosed(pick, 0); // Cancel
    EXPECT_FLOAT_EQ(center->spreadRate[1], 0.f);
    power->OnChildClosed(pick, 1); // Ok
    EXPECT_EQ(center->edition, 3);
    EXPECT_EQ(center->productId, product);
    EXPECT_FLOAT_EQ(center->spreadRate[1], 5.f);

    std::vector<std::string> opened;
    FrameHooks& hooks = GetFrameHooks();
    auto saved = hooks.openInBrowser;
    // The replacement records addresses instead of starting a browser. It refers to a local
    // vector, and the hooks outlive this test, so the saved hook has to be put back before the
    // test returns.
    hooks.openInBrowser = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    auto* info = ControlAs<VCButton>(power, "InfoButton");
    // The hint is set anew for every press because the button opens whatever its hint holds at
    // that moment. Other schemes and an empty hint must not reach the hook.
    for (const char* url : { "https://example.com/a", "http://example.com/b", "file:///etc/passwd",
                             "javascript:alert(1)", "" }) {
        info->Hint = url;
        power->OnInfoButton();
    }
    hooks.openInBrowser = saved;
    EXPECT_EQ(opened, (std::vector<std::string> { "https://example.com/a", "http://example.com/b" }));
}

TEST_F(VoxaPageTest, TheSymbolsBodyNamesEachSymbolOnceByExactMatch)
{
    // With no history the body is an empty string, not an object with an empty list.
    EXPECT_EQ(PowerVoxaPageframeUI::SymbolsBody(*center), "");
    AddHistory("202405060905", "2330");
    // "233" is part of "2330", so a search of the text built so far would wrongly take it as
    // already named; the whole symbol has to be compared.
    AddHistory("202405060906", "233");
    AddHistory("202405060907", "2330");
    AddHistory("20240506", ""); // no symbol after the time
    AddHistory("202405060908", "A\"B");
    // Symbols keep the order of their first appearance, the second 2330 and the record without a
    // symbol are left out, and the quote inside A"B is escaped so that the body stays valid JSON.
    EXPECT_EQ(PowerVoxaPageframeUI::SymbolsBody(*center), "{\"symbols\":[\"2330\",\"233\",\"A\\\"B\"]}");
}

TEST_F(VoxaPageTest, EachConditionRunsTheRequestOfItsIdOrKey)
{
    using A = ConditionVoxaPageframeUI::Action;
    struct Case {
        int32_t id;
        const char* key;
        A action;
    };
    // Some ids settle the action with an empty key, such as 41007. Others need the key: 42004 asks
    // the type history for "206" but the signals for "NYDS0401", and 41066 runs the long/short
    // list for "903" and "906" but nothing for "907".
    const Case cases[] = {
        { 41003, "1", A::MoneyFlowRanking }, { 41005, "x", A::MoneyFlowRanking }, { 41054, "4", A::MoneyFlowRanking },
        { 41007, "", A::TechLong },          { 41010, "", A::TurnoverRanking },    { 41013, "", A::TaiexLong },
        { 41057, "", A::TaiexShort },        { 41022, "901", A::HistoryToday },    { 41025, "902", A::HistoryToday },
        { 41028, "101", A::CowbearTypeHistory }, { 42004, "206", A::CowbearTypeHistory },
        { 41066, "903", A::LongShortList },  { 41066, "906", A::LongShortList },   { 41066, "907", A::None },
        { 42004, "NYDS0401", A::StrategySignals }, { 43007, "NYDS9", A::StrategySignals },
        { 43004, "InAttention", A::None },   { 43007, "InSplit", A::None },        { 43010, "FullDelivery", A::StockTable },
        { 41016, "", A::None },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConditionVoxaPageframeUI::ActionOf(c.id, c.key), c.action) << c.id << " " << c.key;

    // The definitions: names before the comma, the key text, the slot.
    const std::vector<VoxaGroupDef> signals = ConditionVoxaPageframeUI::ConditionDefs(1, 0);
    // ASSERT, because the lines below index up to the third definition and would read past the end
    // of a shorter list.
    ASSERT_EQ(signals.size(), 3u);
    EXPECT_EQ(signals[0].name, "策略多一");
    EXPECT_EQ(signals[0].key, "NYDS0401");
    EXPECT_EQ(signals[0].info.conditionId, 42004);
    EXPECT_EQ(signals[2].info.strategySlot, 3);
    // A type beyond the three the page has buttons for, 0 to 2, yields an empty list.
    EXPECT_TRUE(ConditionVoxaPageframeUI::ConditionDefs(3, 0).empty());
}

TEST_F(VoxaPageTest, TheScreeningPageFiltersTheStockTableWithoutARequest)
{
    TestConditionPage* condition = Open<TestConditionPage>();
    EXPECT_EQ(condition->Type(), 0);
    EXPECT_EQ(condition->SelectedKey(), GetText(41004)); // the first of type 0: a symbol list
    // The stocks are flagged in the opposite order to the one expected below, so the result shows
    // the table's order and not the order of flagging. The cast skips a code the table does not
    // hold.
    for (const char* code : { "2330", "1101" })
        if (auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code)))
            stock->FullDelivery = 1;
    EXPECT_EQ(ConditionVoxaPageframeUI::StockTableCodes("FullDelivery"), (std::vector<std::string> { "1101", "2330" }));
    // An unknown column name matches no stock, rather than all of them.
    EXPECT_TRUE(ConditionVoxaPageframeUI::StockTableCodes("NoSuchColumn").empty());
    // Type 2 has one set: the side buttons go.
    condition->OnTypeButton(ControlOf(condition, "TypeButton2"));
    EXPECT_FALSE(ControlOf(condition, "FuncButton0")->Visible);
    EXPECT_FALSE(ControlOf(condition, "FuncButton1")->Visible);
    EXPECT_EQ(Keys(*condition),
              (std::vector<std::string> { "InAttention", "InSplit", "FullDelivery", "InDisposal" }));
    // The first, InAttention (43004), runs nothing; FullDelivery (43010)
    // lists the table's stocks at once, in table order.
    const auto& g = condition->Groups()[2];
    // The group's position counts from the start of the strip, while a press is given in what is
    // visible, so the scroll position is subtracted. A group at 300, 80 wide, on a strip scrolled
    // by 100 is pressed at 240.
    const int32_t x = g->left + g->width / 2 - ControlAs<VCScrollBar>(condition, "ScrollBar")->Position;
    condition->OnGroupPress(x, 10);
    condition->OnGroupRelease(x, 10);
    ASSERT_EQ(condition->SelectedKey(), "FullDelivery");
    std::vector<std::string> listed;
    condition->GetStockList()->GetCodes(listed);
    EXPECT_EQ(listed, ConditionVoxaPageframeUI::StockTableCodes("FullDelivery"));
    // Tapping it again runs it again; the list is rebuilt the same.
    condition->GetStockList()->Clear();
    // The list was emptied just before, so finding the stocks in it again proves that the tap on
    // the chosen group ran the condition; the sentiment page ignores such a tap.
    condition->OnGroupPress(x, 10);
    condition->OnGroupRelease(x, 10);
    // Emptied so that codes from the first reading cannot satisfy the second check.
    listed.clear();
    condition->GetStockList()->GetCodes(listed);
    EXPECT_EQ(listed, ConditionVoxaPageframeUI::StockTableCodes("FullDelivery"));
    // Choosing the same type again does nothing.
    condition->OnTypeButton(ControlOf(condition, "TypeButton2"));
    // Had the press set the type up afresh, the choice could have gone back to its first group,
    // InAttention.
    EXPECT_EQ(condition->SelectedKey(), "FullDelivery");
}

} // namespace
