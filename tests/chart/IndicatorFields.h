/*
 * Lets tests walk a bar's outputs in a loop. The table pairs each member's spelling with a
 * function that reads it, FindField searches the table by name, and SameBits serves comparisons
 * where plain equality is too loose.
 */
#pragma once

// Every indicator output of a bar, by name, as a double: the tests compare
// bars field by field and look fields up by the reference table's names.
#include "chart/ChartBar.h"

#include <cmath>
#include <cstring>
#include <string>

namespace chart_test {

struct IndicatorField {
    const char* name;
    double (*read)(const ChartBar&);
};

// CHART_FIELD(ma5) becomes the name "ma5" and a reader of b.ma5, so name and member cannot drift
// apart. Renaming a member therefore also changes the name that reference rows must use.
#define CHART_FIELD(f) { #f, [](const ChartBar& b) { return double(b.f); } }
// An output takes part in the field-by-field comparisons only when it is listed here.
inline const IndicatorField kIndicatorFields[] = {
    CHART_FIELD(ma5), CHART_FIELD(ma10), CHART_FIELD(ma20), CHART_FIELD(ma60), CHART_FIELD(ma120),
    CHART_FIELD(ma240), CHART_FIELD(ema5), CHART_FIELD(ema10), CHART_FIELD(ema20), CHART_FIELD(ema60),
    CHART_FIELD(ema120), CHART_FIELD(ema240), CHART_FIELD(ema23), CHART_FIELD(volMa5), CHART_FIELD(volMa10),
    CHART_FIELD(volMa20), CHART_FIELD(volMa60), CHART_FIELD(volMa120), CHART_FIELD(volMa240), CHART_FIELD(bias),
    CHART_FIELD(breakout), CHART_FIELD(rsiShort), CHART_FIELD(rsiShortGain), CHART_FIELD(rsiShortLoss),
    CHART_FIELD(rsiLong), CHART_FIELD(rsiLongGain), CHART_FIELD(rsiLongLoss), CHART_FIELD(k), CHART_FIELD(d),
    CHART_FIELD(macdFast), CHART_FIELD(macdSlow), CHART_FIELD(macdSignalState), CHART_FIELD(macdSignal),
    CHART_FIELD(macdOsc), CHART_FIELD(bollUpper1), CHART_FIELD(bollLower1), CHART_FIELD(bollUpper2),
    CHART_FIELD(bollLower2), CHART_FIELD(atr10), CHART_FIELD(keltnerUpper), CHART_FIELD(keltnerMiddle),
    CHART_FIELD(keltnerLower), CHART_FIELD(keltnerEma), CHART_FIELD(atr14), CHART_FIELD(plusDm),
    CHART_FIELD(minusDm), CHART_FIELD(plusDi), CHART_FIELD(minusDi), CHART_FIELD(adx), CHART_FIELD(costLine1),
    CHART_FIELD(costLine2), CHART_FIELD(costLine3), CHART_FIELD(sar), CHART_FIELD(sarTrend),
    CHART_FIELD(sarExtreme), CHART_FIELD(sarFactor),
};
#undef CHART_FIELD

// Linear search by exact spelling; null for an unknown name, which callers must check before
// reading.
inline const IndicatorField* FindField(const std::string& name)
{
    for (const IndicatorField& field : kIndicatorFields) {
        if (name == field.name)
            return &field;
    }
    return nullptr;
}

// Equal bits (so 0 and -0 differ, and NaN equals itself).
inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace chart_test
