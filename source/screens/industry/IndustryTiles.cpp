/*
 * Turns sector values into coloured treemap rectangles and finds the one under a point, beside
 * small helpers for grid scrolling, summary loading, control names and bar lengths. A rising or
 * falling walk keeps the heavy values, and LayoutSet then places them and stores a colour in each
 * rectangle's tag. The functions keep no state between calls.
 */
#include "screens/industry/IndustryTiles.h"

#include "datacenter/GameCenter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace industry {

namespace {

constexpr double kAmountScale = 10000.0;

// Relies on values sorted in descending order: once one falls below the share, later ones weigh
// less against a larger sum, so the set stays an unbroken run whose indexes map back to tiles.
// Ratios 60, 30, 10, 3 give sums 60, 90, 100, 103; 3 / 103 is under 4 %, so three enter.
std::vector<TreemapItem> WalkSet(const std::vector<float>& values, int32_t kind, bool rising)
{
    std::vector<TreemapItem> set;
    double sum = 0;
    const size_t n = values.size();
    for (size_t k = 0; k < n; ++k) {
        const float value = values[rising ? k : n - 1 - k];
        const double weight = TreemapWeight(value, kind);
        sum += weight;
        if (weight <= 0 || sum <= 0)
            continue;
        // Weights carry no sign, so the value itself is tested; values of the other sign still add
        // to the sum.
        if (weight / sum >= kTileShare && (rising ? value > 0 : value < 0))
            set.push_back(TreemapItem { weight, 0 });
    }
    return set;
}

} // namespace

double TreemapWeight(float value, int32_t kind)
{
    if (!std::isfinite(value))
        return 0;
    switch (kind) {
    case ValueAmount: return std::fabs(double(value) / kAmountScale);
    case ValueRatio:
    case ValueChangePercent: return std::fabs(double(value));
    default: return 0;
    }
}

std::vector<TreemapItem> RisingSet(const std::vector<float>& values, int32_t kind)
{
    return WalkSet(values, kind, true);
}

std::vector<TreemapItem> FallingSet(const std::vector<float>& values, int32_t kind)
{
    return WalkSet(values, kind, false);
}

uint64_t TileColour(size_t i, size_t n, bool rising)
{
    // With i below n, t stays under 1 and the end colour is not reached: rising, 2 of 4 gives t =
    // 0.5 and (122, 9, 18).
    const float t = n > 0 ? float(i) / float(n) : 0.0f;
    int32_t r, g, b;
    if (rising) {
        r = int32_t(181 - 117 * t);
        g = int32_t(18 - 18 * t);
        b = int32_t(36 - 36 * t);
    } else {
        r = int32_t(10 - 10 * t);
        g = int32_t(169 - 105 * t);
        b = int32_t(10 - 10 * t);
    }
    auto channel = [](int32_t c) { return uint64_t(std::clamp(c, 0, 255)); };
    return channel(r) + 256 * channel(g) + 65536 * channel(b);
}

std::vector<TreemapRect> LayoutSet(const std::vector<TreemapItem>& set, bool rising, int32_t width, int32_t height)
{
    if (set.empty() || width <= 0 || height <= 0)
        return {};
    SquarifiedTreemap treemap;
    std::vector<TreemapRect> rects = treemap.Layout(set, true, 0, 0, width, height);
    for (size_t i = 0; i < rects.size(); ++i)
        rects[i].tag = TileColour(i, set.size(), rising);
    return rects;
}

int32_t HitRect(const std::vector<TreemapRect>& rects, int32_t x, int32_t y, int32_t dx)
{
    for (size_t i = 0; i < rects.size(); ++i) {
        const TreemapRect& r = rects[i];
        // Position and size are truncated separately: x from 10.6 to 20.4 gives left 10 and width
        // 9, so 11 to 18 hit.
        const int32_t left = int32_t(r.x0) + dx, top = int32_t(r.y0);
        const int32_t w = int32_t(r.x1 - r.x0), h = int32_t(r.y1 - r.y0);
        if (x > left && x < left + w && y > top && y < top + h)
            return int32_t(i);
    }
    return -1;
}

int32_t GridScrollMax(size_t cells, int32_t cellHeight, int32_t panelHeight)
{
    // Rounds up to whole rows: 7 cells make 3 rows, and at height 40 in a panel of 100 the maximum
    // is 20.
    const int64_t rows = int64_t((cells + 2) / 3);
    return int32_t(std::max<int64_t>(0, rows * cellHeight - panelHeight));
}

void BuildOrAskSummaries(int32_t dayTab, GameCenter* center, const std::function<void()>& build,
                         const std::function<void(GameCenter&)>& ask)
{
    if (dayTab == 0) {
        build();
        return;
    }
    if (!center)
        return;
    bool filled = true;
    for (auto& summary : center->sectorSummaries)
        filled = filled && summary.Count() > 0;
    if (filled)
        build();
    else
        ask(*center);
}

std::string Numbered(const char* format, int32_t i)
{
    char name[48];
    std::snprintf(name, sizeof name, format, int(i));
    return name;
}

double BarFraction(double value, double m)
{
    // Written as a negated test so that NaN is turned away along with zero and negative values.
    if (!(m > 0) || !std::isfinite(m))
        return 0;
    const double f = std::fabs(value) / m;
    if (!std::isfinite(f))
        return 0;
    return std::clamp(f, 0.0, 1.0);
}

} // namespace industry
