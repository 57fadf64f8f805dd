// The stock-selection tactics editor on its own layout with a data center
// filled by hand: the condition text and summary, the category groups, the
// restore of the selection, the unsaved-changes prompt and the row heights.
#include "DialogFixture.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/QuomRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/strategy/FilterEditUI.h"
#include "support/PaintMarks.h"
#include "ui/MessageBoxUI.h"

namespace {

// Drives FilterEditUI against a GameCenter filled by hand, so the tests fix what the catalogue and
// the saved tactics hold. Cond rows go through Catalogue into the center, Tactics adds the saved
// selections, and Open shows the editor built from both. After Open, a change to the center
// reaches the editor through BuildLists. The tests then tick items, release at list coordinates or
// answer the message box, and compare the condition text, the summary and the selection with what
// they expect. One editor often serves several cases in a row, so each case first puts it back
// into a known state.
struct Cond {
    std::string id, title, category, dataLimit, showLimit, defaultLimit;
    // Last, with a default, so that brace lists may stop after the six strings. Among the rows
    // here, c2 in kThree is the one that passes false.
    bool showData { true };
};

struct FilterEditTest : DialogTest {
    std::unique_ptr<GameCenter> center;
    // Raw, unlike the center: it is given back with Release in TearDown, and stays null in a test
    // that fails before Open.
    FilterEditUI* editor { nullptr };

    void SetUp() override
    {
        DialogTest::SetUp();
        // A fatal assertion leaves just the function it stands in, so a failed base SetUp still
        // returns here and has to be asked about before the center is built.
        if (HasFatalFailure())
            return;
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        MainFrameUI::SetDataCenter(center.get());
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, hence the null checks. The order matters: the
        // editor goes first, the manager gets an update while the center still exists, and
        // MainFrameUI drops its raw pointer before the center is destroyed.
        if (editor)
            editor->Release();
        if (manager)
            manager->Update(0);
        MainFrameUI::SetDataCenter(nullptr);
        center.reset();
        DialogTest::TearDown();
    }
    void Catalogue(const std::vector<Cond>& conditions)
    {
        // Clearing first makes each call replace the catalogue instead of adding to it.
        center->quomFilterConditions.Clear();
        for (const Cond& c : conditions) {
            auto* record = new GameCenter::QuomFilterCondition();
            record->id = c.id;
            record->title = c.title;
            record->category = c.category;
            record->data_limit = c.dataLimit;
            record->show_limit = c.showLimit;
            record->default_limit = c.defaultLimit;
            record->show_data = c.showData;
            center->quomFilterConditions.Add(record);
        }
    }
    // Tactics as the service lists them: (id, title, {condition id, value}).
    void Tactics(const std::vector<std::tuple<std::string, std::string,
                                              std::vector<std::pair<std::string, std::string>>>>& list)
    {
        center->quomTactics.Clear();
        for (const auto& [id, title, conditions] : list) {
            auto* record = new GameCenter::QuomTactics();
            record->id = id;
            record->title = title;
            for (const auto& [cid, value] : conditions) {
                auto* c = new GameCenter::QuomFilterCondition();
                c->id = cid;
                // A tactic's condition carries its saved value in default_limit, the field that
                // holds the preset value in the catalogue. Title and unit are left unset, so what
                // the summary shows of them has to come from the catalogue entry with the same id.
                c->default_limit = value;
                record->conditions.Add(c);
            }
            center->quomTactics.Add(record);
        }
    }
    void Open()
    {
        // Stored in the member before the assertion, so TearDown releases the editor even when
        // Create fails. Callers wrap Open in ASSERT_NO_FATAL_FAILURE, because the assertion here
        // would not end the test itself.
        editor = new FilterEditUI();
        editor->SetCenter(center.get());
        ASSERT_TRUE(editor->Create(false));
        editor->ShowModal(true);
        Frames(0.05f, 2);
    }
    FilterConditionItem* Item(const std::string& id) const
    {
        // Goes through the groups in their order and returns the first match, so of an id that
        // stands in two categories just the first item is found. Null when no item has the id.
        for (const auto& g : editor->Groups())
            for (const auto& c : g->items)
                if (c->id == id)
                    return c.get();
        return nullptr;
    }
    bool Tick(const std::string& id)
    {
        // Flips the flag directly, past the list's hit handling, and then has the text rebuilt.
        // The result is that of BuildConditionText, and the flip is not undone here when it is
        // false. The id must be in the catalogue, since Item's result is used unchecked.
        Item(id)->ticked = !Item(id)->ticked;
        return editor->BuildConditionText();
    }
    MessageBoxUI* Box() const
    {
        MessageBoxUI* box = editor->MessageBox();
        // A box that was answered and hidden counts as none, which is what lets a loop on Box()
        // end.
        return box && box->IsVisible() ? box : nullptr;
    }
    // The member answers the box on screen with `result`.
    void Answer(const std::string& title, int32_t result)
    {
        MessageBoxUI* box = Box();
        ASSERT_NE(box, nullptr) << title;
        // Checking the title keeps an answer meant for one prompt from going to another.
        ASSERT_EQ(box->Request().title, title);
        // The result is set while the box is still up. Tests look at the editor's reaction right
        // after this call, with no frame in between.
        box->SetDialogResult(result);
        box->SetVisible(false);
    }
};

// A1 and A2 share a first letter and so one group, while B1 gets its own. The first two titles
// hold characters that mean something in markup, and c2 has neither values nor a unit.
const std::vector<Cond> kThree = {
    { "c1", "股價<高於>", "A1", "10,50,100", "元", "50" },
    { "c2", "新高 & \"突破\"", "A2", "", "", "", false },
    { "c3", "成交量", "B1", "500,1000", "張", "1000" },
};

TEST_F(FilterEditTest, TheLayoutHoldsEveryControlTheEditorBinds)
{
    Catalogue(kThree);
    ASSERT_NO_FATAL_FAILURE(Open());
    // EXPECT and not ASSERT, so one run names each control that is absent from the layout.
    for (const char* name :
         { "BgPanel", "ItemListPanel", "TitleLabel", "LinePanel0", "OpenButton", "LinePanel", "BitCheckBox",
           "HTMLViewer", "ConditionPanel", "ConditionLabel", "SelectButton", "SelectListBox", "OptionLabel",
           "ScrollBar1", "GroupListPanel", "GroupBasePanel", "DetailButton", "GroupDelPanel", "GroupLinePanel",
           "GroupMovePanel", "ScrollBar", "NameEdit", "AddButton", "NameLabel", "FiltersViewer", "OkButton",
           "CancelButton" })
        EXPECT_NE(ControlOf(editor, name), nullptr) << name;
    EXPECT_NE(ControlAs<VCBitCheckBox>(editor, "BitCheckBox"), nullptr);
    EXPECT_NE(ControlAs<VCHTMLViewer>(editor, "HTMLViewer"), nullptr);
    EXPECT_NE(ControlAs<VCHTMLViewer>(editor, "FiltersViewer"), nullptr);
    EXPECT_NE(ControlAs<VCListBox>(editor, "SelectListBox"), nullptr);
    // The title template is as wide as the condition column left of the value box.
    EXPECT_LT(ControlOf(editor, "HTMLViewer")->Left + ControlOf(editor, "HTMLViewer")->Width,
              ControlOf(editor, "ConditionPanel")->Left);
    EXPECT_FALSE(ControlOf(editor, "BgPanel")->Visible);
    EXPECT_FALSE(ControlOf(editor, "SelectListBox")->Visible);
}

TEST_F(FilterEditTest, ConditionTextAndSummary)
{
    Catalogue({ { "12", "A", "A", "5,6", "%", "5" }, { "7", "B", "A", "20", "", "20" }, { "9", "C", "B", "1", "", "1" },
                { "q\"x", "D", "B", "v\"\\\x01", "", "v\"\\\x01" } });
    // No selection is pending at Open, so the editor starts on this first tactic with "12" already
    // ticked.
    Tactics({ { "t1", "saved", { { "12", "5" } } } });
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::string bullet = GetText(FilterEditUI::kItemLeadText);
    // Applied: the saved condition is written without a tag.
    EXPECT_EQ(editor->ConditionText(), R"([{ "id":"12","val":"5"}])");
    // Title "A", value "5" and unit "%" run together as "A5%" behind the bullet, which comes from
    // the string table and not from a literal.
    EXPECT_EQ(editor->Summary(), "<b>" + bullet + "A5%</b>");
    ASSERT_TRUE(Tick("7"));
    EXPECT_EQ(editor->ConditionText(), R"([{ "id":"12","val":"5"},{ "id":"7","val":"20"}])");
    // "7" is ticked but not part of the saved tactic, so its entry is wrapped in the colour tag.
    // It has no unit and reads "B20".
    EXPECT_EQ(editor->Summary(), "<b>" + bullet + "A5%<br><font color=\"#00ddff\">" + bullet + "B20</font></b>");
    EXPECT_EQ(editor->TickedCount(), 2);
    ASSERT_TRUE(Tick("9"));
    EXPECT_EQ(editor->ConditionText(), R"([{ "id":"12","val":"5"},{ "id":"7","val":"20"},{ "id":"9","val":"1"}])");
    // A changed value is tagged; its saved value again drops the tag.
    editor->SetConditionValue("12", "6");
    EXPECT_NE(editor->Summary().find("<font color=\"#00ddff\">" + bullet + "A6%</font>"), std::string::npos);
    editor->SetConditionValue("12", "5");
    EXPECT_EQ(editor->Summary().find("A5%</font>"), std::string::npos);
    // Unticked, the saved condition is grey; with nothing ticked a break follows it.
    for (const char* id : { "7", "9" })
        ASSERT_TRUE(Tick(id));
    // Unticked last, so that this step leaves nothing ticked. The grey entry then stands alone,
    // without a bullet, while the condition text is an empty array.
    ASSERT_TRUE(Tick("12"));
    EXPECT_EQ(editor->ConditionText(), "[]");
    EXPECT_EQ(editor->Summary(), "<b><font color=\"#a2a2a2\">A5%</font><br></b>");
    EXPECT_EQ(editor->TickedCount(), 0);
    // Ids and values with quotes and control characters are escaped and parse back.
    ASSERT_TRUE(Tick("q\"x"));
    EXPECT_EQ(editor->ConditionText(), "[{ \"id\":\"q\\\"x\",\"val\":\"v\\\"\\\\\\u0001\"}]");
    DataNode root;
    JsonParser parser(root);
    // The text is a bare array, so it is wrapped in an object to give it a name to look up. Its
    // single element is then read directly at "c".
    ASSERT_TRUE(parser.Parse("{\"c\":" + editor->ConditionText() + "}"));
    ASSERT_NE(root.FindChild("c"), nullptr);
    EXPECT_EQ(root.FindChild("c")->FindChild("id")->value, "q\"x");
    EXPECT_EQ(root.FindChild("c")->FindChild("val")->value, "v\"\\\x01");
}

TEST_F(FilterEditTest, TitlesFromTheServiceAreEscapedAndANinthTickIsRefused)
{
    std::vector<Cond> many = kThree;
    // Adds c4 to c9 to the three of kThree, nine in all: one more than may be ticked together.
    for (int i = 4; i <= 9; ++i)
        many.push_back({ "c" + std::to_string(i), "T" + std::to_string(i), "C", "1", "", "1" });
    Catalogue(many);
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Tick("c1"));
    ASSERT_TRUE(Tick("c2"));
    EXPECT_NE(editor->Summary().find("股價&lt;高於&gt;50元"), std::string::npos) << editor->Summary();
    EXPECT_NE(editor->Summary().find("新高 &amp; &quot;突破&quot;"), std::string::npos) << editor->Summary();
    // Left unescaped, the part in angle brackets would be taken for a tag by an HTML viewer.
    EXPECT_EQ(editor->Summary().find("<高於>"), std::string::npos);
    EXPECT_EQ(Item("c1")->display, "50元");
    EXPECT_EQ(Item("c2")->display, "");
    for (int i = 3; i <= 8; ++i)
        ASSERT_TRUE(Tick("c" + std::to_string(i))) << i;
    // Kept for comparison: after the refused ninth tick the text must be exactly this again.
    const std::string eight = editor->ConditionText();
    EXPECT_EQ(editor->TickedCount(), 8);
    // Through the list's release: the ninth flips back and "err" explains.
    auto* list = ControlOf(editor, "ItemListPanel");
    const int32_t t = ControlOf(editor, "TitleLabel")->Height;
    FilterCategoryGroup* last = editor->Groups().back().get();
    editor->OnConditionRelease(5, last->position + t / 2); // opens the group
    ASSERT_TRUE(last->expanded);
    FilterConditionItem* ninth = Item("c9");
    // A row's position counts from the top of its group, so both are added. Half the row's height
    // more lands in its middle. The values are read after the group was opened.
    editor->OnConditionRelease(5, last->position + ninth->position + ninth->height / 2);
    EXPECT_FALSE(ninth->ticked);
    EXPECT_EQ(editor->ConditionText(), eight);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->Request().title, "err");
    EXPECT_EQ(Box()->Request().text, GetText(FilterEditUI::kTooManyText));
    (void)list;
}

TEST_F(FilterEditTest, CategoriesGroupByTheirFirstLetterAndAnEmptyOneStandsAlone)
{
    // Seven conditions make four groups: the empty category, A with A1, A2 and A3, B with B and
    // B2, and the one that begins with a byte that is no letter. They are listed out of order on
    // purpose: a2 comes before a1 here but after it in the group.
    Catalogue({ { "b", "B", "B", "", "", "" }, { "a2", "A2", "A2", "", "", "" }, { "a1", "A1", "A1", "", "", "" },
                { "none", "N", "", "", "", "" }, { "z", "Z", "\xe6\x97\xa5", "", "", "" },
                { "dup", "D1", "A3", "1", "", "1" }, { "dup", "D2", "B2", "1", "", "1" } });
    Tactics({ { "t1", "x", { { "dup", "1" } } } });
    ASSERT_NO_FATAL_FAILURE(Open());
    const auto& groups = editor->Groups();
    // Fatal, because the lines below index the groups up to 3.
    ASSERT_EQ(groups.size(), 4u);
    std::vector<std::string> ids;
    for (const auto& c : groups[1]->items)
        ids.push_back(c->id);
    EXPECT_EQ(groups[0]->items.front()->id, "none");
    EXPECT_EQ(groups[0]->title, "");
    EXPECT_EQ(ids, (std::vector<std::string> { "a1", "a2", "dup" }));
    EXPECT_EQ(groups[1]->title, GetText(3601));
    EXPECT_EQ(groups[2]->title, GetText(3602));
    // A first byte outside the letters names no text: the category itself.
    EXPECT_EQ(groups[3]->title, "\xe6\x97\xa5");
    // A condition id in two categories is ticked in both and written twice.
    int ticked = 0;
    // Walks the groups itself, since Item would stop at the first "dup" and miss the second.
    for (const auto& g : groups)
        for (const auto& c : g->items)
            ticked += c->id == "dup" && c->ticked;
    EXPECT_EQ(ticked, 2);
    EXPECT_EQ(editor->ConditionText(), R"([{ "id":"dup","val":"1"},{ "id":"dup","val":"1"}])");
}

TEST_F(FilterEditTest, TheSelectionIsRestoredFromThePendingOne)
{
    Catalogue(kThree);
    // With tactics in the list, an empty or unknown pending id falls back to the first one, and
    // kNewPending keeps the new tactic with its typed name. With an empty list the new tactic
    // stays, whatever was pending.
    struct Case {
        const char* pending;
        bool tactics;
        const char* current; // "" for a new tactic
        const char* name;
    } const cases[] = {
        { "", true, "t1", "one" },
        { FilterEditUI::kNewPending, true, "", "fresh" },
        { "t2", true, "t2", "two" },
        { "gone", true, "t1", "one" },
        { "", false, "", "fresh" },
        { "t2", false, "", "fresh" },
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pending + std::string(c.tactics ? " with tactics" : " without"));
        if (c.tactics)
            Tactics({ { "t1", "one", { { "c1", "10" } } }, { "t2", "two", { { "c3", "500" } } } });
        else
            Tactics({});
        // The member started a new tactic "fresh" and the list came back.
        ControlAs<VCEdit>(editor, "NameEdit")->SetText("fresh");
        // Starting a new tactic may first ask about unsaved changes left by the case before. No
        // drops them.
        editor->OnAdd();
        if (Box())
            Answer("save_tactics", UI::ResultNo);
        ASSERT_EQ(editor->ShownName(), "fresh");
        // The accessor returns a const reference to the editor's own string, so the cast writes
        // the pending id into the editor. It comes after OnAdd and its prompt, which could
        // otherwise change it, and before BuildLists, which uses it up.
        const_cast<std::string&>(editor->PendingSelection()) = c.pending;
        editor->BuildLists();
        EXPECT_EQ(editor->CurrentTacticsId(), c.current);
        EXPECT_EQ(editor->CurrentItem() ? editor->CurrentItem()->id : std::string(), c.current);
        EXPECT_EQ(editor->ShownName(), c.name);
        EXPECT_TRUE(editor->PendingSelection().empty());
        EXPECT_FALSE(editor->HasUnsavedChanges());
        // For a new tactic the expected id is empty, so this also checks that no row is left
        // selected.
        for (const auto& t : editor->TacticsItems())
            EXPECT_EQ(t->selected, t->id == c.current);
    }
}

TEST_F(FilterEditTest, ThePromptSavesDropsOrStays)
{
    Catalogue(kThree);
    Tactics({ { "t1", "one", { { "c1", "10" } } }, { "t2", "two", { { "c3", "500" } } } });
    // The choice stays pending after each of the three answers, Cancel included. What differs is
    // whether the editor has moved to t2 and whether the changes are still there.
    struct Case {
        int32_t button;
        const char* current; // after the answer
        bool unsaved;
        const char* pending;
    } const cases[] = {
        { UI::ResultYes, "t1", true, "t2" }, // saved (not sent here), switched when the list comes back
        { UI::ResultNo, "t2", false, "t2" },
        { UI::ResultCancel, "t1", true, "t2" },
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // With nothing pending the rebuild returns to t1 and its saved tick, whatever the case
        // before left behind.
        editor->BuildLists();
        ASSERT_EQ(editor->CurrentTacticsId(), "t1");
        ASSERT_TRUE(Tick("c2"));
        ASSERT_TRUE(editor->HasUnsavedChanges());
        const std::string changed = editor->ConditionText();
        editor->SelectTactics(editor->TacticsItems()[1].get());
        // The ticks stay until the member answers.
        EXPECT_EQ(editor->ConditionText(), changed);
        EXPECT_EQ(editor->PendingSelection(), "t2");
        ASSERT_NO_FATAL_FAILURE(Answer("save_tactics", c.button));
        EXPECT_EQ(editor->CurrentTacticsId(), c.current);
        EXPECT_EQ(editor->HasUnsavedChanges(), c.unsaved);
        EXPECT_EQ(editor->PendingSelection(), c.pending);
        // No loads the ticks of t2, so c3 replaces the c2 that was ticked by hand. After the other
        // two answers c2 must still be ticked.
        if (c.button == UI::ResultNo) {
            EXPECT_TRUE(Item("c3")->ticked);
            EXPECT_FALSE(Item("c2")->ticked);
        } else {
            EXPECT_TRUE(Item("c2")->ticked);
        }
        // A save that could not be sent says so; nothing else is asked.
        while (Box())
            Answer(Box()->Request().title, UI::ResultOk);
        // Left at "t2", it would make the next BuildLists open t2 and break the assertion that
        // each case starts on t1.
        const_cast<std::string&>(editor->PendingSelection()).clear();
    }
    // Yes with nothing ticked is refused (9102), as Ok is.
    editor->BuildLists();
    // The rebuild has ticked c1 again from t1, so this unticks it and leaves none.
    ASSERT_TRUE(Tick("c1"));
    ASSERT_EQ(editor->TickedCount(), 0);
    editor->SelectTactics(editor->TacticsItems()[1].get());
    ASSERT_NO_FATAL_FAILURE(Answer("save_tactics", UI::ResultYes));
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->Request().text, GetText(FilterEditUI::kNoTickText));
    Answer("err", UI::ResultOk);
    editor->OnOk();
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->Request().text, GetText(FilterEditUI::kNoTickText));
    Answer("err", UI::ResultOk);
    EXPECT_TRUE(editor->IsVisible());
    // The refused Ok must not leave a close waiting, or a later save would shut the editor.
    EXPECT_FALSE(editor->CloseAfterSave());
}

TEST_F(FilterEditTest, RowHeightsComeFromTheTitlesAndStayOverRebuilds)
{
    // Sixty wide letters, too many for one line of the title template, so this row has to grow.
    const std::string longTitle(60, 'W');
    Catalogue({ { "s", "short", "A", "1", "", "1" }, { "l", longTitle, "A", "1", "", "1" } });
    ASSERT_NO_FATAL_FAILURE(Open());
    const int32_t t = ControlOf(editor, "TitleLabel")->Height;
    // Read before the rows are opened and rebuilt, to show at the end that measuring them left the
    // template's own height alone.
    const int32_t h = ControlOf(editor, "HTMLViewer")->Height;
    editor->OnConditionRelease(5, t / 2);
    ASSERT_TRUE(editor->Groups()[0]->expanded);
    const int32_t shortHeight = Item("s")->height, longHeight = Item("l")->height;
    // A row is one title height plus whatever its text needs beyond the template. With t 24, h 20
    // and a text 44 high, the row would be 48.
    EXPECT_EQ(shortHeight, t + Item("s")->textHeight - h);
    EXPECT_GT(longHeight, shortHeight);
    for (int i = 0; i < 3; ++i) {
        // A rebuild closes the group, so the release that follows opens it again. Heights that
        // piled up from one rebuild to the next would show within the three rounds.
        editor->BuildLists();
        editor->OnConditionRelease(5, t / 2);
        Frames(0.05f, 1);
        EXPECT_EQ(Item("s")->height, shortHeight);
        EXPECT_EQ(Item("l")->height, longHeight);
    }
    EXPECT_EQ(ControlOf(editor, "HTMLViewer")->Height, h);
    // A closed category hides its rows from hits: a release there toggles nothing.
    editor->OnConditionRelease(5, t / 2);
    ASSERT_FALSE(editor->Groups()[0]->expanded);
    // The middle of where row "s" lay while the group was open.
    editor->OnConditionRelease(5, t + shortHeight / 2);
    EXPECT_FALSE(Item("s")->ticked);
}

// The rows draw their titles through the hidden title template: a still
// editor's frame marks no redraw, and the template keeps its own document.
TEST_F(FilterEditTest, TheConditionRowsDrawWithoutMarkingARedraw)
{
    Catalogue({ { "s", "short", "A", "1", "", "1" }, { "l", std::string(60, 'W'), "A", "1", "", "1" } });
    ASSERT_NO_FATAL_FAILURE(Open());
    // Opened so that there are rows to draw, one of them with the long title. The frame that
    // follows lets the redraw caused by opening pass before anything is counted.
    editor->OnConditionRelease(5, ControlOf(editor, "TitleLabel")->Height / 2);
    ASSERT_TRUE(editor->Groups()[0]->expanded);
    Frames(0.05f, 1);
    auto* list = ControlOf(editor, "ItemListPanel");
    auto* title = dynamic_cast<VCHTMLViewer*>(ControlOf(editor, "HTMLViewer"));
    ASSERT_TRUE(list && list->PaintHandler && title);
    display->BeginFrame();
    // Paints the list inside a frame of its own and counts the redraws marked meanwhile. A paint
    // that marked one would ask for the next frame each time, and a still editor would never come
    // to rest.
    const uint64_t marked = RedrawsMarkedPainting(*list);
    display->EndFrame();
    EXPECT_EQ(marked, 0u);
    // Rows that borrow the template must hand it back: after the paint it has to point at its own
    // document again, not at that of the last row.
    EXPECT_EQ(title->GetDocument(), title->OwnDocument());
}

} // namespace
