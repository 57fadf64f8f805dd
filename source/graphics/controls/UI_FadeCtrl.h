#pragma once

#include "graphics/controls/UI_Ctrl.h"

// Fades the opacity of every control of a screen from one value to another.
class UI_FadeCtrl : public UI_Ctrl {
public:
    explicit UI_FadeCtrl(IScreen* owner) : UI_Ctrl(owner) { }

    void SetSpeed(float unitsPerSecond) { FadeSpeed = unitsPerSecond; }
    void SetHideWhenDone(bool hide) { HideWhenDone = hide; }
    // With nothing to fade (from equal to to, or speed 0) only a hide when
    // done happens, at once.
    void Start(float from, float to);
    void FadeIn() { Start(0, 1); }
    void FadeOut() { Start(1, 0); }
    void Finish();
    // Every control's canvas opacity to Alpha, clamped to 0..1; a changed
    // opacity marks a redraw.
    void Apply();
    void Update(float dt) override;

    float FromAlpha { 0 };
    float ToAlpha { 0 };
    float Alpha { 0 };
    float FadeSpeed { 0 }; // opacity units per second
    float Rate { 0 }; // 0: no fade under way
    bool HideWhenDone { false };
    bool FirstFrame { false };

private:
    // Hidden screens are left opaque, so they show whole when shown again.
    void HideOpaque();
};
