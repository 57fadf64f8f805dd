#pragma once

#include "graphics/controls/VisualComponent.h"

#include <cstdint>

// Hands a chart panel's pointer moves and double-clicks, in the panel's
// coordinates, to the page's OnChartMouseMove and OnChartDoubleClick: how the
// chart pages follow the pointer with their crosshair. Nothing for no panel.
template<typename Page>
void HookChartPointer(VisualComponent* panel, Page* page)
{
    if (!panel)
        return;
    panel->MouseMoveHandler = [page](VisualComponent*, int32_t x, int32_t y) { page->OnChartMouseMove(x, y); };
    panel->DoubleClickHandler = [page](VisualComponent*, int32_t, int32_t x, int32_t y) {
        page->OnChartDoubleClick(x, y);
    };
}
