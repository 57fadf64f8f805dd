#pragma once

#include "graphics/controls/UI_Ctrl.h"
#include "graphics/controls/Vector2.h"

#include <cstdint>

// Moves a screen's top-left corner to a target; the speed goes from the start
// speed to the end speed with the square of the distance covered.
class UI_SlideCtrl : public UI_Ctrl {
public:
    explicit UI_SlideCtrl(IScreen* owner) : UI_Ctrl(owner) { }

    void SetSpeed(float startSpeed, float endSpeed)
    {
        StartSpeed = startSpeed;
        EndSpeed = endSpeed;
    }
    void SetHideWhenDone(bool hide) { HideWhenDone = hide; }
    // The screen does not move before the next update, and that update moves
    // it by nothing.
    void Start(Vector2<int32_t> from, Vector2<int32_t> to);
    // From the screen's position to (its x, y).
    void SlideYTo(int32_t y);
    // Ends a slide at once, the screen at To.
    void Finish();
    void Update(float dt) override;

    // The names the screens use for Start and SlideYTo.
    void SetPath(Vector2<int32_t> from, Vector2<int32_t> to) { Start(from, to); }
    void SlideToY(int32_t y) { SlideYTo(y); }

    Vector2<int32_t> From;
    Vector2<int32_t> To;
    Vector2<float> Current;
    float StartSpeed { 0 }; // pixels per second
    float EndSpeed { 0 };
    float Speed { 0 }; // 0: no slide under way
    bool HideWhenDone { false };
    bool FirstFrame { false };
    bool JustFinished { false }; // consumed by the next update
};
