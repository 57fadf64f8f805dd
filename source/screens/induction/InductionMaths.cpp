// The induction screen's indicators: the chart kit's package in the K-line
// analysis variant, and this screen's 8- and 22-bar close averages.
#include "screens/induction/AnalyseInductionUI.h"

#include "chart/Indicators.h"

namespace {

constexpr int kInductionShortAverage = 8;
constexpr int kInductionLongAverage = 22;
constexpr float kInductionEighth = 0.125f;

// The close averages of bar i, each window summed oldest first from 0 as
// the kit's windows are; 0 while the window is not full.
void InductionAverages(std::vector<InductionChartBar>& bars, size_t i)
{
    auto sum = [&](int n) {
        float total = 0;
        for (size_t j = i + 1 - size_t(n); j <= i; ++j)
            total += bars[j].close;
        return total;
    };
    InductionChartBar& bar = bars[i];
    bar.ma8 = i + 1 >= size_t(kInductionShortAverage) ? sum(kInductionShortAverage) * kInductionEighth : 0.0f;
    bar.ma22 = i + 1 >= size_t(kInductionLongAverage)
                   ? sum(kInductionLongAverage) / float(kInductionLongAverage)
                   : 0.0f;
}

} // namespace

void AnalyseInductionUI::ComputeAllIndicators()
{
    if (bars.empty())
        return;
    ComputeIndicators(ChartBarSeries(bars), IndicatorVariant::AnalyseK());
    for (size_t i = 0; i < bars.size(); ++i)
        InductionAverages(bars, i);
}

void AnalyseInductionUI::ComputeLastBarIndicators()
{
    if (bars.empty())
        return;
    UpdateLastBarIndicators(ChartBarSeries(bars), IndicatorVariant::AnalyseK());
    InductionAverages(bars, bars.size() - 1);
}
