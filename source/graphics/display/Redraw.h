#pragma once

#include <cstdint>
#include <functional>

// Whether what the windows show may have changed since they were last drawn.
// The shell keeps ticking on its period but draws a window only after a mark:
// input, a delivered message, a changed control or screen, a loaded picture,
// a running animation. One mark for the whole process: a change draws every
// window once more.
//
// Threads: MarkRedraw from any thread; the timed marks and RedrawGeneration
// on the frame thread.

// Something changed: the next frame is drawn.
void MarkRedraw();
// Something will change by itself in `seconds` (a caret blink, a tooltip's
// delay): a frame is drawn once that time has come. The earliest time wins.
void MarkRedrawAfter(double seconds);
// Counts the marks, a timed mark whose time has come included. A window that
// noted the count when it last drew must draw again when it differs.
uint64_t RedrawGeneration();
// Seconds until the earliest timed mark is due; negative for none.
double SecondsUntilTimedRedraw();

// Test seam: the millisecond clock of the timed marks (null: GetTickMs).
void SetRedrawClock(std::function<uint64_t()> tickMs);
