// The partner strategy page and the treasure page on their own layouts: the
// routing of a group's key, the group bar and its source kinds, tap against
// drag, the feed messages, and the treasure lists' timers on a fake clock.
#include "StockPageFixture.h"

#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/NydraStompClient.h"
#include "screens/plenchart/PowerPlenPageframeUI.h"
#include "screens/plenchart/TreasurePageframeUI.h"

namespace {

// 2024-05-06 (a Monday), Taiwan time.
constexpr time_t kAt100000 = 1714960800;
// Four hours (14400 seconds) after the constant above. The timer test counts 10:00 as inside the
// trading session and 14:00 as outside it.
constexpr time_t kAt140000 = 1714975200;
// The fake clock is a plain function without arguments, so a test hands it the time through this
// variable and must set it before the step that reads the clock.
time_t g_plenNow = kAt100000;
time_t PlenFakeNow() { return g_plenNow; }

// The using declarations make inherited members public, so that the tests can read the page's
// state without the page class opening it to everyone.
class TestPlenPage : public PowerPlenPageframeUI {
public:
    using PowerPlenPageframeUI::m_currentCode;
    using PowerPlenPageframeUI::m_restored;
};

class TestTreasurePage : public TreasurePageframeUI {
public:
    using TreasurePageframeUI::m_restored;
};

// Takes every request and answers none; keeps each one's address and field
// values, so that a partner request shows its transaction id.
class RequestRecorder : public HTTPConnection {
public:
    // Returning true reports the request as taken, yet no reply follows. The page stays in the
    // state it has right after asking, and a test that needs a reply sends the message by hand.
    bool Start(HTTPRequest* request) override
    {
        std::string all = request->url;
        // Only the field values are kept, not their names. A request to "api/x" with the values
        // "member" and "PN_O_20" is recorded as "api/x member PN_O_20".
        for (const auto& field : request->Fields())
            all += " " + field.second;
        requests.push_back(all);
        return true;
    }
    // A plain substring search, so a short key also matches a longer one: "PN_O_2" would be found
    // in a request for "PN_O_20". Pass the whole key.
    bool Asked(const std::string& part) const
    {
        for (const std::string& r : requests)
            if (r.find(part) != std::string::npos)
                return true;
        return false;
    }
    size_t Count(const std::string& part) const
    {
        size_t n = 0;
        // Counts requests and not hits: the comparison adds 0 or 1 for each recorded string, even
        // where the key stands in it twice.
        for (const std::string& r : requests)
            n += r.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> requests;
};

// Puts the page under test in the place of the stock page that the base fixture makes. The data
// center is swapped for one that talks to the recorder, and the shared platform hooks changed here
// are put back in TearDown.
template<typename Page>
struct PlenPageTestT : StockPageTest {
    RequestRecorder connection;
    // Stays null when SetUp stops early, which TearDown has to allow for.
    Page* shown { nullptr };

    void SetUp() override
    {
        StockPageTest::SetUp();
        // A failed ASSERT in the base's SetUp leaves only that function, so the failure has to be
        // asked for here before anything it should have made is used.
        if (HasFatalFailure())
            return;
        // The center and its tokens are in place before the page is created, so that whatever the
        // page asks from its first frame on already goes to the recorder.
        center = std::make_unique<GameCenter>(nullptr, &connection);
        center->dataToken = "token";
        center->memberInfo.memberToken = "member";
        MainFrameUI::SetDataCenter(center.get());
        GameCenter::Platform().isNetworkReachable = [] { return true; };
        page->SetVisible(false);
        shown = new Page();
        ASSERT_TRUE(shown->Create(true));
        shown->SetVisible(true);
        // Two short updates let the page do its deferred work, as a request may leave at the next
        // update and not in the call that caused it.
        Frames(0.05f, 2);
    }
    void TearDown() override
    {
        if (shown && !shown->IsReleased())
            shown->Release();
        // Platform() hands out one shared set of hooks, so the reachability answer from SetUp
        // would carry over into later tests. Assigning a fresh object puts the defaults back.
        GameCenter::Platform() = GameCenter::PlatformHooks();
        StockPageTest::TearDown();
    }
    // The flag starts as false, so the result is true only if the page claims the message.
    // Depending on the id, p1 carries a subscription number or a reply's result.
    bool Send(int32_t id, int64_t p1)
    {
        UIMessage message { id, p1, 0, nullptr, nullptr };
        bool handled = false;
        shown->OnMessage(message, handled);
        return handled;
    }
};

struct PlenPageTest : PlenPageTestT<TestPlenPage> {
    std::vector<std::string> Keys() const
    {
        std::vector<std::string> keys;
        for (const auto& g : shown->Groups())
            keys.push_back(g->id);
        return keys;
    }
    // Turns the group's place in the bar's content into the x of a press by taking off the scroll
    // position: left 200, width 100 and position 50 give 200 + 50 - 50 = 200. The index is not
    // checked, so the group must exist.
    int32_t Centre(size_t i) const
    {
        const auto& g = shown->Groups()[i];
        auto* bar = ControlAs<VCScrollBar>(shown, "ScrollBar");
        return g->left + g->width / 2 - (bar ? bar->Position : 0);
    }
    // Plays a whole press, move and release. A positive travel ends that many pixels to the left
    // of the centre; 0 is a still tap.
    void Tap(size_t i, int32_t travel = 0)
    {
        shown->OnGroupPress(Centre(i), 10);
        shown->OnGroupMove(Centre(i) - travel, 10);
        shown->OnGroupRelease(Centre(i) - travel, 10);
    }
    // The row is set first because the handler is given only the list and has to read the choice
    // from it. A missing list ends this helper alone; the calling test runs on.
    void ChooseKind(int32_t kind)
    {
        auto* list = ControlAs<VCListBox>(shown, "GroupListBox");
        ASSERT_NE(list, nullptr);
        list->RowIndex = kind;
        shown->EditSelectedGroup(list);
    }
};

using TreasurePageTest = PlenPageTestT<TestTreasurePage>;

} // namespace

// 6699 is routed with the key "anything" and 6589 with an empty one, while 6575 depends on the
// key: "NYDS0301" gives signals, "AV_O_70" and the bare "NYD" give nothing. 6570, 6580 and 6700
// each lie one beside a routed text and pin the ends of the ranges.
TEST(PlenPageRouting, TheKeyTextRangeAndTheKeyChooseTheRequest)
{
    using R = PowerPlenPageframeUI::GroupRoute;
    struct Case {
        int32_t keyText;
        const char* key;
        R route;
    } cases[] = {
        { 6510, "PN_O_20", R::StockList },      { 6682, "PN_O_20", R::StockList },
        { 6699, "anything", R::StockList },     { 6571, "PN_O_110", R::PoolStocks },
        { 6575, "NYDS0301", R::StrategySignals }, { 6785, "NYDS0302", R::StrategySignals },
        { 6575, "AV_O_70", R::None },           { 6575, "NYD", R::None },
        { 6581, "PN_O_118", R::Stocks118 },     { 6589, "", R::Stocks118 },
        { 6320, "/topic/infantry", R::Feed },   { 6620, "/topic/x", R::Feed },
        { 6570, "PN_O_20", R::None },           { 6580, "PN_O_118", R::None },
        { 6700, "PN_O_20", R::None },           { 0, "", R::None },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PowerPlenPageframeUI::RouteOf(c.keyText, c.key), c.route) << c.keyText << " " << c.key;
}

TEST(PlenPageRouting, AListTextWithoutNumbersNamesNoGroup)
{
    // A plain TEST has no fixture to load the texts, and ListedGroups takes its numbers out of
    // them.
    ASSERT_TRUE(LoadMediaStringTable());
    // The order counts too: the ids are expected as listed here, not sorted by value.
    EXPECT_EQ(PowerPlenPageframeUI::ListedGroups(6722), (std::vector<int32_t> { 6690, 6693, 6574 }));
    EXPECT_TRUE(PowerPlenPageframeUI::ListedGroups(6682).empty()) << "\"PN_O_20\" holds no group id";
    EXPECT_TRUE(PowerPlenPageframeUI::ListedGroups(999999).empty()) << "a missing text";
}

TEST_F(PlenPageTest, TheLayoutHoldsEveryControlThePageUsesWithItsTags)
{
    for (const char* name : { "SelectGroupButton", "GroupListBox", "GroupOpenButton", "GroupPanel", "GroupBasePanel",
                              "GroupButton", "LengthLabel", "FuncButton0", "FuncButton1", "HistoryButton",
                              "RefreshButton", "InfoButton", "ScrollBar", "BgPanel", "BgBasePanel", "StockListPanel",
                              "DescriptionViewer", "AddButton" })
        EXPECT_NE(ControlOf(shown, name), nullptr) << name;
    // Both panels of the bar carry the same tag and the stock list a different one. The values
    // come from the layout, so an edit there can break them without a compile error.
    EXPECT_EQ(ControlOf(shown, "GroupBasePanel")->GroupId, 32u);
    EXPECT_EQ(ControlOf(shown, "GroupPanel")->GroupId, 32u);
    EXPECT_EQ(ControlOf(shown, "StockListPanel")->GroupId, 16u);
    EXPECT_TRUE(ControlAs<VCButton>(shown, "HistoryButton")->Selectable);
    // Four rows, one for each of the kinds 0 to 3 that ChooseKind passes in as the row index.
    EXPECT_EQ(ControlAs<VCListBox>(shown, "GroupListBox")->Items.size(), 4u);
    EXPECT_EQ(ControlOf(shown, "PageButton0")->Hint, "AnalysePlenChartUI");
    EXPECT_EQ(ControlOf(shown, "PageButton1")->Hint, "AnalysePlenScoutUI");
}

TEST_F(PlenPageTest, ShownThePageListsTheFeedGroupsAndWaitsToSubscribeTheFirst)
{
    EXPECT_EQ(Keys(), (std::vector<std::string> { "/topic/infantry", "/topic/volumeEnergy", "/topic/turnoverKama",
                                                  "/topic/dailyVE1", "/topic/dailyVE2" }));
    ASSERT_NE(shown->SelectedGroup(), nullptr);
    EXPECT_EQ(shown->RememberedKey(), "/topic/infantry");
    // No pool in this test: the subscription is asked again every frame.
    Frames(0.05f, 2);
    // An empty marker means that the group has no subscription yet.
    EXPECT_TRUE(shown->SelectedGroup()->marker.empty());
    EXPECT_EQ(shown->m_currentCode, PowerPlenPageframeUI::kNoStock);
    // Button text 3: history and info, no refresh.
    EXPECT_TRUE(ControlOf(shown, "HistoryButton")->Visible);
    EXPECT_TRUE(ControlOf(shown, "InfoButton")->Visible);
    EXPECT_FALSE(ControlOf(shown, "RefreshButton")->Visible);
}

TEST_F(PlenPageTest, EachKeyRangeAsksItsOwnRequestAndAnotherKindDoesNotReloadTwice)
{
    ChooseKind(1);
    ASSERT_EQ(shown->GroupKind(), 1);
    EXPECT_EQ(ControlAs<VCButton>(shown, "SelectGroupButton")->Caption,
              ControlAs<VCListBox>(shown, "GroupListBox")->Items[1]);
    ASSERT_EQ(Keys(), (std::vector<std::string> { "PN_O_20", "PN_O_21", "PN_O_22", "PN_O_110", "NYDS0301",
                                                  "PN_O_118" }));
    // Choosing the kind also selects its first group and asks for it at once, with no tap.
    EXPECT_TRUE(connection.Asked("PN_O_20"));
    struct Case {
        size_t group;
        const char* asked;
        bool history, info, refresh;
    } cases[] = {
        { 1, "PN_O_21", true, true, true },         // button text 19: all three
        { 3, "PN_O_110", true, true, false },       // 3
        { 4, "api/strategy/NYDS0301", false, true, false }, // 2: info only
        { 5, "PN_O_118", false, true, false },
    };
    // Group 0 is missing from the cases because it is already chosen, and a tap on the chosen
    // group asks nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        // Emptied for each case, so that a match can only come from this tap and not from an
        // earlier one.
        connection.requests.clear();
        Tap(c.group);
        EXPECT_EQ(shown->RememberedKey(), shown->Groups()[c.group]->id);
        EXPECT_TRUE(connection.Asked(c.asked));
        EXPECT_EQ(ControlOf(shown, "HistoryButton")->Visible, c.history);
        EXPECT_EQ(ControlOf(shown, "InfoButton")->Visible, c.info);
        EXPECT_EQ(ControlOf(shown, "RefreshButton")->Visible, c.refresh);
    }
    // The strategy's side follows the function button.
    shown->OnFuncButton(ControlOf(shown, "FuncButton1"));
    EXPECT_EQ(shown->FuncIndex(), 1);
    // The second function button brings its own, shorter list, in which "NYDS0302" takes the place
    // of "NYDS0301".
    EXPECT_EQ(Keys(), (std::vector<std::string> { "PN_O_23", "PN_O_24", "NYDS0302" }));
    // The same kind again reloads nothing; the same function button does.
    connection.requests.clear();
    ChooseKind(1);
    EXPECT_TRUE(connection.requests.empty());
    shown->OnFuncButton(ControlOf(shown, "FuncButton1"));
    EXPECT_TRUE(connection.Asked("PN_O_23"));
}

TEST_F(PlenPageTest, ADragLongerThanTheThresholdOrATapOnTheChosenGroupSelectsNothing)
{
    ChooseKind(1);
    const int32_t threshold = CustomUI::DragThreshold();
    connection.requests.clear();
    // The threshold itself still counts as a tap: one pixel more leaves "PN_O_20" chosen, while
    // the same group is taken further down with a travel of exactly the threshold.
    Tap(2, threshold + 1);
    EXPECT_EQ(shown->RememberedKey(), "PN_O_20");
    EXPECT_TRUE(connection.requests.empty());
    Tap(0);
    EXPECT_TRUE(connection.requests.empty()) << "the chosen group is not asked again";
    Tap(2, threshold);
    EXPECT_EQ(shown->RememberedKey(), "PN_O_22");
    EXPECT_TRUE(connection.Asked("PN_O_22"));
}

TEST_F(PlenPageTest, FeedMessagesOfAnotherSubscriptionGoOnAndAClosedPoolEmptiesOnlyFedIds)
{
    ASSERT_NE(shown->SelectedGroup(), nullptr);
    // The number in the marker is compared with p1, so 8 belongs to some other listener and is
    // left unhandled, while 7 is claimed.
    shown->SelectedGroup()->marker = "sub-7";
    EXPECT_FALSE(Send(FeedMessage::kPartnerMessage, 8));
    EXPECT_TRUE(Send(FeedMessage::kPartnerMessage, 7));
    shown->Groups()[1]->marker = PowerPlenPageframeUI::kNotFed;
    // The error is not claimed, so other listeners see it too, yet the page still empties its own
    // marker and can subscribe again. A group marked kNotFed keeps its mark.
    EXPECT_FALSE(Send(FeedMessage::kPartnerError, 0));
    EXPECT_TRUE(shown->SelectedGroup()->marker.empty());
    EXPECT_EQ(shown->Groups()[1]->marker, PowerPlenPageframeUI::kNotFed);
    // Replies: handled whatever their result; 401 of the data center drops its token.
    EXPECT_TRUE(Send(PowerPlenPageframeUI::kStockListReply, 500));
    // Filled again so that the check below proves that this reply dropped the token, whatever the
    // reply before it did.
    center->dataToken = "token";
    EXPECT_TRUE(Send(PowerPlenPageframeUI::kSignalsReply, PowerPlenPageframeUI::kUnauthorized));
    EXPECT_TRUE(center->dataToken.empty());
    shown->SetVisible(false);
    EXPECT_FALSE(Send(PowerPlenPageframeUI::kStockListReply, 0)) << "a hidden page leaves replies alone";
}

TEST_F(PlenPageTest, TheTableKindsHideTheBarAndListTheFlaggedStocks)
{
    // Flags as the stock table would carry them.
    auto flag = [](const char* code) { return dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code)); };
    ASSERT_NE(flag("2330"), nullptr);
    ASSERT_NE(flag("2317"), nullptr);
    ASSERT_NE(flag("1101"), nullptr);
    flag("2330")->InDisposal = 1;
    flag("2317")->StopTrading = 1;
    flag("1101")->InAttention = 1;
    EXPECT_EQ(PowerPlenPageframeUI::FlaggedStocks(3), (std::vector<std::string> { "1101" }));
    // Kind 2 joins two flags: "2330" by InDisposal and "2317" by StopTrading make 2. "1101" has
    // only InAttention and belongs to kind 3.
    EXPECT_EQ(PowerPlenPageframeUI::FlaggedStocks(2).size(), 2u);
    VisualComponent* list = ControlOf(shown, "StockListPanel");
    // Read while the bar is still shown, as the loop measures against this starting place: with
    // the bar hidden, the list moves up by exactly the bar's height.
    const int32_t top = list->Top;
    const int32_t bar = ControlOf(shown, "GroupBasePanel")->Height;
    // Going straight from kind 2 to kind 3 also shows that the list moves up once and not by a
    // second bar height.
    for (int32_t kind : { 2, 3 }) {
        SCOPED_TRACE(kind);
        ChooseKind(kind);
        EXPECT_FALSE(shown->GroupBarShown());
        EXPECT_FALSE(ControlOf(shown, "GroupPanel")->Visible);
        EXPECT_EQ(list->Top, top - bar);
        EXPECT_TRUE(shown->Groups().empty());
        std::vector<std::string> codes;
        shown->GetStockList()->GetCodes(codes);
        EXPECT_EQ(codes, PowerPlenPageframeUI::FlaggedStocks(kind));
    }
    ChooseKind(0);
    EXPECT_TRUE(shown->GroupBarShown());
    EXPECT_EQ(list->Top, top);
    EXPECT_FALSE(shown->Groups().empty());
}

TEST_F(TreasurePageTest, TheLayoutHoldsEveryControlThePageUses)
{
    for (const char* name : { "FuncButton0", "FuncButton1", "HistoryButton", "InfoButton", "BgPanel", "BgBasePanel",
                              "StockListPanel", "DescriptionViewer", "AddButton" })
        EXPECT_NE(ControlOf(shown, name), nullptr) << name;
    EXPECT_TRUE(ControlAs<VCButton>(shown, "HistoryButton")->Selectable);
    EXPECT_EQ(ControlOf(shown, "PageButton0")->Hint, "AnalysePlenChartUI");
    EXPECT_EQ(ControlOf(shown, "PageButton1")->Hint, "AnalysePlenScoutUI");
}

TEST_F(TreasurePageTest, AListIsAskedOnceOutsideTheSessionAndEvery300SecondsInside)
{
    ClockSourceScope clock(PlenFakeNow);
    // Only the first case is inside a session. The second fails by the hour and the third by the
    // day, and for both a rearmed value of 0 means that the timer stays off.
    struct Case {
        time_t now;
        bool tradingDay;
        float rearmed;
    } cases[] = { { kAt100000, true, TreasurePageframeUI::kRefreshSeconds },
                  { kAt140000, true, 0 },
                  { kAt100000, false, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        g_plenNow = c.now;
        center->isTradingDay = c.tradingDay;
        connection.requests.clear();
        shown->OnFuncClick(ControlOf(shown, "FuncButton1"));
        EXPECT_EQ(shown->ListKind(), TreasurePageframeUI::kSecondList);
        // Choosing the second list leaves the first one's timer off, so that only the chosen list
        // goes on being asked.
        EXPECT_EQ(shown->List120Timer(), 0.0f);
        EXPECT_TRUE(connection.requests.empty()) << "the request leaves at the next update";
        Frame(0.05f);
        EXPECT_EQ(connection.Count("PN_O_121"), 1u);
        EXPECT_EQ(shown->List121Timer(), c.rearmed);
        // In the first case the timer stands at 300, this step of 299 seconds leaves 1 and sends
        // nothing, and the next 2 seconds run it out, which gives the second request. With the
        // timer at 0 the count stays 1.
        Frame(TreasurePageframeUI::kRefreshSeconds - 1);
        EXPECT_EQ(connection.Count("PN_O_121"), 1u);
        Frame(2);
        EXPECT_EQ(connection.Count("PN_O_121"), c.rearmed > 0 ? 2u : 1u);
    }
}

TEST_F(TreasurePageTest, HistoryAsksItsListOnceAndTurningItOffAsksTheChosenListAgain)
{
    auto* history = ControlAs<VCButton>(shown, "HistoryButton");
    shown->OnFuncClick(ControlOf(shown, "FuncButton1"));
    Frame(0.05f);
    connection.requests.clear();
    // The handler is called without a real click, so the button's state has to be set by hand
    // first.
    history->Down = true;
    shown->OnHistoryClick();
    EXPECT_EQ(shown->ListKind(), TreasurePageframeUI::kHistoryLists);
    EXPECT_FALSE(ControlOf(shown, "FuncButton0")->Visible);
    // The history request leaves inside the call itself, while the other two lists wait for the
    // next update.
    EXPECT_EQ(connection.Count("PN_O_122"), 1u);
    Frame(0.05f);
    EXPECT_EQ(connection.Count("PN_O_120"), 1u);
    EXPECT_EQ(connection.Count("PN_O_121"), 1u);
    EXPECT_TRUE(Send(TreasurePageframeUI::kHistoryReply, 500));
    // An unauthorized reply is claimed like any other, and the page must still ask its list again
    // further down.
    EXPECT_TRUE(Send(TreasurePageframeUI::kSecondReply, TreasurePageframeUI::kUnauthorized));
    connection.requests.clear();
    history->Down = false;
    shown->OnHistoryClick();
    EXPECT_TRUE(ControlOf(shown, "FuncButton0")->Visible);
    // The list chosen before the history is remembered, so turning the history off asks "PN_O_121"
    // alone and not the first list.
    EXPECT_EQ(shown->ListKind(), TreasurePageframeUI::kSecondList);
    Frame(0.05f);
    EXPECT_EQ(connection.Count("PN_O_121"), 1u);
    EXPECT_EQ(connection.Count("PN_O_120"), 0u);
}
