/*
 * Pointer events move a float position, Update carries it on after release, and the bound bar gets
 * the result in whole pixels. Press, drag and release feed Pointer and PrevPointer; ScrollBy turns
 * an amount into Current and the bar's Position. RangeMin and RangeMax keep the true ends, since
 * PastEnd stretches the bar's own. Update has to run regularly: it measures the speed during a
 * drag and afterwards springs back, flings or hides the bar.
 */
#include "graphics/controls/UI_ScrollCtrl.h"

#include "graphics/controls/VCColor.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/Redraw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void UI_ScrollCtrl::SetTarget(VCScrollBar* bar, bool autoHide)
{
    // The old bar gets its true range back before it is let go, so it must still be alive when
    // another one is bound.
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
    // Past an end the bar holds widened values; reading them here would turn the overscrolled
    // position into a regular end.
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
    // From y 10 to 14 the step is 4: the position drops by 4 and Travelled grows by 4. Moving back
    // adds another 4, as the sign is dropped.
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
    float v = Current + amount;
    if (v > float(RangeMax))
        PastEnd(v, amount, true);
    else
        Target->Max = RangeMax;
    if (v < float(RangeMin))
        PastEnd(v, amount, false);
    else
        Target->Min = RangeMin;
    // Fractions stay in Current, so slow movement adds up although the bar takes whole pixels.
    Current = v;
    Target->Position = TruncToInt(double(v));
}

void UI_ScrollCtrl::PastEnd(float& v, float amount, bool upper)
{
    // With RangeMax 500, Overscroll 100, Current 540 and a dragged amount of 10, v comes in as
    // 550, the factor is 0.5 and the new position 545. With an Overscroll of 0 the limit is the
    // end itself.
    const float o = float(Overscroll);
    const float end = float(upper ? RangeMax : RangeMin);
    // The rubber band: the further past the end, the less a step moves.
    if (Overscroll > 0 && Dragging)
        v = std::max(0.0f, 1.0f - (upper ? v - end : end - v) / o) * amount + Current;
    const float limit = upper ? end + o : end - o;
    if (upper ? v > limit : v < limit)
        v = limit;
    // The bar's range is widened to the position while it is past the end.
    (upper ? Target->Max : Target->Min) = TruncToInt(double(v));
    Overscrolled = true;
    Velocity = 0;
}

void UI_ScrollCtrl::Update(float dt)
{
    if (!Target || Disabled)
        return;
    const float d = AxisStep();
    // The step is used up here, so a pointer held still counts as 0 and Velocity halves with each
    // further update.
    PrevPointer = Pointer;
    if (Dragging) {
        if (dt > 0)
            Velocity = (d / dt + Velocity) * 0.5f;
        return;
    }
    const bool upper = Current > float(RangeMax);
    if (upper || Current < float(RangeMin)) {
        // Springs back faster the further out it is.
        const float end = float(upper ? RangeMax : RangeMin);
        const float o = float(Overscroll);
        const float r = Overscroll > 0 ? (upper ? Current - end : end - Current) / o : 0.0f;
        // With an Overscroll of 100 the speed is about 100 pixels per second close to the end, 200
        // at half the distance and 500 at the full one.
        const float speed = 4 * r * r * o + o;
        MarkRedraw();
        ScrollBy((upper ? -speed : speed) * dt);
        if (upper ? Current < end : Current > end) {
            Current = end;
            ScrollBy(0);
        }
    } else if (Velocity != 0) {
        // The fling stops at about one pixel per second, or when a long
        // frame would turn it around.
        const float next = Velocity - Deceleration * Velocity * dt;
        Velocity = Velocity * next > 1 ? next : 0.0f;
        MarkRedraw();
        ScrollBy(-Velocity * dt);
    } else if (AutoHide && Target->Visible) {
        Target->Hide();
    }
}
