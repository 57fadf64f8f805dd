// The futures chips page's six charts: the retail ratio and PER day charts
// over the index line, and the four institutional-group bar charts. The
// painters only read what the rebuilds made; shapes go out in one batch per
// chart, the templates' texts after it.
#include "screens/chips/ToplegalChipsUI.h"

#include "engine/tables/StringPreset.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/GLDraw.h"

#include <algorithm>
#include <cmath>

namespace tlchips_paint {

constexpr int32_t kDecimalText = 9;
constexpr int32_t kIntegerText = 16; // "%d"
constexpr int32_t kUnitText = 36;
constexpr float kPerLow = 13.0f;
constexpr float kPerHigh = 17.0f;
constexpr GLColor kDayGrid { 76 / 255.0f, 76 / 255.0f, 76 / 255.0f, 1 };
constexpr GLColor kGroupGrid { 0.3f, 0.3f, 0.3f, 1 };
constexpr GLColor kRise { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
constexpr GLColor kFall { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };
constexpr GLColor kBlue { 2 / 255.0f, 167 / 255.0f, 240 / 255.0f, 1 };
constexpr GLColor kIndexLine { 1, 221 / 255.0f, 0, 1 };
constexpr GLColor kCursorLine { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1 };

// Both limits themselves fall in the green band, as in PerColour, so the curve and the PER label
// agree.
GLColor PerBand(float per) { return per > kPerHigh ? kRise : per < kPerLow ? kBlue : kFall; }

// The y of a value on an axis from top to bottom over a height; an axis
// without a span puts the value in the middle.
float AxisY(float top, float bottom, float value, float height)
{
    const float span = top - bottom;
    if (span == 0 || !std::isfinite(span))
        return height / 2;
    // Larger values lie higher: on an axis from 20 to 12 over 200 pixels, 18 lands at 50. The
    // result is not clamped, so a value off the axis lands outside the height.
    return (top - value) * height / span;
}

// One label control serves as the template for many texts. Its caption is overwritten and stays at
// the last text stamped, so a caller cannot count on the former one.
void Stamp(VCLabel* label, int32_t left, int32_t top, const std::string& text)
{
    if (!label)
        return;
    label->Caption = text;
    DrawControlPlaced(label, left, top);
}

} // namespace tlchips_paint


// Draws the grid and both label columns behind a day chart. The lines come from the left ticks
// alone; the right labels meet them because BuildIndexAxis uses the same number of intervals. It
// has to run before the bars and curves, which lie over the grid.
void ToplegalChipsUI::PaintDayAxes(VisualComponent* panel, const std::vector<AxisTick>& left,
                                   const std::vector<AxisTick>& right)
{
    const float px = float(panel->Left), py = float(panel->Top), pw = float(panel->Width);
    {
        GLBatch grid;
        for (const AxisTick& tick : left)
            grid.Line(px, py + float(tick.offset), px + pw, py + float(tick.offset), 1, tlchips_paint::kDayGrid);
    }
    if (m_rateLabel) {
        m_rateLabel->Font.TextColor = { 1, 1, 1, 1 };
        // Half a label's height up, so that each text is centred on its grid line.
        const int32_t top = panel->Top - m_rateLabel->Height / 2;
        for (const AxisTick& tick : left)
            tlchips_paint::Stamp(m_rateLabel, m_rateLabel->Left, top + tick.offset, tick.text);
    }
    if (m_numLabel) {
        const int32_t top = panel->Top - m_numLabel->Height / 2;
        for (const AxisTick& tick : right)
            tlchips_paint::Stamp(m_numLabel, m_numLabel->Left, top + tick.offset, tick.text);
    }
}

void ToplegalChipsUI::PaintMonthLabel(VisualComponent* panel, const ChipsDay& day, float centre)
{
    if (day.monthLabel.empty() || !m_dateLabel)
        return;
    // Centred under the day's slot, directly below the panel's lower edge.
    tlchips_paint::Stamp(m_dateLabel, int32_t(float(panel->Left) + centre - float(m_dateLabel->Width / 2)),
          panel->Top + panel->Height, day.monthLabel);
}

// Draws the vertical line through the chosen day and the date box below the panel. The line is
// placed with this panel's slot width, the box with m_cursorX, which was worked out from the
// retail panel; the two meet only while both panels are equally wide.
void ToplegalChipsUI::PaintCursor(VisualComponent* panel, float w)
{
    if (!m_cursorShown)
        return;
    const float c = (float(m_cursorIndex) + 0.5f) * w, h = 0.5f * w;
    // Skips a cursor whose slot lies wholly outside the panel.
    if (c + h < 0 || c - h > float(panel->Width) + 0.5f)
        return;
    const float px = float(panel->Left), py = float(panel->Top);
    GLSetColor(tlchips_paint::kCursorLine);
    GLDrawLine(px + c, py, px + c, py + float(panel->Height), 1);
    if (!m_xPanel)
        return;
    // The box is centred on the cursor, then pushed back inside the panel. With a panel at 0, 600
    // wide, and a box of 80, a cursor at 15 would start it at -25 and gets 0, and one at 595 would
    // start it at 555 and gets 520.
    int32_t left = m_cursorX - m_xPanel->Width / 2 + panel->Left;
    if (left < panel->Left)
        left = panel->Left;
    if (left > panel->Left + panel->Width - m_xPanel->Width)
        left = panel->Left + panel->Width - m_xPanel->Width;
    const int32_t top = panel->Top + panel->Height;
    DrawControlPlaced(m_xPanel, left, top);
    // Stamps the label with its own caption, the date SelectEntry put there, on the box's lower
    // edge.
    if (m_xLabel)
        tlchips_paint::Stamp(m_xLabel, left, top + m_xPanel->Height - m_xLabel->Height, m_xLabel->Caption);
}

// Draws the ratio as bars from the zero line, the index line over them, then the month labels and
// last the cursor, so each later part lies on top.
void ToplegalChipsUI::PaintRetailPanel(VisualComponent* panel)
{
    if (!panel || m_days.empty())
        return;
    panel->Canvas.SetClipRect(nullptr);
    PaintDayAxes(panel, m_ratioTicks, m_retailIndexTicks);
    const float px = float(panel->Left), py = float(panel->Top), ph = float(panel->Height);
    const float w = float(panel->Width) / float(m_days.size());
    const DayScales& s = m_retailScales;
    const float ratioSpan = float(s.top - s.bottom);
    // The zero line of the ratio axis.
    const float z = ratioSpan != 0 ? float(int32_t(float(s.top) * ph) / (s.top - s.bottom)) : ph / 2;
    {
        GLBatch batch;
        GLPointList line;
        line.reserve(m_days.size());
        for (size_t i = 0; i < m_days.size(); ++i) {
            const ChipsDay& day = m_days[i];
            const float c = (float(i) + 0.5f) * w;
            const float r = day.retailRatio;
            float top = 0, height = 0;
            // With the zero line at 120 and a top of 30, a ratio of 15 gives a bar from 60 down to
            // 120.
            if (r > 0 && s.top != 0) {
                top = (float(s.top) - r) * z / float(s.top);
                height = r * z / float(s.top);
            } else if (r < 0 && s.bottom != 0) {
                top = z;
                // Ratio and bottom are both negative, so the height comes out positive: -10 on a
                // bottom of -20, with 80 pixels below the zero line, gives 40.
                height = r * (ph - z) / float(s.bottom);
            }
            // A ratio of 0 leaves the height at 0 and draws no bar, though the day keeps its slot
            // and its index point. A bar takes the middle half of its slot: 5 of 10 pixels.
            if (height > 0 && std::isfinite(top) && std::isfinite(height))
                batch.FillRect(px + c - 0.25f * w, py + top, 0.5f * w, height, r > 0 ? tlchips_paint::kRise : tlchips_paint::kFall);
            line.push_back({ px + c, py + tlchips_paint::AxisY(float(s.indexTop), float(s.indexBottom), day.close, ph) });
        }
        // A line needs two points; a single day shows its bar alone.
        if (line.size() > 1)
            batch.LineStrip(line, 1, tlchips_paint::kIndexLine);
    }
    for (size_t i = 0; i < m_days.size(); ++i)
        PaintMonthLabel(panel, m_days[i], (float(i) + 0.5f) * w);
    PaintCursor(panel, w);
}

// Draws the PER as a curve coloured by band, with the index line over the same days. RebuildPer
// must have run since the days were last made, or no day is present and only the axes and the
// cursor appear.
void ToplegalChipsUI::PaintPerPanel(VisualComponent* panel)
{
    if (!panel || m_days.empty())
        return;
    panel->Canvas.SetClipRect(nullptr);
    PaintDayAxes(panel, m_perTicks, m_perIndexTicks);
    const float px = float(panel->Left), py = float(panel->Top), ph = float(panel->Height);
    const float w = float(panel->Width) / float(m_days.size());
    const DayScales& s = m_perScales;
    {
        GLBatch batch;
        GLPointList line;
        bool havePrevious = false;
        float p0 = 0, x0 = 0, y0 = 0;
        for (size_t i = 0; i < m_days.size(); ++i) {
            const ChipsDay& day = m_days[i];
            // The day is skipped but its slot stays empty, and the next segment runs across the
            // gap from the last day that had a PER.
            if (!day.perPresent)
                continue;
            const float c = (float(i) + 0.5f) * w;
            const float p1 = day.per, x1 = px + c, y1 = py + tlchips_paint::AxisY(float(s.top), float(s.bottom), p1, ph);
            if (havePrevious) {
                // A segment crossing a band line changes colour where it crosses.
                auto split = [&](float level, const GLColor& beyond, bool beyondIsAbove) {
                    const float yc = py + tlchips_paint::AxisY(float(s.top), float(s.bottom), level, ph);
                    // The crossing divides x in the same proportion as y. From 12 at x = 0 to 15
                    // at x = 12, the level 13 is a third of the way, so the colour changes at x =
                    // 4.
                    const float xc = y1 != y0 ? x0 + (x1 - x0) * (yc - y0) / (y1 - y0) : x0;
                    // Tells which part lies outside the band: that part takes the outer colour and
                    // the other one green. A rise from 12 to 15 is blue first, then green.
                    const bool firstBeyond = beyondIsAbove ? p0 > level : p0 < level;
                    batch.Line(x0, y0, xc, yc, 1, firstBeyond ? beyond : tlchips_paint::kFall);
                    batch.Line(xc, yc, x1, y1, 1, firstBeyond ? tlchips_paint::kFall : beyond);
                };
                // The product is negative only when the two PERs lie on opposite sides of the
                // limit. A PER exactly on it gives 0, and the segment is drawn whole in the colour
                // of its end.
                if ((p0 - tlchips_paint::kPerLow) * (p1 - tlchips_paint::kPerLow) < 0)
                    split(tlchips_paint::kPerLow, tlchips_paint::kBlue, false);
                else if ((p0 - tlchips_paint::kPerHigh) * (p1 - tlchips_paint::kPerHigh) < 0)
                    split(tlchips_paint::kPerHigh, tlchips_paint::kRise, true);
                else
                    batch.Line(x0, y0, x1, y1, 1, tlchips_paint::PerBand(p1));
            }
            // The end of this segment is the start of the next; skipped days do not reach this
            // point and leave it unchanged.
            p0 = p1;
            x0 = x1;
            y0 = y1;
            havePrevious = true;
            line.push_back({ x1, py + tlchips_paint::AxisY(float(s.indexTop), float(s.indexBottom), day.close, ph) });
        }
        if (line.size() > 1)
            batch.LineStrip(line, 1, tlchips_paint::kIndexLine);
    }
    // Only days drawn on the curve get a month label here, so a month whose first day has no PER
    // goes unlabelled on this chart.
    for (size_t i = 0; i < m_days.size(); ++i)
        if (m_days[i].perPresent)
            PaintMonthLabel(panel, m_days[i], (float(i) + 0.5f) * w);
    PaintCursor(panel, w);
}

// Draws one group's bars up and down from the zero line, with the value axis, the figures and the
// dates. It needs both the series and the scale of the same RebuildGroupSeries call.
void ToplegalChipsUI::PaintGroupPanel(VisualComponent* panel, int32_t k)
{
    if (!panel || k < 0 || k >= kGroups || m_series[k].empty())
        return;
    panel->Canvas.SetClipRect(nullptr);
    const std::vector<GroupBar>& series = m_series[k];
    const GroupScale& scale = m_groupScales[k];
    // The step and the span divide below; a scale not yet built is all zeros and ends the painting
    // here.
    if (scale.step <= 0 || scale.top <= scale.bottom)
        return;
    const float px = float(panel->Left), py = float(panel->Top), pw = float(panel->Width);
    const int32_t ph = panel->Height;
    const int32_t n = std::max(1, (scale.top - scale.bottom) / scale.step);
    // Whole pixels, used for the grid lines and their labels alike so that they stay together.
    const int32_t r = ph / n;
    // The pixels above the zero line, and u those below it: a scale from 500 to -500 over 200
    // pixels gives 100 each. The product needs 64 bits, since a height of 200 times the largest
    // scale exceeds 32.
    const int32_t z = int32_t((int64_t(ph) * scale.top) / (scale.top - scale.bottom));
    const int32_t u = int32_t(-(int64_t(ph) * scale.bottom) / (scale.top - scale.bottom));
    const float w = pw / float(series.size());
    {
        GLBatch batch;
        for (int32_t j = 0; j <= n; ++j)
            batch.Line(px, py + float(j * r), px + pw, py + float(j * r), 1, tlchips_paint::kGroupGrid);
        for (size_t i = 0; i < series.size(); ++i) {
            // A figure past the largest scale reaches its edge, never past the panel.
            const double v = std::clamp(series[i].value, double(scale.bottom), double(scale.top));
            const float c = float(i) * w + 0.5f * w;
            float top = 0, height = 0;
            if (v >= 0) {
                // With z = 100 and a top of 500, a figure of 250 gives a bar from 50 down to 100.
                top = float((scale.top - v) * z / scale.top);
                height = float(z) - top;
            } else {
                top = float(z);
                // Both signs cancel: -100 on a bottom of -500 with u = 100 gives a height of 20.
                height = float(v * u / scale.bottom);
            }
            if (height > 0 && std::isfinite(top) && std::isfinite(height))
                batch.FillRect(px + c - 0.375f * w, py + top, 0.75f * w, height, v >= 0 ? tlchips_paint::kRise : tlchips_paint::kFall);
        }
    }
    if (m_numLabel2) {
        const int32_t top = panel->Top - m_numLabel2->Height / 2;
        for (int32_t j = 0; j <= n; ++j) {
            // Counts from the top down, as the grid lines do: 500, 0, -500. The zero goes without
            // the unit text.
            const int32_t value = scale.top - j * scale.step;
            std::string text = GetText(tlchips_paint::kIntegerText, value);
            if (value != 0)
                text += GetText(tlchips_paint::kUnitText);
            tlchips_paint::Stamp(m_numLabel2, m_numLabel2->Left, top + j * r, text);
        }
    }
    // Collects the width passed since the last date, so that dates do not overlap. It starts with
    // a label's width in hand, which lets the first bar have its date when that width is enough.
    float running = m_dateLabel ? float(m_dateLabel->Width) : 0;
    for (size_t i = 0; i < series.size(); ++i) {
        // The figure as it is, not clamped to the scale, so the text stays exact when the bar
        // stops at the panel's edge.
        const double v = series[i].value;
        const float c = float(i) * w + 0.5f * w;
        if (m_markLabel) {
            // The figure goes on the side of the zero line away from its bar: below it for a rise,
            // above it for a fall. Bar and text then do not cover each other.
            const int32_t y = v >= 0 ? z : z - m_markLabel->Height;
            tlchips_paint::Stamp(m_markLabel, int32_t(px + c - float(m_markLabel->Width / 2)), y + panel->Top,
                  GetText(tlchips_paint::kDecimalText, v) + GetText(tlchips_paint::kUnitText));
        }
        running += w;
        // With labels 40 wide and bars 15 apart the sum reaches 45 at the third bar, so after a
        // date every third bar gets one.
        if (m_dateLabel2 && running >= float(m_dateLabel2->Width)) {
            tlchips_paint::Stamp(m_dateLabel2, int32_t(px + c - float(m_dateLabel2->Width / 2)), panel->Top + ph, series[i].date);
            running = 0;
        }
    }
}
