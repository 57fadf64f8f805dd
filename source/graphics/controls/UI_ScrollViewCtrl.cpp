/*
 * Moves ViewRect over ContentRect with one Axis for x and one for y, each with its own float
 * position, range and speed. A drag goes through MoveAxis and PlaceView; after release Update lets
 * Settle spring back or fling each axis and then places the view the same way. The ranges come
 * from both rectangles, so a change to either has to be followed by ResetAxes, as the setters do.
 */
#include "graphics/controls/UI_ScrollViewCtrl.h"

#include "graphics/controls/VCColor.h"
#include "graphics/display/Redraw.h"

#include <algorithm>
#include <cmath>

void UI_ScrollViewCtrl::SetContentRect(const DisplayRect& rect)
{
    ContentRect = rect;
    ResetAxes();
}

void UI_ScrollViewCtrl::SetViewRect(const DisplayRect& rect)
{
    ViewRect = rect;
    ResetAxes();
}

bool UI_ScrollViewCtrl::ContentFits() const
{
    return ContentRect.Width() <= ViewRect.Width() && ContentRect.Height() <= ViewRect.Height();
}

void UI_ScrollViewCtrl::ResetAxes()
{
    Travelled = {};
    for (Axis* axis : { &AxisX, &AxisY }) {
        axis->Overscrolled = false;
        axis->PulledFar = false;
        axis->Velocity = 0;
    }
    AxisX.Pos = float(ViewRect.left);
    AxisY.Pos = float(ViewRect.top);
    AxisX.Min = ContentRect.left;
    // Content from 0 to 1000 under a view 300 wide gives Max 700. Content narrower than the view
    // would put Max below Min, so it is raised to Min and the axis has a single resting place.
    AxisX.Max = std::max(AxisX.Min, ContentRect.right - ViewRect.Width());
    AxisY.Min = ContentRect.top;
    AxisY.Max = std::max(AxisY.Min, ContentRect.bottom - ViewRect.Height());
}

void UI_ScrollViewCtrl::OnPress(int32_t x, int32_t y)
{
    Dragging = true;
    Pointer = { float(x), float(y) };
    PrevPointer = Pointer;
    Travelled = {};
}

void UI_ScrollViewCtrl::OnDrag(int32_t x, int32_t y)
{
    if (!Dragging)
        return;
    PrevPointer = Pointer;
    Pointer = { float(x), float(y) };
    Vector2<float> step = Pointer - PrevPointer;
    // The first step of a drag picks its axis; a diagonal start keeps both
    // only once each has moved.
    const bool movedX = Travelled.x != 0;
    const bool movedY = Travelled.y != 0;
    // A first step of (5, 3) becomes (5, 0), and y stays locked while Travelled.x is not 0; equal
    // steps go to y. The sums are signed, so a drag that returns to its starting point picks its
    // axis anew.
    if (!movedX && !movedY) {
        if (std::fabs(step.x) > std::fabs(step.y))
            step.y = 0;
        else
            step.x = 0;
    } else if (movedX && !movedY) {
        step.y = 0;
    } else if (!movedX && movedY) {
        step.x = 0;
    }
    MoveAxis(AxisX, -step.x);
    MoveAxis(AxisY, -step.y);
    PlaceView();
    Travelled += step;
}

void UI_ScrollViewCtrl::OnRelease(int32_t x, int32_t y)
{
    if (!Dragging)
        return;
    PrevPointer = Pointer;
    Pointer = { float(x), float(y) };
    Dragging = false;
}

void UI_ScrollViewCtrl::MoveAxis(Axis& axis, float amount)
{
    // Both flags describe the latest move alone. After release the spring back clears PulledFar in
    // the next Update, so it has to be read before that.
    axis.Overscrolled = false;
    axis.PulledFar = false;
    float v = axis.Pos + amount;
    if (v > float(axis.Max))
        PastEnd(axis, v, amount, true);
    if (v < float(axis.Min))
        PastEnd(axis, v, amount, false);
    axis.Pos = v;
}

void UI_ScrollViewCtrl::PastEnd(Axis& axis, float& v, float amount, bool upper)
{
    const float o = float(axis.Overscroll);
    const float end = float(upper ? axis.Max : axis.Min);
    if (axis.Overscroll > 0 && Dragging) {
        // f falls from 1 at the end to 0 at the full bounce distance. With Overscroll 100, a v 70
        // past the end gives 0.3: that sets PulledFar on a banded axis, while a free one needs
        // more than 100.
        const float f = 1 - (upper ? v - end : end - v) / o;
        if (axis.Free) {
            axis.PulledFar = f < 0;
        } else {
            axis.PulledFar = f < 0.4f;
            v = std::max(0.0f, f) * amount + axis.Pos; // the rubber band
        }
    }
    if (!axis.Free)
        v = upper ? std::min(v, end + o) : std::max(v, end - o);
    axis.Overscrolled = true;
    axis.Velocity = 0;
}

void UI_ScrollViewCtrl::Settle(Axis& axis, float dt)
{
    const bool upper = axis.Pos > float(axis.Max);
    if (upper || axis.Pos < float(axis.Min)) {
        // Springs back faster the further out it is. Without a bounce
        // distance nothing would pull a free axis back: it snaps.
        const float end = float(upper ? axis.Max : axis.Min);
        const float o = float(axis.Overscroll);
        // Used as a divisor below, so 0 or less is replaced by 1.
        const float deceleration = Deceleration > 0 ? Deceleration : 1.0f;
        if (axis.Overscroll > 0) {
            const float r = (upper ? axis.Pos - end : end - axis.Pos) / o;
            const float speed = 4 * r * r * o / deceleration + o;
            MoveAxis(axis, (upper ? -speed : speed) * dt);
        }
        const bool stillOut = upper ? axis.Pos > end : axis.Pos < end;
        // Reaching or crossing the end puts the axis exactly on it; MoveAxis with 0 then clears
        // the flags.
        if (!stillOut || axis.Overscroll <= 0) {
            axis.Pos = end;
            MoveAxis(axis, 0);
        }
    } else if (axis.Velocity != 0) {
        const float next = axis.Velocity - Deceleration * axis.Velocity * dt;
        axis.Velocity = axis.Velocity * next > 1 ? next : 0.0f;
        MoveAxis(axis, -axis.Velocity * dt);
    }
}

void UI_ScrollViewCtrl::Update(float dt)
{
    const Vector2<float> step = Pointer - PrevPointer;
    PrevPointer = Pointer;
    if (Dragging) {
        if (dt > 0) {
            AxisX.Velocity = (step.x / dt + AxisX.Velocity) * 0.5f;
            AxisY.Velocity = (step.y / dt + AxisY.Velocity) * 0.5f;
        }
        return;
    }
    const DisplayRect before = ViewRect;
    Settle(AxisX, dt);
    Settle(AxisY, dt);
    PlaceView();
    // Movement of less than a pixel stays in Pos and asks for no redraw until it adds up.
    if (ViewRect.left != before.left || ViewRect.top != before.top)
        MarkRedraw();
}

void UI_ScrollViewCtrl::PlaceView()
{
    // The size is taken before left and top change, or right and bottom would be worked out from a
    // half-moved rectangle.
    const int32_t width = ViewRect.Width();
    const int32_t height = ViewRect.Height();
    ViewRect.left = TruncToInt(double(AxisX.Pos));
    ViewRect.top = TruncToInt(double(AxisY.Pos));
    ViewRect.right = ViewRect.left + width;
    ViewRect.bottom = ViewRect.top + height;
}
