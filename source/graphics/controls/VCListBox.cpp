/*
 * Shows a flat vector of cells as a grid under an optional header, with optional frozen columns on
 * the left. The two bars hold the scroll position: their Update clamps it and copies it into
 * ScrollY and ScrollX, which hit testing and drawing read. The list's own Update has to run before
 * those, since it sets the row height, column widths, HeaderOffset and FrozenWidth they use. Row
 * and cell numbers count what is shown; StoredIndex turns them into places in Items when the text
 * is fetched.
 */
#include "graphics/controls/VCListBox.h"

#include "graphics/controls/TextLines.h"
#include "graphics/controls/VCControlFactory.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/Redraw.h"

#include <algorithm>

// Bars.

VCListBoxVScrollBar::VCListBoxVScrollBar(VCListBox* list)
    : VCAttachedScrollBar(*list, true, 2, ALIGN_AFTER_BASE)
    , List(list)
{
}

// The range is what does not fit: 20 rows of 18 in a Height of 200 with a header of 20 give Max
// 360 - 200 + 20 = 180. While the list has no width, Max keeps its earlier value. The base Update
// comes last so that it works with the new range and place.
void VCListBoxVScrollBar::Update()
{
    VCListBox& list = *List;
    Min = 0;
    if (list.Width > 0) {
        Max = list.ItemHeight * list.RowCount() - list.Height;
        if (list.ShowHeader)
            Max += list.HeaderHeight;
    }
    if (Max < 0)
        Max = 0;
    Position = std::max(0, std::min(Position, Max));
    const bool forced = list.ScrollType == VCListBox::SCROLL_VERTICAL || list.ScrollType == VCListBox::SCROLL_BOTH;
    // An empty range scrolls to the top, where the clamped position is.
    list.ScrollY = Position;
    // A bar there through AutoScroll hides once everything fits; one forced by ScrollType stays.
    Visible = Max != 0 ? list.AutoScroll || forced : forced;
    if (ParentAlign != PA_NONE)
        PlaceBeside(list, ParentAlign == PA_LEFT, false);
    VCScrollBar::Update();
}

VCListBoxHScrollBar::VCListBoxHScrollBar(VCListBox* list)
    : VCAttachedScrollBar(*list, false, 2, ALIGN_AFTER_BASE)
    , List(list)
{
}

// Frozen columns count in the content width too: columns of 80, 100 and 120 in a Width of 200 give
// Max 100.
void VCListBoxHScrollBar::Update()
{
    VCListBox& list = *List;
    Min = 0;
    if (list.Width > 0)
        Max = list.ContentWidth() - list.Width;
    if (Max < 0)
        Max = 0;
    Position = std::max(0, std::min(Position, Max));
    const bool forced = list.ScrollType == VCListBox::SCROLL_HORIZONTAL || list.ScrollType == VCListBox::SCROLL_BOTH;
    list.ScrollX = Position;
    Visible = Max != 0 ? list.AutoScroll || forced : forced;
    if (ParentAlign != PA_NONE)
        PlaceBeside(list, ParentAlign == PA_TOP, false);
    VCScrollBar::Update();
}

// List box.

void VCListBox::RegisterClass()
{
    VCControlFactory::Register(VCControlFactory::Listbox, [] { return new VCListBox(); });
}

VCListBox::VCListBox()
{
    VScrollBar = new VCListBoxVScrollBar(this);
    HScrollBar = new VCListBoxHScrollBar(this);
    AddChild(VScrollBar);
    AddChild(HScrollBar);
}

void VCListBox::LoadProperties(const VCPropertyBag& bag, const std::string& prefix)
{
    VCBitPanel::LoadProperties(bag, prefix);
    if (LoadListProperty(bag, prefix + "Items", Items))
        StripLineEnds(Items);
    LoadIntProperty(bag, prefix + "RowIndex", RowIndex);
    LoadIntProperty(bag, prefix + "ItemWidth", ItemWidth);
    LoadIntProperty(bag, prefix + "ItemHeight", ItemHeight);
    LoadIntProperty(bag, prefix + "HeaderHeight", HeaderHeight);
    LoadFontProperty(bag, prefix + "Font", Font);
    // Layout files store a font only where it differs from the default, and
    // the bag is built from a default control: a default header font here is
    // one the layout did not have.
    const bool headerFontGiven = LoadFontProperty(bag, prefix + "HeaderFont", HeaderFont) &&
        VCProperty(std::string(), HeaderFont).TextForm != VCProperty(std::string(), VCFontStyle()).TextForm;
    // Runs after Font has been loaded, so the header takes the list's new font and not the one it
    // had before.
    if (!headerFontGiven)
        HeaderFont = Font;
    LoadBoolProperty(bag, prefix + "Selectable", Selectable);
    LoadBoolProperty(bag, prefix + "AutoScroll", AutoScroll);
    LoadBoolProperty(bag, prefix + "AutoItemHeight", AutoItemHeight);
    LoadBoolProperty(bag, prefix + "AutoItemWidth", AutoItemWidth);
    LoadIntProperty(bag, prefix + "TextPadding", TextPadding);
    LoadIntProperty(bag, prefix + "FreezeColumns", FreezeColumns);
    if (LoadListProperty(bag, prefix + "Headers", Headers))
        StripLineEnds(Headers);
    LoadBoolProperty(bag, prefix + "ShowHeader", ShowHeader);
    LoadColorProperty(bag, prefix + "HeaderColor", HeaderColor);
    LoadColorProperty(bag, prefix + "GridColor", GridColor);
    LoadColorProperty(bag, prefix + "HighlightColor", HighlightColor);
    LoadColorProperty(bag, prefix + "HotSpotColor", HotSpotColor);
    LoadEnumProperty(bag, prefix + "ScrollType", ScrollType);
    VScrollBar->LoadProperties(bag, prefix + "VScrollBar.");
    HScrollBar->LoadProperties(bag, prefix + "HScrollBar.");
    // One blank header stands in for none, because RowCount and CellToRowCol divide by the number
    // of columns.
    if (Headers.empty())
        Headers.emplace_back();
    ColumnWidths.assign(Headers.size(), ItemWidth);
    LayoutDirty = true;
}

void VCListBox::SaveProperties(VCPropertyBag& bag, const std::string& prefix)
{
    VCBitPanel::SaveProperties(bag, prefix);
    bag.emplace_back(prefix + "Items", WithLineEnds(Items));
    bag.emplace_back(prefix + "RowIndex", RowIndex);
    bag.emplace_back(prefix + "ItemWidth", ItemWidth);
    bag.emplace_back(prefix + "ItemHeight", ItemHeight);
    bag.emplace_back(prefix + "HeaderHeight", HeaderHeight);
    bag.emplace_back(prefix + "Font", Font);
    bag.emplace_back(prefix + "HeaderFont", HeaderFont);
    bag.emplace_back(prefix + "Selectable", Selectable);
    bag.emplace_back(prefix + "AutoScroll", AutoScroll);
    bag.emplace_back(prefix + "AutoItemHeight", AutoItemHeight);
    bag.emplace_back(prefix + "AutoItemWidth", AutoItemWidth);
    bag.emplace_back(prefix + "TextPadding", TextPadding);
    bag.emplace_back(prefix + "FreezeColumns", FreezeColumns);
    bag.emplace_back(prefix + "Headers", WithLineEnds(Headers));
    bag.emplace_back(prefix + "ShowHeader", ShowHeader);
    bag.emplace_back(prefix + "HeaderColor", HeaderColor);
    bag.emplace_back(prefix + "GridColor", GridColor);
    bag.emplace_back(prefix + "HighlightColor", HighlightColor);
    bag.emplace_back(prefix + "HotSpotColor", HotSpotColor);
    bag.emplace_back(prefix + "ScrollType", VCScrollTypes(ScrollType));
    VScrollBar->SaveProperties(bag, prefix + "VScrollBar.");
    HScrollBar->SaveProperties(bag, prefix + "HScrollBar.");
}

void VCListBox::SetItems(const std::vector<std::string>& items)
{
    // Lists are filled again on timers and feeds with what they already
    // hold: the same cells are no change to draw.
    if (items != Items)
        MarkRedraw();
    // Has to come before the test below, since RowCount reads Items. A selection past the new last
    // row is dropped, not moved.
    Items = items;
    // RowIndex counts rows, Items holds cells.
    if (RowIndex < 0 || RowIndex >= RowCount())
        RowIndex = -1;
    LayoutDirty = true;
}

void VCListBox::SetHeaders(const std::vector<std::string>& headers)
{
    MarkRedraw();
    Headers = headers;
    if (Headers.empty())
        Headers.emplace_back();
    // Columns that remain keep their widths; added ones start at 0 until they are measured or set.
    ColumnWidths.resize(Headers.size(), 0);
    LayoutDirty = true;
}

void VCListBox::Invalidate()
{
    VisualComponent::Invalidate();
    LayoutDirty = true;
}

// Rounds up, so a partly filled last row counts: 7 cells in 3 columns make (7 + 2) / 3 = 3 rows.
int32_t VCListBox::RowCount() const
{
    const int32_t columns = Columns();
    return (int32_t(Items.size()) + columns - 1) / columns;
}

// Gives the shown row under y, or -1 on the header, below the last row or while rows have no
// height. With HeaderOffset 20, ItemHeight 18 and ScrollY 36, y 50 gives 66 / 18 = row 3.
int32_t VCListBox::RowAtY(int32_t y) const
{
    if (y <= HeaderOffset || ItemHeight <= 0)
        return -1;
    const int32_t row = (y + ScrollY - HeaderOffset) / ItemHeight;
    return row < RowCount() ? row : -1;
}

// In a partly filled last row the result can lie past the end of Items; CellToRowCol refuses such
// an index.
int32_t VCListBox::CellAt(int32_t x, int32_t y) const
{
    const int32_t row = RowAtY(y);
    if (row < 0)
        return -1;
    int32_t start = 0;
    for (int32_t c = 0; c < int32_t(ColumnWidths.size()); ++c) {
        // From here on columns are shifted by the scroll. With widths 80 and 100, one frozen
        // column and ScrollX 50, the second spans 30 to 130. Frozen columns are tested first, so x
        // 60 belongs to the first and x 90 to the second.
        if (c == FreezeColumns)
            start -= ScrollX;
        if (x >= start && x < start + ColumnWidths[size_t(c)])
            return row * Columns() + c;
        start += ColumnWidths[size_t(c)];
    }
    return -1;
}

bool VCListBox::CellToRowCol(int32_t index, int32_t& row, int32_t& column) const
{
    if (index < 0 || index >= int32_t(Items.size()))
        return false;
    row = index / Columns();
    column = index % Columns();
    return true;
}

// The counterpart of CellAt, in the same coordinates: row 3 with ItemHeight 18, HeaderOffset 20
// and ScrollY 36 has its top at 38. The result is not clipped to the view, and rect is left
// untouched when the index is refused.
bool VCListBox::CellRect(int32_t index, DisplayRect& rect) const
{
    int32_t row = 0, column = 0;
    if (!CellToRowCol(index, row, column))
        return false;
    rect.top = row * ItemHeight + HeaderOffset - ScrollY;
    rect.bottom = rect.top + ItemHeight;
    int32_t left = column < FreezeColumns ? 0 : -ScrollX;
    for (int32_t c = 0; c < column && c < int32_t(ColumnWidths.size()); ++c)
        left += ColumnWidths[size_t(c)];
    rect.left = left;
    rect.right = left + (column < int32_t(ColumnWidths.size()) ? ColumnWidths[size_t(column)] : 0);
    return true;
}

// Turns the order of rows round and keeps the column. With 6 cells in 3 columns, 1 becomes (2 - 1
// - 0) * 3 + 1 = 4, and 4 becomes 1 again. When the last row is not full the result can pass the
// end of Items, so callers check it.
int32_t VCListBox::StoredIndex(int32_t index) const
{
    if (!LastRowOnTop || index < 0)
        return index;
    const int32_t columns = Columns();
    return (RowCount() - 1 - index / columns) * columns + index % columns;
}

std::vector<std::string> VCListBox::ShownItems() const
{
    std::vector<std::string> shown;
    shown.reserve(Items.size());
    for (int32_t i = 0; i < int32_t(Items.size()); ++i) {
        const int32_t stored = StoredIndex(i);
        shown.push_back(stored >= 0 && stored < int32_t(Items.size()) ? Items[size_t(stored)] : std::string());
    }
    return shown;
}

int32_t VCListBox::ContentHeight(bool withHeader) const
{
    return ItemHeight * RowCount() + (withHeader && ShowHeader ? HeaderHeight : 0);
}

int32_t VCListBox::ContentWidth() const
{
    int32_t sum = 0;
    for (int32_t w : ColumnWidths)
        sum += w;
    return sum;
}

void VCListBox::Update()
{
    Canvas.Font = Font;
    int32_t w = 0, h = 0;
    Canvas.MeasureCharSize(w, h);
    TextHeight = h;
    if (AutoItemHeight)
        ItemHeight = 2 * TextPadding + TextHeight;
    // Comes after the automatic row height so that it copies the final value. The result is kept,
    // and later changes of ItemHeight do not alter it.
    if (HeaderHeight <= 0)
        HeaderHeight = ItemHeight;
    // Measuring every cell is costly, so it is done only after a change. The stored order serves
    // as well as the shown one, since StoredIndex keeps the column.
    if (AutoItemWidth && LayoutDirty) {
        LayoutDirty = false;
        const size_t columns = size_t(Columns());
        std::vector<int32_t> widths(columns, 0);
        for (size_t i = 0; i < Items.size(); ++i) {
            int32_t tw = 0, th = 0;
            Canvas.MeasureText(Items[i], tw, th);
            widths[i % columns] = std::max(widths[i % columns], tw);
        }
        for (size_t c = 0; c < Headers.size(); ++c) {
            int32_t tw = 0, th = 0;
            Canvas.MeasureText(Headers[c], tw, th);
            // Padding is added once the cells have been compared: a widest cell of 64, a header of
            // 40 and padding 4 give 72.
            widths[c] = std::max(widths[c], tw) + 2 * TextPadding;
        }
        ColumnWidths = widths;
    }
    // Zero without a header, which lets the row arithmetic add it in both cases.
    HeaderOffset = ShowHeader ? HeaderHeight : 0;
    FrozenWidth = 0;
    for (int32_t c = 0; c < FreezeColumns && c < int32_t(ColumnWidths.size()); ++c)
        FrozenWidth += ColumnWidths[size_t(c)];
    VisualComponent::Update();
}

// The order is back to front: row bands come before the header, which then covers a band that has
// scrolled partly under it. Header and items leave the clip at their last cell, so it is restored
// before the bevel and again after the base has drawn.
void VCListBox::Draw()
{
    const DisplayRect saved = Canvas.GetClipRect();
    PaintBackground();
    DrawSelection();
    DrawHotRow();
    if (ShowHeader)
        DrawHeader();
    DrawItems();
    Canvas.SetClipRect(&saved);
    PaintBevel();
    VisualComponent::Draw();
    Canvas.SetClipRect(&saved);
}

void VCListBox::DrawRowBand(int32_t row, const VCColor& color)
{
    const int32_t y = row * ItemHeight - ScrollY;
    // A band more than half above the header line is left out: with ItemHeight 18, a y of -10 is
    // skipped and -9 is drawn.
    if (y + ItemHeight / 2 < 0)
        return;
    Canvas.Color = color;
    Canvas.MoveTo(-ScrollX, y + HeaderOffset);
    Canvas.FillRect(ContentWidth(), ItemHeight);
}

void VCListBox::DrawSelection()
{
    if (RowIndex >= 0 && RowIndex < RowCount())
        DrawRowBand(RowIndex, HighlightColor);
}

void VCListBox::DrawHotRow()
{
    if (MouseOver && HotSpotColor.a > 0 && HotRow != -1 && HotRow != RowIndex)
        DrawRowBand(HotRow, HotSpotColor);
}

void VCListBox::DrawHeader()
{
    Canvas.Color = HeaderColor;
    Canvas.MoveTo(-ScrollX, 0);
    Canvas.FillRect(ContentWidth(), HeaderHeight);
    int32_t start = 0;
    for (int32_t c = 0; c < int32_t(ColumnWidths.size()); ++c) {
        const int32_t width = ColumnWidths[size_t(c)];
        const bool frozen = c < FreezeColumns;
        const int32_t x = frozen ? start : start - ScrollX;
        // Advanced before the visibility test, so that a skipped column still moves the ones after
        // it.
        start += width;
        const int32_t right = x + width;
        if (std::max(x, 0) > Width || right < 0 || (!frozen && right < FrozenWidth))
            continue;
        // Keeps a scrolled column from painting over the frozen ones. With FrozenWidth 80, a
        // column from 30 to 130 is clipped to start at 80, while its text is still placed from 30.
        int32_t clipLeft = std::max(x, 0);
        if (!frozen)
            clipLeft = std::max(clipLeft, FrozenWidth);
        const DisplayRect clip { clipLeft, 0, std::min(right, Width) + 1, std::min(HeaderHeight, Height) + 1 };
        Canvas.SetClipRect(&clip);
        Canvas.Color = GridColor;
        Canvas.MoveTo(x, 0);
        Canvas.FrameRect(width, HeaderHeight);
        int32_t px = x + TextPadding;
        if (HeaderFont.HAlign == VCFontStyle::ALIGN_CENTER)
            px = x + width / 2;
        else if (HeaderFont.HAlign == VCFontStyle::ALIGN_RIGHT)
            px = x + width - TextPadding;
        int32_t py = 0;
        if (HeaderFont.VAlign == VCFontStyle::VALIGN_MIDDLE)
            py = HeaderHeight / 2;
        else if (HeaderFont.VAlign == VCFontStyle::VALIGN_BOTTOM)
            py = HeaderHeight;
        else if (HeaderFont.VAlign == VCFontStyle::VALIGN_DEFAULT)
            py = HeaderFont.HAlign == VCFontStyle::ALIGN_CENTER ? HeaderHeight / 2 : (HeaderHeight - TextHeight) / 2;
        Canvas.MoveTo(px, py);
        Canvas.Font = HeaderFont;
        Canvas.FitRoom = CellTextRoom(width, HeaderFont);
        DrawHeaderCell(c, DisplayRect { x, 0, right, HeaderHeight });
        Canvas.FitRoom = 0;
    }
}

void VCListBox::DrawItems()
{
    if (Items.empty() || ItemHeight <= 0)
        return;
    // Rows above the view are skipped by arithmetic: a row whose bottom is
    // above the header line is never drawn, so start at the first that is not.
    const int32_t columns = Columns();
    // Starts one row early and lets the test in the loop drop it: ScrollY 100 with ItemHeight 18
    // gives 5 - 1 = 4, while row 5, from 90 to 108, is the first to show.
    const int32_t firstRow = std::max(0, ScrollY / ItemHeight - 1);
    for (int32_t i = firstRow * columns; i < int32_t(Items.size()); ++i) {
        DisplayRect cell;
        CellRect(i, cell);
        // Cells come in row order, so everything after this one is below the view as well.
        if (cell.top > Height)
            break;
        const bool frozen = i % columns < FreezeColumns;
        if (std::max(cell.left, 0) > Width || cell.bottom < HeaderOffset || cell.right < 0 ||
            (!frozen && cell.right < FrozenWidth))
            continue;
        int32_t clipLeft = std::max(cell.left, 0);
        if (!frozen)
            clipLeft = std::max(clipLeft, FrozenWidth);
        const DisplayRect clip { clipLeft, std::max(cell.top, HeaderOffset), std::min(cell.right, Width) + 1,
                                 std::min(cell.bottom, Height) + 1 };
        Canvas.SetClipRect(&clip);
        if (GridColor.a != 0) {
            Canvas.Color = GridColor;
            Canvas.MoveTo(cell.left, cell.top);
            Canvas.FrameRect(cell.right - cell.left, ItemHeight);
        }
        int32_t px = cell.left + TextPadding;
        if (Font.HAlign == VCFontStyle::ALIGN_RIGHT)
            px = cell.right - TextPadding;
        else if (Font.HAlign == VCFontStyle::ALIGN_CENTER)
            px = (cell.left + cell.right) / 2;
        int32_t py = cell.top;
        if (Font.VAlign == VCFontStyle::VALIGN_MIDDLE)
            py = cell.top + ItemHeight / 2;
        else if (Font.VAlign == VCFontStyle::VALIGN_BOTTOM)
            py = cell.bottom;
        else if (Font.VAlign == VCFontStyle::VALIGN_DEFAULT)
            py = Font.HAlign == VCFontStyle::ALIGN_CENTER ? cell.top + ItemHeight / 2 : cell.top + (ItemHeight - TextHeight) / 2;
        Canvas.MoveTo(px, py);
        // Set again for each cell because the grid frame has changed the canvas's colour.
        Canvas.Color = Color;
        Canvas.Font = Font;
        Canvas.FitRoom = CellTextRoom(cell.right - cell.left, Font);
        DrawItemCell(i, cell);
        Canvas.FitRoom = 0;
    }
}

int32_t VCListBox::CellTextRoom(int32_t cellWidth, const VCFontStyle& font) const
{
    // A text placed from an edge starts at the padding; a centred one may
    // take the whole cell.
    const int32_t room = font.HAlign == VCFontStyle::ALIGN_CENTER ? cellWidth : cellWidth - TextPadding;
    // At least 1, even when the padding is wider than the cell, because 0 is the value the
    // painters put back when they are done.
    return std::max(1, room);
}

// For header cells the handler that can replace the text is LinkHoverHandler, called with the
// column as its index.
void VCListBox::DrawHeaderCell(int32_t column, const DisplayRect& cell)
{
    if (VCFireItemHandler(this, LinkHoverHandler, column, cell))
        return;
    if (column >= 0 && column < int32_t(Headers.size()))
        Canvas.DrawText(Headers[size_t(column)]);
}

// The handler gets the shown index. One that looks up Items itself has to go through StoredIndex,
// as the default text does.
void VCListBox::DrawItemCell(int32_t index, const DisplayRect& cell)
{
    if (VCFireItemHandler(this, DrawItemHandler, index, cell))
        return;
    const int32_t stored = StoredIndex(index);
    if (stored >= 0 && stored < int32_t(Items.size()))
        Canvas.DrawText(Items[size_t(stored)]);
}

// A press below the last row clears the selection, as RowAtY gives -1 there; one on the header
// leaves it alone. RowIndex is set before the base call, so whatever that sets off finds the new
// row.
void VCListBox::MouseDown(int32_t button, int32_t x, int32_t y)
{
    if (Selectable && y > HeaderOffset)
        RowIndex = RowAtY(y);
    VisualComponent::MouseDown(button, x, y);
}

// Over the header HotRow keeps its last value. As with a press, the number is that of the shown
// row.
void VCListBox::MouseMove(int32_t x, int32_t y)
{
    if (Selectable && y > HeaderOffset)
        HotRow = RowAtY(y);
    VisualComponent::MouseMove(x, y);
}

// A positive delta moves towards the end. The bar's Update is called at once because it clamps the
// position and copies it to ScrollY; the base call then already sees the list scrolled.
void VCListBox::MouseWheel(int32_t delta)
{
    VScrollBar->Position += delta;
    VScrollBar->Update();
    VisualComponent::MouseWheel(delta);
}
