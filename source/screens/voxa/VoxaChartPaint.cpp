// The Voxa realtime chart's pointer handlers and panels: the price chart
// (grid, labels, the day's line over the reference with its fill, level
// lines, EMA and average lines, trigger marks, crosshair), the index
// overlays, volume, best five, big orders, net funds and the trade cells.
// Lines and fills stay inside their panel (pane::PaneClip); the labels the
// layout places beside a panel are drawn outside the clip.
#include "screens/voxa/AnalyseVoxaRealtimeChartUI.h"

#include "chart/EmptyScale.h"
#include "chart/PaneDrawing.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/Redraw.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/kline/IntradayScreen.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/FivePricePanel.h"
#include "screens/voxa/VoxaBigOrderBands.h"
#include "screens/voxa/VoxaPriceLine.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr GLColor kVoxaGrid { 0.25f, 0.25f, 0.25f, 1 };
constexpr GLColor kVoxaReference { 0.6f, 0.6f, 0.6f, 1 };
constexpr GLColor kVoxaCursor { 0.8f, 0.8f, 0.8f, 1 };
constexpr GLColor kVoxaEma { 1.0f, 0.557f, 0.169f, 1 };
// Shared by two sets of lines in PaintPriceChart: index k colours both dailyMa[k] and the minute
// average ma5, ma10 or ma20, so averages with the same index look alike.
constexpr GLColor kVoxaMa[3] = { { 1.0f, 0.98f, 0, 1 }, { 0.459f, 0.792f, 0.992f, 1 }, { 0.733f, 0.522f, 1.0f, 1 } };
// Indexed by the CDP level in PaintPriceChart, so kCdpLevels must not grow past these five
// entries.
constexpr GLColor kVoxaCdp[5] = { { 1.0f, 0, 0.098f, 1 }, { 1.0f, 0.557f, 0.169f, 1 }, { 0.973f, 0.788f, 0.11f, 1 },
                                  { 0, 1.0f, 0, 1 }, { 0, 0.486f, 0, 1 } };
// Used by index for lastDay and for today's open, high and low, in that order, so a level of the
// last day and one of today with the same index share a colour.
constexpr GLColor kVoxaDay[3] = { { 0.973f, 0.788f, 0.11f, 1 }, { 1.0f, 0.188f, 0.188f, 1 }, { 0, 0.725f, 0.949f, 1 } };
constexpr GLColor kVoxaExchange { 0.902f, 0.455f, 0.996f, 1 }; // #E674FE
constexpr GLColor kVoxaOtc { 0.553f, 0.906f, 0.984f, 1 };    // #8DE7FB

// A strip's triangles, so the fills of one panel share one draw call.
void VoxaStripTriangles(GLBatch& batch, const GLColoredList& strip)
{
    // Under three vertices there is no triangle, and the unsigned size() - 2 below would wrap to a
    // huge reserve.
    if (strip.size() < 3)
        return;
    GLColoredList triangles;
    triangles.reserve((strip.size() - 2) * 3);
    // Each vertex from the third on forms a triangle with the two before it, so a strip of 5
    // vertices gives 3 triangles, or 9 vertices.
    for (size_t i = 2; i < strip.size(); ++i)
        triangles.insert(triangles.end(), { strip[i - 2], strip[i - 1], strip[i] });
    batch.Triangles(triangles);
}

// A polyline as separate segments, so the lines of one width share a call.
void VoxaPolyline(GLBatch& batch, const GLPointList& points, float width, const GLColor& colour)
{
    // One point makes no segment, and for an empty list the unsigned size() - 1 below would wrap.
    if (points.size() < 2)
        return;
    GLPointList segments;
    segments.reserve((points.size() - 1) * 2);
    // Inner points go in twice, as the end of one segment and the start of the next: 4 points
    // become 3 segments, or 6 vertices.
    for (size_t i = 1; i < points.size(); ++i)
        segments.insert(segments.end(), { points[i - 1], points[i] });
    batch.Lines(segments, width, colour);
}

} // namespace

// Each callback sets the lock button and the selection together, so the two stay in step: one
// hides the button and selects the latest minute, the other shows it and selects at the pointer.
void AnalyseVoxaRealtimeChartUI::OnChartDoubleClick(int32_t x, int32_t y)
{
    // Released whatever the crosshair's state and before the toggle, so both callbacks select with
    // no keyed minute held. OnChartMouseMove releases it only while the crosshair is on.
    keyedMinute.Release();
    intraday::ToggleCursor(
        crosshairOn, mousePoint[0], mousePoint[1], x, y,
        [this] {
            ShowControl(m_lockButton, false);
            SelectLatest();
        },
        [this] {
            ShowControl(m_lockButton, true);
            SelectAtPointer();
        });
}

void AnalyseVoxaRealtimeChartUI::OnChartMouseMove(int32_t x, int32_t y)
{
    if (crosshairOn)
        keyedMinute.Release();
    intraday::FollowPointer(crosshairOn, mousePoint[0], mousePoint[1], x, y, [this] { SelectAtPointer(); });
}

// Works in three stages: lines and fills are gathered under the clip, then the clip is lifted for
// trigger marks, labels and legend, and the crosshair's tags come last. The stages share top,
// plotH, labelScale and yOf, so a label meets its line only while both use the same values.
void AnalyseVoxaRealtimeChartUI::PaintPriceChart(VisualComponent* panel)
{
    if (!panel)
        return;
    const float px = float(panel->Left), py = float(panel->Top);
    const float pw = float(panel->Width), ph = float(panel->Height);
    // The plot starts under the legend and the buttons, as the crosshair's
    // rule says; the labels were laid out over the chart panel's height.
    const float top = std::min(py + ph - 1, py + float(PlotOffset()));
    // At least about one pixel, because top is held one pixel above the panel's bottom. With the
    // panel at 100, 200 high and an offset of 30, top is 130 and plotH 170; an offset of 250 gives
    // 299 and 1.
    const float plotH = py + ph - top;
    // Turns a label offset measured over m_realTimePanel's height into one over the plot. With a
    // height of 200 and plotH 170 the scale is 0.85, so offset 100 lands 85 below top. The max
    // keeps a zero height out of the division.
    const float labelScale = plotH / float(std::max(1, m_realTimePanel ? m_realTimePanel->Height : 1));
    const double span = priceTop - priceBottom;
    // No range yet (no reference): nothing divides by it.
    const bool scaled = span > 0 && std::isfinite(span);
    // With priceTop 110, priceBottom 90, top 130 and plotH 170, a price of 105 gives 130 + 5 * 170
    // / 20 = 172.5. Prices beyond the range are not clamped and give a y outside the plot; without
    // a scale the result is the plot's middle.
    auto yOf = [&](double price) { return scaled ? top + float((priceTop - price) * plotH / span) : top + plotH / 2; };
    // Worked out before the clipped block because both stages need it: the stems are drawn inside
    // the clip, the framed labels after it.
    const std::vector<voxa::PriceMark> marks =
        scaled && !series.empty()
            ? voxa::PriceMarksOf(series, liveBar, highIndex, lowIndex,
                                 [&](float seconds) { return px + TimeX(seconds, pw); }, yOf)
            : std::vector<voxa::PriceMark>();
    {
        pane::PaneClip clip(panel);
        // Fills under every line: the fills make one draw call, the lines
        // of width 1 another and the EMA lines a third.
        GLBatch fills;
        GLBatch& shapes = clip.Shapes();
        GLPointList emaLines[2];
        for (const voxa::AxisLabel& l : priceLabels)
            shapes.Line(px, top + float(l.offset) * labelScale, px + pw, top + float(l.offset) * labelScale, 1,
                        kVoxaGrid);
        // Time offsets are pixels from the panel's left edge and take no scaling, unlike the price
        // offsets. These lines run the panel's full height, behind the legend too.
        for (const voxa::AxisLabel& l : timeLabels)
            shapes.Line(px + float(l.offset), py, px + float(l.offset), py + ph, 1, kVoxaGrid);
        if (scaled)
            shapes.Line(px, yOf(chartReference), px + pw, yOf(chartReference), 1, kVoxaReference);
        // The overlays go into the shared batches ahead of the day's line. They have their own
        // scale, so they do not wait for the price range to be known.
        if (m_tseBox && m_tseBox->Checked && pageFrame)
            PaintIndexOverlay(panel, pageFrame->FirstIndexLine(), true, &fills, &shapes);
        if (m_otcBox && m_otcBox->Checked && pageFrame)
            PaintIndexOverlay(panel, pageFrame->SecondIndexLine(), false, &fills, &shapes);
        if (scaled && !series.empty()) {
            // The day's line and its fill, split at the reference.
            const size_t count = series.size() + (liveBar.time >= 0 ? 1 : 0);
            // The live bar counts as one more point after the series once it has a time: 30 bars
            // and a timed live bar give 31 points.
            std::vector<voxa::PricePoint> points;
            points.reserve(count);
            GLPointList averagePrice;
            averagePrice.reserve(count);
            for (size_t i = 0; i < count; ++i) {
                const voxa::MinuteBar& m = i < series.size() ? series[i] : liveBar;
                voxa::PricePoint p;
                p.x = px + TimeX(float(m.time), pw);
                p.y = yOf(m.close);
                p.close = m.close;
                // An untimed bar stays in the list with its flag down, so it is BuildPriceLine
                // that decides what to do with it.
                p.timed = m.time >= 0;
                points.push_back(p);
                // A bar without a close or an average adds no point. The polyline then joins its
                // neighbours directly, so no gap shows.
                if (m.close > 0 && m.averagePrice > 0)
                    averagePrice.push_back({ p.x, yOf(m.averagePrice) });
            }
            voxa::PriceFrame frame;
            frame.top = top;
            frame.height = plotH;
            frame.referenceY = yOf(chartReference);
            frame.reference = chartReference;
            const voxa::PriceLineShape line = voxa::BuildPriceLine(points, frame);
            for (const voxa::PriceSegment& seg : line.segments)
                shapes.Line(seg.x1, seg.y1, seg.x2, seg.y2, 1, seg.colour);
            VoxaStripTriangles(fills, line.fill);
            VoxaPolyline(shapes, averagePrice, 1, intraday::kWhiteColour);
            // Level lines.
            auto level = [&](bool on, double value, const GLColor& colour) {
                // NaN fails value > 0, so it is dropped together with unset levels of 0. A level
                // beyond the price range is still passed on, and the panel's clip cuts it off.
                if (on && value > 0 && std::isfinite(value))
                    shapes.DashedLine(40, px, yOf(value), px + pw, yOf(value), 1, colour);
            };
            for (int32_t k = 0; k < kDayBoxes; ++k)
                level(lastDayOn[k], lastDay[k], kVoxaDay[k]);
            const double today[3] = { todayOpen, todayHigh, todayLow };
            for (int32_t k = 0; k < kDayBoxes; ++k)
                level(todayOn[k], today[k], kVoxaDay[k]);
            // A CDP level needs its own switch and CdpDown() as well, unlike the other levels,
            // which need just their switch.
            for (int32_t k = 0; k < kCdpLevels; ++k)
                level(cdpOn[k] && CdpDown(), cdp[k], kVoxaCdp[k]);
            level(ema23On, ema23, kVoxaEma);
            for (int32_t k = 0; k < 3; ++k)
                level(dailyMaOn[k], dailyMa[k], kVoxaMa[k]);
            // Minute averages: a bar whose value is 0 draws no point.
            for (int32_t k = 0; k < 3; ++k) {
                if (!minuteMaOn[k])
                    continue;
                GLPointList points;
                // Only the series is walked, so these averages end at its last bar while the price
                // line goes on to the live bar.
                for (const voxa::MinuteBar& m : series) {
                    const float v = k == 0 ? m.ma5 : k == 1 ? m.ma10 : m.ma20;
                    if (v > 0)
                        points.push_back({ px + TimeX(float(m.time), pw), yOf(v) });
                }
                VoxaPolyline(shapes, points, 1, kVoxaMa[k]);
            }
            // The EMA lines are drawn last, after the other lines' run.
            const std::deque<voxa::EmaPoint>* emas[2] = { ema5On ? &ema5Points : nullptr,
                                                          ema30On ? &ema30Points : nullptr };
            // The points are kept in emaLines and added only after the crosshair, since their
            // width of 1.5 would break up the run of width 1 lines. A switched-off line has a null
            // pointer here and leaves its list empty, which VoxaPolyline ignores.
            for (int32_t k = 0; k < 2; ++k)
                if (emas[k])
                    for (const voxa::EmaPoint& p : *emas[k])
                        if (p.value > 0)
                            emaLines[k].push_back({ px + TimeX(p.time, pw), yOf(p.value) });
            // High and low stems, from the bar's close to its extreme.
            for (const voxa::PriceMark& mark : marks)
                shapes.Line(mark.x, mark.closeY, mark.x, mark.priceY, 1,
                            voxa::MarkStemColour(mark.price, chartReference));
            // A negative cursorPoint[0] means there is no crosshair position to draw.
            if (crosshairOn && cursorPoint[0] >= 0) {
                const float cx = px + float(cursorPoint[0]);
                shapes.Line(cx, py, cx, py + ph, 1, kVoxaCursor);
                // The horizontal line sits on the selected bar's close, not at the pointer's
                // height. A negative selectedMinute stands for the live bar; other values are
                // capped at the last bar, so 240 with 240 bars reads index 239. The enclosing test
                // for a filled series keeps that index valid.
                const float cy = yOf(selectedMinute < 0 ? liveBar.close
                                                        : series[size_t(std::min<int32_t>(
                                                              selectedMinute, int32_t(series.size()) - 1))]
                                                              .close);
                shapes.Line(px, cy, px + pw, cy, 1, kVoxaCursor);
            }
        }
        for (const GLPointList& ema : emaLines)
            VoxaPolyline(shapes, ema, 1.5f, kVoxaEma);
        // Flushed by hand while the clip still holds, so the fills are cut to the panel and go out
        // ahead of the lines. Those are in the clip's own batch, which this method does not flush.
        fills.Flush();
    }
    // The labels and the legend lie beside and over the panel's edges.
    panel->Canvas.SetClipRect(nullptr);
    // Trigger marks: the kind's sprite centred on the trigger's minute and
    // price, its frame picked by the left texture coordinate.
    if (scaled && !series.empty())
        for (const voxa::TriggerMark& mark : triggerMarks) {
            // The test is written as !(price > 0) so that NaN is skipped along with zero and
            // negative prices.
            if (!mark.shown || mark.time < 0 || mark.time > voxa::kDaySeconds || !(mark.price > 0))
                continue;
            const voxa::TriggerSpriteFrame frame = voxa::TriggerSpriteOf(mark.code, mark.side);
            auto* sprite = dynamic_cast<VCBitPanel*>(m_triggerSprites[size_t(frame.sprite)]);
            if (!sprite || !sprite->Glyph.Bitmap)
                continue;
            // A local copy, so that picking a frame does not change the sprite control's own
            // glyph, which other marks start from.
            VCGlyph glyph = sprite->Glyph;
            glyph.U = frame.offset;
            // The share of the texture's width that one frame takes: a quarter for the Joker
            // sprite, half for the others. It must fit the frame.offset set as the left edge.
            glyph.UW = frame.sprite == voxa::TriggerSprite::Joker ? 0.25f : 0.5f;
            const float x = px + TimeX(float(mark.time), pw), y = yOf(mark.price);
            // The canvas position is relative to the panel, so the panel's origin is taken off
            // again. With x at 350, a sprite 16 wide and the panel at 100, the mark starts at 242.
            panel->Canvas.MoveTo(int32_t(x) - sprite->Width / 2 - panel->Left,
                                 int32_t(y) - sprite->Height / 2 - panel->Top);
            panel->Canvas.DrawGlyphSized(sprite->Width, sprite->Height, &glyph, false);
        }
    {
        // Price labels at the left, red above the reference, green below.
        if (m_numLabel) {
            const int32_t n = int32_t(priceLabels.size());
            // A plot made short by a tall legend shows fewer labels rather
            // than labels over one another.
            const float spacing = plotH / 10; // eleven labels over the plot's height
            for (int32_t i = 0; i < n; ++i) {
                // The thinning rule is applied only to a full set of kPriceLabelCount labels,
                // since it works by index. With plotH 170 the spacing it gets is 17 pixels.
                if (!pane::ScaleLabelShown(priceLabels[size_t(i)].text) ||
                    (n == voxa::kPriceLabelCount && !voxa::PriceLabelShown(i, spacing, m_numLabel->Height)))
                    continue;
                // With 11 labels n / 2 is 5, so indices 0 to 4 are red, 5 is white and 6 to 10 are
                // green.
                const VCColor colour = i < n / 2 ? VCColor { 0.882353f, 0.231373f, 0.231373f, 1 }
                                       : i > n / 2 ? VCColor { 0.192157f, 0.662745f, 0.192157f, 1 }
                                                   : VCColor { 1, 1, 1, 1 };
                // m_numLabel is a template that PaintBigOrders draws with too, so its colour is
                // put back after each text.
                const VCColor previous = m_numLabel->Font.TextColor;
                m_numLabel->Font.TextColor = colour;
                // The last argument is a shift from the label's own Top, chosen to centre the text
                // on its grid line. With top 130, height 12, Top 4 and a scaled offset of 85 the
                // shift is 205, which puts the text's middle at 4 + 205 + 6 = 215, the same as 130
                // + 85.
                DrawTextAt(m_numLabel, priceLabels[size_t(i)].text, 0,
                           int32_t(top) - m_numLabel->Height / 2 - m_numLabel->Top +
                               int32_t(float(priceLabels[size_t(i)].offset) * labelScale));
                m_numLabel->Font.TextColor = previous;
            }
        }
        // High and low labels, framed red and green, kept inside the panel.
        if (m_markLabel && scaled && !series.empty()) {
            // The label serves for both marks, so its caption is saved here and restored after the
            // loop.
            const std::string caption = m_markLabel->Caption;
            GLBatch frames; // both frames in one call, over their labels
            for (const voxa::PriceMark& mark : marks) {
                // A high or low at no height on the chart has no label.
                const std::optional<int32_t> row =
                    CheckedInt<int32_t>(mark.high ? mark.priceY - float(m_markLabel->Height) : mark.priceY);
                // The conversion is checked because casting a NaN or out-of-range float to int is
                // undefined. A high's label ends at its price and a low's begins there: for a y of
                // 172 and a label 14 high, the rows are 158 and 172.
                if (!row)
                    continue;
                char text[32];
                std::snprintf(text, sizeof text, "%.02f", mark.price);
                m_markLabel->Caption = text;
                // MarkLabelLeft works in panel coordinates, so the panel's left is taken off its
                // input and added to its result.
                const int32_t markLeft =
                    panel->Left + voxa::MarkLabelLeft(mark.x - px, m_markLabel->Width, panel->Width);
                DrawControlPlaced(m_markLabel, markLeft, *row);
                frames.RectOutline(float(markLeft), float(*row), float(m_markLabel->Width),
                                   float(m_markLabel->Height), 1,
                                   mark.high ? intraday::kRiseColour : intraday::kFallColour);
            }
            frames.Flush();
            m_markLabel->Caption = caption;
        }
        if (m_dateLabel) {
            // Cancels the label's own Left and half its width, so that adding an offset centres
            // the text under that time's grid line.
            const int32_t dx = panel->Left - m_dateLabel->Width / 2 - m_dateLabel->Left;
            const int32_t dy = panel->Top + panel->Height - m_dateLabel->Top;
            for (const voxa::AxisLabel& l : timeLabels)
                if (!l.text.empty())
                    DrawTextAt(m_dateLabel, l.text, dx + l.offset, dy);
        }
        if (series.empty() && m_noDataLabels[0])
            DrawControlAt(m_noDataLabels[0], 0, 0);
        // The legend, as tall as its lines (the plot starts under it).
        if (m_description)
            m_description->Draw();
    }
    // The crosshair's time tag under the chart, kept within its width, and
    // its price tag at the crosshair's height.
    if (crosshairOn && cursorPoint[0] >= 0 && cursorPoint[1] >= 0) {
        if (m_xPanel && m_xLabel) {
            const int32_t w = m_xPanel->Width;
            // Example for a panel at 100, 400 wide, and a tag 60 wide: a cursor at 10 would give
            // 80 and is held at 100, and one at 395 would give 465 and is held at 440.
            const int32_t x =
                std::max(panel->Left, std::min(panel->Left + cursorPoint[0] - w / 2, panel->Left + panel->Width - w));
            const int32_t y = panel->Top + panel->Height;
            DrawControlPlaced(m_xPanel, x, y);
            // The text is lined up with the tag's bottom edge, not its top.
            DrawControlPlaced(m_xLabel, x, y + m_xPanel->Height - m_xLabel->Height);
        }
        if (m_yPanel && m_yLabel) {
            // cursorPoint[1] counts from the top of the plot under the legend, while
            // cursorPoint[0] counts from the panel's left edge.
            const int32_t y = int32_t(top) + cursorPoint[1] - m_yPanel->Height / 2;
            DrawControlPlaced(m_yPanel, m_yPanel->Left, y);
            DrawControlPlaced(m_yLabel, m_yLabel->Left, y);
        }
    }
}

// Draws an index on a scale of its own, symmetric about its previous close, so the reference lies
// at mid-plot whatever the price range. The larger of the two swings sets the half range: with a
// reference of 20000, a maximum of 20100 and a minimum of 19950, half is 100 and 20050 lies a
// quarter of the way down.
void AnalyseVoxaRealtimeChartUI::PaintIndexOverlay(VisualComponent* panel, const PageframeIndexLine& line,
                                                   bool exchange, GLBatch* fills, GLBatch* lines)
{
    // An index whose range is flat on its reference has no scale.
    const float reference = line.previousClose;
    const float up = line.maximum - reference, down = reference - line.minimum;
    const float half = std::max(up, down);
    // half is a divisor below, so a flat or non-finite range must end here. A single point makes
    // no line either.
    if (!panel || line.points.size() < 2 || !(half > 0) || !std::isfinite(half))
        return;
    // The overlay shares the price chart's plot: under the legend.
    const float px = float(panel->Left), py = float(panel->Top), pw = float(panel->Width);
    const float ph = float(panel->Height);
    const float top = std::min(py + ph - 1, py + float(PlotOffset()));
    const float h = py + ph - top;
    // Halved as an integer, so a plot 171 high has its middle 85 below top.
    const float middle = top + float(int32_t(h) / 2);
    const double scaleTop = double(reference) + double(half);
    GLPointList points;
    // Runs parallel to points, one flag for each, so both must be filled in the same pass.
    std::vector<bool> flat;
    points.reserve(line.points.size());
    flat.reserve(line.points.size());
    for (const PageframeIndexLine::Point& p : line.points) {
        const double value = double(p.value) + 0.0005;
        points.push_back({ px + p.seconds * pw / float(voxa::kDaySeconds),
                           top + float((scaleTop - value) * double(h) / (2 * double(half))) });
        flat.push_back(p.value + 0.0005f == reference);
    }
    const voxa::PriceLineShape shape =
        voxa::BuildIndexOverlay(points, flat, middle, h, exchange ? kVoxaExchange : kVoxaOtc);
    // Into the price chart's batches when given, else drawn at once.
    GLBatch own;
    for (const voxa::PriceSegment& seg : shape.segments)
        (lines ? *lines : own).Line(seg.x1, seg.y1, seg.x2, seg.y2, 1, seg.colour);
    VoxaStripTriangles(fills ? *fills : own, shape.fill);
    // Holds only what the caller gave no batch for. With both batches passed it is empty, and the
    // caller's flush does the drawing.
    own.Flush();
}

// Each column is coloured by its bar's close against the close before it, and the first bar by its
// close against dayReference. The live bar is added last once it has a time, as in the price
// chart.
void AnalyseVoxaRealtimeChartUI::PaintVolume(VisualComponent* panel)
{
    if (!panel || series.empty() || volumeScale <= 0)
        return;
    const float px = float(panel->Left), py = float(panel->Top), pw = float(panel->Width);
    const float ph = float(panel->Height);
    pane::PaneClip clip(panel);
    GLColoredList columns;
    // A column reaches 0.35 of a minute's width to each side, with a floor of one pixel. At 4
    // pixels a minute it is 2.8 wide and leaves a gap of 1.2; at 2 pixels the floor applies and
    // neighbours touch.
    const float half = std::max(1.0f, pw / float(voxa::kDaySeconds) * 60 * 0.35f);
    const size_t count = series.size() + (liveBar.time >= 0 ? 1 : 0);
    float previous = float(dayReference);
    for (size_t i = 0; i < count; ++i) {
        const voxa::MinuteBar& m = i < series.size() ? series[i] : liveBar;
        const float x = px + TimeX(float(m.time), pw);
        // A negative volume counts as 0 and gives a column of no height. With a volume of 500, a
        // scale of 2000 and a panel 80 high the column is 20 high.
        const float top = py + ph - float(double(std::max(0, m.volume)) * ph / volumeScale);
        const pane::Rgba colour = m.close > previous ? pane::Rising : m.close < previous ? pane::Falling
                                                                                        : pane::Unchanged;
        pane::AppendColumn(columns, x - half, x + half, top, py + ph, colour);
        // Updated for bars without volume too, so the colour compares with the bar directly
        // before.
        previous = m.close;
    }
    pane::DrawStrip(clip.Shapes(), columns);
}

void AnalyseVoxaRealtimeChartUI::PaintFivePrice(VisualComponent* panel)
{
    if (pageFrame)
        m_side.PaintDepth(panel, *pageFrame);
}

// Rebuilds the maxima from the whole of bigOrders, so it has to run again after the list changes
// and before the labels, bands and net funds are painted from them.
void AnalyseVoxaRealtimeChartUI::UpdateBigOrderScales()
{
    for (int32_t s = 0; s < 3; ++s)
        bigOrderMax[s] = bigOrderMinuteMax[s] = 0;
    netFundsMax = 0;
    for (size_t i = 0; i < bigOrders.size(); ++i) {
        const voxa::BigOrderPoint& p = bigOrders[i];
        const int32_t totals[3] = { p.totalA, p.totalB, p.totalC };
        for (int32_t s = 0; s < 3; ++s) {
            // A zero total skips the minute value as well, so such a point widens neither scale.
            if (totals[s] == 0)
                continue;
            // Widened to 64 bits first, because the magnitude of INT32_MIN does not fit in an int.
            // It becomes 2147483648 here and is capped at 2147483647 when stored.
            const int64_t total = std::llabs(int64_t(totals[s]));
            bigOrderMax[s] = int32_t(std::min<int64_t>(INT32_MAX, std::max<int64_t>(bigOrderMax[s], total)));
            const int64_t minute = std::llabs(int64_t(MinuteValueOf(i, s)));
            bigOrderMinuteMax[s] =
                int32_t(std::min<int64_t>(INT32_MAX, std::max<int64_t>(bigOrderMinuteMax[s], minute)));
        }
        // One infinite value would become the maximum and flatten the net funds line, so only
        // finite ones count.
        if (std::isfinite(p.runningNetFunds))
            netFundsMax = std::max(netFundsMax, std::fabs(p.runningNetFunds));
    }
    // A fixed scale, not a maximum found in the data: PaintNetFunds clamps shares to plus and
    // minus this value.
    percentageMax = 100;
    SelectLatest();
}

std::vector<std::string> AnalyseVoxaRealtimeChartUI::BigOrderBandLabels() const
{
    // Without a minute every scale is 0: "0" beside each band is no scale.
    if (bigOrders.empty())
        return {};
    std::vector<std::string> labels;
    // Two labels for each scale, positive then negative, in the band order total A, A per minute,
    // total B, total C. PaintBigOrders reads them as 2k and 2k + 1, so the order must match its
    // scales.
    for (int64_t scale : { bigOrderMax[0], bigOrderMinuteMax[0], bigOrderMax[1], bigOrderMax[2] }) {
        // Text 16 ("%d") takes one int; the scales are kept within int range.
        const int32_t value = int32_t(std::clamp<int64_t>(scale, 0, INT32_MAX));
        labels.push_back(GetText(16, value));
        // The clamp keeps value at 0 or above, so negating it cannot overflow.
        labels.push_back(GetText(16, -value));
    }
    return labels;
}

void AnalyseVoxaRealtimeChartUI::PaintBigOrders(VisualComponent* panel)
{
    if (!panel)
        return;
    // Four bands: total A, A's per-minute value, total B, total C.
    const float px = float(panel->Left), pw = float(panel->Width);
    const float x0 = m_realTimePanel ? float(m_realTimePanel->Left) : px;
    const std::vector<voxa::OrderBand> bands =
        voxa::OrderBandsOf(float(panel->Top), float(panel->Height), m_numLabel ? float(m_numLabel->Height) : 0,
                           m_largeNameLabel ? float(m_largeNameLabel->Height) : 0, voxa::kBigOrderBands);
    // Must keep the same order as the values pushed for each point below and as
    // BigOrderBandLabels, since a band finds its scale, column and labels by index alone.
    const std::array<int64_t, voxa::kBigOrderBands> scales { bigOrderMax[0], bigOrderMinuteMax[0], bigOrderMax[1],
                                                            bigOrderMax[2] };
    // Indices for LegendDocument, not band numbers: the fourth band takes document 4, not 3.
    static constexpr int32_t kBandTitles[voxa::kBigOrderBands] = { 0, 1, 2, 4 };
    {
        GLBatch shapes;
        shapes.Line(x0, float(panel->Top), x0, float(panel->Top + panel->Height), 1, kVoxaGrid);
        for (const voxa::OrderBand& band : bands) {
            shapes.Line(x0, band.plotTop, px + pw, band.plotTop, 1, kVoxaGrid);
            shapes.Line(x0, band.plotBottom, px + pw, band.plotBottom, 1, kVoxaGrid);
            shapes.Line(x0, band.zeroY, px + pw, band.zeroY, 1, intraday::kWhiteColour);
        }
        if (!bigOrders.empty()) {
            std::vector<float> xs;
            std::vector<std::array<int64_t, voxa::kBigOrderBands>> values;
            xs.reserve(bigOrders.size());
            values.reserve(bigOrders.size());
            for (size_t i = 0; i < bigOrders.size(); ++i) {
                const voxa::BigOrderPoint& p = bigOrders[i];
                xs.push_back(px + TimeX(float(p.time), pw));
                values.push_back({ p.totalA, MinuteValueOf(i, 0), p.totalB, p.totalC });
            }
            const GLColoredList columns = voxa::BuildBigOrderColumns(xs, values, scales, bands);
            if (!columns.empty())
                shapes.ColoredLines(columns, 1);
            if (crosshairOn && selectedBigOrder >= 0 && bigOrderCursorX >= 0)
                shapes.Line(x0 + float(bigOrderCursorX), float(panel->Top), x0 + float(bigOrderCursorX),
                            float(panel->Top + panel->Height), 1, kVoxaCursor);
        }
        // Sent out before the labels, so that the texts and titles are drawn over the grid and
        // columns.
        shapes.Flush();
    }
    // Scale labels on the plot edges and the band titles over them.
    const std::vector<std::string> labels = BigOrderBandLabels();
    for (size_t k = 0; k < bands.size(); ++k) {
        if (m_numLabel) {
            const VCColor colour = m_numLabel->Font.TextColor;
            m_numLabel->Font.TextColor = VCColor { 1, 1, 1, 1 };
            // The centre of the template label; subtracting it from an edge's y centres the text
            // on that edge.
            const int32_t middle = m_numLabel->Top + m_numLabel->Height / 2;
            // The labels are empty when there are no big orders, so the index is checked and the
            // bands then show titles without numbers.
            if (2 * k + 1 < labels.size()) {
                DrawTextAt(m_numLabel, labels[2 * k], 0, int32_t(bands[k].plotTop) - middle);
                DrawTextAt(m_numLabel, labels[2 * k + 1], 0, int32_t(bands[k].plotBottom) - middle);
            }
            m_numLabel->Font.TextColor = colour;
        }
        if (m_largeNameLabel)
            if (HTMLDocument* doc = LegendDocument(kBandTitles[k])) {
                // The band's title over the band, without moving the template.
                m_largeNameLabel->DrawDocumentAt(
                    doc, 0, int32_t(bands[k].plotTop) - m_largeNameLabel->Height - m_largeNameLabel->Top);
            }
    }
    if (bigOrders.empty() && m_noDataLabels[2])
        DrawControlAt(m_noDataLabels[2], 0, 0);
}

// Splits the panel into halves, each with a zero line through its middle: the running net funds as
// a line above, the percentages as columns below. In a panel 100 high the zero lines lie at 25 and
// 75, and a full-scale value reaches 22.5 from its line, leaving 2.5 to the half's edge.
void AnalyseVoxaRealtimeChartUI::PaintNetFunds(VisualComponent* panel)
{
    if (!panel || bigOrders.empty())
        return;
    const float px = float(panel->Left), pw = float(panel->Width);
    const float band = float(panel->Height) / 2;
    pane::PaneClip clip(panel);
    GLBatch& shapes = clip.Shapes();
    const float mid0 = float(panel->Top) + band / 2, mid1 = float(panel->Top) + band * 1.5f;
    shapes.Line(px, mid0, px + pw, mid0, 1, kVoxaGrid);
    shapes.Line(px, mid1, px + pw, mid1, 1, kVoxaGrid);
    // The maximum is a divisor, so nothing is drawn while it is 0; the columns below do not depend
    // on it.
    if (netFundsMax > 0) {
        GLPointList points;
        for (const voxa::BigOrderPoint& p : bigOrders)
            points.push_back({ px + TimeX(float(p.time), pw),
                               mid0 - float(p.runningNetFunds / netFundsMax) * band * 0.45f });
        if (points.size() > 1)
            shapes.LineStrip(points, 1.5f, kVoxaEma);
    }
    GLColoredList columns;
    // The same width rule as in PaintVolume; change both together to keep the columns alike.
    const float half = std::max(1.0f, pw / float(voxa::kDaySeconds) * 60 * 0.35f);
    for (const voxa::BigOrderPoint& p : bigOrders) {
        // A share of 130 is drawn as 100, so a column cannot leave its half of the panel.
        const float share = std::clamp(p.percentage, -percentageMax, percentageMax);
        if (share == 0 || !(percentageMax > 0))
            continue;
        const float x = px + TimeX(float(p.time), pw);
        const float y = mid1 - share / percentageMax * band * 0.45f;
        // y lies above mid1 for a positive share and below it for a negative one, so min and max
        // put the column's top and bottom in order either way.
        pane::AppendColumn(columns, x - half, x + half, std::min(y, mid1), std::max(y, mid1),
                           share > 0 ? pane::Rising : pane::Falling);
    }
    pane::DrawStrip(shapes, columns);
}

void AnalyseVoxaRealtimeChartUI::PaintDetailItem(VisualComponent* list, const VCHandlerArgs& args)
{
    m_side.PaintTrade(list, args);
}

void AnalyseVoxaRealtimeChartUI::OnDetailScrollEnd()
{
    if (VCListBox* list = m_side.detailListBox)
        if (VCScrollBar* bar = list->VScrollBar) {
            bar->Position = bar->Max;
            // Called by hand after Position is set, so the handler works with the new position.
            bar->OnChange();
        }
}

void AnalyseVoxaRealtimeChartUI::OnDetailScrollStart()
{
    if (VCListBox* list = m_side.detailListBox)
        if (VCScrollBar* bar = list->VScrollBar) {
            bar->Position = bar->Min;
            bar->OnChange();
        }
}
