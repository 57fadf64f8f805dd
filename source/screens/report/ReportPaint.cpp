// The report charts' frame (dispatch, ticks, slots, bars, lines, period and
// value labels), the charts of kinds 0 and 1, and the list-box painters with
// the revised-revenue note.
#include "screens/report/AnalyseReportUI.h"

#include "engine/tables/StringPreset.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/GLDraw.h"
#include "screens/report/ReportFrame.h"
#include "screens/report/ReportRows.h"

#include <cmath>
#include <cstring>

namespace report_paint {

// Null when the control is of another class as well as when the lookup gives null, so the callers
// test the result before they use it.
VCLabel* LabelOf(AnalyseReportUI& screen, const char* name) { return dynamic_cast<VCLabel*>(screen.Control(name)); }

// A missing box counts as unchecked. With needVisible a box that is checked but hidden counts as
// off too; without it only the check mark matters.
bool Shown(AnalyseReportUI& screen, const std::string& name, bool needVisible)
{
    auto* box = dynamic_cast<VCCheckBox*>(screen.Control(name));
    return box && box->Checked && (!needVisible || box->Visible);
}

// A series past the end of the chart's colour list is drawn in opaque white: with two colours set,
// k = 2 gets { 1, 1, 1, 1 }. `chart` is used as an index unchecked and has to be 0 or 1.
ColorRGBA SeriesColour(const AnalyseReportUI& screen, int32_t chart, size_t k)
{
    const std::vector<ColorRGBA>& colours = screen.seriesColours[chart];
    return k < colours.size() ? colours[k] : ColorRGBA { 1, 1, 1, 1 };
}

VCColor TextColour(const ColorRGBA& c) { return VCColor { c.r, c.g, c.b, c.a }; }

// Steps 1 to 3 of every chart: no rows show the no-data label; otherwise the
// frame is set up, the clip cleared and the axis labels placed.
bool Begin(Frame& f, AnalyseReportUI& screen, VisualComponent* panel, int32_t chart,
           const std::vector<SeriesRow>& rows, bool whiteLeft)
{
    // Nothing in f is set on this path, so a caller must stop when it gets false.
    if (!panel)
        return false;
    f.screen = &screen;
    f.panel = panel;
    f.chart = chart;
    // The panel's corner is the origin of the chart: slot centres and pixel heights are relative
    // to it, and f.x and f.y are added where something is drawn.
    f.x = float(panel->Left);
    f.y = float(panel->Top);
    f.w = panel->Width;
    f.h = panel->Height;
    if (rows.empty()) {
        // Placed over the panel, not only drawn there: the valuation kind
        // shows the label itself, where it was last placed.
        if (VisualComponent* label = screen.Control("NoDataLabel")) {
            label->Left = panel->Left;
            label->Top = panel->Top;
            label->Width = panel->Width;
            label->Height = panel->Height;
            label->Draw();
        }
        // False again, so the caller draws no axes, bars or labels over the no-data label.
        return false;
    }
    f.rows = int32_t(rows.size());
    // No more slots than rows: 12 visible periods with 8 rows give 8 slots.
    f.n = std::min(screen.visiblePeriods[chart], f.rows);
    f.pw = screen.periodWidth[chart];
    auto* bar = dynamic_cast<VCScrollBar*>(screen.Control(chart == 0 ? "ScrollBar0" : "ScrollBar1"));
    // Without a scroll bar the chart stands at position 0.
    f.pos = bar ? bar->Position : 0;
    // The axis labels lie beside the panel and a clip would cut them off. ChartClip sets a new one
    // after they are drawn.
    panel->Canvas.SetClipRect(nullptr);
    VCLabel* left = LabelOf(screen, "LNumLabel");
    // Half a label's height above the panel, so that a label's middle meets its tick line. With
    // the panel's top at 100 and a label 20 high this is 90: the tick at offset 50 has its line at
    // 150 and its label from 140 to 160.
    f.tickTop = left ? panel->Top - left->Height / 2 : panel->Top;
    if (left && whiteLeft)
        left->Font.TextColor = kWhite;
    return true;
}

// One label control serves all ticks of an axis: its caption is replaced and it is drawn again at
// each tick, so it keeps the last tick's text afterwards.
void Ticks(const Frame& f, const char* labelName, const std::vector<ReportAxisTick>& ticks, bool grid)
{
    VCLabel* label = LabelOf(*f.screen, labelName);
    // "LNumLabel" stands left of the panel, "RNumLabel" right of it.
    const bool rightSide = std::strcmp(labelName, "RNumLabel") == 0;
    // The left labels end at the panel's left edge, the right ones begin at its right edge. With
    // the panel at x = 200 and a label 40 wide, the left labels start at 160.
    const int32_t left = !label ? 0 : rightSide ? int32_t(f.x) + f.w : int32_t(f.x) - label->Width;
    for (const ReportAxisTick& tick : ticks) {
        if (grid) {
            GLSetColor(kGridColour);
            const float ty = f.y + float(tick.yOffset);
            GLDrawLine(f.x, ty, f.x + float(f.w), ty, kLineWidth);
        }
        // Tested inside the loop, after the grid, so that the grid lines are drawn even when the
        // layout has no label.
        if (!label)
            continue;
        label->Caption = tick.text;
        DrawControlPlaced(label, left, f.tickTop + tick.yOffset);
    }
}

// The rectangle is relative to the panel, hence 0, 0 and not f.x, f.y. It reaches one date label
// below the panel because the period labels stand there: a panel of 600 x 300 with a label 20 high
// is clipped to 600 x 320.
void ChartClip(const Frame& f)
{
    VCLabel* date = LabelOf(*f.screen, "DateLabel");
    const DisplayRect clip { 0, 0, f.w, f.h + (date ? date->Height : 0) };
    f.panel->Canvas.SetClipRect(&clip);
}

// Step 10: the period label of slot i, every few slots.
void PeriodLabel(Frame& f, float c, const std::string& text)
{
    VCLabel* date = LabelOf(*f.screen, "DateLabel");
    if (!date)
        return;
    // labelRun is the width passed since the last label, and a new label waits until it has room.
    // With slots of 30 and a label 80 wide, slot 0 is labelled, then the run goes 30, 60, 90 and
    // slot 3 is next. This needs one call for each slot, from left to right, even where a slot has
    // no bar.
    f.labelRun += f.pw;
    if (f.labelRun < float(date->Width))
        return;
    date->Caption = text;
    // Centred on the slot, with its top on the panel's bottom edge, inside the extra height that
    // ChartClip leaves.
    DrawControlPlaced(date, int32_t(f.x + c - float(date->Width / 2)), int32_t(f.y) + f.h);
    f.labelRun = 0;
}

// Starts the run at a full label width, so the first slot is labelled at once. Call it before the
// first PeriodLabel of a chart.
void StartPeriods(Frame& f)
{
    VCLabel* date = LabelOf(*f.screen, "DateLabel");
    f.labelRun = date ? float(date->Width) : 0;
}

// yv is the point's height measured down from the panel's top, and d is how far above that point
// the label's top goes. With a label 20 high, d = 30 leaves a gap of 10 between label and point; a
// negative d puts the label below the point.
void ValueLabel(const Frame& f, float c, float yv, int32_t d, const ColorRGBA& colour, double value)
{
    VCLabel* mark = LabelOf(*f.screen, "MarkLabel");
    if (!mark)
        return;
    // All series share this one label, so its colour has to be set again before each draw.
    mark->Font.TextColor = TextColour(colour);
    mark->Caption = GetText(kValueText, value);
    DrawControlPlaced(mark, int32_t(f.x + c - float(mark->Width / 2)), int32_t(f.y + yv - float(d)));
}

// Zero is enough when the label is missing, because ValueLabel then draws nothing.
int32_t MarkHeight(const Frame& f)
{
    VCLabel* mark = LabelOf(*f.screen, "MarkLabel");
    return mark ? mark->Height : 0;
}

// One and a half label heights, which leaves half a height free between the label and its point.
// The division is in integers: a height of 15 gives 22.
int32_t MarkOffset(const Frame& f)
{
    VCLabel* mark = LabelOf(*f.screen, "MarkLabel");
    return mark ? (3 * mark->Height) / 2 : 0;
}

// The points are taken in pairs, as Segment appends them, so a segment that was left out stays a
// gap in the line.
void DrawLineList(const GLPointList& points, const ColorRGBA& colour)
{
    if (points.empty())
        return;
    GLSetColor(GLColor { colour.r, colour.g, colour.b, colour.a });
    GLDrawLines(points, kLineWidth);
}

// Each vertex carries its own colour, so no GLSetColor is needed and one list can hold bars of
// several colours.
void DrawTriangles(const GLColoredList& list)
{
    if (!list.empty())
        GLDrawColoredTriangles(list);
}

// Appends both ends of the line from slot j to slot j + 1, or nothing. The two heights are worked
// out before the first push, so the list keeps an even number of points and later pairs cannot
// shift.
bool Segment(const Frame& f, const std::vector<SeriesRow>& rows, int32_t j, int k, float top, float bottom,
             GLPointList& list)
{
    const int32_t r0 = f.Row(j), r1 = f.Row(j + 1);
    float y0 = 0, y1 = 0;
    // The row tests come first: a negative row means the slot has none, and the short circuit
    // keeps it from being used as an index.
    if (r0 < 0 || r1 < 0 || !ValueToPixel(top, bottom, f.h, rows[size_t(r0)].value[k], y0)
        || !ValueToPixel(top, bottom, f.h, rows[size_t(r1)].value[k], y1))
        return false;
    list.push_back(GLPoint { f.x + f.Centre(j), f.y + y0 });
    list.push_back(GLPoint { f.x + f.Centre(j + 1), f.y + y1 });
    return true;
}

void Axes(const Frame& f, const AxisPlan& plan)
{
    const AnalyseReportUI& screen = *f.screen;
    Ticks(f, "LNumLabel", screen.leftTicks[f.chart], plan.leftGrid);
    // The right ticks draw the grid only when the left ones did not, so two grids never overlap.
    if (plan.rightTicks)
        Ticks(f, "RNumLabel", screen.rightTicks[f.chart], !plan.leftGrid);
    // Has to follow both calls of Ticks, since their labels stand outside this clip.
    ChartClip(f);
}

// False means that the painter must return at once: there is no panel, or there are no rows and
// Begin has dealt with the no-data label.
bool Open(Frame& f, AnalyseReportUI& screen, VisualComponent* panel, int32_t chart,
          const std::vector<SeriesRow>& rows, const AxisPlan& plan, bool whiteLeft)
{
    if (!Begin(f, screen, panel, chart, rows, whiteLeft))
        return false;
    Axes(f, plan);
    return true;
}

// Lifts the clip so that labels above a high point or beside the edge slots are not cut. The
// chart's clip is not put back, so bars and lines have to be drawn before this. When the box is
// unchecked the clip stays as it was.
bool StartValueLabels(const Frame& f)
{
    if (!Shown(*f.screen, "ValueCheckBox" + std::to_string(f.chart), false))
        return false;
    f.panel->Canvas.SetClipRect(nullptr);
    return true;
}

} // namespace report_paint

using namespace report_paint;

// `chart` picks the table row and has to be 0 or 1, as the two callers below pass it. A null entry
// draws nothing.
void AnalyseReportUI::PaintChart(int32_t chart, VisualComponent* panel)
{
    using Painter = void (AnalyseReportUI::*)(VisualComponent*);
    // By kind; kind 1 has no right chart.
    static constexpr Painter kPainters[2][kKinds] = {
        { &AnalyseReportUI::PaintKind0LeftChart, &AnalyseReportUI::PaintKind1LeftChart,
          &AnalyseReportUI::PaintKind2LeftChart, &AnalyseReportUI::PaintKind3LeftChart,
          &AnalyseReportUI::PaintKind4LeftChart, &AnalyseReportUI::PaintKind5LeftChart,
          &AnalyseReportUI::PaintKind6LeftChart, &AnalyseReportUI::PaintKind7LeftChart,
          &AnalyseReportUI::PaintKind8LeftChart },
        { &AnalyseReportUI::PaintKind0RightChart, nullptr, &AnalyseReportUI::PaintKind2RightChart,
          &AnalyseReportUI::PaintKind3RightChart, &AnalyseReportUI::PaintKind4RightChart,
          &AnalyseReportUI::PaintKind5RightChart, &AnalyseReportUI::PaintKind6RightChart,
          &AnalyseReportUI::PaintKind7RightChart, nullptr },
    };
    // currentKind is tested before it is used as an index, so a kind outside the table leaves the
    // panel unpainted.
    if (currentKind >= 0 && currentKind < kKinds && kPainters[chart][currentKind])
        (this->*kPainters[chart][currentKind])(panel);
}

void AnalyseReportUI::PaintLeftChart(VisualComponent* panel) { PaintChart(0, panel); }

void AnalyseReportUI::PaintRightChart(VisualComponent* panel) { PaintChart(1, panel); }

void AnalyseReportUI::PaintKind0LeftChart(VisualComponent* panel)
{
    Frame f;
    // The grid follows the right ticks because the bars are measured on that scale.
    if (!Open(f, *this, panel, 0, kind0LeftRows, { false, true }, false))
        return;
    // The bar on the right scale, line A on the left one, line B on its own.
    const float BM = rightScaleMax[0], Bm = rightScaleMin[0];
    // The bar takes the third colour; the first two belong to the lines, in the order of their
    // check boxes.
    const ColorRGBA barColour = SeriesColour(*this, 0, 2);
    const bool shown[2] = { Shown(*this, "BitCheckBox0", true), Shown(*this, "BitCheckBox1", true) };
    GLColoredList bars;
    StartPeriods(f);
    ForEachBar(f, kind0LeftRows, [&](float c, const SeriesRow& row) {
        float yv = 0;
        // A bar runs from its value down to the bottom edge. In a panel 300 high, a value at 120
        // gives a bar from 120 to 300, while one at 300 or lower would have no height and is left
        // out.
        if (ValueToPixel(BM, Bm, f.h, row.value[0], yv) && yv < float(f.h))
            AppendBar(bars, f.x + c - f.pw / 4, f.y + yv, f.x + c + f.pw / 4, f.y + float(f.h), barColour);
        // Called for rows without a bar too, because the label run counts slots.
        PeriodLabel(f, c, row.label);
    });
    // Value 3 goes on the left scale and value 5 on the extra one. Axes draws no ticks for the
    // extra scale, so the second line can be read only from its value labels.
    GLPointList lines[2];
    ForEachSegment(f, [&](int32_t j) {
        if (shown[0])
            Segment(f, kind0LeftRows, j, 3, leftScaleMax[0], leftScaleMin[0], lines[0]);
        if (shown[1])
            Segment(f, kind0LeftRows, j, 5, extraScaleMax[0], extraScaleMin[0], lines[1]);
    });
    // Bars first, so that the lines stay visible over them.
    DrawTriangles(bars);
    DrawLineList(lines[0], SeriesColour(*this, 0, 0));
    DrawLineList(lines[1], SeriesColour(*this, 0, 1));
    const int32_t d = MarkOffset(f);
    ValueLabels(f, kind0LeftRows, [&](float c, const SeriesRow& row) {
        float yv = 0;
        if (ValueToPixel(BM, Bm, f.h, row.value[0], yv))
            ValueLabel(f, c, yv, d, barColour, row.value[0]);
        if (shown[0] && ValueToPixel(leftScaleMax[0], leftScaleMin[0], f.h, row.value[3], yv))
            ValueLabel(f, c, yv, d, SeriesColour(*this, 0, 0), row.value[3]);
        if (shown[1] && ValueToPixel(extraScaleMax[0], extraScaleMin[0], f.h, row.value[5], yv))
            ValueLabel(f, c, yv, d, SeriesColour(*this, 0, 1), row.value[5]);
    });
}

void AnalyseReportUI::PaintKind0RightChart(VisualComponent* panel)
{
    Frame f;
    if (!Open(f, *this, panel, 1, kind0RightRows, { true, false }))
        return;
    const float M = leftScaleMax[1], m = leftScaleMin[1];
    // Series s takes its value from this table but its check box and colour from s itself: series
    // 1 shows value 3.
    const int values[2] = { 0, 3 };
    const bool shown[2] = { Shown(*this, "RCheckBox0", true), Shown(*this, "RCheckBox1", true) };
    GLColoredList halves[2];
    StartPeriods(f);
    ForEachBar(f, kind0RightRows, [&](float c, const SeriesRow& row) {
        for (int s = 0; s < 2; ++s) {
            float top = 0, bottom = 0;
            // A bar whose lower end is not below the panel's top edge has nothing to show and is
            // skipped.
            if (!shown[s] || !SignedBar(M, m, f.h, row.value[values[s]], top, bottom) || !(bottom > 0))
                continue;
            // The two series share the slot side by side. With a slot 40 wide centred at 100,
            // series 0 fills 90 to 100 and series 1 fills 100 to 110.
            const float left = s == 0 ? c - f.pw / 4 : c;
            const float right = s == 0 ? c : c + f.pw / 4;
            AppendBar(halves[s], f.x + left, f.y + top, f.x + right, f.y + bottom, SeriesColour(*this, 1, size_t(s)));
        }
        PeriodLabel(f, c, row.label);
    });
    for (const GLColoredList& list : halves)
        DrawTriangles(list);
    const int32_t markHeight = MarkHeight(f);
    ValueLabels(f, kind0RightRows, [&](float c, const SeriesRow& row) {
        for (int s = 0; s < 2; ++s) {
            float yv = 0;
            const double v = row.value[values[s]];
            if (!shown[s] || !ValueToPixel(M, m, f.h, v, yv))
                continue;
            // Above the point for a gain, below a hanging bar for a loss.
            const int32_t d = v >= 0 ? (3 * markHeight) / 2 : -(markHeight / 2);
            // With a label 20 high a gain gets d = 30 and a loss d = -10, which puts the label's
            // top 10 below the end of the bar.
            ValueLabel(f, c, yv, d, SeriesColour(*this, 1, size_t(s)), v);
        }
    });
}

void AnalyseReportUI::PaintKind1LeftChart(VisualComponent* panel)
{
    Frame f;
    if (!Open(f, *this, panel, 0, kind1Rows, { true, false }))
        return;
    const float M = leftScaleMax[0], m = leftScaleMin[0];
    // Only the check marks count here; the boxes need not be visible, unlike those of the kind 0
    // charts.
    const bool cash = Shown(*this, "BitCheckBox0", false);
    const bool stock = Shown(*this, "BitCheckBox1", false);
    const bool values = Shown(*this, "ValueCheckBox0", false);
    const ColorRGBA c0 = SeriesColour(*this, 0, 0), c1 = SeriesColour(*this, 0, 1);
    const int32_t d = MarkOffset(f);
    GLColoredList bars;
    StartPeriods(f);
    ForEachBar(f, kind1Rows, [&](float c, const SeriesRow& row) {
        auto bar = [&](double v, const ColorRGBA& colour) {
            float yv = 0;
            if (ValueToPixel(M, m, f.h, v, yv) && yv < float(f.h))
                AppendBar(bars, f.x + c - f.pw / 4, f.y + yv, f.x + c + f.pw / 4, f.y + float(f.h), colour);
        };
        // Both bars have the same width and start from the bottom edge, so the order matters:
        // value 2 goes in first and value 0 covers its lower part. With 100 and 60, the first
        // colour reaches up to 60 and the second shows from 60 to 100. Swapped, the taller bar
        // would hide the other.
        if (cash && stock) {
            bar(row.value[2], c1);
            bar(row.value[0], c0);
        } else if (cash) {
            bar(row.value[0], c0);
        } else if (stock) {
            // On its own, the second series shows its own amount, value 1, and not value 2.
            bar(row.value[1], c1);
            float yv = 0;
            if (values && ValueToPixel(M, m, f.h, row.value[1], yv))
                ValueLabel(f, c, yv, d, c1, row.value[1]);
        }
        PeriodLabel(f, c, ShortYearLabel(row.label));
    });
    DrawTriangles(bars);
    ValueLabels(f, kind1Rows, [&](float c, const SeriesRow& row) {
        float yv = 0;
        // Zero and negative amounts get no label in this pass.
        if (cash && row.value[0] > 0 && ValueToPixel(M, m, f.h, row.value[0], yv))
            ValueLabel(f, c, yv, d, c0, row.value[0]);
        if (stock && row.value[1] > 0 && ValueToPixel(M, m, f.h, row.value[1], yv))
            ValueLabel(f, c, yv, d, c1, row.value[1]);
    });
}

// -- lists

void AnalyseReportUI::PaintListCell(VisualComponent* control, int32_t index, const DisplayRect& rect)
{
    auto* list = dynamic_cast<VCListBox*>(control);
    // index counts cells through all rows and columns, not rows.
    if (!list || index < 0 || size_t(index) >= list->Items.size())
        return;
    std::string text = list->Items[size_t(index)];
    if (!text.empty()) {
        VCFontStyle style = list->Font;
        // The first character of an item is a colour mark and not part of its text: "r12.5" is
        // drawn as 12.5 in kRiseText. Any other first character keeps the list's own colour but is
        // removed as well, so whoever fills the list has to put a mark in front of each text.
        if (text[0] == 'r')
            style.TextColor = kRiseText;
        else if (text[0] == 'g')
            style.TextColor = kFallText;
        // Set afresh for each cell with text, so that one cell's colour does not carry over to the
        // next.
        list->Canvas.Font = style;
        text.erase(0, 1);
    }
    list->Canvas.DrawText(text);
    list->Canvas.Color = VCColor { 0.3f, 0.3f, 0.3f, 1.0f };
    // Rules a line under the cell, empty cells included.
    list->Canvas.MoveTo(rect.left, rect.bottom);
    list->Canvas.LineTo(rect.right, rect.bottom);
    // From here on only the revenue note is painted. It is drawn along with its own cell, so it
    // appears when that cell is painted.
    if (list != Control("IncomeListBox") || selectedRevenueRow < 0)
        return;
    const int32_t columns = list->Columns();
    // Turns the flat index back into row and column: with 6 columns, index 17 is row 2, column 5.
    // The test for no columns comes first because of the division.
    if (columns <= 0 || index / columns != selectedRevenueRow || index % columns != selectedRevenueColumn)
        return;
    VisualComponent* notePanel = Control("DifferentPanel");
    VisualComponent* note = Control("DifferentLabel");
    if (!notePanel || !note)
        return;
    // The note stands outside the cell and partly outside the list, so the clip has to go first.
    list->Canvas.SetClipRect(nullptr);
    const int32_t left = list->Left + rect.right;
    // The cell's rectangle is relative to the list. The note's bottom edge meets the middle of the
    // cell: list top 100, cell from 40 to 60 and a note 50 high give a top of 100 and a bottom of
    // 150.
    const int32_t top = list->Top + (rect.top + rect.bottom) / 2 - notePanel->Height;
    // The panel goes first, as the background; the text is then set flush with its right edge.
    DrawControlPlaced(notePanel, left, top);
    DrawControlPlaced(note, left + notePanel->Width - note->Width, top);
}

void AnalyseReportUI::PaintListHeader(VisualComponent* control, int32_t column, const DisplayRect& rect)
{
    auto* list = dynamic_cast<VCListBox*>(control);
    if (!list || column < 0 || size_t(column) >= list->Headers.size())
        return;
    std::string title = list->Headers[size_t(column)];
    std::string first, second;
    // A title in two parts is set on two lines, half a text height above and below the cell's
    // centre: with a centre at 15 and a height of 12 they go to 9 and 21. The second part is
    // handed to the last DrawText, which also draws titles of one part.
    if (SplitHeader(title, first, second)) {
        int32_t w = 0, h = 0;
        list->Canvas.MeasureText(first, w, h);
        const int32_t cx = rect.left + (rect.right - rect.left) / 2;
        const int32_t cy = rect.top + (rect.bottom - rect.top) / 2;
        list->Canvas.MoveTo(cx, cy - h / 2);
        list->Canvas.DrawText(first);
        list->Canvas.MoveTo(cx, cy + h / 2);
        title = second;
    }
    list->Canvas.DrawText(title);
}

namespace report_paint {

// The row and column under (x, y) of a list; column -1 outside every column.
void CellUnder(const VCListBox& list, int32_t x, int32_t y, int32_t& row, int32_t& column)
{
    const int32_t scroll = list.VScrollBar ? list.VScrollBar->Position : 0;
    // y counts from the list's top, header included. With a header of 30, rows of 20 and a scroll
    // of 40, y = 55 gives 65 / 20 = row 3. The row may lie past the last item; IsRevisedRow checks
    // the range.
    row = list.ItemHeight > 0 ? (y + scroll - list.HeaderHeight) / list.ItemHeight : -1;
    column = -1;
    int32_t start = 0;
    for (size_t c = 0; c < list.ColumnWidths.size(); ++c) {
        const int32_t width = list.ColumnWidths[c];
        // Both bounds are exclusive, so an x exactly on a column border hits no column: with
        // widths 50 and 50, x = 50 gives -1 and x = 51 gives column 1.
        if (start < x && x < start + width) {
            column = int32_t(c);
            return;
        }
        start += width;
    }
}

} // namespace report_paint

bool AnalyseReportUI::IsRevisedRow(int32_t r) const
{
    const int32_t n = int32_t(kind0LeftRows.size());
    // The row kNoteLag further on has to exist for the comparison. If the lag were 4, ten rows
    // would allow r from 0 to 5.
    if (r < 0 || r + kNoteLag >= n)
        return false;
    // Value 5 of row r is set against value 0 of the later row. The comparison is exact, and
    // because it is a negated equality a NaN on either side counts as revised.
    return !(kind0LeftRows[size_t(r)].value[5] == kind0LeftRows[size_t(r + kNoteLag)].value[0]);
}

// r has to be a row that IsRevisedRow accepted, since it is used as an index here. The selection
// set here is what PaintListCell looks for when it paints the note.
void AnalyseReportUI::ShowRevenueNote(int32_t r)
{
    selectedRevenueRow = r;
    selectedRevenueColumn = kRevisedColumn;
    // Built from the Hint each time, so the caption does not grow as the pointer moves from row to
    // row.
    if (auto* note = dynamic_cast<VCLabel*>(Control("DifferentLabel")))
        note->Caption = note->Hint + "\n" + GetText(kNoteText, kind0LeftRows[size_t(r)].value[5]);
}

void AnalyseReportUI::OnRevenueListPress(VisualComponent* control, int32_t, int32_t x, int32_t y)
{
    // Cleared before any test, so a press that hits no revised cell closes an open note.
    selectedRevenueRow = selectedRevenueColumn = -1;
    auto* list = dynamic_cast<VCListBox*>(control);
    if (!list || control != Control("IncomeListBox"))
        return;
    int32_t row = -1, column = -1;
    CellUnder(*list, x, y, row, column);
    if (column == kRevisedColumn && IsRevisedRow(row))
        ShowRevenueNote(row);
}

void AnalyseReportUI::OnRevenueListMove(VisualComponent* control, int32_t x, int32_t y)
{
    auto* list = dynamic_cast<VCListBox*>(control);
    // Moving only carries on a note that a press has opened; with no selection there is nothing to
    // follow.
    if (!list || control != Control("IncomeListBox") || selectedRevenueRow < 0)
        return;
    int32_t row = -1, column = -1;
    CellUnder(*list, x, y, row, column);
    // Leaving the column ends the selection, and moving back does not reopen the note without a
    // new press.
    if (column != kRevisedColumn) {
        selectedRevenueRow = selectedRevenueColumn = -1;
        return;
    }
    // Over a row that was not revised the earlier note stays as it is.
    if (IsRevisedRow(row))
        ShowRevenueNote(row);
}

void AnalyseReportUI::OnRevenueListRelease(VisualComponent*, int32_t, int32_t, int32_t)
{
    selectedRevenueRow = selectedRevenueColumn = -1;
}
