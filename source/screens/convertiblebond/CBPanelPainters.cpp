/*
 * Works out the value ranges of the bond chart's panels and draws the fifteen panel kinds.
 * ComputeScales and FindMilestoneBands read the bars of the visible window, and PaintPanel picks
 * the painter for a kind. The painters trust the ranges they are given, so ComputeScales has to
 * run first for the same bars and window. A painter clears the lists, sets up a CbPlot and then
 * its clip, draws the axes, fills the lists and sends them. The axis labels follow when the plot
 * is destroyed.
 */
#include "screens/convertiblebond/CBPanelPainters.h"

#include "chart/PaneDrawing.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/ChartScale.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VisualComponent.h"
#include "screens/pageframe/StratCentredAxis.h"
#include "screens/pageframe/StratHighLowSlots.h"
#include "screens/stockchart/VisibleExtents.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace cbpanel {

namespace {

constexpr float kCbBodyShare = 0.375f; // half the body: bodies are 0.75 of the bar width
constexpr int32_t kCbMarkReach = 5; // a milestone band reaches five bars either side
constexpr float kCbZoneHigh = 80;
constexpr float kCbZoneLow = 20;
// Starting ends of an empty extent, deliberately the wrong way round: the first value taken
// replaces both. An extent that took nothing keeps its top below its bottom, which later checks
// rely on.
constexpr float kCbStartMax = -999999;
constexpr float kCbStartMin = 999999;
constexpr int32_t kCbPriceText = 9;
constexpr int32_t kCbBreakoutAxisText = 16; // plain "%d": a figure keeps its sign and no padding
constexpr int32_t kCbBiasAxisText = 16;


// The plot of one panel and its value-to-row rule.
struct CbPlot {
    // Kept by reference and read again in the destructor, so the input must outlive the plot.
    const PanelInput& in;
    float x;      // panel left
    float width;  // panel width
    float top;    // plot top T
    float height; // plot height h

    explicit CbPlot(const PanelInput& input)
        : in(input)
        , x(float(input.panel->Left))
        , width(float(input.panel->Width))
        , top(float(input.panel->Top + input.top))
        , height(input.height)
    {
    }
    // The axis labels stand right of the panel, clear of its shapes: they are
    // drawn together once the panel's clip (declared after the plot) has sent
    // the shapes and gone, so a panel costs one call for its shapes and one
    // for its labels rather than two per axis line.
    ~CbPlot()
    {
        VCLabel* label = in.numLabel;
        if (!label)
            return;
        for (const auto& [caption, y] : m_labels) {
            label->Caption = caption;
            // DrawAt takes an offset from the label's own place, so 0 keeps its left edge and Top
            // is subtracted. For row 100, a height of 20 and a Top of 30 the offset is 100 - 10 -
            // 30 = 60, which centres the label on the row.
            label->DrawAt(0, int32_t(y - float(label->Height / 2)) - label->Top);
        }
    }
    // A copy would draw the collected labels a second time when it is destroyed.
    CbPlot(const CbPlot&) = delete;
    CbPlot& operator=(const CbPlot&) = delete;
    const BondBar& Bar(int32_t i) const { return (*in.bars)[size_t(in.window.first + i)]; }
    int32_t Absolute(int32_t i) const { return in.window.first + i; }
    // Slots that hold a bar.
    int32_t Slots() const
    {
        // The window may reach past the last bar: 60 slots from bar 100 of 130 bars leave 30, and
        // a window that starts beyond the end leaves 0.
        return std::max(0, std::min(in.window.count, int32_t(in.bars->size()) - in.window.first));
    }
    // The middle of the slot: with bars 8 wide, slot 3 is centred 28 right of the panel's left
    // edge.
    float Centre(int32_t i) const { return x + (float(i) + 0.5f) * in.window.barWidth; }
    float HalfBody() const { return kCbBodyShare * in.window.barWidth; }
    // Maps M to the top of the plot and m to its bottom. With top 10, height 100 and the range 50
    // to 0, a value of 20 lands on row 10 + 30 * 100 / 50 = 70. M and m must differ, so painters
    // test that before they call it.
    static float Row(float top, float height, float v, float M, float m) { return top + (M - v) * height / (M - m); }
    float Row(float v, float M, float m) const { return Row(top, height, v, M, m); }
    // An axis line at fraction f of the plot on a whole row, with its label.
    void Axis(pane::PaneClip& clip, float f, const std::string& caption, bool labelled = true) const
    {
        // Only the distance from the top is cut to a whole number: half of a height of 75 gives
        // 37, not 37.5.
        AxisAt(clip, top + float(int32_t(f * height)), caption, labelled);
    }
    void AxisAt(pane::PaneClip& clip, float y, const std::string& caption, bool labelled = true) const
    {
        pane::GridLine(clip, in.panel, y);
        if (labelled)
            m_labels.emplace_back(caption, y);
    }

private:
    // Mutable because the painters hold the plot as const while the axis calls still collect
    // labels.
    mutable std::vector<std::pair<std::string, float>> m_labels; // drawn when the plot goes
};

std::string CbTwoDecimals(float v) { return pane::Format("%.02f", double(v)); }

void CbDrawLines(pane::PaneClip& clip, const PanelLists& lists, std::initializer_list<size_t> entries)
{
    size_t n = 0;
    for (size_t entry : entries) {
        if (!lists.lines[n].empty())
            pane::DrawLine(clip.Shapes(), lists.lines[n], pane::PaletteColour(entry));
        // Counted for empty lines too, so that each palette entry stays paired with the line list
        // at its own position.
        ++n;
    }
}

void CbDrawShapes(pane::PaneClip& clip, const PanelLists& lists)
{
    if (!lists.shapes.empty())
        clip.Shapes().Triangles(lists.shapes);
}

// The signed histogram of kinds 2 to 6, 8 and 14 on the range (M, m).
template <class Value>
void CbHistogram(const CbPlot& plot, pane::PaneClip& clip, PanelLists& lists, float M, float m, bool wholeLabels,
                 bool wholeZeroRow, const Value& value)
{
    const auto label = [wholeLabels](float v) {
        return wholeLabels ? pane::FormatInt(int64_t(v)) : CbTwoDecimals(v);
    };
    plot.Axis(clip, 0, label(M));
    plot.Axis(clip, 1, label(m));
    // A range without height, such as all zeros, keeps its two axis lines but gets no zero line
    // and no columns, since the steps below divide by M - m.
    if (M == m)
        return;
    // The heights above and below the zero row. For the range 300 to -300 and a plot 120 high both
    // are 60.
    const float z = M * plot.height / (M - m);
    const float below = -m * plot.height / (M - m);
    plot.AxisAt(clip, plot.top + (wholeZeroRow ? float(int32_t(z)) : z), "0");
    const float half = plot.HalfBody();
    for (int32_t i = 0; i < plot.Slots(); ++i) {
        if (!plot.in.window.InView(i))
            continue;
        const float v = value(plot.Bar(i));
        float y0 = 0;
        int32_t a = 0;
        pane::Rgba colour = pane::Rising;
        if (v > 0 && M != 0) {
            // With those figures a value of 150 gives a column 30 high that starts at row 30 and
            // ends on the zero row. A value of -150 is also 30 high but hangs down from row 60.
            a = int32_t(v * z / M);
            y0 = plot.top + float(int32_t(z - float(a)));
        } else if (v < 0 && m != 0) {
            a = int32_t(v * below / m);
            y0 = plot.top + float(int32_t(z));
            colour = pane::Falling;
        }
        // Heights are cut to whole rows, so a value of 4 in that example, 0.8 of a row, draws
        // nothing.
        if (a > 0) {
            const float cx = plot.Centre(i);
            pane::AppendColumn(lists.shapes, cx - half, cx + half, y0, y0 + float(a), colour);
        }
    }
}

// Whole-number columns of institutional series `series`; `Bar` is the
// class that declares the field (ChartBar or BondBar).
template<typename Bar>
void CbIntHistogram(const PanelInput& in, PanelLists& lists, int32_t series, int32_t Bar::*field,
                    bool wholeZeroRow = false)
{
    lists.Clear();
    const CbPlot plot(in);
    pane::PaneClip clip(in.panel);
    // The ranges lie in pairs, top before bottom: series 2 has its top at index 4 and its bottom
    // at index 5.
    const float M = float(in.scales->institutional[size_t(2 * series)]);
    const float m = float(in.scales->institutional[size_t(2 * series + 1)]);
    CbHistogram(plot, clip, lists, M, m, true, wholeZeroRow, [field](const BondBar& b) { return float(b.*field); });
    CbDrawShapes(clip, lists);
}

// Volume columns of kinds 1 and 13 on the whole-number top C.
template <class Close, class Volume>
void CbVolume(const PanelInput& in, PanelLists& lists, int32_t C, bool labelled, const Close& close,
              const Volume& volume)
{
    lists.Clear();
    const CbPlot plot(in);
    pane::PaneClip clip(in.panel);
    plot.Axis(clip, 0, pane::FormatInt(C), labelled);
    // The middle label is cut to a whole number: a top of 25 shows 12.
    plot.Axis(clip, 0.5f, pane::FormatInt(int32_t(0.5f * float(C))), labelled);
    plot.Axis(clip, 1, pane::FormatInt(0), labelled);
    // `labelled` is also the sign that there is something to plot. Without it the plain axis lines
    // remain and no columns are added; a top of 0 would be a division by zero below.
    if (C <= 0 || !labelled)
        return;
    const float bottom = plot.top + plot.height;
    const float half = plot.HalfBody();
    for (int32_t i = 0; i < plot.Slots(); ++i) {
        if (!in.window.InView(i))
            continue;
        const BondBar& bar = plot.Bar(i);
        const int32_t v = volume(bar);
        const float y0 = plot.top + float(C - v) * plot.height / float(C);
        if (!(y0 < bottom))
            continue; // no volume: no column of zero height
        const int32_t n = plot.Absolute(i);
        // The colour compares this close with the one before, which may lie left of the window,
        // hence the index into all bars. The very first bar has nothing before it and counts as
        // unchanged.
        const pane::Rgba colour = n == 0 ? pane::Unchanged : pane::ChangeColour(close(bar), close((*in.bars)[size_t(n - 1)]));
        const float cx = plot.Centre(i);
        pane::AppendColumn(lists.shapes, cx - half, cx + half, y0, bottom, colour);
    }
    CbDrawShapes(clip, lists);
}

// The lines (and zone strips) of kinds 7 to 10 over every slot.
struct CbLineKind {
    float M;
    float m;
    bool zones;
};

template <size_t N, class Values>
void CbLines(const CbPlot& plot, pane::PaneClip& clip, PanelLists& lists, const CbLineKind& kind,
             const std::array<size_t, N>& colours, const Values& values, bool skipAllZero)
{
    // The fills come in two runs of N, the high zones first: with three series, series 1 uses
    // fills 1 and 4.
    std::vector<pane::ZoneFill> fills;
    if (kind.zones) {
        for (size_t k = 0; k < N; ++k)
            fills.emplace_back(true, kCbZoneHigh, pane::RisingZone);
        for (size_t k = 0; k < N; ++k)
            fills.emplace_back(false, kCbZoneLow, pane::FallingZone);
    }
    const float span = kind.M - kind.m;
    // Rows of the two zone limits, counted from the plot's top. On the range 110 to -10 with a
    // height of 120 they are 30 and 90.
    const float lHigh = (kind.M - kCbZoneHigh) * plot.height / span;
    const float lLow = (kind.M - kCbZoneLow) * plot.height / span;
    // Slots are not tested for being in view, so a line also has its points beyond the edge and
    // does not stop short of it.
    for (int32_t i = 0; i < plot.Slots(); ++i) {
        const std::array<float, N> v = values(plot.Bar(i));
        // A bar whose values are all 0 or less adds no points, so bars the indicator has not
        // filled do not drag the lines down.
        if (skipAllZero && std::all_of(v.begin(), v.end(), [](float x) { return x <= 0; }))
            continue;
        const float xo = (float(i) + 0.5f) * plot.in.window.barWidth;
        for (size_t k = 0; k < N; ++k) {
            const float c = (kind.M - v[k]) * plot.height / span;
            // NaN and infinite values stay out of both the line and its zones; one such point
            // would spoil the geometry.
            if (!std::isfinite(c))
                continue;
            lists.lines[k].push_back(GLPoint { plot.x + xo, plot.top + c });
            if (kind.zones) {
                fills[k].Advance(plot.x, plot.top, xo, v[k], c, lHigh);
                fills[N + k].Advance(plot.x, plot.top, xo, v[k], c, lLow);
            }
        }
    }
    // The zones are drawn before the lines, so the lines stay visible on top of them.
    for (const pane::ZoneFill& fill : fills)
        if (!fill.Vertices().empty())
            pane::DrawStrip(clip.Shapes(), fill.Vertices());
    for (size_t k = 0; k < N; ++k)
        if (!lists.lines[k].empty())
            pane::DrawLine(clip.Shapes(), lists.lines[k], pane::PaletteColour(colours[k]));
}

// The middle axis line of kinds 9 and 10, on an unrounded row.
void CbMiddleAxis(const CbPlot& plot, pane::PaneClip& clip, float M, float m)
{
    if (M != m)
        plot.AxisAt(clip, plot.top + plot.height / 2, CbTwoDecimals(m + (M - m) / 2));
}

float CbDif(const ChartBar& b) { return b.macdSignal + b.macdOsc; }

} // namespace

// The painters append to these lists, so anything left from an earlier painting would be drawn
// again.
void PanelLists::Clear()
{
    shapes.clear();
    for (GLPointList& line : lines)
        line.clear();
}

// One pass over the bars in view gathers the extents, and each is then turned into an axis range.
// Without bars the scales keep their earlier values.
void ComputeScales(const std::vector<BondBar>& bars, const Window& window, Scales& s)
{
    if (bars.empty())
        return;
    Extent price { 0, kCbStartMin };
    HighLowSlots marks(s.highestBarOffset, s.lowestBarOffset, kCbStartMin);
    int32_t volume = 0;
    Extent bond { 0, kCbStartMin };
    float bondHighest = 0, bondLowest = kCbStartMin;
    int32_t bondVolume = 0;
    std::array<Extent, kSeries> series;
    series.fill(Extent { kCbStartMax, kCbStartMin });
    Extent macd { kCbStartMax, kCbStartMin };
    // Seeded with plus and minus 100, so the bias range can widen past that but not shrink below
    // it.
    Extent bias { -100, 100 };
    Extent dmi { kCbStartMax, kCbStartMin };
    s.bondHighestBarOffset = s.bondLowestBarOffset = 0;
    const int32_t slots = std::max(0, std::min(window.count, int32_t(bars.size()) - window.first));
    for (int32_t i = 0; i < slots; ++i) {
        if (!window.InView(i))
            continue;
        const BondBar& b = bars[size_t(window.first + i)];
        price.high = std::max(price.high, b.high);
        price.low = std::min(price.low, b.low);
        // An average of 0 or less is not filled yet and would stretch the price range down to
        // zero.
        for (float average : { b.ma20, b.ma240 })
            if (average > 0)
                price.Take(average);
        marks.Take(b.high, b.low, i);
        volume = std::max(volume, b.volume);
        // Days without a bond bar carry zeros; they are left out so that they do not pull the
        // bond's low to 0.
        if (b.bondHigh > 0)
            bond.high = std::max(bond.high, b.bondHigh);
        if (b.bondLow > 0)
            bond.low = std::min(bond.low, b.bondLow);
        // The filled bond averages widen the bond range too.
        for (float average : { b.bondMa5, b.bondMa10, b.bondMa20 })
            if (average > 0)
                bond.Take(average);
        // The strict comparison keeps the first of several equal highs. The offset is a slot of
        // the window, not an index into the bars, and the candle painter compares it with its own
        // slot.
        if (b.bondHigh > 0 && b.bondHigh > bondHighest) {
            bondHighest = b.bondHigh;
            s.bondHighestBarOffset = i;
        }
        if (b.bondLow > 0 && b.bondLow < bondLowest) {
            bondLowest = b.bondLow;
            s.bondLowestBarOffset = i;
        }
        bondVolume = std::max(bondVolume, b.bondVolume);
        // The order must match the Series constants, since the painters look up their range by
        // that index.
        const int32_t values[kSeries] = { b.mainforceTotal, b.foreign, b.investment, b.selfEmploy, b.indicatorValue,
                                          b.institutionalSum };
        for (size_t k = 0; k < size_t(kSeries); ++k)
            series[k].Take(float(values[k]));
        macd.Take(b.macdSignal);
        macd.Take(CbDif(b));
        bias.Take(b.bias);
        for (float v : { b.plusDi, b.minusDi, b.adx })
            if (v > 0)
                dmi.Take(v);
    }
    std::tie(s.priceTop, s.priceBottom) = CentredAxis(price.high, price.low);
    s.volumeTop = RoundedVolumeTop(volume);
    // A bottom still at its starting value means that no bond price was seen in the window.
    s.bondInView = bond.high > 0 && bond.low < kCbStartMin;
    if (s.bondInView) {
        const float span = AxisSpanForValue(bond.high - bond.low);
        // A garbled bond price may pass any integer: held, not converted past.
        const float centre = float(ClampedInt<int64_t>(bond.high + bond.low) / 2 + 1);
        // The range lies evenly around the centre. A high of 112.5 and a low of 100 add up to
        // 212.5, which is cut to 212, halved to 106 and raised by 1 to 107.
        s.bondTop = centre + span / 2;
        s.bondBottom = centre - span / 2;
    } else {
        // A fixed centre keeps the range defined without a bond; bondInView tells the painters to
        // leave out labels and columns.
        const float span = AxisSpanForValue(0);
        s.bondTop = kNoBondCentre + span / 2;
        s.bondBottom = kNoBondCentre - span / 2;
    }
    s.bondVolumeTop = RoundedVolumeTop(bondVolume);
    for (size_t k = 0; k < size_t(kSeries); ++k) {
        // Both ends get the larger size, so zero stays in the middle: extremes of 800 and -1200
        // give 1200 and -1200. The clamp keeps the float within int32_t, as converting a larger
        // one is undefined.
        const int32_t M = ClampedInt<int32_t>(series[k].Magnitude());
        s.institutional[2 * k] = M;
        s.institutional[2 * k + 1] = -M;
    }
    s.macdTop = macd.Magnitude();
    s.macdBottom = -s.macdTop;
    // J can leave the span from 0 to 100: K 90 and D 82 make 106. The range leaves ten units of
    // room at either end.
    s.oscillatorTop = 110;
    s.oscillatorBottom = -10;
    s.percentTop = 100;
    s.percentBottom = 0;
    // With no positive value in view the top stays below the bottom, which the DMI painter takes
    // as nothing to draw.
    s.dmiTop = dmi.high;
    s.dmiBottom = dmi.low;
    // The size is cut and raised by one, so the outermost point stays inside the plot: 100 gives
    // 101 and 123.7 gives 124.
    s.biasTop = std::trunc(bias.Magnitude()) + 1;
    s.biasBottom = -s.biasTop;
}

std::array<MilestoneBand, kMilestones> FindMilestoneBands(const std::vector<BondBar>& bars, const Window& window,
                                                          const MilestoneDates& dates)
{
    std::array<int32_t, kMilestones> marks;
    marks.fill(-1);
    int32_t bidFirst = -1, bidLast = -1;
    // Positions follow the milestone constants. Bidding has no single day, so its entry is null
    // and the band comes from the begin and end dates instead.
    const std::string_view* days[kMilestones] = { &dates.approval, &dates.receive, &dates.effective, nullptr,
                                                  &dates.listing };
    const int32_t slots = std::max(0, std::min(window.count, int32_t(bars.size()) - window.first));
    for (int32_t i = 0; i < slots; ++i) {
        if (!window.InView(i, 0.5f))
            continue;
        const std::string_view day = bars[size_t(window.first + i)].dateText;
        // Only an exact match marks a slot; a milestone on a day without a bar gets no band.
        for (int32_t k = 0; k < kMilestones; ++k)
            if (days[k] && !days[k]->empty() && day == *days[k])
                marks[size_t(k)] = i;
        // Dates are compared as text, which follows the calendar only while they share one
        // fixed-width form with the year first.
        if (bidFirst < 0 && !dates.bidBegin.empty() && day >= dates.bidBegin)
            bidFirst = i;
        // The end moves on with each bar still inside the period. For bidding from the 10th to the
        // 12th and bars on the 9th, 11th, 12th and 13th, the first slot is the 11th and the last
        // the 12th.
        if (bidFirst >= 0 && !dates.bidEnd.empty() && day <= dates.bidEnd)
            bidLast = i;
    }
    const int32_t last = window.count - 1;
    // Raising the slot to 5 before subtracting keeps the start from going negative: slot 3 starts
    // at 0 and slot 20 at 15. At the other end, slot 57 of 60 stops at 59 instead of 62.
    auto start = [](int32_t i) { return std::max(i, kCbMarkReach) - kCbMarkReach; };
    auto end = [last](int32_t i) { return std::min(i + kCbMarkReach, last); };
    std::array<MilestoneBand, kMilestones> bands;
    for (int32_t k = 0; k < kMilestones; ++k)
        if (marks[size_t(k)] >= 0)
            bands[size_t(k)] = MilestoneBand { marks[size_t(k)], start(marks[size_t(k)]), end(marks[size_t(k)]) };
    // When the first bar after the start is already past the end, bidLast is still -1 and there is
    // no band.
    if (bidFirst >= 0 && bidLast >= bidFirst)
        bands[MilestoneBidding] = MilestoneBand { bidFirst, start(bidFirst), end(bidLast) };
    return bands;
}

void PaintPanelBondCandles(const PanelInput& in, PanelLists& lists)
{
    lists.Clear();
    const CbPlot plot(in);
    const Scales& s = *in.scales;
    const float M = s.bondTop, m = s.bondBottom;
    pane::PaneClip clip(in.panel);
    // With no bond price in view the axis has nothing to say.
    const bool bond = s.bondInView;
    for (int k = 0; k < 3; ++k)
        plot.Axis(clip, float(k) / 2, pane::FormatInt(int32_t(M - float(k) * (M - m) / 2)), bond);
    if (!bond || !(M > m))
        return;
    const float half = plot.HalfBody();
    for (int32_t i = 0; i < plot.Slots(); ++i) {
        if (!in.window.InView(i))
            continue;
        const BondBar& b = plot.Bar(i);
        const float cx = plot.Centre(i);
        if (b.bondClose > 0) {
            const float yc = plot.Row(b.bondClose, M, m), yo = plot.Row(b.bondOpen, M, m);
            pane::AppendCandleRows(lists.shapes, cx, 2 * half, plot.Row(b.bondHigh, M, m), plot.Row(b.bondLow, M, m),
                                   yc, yo, pane::ChangeColour(b.bondClose, b.bondOpen), pane::ThinBody::Flat);
        }
        const float averages[3] = { b.bondMa5, b.bondMa10, b.bondMa20 };
        for (size_t k = 0; k < 3; ++k)
            if (averages[k] > 0)
                lists.lines[k].push_back(GLPoint { cx, plot.Row(averages[k], M, m) });
        // When one bar holds both extremes only the highest mark is drawn, so the single label is
        // not placed twice on that bar.
        const bool highest = i == s.bondHighestBarOffset, lowest = !highest && i == s.bondLowestBarOffset;
        VCLabel* mark = in.markLabel;
        if (mark && (highest || lowest)) {
            const float value = highest ? b.bondHigh : b.bondLow;
            const float row = plot.Row(value, M, m);
            mark->Caption = GetText(kCbPriceText, double(value));
            const int32_t markLeft = int32_t(cx - float(mark->Width / 2));
            // The label of the high stands on its row and that of the low hangs below it, so
            // neither covers its candle's tip.
            const int32_t markTop = highest ? int32_t(row) - mark->Height : int32_t(row);
            // The mark is a control with a canvas frame, not a shape of the panel, so the clip is
            // left while it is drawn and entered again before the next bar.
            clip.Outside();
            DrawControlPlaced(mark, markLeft, markTop);
            in.panel->Canvas.Color = highest ? VCColor { 1, 0, 0, 1 } : VCColor { 0, 1, 0, 1 };
            // The canvas counts from the panel's own corner, so the panel's position is taken off
            // the screen coordinates.
            in.panel->Canvas.MoveTo(markLeft - in.panel->Left, markTop - in.panel->Top);
            in.panel->Canvas.FrameRect(mark->Width, mark->Height);
            clip.Inside();
        }
    }
    CbDrawShapes(clip, lists);
    // The three averages use consecutive palette entries, in the order in which their points were
    // collected.
    CbDrawLines(clip, lists, { ChartPalette::kAverage5, ChartPalette::kAverage5 + 1, ChartPalette::kAverage5 + 2 });
}

void PaintPanelVolume(const PanelInput& in, PanelLists& lists)
{
    CbVolume(in, lists, in.scales->volumeTop, true, [](const BondBar& b) { return b.close; },
             [](const BondBar& b) { return b.volume; });
}

void PaintPanelBondVolume(const PanelInput& in, PanelLists& lists)
{
    // The bond's own closes colour these columns, and without a bond in view only the plain axis
    // lines are drawn.
    CbVolume(in, lists, in.scales->bondVolumeTop, in.scales->bondInView, [](const BondBar& b) { return b.bondClose; },
             [](const BondBar& b) { return b.bondVolume; });
}

void PaintPanelMainForce(const PanelInput& in, PanelLists& lists)
{
    CbIntHistogram(in, lists, SeriesMainForce, &ChartBar::mainforceTotal, true);
}

void PaintPanelIndicatorValue(const PanelInput& in, PanelLists& lists)
{
    CbIntHistogram(in, lists, SeriesIndicator, &ChartBar::indicatorValue, false);
}

void PaintPanelForeign(const PanelInput& in, PanelLists& lists)
{
    CbIntHistogram(in, lists, SeriesForeign, &ChartBar::foreign, false);
}

void PaintPanelInvestment(const PanelInput& in, PanelLists& lists)
{
    CbIntHistogram(in, lists, SeriesInvestment, &ChartBar::investment, false);
}

void PaintPanelComposite(const PanelInput& in, PanelLists& lists)
{
    CbIntHistogram(in, lists, SeriesComposite, &BondBar::institutionalSum);
}

void PaintPanelDealers(const PanelInput& in, PanelLists& lists)
{
    lists.Clear();
    const CbPlot plot(in);
    pane::PaneClip clip(in.panel);
    const float M = float(in.scales->institutional[2 * SeriesDealers]);
    const float m = float(in.scales->institutional[2 * SeriesDealers + 1]);
    CbHistogram(plot, clip, lists, M, m, true, false, [](const BondBar& b) { return float(b.selfEmploy); });
    // The histogram has already drawn its axis lines; going on would divide by zero in Row.
    if (M == m)
        return;
    // The hedging line shares the columns' range, which ComputeScales takes from selfEmploy alone.
    for (int32_t i = 0; i < plot.Slots(); ++i)
        if (in.window.InView(i))
            lists.lines[0].push_back(GLPoint { plot.Centre(i), plot.Row(float(plot.Bar(i).selfHedging), M, m) });
    // Columns go out before the line, so the line runs over them.
    CbDrawShapes(clip, lists);
    CbDrawLines(clip, lists, { ChartPalette::kHedge });
}

void PaintPanelMacd(const PanelInput& in, PanelLists& lists)
{
    lists.Clear();
    const CbPlot plot(in);
    pane::PaneClip clip(in.panel);
    const float M = in.scales->macdTop, m = in.scales->macdBottom;
    CbHistogram(plot, clip, lists, M, m, false, false, [](const BondBar& b) { return b.macdOsc; });
    if (M == m)
        return;
    // Unlike the columns, the two lines take a point from every slot that holds a bar, in view or
    // not.
    for (int32_t i = 0; i < plot.Slots(); ++i) {
        const BondBar& b = plot.Bar(i);
        lists.lines[0].push_back(GLPoint { plot.Centre(i), plot.Row(b.macdSignal, M, m) });
        lists.lines[1].push_back(GLPoint { plot.Centre(i), plot.Row(CbDif(b), M, m) });
    }
    CbDrawShapes(clip, lists);
    CbDrawLines(clip, lists, { ChartPalette::kMacdSignal, ChartPalette::kMacdDif });
}

void PaintPanelKdj(const PanelInput& in, PanelLists& lists)
{
    lists.Clear();
    const CbPlot plot(in);
    pane::PaneClip clip(in.panel);
    const float M = in.scales->oscillatorTop, m = in.scales->oscillatorBottom;
    // On the range 110 to -10 the quarter lines fall at 80, 50 and 20, so the outer two mark the
    // limits of the shaded zones.
    for (int k = 1; k <= 3; ++k)
        plot.Axis(clip, float(k) / 4, CbTwoDecimals(M - float(k) * (M - m) / 4));
    if (M == m)
        return;
    // J is not stored in the bar but worked out here as 3K - 2D.
    CbLines<3>(plot, clip, lists, { M, m, true }, { ChartPalette::kKdK, ChartPalette::kKdD, ChartPalette::kKdJ },
               [](const BondBar& b) { return std::array<float, 3> { b.k, b.d, 3 * b.k - 2 * b.d }; }, false);
}

void PaintPanelRsi(const PanelInput& in, PanelLists& lists)
{
    lists.Clear();
    // The plot draws its labels at the label's own left edge, so placing it here puts the figures
    // just right of the panel.
    if (in.numLabel)
        in.numLabel->Left = in.panel->Left + in.panel->Width;
    const CbPlot plot(in);
    pane::PaneClip clip(in.panel);
    const float M = in.scales->percentTop, m = in.scales->percentBottom;
    // On the range 100 to 0 these fifths are 80 and 20, the zone limits; the 50 line comes from
    // CbMiddleAxis.
    for (int k : { 1, 4 })
        plot.Axis(clip, float(k) / 5, CbTwoDecimals(M - float(k) * (M - m) / 5));
    CbMiddleAxis(plot, clip, M, m);
    if (M == m)
        return;
    CbLines<2>(plot, clip, lists, { M, m, true }, { ChartPalette::kRsiShort, ChartPalette::kRsiLong },
               [](const BondBar& b) { return std::array<float, 2> { b.rsiShort, b.rsiLong }; }, false);
}

void PaintPanelDmi(const PanelInput& in, PanelLists& lists)
{
    lists.Clear();
    const CbPlot plot(in);
    pane::PaneClip clip(in.panel);
    const float M = in.scales->dmiTop, m = in.scales->dmiBottom;
    plot.Axis(clip, 0, CbTwoDecimals(M));
    plot.Axis(clip, 1, CbTwoDecimals(m));
    CbMiddleAxis(plot, clip, M, m);
    if (!(M > m))
        return; // equal, or no positive value in view
    CbLines<3>(plot, clip, lists, { M, m, false },
               { ChartPalette::kPlusDi, ChartPalette::kMinusDi, ChartPalette::kAdx },
               [](const BondBar& b) { return std::array<float, 3> { b.plusDi, b.minusDi, b.adx }; }, true);
}

void PaintPanelBias(const PanelInput& in, PanelLists& lists)
{
    lists.Clear();
    // The colour is set before the plot exists, because the labels are drawn only when the plot is
    // destroyed.
    if (in.numLabel)
        in.numLabel->Font.TextColor = VCColor { 1, 1, 1, 1 };
    const CbPlot plot(in);
    pane::PaneClip clip(in.panel);
    const float M = in.scales->biasTop, m = in.scales->biasBottom;
    // With a top of 101 the three labels are 101, 0 and -101.
    for (int k = 0; k < 3; ++k)
        plot.Axis(clip, float(k) / 2, GetText(kCbBiasAxisText, int32_t(M - float(k) * (M - m) / 2)));
    if (!(M > m))
        return;
    for (int32_t i = 0; i < plot.Slots(); ++i)
        if (in.window.InView(i) && plot.Absolute(i) > 0)
            lists.lines[0].push_back(GLPoint { plot.Centre(i), plot.Row(plot.Bar(i).bias, M, m) });
    CbDrawLines(clip, lists, { ChartPalette::kBias });
}

void PaintPanelBreakout(const PanelInput& in, PanelLists& lists)
{
    lists.Clear();
    // This panel has no range of its own: it reuses the stock's price range, and without a usable
    // one it draws nothing, not even axes.
    const float M = in.scales->priceTop, m = in.scales->priceBottom;
    if (!(M - m > 0))
        return;
    const CbPlot plot(in);
    pane::PaneClip clip(in.panel);
    for (int k = 0; k < 3; ++k)
        plot.Axis(clip, float(k) / 2, GetText(kCbBreakoutAxisText, int32_t(M - float(k) * (M - m) / 2)));
    const float half = plot.HalfBody();
    for (int32_t i = 0; i < plot.Slots(); ++i) {
        // The column spans from the previous close to this one, so the first bar of all has
        // nothing to start from.
        const int32_t n = plot.Absolute(i);
        if (!in.window.InView(i) || n == 0)
            continue;
        const BondBar& b = plot.Bar(i);
        const float yn = plot.Row(b.close, M, m), yp = plot.Row((*in.bars)[size_t(n - 1)].close, M, m);
        // The height is the distance between the two closes; equal closes still get one row, so
        // the bar stays visible.
        float h = std::fabs(yn - yp);
        if (h == 0)
            h = 1;
        // The colour follows the sign of breakout, not the direction in which the close moved.
        const pane::Rgba colour = b.breakout > 0 ? pane::Rising : b.breakout < 0 ? pane::Falling : pane::Unchanged;
        const float cx = plot.Centre(i), y0 = std::min(yn, yp);
        pane::AppendColumn(lists.shapes, cx - half, cx + half, y0, y0 + h, colour);
    }
    CbDrawShapes(clip, lists);
}

void PaintPanel(int32_t kind, const PanelInput& in, PanelLists& lists)
{
    using Painter = void (*)(const PanelInput&, PanelLists&);
    // The position in the table is the panel kind, so entries must keep the order of the kind
    // constants.
    static constexpr Painter painters[kKinds] = {
        PaintPanelBondCandles, PaintPanelVolume, PaintPanelMainForce, PaintPanelIndicatorValue, PaintPanelForeign,
        PaintPanelInvestment,  PaintPanelDealers, PaintPanelKdj,     PaintPanelMacd,           PaintPanelRsi,
        PaintPanelDmi,         PaintPanelBias,   PaintPanelBreakout, PaintPanelBondVolume,     PaintPanelComposite,
    };
    // These checks are why the painters use bars, panel and scales without testing them. The two
    // labels are not checked here and may be null, so code that uses them tests them itself.
    if (kind < 0 || kind >= kKinds || !in.bars || !in.panel || !in.scales || in.bars->empty())
        return;
    painters[kind](in, lists);
}

} // namespace cbpanel
