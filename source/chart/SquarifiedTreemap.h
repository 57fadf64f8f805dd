#pragma once

#include <cstdint>
#include <vector>

struct TreemapItem {
    double weight { 0 };
    uint64_t tag { 0 }; // the caller's, carried to the item's rectangle
};

struct TreemapRect {
    uint64_t tag { 0 };
    double x0 { 0 }, y0 { 0 }, x1 { 0 }, y1 { 0 };
};

// Divides a rectangle into one rectangle per weighted item, in the items'
// order, each with an area proportional to its weight and an aspect ratio
// as close to 1 as the squarified method allows. Coordinates are the
// caller's; nothing assumes which way y grows. One object per layout run:
// a second run appends to the first run's results.
class SquarifiedTreemap {
public:
    SquarifiedTreemap() = default;

    // With `scale`, the weights are first scaled to add up to the area. An
    // item of weight 0 (or all weights 0 with scaling) stops the layout: it
    // and the items after it get no rectangle.
    std::vector<TreemapRect> Layout(const std::vector<TreemapItem>& items, bool scale, double x0, double y0,
                                    double x1, double y1);

    // Fills rows from `items` onward, starting from `row`.
    void Squarify(const std::vector<TreemapItem>& items, std::vector<TreemapItem> row);
    // Places one row along the free rectangle's shorter side and shrinks it;
    // an empty row ends the layout.
    void LayoutRow(const std::vector<TreemapItem>& row);
    // The row's worst aspect ratio in the free rectangle: the largest finite
    // double for an empty row; infinite or not a number for a row that holds
    // a weight of 0.
    double Worst(const std::vector<TreemapItem>& row) const;

    const std::vector<TreemapRect>& Results() const { return m_results; }

private:
    struct Box {
        double x0 { 0 }, y0 { 0 }, x1 { 0 }, y1 { 0 };
    };

    Box m_whole;
    std::vector<TreemapItem> m_items;
    Box m_free;
    std::vector<TreemapRect> m_results;
};
