// The technical chart's data side: the frame update, the series rebuild and
// the legends (the shared feed does the work on the chart's state).
#include "screens/techchart/ViewTechUI.h"

#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCScrollBar.h"

void ViewTechUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (m_stripScroller)
        m_stripScroller->Update(seconds);
    m_dataFeed.Update(seconds);
    if (m_legendBar >= 0) {
        m_dataFeed.ShowLegendOf(size_t(m_legendBar), m_cursorOffset + (m_scrollBar0 ? m_scrollBar0->Position : 0));
        m_legendBar = -1;
    }
}

void ViewTechUI::CollectTicks() { m_dataFeed.AccumulateTicks(); }

void ViewTechUI::RefreshLegend()
{
    m_dataFeed.ShowNewestLegend(m_cursorMode, (m_scrollBar0 ? m_scrollBar0->Position : 0) + m_cursorOffset);
}

void ViewTechUI::RebuildBars() { m_dataFeed.RebuildSeries(); }
