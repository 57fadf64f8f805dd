// The branch chart's painters: candles with MA20, the highest and lowest
// marks, the date axis and the cursor over "ChartPanel"; the volume and the
// net buy/sell sub-charts with their legends over "VolumePanel"; and the
// legend texts. Shapes are gathered per pane and drawn together; texts are
// stamped with the layout's hidden controls.
#include "screens/industry/AnalyseBrokerUI.h"

#include "chart/LegendTexts.h"
#include "chart/PaneDrawing.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/NumberFormat.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/industry/BrokerRules.h"
#include "screens/pageframe/StratKindTitles.h"
#include "screens/stocklist/FivePricePanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace broker_paint {

// Share of a bar's slot that its candle body or column fills. With a barWidth of 8 the shape is 6
// wide, 3 to each side of the centre, and 2 pixels stay free between neighbours.
constexpr float kBodyShare = 0.75f;
constexpr GLColor kMa20 { 1.0f, 99 / 255.0f, 179 / 255.0f, 1 };
constexpr GLColor kHighFrame { 1, 0, 0, 1 };
constexpr GLColor kLowFrame { 0, 1, 0, 1 };
constexpr GLColor kCursor { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1 };
// From here to kBuySellText the numbers are ids passed to GetText. The exception is
// kAveragePeriod, which is an argument put into the average's text.
constexpr int32_t kPriceText = 9;
constexpr int32_t kRiseArrow = 1, kFallArrow = 2, kLevelArrow = 3;
constexpr int32_t kNumberText = 16;
constexpr int32_t kLotsText = 50;
constexpr int32_t kNetBuyText = 52, kNetSellText = 53;
constexpr int32_t kLevelPrice = 110, kRisePrice = 111, kFallPrice = 112;
constexpr int32_t kSummaryText = 121;
constexpr int32_t kVolumeLegend = 122;
constexpr int32_t kAverageColour = 7003;
constexpr int32_t kAveragePart = 7201;
constexpr int32_t kBuySellText = 8184;
constexpr int32_t kAveragePeriod = 20;
constexpr const char* kRiseColour = "#e13b3b";
constexpr const char* kFallColour = "#31a931";
constexpr const char* kLevelColour = "#ffffff";
// The change part is cut to what the legend line has room for.
constexpr size_t kChangeBuffer = 63;

// Both comparisons are strict, so an equal close, or one that is not a number, ends up as
// Unchanged.
pane::Rgba CloseColour(float close, float previous)
{
    return close > previous ? pane::Rising : close < previous ? pane::Falling : pane::Unchanged;
}

// The "No data" label over a pane that has no bars.
void DrawEmptyPane(VCLabel* label, VisualComponent* panel)
{
    if (!label || !panel)
        return;
    // The same label serves both panes, so it is stretched to the panel for this one draw and then
    // gets its own size back.
    const int32_t w = label->Width, h = label->Height;
    label->Width = panel->Width;
    label->Height = panel->Height;
    DrawControlPlaced(label, panel->Left, panel->Top);
    label->Width = w;
    label->Height = h;
}

// The day's change after the previous close: coloured difference, percent
// and arrow.
std::string ChangePart(float close, float previousClose)
{
    // Without a usable previous close there is no percentage to divide out, so the part is left
    // empty instead of showing an infinite or undefined number. For closes of 50 and then 51 the
    // difference is 1 and the percentage 2.
    if (!(previousClose != 0) || !std::isfinite(previousClose) || !std::isfinite(close))
        return std::string();
    const double diff = double(close) - double(previousClose);
    const double percent = diff / double(previousClose) * 100.0;
    return legend::ChangePiece(diff, percent);
}

// Whether a pane has bars to paint; the "No data" label over it when it
// has none.
bool PaneHasBars(VCLabel* noDataLabel, VisualComponent* panel, const std::vector<BrokerBar>& bars)
{
    if (!panel)
        return false;
    if (bars.empty()) {
        DrawEmptyPane(noDataLabel, panel);
        return false;
    }
    return true;
}

// The bars a sub-chart shows: `count` from `start` of `bars`, `width`
// pixels apart, with the date label that spaces the axis dividers.
struct BarWindow {
    // Held by reference: a BarWindow is good only during the paint call that builds it, and the
    // bars must not change meanwhile.
    const std::vector<BrokerBar>& bars;
    int32_t start;
    int32_t count;
    float width;
    VCLabel* dateLabel;
};

// The columns of a sub-chart's visible bars between top and top + height:
// `column` appends the column of bar `at` centred at x (panel x added),
// the dividers of the axis labels are drawn under them.
void PaintColumns(pane::PaneClip& clip, const BarWindow& window, float px, float pw, float top, float height,
                  const std::function<void(size_t at, float x, GLColoredList& columns)>& column)
{
    const float w = window.width;
    GLColoredList columns;
    // Room for two triangles a bar. The max keeps a negative count from turning into a huge
    // size_t.
    columns.reserve(size_t(std::max(0, window.count)) * 6);
    pane::DividerLines dividers;
    pane::DividerSpacing spacing(window.dateLabel);
    for (int32_t i = 0; i < window.count; ++i) {
        const size_t at = size_t(window.start + i);
        // Ends the loop when the window reaches past the newest bar. A negative index is caught
        // here too, because it becomes a very large size_t.
        if (at >= window.bars.size())
            break;
        // Centre of the bar's slot, relative to the panel: with a width of 8 the first bar sits at
        // 4 and the second at 12.
        const float x = (float(i) + 0.5f) * w;
        // Skips only bars that lie wholly outside the panel; one cut by an edge is still drawn and
        // left to the clip.
        if (x + w / 2 < 0 || x - w / 2 > pw + 0.5f)
            continue;
        // The spacing object is stepped once for each bar drawn, from left to right.
        // PaintChartPanel steps its own with the same label, width and skip test, which keeps the
        // dividers of all panes in line; change them together.
        if (spacing.Step(w, window.bars[at].axisLabel))
            dividers.Add(px + x, top, top + height);
        column(at, px + x, columns);
    }
    dividers.Draw(clip.Shapes());
    clip.Shapes().Triangles(columns);
}

} // namespace broker_paint

// Works from the outside in and back: axis lines and prices first, then the candles and MA20
// inside the pane, and last the marks, dates and cursor, which may lie beyond it. It reads the
// scales, offsets and cursor fields as they stand and computes none of them, so they must already
// match the current window.
void AnalyseBrokerUI::PaintChartPanel(VisualComponent* panel)
{
    if (!broker_paint::PaneHasBars(m_noDataLabel, panel, bars))
        return;
    const float px = float(panel->Left), py = float(panel->Top), pw = float(panel->Width), ph = float(panel->Height);
    const float range = priceTop - priceBottom;
    // False when all prices of the window are equal or the range is not finite; dividing by it
    // would then give no usable height.
    const bool scaled = range > 0 && std::isfinite(range);
    // Maps a price to a screen row, higher prices further up. With priceTop 110, priceBottom 100
    // and a panel 200 high, 105 lies 100 pixels below the panel's top. Without a scale the answer
    // is the middle of the panel.
    auto Y = [&](float v) { return scaled ? py + (priceTop - v) * ph / range : py + ph / 2; };
    // Labels lie around the chart: the panel's own clip is lifted.
    panel->Canvas.SetClipRect(nullptr);
    pane::PaneClip clip(panel);
    // The labels stand right of the panel.
    const int32_t numLeft = panel->Left + panel->Width + 4;
    if (m_numLabel)
        m_numLabel->Font.TextColor = VCColor { 1, 1, 1, 1 };
    for (const BrokerPriceLabel& label : priceLabels) {
        // An offset equal to the panel's height would put the line just below the pane, so it is
        // pulled up to the last row: 200 becomes 199 in a panel 200 high.
        const float y = py + float(std::min(label.offset, panel->Height - 1));
        clip.Shapes().Line(px, y, px + pw, y, 1, pane::DividerGrey);
        pane::DrawLabelAt(m_numLabel, label.text, y, clip, numLeft);
    }
    // The axis lines and labels are already placed; everything below needs a price scale.
    if (!scaled)
        return;
    const int32_t start = WindowStart();
    const float w = barWidth;
    const pane::PriceScale scale { py, priceTop, ph / range };
    GLColoredList candles;
    candles.reserve(size_t(std::max(0, visibleCount)) * 12);
    GLPointList average;
    pane::DividerLines dividers;
    pane::DividerSpacing spacing(m_dateLabel);
    // The dates are kept for later because they stand below the panel. The pointers refer to
    // strings inside bars, which must stay unchanged until the date loop has run.
    std::vector<std::pair<float, const std::string*>> dates;
    for (int32_t i = 0; i < visibleCount; ++i) {
        const size_t at = size_t(start + i);
        if (at >= bars.size())
            break;
        const float x = (float(i) + 0.5f) * w;
        if (x + w / 2 < 0 || x - w / 2 > pw + 0.5f)
            continue;
        const BrokerBar& b = bars[at];
        pane::AppendCandle(candles, px + x, broker_paint::kBodyShare * w, b, scale);
        // A bar whose ma20 is not above zero adds no point, so the line starts at the first bar
        // that has an average.
        if (b.ma20 > 0)
            average.push_back({ px + x, Y(b.ma20) });
        if (spacing.Step(w, b.axisLabel)) {
            dividers.Add(px + x, py, py + ph);
            dates.emplace_back(px + x, &b.axisLabel);
        }
    }
    dividers.Draw(clip.Shapes());
    clip.Shapes().Triangles(candles);
    // A line needs two points at least.
    if (average.size() > 1)
        clip.Shapes().LineStrip(average, 1, broker_paint::kMa20);
    // Comes after the pane's own shapes and before the marks, dates and cursor boxes, which can
    // reach past the panel's edges.
    clip.Outside();
    // The highest and the lowest marks; a bar carries one at most, the
    // highest first.
    if (VCLabel* mark = m_markLabel) {
        for (int32_t k = 0; k < 2; ++k) {
            const bool high = k == 0;
            const int32_t offset = high ? highestOffset : lowestOffset;
            // When one bar holds both extremes, only the high is marked.
            if (!high && offset == highestOffset)
                continue;
            // highestOffset and lowestOffset count from the window's first bar, not from the start
            // of bars. The value is not used as an index until the next test has ruled out a
            // negative or too large offset.
            const size_t at = size_t(start + offset);
            if (offset < 0 || offset >= visibleCount || at >= bars.size())
                continue;
            const BrokerBar& b = bars[at];
            // A high or low at no height on the chart has no label.
            const std::optional<int32_t> row = CheckedInt<int32_t>(Y(high ? b.high : b.low));
            if (!row)
                continue;
            const float x = px + (float(offset) + 0.5f) * w;
            mark->Caption = GetText(broker_paint::kPriceText, double(high ? b.high : b.low));
            // Centred on its bar, kept over the chart at both ends.
            const int32_t left = std::clamp(int32_t(x) - mark->Width / 2, panel->Left,
                                            std::max(panel->Left, panel->Left + panel->Width - mark->Width));
            // The high's label stands on its price row and the low's hangs from it, so neither
            // covers the candle.
            const int32_t top = high ? *row - mark->Height : *row;
            DrawControlPlaced(mark, left, top);
            GLBatch frame;
            frame.RectOutline(float(left), float(top), float(mark->Width), float(mark->Height), 1,
                              high ? broker_paint::kHighFrame : broker_paint::kLowFrame);
        }
    }
    if (VCLabel* date = m_dateLabel)
        for (const auto& [x, text] : dates) {
            date->Caption = *text;
            DrawControlPlaced(date, int32_t(x) - date->Width / 2, panel->Top + panel->Height);
        }
    // The cursor: a vertical line down through the volume panel, a
    // horizontal one at the bar's close, and the date and price boxes.
    const float cx = (float(cursorOffset) + 0.5f) * w;
    // The same visibility test as for the bars: a cursor whose bar has left the panel is not
    // drawn.
    if (cursorOn && !(cx + w / 2 < 0 || cx - w / 2 > pw + 0.5f)) {
        const float bottom = m_volumePanel ? float(m_volumePanel->Top + m_volumePanel->Height) : py + ph;
        GLBatch lines;
        lines.Line(px + cx, py, px + cx, bottom, 1, broker_paint::kCursor);
        lines.Line(px, py + cursorY, px + pw, py + cursorY, 1, broker_paint::kCursor);
        // The lines are flushed before the boxes are stamped, so that the boxes lie over them.
        lines.Flush();
        if (m_xPanel && m_xLabel) {
            const int32_t left = broker::CursorBoxLeft(panel->Left, panel->Width, cx, m_xPanel->Width);
            const int32_t top = panel->Top + panel->Height;
            DrawControlPlaced(m_xPanel, left, top);
            DrawControlPlaced(m_xLabel, left, top + m_xPanel->Height - m_xLabel->Height);
        }
        if (m_yPanel && m_yLabel) {
            // cursorY is measured from the panel's top; the box is centred on the horizontal line.
            const int32_t top = panel->Top + int32_t(cursorY) - m_yPanel->Height / 2;
            const int32_t left = panel->Left + panel->Width;
            DrawControlPlaced(m_yPanel, left, top);
            DrawControlPlaced(m_yLabel, left, top + (m_yPanel->Height - m_yLabel->Height) / 2);
        }
    }
}

// Splits the panel into two halves, volume above and net buy/sell below, each with a legend line
// on top and its sub-chart under it. The legend documents must have been filled by BuildLegend
// beforehand; here they are only shown.
void AnalyseBrokerUI::PaintVolumePanel(VisualComponent* panel)
{
    if (!broker_paint::PaneHasBars(m_noDataLabel, panel, bars))
        return;
    VCHTMLViewer* viewer = m_subDescriptionViewer1;
    const int32_t h = panel->Height;
    const int32_t v = viewer ? viewer->Height : 0;
    const int32_t n = m_numLabel ? m_numLabel->Height : 0;
    // Height left for one sub-chart: half the panel less the legend and half a number label, since
    // the lowest axis number is centred on the bottom line. With h 200, v 20 and n 12 this is 74,
    // so the charts run from 20 to 94 and from 120 to 194.
    const float a = float(h) * 0.5f - float(v) - float(n / 2);
    panel->Canvas.SetClipRect(nullptr);
    for (int32_t k = 0; k < kLegends; ++k) {
        const int32_t top = panel->Top + (k == 0 ? 0 : h / 2);
        if (viewer && LegendDocument(k)) {
            // One viewer draws both legends, taking the other document for the length of this
            // block.
            VCHTMLViewer::ShownForDrawing legend(*viewer, LegendDocument(k));
            DrawControlPlaced(viewer, viewer->Left, top);
        }
        // A panel too low for the charts still shows its legends.
        if (a <= 0)
            continue;
        if (k == 0)
            PaintVolumeBars(panel, float(top + v), a);
        else
            PaintNetBars(panel, float(top + v), a);
    }
}

void AnalyseBrokerUI::PaintVolumeBars(VisualComponent* panel, float top, float height)
{
    const float px = float(panel->Left), pw = float(panel->Width);
    pane::PaneClip clip(panel);
    const int32_t numLeft = panel->Left + panel->Width + 4;
    // At least 1, because the column heights are divided by it. A window without volume is
    // therefore labelled 1, 0, 0.
    const int32_t maximum = std::max(1, volumeMaximum);
    // The middle mark is halved in whole numbers: a maximum of 7 gives 7, 3 and 0.
    const int32_t marks[3] = { maximum, maximum / 2, 0 };
    for (int32_t k = 0; k < 3; ++k) {
        const float y = top + height * float(k) / 2;
        clip.Shapes().Line(px, y, px + pw, y, 1, pane::GridGrey);
        pane::DrawLabelAt(m_numLabel, GetText(broker_paint::kNumberText, marks[k]), y, clip, numLeft);
    }
    const float half = broker_paint::kBodyShare * barWidth / 2;
    const broker_paint::BarWindow window { bars, WindowStart(), visibleCount, barWidth, m_dateLabel };
    broker_paint::PaintColumns(clip, window, px, pw, top, height,
                               [&](size_t at, float x, GLColoredList& columns) {
                                   const BrokerBar& b = bars[at];
                                   // The colour compares with the bar before in the whole list,
                                   // not in the window, so the first visible column is coloured
                                   // correctly after scrolling. Only the oldest bar has nothing to
                                   // compare with.
                                   const pane::Rgba colour = at == 0 ? pane::Unchanged
                                                                     : broker_paint::CloseColour(b.close,
                                                                                                 bars[at - 1].close);
                                   // Distance from the top grows as volume falls: 250 of 1000 at a
                                   // height of 80 starts 60 pixels down and is 20 high. The clamp
                                   // keeps a volume outside 0 to maximum from leaving the
                                   // sub-chart.
                                   const float barTop = top + float(maximum - std::clamp(b.volume, 0, maximum)) *
                                                                  height / float(maximum);
                                   pane::AppendColumn(columns, x - half, x + half, barTop, top + height, colour);
                               });
}

void AnalyseBrokerUI::PaintNetBars(VisualComponent* panel, float top, float height)
{
    const float px = float(panel->Left), pw = float(panel->Width);
    pane::PaneClip clip(panel);
    const int32_t numLeft = panel->Left + panel->Width + 4;
    const int32_t m = netMaximum;
    clip.Shapes().Line(px, top, px + pw, top, 1, pane::GridGrey);
    clip.Shapes().Line(px, top + height, px + pw, top + height, 1, pane::GridGrey);
    // A window without a branch trade has no scale to show.
    if (m == broker::kNoTrades)
        return;
    pane::DrawLabelAt(m_numLabel, GetText(broker_paint::kNumberText, m), top, clip, numLeft);
    pane::DrawLabelAt(m_numLabel, GetText(broker_paint::kNumberText, -m), top + height, clip, numLeft);
    // The branch traded but each day's net is zero: both labels read 0, and the division by m
    // below must not be reached.
    if (m == 0)
        return;
    // The zero line is set a whole number of pixels below the top: a height of 75 gives a half of
    // 37.
    const float z = top + float(int32_t(height) / 2);
    const float half = float(int32_t(height) / 2);
    clip.Shapes().Line(px, z, px + pw, z, 1, pane::GridGrey);
    pane::DrawLabelAt(m_numLabel, GetText(broker_paint::kNumberText, 0), z, clip, numLeft);
    const float bw = broker_paint::kBodyShare * barWidth / 2;
    const broker_paint::BarWindow window { bars, WindowStart(), visibleCount, barWidth, m_dateLabel };
    broker_paint::PaintColumns(clip, window, px, pw, top, height, [&](size_t at, float x, GLColoredList& columns) {
        // Widened before subtracting, so that the difference of two 32-bit amounts cannot
        // overflow.
        const int64_t net = int64_t(bars[at].buyUnits) - int64_t(bars[at].sellUnits);
        // Cut to whole pixels: with m 400 and a half of 37, a net of -100 gives 9.25 and so a
        // column 9 high below the zero line. A net worth less than one pixel draws nothing.
        const float size = float(int64_t(double(std::llabs(net)) * double(half) / double(m)));
        if (size <= 0)
            return;
        if (net > 0)
            pane::AppendColumn(columns, x - bw, x + bw, z - size, z, pane::Rising);
        else
            pane::AppendColumn(columns, x - bw, x + bw, z, z + size, pane::Falling);
    });
}

// Writes the texts for one bar: the price line into the first viewer, and the volume and net lines
// into the documents PaintVolumePanel shows. A null previous means no earlier bar, which leaves
// out the change part and gives the average a level arrow.
void AnalyseBrokerUI::BuildLegend(const BrokerBar& bar, const BrokerBar* previous)
{
    using namespace broker_paint;
    if (VCHTMLViewer* viewer = m_subDescriptionViewer0) {
        // Coloured by the day's own open and close, unlike the volume columns, which go by the
        // previous day's close. All four prices share this colour.
        const int32_t colour = bar.open < bar.close ? kRisePrice : bar.open > bar.close ? kFallPrice : kLevelPrice;
        auto price = [colour](float v) { return GetText(colour, double(v)); };
        std::string line =
            GetText(kSummaryText, bar.shortLabel, price(bar.open), price(bar.high), price(bar.low), price(bar.close));
        if (previous)
            line += ChangePart(bar.close, previous->close);
        if (bar.ma20 > 0) {
            int32_t arrow = kLevelArrow;
            if (previous && bar.ma20 > previous->ma20)
                arrow = kRiseArrow;
            else if (previous && bar.ma20 < previous->ma20)
                arrow = kFallArrow;
            line += GetText(kAveragePart, GetText(kAverageColour), kAveragePeriod, GetText(arrow), double(bar.ma20));
        }
        viewer->Document = { "<b>", line, "</b>" };
        viewer->UpdateDocument(false, 0);
    }
    VCHTMLViewer* viewer = m_subDescriptionViewer1;
    if (!viewer)
        return;
    const int32_t net = bar.buyUnits - bar.sellUnits;
    std::string netLine;
    // Equal buying and selling, which includes a day without trades, leaves the net line empty.
    if (net != 0) {
        // The longest result, with a ten-digit amount, takes 41 characters and the terminator, so
        // nothing is cut.
        char amount[64];
        // The amount is shown without a sign; the colour and the choice of buy or sell text tell
        // the direction.
        std::snprintf(amount, sizeof amount, "<font color=\"%s\"> %d </font>", net > 0 ? kRiseColour : kFallColour,
                      net > 0 ? net : -net);
        netLine = GetText(net > 0 ? kNetBuyText : kNetSellText) + amount + GetText(kLotsText) + " " +
                  GetText(kBuySellText, bar.shortLabel, bar.buyUnits, bar.sellUnits);
    }
    // The order must match the halves in PaintVolumePanel: index 0 is the volume legend, index 1
    // the net one.
    const std::string lines[kLegends] = { GetText(kVolumeLegend, CountText(bar.volume)), netLine };
    screen_kit::LayKindTitles(
        *viewer, kLegends, [this](int32_t k) { return LegendDocument(k); }, [&](int32_t k) { return lines[k]; });
}
