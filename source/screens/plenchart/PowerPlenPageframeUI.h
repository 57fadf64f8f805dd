#pragma once

#include "net/FeedHolder.h"
#include "screens/pageframe/StrategyPageframeUI.h"

#include <cstdint>
#include <string>
#include <vector>

class VCButton;
class VisualComponent;

// The partner service's strategy page: a drag-scrolled bar of strategy groups
// over the stock list, a chooser of four group sources (two sets of groups
// from the display texts, and the stock table's disposal and attention
// stocks), two function buttons that switch the set, and history, info and
// refresh buttons each group asks for. A group's stocks come from a partner
// or data-center request, or from a partner-feed topic. Main thread only.
class PowerPlenPageframeUI : public StrategyPageframeUI {
public:
    static constexpr int32_t kFuncButtons = 2;
    static constexpr int32_t kGroupKinds = 4;
    static constexpr int32_t kBarTag = 32;   // controls of the group bar
    static constexpr int32_t kBelowTag = 16; // controls moved under the bar
    static constexpr int32_t kSignalsReply = 240;
    static constexpr int32_t kStockListReply = 257;
    static constexpr int32_t kSurgeReply = 259;
    // Bits of a group's button text.
    static constexpr int32_t kHistoryBit = 1;
    static constexpr int32_t kInfoBit = 2;
    static constexpr int32_t kRefreshBit = 16;
    // The first function button's list texts of kinds 0 and 1, then the second's.
    static constexpr int32_t kListTexts[2][kFuncButtons] = { { 6302, 6362 }, { 6702, 6722 } };
    static constexpr int32_t kInfoTextOffset = 1001; // from the key text: N + 1002
    static constexpr const char* kNotFed = "1";
    static constexpr const char* kNoStock = "99999999";

    // What a group's key text id asks for.
    enum class GroupRoute { None, StockList, PoolStocks, StrategySignals, Stocks118, Feed };

    PowerPlenPageframeUI();
    ~PowerPlenPageframeUI() override = default;

    std::string ClassName() const override { return "PowerPlenPageframeUI"; }
    UI* New() const override { return new PowerPlenPageframeUI(); }
    std::string LayoutFileName() const override { return "powerplenpageframeui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void ReloadGroups() override;
    void SelectGroup(PageframeGroup* group) override;
    void ResetSelection() override;
    void RestoreSelection() override;
    void EditSelectedGroup(VisualComponent* sender) override;

    // The route of a key text id and its key; the strategy side comes from
    // the function index.
    static GroupRoute RouteOf(int32_t keyTextId, const std::string& key);
    // The group text ids N of a list text: its comma-separated integers;
    // pieces that hold none are left out.
    static std::vector<int32_t> ListedGroups(int32_t listText);
    // The codes of the stock table whose flags kind 2 or 3 selects, in
    // table order.
    static std::vector<std::string> FlaggedStocks(int32_t kind);

    // Shows the page buttons 0-13; 0-11 close up, right to left, to the one
    // after each (12 and 13 keep their layout places).
    static void LineUpTabs(VCButton* const* pageButtons);

    void ShowStrategyStocks();
    void ShowGroupSignals();
    PageframeGroup* GroupAt(int32_t x, int32_t y) const { return FindGroupAt(x, y); }
    void OnGroupMove(int32_t x, int32_t y) { OnGroupDrag(x, y); }
    void OnGroupRelease(int32_t x, int32_t y) override;
    void OnFuncButton(VisualComponent* clicked);
    void OnHistoryButton();
    void OnInfoButton() override;
    void OnRefreshButton();
    void OnSelectGroupButton();

    int32_t FuncIndex() const { return m_funcIndex; }
    int32_t GroupKind() const { return m_groupKind; }
    const std::string& RememberedKey() const { return m_selectedGroupId; }
    bool GroupBarShown() const;

private:
    // The chosen group's request, for a group that is not fed by a topic; a
    // failed reply asks it again with the list chain's backoff.
    bool AskList() override;
    void ShowGroupBar(bool show);
    void ShowGroupButtons(int32_t bits);
    void ClearGroupFeed();

    VCButton* m_selectGroupButton { nullptr };
    VisualComponent* m_groupBasePanel { nullptr };
    VCButton* m_funcButtons[kFuncButtons] {};
    VCButton* m_historyButton { nullptr };
    VCButton* m_refreshButton { nullptr };
    int32_t m_funcIndex { 0 };
    int32_t m_shownCount { 0 };
    int32_t m_groupKind { 0 };
    // The page's hold on the selected feed group's topic.
    FeedHolder m_groupFeeds;
    std::string m_heldTopic;
};
