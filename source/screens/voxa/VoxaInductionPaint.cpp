// The Voxa induction screen's painters: the candle chart with its grid,
// averages, EMA 23, levels and cursor; the four strips of "VolumePanel"
// with their legends; the switch strip and the trigger board. Shapes are
// gathered per pane and drawn together inside it; texts are stamped with
// the layout's hidden controls.
#include "screens/voxa/AnalyseVoxaInductionUI.h"

#include "chart/PaneDrawing.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "ui/ChartPalette.h"
#include "ui/ControlBinding.h"
#include "screens/pageframe/SignalListRows.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/MyStockInfo.h"
#include "ui/StripScroll.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr float kVoxaIndBodyShare = 0.75f;
constexpr GLColor kVoxaIndLevel { 0.97254902f, 0.78823531f, 0.10980392f, 1 };
constexpr GLColor kVoxaIndBreakout { 1, 0.86666667f, 0, 1 };
constexpr GLColor kVoxaIndHighFrame { 1, 0, 0, 1 };
constexpr GLColor kVoxaIndLowFrame { 0, 1, 0, 1 };
constexpr int32_t kVoxaIndDashes = 50;
constexpr int32_t kVoxaIndPaintPriceText = 9;
constexpr int32_t kVoxaIndSlots = 5;       // stars, and dollars, in a row
constexpr int32_t kVoxaIndMostHalves = 10; // five dollars in halves
constexpr int32_t kVoxaIndEmptyFrame = 2;
constexpr float kVoxaIndFrameWidth = 1.0f / 3;

// A signal mark: its square's corner and size, over a high when `down`.
struct VoxaIndMark {
    int32_t x, y, size;
    bool down;
};

// The label of the highest high or the lowest low: the bar's centre, the
// row the label leans on and the price it shows.
struct VoxaIndExtreme {
    bool shown { false };
    float x { 0 }, y { 0 };
    float price { 0 };
};

VCColor VoxaIndColour(const voxa::Rgb& c) { return VCColor { c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1 }; }

// Draws frame `frame` of a three-frame glyph strip `count` times on the
// panel's canvas, from x (relative to the panel) in steps of the strip's
// width, at the strip's own height in the panel; `share` of a frame (1
// whole, 0.5 the left half) over that share of the width.
void VoxaIndGlyphRow(VisualComponent* panel, VisualComponent* strip, int32_t frame, int32_t x, int32_t count,
                     float share = 1)
{
    auto* glyphed = dynamic_cast<VCBitPanel*>(strip);
    if (!glyphed || !glyphed->Glyph.Bitmap)
        return;
    VCGlyph glyph = glyphed->Glyph;
    glyph.U = float(frame) * kVoxaIndFrameWidth;
    glyph.UW = kVoxaIndFrameWidth * share;
    const int32_t width = share < 1 ? glyphed->Width / 2 : glyphed->Width;
    for (int32_t i = 0; i < count; ++i) {
        panel->Canvas.MoveTo(x + i * glyphed->Width, glyphed->Top - panel->Top);
        panel->Canvas.DrawGlyphSized(width, glyphed->Height, &glyph, false);
    }
}

} // namespace

namespace voxa {

InductionStateGlyphs InductionStateOf(int32_t star, int32_t dollar)
{
    InductionStateGlyphs state;
    // The feed's counts are bounded: five stars, ten half dollars.
    state.stars = int32_t(std::min<int64_t>(std::llabs(int64_t(star)), kVoxaIndSlots));
    state.starFrame = star < 0 ? 1 : 0;
    const int32_t halves = int32_t(std::min<int64_t>(std::llabs(int64_t(dollar)), kVoxaIndMostHalves));
    state.dollars = halves / 2;
    state.halfDollar = halves % 2 == 1;
    state.dollarFrame = dollar < 0 ? 1 : 0;
    return state;
}

InductionSignalMarks InductionSignalMarksOf(const InductionBar& bar, bool inDates1, bool inDates2, int32_t mode)
{
    InductionSignalMarks marks;
    marks.under = inDates1 && (mode == 0 || mode == 1) && bar.close >= bar.open;
    marks.over = inDates2 && (mode == 0 || mode == 2) && bar.open >= bar.close;
    return marks;
}

} // namespace voxa


void AnalyseVoxaInductionUI::PaintChart(VisualComponent* panel)
{
    if (!panel)
        return;
    if (bars.empty()) {
        if (m_noDataLabel)
            DrawTemplateAt(m_noDataLabel, panel->Left - m_noDataLabel->Left,
                         panel->Top + (panel->Height - m_noDataLabel->Height) / 2 - m_noDataLabel->Top);
        return;
    }
    const float px = float(panel->Left), py = float(panel->Top), pw = float(panel->Width), ph = float(panel->Height);
    const float range = priceTop - priceBottom;
    // A flat or inverted range has no place for a price: the grid alone.
    const bool scaled = range > 0 && std::isfinite(range) && std::isfinite(priceTop);
    auto Y = [&](float v) { return scaled ? py + (priceTop - v) * ph / range : py + ph / 2; };
    // Labels and tags lie around the chart: the panel's own clip is lifted.
    panel->Canvas.SetClipRect(nullptr);
    // The tall chart's base covers the legend: it is drawn again over it.
    if (panel == m_fullChartPanel)
        DrawTemplateAt(m_subDescriptionViewers[0], 0, 0);
    pane::PaneClip clip(panel);
    // The labels were placed for the height of "ChartPanel"; the tall chart
    // of the full mode stretches them.
    const float stretch = m_chartPanel && m_chartPanel->Height > 0 ? ph / float(m_chartPanel->Height) : 1.0f;
    if (m_numLabel)
        m_numLabel->Font.TextColor = VCColor { 1, 1, 1, 1 };
    // The price labels go out together after the chart's shapes.
    auto drawPriceLabels = [&] {
        if (!m_numLabel)
            return;
        clip.Outside();
        for (const voxa::AxisLabel& label : priceLabels) {
            m_numLabel->Caption = label.text;
            DrawControlPlaced(m_numLabel, panel->Left + panel->Width + 4,
                              int32_t(py + std::min(std::trunc(float(label.offset) * stretch), ph - 1) -
                                      float(m_numLabel->Height / 2)));
        }
        clip.Inside();
    };
    for (const voxa::AxisLabel& label : priceLabels) {
        const float y = py + std::min(std::trunc(float(label.offset) * stretch), ph - 1);
        clip.Shapes().Line(px, y, px + pw, y, 1, pane::DividerGrey);
    }
    if (!scaled) {
        drawPriceLabels();
        return;
    }
    const int32_t start = WindowStart();
    const float w = barWidth;
    // A slot half a pixel past the chart's width still draws.
    const float slack = 0.5f;
    const float bound = ChartWidth() + slack;
    GLColoredList candles;
    candles.reserve(size_t(std::max(0, visibleCount)) * 12);
    const pane::PriceScale scale { py, priceTop, ph / range };
    GLPointList lines[4];
    const bool lineOn[4] = { Switch(3) && Switch(3)->Checked, Switch(4) && Switch(4)->Checked,
                             Switch(5) && Switch(5)->Checked, Switch(6) && Switch(6)->Checked };
    static constexpr size_t kDropping[3] = { 5, 10, 20 };
    pane::DividerSpacing spacing(m_dateLabel);
    pane::DividerLines dividers;
    pane::PeriodLabels months;
    std::vector<VoxaIndMark> marks;
    std::vector<std::pair<float, int32_t>> triangles;
    VoxaIndExtreme extremes[2];
    const int32_t size = int32_t(1.25f * w), half = size / 2;
    ForEachShownBar([&](int32_t i, size_t at, float xc) {
        const InductionBar& b = bars[at];
        const float x = px + xc;
        pane::AppendCandle(candles, x, kVoxaIndBodyShare * w, b, scale);
        const float values[4] = { b.ma5, b.ma10, b.ma20, b.ema23 };
        for (int k = 0; k < 4; ++k)
            if (lineOn[k] && values[k] > 0) {
                lines[k].push_back({ x, Y(values[k]) });
                if (k < 3 && at + kDropping[k] == bars.size())
                    triangles.emplace_back(xc, k);
            }
        const voxa::InductionSignalMarks signal = voxa::InductionSignalMarksOf(
            b, signalDates1.count(b.dateKey) > 0, signalDates2.count(b.dateKey) > 0, signalMode);
        int32_t below = 0, above = 0;
        // A mark at a price that has no row on the chart is left out.
        const std::optional<int32_t> markLeft = CheckedInt<int32_t>(x - float(half));
        const std::optional<int32_t> underTop = CheckedInt<int32_t>(Y(b.low));
        const std::optional<int32_t> overTop = CheckedInt<int32_t>(Y(b.high) - float(size));
        if (signal.under && size > 0 && markLeft && underTop) {
            marks.push_back({ *markLeft, *underTop, size, false });
            below = size;
        }
        if (signal.over && size > 0 && markLeft && overTop) {
            marks.push_back({ *markLeft, *overTop, size, true });
            above = -size;
        }
        if (i == highestIndex)
            extremes[0] = { true, x, Y(b.high) + float(above), b.high };
        else if (i == lowestIndex)
            extremes[1] = { true, x, Y(b.low) + float(below), b.low };
        if (spacing.Step(w, b.axisLabel)) {
            dividers.Add(x, py, py + ph);
            months.Add(xc, b.axisLabel);
        }
    }, slack);
    dividers.Draw(clip.Shapes());
    clip.Shapes().Triangles(candles);
    static constexpr int kLineOrder[4] = { 3, 0, 1, 2 };
    const size_t colours[4] = { ChartPalette::kAverage5, ChartPalette::kAverage5 + 1, ChartPalette::kAverage5 + 2,
                                ChartPalette::kEma23 };
    for (int k : kLineOrder)
        if (lines[k].size() > 1)
            clip.Shapes().LineStrip(lines[k], 1, pane::PaletteColour(colours[k]));
    // The breakout line joins the markers, those outside the window too.
    if (Switch(0) && Switch(0)->Checked && markers.size() > 1) {
        GLPointList breakout;
        breakout.reserve(markers.size());
        for (const HighLowMarker& m : markers)
            breakout.push_back({ px + (std::trunc(m.barIndex) - float(start) + 0.5f) * w,
                                 Y(m.price) + m.direction * kVoxaIndBodyShare * w / 2 });
        clip.Shapes().LineStrip(breakout, 1, kVoxaIndBreakout);
    }
    // The deduction marks stand on the chart's bottom edge, in their average's colour.
    pane::DrawDroppingMarks(panel, m_trianglePanel, triangles, clip);
    // The level tags lie over the price labels.
    drawPriceLabels();
    const float levels[2] = { resistance, support };
    for (int k = 0; k < 2; ++k)
        if (Switch(1 + k) && Switch(1 + k)->Checked && levels[k] > priceBottom && levels[k] < priceTop) {
            const float y = Y(levels[k]);
            clip.Shapes().DashedLine(kVoxaIndDashes, px, y, px + pw, y, 1, kVoxaIndLevel);
            const std::optional<int32_t> tagTop = CheckedInt<int32_t>(y - float(m_supportPanel ? m_supportPanel->Height : 0) / 2);
            if (m_supportPanel && m_supportLabel && tagTop) {
                clip.Outside();
                const int32_t top = *tagTop;
                m_supportLabel->Caption = GetText(kVoxaIndPaintPriceText, double(levels[k]));
                DrawTemplateAt(m_supportPanel, 0, top - m_supportPanel->Top);
                DrawTemplateAt(m_supportLabel, 0, top - m_supportLabel->Top);
                clip.Inside();
            }
        }
    clip.Outside();
    for (const VoxaIndMark& m : marks)
        pane::DrawSprite(m_highLowButton, m.x, m.y, m.size, m.down);
    for (int k = 0; k < 2; ++k)
        if (extremes[k].shown && m_markLabel) {
            // A high or low at no height on the chart has no label.
            const std::optional<int32_t> labelLeft = CheckedInt<int32_t>(extremes[k].x - float(m_markLabel->Width) / 2);
            const std::optional<int32_t> labelTop =
                CheckedInt<int32_t>(k == 0 ? extremes[k].y - float(m_markLabel->Height) : extremes[k].y);
            if (!labelLeft || !labelTop)
                continue;
            m_markLabel->Caption = GetText(kVoxaIndPaintPriceText, double(extremes[k].price));
            const int32_t left = *labelLeft;
            const int32_t top = *labelTop;
            DrawTemplateAt(m_markLabel, left - m_markLabel->Left, top - m_markLabel->Top);
            GLBatch frame;
            frame.RectOutline(float(left), float(top), float(m_markLabel->Width), float(m_markLabel->Height), 1,
                              k == 0 ? kVoxaIndHighFrame : kVoxaIndLowFrame);
        }
    months.Draw(m_dateLabel, panel, clip);
    clip.Outside();
    const float cc = (float(cursorIndex) + 0.5f) * w;
    if (!cursorShown || cursorIndex < 0 || size_t(start + cursorIndex) >= bars.size() || cc + w / 2 < 0 ||
        cc - w / 2 > bound)
        return;
    const float x = px + cc;
    const float y = Y(bars[size_t(start + cursorIndex)].close);
    {
        GLBatch cross;
        const GLColor colour = pane::PaletteColour(ChartPalette::kCrosshair);
        cross.Line(x, py, x, py + ph, 1, colour);
        if (y >= py && y <= py + ph)
            cross.Line(px, y, px + pw, y, 1, colour);
    }
    // The tags stay inside the chart's span at both ends.
    if (m_xPanel && m_xLabel) {
        const int32_t left = std::clamp(int32_t(x) - m_xPanel->Width / 2, panel->Left,
                                        panel->Left + panel->Width - m_xPanel->Width);
        const int32_t top = panel->Top + panel->Height;
        DrawTemplateAt(m_xPanel, left - m_xPanel->Left, top - m_xPanel->Top);
        DrawTemplateAt(m_xLabel, left - m_xLabel->Left, top + m_xPanel->Height - m_xLabel->Height - m_xLabel->Top);
    }
    // A close at no height has no price tag.
    const std::optional<int32_t> row = CheckedInt<int32_t>(y);
    if (m_yPanel && m_yLabel && row) {
        const int32_t top = std::clamp(*row - m_yPanel->Height / 2, panel->Top,
                                       panel->Top + panel->Height - m_yPanel->Height);
        const int32_t left = panel->Left + panel->Width;
        DrawTemplateAt(m_yPanel, left - m_yPanel->Left, top - m_yPanel->Top);
        DrawTemplateAt(m_yLabel, left - m_yLabel->Left, top - m_yLabel->Top);
    }
}

void AnalyseVoxaInductionUI::PaintStatePanel(VisualComponent* panel)
{
    const MyStockInfo* stock = pageFrame ? pageFrame->CurrentStock() : nullptr;
    if (!panel || !stock || !stock->longShortReceived)
        return;
    const voxa::InductionStateGlyphs state = voxa::InductionStateOf(stock->star, stock->dollar);
    // The stars and the dollars stand in rows where the layout puts their
    // pictures: five empty places, the signal's glyphs over them.
    const int32_t sx = m_starPanel ? m_starPanel->Left - panel->Left : 0;
    VoxaIndGlyphRow(panel, m_starPanel, kVoxaIndEmptyFrame, sx, kVoxaIndSlots);
    VoxaIndGlyphRow(panel, m_starPanel, state.starFrame, sx, state.stars);
    const int32_t gx = m_goldPanel ? m_goldPanel->Left - panel->Left : 0;
    const int32_t gw = m_goldPanel ? m_goldPanel->Width : 0;
    VoxaIndGlyphRow(panel, m_goldPanel, kVoxaIndEmptyFrame, gx, kVoxaIndSlots);
    VoxaIndGlyphRow(panel, m_goldPanel, state.dollarFrame, gx, state.dollars);
    if (state.halfDollar)
        VoxaIndGlyphRow(panel, m_goldPanel, state.dollarFrame, gx + state.dollars * gw, 1, 0.5f);
    // The feed's text is shown as it comes, never read as markup.
    if (m_attackLabel) {
        m_attackLabel->TruncateType = VCLabel::TRUNCATE_ELLIPSIS;
        m_attackLabel->Caption = m_attackLabel->Hint + stock->attackText;
    }
}

void AnalyseVoxaInductionUI::PaintTriggerBoard(VisualComponent* panel)
{
    if (!panel || !m_boardPanel)
        return;
    // The board itself moves under the strategy picker while it shows
    // (OnFilterButton), so its rows move with it.
    const int32_t scroll = m_scrollBar1 ? m_scrollBar1->Position : 0;
    // The templates stand where the first row lies; each row moves them.
    const int32_t base = panel->Top - m_boardPanel->Top;
    const SignalRowTemplates templates { m_triggerPanel, m_triggerLabel, m_linePanel, m_nameLabel, m_messageLabel,
                                         m_stateLabel,   m_timeLabel,    m_priceLabel, m_decLabel };
    for (const voxa::TriggerRow& row : triggerRows) {
        const int32_t shown = row.y - scroll;
        if (!row.visible || shown >= panel->Height || shown + row.height <= 0)
            continue;
        // A header row shows the date between two header glyphs.
        PaintSignalRow(templates,
                       { row.header, row.date, row.name, VoxaIndColour(row.nameColour), &row.time, row.priceText,
                         row.changeText, VoxaIndColour(row.changeColour) },
                       base + shown);
    }
}
