// The Voxa wave-band screen's panels: the candle chart (grid, candles in one
// batch, day separators, star, yellow and EMA-dot sprites, high and low
// labels, crosshair), the volume panel, and the best five and trade list
// through the side area the K-line screens share. Lines and candles stay
// inside their panel (pane::PaneClip); labels and sprites are drawn after
// them, outside the clip.
#include "screens/voxa/AnalyseVoxaWavebandUI.h"

#include "chart/CandlePanel.h"
#include "chart/PaneDrawing.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws the window of bars that the data side has prepared, without changing the series. Both
// chart panels loop over the same slots, place each bar at its slot centre and skip those outside
// the chart width, which keeps candles, columns, separators and the crosshair in line. Each panel
// draws lines and shapes inside a clip first, then texts and sprites without it. Labels and
// sprites are shared controls, so a colour or caption changed for drawing is put back afterwards.
// The depth and trade list calls pass the work on to the shared side area.
constexpr float kWavebandBodyShare = 0.75f;
constexpr int32_t kWavebandMarkPriceText = 9;
constexpr GLColor kWavebandHighFrame { 1, 0, 0, 1 };
constexpr GLColor kWavebandLowFrame { 0, 1, 0, 1 };

// Draws a sprite button `size` pixels square at (x, y), in its down
// picture when `down`, and puts it back.
void WavebandDrawSprite(VCButton* sprite, int32_t x, int32_t y, int32_t size, bool down)
{
    pane::DrawSprite(sprite, x, y, size, down);
}

// Draws a label with a caption at (x, y), without moving it; its caption is
// put back.
void WavebandDrawLabel(VCLabel* label, const std::string& caption, int32_t x, int32_t y)
{
    // The drawing call takes an offset from the label's own place, so the target is turned into
    // one; that is why callers can pass plain screen positions.
    if (label)
        DrawTextAt(label, caption, x - label->Left, y - label->Top);
}

// An EMA dot kept from the candle loop until the end of PaintChart; x and y are its centre on
// screen.
struct WavebandDot {
    float x;
    float y;
    bool down;
};

} // namespace

// Needs the ranges from ComputeRanges: with a price range that is not positive and finite, no
// price can be turned into a height and nothing is drawn.
void AnalyseVoxaWavebandUI::PaintChart(VisualComponent* panel)
{
    const double range = double(priceTop) - double(priceBottom);
    if (!panel || bars.empty() || visibleCount <= 0 || !(range > 0) || !std::isfinite(range))
        return;
    // The labels, sprites and crosshair boxes lie beside the panel and the
    // crosshair crosses the volume panel: the panel's own clip is lifted,
    // and the candles and lines are clipped to the panel below.
    panel->Canvas.SetClipRect(nullptr);
    const float px = float(panel->Left), py = float(panel->Top);
    const float pw = float(panel->Width), ph = float(panel->Height);
    const candle::PriceScale scale { py, ph, priceTop, priceBottom };
    // Half a pixel of tolerance, so rounding in the bar width does not drop the last bar.
    const float limit = ChartWidth() + 0.5f;
    // Sprites are squares as wide as a bar, cut to whole pixels: a bar width of 7.6 gives 7.
    const int32_t size = int32_t(barWidth);
    // Collected in the candle loop but drawn last, because sprites must lie outside the clip and
    // above the candles.
    std::vector<WavebandDot> dots;
    pane::DividerSpacing spacing(m_dateLabel);
    pane::DividerLines separators;
    pane::PeriodLabels days;
    {
        pane::PaneClip clip(panel);
        GLBatch& shapes = clip.Shapes();
        for (const voxa::AxisLabel& l : priceLabels)
            shapes.Line(px, py + float(l.offset), px + pw, py + float(l.offset), 1, pane::DividerGrey);
        GLColoredList candles;
        candles.reserve(size_t(visibleCount) * 12);
        for (int32_t i = 0; i < visibleCount; ++i) {
            const WavebandBar* bar = SlotBar(i);
            const float c = (float(i) + 0.5f) * barWidth;
            // Skips empty slots and bars that lie wholly outside the chart; a bar that is partly
            // inside is still drawn and left to the clip.
            if (!bar || c + barWidth / 2 < 0 || c - barWidth / 2 > limit)
                continue;
            candle::AppendCandle(candles, scale, px + c, barWidth, kWavebandBodyShare, *bar);
            // A bar carrying a long/short mark has regime 0, so the dots start on the bar after
            // the mark. Regime 2 uses the button's down picture.
            if (bar->regime != 0 && bar->ema23 > 0)
                dots.push_back({ px + c, scale.Y(bar->ema23), bar->regime == 2 });
            if (spacing.Step(barWidth, bar->axisLabel)) {
                // Separators take screen positions, while the day labels take x from the panel's
                // left edge, as they are handed the panel when drawn.
                separators.Add(px + c, py, py + ph);
                days.Add(c, bar->axisLabel);
            }
        }
        // Every candle in one call.
        shapes.Triangles(candles);
        separators.Draw(shapes);
        clip.Outside();
    }
    // Price labels at the left of the grid lines.
    if (m_numLabel) {
        // The same label writes the volume numbers, so its colour is saved and restored around the
        // white texts.
        const VCColor colour = m_numLabel->Font.TextColor;
        m_numLabel->Font.TextColor = VCColor { 1, 1, 1, 1 };
        // Half the label's height is taken off, which centres each text on its grid line.
        for (const voxa::AxisLabel& l : priceLabels)
            WavebandDrawLabel(m_numLabel, l.text, m_numLabel->Left, int32_t(py) - m_numLabel->Height / 2 + l.offset);
        m_numLabel->Font.TextColor = colour;
    }
    // Day labels under the separators.
    if (m_dateLabel) {
        // Drawing the day texts goes through this one label, so its own caption is kept and put
        // back.
        const std::string caption = m_dateLabel->Caption;
        pane::PaneClip none(panel);
        days.Draw(m_dateLabel, panel, none);
        none.Outside();
        m_dateLabel->Caption = caption;
    }
    // Marks, labels and dots over the candles.
    for (int32_t i = 0; i < visibleCount; ++i) {
        const WavebandBar* bar = SlotBar(i);
        const float c = (float(i) + 0.5f) * barWidth;
        if (!bar || c + barWidth / 2 < 0 || c - barWidth / 2 > limit)
            continue;
        const int32_t x = int32_t(px + c - float(size / 2));
        // Stars hang from the low of the bar, and the yellow dot sits on top of its high.
        const float low = scale.Y(bar->low);
        const int32_t a = bar->longMark, b = bar->logMark;
        // A filter of 0 lets all stars through; otherwise only marks with the same number, 1 or 2,
        // pass.
        auto passes = [this](int32_t mark) { return markerFilter == 0 || markerFilter == mark; };
        // A missing button takes no height, so the other star moves up to the low.
        const int32_t fHeight = m_fStarButton ? size : 0, hHeight = m_hStarButton ? size : 0;
        // With both marks the long/short mark decides whether the pair is shown. If it fails the
        // filter, the last branch can still show the other star alone.
        if (a != 0 && b != 0 && passes(a)) {
            const int32_t first = int32_t(low);
            // The long/short mark also sets the order. With the low at 200 and a size of 8, mark 1
            // puts the first star at 200 and the other at 208; mark 2 swaps the two places.
            WavebandDrawSprite(m_fStarButton, x, a == 1 ? first : int32_t(low + float(hHeight)), size, a == 2);
            WavebandDrawSprite(m_hStarButton, x, a == 1 ? int32_t(low + float(fHeight)) : first, size, b == 2);
        } else if (a != 0 && passes(a)) {
            WavebandDrawSprite(m_fStarButton, x, int32_t(low), size, a == 2);
        } else if (b != 0 && passes(b)) {
            WavebandDrawSprite(m_hStarButton, x, int32_t(low), size, b == 2);
        }
        // The marker filter does not apply to the yellow dot.
        if (bar->yellowMark == 1)
            WavebandDrawSprite(m_yellowDotButton, x, int32_t(scale.Y(bar->high) - float(size)), size, false);
        if (m_markLabel && (i == highestIndex || i == lowestIndex)) {
            // The high wins when one slot holds both the highest and the lowest price, so such a
            // bar gets a single label, above it.
            const bool high = i == highestIndex;
            const float y = high ? scale.Y(bar->high) - float(m_markLabel->Height) : scale.Y(bar->low);
            const int32_t lx = int32_t(px + c - float(m_markLabel->Width) / 2), ly = int32_t(y);
            WavebandDrawLabel(m_markLabel, GetText(kWavebandMarkPriceText, high ? bar->high : bar->low), lx, ly);
            // A batch of its own, flushed at once, so that the frame lies over the label just
            // drawn.
            GLBatch frame;
            frame.RectOutline(float(lx), float(ly), float(m_markLabel->Width), float(m_markLabel->Height), 1,
                              high ? kWavebandHighFrame : kWavebandLowFrame);
            frame.Flush();
        }
    }
    // Half the size is taken off both ways to centre the dot on the EMA value.
    for (const WavebandDot& dot : dots)
        WavebandDrawSprite(m_emaDotButton, int32_t(dot.x - float(size / 2)), int32_t(dot.y - float(size / 2)), size,
                           dot.down);
    // The crosshair crosses both panels.
    const float cc = (float(cursorIndex) + 0.5f) * barWidth;
    if (!cursorOn || cc + barWidth / 2 < 0 || cc - barWidth / 2 > limit)
        return;
    const GLColor colour = pane::PaletteColour(ChartPalette::kCrosshair);
    // The vertical line runs down to the foot of the volume panel, or stops at the chart's own
    // foot if there is none.
    const float bottom = m_volumePanel ? float(m_volumePanel->Top + m_volumePanel->Height) : py + ph;
    GLBatch lines;
    lines.Line(px + cc, py, px + cc, bottom, 1, colour);
    // Uses the height from ShowCursorLabels, so the line passes through the selected bar's close.
    lines.Line(px, py + float(cursorPoint[1]), px + pw, py + float(cursorPoint[1]), 1, colour);
    lines.Flush();
    if (m_xPanel && m_xLabel) {
        const int32_t w = m_xPanel->Width;
        // Keeps the date box inside the chart. With the panel's left at 50, a box 60 wide and the
        // cursor at 10, 50 + 10 - 30 = 30 is raised to 50. The clamp needs a panel at least as
        // wide as the box.
        const int32_t x = std::clamp(int32_t(px) + cursorPoint[0] - w / 2, int32_t(px), int32_t(px + pw) - w);
        const int32_t y = int32_t(py + ph);
        DrawControlPlaced(m_xPanel, x, y);
        DrawControlPlaced(m_xLabel, x, y + m_xPanel->Height - m_xLabel->Height);
    }
    if (m_yPanel && m_yLabel) {
        // The price box stands just right of the chart, centred on the horizontal line.
        const int32_t x = int32_t(px + pw), y = int32_t(py) + cursorPoint[1] - m_yPanel->Height / 2;
        DrawControlPlaced(m_yPanel, x, y);
        DrawControlPlaced(m_yLabel, x, y + (m_yPanel->Height - m_yLabel->Height) / 2);
    }
}

void AnalyseVoxaWavebandUI::PaintVolume(VisualComponent* panel)
{
    if (!panel || bars.empty())
        return;
    const float lineHeight = m_description1 ? float(m_description1->Height) : 0;
    const float top = lineHeight;
    // The text line takes the top of the panel, and half a number label is kept free below so that
    // the 0 on the bottom line fits. A panel of 120 with a line of 16 and a label of 12 leaves 98.
    const float height = float(panel->Height) - lineHeight - (m_numLabel ? float(m_numLabel->Height) / 2 : 0);
    if (m_description1 && volumeDocument) {
        // The offset is the distance between the panel's top and the viewer's own top, so the line
        // appears at the head of the panel.
        m_description1->DrawDocumentAt(volumeDocument.get(), 0, panel->Top - m_description1->Top);
    }
    PaintVolumeBars(panel, top, height);
}

// Draws the columns between top and top + height, both measured from the panel's top edge. The
// scale must be above 0 as it is divided by; ComputeRanges sets it to at least 100.
void AnalyseVoxaWavebandUI::PaintVolumeBars(VisualComponent* panel, float top, float height)
{
    if (!panel || visibleCount <= 0 || volumeScale <= 0 || !(height > 0))
        return;
    panel->Canvas.SetClipRect(nullptr);
    const float px = float(panel->Left), py = float(panel->Top);
    const float limit = ChartWidth();
    // A spacing of its own, fed with the same bar width and axis labels as in PaintChart, so the
    // separators of both panels fall on the same days.
    pane::DividerSpacing spacing(m_dateLabel);
    pane::DividerLines separators;
    {
        pane::PaneClip clip(panel);
        GLBatch& shapes = clip.Shapes();
        for (int32_t k = 0; k < 3; ++k) {
            // Lines at the top, middle and bottom, cut to whole pixels in the same way as the
            // number labels below so that both stay aligned.
            const float y = float(int32_t(float(k) * height * 0.5f + top));
            pane::GridLine(clip, panel, py + y);
        }
        GLColoredList columns;
        columns.reserve(size_t(visibleCount) * 6);
        for (int32_t i = 0; i < visibleCount; ++i) {
            const WavebandBar* bar = SlotBar(i);
            const float c = (float(i) + 0.5f) * barWidth;
            if (!bar || c + barWidth / 2 < 0 || c - barWidth / 2 > limit)
                continue;
            const int32_t index = WindowStart() + i;
            pane::Rgba colour = pane::Unchanged;
            if (index > 0) {
                // The bar before it in the series, not in the window, so the leftmost column is
                // also coloured by its real change. Only the first bar of the series keeps the
                // unchanged colour.
                const float previous = bars[size_t(index) - 1].close;
                colour = pane::ChangeColour(bar->close, previous);
            }
            // Volume is measured down from the scale's top: with a scale of 2000, a volume of 500
            // and a height of 100, the column starts 1500 * 100 / 2000 = 75 below the top and is
            // 25 high.
            const float y = py + top + float(volumeScale - bar->volume) * height / float(volumeScale);
            // 0.375 of a bar to each side gives 0.75 in all, the same share as the candle bodies
            // above.
            pane::AppendColumn(columns, px + c - 0.375f * barWidth, px + c + 0.375f * barWidth, y, py + top + height,
                               colour);
            if (spacing.Step(barWidth, bar->axisLabel))
                separators.Add(px + c, py + top, py + top + height);
        }
        shapes.Triangles(columns);
        separators.Draw(shapes);
        // The crosshair's vertical line goes on through this panel, which
        // is drawn after the chart.
        const float cc = (float(cursorIndex) + 0.5f) * barWidth;
        // The added half pixel matches the limit in PaintChart, so the crosshair shows in both
        // panels or in neither.
        if (cursorOn && cc + barWidth / 2 >= 0 && cc - barWidth / 2 <= limit + 0.5f)
            shapes.Line(px + cc, py, px + cc, py + float(panel->Height), 1,
                        pane::PaletteColour(ChartPalette::kCrosshair));
        clip.Outside();
    }
    if (m_numLabel) {
        const VCColor colour = m_numLabel->Font.TextColor;
        m_numLabel->Font.TextColor = VCColor { 1, 1, 1, 1 };
        for (int32_t k = 0; k < 3; ++k) {
            const int32_t y = int32_t(float(k) * height * 0.5f + top);
            // Whole numbers for the full, half and zero lines: a scale of 3000 gives 3000, 1500
            // and 0.
            WavebandDrawLabel(m_numLabel, pane::FormatInt(int64_t(volumeScale - volumeScale * k / 2)),
                              m_numLabel->Left, int32_t(py) + y - m_numLabel->Height / 2);
        }
        m_numLabel->Font.TextColor = colour;
    }
}

void AnalyseVoxaWavebandUI::ReadFivePrice() { intraday::RefreshDepth(m_side, pageFrame); }

void AnalyseVoxaWavebandUI::PaintFivePrice(VisualComponent* panel)
{
    if (pageFrame)
        m_side.PaintDepth(panel, *pageFrame);
}

void AnalyseVoxaWavebandUI::FillDetailList()
{
    if (!pageFrame)
        return;
    // Only the trades the quote store added since the last call are
    // encoded; another stock or a reset lists them again.
    intraday::ListNewTrades(*this, m_side, *pageFrame, false);
}

void AnalyseVoxaWavebandUI::PaintDetailItem(VisualComponent* list, const VCHandlerArgs& args)
{
    m_side.PaintTrade(list, args);
}

void AnalyseVoxaWavebandUI::OnDetailScrollEnd()
{
    // The list or its scroll bar may not exist, and then there is nothing to move.
    VCScrollBar* bar = m_side.detailListBox ? m_side.detailListBox->VScrollBar : nullptr;
    if (!bar)
        return;
    // The position is set before OnChange is called, so that whatever handles the change finds the
    // new value.
    bar->Position = bar->Max;
    bar->OnChange();
}

void AnalyseVoxaWavebandUI::OnDetailScrollStart()
{
    VCScrollBar* bar = m_side.detailListBox ? m_side.detailListBox->VScrollBar : nullptr;
    if (!bar)
        return;
    // Same order as in OnDetailScrollEnd, but to the other end of the list.
    bar->Position = bar->Min;
    bar->OnChange();
}
