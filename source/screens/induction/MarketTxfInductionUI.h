#pragma once

#include "net/FeedHolder.h"
#include "screens/induction/MarketFeedInductionUI.h"

#include <string>

// The induction summary of the TXF index future: the TXF K-lines, the
// futures feed from 08:45, month and year marks as texts, and a function
// list without the three institutional panes. Made by the Zorva overview.
// Main thread only.
class MarketTxfInductionUI : public MarketFeedInductionUI {
public:
    explicit MarketTxfInductionUI(std::string code);

    std::string ClassName() const override { return "MarketTxfInductionUI"; }
    UI* New() const override { return new MarketTxfInductionUI(code); }
    std::string LayoutFileName() const override { return "markettxfinductionui.xml"; }

    void RebuildBars() override;
    void SelectUpperPane(VisualComponent* list) override;

    // The futures feed's latest trade price, when its subscription has one.
    void ReadLatestFuturesPrice();

protected:
    void KeyLists(GameCenter& center) override;
    bool SubscribeFeed() override;
    FeedRead ReadFeedQuote(market_induction::FeedQuote& quote, std::string& time) const override;
    std::pair<int, int> FeedOpening() const override;
    FeedMessages Messages() const override;
    bool TextAxisMarks() const override { return true; }

    FeedHolder feeds;
};
