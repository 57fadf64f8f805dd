// The stock detail page's read-outs: the legend of one bar in its three
// viewers (prices and overlays, net flow, the selected tab) and the title
// line with the stock's links and quote.
#include "screens/detail/ViewDetailUI.h"

#include "chart/LegendTexts.h"
#include "chart/StockInfo.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/NumberFormat.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/stockchart/StockChartControls.h"

#include <cstdlib>

namespace {

// Turns one bar into marked-up text and hands each finished line to ShowBoldLine with the viewer
// it belongs in. Colours are not set directly: ValueText turns the sign of a number into one of
// three preset texts, and GetText formats the number through it. BuildLegend composes the lines
// afresh on each call, taking the third from VolumeLegend or legend::IndicatorLine by the selected
// tab. The previous bar comes as a pointer that may be null, which VolumeLegend has to allow for.
enum DetailLegendText : int32_t {
    kTextVolumeCount = 16,
    kTextNetFlow = 59,
    kTextFlatValue = 110,
    kTextRisingValue = 111,
    kTextFallingValue = 112,
    kTextPrices = 121,
    kTextVolume = 122,
    kTextMovingAverage = 7201,
    kColourMa5 = 7001,
    kColourMa60 = 7004,
};

// The tab legends write the BIAS in the ATR's yellow.
constexpr const char* kBiasColour = "#e8f589";

// The colour text of a value: rising above 0, falling below.
int32_t ValueText(double v)
{
    return v > 0 ? kTextRisingValue : v < 0 ? kTextFallingValue : kTextFlatValue;
}

} // namespace

std::string ViewDetailUI::VolumeLegend(const ChartBar& bar, const ChartBar* previous) const
{
    std::string text = GetText(kTextVolume, legend::VolumeFigure(bar)) + " ";
    // A default bar stands in when there is no previous one, so the averages below can be read
    // without a test each; Mark still gets the pointer itself.
    const ChartBar none;
    const ChartBar& prev = previous ? *previous : none;
    const int32_t periods[6] = { 5, 10, 20, 60, 120, 240 };
    const float values[6] = { bar.volMa5, bar.volMa10, bar.volMa20, bar.volMa60, bar.volMa120, bar.volMa240 };
    const float before[6] = { prev.volMa5, prev.volMa10, prev.volMa20, prev.volMa60, prev.volMa120, prev.volMa240 };
    const bool groups[2] = { OverlayOn(OverlayShort), OverlayOn(OverlayLong) };
    for (int a = 0; a < 6; ++a) {
        // Slots 0 to 2 follow the short switch, 3 to 5 the long one. An average not above 0 is
        // left out, and the negated test drops a NaN too.
        if (!groups[a / 3] || !(values[a] > 0))
            continue;
        // Each group has its own run of three colours: a = 4, the 120 average, gives 7004 + 1 =
        // 7005.
        const int32_t colour = (a < 3 ? kColourMa5 : kColourMa60) + a % 3;
        text += GetText(kTextMovingAverage, GetText(colour), periods[a], legend::Mark(values[a], previous, before[a]),
                        double(values[a])) + " ";
    }
    return text;
}

void ViewDetailUI::BuildLegend(const ChartBar& bar, const ChartBar* previous)
{
    // One colour serves all four prices, by close against open: with open 50 and close 51 even the
    // low is written as rising.
    const int32_t priceText = ValueText(double(bar.close) - double(bar.open));
    auto price = [priceText](float v) { return GetText(priceText, double(v)); };
    const std::string header =
        GetText(kTextPrices, bar.shortLabel, price(bar.open), price(bar.high), price(bar.low), price(bar.close));
    const candle::OverlaySwitches on = candle::SwitchesOf<ViewDetailUI>([this](Overlay o) { return OverlayOn(o); });
    chartcontrols::ShowBoldLine(m_legendViewers[0], header + " " + legend::OverlaySegments(bar, previous, on, OverlayOn(OverlaySar)));

    const int32_t flow = bar.screenValue7;
    // The sign shows only as the colour, since the figure itself is absolute. The cast to double
    // comes before abs, so the smallest int32_t has a valid magnitude.
    chartcontrols::ShowBoldLine(m_legendViewers[1],
                GetText(kTextNetFlow) + " " + GetText(ValueText(flow), std::abs(double(flow))));

    std::string tab;
    if (m_selectedTab == TabVolume)
        tab = VolumeLegend(bar, previous);
    else
        tab = legend::IndicatorLine(m_selectedTab, bar, previous, kBiasColour);
    chartcontrols::ShowBoldLine(m_legendViewers[2], tab);
}

void ViewDetailUI::UpdateTitle()
{
    // Without a stock the viewer keeps the text it had.
    if (!m_stock)
        return;
    chartcontrols::ShowBoldLine(m_descriptionViewer, legend::TitleLine(*m_stock));
}
