#pragma once

#include "graphics/controls/UI_Ctrl.h"
#include "graphics/controls/Vector2.h"
#include "graphics/display/DisplayRect.h"

#include <cstdint>

// Drag scrolling of a view rectangle over a content rectangle in two
// dimensions, with fling, rubber band and an axis lock for each drag.
class UI_ScrollViewCtrl : public UI_Ctrl {
public:
    struct Axis {
        float Pos { 0 }; // the view's left (x) or top (y)
        int32_t Min { 0 };
        int32_t Max { 0 };
        int32_t Overscroll { 0 }; // pixels it may go past an end
        bool Overscrolled { false };
        // Pulled far past an end during the drag; the screen reads it to
        // switch pictures or close.
        bool PulledFar { false };
        // No rubber band and no limit while dragging past an end.
        bool Free { false };
        float Velocity { 0 };
    };

    explicit UI_ScrollViewCtrl(IScreen* owner) : UI_Ctrl(owner) { }

    void SetContentRect(const DisplayRect& rect);
    void SetViewRect(const DisplayRect& rect);
    void SetBounce(int32_t x, int32_t y)
    {
        AxisX.Overscroll = x;
        AxisY.Overscroll = y;
    }
    void SetElastic(bool x, bool y)
    {
        AxisX.Free = !x;
        AxisY.Free = !y;
    }
    bool ContentFits() const;
    void ResetAxes();
    void OnPress(int32_t x, int32_t y);
    void OnDrag(int32_t x, int32_t y);
    void OnRelease(int32_t x, int32_t y);
    void MoveAxis(Axis& axis, float amount);
    void Update(float dt) override;

    DisplayRect ContentRect;
    DisplayRect ViewRect;
    Vector2<float> Pointer;
    Vector2<float> PrevPointer;
    bool Dragging { false };
    float Deceleration { 1 };
    Vector2<float> Travelled; // signed sums of the applied steps of the drag
    Axis AxisX;
    Axis AxisY;

private:
    // v is past the upper (or lower) end of the axis: band, limit and flags.
    void PastEnd(Axis& axis, float& v, float amount, bool upper);
    void Settle(Axis& axis, float dt);
    void PlaceView();
};
