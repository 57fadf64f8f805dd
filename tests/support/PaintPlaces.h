// The controls of a screen that a paint moved, even for a moment, for the
// screens' tests to require none.
#pragma once

#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "support/PlaceWatch.h"
#include "ui/UI.h"

#include <set>
#include <string>
#include <vector>

// Every control of a screen's layout.
inline std::vector<VisualComponent*> LayoutControlsOf(UI& screen)
{
    std::vector<VisualComponent*> controls;
    for (const auto& entry : screen.Controls().Objects)
        if (entry && entry->GetComponent())
            controls.push_back(entry->GetComponent());
    return controls;
}

// The names (in the screen's layout) of the controls a paint of `panel`
// moved; empty when it drew everything where it stands.
inline std::vector<std::string> ControlsMovedPainting(UI& screen, VisualComponent& panel)
{
    std::set<const VisualComponent*> moved;
    {
        PlaceWatch watch(LayoutControlsOf(screen));
        panel.PaintHandler(&panel);
        moved = watch.Moved();
    }
    std::vector<std::string> names;
    for (const auto& entry : screen.Controls().Objects)
        if (entry && moved.count(entry->GetComponent()))
            names.push_back(entry->GetName());
    if (names.size() < moved.size())
        names.push_back("(a control outside the layout's list)");
    return names;
}
