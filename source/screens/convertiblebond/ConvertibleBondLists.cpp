// The bond-strategy lists' columns, sort headers and sort keys, per class.
#include "screens/convertiblebond/ConvertibleBondBeforeUI.h"

#include "engine/tables/StringPreset.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/SecurityNames.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/GLDraw.h"
#include "graphics/display/Redraw.h"
#include "screens/convertiblebond/ConvertibleBondShared.h"
#include "screens/stocklist/FivePricePanel.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"

#include <algorithm>
#include <cmath>

namespace cbond_lists {

constexpr VCColor kWhite { 1, 1, 1, 1 };
// Rises are red and falls green. Components run from 0 to 1, so 8-bit values are divided by
// 255.0f: 225 becomes about 0.88.
constexpr VCColor kUp { 225.0f / 255, 59.0f / 255, 59.0f / 255, 1 };
constexpr VCColor kDown { 49.0f / 255, 169.0f / 255, 49.0f / 255, 1 };
constexpr float kCandleBody = 10;

using Item = ConvertibleBondItem;

// One sort key of a row: a number, a mark or a text.
struct ListKey {
    // The kind says which one of the member pointers below is set; the others stay null and must
    // not be read. None is the key of a column without a sort.
    enum Kind { None, Float, Int, Mark, Text } kind { None };
    float Item::*real { nullptr };
    int32_t Item::*whole { nullptr };
    bool Item::*mark { nullptr };
    std::string Item::*text { nullptr };
};

// Each maker sets the kind and its matching pointer together, so a key never names a kind whose
// pointer is null.
ListKey FloatKey(float Item::*f) { ListKey k; k.kind = ListKey::Float, k.real = f; return k; }
ListKey IntKey(int32_t Item::*f) { ListKey k; k.kind = ListKey::Int, k.whole = f; return k; }
ListKey MarkKey(bool Item::*f) { ListKey k; k.kind = ListKey::Mark, k.mark = f; return k; }
ListKey TextKey(std::string Item::*f) { ListKey k; k.kind = ListKey::Text, k.text = f; return k; }

bool NonFinite(const ListKey& key, const Item& row)
{
    // The kind is tested first because `real` is null in the other kinds, and reading through it
    // would be undefined.
    return key.kind == ListKey::Float && !std::isfinite(row.*key.real);
}

// Ascending comparison; non-finite figures compare equal to each other.
int CompareAscending(const ListKey& key, const Item& a, const Item& b)
{
    switch (key.kind) {
    case ListKey::Float: return cbond_table::CompareNumber(a.*key.real, b.*key.real);
    // Compared rather than subtracted, so large counts of opposite sign can't overflow.
    case ListKey::Int: return a.*key.whole < b.*key.whole ? -1 : a.*key.whole > b.*key.whole ? 1 : 0;
    // An unmarked row counts 0 and a marked one 1, so descending order puts the marked rows first.
    case ListKey::Mark: return int(a.*key.mark) - int(b.*key.mark);
    case ListKey::Text: return cbond_table::CompareText(a.*key.text, b.*key.text);
    default: return 0;
    }
}

// The before list's keys by sort button (tab decides button 1).
ListKey BeforeKey(int32_t button, int32_t tab)
{
    // Button numbers are slots in m_sortButtons, not places from left to right: on tab 2, buttons
    // 5 and 6 stand left of buttons 1 to 4. A change here must be matched in LayoutSortButtons and
    // DrawRows, or a header sorts by a column other than the one under it.
    switch (button) {
    case 0: return FloatKey(&Item::value10016);
    case 1:
        // Button 1 stands over a column whose content changes with the tab: date10006 on tab 0,
        // date10007 on tab 1, the period on tab 2. The period sorts by its start alone.
        return tab == 0   ? TextKey(&Item::date10006)
               : tab == 1 ? TextKey(&Item::date10007)
               : tab == 2 ? TextKey(&Item::periodStart)
                          : ListKey {};
    case 2: return MarkKey(&Item::mark1);
    case 3: return MarkKey(&Item::mark2);
    case 4: return MarkKey(&Item::mark3);
    case 5: return FloatKey(&Item::conversionPrice);
    case 6: return TextKey(&Item::date10010);
    default: return {};
    }
}

ListKey AfterKey(int32_t button)
{
    // Button i stands over column i + 4, so this order follows the cells DrawRows draws: button 1
    // sorts column 5 (text10011), button 4 column 8 (value10018).
    switch (button) {
    case 0: return FloatKey(&Item::value10016);
    case 1: return TextKey(&Item::text10011);
    case 2: return FloatKey(&Item::value10015);
    case 3: return FloatKey(&Item::value10017);
    case 4: return FloatKey(&Item::value10018);
    default: return {};
    }
}

ListKey ASKey(int32_t button)
{
    // As in the after list, button i sorts column i + 4: button 2 is the parity in column 6,
    // button 8 is value10022 in column 12.
    switch (button) {
    case 0: return FloatKey(&Item::value10016);
    case 1: return FloatKey(&Item::conversionPrice);
    case 2: return FloatKey(&Item::parity);
    case 3: return FloatKey(&Item::shownPremium);
    case 4: return TextKey(&Item::text10011);
    case 5: return FloatKey(&Item::value10019);
    case 6: return FloatKey(&Item::value10020);
    case 7: return IntKey(&Item::count10021);
    case 8: return FloatKey(&Item::value10022);
    default: return {};
    }
}

// Orders the rows by a key: descending in direction 0, ascending in 1,
// non-finite figures last either way; direction 2 is the reply's order.
void SortItems(std::vector<std::unique_ptr<Item>>& rows, const ListKey& key, int32_t direction)
{
    // sourceIndex differs from the column keys in that no button leads to it; the order is
    // restored whatever key was passed.
    if (direction == ConvertibleBondBeforeUI::kReplyOrder) {
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->sourceIndex < b->sourceIndex; });
        return;
    }
    // Without a key, as when sortColumn is still -1, the rows keep their present order.
    if (key.kind == ListKey::None)
        return;
    // Finite and non-finite figures are separated before the direction is applied. Keys 3, NaN, 7
    // give 7, 3, NaN in direction 0 and 3, 7, NaN in direction 1. Comparing a NaN directly with <
    // would break the consistent ordering std::sort requires.
    std::sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        const bool na = NonFinite(key, *a), nb = NonFinite(key, *b);
        if (na != nb)
            return nb;
        const int c = CompareAscending(key, *a, *b);
        return direction == 0 ? c > 0 : c < 0;
    });
}

} // namespace cbond_lists

// -- shared pieces ----------------------------------------------------------

const std::vector<int32_t>& ConvertibleBondBeforeUI::ColumnWidths() const
{
    // The function returns a reference, so the empty result has to outlive the call.
    static const std::vector<int32_t> none;
    const VCListBox* box = tabIndex >= 0 && tabIndex < kMaxTabs ? m_titleListBoxes[tabIndex] : nullptr;
    return box ? box->ColumnWidths : none;
}

int32_t ConvertibleBondBeforeUI::ColumnLeft(int32_t column) const
{
    const std::vector<int32_t>& widths = ColumnWidths();
    int32_t x = 0;
    // A column past the last width yields the full width of the table. With widths 100, 60, 80,
    // column 2 starts at 160 and column 5 at 240.
    for (int32_t c = 0; c < column && size_t(c) < widths.size(); ++c)
        x += widths[size_t(c)];
    return x;
}

void ConvertibleBondBeforeUI::PlaceSortButtons(int32_t first, int32_t last, int32_t column)
{
    // With widths 100, 60, 80, 50, 70, 90 and a call of (0, 3, 4), button 0 goes to 290 with width
    // 70 and button 1 to 360 with width 90. Button 2 would need column 6, which doesn't exist, and
    // is hidden.
    const std::vector<int32_t>& widths = ColumnWidths();
    int32_t x = ColumnLeft(column);
    for (int32_t i = first; i < last && i < kMaxSortButtons; ++i, ++column) {
        VCButton* button = m_sortButtons[i];
        if (!button)
            continue;
        // Tabs can have fewer columns than the list has sort buttons; a button without a column
        // must not stay where another tab left it.
        if (size_t(column) >= widths.size()) {
            ShowControl(button, false);
            continue;
        }
        const int32_t w = widths[size_t(column)];
        MoveControl(button, x, button->Top);
        button->Width = w;
        ShowControl(button, true);
        x += w;
    }
}

bool ConvertibleBondBeforeUI::PlaceArrow()
{
    // The range check also guards the m_sortButtons index below, since sortColumn is -1 until a
    // column is chosen.
    if (sortDirection == kReplyOrder || sortColumn < 0 || sortColumn >= kMaxSortButtons) {
        ShowControl(m_arrowButton, false);
        return false;
    }
    if (m_arrowButton) {
        ShowControl(m_arrowButton, true);
        m_arrowButton->Down = sortDirection == 0;
        // The arrow takes its place from the button's current Left and Width, so the sort buttons
        // must be laid out first. Two thirds of it lie inside the button's right edge: a button at
        // 290, 70 wide, with an arrow 12 wide, puts it at 352.
        if (VCButton* at = m_sortButtons[sortColumn])
            MoveControl(m_arrowButton, at->Left + at->Width - m_arrowButton->Width * 2 / 3, m_arrowButton->Top);
    }
    return true;
}

void ConvertibleBondBeforeUI::OnSortButton(VisualComponent* button)
{
    int32_t chosen = -1;
    // Empty slots are null, so a null argument is ruled out before comparing; otherwise it would
    // match one of them.
    for (int32_t i = 0; i < kMaxSortButtons; ++i)
        if (button && m_sortButtons[i] == button)
            chosen = i;
    if (chosen < 0)
        return;
    // This list's own cycle: descending, ascending, descending again.
    sortDirection = chosen == sortColumn ? (sortDirection == 0 ? 1 : 0) : 0;
    // Set only after the direction, whose choice compares the pressed button with the previous
    // column.
    sortColumn = chosen;
    SortRows();
}

void ConvertibleBondBeforeUI::DrawCell(VisualComponent* panel, VisualComponent* control, int32_t column,
                                       const std::string& text, int32_t dy)
{
    const std::vector<int32_t>& widths = ColumnWidths();
    if (!control || size_t(column) >= widths.size())
        return;
    // One template control serves many columns, so its width is set anew for each cell.
    control->Width = widths[size_t(column)];
    if (auto* label = dynamic_cast<VCLabel*>(control))
        label->Caption = text;
    // The template's own Left is taken off so that the cell starts at the column wherever the
    // layout put the template. With the panel at 10, the column at 160 and the template at 30, the
    // shift is 140 and the cell lands at 170.
    DrawControlAt(control, panel->Left + ColumnLeft(column) - control->Left, dy);
}

void ConvertibleBondBeforeUI::DrawSigned(VisualComponent* panel, int32_t column, const std::string& text, double sign,
                                         int32_t dy)
{
    using namespace cbond_lists;
    if (!m_contentLabel)
        return;
    // The label is shared with the plain cells, so its colour is kept here and put back after
    // drawing; otherwise later cells would inherit red or green.
    const VCColor plain = m_contentLabel->Font.TextColor;
    // Zero falls through both tests to white, and so does a NaN.
    m_contentLabel->Font.TextColor = sign > 0 ? kUp : sign < 0 ? kDown : kWhite;
    DrawCell(panel, m_contentLabel, column, text, dy);
    m_contentLabel->Font.TextColor = plain;
}

void ConvertibleBondBeforeUI::DrawMark(VisualComponent* panel, int32_t column, bool mark, int32_t dy)
{
    // The sign only picks the colour here: red for a set mark, green for an unset one.
    DrawSigned(panel, column, mark ? "V" : "X", mark ? 1 : -1, dy);
}

void ConvertibleBondBeforeUI::DrawCommonColumns(VisualComponent* panel, ConvertibleBondItem& row, int32_t dy)
{
    using namespace cbond_lists;
    // The name and the classification share column 0, each drawn with its own template.
    DrawCell(panel, m_nameLabel, 0, NameWithCode(row.stockName, row.stockCode, ""), dy);
    DrawCell(panel, m_industryLabel, 0, row.classification, dy);
    const std::vector<int32_t>& widths = ColumnWidths();
    // The candle is drawn directly rather than through DrawCell, so it needs its own check that
    // column 1 exists before reading its width.
    if (m_contentLabel && widths.size() > 1) {
        const VCLabel& at = *m_contentLabel;
        const float width = float(widths[1]);
        const GLBox box { float(panel->Left + ColumnLeft(1)), float(at.Top), width, float(at.Height) };
        // The quarter-height offset and the half height keep the candle in the middle of the cell:
        // a Height of 40 gives an offset of 10 and a height of 20.
        GLDrawCandlestick(box, width / 2, kCandleBody, float(row.stockOpen), float(row.stockHigh),
                          float(row.stockLow), float(row.stockPrice), float(row.stockHigh), float(row.stockLow), 0,
                          float(dy + at.Height / 4), 0, float(at.Height / 2));
    }
    DrawCell(panel, m_contentLabel, 2, row.bondName, dy);
    DrawCell(panel, m_contentLabel, 3, GetText(kPriceText, row.stockPrice), dy);
    std::string bond = GetText(kNotListedText);
    // Three cases: before the date is reached the not-listed text stays, afterwards a dash stands
    // until a price above zero is known, then the price.
    if (row.dateReached)
        bond = row.bondPrice <= 0 ? std::string("-") : GetText(kPriceText, row.bondPrice);
    DrawCell(panel, m_contentLabel, 4, bond, dy);
}

template <typename DrawClass>
void ConvertibleBondBeforeUI::DrawVisibleRows(VisualComponent* panel, bool whiteText, DrawClass draw)
{
    if (!panel)
        return;
    // The templates move there and back: nothing shown changes by it.
    RedrawCapture unchanged;
    const int32_t scrolled = ScrollPosition();
    for (auto& owned : rows) {
        ConvertibleBondItem& row = *owned;
        if (!row.included)
            continue;
        // A row's place comes from rowY, not from its index in `rows`, so it is right only once
        // the rows have been laid out after a sort.
        const int32_t offset = row.rowY - scrolled;
        // A partly visible row is still drawn. With rowY 300 and height 40, scrolling to 320 gives
        // offset -20 and the row shows; scrolling to 350 gives -50, its bottom is at -10, and it
        // is skipped.
        if (offset + row.rowHeight < 0 || panel->Height < offset) {
            row.inView = false;
            continue;
        }
        row.inView = true;
        // Set again for each row, before any cell is drawn. The after list passes false and keeps
        // the label's own colour.
        if (whiteText && m_contentLabel)
            m_contentLabel->Font.TextColor = cbond_lists::kWhite;
        DrawCommonColumns(panel, row, offset);
        draw(row, offset);
        DrawControlAt(m_linePanel, 0, offset);
    }
}

// -- the before list ------------------------------------------------------

void ConvertibleBondBeforeUI::DrawRows(VisualComponent* panel)
{
    DrawVisibleRows(panel, true, [&](ConvertibleBondItem& row, int32_t dy) {
        // Tabs 0 and 1 end at column 8. The other tab has two more columns before its period,
        // which moves the marks from 6-8 to 8-10.
        if (tabIndex <= 1) {
            DrawCell(panel, m_contentLabel, 5, tabIndex == 0 ? row.date10006 : row.date10007, dy);
            DrawMark(panel, 6, row.mark1, dy);
            DrawMark(panel, 7, row.mark2, dy);
            DrawMark(panel, 8, row.mark3, dy);
            return;
        }
        DrawCell(panel, m_contentLabel, 5, GetText(kPriceText, double(row.conversionPrice)), dy);
        DrawCell(panel, m_contentLabel, 6, row.date10010, dy);
        DrawCell(panel, m_contentLabel, 7, row.periodStart + "~" + row.periodEnd, dy);
        DrawMark(panel, 8, row.mark1, dy);
        DrawMark(panel, 9, row.mark2, dy);
        DrawMark(panel, 10, row.mark3, dy);
    });
}

void ConvertibleBondBeforeUI::LayoutSortButtons()
{
    const int32_t count = GetSortButtonCount();
    if (tabIndex <= 1) {
        // The last two buttons have no column here.
        if (sortColumn >= count - 2)
            sortColumn = 1;
        PlaceSortButtons(0, 5, 4);
        return;
    }
    // Three calls because the slots don't follow the columns on this tab: button 0 over column 4,
    // buttons 1 to 4 over the period and marks in 7 to 10, buttons 5 and 6 over the conversion
    // price and date10010 in 5 and 6.
    PlaceSortButtons(0, 1, 4);
    PlaceSortButtons(1, 5, 7);
    PlaceSortButtons(5, 7, 5);
}

void ConvertibleBondBeforeUI::SortRows()
{
    PlaceArrow();
    cbond_lists::SortItems(rows, cbond_lists::BeforeKey(sortColumn, tabIndex), sortDirection);
    // The sort only reorders the vector; drawing goes by rowY, so the layout has to follow it.
    LayoutRows();
}

// -- the after list -------------------------------------------------------

void ConvertibleBondAfterUI::ApplyDefaultSort() { ConvertibleBondBeforeUI::ApplyDefaultSort(); }

void ConvertibleBondAfterUI::DrawRows(VisualComponent* panel)
{
    DrawVisibleRows(panel, false, [&](ConvertibleBondItem& row, int32_t dy) {
        DrawCell(panel, m_contentLabel, 5, row.text10011, dy);
        DrawCell(panel, m_contentLabel, 6, GetText(kPriceText, double(row.value10015)), dy);
        DrawCell(panel, m_contentLabel, 7, GetText(kPriceText, double(row.value10017)), dy);
        // Column 8 belongs to the first tab only.
        if (tabIndex == 0)
            DrawCell(panel, m_contentLabel, 8, GetText(kPercentText, double(row.value10018)), dy);
    });
}

void ConvertibleBondAfterUI::LayoutSortButtons() { PlaceSortButtons(0, GetSortButtonCount(), 4); }

void ConvertibleBondAfterUI::SortRows()
{
    PlaceArrow();
    cbond_lists::SortItems(rows, cbond_lists::AfterKey(sortColumn), sortDirection);
    LayoutRows();
}

// -- the AS list ----------------------------------------------------------

void ConvertibleBondASUI::ApplyDefaultSort()
{
    // Chosen before the base step runs, and only while no column is set, so a column the user
    // picked is kept.
    if (sortColumn < 0)
        sortColumn = kDefaultSortButton;
    ConvertibleBondBeforeUI::ApplyDefaultSort();
}

void ConvertibleBondASUI::DrawRows(VisualComponent* panel)
{
    DrawVisibleRows(panel, true, [&](ConvertibleBondItem& row, int32_t dy) {
        DrawCell(panel, m_contentLabel, 5, GetText(kPriceText, double(row.conversionPrice)), dy);
        // No parity without a conversion price.
        DrawCell(panel, m_contentLabel, 6,
                 row.conversionPrice == 0 ? std::string("-") : GetText(kPriceText, double(row.parity)), dy);
        DrawCell(panel, m_contentLabel, 7, GetText(kPriceText, double(row.shownPremium)), dy);
        DrawCell(panel, m_contentLabel, 8, row.text10011, dy);
        // The stock's close and change are prices: the close in its
        // change's colour, as a quote is.
        DrawSigned(panel, 9, GetText(kPriceText, double(row.value10019)), ShownValue(row.value10020, 2), dy);
        DrawSigned(panel, 10, GetText(kPriceText, double(row.value10020)), ShownValue(row.value10020, 2), dy);
        DrawSigned(panel, 11, GetText(kIntegerText, row.count10021), row.count10021, dy);
        // value10022 is a fraction and is scaled for display: 0.05 is passed on as 5. The colour
        // needs only its sign, so it takes the unscaled value.
        DrawSigned(panel, 12, GetText(kPercentText, double(row.value10022) * 100), row.value10022, dy);
    });
}

// Nine buttons from column 4 on cover columns 4 to 12, the same pairing ASKey relies on.
void ConvertibleBondASUI::LayoutSortButtons() { PlaceSortButtons(0, GetSortButtonCount(), 4); }

void ConvertibleBondASUI::SortRows()
{
    PlaceArrow();
    cbond_lists::SortItems(rows, cbond_lists::ASKey(sortColumn), sortDirection);
    LayoutRows();
}
