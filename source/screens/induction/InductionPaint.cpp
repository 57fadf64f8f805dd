// The induction screen's painting of its chart, its two indicator panes
// with their titles and its signal list. Shapes are gathered per kind and
// drawn once, inside the painted panel; texts and pictures are stamped with
// the layout's hidden controls.
#include "screens/induction/AnalyseInductionUI.h"

#include "chart/PaneDrawing.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/pageframe/SignalListRows.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws the candle chart with its overlays, the two indicator panes and the signal list from the
// values already stored on the bars. PaintChart maps prices to pixels with one scale and window
// slots to bars with WindowStart, then layers grid, candles, lines, stamps, price boxes, dates and
// crosshair in that order. PaintPanes splits its panel in two and sends each half through
// PaintPaneChoice. The layout's controls act as templates that are given a new caption or size and
// drawn repeatedly, so they carry no state worth keeping between draws.
constexpr int32_t kInductionPriceText = 9;
constexpr float kInductionBodyShare = 0.75f;
constexpr float kInductionStampShare = 1.25f;
constexpr float kInductionSlack = 0.5f;
constexpr int32_t kInductionDashes = 50;
constexpr size_t kInductionCrosshair = 29;
constexpr GLColor kInductionMa8 { 1.0f, 0.3882353f, 0.7019608f, 1 };
constexpr GLColor kInductionMa22 { 0.61960787f, 0.78431374f, 1.0f, 1 };
constexpr GLColor kInductionLevel { 0.97254902f, 0.78823531f, 0.10980392f, 1 };
constexpr GLColor kInductionZigzag { 1.0f, 0.8666667f, 0.0f, 1 };
constexpr GLColor kInductionHighFrame { 1, 0, 0, 1 };
constexpr GLColor kInductionLowFrame { 0, 1, 0, 1 };
constexpr char kInductionHighLetter = 'H';
constexpr char kInductionLowLetter = 'L';
// A signal at this hour or later is the closing batch: it shows no time.
constexpr const char* kInductionClosingHour = "14";

} // namespace

void AnalyseInductionUI::PaintChart(VisualComponent* panel)
{
    if (!panel)
        return;
    auto* noData = dynamic_cast<VCLabel*>(m_noDataLabel);
    // Everything below may count on at least one bar.
    if (bars.empty()) {
        DrawOverPanel(noData, panel);
        return;
    }
    VCHTMLViewer* legend = m_subDescriptionViewers[0];
    int32_t legendH = 0;
    if (legend) {
        // The legend's height is settled before anything else because the chart begins below it.
        legend->Height = legend->ContentHeight;
        legendH = legend->Height;
        legend->Draw();
    }
    auto* numLabel = dynamic_cast<VCLabel*>(m_numLabel);
    const int32_t numH = numLabel ? numLabel->Height : 0;
    const float px = float(panel->Left), pw = float(panel->Width), bottomEdge = float(panel->Top + panel->Height);
    // Half a label's height stays free so that the topmost price can be centred on its line. With
    // a panel at 100, 400 high, a legend of 40 and a label of 20, the scale starts at 150 and is
    // 350 high, ending at the panel's bottom.
    const float top = float(panel->Top + legendH + numH / 2);
    const float chartH = float(panel->Height - (legendH + numH / 2));
    const float range = priceTop - priceBottom;
    // A flat or inverted scale has no place for a price.
    auto Y = [&](float v) { return range > 0 ? top + (priceTop - v) * chartH / range : top; };
    const int32_t start = WindowStart();
    const float w = barWidth;
    const float cullWidth = ChartWidth() + kInductionSlack;

    panel->Canvas.SetClipRect(nullptr);
    pane::PaneClip clip(panel);

    // Price grid and its labels.
    if (numLabel)
        numLabel->Font.TextColor = { 1, 1, 1, 1 };
    const size_t n = priceLabels.size();
    // The lines are evenly spaced from the top down, so priceLabels must begin with the highest
    // price. Five labels over 350 pixels fall at 0, 87, 175, 262 and 350. At least two are needed
    // because the spacing divides by n - 1.
    for (size_t k = 0; k < n && range > 0 && n > 1; ++k) {
        const int32_t off = int32_t(float(k) * (range / float(n - 1)) * chartH / range);
        clip.Shapes().Line(px, top + float(off), px + pw, top + float(off), 1, pane::DividerGrey);
        if (numLabel) {
            numLabel->Caption = priceLabels[k].text;
            pane::DrawLabel(numLabel, clip, 0, int32_t(top) - numH / 2 + off - numLabel->Top);
        }
    }
    // On a flat scale candles, lines and crosshair would all collapse onto one height, so painting
    // ends here.
    if (range <= 0)
        return;

    // S is both the side of a high or low stamp and the gap left for it beside the framed prices;
    // bars 7 pixels wide give 8.
    const float S = std::trunc(kInductionStampShare * w);
    GLColoredList candles;
    // The clamp matters because a negative count would turn into a huge unsigned size.
    candles.reserve(size_t(std::max(0, visibleCount)) * 12);
    GLPointList lines[5];
    struct Stamp {
        float x, y;
        bool low;
    };
    std::vector<Stamp> stamps;
    // The entries point at the labels inside bars, so bars must not change before the date row is
    // drawn.
    std::vector<std::pair<float, const std::string*>> dates;
    const float dateWidth = float(m_dateLabel ? m_dateLabel->Width : 0);
    // Starting at a full label width lets the first labelled bar show its date. Afterwards a label
    // 60 wide with bars of 10 needs six more bars before the next one fits.
    float dateRun = dateWidth;
    const bool averages = SwitchOn(0), marksOn = SwitchOn(1);
    const bool shortOn[3] = { SwitchOn(5), SwitchOn(6), SwitchOn(7) };
    int32_t highSlot = -1, lowSlot = -1;
    for (int32_t i = 0; i < visibleCount; ++i) {
        // c is the middle of the slot, measured from the panel's left edge. A slot is skipped only
        // when it lies wholly outside, so a bar cut by the edge is still drawn.
        const float c = (float(i) + 0.5f) * w;
        if (c + 0.5f * w < 0 || c - 0.5f * w > cullWidth)
            continue;
        // The window may reach past either end of the series, and the 64-bit sum keeps the bounds
        // test free of overflow.
        const int64_t at = int64_t(start) + i;
        if (at < 0 || at >= int64_t(bars.size()))
            continue;
        const InductionChartBar& b = bars[size_t(at)];
        const float x = px + c;
        // The body takes three quarters of the slot, so a slot of 8 pixels leaves 2 between
        // neighbours.
        pane::AppendCandle(candles, x, kInductionBodyShare * w, b.open, b.high, b.low, b.close, Y,
                           pane::ThinBody::UnderOne);
        if (marksOn)
            for (char letter : b.markLetters) {
                // A high mark ends at the top of the wick and a low mark begins at its bottom.
                // Other letters are ignored.
                if (letter == kInductionHighLetter)
                    stamps.push_back({ std::trunc(x - S / 2), std::trunc(Y(b.high) - S), false });
                else if (letter == kInductionLowLetter)
                    stamps.push_back({ std::trunc(x - S / 2), std::trunc(Y(b.low)), true });
            }
        // Both indices count slots of the window, not bars of the series. A bar that is highest
        // and lowest at once is taken as the highest only.
        if (i == highestIndex)
            highSlot = i;
        else if (i == lowestIndex)
            lowSlot = i;
        auto point = [&](GLPointList& line, float v) {
            // An average of 0 means no value yet; leaving the point out keeps the line from
            // dropping to the bottom.
            if (v > 0)
                line.push_back({ x, Y(v) });
        };
        if (averages) {
            point(lines[0], b.ma8);
            point(lines[1], b.ma22);
        }
        if (shortOn[0])
            point(lines[2], b.ma5);
        if (shortOn[1])
            point(lines[3], b.ma10);
        if (shortOn[2])
            point(lines[4], b.ma20);
        dateRun += w;
        if (!b.axisLabel.empty() && dateRun >= dateWidth) {
            clip.Shapes().Line(x, top, x, bottomEdge, 1, pane::DividerGrey);
            dates.emplace_back(x, &b.axisLabel);
            dateRun = 0;
        }
    }
    // The candles go in before the averages, which therefore run over them.
    clip.Shapes().Triangles(candles);
    // The colours follow the order in which the loop above filled lines.
    const GLColor lineColours[5] = { kInductionMa8, kInductionMa22, pane::PaletteColour(0), pane::PaletteColour(1),
                                     pane::PaletteColour(2) };
    for (size_t k = 0; k < 5; ++k)
        if (!lines[k].empty())
            pane::DrawLine(clip.Shapes(), lines[k], lineColours[k]);

    // The zigzag through the marks, inside the panel.
    if (SwitchOn(2) && highLowMarks.size() > 1) {
        GLPointList zigzag;
        const float stampH = float(m_highLowButton ? m_highLowButton->Height : 0);
        // A mark holds a bar number of the whole series, so start is taken off first: bar 42 in a
        // window from 40 with slots of 8 lies 20 pixels in. Marks outside the window stay in the
        // list, so a segment crossing the edge keeps its slope.
        for (const HighLowMark& mark : highLowMarks)
            zigzag.push_back({ px + (mark.barIndex - float(start) + 0.5f) * w,
                               Y(mark.price) + mark.direction * stampH * 0.5f });
        pane::DrawLine(clip.Shapes(), zigzag, kInductionZigzag);
    }

    // High/low stamps over the candles.
    if (m_highLowButton && !stamps.empty()) {
        // The gathered shapes have to be drawn now, or they would land over the stamps, which are
        // controls and not part of the batch.
        clip.Shapes().Flush();
        for (const Stamp& s : stamps) {
            // One button serves for every stamp: its size follows the bar width and its Down state
            // picks the low picture.
            m_highLowButton->Width = m_highLowButton->Height = int32_t(S);
            m_highLowButton->Down = s.low;
            DrawControlPlaced(m_highLowButton, int32_t(s.x), int32_t(s.y));
        }
    }

    // Resistance and support with their price boxes.
    const bool levelOn[2] = { SwitchOn(3), SwitchOn(4) };
    const float levels[2] = { resistance, support };
    for (int32_t k = 0; k < 2; ++k) {
        const float v = levels[k];
        // Both bounds are strict, so a level on the very edge of the scale gets neither line nor
        // box.
        if (!levelOn[k] || !(priceBottom < v && v < priceTop))
            continue;
        clip.Shapes().DashedLine(kInductionDashes, px, Y(v), px + pw, Y(v), 1, kInductionLevel);
        const std::optional<int32_t> tagTop =
            CheckedInt<int32_t>(Y(v) - float(m_supportPanel ? m_supportPanel->Height / 2 : 0));
        // If the box position does not fit an integer, tagTop is empty and only the dashed line
        // appears.
        if (m_supportPanel && m_supportLabel && tagTop) {
            // The box is drawn with the panel's clip lifted, and the clip returns before the next
            // level's line.
            clip.Outside();
            m_supportPanel->DrawAt(0, *tagTop - m_supportPanel->Top);
            if (auto* label = dynamic_cast<VCLabel*>(m_supportLabel))
                label->Caption = GetText(kInductionPriceText, double(v));
            m_supportLabel->DrawAt(0, *tagTop - m_supportLabel->Top);
            clip.Inside();
        }
    }

    // The highest and lowest prices of the window, framed.
    auto* mark = dynamic_cast<VCLabel*>(m_markLabel);
    for (int32_t slot : { highSlot, lowSlot }) {
        // A slot stays at -1 when its bar was not among those drawn, so a valid slot has already
        // passed the bounds test and can index bars directly.
        if (slot < 0 || !mark)
            continue;
        const InductionChartBar& b = bars[size_t(start + slot)];
        const bool high = slot == highSlot;
        const float x = px + (float(slot) + 0.5f) * w;
        mark->Caption = GetText(kInductionPriceText, double(high ? b.high : b.low));
        const int32_t markLeft = int32_t(x - float(mark->Width) / 2);
        // The framed price keeps S away from the wick, the room a stamp would take. With the high
        // at y 200, S at 8 and a label 16 high, the frame starts at 176.
        const int32_t markTop = int32_t(high ? Y(b.high) - S - float(mark->Height) : Y(b.low) + S);
        pane::DrawLabelPlaced(mark, clip, markLeft, markTop);
        clip.Shapes().RectOutline(float(markLeft), float(markTop), float(mark->Width), float(mark->Height), 1,
                                  high ? kInductionHighFrame : kInductionLowFrame);
    }

    // The date row under the panel.
    clip.Outside();
    // The dates wait until the clip is lifted because their row lies below the panel's bottom
    // edge.
    if (auto* dateLabel = dynamic_cast<VCLabel*>(m_dateLabel))
        for (const auto& [x, text] : dates) {
            dateLabel->Caption = *text;
            DrawControlPlaced(dateLabel, int32_t(x - float(dateLabel->Width / 2)), panel->Top + panel->Height);
        }

    // The crosshair.
    if (!cursorMode)
        return;
    const float cc = (float(cursorIndex) + 0.5f) * w;
    const int64_t at = int64_t(start) + cursorIndex;
    // The cursor's slot gets the same tests as the candles, before bars is indexed for the close.
    if (cc + 0.5f * w < 0 || cc - 0.5f * w > cullWidth || at < 0 || at >= int64_t(bars.size()))
        return;
    // The horizontal line sits at the close of the cursor's bar, not at the pointer's height.
    const float cx = px + cc, hy = Y(bars[size_t(at)].close);
    {
        // The crosshair has a batch of its own because its vertical line runs on through the
        // volume panel, and it is flushed first so that the boxes cover it.
        GLBatch cross;
        const GLColor colour = pane::PaletteColour(kInductionCrosshair);
        const float lineBottom = m_volumePanel ? float(m_volumePanel->Top + m_volumePanel->Height) : bottomEdge;
        cross.Line(cx, top, cx, lineBottom, 1, colour);
        cross.Line(px, hy, px + pw, hy, 1, colour);
        cross.Flush();
    }
    if (m_xPanel) {
        int32_t left = int32_t(cx - float(m_xPanel->Width / 2));
        // The box stays within the chart's width: in a panel from 0 to 600, a box 80 wide for a
        // cursor at 590 moves from 550 to 520. If the box were wider than the panel, its left edge
        // would win.
        left = std::max(panel->Left, std::min(left, panel->Left + panel->Width - m_xPanel->Width));
        const int32_t boxTop = panel->Top + panel->Height;
        DrawControlPlaced(m_xPanel, left, boxTop);
        if (m_xLabel)
            DrawControlPlaced(m_xLabel, left, boxTop + m_xPanel->Height - m_xLabel->Height);
    }
    if (m_yPanel) {
        const int32_t boxLeft = panel->Left + panel->Width, boxTop = int32_t(hy - float(m_yPanel->Height / 2));
        DrawControlPlaced(m_yPanel, boxLeft, boxTop);
        DrawControlPlaced(m_yLabel, boxLeft, boxTop);
    }
}

// The volume pane exists for the upper half only, and an unknown choice draws nothing.
void AnalyseInductionUI::PaintPaneChoice(int32_t choice, bool upper, VisualComponent* pane, int32_t yOffset,
                                         float height)
{
    switch (choice) {
    case 0:
        if (upper)
            PaintVolumePane(pane, yOffset, height);
        break;
    case 1: PaintKdPane(pane, yOffset, height); break;
    case 2: PaintMacdPane(pane, yOffset, height); break;
    case 3: PaintRsiPane(pane, yOffset, height); break;
    case 4: PaintForeignPane(pane, yOffset, height); break;
    case 5: PaintInvestmentPane(pane, yOffset, height); break;
    case 6: PaintSelfEmployPane(pane, yOffset, height); break;
    case 7: PaintBiasPane(pane, yOffset, height); break;
    case 8: PaintBreakoutPane(pane, yOffset, height); break;
    default: break;
    }
}

void AnalyseInductionUI::PaintPanes(VisualComponent* panel)
{
    if (!panel)
        return;
    if (bars.empty()) {
        DrawOverPanel(dynamic_cast<VCLabel*>(m_noDataLabel), panel);
        return;
    }
    VCHTMLViewer* viewer = m_subDescriptionViewers[1];
    const float half = 0.5f * float(panel->Height);
    const float titleH = float(viewer ? viewer->Height : 0);
    // Each half holds a title, the pane and half a label's height. A panel 300 high with a title
    // of 20 and a label of 16 gives panes of 150 - 20 - 8 = 122, starting at 20 and 170.
    const float paneH = half - titleH - float((m_numLabel ? m_numLabel->Height : 0) / 2);
    // The upper title moves right by the width of the select button, which OnResize puts at the
    // top of this panel.
    const int32_t shift = m_funcSelectButton ? m_funcSelectButton->Width : 0;
    if (viewer && DescriptionDoc(upperPane)) {
        viewer->DrawDocumentAt(DescriptionDoc(upperPane), shift, panel->Top - viewer->Top);
    }
    if (upperPane >= 0 && upperPane < kPaneChoices)
        PaintPaneChoice(upperPane, true, panel, int32_t(titleH), paneH);
    if (viewer && DescriptionDoc(lowerPane)) {
        viewer->DrawDocumentAt(DescriptionDoc(lowerPane), 0, int32_t(float(panel->Top) + half) - viewer->Top);
    }
    // The lower half starts at choice 1, since 0 is the volume pane.
    if (lowerPane >= 1 && lowerPane < kPaneChoices)
        PaintPaneChoice(lowerPane, false, panel, int32_t(half + titleH), paneH);
}

void AnalyseInductionUI::PaintSignalList(VisualComponent* panel)
{
    if (!panel)
        return;
    // When the strategy button is hidden, the rows move up by its height to fill its place. A row
    // at 200 with a scroll of 50 and a button of 30 is drawn at 120, or at 150 while the button
    // shows.
    const int32_t d = m_strategyButton && m_strategyButton->Visible ? 0 : (m_strategyButton ? m_strategyButton->Height : 0);
    const int32_t scroll = m_scrollBar1 ? m_scrollBar1->Position : 0;
    // The name and the right-aligned stamps lay their new caption out
    // before drawing.
    SignalRowTemplates templates { m_triggerPanel, m_triggerLabel, m_linePanel, m_nameLabel, m_messageLabel,
                                   m_stateLabel,   m_timeLabel,    m_priceLabel, m_decLabel };
    templates.layOut = SignalRowTemplates::kLayOutName | SignalRowTemplates::kLayOutChange;
    templates.draw = &DrawControlAt;
    for (const SignalRow& row : signalRows) {
        if (!row.visible)
            continue;
        const int32_t dy = row.y - (scroll + d);
        // Rows partly in view are still drawn: one 40 high is kept at -39 and skipped at -40.
        if (dy >= panel->Height || dy + row.height <= 0)
            continue;
        // Only the first two characters count, so 13:25 is shown and 14:30 is not. A hidden time
        // reaches the row painter as a null pointer.
        const bool timeShown = !row.time.empty() && row.time.compare(0, 2, kInductionClosingHour) != 0;
        PaintSignalRow(templates,
                       { row.newDate, row.date, row.name, PackedRowColour(uint32_t(row.nameColour)),
                         timeShown ? &row.time : nullptr, row.priceText, row.changeText,
                         PackedRowColour(uint32_t(row.changeColour)) },
                       dy);
    }
}
