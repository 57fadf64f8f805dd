#include "ui/StripScroll.h"

#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/controls/VisualComponent.h"
#include "ui/ControlBinding.h"
#include "ui/CustomUI.h"

#include <algorithm>

namespace strips {

void Paint(const std::vector<StripItem>& items, int32_t position, VisualComponent* panel)
{
    if (!panel)
        return;
    for (const StripItem& item : items) {
        VisualComponent* c = item.control;
        const int32_t d = item.x - position;
        if (!c || d >= panel->Width || d + item.width <= 0)
            continue;
        DrawControlPlaced(c, panel->Left + d, panel->Top + (panel->Height - c->Height) / 2);
    }
}

const StripItem* HitAt(const std::vector<StripItem>& items, int32_t position, int32_t x)
{
    for (const StripItem& item : items) {
        const int32_t d = item.x - position;
        if (d < x && x < d + item.width)
            return &item;
    }
    return nullptr;
}

bool ReleaseIsTap(UI_ScrollCtrl* scroller, int32_t x, int32_t y)
{
    if (!scroller)
        return true;
    scroller->OnRelease(x, y);
    return scroller->Travelled <= CustomUI::DragThreshold();
}

int32_t SetRange(VCScrollBar* bar, int32_t end, int32_t width)
{
    const int32_t maximum = std::max(0, end - width);
    if (bar) {
        bar->Max = maximum;
        bar->Min = 0;
        bar->Position = 0;
    }
    return maximum;
}

void UpdateArrows(const VCScrollBar* bar, VisualComponent* left, VisualComponent* right)
{
    if (!bar || bar->Max <= 0)
        return;
    ShowControl(left, true);
    ShowControl(right, true);
    if (bar->Position < 1)
        ShowControl(left, false);
    else if (bar->Position >= bar->Max)
        ShowControl(right, false);
}

ZoomedWindow ZoomWindow(int32_t bars, int32_t oldCount, float amount, int32_t position, int32_t fewest)
{
    ZoomedWindow w;
    const int32_t wanted = int32_t(float(oldCount) - amount);
    int32_t v = wanted;
    if (v < fewest)
        v = fewest;
    if (v > bars)
        v = bars;
    w.count = std::max(0, v);
    w.maximum = std::max(0, bars - w.count);
    w.position = std::clamp(position + oldCount - w.count, 0, w.maximum);
    return w;
}

} // namespace strips
