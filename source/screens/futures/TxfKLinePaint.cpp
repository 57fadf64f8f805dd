// The TXF K-line screens' scales and charts: the main chart (grid and price
// axis, period separators, candles, average lines and markers, EMA, the
// three bands, SAR dots, the high and low marks and the crosshair), the
// volume sub-chart and the intraday price and volume charts.
#include "screens/futures/TxfKLineScreens.h"
#include "screens/marketkline/MarketBigKUI.h"

#include "chart/PaneDrawing.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/GLDraw.h"
#include "graphics/display/GLHeaders.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/marketkline/BigKControls.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace txfpaint {

constexpr int32_t kPriceText = 9;
constexpr float kBodyShare = 0.375f; // half of the three quarters of a step the body takes
constexpr GLColor kCrosshair { 0.972549f, 0.7882353f, 0.1098039f, 1 };
constexpr GLColor kHighFrame { 1, 0, 0, 1 };
constexpr GLColor kLowFrame { 0, 1, 0, 1 };
constexpr uint8_t kBandFillAlpha = 0x20;
constexpr int32_t kGridLines = 5;
constexpr int32_t kShortPeriods[3] = { 5, 10, 20 };
constexpr int32_t kLongPeriods[3] = { 60, 120, 240 };

GLColoredVertex TxfVertex(float x, float y, const pane::Rgba& c) { return { x, y, c.r, c.g, c.b, c.a }; }

// One band's buffers: the translucent strip between upper and lower and the
// three lines.
struct TxfBandBuffers {
    GLColoredList fill;
    GLPointList upper, middle, lower;

    void Add(float x, float top, float yUpper, float yLower, const pane::Rgba& fillColour)
    {
        fill.push_back(TxfVertex(x, top + yUpper, fillColour));
        fill.push_back(TxfVertex(x, top + yLower, fillColour));
        upper.push_back({ x, top + yUpper });
        middle.push_back({ x, top + (yUpper + yLower) / 2 });
        lower.push_back({ x, top + yLower });
    }
    void Draw(const GLColor& line) const
    {
        if (upper.empty())
            return;
        GLSetColor(line);
        if (!fill.empty())
            GLDrawColoredVertices(fill.data(), int32_t(fill.size()), GL_TRIANGLE_STRIP);
        GLSetColor(line);
        for (const GLPointList* points : { &upper, &middle, &lower })
            GLDrawLineStrip(*points, 1);
    }
};

void TxfStampLabel(VCLabel* label, int32_t left, int32_t top, const std::string& text)
{
    if (!label)
        return;
    label->Left = left;
    label->Top = top;
    label->Caption = text;
    label->Draw();
}

constexpr int32_t kInfoLineText = 123;
constexpr int32_t kLevelText = 110;
constexpr int32_t kAboveText = 111;
constexpr int32_t kBelowText = 112;

std::string TxfColoured(float value, float reference)
{
    return GetText(value > reference ? kAboveText : value < reference ? kBelowText : kLevelText, double(value));
}

} // namespace txfpaint


namespace txfp = txfpaint;

void MarketFutureBigKUI::ComputeKScale()
{
    const int32_t first = FirstVisible();
    const int32_t visible = std::min(visibleBars, int32_t(bars.size()));
    if (bars.empty() || first < 0 || visible <= 0 || size_t(first) + size_t(visible) > bars.size())
        return;
    if (loadedPeriodType == PeriodMinute)
        bigk::ComputeMinuteKScale(bars, first, visible, Overlays(), kScale);
    else
        bigk::ComputeKScale(bars, first, visible, Overlays(), kScale);
}

void MarketFutureBigKUI::BuildRealtimeScale()
{
    bigk::BuildRealtimeScale(intradayMinutes, referencePrice, bigk::WidthOf(m_realTimePanel),
                             bigk::HeightOf(m_realTimePanel), realtimeScale);
    if (!intradayMinutes.empty())
        realtimePriceLabels = realtimeScale.realtimePriceLabels;
}

void MarketFutureBigKUI::PaintMainChart(VisualComponent* panel)
{
    if (!panel || bars.empty())
        return;
    panel->Canvas.SetClipRect(nullptr);
    const float px = float(panel->Left), py = float(panel->Top), pw = float(panel->Width), ph = float(panel->Height);
    const float range = kScale.priceTop - kScale.priceBottom;
    if (!(range > 0) || ph <= 0)
        return;
    auto y = [&](float v) { return (kScale.priceTop - v) * ph / range; };

    // Grid and price axis.
    if (m_numLabel) {
        m_numLabel->Left = panel->Left + panel->Width;
        m_numLabel->Font.TextColor = { 1, 1, 1, 1 };
    }
    GLSetColor(pane::GridGrey);
    for (int32_t i = 0; i < txfp::kGridLines; ++i) {
        const int32_t dy = panel->Height * i / (txfp::kGridLines - 1);
        GLDrawLine(px, py + float(dy), px + pw, py + float(dy), 1);
        if (m_numLabel)
            txfp::TxfStampLabel(m_numLabel, m_numLabel->Left, panel->Top + dy - m_numLabel->Height / 2,
                       GetText(txfp::kPriceText, double(kScale.priceTop - range * float(i) * 0.25f)));
        GLSetColor(pane::GridGrey);
    }

    const int32_t first = FirstVisible();
    const int32_t count = std::min(visibleBars, int32_t(bars.size()) - first);
    const bigk::OverlaySwitches on = Overlays();
    const float dateWidth = float(bigk::WidthOf(m_dateLabel));
    if (m_dateLabel)
        m_dateLabel->Top = panel->Top + panel->Height;
    float d = dateWidth;
    GLColoredList candles;
    candles.reserve(size_t(count) * 12);
    std::array<GLPointList, 6> averages;
    GLPointList ema;
    txfp::TxfBandBuffers bands[3];
    const VCColor& bandColour = ChartPalette::Instance().Get(ChartPalette::kBollinger);
    const pane::Rgba fill { uint8_t(bandColour.r * 255), uint8_t(bandColour.g * 255), uint8_t(bandColour.b * 255),
                            txfp::kBandFillAlpha };
    const auto* marker = dynamic_cast<VCBitPanel*>(m_trianglePanel);
    const int32_t barCount = int32_t(bars.size());

    auto averageMarkers = [&](const int32_t (&periods)[3], size_t firstSlot, const FutureBigKBar& bar, int32_t index,
                              float cx, float X) {
        for (size_t k = 0; k < 3; ++k) {
            const float value = bar.*bigk::AverageFields<FutureBigKBar>::close[firstSlot + k];
            if (value <= 0)
                continue;
            averages[firstSlot + k].push_back({ X, py + y(value) });
            if (index == barCount - periods[k] && marker && marker->Glyph.Bitmap) {
                panel->Canvas.Color = ChartPalette::Instance().Get(ChartPalette::kAverage5 + firstSlot + k);
                panel->Canvas.MoveTo(int32_t(cx) - marker->Width / 2, panel->Height - marker->Height);
                panel->Canvas.DrawGlyphSized(marker->Width, marker->Height, &marker->Glyph, true);
            }
        }
    };

    for (int32_t i = 0; i < count; ++i) {
        const float cx = (float(i) + 0.5f) * barStep;
        if (cx - barStep / 2 > pw)
            break;
        const float X = px + cx;
        const int32_t index = first + i;
        const FutureBigKBar& bar = bars[size_t(index)];

        const pane::Rgba colour = bar.close > bar.open   ? pane::Rising
                                  : bar.close < bar.open ? pane::Falling
                                                         : pane::Unchanged;
        float p1 = bar.close, p2 = bar.open;
        if (bar.open <= 0)
            p2 = bar.low;
        else if (bar.close > bar.high)
            p1 = bar.high;
        float height = std::fabs(y(p2) - y(p1));
        const float yA = py + (bar.close > bar.open ? y(p1) : y(p2));
        if (height == 0)
            height = 1;
        const float yB = yA + height;
        pane::AppendColumn(candles, X - txfp::kBodyShare * barStep, X + txfp::kBodyShare * barStep, yA, yB, colour);
        pane::AppendColumn(candles, X - 0.5f, X + 0.5f, py + y(bar.high), py + y(bar.low), colour);

        d += barStep;
        if (!bar.axisLabel.empty() && d >= dateWidth) {
            GLSetColor(pane::DividerGrey);
            GLDrawLine(X, py, X, py + ph, 1);
            if (m_dateLabel)
                txfp::TxfStampLabel(m_dateLabel, std::max(panel->Left, int32_t(X - float(m_dateLabel->Width / 2))),
                                    m_dateLabel->Top, bar.axisLabel);
            d = 0;
        }

        // A bar without SAR has no dot, a dot off the panel is not drawn,
        // and a step under 4/3 pixel gives the dot no size.
        const int32_t dotSize = int32_t(2 * txfp::kBodyShare * barStep);
        if (on.sar && bar.sar > 0 && m_dotPanel && dotSize > 0) {
            const double ySar = (double(kScale.priceTop) - bar.sar) * double(ph) / double(range);
            const int32_t top = int32_t(double(py) + ySar - double(txfp::kBodyShare * barStep));
            if (top >= panel->Top && top + dotSize <= panel->Top + panel->Height) {
                m_dotPanel->Left = int32_t(X - txfp::kBodyShare * barStep);
                m_dotPanel->Top = top;
                m_dotPanel->Width = m_dotPanel->Height = dotSize;
                m_dotPanel->Draw();
            }
        }
        if (on.shortAverages)
            averageMarkers(txfp::kShortPeriods, 0, bar, index, cx, X);
        if (on.longAverages)
            averageMarkers(txfp::kLongPeriods, 3, bar, index, cx, X);
        if (on.ema && bar.ema23 > 0)
            ema.push_back({ X, py + y(bar.ema23) });
        if (on.boll1 && bar.boll1Upper > 0)
            bands[0].Add(X, py, y(bar.boll1Upper), y(bar.boll1Lower), fill);
        if (on.boll2 && bar.boll1Upper > 0)
            bands[1].Add(X, py, y(bar.boll2Upper), y(bar.boll2Lower), fill);
        if (on.keltner && bar.keltnerMiddle > 0)
            bands[2].Add(X, py, y(bar.keltnerUpper), y(bar.keltnerLower), fill);
    }

    if (!candles.empty())
        GLDrawColoredTriangles(candles);
    for (size_t k = 0; k < averages.size(); ++k)
        if (!averages[k].empty()) {
            GLSetColor(pane::PaletteColour(ChartPalette::kAverage5 + k));
            GLDrawLineStrip(averages[k], 1);
        }
    if (!ema.empty()) {
        GLSetColor(pane::PaletteColour(ChartPalette::kEma23));
        GLDrawLineStrip(ema, 1);
    }
    bands[0].Draw(pane::PaletteColour(ChartPalette::kBollinger));
    bands[1].Draw(pane::PaletteColour(ChartPalette::kBollinger));
    bands[2].Draw(pane::PaletteColour(ChartPalette::kKeltner));

    // The highest and lowest marks, kept inside the panel.
    if (m_markLabel) {
        const int32_t hw = m_markLabel->Width / 2;
        const int32_t mh = m_markLabel->Height;
        for (int32_t i = 0; i < count; ++i) {
            float cx = (float(i) + 0.5f) * barStep;
            if (cx - barStep / 2 > pw)
                break;
            const bool high = i == kScale.highBarIndex;
            if (!high && i != kScale.lowBarIndex)
                continue;
            const FutureBigKBar& bar = bars[size_t(first + i)];
            if (cx < float(hw))
                cx = float(hw);
            else if (cx > pw - float(hw))
                cx = pw - float(hw);
            const float yv = y(high ? bar.high : bar.low);
            const float top = high ? yv - float(mh) : yv;
            txfp::TxfStampLabel(m_markLabel, int32_t(px + cx - float(hw)), int32_t(py + top),
                       GetText(txfp::kPriceText, double(high ? bar.high : bar.low)));
            GLSetColor(high ? txfp::kHighFrame : txfp::kLowFrame);
            GLDrawRectOutline(px + float(int32_t(cx - float(hw))), py + float(int32_t(top)),
                              float(m_markLabel->Width), float(mh), 1);
        }
    }

    // The crosshair.
    if (cursorOn && cursorX >= 0 && cursorY >= 0) {
        GLSetColor(txfp::kCrosshair);
        GLDrawLine(px + float(cursorX), py, px + float(cursorX), float(bigk::BottomOf(m_bgPanel)), 1);
        GLDrawLine(px, py + float(cursorY), px + pw, py + float(cursorY), 1);
        if (m_xPanel && m_xLabel) {
            m_xLabel->Caption = cursorDate;
            int32_t left = panel->Left + cursorX - m_xPanel->Width / 2;
            left = std::clamp(left, panel->Left, std::max(panel->Left, panel->Left + panel->Width - m_xPanel->Width));
            m_xPanel->Left = m_xLabel->Left = left;
            m_xPanel->Top = panel->Top + panel->Height;
            m_xLabel->Top = m_xPanel->Top + m_xPanel->Height - m_xLabel->Height;
            m_xPanel->Draw();
            m_xLabel->Draw();
        }
        if (m_yPanel && m_yLabel) {
            m_yLabel->Caption = GetText(txfp::kPriceText, double(cursorPrice));
            m_yPanel->Left = panel->Left + panel->Width;
            m_yLabel->Left = m_yPanel->Left + m_yPanel->Width - m_yLabel->Width;
            m_yPanel->Top = m_yLabel->Top = panel->Top + cursorY - m_yPanel->Height / 2;
            m_yPanel->Draw();
            m_yLabel->Draw();
        }
    }
}

// The sub-chart: volume columns with their averages (kind 0) or the lines of
// the indicator of the pressed kind button, on the visible bars.
void MarketFutureBigKUI::PaintSubChart(VisualComponent* panel)
{
    if (!panel || bars.empty() || panel->Height <= 0)
        return;
    const float px = float(panel->Left), py = float(panel->Top), pw = float(panel->Width), ph = float(panel->Height);
    GLSetColor(pane::GridGrey);
    GLDrawLine(px, py, px + pw, py, 1);
    const int32_t first = FirstVisible();
    const int32_t count = std::min(visibleBars, int32_t(bars.size()) - first);
    auto xAt = [&](int32_t i) { return px + (float(i) + 0.5f) * barStep; };
    if (subChartKind == 0 || subChartKind > 10) {
        const float top = float(std::max(kScale.volumeMax, 1));
        GLColoredList columns;
        columns.reserve(size_t(count) * 6);
        for (int32_t i = 0; i < count; ++i) {
            const FutureBigKBar& bar = bars[size_t(first + i)];
            const float X = xAt(i);
            if (X - barStep / 2 > px + pw)
                break;
            const pane::Rgba colour = bar.close > bar.open   ? pane::Rising
                                      : bar.close < bar.open ? pane::Falling
                                                             : pane::Unchanged;
            const float h = std::min(float(bar.volume) / top, 1.0f) * ph;
            const float half = txfp::kBodyShare * barStep;
            pane::AppendColumn(columns, X - half, X + half, py + ph - h, py + ph, colour);
        }
        if (!columns.empty())
            GLDrawColoredTriangles(columns);
        return;
    }
    // One line per field over the kind's scale.
    struct Line {
        float FutureBigKBar::*field;
        size_t colour;
    };
    std::vector<Line> lines;
    float maximum = 0, minimum = 0;
    switch (subChartKind) {
    case 1:
        lines = { { &FutureBigKBar::kdK, ChartPalette::kKdK }, { &FutureBigKBar::kdD, ChartPalette::kKdD } };
        maximum = kScale.kdMax;
        minimum = kScale.kdMin;
        break;
    case 2:
        lines = { { &FutureBigKBar::macdSignal, ChartPalette::kMacdSignal } };
        maximum = kScale.macdMax;
        minimum = kScale.macdMin;
        break;
    case 3:
        lines = { { &FutureBigKBar::rsi3, ChartPalette::kRsiShort }, { &FutureBigKBar::rsi6, ChartPalette::kRsiLong } };
        maximum = kScale.rsiMax;
        minimum = kScale.rsiMin;
        break;
    case 4:
        lines = { { &FutureBigKBar::plusDi, ChartPalette::kPlusDi },
                  { &FutureBigKBar::minusDi, ChartPalette::kMinusDi },
                  { &FutureBigKBar::adx, ChartPalette::kAdx } };
        maximum = kScale.dmiMax;
        minimum = kScale.dmiMin;
        break;
    case 8:
        lines = { { &FutureBigKBar::atr14, ChartPalette::kAverage5 } };
        maximum = kScale.atrMax;
        minimum = kScale.atrMin;
        break;
    case 9:
        lines = { { &FutureBigKBar::bias20, ChartPalette::kBias } };
        maximum = kScale.biasMax;
        minimum = kScale.biasMin;
        break;
    default: return; // the futures draw nothing for the institutional kinds
    }
    const float range = maximum - minimum;
    if (!(range > 0))
        return;
    auto y = [&](float v) { return py + (maximum - std::clamp(v, minimum, maximum)) * ph / range; };
    if (subChartKind == 2) {
        GLColoredList columns;
        for (int32_t i = 0; i < count; ++i) {
            const FutureBigKBar& bar = bars[size_t(first + i)];
            const float X = xAt(i);
            pane::AppendColumn(columns, X - 0.5f, X + 0.5f, std::min(y(0), y(bar.macdOsc)),
                               std::max(y(0), y(bar.macdOsc)), bar.macdOsc >= 0 ? pane::Rising : pane::Falling);
        }
        if (!columns.empty())
            GLDrawColoredTriangles(columns);
    }
    for (const Line& line : lines) {
        GLPointList points;
        points.reserve(size_t(count));
        for (int32_t i = 0; i < count; ++i)
            points.push_back({ xAt(i), y(bars[size_t(first + i)].*line.field) });
        GLSetColor(pane::PaletteColour(line.colour));
        GLDrawLineStrip(points, 1);
    }
}

// The intraday price chart: grid, reference line, the minute closes and
// their running average over the session, price and hour labels.
void MarketFutureBigKUI::PaintRealtime(VisualComponent* panel)
{
    if (!panel || panel->Height <= 0 || panel->Width <= 0)
        return;
    panel->Canvas.SetClipRect(nullptr);
    const float px = float(panel->Left), py = float(panel->Top), pw = float(panel->Width), ph = float(panel->Height);
    GLSetColor(pane::GridGrey);
    for (int32_t i = 0; i < txfp::kGridLines; ++i) {
        const float dy = float(panel->Height * i / (txfp::kGridLines - 1));
        GLDrawLine(px, py + dy, px + pw, py + dy, 1);
    }
    const float scaleX = pw / float(bigk::WidthOf(m_realTimePanel) > 0 ? bigk::WidthOf(m_realTimePanel) : panel->Width);
    for (const bigk::AxisLabel& label : realtimeTimeLabels) {
        const float x = px + float(label.position) * scaleX;
        GLSetColor(pane::GridGrey);
        GLDrawLine(x, py, x, py + ph, 1);
        if (m_dateLabel)
            txfp::TxfStampLabel(m_dateLabel, int32_t(x) - m_dateLabel->Width / 2, panel->Top + panel->Height,
                                label.text);
    }
    const float range = realtimeScale.realtimeTop - realtimeScale.realtimeBottom;
    if (intradayMinutes.empty() || !(range > 0))
        return;
    auto y = [&](float v) { return py + (realtimeScale.realtimeTop - v) * ph / range; };
    auto x = [&](int32_t slot) { return px + (float(slot) + 0.005f) * pw / float(SessionSeconds()); };
    if (referencePrice > 0) {
        GLSetColor(pane::DividerGrey);
        GLDrawLine(px, y(referencePrice), px + pw, y(referencePrice), 1);
    }
    GLPointList closes, averages;
    closes.reserve(intradayMinutes.size());
    averages.reserve(intradayMinutes.size());
    for (const FutureBigKBar& m : intradayMinutes) {
        closes.push_back({ x(m.minuteSlot), y(m.close) });
        averages.push_back({ x(m.minuteSlot), y(m.averagePrice) });
    }
    GLSetColor(GLColor { 1, 1, 1, 1 });
    GLDrawLineStrip(closes, 1);
    GLSetColor(pane::PaletteColour(ChartPalette::kAverage5 + 1));
    GLDrawLineStrip(averages, 1);
    if (m_numLabel)
        for (const bigk::AxisLabel& label : realtimePriceLabels)
            if (!label.text.empty()) {
                const float value = float(std::atof(label.text.c_str()));
                m_numLabel->Font.TextColor = value > referencePrice   ? VCColor { 0.882f, 0.231f, 0.231f, 1 }
                                             : value < referencePrice ? VCColor { 0.192f, 0.663f, 0.192f, 1 }
                                                                      : VCColor { 1, 1, 1, 1 };
                const int32_t fullHeight = std::max(1, bigk::HeightOf(m_realTimePanel));
                txfp::TxfStampLabel(m_numLabel, panel->Left + panel->Width,
                                    panel->Top + label.position * panel->Height / fullHeight - m_numLabel->Height / 2,
                              label.text);
            }
}

// The intraday volume strip: one column per minute, coloured by its close
// against the minute before.
void MarketFutureBigKUI::PaintRealtimeVolume(VisualComponent* panel)
{
    if (!panel || intradayMinutes.empty() || panel->Height <= 0)
        return;
    const float px = float(panel->Left), py = float(panel->Top), pw = float(panel->Width), ph = float(panel->Height);
    const float top = float(std::max(realtimeScale.realtimeAmountMax, 1));
    GLColoredList columns;
    columns.reserve(intradayMinutes.size() * 6);
    float previous = referencePrice;
    for (const FutureBigKBar& m : intradayMinutes) {
        const float X = px + (float(m.minuteSlot) + 0.005f) * pw / float(SessionSeconds());
        const pane::Rgba colour = m.close > previous   ? pane::Rising
                                  : m.close < previous ? pane::Falling
                                                       : pane::Unchanged;
        previous = m.close;
        const float h = std::min(float(m.volume) / top, 1.0f) * ph;
        pane::AppendColumn(columns, X - 0.5f, X + 0.5f, py + ph - h, py + ph, colour);
    }
    GLDrawColoredTriangles(columns);
}

// The legends: the newest (or selected) bar's prices in Description0, the
// session's quote in RDescription0.
void MarketFutureBigKUI::RefreshLegends()
{
    if (VCHTMLViewer* viewer = m_descriptions[0]) {
        viewer->Document.clear();
        if (!bars.empty()) {
            const size_t index =
                cursorOn && legendBar >= 0 && size_t(legendBar) < bars.size() ? size_t(legendBar) : bars.size() - 1;
            const FutureBigKBar& bar = bars[index];
            const FutureBigKBar* previous = index > 0 ? &bars[index - 1] : nullptr;
            viewer->Document = { "<b>", bigk::OverlayLegendLine(bar, previous, Overlays()), "</b>" };
            if (VCHTMLViewer* sub = m_descriptions[1]) {
                sub->Document = { "<b>", bigk::SubChartLegendLine(bar, previous, subChartKind, Overlays()), "</b>" };
                sub->UpdateDocument(false, 0);
            }
        }
        viewer->UpdateDocument(false, 0);
    }
    if (VCHTMLViewer* viewer = m_rDescriptions[0]) {
        viewer->Document.clear();
        if (lastPrice > 0)
            viewer->Document = { "<b>" + (m_mainLabel ? m_mainLabel->Caption : std::string()) + "  " +
                                 txfp::TxfColoured(lastPrice, referencePrice) + "  " + std::to_string(totalVolume) +
                                 "</b>" };
        viewer->UpdateDocument(false, 0);
    }
}
