#pragma once

// The slot a chart gives each bar. A window shares the chart's width among
// the bars it shows; a series shorter than the chart's opening window also
// leaves the slots of the bars still to come empty at the right, so a
// handful of bars stands at the left at the usual width and the chart keeps
// its time axis, instead of stretching over the whole chart. A series at
// least as long as the opening window zooms over the whole chart as before.
// A window wider than a short series (zoomed in to its fewest slots) holds
// the series and the bars to come, each no wider than in the opening window.

#include <algorithm>
#include <cstdint>

namespace bar_slots {

inline float SlotWidth(float chartWidth, int32_t shownBars, int32_t seriesBars, int32_t openingSlots)
{
    const int32_t shown = std::max(seriesBars > 0 ? std::min(shownBars, seriesBars) : shownBars, 0);
    const int32_t slots = shown + std::max(openingSlots - std::max(seriesBars, 0), 0);
    return chartWidth / float(std::max(slots, 1));
}

} // namespace bar_slots
