// The group editor and the batch add-to-groups dialog on their real layouts,
// with a data center filled from a pool text (no service), and the drag list
// both use.
#include "DialogFixture.h"

#include <climits>

#include "datacenter/GameCenter.h"
#include "datacenter/records/StockGroup.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StockPreset.h"
#include "engine/text/FormatText.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/watchlist/AddGroupUI.h"
#include "screens/watchlist/AddStockBatchUI.h"
#include "screens/watchlist/GroupEditUI.h"
#include "support/MediaTables.h"
#include "ui/ChildHolder.h"
#include "ui/MessageBoxUI.h"
#include "ui/UIMessage.h"

namespace {

// ---- the drop rule and the make-room shift alone ----

struct BandRow {
    // `y` is the row's top and `height` its size, both in list pixels. `id` just lets the test
    // tell the rows apart after they were moved.
    int32_t y { 0 };
    int32_t height { 0 };
    bool hover { false };
    bool deleted { false };
    int id { 0 };
};
// A deleted row stays in the vector but does not count as shown, so a drop can place it behind the
// shown rows.
bool ReorderRowShown(const BandRow& row) { return !row.deleted; }

// Builds three rows with tops 0, g and 2 * g and ids 1 to 3, drops row `dragged` at height `p`,
// and returns the ids in their new order. The default for `deleted` lies past the end, so no row
// is hidden.
std::vector<int> DropOrder(int32_t g, size_t dragged, int32_t p, size_t deleted = 99)
{
    std::vector<std::unique_ptr<BandRow>> rows;
    for (int i = 0; i < 3; ++i) {
        auto row = std::make_unique<BandRow>();
        row->y = i * g;
        row->height = g;
        row->id = i + 1;
        rows.push_back(std::move(row));
    }
    if (deleted < rows.size())
        rows[deleted]->deleted = true;
    // The pointer stays good while the vector is reordered, since moving a unique_ptr does not
    // move the row it owns.
    const BandRow* moving = rows[dragged].get();
    DropReorderRow(rows, moving, p);
    std::vector<int> ids;
    for (const auto& row : rows)
        ids.push_back(row->id);
    return ids;
}

TEST(ReorderList, DropsIntoBeforeDraggedAfterAndHiddenRows)
{
    // An even height keeps the half-row positions exact: g * 5 / 2 is 160, g * 3 / 2 is 96 and g /
    // 2 is 32.
    const int32_t g = 64;
    struct Case {
        size_t dragged;
        int32_t p;
        size_t deleted;
        std::vector<int> order;
    } cases[] = {
        { 0, g * 5 / 2, 99, { 2, 3, 1 } }, // compared with 3.5 g: both go before
        { 2, g * 3 / 2, 99, { 1, 3, 2 } },
        { 1, g + g / 2, 99, { 1, 2, 3 } }, // inside its own band
        { 0, g / 2, 99, { 1, 2, 3 } }, // a press and release on the handle without moving
        { 0, g * 5 / 2, 1, { 3, 1, 2 } }, // a hidden row goes last
        { 2, -g, 99, { 3, 1, 2 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DropOrder(g, c.dragged, c.p, c.deleted), c.order) << c.dragged << " at " << c.p;
    // A row that is not in the list changes nothing.
    std::vector<std::unique_ptr<BandRow>> rows;
    rows.push_back(std::make_unique<BandRow>());
    BandRow stranger;
    // The size alone would not show a slot emptied by a move, so the pointer is checked as well.
    DropReorderRow(rows, &stranger, 10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0], nullptr);
}

TEST(ReorderList, RowsMakeRoomWhileTheFirstIsDragged)
{
    // With 50 pixels a row, the two cases put the dragged top at 60 and at 110.
    const int32_t g = 50;
    // The first of three dragged with its top at 1.2 g, then at 2.2 g.
    struct Case {
        int32_t draggedTop;
        int32_t second;
        int32_t third;
    } cases[] = { { g * 12 / 10, 0, 2 * g }, { g * 22 / 10, 0, g } };
    for (const Case& c : cases) {
        // A row's top plus its shift is where it is shown. At 60 the second row shifts by -50 to 0
        // and the third stays at 100; at 110 the third shifts by -50 as well, to 50.
        EXPECT_EQ(g + ReorderShift(g, 0, c.draggedTop, g, g), c.second);
        EXPECT_EQ(2 * g + ReorderShift(2 * g, 0, c.draggedTop, 2 * g, g), c.third);
    }
    // The third dragged up past the first: the first moves down one row.
    EXPECT_EQ(ReorderShift(0, 2 * g, -5, 0, g), g);
}

// ---- both dialogs on their layouts ----


std::vector<std::string> Codes(size_t count, size_t first = 1101)
{
    // The codes are consecutive numbers: Codes(44) runs from 1101 to 1144.
    std::vector<std::string> codes;
    for (size_t i = 0; i < count; ++i)
        codes.push_back(std::to_string(first + i));
    return codes;
}

// A clock that stands still, so that groups added one after another all fall into the same second.
time_t FixedMoment()
{
    return 1718000000; // 2024-06-10 14:13:20 in Taiwan
}

// The dialogs work on a center without a service, so what they would upload is read through
// GroupsToWrite and HasChanges. Fill sets the groups, OpenEditor and OpenBatch show a dialog over
// them, and hiding a dialog without Ok leaves the center's groups as they were.
struct GroupDialogTest : DialogTest {
    std::unique_ptr<Profile> profile;
    std::unique_ptr<GameCenter> center;
    OwnerScreen* owner { nullptr };
    std::unique_ptr<ChildHolder<GroupEditUI>> editors;
    std::unique_ptr<ChildHolder<AddStockBatchUI>> batches;

    void SetUp() override
    {
        DialogTest::SetUp();
        // A fatal failure in the base ends just the base's SetUp, so it has to be asked for here.
        if (HasFatalFailure())
            return;
        // Codes are checked against the stock table: a code it does not know gets no visible row,
        // and the search needs its names.
        ASSERT_TRUE(LoadMediaStockTable());
        profile = std::make_unique<Profile>(documents + "/");
        // A global raw pointer to the fixture's profile; TearDown clears it again so that it does
        // not outlive the object.
        Profile::Current = profile.get();
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        // The holders below take the owner, so it has to exist first.
        owner = new OwnerScreen();
        ASSERT_TRUE(owner->Create(true));
        editors = std::make_unique<ChildHolder<GroupEditUI>>(owner);
        batches = std::make_unique<ChildHolder<AddStockBatchUI>>(owner);
    }
    void TearDown() override
    {
        // Order matters: the holders go first, and the center goes last, after the base's
        // teardown, because the dialogs were given its raw pointer.
        editors.reset();
        batches.reset();
        Profile::Current = nullptr;
        StockPreset::Table().Clear();
        DialogTest::TearDown();
        center.reset();
    }
    // Groups as {name, id, sort, codes...}; sort "-" for none.
    void Fill(const std::vector<std::vector<std::string>>& groups)
    {
        std::string text = "{\"pool\":[";
        for (size_t i = 0; i < groups.size(); ++i) {
            const auto& g = groups[i];
            // The texts go into the JSON without escaping, so names and ids must not contain
            // quotes or backslashes. The comma precedes each group but the first.
            text += std::string(i ? "," : "") + "{\"name\":\"" + g[0] + "\",\"id\":\"" + g[1] + "\"";
            if (g[2] != "-")
                text += ",\"sort\":\"" + g[2] + "\"";
            text += ",\"stockList\":[";
            // Fields 0 to 2 are name, id and sort; the codes start at 3, and a comma precedes each
            // code from the second on.
            for (size_t k = 3; k < g.size(); ++k)
                text += std::string(k > 3 ? "," : "") + "{\"stock_no\":\"" + g[k] + "\"}";
            text += "]}";
        }
        text += "]}";
        center->LoadStockPool(text);
        // Loading replaces the former groups, so the count equals the number given even on a
        // second Fill. A text that was not read as meant fails here and is printed.
        ASSERT_EQ(center->watchlistGroups.Count(), groups.size()) << text;
    }
    GroupEditUI* OpenEditor(const std::string& openId = std::string())
    {
        GroupEditUI* dialog = editors->Get();
        EXPECT_NE(dialog, nullptr);
        dialog->SetCenter(center.get());
        // Center and open id are set before showing, because the rows are built from them then. An
        // empty id opens no group.
        dialog->SetOpenGroupId(openId);
        dialog->ShowModal(true);
        Frame(0.05f);
        return dialog;
    }
    AddStockBatchUI* OpenBatch(const std::vector<std::string>& codes)
    {
        AddStockBatchUI* dialog = batches->Get();
        EXPECT_NE(dialog, nullptr);
        dialog->SetCenter(center.get());
        // The stocks are set before showing for the same reason: rows, full marks and the count
        // depend on them.
        dialog->SetStocks(codes);
        dialog->ShowModal(true);
        Frame(0.05f);
        return dialog;
    }
    // A screen may have no message box yet, so the pointer is tested before its visibility.
    bool BoxShown(UI* screen) const { return screen->MessageBox() && screen->MessageBox()->IsVisible(); }
    // A whole text typed into an empty box: the caret ends after it.
    static void Type(VCEdit* edit, const std::string& text)
    {
        edit->Caret = 0;
        edit->SetText(text);
    }
    // With no box shown the result is empty, so a comparison with an expected text fails instead
    // of following a null pointer.
    std::string BoxText(UI* screen) const { return BoxShown(screen) ? screen->MessageBox()->Request().text : ""; }
    void CloseBox(UI* screen)
    {
        if (screen->MessageBox())
            screen->MessageBox()->SetVisible(false);
    }

    // A press on a row's move handle (list `panel`, handle template
    // `handle`, row top `rowY`), then a release at (x, y) of the panel, or
    // on the handle's column at `releaseY`.
    static constexpr int32_t kHandleColumn = INT32_MIN;
    // The press, move and release handlers take positions relative to the list panel. `rowY` is
    // the row's top in an unscrolled list.
    template<typename Dialog>
    void DragRow(Dialog* d, bool groups, int32_t rowY, int32_t releaseY, int32_t releaseX = kHandleColumn)
    {
        VisualComponent* panel = ControlOf(d, groups ? "GroupListPanel" : "StockListPanel");
        VisualComponent* handle = ControlOf(d, groups ? "GroupMovePanel" : "StockMovePanel");
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(handle, nullptr);
        // The handle template and the panel share one coordinate space, so their difference is the
        // handle's place inside the panel. Half its size added gives the middle.
        const int32_t x = handle->Left - panel->Left + handle->Width / 2;
        const int32_t y = handle->Top - panel->Top + rowY + handle->Height / 2;
        // The marker cannot be -1 or another small negative number, since tests release at -3 to
        // mean left of the panel.
        const int32_t rx = releaseX == kHandleColumn ? x : releaseX;
        if (groups) {
            d->OnGroupPress(x, y);
            // The hit test uses the controls' own coordinates, so the panel's corner is added
            // back. It is asked before the move, while the row is still in its place.
            ASSERT_NE(d->FindGroupRowAt(panel->Left + x, panel->Top + y), nullptr);
            d->OnGroupMove(rx, releaseY);
            d->OnGroupRelease(rx, releaseY);
        } else {
            d->OnStockPress(x, y);
            d->OnStockMove(rx, releaseY);
            d->OnStockRelease(rx, releaseY);
        }
    }
    // A press in the middle of a row, moved `travel` pixels in all (down
    // and back, so it ends on the row however low the row is) and let go.
    template<typename Dialog>
    void TapRow(Dialog* d, bool groups, int32_t rowY, int32_t rowHeight, int32_t travel = 0, int32_t atX = -1)
    {
        VisualComponent* panel = ControlOf(d, groups ? "GroupListPanel" : "StockListPanel");
        // Any negative `atX` means the middle of the panel, so a tap outside the left edge cannot
        // be asked for.
        const int32_t x = atX < 0 ? panel->Width / 2 : atX;
        const int32_t y = rowY + rowHeight / 2;
        // The path is split so that its length is `travel` while the end stays near the start. For
        // 11 it goes 5 down and 6 up and ends at y - 1; for 10 it goes 5 and 5 and ends at y. The
        // threshold must therefore count the path and not the distance between the ends.
        const int32_t down = travel / 2, end = y + down - (travel - down);
        if (groups) {
            d->OnGroupPress(x, y);
            d->OnGroupMove(x, y + down);
            d->OnGroupMove(x, end);
            d->OnGroupRelease(x, end);
        } else {
            d->OnStockPress(x, y);
            d->OnStockMove(x, y + down);
            d->OnStockMove(x, end);
            d->OnStockRelease(x, end);
        }
        // A scroll past the end springs back.
        Frames(0.05f, 40);
    }
    // The editor keeps deleted groups in its list, so they are left out to give what the user
    // sees.
    static std::vector<std::string> Names(GroupEditUI* d)
    {
        std::vector<std::string> names;
        for (const auto& row : d->GroupRows())
            if (!row->deleted)
                names.push_back(row->name);
        return names;
    }
    static std::vector<std::string> Names(AddStockBatchUI* d)
    {
        std::vector<std::string> names;
        for (const auto& row : d->GroupRows())
            names.push_back(row->name);
        return names;
    }
    // An empty result can mean that no group is open or that the open one shows no stocks; callers
    // that care check OpenRow first.
    static std::vector<std::string> StockCodes(GroupEditUI* d)
    {
        std::vector<std::string> codes;
        if (d->OpenRow())
            for (const auto& row : d->OpenRow()->stocks)
                if (!row->deleted)
                    codes.push_back(row->code);
        return codes;
    }
    static std::vector<std::string> StockCodes(AddStockBatchUI* d)
    {
        std::vector<std::string> codes;
        for (const auto& row : d->StockRows())
            if (!row->deleted)
                codes.push_back(row->code);
        return codes;
    }
};

TEST_F(GroupDialogTest, EveryLayoutHoldsTheControlsItsDialogBinds)
{
    const std::vector<std::string> shared = { "BgPanel", "GroupListPanel", "GroupBoardPanel", "GroupBasePanel",
                                              "GroupDelPanel", "GroupMovePanel", "DetailButton", "GroupLinePanel",
                                              "GroupNameLabel", "DownLabel0", "DownLabel1", "StockListPanel",
                                              "StockBasePanel", "StockNameLabel", "StockDelPanel", "StockMovePanel",
                                              "StockLinePanel", "NameEdit", "AddButton", "OkButton", "CancelButton",
                                              "ScrollBar", "ScrollBar1", "BasePanel" };
    // The dialogs are fetched but not shown, as the controls exist from creation on.
    GroupEditUI* editor = editors->Get();
    AddStockBatchUI* batch = batches->Get();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(batch, nullptr);
    std::vector<std::string> editorNames = shared, batchNames = shared;
    editorNames.insert(editorNames.end(), { "NewButton", "StockEdit", "SearchListBox" });
    batchNames.insert(batchNames.end(), { "GroupFullPanel", "TotalLabel" });
    for (const std::string& name : editorNames)
        EXPECT_NE(ControlOf(editor, name), nullptr) << "groupeditui.xml " << name;
    for (const std::string& name : batchNames)
        EXPECT_NE(ControlOf(batch, name), nullptr) << "addstockbatchui.xml " << name;
    // The group row's height comes from the separator's top; the stock row's
    // from its base.
    EXPECT_GT(ControlOf(editor, "GroupLinePanel")->Top, ControlOf(editor, "GroupListPanel")->Top);
    // Rows are placed by multiples of this height, so with zero they would all lie on top of each
    // other.
    EXPECT_GT(ControlOf(editor, "StockBasePanel")->Height, 0);
    // The count's format takes one integer.
    const std::string hint = ControlOf(batch, "TotalLabel")->Hint;
    // An argument the format does not fit leaves a marker in the result, so a result without the
    // marker shows that the hint accepts an integer.
    EXPECT_EQ(FormatTextArgs(hint, 7).find(kFormatMarkerOpen), std::string::npos) << hint;
}

TEST_F(GroupDialogTest, DragsReorderBothListsOfBothDialogs)
{
    Fill({ { "A", "1", "1", "2330", "2317", "2454" }, { "B", "2", "2" }, { "C", "3", "3" } });
    GroupEditUI* editor = OpenEditor("1");
    ASSERT_EQ(editor->GroupRows().size(), 3u);
    ASSERT_NE(editor->OpenRow(), nullptr);
    // The editor's group rows and stock rows are measured apart because their heights come from
    // different controls.
    const int32_t g = editor->GroupRows()[0]->height;
    const int32_t s = editor->OpenRow()->stocks[0]->height;
    ASSERT_GT(g, 0);
    ASSERT_GT(s, 0);
    AddStockBatchUI* batch = nullptr;
    using Order = std::vector<std::string>;
    // The same three-row cases serve four lists. Row 0 released at 2.5 rows goes last, row 2 at
    // 1.5 goes into the middle, and row 1 at 1.4 is still in its own band. The last case repeats
    // the first with the release beside the panel, which must change nothing.
    struct Case {
        size_t row;
        int32_t releaseTimesTen; // the release in tenths of a row
        bool outside;
        Order groups;
        Order stocks;
    } cases[] = {
        { 0, 25, false, { "B", "C", "A" }, { "2317", "2454", "2330" } },
        { 2, 15, false, { "A", "C", "B" }, { "2330", "2454", "2317" } },
        { 1, 14, false, { "A", "B", "C" }, { "2330", "2317", "2454" } },
        { 0, 25, true, { "A", "B", "C" }, { "2330", "2317", "2454" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " at " + std::to_string(c.releaseTimesTen) + (c.outside ? " outside" : ""));
        // Opening again starts from the center's order, so one case's drop does not carry over
        // into the next.
        editor = OpenEditor("1");
        // Multiplying before dividing keeps the half row: with g = 64, 64 * 25 / 10 is 160, while
        // 25 / 10 taken first would give 128.
        DragRow(editor, true, int32_t(c.row) * g, g * c.releaseTimesTen / 10, c.outside ? -3 : kHandleColumn);
        EXPECT_EQ(Names(editor), c.groups);
        EXPECT_EQ(editor->DraggedGroup(), nullptr);
        // Group A may have moved by now, yet its stocks are still the ones listed: the open row
        // follows the group and not the position.
        DragRow(editor, false, int32_t(c.row) * s, s * c.releaseTimesTen / 10, c.outside ? -3 : kHandleColumn);
        EXPECT_EQ(StockCodes(editor), c.stocks);
        editor->SetVisible(false);

        batch = OpenBatch({ "2330", "2317", "2454" });
        // In the batch dialog one height serves both lists, so `h` is used for the stock drags
        // too.
        const int32_t h = batch->GroupRows()[0]->height;
        DragRow(batch, true, int32_t(c.row) * h, h * c.releaseTimesTen / 10, c.outside ? -3 : kHandleColumn);
        EXPECT_EQ(Names(batch), c.groups);
        DragRow(batch, false, int32_t(c.row) * h, h * c.releaseTimesTen / 10, c.outside ? -3 : kHandleColumn);
        EXPECT_EQ(StockCodes(batch), c.stocks);
        batch->SetVisible(false);
    }
    // Sorts follow the shown order after a drop.
    editor = OpenEditor("1");
    DragRow(editor, true, 0, g * 25 / 10);
    // Sort numbers start at 1, so B, C, A get 1, 2, 3.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(editor->GroupRows()[i]->sort, int32_t(i + 1));
}

TEST_F(GroupDialogTest, ATapOpensDeletesOrTicksAndADragOverTheThresholdScrolls)
{
    Fill({ { "A", "1", "1", "2330", "2317" }, { "B", "2", "2", "2454" }, { "C", "3", "3" } });
    // Running with thresholds of 10 and 20 shows that the set value is used: 11 pixels scroll in
    // the first round, and 20 still count as a tap in the second.
    for (int32_t scale : { 1, 2 }) {
        SCOPED_TRACE(scale);
        CustomUI::SetDragThreshold(10 * scale);
        GroupEditUI* editor = OpenEditor();
        const int32_t g = editor->GroupRows()[0]->height;
        // Presses on the stock list with no group open do nothing.
        editor->OnStockPress(20, 20);
        editor->OnStockRelease(20, 20);
        EXPECT_EQ(editor->OpenRow(), nullptr);
        // One pixel over the threshold turns the press into a scroll, so no group opens.
        TapRow(editor, true, g, g, 10 * scale + 1); // a scroll
        EXPECT_EQ(editor->OpenRow(), nullptr);
        TapRow(editor, true, g, g, 10 * scale); // a tap
        ASSERT_NE(editor->OpenRow(), nullptr);
        EXPECT_EQ(editor->OpenRow()->id, "2");
        // A tap on the group that is open closes it, so the same gesture works both ways.
        TapRow(editor, true, g, g); // the open group closes
        EXPECT_EQ(editor->OpenRow(), nullptr);
        // The delete mark deletes; the rows below move up.
        VisualComponent* panel = ControlOf(editor, "GroupListPanel");
        VisualComponent* del = ControlOf(editor, "GroupDelPanel");
        // The tap is aimed at the middle of the delete mark. Elsewhere in the row it would open
        // the group instead.
        TapRow(editor, true, 0, g, 0, del->Left - panel->Left + del->Width / 2);
        EXPECT_EQ(Names(editor), (std::vector<std::string> { "B", "C" }));
        // B has taken the top place, so the deleted row no longer uses any height.
        EXPECT_EQ(editor->GroupRows()[0]->y, 0);
        editor->SetVisible(false);

        AddStockBatchUI* batch = OpenBatch({ "2330" });
        const int32_t h = batch->GroupRows()[0]->height;
        VisualComponent* bpanel = ControlOf(batch, "GroupListPanel");
        VisualComponent* move = ControlOf(batch, "GroupMovePanel");
        // Between the name and the move handle: the tick area.
        const int32_t tickX = move->Left - bpanel->Left - 8;
        // The tick follows the same threshold as opening a group: a scroll that starts on the tick
        // area must not tick.
        TapRow(batch, true, 0, h, 10 * scale + 1, tickX);
        EXPECT_FALSE(batch->GroupRows()[0]->ticked);
        TapRow(batch, true, 0, h, 10 * scale, tickX);
        EXPECT_TRUE(batch->GroupRows()[0]->ticked);
        batch->SetVisible(false);
    }
}

TEST_F(GroupDialogTest, GroupsAddedInOneSecondGetDifferentIds)
{
    // The fixed clock holds until the end of the test, so the batch part below runs in the same
    // second.
    ClockSourceScope clock(FixedMoment);
    // Group A already has the id of that second, so the first new group must move on to 21 and the
    // second to 22.
    Fill({ { "A", "20240610141320", "1" } });
    GroupEditUI* editor = OpenEditor();
    auto* name = ControlAs<VCEdit>(editor, "NameEdit");
    for (const char* typed : { "New1", "新群組" }) {
        name->SetText(typed);
        editor->OnAddGroup();
    }
    ASSERT_EQ(editor->GroupRows().size(), 3u);
    EXPECT_EQ(editor->GroupRows()[1]->id, "20240610141321");
    EXPECT_EQ(editor->GroupRows()[2]->id, "20240610141322");
    EXPECT_EQ(name->GetText(), "");
    // Refused and empty names add nothing.
    for (const char* typed : { "my group", "a-b", "" }) {
        // A space and a hyphen are refused and an empty name is ignored. A box may come up, so it
        // is closed before the next try.
        name->SetText(typed);
        editor->OnAddGroup();
        CloseBox(editor);
    }
    EXPECT_EQ(editor->GroupRows().size(), 3u);
    editor->SetVisible(false);

    AddStockBatchUI* batch = OpenBatch({ "2330" });
    auto* batchName = ControlAs<VCEdit>(batch, "NameEdit");
    for (const char* typed : { "X", "Y" }) {
        batchName->SetText(typed);
        batch->OnAddGroup();
    }
    // Three rows are A, X and Y: the groups added in the editor are gone because it was hidden
    // without Ok.
    ASSERT_EQ(batch->GroupRows().size(), 3u);
    EXPECT_NE(batch->GroupRows()[1]->id, batch->GroupRows()[2]->id);
    // A group made in this dialog starts out ticked, so it takes the batch stocks without another
    // tap.
    EXPECT_TRUE(batch->GroupRows()[2]->ticked);
}

TEST_F(GroupDialogTest, OkUploadsOnlyWhatChanged)
{
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> groups;
        bool changed;
    } cases[] = {
        { "sorts 1, 2 in order", { { "A", "1", "1", "2330" }, { "B", "2", "2" } }, false },
        { "sorts from 0", { { "A", "1", "0", "2330" }, { "B", "2", "1" } }, true },
        { "sorts with a gap", { { "A", "1", "1" }, { "B", "2", "3" } }, true },
        { "an unknown code", { { "A", "1", "1", "2330", "9999x", "2317" }, { "B", "2", "2" } }, false },
    };
    // The last case's groups stay loaded after the loop, and the checks on the unknown code build
    // on them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fill(c.groups);
        GroupEditUI* editor = OpenEditor();
        // Asked right after opening. The dialog expects sorts 1, 2 and so on; sorts from 0 or with
        // a gap count as a change before the user has touched anything.
        EXPECT_EQ(editor->HasChanges(), c.changed);
        editor->SetVisible(false);
        AddStockBatchUI* batch = OpenBatch({ "2330", "2454" });
        EXPECT_EQ(batch->HasChanges(), c.changed);
        // Reordering or dropping batch stocks alone is no change.
        const int32_t h = batch->GroupRows()[0]->height;
        // A release at one and a half rows swaps the two stocks; the tap after it deletes the one
        // now first. Neither touches a group, so the answer to HasChanges stays the same.
        DragRow(batch, false, 0, h * 15 / 10);
        VisualComponent* panel = ControlOf(batch, "StockListPanel");
        VisualComponent* del = ControlOf(batch, "StockDelPanel");
        TapRow(batch, false, 0, h, 0, del->Left - panel->Left + del->Width / 2);
        EXPECT_EQ(StockCodes(batch).size(), 1u);
        EXPECT_EQ(batch->HasChanges(), c.changed);
        batch->SetVisible(false);
    }
    // The unknown code stays in its place, hidden in both dialogs.
    GroupEditUI* editor = OpenEditor("1");
    EXPECT_EQ(StockCodes(editor), (std::vector<std::string> { "2330", "2317" }));
    auto written = editor->GroupsToWrite();
    // The hidden code is written back between its neighbours, so it is not lost when the user
    // uploads another change.
    EXPECT_EQ(written[0].codes, (std::vector<std::string> { "2330", "9999x", "2317" }));
    // Deleting its neighbour keeps it.
    const int32_t s = editor->OpenRow()->stocks[0]->height;
    VisualComponent* panel = ControlOf(editor, "StockListPanel");
    VisualComponent* del = ControlOf(editor, "StockDelPanel");
    TapRow(editor, false, 0, s, 0, del->Left - panel->Left + del->Width / 2);
    EXPECT_EQ(editor->GroupsToWrite()[0].codes, (std::vector<std::string> { "9999x", "2317" }));
    EXPECT_TRUE(editor->HasChanges());
    editor->SetVisible(false);
    AddStockBatchUI* batch = OpenBatch({ "2454" });
    batch->GroupRows()[0]->ticked = true;
    // 2330 is back because the editor's deletion was dropped on hiding. The batch stock goes
    // behind the group's own codes, the hidden one included.
    EXPECT_EQ(batch->GroupsToWrite()[0].codes, (std::vector<std::string> { "2330", "9999x", "2317", "2454" }));
    batch->SetVisible(false);

    // A rename uploads.
    Fill({ { "A", "1", "1" }, { "B", "2", "2" } });
    editor = OpenEditor();
    const int32_t g = editor->GroupRows()[0]->height;
    // One and a half row heights down is the middle of the second row, so B is renamed.
    editor->OnGroupDoubleClick(20, g + g / 2);
    ASSERT_NE(editor->RenameDialog(), nullptr);
    ASSERT_TRUE(editor->RenameDialog()->IsVisible());
    ControlAs<VCEdit>(editor->RenameDialog(), "CodeEdit")->SetText("Renamed");
    editor->RenameDialog()->OnOk();
    EXPECT_EQ(Names(editor), (std::vector<std::string> { "A", "Renamed" }));
    EXPECT_TRUE(editor->HasChanges());
    // Confirming without change closes with Cancel and sends nothing.
    editor->SetVisible(false);
    editor = OpenEditor();
    // The owner has recorded the earlier closes as well, so the list is emptied to leave just the
    // one from this Ok.
    owner->closed.clear();
    editor->OnOk();
    EXPECT_FALSE(editor->IsVisible());
    EXPECT_EQ(owner->closed, (std::vector<std::string> { "GroupEditUI=2" }));
}

TEST_F(GroupDialogTest, StocksAreFoundByCodeOrNameAndAddedFirst)
{
    Fill({ { "A", "1", "1", "2317" }, { "B", "2", "2" } });
    GroupEditUI* editor = OpenEditor();
    auto* edit = ControlAs<VCEdit>(editor, "StockEdit");
    auto* list = ControlAs<VCListBox>(editor, "SearchListBox");
    // No group open: text 83, nothing added.
    Type(edit, "2330");
    editor->OnAddStock();
    EXPECT_EQ(BoxText(editor), GetText(GroupEditUI::kNoGroupOpenText));
    CloseBox(editor);
    // The group is opened by a tap here, since the editor was shown without an open id to test the
    // refusal first.
    TapRow(editor, true, 0, editor->GroupRows()[0]->height);
    ASSERT_NE(editor->OpenRow(), nullptr);
    Type(edit, "23");
    ASSERT_TRUE(list->Visible);
    ASSERT_FALSE(list->Items.empty());
    // Typed digits match the start of a code, so an entry that merely contains 23 further on must
    // not be listed.
    for (const std::string& entry : list->Items)
        EXPECT_EQ(entry.compare(0, 2, "23"), 0) << entry;
    Type(edit, "2330");
    editor->OnAddStock(); // the first entry is taken
    // The new stock goes before the one the group already had.
    EXPECT_EQ(StockCodes(editor), (std::vector<std::string> { "2330", "2317" }));
    EXPECT_EQ(editor->OpenRow()->stocks[0]->caption.compare(0, 5, "2330 "), 0);
    // After a successful add the box is empty and the list hidden, ready for the next stock.
    EXPECT_EQ(edit->GetText(), "");
    EXPECT_FALSE(list->Visible);
    // By a name fragment, picked with Down.
    Type(edit, "台積");
    ASSERT_FALSE(list->Items.empty());
    // Down picks the first entry and copies its whole text into the box, so the add below works on
    // a picked entry and not on the fragment.
    editor->OnEditKey(edit, VKey::Down);
    EXPECT_EQ(list->RowIndex, 0);
    EXPECT_EQ(edit->GetText(), list->Items[0]);
    editor->OnAddStock();
    // The fragment leads to 2330, which the group already holds, so the stock is refused with a
    // message and not added twice.
    EXPECT_EQ(BoxText(editor), GetText(GroupEditUI::kStockHeldText));
    CloseBox(editor);
    Type(edit, "鴻海");
    // Without Down the first match is taken; it is 2317, also held already.
    editor->OnAddStock();
    EXPECT_EQ(BoxText(editor), GetText(GroupEditUI::kStockHeldText));
    CloseBox(editor);
    EXPECT_EQ(StockCodes(editor).size(), 2u);
}

TEST_F(GroupDialogTest, ReturnAndEscapeNeverDropEditsSilently)
{
    Fill({ { "A", "1", "1" }, { "B", "2", "2" } });
    // Without edits: Return and Escape close with Cancel.
    for (bool escape : { false, true }) {
        GroupEditUI* editor = OpenEditor();
        escape ? Back() : Key(VKey::Return);
        EXPECT_FALSE(editor->IsVisible());
    }
    // With edits they ask; Cancel keeps the dialog and its edits, Ok drops them.
    for (bool escape : { false, true }) {
        GroupEditUI* editor = OpenEditor();
        // Any edit would do; deleting A leaves just B, which makes a lost edit easy to see.
        editor->DeleteGroup(editor->GroupRows()[0].get());
        escape ? Back() : Key(VKey::Return);
        ASSERT_TRUE(editor->IsVisible());
        ASSERT_TRUE(BoxShown(editor));
        EXPECT_EQ(BoxText(editor), GetText(GroupEditUI::kDiscardEditsText));
        EXPECT_NE(BoxText(editor), "");
        MessageBoxUI* box = editor->MessageBox();
        // The result is set before the box is hidden, because the editor acts on it when the box
        // closes. In the other order it would not see the new answer.
        box->SetDialogResult(UI::ResultCancel);
        box->SetVisible(false);
        EXPECT_TRUE(editor->IsVisible());
        EXPECT_EQ(Names(editor), (std::vector<std::string> { "B" }));
        // The question must come again after a Cancel; the first answer is not remembered.
        escape ? Back() : Key(VKey::Return);
        ASSERT_TRUE(BoxShown(editor));
        box->SetDialogResult(UI::ResultOk);
        box->SetVisible(false);
        EXPECT_FALSE(editor->IsVisible());
    }
    // Return in the name box adds the group and leaves the dialog open.
    GroupEditUI* editor = OpenEditor();
    auto* name = ControlAs<VCEdit>(editor, "NameEdit");
    name->SetText("New");
    // The key is sent with the name box as its source, which is what makes Return add a group
    // instead of closing the dialog.
    editor->OnEditKey(name, VKey::Return);
    EXPECT_EQ(Names(editor).back(), "New");
    EXPECT_TRUE(editor->IsVisible());
    editor->SetVisible(false);

    // The batch dialog: Return with a typed name adds it; Escape cancels.
    AddStockBatchUI* batch = OpenBatch({ "2330" });
    auto* batchName = ControlAs<VCEdit>(batch, "NameEdit");
    batchName->SetText("Typed");
    // The key goes straight to the dialog as a message, and `handled` must come back true so that
    // nothing else acts on the same Return.
    UIMessage key { UIMessageId::KeyDown, VKey::Return, 0, nullptr, nullptr };
    bool handled = false;
    batch->OnMessage(key, handled);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(batch->IsVisible());
    EXPECT_EQ(Names(batch).back(), "Typed");
    // Unlike the editor, the batch dialog closes on Escape without asking, even with a group just
    // added.
    Back();
    EXPECT_FALSE(batch->IsVisible());
}

TEST_F(GroupDialogTest, BatchFullGroupsAndTheWrittenEntries)
{
    // The first group holds 44 numbered codes and 2330, so 45 in all.
    std::vector<std::string> big = { "Big", "1", "1" };
    for (const std::string& code : Codes(44))
        big.push_back(code);
    big.push_back("2330");
    Fill({ big, { "Two", "2", "2", "2317", "2330", "2454" }, { "Other", "3", "3", "9999x" } });
    const std::vector<std::string> batchCodes = { "2330", "2454", "2881", "2882", "2891", "2412", "0000x" };
    AddStockBatchUI* batch = OpenBatch(batchCodes);
    // The unknown code gets no row and is not counted.
    ASSERT_EQ(batch->StockRows().size(), 6u);
    EXPECT_NE(ControlAs<VCLabel>(batch, "TotalLabel")->Caption.find('6'), std::string::npos);
    const int32_t h = batch->GroupRows()[0]->height;
    VisualComponent* panel = ControlOf(batch, "GroupListPanel");
    VisualComponent* move = ControlOf(batch, "GroupMovePanel");
    const int32_t tickX = move->Left - panel->Left - 8;
    // 45 + 6 is more than 50: full, no tick.
    EXPECT_TRUE(batch->GroupRows()[0]->full);
    TapRow(batch, true, 0, h, 0, tickX);
    EXPECT_FALSE(batch->GroupRows()[0]->ticked);
    // Dropping one batch stock makes it tickable (not ticked by itself).
    VisualComponent* stocks = ControlOf(batch, "StockListPanel");
    VisualComponent* del = ControlOf(batch, "StockDelPanel");
    // Row 5 is 2412, the last known stock. Without it 45 + 5 is exactly 50, which is still
    // allowed.
    TapRow(batch, false, 5 * h, h, 0, del->Left - stocks->Left + del->Width / 2);
    EXPECT_FALSE(batch->GroupRows()[0]->full);
    EXPECT_FALSE(batch->GroupRows()[0]->ticked);
    TapRow(batch, true, 0, h, 0, tickX);
    EXPECT_TRUE(batch->GroupRows()[0]->ticked);
    // A ticked group holding two batch stocks gets the others after its own.
    TapRow(batch, true, h, h, 0, tickX);
    const auto written = batch->GroupsToWrite();
    // 2330 and 2454 are in the group already and keep their places, so of the five stocks left
    // just 2881, 2882 and 2891 are appended.
    EXPECT_EQ(written[1].codes, (std::vector<std::string> { "2317", "2330", "2454", "2881", "2882", "2891" }));
    // This group is not ticked, so it is written unchanged, with its unknown code.
    EXPECT_EQ(written[2].codes, (std::vector<std::string> { "9999x" }));
    const WatchlistTexts texts = WriteWatchlistTexts(written);
    // A stock's sort is its place in its group, counted from 1: 2891 is the sixth code of the
    // second group. In the first group it comes much later, so this text can only belong to the
    // second.
    EXPECT_NE(texts.sent.find("{\"stock_no\":\"2891\",\"sort\":\"6\"}"), std::string::npos) << texts.sent;
}

TEST_F(GroupDialogTest, TheCountFormatIsCheckedAndAutoScrollStaysInRange)
{
    Fill({ { "A", "1", "1" } });
    AddStockBatchUI* batch = batches->Get();
    ASSERT_NE(batch, nullptr);
    VCLabel* total = ControlAs<VCLabel>(batch, "TotalLabel");
    const std::string hint = total->Hint;
    // The hint is changed before the dialog is shown, as the count is formatted then. %s does not
    // fit the integer count, so a marker stays in the caption instead of the number being read as
    // a string.
    total->Hint = "%s 檔";
    OpenBatch({ "2330" });
    EXPECT_NE(total->Caption.find(kFormatMarkerOpen), std::string::npos) << total->Caption;
    // The holder returns the same dialog again, so the layout's own format is put back.
    total->Hint = hint;
    batch->SetVisible(false);

    std::vector<std::vector<std::string>> groups;
    // Twelve groups are more than the panel can show; the check on Max below makes sure that there
    // is something to scroll.
    for (int i = 0; i < 12; ++i)
        groups.push_back({ "G" + std::to_string(i), std::to_string(i + 1), std::to_string(i + 1) });
    Fill(groups);
    GroupEditUI* editor = OpenEditor();
    auto* bar = ControlAs<VCScrollBar>(editor, "ScrollBar");
    ASSERT_GT(bar->Max, 0);
    const int32_t g = editor->GroupRows()[0]->height;
    VisualComponent* panel = ControlOf(editor, "GroupListPanel");
    VisualComponent* handle = ControlOf(editor, "GroupMovePanel");
    const int32_t x = handle->Left - panel->Left + handle->Width / 2;
    editor->OnGroupPress(x, handle->Top - panel->Top + handle->Height / 2);
    ASSERT_NE(editor->DraggedGroup(), nullptr);
    // Two pixels from the lower edge is close enough to start the automatic scroll.
    editor->OnGroupMove(x, panel->Height - 2);
    // The pointer does not move during these 200 frames, so the scrolling is driven by time. Four
    // seconds are ample to reach the end, and the position must then stop at Max and not run past
    // it.
    Frames(0.02f, 200);
    EXPECT_EQ(bar->Position, bar->Max);
    // The same drag goes on near the upper edge, so the direction has to turn without a new press.
    editor->OnGroupMove(x, 2);
    Frames(0.02f, 200);
    EXPECT_EQ(bar->Position, bar->Min);
    editor->OnGroupRelease(x, 2);
    EXPECT_EQ(editor->DraggedGroup(), nullptr);
    // The row is let go at the top of a list scrolled back to its start, which is where it came
    // from, so the order is unchanged.
    EXPECT_EQ(Names(editor).front(), "G0");
    (void)g;
}

} // namespace
