#pragma once

#include "net/FeedHolder.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/strategy/TacticBoard.h"
#include "screens/strategy/TacticRun.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class VCButton;
class VCEdit;
class VisualComponent;

// The member's own tactics: a list of cards, one per saved tactic (kept by
// the partner service), of which the selected one runs condition after
// condition into the stock list; in edit mode tactics are added, opened in
// the condition editor, deleted and reordered, and Confirm saves them all.
// Main thread only (handlers, frames and replies run in the frame loop).
class ConbinePageframeUI : public ViewPageframeUI {
public:
    static constexpr int32_t kTitleButtons = 13;
    static constexpr int32_t kUnauthorized = 401;
    static constexpr int32_t kLoadTacticsMessage = 265;
    static constexpr int32_t kSaveTacticsMessage = 266;
    static constexpr int32_t kStockListMessage = 257;
    static constexpr int32_t kTreasureMessage = 261;
    static constexpr int32_t kTreasure121Message = 262;
    static constexpr int32_t kNameMissingText = 8204;
    static constexpr int32_t kTooFewText = 8205;
    static constexpr int32_t kMinConditions = 2;
    static constexpr const char* kErrorTitle = "err";
    static constexpr const char* kTag = "ConbinePageframeUI";

    ConbinePageframeUI();
    ~ConbinePageframeUI() override;

    std::string ClassName() const override { return "ConbinePageframeUI"; }
    UI* New() const override { return new ConbinePageframeUI(); }
    std::string LayoutFileName() const override { return "conbinepageframeui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void FitToFrame() override;
    void ReloadGroups() override;
    void ResetSelection() override { }
    void OpenGroupEdit() override;

    // -- buttons
    void OnTabClick(VisualComponent* button);
    void OnNewClick();
    void OnOkClick();
    void OnCancelClick();
    void OnFilterClick();
    void OnConfirmClick();

    // -- saved tactics
    void BuildConditionMaps();
    void MarkSelectedConditions();
    void CollectSelectedConditions();
    void RebuildCards();
    void UploadTactics();
    void CommitTacticEdits();
    void RevertTacticEdits();
    void OnTacticsLoaded();
    void MigrateProfileTactics();

    // -- running the selected tactic
    void RunTactic(const TacticCard& card);
    void AdvanceRun();
    void SendConditionRequest();
    void DeliverConditionResult(int32_t textId, const std::string& codes);
    void ParseTopicStocks(const std::string& body, int32_t textId);
    void DeliverSymbolList(int32_t textId);
    void DeliverLongAlertCodes();
    void DeliverShortAlertCodes();

    // -- the panels
    void LayoutCards();
    void LayoutConditionGrid();
    void OnListPaint();
    void DrawCard(const TacticCard& card, int32_t dy, bool selected);
    void OnListPress(int32_t x, int32_t y);
    void OnListMove(int32_t x, int32_t y);
    void OnListRelease(int32_t x, int32_t y);
    void DropDraggedCard(int32_t y);
    void OnGridPaint();
    void OnGridPress(int32_t x, int32_t y);
    void OnGridRelease(int32_t x, int32_t y);

    // For tests and the state report.
    const std::deque<TacticCard>& Cards() const { return m_cards; }
    const std::vector<ConditionEntry>& Catalogue() const { return m_catalogue; }
    const TacticRun& Run() const { return m_run; }
    const TacticBoard& Board() const { return m_board; }
    TacticBoard& Board() { return m_board; }
    bool EditMode() const { return m_editMode; }
    const std::string& SelectedUid() const { return m_selectedUid; }
    bool EditorOpen() const;

private:
    void OpenCard(const TacticCard& card);
    void BackToList();
    std::string Text(int32_t id) const;
    // A list reply: 0 delivers, 401 invalidates the token when `invalidate`
    // says so, any other result is shown.
    bool ReplyOk(int32_t result, bool invalidate);

    TacticBoard m_board;

    std::deque<TacticCard> m_cards;
    std::vector<ConditionEntry> m_catalogue;
    int32_t m_pressedEntry { -1 };
    bool m_editMode { false };
    std::string m_editedUid;
    std::vector<TacticCondition> m_selected;
    std::string m_selectedUid;
    tactic_texts::ConditionMaps m_maps;
    TacticRun m_run;
    FeedHolder m_topicHolds;
    bool m_migrationSent { false }; // the legacy tactics' save waits for its reply
};
