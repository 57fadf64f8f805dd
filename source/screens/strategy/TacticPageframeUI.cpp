/*
 * Connects the board's buttons, card list and condition grid to the page and moves it between
 * showing cards, editing the list and editing one card. RebuildCards, supplied by the derived
 * page, fills m_cards; SelectRememberedCard then picks a card and hands it to RunCard. In edit
 * mode a tapped card is copied into m_editedUid, m_selected and the name field, OK passes that
 * state to StoreEditedCard and rebuilds, and Confirm calls SaveCards. Leaving edit mode through
 * OpenGroupEdit calls DropCardEdits instead.
 */
#include "screens/strategy/TacticPageframeUI.h"

#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "screens/stocklist/ViewStockUI.h"
#include "screens/strategy/GridTap.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace tactic_page {

constexpr int32_t kShownPageButtons = 2;
constexpr int32_t kTabs = 2;

// A null button is accepted and left alone, so a layout may lack one; the sender that the control
// passes is dropped.
void OnClick(VCButton* button, std::function<void()> click)
{
    if (button)
        button->ClickHandler = [click = std::move(click)](VisualComponent*) { click(); };
}

} // namespace tactic_page

TacticPageframeUI::TacticPageframeUI(const std::string& className) : StrategyPageframeUI(className)
{
    m_editionHidesListTabs = false;
}

// -- creation and layout

void TacticPageframeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    // Bind comes before the reads of m_board's controls below. The handlers hold this page by
    // plain pointer, so the page must outlive the controls' events.
    m_board.Bind(*this);
    for (int32_t i = 0; i < tactic_page::kTabs; ++i)
        if (VCButton* tab = m_board.TabButton(i))
            tab->ClickHandler = [this](VisualComponent* b) { OnTabClick(b); };
    if (VisualComponent* grid = m_board.gridPanel) {
        grid->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnGridPress(x, y); };
        grid->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnGridRelease(x, y); };
        grid->PaintHandler = [this](VisualComponent*) { OnGridPaint(); };
    }
    m_board.BindButtons(*this);
    tactic_page::OnClick(m_board.filterButton, [this] { OnFilterClick(); });
    tactic_page::OnClick(m_board.okButton, [this] { OnOkClick(); });
    tactic_page::OnClick(m_board.confirmButton, [this] { OnConfirmClick(); });
    tactic_page::OnClick(m_board.cancelButton, [this] { OnCancelClick(); });
    tactic_page::OnClick(m_board.newButton, [this] { OnNewClick(); });
    if (VisualComponent* list = m_board.listPanel) {
        list->MouseMoveHandler = [this](VisualComponent*, int32_t x, int32_t y) { OnListMove(x, y); };
        list->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnListPress(x, y); };
        list->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnListRelease(x, y); };
        list->PaintHandler = [this](VisualComponent*) { OnListPaint(); };
    }
    if (m_board.gridPanel && m_board.scrollBar)
        AddScrollRegion(m_board.gridPanel, m_board.scrollBar);
}

void TacticPageframeUI::FitToFrame()
{
    if (!m_bgPanel)
        return;
    m_board.FitColumn(*this, FitListPageToFrame());
    for (int32_t i = 0; i < kTabButtons; ++i)
        ShowControl(m_pageButtons[i], i < tactic_page::kShownPageButtons);
    if (m_board.listPanel && m_board.listPanel->Visible)
        LayoutCards();
    else
        LayoutConditionGrid();
    FitStockList();
    FitOpenAnalysis();
}

void TacticPageframeUI::Update(float seconds)
{
    StrategyPageframeUI::Update(seconds);
    // The base update also runs for a hidden page, but dragging and UpdateRun stop, so time a page
    // counts there stands still until it is shown again.
    if (!IsVisible())
        return;
    m_board.UpdateDrag(seconds, m_editMode);
    UpdateRun(seconds);
}

// -- showing, edit mode and the editor

void TacticPageframeUI::ShowCardList()
{
    OnTabClick(m_board.TabButton(m_board.Tab()));
    ShowControl(m_board.listPanel, true);
    for (VisualComponent* hidden : { static_cast<VisualComponent*>(m_board.okButton),
                                     static_cast<VisualComponent*>(m_board.cancelButton),
                                     static_cast<VisualComponent*>(m_board.newButton), m_board.hintLabel })
        ShowControl(hidden, false);
    ShowControl(m_addButton, true);
    if (m_editButton) {
        m_editButton->Down = false;
        ShowControl(m_editButton, true);
    }
    ShowControl(m_board.confirmButton, false);
}

void TacticPageframeUI::OpenGroupEdit()
{
    // The New button's visibility, not m_editMode, decides which way to toggle, and it is read
    // before SetEditMode can change it.
    const bool leaving = m_board.NewShown();
    m_board.SetEditMode(m_cards, !leaving, m_editButton);
    m_editMode = !leaving;
    if (leaving) {
        // Edits are dropped first because RebuildCards works from the kept combinations; the other
        // way round the cards would still show them.
        DropCardEdits();
        RebuildCards();
    }
}

void TacticPageframeUI::OnNewClick()
{
    // The empty uid ends up in m_editedUid, which tells StoreEditedCard to add a card instead of
    // changing one.
    const TacticCard empty;
    OpenCard(empty);
}

void TacticPageframeUI::OpenCard(const TacticCard& card)
{
    // The editor works on copies of the card. m_selected is filled before ReloadGroups because
    // MarkSelectedConditions reads it.
    m_editedUid = card.uid;
    m_selected = card.conditions;
    if (m_board.nameEdit)
        m_board.nameEdit->SetText(card.name);
    m_board.ShowEditor(m_editButton);
    ReloadGroups();
}

void TacticPageframeUI::BackToList() { m_board.ShowListEditing(m_editButton); }

void TacticPageframeUI::OnOkClick()
{
    // Both refusals return before BackToList, so the editor stays open with its picks; with
    // kMinConditions at 2, one pick is refused and two pass.
    const std::string name = m_board.nameEdit ? m_board.nameEdit->GetText() : std::string();
    if (name.empty()) {
        ShowMessageBox(GetText(kNameMissingText), kErrorTitle, MessageBoxRequest::Ok, nullptr, true);
        return;
    }
    if (m_selected.size() < size_t(kMinConditions)) {
        ShowMessageBox(GetText(kTooFewText), kErrorTitle, MessageBoxRequest::Ok, nullptr, true);
        return;
    }
    BackToList();
    // Storing precedes rebuilding so that the new cards include this edit. A new TacticCard starts
    // with editing false, so the loop turns the edit buttons back on; m_editMode itself stays set
    // until Confirm.
    StoreEditedCard(name);
    RebuildCards();
    for (TacticCard& card : m_cards)
        card.editing = true;
}

void TacticPageframeUI::OnCancelClick()
{
    // The layout is redone because FitToFrame skips the cards while the list is hidden. none_of is
    // also true for an empty list, so having no cards and having only deleted ones both show the
    // note.
    BackToList();
    LayoutCards();
    m_board.ShowNoData(std::none_of(m_cards.begin(), m_cards.end(), [](const TacticCard& c) { return !c.deleted; }));
}

void TacticPageframeUI::OnFilterClick()
{
    // The OK button's own visibility holds the toggle's state.
    if (m_board.okButton && m_board.okButton->Visible) {
        OnTabClick(m_board.TabButton(m_board.Tab()));
        ShowControl(m_board.okButton, false);
    } else {
        ShowControl(m_board.okButton, true);
    }
}

void TacticPageframeUI::OnConfirmClick()
{
    ShowControl(m_board.newButton, false);
    ShowControl(m_board.confirmButton, false);
    if (m_editButton)
        m_editButton->Down = false;
    // Edit mode is switched off before SaveCards, so code the page runs from there already sees
    // m_editMode false.
    m_editMode = false;
    SaveCards();
}

// -- the cards

void TacticPageframeUI::SelectRememberedCard()
{
    LayoutCards();
    m_board.ShowNoData(false);
    // The run and the stock list are emptied too, or the stocks of a card that is gone would stay
    // on show.
    if (m_cards.empty()) {
        m_board.ShowNoData(true);
        ClearRun();
        GetStockList()->SetStocks({});
        return;
    }
    std::string& uid = ChosenUid();
    // The first card is the fallback for an empty or unknown uid. With cards A, B, C and C
    // remembered, C is chosen; with X remembered, A is chosen and its uid replaces X, as `uid`
    // refers to the page's own storage. Other cards' selected flags are not cleared here, so
    // freshly built cards are expected.
    TacticCard* chosen = &m_cards.front();
    for (TacticCard& card : m_cards) {
        if (!uid.empty() && card.uid == uid) {
            chosen = &card;
            break;
        }
    }
    chosen->selected = true;
    uid = chosen->uid;
    RunCard(*chosen);
}

void TacticPageframeUI::MarkSelectedConditions()
{
    // Marks are worked out anew on each call. Only the code is compared, so every entry sharing a
    // picked code is marked, whatever its side or text id.
    for (ConditionEntry& entry : m_catalogue) {
        entry.selected = false;
        for (const TacticCondition& condition : m_selected)
            entry.selected = entry.selected || condition.code == entry.code;
    }
}

void TacticPageframeUI::LayoutCards() { m_board.LayoutCards(m_cards); }

void TacticPageframeUI::LayoutConditionGrid() { m_board.LayoutGrid(m_catalogue); }

void TacticPageframeUI::OnTabClick(VisualComponent* button) { m_board.SelectTab(button); }

void TacticPageframeUI::OnListPaint()
{
    m_board.PaintCards(m_cards,
                       [this](const TacticCard& card, int32_t dy, bool selected) { DrawCard(card, dy, selected); });
}

void TacticPageframeUI::DrawCard(const TacticCard& card, int32_t dy, bool selected)
{
    m_board.PaintCard(card, dy, selected);
}

void TacticPageframeUI::OnListPress(int32_t x, int32_t y) { m_board.PressCard(m_cards, x, y, m_editMode); }

void TacticPageframeUI::OnListMove(int32_t x, int32_t y) { m_board.MoveCard(x, y); }

void TacticPageframeUI::OnListRelease(int32_t x, int32_t y)
{
    // A release that ended a drag is used up here and must not count as a tap as well.
    if (m_board.DropCard(m_cards, y))
        return;
    const int32_t hit = m_board.HitCard(m_cards, y);
    const int32_t pressed = m_board.PressedCard();
    // Cleared before the tap test, so a release elsewhere leaves no pressed card behind. The index
    // below has no range test of its own and relies on IsGridTap refusing a miss.
    m_board.ClearPressedCard();
    if (!IsGridTap(hit, pressed))
        return;
    TacticCard& card = m_cards[size_t(hit)];
    // The hook runs while card.deleted is still false. The card is flagged, not erased, so indices
    // into m_cards stay valid, and the new layout closes its gap.
    if (card.editing && m_board.OnDeleteMark(card, x, y)) {
        OnCardDeleted(card);
        card.deleted = true;
        LayoutCards();
        return;
    }
    if (card.editing) {
        // A copy, because `card` refers into m_cards and would dangle if the cards were rebuilt
        // while OpenCard runs.
        const TacticCard opened = card;
        OpenCard(opened);
        return;
    }
    // All flags are cleared first so that one card at most is selected; the stored uid lets
    // SelectRememberedCard find this card after a rebuild.
    for (TacticCard& other : m_cards)
        other.selected = false;
    card.selected = true;
    ChosenUid() = card.uid;
    RunCard(card);
}

void TacticPageframeUI::OnGridPaint() { m_board.PaintGrid(m_catalogue, m_selected); }

void TacticPageframeUI::OnGridPress(int32_t x, int32_t y)
{
    if (!EditorOpen())
        return;
    NoteGridPress(m_board.HitCell(m_catalogue, x, y), m_pressedEntry);
}
