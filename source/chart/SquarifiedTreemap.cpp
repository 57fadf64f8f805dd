#include "chart/SquarifiedTreemap.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

double SumOf(const std::vector<TreemapItem>& row)
{
    double sum = 0;
    for (const TreemapItem& item : row)
        sum += item.weight;
    return sum;
}

} // namespace

std::vector<TreemapRect> SquarifiedTreemap::Layout(const std::vector<TreemapItem>& items, bool scale, double x0,
                                                   double y0, double x1, double y1)
{
    if (&items != &m_items)
        m_items = items;
    if (scale) {
        double factor = (y1 - y0) * (x1 - x0) / SumOf(m_items);
        for (TreemapItem& item : m_items)
            item.weight *= factor;
    }
    m_whole = { x0, y0, x1, y1 };
    m_free = m_whole;
    Squarify(m_items, {});
    return m_results;
}

void SquarifiedTreemap::Squarify(const std::vector<TreemapItem>& items, std::vector<TreemapItem> row)
{
    // Each step either grows the row by the next item or closes it; done as a
    // loop rather than a call per step, so that long lists cannot exhaust the
    // stack.
    size_t next = 0;
    for (;;) {
        if (!(m_free.x1 - m_free.x0 > 0) || !(m_free.y1 - m_free.y0 > 0))
            return;
        if (next < items.size()) {
            std::vector<TreemapItem> grown = row;
            grown.push_back(items[next]);
            if (Worst(row) > Worst(grown)) {
                row = std::move(grown);
                ++next;
            } else {
                LayoutRow(row);
                row.clear();
            }
            continue;
        }
        if (!row.empty())
            LayoutRow(row);
        return;
    }
}

void SquarifiedTreemap::LayoutRow(const std::vector<TreemapItem>& row)
{
    if (row.empty()) {
        m_free = {};
        return;
    }
    double w = m_free.x1 - m_free.x0;
    double h = m_free.y1 - m_free.y0;
    double thickness = SumOf(row) / std::min(w, h);
    size_t first = m_results.size();
    m_results.resize(first + row.size());
    if (w > h) {
        // A column along the left edge, filled from y1 down, last item first.
        double y = m_free.y1;
        for (size_t k = row.size(); k-- > 0;) {
            double length = row[k].weight / thickness;
            m_results[first + k] = { row[k].tag, m_free.x0, y - length, m_free.x0 + thickness, y };
            y -= length;
        }
        m_free.x0 += thickness;
    } else {
        // A band along the y0 edge, filled from x1 leftwards, last item first.
        double x = m_free.x1;
        for (size_t k = row.size(); k-- > 0;) {
            double length = row[k].weight / thickness;
            m_results[first + k] = { row[k].tag, x - length, m_free.y0, x, m_free.y0 + thickness };
            x -= length;
        }
        m_free.y0 += thickness;
    }
}

double SquarifiedTreemap::Worst(const std::vector<TreemapItem>& row) const
{
    if (row.empty())
        return DBL_MAX;
    double side = std::min(m_free.x1 - m_free.x0, m_free.y1 - m_free.y0);
    double thickness = SumOf(row) / side;
    double worst = 0;
    for (const TreemapItem& item : row) {
        double length = item.weight / thickness;
        double a = length / thickness;
        double b = thickness / length;
        double ratio = a > b ? a : b;
        // A NaN ratio (a weight of 0 in a row that weighs 0) is kept, so
        // that no row compares better than it and the layout stops.
        if (std::isnan(ratio) || ratio > worst)
            worst = ratio;
    }
    return worst;
}
