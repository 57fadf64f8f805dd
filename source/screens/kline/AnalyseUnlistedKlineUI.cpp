// The emerging board's K-line screen: the base chart, the best five and the
// five-column trade list.
#include "screens/kline/AnalyseUnlistedKlineUI.h"

#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/UIMessage.h"

AnalyseUnlistedKlineUI::AnalyseUnlistedKlineUI(ViewPageframeUI* pageFrame)
    : AnalyseSideKUI(pageFrame, kTradeColumns, true)
{
}

void AnalyseUnlistedKlineUI::Update(float seconds)
{
    AnalyseKUI::Update(seconds);
    m_side.Update(m_pageFrame);
}

void AnalyseUnlistedKlineUI::OnShow(bool visible)
{
    AnalyseKUI::OnShow(visible);
    // The trades are read again only when the side area's OnShow returns true.
    if (!m_side.OnShow(visible))
        return;
    RefreshTicks();
}

void AnalyseUnlistedKlineUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    // The side area sees the message before the base chart and may claim it. The daily reset
    // clears the depth even when it was claimed; the base gets what is still unhandled.
    OnSideMessage(message, handled);
    if (message.id == UIMessageId::DailyReset)
        m_side.depth.Clear();
    if (!handled)
        AnalyseKUI::OnMessage(message, handled);
}

void AnalyseUnlistedKlineUI::RefreshTicks()
{
    AnalyseKUI::RefreshTicks();
    // The base refresh runs without a page too, but the trade list needs one to read from.
    if (m_pageFrame)
        m_side.RefreshTrades(*m_pageFrame);
}
