// The stock-selection tactics editor against the local demo service, opened
// from a stand-in of the stock-selection page frame the way the page frame
// opens it: made once as its child, shown modally with the ancestors
// disabled, the tactics list asked for when it is shown and when the
// editor closes.
#include "DemoCenter.h"
#include "DialogFixture.h"

#include "datacenter/records/QuomRecords.h"
#include "engine/files/iosFileSystem.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCListBox.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/strategy/FilterEditUI.h"
#include "screens/strategy/StrategyScreens.h"
#include "screens/watchlist/AddGroupUI.h"
#include "screens/watchlist/ChildScreen.h"
#include "support/MediaTables.h"
#include "ui/ControlBinding.h"
#include "ui/MessageBoxUI.h"

namespace {

VisualComponent* Ctl(UI* screen, const std::string& name) { return FindControl(*screen, name); }
// Null both when no control has the name and when the control found is of another type.
template<typename T>
T* CtlAs(UI* screen, const std::string& name)
{
    return dynamic_cast<T*>(FindControl(*screen, name));
}

// Until the stock-selection page frame exists: its opening of the editor.
class FilterHostUI : public CustomUI {
public:
    // The host borrows the center: it keeps the raw pointer and does not release it, so the
    // fixture's center must outlive the host.
    explicit FilterHostUI(GameCenter* center) : CustomUI("FilterHostUI"), m_center(center) { }
    std::string ClassName() const override { return "FilterHostUI"; }
    UI* New() const override { return new FilterHostUI(m_center); }
    std::string LayoutFileName() const override { return "bgui.xml"; }
    void OnActivate(bool) override { }
    // Showing only marks the request; the next Update sends it. Marks set by a show and by a
    // closing editor within one frame therefore end in a single request.
    void OnShow(bool visible) override
    {
        if (visible)
            m_ask = true;
    }
    void Update(float seconds) override
    {
        CustomUI::Update(seconds);
        if (m_ask) {
            // Cleared before sending, so one mark gives one request and a failed reply is not
            // asked for again by itself.
            m_ask = false;
            m_center->RequestQuomTactics(true, ClassName());
        }
    }
    void OnChildClosed(UI* child, int32_t result) override
    {
        CustomUI::OnChildClosed(child, result);
        // The editor pointer is null until Editor() has run, so the check on child keeps a null
        // child from matching it. Closings of other children leave the results and the mark alone.
        if (child && child == m_editor) {
            closed.push_back(result);
            m_ask = true;
        }
    }
    FilterEditUI* Editor()
    {
        // Made on first use and then kept, so each opening shows the same editor object. Settle
        // calls this too, which means the editor is already asked for during SetUp, before a test
        // opens it.
        if (!m_editor)
            m_editor = m_children.GetFilterEditUI();
        return m_editor;
    }
    void OpenEditor()
    {
        if (FilterEditUI* editor = Editor())
            editor->ShowModal(true);
    }

    // One result per closing of the editor, oldest first. The host does not clear it, so after a
    // second closing a test reads back() or expects both entries.
    std::vector<int32_t> closed;

private:
    GameCenter* m_center;
    ChildScreen m_children { this };
    FilterEditUI* m_editor { nullptr };
    // Set by OnShow and OnChildClosed, consumed by Update.
    bool m_ask { false };
};

// Condition c7 with value 5 stands before c6 with value 15. The first test relies on these values,
// and on the editor saving in another order than this one.
const char* const kFirstTactic = R"([{ "id":"c7","val":"5"},{ "id":"c6","val":"15"}])";

// Each test gets its own display, documents folder and host page, while the tactics live in the
// service and outlast a test. SetUp therefore brings the service back to one known tactic instead
// of trusting what it finds.
class FilterEditDemo : public DemoCenter {
protected:
    void SetUp() override
    {
        DemoCenter::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // checked here before center is used.
        if (HasFatalFailure())
            return;
        ctx = GLTestContext::Get();
        ASSERT_NE(ctx, nullptr) << "no GL context (run under Xvfb): " << GLTestContext::Error();
        display = std::make_unique<glesDisplay>();
        ASSERT_TRUE(display->Init());
        display->SetSurfaceSize(ctx->Width(), ctx->Height());
        display->AddFont(std::make_unique<TestFont>());
        CurrentDisplay = display.get();
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/vc-filter-demo-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        documents = pattern;
        iosFileSystem::Init(documents, VC_MEDIA_DIR, true);
        ASSERT_TRUE(LoadMediaStringTable());
        MainFrameUI::SetDataCenter(center.get());
        ASSERT_TRUE(SignIn());
        RegisterStrategyScreens(); // as the shell does: the editor's maker
        host = new FilterHostUI(center.get());
        ASSERT_TRUE(host->Create(true));
        host->SetVisible(true);
        // The list asked for by showing the host has to arrive first, because the loop below reads
        // the tactics from the center.
        ASSERT_TRUE(Settle());
        // Every test starts from the demo's one tactic.
        for (size_t i = 0; i < center->quomTactics.Count(); ++i) {
            // A copy of the id, since the lambda holds it by reference while the request is being
            // sent and waited for.
            const std::string id = center->quomTactics.At(i)->id;
            if (id != "t1") {
                ASSERT_EQ(Ask([&] { return center->DeleteQuomTactics(id, false, "t"); }, 137), 0);
            }
        }
        // Saving under t1 overwrites its title and conditions, which undoes an earlier test's
        // changes. The rename test, for instance, leaves t1 titled Yield2.
        ASSERT_EQ(Ask([&] { return center->SaveQuomTactics("t1", "高殖利率", kFirstTactic, false, "t"); }, 136), 0);
        // Reads the list back, so the center holds the result of the deletes and the save before a
        // test opens the editor.
        ASSERT_EQ(Ask([&] { return center->RequestQuomTactics(false, "t"); }, 135), 0);
    }
    void TearDown() override
    {
        // SetUp can stop before the host is made, and TearDown still runs then.
        if (host)
            host->Release();
        Deliver();
        MainFrameUI::SetDataCenter(nullptr);
        StringPreset::Table().Clear();
        DemoCenter::TearDown();
        // The global pointer is cleared before the display it points to is destroyed.
        CurrentDisplay = nullptr;
        display.reset();
        // Empty when SetUp stopped before the folder was named; there is nothing to remove then.
        if (!documents.empty())
            std::system(("rm -rf '" + documents + "'").c_str());
    }
    // Frames until nothing is in flight and the editor asks for nothing.
    bool Settle()
    {
        return PumpUntil([&] {
            // The frame runs before the check below. A request that is only marked, such as the
            // host's m_ask, is sent in this frame and then counted as in flight, so Settle does
            // not finish too early.
            context->Manager()->Update(0.05f);
            FilterEditUI* e = host->Editor();
            // RefreshPending counts only while the editor is visible; a hidden editor cannot hold
            // up the wait.
            return connection->InFlightCount() == 0 && !(e && e->IsVisible() && e->RefreshPending());
        });
    }
    // The checks are EXPECT because an ASSERT needs a function returning void. A failed opening is
    // reported, yet the pointer still goes back to the test.
    FilterEditUI* Open()
    {
        host->OpenEditor();
        FilterEditUI* e = host->Editor();
        EXPECT_TRUE(e && e->IsVisible());
        EXPECT_TRUE(Settle());
        return e;
    }
    // A hidden box counts as none. That ends the loops that answer boxes until Box gives null, as
    // Answer hides the one it answered.
    MessageBoxUI* Box(FilterEditUI* e) const
    {
        MessageBoxUI* box = e->MessageBox();
        return box && box->IsVisible() ? box : nullptr;
    }
    // Checks the title first, so a different question fails the test instead of being answered.
    // The result is set before the box is hidden, so it is in place when the box closes.
    void Answer(FilterEditUI* e, const std::string& title, int32_t result)
    {
        MessageBoxUI* box = Box(e);
        ASSERT_NE(box, nullptr) << title;
        ASSERT_EQ(box->Request().title, title);
        box->SetDialogResult(result);
        box->SetVisible(false);
    }
    // Returns a pointer the editor owns, or null for an unknown id. The group is written through
    // the second pointer only on a match, so callers preset it to null.
    static FilterConditionItem* Item(FilterEditUI* e, const std::string& id, FilterCategoryGroup** in = nullptr)
    {
        for (const auto& g : e->Groups())
            for (const auto& c : g->items)
                if (c->id == id) {
                    if (in)
                        *in = g.get();
                    return c.get();
                }
        return nullptr;
    }
    // The member's release on a condition row: in the tick area or on the
    // value box. Opens its category first.
    void ReleaseOn(FilterEditUI* e, const std::string& id, bool valueBox)
    {
        FilterCategoryGroup* group = nullptr;
        FilterConditionItem* item = Item(e, id, &group);
        ASSERT_NE(item, nullptr) << id;
        // The title label's height serves as the height of a category's header row, so half of it
        // below the group's position hits the middle of the header.
        const int32_t t = Ctl(e, "TitleLabel")->Height;
        if (!group->expanded)
            e->OnConditionRelease(5, group->position + t / 2);
        ASSERT_TRUE(group->expanded);
        // The handler takes coordinates relative to the item list, hence the subtraction of the
        // list's own left edge. An x of 5 falls in the tick area.
        const int32_t x = valueBox ? Ctl(e, "ConditionPanel")->Left - Ctl(e, "ItemListPanel")->Left + 20 : 5;
        // An item's position counts from its group's. A group at 100 with an item at 30 that is 40
        // high is released at 100 + 30 + 20 = 150.
        e->OnConditionRelease(x, group->position + item->position + item->height / 2);
    }
    // A tap on a tactics row, on its delete mark or elsewhere.
    void TapRow(FilterEditUI* e, size_t row, bool deleteMark)
    {
        // The row is not range checked, so a test asserts the number of rows before it taps.
        const FilterTacticsItem& item = *e->TacticsItems()[row];
        VisualComponent* list = Ctl(e, "GroupListPanel");
        VisualComponent* mark = Ctl(e, "GroupDelPanel");
        // The layout holds one delete mark, placed as for a row at position 0. Adding the row's
        // position to its offset in the list gives the mark of that row.
        const int32_t x = deleteMark ? mark->Left - list->Left + mark->Width / 2 : 20;
        const int32_t y = deleteMark ? mark->Top - list->Top + item.position + mark->Height / 2
                                     : item.position + item.height / 2;
        e->OnTacticsPress(x, y);
        e->OnTacticsRelease(x, y);
    }
    // Searches the center's list, not the editor's rows, so it shows what the service last
    // returned. Gives the first exact title match, or an empty pointer.
    RefPtr<GameCenter::QuomTactics> Listed(const std::string& title)
    {
        for (size_t i = 0; i < center->quomTactics.Count(); ++i)
            if (center->quomTactics.At(i)->title == title)
                return center->quomTactics.At(i);
        return RefPtr<GameCenter::QuomTactics>();
    }

    GLTestContext* ctx { nullptr };
    std::unique_ptr<glesDisplay> display;
    std::string documents;
    FilterHostUI* host { nullptr };
};

TEST_F(FilterEditDemo, OpenTickPickAValueAndSave)
{
    FilterEditUI* e = Open();
    ASSERT_EQ(e->Groups().size(), 4u);
    ASSERT_EQ(e->TacticsItems().size(), 1u);
    EXPECT_EQ(e->CurrentTacticsId(), "t1");
    EXPECT_TRUE(e->TacticsItems()[0]->selected);
    EXPECT_TRUE(Item(e, "c7")->ticked);
    EXPECT_EQ(Item(e, "c7")->display, "5%");
    EXPECT_FALSE(e->HasUnsavedChanges());

    ReleaseOn(e, "c1", false);
    EXPECT_TRUE(Item(e, "c1")->ticked);
    // The condition without a value opens no list.
    ReleaseOn(e, "c2", true);
    EXPECT_FALSE(Ctl(e, "SelectListBox")->Visible);
    ReleaseOn(e, "c1", true);
    auto* values = CtlAs<VCListBox>(e, "SelectListBox");
    ASSERT_TRUE(values->Visible);
    EXPECT_TRUE(Ctl(e, "BgPanel")->Visible);
    EXPECT_EQ(values->Items, (std::vector<std::string> { "10", "20", "50", "100", "200", "500" }));
    EXPECT_EQ(values->Height, 6 * values->ItemHeight);
    // Rows count from 0: 10, 20, 50, 100, 200, so row 4 is 200 and the row displays 200元.
    values->RowIndex = 4;
    e->OnValuePick();
    EXPECT_FALSE(values->Visible);
    EXPECT_EQ(Item(e, "c1")->display, "200元");
    EXPECT_TRUE(e->HasUnsavedChanges());

    e->OnOk();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(e->IsVisible());
    // A save that had changes to send closes with ResultCancel. The close makes the host ask for
    // the list again, and Settle has waited for that reply, so the lookup below sees the saved
    // tactic.
    ASSERT_EQ(host->closed, (std::vector<int32_t> { UI::ResultCancel }));
    RefPtr<GameCenter::QuomTactics> saved = Listed("高殖利率");
    ASSERT_TRUE(saved);
    std::vector<std::pair<std::string, std::string>> conditions;
    for (size_t i = 0; i < saved->conditions.Count(); ++i)
        conditions.emplace_back(saved->conditions.At(i)->id, saved->conditions.At(i)->default_limit);
    // Ordered by condition id, although kFirstTactic was stored with c7 before c6.
    EXPECT_EQ(conditions, (std::vector<std::pair<std::string, std::string>> { { "c1", "200" }, { "c6", "15" },
                                                                               { "c7", "5" } }));
    // Shown again with nothing changed, Ok closes with 1.
    e = Open();
    EXPECT_EQ(Item(e, "c1")->value, "200");
    e->OnOk();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(host->closed.back(), UI::ResultOk);
}

TEST_F(FilterEditDemo, RenameByDoubleClickThenANewTacticAndADeleteWithItsConfirmation)
{
    FilterEditUI* e = Open();
    e->OnTacticsDoubleClick(20, e->TacticsItems()[0]->height / 2);
    EditGroupUI* rename = e->RenameDialog();
    ASSERT_NE(rename, nullptr);
    ASSERT_TRUE(rename->IsVisible());
    CtlAs<VCEdit>(rename, "CodeEdit")->SetText("Yield2");
    rename->OnOk();
    EXPECT_FALSE(rename->IsVisible());
    // The dialog changes the shown name only; the service learns of it with the editor's Ok.
    EXPECT_EQ(e->ShownName(), "Yield2");
    EXPECT_TRUE(e->HasUnsavedChanges());
    e->OnOk();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Listed("Yield2"));

    // A new tactic: a name, one tick, Ok.
    e = Open();
    CtlAs<VCEdit>(e, "NameEdit")->SetText("Volume");
    e->OnAdd();
    EXPECT_EQ(e->ShownName(), "Volume");
    // An empty id marks a tactic the service does not know yet, and the ticks of the tactic shown
    // before are gone.
    EXPECT_TRUE(e->CurrentTacticsId().empty());
    EXPECT_FALSE(Item(e, "c7")->ticked);
    ReleaseOn(e, "c3", false);
    e->OnOk();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Listed("Volume"));

    // Deleting asks first; No keeps it, Yes deletes it and the list comes back.
    e = Open();
    ASSERT_EQ(e->TacticsItems().size(), 2u);
    TapRow(e, 1, true);
    ASSERT_NO_FATAL_FAILURE(Answer(e, FilterEditUI::kDeleteAskKey, UI::ResultNo));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(e->TacticsItems().size(), 2u);
    TapRow(e, 1, true);
    ASSERT_NO_FATAL_FAILURE(Answer(e, FilterEditUI::kDeleteAskKey, UI::ResultYes));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(e->IsVisible());
    ASSERT_EQ(e->TacticsItems().size(), 1u);
    EXPECT_EQ(e->CurrentTacticsId(), "t1");
    EXPECT_FALSE(Listed("Volume"));
}

TEST_F(FilterEditDemo, SwitchingWithUnsavedChangesSavesThenSwitchesOnYes)
{
    // An empty id makes the service add a tactic instead of overwriting one. Its single condition
    // c5 later proves that the editor switched to it.
    ASSERT_EQ(Ask([&] { return center->SaveQuomTactics("", "Other", R"([{ "id":"c5","val":"5"}])", false, "t"); },
                  136),
              0);
    ASSERT_EQ(Ask([&] { return center->RequestQuomTactics(false, "t"); }, 135), 0);
    FilterEditUI* e = Open();
    ASSERT_EQ(e->TacticsItems().size(), 2u);
    ReleaseOn(e, "c4", false);
    TapRow(e, 1, false);
    // The tap alone does not switch: the old tactic stays current until the question is answered.
    EXPECT_EQ(e->CurrentTacticsId(), "t1");
    ASSERT_NO_FATAL_FAILURE(Answer(e, FilterEditUI::kSaveAskKey, UI::ResultYes));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(e->TacticsItems().size(), 2u);
    // Compared with the row as listed now, because the save brought a new list before the switch
    // was made.
    EXPECT_EQ(e->CurrentItem(), e->TacticsItems()[1].get());
    EXPECT_TRUE(Item(e, "c5")->ticked);
    RefPtr<GameCenter::QuomTactics> first = Listed("高殖利率");
    ASSERT_TRUE(first);
    // The two conditions of kFirstTactic, c6 and c7, plus c4.
    EXPECT_EQ(first->conditions.Count(), 3u); // c4 was saved with it
}

TEST_F(FilterEditDemo, AFailedSaveThenADeleteKeepsTheEditorOpen)
{
    ASSERT_EQ(Ask([&] { return center->SaveQuomTactics("", "Other", "[]", false, "t"); }, 136), 0);
    ASSERT_EQ(Ask([&] { return center->RequestQuomTactics(false, "t"); }, 135), 0);
    FilterEditUI* e = Open();
    ASSERT_EQ(e->TacticsItems().size(), 2u);
    ReleaseOn(e, "c1", false);
    ASSERT_TRUE(ArmFault("AltavoApi/dataTransNoAes.do/AV_O_61", "status500"));
    e->OnOk();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(e->IsVisible());
    // If the wish to close outlived the failed save, the successful delete further down could
    // close the editor.
    EXPECT_FALSE(e->CloseAfterSave());
    EXPECT_TRUE(Item(e, "c1")->ticked);
    // The number of boxes is left open. Each is answered under its own title, so the title check
    // in Answer holds for whichever box is up.
    while (Box(e))
        Answer(e, Box(e)->Request().title, UI::ResultOk);
    TapRow(e, 1, true);
    ASSERT_NO_FATAL_FAILURE(Answer(e, FilterEditUI::kDeleteAskKey, UI::ResultYes));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(e->IsVisible());
    EXPECT_EQ(e->TacticsItems().size(), 1u);
    EXPECT_TRUE(host->closed.empty());
}

TEST_F(FilterEditDemo, FailedListRepliesKeepTheTicksAndShortRowsLeaveItUsable)
{
    FilterEditUI* e = Open();
    ReleaseOn(e, "c3", false);
    // Taken with c3 ticked but not saved, so a reply that reset the ticks to the stored tactic
    // would change this text.
    const std::string ticks = e->ConditionText();
    for (const char* fault : { "status500", "empty", "truncated" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("AltavoApi/dataTransNoAes.do/AV_O_102", fault));
        // Sent through the center and not by the editor, so the reply comes in while the member is
        // in the middle of editing.
        ASSERT_TRUE(center->RequestQuomTactics(false, "t")); // the page frame's own request
        ASSERT_TRUE(Settle());
        EXPECT_EQ(e->ConditionText(), ticks);
        EXPECT_TRUE(Item(e, "c3")->ticked);
        EXPECT_EQ(e->TacticsItems().size(), 1u);
        while (Box(e))
            Answer(e, Box(e)->Request().title, UI::ResultOk);
    }
    e->OnCancel();
    ASSERT_TRUE(Settle());
    // A catalogue of short rows: conditions with an id only.
    center->quomFilterConditions.Clear();
    // The catalogue was emptied just above, so the next opening has to fetch it and meets this
    // fault.
    ASSERT_TRUE(ArmFault("AltavoApi/dataTransNoAes.do/AV_O_101", "shortrows"));
    e = Open();
    ASSERT_FALSE(e->Groups().empty());
    ReleaseOn(e, "c1", false);
    EXPECT_TRUE(Item(e, "c1")->ticked);
    // A few more frames with the short rows on screen, to show that updating the page copes with
    // the missing fields.
    for (int i = 0; i < 3; ++i)
        context->Manager()->Update(0.05f);
    e->OnCancel();
    center->quomFilterConditions.Clear();
}

} // namespace
