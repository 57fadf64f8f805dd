#pragma once

#include "screens/induction/MarketFeedInductionUI.h"

#include <string>

// The induction summary of a market index ("Y9999" or "OTC99"): the stock
// screen's chart fed by the market K-lines, the market's institutional
// amounts and the index feed. Made by the Zorva overview, not by a page
// frame. Main thread only.
class MarketInductionUI : public MarketFeedInductionUI {
public:
    explicit MarketInductionUI(std::string code);

    std::string ClassName() const override { return "MarketInductionUI"; }
    UI* New() const override { return new MarketInductionUI(code); }
    std::string LayoutFileName() const override { return "marketinductionui.xml"; }

    void RebuildBars() override;
    void BuildLegend(const InductionChartBar& bar, const InductionChartBar* previous) override;
    void PaintForeignPane(VisualComponent* pane, int32_t yOffset, float height) override;
    void PaintInvestmentPane(VisualComponent* pane, int32_t yOffset, float height) override;
    void PaintSelfEmployPane(VisualComponent* pane, int32_t yOffset, float height) override;

    // The index feed's latest value of the code, when its subscription has one.
    void ReadLatestIndexValue();

protected:
    // The bounds in units of 100,000.
    std::string PaneBoundText(double value) const override;
    void KeyLists(GameCenter& center) override;
    bool SubscribeFeed() override;
    FeedRead ReadFeedQuote(market_induction::FeedQuote& quote, std::string& time) const override;
    std::pair<int, int> FeedOpening() const override;
    FeedMessages Messages() const override;
};
