#pragma once

#include "screens/pageframe/StrategyPageframeUI.h"

#include <cstdint>
#include <string>
#include <vector>

class VCButton;
class VisualComponent;

// One strategy group as the display texts define it: caption = text N,
// key = text N+1, timed = text N+2 is "1".
struct StrategyGroupDef {
    std::string caption;
    std::string key;
    bool timed { false };
};

// The page that lists the stocks of the discipline service's fixed strategy
// groups: a drag-scrolled strip of group tabs, two function buttons that
// switch the group set and a history button that asks five days of signals
// in place of one. Picking a tab asks for the group's signals (254), then
// its stocks (251), and fills the stock list. Main thread only.
class PowerPageframeUI : public StrategyPageframeUI {
public:
    static constexpr int32_t kHistoryReplyMessage = 254;
    static constexpr int32_t kStocksReplyMessage = 251;
    static constexpr int32_t kTokenReplyMessage = 250;
    static constexpr int32_t kFuncButtons = 2;
    static constexpr int32_t kHistoryDays = 5;
    static constexpr float kRefreshSoon = 0.1f;
    static constexpr float kRefreshSeconds = 60.0f;

    PowerPageframeUI();
    ~PowerPageframeUI() override = default;

    std::string ClassName() const override { return "PowerPageframeUI"; }
    UI* New() const override { return new PowerPageframeUI(); }
    std::string LayoutFileName() const override { return "powerpageframeui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void ReloadGroups() override;
    void SelectGroup(PageframeGroup* group) override;
    void ResetSelection() override;
    void RestoreSelection() override;
    void OnGroupRelease(int32_t x, int32_t y) override;

    void LoadGroupStocks();
    // Whether the data center's strategy stocks are the selected group's
    // (the last reply that filled them was of it).
    bool StocksOfSelectedGroup() const;
    void RequestGroupStocks();

    // -- control handlers
    void OnGroupPanelPress(int32_t x, int32_t y) { OnGroupPress(x, y); }
    void OnGroupPanelMove(int32_t x, int32_t y) { OnGroupDrag(x, y); }
    void OnGroupPanelRelease(int32_t x, int32_t y) { OnGroupRelease(x, y); }
    void OnGroupPanelPaint(VisualComponent* panel) { PaintGroups(panel); }
    void OnFuncClick(VisualComponent* button);
    void OnHistoryClick();
    void OnInfoClick() { }

    // The definitions of one function index (0 or 1).
    virtual std::vector<StrategyGroupDef> GroupDefs(int32_t funcIndex) const;
    // 0 for "P101"/"P201", 1 for "S101"/"S201", -1 for every other key.
    static int32_t SideOfKey(const std::string& key);
    static StrategyGroupDef DefAt(int32_t textId);

    int32_t FuncIndex() const { return m_funcIndex; }
    float RefreshCountdown() const { return m_refreshCountdown; }
    const std::string& SelectedKey() const { return m_selectedGroupId; }
    bool HistoryDown() const;

protected:
    // The request's history state and key when it went out: a reply of
    // another selection or history state is not the page's any more.
    struct ChainKey {
        std::string key;
        bool history { false };
        bool operator==(const ChainKey& other) const { return key == other.key && history == other.history; }
    };
    ChainKey CurrentChain() const;
    // True when the request went out.
    bool RequestSignals(bool latestOnly);
    // The list chain's step: the selected group's signals, then its stocks
    // on their reply; a failure of either asks the signals again.
    bool AskList() override;
    void RunRefresh(float seconds);
    void FireTimed();
    void AskDisciplineToken();

    VCButton* m_historyButton { nullptr };
    VCButton* m_funcButtons[kFuncButtons] {};

    int32_t m_funcIndex { 0 };
    float m_refreshCountdown { 0 };
    // The chain whose 254 the page waits for, and then whose 251.
    ChainKey m_historyChain;
    ChainKey m_stocksChain;
    bool m_historyPending { false };
    bool m_stocksPending { false };
    // The list chain asks the latest signals only (a timed refresh).
    bool m_latestOnly { false };
};

// The same page with its groups counted by display texts 700 (function 0,
// groups from 701) and 740 (function 1, groups from 741).
class PoolPageframeUI : public PowerPageframeUI {
public:
    static constexpr int32_t kFirstCountText = 700;
    static constexpr int32_t kSecondCountText = 740;
    std::string ClassName() const override { return "PoolPageframeUI"; }
    UI* New() const override { return new PoolPageframeUI(); }
    std::vector<StrategyGroupDef> GroupDefs(int32_t funcIndex) const override;
};
