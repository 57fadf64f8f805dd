// The watch-list page on its own layout: shown, it reloads the data
// center's groups on its first update (sorted, the remembered one selected,
// removed ones left out), fills its stock list with the group's codes, and
// reaches the group operations through its controls and keys.
#include "StockPageFixture.h"

#include "graphics/controls/VCDesktop.h"

namespace {

struct GroupsLayoutTest : StockPageTest {
    ViewPageframeUI* real { nullptr };

    void AddRecord(const std::string& id, const std::string& name, int32_t sort, std::vector<std::string> codes,
                   bool deleted = false)
    {
        RefPtr<GameCenter::StockGroup> group = MakeRef<GameCenter::StockGroup>();
        group->id = id;
        group->name = name;
        group->sort = sort;
        group->symbols = std::move(codes);
        group->deleted = deleted;
        center->watchlistGroups.Add(group.Detach());
    }
    void Open()
    {
        // The fixture's own page stays hidden out of the way.
        page->SetVisible(false);
        real = new ViewPageframeUI();
        ASSERT_TRUE(real->Create(true));
        real->SetVisible(true);
        Frames(0.05f, 2);
    }
    void TearDown() override
    {
        if (real && !real->IsReleased())
            real->Release();
        StockPageTest::TearDown();
    }
    std::vector<std::string> Codes()
    {
        std::vector<std::string> codes;
        real->GetStockList()->GetCodes(codes);
        return codes;
    }
};

TEST_F(GroupsLayoutTest, ShownThePageSelectsTheFirstGroupBySortAndListsItsStocks)
{
    AddRecord("b", "Second", 2, { "2317" });
    AddRecord("gone", "Removed", 0, { "1101" }, true);
    AddRecord("c", "Also second", 2, { "2454" });
    AddRecord("a", "First", 1, { "2330", "2317" });
    Open();
    ASSERT_EQ(real->Groups().size(), 3u);
    EXPECT_EQ(real->Groups()[0]->id, "a");
    ASSERT_NE(real->SelectedGroup(), nullptr);
    EXPECT_EQ(real->SelectedGroup()->id, "a");
    EXPECT_TRUE(real->SelectedGroup()->selected);
    EXPECT_EQ(ControlAs<VCButton>(real, "GroupButton")->Caption, "First");
    auto* list = ControlAs<VCListBox>(real, "GroupListBox");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Items.size(), 3u);
    EXPECT_EQ(list->Items[0], "First");
    EXPECT_EQ(Codes(), (std::vector<std::string> { "2330", "2317" }));

    // The group button opens the list; a press on a row takes that group.
    Click(ControlOf(real, "GroupButton"));
    EXPECT_TRUE(list->Visible);
    EXPECT_TRUE(ControlAs<VCButton>(real, "GroupOpenButton")->Down);
    list->RowIndex = 2;
    real->EditSelectedGroup(list);
    EXPECT_EQ(real->SelectedGroup()->id, real->Groups()[2]->id);
    EXPECT_FALSE(list->Visible);
    EXPECT_FALSE(ControlAs<VCButton>(real, "GroupOpenButton")->Down);

    // Shown again, the page selects the group it remembered.
    const std::string remembered = real->SelectedGroup()->id;
    real->SetVisible(false);
    real->SetVisible(true);
    Frames(0.05f, 2);
    ASSERT_NE(real->SelectedGroup(), nullptr);
    EXPECT_EQ(real->SelectedGroup()->id, remembered);
}

TEST_F(GroupsLayoutTest, ARememberedGroupThatIsGoneFallsBackToTheFirst)
{
    AddRecord("a", "First", 1, { "2330" });
    StockPage::RememberedGroupId() = "missing";
    Open();
    ASSERT_NE(real->SelectedGroup(), nullptr);
    EXPECT_EQ(real->SelectedGroup()->id, "a");
    center->watchlistGroups.Clear();
    real->ResetSelection();
    EXPECT_TRUE(real->Groups().empty());
    EXPECT_EQ(real->SelectedGroup(), nullptr);
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(real->CurrentStock(), nullptr);
}

TEST_F(GroupsLayoutTest, TypingSearchesAndTheDeleteKeyAsksAboutTheCurrentStock)
{
    AddRecord("a", "First", 1, { "2330", "2317" });
    Open();
    UIMessage typed = UIMessage::WithText(UIMessageId::TextTyped, "台積", 0);
    bool handled = false;
    real->OnMessage(typed, handled);
    EXPECT_TRUE(handled);
    // One stock found: shown at once, the edit emptied.
    EXPECT_EQ(real->CurrentCode(), "2330");
    EXPECT_TRUE(ControlAs<VCEdit>(real, "AddEdit")->Text.empty());
    EXPECT_TRUE(ControlOf(real, "PlusButton")->Visible);

    Key(VKey::Delete);
    ASSERT_NE(real->MessageBox(), nullptr);
    EXPECT_TRUE(real->MessageBox()->IsVisible());
}

// Typed one key at a time, as the window hands them on (to the focused
// control, then as the typed text), a code finds its stock once it is
// whole and the search box is left empty.
TEST_F(GroupsLayoutTest, ACodeTypedKeyByKeyShowsItsStockAndEmptiesTheBox)
{
    AddRecord("a", "First", 1, { "2330", "2317" });
    Open();
    auto* edit = ControlAs<VCEdit>(real, "AddEdit");
    ASSERT_NE(edit, nullptr);
    const struct {
        const char* key;
        const char* box;
        const char* shown;
    } keys[] = { { "7", "7", "2330" }, { "4", "74", "2330" }, { "0", "740", "2330" }, { "2", "", "7402" } };
    for (const auto& k : keys) {
        manager->HandleInput(UIManager::Text, 0, 0, 0, k.key);
        UIMessage typed = UIMessage::WithText(UIMessageId::TextTyped, k.key, 0);
        manager->SendMessage(typed);
        EXPECT_EQ(edit->Text, k.box) << k.key;
        EXPECT_EQ(real->CurrentCode(), k.shown) << k.key;
    }
    EXPECT_FALSE(ControlOf(real, "SearchListBox")->Visible);
}

// A stock shown from the search and then added to the shown group (the
// groups reloaded as after any upload) stays the page's stock, where the
// group holds it.
TEST_F(GroupsLayoutTest, TheShownStockStaysShownWhenTheGroupsReload)
{
    AddRecord("a", "First", 1, { "2330", "2317" });
    Open();
    ASSERT_EQ(real->CurrentCode(), "2330");
    real->ShowStock("2603", "");
    ASSERT_EQ(real->CurrentCode(), "2603");
    {
        RefMutexLock lock(center->watchlistGroups.mutex());
        center->watchlistGroups.At(0)->symbols.insert(center->watchlistGroups.At(0)->symbols.begin(), "2603");
    }
    real->ResetSelection();
    EXPECT_EQ(real->CurrentCode(), "2603");
    EXPECT_EQ(Codes(), (std::vector<std::string> { "2603", "2330", "2317" }));
    // Added to another group, it stays shown outside the list.
    real->ShowStock("2881", "");
    {
        RefMutexLock lock(center->watchlistGroups.mutex());
        center->watchlistGroups.At(0)->symbols.push_back("9999");
    }
    real->ResetSelection();
    EXPECT_EQ(real->CurrentCode(), "2881");
}

// At a small window the page's two drop-down lists (groups, search matches)
// are one column as wide as the list with whole rows: no side-ways bar over
// the last row, the matches sitting on the search strip.
TEST_F(GroupsLayoutTest, AtASmallWindowBothListsAreOneColumnOfWholeRows)
{
    AddRecord("a", "自選股", 1, { "2330" });
    AddRecord("b", "金融股", 2, { "2881" });
    manager->Resize(1000, 600);
    Open();
    auto fits = [this](VCListBox* list, const char* name) {
        SCOPED_TRACE(name);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->Visible);
        Frame(0.01f);
        EXPECT_EQ(list->ContentWidth(), list->Width);
        ASSERT_GT(list->ItemHeight, 0);
        EXPECT_EQ(list->Height % list->ItemHeight, 0);
        EXPECT_FALSE(list->HScrollBar->Visible);
    };
    auto* groups = ControlAs<VCListBox>(real, "GroupListBox");
    Click(ControlOf(real, "GroupOpenButton"));
    fits(groups, "groups");
    EXPECT_EQ(groups->Height, 2 * groups->ItemHeight);
    Click(ControlOf(real, "GroupOpenButton"));

    UIMessage typed = UIMessage::WithText(UIMessageId::TextTyped, "2", 0);
    bool handled = false;
    real->OnMessage(typed, handled);
    auto* matches = ControlAs<VCListBox>(real, "SearchListBox");
    fits(matches, "matches");
    ASSERT_GT(matches->RowCount() * matches->ItemHeight, matches->Height);
    EXPECT_EQ(matches->Top + matches->Height, ControlOf(real, "AddPanel")->Top);
}

TEST_F(GroupsLayoutTest, RepliesOfTheGroupStocksRefreshTheSelectedGroupOnly)
{
    AddRecord("a", "First", 1, { "2330" });
    AddRecord("b", "Second", 2, { "2317" });
    Open();
    {
        RefMutexLock lock(center->watchlistGroups.mutex());
        for (GameCenter::StockGroup* g : center->watchlistGroups.Records())
            g->symbols.push_back("2454");
    }
    real->ApplyGroupStocks("b");
    EXPECT_EQ(real->Groups()[1]->codes, (std::vector<std::string> { "2317" }));
    real->ApplyGroupStocks("a");
    EXPECT_EQ(real->Groups()[0]->codes, (std::vector<std::string> { "2330", "2454" }));
    EXPECT_TRUE(real->Groups()[0]->selected);
    EXPECT_FALSE(real->Groups()[1]->selected);
}

} // namespace
