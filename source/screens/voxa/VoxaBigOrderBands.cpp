/*
 * Splits a panel into equal horizontal bands and turns signed amounts into red and green vertical
 * lines measured from a band's zero line. BuildBigOrderColumns takes the geometry that
 * OrderBandsOf returns, so a line starts at its band's zeroY and is scaled by its half height.
 * Both functions work from their arguments alone and keep no state.
 */
#include "screens/voxa/VoxaBigOrderBands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace voxa {

std::vector<OrderBand> OrderBandsOf(float top, float height, float labelHeight, float titleHeight, int32_t count)
{
    std::vector<OrderBand> bands;
    if (count <= 0)
        return bands;
    // With height 220, labelHeight 20, titleHeight 10 and 4 bands, q is 50, c is 10 and half is
    // 20, so band 1 plots from top + 60 to top + 100 around top + 80.
    const float q = std::max(0.0f, height - labelHeight) / float(count);
    const float c = std::clamp(titleHeight, 0.0f, q);
    for (int32_t k = 0; k < count; ++k) {
        OrderBand b;
        b.plotTop = top + float(k) * q + c;
        b.plotBottom = top + float(k + 1) * q;
        b.half = (q - c) / 2;
        b.zeroY = b.plotTop + b.half;
        bands.push_back(b);
    }
    return bands;
}

GLColoredList BuildBigOrderColumns(const std::vector<float>& x,
                                   const std::vector<std::array<int64_t, kBigOrderBands>>& values,
                                   const std::array<int64_t, kBigOrderBands>& scales,
                                   const std::vector<OrderBand>& bands)
{
    GLColoredList lines;
    const size_t n = std::min(x.size(), values.size());
    lines.reserve(n * 4);
    const size_t bandCount = std::min<size_t>(bands.size(), kBigOrderBands);
    for (size_t i = 0; i < n; ++i) {
        for (size_t k = 0; k < bandCount; ++k) {
            const int64_t v = values[i][k];
            if (v == 0 || scales[k] <= 0)
                continue;
            const float length =
                float(double(std::llabs(v)) * double(bands[k].half) / double(scales[k]));
            // Written as a negation so that NaN is dropped too.
            if (!(length > 0) || !std::isfinite(length))
                continue;
            const bool up = v > 0;
            GLColoredVertex a;
            a.x = x[i];
            a.y = bands[k].zeroY;
            a.r = up ? 225 : 49;
            a.g = up ? 59 : 169;
            a.b = up ? 59 : 49;
            a.a = 255;
            GLColoredVertex b = a;
            // A value above its scale is cut at the plot's edge, so it cannot run into the next
            // band.
            b.y = up ? a.y - std::min(length, bands[k].half) : a.y + std::min(length, bands[k].half);
            lines.push_back(a);
            lines.push_back(b);
        }
    }
    return lines;
}

} // namespace voxa
