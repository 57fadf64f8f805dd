#pragma once

#include "screens/pageframe/StrategyPageframeUI.h"

#include <cstdint>
#include <string>

class VCButton;
class VisualComponent;

// The page frame of the bond strategies: seven function buttons, each one
// strategy of the bond-strategy service (its id is the button's Hint); a
// press asks for the strategy's stocks and lists them in the page's stock
// list, beside the analysis screens of the stock chosen there. Each showing
// asks again for the strategy last chosen (the first one at first). Main
// thread only.
class PowerCBPageframeUI : public StrategyPageframeUI {
public:
    static constexpr int32_t kFuncButtons = 7;
    static constexpr int32_t kMsgBondTokenReply = 315;
    static constexpr int32_t kMsgStrategyReply = 316;

    PowerCBPageframeUI();
    ~PowerCBPageframeUI() override;

    std::string ClassName() const override { return "PowerCBPageframeUI"; }
    UI* New() const override { return new PowerCBPageframeUI(); }
    std::string LayoutFileName() const override { return "powercbpageframeui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void ApplyEdition(int32_t edition) override;
    void ReloadGroups() override { }
    void SelectGroup(PageframeGroup* group) override;
    void RestoreSelection() override;

    // Release on a function button: the strategy behind it is asked for.
    void OnStrategyButton(VisualComponent* button);

    int32_t StrategyIndex() const { return m_strategyIndex; }
    VCButton* FuncButton(int32_t i) const { return i >= 0 && i < kFuncButtons ? m_funcButtons[i] : nullptr; }
    int32_t StrategyRequestsSent() const { return m_strategyRequests; }

private:
    // The chosen strategy's request (the token's first, when none is held);
    // a failed reply asks it again with the list chain's backoff.
    bool AskList() override;
    void AskBondToken();

    VCButton* m_funcButtons[kFuncButtons] {};
    int32_t m_strategyIndex { 0 };
    int32_t m_strategyRequests { 0 };
};

// Registers the bond-strategy page frame with the main frame's page makers.
void RegisterPowerCBPageframe();
