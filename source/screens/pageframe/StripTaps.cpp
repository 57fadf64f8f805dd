// Taps and drags on the daily K-line screens' sideways strips.
#include "screens/pageframe/StripTaps.h"

#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "ui/StripScroll.h"

namespace strip_taps {

namespace {

int32_t PositionOf(const VCScrollBar* bar) { return bar ? bar->Position : 0; }

} // namespace

void Paint(const std::vector<StripItem>& strip, const VCScrollBar* bar, VisualComponent* panel)
{
    strips::Paint(strip, PositionOf(bar), panel);
}

const StripItem* TappedItem(UI_ScrollCtrl* tracker, const std::vector<StripItem>& strip, const VCScrollBar* bar,
                            int32_t x, int32_t y)
{
    if (!strips::ReleaseIsTap(tracker, x, y))
        return nullptr;
    return strips::HitAt(strip, PositionOf(bar), x);
}

bool ToggleTappedBox(UI_ScrollCtrl* tracker, const std::vector<StripItem>& strip, const VCScrollBar* bar, int32_t x,
                     int32_t y)
{
    const StripItem* hit = TappedItem(tracker, strip, bar, x, y);
    auto* box = hit ? dynamic_cast<VCCheckBox*>(hit->control) : nullptr;
    if (!box)
        return false;
    box->Checked = !box->Checked;
    return true;
}

} // namespace strip_taps
