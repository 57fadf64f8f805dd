// The shareholding page's five weekly charts: their scales, painters, the
// shared week cursor and the legends.
#include "screens/chips/AnalyseShareholderUI.h"

#include "chart/PaneDrawing.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/ChartScale.h"
#include "globalfunc/NumberFormat.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/GLDraw.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/chips/ChipsPageKit.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace share_charts {

// Turns the weekly shareholding rows into five scrolling charts that share one cursor.
// ComputeScales reduces the weeks in view to axis limits in m_scales; the painters only read them,
// so it has to run before painting whenever the window, the bar width or a chosen group changes.
// The painters hand PaintWeekChart a callback for grid, labels, bars and lines, and it adds the
// date axis and the cursor. The mouse handlers convert positions to the ratio panel's coordinates,
// PlaceCursor finds the bar and SnapCursor records the week. ShowRowLegends writes one week's
// figures into the five hint viewers, which DrawCursor places.
constexpr int32_t kGridLines = 5;
// Five grid lines enclose four intervals, so scales are rounded for four steps. ForEachGridLine
// and ScaleLabel write that 4 out as a literal and have to change together with kGridLines.
constexpr int32_t kScaleSteps = 4;
// A change axis runs from +scale to -scale, which leaves two grid intervals on either side of
// zero.
constexpr int32_t kChangeSteps = 2;
// The bar and line colours return as hex strings in ChangeColour and ShowRowLegends, for example
// 0x51, 0xb4, 0xef as "#51b4ef". Change both places together, or a legend no longer matches its
// chart.
constexpr pane::Rgba kMajorBar { 0x51, 0xb4, 0xef, 255 };
constexpr pane::Rgba kMinorBar { 0xf8, 0xc9, 0x1c, 255 };
constexpr pane::Rgba kRiseBar { 0xe1, 0x3b, 0x3b, 255 };
constexpr pane::Rgba kFallBar { 0x31, 0xa9, 0x31, 255 };
constexpr GLColor kCloseLine { 1, 0.188f, 0.188f, 1 };
constexpr GLColor kOrangeLine { 1, 0.557f, 0.169f, 1 };
constexpr GLColor kYellowLine { 0.972549f, 0.788235f, 0.109804f, 1 };
constexpr GLColor kCursorLine { 0.972549f, 0.788235f, 0.109804f, 1 };
const VCColor kRiseText { 0.882353f, 0.231373f, 0.231373f, 1 };
const VCColor kFallText { 0.192157f, 0.662745f, 0.192157f, 1 };
const VCColor kWhiteText { 1, 1, 1, 1 };
constexpr int32_t kMajorRatioText = 1751;
constexpr int32_t kMinorRatioText = 1752;
constexpr int32_t kMajorSharesText = 1755;
constexpr int32_t kMajorChangeText = 1756;
constexpr int32_t kMinorSharesText = 1757;
constexpr int32_t kMinorChangeText = 1758;
constexpr int32_t kAverageText = 1759;
constexpr int32_t kHoldersText = 1760;
constexpr int32_t kCloseText = 7202;
// Between the parts of a legend line.
const std::string kGap = " ";

std::string Amount(double value)
{
    std::string text;
    FormatAmountWithUnit(text, 2, false, value);
    return text;
}

const char* ChangeColour(int32_t change) { return change > 0 ? "#e13b3b" : change < 0 ? "#31a931" : "#ffffff"; }

// The height of value v on an axis from bottom b to top t, below the top.
float Offset(double t, double b, double v, float height)
{
    // A flat axis would divide by zero, so its values go to the middle. Otherwise, with t 120, b
    // 100, v 115 and height 200, the result is 5 * 200 / 20 = 50 pixels below the top.
    if (t == b)
        return height / 2;
    return float((t - v) * height / (t - b));
}

// Draws one caption in the margin of a panel, 4 pixels outside its left or right edge. A null
// label draws nothing, so the painters pass their label members unchecked.
void DrawLabelBeside(VCLabel* label, const VisualComponent* panel, bool left, const std::string& caption, float y,
                     pane::PaneClip& clip, const VCColor* colour = nullptr)
{
    if (!label)
        return;
    const int32_t gap = 4;
    const int32_t x = left ? panel->Left - label->Width - gap : panel->Left + panel->Width + gap;
    // One label control serves every grid line and several charts, so a colour set for one caption
    // has to be undone after drawing, or later captions would inherit it.
    const VCFontStyle kept = label->Font;
    if (colour) {
        VCFontStyle font = kept;
        font.TextColor = *colour;
        label->Font = font;
    }
    pane::DrawLabelAt(label, caption, y, clip, x);
    label->Font = kept;
}

// The k-th of the five grid labels on a price-like axis from t down to b.
std::string ScaleLabel(float t, float b, int32_t k)
{
    // With t 120 and b 100, k = 0 to 4 gives 120.00, 115.00, 110.00, 105.00 and 100.00.
    return pane::Format("%.02f", double(t - float(k) * (t - b) / 4));
}

// Draws the grid lines of panel, top to bottom, calling label(k, y) at each.
template <class Label>
void ForEachGridLine(pane::PaneClip& clip, const VisualComponent* panel, Label label)
{
    for (int32_t k = 0; k < kGridLines; ++k) {
        // Multiplying before the integer division keeps the last line on the panel's bottom edge:
        // a height of 202 gives 0, 50, 101, 151 and 202, while 4 * (202 / 4) would stop at 200.
        const float y = float(panel->Top) + float(k * panel->Height / 4);
        pane::GridLine(clip, panel, y);
        label(k, y);
    }
}

// Calls visit(x, week) for every week whose bar shows in panel, x the bar's
// centre on screen; weeks past the panel's right edge are passed over.
template <class Visit>
void ForEachShownWeek(const std::vector<ShareholdingWeek>& weeks, int32_t first, int32_t count, float barWidth,
                      const VisualComponent* panel, Visit visit)
{
    for (int32_t i = 0; i < count; ++i) {
        const size_t index = size_t(first + i);
        // The window may reach past the last week, as when fewer weeks are loaded than
        // visibleWeeks.
        if (index >= weeks.size())
            break;
        // With Left 100 and bars 10 wide, the fourth bar (i = 3) is centred at about 135.
        // PlaceCursor and DrawDateAxis use the same formula without the panel's left edge; keep
        // them in step, or cursor and dates drift off the bars.
        const float x = float(panel->Left) + (float(i) + 0.5f) * barWidth + 0.0005f;
        if (x - barWidth / 2 > float(panel->Left + panel->Width))
            continue;
        visit(x, weeks[index]);
    }
}

} // namespace share_charts

// The scroll bar's position is the index of the leftmost week in view. It is held at 0 or above
// because callers add to it and convert the sum to size_t.
int32_t AnalyseShareholderUI::FirstVisible() const { return m_scrollBar ? std::max(0, m_scrollBar->Position) : 0; }

int32_t AnalyseShareholderUI::ScrollBarMax() const { return m_scrollBar ? m_scrollBar->Max : 0; }

// Scans the weeks whose bars start within the ratio panel's width and rounds their extremes
// outward into axis limits. Share and change limits cover only the chosen major and minor groups,
// so selecting another group needs a new scan.
void AnalyseShareholderUI::ComputeScales()
{
    if (m_weeks.empty())
        return;
    const int32_t major = std::clamp(majorGroup, 0, kShareholdingGroups - 1);
    const int32_t minor = std::clamp(minorGroup, 0, kShareholdingGroups - 1);
    const float width = m_ratioPanel ? float(m_ratioPanel->Width) : 0;
    const int32_t first = FirstVisible();
    float high = 0, low = 0;
    bool anyHigh = false, anyLow = false;
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    int32_t majorHi = kMin, majorLo = kMax, minorHi = kMin, minorLo = kMax;
    int64_t majorChange = 0, minorChange = 0;
    float averageHi = -std::numeric_limits<float>::max(), averageLo = std::numeric_limits<float>::max();
    int32_t holdersHi = kMin, holdersLo = kMax;
    bool any = false;
    for (int32_t i = 0; i < visibleWeeks; ++i) {
        const size_t index = size_t(first + i);
        if (index >= m_weeks.size())
            break;
        if (float(i) * barWidth > width)
            continue;
        const ShareholdingWeek& w = m_weeks[index];
        any = true;
        // A price of 0 means the field was never filled. Counting it would pull the price axis
        // down to zero, so highs and lows take part only when positive.
        if (w.high > 0 && (!anyHigh || w.high > high)) {
            high = w.high;
            anyHigh = true;
        }
        if (w.low > 0 && (!anyLow || w.low < low)) {
            low = w.low;
            anyLow = true;
        }
        majorHi = std::max(majorHi, w.majorShares[major]);
        majorLo = std::min(majorLo, w.majorShares[major]);
        minorHi = std::max(minorHi, w.minorShares[minor]);
        minorLo = std::min(minorLo, w.minorShares[minor]);
        // The change axis is symmetric, so only the size of a change counts. Widening to 64 bits
        // first matters for the smallest int32_t, whose absolute value does not fit in 32 bits.
        majorChange = std::max(majorChange, std::abs(int64_t(w.majorChange[major])));
        minorChange = std::max(minorChange, std::abs(int64_t(w.minorChange[minor])));
        averageHi = std::max(averageHi, w.average);
        averageLo = std::min(averageLo, w.average);
        holdersHi = std::max(holdersHi, w.holders);
        holdersLo = std::min(holdersLo, w.holders);
    }
    // With no week in view the extremes still hold their starting limits, which must not reach the
    // rounding functions. The previous scales stay in force.
    if (!any)
        return;
    ShareholdingScales& s = m_scales;
    // The price axis is centred on the middle of the range. With high 110 and low 100 the centre
    // is 105; a span of 12 for the difference of 10 would give an axis from 99 to 111.
    const float centre = (high + low) / 2, step = AxisSpanForValue(high - low);
    s.priceTop = centre + step / 2;
    s.priceBottom = centre - step / 2;
    s.majorTop = RoundScaleUp(majorHi, share_charts::kScaleSteps);
    s.majorBottom = RoundScaleDown(majorLo, share_charts::kScaleSteps);
    s.minorTop = RoundScaleUp(minorHi, share_charts::kScaleSteps);
    s.minorBottom = RoundScaleDown(minorLo, share_charts::kScaleSteps);
    // Only the upper bound needs a check, since the values passed in are absolute changes and
    // cannot be negative.
    auto clampInt = [](int64_t v) { return int32_t(std::min<int64_t>(v, std::numeric_limits<int32_t>::max())); };
    s.majorChangeScale = RoundScaleUp(clampInt(majorChange), share_charts::kChangeSteps);
    s.minorChangeScale = RoundScaleUp(clampInt(minorChange), share_charts::kChangeSteps);
    auto whole = [](float v) {
        // The clamp keeps the conversion to an integer defined for huge values; the cast then
        // drops the fraction.
        return float(int64_t(std::clamp(v, -1e9f, 1e9f)));
    };
    // Because the fraction is dropped, 1 is added to keep the top above the largest average:
    // averages from 12.3 to 15.8 give an axis from 12 to 16.
    s.averageTop = whole(averageHi) + 1;
    s.averageBottom = whole(averageLo);
    s.holdersTop = RoundScaleUp(holdersHi, share_charts::kScaleSteps);
    s.holdersBottom = RoundScaleDown(holdersLo, share_charts::kScaleSteps);
}

// Decides whether a weekly chart can be drawn at all. True guarantees a panel and at least one
// week, which the rest of PaintWeekChart relies on when it uses panel unchecked. The grid is left
// to the painters' callbacks.
bool AnalyseShareholderUI::ChartFrame(VisualComponent* panel)
{
    if (!panel)
        return false;
    // The axis labels, dates and legends lie around the panel.
    panel->Canvas.SetClipRect(nullptr);
    if (m_weeks.empty()) {
        DrawOverPanel(m_noDataLabel, panel);
        return false;
    }
    return true;
}

void AnalyseShareholderUI::DrawDateAxis(VisualComponent* panel)
{
    if (!m_dateLabel || !m_ratioPanel)
        return;
    const float width = float(m_dateLabel->Width);
    // Starting at a full label width lets the first non-empty label through at once.
    float running = width;
    const int32_t first = FirstVisible();
    for (int32_t i = 0; i < visibleWeeks; ++i) {
        const size_t index = size_t(first + i);
        if (index >= m_weeks.size())
            break;
        const float x = (float(i) + 0.5f) * barWidth + 0.0005f;
        if (x - barWidth / 2 > float(panel->Width))
            continue;
        running += barWidth;
        const std::string& label = m_weeks[index].axisLabel;
        // Drops a label that would overlap the one before it. With labels 40 wide and bars 12
        // wide, the three weeks after a drawn label reach only 12, 24 and 36 and are skipped; the
        // fourth reaches 48 and may show its label. A dropped label is not moved to a later week.
        if (label.empty() || running < width)
            continue;
        m_dateLabel->Caption = label;
        DrawControlPlaced(m_dateLabel, m_ratioPanel->Left + int32_t(x) - m_dateLabel->Width / 2,
                          panel->Top + panel->Height);
        running = 0;
    }
}

// Draws the shared cursor in one chart. The horizontal position comes from the ratio panel, the
// vertical extent from the given panel, so the line falls on the same week in all charts. A
// negative snappedX lies left of the charts and draws nothing.
void AnalyseShareholderUI::DrawCursor(VisualComponent* panel, VCHTMLViewer* legend, bool dateBox)
{
    if (!cursorOn || snappedX < 0 || !m_ratioPanel)
        return;
    const float x = float(m_ratioPanel->Left + snappedX);
    {
        GLBatch line;
        line.Line(x, float(panel->Top), x, float(panel->Top + panel->Height), 1, share_charts::kCursorLine);
        line.Flush();
    }
    // The legend takes the bottom corner on the side away from the cursor, so it does not cover
    // the week being read: in a panel 400 wide, a cursor at 250 sends it to the left edge.
    if (legend)
        DrawControlPlaced(legend,
                          snappedX > m_ratioPanel->Width / 2 ? panel->Left : panel->Left + panel->Width - legend->Width,
                          panel->Top + panel->Height - legend->Height);
    if (dateBox && m_xPanel && m_xLabel) {
        const int32_t boxTop = panel->Top + panel->Height;
        DrawControlPlaced(m_xPanel, int32_t(x) - m_xPanel->Width / 2, boxTop);
        DrawControlPlaced(m_xLabel, int32_t(x) - m_xLabel->Width / 2, boxTop + m_xPanel->Height - m_xLabel->Height);
    }
}

void AnalyseShareholderUI::PaintWeekChart(VisualComponent* panel, VCHTMLViewer* legend, bool dateBox,
                                          const std::function<void(pane::PaneClip&, float, float)>& draw)
{
    if (!ChartFrame(panel))
        return;
    {
        pane::PaneClip clip(panel);
        draw(clip, float(panel->Top), float(panel->Height));
    }
    DrawDateAxis(panel);
    DrawCursor(panel, legend, dateBox);
}

void AnalyseShareholderUI::PaintRatioChart(VisualComponent* panel)
{
    using namespace share_charts;
    const ShareholdingScales& s = m_scales;
    const int32_t major = std::clamp(majorGroup, 0, kShareholdingGroups - 1);
    const int32_t minor = std::clamp(minorGroup, 0, kShareholdingGroups - 1);
    PaintWeekChart(panel, m_hintViewers[0], true, [&](pane::PaneClip& clip, float top, float h) {
        ForEachGridLine(clip, panel, [&](int32_t k, float y) {
            DrawLabelBeside(m_lNumLabel, panel, true, pane::Format("%.0f%%", 100.0 - 25.0 * k), y, clip);
            DrawLabelBeside(m_rNumLabel, panel, false, ScaleLabel(s.priceTop, s.priceBottom, k), y, clip);
        });
        GLColoredList bars;
        GLPointList close;
        const float bottom = top + h;
        ForEachShownWeek(m_weeks, FirstVisible(), visibleWeeks, barWidth, panel, [&](float x, const auto& w) {
            // A bar takes half of its week's width, a quarter on each side of the centre, which
            // leaves a gap between neighbours.
            const float xl = x - barWidth / 4, xr = x + barWidth / 4;
            const float a = w.majorPercent[major], b = w.minorPercent[minor];
            auto bar = [&](float percent, pane::Rgba colour) {
                // An unknown share is NaN, for which this comparison is false, so it gets no bar.
                // A share of 25 percent in a chart 200 high starts 50 pixels above the bottom.
                if (percent < 100)
                    pane::AppendColumn(bars, xl, xr, bottom - h * percent / 100, bottom, colour);
            };
            // The taller bar first, so that the shorter one shows on it.
            if (a >= b) {
                bar(a, kMajorBar);
                bar(b, kMinorBar);
            } else {
                bar(b, kMinorBar);
                bar(a, kMajorBar);
            }
            close.push_back({ x, top + Offset(s.priceTop, s.priceBottom, w.close, h) });
        });
        clip.Shapes().Triangles(bars);
        pane::DrawLine(clip.Shapes(), close, kCloseLine);
    });
}

// Draws the major or the minor group's chart: change bars around a middle zero line, read on the
// left axis, and the shares held as a line, read on the right axis.
void AnalyseShareholderUI::PaintChangeChart(VisualComponent* panel, bool majorSide)
{
    using namespace share_charts;
    const ShareholdingScales& s = m_scales;
    const int32_t group = std::clamp(majorSide ? majorGroup : minorGroup, 0, kShareholdingGroups - 1);
    const int32_t axisTop = majorSide ? s.majorTop : s.minorTop, axisBottom = majorSide ? s.majorBottom : s.minorBottom;
    const int32_t scale = majorSide ? s.majorChangeScale : s.minorChangeScale;
    PaintWeekChart(panel, m_hintViewers[majorSide ? 1 : 2], false, [&](pane::PaneClip& clip, float top, float h) {
        ForEachGridLine(clip, panel, [&](int32_t k, float y) {
            DrawLabelBeside(m_rNumLabel, panel, false,
                            Amount(double(axisTop) - double(k) * (double(axisTop) - axisBottom) / 4), y, clip);
            const VCColor& colour = k < 2 ? kRiseText : k == 2 ? kWhiteText : kFallText;
            DrawLabelBeside(m_lNumLabel, panel, true, Amount(double(int64_t(double(scale) - double(k) * scale / 2))),
                            y, clip, &colour);
        });
        GLColoredList bars;
        GLPointList line;
        // Integer halving puts the zero line exactly on the third grid line, whose offset 2 *
        // Height / 4 rounds the same way.
        const float middle = top + float(panel->Height / 2);
        const int64_t half = panel->Height / 2;
        ForEachShownWeek(m_weeks, FirstVisible(), visibleWeeks, barWidth, panel, [&](float x, const auto& w) {
            const int32_t change = majorSide ? w.majorChange[group] : w.minorChange[group];
            const float xl = x - barWidth / 4, xr = x + barWidth / 4;
            // The test for a positive scale guards the division below.
            if (scale > 0 && change != 0) {
                // The product is formed in 64 bits because a large change times the half height
                // can exceed 32 bits. A change of 250 on a scale of 1000 with a half height of 100
                // gives 25 pixels. The size keeps the sign of the change, so middle - size lies
                // below the zero line for a fall.
                const float size = float(int64_t(change) * half / scale);
                if (change > 0)
                    pane::AppendColumn(bars, xl, xr, middle - size, middle, kRiseBar);
                else
                    pane::AppendColumn(bars, xl, xr, middle, middle - size, kFallBar);
            }
            const int32_t shares = majorSide ? w.majorShares[group] : w.minorShares[group];
            line.push_back({ x, top + Offset(axisTop, axisBottom, shares, h) });
        });
        clip.Shapes().Triangles(bars);
        pane::DrawLine(clip.Shapes(), line, kYellowLine);
    });
}

void AnalyseShareholderUI::PaintDistributionChart(VisualComponent* panel) { PaintChangeChart(panel, true); }

void AnalyseShareholderUI::PaintInnerChart(VisualComponent* panel) { PaintChangeChart(panel, false); }

void AnalyseShareholderUI::PaintPieceChart(VisualComponent* panel)
{
    using namespace share_charts;
    const ShareholdingScales& s = m_scales;
    PaintWeekChart(panel, m_hintViewers[3], true, [&](pane::PaneClip& clip, float top, float h) {
        ForEachGridLine(clip, panel, [&](int32_t k, float y) {
            DrawLabelBeside(m_rNumLabel, panel, false, ScaleLabel(s.averageTop, s.averageBottom, k), y, clip);
        });
        GLPointList line;
        ForEachShownWeek(m_weeks, FirstVisible(), visibleWeeks, barWidth, panel, [&](float x, const auto& w) {
            line.push_back({ x, top + Offset(s.averageTop, s.averageBottom, w.average, h) });
        });
        pane::DrawLine(clip.Shapes(), line, kYellowLine);
    });
}

// Two series share the panel but not an axis: holder counts are read on the left, closing prices
// on the right, so where the lines cross has no meaning in itself.
void AnalyseShareholderUI::PaintHolderChart(VisualComponent* panel)
{
    using namespace share_charts;
    const ShareholdingScales& s = m_scales;
    PaintWeekChart(panel, m_hintViewers[4], true, [&](pane::PaneClip& clip, float top, float h) {
        ForEachGridLine(clip, panel, [&](int32_t k, float y) {
            DrawLabelBeside(m_lNumLabel, panel, true,
                            Amount(double(s.holdersTop) - double(k) * (double(s.holdersTop) - s.holdersBottom) / 4),
                            y, clip);
            DrawLabelBeside(m_rNumLabel, panel, false, ScaleLabel(s.priceTop, s.priceBottom, k), y, clip);
        });
        GLPointList close, holders;
        ForEachShownWeek(m_weeks, FirstVisible(), visibleWeeks, barWidth, panel, [&](float x, const auto& w) {
            close.push_back({ x, top + Offset(s.priceTop, s.priceBottom, w.close, h) });
            holders.push_back({ x, top + Offset(s.holdersTop, s.holdersBottom, w.holders, h) });
        });
        pane::DrawLine(clip.Shapes(), close, kOrangeLine);
        pane::DrawLine(clip.Shapes(), holders, kYellowLine);
    });
}

// -- the cursor --------------------------------------------------------------------

void AnalyseShareholderUI::OnChartDoubleClick(VisualComponent* panel, int32_t x, int32_t)
{
    if (cursorOn) {
        // The flag has to be cleared before ResetLegends, which returns early while a cursor
        // stands on any week but the last.
        cursorOn = false;
        ResetLegends();
        return;
    }
    if (!panel || !m_ratioPanel)
        return;
    // x counts from the clicked panel's left edge. It is converted to the ratio panel's, because
    // all charts share one cursor: x 30 in a panel at 420, with the ratio panel at 100, becomes
    // 350.
    cursorX = x + panel->Left - m_ratioPanel->Left;
    PlaceCursor();
}

void AnalyseShareholderUI::OnChartMouseMove(VisualComponent* panel, int32_t x, int32_t)
{
    if (!cursorOn || !panel || !m_ratioPanel)
        return;
    cursorX = x + panel->Left - m_ratioPanel->Left;
    PlaceCursor();
}

// Finds the bar under cursorX, selects it and turns the cursor on. With bars 10 wide, cursorX 37
// falls in bar 3. A position right of the bars in view matches nothing and leaves selection and
// cursor as they were.
void AnalyseShareholderUI::PlaceCursor()
{
    if (m_weeks.empty() || visibleWeeks <= 0 || !m_ratioPanel)
        return;
    const int32_t first = FirstVisible();
    const float width = float(m_ratioPanel->Width), half = barWidth / 2;
    for (int32_t i = 0; i < visibleWeeks; ++i) {
        const float centre = (float(i) + 0.5f) * barWidth + 0.0005f;
        if (centre - half > width)
            continue;
        // -2 stands for no decision yet; -1 cannot, because it is a possible pick when cursorX
        // lies left of the first bar and earlier weeks are scrolled out of view.
        int32_t pick = -2;
        if (float(cursorX) > centre - half && float(cursorX) < centre + half)
            pick = i;
        else if (centre - half > float(cursorX))
            pick = first + i == 0 ? 0 : i - 1;
        if (pick == -2)
            continue;
        selected = pick;
        SnapCursor();
        cursorOn = true;
        return;
    }
}

// Ties the cursor to a week. selected counts from the first visible week, so the same value means
// another week after scrolling: first 10 and selected 5 give week 15, and bars 8 wide put the line
// at 44. The legend text is not written here; the week's index is left in pendingLegend.
void AnalyseShareholderUI::SnapCursor()
{
    const int32_t index = FirstVisible() + selected;
    if (index < 0 || size_t(index) >= m_weeks.size())
        return;
    pendingLegend = index;
    snappedX = int32_t((float(selected) + 0.5f) * barWidth);
    if (m_xLabel)
        m_xLabel->Caption = m_weeks[size_t(index)].shortDate;
}

void AnalyseShareholderUI::ResetLegends()
{
    // A cursor on an earlier week keeps its legends. With 45 weeks, first 30 and selected 14 is
    // index 44, the last week, so the legends are rewritten.
    if (cursorOn && FirstVisible() + selected != int32_t(m_weeks.size()) - 1)
        return;
    if (!m_weeks.empty())
        ShowRowLegends(m_weeks.back());
}

// Builds one text per chart, in the order of m_hintViewers that the painters use: ratio, major
// shares, minor shares, average, holders. The figures are those of the currently chosen groups, so
// a new choice shows only after another call.
void AnalyseShareholderUI::ShowRowLegends(const ShareholdingWeek& row)
{
    using namespace share_charts;
    const int32_t major = std::clamp(majorGroup, 0, kShareholdingGroups - 1);
    const int32_t minor = std::clamp(minorGroup, 0, kShareholdingGroups - 1);
    const std::string lines[5] = {
        ShareText(kMajorRatioText, "#51b4ef", row.majorPercent[major]) + kGap +
            ShareText(kMinorRatioText, "#f8c91c", row.minorPercent[minor]) + kGap +
            GetText(kCloseText, "#ff3030", "", double(row.close)),
        GetText(kMajorSharesText, "#f8c91c", row.majorShares[major]) + kGap +
            GetText(kMajorChangeText, ChangeColour(row.majorChange[major]), row.majorChange[major]),
        GetText(kMinorSharesText, "#f8c91c", row.minorShares[minor]) + kGap +
            GetText(kMinorChangeText, ChangeColour(row.minorChange[minor]), row.minorChange[minor]),
        GetText(kAverageText, double(row.average)),
        GetText(kHoldersText, "#F8C91C", row.holders) + kGap + GetText(kCloseText, "#FF8e2b", "", double(row.close)),
    };
    for (int32_t k = 0; k < 5; ++k) {
        if (!m_hintViewers[k])
            continue;
        m_hintViewers[k]->Document = { "<b>" + lines[k] + "</b>" };
        m_hintViewers[k]->UpdateDocument(false, 0);
    }
}
