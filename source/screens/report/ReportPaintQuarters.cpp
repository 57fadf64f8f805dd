// The charts of report kinds 2, 4, 5 and 6: overlapping signed bars of two
// amounts, bars with margin lines, paired balance bars with their day-count
// lines, and the line charts of returns, cash flows, debts and net value.
#include "screens/report/AnalyseReportUI.h"

#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCLabel.h"
#include "screens/report/ReportFrame.h"

#include <cmath>

namespace report_quarter_paint {

using namespace report_paint;

enum class Scale { Left, Right };
enum class LabelRule { Quarter, Swap };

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

std::string Toggle(const char* stem, int k) { return stem + std::to_string(k); }

// A line segment between slots j and j + 1 of value k on a scale; false on a
// flat scale.
bool Segment(const Frame& f, const std::vector<SeriesRow>& rows, int32_t j, int k, float top, float bottom,
             GLPointList& list)
{
    const int32_t r0 = f.Row(j), r1 = f.Row(j + 1);
    float y0 = 0, y1 = 0;
    if (r0 < 0 || r1 < 0 || !ValueToPixel(top, bottom, f.h, rows[size_t(r0)].value[k], y0)
        || !ValueToPixel(top, bottom, f.h, rows[size_t(r1)].value[k], y1))
        return false;
    list.push_back(GLPoint { f.x + f.Centre(j), f.y + y0 });
    list.push_back(GLPoint { f.x + f.Centre(j + 1), f.y + y1 });
    return true;
}

bool BothPresent(const Frame& f, const std::vector<SeriesRow>& rows, int32_t j, int k)
{
    const int32_t r0 = f.Row(j), r1 = f.Row(j + 1);
    return r0 >= 0 && r1 >= 0 && !rows[size_t(r0)].missing[k] && !rows[size_t(r1)].missing[k];
}

// A bar from the value's height down to the panel's bottom edge.
void BaselineBar(const Frame& f, GLColoredList& list, float left, float right, double v, float top, float bottom,
                 const ColorRGBA& colour)
{
    float yv = 0;
    if (ValueToPixel(top, bottom, f.h, v, yv))
        AppendBar(list, f.x + left, f.y + yv, f.x + right, f.y + float(f.h), colour);
}

void DrawTriangles(const GLColoredList& list)
{
    if (!list.empty())
        GLDrawColoredTriangles(list);
}

// One line series of the line charts of kinds 5 and 6.
struct LineSeries {
    int value;
    Scale scale;
};

enum class SegmentTest { None, Missing, MissingOrAbsent };

struct LineChartPlan {
    int32_t chart;
    const char* toggles;
    bool rightTicks;
    std::vector<LineSeries> series;
    SegmentTest segments;
    LabelRule labels;
    bool highLabels;       // value labels 2 x MarkLabel height above their point
    bool labelNeedsValue;  // no value label where the value is missing
};

void PaintLineChart(AnalyseReportUI& screen, VisualComponent* panel, const std::vector<SeriesRow>& rows,
                    const LineChartPlan& plan)
{
    Frame f;
    if (!Begin(f, screen, panel, plan.chart, rows, true))
        return;
    Ticks(f, "LNumLabel", screen.leftTicks[plan.chart], true);
    if (plan.rightTicks)
        Ticks(f, "RNumLabel", screen.rightTicks[plan.chart], false);
    ChartClip(f);
    std::vector<GLPointList> lines(plan.series.size());
    for (int32_t j = 0; j + 1 < f.n; ++j)
        for (size_t s = 0; s < plan.series.size(); ++s) {
            const LineSeries& series = plan.series[s];
            const int k = series.value;
            if (!Shown(screen, Toggle(plan.toggles, int(s)), true))
                continue;
            if (plan.segments != SegmentTest::None && !BothPresent(f, rows, j, k))
                continue;
            if (plan.segments == SegmentTest::MissingOrAbsent
                && !(rows[size_t(f.Row(j))].value[k] < SeriesRow::kAbsentFloor
                     && rows[size_t(f.Row(j + 1))].value[k] < SeriesRow::kAbsentFloor))
                continue;
            Segment(f, rows, j, k, Top(screen, plan.chart, series.scale), Bottom(screen, plan.chart, series.scale),
                    lines[s]);
        }
    StartPeriods(f);
    for (int32_t i = 0; i < f.n; ++i) {
        const int32_t r = f.Row(i);
        if (r >= 0)
            PeriodLabel(f, f.Centre(i), PeriodText(plan.labels, rows[size_t(r)].label));
    }
    for (size_t s = 0; s < lines.size(); ++s)
        DrawLineList(lines[s], SeriesColour(screen, plan.chart, s));
    if (!Shown(screen, Toggle("ValueCheckBox", plan.chart), false))
        return;
    panel->Canvas.SetClipRect(nullptr);
    const int32_t d = plan.highLabels ? 2 * MarkHeight(f) : MarkOffset(f);
    for (int32_t i = 0; i < f.n; ++i) {
        const int32_t r = f.Row(i);
        if (r < 0)
            continue;
        const SeriesRow& row = rows[size_t(r)];
        for (size_t s = 0; s < plan.series.size(); ++s) {
            const LineSeries& series = plan.series[s];
            if (!Shown(screen, Toggle(plan.toggles, int(s)), true) || (plan.labelNeedsValue && row.missing[series.value]))
                continue;
            // A value that could not be formed has no label (its mark would
            // read as a number far off the chart).
            if (plan.segments == SegmentTest::MissingOrAbsent && !(row.value[series.value] < SeriesRow::kAbsentFloor))
                continue;
            float yv = 0;
            if (ValueToPixel(Top(screen, plan.chart, series.scale), Bottom(screen, plan.chart, series.scale), f.h,
                             row.value[series.value], yv))
                ValueLabel(f, f.Centre(i), yv, d, SeriesColour(screen, plan.chart, s), row.value[series.value]);
        }
    }
}

} // namespace report_quarter_paint

using namespace report_quarter_paint;

void AnalyseReportUI::PaintKind2LeftChart(VisualComponent* panel)
{
    Frame f;
    if (!Begin(f, *this, panel, 0, kind2LeftRows, true))
        return;
    Ticks(f, "LNumLabel", leftTicks[0], true);
    ChartClip(f);
    const float M = leftScaleMax[0], m = leftScaleMin[0];
    const bool shown[2] = { Shown(*this, "BitCheckBox0", true), Shown(*this, "BitCheckBox1", true) };
    GLColoredList bars;
    StartPeriods(f);
    for (int32_t i = 0; i < f.n; ++i) {
        const float c = f.Centre(i);
        const int32_t r = f.Row(i);
        if (c < 0 || r < 0)
            continue;
        const SeriesRow& row = kind2LeftRows[size_t(r)];
        const double v[2] = { row.value[2], row.value[3] };
        // The larger amount stands behind the smaller one.
        const int order[2] = { std::fabs(v[0]) > std::fabs(v[1]) ? 0 : 1, std::fabs(v[0]) > std::fabs(v[1]) ? 1 : 0 };
        for (int s : order) {
            float top = 0, bottom = 0;
            if (shown[s] && SignedBar(M, m, f.h, v[s], top, bottom) && bottom - top > 0)
                AppendBar(bars, f.x + c - f.pw / 4, f.y + top, f.x + c + f.pw / 4, f.y + bottom,
                          SeriesColour(*this, 0, size_t(s)));
        }
        PeriodLabel(f, c, QuarterRuleLabel(row.label));
    }
    DrawTriangles(bars);
    if (!Shown(*this, "ValueCheckBox0", false))
        return;
    panel->Canvas.SetClipRect(nullptr);
    const int32_t d = MarkOffset(f);
    for (int32_t i = 0; i < f.n; ++i) {
        const int32_t r = f.Row(i);
        if (r < 0)
            continue;
        const SeriesRow& row = kind2LeftRows[size_t(r)];
        for (int s = 0; s < 2; ++s) {
            float yv = 0;
            if (shown[s] && ValueToPixel(M, m, f.h, row.value[2 + s], yv))
                ValueLabel(f, f.Centre(i), yv, d, SeriesColour(*this, 0, size_t(s)), row.value[2 + s]);
        }
    }
}

void AnalyseReportUI::PaintKind2RightChart(VisualComponent* panel)
{
    Frame f;
    if (!Begin(f, *this, panel, 1, kind2RightRows, true))
        return;
    Ticks(f, "LNumLabel", leftTicks[1], false);
    Ticks(f, "RNumLabel", rightTicks[1], true);
    ChartClip(f);
    const float M = leftScaleMax[1], m = leftScaleMin[1];
    const float RM = rightScaleMax[1], Rm = rightScaleMin[1];
    GLColoredList bars;
    StartPeriods(f);
    for (int32_t i = 0; i < f.n; ++i) {
        const float c = f.Centre(i);
        const int32_t r = f.Row(i);
        if (c < 0 || r < 0)
            continue;
        const SeriesRow& row = kind2RightRows[size_t(r)];
        float top = 0, bottom = 0;
        if (Shown(*this, "RCheckBox0", true) && SignedBar(M, m, f.h, row.value[5], top, bottom) && bottom > 0)
            AppendBar(bars, f.x + c - f.pw / 4, f.y + top, f.x + c + f.pw / 4, f.y + bottom, SeriesColour(*this, 1, 0));
        PeriodLabel(f, c, QuarterRuleLabel(row.label));
    }
    GLPointList lines[4];
    for (int32_t j = 0; j + 1 < f.n; ++j) {
        if (f.Centre(j) < 0 && f.Centre(j + 1) < 0)
            continue;
        for (int k = 0; k < 4; ++k)
            if (Shown(*this, Toggle("RCheckBox", k + 1), true) && BothPresent(f, kind2RightRows, j, k))
                Segment(f, kind2RightRows, j, k, RM, Rm, lines[k]);
    }
    DrawTriangles(bars);
    for (int k = 0; k < 4; ++k)
        DrawLineList(lines[k], SeriesColour(*this, 1, size_t(k + 1)));
    if (!Shown(*this, "ValueCheckBox1", false))
        return;
    panel->Canvas.SetClipRect(nullptr);
    const int32_t h = MarkHeight(f);
    for (int32_t i = 0; i < f.n; ++i) {
        const int32_t r = f.Row(i);
        if (r < 0)
            continue;
        const SeriesRow& row = kind2RightRows[size_t(r)];
        float yv = 0;
        if (Shown(*this, "RCheckBox0", true) && ValueToPixel(M, m, f.h, row.value[5], yv))
            ValueLabel(f, f.Centre(i), yv, row.value[5] >= 0 ? 2 * h : -h, SeriesColour(*this, 1, 0), row.value[5]);
        for (int k = 0; k < 4; ++k)
            if (Shown(*this, Toggle("RCheckBox", k + 1), true) && !row.missing[k]
                && ValueToPixel(RM, Rm, f.h, row.value[k], yv))
                ValueLabel(f, f.Centre(i), yv, 2 * h, SeriesColour(*this, 1, size_t(k + 1)), row.value[k]);
    }
}

void AnalyseReportUI::PaintKind4LeftChart(VisualComponent* panel)
{
    Frame f;
    if (!Begin(f, *this, panel, 0, kind4LeftRows, true))
        return;
    Ticks(f, "LNumLabel", leftTicks[0], false);
    Ticks(f, "RNumLabel", rightTicks[0], true);
    ChartClip(f);
    const float M = leftScaleMax[0], m = leftScaleMin[0];
    const float LM = rightScaleMax[0], Lm = rightScaleMin[0];
    bool shown[4];
    for (int s = 0; s < 4; ++s)
        shown[s] = Shown(*this, Toggle("BitCheckBox", s), true);
    GLColoredList bars[2];
    StartPeriods(f);
    for (int32_t i = 0; i < f.n; ++i) {
        const float c = f.Centre(i);
        const int32_t r = f.Row(i);
        if (c < 0 || r < 0)
            continue;
        const SeriesRow& row = kind4LeftRows[size_t(r)];
        if (shown[0])
            BaselineBar(f, bars[0], c - f.pw / 4, c, row.value[0], M, m, SeriesColour(*this, 0, 0));
        if (shown[2])
            BaselineBar(f, bars[1], c, c + f.pw / 4, row.value[3], M, m, SeriesColour(*this, 0, 2));
        PeriodLabel(f, c, SwapRuleLabel(row.label));
    }
    GLPointList lines[2];
    const int lineValue[2] = { 2, 5 };
    for (int32_t j = 0; j + 1 < f.n; ++j) {
        if (f.Centre(j) < 0 && f.Centre(j + 1) < 0)
            continue;
        for (int l = 0; l < 2; ++l)
            if (shown[1 + 2 * l] && BothPresent(f, kind4LeftRows, j, lineValue[l]))
                Segment(f, kind4LeftRows, j, lineValue[l], LM, Lm, lines[l]);
    }
    DrawTriangles(bars[0]);
    DrawTriangles(bars[1]);
    DrawLineList(lines[0], SeriesColour(*this, 0, 1));
    DrawLineList(lines[1], SeriesColour(*this, 0, 3));
    if (!Shown(*this, "ValueCheckBox0", false))
        return;
    panel->Canvas.SetClipRect(nullptr);
    const int32_t d = MarkOffset(f);
    // Series 0 to 3: bar, line, bar, line.
    const int values[4] = { 0, 2, 3, 5 };
    for (int32_t i = 0; i < f.n; ++i) {
        const int32_t r = f.Row(i);
        if (r < 0)
            continue;
        const SeriesRow& row = kind4LeftRows[size_t(r)];
        for (int s = 0; s < 4; ++s) {
            const bool line = s % 2 == 1;
            if (!shown[s] || (line && row.missing[values[s]]))
                continue;
            float yv = 0;
            if (ValueToPixel(line ? LM : M, line ? Lm : m, f.h, row.value[values[s]], yv))
                ValueLabel(f, f.Centre(i), yv, d, SeriesColour(*this, 0, size_t(s)), row.value[values[s]]);
        }
    }
}

void AnalyseReportUI::PaintKind4RightChart(VisualComponent* panel)
{
    Frame f;
    if (!Begin(f, *this, panel, 1, kind4RightRows, true))
        return;
    Ticks(f, "LNumLabel", leftTicks[1], false);
    Ticks(f, "RNumLabel", rightTicks[1], true);
    ChartClip(f);
    // Bars on a scale of their own; lines 1 and 2 on the right scale, line 3
    // on the left one.
    const float barTop = extraScaleMax[1], barBottom = extraScaleMin[1];
    const float top[4] = { barTop, rightScaleMax[1], rightScaleMax[1], leftScaleMax[1] };
    const float bottom[4] = { barBottom, rightScaleMin[1], rightScaleMin[1], leftScaleMin[1] };
    bool shown[4];
    for (int s = 0; s < 4; ++s)
        shown[s] = Shown(*this, Toggle("RCheckBox", s), true);
    GLColoredList bars;
    StartPeriods(f);
    for (int32_t i = 0; i < f.n; ++i) {
        const float c = f.Centre(i);
        const int32_t r = f.Row(i);
        if (c < 0 || r < 0)
            continue;
        const SeriesRow& row = kind4RightRows[size_t(r)];
        if (shown[0])
            BaselineBar(f, bars, c - f.pw / 4, c + f.pw / 4, row.value[0], barTop, barBottom,
                        SeriesColour(*this, 1, 0));
        PeriodLabel(f, c, SwapRuleLabel(row.label));
    }
    GLPointList lines[4];
    for (int32_t j = 0; j + 1 < f.n; ++j) {
        if (f.Centre(j) < 0 && f.Centre(j + 1) < 0)
            continue;
        for (int s = 1; s < 4; ++s)
            if (shown[s] && BothPresent(f, kind4RightRows, j, s))
                Segment(f, kind4RightRows, j, s, top[s], bottom[s], lines[s]);
    }
    DrawTriangles(bars);
    for (int s = 1; s < 4; ++s)
        DrawLineList(lines[s], SeriesColour(*this, 1, size_t(s)));
    if (!Shown(*this, "ValueCheckBox1", false))
        return;
    panel->Canvas.SetClipRect(nullptr);
    const int32_t h = MarkHeight(f);
    const int32_t d = MarkOffset(f);
    for (int32_t i = 0; i < f.n; ++i) {
        const int32_t r = f.Row(i);
        if (r < 0)
            continue;
        const SeriesRow& row = kind4RightRows[size_t(r)];
        for (int s = 0; s < 4; ++s) {
            if (!shown[s] || (s > 0 && row.missing[s]))
                continue;
            float yv = 0;
            if (!ValueToPixel(top[s], bottom[s], f.h, row.value[s], yv))
                continue;
            // A negative amount hangs its label below the point.
            const int32_t offset = s == 0 && row.value[s] < 0 ? -(h / 2) : d;
            ValueLabel(f, f.Centre(i), yv, offset, SeriesColour(*this, 1, size_t(s)), row.value[s]);
        }
    }
}

void AnalyseReportUI::PaintKind5LeftChart(VisualComponent* panel)
{
    static const LineChartPlan plan { 0, "BitCheckBox", true,
                                      { { 0, Scale::Left }, { 1, Scale::Left }, { 2, Scale::Right } },
                                      SegmentTest::Missing, LabelRule::Quarter, true, true };
    PaintLineChart(*this, panel, kind5LeftRows, plan);
}

void AnalyseReportUI::PaintKind5RightChart(VisualComponent* panel)
{
    static const LineChartPlan plan { 1, "RCheckBox", false,
                                      { { 0, Scale::Left }, { 1, Scale::Left }, { 2, Scale::Left }, { 3, Scale::Left } },
                                      SegmentTest::None, LabelRule::Quarter, false, false };
    PaintLineChart(*this, panel, kind5RightRows, plan);
}

void AnalyseReportUI::PaintKind6LeftChart(VisualComponent* panel)
{
    static const LineChartPlan plan { 0, "BitCheckBox", false,
                                      { { 0, Scale::Left }, { 1, Scale::Left }, { 2, Scale::Left } },
                                      SegmentTest::Missing, LabelRule::Swap, true, true };
    PaintLineChart(*this, panel, kind6LeftRows, plan);
}

void AnalyseReportUI::PaintKind6RightChart(VisualComponent* panel)
{
    static const LineChartPlan plan { 1, "RCheckBox", false, { { 0, Scale::Left }, { 1, Scale::Left } },
                                      SegmentTest::MissingOrAbsent, LabelRule::Swap, false, false };
    PaintLineChart(*this, panel, kind6RightRows, plan);
}

namespace report_quarter_paint {

bool Present(double v) { return v < SeriesRow::kAbsentFloor; }

// The label of a value bar: above its point for 0 and more, below for less.
int32_t BarLabelOffset(const Frame& f, double v) { return v >= 0 ? MarkOffset(f) : -(MarkHeight(f) / 2); }

// The value labels of a chart of one bar (series 0, on the left scale
// M..m) and `count` - 1 lines (on the right scale LM..Lm).
void BarAndLineValueLabels(const AnalyseReportUI& screen, const Frame& f, int32_t chart,
                           const std::vector<SeriesRow>& rows, const bool* shown, int count, float M, float m,
                           float LM, float Lm)
{
    for (int32_t i = 0; i < f.n; ++i) {
        const int32_t r = f.Row(i);
        if (r < 0)
            continue;
        const SeriesRow& row = rows[size_t(r)];
        float yv = 0;
        if (shown[0] && ValueToPixel(M, m, f.h, row.value[0], yv))
            ValueLabel(f, f.Centre(i), yv, BarLabelOffset(f, row.value[0]), SeriesColour(screen, chart, 0), row.value[0]);
        for (int s = 1; s < count; ++s)
            if (shown[s] && Present(row.value[s]) && ValueToPixel(LM, Lm, f.h, row.value[s], yv))
                ValueLabel(f, f.Centre(i), yv, MarkOffset(f), SeriesColour(screen, chart, size_t(s)), row.value[s]);
    }
}

// One monthly candle of fixed colours: red above its open, green below,
// white when they meet; a body at least a pixel high and a one-pixel wick.
void AppendCandle(GLColoredList& list, const Frame& f, float c, float bodyWidth, const SeriesRow& row, float top,
                  float bottom)
{
    const float spread = top - bottom;
    if (spread == 0)
        return;
    auto Y = [&](double v) { return (top - float(v)) * float(f.h) / spread; };
    const float close = float(row.value[1]), open = float(row.value[2]);
    GLColoredVertex v;
    v.a = 255;
    if (close > open) {
        v.r = 225, v.g = 59, v.b = 59;
    } else if (close < open) {
        v.r = 49, v.g = 169, v.b = 49;
    } else {
        v.r = v.g = v.b = 255;
    }
    const float yc = Y(close), yo = Y(open);
    const float T = f.y + (close > open ? yc : yo);
    const float height = yo != yc ? std::fabs(yo - yc) : 1.0f;
    auto quad = [&](float left, float qtop, float right, float qbottom) {
        const float corners[6][2] = { { left, qtop }, { left, qbottom }, { right, qbottom },
                                      { left, qtop }, { right, qbottom }, { right, qtop } };
        for (const auto& p : corners) {
            v.x = p[0];
            v.y = p[1];
            list.push_back(v);
        }
    };
    quad(f.x + c - bodyWidth / 2, T, f.x + c + bodyWidth / 2, T + height);
    quad(f.x + c - 0.5f, f.y + Y(row.value[3]), f.x + c + 0.5f, f.y + Y(row.value[4]));
}

void PaintCandleChart(AnalyseReportUI& screen, VisualComponent* panel, int32_t chart,
                      const std::vector<SeriesRow>& rows, const char* toggles, bool positiveLine)
{
    Frame f;
    if (!Begin(f, screen, panel, chart, rows, true))
        return;
    Ticks(f, "LNumLabel", screen.leftTicks[chart], false);
    Ticks(f, "RNumLabel", screen.rightTicks[chart], true);
    ChartClip(f);
    const bool line = Shown(screen, Toggle(toggles, 0), true);
    const bool candles = Shown(screen, Toggle(toggles, 1), true);
    const float bodyWidth = 3 * f.pw * 0.25f;
    GLColoredList bars;
    VCLabel* date = LabelOf(screen, "DateLabel");
    StartPeriods(f);
    for (int32_t i = 0; i < f.n; ++i) {
        const int32_t r = f.Row(i);
        if (r < 0)
            continue;
        const SeriesRow& row = rows[size_t(r)];
        const float c = f.Centre(i);
        if (candles)
            AppendCandle(bars, f, c, bodyWidth, row, screen.rightScaleMax[chart], screen.rightScaleMin[chart]);
        // Only the first month of a quarter is labelled.
        f.labelRun += f.pw;
        const std::string month = row.label.size() > 4 ? row.label.substr(4) : std::string();
        if (date && (month == "01" || month == "04" || month == "07" || month == "10")
            && f.labelRun >= float(date->Width)) {
            date->Caption = row.label;
            DrawControlPlaced(date, int32_t(f.x + c - float(date->Width / 2)), int32_t(f.y) + f.h);
            f.labelRun = 0;
        }
    }
    const float M = screen.leftScaleMax[chart], m = screen.leftScaleMin[chart];
    GLPointList points;
    for (int32_t j = 0; line && j + 1 < f.n; ++j) {
        const int32_t a = f.Row(j), b = f.Row(j + 1);
        if (a < 0 || b < 0)
            continue;
        if (positiveLine && !(rows[size_t(a)].value[0] > 0 && rows[size_t(b)].value[0] > 0))
            continue;
        Segment(f, rows, j, 0, M, m, points);
    }
    DrawTriangles(bars);
    if (!points.empty()) {
        const ColorRGBA colour = SeriesColour(screen, chart, 0);
        GLSetColor(GLColor { colour.r, colour.g, colour.b, colour.a });
        GLDrawLineStrip(points, kLineWidth);
    }
    if (!Shown(screen, Toggle("ValueCheckBox", chart), false) || !line)
        return;
    panel->Canvas.SetClipRect(nullptr);
    for (int32_t i = 0; i < f.n; ++i) {
        const int32_t r = f.Row(i);
        float yv = 0;
        if (r >= 0 && ValueToPixel(M, m, f.h, rows[size_t(r)].value[0], yv))
            ValueLabel(f, f.Centre(i), yv, MarkOffset(f), SeriesColour(screen, chart, 0), rows[size_t(r)].value[0]);
    }
}

} // namespace report_quarter_paint

void AnalyseReportUI::PaintKind3LeftChart(VisualComponent* panel)
{
    Frame f;
    if (!Begin(f, *this, panel, 0, kind3LeftRows, true))
        return;
    Ticks(f, "LNumLabel", leftTicks[0], false);
    Ticks(f, "RNumLabel", rightTicks[0], true);
    ChartClip(f);
    const float M = leftScaleMax[0], m = leftScaleMin[0], LM = rightScaleMax[0], Lm = rightScaleMin[0];
    bool shown[3];
    for (int s = 0; s < 3; ++s)
        shown[s] = Shown(*this, Toggle("BitCheckBox", s), true);
    GLColoredList bars;
    StartPeriods(f);
    for (int32_t i = 0; i < f.n; ++i) {
        const float c = f.Centre(i);
        const int32_t r = f.Row(i);
        if (c < 0 || r < 0)
            continue;
        const SeriesRow& row = kind3LeftRows[size_t(r)];
        float top = 0, bottom = 0;
        if (shown[0] && SignedBar(M, m, f.h, row.value[0], top, bottom) && bottom > 0)
            AppendBar(bars, f.x + c - f.pw / 4, f.y + top, f.x + c + f.pw / 4, f.y + bottom, SeriesColour(*this, 0, 0));
        PeriodLabel(f, c, row.label.size() > 2 ? row.label.substr(2, 2) : row.label);
    }
    GLPointList lines[3];
    for (int32_t j = 0; j + 1 < f.n; ++j) {
        if (f.Centre(j) < 0 && f.Centre(j + 1) < 0)
            continue;
        const SeriesRow& a = kind3LeftRows[size_t(f.Row(j))];
        const SeriesRow& b = kind3LeftRows[size_t(f.Row(j + 1))];
        for (int s = 1; s < 3; ++s)
            if (shown[s] && Present(a.value[s]) && Present(b.value[s]))
                Segment(f, kind3LeftRows, j, s, LM, Lm, lines[s]);
    }
    DrawTriangles(bars);
    for (int s = 1; s < 3; ++s)
        DrawLineList(lines[s], SeriesColour(*this, 0, size_t(s)));
    if (!Shown(*this, "ValueCheckBox0", false))
        return;
    panel->Canvas.SetClipRect(nullptr);
    BarAndLineValueLabels(*this, f, 0, kind3LeftRows, shown, 3, M, m, LM, Lm);
}

void AnalyseReportUI::PaintKind3RightChart(VisualComponent* panel)
{
    Frame f;
    if (!Begin(f, *this, panel, 1, kind3RightRows, true))
        return;
    const float M = leftScaleMax[1], m = leftScaleMin[1], LM = rightScaleMax[1], Lm = rightScaleMin[1];
    // No quarter with an amount: nothing at all.
    if (M == m && LM == Lm)
        return;
    Ticks(f, "LNumLabel", leftTicks[1], true);
    Ticks(f, "RNumLabel", rightTicks[1], false);
    ChartClip(f);
    bool shown[4];
    for (int s = 0; s < 4; ++s)
        shown[s] = Shown(*this, Toggle("RCheckBox", s), true);
    GLColoredList bars;
    for (int32_t i = 0; i < f.n; ++i) {
        const float c = f.Centre(i);
        const int32_t r = f.Row(i);
        if (c < 0 || r < 0)
            continue;
        const SeriesRow& row = kind3RightRows[size_t(r)];
        if (shown[0] && row.value[0] > 0)
            BaselineBar(f, bars, c - f.pw / 4, c + f.pw / 4, row.value[0], M, m, SeriesColour(*this, 1, 0));
    }
    GLPointList lines[4];
    StartPeriods(f);
    for (int32_t j = 0; j < f.n; ++j) {
        if (f.Centre(j) < 0 && f.Centre(j + 1) < 0)
            continue;
        const int32_t r = f.Row(j);
        if (r < 0)
            continue;
        if (j + 1 < f.n && f.Row(j + 1) >= 0) {
            const SeriesRow& a = kind3RightRows[size_t(r)];
            const SeriesRow& b = kind3RightRows[size_t(f.Row(j + 1))];
            for (int s = 1; s < 4; ++s)
                if (shown[s] && Present(a.value[s]) && Present(b.value[s]))
                    Segment(f, kind3RightRows, j, s, LM, Lm, lines[s]);
        }
        PeriodLabel(f, f.Centre(j), SwapRuleLabel(kind3RightRows[size_t(r)].label));
    }
    DrawTriangles(bars);
    for (int s = 1; s < 4; ++s)
        DrawLineList(lines[s], SeriesColour(*this, 1, size_t(s)));
    if (!Shown(*this, "ValueCheckBox1", false))
        return;
    panel->Canvas.SetClipRect(nullptr);
    BarAndLineValueLabels(*this, f, 1, kind3RightRows, shown, 4, M, m, LM, Lm);
}

void AnalyseReportUI::PaintKind7LeftChart(VisualComponent* panel)
{
    PaintCandleChart(*this, panel, 0, kind7LeftRows, "BitCheckBox", true);
}

void AnalyseReportUI::PaintKind7RightChart(VisualComponent* panel)
{
    PaintCandleChart(*this, panel, 1, kind7RightRows, "RCheckBox", false);
}

void AnalyseReportUI::PaintKind8LeftChart(VisualComponent* panel)
{
    Frame f;
    if (!Begin(f, *this, panel, 0, kind8Rows, true))
        return;
    Ticks(f, "LNumLabel", leftTicks[0], false);
    Ticks(f, "RNumLabel", rightTicks[0], true);
    ChartClip(f);
    // Amounts on the right axis, their ratio on the left one.
    const float top[3] = { rightScaleMax[0], rightScaleMax[0], leftScaleMax[0] };
    const float bottom[3] = { rightScaleMin[0], rightScaleMin[0], leftScaleMin[0] };
    bool shown[3];
    for (int s = 0; s < 3; ++s)
        shown[s] = Shown(*this, Toggle("BitCheckBox", s), true);
    GLPointList strips[3];
    StartPeriods(f);
    for (int32_t i = 0; i < f.n; ++i) {
        if (f.Centre(i) < 0 && f.Centre(i + 1) < 0)
            continue;
        const int32_t r = f.Row(i);
        if (r < 0)
            continue;
        if (i + 1 < f.n)
            for (int s = 0; s < 3; ++s)
                if (shown[s])
                    Segment(f, kind8Rows, i, s, top[s], bottom[s], strips[s]);
        PeriodLabel(f, f.Centre(i), SwapRuleLabel(kind8Rows[size_t(r)].label));
    }
    for (int s = 0; s < 3; ++s)
        if (!strips[s].empty()) {
            const ColorRGBA colour = SeriesColour(*this, 0, size_t(s));
            GLSetColor(GLColor { colour.r, colour.g, colour.b, colour.a });
            GLDrawLineStrip(strips[s], kLineWidth);
        }
    if (!Shown(*this, "ValueCheckBox0", false))
        return;
    panel->Canvas.SetClipRect(nullptr);
    for (int32_t i = 0; i < f.n; ++i) {
        const int32_t r = f.Row(i);
        if (r < 0)
            continue;
        for (int s = 0; s < 3; ++s) {
            float yv = 0;
            if (shown[s] && ValueToPixel(top[s], bottom[s], f.h, kind8Rows[size_t(r)].value[s], yv))
                ValueLabel(f, f.Centre(i), yv, MarkOffset(f), SeriesColour(*this, 0, size_t(s)),
                           kind8Rows[size_t(r)].value[s]);
        }
    }
}
