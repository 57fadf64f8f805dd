// The market K-line screen's sub-chart: the dispatcher and the painters of
// the eleven kinds (volume, KD with J, MACD, RSI, DMI, the three
// institutional amounts, ATR, BIAS and the breakout boxes). Every shape of
// a painter is clipped to its panel and drawn with one call per series; the
// value labels stand right of the panel and are drawn outside the clip.
#include "screens/marketkline/MarketBigKUI.h"

#include "chart/PaneDrawing.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/NumberFormat.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "screens/marketkline/BigKControls.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <cmath>

namespace bigksub {

constexpr int32_t kSubTextUnit = 36;
constexpr int32_t kSubTextPrice = 9;
constexpr int32_t kSubTextInteger = 10;
constexpr int32_t kSubTextCount = 16;
constexpr float kSubBarHalf = 0.375f; // a bar spans three quarters of a step
constexpr float kSubKdMax = 110, kSubKdMin = -10;
constexpr float kSubZoneHigh = 80, kSubZoneLow = 20;
constexpr GLColor kSubAtrColour { 232 / 255.0f, 245 / 255.0f, 137 / 255.0f, 1 };
constexpr double kSubThousand = 1000;

// The panel's rectangle as floats.
struct Pane {
    float x, y, w, h;
    explicit Pane(const VisualComponent* p)
        : x(float(p->Left)), y(float(p->Top)), w(float(p->Width)), h(float(p->Height))
    {
    }
};

// The separator spacing of the volume, MACD and most later painters: the
// distance starts at the date label's width and grows by the step for every
// bar that reaches the test.
class Spacing {
public:
    explicit Spacing(const VCLabel* dateLabel) : m_width(float(bigk::WidthOf(dateLabel))), m_d(m_width) { }
    bool Step(float step, bool marked)
    {
        m_d += step;
        if (!marked || m_d < m_width)
            return false;
        m_d = 0;
        return true;
    }

private:
    float m_width;
    float m_d;
};

void Separator(pane::PaneClip& clip, float x, float y1, float y2)
{
    clip.Shapes().Line(x, y1, x, y2, 1, pane::DividerGrey);
}

void Column(GLColoredList& list, float cx, float step, float top, float bottom, pane::Rgba colour)
{
    pane::AppendColumn(list, cx - kSubBarHalf * step, cx + kSubBarHalf * step, top, bottom, colour);
}

void Stamp(VCLabel* label, const std::string& caption, float y, pane::PaneClip& clip)
{
    pane::DrawLabelAt(label, caption, y, clip);
}

std::string Amount(double value)
{
    std::string out;
    FormatAmountWithUnit(out, 1, false, value);
    return out;
}

// A finite float or 0, so that no label prints inf or nan.
double Finite(double v) { return std::isfinite(v) ? v : 0; }

} // namespace bigksub

std::string MarketBigKUI::VolumeLabel(int32_t value) const
{
    using namespace bigksub;
    return value > 0 && variant.volumeUnit ? GetText(kSubTextCount, value) + GetText(kSubTextUnit)
                                           : GetText(kSubTextCount, value);
}

std::string MarketBigKUI::AmountLabel(double thousands)
{
    using namespace bigksub;
    return Amount(Finite(thousands * kSubThousand));
}

void MarketBigKUI::PaintSubChart(VisualComponent* panel)
{
    using namespace bigksub;
    if (!panel || bars.empty())
        return;
    // The value labels stand right of the panel: the control's own clip
    // goes, and each painter clips its shapes to the panel itself.
    panel->Canvas.SetClipRect(nullptr);
    if (m_numLabel) {
        m_numLabel->Left = panel->Left + panel->Width;
        m_numLabel->Top = panel->Top - m_numLabel->Height / 2;
        m_numLabel->Font.TextColor = { 1, 1, 1, 1 };
    }
    switch (subChartKind) {
    case KindVolume: PaintVolumeChart(panel); break;
    case KindKdj: PaintKdjChart(panel); break;
    case KindMacd: PaintMacdChart(panel); break;
    case KindRsi: PaintRsiChart(panel); break;
    case KindDmi: PaintDmiChart(panel); break;
    case KindForeign:
        if (variant.institutions)
            PaintForeignChart(panel);
        break;
    case KindInvestment:
        if (variant.institutions)
            PaintInvestmentChart(panel);
        break;
    case KindDealer:
        if (variant.institutions)
            PaintDealerChart(panel);
        break;
    case KindAtr: PaintAtrChart(panel); break;
    case KindBias: PaintBiasChart(panel); break;
    case KindBreakout: PaintBreakoutChart(panel); break;
    default: break;
    }
}

#define BIGK_WINDOW()                                                                                                 \
    const int32_t first = FirstVisible();                                                                             \
    const int32_t count = std::max(0, std::min(visibleBars, int32_t(bars.size()) - first))

namespace bigksub {

bool BigKMarked(const BigKBar& bar, bool timeLabels)
{
    return !bar.axisLabel.empty() || (timeLabels && !bar.timeLabel.empty());
}

} // namespace bigksub

void MarketBigKUI::PaintVolumeChart(VisualComponent* panel)
{
    using namespace bigksub;
    const Pane p(panel);
    pane::PaneClip clip(panel);
    const int32_t M = kScale.volumeMax;
    for (int32_t i = 0; i < 5; ++i) {
        const int32_t yi = i * panel->Height / 4;
        pane::GridLine(clip, panel, p.y + float(yi));
        Stamp(m_numLabel, VolumeLabel(int32_t(double(M) - double(M) * i / 4.0)), p.y + float(yi), clip);
    }
    // No positive volume yet: the bars and averages would divide by zero.
    if (M <= 0)
        return;
    BIGK_WINDOW();
    const bool shortOn = OverlayOn(0), longOn = OverlayOn(1);
    GLColoredList columns;
    columns.reserve(size_t(count) * 6);
    std::array<GLPointList, 6> averages;
    Spacing spacing(m_dateLabel);
    const double scale = double(p.h) / double(M);
    for (int32_t i = 0; i < count; ++i) {
        const float c = (float(i) + 0.5f) * barStep;
        if (c - 0.5f * barStep > p.w)
            break;
        const size_t n = size_t(first + i);
        const BigKBar& bar = bars[n];
        pane::Rgba colour = pane::Unchanged;
        if (n > 0)
            colour = bar.close > bars[n - 1].close ? pane::Rising
                     : bar.close < bars[n - 1].close ? pane::Falling
                                                     : pane::Unchanged;
        const double v = variant.volumeUnit ? bar.amount : double(bar.volume);
        const float x = p.x + c;
        Column(columns, x, barStep, float(double(p.y) + (double(M) - v) * scale), p.y + p.h, colour);
        const float* fields[6] = { &bar.amountMa5, &bar.amountMa10, &bar.amountMa20,
                                   &bar.amountMa60, &bar.amountMa120, &bar.amountMa240 };
        for (size_t k = 0; k < 6; ++k) {
            if (!(k < 3 ? shortOn : longOn) || *fields[k] <= 0)
                continue;
            averages[k].push_back({ x, float(double(p.y) + (double(M) - double(*fields[k])) * scale) });
        }
        if (spacing.Step(barStep, BigKMarked(bar, variant.timeLabelMarks)))
            Separator(clip, x, p.y, p.y + p.h);
    }
    if (!columns.empty())
        clip.Shapes().Triangles(columns);
    for (size_t k = 0; k < averages.size(); ++k)
        if (!averages[k].empty())
            pane::DrawLine(clip.Shapes(), averages[k], pane::PaletteColour(ChartPalette::kAverage5 + k));
}

namespace bigksub {

// The zone strips and the lines of the KD and RSI charts: one upper and
// one lower strip per curve, fed with each bar's value.
struct BigKZoneCurves {
    std::vector<pane::ZoneFill> upper, lower;
    std::vector<GLPointList> lines;
    explicit BigKZoneCurves(size_t curves)
    {
        for (size_t k = 0; k < curves; ++k) {
            upper.emplace_back(true, kSubZoneHigh, pane::RisingZone);
            lower.emplace_back(false, kSubZoneLow, pane::FallingZone);
        }
        lines.resize(curves);
    }
    void Add(size_t k, float paneX, float top, float xo, float v, float offset, float highOffset, float lowOffset)
    {
        lines[k].push_back({ paneX + xo, top + offset });
        upper[k].Advance(paneX, top, xo, v, offset, highOffset);
        lower[k].Advance(paneX, top, xo, v, offset, lowOffset);
    }
    void DrawZones(GLBatch& shapes) const
    {
        for (const auto* zones : { &upper, &lower })
            for (const pane::ZoneFill& zone : *zones)
                if (!zone.Vertices().empty())
                    pane::DrawStrip(shapes, zone.Vertices());
    }
};

} // namespace bigksub

void MarketBigKUI::PaintKdjChart(VisualComponent* panel)
{
    using namespace bigksub;
    const Pane p(panel);
    pane::PaneClip clip(panel);
    const float range = kSubKdMax - kSubKdMin;
    for (int32_t i = 1; i <= 3; ++i) {
        const float yi = p.y + float(int32_t(p.h * float(i) * 0.25f));
        pane::GridLine(clip, panel, yi);
        Stamp(m_numLabel, pane::Format("%.02f", double(kSubKdMax - float(i) * range / 4)), yi, clip);
    }
    auto offset = [&](float v) { return (1 - (v - kSubKdMin) / range) * p.h; };
    const float o80 = offset(kSubZoneHigh), o20 = offset(kSubZoneLow);
    BIGK_WINDOW();
    BigKZoneCurves curves(3);
    for (int32_t i = 0; i < count; ++i) {
        const BigKBar& bar = bars[size_t(first + i)];
        const float xo = (float(i) + 0.5f) * barStep;
        const float j = 3 * bar.kdK - 2 * bar.kdD;
        const float values[3] = { bar.kdK, bar.kdD, j };
        for (size_t k = 0; k < 3; ++k)
            curves.Add(k, p.x, p.y, xo, values[k], offset(values[k]), o80, o20);
        if (BigKMarked(bar, variant.timeLabelMarks))
            Separator(clip, p.x + xo, p.y + float(panel->Height / 5), p.y + float(4 * panel->Height / 5));
    }
    curves.DrawZones(clip.Shapes());
    const size_t colours[3] = { ChartPalette::kKdK, ChartPalette::kKdD, ChartPalette::kKdJ };
    for (size_t k = 0; k < 3; ++k)
        if (!curves.lines[k].empty())
            pane::DrawLine(clip.Shapes(), curves.lines[k], pane::PaletteColour(colours[k]));
}

void MarketBigKUI::PaintMacdChart(VisualComponent* panel)
{
    using namespace bigksub;
    const Pane p(panel);
    pane::PaneClip clip(panel);
    const float max = kScale.macdMax, min = kScale.macdMin;
    pane::GridLine(clip, panel, p.y);
    pane::GridLine(clip, panel, p.y + p.h);
    Stamp(m_numLabel, pane::Format("%.02f", Finite(max)), p.y, clip);
    Stamp(m_numLabel, pane::Format("%.02f", Finite(min)), p.y + p.h, clip);
    if (!(max > min) || max <= 0)
        return;
    const float zeroY = max * p.h / (max - min);
    pane::GridLine(clip, panel, p.y + float(int32_t(zeroY)));
    if (m_numLabel) {
        m_numLabel->Caption = "0";
        m_numLabel->Top = int32_t(p.y + zeroY - float(m_numLabel->Height / 2));
        pane::DrawLabel(m_numLabel, clip);
    }
    const float below = (0 - min) * p.h / (max - min);
    BIGK_WINDOW();
    GLColoredList columns;
    GLPointList signal, dif;
    Spacing spacing(m_dateLabel);
    for (int32_t i = 0; i < count; ++i) {
        const float c = (float(i) + 0.5f) * barStep;
        if (variant.macdCutoff && c - 0.5f * barStep > p.w)
            break;
        const BigKBar& bar = bars[size_t(first + i)];
        const float x = p.x + c;
        const float osc = bar.macdOsc;
        int32_t top = 0, height = 0;
        pane::Rgba colour = pane::Unchanged;
        if (osc > 0) {
            height = int32_t(zeroY * osc / max);
            top = int32_t(zeroY - float(height));
            colour = pane::Rising;
        } else if (osc < 0) {
            top = int32_t(zeroY);
            height = int32_t(below * osc / min);
            colour = pane::Falling;
        }
        if (height > 0)
            Column(columns, x, barStep, p.y + float(top), p.y + float(top + height), colour);
        signal.push_back({ x, p.y + (1 - bar.macdSignal / max) * zeroY });
        dif.push_back({ x, p.y + (1 - (bar.macdSignal + osc) / max) * zeroY });
        if (spacing.Step(barStep, BigKMarked(bar, variant.timeLabelMarks)))
            Separator(clip, x, p.y, p.y + p.h);
    }
    if (!columns.empty())
        clip.Shapes().Triangles(columns);
    if (!signal.empty()) {
        pane::DrawLine(clip.Shapes(), signal, pane::PaletteColour(ChartPalette::kMacdSignal));
        pane::DrawLine(clip.Shapes(), dif, pane::PaletteColour(ChartPalette::kMacdDif));
    }
}

void MarketBigKUI::PaintRsiChart(VisualComponent* panel)
{
    using namespace bigksub;
    const Pane p(panel);
    pane::PaneClip clip(panel);
    const float max = kScale.rsiMax, min = kScale.rsiMin, range = max - min;
    for (int32_t k : { 1, 4 }) {
        const float yk = p.y + float(k * panel->Height / 5);
        pane::GridLine(clip, panel, yk);
        Stamp(m_numLabel, pane::Format("%.02f", Finite(max + float(k) * (range / -5))), yk, clip);
    }
    if (!(range > 0))
        return;
    const float ym = p.y + float(panel->Height / 2);
    pane::GridLine(clip, panel, ym);
    Stamp(m_numLabel, pane::Format("%.02f", double(range * 0.5f + min)), ym, clip);
    auto offset = [&](float v) { return (1 - (v - min) / range) * p.h; };
    const float o80 = offset(kSubZoneHigh), o20 = offset(kSubZoneLow);
    BIGK_WINDOW();
    BigKZoneCurves curves(2);
    Spacing spacing(m_dateLabel);
    for (int32_t i = 0; i < count; ++i) {
        const float xo = (float(i) + 0.5f) * barStep;
        if (variant.rsiDmiCutoff && xo - 0.5f * barStep > p.w)
            break;
        const BigKBar& bar = bars[size_t(first + i)];
        curves.Add(0, p.x, p.y, xo, bar.rsi3, offset(bar.rsi3), o80, o20);
        curves.Add(1, p.x, p.y, xo, bar.rsi6, offset(bar.rsi6), o80, o20);
        if (spacing.Step(barStep, BigKMarked(bar, variant.timeLabelMarks)))
            Separator(clip, p.x + xo, p.y + float(panel->Height / 5), p.y + float(4 * panel->Height / 5));
    }
    // Upper zones of RSI 3 and 6, then the lower ones.
    curves.DrawZones(clip.Shapes());
    pane::DrawLine(clip.Shapes(), curves.lines[0], pane::PaletteColour(ChartPalette::kRsiShort));
    pane::DrawLine(clip.Shapes(), curves.lines[1], pane::PaletteColour(ChartPalette::kRsiLong));
}

void MarketBigKUI::PaintDmiChart(VisualComponent* panel)
{
    using namespace bigksub;
    const Pane p(panel);
    pane::PaneClip clip(panel);
    float max = kScale.dmiMax, min = kScale.dmiMin;
    // No positive value in the window leaves the scale at its start values
    // (max below min): that is an empty scale, labelled 0.00, with no line.
    if (max < min)
        max = min = 0;
    pane::GridLine(clip, panel, p.y);
    pane::GridLine(clip, panel, p.y + p.h);
    Stamp(m_numLabel, pane::Format("%.02f", Finite(max)), p.y, clip);
    Stamp(m_numLabel, pane::Format("%.02f", Finite(min)), p.y + p.h, clip);
    if (max == min)
        return;
    const float range = max - min;
    pane::GridLine(clip, panel, p.y + float(int32_t(0.5f * p.h)));
    if (m_numLabel) {
        m_numLabel->Caption = pane::Format("%.02f", double(range * 0.5f + min));
        m_numLabel->Top = int32_t(0.5f * p.h + p.y - float(m_numLabel->Height / 2));
        pane::DrawLabel(m_numLabel, clip);
    }
    auto y = [&](float v) { return p.y + (1 - (v - min) / range) * p.h; };
    BIGK_WINDOW();
    GLPointList lines[3];
    Spacing spacing(m_dateLabel);
    for (int32_t i = 0; i < count; ++i) {
        const BigKBar& bar = bars[size_t(first + i)];
        if (bar.plusDi <= 0 && bar.minusDi <= 0 && bar.adx <= 0)
            continue;
        const float c = (float(i) + 0.5f) * barStep;
        if (variant.rsiDmiCutoff && c - 0.5f * barStep > p.w)
            break;
        const float x = p.x + c;
        lines[0].push_back({ x, y(bar.plusDi) });
        lines[1].push_back({ x, y(bar.minusDi) });
        lines[2].push_back({ x, y(bar.adx) });
        if (spacing.Step(barStep, BigKMarked(bar, variant.timeLabelMarks)))
            Separator(clip, x, p.y, p.y + p.h);
    }
    const size_t colours[3] = { ChartPalette::kPlusDi, ChartPalette::kMinusDi, ChartPalette::kAdx };
    for (size_t k = 0; k < 3; ++k)
        if (!lines[k].empty())
            pane::DrawLine(clip.Shapes(), lines[k], pane::PaletteColour(colours[k]));
}

namespace bigksub {

// The amount charts' one design: bars up or down from the zero line.
void BigKAmountChart(VisualComponent* panel, const std::vector<BigKBar>& bars, int32_t first, int32_t count,
                     float barStep, double BigKBar::*field, float max, float min, VCLabel* numLabel,
                     const VCLabel* dateLabel, bool timeLabelMarks)
{
    const Pane p(panel);
    pane::PaneClip clip(panel);
    pane::GridLine(clip, panel, p.y);
    pane::GridLine(clip, panel, p.y + p.h);
    Stamp(numLabel, MarketBigKUI::AmountLabel(double(max)), p.y, clip);
    Stamp(numLabel, MarketBigKUI::AmountLabel(double(min)), p.y + p.h, clip);
    if (!(max > min) || max <= 0)
        return;
    const double zeroY = double(max) * p.h / double(max - min);
    const double below = double(0 - min) * p.h / double(max - min);
    pane::GridLine(clip, panel, p.y + float(int32_t(zeroY)));
    if (numLabel) {
        numLabel->Caption = "0";
        numLabel->Top = int32_t(double(p.y) + zeroY - double(numLabel->Height / 2));
        pane::DrawLabel(numLabel, clip);
    }
    GLColoredList columns;
    Spacing spacing(dateLabel);
    for (int32_t i = 0; i < count; ++i) {
        const float c = (float(i) + 0.5f) * barStep;
        if (c - 0.5f * barStep > p.w)
            break;
        const BigKBar& bar = bars[size_t(first + i)];
        const double v = bar.*field;
        const float x = p.x + c;
        float height = 0, top = 0;
        pane::Rgba colour = pane::Unchanged;
        if (v > 0) {
            height = float(v * zeroY / double(max));
            top = float(zeroY) - height;
            colour = pane::Rising;
        } else if (v < 0) {
            height = float(v * below / double(min));
            top = float(zeroY);
            colour = pane::Falling;
        }
        if (height > 0)
            Column(columns, x, barStep, p.y + top, p.y + top + height, colour);
        if (spacing.Step(barStep, BigKMarked(bar, timeLabelMarks)))
            Separator(clip, x, p.y, p.y + p.h);
    }
    if (!columns.empty())
        clip.Shapes().Triangles(columns);
}

} // namespace bigksub

void MarketBigKUI::PaintForeignChart(VisualComponent* panel)
{
    using namespace bigksub;
    BIGK_WINDOW();
    BigKAmountChart(panel, bars, first, count, barStep, &BigKBar::foreignAmount, kScale.foreignMax,
                    kScale.foreignMin, m_numLabel, m_dateLabel, variant.timeLabelMarks);
}

void MarketBigKUI::PaintInvestmentChart(VisualComponent* panel)
{
    using namespace bigksub;
    BIGK_WINDOW();
    BigKAmountChart(panel, bars, first, count, barStep, &BigKBar::investmentAmount, kScale.investmentMax,
                    kScale.investmentMin, m_numLabel, m_dateLabel, variant.timeLabelMarks);
}

void MarketBigKUI::PaintDealerChart(VisualComponent* panel)
{
    using namespace bigksub;
    BIGK_WINDOW();
    BigKAmountChart(panel, bars, first, count, barStep, &BigKBar::dealerAmount, kScale.dealerMax, kScale.dealerMin,
                    m_numLabel, m_dateLabel, variant.timeLabelMarks);
}

namespace bigksub {

// The three-line layout of ATR, BIAS and kind 10: lines at the top, the
// middle and the bottom with their labels.
template<typename Caption>
void BigKThreeLines(VisualComponent* panel, float max, float min, VCLabel* numLabel, VCLabel* dateLabel,
                    pane::PaneClip& clip, Caption caption)
{
    const Pane p(panel);
    if (dateLabel)
        dateLabel->Top = panel->Top + panel->Height;
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t yk = k * panel->Height / 2;
        pane::GridLine(clip, panel, p.y + float(yk));
        Stamp(numLabel, caption(max + float(k) * (max - min) * -0.5f), p.y + float(yk), clip);
    }
}

} // namespace bigksub

// The window test of the futures screens (ATR, BIAS, kind 10): a bar is
// drawn only while its slot touches "ChartPanel".
#define BIGK_SLOT_TEST(c, stop)                                                                                       \
    if (variant.windowTest) {                                                                                          \
        if ((c) + 0.5f * barStep < 0 || (c) - 0.5f * barStep > float(bigk::WidthOf(m_chartPanel)) + 0.5f)            \
            continue;                                                                                                  \
    } else if ((c) - 0.5f * barStep > (stop)) {                                                                        \
        break;                                                                                                         \
    }

void MarketBigKUI::PaintAtrChart(VisualComponent* panel)
{
    using namespace bigksub;
    const Pane p(panel);
    pane::PaneClip clip(panel);
    const float max = kScale.atrMax, min = kScale.atrMin;
    BigKThreeLines(panel, max, min, m_numLabel, m_dateLabel, clip,
                   [](float v) { return GetText(kSubTextPrice, Finite(double(v))); });
    if (!(max > min))
        return;
    BIGK_WINDOW();
    GLPointList line;
    Spacing spacing(m_dateLabel);
    for (int32_t i = 0; i < count; ++i) {
        const float c = (float(i) + 0.5f) * barStep;
        BIGK_SLOT_TEST(c, p.w)
        const BigKBar& bar = bars[size_t(first + i)];
        line.push_back({ p.x + c, p.y + (max - bar.atr14) * p.h / (max - min) });
        if (variant.atrSeparators && spacing.Step(barStep, BigKMarked(bar, variant.timeLabelMarks)))
            Separator(clip, p.x + c, p.y, p.y + p.h);
    }
    if (!line.empty())
        pane::DrawLine(clip.Shapes(), line, kSubAtrColour);
}

void MarketBigKUI::PaintBiasChart(VisualComponent* panel)
{
    using namespace bigksub;
    const Pane p(panel);
    pane::PaneClip clip(panel);
    const float max = kScale.biasMax, min = kScale.biasMin;
    BigKThreeLines(panel, max, min, m_numLabel, m_dateLabel, clip,
                   [](float v) { return GetText(kSubTextInteger, int32_t(Finite(double(v)))); });
    if (!(max > min))
        return;
    BIGK_WINDOW();
    GLPointList line;
    Spacing spacing(m_dateLabel);
    for (int32_t i = 0; i < count; ++i) {
        const float c = (float(i) + 0.5f) * barStep;
        BIGK_SLOT_TEST(c, p.w)
        const BigKBar& bar = bars[size_t(first + i)];
        line.push_back({ p.x + c, p.y + (max - bar.bias20) * p.h / (max - min) });
        if (spacing.Step(barStep, BigKMarked(bar, variant.timeLabelMarks)))
            Separator(clip, p.x + c, p.y, p.y + p.h);
    }
    if (!line.empty())
        pane::DrawLine(clip.Shapes(), line, pane::PaletteColour(ChartPalette::kBias));
}

void MarketBigKUI::PaintBreakoutChart(VisualComponent* panel)
{
    using namespace bigksub;
    const float S = kScale.priceTop - kScale.priceBottom;
    if (!(S > 0))
        return;
    const Pane p(panel);
    pane::PaneClip clip(panel);
    BigKThreeLines(panel, kScale.priceTop, kScale.priceBottom, m_numLabel, m_dateLabel, clip,
                   [](float v) { return GetText(kSubTextInteger, int32_t(Finite(double(v)))); });
    auto at = [&](float v) { return (kScale.priceTop - v) * p.h / S; };
    BIGK_WINDOW();
    GLColoredList boxes;
    Spacing spacing(m_dateLabel);
    auto box = [&](float x, float ya, float yb, pane::Rgba colour) {
        const float d = ya - yb;
        float height = std::fabs(d);
        if (height == 0)
            height = 1;
        const float top = p.y + (d < 0 ? ya : yb);
        Column(boxes, x, barStep, top, top + height, colour);
    };
    for (int32_t i = 0; i < count; ++i) {
        const size_t n = size_t(first + i);
        if (n == 0)
            continue;
        const float c = (float(i) + 0.5f) * barStep;
        BIGK_SLOT_TEST(c, p.w)
        const BigKBar& bar = bars[n];
        const BigKBar& before = bars[n - 1];
        const float x = p.x + c;
        box(x, at(bar.close), at(before.close),
            bar.breakout > 0 ? pane::Rising : bar.breakout < 0 ? pane::Falling : pane::Unchanged);
        if (n > 1) {
            const float c0 = bar.close, c1 = before.close, c2 = bars[n - 2].close;
            const bool turned = (bar.breakout > 0 && before.breakout < 0 && c0 > c2) ||
                                (bar.breakout < 0 && before.breakout > 0 && c2 > c0);
            if (turned)
                box(x, at(c2), at(c1), before.breakout > 0 ? pane::Rising : pane::Falling);
        }
        if (spacing.Step(barStep, BigKMarked(bar, variant.timeLabelMarks)))
            Separator(clip, x, p.y, p.y + p.h);
    }
    if (!boxes.empty())
        clip.Shapes().Triangles(boxes);
}

#undef BIGK_SLOT_TEST
#undef BIGK_WINDOW
