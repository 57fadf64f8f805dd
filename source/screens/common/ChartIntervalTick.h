#pragma once

#include <string>
#include <utility>
#include <vector>

// A live trade into the interval bars of a K-line series, as the stock
// K-line screen, the market big K-line screen and the futures K-line screens
// keep their minute periods. The bars differ in what they count (lots or
// traded value) and in the field that keys an interval; the merge takes
// those as data. Main thread.
namespace chart_tick {

// The fields of a bar the merge writes besides its prices and short label.
template<class Bar, class Total>
struct IntervalFields {
    std::string Bar::*label; // keys the interval: "YYYY/MM/DD hh:mm"
    Total Bar::*own;         // the interval's own volume or value
    Total Bar::*dayTotal;    // the day's total up to the interval's last trade
};

// A trade at `price`, the day's total so far `total`, into the bar of the
// interval `label` (axis text `shortLabel`): the newest bar when it is that
// interval's, else a new bar after it. A bar counts the day's total less the
// one of the bar before it where that bar is of the same day (`sameDay`),
// else the whole total: the day's first interval holds all that came before.
template<class Bar, class Total, class SameDay>
void TakeIntervalTick(std::vector<Bar>& bars, const IntervalFields<Bar, Total>& fields, const std::string& shortLabel,
                      const std::string& label, float price, Total total, SameDay sameDay)
{
    auto ownOf = [&](const Bar* before) { return before && sameDay(*before) ? total - before->*fields.dayTotal : total; };
    if (!bars.empty() && bars.back().*fields.label == label) {
        Bar& last = bars.back();
        last.shortLabel = shortLabel;
        last.close = price;
        if (price > last.high)
            last.high = price;
        if (price < last.low)
            last.low = price;
        last.*fields.own = ownOf(bars.size() > 1 ? &bars[bars.size() - 2] : nullptr);
        last.*fields.dayTotal = total;
        return;
    }
    Bar bar;
    bar.shortLabel = shortLabel;
    bar.*fields.label = label;
    bar.open = bar.close = bar.high = bar.low = price;
    bar.*fields.own = ownOf(bars.empty() ? nullptr : &bars.back());
    bar.*fields.dayTotal = total;
    bars.push_back(std::move(bar));
}

} // namespace chart_tick
