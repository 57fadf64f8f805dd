#pragma once

#include "net/FeedHolder.h"
#include "screens/induction/AnalyseInductionUI.h"

#include <string>

// The induction summary of the TXF index future: the TXF K-lines, the
// futures feed from 08:45, month and year marks as texts, and a function
// list without the three institutional panes. Made by the Zorva overview.
// Main thread only.
class MarketTxfInductionUI : public AnalyseInductionUI {
public:
    explicit MarketTxfInductionUI(std::string code);

    std::string ClassName() const override { return "MarketTxfInductionUI"; }
    UI* New() const override { return new MarketTxfInductionUI(code); }
    std::string LayoutFileName() const override { return "markettxfinductionui.xml"; }
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    std::string CurrentCode() const override { return code; }
    int32_t VisibleBarLimit() const override;

    void RebuildBars() override;
    bool MergeRealtimeBar() override;
    void SelectUpperPane(VisualComponent* list) override;

    // The futures feed's latest trade price, when its subscription has one.
    void ReadLatestFuturesPrice();

    const std::string& Code() const { return code; }
    const std::string& SubscriptionId() const { return subscriptionId; }

protected:
    // The feed state; protected so that a test can stand in for a subscription.
    std::string code;
    std::string destination; // the futures feed's topic of TXF
    std::string subscriptionId;
    double latestValue { 0 };
    FeedHolder feeds;
};
