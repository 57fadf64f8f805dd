/*
 * Moves Alpha from a start value to a target and copies it, clamped, to the canvases of the
 * screen's controls. Start arms the fade and Update advances it by the frame time. Finish ends it
 * at the target or by hiding the screen.
 */
#include "graphics/controls/UI_FadeCtrl.h"

#include "graphics/controls/IScreen.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VisualComponent.h"
#include "graphics/display/Redraw.h"

#include <algorithm>

void UI_FadeCtrl::Start(float from, float to)
{
    FromAlpha = from;
    ToAlpha = to;
    Alpha = from;
    FirstFrame = true;
    if (from != to) {
        Rate = FadeSpeed;
        if (Rate != 0)
            return;
    }
    if (HideWhenDone)
        HideOpaque();
}

void UI_FadeCtrl::Update(float dt)
{
    if (FirstFrame) {
        FirstFrame = false;
        // The first update applies the starting value, however long the frame before it took.
        dt = 0;
    }
    if (Rate == 0)
        return;
    // The opacity it sets marks the redraw (Apply): a fade from below 0 (a
    // wait before it shows) or above 1 changes nothing drawn until it enters
    // 0..1.
    bool done = false;
    if (ToAlpha > FromAlpha) {
        Alpha += dt * Rate;
        // From 0 to 1 at rate 2, steps of 0.25 s give 0.5, then 1, which ends it. The negated test
        // also ends a fade whose Alpha became NaN.
        done = !(Alpha - FromAlpha < ToAlpha - FromAlpha);
    } else {
        Alpha -= dt * Rate;
        done = !(FromAlpha - Alpha < FromAlpha - ToAlpha);
    }
    if (done)
        Finish();
    else
        Apply();
}

void UI_FadeCtrl::Finish()
{
    if (Rate == 0)
        return;
    Rate = 0;
    FirstFrame = false;
    if (HideWhenDone) {
        HideOpaque();
        // HideOpaque left Alpha at 1; the field still reports the target while the canvases stay
        // opaque.
        Alpha = ToAlpha;
        return;
    }
    // The last step may overshoot the target; the controls end at it.
    Alpha = ToAlpha;
    Apply();
}

void UI_FadeCtrl::HideOpaque()
{
    if (Owner)
        Owner->SetVisible(false);
    Alpha = 1;
    Apply();
}

void UI_FadeCtrl::Apply()
{
    VCObjectList* list = Owner ? Owner->GetObjectList() : nullptr;
    if (!list)
        return;
    const float opacity = std::clamp(Alpha, 0.0f, 1.0f);
    bool changed = false;
    for (int32_t i = 0; i < list->Count(); ++i) {
        VCObject* entry = list->GetItem(i);
        VisualComponent* control = entry ? entry->GetComponent() : nullptr;
        if (control && control->Canvas.Opacity != opacity) {
            control->Canvas.Opacity = opacity;
            changed = true;
        }
    }
    if (changed)
        MarkRedraw();
}
