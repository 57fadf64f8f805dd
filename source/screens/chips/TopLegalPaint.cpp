// Painting and sorting of the institutional-investor ranking lists: hidden
// template controls are moved onto each row in turn, filled and drawn.
#include "screens/chips/TopLegalUI.h"

#include "engine/tables/StringPreset.h"
#include "engine/text/StringSplitter.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCPanel.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/chips/ChipsPageKit.h"

#include <algorithm>
#include <cstdlib>

namespace toplegal_paint {

constexpr int32_t kFloatText = 9;
constexpr int32_t kIntText = 16;
constexpr int32_t kPaintSharesText = 50;
constexpr double kThousand = 1000.0;

// Lets `fill` set a template up and draws it as if moved by (dx, dy).
template<typename Control, typename Fill>
void Stamp(Control* control, int32_t dx, int32_t dy, Fill fill)
{
    // A template missing from the layout is skipped, so the rest of the row still draws.
    if (!control)
        return;
    fill(*control);
    control->DrawAt(dx, dy);
}

// The first state of each group and its size.
struct SortGroup {
    int32_t first;
    int32_t count;
};
SortGroup GroupOf(char group)
{
    switch (group) {
    case 'F': return { 0, 6 };
    case 'S': return { 6, 6 };
    case 'I': return { 2, 2 };
    case 'T': return { 8, 2 };
    default: return { 0, 0 };
    }
}

} // namespace toplegal_paint

using namespace toplegal_paint;

// Draws one row by filling the shared templates in turn. Each Stamp must set whatever differs
// between rows, because the template still holds the values of the row drawn before.
void TopLegalUI::PaintRow(LegalRankRow& row, int32_t dx, int32_t dy, int32_t mode)
{
    // KeepSubscribed asks for quotes only for rows marked here, so a row that has not been painted
    // costs no subscription.
    row.drawn = true;
    Stamp(m_nameLabel, dx, dy, [&](VCLabel& label) {
        label.Caption = row.name + row.code;
        label.Update();
    });
    // FillQuote sets "1" at the lower limit and "5" at the upper one. The coloured panel is drawn
    // before the price label, so that the white text lies on top of it.
    if (row.limitState == "1" || row.limitState == "5")
        Stamp(m_currStatePanel, dx, dy, [&](VisualComponent& panel) {
            if (auto* filled = dynamic_cast<VCPanel*>(&panel))
                filled->Color = row.limitState == "1" ? kChipsFall : kChipsRise;
        });
    Stamp(m_difLabel, dx, dy, [&](VCLabel& label) {
        label.Font.TextColor = ChipsPackedColour(row.colour);
        label.Caption = row.priceText + "\n" + row.changeText;
    });
    Stamp(m_volLabel, dx, dy, [&](VCLabel& label) {
        label.Font.TextColor = ChipsSignColour(row.value);
        // The colour carries the sign, so the text shows the magnitude. Widening before llabs
        // keeps a 32-bit minimum from overflowing.
        label.Caption = PrintfText("%lld", std::llabs(static_cast<long long>(row.value))) + GetText(kPaintSharesText);
    });
    Stamp(m_linePanel, dx, dy, [](VisualComponent&) { });
    // Ranking rows end here; the four number columns belong to the two-list variants.
    if (mode == RankingRow)
        return;
    std::string texts[4];
    double signs[4] = { 0, 0, 0, 0 };
    // The last two columns are coloured by sign. The first two keep the template's own colour.
    bool coloured[4] = { false, false, true, true };
    // The third sort column of the D102 list is an amount, scaled by 1000 before its unit is
    // chosen. SortKey reads the same field for that list.
    if (mode == D102Row)
        FormatAmountWithUnit(texts[0], 2, false, row.amountValue * kThousand);
    else
        texts[0] = GetText(kFloatText, double(row.valueA));
    if (mode == NetBuySellRow) {
        texts[1] = GetText(kFloatText, double(row.valueB));
        texts[2] = GetText(kIntText, row.valueC);
        texts[3] = GetText(kIntText, row.valueD);
        signs[2] = row.valueC;
        signs[3] = row.valueD;
    } else {
        texts[1] = row.volumeText;
        texts[2] = GetText(kIntText, row.valueE);
        texts[3] = GetText(kIntText, row.valueF);
        signs[2] = row.valueE;
        signs[3] = row.valueF;
    }
    for (int32_t i = 0; i < 4; ++i)
        Stamp(m_numLabels[i], dx, dy, [&](VCLabel& label) {
            if (coloured[i])
                label.Font.TextColor = ChipsSignColour(signs[i]);
            label.Caption = texts[i];
        });
}

// Finds which list the panel is, within first to last, and returns -1 for a foreign panel. It also
// gives the shift for the row templates, which are placed for the first panel of the range: with
// that panel at Left 10 and this one at 210, dx becomes 200.
int32_t TopLegalUI::OpenListPanel(VisualComponent* panel, int32_t first, int32_t last, int32_t group, int32_t& dx)
{
    int32_t list = -1;
    for (int32_t k = first; k <= last; ++k)
        if (m_listPanels[k] == panel)
            list = k;
    if (list < 0)
        return -1;
    dx = panel->Left - (m_listPanels[first] ? m_listPanels[first]->Left : panel->Left);
    // The header is drawn without a clip; PaintListRows sets one afterwards for the rows.
    panel->Canvas.SetClipRect(nullptr);
    if (VisualComponent* header = m_groupPanels[group])
        header->DrawAt(panel->Left - header->Left, 0);
    return list;
}

// Draws the rows that touch the panel and marks the others as not drawn. Positions follow from the
// row's index, not from row->top, so the order in m_lists is the order on screen.
void TopLegalUI::PaintListRows(VisualComponent* panel, int32_t list, int32_t dx, int32_t mode)
{
    const DisplayRect clip { 0, 0, panel->Width, panel->Height };
    panel->Canvas.SetClipRect(&clip);
    const VCScrollBar* bar = ListScrollBar(list);
    const int32_t scrolled = bar ? bar->Position : 0;
    int32_t i = 0;
    for (auto& row : m_lists[list]) {
        const int32_t y = i++ * row->height - scrolled;
        // With rows of 40, a panel of 200 and a scroll of 100, row 1 lies at -60 and is skipped,
        // row 2 at -20 is partly seen and drawn, and row 8 at 220 is skipped. A skipped row loses
        // its drawn mark and so starts no new subscription.
        if (y < panel->Height && y + row->height > 0)
            PaintRow(*row, dx, y, mode);
        else
            row->drawn = false;
    }
    // The clip points at a local rectangle, so it is taken off before the method returns.
    panel->Canvas.SetClipRect(nullptr);
}

void TopLegalUI::PaintRankingPanel(VisualComponent* panel)
{
    if (!panel)
        return;
    int32_t dx = 0;
    const int32_t list = OpenListPanel(panel, ForeignList, TotalList, 0, dx);
    if (list >= 0)
        PaintListRows(panel, list, dx, RankingRow);
}

void TopLegalUI::PaintStrategyPanel(VisualComponent* panel)
{
    if (!panel)
        return;
    int32_t dx = 0;
    const int32_t list = OpenListPanel(panel, ITrustList, MForceBuyList, 1, dx);
    if (list < 0)
        return;
    // Four captions; a hint with fewer leaves the rest empty.
    const StringSplitter captions(panel->Hint, ',');
    for (int32_t i = 0; i < 4; ++i)
        Stamp(m_captionLabels[i], dx, 0, [&](VCLabel& label) {
            label.Caption = size_t(i) < captions.Count() ? captions[size_t(i)] : std::string();
        });
    // The mode decides which fields fill the columns and has to agree with the choice made in
    // SortKey.
    const int32_t mode = list == MForceRatioList ? D101Row : list == MForceBuyList ? D102Row : NetBuySellRow;
    PaintListRows(panel, list, dx, mode);
}

// Moves the clicked column on through descending, ascending and unsorted, and resets the other
// columns of its group. A button that is not in the group resets the whole group. The lists are
// sorted again in either case.
void TopLegalUI::OnSortButton(VisualComponent* button, char group)
{
    const SortGroup states = GroupOf(group);
    int32_t clicked = -1;
    for (int32_t i = 0; i < states.count; ++i)
        if (button && SortButton(group, i) == button)
            clicked = states.first + i;
    for (int32_t k = states.first; k < states.first + states.count; ++k) {
        // The step of one relies on descending, ascending and unsorted being consecutive values in
        // this order; unsorted wraps round to descending.
        if (k == clicked)
            m_sort[k] = m_sort[k] < Unsorted ? m_sort[k] + 1 : SortDescending;
        else
            m_sort[k] = Unsorted;
        VCButton* arrow = m_arrows[k];
        if (!arrow)
            continue;
        arrow->Hide();
        // Both sorted states lie at or below SortAscending. The arrow is pressed for descending,
        // raised for ascending and hidden when unsorted.
        if (m_sort[k] <= SortAscending) {
            arrow->Down = m_sort[k] == SortDescending;
            arrow->Show();
        }
    }
    SortLists();
}

// Gives the value behind a column of the two-list variants, widened to double so that whole and
// fractional fields compare alike. Column -1, meaning no sorted column, falls to the default and
// uses the same field as column 2.
double TopLegalUI::SortKey(const LegalRankRow& row, int32_t variant, int32_t list, int32_t column)
{
    switch (column) {
    case 0: return row.changePercent;
    case 1: return row.value;
    case 2: return variant == 3 && list == MForceBuyList ? row.amountValue : row.valueA;
    case 3: return variant == 3 ? row.volume : row.valueB;
    case 4: return variant == 3 ? row.valueE : row.valueC;
    case 5: return variant == 3 ? row.valueF : row.valueD;
    default: return variant == 3 && list == MForceBuyList ? row.amountValue : row.valueA;
    }
}

void TopLegalUI::SortLists()
{
    // Sorts the owning pointers, so the rows keep their addresses and m_pressedRow stays valid.
    // The stable sort leaves equal rows in their former order.
    auto sortBy = [](Rows& rows, auto key, bool descending) {
        std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
            return descending ? key(*a) > key(*b) : key(*a) < key(*b);
        });
    };
    if (m_variant == 0) {
        // Arrows of each ranking list: change percent, then value.
        static constexpr int32_t kArrows[4][2] = { { 0, 1 }, { 2, 3 }, { 6, 7 }, { 8, 9 } };
        for (int32_t k = ForeignList; k <= TotalList; ++k) {
            // A sorted percent column wins over a sorted value column. With neither, the list goes
            // by value from the largest down.
            const int32_t percent = m_sort[kArrows[k][0]], value = m_sort[kArrows[k][1]];
            if (percent <= SortAscending)
                sortBy(m_lists[k], [](const LegalRankRow& r) { return double(r.changePercent); },
                       percent == SortDescending);
            else if (value <= SortAscending)
                sortBy(m_lists[k], [](const LegalRankRow& r) { return double(r.value); }, value == SortDescending);
            else
                sortBy(m_lists[k], [](const LegalRankRow& r) { return double(r.value); }, true);
        }
    } else {
        const int32_t lists[2] = { m_variant == 3 ? MForceRatioList : ITrustList,
                                   m_variant == 3 ? MForceBuyList : ForeignIList };
        for (int32_t side = 0; side < 2; ++side) {
            const int32_t list = lists[side];
            int32_t column = -1;
            bool descending = true;
            // Side 0 reads states 0 to 5 and side 1 reads 6 to 11, so a sorted state 9 means
            // column 3 of the second list. The first sorted column decides.
            for (int32_t c = 0; c < 6; ++c)
                if (m_sort[side * 6 + c] <= SortAscending) {
                    column = c;
                    descending = m_sort[side * 6 + c] == SortDescending;
                    break;
                }
            const int32_t variant = m_variant;
            sortBy(m_lists[list],
                   [variant, list, column](const LegalRankRow& r) { return SortKey(r, variant, list, column); },
                   descending);
        }
    }
    LayoutRows();
}

// Renews the row positions after a sort or a resize. FindRowAt relies on row->top, so a new order
// without this step would make a click open the wrong stock.
void TopLegalUI::LayoutRows()
{
    const int32_t h = RowHeight();
    for (int32_t k = 0; k < kLists; ++k) {
        VisualComponent* panel = m_listPanels[k];
        // Lists of hidden panels are passed over, which also keeps them from setting the range of
        // a scroll bar they share with a visible list.
        if (!panel || !panel->Visible)
            continue;
        int32_t top = 0;
        for (auto& row : m_lists[k]) {
            row->top = top;
            row->height = h;
            top += h;
        }
        // By now top is the height of the whole list. The two net lists leave the bar's page size
        // as it is.
        SetScrollRange(k, top, k != ITrustList && k != ForeignIList);
    }
}
