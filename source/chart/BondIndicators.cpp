#include "chart/BondBar.h"
#include "chart/Indicators.h"

namespace {

constexpr int kBondAveragePeriods[] = { 5, 10, 20 };

float BondBar::* BondAverageField(int n)
{
    switch (n) {
    case 5: return &BondBar::bondMa5;
    case 10: return &BondBar::bondMa10;
    default: return &BondBar::bondMa20;
    }
}

// The bond close averages of bar i: the mean of the last n bond closes, summed
// oldest first in float, or 0 when the window is short or holds a day without
// a bond close (a mean over missing days would sit far below the prices).
void BondAveragesAt(std::vector<BondBar>& bars, size_t i)
{
    for (int n : kBondAveragePeriods) {
        float value = 0;
        if (i + 1 >= size_t(n)) {
            float sum = 0;
            bool complete = true;
            for (size_t j = i + 1 - size_t(n); j <= i && complete; ++j) {
                complete = bars[j].bondClose > 0;
                sum += bars[j].bondClose;
            }
            if (complete)
                value = sum / float(n);
        }
        bars[i].*BondAverageField(n) = value;
    }
}

} // namespace

namespace BondIndicators {

void ComputeAll(std::vector<BondBar>& bars)
{
    if (bars.empty())
        return;
    ComputeIndicators(ChartBarSeries(bars), IndicatorVariant::Bond());
    for (size_t i = 0; i < bars.size(); ++i)
        BondAveragesAt(bars, i);
}

void UpdateLast(std::vector<BondBar>& bars)
{
    if (bars.empty())
        return;
    UpdateLastBarIndicators(ChartBarSeries(bars), IndicatorVariant::Bond());
    BondAveragesAt(bars, bars.size() - 1);
}

} // namespace BondIndicators
