#pragma once

#include "screens/induction/AnalyseInductionUI.h"

#include <string>

// The induction summary of a market index ("Y9999" or "OTC99"): the stock
// screen's chart fed by the market K-lines, the market's institutional
// amounts and the index feed. Made by the Zorva overview, not by a page
// frame. Main thread only.
class MarketInductionUI : public AnalyseInductionUI {
public:
    explicit MarketInductionUI(std::string code);

    std::string ClassName() const override { return "MarketInductionUI"; }
    UI* New() const override { return new MarketInductionUI(code); }
    std::string LayoutFileName() const override { return "marketinductionui.xml"; }
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    std::string CurrentCode() const override { return code; }
    int32_t VisibleBarLimit() const override;

    void RebuildBars() override;
    bool MergeRealtimeBar() override;
    void BuildLegend(const InductionChartBar& bar, const InductionChartBar* previous) override;
    void PaintForeignPane(VisualComponent* pane, int32_t yOffset, float height) override;
    void PaintInvestmentPane(VisualComponent* pane, int32_t yOffset, float height) override;
    void PaintSelfEmployPane(VisualComponent* pane, int32_t yOffset, float height) override;

    // The index feed's latest value of the code, when its subscription has one.
    void ReadLatestIndexValue();

    const std::string& Code() const { return code; }
    const std::string& Destination() const { return destination; }
    const std::string& SubscriptionId() const { return subscriptionId; }

protected:
    // The bounds in units of 100,000.
    std::string PaneBoundText(int32_t value) const override;

    // The feed state; protected so that a test can stand in for a subscription.
    std::string code;
    std::string destination; // the index feed's topic; empty for an unknown code
    std::string subscriptionId;
    double latestValue { 0 };
};
