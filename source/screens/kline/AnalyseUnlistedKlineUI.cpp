// The emerging board's K-line screen: the base chart, the best five and the
// five-column trade list.
#include "screens/kline/AnalyseUnlistedKlineUI.h"

#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/NydraStompClient.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/UIMessage.h"

AnalyseUnlistedKlineUI::AnalyseUnlistedKlineUI(ViewPageframeUI* pageFrame)
    : AnalyseKUI(pageFrame), m_side(kTradeColumns, true)
{
}

void AnalyseUnlistedKlineUI::OnCreate(UICreateContext& context)
{
    AnalyseKUI::OnCreate(context);
    m_side.Bind(*this);
    if (VCListBox* list = m_side.detailListBox) {
        list->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& args) { PaintDetailItem(c, args); };
        if (list->VScrollBar)
            AddScrollRegion(list, list->VScrollBar);
    }
    if (m_side.fivePricePanel)
        m_side.fivePricePanel->PaintHandler = [this](VisualComponent* panel) { PaintFivePrice(panel); };
}

void AnalyseUnlistedKlineUI::Update(float seconds)
{
    AnalyseKUI::Update(seconds);
    m_side.Update(m_pageFrame);
}

void AnalyseUnlistedKlineUI::OnShow(bool visible)
{
    AnalyseKUI::OnShow(visible);
    if (!m_side.OnShow(visible))
        return;
    RefreshTicks();
}

void AnalyseUnlistedKlineUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown:
        m_side.DropSubscription(true);
        m_side.depth.Clear();
        m_side.ClearTrades();
        break;
    case FeedMessage::kFivePrice:
    case FeedMessage::kFivePriceError:
        handled = m_pageFrame && m_side.OnFeedMessage(message, m_pageFrame->CurrentCode(), true);
        break;
    case UIMessageId::DailyReset:
        m_side.DropSubscription(false);
        m_side.depth.Clear();
        break;
    default: break;
    }
    if (!handled)
        AnalyseKUI::OnMessage(message, handled);
}

void AnalyseUnlistedKlineUI::RefreshTicks()
{
    AnalyseKUI::RefreshTicks();
    if (m_pageFrame)
        m_side.RefreshTrades(*m_pageFrame);
}

void AnalyseUnlistedKlineUI::RefreshFivePrice()
{
    if (m_pageFrame)
        m_side.RefreshFivePrice(m_pageFrame->CurrentCode(), true);
}

void AnalyseUnlistedKlineUI::PaintFivePrice(VisualComponent* panel)
{
    if (m_pageFrame)
        m_side.PaintDepth(panel, *m_pageFrame);
}

void AnalyseUnlistedKlineUI::PaintDetailItem(VisualComponent* list, const VCHandlerArgs& args)
{
    m_side.PaintTrade(list, args);
}
