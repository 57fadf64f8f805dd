// The institutional-investor page's drawing: the price chart, the three
// institutional rows, the legend, the row titles, the detail and funds lists.
#include "screens/chips/AnalyseLegalUI.h"

#include "chart/LegendTexts.h"
#include "chart/DailyCandles.h"
#include "chart/PaneDrawing.h"
#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/GLDraw.h"
#include "graphics/display/Redraw.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/chips/LegalFunds.h"
#include "screens/common/ChipsCandleLegend.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace legal_paint {

// These numbers are string ids handed to GetText, which fills in the value passed along with them.
constexpr int32_t kNumberText = 9;
constexpr int32_t kUnitsText = 16;
constexpr int32_t kLotsText = 50;
constexpr int32_t kBuyWord = 52;
constexpr int32_t kSellWord = 53;
// In the order foreign, investment trust, dealer, the order in which the rows pick their figures.
constexpr int32_t kRowTitles[3] = { 192, 193, 194 };
constexpr float kBodyHalf = 0.375f; // the body takes three quarters of a slot
constexpr GLColor kCrosshair { 0.972549f, 0.7882353f, 0.10980392f, 1 };
constexpr GLColor kRowGrid { 0.3f, 0.3f, 0.3f, 1 };
const VCColor kRiseText { 0.882353f, 0.231373f, 0.231373f, 1 };
const VCColor kFallText { 0.192157f, 0.662745f, 0.192157f, 1 };
const VCColor kWhiteText { 1, 1, 1, 1 };
const VCColor kSeparator { 0.3f, 0.3f, 0.3f, 1 };

// The sign colour of a list cell's value; a 0 reads "-" in white.
void ColourBySign(VCListBox& list, double value, std::string& text)
{
    // A copy of the list's font takes the colour and goes to the canvas alone, so the list's own
    // Font keeps its colour for the next cell.
    VCFontStyle font = list.Font;
    if (value > 0) {
        font.TextColor = kRiseText;
    } else if (value < 0) {
        font.TextColor = kFallText;
    } else {
        font.TextColor = kWhiteText;
        text = "-";
    }
    list.Canvas.Font = font;
}

// The line runs along the top edge of the cell, so the last row has none beneath it.
void CellSeparator(VCListBox& list, const DisplayRect& rect)
{
    list.Canvas.Color = kSeparator;
    list.Canvas.MoveTo(rect.left, rect.top);
    list.Canvas.LineTo(rect.right, rect.top);
}

// How a column's cells read: as text, or as a whole or decimal figure
// coloured by its sign.
enum CellFigure { kTextCell, kWholeCell, kDecimalCell };

// A cell of a list `columns` wide and the separator above it.
void PaintCell(VisualComponent* control, const VCHandlerArgs& args, int32_t columns, CellFigure (*figure)(int32_t))
{
    // Items is one flat run of cells, row after row, so the column is the remainder of the index:
    // in a list five wide, cell 7 is column 2 of the second row. An index outside Items draws
    // nothing.
    auto* list = dynamic_cast<VCListBox*>(control);
    if (!list || args.Index < 0 || size_t(args.Index) >= list->Items.size())
        return;
    std::string text = list->Items[size_t(args.Index)];
    const CellFigure kind = figure(args.Index % columns);
    if (kind == kWholeCell) {
        // Starts at 0, so a cell from which no number is read falls into the zero case and shows
        // "-".
        int32_t value = 0;
        ParseIntPrefix(text, value);
        ColourBySign(*list, value, text);
    } else if (kind == kDecimalCell) {
        float value = 0;
        ParseFloatPrefix(text, value);
        ColourBySign(*list, value, text);
    }
    list->Canvas.DrawText(text);
    CellSeparator(*list, args.Rect);
}

} // namespace legal_paint


// Draws back to front: the price grid, the candles over it, then the marks of the highest and
// lowest price, which need the chart that DrawCandleBars returns. The scales must already fit the
// visible bars, which Rescale sees to.
void AnalyseLegalUI::PaintChart(VisualComponent* panel)
{
    if (!panel)
        return;
    if (bars.empty()) {
        DrawEmpty(panel->Left, panel->Top, panel->Width, panel->Height);
        return;
    }
    panel->Canvas.SetClipRect(nullptr);
    DrawPriceGrid(panel, scales.ticks);
    const daily_candles::Chart chart = DrawCandleBars(panel);
    // The highest high and the lowest low, their labels kept in the chart.
    DrawMarks(chart, scales.highest, scales.lowest);
}

// The index counts from the start of the series, not from the first visible bar, and is not
// checked here: the caller must keep it within bars.
daily_candles::Day AnalyseLegalUI::CandleDay(int32_t index) const
{
    const LegalBar& bar = bars[size_t(index)];
    return CandleOf(bar, bar.axisLabel);
}

// Splits the panel into equal bands, one per institution, each a title strip with its columns
// below, and leaves room for the dates under the last one. With a panel 320 high, dates 20, titles
// 20 and three rows, m is 100: the columns start at 20, 120 and 220, are 80 high, and the last
// ends at 300 where the dates begin.
void AnalyseLegalUI::PaintInstitutionalPanel(VisualComponent* panel)
{
    if (!panel)
        return;
    panel->Canvas.SetClipRect(nullptr);
    if (bars.empty()) {
        DrawEmpty(panel->Left, panel->Top, panel->Width, panel->Height);
        return;
    }
    const int32_t dateHeight = m_dateLabel ? m_dateLabel->Height : 0;
    const int32_t m = (panel->Height - dateHeight) / kRows;
    const int32_t t = m_largeNameLabel ? m_largeNameLabel->Height : 0;
    for (int32_t k = 0; k < kRows; ++k)
        PaintInstitutionRow(panel, k, 0, t + k * m, panel->Width, m - t);
    if (m_largeNameLabel) {
        for (int32_t k = 0; k < kRows; ++k) {
            // One viewer serves all rows: for the length of this block it shows the row's own
            // document, which BuildLegend filled beforehand.
            VCHTMLViewer::ShownForDrawing row(*m_largeNameLabel, m_rowDocuments[size_t(k)].get());
            {
                // A hidden template: what its update changes shows only in
                // this drawing.
                RedrawCapture forThisDrawing;
                m_largeNameLabel->Update();
            }
            // The viewer's height is read again after its update, so the bottom of the title rests
            // on the top of its row even if the update changed that height.
            DrawControlPlaced(m_largeNameLabel, panel->Left, panel->Top + t + k * m - m_largeNameLabel->Height);
        }
    }
    // Only the vertical line is drawn here, through all rows at the bar chosen in the price chart.
    // crossX counts from the panel's left edge.
    if (crosshairOn && crossX >= 0 && crossY >= 0) {
        GLSetColor(legal_paint::kCrosshair);
        GLDrawLine(float(panel->Left + crossX), float(panel->Top), float(panel->Left + crossX),
                   float(panel->Top + panel->Height), 1);
    }
}

// Draws one institution's net figures as columns up and down from a middle line. `left` and `top`
// are relative to the panel, and x0 and y0 are the same corner in display coordinates.
void AnalyseLegalUI::PaintInstitutionRow(VisualComponent* panel, int32_t row, int32_t left, int32_t top,
                                         int32_t width, int32_t height)
{
    if (!panel || row < 0 || row >= kRows)
        return;
    const float x0 = float(panel->Left + left), y0 = float(panel->Top + top), w = float(width);
    // The scale is symmetrical: the top line stands for b, the middle for 0 and the bottom for -b.
    const int32_t b = scales.rowBound[row];
    const int32_t lines[3] = { 0, height / 2, height };
    GLPointList grid;
    for (int32_t line : lines) {
        grid.push_back({ x0, y0 + float(line) });
        grid.push_back({ x0 + w, y0 + float(line) });
    }
    GLSetColor(legal_paint::kRowGrid);
    GLDrawLines(grid, 1);
    if (m_numLabel) {
        const int32_t values[3] = { b, 0, -b };
        for (int32_t j = 0; j < 3; ++j)
            StampLabel(m_numLabel, m_numLabel->Left, panel->Top + top + lines[j] - m_numLabel->Height / 2,
                  FormatTextArgs("%d", values[j]));
    }
    // The columns are scaled by dividing by b, so a row without a bound stops here, with its grid
    // and labels already drawn.
    if (b <= 0 || height <= 0)
        return;
    // The clip is given relative to the panel, unlike the points of the lines and columns.
    const DisplayRect clip { left, top, left + width, top + height };
    panel->Canvas.SetClipRect(&clip);
    const int32_t first = FirstVisible(), count = VisibleBars();
    // 64-bit, so that a large figure times the half height cannot overflow before the division.
    const int64_t half = height / 2;
    const float middle = y0 + float(half);
    GLColoredList columns;
    // Room for six points a bar, the two triangles of one column.
    columns.reserve(size_t(count) * 6);
    GLPointList dateLines;
    const float dateWidth = m_dateLabel ? float(m_dateLabel->Width) : 0;
    // Starts at a full label width, so the first bar that has an axis label gets its date at once.
    float running = dateWidth;
    for (int32_t i = 0; i < count; ++i) {
        if (!SlotUsed(i))
            continue;
        const LegalBar& bar = bars[size_t(first + i)];
        // The same order as in RowTitle and kRowTitles; changing one alone would put a figure
        // under the wrong title.
        const int32_t figures[3] = { bar.foreign, bar.investmentTrust, bar.dealer };
        const int64_t v = figures[row];
        const float X = x0 + SlotCentre(i);
        if (v >= 1) {
            // With v 30000, b 50000 and a half height of 40, the column is 24 pixels high. A
            // figure too small for one pixel gives 0 and draws nothing.
            const int64_t h = v * half / b;
            if (h > 0)
                pane::AppendColumn(columns, X - legal_paint::kBodyHalf * slotWidth, X + legal_paint::kBodyHalf * slotWidth,
                                   middle - float(h), middle, pane::Rising);
        } else if (v < 0) {
            // Both v and the divisor are negative, so h comes out positive: -20000 * 40 / -50000
            // is 16 pixels downwards.
            const int64_t h = v * half / -int64_t(b);
            if (h > 0)
                pane::AppendColumn(columns, X - legal_paint::kBodyHalf * slotWidth, X + legal_paint::kBodyHalf * slotWidth,
                                   middle, middle + float(h), pane::Falling);
        }
        // The width passed since the last date, which keeps labels from overlapping: with labels
        // 60 wide and slots of 8, the next date comes at the earliest 8 slots on, at 64.
        running += slotWidth;
        if (!bar.axisLabel.empty() && running >= dateWidth) {
            dateLines.push_back({ X, y0 });
            dateLines.push_back({ X, y0 + float(height) });
            // Each row gets the date line, but only the lowest one the text. The text lies below
            // the row, so the clip is lifted for it and then put back for the rest of the row.
            if (row == kRows - 1 && m_dateLabel) {
                panel->Canvas.SetClipRect(nullptr);
                StampLabel(m_dateLabel, int32_t(X) - m_dateLabel->Width / 2, panel->Top + top + height, bar.axisLabel);
                panel->Canvas.SetClipRect(&clip);
            }
            running = 0;
        }
    }
    // The lines go before the columns, so that the columns cover them.
    if (!dateLines.empty()) {
        GLSetColor(pane::DividerGrey);
        GLDrawLines(dateLines, 1);
    }
    if (!columns.empty())
        GLDrawColoredTriangles(columns);
    // The crosshair's date shows under the price chart only: under the rows
    // it would cover the scroll bar.
    panel->Canvas.SetClipRect(nullptr);
}

// Appends to what the list holds, so the caller must empty it first, as Rebuild does; otherwise
// the rows would appear twice.
void AnalyseLegalUI::FillDetailRows()
{
    if (!m_detailListBox)
        return;
    std::vector<std::string> cells = LegalDetailCells(bars);
    m_detailListBox->Items.insert(m_detailListBox->Items.end(), cells.begin(), cells.end());
}

// Copies the holdings while the record list is locked and fills the controls after the lock is
// released. Without a stock, or when the list belongs to another one, the funds stay empty and the
// table is cleared.
void AnalyseLegalUI::FillFunds()
{
    std::vector<LegalFund> funds;
    if (GameCenter* center = Center(); center && !Symbol().empty()) {
        RefMutexLock lock(center->stockFundHoldings.mutex());
        if (center->stockFundHoldings.Key() == Symbol())
            for (size_t i = 0; i < kLegalMostFunds && i < center->stockFundHoldings.Count(); ++i) {
                RefPtr<GameCenter::StockFundHoldings> record = center->stockFundHoldings.At(i);
                // A null record is passed over but still uses up one of the kLegalMostFunds
                // places.
                if (!record)
                    continue;
                LegalFund fund;
                fund.date = record->text0;
                fund.name = record->text1;
                fund.holding = record->cell2;
                fund.change = record->cell3;
                fund.holdingPercent = record->cell4;
                fund.changePercent = record->cell5;
                funds.push_back(std::move(fund));
            }
    }
    if (m_fundsListBox) {
        m_fundsListBox->Items.clear();
        for (const LegalFund& fund : funds) {
            // Five cells a fund, in the column order PaintFundsCell relies on: the change must
            // stay at column 2 and its percentage at column 4 to be coloured.
            m_fundsListBox->Items.push_back(fund.name);
            m_fundsListBox->Items.push_back(GetText(legal_paint::kUnitsText, fund.holding));
            m_fundsListBox->Items.push_back(GetText(legal_paint::kUnitsText, fund.change));
            m_fundsListBox->Items.push_back(GetText(legal_paint::kNumberText, double(fund.holdingPercent)));
            m_fundsListBox->Items.push_back(GetText(legal_paint::kNumberText, double(fund.changePercent)));
        }
    }
    if (m_description) {
        m_description->Document.clear();
        m_description->Document.push_back(LegalFundsSummary(funds));
        m_description->UpdateDocument(false, 0);
        // The list begins where the description ends, so it is placed again once the new summary
        // is in.
        PlaceFundsList();
    }
}

// `p` is the bar before `b`, or null when there is none; then the change is left out and the
// earlier averages are passed as 0. A close of 102 after 100 gives a change of 2 and 2 percent.
std::string AnalyseLegalUI::LegendLine(const LegalBar& b, const LegalBar* p)
{
    std::string line = "<b>";
    line += candle_legend::PricePiece(b.shortDate, b.open, b.high, b.low, b.close);
    if (p) {
        const double change = double(b.close) - double(p->close);
        // Without a previous close there is no percentage to give.
        const double percent = p->close != 0 ? change / double(p->close) * 100 : 0;
        line += legend::ChangePiece(change, percent);
    }
    const float now[3] = { b.ma5, b.ma20, b.ma60 };
    const float before[3] = { p ? p->ma5 : 0, p ? p->ma20 : 0, p ? p->ma60 : 0 };
    line += candle_legend::AveragesPiece(now, before, true);
    line += "</b>";
    return line;
}

// A bar without institutional data gets the bare title, which keeps "no data" apart from a net
// figure of 0. The row is clamped, so a wrong number still reads within the arrays.
std::string AnalyseLegalUI::RowTitle(int32_t row, const LegalBar& bar)
{
    std::string title = GetText(legal_paint::kRowTitles[std::clamp(row, 0, kRows - 1)]);
    if (!bar.institutional)
        return title;
    const int32_t figures[3] = { bar.foreign, bar.investmentTrust, bar.dealer };
    const int64_t v = figures[std::clamp(row, 0, kRows - 1)];
    if (v >= 1)
        title += GetText(legal_paint::kBuyWord) + "<font color=\"#e13b3b\">";
    else if (v == 0)
        title += "<font color=\"#ffffff\">";
    else
        title += GetText(legal_paint::kSellWord) + "<font color=\"#31a931\">";
    // The buy or sell word already tells the direction, so the amount is written without its sign.
    title += GetText(legal_paint::kUnitsText, v < 0 ? -v : v);
    title += "</font>";
    title += GetText(legal_paint::kLotsText);
    return title;
}

// Fills the price chart's legend and the title documents that PaintInstitutionalPanel draws later.
// A null `bar` leaves the old texts standing.
void AnalyseLegalUI::BuildLegend(const LegalBar* bar, const LegalBar* previous)
{
    if (!bar)
        return;
    if (m_descriptionViewer) {
        m_descriptionViewer->Document.clear();
        m_descriptionViewer->Document.push_back(LegendLine(*bar, previous));
        m_descriptionViewer->UpdateDocument(false, 0);
    }
    if (!m_largeNameLabel)
        return;
    // The viewer is lent to each row's document in turn, so the one it had is kept here and put
    // back after the loop.
    HTMLDocument* shown = m_largeNameLabel->GetDocument();
    for (int32_t k = 0; k < kRows; ++k) {
        m_largeNameLabel->SetDocument(m_rowDocuments[size_t(k)].get(), true);
        m_largeNameLabel->Document = { "<b>", RowTitle(k, *bar), "</b>" };
        m_largeNameLabel->UpdateDocument(false, 0);
    }
    m_largeNameLabel->SetDocument(shown, true);
}

// While the crosshair stands on an older bar, its legend is kept. With 100 bars and the first
// visible at 40, slot 59 is the last bar and is refreshed, while slot 30 is bar 70 and stays.
void AnalyseLegalUI::ShowLatestLegend()
{
    if (bars.empty())
        return;
    if (crosshairOn && size_t(FirstVisible() + selectedBar) + 1 < bars.size())
        return;
    BuildLegend(&bars.back(), bars.size() > 1 ? &bars[bars.size() - 2] : nullptr);
}

// The first column stays plain text; the others are whole figures coloured by sign.
void AnalyseLegalUI::PaintDetailCell(VisualComponent* control, const VCHandlerArgs& args)
{
    using namespace legal_paint;
    PaintCell(control, args, kColumns, [](int32_t column) { return column > 0 ? kWholeCell : kTextCell; });
}

// Colours only the two change columns, the amount as a whole figure and the percentage as a
// decimal one; the name and the holdings stay plain.
void AnalyseLegalUI::PaintFundsCell(VisualComponent* control, const VCHandlerArgs& args)
{
    using namespace legal_paint;
    PaintCell(control, args, kColumns, [](int32_t column) {
        return column == 2 ? kWholeCell : column == 4 ? kDecimalCell : kTextCell;
    });
}
