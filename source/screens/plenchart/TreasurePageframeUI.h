#pragma once

#include "screens/pageframe/StrategyPageframeUI.h"

#include <cstdint>
#include <string>

class VCButton;
class VisualComponent;

// The page of the partner service's treasure stocks: list 1 ("PN_O_120"),
// list 2 ("PN_O_121") or both merged with the history ("PN_O_122") in the
// page's stock list. Inside the trading session of a trading day the lists
// shown are asked again every 300 seconds; a failed list is told once and
// asked again after 2 s, doubling to 60 s. Main thread only.
class TreasurePageframeUI : public StrategyPageframeUI {
public:
    static constexpr int32_t kFuncButtons = 2;
    static constexpr int32_t kFirstList = 1;
    static constexpr int32_t kSecondList = 2;
    static constexpr int32_t kHistoryLists = 7;
    static constexpr int32_t kFirstReply = 261;
    static constexpr int32_t kSecondReply = 262;
    static constexpr int32_t kHistoryReply = 263;
    static constexpr int32_t kInfoText = 8506;
    static constexpr float kSoon = 0.001f;
    static constexpr float kRefreshSeconds = 300.0f;

    TreasurePageframeUI();
    ~TreasurePageframeUI() override = default;

    std::string ClassName() const override { return "TreasurePageframeUI"; }
    UI* New() const override { return new TreasurePageframeUI(); }
    std::string LayoutFileName() const override { return "treasurepageframeui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void FitToFrame() override;
    void SelectGroup(PageframeGroup*) override { }
    void ResetSelection() override;
    void RestoreSelection() override;

    void OnFuncClick(VisualComponent* clicked);
    void OnHistoryClick();
    void OnInfoClick() { ShowWarningText(kInfoText); }
    void OnInfoButton() override { OnInfoClick(); }

    int32_t ListKind() const { return m_listKind; }
    float List120Timer() const { return m_list120Timer; }
    float List121Timer() const { return m_list121Timer; }

private:
    // The shown kind's lists (the history too, until it is held), each
    // refresh timer armed again inside the trading session of a trading day;
    // a failed reply asks them again with the list chain's backoff.
    bool AskList() override;
    // Counts one refresh timer down: true at its end.
    static bool RunListTimer(float& timer, float seconds);

    VCButton* m_funcButtons[kFuncButtons] {};
    VCButton* m_historyButton { nullptr };
    int32_t m_listKind { 0 };
    float m_list120Timer { 0 };
    float m_list121Timer { 0 };
    // Replies still to come of the lists last asked together.
    int32_t m_repliesDue { 0 };
};
