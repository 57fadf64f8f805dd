// The intraday chart's price chart (line split at the reference with its
// fill, CDP levels, glow, overlays, marks and crosshair), the volume bars,
// the index lines and the crosshair's minute.
#include "screens/analysis/AnalyseRealtimeChartUI.h"

#include "chart/EmptyScale.h"
#include "chart/PaneDrawing.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/GLDraw.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/common/Chart2ColoredVertex.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Draws the price chart, the volume bars and the index lines from the prepared series and scales,
// and finds the minute under the crosshair. PaintChart works from back to front: index overlays,
// grid and labels, then the price line with its fill, the glow, the option lines, the marks and
// the crosshair. It stops after the labels when there are no minutes or no usable scale. The price
// line and the index lines both go through IntradayLineWalk, which collects line segments and fill
// vertices for the caller to draw. LocateCursor paints nothing; it updates the selected minute and
// flow and rebuilds the info text.
const GLColor kIntradayCdp[5] = {
    { 1, 0, 0.09803922f, 1 }, { 1, 0.5568628f, 0.16862746f, 1 }, { 0.972549f, 0.7882353f, 0.10980392f, 1 },
    { 0, 1, 0, 1 }, { 0, 0.4862745f, 0, 1 },
};

VCColor IntradayText(const GLColor& c) { return VCColor { c.r, c.g, c.b, c.a }; }
GLColor IntradayGL(const VCColor& c) { return GLColor { c.r, c.g, c.b, c.a }; }

// The side of the reference line a point lies on: -1 above, 1 below, 0 on it.
int32_t IntradaySide(float y, float yRef) { return y < yRef ? -1 : y > yRef ? 1 : 0; }

// One line split at the reference with its fill: the price chart's and the
// index overlays' shared walk. `at` gives each point (x relative to the
// panel, y relative to the plot top); `colourOf` the colour of a side.
struct IntradayLineWalk {
    // Both collections belong to the caller and must outlive the walk, which only appends to them.
    GLBatch& lines;
    GLColoredList& fill;
    // The spans are the distances from the reference at which the fill reaches full strength.
    // Points stay relative to the panel and plot, with px and top added only on output.
    float px, top, yRef, spanAbove, spanBelow;
    bool perSideColours;
    GLColor single;
    bool started { false };
    float lastX { 0 }, lastY { 0 };
    int32_t lastSide { 0 };

    // A point exactly on the reference has no side and takes that of the segment's other end; if
    // both ends lie on it, the segment is white.
    GLColor SideColour(int32_t side, int32_t fallbackSide) const
    {
        if (!perSideColours)
            return single;
        if (side == 0)
            side = fallbackSide;
        return side < 0 ? intraday::kRiseColour : side > 0 ? intraday::kFallColour : intraday::kWhiteColour;
    }
    GLColor FillColour(float y) const
    {
        if (!perSideColours)
            return single;
        // A point on the reference gets the fall colour, but its distance of 0 also gives it an
        // alpha of 0.
        return y < yRef ? intraday::kRiseColour : intraday::kFallColour;
    }
    void Add(float x, float y, int32_t fillScale)
    {
        const int32_t side = IntradaySide(y, yRef);
        // The first point has nothing to join to, and a point left of the panel gets no segment,
        // though it is still remembered as the start of the next one.
        if (started && x >= 0) {
            if (side == 0 || lastSide == 0 || side == lastSide) {
                lines.Line(px + lastX, top + lastY, px + x, top + y, 1, SideColour(side, lastSide));
            } else {
                // The ends lie on opposite sides, so the segment is cut where it meets the
                // reference and each half takes its own side's colour.
                const float xc = AnalyseRealtimeChartUI::CrossingX(lastX, lastY, x, y, yRef);
                lines.Line(px + lastX, top + lastY, px + xc, top + yRef, 1, SideColour(lastSide, 0));
                lines.Line(px + xc, top + yRef, px + x, top + y, 1, SideColour(side, 0));
                // Two transparent vertices at the same spot, the first in the old colour and the
                // second in the new, let the strip change colour there without blending one side
                // into the other. Adding them as a pair also keeps the strip's order of curve
                // vertex, then reference vertex.
                fill.push_back(chart_vertex::ColoredVertex(px + xc, top + yRef, FillColour(lastY), 0));
                fill.push_back(chart_vertex::ColoredVertex(px + xc, top + yRef, FillColour(y), 0));
            }
        }
        const float d = std::fabs(y - yRef);
        const float span = y < yRef ? spanAbove : spanBelow;
        const GLColor c = FillColour(y);
        // A point 50 pixels away with a span of 200 gets 31 on the 127 scale and 63 on the 255
        // scale.
        const int32_t alpha = fillScale == 127 ? AnalyseRealtimeChartUI::FillAlpha(d, span)
                                               : (span > 0 ? int32_t(255 * d / span) : 0);
        // The curve vertex carries the alpha and its partner on the reference has none, so the
        // fill fades out towards the reference.
        fill.push_back(chart_vertex::ColoredVertex(px + x, top + y, c, alpha));
        fill.push_back(chart_vertex::ColoredVertex(px + x, top + yRef, c, 0));
        started = true;
        lastX = x;
        lastY = y;
        lastSide = side;
    }
};

// Which of `n` price labels `step` pixels apart can stand `height` tall
// without covering one another: the reference price (the middle) first,
// then the two ends, then the others from the top down, each one only where
// it keeps clear of those taken. A tall chart takes them all.
std::vector<bool> ClearPriceLabels(int32_t n, float step, float height)
{
    std::vector<bool> shown(size_t(std::max(n, 0)), false);
    if (n <= 0)
        return shown;
    // Earlier entries win the space. With one or two labels the same index appears more than once,
    // which the shown test below absorbs.
    std::vector<int32_t> order { n / 2, 0, n - 1 };
    for (int32_t i = 1; i < n - 1; ++i)
        if (i != n / 2)
            order.push_back(i);
    for (int32_t i : order) {
        bool clear = !shown[size_t(i)];
        for (int32_t j = 0; clear && j < n; ++j)
            clear = !shown[size_t(j)] || std::fabs(float(i - j) * step) >= height;
        if (clear)
            shown[size_t(i)] = true;
    }
    return shown;
}

} // namespace

float AnalyseRealtimeChartUI::CrossingX(float x0, float y0, float x1, float y1, float yRef)
{
    // A level segment has no single crossing, and the division below would be by zero.
    if (y1 == y0)
        return x1;
    // From (0, 40) to (10, 60) with the reference at 45 the crossing lies at 10 * 5 / 20 = 2.5.
    return x0 + (x1 - x0) * (yRef - y0) / (y1 - y0);
}

int32_t AnalyseRealtimeChartUI::FillAlpha(float d, float span)
{
    // Written as a negation so that a NaN span is turned away along with zero and negative ones.
    if (!(span > 0))
        return 0;
    // Prices beyond the displayed range would give more than 127 and are held there.
    return std::clamp(int32_t(d * 127 / span), 0, 127);
}

bool AnalyseRealtimeChartUI::GlowShows(const tm& taiwan, int32_t lastSeconds)
{
    // Both the clock and the data must agree: PaintChart passes the last finished minute, and once
    // that lies past kLastOpenMinute the glow stays off.
    return IsContinuousSession(taiwan) && IsTimeAtOrAfter(taiwan, 9, 0, 0) && CompareHourMinute(taiwan, 13, 29) <= 0 &&
           lastSeconds <= kLastOpenMinute;
}

float AnalyseRealtimeChartUI::MinuteX(int32_t seconds, float width) const
{
    // LocateCursor repeats this formula. The two must stay in step, or the crosshair would pick a
    // different minute from the one drawn under it.
    return (float(seconds) + 0.005f) * width / kDaySeconds;
}

int32_t AnalyseRealtimeChartUI::PlotTop(const VisualComponent* panel) const
{
    if (!panel)
        return 0;
    const int32_t margin = std::max(m_modeButton ? m_modeButton->Height : 0, m_description ? m_description->Height : 0);
    // Half a label is added so that the top label can be centred on the first grid line. With a
    // button of 20, a description of 30 and a label of 16, the plot starts 38 below the panel's
    // top.
    return panel->Top + margin + (m_numLabel ? m_numLabel->Height / 2 : 0);
}

void AnalyseRealtimeChartUI::PaintChart(VisualComponent* panel)
{
    if (!panel)
        return;
    const int32_t px = panel->Left, py = panel->Top, pw = panel->Width, ph = panel->Height;
    const float T = float(PlotTop(panel)), B = float(py + ph), Hp = B - T;
    // The index overlays come first so that the grid, labels and price line lie over them.
    if (m_tseBox && m_tseBox->Checked && pageFrame)
        PaintIndexOverlay(panel, pageFrame->FirstIndexLine(), true, T, Hp);
    if (m_otcBox && m_otcBox->Checked && pageFrame)
        PaintIndexOverlay(panel, pageFrame->SecondIndexLine(), false, T, Hp);
    panel->Canvas.SetClipRect(nullptr);
    if (m_description) {
        m_description->Height = std::max(m_description->ContentHeight, 1);
        m_description->Draw();
    }
    const double top = displayRange[0], bottom = displayRange[1];
    const double span = top - bottom;
    // A zero span (no reference yet) draws no price: nothing divides by it.
    const bool scaled = span > 0 && rangeRef > 0;
    // The top of the range maps to T and the bottom to B: with 110 to 90 over 200 pixels, 105
    // lands 50 below T. Without a scale everything falls on the middle line.
    auto yOf = [&](double price) { return scaled ? T + float((top - price) * Hp / span) : T + Hp / 2; };

    // Price labels and the horizontal grid.
    GLBatch grid;
    const int32_t n = int32_t(priceLabels.size());
    const float step = n > 1 ? Hp / float(n - 1) : 0;
    for (int32_t i = 0; i < n; ++i)
        grid.Line(float(px), T + float(i) * step, float(px + pw), T + float(i) * step, 1, intraday::kPriceGridColour);
    for (const auto& hour : hourLabels)
        grid.Line(float(px + hour.second), T, float(px + hour.second), B, 1, intraday::kHourLineColour);
    // Sent before the labels are stamped, so the text stands over the grid lines.
    grid.Flush();
    if (m_numLabel) {
        // The labels from under the mode button and the description down.
        const int32_t labelsTop = py + std::max(m_modeButton ? m_modeButton->Height : 0,
                                                m_description ? m_description->Height : 0);
        // A short chart has no room for every label: they would stack.
        const std::vector<bool> clear = ClearPriceLabels(n, step, float(m_numLabel->Height));
        for (int32_t i = 0; i < n; ++i) {
            if (!clear[size_t(i)] || !pane::ScaleLabelShown(priceLabels[size_t(i)].first))
                continue;
            const int32_t d = int32_t(float(i) * step);
            // RescalePrice writes eleven labels, which makes this index 5, the reference price.
            const int32_t middle = n / 2;
            const GLColor* colour = i < middle ? &intraday::kRiseColour : &intraday::kFallColour;
            const GLColor* box = nullptr;
            if (i == middle || (ModeOn() && (i == 0 || i == n - 1))) {
                // The box must take the side's colour before the text colour is switched to white
                // on the next line.
                box = i == middle ? &intraday::kReferenceBoxColour : colour;
                colour = &intraday::kWhiteColour;
            }
            pane::StampLabel(m_numLabel, priceLabels[size_t(i)].first, m_numLabel->Left, labelsTop + d, colour,
                             box);
        }
    }
    if (m_dateLabel) {
        // These offsets cancel the label's own position, centring it on the hour line and setting
        // its bottom on that of the time axis panel.
        const int32_t dx = px - m_dateLabel->Width / 2 - m_dateLabel->Left;
        const int32_t dy = int32_t(B) + (m_xPanel ? m_xPanel->Height : 0) - m_dateLabel->Height - m_dateLabel->Top;
        for (const auto& hour : hourLabels)
            pane::StampLabel(m_dateLabel, hour.first, m_dateLabel->Left + dx + hour.second, m_dateLabel->Top + dy);
    }
    if (series.empty()) {
        if (VCLabel* label = m_noDataLabels[0]) {
            DrawOverRect(label, px, py, pw, ph);
        }
        return;
    }
    // Minutes without any volume leave the scale at 0, and then the grid and labels are all that
    // is shown.
    if (volumeScale <= 0 || !scaled)
        return;

    GLBatch lines;
    if (CdpOn()) {
        // The order must match kIntradayCdp, which is read with the same index.
        const float levels[5] = { cdpAH, cdpNH, cdpCDP, cdpNL, cdpAL };
        for (int32_t i = 0; i < 5; ++i)
            if (levels[i] > 0 && levels[i] >= bottom && levels[i] <= top)
                lines.Line(float(px), yOf(levels[i]), float(px + pw), yOf(levels[i]), 1, kIntradayCdp[i]);
    }
    GLColoredList fill;
    // Two vertices per minute, one more pair for the running minute, and some spare room for the
    // pairs added at crossings.
    fill.reserve((series.size() + 1) * 2 + 16);
    const float yRef = yOf(rangeRef) - T;
    // The reference's distances to the plot's top and bottom serve as the spans, so the fill is
    // strongest at the plot's edges.
    IntradayLineWalk walk { lines, fill, float(px), T, yRef, yRef, Hp - yRef, true, intraday::kWhiteColour };
    GLPointList average;
    float newestX = -1, newestY = 0, newestClose = 0;
    // The running minute takes the index just past the series. markAt below relies on the same
    // numbering for highIndex and lowIndex.
    const size_t count = series.size() + (liveMinute.seconds >= 0 ? 1 : 0);
    for (size_t i = 0; i < count; ++i) {
        const IntradayMinute& m = i < series.size() ? series[i] : liveMinute;
        // A minute without a price is skipped, and the line joins its neighbours directly.
        if (m.close <= 0)
            continue;
        const float x = MinuteX(m.seconds, float(pw));
        const float y = yOf(m.close) - T;
        walk.Add(x, y, 127);
        if (OptionOn(OptionAverage) && m.avgPrice > 0)
            average.push_back({ float(px) + x, yOf(m.avgPrice) });
        newestX = x;
        newestY = y;
        newestClose = m.close;
    }
    // The lines go out before the fill strip, which is therefore laid over them.
    lines.Flush();
    if (fill.size() >= 3) {
        GLBatch strip;
        strip.TriangleStrip(fill.data(), int32_t(fill.size()));
    }
    panel->Canvas.SetClipRect(nullptr);

    // The glow at the newest point while the session runs.
    tm now {};
    GetTaiwanNow(now);
    // newestX is still -1 when no minute had a price, and then there is no point to glow at.
    if (newestX >= 0 && GlowShows(now, series.back().seconds)) {
        const double d = double(newestClose) - rangeRef;
        VCColor c =
            IntradayText(d > 0 ? intraday::kRiseColour : d < 0 ? intraday::kFallColour : intraday::kWhiteColour);
        auto glyphAt = [&](VisualComponent* control, float alpha) {
            auto* glyph = dynamic_cast<VCBitPanel*>(control);
            if (!glyph || !glyph->Glyph.Bitmap)
                return;
            c.a = alpha;
            panel->Canvas.Color = c;
            // The canvas counts from the panel's corner. newestX already does, while the row is a
            // screen position and needs py taken off.
            panel->Canvas.MoveTo(int32_t(newestX) - glyph->Width / 2,
                                 int32_t(T + newestY) - py - glyph->Height / 2);
            panel->Canvas.DrawGlyphSized(glyph->Width, glyph->Height, &glyph->Glyph, true);
        };
        // The outer glyph pulses with glowPhase; the centre follows at full strength and so stays
        // on top.
        glyphAt(m_shinePanel, GlowAlpha(glowPhase));
        glyphAt(m_shineCenterPanel, 1);
    }

    // The option lines.
    GLBatch overlays;
    // Reads the box without a null test, so it may be called only after OptionOn has returned true
    // for the same index.
    auto boxColour = [this](int32_t i) { return IntradayGL(m_todayBoxes[i]->Font.TextColor); };
    if (OptionOn(OptionOpen) && openPrice > 0)
        overlays.Line(float(px), yOf(openPrice), float(px + pw), yOf(openPrice), 1, boxColour(OptionOpen));
    if (OptionOn(OptionAverage) && average.size() > 1)
        overlays.LineStrip(average, 1, boxColour(OptionAverage));
    if (OptionOn(OptionReference))
        overlays.Line(float(px), yOf(refPrice), float(px + pw), yOf(refPrice), 1, boxColour(OptionReference));
    auto emaLine = [&](const std::vector<EmaPoint>& points, int32_t box) {
        GLPointList strip;
        strip.reserve(points.size());
        for (const EmaPoint& p : points)
            if (p.value > 0)
                strip.push_back({ float(px) + (float(p.seconds) + 0.5f) * float(pw) / kDaySeconds, yOf(p.value) });
        if (strip.size() > 1)
            overlays.LineStrip(strip, 1, boxColour(box));
    };
    if (OptionOn(OptionEma5))
        emaLine(ema5, OptionEma5);
    if (OptionOn(OptionEma30))
        emaLine(ema30, OptionEma30);

    // The day's high and low marks, kept inside the panel.
    auto markAt = [&](int32_t index, bool high) {
        if (!m_markLabel || index < 0 || size_t(index) >= count)
            return;
        const IntradayMinute& m = size_t(index) < series.size() ? series[size_t(index)] : liveMinute;
        const float x = MinuteX(m.seconds, float(pw));
        // Keeps the label inside the panel at the first and last minutes. The inner max matters
        // when the panel is narrower than the label, since clamp needs an upper bound that is not
        // below the lower one.
        const int32_t mx = std::clamp(int32_t(x - float(m_markLabel->Width) / 2), 0,
                                      std::max(0, pw - m_markLabel->Width));
        const float price = high ? m.high : m.low;
        // A high or low at no height on the chart has no label.
        const std::optional<int32_t> row = CheckedInt<int32_t>(yOf(price));
        if (!row)
            return;
        // The high's label stands above its price and the low's hangs below, leaving the line
        // itself uncovered.
        const int32_t markLeft = px + mx, markTop = high ? *row - m_markLabel->Height : *row;
        pane::StampLabel(m_markLabel, PrintfText("%.02f", double(price)), markLeft, markTop);
        overlays.RectOutline(float(markLeft), float(markTop), float(m_markLabel->Width),
                             float(m_markLabel->Height), 1, high ? intraday::kRiseColour : intraday::kFallColour);
        const double d = double(price) - rangeRef;
        // Joins the minute's close to its extreme, coloured by the extreme's side of the reference
        // and not by which mark it is.
        overlays.Line(float(px) + x, yOf(m.close), float(px) + x, yOf(price), 1,
                      d > 0 ? intraday::kRiseColour : d < 0 ? intraday::kFallColour : intraday::kWhiteColour);
    };
    markAt(highIndex, true);
    markAt(lowIndex, false);

    if (crosshairOn && crosshairX >= 0 && crosshairY >= 0)
        pane::DrawCrosshair(overlays, { m_xPanel, m_xLabel, m_yPanel, m_yLabel }, px, pw, py, T, B, crosshairX,
                            crosshairY, intraday::kCrosshairColour);
}

void AnalyseRealtimeChartUI::PaintVolume(VisualComponent* panel)
{
    if (!panel || series.empty() || volumeScale <= 0)
        return;
    GLPointList bars;
    bars.reserve(series.size() * 2);
    // Only finished minutes get a bar; the running minute is not part of the series.
    for (const IntradayMinute& m : series) {
        const float x = float(panel->Left) + MinuteX(m.seconds, float(panel->Width));
        const int64_t v = std::clamp<int64_t>(m.volume, 0, volumeScale);
        // The gap above the bar, worked out in 64 bits because volume times height can exceed 32.
        // A volume of 25 on a scale of 100 in a panel 80 high leaves 60, so the bar is 20 tall.
        const int64_t off = (int64_t(volumeScale) - v) * panel->Height / volumeScale;
        bars.push_back({ x, float(panel->Top + off) });
        bars.push_back({ x, float(panel->Top + panel->Height) });
    }
    GLBatch batch;
    batch.Lines(bars, 1, intraday::kVolumeColour);
}

void AnalyseRealtimeChartUI::PaintIndexOverlay(VisualComponent* panel, const PageframeIndexLine& line, bool tse,
                                               float top, float height)
{
    const float ref = line.previousClose;
    // A day high of 0 means none was given, and the line's own maximum takes its place; the low is
    // handled alike.
    const float high = line.high > 0 ? line.high : line.maximum;
    const float low = line.low > 0 ? line.low : line.minimum;
    const float g = std::max(std::fabs(high - ref), std::fabs(low - ref));
    // A flat line has no scale, and g is the divisor for every point below.
    if (!(g > 0) || !std::isfinite(g) || line.points.empty() || height <= 0)
        return;
    GLBatch lines;
    GLColoredList fill;
    fill.reserve(line.points.size() * 2 + 16);
    // The scale reaches g both ways from the previous close, so the reference lies exactly in the
    // middle.
    const float yRef = height / 2;
    const GLColor colour = tse ? intraday::kTseLineColour : intraday::kOtcLineColour;
    IntradayLineWalk walk { lines, fill, float(panel->Left), top, yRef, yRef, yRef, false, colour };
    for (const PageframeIndexLine::Point& p : line.points) {
        const float x = p.seconds * float(panel->Width) / kDaySeconds;
        // With a previous close of 100, g of 10 and a height of 200, a value of 105 lies about 50
        // below the top.
        const float y = (ref + g - (p.value + 0.0005f)) * height / (2 * g);
        // On this scale the fill becomes fully opaque at distance g, where the price line's fill
        // stops at 127.
        walk.Add(x, y, 255);
    }
    lines.Flush();
    if (fill.size() >= 3) {
        GLBatch strip;
        strip.TriangleStrip(fill.data(), int32_t(fill.size()));
    }
}

void AnalyseRealtimeChartUI::LocateCursor()
{
    const int32_t mx = crosshairMouse[0], my = crosshairMouse[1];
    if (series.empty() || mx < 0 || my < 0 || !m_realTimePanel)
        return;
    const float width = float(m_realTimePanel->Width);
    const float xs = width / kDaySeconds;
    // A minute answers to the middle three quarters of its slot: at 4 pixels a minute that is 1.5
    // to either side.
    const float half = 60 * xs * 0.75f / 2;
    const float pointer = float(mx);
    // Serves both the minutes and the flows, which have their own times. The selection is written
    // only on a hit; false mostly means that the pointer is past the last entry.
    auto walk = [&](auto secondsOf, size_t n, int32_t& selected) {
        bool chosen = false;
        for (size_t i = 0; i < n && !chosen; ++i) {
            const float x = (float(secondsOf(i)) + 0.005f) * xs;
            if (x < 0 || x > width + 0.5f)
                continue;
            if (pointer >= x - half && pointer <= x + half) {
                selected = int32_t(i);
                chosen = true;
            } else if (pointer < x - half) {
                // The pointer lies in the gap before this entry, so the previous one is taken.
                // With entries at 40 and 44 and a half width of 1.5, a pointer at 42 selects the
                // one at 40.
                selected = i == 0 ? 0 : int32_t(i) - 1;
                chosen = true;
            }
        }
        return chosen;
    };
    if (!walk([this](size_t i) { return series[i].seconds; }, series.size(), selectedMinute))
        if (pointer > (float(series.back().seconds) + 0.005f) * xs)
            selectedMinute = int32_t(series.size()) - 1;
    // Whatever the pointer found passes through keyedMinute, which has the last word on the minute
    // before the upper bound is applied below.
    selectedMinute = keyedMinute.Choose(selectedMinute, int32_t(series.size()));
    if (!flows.empty() && !walk([this](size_t i) { return flows[i].seconds; }, flows.size(), selectedFlow)) {
        if (pointer < 0)
            selectedFlow = 0;
        else if (pointer > (float(flows.back().seconds) + 0.005f) * xs)
            selectedFlow = int32_t(flows.size()) - 1;
    }
    if (selectedMinute >= int32_t(series.size()))
        selectedMinute = int32_t(series.size()) - 1;
    ShowControl(m_lockButton, true);
    BuildInfoHtml();
}
