#pragma once

#include "graphics/controls/VCColor.h"
#include "screens/strategy/TacticPanels.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class UI;
class VCBitPanel;
class VCEdit;
class VCButton;
class VCLabel;
class VCScrollBar;
class VisualComponent;

// The drawing and pointer side of the two condition-combination pages (the
// member's tactics and the Voxa combinations): one tactic list of cards and
// one condition grid in two tabs, each drawn by moving a few hidden template
// controls of the page's layout to every item and drawing them there. The
// pages keep their cards, cells and picks; the board keeps the templates,
// the press and drag state and the scroll bar both panels share. Main thread
// only.
class TacticBoard {
public:
    // How a page names and colours a condition row: by the condition's side
    // (or kind) and its definition text id.
    using RowColour = std::function<VCColor(int32_t side)>;
    using RowName = std::function<std::string(int32_t textId)>;

    // Binds the panels, tabs and templates of the layout by their names and
    // hides the templates; the panels' handlers stay the page's to set.
    void Bind(UI& page);

    // -- the tactic list
    int32_t RowHeight() const;
    // Places the cards one under another and sets the shared bar's range
    // (the cards and the confirm button's height past the list) and step.
    void LayoutCards(std::deque<TacticCard>& cards);
    // The painter of the list panel: every visible card that is neither
    // deleted nor dragged (shifted out of the dragged card's way), its
    // buttons by `managing` marks, then the dragged card at the pointer.
    // Each card is drawn through `drawCard` (card, dy, selected), the
    // owner's card painter.
    using CardPainter = std::function<void(const TacticCard&, int32_t, bool)>;
    void PaintCards(const std::deque<TacticCard>& cards, const CardPainter& drawCard);
    // One card whose top lies `dy` below the templates' places.
    void PaintCard(const TacticCard& card, int32_t dy, bool selected);
    // The first card not deleted under `y` (relative to the list panel), or -1.
    int32_t HitCard(const std::deque<TacticCard>& cards, int32_t y) const;
    // A release at (x, y) on a card in edit mode lies on its delete mark.
    bool OnDeleteMark(const TacticCard& card, int32_t x, int32_t y) const;

    // -- pressing, holding and dragging a card
    // A press at (x, y) on the list: the card under it is pressed; in edit
    // mode its hold starts. Returns the pressed card or -1.
    int32_t PressCard(const std::deque<TacticCard>& cards, int32_t x, int32_t y, bool editMode);
    void MoveCard(int32_t x, int32_t y);
    // One frame: the hold of a pressed card in edit mode runs out into a
    // drag; a dragged card near the list's top or bottom edge scrolls it.
    void UpdateDrag(float seconds, bool editMode);
    // Drops a dragged card at `y` and lays the cards out again; false when
    // no card is dragged.
    bool DropCard(std::deque<TacticCard>& cards, int32_t y);
    // Forgets the pressed and dragged cards (the cards were rebuilt).
    void ForgetCards();
    int32_t PressedCard() const { return m_pressedCard; }
    int32_t DraggedCard() const { return m_draggedCard; }
    void ClearPressedCard() { m_pressedCard = -1; }

    // -- the condition grid; a cell's tab is its side modulo 2
    // Places the cells of each tab three to a row; returns nothing but sets
    // the tab heights, the bar's step and its range for the current tab.
    void LayoutGrid(std::vector<ConditionEntry>& cells);
    // Puts the tab button down and sets the bar's range for it; the scroll
    // position stays. `button` none or another control keeps the tab.
    void SelectTab(VisualComponent* button);
    int32_t Tab() const { return m_tab; }
    VCButton* TabButton(int32_t tab) const { return tab == 0 || tab == 1 ? m_tabs[tab] : nullptr; }
    // The painter of the grid panel: the board panels, the picked conditions
    // as rows, then the visible cells of the current tab.
    void PaintGrid(const std::vector<ConditionEntry>& cells, const std::vector<TacticCondition>& picks);
    // The first cell of the current tab under (x, y), relative to the grid
    // panel, or -1.
    int32_t HitCell(const std::vector<ConditionEntry>& cells, int32_t x, int32_t y) const;

    int32_t Scroll() const;
    void SetScroll(int32_t position);

    // -- the column's buttons and views, shared by both pages
    // Binds the editor's and the list's buttons, the name edit, the hint and
    // the no-data panel, and hides what starts hidden.
    void BindButtons(UI& page);
    // Fits the column to the page's bottom: OK, Confirm and Cancel on it,
    // the list (and the column's back) down to it, the grid down to OK.
    void FitColumn(UI& page, int32_t bottom);
    void ShowNoData(bool show);
    bool EditorOpen() const;
    // The editor in place of the list (the list's buttons hidden).
    void ShowEditor(VCButton* editButton);
    // Back in the list in edit mode: the editor's buttons hidden.
    void ShowListEditing(VCButton* editButton);
    // Edit mode on or off: the cards' marks, New and Confirm, the edit button.
    void SetEditMode(std::deque<TacticCard>& cards, bool on, VCButton* editButton);
    bool NewShown() const;

    RowColour rowColour;
    RowName rowName;
    VCButton* filterButton { nullptr };
    VCButton* okButton { nullptr };
    VCButton* cancelButton { nullptr };
    VCButton* newButton { nullptr };
    VCEdit* nameEdit { nullptr };
    VisualComponent* hintLabel { nullptr };
    VisualComponent* noDataPanel { nullptr };
    VisualComponent* noDataLabel { nullptr };

    VisualComponent* listPanel { nullptr };
    VisualComponent* gridPanel { nullptr };
    VCScrollBar* scrollBar { nullptr };
    VCButton* longCell { nullptr };
    VCButton* shortCell { nullptr };
    VCButton* boardButtons[3] {};
    VisualComponent* boardPanels[3] {};
    VCLabel* nameLabel { nullptr };
    VisualComponent* dotPanel { nullptr };
    VisualComponent* delPanel { nullptr };
    VisualComponent* startButton { nullptr };
    VisualComponent* editableButton { nullptr };
    VCLabel* conditionLabel { nullptr };
    VCButton* confirmButton { nullptr };

private:
    void PaintRow(int32_t side, int32_t textId, int32_t dy);
    void SetRange(int32_t max);
    int32_t GridRange(int32_t tab) const;

    VCButton* m_tabs[2] {};
    int32_t m_tab { 0 };
    int32_t m_tabHeights[2] {};
    int32_t m_pressedCard { -1 };
    int32_t m_draggedCard { -1 };
    tactic_panels::CardHold m_hold;
    int32_t m_pressX { 0 };
    int32_t m_grab { 0 };
    int32_t m_pointerX { 0 };
    int32_t m_pointerY { 0 };
};

// The row colours of the tactics page: long red, short green (opaque).
VCColor TacticSideColour(int32_t side);
// The first piece of a condition's definition text (its name).
std::string TacticConditionName(const std::string& definition);
