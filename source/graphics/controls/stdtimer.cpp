/*
 * Turns a millisecond count into the steps of clocks updated once per frame. An update adds the
 * time since the last tick to Elapsed, steps when Period is reached, and asks for a redraw when
 * the next step is due. A clock that is not running or has no positive Period does nothing.
 */
#include "graphics/controls/stdtimer.h"

#include "engine/core/Clock.h"
#include "graphics/display/Redraw.h"

namespace stdtimer {

namespace {

TickSource g_source = nullptr;

} // namespace

void SetTickSource(TickSource source)
{
    g_source = source;
}

uint32_t TickMs()
{
    return uint32_t(g_source ? g_source() : GetTickMs());
}

void Timer::Update()
{
    Tick();
}

void Timer::Tick()
{
    const uint32_t now = TickMs();
    // Unsigned subtraction survives the wrap of the 32-bit count: from 4294967290 to 4 is 10 ms.
    const uint32_t elapsed = now - LastTick;
    LastTick = now;
    if (elapsed != 0)
        Rate = 1000.0f / float(elapsed);
    Delta = float(elapsed) / 1000.0f;
}

void Clock::Update()
{
    Advance();
    // Clocks are updated as they are drawn; a running one draws again when
    // its next step is due.
    if (Running && Period > 0)
        MarkRedrawAfter(double(Period - Elapsed));
}

void Clock::UpdateWithin(const DamageBox& box)
{
    Advance();
    if (Running && Period > 0)
        MarkRedrawAfterWithin(double(Period - Elapsed), box);
}

void Clock::Advance()
{
    if (!Running || !(Period > 0))
        return;
    Tick();
    Elapsed += Delta;
    if (Elapsed < Period)
        return;
    if (Mode == REPEATING) {
        // With Period 0.5 and Elapsed 1.25, two steps run and 0.25 carries over.
        const auto steps = int64_t(Elapsed / Period);
        Elapsed -= float(steps) * Period;
        for (int64_t i = 0; i < steps; ++i) {
            if (!Step()) {
                Running = false;
                Ended = true;
                return;
            }
        }
        return;
    }
    Step();
    Running = false;
    Ended = false;
}

void Clock::Resume()
{
    Running = true;
    // Moves LastTick to now without adding to Elapsed, which drops the paused time.
    Tick();
}

void Clock::Pause()
{
    Running = false;
}

void Clock::Stop()
{
    Elapsed = 0;
    Ended = false;
    Running = false;
}

void Clock::Restart()
{
    Elapsed = 0;
    Ended = false;
    Running = true;
    Tick();
}

} // namespace stdtimer
