#pragma once

#include "engine/settings/TacticsRecord.h"
#include "engine/tables/RecordList.h"
#include "screens/strategy/TacticPageframeUI.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class VCButton;

// The Voxa combinations share the tactics page's card, cell and step records:
// a pick's and a cell's side is their kind (0 long, 1 short, 2 and 3 the two
// cells of a shared condition in the long and the short tab), and a step is
// a query whose `received` flag says it is done.
using ConditionPick = TacticCondition;
using ConditionCell = ConditionEntry;
using CombinationCard = TacticCard;
using RunStep = ConditionQuery;

// The Voxa condition combinations: the member's combinations of the strategy
// service's conditions, kept in the profile ("VOXA_Conditioins"), shown as
// cards; the selected one runs step by step into the stock list (the stocks
// in every step's list, sorted). Managing mode adds, opens, deletes and
// reorders cards; Confirm writes the profile. Main thread only.
class ConbineVOXAPageframeUI : public TacticPageframeUI {
public:
    static constexpr int32_t kNumberText = 16; // one number as its decimal text
    static constexpr int32_t kMaxPicks = 5;
    static constexpr int32_t kMinPicks = kMinConditions;
    static constexpr int32_t kTooManyText = 8203;
    static constexpr int32_t kStrategyHistoryMessage = 291;
    static constexpr int32_t kCowbearHistoryMessage = 292;
    static constexpr int32_t kLongShortListMessage = 294;
    static constexpr int32_t kTechLongMessage = 273;
    static constexpr int32_t kTaiexLongMessage = 271;
    static constexpr int32_t kTaiexShortMessage = 272;
    static constexpr const char* kTag = "ConbineVOXAPageframeUI";

    ConbineVOXAPageframeUI();
    ~ConbineVOXAPageframeUI() override;

    std::string ClassName() const override { return "ConbineVOXAPageframeUI"; }
    UI* New() const override { return new ConbineVOXAPageframeUI(); }
    std::string LayoutFileName() const override { return "conbinevoxapageframeui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void ReloadGroups() override;

    // -- the grid and the editor
    void LayoutConditions() { LayoutConditionGrid(); }
    void MarkPickedConditions() { MarkSelectedConditions(); }
    void PaintConditionGrid() { OnGridPaint(); }
    void OnGridRelease(int32_t x, int32_t y) override;
    void SyncConditionTwins(const ConditionCell& cell);
    void RebuildPicks();

    // -- the cards
    void PaintCard(const CombinationCard& card, int32_t y, bool highlighted) { DrawCard(card, y, highlighted); }
    void PaintCards() { OnListPaint(); }
    void OnCardPress(int32_t x, int32_t y) { OnListPress(x, y); }
    void OnCardMove(int32_t x, int32_t y) { OnListMove(x, y); }
    void OnCardRelease(int32_t x, int32_t y) { OnListRelease(x, y); }
    bool DropCard(int32_t y) { return m_board.DropCard(m_cards, y); }
    void RebuildCards() override { LoadCombinations(); }

    // -- saved combinations
    void BuildConditionCodeMaps();
    void LoadCombinations();
    void StoreEditedCombination();
    void SaveCombinations();

    // -- running
    void RunCombination(const CombinationCard& card);
    void ContinueRun();
    // True when the step's request went out.
    bool SendStepRequest();
    bool AskList() override;
    void RunStockTableCondition(int32_t textId, const std::string& code);
    void OnStepResult(int32_t textId, const std::string& codes);
    void OnRefreshClick();

    // The condition cells of the table texts (41002 onwards), the shared
    // group twice; a text without a code piece gives no cell.
    static std::vector<ConditionCell> ReadConditionTable(const TacticTextSource& text);
    // Which request the first matching rule sends for text id `t` with the
    // request code `code` (Part of the run; exposed for the rule table).
    enum class StepRule { MoneyFlow, TechLong, Turnover, TaiexLong, TaiexShort, StrategyHistory, CowbearHistory,
                          LongShortList, StrategySignals, StockTable, None };
    static StepRule RuleOf(int32_t t, const std::string& code);
    // The codes present in every step's result, sorted byte-wise; none
    // without steps, the one step's own with one.
    static std::vector<std::string> CombineSteps(const std::vector<RunStep>& steps);

    // For tests and the screenshots.
    const std::vector<ConditionCell>& Cells() const { return m_catalogue; }
    const std::vector<ConditionPick>& Picks() const { return m_selected; }
    const std::vector<RunStep>& Steps() const { return m_steps; }
    const std::vector<std::string>& Result() const { return m_result; }
    const RecordList<TacticsRecord>& Combinations() const { return m_list; }
    bool Managing() const { return m_editMode; }
    bool RequestPending() const { return m_requestPending; }
    const std::string& SelectedUid() const { return m_selectedGroupId; }

private:
    void RunCard(const TacticCard& card) override { RunCombination(card); }
    void StoreEditedCard(const std::string&) override { StoreEditedCombination(); }
    void SaveCards() override { SaveCombinations(); }
    void ClearRun() override { m_steps.clear(); }
    void UpdateRun(float seconds) override;
    std::string& ChosenUid() override { return m_selectedGroupId; }
    // A list reply of the run: 0 gives the step its codes, 401 drops the
    // token (`strategyToken`: asks for the strategy service's anew).
    void TakeStepReply(const UIMessage& reply, int32_t textId, bool strategyToken);

    VCButton* m_refreshButton { nullptr };

    RecordList<TacticsRecord> m_list;
    std::map<std::string, std::string> m_codeMap; // code text -> text id text
    std::map<std::string, std::string> m_idMap; // text id text -> code text

    std::vector<RunStep> m_steps;
    int32_t m_stepIndex { -1 };
    int32_t m_currentKind { 0 };
    int32_t m_currentTextId { 0 };
    std::string m_requestCode;
    int32_t m_number { 0 };
    bool m_requestPending { false };
    // A step refused with 401 waits for the new token to be sent again.
    int32_t m_refusedTextId { 0 };
    std::vector<std::string> m_result;
};
