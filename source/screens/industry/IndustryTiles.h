#pragma once

#include "chart/SquarifiedTreemap.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The industry page's sectors, cells and treemap sets, apart from any
// control so that the rules can be tried on their own.

// One sector row of the industry tab: a ranking row and, when it weighs
// enough, a treemap tile.
struct IndustryTile {
    int32_t rowTop { 0 }; // pixels from the ranking list's top
    int32_t rowHeight { 0 };
    std::string key;
    std::string name;
    float value { 0 }; // by the value kind: amount, ratio or change percent
    std::string valueText;
    float change { 0 };
    float changePercent { 0 };
    std::string changeText;
};

// One concept or business group of a grid.
struct IndustryCell {
    std::string name;
    float share { 0 }; // of the market value, in percent
    bool selected { false };
};

class GameCenter;

namespace industry {

// What a tile's value holds.
enum ValueKind : int32_t { ValueAmount = 0, ValueRatio = 1, ValueChangePercent = 2 };

// A set member must weigh at least this share of the running sum.
constexpr double kTileShare = 0.04;

// The treemap weight of a value: amounts in ten thousands, the other kinds
// as they are; 0 for an unknown kind and for a value that is not finite.
double TreemapWeight(float value, int32_t kind);

// The rising set of tiles sorted largest first: walking from the first, a
// positive tile enters when its weight is at least 4 % of the running sum
// (itself included). Weights of 0 never enter. Tile i of the set is tiles[i].
std::vector<TreemapItem> RisingSet(const std::vector<float>& values, int32_t kind);
// The falling set: the same walk from the last tile, negative values only.
// Set member i is tiles[count - 1 - i].
std::vector<TreemapItem> FallingSet(const std::vector<float>& values, int32_t kind);

// The packed colour (R + 256 G + 65536 B) of rectangle i of n: rising from
// (181, 18, 36) towards (64, 0, 0), falling from (10, 169, 10) towards
// (0, 64, 0).
uint64_t TileColour(size_t i, size_t n, bool rising);

// Lays a set out in a width x height box; every rectangle carries its
// colour in its tag. An empty set gives no rectangles.
std::vector<TreemapRect> LayoutSet(const std::vector<TreemapItem>& set, bool rising, int32_t width, int32_t height);

// The rectangle index whose integer-truncated box holds (x, y) strictly,
// or -1.
int32_t HitRect(const std::vector<TreemapRect>& rects, int32_t x, int32_t y, int32_t dx);

// The largest scroll position of a three-column grid of `cells` cells of
// height `cellHeight` in a panel `panelHeight` high.
int32_t GridScrollMax(size_t cells, int32_t cellHeight, int32_t panelHeight);

// A day tab chosen: today's tab (0) and the summaries of every period held
// already are built at once; otherwise `ask` requests the summaries. Nothing
// happens for a past tab without a data center.
void BuildOrAskSummaries(int32_t dayTab, GameCenter* center, const std::function<void()>& build,
                         const std::function<void(GameCenter&)>& ask);

// "name%d" with `i`, for the numbered controls of a layout.
std::string Numbered(const char* format, int32_t i);

// A bar's share of its cell, |value| / m, with 0 for m = 0 or a share that
// is not finite, clamped to 0..1.
double BarFraction(double value, double m);

} // namespace industry
