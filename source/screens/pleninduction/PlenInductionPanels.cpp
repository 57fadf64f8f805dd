// The Plen induction screen's indicator panel: two halves, each a legend
// title and the plot of its kind (0 to 14) over the main window's bars. Grid
// lines and their labels first, then month lines, then the rectangles in one
// batch and each line in one strip, all inside the panel's clip.
#include "screens/pleninduction/AnalysePlenInductionUI.h"

#include "chart/PaneDrawing.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/Redraw.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Share of a slot on each side of its centre, so a column fills three quarters of the slot. With a
// barWidth of 8 the half is 3, the column is 6 wide and 1 stays free on either side.
constexpr float kPlenColumnShare = 0.375f;
constexpr int32_t kPlenPanelLot = 1000;
constexpr int32_t kPlenIndicatorLevel = 500;
constexpr int32_t kPlenBiasText = 16; // plain "%d": a figure keeps its sign and no padding
constexpr GLColor kPlenMomentumColour { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1 };
constexpr GLColor kPlenWhite { 1, 1, 1, 1 };
constexpr size_t kPlenMacdSignalEntry = 21, kPlenMacdDifEntry = 20;
constexpr size_t kPlenPlusDiEntry = 25, kPlenMinusDiEntry = 26, kPlenAdxEntry = 27, kPlenHedgeEntry = 28,
                 kPlenBiasEntry = 32;

// Indicator kinds of the panel.
enum PlenKind : int32_t { kPlenVolume = 0, kPlenMomentum, kPlenBand, kPlenCompare, kPlenSignal, kPlenIndicator,
                          // The numbers run on from 0 and also index titleDocs, so a kind inserted
                          // in the middle would shift the title and the plot of those after it.
                          kPlenKd, kPlenMacd, kPlenRsi, kPlenDmi, kPlenForeign, kPlenInvestment, kPlenSelfEmploy,
                          kPlenBias, kPlenCloseBoxes };

// One half's plot: the panel's x and width, the plot's top y0 and height h.
struct PlenPlot {
    // y0 already includes panel->Top. y grows downwards, so a value v lies at y0 + (max - v) * h /
    // (max - min).
    float x, w, y0, h;
};

} // namespace

// Each half gives up the viewer's height for its title and half a number label at the bottom; the
// rest is the plot. For a panel 400 high, a viewer of 20 and a label of 16, half is 200 and plotH
// is 200 - 20 - 8 = 172, with the plots starting 20 and 220 below the panel's top. The scales are
// read as they stand, so ComputeScales must have run for the bars now visible.
void AnalysePlenInductionUI::PaintIndicatorPanel(VisualComponent* panel)
{
    if (!panel)
        return;
    // Without bars ComputeScales leaves the scales as they were, so the painter stops here before
    // reading them.
    if (bars.empty()) {
        DrawOverPanel(noDataLabel, panel);
        return;
    }
    const float half = float(panel->Height) * 0.5f;
    auto* num = dynamic_cast<VCLabel*>(numLabel);
    const int32_t numHalf = num ? num->Height / 2 : 0;
    VCHTMLViewer* viewer = subDescriptionViewer1;
    const float titleH = viewer ? float(viewer->Height) : 0.0f;
    const float plotH = half - titleH - float(numHalf);
    const int32_t shift = funcSelectButton ? funcSelectButton->Width : 0;
    auto title = [&](int32_t kind, int32_t x, int32_t y) {
        if (!viewer || kind < 0 || kind >= kIndicatorKinds || !titleDocs[size_t(kind)])
            return;
        // The viewer shows the kind's title for this drawing and gets its
        // own document back: nothing shown changes, no next frame is due.
        RedrawCapture unchanged;
        EnsureLegend(kind);
        // The two scope objects end in reverse order: shown hands the document back first, while
        // unchanged is still alive. The order of declaration has to stay.
        VCHTMLViewer::ShownForDrawing shown(*viewer, titleDocs[size_t(kind)].get());
        DrawControlPlaced(viewer, x, y);
    };
    const int32_t viewerLeft = viewer ? viewer->Left : panel->Left;
    title(upperIndicatorKind, viewerLeft + shift, panel->Top);
    PaintIndicatorKind(upperIndicatorKind, panel, std::trunc(titleH), plotH);
    title(lowerIndicatorKind, viewerLeft, int32_t(float(panel->Top) + half));
    // The tops are cut to whole pixels, as the clip takes them as int32_t. For a panel 401 high
    // and a viewer of 20 the lower plot starts at 220, not 220.5.
    PaintIndicatorKind(lowerIndicatorKind, panel, std::trunc(half + titleH), plotH);
}

// Four kinds go to painters of their own. The others share the lambdas below: grid draws a line
// and queues its label, forEach walks the visible bars, and zeroCentred and linesOver turn values
// into columns or lines.
void AnalysePlenInductionUI::PaintIndicatorKind(int32_t kind, VisualComponent* panel, float top, float height)
{
    // A low panel can leave a height of 0 or less once title and label are taken off; nothing is
    // painted then.
    if (kind < 0 || kind >= kIndicatorKinds || height <= 0)
        return;
    switch (kind) {
    case kPlenSignal: PaintSignalData(panel, int32_t(top), height); return;
    case kPlenKd: PaintKd(panel, int32_t(top), height); return;
    case kPlenRsi: PaintRsi(panel, int32_t(top), height); return;
    case kPlenCloseBoxes: PaintCloseBoxes(panel, int32_t(top), height); return;
    default: break;
    }
    const PlenPlot plot { float(panel->Left), float(panel->Width), float(panel->Top) + top, height };
    auto* num = dynamic_cast<VCLabel*>(numLabel);
    panel->Canvas.SetClipRect(nullptr);
    // The plot's own half: a value beyond its scale stays off the other half
    // and the controls around the panel.
    pane::PaneClip clip(panel->Left, panel->Top + int32_t(top), panel->Width,
                        int32_t(std::ceil(height)) + (num ? num->Height / 2 : 0) + 1);
    // Grid labels go out after the plot's shapes, so its grid lines share one call.
    std::vector<std::pair<std::string, float>> gridLabels;
    auto grid = [&](float y, const std::string& text) {
        clip.Shapes().Line(plot.x, y, plot.x + plot.w, y, 1, pane::GridGrey);
        if (num)
            gridLabels.emplace_back(text, y);
    };
    const int32_t first = FirstVisibleBar();
    const int32_t count = int32_t(bars.size());
    const float chartWidth = chartPanel ? float(chartPanel->Width) : plot.w;
    // The bars a kind takes, with their slot centre inside the panel.
    auto forEach = [&](bool needsPrevious, const std::function<void(const PlenInductionBar&, int32_t, float)>& take) {
        pane::DividerSpacing months(dynamic_cast<VCLabel*>(dateLabel));
        pane::DividerLines lines;
        for (int32_t i = 0; i < visibleBarCount; ++i) {
            const float cx = (float(i) + 0.5f) * barWidth;
            const int32_t at = first + i;
            // A slot is kept while part of it reaches into the chart. With a barWidth of 8 and a
            // chart 100 wide, slot 12 has its left edge at 96 and is drawn; slot 13 starts at 104,
            // beyond 100.5, and is skipped. needsPrevious leaves out the first bar of the series,
            // not the first visible one.
            if (at < 0 || at >= count || (needsPrevious && at == 0) || cx + barWidth / 2 < 0 ||
                cx - barWidth / 2 > chartWidth + 0.5f)
                continue;
            take(bars[size_t(at)], at, plot.x + cx);
            if (kind != kPlenIndicator && months.Step(barWidth, bars[size_t(at)].axisLabel))
                lines.Add(plot.x + cx, plot.y0, plot.y0 + plot.h);
        }
        lines.Draw(clip.Shapes());
    };
    const float columnHalf = kPlenColumnShare * barWidth;
    GLColoredList columns;
    auto zeroCentred = [&](float max, float min, const char* format,
                           const std::function<float(const PlenInductionBar&)>& value, bool asLine,
                           const GLColor& colour) {
        // The end labels come before the test, so a flat scale still shows its two figures without
        // a plot. The finite tests are needed as well, since a max that is not a number also
        // compares unequal to min.
        grid(plot.y0, pane::Format(format, max));
        grid(plot.y0 + plot.h, pane::Format(format, min));
        if (!(max != min) || !std::isfinite(max) || !std::isfinite(min))
            return;
        // z is the distance from the plot's top to the zero line, g from there to the bottom. With
        // max 10, min -10 and h 100 both are 50; v = 4 gives a = 4 * 50 / 10 = 20 and a column
        // from 30 to 50 below y0, v = -4 one from 50 to 70.
        const float z = max * plot.h / (max - min);
        const float g = (0 - min) * plot.h / (max - min);
        grid(plot.y0 + z, "0");
        GLPointList line;
        // asLine doubles as needsPrevious: a kind drawn as a line leaves out bar 0 of the series,
        // one drawn as columns takes it.
        forEach(asLine, [&](const PlenInductionBar& b, int32_t, float x) {
            const float v = value(b);
            if (asLine) {
                // A bar without a value (not a number) leaves the line out there.
                if (std::isfinite(v))
                    line.push_back({ x, plot.y0 + (max - v) * plot.h / (max - min) });
                return;
            }
            // A value of 0 or not a number enters neither branch, and a height below one pixel is
            // cut to 0, so these get no column.
            if (v > 0) {
                const float a = std::trunc(v * z / max);
                if (a > 0)
                    pane::AppendColumn(columns, x - columnHalf, x + columnHalf, plot.y0 + std::trunc(z - a),
                                       plot.y0 + std::trunc(z - a) + a, pane::Rising);
            } else if (v < 0) {
                const float a = std::trunc(v * g / min);
                if (a > 0)
                    pane::AppendColumn(columns, x - columnHalf, x + columnHalf, plot.y0 + std::trunc(z),
                                       plot.y0 + std::trunc(z) + a, pane::Falling);
            }
        });
        clip.Shapes().Triangles(columns);
        if (!line.empty())
            pane::DrawLine(clip.Shapes(), line, colour);
    };
    // Lines over a fixed scale (KD, RSI, DMI, bias) with their grid.
    auto linesOver = [&](float max, float min, std::initializer_list<float> levels, const char* format,
                         std::initializer_list<std::pair<float PlenInductionBar::*, size_t>> series) {
        grid(plot.y0, pane::Format(format, max));
        grid(plot.y0 + plot.h, pane::Format(format, min));
        if (!(max != min) || !std::isfinite(max - min))
            return;
        for (float level : levels)
            grid(plot.y0 + (max - level) * plot.h / (max - min), pane::Format(format, level));
        // One point list per series, matched by position: k counts along with s in both loops,
        // which keeps points and palette entry together.
        std::vector<GLPointList> lines(series.size());
        forEach(false, [&](const PlenInductionBar& b, int32_t, float x) {
            size_t k = 0;
            // A bar without any DMI value above 0 adds no point to any line.
            if (kind == kPlenDmi && !(b.plusDi > 0 || b.minusDi > 0 || b.adx > 0))
                return;
            for (const auto& s : series) {
                const float v = b.*(s.first);
                lines[k].push_back({ x, plot.y0 + (max - v) * plot.h / (max - min) });
                ++k;
            }
        });
        size_t k = 0;
        for (const auto& s : series) {
            if (!lines[k].empty())
                pane::DrawLine(clip.Shapes(), lines[k], pane::PaletteColour(s.second));
            ++k;
        }
    };

    // Display text 10 with a whole value; a value that is not finite has no text.
    auto whole = [](float v) {
        // The bound is tested before the cast, because converting a float outside the range of int
        // is undefined. The fraction is cut towards zero: -3.7 gives -3.
        return std::isfinite(v) && std::fabs(v) < 2e9f ? GetText(kPlenBiasText, int(std::trunc(v))) : std::string();
    };
    switch (kind) {
    case kPlenVolume: {
        const float d = float(volumeScaleMax);
        for (int32_t i = 0; i < 3; ++i)
            grid(plot.y0 + std::trunc(float(i) * plot.h * 0.5f),
                 pane::FormatInt(int64_t(d - float(i) * d * 0.5f)));
        if (!(d > 0))
            break;
        forEach(false, [&](const PlenInductionBar& b, int32_t at, float x) {
            const float v = b.volumeInShares ? float(b.volume) / float(kPlenPanelLot) : float(b.volume);
            // The comparison uses the bar before this one in the series, so the leftmost visible
            // bar may take its colour from a close outside the window. Only bar 0 has no
            // predecessor and counts as unchanged.
            const float previous = at > 0 ? bars[size_t(at - 1)].close : b.close;
            const pane::Rgba colour = at == 0 || b.close == previous ? pane::Unchanged
                                      : b.close > previous          ? pane::Rising
                                                                    : pane::Falling;
            // The column runs from its value down to the plot's bottom: d 3000, v 750 and h 172
            // put its top at 2250 * 172 / 3000 = 129, which leaves a height of 43.
            pane::AppendColumn(columns, x - columnHalf, x + columnHalf, plot.y0 + (d - v) * plot.h / d,
                               plot.y0 + plot.h, colour);
        });
        clip.Shapes().Triangles(columns);
        break;
    }
    case kPlenMomentum:
        zeroCentred(typicalMomentumScaleMax, typicalMomentumScaleMin, "%.03f",
                    [](const PlenInductionBar& b) { return b.typicalMomentum; }, true, kPlenMomentumColour);
        break;
    case kPlenBand:
        zeroCentred(atrBandPositionScaleMax, atrBandPositionScaleMin, "%.03f",
                    [](const PlenInductionBar& b) { return b.atrBandPosition; }, false, kPlenWhite);
        break;
    case kPlenCompare: {
        // The first ticked box of the three wins. With none ticked both ends of the scale become
        // 0, so zeroCentred writes its two labels and returns before the lambda could fall through
        // to compareValue6.
        int32_t chosen = -1;
        for (int32_t k = 0; k < 3 && chosen < 0; ++k)
            if (checkBoxes[size_t(k)] && checkBoxes[size_t(k)]->Checked)
                chosen = k;
        const float maxes[3] = { compareValue4ScaleMax, compareValue5ScaleMax, compareValue6ScaleMax };
        const float mins[3] = { compareValue4ScaleMin, compareValue5ScaleMin, compareValue6ScaleMin };
        zeroCentred(chosen < 0 ? 0.0f : maxes[chosen], chosen < 0 ? 0.0f : mins[chosen], "%.03f",
                    [chosen](const PlenInductionBar& b) {
                        return chosen == 0 ? b.compareValue4 : chosen == 1 ? b.compareValue5 : b.compareValue6;
                    },
                    false, kPlenWhite);
        break;
    }
    case kPlenIndicator: {
        const int32_t max = indicatorValueScaleMax, min = indicatorValueScaleMin;
        grid(plot.y0, pane::FormatInt(max));
        grid(plot.y0 + std::trunc(plot.h), pane::FormatInt(min));
        if (max == min)
            break;
        grid(plot.y0 + float(int32_t(plot.h) / 2), pane::FormatInt(min + (max - min) / 2));
        forEach(true, [&](const PlenInductionBar& b, int32_t, float x) {
            // Whole-number arithmetic, counted up from the plot's bottom: an indicatorValue of 300
            // with h 172 and max 600 gives 300 * 172 / 600 = 86 pixels. The height depends on max
            // alone, which fits the min of 0 that ComputeScales sets.
            const int32_t a = max > 0 ? b.indicatorValue * int32_t(plot.h) / max : 0;
            if (a > 0)
                pane::AppendColumn(columns, x - columnHalf, x + columnHalf, plot.y0 + plot.h - float(a),
                                   plot.y0 + plot.h, pane::Rising);
        });
        clip.Shapes().Triangles(columns);
        // The level line is drawn only when it falls below the top of the scale; for max 600 and h
        // 172 it lies at trunc(100 * 172 / 600) = 28.
        if (max > kPlenIndicatorLevel) {
            const float y = plot.y0 + std::trunc(float(max - kPlenIndicatorLevel) * plot.h / float(max - min));
            clip.Shapes().Line(plot.x, y, plot.x + plot.w, y, 1, kPlenWhite);
        }
        break;
    }
    case kPlenMacd:
        zeroCentred(macdScaleMax, macdScaleMin, "%.02f", [](const PlenInductionBar& b) { return b.macdOsc; }, false,
                    kPlenWhite);
        if (macdScaleMax != macdScaleMin && std::isfinite(macdScaleMax - macdScaleMin)) {
            GLPointList signal, dif;
            const float span = macdScaleMax - macdScaleMin;
            forEach(false, [&](const PlenInductionBar& b, int32_t, float x) {
                signal.push_back({ x, plot.y0 + (macdScaleMax - b.macdSignal) * plot.h / span });
                // This line is the sum of macdSignal and macdOsc: 3 and -1 are plotted at 2.
                dif.push_back({ x, plot.y0 + (macdScaleMax - b.macdSignal - b.macdOsc) * plot.h / span });
            });
            pane::DrawLine(clip.Shapes(), signal, pane::PaletteColour(kPlenMacdSignalEntry));
            pane::DrawLine(clip.Shapes(), dif, pane::PaletteColour(kPlenMacdDifEntry));
        }
        break;
    case kPlenDmi:
        // The middle line: 0.00 between the sentinels of a window without DMI values.
        linesOver(dmiScaleMax, dmiScaleMin, { (dmiScaleMax - dmiScaleMin) * 0.5f + dmiScaleMin }, "%.02f",
                  { { &PlenInductionBar::plusDi, kPlenPlusDiEntry }, { &PlenInductionBar::minusDi, kPlenMinusDiEntry },
                    { &PlenInductionBar::adx, kPlenAdxEntry } });
        break;
    case kPlenForeign:
        zeroCentred(float(foreignNetScaleMax), float(foreignNetScaleMin), "%.0f",
                    [](const PlenInductionBar& b) { return float(b.foreign); }, false, kPlenWhite);
        break;
    case kPlenInvestment:
        zeroCentred(float(investmentNetScaleMax), float(investmentNetScaleMin), "%.0f",
                    [](const PlenInductionBar& b) { return float(b.investment); }, false, kPlenWhite);
        break;
    case kPlenSelfEmploy:
        zeroCentred(float(selfEmployNetScaleMax), float(selfEmployNetScaleMin), "%.0f",
                    [](const PlenInductionBar& b) { return float(b.selfEmploy); }, false, kPlenWhite);
        // Columns and hedge line share one scale, which ComputeScales builds from selfEmploy
        // alone. A larger selfHedging runs past the plot and is cut by the clip.
        if (selfEmployNetScaleMax != selfEmployNetScaleMin) {
            GLPointList hedge;
            const float max = float(selfEmployNetScaleMax), span = max - float(selfEmployNetScaleMin);
            forEach(false, [&](const PlenInductionBar& b, int32_t, float x) {
                hedge.push_back({ x, plot.y0 + (max - float(b.selfHedging)) * plot.h / span });
            });
            pane::DrawLine(clip.Shapes(), hedge, pane::PaletteColour(kPlenHedgeEntry));
        }
        break;
    case kPlenBias:
        // The colour has to be set before the labels are drawn from num, which happens only at the
        // end of the function.
        if (num)
            num->Font.TextColor = { 1, 1, 1, 1 };
        for (int32_t i = 0; i < 3; ++i)
            grid(plot.y0 + std::trunc(float(i) * plot.h * 0.5f),
                 whole(biasScaleMax - float(i) * (biasScaleMax - biasScaleMin) * 0.5f));
        if (biasScaleMax != biasScaleMin && std::isfinite(biasScaleMax - biasScaleMin)) {
            GLPointList line;
            forEach(true, [&](const PlenInductionBar& b, int32_t, float x) {
                line.push_back({ x, plot.y0 + (biasScaleMax - b.bias) * plot.h / (biasScaleMax - biasScaleMin) });
            });
            if (!line.empty())
                pane::DrawLine(clip.Shapes(), line, pane::PaletteColour(kPlenBiasEntry));
        }
        break;
    default: break;
    }
    // num is not null inside this loop, because grid queues a text only when the label exists.
    for (const auto& [text, y] : gridLabels)
        pane::DrawLabelAt(num, text, y, clip);
}
