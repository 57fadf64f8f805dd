// The large-trade power chart of the K-line screen: four bands of the
// day's power by minute, 09:00 at the left edge to 13:30 at the right.
#include "screens/kline/AnalyseKlineUI.h"

#include "engine/tables/StringPreset.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/GLDraw.h"
#include "graphics/display/Redraw.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/common/Chart2ColoredVertex.h"
#include "screens/common/ChartLineColours.h"
#include "screens/pageframe/ViewPageframeUI.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Turns the page's large-trade minutes into four stacked bands with one signed bar per minute
// about each band's middle line. ReloadPowerMinutes copies the series, ComputePowerScales takes
// the largest magnitude of each band and BuildPowerHeaders lays out a header for the newest
// minute. PaintTradingPower works from those stored results, so they have to be renewed before a
// paint can show new data. Scales and bars use the same PowerChange and the same tests for zero,
// so under an unchanged edition the longest bar just fills half a band.
constexpr int32_t kPowerEditionDifference = 1; // the edition whose change is the difference of amounts
// This is 4.5 hours of 3600 seconds. A minute's seconds count from 09:00, so 8100 falls in the
// middle of the panel.
constexpr float kPowerDaySeconds = 16200.0f;  // 09:00 to 13:30
// A signed figure in plain "%d": the two-digit text would pad 9 to "09".
constexpr int32_t kPowerNumberText = 16;
constexpr int32_t kPowerTotalText = 164;
constexpr int32_t kPowerMinuteText = 165;
constexpr int32_t kPowerColonText = 166;
constexpr int32_t kPowerMediumText = 161;
constexpr int32_t kPowerLargeText = 162;
constexpr int32_t kPowerSmallText = 163;
constexpr int32_t kOpaque = 255;

// The magnitude of INT32_MIN does not fit an int32_t and std::abs on it is undefined, so it is
// held at INT32_MAX.
int32_t PowerMagnitude(int32_t v) { return v == INT32_MIN ? INT32_MAX : std::abs(v); }

} // namespace

// In edition 1 the amounts 50, 120 and 90 give the changes 50, 70 and -30, the first minute being
// measured from 0. An index past the end gives 0.
int32_t AnalyseKlineUI::PowerChange(const std::vector<PageframeLargePower>& minutes, size_t k, int32_t edition)
{
    if (k >= minutes.size())
        return 0;
    if (edition != kPowerEditionDifference)
        return minutes[k].amount4;
    // The subtraction is done in 64 bits because two int32_t values can lie further apart than one
    // can hold: 2000000000 less -2000000000 is 4000000000, which is then held at 2147483647.
    const int64_t change = int64_t(minutes[k].amount1) - (k > 0 ? int64_t(minutes[k - 1].amount1) : 0);
    return int32_t(std::clamp<int64_t>(change, INT32_MIN, INT32_MAX));
}

void AnalyseKlineUI::ReloadPowerMinutes()
{
    // The address test skips copying the vector onto itself. Without a page the minutes already
    // held are kept and measured again.
    if (m_pageFrame && &m_pageFrame->LargePowerSeries() != &powerMinutes)
        powerMinutes = m_pageFrame->LargePowerSeries();
    // Scales and headers are both derived from powerMinutes, so they follow the copy.
    ComputePowerScales();
    BuildPowerHeaders();
}

// Each scale is the largest magnitude of its band, whatever the sign: second amounts of 300, -500
// and 200 give band 2 a scale of 500. A band without figures keeps 0, which the paint takes as
// nothing to draw.
void AnalyseKlineUI::ComputePowerScales()
{
    powerScales.fill(0);
    const int32_t edition = Edition();
    for (size_t k = 0; k < powerMinutes.size(); ++k) {
        const PageframeLargePower& m = powerMinutes[k];
        // The first amount decides for band 1 as well. After 40 a minute of 0 has a change of -40
        // in edition 1, yet it is neither measured here nor drawn, since the paint loop makes the
        // same test.
        if (m.amount1 != 0) {
            powerScales[0] = std::max(powerScales[0], PowerMagnitude(m.amount1));
            powerScales[1] = std::max(powerScales[1], PowerMagnitude(PowerChange(powerMinutes, k, edition)));
        }
        if (m.amount2 != 0)
            powerScales[2] = std::max(powerScales[2], PowerMagnitude(m.amount2));
        if (m.amount3 != 0)
            powerScales[3] = std::max(powerScales[3], PowerMagnitude(m.amount3));
    }
}

std::string AnalyseKlineUI::PowerHeaderText(int32_t band) const
{
    if (powerMinutes.empty() || band < 0 || band >= kPowerBands)
        return std::string();
    const PageframeLargePower& newest = powerMinutes.back();
    // Both tables are indexed by band, and the two texts are joined in front of the colon. Band 1
    // is the one that takes the minute text instead of the total.
    static const int32_t kFirst[kPowerBands] = { kPowerTotalText, kPowerMinuteText, kPowerTotalText, kPowerTotalText };
    static const int32_t kSecond[kPowerBands] = { kPowerMediumText, kPowerMediumText, kPowerLargeText,
                                                  kPowerSmallText };
    // The last index is valid because an empty series has already returned above.
    const int32_t n = band == 0   ? newest.amount1
                      : band == 1 ? PowerChange(powerMinutes, powerMinutes.size() - 1, Edition())
                      : band == 2 ? newest.amount2
                                  : newest.amount3;
    // The figure is red from 1 upwards, white at 0 and green below 0.
    const char* colour = n >= 1 ? "<font color=\"#e13b3b\">" : n == 0 ? "<font color=\"#ffffff\">"
                                                                        : "<font color=\"#31a931\">";
    return "<b>" + GetText(kFirst[band]) + GetText(kSecond[band]) + GetText(kPowerColonText) + colour +
           GetText(kPowerNumberText, n) + "</font></b>";
}

// One viewer serves to lay out all four headers: each band's document is put in, filled and
// updated in turn, and the viewer's former document is put back at the end. With no minutes the
// documents are left as they were.
void AnalyseKlineUI::BuildPowerHeaders()
{
    if (powerMinutes.empty() || !m_largeNameLabel)
        return;
    HTMLDocument* own = m_largeNameLabel->GetDocument();
    for (int32_t b = 0; b < kPowerBands; ++b) {
        // The swap has to come before the text, so that text and layout land in this band's
        // document and not in the one before it.
        m_largeNameLabel->SetDocument(m_powerHeaders[size_t(b)].get(), true);
        m_largeNameLabel->Document = { PowerHeaderText(b) };
        m_largeNameLabel->UpdateDocument(false, 0);
    }
    m_largeNameLabel->SetDocument(own, true);
}

void AnalyseKlineUI::PaintTradingPower(VisualComponent* panel)
{
    if (!panel)
        return;
    // The scale labels stand left of the panel.
    panel->Canvas.SetClipRect(nullptr);
    const float left = float(panel->Left), top = float(panel->Top), width = float(panel->Width);
    // Each band takes a quarter of the panel, with its header at the top and bars in the rest. At
    // a height of 400 and a header of 20, q is 100 and half is 40, so band 1 has its header at
    // 100, its bar area from 120 to 200 and its middle at 160.
    const float q = float(panel->Height) * 0.25f;
    const float headerHeight = m_largeNameLabel ? float(m_largeNameLabel->Height) : 0.0f;
    const float half = (q - headerHeight) / 2;
    GLBatch frame;
    frame.Line(left, top, left, top + float(panel->Height), 1, chart_colours::kGrid);
    float mids[kPowerBands];
    for (int32_t i = 0; i < kPowerBands; ++i) {
        const float bandTop = float(i) * q + headerHeight;
        mids[i] = bandTop + half;
        frame.Line(left, top + mids[i], left + width, top + mids[i], 1, chart_colours::kWhite);
        frame.Line(left, top + bandTop, left + width, top + bandTop, 1, chart_colours::kGrid);
        frame.Line(left, top + float(i + 1) * q, left + width, top + float(i + 1) * q, 1, chart_colours::kGrid);
    }
    // The grid is flushed first, so that scale labels and headers are drawn over its lines.
    frame.Flush();

    auto* scale = dynamic_cast<VCLabel*>(m_numLabel);
    for (int32_t i = 0; i < kPowerBands; ++i) {
        const float bandTop = float(i) * q + headerHeight;
        if (scale) {
            // The scale sits left of the bands.
            const int32_t left = panel->Left - scale->Width - 2;
            // The label is a template borrowed from the base screen, so its caption and colour are
            // saved here and put back after the two draws.
            const std::string savedCaption = scale->Caption;
            const VCColor savedColour = scale->Font.TextColor;
            scale->Font.TextColor = VCColor { 1, 1, 1, 1 };
            scale->Caption = GetText(kPowerNumberText, powerScales[size_t(i)]);
            // The positive bound is centred on the upper edge of the bar area and the negative
            // one, below, on the lower edge.
            DrawControlPlaced(scale, left, int32_t(top + bandTop) - scale->Height / 2);
            scale->Caption = GetText(kPowerNumberText, -powerScales[size_t(i)]);
            DrawControlPlaced(scale, left, int32_t(top + float(i + 1) * q) - scale->Height / 2);
            scale->Caption = savedCaption;
            scale->Font.TextColor = savedColour;
        }
        if (m_largeNameLabel) {
            // Each band's header, drawn over the band without moving the
            // template. No update: that would set its scroll bars for this
            // document, and the next frame's update would set them back.
            m_largeNameLabel->DrawDocumentAt(m_powerHeaders[size_t(i)].get(), 0,
                                             int32_t(top + float(i) * q) - m_largeNameLabel->Top);
        }
    }
    // Grid, scale labels and headers are drawn even on a day without minutes. Only the bars need
    // data.
    if (powerMinutes.empty())
        return;
    GLColoredList segments;
    // Up to four bars a minute with two vertices each.
    segments.reserve(powerMinutes.size() * 8);
    // Adds one vertical bar that starts at the middle line, upwards for a positive value and
    // downwards for a negative one. With half at 40, a value of -250 on a scale of 500 gives 20
    // pixels below the middle in the falling colour.
    auto segment = [&](float x, float mid, int32_t v, int32_t m) {
        // A scale of 0 gives no length above 0: nothing drawn, no fault.
        const float len = m > 0 ? float(PowerMagnitude(v)) * half / float(m) : 0.0f;
        if (!(len > 0))
            return;
        const GLColor& c = v > 0 ? chart_colours::kRise : chart_colours::kFall;
        const float y0 = v > 0 ? mid - len : mid;
        segments.push_back(chart_vertex::ColoredVertex(left + x, top + y0, c, kOpaque));
        segments.push_back(chart_vertex::ColoredVertex(left + x, top + y0 + len, c, kOpaque));
    };
    const int32_t edition = Edition();
    for (size_t k = 0; k < powerMinutes.size(); ++k) {
        const PageframeLargePower& m = powerMinutes[k];
        // On a panel 810 wide, 10:30 is 5400 seconds and lands at about x 270.
        const float x = (float(m.seconds) + 0.005f) * width / kPowerDaySeconds;
        if (m.amount1 != 0) {
            segment(x, mids[0], m.amount1, powerScales[0]);
            segment(x, mids[1], PowerChange(powerMinutes, k, edition), powerScales[1]);
        }
        if (m.amount2 != 0)
            segment(x, mids[2], m.amount2, powerScales[2]);
        if (m.amount3 != 0)
            segment(x, mids[3], m.amount3, powerScales[3]);
    }
    // The bars of all bands go out in one draw call, after everything else on the panel.
    if (!segments.empty())
        GLDrawColoredLines(segments, 1);
}
