#pragma once

// The title lines above the indicator panels of the induction charts: one
// bar's values for the panel's sort, each with its arrow against the bar
// before. The screens map their panel kinds onto these sorts and put the
// lines in their own title documents. Main thread.

#include "chart/ChartBar.h"

#include <cstdint>
#include <string>

namespace paneltitle {

enum Sort : int32_t {
    Volume,
    BigHolders,
    MainForce,
    Kdj,
    Macd,
    Rsi,
    Dmi,
    Foreign,
    Investment,
    kSorts,
};

// The day's volume in words: lots, or thousands of shares with as few
// decimals as needed (12,340 shares give "12.34") for a bar counted in shares.
std::string VolumeText(const ChartBar& bar);

// A net institutional count: the buy or sell word, the count's size and the
// unit; empty for 0.
std::string NetCount(int32_t count);

// The title line of `sort` for `bar` against `previous` (null for the first
// bar). `bigHolderShare` is the percentage the largest holders keep, read by
// the big-holder sort alone. Unknown sorts give an empty line.
std::string TitleLine(int32_t sort, const ChartBar& bar, const ChartBar* previous, float bigHolderShare);

} // namespace paneltitle
