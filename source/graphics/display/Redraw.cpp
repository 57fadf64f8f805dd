#include "graphics/display/Redraw.h"

#include "engine/core/CheckedNumber.h"
#include "engine/core/Clock.h"
#include "graphics/display/FrameDamage.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <limits>
#include <optional>

namespace {

std::atomic<uint64_t> g_generation { 0 };
// Frame thread only: the earliest timed mark (ms of the clock), 0 for none,
// and whether it (with every other mark due then) stays inside g_dueBox.
uint64_t g_dueMs = 0;
bool g_dueWithin = false;
DamageBox g_dueBox;
// The count at the last mark not kept inside a box, and the boxes of the
// boxed marks since, each with the count it made (frame thread).
std::atomic<uint64_t> g_lastWhole { 0 };
struct BoxedMark {
    uint64_t generation;
    DamageBox box;
};
std::vector<BoxedMark> g_boxedMarks;
// A window that drew long ago has more than these to catch up with: it is
// drawn as for any mark.
constexpr size_t kMostBoxedMarks = 16;
std::function<uint64_t()> g_redrawClock;
thread_local RedrawCapture* g_capture = nullptr;
thread_local int g_painting = 0;
std::atomic<uint64_t> g_marksWhilePainting { 0 };
// The first few are reported, then one in this many: a fault that repeats
// every frame must not flood the log.
constexpr uint64_t kPaintMarkReportEvery = 1024;
constexpr uint64_t kPaintMarksReportedFirst = 3;

uint64_t RedrawNowMs()
{
    return g_redrawClock ? g_redrawClock() : GetTickMs();
}

// A mark that reaches the windows; made while painting it is a fault.
void MarkWindows()
{
    if (g_painting > 0) {
        const uint64_t count = g_marksWhilePainting.fetch_add(1, std::memory_order_relaxed) + 1;
        if (count <= kPaintMarksReportedFirst || count % kPaintMarkReportEvery == 0)
            std::fprintf(stderr, "ERROR: a redraw was marked while painting (%llu so far)\n",
                         static_cast<unsigned long long>(count));
    }
    const uint64_t generation = g_generation.fetch_add(1, std::memory_order_relaxed) + 1;
    uint64_t last = g_lastWhole.load(std::memory_order_relaxed);
    while (last < generation && !g_lastWhole.compare_exchange_weak(last, generation, std::memory_order_relaxed)) {
    }
}

// One more timed mark due at `due`; `box` null: not kept inside a box.
void SetDue(uint64_t due, const DamageBox* box)
{
    if (g_dueMs == 0 || due < g_dueMs) {
        g_dueMs = due;
        g_dueWithin = box != nullptr;
        if (box)
            g_dueBox = *box;
    } else if (due == g_dueMs) {
        if (!box)
            g_dueWithin = false;
        else if (g_dueWithin)
            g_dueBox = { std::min(g_dueBox.left, box->left), std::min(g_dueBox.top, box->top),
                         std::max(g_dueBox.right, box->right), std::max(g_dueBox.bottom, box->bottom) };
    }
}

// One more mark, kept inside `box` (frame thread).
void MarkBoxed(const DamageBox& box)
{
    const uint64_t generation = g_generation.fetch_add(1, std::memory_order_relaxed) + 1;
    if (g_boxedMarks.size() >= kMostBoxedMarks)
        g_boxedMarks.erase(g_boxedMarks.begin());
    g_boxedMarks.push_back({ generation, box });
}

std::optional<uint64_t> DueIn(double seconds)
{
    // At least one millisecond ahead, so a due time of 0 stays "none". A wait
    // past any clock (an infinity from a rate of 0) is no wait at all.
    const std::optional<uint64_t> wait = CheckedInt<uint64_t>(seconds * 1000.0 + 0.999);
    if (!wait || *wait > std::numeric_limits<uint64_t>::max() - RedrawNowMs())
        return std::nullopt;
    return RedrawNowMs() + *wait;
}

} // namespace

void MarkRedraw()
{
    // A capture's owner decides (a paint that shows something for one
    // drawing and puts it back drops what it held).
    if (RedrawCapture* capture = g_capture) {
        capture->m_marked = true;
        return;
    }
    MarkWindows();
}

RedrawCapture::RedrawCapture() : m_outer(g_capture) { g_capture = this; }

RedrawCapture::~RedrawCapture() { g_capture = m_outer; }

bool RedrawCapture::Take()
{
    const bool marked = m_marked;
    m_marked = false;
    return marked;
}

void RedrawCapture::Pass()
{
    if (m_outer)
        m_outer->m_marked = true;
    else
        MarkWindows();
}

RedrawPaintScope::RedrawPaintScope() { ++g_painting; }

RedrawPaintScope::~RedrawPaintScope() { --g_painting; }

RedrawUpdatePass::RedrawUpdatePass() : m_painting(g_painting) { g_painting = 0; }

RedrawUpdatePass::~RedrawUpdatePass() { g_painting = m_painting; }

bool RedrawPainting() { return g_painting > 0; }

uint64_t RedrawMarksWhilePainting()
{
    return g_marksWhilePainting.load(std::memory_order_relaxed);
}

void MarkRedrawAfter(double seconds)
{
    if (!(seconds > 0)) {
        MarkRedraw();
        return;
    }
    if (const std::optional<uint64_t> due = DueIn(seconds))
        SetDue(*due, nullptr);
}

void MarkRedrawAfterWithin(double seconds, const DamageBox& box)
{
    // Due now, it is drawn as any mark: there is no later frame to keep it in.
    if (!(seconds > 0)) {
        MarkRedraw();
        return;
    }
    if (box.Empty())
        return;
    if (const std::optional<uint64_t> due = DueIn(seconds))
        SetDue(*due, &box);
}

void MarkRedrawWithin(const DamageBox& box)
{
    if (g_capture || g_painting > 0 || box.Empty()) {
        MarkRedraw();
        return;
    }
    MarkBoxed(box);
}

uint64_t RedrawGeneration()
{
    if (g_dueMs != 0 && RedrawNowMs() >= g_dueMs) {
        g_dueMs = 0;
        if (g_dueWithin && !g_capture && g_painting == 0) {
            MarkBoxed(g_dueBox);
        } else {
            MarkRedraw();
        }
    }
    return g_generation.load(std::memory_order_relaxed);
}

bool RedrawWithinSince(uint64_t generation, std::vector<DamageBox>& boxes)
{
    boxes.clear();
    const uint64_t now = RedrawGeneration();
    if (now == generation || g_lastWhole.load(std::memory_order_relaxed) > generation)
        return false;
    // Every mark since was boxed: each must still be held.
    for (const BoxedMark& mark : g_boxedMarks)
        if (mark.generation > generation)
            boxes.push_back(mark.box);
    return boxes.size() == now - generation;
}

double SecondsUntilTimedRedraw()
{
    if (g_dueMs == 0)
        return -1;
    const uint64_t now = RedrawNowMs();
    return now >= g_dueMs ? 0.0 : double(g_dueMs - now) / 1000.0;
}

void SetRedrawClock(std::function<uint64_t()> tickMs)
{
    g_redrawClock = std::move(tickMs);
    g_dueMs = 0;
    g_boxedMarks.clear();
}
