// The intraday chart's smaller views: the best five with the ratio bar, the
// trade cells, the four money-flow bands and the net money-flow panel; and
// the info texts of the selected minute with the eight legend documents.
#include "screens/analysis/AnalyseRealtimeChartUI.h"

#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "globalfunc/NumberFormat.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/GLDraw.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/common/Chart2ColoredVertex.h"
#include "screens/kline/AnalyseUnlistedChartUI.h"
#include "screens/pageframe/ViewPageframeUI.h"

#include <algorithm>
#include <cmath>

namespace {

// These hex strings go into the HTML of legends and quote text; bars drawn on the panels take
// intraday::kRiseColour and kFallColour instead, so a colour change has to be made in both places.
const char* const kFlowRiseHex = "#e13b3b";
const char* const kFlowFallHex = "#31a931";
constexpr int32_t kFlowIntegerText = 16; // plain "%d": a figure, never padded to two digits
constexpr int32_t kFlowNetText = 67;
constexpr int32_t kFlowCumulativeText = 60;
constexpr int32_t kFlowRatioText = 68;
constexpr int32_t kFlowPercentText = 70;
constexpr int32_t kFlowValueSeparatorText = 166;
constexpr int32_t kFlowQuoteLineText = 124;
constexpr int32_t kFlowPriceTagText = 9;
// Category names and kinds of legend documents 0 to 5.
constexpr int32_t kFlowCategoryText[6] = { 161, 161, 162, 162, 163, 163 };
// Read with kFlowCategoryText by the same index: item 3 joins category text 162 with kind text
// 165. Even items name the value itself, odd items its change from the minute before, as
// CategoryLegend works them out.
constexpr int32_t kFlowKindText[6] = { 164, 165, 164, 165, 164, 165 };
// The legend document of each BigPanel band.
constexpr int32_t kFlowBandDocument[4] = { 0, 1, 2, 4 };

// Only opens the font tag; the caller has to close it. The rise starts at 1 because CategoryLegend
// passes whole figures: 1 is a rise, 0 is white, -1 is a fall.
std::string FlowColourTag(double value)
{
    if (value >= 1)
        return std::string("<font color=\"") + kFlowRiseHex + "\">";
    if (value < 0)
        return std::string("<font color=\"") + kFlowFallHex + "\">";
    return "<font color=\"#ffffff\">";
}

// For amounts and ratios with fractions: 0.4 counts as a rise here, while FlowColourTag would
// leave it white. Zero stays white, and so does NaN, since both comparisons fail for it.
std::string FlowSignedColourTag(double value)
{
    if (value > 0)
        return std::string("<font color=\"") + kFlowRiseHex + "\">";
    if (value < 0)
        return std::string("<font color=\"") + kFlowFallHex + "\">";
    return "<font color=\"#ffffff\">";
}

// A label centred vertically on `y` with `text` in white.
void FlowDrawLabelAt(VCLabel* label, const std::string& text, int32_t x, int32_t y)
{
    if (!label)
        return;
    // One label serves as the template for many texts, so its colour is put back after drawing.
    // The caption is left as it is, because the next call sets its own.
    const VCColor saved = label->Font.TextColor;
    label->Caption = text;
    label->Font.TextColor = VCColor { 1, 1, 1, 1 };
    // The half height is an integer division: a label 15 high centred on y 100 starts at 93.
    DrawControlPlaced(label, x, y - label->Height / 2);
    label->Font.TextColor = saved;
}

} // namespace

void AnalyseRealtimeChartUI::PaintFivePrice(VisualComponent* panel)
{
    // The depth is painted from the page frame, passed by reference, so without one the panel
    // stays as it is.
    if (pageFrame)
        m_side.PaintDepth(panel, *pageFrame);
}

void AnalyseRealtimeChartUI::PaintDetailCell(VisualComponent* list, const VCHandlerArgs& args)
{
    m_side.PaintTrade(list, args);
}

// -- money-flow panels

void AnalyseRealtimeChartUI::DrawLegend(HTMLDocument* doc, int32_t x, int32_t bottom)
{
    if (!m_largeNameLabel || !doc)
        return;
    // The label's height is read after this line and the drawing ends before `legend` leaves its
    // scope, so both have to stay in this block.
    VCHTMLViewer::ShownForDrawing legend(*m_largeNameLabel, doc);
    // `bottom` is the lower edge of the legend. The painters pass the top line of a band, so the
    // text stands in the strip they keep free above it.
    DrawControlPlaced(m_largeNameLabel, x, bottom - m_largeNameLabel->Height);
}

// Gives two texts per band, the upper end first, so band k reads entries 2k and 2k + 1. The order
// of the scales has to match the array in PaintFlowBands: scales 500 and 80 in front give 500,
// -500, 80, -80.
std::vector<std::string> AnalyseRealtimeChartUI::FlowBandLabels() const
{
    // Without a flow minute every scale is 0: "00" beside each band is no scale.
    if (flows.empty())
        return {};
    std::vector<std::string> labels;
    for (int32_t scale : { flowMaxValue[0], flowMaxChange[0], flowMaxValue[1], flowMaxValue[2] }) {
        labels.push_back(GetText(kFlowIntegerText, scale));
        labels.push_back(GetText(kFlowIntegerText, -scale));
    }
    return labels;
}

std::vector<std::string> AnalyseRealtimeChartUI::NetFlowLabels() const
{
    if (flows.empty())
        return {};
    std::vector<std::string> labels;
    // Same order as the bands in PaintNetFlow: the cumulative amount above, the ratio below.
    for (double scale : { flowMaxCumulative, double(ratioScale) }) {
        std::string text;
        FormatAmountWithUnit(text, 2, false, scale);
        labels.push_back(text);
        // The lower end is the same text behind a minus sign, so both ends show the same digits
        // and unit.
        labels.push_back("-" + text);
    }
    return labels;
}

// Paints in layers: grid, then scale labels and legends, then bars and crosshair. Each band is a
// legend strip with a plot under it. With a panel 420 high, a number label of 20 and a legend of
// 15, a band takes 100; the first plot runs from 15 to 100 below the panel's top, with its zero
// line at 57.5.
void AnalyseRealtimeChartUI::PaintFlowBands(VisualComponent* panel)
{
    if (!panel)
        return;
    // The scale labels stand left of the panel.
    panel->Canvas.SetClipRect(nullptr);
    // One number label's height is kept free at the bottom, because the lowest scale label is
    // centred on the last line and half of it hangs below.
    const int32_t numH = m_numLabel ? m_numLabel->Height : 0;
    const int32_t c = m_largeNameLabel ? m_largeNameLabel->Height : 0;
    const float d = float(panel->Height - numH) / 4;
    const float left = float(m_realTimePanel ? m_realTimePanel->Left : panel->Left);
    const float right = float(panel->Left + panel->Width);
    const int32_t scales[4] = { flowMaxValue[0], flowMaxChange[0], flowMaxValue[1], flowMaxValue[2] };
    GLBatch grid;
    grid.Line(left, float(panel->Top), left, float(panel->Top + panel->Height), 1, intraday::kHourLineColour);
    float tops[4], bottoms[4];
    for (int32_t k = 0; k < 4; ++k) {
        tops[k] = float(panel->Top) + float(k) * d + float(c);
        bottoms[k] = float(panel->Top) + float(k + 1) * d;
        const float middle = (tops[k] + bottoms[k]) / 2;
        grid.Line(left, middle, right, middle, 1, intraday::kWhiteColour);
        grid.Line(left, tops[k], right, tops[k], 1, intraday::kHourLineColour);
        grid.Line(left, bottoms[k], right, bottoms[k], 1, intraday::kHourLineColour);
    }
    // The grid goes out before the labels and legends are drawn, so that it lies under them.
    grid.Flush();
    const std::vector<std::string> labels = FlowBandLabels();
    for (int32_t k = 0; k < 4; ++k) {
        // Leaves a gap of 2 between label and axis: with the axis at 60 and a label 40 wide, the
        // text starts at 18.
        const int32_t x = m_numLabel ? int32_t(left) - m_numLabel->Width - 2 : panel->Left;
        if (size_t(2 * k + 1) < labels.size()) {
            FlowDrawLabelAt(m_numLabel, labels[size_t(2 * k)], x, int32_t(tops[k]));
            FlowDrawLabelAt(m_numLabel, labels[size_t(2 * k + 1)], x, int32_t(bottoms[k]));
        }
        DrawLegend(m_docs[size_t(kFlowBandDocument[k])].get(), int32_t(left), int32_t(tops[k]));
    }
    // Grid and legends are already drawn at this point; the notice goes over them, and neither
    // bars nor crosshair follow.
    if (flows.empty()) {
        DrawOverPanel(m_noDataLabels[2], panel);
        return;
    }
    GLColoredList bars;
    // Four bands with at most one bar each, two vertices per bar, make eight vertices a minute.
    bars.reserve(flows.size() * 8);
    auto push = [&bars](float x, float y, const GLColor& col) { bars.push_back(chart_vertex::ColoredVertex(x, y, col, 255)); };
    const float width = float(panel->Width);
    for (size_t i = 0; i < flows.size(); ++i) {
        const float x = float(panel->Left) + (float(flows[i].seconds) + 0.005f) * width / kDaySeconds;
        // The second band shows the change from the minute before, and the first minute is counted
        // from 0: values 120, 150, 90 give 120, 30, -60. The cast makes the subtraction run in 64
        // bits, so that two large figures of opposite sign do not overflow.
        const int64_t values[4] = { flows[i].values[0],
                                    int64_t(flows[i].values[0]) - (i == 0 ? 0 : flows[i - 1].values[0]),
                                    flows[i].values[1], flows[i].values[2] };
        for (int32_t k = 0; k < 4; ++k) {
            // A scale of 0 draws nothing.
            if (values[k] == 0 || scales[k] <= 0)
                continue;
            const float middle = (tops[k] + bottoms[k]) / 2;
            // The share of the scale is capped at 1, so a larger value stops at the band's edge. A
            // value of 50 on a scale of 200 in a plot 80 high gives 0.25 * 80 / 2 = 10.
            const float length =
                std::min(float(std::llabs(values[k])) / float(scales[k]), 1.0f) * (bottoms[k] - tops[k]) / 2;
            push(x, middle, values[k] > 0 ? intraday::kRiseColour : intraday::kFallColour);
            // Screen y grows downwards, so a positive bar subtracts its length to rise from the
            // zero line.
            push(x, values[k] > 0 ? middle - length : middle + length,
                 values[k] > 0 ? intraday::kRiseColour : intraday::kFallColour);
        }
    }
    GLBatch batch;
    if (!bars.empty())
        batch.ColoredLines(bars, 1);
    // BuildInfoHtml computes selectedFlowX as an offset within the price chart, hence the addition
    // to `left`. A negative value of either number means there is no minute to mark.
    if (crosshairOn && selectedFlow >= 0 && selectedFlowX >= 0)
        batch.Line(left + float(selectedFlowX), float(panel->Top), left + float(selectedFlowX),
                   float(panel->Top + panel->Height), 1, intraday::kCrosshairColour);
}

void AnalyseRealtimeChartUI::PaintNetFlow(VisualComponent* panel)
{
    if (!panel)
        return;
    // The scale labels stand left of the panel.
    panel->Canvas.SetClipRect(nullptr);
    const int32_t numH = m_numLabel ? m_numLabel->Height : 0;
    const float e = float(m_largeNameLabel ? m_largeNameLabel->Height : 0);
    const float f = float(panel->Height - numH) / 2;
    const float h = (f - e) / 2;
    const float xs = float(panel->Width) / kDaySeconds;
    // A bar fills three quarters of its minute, so neighbouring bars stay apart.
    const float barWidth = 60 * xs * 0.75f;
    const float left = float(m_realTimePanel ? m_realTimePanel->Left : panel->Left);
    const float right = float(panel->Left + panel->Width);
    GLBatch grid;
    grid.Line(left, float(panel->Top), left, float(panel->Top + panel->Height), 1, intraday::kHourLineColour);
    float middles[2];
    for (int32_t k = 0; k < 2; ++k) {
        const float bandTop = float(panel->Top) + float(k) * f;
        middles[k] = bandTop + e + h;
        grid.Line(left, middles[k], right, middles[k], 1, intraday::kWhiteColour);
        grid.Line(left, bandTop + e, right, bandTop + e, 1, intraday::kHourLineColour);
        grid.Line(left, bandTop + f, right, bandTop + f, 1, intraday::kHourLineColour);
    }
    grid.Flush();
    const std::vector<std::string> labels = NetFlowLabels();
    for (int32_t k = 0; k < 2; ++k) {
        const float bandTop = float(panel->Top) + float(k) * f;
        const int32_t x = m_numLabel ? int32_t(left) - m_numLabel->Width - 2 : panel->Left;
        if (size_t(2 * k + 1) < labels.size()) {
            FlowDrawLabelAt(m_numLabel, labels[size_t(2 * k)], x, int32_t(bandTop + e));
            FlowDrawLabelAt(m_numLabel, labels[size_t(2 * k + 1)], x, int32_t(bandTop + f));
        }
        // Documents 6 and 7 are the cumulative and the ratio legend; 0 to 5 belong to the category
        // legends.
        DrawLegend(m_docs[size_t(6 + k)].get(), int32_t(left), int32_t(bandTop + e));
    }
    if (flows.empty()) {
        DrawOverPanel(m_noDataLabels[2], panel);
        return;
    }
    GLBatch batch;
    // The cumulative amount; a scale of 0 draws no polyline.
    if (flowMaxCumulative > 0 && std::isfinite(flowMaxCumulative)) {
        GLPointList line;
        line.reserve(flows.size() + 1);
        // The line begins on the zero line at the left edge, which is the one point reserved
        // beyond the flow minutes.
        line.push_back({ left, middles[0] });
        // The sign gives the direction: with a maximum of 60 and h of 90, -30 lies 45 below the
        // zero line. Nothing is clamped here, so the line stays in its band only while
        // flowMaxCumulative is the largest magnitude.
        for (const NetFlowMinute& m : flows)
            line.push_back({ left + (float(m.seconds) + 0.005f) * xs,
                             middles[0] - float(m.cumulative / flowMaxCumulative) * h });
        batch.LineStrip(line, 1, intraday::kCumulativeColour);
    }
    for (const NetFlowMinute& m : flows) {
        // The first test drops zero but lets NaN through, since NaN differs from 0; isfinite then
        // stops NaN and the infinities before they become coordinates.
        if (!(m.ratio != 0) || !std::isfinite(m.ratio))
            continue;
        const float x = left + (float(m.seconds) + 0.005f) * xs;
        // The ratio is drawn as a percentage, with 100 filling half the plot: -25 at h 80 gives
        // 20, and 140 is cut to 100.
        const float length = std::min(std::fabs(m.ratio), 100.0f) * h / 100;
        // Both rectangles get a positive height: a rise starts above the zero line and ends on it,
        // a fall starts on it.
        if (m.ratio > 0)
            batch.FillRect(x, middles[1] - length, barWidth, length, intraday::kRiseColour);
        else
            batch.FillRect(x, middles[1], barWidth, length, intraday::kFallColour);
    }
    if (crosshairOn && selectedFlow >= 0 && selectedFlowX >= 0)
        batch.Line(left + float(selectedFlowX), float(panel->Top), left + float(selectedFlowX),
                   float(panel->Top + panel->Height), 1, intraday::kCrosshairColour);
}

// -- texts

void AnalyseRealtimeChartUI::LayoutLegend(int32_t index, const std::string& line)
{
    HTMLDocument* doc = m_docs.At(index);
    if (!m_largeNameLabel || !doc)
        return;
    // Every quote builds the legends again, mostly to the same lines: laying
    // one out again (through the label, and back) would draw the window for
    // a picture that did not change.
    std::string from = line + '\n' + std::to_string(m_largeNameLabel->Width) + ' ' + m_largeNameLabel->Font.FontName
        + ' ' + std::to_string(m_largeNameLabel->Font.FontSize);
    // Width and font are part of the key, so a resize lays the same text out again. Whoever clears
    // the documents has to empty these keys too, as ResetData and OnRelease do; otherwise an
    // unchanged line would be skipped and the legend would stay blank.
    std::string& laidOut = m_legendLaidOut[size_t(index)];
    if (laidOut == from)
        return;
    laidOut = std::move(from);
    // The label's own document is kept and set back at the end. In between, the lines and the
    // layout go into the legend's document, because the label works on the one it was last given.
    HTMLDocument* own = m_largeNameLabel->GetDocument();
    m_largeNameLabel->SetDocument(doc, true);
    doc->ClearLines();
    m_largeNameLabel->Document = { line };
    m_largeNameLabel->UpdateDocument(false, 0);
    m_largeNameLabel->SetDocument(own, true);
}

// `item` 0 to 5 covers three categories in pairs: item / 2 picks the value and the remainder picks
// the kind, so item 3 shows the change of values[1]. `entry` is not checked and has to be below
// flows.size().
std::string AnalyseRealtimeChartUI::CategoryLegend(int32_t item, size_t entry) const
{
    const int32_t category = item / 2;
    const int64_t value = flows[entry].values[category];
    const int64_t shown = item % 2 == 0 ? value : value - (entry == 0 ? 0 : flows[entry - 1].values[category]);
    // The integer text gets a 32-bit figure, so a difference beyond that range is held at the
    // limit instead of wrapping: 2000000000 minus -2000000000 shows 2147483647.
    const int32_t clamped = int32_t(std::clamp<int64_t>(shown, INT32_MIN, INT32_MAX));
    return "<b>" + GetText(kFlowCategoryText[item]) + GetText(kFlowKindText[item]) + GetText(kFlowValueSeparatorText) +
           FlowColourTag(double(clamped)) + GetText(kFlowIntegerText, clamped) + "</font></b>";
}

std::string AnalyseRealtimeChartUI::CumulativeLegend(size_t entry) const
{
    std::string amount;
    FormatAmountWithUnit(amount, 2, false, flows[entry].cumulative);
    return "<b>" + GetText(kFlowNetText) + GetText(kFlowCumulativeText) + FlowSignedColourTag(flows[entry].cumulative) +
           amount + "</font></b>";
}

std::string AnalyseRealtimeChartUI::RatioLegend(size_t entry) const
{
    const float ratio = flows[entry].ratio;
    // The figure is passed without its sign and the colour alone tells the direction: -12.5 goes
    // in as 12.5 in the fall colour.
    return "<b>" + GetText(kFlowNetText) + GetText(kFlowRatioText) + FlowSignedColourTag(ratio) +
           GetText(kFlowPercentText, std::fabs(ratio)) + "</font></b>";
}

// Shows the latest flow minute while no crosshair is on. With a crosshair the legends belong to
// the chosen minute, and BuildInfoHtml fills them.
void AnalyseRealtimeChartUI::BuildNetFlowLegend()
{
    if (crosshairOn || flows.empty())
        return;
    const size_t entry = flows.size() - 1;
    for (int32_t o = 0; o < 6; ++o)
        LayoutLegend(o, CategoryLegend(o, entry));
    LayoutLegend(6, CumulativeLegend(entry));
    LayoutLegend(7, RatioLegend(entry));
}

// Settles which minute is described, then derives from it the crosshair position, the axis
// captions, the quote text and the eight legends. The selection comes first because everything
// after it reads that one minute.
void AnalyseRealtimeChartUI::BuildInfoHtml()
{
    if (series.empty() || !m_realTimePanel)
        return;
    // A selection past the end, as after the series became shorter, moves to the last bar: 270
    // with 270 bars becomes 269. A negative selection stands for the live minute and stays so only
    // while there is one.
    if (selectedMinute >= int32_t(series.size()) || (selectedMinute < 0 && liveMinute.seconds < 0))
        selectedMinute = int32_t(series.size()) - 1;
    const IntradayMinute& m = selectedMinute >= 0 ? series[size_t(selectedMinute)] : liveMinute;
    const float width = float(m_realTimePanel->Width);
    crosshairX = int32_t((float(m.seconds) + 0.005f) * width / kDaySeconds);
    const double span = displayRange[0] - displayRange[1];
    // While the full chart is visible the plot ends at that panel's bottom, so the crosshair
    // height is scaled to the taller plot.
    const bool fullShown = m_fullRealPanel && m_fullRealPanel->Visible;
    const int32_t chartBottom = fullShown ? m_fullRealPanel->Top + m_fullRealPanel->Height
                                          : m_realTimePanel->Top + m_realTimePanel->Height;
    const int32_t plotHeight = chartBottom - PlotTop(m_realTimePanel);
    // The upper price lies at 0 and y grows downwards: in a range of 110 to 90 over 200 pixels,
    // 105 gives 50. An empty range gives 0 instead of a division by zero.
    crosshairY = span > 0 ? int32_t((displayRange[0] - double(m.close)) * plotHeight / span) : 0;
    // Hour and minute stand at characters 11 to 15. The length is checked because substr throws
    // when its start lies past the end.
    const std::string hourMinute = m.dateTime.size() >= 16 ? m.dateTime.substr(11, 5) : std::string();
    if (m_xLabel)
        m_xLabel->Caption = hourMinute;
    if (m_yLabel)
        m_yLabel->Caption = GetText(kFlowPriceTagText, m.close);
    if (m_description) {
        // The minute's time is the page frame's text: escaped before it goes
        // into markup.
        std::vector<std::string> lines = {
            "<b>",
            GetText(kFlowQuoteLineText, HtmlEscape(hourMinute), AnalyseUnlistedChartUI::PricePart(m.close, refPrice),
                    AnalyseUnlistedChartUI::AveragePart(m.avgPrice, refPrice),
                    FormatTextArgs("<font color=\"%s\">%d</font>",
                                   m.close > float(refPrice)   ? kFlowRiseHex
                                   : m.close < float(refPrice) ? kFlowFallHex
                                                               : "#ffffff",
                                   int(m.volume))),
            "<br>"
        };
        // The level line appears only while the button is down. A level of 0 counts as unknown and
        // is left out; ResetData stores that value for a new stock.
        if (m_cdpButton && m_cdpButton->Down) {
            const std::pair<const char*, float> levels[5] = {
                { "<font color=\"#FF0019\">AH:&nbsp;%.02f ", cdpAH }, { "<font color=\"#FF8E2B\">NH:&nbsp;%.02f ", cdpNH },
                { "<font color=\"#F8C91C\">CDP:&nbsp;%.02f ", cdpCDP }, { "<font color=\"#00FF00\">NL:&nbsp;%.02f ", cdpNL },
                { "<font color=\"#007C00\">AL:&nbsp;%.02f ", cdpAL },
            };
            for (const auto& level : levels)
                if (level.second > 0)
                    lines.push_back(FormatTextArgs(level.first, double(level.second)));
            lines.push_back("<br>");
        }
        // Shows the average that held at the chosen minute, which is the last point at or before
        // it: with points at 300, 600 and 900 seconds, second 720 takes the one at 600. A minute
        // before the first point gets no line.
        auto emaLine = [&](const std::vector<EmaPoint>& points, int32_t box, const char* format) {
            if (!OptionOn(box) || points.empty() || points.front().seconds > m.seconds)
                return;
            const EmaPoint* at = &points.front();
            // The loop keeps the last match instead of the nearest, so the points have to be in
            // time order.
            for (const EmaPoint& p : points)
                if (p.seconds <= m.seconds)
                    at = &p;
            lines.push_back(FormatTextArgs(format, double(at->value)));
        };
        emaLine(ema5, OptionEma5, "<font color=\"#FF8E2B\">5EMA:&nbsp;%.02f ");
        emaLine(ema30, OptionEma30, "<font color=\"#FF8E2B\">30EMA:&nbsp;%.02f ");
        m_description->Document.assign(lines.begin(), lines.end());
        m_description->UpdateDocument(false, 0);
    }
    if (flows.empty())
        return;
    // Checked against the current size because the flows may have changed since the selection;
    // without a usable one the last flow minute is shown.
    const size_t entry = selectedFlow >= 0 && size_t(selectedFlow) < flows.size() ? size_t(selectedFlow)
                                                                                     : flows.size() - 1;
    selectedFlowX = int32_t((float(flows[entry].seconds) + 0.005f) * width / kDaySeconds);
    for (int32_t o = 0; o < 6; ++o)
        LayoutLegend(o, CategoryLegend(o, entry));
    LayoutLegend(6, CumulativeLegend(entry));
    LayoutLegend(7, RatioLegend(entry));
}
