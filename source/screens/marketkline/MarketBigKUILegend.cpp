// The market K-line screen's texts: the overlay and sub-chart legends of one
// K-bar, the intraday header of one minute and the information line of the
// day. Every number goes through the typed formatter, and a value that is
// not finite is shown as 0.
#include "screens/marketkline/MarketBigKUI.h"

#include "chart/LegendTexts.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "globalfunc/IndicatorPeriods.h"
#include "globalfunc/NumberFormat.h"
#include "graphics/html/VCHTMLViewer.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace bigklegend {

// These constants are text numbers passed to GetText, apart from the periods, the thousand and the
// two length limits further down. The first three are the signs that SignOf chooses from.
constexpr int32_t kLgRise = 1, kLgFall = 2, kLgFlat = 3;
constexpr int32_t kLgPrice = 9;
constexpr int32_t kLgUnit = 36;
constexpr int32_t kLgNetBuy = 52, kLgNetSell = 53;
constexpr int32_t kLgHundredMillion = 58;
constexpr int32_t kLgEqual = 110, kLgAbove = 111, kLgBelow = 112;
constexpr int32_t kLgColoured = 115;
constexpr int32_t kLgCandleLine = 121;
constexpr int32_t kLgInfoLine = 123;
constexpr int32_t kLgHeaderLine = 124;
constexpr int32_t kLgMacd = 125, kLgKd = 126, kLgRsi = 127, kLgBand = 128, kLgDmi = 131;
constexpr int32_t kLgVolume = 138;
constexpr int32_t kLgFuturesVolume = 122;
constexpr int32_t kLgCount = 16;
constexpr int32_t kLgBiasName = 296;
constexpr int32_t kLgAverageColour = 7001; // 7001 to 7006: the six averages
constexpr int32_t kLgBollColour = 7013, kLgKeltnerColour = 7014;
// The BIAS legend takes the BIAS line's colour (text 7033, palette entry 32)
// so that legend and line agree; text 7026 is the +DI line's.
constexpr int32_t kLgBiasColour = 7033;
constexpr int32_t kLgEmaColour = 7031;
constexpr int32_t kLgAverageItem = 7201;
constexpr int32_t kLgEstimate = 8228;
// Index k ties together the period here, the colour text 7001 + k and the field table handed to
// AverageItems, so the three must keep the same order.
constexpr int32_t kLgPeriods[6] = { 5, 10, 20, 60, 120, 240 };
constexpr double kLgThousand = 1000;
constexpr size_t kLgPriceChars = 127;
constexpr size_t kLgTimeChars = 5;

// NaN and both infinities become 0; finite values pass unchanged.
double Fin(double v) { return std::isfinite(v) ? v : 0; }

// The comparison is exact, with no tolerance: 10.001 after 10.002 already gives the falling sign.
// Without a previous bar the sign is the flat one.
std::string SignOf(double value, const double* previous)
{
    if (!previous || value == *previous)
        return GetText(kLgFlat);
    return GetText(value > *previous ? kLgRise : kLgFall);
}

// Text 9 of the value immediately followed by its sign against the
// previous bar's same value.
std::string Signed(double value, const double* previous)
{
    return GetText(kLgPrice, Fin(value)) + SignOf(value, previous);
}

// Equality is the fall-through case, so a NaN value, which fails both comparisons, gets the equal
// text with 0.
std::string Coloured(double value, double base)
{
    return GetText(value > base ? kLgAbove : value < base ? kLgBelow : kLgEqual, Fin(value));
}

std::string AmountWithUnit(double value)
{
    std::string out;
    FormatAmountWithUnit(out, 2, false, Fin(value));
    return out;
}

// Replaces the whole document of a viewer and has it laid out again, but only if the lines differ.
// The comparison also covers the number of lines, so a document emptied by ClearLegends never
// matches and is filled again. The caller has already formatted the lines, so a skip saves the
// layout and not the formatting. A null viewer is ignored.
void Rebuild(VCHTMLViewer* viewer, std::initializer_list<std::string> lines)
{
    if (!viewer)
        return;
    // A feed message mostly leaves the text as it was: parsing and measuring
    // it again would redraw the same legend.
    if (std::equal(viewer->Document.begin(), viewer->Document.end(), lines.begin(), lines.end()))
        return;
    viewer->Document.clear();
    for (const std::string& line : lines)
        viewer->Document.push_back(line);
    viewer->UpdateDocument(false, 0);
}

// Field of a bar, and of the previous bar when there is one.
struct Pair {
    double value;
    double before;
    bool has;
    // The pointer refers into this Pair, so the Pair must outlive its use; the callers keep it in
    // a named local for that reason.
    const double* Previous() const { return has ? &before : nullptr; }
};

// Applies one getter to both bars, so that a derived quantity is compared with the same derived
// quantity. Without a previous bar, before is only a filler 0 and has stays false, which makes
// Previous() return null.
template<class Bar, typename Get>
Pair Both(const Bar& bar, const Bar* previous, Get get)
{
    return { double(get(bar)), previous ? double(get(*previous)) : 0, previous != nullptr };
}

} // namespace bigklegend

// Brings the legends up to the last bar. While the cursor is on and selects another bar, they are
// left alone so that an update does not overwrite what the user is reading: with 300 bars,
// selected index 299 is refreshed and 250 is not.
void MarketBigKUI::RefreshLegends()
{
    if (bars.empty())
        return;
    const int32_t selected = FirstVisible() + kCursorIndex;
    if (cursorOn && selected != int32_t(bars.size()) - 1)
        return;
    const size_t last = bars.size() - 1;
    BuildLegends(bars[last], PreviousOf(last));
}

void MarketBigKUI::BuildLegends(const BigKBar& bar, const BigKBar* previous)
{
    BuildOverlayLegend(bar, previous);
    BuildSubChartLegend(bar, previous);
}

// Only the stored lines are emptied here. The next Rebuild then finds a difference and writes its
// lines, even for the same bar as before.
void MarketBigKUI::ClearLegends()
{
    for (VCHTMLViewer* viewer : m_descriptions)
        if (viewer)
            viewer->Document.clear();
}

namespace bigk {

// The items of one family of averages that the overlay switches show, each
// from 5 to 240 bars with its colour; `unit` stands before each sign.
template<class Bar>
std::string AverageItems(const Bar& b, const Bar* p, const OverlaySwitches& on, float Bar::* const (&fields)[6],
                         const std::string& unit)
{
    using namespace bigklegend;
    std::string items;
    for (size_t k = 0; k < 6; ++k) {
        // Indexes 0 to 2 (5, 10 and 20 bars) follow the short switch, 3 to 5 (60, 120 and 240
        // bars) the long one.
        if (!(k < 3 ? on.shortAverages : on.longAverages))
            continue;
        const Pair v = Both(b, p, [&](const Bar& x) { return x.*fields[k]; });
        // An average of zero or below is treated as not available and gets no item at all, instead
        // of a misleading 0.
        if (v.value <= 0)
            continue;
        // Each item brings its own leading space, so the result can be appended to a line directly
        // and is empty when nothing is shown. For k = 3 it takes colour text 7004 and period 60.
        items += " " + GetText(kLgAverageItem, GetText(kLgAverageColour + int32_t(k)), kLgPeriods[k],
                               unit + SignOf(v.value, v.Previous()), Fin(v.value));
    }
    return items;
}

// One template serves both bar types, so it may use only members that both have. The candle prices
// always come first; each part that is switched on is appended after a space.
template<class Bar>
std::string OverlayLegendLineOf(const Bar& b, const Bar* p, const OverlaySwitches& on)
{
    using namespace bigklegend;
    // All four candle prices share one text, chosen by close against open and not against the
    // previous bar: open 100 and close 101 give text 111 for the low as well.
    const int32_t code = b.close > b.open ? kLgAbove : b.close < b.open ? kLgBelow : kLgEqual;
    auto candle = [&](float v) { return GetText(code, Fin(double(v))); };
    std::string line = "<center></center>" + GetText(kLgCandleLine, b.shortLabel, candle(b.open), candle(b.high),
                                                     candle(b.low), candle(b.close));
    line += AverageItems(b, p, on, AverageFields<Bar>::close, std::string());
    if (on.ema) {
        // An average that is not above 0, NaN included, is shown as a dash.
        const std::string e = b.ema23 > 0 ? "23EMA " + GetText(kLgPrice, Fin(double(b.ema23))) : "23EMA - ";
        line += " " + GetText(kLgColoured, GetText(kLgEmaColour), e);
    }
    // Takes getters instead of values because each line of the band needs its own sign, worked out
    // from the same getter on the previous bar.
    auto band = [&](int32_t colourText, auto upperOf, auto middleOf, auto lowerOf) {
        const Pair u = Both(b, p, upperOf), m = Both(b, p, middleOf), l = Both(b, p, lowerOf);
        line += " " + GetText(kLgBand, GetText(colourText), Signed(u.value, u.Previous()), Signed(m.value, m.Previous()),
                        Signed(l.value, l.Previous()));
    };
    // The middle line is computed as the midpoint of the two edges, for both bars: 110 and 90 give
    // 100.
    if (on.boll1)
        band(
            kLgBollColour, [](const Bar& x) { return x.boll1Upper; },
            [](const Bar& x) { return (x.boll1Upper + x.boll1Lower) / 2; },
            [](const Bar& x) { return x.boll1Lower; });
    if (on.boll2)
        band(
            kLgBollColour, [](const Bar& x) { return x.boll2Upper; },
            [](const Bar& x) { return (x.boll2Upper + x.boll2Lower) / 2; },
            [](const Bar& x) { return x.boll2Lower; });
    if (on.keltner)
        band(
            kLgKeltnerColour, [](const Bar& x) { return x.keltnerUpper; },
            [](const Bar& x) { return x.keltnerMiddle; }, [](const Bar& x) { return x.keltnerLower; });
    if (on.sar)
        line += " " + FormatTextArgs("<font color=\"#ff8080\">SAR %.02f", Fin(b.sar));
    return line;
}

std::string OverlayLegendLine(const BigKBar& bar, const BigKBar* previous, const OverlaySwitches& overlays)
{
    return OverlayLegendLineOf(bar, previous, overlays);
}

std::string OverlayLegendLine(const FutureBigKBar& bar, const FutureBigKBar* previous,
                              const OverlaySwitches& overlays)
{
    return OverlayLegendLineOf(bar, previous, overlays);
}

} // namespace bigk

std::string MarketBigKUI::OverlayLegendLine(const BigKBar& bar, const BigKBar* previous) const
{
    return bigk::OverlayLegendLine(bar, previous, Overlays());
}

// Viewer 0 holds the overlay legend and viewer 1 the sub-chart legend. The bold tags are separate
// entries around the line.
void MarketBigKUI::BuildOverlayLegend(const BigKBar& bar, const BigKBar* previous)
{
    bigklegend::Rebuild(m_descriptions[0], { "<b>", OverlayLegendLine(bar, previous), "</b>" });
}

namespace bigk {

// Returns the line for one sub-chart kind. An empty result is valid: Rebuild still writes the bold
// tags around it, which removes the legend of the kind shown before.
template<class Bar>
std::string SubChartLegendLineOf(const Bar& b, const Bar* p, int32_t subChartKind, const OverlaySwitches& on,
                                 bool volumeUnit, bool institutions)
{
    using namespace bigklegend;
    using Kind = MarketBigKUI::SubChartKind;
    auto signedOf = [&](auto get) {
        const Pair v = Both(b, p, get);
        return Signed(v.value, v.Previous());
    };
    switch (subChartKind) {
    case Kind::KindVolume: {
        // The futures screens show the contract volume, and their averages
        // carry the sign alone.
        const bool amounts = volumeUnit;
        std::string line;
        // The compile-time test keeps the amount member out of the instantiation for the futures
        // bar. There, or when amounts are off, the line stays empty and the contract volume below
        // fills it.
        if constexpr (std::is_same_v<Bar, BigKBar>)
            line = amounts ? GetText(kLgVolume, Fin(b.amount)) : std::string();
        if (line.empty())
            line = GetText(kLgFuturesVolume, CountText(b.volume));
        return line + AverageItems(b, p, on, AverageFields<Bar>::second, amounts ? GetText(kLgUnit) : std::string());
    }
    case Kind::KindKdj:
        // J is derived as 3K - 2D, so it can leave the range of K and D: K 90 and D 70 give 130.
        // The previous bar goes through the same formula before the sign is chosen.
        return GetText(kLgKd, "K " + signedOf([](const Bar& x) { return x.kdK; }),
                       "D " + signedOf([](const Bar& x) { return x.kdD; }),
                       "J " + signedOf([](const Bar& x) { return 3 * x.kdK - 2 * x.kdD; }));
    case Kind::KindMacd:
        // The first value is rebuilt from the other two, since the oscillator is the fast line
        // minus the signal: signal 1.5 and oscillator -0.4 give 1.1.
        return GetText(kLgMacd, signedOf([](const Bar& x) { return x.macdSignal + x.macdOsc; }),
                       signedOf([](const Bar& x) { return x.macdSignal; }),
                       signedOf([](const Bar& x) { return x.macdOsc; }));
    case Kind::KindRsi:
        // The printed periods come from the getters and not from the numbers in the field names.
        return GetText(kLgRsi, GetRsiShortPeriod(), signedOf([](const Bar& x) { return x.rsi3; }),
                       GetRsiLongPeriod(), signedOf([](const Bar& x) { return x.rsi6; }));
    case Kind::KindDmi:
        return GetText(kLgDmi, signedOf([](const Bar& x) { return x.plusDi; }),
                       signedOf([](const Bar& x) { return x.minusDi; }),
                       signedOf([](const Bar& x) { return x.adx; }));
    case Kind::KindForeign:
    case Kind::KindInvestment:
    case Kind::KindDealer: {
        // The else is needed: it puts the code below in the discarded branch, so the institution
        // members are never looked up on the futures bar.
        if constexpr (!std::is_same_v<Bar, BigKBar>)
            return {};
        else {
        if (!institutions)
            return {};
        // Fin comes before the zero test, so a value that is not finite gives no legend, just like
        // 0.
        const double v = Fin(subChartKind == Kind::KindForeign      ? b.foreignAmount
                             : subChartKind == Kind::KindInvestment ? b.investmentAmount
                                                              : b.dealerAmount);
        if (v == 0)
            return {};
        // The sign picks the word and also stays in the number: -250 gives the net-sell text
        // followed by the formatted -250000.
        return GetText(v > 0 ? kLgNetBuy : kLgNetSell) + FormatTextArgs("%s ", AmountWithUnit(v * kLgThousand));
        }
    }
    case Kind::KindAtr: return FormatTextArgs("ATR <font color=\"#e8f589\">%.02f</font>", Fin(b.atr14));
    case Kind::KindBias:
        return FormatTextArgs("%s <font color=\"%s\">%.02f%%</font>", GetText(kLgBiasName), GetText(kLgBiasColour),
                              Fin(b.bias20));
    default: return {};
    }
}

std::string SubChartLegendLine(const BigKBar& bar, const BigKBar* previous, int32_t kind,
                               const OverlaySwitches& overlays, bool volumeUnit, bool institutions)
{
    return SubChartLegendLineOf(bar, previous, kind, overlays, volumeUnit, institutions);
}

// With both flags false, the volume kind always shows the contract volume, and its averages carry
// no unit.
std::string SubChartLegendLine(const FutureBigKBar& bar, const FutureBigKBar* previous, int32_t kind,
                               const OverlaySwitches& overlays)
{
    return SubChartLegendLineOf(bar, previous, kind, overlays, false, false);
}

} // namespace bigk

std::string MarketBigKUI::SubChartLegendLine(const BigKBar& bar, const BigKBar* previous) const
{
    return bigk::SubChartLegendLine(bar, previous, subChartKind, Overlays(), variant.volumeUnit,
                                    variant.institutions);
}

void MarketBigKUI::BuildSubChartLegend(const BigKBar& bar, const BigKBar* previous)
{
    bigklegend::Rebuild(m_descriptions[1], { "<b>", SubChartLegendLine(bar, previous), "</b>" });
}

std::string MarketBigKUI::RealtimeHeaderLine(const BigKBar& m) const
{
    using namespace bigklegend;
    // The result of ShownChange, and not the raw difference, decides colour, sign and percentage
    // below, so these agree with the printed change.
    const double diff = legend::ShownChange(Fin(double(m.close) - double(referencePrice)), 2);
    const bool hasPercent = referencePrice > 0;
    // A reference price of 0 or less leaves the percentage out and avoids the division. With
    // reference 20000, a change of 150 gives 0.75.
    const double pct = hasPercent && diff != 0 ? Fin(diff / double(referencePrice) * 100) : 0;
    std::string colour = "#ffffff", sign, price;
    // The rising format writes its plus signs itself, because the number format prints only a
    // minus. Falling and unchanged prices can therefore share the other format; unchanged keeps
    // white and an empty sign.
    if (diff > 0) {
        colour = "#e13b3b";
        sign = GetText(kLgRise);
        price = hasPercent ? FormatTextArgs("%.02f +%.02f(+%.02f%%)%s", Fin(m.close), diff, pct, sign)
                           : FormatTextArgs("%.02f +%.02f%s", Fin(m.close), diff, sign);
    } else {
        if (diff < 0) {
            colour = "#31a931";
            sign = GetText(kLgFall);
        }
        price = hasPercent ? FormatTextArgs("%.02f %.02f(%.02f%%)%s", Fin(m.close), diff, pct, sign)
                           : FormatTextArgs("%.02f %.02f%s", Fin(m.close), diff, sign);
    }
    // The limit counts bytes and applies to the price text before the colour is wrapped around it,
    // so the wrapping tags are never cut.
    if (price.size() > kLgPriceChars)
        price.resize(kLgPriceChars);
    const std::string pricePart = GetText(kLgColoured, colour, price);
    const std::string timePart = m.shortLabel.substr(0, kLgTimeChars);
    const std::string valuePart = variant.volumeUnit
                                      ? GetText(kLgColoured, "#ffffff", GetText(kLgHundredMillion, Fin(m.amount)))
                                      : GetText(kLgCount, m.volume);
    // The average is coloured against the reference price, independently of the close, so the two
    // can differ in colour.
    const char* averageColour = m.averagePrice > referencePrice   ? "#e13b3b"
                                : m.averagePrice < referencePrice ? "#31a931"
                                                                  : "#ffffff";
    const std::string averagePart =
        GetText(kLgColoured, averageColour, GetText(kLgPrice, Fin(double(m.averagePrice))));
    return GetText(kLgHeaderLine, timePart, pricePart, averagePart, valuePart);
}

void MarketBigKUI::BuildRealtimeHeader(BigKBar minute)
{
    bigklegend::Rebuild(m_rDescriptions[0], { "<b>", RealtimeHeaderLine(minute), "</b>" });
}

// Fills its viewer directly and lays it out on every call, without the comparison in Rebuild. With
// no minutes yet, the earlier text stays.
void MarketBigKUI::BuildRealtimeInfo()
{
    using namespace bigklegend;
    VCHTMLViewer* viewer = m_rDescriptions[1];
    if (!viewer || intradayMinutes.empty())
        return;
    const double ref = double(referencePrice);
    viewer->Document.clear();
    viewer->Document.push_back("<b>");
    viewer->Document.push_back(GetText(kLgInfoLine, Coloured(openPrice, ref), Coloured(dayHigh, ref),
                                       Coloured(dayLow, ref), AmountWithUnit(intradayMinutes.back().dayAmount)));
    // The estimate is added only while it exceeds the amount reached so far; a missing one (0 or
    // NaN) is left out once there is a total.
    if (Fin(estimatedAmount) > Fin(totalAmount))
        viewer->Document.push_back(" <font color=\"#FFDD00\">" + GetText(kLgEstimate) + ": " +
                                   GetText(kLgHundredMillion, Fin(estimatedAmount)) + "</font>");
    viewer->Document.push_back("</b>");
    // Must follow the last entry, so that the layout covers the closing tag and the optional
    // estimate.
    viewer->UpdateDocument(false, 0);
}
