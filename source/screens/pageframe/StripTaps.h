#pragma once

#include "ui/StripItem.h"

#include <cstdint>
#include <vector>

class UI_ScrollCtrl;
class VCScrollBar;
class VisualComponent;

// The sideways strips of the daily K-line screens (line switches, indicator
// kinds) scrolled by their bar: a drag moves a strip, a tap acts on the item
// under it. Main thread, inside the screen's handlers.
namespace strip_taps {

// Draws the strip's items in `panel` at its bar's position (0 without a bar).
void Paint(const std::vector<StripItem>& strip, const VCScrollBar* bar, VisualComponent* panel);
// The item a release at (x, y) ends a tap on, or null after a drag or over
// a gap; `tracker` followed the press.
const StripItem* TappedItem(UI_ScrollCtrl* tracker, const std::vector<StripItem>& strip, const VCScrollBar* bar,
                            int32_t x, int32_t y);
// A tap on a check box of the strip toggles it: true when one toggled.
bool ToggleTappedBox(UI_ScrollCtrl* tracker, const std::vector<StripItem>& strip, const VCScrollBar* bar, int32_t x,
                     int32_t y);

} // namespace strip_taps
