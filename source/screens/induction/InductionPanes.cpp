// The induction screen's indicator panes: volume, MACD, KD and RSI with
// their overbought and oversold shading, DMI, the institutional and
// indicator columns, BIAS, ATR and the breakout blocks. Each pane gathers
// its columns, lines and shading and draws each kind once, inside the pane
// control; its value labels are stamped with "NumLabel".
#include "screens/induction/AnalyseInductionUI.h"

#include "chart/PaneDrawing.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCLabel.h"
#include "ui/ChartPalette.h"

#include <cmath>

namespace {

// Draws each indicator pane in one pass over the visible slots. Grid lines and value labels come
// first; columns, separators and line points are gathered in a PaneFrame and drawn after the walk.
// A painter stops early when its range is flat, since the value-to-pixel formulas divide by that
// range. The scales are members that ComputeScales fills for the current window, so it has to run
// before painting. The painters share m_numLabel, and some change its position or colour before
// they stamp with it.
constexpr int32_t kInductionPaneValueText = 9;
constexpr int32_t kInductionPaneIntText = 16; // plain "%d": a figure keeps its sign and no padding
// Share of a slot's width that a column fills; the rest is the gap between neighbouring columns.
constexpr float kInductionColumnShare = 0.75f;
constexpr float kInductionPaneSlack = 0.5f;
constexpr float kInductionPaneLot = 1000.0f;
constexpr float kInductionOverbought = 80, kInductionOversold = 20;
constexpr GLColor kInductionAtr { 0.90980393f, 0.96078432f, 0.53725493f, 1 };
constexpr GLColor kInductionWhite { 1, 1, 1, 1 };

// Which slots a painter walks: all, up to the chart's width, or up to it
// with half a pixel to spare.
enum class InductionCull { None, Width, WidthSlack };

} // namespace

// One painter call's geometry and the shapes it gathers.
struct AnalyseInductionUI::PaneFrame {
    // The pane must not be null, as the initialisers dereference it; each painter tests it first.
    // Unclipped runs inside the initialiser of clip, so the canvas clip is cleared before clip is
    // built and before a label is stamped. Members are initialised in the order they are declared,
    // not the order written here.
    PaneFrame(AnalyseInductionUI& screen, VisualComponent* pane, int32_t yOffset, float height)
        : s(screen)
        , p(pane)
        , clip(Unclipped(pane))
        , paneTop(float(pane->Top + yOffset))
        , h(height)
        , start(screen.WindowStart())
        , label(dynamic_cast<VCLabel*>(screen.m_numLabel))
        , spacing(dynamic_cast<VCLabel*>(screen.m_dateLabel))
    {
    }
    // The labels lie beside the pane: the control's own clip comes off; the
    // pane clip keeps the shapes inside it.
    static VisualComponent* Unclipped(VisualComponent* pane)
    {
        pane->Canvas.SetClipRect(nullptr);
        return pane;
    }
    // Centre of slot i in the pane's own horizontal coordinates: with bars 8 wide, slot 2 lies 20
    // to the right of the pane's left edge.
    float X(int32_t i) const { return float(p->Left) + (float(i) + 0.5f) * s.barWidth; }
    // The bar of slot i, or null past the bars or culled.
    const InductionChartBar* Bar(int32_t i, InductionCull cull, int64_t* index = nullptr) const
    {
        // The left edge is measured from the pane, not the screen, so it compares directly with
        // ChartWidth. A slot that is only partly past the right border is kept.
        const float left = float(i) * s.barWidth, width = s.ChartWidth();
        if ((cull == InductionCull::Width && left > width) ||
            (cull == InductionCull::WidthSlack && left > width + kInductionPaneSlack))
            return nullptr;
        // The sum is made in 64 bits and checked at both ends, so a window that starts before the
        // first bar or runs past the last gives null for those slots.
        const int64_t at = int64_t(start) + i;
        if (at < 0 || at >= int64_t(s.bars.size()))
            return nullptr;
        // The index is written only when a bar is returned; on null the caller's variable keeps
        // its old value.
        if (index)
            *index = at;
        return &s.bars[size_t(at)];
    }
    void Grid(float y, const std::string& caption)
    {
        pane::GridLine(clip, p, y);
        pane::DrawLabelAt(label, caption, y, clip);
    }
    // The month separator of a walked slot.
    void Separator(int32_t i, const std::string& axisLabel)
    {
        // The step is asked once for each slot a painter accepts, from left to right, because
        // spacing carries its state from slot to slot. The separator runs the full height of the
        // pane.
        if (spacing.Step(s.barWidth, axisLabel))
            dividers.Add(X(i), paneTop, paneTop + h);
    }
    void Column(float x, float y1, float y2, pane::Rgba colour)
    {
        // With bars 8 wide, half is 3, so the column is 6 wide and leaves 2 free before the next
        // one.
        const float half = 0.5f * kInductionColumnShare * s.barWidth;
        pane::AppendColumn(columns, x - half, x + half, y1, y2, colour);
    }
    // A column from the zero line: up for a value above 0, down below it.
    void ZeroColumn(float x, double v, double top, double bottom, bool integer)
    {
        // Splits the height at the zero line, so top and bottom must differ; callers return before
        // this on a flat range. For 100 to -100 over 80 pixels, both parts are 40.
        const double zeroOffset = top * h / (top - bottom), belowZero = -bottom * h / (top - bottom);
        // An integer series needs at least 1 to rise, while a real one such as the MACD oscillator
        // rises from any value above 0.
        if (integer ? v >= 1 : v > 0) {
            // The length is cut to whole pixels, and a column shorter than one pixel is left out.
            // In a 40 pixel upper part with top 100, a value of 50 gives 20, drawn from 20 to 40
            // below the pane's top, and a value of 1 gives 0.4, so nothing.
            const int32_t length = int32_t(v * zeroOffset / top);
            if (length > 0)
                Column(x, paneTop + float(int32_t(zeroOffset - length)),
                       paneTop + float(int32_t(zeroOffset - length) + length), pane::Rising);
        } else if (v < 0) {
            // Both v and bottom are negative here, so the length comes out positive: -50 on a
            // bottom of -100 with 40 pixels gives 20, drawn downwards from the zero line.
            const int32_t length = int32_t(v * belowZero / bottom);
            if (length > 0)
                Column(x, paneTop + float(int32_t(zeroOffset)), paneTop + float(int32_t(zeroOffset) + length),
                       pane::Falling);
        }
    }
    // Separators under the columns, the columns, then the lines in order.
    void Finish(std::initializer_list<std::pair<const GLPointList*, GLColor>> lines)
    {
        // The order of the calls is the stacking order: later shapes cover earlier ones, so the
        // lines stay visible over the columns.
        dividers.Draw(clip.Shapes());
        if (!columns.empty())
            clip.Shapes().Triangles(columns);
        // The pairs hold pointers to the caller's lists, which have to live until this call
        // returns. An empty list is skipped, so a painter may pass a line it never filled.
        for (const auto& [points, colour] : lines)
            if (!points->empty())
                pane::DrawLine(clip.Shapes(), *points, colour);
    }

    // The range's top and bottom values on the pane's edges; false for a
    // flat range, which draws nothing more.
    bool EdgeGrid(float top, float bottom)
    {
        // The edges are cut to whole pixels, and both labels are stamped even when the range is
        // flat, so the pane still shows its value.
        Grid(float(int32_t(paneTop)), pane::Format("%.02f", top));
        Grid(float(int32_t(paneTop + h)), pane::Format("%.02f", bottom));
        return top != bottom;
    }
    // One line of `value` on the range `top` to `bottom`, from the second
    // bar on; nothing but the grid on a flat range.
    void RangeLine(float InductionChartBar::*value, float top, float bottom, GLColor colour)
    {
        // Guards the division by the range below; the caller has stamped its grid by now.
        if (top == bottom)
            return;
        GLPointList line;
        for (int32_t i = 0; i < s.visibleCount; ++i) {
            int64_t at = 0;
            const InductionChartBar* b = Bar(i, InductionCull::WidthSlack, &at);
            if (!b)
                continue;
            // The test is on the index in the whole series, not the slot: only the very first bar
            // is left without a point, and it still takes part in the separators. A window
            // starting at bar 40 has a point in its first slot.
            if (at >= 1)
                line.push_back({ X(i), paneTop + (top - b->*value) * h / (top - bottom) });
            Separator(i, b->axisLabel);
        }
        Finish({ { &line, colour } });
    }

    AnalyseInductionUI& s;
    VisualComponent* p;
    pane::PaneClip clip;
    float paneTop;
    float h;
    int32_t start;
    VCLabel* label;
    pane::DividerSpacing spacing;
    pane::DividerLines dividers;
    GLColoredList columns;
};

void AnalyseInductionUI::PaintVolumePane(VisualComponent* pane, int32_t yOffset, float height)
{
    if (!pane)
        return;
    PaneFrame f(*this, pane, yOffset, height);
    // Three rows at the top, middle and bottom: a volumeTop of 3000 is labelled 3000, 1500 and 0.
    for (int32_t j = 0; j < 3; ++j)
        f.Grid(float(pane->Top + int32_t(float(j) * height * 0.5f + float(yOffset))),
               pane::FormatInt(int64_t(volumeTop - double(j) * volumeTop / 2)));
    // Comes after the labels, so a scale without height still shows them, and before the walk,
    // which divides by volumeTop.
    if (volumeTop <= 0)
        return;
    for (int32_t i = 0; i < visibleCount; ++i) {
        int64_t at = 0;
        const InductionChartBar* b = f.Bar(i, InductionCull::Width, &at);
        if (!b)
            continue;
        // Share counts are turned into lots of 1000 to match the unit of volumeTop, which
        // ComputeScales converts in the same way: 2500 shares are drawn as 2.5.
        const float v = b->volumeInShares ? float(b->volume) / kInductionPaneLot : float(b->volume);
        pane::Rgba colour = pane::Unchanged;
        // The comparison uses the previous bar of the series, even if it lies left of the window,
        // so scrolling does not recolour the first visible column. The series' first bar has no
        // predecessor and stays unchanged in colour.
        if (at > 0) {
            const float before = bars[size_t(at - 1)].close;
            colour = pane::ChangeColour(b->close, before);
        }
        f.Column(f.X(i), f.paneTop + float((volumeTop - double(v)) * height / volumeTop), f.paneTop + height, colour);
        f.Separator(i, b->axisLabel);
    }
    f.Finish({});
}

void AnalyseInductionUI::PaintMacdPane(VisualComponent* pane, int32_t yOffset, float height)
{
    if (!pane)
        return;
    PaneFrame f(*this, pane, yOffset, height);
    if (!f.EdgeGrid(macdTop, macdBottom))
        return;
    // Distance of the zero line from the pane's top, by the same formula as ZeroColumn, so the
    // line and the feet of the columns agree to within a pixel.
    const double zeroOffset = double(macdTop) * height / double(macdTop - macdBottom);
    f.Grid(f.paneTop + float(zeroOffset), "0");
    GLPointList signal, dif;
    auto y = [&](float v) { return f.paneTop + (macdTop - v) * height / (macdTop - macdBottom); };
    for (int32_t i = 0; i < visibleCount; ++i) {
        const InductionChartBar* b = f.Bar(i, InductionCull::None);
        if (!b)
            continue;
        f.ZeroColumn(f.X(i), b->macdOsc, macdTop, macdBottom, false);
        signal.push_back({ f.X(i), y(b->macdSignal) });
        // DIF is not stored in the bar but rebuilt as signal plus oscillator: 1.2 and 0.3 give
        // 1.5. ComputeScales takes the same sum into the range.
        dif.push_back({ f.X(i), y(b->macdSignal + b->macdOsc) });
        f.Separator(i, b->axisLabel);
    }
    f.Finish({ { &signal, pane::PaletteColour(ChartPalette::kMacdSignal) },
               { &dif, pane::PaletteColour(ChartPalette::kMacdDif) } });
}

// The KD and RSI panes: two lines on a fixed scale, each shaded where it
// lies beyond 80 (red) or 20 (green).
void AnalyseInductionUI::PaintOscillator(VisualComponent* pane, int32_t yOffset, float height, bool rsi)
{
    if (!pane)
        return;
    auto* label = dynamic_cast<VCLabel*>(m_numLabel);
    // The shared label is moved to the pane's right edge before the first Grid call, since Grid
    // stamps the label where it stands. KD leaves the position as it finds it.
    if (rsi && label)
        label->Left = pane->Left + pane->Width;
    PaneFrame f(*this, pane, yOffset, height);
    const float top = rsi ? rsiTop : kdTop, bottom = rsi ? rsiBottom : kdBottom, span = top - bottom;
    const float gridTop = float(pane->Top + yOffset);
    // The rows fall on the thresholds of each scale. RSI runs from 100 to 0, so fifths 1 and 4 are
    // 80 and 20; KD runs from 110 to -10, so its quarters are 80, 50 and 20.
    if (rsi) {
        for (int32_t e : { 1, 4 })
            f.Grid(gridTop + float(int32_t(float(e) * height / 5)), pane::Format("%.02f", top - float(e) * span / 5));
    } else {
        for (int32_t i = 1; i <= 3; ++i)
            f.Grid(gridTop + float(int32_t(float(i) * height * 0.25f)),
                   pane::Format("%.02f", top - float(i) * span / 4));
    }
    if (span == 0)
        return;
    if (rsi)
        f.Grid(f.paneTop + 0.5f * height, pane::Format("%.02f", bottom + 0.5f * span));
    // Gives an offset from the pane's top, not a canvas position; paneTop is added where a point
    // is stored. On the KD scale 80 lies at a quarter of the height and 20 at three quarters.
    auto r = [&](float v) { return (1 - (v - bottom) / span) * height; };
    const float r80 = r(kInductionOverbought), r20 = r(kInductionOversold);
    // Each of the two lines has its own fill for each zone, because a fill carries its state from
    // one bar to the next and the lines cross the thresholds at different bars.
    pane::ZoneFill above[2] = { { true, kInductionOverbought, pane::RisingZone },
                                { true, kInductionOverbought, pane::RisingZone } };
    pane::ZoneFill below[2] = { { false, kInductionOversold, pane::FallingZone },
                                { false, kInductionOversold, pane::FallingZone } };
    GLPointList lines[2];
    const float x0 = float(pane->Left);
    for (int32_t i = 0; i < visibleCount; ++i) {
        const InductionChartBar* b = f.Bar(i, InductionCull::None);
        if (!b)
            continue;
        // Kept relative to the pane, because Advance receives the pane's left edge separately;
        // adding x0 here would count it twice.
        const float xo = (float(i) + 0.5f) * barWidth;
        const float v[2] = { rsi ? b->rsiShort : b->k, rsi ? b->rsiLong : b->d };
        // Every fill is advanced on every bar, also when the value lies outside its zone, and in
        // slot order.
        for (int32_t k = 0; k < 2; ++k) {
            lines[k].push_back({ x0 + xo, f.paneTop + r(v[k]) });
            above[k].Advance(x0, f.paneTop, xo, v[k], r(v[k]), r80);
            below[k].Advance(x0, f.paneTop, xo, v[k], r(v[k]), r20);
        }
        // KD marks every labelled bar; RSI keeps the date label's spacing.
        if (rsi ? f.spacing.Step(barWidth, b->axisLabel) : !b->axisLabel.empty())
            f.dividers.Add(x0 + xo, f.paneTop + height / 5, f.paneTop + 4 * height / 5);
    }
    // Finish is not used here, because the shading has to go between the separators and the lines:
    // drawn later it would tint the lines, drawn earlier it would lie under the separators.
    f.dividers.Draw(f.clip.Shapes());
    for (const pane::ZoneFill* zone : { &above[0], &above[1], &below[0], &below[1] })
        if (!zone->Vertices().empty())
            pane::DrawStrip(f.clip.Shapes(), zone->Vertices());
    const size_t colours[2] = { rsi ? ChartPalette::kRsiShort : ChartPalette::kKdK,
                                rsi ? ChartPalette::kRsiLong : ChartPalette::kKdD };
    for (int32_t k = 0; k < 2; ++k)
        if (!lines[k].empty())
            pane::DrawLine(f.clip.Shapes(), lines[k], pane::PaletteColour(colours[k]));
}

void AnalyseInductionUI::PaintKdPane(VisualComponent* pane, int32_t yOffset, float height)
{
    PaintOscillator(pane, yOffset, height, false);
}

void AnalyseInductionUI::PaintRsiPane(VisualComponent* pane, int32_t yOffset, float height)
{
    PaintOscillator(pane, yOffset, height, true);
}

void AnalyseInductionUI::PaintDmiPane(VisualComponent* pane, int32_t yOffset, float height)
{
    if (!pane)
        return;
    PaneFrame f(*this, pane, yOffset, height);
    if (!f.EdgeGrid(dmiTop, dmiBottom))
        return;
    f.Grid(f.paneTop + 0.5f * height, pane::Format("%.02f", dmiBottom + (dmiTop - dmiBottom) * 0.5f));
    GLPointList lines[3];
    auto y = [&](float v) { return f.paneTop + (dmiTop - v) * height / (dmiTop - dmiBottom); };
    for (int32_t i = 0; i < visibleCount; ++i) {
        const InductionChartBar* b = f.Bar(i, InductionCull::None);
        // A bar with none of the three above 0 adds no point and no separator. If one is positive,
        // all three points are added; a zero, which ComputeScales leaves out of the range, may
        // then fall below dmiBottom, where the pane clip cuts it.
        if (!b || (b->plusDi <= 0 && b->minusDi <= 0 && b->adx <= 0))
            continue;
        lines[0].push_back({ f.X(i), y(b->plusDi) });
        lines[1].push_back({ f.X(i), y(b->minusDi) });
        lines[2].push_back({ f.X(i), y(b->adx) });
        f.Separator(i, b->axisLabel);
    }
    f.Finish({ { &lines[0], pane::PaletteColour(ChartPalette::kPlusDi) },
               { &lines[1], pane::PaletteColour(ChartPalette::kMinusDi) },
               { &lines[2], pane::PaletteColour(ChartPalette::kAdx) } });
}

namespace {

// A series pane's columns: the value of each bar by `value`, on a scale of
// `top` to `bottom` held in doubles, so an amount past 32 bits keeps its
// height against the others.
template <typename Frame, typename Value>
void SeriesColumns(Frame& f, int32_t visibleCount, float height, double top, double bottom, Value value,
                   const GLPointList* extra, GLPointList& hedging)
{
    // Used only for the hedging points; the caller has already ruled out a span of 0.
    const double span = top - bottom;
    for (int32_t i = 0; i < visibleCount; ++i) {
        const InductionChartBar* b = f.Bar(i, InductionCull::Width);
        if (!b)
            continue;
        f.ZeroColumn(f.X(i), value(*b), top, bottom, true);
        // Only whether extra is null matters: its points are never read, and the new ones go into
        // hedging.
        if (extra)
            hedging.push_back({ f.X(i), f.paneTop + float((top - double(b->selfHedging)) * height / span) });
        f.Separator(i, b->axisLabel);
    }
}

} // namespace

// Columns of an integer series from its zero line; the mainforce and
// indicator panes draw their grid in the control's own rows.
void AnalyseInductionUI::PaintSeriesPane(VisualComponent* pane, int32_t yOffset, float height, int32_t top,
                                         int32_t bottom, int32_t ChartBar::*field, bool controlGrid,
                                         const GLPointList* extra)
{
    if (!pane)
        return;
    PaneFrame f(*this, pane, yOffset, height);
    // In floats: a scale of the 32-bit limits spans more than 32 bits.
    const float span = float(top) - float(bottom);
    // Between symmetric bounds this is half the height. The flat case is given 0 here because the
    // edge labels below are still to be stamped before the return.
    const float zeroOffset = top != bottom ? float(top) * height / span : 0;
    // The control's own rows come from Top and Height and ignore yOffset and height, which the
    // columns still follow.
    if (controlGrid) {
        f.Grid(float(pane->Top), pane::FormatInt(top));
        f.Grid(float(pane->Top + pane->Height), pane::FormatInt(bottom));
    } else {
        f.Grid(float(int32_t(f.paneTop)), PaneBoundText(top));
        f.Grid(float(int32_t(f.paneTop + height)), PaneBoundText(bottom));
    }
    if (top == bottom)
        return;
    f.Grid(controlGrid ? float(pane->Top + int32_t(zeroOffset)) : f.paneTop + zeroOffset, "0");
    // Stays empty unless extra was passed, and Finish then draws no line for it.
    GLPointList hedging;
    SeriesColumns(f, visibleCount, height, double(top), double(bottom),
                  [field](const InductionChartBar& b) { return double(b.*field); }, extra, hedging);
    f.Finish({ { &hedging, pane::PaletteColour(ChartPalette::kHedge) } });
}

void AnalyseInductionUI::PaintSeriesPane(VisualComponent* pane, int32_t yOffset, float height, double top,
                                         double bottom, double InductionChartBar::*field)
{
    // This overload serves series held as doubles in the bar; apart from the hedging line and the
    // control rows it follows the same steps as the 32-bit one.
    if (!pane)
        return;
    PaneFrame f(*this, pane, yOffset, height);
    // The quotient is worked out in doubles and narrowed only as a pixel distance, so large
    // amounts lose no precision before the division.
    const float zeroOffset = top != bottom ? float(top * height / (top - bottom)) : 0;
    f.Grid(float(int32_t(f.paneTop)), PaneBoundText(top));
    f.Grid(float(int32_t(f.paneTop + height)), PaneBoundText(bottom));
    if (top == bottom)
        return;
    f.Grid(f.paneTop + zeroOffset, "0");
    GLPointList hedging;
    SeriesColumns(f, visibleCount, height, top, bottom, [field](const InductionChartBar& b) { return b.*field; },
                  nullptr, hedging);
    f.Finish({ { &hedging, pane::PaletteColour(ChartPalette::kHedge) } });
}

std::string AnalyseInductionUI::PaneBoundText(double value) const
{
    // Limits only the printed text: a bound of 3000000000 reads 2147483647, while the columns keep
    // scaling by the full double.
    return pane::FormatInt(ClampedInt<int32_t>(value));
}

void AnalyseInductionUI::PaintMainforcePane(VisualComponent* pane, int32_t yOffset, float height)
{
    PaintSeriesPane(pane, yOffset, height, mainforceTop, mainforceBottom, &ChartBar::mainforceTotal, true,
                    nullptr);
}

void AnalyseInductionUI::PaintForeignPane(VisualComponent* pane, int32_t yOffset, float height)
{
    PaintSeriesPane(pane, yOffset, height, foreignTop, foreignBottom, &ChartBar::foreign, false, nullptr);
}

void AnalyseInductionUI::PaintInvestmentPane(VisualComponent* pane, int32_t yOffset, float height)
{
    PaintSeriesPane(pane, yOffset, height, investmentTop, investmentBottom, &ChartBar::investment, false,
                    nullptr);
}

void AnalyseInductionUI::PaintSelfEmployPane(VisualComponent* pane, int32_t yOffset, float height)
{
    // An empty list whose address alone switches the hedging line on. It is static and const, so
    // nothing is built per paint and nothing can be added to it.
    static const GLPointList withHedging;
    PaintSeriesPane(pane, yOffset, height, selfEmployTop, selfEmployBottom, &ChartBar::selfEmploy, false,
                    &withHedging);
}

void AnalyseInductionUI::PaintIndicatorValuePane(VisualComponent* pane, int32_t yOffset, float height)
{
    PaintSeriesPane(pane, yOffset, height, indicatorTop, indicatorBottom, &ChartBar::indicatorValue, true,
                    nullptr);
}

void AnalyseInductionUI::PaintBiasPane(VisualComponent* pane, int32_t yOffset, float height)
{
    if (!pane)
        return;
    // Set before the grid, whose labels are stamped with this same control. The colour is not put
    // back afterwards, so it stays for the next user of the label.
    if (auto* label = dynamic_cast<VCLabel*>(m_numLabel))
        label->Font.TextColor = { 1, 1, 1, 1 };
    PaneFrame f(*this, pane, yOffset, height);
    for (int32_t j = 0; j < 3; ++j)
        f.Grid(float(pane->Top + int32_t(float(j) * height * 0.5f + float(yOffset))),
               GetText(kInductionPaneIntText, int32_t(biasTop - float(j) * (biasTop - biasBottom) * 0.5f)));
    f.RangeLine(&ChartBar::bias, biasTop, biasBottom, pane::PaletteColour(ChartPalette::kBias));
}

void AnalyseInductionUI::PaintAtrPane(VisualComponent* pane, int32_t yOffset, float height)
{
    if (!pane)
        return;
    auto* label = dynamic_cast<VCLabel*>(m_numLabel);
    if (label)
        label->Font.TextColor = { 1, 1, 1, 1 };
    PaneFrame f(*this, pane, yOffset, height);
    for (int32_t j = 0; j < 3; ++j)
        f.Grid(float(pane->Top + (j * pane->Height) / 2),
               GetText(kInductionPaneValueText, double(atrTop - float(j) * (atrTop - atrBottom) * 0.5f)));
    f.RangeLine(&ChartBar::atr14, atrTop, atrBottom, kInductionAtr);
}

void AnalyseInductionUI::PaintBreakoutPane(VisualComponent* pane, int32_t yOffset, float height)
{
    // An inverted price range is turned away as well as a flat one, and this pane then shows no
    // labels either.
    if (!pane || priceTop - priceBottom <= 0)
        return;
    PaneFrame f(*this, pane, yOffset, height);
    const float span = priceTop - priceBottom;
    for (int32_t j = 0; j < 3; ++j)
        f.Grid(float(pane->Top + int32_t(float(j) * height * 0.5f + float(yOffset))),
               GetText(kInductionPaneIntText, int32_t(priceTop - float(j) * span * 0.5f)));
    auto y = [&](float v) { return f.paneTop + (priceTop - v) * height / span; };
    auto block = [&](float x, float a, float b, pane::Rgba colour) {
        // Pixel y grows downwards, so the smaller of the two is the upper edge, whichever price is
        // higher. The height is at least one pixel, which keeps a bar with an unchanged close
        // visible.
        const float y1 = std::min(y(a), y(b));
        f.Column(x, y1, y1 + std::max(1.0f, std::fabs(y(a) - y(b))), colour);
    };
    for (int32_t i = 0; i < visibleCount; ++i) {
        int64_t n = 0;
        const InductionChartBar* b = f.Bar(i, InductionCull::WidthSlack, &n);
        // A block spans from the previous close to this one, so the first bar of the series has
        // none.
        if (!b || n < 1)
            continue;
        const InductionChartBar& prev = bars[size_t(n - 1)];
        const pane::Rgba c = pane::ChangeColour(b->breakout, 0);
        block(f.X(i), b->close, prev.close, c);
        if (n >= 2) {
            const InductionChartBar& before = bars[size_t(n - 2)];
            // A reversal: the breakout changes sign and the close passes the one two bars back.
            // With closes 100, 95 and 103 and the sign going from negative to positive, the slot
            // gets a block from 95 to 103.
            if ((b->breakout > 0 && prev.breakout < 0 && b->close > before.close) ||
                (b->breakout < 0 && prev.breakout > 0 && before.close > b->close))
                block(f.X(i), prev.close, before.close, prev.breakout > 0 ? pane::Rising : pane::Falling);
        }
        f.Separator(i, b->axisLabel);
    }
    f.Finish({});
}
