#pragma once

#include "chart/BondBar.h"
#include "datacenter/GameCenter.h"
#include "engine/core/RefCountable.h"

#include <vector>

// Builds the bond K-line screen's bars from the data center's rows, taken
// out of their lists by the caller (one lock per list).
namespace bondbars {

constexpr size_t kDateKeyChars = 8;
constexpr int32_t kShortDateText = 106;
constexpr int32_t kFullDateText = 105;
constexpr int32_t kLongDateText = 107;
constexpr double kValueMillions = 1000000.0;

// One bar per daily row of the underlying stock, oldest first (a list that
// holds its newest row first is read from the end), joined by date with the
// corporate and indicator rows of the same day; rows without an 8-character
// date are skipped. The rows of each joined list are indexed by date once.
// Bond fields stay 0.
std::vector<BondBar> Build(const std::vector<RefPtr<GameCenter::CandleChartData>>& daily,
                           const std::vector<RefPtr<GameCenter::CorporateData>>& corporate,
                           const std::vector<RefPtr<GameCenter::IndicatorData>>& indicators);

// Copies the bond's daily open, close, high, low and volume into the bars of
// the same date; bars without a bond row keep theirs.
void MergeBondRows(std::vector<BondBar>& bars, const std::vector<RefPtr<GameCenter::CandleChartData>>& bondDaily);

} // namespace bondbars
