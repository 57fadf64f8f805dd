/*
 * Turns the numbers of one chart bar into marked-up legend strings, set against the bar before it
 * where a change marker is wanted. Such values pass through Marked, which formats the number and
 * lets Marker choose the sign. AppendOverlays adds to the caller's line, while the pane functions
 * return a new string. Nothing is kept between calls.
 */
#include "chart/BarLegend.h"

#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "globalfunc/IndicatorPeriods.h"

namespace barlegend {

namespace {

// The kColour entries are text numbers too: the string found there is a colour to put into another
// format text. The average colours must stay in runs of three, because AppendOverlays adds 0, 1 or
// 2 to the first; kColourEma5 covers 7007 to 7009.
enum BarLegendText : int32_t {
    kTextUp = 1,
    kTextDown = 2,
    kTextSame = 3,
    kTextValue = 9,
    kTextPercent = 70,
    kTextColoured = 115,
    kTextMacd = 125,
    kTextKd = 126,
    kTextRsi = 127,
    kTextChannel = 128,
    kTextDmi = 131,
    kTextMainForceCost = 134,
    kTextForeignCost = 135,
    kTextCreditCost = 136,
    kTextFinancingCost = 137,
    kTextBias = 296,
    kTextIndicator = 297,
    kTextAverage = 7201,
    kTextExpAverage = 7203,
    kTextEquivalent = 8187,
    kTextNoEquivalent = 8229,
    kTextTurnover = 8233,
    kColourMa5 = 7001,
    kColourMa60 = 7004,
    kColourEma5 = 7007,
    kColourEma60 = 7010,
    kColourBollinger = 7013,
    kColourKeltner = 7014,
    kColourForeignCost = 7015,
    kColourCreditCost = 7016,
    kColourFinancingCost = 7017,
    kColourEma23 = 7031,
    kColourMainForceCost = 7032,
    kColourBias = 7033,
};

const char* const kRiseColour = "#e13b3b";
const char* const kFallColour = "#31a931";

} // namespace

// The null test comes first, so `before` is ignored without a previous bar and callers may pass
// any number there. Equality is exact on the floats, so two values that print alike after rounding
// can still get a rise or fall marker.
std::string Marker(float value, const ChartBar* previous, float before)
{
    if (!previous || value == before)
        return GetText(kTextSame);
    return GetText(value > before ? kTextUp : kTextDown);
}

std::string Marked(float value, const ChartBar* previous, float before)
{
    return GetText(kTextValue, double(value)) + Marker(value, previous, before);
}

void AppendOverlays(std::string& line, const candle::OverlaySwitches& on, bool sar, const ChartBar& bar,
                    const ChartBar* previous)
{
    // Stands in for a missing previous bar so that the fields below can be read without a test.
    // Its values never show, since Marker goes by the real pointer.
    const ChartBar none;
    const ChartBar& prev = previous ? *previous : none;
    auto marked = [previous](float value, float before) { return Marked(value, previous, before); };
    // Skips averages at or below 0, so a short series just lists fewer of them. The argument order
    // (colour, period, marker, value) has to match the format text.
    auto averages = [&](int32_t text, int32_t colour, const int32_t (&periods)[3], const float (&values)[3],
                        const float (&before)[3]) {
        for (int i = 0; i < 3; ++i)
            if (values[i] > 0)
                line += GetText(text, GetText(colour + i), periods[i], Marker(values[i], previous, before[i]),
                                double(values[i])) + " ";
    };
    const int32_t shortPeriods[3] = { 5, 10, 20 }, longPeriods[3] = { 60, 120, 240 };
    if (on.shortMa)
        averages(kTextAverage, kColourMa5, shortPeriods, { bar.ma5, bar.ma10, bar.ma20 },
                 { prev.ma5, prev.ma10, prev.ma20 });
    if (on.longMa)
        averages(kTextAverage, kColourMa60, longPeriods, { bar.ma60, bar.ma120, bar.ma240 },
                 { prev.ma60, prev.ma120, prev.ma240 });
    if (on.shortEma)
        averages(kTextExpAverage, kColourEma5, shortPeriods, { bar.ema5, bar.ema10, bar.ema20 },
                 { prev.ema5, prev.ema10, prev.ema20 });
    if (on.longEma)
        averages(kTextExpAverage, kColourEma60, longPeriods, { bar.ema60, bar.ema120, bar.ema240 },
                 { prev.ema60, prev.ema120, prev.ema240 });
    if (on.ema23) {
        // Unlike the averages, this section stays when there is no value, and it carries no change
        // marker.
        const std::string s = bar.ema23 > 0 ? "23EMA " + GetText(kTextValue, double(bar.ema23)) : "23EMA - ";
        line += GetText(kTextColoured, GetText(kColourEma23), s) + " ";
    }
    auto band = [&](int32_t colour, float upper, float middle, float lower, float upperBefore, float middleBefore,
                    float lowerBefore) {
        line += GetText(kTextChannel, GetText(colour), marked(upper, upperBefore), marked(middle, middleBefore),
                        marked(lower, lowerBefore)) + " ";
    };
    // The middle is worked out as the mean of the edges: 110 and 90 give 100. The previous middle
    // is derived the same way, so the marker compares like with like.
    if (on.boll1)
        band(kColourBollinger, bar.bollUpper1, (bar.bollUpper1 + bar.bollLower1) / 2, bar.bollLower1, prev.bollUpper1,
             (prev.bollUpper1 + prev.bollLower1) / 2, prev.bollLower1);
    if (on.boll2)
        band(kColourBollinger, bar.bollUpper2, (bar.bollUpper2 + bar.bollLower2) / 2, bar.bollLower2, prev.bollUpper2,
             (prev.bollUpper2 + prev.bollLower2) / 2, prev.bollLower2);
    if (on.keltner)
        band(kColourKeltner, bar.keltnerUpper, bar.keltnerMiddle, bar.keltnerLower, prev.keltnerUpper,
             prev.keltnerMiddle, prev.keltnerLower);
    if (sar)
        line += FormatTextArgs("<font color=\"#ff8080\">SAR %.02f</font> ", bar.sar);
    auto cost = [&](bool shown, int32_t text, int32_t colour, float value, float before) {
        if (shown)
            line += GetText(text, GetText(colour), value > 0 ? marked(value, before) : std::string(" - ")) + " ";
    };
    cost(on.mainForceCost, kTextMainForceCost, kColourMainForceCost, bar.screenValue6, prev.screenValue6);
    cost(on.foreignCost, kTextForeignCost, kColourForeignCost, bar.costLine1, prev.costLine1);
    cost(on.creditCost, kTextCreditCost, kColourCreditCost, bar.costLine2, prev.costLine2);
    cost(on.financingCost, kTextFinancingCost, kColourFinancingCost, bar.costLine3, prev.costLine3);
}

std::string KdText(const ChartBar& bar, const ChartBar* previous)
{
    // J is derived from K and D: 80 and 70 give 240 - 140 = 100. It can leave the 0 to 100 range,
    // as K 20 and D 40 give -20.
    const float j = 3 * bar.k - 2 * bar.d;
    const float jBefore = previous ? 3 * previous->k - 2 * previous->d : 0;
    return GetText(kTextKd, "K " + Marked(bar.k, previous, previous ? previous->k : 0),
                   "D " + Marked(bar.d, previous, previous ? previous->d : 0), "J " + Marked(j, previous, jBefore));
}

std::string MacdText(const ChartBar& bar, const ChartBar* previous)
{
    const ChartBar none;
    const ChartBar& prev = previous ? *previous : none;
    // The first number is rebuilt as signal plus oscillator, for both bars: a signal of 1.5 with
    // an oscillator of -0.5 shows 1.0.
    return GetText(kTextMacd, Marked(bar.macdSignal + bar.macdOsc, previous, prev.macdSignal + prev.macdOsc),
                   Marked(bar.macdSignal, previous, prev.macdSignal), Marked(bar.macdOsc, previous, prev.macdOsc));
}

std::string RsiText(const ChartBar& bar, const ChartBar* previous)
{
    return GetText(kTextRsi, GetRsiShortPeriod(), Marked(bar.rsiShort, previous, previous ? previous->rsiShort : 0),
                   GetRsiLongPeriod(), Marked(bar.rsiLong, previous, previous ? previous->rsiLong : 0));
}

std::string DmiText(const ChartBar& bar, const ChartBar* previous)
{
    const ChartBar none;
    const ChartBar& prev = previous ? *previous : none;
    return GetText(kTextDmi, Marked(bar.plusDi, previous, prev.plusDi), Marked(bar.minusDi, previous, prev.minusDi),
                   Marked(bar.adx, previous, prev.adx));
}

std::string AtrText(const ChartBar& bar)
{
    return FormatTextArgs("ATR <font color=\"#e8f589\">%.02f</font>", double(bar.atr14));
}

std::string BiasText(const ChartBar& bar)
{
    return GetText(kTextBias) + FormatTextArgs(" <font color=\"%s\">%.02f%%</font>", GetText(kColourBias), double(bar.bias));
}

std::string IndicatorText(const ChartBar& bar)
{
    std::string text = GetText(kTextIndicator);
    if (text.empty() || bar.indicatorValue == 0)
        return text;
    const bool up = bar.indicatorValue > 0;
    // Only the colour tells the sign: -1500 prints as 1500 in the fall colour. Widening to 64 bits
    // comes before the negation, because the lowest 32-bit integer has no positive counterpart in
    // 32 bits.
    return text + FormatTextArgs(" <font color=\"%s\">%d</font>", up ? kRiseColour : kFallColour,
                                 up ? int64_t(bar.indicatorValue) : -int64_t(bar.indicatorValue));
}

std::string EquivalentText(const ChartBar& bar)
{
    // The share is in per cent: 250 of 1000 gives 25. The volume test keeps zero out of the
    // division, and an equivalent of 0 or less takes the other text as well.
    if (bar.equivalent > 0 && bar.volume > 0)
        return GetText(kTextEquivalent, bar.equivalent, double(bar.equivalent) * 100.0 / double(bar.volume));
    return GetText(kTextNoEquivalent, bar.equivalent);
}

std::string TurnoverText(const ChartBar& bar)
{
    return GetText(kTextTurnover) + " " + GetText(kTextPercent, double(bar.turnover));
}

} // namespace barlegend
