// The long/short warning page on its own layout: the filter keys, the
// buttons and OK, the history pools, the topic messages and the busy
// indicator while the first warning body is awaited.
#include "StockPageFixture.h"

#include "graphics/controls/VCButton.h"
#include "net/PlendorStomp.h"
#include "screens/strategy/ScoutPageframeUI.h"
#include "ui/ControlBinding.h"

#include <algorithm>

namespace {

// Writes down the busy indicator's switches (361 with 1 on, 0 off).
class BusyWatch : public Listener {
public:
    void OnMessage(UIMessage& message, bool& handled) override
    {
        if (message.id == UIMessageId::Busy)
            switches.push_back(message.p1);
        Listener::OnMessage(message, handled);
    }
    std::vector<int64_t> switches;
};

class TestScoutPage : public ScoutPageframeUI {
public:
    using ScoutPageframeUI::m_pools;
    using ScoutPageframeUI::m_warningTopic;
};

// One warning element of a body.
std::string Warn(const std::string& code, const std::string& type)
{
    return R"({"stockNo":")" + code + R"(","time":"2024/05/06 10:00","price":"100.5","pxSpread":"1.5",)" +
           R"("pxSpreadRate":"1.52","type":")" + type + R"("})";
}
std::string Body(const std::vector<std::string>& elements)
{
    std::string body = R"({"stocks":[)";
    for (size_t i = 0; i < elements.size(); ++i)
        body += (i ? "," : "") + elements[i];
    return body + "]}";
}

// 2330: one long warning; 2317: long, then short (its last); 2303: four
// long; 2454: five long (no key of the eight).
const std::string kWarnings =
    Body({ Warn("2330", "long30"), Warn("2317", "long15"), Warn("2303", "long15"), Warn("2303", "long30"),
           Warn("2303", "long60"), Warn("2303", "long120"), Warn("2454", "long15"), Warn("2454", "long30"),
           Warn("2454", "long60"), Warn("2454", "long120"), Warn("2454", "long15"), Warn("2317", "short60") });
const std::string kLongPool = Body({ Warn("2412", "long60"), Warn("2882", "long60") });
const std::string kShortPool = Body({ Warn("1301", "short60") });

struct ScoutPageTest : StockPageTest {
    TestScoutPage* scout { nullptr };
    PlendorStomp partner; // its receive path keeps the bodies as the feed does

    void SetUp() override
    {
        StockPageTest::SetUp();
        if (HasFatalFailure())
            return;
        PlendorStomp::ClearLastMessages();
        page->SetVisible(false);
        scout = new TestScoutPage();
        ASSERT_TRUE(scout->Create(true));
        scout->SetVisible(true);
        Frames(0.05f, 2);
    }
    void TearDown() override
    {
        if (scout && !scout->IsReleased())
            scout->Release();
        PlendorStomp::ClearLastMessages();
        StockPageTest::TearDown();
    }
    bool Send(int32_t id, int64_t p1 = 0)
    {
        UIMessage message { id, p1, 0, nullptr, nullptr };
        bool handled = false;
        scout->OnMessage(message, handled);
        return handled;
    }
    // The warning stream's body arrives and the main frame says so.
    void Warnings(const std::string& body)
    {
        partner.OnMessage("sub-900", ScoutPageframeUI::kWarningTopic, body);
        EXPECT_TRUE(Send(MainFrameUI::MsgLongShortWarnings));
    }
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> codes;
        for (const auto& row : scout->GetStockList()->Rows())
            if (row->shown)
                codes.push_back(row->code);
        std::sort(codes.begin(), codes.end());
        return codes;
    }
    VCButton* Button(const std::string& name) const { return ControlAs<VCButton>(scout, name); }
    void Click(const std::string& name)
    {
        VCButton* b = Button(name);
        ASSERT_NE(b, nullptr) << name;
        if (b->Selectable)
            b->Down = !b->Down; // a two-state button turns on release, before its click
        b->ClickHandler(b);
    }
};

using Codes = std::vector<std::string>;

TEST_F(ScoutPageTest, TheLayoutHoldsEveryControlThePageBindsWithItsTwoStateButtons)
{
    for (const char* name : { "AllButton", "LongButton", "ShortButton", "HistoryButton", "OkButton", "BgPanel",
                              "BgBasePanel", "StockListPanel", "DescriptionViewer", "AddButton", "PageButton0",
                              "PageButton1" })
        EXPECT_NE(ControlOf(scout, name), nullptr) << name;
    for (int i = 0; i < ScoutPageframeUI::kFilters; ++i)
        for (const std::string side : { "Long", "Short" }) {
            VCButton* filter = Button("Filter" + side + "Button" + std::to_string(i));
            ASSERT_NE(filter, nullptr) << side << i;
            EXPECT_TRUE(filter->Selectable) << side << i;
        }
    EXPECT_TRUE(Button("AllButton")->Selectable);
    EXPECT_TRUE(Button("HistoryButton")->Selectable);
    // The sides are two-state too, so the shown side stays down.
    EXPECT_TRUE(Button("LongButton")->Selectable);
    EXPECT_TRUE(Button("ShortButton")->Selectable);
    EXPECT_FALSE(Button("OkButton")->Visible);
    EXPECT_TRUE(Button("AddButton")->Visible);
    // Only the page's two tabs, at the right end of the tab row.
    EXPECT_TRUE(Button("PageButton0")->Visible);
    EXPECT_TRUE(Button("PageButton1")->Visible);
    EXPECT_EQ(Button("PageButton0")->Left + Button("PageButton0")->Width, Button("PageButton1")->Left);
    for (int i = 2; i < ViewPageframeUI::kTabButtons; ++i)
        if (VisualComponent* tab = ControlOf(scout, "PageButton" + std::to_string(i))) {
            EXPECT_FALSE(tab->Visible) << i;
        }
}

TEST_F(ScoutPageTest, ShownEveryFilterIsDownAndAppliedAndFiveWarningsMatchNoKey)
{
    EXPECT_EQ(scout->FilterSet(), (std::set<int32_t> { 17, 18, 20, 24, 33, 34, 36, 40 }));
    for (const char* name : { "AllButton", "LongButton", "ShortButton" })
        EXPECT_TRUE(Button(name)->Down) << name;
    struct Case {
        int32_t count;
        int32_t side;
        int32_t key;
    };
    for (Case c : { Case { 1, 16, 17 }, Case { 2, 16, 18 }, Case { 3, 32, 36 }, Case { 4, 32, 40 },
                    Case { 5, 16, 32 }, Case { 5, 32, 48 } })
        EXPECT_EQ(ScoutPageframeUI::FilterKey(c.count, c.side), c.key) << c.count << " " << c.side;
    EXPECT_EQ(ScoutPageframeUI::FilterKey(0, 16), INT32_MIN);

    Warnings(kWarnings);
    EXPECT_EQ(Shown(), (Codes { "2303", "2317", "2330" }));
    ASSERT_EQ(scout->GetStockList()->Rows().size(), 4u);
}

TEST_F(ScoutPageTest, AFilterClickReleasesAllLongAndShortAndOnlyOkApplies)
{
    Warnings(kWarnings);
    // 2317 has two warnings, the last short: only "2 short" shows it.
    Click("FilterShortButton1");
    for (const char* name : { "AllButton", "LongButton", "ShortButton" })
        EXPECT_FALSE(Button(name)->Down) << name;
    EXPECT_TRUE(Button("OkButton")->Visible);
    EXPECT_EQ(Shown(), (Codes { "2303", "2317", "2330" })); // nothing until OK
    Click("OkButton");
    EXPECT_FALSE(Button("OkButton")->Visible);
    EXPECT_EQ(Shown(), (Codes { "2303", "2330" }));
    EXPECT_EQ(scout->FilterSet().count(34), 0u);

    // Long in live mode: the four long filters, whatever the stock's
    // earlier sides; a click on a filter after it releases Long again.
    Click("LongButton");
    EXPECT_TRUE(Button("LongButton")->Down);
    EXPECT_FALSE(Button("ShortButton")->Down);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Button("FilterLongButton" + std::to_string(i))->Down) << i;
        EXPECT_FALSE(Button("FilterShortButton" + std::to_string(i))->Down) << i;
    }
    Click("OkButton");
    EXPECT_EQ(Shown(), (Codes { "2303", "2330" }));
    EXPECT_EQ(scout->FilterSet(), (std::set<int32_t> { 17, 18, 20, 24 }));
    Click("ShortButton");
    Click("OkButton");
    EXPECT_EQ(Shown(), (Codes { "2317" }));
    // All up: no filter, no row.
    Click("AllButton");
    EXPECT_TRUE(Button("AllButton")->Down);
    Click("AllButton");
    Click("OkButton");
    EXPECT_TRUE(Shown().empty());
}

TEST_F(ScoutPageTest, HistoryShowsThePoolsAndLiveModeComesBackWithTheAppliedFilters)
{
    Warnings(kWarnings);
    scout->m_pools[ScoutPageframeUI::LongPool].subscription = "sub-901";
    scout->m_pools[ScoutPageframeUI::ShortPool].subscription = "sub-902";
    partner.OnMessage("sub-901", ScoutPageframeUI::kLongPoolTopic, kLongPool);
    EXPECT_TRUE(Send(FeedMessage::kPartnerMessage, 901));
    EXPECT_EQ(scout->Pool(ScoutPageframeUI::LongPool).body, kLongPool);
    EXPECT_EQ(Shown(), (Codes { "2303", "2317", "2330" })); // live mode: kept, not shown

    // Apply "1 long" only, then toggle "2 long" without OK.
    Click("AllButton");
    Click("FilterLongButton0");
    Click("OkButton");
    Click("FilterLongButton1");
    ASSERT_TRUE(Button("FilterLongButton1")->Down);

    Click("HistoryButton"); // entering history mode shows the long pool at once
    EXPECT_EQ(Shown(), (Codes { "2412", "2882" }));
    EXPECT_TRUE(Button("LongButton")->Down);
    EXPECT_FALSE(Button("AllButton")->Enabled);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Button("FilterLongButton" + std::to_string(i))->Down) << i;
        EXPECT_FALSE(Button("FilterShortButton" + std::to_string(i))->Enabled) << i;
    }
    EXPECT_FALSE(Button("OkButton")->Visible);
    // A short pool body is kept without touching the list until Short.
    partner.OnMessage("sub-902", ScoutPageframeUI::kShortPoolTopic, kShortPool);
    EXPECT_TRUE(Send(FeedMessage::kPartnerMessage, 902));
    EXPECT_EQ(Shown(), (Codes { "2412", "2882" }));
    Click("ShortButton");
    EXPECT_EQ(Shown(), (Codes { "1301" }));
    // New warnings are kept in history mode, not shown.
    Warnings(Body({ Warn("2330", "long30") }));
    EXPECT_EQ(Shown(), (Codes { "1301" }));

    Click("HistoryButton");
    EXPECT_TRUE(Button("FilterLongButton0")->Down);
    EXPECT_FALSE(Button("FilterLongButton1")->Down); // toggled, never applied
    EXPECT_TRUE(Button("FilterLongButton1")->Enabled);
    EXPECT_FALSE(Button("LongButton")->Down);
    EXPECT_FALSE(Button("AllButton")->Down);
    EXPECT_TRUE(Button("AllButton")->Enabled);
    EXPECT_EQ(Shown(), (Codes { "2330" }));
}

TEST_F(ScoutPageTest, TopicMessagesOfOtherScreensChangeNothingAndResetsEmptyTheIds)
{
    scout->m_pools[ScoutPageframeUI::LongPool].subscription = "sub-901";
    scout->m_pools[ScoutPageframeUI::ShortPool].subscription = "sub-902";
    partner.OnMessage("sub-77", ScoutPageframeUI::kLongPoolTopic, kLongPool);
    EXPECT_FALSE(Send(FeedMessage::kPartnerMessage, 77));
    EXPECT_TRUE(scout->Pool(ScoutPageframeUI::LongPool).body.empty());
    for (int32_t reset : { int32_t(FeedMessage::kPartnerError), int32_t(UIMessageId::DailyReset) }) {
        SCOPED_TRACE(reset);
        scout->m_pools[ScoutPageframeUI::LongPool].subscription = "sub-901";
        scout->m_pools[ScoutPageframeUI::ShortPool].subscription = "sub-902";
        EXPECT_FALSE(Send(reset));
        EXPECT_TRUE(scout->Pool(ScoutPageframeUI::LongPool).subscription.empty());
        EXPECT_TRUE(scout->Pool(ScoutPageframeUI::ShortPool).subscription.empty());
    }
    // Hidden, the page takes nothing.
    scout->SetVisible(false);
    partner.OnMessage("sub-900", ScoutPageframeUI::kWarningTopic, kWarnings);
    EXPECT_FALSE(Send(MainFrameUI::MsgLongShortWarnings));
    EXPECT_TRUE(scout->WarningTopic().body.empty());
}

TEST_F(ScoutPageTest, TheBusyIndicatorWaitsOnlyForARunningWarningStreamAndEndsWhenHidden)
{
    // No main frame, so no warning stream: shown without a body, nothing waits.
    EXPECT_FALSE(scout->Waiting());
    center->edition = 1;
    auto* frame = new MainFrameUI();
    ASSERT_TRUE(frame->Create(true));
    frame->EnableAlertStream1();
    auto* watch = new BusyWatch();
    ASSERT_TRUE(watch->Create(true));
    Frame(0);
    watch->switches.clear();
    scout->SetVisible(false);
    scout->SetVisible(true);
    EXPECT_TRUE(scout->Waiting());
    EXPECT_TRUE(scout->GetStockList()->Rows().empty());
    Frame(0);
    EXPECT_EQ(watch->switches, (std::vector<int64_t> { ScoutPageframeUI::kBusyOn }));
    scout->SetVisible(false); // hidden: the indicator goes down with the wait
    EXPECT_FALSE(scout->Waiting());
    Frame(0);
    EXPECT_EQ(watch->switches, (std::vector<int64_t> { ScoutPageframeUI::kBusyOn, ScoutPageframeUI::kBusyOff }));

    scout->SetVisible(true);
    EXPECT_TRUE(scout->Waiting());
    Warnings(kWarnings); // the first body ends the wait
    EXPECT_FALSE(scout->Waiting());
    EXPECT_EQ(Shown(), (Codes { "2303", "2317", "2330" }));
    scout->SetVisible(false);
    scout->SetVisible(true); // a body is there: no wait
    EXPECT_FALSE(scout->Waiting());
    Frame(0);
    EXPECT_EQ(watch->switches.size(), 4u); // on, off, on and off by the body
    watch->Release();
    frame->Release();
}

} // namespace
