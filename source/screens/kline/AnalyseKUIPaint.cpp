// The K-line analysis screen's main chart: legend strip, price grid,
// candles, overlays with their window markers and SAR dots, event labels,
// the date axis, the price-volume profile, the high and low marks and the
// crosshair. Geometry is gathered per kind and drawn once, clipped to the
// painted panel; texts and pictures are stamped with the layout's hidden
// controls.
#include "screens/kline/AnalyseKUI.h"

#include "chart/CandlePanel.h"
#include "chart/PaneDrawing.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/IntSplitter.h"
#include "engine/text/StringSplitter.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/common/ChartMarkColours.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kTextPrice = 9;
constexpr int32_t kTextEventNames = 175;
constexpr int32_t kTextEventStyles = 177;
constexpr float kCandleBodyShare = 0.75f;
constexpr float kDotShare = 0.75f;
constexpr float kRightSlack = 0.5f;
constexpr float kThinProfileStep = 1.3f;
constexpr float kProfileBarShare = 0.8f;
constexpr pane::Rgba kProfileLit { 138, 164, 234, 255 };
constexpr pane::Rgba kProfileFaint { 138, 164, 234, 128 };
constexpr int32_t kAverageWindows[6] = { 5, 10, 20, 60, 120, 240 };

int32_t HeightOr0(const VisualComponent* c) { return c ? c->Height : 0; }

} // namespace

// One call's geometry of the painted panel.
struct AnalyseKUI::ChartFrame {
    candle::PriceScale scale; // plot top and height H over priceMax .. priceMin
    int32_t topMargin { 0 };
    float px { 0 };           // panel x and width
    float pw { 0 };
    float chartWidth { 0 };   // the width that culls: chartPanel's, whichever panel is painted
    int32_t first { 0 };
    int32_t shown { 0 };      // visible slots holding a bar
    int32_t baseline { 0 };   // top of the date labels and of the crosshair's date box
    float slot { 0 };         // the bar width
    bool Culled(float centre, float slack) const { return !candle::SlotVisible(centre, slot, chartWidth, slack); }
};

void AnalyseKUI::PaintChart(VisualComponent* panel)
{
    if (!panel)
        return;
    VCHTMLViewer* legend = m_subDescriptionViewers[0];
    if (legend) {
        legend->Height = legend->ContentHeight;
        legend->Draw();
    }
    auto* numLabel = dynamic_cast<VCLabel*>(m_numLabel);
    ChartFrame f;
    f.topMargin = HeightOr0(numLabel) / 2 + HeightOr0(legend);
    f.scale = { float(panel->Top + f.topMargin), float(panel->Height - f.topMargin), priceMax, priceMin };
    f.px = float(panel->Left);
    f.pw = float(panel->Width);
    f.chartWidth = float(m_chartPanel ? m_chartPanel->Width : panel->Width);
    f.slot = barWidth;
    f.first = FirstVisible();
    f.shown = ShownBars();
    // The normal chart writes its dates under the sub-chart; the full chart
    // under itself, where its layout leaves them room.
    f.baseline = panel == m_chartPanel && m_volumePanel ? m_volumePanel->Top + m_volumePanel->Height
                                                        : panel->Top + panel->Height;

    // Labels live outside the panel (prices at its right, dates below it):
    // the clip comes off for them, and every shape stays inside the panel.
    panel->Canvas.SetClipRect(nullptr);
    pane::PaneClip clip(panel);
    if (numLabel) {
        // The price labels' middles on the grid lines from the top down.
        const int32_t labelDy = int32_t(f.scale.top) - numLabel->Height / 2 - numLabel->Top;
        numLabel->Font.TextColor = { 1, 1, 1, 1 };
        const float range = priceMax - priceMin;
        for (size_t i = 0; i < priceLabels.size() && f.scale.Valid(); ++i) {
            const int32_t dy = int32_t(float(i) * (range / 5) * f.scale.height / range);
            const float y = f.scale.top + float(dy);
            clip.Shapes().Line(f.px, y, f.px + f.pw, y, 1, pane::DividerGrey);
            numLabel->Caption = priceLabels[i].text;
            pane::DrawLabel(numLabel, clip, 0, labelDy + dy);
        }
    }
    if (bars.empty()) {
        clip.Outside();
        DrawOverPanel(dynamic_cast<VCLabel*>(m_noDataLabel), panel);
        clip.Inside();
        return;
    }
    clip.Shapes().Flush();
    // A scale without a span has no place for a price.
    if (!f.scale.Valid())
        return;
    PaintBars(panel, f, clip);
    clip.Shapes().Flush();
    PaintPriceMarks(panel, f, clip);
    clip.Outside();
    PaintCrosshair(panel, f);
}

candle::OverlaySwitches AnalyseKUI::OverlaySwitchesOn() const
{
    return candle::SwitchesOf<AnalyseKUI>([this](Overlay o) { return OverlayOn(o); });
}

void AnalyseKUI::PaintBars(VisualComponent* panel, const ChartFrame& f, pane::PaneClip& clip)
{
    const float w = barWidth;
    const candle::OverlaySwitches on = OverlaySwitchesOn();
    const bool sarOn = OverlayOn(OverlaySar), calendarOn = OverlayOn(OverlayCalendar);
    candle::OverlaySet overlays(on, candle::OverlaySet::Order::EachUnderItsEma);
    overlays.Reserve(size_t(f.shown));
    GLColoredList candles;
    candles.reserve(size_t(f.shown) * 12);
    auto* dateLabel = dynamic_cast<VCLabel*>(m_dateLabel);
    const float dateWidth = float(m_dateLabel ? m_dateLabel->Width : 0);
    float dateRun = dateWidth;
    int32_t side = 1;
    const auto* marker = dynamic_cast<VCBitPanel*>(m_trianglePanel);
    const ChartPalette& palette = ChartPalette::Instance();

    for (int32_t i = 0; i < f.shown; ++i) {
        const size_t index = size_t(f.first + i);
        const AnalyseBar& bar = bars[index];
        const float c = (float(i) + 0.5f) * w, x = f.px + c;
        if (f.Culled(c, kRightSlack))
            continue;
        candle::AppendCandle(candles, f.scale, x, w, kCandleBodyShare, bar);

        // The first bars have no parabolic value yet: no dot at price 0.
        const int32_t dot = int32_t(kDotShare * w);
        if (sarOn && bar.sar > 0 && m_dotPanel && dot > 0) {
            m_dotPanel->Width = m_dotPanel->Height = dot;
            DrawControlPlaced(m_dotPanel, int32_t(c + f.px - 0.375f * w),
                              int32_t(double(f.scale.Y(bar.sar)) - 0.375 * double(w)));
        }
        // The window markers of the newest averages stand on the panel's
        // bottom edge under the oldest bar of each window.
        const float ma[6] = { bar.ma5, bar.ma10, bar.ma20, bar.ma60, bar.ma120, bar.ma240 };
        for (size_t a = 0; a < 6 && marker && marker->Glyph.Bitmap; ++a) {
            if (!(a < 3 ? on.shortAverages : on.longAverages) || !(ma[a] > 0) ||
                long(index) != candle::DeductionIndex(bars.size(), kAverageWindows[a]))
                continue;
            panel->Canvas.Color = palette.Get(ChartPalette::kAverage5 + a);
            panel->Canvas.MoveTo(int32_t(c - float(marker->Width / 2)), panel->Height - marker->Height);
            panel->Canvas.DrawGlyphSized(marker->Width, marker->Height, &marker->Glyph, true);
        }
        overlays.Add(bar, x, f.scale);

        if (calendarOn && !bar.eventCodes.empty())
            PaintEventLabels(bar, f, x, side, clip);

        dateRun += w;
        if (!bar.axisLabel.empty() && dateRun >= dateWidth) {
            clip.Shapes().Line(x, f.scale.top, x, float(panel->Top + panel->Height), 1, pane::DividerGrey);
            if (dateLabel) {
                dateLabel->Caption = bar.axisLabel;
                pane::DrawLabelPlaced(dateLabel, clip, int32_t(f.px + (c - float(dateLabel->Width / 2))), f.baseline);
            }
            dateRun = 0;
        }
    }

    // The price-volume profile grows from the left edge; without any volume
    // it has no share to draw.
    GLColoredList profileLines, profileBars;
    const float range = priceMax - priceMin;
    if (profileMaxVolume > 0) {
        for (const ProfileBucket& bucket : priceVolumeProfile) {
            const pane::Rgba colour = bucket.highlight ? kProfileLit : kProfileFaint;
            const float yb = f.scale.Y(bucket.price);
            const float share = float(bucket.volume) / float(profileMaxVolume);
            const float thickness = float(bucket.step) * 0.01f * f.scale.height / range;
            const float x2 = f.px + f.pw * share;
            if (thickness < kThinProfileStep) {
                profileLines.push_back({ f.px, yb, colour.r, colour.g, colour.b, colour.a });
                profileLines.push_back({ x2, yb, colour.r, colour.g, colour.b, colour.a });
            } else {
                pane::AppendColumn(profileBars, f.px, x2, yb - kProfileBarShare * thickness, yb, colour);
            }
        }
    }
    if (!profileLines.empty())
        clip.Shapes().ColoredLines(profileLines, 1);
    if (!profileBars.empty())
        clip.Shapes().Triangles(profileBars);
    if (!candles.empty())
        clip.Shapes().Triangles(candles);
    overlays.Draw(clip.Shapes());
}

void AnalyseKUI::PaintEventLabels(const AnalyseBar& bar, const ChartFrame& f, float x, int32_t& side,
                                  pane::PaneClip& clip)
{
    VCButton* first = m_dialogButtons[0];
    if (!first)
        return;
    const float plotY = f.scale.top;
    const int32_t base = side > 0 ? int32_t(f.scale.Y(bar.high) - plotY - 2.0f * float(first->Height))
                                  : int32_t(float(first->Height) + f.scale.Y(bar.low) - plotY);
    const std::vector<std::string> names = StringSplitter(GetText(kTextEventNames), ',').Pieces();
    const IntSplitter styles(GetText(kTextEventStyles), ',');
    int32_t k = 0;
    for (int32_t code : bar.eventCodes) {
        // A code without a name, a look or a colour, or a look beyond the
        // four, has nothing to show.
        if (code < 0 || size_t(code) >= names.size() || size_t(code) >= styles.Values().size() ||
            size_t(code) >= palette.size())
            continue;
        const int32_t style = styles.Values()[size_t(code)];
        if (style < 0 || style >= kDialogButtons || !m_dialogButtons[style])
            continue;
        VCButton* b = m_dialogButtons[style];
        b->Caption = names[size_t(code)];
        if (auto* picture = dynamic_cast<VCBitButton*>(b)) {
            const std::array<float, 4>& c = palette[size_t(code)];
            picture->Glyph.Tint = { c[0], c[1], c[2], c[3] };
        }
        clip.Shapes().Flush();
        DrawControlPlaced(b, int32_t(x - float(b->Width / 2)), base + int32_t(plotY) - k * side * b->Height);
        ++k;
    }
    side = -side;
}

void AnalyseKUI::PaintPriceMarks(VisualComponent* panel, const ChartFrame& f, pane::PaneClip& clip)
{
    auto* mark = dynamic_cast<VCLabel*>(m_markLabel);
    if (!mark)
        return;
    const float w = barWidth;
    const int32_t half = mark->Width / 2;
    for (int32_t i = 0; i < f.shown; ++i) {
        const bool high = i == highBarIndex, low = !high && i == lowBarIndex;
        const float c = (float(i) + 0.5f) * w;
        if (!(high || low) || c + w / 2 < 0 || c - w / 2 > f.pw)
            continue;
        const AnalyseBar& bar = bars[size_t(f.first + i)];
        // Kept inside the panel.
        const float m = std::min(std::max(c, float(half)), f.pw - float(half));
        const float value = high ? bar.high : bar.low;
        const float yv = f.scale.Y(value) - f.scale.top;
        mark->Caption = GetText(kTextPrice, double(value));
        DrawControlPlaced(mark, int32_t(f.px + m - float(half)),
                          high ? int32_t(f.scale.top + yv - float(mark->Height)) : int32_t(yv + f.scale.top));
        const int32_t frameTop = high ? int32_t(yv + float(f.topMargin) - float(mark->Height))
                                      : int32_t(yv + float(f.topMargin));
        clip.Shapes().RectOutline(f.px + float(int32_t(m - float(half))), float(panel->Top + frameTop),
                                  float(mark->Width), float(mark->Height), 1, high ? chart_marks::kHighFrame : chart_marks::kLowFrame);
    }
}

void AnalyseKUI::PaintCrosshair(VisualComponent* panel, const ChartFrame& f)
{
    if (!crosshairOn)
        return;
    const float w = barWidth;
    const float cx = (float(crosshairIndex) + 0.5f) * w;
    if (cx + w / 2 < 0 || cx - w / 2 > f.chartWidth + kRightSlack)
        return;
    // The slot before the first visible one exists only past the series' start.
    const int64_t index = int64_t(f.first) + crosshairIndex;
    if (index < 0 || index >= int64_t(bars.size()))
        return;
    const AnalyseBar& bar = bars[size_t(index)];
    const float yc = f.scale.Y(bar.close) - f.scale.top;
    const GLColor colour = pane::PaletteColour(ChartPalette::kCrosshair);
    GLBatch lines;
    // The vertical runs down through the sub-chart; both stay within the
    // panel's width.
    if (cx >= 0 && cx <= f.pw)
        lines.Line(f.px + cx, f.scale.top, f.px + cx, float(f.baseline), 1, colour);
    if (yc >= 0 && yc <= f.scale.height)
        lines.Line(f.px, f.scale.top + yc, f.px + f.pw, f.scale.top + yc, 1, colour);
    lines.Flush();
    if (m_xPanel) {
        int32_t x = crosshairX - m_xPanel->Width / 2 + panel->Left;
        if (x < panel->Left)
            x = panel->Left;
        else if (x > panel->Left + panel->Width - m_xPanel->Width)
            x = panel->Left + panel->Width - m_xPanel->Width;
        DrawControlPlaced(m_xPanel, x, f.baseline);
        if (m_xLabel)
            DrawControlPlaced(m_xLabel, x, f.baseline + m_xPanel->Height - m_xLabel->Height);
    }
    if (m_yPanel) {
        const int32_t boxLeft = panel->Left + panel->Width;
        const int32_t boxTop = int32_t(yc - float(m_yPanel->Height / 2) + f.scale.top);
        DrawControlPlaced(m_yPanel, boxLeft, boxTop);
        DrawControlPlaced(m_yLabel, boxLeft, boxTop);
    }
}
