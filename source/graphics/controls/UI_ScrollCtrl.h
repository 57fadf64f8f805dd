#pragma once

#include "graphics/controls/UI_Ctrl.h"
#include "graphics/controls/Vector2.h"

#include <cstdint>

class VCScrollBar;

// Turns pointer drags into scrolling of a scroll bar's Position, with fling,
// deceleration and a rubber band past the ends. The axis is x for a
// horizontal bar (Orientation not 0), y for a vertical one.
class UI_ScrollCtrl : public UI_Ctrl {
public:
    explicit UI_ScrollCtrl(IScreen* owner) : UI_Ctrl(owner) { }

    // Binding the bar already bound keeps the position.
    void SetTarget(VCScrollBar* bar, bool autoHide = false);
    void SetDeceleration(float factor) { Deceleration = factor; }
    void SetOverscroll(int32_t pixels) { Overscroll = pixels; }
    void SetDisabled(bool disabled) { Disabled = disabled; }
    void OnPress(int32_t x, int32_t y);
    void OnDrag(int32_t x, int32_t y);
    void OnRelease(int32_t x, int32_t y);
    void ScrollBy(float amount);
    void Update(float dt) override;

    VCScrollBar* Target { nullptr }; // not owned
    float Current { 0 };
    // The bar's range as last read; its own Min and Max are widened while the
    // position is past an end and put back from these.
    int32_t RangeMin { 0 };
    int32_t RangeMax { 0 };
    int32_t Overscroll { 0 }; // pixels the position may go past an end
    Vector2<float> Pointer;
    Vector2<float> PrevPointer;
    bool Dragging { false };
    bool AutoHide { false };
    bool Overscrolled { false };
    float Velocity { 0 }; // pointer pixels per second along the axis
    float Deceleration { 1 };
    int32_t Travelled { 0 }; // whole pixels of the current drag: tells a tap from a drag
    bool Disabled { false };

private:
    void Reset();
    // v is past the upper (or lower) end of the range: band, limit, widen.
    void PastEnd(float& v, float amount, bool upper);
    void RestoreRange();
    float AxisStep() const;
};
