// The best five and the day's trades beside the K-line and time-share
// charts of one stock.
#include "screens/kline/AnalyseKlineUISide.h"

#include "graphics/controls/VCListBox.h"
#include "net/NydraStompClient.h"
#include "net/NydraStockStompClient.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

// Holds one stock's best-five subscription, depth panel and trade list on behalf of the screen
// that owns it. Bind comes first; Update then tries to subscribe each frame until fivePriceId is
// filled, and later feed messages are matched with that id before the depth is read again. An
// empty id is what drives a retry, so an error, a reset or a new show only has to clear it. The
// hold in m_feeds is separate and can outlive the id.
KlineSideArea::KlineSideArea(int32_t tradeColumns, bool emerging) : trades(tradeColumns), m_emerging(emerging)
{
    depth.limitByReach = emerging;
}

void KlineSideArea::Bind(UI& screen)
{
    depth.Bind(screen);
    detailListBox = dynamic_cast<VCListBox*>(BindControl(screen, "DetailListBox"));
    fivePricePanel = BindControl(screen, "FivePricePanel");
}

bool KlineSideArea::Subscribe(const std::string& code)
{
    // With an id in hand or no stock chosen nothing is asked, which lets Update call this every
    // frame.
    if (!fivePriceId.empty() || code.empty())
        return false;
    if (!NydraStockStompClient::PoolSubscribe(code, fivePriceId, m_feeds)) {
        // The id is left empty after a failure, so the next frame's call passes the test above and
        // asks again.
        fivePriceId.clear();
        return false;
    }
    // The feed may already hold a record of this stock, so the depth is taken now and not only at
    // the next update message.
    RefreshFivePrice(code, m_emerging);
    return true;
}

bool KlineSideArea::RefreshFivePrice(const std::string& code, bool skipEmpty)
{
    return depth.TakeFeed(code, skipEmpty);
}

bool KlineSideArea::OnFeedMessage(const UIMessage& message, const std::string& code, bool skipEmpty)
{
    // An error clears the id but keeps the hold. The test below then ends the call with false.
    if (message.id == FeedMessage::kFivePriceError)
        DropSubscription(false);
    // The test for an empty id keeps a message with empty text from matching when nothing is
    // subscribed.
    if (message.id != FeedMessage::kFivePrice || fivePriceId.empty() || message.Text() != fivePriceId)
        return false;
    RefreshFivePrice(code, skipEmpty);
    return true;
}

void KlineSideArea::Update(const ViewPageframeUI* page)
{
    if (page)
        Subscribe(page->CurrentCode());
}

bool KlineSideArea::OnShow(bool visible)
{
    DropSubscription(!visible);
    return visible;
}

void KlineSideArea::DropSubscription(bool release)
{
    fivePriceId.clear();
    if (release)
        m_feeds.ReleaseAll();
}

void KlineSideArea::ForgetDestinations()
{
    fivePriceId.clear();
    NydraStockStompClient::PoolForgetDestinations(m_feeds);
}

bool KlineSideArea::RefreshTrades(const ViewPageframeUI& page)
{
    if (!trades.Refresh(page.CurrentCode(), TradeQuoteOf(page)))
        return false;
    if (detailListBox) {
        // One empty item per cell: the paint handler reads the cells.
        detailListBox->Items.resize(trades.Cells().size());
        // The items were changed directly, so the list is marked to be laid out again for the new
        // count.
        detailListBox->LayoutDirty = true;
    }
    return true;
}

void KlineSideArea::ClearTrades()
{
    trades.Clear();
    if (detailListBox) {
        detailListBox->Items.clear();
        detailListBox->LayoutDirty = true;
    }
}

// Built anew for each paint, so the depth panel follows the page's quote of that moment.
StockInfo KlineSideArea::QuoteOf(const ViewPageframeUI& page) const
{
    const ViewPageframeUI::QuoteCopy& quote = page.Quote();
    StockInfo stock;
    stock.refPrice = quote.referencePrice;
    stock.limitUp = quote.limitUp;
    stock.limitDown = quote.limitDown;
    // No trade on either side yet: no ratio to draw.
    stock.sellRatio = quote.buyCount == 0 && quote.sellCount == 0 ? -1.0f : quote.sellShare;
    stock.emerging = m_emerging;
    return stock;
}

tradecells::TradeQuote KlineSideArea::TradeQuoteOf(const ViewPageframeUI& page) const
{
    tradecells::TradeQuote quote;
    quote.reference = page.Quote().referencePrice;
    quote.limitUp = page.Quote().limitUp;
    quote.limitDown = page.Quote().limitDown;
    quote.emerging = m_emerging;
    return quote;
}

void KlineSideArea::PaintDepth(VisualComponent* panel, const ViewPageframeUI& page)
{
    depth.Paint(panel, QuoteOf(page));
}

void KlineSideArea::PaintTrade(VisualComponent* list, const VCHandlerArgs& args) const
{
    if (auto* box = dynamic_cast<VCListBox*>(list))
        trades.PaintItem(*box, args.Index, args.Rect);
}
