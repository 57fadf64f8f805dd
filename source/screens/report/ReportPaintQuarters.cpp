// The charts of report kinds 2, 4, 5 and 6: overlapping signed bars of two
// amounts, bars with margin lines, paired balance bars with their day-count
// lines, and the line charts of returns, cash flows, debts and net value.
#include "screens/report/AnalyseReportUI.h"

#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCLabel.h"
#include "screens/report/ReportFrame.h"

#include <array>
#include <cmath>

namespace report_quarter_paint {

using namespace report_paint;

// The scale a line series is measured on. PaintLineChart knows only these two; the extra scale is
// read directly by the charts that use it.
enum class Scale { Left, Right };
enum class LabelRule { Quarter, Swap };

// The value at the panel's top edge. Use it together with Bottom for the same chart and scale,
// since ValueToPixel needs both ends.
float Top(const AnalyseReportUI& s, int32_t chart, Scale scale)
{
    return scale == Scale::Left ? s.leftScaleMax[chart] : s.rightScaleMax[chart];
}

float Bottom(const AnalyseReportUI& s, int32_t chart, Scale scale)
{
    return scale == Scale::Left ? s.leftScaleMin[chart] : s.rightScaleMin[chart];
}

std::string PeriodText(LabelRule rule, const std::string& label)
{
    return rule == LabelRule::Quarter ? QuarterRuleLabel(label) : SwapRuleLabel(label);
}

// Builds a control name: "RCheckBox" and 2 give "RCheckBox2".
std::string Toggle(const char* stem, int k) { return stem + std::to_string(k); }

// Which of the series toggles stem0, stem1, ... are checked and visible.
using Toggles = std::array<bool, 5>;
// count may be at most 5, the size of the array. Entries from count on stay false, so a series
// without a check box is never drawn.
Toggles ShownToggles(AnalyseReportUI& screen, const char* stem, int count)
{
    Toggles shown {};
    for (int s = 0; s < count; ++s)
        shown[size_t(s)] = Shown(screen, Toggle(stem, s), true);
    return shown;
}

// A bar of half a slot's width centred on c, from 0 to the signed value v,
// when it reaches into the panel (`needHeight`: when it has a height).
void CentredSignedBar(const Frame& f, GLColoredList& list, float c, double v, float top, float bottom,
                      const ColorRGBA& colour, bool needHeight)
{
    // The ends are compared only after SignedBar has succeeded. With needHeight a bar of zero
    // height is dropped; without it only a bar ending at or above the panel's top edge is. A slot
    // 40 wide gives a bar 20 wide.
    float barTop = 0, barBottom = 0;
    if (SignedBar(top, bottom, f.h, v, barTop, barBottom) && (needHeight ? barBottom - barTop > 0 : barBottom > 0))
        AppendBar(list, f.x + c - f.pw / 4, f.y + barTop, f.x + c + f.pw / 4, f.y + barBottom, colour);
}

// Tells whether value k is there at both ends of the segment from slot j to j + 1. The rows are
// checked before they are used as indices. Testing this before Segment leaves a gap in the line
// instead of drawing it to a value that is flagged as missing.
bool BothPresent(const Frame& f, const std::vector<SeriesRow>& rows, int32_t j, int k)
{
    const int32_t r0 = f.Row(j), r1 = f.Row(j + 1);
    return r0 >= 0 && r1 >= 0 && !rows[size_t(r0)].missing[k] && !rows[size_t(r1)].missing[k];
}

// A bar from the value's height down to the panel's bottom edge.
void BaselineBar(const Frame& f, GLColoredList& list, float left, float right, double v, float top, float bottom,
                 const ColorRGBA& colour)
{
    // left and right are relative to the panel's left edge. The base is the bottom edge whatever
    // the sign of v, unlike CentredSignedBar, which starts from zero.
    float yv = 0;
    if (ValueToPixel(top, bottom, f.h, v, yv))
        AppendBar(list, f.x + left, f.y + yv, f.x + right, f.y + float(f.h), colour);
}

// One line series of the line charts of kinds 5 and 6.
struct LineSeries {
    // Index into both the values and the missing flags of a row. The check box and the colour come
    // from the place in the plan's list instead.
    int value;
    Scale scale;
};

// What a segment needs at both ends besides a row and a height. Missing asks that the missing flag
// is not set; MissingOrAbsent also asks that the value lies below kAbsentFloor.
enum class SegmentTest { None, Missing, MissingOrAbsent };

// All that differs between the line charts. The order of `series` matters: entry s answers to the
// check box with number s and takes colour s.
struct LineChartPlan {
    // 0 for the left chart, 1 for the right; it selects the ticks, scales, colours and value check
    // box.
    int32_t chart;
    const char* toggles;
    // The grid follows the left ticks in all these charts, so this adds labels on the right and no
    // lines.
    bool rightTicks;
    std::vector<LineSeries> series;
    SegmentTest segments;
    LabelRule labels;
    bool highLabels;       // value labels 2 x MarkLabel height above their point
    bool labelNeedsValue;  // no value label where the value is missing
};

// Collects the segments of all series, draws the period labels and the lines, and leaves the value
// labels to the end because the clip is lifted for them.
void PaintLineChart(AnalyseReportUI& screen, VisualComponent* panel, const std::vector<SeriesRow>& rows,
                    const LineChartPlan& plan)
{
    Frame f;
    if (!Open(f, screen, panel, plan.chart, rows, { true, plan.rightTicks }))
        return;
    // One list per series, since DrawLineList draws a whole list in one colour.
    std::vector<GLPointList> lines(plan.series.size());
    ForEachSegment(f, [&](int32_t j) {
        for (size_t s = 0; s < plan.series.size(); ++s) {
            const LineSeries& series = plan.series[s];
            const int k = series.value;
            if (!Shown(screen, Toggle(plan.toggles, int(s)), true))
                continue;
            if (plan.segments != SegmentTest::None && !BothPresent(f, rows, j, k))
                continue;
            // Reads the rows directly, which is allowed only because BothPresent has just shown
            // that both exist. Written as a negated "below the floor", it also rejects a NaN.
            if (plan.segments == SegmentTest::MissingOrAbsent
                && !(rows[size_t(f.Row(j))].value[k] < SeriesRow::kAbsentFloor
                     && rows[size_t(f.Row(j + 1))].value[k] < SeriesRow::kAbsentFloor))
                continue;
            // Each series brings its own scale, so lines measured on the left and the right axis
            // can share the panel.
            Segment(f, rows, j, k, Top(screen, plan.chart, series.scale), Bottom(screen, plan.chart, series.scale),
                    lines[s]);
        }
    });
    StartPeriods(f);
    ForEachRow(f, rows,
               [&](float c, const SeriesRow& row) { PeriodLabel(f, c, PeriodText(plan.labels, row.label)); });
    for (size_t s = 0; s < lines.size(); ++s)
        DrawLineList(lines[s], SeriesColour(screen, plan.chart, s));
    // With a label 20 high, high labels start 40 above their point and the others 30.
    const int32_t d = plan.highLabels ? 2 * MarkHeight(f) : MarkOffset(f);
    ValueLabels(f, rows, [&](float c, const SeriesRow& row) {
        for (size_t s = 0; s < plan.series.size(); ++s) {
            const LineSeries& series = plan.series[s];
            // The same check box rules the line and its labels. A missing value is skipped only
            // where the plan asks for it.
            if (!Shown(screen, Toggle(plan.toggles, int(s)), true)
                || (plan.labelNeedsValue && row.missing[series.value]))
                continue;
            // A value that could not be formed has no label (its mark would
            // read as a number far off the chart).
            if (plan.segments == SegmentTest::MissingOrAbsent && !(row.value[series.value] < SeriesRow::kAbsentFloor))
                continue;
            float yv = 0;
            if (ValueToPixel(Top(screen, plan.chart, series.scale), Bottom(screen, plan.chart, series.scale), f.h,
                             row.value[series.value], yv))
                ValueLabel(f, c, yv, d, SeriesColour(screen, plan.chart, s), row.value[series.value]);
        }
    });
}

// The line charts of kinds 5 (left, right) and 6 (left, right).
const LineChartPlan kLinePlans[4] = {
    { 0, "BitCheckBox", true, { { 0, Scale::Left }, { 1, Scale::Left }, { 2, Scale::Right } }, SegmentTest::Missing,
      LabelRule::Quarter, true, true },
    { 1, "RCheckBox", false, { { 0, Scale::Left }, { 1, Scale::Left }, { 2, Scale::Left }, { 3, Scale::Left } },
      SegmentTest::None, LabelRule::Quarter, false, false },
    { 0, "BitCheckBox", false, { { 0, Scale::Left }, { 1, Scale::Left }, { 2, Scale::Left } }, SegmentTest::Missing,
      LabelRule::Swap, true, true },
    { 1, "RCheckBox", false, { { 0, Scale::Left }, { 1, Scale::Left } }, SegmentTest::MissingOrAbsent, LabelRule::Swap,
      false, false },
};

} // namespace report_quarter_paint

using namespace report_quarter_paint;

void AnalyseReportUI::PaintKind2LeftChart(VisualComponent* panel)
{
    Frame f;
    if (!Open(f, *this, panel, 0, kind2LeftRows, { true, false }))
        return;
    const float M = leftScaleMax[0], m = leftScaleMin[0];
    const Toggles shown = ShownToggles(*this, "BitCheckBox", 2);
    GLColoredList bars;
    StartPeriods(f);
    ForEachBar(f, kind2LeftRows, [&](float c, const SeriesRow& row) {
        // Series s shows value 2 + s, here and in the labels below.
        const double v[2] = { row.value[2], row.value[3] };
        // The larger amount stands behind the smaller one.
        const int order[2] = { std::fabs(v[0]) > std::fabs(v[1]) ? 0 : 1, std::fabs(v[0]) > std::fabs(v[1]) ? 1 : 0 };
        // Both bars are centred in the slot with the same width, so the one drawn last covers the
        // other. For -80 and 50 the order is 0, 1 and the 50 ends up in front; for equal amounts
        // it is 1, 0 and series 0 is in front.
        for (int s : order)
            if (shown[s])
                CentredSignedBar(f, bars, c, v[s], M, m, SeriesColour(*this, 0, size_t(s)), true);
        // Outside the toggle tests, so the labels keep their spacing when both bars are off.
        PeriodLabel(f, c, QuarterRuleLabel(row.label));
    });
    DrawTriangles(bars);
    const int32_t d = MarkOffset(f);
    ValueLabels(f, kind2LeftRows, [&](float c, const SeriesRow& row) {
        for (int s = 0; s < 2; ++s) {
            float yv = 0;
            if (shown[s] && ValueToPixel(M, m, f.h, row.value[2 + s], yv))
                ValueLabel(f, c, yv, d, SeriesColour(*this, 0, size_t(s)), row.value[2 + s]);
        }
    });
}

void AnalyseReportUI::PaintKind2RightChart(VisualComponent* panel)
{
    // Series 0 is the bar; series 1 to 4 the lines of values 0 to 3.
    const Toggles shown = ShownToggles(*this, "RCheckBox", 5);
    Frame f;
    // The grid belongs to the right scale, on which the four lines are measured; the bar uses the
    // left one.
    if (!Open(f, *this, panel, 1, kind2RightRows, { false, true }))
        return;
    const float M = leftScaleMax[1], m = leftScaleMin[1], RM = rightScaleMax[1], Rm = rightScaleMin[1];
    GLColoredList bars;
    StartPeriods(f);
    ForEachBar(f, kind2RightRows, [&](float c, const SeriesRow& row) {
        // The bar shows value 5, since values 0 to 3 belong to the lines.
        if (shown[0])
            CentredSignedBar(f, bars, c, row.value[5], M, m, SeriesColour(*this, 1, 0), false);
        PeriodLabel(f, c, QuarterRuleLabel(row.label));
    });
    GLPointList lines[4];
    ForEachSegment(f, [&](int32_t j) {
        // Check box and colour are k + 1 while the value is k, because series 0 is the bar.
        for (int k = 0; k < 4; ++k)
            if (shown[k + 1] && BothPresent(f, kind2RightRows, j, k))
                Segment(f, kind2RightRows, j, k, RM, Rm, lines[k]);
    });
    DrawTriangles(bars);
    for (int k = 0; k < 4; ++k)
        DrawLineList(lines[k], SeriesColour(*this, 1, size_t(k + 1)));
    const int32_t h = MarkHeight(f);
    ValueLabels(f, kind2RightRows, [&](float c, const SeriesRow& row) {
        float yv = 0;
        // With a label 20 high, a gain has its label's top 40 above the point and a loss 20 below
        // it.
        if (shown[0] && ValueToPixel(M, m, f.h, row.value[5], yv))
            ValueLabel(f, c, yv, row.value[5] >= 0 ? 2 * h : -h, SeriesColour(*this, 1, 0), row.value[5]);
        for (int k = 0; k < 4; ++k)
            if (shown[k + 1] && !row.missing[k] && ValueToPixel(RM, Rm, f.h, row.value[k], yv))
                ValueLabel(f, c, yv, 2 * h, SeriesColour(*this, 1, size_t(k + 1)), row.value[k]);
    });
}

void AnalyseReportUI::PaintKind4LeftChart(VisualComponent* panel)
{
    Frame f;
    if (!Open(f, *this, panel, 0, kind4LeftRows, { false, true }))
        return;
    const float M = leftScaleMax[0], m = leftScaleMin[0];
    const float LM = rightScaleMax[0], Lm = rightScaleMin[0];
    // Series 0 to 3: bar, line, bar, line.
    const int values[4] = { 0, 2, 3, 5 };
    const Toggles shown = ShownToggles(*this, "BitCheckBox", 4);
    // One list for each bar series, drawn one after the other once all slots are done.
    GLColoredList bars[2];
    StartPeriods(f);
    ForEachBar(f, kind4LeftRows, [&](float c, const SeriesRow& row) {
        // The two bars split the middle half of the slot: series 0 lies left of the centre, series
        // 2 right of it, and they meet there.
        if (shown[0])
            BaselineBar(f, bars[0], c - f.pw / 4, c, row.value[0], M, m, SeriesColour(*this, 0, 0));
        if (shown[2])
            BaselineBar(f, bars[1], c, c + f.pw / 4, row.value[3], M, m, SeriesColour(*this, 0, 2));
        PeriodLabel(f, c, SwapRuleLabel(row.label));
    });
    GLPointList lines[2];
    ForEachSegment(f, [&](int32_t j) {
        // Line l is series 1 + 2 * l: l = 0 gives series 1 with value 2, l = 1 gives series 3 with
        // value 5.
        for (int l = 0; l < 2; ++l)
            if (shown[1 + 2 * l] && BothPresent(f, kind4LeftRows, j, values[1 + 2 * l]))
                Segment(f, kind4LeftRows, j, values[1 + 2 * l], LM, Lm, lines[l]);
    });
    DrawTriangles(bars[0]);
    DrawTriangles(bars[1]);
    DrawLineList(lines[0], SeriesColour(*this, 0, 1));
    DrawLineList(lines[1], SeriesColour(*this, 0, 3));
    const int32_t d = MarkOffset(f);
    ValueLabels(f, kind4LeftRows, [&](float c, const SeriesRow& row) {
        for (int s = 0; s < 4; ++s) {
            const bool line = s % 2 == 1;
            // The missing flag is looked at for the lines only; a bar's label depends on its
            // toggle and the scale alone.
            if (!shown[s] || (line && row.missing[values[s]]))
                continue;
            float yv = 0;
            // Odd series are lines and measured on the right scale, even ones are bars on the
            // left, just as they were drawn.
            if (ValueToPixel(line ? LM : M, line ? Lm : m, f.h, row.value[values[s]], yv))
                ValueLabel(f, c, yv, d, SeriesColour(*this, 0, size_t(s)), row.value[values[s]]);
        }
    });
}

void AnalyseReportUI::PaintKind4RightChart(VisualComponent* panel)
{
    Frame f;
    if (!Open(f, *this, panel, 1, kind4RightRows, { false, true }))
        return;
    // Bars on a scale of their own; lines 1 and 2 on the right scale, line 3
    // on the left one.
    const float barTop = extraScaleMax[1], barBottom = extraScaleMin[1];
    // Indexed by series, so that the lines and the value labels below use the same scale for each
    // series.
    const float top[4] = { barTop, rightScaleMax[1], rightScaleMax[1], leftScaleMax[1] };
    const float bottom[4] = { barBottom, rightScaleMin[1], rightScaleMin[1], leftScaleMin[1] };
    const Toggles shown = ShownToggles(*this, "RCheckBox", 4);
    GLColoredList bars;
    StartPeriods(f);
    ForEachBar(f, kind4RightRows, [&](float c, const SeriesRow& row) {
        if (shown[0])
            BaselineBar(f, bars, c - f.pw / 4, c + f.pw / 4, row.value[0], barTop, barBottom,
                        SeriesColour(*this, 1, 0));
        PeriodLabel(f, c, SwapRuleLabel(row.label));
    });
    GLPointList lines[4];
    ForEachSegment(f, [&](int32_t j) {
        // Starts at 1 because series 0 is the bar; lines[0] stays empty. In this chart the series
        // number is also the index of the value.
        for (int s = 1; s < 4; ++s)
            if (shown[s] && BothPresent(f, kind4RightRows, j, s))
                Segment(f, kind4RightRows, j, s, top[s], bottom[s], lines[s]);
    });
    DrawTriangles(bars);
    for (int s = 1; s < 4; ++s)
        DrawLineList(lines[s], SeriesColour(*this, 1, size_t(s)));
    const int32_t h = MarkHeight(f);
    const int32_t d = MarkOffset(f);
    ValueLabels(f, kind4RightRows, [&](float c, const SeriesRow& row) {
        for (int s = 0; s < 4; ++s) {
            // A bar is not tested for a missing value, a line is.
            if (!shown[s] || (s > 0 && row.missing[s]))
                continue;
            float yv = 0;
            if (!ValueToPixel(top[s], bottom[s], f.h, row.value[s], yv))
                continue;
            // A negative amount hangs its label below the point.
            const int32_t offset = s == 0 && row.value[s] < 0 ? -(h / 2) : d;
            // With a label 20 high, a negative bar value gives an offset of -10, so the label's
            // top lies 10 below the point; everything else gets 30 above.
            ValueLabel(f, c, yv, offset, SeriesColour(*this, 1, size_t(s)), row.value[s]);
        }
    });
}

void AnalyseReportUI::PaintKind5LeftChart(VisualComponent* panel)
{
    // The plan's own chart number has to match the side painted here, because it and not this
    // method selects the scales and colours.
    PaintLineChart(*this, panel, kind5LeftRows, kLinePlans[0]);
}

void AnalyseReportUI::PaintKind5RightChart(VisualComponent* panel)
{
    PaintLineChart(*this, panel, kind5RightRows, kLinePlans[1]);
}

namespace report_quarter_paint {

// Values from kAbsentFloor upwards stand for "no value". A NaN fails the comparison and counts as
// absent too.
bool Present(double v) { return v < SeriesRow::kAbsentFloor; }

// The label of a value bar: above its point for 0 and more, below for less.
int32_t BarLabelOffset(const Frame& f, double v) { return v >= 0 ? MarkOffset(f) : -(MarkHeight(f) / 2); }

// The segments from slot j to j + 1 of lines 1 to count - 1 (on the scale
// LM..Lm) whose values are there at both ends.
void PresentSegments(const Frame& f, const std::vector<SeriesRow>& rows, int32_t j, const Toggles& shown, int count,
                     float LM, float Lm, GLPointList* lines)
{
    // Both slots must have a row: the indices are used here without a test. PaintKind3RightChart
    // checks slot j + 1 before it calls this.
    const SeriesRow& a = rows[size_t(f.Row(j))];
    const SeriesRow& b = rows[size_t(f.Row(j + 1))];
    // Lines are stored under their series number, so `lines` needs `count` entries and the first
    // one stays empty.
    for (int s = 1; s < count; ++s)
        if (shown[size_t(s)] && Present(a.value[s]) && Present(b.value[s]))
            Segment(f, rows, j, s, LM, Lm, lines[s]);
}

// The end of a chart of one bar (series 0, on the left scale M..m) and
// count - 1 lines (on the right scale LM..Lm): the bars, the lines, then the
// value labels when they are on.
void FinishBarAndLines(const AnalyseReportUI& screen, const Frame& f, const std::vector<SeriesRow>& rows,
                       const GLColoredList& bars, const GLPointList* lines, const Toggles& shown, int count,
                       const float (&scales)[4])
{
    // The order is fixed: top and bottom of the left scale, then top and bottom of the right one.
    const float M = scales[0], m = scales[1], LM = scales[2], Lm = scales[3];
    // The bars go under the lines, and the value labels come last because they are drawn without
    // the clip.
    DrawTriangles(bars);
    for (int s = 1; s < count; ++s)
        DrawLineList(lines[s], SeriesColour(screen, f.chart, size_t(s)));
    ValueLabels(f, rows, [&](float c, const SeriesRow& row) {
        float yv = 0;
        if (shown[0] && ValueToPixel(M, m, f.h, row.value[0], yv))
            ValueLabel(f, c, yv, BarLabelOffset(f, row.value[0]), SeriesColour(screen, f.chart, 0), row.value[0]);
        // Uses the same test as the segments, so an absent value has neither a line nor a label.
        for (int s = 1; s < count; ++s)
            if (shown[size_t(s)] && Present(row.value[s]) && ValueToPixel(LM, Lm, f.h, row.value[s], yv))
                ValueLabel(f, c, yv, MarkOffset(f), SeriesColour(screen, f.chart, size_t(s)), row.value[s]);
    });
}

// The slots j on the panel that have a row, with that row; the period label
// and the segment to slot j + 1 are the caller's.
template<typename Fn>
void ForEachLabelledSlot(const Frame& f, const std::vector<SeriesRow>& rows, Fn fn)
{
    for (int32_t j = 0; j < f.n; ++j) {
        // Skips a slot only when the next centre is left of the panel as well. With centres at -20
        // and 20 the slot is kept, since its segment runs into the panel; with -60 and -20 nothing
        // of it would show.
        if (f.Centre(j) < 0 && f.Centre(j + 1) < 0)
            continue;
        const int32_t r = f.Row(j);
        // A slot without a row is passed over and the loop goes on to the next.
        if (r >= 0)
            fn(j, rows[size_t(r)]);
    }
}

// One monthly candle of fixed colours: red above its open, green below,
// white when they meet; a body at least a pixel high and a one-pixel wick.
void AppendCandle(GLColoredList& list, const Frame& f, float c, float bodyWidth, const SeriesRow& row, float top,
                  float bottom)
{
    const float spread = top - bottom;
    // A flat scale has no height to spread values over, and Y would divide by zero.
    if (spread == 0)
        return;
    // Measures down from the panel's top. With a scale from 50 to 10 and a panel 200 high, the
    // value 20 lies at (50 - 20) * 200 / 40 = 150. Nothing is limited to the panel; the clip cuts
    // what reaches beyond it.
    auto Y = [&](double v) { return (top - float(v)) * float(f.h) / spread; };
    const float close = float(row.value[1]), open = float(row.value[2]);
    GLColoredVertex v;
    // The vertex colours run up to 255, unlike ColorRGBA, where 1 is full.
    v.a = 255;
    if (close > open) {
        v.r = 225, v.g = 59, v.b = 59;
    } else if (close < open) {
        v.r = 49, v.g = 169, v.b = 49;
    } else {
        v.r = v.g = v.b = 255;
    }
    const float yc = Y(close), yo = Y(open);
    // The body starts at whichever end is higher on the panel. On that scale a close of 30 and an
    // open of 20 lie at 100 and 150, so the body begins at 100 and is 50 high.
    const float T = f.y + (close > open ? yc : yo);
    // When open and close fall on the same height the body would vanish, so it gets one pixel.
    const float height = yo != yc ? std::fabs(yo - yc) : 1.0f;
    AppendQuad(list, v, f.x + c - bodyWidth / 2, T, f.x + c + bodyWidth / 2, T + height);
    // The wick joins values 3 and 4 and is half a pixel wide on each side of the centre.
    AppendQuad(list, v, f.x + c - 0.5f, f.y + Y(row.value[3]), f.x + c + 0.5f, f.y + Y(row.value[4]));
}

void PaintCandleChart(AnalyseReportUI& screen, VisualComponent* panel, int32_t chart,
                      const std::vector<SeriesRow>& rows, const char* toggles, bool positiveLine)
{
    Frame f;
    // The grid follows the right ticks, the scale of the candles; the line is measured on the left
    // one.
    if (!Open(f, screen, panel, chart, rows, { false, true }))
        return;
    // Check box 0 rules the line together with its value labels, check box 1 the candles.
    const bool line = Shown(screen, Toggle(toggles, 0), true);
    const bool candles = Shown(screen, Toggle(toggles, 1), true);
    // Three quarters of a slot: 30 in a slot of 40, which leaves a gap between neighbours.
    const float bodyWidth = 3 * f.pw * 0.25f;
    GLColoredList bars;
    VCLabel* date = LabelOf(screen, "DateLabel");
    StartPeriods(f);
    ForEachRow(f, rows, [&](float c, const SeriesRow& row) {
        if (candles)
            AppendCandle(bars, f, c, bodyWidth, row, screen.rightScaleMax[chart], screen.rightScaleMin[chart]);
        // Only the first month of a quarter is labelled.
        f.labelRun += f.pw;
        // The month is what follows the first four characters: "202304" gives "04". A label of
        // four characters or fewer gives an empty month and is never drawn.
        const std::string month = row.label.size() > 4 ? row.label.substr(4) : std::string();
        // A quarter's month still needs room. With slots of 8 and a label 60 wide, after a label
        // at "01" the run is 24 at "04", 48 at "07" and 72 at "10", so "10" is the next one drawn.
        if (date && (month == "01" || month == "04" || month == "07" || month == "10")
            && f.labelRun >= float(date->Width)) {
            date->Caption = row.label;
            DrawControlPlaced(date, int32_t(f.x + c - float(date->Width / 2)), int32_t(f.y) + f.h);
            f.labelRun = 0;
        }
    });
    const float M = screen.leftScaleMax[chart], m = screen.leftScaleMin[chart];
    GLPointList points;
    // Stops one slot early, since each segment also needs slot j + 1; with the line switched off
    // the loop does not run at all.
    for (int32_t j = 0; line && j + 1 < f.n; ++j) {
        const int32_t a = f.Row(j), b = f.Row(j + 1);
        if (a < 0 || b < 0)
            continue;
        // With positiveLine a segment needs an amount above zero at both ends, so zero and
        // negative values do not pull the line down.
        if (positiveLine && !(rows[size_t(a)].value[0] > 0 && rows[size_t(b)].value[0] > 0))
            continue;
        Segment(f, rows, j, 0, M, m, points);
    }
    DrawTriangles(bars);
    // The points were added in slot order, two for each segment, and are drawn as one strip rather
    // than in separate pairs as DrawLineList does.
    if (!points.empty()) {
        const ColorRGBA colour = SeriesColour(screen, chart, 0);
        GLSetColor(GLColor { colour.r, colour.g, colour.b, colour.a });
        GLDrawLineStrip(points, kLineWidth);
    }
    // The value labels belong to the line, so candles alone have none. The line is tested first,
    // and StartValueLabels, which lifts the clip, runs only when labels will follow.
    if (!line || !StartValueLabels(f))
        return;
    ForEachRow(f, rows, [&](float c, const SeriesRow& row) {
        float yv = 0;
        if (ValueToPixel(M, m, f.h, row.value[0], yv))
            ValueLabel(f, c, yv, MarkOffset(f), SeriesColour(screen, chart, 0), row.value[0]);
    });
}

} // namespace report_quarter_paint

void AnalyseReportUI::PaintKind3LeftChart(VisualComponent* panel)
{
    Frame f;
    if (!Open(f, *this, panel, 0, kind3LeftRows, { false, true }))
        return;
    const float M = leftScaleMax[0], m = leftScaleMin[0], LM = rightScaleMax[0], Lm = rightScaleMin[0];
    const Toggles shown = ShownToggles(*this, "BitCheckBox", 3);
    GLColoredList bars;
    StartPeriods(f);
    ForEachBar(f, kind3LeftRows, [&](float c, const SeriesRow& row) {
        if (shown[0])
            CentredSignedBar(f, bars, c, row.value[0], M, m, SeriesColour(*this, 0, 0), false);
        // Takes the third and fourth characters: "2023" becomes "23". A label of two characters or
        // fewer is used whole.
        PeriodLabel(f, c, row.label.size() > 2 ? row.label.substr(2, 2) : row.label);
    });
    // Indexed by series; the first list stays empty because series 0 is the bar.
    GLPointList lines[3];
    ForEachSegment(f, [&](int32_t j) { PresentSegments(f, kind3LeftRows, j, shown, 3, LM, Lm, lines); });
    FinishBarAndLines(*this, f, kind3LeftRows, bars, lines, shown, 3, { M, m, LM, Lm });
}

void AnalyseReportUI::PaintKind3RightChart(VisualComponent* panel)
{
    Frame f;
    // Begin and Axes are called separately instead of Open, so that the test for flat scales can
    // come between them, before any tick is drawn.
    if (!Begin(f, *this, panel, 1, kind3RightRows, true))
        return;
    const float M = leftScaleMax[1], m = leftScaleMin[1], LM = rightScaleMax[1], Lm = rightScaleMin[1];
    // No quarter with an amount: nothing at all.
    if (M == m && LM == Lm)
        return;
    // Ticks on both sides, with the grid on the left scale of the bars.
    Axes(f, { true, true });
    const Toggles shown = ShownToggles(*this, "RCheckBox", 4);
    GLColoredList bars;
    ForEachBar(f, kind3RightRows, [&](float c, const SeriesRow& row) {
        // Only amounts above zero get a bar, since BaselineBar would otherwise draw from the
        // bottom edge up to a zero or negative value.
        if (shown[0] && row.value[0] > 0)
            BaselineBar(f, bars, c - f.pw / 4, c + f.pw / 4, row.value[0], M, m, SeriesColour(*this, 1, 0));
    });
    GLPointList lines[4];
    // Begun here and not before the bars, because in this chart the period labels come from the
    // slot loop below.
    StartPeriods(f);
    ForEachLabelledSlot(f, kind3RightRows, [&](int32_t j, const SeriesRow& a) {
        // The last slot, or one whose neighbour has no row, starts no segment but still gets its
        // period label. PresentSegments relies on this test.
        if (j + 1 < f.n && f.Row(j + 1) >= 0)
            PresentSegments(f, kind3RightRows, j, shown, 4, LM, Lm, lines);
        PeriodLabel(f, f.Centre(j), SwapRuleLabel(a.label));
    });
    FinishBarAndLines(*this, f, kind3RightRows, bars, lines, shown, 4, { M, m, LM, Lm });
}

void AnalyseReportUI::PaintKind7LeftChart(VisualComponent* panel)
{
    // The last argument keeps the line to stretches where both values are above zero; the right
    // chart passes false and draws all of them.
    PaintCandleChart(*this, panel, 0, kind7LeftRows, "BitCheckBox", true);
}

void AnalyseReportUI::PaintKind7RightChart(VisualComponent* panel)
{
    PaintCandleChart(*this, panel, 1, kind7RightRows, "RCheckBox", false);
}

void AnalyseReportUI::PaintKind6LeftChart(VisualComponent* panel)
{
    PaintLineChart(*this, panel, kind6LeftRows, kLinePlans[2]);
}

void AnalyseReportUI::PaintKind6RightChart(VisualComponent* panel)
{
    PaintLineChart(*this, panel, kind6RightRows, kLinePlans[3]);
}

void AnalyseReportUI::PaintKind8LeftChart(VisualComponent* panel)
{
    Frame f;
    if (!Open(f, *this, panel, 0, kind8Rows, { false, true }))
        return;
    // Amounts on the right axis, their ratio on the left one.
    const float top[3] = { rightScaleMax[0], rightScaleMax[0], leftScaleMax[0] };
    // Indexed by series like `top`; the two have to name the same scale for each series.
    const float bottom[3] = { rightScaleMin[0], rightScaleMin[0], leftScaleMin[0] };
    const Toggles shown = ShownToggles(*this, "BitCheckBox", 3);
    GLPointList strips[3];
    StartPeriods(f);
    ForEachLabelledSlot(f, kind8Rows, [&](int32_t i, const SeriesRow& row) {
        // Only the slot count is tested here, because Segment itself checks that slot i + 1 has a
        // row and adds nothing otherwise.
        if (i + 1 < f.n)
            for (int s = 0; s < 3; ++s)
                if (shown[s])
                    Segment(f, kind8Rows, i, s, top[s], bottom[s], strips[s]);
        PeriodLabel(f, f.Centre(i), SwapRuleLabel(row.label));
    });
    // A series that is switched off, or has no two neighbouring points, leaves its strip empty and
    // is skipped.
    for (int s = 0; s < 3; ++s)
        if (!strips[s].empty()) {
            const ColorRGBA colour = SeriesColour(*this, 0, size_t(s));
            GLSetColor(GLColor { colour.r, colour.g, colour.b, colour.a });
            GLDrawLineStrip(strips[s], kLineWidth);
        }
    ValueLabels(f, kind8Rows, [&](float c, const SeriesRow& row) {
        for (int s = 0; s < 3; ++s) {
            float yv = 0;
            // Uses the same scale per series as the lines, so each label stands over its own
            // point.
            if (shown[s] && ValueToPixel(top[s], bottom[s], f.h, row.value[s], yv))
                ValueLabel(f, c, yv, MarkOffset(f), SeriesColour(*this, 0, size_t(s)), row.value[s]);
        }
    });
}
