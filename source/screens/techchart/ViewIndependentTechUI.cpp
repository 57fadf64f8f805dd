#include "screens/techchart/ViewIndependentTechUI.h"

#include "engine/text/TextParse.h"
#include "graphics/controls/VCObjectList.h"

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
    ScaleLayout(width, height, design[0], design[1]);
    if (m_bgPanel) {
        m_bgPanel->Width = width;
        m_bgPanel->Height = height;
    }
    SetPosition(0, 0);
    int32_t x = 0, y = 0;
    GetAnchorPoint(x, y);
    if (x != 0 || y != 0) {
        SetAnchorPoint(0, 0);
        Controls().ResetOrigin();
    }
    FitToFrame();
}

void ViewIndependentTechUI::FitToFrame()
{
    LayoutChart(ChartShareTenths(m_paneKinds.size()));
}

void ViewIndependentTechUI::OnShow(bool visible)
{
    if (!visible) {
        m_feeds.ReleaseAll();
        m_subscribedId.clear();
        return;
    }
    ShowChart();
}
