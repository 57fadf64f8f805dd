#include "graphics/controls/UI_ScrollCtrl.h"

#include "graphics/controls/VCColor.h"
#include "graphics/controls/VCScrollBar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void UI_ScrollCtrl::SetTarget(VCScrollBar* bar, bool autoHide)
{
    if (bar != Target) {
        RestoreRange();
        Dragging = false;
        Target = bar;
        AutoHide = autoHide;
        Reset();
        return;
    }
    AutoHide = autoHide;
    if (!Dragging) {
        Reset();
        return;
    }
    // The content changed under a drag: take the new range, keep the drag.
    if (!bar)
        return;
    RangeMin = bar->Min;
    RangeMax = bar->Max;
    if (Overscrolled) {
        if (bar->Position > RangeMax)
            bar->Max = bar->Position;
        else if (bar->Position < RangeMin)
            bar->Min = bar->Position;
    }
}

void UI_ScrollCtrl::Reset()
{
    Velocity = 0;
    Travelled = 0;
    Overscrolled = false;
    Current = Target ? float(Target->Position) : 0.0f;
    RangeMin = Target ? Target->Min : 0;
    RangeMax = Target ? Target->Max : 0;
}

void UI_ScrollCtrl::RestoreRange()
{
    if (!Target)
        return;
    Target->Max = RangeMax;
    Target->Min = RangeMin;
}

float UI_ScrollCtrl::AxisStep() const
{
    const bool horizontal = Target && Target->Orientation != 0;
    return horizontal ? Pointer.x - PrevPointer.x : Pointer.y - PrevPointer.y;
}

void UI_ScrollCtrl::OnPress(int32_t x, int32_t y)
{
    if (Disabled)
        return;
    Dragging = true;
    Pointer = { float(x), float(y) };
    if (!Target)
        return;
    PrevPointer = Pointer;
    Current = float(Target->Position);
    Velocity = 0;
    Travelled = 0;
    if (AutoHide && RangeMax > RangeMin)
        Target->Show();
    if (!Overscrolled) {
        RangeMin = Target->Min;
        RangeMax = Target->Max;
    }
}

void UI_ScrollCtrl::OnDrag(int32_t x, int32_t y)
{
    if (Disabled || !Dragging)
        return;
    PrevPointer = Pointer;
    Pointer = { float(x), float(y) };
    if (!Target)
        return;
    const int32_t n = TruncToInt(double(AxisStep()));
    // The content follows the pointer: dragging down scrolls toward the start.
    ScrollBy(-float(n));
    Travelled += n < 0 ? -n : n;
}

void UI_ScrollCtrl::OnRelease(int32_t x, int32_t y)
{
    if (Disabled || !Dragging)
        return;
    PrevPointer = Pointer;
    Pointer = { float(x), float(y) };
    Dragging = false;
    RestoreRange();
}

void UI_ScrollCtrl::ScrollBy(float amount)
{
    if (!Target)
        return;
    Overscrolled = false;
    const float start = Current;
    const float o = float(Overscroll);
    float v = start + amount;
    if (v > float(RangeMax)) {
        // The rubber band: the further past the end, the less a step moves.
        if (Overscroll > 0 && Dragging)
            v = std::max(0.0f, 1.0f - (v - float(RangeMax)) / o) * amount + start;
        const float limit = float(RangeMax) + o;
        Target->Max = v > limit ? TruncToInt(double(limit)) : TruncToInt(double(v));
        v = std::min(v, limit);
        Overscrolled = true;
        Velocity = 0;
    } else {
        Target->Max = RangeMax;
    }
    if (v < float(RangeMin)) {
        if (Overscroll > 0 && Dragging)
            v = std::max(0.0f, 1.0f - (float(RangeMin) - v) / o) * amount + start;
        const float limit = float(RangeMin) - o;
        Target->Min = limit > v ? TruncToInt(double(limit)) : TruncToInt(double(v));
        v = std::max(v, limit);
        Overscrolled = true;
        Velocity = 0;
    } else {
        Target->Min = RangeMin;
    }
    Current = v;
    Target->Position = TruncToInt(double(v));
}

void UI_ScrollCtrl::Update(float dt)
{
    if (!Target || Disabled)
        return;
    const float d = AxisStep();
    PrevPointer = Pointer;
    if (Dragging) {
        if (dt > 0)
            Velocity = (d / dt + Velocity) * 0.5f;
        return;
    }
    const float o = float(Overscroll);
    if (Current > float(RangeMax)) {
        // Springs back faster the further out it is.
        const float r = Overscroll > 0 ? (Current - float(RangeMax)) / o : 0.0f;
        ScrollBy(-(4 * r * r * o + o) * dt);
        if (Current < float(RangeMax)) {
            Current = float(RangeMax);
            ScrollBy(0);
        }
    } else if (Current < float(RangeMin)) {
        const float r = Overscroll > 0 ? (float(RangeMin) - Current) / o : 0.0f;
        ScrollBy((4 * r * r * o + o) * dt);
        if (Current > float(RangeMin)) {
            Current = float(RangeMin);
            ScrollBy(0);
        }
    } else if (Velocity != 0) {
        // The fling stops at about one pixel per second, or when a long
        // frame would turn it around.
        const float next = Velocity - Deceleration * Velocity * dt;
        Velocity = Velocity * next > 1 ? next : 0.0f;
        ScrollBy(-Velocity * dt);
    } else if (AutoHide) {
        Target->Hide();
    }
}
