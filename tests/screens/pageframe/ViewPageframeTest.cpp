/*
 * Drives the stock page frame, its detached version and the main frame that opens it, then reads
 * back control geometry, visibility and report text. A page is built from a layout, its tab
 * buttons are tied to analysis screens through their Hint, and the stock and edition choose which
 * tabs appear. Messages and deletions take effect when a test runs a frame, so a frame often
 * stands between an action and its check. The data centre, profile, hooks, screen makers, stock
 * table and feed store are shared by the whole process, so they are put back in TearDown or at the
 * end of the test that changed them.
 */
#include "DialogFixture.h"

#include "datacenter/GameCenter.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StockPreset.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/RealtimeStockStore.h"
#include "platform/linux/report/PageReport.h"
#include "platform/linux/StateReport.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/frame/PageMakers.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/pageframe/ViewIndependentPageframeUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/common/TimePickUI.h"
#include "screens/watchlist/GroupWriter.h"
#include "screens/watchlist/WatchlistDialogs.h"
#include "support/MediaTables.h"
#include "ui/TextDialogs.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// The page frame with a hand on its current stock and, optionally, another
// layout or class name.
class TestPage : public ViewPageframeUI {
public:
    // The layout may be a full path, as WriteLayout returns it. The class name matters to the tab
    // row: under "ScoutPageframeUI" the same layout shows all its numbered tabs instead of the
    // edition's set.
    explicit TestPage(std::string layout = "viewpageframeui.xml", std::string className = "ViewPageframeUI")
        : m_layout(std::move(layout)), m_class(std::move(className))
    {
    }
    std::string ClassName() const override { return m_class; }
    std::string LayoutFileName() const override { return m_layout; }
    // Replaces only the stock object, without a table lookup or a feed. The tab row does not react
    // until ApplyEdition is called, so the tests call the two in that order.
    void SetStock(bool emerging, bool withBonds)
    {
        m_currentStock = std::make_unique<MyStockInfo>();
        m_currentStock->code = "2330";
        m_currentStock->emerging = emerging;
        // Any non-empty text marks a stock that has bonds; the empty text is the stock without
        // them, for which no bond tab is expected.
        m_currentStock->bondCodes = withBonds ? "23301" : "";
    }
    // Leaves a null current stock, the "none" case of the edition table.
    void ClearStock() { m_currentStock.reset(); }
    using ViewPageframeUI::FitOpenAnalysis;

private:
    std::string m_layout;
    std::string m_class;
};

// An analysis screen that counts its deletions.
class CountedScreen : public AnalysisPlaceholderUI {
public:
    explicit CountedScreen(std::string className) : AnalysisPlaceholderUI(std::move(className)) { }
    // Counting in the destructor shows when a screen really goes away, not just when its release
    // is asked for.
    ~CountedScreen() override { ++deleted; }
    static int deleted;
};
// Shared by all instances and tests, so SetUp sets it back to 0 before each test.
int CountedScreen::deleted = 0;

// The main frame as the page sees it: a content rectangle.
class FakeFrame : public IMainFrame {
public:
    CustomUI* FrameScreen() override { return nullptr; }
    // Ignores its argument and returns the field, so a test can change `content` between two
    // FitToFrame calls. The rectangle holds edges, not sizes: top 152 and bottom 988 give a height
    // of 836.
    DisplayRect GetContentRect(bool) override { return content; }
    void ShowStartPage() override { }
    DisplayRect content { 0, 152, 1920, 988 };
};

// The closing tabs of the row for a stock that is not emerging, in editions 0 to 5. The order
// counts, because ShownTabs returns names from left to right and the lists are compared element by
// element.
const std::vector<std::string> kTail = { "AnalysePriceUI",       "AnalyseKlineUI",  "AnalyseLegalUI",
                                         "AnalyseMarginUI",      "AnalyseMainforceUI", "AnalyseDaytradeUI",
                                         "AnalyseChipsUI",       "AnalyseShareholderUI", "AnalyseReportUI",
                                         "AnalyseFluidUI",       "AnalyseCalendarUI", "AnalyseSupervisorUI" };
// The counterpart of kTail for edition 6: 14 names instead of 12, with its own report and fluid
// screens and two more tabs between them.
const std::vector<std::string> kQuantTail = { "AnalysePriceUI",    "AnalyseKlineUI",     "AnalyseLegalUI",
                                              "AnalyseMarginUI",   "AnalyseMainforceUI", "AnalyseDaytradeUI",
                                              "AnalyseChipsUI",    "AnalyseShareholderUI", "AnalyseQMReportUI",
                                              "AnalyseFinanceUI",  "AnalyseDailyUI",     "AnalyseQMFluidUI",
                                              "AnalyseCalendarUI", "AnalyseSupervisorUI" };
// The whole row for an emerging stock in editions 1 to 5. Editions 0 and 6 differ, so their cases
// spell out their lists.
const std::vector<std::string> kEmerging = { "AnalyseUnlistedChartUI", "AnalyseUnlistedKlineUI", "AnalyseReportUI",
                                             "AnalyseFluidUI", "AnalyseCalendarUI", "AnalyseSupervisorUI" };

// Takes `head` by value and extends that copy, so the shared tail lists stay unchanged. Two
// leading names and kTail give a row of 14.
std::vector<std::string> With(std::vector<std::string> head, const std::vector<std::string>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Holds the shared objects for as long as the pages that use them: the data centre and profile are
// installed before a page is made and withdrawn only after the released pages have had their last
// frame.
struct PageframeTest : DialogTest {
    std::unique_ptr<GameCenter> center;
    std::unique_ptr<Profile> profile;
    FakeFrame fakeFrame;

    void SetUp() override
    {
        DialogTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the rest would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        MainFrameUI::SetDataCenter(center.get());
        profile = std::make_unique<Profile>(documents + "/");
        Profile::Current = profile.get();
        // Starts from empty hooks, so nothing installed by an earlier test is called here.
        GetFrameHooks() = FrameHooks();
        CountedScreen::deleted = 0;
    }
    void TearDown() override
    {
        // Screens a test has already released are skipped, so none is released twice. The list
        // must not hold deleted pointers, which is why a test that runs a frame after Release
        // clears it first.
        for (UI* screen : made)
            if (!screen->IsReleased())
                screen->Release();
        // Release only marks a screen; this frame lets the manager delete it. It has to come
        // before the lines below, while the main frame, data centre and profile are still
        // installed for the screens being destroyed.
        Frame(0);
        CustomUI::SetMainFrame(nullptr);
        // The pointer is withdrawn before `center` is destroyed, so the main frame class never
        // holds a dangling one.
        MainFrameUI::SetDataCenter(nullptr);
        Profile::Current = nullptr;
        GetFrameHooks() = FrameHooks();
        for (const char* name : AnalysisClassNames())
            RegisterAnalysisScreenMaker(name, nullptr);
        center.reset();
        DialogTest::TearDown();
    }
    // Records the page before creating it, so TearDown releases it even if Create fails. The
    // caller gets its pointer back with the concrete type, which lets a test write `auto* page =
    // Make(new TestPage())`.
    template<typename Page>
    // `show`: showing a page fits it and opens its current tab.
    Page* Make(Page* page, bool show = true)
    {
        made.push_back(page);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(page->Create(show));
        return page;
    }
    // A layout of the page's controls in the documents folder.
    std::string WriteLayout(const std::string& name, const std::vector<std::string>& objects)
    {
        // The returned path is what the tests pass to TestPage as its layout name.
        const std::string path = documents + "/" + name;
        // The stream is closed by its destructor on return, so the text is fully written before a
        // page loads the file.
        std::ofstream out(path);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VCProject>\n<Objects>\n";
        for (const std::string& o : objects)
            out << o;
        out << "</Objects>\n</VCProject>\n";
        return path;
    }
    // One layout entry. The hint of a tab button is the class name of the screen it opens. Name
    // and hint go into the XML unescaped, so they must not contain markup characters.
    static std::string Object(const std::string& name, int type, int left, int top, int width, int height,
                              const std::string& hint = "")
    {
        return "<Object><Name>" + name + "</Name><Type>" + std::to_string(type) + "</Type><Property><Left>" +
               std::to_string(left) + "</Left><Top>" + std::to_string(top) + "</Top><Width>" +
               std::to_string(width) + "</Width><Height>" + std::to_string(height) + "</Height><Hint>" + hint +
               "</Hint></Property></Object>\n";
    }
    static constexpr int kButton = 0;
    static constexpr int kPanel = 2;

    // The class names of the shown tab buttons, left to right.
    static std::vector<std::string> ShownTabs(ViewPageframeUI* page)
    {
        std::vector<VCButton*> shown;
        // Two tabs may share a button, so each button is taken once. The separate CbButton is left
        // out: an "AnalyseCBUI" in the result therefore means the numbered button, which is the
        // one the base page uses for bonds.
        for (const PageframeTab& tab : page->Tabs())
            if (tab.button->Visible && tab.className != "" &&
                std::find(shown.begin(), shown.end(), tab.button) == shown.end() &&
                ControlOf(page, "CbButton") != tab.button)
                shown.push_back(tab.button);
        // Button numbers do not give the order on screen once the row has been closed up, so the
        // position decides.
        std::sort(shown.begin(), shown.end(), [](VCButton* a, VCButton* b) { return a->Left < b->Left; });
        std::vector<std::string> names;
        for (VCButton* b : shown)
            names.push_back(b->Hint);
        return names;
    }
    // Returns the class name of the visible analysis screen, or an empty string when none is open.
    // It also checks on each call that no second one is visible.
    static std::string OpenScreen(ViewPageframeUI* page)
    {
        std::string open;
        for (const char* name : AnalysisClassNames())
            if (CustomUI* screen = page->AnalysisScreen(name); screen && screen->IsVisible()) {
                // `open` is still empty at the first visible screen. A second one finds the first
                // one's name here and fails the test.
                EXPECT_EQ(open, "") << "two analysis screens open";
                open = name;
            }
        return open;
    }

    // Not owners: the manager deletes the screens. The list only tells TearDown what still has to
    // be released.
    std::vector<UI*> made;
};

TEST_F(PageframeTest, CreatingBindsTheLayoutHidesWhatWaitsAndBuildsRegistryAndTabs)
{
    // Created without showing, because showing opens a tab and would load one of the screens that
    // are expected to be unloaded below.
    auto* page = Make(new TestPage(), false);
    for (const char* name : { "BgPanel", "BgBasePanel", "ExpPanel", "GroupButton", "GroupOpenButton", "EditButton",
                              "GroupListBox", "StockListPanel", "LimitPanel", "DescriptionViewer", "AddPanel",
                              "AddEdit", "SearchListBox", "AddButton", "BackButton", "TopPanel", "CbButton",
                              "MenuButton", "BuyButton", "SellButton", "PlusButton", "StateButton", "ViewButton" })
        EXPECT_NE(ControlOf(page, name), nullptr) << name;
    for (const char* name : { "GroupListBox", "SearchListBox", "LimitPanel", "AddButton", "MenuButton", "BuyButton",
                              "SellButton", "PlusButton", "ArrawButton0", "ArrawButton3" })
        EXPECT_FALSE(ControlOf(page, name)->Visible) << name;
    EXPECT_EQ(page->CreateContext().anchor, page->Controls().FindByName("BgPanel"));
    ASSERT_NE(page->MessageBox(), nullptr);
    EXPECT_EQ(page->MessageBox()->Parent(), page);

    // Every analysis screen is made once and loaded only when opened.
    EXPECT_EQ(AnalysisClassNames().size(), 45u);
    for (const char* name : AnalysisClassNames()) {
        CustomUI* screen = page->AnalysisScreen(name);
        ASSERT_NE(screen, nullptr) << name;
        EXPECT_EQ(screen->ClassName(), name);
        EXPECT_FALSE(screen->IsLoaded()) << name;
    }
    // Tab buttons in number order, then the bond tab; each names its screen,
    // and every name of every edition's set has a button.
    ASSERT_EQ(page->Tabs().size(), 32u);
    // Stops one short of the end, since the last tab is the bond button and has no number. With 32
    // tabs, i runs from 0 to 30, matching PageButton0 to PageButton30.
    for (size_t i = 0; i + 1 < page->Tabs().size(); ++i)
        EXPECT_EQ(page->Tabs()[i].button, ControlOf(page, "PageButton" + std::to_string(i)));
    EXPECT_EQ(page->Tabs().back().button, ControlOf(page, "CbButton"));
    for (const PageframeTab& tab : page->Tabs()) {
        EXPECT_EQ(tab.className, tab.button->Hint);
        EXPECT_NE(page->AnalysisScreen(tab.className), nullptr) << tab.className;
    }
    // The last numbered button. An index from FindTabIndex is also the button's number as long as
    // the layout has no gaps, and other tests build "PageButton" names from it.
    EXPECT_EQ(page->FindTabIndex("AnalyseSupervisorUI"), 30);
    EXPECT_EQ(page->FindTabIndex("AnalyseCBUI"), 12); // the numbered button before the bond tab
}

TEST_F(PageframeTest, TabsAreTheButtonsThereAreNumberedWithoutTheGaps)
{
    // PageButton1 is missing on purpose: PageButton2 must then become tab 1, so index and button
    // number differ here.
    const std::string layout = WriteLayout(
        "twotabs.xml", { Object("BgPanel", kPanel, 0, 0, 1000, 600), Object("BgBasePanel", kPanel, 0, 100, 1000, 500),
                         Object("PageButton0", kButton, 800, 40, 80, 40, "AnalysePriceUI"),
                         Object("PageButton2", kButton, 900, 40, 80, 40, "AnalyseKlineUI") });
    auto* page = Make(new TestPage(layout));
    ASSERT_EQ(page->Tabs().size(), 2u);
    EXPECT_EQ(page->Tabs()[1].button, ControlOf(page, "PageButton2"));
    EXPECT_EQ(page->FindTabIndex("AnalysePriceUI"), 0);
    EXPECT_EQ(page->FindTabIndex("AnalyseKlineUI"), 1);
    // An unknown or empty name answers 0, just like the first tab, so the result alone does not
    // tell a miss from a match.
    EXPECT_EQ(page->FindTabIndex("AnalyseNoSuchUI"), 0);
    EXPECT_EQ(page->FindTabIndex(""), 0);
    // A page without tabs answers 0 too.
    TestPage bare;
    EXPECT_EQ(bare.FindTabIndex("AnalysePriceUI"), 0);
}

TEST_F(PageframeTest, PressingATabOpensItsScreenOverTheAnalysisAreaAndOnlyIt)
{
    // The analysis area starts at 100, 120 and is smaller than the page, so a screen left at the
    // origin or sized to the whole page would fail the geometry checks. The third button names a
    // class that has no screen.
    const std::string layout = WriteLayout(
        "tabs.xml", { Object("BgPanel", kPanel, 0, 0, 1000, 600), Object("BgBasePanel", kPanel, 100, 120, 900, 480),
                      Object("PageButton0", kButton, 700, 40, 80, 40, "AnalysePriceUI"),
                      Object("PageButton1", kButton, 800, 40, 80, 40, "AnalyseKlineUI"),
                      Object("PageButton2", kButton, 900, 40, 80, 40, "AnalyseNoSuchUI") });
    // Created hidden, so no tab is open before the first press.
    auto* page = Make(new TestPage(layout), false);
    VCButton* price = ControlAs<VCButton>(page, "PageButton0");
    VCButton* kline = ControlAs<VCButton>(page, "PageButton1");
    VCButton* none = ControlAs<VCButton>(page, "PageButton2");

    page->ShowAnalysisTab(kline);
    CustomUI* screen = page->AnalysisScreen("AnalyseKlineUI");
    ASSERT_TRUE(screen->IsLoaded());
    EXPECT_TRUE(screen->IsVisible());
    EXPECT_EQ(page->CurrentTab(), 1);
    EXPECT_TRUE(kline->Down);
    EXPECT_FALSE(price->Down);
    VisualComponent* area = ControlOf(page, "BgBasePanel");
    VisualComponent* fill = ControlOf(screen, "BgPanel");
    // The screen's own background takes over the area's rectangle: left 100, top 120, width 900,
    // height 480.
    EXPECT_EQ(fill->Left, area->Left);
    EXPECT_EQ(fill->Top, area->Top);
    EXPECT_EQ(fill->Width, area->Width);
    EXPECT_EQ(fill->Height, area->Height);
    EXPECT_EQ(screen->ClassName(), "AnalyseKlineUI");
    // The label of a placeholder must not show the class name, so the prefix common to those names
    // may not occur in it.
    EXPECT_EQ(ControlAs<VCLabel>(screen, "NameLabel")->Caption.find("Analyse"), std::string::npos);
    EXPECT_FALSE(page->AnalysisScreen("AnalysePriceUI")->IsLoaded()); // others stay unloaded

    // Pressing it again changes only the down states.
    price->Down = true;
    // `price` was pushed down by hand while `kline` is the open tab. Showing the open tab again
    // must set the down states right without closing and reopening its screen.
    page->ShowAnalysisTab(kline);
    EXPECT_TRUE(screen->IsVisible());
    EXPECT_FALSE(price->Down);
    EXPECT_TRUE(kline->Down);

    page->ShowAnalysisTab(price);
    EXPECT_EQ(OpenScreen(page), "AnalysePriceUI");
    EXPECT_FALSE(screen->IsVisible());
    EXPECT_EQ(page->CurrentTab(), 0);

    // A tab without a registered screen opens nothing and hides the open one.
    page->ShowAnalysisTab(none);
    EXPECT_EQ(OpenScreen(page), "");
    EXPECT_TRUE(none->Down);
    // The current tab moves to the pressed button even though no screen could be opened for it.
    EXPECT_EQ(page->CurrentTab(), 2);

    page->ShowAnalysisTab(kline);
    // A null button closes the open screen and leaves no tab down.
    page->ShowAnalysisTab(nullptr);
    EXPECT_EQ(OpenScreen(page), "");
    for (VCButton* b : { price, kline, none })
        EXPECT_FALSE(b->Down);
}

TEST_F(PageframeTest, ReleasingDeletesNeverOpenedScreensAtOnceAndLeavesLoadedOnesToTheManager)
{
    // The makers have to be registered before the page is made, because the page builds its
    // screens when it is created. The lambda copies `name`, which lives for only one pass of the
    // loop.
    for (std::string name : { "AnalysePriceUI", "AnalyseKlineUI" })
        RegisterAnalysisScreenMaker(name, [name](ViewPageframeUI*) -> CustomUI* { return new CountedScreen(name); });
    auto* page = Make(new TestPage());
    page->ShowAnalysisTab(ControlOf(page, "PageButton" + std::to_string(page->FindTabIndex("AnalyseKlineUI"))));
    page->Release();
    // Without this, TearDown would read the page after the frame below has deleted it.
    made.clear(); // the manager deletes the page
    EXPECT_EQ(CountedScreen::deleted, 1); // the one never opened
    // The page can still be read here: it is released, but its deletion waits for the next frame.
    EXPECT_EQ(page->AnalysisScreen("AnalyseKlineUI"), nullptr);
    EXPECT_TRUE(page->Tabs().empty());
    Frame(0);
    // The loaded screen goes with this frame: 1 deleted at release and 1 now make 2.
    EXPECT_EQ(CountedScreen::deleted, 2);
}

// One row of the edition table. `tabs` is the full expected row from left to right, not a subset.
struct EditionCase {
    int32_t edition;
    const char* stock; // "none", "other", "bonds", "emerging", "emerging+bonds"
    std::vector<std::string> tabs;
};

TEST_F(PageframeTest, EachEditionShowsItsTabSetClosedUpFromTheRight)
{
    const std::vector<EditionCase> cases = {
        { 0, "none", With({ "AnalyseRealtimeChartUI", "AnalyseInductionUI" }, kTail) },
        { 0, "other", With({ "AnalyseRealtimeChartUI", "AnalyseInductionUI" }, kTail) },
        { 0, "bonds", With({ "AnalyseRealtimeChartUI", "AnalyseInductionUI", "AnalyseCBUI" }, kTail) },
        { 0, "emerging",
          { "AnalyseUnlistedChartUI", "AnalyseInductionUI", "AnalyseUnlistedKlineUI", "AnalyseReportUI",
            "AnalyseFluidUI", "AnalyseCalendarUI", "AnalyseSupervisorUI" } },
        { 1, "other", With({ "AnalysePlenRealtimeChartUI", "AnalysePlenInductionUI", "AnalysePlenKamaUI" }, kTail) },
        { 1, "bonds",
          With({ "AnalysePlenRealtimeChartUI", "AnalysePlenInductionUI", "AnalysePlenKamaUI", "AnalyseCBUI" }, kTail) },
        { 1, "emerging", kEmerging },
        { 2, "other", With({ "AnalyseVoxaRealtimeChartUI", "AnalyseVoxaInductionUI", "AnalyseVoxaWavebandUI" }, kTail) },
        { 2, "bonds",
          With({ "AnalyseVoxaRealtimeChartUI", "AnalyseVoxaInductionUI", "AnalyseVoxaWavebandUI", "AnalyseCBUI" },
               kTail) },
        { 2, "emerging+bonds", kEmerging },
        { 3, "other", With({ "AnalyseRealtimeChartUI", "AnalyseCBInductionUI" }, kTail) },
        // The bond product's own pages show a stock's bonds: its tab row has
        // no bond tab.
        { 3, "bonds", With({ "AnalyseRealtimeChartUI", "AnalyseCBInductionUI" }, kTail) },
        { 3, "emerging", kEmerging },
        { 4, "none", With({ "AnalyseRealtimeChartUI", "AnalyseKVInductionUI" }, kTail) },
        { 4, "bonds", With({ "AnalyseRealtimeChartUI", "AnalyseKVInductionUI", "AnalyseCBUI" }, kTail) },
        { 4, "emerging", kEmerging },
        { 5, "other", With({ "AnalyseRealtimeChartUI" }, kTail) },
        { 5, "bonds", With({ "AnalyseRealtimeChartUI", "AnalyseCBUI" }, kTail) },
        { 5, "emerging", kEmerging },
        { 6, "none", With({ "AnalyseRealtimeChartUI", "AnalyseQMInductionUI", "AnalyseCalculateUI" }, kQuantTail) },
        { 6, "bonds",
          With({ "AnalyseRealtimeChartUI", "AnalyseCBUI", "AnalyseQMInductionUI", "AnalyseCalculateUI" }, kQuantTail) },
        { 6, "emerging",
          { "AnalyseUnlistedChartUI", "AnalyseUnlistedKlineUI", "AnalyseQMReportUI", "AnalyseQMFluidUI",
            "AnalyseCalendarUI", "AnalyseSupervisorUI" } },
    };
    // One page goes through all cases in turn, so each case also tests the change from the row
    // before it, with hidden buttons coming back and moved ones being placed again.
    auto* page = Make(new TestPage());
    VisualComponent* calendar = ControlOf(page, "PageButton" + std::to_string(page->FindTabIndex("AnalyseCalendarUI")));
    VisualComponent* supervisor =
        ControlOf(page, "PageButton" + std::to_string(page->FindTabIndex("AnalyseSupervisorUI")));
    // Taken before the loop as the fixed right end of the row: tab sets of different length may
    // move only the buttons to the left of these two.
    const int32_t calendarLeft = calendar->Left, supervisorLeft = supervisor->Left;
    VisualComponent* plus = ControlOf(page, "PlusButton");
    VisualComponent* area = ControlOf(page, "BgBasePanel");
    for (const EditionCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.edition) + " " + c.stock);
        // A std::string makes the find calls below possible. "emerging+bonds" starts with
        // "emerging" and contains "bonds", so it becomes SetStock(true, true); the expected row
        // then has no bond tab, since emerging wins.
        const std::string stock = c.stock;
        if (stock == "none")
            page->ClearStock();
        else
            page->SetStock(stock.find("emerging") == 0, stock.find("bonds") != std::string::npos);
        // Reads the stock set just above, so it must come after it.
        page->ApplyEdition(c.edition);
        EXPECT_EQ(ShownTabs(page), c.tabs);
        // Edge to edge, the last two where the layout put them, the plus
        // button half its width before the first, all right of the list.
        std::vector<VisualComponent*> row;
        for (const std::string& name : c.tabs)
            row.push_back(ControlOf(page, "PageButton" + std::to_string(page->FindTabIndex(name))));
        // Each right edge must equal the next left edge, which rules out both gaps left by hidden
        // buttons and overlaps.
        for (size_t i = 0; i + 1 < row.size(); ++i)
            EXPECT_EQ(row[i]->Left + row[i]->Width, row[i + 1]->Left) << c.tabs[i];
        EXPECT_EQ(calendar->Left, calendarLeft);
        EXPECT_EQ(supervisor->Left, supervisorLeft);
        // One and a half widths to the left: a plus button 40 wide would start 60 before the first
        // tab, 40 for itself and 20 of space.
        EXPECT_EQ(plus->Left, row.front()->Left - plus->Width * 3 / 2);
        EXPECT_GE(plus->Left, area->Left);
        // The open tab is one of the set.
        const std::string open = OpenScreen(page);
        // An empty `open` is not in the set either, so this also fails when no analysis screen is
        // open.
        EXPECT_NE(std::find(c.tabs.begin(), c.tabs.end(), open), c.tabs.end()) << open;
    }

    // The open tab survives a change that keeps it; a set without it opens
    // its first tab.
    page->SetStock(false, true);
    page->ApplyEdition(0);
    page->ShowAnalysisTab(ControlOf(page, "PageButton" + std::to_string(page->FindTabIndex("AnalyseCBUI"))));
    EXPECT_EQ(OpenScreen(page), "AnalyseCBUI");
    // With a bond stock, the sets of editions 0 and 4 both contain the bond tab, so the open
    // screen must stay.
    page->ApplyEdition(4);
    EXPECT_EQ(OpenScreen(page), "AnalyseCBUI");
    page->SetStock(false, false);
    // Without bonds the set of edition 0 loses the open tab, so its first tab opens instead.
    page->ApplyEdition(0);
    EXPECT_EQ(OpenScreen(page), "AnalyseRealtimeChartUI");

    // An unknown edition shows no tab and opens nothing new.
    page->ApplyEdition(9);
    EXPECT_TRUE(ShownTabs(page).empty());
    // A negative number must be handled like one that is too large, with an empty row.
    page->ApplyEdition(-1);
    EXPECT_TRUE(ShownTabs(page).empty());
}

TEST_F(PageframeTest, ASubclassPageShowsEveryTabAndPutsTheBondTabBetweenTheFirstTwo)
{
    // Same layout as the base page; only the class name differs.
    auto* page = Make(new TestPage("viewpageframeui.xml", "ScoutPageframeUI"));
    VisualComponent* first = ControlOf(page, "PageButton0");
    VisualComponent* second = ControlOf(page, "PageButton1");
    VisualComponent* cb = ControlOf(page, "CbButton");
    VisualComponent* plus = ControlOf(page, "PlusButton");
    page->SetStock(false, true);
    page->ApplyEdition(0);
    // All 31 numbered buttons stay visible. The base page would show 15 for this stock and
    // edition: two leading tabs, the bond tab and the 12 of kTail.
    for (int32_t i = 0; i < 31; ++i)
        EXPECT_TRUE(ControlOf(page, "PageButton" + std::to_string(i))->Visible) << i;
    ASSERT_TRUE(cb->Visible);
    EXPECT_EQ(cb->Top, first->Top);
    // Together with the next check this gives the order first, bond, second, each touching the
    // next.
    EXPECT_EQ(cb->Left + cb->Width, second->Left);
    EXPECT_EQ(first->Left + first->Width, cb->Left);
    EXPECT_EQ(plus->Left, first->Left - plus->Width * 3 / 2);

    page->SetStock(false, false);
    page->ApplyEdition(0);
    EXPECT_FALSE(cb->Visible);
    // With the bond tab hidden its place is closed, so the first two buttons touch again.
    EXPECT_EQ(first->Left + first->Width, second->Left);
}

TEST_F(PageframeTest, RankButtonsCycleTheirArrowThroughTwoDirectionsAndOff)
{
    auto* page = Make(new TestPage());
    VisualComponent* rank0 = ControlOf(page, "RankButton0");
    VisualComponent* rank2 = ControlOf(page, "RankButton2");
    auto* arrow0 = ControlAs<VCButton>(page, "ArrawButton0");
    auto* arrow2 = ControlAs<VCButton>(page, "ArrawButton2");
    // -1 means that no rank button has been pressed yet; 0 would be the first button.
    EXPECT_EQ(page->RankButton(), -1);
    page->SetVisible(true);

    // Repeated presses on one button step the state through 1, 2, 0 and back to 1. In state 1 the
    // arrow is shown with Down set, in state 2 shown with Down clear, and in state 0 hidden.
    page->OnRankButton(rank0);
    EXPECT_EQ(page->RankButton(), 0);
    EXPECT_EQ(page->RankState(), 1);
    EXPECT_TRUE(arrow0->Visible);
    EXPECT_TRUE(arrow0->Down);
    page->OnRankButton(rank0);
    EXPECT_EQ(page->RankState(), 2);
    EXPECT_TRUE(arrow0->Visible);
    EXPECT_FALSE(arrow0->Down);
    page->OnRankButton(rank0);
    EXPECT_EQ(page->RankState(), 0);
    EXPECT_FALSE(arrow0->Visible);
    page->OnRankButton(rank0);
    EXPECT_EQ(page->RankState(), 1);

    // Another button starts at state 1 whatever state the old one had, and the old arrow is
    // hidden, so only one column shows an arrow.
    page->OnRankButton(rank2);
    EXPECT_EQ(page->RankButton(), 2);
    EXPECT_EQ(page->RankState(), 1);
    EXPECT_FALSE(arrow0->Visible);
    EXPECT_TRUE(arrow2->Visible);
    // The layout hides the page's rank row (the list's own header sorts and
    // the list lies over the row); the handler still cycles.
    EXPECT_FALSE(rank2->Visible);
    page->OnRankButton(rank2);
    EXPECT_EQ(page->RankState(), 2);
}

TEST_F(PageframeTest, FittingToTheFrameStretchesThePageToTheContentBottom)
{
    // Has to be set before FitToFrame, which takes the content rectangle from it. The fake belongs
    // to the fixture, and TearDown clears this pointer.
    CustomUI::SetMainFrame(&fakeFrame);
    auto* page = Make(new TestPage());
    // Opens AnalyseKlineUI, the screen whose background is checked below.
    page->ShowAnalysisTab(ControlOf(page, "PageButton16"));
    page->SetPosition(0, fakeFrame.content.top);
    page->FitToFrame();
    VisualComponent* bg = ControlOf(page, "BgPanel");
    VisualComponent* area = ControlOf(page, "BgBasePanel");
    VisualComponent* list = ControlOf(page, "StockListPanel");
    VisualComponent* add = ControlOf(page, "AddPanel");
    VisualComponent* edit = ControlOf(page, "AddEdit");
    VisualComponent* search = ControlOf(page, "SearchListBox");
    VisualComponent* back = ControlOf(page, "BackButton");
    const int32_t bottom = fakeFrame.content.bottom;
    EXPECT_EQ(bg->Top, fakeFrame.content.top);
    // The height comes from the edges: 988 - 152 = 836.
    EXPECT_EQ(bg->Height, fakeFrame.content.bottom - fakeFrame.content.top);
    EXPECT_EQ(area->Top + area->Height, bottom);
    EXPECT_EQ(add->Top + add->Height, bottom);
    // The stock list ends where the add panel begins, so it takes up the change in height while
    // the panel keeps to the bottom.
    EXPECT_EQ(list->Top + list->Height, add->Top);
    // The edit is centred in the add panel. With a panel 40 high, an edit 30 high and bottom 988,
    // this gives 988 + 5 - 40 = 953, which is 5 below the panel's top at 948.
    EXPECT_EQ(edit->Top, bottom + (add->Height - edit->Height) / 2 - add->Height);
    // The search list is placed by its bottom edge and so lies above the add panel.
    EXPECT_EQ(search->Top + search->Height, add->Top);
    EXPECT_EQ(back->Top, (add->Height - back->Height) / 2 + add->Top);
    int32_t w = 0, h = 0;
    page->GetClientSize(w, h);
    EXPECT_EQ(w, bg->Width);
    EXPECT_EQ(h, bg->Height);
    // The open analysis screen follows the analysis area.
    VisualComponent* fill = ControlOf(page->AnalysisScreen("AnalyseKlineUI"), "BgPanel");
    EXPECT_EQ(fill->Top, area->Top);
    EXPECT_EQ(fill->Height, area->Height);

    // A shorter content area (a side screen opened) shrinks it again.
    fakeFrame.content.bottom -= 100;
    page->FitToFrame();
    // `bottom` is a copy taken before the change, so it still holds 988 and the expected edge is
    // 888.
    EXPECT_EQ(area->Top + area->Height, bottom - 100);
    EXPECT_EQ(fill->Top + fill->Height, bottom - 100);
    EXPECT_EQ(add->Top + add->Height, bottom - 100);
}

TEST_F(PageframeTest, ButtonsReachTheirOperations)
{
    auto* page = Make(new TestPage());
    page->SetVisible(true);
    // Back goes as message 1, which a page-less test manager leaves alone.
    Click(ControlOf(page, "BackButton"));
    // Runs a frame so that the posted message is delivered before the test goes on.
    Frame(0.05f);
    // The manual opens modal over the page, made once.
    Click(ControlOf(page, "StateButton"));
    // Peek returns the dialog without making it, so a null here would mean that the click had not
    // made one.
    ManualUI* manual = page->Children().PeekManualUI();
    ASSERT_NE(manual, nullptr);
    EXPECT_TRUE(manual->IsVisible());
    EXPECT_TRUE(manual->IsModal());
    EXPECT_EQ(manual->Parent(), page);
    // Hidden first, so that opening it again has to reuse the same object rather than find it
    // still showing.
    manual->SetVisible(false);
    page->OpenManual();
    EXPECT_EQ(page->Children().PeekManualUI(), manual);
    // The watch-list dialogs are made lazily, as children, without showing.
    AddStockUI* add = page->Children().GetAddStockUI();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->Parent(), page);
    EXPECT_FALSE(add->IsVisible());
    // The real dialog takes only a code of the stock table.
    add->SetStock("2330");
    // The stock table is still empty at this point, so the code is refused and the dialog keeps
    // its empty stock.
    EXPECT_EQ(add->Stock(), "");
    ASSERT_TRUE(LoadMediaStockTable());
    add->SetStock("2330");
    EXPECT_EQ(add->Stock(), "2330");
    AddStockBatchUI* batch = page->Children().GetAddStockBatchUI();
    batch->SetStocks({ "2330", "2317", "0000" });
    EXPECT_EQ(batch->StockRows().size(), 2u); // a code the stock table lacks gets no row
    // The table is shared by the process; left full, it would change the result of tests that
    // expect codes to be unknown.
    StockPreset::Table().Clear();
    EXPECT_EQ(page->Children().GetAddStockUI(), add);
    GroupEditUI* groups = page->Children().GetGroupEditUI();
    groups->ShowModal(true);
    EXPECT_TRUE(groups->IsVisible());
    EXPECT_EQ(page->Children().PeekGroupEditUI(), groups);
    EXPECT_NE(page->Children().GetTimePickUI(), nullptr);
}

TEST_F(PageframeTest, TheDetachedPageFillsItsWindowAndFollowsItsSize)
{
    // The page takes its tab set from the data centre's edition, so this is set before the page is
    // created and shown.
    center->edition = 0;
    // As the shell opens it: created hidden (and fitted to the window), then
    // given its code and shown.
    auto* page = new ViewIndependentPageframeUI();
    // Make is not used, because ShowStock has to come between creating and showing. The page is
    // therefore recorded by hand for TearDown.
    made.push_back(page);
    ASSERT_TRUE(page->Create(false));
    page->ShowStock("0000", ""); // a code the stock table does not list
    page->SetVisible(true);
    EXPECT_EQ(page->CurrentStock(), nullptr);
    EXPECT_FALSE(page->IsInFrame());
    // No current stock: the edition's default set, its first tab open.
    EXPECT_EQ(ShownTabs(page), With({ "AnalyseRealtimeChartUI", "AnalyseInductionUI" }, kTail));
    EXPECT_EQ(OpenScreen(page), "AnalyseRealtimeChartUI");
    // The analysis screen is drawn over the page, not under its background.
    auto depth = [this](UI* screen) {
        // The desktop draws the panels with a lower index over those with a higher one, so the
        // position in this list serves as the depth.
        const auto& panels = manager->Desktop()->Panels;
        return std::find(panels.begin(), panels.end(), ControlOf(screen, "BgPanel")) - panels.begin();
    };
    // Smaller means nearer to the front.
    EXPECT_LT(depth(page->AnalysisScreen("AnalyseRealtimeChartUI")), depth(page));

    page->OnResize(1280, 800);
    VisualComponent* bg = ControlOf(page, "BgPanel");
    VisualComponent* area = ControlOf(page, "BgBasePanel");
    EXPECT_EQ(bg->Left, 0);
    EXPECT_EQ(bg->Top, 0);
    EXPECT_EQ(bg->Width, 1280);
    EXPECT_EQ(bg->Height, 800);
    EXPECT_EQ(area->Top + area->Height, 800);
    VisualComponent* fill = ControlOf(page->AnalysisScreen("AnalyseRealtimeChartUI"), "BgPanel");
    EXPECT_EQ(fill->Left, area->Left);
    EXPECT_EQ(fill->Top, area->Top);
    EXPECT_EQ(fill->Width, area->Width);
    EXPECT_EQ(fill->Height, area->Height);
    // Tabs stay inside the narrower window.
    VisualComponent* last = ControlOf(page, "PageButton" + std::to_string(page->FindTabIndex("AnalyseSupervisorUI")));
    // The row is placed from the right, so its right end must move in with the window, and the
    // check after this one makes sure that the first button is not pushed out on the left.
    EXPECT_LE(last->Left + last->Width, 1280);
    EXPECT_GE(ControlOf(page, "PageButton0")->Left, 0);

    // Header links do nothing here.
    auto* header = ControlAs<VCHTMLViewer>(page, "DescriptionViewer");
    VCHandlerArgs link;
    link.Text = "2317";
    // Calls the handler directly with the link text, without needing a real link under the mouse.
    header->LinkClickHandler(header, link);
    EXPECT_EQ(page->CurrentCode(), "");
}

TEST_F(PageframeTest, TheDetachedPageShowsMessageFifteenInItsWarningDialogWhileVisible)
{
    auto* page = Make(new ViewIndependentPageframeUI());
    // Make has already shown the page, so it is hidden again to test the message on an invisible
    // page: it must be left unhandled and must not make the dialog.
    page->SetVisible(false);
    bool handled = false;
    UIMessage hidden = UIMessage::WithText(ViewIndependentPageframeUI::MsgShowWarning, "ignored", 0);
    page->OnMessage(hidden, handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(page->PeekWarningUI(), nullptr);

    page->SetVisible(true);
    // The second pass meets a dialog that already exists, so it also shows that the document is
    // replaced and not added to.
    for (const std::string text : { "停止交易", "" }) {
        UIMessage message = UIMessage::WithText(ViewIndependentPageframeUI::MsgShowWarning, text, 0);
        // Reset in each pass; otherwise the true of the first pass would satisfy the check of the
        // second.
        handled = false;
        page->OnMessage(message, handled);
        EXPECT_TRUE(handled);
        WarningUI* warning = page->PeekWarningUI();
        ASSERT_NE(warning, nullptr);
        EXPECT_TRUE(warning->IsVisible());
        EXPECT_TRUE(warning->IsModal());
        EXPECT_EQ(warning->Parent(), page);
        // Three lines are expected even for the empty text, whose middle line is then just "<br>".
        const std::vector<std::string> centred { "<center>", text + "<br>", "</center>" };
        EXPECT_EQ(warning->Viewer()->Document, centred);
        // Hidden so that the next message has to open it again, which also gives the last check
        // below its meaning.
        warning->SetVisible(false);
    }
    // A message without text still opens it, with one empty line.
    UIMessage bare;
    bare.id = ViewIndependentPageframeUI::MsgShowWarning;
    handled = false;
    page->OnMessage(bare, handled);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(page->PeekWarningUI()->IsVisible());
}

TEST_F(PageframeTest, TheMainFrameOpensTheRealPageAndTheShellTheDetachedOne)
{
    // The real page has to be registered before the main frame is asked for it by class name.
    RegisterPageframeScreens();
    // This local hides the fixture's list of the same name within the test; Make still records
    // into the list.
    CustomUI* made = MakeRegisteredPage("ViewPageframeUI");
    ASSERT_NE(dynamic_cast<ViewPageframeUI*>(made), nullptr);
    // This page was never created or given to the manager, so the test deletes it itself.
    delete made;

    center->edition = 2;
    auto* frame = Make(new MainFrameUI());
    Frames(0.05f, 2);
    frame->OpenPageByClass("ViewPageframeUI", false, "");
    Frame(0.05f);
    ViewPageframeUI* page = nullptr;
    // The main frame keeps its pages in a list, and the shown entry is the current one. The cast
    // gives null for a placeholder, so the assertion below also proves that the real page was
    // opened.
    for (const FramePageEntry& entry : frame->Pages())
        if (entry.shown)
            page = dynamic_cast<ViewPageframeUI*>(entry.page);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsLoaded());
    EXPECT_TRUE(page->IsVisible());
    page->FitToFrame();
    const DisplayRect content = frame->GetContentRect(true);
    VisualComponent* bg = ControlOf(page, "BgPanel");
    EXPECT_EQ(bg->Height, content.bottom - content.top);
    // The row is that of edition 2 without a bond tab: three leading tabs and the 12 of kTail.
    EXPECT_EQ(ShownTabs(page),
              With({ "AnalyseVoxaRealtimeChartUI", "AnalyseVoxaInductionUI", "AnalyseVoxaWavebandUI" }, kTail));
}

// An analysis screen that is built: a plain screen of its class.
class BuiltAnalysis : public CustomUI {
public:
    // The base class is initialised first and gets a copy of the name; only then is the name moved
    // into the member. Moving it for the base would leave the member empty.
    explicit BuiltAnalysis(std::string className) : CustomUI(className), m_class(std::move(className)) { }
    std::string ClassName() const override { return m_class; }
    UI* New() const override { return new BuiltAnalysis(m_class); }
    std::string LayoutFileName() const override { return Fixture("basepanel.xml"); }

private:
    std::string m_class;
};

// The lines of a state report that start with `key`: what follows "key: ".
std::vector<std::string> ReportLines(const std::string& report, const std::string& key)
{
    std::vector<std::string> found;
    std::istringstream lines(report);
    // The key is matched with its ": " at the start of the line, so "page" does not match a longer
    // key that begins with it. For "page: ViewPageframeUI" the result is "ViewPageframeUI". The
    // order of the report is kept, and no match gives an empty list.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + ": ", 0) == 0)
            found.push_back(line.substr(key.size() + 2));
    return found;
}

TEST_F(PageframeTest, TheStateReportMarksPlaceholdersAndNamesTheShownAnalysisScreen)
{
    RegisterPageframeScreens();
    InstallStateReportHooks();
    // Registered before the page is opened, because the page makes its screens at creation.
    // TearDown takes the maker out again.
    RegisterAnalysisScreenMaker("AnalyseVoxaRealtimeChartUI", [](ViewPageframeUI*) -> CustomUI* {
        return new BuiltAnalysis("AnalyseVoxaRealtimeChartUI");
    });
    center->edition = 2;
    auto* frame = Make(new MainFrameUI());
    Frames(0.05f, 2);
    frame->OpenPageByClass("ViewPageframeUI", false, "");
    Frame(0.05f);
    std::string report = StateReportText(manager.get());
    // Comparing with a whole list also checks that the report has exactly one such line.
    EXPECT_EQ(ReportLines(report, "page"), std::vector<std::string> { "ViewPageframeUI" }) << report;
    EXPECT_EQ(ReportLines(report, "analysis"), std::vector<std::string> { "AnalyseVoxaRealtimeChartUI" }) << report;

    // Another tab: its screen is not built yet.
    ViewPageframeUI* page = nullptr;
    for (const FramePageEntry& entry : frame->Pages())
        if (entry.shown)
            page = dynamic_cast<ViewPageframeUI*>(entry.page);
    ASSERT_NE(page, nullptr);
    // No built screen was registered for this tab, so its placeholder opens.
    for (const PageframeTab& tab : page->Tabs())
        if (tab.className == "AnalyseVoxaInductionUI")
            page->ShowAnalysisTab(tab.button);
    report = StateReportText(manager.get());
    EXPECT_EQ(ReportLines(report, "analysis"), std::vector<std::string> { "placeholder:AnalyseVoxaInductionUI" })
        << report;
    // Spaces at both ends make whole words searchable, even the first and the last. The plain
    // class name does not match inside "placeholder:AnalyseVoxaInductionUI", since a colon and not
    // a space stands before it there.
    const std::string screens = " " + ReportLines(report, "screens").at(0) + " ";
    EXPECT_NE(screens.find(" placeholder:AnalyseVoxaInductionUI "), std::string::npos) << report;
    EXPECT_EQ(screens.find(" AnalyseVoxaInductionUI "), std::string::npos) << report;

    // A page not built yet: marked, and no analysis line.
    frame->OpenPageByClass("ViewDetailUI", false, "");
    Frame(0.05f);
    report = StateReportText(manager.get());
    EXPECT_EQ(ReportLines(report, "page"), std::vector<std::string> { "placeholder:ViewDetailUI" }) << report;
    EXPECT_TRUE(ReportLines(report, "analysis").empty()) << report;
    // TearDown does not reset these hooks, so the test does it here.
    GetStateReportHooks() = StateReportHooks();
}

TEST_F(PageframeTest, AGroupUploadKeepsTheShownStocksLastFeedTimeInTheStateReport)
{
    // 2330 heads the first group and sits in the second, whose upload takes
    // it out and back in: the frame reloads the groups from the pool text
    // the upload wrote, and the page shows 2330 again with its feed time.
    ASSERT_TRUE(LoadMediaStockTable());
    RegisterPageframeScreens();
    InstallStateReportHooks();
    // Builds the pool text with two groups. The first always starts with 2330; `inSecond` decides
    // whether 2330 also stands before 2881 in the second.
    const auto pool = [](bool inSecond) {
        return std::string(R"({"pool":[{"name":"自選股","id":"1","sort":"0","stockList":[{"symbol":"2330"},)"
                           R"({"symbol":"2317"}]},{"name":"金融股","id":"2","sort":"1","stockList":[)")
            + (inSecond ? R"({"symbol":"2330"},)" : "") + R"({"symbol":"2881"}]}]})";
    };
    profile->poolDocument = pool(true);
    // The data centre and the profile start from the same text, so a later difference comes only
    // from the upload played below.
    center->LoadStockPool(profile->poolDocument);
    auto* frame = Make(new MainFrameUI());
    Frames(0.05f, 2);
    frame->OpenPageByClass("ViewPageframeUI", false, "");
    Frames(0.05f, 3);
    ViewPageframeUI* page = nullptr;
    for (const FramePageEntry& entry : frame->Pages())
        if (entry.shown)
            page = dynamic_cast<ViewPageframeUI*>(entry.page);
    ASSERT_NE(page, nullptr);
    // The first stock of the first group becomes the current one, which the rest of the test
    // relies on.
    ASSERT_EQ(page->CurrentCode(), "2330");
    ASSERT_NE(page->CurrentStock(), nullptr);
    // A quote over the page's subscription (no feed pool here: named as the
    // pool names it), as the feed brings it.
    page->CurrentStock()->feedSubscription = "sub-2330";
    // The quote is JSON within JSON: "content" is a string that holds an object of its own, hence
    // the escaped quotes. The store delivers it by the subscription name set on the stock just
    // before.
    GetRealtimeStockStore().DispatchMessage(
        "sub-2330", GetText(4101) + "2330",
        R"({"content":"{\"tradingSession\":\"0\",\"exchange\":\"TSE\",)"
        R"(\"match\":\"600,5,1000,0,20240506100000,599,600\",\"bullBearRefPx\":\"660,540,590\"}"})");
    Frame(0.05f);
    // 0 means that no quote has arrived. Without a time here there would be nothing for the reload
    // to keep.
    ASSERT_NE(page->CurrentStock()->feedQuoteAtMs, 0u);
    std::string report = StateReportText(manager.get());
    ASSERT_EQ(ReportLines(report, "quote-age"), std::vector<std::string> { "0" }) << report;

    // Out first and then back in, so the groups are reloaded twice, and the feed time must survive
    // both.
    for (bool inSecond : { false, true }) {
        SCOPED_TRACE(inSecond ? "ticked back in" : "ticked out");
        // The text has to be in the profile before the message is posted, since the reload reads
        // it from there.
        profile->poolDocument = pool(inSecond);
        manager->PostMessage(kWatchlistGroupsChanged, 0, 0);
        Frames(0.05f, 2);
        report = StateReportText(manager.get());
        EXPECT_EQ(ReportLines(report, "code"), std::vector<std::string> { "2330" }) << report;
        // The line must be present and still 0: a stock shown again without its feed time would
        // fail the comparison.
        EXPECT_EQ(ReportLines(report, "quote-age"), std::vector<std::string> { "0" }) << report;
    }
    GetStateReportHooks() = StateReportHooks();
    // The feed store and the stock table are shared by the process, so they are emptied for the
    // tests that follow.
    GetRealtimeStockStore().Clear();
    StockPreset::Table().Clear();
}

} // namespace

// At 1366x768 the analysis area's left (480 design pixels) and width (1440)
// are each scaled and rounded up: the open screen still ends within the page
// and the window.
TEST_F(PageframeTest, AtA1366WideWindowTheOpenAnalysisScreenEndsWithinThePage)
{
    // The content area is 1366 wide and 768 - 108 = 660 high, the same size the page is given
    // below.
    fakeFrame.content = { 0, 108, 1366, 768 };
    CustomUI::SetMainFrame(&fakeFrame);
    auto* page = Make(new TestPage());
    page->Resize(1366, 660);
    page->SetPosition(0, fakeFrame.content.top);
    page->FitToFrame();
    page->ShowAnalysisTab(ControlOf(page, "PageButton16"));
    VisualComponent* bg = ControlOf(page, "BgPanel");
    ASSERT_EQ(bg->Left + bg->Width, 1366);
    const std::string open = OpenScreen(page);
    ASSERT_NE(open, "");
    CustomUI* screen = page->AnalysisScreen(open);
    int32_t x = 0, y = 0, w = 0, h = 0;
    screen->GetPosition(x, y);
    screen->GetClientSize(w, h);
    // Guards the limits below, which a collapsed or empty screen would also meet.
    EXPECT_GT(w, 1000);
    // On a 1920 wide design, left 480 scales to 341.5 and width 1440 to 1024.5. Rounded up they
    // are 342 and 1025, which end at 1367, one pixel past the page, so the screen has to be
    // limited to the page's right edge.
    EXPECT_LE(x + w, 1366) << open << " at " << x << " " << w << " wide";
    EXPECT_LE(y + h, 768);
}
