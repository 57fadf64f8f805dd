// The main K-line panel, the volume overlay and the guide thumbnail.

#include "screens/techchart/ViewTechUI.h"

#include "chart/CandlePanel.h"
#include "chart/PaneDrawing.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/StringSplitter.h"
#include "engine/text/TextAppend.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int32_t kEventNamesText = 175;
constexpr int32_t kEventButtonsText = 177;
constexpr float kBodyShare = 0.75f;
constexpr pane::Rgba kLevelColour { 138, 164, 234, 255 };
constexpr uint8_t kLevelFaintAlpha = 128;
constexpr pane::Rgba kVolumeColour { 16, 169, 207, 128 };
constexpr GLColor kHighFrame { 1, 0, 0, 1 };
constexpr GLColor kLowFrame { 0, 1, 0, 1 };
// A price step thinner than this draws its level as a line.
constexpr float kThinLevel = 1.3f;

VCColor AsVCColor(const GLColor& c)
{
    return { c.r, c.g, c.b, c.a };
}

} // namespace

int32_t ViewTechUI::WindowStart() const
{
    const int32_t s = m_scrollBar0 ? m_scrollBar0->Position : 0;
    return std::max<int32_t>(0, s);
}

int32_t ViewTechUI::WindowCount() const
{
    // The window pass keeps start + count within the series; never read past it.
    const int64_t left = int64_t(m_bars.size()) - WindowStart();
    return int32_t(std::max<int64_t>(0, std::min<int64_t>(m_visibleCount, left)));
}

void ViewTechUI::PaintChart(VisualComponent* panel)
{
    auto* numLabel = dynamic_cast<VCLabel*>(m_numLabel);
    VCHTMLViewer* legend = m_legendViewers[0];
    if (legend) {
        legend->Height = legend->LaidOutHeight;
        legend->Draw();
    }
    const int32_t numHeight = numLabel ? numLabel->Height : 0;
    const int32_t m = numHeight / 2 + (legend ? legend->Height : 0);
    const candle::PriceScale scale { float(panel->Top + m), float(panel->Height - m), m_priceTop, m_priceBottom };
    const float px = float(panel->Left), pw = float(panel->Width);
    panel->Canvas.SetClipRect(nullptr);

    {
        // Shapes stay inside the panel: values beyond the scale must not
        // spill over the sub-panes or the controls around it.
        pane::PaneClip clip(panel);
        if (numLabel) {
            numLabel->Top = int32_t(scale.top) - numHeight / 2;
            numLabel->Font.TextColor = { 1, 1, 1, 1 };
        }
        if (!m_priceAxisLabels.empty() && scale.Valid()) {
            const float range = m_priceTop - m_priceBottom, step = range / 5;
            for (size_t i = 0; i < m_priceAxisLabels.size(); ++i) {
                const int32_t yi = int32_t(float(i) * step * scale.height / range);
                const float y = scale.top + float(yi);
                clip.Shapes().Line(px, y, px + pw, y, 1, pane::DividerGrey);
                if (numLabel) {
                    numLabel->Caption = m_priceAxisLabels[i].text;
                    numLabel->Top += yi;
                    pane::DrawLabel(numLabel, clip);
                    numLabel->Top -= yi;
                }
            }
        }
        if (m_bars.empty())
            return;
        clip.Shapes().Flush();
        PaintVolumeOverlay(panel, panel->Height / 2, float(panel->Height / 2));
        if (scale.Valid())
            PaintPricePass(panel, scale, clip);
    }
    if (scale.Valid())
        PaintCrosshair(panel, scale);
}

void ViewTechUI::PaintPricePass(VisualComponent* panel, const candle::PriceScale& scale, pane::PaneClip& clip)
{
    const ChartPalette& palette = ChartPalette::Instance();
    const float px = float(panel->Left), pw = float(panel->Width), w = m_barWidth;
    const int32_t s = WindowStart(), count = WindowCount();
    auto colour = [&](size_t entry) { return pane::PaletteColour(entry); };
    const pane::Rgba bandFill = candle::BandFillOf(colour(ChartPalette::kBollinger));

    // The overlays in drawing order; a band's fill comes from entry 12.
    enum Slot { Ma5, Ma10, Ma20, Ma60, Ma120, Ma240, Ema5, Ema10, Ema20, Ema60, Ema120, Ema240, Ema23, Boll1, Boll2,
                Keltner, MainForceCost, ForeignCost, CreditCost, FinancingCost, kSlots };
    std::vector<candle::Overlay> overlays(kSlots);
    for (int i = 0; i < 6; ++i) {
        overlays[size_t(Ma5 + i)].colour = colour(ChartPalette::kAverage5 + size_t(i));
        overlays[size_t(Ema5 + i)].colour = colour(ChartPalette::kEma5 + size_t(i));
    }
    overlays[Ema23].colour = colour(ChartPalette::kEma23);
    for (Slot band : { Boll1, Boll2 })
        overlays[band].colour = colour(ChartPalette::kBollinger);
    overlays[Keltner].colour = colour(ChartPalette::kKeltner);
    for (Slot band : { Boll1, Boll2, Keltner })
        overlays[band].fill = bandFill;
    overlays[MainForceCost].colour = colour(ChartPalette::kMainForceCost);
    overlays[ForeignCost].colour = colour(ChartPalette::kForeignCost);
    overlays[CreditCost].colour = colour(ChartPalette::kCreditCost);
    overlays[FinancingCost].colour = colour(ChartPalette::kFinancingCost);

    const bool sarOn = OverlayOn(OverlaySar), shortOn = OverlayOn(OverlayShort), longOn = OverlayOn(OverlayLong);
    const bool shortEmaOn = OverlayOn(OverlayShortEma), longEmaOn = OverlayOn(OverlayLongEma);
    const bool emaOn = OverlayOn(OverlayEma), boll1On = OverlayOn(OverlayBoll1), boll2On = OverlayOn(OverlayBoll2);
    const bool keltnerOn = OverlayOn(OverlayKeltner), mainForceOn = OverlayOn(OverlayMainforce);
    const bool foreignOn = OverlayOn(OverlayForeign), creditOn = OverlayOn(OverlayCredit);
    const bool financingOn = OverlayOn(OverlayFinancing), calendarOn = OverlayOn(OverlayCalendar);
    const bool slotOn[kSlots] = { shortOn, shortOn, shortOn, longOn, longOn, longOn, shortEmaOn, shortEmaOn,
                                  shortEmaOn, longEmaOn, longEmaOn, longEmaOn, emaOn, boll1On, boll2On,
                                  keltnerOn, mainForceOn, foreignOn, creditOn, financingOn };
    for (int slot = 0; slot < kSlots; ++slot)
        if (slotOn[slot])
            overlays[size_t(slot)].Reserve(size_t(count), slot == Boll1 || slot == Boll2 || slot == Keltner);

    std::vector<std::string> eventNames;
    std::vector<int32_t> eventButtons;
    if (calendarOn) {
        eventNames = StringSplitter(GetText(kEventNamesText), ',').Pieces();
        const StringSplitter numbers(GetText(kEventButtonsText), ',');
        for (const std::string& piece : numbers.Pieces())
            eventButtons.push_back(std::atoi(piece.c_str()));
    }
    auto* dateLabel = dynamic_cast<VCLabel*>(m_dateLabel);
    const float dateWidth = m_dateLabel ? float(m_dateLabel->Width) : 0;
    float acc = dateWidth;
    int32_t alt = 1;
    GLColoredList candles;
    candles.reserve(size_t(count) * 12);

    for (int32_t i = 0; i < count; ++i) {
        const ChartBar& bar = m_bars[size_t(s + i)];
        const float c = (float(i) + 0.5f) * w, x = px + c;
        if (!candle::SlotVisible(c, w, pw, 0.5f))
            continue;
        candle::AppendCandle(candles, scale, x, w, kBodyShare, bar);

        // The first bars have no parabolic value yet (0): no dot at price 0.
        // Slots under 4/3 pixel give the dot no size: nothing to draw.
        if (sarOn && bar.sar > 0 && m_dotPanel && int32_t(0.75f * w) > 0) {
            m_dotPanel->Left = int32_t(x - 0.375f * w);
            m_dotPanel->Top = int32_t(double(scale.Y(bar.sar)) - 0.375 * double(w));
            m_dotPanel->Width = m_dotPanel->Height = int32_t(0.75f * w);
            clip.Outside();
            m_dotPanel->Draw();
            clip.Inside();
        }
        const float ma[6] = { bar.ma5, bar.ma10, bar.ma20, bar.ma60, bar.ma120, bar.ma240 };
        const float ema[6] = { bar.ema5, bar.ema10, bar.ema20, bar.ema60, bar.ema120, bar.ema240 };
        for (int a = 0; a < 6; ++a) {
            if (a < 3 ? shortOn : longOn)
                overlays[size_t(Ma5 + a)].AddLine(x, scale, ma[a]);
            if (a < 3 ? shortEmaOn : longEmaOn)
                overlays[size_t(Ema5 + a)].AddLine(x, scale, ema[a]);
        }
        if (emaOn)
            overlays[Ema23].AddLine(x, scale, bar.ema23);
        if (boll1On && bar.bollUpper1 > 0)
            overlays[Boll1].AddBand(x, scale, bar.bollUpper1, bar.bollLower1);
        if (boll2On && bar.bollUpper1 > 0)
            overlays[Boll2].AddBand(x, scale, bar.bollUpper2, bar.bollLower2);
        if (keltnerOn && bar.keltnerMiddle > 0)
            overlays[Keltner].AddBand(x, scale, bar.keltnerUpper, bar.keltnerLower);
        if (mainForceOn)
            overlays[MainForceCost].AddLine(x, scale, bar.screenValue6);
        if (foreignOn)
            overlays[ForeignCost].AddLine(x, scale, bar.costLine1);
        if (creditOn)
            overlays[CreditCost].AddLine(x, scale, bar.costLine2);
        if (financingOn)
            overlays[FinancingCost].AddLine(x, scale, bar.costLine3);

        // Deduction markers under the oldest bar of each newest average.
        static constexpr int kAverages[6] = { 5, 10, 20, 60, 120, 240 };
        for (int a = 0; a < 6 && m_trianglePanel; ++a) {
            if (!(a < 3 ? shortOn : longOn) || !(ma[a] > 0))
                continue;
            if (long(s + i) != candle::DeductionIndex(m_bars.size(), kAverages[a]))
                continue;
            const int32_t wT = m_trianglePanel->Width, hT = m_trianglePanel->Height;
            PaintDeductionMarker(panel, int32_t(c - float(wT / 2)), panel->Height - hT, wT, hT,
                                 palette.Get(ChartPalette::kAverage5 + size_t(a)), clip);
        }

        if (calendarOn && !bar.eventCodes.empty())
            alt = PaintEvents(bar, x, scale, alt, eventNames, eventButtons, clip);

        acc += w;
        if (!bar.axisLabel.empty() && acc >= dateWidth) {
            clip.Shapes().Line(x, scale.top, x, float(panel->Top + panel->Height), 1, pane::DividerGrey);
            if (dateLabel) {
                dateLabel->Caption = bar.axisLabel;
                // Kept within the panel's width: the first and last labels
                // would reach past its edges.
                const int32_t left = int32_t(px + (c - float(dateLabel->Width / 2)));
                dateLabel->Left = std::max(panel->Left, std::min(left, panel->Left + panel->Width - dateLabel->Width));
                dateLabel->Top = panel->Top + panel->Height;
                pane::DrawLabel(dateLabel, clip);
            }
            acc = 0;
        }
    }

    // The price-level histogram grows from the left edge.
    GLColoredList levelLines, levelBars;
    if (!m_priceLevels.empty() && m_priceLevelMax > 0) {
        const float range = m_priceTop - m_priceBottom;
        for (const PriceLevel& level : m_priceLevels) {
            pane::Rgba lc = kLevelColour;
            if (!level.highlighted)
                lc.a = kLevelFaintAlpha;
            const float f = float(level.total) / float(m_priceLevelMax);
            const float y = scale.Y(level.price), xr = px + f * pw;
            const float hs = float(level.step) * 0.01f * scale.height / range;
            if (hs < kThinLevel) {
                levelLines.push_back({ px, y, lc.r, lc.g, lc.b, lc.a });
                levelLines.push_back({ xr, y, lc.r, lc.g, lc.b, lc.a });
            } else {
                pane::AppendColumn(levelBars, px, xr, y - 0.8f * hs, y, lc);
            }
        }
    }
    if (!levelLines.empty())
        clip.Shapes().ColoredLines(levelLines, 1);
    if (!levelBars.empty())
        clip.Shapes().Triangles(levelBars);
    if (!candles.empty())
        clip.Shapes().Triangles(candles);
    candle::DrawOverlays(clip.Shapes(), overlays);
    clip.Shapes().Flush();
    PaintMarks(panel, scale, clip);
}

void ViewTechUI::PaintDeductionMarker(VisualComponent* panel, int32_t x, int32_t y, int32_t w, int32_t h,
                                      const VCColor& colour, pane::PaneClip& clip)
{
    // The marker's picture tinted with the average's colour, standing on the
    // panel's bottom edge; a plain triangle when the layout has no picture.
    clip.Shapes().Flush();
    panel->Canvas.Color = colour;
    const auto* marker = dynamic_cast<VCBitPanel*>(m_trianglePanel);
    if (marker && marker->Glyph.Bitmap) {
        panel->Canvas.MoveTo(x, y);
        panel->Canvas.DrawGlyphSized(w, h, &marker->Glyph, true);
        return;
    }
    const DisplayPoint points[3] = { { x + w / 2, y }, { x + w, y + h }, { x, y + h } };
    panel->Canvas.FillPolygon(points, 3);
}

int32_t ViewTechUI::PaintEvents(const ChartBar& bar, float x, const candle::PriceScale& scale, int32_t alt,
                                const std::vector<std::string>& names, const std::vector<int32_t>& buttons,
                                pane::PaneClip& clip)
{
    const int32_t h0 = m_dialogButtons[0] ? m_dialogButtons[0]->Height : 0;
    const float range = m_priceTop - m_priceBottom;
    const int32_t base = alt > 0 ? int32_t(scale.top) + int32_t((m_priceTop - bar.high) * scale.height / range - 2.0f * float(h0))
                                 : int32_t(scale.top) + int32_t((m_priceTop - bar.low) * scale.height / range + float(h0));
    int32_t k = 0;
    for (int32_t kind : bar.eventCodes) {
        // Kinds without a name, a button or a colour, and buttons beyond the four, are skipped.
        if (kind < 0 || size_t(kind) >= names.size() || size_t(kind) >= buttons.size() || size_t(kind) >= m_palette.size())
            continue;
        const int32_t number = buttons[size_t(kind)];
        if (number < 0 || number >= kDialogButtons || !m_dialogButtons[number])
            continue;
        VCButton* button = m_dialogButtons[number];
        button->Left = int32_t(x - float(button->Width / 2));
        button->Top = base - k * alt * button->Height;
        button->Caption = names[size_t(kind)];
        if (auto* picture = dynamic_cast<VCBitButton*>(button))
            picture->Glyph.Tint = m_palette[size_t(kind)];
        clip.Outside();
        button->Draw();
        clip.Inside();
        ++k;
    }
    return -alt;
}

void ViewTechUI::PaintMarks(VisualComponent* panel, const candle::PriceScale& scale, pane::PaneClip& clip)
{
    auto* mark = dynamic_cast<VCLabel*>(m_markLabel);
    if (!mark)
        return;
    const float px = float(panel->Left), pw = float(panel->Width), w = m_barWidth;
    const int32_t count = WindowCount(), s = WindowStart();
    const int32_t m = int32_t(scale.top) - panel->Top;
    const float range = m_priceTop - m_priceBottom;
    for (int32_t i = 0; i < count; ++i) {
        const bool high = i == m_highBarIndex, low = !high && i == m_lowBarIndex;
        const float c = (float(i) + 0.5f) * w;
        if (!(high || low) || !candle::SlotVisible(c, w, pw, 0))
            continue;
        const ChartBar& bar = m_bars[size_t(s + i)];
        const int32_t hM = mark->Height, half = mark->Width / 2;
        // Keep the label inside the panel.
        const float xm = std::min(std::max(c, float(half)), pw - float(half));
        const float value = high ? bar.high : bar.low;
        const float yv = (m_priceTop - value) * scale.height / range;
        mark->Left = int32_t(px + xm - float(half));
        mark->Top = high ? int32_t(scale.top + yv - float(hM)) : int32_t(scale.top + yv);
        mark->Caption.clear();
        AppendFloatField(mark->Caption, value);
        pane::DrawLabel(mark, clip);
        const int32_t frameTop = high ? int32_t(yv + float(m - hM)) : int32_t(yv + float(m));
        clip.Shapes().RectOutline(px + float(int32_t(xm - float(half))), float(panel->Top + frameTop), float(mark->Width),
                                  float(hM), 1, high ? kHighFrame : kLowFrame);
        panel->Canvas.Color = AsVCColor(high ? kHighFrame : kLowFrame);
    }
}

void ViewTechUI::PaintCrosshair(VisualComponent* panel, const candle::PriceScale& scale)
{
    const int32_t count = WindowCount();
    if (!m_cursorMode || m_cursorOffset < 0 || m_cursorOffset >= count)
        return;
    const float px = float(panel->Left), pw = float(panel->Width), w = m_barWidth;
    const float c = (float(m_cursorOffset) + 0.5f) * w;
    if (!candle::SlotVisible(c, w, pw, 0.5f))
        return;
    const ChartBar& bar = m_bars[size_t(WindowStart() + m_cursorOffset)];
    const float y = scale.Y(bar.close) - scale.top;
    const float bottom = m_volumePanel ? float(m_volumePanel->Top + m_volumePanel->Height)
                                       : float(panel->Top + panel->Height);
    GLBatch lines;
    const GLColor colour = pane::PaletteColour(ChartPalette::kCrosshair);
    lines.Line(px + c, scale.top, px + c, bottom, 1, colour);
    lines.Line(px, scale.top + y, px + pw, scale.top + y, 1, colour);
    lines.Flush();
    if (m_xPanel) {
        int32_t left = panel->Left + m_crossX - m_xPanel->Width / 2;
        left = std::max(panel->Left, std::min(left, panel->Left + panel->Width - m_xPanel->Width));
        m_xPanel->Left = left;
        m_xPanel->Top = panel->Top + panel->Height;
        m_xPanel->Draw();
        if (m_xLabel) {
            m_xLabel->Left = left;
            m_xLabel->Top = m_xPanel->Top + m_xPanel->Height - m_xLabel->Height;
            m_xLabel->Draw();
        }
    }
    if (m_yPanel) {
        m_yPanel->Left = panel->Left + panel->Width;
        m_yPanel->Top = int32_t(y - float(m_yPanel->Height / 2) + scale.top);
        m_yPanel->Draw();
        if (m_yLabel) {
            m_yLabel->Left = m_yPanel->Left;
            m_yLabel->Top = m_yPanel->Top;
            m_yLabel->Draw();
        }
    }
}

void ViewTechUI::PaintVolumeOverlay(VisualComponent* panel, int32_t top, float height)
{
    const int32_t count = WindowCount();
    if (count == 0 || m_volumeMax <= 0)
        return;
    const float y0 = float(panel->Top + top), y1 = y0 + height;
    const float px = float(panel->Left), w = m_barWidth;
    const float chartWidth = m_chartPanel ? float(m_chartPanel->Width) : float(panel->Width);
    const float dateWidth = m_dateLabel ? float(m_dateLabel->Width) : 0;
    float acc = dateWidth;
    const int32_t s = WindowStart();
    GLColoredList columns;
    columns.reserve(size_t(count) * 6);
    pane::PaneClip clip(panel);
    for (int32_t i = 0; i < count; ++i) {
        const ChartBar& bar = m_bars[size_t(s + i)];
        const float c = (float(i) + 0.5f) * w, x = px + c;
        if (!candle::SlotVisible(c, w, chartWidth, 0))
            continue;
        // The scale counts bars kept in shares as lots; draw them so too.
        const float volume = bar.volumeInShares ? float(bar.volume / 1000 + 1) : float(bar.volume);
        const float yTop = y0 + (float(m_volumeMax) - volume) * height / float(m_volumeMax);
        pane::AppendColumn(columns, x - 0.375f * w, x + 0.375f * w, yTop, y1, kVolumeColour);
        acc += w;
        if (!bar.axisLabel.empty() && acc >= dateWidth) {
            clip.Shapes().Line(x, y0, x, y1, 1, pane::DividerGrey);
            acc = 0;
        }
    }
    if (!columns.empty())
        clip.Shapes().Triangles(columns);
}

void ViewTechUI::PaintGuide(VisualComponent* guide)
{
    if (m_bars.empty() || !(m_seriesHigh > m_seriesLow))
        return;
    const float w = float(guide->Width) / float(m_bars.size());
    const candle::PriceScale scale { float(guide->Top), float(guide->Height), m_seriesHigh, m_seriesLow };
    GLColoredList list;
    list.reserve(m_bars.size() * 12);
    for (size_t t = 0; t < m_bars.size(); ++t) {
        const ChartBar& bar = m_bars[t];
        const float x = float(guide->Left) + (float(t) + 0.5f) * w;
        const float yO = scale.Y(bar.open), yC = scale.Y(bar.close);
        const pane::Rgba colour = candle::CandleColour(bar.open, bar.close);
        const float top = bar.close > bar.open ? yC : yO;
        const float height = yO == yC ? 1.0f : std::abs(yO - yC);
        pane::AppendColumn(list, x - w / 2, x + w / 2, top, top + height, colour);
        pane::AppendColumn(list, x - 0.5f, x + 0.5f, scale.Y(bar.high), scale.Y(bar.low), colour);
    }
    GLBatch shapes;
    shapes.Triangles(list);
    shapes.Flush();
}
