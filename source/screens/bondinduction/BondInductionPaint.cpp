// The bond K-line induction screen's charts: the stock's candles with their
// averages, price grid, date axis, high and low marks and cross-hair, and
// the indicator panel's two halves (the bond's own candles and volume).
#include "screens/bondinduction/AnalyseCBInductionUI.h"

#include "chart/PaneDrawing.h"
#include "datacenter/records/BondRecords.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/display/ShapeDisplay.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr float kPaintBodyShare = 0.75f; // a candle's body spans three quarters of its slot
constexpr int32_t kPaintNumber = 9;
constexpr int32_t kPaintInteger = 16;
constexpr int32_t kPaintNoData = 88;
constexpr int32_t kPaintScaleGap = 4; // the scale texts start this far right of their chart
constexpr pane::Rgba kPaintBondVolume { 230, 180, 60, 255 };
constexpr int32_t kPaintBandReach = 5; // slots a band reaches either side of its event
// The place of the one band that covers a span between two dates. The dates table holds a null
// there, so the exact-day match passes over it; the tables of colours and event texts follow the
// same order.
constexpr size_t kPaintPeriodBand = 3;
constexpr pane::Rgba kPaintBandColours[AnalyseCBInductionUI::kPaintBands] = {
    { 16, 169, 207, 96 }, { 118, 119, 216, 96 }, { 202, 118, 216, 96 }, { 246, 255, 0, 96 }, { 97, 233, 240, 96 }
};
constexpr int32_t kPaintEventTexts[AnalyseCBInductionUI::kPaintBands] = { 8213, 8214, 8215, 8216, 8217 };

// Switches the clip off for the charts' scale texts and boxes beside their
// panel, and puts the caller's clip back at the end.
class PaintUnclipped {
public:
    PaintUnclipped()
    {
        if (CurrentDisplay) {
            m_saved = CurrentDisplay->GetClipRect();
            CurrentDisplay->SetClipRect(nullptr);
        }
    }
    ~PaintUnclipped()
    {
        if (!CurrentDisplay)
            return;
        // A saved rectangle that covers the whole viewport goes back as no clip at all: with a
        // viewport of 800 by 600, a saved 0, 0, 800, 600 becomes null. A smaller rectangle goes
        // back as it was.
        const DisplayRect& v = CurrentDisplay->GetViewport();
        CurrentDisplay->SetClipRect(m_saved == DisplayRect { 0, 0, v.Width(), v.Height() } ? nullptr : &m_saved);
    }
    PaintUnclipped(const PaintUnclipped&) = delete;
    PaintUnclipped& operator=(const PaintUnclipped&) = delete;

private:
    DisplayRect m_saved;
};

// Draws `label` with `caption` over the rectangle given, then puts it back.
void PaintStampAt(VCLabel* label, const std::string& caption, int32_t left, int32_t top, int32_t width,
                  int32_t height)
{
    if (!label)
        return;
    // One label serves several stamps and may be passed its own caption, so the old text is copied
    // first and put back after the draw; the next user then finds the label unchanged.
    const std::string old = label->Caption;
    label->Caption = caption;
    DrawOverRect(label, left, top, width, height);
    label->Caption = old;
}

// One average line over the slots that hold a positive value.
void PaintAverage(GLBatch& shapes, const std::vector<BondBar>& bars, int32_t first, int32_t slots, float spacing,
                  float left, const pane::PriceScale& scale, float BondBar::*field, const GLColor& colour)
{
    // Points gather until a value that is not positive ends the run; each run of two or more
    // becomes its own strip, so the line breaks at a gap rather than falling to zero. Values 10,
    // 11, 0, 12, 13 give two strips, and a lone value between two gaps draws nothing. The caller
    // keeps first + slots within the bars.
    GLPointList points;
    points.reserve(size_t(slots));
    for (int32_t i = 0; i < slots; ++i) {
        const float v = bars[size_t(first + i)].*field;
        if (!(v > 0)) {
            if (points.size() > 1)
                shapes.LineStrip(points, 1, colour);
            points.clear();
            continue;
        }
        points.push_back({ left + (float(i) + 0.5f) * spacing, scale.Y(v) });
    }
    if (points.size() > 1)
        shapes.LineStrip(points, 1, colour);
}

// False without a panel, and without bars, when the no-data text is
// stamped over the panel instead of the charts.
bool PaintableOrNoData(VisualComponent* panel, const std::vector<BondBar>& bars, VCLabel* noData)
{
    if (!panel)
        return false;
    if (!bars.empty())
        return true;
    PaintStampAt(noData, noData ? noData->Caption : std::string(), panel->Left, panel->Top, panel->Width,
                 panel->Height);
    return false;
}

} // namespace

void AnalyseCBInductionUI::PaintEventBands(VisualComponent* panel, int32_t first, int32_t slots, pane::PaneClip& clip)
{
    if (!bondStrategy || slots <= 0)
        return;
    const GameCenter::ConvertibleBondStrategy& s = *bondStrategy;
    // Dates 10005, 10006, 10007, the period 10008 to 10009 and date 10010,
    // each with its colour and event text.
    struct Band {
        // Slots count from the left of the view; -1 means the date was not found in it. The label
        // keeps the event's own slot, since a band cut off at the view's edge is not centred on
        // it.
        int32_t start { -1 }, end { -1 }, label { -1 };
    };
    std::array<Band, kPaintBands> bands {};
    const std::string* dates[kPaintBands] = { &s.text10005, &s.text10006, &s.text10007, nullptr, &s.text10010 };
    const int32_t last = visibleCount - 1;
    for (int32_t i = 0; i < slots; ++i) {
        const std::string& day = bars[size_t(first + i)].dateText;
        // A single date needs a bar with exactly its text: a day without a bar in view gets no
        // band. A match in slot 2 gives a band from max(2 - 5, 0) = 0 to 7, with the name at 2.
        for (size_t k = 0; k < bands.size(); ++k)
            if (dates[k] && *dates[k] == day)
                bands[k] = { std::max(i - kPaintBandReach, 0), std::min(i + kPaintBandReach, last), i };
        Band& period = bands[kPaintPeriodBand];
        // The period starts at the first bar on or after its opening date, which is slot 0 when
        // the view begins inside the period. Dates compare as text, so this order needs both sides
        // in one fixed-width form with the year first.
        if (!s.text10008.empty() && period.start < 0 && day >= s.text10008) {
            period.start = std::max(i - kPaintBandReach, 0);
            period.label = i;
        }
        // The end moves on with each bar up to the closing date. When the first bar found already
        // lies past that date, the end stays -1 and the band is not drawn. A period over slots 10
        // to 20 of a long view gives a band from 5 to 25.
        if (!s.text10009.empty() && period.start >= 0 && day <= s.text10009)
            period.end = std::min(i + kPaintBandReach, last);
    }
    // The indicator panel paints its own ground after this chart, so the
    // bands and their event names stay on the candle chart.
    const float top = float(panel->Top);
    const float bottom = float(panel->Top + panel->Height);
    const float left = float(panel->Left);
    clip.Outside();
    for (size_t k = 0; k < bands.size(); ++k) {
        const Band& band = bands[k];
        if (band.start < 0 || band.end < 0)
            continue;
        GLColoredList& list = m_bandLists[k];
        list.clear();
        pane::AppendColumn(list, left + (float(band.start) + 0.5f - kPaintBodyShare / 2) * barSpacing,
                           left + (float(band.end) + 0.5f + kPaintBodyShare / 2) * barSpacing, top, bottom,
                           kPaintBandColours[k]);
        GLDrawColoredTriangles(list);
        if (nameLabel)
            PaintStampAt(nameLabel, GetText(kPaintEventTexts[k]),
                         int32_t(left + (float(band.label) + 0.5f) * barSpacing) - nameLabel->Width / 2,
                         panel->Top + panel->Height - 2 * nameLabel->Height, nameLabel->Width, nameLabel->Height);
    }
    clip.Inside();
}

void AnalyseCBInductionUI::DrawMainChart(VisualComponent* panel)
{
    if (!PaintableOrNoData(panel, bars, noDataLabel))
        return;
    // Made before the pane's clip and so destroyed after it: the caller's clip comes back last,
    // also when the function returns early below.
    PaintUnclipped unclipped;
    // The legend of the chosen candle over the chart.
    if (VCHTMLViewer* legend = subDescriptionViewers[0])
        legend->Draw();
    const int32_t first = FirstVisible();
    const int32_t slots = SlotsWithBars();
    const float span = ranges.priceTop - ranges.priceBottom;
    // The span divides the height below and the slots index the bars, so nothing is plotted
    // without them; the negated tests stop a NaN as well.
    if (slots <= 0 || !(span > 0) || !(barSpacing > 0))
        return;
    pane::PaneClip clip(panel);
    const float left = float(panel->Left), top = float(panel->Top), height = float(panel->Height);
    // The last figure is pixels per unit of price: 200 pixels over prices 100 to 120 give 10.
    const pane::PriceScale scale { top, ranges.priceTop, height / span };

    // The price grid and its labels at the right edge.
    for (const BondPriceLabel& label : ranges.priceLabels)
        pane::GridLine(clip, panel, top + float(label.offset));

    GLColoredList candles;
    candles.reserve(size_t(slots) * 12);
    const float body = barSpacing * kPaintBodyShare;
    pane::DividerSpacing spacing(dateLabel);
    pane::DividerLines dividers;
    pane::PeriodLabels periods;
    for (int32_t i = 0; i < slots; ++i) {
        const BondBar& bar = bars[size_t(first + i)];
        // Counted from the panel's left edge: the candles and dividers add that edge themselves,
        // while the period labels take the bare offset because their Draw is given the panel.
        const float xo = (float(i) + 0.5f) * barSpacing;
        pane::AppendCandle(candles, left + xo, body, bar, scale);
        if (spacing.Step(barSpacing, bar.axisLabel)) {
            dividers.Add(left + xo, top, top + height);
            periods.Add(xo, bar.axisLabel);
        }
    }
    dividers.Draw(clip.Shapes());
    // Painted after the dividers and before the candles, so the tinted bands lie under the candles
    // and averages.
    PaintEventBands(panel, first, slots, clip);
    clip.Shapes().Triangles(candles);
    PaintAverage(clip.Shapes(), bars, first, slots, barSpacing, left, scale, &ChartBar::ma20,
                 pane::PaletteColour(ChartPalette::kAverage5 + 2));
    PaintAverage(clip.Shapes(), bars, first, slots, barSpacing, left, scale, &ChartBar::ma240,
                 pane::PaletteColour(ChartPalette::kAverage5 + 5));

    // The highest high and the lowest low of the view, boxed beside their candle.
    if (markLabel) {
        // The indexes count from the first visible bar and come from the last scale update; the
        // limit to slots - 1 keeps them on a bar when fewer are in view now.
        const int32_t hi = std::min(ranges.highestIndex, slots - 1), lo = std::min(ranges.lowestIndex, slots - 1);
        const BondBar& high = bars[size_t(first + hi)];
        const BondBar& low = bars[size_t(first + lo)];
        const int32_t w = markLabel->Width, h = markLabel->Height;
        auto place = [&](int32_t slot, float price, bool above) {
            const float x = left + (float(slot) + 0.5f) * barSpacing;
            // The box opens to the right of the candle's centre and flips left when it would cross
            // the panel's edge: with the edge at 200, a box 40 wide at 190 moves to 150. Its
            // height is held inside the panel, above a high and under a low.
            const int32_t bx = x + float(w) > left + float(panel->Width) ? int32_t(x) - w : int32_t(x);
            const int32_t by = above ? std::max(int32_t(top), int32_t(scale.Y(price)) - h)
                                     : std::min(int32_t(top + height) - h, int32_t(scale.Y(price)));
            clip.Outside();
            PaintStampAt(markLabel, GetText(kPaintNumber, price), bx, by, w, h);
            clip.Inside();
        };
        place(hi, high.high, true);
        // A candle that is both the highest and the lowest, such as the only one in view, gets
        // just the mark of its high.
        if (lo != hi)
            place(lo, low.low, false);
    }
    for (const BondPriceLabel& label : ranges.priceLabels) {
        if (!numLabel)
            break;
        clip.Outside();
        PaintStampAt(numLabel, label.text, panel->Left + panel->Width + kPaintScaleGap,
                     panel->Top + label.offset - numLabel->Height / 2, numLabel->Width, numLabel->Height);
        clip.Inside();
    }
    periods.Draw(dateLabel, panel, clip);

    // The cross-hair with its date and price boxes.
    if (selectionActive) {
        const float cx = left + float(crosshairX), cy = top + float(crosshairY);
        clip.Shapes().Line(cx, top, cx, top + height, 1, pane::GridGrey);
        clip.Shapes().Line(left, cy, left + float(panel->Width), cy, 1, pane::GridGrey);
        clip.Outside();
        if (xLabel) {
            const int32_t w = xLabel->Width;
            // Centred on the cross-hair, then pushed inside the panel: with a panel 300 wide from
            // 0 and a box of 60, a pointer at 290 gives min(260, 240) = 240. The left edge wins if
            // the box is wider than the panel.
            const int32_t bx = std::max(panel->Left, std::min(int32_t(cx) - w / 2, panel->Left + panel->Width - w));
            // The date box sits under the indicator panel, clear of its plots.
            const VisualComponent* below = panel == fullChartPanel ? fullVolumePanel : volumePanel;
            const int32_t by = below ? below->Top + below->Height : panel->Top + panel->Height;
            PaintStampAt(xLabel, xLabel->Caption, bx, by, w, xLabel->Height);
        }
        if (yLabel)
            PaintStampAt(yLabel, yLabel->Caption, panel->Left + panel->Width,
                         std::max(panel->Top, int32_t(cy) - yLabel->Height / 2), yLabel->Width, yLabel->Height);
        clip.Inside();
    }
}

void AnalyseCBInductionUI::DrawSubCharts(VisualComponent* panel)
{
    if (!PaintableOrNoData(panel, bars, noDataLabel))
        return;
    PaintUnclipped unclipped;
    VCHTMLViewer* viewer = subDescriptionViewers[1];
    const float half = float(panel->Height) * 0.5f;
    const float legend = viewer ? float(viewer->Height) : 0.0f;
    const float plot = half - legend;
    const int32_t slots = SlotsWithBars();
    for (int32_t h = 0; h < 2; ++h) {
        const int32_t kind = h == 0 ? upperKind : lowerKind;
        const float top = float(panel->Top) + (h == 0 ? 0.0f : half);
        // The legends are drawn before the test for slots, so they show even when nothing can be
        // plotted. One viewer serves both halves by showing each kind's document for this block
        // alone; a kind without one keeps the current document. The local named legend hides the
        // height of that name, which applies again below.
        if (viewer) {
            HTMLDocument* doc = KindDocument(kind);
            VCHTMLViewer::ShownForDrawing legend(*viewer, doc ? doc : viewer->GetDocument());
            DrawControlPlaced(viewer, panel->Left, int32_t(top));
        }
        if (slots <= 0 || !(plot > 0) || !(barSpacing > 0))
            continue;
        // The painters add the panel's top themselves, so they get an offset from it. For a panel
        // at 400 that is 200 high with a legend of 20, the lower half passes 500 + 20 - 400 = 120
        // and has 80 left to plot in.
        const int32_t origin = int32_t(top + legend) - panel->Top;
        // The kind's axis texts stand right of the panel.
        const int32_t labelLeft = numLabel ? numLabel->Left : 0;
        // The bond and volume painters read the horizontal place of their axis text from the label
        // itself, so it is moved before they run.
        if (numLabel)
            numLabel->Left = panel->Left + panel->Width + kPaintScaleGap;
        // The lower half shows the bond's candles and the stock's volume as
        // a legend over an empty plot.
        if (kind == 0 && h == 0 && selectedBondId.empty())
            // A stock with no bond: the half says so rather than stay blank.
            PaintStampAt(noDataLabel, GetText(kPaintNoData), panel->Left, panel->Top + origin, panel->Width,
                         int32_t(plot));
        else if (kind == 0 && h == 0)
            PaintBondCandleChart(panel, origin, plot);
        else if (kind == 1 && h == 0)
            PaintStockVolumeChart(panel, origin, plot);
        else if (kind == 15)
            PaintBondVolumeChart(panel, origin, plot);
        else
            PaintKindChart(kind, panel, origin, plot);
        // Every branch above comes through here, also kinds 0 and 1 in the lower half:
        // PaintKindChart turns them down and leaves the plot empty.
        if (numLabel)
            numLabel->Left = labelLeft;
    }
}

void AnalyseCBInductionUI::PaintBondCandleChart(VisualComponent* panel, int32_t origin, float height)
{
    // Without a bond price in view there is no scale: no marks, no texts.
    const float span = ranges.bondPriceTop - ranges.bondPriceBottom;
    if (!ranges.bondPricesInView || !(span > 0))
        return;
    const int32_t first = FirstVisible(), slots = SlotsWithBars();
    const float left = float(panel->Left), plotTop = float(panel->Top + origin);
    pane::PaneClip clip(panel->Left, panel->Top + origin, panel->Width, int32_t(std::ceil(height)));
    const pane::PriceScale scale { plotTop, ranges.bondPriceTop, height / span };
    // One list is shared by the block painters, so each clears it before use and draws it before
    // the next painter runs.
    subBlocks.clear();
    for (int32_t i = 0; i < slots; ++i) {
        const BondBar& bar = bars[size_t(first + i)];
        if (!(bar.bondClose > 0))
            continue;
        pane::AppendCandle(
            subBlocks, left + (float(i) + 0.5f) * barSpacing, barSpacing * kPaintBodyShare, bar.bondOpen, bar.bondHigh,
            bar.bondLow, bar.bondClose, [&](float v) { return scale.Y(v); }, pane::ThinBody::UnderOne);
    }
    clip.Shapes().Triangles(subBlocks);
    PaintAverage(clip.Shapes(), bars, first, slots, barSpacing, left, scale, &BondBar::bondMa5,
                 pane::PaletteColour(ChartPalette::kAverage5));
    PaintAverage(clip.Shapes(), bars, first, slots, barSpacing, left, scale, &BondBar::bondMa20,
                 pane::PaletteColour(ChartPalette::kAverage5 + 2));
    clip.Outside();
    if (numLabel)
        PaintStampAt(numLabel, GetText(kPaintNumber, ranges.bondPriceTop), numLabel->Left, int32_t(plotTop),
                     numLabel->Width, numLabel->Height);
}

// Volume columns under a top of `topValue`, coloured by `colour`.
template<typename Volume, typename Colour>
void AnalyseCBInductionUI::PaintVolumeColumns(VisualComponent* panel, int32_t origin, float height, int32_t topValue,
                                              Volume volume, Colour colour)
{
    // The heights below divide by this top, so a zero leaves the plot empty, without an axis text.
    if (topValue <= 0)
        return;
    const int32_t first = FirstVisible(), slots = SlotsWithBars();
    const float left = float(panel->Left), plotTop = float(panel->Top + origin);
    pane::PaneClip clip(panel->Left, panel->Top + origin, panel->Width, int32_t(std::ceil(height)));
    subBlocks.clear();
    for (int32_t i = 0; i < slots; ++i) {
        const BondBar& bar = bars[size_t(first + i)];
        const float v = float(volume(bar));
        if (!(v > 0))
            continue;
        const float xo = left + (float(i) + 0.5f) * barSpacing;
        const float w = barSpacing * kPaintBodyShare * 0.5f;
        // A volume of 500 under a top of 2000 in a plot 80 high starts 60 down and is 20 tall.
        pane::AppendColumn(subBlocks, xo - w, xo + w, plotTop + height * (1 - v / float(topValue)), plotTop + height,
                           colour(bar));
    }
    clip.Shapes().Triangles(subBlocks);
    clip.Outside();
    if (numLabel)
        PaintStampAt(numLabel, GetText(kPaintInteger, topValue), numLabel->Left, int32_t(plotTop), numLabel->Width,
                     numLabel->Height);
}

void AnalyseCBInductionUI::PaintStockVolumeChart(VisualComponent* panel, int32_t origin, float height)
{
    PaintVolumeColumns(
        panel, origin, height, ranges.volumeTop, [](const BondBar& bar) { return bar.volume; },
        [](const BondBar& bar) { return pane::ChangeColour(bar.close, bar.open); });
}

void AnalyseCBInductionUI::PaintBondVolumeChart(VisualComponent* panel, int32_t origin, float height)
{
    PaintVolumeColumns(
        panel, origin, height, ranges.bondVolumeTop, [](const BondBar& bar) { return bar.bondVolume; },
        [](const BondBar&) { return kPaintBondVolume; });
}
