// The statement screen's chart and table: series check boxes, the chart
// points and scale, the painters and the table's drag scrolling.
#include "screens/report/AnalyseFinanceUI.h"

#include "engine/tables/StringPreset.h"
#include "engine/text/StringSplitter.h"
#include "globalfunc/NumberFormat.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/DisplayRect.h"
#include "graphics/display/GLDraw.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace finance_paint {

constexpr int32_t kFinYearText = 10;
constexpr int32_t kFinValueText = 9;
constexpr float kFinLineWidth = 1.0f;
// One colour per chart slot, in bytes for the bar vertices. The painters index this table by slot,
// so statement::kChartSlots must not exceed its five rows.
constexpr uint8_t kFinSeriesBytes[5][3] = {
    { 173, 211, 119 }, { 248, 201, 28 }, { 255, 142, 43 }, { 46, 146, 223 }, { 174, 135, 255 }
};
const GLColor kFinanceGrid { 70 / 255.0f, 70 / 255.0f, 70 / 255.0f, 1.0f };
const VCColor kFinanceRise { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1.0f };
const VCColor kFinanceFall { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1.0f };
const VCColor kFinanceWhite { 1, 1, 1, 1 };

// The same colours as fractions, for labels and lines. There is no range check, so s must be below
// 5.
VCColor FinanceSeriesColour(size_t s)
{
    return VCColor { kFinSeriesBytes[s][0] / 255.0f, kFinSeriesBytes[s][1] / 255.0f, kFinSeriesBytes[s][2] / 255.0f, 1.0f };
}

} // namespace finance_paint

using namespace finance_paint;

// Brings the check boxes, rows and chart in line with currentFunction. The boxes are captioned and
// placed here, but BuildChart decides which of them are shown.
void AnalyseFinanceUI::RefreshFunction()
{
    chartPoints.clear();
    const std::vector<std::string> captions =
        statement::SeriesCaptions([](int id) { return GetText(id); }, currentFunction);
    VCCheckBox* boxes[statement::kChartSlots] {};
    for (int32_t k = 0; k < statement::kChartSlots; ++k) {
        boxes[k] = dynamic_cast<VCCheckBox*>(Control("BitCheckBox" + std::to_string(k)));
        ShowControl(boxes[k], false);
    }
    if (!captions.empty()) {
        for (size_t k = 0; k < size_t(statement::kChartSlots); ++k)
            if (boxes[k]) {
                // Slots beyond the caption list get an empty caption, so no text of the previous
                // function stays on them.
                boxes[k]->Caption = k < captions.size() ? captions[k] : std::string();
                boxes[k]->Update();
            }
        // Each box is placed from the one before it, so the loop must run upwards and after the
        // captions are set. With box 0 at 10, a full width of 70 and a box width of 16, box 1 goes
        // to 10 + 70 + 16 = 96.
        for (int32_t k = 0; k + 1 < statement::kChartSlots; ++k)
            if (boxes[k] && boxes[k + 1])
                boxes[k + 1]->Left = boxes[k]->Left + boxes[k]->GetFullWidth() + boxes[k]->Width;
    }
    LayoutRows();
    BuildChart();
}

// Works out the points, the axis ticks and the table's content width that the painters and the
// drag handler use. Every box is hidden first, so those of a former selection do not stay visible.
void AnalyseFinanceUI::BuildChart()
{
    for (int32_t k = 0; k < statement::kChartSlots; ++k)
        ShowControl(Control("BitCheckBox" + std::to_string(k)), false);
    chartPoints = statement::BuildChartPoints(rows, currentFunction, currentType, chartSlots);
    // Points with an empty label keep it, and PaintChart draws no date for them.
    for (ChartPoint& p : chartPoints)
        if (!p.label.empty())
            p.label = GetText(kFinYearText, std::atoi(p.label.c_str()));
    // Slots count from 1 and the boxes from 0: slot 1 belongs to BitCheckBox0. Each box shown here
    // is also checked, so a rebuild turns on series the user had switched off.
    for (int slot : chartSlots)
        if (auto* box = dynamic_cast<VCCheckBox*>(Control("BitCheckBox" + std::to_string(slot - 1)))) {
            box->Checked = true;
            ShowControl(box, true);
        }
    statement::ChartScale scale;
    if (statement::FindChartScale(chartPoints, scale)) {
        scaleMax = scale.max;
        scaleMin = scale.min;
        axisTicks.clear();
        VisualComponent* panel = Control("ChartPanel");
        const double height = panel ? panel->Height : 0;
        // Ticks are whole multiples of the step, so each value is computed afresh and no rounding
        // error adds up.
        for (int64_t i = scale.bottom; i <= scale.top; ++i) {
            AxisTick tick;
            // The offset runs down from the panel's top. With a maximum of 100, a minimum of 0, a
            // step of 20 and a panel 200 high, tick 3 has the value 60 and lies at (100 - 60) *
            // 200 / 100 = 80.
            tick.yOffset = int32_t((scaleMax - double(i) * scale.step) * height / (scaleMax - scaleMin));
            FormatAmountWithUnit(tick.text, 2, false, double(i) * scale.step);
            axisTicks.push_back(tick);
        }
    }
    VisualComponent* name = Control("NameLabel");
    VisualComponent* num = Control("NumLabel");
    const int32_t columns = ContentColumns();
    // The name column plus all value columns: 8 columns of 90 and a name of 140 give 860. A
    // negative column count keeps the former width.
    if (columns >= 0)
        contentWidth = float(columns * (num ? num->Width : 0) + (name ? name->Width : 0));
}

void AnalyseFinanceUI::PaintChart(VisualComponent* panel)
{
    // The value-to-height formula divides by the scale's range, so nothing is drawn when that is
    // not positive.
    if (!panel || chartPoints.empty() || scaleMax - scaleMin <= 0)
        return;
    panel->Canvas.SetClipRect(nullptr);
    const float x = float(panel->Left);
    const float y = float(panel->Top);
    const float w = float(panel->Width);
    const float h = float(panel->Height);
    auto* valueLabel = dynamic_cast<VCLabel*>(Control("ValueLabel"));
    if (valueLabel) {
        // Cancels the label's own top and centres it on the grid line. With the panel at 200 and a
        // label at 50 that is 20 high, top is 140; a tick at 80 draws the label at 270, centred on
        // the line at 280.
        const int32_t top = panel->Top - valueLabel->Height / 2 - valueLabel->Top;
        for (const AxisTick& tick : axisTicks) {
            GLSetColor(kFinanceGrid);
            GLDrawLine(x, y + float(tick.yOffset), x + w, y + float(tick.yOffset), kFinLineWidth);
            valueLabel->Caption = tick.text;
            valueLabel->DrawAt(0, top + tick.yOffset);
        }
    }
    const size_t count = chartPoints.size();
    // Only the latest periods are shown. If kVisiblePeriods were 8, 12 points would start at index
    // 4. The empty list has already returned, so the column width is not divided by a zero count.
    const size_t visible = std::min(count, kVisiblePeriods);
    const size_t first = count - visible;
    const float pw = w / float(visible);
    auto Y = [&](double v) { return float(y + (scaleMax - v) * h / (scaleMax - scaleMin)); };
    bool drawn[statement::kChartSlots] {};
    for (size_t s = 0; s < chartSlots.size() && s < size_t(statement::kChartSlots); ++s) {
        auto* box = dynamic_cast<VCCheckBox*>(Control("BitCheckBox" + std::to_string(s)));
        // A series is drawn only while its box is both shown and checked.
        drawn[s] = box && box->Visible && box->Checked;
    }
    auto* show = dynamic_cast<VCCheckBox*>(Control("ShowCheckBox"));
    const bool marks = show && show->Checked;
    auto* mark = dynamic_cast<VCLabel*>(Control("MarkLabel"));
    auto* date = dynamic_cast<VCLabel*>(Control("DateLabel"));
    const bool bars = currentFunction == 1;
    GLColoredList triangles;
    GLPointList lines[statement::kChartSlots];
    // Starts at a full label width so that the first labelled period gets its date.
    float run = date ? float(date->Width) : 0;
    auto drawMark = [&](float xc, float top, size_t s, double v) {
        if (!mark)
            return;
        mark->Font.TextColor = FinanceSeriesColour(s);
        mark->Caption = GetText(kFinValueText, v);
        DrawControlPlaced(mark, int32_t(xc - float(mark->Width) / 2), int32_t(top));
    };
    for (size_t e = first; e < count; ++e) {
        const float xc = x + (float(e - first) + 0.5f) * pw;
        const ChartPoint& p = chartPoints[e];
        for (size_t s = 0; s < size_t(statement::kChartSlots); ++s) {
            // A zero counts as no figure, like a value that is not finite. In a line chart the
            // point is left out and the strip joins its neighbours directly.
            const double v = p.value[s];
            if (!drawn[s] || v == 0 || !std::isfinite(v))
                continue;
            if (bars) {
                // A bar fills the middle half of its column and runs between the value and zero,
                // downwards for a negative value. All series of a period share the same left and
                // right, so later ones are painted over earlier ones where they meet.
                const float l = xc - pw / 4, r = xc + pw / 4, t = Y(v), b = Y(0);
                const uint8_t* c = kFinSeriesBytes[s];
                // The rectangle as two triangles that share the edge from top right to bottom
                // left.
                const GLPoint corners[6] = { { l, t }, { r, t }, { l, b }, { r, t }, { r, b }, { l, b } };
                for (const GLPoint& q : corners)
                    triangles.push_back(GLColoredVertex { q.x, q.y, c[0], c[1], c[2], 255 });
            } else {
                lines[s].push_back(GLPoint { xc, Y(v) });
                if (marks && mark)
                    drawMark(xc, Y(v) - float(mark->Height), s, v);
            }
        }
        // A date is drawn once enough width has passed since the last one. With columns 30 wide
        // and a label of 80, the sum reaches 90 at every third period. A period without a label
        // does not reset the sum, so the next labelled one takes its turn.
        run += pw;
        if (date && !p.label.empty() && run >= float(date->Width)) {
            date->Caption = p.label;
            date->DrawAt(int32_t(xc) - date->Width / 2 - date->Left, 0);
            run = 0;
        }
    }
    if (bars) {
        if (!triangles.empty())
            GLDrawColoredTriangles(triangles);
        // The bars are collected and drawn in one go above, so their marks need a second pass:
        // drawn in the first loop, they would end up under the bars.
        if (marks && mark)
            for (size_t e = first; e < count; ++e) {
                const float xc = x + (float(e - first) + 0.5f) * pw;
                for (size_t s = 0; s < size_t(statement::kChartSlots); ++s) {
                    const double v = chartPoints[e].value[s];
                    if (!drawn[s] || v == 0 || !std::isfinite(v))
                        continue;
                    // The mark stands outside the bar's end: above a positive bar, below a
                    // negative one.
                    drawMark(xc, v > 0 ? Y(v) - float(mark->Height) : Y(v), s, v);
                }
            }
    } else {
        for (size_t s = 0; s < size_t(statement::kChartSlots); ++s)
            if (!lines[s].empty()) {
                const VCColor c = FinanceSeriesColour(s);
                GLSetColor(GLColor { c.r, c.g, c.b, 1.0f });
                GLDrawLineStrip(lines[s], kFinLineWidth);
            }
    }
}

// Draws the table by stamping one set of template labels for every row and cell. It sets their
// captions, colours and some heights, so the heights it changes are put back after use.
void AnalyseFinanceUI::PaintListPanel(VisualComponent* panel)
{
    auto* titleCell = dynamic_cast<VCLabel*>(Control("TitleLabel1"));
    auto* titleName = dynamic_cast<VCLabel*>(Control("TitleLabel0"));
    VisualComponent* titlePanel = Control("TitlePanel0");
    VisualComponent* stripe = Control("LinePanel");
    auto* name = dynamic_cast<VCLabel*>(Control("NameLabel"));
    auto* num = dynamic_cast<VCLabel*>(Control("NumLabel"));
    if (!panel || !titleCell || !titleName || !titlePanel || !stripe || !name || !num)
        return;
    const int32_t x = panel->Left, y = panel->Top, w = panel->Width, h = panel->Height;
    const int32_t keepStripeHeight = stripe->Height, keepNumHeight = num->Height;
    // The templates are drawn from the panel's top: the titles on it, the
    // rows under the titles' band.
    const int32_t rowsTop = y + titleCell->Height;
    // These offsets cancel each template's own top, so a row only has to add its position and the
    // scroll.
    const int32_t stripeDy = rowsTop - stripe->Top, nameDy = rowsTop - name->Top, numDy = rowsTop - num->Top;
    const int32_t sx = int32_t(scrollX);
    if (!rows.empty()) {
        for (size_t r = 0; r < rows.size(); ++r) {
            const StatementRow& row = *rows[r];
            // rows holds the lines of all functions, so the others are skipped here and not
            // removed.
            if (row.function != currentFunction)
                continue;
            const int32_t dy = row.top + int32_t(scrollY);
            const int32_t rowTop = rowsTop + dy;
            if (rowTop + row.height <= y || rowTop >= y + h)
                continue;
            // The clip starts below the title band, in coordinates that count from the panel's
            // corner, and keeps scrolled rows out of the titles.
            const DisplayRect rowClip { 0, name->Height, w, h };
            panel->Canvas.SetClipRect(&rowClip);
            // The parity is that of the index in the whole list, in which rows of other functions
            // count too.
            if (r % 2 == 1) {
                stripe->Height = row.height;
                stripe->DrawAt(0, stripeDy + dy);
            }
            name->Caption = row.name;
            name->DrawAt(row.indent, nameDy + dy);
            // The notice stands in the first value column and ignores the sideways scroll. The
            // label takes the row's height for this one draw.
            if (row.noData) {
                num->Caption = "no data";
                num->Font.TextColor = kFinanceWhite;
                num->Height = row.height;
                num->DrawAt(0, numDy + dy);
                num->Height = keepNumHeight;
                continue;
            }
            // For the figures the clip also starts at the first value column, so cells scrolled to
            // the left do not paint over the row names.
            const DisplayRect cellClip { titleCell->Left - x, titleCell->Height, w, h };
            panel->Canvas.SetClipRect(&cellClip);
            // Annual types read a list of their own, which may differ in length from the quarterly
            // one. Quarterly and trailing figures are two fields of the same entries.
            const size_t count = currentType >= kTypeAnnual ? row.annualValues.size() : row.values.size();
            for (size_t k = 0; k < std::min(count, kVisiblePeriods); ++k) {
                const int32_t cellLeft = num->Left + sx + int32_t(k) * num->Width;
                // A column is drawn whole or not at all: never a figure cut
                // at the panel's edge.
                if (cellLeft + num->Width > x + w)
                    break;
                double value = 0;
                bool missing = false;
                if (currentType == kTypeQuarterly) {
                    value = row.values[k].value;
                    missing = row.values[k].missing;
                } else if (currentType == kTypeTrailing) {
                    value = row.values[k].trailing;
                    missing = row.values[k].trailingMissing;
                } else {
                    value = row.annualValues[k].value;
                    missing = row.annualValues[k].missing;
                }
                int sign = 0;
                num->Caption = CellText(value, missing, sign);
                // An amount is not a change: only the ratios and growth
                // rates take the rise and fall colours.
                if (currentFunction != statement::kRatioFunction)
                    sign = 0;
                num->Font.TextColor = sign > 0 ? kFinanceRise : sign < 0 ? kFinanceFall : kFinanceWhite;
                num->DrawAt(cellLeft - num->Left, numDy + dy);
            }
        }
        // The titles come after the rows, with the clip lifted so that their band can be painted.
        panel->Canvas.SetClipRect(nullptr);
        titlePanel->DrawAt(0, y - titlePanel->Top);
        titleName->DrawAt(0, y - titleName->Top);
        const DisplayRect headClip { titleCell->Left - x, 0, w, titleCell->Height };
        panel->Canvas.SetClipRect(&headClip);
        // The period headings are taken from the first row in the list, whatever its function, so
        // they fit the other rows only if those list the same periods.
        const StatementRow& firstRow = *rows.front();
        const size_t count = currentType >= kTypeAnnual ? firstRow.years.size() : firstRow.periodCodes.size();
        for (size_t k = 0; k < std::min(count, kVisiblePeriods); ++k) {
            // The same whole-column rule as for the cells keeps headings and figures ending at the
            // same column, provided both templates have the same left and width.
            if (titleCell->Left + int32_t(k + 1) * titleCell->Width + sx > x + w)
                break;
            if (currentType >= kTypeAnnual) {
                titleCell->Caption = GetText(kFinYearText, firstRow.years[k]);
            } else {
                // The code holds the year and a two-digit quarter: 202303 splits into 2023 and 3,
                // joined by "Q".
                const int32_t code = firstRow.periodCodes[k];
                titleCell->Caption = GetText(kFinYearText, code / 100) + "Q" + GetText(kFinYearText, code % 100);
            }
            titleCell->DrawAt(int32_t(k) * titleCell->Width + sx, y - titleCell->Top);
        }
        panel->Canvas.SetClipRect(nullptr);
    }
    stripe->Height = keepStripeHeight;
}

// A press also closes the two drop-down lists, even without a panel.
void AnalyseFinanceUI::OnListPanelPress(VisualComponent* panel, int32_t x, int32_t y)
{
    ShowControl(Control("FuncListBox"), false);
    ShowControl(Control("TypeListBox"), false);
    if (!panel)
        return;
    dragging = true;
    // Stores the grabbed spot in content coordinates, with the scroll taken out. Pressing at 300
    // with the panel at 100 and scrollX at -90 gives 290; dragging to 260 then asks for 260 - (100
    // + 290) = -130.
    grabX = int32_t(float(x - panel->Left) - scrollX);
    grabY = int32_t(float(y - panel->Top) - scrollY);
}

void AnalyseFinanceUI::OnListPanelRelease(VisualComponent*) { dragging = false; }

void AnalyseFinanceUI::OnListPanelDrag(VisualComponent* panel, int32_t x, int32_t y)
{
    if (!dragging || !panel)
        return;
    // Keeps the scroll between size - content and 0. With 900 of content in 600, it stays from
    // -300 to 0. Both uses check first that the content is larger than the panel, otherwise the
    // lower limit would be above 0.
    auto follow = [](float s, float content, float size) {
        if (s > 0)
            return 0.0f;
        if (s + content < size)
            return size - content;
        return s;
    };
    if (contentWidth > float(panel->Width)) {
        const float moved = float(x - (panel->Left + grabX));
        scrollX = follow(moved, contentWidth, float(panel->Width));
        // The table moves by whole columns, so no column stands cut under
        // the names or at the right edge, and the oldest one comes whole
        // into view at the end.
        const VisualComponent* num = Control("NumLabel");
        const VisualComponent* name = Control("NameLabel");
        if (num && name && num->Width > 0) {
            const float column = float(num->Width);
            // The name width cancels against its share of contentWidth, which leaves how far the
            // last column reaches past the panel's right edge. With the first column at 240, 8
            // columns of 90 and an edge at 700, that is 260, which rounds up to 3 columns.
            const float past = float(num->Left - name->Width - (panel->Left + panel->Width)) + contentWidth;
            const float last = std::max(0.0f, std::ceil(past / column));
            // Replaces the limited value above, which stands only when a template is missing. A
            // drag of -130 with columns of 90 rounds to 1 column, so scrollX becomes -90.
            scrollX = -std::clamp(std::round(-moved / column), 0.0f, last) * column;
        }
    }
    // Vertical movement follows the pointer without snapping to rows, since the clip in
    // PaintListPanel cuts partial rows at the title band.
    if (contentHeight > float(panel->Height))
        scrollY = follow(float(y - (panel->Top + grabY)), contentHeight, float(panel->Height));
}
