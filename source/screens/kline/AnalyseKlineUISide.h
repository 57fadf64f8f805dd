#pragma once

#include "chart/StockInfo.h"
#include "net/FeedHolder.h"
#include "screens/stocklist/FivePricePanel.h"
#include "screens/stocklist/TradeCells.h"

#include <cstdint>
#include <string>

class UI;
struct UIMessage;
class VCListBox;
class ViewPageframeUI;
class VisualComponent;
struct VCHandlerArgs;

// The side area the K-line screens with five prices share with the
// emerging board's time-share screen: the page's stock on the best-five
// feed, its depth panel and its trade list. Main thread only.
class KlineSideArea {
public:
    explicit KlineSideArea(int32_t tradeColumns, bool emerging);

    // Binds the depth templates ("NoDataLabel2" among them) and the list.
    void Bind(UI& screen);
    // Subscribes the page's stock while not subscribed; true when it just
    // did (the depth was then taken from the feed).
    bool Subscribe(const std::string& code);
    // The depth of the feed's record of `code`; false, changing nothing, when
    // there is none (or, with `skipEmpty`, one that holds no data yet).
    bool RefreshFivePrice(const std::string& code, bool skipEmpty);
    // Each frame: subscribes the page's stock while not subscribed.
    void Update(const ViewPageframeUI* page);
    // A show asks the feed again; a hide gives back the hold. Returns
    // `visible`.
    bool OnShow(bool visible);
    // The five-price feed's messages: an update of this subscription
    // refreshes the depth of `code` (true: handled); a feed error forgets the
    // id, so the next Subscribe asks again. Any other message: false.
    bool OnFeedMessage(const UIMessage& message, const std::string& code, bool skipEmpty);
    // Forgets the subscription id (the next Subscribe asks again); `release`
    // also gives back the feed hold (another stock, a hidden screen).
    void DropSubscription(bool release);
    // The feed pool's connection closed: forgets the id and every
    // destination the pool held (each holder asks again).
    void ForgetDestinations();
    // Appends the trades the store added since the last call; true when the
    // list changed (the list box then has one item per cell).
    bool RefreshTrades(const ViewPageframeUI& page);
    void ClearTrades();
    void PaintDepth(VisualComponent* panel, const ViewPageframeUI& page);
    void PaintTrade(VisualComponent* list, const VCHandlerArgs& args) const;

    // What the depth panel and the trade cells are measured against.
    StockInfo QuoteOf(const ViewPageframeUI& page) const;
    tradecells::TradeQuote TradeQuoteOf(const ViewPageframeUI& page) const;

    const std::string& FivePriceId() const { return fivePriceId; }

    std::string fivePriceId;
    FivePricePanel depth;
    tradecells::TradeList trades;
    VCListBox* detailListBox { nullptr };
    VisualComponent* fivePricePanel { nullptr };

private:
    FeedHolder m_feeds;
    bool m_emerging;
};
