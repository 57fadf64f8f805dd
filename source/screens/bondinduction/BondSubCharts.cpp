// The bond induction panel's indicator sub-charts of the underlying stock:
// the institutional and indicator histograms, the margin columns, KDJ, MACD,
// RSI, DMI, BIAS and the breakout blocks. Each draws into one half of the
// panel, clipped to its plot, with its axis texts right of the panel.
#include "screens/bondinduction/AnalyseCBInductionUI.h"

#include "chart/PaneDrawing.h"
#include "chart/SubChartCore.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCLabel.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr float kSubBlockShare = 0.375f; // a block spans three quarters of its slot
constexpr int32_t kSubTwoDigits = 16; // plain "%d": a figure keeps its sign and no padding
constexpr int32_t kSubInteger = 16;
constexpr pane::Rgba kSubOneSided { 17, 169, 209, 255 };

// The plot of one half: its absolute rectangle and the slots in view.
struct SubPlot {
    float left { 0 }, right { 0 }, top { 0 }, height { 0 };
    float Bottom() const { return top + height; }
    // The clip of the plot: every row from its top grid line to its bottom one.
    DisplayRect Clip() const
    {
        // The right and bottom edges are exclusive, hence the rounding up and the + 1: a plot from
        // 100 with a height of 80.5 ends at 180.5, and the clip's bottom of 181 still takes in row
        // 180, where the lower grid line lies.
        return { int32_t(left), int32_t(top), int32_t(std::ceil(right)), int32_t(std::floor(Bottom())) + 1 };
    }
};

SubPlot SubPlotOf(const VisualComponent* panel, int32_t origin, float height)
{
    return { float(panel->Left), float(panel->Left + panel->Width), float(panel->Top + origin), height };
}

// Narrows a panel to one plot while the kit's painters, which clip to their
// whole pane, draw into it; puts the panel back at the end.
class SubPaneWindow {
public:
    SubPaneWindow(VisualComponent* panel, const DisplayRect& plot)
        : m_panel(panel), m_top(panel->Top), m_height(panel->Height)
    {
        // The panel itself is changed, so anything that reads its top or height during this
        // object's life sees the plot instead. Both values are saved first, and the destructor
        // restores them however the painter ends.
        panel->Top = plot.top;
        panel->Height = plot.bottom - plot.top;
    }
    ~SubPaneWindow()
    {
        m_panel->Top = m_top;
        m_panel->Height = m_height;
    }
    SubPaneWindow(const SubPaneWindow&) = delete;
    SubPaneWindow& operator=(const SubPaneWindow&) = delete;

private:
    VisualComponent* m_panel;
    int32_t m_top, m_height;
};

} // namespace

bool AnalyseCBInductionUI::PaintKindChart(int32_t kind, VisualComponent* panel, int32_t origin, float height)
{
    using Painter = void (AnalyseCBInductionUI::*)(VisualComponent*, int32_t, float);
    // The place in the table is the kind less 2, so the thirteen entries serve kinds 2 to 14.
    // KindLegend uses the same numbers: kind 7 is the sixth entry here and the margin legend
    // there. A new painter in the middle would shift every kind after it.
    static constexpr Painter kPainters[] = {
        &AnalyseCBInductionUI::PaintMainForceChart,      &AnalyseCBInductionUI::PaintIndicatorColumn6Chart,
        &AnalyseCBInductionUI::PaintForeignChart,        &AnalyseCBInductionUI::PaintInvestmentTrustChart,
        &AnalyseCBInductionUI::PaintDealerChart,         &AnalyseCBInductionUI::PaintCorporateColumn37Chart,
        &AnalyseCBInductionUI::PaintCorporateColumn32Chart, &AnalyseCBInductionUI::PaintKdjChart,
        &AnalyseCBInductionUI::PaintMacdChart,           &AnalyseCBInductionUI::PaintRsiChart,
        &AnalyseCBInductionUI::PaintDmiChart,            &AnalyseCBInductionUI::PaintBiasChart,
        &AnalyseCBInductionUI::PaintBreakoutChart,
    };
    constexpr int32_t kFirst = 2;
    if (!panel || kind < kFirst || kind >= kFirst + int32_t(std::size(kPainters)))
        return false;
    // The answer says whether the kind belongs here, not whether it was drawn: a known kind with
    // no bars, slot width or height still gives true. The painters rely on this test and do not
    // repeat it.
    if (SlotsWithBars() > 0 && barSpacing > 0 && height > 0)
        (this->*kPainters[kind - kFirst])(panel, origin, height);
    return true;
}

void AnalyseCBInductionUI::PaintSignedHistogram(VisualComponent* panel, int32_t origin, float height,
                                                int32_t ChartBar::*field, const BondLimit& limit, bool wholeZero,
                                                bool hedging)
{
    // The two outer lines and their labels come first, so they stand even when the limits are
    // equal and there is no range to divide by. The flag wholeZero puts the zero line on a whole
    // pixel; hedging adds a line over the blocks.
    const SubPlot plot = SubPlotOf(panel, origin, height);
    pane::PaneClip clip(plot.Clip());
    const float bottomY = float(panel->Top) + float(int32_t(float(origin) + height));
    pane::GridLine(clip, panel, plot.top);
    pane::DrawLabelAt(numLabel, pane::FormatInt(limit.top), plot.top, clip);
    pane::GridLine(clip, panel, bottomY);
    pane::DrawLabelAt(numLabel, pane::FormatInt(limit.bottom), bottomY, clip);
    if (limit.top == limit.bottom)
        return;
    const float top = float(limit.top), bottom = float(limit.bottom), range = top - bottom;
    // How far the zero line lies below the plot's top. Limits of 300 and -100 in a height of 80
    // give 300 * 80 / 400 = 60, leaving 20 for the negative side.
    const float z = top * height / range;
    const float zeroY = float(panel->Top) + (wholeZero ? float(int32_t(float(origin) + z)) : float(origin) + z);
    pane::GridLine(clip, panel, zeroY);
    pane::DrawLabelAt(numLabel, "0", zeroY, clip);
    const int32_t first = FirstVisible(), slots = SlotsWithBars();
    subBlocks.clear();
    subLines[0].clear();
    for (int32_t i = 0; i < slots; ++i) {
        const BondBar& bar = bars[size_t(first + i)];
        const float cx = plot.left + (float(i) + 0.5f) * barSpacing;
        const float xl = cx - kSubBlockShare * barSpacing, xr = cx + kSubBlockShare * barSpacing;
        const float v = float(bar.*field);
        if (v > 0) {
            // Block heights are cut to whole pixels, and those under one pixel are left out. With
            // the limits 300 and -100 and a height of 80, a value of 150 gives 150 * 60 / 300 =
            // 30, so the block runs from 30 down to the zero line at 60.
            const float a = float(int32_t(v * z / top));
            const float y = plot.top + float(int32_t(z - a));
            if (a > 0)
                pane::AppendColumn(subBlocks, xl, xr, y, y + a, pane::Rising);
        } else if (v < 0) {
            // The signs of the value and the bottom cancel to a positive height: -50 against a
            // bottom of -100 takes half of the 20 pixels under the zero line, so 10.
            const float a = float(int32_t(v * (-bottom * height / range) / bottom));
            const float y = plot.top + float(int32_t(z));
            if (a > 0)
                pane::AppendColumn(subBlocks, xl, xr, y, y + a, pane::Falling);
        }
        // Every slot adds a point, zero included, so the line has no gaps; it uses the scale of
        // the blocks but is not cut to whole pixels.
        if (hedging)
            subLines[0].push_back({ cx, plot.top + (top - float(bar.selfHedging)) * height / range });
    }
    clip.Shapes().Triangles(subBlocks);
    if (hedging)
        pane::DrawLine(clip.Shapes(), subLines[0], pane::PaletteColour(ChartPalette::kHedge));
}

void AnalyseCBInductionUI::PaintMainForceChart(VisualComponent* panel, int32_t origin, float height)
{
    PaintSignedHistogram(panel, origin, height, &ChartBar::mainforceTotal, ranges.mainForceLimit, true, false);
}

void AnalyseCBInductionUI::PaintIndicatorColumn6Chart(VisualComponent* panel, int32_t origin, float height)
{
    PaintSignedHistogram(panel, origin, height, &ChartBar::indicatorValue, ranges.indicatorCol6Limit, false, false);
}

void AnalyseCBInductionUI::PaintForeignChart(VisualComponent* panel, int32_t origin, float height)
{
    PaintSignedHistogram(panel, origin, height, &ChartBar::foreign, ranges.foreignLimit, false, false);
}

void AnalyseCBInductionUI::PaintInvestmentTrustChart(VisualComponent* panel, int32_t origin, float height)
{
    PaintSignedHistogram(panel, origin, height, &ChartBar::investment, ranges.investmentLimit, false, false);
}

void AnalyseCBInductionUI::PaintDealerChart(VisualComponent* panel, int32_t origin, float height)
{
    // The one histogram with the extra line: the blocks show selfEmploy and the line selfHedging,
    // both against dealerLimit.
    PaintSignedHistogram(panel, origin, height, &ChartBar::selfEmploy, ranges.dealerLimit, false, true);
}

void AnalyseCBInductionUI::PaintOneSidedBars(VisualComponent* panel, int32_t origin, float height,
                                             int32_t ChartBar::*field, int32_t top)
{
    const SubPlot plot = SubPlotOf(panel, origin, height);
    pane::PaneClip clip(plot.Clip());
    const float bottomY = float(panel->Top) + float(int32_t(float(origin) + height));
    pane::GridLine(clip, panel, plot.top);
    pane::DrawLabelAt(numLabel, pane::FormatInt(top), plot.top, clip);
    pane::GridLine(clip, panel, bottomY);
    pane::DrawLabelAt(numLabel, pane::FormatInt(0), bottomY, clip);
    if (top <= 0)
        return;
    const float middle = plot.top + 0.5f * height;
    pane::GridLine(clip, panel, middle);
    pane::DrawLabelAt(numLabel, GetText(kSubTwoDigits, top / 2), middle, clip);
    const int32_t first = FirstVisible(), slots = SlotsWithBars();
    subBlocks.clear();
    for (int32_t i = 0; i < slots; ++i) {
        const float v = float(bars[size_t(first + i)].*field);
        // Cut to whole pixels: 500 under a top of 2000 in a height of 80 gives 20, drawn from 60
        // to 80. A negative value fails the next test.
        const float e = float(int32_t(v * height / float(top)));
        if (!(e > 0))
            continue;
        const float cx = plot.left + (float(i) + 0.5f) * barSpacing;
        const float y = plot.top + float(int32_t(height - e));
        pane::AppendColumn(subBlocks, cx - kSubBlockShare * barSpacing, cx + kSubBlockShare * barSpacing, y, y + e,
                           kSubOneSided);
    }
    clip.Shapes().Triangles(subBlocks);
}

void AnalyseCBInductionUI::PaintCorporateColumn37Chart(VisualComponent* panel, int32_t origin, float height)
{
    PaintOneSidedBars(panel, origin, height, &ChartBar::screenValue8, ranges.corporateCol37Top);
}

void AnalyseCBInductionUI::PaintCorporateColumn32Chart(VisualComponent* panel, int32_t origin, float height)
{
    PaintOneSidedBars(panel, origin, height, &ChartBar::screenValue9, ranges.corporateCol32Top);
}

void AnalyseCBInductionUI::PaintDmiChart(VisualComponent* panel, int32_t origin, float height)
{
    const SubPlot plot = SubPlotOf(panel, origin, height);
    pane::PaneClip clip(plot.Clip());
    const float top = ranges.dmiTop, bottom = ranges.dmiBottom;
    const float bottomY = float(panel->Top) + float(int32_t(float(origin) + height));
    pane::GridLine(clip, panel, plot.top);
    pane::GridLine(clip, panel, bottomY);
    // Without two different positive values in view the scale stays empty.
    if (!(top > bottom))
        return;
    const float middle = plot.top + 0.5f * height;
    pane::GridLine(clip, panel, middle);
    pane::DrawLabelAt(numLabel, pane::Format("%.02f", double(top)), plot.top, clip);
    pane::DrawLabelAt(numLabel, pane::Format("%.02f", double((top - bottom) * 0.5f + bottom)), middle, clip);
    pane::DrawLabelAt(numLabel, pane::Format("%.02f", double(bottom)), bottomY, clip);
    const int32_t first = FirstVisible(), slots = SlotsWithBars();
    for (GLPointList& line : subLines)
        line.clear();
    for (int32_t i = 0; i < slots; ++i) {
        const BondBar& bar = bars[size_t(first + i)];
        // The order has to match the palette's run of colours from kPlusDi, since one index picks
        // both the value and the colour.
        const float v[3] = { bar.plusDi, bar.minusDi, bar.adx };
        // A bar with none of the three positive adds no points, so the lines run straight from the
        // bar before to the bar after. One positive value is enough to plot all three; a zero
        // beside it may land under the bottom, where the clip cuts it.
        if (!(v[0] > 0 || v[1] > 0 || v[2] > 0))
            continue;
        const float cx = plot.left + (float(i) + 0.5f) * barSpacing;
        for (size_t s = 0; s < 3; ++s)
            subLines[s].push_back({ cx, plot.top + (1 - (v[s] - bottom) / (top - bottom)) * height });
    }
    for (size_t s = 0; s < 3; ++s)
        pane::DrawLine(clip.Shapes(), subLines[s], pane::PaletteColour(ChartPalette::kPlusDi + s));
}

void AnalyseCBInductionUI::PaintBiasChart(VisualComponent* panel, int32_t origin, float height)
{
    const SubPlot plot = SubPlotOf(panel, origin, height);
    pane::PaneClip clip(plot.Clip());
    const float top = ranges.biasTop, bottom = ranges.biasBottom;
    // Top, middle and bottom, drawn before the range is tested so the grid shows even for a flat
    // one. The labels drop the fraction towards zero: a range from 5 to -6 reads 5, 0, -6.
    for (int32_t k = 0; k < 3; ++k) {
        const float y = float(panel->Top) + float(int32_t(float(k) * height * 0.5f + float(origin)));
        pane::GridLine(clip, panel, y);
        pane::DrawLabelAt(numLabel, GetText(kSubInteger, int32_t(top - float(k) * (top - bottom) * 0.5f)), y, clip);
    }
    if (!(top > bottom))
        return;
    const int32_t first = FirstVisible(), slots = SlotsWithBars();
    subLines[0].clear();
    // The first bar of the series has no average to lie off.
    for (int32_t i = first == 0 ? 1 : 0; i < slots; ++i)
        subLines[0].push_back({ plot.left + (float(i) + 0.5f) * barSpacing,
                                  plot.top + (top - bars[size_t(first + i)].bias) * height / (top - bottom) });
    pane::DrawLine(clip.Shapes(), subLines[0], pane::PaletteColour(ChartPalette::kBias));
}

void AnalyseCBInductionUI::PaintBreakoutChart(VisualComponent* panel, int32_t origin, float height)
{
    // Scaled by the price range of the candle chart, not by one of its own. Without a range not
    // even the grid is drawn.
    const float range = ranges.priceTop - ranges.priceBottom;
    if (!(range > 0))
        return;
    const SubPlot plot = SubPlotOf(panel, origin, height);
    pane::PaneClip clip(plot.Clip());
    for (int32_t k = 0; k < 3; ++k) {
        const float y = float(panel->Top) + float(int32_t(float(k) * height * 0.5f + float(origin)));
        pane::GridLine(clip, panel, y);
        // A price that does not fit the whole-number type gives no value, and the label then shows
        // kNoNumberText.
        const std::optional<int32_t> value = CheckedInt<int32_t>(ranges.priceTop - float(k) * range * 0.5f);
        pane::DrawLabelAt(numLabel, value ? GetText(kSubTwoDigits, *value) : std::string(kNoNumberText), y, clip);
    }
    auto yOf = [&](float price) { return plot.top + (ranges.priceTop - price) * height / range; };
    // Takes the two prices in either order and keeps at least one pixel, so an unchanged close
    // still shows as a thin line.
    auto block = [&](float xl, float xr, float a, float b, pane::Rgba colour) {
        const float y = std::min(yOf(a), yOf(b));
        const float h = std::max(std::fabs(yOf(a) - yOf(b)), 1.0f);
        pane::AppendColumn(subBlocks, xl, xr, y, y + h, colour);
    };
    const int32_t first = FirstVisible(), slots = SlotsWithBars();
    subBlocks.clear();
    for (int32_t i = 0; i < slots; ++i) {
        // An index into the whole series, not the view: the first bar in view still looks back to
        // the bars before it, and only the series' first bar is skipped.
        const size_t n = size_t(first + i);
        if (n < 1)
            continue;
        const float cx = plot.left + (float(i) + 0.5f) * barSpacing;
        const float xl = cx - kSubBlockShare * barSpacing, xr = cx + kSubBlockShare * barSpacing;
        const BondBar& bar = bars[n];
        const BondBar& before = bars[n - 1];
        const int32_t f = bar.breakout;
        block(xl, xr, before.close, bar.close, f > 0 ? pane::Rising : f < 0 ? pane::Falling : pane::Unchanged);
        if (n < 2)
            continue;
        // A turn of the trend: the block of the trend that just ended covers
        // the way back to the close two bars before.
        const float q = bars[n - 2].close;
        const int32_t g = before.breakout;
        // With closes 100, 95, 103 and a breakout going from negative to positive, the first block
        // covers 95 to 103 in the rising colour, and this one covers 95 to 100 in the falling
        // colour. Being added later, it lies over the first, so only 100 to 103 stays rising.
        if ((f > 0 && g < 0 && bar.close > q) || (f < 0 && g > 0 && q > bar.close))
            block(xl, xr, before.close, q, g > 0 ? pane::Rising : pane::Falling);
    }
    clip.Shapes().Triangles(subBlocks);
}

void AnalyseCBInductionUI::PaintKitChart(VisualComponent* panel, int32_t origin, float height, float top,
                                         float bottom, void (*paint)(const pane::Frame&))
{
    const SubPlot plot = SubPlotOf(panel, origin, height);
    // The plot has to be measured before this line, because the window then changes the panel's
    // top. The object ends after the painter has run, so the panel is back to its full size before
    // the other half is drawn.
    SubPaneWindow window(panel, plot.Clip());
    const pane::BarView view(bars);
    // The frame holds the address of the view, so the view must live until the painter returns.
    const pane::Frame f { panel, numLabel, dateLabel, &view, FirstVisible(), SlotsWithBars(), plot.top, height,
                          top, bottom, barSpacing, false };
    paint(f);
}

void AnalyseCBInductionUI::PaintKdjChart(VisualComponent* panel, int32_t origin, float height)
{
    // KDJ, MACD and RSI differ only in the range and the kit painter they pass on.
    PaintKitChart(panel, origin, height, ranges.kdTop, ranges.kdBottom, pane::PaintKdj);
}

void AnalyseCBInductionUI::PaintMacdChart(VisualComponent* panel, int32_t origin, float height)
{
    PaintKitChart(panel, origin, height, ranges.macdTop, ranges.macdBottom, pane::PaintMacd);
}

void AnalyseCBInductionUI::PaintRsiChart(VisualComponent* panel, int32_t origin, float height)
{
    PaintKitChart(panel, origin, height, ranges.rsiTop, ranges.rsiBottom, pane::PaintRsi);
}
