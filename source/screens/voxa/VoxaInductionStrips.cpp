// The four strips of the Voxa induction screen's "VolumePanel": the volume
// and the three institutional nets (the dealers' hedging net as a line),
// each under its legend line and clipped to its quarter of the panel. The
// bars stand under the candles of the chart above, at the same centres.
#include "screens/voxa/AnalyseVoxaInductionUI.h"

#include "chart/PaneDrawing.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// PaintSubCharts cuts the panel into four equal quarters and calls one painter for each, then
// draws the cursor line over them all. The three net painters share DrawNetChart, which picks its
// range and bar field by a series number. Nothing is scaled here: volumeScale and the net ranges
// have to be filled by ComputeRanges for the same window before painting. Within a painter, shapes
// go through the clip and the value labels wait until the function returns.
constexpr float kVoxaStripBodyShare = 0.75f;
constexpr int32_t kVoxaStripCount = 4;
// The ranges of a window without a bar.
constexpr int32_t kVoxaStripNoRange = 999999;

// The value labels of one strip, drawn together once its shapes are out
// (at the end of its painter), so that the shapes go in one flush.
class VoxaStripLabels {
public:
    // Keeps a reference to the clip, so it has to be declared after it: locals are destroyed in
    // reverse order, and the destructor still draws through the clip.
    VoxaStripLabels(VCLabel* label, pane::PaneClip& clip) : m_label(label), m_clip(clip) { }
    ~VoxaStripLabels()
    {
        if (!m_label || m_rows.empty())
            return;
        m_clip.Outside();
        for (const auto& [y, text] : m_rows) {
            m_label->Caption = text;
            // One label control serves all rows, its caption replaced each time. The offset is
            // taken from the label's own Top and centres the text on y: for y 200, Height 20 and
            // Top 50 it is 140, which puts the label's top at 190.
            m_label->DrawAt(0, int32_t(y - float(m_label->Height / 2)) - m_label->Top);
        }
        m_clip.Inside();
    }
    VoxaStripLabels(const VoxaStripLabels&) = delete;
    VoxaStripLabels& operator=(const VoxaStripLabels&) = delete;
    void Add(float y, std::string text) { m_rows.emplace_back(y, std::move(text)); }

private:
    VCLabel* m_label;
    pane::PaneClip& m_clip;
    std::vector<std::pair<float, std::string>> m_rows;
};

} // namespace

namespace voxa {

// Gives the column's top and length in pixels from the plot's top. With a range of 100 to -100 and
// a height of 80, zero lies at 40: a value of 50 gives top 20 and length 20, and -50 gives top 40
// and length 20. A zero value, a range without span or a height that isn't finite gives an empty
// body.
InductionNetBody InductionNetBodyOf(int32_t value, int32_t max, int32_t min, float plotHeight)
{
    InductionNetBody body;
    if (value == 0 || max <= min || !std::isfinite(plotHeight))
        return body;
    // Subtracted in 64 bits, since a symmetric range can span twice the 32-bit maximum.
    const float span = float(int64_t(max) - int64_t(min));
    const float zero = float(max) * plotHeight / span;
    if (value > 0 && max > 0) {
        body.length = int32_t(std::trunc(float(value) * zero / float(max)));
        body.top = int32_t(std::trunc(zero - float(body.length)));
    } else if (value < 0 && min < 0) {
        const float below = -float(min) * plotHeight / span;
        body.length = int32_t(std::trunc(float(value) * below / float(min)));
        body.top = int32_t(std::trunc(zero));
    }
    // A value too small for a whole pixel ends as an empty body, which DrawNetChart skips by its
    // length: 1 in the range above is 0.4 pixel and truncates to 0.
    if (body.length <= 0)
        body = {};
    return body;
}

// Distance from the plot's top to the column's top. With a scale of 3000 and a height of 60, 1500
// lots give 30, and so do 1500000 shares. Without a scale the result is the plot's bottom, a
// column of no height.
float InductionVolumeTop(int32_t volume, bool inShares, int32_t scale, float plotHeight)
{
    if (scale <= 0)
        return plotHeight;
    const float above = inShares ? float(scale) - float(volume) / 1000.0f : float(int64_t(scale) - int64_t(volume));
    return above * plotHeight / float(scale);
}

} // namespace voxa

// The bar centres count from the panel's left edge, hence the added left, while top and bottom
// arrive as final coordinates. The lines are collected over the window and drawn together.
void AnalyseVoxaInductionUI::AddStripSeparators(GLBatch& shapes, float left, float top, float bottom) const
{
    pane::DividerSpacing spacing(m_dateLabel);
    pane::DividerLines lines;
    ForEachShownBar([&](int32_t, size_t at, float xc) {
        if (spacing.Step(barWidth, bars[at].axisLabel))
            lines.Add(left + xc, top, bottom);
    });
    lines.Draw(shapes);
}

// The quarter of a strip whose plot starts `top` below the panel's top: the
// legend line above the plot and half a label under it.
static DisplayRect VoxaStripQuarter(const VisualComponent* panel, const VCHTMLViewer* legend, const VCLabel* num,
                                    int32_t top, float height)
{
    // Has to agree with the plot height worked out in PaintSubCharts. With a panel top of 100, a
    // legend of 20, a plot of 70 and a number label 20 high, the first strip runs from 100 to 200,
    // exactly a quarter of a panel 400 high.
    const int32_t above = legend ? legend->Height : 0;
    const int32_t below = num ? num->Height / 2 : 0;
    return { panel->Left, panel->Top + top - above, panel->Left + panel->Width,
             panel->Top + top + int32_t(std::ceil(height)) + below };
}

void AnalyseVoxaInductionUI::DrawVolumeChart(VisualComponent* panel, int32_t top, float height)
{
    if (!panel)
        return;
    pane::PaneClip clip(VoxaStripQuarter(panel, m_subDescriptionViewers[1], m_numLabel, top, height));
    VoxaStripLabels labels(m_numLabel, clip);
    const float px = float(panel->Left), pw = float(panel->Width);
    const float plotTop = float(panel->Top + top);
    // Three lines at the full scale, half of it and zero; a scale of 3000 is labelled 3000, 1500
    // and 0. Truncation puts the lines on whole pixels.
    for (int32_t i = 0; i < 3; ++i) {
        const float y = float(panel->Top) + std::trunc(float(top) + float(i) * height * 0.5f);
        clip.Shapes().Line(px, y, px + pw, y, 1, pane::GridGrey);
        labels.Add(y, pane::FormatInt(int64_t(volumeScale) - int64_t(float(volumeScale) * 0.5f * float(i))));
    }
    AddStripSeparators(clip.Shapes(), px, plotTop, plotTop + height);
    // Half the column's width, measured from the bar's centre: a bar 8 wide gets a column of 6 and
    // a gap of 2.
    const float half = kVoxaStripBodyShare * barWidth / 2;
    GLColoredList bodies;
    bodies.reserve(size_t(std::max(0, visibleCount)) * 6);
    ForEachShownBar([&](int32_t, size_t at, float xc) {
        const InductionBar& b = bars[at];
        if (volumeScale <= 0 || b.volume <= 0)
            return;
        // The colour compares with the close of the day before, even when that bar lies left of
        // the window. Only the first bar of the series has none and takes the unchanged colour.
        const pane::Rgba colour = at == 0 ? pane::Unchanged : pane::ChangeColour(b.close, bars[at - 1].close);
        const float y = plotTop + voxa::InductionVolumeTop(b.volume, b.volumeInShares, volumeScale, height);
        pane::AppendColumn(bodies, px + xc - half, px + xc + half, y, plotTop + height, colour);
    });
    clip.Shapes().Triangles(bodies);
}

void AnalyseVoxaInductionUI::DrawForeignChart(VisualComponent* panel, int32_t top, float height)
{
    DrawNetChart(panel, top, height, 0);
}

void AnalyseVoxaInductionUI::DrawInvestmentChart(VisualComponent* panel, int32_t top, float height)
{
    DrawNetChart(panel, top, height, 1);
}

void AnalyseVoxaInductionUI::DrawDealerChart(VisualComponent* panel, int32_t top, float height)
{
    DrawNetChart(panel, top, height, 2);
}

// Series 0 is the foreign net, 1 the investment net, and any other number the dealers' net with
// its hedging line.
void AnalyseVoxaInductionUI::DrawNetChart(VisualComponent* panel, int32_t top, float height, int32_t series)
{
    if (!panel)
        return;
    const int32_t* range = series == 0 ? foreignRange : series == 1 ? investmentRange : dealerRange;
    // A window without bars keeps the empty range's sentinel: no scale.
    const int32_t max = range[0] >= kVoxaStripNoRange ? 0 : range[0];
    const int32_t min = range[0] >= kVoxaStripNoRange ? 0 : range[1];
    pane::PaneClip clip(VoxaStripQuarter(panel, m_subDescriptionViewers[1], m_numLabel, top, height));
    VoxaStripLabels labels(m_numLabel, clip);
    const float px = float(panel->Left), pw = float(panel->Width);
    const float plotTop = float(panel->Top + top);
    const float rows[2] = { float(panel->Top) + std::trunc(float(top)),
                            float(panel->Top) + std::trunc(float(top) + height) };
    const int32_t values[2] = { max, min };
    for (int32_t k = 0; k < 2; ++k) {
        clip.Shapes().Line(px, rows[k], px + pw, rows[k], 1, pane::GridGrey);
        labels.Add(rows[k], pane::FormatInt(values[k]));
    }
    // The edge lines and their labels are already queued, so a strip without a scale, or one whose
    // nets are all zero, still shows both edges labelled 0. The negated comparison also stops a
    // height that is not a number.
    if (max <= min || !(height > 0) || !std::isfinite(height))
        return;
    const float zero = float(max) * height / float(int64_t(max) - int64_t(min));
    clip.Shapes().Line(px, plotTop + zero, px + pw, plotTop + zero, 1, pane::GridGrey);
    labels.Add(plotTop + zero, "0");
    AddStripSeparators(clip.Shapes(), px, plotTop, plotTop + height);
    const float half = kVoxaStripBodyShare * barWidth / 2;
    GLColoredList bodies;
    GLPointList hedging;
    ForEachShownBar([&](int32_t, size_t at, float xc) {
        const InductionBar& b = bars[at];
        const int32_t v = series == 0 ? b.foreign : series == 1 ? b.investment : b.selfEmploy;
        const voxa::InductionNetBody body = voxa::InductionNetBodyOf(v, max, min, height);
        // Both signs start at the zero line and the sign of the length gives the direction. With
        // zero at 40, a body of top 20 and length 20 is passed as 40 and 20, and a negative one of
        // top 40 as 40 and -20.
        if (body.length > 0)
            pane::AppendSignedColumn(bodies, px + xc - half, px + xc + half,
                                     plotTop + float(body.top) + (v > 0 ? float(body.length) : 0.0f),
                                     v > 0 ? float(body.length) : -float(body.length));
        // Each shown bar adds a point, a zero net included, so the line has no gaps. It uses the
        // dealers' scale: 600 in a range of 1200 to -1200 over 80 pixels lies at 20.
        if (series == 2)
            hedging.push_back({ px + xc, plotTop + float(int64_t(max) - int64_t(b.selfHedging)) * height /
                                                      float(int64_t(max) - int64_t(min)) });
    });
    clip.Shapes().Triangles(bodies);
    // A line needs two points, so a window of one bar shows no hedging line.
    if (hedging.size() > 1)
        clip.Shapes().LineStrip(hedging, 1, pane::PaletteColour(ChartPalette::kHedge));
}

void AnalyseVoxaInductionUI::PaintSubCharts(VisualComponent* panel)
{
    if (!panel)
        return;
    if (bars.empty()) {
        if (m_noDataLabel) {
            const bool shown = m_noDataLabel->Visible;
            // The label is made visible for this one drawing and then put back, so painting leaves
            // its state as it was.
            m_noDataLabel->Visible = true;
            DrawOverPanel(m_noDataLabel, panel);
            m_noDataLabel->Visible = shown;
        }
        return;
    }
    panel->Canvas.SetClipRect(nullptr);
    const float q = float(panel->Height) * 0.25f;
    VCHTMLViewer* viewer = m_subDescriptionViewers[1];
    const int32_t legend = viewer ? viewer->Height : 0;
    // What remains of a quarter after the legend and half a number label: a panel 400 high with
    // both 20 high leaves 70, and the plots start at 20, 120, 220 and 320.
    const float plot = q - float(legend) - float(m_numLabel ? m_numLabel->Height / 2 : 0);
    for (int32_t s = 0; s < kVoxaStripCount; ++s) {
        if (viewer && Document(s)) {
            // The one viewer is lent each strip's document in turn, for this block only. The name
            // hides the integer legend inside the block; the plot's top below uses the integer
            // again, so a strip without a document keeps the legend's space.
            VCHTMLViewer::ShownForDrawing legend(*viewer, Document(s));
            DrawTemplateAt(viewer, 0, int32_t(float(panel->Top) + float(s) * q) - viewer->Top);
        }
        const int32_t top = int32_t(float(legend) + float(s) * q);
        if (s == 0)
            DrawVolumeChart(panel, top, plot);
        else if (s == 1)
            DrawForeignChart(panel, top, plot);
        else if (s == 2)
            DrawInvestmentChart(panel, top, plot);
        else
            DrawDealerChart(panel, top, plot);
    }
    // The cursor runs on through the strips under the chart.
    const float xc = (float(cursorIndex) + 0.5f) * barWidth;
    // The cursor's bar may lie outside the window. The line is drawn while any part of that bar
    // touches the chart's width, and the panel clip cuts off the rest.
    if (cursorShown && xc + barWidth / 2 >= 0 && xc - barWidth / 2 <= ChartWidth()) {
        pane::PaneClip clip(panel);
        const float x = float(panel->Left) + xc;
        clip.Shapes().Line(x, float(panel->Top), x, float(panel->Top + panel->Height), 1,
                           pane::PaletteColour(ChartPalette::kCrosshair));
    }
}
