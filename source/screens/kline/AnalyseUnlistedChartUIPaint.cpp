// The emerging board's time-share chart: the price chart, the volume bars
// and the cursor by mouse and arrow keys.
#include "screens/kline/AnalyseUnlistedChartUI.h"

#include "chart/EmptyScale.h"
#include "chart/IntradayLine.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCPanel.h"
#include "graphics/display/GLDraw.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/common/ChartMarkColours.h"
#include "screens/kline/IntradayScreen.h"

#include <algorithm>

namespace {

// Text number ShowPriceLineTag gives to GetText, with the price at the horizontal line as its
// argument.
constexpr int32_t kChartPriceTagText = 9;
// Red marks prices above the reference and green those below it; white is for text on a filled box
// and for the level case.
const VCColor kChartRiseText { 0.8824f, 0.2314f, 0.2314f, 1 };
const VCColor kChartFallText { 0.1922f, 0.6627f, 0.1922f, 1 };
const VCColor kChartWhiteText { 1, 1, 1, 1 };
// The pivot levels' colours, AH, NH, CDP, NL, AL.
const GLColor kPivotColours[5] = {
    { 1, 0, 0.098f, 1 }, { 1, 0.5569f, 0.1686f, 1 }, { 0.9725f, 0.7882f, 0.1098f, 1 }, { 0, 1, 0, 1 },
    { 0, 0.4863f, 0, 1 },
};
// On a 720 pixel wide chart a minute takes 2 pixels and its bar 1.5, which leaves a gap between
// neighbours. HitTestCursor uses the same width, so the pointer picks the minute whose bar it is
// over.
constexpr float kVolumeBarSeconds = 45.0f; // three quarters of a minute

GLColor GLColorOf(const VCColor& c) { return GLColor { c.r, c.g, c.b, c.a }; }

// Draws `label` with `text` in `colour` as if moved by (dx, dy).
void DrawChartText(VCLabel* label, const std::string& text, const VCColor& colour, int32_t dy, int32_t dx = 0)
{
    if (!label)
        return;
    // One label control serves as a stamp for many texts, so its colour is put back after each
    // draw; callers pass the label's own colour as the default and rely on finding it unchanged.
    // The caption is not restored.
    const VCColor saved = label->Font.TextColor;
    label->Caption = text;
    label->Font.TextColor = colour;
    label->DrawAt(dx, dy);
    label->Font.TextColor = saved;
}

} // namespace

// The grid starts below the taller of the description and the mode button, plus half a price
// label, so that the topmost label can be centred on the first grid line. Cursor rows and the
// price scale are measured from here.
int32_t AnalyseUnlistedChartUI::GridTop() const
{
    if (!m_realTimePanel)
        return 0;
    const int32_t margin = std::max(m_description ? m_description->Height : 0, m_modeButton ? m_modeButton->Height : 0);
    return m_realTimePanel->Top + margin + (m_numLabel ? m_numLabel->Height / 2 : 0);
}

// The grid reaches down to the panel's bottom edge. A header taller than the panel gives 0 rather
// than a negative height, so callers that divide by the result have to test it.
int32_t AnalyseUnlistedChartUI::GridHeight() const
{
    if (!m_realTimePanel)
        return 0;
    return std::max(0, m_realTimePanel->Top + m_realTimePanel->Height - GridTop());
}

// Maps seconds after 09:00 linearly to pixels from the chart's left edge: at 720 pixels, 10800
// seconds (12:00) lands at 360. The result is relative, so painters add the panel's left edge.
float AnalyseUnlistedChartUI::TickX(int32_t seconds, float width) const
{
    return (float(seconds) + 0.005f) * width / kDaySeconds;
}

// Paints from back to front: grid, price and hour labels, pivot lines, price line, high and low
// marks, the checked lines and last the cursor. It returns early, after the grid and labels, when
// there are no minutes or no positive volumeMax; the cursor is then left out as well.
void AnalyseUnlistedChartUI::PaintChart(VisualComponent* panel)
{
    if (!panel)
        return;
    panel->Canvas.SetClipRect(nullptr);
    // The description grows to fit its content and is never made smaller here. This has to come
    // before GridTop() and GridHeight() are read, since both depend on that height.
    if (m_description)
        m_description->Height = std::max(m_description->Height, m_description->ContentHeight);
    const int32_t px = panel->Left, py = panel->Top, pw = panel->Width, ph = panel->Height;
    const int32_t gridTop = GridTop(), gridHeight = GridHeight();
    const double span = priceTop - priceBottom;
    // Price to window row. With priceTop 110, priceBottom 90 and a 200 pixel grid starting at 50,
    // a price of 105 gives 50 + 5 * 200 / 20 = 100. An empty or inverted range puts every price on
    // the middle row instead of dividing by zero.
    auto yOf = [&](double price) {
        return span > 0 ? float(gridTop) + float((priceTop - price) * gridHeight / span) : float(gridTop + gridHeight / 2);
    };
    const float refY = yOf(refPrice) - float(gridTop);

    // Grid and price labels; the reference price in the middle on a box.
    GLBatch grid;
    const int32_t n = int32_t(priceLabels.size());
    const float step = n > 1 ? float(gridHeight) / float(n - 1) : 0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t d = int32_t(float(i) * step);
        grid.Line(float(px), float(gridTop + d), float(px + pw), float(gridTop + d), 1, intraday::kPriceGridColour);
    }
    for (const AxisLabel& hour : timeLabels)
        grid.Line(float(px + hour.offset), float(gridTop), float(px + hour.offset), float(py + ph), 1,
                  intraday::kHourLineColour);
    grid.Flush();
    if (m_numLabel) {
        // The labels from under the description and the mode button down.
        const int32_t labelsTop = py + std::max(m_description ? m_description->Height : 0,
                                                m_modeButton ? m_modeButton->Height : 0);
        // The labels use the same step as the grid lines but start half a label higher, which
        // centres each on its line. A label that is not shown still keeps its place in the
        // spacing.
        for (int32_t i = 0; i < n; ++i) {
            if (!pane::ScaleLabelShown(priceLabels[size_t(i)]))
                continue;
            const int32_t d = int32_t(float(i) * step);
            // With 11 labels, 0 to 4 are in the rise colour, 5 is the boxed reference and 6 to 10
            // are in the fall colour.
            VCColor colour = i < n / 2 ? kChartRiseText : kChartFallText;
            const bool middle = i == n / 2;
            const bool limit = ModeOn() && (i == 0 || i == n - 1);
            if (middle || limit) {
                GLBatch box;
                box.FillRect(float(m_numLabel->Left), float(labelsTop + d), float(m_numLabel->Width),
                             float(m_numLabel->Height),
                             middle   ? intraday::kReferenceBoxColour
                             : i == 0 ? intraday::kRiseColour
                                      : intraday::kFallColour);
                // The box has to be drawn before the text, or it would cover it.
                box.Flush();
                colour = kChartWhiteText;
            }
            DrawChartText(m_numLabel, priceLabels[size_t(i)], colour, labelsTop - m_numLabel->Top + d);
        }
    }
    if (m_dateLabel) {
        // DrawAt takes a shift from the label's own position, hence the subtraction of Left and
        // Top. This shift centres the label on the chart's left edge, and each hour adds its
        // offset.
        const int32_t dx = px - m_dateLabel->Width / 2 - m_dateLabel->Left;
        const int32_t dy = py + ph + (m_xPanel ? m_xPanel->Height : 0) - m_dateLabel->Height - m_dateLabel->Top;
        // The last hour (15:00) stands on the chart's right edge: centred
        // there, half of it would lie under the prices beside the chart.
        const int32_t lastDx = px + pw - m_dateLabel->Width - m_dateLabel->Left;
        for (const AxisLabel& hour : timeLabels)
            DrawChartText(m_dateLabel, hour.text, m_dateLabel->Font.TextColor, dy,
                          std::min(dx + hour.offset, lastDx));
    }
    if (ticks.empty()) {
        if (m_noDataLabel1)
            DrawOverRect(m_noDataLabel1, px, py, pw, m_noDataLabel1->Height);
        return;
    }
    if (volumeMax <= 0)
        return;

    GLBatch lines;
    if (CdpOn()) {
        const float levels[5] = { pivotAH, pivotNH, pivotCDP, pivotNL, pivotAL };
        // A level of 0 has not been computed, and one outside the price range would be drawn
        // beyond the grid.
        for (int32_t i = 0; i < 5; ++i)
            if (levels[i] > 0 && levels[i] >= priceBottom && levels[i] <= priceTop)
                lines.Line(float(px), yOf(levels[i]), float(px + pw), yOf(levels[i]), 1, kPivotColours[i]);
    }
    // The price line and its fill through the shared intraday painter.
    std::vector<ChartBar> points;
    points.reserve(ticks.size());
    GLPointList average;
    average.reserve(ticks.size());
    for (const MinuteTick& t : ticks) {
        // Minutes without a close are left out of both lists, so an index into `points` need not
        // match one into `ticks`.
        if (t.close <= 0)
            continue;
        ChartBar bar;
        bar.timeOffset = t.seconds;
        bar.close = t.close;
        bar.avgPrice = t.avgPrice;
        points.push_back(bar);
        average.push_back(GLPoint { float(px) + TickX(t.seconds, float(pw)), yOf(t.avgPrice) });
    }
    IntradayScale scale;
    scale.top = float(priceTop);
    scale.bottom = float(priceBottom);
    scale.reference = float(refPrice);
    scale.daySeconds = kDaySeconds;
    // The average is not left to the shared painter: it is collected above and drawn further down,
    // when its check box is on.
    scale.average = false;
    if (points.size() > 1) {
        DrawIntradayLine(lines, float(px), float(gridTop), float(pw), float(gridHeight), points, scale);
        lines.Flush();
    } else if (auto* glyph = dynamic_cast<VCPanel*>(m_shineCenterPanel); points.size() == 1 && glyph) {
        lines.Flush();
        // A lone minute has no line: a glyph marks it.
        const float x = float(px) + TickX(points[0].timeOffset, float(pw));
        const float y = yOf(points[0].close);
        const float below = y - float(py);
        glyph->Color = below < float(gridHeight) / 2   ? kChartRiseText
                                    : below > float(gridHeight) / 2 ? kChartFallText
                                                                    : kChartWhiteText;
        DrawControlPlaced(glyph, int32_t(x) - glyph->Width / 2, int32_t(y) - glyph->Height / 2);
    }

    // The day's highest and lowest marks, kept inside the panel.
    GLBatch marks;
    // Draws the mark of one minute, given its index in `ticks`; an index outside the list draws
    // nothing.
    auto markAt = [&](int32_t index, bool high) {
        if (!m_markLabel || index < 0 || index >= int32_t(ticks.size()))
            return;
        const MinuteTick& t = ticks[size_t(index)];
        // Centred on the minute, then held between the panel's left and right edges. The inner max
        // keeps the upper bound from falling below 0 when the label is wider than the panel, as
        // std::clamp requires.
        const int32_t mx = std::clamp(int32_t(TickX(t.seconds, float(pw)) - float(m_markLabel->Width) / 2), 0,
                                      std::max(0, pw - m_markLabel->Width));
        const int32_t markLeft = px + mx;
        const float y = yOf(high ? t.high : t.low) - float(gridTop);
        // A high mark stands above both its price and the reference line, a low mark below both.
        // With the reference at row 100 and a 14 pixel label, a high at row 60 puts the mark's top
        // at 46; a high at row 120, under the reference, puts it at 86.
        const int32_t markTop = high ? gridTop + int32_t(std::min(refY, y) - float(m_markLabel->Height))
                                     : gridTop + int32_t(std::max(refY, y));
        DrawChartText(m_markLabel, PrintfText("%.02f", double(high ? t.high : t.low)), m_markLabel->Font.TextColor,
                      markTop - m_markLabel->Top, markLeft - m_markLabel->Left);
        marks.RectOutline(float(markLeft), float(markTop), float(m_markLabel->Width),
                          float(m_markLabel->Height), 1, high ? chart_marks::kHighFrame : chart_marks::kLowFrame);
    };
    markAt(maxIndex, true);
    // When one minute holds both extremes, just the high mark is drawn.
    if (minIndex != maxIndex)
        markAt(minIndex, false);

    // The three "today" lines in their boxes' colours.
    auto boxOn = [this](int32_t i) { return m_todayBoxes[i] && m_todayBoxes[i]->Checked; };
    // Reads the box without a null test, so call it only after boxOn() returned true for the same
    // index.
    auto boxColour = [this](int32_t i) { return GLColorOf(m_todayBoxes[i]->Font.TextColor); };
    if (boxOn(0))
        marks.Line(float(px), yOf(todayLinePrice), float(px + pw), yOf(todayLinePrice), 1, boxColour(0));
    if (boxOn(1) && !average.empty())
        marks.LineStrip(average, 1, boxColour(1));
    if (boxOn(2))
        marks.Line(float(px), yOf(refPrice), float(px + pw), yOf(refPrice), 1, boxColour(2));

    // The cursor: a crosshair, the time tag under the chart and the price tag.
    if (cursorMode && cursorX >= 0 && cursorY >= 0) {
        // cursorX counts from the panel's left edge and cursorY from the grid's top, not the
        // panel's. The vertical line still spans the whole panel.
        marks.Line(float(px + cursorX), float(py), float(px + cursorX), float(py + ph), 1, intraday::kCrosshairColour);
        marks.Line(float(px), float(gridTop + cursorY), float(px + pw), float(gridTop + cursorY), 1,
                   intraday::kCrosshairColour);
        // The lines go out before the tags, so that the tags lie on top of them.
        marks.Flush();
        if (m_xPanel && m_xLabel) {
            // The time tag follows the cursor but stays within the chart: at px 60 with an 80
            // pixel tag, cursorX 10 would give 30 and is held at 60.
            const int32_t left = std::clamp(px + cursorX - m_xPanel->Width / 2, px, std::max(px, px + pw - m_xPanel->Width));
            DrawControlPlaced(m_xPanel, left, py + ph);
            DrawControlPlaced(m_xLabel, left, py + ph + m_xPanel->Height - m_xLabel->Height);
        }
        if (m_yPanel && m_yLabel) {
            const int32_t boxTop = gridTop + cursorY - m_yPanel->Height / 2;
            m_yPanel->DrawAt(0, boxTop - m_yPanel->Top);
            m_yLabel->DrawAt(0, boxTop - m_yLabel->Top);
        }
    }
}

void AnalyseUnlistedChartUI::PaintVolume(VisualComponent* panel)
{
    if (!panel || ticks.empty() || volumeMax <= 0)
        return;
    const float s = float(panel->Width) / kDaySeconds;
    const float w = kVolumeBarSeconds * s;
    GLBatch bars;
    for (const MinuteTick& t : ticks) {
        // A volume above volumeMax is drawn at full height and a negative one as an empty bar, so
        // no bar leaves the panel.
        const int32_t v = std::clamp(t.volume, 0, volumeMax);
        // Distance from the panel's top to the bar's: with volumeMax 1000, volume 250 and height
        // 80 it is 60, leaving a bar of 20. The product is taken in 64 bits because a large share
        // count times the height can exceed 32.
        const int32_t off = int32_t(int64_t(volumeMax - v) * panel->Height / volumeMax);
        bars.FillRect(float(panel->Left) + (float(t.seconds) + 0.0005f) * s - w / 2, float(panel->Top + off), w,
                      float(panel->Height - off), intraday::kVolumeColour);
    }
}

void AnalyseUnlistedChartUI::OnChartDoubleClick(int32_t x, int32_t y)
{
    // The pointer takes the cursor back from the arrow keys, so RelocateCursor goes by the mouse
    // position again.
    keyCursor = keyPriceLine = false;
    intraday::ToggleCursor(
        cursorMode, cursorMouse[0], cursorMouse[1], x, y, [this] { ResetCursor(); }, [this] { HitTestCursor(); });
}

void AnalyseUnlistedChartUI::OnChartMouseMove(int32_t x, int32_t y)
{
    if (cursorMode)
        keyCursor = keyPriceLine = false;
    intraday::FollowPointer(cursorMode, cursorMouse[0], cursorMouse[1], x, y, [this] { HitTestCursor(); });
}

// Picks the minute for the stored pointer position and refreshes the quote text. The scan stops at
// the first match and so relies on `ticks` being in time order. Without minutes, panel or a valid
// position, the earlier choice stays.
void AnalyseUnlistedChartUI::HitTestCursor()
{
    if (ticks.empty() || cursorMouse[0] < 0 || cursorMouse[1] < 0 || !m_realTimePanel)
        return;
    const float width = float(m_realTimePanel->Width);
    const float half = kVolumeBarSeconds * (width / kDaySeconds) * 0.5f;
    const float mouseX = float(cursorMouse[0]);
    bool chosen = false;
    for (size_t i = 0; i < ticks.size() && !chosen; ++i) {
        const float x = TickX(ticks[i].seconds, width);
        if (x < 0 || x > chartWidth + 0.5f)
            continue;
        if (mouseX >= x - half && mouseX <= x + half) {
            cursorIndex = int32_t(i);
            // A pointer in the gap between two bars takes the earlier minute: on 720 pixels, x
            // 11.0 lies past the bar at 10 (up to 10.75) and before the one at 12 (from 11.25), so
            // the minute at 10 is chosen. Left of the first bar it is minute 0.
            chosen = true;
        } else if (mouseX < x - half) {
            cursorIndex = i == 0 ? 0 : int32_t(i) - 1;
            chosen = true;
        }
    }
    // Right of the last bar, as in the hours still to come, the cursor stays on the latest minute.
    if (!chosen && mouseX > TickX(ticks.back().seconds, width))
        cursorIndex = int32_t(ticks.size()) - 1;
    UpdateQuoteText();
}

void AnalyseUnlistedChartUI::OnKeyDown(int32_t key)
{
    const int32_t last = int32_t(ticks.size()) - 1;
    const int32_t gridHeight = GridHeight();
    switch (key) {
    case VKey::Left:
        if (last < 0)
            return;
        // Covers the unset index -1 as well as 0 and 1, so the result is never negative.
        cursorIndex = cursorIndex < 2 ? 0 : cursorIndex - 1;
        keyCursor = true;
        // Moving to another minute gives up a price line placed by the up and down keys;
        // RelocateCursor then no longer restores its row.
        keyPriceLine = false;
        UpdateQuoteText();
        break;
    case VKey::Right:
        if (last < 0)
            return;
        // From the unset index -1 this starts at minute 0, and at the last minute it stays there.
        cursorIndex = std::min(cursorIndex + 1, last);
        keyCursor = true;
        keyPriceLine = false;
        UpdateQuoteText();
        break;
    case VKey::Up:
        // The price line stays inside the grid.
        cursorY = std::max(0, cursorY - 1);
        keyCursor = keyPriceLine = true;
        ShowPriceLineTag();
        break;
    case VKey::Down:
        // The row may equal the grid height, which is the line of priceBottom.
        cursorY = std::min(std::max(0, gridHeight), cursorY + 1);
        keyCursor = keyPriceLine = true;
        ShowPriceLineTag();
        break;
    default: break;
    }
}

void AnalyseUnlistedChartUI::RelocateCursor()
{
    // Each quote scales the chart again: placing the cursor under the
    // pointer then would undo the keys at the next quote.
    if (!keyCursor) {
        HitTestCursor();
        return;
    }
    // The row is kept across UpdateQuoteText and put back afterwards, so the line stays where the
    // keys left it whatever that call does to cursorY.
    const int32_t lineY = cursorY;
    UpdateQuoteText();
    if (keyPriceLine && lineY >= 0) {
        // The grid may have become lower since the key press, for instance because the description
        // grew. What is kept is the pixel row, not the price, so the tag is written again for the
        // new scale.
        cursorY = std::min(lineY, std::max(0, GridHeight()));
        ShowPriceLineTag();
    }
}

// The reverse of the price mapping in PaintChart: with a range of 110 to 90 on 200 pixels, row 50
// reads 110 - 20 * 50 / 200 = 105. With no grid height the old caption stays, which also avoids a
// division by zero.
void AnalyseUnlistedChartUI::ShowPriceLineTag()
{
    const int32_t gridHeight = GridHeight();
    if (m_yLabel && gridHeight > 0)
        m_yLabel->Caption =
            GetText(kChartPriceTagText, float(priceTop - (priceTop - priceBottom) * cursorY / gridHeight));
}
