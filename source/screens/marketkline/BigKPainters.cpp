// The painters of the big K-line design over either bar record: the main
// chart (grid and price axis, period separators, candles, average lines and
// markers, EMA, the three bands, SAR dots, the high and low marks and the
// crosshair), the sub-chart kinds and the intraday chart with its volume
// strip. Every shape of a sub-chart or intraday painter is clipped to its
// panel and drawn with one call per series; the value labels stand right of
// the panel and are drawn outside the clip.
#include "screens/marketkline/BigKPainters.h"

#include "chart/KeptShapes.h"
#include "chart/PaneDrawing.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/NumberFormat.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/GLHeaders.h"
#include "screens/common/ChartLineColours.h"
#include "screens/common/ChartMarkColours.h"
#include "screens/marketkline/BigKControls.h"
#include "screens/marketkline/BigKIndicators.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace bigk {
namespace painthelp {

// Sub-charts.
constexpr int32_t kPaintSubTextUnit = 36;
constexpr int32_t kPaintSubTextPrice = 9;
constexpr int32_t kPaintSubTextInteger = 16; // plain "%d": a figure keeps its sign and no padding
constexpr int32_t kPaintSubTextCount = 16;
// With a step of 8 the half width is 3, so a column is 6 pixels wide and neighbouring columns
// stand 2 pixels apart.
constexpr float kPaintSubBarHalf = 0.375f; // a bar spans three quarters of a step
// The KD scale is fixed instead of being taken from the window. K and D stay within 0 to 100, but
// J = 3K - 2D can leave that range, and the 10 units of room at either end show a small overshoot
// before the panel clip cuts the curve.
constexpr float kPaintSubKdMax = 110, kPaintSubKdMin = -10;
constexpr float kPaintSubZoneHigh = 80, kPaintSubZoneLow = 20;
constexpr GLColor kPaintSubAtrColour { 232 / 255.0f, 245 / 255.0f, 137 / 255.0f, 1 };
// The amount scales arrive in thousands. AmountAxisLabel multiplies by this before it formats, so
// the unit is chosen from the full amount.
constexpr double kPaintSubThousand = 1000;

// The main chart.
constexpr int32_t kPaintPriceText = 9;
constexpr float kPaintBodyShare = 0.375f; // half of the three quarters of a step the body takes
constexpr GLColor kPaintCrosshair { 0.972549f, 0.7882353f, 0.1098039f, 1 };
// 0x20 is 32 of 255, about one eighth opaque, so candles and lines stay visible through a band
// that is drawn over them.
constexpr uint8_t kPaintBandFillAlpha = 0x20;
constexpr int32_t kPaintGridLines = 5;
// The order has to match slots 0 to 2 of AverageFields, and the long periods below slots 3 to 5.
// BuildMainChart pairs periods[k] with slot firstSlot + k, so a reordered list would put a marker
// under the wrong average.
constexpr int32_t kPaintShortPeriods[3] = { 5, 10, 20 };
constexpr int32_t kPaintLongPeriods[3] = { 60, 120, 240 };

// The intraday chart.
constexpr int32_t kPaintRtMinute = 60;
// This is added to minuteSlot, which counts in seconds, before the scaling to pixels. The curve,
// the volume strip and PickRealtimeMinute share it, so that the pointer is tested against the same
// x that was drawn.
constexpr float kPaintRtSlotNudge = 0.005f;
constexpr float kPaintRtVolumeShare = 0.75f;
constexpr GLColor kPaintRtReferenceBox { 0.1803922f, 0.654902f, 0.8745098f, 1 };
constexpr GLColor kPaintRtAverage { 0.3882353f, 0.8039216f, 1, 1 };
constexpr pane::Rgba kPaintRtVolume { 0x77, 0x7a, 0xff, 0xff };
constexpr GLColor kPaintRtUp { 0.8823529f, 0.2313726f, 0.2313726f, 1 };
constexpr GLColor kPaintRtDown { 0.1921569f, 0.6627451f, 0.1921569f, 1 };

// What a volume column and a volume strip minute stand for: the index's
// traded value (with the unit) or its share count, the futures' contracts.
double BarVolume(const BigKBar& bar, bool unit) { return unit ? bar.amount : double(bar.volume); }
// The futures record ignores the unit switch: its columns are contracts whatever the variant says.
// The unnamed parameter keeps one call form for both records in PaintVolumeChart.
double BarVolume(const FutureBigKBar& bar, bool) { return double(bar.volume); }
double MinuteVolume(const BigKBar& minute) { return minute.amount; }
double MinuteVolume(const FutureBigKBar& minute) { return double(minute.volume); }

// The panel's rectangle as floats.
struct PaintPane {
    // These are copies taken when the painter starts. The float values serve the shapes, while
    // label placement and some line positions still use the panel's integers so that they land on
    // whole pixels.
    float x, y, w, h;
    explicit PaintPane(const VisualComponent* p)
        : x(float(p->Left)), y(float(p->Top)), w(float(p->Width)), h(float(p->Height))
    {
    }
};

// The separator spacing of the volume, MACD and most later painters: the
// distance starts at the date label's width and grows by the step for every
// bar that reaches the test.
class PaintSpacing {
public:
    // The distance starts at the full label width, so the first marked bar gets its separator at
    // once. With a width of 40 and a step of 8, a mark in the four bars after a separator is
    // passed over, and the fifth bar reaches 40 and may draw again.
    explicit PaintSpacing(const VCLabel* dateLabel) : m_width(float(WidthOf(dateLabel))), m_d(m_width) { }
    bool Step(float step, bool marked)
    {
        // The step is added before the test and for unmarked bars too, so callers must call Step
        // for a bar even when it has no mark. A bar the loop skips earlier with continue adds no
        // distance.
        m_d += step;
        if (!marked || m_d < m_width)
            return false;
        // The distance restarts only when a separator is granted. A marked bar that came too soon
        // leaves the count running, so the next mark far enough from the last drawn separator
        // still gets its line.
        m_d = 0;
        return true;
    }

private:
    float m_width;
    float m_d;
};

void PaintSeparator(pane::PaneClip& clip, float x, float y1, float y2)
{
    // The loops call this as they go, while the columns and curves are handed over after the loop.
    // The separators therefore enter the batch ahead of the data.
    clip.Shapes().Line(x, y1, x, y2, 1, pane::DividerGrey);
}

// This only appends to the caller's list. Nothing is drawn until PaintColumns hands the whole list
// over, which is what keeps a series of many bars to a single call.
void PaintColumn(GLColoredList& list, float cx, float step, float top, float bottom, pane::Rgba colour)
{
    pane::AppendColumn(list, cx - kPaintSubBarHalf * step, cx + kPaintSubBarHalf * step, top, bottom, colour);
}

// The columns a painter gathered, in one draw.
void PaintColumns(pane::PaneClip& clip, const GLColoredList& columns)
{
    if (!columns.empty())
        clip.Shapes().Triangles(columns);
}

// A sub-chart's axis label: its middle on y, right of the panel.
void PaintStamp(VCLabel* label, const std::string& caption, float y, pane::PaneClip& clip,
                const VisualComponent* panel)
{
    pane::DrawLabelAt(label, caption, y, clip, panel->Left + panel->Width);
}

// A finite float or 0, so that no label prints inf or nan.
double PaintFinite(double v) { return std::isfinite(v) ? v : 0; }

template<class Bar>
bool BigKMarked(const Bar& bar, bool timeLabels)
{
    // With timeLabels off, a bar that has nothing but a time label counts as unmarked. With it on,
    // either text is enough.
    return !bar.axisLabel.empty() || (timeLabels && !bar.timeLabel.empty());
}

// The text a marked bar's period mark shows under the main chart.
template<class Bar>
const std::string& BigKMarkText(const Bar& bar, bool timeLabels)
{
    // The time label wins when both texts are present. Call this for a bar that passed BigKMarked
    // with the same switch, as otherwise the returned text is empty. The reference points into the
    // bar, so it lasts no longer than the bar does.
    return timeLabels && !bar.timeLabel.empty() ? bar.timeLabel : bar.axisLabel;
}

// The zone strips and the lines of the KD and RSI charts: one upper and
// one lower strip per curve, fed with each bar's value.
struct BigKZoneCurves {
    // The three vectors run in parallel: index k is the same curve in all of them. The constructor
    // sizes them once, so k in Add must be below the count given there.
    std::vector<pane::ZoneFill> upper, lower;
    std::vector<GLPointList> lines;
    explicit BigKZoneCurves(size_t curves)
    {
        for (size_t k = 0; k < curves; ++k) {
            upper.emplace_back(true, kPaintSubZoneHigh, pane::RisingZone);
            lower.emplace_back(false, kPaintSubZoneLow, pane::FallingZone);
        }
        lines.resize(curves);
    }
    // Here offset is the already mapped distance of v from the panel's top, and highOffset and
    // lowOffset are the mapped places of 80 and 20. The caller must map all three with one scale,
    // and must feed the bars from left to right because the points are joined in the order they
    // arrive.
    void Add(size_t k, float paneX, float top, float xo, float v, float offset, float highOffset, float lowOffset)
    {
        lines[k].push_back({ paneX + xo, top + offset });
        upper[k].Advance(paneX, top, xo, v, offset, highOffset);
        lower[k].Advance(paneX, top, xo, v, offset, lowOffset);
    }
    // Each zone strip with vertices, the upper ones first.
    template<typename Visit>
    void EachZone(Visit visit) const
    {
        for (const auto* zones : { &upper, &lower })
            for (const pane::ZoneFill& zone : *zones)
                if (!zone.Vertices().empty())
                    visit(zone.Vertices());
    }
    void DrawZones(GLBatch& shapes) const
    {
        EachZone([&](const GLColoredList& strip) { pane::DrawStrip(shapes, strip); });
    }
};

// The three-line layout of ATR, BIAS and kind 10: lines at the top, the
// middle and the bottom with their labels.
template<typename Caption>
void BigKThreeLines(VisualComponent* panel, float max, float min, VCLabel* numLabel, pane::PaneClip& clip,
                    Caption caption)
{
    const PaintPane p(panel);
    for (int32_t k = 0; k < 3; ++k) {
        // Multiplying before the integer division keeps the last line on the panel's edge: a
        // height of 101 gives 0, 50 and 101. The matching captions step down by half the range, so
        // max 30 and min 10 read 30, 20 and 10.
        const int32_t yk = k * panel->Height / 2;
        pane::GridLine(clip, panel, p.y + float(yk));
        PaintStamp(numLabel, caption(max + float(k) * (max - min) * -0.5f), p.y + float(yk), clip, panel);
    }
}

GLColoredVertex PaintVertex(float x, float y, const pane::Rgba& c) { return { x, y, c.r, c.g, c.b, c.a }; }

// One band's buffers: the translucent strip between upper and lower and the
// three lines.
void AddBand(MainChartKept::Band& band, float x, float top, float yUpper, float yLower, const pane::Rgba& fillColour)
{
    // Upper and lower vertices alternate, which is the order a triangle strip needs: the pairs of
    // two neighbouring bars enclose the quad between them. Swapping the order for some bars would
    // twist the strip.
    band.fill.push_back(PaintVertex(x, top + yUpper, fillColour));
    band.fill.push_back(PaintVertex(x, top + yLower, fillColour));
    band.upper.push_back({ x, top + yUpper });
    // The middle is taken halfway between the two mapped edges. The price mapping is linear, so
    // this equals the mapped mean price: edges at 20 and 60 give 40. Both the Bollinger and the
    // Keltner bands lie evenly around their middle.
    band.middle.push_back({ x, top + (yUpper + yLower) / 2 });
    band.lower.push_back({ x, top + yLower });
}

// The palette entries the series are drawn in: the six averages, the EMA,
// the Bollinger bands and the Keltner channel.
constexpr size_t kSeriesColours[] = { ChartPalette::kAverage5,     ChartPalette::kAverage5 + 1,
                                      ChartPalette::kAverage5 + 2, ChartPalette::kAverage5 + 3,
                                      ChartPalette::kAverage5 + 4, ChartPalette::kAverage5 + 5,
                                      ChartPalette::kEma23,        ChartPalette::kBollinger,
                                      ChartPalette::kKeltner };

void KeepBand(MainChartKept::Band& band, pane::KeptShapes& shapes, const GLColor& line)
{
    // A band stays empty when its switch is off or when none of the bars in view has a value for
    // it. AddBand fills all the lists together, so testing the upper line speaks for the others.
    if (band.upper.empty())
        return;
    // The fill goes in before the three lines so that the lines lie on top of it. The lists are
    // moved out, so a band must not be read after this call.
    if (!band.fill.empty())
        shapes.TriangleStrip(std::move(band.fill));
    for (GLPointList* points : { &band.upper, &band.middle, &band.lower })
        shapes.LineStrip(std::move(*points), 1, line);
}

void PaintStampLabel(VCLabel* label, int32_t left, int32_t top, const std::string& text)
{
    if (!label)
        return;
    label->Caption = text;
    DrawControlPlaced(label, left, top);
}

void PaintRtColour(pane::Rgba& c, const GLColor& g, uint8_t alpha)
{
    // Adding 0.5 turns the cut to an integer into rounding. A channel of 0.8823529 stands for 225
    // of 255; if the float product landed a hair below 225, a plain cast would give 224.
    c = { uint8_t(g.r * 255 + 0.5f), uint8_t(g.g * 255 + 0.5f), uint8_t(g.b * 255 + 0.5f), alpha };
}

// The crosshair's tags: the time or date under the panel, kept inside its
// width, and the price right of it.
template<class Bar>
void PaintCursorTags(const ChartState<Bar>& s, const VisualComponent* panel, int32_t x, int32_t y,
                     const std::string& text, float price)
{
    if (s.xPanel && s.xLabel) {
        s.xLabel->Caption = text;
        // The inner max keeps the upper bound from falling below the lower one when the tag is
        // wider than the panel, a case std::clamp does not allow. With Left 100, Width 300 and a
        // tag of 60, x = 10 would give 80 and is moved to 100, and x = 295 would give 365 and is
        // moved to 340.
        const int32_t left = std::clamp(panel->Left + x - s.xPanel->Width / 2, panel->Left,
                                        std::max(panel->Left, panel->Left + panel->Width - s.xPanel->Width));
        const int32_t top = panel->Top + panel->Height;
        DrawControlPlaced(s.xPanel, left, top);
        // The text is set against the tag's bottom edge, and the price text below against its
        // right edge. The tag is drawn first in both cases so that the text lies over it.
        DrawControlPlaced(s.xLabel, left, top + s.xPanel->Height - s.xLabel->Height);
    }
    if (s.yPanel && s.yLabel) {
        s.yLabel->Caption = GetText(kPaintPriceText, double(price));
        // The price tag is centred on the pointer's y and, unlike the time tag, is not held inside
        // the panel: near the top or bottom edge it reaches past it by up to half its height.
        const int32_t left = panel->Left + panel->Width, top = panel->Top + y - s.yPanel->Height / 2;
        DrawControlPlaced(s.yPanel, left, top);
        DrawControlPlaced(s.yLabel, left + s.yPanel->Width - s.yLabel->Width, top);
    }
}

} // namespace painthelp

using namespace painthelp;

std::string VolumeAxisLabel(int32_t value, bool unit)
{
    // Zero is written without the unit text, so the lowest label of the volume axis is a bare
    // number even where the other labels carry the unit.
    return value > 0 && unit ? GetText(kPaintSubTextCount, value) + GetText(kPaintSubTextUnit) : GetText(kPaintSubTextCount, value);
}

std::string AmountAxisLabel(double thousands)
{
    std::string out;
    // The finite test is made after the multiplication, so a product that overflows is shown as 0
    // as well.
    FormatAmountWithUnit(out, 1, false, PaintFinite(thousands * kPaintSubThousand));
    return out;
}

GLColor RealtimePriceColor(float price, float referencePrice)
{
    // A price equal to the reference is neither up nor down and is drawn white.
    return price > referencePrice ? kPaintRtUp : price < referencePrice ? kPaintRtDown : chart_colours::kWhite;
}

void PrepareSubChart(VCLabel* numLabel, VisualComponent* panel)
{
    // The value labels stand right of the panel, so a clip rectangle left on the canvas would cut
    // them off. The sub-chart painters below do not reset this or the label's colour in their own
    // bodies, which is why this call belongs before them.
    panel->Canvas.SetClipRect(nullptr);
    if (numLabel)
        numLabel->Font.TextColor = { 1, 1, 1, 1 };
}

// The window test of the futures screens (ATR, BIAS, kind 10): a bar is
// drawn only while its slot touches "ChartPanel".
#define BIGK_SLOT_TEST(c, stop)                                                                                       \
    if (s.variant.windowTest) {                                                                                        \
        if ((c) + 0.5f * s.barStep < 0 || (c) - 0.5f * s.barStep > float(WidthOf(s.chartPanel)) + 0.5f)              \
            continue;                                                                                                  \
    } else if ((c) - 0.5f * s.barStep > (stop)) {                                                                      \
        break;                                                                                                         \
    }

template<class Bar>
void PaintVolumeChart(const ChartState<Bar>& s, VisualComponent* panel)
{
    const PaintPane p(panel);
    pane::PaneClip clip(panel);
    // The maximum comes from the window's scale and is shared by the columns, the averages and the
    // labels. The grid and labels are still drawn when it is 0, so an empty chart keeps its frame.
    const int32_t M = s.kScale.volumeMax;
    for (int32_t i = 0; i < 5; ++i) {
        const int32_t yi = i * panel->Height / 4;
        pane::GridLine(clip, panel, p.y + float(yi));
        // Five labels run from the maximum down to 0: a maximum of 1000 reads 1000, 750, 500, 250
        // and 0. The arithmetic is in double, so a large integer maximum does not lose digits as
        // it would in a float.
        PaintStamp(s.numLabel, VolumeAxisLabel(int32_t(double(M) - double(M) * i / 4.0), s.variant.volumeUnit),
                   p.y + float(yi), clip, panel);
    }
    // No positive volume yet: the bars and averages would divide by zero.
    if (M <= 0)
        return;
    // The window is first to first + count - 1 in Bars(). The loops index it without a check, so
    // the caller has to keep that range inside the list.
    const int32_t first = s.first, count = s.count;
    const bool shortOn = s.overlays.shortAverages, longOn = s.overlays.longAverages;
    GLColoredList columns;
    columns.reserve(size_t(count) * 6);
    std::array<GLPointList, 6> averages;
    PaintSpacing spacing(s.dateLabel);
    const double scale = double(p.h) / double(M);
    for (int32_t i = 0; i < count; ++i) {
        const float c = (float(i) + 0.5f) * s.barStep;
        // The slot's left edge has passed the panel's right edge. Since c grows with i, the
        // remaining bars lie further right still, and the loop can stop instead of skipping.
        if (c - 0.5f * s.barStep > p.w)
            break;
        const size_t n = size_t(first + i);
        const Bar& bar = s.Bars()[n];
        // The colour follows the change from the previous bar's close, not open against close as
        // the candles do. The bar before the window is consulted too, so the leftmost column is
        // coloured correctly after scrolling; the first bar of the whole list has no predecessor
        // and stays unchanged.
        pane::Rgba colour = pane::Unchanged;
        if (n > 0)
            colour = bar.close > s.Bars()[n - 1].close ? pane::Rising
                     : bar.close < s.Bars()[n - 1].close ? pane::Falling
                                                     : pane::Unchanged;
        const double v = BarVolume(bar, s.variant.volumeUnit);
        const float x = p.x + c;
        // The y axis grows downwards, so the column starts at the distance the value falls short
        // of the maximum. With a panel 100 high, a maximum of 500 and a value of 200, the top is
        // 60 below the panel's top and the column is 40 high.
        PaintColumn(columns, x, s.barStep, float(double(p.y) + (double(M) - v) * scale), p.y + p.h, colour);
        for (size_t k = 0; k < 6; ++k) {
            const float average = bar.*AverageFields<Bar>::second[k];
            // WindowAverage returns 0 until its window is full, so skipping values of 0 or less
            // makes each line begin at its first complete average instead of rising from the
            // floor. Slots 0 to 2 obey the short switch, 3 to 5 the long one.
            if (!(k < 3 ? shortOn : longOn) || average <= 0)
                continue;
            averages[k].push_back({ x, float(double(p.y) + (double(M) - double(average)) * scale) });
        }
        if (spacing.Step(s.barStep, BigKMarked(bar, s.variant.timeLabelMarks)))
            PaintSeparator(clip, x, p.y, p.y + p.h);
    }
    PaintColumns(clip, columns);
    for (size_t k = 0; k < averages.size(); ++k)
        if (!averages[k].empty())
            pane::DrawLine(clip.Shapes(), averages[k], pane::PaletteColour(ChartPalette::kAverage5 + k));
}

template<class Bar>
void PaintKdjChart(const ChartState<Bar>& s, VisualComponent* panel)
{
    const PaintPane p(panel);
    pane::PaneClip clip(panel);
    const float range = kPaintSubKdMax - kPaintSubKdMin;
    for (int32_t i = 1; i <= 3; ++i) {
        // The lines stand at the quarters of the panel, cut to whole pixels. On the scale from 110
        // to -10 these are the values 80, 50 and 20, so the outer two coincide with the bounds of
        // the zones.
        const float yi = p.y + float(int32_t(p.h * float(i) * 0.25f));
        pane::GridLine(clip, panel, yi);
        PaintStamp(s.numLabel, pane::Format("%.02f", double(kPaintSubKdMax - float(i) * range / 4)), yi, clip, panel);
    }
    const int32_t first = s.first, count = s.count;
    const size_t colours[3] = { ChartPalette::kKdK, ChartPalette::kKdD, ChartPalette::kKdJ };
    // The curves, zones and dividers come from these alone: kept while they stay.
    pane::KeptShapes made;
    // Without a kept object from the caller, a local one does the job for this call alone. Its
    // contents are lost on return, so the shapes are then made again at the next paint.
    pane::KeptShapes& kept = s.keptKdj ? *s.keptKdj : made;
    std::vector<uint8_t>& key = kept.NewKey();
    // The key must name everything the shapes below are made from. The panel's width is not in it
    // because no shape here depends on it: the loop has no cutoff at the right edge, and the clip
    // is set up anew on each call.
    pane::AppendKey(key, p.x, p.y, p.h, s.barStep, first, count);
    for (const size_t colour : colours)
        pane::AppendKey(key, pane::PaletteColour(colour));
    pane::AppendKeyEach(key, size_t(count), [&](size_t i) {
        const Bar& bar = s.Bars()[size_t(first) + i];
        // J needs no entry of its own, since it is computed from K and D. A further bar field used
        // in the build below has to be added here, or a change in that field alone would leave the
        // old curves standing.
        return std::make_tuple(bar.kdK, bar.kdD, BigKMarked(bar, s.variant.timeLabelMarks));
    });
    if (!kept.Same()) {
        // This maps 110 to the top and -10 to the bottom: 80 gives 1 - 90/120, a quarter of the
        // height, and 20 gives three quarters.
        auto offset = [&](float v) { return (1 - (v - kPaintSubKdMin) / range) * p.h; };
        const float o80 = offset(kPaintSubZoneHigh), o20 = offset(kPaintSubZoneLow);
        BigKZoneCurves curves(3);
        for (int32_t i = 0; i < count; ++i) {
            const Bar& bar = s.Bars()[size_t(first + i)];
            const float xo = (float(i) + 0.5f) * s.barStep;
            // J exaggerates the gap between K and D: K = 90 and D = 60 give 150, which lies above
            // the scale's 110, so that stretch of the curve is cut by the panel clip.
            const float j = 3 * bar.kdK - 2 * bar.kdD;
            const float values[3] = { bar.kdK, bar.kdD, j };
            for (size_t k = 0; k < 3; ++k)
                curves.Add(k, p.x, p.y, xo, values[k], offset(values[k]), o80, o20);
            // Dividers here do not go through PaintSpacing, so each marked bar gets one however
            // close the last was. They span the middle three fifths of the panel.
            if (BigKMarked(bar, s.variant.timeLabelMarks))
                kept.Line(p.x + xo, p.y + float(panel->Height / 5), p.x + xo, p.y + float(4 * panel->Height / 5), 1,
                          pane::DividerGrey);
        }
        // The zones are recorded before the curves so that the curves are drawn over them.
        // EachZone hands out const strips, so each is copied, whereas the line lists can be moved.
        curves.EachZone([&](const GLColoredList& strip) { kept.TriangleStrip(GLColoredList(strip)); });
        for (size_t k = 0; k < 3; ++k)
            if (!curves.lines[k].empty())
                kept.LineStrip(std::move(curves.lines[k]), 1, pane::PaletteColour(colours[k]));
    }
    // The replay runs on both paths, whether the shapes were just built or kept from an earlier
    // paint.
    kept.Replay(clip.Shapes());
}

template<class Bar>
void PaintMacdChart(const ChartState<Bar>& s, VisualComponent* panel)
{
    const PaintPane p(panel);
    pane::PaneClip clip(panel);
    const float max = s.kScale.macdMax, min = s.kScale.macdMin;
    pane::GridLine(clip, panel, p.y);
    pane::GridLine(clip, panel, p.y + p.h);
    PaintStamp(s.numLabel, pane::Format("%.02f", PaintFinite(max)), p.y, clip, panel);
    PaintStamp(s.numLabel, pane::Format("%.02f", PaintFinite(min)), p.y + p.h, clip, panel);
    // The negated comparison also stops on a NaN bound, which a plain max <= min would let
    // through. A maximum of 0 or less must stop as well, because the bars and lines below divide
    // by max.
    if (!(max > min) || max <= 0)
        return;
    // This is the height of the part above zero, and below is the rest. With max 3, min -1 and a
    // panel 200 high, zero lies 150 from the top, leaving 50 under it.
    const float zeroY = max * p.h / (max - min);
    pane::GridLine(clip, panel, p.y + float(int32_t(zeroY)));
    if (s.numLabel) {
        s.numLabel->Caption = "0";
        pane::DrawLabelPlaced(s.numLabel, clip, panel->Left + panel->Width,
                              int32_t(p.y + zeroY - float(s.numLabel->Height / 2)));
    }
    const float below = (0 - min) * p.h / (max - min);
    const int32_t first = s.first, count = s.count;
    GLColoredList columns;
    GLPointList signal, dif;
    PaintSpacing spacing(s.dateLabel);
    for (int32_t i = 0; i < count; ++i) {
        const float c = (float(i) + 0.5f) * s.barStep;
        // Variants without the cutoff run through the whole window and leave it to the panel clip
        // to trim what lies to the right.
        if (s.variant.macdCutoff && c - 0.5f * s.barStep > p.w)
            break;
        const Bar& bar = s.Bars()[size_t(first + i)];
        const float x = p.x + c;
        const float osc = bar.macdOsc;
        int32_t top = 0, height = 0;
        pane::Rgba colour = pane::Unchanged;
        if (osc > 0) {
            // Heights are cut to whole pixels. On the 3 to -1 scale with 150 pixels above zero, an
            // oscillator of 1.5 gives a bar 75 high starting at 75; one that comes to less than a
            // pixel gives 0 and is left out by the test below.
            height = int32_t(zeroY * osc / max);
            top = int32_t(zeroY - float(height));
            colour = pane::Rising;
        } else if (osc < 0) {
            top = int32_t(zeroY);
            // Both osc and min are negative here, so their ratio is positive: -0.5 on a minimum of
            // -1 with 50 pixels below zero gives a height of 25, hanging from the zero line.
            height = int32_t(below * osc / min);
            colour = pane::Falling;
        }
        if (height > 0)
            PaintColumn(columns, x, s.barStep, p.y + float(top), p.y + float(top + height), colour);
        // Measuring from zeroY keeps the lines on the same scale as the bars, also for negative
        // values: a signal of -1 with max 3 and zeroY 150 gives 4/3 of 150, which is 200, the
        // panel's bottom.
        signal.push_back({ x, p.y + (1 - bar.macdSignal / max) * zeroY });
        // The bar does not need to store DIF. Macd sets macdOsc to DIF minus the signal, so adding
        // the signal back restores it.
        dif.push_back({ x, p.y + (1 - (bar.macdSignal + osc) / max) * zeroY });
        if (spacing.Step(s.barStep, BigKMarked(bar, s.variant.timeLabelMarks)))
            PaintSeparator(clip, x, p.y, p.y + p.h);
    }
    PaintColumns(clip, columns);
    // Both lists receive a point for the same bars, so one test covers the two lines.
    if (!signal.empty()) {
        pane::DrawLine(clip.Shapes(), signal, pane::PaletteColour(ChartPalette::kMacdSignal));
        pane::DrawLine(clip.Shapes(), dif, pane::PaletteColour(ChartPalette::kMacdDif));
    }
}

template<class Bar>
void PaintRsiChart(const ChartState<Bar>& s, VisualComponent* panel)
{
    const PaintPane p(panel);
    pane::PaneClip clip(panel);
    const float max = s.kScale.rsiMax, min = s.kScale.rsiMin, range = max - min;
    // The lines stand one fifth from the top and from the bottom. On a scale of 0 to 100 they read
    // 80 and 20; on a narrower one the labels show other values, while the zones stay tied to 80
    // and 20.
    for (int32_t k : { 1, 4 }) {
        const float yk = p.y + float(k * panel->Height / 5);
        pane::GridLine(clip, panel, yk);
        PaintStamp(s.numLabel, pane::Format("%.02f", PaintFinite(max + float(k) * (range / -5))), yk, clip, panel);
    }
    // The two labels above are drawn first, so a window without a usable range still shows its
    // axis. Everything after this divides by range.
    if (!(range > 0))
        return;
    const float ym = p.y + float(panel->Height / 2);
    pane::GridLine(clip, panel, ym);
    PaintStamp(s.numLabel, pane::Format("%.02f", double(range * 0.5f + min)), ym, clip, panel);
    auto offset = [&](float v) { return (1 - (v - min) / range) * p.h; };
    // The bounds go through the window's own scale, so they may fall outside the panel: if the
    // largest RSI in view is below 80, o80 is negative.
    const float o80 = offset(kPaintSubZoneHigh), o20 = offset(kPaintSubZoneLow);
    const int32_t first = s.first, count = s.count;
    BigKZoneCurves curves(2);
    PaintSpacing spacing(s.dateLabel);
    for (int32_t i = 0; i < count; ++i) {
        const float xo = (float(i) + 0.5f) * s.barStep;
        if (s.variant.rsiDmiCutoff && xo - 0.5f * s.barStep > p.w)
            break;
        const Bar& bar = s.Bars()[size_t(first + i)];
        // Bars before the RSI period is full hold 0 and are still added, so the curve begins at
        // that value's place instead of leaving a gap.
        curves.Add(0, p.x, p.y, xo, bar.rsi3, offset(bar.rsi3), o80, o20);
        curves.Add(1, p.x, p.y, xo, bar.rsi6, offset(bar.rsi6), o80, o20);
        if (spacing.Step(s.barStep, BigKMarked(bar, s.variant.timeLabelMarks)))
            PaintSeparator(clip, p.x + xo, p.y + float(panel->Height / 5), p.y + float(4 * panel->Height / 5));
    }
    // Upper zones of RSI 3 and 6, then the lower ones.
    curves.DrawZones(clip.Shapes());
    // The lines are added after the zones so that the fill does not cover them.
    pane::DrawLine(clip.Shapes(), curves.lines[0], pane::PaletteColour(ChartPalette::kRsiShort));
    pane::DrawLine(clip.Shapes(), curves.lines[1], pane::PaletteColour(ChartPalette::kRsiLong));
}

template<class Bar>
void PaintDmiChart(const ChartState<Bar>& s, VisualComponent* panel)
{
    const PaintPane p(panel);
    pane::PaneClip clip(panel);
    float max = s.kScale.dmiMax, min = s.kScale.dmiMin;
    // No positive value in the window leaves the scale at its start values
    // (max below min): that is an empty scale, labelled 0.00, with no line.
    if (max < min)
        max = min = 0;
    pane::GridLine(clip, panel, p.y);
    pane::GridLine(clip, panel, p.y + p.h);
    PaintStamp(s.numLabel, pane::Format("%.02f", PaintFinite(max)), p.y, clip, panel);
    PaintStamp(s.numLabel, pane::Format("%.02f", PaintFinite(min)), p.y + p.h, clip, panel);
    // The two edge labels are already drawn. Going on with equal bounds would divide by a range of
    // 0 in the mapping below.
    if (max == min)
        return;
    const float range = max - min;
    pane::GridLine(clip, panel, p.y + float(int32_t(0.5f * p.h)));
    if (s.numLabel) {
        s.numLabel->Caption = pane::Format("%.02f", double(range * 0.5f + min));
        pane::DrawLabelPlaced(s.numLabel, clip, panel->Left + panel->Width,
                              int32_t(0.5f * p.h + p.y - float(s.numLabel->Height / 2)));
    }
    auto y = [&](float v) { return p.y + (1 - (v - min) / range) * p.h; };
    const int32_t first = s.first, count = s.count;
    GLPointList lines[3];
    PaintSpacing spacing(s.dateLabel);
    for (int32_t i = 0; i < count; ++i) {
        const Bar& bar = s.Bars()[size_t(first + i)];
        // Bars with no directional values yet are passed over, so the lines begin where the data
        // does. This comes before the spacing step, so these bars add no distance towards the next
        // separator.
        if (bar.plusDi <= 0 && bar.minusDi <= 0 && bar.adx <= 0)
            continue;
        const float c = (float(i) + 0.5f) * s.barStep;
        if (s.variant.rsiDmiCutoff && c - 0.5f * s.barStep > p.w)
            break;
        const float x = p.x + c;
        // The three lists grow together, one point each per bar. A single line at 0 is kept as
        // long as one of the other two values is positive.
        lines[0].push_back({ x, y(bar.plusDi) });
        lines[1].push_back({ x, y(bar.minusDi) });
        lines[2].push_back({ x, y(bar.adx) });
        if (spacing.Step(s.barStep, BigKMarked(bar, s.variant.timeLabelMarks)))
            PaintSeparator(clip, x, p.y, p.y + p.h);
    }
    const size_t colours[3] = { ChartPalette::kPlusDi, ChartPalette::kMinusDi, ChartPalette::kAdx };
    for (size_t k = 0; k < 3; ++k)
        if (!lines[k].empty())
            pane::DrawLine(clip.Shapes(), lines[k], pane::PaletteColour(colours[k]));
}

// The amount charts' one design: bars up or down from the zero line.
void PaintAmountChart(const ChartState<BigKBar>& s, VisualComponent* panel, double BigKBar::*field, float max,
                      float min)
{
    // The member pointer picks which amount of the bar is drawn, and max and min must be the scale
    // found for that same field, since the column heights are fractions of them.
    const int32_t first = s.first, count = s.count;
    const PaintPane p(panel);
    pane::PaneClip clip(panel);
    pane::GridLine(clip, panel, p.y);
    pane::GridLine(clip, panel, p.y + p.h);
    PaintStamp(s.numLabel, AmountAxisLabel(double(max)), p.y, clip, panel);
    PaintStamp(s.numLabel, AmountAxisLabel(double(min)), p.y + p.h, clip, panel);
    if (!(max > min) || max <= 0)
        return;
    // Amounts are doubles, so the zero line and the heights are worked out in double and cast to
    // float at the end. With max 6, min -2 and a panel 80 high, zero is 60 from the top and 20
    // pixels remain below it.
    const double zeroY = double(max) * p.h / double(max - min);
    const double below = double(0 - min) * p.h / double(max - min);
    pane::GridLine(clip, panel, p.y + float(int32_t(zeroY)));
    if (s.numLabel) {
        s.numLabel->Caption = "0";
        pane::DrawLabelPlaced(s.numLabel, clip, panel->Left + panel->Width,
                              int32_t(double(p.y) + zeroY - double(s.numLabel->Height / 2)));
    }
    GLColoredList columns;
    PaintSpacing spacing(s.dateLabel);
    for (int32_t i = 0; i < count; ++i) {
        const float c = (float(i) + 0.5f) * s.barStep;
        if (c - 0.5f * s.barStep > p.w)
            break;
        const BigKBar& bar = s.Bars()[size_t(first + i)];
        const double v = bar.*field;
        const float x = p.x + c;
        float height = 0, top = 0;
        pane::Rgba colour = pane::Unchanged;
        if (v > 0) {
            // Unlike the MACD bars, the height keeps its fraction, so a small amount still
            // produces a thin column. An amount of 3 on a maximum of 6 with zeroY 60 gives a
            // height of 30 and a top of 30.
            height = float(v * zeroY / double(max));
            top = float(zeroY) - height;
            colour = pane::Rising;
        } else if (v < 0) {
            height = float(v * below / double(min));
            top = float(zeroY);
            colour = pane::Falling;
        }
        // A zero amount matches neither branch above and leaves the height at 0, so it adds no
        // column.
        if (height > 0)
            PaintColumn(columns, x, s.barStep, p.y + top, p.y + top + height, colour);
        if (spacing.Step(s.barStep, BigKMarked(bar, s.variant.timeLabelMarks)))
            PaintSeparator(clip, x, p.y, p.y + p.h);
    }
    PaintColumns(clip, columns);
}

// One line over the window between min and max with the three axis labels
// `caption` writes: the ATR and BIAS charts. `separators` draws the period
// separators.
template<class Bar, typename Caption, typename Value>
void PaintLineChart(const ChartState<Bar>& s, VisualComponent* panel, float max, float min, Caption caption,
                    Value value, bool separators, const GLColor& colour)
{
    const PaintPane p(panel);
    pane::PaneClip clip(panel);
    // The lines and labels are drawn even when the scale is empty; only the curve is left out
    // then.
    BigKThreeLines(panel, max, min, s.numLabel, clip, caption);
    if (!(max > min))
        return;
    const int32_t first = s.first, count = s.count;
    GLPointList line;
    PaintSpacing spacing(s.dateLabel);
    for (int32_t i = 0; i < count; ++i) {
        const float c = (float(i) + 0.5f) * s.barStep;
        // The macro expands to a bare continue or break and reads a variable called s, so it has
        // to stand directly in the bar loop. The window test skips a bar that is off the chart and
        // goes on, while the other form ends the loop at the first bar past p.w.
        BIGK_SLOT_TEST(c, p.w)
        const Bar& bar = s.Bars()[size_t(first + i)];
        line.push_back({ p.x + c, p.y + (max - value(bar)) * p.h / (max - min) });
        // The switch is tested first, so with separators off the spacing is not advanced at all.
        if (separators && spacing.Step(s.barStep, BigKMarked(bar, s.variant.timeLabelMarks)))
            PaintSeparator(clip, p.x + c, p.y, p.y + p.h);
    }
    if (!line.empty())
        pane::DrawLine(clip.Shapes(), line, colour);
}

template<class Bar>
void PaintAtrChart(const ChartState<Bar>& s, VisualComponent* panel)
{
    // Only the scale, the label text, the value read from the bar and the colour distinguish the
    // ATR and BIAS charts; the drawing is shared in PaintLineChart. ATR alone leaves its
    // separators to the variant.
    PaintLineChart(
        s, panel, s.kScale.atrMax, s.kScale.atrMin,
        [](float v) { return GetText(kPaintSubTextPrice, PaintFinite(double(v))); },
        [](const Bar& bar) { return bar.atr14; }, s.variant.atrSeparators, kPaintSubAtrColour);
}

template<class Bar>
void PaintBiasChart(const ChartState<Bar>& s, VisualComponent* panel)
{
    // The captions are cut to whole numbers towards zero, so 2.7 reads 2 and -2.7 reads -2. The
    // finite test comes before the cast because converting inf or NaN to an integer is undefined.
    PaintLineChart(
        s, panel, s.kScale.biasMax, s.kScale.biasMin,
        [](float v) { return GetText(kPaintSubTextInteger, int32_t(PaintFinite(double(v)))); },
        [](const Bar& bar) { return bar.bias20; }, true, pane::PaletteColour(ChartPalette::kBias));
}

template<class Bar>
void PaintBreakoutChart(const ChartState<Bar>& s, VisualComponent* panel)
{
    // The chart uses the main chart's price scale, so a box has the same proportions as the price
    // moves above it. Without a price range nothing is drawn, not even the grid.
    const float S = s.kScale.priceTop - s.kScale.priceBottom;
    if (!(S > 0))
        return;
    const PaintPane p(panel);
    pane::PaneClip clip(panel);
    BigKThreeLines(panel, s.kScale.priceTop, s.kScale.priceBottom, s.numLabel, clip,
                   [](float v) { return GetText(kPaintSubTextInteger, int32_t(PaintFinite(double(v)))); });
    auto at = [&](float v) { return (s.kScale.priceTop - v) * p.h / S; };
    const int32_t first = s.first, count = s.count;
    GLColoredList boxes;
    PaintSpacing spacing(s.dateLabel);
    // The two ends may come in either order, and the smaller y becomes the top. A close equal to
    // the previous one would give a box of no height, so it gets 1 pixel and stays visible.
    auto box = [&](float x, float ya, float yb, pane::Rgba colour) {
        const float d = ya - yb;
        float height = std::fabs(d);
        if (height == 0)
            height = 1;
        const float top = p.y + (d < 0 ? ya : yb);
        PaintColumn(boxes, x, s.barStep, top, top + height, colour);
    };
    for (int32_t i = 0; i < count; ++i) {
        const size_t n = size_t(first + i);
        // The first bar of the list has no previous close to start a box from. Later windows start
        // at a higher index and draw all their bars.
        if (n == 0)
            continue;
        const float c = (float(i) + 0.5f) * s.barStep;
        BIGK_SLOT_TEST(c, p.w)
        const Bar& bar = s.Bars()[n];
        const Bar& before = s.Bars()[n - 1];
        const float x = p.x + c;
        // The box spans the previous close to this one, but its colour comes from the breakout
        // flag. BreakoutFlag carries the last direction on, so a rise inside a falling phase keeps
        // the falling colour.
        box(x, at(bar.close), at(before.close),
            pane::ChangeColour(bar.breakout, 0));
        if (n > 1) {
            // When the direction flips past the close of two bars ago, part of the box is
            // repainted in the old direction's colour. With closes 100, 95, 104 and a turn
            // upwards, the first box covers 95 to 104 as rising, then 95 to 100 is laid over it as
            // falling, so rising shows from 100 on.
            const float c0 = bar.close, c1 = before.close, c2 = s.Bars()[n - 2].close;
            const bool turned = (bar.breakout > 0 && before.breakout < 0 && c0 > c2) ||
                                (bar.breakout < 0 && before.breakout > 0 && c2 > c0);
            if (turned)
                box(x, at(c2), at(c1), before.breakout > 0 ? pane::Rising : pane::Falling);
        }
        if (spacing.Step(s.barStep, BigKMarked(bar, s.variant.timeLabelMarks)))
            PaintSeparator(clip, x, p.y, p.y + p.h);
    }
    PaintColumns(clip, boxes);
}

// The main chart's key: the panel's place, the scale, the window, the
// switches and the stamps' sizes the loop reads, the series' colours, each
// bar in view's prices and series, and the period marks with their texts. True when it is the kept
// one's (`kept.next` then holds it too).
template<class Bar>
bool SameMainChart(const ChartState<Bar>& s, const VisualComponent* panel, int32_t inView, float dateWidth,
                   const pane::Rgba& fill, int32_t markerWidth, MainChartKept& kept)
{
    // The new key is written to next and leaves the kept key untouched. The caller swaps the two
    // after a rebuild, which also lets both buffers keep their memory between paints.
    std::vector<uint8_t>& key = kept.next;
    key.clear();
    // The size of the whole list belongs here because the average markers are placed by counting
    // back from its end. A bar added outside the view would otherwise leave them in their old
    // places.
    pane::AppendKey(key, panel->Left, panel->Top, panel->Width, panel->Height, s.kScale.priceTop,
                    s.kScale.priceBottom, s.barStep, s.first, inView, int32_t(s.Bars().size()), s.overlays,
                    s.variant.timeLabelMarks, s.variant.marksInside, dateWidth,
                    s.dateLabel ? s.dateLabel->Width : -1, s.dotPanel != nullptr, markerWidth, fill);
    // Colours are stored inside the recorded shapes, so a palette change has to force a rebuild
    // even when no price has moved.
    for (const size_t colour : kSeriesColours)
        pane::AppendKey(key, pane::PaletteColour(colour));
    const Bar* bars = s.Bars().data() + s.first;
    using Averages = AverageFields<Bar>;
    pane::AppendKeyEach(key, size_t(inView), [bars](size_t i) {
        const Bar& b = bars[i];
        // These are the fields BuildMainChart reads for its shapes. If it starts reading another
        // one, add it here too, or a change in that field alone would not be drawn.
        return std::make_tuple(b.open, b.close, b.high, b.low, b.sar, b.*Averages::close[0], b.*Averages::close[1],
                               b.*Averages::close[2], b.*Averages::close[3], b.*Averages::close[4],
                               b.*Averages::close[5], b.ema23, b.boll1Upper, b.boll1Lower, b.boll2Upper,
                               b.boll2Lower, b.keltnerUpper, b.keltnerMiddle, b.keltnerLower);
    });
    for (int32_t i = 0; i < inView; ++i) {
        const Bar& bar = bars[i];
        if (!BigKMarked(bar, s.variant.timeLabelMarks))
            continue;
        const std::string& mark = BigKMarkText(bar, s.variant.timeLabelMarks);
        // The bar's position and the text length go in ahead of the characters. Without them the
        // marks "1" and "23" on two bars would give the same bytes as "12" and "3".
        pane::AppendKey(key, i, mark.size());
        key.insert(key.end(), mark.begin(), mark.end());
    }
    return kept.key == key;
}

// The main chart's bar loop over the `inView` bars in view, into `kept`.
template<class Bar>
void BuildMainChart(const ChartState<Bar>& s, const VisualComponent* panel, int32_t inView, float dateWidth,
                    const pane::Rgba& fill, int32_t markerWidth, MainChartKept& kept)
{
    const float px = float(panel->Left), py = float(panel->Top), ph = float(panel->Height);
    // PaintMainChart has already returned if this range is not positive, and a new caller must
    // make the same test, because y divides by it.
    const float range = s.kScale.priceTop - s.kScale.priceBottom;
    auto y = [&](float v) { return (s.kScale.priceTop - v) * ph / range; };
    const int32_t first = s.first;
    const OverlaySwitches& on = s.overlays;
    const int32_t barCount = int32_t(s.Bars().size());

    GLColoredList candles;
    // Two columns are added per bar, the body and the wick, at six vertices each.
    candles.reserve(size_t(inView) * 12);
    std::array<GLPointList, 6> averages;
    GLPointList ema;
    std::array<MainChartKept::Band, 3> bands;
    // The kept lists still hold the previous build, so they are emptied before the loop appends to
    // them. Leaving one out would draw old marks beside the new.
    kept.dividers.clear();
    kept.dates.clear();
    kept.dots.clear();
    kept.averageMarks.clear();

    auto averageMarkers = [&](const int32_t (&periods)[3], size_t firstSlot, const Bar& bar, int32_t index,
                              float cx, float X) {
        for (size_t k = 0; k < 3; ++k) {
            const float value = bar.*AverageFields<Bar>::close[firstSlot + k];
            if (value <= 0)
                continue;
            averages[firstSlot + k].push_back({ X, py + y(value) });
            // The marker stands under the oldest bar that enters the newest average. With 300 bars
            // and a period of 20 that is index 280, the first of 280 to 299. The value test above
            // means the bar must also have an average of its own.
            if (index == barCount - periods[k] && markerWidth >= 0)
                kept.averageMarks.push_back({ firstSlot + k, int32_t(cx) - markerWidth / 2 });
        }
    };

    // Starting at the full label width lets the first marked bar in view through, the same rule
    // PaintSpacing follows. A label must then have its own width of bars behind it, which keeps
    // the dates from overlapping.
    float d = dateWidth;
    for (int32_t i = 0; i < inView; ++i) {
        const float cx = (float(i) + 0.5f) * s.barStep;
        const float X = px + cx;
        const int32_t index = first + i;
        const Bar& bar = s.Bars()[size_t(index)];

        const pane::Rgba colour = bar.close > bar.open   ? pane::Rising
                                  : bar.close < bar.open ? pane::Falling
                                                         : pane::Unchanged;
        // A bar without an open uses its low as the other end of the body. Otherwise a close above
        // the high is held to the high, so the body does not stick out over the wick.
        float p1 = bar.close, p2 = bar.open;
        if (bar.open <= 0)
            p2 = bar.low;
        else if (bar.close > bar.high)
            p1 = bar.high;
        float height = std::fabs(y(p2) - y(p1));
        // Take the end with the smaller y: the close for a rising bar, the open for the rest. A
        // bar whose open equals its close would have no body, so the height becomes 1 and a thin
        // line remains.
        const float yA = py + (bar.close > bar.open ? y(p1) : y(p2));
        if (height == 0)
            height = 1;
        const float yB = yA + height;
        pane::AppendColumn(candles, X - kPaintBodyShare * s.barStep, X + kPaintBodyShare * s.barStep, yA, yB,
                           colour);
        // The wick is one pixel wide, runs from high to low and has the body's colour, so it can
        // share the candle list and the same draw call.
        pane::AppendColumn(candles, X - 0.5f, X + 0.5f, py + y(bar.high), py + y(bar.low), colour);

        d += s.barStep;
        if (BigKMarked(bar, s.variant.timeLabelMarks) && d >= dateWidth) {
            kept.dividers.push_back(X);
            const std::string& mark = BigKMarkText(bar, s.variant.timeLabelMarks);
            if (s.dateLabel) {
                // The label is centred under its bar. With marksInside its left edge is held at
                // the panel's left, so the first date is not pushed out on that side.
                int32_t left = int32_t(X - float(s.dateLabel->Width / 2));
                if (s.variant.marksInside)
                    left = std::max(panel->Left, left);
                kept.dates.push_back({ left, mark });
            }
            d = 0;
        }

        // A bar without SAR has no dot, a dot off the panel is not drawn,
        // and a step under 4/3 pixel gives the dot no size.
        const int32_t dotSize = int32_t(2 * kPaintBodyShare * s.barStep);
        if (on.sar && bar.sar > 0 && s.dotPanel && dotSize > 0) {
            // The SAR is mapped in double and then moved up by half the dot's size to reach its
            // top edge. With a step of 8 the dot is 6 pixels, so it starts 3 above the mapped
            // price.
            const double ySar = (double(s.kScale.priceTop) - bar.sar) * double(ph) / double(range);
            const int32_t top = int32_t(double(py) + ySar - double(kPaintBodyShare * s.barStep));
            // The whole dot has to fit between the panel's top and bottom; one that would cross an
            // edge is dropped, not cut.
            if (top >= panel->Top && top + dotSize <= panel->Top + panel->Height)
                kept.dots.push_back({ int32_t(X - kPaintBodyShare * s.barStep), top, dotSize });
        }
        if (on.shortAverages)
            averageMarkers(kPaintShortPeriods, 0, bar, index, cx, X);
        if (on.longAverages)
            averageMarkers(kPaintLongPeriods, 3, bar, index, cx, X);
        // In these tests a value of 0 means that the series has nothing for the bar yet, so its
        // line starts at the first bar with a value.
        if (on.ema && bar.ema23 > 0)
            ema.push_back({ X, py + y(bar.ema23) });
        if (on.boll1 && bar.boll1Upper > 0)
            AddBand(bands[0], X, py, y(bar.boll1Upper), y(bar.boll1Lower), fill);
        // The first band's upper edge serves as the test here as well: both bands use the same
        // 20-bar window, so they are filled from the same bar on.
        if (on.boll2 && bar.boll1Upper > 0)
            AddBand(bands[1], X, py, y(bar.boll2Upper), y(bar.boll2Lower), fill);
        if (on.keltner && bar.keltnerMiddle > 0)
            AddBand(bands[2], X, py, y(bar.keltnerUpper), y(bar.keltnerLower), fill);
    }

    // Candles, then the series over them, in one batch: the series go out
    // together (on a software GL, as one picture).
    kept.series.Restart();
    // The recording order is the drawing order: candles first, then the averages, the EMA and the
    // bands. The translucent fills must come after the candles to tint them.
    if (!candles.empty())
        kept.series.Triangles(std::move(candles));
    for (size_t k = 0; k < averages.size(); ++k)
        if (!averages[k].empty())
            kept.series.LineStrip(std::move(averages[k]), 1, pane::PaletteColour(ChartPalette::kAverage5 + k));
    if (!ema.empty())
        kept.series.LineStrip(std::move(ema), 1, pane::PaletteColour(ChartPalette::kEma23));
    KeepBand(bands[0], kept.series, pane::PaletteColour(ChartPalette::kBollinger));
    KeepBand(bands[1], kept.series, pane::PaletteColour(ChartPalette::kBollinger));
    KeepBand(bands[2], kept.series, pane::PaletteColour(ChartPalette::kKeltner));
}

template<class Bar>
void PaintMainChart(const ChartState<Bar>& s, VisualComponent* panel)
{
    if (!panel || s.Bars().empty())
        return;
    panel->Canvas.SetClipRect(nullptr);
    const float px = float(panel->Left), py = float(panel->Top), pw = float(panel->Width), ph = float(panel->Height);
    const float range = s.kScale.priceTop - s.kScale.priceBottom;
    // A flat or missing price range would divide by zero in the mapping, so the whole chart is
    // skipped, including its grid.
    if (!(range > 0) || ph <= 0)
        return;
    auto y = [&](float v) { return (s.kScale.priceTop - v) * ph / range; };

    // Grid and price axis.
    if (s.numLabel)
        s.numLabel->Font.TextColor = { 1, 1, 1, 1 };
    // The lines in one call, then their labels (right of the panel: the
    // two never meet).
    {
        GLBatch grid;
        for (int32_t i = 0; i < kPaintGridLines; ++i) {
            // The integer division by 4 comes after the multiplication, so the last line falls
            // exactly on the bottom edge: a height of 402 gives 0, 100, 201, 301 and 402. The
            // labels below repeat the same formula to stay on their lines.
            const float gy = py + float(panel->Height * i / (kPaintGridLines - 1));
            grid.Line(px, gy, px + pw, gy, 1, pane::GridGrey);
        }
    }
    for (int32_t i = 0; s.numLabel && i < kPaintGridLines; ++i) {
        const int32_t dy = panel->Height * i / (kPaintGridLines - 1);
        PaintStampLabel(s.numLabel, panel->Left + panel->Width, panel->Top + dy - s.numLabel->Height / 2,
                        GetText(kPaintPriceText, double(s.kScale.priceTop - range * float(i) * 0.25f)));
    }

    const int32_t first = s.first, count = s.count;
    const float dateWidth = float(WidthOf(s.dateLabel));
    const int32_t dateTop = panel->Top + panel->Height;
    const VCColor& bandColour = ChartPalette::Instance().Get(ChartPalette::kBollinger);
    // This fill, made from the Bollinger colour, is passed on for all three bands, so the Keltner
    // channel differs from the others in its lines and not in its fill.
    const pane::Rgba fill { uint8_t(bandColour.r * 255), uint8_t(bandColour.g * 255), uint8_t(bandColour.b * 255),
                            kPaintBandFillAlpha };
    // The cast gives null both for a missing control and for one of another type. Either way
    // markerWidth becomes -1, and BuildMainChart then records no markers.
    const auto* marker = dynamic_cast<VCBitPanel*>(s.trianglePanel);
    // The average markers' width, or -1 when there are none to draw.
    const int32_t markerWidth = marker && marker->Glyph.Bitmap ? marker->Width : -1;
    // The bars in view: up to the first that starts past the panel.
    int32_t inView = 0;
    // The count feeds the key and the build, so a bar that lies past the right edge can change
    // without forcing a rebuild.
    while (inView < count && !((float(inView) + 0.5f) * s.barStep - s.barStep / 2 > pw))
        ++inView;

    MainChartKept made;
    MainChartKept& kept = s.keptMain ? *s.keptMain : made;
    // The key is swapped in after the build, so that the kept key describes the shapes that are
    // now stored.
    if (!SameMainChart(s, panel, inView, dateWidth, fill, markerWidth, kept)) {
        BuildMainChart(s, panel, inView, dateWidth, fill, markerWidth, kept);
        kept.key.swap(kept.next);
    }

    // What the bars mark on the way, drawn after them in kinds (each kind in
    // one call where it can): month dividers, their dates under the panel,
    // SAR dots, then the average markers at the panel's foot.
    {
        GLBatch dividers;
        for (const float x : kept.dividers)
            dividers.Line(x, py, x, py + ph, 1, pane::DividerGrey);
    }
    for (const MainChartKept::DateMark& mark : kept.dates)
        PaintStampLabel(s.dateLabel, mark.left, dateTop, mark.text);
    // No null test is needed for dotPanel in this loop: dots are recorded only when it exists, and
    // the key holds whether it did, so losing the control empties the list through a rebuild.
    for (const MainChartKept::Dot& dot : kept.dots) {
        s.dotPanel->Width = s.dotPanel->Height = dot.size;
        DrawControlPlaced(s.dotPanel, dot.left, dot.top);
    }
    // Likewise marker is not null here, since a mark is recorded only for a markerWidth of 0 or
    // more. Its height is read now and so needs no place in the key.
    for (const MainChartKept::AverageMark& mark : kept.averageMarks) {
        panel->Canvas.Color = ChartPalette::Instance().Get(ChartPalette::kAverage5 + mark.slot);
        panel->Canvas.MoveTo(mark.x, panel->Height - marker->Height);
        panel->Canvas.DrawGlyphSized(marker->Width, marker->Height, &marker->Glyph, true);
    }

    {
        // The series come after the dividers, dates, dots and markers, so candles and lines lie
        // over all of them.
        GLBatch series;
        kept.series.Replay(series);
    }

    // The highest and lowest marks, kept inside the panel.
    if (s.markLabel) {
        const int32_t hw = s.markLabel->Width / 2;
        const int32_t mh = s.markLabel->Height;
        GLBatch frame;
        for (int32_t i = 0; i < count; ++i) {
            float cx = (float(i) + 0.5f) * s.barStep;
            if (cx - s.barStep / 2 > pw)
                break;
            // The scale's two indices count from the first bar of the window, not of the list. If
            // both name the same bar, the high mark is chosen and no low mark is drawn.
            const bool high = i == s.kScale.highBarIndex;
            if (!high && i != s.kScale.lowBarIndex)
                continue;
            const Bar& bar = s.Bars()[size_t(first + i)];
            // The centre is moved so that the label fits between the panel's sides: with a label
            // of 50 on a panel of 400 it stays within 25 to 375.
            if (cx < float(hw))
                cx = float(hw);
            else if (cx > pw - float(hw))
                cx = pw - float(hw);
            const float yv = y(high ? bar.high : bar.low);
            // The high label sits on top of its price and the low label hangs below it, so neither
            // covers the candle it names.
            const float top = high ? yv - float(mh) : yv;
            PaintStampLabel(s.markLabel, int32_t(px + cx - float(hw)), int32_t(py + top),
                       GetText(kPaintPriceText, double(high ? bar.high : bar.low)));
            frame.RectOutline(px + float(int32_t(cx - float(hw))), py + float(int32_t(top)),
                              float(s.markLabel->Width), float(mh), 1,
                              high ? chart_marks::kHighFrame : chart_marks::kLowFrame);
            frame.Flush(); // after its label, held with the display's texts
        }
    }

    // The crosshair.
    if (s.cursorOn && s.cursorX >= 0 && s.cursorY >= 0) {
        GLBatch lines;
        // The vertical line runs on past the main chart to the bottom of bgPanel, whereas the
        // horizontal one stays within the panel's width.
        lines.Line(px + float(s.cursorX), py, px + float(s.cursorX), float(BottomOf(s.bgPanel)), 1, kPaintCrosshair);
        lines.Line(px, py + float(s.cursorY), px + pw, py + float(s.cursorY), 1, kPaintCrosshair);
        // The lines are sent out before the tags, so the tags are drawn over them where they meet.
        lines.Flush();
        PaintCursorTags(s, panel, s.cursorX, s.cursorY, s.cursorDate, s.cursorPrice);
    }
}

template<class Bar>
void PaintRealtime(const ChartState<Bar>& s, VisualComponent* panel)
{
    if (!panel)
        return;
    // The axis labels' positions are measured on realTimePanel, and this painter may draw into a
    // panel of another size. Both sizes are needed to convert them: a position of 50 on a height
    // of 200 becomes 100 on a panel 400 high.
    const int32_t rw = WidthOf(s.realTimePanel), rh = HeightOf(s.realTimePanel);
    const float px = float(panel->Left), py = float(panel->Top), pw = float(panel->Width), ph = float(panel->Height);
    panel->Canvas.SetClipRect(nullptr); // the axis labels stand outside the panel
    pane::PaneClip clip(panel);
    GLBatch& shapes = clip.Shapes();

    // Price axis.
    const auto& priceLabels = s.realtime.realtimePriceLabels;
    // The middle entry stands for the reference price: with 5 labels it is index 2. Entries before
    // it are coloured as rises and those after it as falls, so the list must run from the highest
    // price down.
    const size_t mid = priceLabels.size() / 2;
    const int32_t numLeft = panel->Left + panel->Width;
    const int32_t numTop = s.numLabel ? panel->Top - s.numLabel->Height / 2 : 0;
    // The grid first, then the axis labels outside the panel in one go
    // (they never meet the clipped grid, so the order between them shows
    // nowhere, and the labels' texts go out together).
    auto priceY = [&](size_t i) { return rh > 0 ? panel->Height * priceLabels[i].position / rh : 0; };
    auto timeX = [&](const AxisLabel& label) { return rw > 0 ? panel->Width * label.position / rw : 0; };
    for (size_t i = 0; i < priceLabels.size(); ++i) {
        const float dy = float(priceY(i));
        pane::LevelLine(shapes, px, px + pw, py + dy, i == mid ? chart_colours::kWhite : pane::GridGrey);
    }
    for (const AxisLabel& label : s.realtime.realtimeTimeLabels) {
        const float dx = float(timeX(label));
        pane::UprightLine(shapes, px + dx, py, py + ph, pane::GridGrey);
    }
    clip.Outside();
    for (size_t i = 0; s.numLabel && i < priceLabels.size(); ++i) {
        s.numLabel->Caption = priceLabels[i].text;
        s.numLabel->Font.TextColor = i < mid ? VCColor { kPaintRtUp.r, kPaintRtUp.g, kPaintRtUp.b, 1 }
                                     : i > mid ? VCColor { kPaintRtDown.r, kPaintRtDown.g, kPaintRtDown.b, 1 }
                                               : VCColor { 1, 1, 1, 1 };
        const int32_t top = numTop + priceY(i);
        if (i == mid) {
            // The box is filled before the label is placed, so the text lies on top of it.
            GLBatch box;
            box.FillRect(float(numLeft), float(top), float(s.numLabel->Width), float(s.numLabel->Height),
                         kPaintRtReferenceBox);
        }
        DrawControlPlaced(s.numLabel, numLeft, top);
    }
    // The label control is shared with the other painters, so the last axis colour must not remain
    // on it.
    if (s.numLabel)
        s.numLabel->Font.TextColor = { 1, 1, 1, 1 };

    // Time axis.
    for (const AxisLabel& label : s.realtime.realtimeTimeLabels) {
        if (!s.dateLabel)
            break;
        s.dateLabel->Caption = label.text;
        DrawControlPlaced(s.dateLabel, panel->Left - s.dateLabel->Width / 2 + timeX(label), panel->Top + panel->Height);
    }
    // From here on the curve and its fill must be cut at the panel again. Each later step outside
    // the clip is likewise paired with a return to it.
    clip.Inside();

    if (s.Minutes().empty()) {
        if (s.emptyLabel) {
            clip.Outside();
            s.emptyLabel->Draw();
            clip.Inside();
        }
        return;
    }

    const float top = s.realtime.realtimeTop, span = s.realtime.realtimeTop - s.realtime.realtimeBottom;
    if (!(span > 0) || ph <= 0)
        return;
    // This is pixels per second of the session, as minuteSlot counts seconds. With a width of 540
    // and 16200 seconds a minute takes 2 pixels.
    const float xs = pw / float(s.sessionSeconds);
    auto y = [&](float v) { return (top - v) * ph / span; };
    const float refY = y(s.referencePrice);
    pane::Rgba upFill {}, downFill {};
    PaintRtColour(upFill, kPaintRtUp, 0);
    PaintRtColour(downFill, kPaintRtDown, 0);
    GLColoredList fill;
    fill.reserve(s.Minutes().size() * 2 + 8);
    auto vertex = [&](float x, float yy, pane::Rgba c, uint8_t alpha) {
        fill.push_back({ px + x, py + yy, c.r, c.g, c.b, alpha });
    };
    GLPointList upSegments, downSegments, flatSegments;
    auto segment = [&](float x1, float y1, float x2, float y2, const GLColor& c) {
        // The list is chosen by the address of the colour, not by its value, so callers have to
        // pass the named constants themselves. A copy with equal channels would end up among the
        // white segments.
        GLPointList& list = &c == &kPaintRtUp ? upSegments : &c == &kPaintRtDown ? downSegments : flatSegments;
        list.push_back({ px + x1, py + y1 });
        list.push_back({ px + x2, py + y2 });
    };
    float xPrev = 0, yPrev = 0;
    for (size_t i = 0; i < s.Minutes().size(); ++i) {
        const Bar& m = s.Minutes()[i];
        const float x = (float(m.minuteSlot) + kPaintRtSlotNudge) * xs;
        const float yi = y(m.close);
        const bool above = m.close > s.referencePrice;
        if (i > 0 && x >= 0) {
            // A product of 0 or more means that both ends lie on one side of the reference line or
            // touch it, so a single colour is enough.
            if ((yi - refY) * (yPrev - refY) >= 0) {
                const GLColor* c = above ? &kPaintRtUp : m.close < s.referencePrice ? &kPaintRtDown : nullptr;
                // The minute closed exactly on the reference, so the segment takes the colour of
                // the side it came from. Larger y is lower on the screen, hence a yPrev above refY
                // means falling. If both ends are on the line it is white.
                if (!c)
                    c = yPrev > refY ? &kPaintRtDown : yPrev < refY ? &kPaintRtUp : &chart_colours::kWhite;
                segment(xPrev, yPrev, x, yi, *c);
            } else {
                // This finds where the segment cuts the reference line. From (10, 40) to (14, 80)
                // with the line at 60 it gives x = 12. The divisor cannot be 0, because this
                // branch needs ends on opposite sides.
                const float xc = xPrev + (x - xPrev) * (refY - yPrev) / (yi - yPrev);
                segment(xPrev, yPrev, xc, refY, above ? kPaintRtDown : kPaintRtUp);
                segment(xc, refY, x, yi, above ? kPaintRtUp : kPaintRtDown);
                // Two vertices at the crossing, first in the old side's colour and then in the new
                // one's, switch the strip without blending red into green. Both have alpha 0, as
                // the fill fades out at the line.
                vertex(xc, refY, above ? downFill : upFill, 0);
                vertex(xc, refY, above ? upFill : downFill, 0);
            }
        }
        // The fill grows denser with the distance from the reference line and is full at half the
        // panel's height. On a panel 200 high, 50 pixels give 50 * 511 / 200 = 127; anything past
        // half the height is held at 255. The sign makes the distance positive on either side.
        const float a = (yi - refY) * (above ? -511.0f : 511.0f) / ph;
        const uint8_t alpha = uint8_t(std::clamp(int32_t(a), 0, 255));
        // Each minute adds its point on the curve and then the one below or above it on the
        // reference line. The strip relies on this alternation, and the two crossing vertices keep
        // it in step.
        vertex(x, yi, above ? upFill : downFill, alpha);
        vertex(x, refY, above ? upFill : downFill, 0);
        xPrev = x;
        yPrev = yi;
    }
    if (!downSegments.empty())
        shapes.Lines(downSegments, 1, kPaintRtDown);
    if (!upSegments.empty())
        shapes.Lines(upSegments, 1, kPaintRtUp);
    if (!flatSegments.empty())
        shapes.Lines(flatSegments, 1, chart_colours::kWhite);
    // One minute alone gives two vertices, too few for a triangle.
    if (fill.size() >= 3)
        pane::DrawStrip(shapes, fill);

    // The average line and the high and low marks.
    GLPointList average;
    for (size_t i = 0; i < s.Minutes().size(); ++i) {
        const Bar& m = s.Minutes()[i];
        const float x = (float(m.minuteSlot) + kPaintRtSlotNudge) * xs;
        if (i > 0 && x >= 0) {
            const Bar& before = s.Minutes()[i - 1];
            // The points go in as separate pairs, previous minute and this one, so a minute passed
            // over by the test above adds no segment of its own.
            average.push_back({ px + (float(before.minuteSlot) + kPaintRtSlotNudge) * xs, py + y(before.averagePrice) });
            average.push_back({ px + x, py + y(m.averagePrice) });
        }
    }
    if (!average.empty())
        shapes.Lines(average, 1, kPaintRtAverage);
    const int32_t highIndex = s.realtime.realtimeHighIndex, lowIndex = s.realtime.realtimeLowIndex;
    for (int32_t which : { highIndex, lowIndex }) {
        const bool high = which == highIndex;
        if (!s.markLabel || which < 0 || size_t(which) >= s.Minutes().size() || (!high && lowIndex == highIndex))
            continue;
        const Bar& m = s.Minutes()[size_t(which)];
        const float x = (float(m.minuteSlot) + kPaintRtSlotNudge) * xs;
        if (x < 0)
            continue;
        int32_t lx = int32_t(x - float(s.markLabel->Width / 2));
        // The tag is held between the panel's left and right edges, in panel coordinates; the
        // panel's offset is added when it is drawn.
        lx = lx < 0 ? 0 : std::min(lx, panel->Width - s.markLabel->Width);
        const float value = high ? m.high : m.low;
        const float yv = y(value);
        // The tag also keeps clear of the reference line: a high that lies under it puts its tag
        // above the line, and a low that lies over it puts its tag below.
        const int32_t tagTop = high ? int32_t(std::min(refY, yv) - float(s.markLabel->Height))
                                    : int32_t(std::max(refY, yv));
        // A thin line joins the minute's close on the curve to the actual high or low, which the
        // curve of closes does not reach by itself.
        shapes.Line(px + x, py + y(m.close), px + x, py + yv, 1, RealtimePriceColor(value, s.referencePrice));
        clip.Outside();
        s.markLabel->Caption = pane::Format("%.02f", double(value));
        DrawControlPlaced(s.markLabel, panel->Left + lx, panel->Top + tagTop);
        {
            GLBatch frame;
            frame.RectOutline(float(panel->Left + lx), float(panel->Top + tagTop), float(s.markLabel->Width),
                              float(s.markLabel->Height), 1, high ? chart_marks::kHighFrame : chart_marks::kLowFrame);
        }
        clip.Inside();
    }

    // The crosshair.
    if (s.realtimeCursorOn && s.realtimeCursorX >= 0 && s.realtimeCursorY >= 0) {
        const float cx = float(s.realtimeCursorX), cy = float(s.realtimeCursorY);
        shapes.Line(px + cx, py, px + cx, py + ph, 1, chart_colours::kWhite);
        shapes.Line(px, py + cy, px + pw, py + cy, 1, chart_colours::kWhite);
        clip.Outside();
        PaintCursorTags(s, panel, s.realtimeCursorX, s.realtimeCursorY, s.realtimeCursorTime,
                        s.realtimeCursorPrice);
        clip.Inside();
    }
}

template<class Bar>
void PaintRealtimeVolume(const ChartState<Bar>& s, VisualComponent* panel)
{
    if (!panel || s.Minutes().empty())
        return;
    const int32_t M = s.realtime.realtimeAmountMax;
    // No minute reaches one unit: the mapping would divide by zero.
    if (M <= 0)
        return;
    panel->Canvas.SetClipRect(nullptr);
    pane::PaneClip clip(panel);
    const float px = float(panel->Left), py = float(panel->Top), ph = float(panel->Height);
    const float xs = float(panel->Width) / float(s.sessionSeconds);
    // Half of three quarters of a minute is 22.5 seconds. At 2 pixels per minute the half width is
    // 0.75, so the column is 1.5 pixels wide with a gap of half a pixel.
    const float half = float(kPaintRtMinute) * xs * kPaintRtVolumeShare * 0.5f;
    GLColoredList columns;
    columns.reserve(s.Minutes().size() * 6);
    for (const Bar& m : s.Minutes()) {
        const float x = (float(m.minuteSlot) + kPaintRtSlotNudge) * xs;
        if (x < 0)
            continue;
        // The value is mapped in double because amounts can exceed what a float holds exactly. A
        // minute equal to the maximum reaches the panel's top, and one of 0 has no height.
        const float top = float(double(py) + (double(M) - MinuteVolume(m)) * double(ph) / double(M));
        pane::AppendColumn(columns, px + x - half, px + x + half, top, py + ph, kPaintRtVolume);
    }
    PaintColumns(clip, columns);
}


#undef BIGK_SLOT_TEST

template<class Bar>
int32_t PickRealtimeMinute(const std::vector<Bar>& minutes, int32_t pointerX, int32_t width, int32_t sessionSeconds)
{
    // The result is an index into minutes, with -1 for none. The list has to be in time order,
    // since the first and last entries on the chart are treated as its left and right ends.
    if (minutes.empty() || sessionSeconds <= 0)
        return -1;
    const float W = float(width);
    const float xs = W / float(sessionSeconds);
    // Half a minute on either side makes neighbouring bands meet. At 2 pixels per minute, slot 600
    // stands just past 20 and slot 660 just past 22: the pointer at 21 falls in the first band
    // and, thanks to the nudge, just outside the second.
    const float band = 30 * xs;
    const float px = float(pointerX);
    int32_t firstShown = -1, lastShown = -1;
    for (size_t i = 0; i < minutes.size(); ++i) {
        const float x = (float(minutes[i].minuteSlot) + kPaintRtSlotNudge) * xs;
        if (x < 0 || x > W + 0.5f)
            continue;
        if (firstShown < 0)
            firstShown = int32_t(i);
        lastShown = int32_t(i);
        // The first band that holds the pointer wins, so where two overlap the earlier minute is
        // picked.
        if (x - band <= px && px <= x + band)
            return int32_t(i);
    }
    // A minute with a negative x is never selected: the ends are the first
    // and last minutes on the chart.
    if (lastShown < 0)
        return -1;
    auto xOf = [&](int32_t i) { return (float(minutes[size_t(i)].minuteSlot) + kPaintRtSlotNudge) * xs; };
    // A pointer past the last minute selects it, and one before the first selects that, so the
    // cursor sticks to the ends of the curve. A pointer in a gap between minutes belongs to
    // neither case and gives -1.
    if (px > xOf(lastShown))
        return lastShown;
    if (px < xOf(firstShown))
        return firstShown;
    return -1;
}

RealtimeCursorPlace PlaceRealtimeCursor(int32_t minuteSlot, float close, const RealtimeScale& scale, int32_t width,
                                        int32_t height, int32_t sessionSeconds)
{
    RealtimeCursorPlace place;
    if (sessionSeconds <= 0)
        return place;
    // The half added here is half a second, not half a minute, so it barely moves the result: slot
    // 8100 of 16200 on a width of 540 gives 270.
    place.x = int32_t((float(minuteSlot) + 0.5f) * float(width) / float(sessionSeconds));
    const float span = scale.realtimeTop - scale.realtimeBottom;
    // With a top of 110, a bottom of 90 and a height of 200, a close of 105 gives 50. An empty
    // scale gives -1, and PaintRealtime draws no crosshair for a negative y.
    place.y = span > 0 ? int32_t((scale.realtimeTop - close) * float(height) / span) : -1;
    place.price = close;
    return place;
}

// The template bodies live in this source file, so each bar record needs its explicit
// instantiation here to be usable from elsewhere. A new painter template or a third record must be
// added to this list or linking fails. PaintAmountChart is absent because it is an ordinary
// function for BigKBar.
#define BIGK_PAINTERS(Bar)                                                                                            \
    template void PaintMainChart(const ChartState<Bar>&, VisualComponent*);                                           \
    template void PaintVolumeChart(const ChartState<Bar>&, VisualComponent*);                                         \
    template void PaintKdjChart(const ChartState<Bar>&, VisualComponent*);                                            \
    template void PaintMacdChart(const ChartState<Bar>&, VisualComponent*);                                           \
    template void PaintRsiChart(const ChartState<Bar>&, VisualComponent*);                                            \
    template void PaintDmiChart(const ChartState<Bar>&, VisualComponent*);                                            \
    template void PaintAtrChart(const ChartState<Bar>&, VisualComponent*);                                            \
    template void PaintBiasChart(const ChartState<Bar>&, VisualComponent*);                                           \
    template void PaintBreakoutChart(const ChartState<Bar>&, VisualComponent*);                                       \
    template void PaintRealtime(const ChartState<Bar>&, VisualComponent*);                                            \
    template void PaintRealtimeVolume(const ChartState<Bar>&, VisualComponent*);                                      \
    template int32_t PickRealtimeMinute(const std::vector<Bar>&, int32_t, int32_t, int32_t);
BIGK_PAINTERS(BigKBar)
BIGK_PAINTERS(FutureBigKBar)
#undef BIGK_PAINTERS

} // namespace bigk
