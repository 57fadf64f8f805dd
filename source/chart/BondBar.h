#pragma once

#include "chart/ChartBar.h"

#include <cstdint>
#include <vector>

// One day of a convertible bond's chart: the underlying stock's candle (the
// ChartBar part) followed by the bond's own prices of that day. A new bar has
// every bond field 0; copying copies the ChartBar part as ChartBar does.
//
// Field use of the ChartBar part: screenValue1 and screenValue2 hold the
// K-line's columns 8 and 9, screenValue6 the corporate column 36,
// screenValue8 and screenValue9 the corporate columns 37 and 32, and
// indicatorValue the indicator row's column 6.
struct BondBar : ChartBar {
    int32_t institutionalSum { 0 };
    float bondOpen { 0 };
    float bondClose { 0 }; // today's bar: the bond's last price
    float bondHigh { 0 };
    float bondLow { 0 };
    int32_t bondVolume { 0 };
    // Averages of the bond close over 5, 10 and 20 bars; 0 while a window
    // holds a bar without a bond close.
    float bondMa5 { 0 };
    float bondMa10 { 0 };
    float bondMa20 { 0 };
};

// The indicator package of the bond chart screens: the chart kit's package
// with the bond variant (IndicatorVariant::Bond) plus the bond close averages.
namespace BondIndicators {

// Every derived field of every bar, oldest first; an empty list is left alone.
void ComputeAll(std::vector<BondBar>& bars);
// The newest bar's derived fields, from the state fields of the bar before it.
void UpdateLast(std::vector<BondBar>& bars);

} // namespace BondIndicators
