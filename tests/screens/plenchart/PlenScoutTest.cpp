// The scout list: rows cut from the feed's "time" and "type", numbered and
// marked per day, newest first; the tabs, the list's layout and the topics
// given back on a stock change and on hide; the chart the screen stands on.
#include "StockPageFixture.h"

#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/NydraStompClient.h"
#include "net/PlendorStomp.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/plenchart/AnalysePlenScoutUI.h"
#include "screens/plenchart/PlenScreens.h"
#include "support/JsonFlood.h"
#include "ui/UIMessage.h"

namespace {

// Builds one signal with every value as a string. Nothing is escaped, so the arguments must not
// hold quotes or backslashes. Price and rate are the same for all rows.
std::string Element(const char* time, const char* type, const char* spread = "1.5")
{
    return std::string("{\"time\":\"") + time + "\",\"price\":\"600\",\"pxSpread\":\"" + spread +
           "\",\"pxSpreadRate\":\"0.25\",\"type\":\"" + type + "\"}";
}

std::string Body(std::initializer_list<std::string> elements)
{
    std::string body = "{\"stocks\":[";
    bool first = true;
    // The comma goes in front of every element but the first, so a single element gets none and an
    // empty list still gives a body that reads.
    for (const std::string& e : elements) {
        body += (first ? "" : ",") + e;
        first = false;
    }
    return body + "]}";
}

// Opens m_currentCode, so that a test can set the stock directly on the page.
class ScoutPage : public StockPage {
public:
    using ViewPageframeUI::m_currentCode;
};

} // namespace

struct ScoutRowsTest : DialogTest { };

TEST_F(ScoutRowsTest, RowsAreNumberedAndMarkedPerDayNewestFirst)
{
    // The 09:40 signal comes after one of the next day, so the rows have to be put in time order
    // before they are numbered. The last time stops at the hour and cannot be cut into date and
    // clock.
    const std::string history = Body({ Element("2024-05-06 09:10:00", "long30"), Element("2024-05-06 10:05:00", "short120"),
                                       Element("2024-05-07 09:30:00", "long15"), Element("2024-05-06 09:40:00", "long45"),
                                       Element("2024-05-07 09", "long30") });
    // Despite the name this body holds a row. It is merged with the history before numbering: its
    // 09:20 signal becomes number 1 of 05-07 and pushes the history's 09:30 to number 2.
    const std::string empty = Body({ Element("2024-05-07 09:20:00", "short30", "-0.5") });
    const std::vector<PlenScoutRow> rows = AnalysePlenScoutUI::BuildScoutRows(history, empty);
    // Numbers count up in time order within a day, then the list is turned round. On 05-06 the
    // signals at 09:10, 09:40 and 10:05 get 1, 2 and 3, so that day starts with 3 in the list.
    struct Want {
        const char* date;
        const char* clock;
        // One letter for each signal of the same side so far that day: 09:40 is the second long of
        // 05-06 and gets "ll", while 10:05 is its first short and gets "s".
        const char* kind;
        int32_t ordinal;
        int32_t nameText; // -1: the unknown type's text 0
        // Follows the sign of the spread and not the side: the short at 10:05 is red because its
        // spread is 1.5, while -0.5 gives green.
        uint32_t colour;
    } want[] = {
        { "2024/05/07", "09:30:00", "l", 2, 6994, AnalysePlenScoutUI::kRed },
        { "2024/05/07", "09:20:00", "s", 1, 6995, AnalysePlenScoutUI::kGreen },
        { "2024/05/06", "10:05:00", "s", 3, 6997, AnalysePlenScoutUI::kRed },
        { "2024/05/06", "09:40:00", "ll", 2, 0, AnalysePlenScoutUI::kRed },
        { "2024/05/06", "09:10:00", "l", 1, 6991, AnalysePlenScoutUI::kRed },
    };
    ASSERT_EQ(rows.size(), std::size(want)) << "the row too short to cut is skipped";
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].date, want[i].date);
        // The suffix comes from the text table, so the wanted clock holds only what is cut from
        // the feed's time.
        EXPECT_EQ(rows[i].time, want[i].clock + GetText(AnalysePlenScoutUI::kTimeSuffixText));
        EXPECT_EQ(rows[i].kindText, want[i].kind);
        EXPECT_EQ(rows[i].ordinal, want[i].ordinal);
        EXPECT_EQ(rows[i].signalName, GetText(want[i].nameText));
        EXPECT_EQ(rows[i].colour, want[i].colour);
        EXPECT_EQ(rows[i].sourceMarker, 2);
    }
    // The change text is pxSpread followed by pxSpreadRate in brackets.
    EXPECT_EQ(rows[1].change, "-0.5(0.25)");
}

TEST_F(ScoutRowsTest, SignalNamesAndColoursOfOddRows)
{
    // A side alone is not enough: "long" and "short" without a number fall to text 0, as do "s120"
    // and "x30". An empty type gives an empty name and not text 0.
    struct Case {
        const char* type;
        std::string name;
    } cases[] = { { "long", GetText(0) },   { "short", GetText(0) }, { "s120", GetText(0) },
                  { "short120", GetText(6997) }, { "x30", GetText(0) }, { "", "" } };
    for (const Case& c : cases)
        EXPECT_EQ(AnalysePlenScoutUI::SignalNameOf(c.type), c.name) << c.type;
    // A body cut short, no text at all, an element without time and type, and an array at the top
    // level. Each is given as both bodies, so neither argument can supply a row.
    for (const char* bad : { "{\"stocks\":[", "", "{\"stocks\":[{\"price\":\"1\"}]}", "[1,2]" })
        EXPECT_TRUE(AnalysePlenScoutUI::BuildScoutRows(bad, bad).empty()) << bad;
    // An empty second body does not cost the rows of the first. A spread of 0 has no sign and gets
    // the third colour.
    const auto zero = AnalysePlenScoutUI::BuildScoutRows(Body({ Element("2024-05-06 09:10:00", "long30", "0") }), "");
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(zero[0].colour, AnalysePlenScoutUI::kWhite);
}

struct ScoutScreenTest : StockPageTest {
    ScoutPage* owner { nullptr };
    AnalysePlenScoutUI* scout { nullptr };

    void SetUp() override
    {
        StockPageTest::SetUp();
        if (HasFatalFailure())
            return;
        // The base's page is given back and replaced by one whose stock can be set. The member has
        // to point at the new page, since the base class goes on using it.
        page->Release();
        owner = new ScoutPage();
        page = owner;
        ASSERT_TRUE(page->Create(false));
        // The page gets its restored mark and its stock before the screen is created on it,
        // because the screen's topics end in that code.
        page->m_restored = true;
        owner->m_currentCode = "2330";
        scout = new AnalysePlenScoutUI(page);
        ASSERT_TRUE(scout->Create(true));
        scout->Resize(1440, 734);
        scout->SetVisible(true);
    }
    void TearDown() override
    {
        // Released before the base's tear-down, since the screen was made on the base's page.
        if (scout)
            scout->Release();
        StockPageTest::TearDown();
    }
    // Tells whether the screen claimed the message. False does not mean that nothing happened: a
    // feed error is passed on and still empties the topic ids.
    bool Send(int32_t id, int64_t p1 = 0)
    {
        UIMessage message { id, p1, 0, nullptr, nullptr };
        bool handled = false;
        scout->OnMessage(message, handled);
        return handled;
    }
};

TEST_F(ScoutScreenTest, TheLayoutHoldsTheListStampsAndTheTabsSwitchTheLists)
{
    for (const char* name : { "BgPanel", "MenuButton0", "MenuButton1", "MenuButton2", "ItemListPanel",
                              "TriggerBoardPanel", "TriggerPanel", "LinePanel", "TriggerLabel", "NameLabel",
                              "ScoutLabel", "TimeLabel", "MessageLabel", "PriceLabel", "StateLabel", "DecLabel",
                              "NoneLabel", "ScrollBar1", "DetailListBox", "BigRatioPanel", "BuySellListBox" })
        EXPECT_NE(ControlOf(scout, name), nullptr) << name;
    EXPECT_TRUE(ControlOf(scout, "DetailListBox")->Visible);
    EXPECT_FALSE(ControlOf(scout, "ItemListPanel")->Visible);
    scout->SelectTab(ControlOf(scout, "MenuButton2"));
    EXPECT_TRUE(ControlOf(scout, "ItemListPanel")->Visible);
    // The label needs both the list's tab and an empty list; it goes away with the tab further
    // down and once rows arrive in a later test.
    EXPECT_TRUE(ControlOf(scout, "NoneLabel")->Visible) << "no rows yet";
    EXPECT_FALSE(ControlOf(scout, "DetailListBox")->Visible);
    // The list reaches the background's bottom.
    VisualComponent* bg = ControlOf(scout, "BgPanel");
    VisualComponent* list = ControlOf(scout, "ItemListPanel");
    EXPECT_EQ(list->Top + list->Height, bg->Top + bg->Height);
    scout->SelectTab(ControlOf(scout, "MenuButton1"));
    EXPECT_TRUE(ControlOf(scout, "BigRatioPanel")->Visible);
    EXPECT_FALSE(ControlOf(scout, "NoneLabel")->Visible);
}

TEST_F(ScoutScreenTest, TopicsFollowTheStockAndAClosedPoolIsAskedAgain)
{
    EXPECT_EQ(scout->Topic(0), "/topic/poolHistoryDaily.2330");
    EXPECT_EQ(scout->Topic(1), "/topic/poolEmptyHistoryDaily.2330");
    // The ids as a pool would have given them.
    const_cast<std::string&>(scout->TopicId(0)) = "sub-3";
    // The accessor returns a const reference to the screen's own string, so the cast writes
    // straight into its state. A copy returned instead would not do.
    const_cast<std::string&>(scout->TopicId(1)) = "sub-4";
    // Either topic's id is enough to claim a message: 4 belongs to the second one, and 5 to
    // neither.
    EXPECT_TRUE(Send(FeedMessage::kPartnerMessage, 4));
    EXPECT_FALSE(Send(FeedMessage::kPartnerMessage, 5));
    EXPECT_FALSE(Send(FeedMessage::kPartnerError));
    EXPECT_TRUE(scout->TopicId(0).empty());
    EXPECT_TRUE(scout->TopicId(1).empty());
    owner->m_currentCode = "2317";
    // False only says that the message goes on to others; the topics name the new stock
    // afterwards.
    EXPECT_FALSE(Send(ViewPageframeUI::MsgStockShown));
    EXPECT_EQ(scout->Topic(0), "/topic/poolHistoryDaily.2317");
}

TEST_F(ScoutScreenTest, AFedBodyIsListedOneRowUnderTheOtherWithTheScrollRange)
{
    scout->SelectTab(ControlOf(scout, "MenuButton2"));
    const int32_t row = ControlOf(scout, "TriggerBoardPanel")->Height;
    // With a height of 0 every row would be expected at 0, and the position checks below would
    // prove nothing.
    ASSERT_GT(row, 0);
    // A day of many signals runs past the list's height.
    std::string body = "{\"stocks\":[";
    for (int i = 0; i < 40; ++i) {
        char time[32];
        // The times run from 09:00 to 09:39, and the odd minutes are shorts, which makes 20
        // signals of each side.
        std::snprintf(time, sizeof time, "2024-05-06 %02d:%02d:00", 9 + i / 60, i % 60);
        body += (i ? "," : "") + Element(time, i % 2 ? "short30" : "long60");
    }
    body += "]}";
    PlendorStomp feed;
    // The feed class keeps the body in storage shared by its instances. The message sent below
    // carries only the number 3, so the screen has to fetch the kept body itself.
    feed.OnMessage("sub-3", scout->Topic(0), body);
    const_cast<std::string&>(scout->TopicId(0)) = "sub-3";
    EXPECT_TRUE(Send(FeedMessage::kPartnerMessage, 3));
    const std::vector<PlenScoutRow>& rows = scout->Rows();
    ASSERT_EQ(rows.size(), 40u);
    EXPECT_EQ(rows.front().ordinal, 40);
    // The newest row is i = 39, the 20th short of the day. Its mark is 20 letters long although a
    // long lies between any two shorts.
    EXPECT_EQ(rows.front().kindText, std::string(20, 's'));
    EXPECT_FALSE(ControlOf(scout, "NoneLabel")->Visible);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].y, int32_t(i) * row);
        // All rows share one date, so only the top row starts a new day.
        EXPECT_EQ(rows[i].dateChange, i == 0);
    }
    auto* bar = ControlAs<VCScrollBar>(scout, "ScrollBar1");
    // The range is the part of the rows that does not fit the panel, held at 0 when all of them
    // fit.
    EXPECT_EQ(bar->Max, std::max(0, 40 * row - ControlOf(scout, "ItemListPanel")->Height));
    // The closed pool's ids are asked again; the kept body stays listed.
    EXPECT_FALSE(Send(FeedMessage::kPartnerError));
    EXPECT_EQ(scout->Rows().size(), 40u);
    // Only runs the drawing code over the filled list; no result is compared.
    scout->DrawScoutRows(ControlOf(scout, "ItemListPanel"));
    // The kept bodies outlive this screen, so they are dropped here before another test could list
    // them.
    PlendorStomp::ClearLastMessages();
}

// A body of as many signals as the market has stocks is listed whole; a
// body after it that does not read (cut short, or the same elements with a
// flood of empty arrays after them) leaves that list as it was.
TEST_F(ScoutScreenTest, AWholeMarketOfSignalsIsListedAndABodyThatDoesNotReadLeavesIt)
{
    scout->SelectTab(ControlOf(scout, "MenuButton2"));
    std::string elements;
    for (int i = 0; i < 4000; ++i) {
        char time[32];
        // One second for each signal: i = 3999 gives 9 + 1 hours, 66 % 60 = 6 minutes and 39
        // seconds, the 10:06:39 expected of the newest row.
        std::snprintf(time, sizeof time, "2024-05-06 %02d:%02d:%02d", 9 + i / 3600, i / 60 % 60, i % 60);
        elements += (i ? "," : "") + Element(time, i % 2 ? "short30" : "long60");
    }
    PlendorStomp feed;
    const_cast<std::string&>(scout->TopicId(0)) = "sub-3";
    feed.OnMessage("sub-3", scout->Topic(0), "{\"stocks\":[" + elements + "]}");
    EXPECT_TRUE(Send(FeedMessage::kPartnerMessage, 3));
    ASSERT_EQ(scout->Rows().size(), 4000u);
    EXPECT_EQ(scout->Rows().front().ordinal, 4000);
    EXPECT_EQ(scout->Rows().front().time, "10:06:39" + GetText(AnalysePlenScoutUI::kTimeSuffixText));
    // Both bodies begin with a readable signal of 05-07. Being newer, it would stand first if any
    // part of the body were taken over, and the date check below would catch it.
    for (const std::string& bad : { "{\"stocks\":[" + Element("2024-05-07 09:00:00", "long15"),
                                    "{\"stocks\":[" + Element("2024-05-07 09:00:00", "long15") + JsonFlood() + "]}" }) {
        feed.OnMessage("sub-3", scout->Topic(0), bad);
        // The message is claimed by its subscription number, whether or not the body can be read.
        EXPECT_TRUE(Send(FeedMessage::kPartnerMessage, 3));
        // Prints only the start of the body, as the flood would swamp the output.
        ASSERT_EQ(scout->Rows().size(), 4000u) << bad.substr(0, 40);
        EXPECT_EQ(scout->Rows().front().date, "2024/05/06");
    }
    PlendorStomp::ClearLastMessages();
}

TEST_F(ScoutScreenTest, TheScreenIsTheChartWithAThirdTabAndPassesOnWhatItDoesNotHandle)
{
    ASSERT_NE(dynamic_cast<AnalysePlenChartUI*>(scout), nullptr);
    for (const char* name : { "RealTimePanel", "BigPanel", "FivePricePanel", "TodayCheckBox3", "TodayCheckBox4" })
        EXPECT_NE(ControlOf(scout, name), nullptr) << name;
    EXPECT_EQ(ControlOf(scout, "TodayCheckBox0"), nullptr) << "the chart form's two boxes only";
    // The chart's tab buttons now switch among three tabs.
    auto* list = ControlOf(scout, "ItemListPanel");
    auto* tab2 = ControlAs<VCButton>(scout, "MenuButton2");
    // Calls the handler with the button as its own sender, so the link from the button to the tab
    // is tested and not just SelectTab.
    tab2->ClickHandler(tab2);
    EXPECT_TRUE(list->Visible);
    auto* tab0 = ControlAs<VCButton>(scout, "MenuButton0");
    tab0->ClickHandler(tab0);
    EXPECT_FALSE(list->Visible);
    EXPECT_TRUE(tab0->Down);
    EXPECT_FALSE(tab2->Down);
    EXPECT_TRUE(ControlOf(scout, "DetailListBox")->Visible);
    // A resize lays out the chart and the list down to the same bottom.
    scout->Resize(1200, 620);
    VisualComponent* bg = ControlOf(scout, "BgPanel");
    for (const char* name : { "ItemListPanel", "ScrollBar1", "BigPanel", "DetailListBox" }) {
        VisualComponent* c = ControlOf(scout, name);
        EXPECT_EQ(c->Top + c->Height, bg->Top + bg->Height) << name;
    }
    VisualComponent* chart = ControlOf(scout, "RealTimePanel");
    auto* ema30 = ControlAs<VCCheckBox>(scout, "TodayCheckBox4");
    // The box's right edge must meet the chart's, so its place has to be worked out again when the
    // width changes.
    EXPECT_EQ(ema30->Left + ema30->GetFullWidth(), chart->Left + chart->Width);
    // The chart's own messages reach it; the daily reset also asks the
    // topics again.
    EXPECT_TRUE(Send(ViewPageframeUI::MsgLargePowerBuilt));
    const_cast<std::string&>(scout->TopicId(0)) = "sub-3";
    EXPECT_FALSE(Send(UIMessageId::DailyReset));
    EXPECT_TRUE(scout->TopicId(0).empty());
    // Hidden, it hands nothing on.
    scout->SetVisible(false);
    // The same message was claimed above while the screen was visible, so the difference comes
    // from hiding it.
    EXPECT_FALSE(Send(ViewPageframeUI::MsgLargePowerBuilt));
    RegisterPlenScreens();
    // The screen is looked up by its class name, so the registration has to come first. The caller
    // has to release what it gets.
    CustomUI* made = MakeAnalysisScreen("AnalysePlenScoutUI", page);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassName(), "AnalysePlenScoutUI");
    made->Release();
}
