// The tile grid: its arithmetic on plain numbers, then the page on its own
// layout with a real GL display.
#include "DialogFixture.h"

#include "datacenter/GameCenter.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonWriter.h"
#include "engine/settings/Profile.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/stocklist/ViewNewUI.h"
#include "screens/techchart/ViewChartUI.h"
#include "screens/techchart/ViewExpChartUI.h"
#include "screens/techchart/ViewExpUnitUI.h"
#include "screens/techchart/ViewTxfUnitUI.h"
#include "screens/techchart/ViewUnitUI.h"
#include "screens/watchlist/grid/ViewBlockUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <gtest/gtest.h>

namespace {

// Each row of the table is measured and all five results are compared. Take the row with both
// bars: 7 tiles in 4 columns need 2 rows, so the content is 400 x 160, and a 300 x 100 panel
// leaves 400 - 300 = 100 to scroll sideways and 160 - 100 = 60 down. With fewer tiles than columns
// the width follows the tiles: 2 tiles give 200, not 300.
TEST(TileGridArithmetic, RowsContentAndRangesFollowTheColumns)
{
    struct Case {
        // The inputs of Measure; the next line holds what it must return. The rows below are
        // filled by position, so the order of these fields matters.
        int32_t tiles, columns, panelW, panelH;
        int32_t rows, width, height, hRange, vRange;
    };
    // Tiles of 100 x 80.
    const Case cases[] = {
        { 7, 4, 400, 320, 2, 400, 160, 0, 0 },   // 4 by 4 tiles fit: no bar
        { 2, 3, 300, 240, 1, 200, 80, 0, 0 },    // fewer tiles than columns
        { 7, 4, 300, 100, 2, 400, 160, 100, 60 }, // both bars
        { 0, 4, 400, 320, 0, 0, 0, 0, 0 },       // no tile
        { 5, 0, 400, 80, 2, 400, 160, 0, 80 },   // 0 columns read as 4
        { 5, -1, 400, 80, 2, 400, 160, 0, 80 },  // so do -1
    };
    for (const Case& c : cases) {
        // The tile size is fixed here, and every expected width, height and range in the table is
        // worked out from it.
        const blockgrid::Layout layout = blockgrid::Measure(c.tiles, c.columns, 100, 80, c.panelW, c.panelH);
        SCOPED_TRACE(testing::Message() << c.tiles << " tiles in " << c.columns << " columns");
        EXPECT_EQ(layout.rows, c.rows);
        EXPECT_EQ(layout.contentWidth, c.width);
        EXPECT_EQ(layout.contentHeight, c.height);
        EXPECT_EQ(layout.hRange, c.hRange);
        EXPECT_EQ(layout.vRange, c.vRange);
    }
    EXPECT_EQ(blockgrid::UsableColumns(0), 4);
    EXPECT_EQ(blockgrid::UsableColumns(-1), 4);
    EXPECT_EQ(blockgrid::UsableColumns(3), 3);
}

// Both functions clamp their result to 0 up to the range given last. A key moves one whole step:
// 80 + 30 would be 110 and stops at 100. The wheel moves by step times delta / 100, against the
// sign of delta.
TEST(TileGridArithmetic, KeysStepAndTheWheelTruncatesTowardZero)
{
    EXPECT_EQ(blockgrid::KeyPosition(0, 30, -1, 100), 0);
    EXPECT_EQ(blockgrid::KeyPosition(80, 30, 1, 100), 100);
    EXPECT_EQ(blockgrid::KeyPosition(40, 30, 1, 100), 70);
    // A range of 0, where there is nothing to scroll, gives 0 even from a position of 40.
    EXPECT_EQ(blockgrid::KeyPosition(40, 30, 1, 0), 0);
    // Delta 120 with step 25: 30 up; delta -150: 37.5 taken as 37 down.
    EXPECT_EQ(blockgrid::WheelPosition(50, 25, 120, 200), 20);
    // 25 * 150 / 100 is 37.5, and dropping the fraction gives 50 + 37 = 87; rounding away from
    // zero would give 88.
    EXPECT_EQ(blockgrid::WheelPosition(50, 25, -150, 200), 87);
    EXPECT_EQ(blockgrid::WheelPosition(10, 25, 120, 200), 0);
    EXPECT_EQ(blockgrid::WheelPosition(190, 25, -120, 200), 200);
    // Less than a whole pixel moves nothing.
    EXPECT_EQ(blockgrid::WheelPosition(50, 1, 50, 200), 50);
}

// Gives each test its own data center and profile. Pages get the center by raw pointer, while the
// profile is put in the global Profile::Current, so both are set up before a test makes its page.
struct TileGridTest : DialogTest {
    std::unique_ptr<GameCenter> center;
    std::unique_ptr<Profile> profile;
    Profile* previousProfile { nullptr };

    void SetUp() override
    {
        DialogTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the setup would go on over a broken fixture.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(LoadMediaStockTable());
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        // Kept before the global is overwritten, so that TearDown can put it back.
        previousProfile = Profile::Current;
        profile = std::make_unique<Profile>(documents);
        Profile::Current = profile.get();
    }
    void TearDown() override
    {
        // The base goes first, while the center and the profile that pages were made with still
        // exist.
        DialogTest::TearDown();
        profile.reset();
        Profile::Current = previousProfile;
        center.reset();
        // The stock table is shared by the whole process; clearing it keeps this test's rows from
        // the next one.
        StockPreset::Table().Clear();
    }
    // Loads a pool of one group through the center's own JSON reader, with the stocks in the order
    // of the codes. Call it before Make when the page should start with stocks.
    void Fill(const std::vector<std::string>& codes)
    {
        DataNode root;
        DataNode& element = AddJsonArrayElement(root, "pool");
        AddJsonText(element, "name", "自選一");
        AddJsonText(element, "id", "g1");
        AddJsonText(element, "sort", "1");
        // Each code becomes an object of its own in the list, such as {"stock_no":"2330"}.
        for (const std::string& code : codes)
            AddJsonText(AddJsonArrayElement(element, "stockList"), "stock_no", code);
        std::string text;
        AppendJson(root, text, 0);
        center->LoadStockPool(text);
    }
    // Returns null when the page can't be created, so callers assert on the result before using
    // it.
    template<typename Page>
    Page* Make()
    {
        auto* page = new Page();
        page->SetCenter(center.get());
        if (!page->Create(false))
            return nullptr;
        page->SetCenter(center.get());
        page->SetVisible(true);
        return page;
    }
};

// What p1 and p2 carry depends on the message: a key press has its key code in p1, a wheel message
// the address of a UIPoint in p1 and the delta in p2. That point must outlive the OnMessage call.
UIMessage Message(int32_t id, int64_t p1, int64_t p2)
{
    UIMessage message;
    message.id = id;
    message.p1 = p1;
    message.p2 = p2;
    return message;
}

// Order and number both matter: tests expect 2330 as the first stock tile, and their tile counts
// are built on eight stocks.
const std::vector<std::string> kEight = { "2330", "2317", "2454", "2412", "1301", "2882", "2303", "1101" };

TEST_F(TileGridTest, EveryControlOfBothLayoutsIsThere)
{
    const char* names[] = { "BgPanel", "GroupButton", "GroupOpenButton", "EditButton", "GroupListBox",
                            "ModeCheckBox0", "ModeCheckBox1", "ExpCheckBox", "SelectButton", "SelectOpenButton",
                            "SelectListBox", "StockListPanel", "HScrollBar", "VScrollBar", "HBarPanel", "VBarPanel",
                            "NonePanel", "NoneLabel", "MainLabel" };
    auto* page = Make<ViewBlockUI>();
    ASSERT_NE(page, nullptr);
    auto* detached = Make<ViewIndependentBlockUI>();
    ASSERT_NE(detached, nullptr);
    for (const char* name : names) {
        EXPECT_NE(FindControl(*page, name), nullptr) << name;
        EXPECT_NE(FindControl(*detached, name), nullptr) << name;
    }
    // The one difference between the two layouts checked here: the settings button exists in the
    // detached grid only.
    EXPECT_EQ(FindControl(*page, "SettingButton"), nullptr);
    EXPECT_NE(FindControl(*detached, "SettingButton"), nullptr);
}

TEST_F(TileGridTest, TilesFollowModeIndexSwitchAndColumns)
{
    Fill(kEight);
    // Set before the page is made, as the column count is checked straight after.
    profile->ShowBrowseNum = 0; // read as 4
    auto* page = Make<ViewBlockUI>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Columns(), 4);
    // Mode 0: three index cells, then the eight stocks.
    ASSERT_EQ(page->Tiles().size(), 11u);
    EXPECT_NE(dynamic_cast<ViewExpChartUI*>(page->Tiles()[0]), nullptr);
    EXPECT_EQ(page->Tiles()[3]->ClassName(), "ViewChartUI");
    EXPECT_EQ(static_cast<ViewChartUI*>(page->Tiles()[3])->Stock()->code, "2330");
    int32_t w = 0, h = 0, x0 = 0, y0 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    w = page->TileWidth();
    h = page->TileHeight();
    page->Tiles()[0]->GetPosition(x0, y0);
    page->Tiles()[3]->GetPosition(x3, y3);
    page->Tiles()[4]->GetPosition(x4, y4);
    EXPECT_GT(w, 0);
    // With 4 columns, tile 3 ends the first row and tile 4 starts the second, one tile height
    // lower.
    EXPECT_EQ(x3, x0 + 3 * w);
    EXPECT_EQ(y3, y0);
    EXPECT_EQ(x4, x0);
    EXPECT_EQ(y4, y0 + h);

    // Mode 1: index tiles, stock tiles, the add tile last.
    page->SetMode(ViewBlockUI::ModeUnits);
    // 3 index tiles + 8 stocks + 1 add tile.
    ASSERT_EQ(page->Tiles().size(), 12u);
    EXPECT_NE(dynamic_cast<ViewExpUnitUI*>(page->Tiles()[1]), nullptr);
    EXPECT_NE(dynamic_cast<ViewTxfUnitUI*>(page->Tiles()[2]), nullptr);
    // Compared by exact class name, because index tiles also pass a cast to ViewUnitUI.
    EXPECT_EQ(page->Tiles()[3]->ClassName(), "ViewUnitUI");
    EXPECT_NE(dynamic_cast<ViewNewUI*>(page->Tiles().back()), nullptr);

    // Index tiles hidden by the switch.
    auto* exp = dynamic_cast<VCCheckBox*>(FindControl(*page, "ExpCheckBox"));
    ASSERT_NE(exp, nullptr);
    // Checked means hidden: the count falls from 11 to the 8 stocks.
    exp->Checked = true;
    page->SetMode(ViewBlockUI::ModeCharts);
    page->ShowGroup(page->CurrentItem());
    EXPECT_EQ(page->Tiles().size(), 8u);
    EXPECT_EQ(page->Stocks().size(), 8u);

    // A 7-column grid of 8 tiles: two rows.
    page->SetColumns(7);
    page->FitToFrame();
    int32_t x7 = 0, y7 = 0;
    page->Tiles()[7]->GetPosition(x7, y7);
    page->Tiles()[0]->GetPosition(x0, y0);
    // Read again, since the height taken earlier belonged to the 4-column grid.
    h = page->TileHeight();
    EXPECT_EQ(x7, x0);
    EXPECT_EQ(y7, y0 + h);
}

TEST_F(TileGridTest, ArrowsMoveTheBarsOtherKeysAreTakenAndTheWheelOverTilesIsLeft)
{
    // 8 + 14 stocks and 3 index tiles make 25 tiles, which is 13 rows in 2 columns.
    std::vector<std::string> many = kEight;
    for (const char* code : { "2002", "2603", "2891", "2886", "1216", "2357", "3008", "2308", "2881", "2912",
                              "1326", "2207", "2892", "5880" })
        many.push_back(code);
    Fill(many);
    profile->ShowBrowseNum = 2;
    auto* page = Make<ViewBlockUI>();
    ASSERT_NE(page, nullptr);
    VCScrollBar* bar = page->VerticalBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->Max, 0) << "25 tiles in 2 columns overflow";
    EXPECT_TRUE(bar->Visible);
    EXPECT_FALSE(page->HorizontalBar()->Visible);

    int32_t x0 = 0, y0 = 0;
    page->Tiles()[0]->GetPosition(x0, y0);
    UIMessage down = Message(UIMessageId::KeyDown, VKey::Down, 0);
    bool handled = false;
    page->OnMessage(down, handled);
    EXPECT_TRUE(handled);
    // One arrow press moves a full PageSize, or less where the range ends sooner.
    EXPECT_EQ(bar->Position, std::min(bar->PageSize, bar->Max));
    int32_t x1 = 0, y1 = 0;
    page->Tiles()[0]->GetPosition(x1, y1);
    EXPECT_EQ(y1, y0 - bar->Position);
    EXPECT_EQ(x1, x0);
    UIMessage up = Message(UIMessageId::KeyDown, VKey::Up, 0);
    handled = false;
    page->OnMessage(up, handled);
    // The second press starts at 0 and must stay there.
    page->OnMessage(up, handled);
    EXPECT_EQ(bar->Position, 0);
    UIMessage other = Message(UIMessageId::KeyDown, 'Q', 0);
    handled = false;
    page->OnMessage(other, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(bar->Position, 0);

    // The wheel over a tile: not ours; over the bar: delta / 100 steps.
    UIPoint inTiles { x0 + 5, y0 + 5 };
    UIMessage wheel = Message(UIMessageId::Wheel, int64_t(reinterpret_cast<intptr_t>(&inTiles)), -120);
    // Cleared before the call, so that a true left by an earlier message can't pass for this one's
    // answer.
    handled = false;
    page->OnMessage(wheel, handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(bar->Position, 0);
    UIPoint onBar { bar->Left + 1, bar->Top + bar->Height / 2 };
    UIMessage wheelBar = Message(UIMessageId::Wheel, int64_t(reinterpret_cast<intptr_t>(&onBar)), -120);
    handled = false;
    page->OnMessage(wheelBar, handled);
    EXPECT_TRUE(handled);
    // A delta of -120 moves 1.2 page sizes down with the fraction dropped: a PageSize of 80 would
    // give 96.
    EXPECT_EQ(bar->Position, std::min(int32_t(1.2 * bar->PageSize), bar->Max));
    // Tiles pushed above the grid are hidden.
    for (int i = 0; i < 100 && bar->Position < bar->Max; ++i) {
        handled = false;
        page->OnMessage(down, handled);
    }
    // The loop is capped at 100 presses, so a bar that stops short fails here instead of hanging
    // the test.
    EXPECT_EQ(bar->Position, bar->Max);
    EXPECT_FALSE(page->Tiles()[0]->IsVisible());
    EXPECT_TRUE(page->Tiles().back()->IsVisible());
}

TEST_F(TileGridTest, AShownCodeIsRefusedWithoutUploadAndNoGroupShowsTheEmptyState)
{
    Fill({ "2330", "2317" });
    auto* page = Make<ViewBlockUI>();
    ASSERT_NE(page, nullptr);
    // A copy from before the call, to show that the refused code left the stored document
    // unchanged.
    const std::string pool = profile->poolDocument;
    page->AddStockToGroup("2330");
    EXPECT_FALSE(page->UploadPending());
    EXPECT_EQ(profile->poolDocument, pool);

    center->LoadStockPool("{\"pool\":[]}");
    // The page is told of the change explicitly, after the center has been given a pool without
    // groups.
    page->OnGroupsChanged();
    EXPECT_TRUE(FindControl(*page, "NonePanel")->Visible);
    EXPECT_TRUE(FindControl(*page, "NoneLabel")->Visible);
    EXPECT_EQ(page->Stocks().size(), 0u);
    EXPECT_EQ(page->Tiles().size(), 3u); // the index tiles only
}

TEST_F(TileGridTest, TheDetachedGridHasNoAddTileAndSwitchesReleaseEverything)
{
    Fill(kEight);
    auto* page = Make<ViewIndependentBlockUI>();
    ASSERT_NE(page, nullptr);
    page->SetMode(ViewBlockUI::ModeUnits);
    // 3 index tiles + 8 stocks; the add tile would have made it 12.
    ASSERT_EQ(page->Tiles().size(), 11u);
    for (CustomUI* tile : page->Tiles())
        EXPECT_EQ(dynamic_cast<ViewNewUI*>(tile), nullptr);
    // Every tile got the chosen chart kind, the last one too.
    page->ApplyChartKind(ViewUnitUI::WeekMode);
    // The cast relies on the last tile being a stock tile, which holds in unit mode without an add
    // tile.
    EXPECT_EQ(static_cast<ViewUnitUI*>(page->Tiles().back())->GetDateMode(), ViewUnitUI::WeekMode);
    // Back in the detached window keeps the grid.
    UIMessage back = Message(UIMessageId::Back, 0, 0);
    bool handled = false;
    page->OnMessage(back, handled);
    EXPECT_EQ(page->Tiles().size(), 11u);
    EXPECT_EQ(page->Stocks().size(), 8u);
    // Many rebuilds: the children are the tiles of the last one only.
    for (int i = 0; i < 100; ++i)
        page->ShowGroup(page->CurrentItem());
    Frame(0.016f);
    EXPECT_EQ(page->Tiles().size(), 11u);
    size_t tiles = 0;
    // Tiles() lists just the current set, so leftovers of earlier rebuilds would show up only
    // among the page's children. Index tiles count as ViewUnitUI too, hence 3 + 8 = 11.
    for (UI* child : page->Children().Snapshot())
        tiles += dynamic_cast<ViewUnitUI*>(child) != nullptr;
    EXPECT_EQ(tiles, 11u);
}

} // namespace
