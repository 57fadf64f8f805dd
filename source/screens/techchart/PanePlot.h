#pragma once

// Pieces the sub-pane painters of the technical chart share.

#include "chart/PaneDrawing.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VisualComponent.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace techpane {

// The plot of one pane, `top` below the panel's top and `height` high: the
// rectangle the pane clip confines the pane's drawing to.
struct PanePlot : VisualComponent {
    PanePlot(const VisualComponent* panel, int32_t top, float height)
    {
        Left = panel->Left;
        Top = panel->Top + top;
        Width = panel->Width;
        Height = int32_t(std::ceil(height));
    }
};

// The labels of a pane's grid lines, drawn together once the lines are in
// the pane's shapes: one lift of the pane clip and one flush of its shapes
// for all of them rather than for each. A label stands clear of the other
// lines of its pane, so the order between them shows nowhere.
class GridLabels {
public:
    // The caption with its middle on y and its left edge at `left`.
    void Add(std::string caption, float y, int32_t left = pane::kLabelOwnLeft)
    {
        m_labels.push_back({ std::move(caption), y, left });
    }
    // Draws them through `label`, outside the pane clip, and forgets them.
    void Draw(VCLabel* label, pane::PaneClip& clip)
    {
        if (label && !m_labels.empty()) {
            clip.Outside();
            for (const Placed& placed : m_labels)
                pane::PlaceLabel(label, placed.caption, placed.y, placed.left);
            clip.Inside();
        }
        m_labels.clear();
    }

private:
    struct Placed {
        std::string caption;
        float y;
        int32_t left;
    };
    std::vector<Placed> m_labels;
};

// The grid lines at the plot's top and bottom, their labels (left edges at
// `left`) into `labels`.
inline void RangeEnds(GridLabels& labels, pane::PaneClip& clip, const PanePlot& plot, float y0, float height,
                      const std::string& topText, const std::string& bottomText, int32_t left = pane::kLabelOwnLeft)
{
    pane::GridLine(clip, &plot, y0);
    labels.Add(topText, y0, left);
    const float yb = y0 + float(int32_t(height));
    pane::GridLine(clip, &plot, yb);
    labels.Add(bottomText, yb, left);
}

// The range ends in two decimals, the labels right of the pane.
inline void RealRangeEnds(GridLabels& labels, pane::PaneClip& clip, const PanePlot& plot, float y0, float height,
                          float t, float b)
{
    RangeEnds(labels, clip, plot, y0, height, pane::Format("%.02f", double(t)), pane::Format("%.02f", double(b)),
              plot.Left + plot.Width);
}

// A bar about the zero line `zeroY` below y0 on a scale from t (> 0) to
// b (< 0): rising above, falling below, none under one pixel.
inline void AppendZeroColumn(GLColoredList& list, float x, float slot, float v, float t, float b, float zeroY,
                             float height, float y0)
{
    if (v > 0 && t != 0) {
        const int32_t h = int32_t(v * zeroY / t);
        if (h >= 1) {
            const float yTop = float(int32_t(zeroY - float(h))) + y0;
            pane::AppendColumn(list, x - 0.375f * slot, x + 0.375f * slot, yTop, yTop + float(h), pane::Rising);
        }
    } else if (v < 0 && b != 0) {
        const int32_t h = int32_t(v * (height - zeroY) / b);
        if (h >= 1) {
            const float yTop = y0 + float(int32_t(zeroY));
            pane::AppendColumn(list, x - 0.375f * slot, x + 0.375f * slot, yTop, yTop + float(h), pane::Falling);
        }
    }
}

} // namespace techpane
