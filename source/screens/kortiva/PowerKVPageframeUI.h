#pragma once

#include "screens/quomira/PowerQMPageframeUI.h"

#include <cstdint>
#include <string>
#include <vector>

// The industry-analysis service's signal page: two function buttons choose
// the bullish or the bearish signal kinds, the kinds of that direction make
// the strip of group tabs, and choosing a tab asks the service for the
// kind's stocks (reply 320) and lists them. A refused token (401) asks for
// the discipline token (reply 250) and then once more for the stocks.
// Main thread only.
class PowerKVPageframeUI : public PowerQMPageframeUI {
public:
    static constexpr int32_t kStocksReply = 320;
    static constexpr int32_t kTokenReply = 250;
    static constexpr int32_t kDirections = 2;
    static constexpr int32_t kKindText = 2801; // name 2801 + 3k, request id + 1
    static constexpr int32_t kBullishKinds = 6;
    static constexpr int32_t kBearishKinds = 3;
    static constexpr int32_t kShownPageButtons = 14;

    PowerKVPageframeUI();

    std::string ClassName() const override { return "PowerKVPageframeUI"; }
    UI* New() const override { return new PowerKVPageframeUI(); }
    std::string LayoutFileName() const override { return "powerkvpageframeui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void FitToFrame() override;
    void SelectGroup(PageframeGroup* group) override;
    void RestoreSelection() override;
    std::vector<TabDef> TabDefs() const override;

    // The kinds of a direction (0 bullish, 1 bearish) as (name, request id).
    static std::vector<TabDef> KindsOf(int32_t direction);
    void OnDirectionClick(VisualComponent* button);
    void OnHistoryClick();

    // Whether the selected tab still waits for its stocks to be asked for.
    // Stock requests sent since the page was made.
    int32_t StocksAsked() const { return m_stocksAsked; }
    bool RequestDue() const { return m_selectedGroup && m_selectedGroup->marker.empty(); }

protected:
    void ShowDirection();
    // The chosen kind's stocks; true when the request went out.
    bool RequestStocks();
    bool AskList() override;

    VCButton* m_funcButtons[kDirections] {};
    VCButton* m_historyButton { nullptr };
    VisualComponent* m_groupBasePanel { nullptr };
    int32_t m_directionIndex { 0 };
    // A 401 asked for the token; its reply asks once more.
    bool m_retryAfterToken { false };
    bool m_retried { false };
    int32_t m_stocksAsked { 0 };
};

// The industry-analysis service's reading page: the stocks named by the
// items of the first media category not marked common. Main thread only.
class PowerKVViewPageframeUI : public PowerQMPageframeUI {
public:
    static constexpr int32_t kShownPageButtons = 13;
    static constexpr int32_t kPageSize = 20;

    PowerKVViewPageframeUI();

    std::string ClassName() const override { return "PowerKVViewPageframeUI"; }
    UI* New() const override { return new PowerKVViewPageframeUI(); }
    std::string LayoutFileName() const override { return "powerkvviewpageframeui.xml"; }

    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void FitToFrame() override;
    void ResetSelection() override { }
    void RestoreSelection() override { }
    std::vector<TabDef> TabDefs() const override { return {}; }

    // Lists the stocks of the first category not marked common, asking for
    // its items first when it has none; true when the list was filled.
    bool FillStocks();
    // The list chain's step: the categories when none is held, else the
    // list filled (or its category's items asked); a failed reply asks
    // again with the chain's backoff.
    bool AskList() override;
    // The codes an item's "stocks" text names, in order, each once.
    static std::vector<std::string> ItemCodes(const std::string& stocks);
};
