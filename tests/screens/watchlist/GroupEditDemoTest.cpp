// The group editor and the batch add-to-groups dialog against the local demo
// service: what they upload is what the next download returns, and a
// refused, empty or truncated reply leaves the dialog open with every edit
// and the groups and the pool text as they were.
#include "support/ScreenDemoFixture.h"

#include "datacenter/records/StockGroup.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/watchlist/AddStockBatchUI.h"
#include "screens/watchlist/GroupEditUI.h"
#include "screens/watchlist/ViewGroupUI.h"
#include "ui/MessageBoxUI.h"
#include "ui/UIMessage.h"

#include <cstdlib>

namespace {

// Tests call the dialogs' handlers directly and answer the uploads by hand, so each step ends
// before the next begins. The dialogs, the center and the demo service's stored groups are shared
// state: a confirmed edit stays in the service after the dialog closes, which is why tests read
// the current groups instead of assuming them.
class GroupEditDemo : public ScreenDemo {
protected:
    GroupEditDemo()
    {
        demo.folder = "groupedit";
        demo.stringTable = true;
        demo.dataToken = false;
    }
    void SetUp() override
    {
        ScreenDemo::SetUp();
        // A fatal failure in the base SetUp returns from that function alone. Without this check
        // the lines below would go on with a fixture that is not ready.
        if (HasFatalFailure())
            return;
        ASSERT_EQ(DownloadGroups(), 0);
        editor = new GroupEditUI();
        ASSERT_TRUE(editor->Create(false));
        editor->SetCenter(center.get());
        batch = new AddStockBatchUI();
        ASSERT_TRUE(batch->Create(false));
        batch->SetCenter(center.get());
    }
    void TearDown() override
    {
        // Either pointer is still null when SetUp stopped early. The dialogs were given the
        // center's raw pointer, so they are released before the base tears the rest down.
        for (UI* dialog : { static_cast<UI*>(editor), static_cast<UI*>(batch) })
            if (dialog)
                dialog->Release();
        ScreenDemo::TearDown();
    }

    // The groups as "id|name|codes,"; the upload carries no ids (the
    // service gives a new group its own), so `ids` false leaves them out.
    std::vector<std::string> Lines(GameCenter& c, bool ids = true)
    {
        std::vector<std::string> lines;
        // The lock is held for the whole walk because the records are read through raw pointers
        // into the center's list.
        RefMutexLock lock(c.watchlistGroups.mutex());
        for (const GameCenter::StockGroup* g : c.watchlistGroups.Records()) {
            std::string line = (ids ? g->id : std::string()) + "|" + g->name + "|";
            for (const std::string& code : g->symbols)
                line += code + ",";
            lines.push_back(line);
        }
        return lines;
    }
    // Gives the same form as the other overload with `ids` false, so the two can be compared
    // directly. Group order and code order both count: a group with two stocks reads
    // "|示範群組|2330,2317,".
    static std::vector<std::string> Lines(const std::vector<WatchlistGroupText>& groups)
    {
        std::vector<std::string> lines;
        for (const WatchlistGroupText& g : groups) {
            std::string line = "|" + g.name + "|";
            for (const std::string& code : g.codes)
                line += code + ",";
            lines.push_back(line);
        }
        return lines;
    }
    // Null means either that no control has the name or that it is not a VCEdit, so callers check
    // the result before use.
    VCEdit* EditOf(UI* dialog, const char* name)
    {
        VCObject* entry = dialog->Controls().FindByName(name);
        return entry ? dynamic_cast<VCEdit*>(entry->GetComponent()) : nullptr;
    }
    // Ok, then the upload's reply handed to the dialog; its result.
    template<typename Dialog>
    int64_t ConfirmAndAnswer(Dialog* dialog)
    {
        // Messages of earlier steps go first, so an old reply cannot be taken for the one to this
        // Ok.
        ClearMessages();
        dialog->OnOk();
        return AnswerUpload(dialog);
    }

    // Both are created in SetUp, stay null until then, and are released in TearDown.
    GroupEditUI* editor { nullptr };
    AddStockBatchUI* batch { nullptr };
};

// A group page on the page frame's layout, listing the stocks it is given.
class GroupPage : public ViewGroupUI {
public:
    GroupPage() : ViewGroupUI("GroupPage") { }
    std::string ClassName() const override { return "GroupPage"; }
    UI* New() const override { return new GroupPage(); }
    std::string LayoutFileName() const override { return "viewpageframeui.xml"; }
    // Emptying the list here keeps a second reload from piling its stocks on top of the first
    // one's.
    void ClearStocks(GroupItem*) override { shown.clear(); }
    // The code is recorded in call order and no row object is made, hence the null result.
    void* AddStock(const std::string& code) override
    {
        shown.push_back(code);
        return nullptr;
    }
    std::vector<std::string> shown;
};

// The service's groups as the page lists them: in the order of their sort
// numbers, the first one open with its stocks.
TEST_F(GroupEditDemo, TheGroupPageListsTheServicesGroupsInTheirOrder)
{
    auto* page = new GroupPage();
    ASSERT_TRUE(page->Create(false));
    page->SetCenter(center.get());
    page->ReloadGroups();
    auto* list = dynamic_cast<VCListBox*>(page->Controls().FindByName("GroupListBox")->GetComponent());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Items, (std::vector<std::string> { "自選股", "金融股" }));
    // (The other dialogs' tests may have changed the group's stocks.)
    std::vector<std::string> first;
    // The group is looked up by name, because its place in the center's list need not be its place
    // on the page.
    for (size_t i = 0; i < center->watchlistGroups.Count(); ++i)
        if (center->watchlistGroups.At(i)->name == "自選股")
            first = center->watchlistGroups.At(i)->symbols;
    // With an empty group the comparison below would also pass for a page that listed nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(page->shown, first);
    page->Release();
}

TEST_F(GroupEditDemo, EditsAreWhatTheNextDownloadReturns)
{
    ASSERT_GE(center->watchlistGroups.Count(), 1u);
    const std::string firstId = center->watchlistGroups.At(0)->id;
    // The id is set before the dialog is shown, and the row is expected to be open right after
    // showing.
    editor->SetOpenGroupId(firstId);
    editor->SetVisible(true);
    ASSERT_NE(editor->OpenRow(), nullptr);
    // A group of its own, moved to the top.
    VCEdit* name = EditOf(editor, "NameEdit");
    ASSERT_NE(name, nullptr);
    name->SetText("示範群組");
    editor->OnAddGroup();
    // A new group is appended, so its index is the last one.
    const size_t added = editor->GroupRows().size() - 1;
    ASSERT_EQ(editor->GroupRows()[added]->name, "示範群組");
    VisualComponent* panel = editor->Controls().FindByName("GroupListPanel")->GetComponent();
    VisualComponent* handle = editor->Controls().FindByName("GroupMovePanel")->GetComponent();
    const int32_t g = editor->GroupRows()[0]->height;
    const int32_t hx = handle->Left - panel->Left + handle->Width / 2;
    // The handle control is the template for the first row. The added row's handle lies `added`
    // row heights lower: with two groups before it, `added` is 2 and the offset is 2 * g.
    const int32_t hy = handle->Top - panel->Top + int32_t(added) * g + handle->Height / 2;
    auto* bar = dynamic_cast<VCScrollBar*>(editor->Controls().FindByName("ScrollBar")->GetComponent());
    ASSERT_NE(bar, nullptr);
    // The press point is worked out from unscrolled row positions, so the list must stand at its
    // top.
    bar->Position = 0;
    editor->OnGroupPress(hx, hy);
    ASSERT_NE(editor->DraggedGroup(), nullptr);
    // A release one pixel below the panel's top puts the row before the first one.
    editor->OnGroupRelease(hx, 1);
    EXPECT_EQ(editor->GroupRows()[0]->name, "示範群組");
    // Into the open group: one stock by code, one by a name fragment; then
    // its first original stock is deleted.
    const size_t before = editor->OpenRow()->stocks.size();
    VCEdit* stock = EditOf(editor, "StockEdit");
    ASSERT_NE(stock, nullptr);
    for (const char* typed : { "1101", "達電" }) {
        stock->Caret = 0;
        stock->SetText(typed);
        editor->OnAddStock();
        if (editor->MessageBox())
            editor->MessageBox()->SetVisible(false);
    }
    ASSERT_EQ(editor->OpenRow()->stocks.size(), before + 2);
    // Added stocks go to the front, so the last one typed comes first: 1101 is added, then 2308,
    // found by its name fragment, lands before it.
    EXPECT_EQ(editor->OpenRow()->stocks[0]->code, "2308");
    EXPECT_EQ(editor->OpenRow()->stocks[1]->code, "1101");
    // Index 2 is the first original stock, behind the two additions. A group that began empty has
    // none to delete.
    if (before > 0)
        editor->DeleteStock(editor->OpenRow()->stocks[2].get());
    // Taken before Ok, so the expectation is what the editor was about to send and not what came
    // back.
    const std::vector<std::string> expected = Lines(editor->GroupsToWrite());
    // Emptied so that the text read after the upload can only have been written since.
    profile->poolDocument.clear();
    ASSERT_EQ(ConfirmAndAnswer(editor), 0);
    EXPECT_FALSE(editor->IsVisible());
    Deliver();
    EXPECT_NE(Find(kWatchlistGroupsChanged), nullptr);
    // Copied before the next download, so it is the text stored by confirming the dialog.
    const std::string pool = profile->poolDocument;
    ASSERT_EQ(DownloadGroups(), 0);
    EXPECT_EQ(Lines(*center, false), expected);
    // A center without a service, filled from the stored text alone, shows that this text holds
    // the same groups as the download.
    GameCenter local(nullptr, nullptr);
    local.LoadStockPool(pool);
    EXPECT_EQ(Lines(local, false), Lines(*center, false));

    // The batch: the new group takes two stocks.
    batch->SetStocks({ "2330", "2317" });
    batch->SetVisible(true);
    ASSERT_EQ(batch->GroupRows()[0]->name, "示範群組");
    batch->GroupRows()[0]->ticked = true;
    const std::vector<std::string> batchExpected = Lines(batch->GroupsToWrite());
    ASSERT_EQ(ConfirmAndAnswer(batch), 0);
    EXPECT_FALSE(batch->IsVisible());
    ASSERT_EQ(DownloadGroups(), 0);
    EXPECT_EQ(Lines(*center, false), batchExpected);
    // The group was created empty, so it now holds just the batch stocks in the order they were
    // given.
    EXPECT_EQ(Lines(*center, false)[0], "|示範群組|2330,2317,");
}

TEST_F(GroupEditDemo, AFailedReplyKeepsTheDialogOpenWithEveryEdit)
{
    // Ids are included here: after a refused upload even the ids must be the old ones.
    const std::vector<std::string> before = Lines(*center);
    ASSERT_FALSE(before.empty());
    for (const char* fault : { "status500", "empty", "truncated" }) {
        SCOPED_TRACE(fault);
        editor->SetVisible(true);
        editor->DeleteGroup(editor->GroupRows()[0].get());
        // A deleted row is kept and moved behind the others, so the row just deleted is now the
        // last.
        const std::string deletedId = editor->GroupRows().back()->id;
        // A recognisable text that the service's groups would not produce, so any rewrite of the
        // pool shows in the check below.
        profile->poolDocument = "{\"pool\":[]}";
        ASSERT_TRUE(ArmFault("TorvaneApi/dataTrans.do/KXM_O_27", fault));
        EXPECT_NE(ConfirmAndAnswer(editor), 0);
        EXPECT_TRUE(editor->IsVisible());
        EXPECT_TRUE(editor->GroupRows().back()->deleted);
        EXPECT_EQ(editor->GroupRows().back()->id, deletedId);
        EXPECT_EQ(profile->poolDocument, "{\"pool\":[]}");
        if (editor->MessageBox())
            editor->MessageBox()->SetVisible(false);
        editor->SetVisible(false);

        batch->SetStocks({ "2330" });
        batch->SetVisible(true);
        batch->GroupRows()[0]->ticked = true;
        // The fault is armed again for the batch dialog's own upload. The download that ends the
        // round is expected to succeed.
        ASSERT_TRUE(ArmFault("TorvaneApi/dataTrans.do/KXM_O_27", fault));
        EXPECT_NE(ConfirmAndAnswer(batch), 0);
        EXPECT_TRUE(batch->IsVisible());
        EXPECT_TRUE(batch->GroupRows()[0]->ticked);
        if (batch->MessageBox())
            batch->MessageBox()->SetVisible(false);
        batch->SetVisible(false);
        ASSERT_EQ(DownloadGroups(), 0);
        // A fresh download shows that the service, too, kept its old groups, and gives the next
        // round the same start.
        EXPECT_EQ(Lines(*center), before);
    }
}

TEST_F(GroupEditDemo, AReplyAfterTheEditorWasLeftStillReloadsTheGroups)
{
    editor->SetVisible(true);
    VCEdit* name = EditOf(editor, "NameEdit");
    ASSERT_NE(name, nullptr);
    name->SetText("Later");
    editor->OnAddGroup();
    ClearMessages();
    editor->OnOk();
    editor->SetVisible(false); // left before the reply
    ASSERT_TRUE(PumpUntilMessage(GameCenter::kUploadGroupsMessage));
    // The waiting reply is rebuilt with its own result and handed over by hand, because the hidden
    // editor must still take it.
    UIMessage reply { GameCenter::kUploadGroupsMessage, Find(GameCenter::kUploadGroupsMessage)->p1, 0, nullptr,
                      nullptr };
    ASSERT_EQ(reply.p1, 0);
    bool handled = false;
    editor->OnMessage(reply, handled);
    EXPECT_TRUE(handled);
    // Cleared after the editor took the reply, so the change notice found below comes from what is
    // delivered next.
    ClearMessages();
    Deliver();
    EXPECT_NE(Find(kWatchlistGroupsChanged), nullptr);
    // Answered once: a second reply is not the editor's.
    handled = false;
    // `handled` was reset because it would otherwise still be true from the first reply.
    editor->OnMessage(reply, handled);
    EXPECT_FALSE(handled);
}

} // namespace
