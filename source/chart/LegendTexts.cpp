/*
 * Builds the marked-up strings that describe one chart bar or stock, putting numbered display
 * texts together with colours and figures. OverlaySegments and IndicatorLine send most values
 * through WithMark, which sets the number beside the arrow Mark chooses, while the signed
 * quantities go through NetLine. The bar before is passed as a pointer that may be null, and the
 * null travels down to Mark, which then answers the flat text. No state is kept between calls:
 * each function returns a new string, and an empty one means there is nothing to show.
 */
#include "chart/LegendTexts.h"

#include "chart/StockInfo.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "graphics/html/HTMLGrammar.h"
#include "globalfunc/IndicatorPeriods.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/PrintfText.h"

#include <cmath>
#include <cstdio>

namespace legend {

namespace {

// Numbers of the display texts asked for with GetText. The colours of the averages lie in runs of
// three that OverlaySegments reaches by adding 0, 1 or 2 to the first, so 7004 + 1 is the colour
// of the 120-bar average. Renumbering one entry therefore moves the two that follow it.
enum LegendText : int32_t {
    kTextRise = 1,
    kTextFall = 2,
    kTextFlat = 3,
    kTextValue = 9,
    kTextLots = 50,
    kTextHedge = 51,
    kTextNetBuy = 52,
    kTextNetSell = 53,
    kTextPercent = 70,
    kTextNameCode = 99,
    kTextQuote = 114,
    kTextColoured = 115,
    kTextMacd = 125,
    kTextKd = 126,
    kTextRsi = 127,
    kTextBand = 128,
    kTextDmi = 131,
    kTextMainForceCost = 134,
    kTextForeignCost = 135,
    kTextCreditCost = 136,
    kTextFinancingCost = 137,
    kTextBias = 296,
    kTextIndicator = 297,
    kTextMovingAverage = 7201,
    kTextExponentialAverage = 7203,
    kTextEquivalent = 8187,
    kTextNoEquivalent = 8229,
    kTextTurnover = 8233,
    // Colour texts of the chart palette.
    kColourMa5 = 7001,
    kColourMa60 = 7004,
    kColourEma5 = 7007,
    kColourEma60 = 7010,
    kColourBoll = 7013,
    kColourKeltner = 7014,
    kColourForeignCost = 7015,
    kColourCreditCost = 7016,
    kColourFinancingCost = 7017,
    kColourEma23 = 7031,
    kColourMainForceCost = 7032,
};

} // namespace

int ChangeDirection(double change, int decimals) { return ShownSign(change, decimals); }

double ShownChange(double change, int decimals) { return ShownValue(change, decimals); }

std::string ChangePiece(double change, double rate)
{
    // The 2 here has to match the "%.02f" of the formats below, or the colour could disagree with
    // the printed digits.
    switch (ChangeDirection(change, 2)) {
    case 1:
        return PrintfText("<font color=\"%s\">+%.02f(+%.02f%%)%s</font> ", kUpColour, change, rate,
                          GetText(kTextRise).c_str());
    // No sign is written here, because a negative number prints its own minus. Only the rise needs
    // a "+" in its format.
    case -1:
        return PrintfText("<font color=\"%s\">%.02f(%.02f%%)%s</font> ", kDownColour, change, rate,
                          GetText(kTextFall).c_str());
    // The zeros are literal rather than formatted, so a change of -0.001 cannot read "-0.00", and
    // its rate is dropped with it.
    default:
        return PrintfText("<font color=\"%s\">0.00(0.00%%)</font> ", kFlatColour);
    }
}

// Compares the floats as they are, not as printed, so an arrow can differ from flat even where
// both values show the same digits. The null test comes first, which lets callers pass any
// `before` when there is no earlier bar.
std::string Mark(float value, const ChartBar* previous, float before)
{
    if (!previous || value == before)
        return GetText(kTextFlat);
    return GetText(value > before ? kTextRise : kTextFall);
}

std::string WithMark(float value, const ChartBar* previous, float before)
{
    return GetText(kTextValue, double(value)) + Mark(value, previous, before);
}

// The negative test comes before the choice of unit, so neither formatter meets a value below
// zero. Shares become lots by the same division by 1000 that turns milliseconds into seconds: 1234
// shares read as 1.234.
std::string VolumeFigure(const ChartBar& bar)
{
    if (bar.volume < 0)
        return kNoNumberText;
    if (!bar.volumeInShares)
        return CountText(bar.volume);
    std::string text;
    FormatMsAsSeconds(bar.volume, text);
    return text;
}

// The direction is told by the word and the colour, so the number carries no minus: -350 gives the
// sell text, 350 in kDownColour and the unit. IndicatorLine relies on the empty answer for 0.
std::string NetLine(int32_t v)
{
    if (v == 0)
        return std::string();
    const bool up = v > 0;
    // The magnitude in 64 bits: the most negative count has no 32-bit opposite.
    const long long magnitude = up ? static_cast<long long>(v) : -static_cast<long long>(v);
    return GetText(up ? kTextNetBuy : kTextNetSell) +
           PrintfText("<font color=\"%s\">%lld</font> ", up ? kUpColour : kDownColour, magnitude) +
           GetText(kTextLots);
}

std::string OverlaySegments(const ChartBar& bar, const ChartBar* previous, const candle::OverlaySwitches& on,
                            bool sar)
{
    // An empty bar takes the place of a missing one, so that the fields of `prev` can be read
    // without a test each time. Its values decide no arrow, since `previous` itself goes on to
    // Mark, which looks at the null first.
    const ChartBar none;
    const ChartBar& prev = previous ? *previous : none;
    auto marked = [previous](float value, float before) { return WithMark(value, previous, before); };
    std::string line;
    // Adds up to three averages, each in the colour text `colour + i`. One that is not above 0 is
    // left out together with its blank, so a short history shortens the line instead of showing
    // zeros.
    auto averages = [&](int32_t text, int32_t colour, const int32_t (&periods)[3], const float (&values)[3],
                        const float (&before)[3]) {
        for (int i = 0; i < 3; ++i)
            if (values[i] > 0)
                line += GetText(text, GetText(colour + i), periods[i], Mark(values[i], previous, before[i]),
                                double(values[i])) + " ";
    };
    // The simple and the exponential averages share these periods. Their order must match that of
    // the values passed below and of the colour texts.
    const int32_t shortPeriods[3] = { 5, 10, 20 }, longPeriods[3] = { 60, 120, 240 };
    if (on.shortAverages)
        averages(kTextMovingAverage, kColourMa5, shortPeriods, { bar.ma5, bar.ma10, bar.ma20 },
                 { prev.ma5, prev.ma10, prev.ma20 });
    if (on.longAverages)
        averages(kTextMovingAverage, kColourMa60, longPeriods, { bar.ma60, bar.ma120, bar.ma240 },
                 { prev.ma60, prev.ma120, prev.ma240 });
    if (on.shortEmas)
        averages(kTextExponentialAverage, kColourEma5, shortPeriods, { bar.ema5, bar.ema10, bar.ema20 },
                 { prev.ema5, prev.ema10, prev.ema20 });
    if (on.longEmas)
        averages(kTextExponentialAverage, kColourEma60, longPeriods, { bar.ema60, bar.ema120, bar.ema240 },
                 { prev.ema60, prev.ema120, prev.ema240 });
    // Unlike the averages above, a switched-on 23EMA without a value keeps its place with a dash.
    // It carries no arrow.
    if (on.ema23) {
        const std::string s = bar.ema23 > 0 ? "23EMA " + GetText(kTextValue, double(bar.ema23)) : "23EMA - ";
        line += GetText(kTextColoured, GetText(kColourEma23), s) + " ";
    }
    // Writes upper, middle and lower with an arrow each. No value is tested here, so a switched-on
    // band is written even when its figures are 0.
    auto band = [&](int32_t colour, float upper, float middle, float lower, float upperBefore, float middleBefore,
                    float lowerBefore) {
        line += GetText(kTextBand, GetText(colour), marked(upper, upperBefore), marked(middle, middleBefore),
                        marked(lower, lowerBefore)) + " ";
    };
    // The middle is worked out as the mean of the two edges: 110 and 90 give 100. The bar before
    // gets the same sum, so the arrow compares like with like. The Keltner band further down has a
    // middle field of its own.
    if (on.boll1)
        band(kColourBoll, bar.bollUpper1, (bar.bollUpper1 + bar.bollLower1) / 2, bar.bollLower1, prev.bollUpper1,
             (prev.bollUpper1 + prev.bollLower1) / 2, prev.bollLower1);
    if (on.boll2)
        band(kColourBoll, bar.bollUpper2, (bar.bollUpper2 + bar.bollLower2) / 2, bar.bollLower2, prev.bollUpper2,
             (prev.bollUpper2 + prev.bollLower2) / 2, prev.bollLower2);
    if (on.keltner)
        band(kColourKeltner, bar.keltnerUpper, bar.keltnerMiddle, bar.keltnerLower, prev.keltnerUpper,
             prev.keltnerMiddle, prev.keltnerLower);
    if (sar)
        line += PrintfText("<font color=\"#ff8080\">SAR %.02f</font> ", double(bar.sar));
    // A switched-on cost line stays in the legend without a value, as " - ", and only a value
    // above 0 gets a number and an arrow.
    auto cost = [&](bool shown, int32_t text, int32_t colour, float value, float before) {
        if (shown)
            line += GetText(text, GetText(colour), value > 0 ? marked(value, before) : std::string(" - ")) + " ";
    };
    cost(on.mainForceCost, kTextMainForceCost, kColourMainForceCost, bar.screenValue6, prev.screenValue6);
    cost(on.foreignCost, kTextForeignCost, kColourForeignCost, bar.costLine1, prev.costLine1);
    cost(on.creditCost, kTextCreditCost, kColourCreditCost, bar.costLine2, prev.costLine2);
    cost(on.financingCost, kTextFinancingCost, kColourFinancingCost, bar.costLine3, prev.costLine3);
    return line;
}

// Picks the line by `kind`. The oscillator lines are values with arrows, the institutional ones
// come from NetLine, and the rest format their single figure without an arrow.
std::string IndicatorLine(int32_t kind, const ChartBar& bar, const ChartBar* previous, const std::string& biasColour)
{
    const ChartBar none;
    const ChartBar& prev = previous ? *previous : none;
    auto marked = [previous](float value, float before) { return WithMark(value, previous, before); };
    switch (kind) {
    case IndicatorKd: {
        // J is not a field of the bar but 3K - 2D, worked out for both bars so that it can have an
        // arrow too. It may leave the range of 0 to 100: K 90 and D 70 give 130.
        const float j = 3 * bar.k - 2 * bar.d, jBefore = 3 * prev.k - 2 * prev.d;
        return GetText(kTextKd, "K " + marked(bar.k, prev.k), "D " + marked(bar.d, prev.d), "J " + marked(j, jBefore));
    }
    case IndicatorMacd:
        // The first figure is the fast line, recovered from the other two because the oscillator
        // is that line less its signal: a signal of 1.2 and an oscillator of 0.3 give 1.5.
        return GetText(kTextMacd, marked(bar.macdSignal + bar.macdOsc, prev.macdSignal + prev.macdOsc),
                       marked(bar.macdSignal, prev.macdSignal), marked(bar.macdOsc, prev.macdOsc));
    case IndicatorRsi:
        // The periods are asked for on each call, so the labels follow the current setting.
        return GetText(kTextRsi, GetRsiShortPeriod(), marked(bar.rsiShort, prev.rsiShort), GetRsiLongPeriod(),
                       marked(bar.rsiLong, prev.rsiLong));
    case IndicatorDmi:
        return GetText(kTextDmi, marked(bar.plusDi, prev.plusDi), marked(bar.minusDi, prev.minusDi),
                       marked(bar.adx, prev.adx));
    case IndicatorForeign: return NetLine(bar.foreign);
    case IndicatorInvestment: return NetLine(bar.investment);
    case IndicatorDealers: {
        // The hedging part is added to a net line only. When the net is 0 the text is empty and
        // stays so.
        std::string text = NetLine(bar.selfEmploy);
        if (!text.empty())
            text += GetText(kTextHedge, bar.selfHedging);
        return text;
    }
    case IndicatorMainForce: return NetLine(bar.mainforceTotal);
    case IndicatorAtr: return PrintfText("ATR <font color=\"#e8f589\">%.02f</font>", double(bar.atr14));
    case IndicatorBias:
        return GetText(kTextBias) +
               PrintfText(" <font color=\"%s\">%.02f%%</font>", biasColour.c_str(), double(bar.bias));
    case IndicatorData: {
        // Without the text (editions that have none) the line stays empty.
        std::string text = GetText(kTextIndicator);
        if (text.empty() || bar.indicatorValue == 0)
            return text;
        // The colour alone tells the sign: -1234 is written as 1234 in kDownColour. A value of 0
        // has already returned the bare text.
        const bool up = bar.indicatorValue > 0;
        const long long value = (long long)(bar.indicatorValue);
        return text + PrintfText(" <font color=\"%s\">%lld</font>", up ? kUpColour : kDownColour, up ? value : -value);
    }
    // The share is worked in floats, which avoids both integer division and an overflow of the
    // product with 100: 250 of a volume of 1000 gives 25.
    case IndicatorEquivalent:
        // No share of a volume of 0.
        if (bar.equivalent > 0 && bar.volume > 0)
            return GetText(kTextEquivalent, bar.equivalent,
                           double(float(bar.equivalent) * 100.0f / float(bar.volume)));
        return GetText(kTextNoEquivalent);
    case IndicatorTurnover: return GetText(kTextTurnover) + " " + GetText(kTextPercent, double(bar.turnover));
    // IndicatorBreakout has no case above, so it ends here with the unknown kinds.
    default: return std::string();
    }
}

std::string TitleLine(const StockInfo& stock)
{
    // Names and classifications come from tables the server refreshes: all
    // of their markup characters are escaped, not only the first '&'.
    std::string line = "<a href=\"1=" + HtmlEscapeAttribute(stock.code) + "\">" +
                       GetText(kTextNameCode, HtmlEscape(stock.name), HtmlEscape(stock.code)) + "</a> ";
    line += "<a href=\"2=" + HtmlEscapeAttribute(stock.classifyCode) + "\"><font color=\"#10a9cf\">" +
            HtmlEscape(stock.classification) + "</font></a>";
    // The percent is compared unrounded here, unlike in ChangePiece, so 0.001 already takes the
    // rise colour.
    const char* colour = stock.changePercent > 0 ? kUpColour : stock.changePercent < 0 ? kDownColour : kFlatColour;
    line += " " + GetText(kTextQuote, colour, stock.volumeText, stock.price);
    return line;
}

} // namespace legend
