#pragma once

// The horizontally scrolled strips of the chart screens (overlay switches,
// indicator buttons) and their wheel zoom of the bar window: drawing the
// items in view, telling a tap from a drag, the arrows, and the new window
// of a wheel turn. Main thread, inside the screen's handlers.

#include "ui/StripItem.h"

#include <cstdint>
#include <vector>

class UI_ScrollCtrl;
class VCScrollBar;
class VisualComponent;

namespace strips {

// Draws each item that shows in `panel` at scroll `position`, at the
// panel's left + its offset - position and centred vertically in the panel;
// the control keeps its own place afterwards.
void Paint(const std::vector<StripItem>& items, int32_t position, VisualComponent* panel);

// The first item whose drawn span holds `x` (strip coordinates) strictly
// inside, or null.
const StripItem* HitAt(const std::vector<StripItem>& items, int32_t position, int32_t x);

// Ends a press on a strip: true when it was a tap, the pointer having
// travelled no more than the drag threshold.
bool ReleaseIsTap(UI_ScrollCtrl* scroller, int32_t x, int32_t y);

// A strip `end` pixels long in a panel `width` wide: the bar's range is
// 0 .. max(0, end - width) and its position 0. Returns the maximum.
int32_t SetRange(VCScrollBar* bar, int32_t end, int32_t width);

// Per frame: without room to scroll the arrows stay as they are; otherwise
// both show, then the left one hides at the start or else the right one at
// the end.
void UpdateArrows(const VCScrollBar* bar, VisualComponent* left, VisualComponent* right);

// The bar window after a wheel turn of `amount` over `bars` bars shown
// `oldCount` at a time from `position`: the count moves by -amount, never
// below `fewest` nor above the bar count; the window keeps its right end.
struct ZoomedWindow {
    int32_t count { 0 };
    int32_t maximum { 0 };
    int32_t position { 0 };
};
ZoomedWindow ZoomWindow(int32_t bars, int32_t oldCount, float amount, int32_t position, int32_t fewest);

} // namespace strips
