// The price-volume page's drawing: the histogram with its price and hour
// labels, today's price and average lines, the crosshair, the cells of the
// two lists, the quote line and the hint of the hovered level.
#include "screens/analysis/AnalysePriceUI.h"

#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/display/GLDraw.h"
#include "graphics/html/VCHTMLViewer.h"

#include <algorithm>

namespace {

// The two plain colours split a bar into today's and the window's part; the hover pair replaces
// them for the bin whose index is m_hovered.
const GLColor kBarToday { 0x31 / 255.0f, 0x33 / 255.0f, 0x47 / 255.0f, 1 };
const GLColor kBarTodayHover { 0x62 / 255.0f, 0x66 / 255.0f, 0x8e / 255.0f, 1 };
const GLColor kBarHistory { 0x11 / 255.0f, 0xa9 / 255.0f, 0xd1 / 255.0f, 1 };
const GLColor kBarHistoryHover { 0x22 / 255.0f, 1, 1, 1 };
const GLColor kLineRise { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
const GLColor kLineFall { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };
const GLColor kLineFlat { 1, 1, 1, 1 };
const GLColor kCrosshair { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1 };
const VCColor kCellSeparator { 0.3f, 0.3f, 0.3f, 1 };
const VCColor kCellRise { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
const VCColor kCellFall { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };
const VCColor kCellWhite { 1, 1, 1, 1 };
const VCColor kShareBar { 112 / 255.0f, 152 / 255.0f, 211 / 255.0f, 1 };
const VCColor kFlagLast { 242 / 255.0f, 242 / 255.0f, 0, 1 };
constexpr const char* kQuoteWhite = "#ffffff";
// The same red and green as kLineRise and kLineFall, written for the HTML viewer; a change to one
// set should be made in the other.
constexpr const char* kQuoteRed = "#e13b3b";
constexpr const char* kQuoteGreen = "#31a931";
constexpr int32_t kUpArrowText = 1;
constexpr int32_t kDownArrowText = 2;
constexpr int32_t kAverageText = 9;
constexpr int32_t kSpanText = 115;
constexpr int32_t kQuoteLineText = 124;
// Indexed by the position of the digit in the flag text that FillDistribution writes, so both must
// keep the same order.
constexpr int32_t kFlagTexts[4] = { 141, 142, 143, 144 }; // open, high, low, last
constexpr int32_t kHintPriceText = 145;
constexpr int32_t kHintVolumeText = 146;
// 13:30 itself lies a hair right of the panel's last column.
constexpr float kColumnSlack = 1.0f;

} // namespace

// The nudge in the bin's price disappears at two decimals. A bin with 300 lots today, 700 in the
// window and a share of 12.5 shows "1000(12.50%)" after the volume label.
std::vector<std::string> AnalysePriceUI::HintLines(const PriceLevelBin& bin)
{
    const int64_t volume = int64_t(bin.todayVolume) + bin.historyVolume;
    return {
        "<b>",
        GetText(kHintPriceText) + PrintfText("%.02f<br>", double(bin.price)),
        GetText(kHintVolumeText) + PrintfText("%lld(%.02f%%)", static_cast<long long>(volume), double(bin.share)),
        "</b>",
    };
}

// Builds the time, price, average and volume parts first and then sets them into one text. The
// price and the volume share the colour of the close, while the average gets its own from its own
// comparison with the reference.
std::string AnalysePriceUI::QuoteLine(const PriceLineMinute& minute, float reference)
{
    const float d = minute.close - reference;
    const char* colour = kQuoteWhite;
    std::string arrow;
    std::string price;
    // Without a reference price the percentage is 0 rather than a division by zero.
    const double percent = reference != 0 ? double(d) / double(reference) * 100.0 : 0.0;
    // A rise needs its plus signs written out: a close of 51 against 50 gives "51.00
    // +1.00(+2.00%)" and the arrow. A fall brings its minus with the number, and an unchanged
    // price has neither sign nor arrow.
    if (d > 0) {
        colour = kQuoteRed;
        arrow = GetText(kUpArrowText);
        price = PrintfText("%.02f +%.02f(+%.02f%%)%s", double(minute.close), double(d), percent, arrow.c_str());
    } else {
        if (d < 0) {
            colour = kQuoteGreen;
            arrow = GetText(kDownArrowText);
        }
        price = PrintfText("%.02f %.02f(%.02f%%)%s", double(minute.close), double(d), percent, arrow.c_str());
    }
    const std::string p1 = GetText(kSpanText, colour, price);
    // Cuts hh:mm out of "YYYY/MM/DD hh:mm". The length test is needed because substr throws when
    // the start lies past the end.
    const std::string time = minute.dateTime.size() > 11 ? minute.dateTime.substr(11, 5) : std::string();
    const std::string v1 = GetText(kSpanText, colour, PrintfText("%d", int(minute.volume)));
    const char* averageColour = minute.averagePrice > reference   ? kQuoteRed
                                : minute.averagePrice < reference ? kQuoteGreen
                                                                  : kQuoteWhite;
    const std::string a1 = GetText(kSpanText, averageColour, GetText(kAverageText, double(minute.averagePrice)));
    return GetText(kQuoteLineText, time, p1, a1, v1);
}

// A null minute means no quote: the document is emptied and the viewer is updated all the same, so
// the previous line does not stay.
void AnalysePriceUI::ShowMinuteQuote(const PriceLineMinute* minute, float reference)
{
    if (!m_description)
        return;
    m_description->Document.clear();
    if (minute)
        m_description->Document.push_back(QuoteLine(*minute, reference));
    m_description->UpdateDocument(false, 0);
}

// Paints what Rebuild left in the members, from back to front: the bars, the hour marks, the price
// and average lines, then the crosshair. It changes no bin, and without bins it draws just the
// no-data label.
void AnalysePriceUI::PaintChart(VisualComponent* control)
{
    if (!control)
        return;
    const float px = float(control->Left), py = float(control->Top);
    const float width = float(control->Width), height = float(control->Height);
    if (m_bins.empty()) {
        DrawOverPanel(m_noDataLabel, control);
        return;
    }
    // The price and hour labels lie outside the panel and would be cut off by its clip.
    control->Canvas.SetClipRect(nullptr);
    const float labelHeight = m_timeLabel ? float(m_timeLabel->Height) : 0.0f;
    const float last = m_lastBinHeight;
    const float scroll = 0; // the rebuild keeps the bins unscrolled

    // Price labels and bars; every bar of the frame goes in one call.
    GLBatch bars;
    // Height passed since the last price label. It starts at a full label height so that the first
    // visible row gets one; with rows of 5 pixels and labels of 12, each third row is labelled
    // after that.
    float running = labelHeight;
    for (size_t i = 0; i < m_bins.size(); ++i) {
        const PriceLevelBin& bin = m_bins[i];
        const int32_t r = int32_t(bin.y - scroll);
        const float h = bin.height;
        if (float(r) + h < 0 || float(r) > height)
            continue;
        running += h;
        if (m_timeLabel && running >= labelHeight) {
            m_timeLabel->Caption = bin.priceText;
            m_timeLabel->DrawAt(0, int32_t((h - labelHeight) * 0.5f + py + float(r)) - m_timeLabel->Top);
            running = 0;
        }
        const int64_t volume = int64_t(bin.todayVolume) + bin.historyVolume;
        if (volume <= 0 || bin.width <= 0)
            continue;
        const bool hovered = int32_t(i) == m_hovered;
        // The window's part of the bar: 300 lots today and 700 in the window on a bar of 200
        // pixels give 140. It is painted over the left of the full bar, so what remains visible on
        // the right is today's part.
        const float hw = float(double(bin.historyVolume) * bin.width / double(volume));
        const float top = py + float(r);
        // A bar fills the middle half of its band, which leaves a gap between neighbours. In bands
        // of one pixel or less, or with no grid, half a band would be too thin, so a line one
        // pixel thick is drawn.
        if (last > 1) {
            bars.FillRect(px, top + h / 4, bin.width, h / 2, hovered ? kBarTodayHover : kBarToday);
            if (hw > 0)
                bars.FillRect(px, top + h / 4, hw, h / 2, hovered ? kBarHistoryHover : kBarHistory);
        } else {
            bars.Line(px, top + h / 2, px + bin.width, top + h / 2, 1, hovered ? kBarTodayHover : kBarToday);
            if (hw > 0)
                bars.Line(px, top + h / 2, px + hw, top + h / 2, 1, hovered ? kBarHistoryHover : kBarHistory);
        }
    }
    // Flushed before the price lines are drawn, so that those lie on top of the bars.
    bars.Flush();

    if (m_timeLabel) {
        // Half a label's width to the left, so that each text is centred on its hour mark.
        const int32_t left = control->Left - m_timeLabel->Width / 2, top = control->Top + control->Height;
        for (const HourLabel& hour : m_hourLabels) {
            m_timeLabel->Caption = hour.text;
            DrawControlPlaced(m_timeLabel, left + hour.x, top);
        }
    }

    const float span = m_topPrice - m_bottomPrice;
    // Measured from the middle of the top band, down to the middle of the bottom one. With prices
    // from 110 to 100, a height of 210 and a last band of 10, the price 105 gives 100, and base
    // adds 5 for the half band. A single level has no span, so each price falls on its middle.
    auto yOf = [&](float v) { return span != 0 ? (m_topPrice - v) * (height - last) / span : 0.0f; };
    // The whole day covers the width: second 8100 lies at the middle and 16200 at the right edge.
    auto xOf = [&](int32_t s) { return (float(s) + 0.005f) * width / kDaySeconds; };
    const float base = py + last * 0.5f;
    // The clip is off (the labels lie outside the panel): a price the panel
    // cannot show (none, or off its axis) draws no line rather than one
    // across the labels and the bars below.
    auto rowInside = [&](float y) { return base + y >= py && base + y <= py + height; };
    auto columnInside = [&](float x) { return x >= 0 && x <= width + kColumnSlack; };
    if (!m_priceLine.empty()) {
        GLBatch lines;
        const float refY = yOf(m_referencePrice);
        bool havePrevious = false;
        float prevX = 0, prevClose = 0, prevAverage = 0;
        bool prevCloseShown = false, prevAverageShown = false;
        for (const PriceLineMinute& minute : m_priceLine) {
            // A minute without a price is passed over and leaves the previous point in place, so
            // the line runs straight across the gap.
            if (!(minute.close > 0))
                continue;
            const float cx = xOf(minute.seconds), cy = yOf(minute.close), ca = yOf(minute.averagePrice);
            const bool closeShown = columnInside(cx) && rowInside(cy);
            // The average is judged on its own, so it can be left out while the price line is
            // drawn, and the other way round.
            const bool averageShown = columnInside(cx) && minute.averagePrice > 0 && rowInside(ca);
            if (havePrevious && cx >= 0) {
                auto line = [&](float x1, float y1, float x2, float y2, const GLColor& colour) {
                    lines.Line(px + x1, base + y1, px + x2, base + y2, 1, colour);
                };
                if (!closeShown || !prevCloseShown) {
                    // Nothing of a segment with an end off the axis.
                } else if ((cy - refY) * (prevClose - refY) >= 0) {
                    // Both ends lie on one side of the reference or touch it, so one colour is
                    // enough. The current close decides; if it equals the reference, the previous
                    // point does. That point is a pixel row growing downwards, so a larger value
                    // than refY means a lower price. Two points on the reference give white.
                    const GLColor* colour = &kLineFlat;
                    if (minute.close > m_referencePrice)
                        colour = &kLineRise;
                    else if (minute.close < m_referencePrice)
                        colour = &kLineFall;
                    else if (prevClose > refY)
                        colour = &kLineFall;
                    else if (prevClose < refY)
                        colour = &kLineRise;
                    line(prevX, prevClose, cx, cy, *colour);
                } else {
                    // The segment crosses the reference and is cut there to change colour. From x
                    // 10, row 40 to x 20, row 80 with the reference at row 60, the cut is at x 15.
                    // The rows lie on opposite sides, so the divisor is not zero.
                    const float xc = (cx - prevX) * (refY - prevClose) / (cy - prevClose) + prevX;
                    const bool above = minute.close > m_referencePrice;
                    line(prevX, prevClose, xc, refY, above ? kLineFall : kLineRise);
                    line(xc, refY, cx, cy, above ? kLineRise : kLineFall);
                }
                if (averageShown && prevAverageShown)
                    line(prevX, prevAverage, cx, ca, kLineFlat);
            }
            // The point is kept even when it was not shown; its flags then stop the next segment
            // from starting there.
            havePrevious = true;
            prevX = cx;
            prevClose = cy;
            prevAverage = ca;
            prevCloseShown = closeShown;
            prevAverageShown = averageShown;
        }
        lines.Flush();
    }

    // A coordinate of -1 stands for no position. m_crossX counts from the panel's left edge, but
    // m_crossY from the middle of the top band, as yOf does, hence base in the horizontal line.
    if (m_crosshairOn && m_crossX >= 0 && m_crossY >= 0) {
        GLSetColor(kCrosshair);
        GLDrawLine(px + float(m_crossX), py, px + float(m_crossX), py + height, 1);
        if (rowInside(float(m_crossY)))
            GLDrawLine(px, base + float(m_crossY), px + width, base + float(m_crossY), 1);
        const int32_t xPanelWidth = m_xPanel ? m_xPanel->Width : 0;
        const int32_t xPanelHeight = m_xPanel ? m_xPanel->Height : 0;
        const int32_t x = control->Left + m_crossX - xPanelWidth / 2;
        DrawControlPlaced(m_xPanel, x, control->Top + control->Height);
        // Placed so that the label's lower edge meets the lower edge of the panel behind it.
        if (m_xLabel)
            DrawControlPlaced(m_xLabel, x, control->Top + control->Height + xPanelHeight - m_xLabel->Height);
        const int32_t y = int32_t(py + float(m_crossY) - float(xPanelHeight / 2) + last * 0.5f);
        if (m_yPanel)
            m_yPanel->DrawAt(0, y - m_yPanel->Top);
        if (m_yLabel)
            DrawControlPlaced(m_yLabel, control->Left - m_yLabel->Width, y);
    }
}

// The list's own items are empty strings that only provide the cell count, so the content comes
// from m_trades by the same index.
void AnalysePriceUI::PaintDetailCell(VisualComponent* list, const VCHandlerArgs& args)
{
    if (auto* box = dynamic_cast<VCListBox*>(list))
        m_trades.PaintItem(*box, args.Index, args.Rect);
}

// Draws one cell from the text FillDistribution made for it. The column decides how the text is
// read: flag digits, a colour letter with a number, or a percentage with a bar behind it.
void AnalysePriceUI::PaintDistribCell(VisualComponent* list, const VCHandlerArgs& args)
{
    auto* box = dynamic_cast<VCListBox*>(list);
    if (!box || args.Index < 0 || size_t(args.Index) >= box->Items.size())
        return;
    VCCanvas& canvas = box->Canvas;
    // Colour and font are changed for the cell and put back at the end, so that they do not carry
    // over into what this canvas draws next.
    const VCColor savedColour = canvas.Color;
    const VCFontStyle savedFont = canvas.Font;
    const DisplayRect& cell = args.Rect;
    const std::string& text = box->Items[size_t(args.Index)];
    switch (args.Index % kDistribColumns) {
    case 0: {
        canvas.Font = box->Font;
        canvas.Font.HAlign = VCFontStyle::ALIGN_CENTER;
        canvas.Font.VAlign = VCFontStyle::VALIGN_MIDDLE;
        const VCColor colours[4] = { kCellWhite, kCellRise, kCellFall, kFlagLast };
        int32_t labels[4];
        int32_t count = 0, lastWidth = 0, lastHeight = 0;
        // Counts and measures before drawing, because the start of the row depends on how many
        // flags are set. The width measured last is used for all labels, which relies on their
        // being equally wide.
        for (int32_t k = 0; k < 4 && k < int32_t(text.size()); ++k)
            if (text[size_t(k)] == '1') {
                labels[count++] = k;
                canvas.MeasureText(GetText(kFlagTexts[k]), lastWidth, lastHeight);
            }
        const int32_t e = (cell.right - cell.left) / 2 + cell.left - count * lastWidth / 2;
        const int32_t a = (cell.bottom - cell.top) / 2 + cell.top;
        for (int32_t k = 0; k < count; ++k) {
            canvas.Font.TextColor = colours[labels[k]];
            canvas.MoveTo(e + k * lastWidth, a);
            canvas.DrawText(GetText(kFlagTexts[labels[k]]));
        }
        break;
    }
    case 1:
    case 2:
        canvas.Font = box->Font;
        // The letter n matches neither case and leaves the list's own text colour.
        if (!text.empty() && text[0] == 'r')
            canvas.Font.TextColor = kCellRise;
        else if (!text.empty() && text[0] == 'g')
            canvas.Font.TextColor = kCellFall;
        canvas.DrawText(text.size() > 1 ? text.substr(1) : std::string());
        break;
    default: {
        float share = 0;
        ParseFloatPrefix(text, share);
        const int32_t q = (cell.bottom - cell.top) / 2;
        // Drawing the bar moves the pen, so the text's position is saved first, relative to the
        // box.
        const int32_t penX = canvas.PenX - box->Left, penY = canvas.PenY - box->Top;
        // Clamped so that a share outside 0 to 100 gives neither a negative nor an oversized bar:
        // 25 percent of a cell 80 pixels wide is 20.
        const float w = std::clamp(share, 0.0f, 100.0f) * float(cell.right - cell.left) / 100.0f;
        if (w >= 1) {
            canvas.Color = kShareBar;
            canvas.MoveTo(int32_t(float(cell.left) + float(cell.right - cell.left) / 10.0f), cell.top + q / 2);
            canvas.FillRect(int32_t(w), q);
        }
        // The text comes after the bar and at the saved position, so it stays readable on top of
        // it.
        canvas.MoveTo(penX, penY);
        canvas.DrawText(text);
        break;
    }
    }
    // Drawn for every column after its content, so the separators join into one line along the top
    // of the row.
    canvas.Color = kCellSeparator;
    canvas.MoveTo(cell.left, cell.top);
    canvas.LineTo(cell.right, cell.top);
    canvas.Color = savedColour;
    canvas.Font = savedFont;
}
