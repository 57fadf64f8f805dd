/*
 * Fits the chart to a window of its own: a resize scales the controls from the design size in the
 * background panel's hint, then FitToFrame lays the chart out by its pane count. Hiding lets the
 * feed go.
 */
#include "screens/techchart/ViewIndependentTechUI.h"

#include "engine/text/TextParse.h"
#include "graphics/controls/VCObjectList.h"
#include "ui/DetachedWindowFit.h"

int32_t ViewIndependentTechUI::ChartShareTenths(size_t panes)
{
    switch (panes) {
    case 0:
    case 1: return 7;
    case 2: return 6;
    default: return 5;
    }
}

void ViewIndependentTechUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    int32_t design[2] = { 0, 0 };
    if (m_bgPanel)
        ParseIntPairPrefix(m_bgPanel->Hint, design);
    // Scaling comes first, as LayoutChart measures the scaled controls.
    FillDetachedWindow(*this, width, height, m_bgPanel, design[0], design[1]);
    FitToFrame();
}

void ViewIndependentTechUI::FitToFrame()
{
    LayoutChart(ChartShareTenths(m_paneKinds.size()));
}

void ViewIndependentTechUI::OnShow(bool visible)
{
    if (!visible) {
        m_dataFeed.LetFeedGo();
        return;
    }
    ShowChart();
}
