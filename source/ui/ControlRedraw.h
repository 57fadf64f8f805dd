#pragma once

#include "graphics/controls/VCColor.h"

#include <initializer_list>
#include <string>
#include <vector>

class VCLabel;
class VisualComponent;

// Marks a redraw of what `control` shows, kept inside its place on the
// window: a change that stays inside the control (its caption, its colour)
// draws only the tiles the control covers, before and after a label sizes
// itself to its new caption. A control off the desktop, or a label that
// places another one beside it, marks the whole window. Frame thread.
void MarkControlRedraw(VisualComponent& control);

// Marks the place of each label whose caption or colour changed while it
// lives (MarkControlRedraw): a feed repeats itself, and a figure written
// again as it stood draws nothing, even when set to something else and back
// on the way.
class RedrawChangedLabels {
public:
    explicit RedrawChangedLabels(std::initializer_list<VCLabel*> labels);
    ~RedrawChangedLabels();
    RedrawChangedLabels(const RedrawChangedLabels&) = delete;
    RedrawChangedLabels& operator=(const RedrawChangedLabels&) = delete;

private:
    struct Shown {
        VCLabel* label;
        std::string caption;
        VCColor colour;
    };
    std::vector<Shown> m_before;
};
