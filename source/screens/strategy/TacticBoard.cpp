/*
 * Draws and hit-tests a card list and a two-tab grid without a control per item: a few hidden
 * templates are filled with an item's values and drawn at its place. Bind has to come first, as
 * the other methods work on the controls it finds. The layout calls write content positions into
 * the page's own cards and cells; painters and hit tests subtract the scroll position. The shared
 * bar takes its range from the panel laid out last. A drag runs from PressCard through the hold in
 * UpdateDrag and MoveCard to DropCard, keeping an index into the page's deque between calls.
 */
#include "screens/strategy/TacticBoard.h"

#include "engine/text/StringSplitter.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/stocklist/FivePricePanel.h"
#include "ui/ControlBinding.h"
#include "ui/UI.h"

#include <algorithm>
#include <cstdio>

namespace tactic_board {

// A dragged card this close to the list's top or bottom edge scrolls it by
// the same number of pixels every frame.
constexpr int32_t kEdgeScroll = 10;
// Cells in one grid row: item k goes to column k % 3 of row k / 3, so the fifth cell (k = 4) lands
// in column 1 of row 1.
constexpr int32_t kColumns = 3;
// A hidden template: drawn only by the painters.
VisualComponent* BindTemplate(UI& page, const char* name)
{
    VisualComponent* control = BindControl(page, name);
    ShowControl(control, false);
    return control;
}

// A control the layout lacks counts as 0 pixels, so the sums below need no null checks of their
// own.
int32_t HeightOf(const VisualComponent* control) { return control ? control->Height : 0; }

} // namespace tactic_board

// Side 1 alone is green; 0 and any other value fall through to red.
VCColor TacticSideColour(int32_t side)
{
    if (side == 1)
        return { 49.0f / 255, 169.0f / 255, 49.0f / 255, 1 };
    return { 225.0f / 255, 59.0f / 255, 59.0f / 255, 1 };
}

std::string TacticConditionName(const std::string& definition)
{
    if (definition.empty())
        return std::string();
    // The definition is comma-separated with the name first; the count is checked before piece 0
    // is read.
    StringSplitter pieces(definition, ',');
    return pieces.Count() ? pieces[0] : std::string();
}

// A name bound to a control of another class becomes null through the dynamic_cast, just like a
// missing one, which is why the methods below test their pointers before use.
void TacticBoard::Bind(UI& page)
{
    using tactic_board::BindTemplate;
    for (int32_t i = 0; i < 2; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "FuncButton%d", int(i));
        m_tabs[i] = dynamic_cast<VCButton*>(BindControl(page, name));
    }
    gridPanel = BindControl(page, "BrokerListPanel");
    longCell = dynamic_cast<VCButton*>(BindTemplate(page, "LongButton"));
    shortCell = dynamic_cast<VCButton*>(BindTemplate(page, "ShortButton"));
    listPanel = BindControl(page, "ConditionListPanel");
    for (int32_t i = 0; i < 3; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "BoardPanel%d", int(i));
        boardPanels[i] = BindTemplate(page, name);
        std::snprintf(name, sizeof name, "BoardButton%d", int(i));
        boardButtons[i] = dynamic_cast<VCButton*>(BindTemplate(page, name));
    }
    nameLabel = dynamic_cast<VCLabel*>(BindTemplate(page, "NameLabel"));
    dotPanel = BindTemplate(page, "DotPanel");
    delPanel = BindTemplate(page, "DelPanel");
    startButton = BindTemplate(page, "StartButton");
    editableButton = BindTemplate(page, "EditableButton");
    conditionLabel = dynamic_cast<VCLabel*>(BindTemplate(page, "ConditionLabel"));
    scrollBar = dynamic_cast<VCScrollBar*>(BindControl(page, "ScrollBar3"));
    // Needed here already, because LayoutCards adds this button's height to the scroll range;
    // BindButtons sets the same field again.
    confirmButton = dynamic_cast<VCButton*>(FindControl(page, "ConfirmButton"));
}

int32_t TacticBoard::RowHeight() const { return tactic_board::HeightOf(conditionLabel); }

int32_t TacticBoard::Scroll() const { return scrollBar ? scrollBar->Position : 0; }

// Clamps to 0..Max, so callers such as UpdateDrag can pass a position past either end. The lower
// bound matches the Min that SetRange sets.
void TacticBoard::SetScroll(int32_t position)
{
    if (scrollBar)
        scrollBar->Position = std::max(0, std::min(position, scrollBar->Max));
}

// Content shorter than its panel gives a negative maximum, which becomes 0: nothing to scroll.
void TacticBoard::SetRange(int32_t max)
{
    if (!scrollBar)
        return;
    scrollBar->Min = 0;
    scrollBar->Max = std::max(0, max);
}

// -- the tactic list

void TacticBoard::LayoutCards(std::deque<TacticCard>& cards)
{
    using tactic_board::HeightOf;
    const int32_t total = tactic_panels::LayoutCards(cards, RowHeight(), HeightOf(boardButtons[0]),
                                                     HeightOf(boardButtons[2]));
    // FitColumn lays the confirm button over the foot of the list, so its height is added to let
    // the last card scroll clear of it. Cards of 900, a button of 40 and a list of 600 give a
    // range of 340.
    SetRange(total + HeightOf(confirmButton) - HeightOf(listPanel));
    if (scrollBar)
        scrollBar->PageSize = std::max(1, HeightOf(longCell) / 2);
}

// Draws one condition, its dot and then its text, `dy` pixels below the templates. Both the cards
// and the picked conditions in the grid panel use it. Without a rowColour callback the side
// colours apply; without rowName the text is empty.
void TacticBoard::PaintRow(int32_t side, int32_t textId, int32_t dy)
{
    const VCColor colour = rowColour ? rowColour(side) : TacticSideColour(side);
    if (auto* dot = dynamic_cast<VCBitPanel*>(dotPanel)) {
        // Scoped to this block so that it covers the dot alone; the label below gets its offset
        // from DrawControlAt instead.
        VCDrawShift shift(0, dy);
        dot->Canvas.Color = colour;
        dot->Canvas.MoveTo(0, 0);
        dot->Canvas.DrawGlyphSized(dot->Width, dot->Height, &dot->Glyph, true);
    }
    if (conditionLabel) {
        conditionLabel->Font.TextColor = colour;
        conditionLabel->Caption = rowName ? rowName(textId) : std::string();
        DrawControlAt(conditionLabel, 0, dy);
    }
}

// Builds the card from three pieces: a fixed top, a middle stretched to the height of the
// condition rows and a fixed bottom. With a top of 30 and three rows of 20, the bottom piece
// starts 90 pixels below the top edge of the first.
void TacticBoard::PaintCard(const TacticCard& card, int32_t dy, bool selected)
{
    VCButton* top = boardButtons[0];
    VCButton* middle = boardButtons[1];
    VCButton* bottom = boardButtons[2];
    const int32_t row = RowHeight();
    const int32_t rows = static_cast<int32_t>(card.conditions.size()) * row;
    if (top) {
        top->Down = selected;
        DrawControlAt(top, 0, dy);
        const int32_t below = top->Top + dy + top->Height;
        if (middle) {
            // The middle template is shared by all cards, so its own height is put back after the
            // stretched drawing.
            const int32_t keepHeight = middle->Height;
            middle->Down = selected;
            middle->Height = rows;
            // A card without conditions has no middle; its bottom piece follows the top directly.
            if (rows > 0)
                DrawControlPlaced(middle, top->Left, below);
            middle->Height = keepHeight;
        }
        if (bottom) {
            bottom->Down = selected;
            // DrawControlAt takes an offset from the control's own place, so Left and Top of the
            // bottom piece are subtracted to land it at (top->Left, below + rows).
            DrawControlAt(bottom, top->Left - bottom->Left, below + rows - bottom->Top);
        }
    }
    if (nameLabel) {
        nameLabel->Caption = card.name;
        DrawControlAt(nameLabel, 0, dy);
    }
    // Rows come after the panels, which would otherwise cover them.
    for (size_t i = 0; i < card.conditions.size(); ++i)
        PaintRow(card.conditions[i].side, card.conditions[i].textId, dy + static_cast<int32_t>(i) * row);
}

void TacticBoard::PaintCards(const std::deque<TacticCard>& cards, const CardPainter& drawCard)
{
    if (!listPanel)
        return;
    const int32_t scroll = Scroll();
    // The index is checked against the deque passed in, which belongs to the page and may be
    // shorter than at the time of the press.
    const TacticCard* dragged =
        m_draggedCard >= 0 && size_t(m_draggedCard) < cards.size() ? &cards[size_t(m_draggedCard)] : nullptr;
    // Subtracting the grab distance keeps the same spot of the card under the pointer.
    const int32_t dragTop = m_pointerY - m_grab;
    for (const TacticCard& card : cards) {
        if (card.deleted || &card == dragged)
            continue;
        const int32_t top = card.y - scroll;
        // Cards wholly above or below the panel are skipped; one that shows even a single pixel is
        // drawn.
        if (top >= listPanel->Height || top + card.height <= 0)
            continue;
        int32_t shift = 0;
        if (dragged) {
            // Opens a gap where the dragged card would land. Take cards of height 100 at 0, 100
            // and 200, with the third dragged to top 80 and no scroll: the card at 100 moves down
            // to 200 because 80 < 100, while the card at 0 stays. Dragging downwards mirrors this
            // with a shift up.
            if (dragged->y > card.y && dragTop < top)
                shift = dragged->height;
            else if (dragged->y < card.y && dragTop > top)
                shift = -dragged->height;
        }
        drawCard(card, top + shift, card.selected);
        // The marks use the shifted top too, so they stay on their card while it makes room.
        if (card.editing) {
            DrawControlAt(delPanel, 0, top + shift);
            DrawControlAt(editableButton, 0, top + shift);
        } else {
            DrawControlAt(startButton, 0, top + shift);
        }
    }
    // Drawn last to lie over the other cards, unselected and without marks or start button.
    if (dragged)
        drawCard(*dragged, dragTop, false);
}

int32_t TacticBoard::HitCard(const std::deque<TacticCard>& cards, int32_t y) const
{
    const int32_t scroll = Scroll();
    for (size_t i = 0; i < cards.size(); ++i) {
        const TacticCard& card = cards[i];
        // Both bounds are exclusive: a card at 100 with height 50 and scroll 30 is hit from 71 to
        // 119. Skipping deleted cards matters because they stay in the deque.
        if (!card.deleted && card.y - scroll < y && y < card.y + card.height - scroll)
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool TacticBoard::OnDeleteMark(const TacticCard& card, int32_t x, int32_t y) const
{
    if (!delPanel || !listPanel)
        return false;
    // Tests just the mark's left and bottom edges, so the caller must already know that the point
    // lies on this card. The control positions are page coordinates and are made relative to the
    // list panel first.
    return x > delPanel->Left - listPanel->Left
        && y < delPanel->Top + delPanel->Height + card.y - Scroll() - listPanel->Top;
}

// The pressed index is recorded in both modes, but the hold and the grab point are set up in edit
// mode alone, so a press outside it cannot grow into a drag.
int32_t TacticBoard::PressCard(const std::deque<TacticCard>& cards, int32_t x, int32_t y, bool editMode)
{
    m_pressedCard = HitCard(cards, y);
    if (m_pressedCard >= 0 && editMode) {
        m_hold.Start();
        m_pressX = m_pointerX = x;
        m_pointerY = y;
        // Distance from the card's top to the pointer in content coordinates. A press at 60 with
        // scroll 100 on a card at 120 gives 40, and PaintCards then puts the card at 60 - 40 = 20,
        // where it already was.
        m_grab = y + Scroll() - cards[size_t(m_pressedCard)].y;
        m_draggedCard = -1;
    }
    return m_pressedCard;
}

// Moves are ignored until the hold has run out, so during the hold the pointer stays where the
// press put it.
void TacticBoard::MoveCard(int32_t x, int32_t y)
{
    if (m_draggedCard < 0)
        return;
    m_pointerX = x;
    m_pointerY = y;
}

void TacticBoard::UpdateDrag(float seconds, bool editMode)
{
    // Tick stands last in the condition so that the hold advances only while a card is pressed and
    // no drag is running.
    if (editMode && m_pressedCard >= 0 && m_draggedCard < 0 && m_hold.Tick(seconds)) {
        // The index moves over from pressed to dragged, so PressedCard() reads -1 once the drag
        // has begun.
        m_draggedCard = m_pressedCard;
        m_pressedCard = -1;
    }
    if (m_draggedCard < 0 || !listPanel)
        return;
    int32_t position = Scroll();
    // In a list 400 high, a pointer at 10 or less scrolls up and one at 390 or more scrolls down.
    // This runs without pointer movement, so a card held still at the edge keeps scrolling.
    if (m_pointerY <= tactic_board::kEdgeScroll)
        position -= tactic_board::kEdgeScroll;
    else if (m_pointerY >= listPanel->Height - tactic_board::kEdgeScroll)
        position += tactic_board::kEdgeScroll;
    SetScroll(position);
}

bool TacticBoard::DropCard(std::deque<TacticCard>& cards, int32_t y)
{
    if (m_draggedCard < 0)
        return false;
    using tactic_board::HeightOf;
    // The order matters: the drop needs the old index and scroll position, the layout then gives
    // the cards their new places, and the index is forgotten last because it refers to the order
    // before the drop.
    tactic_panels::DropCard(cards, size_t(m_draggedCard), y, Scroll(), RowHeight(), HeightOf(boardButtons[0]),
                            HeightOf(boardButtons[2]));
    LayoutCards(cards);
    ForgetCards();
    return true;
}

void TacticBoard::ForgetCards()
{
    m_pressedCard = -1;
    m_draggedCard = -1;
    // The hold is stopped as well, so no time from the old press carries on.
    m_hold.Stop();
}

// -- the condition grid

int32_t TacticBoard::GridRange(int32_t tab) const
{
    if (!longCell || !gridPanel)
        return 0;
    // How far the tab's cells reach below the panel: a cell top of 100 and a tab height of 500, in
    // a panel at 60 of height 300, give 240. The result may be negative; SetRange turns that into
    // 0.
    return longCell->Top + m_tabHeights[tab == 1] - gridPanel->Top - gridPanel->Height;
}

void TacticBoard::LayoutGrid(std::vector<ConditionEntry>& cells)
{
    if (!longCell || !gridPanel || !m_tabs[0])
        return;
    // Pitch and width include the gap before the template cell, as they are measured from the tab
    // button's bottom and the panel's left edge. A tab ending at 40 and a cell at 50 of height 30
    // give a pitch of 40.
    const int32_t pitch = longCell->Top + longCell->Height - (m_tabs[0]->Top + m_tabs[0]->Height);
    const int32_t width = longCell->Left + longCell->Width - gridPanel->Left;
    int32_t count[2] = { 0, 0 };
    for (ConditionEntry& cell : cells) {
        // Both tabs share one vector but are numbered separately, so each fills its rows without
        // holes. The side must not be negative, since the remainder indexes a two-element array.
        const int32_t tab = cell.side % 2;
        const int32_t k = count[tab]++;
        cell.x = (k % tactic_board::kColumns) * width;
        cell.y = (k / tactic_board::kColumns) * pitch;
        cell.width = width;
        cell.height = pitch;
    }
    for (int32_t tab = 0; tab < 2; ++tab)
        m_tabHeights[tab] = (count[tab] + tactic_board::kColumns - 1) / tactic_board::kColumns * pitch;
    if (scrollBar)
        scrollBar->PageSize = std::max(1, pitch / 10);
    SetRange(GridRange(m_tabs[0]->Down ? 0 : 1));
}

void TacticBoard::SelectTab(VisualComponent* button)
{
    for (int32_t i = 0; i < 2; ++i) {
        if (!m_tabs[i])
            continue;
        m_tabs[i]->Down = m_tabs[i] == button;
        if (m_tabs[i] == button)
            m_tab = i;
    }
    // The tabs can hold different numbers of rows, so the range has to change with the tab.
    SetRange(GridRange(m_tab));
}

void TacticBoard::PaintGrid(const std::vector<ConditionEntry>& cells, const std::vector<TacticCondition>& picks)
{
    if (!gridPanel)
        return;
    for (VisualComponent* piece : boardPanels)
        if (piece)
            piece->Draw();
    const int32_t row = RowHeight();
    // The picked rows ignore the scroll position; only the cells below them move with the bar.
    for (size_t i = 0; i < picks.size(); ++i)
        PaintRow(picks[i].side, picks[i].textId, static_cast<int32_t>(i) * row);
    VCButton* cell = m_tab == 0 ? longCell : shortCell;
    if (!cell || !longCell)
        return;
    // The clip keeps cells scrolled upwards from painting over the picked rows above the first
    // cell row. A narrower top already set by the caller is respected, and the old clip is
    // restored at the end.
    const DisplayRect saved = gridPanel->Canvas.GetClipRect();
    const int32_t clipTop = longCell->Top - gridPanel->Top;
    const DisplayRect grid { 0, std::max(saved.top, clipTop), gridPanel->Width, gridPanel->Height };
    gridPanel->Canvas.SetClipRect(&grid);
    const int32_t scroll = Scroll();
    // The template's caption is overwritten for each cell, so the original is kept and put back
    // after the loop.
    const std::string caption = cell->Caption;
    for (const ConditionEntry& entry : cells) {
        if (entry.side % 2 != m_tab)
            continue;
        // With a pitch of 40 and scroll 50, the first row (d = -50) is skipped, while the second
        // (d = -10) is drawn and cut by the clip.
        const int32_t d = entry.y - scroll;
        if (d >= gridPanel->Height || d + entry.height <= 0)
            continue;
        cell->Down = entry.selected;
        cell->Caption = entry.name;
        DrawControlAt(cell, entry.x, d);
    }
    cell->Caption = caption;
    gridPanel->Canvas.SetClipRect(&saved);
}

int32_t TacticBoard::HitCell(const std::vector<ConditionEntry>& cells, int32_t x, int32_t y) const
{
    if (!longCell || !gridPanel)
        return -1;
    const int32_t scroll = Scroll();
    for (size_t i = 0; i < cells.size(); ++i) {
        const ConditionEntry& cell = cells[i];
        if (cell.side % 2 != m_tab)
            continue;
        const int32_t top = cell.y + longCell->Top - scroll - gridPanel->Top;
        // The area tested is the template's size and not the pitch, so a click in the gap between
        // cells hits nothing. Both tabs are measured with longCell.
        if (cell.x < x && x < cell.x + longCell->Width && top < y && y < top + longCell->Height)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// -- the column's buttons and views

void TacticBoard::BindButtons(UI& page)
{
    auto button = [&page](const char* name) { return dynamic_cast<VCButton*>(BindControl(page, name)); };
    filterButton = button("FilterButton");
    okButton = button("OkButton");
    confirmButton = button("ConfirmButton");
    cancelButton = button("CancelButton");
    newButton = button("NewButton");
    nameEdit = dynamic_cast<VCEdit*>(BindControl(page, "NameEdit"));
    hintLabel = BindControl(page, "HintLabel");
    noDataPanel = BindControl(page, "NoDataPanel");
    noDataLabel = FindControl(page, "NoDataLabel");
    // Hiding OK also makes EditorOpen() start out false. The casts give the list a single element
    // type.
    for (VisualComponent* hidden : { static_cast<VisualComponent*>(okButton), static_cast<VisualComponent*>(confirmButton),
                                     static_cast<VisualComponent*>(cancelButton), static_cast<VisualComponent*>(newButton),
                                     hintLabel })
        ShowControl(hidden, false);
    ShowNoData(false);
}

// Works from the bottom edge upwards. It changes heights but not the scroll range, which has to be
// refreshed afterwards by LayoutCards, LayoutGrid or SelectTab.
void TacticBoard::FitColumn(UI& page, int32_t bottom)
{
    if (okButton)
        for (VCButton* beside : { confirmButton, cancelButton, okButton })
            if (beside)
                beside->Top = bottom - okButton->Height;
    // A page too short for the column gives height 0 instead of a negative one.
    if (listPanel)
        listPanel->Height = std::max(0, bottom - listPanel->Top);
    for (const char* name : { "LeftPanel", "LeftLine", "ListBackPanel", "ListLine" })
        if (VisualComponent* part = FindControl(page, name))
            part->Height = std::max(0, bottom - part->Top);
    // Comes after the buttons were moved, because the grid ends at OK's new top: with a bottom of
    // 700, an OK height of 40 and a grid at 300, the grid becomes 360 high.
    if (gridPanel && okButton) {
        gridPanel->Height = std::max(0, okButton->Top - gridPanel->Top);
        if (scrollBar)
            scrollBar->Height = gridPanel->Height;
    }
}

void TacticBoard::ShowNoData(bool show)
{
    ShowControl(noDataPanel, show);
    ShowControl(noDataLabel, show);
}

// No separate flag exists: OK's visibility is the state, switched by ShowEditor and
// ShowListEditing.
bool TacticBoard::EditorOpen() const { return okButton && okButton->Visible; }

bool TacticBoard::NewShown() const { return newButton && newButton->Visible; }

// The edit button belongs to the page and is therefore passed in.
void TacticBoard::ShowEditor(VCButton* editButton)
{
    for (VisualComponent* hidden : { listPanel, static_cast<VisualComponent*>(confirmButton),
                                     static_cast<VisualComponent*>(editButton), static_cast<VisualComponent*>(newButton) })
        ShowControl(hidden, false);
    ShowNoData(false);
    for (VisualComponent* shown : { hintLabel, static_cast<VisualComponent*>(okButton),
                                    static_cast<VisualComponent*>(cancelButton) })
        ShowControl(shown, true);
}

void TacticBoard::ShowListEditing(VCButton* editButton)
{
    for (VisualComponent* hidden : { static_cast<VisualComponent*>(okButton), static_cast<VisualComponent*>(cancelButton),
                                     hintLabel })
        ShowControl(hidden, false);
    for (VisualComponent* shown : { static_cast<VisualComponent*>(editButton), static_cast<VisualComponent*>(newButton),
                                    listPanel, static_cast<VisualComponent*>(confirmButton) })
        ShowControl(shown, true);
    // The list comes back in edit mode, so the button must look pressed; the cards' editing marks
    // are left as they were.
    if (editButton)
        editButton->Down = true;
}

// Stores the mode in the cards themselves, where PaintCards reads it to choose between the delete
// and edit marks and the start button.
void TacticBoard::SetEditMode(std::deque<TacticCard>& cards, bool on, VCButton* editButton)
{
    for (TacticCard& card : cards)
        card.editing = on;
    ShowControl(newButton, on);
    ShowControl(confirmButton, on);
    if (editButton)
        editButton->Down = on;
}
