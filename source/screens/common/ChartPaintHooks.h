#pragma once

#include "graphics/controls/VisualComponent.h"

#include <initializer_list>
#include <utility>

// Gives each chart panel there is its painter, a member of the page that
// takes the panel: how the chart pages hook their charts, panes and guides.
// A panel the layout lacks (null) is passed over.
template<typename Page>
void HookChartPainters(Page* page,
                       std::initializer_list<std::pair<VisualComponent*, void (Page::*)(VisualComponent*)>> painters)
{
    for (const auto& hook : painters) {
        if (!hook.first)
            continue;
        const auto paint = hook.second;
        hook.first->PaintHandler = [page, paint](VisualComponent* panel) { (page->*paint)(panel); };
    }
}
