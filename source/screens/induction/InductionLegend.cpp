// The induction screen's legend: the line of one bar above the chart and the
// title lines of the nine upper-pane choices. Numbers go through the display
// texts' typed formatter; pieces are cut at a character boundary.
#include "screens/induction/AnalyseInductionUI.h"

#include "chart/LegendTexts.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "globalfunc/IndicatorPeriods.h"
#include "globalfunc/NumberFormat.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/pageframe/StratKindTitles.h"
#include "screens/stocklist/BrowseText.h"

#include <cstdlib>

namespace {

// Builds the texts that describe one bar: the price line above the chart and one title for each
// pane choice. BuildLegend hands TitleLine to WriteLegend, which puts LegendLine's result in the
// first viewer and the titles in the second. The previous bar is optional throughout, and without
// it changes and comparisons are left out or shown as flat. Most wording and some colours come
// from the preset text table through the ids below.
enum InductionLegendText : int32_t {
    kLegendUp = 1,
    kLegendDown = 2,
    kLegendFlat = 3,
    kLegendCount = 16,
    kLegendLots = 50,
    kLegendHedging = 51,
    kLegendNetBuy = 52,
    kLegendNetSell = 53,
    kLegendFlatPrice = 110,
    kLegendUpPrice = 111,
    kLegendDownPrice = 112,
    kLegendPrices = 121,
    kLegendVolume = 122,
    kLegendMacd = 125,
    kLegendKd = 126,
    kLegendRsi = 127,
    kLegendForeign = 267,
    kLegendInvestment = 268,
    kLegendDealers = 269,
    kLegendBias = 296,
    kLegendBreakout = 298,
    kLegendMa5Colour = 7001,
    // The BIAS line's colour (palette entry 32); 7026 is the +DI line's.
    kLegendBiasColour = 7033,
    kLegendAverage = 7201,
    kLegendMa8 = 8201,
    kLegendMa22 = 8202,
};

constexpr size_t kLegendPieceBytes = 62;
// The order matches the switch, value and text id arrays in LegendLine, which are walked with one
// index.
constexpr int32_t kLegendPeriods[3] = { 5, 10, 20 };

template<typename... Args>
std::string LegendPiece(const char* format, const Args&... args)
{
    return browsetext::Bounded(FormatTextArgs(format, args...), kLegendPieceBytes);
}

// The marker of a close against an average: flat without a bar before.
std::string AverageMark(float close, float average, bool hasPrevious)
{
    // An average exactly equal to the close is flat as well, so the later comparison only has to
    // tell up from down.
    if (!hasPrevious || average == close)
        return GetText(kLegendFlat);
    return GetText(close > average ? kLegendUp : kLegendDown);
}

// A net institutional figure: buy or sell, its size and the unit; nothing for 0.
std::string LegendNet(int32_t quantity)
{
    if (quantity == 0)
        return std::string();
    // Widening comes before the absolute value because -2147483648 has no positive counterpart in
    // 32 bits.
    const long long size = std::llabs((long long)quantity);
    // The sign appears only as the buy or sell word: -350 gives the net sell text followed by 350
    // and the unit.
    return GetText(quantity > 0 ? kLegendNetBuy : kLegendNetSell) + FormatTextArgs("%d ", size) +
           GetText(kLegendLots);
}

} // namespace

std::string AnalyseInductionUI::LegendLine(const InductionChartBar& bar, const InductionChartBar* previous,
                                           bool averages, bool ma5, bool ma10, bool ma20)
{
    // The bar's own open and close choose one text id for all four prices. Opening at 10 and
    // closing at 12 shows even the low with the up id.
    const int32_t priceId =
        bar.open < bar.close ? kLegendUpPrice : bar.open > bar.close ? kLegendDownPrice : kLegendFlatPrice;
    auto price = [priceId](float p) { return GetText(priceId, double(p)); };
    std::string line = GetText(kLegendPrices, bar.shortLabel, price(bar.open), price(bar.high), price(bar.low),
                               price(bar.close));
    if (previous) {
        // From a previous close of 50 to 52, the difference is 2 and the rate 4 percent.
        const double diff = double(bar.close - previous->close);
        // A previous close of 0 has no rate.
        const double rate = previous->close != 0 ? diff / double(previous->close) * 100 : 0.0;
        line += legend::ChangePiece(diff, rate);
    }
    if (averages) {
        // An average of 0 means its window is not full yet, so the entry is left out. The mark
        // compares the close with the average, not the average with its earlier value.
        if (bar.ma8 > 0)
            line += "<font color=\"#FF63B3\">" + GetText(kLegendMa8) + AverageMark(bar.close, bar.ma8, previous) +
                    "</font>  ";
        if (bar.ma22 > 0)
            line += "<font color=\"#9EC8FF\">" + GetText(kLegendMa22) + AverageMark(bar.close, bar.ma22, previous) +
                    "</font>";
    }
    const bool on[3] = { ma5, ma10, ma20 };
    const float values[3] = { bar.ma5, bar.ma10, bar.ma20 };
    const float before[3] = { previous ? previous->ma5 : 0, previous ? previous->ma10 : 0,
                              previous ? previous->ma20 : 0 };
    // These marks compare each average with its own value one bar before. Adding i to the first
    // colour id works only while the three ids stay consecutive: 7001, 7002 and 7003 for 5, 10 and
    // 20 bars.
    for (int i = 0; i < 3; ++i)
        if (on[i] && values[i] > 0)
            line += GetText(kLegendAverage, GetText(kLegendMa5Colour + i), kLegendPeriods[i],
                            legend::Mark(values[i], previous, before[i]), double(values[i]));
    return line;
}

std::string AnalyseInductionUI::TitleLine(int32_t choice, const InductionChartBar& bar,
                                          const InductionChartBar* previous)
{
    // The empty bar lets the cases read earlier values without a null check, while marked still
    // passes the real pointer on, so the helper can tell that there is no bar before.
    const ChartBar none;
    const ChartBar& prev = previous ? static_cast<const ChartBar&>(*previous) : none;
    auto marked = [previous](float value, float before) { return legend::WithMark(value, previous, before); };
    // The choice numbers are the ones PaintPaneChoice uses, so a title and its drawing must change
    // together.
    switch (choice) {
    case 0: {
        return GetText(kLegendVolume, legend::VolumeFigure(bar));
    }
    case 1: return GetText(kLegendKd, "K " + marked(bar.k, prev.k), "D " + marked(bar.d, prev.d), std::string());
    case 2:
        // The bar stores the signal and the oscillator, and the first figure is their sum: a
        // signal of 1.2 and an oscillator of 0.3 show 1.5.
        return GetText(kLegendMacd, marked(bar.macdSignal + bar.macdOsc, prev.macdSignal + prev.macdOsc),
                       marked(bar.macdSignal, prev.macdSignal), marked(bar.macdOsc, prev.macdOsc));
    case 3:
        return GetText(kLegendRsi, GetRsiShortPeriod(), marked(bar.rsiShort, prev.rsiShort), GetRsiLongPeriod(),
                       marked(bar.rsiLong, prev.rsiLong));
    case 4: return GetText(kLegendForeign) + LegendNet(bar.foreign);
    case 5: return GetText(kLegendInvestment) + LegendNet(bar.investment);
    case 6: {
        std::string text = GetText(kLegendDealers);
        // The hedging figure appears only next to a nonzero selfEmploy figure; when that is 0 the
        // title stands alone.
        if (bar.selfEmploy != 0)
            text += LegendNet(bar.selfEmploy) + GetText(kLegendHedging, bar.selfHedging);
        return text;
    }
    case 7:
        return LegendPiece("%s <font color=\"%s\">%.02f%%</font>", GetText(kLegendBias), GetText(kLegendBiasColour),
                           double(bar.bias));
    case 8: return GetText(kLegendBreakout);
    default: return std::string();
    }
}

void AnalyseInductionUI::BuildLegend(const InductionChartBar& bar, const InductionChartBar* previous)
{
    // The title maker is called without an object, so TitleLine has to stay a static member.
    WriteLegend(bar, previous, &AnalyseInductionUI::TitleLine);
}

void AnalyseInductionUI::WriteLegend(const InductionChartBar& bar, const InductionChartBar* previous, TitleMaker title)
{
    if (VCHTMLViewer* viewer = m_subDescriptionViewers[0]) {
        // Switch 0 governs the 8- and 22-bar averages together, and switches 5 to 7 the 5-, 10-
        // and 20-bar ones, as in PaintChart.
        viewer->Document = { "<b>", LegendLine(bar, previous, SwitchOn(0), SwitchOn(5), SwitchOn(6), SwitchOn(7)),
                             "</b>" };
        viewer->UpdateDocument(false, 0);
        // The height is read after the document update so that it belongs to the new text.
        viewer->Height = viewer->ContentHeight;
    }
    VCHTMLViewer* viewer = m_subDescriptionViewers[1];
    if (!viewer)
        return;
    screen_kit::LayKindTitles(
        *viewer, kDescriptionDocs, [this](int32_t i) { return DescriptionDoc(i); },
        [&](int32_t i) { return title(i, bar, previous); });
}
