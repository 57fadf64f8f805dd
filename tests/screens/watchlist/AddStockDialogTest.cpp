// The add-to-groups and group-name dialogs on their real layouts, with a data
// center filled from a pool text (no service).
#include "DialogFixture.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/StockGroup.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StockPreset.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/watchlist/AddGroupUI.h"
#include "screens/watchlist/AddStockUI.h"
#include "screens/watchlist/SearchUI.h"
#include "support/MediaTables.h"
#include "ui/ChildHolder.h"
#include "ui/UIMessage.h"

namespace {

// Consecutive numbers as text: Codes(3) gives "1101", "1102", "1103". Codes(50) ends at "1150", so
// these groups never contain 2317 or 2330 by accident.
std::vector<std::string> Codes(size_t count, size_t first = 1101)
{
    std::vector<std::string> codes;
    for (size_t i = 0; i < count; ++i)
        codes.push_back(std::to_string(first + i));
    return codes;
}

// Both dialogs hang on one owner screen, whose closed list records how each was closed. The center
// is built without connections, so groups come only from Fill and an upload cannot leave.
struct WatchlistDialogTest : DialogTest {
    std::unique_ptr<Profile> profile;
    std::unique_ptr<GameCenter> center;
    OwnerScreen* owner { nullptr };
    std::unique_ptr<ChildHolder<AddStockUI>> holder;

    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(LoadMediaStockTable());
        profile = std::make_unique<Profile>(documents + "/");
        // Current is a bare pointer to the fixture's profile, so TearDown clears it before the
        // profile is destroyed.
        Profile::Current = profile.get();
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        owner = new OwnerScreen();
        ASSERT_TRUE(owner->Create(true));
        holder = std::make_unique<ChildHolder<AddStockUI>>(owner);
    }
    void TearDown() override
    {
        // The holder goes while its owner screen is still up. The center goes last, after the base
        // teardown, because dialogs were given its raw pointer through SetCenter.
        holder.reset();
        Profile::Current = nullptr;
        StockPreset::Table().Clear();
        DialogTest::TearDown();
        center.reset();
    }
    // The groups are written as pool text and read back through LoadStockPool, so the tests get
    // them the way a stored pool would supply them.
    void Fill(const std::vector<WatchlistGroupText>& groups) { center->LoadStockPool(WriteWatchlistTexts(groups).kept); }
    // The center and the stock are set before the dialog is shown, and one frame runs before the
    // caller reads rows or controls. Repeated calls go through the same holder.
    AddStockUI* Open(const std::string& code)
    {
        AddStockUI* dialog = holder->Get();
        EXPECT_NE(dialog, nullptr);
        dialog->SetCenter(center.get());
        dialog->SetStock(code);
        dialog->ShowModal(true);
        Frame(0.05f);
        return dialog;
    }
    // The middle of a row in window pixels.
    static void RowPoint(AddStockUI* dialog, size_t row, int32_t& x, int32_t& y)
    {
        VisualComponent* list = ControlOf(dialog, "ItemListPanel");
        VCScrollBar* bar = ControlAs<VCScrollBar>(dialog, "ScrollBar");
        const AddStockRow& r = *dialog->Rows()[row];
        x = list->Left + r.width / 2;
        // A row's top counts from the start of the scrolled content, so the scroll position is
        // subtracted. With the list at 100, a row top of 80, a scroll of 30 and a height of 40, y
        // is 100 + 80 - 30 + 20 = 170.
        y = list->Top + r.top - (bar ? bar->Position : 0) + r.height / 2;
    }
    // Presses the row's middle and releases it there, or drag pixels lower after a move. With a
    // drag of 0 no move is sent at all.
    static void Tap(AddStockUI* dialog, size_t row, int32_t drag = 0)
    {
        int32_t x = 0, y = 0;
        RowPoint(dialog, row, x, y);
        dialog->PressList(x, y);
        if (drag) {
            dialog->DragList(x, y + drag);
            dialog->ReleaseList(x, y + drag);
        } else {
            dialog->ReleaseList(x, y);
        }
    }
    // A screen may have no message box yet, so the pointer is tested before its visibility.
    bool BoxShown(UI* screen) const { return screen->MessageBox() && screen->MessageBox()->IsVisible(); }
};

TEST_F(WatchlistDialogTest, EveryLayoutHoldsTheControlsItsDialogBinds)
{
    struct Layout {
        UI* screen;
        std::vector<std::string> names;
    };
    AddStockUI* add = holder->Get();
    ChildHolder<EditGroupUI> names(owner);
    ASSERT_NE(add, nullptr);
    ASSERT_NE(names.Get(), nullptr);
    const Layout layouts[] = {
        { add, { "BgPanel", "ItemListPanel", "GroupPanel", "FullPanel", "LinePanel", "CheckBox", "TitleLabel",
                 "GroupLabel", "NameEdit", "OkButton", "CancelButton", "ScrollBar", "BasePanel" } },
        { names.Get(), { "BgPanel", "CodeEdit", "MainLabel", "OkButton", "CancelButton" } },
    };
    for (const Layout& layout : layouts)
        for (const std::string& name : layout.names)
            EXPECT_NE(ControlOf(layout.screen, name), nullptr) << layout.screen->ClassName() << " " << name;
    // The class name and the layout file differ here: EditGroupUI loads addgroupui.xml.
    EXPECT_EQ(names.Get()->LayoutFileName(), "addgroupui.xml");
    EXPECT_EQ(names.Get()->ClassName(), "EditGroupUI");
}

TEST_F(WatchlistDialogTest, RowsShowHeldTicksAndFullGroups)
{
    std::vector<std::string> full = Codes(50);
    // 49 codes plus 2330 make 50, the same size as the "Fifty" group. The two differ only in
    // holding the stock, which shows that full marks a group of 50 only when the stock is not in
    // it.
    std::vector<std::string> heldFull = Codes(49);
    heldFull.push_back("2330");
    Fill({ { "Held", "1", { "2317", "2330" } }, { "Fortynine", "2", Codes(49) }, { "Fifty", "3", full },
           { "Held\nfifty", "4", heldFull } });
    AddStockUI* dialog = Open("2330");
    ASSERT_EQ(dialog->Rows().size(), 4u);
    const auto& rows = dialog->Rows();
    EXPECT_TRUE(rows[0]->held && rows[0]->ticked && !rows[0]->full);
    EXPECT_TRUE(!rows[1]->held && !rows[1]->ticked && !rows[1]->full);
    EXPECT_TRUE(!rows[2]->held && rows[2]->full);
    EXPECT_TRUE(rows[3]->held && rows[3]->ticked && !rows[3]->full);
    // The line break in the group's name is gone from the row.
    EXPECT_EQ(rows[3]->name, "Heldfifty");
    VCLabel* title = ControlAs<VCLabel>(dialog, "TitleLabel");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->Visible);
    EXPECT_NE(title->Caption.find("2330"), std::string::npos);

    // 49 codes take the stock; a full row is never hit; a held group of 50
    // can be unticked and ticked again.
    Tap(dialog, 1);
    EXPECT_TRUE(rows[1]->ticked);
    int32_t x = 0, y = 0;
    RowPoint(dialog, 2, x, y);
    // The point is the middle of the row, so a null result means the row is refused, not that the
    // point missed it.
    EXPECT_EQ(dialog->FindRowAt(x, y), nullptr);
    Tap(dialog, 2);
    EXPECT_FALSE(rows[2]->ticked);
    Tap(dialog, 3);
    EXPECT_FALSE(rows[3]->ticked);
    // Neither the tap on the full row nor the untick brings up a message box.
    EXPECT_FALSE(BoxShown(dialog));
    Tap(dialog, 3);
    EXPECT_TRUE(rows[3]->ticked);
}

TEST_F(WatchlistDialogTest, ADragBeyondTheThresholdTicksNothing)
{
    std::vector<WatchlistGroupText> groups;
    // Thirty empty groups overflow the list, so a vertical drag has something to scroll and none
    // of the rows is full.
    for (int i = 0; i < 30; ++i)
        groups.push_back({ "G" + std::to_string(i), std::to_string(i + 1), {} });
    Fill(groups);
    for (int32_t scale : { 1, 2 }) {
        SCOPED_TRACE(scale);
        // The thresholds are 10 and then 20 pixels, so a limit fixed in the dialog would fail one
        // of the rounds. The second round also needs the first round's tick gone after reopening,
        // or its first tap would untick the row.
        CustomUI::SetDragThreshold(10 * scale);
        AddStockUI* dialog = Open("2330");
        ASSERT_GT(ControlAs<VCScrollBar>(dialog, "ScrollBar")->Max, 0); // more rows than fit
        // A drag of the threshold is still a tap; one pixel more is a drag.
        Tap(dialog, 0, CustomUI::DragThreshold());
        EXPECT_TRUE(dialog->Rows()[0]->ticked);
        Tap(dialog, 0, CustomUI::DragThreshold() + 1);
        // The tick from the tap before must survive: had the longer drag counted as a tap, it
        // would have toggled the row off.
        EXPECT_TRUE(dialog->Rows()[0]->ticked);
        dialog->SetVisible(false);
    }
}

TEST_F(WatchlistDialogTest, OkWithoutChangesClosesAsCancelAndWithoutAStockAsksForOne)
{
    Fill({ { "A", "1", { "2317" } } });
    AddStockUI* dialog = holder->Get();
    dialog->SetCenter(center.get());
    // Shown directly and not through Open, so that no stock is set when Confirm runs.
    dialog->ShowModal(true);
    dialog->Confirm();
    EXPECT_TRUE(BoxShown(dialog)); // text 82
    EXPECT_TRUE(dialog->IsVisible());
    dialog->MessageBox()->SetVisible(false);
    // A code the stock table lacks changes nothing.
    dialog->SetStock("0000X");
    EXPECT_EQ(dialog->Stock(), "");
    dialog->SetVisible(false);
    Open("2330");
    // A marker no real pool text would equal: if it is still there at the end, closing wrote
    // nothing to the profile.
    profile->poolDocument = "kept";
    // Drops the record of earlier closes, so that the list compared below holds only the one
    // caused by Return.
    owner->closed.clear();
    Key(VKey::Return);
    Frame(0.05f);
    EXPECT_FALSE(dialog->IsVisible());
    // The same result 2 that the name dialog reports when Return cancels it.
    EXPECT_EQ(owner->closed, (std::vector<std::string> { "AddStockUI=2" }));
    EXPECT_EQ(profile->poolDocument, "kept");
}

TEST_F(WatchlistDialogTest, AnUnsentUploadKeepsTicksAndThePoolText)
{
    Fill({ { "A", "1", { "2317" } }, { "B", "2", {} } });
    AddStockUI* dialog = Open("2330");
    profile->poolDocument = "kept";
    Tap(dialog, 0);
    dialog->Confirm(); // this data center has no connection
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_TRUE(dialog->Rows()[0]->ticked);
    EXPECT_EQ(profile->poolDocument, "kept");
    // A reply to an upload it did not send is not its own.
    UIMessage reply { GameCenter::kUploadGroupsMessage, 0, 0, nullptr, nullptr };
    bool handled = false;
    dialog->OnMessage(reply, handled);
    EXPECT_FALSE(handled);
    EXPECT_TRUE(dialog->IsVisible());
}

TEST_F(WatchlistDialogTest, TheNameDialogChecksTheNameAndReturnCancels)
{
    ChildHolder<EditGroupUI> holder2(owner);
    EditGroupUI* names = holder2.Get();
    ASSERT_NE(names, nullptr);
    VCEdit* edit = ControlAs<VCEdit>(names, "CodeEdit");
    ASSERT_NE(edit, nullptr);
    names->SetTitle("改名");
    EXPECT_EQ(ControlAs<VCLabel>(names, "MainLabel")->Caption, "改名");
    names->SetInitialName("半導體");
    names->ShowModal(true);
    EXPECT_EQ(names->GetName(), "半導體");
    struct Case {
        const char* name;
        bool accepted;
    };
    // An empty name, one with a blank and one with a double quote are refused; Chinese characters
    // mixed with digits pass.
    for (const Case& c : { Case { "", false }, Case { "a b", false }, Case { "a\"b", false },
                           Case { "台積2330", true } }) {
        SCOPED_TRACE(c.name);
        names->ShowModal(true);
        edit->SetText(c.name);
        names->OnOk();
        // A refused name keeps the dialog open with a message box over it, while an accepted one
        // closes it without a box.
        EXPECT_EQ(names->IsVisible(), !c.accepted);
        EXPECT_EQ(BoxShown(names), !c.accepted);
        // The box is hidden after each case, so the next BoxShown reports only its own case.
        if (names->MessageBox())
            names->MessageBox()->SetVisible(false);
        EXPECT_EQ(names->GetName(), c.name); // the typed text stays
    }
    // Shown again without a new name: the box keeps its text; Return cancels.
    owner->closed.clear();
    names->ShowModal(true);
    EXPECT_EQ(names->GetName(), "台積2330");
    Key(VKey::Return);
    Frame(0.05f);
    EXPECT_FALSE(names->IsVisible());
    EXPECT_EQ(owner->closed, (std::vector<std::string> { "EditGroupUI=2" }));
}

TEST_F(WatchlistDialogTest, AHistoryRowsAddControlOpensTheDialogWithItsStock)
{
    // The history is filled before the search screen is created and shown, which gives it exactly
    // one row.
    profile->SearchHistory = { "2317" };
    ChildHolder<SearchUI> searchHolder(owner);
    SearchUI* search = searchHolder.Get();
    ASSERT_NE(search, nullptr);
    search->SetCenter(center.get());
    search->ShowModal(true);
    Frame(0.05f);
    ASSERT_EQ(search->HistoryRows().size(), 1u);
    VisualComponent* add = ControlOf(search, "AddPanel");
    VisualComponent* list = ControlOf(search, "StockListPanel");
    ASSERT_TRUE(add && list);
    const int32_t x = add->Left + add->Width / 2;
    // The x comes from the add control and y from the first history row, which starts at the
    // list's top. Together they hit the add column of that row and not its stock.
    const int32_t y = list->Top + search->HistoryRows()[0].height / 2;
    search->PressHistory(x, y);
    search->ReleaseHistory(x, y);
    AddStockUI* dialog = search->PeekAddStockUI();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(dialog->Stock(), "2317");
    // The dialog opens over the search screen, which must not close for it.
    EXPECT_TRUE(search->IsVisible());
}

} // namespace
