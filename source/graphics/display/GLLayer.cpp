#include "graphics/display/GLLayer.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Each channel of a pixel times keep/255, rounded.
uint32_t Scaled(uint32_t pixel, uint32_t keep)
{
    uint32_t rb = (pixel & 0x00FF00FFu) * keep + 0x00800080u;
    uint32_t ag = ((pixel >> 8) & 0x00FF00FFu) * keep + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    ag = ((ag + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    return rb | (ag << 8);
}

// Lays `paint` over `count` pixels: paint + pixel * keep / 255 for each
// channel, rounded as Scaled rounds (which leaves a clear pixel clear).
void Blend(uint32_t* p, size_t count, uint32_t premultiplied, uint32_t keep)
{
    size_t i = 0;
#if defined(__SSE2__)
    // Four pixels at a time, each channel in 16 bits: c * keep + 128 is at
    // most 65,153 and adding its high byte stays below 65,536.
    const __m128i zero = _mm_setzero_si128();
    const __m128i scale = _mm_set1_epi16(int16_t(keep));
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i paint = _mm_set1_epi32(int32_t(premultiplied));
    auto scaled = [&](__m128i c) {
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(c, scale), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i low = scaled(_mm_unpacklo_epi8(pixels, zero));
        const __m128i high = scaled(_mm_unpackhi_epi8(pixels, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_add_epi8(_mm_packus_epi16(low, high), paint));
    }
#endif
    for (; i < count; ++i)
        p[i] = premultiplied + Scaled(p[i], keep);
}

uint32_t Channel(float value)
{
    return uint32_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// The whole numbers n with n + 0.5 in [from, to), clamped to [low, high]; empty
// when first > last. Coordinates far outside are clamped before they become
// integers.
bool CentresIn(float from, float to, int32_t low, int32_t high, int32_t& first, int32_t& last)
{
    const float a = std::max(std::ceil(from - 0.5f), float(low));
    const float b = std::min(std::ceil(to - 0.5f) - 1, float(high));
    if (!(a <= b))
        return false;
    first = int32_t(a);
    last = int32_t(b);
    return true;
}

// Threads that draw stripes of a layer beside the thread drawing the frame.
// Run is called from drawing threads, one at a time (m_running); the workers
// and that thread take the job's stripes under m_lock.
class StripeWorkers {
public:
    static StripeWorkers& Instance()
    {
        static StripeWorkers workers;
        return workers;
    }
    ~StripeWorkers()
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }
    // Threads besides the caller's.
    size_t Count() const { return m_threads.size(); }

    // job(0) .. job(jobs - 1), on the workers and this thread; returns when
    // all are done. done(i), when given, is called here for each job as
    // soon as it is finished, between this thread's own jobs.
    void Run(size_t jobs, const std::function<void(size_t)>& job, const std::function<void(size_t)>& done)
    {
        std::lock_guard<std::mutex> running(m_running);
        std::unique_lock<std::mutex> lock(m_lock);
        m_job = &job;
        m_jobs = jobs;
        m_next = 0;
        m_done = 0;
        m_finishedJobs.assign(jobs, 0);
        ++m_generation;
        lock.unlock();
        m_wake.notify_all();
        lock.lock();
        size_t handed = 0;
        for (;;) {
            // What is finished goes on first: the workers fill meanwhile.
            while (handed < m_done) {
                const size_t index = m_finishedJobs[handed++];
                if (done) {
                    lock.unlock();
                    done(index);
                    lock.lock();
                }
            }
            if (m_next < m_jobs) {
                RunOne(lock);
                continue;
            }
            if (handed == m_jobs)
                break;
            m_waiting = true;
            m_finished.wait(lock, [&] { return m_done > handed; });
            m_waiting = false;
        }
        m_job = nullptr;
        m_jobs = 0;
    }

private:
    StripeWorkers()
    {
        // Three at most: the driver's own threads draw the frame meanwhile.
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned count = std::min(cores > 1 ? cores - 1 : 0u, 3u);
        for (unsigned i = 0; i < count; ++i)
            m_threads.emplace_back([this] { Work(); });
    }

    void Work()
    {
        uint64_t seen = 0;
        std::unique_lock<std::mutex> lock(m_lock);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stop || m_generation != seen; });
            if (m_stop)
                return;
            seen = m_generation;
            Drain(lock);
        }
    }

    // Runs the job's stripes left until none is; entered and left with m_lock held.
    void Drain(std::unique_lock<std::mutex>& lock)
    {
        while (m_next < m_jobs)
            RunOne(lock);
    }

    // Runs the next stripe; entered and left with m_lock held.
    void RunOne(std::unique_lock<std::mutex>& lock)
    {
        const size_t index = m_next++;
        const std::function<void(size_t)>* job = m_job;
        lock.unlock();
        (*job)(index);
        lock.lock();
        m_finishedJobs[m_done++] = index;
        if (m_waiting)
            m_finished.notify_one();
    }

    std::mutex m_running;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_finished;
    const std::function<void(size_t)>* m_job { nullptr };
    size_t m_jobs { 0 };
    size_t m_next { 0 };
    size_t m_done { 0 };
    // The jobs in the order they finished; the first m_done are.
    std::vector<size_t> m_finishedJobs;
    // The calling thread waits for a job to finish.
    bool m_waiting { false };
    uint64_t m_generation { 0 };
    bool m_stop { false };
    std::vector<std::thread> m_threads;
};

// Below this many shapes a layer is drawn on the calling thread: waking the
// workers costs about what a few thousand segments do.
constexpr size_t kStripedShapes = 4000;

} // namespace

void SoftwareLayer::Size(int32_t left, int32_t bottom, int32_t width, int32_t height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    m_left = left;
    m_bottom = bottom;
    m_width = width;
    m_height = height;
    m_firstColumn = left;
    m_lastColumn = left + width - 1;
    m_pixels.resize(size_t(m_width) * size_t(m_height));
    m_cellColumns = (m_width + kCellWidth - 1) / kCellWidth;
    m_cellRows = (m_height + kCellHeight - 1) / kCellHeight;
    m_cells.assign(size_t(m_cellColumns) * size_t(m_cellRows), 0);
    m_data = m_pixels.empty() ? nullptr : m_pixels.data();
    m_cellData = m_cells.data();
}

SoftwareLayer::SoftwareLayer(const SoftwareLayer& whole, int32_t first, int32_t last)
    : m_left(whole.m_left)
    , m_bottom(whole.m_bottom)
    , m_width(whole.m_width)
    , m_height(whole.m_height)
    , m_firstColumn(first)
    , m_lastColumn(last)
    , m_data(whole.m_data)
    , m_cellData(whole.m_cellData)
    , m_cellColumns(whole.m_cellColumns)
    , m_cellRows(whole.m_cellRows)
{
}

void SoftwareLayer::Begin(int32_t left, int32_t bottom, int32_t width, int32_t height)
{
    Size(left, bottom, width, height);
    std::fill(m_pixels.begin(), m_pixels.end(), 0u);
}

void SoftwareLayer::Draw(int32_t left, int32_t bottom, int32_t width, int32_t height, size_t shapes,
                         const std::function<void(SoftwareLayer& stripe)>& draw,
                         const std::function<void(int32_t first, int32_t last)>& finished)
{
    if (shapes < kStripedShapes || width < 2 * kCellWidth || StripeWorkers::Instance().Count() == 0) {
        Begin(left, bottom, width, height);
        if (Empty())
            return;
        draw(*this);
        if (finished)
            finished(m_firstColumn, m_lastColumn);
        return;
    }
    Size(left, bottom, width, height);
    if (Empty())
        return;
    // Stripes of whole cells, so no two threads mark one cell; two for each
    // thread, as lines crowd in parts of a chart.
    StripeWorkers& workers = StripeWorkers::Instance();
    const size_t cells = size_t(m_cellColumns);
    const size_t stripes = std::min(cells, (workers.Count() + 1) * 2);
    auto first = [&](size_t i) { return m_left + int32_t(cells * i / stripes) * kCellWidth; };
    auto last = [&](size_t i) {
        return std::min(m_left + m_width, m_left + int32_t(cells * (i + 1) / stripes) * kCellWidth) - 1;
    };
    std::function<void(size_t)> done;
    if (finished)
        done = [&](size_t i) { finished(first(i), last(i)); };
    workers.Run(
        stripes,
        [&](size_t i) {
            std::fill(m_data + size_t(first(i) - m_left) * size_t(m_height),
                      m_data + size_t(last(i) + 1 - m_left) * size_t(m_height), 0u);
            SoftwareLayer stripe(*this, first(i), last(i));
            draw(stripe);
        },
        done);
}

uint32_t SoftwareLayer::Pixel(int32_t x, int32_t y) const
{
    if (!m_data || x < m_left || y < m_bottom || x >= m_left + m_width || y >= m_bottom + m_height)
        return 0;
    return m_data[size_t(x - m_left) * size_t(m_height) + size_t(y - m_bottom)];
}

SoftwareLayer::Paint SoftwareLayer::PaintOf(const float rgba[4])
{
    const float alpha = std::clamp(rgba[3], 0.0f, 1.0f);
    const uint32_t a = Channel(alpha);
    Paint paint;
    paint.premultiplied = Channel(rgba[0] * alpha) | (Channel(rgba[1] * alpha) << 8) |
                          (Channel(rgba[2] * alpha) << 16) | (a << 24);
    paint.keep = 255 - a;
    return paint;
}

void SoftwareLayer::Plot(int32_t x, int32_t y, const Paint& paint)
{
    MarkCell(x, y);
    uint32_t& p = m_data[size_t(x - m_left) * size_t(m_height) + size_t(y - m_bottom)];
    // A channel of the paint is at most its alpha, and what stays of the
    // pixel under it at most 255 less that alpha: the sum stays in its byte.
    p = paint.keep == 0 || p == 0 ? paint.premultiplied : paint.premultiplied + Scaled(p, paint.keep);
}

void SoftwareLayer::FillColumn(int32_t x, int32_t from, int32_t to, const Paint& paint)
{
    const size_t column = size_t((x - m_left) / kCellWidth);
    for (int32_t row = (from - m_bottom) / kCellHeight; row <= (to - m_bottom) / kCellHeight; ++row)
        m_cellData[size_t(row) * size_t(m_cellColumns) + column] = 1;
    uint32_t* p = &m_data[size_t(x - m_left) * size_t(m_height) + size_t(from - m_bottom)];
    const size_t count = size_t(to - from + 1);
    if (paint.keep == 0)
        std::fill_n(p, count, paint.premultiplied);
    else
        Blend(p, count, paint.premultiplied, paint.keep);
}

void SoftwareLayer::Segment(float x0, float y0, float x1, float y1, const Paint& paint)
{
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return;
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    const bool alongX = std::fabs(dx) >= std::fabs(dy);
    // The major axis: one pixel for each pixel centre from the start
    // (included) to the end (left out); on the minor axis the pixel whose
    // centre lies within half a pixel of the line there.
    const float start = alongX ? x0 : y0;
    const float end = alongX ? x1 : y1;
    const float major = alongX ? dx : dy;
    if (major == 0)
        return;
    const float slope = (alongX ? dy : dx) / major;
    const float minorStart = alongX ? y0 : x0;
    const int32_t low = alongX ? m_firstColumn : m_bottom;
    const int32_t high = alongX ? m_lastColumn : m_bottom + m_height - 1;
    const float minorLow = float(alongX ? m_bottom : m_firstColumn);
    const float minorEnd = float(alongX ? m_bottom + m_height : m_lastColumn + 1);
    int32_t first = 0, last = 0;
    if (major > 0) {
        if (!CentresIn(start, end, low, high, first, last))
            return;
    } else {
        // Centres in (end, start]: those of [-start, -end) turned back.
        int32_t a = 0, b = 0;
        if (!CentresIn(-start, -end, -high - 1, -low - 1, a, b))
            return;
        first = -b - 1;
        last = -a - 1;
    }
    if (alongX) {
        for (int32_t n = first; n <= last; ++n) {
            const float minor = std::floor(minorStart + (float(n) + 0.5f - start) * slope);
            if (minor >= minorLow && minor < minorEnd)
                Plot(n, int32_t(minor), paint);
        }
        return;
    }
    for (int32_t n = first; n <= last; ++n) {
        const float minor = std::floor(minorStart + (float(n) + 0.5f - start) * slope);
        if (minor >= minorLow && minor < minorEnd)
            Plot(int32_t(minor), n, paint);
    }
}

bool SoftwareLayer::Ordered(const float* xy, size_t stride, size_t count)
{
    float before = -kOrderedReach;
    for (size_t i = 0; i < count; ++i) {
        const float x = xy[i * stride];
        // Not a number fails both.
        if (!(x >= before) || !(x <= kOrderedReach))
            return false;
        before = x;
    }
    return true;
}

void SoftwareLayer::NearColumns(const float* xy, size_t step, size_t count, size_t& from, size_t& end) const
{
    // Within kOrderedReach of 0 rounding moves a lit pixel well under a
    // pixel, so three pixels of room on each side are plenty.
    const float low = float(m_firstColumn) - 3;
    const float high = float(m_lastColumn + 1) + 3;
    auto firstOver = [&](float limit, bool orEqual) {
        size_t lo = 0, hi = count;
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            const float x = xy[mid * step];
            if (orEqual ? x >= limit : x > limit)
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    };
    // The segment ending at the first point at or right of `low` may reach
    // in; none starting right of `high` does.
    const size_t at = firstOver(low, true);
    from = at > 0 ? at - 1 : 0;
    end = std::min(firstOver(high, false), count > 0 ? count - 1 : 0);
}

void SoftwareLayer::LineStrip(const float* xy, size_t stride, size_t count, const float rgba[4], bool ordered)
{
    if (count < 2 || Empty())
        return;
    const Paint paint = PaintOf(rgba);
    if (!Striped() && !ordered) {
        for (size_t i = 0; i + 1 < count; ++i) {
            const float* a = xy + i * stride;
            const float* b = a + stride;
            Segment(a[0], a[1], b[0], b[1], paint);
        }
        return;
    }
    // A stripe (or a narrow layer under a long series) passes over the
    // segments beside it: what a segment lights lies within a pixel of its
    // ends, give or take rounding where x is huge.
    const float first = float(m_firstColumn);
    const float end = float(m_lastColumn + 1);
    size_t from = 0, last = count - 1;
    if (ordered)
        NearColumns(xy, stride, count, from, last);
    for (size_t i = from; i < last; ++i) {
        const float* a = xy + i * stride;
        const float* b = a + stride;
        const float margin = 2 + 1e-6f * std::max(std::fabs(a[0]), std::fabs(b[0]));
        if (std::max(a[0], b[0]) + margin < first || std::min(a[0], b[0]) - margin > end)
            continue;
        Segment(a[0], a[1], b[0], b[1], paint);
    }
}

void SoftwareLayer::Band(const float* xy, size_t stride, size_t count, const float rgba[4], bool ordered)
{
    if (count < 4 || Empty())
        return;
    const Paint paint = PaintOf(rgba);
    const int32_t top = m_bottom + m_height - 1;
    // Pairs [from, end): only those near the columns are looked at.
    size_t from = 0, end = count / 2 - 1;
    if (ordered)
        NearColumns(xy, 2 * stride, count / 2, from, end);
    for (size_t i = 2 * from; i < 2 * end; i += 2) {
        // The pair's points p (first) and q, the next pair's p' and q': the
        // strip's triangles p q p' and q p' q' meet on the diagonal q p'.
        const float* p = xy + i * stride;
        const float* q = p + stride;
        const float* p2 = q + stride;
        const float* q2 = p2 + stride;
        const float x0 = p[0];
        const float x1 = p2[0];
        if (!std::isfinite(x0) || !std::isfinite(x1) || !(x1 > x0))
            continue;
        const float a0 = p[1], b0 = q[1], a1 = p2[1], b1 = q2[1];
        if (!std::isfinite(a0) || !std::isfinite(b0) || !std::isfinite(a1) || !std::isfinite(b1))
            continue;
        int32_t first = 0, last = 0;
        if (!CentresIn(x0, x1, m_firstColumn, m_lastColumn, first, last))
            continue;
        const float span = x1 - x0;
        for (int32_t x = first; x <= last; ++x) {
            const float t = (float(x) + 0.5f - x0) / span;
            const float a = a0 + t * (a1 - a0);
            const float b = b0 + t * (b1 - b0);
            const float d = b0 + t * (a1 - b0);
            // Each triangle on its own: where the edges cross, the two
            // overlap and GL lays a translucent colour there twice.
            int32_t from = 0, to = 0, from2 = 0, to2 = 0;
            const bool one = CentresIn(std::min(a, d), std::max(a, d), m_bottom, top, from, to);
            const bool two = CentresIn(std::min(b, d), std::max(b, d), m_bottom, top, from2, to2);
            if (one && two && (to + 1 == from2 || to2 + 1 == from)) {
                // Side by side (the edges do not cross here): one run.
                FillColumn(x, std::min(from, from2), std::max(to, to2), paint);
                continue;
            }
            if (one)
                FillColumn(x, from, to, paint);
            if (two)
                FillColumn(x, from2, to2, paint);
        }
    }
}

const SoftwareLayer::Paint& SoftwareLayer::CachedPaint(const float rgba[4])
{
    if (!std::equal(rgba, rgba + 4, m_cachedColour)) {
        std::copy(rgba, rgba + 4, m_cachedColour);
        m_cachedPaint = PaintOf(rgba);
    }
    return m_cachedPaint;
}

void SoftwareLayer::Rect(float x0, float y0, float x1, float y1, const float rgba[4])
{
    if (Empty() || !std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return;
    int32_t first = 0, last = 0, from = 0, to = 0;
    if (!CentresIn(std::min(x0, x1), std::max(x0, x1), m_firstColumn, m_lastColumn, first, last) ||
        !CentresIn(std::min(y0, y1), std::max(y0, y1), m_bottom, m_bottom + m_height - 1, from, to))
        return;
    const Paint& paint = CachedPaint(rgba);
    for (int32_t x = first; x <= last; ++x)
        FillColumn(x, from, to, paint);
}
