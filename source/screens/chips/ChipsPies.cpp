/*
 * Turns three signed sums into pie outlines by their absolute sizes, each part starting where the
 * one before it ended.
 */
#include "screens/chips/ChipsPies.h"

#include "globalfunc/Geometry.h"

#include <cmath>

ChipsPieOutlines BuildChipsPieOutlines(double investmentTrust, double foreign, double dealer)
{
    ChipsPieOutlines pies;
    const double values[3] = { std::fabs(investmentTrust), std::fabs(foreign), std::fabs(dealer) };
    const double total = values[0] + values[1] + values[2];
    float start = 180.0f;
    for (int k = 0; k < 3; ++k) {
        // Sums of 30, -10 and 60 give 0.3, 0.1 and 0.6: the parts run from 180 to 288, to 324 and
        // to 540, which wraps to 180.
        pies.shares[k] = total > 0 && std::isfinite(total) ? float(values[k] / total) : 0.0f;
        const float sweep = pies.shares[k] * 360.0f;
        if (sweep > 0.0f)
            BuildSectorPolygon(pies.part[k], start, start + sweep);
        float end = start + sweep;
        if (end > 360.0f)
            end -= 360.0f;
        BuildSectorPolygon(pies.rest[k], end, end + 360.0f - sweep);
        start = end;
    }
    return pies;
}
