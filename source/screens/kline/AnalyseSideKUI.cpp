// The side area the K-line screens with the best five and the day's trades
// share: binding, painting and the feed's messages.
#include "screens/kline/AnalyseSideKUI.h"

#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/NydraStompClient.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/UIMessage.h"

// Ties the side area to a K-line chart: it binds the controls, forwards their painting and gives
// the area its part of the messages. A derived screen calls OnSideMessage before its own handling
// and calls m_side's Update and OnShow itself. Paint calls need the page for its quote, so without
// a page the depth is not drawn.
AnalyseSideKUI::AnalyseSideKUI(ViewPageframeUI* pageFrame, int32_t tradeColumns, bool emerging)
    : AnalyseKUI(pageFrame), m_side(tradeColumns, emerging), m_emerging(emerging)
{
}

void AnalyseSideKUI::OnCreate(UICreateContext& context)
{
    AnalyseKUI::OnCreate(context);
    // Bind fills the list and panel pointers that the handlers below are attached to, so it
    // precedes them.
    m_side.Bind(*this);
    if (VCListBox* list = m_side.detailListBox) {
        list->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& args) { PaintDetailItem(c, args); };
        if (list->VScrollBar)
            AddScrollRegion(list, list->VScrollBar);
    }
    if (m_side.fivePricePanel)
        m_side.fivePricePanel->PaintHandler = [this](VisualComponent* panel) { PaintFivePrice(panel); };
}

void AnalyseSideKUI::OnSideMessage(const UIMessage& message, bool& handled)
{
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown:
        // The hold belongs to the former stock, so it is released along with the id. The next
        // Update subscribes the new one.
        m_side.DropSubscription(true);
        m_side.depth.Clear();
        m_side.ClearTrades();
        break;
    case FeedMessage::kFivePrice:
    case FeedMessage::kFivePriceError:
        // Becomes true only for an update of this area's own subscription. Another subscription's
        // update and a feed error stay unhandled and travel on.
        handled = m_pageFrame && m_side.OnFeedMessage(message, m_pageFrame->CurrentCode(), m_emerging);
        break;
    // Only the id is forgotten here; the hold and the trades stay.
    case UIMessageId::DailyReset: m_side.DropSubscription(false); break;
    default: break;
    }
}

void AnalyseSideKUI::RefreshFivePrice()
{
    if (m_pageFrame)
        m_side.RefreshFivePrice(m_pageFrame->CurrentCode(), m_emerging);
}

void AnalyseSideKUI::PaintFivePrice(VisualComponent* panel)
{
    if (m_pageFrame)
        m_side.PaintDepth(panel, *m_pageFrame);
}

void AnalyseSideKUI::PaintDetailItem(VisualComponent* list, const VCHandlerArgs& args)
{
    m_side.PaintTrade(list, args);
}
