// The kama screen's scale and painters: the minute candles with their price
// grid and half-hour marks, the volume, score and kama bands, the buy/sell
// donut around the day candle and the score gauge. Each painter collects
// its shapes in one batch and draws them together; the stamps it moves are
// put back afterwards.
#include "screens/plenchart/AnalysePlenKamaUI.h"

#include "chart/EmptyScale.h"
#include "chart/PaneDrawing.h"
#include "globalfunc/ChartScale.h"
#include "globalfunc/PriceFormat.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/Redraw.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/stocklist/FivePricePanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr GLColor kKamaTimeGrid { 76 / 255.0f, 76 / 255.0f, 76 / 255.0f, 1 };
// A body is thus 0.75 of a bar: 6 wide for a bar of 8, which leaves 2 between neighbours.
constexpr float kKamaBodyShare = 0.375f; // half a body, in bar widths
// Five steps make six labels, both ends included.
constexpr int32_t kKamaPriceSteps = 5;
constexpr float kKamaNoLow = 999999.0f;
// High starts below low, so high < low after the loop means that no bar of the window had a kama.
constexpr float kKamaNoKamaHigh = -999.0f;
constexpr float kKamaNoKamaLow = 999.0f;
constexpr int32_t kKamaFillAlpha = 127;

pane::Rgba KamaRgba(const pane::Rgba& c, uint8_t alpha) { return { c.r, c.g, c.b, alpha }; }

// Draws the label with its caption and its middle on y (drawing space),
// without moving it; its caption is put back.
void KamaLabelOnLine(VCLabel* label, const std::string& caption, float y)
{
    if (!label)
        return;
    const std::string saved = label->Caption;
    label->Caption = caption;
    // DrawAt takes a shift from the label's own place, hence the minus Top. For y 100, height 20
    // and Top 30 the shift is 60: the label begins at 90 and its middle is on 100.
    label->DrawAt(0, int32_t(y) - label->Height / 2 - label->Top);
    // The price chart and the three bands share m_numLabel, so none may leave its own text in it.
    label->Caption = saved;
}

void KamaPush(GLColoredList& list, float x, float y, const pane::Rgba& c)
{
    list.push_back({ x, y, c.r, c.g, c.b, c.a });
}

} // namespace

// Works out the scales from the bars in the window alone; the painters only read them. It has to
// run again after the bars or the window change, or the candles are placed by old bounds.
void AnalysePlenKamaUI::UpdateScale()
{
    // Without bars the former scale stays; PaintPriceChart and PaintBands show their no-data label
    // in that case.
    if (bars.empty())
        return;
    const int32_t start = WindowStart(), count = WindowCount();
    float highest = 0, lowest = kKamaNoLow;
    int32_t largest = 0;
    float kamaHigh = kKamaNoKamaHigh, kamaLow = kKamaNoKamaLow;
    for (int32_t i = start; i < start + count; ++i) {
        const KamaBar& bar = bars[size_t(i)];
        highest = std::max(highest, bar.high);
        lowest = std::min(lowest, bar.low);
        largest = std::max(largest, bar.volume);
        // An empty text marks a bar without a kama, whose number must not widen the bounds.
        if (!bar.kamaText.empty()) {
            kamaHigh = std::max(kamaHigh, bar.kama);
            kamaLow = std::min(kamaLow, bar.kama);
        }
    }
    // A window of equal highs and lows still gets the smallest span.
    const float span = AxisSpanForValue(std::max(0.0f, highest - lowest));
    // The span is laid evenly around the middle. For a high of 105, a low of 95 and a span of 12,
    // the axis runs from 106 to 94.
    const double mid = (double(highest) + double(lowest)) / 2;
    priceTop = mid + span / 2;
    priceBottom = mid - span / 2;
    std::string format;
    GetPriceFormat(format, float(priceTop));
    const int32_t h = m_realTimePanel ? m_realTimePanel->Height : 0;
    priceLabels.clear();
    for (int32_t i = 0; i <= kKamaPriceSteps; ++i) {
        // i = 0 gives the top and i = 5 the bottom: 106 to 94 goes 106, 103.6, 101.2 and so on
        // down to 94.
        const double price = priceTop - i * (priceTop - priceBottom) / kKamaPriceSteps;
        char text[64];
        // The format is one GetPriceFormat gives, never data.
        std::snprintf(text, sizeof text, format.c_str(), price);
        // The offset is measured from the panel's top and cut to a whole pixel: a height of 302
        // puts the second label at 60, not 60.4.
        priceLabels.push_back({ text, int32_t(int64_t(h) * i / kKamaPriceSteps) });
    }
    if (largest > 0) {
        // A window without a kama yet (its list is still on the way) has
        // no kama bounds: the band shows the empty scale, not +-999.
        kamaLimit = kamaHigh >= kamaLow ? std::max(std::fabs(kamaHigh), std::fabs(kamaLow)) : 0;
        scoreTop = 100;
        scoreBottom = 0;
        // Rounds up to a full ten: 1234 gives 1240, and 1240 stays. The sum is done in 64 bits
        // because adding 9 to a volume near INT32_MAX would overflow, and the result is capped.
        volumeTop = int32_t(std::min<int64_t>(INT32_MAX, (int64_t(largest) + 9) / 10 * 10));
    } else {
        // Zero is the sign for "no volume in the window": PaintPriceChart then stops after the
        // grid and its labels, and PaintVolumeBand draws no columns.
        volumeTop = 0;
    }
}

void AnalysePlenKamaUI::PaintPriceChart(VisualComponent* panel)
{
    if (!panel)
        return;
    const float px = float(panel->Left), py = float(panel->Top);
    const float w = float(panel->Width), h = float(panel->Height);
    // The labels lie beside and under the panel.
    panel->Canvas.SetClipRect(nullptr);
    {
        // The braces end the batch before the labels are drawn.
        GLBatch grid;
        for (const PriceLabel& l : priceLabels)
            grid.Line(px, py + float(l.offset), px + w, py + float(l.offset), 1, intraday::kPriceGridColour);
    }
    for (const PriceLabel& l : priceLabels)
        if (pane::ScaleLabelShown(l.text))
            KamaLabelOnLine(m_numLabel, l.text, py + float(l.offset));
    if (bars.empty()) {
        DrawOverPanel(m_noDataLabels[0], panel);
        return;
    }
    if (volumeTop <= 0)
        return;
    const int32_t start = WindowStart(), count = WindowCount();
    const float dateWidth = m_dateLabel ? float(m_dateLabel->Width) : 0;
    // Starts at a full label's width, so the first labelled bar on the panel gets its date at
    // once.
    float spacing = dateWidth;
    // Holds pointers into bars, so bars must not change until the dates are drawn below.
    std::vector<std::pair<float, const std::string*>> dates;
    GLColoredList candles;
    // Room for two columns per bar, body and wick, at six corners each.
    candles.reserve(size_t(count) * 12);
    {
        GLBatch shapes;
        for (int32_t i = 0; i < count; ++i) {
            const KamaBar& bar = bars[size_t(start + i)];
            // The middle of the bar: with a width of 8, the first bars stand at 4, 12 and 20.
            const float x = (float(i) + 0.5f) * barWidth;
            // Bars wholly off the panel are left out before spacing grows, so they do not count
            // towards the distance between dates.
            if (x + barWidth / 2 < 0 || x - barWidth / 2 > w + 0.5f)
                continue;
            const float yOpen = float(PriceY(bar.open, h)), yClose = float(PriceY(bar.close, h));
            const float yHigh = float(PriceY(bar.high, h)), yLow = float(PriceY(bar.low, h));
            // A candle's colour compares its own open and close; the volume band compares with the
            // bar before.
            const pane::Rgba colour = bar.close > bar.open   ? pane::Rising
                                      : bar.close < bar.open ? pane::Falling
                                                             : pane::Unchanged;
            const float top = std::min(yOpen, yClose);
            // An equal open and close would give a body without height, so it gets one pixel.
            const float height = yOpen == yClose ? 1 : std::fabs(yOpen - yClose);
            pane::AppendColumn(candles, px + x - kKamaBodyShare * barWidth, px + x + kKamaBodyShare * barWidth,
                               py + top, py + top + height, colour);
            pane::AppendColumn(candles, px + x - 0.5f, px + x + 0.5f, py + yHigh, py + yLow, colour);
            spacing += barWidth;
            // A date and its line appear only when the last date is a label's width away. With a
            // label of 40 and bars of 8, the next one can come five bars later.
            if (!bar.timeLabel.empty() && spacing >= dateWidth) {
                shapes.Line(px + x, py, px + x, py + h, 1, kKamaTimeGrid);
                dates.emplace_back(x, &bar.timeLabel);
                spacing = 0;
            }
        }
        if (!candles.empty())
            shapes.Triangles(candles);
    }
    if (m_dateLabel) {
        const std::string caption = m_dateLabel->Caption;
        for (const auto& [x, text] : dates) {
            m_dateLabel->Caption = *text;
            // DrawControlPlaced takes the place itself, not a shift: centred on the bar, just
            // under the panel.
            DrawControlPlaced(m_dateLabel, int32_t(px + x) - m_dateLabel->Width / 2, panel->Top + panel->Height);
        }
        m_dateLabel->Caption = caption;
    }
    if (!crosshairOn || crosshairX < 0 || crosshairY < 0)
        return;
    {
        GLBatch cross;
        cross.Line(px + float(crosshairX), py, px + float(crosshairX), py + h, 1, intraday::kCrosshairColour);
        cross.Line(px, py + float(crosshairY), px + w, py + float(crosshairY), 1, intraday::kCrosshairColour);
    }
    // The time box under the panel, kept inside it; the price box at its
    // layout x on the line.
    if (m_xPanel && m_xLabel) {
        // Never below 0, because std::clamp needs its upper bound at or above the lower one, even
        // for a box wider than the panel.
        const int32_t room = std::max(0, panel->Width - m_xPanel->Width);
        // Keeps the box inside the panel. With a panel of 400 and a box of 60 the room is 340, so
        // a crosshair at 390 asks for 360 and gets 340.
        const int32_t left = panel->Left + std::clamp(crosshairX - m_xPanel->Width / 2, 0, room);
        const int32_t top = panel->Top + panel->Height;
        DrawControlPlaced(m_xPanel, left, top);
        DrawControlPlaced(m_xLabel, left + (m_xPanel->Width - m_xLabel->Width) / 2,
                          top + m_xPanel->Height - m_xLabel->Height);
    }
    if (m_yPanel && m_yLabel) {
        // Moves only in height: the shift takes off the box's own Top, so its middle falls on the
        // crosshair line.
        m_yPanel->DrawAt(0, panel->Top + crosshairY - m_yPanel->Height / 2 - m_yPanel->Top);
        m_yLabel->DrawAt(0, panel->Top + crosshairY - m_yLabel->Height / 2 - m_yLabel->Top);
    }
}

void AnalysePlenKamaUI::PaintBands(VisualComponent* panel)
{
    if (!panel)
        return;
    // The header label takes each band's document for its drawing and gets
    // its own back: nothing shown changes, so no next frame is asked for.
    RedrawCapture unchanged;
    panel->Canvas.SetClipRect(nullptr);
    if (bars.empty()) {
        DrawOverPanel(m_noDataLabels[2], panel);
        return;
    }
    const float band = float(panel->Height) / kBands;
    const float header = m_largeNameLabel ? float(m_largeNameLabel->Height) : 0;
    // What is left for the plot: the header goes off the top and half a number label off the
    // bottom, as the lowest label straddles the last line. A band of 100 with a header of 20 and a
    // label of 16 leaves 72.
    const float ch = band - header - float(m_numLabel ? m_numLabel->Height / 2 : 0);
    for (int32_t k = 0; k < kBands; ++k) {
        if (m_largeNameLabel)
            m_largeNameLabel->DrawDocumentAt(HeaderDocument(k), 0,
                                             panel->Top + int32_t(float(k) * band) - m_largeNameLabel->Top);
        // A panel too low for plots still shows its headers.
        if (!(ch > 0))
            continue;
        // Counted from the panel's top; the band painters add panel->Top themselves.
        const int32_t top = int32_t(header + float(k) * band);
        if (k == VolumeBand)
            PaintVolumeBand(panel, top, ch);
        else if (k == ScoreBand)
            PaintScoreBand(panel, top, ch);
        else
            PaintKamaBand(panel, top, ch);
    }
    if (crosshairOn && crosshairX >= 0 && crosshairY >= 0) {
        GLBatch cross;
        const float x = float(panel->Left + crosshairX);
        // One upright line through all bands, at the same x as in the price chart; the bands have
        // no level line.
        cross.Line(x, float(panel->Top), x, float(panel->Top + panel->Height), 1, intraday::kCrosshairColour);
    }
}

void AnalysePlenKamaUI::PaintVolumeBand(VisualComponent* panel, int32_t top, float ch)
{
    const float px = float(panel->Left), py = float(panel->Top + top), w = float(panel->Width);
    const int32_t start = WindowStart(), count = WindowCount();
    {
        GLBatch shapes;
        for (int32_t i = 0; i < 3; ++i)
            shapes.Line(px, float(int32_t(py + float(i) * ch * 0.5f)), px + w, float(int32_t(py + float(i) * ch * 0.5f)),
                        1, intraday::kHourLineColour);
        // No volume in the window: the grid with "0" labels only.
        if (volumeTop > 0) {
            GLColoredList columns;
            columns.reserve(size_t(count) * 6);
            for (int32_t i = 0; i < count; ++i) {
                const size_t at = size_t(start + i);
                const KamaBar& bar = bars[at];
                const float x = px + (float(i) + 0.5f) * barWidth;
                // The largest value is at the top and zero at the bottom. For volumeTop 1000, a
                // volume of 250 and a height of 80, y lies 60 down and the column is 20 high.
                const float y = py + float(double(volumeTop - bar.volume) * ch / volumeTop);
                // Looks into bars, not into the window, so the first visible bar is compared with
                // the one just left of it. Only the very first bar has no predecessor and stays
                // unchanged.
                const float previous = at > 0 ? bars[at - 1].close : bar.close;
                const pane::Rgba colour = at == 0 || bar.close == previous ? pane::Unchanged
                                          : bar.close > previous           ? pane::Rising
                                                                           : pane::Falling;
                pane::AppendColumn(columns, x - kKamaBodyShare * barWidth, x + kKamaBodyShare * barWidth, y, py + ch,
                                   colour);
                if (!bar.timeLabel.empty())
                    shapes.Line(x, py, x, py + ch, 1, kKamaTimeGrid);
            }
            if (!columns.empty())
                shapes.Triangles(columns);
        }
    }
    // The labels use the same rounded height as the lines above, so each sits on its line. They
    // read the top, half of it and 0.
    for (int32_t i = 0; i < 3; ++i)
        KamaLabelOnLine(m_numLabel, pane::FormatInt(int64_t(volumeTop - i * 0.5 * volumeTop)),
                        float(int32_t(py + float(i) * ch * 0.5f)));
}

void AnalysePlenKamaUI::PaintScoreBand(VisualComponent* panel, int32_t top, float ch)
{
    const float px = float(panel->Left), py = float(panel->Top + top), w = float(panel->Width);
    const int32_t start = WindowStart(), count = WindowCount();
    const float range = scoreTop - scoreBottom;
    {
        GLBatch shapes;
        for (int32_t i = 0; i < 3; ++i)
            shapes.Line(px, float(int32_t(py + float(i) * ch * 0.5f)), px + w, float(int32_t(py + float(i) * ch * 0.5f)),
                        1, intraday::kHourLineColour);
        GLColoredList columns;
        // The test on range keeps the division below from meaning anything but a real scale;
        // without one, only the lines are drawn.
        for (int32_t i = 0; i < count && range > 0; ++i) {
            const KamaBar& bar = bars[size_t(start + i)];
            // A bar without a score gets neither a column nor a half-hour mark, unlike one that
            // scored 0, which keeps its mark.
            if (bar.scoreText.empty())
                continue;
            const float x = px + (float(i) + 0.5f) * barWidth;
            // A score outside the scale is drawn at its edge, so columns stay in the band.
            const float score = std::clamp(float(bar.score), scoreBottom, scoreTop);
            // A score of 80 on 0 to 100 in a height of 50 lies 10 below the top.
            const float y = py + (scoreTop - score) * ch / range;
            pane::AppendColumn(columns, x - kKamaBodyShare * barWidth, x + kKamaBodyShare * barWidth, y, py + ch,
                               pane::Unchanged);
            if (!bar.timeLabel.empty())
                shapes.Line(x, py, x, py + ch, 1, kKamaTimeGrid);
        }
        if (!columns.empty())
            shapes.Triangles(columns);
    }
    for (int32_t i = 0; i < 3; ++i)
        KamaLabelOnLine(m_numLabel, pane::FormatInt(int64_t(scoreTop - float(i) * 0.5f * range)),
                        float(int32_t(py + float(i) * ch * 0.5f)));
}

void AnalysePlenKamaUI::PaintKamaBand(VisualComponent* panel, int32_t top, float ch)
{
    const float px = float(panel->Left), py = float(panel->Top + top), w = float(panel->Width);
    // A limit that is not a finite number counts as 0, and the band is then drawn flat, without a
    // curve.
    const float limit = std::isfinite(kamaLimit) ? kamaLimit : 0;
    const float zero = ch / 2;
    const bool flat = !(limit > 0);
    {
        GLBatch shapes;
        shapes.Line(px, float(int32_t(py)), px + w, float(int32_t(py)), 1, intraday::kHourLineColour);
        shapes.Line(px, float(int32_t(py + ch)), px + w, float(int32_t(py + ch)), 1, intraday::kHourLineColour);
        if (!flat) {
            shapes.Line(px, py + zero, px + w, py + zero, 1, intraday::kHourLineColour);
            const int32_t start = WindowStart(), count = WindowCount();
            GLColoredList segments, fill;
            // Where the first bar of the window has no kama, the curve starts from these values:
            // the panel's left edge, on the zero line.
            float xPrev = 0, yPrev = zero;
            auto colourOfSide = [](bool above) { return above ? pane::Rising : pane::Falling; };
            for (int32_t i = 0; i < count; ++i) {
                const KamaBar& bar = bars[size_t(start + i)];
                // xPrev and yPrev stay as they are, so the curve runs straight across bars without
                // a kama.
                if (bar.kamaText.empty())
                    continue;
                const float x = (float(i) + 0.5f) * barWidth;
                const float kama = std::clamp(bar.kama, -limit, limit);
                // Plus limit is at the top, minus limit at the bottom. For a limit of 2, a kama of
                // 1 and a height of 80, y is 20, halfway to the zero line at 40.
                const float y = (limit - kama) * ch / (2 * limit);
                // The first bar only gives the starting point: there is no segment to draw yet.
                if (i == 0) {
                    xPrev = x;
                    yPrev = y;
                    continue;
                }
                // Above the zero line is y < zero.
                const int prevSide = yPrev < zero ? 1 : yPrev > zero ? -1 : 0;
                const int side = y < zero ? 1 : y > zero ? -1 : 0;
                // The product is negative only when the two ends lie on opposite sides. A point on
                // the line itself counts as 0, so touching zero is no crossing.
                if (prevSide * side >= 0) {
                    // A kama of exactly 0 keeps the colour of the side it came from.
                    const pane::Rgba colour = kama > 0 ? pane::Rising
                                              : kama < 0 ? pane::Falling
                                              : prevSide < 0 ? pane::Falling
                                              : prevSide > 0 ? pane::Rising
                                                             : pane::Unchanged;
                    KamaPush(segments, px + xPrev, py + yPrev, colour);
                    KamaPush(segments, px + x, py + y, colour);
                } else {
                    // Finds where the segment meets the zero line. From (10, 20) to (18, 60) with
                    // zero at 40, cx is 10 + 8 * 20 / 40 = 14. The ends lie on opposite sides, so
                    // y - yPrev cannot be 0.
                    const float cx = xPrev + (x - xPrev) * (zero - yPrev) / (y - yPrev);
                    const pane::Rgba before = colourOfSide(prevSide > 0), after = colourOfSide(side > 0);
                    KamaPush(segments, px + xPrev, py + yPrev, before);
                    KamaPush(segments, px + cx, py + zero, before);
                    KamaPush(segments, px + cx, py + zero, after);
                    KamaPush(segments, px + x, py + y, after);
                    // Two clear points at the same spot, one in each colour, let the strip change
                    // colour on the zero line without the two blending across it.
                    KamaPush(fill, px + cx, py + zero, KamaRgba(before, 0));
                    KamaPush(fill, px + cx, py + zero, KamaRgba(after, 0));
                }
                const pane::Rgba own = kama > 0 ? pane::Rising : pane::Falling;
                // The fill grows denser with the distance from zero: y 20 with zero at 40 gives
                // 63, and the band's edge gives the full 127. A kama of 0 gets alpha 0, so its
                // colour does not show.
                const auto alpha = uint8_t(std::clamp(std::trunc(kKamaFillAlpha * std::fabs(y - zero) / zero), 0.0f,
                                                      float(kKamaFillAlpha)));
                // The strip needs its points in pairs, first on the curve, then below or above it
                // on the zero line; another order would twist the triangles.
                KamaPush(fill, px + x, py + y, KamaRgba(own, alpha));
                KamaPush(fill, px + x, py + zero, KamaRgba(own, 0));
                xPrev = x;
                yPrev = y;
                if (!bar.timeLabel.empty())
                    shapes.Line(px + x, py, px + x, py + ch, 1, kKamaTimeGrid);
            }
            if (!segments.empty())
                shapes.ColoredLines(segments, 1);
            // Fewer than three points make no triangle.
            if (fill.size() >= 3)
                shapes.TriangleStrip(fill.data(), int32_t(fill.size()));
        }
    }
    // A window without a kama keeps its lines but gets no numbers, as there is no limit to name.
    bool anyKama = false;
    for (int32_t i = WindowStart(), end = i + WindowCount(); i < end && !anyKama; ++i)
        anyKama = !bars[size_t(i)].kamaText.empty();
    if (!anyKama)
        return;
    KamaLabelOnLine(m_numLabel, pane::Format("%.02f", limit), float(int32_t(py)));
    KamaLabelOnLine(m_numLabel, pane::Format("%.02f", -limit), float(int32_t(py + ch)));
    // In a flat band no middle line was drawn, so it gets no label either.
    if (!flat)
        KamaLabelOnLine(m_numLabel, pane::Format("%.02f", 0.0), py + zero);
}

void AnalysePlenKamaUI::PaintDonut(VisualComponent* panel)
{
    if (!panel)
        return;
    const GLColor white { 1, 1, 1, 1 };
    auto fan = [&](VisualComponent* picture, const std::vector<float>& outline) {
        const auto* bitPanel = dynamic_cast<const VCBitPanel*>(picture);
        // The outline is a flat list of x, y pairs, so six numbers are the three points that a fan
        // needs at least.
        if (!bitPanel || !bitPanel->Glyph.Bitmap || outline.size() < 6)
            return;
        GLPointList points;
        points.reserve(outline.size() / 2);
        for (size_t i = 0; i + 1 < outline.size(); i += 2)
            points.push_back({ outline[i], outline[i + 1] });
        // The box has the picture's full size, so the sector shows its part of the picture instead
        // of a squeezed copy.
        const GLBox box { 0, 0, float(picture->Width), float(picture->Height) };
        GLDrawTexturedFan(bitPanel->Glyph.Bitmap, box, float(panel->Left), float(panel->Top), points, white);
    };
    fan(m_bullPanel, bullSector);
    fan(m_bearPanel, bearSector);
    // The day candle inside the ring. A day without a range (one trade, a
    // limit-locked day, no quote yet) is a flat line in the middle.
    const float x = float(panel->Left), y = float(panel->Top);
    const float hh = float(panel->Height / 2);
    const float cx = x + float(panel->Width / 2);
    const double span = highPrice - lowPrice;
    // The span divides in yOf, so zero, negative, infinite and not-a-number spans all turn to the
    // middle height instead.
    const bool ranged = span > 0 && std::isfinite(span);
    // The high lies a quarter down the panel and the low three quarters. With a panel 200 high, hh
    // is 100; a high of 110, a low of 100 and a price of 105 give 50 + 100 * 0.5 = 100, the
    // middle.
    auto yOf = [&](double p) { return ranged ? y + 0.5f * hh + hh * float((highPrice - p) / span) : y + hh; };
    const GLColor& colour = lastPrice > openPrice   ? intraday::kRiseColour
                            : lastPrice < openPrice ? intraday::kFallColour
                                                    : intraday::kWhiteColour;
    GLBatch shapes;
    shapes.Line(cx, y + 0.5f * hh, cx, y + 1.5f * hh, 1, colour);
    const float bodyW = float(panel->Width / 8);
    const float y1 = yOf(openPrice), y2 = yOf(lastPrice);
    const float topY = std::min(y1, y2), height = std::fabs(y1 - y2);
    // A body of one pixel or less is drawn as a line, so that an equal open and last price still
    // shows.
    if (height > 1)
        shapes.FillRect(cx - bodyW / 2, topY, bodyW, height, colour);
    else
        shapes.Line(cx - bodyW / 2, topY, cx + bodyW / 2, topY, 1, colour);
}

void AnalysePlenKamaUI::PaintGauge(VisualComponent*)
{
    // Draws one picture n times side by side, with U choosing the frame for each cell; frames must
    // hold at least n values.
    auto strip = [](VisualComponent* stamp, const double* frames, int32_t n) {
        auto* picture = dynamic_cast<VCBitPanel*>(stamp);
        if (!picture)
            return;
        const float saved = picture->Glyph.U;
        for (int32_t i = 0; i < n; ++i) {
            picture->Glyph.U = float(frames[i]);
            // Each copy moves right by the picture's own width, so a width of 12 gives 0, 12, 24.
            // The row starts at the picture's place, and the panel passed in is not needed.
            DrawControlAt(picture, i * picture->Width, 0);
        }
        // U is changed on the control itself, so the old value goes back for its next ordinary
        // drawing.
        picture->Glyph.U = saved;
    };
    strip(m_scorePanel, scoreCells.data(), kGaugeCells);
    strip(m_starPanel, stars.data(), kStars);
}
