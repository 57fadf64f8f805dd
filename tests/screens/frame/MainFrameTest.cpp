/*
 * Runs the main frame inside a dialog fixture and checks its pages, menus, sign-out, push alerts,
 * table refreshes and web picture cache. MainFrameTest installs a data center, a profile and
 * counting hooks, then Open creates the frame for one edition. Tests act through clicks, messages
 * sent to the manager or direct frame calls, and read back the page table, the counters, the
 * preset tables and the saved files. Derived fixtures add a recording connection, logging pages or
 * loaded tables. Hooks, page makers, tables and the current profile are shared by the whole
 * process, so what a test installs has to be taken out again at its end. Delays are tested by
 * passing elapsed seconds to Frame, not by waiting.
 */
#include "DialogFixture.h"
#include "ListenerScreen.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/BondRecords.h"
#include "datacenter/records/InformationRecords.h"
#include "datacenter/records/StockGroup.h"
#include "engine/files/IFileSystem.h"
#include "engine/settings/Profile.h"
#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/tables/EtfPreset.h"
#include "engine/tables/FuturePreset.h"
#include "engine/tables/StockPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/display/VCBitmap.h"
#include "graphics/display/VCBitmapManager.h"
#include "net/HTTPConnection.h"
#include "net/LumenfallStock.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/frame/PageInterfaces.h"
#include "screens/frame/PageMakers.h"
#include "screens/frame/PlaceholderPageUI.h"
#include "screens/frame/WebImageCache.h"
#include "screens/watchlist/FrameStockSearch.h"
#include "screens/watchlist/SearchUI.h"
#include "support/JsonFlood.h"
#include "support/TempDir.h"

#include <algorithm>
#include <ctime>
#include <sys/stat.h>
#include <map>

namespace {

// Counted from zero: a stock row begins with two other cells and has its code in the third, as the
// imitated row "1, 2, 1101, ..." in the saved-table test shows.
constexpr int32_t kTableKeyColumn = 2;

// Fills the process-wide table of one preset type from its media file. Kind needs a default
// constructor and static Table() and FileName(). A failed ASSERT_TRUE leaves only this function,
// so the calling SetUp or test goes on with whatever the table then holds.
template<typename Kind>
void LoadTable()
{
    // The table outlives a single test, so rows left by an earlier one are dropped before the
    // load.
    Kind::Table().Clear();
    Kind::Table().SetKeyColumn(kTableKeyColumn);
    Kind::Table().RegisterPrototype(new Kind);
    ASSERT_TRUE(Kind::Table().Load(std::string(VC_MEDIA_DIR) + "/" + Kind::FileName(), true));
}

// Gives null when no row has the code or the row is of another type, so tests assert on it before
// reading fields of a row that may be missing. The row belongs to the table: look it up afresh
// after a Clear or a reload instead of keeping the pointer.
StockPreset* Stock(const std::string& code)
{
    return dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code));
}

// Base of the frame tests. A test that lets the frame be deleted must set the frame pointer to
// null itself, because TearDown reads it to decide whether a release is still due.
struct MainFrameTest : DialogTest {
    // The frame class is given only the raw pointer, so a test that replaces this object must call
    // SetDataCenter again before it opens a frame.
    std::unique_ptr<GameCenter> center;
    std::unique_ptr<Profile> profile;
    // Not owned by a smart pointer: Release marks the frame and the next update deletes it.
    // Between the two it can still be read, as IsReleased is in the product test.
    MainFrameUI* frame { nullptr };
    // These three count hook calls and start at zero for each test, since GoogleTest builds a new
    // fixture object every time.
    int signIns { 0 };
    int detachedClosed { 0 };
    int feedsClosed { 0 };

    // Puts the globals in place before any frame exists. It opens no frame itself, so a test can
    // still choose the edition, the page makers or another data center first.
    void SetUp() override
    {
        DialogTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so the failure has
        // to be looked for here before its results are used.
        if (HasFatalFailure())
            return;
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        MainFrameUI::SetDataCenter(center.get());
        profile = std::make_unique<Profile>(documents + "/");
        Profile::Current = profile.get();
        FrameHooks& hooks = GetFrameHooks();
        // Starts from empty hooks, so one set by another test cannot leak in. Tests rely on this:
        // the search button, for one, opens nothing until makeStockSearch is given.
        hooks = FrameHooks();
        hooks.showSignIn = [this](bool) { ++signIns; };
        hooks.closeDetachedWindows = [this] { ++detachedClosed; };
        hooks.closeRealtimeClients = [this](bool) { ++feedsClosed; };
    }
    // Takes things down in dependency order: the frame goes first, while its hooks, profile and
    // data center still exist, then the global pointers are cleared, and only then is the data
    // center destroyed.
    void TearDown() override
    {
        // A test may end with its frame already released but the pointer still set, so a second
        // Release is avoided here.
        if (frame && !frame->IsReleased())
            frame->Release();
        // The deletion of a released frame happens in an update; zero seconds is enough for it and
        // moves no countdown on.
        Frame(0);
        GetFrameHooks() = FrameHooks();
        // Cleared before center.reset(), so the frame class is not left with a pointer to a
        // destroyed object.
        MainFrameUI::SetDataCenter(nullptr);
        Profile::Current = nullptr;
        center.reset();
        DialogTest::TearDown();
    }
    // Creates the frame for one edition and lets it run for two short updates. The edition is
    // stored first because the frame reads it from the data center. A failed Create ends only this
    // function, not the calling test.
    void Open(int32_t edition)
    {
        center->edition = edition;
        frame = new MainFrameUI();
        ASSERT_TRUE(frame->Create(true));
        Frames(0.05f, 2);
    }
    // Finds the page entry marked as shown, or null when there is none. It goes through the whole
    // table instead of stopping at the first hit, so two shown pages are reported as a failure;
    // the later one is then returned. The pointer leads into the frame's own table and is useless
    // once the frame is deleted.
    const FramePageEntry* Shown() const
    {
        const FramePageEntry* shown = nullptr;
        for (const FramePageEntry& entry : frame->Pages())
            if (entry.shown) {
                EXPECT_EQ(shown, nullptr) << "two pages shown";
                shown = &entry;
            }
        return shown;
    }
    // Gives the visible menu indexes in ascending order, which need not be their order on the
    // screen. Indexes without a button are passed over.
    std::vector<int32_t> VisibleMenu() const
    {
        std::vector<int32_t> shown;
        for (int32_t i = 0; i < MainFrameUI::kMenuButtons; ++i)
            if (frame->MenuButton(i) && frame->MenuButton(i)->Visible)
                shown.push_back(i);
        return shown;
    }
};

TEST_F(MainFrameTest, ShowsTheStartPageBehindTheTitleBarWithEveryNamedControl)
{
    Open(0);
    EXPECT_EQ(CustomUI::MainFrame(), frame);
    EXPECT_EQ(MainFrameUI::Instance(), frame);
    for (const char* name : { "TopPanel", "BottomPanel", "TitleLabel", "FpsLabel", "ExitButton", "MaxButton",
                              "NormButton", "MinButton", "LogoutButton", "DetailButton", "SearchButton",
                              "PluginButton", "CaptureButton", "CompareButton", "LookAtButton", "DailyButton",
                              "TypeLabel", "OpenButton", "PluginListBox" })
        EXPECT_NE(ControlOf(frame, name), nullptr) << name;
    for (int32_t i = 0; i < MainFrameUI::kMenuButtons; ++i)
        EXPECT_NE(frame->MenuButton(i), nullptr) << i;
    // One product row for each edition from 0 to 6; the row number and the edition number are the
    // same, which the product tests below depend on.
    EXPECT_EQ(ControlAs<VCListBox>(frame, "PluginListBox")->Items.size(), 7u);

    // Positions in this table matter to other tests: the warning page, for example, is read as
    // entry 43.
    ASSERT_EQ(frame->Pages().size(), 47u);
    const FramePageEntry* shown = Shown();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->page->ClassName(), "MainUI");
    EXPECT_TRUE(shown->page->IsVisible());
    ASSERT_NE(frame->Background(), nullptr);
    EXPECT_TRUE(frame->Background()->IsVisible());
    EXPECT_TRUE(frame->Background()->HasStyle(UI::BottomMost));
    // Pages are made at once and loaded when first shown.
    int loaded = 0;
    for (const FramePageEntry& entry : frame->Pages())
        loaded += entry.page->IsLoaded() ? 1 : 0;
    EXPECT_EQ(loaded, 1);
    // The content area lies between the two panels: it starts at the bottom edge of TopPanel, its
    // Top plus its Height, and ends at the Top of BottomPanel.
    const DisplayRect content = frame->GetContentRect(false);
    VisualComponent* top = ControlOf(frame, "TopPanel");
    EXPECT_EQ(content.top, top->Top + top->Height);
    EXPECT_EQ(content.bottom, ControlOf(frame, "BottomPanel")->Top);
    // A second first show changes nothing.
    frame->OnShow(true);
    EXPECT_EQ(Shown()->page->ClassName(), "MainUI");
}

// Checks both which buttons an edition shows and how they are laid out, using one frame whose
// edition is changed in the data center between calls.
TEST_F(MainFrameTest, EditionMenusAreLaidEdgeToEdgeWithTheSearchButtonAfterSettings)
{
    Open(0);
    // Each row lists one edition's buttons from left to right, and that order is not always
    // ascending: edition 4 puts 22 before 21, and edition 5 puts 22 after 25.
    const std::vector<std::vector<int32_t>> menus = {
        { 0, 1, 2, 3, 4, 5, 6, 31, 32, 33, 34 },
        { 0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 31, 32, 33, 34 },
        { 0, 1, 2, 3, 4, 13, 14, 29, 30, 31, 32, 33, 34 },
        { 0, 1, 2, 3, 4, 15, 16, 17, 18, 19, 31, 32, 33, 34 },
        { 0, 1, 2, 3, 4, 20, 22, 21, 31, 32, 33, 34 },
        { 0, 1, 2, 3, 4, 23, 24, 25, 22, 31, 32, 33, 34 },
        { 0, 1, 2, 3, 4, 26, 27, 28, 31, 32, 33, 34 },
    };
    VisualComponent* search = ControlOf(frame, "SearchButton");
    for (int32_t edition = 0; edition < 7; ++edition) {
        SCOPED_TRACE(edition);
        center->edition = edition;
        // Reads the edition from the data center anew, so the frame need not be created again for
        // each one.
        frame->ApplyEditionMenu();
        std::vector<int32_t> shown = VisibleMenu();
        std::sort(shown.begin(), shown.end());
        std::vector<int32_t> wanted = menus[size_t(edition)];
        // Keeps the screen order before wanted is sorted; the sorted copy serves the comparison of
        // sets, this one the comparison of positions.
        std::vector<int32_t> order = wanted;
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(shown, wanted);
        // Each button must begin exactly where the one before it ends, so a gap and an overlap
        // both fail.
        for (size_t i = 1; i < order.size(); ++i) {
            VCButton* before = frame->MenuButton(order[i - 1]);
            EXPECT_EQ(frame->MenuButton(order[i])->Left, before->Left + before->Width);
        }
        VCButton* settings = frame->MenuButton(34);
        // The search button stands half its own width away from the settings button. With settings
        // at 1000 and 80 wide, and a search button 40 wide, it would start at 1000 + 80 + 20 =
        // 1100.
        EXPECT_EQ(search->Left, settings->Left + settings->Width + search->Width / 2);
        EXPECT_EQ(ControlAs<VCLabel>(frame, "TypeLabel")->Caption, std::to_string(edition));
        // Nothing overflows the title bar.
        EXPECT_LE(search->Left + search->Width, 1920);
    }
    // An edition outside 0 to 6 shows no menu button at all, while the number in TypeLabel is held
    // at the highest edition, 6.
    center->edition = 9;
    frame->ApplyEditionMenu();
    EXPECT_TRUE(VisibleMenu().empty());
    EXPECT_FALSE(ControlOf(frame, "CompareButton")->Visible);
    EXPECT_EQ(ControlAs<VCLabel>(frame, "TypeLabel")->Caption, "6");
}

// Clicks through the whole menu of every edition, with a new frame for each. A click has to change
// the shown entry, the menu index and the button state together, and hide the page shown before.
TEST_F(MainFrameTest, EachMenuButtonClickedShowsItsPageAndOnlyIt)
{
    for (int32_t edition = 0; edition < 7; ++edition) {
        SCOPED_TRACE(edition);
        Open(edition);
        frame->ApplyEditionMenu();
        Frame(0);
        // VisibleMenu returns a copy taken before the first click, so the pages opened inside the
        // loop cannot change what is walked through.
        for (int32_t index : VisibleMenu()) {
            VCButton* button = frame->MenuButton(index);
            Click(button);
            Frame(0.05f);
            const FramePageEntry* shown = Shown();
            ASSERT_NE(shown, nullptr) << index;
            // A menu page is found by its button: the entry's key is the button pointer itself.
            EXPECT_EQ(shown->key, button);
            EXPECT_TRUE(shown->page->IsVisible());
            EXPECT_TRUE(shown->page->IsLoaded());
            EXPECT_EQ(frame->CurrentMenuIndex(), index);
            EXPECT_TRUE(button->Down);
            for (const FramePageEntry& entry : frame->Pages()) {
                // Pages load when first shown, so only those already created are asked whether
                // they are visible.
                if (&entry != shown && entry.page->IsCreated()) {
                    EXPECT_FALSE(entry.page->IsVisible()) << entry.page->ClassName();
                }
            }
            // A placeholder answers to its class name but never shows it.
            if (auto* name = ControlAs<VCLabel>(shown->page, "NameLabel")) {
                EXPECT_EQ(name->Caption.find(shown->page->ClassName()), std::string::npos);
                EXPECT_FALSE(name->Caption.empty());
            }
        }
        // The frame must really be gone before the next Open, and Release alone does not delete
        // it; the update does. The pointer is then cleared so that TearDown leaves it alone.
        frame->Release();
        Frame(0);
        EXPECT_EQ(CustomUI::MainFrame(), nullptr);
        frame = nullptr;
    }
}

// Going back prefers the return page given when the current page was opened, and falls back on the
// previous page once that has been used. Here the news page is opened with the broker page as its
// return page, so the first step back shows the broker page and the second shows the news page
// again.
TEST_F(MainFrameTest, GoingBackUsesTheReturnPageOnceAndNeverLeavesForTheStartPage)
{
    Open(0);
    frame->OpenPendingPage(true); // right after sign-in: nothing to go back to
    EXPECT_EQ(Shown()->page->ClassName(), "MainUI");

    frame->SwitchToPage(frame->MenuButton(1), true);
    EXPECT_EQ(frame->PreviousPage(), "MainUI");
    frame->SwitchToPage(frame->MenuButton(2), true);
    EXPECT_EQ(frame->PreviousPage(), "MarketPageframeUI");
    frame->OpenPageByClass("NewsUI", true, "BrokerPageframeUI");
    EXPECT_EQ(Shown()->page->ClassName(), "NewsUI");
    frame->OpenPendingPage(true);
    EXPECT_EQ(Shown()->page->ClassName(), "BrokerPageframeUI");
    frame->OpenPendingPage(true); // the previous page now: the news page
    EXPECT_EQ(Shown()->page->ClassName(), "NewsUI");

    // A class name that is not in the table leaves the shown page as it is.
    frame->OpenPageByClass("NoSuchUI", true, "");
    EXPECT_EQ(Shown()->page->ClassName(), "NewsUI");
    // Highlighting a key that no page has still hides the current page, so afterwards Shown()
    // finds nothing.
    frame->HighlightPage(frame->PageKey(1)); // page key 1 has no page
    EXPECT_EQ(Shown(), nullptr);
}

// A real page change closes the realtime feeds and switches the alert streams off. Pressing the
// button of the page already shown must do neither, or the member's stream would be cut for
// nothing.
TEST_F(MainFrameTest, ChangingPageRestartsFeedsAndAlertsButTheSamePageDoesNot)
{
    Open(1);
    frame->ChangePage(frame->MenuButton(3));
    // Kept as a baseline because opening the frame may already have closed feeds; only the growth
    // after this point says something about the page change.
    const int closedOnce = feedsClosed;
    EXPECT_GT(closedOnce, 0);
    frame->EnableAlertStream2();
    frame->ChangePage(frame->MenuButton(3));
    EXPECT_EQ(feedsClosed, closedOnce);
    EXPECT_TRUE(frame->StreamEnabled(2));
    frame->ChangePage(frame->MenuButton(4));
    EXPECT_GT(feedsClosed, closedOnce);
    EXPECT_FALSE(frame->StreamEnabled(2));
    // A code handed over while another page shows opens the stock-list page.
    frame->OpenStockInPage("2330", "", "");
    EXPECT_EQ(Shown()->page->ClassName(), "ViewPageframeUI");
    EXPECT_STREQ(frame->GetPendingCode(), "2330");
    // An empty code does not overwrite the code still waiting to be picked up.
    frame->OpenStockInPage("", "", "");
    EXPECT_STREQ(frame->GetPendingCode(), "2330");
}

TEST_F(MainFrameTest, SigningOutClosesTheSessionAndLeavesNoFrameBehind)
{
    Open(0);
    // Fills an alert list, the media codes, a stream and the token first, so that the checks after
    // OK have something to find emptied.
    frame->ParseInfantry(R"({"stocks":[{"stockNo":"2330","time":"10:01","price":"600"}]})", true);
    frame->CollectMediaCodes({ "2330,2317" });
    frame->EnableAlertStream1();
    center->dataToken = "data-token";
    center->memberState = GameCenter::SignedIn;
    Click(ControlOf(frame, "LogoutButton"));
    Frame(0.05f);
    ASSERT_NE(frame->MessageBox(), nullptr);
    EXPECT_TRUE(frame->MessageBox()->IsVisible());
    // Cancel keeps the member signed in.
    frame->OnMessageBoxResult(MessageBoxRequest { GetText(1013), GetText(1013) }, UI::ResultCancel);
    EXPECT_EQ(center->memberState, GameCenter::SignedIn);
    // A countdown of zero means that no sign-out is under way.
    EXPECT_EQ(frame->SignOutCountdown(), 0.0f);

    frame->OnMessageBoxResult(MessageBoxRequest { GetText(1013), GetText(1013) }, UI::ResultOk);
    EXPECT_EQ(center->memberState, GameCenter::SignedOut);
    EXPECT_EQ(detachedClosed, 1);
    EXPECT_GT(feedsClosed, 0);
    EXPECT_FALSE(frame->StreamEnabled(1));
    EXPECT_TRUE(frame->Alerts(MainFrameUI::ListInfantry).empty());
    EXPECT_TRUE(frame->CodeText().empty());
    // The session is already closed here, yet the hook has not run: it waits for the countdown,
    // which only moves in an update.
    EXPECT_EQ(signIns, 0);
    Frame(0.05f);
    EXPECT_EQ(signIns, 0);
    Frame(0.06f); // the frame releases itself and is deleted in this update
    // The pointer now leads to a deleted object, and TearDown would otherwise call IsReleased on
    // it.
    frame = nullptr;
    EXPECT_EQ(signIns, 1);
    EXPECT_EQ(CustomUI::MainFrame(), nullptr);
    EXPECT_EQ(MainFrameUI::Instance(), nullptr);
}

// Without a text there is no box to wait for, so the countdown starts while the message is being
// handled. The start-up test shows the other case, where closing the box starts it.
TEST_F(MainFrameTest, AServerNoticeWithoutTextSignsOutAtOnce)
{
    Open(0);
    manager->SendMessage(MainFrameUI::MsgServerNotice, 0, 0);
    EXPECT_GT(frame->SignOutCountdown(), 0.0f);
    EXPECT_EQ(detachedClosed, 1);
}

// The row number is compared with the running edition. Opened with edition 2, row 2 only puts its
// name on the button, whereas row 5 is stored in the profile for the next start, releases the
// frame and asks for a sign-in.
TEST_F(MainFrameTest, ChoosingAnotherProductSignsInAgainAndTheSameOneOnlyRelaysTheMenu)
{
    Open(2);
    auto* list = ControlAs<VCListBox>(frame, "PluginListBox");
    list->RowIndex = 2;
    frame->OnProductSelected();
    EXPECT_FALSE(frame->IsReleased());
    EXPECT_EQ(ControlAs<VCButton>(frame, "PluginButton")->Caption, list->Items[2]);
    list->RowIndex = 5;
    frame->OnProductSelected();
    // Only marked so far; the frame still exists until the update below, which is why it can be
    // asked here.
    EXPECT_TRUE(frame->IsReleased());
    EXPECT_EQ(profile->LastShowProduct, 5);
    EXPECT_EQ(signIns, 1);
    EXPECT_EQ(detachedClosed, 1);
    Frame(0);
    EXPECT_EQ(CustomUI::MainFrame(), nullptr);
    frame = nullptr;
}

// The open product list's rows, and the band over the chosen one, reach
// across the whole list at each window size a member uses, not a part of it.
TEST_F(MainFrameTest, TheProductListsRowsFillItsPanel)
{
    Open(2);
    auto* list = ControlAs<VCListBox>(frame, "PluginListBox");
    ASSERT_NE(list, nullptr);
    // The list is opened through its button, as a member would, before its rows are measured.
    Click(ControlOf(frame, "PluginButton"));
    EXPECT_TRUE(list->Visible);
    // Only the first element names its type; the range's element type is taken from it, and the
    // two shorter ones convert to it.
    for (const auto& [w, h] : { std::pair<int32_t, int32_t> { 1920, 1024 }, { 1366, 768 }, { 1280, 683 } }) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        manager->Resize(w, h);
        // Gives the resized window one update before the rows are measured.
        Frame(0.02f);
        EXPECT_EQ(list->ContentWidth(), list->Width) << "the chosen row's band";
        for (int32_t i = 0; i < int32_t(list->Items.size()); ++i) {
            DisplayRect cell {};
            // Cell edges are relative to the list, so a row of full width runs from 0 to the
            // list's own Width.
            ASSERT_TRUE(list->CellRect(i, cell)) << i;
            EXPECT_EQ(cell.left, 0) << list->Items[size_t(i)];
            EXPECT_EQ(cell.right, list->Width) << list->Items[size_t(i)];
        }
    }
}

// Runs in order through a screen capture, a page warning, the end of the start-up and a server
// notice with a text, all on one frame.
TEST_F(MainFrameTest, NoticesWarningsCapturesAndTheEndOfStartUp)
{
    Open(1);
    std::string captured;
    // Notes the file and the size instead of taking a picture. The expected size is the whole
    // window, 1920 by 1024.
    GetFrameHooks().requestScreenCapture = [&](int32_t, int32_t, int32_t w, int32_t h, const std::string& file) {
        captured = file + " " + std::to_string(w) + "x" + std::to_string(h);
    };
    GetFrameHooks().documentsPath = [this] { return documents; };
    Click(ControlOf(frame, "CaptureButton"));
    EXPECT_EQ(captured, documents + "/screencapture.png 1920x1024");
    // A message without a text names no file to open, but it must still be reported as handled.
    UIMessage none;
    none.id = MainFrameUI::MsgCaptureDone;
    EXPECT_TRUE(manager->SendMessage(none)); // handled, opens nothing

    // A page warning shows the warning page with the text.
    UIMessage warning = UIMessage::WithText(MainFrameUI::MsgPageWarning, "連線逾時", 0);
    manager->SendMessage(warning);
    Frame(0.05f);
    // The entry is taken by its position in the page table; the assertion after it catches a table
    // whose order has changed.
    const FramePageEntry& warningPage = frame->Pages()[43];
    ASSERT_EQ(warningPage.page->ClassName(), "WarningUI");
    EXPECT_TRUE(warningPage.page->IsVisible());
    EXPECT_TRUE(warningPage.page->IsModal());
    warningPage.page->SetVisible(false);

    // The end of the start-up chain: the stock-list page and the product.
    frame->FinishStartup();
    EXPECT_EQ(Shown()->page->ClassName(), "ViewPageframeUI");
    EXPECT_TRUE(ControlOf(frame, "PluginButton")->Pickable) << "the product list opens from it";
    EXPECT_FALSE(ControlOf(frame, "OpenButton")->Visible);
    auto* list = ControlAs<VCListBox>(frame, "PluginListBox");
    // Edition 1 was opened, so the button carries the name in row 1.
    EXPECT_EQ(ControlAs<VCButton>(frame, "PluginButton")->Caption, list->Items[1]);
    // The same 15 buttons as in the second row of the edition menu test.
    EXPECT_EQ(VisibleMenu().size(), 15u);
    // No frame rate and no edition digit in the member's title bar; the
    // index header's stand-in strip carries no class name.
    EXPECT_FALSE(ControlOf(frame, "FpsLabel")->Visible);
    EXPECT_FALSE(ControlOf(frame, "TypeLabel")->Visible);
    // The label is hidden but keeps being filled, so its caption can still be read for the
    // edition.
    EXPECT_EQ(ControlAs<VCLabel>(frame, "TypeLabel")->Caption, "1");
    // Both steps are conditional: the header may be missing, and a header other than a placeholder
    // need not have a NameLabel.
    if (CustomUI* header = frame->GetIndexHeader()) {
        if (auto* name = ControlAs<VCLabel>(header, "NameLabel")) {
            EXPECT_EQ(name->Caption, "");
        }
    }

    // A notice with a text waits for its box; closing it signs out.
    UIMessage notice = UIMessage::WithText(MainFrameUI::MsgServerNotice, "帳號已在別處登入", 0);
    manager->SendMessage(notice);
    // While the box is waiting no countdown runs, so the member has time to read the notice.
    EXPECT_EQ(frame->SignOutCountdown(), 0.0f);
    // The answer is handed over directly with the request name "kick_out", without clicking the
    // box.
    frame->OnMessageBoxResult(MessageBoxRequest { "kick_out", "帳號已在別處登入" }, UI::ResultOk);
    EXPECT_GT(frame->SignOutCountdown(), 0.0f);
}

TEST_F(MainFrameTest, MatchSnapshotsApplyToTheQuoteRecordOfTheirSymbol)
{
    Open(0);
    // The first text is a record with an exchange in it, the second cannot be read. One bad
    // snapshot must neither stop the other from being applied nor keep its own symbol from having
    // a quote record.
    frame->StoreMatchSnapshots({ { "9901", "<data>\n  <exchange>ES</exchange>\n</data>\n" }, { "9902", "not a record" } });
    LumenfallStock* snapped = frame->GetStoreEntry("9901");
    ASSERT_NE(snapped, nullptr);
    std::string exchange;
    EXPECT_TRUE(snapped->GetExchange(exchange));
    EXPECT_EQ(exchange, "ES");
    LumenfallStock* plain = frame->GetStoreEntry("9902");
    ASSERT_NE(plain, nullptr);
    // Still holds "ES" from the first record. Without the clear, a GetExchange that leaves its
    // argument untouched would look like a value that was read.
    exchange.clear();
    plain->GetExchange(exchange);
    EXPECT_NE(exchange, "ES"); // its snapshot did not read
}

// Where the compare and daily buttons go depends on the edition and on whether the index header is
// showing, so ApplyEditionMenu is called again after each change of either.
TEST_F(MainFrameTest, EditionSixPlacesCompareAndDailyLeftOfTheToolsWhileTheIndexHeaderShows)
{
    Open(6);
    VisualComponent* compare = ControlOf(frame, "CompareButton");
    VisualComponent* daily = ControlOf(frame, "DailyButton");
    VisualComponent* lookAt = ControlOf(frame, "LookAtButton");
    VisualComponent* capture = ControlOf(frame, "CaptureButton");
    // The distance between two neighbouring tool buttons, used below as the expected spacing so
    // that no pixel number has to be written into the test.
    const int32_t gap = capture->Left - (lookAt->Left + lookAt->Width);
    frame->ApplyEditionMenu(); // the start page: no index header
    EXPECT_FALSE(compare->Visible);
    // Without the compare button, daily stands directly left of capture. With a gap of 10, capture
    // at 1500 and daily 40 wide, it starts at 1500 - 50 = 1450.
    EXPECT_EQ(daily->Left, capture->Left - (gap + daily->Width));
    frame->ChangePage(frame->MenuButton(1)); // shows the index header
    frame->ApplyEditionMenu();
    ASSERT_TRUE(compare->Visible);
    // Now the chain runs leftwards from the look-at button. With that one at 1400, a gap of 10 and
    // compare 60 wide, compare starts at 1330, and a daily button 40 wide at 1280.
    EXPECT_EQ(compare->Left, lookAt->Left - (compare->Width + gap));
    EXPECT_EQ(daily->Left, compare->Left - (gap + daily->Width));
    Click(compare);
    EXPECT_EQ(Shown()->page->ClassName(), "CompareUI");
    // The compare page is not opened from a menu button, so no menu index belongs to it.
    EXPECT_EQ(frame->CurrentMenuIndex(), -1);
    center->edition = 5; // other editions hide it whatever the header does
    frame->ApplyEditionMenu();
    EXPECT_FALSE(compare->Visible);
}

// ---- Push alerts --------------------------------------------------------

TEST_F(MainFrameTest, AlertBodiesFillTheirListsAndTellEveryScreen)
{
    Open(0);
    // A second screen beside the frame, so its counts show what is sent to every screen and not
    // just to the frame.
    auto* listener = new Listener();
    ASSERT_TRUE(listener->Create(true));
    const std::string warnings =
        R"({"stocks":[{"stockNo":"2330","type":"long","time":"10:00","price":"600","pxSpread":"-1.5","pxSpreadRate":"-2.1"},)"
        R"({"stockNo":"2330","type":"short","time":"10:05","price":"598","pxSpread":"2","pxSpreadRate":"0.3"},)"
        R"({"stockNo":"2317","type":"long","time":"10:06","price":"100"}]})";
    // From 08:25 to 09:00 Taiwan time a body is not taken in; outside it is.
    ClockSourceScope preOpen([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 8, 40, 0)); });
    // At 08:40 the body is dropped and no code is watched, but the screens are told all the same;
    // this is the first of the two warning messages counted at the end.
    frame->ParseLongShortWarning(warnings);
    EXPECT_EQ(frame->FindWatchedCode("2330"), nullptr);
    SetClockSource([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    frame->ParseLongShortWarning(warnings);
    ASSERT_NE(frame->FindWatchedCode("2330"), nullptr);
    // Both elements for 2330 end up in one entry with two types, not in two entries.
    EXPECT_EQ(frame->FindWatchedCode("2330")->types.size(), 2u);
    // The text joins the spread and its rate as "spread(rate)", with both taken over as the server
    // wrote them.
    EXPECT_EQ(frame->FindWatchedCode("2330")->spreadTexts[0], "-1.5(-2.1)");
    std::string codes;
    // With two watched codes, 0 gives the first one, 1 gives both, and 2, which is past the last,
    // leaves it at both.
    frame->JoinSignalCodes(0, codes);
    EXPECT_EQ(codes, "2330");
    frame->JoinSignalCodes(1, codes);
    EXPECT_EQ(codes, "2330,2317");
    frame->JoinSignalCodes(2, codes);
    EXPECT_EQ(codes, "2330,2317");
    // The flag picks the list: true fills ListInfantry, false fills ListInfantryShort.
    frame->ParseInfantry(R"({"stocks":[{"stockNo":"1101","price":"40.5","spreadType":"2"}]})", true);
    frame->ParseInfantry(R"({"stocks":[{"stockNo":"1102"}]})", false);
    // An unreadable body empties the list it was meant for. Stock 1102, taken in just before, is
    // gone, while the other infantry list keeps 1101.
    frame->ParseInfantry("not json", false);
    EXPECT_EQ(frame->Alerts(MainFrameUI::ListInfantry).size(), 1u);
    EXPECT_TRUE(frame->Alerts(MainFrameUI::ListInfantryShort).empty());
    ASSERT_NE(frame->FindAlertByCode("1101"), nullptr);
    EXPECT_EQ(frame->FindAlertByCode("1101")->spreadType, 2);
    EXPECT_FLOAT_EQ(frame->FindAlertByCode("1101")->price, 40.5f);
    frame->ParseVolumeEnergy(R"({"stocks":[{"stockNo":"2603","spreadType":"3"}]})");
    // Unlike infantry, this list keeps its rows through a body that does not read, so 2603 is
    // still found, and no second message goes out.
    frame->ParseVolumeEnergy("{broken");
    ASSERT_NE(frame->FindAlertByCode5("2603"), nullptr);
    EXPECT_EQ(frame->FindAlertByCode5("2603")->spreadType, 0);
    // The closing bracket and brace are missing. The body is refused as a whole, although its one
    // element is complete, and no message is sent.
    frame->ParseDailyVE2(R"({"stocks":[{"stockNo":"2330"})");
    EXPECT_TRUE(frame->Alerts(MainFrameUI::ListDaily2).empty());
    Frame(0);
    EXPECT_EQ(listener->counts[MainFrameUI::MsgLongShortWarnings], 2); // held and taken in
    // Three bodies, three messages: the one that could not be read is announced too, since it
    // emptied its list.
    EXPECT_EQ(listener->counts[MainFrameUI::MsgInfantry], 3);
    EXPECT_EQ(listener->counts[MainFrameUI::MsgVolumeEnergy], 1);
    EXPECT_EQ(listener->counts[MainFrameUI::MsgDailyList2], 0);
    listener->Release();
}

// Alert bodies of the whole market (4,000 elements with every member a body
// carries) are read whole; the same body with a flood of empty arrays after
// its elements is refused: none of its elements is taken, and the energy
// list, which keeps its rows through a body that does not read, keeps them.
TEST_F(MainFrameTest, AlertBodiesOfTheWholeMarketAreReadAndAFloodIsRefused)
{
    Open(0);
    ClockSourceScope session([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    // Builds a body of 4,000 elements with the codes 100000 to 103999. The flood goes in after the
    // last element, so a parser that took elements as it met them would already have stored all of
    // them when it gave up.
    auto body = [](const char* price, bool flood) {
        std::string text = R"({"stocks":[)";
        for (int i = 0; i < 4000; ++i)
            text += std::string(i ? "," : "") + R"({"stockNo":")" + std::to_string(100000 + i) +
                    R"(","type":"long30","time":"2024/05/06 10:00","price":")" + price +
                    R"(","pxSpread":"-1.5","pxSpreadRate":"-2.1","spreadType":"2","power":"3"})";
        return text + (flood ? JsonFlood() : std::string()) + "]}";
    };
    // The two bodies differ in price as well, so the price tells whether rows that are still there
    // come from the first body or from the refused one.
    const std::string whole = body("600", false), flooded = body("700", true);
    // One row for each parser. The count shows whether a body was read to its end, lastPrice looks
    // at its last element, and the flag tells what a refused body does to the list.
    const struct {
        const char* label;
        std::function<void(const std::string&)> parse;
        std::function<size_t()> count;
        std::function<float()> lastPrice;
        bool keptThroughAFailure;
    } cases[] = {
        { "long/short warnings", [&](const std::string& b) { frame->ParseLongShortWarning(b); },
          [&] {
              // The watched codes are not counted through Alerts like the other lists, so each of
              // the 4,000 codes is looked up.
              size_t held = 0;
              for (int i = 0; i < 4000; ++i)
                  held += frame->FindWatchedCode(std::to_string(100000 + i)) ? 1 : 0;
              return held;
          },
          [&] { const auto* w = frame->FindWatchedCode("103999"); return w ? w->prices.back() : 0.0f; }, false },
        { "infantry", [&](const std::string& b) { frame->ParseInfantry(b, true); },
          [&] { return frame->Alerts(MainFrameUI::ListInfantry).size(); },
          [&] { return frame->Alerts(MainFrameUI::ListInfantry).back().price; }, false },
        { "turnover kama", [&](const std::string& b) { frame->ParseTurnoverKama(b, false); },
          [&] { return frame->Alerts(MainFrameUI::ListTurnoverKamaShort).size(); },
          [&] { return frame->Alerts(MainFrameUI::ListTurnoverKamaShort).back().price; }, false },
        { "volume energy", [&](const std::string& b) { frame->ParseVolumeEnergy(b); },
          [&] { return frame->Alerts(MainFrameUI::ListVolumeEnergy).size(); },
          [&] { return frame->Alerts(MainFrameUI::ListVolumeEnergy).back().price; }, true },
        { "daily 1", [&](const std::string& b) { frame->ParseDailyVE1(b); },
          [&] { return frame->Alerts(MainFrameUI::ListDaily1).size(); },
          [&] { return frame->Alerts(MainFrameUI::ListDaily1).back().price; }, false },
        { "daily 2", [&](const std::string& b) { frame->ParseDailyVE2(b); },
          [&] { return frame->Alerts(MainFrameUI::ListDaily2).size(); },
          [&] { return frame->Alerts(MainFrameUI::ListDaily2).back().price; }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        c.parse(whole);
        // Has to be an assertion that stops the test: lastPrice calls back(), which is undefined
        // on an empty list.
        ASSERT_EQ(c.count(), 4000u);
        EXPECT_FLOAT_EQ(c.lastPrice(), 600.0f);
        c.parse(flooded);
        if (c.keptThroughAFailure) {
            ASSERT_EQ(c.count(), 4000u);
            EXPECT_FLOAT_EQ(c.lastPrice(), 600.0f);
        } else {
            // Here lastPrice is not asked, because the list should have no last element any more.
            EXPECT_EQ(c.count(), 0u);
        }
    }
}

// The limit of six is looked at after a code has been added, not before. The first two items give
// three codes each, which makes six; the third item still adds 2603 and then stops, so 2609 is
// left out and seven codes are kept.
TEST_F(MainFrameTest, MediaCodesStopAfterTheSixthCodeButEachItemGivesOne)
{
    Open(4);
    frame->CollectMediaCodes({ "1101,1102,1103", "2330,2317,2454", "2603,2609" });
    // The codes are joined without a separator: seven codes of four digits make 28 characters.
    EXPECT_EQ(frame->CodeText(), "1101110211032330231724542603");
    EXPECT_TRUE(frame->HasCode("2454"));
    EXPECT_FALSE(frame->HasCode("2609"));
    // An empty code counts as contained.
    EXPECT_TRUE(frame->HasCode(""));
}


TEST_F(MainFrameTest, TheMediaListReplyCollectsTheCodesOfTheFirstCategory)
{
    Open(4);
    auto category = RefPtr<GameCenter::InformationCategory>::Adopt(new GameCenter::InformationCategory());
    category->id = "7";
    // Two items in one category, with the codes of an item separated by commas, so both the
    // splitting and the joining across items are covered.
    for (const char* stocks : { "2330,2317", "2454" }) {
        auto item = RefPtr<GameCenter::InformationView>::Adopt(new GameCenter::InformationView());
        item->stocks = stocks;
        category->media.Add(item);
    }
    center->mediaCategories.Add(category);
    // The first number of a reply is its result. Anything but 0 is a failure, and then the
    // categories already in the data center are not collected.
    manager->SendMessage(MainFrameUI::MsgMediaList, 5, 0); // a failed reply
    EXPECT_EQ(frame->CodeText(), "");
    manager->SendMessage(MainFrameUI::MsgMediaList, 0, 0);
    EXPECT_EQ(frame->CodeText(), "233023172454");
}

// ---- The lecturer edition's bond overview ---------------------------------

// A sender that keeps the address of every request it lists.
class KeepingConnection : public HTTPConnection {
public:
    // Notes an address only after the base class has accepted the request, so a refused one is not
    // counted. The address is copied, as the request may be gone by the time it is read.
    bool Start(HTTPRequest* request) override
    {
        if (!HTTPConnection::Start(request))
            return false;
        urls.push_back(request->url);
        return true;
    }
    // Counts the addresses ending in the given path, whatever server stands before it; an address
    // with a query behind the path does not match. The length is compared first because the
    // subtraction is unsigned: a shorter address would wrap round to a huge position and make
    // compare throw.
    size_t CountSent(const std::string& tail) const
    {
        return size_t(std::count_if(urls.begin(), urls.end(), [&](const std::string& url) {
            return url.size() >= tail.size() && url.compare(url.size() - tail.size(), tail.size(), tail) == 0;
        }));
    }
    std::vector<std::string> urls;
};

// The frame opened for edition 5 with a connection that records its requests. The connection has
// to stay usable until the data center that was given its address is gone.
struct LecturerFrameTest : MainFrameTest {
    static constexpr int32_t kLecturerEdition = 5;
    static constexpr const char* kOverallPath = "api/logic/overall";
    KeepingConnection connection;

    void SetUp() override
    {
        MainFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        // The assignment destroys the data center made by the base SetUp, so the new one must be
        // announced before Open creates a frame that would use it.
        center = std::make_unique<GameCenter>(nullptr, &connection);
        // The daily reset asks for the overview only when there is a token.
        center->lecturerToken = "lecturer-token";
        MainFrameUI::SetDataCenter(center.get());
        Open(kLecturerEdition);
    }
    void TearDown() override
    {
        // The base goes first, since it destroys the frame and the data center; only then are the
        // requests they started released.
        MainFrameTest::TearDown();
        connection.ReleaseAll();
    }
};

TEST_F(LecturerFrameTest, AGoodTokenAsksTheBondOverviewOnTheNextFrameAndTheDailyResetATenthLater)
{
    // Opening the frame must not have asked already, or the counts below would be off by one.
    ASSERT_EQ(connection.CountSent(kOverallPath), 0u);
    // A refused token asks nothing; a good one asks from the next frame, not
    // from its reply.
    manager->SendMessage(MainFrameUI::MsgLecturerToken, 500, 0);
    Frame(0.016f);
    EXPECT_EQ(connection.CountSent(kOverallPath), 0u);
    manager->SendMessage(MainFrameUI::MsgLecturerToken, 0, 0);
    EXPECT_EQ(connection.CountSent(kOverallPath), 0u);
    Frame(0.016f);
    EXPECT_EQ(connection.CountSent(kOverallPath), 1u);
    // One more update checks that the request is sent once and not on every frame.
    Frame(0.016f);
    EXPECT_EQ(connection.CountSent(kOverallPath), 1u);

    // The daily reset with a token asks again a tenth of a second later.
    manager->SendMessage(MainFrameUI::MsgDailyReset, 0, 0);
    // 0.05 s is short of the tenth of a second; together with the next 0.06 s it makes 0.11 s,
    // which is past it.
    Frame(0.05f);
    EXPECT_EQ(connection.CountSent(kOverallPath), 1u);
    Frame(0.06f);
    EXPECT_EQ(connection.CountSent(kOverallPath), 2u);

    // Bonds already loaded: a good token asks nothing.
    auto bond = RefPtr<GameCenter::ConvertibleBond_ZW>::Adopt(new GameCenter::ConvertibleBond_ZW());
    // One bond in the list is enough for the overview to count as loaded.
    center->zwBondOverall.Add(bond);
    manager->SendMessage(MainFrameUI::MsgLecturerToken, 0, 0);
    Frames(0.016f, 2);
    EXPECT_EQ(connection.CountSent(kOverallPath), 2u);
}

// The media edition's categories and list: a failed reply is told once and
// asked again after 2 s, then 4; the good categories ask for the list.
TEST_F(MainFrameTest, AFailedMediaReplyIsToldOnceAndAskedAgainWithABackoff)
{
    // A local of the test body, destroyed before TearDown runs. For that reason the test has to
    // release its frame, its data center and its requests by itself at the end.
    KeepingConnection connection;
    center = std::make_unique<GameCenter>(nullptr, &connection);
    MainFrameUI::SetDataCenter(center.get());
    Open(4);
    frame->FinishStartup();
    Frame(0.016f);
    ASSERT_EQ(connection.urls.size(), 1u) << "the categories";
    int boxes = 0;
    // Reports a failure and follows it to the retry. It counts and hides a visible box, then
    // checks that nothing is asked just before the wait is over and exactly one request just after
    // it. For a wait of 2 s these points are 1.95 s and 2.05 s.
    const auto fail = [&](int32_t id, float wait) {
        manager->SendMessage(id, 500, 0);
        if (frame->MessageBox() && frame->MessageBox()->IsVisible()) {
            ++boxes;
            // Hidden again so that the next call sees only a box opened by its own failure.
            frame->MessageBox()->SetVisible(false);
        }
        const size_t asked = connection.urls.size();
        Frame(wait - 0.05f);
        EXPECT_EQ(connection.urls.size(), asked) << "asked before " << wait << " s";
        Frame(0.1f);
        EXPECT_EQ(connection.urls.size(), asked + 1) << "not asked after " << wait << " s";
    };
    fail(MainFrameUI::MsgMediaCategories, 2);
    // The second failure in a row doubles the wait to 4 s but opens no second box.
    fail(MainFrameUI::MsgMediaCategories, 4);
    EXPECT_EQ(boxes, 1);
    auto category = RefPtr<GameCenter::InformationCategory>::Adopt(new GameCenter::InformationCategory());
    category->id = "7";
    auto item = RefPtr<GameCenter::InformationView>::Adopt(new GameCenter::InformationView());
    item->stocks = "2330";
    category->media.Add(item);
    center->mediaCategories.Add(category);
    // Taken anew, because each retry has added an address.
    const size_t asked = connection.urls.size();
    manager->SendMessage(MainFrameUI::MsgMediaCategories, 0, 0);
    Frame(0.016f);
    EXPECT_EQ(connection.urls.size(), asked + 1) << "the list";
    // The list has a run of failures of its own: its wait starts at 2 s again, and its first
    // failure is told although the categories had already shown a box.
    fail(MainFrameUI::MsgMediaList, 2); // the list's first failure of a run is told
    EXPECT_EQ(boxes, 2);
    manager->SendMessage(MainFrameUI::MsgMediaList, 0, 0);
    EXPECT_EQ(frame->CodeText(), "2330");
    // Same order as in the fixture: frame, update, class pointer, data center, connection.
    // TearDown then finds null pointers and has nothing left to do for them.
    frame->Release();
    frame = nullptr;
    Frame(0);
    MainFrameUI::SetDataCenter(nullptr);
    center.reset();
    connection.ReleaseAll();
}

// ---- Pages the frame hands things to -------------------------------------

// A built page for every interface the frame talks to; it logs what it gets
// as "<class> <what>".
class TalkingPage : public PlaceholderPageUI,
                    public IDetailPage,
                    public IMarketPage,
                    public IRiseFallPage,
                    public IWatchlistPage {
public:
    TalkingPage(const std::string& name, std::vector<std::string>& log) : PlaceholderPageUI(name), m_log(log) { }
    // Passes on the name and the log, so a page made from this one writes to the same place under
    // the same class name.
    UI* New() const override { return new TalkingPage(ClassName(), m_log); }
    // Both values go into one entry; the data "2330|K" with the number 3 is logged as
    // "ViewDetailUI data 2330|K 3".
    void ReceivePageData(const std::string& data, int32_t number) override
    {
        Log("data " + data + " " + std::to_string(number));
    }
    void SetTabIndex(int32_t index) override { Log("tab " + std::to_string(index)); }
    void SetArgumentText(const std::string& text) override { Log("text " + text); }
    void ResetSelection() override { Log("reset"); }
    void ApplyGroupStocks(const std::string& groupId) override { Log("group " + groupId); }
    void SelectStockInList(const std::string& code) override { Log("select " + code); }

private:
    void Log(const std::string& what) { m_log.push_back(ClassName() + " " + what); }
    // A reference to the fixture's vector. It stays good because the pages are deleted in
    // TearDown, before the fixture's members are destroyed.
    std::vector<std::string>& m_log;
};

// Replaces five pages of the frame with logging ones. The single log shared by all of them also
// shows the order in which pages were called.
struct FramePagesTest : MainFrameTest {
    const std::vector<std::string> built { "ViewDetailUI", "MarketPageframeUI", "RiseFallPageframeUI",
                                           "ViewPageframeUI", "ViewBlockUI" };
    std::vector<std::string> log;

    void SetUp() override
    {
        // The makers must be registered before a test calls Open, because the frame makes its
        // pages while it is being created.
        MainFrameTest::SetUp();
        for (const std::string& name : built)
            RegisterPageMaker(name, [this, name]() -> CustomUI* { return new TalkingPage(name, log); });
    }
    void TearDown() override
    {
        // The pages go first, then the makers. The makers are global and hold this fixture's
        // address, so none may stay registered; a null maker brings back the placeholder page.
        MainFrameTest::TearDown();
        for (const std::string& name : built)
            RegisterPageMaker(name, nullptr);
    }
    // A reply message: the result in p1, a text beside it.
    void Reply(int32_t id, int32_t result, const std::string& text = std::string())
    {
        UIMessage message;
        message.id = id;
        message.p1 = result;
        // A reply without a text still carries a pointer to an empty string, not a null pointer.
        message.text = std::make_shared<const std::string>(text);
        manager->SendMessage(message);
    }
};

// Follows data, a tab number and a text to the page each is meant for. The log is compared as a
// whole, so a call too many fails as well as a missing one.
TEST_F(FramePagesTest, DataTabsAndTextsReachTheirPagesWhichThenShow)
{
    Open(0);
    frame->PassToPage("2330|K", 3, "ViewPageframeUI");
    EXPECT_EQ(log, (std::vector<std::string> { "ViewDetailUI data 2330|K 3" }));
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->page->ClassName(), "ViewDetailUI");
    // The third argument of PassToPage is kept as the page to go back to.
    EXPECT_EQ(Shown()->returnPage, "ViewPageframeUI");

    frame->SetPageByIndex(2);
    EXPECT_EQ(Shown()->page->ClassName(), "MarketPageframeUI");
    EXPECT_EQ(frame->PreviousPage(), "ViewDetailUI");
    // Already shown: only the tab changes, the page is not opened again.
    frame->SetPageByIndex(4);
    EXPECT_EQ(Shown()->page->ClassName(), "MarketPageframeUI");
    // Had the page been opened again, the previous page would now be MarketPageframeUI itself.
    EXPECT_EQ(frame->PreviousPage(), "ViewDetailUI");

    frame->OpenRiseFallPage("rise");
    EXPECT_EQ(Shown()->page->ClassName(), "RiseFallPageframeUI");
    EXPECT_EQ(log, (std::vector<std::string> { "ViewDetailUI data 2330|K 3", "MarketPageframeUI tab 2",
                                               "MarketPageframeUI tab 4", "RiseFallPageframeUI text rise" }));
}

// A code picked while the stock-list page is showing is handed over at once. Pressing the page's
// own button hands it over again, because the pending code is not used up by the first time, which
// explains the two equal log entries.
TEST_F(FramePagesTest, AShownWatchlistPageIsHandedTheStockItsOpenerPicked)
{
    Open(0);
    frame->OpenPageByClass("ViewPageframeUI", false, std::string());
    ASSERT_EQ(Shown()->page->ClassName(), "ViewPageframeUI");
    frame->OpenStockInPage("2454", "", "");
    frame->ChangePage(Shown()->key); // pressing its menu button again
    EXPECT_EQ(frame->GetPendingCode(), std::string("2454"));
    EXPECT_EQ(log, (std::vector<std::string> { "ViewPageframeUI select 2454", "ViewPageframeUI select 2454" }));
}

TEST_F(FramePagesTest, PagesNotBuiltYetAreOnlyOpened)
{
    // Takes out the makers from SetUp before the frame is created, so placeholders that know none
    // of the page interfaces stand in. The frame has nobody to hand its data to, but must still
    // open the page.
    for (const std::string& name : built)
        RegisterPageMaker(name, nullptr);
    Open(0);
    frame->PassToPage("2330", 1, "");
    EXPECT_EQ(Shown()->page->ClassName(), "ViewDetailUI");
    frame->SetPageByIndex(1);
    EXPECT_EQ(Shown()->page->ClassName(), "MarketPageframeUI");
    frame->OpenRiseFallPage("x");
    EXPECT_EQ(Shown()->page->ClassName(), "RiseFallPageframeUI");
    EXPECT_TRUE(log.empty());
}

TEST_F(FramePagesTest, TheRegisteredIndexHeaderShowsOverTheMarketPages)
{
    RegisterPageMaker("ViewExponentUI", [this]() -> CustomUI* { return new TalkingPage("ViewExponentUI", log); });
    Open(0);
    frame->ChangePage(frame->MenuButton(1));
    CustomUI* header = frame->GetIndexHeader();
    // Taken out as soon as the header exists and before the assertion after it: a failed ASSERT
    // leaves the test at once, and the maker, which holds this fixture's address, would stay
    // registered.
    RegisterPageMaker("ViewExponentUI", nullptr);
    ASSERT_NE(dynamic_cast<TalkingPage*>(header), nullptr);
    EXPECT_TRUE(header->IsVisible());
    EXPECT_EQ(header->Parent(), frame);
    EXPECT_EQ(frame->GetIndexHeader(), header); // made once
}

// Runs the group replies twice, first with the stock-list page shown and then with the tile page,
// which reacts to fewer of them.
TEST_F(FramePagesTest, WatchlistRepliesReachTheShownGroupPage)
{
    Open(0);
    frame->ChangePage(frame->MenuButton(0));
    ASSERT_EQ(Shown()->page->ClassName(), "ViewPageframeUI");

    // Groups changed: the data center reloads them from the pool text.
    profile->poolDocument = R"({"pool":[{"name":"半導體","id":"7","sort":"0","stockList":[{"symbol":"2330"}]}]})";
    Reply(MainFrameUI::MsgGroupsUploaded, 0);
    ASSERT_EQ(center->watchlistGroups.Count(), 1u);
    EXPECT_EQ(center->watchlistGroups.At(0)->id, "7");
    Reply(MainFrameUI::MsgWatchlistGroups, 0);
    Reply(MainFrameUI::MsgWatchlistGroupStocks, 0, "7");
    EXPECT_EQ(log, (std::vector<std::string> { "ViewPageframeUI reset", "ViewPageframeUI reset",
                                               "ViewPageframeUI group 7" }));
    // Server notices arrive on their own; other failures show their text.
    log.clear();
    Reply(MainFrameUI::MsgWatchlistGroups, 912);
    EXPECT_TRUE(log.empty());
    // The box is made when first needed, so a missing box and a hidden one both mean that nothing
    // was told.
    EXPECT_TRUE(!frame->MessageBox() || !frame->MessageBox()->IsVisible());
    Reply(MainFrameUI::MsgWatchlistGroupStocks, 500, "7");
    EXPECT_TRUE(log.empty());
    ASSERT_NE(frame->MessageBox(), nullptr);
    EXPECT_TRUE(frame->MessageBox()->IsVisible());
    frame->MessageBox()->SetVisible(false);

    // The tile page resets on 27 only; 100 then finds no shown stock-list
    // page after loading every page of the table.
    frame->SwitchToPage(frame->PageKey(2), true);
    ASSERT_EQ(Shown()->page->ClassName(), "ViewBlockUI");
    Reply(MainFrameUI::MsgGroupsUploaded, 0);
    // Two messages but only one reset in the log: the tile page does not react to the second kind
    // of message that reaches the stock-list page.
    Reply(MainFrameUI::MsgWatchlistGroups, 0);
    EXPECT_EQ(log, (std::vector<std::string> { "ViewBlockUI reset" }));
    // Opening the frame loads a single page; by now the search for the stock-list page has loaded
    // the whole table.
    for (const FramePageEntry& entry : frame->Pages())
        EXPECT_TRUE(entry.page->IsLoaded()) << entry.page->ClassName();
}

TEST_F(FramePagesTest, TheSearchButtonOpensTheSearchAndAPickOpensTheStock)
{
    LoadTable<StockPreset>();
    Open(0);
    // Shows the search button in the title bar without going through the start-up chain.
    frame->SetTitleButtons(MainFrameUI::TitleSearch);
    // Without the shell's search the button opens nothing.
    Click(ControlOf(frame, "SearchButton"));
    EXPECT_EQ(frame->SearchDialog(), nullptr);
    EXPECT_EQ(Shown()->page->ClassName(), "MainUI");

    GetFrameHooks().makeStockSearch = MakeFrameStockSearch;
    Click(ControlOf(frame, "SearchButton"));
    auto* search = dynamic_cast<SearchUI*>(frame->SearchDialog());
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->IsVisible());
    EXPECT_EQ(search->Parent(), frame);
    EXPECT_EQ(Shown()->page->ClassName(), "MainUI");

    // The text is a part of a stock's name, not a code. The keys then choose a match, and its code
    // 6770 becomes the pending code, opens the stock-list page and goes into the search history.
    manager->HandleInput(UIManager::Text, 0, 0, 0, "積電");
    Key(VKey::Down);
    Key(VKey::Down);
    Key(VKey::Return);
    EXPECT_FALSE(search->IsVisible());
    EXPECT_STREQ(frame->GetPendingCode(), "6770");
    EXPECT_EQ(Shown()->page->ClassName(), "ViewPageframeUI");
    EXPECT_EQ(profile->SearchHistory, (std::vector<std::string> { "6770" }));

    // Cancel opens nothing; the same dialog comes back.
    frame->ChangePage(frame->MenuButton(3));
    Click(ControlOf(frame, "SearchButton"));
    // The dialog is kept after it closes and shown again, not made a second time.
    EXPECT_EQ(frame->SearchDialog(), search);
    EXPECT_TRUE(search->IsVisible());
    Back();
    EXPECT_FALSE(search->IsVisible());
    EXPECT_EQ(Shown()->page->ClassName(), "ToplegalPageframeUI");
    // This fixture does not clear the preset tables, so the test empties the one it loaded.
    StockPreset::Table().Clear();
}

// ---- Local table refreshes ------------------------------------------------

struct TableRefreshTest : MainFrameTest {
    void SetUp() override
    {
        MainFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        LoadTable<StockPreset>();
        LoadTable<EtfPreset>();
        LoadTable<FuturePreset>();
        LoadTable<ConvertibleBondPreset>();
        Open(0);
    }
    void TearDown() override
    {
        // The tables live on after the fixture, so they are emptied for whichever test comes next.
        StockPreset::Table().Clear();
        EtfPreset::Table().Clear();
        FuturePreset::Table().Clear();
        ConvertibleBondPreset::Table().Clear();
        MainFrameTest::TearDown();
    }
    std::string Saved(const char* name) { return TempDir::Read(documents + "/" + name); }
};

TEST_F(TableRefreshTest, DataSetsRewriteTheStockTableAndSaveItWithTheTime)
{
    ASSERT_NE(Stock("1101"), nullptr);
    ASSERT_NE(Stock("1102"), nullptr);
    // The cells are code, name, date, class and ETF mark. Class 1 is stored as IsListed 1, and
    // class 2 gives the new stock the class text "OTC".
    center->startupText15023b = R"({"Data":[["1101","台泥","2024/05/06","1","0"],)"
                                R"(["9999","新股","2024/05/06","2","0"]]})";
    manager->SendMessage(MainFrameUI::MsgStockClasses, 0, 0);
    EXPECT_EQ(Stock("1101")->IsListed, 1);
    EXPECT_EQ(Stock("1101")->UpdateTime, "2024/05/06");
    // A good set counts as complete: a stock it does not name loses its class.
    EXPECT_EQ(Stock("1102")->IsListed, 0); // missing from the set
    // A code not yet in the table is added as a new row.
    ASSERT_NE(Stock("9999"), nullptr);
    EXPECT_EQ(Stock("9999")->Class, "OTC");

    // For this flag the fifth cell must be exactly "1"; 1102 carries "1.0" and stays unmarked. For
    // the disposal set below, being in the set is enough.
    center->stockFlagText12995b = R"({"Data":[["1101","a","b","c","1"],["1102","a","b","c","1.0"]]})";
    manager->SendMessage(MainFrameUI::MsgSplit, 0, 0);
    EXPECT_EQ(Stock("1101")->InSplit, 1);
    EXPECT_EQ(Stock("1102")->InSplit, 0);
    center->stockFlagText12734b = R"({"Data":[["1102"]]})";
    manager->SendMessage(MainFrameUI::MsgDisposal, 0, 0);
    EXPECT_EQ(Stock("1102")->InDisposal, 1);

    // Created only now, so it counts the table message of the valuation set and not those of the
    // sets before it.
    auto* listener = new Listener();
    ASSERT_TRUE(listener->Create(true));
    // Counted from zero, cell 3 is the PER, cell 4 the yield and cell 6 the EPS; the cells between
    // them are not read into these fields.
    center->stockTableRefreshText = R"({"Data":[["1101","x","y","12.5","4.25","z","3.1"]]})";
    manager->SendMessage(MainFrameUI::MsgValuations, 0, 0);
    EXPECT_FLOAT_EQ(Stock("1101")->PER, 12.5f);
    EXPECT_FLOAT_EQ(Stock("1101")->YIELD, 4.25f);
    EXPECT_FLOAT_EQ(Stock("1101")->EPS, 3.1f);
    EXPECT_NE(Saved("stock.txt").find("9999\t新股"), std::string::npos);
    // The stamp is the current time and cannot be foretold, so only its length is compared with
    // that of a full date and time.
    EXPECT_EQ(profile->LastUpdateTime.size(), std::string("2024/05/06 10:30:00").size());
    EXPECT_EQ(listener->counts[MainFrameUI::MsgTablesChanged], 1);
    listener->Release();

    // A failed reply changes nothing; 401 asks for a new token instead.
    center->startupText15023b = R"({"Data":[]})";
    // The stored set is empty, so applying it in spite of the failed result would set the class of
    // 1101 to 0.
    manager->SendMessage(MainFrameUI::MsgStockClasses, 500, 0);
    EXPECT_EQ(Stock("1101")->IsListed, 1);
}

// Class cells holding no class code (the numbers a broken server sends in
// their place) leave each stock's class as it was: the stocks are still
// offered by the search, as the other cells of the set are taken.
TEST_F(TableRefreshTest, ClassCellsWithoutACodeKeepTheStocksInTheSearch)
{
    for (const char* code : { "2330", "2317", "1101", "1102" })
        ASSERT_NE(Stock(code), nullptr) << code;
    Stock("1102")->IsListed = 1;
    center->startupText15023b = R"({"Data":[["2330","台積電","2024/05/07","NaN","inf"],)"
                                R"(["2317","鴻海","2024/05/07","1e308","2147483649"],)"
                                R"(["1101","台泥","2024/05/07","-12.5","-2147483649"],)"
                                R"(["1102","亞泥","2024/05/07","2","1"]]})";
    manager->SendMessage(MainFrameUI::MsgStockClasses, 0, 0);
    // The date from the same row has arrived, so the row was not skipped; just its class cell was
    // left out.
    EXPECT_EQ(Stock("1101")->UpdateTime, "2024/05/07");
    EXPECT_EQ(Stock("1102")->IsETF, 1);

    frame->SetTitleButtons(MainFrameUI::TitleSearch);
    GetFrameHooks().makeStockSearch = MakeFrameStockSearch;
    Click(ControlOf(frame, "SearchButton"));
    ASSERT_NE(frame->SearchDialog(), nullptr);
    auto* matches = ControlAs<VCListBox>(frame->SearchDialog(), "SearchListBox");
    ASSERT_NE(matches, nullptr);
    const struct {
        const char* typed;
        std::vector<std::string> rows;
    } cases[] = {
        { "2330", { "2330 台積電" } },
        { "2317", { "2317 鴻海" } },
        { "1101", { "1101 台泥" } },
        { "1102", { "1102 亞泥" } },
    };
    VCEdit* input = ControlAs<VCEdit>(frame->SearchDialog(), "StockEdit");
    ASSERT_NE(input, nullptr);
    for (const auto& c : cases) {
        // Emptied first, since the text typed next goes into whatever the field already holds.
        input->SetText("");
        manager->HandleInput(UIManager::Text, 0, 0, 0, c.typed);
        // The comparison covers the complete list, so the stock must be offered, carry its name
        // and be the only match.
        EXPECT_EQ(matches->Items, c.rows) << c.typed;
    }
}

// Valuation cells holding no figure read as no valuation (0, as for a stock
// missing from the set), not as the largest float or a 32-bit limit that the
// pages would draw as "EPS -2147483648.00".
TEST_F(TableRefreshTest, ValuationCellsWithoutAFigureReadAsNone)
{
    // The cells are too large for a float, not a number, or just outside the 32-bit range, which
    // runs from -2147483648 to 2147483647. Each cell is judged alone: the good 12.5 in the second
    // row is kept beside two bad ones.
    center->stockTableRefreshText = R"({"Data":[["1101","x","y","1e308","NaN","z","-2147483649"],)"
                                    R"(["1102","x","y","2147483649","inf","z","12.5"]]})";
    manager->SendMessage(MainFrameUI::MsgValuations, 0, 0);
    EXPECT_EQ(Stock("1101")->PER, 0);
    EXPECT_EQ(Stock("1101")->YIELD, 0);
    EXPECT_EQ(Stock("1101")->EPS, 0);
    EXPECT_EQ(Stock("1102")->PER, 0);
    EXPECT_EQ(Stock("1102")->YIELD, 0);
    EXPECT_FLOAT_EQ(Stock("1102")->EPS, 12.5f);
    const std::string saved = Saved("stock.txt");
    // Looks through the saved file for traces of clamped or converted values: the 32-bit limits,
    // the leading digits of the largest float, and the words for infinity and not-a-number.
    for (const char* garbage : { "2147483648", "2147483647", "340282", "inf", "nan" })
        EXPECT_EQ(saved.find(garbage), std::string::npos) << garbage;
}

// Puts known values into the tables and files, then offers each refresh texts that do not read to
// their end. Nothing may be taken from the part that does read.
TEST_F(TableRefreshTest, TruncatedOrBrokenDataSetsChangeNoRecordAndNoFile)
{
    center->stockTableRefreshText = R"({"Data":[["1101","x","y","12.5","4.25","z","3.1"]]})";
    ASSERT_TRUE(frame->ApplyValuations(center->stockTableRefreshText));
    ASSERT_TRUE(frame->ApplyFuturesList(R"({"Data":[["CDF","1101","台泥","台泥期貨"]]})"));
    // The files are remembered after the good sets; the two fields set by hand below are in memory
    // only, so an unwanted save would change the file as well.
    const std::string stockFile = Saved("stock.txt"), futureFile = Saved("future.txt");
    const std::string stamp = profile->LastUpdateTime;
    ASSERT_EQ(Stock("1101")->CommodityCode, "CDF");
    Stock("1101")->IsListed = 1;
    Stock("1101")->InAttention = 1;

    // The first row is complete and would give 1101 the class 2. Applying rows before the end has
    // been checked would therefore show up in IsListed.
    const std::string truncated = R"({"Data":[["1101","台泥","2024/05/06","2","0"],["1102","亞)";
    const std::vector<std::string> broken = { truncated, "", "<html>busy</html>", R"({"Data":[["1101")" };
    for (const std::string& text : broken) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(frame->ApplyStockClasses(text));
        EXPECT_FALSE(frame->ApplyStockFlag(text, "InAttention"));
        EXPECT_FALSE(frame->ApplyValuations(text));
        EXPECT_FALSE(frame->ApplyFuturesList(text));
        EXPECT_FALSE(frame->ApplyEtfReturns(text));
        EXPECT_EQ(Stock("1101")->IsListed, 1);
        // A refresh that resets the flags before reading the set would show here as 0.
        EXPECT_EQ(Stock("1101")->InAttention, 1);
        EXPECT_FLOAT_EQ(Stock("1101")->PER, 12.5f);
        EXPECT_EQ(Stock("1101")->CommodityCode, "CDF");
        EXPECT_EQ(Saved("stock.txt"), stockFile);
        EXPECT_EQ(Saved("future.txt"), futureFile);
        EXPECT_EQ(profile->LastUpdateTime, stamp);
    }
    // The set itself reads well; it is the unknown flag name that makes the call fail.
    EXPECT_FALSE(frame->ApplyStockFlag(R"({"Data":[["1101"]]})", "NoSuchFlag"));
}

// Data sets of the whole market (4,000 rows as wide as the widest set, the
// ETF returns' 21 cells) are read whole; the same set with other figures and
// a flood of empty arrays after its rows is refused and changes no record
// and no file.
TEST_F(TableRefreshTest, WholeMarketDataSetsAreReadAndAFloodChangesNothing)
{
    // Builds rows of 21 cells that fit all five refreshes: seven cells are written out and the
    // loop adds cells 7 to 20. The figure stands wherever one of them looks for its value, as in
    // cell 3 for the class and the PER or cells 16 to 20 for the ETF returns.
    auto set = [](const char* figure, bool flood) {
        std::string text = R"({"Data":[)";
        for (int i = 0; i < 4000; ++i) {
            text += std::string(i ? "," : "") + R"([")" + std::to_string(100000 + i) + R"(","股)" + std::to_string(i) +
                    R"(","2024/05/06",")" + figure + R"(","1","x",")" + figure + R"(")";
            for (int cell = 7; cell < 21; ++cell)
                text += std::string(R"(,")") + figure + R"(")";
            text += "]";
        }
        return text + (flood ? JsonFlood() : std::string()) + "]}";
    };
    // The refused set carries 5 where the good one has 2, so a single row taken from it would be
    // noticed.
    const std::string whole = set("2", false), flooded = set("5", true);
    // The code of the last row, 100000 + 3999. Finding its values shows that the set was read to
    // the end.
    const std::string last = "103999";
    auto etf = [&] { return dynamic_cast<EtfPreset*>(EtfPreset::Table().FindByKey(last)); };
    auto future = [&] { return dynamic_cast<FuturePreset*>(FuturePreset::Table().FindByKey(last)); };
    // Each case pairs a refresh with a check of what it should have stored; the check runs once
    // after the good set and once more after the refused one.
    const struct {
        const char* label;
        std::function<bool(const std::string&)> apply;
        std::function<bool()> read;
    } cases[] = {
        { "classes", [&](const std::string& t) { return frame->ApplyStockClasses(t); },
          [&] { return Stock(last) && Stock(last)->IsListed == 2 && Stock(last)->IsETF == 1; } },
        { "ETF returns", [&](const std::string& t) { return frame->ApplyEtfReturns(t); },
          [&] { return etf() && etf()->Daily == 2.0f && etf()->Annual == 2.0f; } },
        { "futures", [&](const std::string& t) { return frame->ApplyFuturesList(t); },
          [&] { return future() && future()->Name == "2"; } },
        { "attention", [&](const std::string& t) { return frame->ApplyStockFlag(t, "InAttention"); },
          [&] { return Stock(last) && Stock(last)->InAttention == 1; } },
        { "valuations", [&](const std::string& t) { return frame->ApplyValuations(t); },
          [&] { return Stock(last) && Stock(last)->PER == 2.0f && Stock(last)->EPS == 2.0f; } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(c.apply(whole));
        ASSERT_TRUE(c.read());
        // Read again in each round, because the good set applied just before has rewritten a file.
        const std::string stockFile = Saved("stock.txt"), etfFile = Saved("etf.txt"), futureFile = Saved("future.txt");
        EXPECT_FALSE(c.apply(flooded));
        EXPECT_TRUE(c.read());
        EXPECT_EQ(Saved("stock.txt"), stockFile);
        EXPECT_EQ(Saved("etf.txt"), etfFile);
        EXPECT_EQ(Saved("future.txt"), futureFile);
    }
}

// Futures rows hold the contract code, the stock code, the stock name and the contract name. CDF
// is linked to 1101; XXF is kept in the futures table, but the skip text in its name keeps it from
// being linked to 1102; ZZF names an unknown stock and is still saved.
TEST_F(TableRefreshTest, FuturesAndEtfSetsLinkOnlyKnownStocks)
{
    const std::string skip = GetText(MainFrameUI::kFuturesSkipText);
    // The XXF row is built with this text, and without it there would be nothing in its name to
    // skip.
    ASSERT_FALSE(skip.empty());
    Stock("1102")->CommodityCode = "OLD";
    ASSERT_TRUE(frame->ApplyFuturesList(
        R"({"Data":[["CDF","1101","台泥","台泥期貨"],["XXF","1102","亞泥","亞泥)" + skip + R"(期貨"],["ZZF","0000","無","無"]]})"));
    EXPECT_EQ(Stock("1101")->CommodityCode, "CDF");
    EXPECT_EQ(Stock("1102")->CommodityCode, ""); // reset, and its contract is skipped
    EXPECT_NE(FuturePreset::Table().FindByKey("XXF"), nullptr);
    EXPECT_NE(Saved("future.txt").find("ZZF"), std::string::npos);

    // The five returns are the last of 21 cells, 16 to 20, from Daily with 1.5 to Annual with 5.
    // The second row names no known stock and gives no ETF row.
    ASSERT_TRUE(frame->ApplyEtfReturns(
        R"({"Data":[["1101",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"1.5","2","3","4","5"],["0000"]]})"));
    auto* etf = dynamic_cast<EtfPreset*>(EtfPreset::Table().FindByKey("1101"));
    ASSERT_NE(etf, nullptr);
    // The set brings no name of its own; it is taken from the stock table.
    EXPECT_EQ(etf->Name, Stock("1101")->Name);
    EXPECT_FLOAT_EQ(etf->Daily, 1.5f);
    EXPECT_FLOAT_EQ(etf->Annual, 5.0f);
    EXPECT_EQ(EtfPreset::Table().FindByKey("0000"), nullptr);
}


// A TAB, CR or LF in a server cell never reaches a table file as itself: the
// saved tables, read again as the next start reads them, hold the rows they
// were saved with and stock 1101 keeps its name.
TEST_F(TableRefreshTest, ServerTextCannotRewriteAnotherRecordOfASavedTable)
{
    const std::string name = Stock("1101")->Name;
    // In a raw string these backslashes are plain characters, and the JSON reader turns them into
    // real control characters. Written to a tab-separated file as they are, they would end the row
    // and begin another one with 1101 in the key column.
    const std::string hijack = R"(\r\n1\t2\t1101\tHIJACKED)";
    ASSERT_TRUE(frame->ApplyStockClasses(R"({"Data":[["9999","新)" + hijack + R"(","2024/05/06","2","0"]]})"));
    ASSERT_TRUE(frame->ApplyFuturesList(R"({"Data":[["ZZF","9999","新)" + hijack + R"(","期)" + hijack + R"("]]})"));
    // Has to follow the stock set, because the ETF row is made only for a known stock and copies
    // the name of 9999 from it.
    ASSERT_TRUE(frame->ApplyEtfReturns(R"({"Data":[["9999",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"1","2","3","4","5"]]})"));
    ASSERT_TRUE(frame->ApplyValuations(R"({"Data":[["1101","x","y","12.5","4.25","z","3.1"]]})"));
    // Each control character has become one space, so the CR and LF together leave two.
    const std::string clean = "新  1 2 1101 HIJACKED";
    EXPECT_EQ(Stock("9999")->Name, clean);

    // Within this test the type hides the fixture's function of the same name; the files are
    // loaded as tables here, not read as text.
    struct Saved {
        PresetDB& table;
        const char* file;
    };
    for (const Saved& saved : { Saved { StockPreset::Table(), "stock.txt" }, Saved { EtfPreset::Table(), "etf.txt" },
                                Saved { FuturePreset::Table(), "future.txt" } }) {
        SCOPED_TRACE(saved.file);
        const int32_t count = saved.table.Count();
        // Emptied first, so the count afterwards comes from the file alone; a row split in two
        // would change it.
        saved.table.Clear();
        ASSERT_TRUE(saved.table.Load(documents + "/" + saved.file, true));
        EXPECT_EQ(saved.table.Count(), count);
    }
    ASSERT_NE(Stock("1101"), nullptr);
    EXPECT_EQ(Stock("1101")->Name, name);
    ASSERT_NE(Stock("9999"), nullptr);
    EXPECT_EQ(Stock("9999")->Name, clean);
    auto* future = dynamic_cast<FuturePreset*>(FuturePreset::Table().FindByKey("ZZF"));
    ASSERT_NE(future, nullptr);
    EXPECT_EQ(future->StockName, clean);
    EXPECT_EQ(future->Name, "期  1 2 1101 HIJACKED");
    auto* etf = dynamic_cast<EtfPreset*>(EtfPreset::Table().FindByKey("9999"));
    ASSERT_NE(etf, nullptr);
    EXPECT_EQ(etf->Name, clean);
}

// The link goes to the bond with the latest receive date among those not expired. An empty expiry
// date counts as not expired, and a stock left without such a bond loses its old link.
TEST_F(TableRefreshTest, EachStockLinksItsUnexpiredBondOfTheLatestReceiveDate)
{
    struct BondCase {
        const char* cbId;
        const char* stockId;
        const char* receiveDate;
        const char* expiryDate;
    };
    // For 1101 the later date wins, so 11012 beats 11011. The three bonds of 1102 share a date,
    // and 11023 stands between the smaller ids, so neither taking the first row nor taking the
    // last would give the right answer.
    const BondCase cases[] = {
        { "11011", "1101", "2024/01/05", "" },
        { "11012", "1101", "2024/02/01", "2999/01/01 00:00:00" },
        { "11021", "1102", "2024/03/01", "" },
        { "11023", "1102", "2024/03/01", "" }, // same date: the greater id
        { "11022", "1102", "2024/03/01", "" },
        { "11031", "1103", "2024/04/01", "2001/01/01 00:00:00" }, // expired: no link
    };
    std::vector<std::unique_ptr<ConvertibleBondPreset>> made;
    // Borrowed pointers for the call; the objects stay in made until the end of the test.
    std::vector<const ConvertibleBondPreset*> bonds;
    for (const BondCase& c : cases) {
        made.push_back(std::make_unique<ConvertibleBondPreset>());
        made.back()->cbId = c.cbId;
        made.back()->stockId = c.stockId;
        made.back()->receiveDate = c.receiveDate;
        made.back()->expiryDate = c.expiryDate;
        bonds.push_back(made.back().get());
    }
    Stock("1103")->ConvertibleBonds = "OLD";
    EXPECT_FALSE(frame->ApplyConvertibleBonds({}));
    EXPECT_EQ(Stock("1103")->ConvertibleBonds, "OLD"); // no bonds: no table changes
    ASSERT_TRUE(frame->ApplyConvertibleBonds(bonds));
    EXPECT_EQ(Stock("1101")->ConvertibleBonds, "11012");
    EXPECT_EQ(Stock("1101")->CB_ReceiveDate, "2024/02/01");
    EXPECT_EQ(Stock("1102")->ConvertibleBonds, "11023");
    EXPECT_EQ(Stock("1103")->ConvertibleBonds, "");
    // The expired bond is left out of the link only; the table and its file keep all six.
    EXPECT_EQ(ConvertibleBondPreset::Table().Count(), 6);
    EXPECT_NE(Saved("convertible.txt").find("11031"), std::string::npos);
    for (auto& bond : made)
        bond.release()->Release(); // reference-counted: one reference each
}

// The start-up chain's bond records become the bond table on message 241:
// every field of the record lands in the row's field of the same place.
TEST_F(TableRefreshTest, TheDataCentersBondsBecomeTheBondTable)
{
    auto bond = MakeRef<GameCenter::ConvertibleBond>();
    // The members of the record are named by place, not by meaning, so every one gets a value that
    // tells it apart from the others, and a swapped pair would be noticed.
    bond->text0 = "11019";
    bond->text3 = "台泥九";
    bond->text1 = "1101";
    bond->text2 = "台泥";
    bond->text15 = "2024/05/01";
    bond->text21 = "2999/01/01 00:00:00";
    bond->cell12 = 32.5f;
    bond->cell6 = 3000;
    bond->cell28 = 1234567.5;
    bond->text33 = "2025/01/02";
    bond->detail20 = 77;
    bond->detailText7 = "2029/05/01";
    center->convertibleBonds.Add(bond);
    manager->SendMessage(MainFrameUI::MsgConvertibleBonds, 0, 0);
    auto* row = dynamic_cast<ConvertibleBondPreset*>(ConvertibleBondPreset::Table().FindByKey("11019"));
    ASSERT_NE(row, nullptr);
    // Only this bond is left, whatever rows SetUp loaded: the records replace the table and are
    // not added to it.
    EXPECT_EQ(ConvertibleBondPreset::Table().Count(), 1);
    EXPECT_EQ(row->name, "台泥九");
    EXPECT_EQ(row->stockId, "1101");
    EXPECT_EQ(row->stockName, "台泥");
    EXPECT_EQ(row->receiveDate, "2024/05/01");
    EXPECT_EQ(row->expiryDate, "2999/01/01 00:00:00");
    EXPECT_FLOAT_EQ(row->conversionPrice, 32.5f);
    EXPECT_EQ(row->amount, 3000);
    EXPECT_DOUBLE_EQ(row->endMonthBalance, 1234567.5);
    EXPECT_EQ(row->endStopingConversion, "2025/01/02");
    EXPECT_EQ(row->issueAmount14399, 77);
    EXPECT_EQ(row->expiryDate14399, "2029/05/01");
    // The same message links the stocks too, so no second step is needed after the table has been
    // filled.
    EXPECT_EQ(Stock("1101")->ConvertibleBonds, "11019");
    EXPECT_NE(Saved("convertible.txt").find("11019"), std::string::npos);

    // No bonds in the data center: the table stays.
    center->convertibleBonds.Clear();
    manager->SendMessage(MainFrameUI::MsgConvertibleBonds, 0, 0);
    EXPECT_EQ(ConvertibleBondPreset::Table().Count(), 1);
}

// ---- Web pictures -------------------------------------------------------

TEST(WebImageCachePath, NamesEachAddressApartAndStaysInTheFolder)
{
    // The folder is given without a closing slash, yet the paths checked below have one after it;
    // the picture fixture gives the slash itself.
    InitWebImageCache(nullptr, "/cache/pictures");
    const std::string a = ImageCachePath("https://a.example/news/1/Pic.PNG");
    const std::string b = ImageCachePath("https://b.example/other/Pic.PNG");
    EXPECT_NE(a, b);
    EXPECT_EQ(a, ImageCachePath("https://a.example/news/1/Pic.PNG"));
    // The extension comes out in lower case, although the addresses end in ".PNG".
    for (const std::string& url : { a, b })
        EXPECT_EQ(url.substr(url.size() - 4), ".png");
    // Parent folders, escaped slashes, a slash in the extension, a query, an address without a
    // slash and an empty one.
    const std::vector<std::string> odd = { "https://x.example/../../etc/passwd", "..", "https://x/a/..%2f..%2fb.jpg",
                                           "https://x/a.p/ng", "https://x/y.jpeg?size=2", "noslash", "" };
    for (const std::string& url : odd) {
        const std::string path = ImageCachePath(url);
        SCOPED_TRACE(url + " -> " + path);
        // Stops the test on a mismatch, since the file name below is cut off by the length of this
        // prefix.
        ASSERT_EQ(path.rfind("/cache/pictures/", 0), 0u);
        const std::string name = path.substr(std::string("/cache/pictures/").size());
        EXPECT_EQ(name.find('/'), std::string::npos);
        EXPECT_EQ(name.find(".."), std::string::npos);
    }
    // The query is not part of the extension: the last five characters are ".jpeg" and not the end
    // of "size=2".
    EXPECT_EQ(ImageCachePath("https://x/y.jpeg?size=2").substr(ImageCachePath("https://x/y.jpeg?size=2").size() - 5),
              ".jpeg");
}

// Runs the picture cache on a connection whose requests the test answers by hand, with a real
// folder for the cache files.
struct WebPictureTest : DialogTest {
    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        VCBitmapManager::SetCurrent(&bitmaps);
        folder = documents + "/pictures/";
        // Made here so that it exists and is empty at the start; the test without a cache path
        // relies on both.
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        InitWebImageCache(&connection, folder);
    }
    void TearDown() override
    {
        // The cache and the bitmap manager are reached through global pointers into this fixture,
        // so both are taken back before its members are destroyed.
        InitWebImageCache(nullptr, std::string());
        VCBitmapManager::SetCurrent(nullptr);
        DialogTest::TearDown();
    }
    // Answers the running request with a 2 x 2 RGBA picture.
    void Answer(HTTPRequest* request)
    {
        // Two by two pixels of four bytes each, 16 bytes in all.
        const uint8_t pixels[16] = { 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255 };
        // The picture is attached before Finish, because it is during Finish that the finished
        // request is used.
        connection.SetReplyImage(request, pixels, 2, 2, HTTPRequest::PixelsRGBA);
        connection.Finish(request, HTTPRequest::Done, 200);
    }
    VCBitmapManager bitmaps;
    HTTPConnection connection;
    std::string folder;
};

// The first call starts the download and returns false, later calls return false while the request
// runs, and once the file is there a call returns true with the picture. The caller keeps the
// request between calls; it is what prevents a second download.
TEST_F(WebPictureTest, APictureIsDownloadedOnceWrittenToItsCacheFileAndThenServedFromIt)
{
    const std::string url = "https://img.example/news/Pic.PNG";
    const std::string path = ImageCachePath(url);
    VCBitmap* picture = nullptr;
    RefPtr<HTTPRequest> request;
    EXPECT_FALSE(LoadWebImage(url, path, picture, request, false));
    ASSERT_TRUE(request);
    EXPECT_EQ(connection.InFlightCount(), 1u);
    EXPECT_FALSE(LoadWebImage(url, path, picture, request, false)); // still running: no second request
    EXPECT_EQ(connection.InFlightCount(), 1u);
    Answer(request.Get());
    struct stat info {};
    // The file is there before LoadWebImage is called again, so it was written when the request
    // finished and not by the next call.
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    EXPECT_TRUE(LoadWebImage(url, path, picture, request, false));
    ASSERT_NE(picture, nullptr);
    // Another address with the same last segment has its own file.
    VCBitmap* other = nullptr;
    RefPtr<HTTPRequest> otherRequest;
    EXPECT_FALSE(LoadWebImage("https://elsewhere.example/Pic.PNG", ImageCachePath("https://elsewhere.example/Pic.PNG"),
                              other, otherRequest, false));
    // A picture from the wrong cache file would be given at once; a null picture with a new
    // request shows that the first file was not used.
    EXPECT_EQ(other, nullptr);
    EXPECT_TRUE(otherRequest);
    // The second download is never answered, so it is dropped here and not left to the fixture.
    connection.ReleaseAll();
}

TEST_F(WebPictureTest, WithoutACachePathThePictureIsDecodedInMemoryAndRegisteredOnce)
{
    const std::string url = "https://img.example/avatar";
    VCBitmap* picture = nullptr;
    RefPtr<HTTPRequest> request;
    EXPECT_FALSE(LoadWebImage(url, "", picture, request, false));
    ASSERT_TRUE(request);
    Answer(request.Get());
    // With an empty path there is no file to fall back on; the picture comes from the answered
    // request.
    EXPECT_TRUE(LoadWebImage(url, "", picture, request, false));
    ASSERT_NE(picture, nullptr);
    VCBitmap* again = nullptr;
    EXPECT_TRUE(LoadWebImage(url, "", again, request, false));
    // The same object comes back for a new pointer, so the picture was found by its address and
    // not decoded a second time.
    EXPECT_EQ(again, picture);
    // rmdir succeeds only on an empty folder, so this proves that nothing was written to the
    // cache.
    EXPECT_EQ(rmdir(folder.c_str()), 0); // no file was written
    // An empty address is refused outright.
    EXPECT_FALSE(LoadWebImage("", "", again, request, false));
}

} // namespace
