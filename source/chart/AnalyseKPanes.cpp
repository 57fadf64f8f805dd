/*
 * Draws the indicator panes under a price chart and works out the crosshair's position and
 * captions. DrawPane picks a method by kind; some methods fill a Frame and hand it to a shared
 * painter, the others build their grid, columns and lines here. The visible bars are the count
 * bars from index first on, each in a slot pitch pixels wide, and values become pixels through
 * ranges held in the object. Those ranges are only read here, so they must be set before drawing.
 * The one value label is rewritten and drawn again for each grid line.
 */
#include "chart/AnalyseKPanes.h"

#include "chart/PaneDrawing.h"
#include "chart/SubChartCore.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCLabel.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace pane;

namespace {

// The argument given to GetText has to match the type noted for each format, which is why callers
// cast to double or int32_t first.
constexpr int32_t PriceText = 9;  // one double
constexpr int32_t TwoDigitText = 10; // one int
constexpr int32_t IntegerText = 16;  // one int
constexpr GLColor PaleYellow { 232 / 255.0f, 245 / 255.0f, 137 / 255.0f, 1 };

// A label that is not there counts as height 0 and so adds no margin. Odd heights round down: 15
// gives 7.
int32_t HalfHeight(const VisualComponent* c)
{
    return c ? c->Height / 2 : 0;
}

int32_t HeightOf(const VisualComponent* c)
{
    return c ? c->Height : 0;
}

// Rounded toward minus infinity.
int32_t FloorHalf(int32_t v)
{
    // For -3 this gives -((1 + 3) / 2) = -2, where plain integer division would give -1.
    return v >= 0 ? v / 2 : -((1 - v) / 2);
}

} // namespace

bool AnalyseKPanes::HasBars() const
{
    return bars || series;
}

// n is an index into the whole series, not an offset from first. bars wins when both sources are
// set, and with neither there is nothing to dereference, so callers check HasBars first.
const ChartBar& AnalyseKPanes::Bar(size_t n) const
{
    return bars ? (*bars)[n] : (*series)[int64_t(n)];
}

BarView AnalyseKPanes::Series() const
{
    return bars ? BarView(*bars) : *series;
}

// The whole-pixel margin above a plot. With a title 20 high, a value label 15 high and
// plotBelowLabel set, it is 20 + 7 = 27.
int32_t AnalyseKPanes::LabelMargin() const
{
    return HeightOf(title) + (plotBelowLabel ? HalfHeight(valueLabel) : 0);
}

// Moves the plot's top down by the margin and shortens it by the same amount, so its bottom stays
// on the pane's bottom. exactHalf keeps the half pixel that LabelMargin drops: for a pane at 100,
// 200 high, with a title of 20 and a label of 15 below it, top is 127.5 and height 172.5, against
// 127 and 173 without it.
void AnalyseKPanes::PlotArea(const VisualComponent* pane, bool exactHalf, float& top, float& height) const
{
    const float half = plotBelowLabel ? 0.5f * float(HeightOf(valueLabel)) : 0;
    const float margin = exactHalf ? float(HeightOf(title)) + half : float(LabelMargin());
    top = float(pane->Top) + margin;
    height = float(pane->Height) - margin;
}

// Without a panel the width is 0, and the culling tests then drop slots that start well to the
// right of the pane's left edge.
float AnalyseKPanes::ChartWidth() const
{
    return chartPanel ? float(chartPanel->Width) : 0;
}

// A kind with no case here draws nothing.
void AnalyseKPanes::DrawPane(int32_t kind, VisualComponent* pane)
{
    switch (kind) {
    case KindVolume: DrawVolumePane(pane); break;
    case KindMarketCandles: DrawMarketCandlePane(pane); break;
    case KindKdj: DrawKdjPane(pane); break;
    case KindMacd: DrawMacdPane(pane); break;
    case KindRsi: DrawRsiPane(pane); break;
    case KindDmi: DrawDmiPane(pane); break;
    case KindForeign: DrawForeignPane(pane); break;
    case KindInvestment: DrawInvestmentPane(pane); break;
    case KindSelfEmploy: DrawSelfEmployPane(pane); break;
    case KindMainforce: DrawMainforcePane(pane); break;
    case KindAtr: DrawAtrPane(pane); break;
    case KindBias: DrawBiasPane(pane); break;
    case KindBreakout: DrawBreakoutPane(pane); break;
    case KindIndicatorValue: DrawIndicatorValuePane(pane); break;
    case KindEquivalent: DrawEquivalentPane(pane); break;
    case KindTurnover: DrawTurnoverPane(pane); break;
    default: break;
    }
}

namespace {

// Fills in what the Frame-based panes have in common. The frame keeps a pointer to view, so the
// caller must hold the view in a local that lives until painting is done. kind also indexes the
// two range arrays.
Frame ScreenFrame(const AnalyseKPanes& s, VisualComponent* pane, const BarView& view, float top, float height,
                  int32_t kind)
{
    Frame f;
    f.pane = pane;
    f.valueLabel = s.valueLabel;
    f.dateLabel = s.dateLabel;
    f.bars = &view;
    f.first = s.first;
    f.count = s.count;
    f.top = top;
    f.height = height;
    f.rangeTop = s.rangeTop[kind];
    f.rangeBottom = s.rangeBottom[kind];
    f.pitch = s.pitch;
    f.kit = false;
    return f;
}

} // namespace

void AnalyseKPanes::DrawVolumePane(VisualComponent* pane)
{
    if (!HasBars())
        return;
    float top, H;
    PlotArea(pane, true, top, H);
    const BarView view = Series();
    Frame f = ScreenFrame(*this, pane, view, top, H, KindVolume);
    // Volume replaces the range ScreenFrame took from the arrays with one from 0 to volumeMax, so
    // its columns stand on the pane's bottom.
    f.rangeTop = float(volumeMax);
    f.rangeBottom = 0;
    f.cull = true;
    f.cullWidth = ChartWidth();
    f.firstSlotUnchanged = firstColumnUnchanged;
    PaintVolume(f, shortAverages, longAverages);
}

void AnalyseKPanes::DrawKdjPane(VisualComponent* pane)
{
    if (!HasBars())
        return;
    float top, H;
    PlotArea(pane, false, top, H);
    const BarView view = Series();
    Frame f = ScreenFrame(*this, pane, view, top, H, KindKdj);
    // Points at a member, so what the painter keeps there lasts beyond this call. KDJ, MACD, RSI
    // and DMI each have their own, which stops one pane from overwriting another's.
    f.kept = &m_keptKdj;
    PaintKdj(f);
}

void AnalyseKPanes::DrawMacdPane(VisualComponent* pane)
{
    if (!HasBars())
        return;
    float top, H;
    PlotArea(pane, false, top, H);
    const BarView view = Series();
    Frame f = ScreenFrame(*this, pane, view, top, H, KindMacd);
    f.kept = &m_keptMacd;
    PaintMacd(f);
}

void AnalyseKPanes::DrawRsiPane(VisualComponent* pane)
{
    if (!HasBars())
        return;
    float top, H;
    PlotArea(pane, false, top, H);
    const BarView view = Series();
    Frame f = ScreenFrame(*this, pane, view, top, H, KindRsi);
    f.kept = &m_keptRsi;
    PaintRsi(f);
}

void AnalyseKPanes::DrawDmiPane(VisualComponent* pane)
{
    if (!HasBars())
        return;
    float top, H;
    PlotArea(pane, false, top, H);
    const BarView view = Series();
    Frame f = ScreenFrame(*this, pane, view, top, H, KindDmi);
    f.kept = &m_keptDmi;
    PaintDmi(f);
}

void AnalyseKPanes::DrawMarketCandlePane(VisualComponent* pane)
{
    // Needs bars itself, not just HasBars, because the index prices are read from AnalyseBar and a
    // series does not offer them.
    if (!bars)
        return;
    PaneClip clip(pane);
    float top, H;
    PlotArea(pane, true, top, H);
    // The range is cut to whole numbers, and the labels follow from it: 18000 and 17000 give
    // 18000, 17500 and 17000 from the top down. Equal ends still get the grid and labels but no
    // candles, as the scale would divide by 0.
    const int32_t max = int32_t(rangeTop[KindMarketCandles]);
    const int32_t min = int32_t(rangeBottom[KindMarketCandles]);
    // No index data: the range is empty and the pane stays blank.
    if (max < min)
        return;
    const float range = float(max - min);
    for (int i = 0; i < 3; ++i) {
        const float y = top + float(int32_t(H * float(i) * 0.5f));
        GridLine(clip, pane, y);
        DrawLabelAt(valueLabel, FormatInt(int32_t(float(i) * range * -0.5f + float(max))), y, clip);
    }
    if (max == min)
        return;
    const float x0 = float(pane->Left);
    const float width = ChartWidth();
    auto y = [&](float v) { return (float(max) - v) * H / range; };
    GLColoredList list;
    for (int32_t i = 0; i < count; ++i) {
        const float xo = (float(i) + 0.5f) * pitch;
        // Skips slots wholly outside the chart's width. With a pitch of 8, slot 2 has its centre
        // at 20 and covers 16 to 24.
        if (xo + 0.5f * pitch < 0 || xo - 0.5f * pitch > width)
            continue;
        const AnalyseBar& bar = (*bars)[size_t(first) + size_t(i)];
        const float o = bar.indexOpen, h = bar.indexHigh, l = bar.indexLow, c = bar.indexClose;
        float b0 = y(o), b1 = y(c);
        // An open of 0 or less would stretch the body far off the scale, so the body starts at the
        // low instead. Otherwise a close above the high is held at the high. The colour below
        // still compares the raw open and close, so an open of 0 with a positive close counts as
        // Rising.
        if (o <= 0)
            b0 = y(l);
        else if (h < c)
            b1 = y(h);
        Rgba colour = Unchanged;
        // y grows downward, so the body's upper edge is the close when the bar rose and the open
        // otherwise.
        float upper = b0;
        if (c > o) {
            colour = Rising;
            upper = b1;
        } else if (c < o) {
            colour = Falling;
        }
        const float yTop = top + upper;
        // An unchanged bar would have a body of no height; one pixel keeps it visible.
        const float height = b0 == b1 ? 1 : std::fabs(b0 - b1);
        const float xc = x0 + xo;
        // The body takes three quarters of the slot, 6 pixels of a pitch of 8, and the wick is one
        // pixel wide from high to low.
        AppendColumn(list, xc - 0.375f * pitch, xc + 0.375f * pitch, yTop, yTop + height, colour);
        AppendColumn(list, xc - 0.5f, xc + 0.5f, top + y(h), top + y(l), colour);
    }
    clip.Shapes().Triangles(list);
}

void AnalyseKPanes::DrawForeignPane(VisualComponent* pane)
{
    DrawHistogram(pane, KindForeign, &ChartBar::foreign, true, false);
}

void AnalyseKPanes::DrawInvestmentPane(VisualComponent* pane)
{
    DrawHistogram(pane, KindInvestment, &ChartBar::investment, true, false);
}

void AnalyseKPanes::DrawSelfEmployPane(VisualComponent* pane)
{
    DrawHistogram(pane, KindSelfEmploy, &ChartBar::selfEmploy, false, true);
}

void AnalyseKPanes::DrawMainforcePane(VisualComponent* pane)
{
    DrawHistogram(pane, KindMainforce, &ChartBar::mainforceTotal, true, false);
}

void AnalyseKPanes::DrawIndicatorValuePane(VisualComponent* pane)
{
    DrawHistogram(pane, KindIndicatorValue, &ChartBar::indicatorValue, false, false);
}

// Draws signed columns up and down from a zero line, for whichever ChartBar field series names.
// integerZero places the zero line by whole-number division, and hedgingLine adds a line of
// selfHedging on the same scale.
void AnalyseKPanes::DrawHistogram(VisualComponent* pane, int32_t kind, int32_t ChartBar::*series, bool integerZero,
                                  bool hedgingLine)
{
    if (!HasBars())
        return;
    PaneClip clip(pane);
    float topF, HF;
    PlotArea(pane, false, topF, HF);
    const int32_t top = int32_t(topF);
    const int32_t H = int32_t(HF);
    const int32_t max = int32_t(rangeTop[kind]);
    const int32_t min = int32_t(rangeBottom[kind]);
    GridLine(clip, pane, float(top));
    DrawLabelAt(valueLabel, FormatInt(max), float(top), clip);
    GridLine(clip, pane, float(top + H));
    DrawLabelAt(valueLabel, FormatInt(min), float(top + H), clip);
    if (max == min)
        return;
    // Widened before subtracting, since two int32_t ends can lie further apart than int32_t holds:
    // 2,000,000,000 and -2,000,000,000 span 4,000,000,000.
    const int64_t span = int64_t(max) - int64_t(min);
    float Z, B;
    // Z is the distance from the top to the zero line and B from there to the bottom. With max
    // 300, min -100 and H 101, whole-number division gives 75 and 25, the float branch 75.75 and
    // 25.25.
    if (integerZero) {
        Z = float(int64_t(max) * H / span);
        B = float((0 - int64_t(min)) * H / span);
    } else {
        Z = float(max) * float(H) / float(span);
        B = float(0 - int64_t(min)) * float(H) / float(span);
    }
    const float y0 = float(top) + Z;
    GridLine(clip, pane, y0);
    DrawLabelAt(valueLabel, "0", y0, clip);
    const float x0 = float(pane->Left);
    const float width = ChartWidth();
    GLColoredList columns;
    GLPointList line;
    DividerSpacing spacing(dateLabel);
    DividerLines dividers;
    for (int32_t i = 0; i < count; ++i) {
        const float xo = (float(i) + 0.5f) * pitch;
        if (0.5f * pitch + xo < 0 || xo - 0.5f * pitch > width)
            continue;
        const ChartBar& bar = Bar(size_t(first) + size_t(i));
        const int32_t v = bar.*series;
        float h = 0;
        float T = 0;
        Rgba colour = Unchanged;
        // Testing the range's sign along with the value's keeps the divisions by max and min off
        // 0. With max 300 and Z 75, a value of 150 is trunc(37.5) = 37 high and starts 38 below
        // top; negative values hang from the zero line and are scaled by B.
        if (v > 0 && max > 0) {
            colour = Rising;
            h = std::trunc(float(v) * Z / float(max));
            T = float(top) + std::trunc(Z - h);
        } else if (v < 0 && min < 0) {
            colour = Falling;
            h = std::trunc(float(v) * B / float(min));
            T = float(top) + std::trunc(Z);
        }
        // Columns under one pixel are left out, and so are zero values, whose h stays 0.
        if (h >= 1)
            AppendColumn(columns, x0 + xo - 0.375f * pitch, x0 + xo + 0.375f * pitch, T, T + h, colour);
        // Added for each visible bar, even one whose column was left out, so the line has no gaps.
        if (hedgingLine)
            line.push_back({ x0 + xo, float(top) + float(int64_t(max) - bar.selfHedging) * float(H) / float(span) });
        if (spacing.Step(pitch, bar.axisLabel))
            dividers.Add(x0 + xo, float(top), float(pane->Top + pane->Height));
    }
    // Order matters where shapes overlap: dividers go down first, columns over them and the
    // hedging line last.
    dividers.Draw(clip.Shapes());
    clip.Shapes().Triangles(columns);
    if (hedgingLine)
        DrawLine(clip.Shapes(), line, PaletteColour(ChartPalette::kHedge));
}

void AnalyseKPanes::DrawAtrPane(VisualComponent* pane)
{
    DrawSingleLine(pane, KindAtr, &ChartBar::atr14);
}

void AnalyseKPanes::DrawBiasPane(VisualComponent* pane)
{
    DrawSingleLine(pane, KindBias, &ChartBar::bias);
}

void AnalyseKPanes::DrawTurnoverPane(VisualComponent* pane)
{
    DrawSingleLine(pane, KindTurnover, &ChartBar::turnover);
}

void AnalyseKPanes::DrawSingleLine(VisualComponent* pane, int32_t kind, float ChartBar::*series)
{
    if (!HasBars())
        return;
    PaneClip clip(pane);
    const int32_t m = LabelMargin();
    const int32_t top = pane->Top + m;
    const int32_t H = pane->Height - m;
    const float max = rangeTop[kind];
    const float min = rangeBottom[kind];
    // The values' middles on the grid lines from the top down.
    const int32_t labelDy = valueLabel ? top - HalfHeight(valueLabel) - valueLabel->Top : 0;
    if (valueLabel)
        valueLabel->Font.TextColor = { 1, 1, 1, 1 };
    for (int k = 0; k < 3; ++k) {
        const int32_t d = FloorHalf(k * H);
        GridLine(clip, pane, float(top + d));
        // Steps from max through the middle to min: 5 and 1 give 5, 3 and 1.
        const float u = max + float(k) * (max - min) * -0.5f;
        if (!valueLabel)
            continue;
        // ATR keeps its fraction. The other kinds are cut toward zero, so a bias of 2.5 is
        // labelled from 2.
        valueLabel->Caption = kind == KindAtr ? GetText(PriceText, double(u))
                                              : GetText(kind == KindBias ? TwoDigitText : IntegerText, int32_t(u));
        DrawLabel(valueLabel, clip, 0, labelDy + d);
    }
    // An empty scale has nowhere to put a value.
    if (!(max - min > 0))
        return;
    const float x0 = float(pane->Left);
    const float width = ChartWidth() + 0.5f;
    GLPointList line;
    DividerSpacing spacing(dateLabel);
    DividerLines dividers;
    for (int32_t j = 0; j < count; ++j) {
        const int64_t n = int64_t(first) + j;
        const float xo = (float(j) + 0.5f) * pitch;
        // Index 0 is never plotted, even when it falls inside the window, and negative indexes are
        // turned away before Bar is called.
        if (n <= 0 || 0.5f * pitch + xo < 0 || xo - 0.5f * pitch > width)
            continue;
        const ChartBar& bar = Bar(size_t(n));
        line.push_back({ x0 + xo, float(top) + (max - bar.*series) * float(H) / (max - min) });
        if (spacing.Step(pitch, bar.axisLabel))
            dividers.Add(x0 + xo, float(top), float(pane->Top + pane->Height));
    }
    dividers.Draw(clip.Shapes());
    DrawLine(clip.Shapes(), line, kind == KindBias ? PaletteColour(ChartPalette::kBias) : PaleYellow);
}

// Draws each bar as a column from the previous close to its own, on the price scale of topPrice
// and bottomPrice rather than a per-kind range. Colour follows the breakout value's sign, not the
// direction of the close.
void AnalyseKPanes::DrawBreakoutPane(VisualComponent* pane)
{
    if (!HasBars())
        return;
    PaneClip clip(pane);
    const float R = topPrice - bottomPrice;
    const int32_t m = LabelMargin();
    const int32_t top = pane->Top + m;
    const int32_t H = pane->Height - m;
    // The values' middles on the grid lines from the top down.
    const int32_t labelDy = valueLabel ? top - HalfHeight(valueLabel) - valueLabel->Top : 0;
    if (valueLabel)
        valueLabel->Font.TextColor = { 1, 1, 1, 1 };
    for (int k = 0; k < 3; ++k) {
        const int32_t d = FloorHalf(k * H);
        GridLine(clip, pane, float(top + d));
        if (!valueLabel)
            continue;
        valueLabel->Caption = GetText(TwoDigitText, int32_t(topPrice + float(k) * R * -0.5f));
        DrawLabel(valueLabel, clip, 0, labelDy + d);
    }
    // Without a price range the grid is all there is.
    if (!(R > 0))
        return;
    auto y = [&](float v) { return (topPrice - v) * float(H) / R; };
    const float x0 = float(pane->Left);
    const float width = ChartWidth() + 0.5f;
    GLColoredList list;
    DividerSpacing spacing(dateLabel);
    DividerLines dividers;
    // Takes its two ends in either order, as offsets below top. Equal ends give a column one pixel
    // high.
    auto column = [&](float xo, float a, float b, Rgba colour) {
        const float h = a == b ? 1 : std::fabs(a - b);
        const float T = float(top) + std::min(a, b);
        AppendColumn(list, x0 + xo - 0.375f * pitch, x0 + xo + 0.375f * pitch, T, T + h, colour);
    };
    for (int32_t j = 0; j < count; ++j) {
        const int64_t n = int64_t(first) + j;
        const float xo = (float(j) + 0.5f) * pitch;
        if (n <= 0 || 0.5f * pitch + xo < 0 || xo - 0.5f * pitch > width)
            continue;
        const ChartBar& bar = Bar(size_t(n));
        // Exists because the test above lets only n of 1 or more through.
        const ChartBar& previous = Bar(size_t(n - 1));
        const int32_t s = bar.breakout;
        column(xo, y(bar.close), y(previous.close), ChangeColour(s, 0));
        if (n >= 2) {
            const int32_t sp = previous.breakout;
            const float c0 = bar.close;
            const float c2 = Bar(size_t(n - 2)).close;
            // A turn: breakout changed sign and the close passed the close of two bars back. The
            // stretch from the previous close to that older one is then painted again in the old
            // direction's colour. Closes of 50, 48 and 51 with breakout going from -1 to 1 give a
            // column from 48 to 51, then a Falling one from 48 to 50 on top.
            if ((s > 0 && sp < 0 && c0 > c2) || (s < 0 && sp > 0 && c2 > c0))
                column(xo, y(previous.close), y(c2), sp > 0 ? Rising : Falling);
        }
        if (spacing.Step(pitch, bar.axisLabel))
            dividers.Add(x0 + xo, float(top), float(pane->Top + pane->Height));
    }
    dividers.Draw(clip.Shapes());
    clip.Shapes().Triangles(list);
}

// Two scales share this pane: columns of equivalent run from 0 to equivalentScale, and the line
// shows equivalent as a percentage of volume against shareScale. The grid labels belong to the
// columns, so a scale of 500 reads 500, 250 and 0.
void AnalyseKPanes::DrawEquivalentPane(VisualComponent* pane)
{
    if (!HasBars())
        return;
    PaneClip clip(pane);
    float top, H;
    PlotArea(pane, true, top, H);
    const float bottom = top + H;
    const int32_t F = equivalentScale;
    const int32_t S = shareScale;
    for (int k = 0; k < 3; ++k) {
        const float y = top + float(int32_t(float(k) * H * 0.5f));
        GridLine(clip, pane, y);
        DrawLabelAt(valueLabel, FormatInt(int32_t(float(F) + float(F * k) * -0.5f)), y, clip);
    }
    const float x0 = float(pane->Left);
    const float width = ChartWidth();
    GLColoredList columns;
    GLPointList line;
    for (int32_t j = 0; j < count; ++j) {
        const float xo = (float(j) + 0.5f) * pitch;
        if (0.5f * pitch + xo < 0 || xo - 0.5f * pitch > width)
            continue;
        const ChartBar& bar = Bar(size_t(first) + size_t(j));
        // For e = 200 and a volume of 1000 the share is 20; with S = 40 and H = 100 its point lies
        // 50 below top.
        const int32_t e = bar.equivalent;
        const float x = x0 + xo;
        // No share without a volume or a share scale.
        if (e > 0 && bar.volume > 0 && S > 0)
            line.push_back({ x, top + (float(S) - 100 * float(e) / float(bar.volume)) * H / float(S) });
        // Without a column scale (every equivalent 0) there is no column.
        if (F > 0) {
            // With F = 400, e = 100 and H = 200 the column starts 150 below top and is 50 high.
            const float yc = top + float(F - e) * H / float(F);
            AppendColumn(columns, x - 0.375f * pitch, x + 0.375f * pitch, yc, bottom, Unchanged);
        }
    }
    clip.Shapes().Triangles(columns);
    DrawLine(clip.Shapes(), line, PaletteColour(ChartPalette::kShare));
}

// Reads the bar at selectedOffset, counted from first, and refreshes the captions and crosshair
// position from it. The index is not range-checked, so first plus selectedOffset must lie within
// bars.
void AnalyseKPanes::UpdateCrosshairReadout()
{
    if (!bars)
        return;
    const size_t n = size_t(first) + size_t(selectedOffset);
    // Points into bars' own storage, so it must be refreshed when the bars are replaced or moved.
    selectedBar = &(*bars)[n];
    if (priceLabel)
        priceLabel->Caption = GetText(PriceText, double(selectedBar->close));
    if (crosshairDateLabel) {
        const std::string& date = selectedBar->dateText2;
        // Drops the first five characters of a text of 11 or more, so 16 characters become 11;
        // shorter texts stay whole.
        crosshairDateLabel->Caption = date.size() >= 11 ? date.substr(5) : date;
    }
    // The middle of the slot: offset 3 at a pitch of 8 gives 28.
    crosshairX = int32_t((float(selectedOffset) + 0.5f) * pitch);
    const float panelHeight = float(HeightOf(chartPanel));
    // The height is measured on the chart panel, not on an indicator pane. Prices from 90 to 110
    // on a panel 400 high put a close of 105 at 5 * 400 / 20 = 100.
    const float range = topPrice - bottomPrice;
    // Without a price range the crosshair stays at the panel's middle.
    crosshairY = range > 0 ? int32_t((topPrice - selectedBar->close) * panelHeight / range)
                           : int32_t(panelHeight / 2);
}
