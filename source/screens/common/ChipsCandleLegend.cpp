/*
 * Builds two pieces of text for one bar, its day with four prices and its moving averages. Both
 * format the single figures first and then set them into a line text, and neither keeps anything
 * between calls.
 */
#include "screens/common/ChipsCandleLegend.h"

#include "engine/tables/StringPreset.h"

#include <cstddef>
#include <cstdint>

namespace candle_legend {

namespace {

// The display texts of the pieces.
enum LegendText : int32_t {
    RiseMark = 1,
    FallMark = 2,
    LevelMark = 3,
    FlatPrice = 110,
    RisePrice = 111,
    FallPrice = 112,
    PriceLine = 121,
    AverageLine = 7201,
};
constexpr int32_t kAverageNames[3] = { 7001, 7003, 7004 };
constexpr int32_t kAveragePeriods[3] = { 5, 20, 60 };

} // namespace

std::string PricePiece(const std::string& day, float open, float high, float low, float close)
{
    // The body alone decides: opening at 10 and closing at 12 puts all four prices in the rise
    // text, even a low of 9.
    const int32_t id = close > open ? RisePrice : close < open ? FallPrice : FlatPrice;
    return GetText(PriceLine, day, GetText(id, double(open)), GetText(id, double(high)), GetText(id, double(low)),
                   GetText(id, double(close)));
}

std::string AveragesPiece(const float now[3], const float before[3], bool leadingBlank)
{
    std::string piece;
    for (size_t k = 0; k < 3; ++k) {
        // Written as a negation so that NaN is left out as well.
        if (!(now[k] > 0))
            continue;
        int32_t arrow = LevelMark;
        // 10.5 after 10.2 gives the up arrow; an earlier figure of 0 keeps the level mark.
        if (before[k] > 0 && before[k] != now[k])
            arrow = now[k] > before[k] ? RiseMark : FallMark;
        if (leadingBlank || !piece.empty())
            piece += " ";
        piece += GetText(AverageLine, GetText(kAverageNames[k]), kAveragePeriods[k], GetText(arrow), double(now[k]));
    }
    return piece;
}

} // namespace candle_legend
