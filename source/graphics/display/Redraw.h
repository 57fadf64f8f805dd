#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

struct DamageBox;

// Whether what the windows show may have changed since they were last drawn.
// The shell keeps ticking on its period but draws a window only after a mark:
// input, a delivered message (a feed update only when it changed a shown
// value), a changed control or screen, a loaded picture, a running
// animation. One mark for the whole process: a change draws every window
// once more.
//
// Threads: MarkRedraw from any thread; the timed marks and RedrawGeneration
// on the frame thread.

// Something changed: the next frame is drawn.
void MarkRedraw();
// Something will change by itself in `seconds` (a caret blink, a tooltip's
// delay): a frame is drawn once that time has come. The earliest time wins;
// 0 or less marks now, and a wait past any clock (an infinity) marks nothing.
void MarkRedrawAfter(double seconds);
// A timed mark for a change that stays inside `box` (window pixels): a
// caret's blink. A frame that only such marks call for is drawn inside
// their boxes, without looking over the rest of the window.
void MarkRedrawAfterWithin(double seconds, const DamageBox& box);
// A change that stays inside `box` (window pixels): a figure written again
// in its own label. A frame that only such marks and the boxed timed ones
// call for is drawn inside their boxes, without looking over the rest of
// the window. Frame thread; made while painting or held back by a capture,
// it counts as a mark of the whole window.
void MarkRedrawWithin(const DamageBox& box);
// Whether every mark since the count stood at `generation` was kept inside
// a box (MarkRedrawWithin, MarkRedrawAfterWithin); `boxes` then holds those
// boxes. False when nothing was marked since.
bool RedrawWithinSince(uint64_t generation, std::vector<DamageBox>& boxes);
// Counts the marks, a timed mark whose time has come included. A window that
// noted the count when it last drew must draw again when it differs.
uint64_t RedrawGeneration();
// Seconds until the earliest timed mark is due; negative for none.
double SecondsUntilTimedRedraw();

// Painting on this thread while one lives (the shell holds one around each
// window's drawing). What a paint shows must not change by painting it: a
// mark made then would draw the next frame and the window would never rest,
// so such a mark is a fault, counted and reported on stderr (it still draws
// the next frame, so nothing goes unshown).
class RedrawPaintScope {
public:
    RedrawPaintScope();
    ~RedrawPaintScope();
    RedrawPaintScope(const RedrawPaintScope&) = delete;
    RedrawPaintScope& operator=(const RedrawPaintScope&) = delete;
};
// The controls' per-frame update, run by the desktop just before it draws
// each panel: while one lives this thread is not painting, and what the
// update finds changed (a bar that follows its moved owner) is a change to
// draw, not a fault.
class RedrawUpdatePass {
public:
    RedrawUpdatePass();
    ~RedrawUpdatePass();
    RedrawUpdatePass(const RedrawUpdatePass&) = delete;
    RedrawUpdatePass& operator=(const RedrawUpdatePass&) = delete;

private:
    int m_painting;
};
// Whether this thread is painting now.
bool RedrawPainting();
// Marks made while painting since the process began (any thread).
uint64_t RedrawMarksWhilePainting();

// Test seam: the millisecond clock of the timed marks (null: GetTickMs).
void SetRedrawClock(std::function<uint64_t()> tickMs);

// Holds back the marks this thread makes while it lives, so that the caller
// can decide whether a change is shown at all (a quote for a row scrolled out
// of view). The innermost capture collects; what it holds back is dropped
// unless the caller passes it on.
class RedrawCapture {
public:
    RedrawCapture();
    ~RedrawCapture();
    RedrawCapture(const RedrawCapture&) = delete;
    RedrawCapture& operator=(const RedrawCapture&) = delete;

    // Whether a mark was held back since the capture began or the last Take.
    bool Take();
    // Marks past this capture: the enclosing capture, or the windows.
    void Pass();

private:
    friend void MarkRedraw();
    RedrawCapture* m_outer;
    bool m_marked { false };
};

// Marks a redraw when it goes out of scope if what `shown` returns (a tuple
// of the values a paint reads) differs from what it returned at the start:
// a feed repeats itself, and a repeat must not draw the window again.
template <typename Shown>
class RedrawWhenChanged {
public:
    explicit RedrawWhenChanged(Shown shown) : m_shown(std::move(shown)), m_before(m_shown()) { }
    ~RedrawWhenChanged()
    {
        if (!(m_shown() == m_before))
            MarkRedraw();
    }
    RedrawWhenChanged(const RedrawWhenChanged&) = delete;
    RedrawWhenChanged& operator=(const RedrawWhenChanged&) = delete;

private:
    Shown m_shown;
    decltype(std::declval<Shown&>()()) m_before;
};
