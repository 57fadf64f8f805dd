#pragma once

#include "screens/pageframe/StrategyPageframeUI.h"
#include "screens/strategy/TacticBoard.h"
#include "screens/strategy/TacticRun.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class VisualComponent;

// What the two condition-combination pages share (the member's tactics and
// the Voxa combinations): a list of cards, one per saved combination, of
// which the selected one runs into the stock list; in edit mode cards are
// added, opened in the condition grid, deleted and reordered, and Confirm
// saves them all. The pages keep where the combinations are saved and how
// one runs. Main thread only.
class TacticPageframeUI : public StrategyPageframeUI {
public:
    static constexpr int32_t kNameMissingText = 8204;
    static constexpr int32_t kTooFewText = 8205;
    static constexpr int32_t kMinConditions = 2;
    static constexpr const char* kErrorTitle = "err";

    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void FitToFrame() override;
    void ResetSelection() override { }
    void OpenGroupEdit() override;

    // -- buttons
    void OnTabClick(VisualComponent* button);
    void OnNewClick();
    void OnOkClick();
    void OnCancelClick();
    void OnFilterClick();
    void OnConfirmClick();

    // -- the cards
    // Rebuilds the cards from the saved combinations and runs the selected
    // one (the first when it is gone).
    virtual void RebuildCards() = 0;
    void LayoutCards();
    void LayoutConditionGrid();
    void MarkSelectedConditions();
    void OnListPaint();
    void DrawCard(const TacticCard& card, int32_t dy, bool selected);
    void OnListPress(int32_t x, int32_t y);
    void OnListMove(int32_t x, int32_t y);
    void OnListRelease(int32_t x, int32_t y);
    void OnGridPaint();
    void OnGridPress(int32_t x, int32_t y);
    virtual void OnGridRelease(int32_t x, int32_t y) = 0;

    // For tests and the screenshots.
    const std::deque<TacticCard>& Cards() const { return m_cards; }
    const TacticBoard& Board() const { return m_board; }
    TacticBoard& Board() { return m_board; }
    bool EditorOpen() const { return m_board.EditorOpen(); }

protected:
    explicit TacticPageframeUI(const std::string& className);

    // -- what each page does its own way
    // Runs a card's conditions into the stock list.
    virtual void RunCard(const TacticCard& card) = 0;
    // Keeps the edited card (`m_editedUid`, a new one when empty) by `name`
    // with the conditions picked.
    virtual void StoreEditedCard(const std::string& name) = 0;
    // Saves the cards as they stand (Confirm).
    virtual void SaveCards() = 0;
    // Edit mode left without Confirm: the edits since are dropped.
    virtual void DropCardEdits() { }
    // A card was marked deleted.
    virtual void OnCardDeleted(const TacticCard&) { }
    // No card to run: the run's state is cleared.
    virtual void ClearRun() { }
    // One frame of a shown page after the drag.
    virtual void UpdateRun(float) { }
    // The uid of the card chosen last, where the page keeps it.
    virtual std::string& ChosenUid() = 0;

    // The board as a page shows it afresh: the tab, the list, no editor and
    // the edit button up.
    void ShowCardList();
    void OpenCard(const TacticCard& card);
    void BackToList();
    // After the cards were rebuilt: laid out, and the remembered one (else
    // the first) selected and run; no card shows the no-data note.
    void SelectRememberedCard();

    TacticBoard m_board;
    std::deque<TacticCard> m_cards;
    std::vector<ConditionEntry> m_catalogue;
    std::vector<TacticCondition> m_selected;
    int32_t m_pressedEntry { -1 };
    bool m_editMode { false };
    std::string m_editedUid;
};
