// The Plen induction screen's title line over the price chart and the
// legends of the fifteen indicator kinds. Numbers go through the display
// texts' typed formatter; a coloured snippet is held to 62 bytes without
// splitting a character or losing its closing tag. A legend is laid out
// only when its kind is shown: the crosshair passing a bar rebuilds the
// title and at most the two shown legends.
#include "screens/pleninduction/AnalysePlenInductionUI.h"

#include "chart/LegendTexts.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "globalfunc/IndicatorPeriods.h"
#include "globalfunc/NumberFormat.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/voxa/VoxaChartRecords.h"

#include <cmath>
#include <cstdlib>

namespace {

// Ids in the display text table. TitleText counts up from the MA5 colour to reach 7001, 7002 and
// 7003, so those three must remain neighbours in the table.
enum PlenTitleText : int32_t {
    kPlenTextUp = 1,
    kPlenTextDown = 2,
    kPlenTextCount = 16,
    kPlenTextLots = 50,
    kPlenTextHedging = 51,
    kPlenTextNetBuy = 52,
    kPlenTextNetSell = 53,
    kPlenTextFlatPrice = 110,
    kPlenTextUpPrice = 111,
    kPlenTextDownPrice = 112,
    kPlenTextPrices = 121,
    kPlenTextVolume = 122,
    kPlenTextMacd = 125,
    kPlenTextKd = 126,
    kPlenTextRsi = 127,
    kPlenTextDmi = 131,
    kPlenTextForeign = 267,
    kPlenTextInvestment = 268,
    kPlenTextDealers = 269,
    kPlenTextBias = 296,
    kPlenTextBreakout = 298,
    kPlenTextMomentum = 299,
    kPlenTextBand = 300,
    kPlenTextMa5Colour = 7001,
    // The BIAS line's colour (palette entry 32), as every BIAS legend of the program.
    kPlenTextBiasColour = 7033,
    kPlenTextAverage = 7201,
    kPlenTextStrength = 8211,
    kPlenTextSignal = 8212,
    kPlenTextValue = 8220,
};

constexpr int32_t kPlenTitlePeriods[3] = { 5, 10, 20 };
constexpr size_t kPlenSnippetBytes = 62;
// One bit for each indicator kind. With fifteen kinds this is 0x7fff, bits 0 to 14.
constexpr uint32_t kPlenAllLegends = (1u << AnalysePlenInductionUI::kIndicatorKinds) - 1;
constexpr const char* kPlenValueSnippet = "%s <font color=\"%s\">%.02f</font>";

// Every coloured piece goes through here so that it is limited on its own. Limiting a joined title
// instead could cut away whole pieces at its end.
template<typename... Args>
std::string PlenSnippet(const char* format, const Args&... args)
{
    return voxa::LimitLegendLine(FormatTextArgs(format, args...), kPlenSnippetBytes);
}

// Kinds 1 and 2: the value in its side's colour, nothing for 0.
std::string PlenSignedLegend(int32_t head, float v)
{
    // The second test catches a value that is not a number, the only kind that differs from
    // itself. An empty legend is shown for it, as for 0.
    if (v == 0 || !(v == v))
        return std::string();
    // The sign is carried by the colour alone: -1.25 is written as 1.25 in the down colour.
    return PlenSnippet(kPlenValueSnippet, GetText(head), v > 0 ? legend::kUpColour : legend::kDownColour,
                       double(std::fabs(v)));
}

// Kinds 3 and 4: always shown, white for 0.
std::string PlenColouredLegend(int32_t head, float v)
{
    // A value that is not a number fails both comparisons and takes the flat colour, so the legend
    // still has its head and a figure.
    const char* colour = v > 0 ? legend::kUpColour : v < 0 ? legend::kDownColour : legend::kFlatColour;
    return PlenSnippet(kPlenValueSnippet, GetText(head), colour, double(std::fabs(v)));
}

// Kinds 10 to 12: the head, then buy or sell, the amount and its unit.
std::string PlenNetLegend(int32_t head, int32_t n, const std::string& after)
{
    // With a net amount of 0 the head stands alone, and `after` is left out too.
    if (n == 0)
        return GetText(head);
    // Widened before the sign is removed, because the lowest 32-bit value has no positive partner
    // in 32 bits. An n of -1200 gives the head, the net-sell word, "1200 ", the unit and then
    // `after`.
    const long long amount = std::llabs((long long)n);
    return GetText(head) + GetText(n > 0 ? kPlenTextNetBuy : kPlenTextNetSell) + FormatTextArgs("%d ", amount) +
           GetText(kPlenTextLots) + after;
}

} // namespace

std::string AnalysePlenInductionUI::TitleText(const PlenInductionBar& bar, const PlenInductionBar* previous, bool ma5,
                                              bool ma10, bool ma20)
{
    // The bar's own open and close choose the style, and all four prices share it. The change that
    // follows is coloured separately against the previous close, so a bar that closes above its
    // open can still show a fall.
    const int32_t priceId = bar.close > bar.open   ? kPlenTextUpPrice
                            : bar.open > bar.close ? kPlenTextDownPrice
                                                   : kPlenTextFlatPrice;
    auto price = [priceId](float p) { return GetText(priceId, double(p)); };
    std::string text = GetText(kPlenTextPrices, bar.shortLabel, price(bar.open), price(bar.high), price(bar.low),
                               price(bar.close));
    // A previous close of 0 has no rate: the change is left out.
    if (previous && previous->close != 0) {
        const float change = bar.close - previous->close;
        // A previous close of 50 and a close of 51 give "+1.00(+2.00%)".
        const float percent = change / previous->close * 100;
        if (change > 0)
            text += PlenSnippet("<font color=\"%s\">+%.02f(+%.02f%%)%s</font> ", legend::kUpColour, double(change),
                                double(percent), GetText(kPlenTextUp));
        else if (change < 0)
            text += PlenSnippet("<font color=\"%s\">%.02f(%.02f%%)%s</font> ", legend::kDownColour, double(change),
                                double(percent), GetText(kPlenTextDown));
        else
            text += PlenSnippet("<font color=\"%s\">%.02f(%.02f%%)%s</font> ", legend::kFlatColour, double(change),
                                double(percent), std::string());
    }
    const bool on[3] = { ma5, ma10, ma20 };
    const float values[3] = { bar.ma5, bar.ma10, bar.ma20 };
    const float before[3] = { previous ? previous->ma5 : 0, previous ? previous->ma10 : 0,
                              previous ? previous->ma20 : 0 };
    // The flags, values, earlier values and periods are parallel lists in the order 5, 10, 20. An
    // average of 0 or less is left out even when its box is ticked.
    for (int32_t i = 0; i < 3; ++i)
        if (on[i] && values[i] > 0)
            text += GetText(kPlenTextAverage, GetText(kPlenTextMa5Colour + i), kPlenTitlePeriods[i],
                            legend::Mark(values[i], previous, before[i]), double(values[i]));
    return text;
}

std::string AnalysePlenInductionUI::LegendText(int32_t kind, const PlenInductionBar& bar,
                                               const PlenInductionBar* previous, int32_t compareChoice)
{
    // An empty bar takes the place of a missing previous one, so the cases below can read prev
    // without a test. The marks still receive the real pointer and can tell that there is no
    // earlier value.
    const PlenInductionBar none;
    const PlenInductionBar& prev = previous ? *previous : none;
    auto part = [previous](float value, float before) { return legend::WithMark(value, previous, before); };
    switch (kind) {
    case 0: {
        return GetText(kPlenTextVolume, legend::VolumeFigure(bar));
    }
    case 1: return PlenSignedLegend(kPlenTextMomentum, bar.typicalMomentum);
    case 2: return PlenSignedLegend(kPlenTextBand, bar.atrBandPosition);
    case 3: {
        const float values[3] = { bar.compareValue4, bar.compareValue5, bar.compareValue6 };
        // Choices 0, 1 and 2 pick compareValue4, 5 and 6. With no box ticked the choice is -1 and
        // the legend shows 0 in the flat colour.
        return PlenColouredLegend(kPlenTextStrength,
                                  compareChoice >= 0 && compareChoice < 3 ? values[compareChoice] : 0.0f);
    }
    case 4: return PlenColouredLegend(kPlenTextSignal, bar.signalData);
    case 5: return PlenSnippet("%s %d", GetText(kPlenTextValue), bar.indicatorValue);
    case 6: {
        // J is worked out here and not read from the bar. K 80 and D 70 give 100, while K 90 and D
        // 60 give 150, so it can pass 100.
        const float j = 3 * bar.k - 2 * bar.d, jBefore = 3 * prev.k - 2 * prev.d;
        return GetText(kPlenTextKd, "K " + part(bar.k, prev.k), "D " + part(bar.d, prev.d), "J " + part(j, jBefore));
    }
    case 7:
        // The bar holds the signal line and the oscillator, and their sum gives back the first
        // figure: 1.2 and 0.3 show as 1.5. The earlier value is summed in the same way, so the
        // mark compares like with like.
        return GetText(kPlenTextMacd, part(bar.macdSignal + bar.macdOsc, prev.macdSignal + prev.macdOsc),
                       part(bar.macdSignal, prev.macdSignal), part(bar.macdOsc, prev.macdOsc));
    case 8:
        return GetText(kPlenTextRsi, GetRsiShortPeriod(), part(bar.rsiShort, prev.rsiShort), GetRsiLongPeriod(),
                       part(bar.rsiLong, prev.rsiLong));
    case 9:
        return GetText(kPlenTextDmi, part(bar.plusDi, prev.plusDi), part(bar.minusDi, prev.minusDi),
                       part(bar.adx, prev.adx));
    case 10: return PlenNetLegend(kPlenTextForeign, bar.foreign, std::string());
    case 11: return PlenNetLegend(kPlenTextInvestment, bar.investment, std::string());
    // The hedging part goes in as `after`, so it appears only when selfEmploy is not 0.
    case 12: return PlenNetLegend(kPlenTextDealers, bar.selfEmploy, GetText(kPlenTextHedging, bar.selfHedging));
    case 13:
        return PlenSnippet("%s <font color=\"%s\">%.02f%%</font>", GetText(kPlenTextBias),
                           GetText(kPlenTextBiasColour), double(bar.bias));
    case 14: return GetText(kPlenTextBreakout);
    default: return std::string();
    }
}

// The first ticked box wins if several are ticked. A missing box counts as not ticked.
int32_t AnalysePlenInductionUI::CompareChoice() const
{
    for (int32_t k = 0; k < 3; ++k)
        if (checkBoxes[size_t(k)] && checkBoxes[size_t(k)]->Checked)
            return k;
    return -1;
}

void AnalysePlenInductionUI::BuildTitles(const PlenInductionBar* bar, const PlenInductionBar* previous)
{
    // Without a bar the title and legends keep their last contents.
    if (!bar)
        return;
    auto on = [this](int32_t box) { return bitCheckBoxes[size_t(box)] && bitCheckBoxes[size_t(box)]->Checked; };
    if (VCHTMLViewer* viewer = subDescriptionViewer0) {
        viewer->Document = { "<b>", TitleText(*bar, previous, on(3), on(4), on(5)), "</b>" };
        viewer->UpdateDocument(false, 0);
    }
    // The bars are copied, not pointed to, because a legend may be laid out much later, when its
    // kind is first shown and the bar list may have changed.
    legendBar = *bar;
    // When there is no previous bar, legendPrevious keeps its old contents, and this flag stops
    // EnsureLegend from using them.
    legendHasPrevious = previous != nullptr;
    if (previous)
        legendPrevious = *previous;
    // The marking has to come after the copies and before the two calls, which do nothing for a
    // kind whose bit is clear. If both charts show the same kind, the second call returns at once.
    staleLegends = kPlenAllLegends;
    EnsureLegend(upperIndicatorKind);
    EnsureLegend(lowerIndicatorKind);
}

void AnalysePlenInductionUI::EnsureLegend(int32_t kind)
{
    VCHTMLViewer* viewer = subDescriptionViewer1;
    // The range is tested before the shift, as shifting by a negative or too large count is
    // undefined. A kind without its document leaves here with its bit still set, so it is tried
    // again on the next call.
    if (!viewer || kind < 0 || kind >= kIndicatorKinds || !(staleLegends & (1u << kind)) || !titleDocs[size_t(kind)])
        return;
    staleLegends &= ~(1u << kind);
    // One viewer lays out all legends. It is lent the kind's document for the update and then
    // given back the one it had, so its own content is unchanged afterwards.
    HTMLDocument* shown = viewer->GetDocument();
    viewer->SetDocument(titleDocs[size_t(kind)].get(), true);
    // The compare choice is read at this moment. A legend of kind 3 already laid out keeps the old
    // choice until its stale bit is set again.
    viewer->Document = { "<b>", LegendText(kind, legendBar, legendHasPrevious ? &legendPrevious : nullptr,
                                           CompareChoice()),
                         "</b>" };
    viewer->UpdateDocument(false, 0);
    viewer->SetDocument(shown, true);
}
