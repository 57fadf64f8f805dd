// The Plen realtime chart's painters: the price chart with its fill, lines,
// marks and cursor, the index overlays, the volume strip, the three lower
// panels, the big-order share and the side lists. Each painter keeps its
// vertex lists between frames and sends each list in one call; a divisor
// that is not above 0 draws the grid and titles only.
#include "screens/plenchart/AnalysePlenRealtimeChartUI.h"

#include "chart/EmptyScale.h"
#include "chart/PaneDrawing.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/SectorRecords.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/display/Redraw.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/common/ChartMarkColours.h"
#include "screens/pageframe/PageframeSeries.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ScreenInsets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Draws what the data methods prepared and works out no prices or volumes of its own. The price
// chart goes from back to front: index overlays, grid and labels, lines and fill, high and low,
// the blinking point, signal marks, and the locked cursor last. The other panels each draw a grid,
// a scale and their legends, and then their series if there is a scale to divide by. The vertex
// lists are members shared by several painters, so each painter clears a list before it fills it
// and sends it before it returns. A few template panels and canvases are changed while drawing and
// put back afterwards.
constexpr GLColor kPlenRtUp { 0.882353f, 0.231373f, 0.231373f, 1 };
constexpr GLColor kPlenRtDown { 0.192157f, 0.662745f, 0.192157f, 1 };
constexpr GLColor kPlenRtWhite { 1, 1, 1, 1 };
constexpr GLColor kPlenRtPriceGrid { 0.5f, 0.5f, 0.5f, 0.25f };
constexpr GLColor kPlenRtGrid { 0.3f, 0.3f, 0.3f, 1 };
constexpr GLColor kPlenRtAh { 1, 0.501961f, 0.501961f, 1 };
constexpr GLColor kPlenRtCdp { 0.501961f, 1, 0.501961f, 1 };
constexpr GLColor kPlenRtAl { 0.752941f, 0.752941f, 0.752941f, 1 };
constexpr GLColor kPlenRtCursor { 0.972549f, 0.788235f, 0.109804f, 1 };
constexpr GLColor kPlenRtBlue { 0, 0, 1, 1 };
constexpr GLColor kPlenRtSoldierLong { 0, 0.490196f, 0.811765f, 1 };
constexpr GLColor kPlenRtSoldierShort { 0.282353f, 0.952941f, 0.745098f, 1 };
constexpr GLColor kPlenRtWolfLong { 1, 0.580392f, 0.372549f, 1 };
constexpr GLColor kPlenRtWolfShort { 0.721569f, 0.913725f, 0.52549f, 1 };
constexpr GLColor kPlenRtVolume { 0.0627451f, 0.6627451f, 0.8117647f, 1 };
constexpr GLColor kPlenRtNetLine { 0.388235f, 0.803922f, 1, 1 };
constexpr GLColor kPlenRtStock { 0, 0.717647f, 0.811765f, 1 };
constexpr GLColor kPlenRtTseLine { 0.901961f, 0.454902f, 0.996078f, 1 };
constexpr GLColor kPlenRtOtcLine { 0.552941f, 0.905882f, 0.984314f, 1 };
// Opacity of the price fill at the far edge of the plot, about half of 255; it fades to 0 at the
// base line.
constexpr int32_t kPlenRtFillAlpha = 127;
constexpr double kPlenRtSession = 16200;
constexpr int32_t kPlenRtShareTitles[] = { 661, 662, 663, 664 };
constexpr int32_t kPlenRtPaintNumber = 9;
constexpr int32_t kPlenRtPaintTwoDigits = 16; // plain "%d": a figure keeps its sign and no padding

// The line takes the text colour of its check box, so box and line match; the colour is made
// opaque whatever the font's alpha. Without a box the fallback is used.
GLColor PlenRtBoxColour(const VCCheckBox* box, const GLColor& fallback)
{
    if (!box)
        return fallback;
    const VCColor& c = box->Font.TextColor;
    return { c.r, c.g, c.b, 1 };
}

VCColor PlenRtVc(const GLColor& c) { return { c.r, c.g, c.b, c.a }; }

// Clamps and rounds to the nearest byte: 0.5 gives 128, and values outside 0 to 1 give 0 or 255.
uint8_t PlenRtByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

// The opacity comes from the alpha argument; the colour's own alpha is ignored. A point with a
// coordinate that is not finite is left out.
void PlenRtPush(GLColoredList& list, float x, float y, const GLColor& c, uint8_t alpha)
{
    if (std::isfinite(x) && std::isfinite(y))
        list.push_back({ x, y, PlenRtByte(c.r), PlenRtByte(c.g), PlenRtByte(c.b), alpha });
}

// Draws a glyph panel's picture tinted, its top-left at (x, y).
void PlenRtGlyph(VisualComponent* stamp, float x, float y, const GLColor& tint, float alpha)
{
    // The cast gives null both for a missing panel and for one that holds no picture, and nothing
    // is drawn then.
    auto* picture = dynamic_cast<VCBitPanel*>(stamp);
    if (!picture || !std::isfinite(x) || !std::isfinite(y))
        return;
    // The picture draws at its own position, so the shift carries the difference to the wanted
    // corner. The fraction of x and y is cut off.
    VCDrawShift shift(int32_t(x) - picture->Left, int32_t(y) - picture->Top);
    VCCanvas& canvas = picture->Canvas;
    // The canvas belongs to the template panel and is used for many stamps; its colour is put back
    // so that a tint does not carry over to the next one.
    const VCColor saved = canvas.Color;
    canvas.Color = { tint.r, tint.g, tint.b, tint.a * alpha };
    canvas.MoveTo(0, 0);
    canvas.DrawGlyphSized(picture->Width, picture->Height, &picture->Glyph, true);
    canvas.Color = saved;
}

// The grid of `count` bands `height` high from `left` to `right`, band k
// from tops[k]: the line down the panel at `left`, each band's edges and its
// white middle.
void PlenRtBandGrid(const VisualComponent& panel, float left, float right, const float* tops, int32_t count,
                    float height)
{
    GLBatch grid;
    grid.Line(left, float(panel.Top), left, float(panel.Top + panel.Height), 1, kPlenRtGrid);
    for (int32_t k = 0; k < count; ++k) {
        // The white line at half height is the zero line from which the bars and curves of a band
        // go up and down.
        const float t = tops[k];
        grid.Line(left, t + height / 2, right, t + height / 2, 1, kPlenRtWhite);
        grid.Line(left, t, right, t, 1, kPlenRtGrid);
        grid.Line(left, t + height, right, t + height, 1, kPlenRtGrid);
    }
}

// A band's scale beside it: `top` at its top edge, `bottom` at its bottom
// edge, each centred on the edge.
void PlenRtBandScale(VCLabel& label, const std::string& top, const std::string& bottom, float t, float height)
{
    pane::StampLabel(&label, top, label.Left, int32_t(t) - label.Height / 2, &kPlenRtWhite, nullptr);
    pane::StampLabel(&label, bottom, label.Left, int32_t(t + height) - label.Height / 2, &kPlenRtWhite, nullptr);
}

// The locked cursor's line down the panel at `x`.
void PlenRtCursorLine(GLBatch& batch, const VisualComponent& panel, float x)
{
    batch.Line(x, float(panel.Top), x, float(panel.Top + panel.Height), 1, kPlenRtCursor);
}

} // namespace

// -- the price chart

void AnalysePlenRealtimeChartUI::PaintChart(VisualComponent* panel)
{
    if (!panel)
        return;
    // The overlays are drawn first so that the chart's own lines and marks lie over them.
    if (m_tseCheckBox && m_tseCheckBox->Checked)
        DrawTseOverlay(panel);
    if (m_otcCheckBox && m_otcCheckBox->Checked)
        DrawOtcOverlay(panel);
    // Some of what follows lies outside the panel, such as the date labels below its bottom edge,
    // so no clip rectangle is set.
    panel->Canvas.SetClipRect(nullptr);
    const float x = float(panel->Left), y = float(panel->Top), w = float(panel->Width);
    if (m_description) {
        // The legend grows to its lines (the CDP and EMA lines under the
        // price line); the chart starts below it.
        m_description->Height = std::max(m_description->ContentHeight, 1);
        m_description->Draw();
    }
    // The header's height is the taller of legend and mode button. The plot begins half a number
    // label lower, so the topmost label, centred on its grid line, fits under the header.
    const int32_t m = std::max(m_description ? m_description->Height : 0, m_modeButton ? m_modeButton->Height : 0);
    const int32_t numH = m_numLabel ? m_numLabel->Height : 0;
    const float top = y + float(m + numH / 2), bottom = y + float(panel->Height);
    const float height = bottom - top;
    const int32_t numTop = panel->Top + m;
    const int32_t numLeft = m_numLabel ? m_numLabel->Left : 0;
    // Price grid and labels.
    const size_t n = priceLabels.size();
    // n labels span n - 1 gaps: 11 labels over a height of 400 are 40 apart. With fewer than two
    // labels the step is 0 and nothing is divided.
    const float step = n > 1 ? height / float(n - 1) : 0;
    const bool limitMode = ModeDown();
    {
        GLBatch grid;
        for (size_t i = 0; i < n; ++i) {
            // Cut to whole pixels just like the label offsets below, so a grid line and its label
            // stay together.
            const float o = float(int32_t(float(i) * step));
            grid.Line(x, top + o, x + w, top + o, 1, kPlenRtPriceGrid);
        }
        // The thick centre line belongs to the open-price mode; in limit mode the open price gets
        // its own thin line further down.
        if (!limitMode && LineBoxChecked(CentreLine) && n > 0)
            grid.Line(x, top + float(int32_t(float(n / 2) * step)), x + w, top + float(int32_t(float(n / 2) * step)),
                      2, PlenRtBoxColour(m_lineBoxes[CentreLine], kPlenRtBlue));
        for (const plenchart::AxisLabel& l : timeLabels)
            grid.Line(x + float(l.offset), top, x + float(l.offset), bottom, 1, kPlenRtGrid);
    }
    for (size_t i = 0; i < n; ++i) {
        if (!pane::ScaleLabelShown(priceLabels[i].text))
            continue;
        const int32_t o = int32_t(float(i) * step);
        // Labels above the middle are red, those below green, and the middle one white; the first
        // and last are tested first so that they keep their colour with any number of labels. In
        // limit mode those two swap: white text on a coloured box.
        const GLColor* colour = i == 0 ? &kPlenRtUp : i == n - 1 ? &kPlenRtDown : i < n / 2 ? &kPlenRtUp
                                                                : i > n / 2             ? &kPlenRtDown
                                                                                        : &kPlenRtWhite;
        const GLColor* box = nullptr;
        if (limitMode && (i == 0 || i == n - 1)) {
            box = colour;
            colour = &kPlenRtWhite;
        }
        if (i == n / 2 && !limitMode && LineBoxChecked(CentreLine))
            box = &kPlenRtBlue;
        pane::StampLabel(m_numLabel, priceLabels[i].text, numLeft, numTop + o, colour, box);
    }
    if (m_dateLabel) {
        const int32_t dateTop = panel->Top + panel->Height + (m_xPanel ? m_xPanel->Height : 0) - m_dateLabel->Height;
        for (const plenchart::AxisLabel& l : timeLabels)
            pane::StampLabel(m_dateLabel, l.text, panel->Left - m_dateLabel->Width / 2 + l.offset, dateTop);
    }
    // Grid, labels and dates are already drawn, so an empty chart still shows its frame together
    // with the notice.
    if (minutes.empty()) {
        if (VCLabel* notice = m_noDataLabels[0]) {
            DrawControlPlaced(notice, panel->Left, panel->Top);
        }
        return;
    }
    // The span divides all prices. A span that is 0, negative or not finite ends the painter here,
    // as does a cumulative axis of 0, which means no volume yet.
    const double span = topPrice - bottomPrice;
    if (cumVolumeAxisMax <= 0 || !(span > 0) || !std::isfinite(span))
        return;
    // Pixels per unit of price: a height of 400 over a span of 20 gives 20, so with a top price of
    // 110 a price of 105 lies 100 pixels below the top. DrawMarks gets the same top and scale, so
    // its marks land on the line.
    const double scale = double(height) / double(float(span));
    auto Y = [&](double p) { return float(top + (topPrice - p) * scale); };
    auto X = [&](double s) { return x + TimeX(s, w); };
    // The price at which colour and fill change sides. ApplyRangeMode sets centrePrice to
    // prevClose outside limit mode, so both modes split at the same price although their centres
    // differ.
    const double r = limitMode ? prevClose : centrePrice;
    const float yr = Y(r);
    GLBatch shapes;
    // CDP, reference and change-base lines.
    if (CdpShown()) {
        const std::pair<float, GLColor> levels[] = { { cdpLevels[0], kPlenRtAh }, { cdpLevels[2], kPlenRtCdp },
                                                     { cdpLevels[4], kPlenRtAl } };
        for (const auto& [v, c] : levels)
            if (v > 0)
                shapes.Line(x, Y(v), x + w, Y(v), 1, c);
    }
    // Drawn here under the fill and once more after the price line, so that the fill does not dim
    // it.
    const GLColor refColour = PlenRtBoxColour(m_lineBoxes[ReferenceLine], kPlenRtWhite);
    if (LineBoxChecked(ReferenceLine))
        shapes.Line(x, Y(refPrice), x + w, Y(refPrice), 1, refColour);
    if (limitMode)
        shapes.Line(x, yr, x + w, yr, 1, kPlenRtCursor);
    // The price line split at R, its fill and the average line.
    m_fill.clear();
    m_segments.clear();
    m_averageLine.clear();
    // State of the walk: the last point that had a price. After the walk it is the newest point,
    // where the blinking glyph is placed.
    bool havePrevious = false;
    float qx = 0, qy = 0;
    double qClose = 0;
    // A close exactly at r counts as the lower side here; the line's own colour treats that case
    // separately below.
    auto sideColour = [r](double close) { return close > r ? kPlenRtUp : kPlenRtDown; };
    // Adds one minute to the price line, the fill and the average line. A minute without a price
    // is skipped and leaves the previous point in place, so the line runs straight on to the next
    // priced minute.
    auto walk = [&](const PlenMinutePoint& p) {
        if (!(p.close > 0))
            return;
        const float px = X(p.seconds), py = Y(p.close);
        if (havePrevious && px >= x) {
            // The product is negative only when the two closes lie on opposite sides of r. A close
            // exactly at r gives 0 and is no crossing, so the segment stays whole.
            const bool crosses = (qClose - r) * (double(p.close) - r) < 0;
            if (!crosses) {
                // A segment takes the side of its end point; if that lies at r it takes the side
                // of its start, and it is white only when both lie at r.
                const GLColor c = p.close > r ? kPlenRtUp : p.close < r ? kPlenRtDown : qClose < r ? kPlenRtDown
                                                                                    : qClose > r ? kPlenRtUp
                                                                                                 : kPlenRtWhite;
                PlenRtPush(m_segments, qx, qy, c, 255);
                PlenRtPush(m_segments, px, py, c, 255);
            } else if (py != qy) {
                // Cuts the segment where it meets the base line. From (10, 90) to (12, 110) with
                // the base at 100, xc is 10 + 10 * 2 / 20 = 11. The half before it keeps the old
                // side's colour and the half after it takes the new one.
                const float xc = qx + (yr - qy) * (px - qx) / (py - qy);
                PlenRtPush(m_segments, qx, qy, sideColour(qClose), 255);
                PlenRtPush(m_segments, xc, yr, sideColour(qClose), 255);
                PlenRtPush(m_segments, xc, yr, sideColour(p.close), 255);
                PlenRtPush(m_segments, px, py, sideColour(p.close), 255);
                // Two transparent points at the crossing, one in each colour, let the triangle
                // strip change colour where it has no area, so neither colour runs into the other
                // side.
                PlenRtPush(m_fill, xc, yr, sideColour(qClose), 0);
                PlenRtPush(m_fill, xc, yr, sideColour(p.close), 0);
            }
        }
        const bool above = p.close > r;
        // Room between the base line and the plot's edge on this side. A point 50 pixels away with
        // a reach of 200 gets 127 * 50 / 200 = 31, so the fill grows denser with the distance. A
        // reach of 0 gives a transparent point instead of a division by 0.
        const float reach = above ? yr - top : bottom - yr;
        const float d = std::fabs(py - yr);
        const uint8_t alpha = reach > 0 ? uint8_t(std::clamp(int32_t(kPlenRtFillAlpha * d / reach), 0, 255)) : 0;
        // One point on the price line and one transparent point below or above it on the base
        // line; such pairs, left to right, form the strip.
        PlenRtPush(m_fill, px, py, sideColour(p.close), alpha);
        PlenRtPush(m_fill, px, yr, sideColour(p.close), 0);
        // A minute without an average adds no point, so the average line does not fall to the
        // price 0.
        if (p.averagePrice > 0)
            m_averageLine.push_back({ px, Y(p.averagePrice) });
        havePrevious = true;
        qx = px;
        qy = py;
        qClose = p.close;
    };
    for (const PlenMinutePoint& p : minutes)
        walk(p);
    // The live minute comes last, as the right end of the line.
    if (liveMinute.seconds >= 0)
        walk(liveMinute);
    // Fewer than three points make no triangle. The fill is sent before the price line so that the
    // line lies on top of it.
    if (m_fill.size() >= 3)
        shapes.TriangleStrip(m_fill.data(), int32_t(m_fill.size()));
    if (!m_segments.empty())
        shapes.ColoredLines(m_segments, 1);
    if (LineBoxChecked(AverageLine) && m_averageLine.size() > 1)
        shapes.LineStrip(m_averageLine, 1, PlenRtBoxColour(m_lineBoxes[AverageLine], kPlenRtCursor));
    if (LineBoxChecked(ReferenceLine))
        shapes.Line(x, Y(refPrice), x + w, Y(refPrice), 1, refColour);
    for (auto [box, line] : { std::pair { int32_t(Ema5Line), &ema5Points }, std::pair { int32_t(Ema30Line), &ema30Points } }) {
        // A line needs at least two points; a shorter series draws nothing even with its box
        // checked.
        if (!LineBoxChecked(box) || line->size() < 2)
            continue;
        // The list is used for both EMA lines in turn, so it starts empty for each.
        m_emaLine.clear();
        for (const plenchart::EmaPoint& p : *line)
            m_emaLine.push_back({ x + float((p.seconds + 0.5) * w / kPlenRtSession), Y(p.value) });
        shapes.LineStrip(m_emaLine, 1, PlenRtBoxColour(m_lineBoxes[size_t(box)], kPlenRtWhite));
    }
    // High and low: the high's mark wins a minute that holds both.
    auto markAt = [&](const PlenMinutePoint& p, bool high) {
        const double v = high ? p.high : p.low;
        const GLColor c = v > r ? kPlenRtUp : v < r ? kPlenRtDown : kPlenRtWhite;
        shapes.Line(X(p.seconds), Y(p.close), X(p.seconds), Y(v), 1, c);
        if (!m_markLabel)
            return;
        const int32_t mw = m_markLabel->Width, mh = m_markLabel->Height;
        // A high or low at no height on the chart has no label.
        const std::optional<int32_t> row = CheckedInt<int32_t>(high ? Y(v) - top - mh : Y(v) - top);
        if (!row)
            return;
        // Centred on the minute but kept inside the panel. The inner max keeps the upper bound
        // from falling below the lower one when the label is wider than the panel, which
        // std::clamp does not allow.
        const int32_t left = std::clamp(int32_t(X(p.seconds)) - mw / 2, panel->Left, std::max(panel->Left, panel->Left + panel->Width - mw));
        const int32_t labelTop = *row + int32_t(top);
        char text[32];
        std::snprintf(text, sizeof text, "%.02f", v);
        // What is batched so far must be out before the label is stamped; the frame that follows
        // goes into the batch again and so lies over the label.
        shapes.Flush();
        pane::StampLabel(m_markLabel, text, left, labelTop);
        shapes.RectOutline(float(left), float(labelTop), float(mw), float(mh), 1,
                           high ? chart_marks::kHighFrame : chart_marks::kLowFrame);
    };
    // Counts the live minute behind the records, matching the indices that UpdatePriceAxis stored
    // in highIndex and lowIndex.
    const size_t count = minutes.size() + (liveMinute.seconds >= 0 ? 1 : 0);
    for (size_t j = 0; j < count; ++j) {
        const PlenMinutePoint& p = j < minutes.size() ? minutes[j] : liveMinute;
        if (int32_t(j) == highIndex)
            markAt(p, true);
        else if (int32_t(j) == lowIndex)
            markAt(p, false);
    }
    // The glyphs below are drawn through a canvas and not through the batch, so the batch is
    // emptied first to keep them on top.
    shapes.Flush();
    // The blinking last point, in the continuous session only.
    if (havePrevious && !minutes.empty()) {
        // Taiwan's time decides about the session, so a device set to another time zone blinks at
        // the right hours too. The point also stops once a closed record has reached the session's
        // end.
        tm now {};
        GetTaiwanNow(now);
        if (IsContinuousSession(now) && minutes.back().seconds < int32_t(kPlenRtSession)) {
            const GLColor c = qClose > r ? kPlenRtUp : qClose < r ? kPlenRtDown : kPlenRtWhite;
            // The phase runs up to 1 and back down: 0.5 gives 0.5, 1 gives 1 and 1.5 gives 0.5
            // again. Only the halo fades; the centre stays at full opacity.
            const float alpha = shinePhase <= 1 ? shinePhase : 2 - shinePhase;
            for (auto [stamp, a] : { std::pair { m_shinePanel, alpha }, std::pair { m_shineCenterPanel, 1.0f } })
                if (stamp)
                    PlenRtGlyph(stamp, qx - float(stamp->Width) / 2, qy - float(stamp->Height) / 2, c, a);
        }
    }
    DrawMarks(panel, top, height, float(scale));
    // The locked cursor.
    if (cursorLocked && cursorX >= 0 && cursorY >= 0) {
        GLBatch cross;
        pane::DrawCrosshair(cross, { m_xPanel, m_xLabel, m_yPanel, m_yLabel }, panel->Left, panel->Width, panel->Top,
                            top, bottom, cursorX, cursorY, kPlenRtCursor);
    }
}

void AnalysePlenRealtimeChartUI::DrawMarks(VisualComponent* panel, float top, float, float scale)
{
    const float x = float(panel->Left), w = float(panel->Width);
    // Must stay the same mapping as in PaintChart; the caller passes its top and scale for that
    // purpose.
    auto Y = [&](double p) { return float(top + (topPrice - p) * scale); };
    const int32_t bw = m_beanPanel ? m_beanPanel->Width : 0, bh = m_beanPanel ? m_beanPanel->Height : 0;
    if (m_scoutButton && m_scoutButton->Visible && m_scoutButton->Down)
        for (const plenchart::SignalMark& mark : scoutMarks) {
            // A leading "s" means short; any other text, an empty one included, takes the long
            // colour.
            const GLColor c = !mark.kinds.empty() && mark.kinds[0] == 's' ? kPlenRtDown : kPlenRtUp;
            // One glyph for each letter. The first is centred on the price and each further one
            // sits a glyph height higher: with a height of 8 their tops lie 4, 12 and 20 pixels
            // above the price, so the height of the stack shows the signal's ordinal.
            for (size_t l = 0; l < mark.kinds.size(); ++l)
                PlenRtGlyph(m_beanPanel, x + TimeX(mark.seconds, w) - float(bw) / 2,
                            Y(mark.price) - (float(l) + 0.5f) * float(bh), c, 1);
        }
    // The soldier button's width is the dash length for the stop lines of both signal kinds.
    const int32_t dash = m_soldierButton ? m_soldierButton->Width : 0;
    for (auto [button, marks, longColour, shortColour] :
         { std::tuple { m_soldierButton, &soldierMarks, kPlenRtSoldierLong, kPlenRtSoldierShort },
           std::tuple { m_wolfButton, &wolfMarks, kPlenRtWolfLong, kPlenRtWolfShort } }) {
        if (!button || !button->Visible || !button->Down)
            continue;
        for (const plenchart::SignalMark& mark : *marks) {
            const GLColor c = !mark.kinds.empty() && mark.kinds[0] == 's' ? shortColour : longColour;
            // Besides the missing level this also shuts out a dash of 0, with which the loop below
            // would never advance.
            if (mark.stopLevel > 0 && dash > 0) {
                const float ly = Y(mark.stopLevel);
                {
                    GLBatch dashes;
                    // Dashes start every one and a half dash lengths, so a dash of 20 starts at 0,
                    // 30 and 60 and leaves gaps of 10. The last one is cut at the panel's right
                    // edge.
                    for (int32_t s = 0; s < int32_t(w); s += dash * 3 / 2)
                        dashes.Line(x + float(s), ly, x + float(std::min<int32_t>(s + dash, int32_t(w))), ly, 1,
                                    kPlenRtWhite);
                }
                char text[32];
                std::snprintf(text, sizeof text, "%.02f", double(mark.stopLevel));
                // The level is written in the number column at the height of its line, white on
                // the signal's colour, so it can be told from the ordinary price labels.
                if (m_numLabel)
                    pane::StampLabel(m_numLabel, text, m_numLabel->Left, int32_t(ly) - m_numLabel->Height / 2,
                                     &kPlenRtWhite, &c);
            }
            // Drawn after the stop line, so the mark lies over it where the two meet.
            PlenRtGlyph(m_beanPanel, x + TimeX(mark.seconds, w) - float(bw) / 2, Y(mark.price) - float(bh) / 2, c, 1);
        }
    }
}

// -- index overlays

void AnalysePlenRealtimeChartUI::DrawTseOverlay(VisualComponent* panel) { DrawOverlay(panel, true); }

void AnalysePlenRealtimeChartUI::DrawOtcOverlay(VisualComponent* panel) { DrawOverlay(panel, false); }

// Draws one index behind the price chart on a scale of its own: its previous close lies at
// mid-height and its largest distance from it just fills half the plot.
void AnalysePlenRealtimeChartUI::DrawOverlay(VisualComponent* panel, bool tse)
{
    if (!owner || !panel)
        return;
    const PageframeIndexLine& line = tse ? owner->FirstIndexLine() : owner->SecondIndexLine();
    if (line.points.empty())
        return;
    const float reference = line.previousClose;
    // The larger of the two distances is used on both sides. With a previous close of 100, a high
    // of 102 and a low of 99, g is 2 and the scale runs from 98 to 102.
    const float g = std::max(std::fabs(line.high - reference), std::fabs(line.low - reference));
    // An index without a distance has no scale.
    if (!(g > 0) || !std::isfinite(g))
        return;
    const GLColor colour = tse ? kPlenRtTseLine : kPlenRtOtcLine;
    const int32_t m = std::max(m_description ? m_description->Height : 0, m_modeButton ? m_modeButton->Height : 0);
    const float x = float(panel->Left), w = float(panel->Width);
    const float top = float(panel->Top + m + (m_numLabel ? m_numLabel->Height / 2 : 0));
    const float height = float(panel->Top + panel->Height) - top;
    const float middle = top + height / 2;
    const float upper = reference + g;
    // The segment list is the one PaintChart fills later for the price line, so the overlay has to
    // send its content before it returns.
    m_segments.clear();
    m_overlayFill.clear();
    bool first = true;
    float px = 0, py = 0;
    for (const PageframeIndexLine::Point& p : line.points) {
        const float cx = TimeX(p.seconds, w);
        // Offset from the plot's top, with 2 * g spread over the height. With a reference of 100,
        // a g of 2 and a height of 400, a value of 101 lies at about 100, a quarter of the way
        // down.
        const float cy = (upper - (p.value + 0.0005f)) * height / (2 * g);
        if (!first) {
            const float h2 = height / 2;
            // Both points on one side of the middle, or one of them on it, make a plain segment.
            // The second test keeps two equal heights away from the division below.
            if ((py - h2) * (cy - h2) >= 0 || cy == py) {
                PlenRtPush(m_segments, x + px, top + py, colour, 255);
                PlenRtPush(m_segments, x + cx, top + cy, colour, 255);
            } else {
                const float xc = px + (cx - px) * (h2 - py) / (cy - py);
                PlenRtPush(m_segments, x + px, top + py, colour, 255);
                PlenRtPush(m_segments, x + xc, middle, colour, 255);
                PlenRtPush(m_segments, x + xc, middle, colour, 255);
                PlenRtPush(m_segments, x + cx, top + cy, colour, 255);
                // Two transparent points on the middle line pinch the strip at the crossing, so
                // the fill above and the fill below do not overlap.
                PlenRtPush(m_overlayFill, x + xc, middle, colour, 0);
                PlenRtPush(m_overlayFill, x + xc, middle, colour, 0);
            }
        }
        // The opacity grows with the distance from the middle. That distance is at most about half
        // the height for values inside the scale, so the fill reaches roughly half opacity at the
        // edges.
        const uint8_t alpha = uint8_t(std::clamp(int32_t(255 * std::fabs(cy - height / 2) / height), 0, 255));
        PlenRtPush(m_overlayFill, x + cx, top + cy, colour, alpha);
        PlenRtPush(m_overlayFill, x + cx, middle, colour, 0);
        first = false;
        px = cx;
        py = cy;
    }
    GLBatch shapes;
    // The fill goes first so that the index line stays crisp on top of it.
    if (m_overlayFill.size() >= 3)
        shapes.TriangleStrip(m_overlayFill.data(), int32_t(m_overlayFill.size()));
    if (!m_segments.empty())
        shapes.ColoredLines(m_segments, 1);
}

// -- volume strip and lower panels

void AnalysePlenRealtimeChartUI::PaintVolume(VisualComponent* panel)
{
    // Both axes are checked: the cumulative one tells whether there is any volume, and the minute
    // one is the divisor below.
    if (!panel || minutes.empty() || cumVolumeAxisMax <= 0 || minuteVolumeAxisMax <= 0)
        return;
    const float x = float(panel->Left), w = float(panel->Width);
    const int64_t h = panel->Height;
    m_points.clear();
    // Adds one vertical line, as a pair of points, from the volume's height down to the panel's
    // bottom edge.
    auto bar = [&](const PlenMinutePoint& p) {
        const float bx = x + TimeX(p.seconds, w);
        // A volume above the axis is drawn at full height instead of rising out of the strip.
        const int64_t v = std::clamp<int64_t>(p.volume, 0, minuteVolumeAxisMax);
        // Computed in 64 bits because volume times height can pass the int32 range. With an axis
        // of 12, a volume of 3 and a height of 100 the bar starts 9 * 100 / 12 = 75 pixels down
        // and is 25 high.
        const int64_t offset = (minuteVolumeAxisMax - v) * h / minuteVolumeAxisMax;
        m_points.push_back({ bx, float(panel->Top + offset) });
        m_points.push_back({ bx, float(panel->Top + panel->Height) });
    };
    for (const PlenMinutePoint& p : minutes)
        bar(p);
    if (liveMinute.seconds >= 0)
        bar(liveMinute);
    GLBatch shapes;
    shapes.Lines(m_points, 1, kPlenRtVolume);
}

// Draws a legend that SetLegendDocument has laid out, with its lower edge at `bottom`. It also
// records where the legend stands and that it was drawn, which SetLegendDocument needs to redraw a
// changed legend alone.
void AnalysePlenRealtimeChartUI::DrawLegendIn(VisualComponent*, int32_t doc, int32_t bottom)
{
    HTMLDocument* document = LegendDocument(doc);
    if (!m_largeNameLabel || !document)
        return;
    const int32_t top = bottom - m_largeNameLabel->Height;
    // The vertical shift is relative to the viewer's own position, hence the subtraction of its
    // Top.
    m_largeNameLabel->DrawDocumentAt(document, 0, top - m_largeNameLabel->Top);
    // Where a changed legend draws next (SetLegendDocument): the viewer's
    // box there, on the window, with a pixel each side for a draw's edges.
    int32_t insetTop = 0, insetLeft = 0;
    GetScreenInsets(&insetTop, nullptr, &insetLeft, nullptr);
    LegendShown& shown = m_legendShown[size_t(doc)];
    shown.place = { m_largeNameLabel->Left + insetLeft - 1, top + insetTop - 1,
                    m_largeNameLabel->Left + std::max(0, m_largeNameLabel->Width) + insetLeft + 1,
                    bottom + insetTop + 1 };
    shown.drawn = true;
}

void AnalysePlenRealtimeChartUI::PaintBigOrders(VisualComponent* panel)
{
    if (!panel)
        return;
    panel->Canvas.SetClipRect(nullptr);
    const int32_t numH = m_numLabel ? m_numLabel->Height : 0;
    const int32_t nameH = m_largeNameLabel ? m_largeNameLabel->Height : 0;
    // The height without one number label is shared by four bands, each with its legend line above
    // the plot. The spare label height leaves room for the lowest scale label, which is centred on
    // the bottom edge.
    const float b = float(panel->Height - numH) / 4;
    // The horizontal position and width come from the price chart's panel, so the minutes of both
    // lie under one another.
    const float left = m_realTimePanel ? float(m_realTimePanel->Left) : float(panel->Left);
    const float right = float(panel->Left + panel->Width);
    const float w = m_realTimePanel ? float(m_realTimePanel->Width) : float(panel->Width);
    // Four of the six scales are shown: value and change of the first group, then the values of
    // the other two. The scales at 3 and 5, the changes of those groups, are skipped, and the
    // fourth band therefore uses index 4 for its legend as well.
    const int32_t scaleOf[4] = { bigOrderScales[0], bigOrderScales[1], bigOrderScales[2], bigOrderScales[4] };
    float tops[4];
    for (int32_t k = 0; k < 4; ++k)
        tops[k] = float(panel->Top) + float(nameH) + float(k) * b;
    const float dh = b - float(nameH);
    PlenRtBandGrid(*panel, left, right, tops, 4, dh);
    for (int32_t k = 0; k < 4; ++k) {
        // No minute yet: every scale is 0 and "00" beside a band is no scale.
        if (m_numLabel && !bigOrderMinutes.empty())
            PlenRtBandScale(*m_numLabel, GetText(kPlenRtPaintTwoDigits, scaleOf[k]),
                            GetText(kPlenRtPaintTwoDigits, -scaleOf[k]), tops[k], dh);
        DrawLegendIn(panel, k == 3 ? 4 : k, int32_t(tops[k]));
    }
    // Grid and legends are already drawn at this point; the notice goes over them.
    if (bigOrderMinutes.empty()) {
        if (VCLabel* notice = m_noDataLabels[2])
            pane::StampLabel(notice, notice->Caption, panel->Left, panel->Top);
        return;
    }
    m_segments.clear();
    for (size_t i = 0; i < bigOrderMinutes.size(); ++i) {
        const BigOrderMinute& m = bigOrderMinutes[i];
        const float bx = left + TimeX(m.seconds, w);
        // Must follow the order of scaleOf. The first minute's change is its whole value, as in
        // ScaleBigOrders, so no bar can be longer than its band.
        const int64_t values[4] = { m.values[0], i == 0 ? m.values[0] : int64_t(m.values[0]) - bigOrderMinutes[i - 1].values[0],
                                    m.values[1], m.values[2] };
        for (int32_t k = 0; k < 4; ++k) {
            const float t = float(panel->Top) + float(nameH) + float(k) * b;
            const float half = (b - float(nameH)) / 2;
            // A band without a scale draws its grid only.
            if (values[k] == 0 || scaleOf[k] <= 0)
                continue;
            // Bar length from the zero line: a value of 50 on a scale of 100 with a half height of
            // 40 gives 20 pixels, upwards in red when positive and downwards in green when
            // negative.
            const float d = float(std::llabs(values[k])) * half / float(scaleOf[k]);
            if (!(d > 0))
                continue;
            const GLColor c = values[k] > 0 ? kPlenRtUp : kPlenRtDown;
            PlenRtPush(m_segments, bx, t + half, c, 255);
            PlenRtPush(m_segments, bx, values[k] > 0 ? t + half - d : t + half + d, c, 255);
        }
    }
    GLBatch shapes;
    if (!m_segments.empty())
        shapes.ColoredLines(m_segments, 1);
    // The position is the one BuildLegend stored for the chosen big order, relative to the chart's
    // left edge.
    if (cursorLocked && cursorBigOrder >= 0 && cursorBigOrderX >= 0)
        PlenRtCursorLine(shapes, *panel, left + float(cursorBigOrderX));
}

void AnalysePlenRealtimeChartUI::PaintNetFunds(VisualComponent* panel)
{
    if (!panel)
        return;
    panel->Canvas.SetClipRect(nullptr);
    const int32_t numH = m_numLabel ? m_numLabel->Height : 0;
    const float nameH = m_largeNameLabel ? float(m_largeNameLabel->Height) : 0;
    const float half = float(panel->Height - numH) * 0.5f;
    const float left = m_realTimePanel ? float(m_realTimePanel->Left) : float(panel->Left);
    const float right = float(panel->Left + panel->Width);
    const float w = m_realTimePanel ? float(m_realTimePanel->Width) : float(panel->Width);
    // A bar is three quarters of its minute wide, which leaves a gap to the next one.
    const float barW = w / float(kPlenRtSession) * 60 * 0.75f;
    const float starts[2] = { float(panel->Top) + nameH, float(panel->Top) + half + nameH };
    const float dh = half - nameH;
    // Upper band: the running amount on a scale taken from the data. Lower band: the flow on its
    // fixed scale.
    const double scales[2] = { netFundsScale, double(netFlowScale) };
    PlenRtBandGrid(*panel, left, right, starts, 2, dh);
    for (int32_t k = 0; k < 2; ++k) {
        std::string text;
        FormatAmountWithUnit(text, 2, false, scales[k]);
        if (m_numLabel && !bigOrderMinutes.empty())
            PlenRtBandScale(*m_numLabel, text, "-" + text, starts[k], dh);
        // Legends 6 and 7 belong to the two bands, the running amount first.
        DrawLegendIn(panel, 6 + k, int32_t(starts[k]));
    }
    if (bigOrderMinutes.empty()) {
        if (VCLabel* notice = m_noDataLabels[2])
            pane::StampLabel(notice, notice->Caption, panel->Left, panel->Top);
        return;
    }
    GLBatch shapes;
    const float zero0 = starts[0] + dh / 2, zero1 = starts[1] + dh / 2;
    m_points.clear();
    // The running amount's line needs a scale; the bars have a fixed one.
    if (netFundsScale > 0) {
        // The line starts at zero on the left edge, because nothing has been summed up before the
        // first minute.
        m_points.push_back({ left, zero0 });
        for (const BigOrderMinute& m : bigOrderMinutes) {
            const double c = m.cumulativeAmount;
            // The amount equal to the scale fills half the band; the sign then decides whether the
            // point goes above or below the zero line.
            const float d = float(std::fabs(c) / netFundsScale * dh / 2);
            m_points.push_back({ left + TimeX(m.seconds, w), c > 0 ? zero0 - d : zero0 + d });
        }
        shapes.LineStrip(m_points, 1, kPlenRtNetLine);
    }
    if (netFlowScale > 0)
        for (const BigOrderMinute& m : bigOrderMinutes) {
            // A flow of 40 on the scale of 100 in a band 100 high gives a bar of 20 pixels. A flow
            // of 0 or one that is not finite draws no bar.
            const float h = std::fabs(m.flow) * dh / 2 / netFlowScale;
            if (!(h > 0) || !std::isfinite(h))
                continue;
            const float bx = left + TimeX(m.seconds, w);
            // A rectangle grows downwards from its top, so a positive bar starts h above the zero
            // line and a negative one at the line itself.
            shapes.FillRect(bx, m.flow > 0 ? zero1 - h : zero1, barW, h, m.flow > 0 ? kPlenRtUp : kPlenRtDown);
        }
    if (cursorLocked && cursorBigOrder >= 0 && cursorBigOrderX >= 0)
        PlenRtCursorLine(shapes, *panel, left + float(cursorBigOrderX));
}

void AnalysePlenRealtimeChartUI::PaintMinuteRatio(VisualComponent* panel)
{
    if (!panel)
        return;
    const int32_t a = m_largeNameLabel ? m_largeNameLabel->Height : 0;
    // A legend's height is kept free above the plot and the same amount below it; both are passed
    // on so that the three modes share one frame.
    const int32_t c = panel->Height - 2 * a;
    switch (VolumeMode()) {
    case 0: DrawCumulativeVolume(panel, a, c); break;
    case 1: DrawVolumeRatio(panel, a, c); break;
    case 2: DrawMinuteVolume(panel, a, c); break;
    default: break;
    }
    // Only a closed record gets the line: while the live minute is chosen cursorMinute is -1.
    if (cursorLocked && cursorMinute >= 0 && cursorX >= 0) {
        const float left = m_realTimePanel ? float(m_realTimePanel->Left) : float(panel->Left);
        GLBatch cross;
        PlenRtCursorLine(cross, *panel, left + float(cursorX));
    }
}

// Draws the panel for both volume modes. The legend number does double duty: 9 stands for the
// cumulative series, and any other number takes the minute volumes.
void AnalysePlenRealtimeChartUI::DrawVolumeAxis(VisualComponent* panel, int32_t a, int32_t c, int32_t maximum,
                                                int32_t doc)
{
    panel->Canvas.SetClipRect(nullptr);
    const float x = float(panel->Left), w = float(panel->Width);
    const float half = 60 * (w / float(kPlenRtSession)) * 0.75f * 0.5f;
    const float base = float(panel->Top + a);
    {
        GLBatch grid;
        // Five lines at the quarters of the height, cut to whole pixels in the same way as their
        // labels.
        for (int32_t i = 0; i < 5; ++i) {
            const float yi = float(int32_t(float(i) * float(c) * 0.25f));
            grid.Line(x, base + yi, x + w, base + yi, 1, kPlenRtGrid);
        }
    }
    if (m_numLabel)
        for (int32_t i = 0; i < 5; ++i) {
            const int32_t yi = int32_t(float(i) * float(c) * 0.25f);
            char text[24];
            // The product is formed in 64 bits because the axis can be near the int32 limit. An
            // axis of 12 reads 12, 9, 6, 3, 0 from top to bottom.
            std::snprintf(text, sizeof text, "%d", int((int64_t(4 - i) * maximum) / 4));
            pane::StampLabel(m_numLabel, text, m_numLabel->Left, panel->Top + a - m_numLabel->Height / 2 + yi,
                             &kPlenRtWhite, nullptr);
        }
    DrawLegendIn(panel, doc, panel->Top + a);
    // A maximum of 0 has no scale: the grid and titles only.
    if (minutes.empty() || volumeAverages.empty() || maximum <= 0)
        return;
    const bool cumulative = doc == 9;
    GLBatch shapes;
    // The day's volumes, then their averages: each point at its minute.
    auto plot = [&](const auto& series, auto volumeOf, const GLColor& colour) {
        m_points.clear();
        for (const auto& entry : series) {
            const float mx = TimeX(entry.seconds, w);
            if (mx < 0 || mx > w + 0.5f)
                continue;
            const double v = volumeOf(entry);
            m_points.push_back({ x + mx - half, base + float((maximum - v) * c / maximum) });
        }
        if (m_points.size() > 1)
            shapes.LineStrip(m_points, 1, colour);
    };
    // The averages are plotted second and so lie over the day's own line. The live minute is not
    // part of this panel.
    plot(
        minutes, [cumulative](const PlenMinutePoint& m) -> double { return cumulative ? m.cumulativeVolume : m.volume; },
        kPlenRtStock);
    plot(
        volumeAverages,
        [cumulative](const plenchart::AverageVolumeEntry& e) -> double { return cumulative ? e.cumulative : e.volume; },
        kPlenRtCursor);
}

void AnalysePlenRealtimeChartUI::DrawCumulativeVolume(VisualComponent* panel, int32_t a, int32_t c)
{
    DrawVolumeAxis(panel, a, c, cumVolumeAxisMax, 9);
}

void AnalysePlenRealtimeChartUI::DrawMinuteVolume(VisualComponent* panel, int32_t a, int32_t c)
{
    DrawVolumeAxis(panel, a, c, minuteVolumeAxisMax, 8);
}

void AnalysePlenRealtimeChartUI::DrawVolumeRatio(VisualComponent* panel, int32_t a, int32_t c)
{
    panel->Canvas.SetClipRect(nullptr);
    const float x = float(panel->Left), w = float(panel->Width);
    const float base = float(panel->Top + a);
    // The axis is a whole number of at least 2 whenever UpdatePriceAxis set it, and 0 when there
    // are no records; then neither grid nor curve is drawn.
    const float R = ratioAxisMax;
    if (R > 0 && std::isfinite(R)) {
        const int32_t n = int32_t(R);
        GLBatch grid;
        for (int32_t i = 0; i <= n; ++i) {
            // Keeps three lines: the top, the one for the ratio 1 and the bottom. With R at 4
            // those are i = 0, 3 and 4, labelled 4.00, 1.00 and 0.00, and the middle one is
            // highlighted.
            if (i != 0 && i < n - 1)
                continue;
            const float yi = float(int32_t(float(i) * float(c) / R));
            grid.Line(x, base + yi, x + w, base + yi, 1, i == n - 1 ? kPlenRtCursor : kPlenRtGrid);
            // The line is sent at once so that the label stamped next lies on top of it.
            grid.Flush();
            if (m_numLabel) {
                char text[24];
                std::snprintf(text, sizeof text, "%.02f", double(R - float(i)));
                pane::StampLabel(m_numLabel, text, m_numLabel->Left,
                                 panel->Top + a - m_numLabel->Height / 2 + int32_t(yi), &kPlenRtWhite, nullptr);
            }
        }
    }
    DrawLegendIn(panel, 10, panel->Top + a);
    if (minutes.empty() || volumeAverages.empty() || !(R > 0))
        return;
    // Offset of the ratio 1 below the top of the plot: with a height of 100 and R at 4 it is 75.
    // The curve is measured from this line, not from the bottom.
    const float one = float(c) - float(c) / R;
    m_segments.clear();
    float previousX = x, previousOffset = 0;
    bool started = false;
    GLColor previousColour = kPlenRtWhite;
    for (const PlenMinutePoint& m : minutes) {
        const float mx = TimeX(m.seconds, w);
        const float ratio = m.volumeRatio;
        // Minutes off the panel or without an average to compare with are skipped; the curve joins
        // the points on either side.
        if (mx < 0 || mx > w + 0.5f || !(ratio > 0))
            continue;
        // Distance from the line of ratio 1, negative upwards. With a height of 100 and R at 4, a
        // ratio of 3 gives -50 and a ratio of 0.5 gives 12.5.
        const float offset = ratio > 1 ? -(ratio - 1) * float(c) / R : (1 - ratio) * float(c) / R;
        const float px = x + mx;
        if (started) {
            // A point exactly on the line has no side of its own and continues in the previous
            // colour.
            const GLColor colour = offset > 0 ? kPlenRtDown : offset < 0 ? kPlenRtUp : previousColour;
            if (previousOffset * offset >= 0) {
                PlenRtPush(m_segments, previousX, base + one + previousOffset, colour, 255);
                PlenRtPush(m_segments, px, base + one + offset, colour, 255);
            } else {
                // Where the segment meets the line of ratio 1; it is split there so that each part
                // has the colour of its side. The offsets have opposite signs on this path, so the
                // divisor is not 0.
                const float xc = previousX + (px - previousX) * (0 - previousOffset) / (offset - previousOffset);
                PlenRtPush(m_segments, previousX, base + one + previousOffset, previousColour, 255);
                PlenRtPush(m_segments, xc, base + one, previousColour, 255);
                PlenRtPush(m_segments, xc, base + one, colour, 255);
                PlenRtPush(m_segments, px, base + one + offset, colour, 255);
            }
            previousColour = colour;
        } else {
            // The first point draws nothing yet; its colour is kept in case the next segment
            // starts with a crossing.
            previousColour = offset > 0 ? kPlenRtDown : offset < 0 ? kPlenRtUp : kPlenRtWhite;
        }
        started = true;
        previousX = px;
        previousOffset = offset;
    }
    GLBatch shapes;
    if (!m_segments.empty())
        shapes.ColoredLines(m_segments, 1);
}

// -- big-order share and the side lists

void AnalysePlenRealtimeChartUI::PaintBigRatio(VisualComponent* panel)
{
    if (!panel || !m_redPanel || !m_greenPanel || !m_bigNameLabel)
        return;
    {
        GLBatch line;
        line.Line(float(panel->Left), float(panel->Top), float(panel->Left + panel->Width), float(panel->Top), 1,
                  kPlenRtGrid);
    }
    // Distance from one row to the next: a name label with a bar below it.
    const int32_t p = m_redPanel->Height + m_bigNameLabel->Height;
    for (int32_t i = 0; i < 4; ++i)
        pane::StampLabel(m_bigNameLabel, GetText(kPlenRtShareTitles[i]), m_bigNameLabel->Left,
                         m_bigNameLabel->Top + i * p);
    GameCenter* center = CurrentCenter();
    if (!center || !owner)
        return;
    int64_t buy[2] = { 0, 0 }, sell[2] = { 0, 0 };
    {
        // The figures are copied under the lock and drawn after its release, so the store is not
        // held while drawing.
        RefMutexLock lock(center->largeTradings.mutex());
        if (center->largeTradings.Count() == 0)
            return;
        const RefPtr<GameCenter::LargeTradingData> last = center->largeTradings.At(center->largeTradings.Count() - 1);
        if (!last)
            return;
        for (int32_t g = 0; g < 2; ++g) {
            buy[g] = last->buy[g];
            sell[g] = last->sell[g];
        }
    }
    // The first two groups together are the base of the top row; without any volume there are no
    // shares to show.
    const int64_t both = buy[0] + sell[0];
    if (both <= 0)
        return;
    // The bar panels' designed widths are kept because placeRow overwrites both; they are the full
    // width for all rows and are put back at the end.
    const int32_t x0 = m_redPanel->Left, W = m_redPanel->Width;
    const int32_t greenW = m_greenPanel->Width;
    const int32_t y = m_bigNameLabel->Top + m_bigNameLabel->Height;
    // Draws one row: the sell share in green from the left, the buy share in red from redLeft, and
    // the two percentages. The widths are clamped to the designed one, so an odd share cannot run
    // out of the row.
    auto placeRow = [&](int32_t rowY, int32_t greenWidth, int32_t redLeft, int32_t redWidth, double buyShare,
                        double sellShare) {
        m_greenPanel->Width = std::clamp(greenWidth, 0, W);
        m_redPanel->Width = std::clamp(redWidth, 0, W);
        DrawControlPlaced(m_greenPanel, x0, rowY);
        DrawControlPlaced(m_redPanel, redLeft, rowY);
        if (m_buyRateLabel)
            pane::StampLabel(m_buyRateLabel, GetText(kPlenRtPaintNumber, buyShare * 100) + "%", m_buyRateLabel->Left,
                             rowY);
        if (m_sellRateLabel)
            pane::StampLabel(m_sellRateLabel, GetText(kPlenRtPaintNumber, sellShare * 100) + "%", m_sellRateLabel->Left,
                             rowY);
    };
    // The two shares fill the whole row. With sells of 30, buys of 70 and a width of 200 the green
    // bar is 60 wide and the red one takes the 140 after it.
    const int32_t greenWidth = int32_t(double(sell[0]) / double(both) * W);
    placeRow(y, greenWidth, x0 + greenWidth, int32_t(double(buy[0]) / double(both) * W), double(buy[0]) / double(both),
             double(sell[0]) / double(both));
    // The owner's totals: the rows need totals above 0.
    const double B = owner->Quote().buyAmount, S = owner->Quote().sellAmount;
    if (B > 0 && S > 0 && std::isfinite(B) && std::isfinite(S))
        for (int32_t g = 0; g < 2; ++g) {
            const int32_t rowY = y + (g + 1) * p;
            // In the lower rows each side has its own half: a sell of 25 out of a total of 100 at
            // a width of 200 gives 25 pixels. The cap at 1 keeps a group larger than the total
            // from crossing the middle.
            const int32_t gw = int32_t(std::min(1.0, double(sell[g]) / S) * W * 0.5);
            const int32_t rw = int32_t(std::min(1.0, double(buy[g]) / B) * W * 0.5);
            {
                GLBatch gap;
                // The grey part between the two bars shows what is missing to the full totals, and
                // the white line marks the middle. It is drawn before the bars of the row.
                gap.FillRect(float(x0 + gw), float(rowY), float(W - gw - rw), float(m_greenPanel->Height), kPlenRtGrid);
                gap.Line(float(x0 + W / 2), float(rowY), float(x0 + W / 2), float(rowY + m_greenPanel->Height), 1,
                         kPlenRtWhite);
            }
            // The red bar is set against the right edge and grows towards the middle, opposite to
            // the green one.
            placeRow(rowY, gw, x0 + W - rw, rw, double(buy[g]) / B, double(sell[g]) / S);
        }
    // Without this the next frame would take the last row's width as the full width, and the bars
    // would shrink from frame to frame.
    m_greenPanel->Width = greenW;
    m_redPanel->Width = W;
}

void AnalysePlenRealtimeChartUI::PaintFivePrice(VisualComponent* panel)
{
    if (!owner)
        return;
    // Without any depth the notice replaces the whole table; otherwise the side object draws it.
    if (side.depth.Empty()) {
        if (VCLabel* notice = m_noDataLabels[1])
            notice->Draw();
        return;
    }
    side.PaintDepth(panel, *owner);
}

void AnalysePlenRealtimeChartUI::PaintDetailRow(VisualComponent* list, const VCHandlerArgs& args)
{
    side.PaintTrade(list, args);
}

void AnalysePlenRealtimeChartUI::PaintBuySellRow(VisualComponent* list, const VCHandlerArgs& args)
{
    auto* box = dynamic_cast<VCListBox*>(list);
    // The index comes from the list's row event, so one outside the items, as after a refill with
    // fewer, draws nothing.
    if (!box || args.Index < 0 || size_t(args.Index) >= box->Items.size())
        return;
    const std::string& text = box->Items[size_t(args.Index)];
    VCCanvas& canvas = box->Canvas;
    // The font is shared by all rows of the list, so it is saved here and put back after the text;
    // otherwise one row's colour would carry over to the next.
    const VCFontStyle saved = canvas.Font;
    // Follows the order in which FillBuySellTable adds its items: name, buy, sell, net. The name
    // keeps the list's own colour.
    switch (args.Index % 4) {
    case 1: canvas.Font.TextColor = PlenRtVc(kPlenRtUp); break;
    case 2: canvas.Font.TextColor = PlenRtVc(kPlenRtDown); break;
    case 3: {
        // The list holds only texts, so the sign is read back from the figure. A text that is no
        // number leaves 0 and, like a net of 0, keeps the default colour.
        int32_t net = 0;
        std::sscanf(text.c_str(), "%d", &net);
        if (net > 0)
            canvas.Font.TextColor = PlenRtVc(kPlenRtUp);
        else if (net < 0)
            canvas.Font.TextColor = PlenRtVc(kPlenRtDown);
        break;
    }
    default: break;
    }
    canvas.DrawText(text);
    canvas.Font = saved;
}
