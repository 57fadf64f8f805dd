/*
 * Each Update moves Current along the line from From to To and sets the owner's position from it,
 * until the distance covered reaches the length of the line. Finish then puts the screen on To,
 * and hiding waits for one more Update. Speed doubles as the running flag, so a slide needs a
 * StartSpeed other than 0.
 */
#include "graphics/controls/UI_SlideCtrl.h"

#include "graphics/controls/IScreen.h"
#include "graphics/controls/VCColor.h"
#include "graphics/display/Redraw.h"

#include <algorithm>

namespace {

// Longest step of one update: a stalled frame does not jump the screen.
constexpr float kMaxStep = 0.05f;

} // namespace

void UI_SlideCtrl::Start(Vector2<int32_t> from, Vector2<int32_t> to)
{
    From = from;
    To = to;
    Current = { float(from.x), float(from.y) };
    Speed = StartSpeed;
    FirstFrame = true;
    JustFinished = false;
}

void UI_SlideCtrl::SlideYTo(int32_t y)
{
    Vector2<int32_t> position;
    if (Owner)
        Owner->GetPosition(position.x, position.y);
    Start(position, { position.x, y });
}

void UI_SlideCtrl::Finish()
{
    if (Speed == 0)
        return;
    Speed = 0;
    FirstFrame = false;
    Current = { float(To.x), float(To.y) };
    if (Owner)
        Owner->SetPosition(To.x, To.y);
    JustFinished = true;
}

void UI_SlideCtrl::Update(float dt)
{
    // Time that passed before the slide began is not counted.
    if (FirstFrame) {
        FirstFrame = false;
        dt = 0;
    } else {
        dt = std::min(dt, kMaxStep);
    }
    if (Speed == 0) {
        if (JustFinished) {
            MarkRedraw();
            JustFinished = false;
            if (HideWhenDone && Owner)
                Owner->SetVisible(false);
        }
        return;
    }
    MarkRedraw();
    const Vector2<float> d { float(To.x) - float(From.x), float(To.y) - float(From.y) };
    const float length = d.Length();
    // A path without length ends here, before the division by length.
    if (!(length > 0)) {
        Finish();
        return;
    }
    Current += d * (dt * Speed / length);
    const Vector2<float> from { float(From.x), float(From.y) };
    const float covered = (Current - from).Length();
    // A step past To counts as arrival, so the overshoot never reaches the screen.
    if (!(covered < length)) {
        Finish();
        return;
    }
    const float fraction = covered / length;
    // From 1000 to 200, half the distance gives -800 * 0.25 + 1000 = 800.
    Speed = (EndSpeed - StartSpeed) * fraction * fraction + StartSpeed;
    if (Owner)
        Owner->SetPosition(TruncToInt(double(Current.x)), TruncToInt(double(Current.y)));
}
