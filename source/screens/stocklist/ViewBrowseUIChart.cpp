/*
 * Turns the shown stock's quote and chart points into a price scale, time axis, crosshair and
 * information line, and paints them with the volume strokes and the related quote tables.
 * ComputeRanges derives two price ranges from the quote and picks one by the mode button;
 * BuildTimeLabels fixes the day's span in seconds; LayoutAxes then fits both to the points and
 * must follow them. The results stay in members which the paint methods read, so new points or a
 * new span need a fresh layout before the next paint. Index -1 stands for the live point in
 * selectedIndex, highIndex and lowIndex alike. Single label controls are reused as stamps: a
 * painter changes caption, colour or width, draws, and puts colour and width back.
 */
#include "screens/stocklist/ViewBrowseUI.h"

#include "chart/EmptyScale.h"
#include "chart/IntradayLine.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/PriceFormat.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCPanel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/GLDraw.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/HTMLItem.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/stocklist/BrowseText.h"
#include "screens/stocklist/TradeCells.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kHourText = 10;
constexpr int32_t kPriceText = 9;
constexpr int32_t kRiseMarkText = 1;
constexpr int32_t kFallMarkText = 2;
constexpr int32_t kPointInfoText = 124;
// A limit-up price at or above this counts as no daily limit, and ComputeRanges makes up a range
// of its own.
constexpr double kNoLimitPrice = 9990;
// Share of the reference price: the first width tried for a stock without limits, and the cap of
// the tight range.
constexpr double kDailyLimit = 0.1;
constexpr int32_t kVolumeStep = 10;
// Steps on each side of the reference. kPriceLabels has to be twice this plus one (11), because
// LayoutAxes fills that many entries and PaintChart takes the middle one as the reference.
constexpr int32_t kPriceSteps = 5;
// The half window of a pick: three quarters of a minute's width, halved.
constexpr float kPickMinuteShare = 0.75f;
// In seconds, added to a point's time before scaling. Picking, crosshair, marks and volume strokes
// all add it, so they agree on a point's x.
constexpr float kBarNudge = 0.005f;

constexpr GLColor kGridColour { 0.5f, 0.5f, 0.5f, 0.25f };
constexpr GLColor kTimeGridColour { 0.3f, 0.3f, 0.3f, 1 };
constexpr GLColor kCrosshairColour { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1 };
constexpr GLColor kVolumeColour { 16 / 255.0f, 169 / 255.0f, 207 / 255.0f, 1 };
const VCColor kRed { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
const VCColor kGreen { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };
const VCColor kWhite { 1, 1, 1, 1 };
const VCColor kReferenceBox { 46 / 255.0f, 167 / 255.0f, 223 / 255.0f, 1 };

GLColor ToGL(const VCColor& c)
{
    return GLColor { c.r, c.g, c.b, c.a };
}

} // namespace

// Ranges and axes.

void ViewBrowseUI::ComputeRanges()
{
    const double ref = m_stock.refPrice;
    const double high = m_stock.dayHigh;
    const double low = m_stock.dayLow;
    limitRange = { m_stock.limitUp, m_stock.limitDown };
    double f = 0;
    // f is the day's largest distance from the reference as a share of it; without a reference it
    // stays 0, which avoids the division. With reference 100, high 104 and low 98 it is 0.04.
    if (ref > 0)
        f = std::max(std::fabs(high - ref), std::fabs(low - ref)) / ref;
    if (m_stock.limitUp >= kNoLimitPrice) {
        limitRange = { (1 + kDailyLimit) * ref, (1 - kDailyLimit) * ref };
        // A low of 0 means no low yet and must not widen the range.
        if (high > (1 + kDailyLimit) * ref || (low > 0 && low < (1 - kDailyLimit) * ref)) {
            // Rounds up to the next tenth: with reference 100 and high 123, f is 0.23, int(3.3) is
            // 3, and the range becomes 130 to 70.
            const double wide = int(f * 10 + 1) * 0.1;
            limitRange = { (1 + wide) * ref, (1 - wide) * ref };
        }
    }
    // Next whole percent above the day's move: f 0.023 gives int(3.3), so 3%; a day without
    // movement still gets 1%. Larger moves stop at 10% here, and LayoutAxes widens the scale again
    // if the points need it.
    double tight = int(f * 100 + 1) / 100.0;
    tight = std::min(tight, kDailyLimit);
    tightRange = { (1 + tight) * ref, (1 - tight) * ref };
    const bool limitMode = m_modeButton && m_modeButton->Down;
    const PriceRange& shown = limitMode ? limitRange : tightRange;
    top = shown.top;
    bottom = shown.bottom;
    reference = ref;
}

// Fits the scale to the points and builds the price labels. It only ever widens top and bottom, so
// they must first be set afresh by ComputeRanges or OnModeButton, or an earlier widening stays.
// Without points only the pixel ratio changes, and the old labels remain.
void ViewBrowseUI::LayoutAxes()
{
    pixelsPerSecond = m_realTimePanel && spanSeconds > 0 ? float(m_realTimePanel->Width) / float(spanSeconds) : 0;
    if (m_points.empty())
        return;
    float highest = 0, lowest = 999999;
    int32_t highAt = 0, lowAt = 0, largest = 0;
    auto visit = [&](const ChartPoint& p, int32_t index) {
        if (p.close > highest) {
            highest = p.close;
            highAt = index;
        }
        if (p.close < lowest) {
            lowest = p.close;
            lowAt = index;
        }
        largest = std::max(largest, p.volume);
    };
    for (size_t i = 0; i < m_points.size(); ++i)
        visit(m_points[i], int32_t(i));
    // The live point is not part of m_points, so it is visited separately, under index -1.
    if (m_hasLivePoint)
        visit(m_livePoint, -1);
    const double up = std::fabs(highest - reference);
    const double down = std::fabs(lowest - reference);
    const double d = std::max(up, down);
    // The tight range grows by the same distance on both sides, which keeps the reference on the
    // middle line. The limit range is left as it is.
    if (!(m_modeButton && m_modeButton->Down)) {
        top = std::max(top, reference + d);
        bottom = std::min(bottom, reference - d);
    }
    GetPriceFormat(priceFormat, float(up == down ? highest : reference + d));
    m_priceLabels.assign(size_t(kPriceLabels), AxisLabel());
    const int32_t half = m_realTimePanel ? m_realTimePanel->Height / 2 : 0;
    // A flat range (no quote yet, or top at the reference) puts every label
    // on the middle line instead of dividing by zero.
    const double above = top - reference;
    const double below = reference - bottom;
    // Five labels from the top down to just above the reference; the next loop adds the reference
    // and five below. Each half has its own step, since limit prices need not lie equally far from
    // the reference. With a half height of 100 the positions run 0, 20, 40, 60, 80, then 100 to
    // 200.
    for (int32_t j = 0; j < kPriceSteps; ++j) {
        AxisLabel& label = m_priceLabels[size_t(j)];
        label.text = browsetext::PriceText(priceFormat, top - j * above / kPriceSteps);
        label.position = above > 0 ? int32_t(j * above / kPriceSteps * half / above) : half;
    }
    for (int32_t j = 0; j <= kPriceSteps; ++j) {
        AxisLabel& label = m_priceLabels[size_t(kPriceSteps + j)];
        label.text = browsetext::PriceText(priceFormat, reference - j * below / kPriceSteps);
        label.position = half + (below > 0 ? int32_t(j * below / kPriceSteps * half / below) : 0);
    }
    if (largest > 0) {
        // Rounded up to a multiple of ten: 123 becomes 130, while 120 stays 120.
        volumeScale = (largest + kVolumeStep - 1) / kVolumeStep * kVolumeStep;
        highIndex = highAt;
        lowIndex = lowAt;
        SelectLastPoint();
    } else {
        // Without any volume PaintChart stops after the grid and labels, so the old high and low
        // indices are not used.
        volumeScale = 0;
    }
}

// Sets the span along with the labels, since both depend on the trading hours: six hours for an
// emerging stock, otherwise four and a half. With fromTexts false the shorter day is used even for
// an emerging stock.
void ViewBrowseUI::BuildTimeLabels(bool fromTexts)
{
    m_timeLabels.clear();
    const int32_t width = m_realTimePanel ? m_realTimePanel->Width : 0;
    const bool emergingDay = fromTexts && m_stock.emerging && !m_stock.code.empty();
    spanSeconds = emergingDay ? kEmergingSpanSeconds : kMainSpanSeconds;
    const int32_t lastHour = emergingDay ? 15 : 13;
    const double step = emergingDay ? width / 6.0 : width / 4.5;
    for (int32_t hour = 9; hour <= lastHour; ++hour) {
        AxisLabel label;
        label.text = fromTexts ? GetText(kHourText, hour) : PrintfText("%02d:00", hour);
        label.position = int32_t((hour - 9) * step);
        m_timeLabels.push_back(label);
    }
    // The short day ends half an hour after its last full hour, so a label without text gives the
    // right edge its grid line. At width 450 the hours stand at 0 to 400 and this one at 450. The
    // six-hour day already ends on a full hour.
    if (!emergingDay)
        m_timeLabels.push_back(AxisLabel { std::string(), width });
    pixelsPerSecond = spanSeconds > 0 ? float(width) / float(spanSeconds) : 0;
}

// Starts again from the ranges ComputeRanges stored, which drops any widening done for the other
// mode.
void ViewBrowseUI::OnModeButton()
{
    const bool limitMode = m_modeButton && m_modeButton->Down;
    const PriceRange& shown = limitMode ? limitRange : tightRange;
    top = shown.top;
    bottom = shown.bottom;
    reference = m_stock.refPrice;
    LayoutAxes();
}

// Crosshair and the information line.

void ViewBrowseUI::SelectLastPoint()
{
    if (m_points.empty() || crosshairOn)
        return;
    selectedIndex = m_hasLivePoint ? -1 : int32_t(m_points.size()) - 1;
    ShowPointInfo();
}

void ViewBrowseUI::OnChartDoubleClick(int32_t x, int32_t y)
{
    if (crosshairOn) {
        // Cleared first, because SelectLastPoint does nothing while the crosshair is on.
        crosshairOn = false;
        SelectLastPoint();
        return;
    }
    mouseX = x;
    mouseY = y;
    crosshairOn = true;
    PickPoint();
}

void ViewBrowseUI::OnChartMove(int32_t x, int32_t y)
{
    if (!crosshairOn)
        return;
    mouseX = x;
    mouseY = y;
    PickPoint();
}

// Finds the point under the mouse; m_points must be in time order. The live point is never picked
// here, as the search covers m_points only.
void ViewBrowseUI::PickPoint()
{
    if (m_points.empty() || mouseX < 0 || mouseY < 0)
        return;
    // At 0.05 pixels a second a minute is 3 pixels wide, so a point is hit within 1.125 pixels on
    // either side.
    const float w = 60 * pixelsPerSecond * kPickMinuteShare / 2;
    const float width = m_realTimePanel ? float(m_realTimePanel->Width) : 0;
    // Means nothing found; -1 would be the live point.
    int32_t picked = -2;
    for (size_t i = 0; i < m_points.size(); ++i) {
        const float x = (float(m_points[i].seconds) + kBarNudge) * pixelsPerSecond;
        if (x < 0 || x > width + 0.5f)
            continue;
        if (float(mouseX) >= x - w && float(mouseX) <= x + w) {
            picked = int32_t(i);
            break;
        }
        // The mouse lies in the gap before this point, so the previous one is taken, or the first
        // when there is none before it.
        if (float(mouseX) < x - w) {
            picked = i == 0 ? 0 : int32_t(i) - 1;
            break;
        }
    }
    if (picked == -2) {
        const float lastX = (float(m_points.back().seconds) + kBarNudge) * pixelsPerSecond;
        if (float(mouseX) > lastX)
            picked = int32_t(m_points.size()) - 1;
    }
    // With no hit the earlier selection stays and its texts are written again.
    if (picked >= 0)
        selectedIndex = picked;
    ShowPointInfo();
}

// Writes the selected point's texts and places the crosshair on the point itself, not on the
// mouse. An index that no longer fits the points changes nothing.
void ViewBrowseUI::ShowPointInfo()
{
    if (m_points.empty())
        return;
    const bool live = selectedIndex == -1 && m_hasLivePoint;
    if (!live && (selectedIndex < 0 || selectedIndex >= int32_t(m_points.size())))
        return;
    const ChartPoint& p = live ? m_livePoint : m_points[size_t(selectedIndex)];
    const float h = m_realTimePanel ? float(m_realTimePanel->Height) : 0;
    crosshairX = int32_t((float(p.seconds) + kBarNudge) * pixelsPerSecond);
    // With top 110, bottom 90, close 105 and height 200 the line is 50 pixels down; a flat range
    // puts it in the middle.
    crosshairY = top - bottom > 0 ? int32_t((top - p.close) * h / (top - bottom)) : int32_t(h / 2);
    if (m_xLabel)
        m_xLabel->Caption = p.timeLabel;
    if (m_yLabel)
        m_yLabel->Caption = GetText(kPriceText, double(p.close));
    if (m_description) {
        m_description->Document.assign({ "<b>", browsetext::PointInfoLine(p.timeText, p.close, reference, p.average,
                                                                           p.volume),
                                         "<br>" });
        m_description->UpdateDocument(false, 0);
    }
}

// Lays the limit panel over the last but one item of the title document. It relies on the item
// order of that document and on its items having been laid out; with three items or fewer the
// panel stays where it is.
void ViewBrowseUI::PlaceLimitMark()
{
    if (!m_mainViewer || !m_limitPanel || !m_mainViewer->GetDocument())
        return;
    const std::vector<HTMLItem*> items = m_mainViewer->GetDocument()->GetItems();
    if (items.size() <= 3)
        return;
    const HTMLItem* item = items[items.size() - 2];
    m_limitPanel->Left = m_mainViewer->Left + item->X;
    m_limitPanel->Top = m_mainViewer->Top + item->Y;
    m_limitPanel->Width = item->Width;
    m_limitPanel->Height = item->Height;
}

// Painting.

void ViewBrowseUI::DrawLabel(VCLabel* label, const std::string& text, int32_t left, int32_t top_)
{
    if (!label)
        return;
    label->Caption = text;
    DrawControlAt(label, left - label->Left, top_ - label->Top);
}

// Paints from back to front: grid, scale labels, day line, high and low marks, crosshair. Missing
// points or volume end it early, with the axes already drawn.
void ViewBrowseUI::PaintChart(VisualComponent* panel)
{
    if (!panel)
        return;
    panel->Canvas.SetClipRect(nullptr);
    const float x0 = float(panel->Left), y0 = float(panel->Top);
    const float w = float(panel->Width), h = float(panel->Height);
    GLBatch shapes;
    // Price grid and labels.
    const size_t entries = m_priceLabels.size();
    // At least two entries are needed, or the spacing would divide by zero.
    if (entries > 1) {
        const float spacing = h / float(entries - 1);
        for (size_t i = 0; i < entries; ++i)
            shapes.Line(x0, y0 + float(int32_t(float(i) * spacing)), x0 + w, y0 + float(int32_t(float(i) * spacing)),
                        1, kGridColour);
    }
    for (const AxisLabel& label : m_timeLabels)
        shapes.Line(x0 + float(label.position), y0, x0 + float(label.position), y0 + h, 1, kTimeGridColour);
    shapes.Flush();
    if (m_numLabel && entries > 1) {
        const float spacing = h / float(entries - 1);
        const VCColor saved = m_numLabel->Font.TextColor;
        const bool limitMode = m_modeButton && m_modeButton->Down;
        const size_t middle = entries / 2;
        for (size_t i = 0; i < entries; ++i) {
            // A label held back here still has its grid line, which was drawn above.
            if (!pane::ScaleLabelShown(m_priceLabels[i].text))
                continue;
            const int32_t y = panel->Top + int32_t(float(i) * spacing) - m_numLabel->Height / 2;
            const int32_t x = m_numLabel->Left;
            VCColor box { 0, 0, 0, 0 };
            VCColor text = i < middle ? kRed : i > middle ? kGreen : kWhite;
            if (i == middle)
                box = kReferenceBox;
            // In limit mode the two ends are the limit prices and get filled boxes, replacing the
            // plain colours chosen above.
            if (limitMode && (i == 0 || i + 1 == entries)) {
                box = i == 0 ? kRed : kGreen;
                text = kWhite;
            }
            if (box.a > 0) {
                GLBatch fill;
                fill.FillRect(float(x), float(y), float(m_numLabel->Width), float(m_numLabel->Height), ToGL(box));
                fill.Flush();
            }
            m_numLabel->Font.TextColor = text;
            DrawLabel(m_numLabel, m_priceLabels[i].text, x, y);
        }
        m_numLabel->Font.TextColor = saved;
    }
    if (m_dateLabel) {
        const int32_t below = panel->Top + panel->Height + (m_xPanel ? m_xPanel->Height : 0);
        for (const AxisLabel& label : m_timeLabels)
            DrawLabel(m_dateLabel, label.text, panel->Left + label.position - m_dateLabel->Width / 2,
                      below - m_dateLabel->Height);
    }
    if (m_points.empty()) {
        if (m_noDataLabel1)
            DrawControlAt(m_noDataLabel1, 0, 0);
        return;
    }
    if (volumeScale == 0)
        return;
    // The day's line through the shared intraday painter: red above the
    // reference, green below, split where it crosses, the fill and the
    // average line. A flat range (reference 0) draws nothing there.
    IntradayScale scale;
    scale.top = float(top);
    scale.bottom = float(bottom);
    scale.reference = float(reference);
    scale.daySeconds = float(spanSeconds);
    DrawIntradayLine(shapes, x0, y0, w, h, m_lineBars, scale);
    shapes.Flush();
    // The day's high and low marks.
    const double range = top - bottom;
    auto priceY = [&](double price) { return range > 0 ? int32_t((top - price) * h / range) : int32_t(h / 2); };
    auto pointAt = [&](int32_t index) -> const ChartPoint* {
        // Any other index outside the points gives null, and that mark is left out.
        if (index == -1)
            return m_hasLivePoint ? &m_livePoint : nullptr;
        return index >= 0 && index < int32_t(m_points.size()) ? &m_points[size_t(index)] : nullptr;
    };
    if (m_markLabel) {
        for (int32_t side = 0; side < 2; ++side) {
            const ChartPoint* p = pointAt(side == 0 ? highIndex : lowIndex);
            if (!p)
                continue;
            const double price = side == 0 ? p->high : p->low;
            const int32_t px = int32_t((float(p->seconds) + kBarNudge) * pixelsPerSecond);
            int32_t left = px - m_markLabel->Width / 2;
            // Keeps the mark inside the panel: at width 400 with a 50 pixel label, a point at 390
            // would start at 365 and is moved to 350.
            left = std::max(0, std::min(left, panel->Width - m_markLabel->Width));
            const int32_t y = priceY(price);
            // The high mark stands on top of its price and the low mark hangs below, so neither
            // covers the line at that point.
            const int32_t labelTop = panel->Top + (side == 0 ? y - m_markLabel->Height : y);
            DrawLabel(m_markLabel, PrintfText("%.02f", price), panel->Left + left, labelTop);
            GLBatch frame;
            frame.RectOutline(float(panel->Left + left), float(labelTop), float(m_markLabel->Width),
                              float(m_markLabel->Height), 1, ToGL(side == 0 ? kRed : kGreen));
            frame.Flush();
        }
    }
    if (crosshairOn && crosshairX >= 0 && crosshairY >= 0) {
        GLBatch cross;
        cross.Line(x0 + float(crosshairX), y0, x0 + float(crosshairX), y0 + h, 1, kCrosshairColour);
        cross.Line(x0, y0 + float(crosshairY), x0 + w, y0 + float(crosshairY), 1, kCrosshairColour);
        cross.Flush();
        if (m_xPanel) {
            int32_t left = panel->Left + crosshairX - m_xPanel->Width / 2;
            // The time tag stops at the panel's edges while the crosshair line goes on to the
            // point.
            left = std::max(panel->Left, std::min(left, panel->Left + panel->Width - m_xPanel->Width));
            const int32_t xTop = panel->Top + panel->Height;
            DrawControlAt(m_xPanel, left - m_xPanel->Left, xTop - m_xPanel->Top);
            if (m_xLabel)
                DrawControlAt(m_xLabel, left - m_xLabel->Left, xTop + m_xPanel->Height - m_xLabel->Height - m_xLabel->Top);
        }
        const int32_t yMiddle = panel->Top + crosshairY;
        if (m_yPanel)
            DrawControlAt(m_yPanel, 0, yMiddle - m_yPanel->Height / 2 - m_yPanel->Top);
        if (m_yLabel)
            DrawControlAt(m_yLabel, 0, yMiddle - m_yLabel->Height / 2 - m_yLabel->Top);
    }
}

// One upright stroke per point, up from the panel's bottom. The live point has none, though its
// volume counts in the scale.
void ViewBrowseUI::PaintVolume(VisualComponent* panel)
{
    if (!panel || m_points.empty() || volumeScale <= 0)
        return;
    GLPointList segments;
    segments.reserve(m_points.size() * 2);
    const float h = float(panel->Height);
    for (const ChartPoint& p : m_points) {
        const float x = float(panel->Left) + (float(p.seconds) + kBarNudge) * pixelsPerSecond;
        // Scale 130, volume 65 and height 100 start the stroke at 50. The cap keeps a volume above
        // the scale from leaving the panel at the top.
        const float y = float(panel->Top) + float(volumeScale - std::min(p.volume, volumeScale)) * h / float(volumeScale);
        segments.push_back(GLPoint { x, y });
        segments.push_back(GLPoint { x, float(panel->Top) + h });
    }
    GLBatch shapes;
    shapes.Lines(segments, 1, kVolumeColour);
    shapes.Flush();
}

void ViewBrowseUI::PaintDepth(VisualComponent* panel)
{
    m_depth.Paint(panel, m_stock);
}

void ViewBrowseUI::PaintTradeCell(VisualComponent* list, const VCHandlerArgs& args)
{
    auto* box = dynamic_cast<VCListBox*>(list);
    if (!box || args.Index < 0)
        return;
    m_trades.PaintItem(*box, args.Index, args.Rect);
}

// Draws the rows by stamping one label cell by cell, and records in each row whether it is on
// view. The control arrays hold kGroupCount entries, so m_groups must not grow beyond that.
void ViewBrowseUI::PaintGroupRows(int32_t index, VisualComponent* area)
{
    if (!area || index < 0 || index >= int32_t(m_groups.size()))
        return;
    BrowseGroup& group = *m_groups[size_t(index)];
    if (group.rows.empty()) {
        if (m_noDataLabel)
            DrawControlAt(m_noDataLabel, area->Left + (area->Width - m_noDataLabel->Width) / 2 - m_noDataLabel->Left,
                          area->Top + (area->Height - m_noDataLabel->Height) / 2 - m_noDataLabel->Top);
        return;
    }
    if (!m_itemLabel)
        return;
    const int32_t rowHeight = m_itemLabel->Height;
    const int32_t scroll = m_groupScrollBars[index] ? m_groupScrollBars[index]->Position : 0;
    VCListBox* strip = m_groupListBoxes[index];
    std::vector<int32_t> widths(kGroupColumns, area->Width / kGroupColumns);
    // The header strip's column widths win over the even fifths, so cells stay under their
    // headings.
    if (strip)
        for (size_t c = 0; c < widths.size() && c < strip->ColumnWidths.size(); ++c)
            widths[c] = strip->ColumnWidths[c];
    const DisplayRect clip { 0, 0, area->Width, area->Height };
    area->Canvas.SetClipRect(&clip);
    const VCColor saved = m_itemLabel->Font.TextColor;
    const int32_t savedWidth = m_itemLabel->Width;
    for (size_t j = 0; j < group.rows.size(); ++j) {
        MyStockInfo& row = *group.rows[j];
        const int32_t rowTop = int32_t(j) * rowHeight - scroll;
        // Partly shown rows count as visible: with height 20 and scroll 50, row 2 starts at -10
        // and is drawn, while row 1 ends at -10 and is skipped.
        row.visible = rowTop <= area->Height && rowTop + rowHeight >= 0;
        if (!row.visible)
            continue;
        const VCColor quoteColour = row.changePercent > 0 ? kRed : row.changePercent < 0 ? kGreen : kWhite;
        const std::string cells[kGroupColumns] = { row.name, row.priceText, row.changeText, row.volumeText,
                                                   GetText(kPriceText, row.refPrice) };
        int32_t x = area->Left;
        for (int32_t c = 0; c < kGroupColumns; ++c) {
            m_itemLabel->Font.TextColor = c == 1 || c == 2 ? quoteColour : saved;
            m_itemLabel->Width = widths[size_t(c)];
            DrawLabel(m_itemLabel, cells[c], x, area->Top + rowTop);
            x += widths[size_t(c)];
        }
    }
    // The label is shared by all groups, so colour and width must be put back before leaving; the
    // loop therefore has no early return.
    m_itemLabel->Font.TextColor = saved;
    m_itemLabel->Width = savedWidth;
    area->Canvas.SetClipRect(nullptr);
}

// Runs for one header cell at a time: draws its text, then the arrow if the group is sorted by
// that column. Creation order shows no arrow.
void ViewBrowseUI::PaintGroupHeader(int32_t index, VisualComponent* strip, const VCHandlerArgs& args)
{
    auto* box = dynamic_cast<VCListBox*>(strip);
    if (!box)
        return;
    if (args.Index >= 0 && args.Index < int32_t(box->Headers.size()))
        box->Canvas.DrawText(box->Headers[size_t(args.Index)]);
    if (index < 0 || index >= int32_t(m_groups.size()) || !m_arrowButton)
        return;
    const BrowseGroup& group = *m_groups[size_t(index)];
    if (args.Index != group.sortColumn || group.sortState == BrowseGroup::CreationOrder)
        return;
    // One arrow button serves every group, so its state is set before each draw.
    m_arrowButton->Down = group.sortState == BrowseGroup::ReverseOrder;
    // The cell rectangle is relative to the strip. The arrow sits at the cell's right end, centred
    // in height: a 10 pixel arrow in a cell from 0 to 24 starts at 7.
    const int32_t left = box->Left + args.Rect.right - m_arrowButton->Width;
    const int32_t arrowTop = box->Top + (args.Rect.top + args.Rect.bottom - m_arrowButton->Height) / 2;
    DrawControlAt(m_arrowButton, left - m_arrowButton->Left, arrowTop - m_arrowButton->Top);
}
