#include "DialogFixture.h"

#include "engine/settings/Profile.h"
#include "engine/tables/StockPreset.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/watchlist/SearchUI.h"
#include "support/MediaTables.h"
#include "ui/ChildHolder.h"
#include "ui/UIMessage.h"

#include <fstream>
#include <sstream>

namespace {

// The search dialog that records the stocks its add control was pressed for.
class RecordingSearchUI : public SearchUI {
public:
    std::vector<std::string> added;

protected:
    void ShowAddStock(const std::string& code) override { added.push_back(code); }
};

struct SearchTest : DialogTest {
    std::unique_ptr<Profile> profile;
    OwnerScreen* owner { nullptr };
    std::unique_ptr<ChildHolder<RecordingSearchUI>> holder;

    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(LoadMediaStockTable());
        profile = std::make_unique<Profile>(documents + "/");
        profile->Load(documents + "/user_profile.xml");
        Profile::Current = profile.get();
        owner = new OwnerScreen();
        ASSERT_TRUE(owner->Create(true));
        holder = std::make_unique<ChildHolder<RecordingSearchUI>>(owner);
    }
    void TearDown() override
    {
        Profile::Current = nullptr;
        StockPreset::Table().Clear();
        DialogTest::TearDown();
    }
    RecordingSearchUI* Open()
    {
        RecordingSearchUI* search = holder->Get();
        search->ShowModal(true);
        Frame(0.05f);
        return search;
    }
    VCEdit* Input() { return ControlAs<VCEdit>(holder->Peek(), "StockEdit"); }
    VCListBox* Matches() { return ControlAs<VCListBox>(holder->Peek(), "SearchListBox"); }
    // Characters as the window delivers them to the focused input box.
    void Type(const std::string& text)
    {
        for (char c : text) {
            const char one[2] = { c, '\0' };
            manager->HandleInput(UIManager::Text, 0, 0, 0, one);
        }
    }
    void TypeWhole(const std::string& text) { manager->HandleInput(UIManager::Text, 0, 0, 0, text.c_str()); }
    std::string SavedProfile() const
    {
        std::ifstream in(documents + "/user_profile.xml", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(SearchTest, DigitsFindCodesByPrefixAndOtherTextFindsNamesAnywhere)
{
    // A stock that is not listed any more is never offered.
    dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey("2337"))->IsListed = 0;
    RecordingSearchUI* search = Open();
    EXPECT_TRUE(search->IsVisible());
    EXPECT_EQ(manager->Desktop()->Focus, Input());
    EXPECT_FALSE(Matches()->Visible);

    Type("233");
    EXPECT_TRUE(Matches()->Visible);
    EXPECT_EQ(Matches()->Items,
              (std::vector<std::string> { "2330 台積電", "2331 精英", "2332 友訊", "2338 光罩" }));
    EXPECT_EQ(Matches()->RowIndex, -1);

    Input()->SetText("");
    TypeWhole("積電");
    EXPECT_EQ(Matches()->Items, (std::vector<std::string> { "2330 台積電", "6770 力積電" }));
    // Emptying the input keeps the last list.
    Input()->SetText("");
    EXPECT_EQ(Matches()->Items.size(), 2u);
    // A press on the input box empties it and hides the list.
    TypeWhole("x");
    Click(Input());
    EXPECT_EQ(Input()->GetText(), "");
    EXPECT_FALSE(Matches()->Visible);
}

TEST_F(SearchTest, ArrowsWalkTheMatchesAroundAndReturnPicksTheFirstWhenNoneIsSelected)
{
    Open();
    Type("233");
    ASSERT_EQ(Matches()->Items.size(), 5u);
    struct Step {
        int32_t key;
        int32_t row;
    };
    // Up with nothing selected goes to the last row; Down from the last to
    // the first. The input shows the row without rebuilding the list.
    for (const Step& step : { Step { VKey::Up, 4 }, Step { VKey::Down, 0 }, Step { VKey::Down, 1 },
                              Step { VKey::Up, 0 }, Step { VKey::Up, 4 } }) {
        Key(step.key);
        EXPECT_EQ(Matches()->RowIndex, step.row);
        EXPECT_EQ(Input()->GetText(), Matches()->Items[size_t(step.row)]);
        EXPECT_EQ(Matches()->Items.size(), 5u);
    }
    EXPECT_TRUE(holder->Peek()->IsVisible());

    // Return right after typing: the first match, picked once.
    Input()->SetText("23");
    ASSERT_GT(Matches()->Items.size(), 1u);
    Key(VKey::Return);
    EXPECT_FALSE(holder->Peek()->IsVisible());
    EXPECT_EQ(holder->Peek()->DialogResult(), UI::ResultOk);
    EXPECT_EQ(holder->Peek()->PickedCode(), "2301");
    EXPECT_EQ(owner->closed, (std::vector<std::string> { "SearchUI=1" }));
    EXPECT_EQ(profile->SearchHistory, (std::vector<std::string> { "2301" }));
    EXPECT_NE(SavedProfile().find("2301"), std::string::npos);
}

// At a smaller window the results are whole rows in one column as wide as
// the list (no side-ways bar over the last row); the wheel over them scrolls
// them a row a step (not the history panel beneath), within their range.
TEST_F(SearchTest, TheWheelScrollsTheResultsAndTheLastRowShowsWhole)
{
    manager->Resize(1280, 683);
    Open();
    Type("2");
    VCListBox* list = Matches();
    ASSERT_TRUE(list->Visible);
    Frame(0.01f);
    EXPECT_EQ(list->Height % list->ItemHeight, 0);
    EXPECT_EQ(list->ContentWidth(), list->Width);
    EXPECT_FALSE(list->HScrollBar->Visible);
    EXPECT_TRUE(list->VScrollBar->Visible);
    ASSERT_GT(list->ItemHeight * list->RowCount(), list->Height * 2);
    auto wheel = [&](int32_t delta) {
        UIPoint point { list->Left + list->Width / 2, list->Top + list->Height / 2 };
        return manager->SendMessage(UIMessageId::Wheel, int64_t(reinterpret_cast<intptr_t>(&point)), delta);
    };
    EXPECT_TRUE(wheel(-200)); // two steps down
    Frame(0.01f);
    EXPECT_EQ(list->ScrollY, 2 * list->ItemHeight);
    EXPECT_TRUE(wheel(100));
    Frame(0.01f);
    EXPECT_EQ(list->ScrollY, list->ItemHeight);
    EXPECT_TRUE(wheel(1000)); // past the top: stops there
    Frame(0.01f);
    EXPECT_EQ(list->ScrollY, 0);
    EXPECT_TRUE(wheel(-100000)); // to the end: the last row shows whole
    Frame(0.01f);
    EXPECT_EQ(list->ScrollY, list->VScrollBar->Max);
    EXPECT_EQ(list->ScrollY % list->ItemHeight, 0) << "the last row is cut";
}

// The dialog's cover is one layer of black at alpha 0x60 over everything
// under it: the same where its own panel lies as in the window's bands
// beyond it (a window of another shape than the design), never two layers
// in one place and one in the other.
TEST_F(SearchTest, TheCoverDimsTheWholeWindowEvenly)
{
    manager->Resize(ctx->Width(), ctx->Height()); // square: bands above and below the design
    Frame(0);
    ASSERT_EQ(ctx->ReadPixel(10, 10) | 0xFF000000, 0xFFFF0000u) << "the owner's blue";
    RecordingSearchUI* search = Open();
    Frame(0.05f);
    VisualComponent* base = ControlOf(search, "BasePanel");
    ASSERT_NE(base, nullptr);
    ASSERT_GT(base->Top, 10) << "no band above the design";
    const int32_t inside = base->Top + 10;
    const uint32_t banded = ctx->ReadPixel(4, 4) | 0xFF000000;
    EXPECT_NEAR(int((banded >> 16) & 0xFF), 0xFF * (0xFF - 0x60) / 0xFF, 2) << std::hex << banded;
    EXPECT_EQ(ctx->ReadPixel(4, inside) | 0xFF000000, banded) << "under the cover's own panel";
    EXPECT_EQ(ctx->ReadPixel(ctx->Width() - 4, ctx->Height() - 4) | 0xFF000000, banded);
}

TEST_F(SearchTest, NothingMatchedBackAndTheBasePanelCloseAsCancel)
{
    Open();
    TypeWhole("zzz");
    EXPECT_TRUE(Matches()->Items.empty());
    Click(ControlOf(holder->Peek(), "OkButton"));
    EXPECT_EQ(holder->Peek()->DialogResult(), UI::ResultCancel);

    Open();
    Back();
    EXPECT_EQ(holder->Peek()->DialogResult(), UI::ResultCancel);

    Open();
    ClickAt(10, 10);
    EXPECT_FALSE(holder->Peek()->IsVisible());
    EXPECT_EQ(holder->Peek()->DialogResult(), UI::ResultCancel);
    EXPECT_TRUE(profile->SearchHistory.empty());
    EXPECT_EQ(owner->closed, (std::vector<std::string> { "SearchUI=2", "SearchUI=2", "SearchUI=2" }));

    // A list emptied by a press on the input box still holds its rows; Ok
    // then has no code to pick.
    Open();
    Type("2330");
    Key(VKey::Down);
    Click(Input());
    Click(ControlOf(holder->Peek(), "OkButton"));
    EXPECT_EQ(holder->Peek()->DialogResult(), UI::ResultCancel);
    EXPECT_TRUE(profile->SearchHistory.empty());
}

TEST_F(SearchTest, ChoosingAMatchPicksIt)
{
    Open();
    TypeWhole("積電");
    VCListBox* list = Matches();
    ClickAt(list->Left + 40, list->Top + list->ItemHeight + list->ItemHeight / 2);
    EXPECT_EQ(holder->Peek()->DialogResult(), UI::ResultOk);
    EXPECT_EQ(holder->Peek()->PickedCode(), "6770");
    EXPECT_EQ(Input()->GetText(), "6770 力積電");
}

TEST_F(SearchTest, TheHistoryKeepsTheLastTenDistinctPicksNewestFirst)
{
    profile->SearchHistory = { "1101", "1102", "1103", "1104", "1108", "1109", "1110", "1201", "1203", "1210" };
    RecordingSearchUI* search = Open();
    ASSERT_EQ(search->HistoryRows().size(), 10u);
    EXPECT_EQ(search->HistoryRows().front().code, "1210");
    EXPECT_EQ(search->HistoryRows().front().name, "大成");
    EXPECT_EQ(search->HistoryRows().back().code, "1101");

    // The eleventh distinct pick drops the oldest.
    Type("2330");
    Key(VKey::Return);
    EXPECT_EQ(profile->SearchHistory,
              (std::vector<std::string> { "1102", "1103", "1104", "1108", "1109", "1110", "1201", "1203", "1210",
                                          "2330" }));
    // A pick already there moves to the end.
    Open();
    Type("1104");
    Key(VKey::Return);
    EXPECT_EQ(profile->SearchHistory,
              (std::vector<std::string> { "1102", "1103", "1108", "1109", "1110", "1201", "1203", "1210", "2330",
                                          "1104" }));
    // The saved file reads back the same list.
    {
        Profile again(documents + "/"); // becomes the current profile
        ASSERT_TRUE(again.Load(documents + "/user_profile.xml"));
        EXPECT_EQ(again.SearchHistory, profile->SearchHistory);
    }
    Profile::Current = profile.get();

    // A code the table lacks, or no longer lists, is not shown but kept.
    profile->SearchHistory = { "2330", "9999", "2337" };
    dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey("2337"))->IsListed = 0;
    search = Open();
    ASSERT_EQ(search->HistoryRows().size(), 1u);
    EXPECT_EQ(search->HistoryRows()[0].code, "2330");
    EXPECT_EQ(profile->SearchHistory.size(), 3u);
}

TEST_F(SearchTest, AHistoryRowPicksItsStockAndItsAddControlLeavesTheDialogOpen)
{
    profile->SearchHistory = { "2330", "2317", "1101", "1102", "1103", "1104", "1108", "1109" };
    RecordingSearchUI* search = Open();
    VisualComponent* panel = ControlOf(search, "StockListPanel");
    VisualComponent* add = ControlOf(search, "AddPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(add, nullptr);
    const int32_t rowHeight = search->HistoryRows()[0].height;
    ASSERT_GT(rowHeight, 0);
    // More rows than the panel holds: the bar scrolls by the label's height.
    auto* bar = ControlAs<VCScrollBar>(search, "ScrollBar");
    EXPECT_EQ(bar->Max, 8 * rowHeight - panel->Height);
    EXPECT_EQ(bar->PageSize, ControlOf(search, "NameLabel")->Height);

    // The add control of the second row (1108).
    ClickAt(add->Left + add->Width / 2, panel->Top + rowHeight + rowHeight / 2);
    EXPECT_EQ(search->added, (std::vector<std::string> { "1108" }));
    EXPECT_TRUE(search->IsVisible());

    // A press that moves to another row before the release picks nothing.
    const int32_t x = panel->Left + 40;
    manager->HandleInput(UIManager::PointerMove, x, panel->Top + rowHeight / 2);
    manager->HandleInput(UIManager::LeftDown, x, panel->Top + rowHeight / 2);
    manager->HandleInput(UIManager::PointerMove, x, panel->Top + rowHeight + rowHeight / 2);
    manager->HandleInput(UIManager::LeftUp, x, panel->Top + rowHeight + rowHeight / 2);
    EXPECT_TRUE(search->IsVisible());

    // Scrolled by one row, the top row is the second pick; a tap on its
    // text picks it at once without reordering the history.
    bar->Position = rowHeight;
    Frame(0.05f);
    ClickAt(x, panel->Top + rowHeight / 2);
    EXPECT_FALSE(search->IsVisible());
    EXPECT_EQ(search->DialogResult(), UI::ResultOk);
    EXPECT_EQ(search->PickedCode(), "1108");
    EXPECT_EQ(Input()->GetText(), "1108 " + search->HistoryRows()[1].name);
    EXPECT_EQ(profile->SearchHistory.back(), "1109");
    EXPECT_EQ(profile->SearchHistory.front(), "2330");
}

} // namespace
