#pragma once

#include "graphics/controls/VCLabel.h"
#include "graphics/display/GLDraw.h"
#include "screens/report/AnalyseReportUI.h"
#include "screens/report/ReportRows.h"

#include <string>
#include <vector>

// What every report chart painter shares: the panel and its period slots,
// the axis ticks, the period and value labels and the line lists. Main
// thread only, inside a frame's drawing.
namespace report_paint {

using namespace report_rows;

constexpr int32_t kValueText = 9;
constexpr int32_t kNoteText = 58;
constexpr int32_t kRevisedColumn = 1;
constexpr int32_t kNoteLag = 12;
constexpr float kLineWidth = 1.0f;
const GLColor kGridColour { 0.3f, 0.3f, 0.3f, 1.0f };
const VCColor kWhite { 1, 1, 1, 1 };
const VCColor kRiseText { 225.0f / 255, 59.0f / 255, 59.0f / 255, 1 };
const VCColor kFallText { 49.0f / 255, 169.0f / 255, 49.0f / 255, 1 };

// One chart as its painter sees it: the panel's rectangle and the slots.
struct Frame {
    AnalyseReportUI* screen { nullptr };
    VisualComponent* panel { nullptr };
    int32_t chart { 0 };
    float x { 0 }, y { 0 };
    int32_t w { 0 }, h { 0 };
    float pw { 0 };
    int32_t n { 0 };
    int32_t rows { 0 };
    int32_t pos { 0 };
    float labelRun { 0 };
    // The top of the axis labels at the panel's top edge; each tick is
    // drawn its offset lower.
    int32_t tickTop { 0 };

    float Centre(int32_t i) const { return (float(i) + 0.5f) * pw; }
    // The row of slot i, or -1 when the window runs past the rows.
    int32_t Row(int32_t i) const
    {
        const int32_t r = rows - 1 - pos - i;
        return r >= 0 && r < rows ? r : -1;
    }
};

VCLabel* LabelOf(AnalyseReportUI& screen, const char* name);
// Whether the check box `name` is checked (and visible when `needVisible`).
bool Shown(AnalyseReportUI& screen, const std::string& name, bool needVisible);
// Colour k of a chart's legend; white past its end.
ColorRGBA SeriesColour(const AnalyseReportUI& screen, int32_t chart, size_t k);
VCColor TextColour(const ColorRGBA& c);
// No rows show the no-data label and give false; otherwise the frame is set
// up, the clip cleared and the axis labels placed.
bool Begin(Frame& f, AnalyseReportUI& screen, VisualComponent* panel, int32_t chart,
           const std::vector<SeriesRow>& rows, bool whiteLeft);
void Ticks(const Frame& f, const char* labelName, const std::vector<ReportAxisTick>& ticks, bool grid);
void ChartClip(const Frame& f);
void StartPeriods(Frame& f);
// The period label of a slot centred at c, every few slots.
void PeriodLabel(Frame& f, float c, const std::string& text);
// "MarkLabel" with `value` centred on c, its top d above the point yv.
void ValueLabel(const Frame& f, float c, float yv, int32_t d, const ColorRGBA& colour, double value);
// (3 x MarkLabel height) / 2.
int32_t MarkOffset(const Frame& f);
int32_t MarkHeight(const Frame& f);
void DrawLineList(const GLPointList& points, const ColorRGBA& colour);
void DrawTriangles(const GLColoredList& list);
// A line segment of value k between slots j and j + 1 on the scale
// top..bottom; false (nothing added) when either has no row or the scale is
// flat.
bool Segment(const Frame& f, const std::vector<SeriesRow>& rows, int32_t j, int k, float top, float bottom,
             GLPointList& list);

// The axes of a chart: the left ticks, the right ones when `rightTicks`,
// the grid drawn with the left ticks when `leftGrid` (else with the right).
struct AxisPlan {
    bool leftGrid;
    bool rightTicks;
};
// The ticks of `plan` on the chart's scales and the chart's clip.
void Axes(const Frame& f, const AxisPlan& plan);
// Begin, then Axes; false (nothing more to paint) where Begin is.
bool Open(Frame& f, AnalyseReportUI& screen, VisualComponent* panel, int32_t chart,
          const std::vector<SeriesRow>& rows, const AxisPlan& plan, bool whiteLeft = true);
// The value labels' start: false while the chart's value toggle is off,
// else the clip lifted for labels above the panel.
bool StartValueLabels(const Frame& f);

// fn(c, row) for every slot on the panel that has a row, c its centre.
template<typename Fn>
void ForEachBar(const Frame& f, const std::vector<SeriesRow>& rows, Fn fn)
{
    for (int32_t i = 0; i < f.n; ++i) {
        const float c = f.Centre(i);
        const int32_t r = f.Row(i);
        if (c >= 0 && r >= 0)
            fn(c, rows[size_t(r)]);
    }
}

// fn(c, row) for every slot that has a row, c its centre.
template<typename Fn>
void ForEachRow(const Frame& f, const std::vector<SeriesRow>& rows, Fn fn)
{
    for (int32_t i = 0; i < f.n; ++i) {
        const int32_t r = f.Row(i);
        if (r >= 0)
            fn(f.Centre(i), rows[size_t(r)]);
    }
}

// The value labels: nothing while the chart's value toggle is off, else
// the clip lifted and fn(c, row) for every slot that has a row.
template<typename Fn>
void ValueLabels(const Frame& f, const std::vector<SeriesRow>& rows, Fn fn)
{
    if (StartValueLabels(f))
        ForEachRow(f, rows, fn);
}

// fn(j) for every pair of neighbouring slots j, j + 1 not both before the
// panel.
template<typename Fn>
void ForEachSegment(const Frame& f, Fn fn)
{
    for (int32_t j = 0; j + 1 < f.n; ++j)
        if (!(f.Centre(j) < 0 && f.Centre(j + 1) < 0))
            fn(j);
}

} // namespace report_paint
