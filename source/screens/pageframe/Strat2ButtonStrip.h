#pragma once

#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/controls/VisualComponent.h"
#include "ui/ControlBinding.h"
#include "ui/StripItem.h"
#include "ui/StripScroll.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// The sideways strips of the induction charts built from their layouts'
// controls: the kind buttons set one after another, the line switches where
// the layout put them, and the two arrows that jump to either end. Main
// thread, inside the screen's handlers.
namespace button_strip {

// Sets `count` buttons side by side from the strip's start, `gap` apart
// (missing ones take no place), and fits `bar`'s range to a panel `width`
// wide. Returns the bar's maximum: above 0 when the strip scrolls.
inline int32_t LayOutButtons(std::vector<StripItem>& strip, VCButton* const* buttons, size_t count, int32_t gap,
                             VCScrollBar* bar, int32_t width)
{
    strip.clear();
    int32_t x = 0;
    for (size_t i = 0; i < count; ++i) {
        VCButton* b = buttons[i];
        if (!b)
            continue;
        strip.push_back({ x, b->Width, b });
        x += b->Width + gap;
    }
    return strips::SetRange(bar, x, width);
}

// Measures `count` check boxes where the layout put them in `panel` (missing
// ones are left out) and fits `bar`'s range to the panel from the strip's
// start to the farthest box's end. Returns the bar's maximum.
inline int32_t MeasureBoxes(std::vector<StripItem>& strip, VCCheckBox* const* boxes, size_t count,
                            const VisualComponent* panel, VCScrollBar* bar)
{
    strip.clear();
    int32_t end = 0;
    for (size_t i = 0; i < count; ++i) {
        VCCheckBox* box = boxes[i];
        if (!box)
            continue;
        box->Update();
        const StripItem item { box->Left - (panel ? panel->Left : 0), box->GetFullWidth(), box };
        strip.push_back(item);
        end = std::max(end, item.x + item.width);
    }
    return strips::SetRange(bar, end, panel ? panel->Width : 0);
}

// A tap on `left` scrolls `bar` to its start, one on `right` to its end;
// the tapped arrow hides until the strip moves off that end again.
inline void HookArrows(VisualComponent* left, VisualComponent* right, VCScrollBar* bar)
{
    if (left)
        left->ClickHandler = [left, bar](VisualComponent*) {
            if (bar)
                bar->Position = 0;
            ShowControl(left, false);
        };
    if (right)
        right->ClickHandler = [right, bar](VisualComponent*) {
            if (bar)
                bar->Position = bar->Max;
            ShowControl(right, false);
        };
}

} // namespace button_strip
