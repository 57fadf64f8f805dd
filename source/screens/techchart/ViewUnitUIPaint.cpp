// The stock tile's drawing: the candle pane with its averages, markers and
// crosshair, the funds pane, the indicator pane through the chart kit, and
// the HTML lines (name with its two links, quote, bar info).
#include "screens/techchart/ViewUnitUI.h"

#include "chart/CandlePanel.h"
#include "chart/PaneDrawing.h"
#include "chart/StockInfo.h"
#include "chart/SubChartPainters.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/IndicatorPeriods.h"
#include "globalfunc/NumberFormat.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCPanel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/GLDraw.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int32_t kTileTextUp = 1, kTileTextDown = 2, kTileTextSame = 3;
constexpr int32_t kTileTextValue = 9;
constexpr int32_t kTileTextVolume = 16;
constexpr int32_t kTileTextFunds = 59;
constexpr int32_t kTileTextNameLink = 98;
constexpr int32_t kTileTextFlat = 110, kTileTextRise = 111, kTileTextFall = 112;
constexpr int32_t kTileTextColoured = 113;
constexpr int32_t kTileTextQuote = 114;
constexpr int32_t kTileTextMacd = 125, kTileTextKd = 126, kTileTextRsi = 127, kTileTextDmi = 131;
constexpr int32_t kTileTextVolumeCaption = 151;
// First of four consecutive ids, as is the entry id below. The offset 0 to 3 stands for the 5, 10,
// 20 and 60 bar averages, the order also used by kTileAveragePeriods, the value arrays and the
// palette indexes.
constexpr int32_t kTileTextAverageColour = 7001;
constexpr int32_t kTileTextAverageEntry = 7101;
constexpr int kTileAveragePeriods[4] = { 5, 10, 20, 60 };
constexpr float kTileBodyShare = 0.75f;
// The same red as kTileUpColour in the markup: 225 is e1 and 59 is 3b. The green likewise matches
// kTileDownColour, so each pair should change together.
constexpr GLColor kTileRiseFill { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
constexpr GLColor kTileFallFill { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };
constexpr const char* kTileUpColour = "#e13b3b";
constexpr const char* kTileDownColour = "#31a931";
constexpr const char* kTileFlatColour = "#ffffff";
constexpr const char* kTileClassColour = "#10a9cf";
// The name's font against the viewer's: 22 / 18.
constexpr int32_t kTileNameFontNumerator = 22, kTileNameFontDenominator = 18;

int32_t TileMark(float value, float previous)
{
    return value > previous ? kTileTextUp : value < previous ? kTileTextDown : kTileTextSame;
}

// The value with its mark against the same value of the previous bar.
std::string TileMarkedValue(float value, const ChartBar* previous, float previousValue)
{
    // The pointer serves just to tell whether there is a previous bar. Without one the mark is
    // "same" and previousValue is ignored, so callers may pass 0.
    return GetText(kTileTextValue, double(value)) +
           GetText(previous ? TileMark(value, previousValue) : kTileTextSame);
}

} // namespace

// Replaces the whole document of a viewer; an empty list blanks it. A tile without this viewer
// passes null and nothing happens.
void ViewUnitUI::WriteViewer(VCHTMLViewer* viewer, const std::vector<std::string>& lines)
{
    if (!viewer)
        return;
    viewer->Document.clear();
    for (const std::string& line : lines)
        viewer->Document.push_back(line);
    viewer->UpdateDocument(false, 0);
}

// p is the bar before b, or null when there is none. An indicator without a line of its own gives
// an empty string, which ShowBarInfo leaves out.
std::string ViewUnitUI::IndicatorLine(const ChartBar& b, const ChartBar* p) const
{
    auto marked = [p](float value, float previousValue) { return TileMarkedValue(value, p, previousValue); };
    switch (m_indicatorKind) {
    case IndicatorVolume: {
        std::string volume = GetText(kTileTextVolume, b.volume);
        if (b.volumeInShares)
            FormatMsAsSeconds(b.volume, volume);
        // The volume's colour follows the bar's own open and close, not the previous bar as the
        // marks do.
        const char* colour = b.close > b.open ? kTileUpColour : b.open > b.close ? kTileDownColour : kTileFlatColour;
        return GetText(kTileTextVolumeCaption) + GetText(kTileTextColoured, colour, volume);
    }
    case IndicatorKd: {
        // J is not stored in the bar but derived as 3K - 2D, for both bars so that the mark
        // compares like with like. K 80 and D 70 give 100; K 90 and D 60 give 150, so J can pass
        // 100.
        const float j = 3 * b.k - 2 * b.d, pj = p ? 3 * p->k - 2 * p->d : 0;
        return GetText(kTileTextKd, marked(b.k, p ? p->k : 0), marked(b.d, p ? p->d : 0), marked(j, pj));
    }
    case IndicatorMacd: {
        // The bar keeps the signal and the oscillator, which is DIF minus signal, so DIF is their
        // sum: 1.2 and 0.3 give 1.5.
        const float dif = b.macdSignal + b.macdOsc, pdif = p ? p->macdSignal + p->macdOsc : 0;
        return GetText(kTileTextMacd, marked(dif, pdif), marked(b.macdSignal, p ? p->macdSignal : 0),
                       marked(b.macdOsc, p ? p->macdOsc : 0));
    }
    case IndicatorRsi:
        return GetText(kTileTextRsi, GetRsiShortPeriod(), marked(b.rsiShort, p ? p->rsiShort : 0),
                       GetRsiLongPeriod(), marked(b.rsiLong, p ? p->rsiLong : 0));
    case IndicatorDmi:
        return GetText(kTileTextDmi, marked(b.plusDi, p ? p->plusDi : 0), marked(b.minusDi, p ? p->minusDi : 0),
                       marked(b.adx, p ? p->adx : 0));
    default: return std::string();
    }
}

// Fills the price, funds and indicator lines for one bar, with p as the bar the marks compare
// against.
void ViewUnitUI::ShowBarInfo(const ChartBar& b, const ChartBar* p)
{
    std::string line = GetText(kTileTextRise, double(b.close));
    const float averages[4] = { b.ma5, b.ma10, b.ma20, b.ma60 };
    // The zeros are placeholders for a missing previous bar; the loop then shows "same" without
    // comparing them.
    const float before[4] = { p ? p->ma5 : 0, p ? p->ma10 : 0, p ? p->ma20 : 0, p ? p->ma60 : 0 };
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t mark = p ? TileMark(averages[i], before[i]) : kTileTextSame;
        line += GetText(kTileTextAverageEntry + i, GetText(kTileTextAverageColour + i), GetText(mark),
                        double(averages[i]));
    }
    WriteViewer(m_priceViewer, { "<b>", line, "</b>" });

    const float v = float(b.screenValue7);
    // The sign is carried by the choice of text, so the amount is passed without it: -350 becomes
    // the fall text with 350.
    const int32_t id = v > 0 ? kTileTextRise : v < 0 ? kTileTextFall : kTileTextFlat;
    WriteViewer(m_fundsViewer, { GetText(kTileTextFunds) + GetText(id, double(std::fabs(v))) });

    std::vector<std::string> lines { "<b>" };
    const std::string indicator = IndicatorLine(b, p);
    if (!indicator.empty())
        lines.push_back(indicator);
    lines.emplace_back("</b>");
    WriteViewer(m_volumeViewer, lines);
}

void ViewUnitUI::OnLayoutChanged()
{
    if (!m_stock)
        return;
    // Multiplied before dividing so that whole-number division loses little: a size of 20 gives
    // 440 / 18 = 24, where 22 / 18 taken first would be 1 and leave 20.
    const int32_t size =
        m_nameViewer ? m_nameViewer->Font.FontSize * kTileNameFontNumerator / kTileNameFontDenominator : 0;
    // Names and codes come from the stock table: escaped before they meet
    // the markup.
    const std::string link1 = "<a href=\"1=" + HtmlEscapeAttribute(m_stock->code) + "\">" +
                              GetText(kTileTextNameLink, size, HtmlEscape(m_stock->name), HtmlEscape(m_stock->code)) +
                              "</a> ";
    const std::string link2 = "<a href=\"2=" + HtmlEscapeAttribute(m_stock->classifyCode) + "\"><font color=\"" +
                              kTileClassColour + "\">" + HtmlEscape(m_stock->classification) + "</font></a>";
    WriteViewer(m_nameViewer, { "<b>", link1 + link2, "</b>" });
    // Blanks the funds line until ShowBarInfo writes it again, so no amount stands beside a newly
    // written name.
    WriteViewer(m_fundsViewer, {});
}

void ViewUnitUI::RefreshQuoteLine()
{
    if (!m_stock)
        return;
    const float change = m_stock->changePercent;
    // The colour comes from the numeric change while the line shows the ready-made change text. No
    // change gives white.
    const char* colour = change > 0 ? kTileUpColour : change < 0 ? kTileDownColour : kTileFlatColour;
    WriteViewer(m_realTimeViewer,
                { "<b>", GetText(kTileTextQuote, colour, m_stock->changeText, m_stock->price), "</b>" });
}

void ViewUnitUI::PaintChart(VisualComponent* panel)
{
    if (m_priceViewer) {
        // The height must be set before top is computed below, because the candle area starts
        // under this text, however many lines it wraps to.
        m_priceViewer->Height = m_priceViewer->ContentHeight;
        m_priceViewer->Draw();
    }
    const int32_t numHeight = m_numLabel ? m_numLabel->Height : 0;
    // Half a label is left free so that the caption centred on the top price line fits. A label of
    // 20 and a text of 30 give 40, and a panel 240 high keeps 200 for the candles.
    const int32_t top = numHeight / 2 + (m_priceViewer ? m_priceViewer->Height : 0);
    const float h = float(panel->Height - top);
    const float px = float(panel->Left), pw = float(panel->Width), areaTop = float(panel->Top + top);
    panel->Canvas.SetClipRect(nullptr);
    if (m_numLabel)
        m_numLabel->Font.TextColor = { 1, 1, 1, 1 };
    // Declared outside the block because the crosshair uses the same scale after the clip has
    // ended.
    const candle::PriceScale scale { areaTop, h, m_priceTop, m_priceBottom };
    {
        // The clip lives as long as this block, which has to close before the crosshair is drawn
        // below the panel's edge.
        pane::PaneClip clip(panel);
        const size_t n = m_axisLabels.size();
        // At least two labels are needed, since the spacing divides by n - 1. Five labels over a
        // height of 200 lie 50 apart, the first and last on the edges.
        for (size_t i = 0; i < n && n > 1; ++i) {
            const float y = areaTop + float(i) * h / float(n - 1);
            pane::LevelLine(clip.Shapes(), px, px + pw, y, pane::DividerGrey);
            if (m_numLabel) {
                m_numLabel->Caption = m_axisLabels[i];
                // The label's own Top is taken off because the position is passed as an offset
                // from where the label already stands.
                pane::DrawLabel(m_numLabel, clip, 0, int32_t(y) - numHeight / 2 - m_numLabel->Top);
            }
        }
        // An empty series or an unusable scale still shows the price lines, but no candles and no
        // crosshair.
        if (m_bars.empty() || !scale.Valid())
            return;
        const ChartPalette& palette = ChartPalette::Instance();
        // The bars are read at first + i without a bounds test, so the scroll position and the
        // window count together must stay within m_bars.
        const int32_t first = ScrollPosition(), count = WindowCount();
        const float w = m_barWidth;
        GLColoredList candles;
        candles.reserve(size_t(count) * 12);
        std::vector<candle::Overlay> averages(4);
        for (size_t a = 0; a < 4; ++a)
            averages[a].colour = pane::PaletteColour(ChartPalette::kAverage5 + a);
        for (int32_t i = 0; i < count; ++i) {
            // The centre of slot i, measured from the panel's left edge: slot 3 at width 8 lies at
            // 28.
            const float c = (float(i) + 0.5f) * w;
            if (!candle::SlotVisible(c, w, pw, 0.5f))
                continue;
            const ChartBar& bar = m_bars[size_t(first + i)];
            candle::AppendCandle(candles, scale, px + c, w, kTileBodyShare, bar);
            const float values[4] = { bar.ma5, bar.ma10, bar.ma20, bar.ma60 };
            for (size_t a = 0; a < 4; ++a) {
                averages[a].AddLine(px + c, scale, values[a]);
                // An average of zero means there is none yet, so it gets no marker. The index is
                // counted in the whole series, hence first + i and not the slot.
                if (m_trianglePanel && values[a] > 0 &&
                    long(first + i) == candle::DeductionIndex(m_bars.size(), kTileAveragePeriods[a])) {
                    // The averaging-start marker, tinted with its average's colour.
                    if (auto* glyph = dynamic_cast<VCPanel*>(m_trianglePanel))
                        glyph->Color = palette.Get(ChartPalette::kAverage5 + a);
                    // The marker is a control, not a shape of this clip, so the clip is left for
                    // the drawing and entered again. The two calls must stay paired, or the
                    // following shapes would draw unclipped.
                    clip.Outside();
                    DrawControlPlaced(m_trianglePanel, panel->Left + int32_t(c - float(m_trianglePanel->Width) / 2),
                                      panel->Top + panel->Height - m_trianglePanel->Height);
                    clip.Inside();
                }
            }
        }
        clip.Shapes().Triangles(candles);
        // Drawn after the candles so that the average lines lie on top of them.
        candle::DrawOverlays(clip.Shapes(), averages);
    }
    // The crosshair spans the chart and the panes under it.
    const float c = (float(m_crosshairIndex) + 0.5f) * m_barWidth;
    // m_crosshairIndex is a slot of the visible window, so the scroll position is added to reach
    // the bar. The index is tested here because the series or the scroll may have changed since
    // the slot was picked.
    const int32_t index = ScrollPosition() + m_crosshairIndex;
    if (!m_crosshairOn || m_crosshairIndex < 0 || size_t(index) >= m_bars.size() ||
        !candle::SlotVisible(c, m_barWidth, pw, 0.5f))
        return;
    const ChartBar& bar = m_bars[size_t(index)];
    const float bottom = m_volumePanel ? float(m_volumePanel->Top + m_volumePanel->Height) : areaTop + h;
    const GLColor colour = pane::PaletteColour(ChartPalette::kCrosshair);
    GLBatch lines;
    lines.Line(px + c, areaTop, px + c, bottom, 1, colour);
    // The horizontal line marks the close of the picked bar, not the height of the pointer.
    const float y = scale.Y(bar.close);
    lines.Line(px, y, px + pw, y, 1, colour);
    lines.Flush();
    if (m_xPanel) {
        int32_t left = m_crosshairX - m_xPanel->Width / 2 + panel->Left;
        // Keeps the time box inside the chart: in a panel from 0 to 300, a box 60 wide with the
        // pointer at 290 would start at 260 and is moved to 240. The left limit is applied last,
        // so it wins when the box is wider than the panel.
        left = std::max(panel->Left, std::min(left, panel->Left + panel->Width - m_xPanel->Width));
        // A new variable that hides the outer top: the box hangs under the lowest pane present.
        // Its label is aligned with the bottom of the box.
        const int32_t top = m_volumePanel ? m_volumePanel->Top + m_volumePanel->Height : panel->Top + panel->Height;
        DrawControlPlaced(m_xPanel, left, top);
        if (m_xLabel) {
            m_xLabel->Caption = bar.shortLabel;
            DrawControlPlaced(m_xLabel, left, top + m_xPanel->Height - m_xLabel->Height);
        }
    }
}

void ViewUnitUI::PaintFundsPane(VisualComponent* panel)
{
    if (m_bars.empty())
        return;
    panel->Canvas.SetClipRect(nullptr);
    const float h = float(panel->Height), px = float(panel->Left), py = float(panel->Top), pw = float(panel->Width);
    pane::PaneClip clip(panel);
    // Draws one level line with its caption centred on it; y counts from the panel's top.
    auto rule = [&](float y, const std::string& text) {
        pane::LevelLine(clip.Shapes(), px, px + pw, py + y, pane::GridGrey);
        if (m_numLabel) {
            m_numLabel->Caption = text;
            pane::DrawLabel(m_numLabel, clip, 0, int32_t(py + y) - m_numLabel->Height / 2 - m_numLabel->Top);
        }
    };
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", double(m_fundsTop));
    rule(0, text);
    std::snprintf(text, sizeof text, "%.0f", double(m_fundsBottom));
    rule(h, text);
    // Both edge lines are drawn by now. Without a real range the division below would be by zero
    // or give an inverted scale, so no bars follow.
    if (!(m_fundsTop > m_fundsBottom))
        return;
    // The distance of the zero line from the top. A range of 300 to -100 over a height of 200 puts
    // it at 150, leaving 50 for outflows.
    const float zeroY = m_fundsTop * h / (m_fundsTop - m_fundsBottom);
    rule(zeroY, "0");
    const int32_t first = ScrollPosition(), count = WindowCount();
    const float w = m_barWidth;
    for (int32_t i = 0; i < count; ++i) {
        const float c = (float(i) + 0.5f) * w;
        if (!candle::SlotVisible(c, w, pw, 0.5f))
            continue;
        const float v = float(m_bars[size_t(first + i)].screenValue7);
        // Offset and width are cut to whole pixels to keep the edges sharp. At width 8 the first
        // slot's centre is 4, so the bar starts at 1 and is 6 wide, with one pixel free on either
        // side.
        const float x = px + float(int32_t(c - float(int32_t(0.375f * w))));
        const float bw = float(int32_t(0.75f * w));
        if (v > 0) {
            // Inflows grow upward from the zero line and stop at the range's top: 150 of 300 over
            // 150 pixels gives 75. The range must reach above zero wherever a positive amount
            // occurs.
            const float bh = float(int32_t(std::min(v, m_fundsTop) * zeroY / m_fundsTop));
            clip.Shapes().FillRect(x, py + zeroY - bh, bw, bh, kTileRiseFill);
        } else if (v < 0) {
            // Amount and range bottom are both negative, so the height comes out positive: -50 of
            // -100 over 50 pixels gives 25, drawn downward.
            const float bh = float(int32_t(std::max(v, m_fundsBottom) * (h - zeroY) / m_fundsBottom));
            clip.Shapes().FillRect(x, py + zeroY, bw, bh, kTileFallFill);
        }
    }
}

void ViewUnitUI::PaintIndicatorPane(VisualComponent* panel)
{
    if (m_bars.empty())
        return;
    const int32_t first = ScrollPosition(), count = WindowCount();
    const float top = float(panel->Top), height = float(panel->Height);
    // Volume is handled apart because its painter takes further arguments. Its range starts at 0,
    // so just the top is kept as a field.
    if (m_indicatorKind == IndicatorVolume) {
        DrawVolumePane(panel, m_numLabel, m_dateLabel, m_bars, first, count, top, height, float(m_volumeTop), 0,
                       m_barWidth, false, false);
        return;
    }
    // The oscillator painters take one form and differ in their range.
    using Painter = void (*)(VisualComponent*, VCLabel*, VCLabel*, const std::vector<ChartBar>&, int32_t, int32_t,
                             float, float, float, float, float);
    struct Oscillator {
        Painter paint;
        float rangeTop;
        float rangeBottom;
    };
    Oscillator oscillator {};
    switch (m_indicatorKind) {
    case IndicatorKd: oscillator = { DrawKdjPane, m_kdTop, m_kdBottom }; break;
    case IndicatorMacd: oscillator = { DrawMacdPane, m_macdTop, m_macdBottom }; break;
    case IndicatorRsi: oscillator = { DrawRsiPane, m_rsiTop, m_rsiBottom }; break;
    case IndicatorDmi: oscillator = { DrawDmiPane, m_dmiTop, m_dmiBottom }; break;
    // Leaves before the call below, since paint is still null for a kind without a painter.
    default: return;
    }
    oscillator.paint(panel, m_numLabel, m_dateLabel, m_bars, first, count, top, height, oscillator.rangeTop,
                     oscillator.rangeBottom, m_barWidth);
}
