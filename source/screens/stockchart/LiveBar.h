#pragma once

#include "chart/ChartBar.h"

#include <cstdint>
#include <map>
#include <vector>

class StockInfo;

// The newest bar of a stock chart's series from the quote store's last
// match, as the detail page and the technical chart keep it.
namespace livebar {

// A volume's share of the stock's shares in percent (an emerging stock's
// volume counts shares: in lots here); 0 without a share count.
float TurnoverOf(const StockInfo& stock, int32_t volume, bool inShares);

// Merges the stock's last match into the newest bar of `period` (a minute
// period's bucket; the day's bar with the day's trades by price from
// `tickVolumes`, price x 100 -> volume, highest first; the week's or the
// month's bar), or opens the next bar. Nothing outside the session: no
// quote, not traded today or in the pre-open window.
void MergeLastMatch(std::vector<ChartBar>& bars, int32_t period, const StockInfo& stock,
                    const std::map<int32_t, int32_t>& tickVolumes);

} // namespace livebar
