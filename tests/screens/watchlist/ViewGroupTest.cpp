// The group page base on a layout that holds its controls.
#include "DialogFixture.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/StockGroup.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonWriter.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCListBox.h"
#include "screens/watchlist/GroupWriter.h"
#include "screens/watchlist/ViewGroupUI.h"

namespace {

// A group page that records what the base asks of it.
class RecordingGroupPage : public ViewGroupUI {
public:
    RecordingGroupPage() : ViewGroupUI("RecordingGroupPage") { }
    std::string ClassName() const override { return "RecordingGroupPage"; }
    UI* New() const override { return new RecordingGroupPage(); }
    std::string LayoutFileName() const override { return "viewpageframeui.xml"; }

    // Emptying `shown` here means it holds only the codes added since the last clear, so the tests
    // compare it with one group's stocks.
    void ClearStocks(GroupItem*) override { shown.clear(); ++cleared; }
    void* AddStock(const std::string& code) override
    {
        shown.push_back(code);
        return nullptr;
    }
    void OnGroupShown() override { ++groupsShown; }

    std::vector<std::string> shown;
    int cleared { 0 };
    int groupsShown { 0 };
};

// Puts a created page on a real center with no server behind it; tests feed groups through Fill
// and then call ReloadGroups.
struct ViewGroupTest : DialogTest {
    std::unique_ptr<GameCenter> center;
    RecordingGroupPage* page { nullptr };

    void SetUp() override
    {
        DialogTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // page would be built on a half-made fixture.
        if (HasFatalFailure())
            return;
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        page = new RecordingGroupPage();
        ASSERT_TRUE(page->Create(true));
        page->SetCenter(center.get());
    }
    void TearDown() override
    {
        // The page holds a plain pointer to the center, so the base teardown runs while the center
        // still exists.
        DialogTest::TearDown();
        center.reset();
    }
    // Groups as "name:id:sort" with sort "-" for none.
    void Fill(const std::vector<std::vector<std::string>>& groups)
    {
        // Each group needs at least three strings, since g[0] to g[2] are read unchecked; the rest
        // are stock codes. { "Line\nFeed", "l", "3", "2881", "2882" } becomes one pool element
        // with two stockList entries.
        DataNode root;
        for (const auto& g : groups) {
            DataNode& element = AddJsonArrayElement(root, "pool");
            AddJsonText(element, "name", g[0]);
            AddJsonText(element, "id", g[1]);
            // "-" leaves the key out altogether, while text such as "x" is written and reaches the
            // parser as an unreadable sort.
            if (g[2] != "-")
                AddJsonText(element, "sort", g[2]);
            for (size_t i = 3; i < g.size(); ++i)
                AddJsonText(AddJsonArrayElement(element, "stockList"), "stock_no", g[i]);
        }
        std::string text;
        AppendJson(root, text, 0);
        center->LoadStockPool(text);
    }
    std::vector<std::string> Ids() const
    {
        std::vector<std::string> ids;
        for (const auto& item : page->GroupItems())
            ids.push_back(item->id);
        return ids;
    }
};

TEST_F(ViewGroupTest, ItemsFollowTheSignedSortAndTheCurrentGroupIsKept)
{
    // The sorts 3, -5, 0, 3 are given out of order; read as unsigned, -5 would come last instead
    // of first.
    Fill({ { "Pos", "p", "3", "2330" }, { "Neg", "n", "-5", "2317" }, { "Zero", "z", "0" },
           { "Line\nFeed", "l", "3", "2881", "2882" } });
    page->ReloadGroups();
    const std::vector<std::string> ids = Ids();
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids[0], "n");
    EXPECT_EQ(ids[1], "z");
    // Equal sorts are both listed, in either order.
    EXPECT_TRUE((ids[2] == "p" && ids[3] == "l") || (ids[2] == "l" && ids[3] == "p"));
    EXPECT_EQ(page->CurrentGroupId(), "n");
    EXPECT_EQ(page->shown, (std::vector<std::string> { "2317" }));

    // Picking the line-feed group: its name without the line feed, its codes.
    auto* list = ControlAs<VCListBox>(page, "GroupListBox");
    ASSERT_NE(list, nullptr);
    // The tie at sort 3 leaves "l" in row 2 or 3, so its row is looked up rather than fixed.
    const int32_t row = ids[2] == "l" ? 2 : 3;
    EXPECT_EQ(list->Items[size_t(row)], "LineFeed");
    page->ToggleGroupList();
    EXPECT_TRUE(list->Visible);
    // Setting RowIndex stands in for the press; OnGroupPicked takes the group from it.
    list->RowIndex = row;
    page->OnGroupPicked();
    EXPECT_FALSE(list->Visible);
    EXPECT_EQ(page->CurrentGroupId(), "l");
    EXPECT_EQ(ControlAs<VCButton>(page, "GroupButton")->Caption, "LineFeed");
    EXPECT_EQ(page->shown, (std::vector<std::string> { "2881", "2882" }));
    // A press below the last row picks nothing.
    list->RowIndex = 9;
    page->OnGroupPicked();
    EXPECT_EQ(page->CurrentGroupId(), "l");

    // A reload keeps the current group; once it is deleted elsewhere the
    // first group takes its place.
    page->ReloadGroups();
    EXPECT_EQ(page->CurrentGroupId(), "l");
    // Both "l" and "n" are gone, so z with sort 0 comes before p with sort 3.
    Fill({ { "Pos", "p", "3", "2330" }, { "Zero", "z", "0" } });
    page->ReloadGroups();
    EXPECT_EQ(page->CurrentGroupId(), "z");
    // Compares addresses, so a pointer left over from the list before the reload would fail even
    // with the right id.
    EXPECT_EQ(page->CurrentItem(), page->GroupItems().front().get());
}

TEST_F(ViewGroupTest, NoGroupsShowNothingAndManyStopAtTheBackground)
{
    center->LoadStockPool("{\"pool\":[]}");
    page->ReloadGroups();
    EXPECT_EQ(page->CurrentItem(), nullptr);
    EXPECT_GE(page->cleared, 1);
    EXPECT_EQ(page->groupsShown, 0);
    auto* list = ControlAs<VCListBox>(page, "GroupListBox");
    EXPECT_EQ(list->Height, 0);

    std::vector<std::vector<std::string>> many;
    // The id and the sort are both i, and 200 rows are meant to exceed the background, so the
    // list's height has to be cut off.
    for (int i = 0; i < 200; ++i)
        many.push_back({ "G" + std::to_string(i), std::to_string(i), std::to_string(i) });
    Fill(many);
    page->ReloadGroups();
    VisualComponent* background = ControlOf(page, "BgPanel");
    EXPECT_LE(list->Top + list->Height, background->Top + background->Height);
    // The count runs from the start of the test: the empty reload added nothing, and this one
    // showed a single group.
    EXPECT_EQ(page->groupsShown, 1);
}

TEST_F(ViewGroupTest, AnAbsentOrUnreadableSortSortsAsZero)
{
    struct Case {
        std::vector<std::vector<std::string>> groups;
        std::vector<std::string> order;
    } cases[] = {
        { { { "Pos", "p", "1" }, { "None", "a", "-" }, { "Neg", "n", "-1" } }, { "n", "a", "p" } },
        { { { "None", "a", "-" }, { "Neg", "n", "-7" } }, { "n", "a" } },
        { { { "Pos", "p", "2" }, { "Bad", "b", "x" }, { "Neg", "n", "-2" } }, { "n", "b", "p" } },
    };
    // The cases share one page and center, so each load must replace the groups before it. In the
    // last case "x" counts as 0 and lands between -2 and 2.
    for (const Case& c : cases) {
        Fill(c.groups);
        page->ReloadGroups();
        EXPECT_EQ(Ids(), c.order);
    }
}

} // namespace
