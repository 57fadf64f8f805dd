#include "screens/market/MarketIndependentUI.h"

#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VisualComponent.h"
#include "ui/DetachedWindowFit.h"
#include "ui/LayoutScaling.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The dividers before the overview's second, third and fourth columns
// (sectors and weights, breadth, futures and contributions); each column
// ends where the next divider begins, the last at the layout's right edge.
constexpr const char* kColumnDividers[] = { "VLinePanel0", "VLinePanel1", "VLinePanel3" };
// Where the columns left out go: far beyond any window.
constexpr int32_t kOutOfWindow = 100000;
// A control of the index column whose right edge lies this close to the
// column's end (design pixels) stretches with the window.
constexpr int32_t kColumnEdgeReach = 24;

} // namespace

int32_t MarketIndependentUI::ShownColumns(int32_t width, int32_t height, const std::vector<int32_t>& columnEnds,
                                          int32_t designHeight, double& factor)
{
    factor = 1;
    if (columnEnds.empty() || designHeight <= 0 || width <= 0 || height <= 0 || columnEnds.front() <= 0)
        return int32_t(columnEnds.size());
    // The texts keep their design size: the layout is scaled up for a
    // window larger than the design both ways, never down unless the index
    // column alone is wider than the window.
    factor = std::max(1.0, std::min(double(width) / double(columnEnds.back()), double(height) / double(designHeight)));
    if (double(columnEnds.front()) * factor > double(width))
        factor = double(width) / double(columnEnds.front());
    size_t shown = 1;
    while (shown < columnEnds.size() && double(columnEnds[shown]) * factor <= double(width))
        ++shown;
    return int32_t(shown);
}

void MarketIndependentUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded() || width <= 0 || height <= 0)
        return;
    // The layout at its own size gives the column bounds and its height.
    ScaleLayout(DesignSize::Width, DesignSize::Height, DesignSize::Width, DesignSize::Height);
    std::vector<int32_t> ends;
    for (const char* name : kColumnDividers)
        if (VCObject* entry = Controls().FindByName(name); entry && entry->GetComponent())
            ends.push_back(entry->GetComponent()->Left);
    const int32_t designWidth = m_bgPanel ? m_bgPanel->Width : DesignSize::Width;
    const int32_t designHeight = m_bgPanel ? m_bgPanel->Height : DesignSize::Height;
    ends.push_back(designWidth);
    double factor = 1;
    m_shownColumns = ShownColumns(width, height, ends, designHeight, factor);
    const int32_t reference = std::max(1, int32_t(std::lround(double(width) / factor)));
    FillDetachedWindow(*this, width, height, m_bgPanel, reference, 0);
    if (m_shownColumns < int32_t(ends.size())) {
        // Columns that do not fit whole leave the window rather than shrink
        // every text of the overview below reading size.
        const int32_t cut = ScalePosition(ends[size_t(m_shownColumns) - 1], factor);
        std::vector<VisualComponent*> kept;
        for (int32_t i = 0; i < Controls().Count(); ++i) {
            VCObject* entry = Controls().GetItem(i);
            VisualComponent* control = entry ? entry->GetComponent() : nullptr;
            if (!control || control == m_bgPanel)
                continue;
            if (control->Left >= cut)
                MoveControl(control, control->Left + kOutOfWindow, control->Top);
            else
                kept.push_back(control);
        }
        // The room the left-out columns leave goes to the index column, whose
        // charts widen as they reach the column's end in the layout; the
        // shown columns right of it move along, so the window has no empty
        // strip at its right.
        const int32_t extra = width - cut;
        const int32_t indexEnd = ScalePosition(ends.front(), factor);
        const int32_t reach = ScaleSize(kColumnEdgeReach, factor);
        if (extra > 0) {
            for (VisualComponent* control : kept) {
                if (control->Left >= indexEnd)
                    MoveControl(control, control->Left + extra, control->Top);
                else if (control->Left + control->Width >= indexEnd - reach)
                    control->Width += extra;
            }
        }
    }
    StackSections();
}
