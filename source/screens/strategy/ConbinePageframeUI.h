#pragma once

#include "net/FeedHolder.h"
#include "screens/strategy/TacticPageframeUI.h"

#include <cstdint>
#include <string>
#include <vector>

// The member's own tactics: a list of cards, one per saved tactic (kept by
// the partner service), of which the selected one runs condition after
// condition into the stock list; in edit mode tactics are added, opened in
// the condition editor, deleted and reordered, and Confirm saves them all.
// Main thread only (handlers, frames and replies run in the frame loop).
class ConbinePageframeUI : public TacticPageframeUI {
public:
    static constexpr int32_t kLoadTacticsMessage = 265;
    static constexpr int32_t kSaveTacticsMessage = 266;
    static constexpr int32_t kStockListMessage = 257;
    static constexpr int32_t kTreasureMessage = 261;
    static constexpr int32_t kTreasure121Message = 262;
    static constexpr const char* kTag = "ConbinePageframeUI";

    ConbinePageframeUI();
    ~ConbinePageframeUI() override;

    std::string ClassName() const override { return "ConbinePageframeUI"; }
    UI* New() const override { return new ConbinePageframeUI(); }
    std::string LayoutFileName() const override { return "conbinepageframeui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void ReloadGroups() override;

    // -- saved tactics
    void BuildConditionMaps();
    void CollectSelectedConditions();
    void RebuildCards() override;
    void UploadTactics();
    void CommitTacticEdits();
    void RevertTacticEdits();
    void OnTacticsLoaded();
    void MigrateProfileTactics();

    // -- running the selected tactic
    void RunTactic(const TacticCard& card);
    void AdvanceRun();
    // True when the pending condition's request went out.
    bool SendConditionRequest();
    // The list chain's step: the pending condition's request; a failed
    // reply sends it again with the chain's backoff.
    bool AskList() override;
    void DeliverConditionResult(int32_t textId, const std::string& codes);
    void ParseTopicStocks(const std::string& body, int32_t textId);
    void DeliverSymbolList(int32_t textId);
    void DeliverLongAlertCodes();
    void DeliverShortAlertCodes();

    // -- the panels
    void DropDraggedCard(int32_t y) { m_board.DropCard(m_cards, y); }
    void OnGridRelease(int32_t x, int32_t y) override;

    // For tests and the state report.
    const std::vector<ConditionEntry>& Catalogue() const { return m_catalogue; }
    const TacticRun& Run() const { return m_run; }
    bool EditMode() const { return m_editMode; }
    const std::string& SelectedUid() const { return m_selectedUid; }

private:
    void RunCard(const TacticCard& card) override { RunTactic(card); }
    void StoreEditedCard(const std::string& name) override;
    void SaveCards() override { UploadTactics(); }
    void DropCardEdits() override { RevertTacticEdits(); }
    void OnCardDeleted(const TacticCard& card) override;
    void ClearRun() override { m_run = TacticRun(); }
    void UpdateRun(float seconds) override;
    std::string& ChosenUid() override { return m_selectedUid; }
    std::string Text(int32_t id) const;

    std::string m_selectedUid;
    tactic_texts::ConditionMaps m_maps;
    TacticRun m_run;
    FeedHolder m_topicHolds;
    bool m_migrationSent { false }; // the legacy tactics' save waits for its reply
};
