/*
 * Tests the list box, memo and popup menu for geometry, scrolling, selection and drawing, without
 * a real screen. Each test sets fields or loads a property bag, calls Update so that sizes and
 * scroll bars settle, then sends mouse input or calls Draw. A recording display keeps the draw
 * calls, and the tests filter them by kind to see which text or fills appeared, where and in what
 * order. The record grows with each Draw, so tests that draw more than once clear it in between.
 * Expected pixels follow from the test font's fixed letter size.
 */
#include "RecordingDisplay.h"
#include "graphics/controls/InputTypes.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCControlFactory.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCMemo.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCPopupMenu.h"
#include "graphics/display/Redraw.h"

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

namespace {

// A list box loaded from a bag at (10, 10), 200 wide and 200 high, with the
// test font at size 14 (a "W" 14 high, 8 wide per byte).
struct ListBoxTest : ::testing::Test {
    // Only fills the bag. Loading is left to each test, so that it can first append properties of
    // its own such as ShowHeader or FreezeColumns.
    void SetUp() override
    {
        VCFontStyle font;
        font.FontSize = 14;
        bag = { VCProperty("Left", 10), VCProperty("Top", 10), VCProperty("Width", 200), VCProperty("Height", 200),
                VCProperty("Font", font) };
    }
    void Load() { list.LoadProperties(bag, std::string()); }
    Lines Numbers(int count)
    {
        Lines out;
        for (int i = 0; i < count; ++i)
            out.push_back(std::to_string(i));
        return out;
    }
    // Member order matters: display is bound to a member of scoped, and list, declared last, is
    // destroyed first, while the recording display still exists.
    ScopedRecordingDisplay scoped;
    RecordingDisplay& display { scoped.display };
    VCPropertyBag bag;
    VCListBox list;
};

} // namespace

TEST_F(ListBoxTest, LoadingGivesOneColumnAndRowsFollowTheFont)
{
    Load();
    EXPECT_EQ(list.Headers, Lines { "" });
    EXPECT_EQ(list.ColumnWidths, std::vector<int32_t> { 100 });
    EXPECT_EQ(list.HeaderFont.FontSize, 14); // copied from Font
    list.Update();
    // The letter height of 14 plus 8 pixels of spacing; the header gets the same from its own
    // font.
    EXPECT_EQ(list.ItemHeight, 22);
    EXPECT_EQ(list.HeaderHeight, 22);

    list.SetHeaders({ "a", "b" });
    list.SetItems({ "1", "2", "3", "4", "5" });
    // Five cells in two columns fill two rows and start a third, so the row count rounds up.
    EXPECT_EQ(list.RowCount(), 3);
    DisplayRect cell;
    ASSERT_TRUE(list.CellRect(4, cell));
    // Cell 4 is in row 4 / 2 = 2, and 2 * 22 = 44. Cell rectangles are relative to the list, so
    // its own Top of 10 is not in them.
    EXPECT_EQ(cell.top, 44);
    // Row 2 has room for a second cell, but no item is stored there, so there is no rectangle.
    EXPECT_FALSE(list.CellRect(5, cell));
    int32_t row = 0, column = 0;
    EXPECT_TRUE(list.CellToRowCol(3, row, column));
    // Cells are numbered along the rows: 3 = 1 * 2 + 1.
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);

    list.RowIndex = 4;
    list.SetItems({ "1", "2" });
    // Two cells are one row, so the selected row 4 is gone and the selection is cleared, not moved
    // to the last row.
    EXPECT_EQ(list.RowIndex, -1);

    // The selection counts rows: a shorter list of two columns drops the
    // selection past its last row and keeps one inside it.
    list.SetItems({ "1", "2", "3", "4", "5", "6" });
    list.RowIndex = 2;
    list.SetItems({ "1", "2", "3", "4" });
    EXPECT_EQ(list.RowIndex, -1);
    list.RowIndex = 1;
    list.SetItems({ "5", "6", "7", "8" });
    EXPECT_EQ(list.RowIndex, 1);
}

TEST_F(ListBoxTest, TheSameCellsAgainAreNoChangeToDraw)
{
    Load();
    list.SetItems({ "2330", "1160.00" });
    // The generation changes when something needs drawing again, so an equal number means the
    // second SetItems caused no redraw.
    const uint64_t generation = RedrawGeneration();
    list.SetItems({ "2330", "1160.00" });
    EXPECT_EQ(RedrawGeneration(), generation);
    list.SetItems({ "2330", "1165.00" });
    EXPECT_NE(RedrawGeneration(), generation);
}

TEST_F(ListBoxTest, PressesSelectBelowTheHeaderOnly)
{
    bag.emplace_back("ShowHeader", true);
    bag.emplace_back("HeaderHeight", 22);
    Load();
    list.SetItems(Numbers(3));
    list.Update();
    list.MouseDown(MouseButton::Primary, 5, 30);
    // Mouse positions are relative to the list: (30 - 22) / 22 gives row 0 once the header is
    // taken off.
    EXPECT_EQ(list.RowIndex, 0);
    list.MouseDown(MouseButton::Primary, 5, 22);
    EXPECT_EQ(list.RowIndex, 0);
    list.MouseDown(MouseButton::Primary, 5, 22 + 3 * 22 + 1); // below the last row clears
    EXPECT_EQ(list.RowIndex, -1);
    list.MouseMove(5, 50);
    // (50 - 22) / 22 is 1 in whole numbers. Moving sets only the hot row and leaves the selection
    // alone.
    EXPECT_EQ(list.HotRow, 1);
    list.Selectable = false;
    list.MouseDown(MouseButton::Primary, 5, 30);
    // Row 0 lies under this point, so only the cleared Selectable keeps the selection at -1.
    EXPECT_EQ(list.RowIndex, -1);
}

TEST_F(ListBoxTest, ScrollRangeArrowsAndWheel)
{
    bag.emplace_back("ShowHeader", true);
    Load();
    list.SetItems(Numbers(40));
    list.Update();
    // 40 rows of 22 are 880 pixels, of which 200 fit; the header covers 22 of those, so the range
    // grows by that much, to 702.
    EXPECT_EQ(list.VScrollBar->Max, 880 - 200 + 22);
    EXPECT_TRUE(list.VScrollBar->Visible);
    EXPECT_EQ(list.VScrollBar->Left, 210); // touching the right edge, outside
    // The press moves the bar's position; ScrollY takes it over in the next Update.
    list.VScrollBar->PlusButton->MouseDown(MouseButton::Primary, 0, 0);
    list.Update();
    EXPECT_EQ(list.ScrollY, 2);
    list.VScrollBar->Position = 10;
    list.Update();
    // The wheel changes ScrollY at once, without an Update, and is held to the range: 10 - 30
    // stops at 0, and the large turn below stops at 702.
    list.MouseWheel(-30);
    EXPECT_EQ(list.ScrollY, 0);
    list.MouseWheel(5000);
    EXPECT_EQ(list.ScrollY, 702);

    // Everything fits: both bars hidden unless the scroll type forces them.
    list.SetItems(Numbers(2));
    list.Update();
    EXPECT_FALSE(list.VScrollBar->Visible);
    EXPECT_FALSE(list.HScrollBar->Visible);
    // The old offset of 702 would leave the short list scrolled out of view, so it falls back to 0
    // with the range.
    EXPECT_EQ(list.ScrollY, 0);
    list.ScrollType = VCListBox::SCROLL_BOTH;
    list.Update();
    EXPECT_TRUE(list.VScrollBar->Visible);
    EXPECT_TRUE(list.HScrollBar->Visible);

    // Without alignment the bar keeps the place it is given; otherwise Update would move it back
    // to the list's right edge at 210.
    list.VScrollBar->ParentAlign = VCListBoxVScrollBar::PA_NONE;
    list.VScrollBar->Left = 500;
    list.Update();
    EXPECT_EQ(list.VScrollBar->Left, 500);
}

TEST_F(ListBoxTest, FrozenColumnsStayAndScrollingOnesClipAtThem)
{
    bag.emplace_back("FreezeColumns", 1);
    bag.emplace_back("ItemWidth", 80);
    bag.emplace_back("Headers", Lines { "a", "b", "c" });
    Load();
    list.SetItems({ "x0", "x1", "x2" });
    list.Update();
    // Three columns of 80 are 240 wide and 200 fit, which leaves 40 to scroll.
    EXPECT_EQ(list.HScrollBar->Max, 40);
    list.HScrollBar->Position = 30;
    list.Update();
    EXPECT_EQ(list.ScrollX, 30);
    DisplayRect cell;
    list.CellRect(0, cell);
    EXPECT_EQ(cell.left, 0);
    list.CellRect(1, cell);
    // Column 1 starts at 80 and is scrolled by 30, so it slides partly under the frozen column,
    // which stays at 0.
    EXPECT_EQ(cell.left, 50);
    // x = 60 lies both in column 0 (0 to 80) and in the shifted column 1 (50 to 130). The frozen
    // one is drawn over it and must win; at 90 only column 1 is left.
    EXPECT_EQ(list.CellAt(60, 5), 0); // the frozen column is found first
    EXPECT_EQ(list.CellAt(90, 5), 1);

    list.Draw();
    auto texts = display.Only("text");
    ASSERT_EQ(texts.size(), 3u);
    // Drawn boxes are in screen coordinates: the list's Left of 10, the column's offset, then a
    // text margin of 4.
    EXPECT_EQ(texts[0].box.left, 10 + 0 + 4);
    EXPECT_EQ(texts[1].box.left, 10 + 50 + 4);
    EXPECT_EQ(texts[1].clip.left, 10 + 80); // clipped at the frozen width
}

TEST_F(ListBoxTest, BandsAndCustomPainters)
{
    Load();
    list.SetItems(Numbers(20));
    // The hot row gets a colour of its own, so its band is not counted as a selection band below.
    list.HotSpotColor = VCColor { 0, 1, 0, 1 };
    list.RowIndex = 1;
    list.HotRow = 2;
    list.MouseOver = true;
    list.Update();
    // Row 1 covers 22 to 44. Scrolled by 34 it shows less than half its height and gets no band;
    // scrolled by 32 it shows 12 of 22 and does.
    list.VScrollBar->Position = 22 + 12; // row 1 shows 10 of its 22 pixels
    list.Update();
    display.calls.clear();
    list.Draw();
    const uint32_t highlight = PackColor(list.HighlightColor);
    int bands = 0;
    for (const auto& c : display.Only("fill"))
        bands += c.color == highlight;
    EXPECT_EQ(bands, 0);
    list.VScrollBar->Position = 22 + 10; // 12 of 22 visible
    list.Update();
    display.calls.clear();
    list.Draw();
    bands = 0;
    for (const auto& c : display.Only("fill"))
        bands += c.color == highlight;
    EXPECT_EQ(bands, 1);

    std::vector<int32_t> painted;
    list.Listener = this;
    // A draw handler takes over the painting of items, so the list itself must write no text. The
    // indexes it receives are collected to see which rows were asked for.
    list.DrawItemHandler = [&painted](VisualComponent*, const VCHandlerArgs& args) { painted.push_back(args.Index); };
    display.calls.clear();
    list.Draw();
    EXPECT_TRUE(display.Only("text").empty());
    ASSERT_FALSE(painted.empty());
    EXPECT_EQ(painted.front(), 1); // the first row on screen, not row 0
}

TEST_F(ListBoxTest, ALongListDrawsOnlyTheRowsOnScreen)
{
    Load();
    list.SetItems(Numbers(5000));
    list.Update();
    list.VScrollBar->Position = list.VScrollBar->Max;
    list.Update();
    list.Draw();
    auto texts = display.Only("text");
    // 200 / 22 is a little over 9 rows, so 12 leaves room for rows cut at the edges but not for
    // drawing the whole list.
    EXPECT_LE(texts.size(), 12u);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, "4999");
}

// A long quote list loaded, then reloaded with other prices over the same
// rows: each time the rows are drawn in the order given, the first at the
// top and the last at the end of the scroll range, with the load's own cells.
TEST_F(ListBoxTest, ALargeLoadAndItsReloadDrawTheRowsInOrder)
{
    Load();
    list.SetHeaders({ "code", "price" });
    list.ColumnWidths = { 100, 100 };
    const int rows = 50000;
    // The codes are equal in both passes and only the prices differ, so a cell kept from the first
    // load would show up in the second.
    for (const std::string price : { ".50", ".55" }) {
        SCOPED_TRACE(price);
        Lines cells;
        for (int r = 0; r < rows; ++r) {
            cells.push_back(std::to_string(1101 + r));
            cells.push_back(std::to_string(r) + price);
        }
        list.SetItems(cells);
        EXPECT_EQ(list.RowCount(), rows);
        // The first pass leaves the bar at its end, so the reload has to start from the top again.
        list.VScrollBar->Position = 0;
        list.Update();
        display.calls.clear();
        list.Draw();
        Lines top;
        for (const auto& c : display.Only("text"))
            top.push_back(c.text);
        // Stops the test before the iterator arithmetic below could run past a shorter list.
        ASSERT_GE(top.size(), 4u);
        EXPECT_EQ(Lines(top.begin(), top.begin() + 4), (Lines { "1101", "0" + price, "1102", "1" + price }));

        list.VScrollBar->Position = list.VScrollBar->Max;
        list.Update();
        display.calls.clear();
        list.Draw();
        Lines end;
        for (const auto& c : display.Only("text"))
            end.push_back(c.text);
        // Four texts are the last two rows: codes 51099 and 51100 with prices starting 49998 and
        // 49999.
        ASSERT_GE(end.size(), 4u);
        EXPECT_EQ(Lines(end.end() - 4, end.end()),
            (Lines { std::to_string(1101 + rows - 2), std::to_string(rows - 2) + price,
                std::to_string(1101 + rows - 1), std::to_string(rows - 1) + price }));
    }
}

TEST_F(ListBoxTest, LastRowOnTopDrawsTheStoredRowsNewestFirst)
{
    Load();
    list.SetHeaders({ "t", "p" });
    list.LastRowOnTop = true;
    list.SetItems({ "09:01", "10", "09:02", "11", "09:03", "12" });
    // Rows are reversed but the cells within a row are not, so each time stays in front of its
    // price.
    EXPECT_EQ(list.ShownItems(), (Lines { "09:03", "12", "09:02", "11", "09:01", "10" }));
    // Maps a shown cell to its place in Items. Shown row 0 is stored row 2, so cell 0 is 2 * 2 + 0
    // = 4; shown cell 5 is row 2, column 1, which is stored cell 1.
    EXPECT_EQ(list.StoredIndex(0), 4);
    EXPECT_EQ(list.StoredIndex(5), 1);
    list.Update();
    list.Draw();
    Lines drawn;
    for (const auto& c : display.Only("text"))
        drawn.push_back(c.text);
    EXPECT_EQ(drawn, list.ShownItems());
    // An appended row is drawn on top; nothing stored moves.
    list.Items.insert(list.Items.end(), { "09:04", "13" });
    EXPECT_EQ(list.Items[0], "09:01");
    EXPECT_EQ(list.ShownItems()[0], "09:04");
    display.calls.clear();
    list.Draw();
    ASSERT_FALSE(display.Only("text").empty());
    EXPECT_EQ(display.Only("text").front().text, "09:04");
    // Off, the order is the stored one.
    list.LastRowOnTop = false;
    EXPECT_EQ(list.ShownItems(), list.Items);
}

TEST_F(ListBoxTest, UnloadedListWithoutHeadersDoesNotCrash)
{
    VCListBox bare;
    bare.Width = 100;
    bare.Height = 100;
    bare.SetItems({ "a", "b" });
    bare.Update();
    bare.Draw();
    // Without headers the list still counts as one column, so two cells are two rows and the row
    // count does not divide by zero.
    EXPECT_EQ(bare.RowCount(), 2);
    bare.ItemHeight = 0;
    // Keeps the list from working out a height again, so the zero stays. RowAtY must answer -1
    // here instead of dividing by it.
    bare.AutoItemHeight = false;
    bare.HeaderHeight = 0;
    EXPECT_EQ(bare.RowAtY(50), -1);
}

TEST(MemoTest, WrapsScrollsAndRewrapsOnWidthChange)
{
    ScopedRecordingDisplay scoped;
    VCMemo memo;
    memo.Font.FontSize = 10; // "W" 6 x 10: lines 12 high
    memo.Width = 66; // the blank is measured with its word: "aaaa bbbb " is 60
    memo.Height = 30;
    memo.Lines.SetText("aaaa bbbb cccc\nshort\n", false);
    memo.WrapAll();
    memo.Update();
    memo.Update(); // the bars update first, so they see the line height a frame late
    EXPECT_EQ(memo.LineHeight, 12);
    EXPECT_EQ(memo.HStep, 6);
    // At 6 pixels a letter "aaaa bbbb " takes 60 of the 66; "cccc" would bring it to 84 and starts
    // a new line. Wrapped pieces keep their blank, and only the end of a paragraph carries the
    // line break.
    EXPECT_EQ(Lines(memo.Lines), (Lines { "aaaa bbbb ", "cccc\n", "short\n" }));
    // Three lines of 12 are 36 pixels high, 6 more than the memo.
    EXPECT_EQ(memo.VScrollBar->Max, 36 - 30);
    EXPECT_TRUE(memo.VScrollBar->Visible);
    EXPECT_EQ(memo.VScrollBar->Left, 66);

    memo.Width = 40; // narrower: re-wrapped from the paragraphs
    memo.Update();
    // Now only 40 wide: "aaaa " takes 30, and a second word would make it 60.
    EXPECT_EQ(Lines(memo.Lines), (Lines { "aaaa ", "bbbb ", "cccc\n", "short\n" }));
    memo.Width = 200; // wider: joined again
    memo.Update();
    EXPECT_EQ(Lines(memo.Lines), (Lines { "aaaa bbbb cccc\n", "short\n" }));
    // The bar was updated before the lines were joined, so it takes one more Update to see that 24
    // pixels of text fit in 30.
    memo.Update();
    EXPECT_FALSE(memo.VScrollBar->Visible);
    memo.ScrollType = VCMemo::SCROLL_VERTICAL;
    memo.Update();
    EXPECT_TRUE(memo.VScrollBar->Visible);

    memo.Width = 66;
    memo.Update();
    memo.MouseWheel(500);
    memo.Update();
    // The large turn stops at the end of the range, 36 - 30.
    EXPECT_EQ(memo.VScrollBar->Position, 6);

    int handled = 0;
    memo.Listener = &memo;
    memo.DrawItemHandler = [&handled](VisualComponent*, const VCHandlerArgs&) { ++handled; };
    scoped.display.calls.clear();
    memo.Draw();
    EXPECT_TRUE(scoped.display.Only("text").empty());
    // Scrolled by 6, the first line still shows its lower half, so all three lines are on screen
    // and each calls the handler once.
    EXPECT_EQ(handled, 3);
}

TEST(PopupMenuTest, SizesHighlightsChoosesAndHides)
{
    ScopedRecordingDisplay scoped;
    VCPopupMenu menu;
    menu.Canvas.Font.FontSize = 10;
    menu.Items = Lines { "one", "two", "three" };
    menu.Update();
    EXPECT_EQ(menu.ItemHeight, 10);
    // Three items of 10 plus a margin of 5 above and below. The width is the longest item, five
    // letters of 6, with the same 10 added.
    EXPECT_EQ(menu.Height, 40);
    EXPECT_EQ(menu.Width, 30 + 10);
    int changes = 0, clicks = 0;
    menu.Listener = &menu;
    menu.ChangeHandler = [&changes](VisualComponent*, const VCHandlerArgs&) { ++changes; };
    menu.ClickHandler = [&clicks](VisualComponent*) { ++clicks; };

    menu.MouseMove(5, 2); // top margin: the first item
    EXPECT_EQ(menu.HotIndex, 0);
    menu.MouseMove(5, 37); // bottom margin: none
    EXPECT_EQ(menu.HotIndex, -1);
    // (17 - 5) / 10 is item 1 once the top margin is taken off.
    menu.MouseMove(5, 17);
    menu.Click();
    EXPECT_EQ(menu.ItemIndex, 1);
    EXPECT_FALSE(menu.Visible);
    menu.Show();
    menu.Click(); // the same item: no change
    // Choosing the same item again counts as a click but not as a change.
    EXPECT_EQ(changes, 1);
    menu.Show();
    menu.MouseMove(5, 37);
    menu.Click();
    // A click with no item under the mouse clears the choice. That differs from item 1, so it is a
    // change too, and the click handler still runs.
    EXPECT_EQ(menu.ItemIndex, -1);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(clicks, 3);
    menu.Show();
    menu.MouseLeave();
    EXPECT_FALSE(menu.Visible);

    DisplayRect rect;
    menu.Left = 100;
    menu.Top = 50;
    ASSERT_TRUE(menu.GetItemRect(2, rect));
    // Item rectangles include the menu's own position, unlike the list box's cell rectangles: Top
    // 50, two items of 10 and the margin of 5.
    EXPECT_EQ(rect.top, 50 + 20 + 5);
    EXPECT_FALSE(menu.GetItemRect(3, rect));

    VCButton anchor;
    anchor.Left = 10;
    anchor.Top = 10;
    menu.Popup(&anchor, 100, 100); // up and to the left of (110, 110)
    // The offsets are added to the anchor's corner, 10 + 100 = 110. The menu is 40 wide and high
    // but is moved back by only 36, so it overlaps the point by 4.
    EXPECT_EQ(menu.Left, 110 - 36);
    EXPECT_EQ(menu.Top, 110 - 36);
    menu.Popup(&anchor, 0, 0); // it would go negative: opens at the point
    // 10 - 36 would be -26, so the menu starts at the point itself.
    EXPECT_EQ(menu.Left, 10);
    EXPECT_TRUE(menu.Visible);

    menu.Items.clear();
    menu.Update();
    // With no items only the two margins are left.
    EXPECT_EQ(menu.Height, 10);
    menu.ItemHeight = 0;
    // Keeps Update's automatic sizing from replacing the zero height. The mouse move must then
    // find no item rather than divide by zero.
    menu.AutoSize = false;
    menu.MouseMove(0, 0);
    EXPECT_EQ(menu.HotIndex, -1);
}
