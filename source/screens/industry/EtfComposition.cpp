/*
 * Shows what a fund holds as one scrolled page: a pie of industries, a table of them and a
 * sortable table of companies; it also paints the cells of several list boxes. BuildHoldings turns
 * the data center's records into `industries` and `companies`, or on tab 2 into the codes of a
 * stock list. Layout feeds the scroll range, the painting and the hit test alike, so a press lands
 * on what is drawn. Painting stamps a few layout controls again and again, and puts back the state
 * it changes on them.
 */
#include "chart/PaneDrawing.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/NumberFormat.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/GLDraw.h"
#include "net/LumenfallStockStomp.h"
#include "net/RealtimeStockStore.h"
#include "screens/industry/EtfPageframeUI.h"
#include "screens/stocklist/FivePricePanel.h"
#include "screens/stocklist/ViewStockUI.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <cstdlib>

namespace etf_paint {

constexpr int32_t kNumberText = 9;
constexpr int32_t kPercentText = 70;
// Scales an industry's share, held as a fraction, so that 0.25 reads as 25; a company's weight is
// drawn unscaled.
constexpr float kPercent = 100.0f;
const VCColor kRiseText { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
const VCColor kFallText { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };
const VCColor kWhiteText { 1, 1, 1, 1 };
// The square of the industry header's first cell.
const GLColor kHeaderSquare { 0.55f, 0.6f, 0.68f, 1 };

// Draws the row stamp in one cell, then puts it back as it was.
void StampCell(VCLabel* stamp, int32_t x, int32_t top, int32_t width, const std::string& text, bool centred,
               const VCColor* colour)
{
    // The stamp must not be null; the painting loops test m_rowLabel for this. Width and Font are
    // all that changes here, so these two are saved. A null `colour` keeps the stamp's own.
    const int32_t left = stamp->Left, saved = stamp->Width;
    const VCFontStyle font = stamp->Font;
    stamp->Width = width;
    if (centred)
        stamp->Font.HAlign = VCFontStyle::ALIGN_CENTER;
    if (colour)
        stamp->Font.TextColor = *colour;
    // DrawTextAt takes a shift from the label's own place, not a position: a label at 10 meant for
    // x = 110 is moved by 100.
    DrawTextAt(stamp, text, x - left, top - stamp->Top);
    stamp->Font = font;
    stamp->Width = saved;
}

// With these alignments the pen marks the middle of the text: a cell from 100 to 160 puts it at
// 130.
void CentreText(VCListBox* list, const DisplayRect& r, const std::string& text)
{
    list->Canvas.Font.HAlign = VCFontStyle::ALIGN_CENTER;
    list->Canvas.Font.VAlign = VCFontStyle::VALIGN_MIDDLE;
    list->Canvas.MoveTo((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    list->Canvas.DrawText(text);
}

void LeftMiddleText(VCListBox* list, const DisplayRect& r, const std::string& text)
{
    list->Canvas.Font.HAlign = VCFontStyle::ALIGN_LEFT;
    list->Canvas.Font.VAlign = VCFontStyle::VALIGN_MIDDLE;
    list->Canvas.MoveTo(r.left + list->TextPadding, (r.top + r.bottom) / 2);
    list->Canvas.DrawText(text);
}

// Null means that the control is no list box or that the index is outside its items. `list` may be
// set even then, so callers test the returned text. The pointer leads into the list's own Items.
const std::string* CellText(VisualComponent* control, int32_t index, VCListBox*& list)
{
    list = dynamic_cast<VCListBox*>(control);
    if (!list || index < 0 || size_t(index) >= list->Items.size())
        return nullptr;
    return &list->Items[size_t(index)];
}

// A missing header or column counts as 0 wide, which spares the painting code its own bounds
// checks.
int32_t WidthAt(const VCListBox* list, size_t k)
{
    return list && k < list->ColumnWidths.size() ? list->ColumnWidths[k] : 0;
}

} // namespace etf_paint

using namespace etf_paint;

// Worked out afresh on each call from the controls and the list sizes, so it follows a rebuild by
// itself. A missing control adds no height.
etf::CompositionLayout EtfPageframeUI::Layout() const
{
    etf::CompositionLayout layout;
    layout.pie = m_circleBasePanel ? m_circleBasePanel->Height : 0;
    layout.industryHeader = m_industryHeader ? m_industryHeader->Height : 0;
    layout.companyHeader = m_companyHeader ? m_companyHeader->Height : 0;
    layout.row = m_rowLabel ? m_rowLabel->Height : 0;
    layout.industries = industries.size();
    layout.companies = companies.size();
    return layout;
}

void EtfPageframeUI::SetCompositionScroll(bool keepPosition)
{
    if (!m_compositionScroll)
        return;
    m_compositionScroll->Min = 0;
    m_compositionScroll->Max = Layout().ScrollMax(m_etfPanel ? m_etfPanel->Height : 0);
    // A kept position may lie beyond the new range: 300 with a maximum of 120 becomes 120.
    // std::clamp requires that the maximum is not below 0.
    m_compositionScroll->Position =
        keepPosition ? std::clamp(m_compositionScroll->Position, 0, m_compositionScroll->Max) : 0;
}

void EtfPageframeUI::BuildHoldings()
{
    GameCenter* center = CurrentCenter();
    // Tab 1 shows no holdings, so nothing is built for it.
    if (!center || tab == 1)
        return;
    if (tab == 2) {
        // The list is refilled with the holdings: the feeds start afresh and
        // the rows are rebuilt, so none keeps a stock of the cleared store.
        LumenfallStockStomp::PoolClose(true);
        GetRealtimeStockStore().Clear();
        std::vector<std::string> codes;
        for (uint64_t i = 0; i < center->etfShareHoldings.Count(); ++i)
            if (RefPtr<GameCenter::ETF_ShareHolding> h = center->etfShareHoldings.At(i))
                codes.push_back(h->text2);
        if (ViewStockUI* list = GetStockList()) {
            // Forgotten before the new codes go in, so that no selection refers to the old list.
            list->ForgetSelection();
            list->SetStocks(codes);
        }
        return;
    }
    std::vector<EtfHolding> holdings;
    for (uint64_t i = 0; i < center->etfShareHoldings.Count(); ++i)
        if (RefPtr<GameCenter::ETF_ShareHolding> h = center->etfShareHoldings.At(i))
            holdings.push_back({ h->text2, h->text3, h->text4, h->cell6, h->cell7, h->cell8 });
    // Cleared before the test for no holdings, so that an empty answer does not leave the previous
    // composition on the page.
    industries.clear();
    companies.clear();
    if (holdings.empty())
        return;
    etf::BuildComposition(holdings, palette, industries, companies);
    // Has to follow the build, because the scroll range depends on the number of industries and
    // companies.
    SetCompositionScroll(false);
    ShowControl(m_noIndustryLabel, industries.empty());
    // The column and direction picked earlier outlast a rebuild and are applied to the new
    // companies.
    SortCompanies();
}

void EtfPageframeUI::SortCompanies() { etf::SortCompanies(companies, sortColumn, sortDirection); }

void EtfPageframeUI::PaintComposition(VisualComponent* panel)
{
    if (!panel)
        return;
    const etf::CompositionLayout layout = Layout();
    // Headers and stamps set clips of their own: the panel's comes back after each.
    pane::PaneClip clip(panel);
    const int32_t s = m_compositionScroll ? m_compositionScroll->Position : 0;
    const int32_t top = panel->Top, height = panel->Height, x0 = panel->Left;
    const int32_t hr = layout.row;
    // Both limits are included, so a row just touching the panel from outside is still stamped and
    // the clip cuts it away.
    auto visible = [&](int32_t t) { return t >= -hr && t <= height; };
    if (!industries.empty()) {
        auto* disc = dynamic_cast<VCBitPanel*>(m_circlePanel);
        // The pie sits at the top of the page, so it is skipped once the scroll reaches its
        // height.
        if (disc && disc->Glyph.Bitmap && layout.pie - s > 0 && -s < height) {
            const GLBox box { 0, 0, float(disc->Width), float(disc->Height) };
            for (const EtfIndustry& i : industries) {
                // Six numbers are three points, the fewest that enclose an area.
                if (i.sector.size() < 6)
                    continue;
                GLPointList points;
                // `sector` holds x and y in turn; the bound keeps k + 1 inside when the count is
                // odd.
                for (size_t k = 0; k + 1 < i.sector.size(); k += 2)
                    points.push_back({ i.sector[k], i.sector[k + 1] });
                GLDrawTexturedFan(disc->Glyph.Bitmap, box, float(disc->Left), float(disc->Top - s), points,
                                  GLColor { i.colour.r, i.colour.g, i.colour.b, 1 });
            }
        }
        const int32_t headerTop = layout.IndustryHeaderTop() - s;
        if (m_industryHeader && headerTop + layout.industryHeader > 0 && headerTop < height) {
            // The shift is the wanted place less the header's own Top, as DrawControlAt moves a
            // control from where the layout put it.
            DrawControlAt(m_industryHeader, 0, top + headerTop - m_industryHeader->Top);
            clip.Inside();
        }
        const int32_t w0 = WidthAt(m_industryHeader, 0), w1 = WidthAt(m_industryHeader, 1);
        const int32_t w2 = WidthAt(m_industryHeader, 2);
        for (size_t j = 0; j < industries.size() && m_rowLabel; ++j) {
            // Measured from the panel's top. With the header at 200 and 30 high, rows of 25 and a
            // scroll of 100, row 2 is at 200 + 30 + 50 - 100 = 180.
            const int32_t t = layout.IndustryHeaderTop() + layout.industryHeader + int32_t(j) * hr - s;
            if (!visible(t))
                continue;
            const EtfIndustry& i = industries[j];
            GLSetColor(GLColor { i.colour.r, i.colour.g, i.colour.b, 1 });
            // The colour mark takes the middle half of its cell: in a cell of 40 by 20 it is 20 by
            // 10, set in by 10 and 5.
            GLFillRect(float(x0 + w0 / 4), float(top + t + hr / 4), float(w0 / 2), float(hr / 2));
            StampCell(m_rowLabel, x0 + w0, top + t, w1, i.name, false, nullptr);
            StampCell(m_rowLabel, x0 + w0 + w1, top + t, w2, GetText(kPercentText, double(i.share * kPercent)), true,
                      nullptr);
            clip.Inside();
        }
    }
    if (companies.empty())
        return;
    const int32_t headerTop = layout.CompanyHeaderTop() - s;
    if (m_companyHeader && headerTop + layout.companyHeader > 0 && headerTop < height) {
        const int32_t dy = top + headerTop - m_companyHeader->Top;
        DrawControlAt(m_companyHeader, 0, dy);
        // Other values of the direction draw no arrow.
        if (m_arrowButton && (sortDirection == etf::Descending || sortDirection == etf::Ascending)) {
            int32_t right = x0;
            // sortColumn counts from the second column, hence the + 1: for column 0 and widths of
            // 100 and 60 the arrow ends at x0 + 160.
            for (int32_t k = 0; k <= sortColumn + 1; ++k)
                right += WidthAt(m_companyHeader, size_t(k));
            const bool down = m_arrowButton->Down;
            // The button's two states serve as the two arrows: down for descending, up for
            // ascending.
            m_arrowButton->Down = sortDirection == etf::Descending;
            DrawControlAt(m_arrowButton, right - m_arrowButton->Width - m_arrowButton->Left,
                          top + headerTop + (layout.companyHeader - m_arrowButton->Height) / 2 - m_arrowButton->Top);
            m_arrowButton->Down = down;
        }
        clip.Inside();
    }
    const int32_t c0 = WidthAt(m_companyHeader, 0), c1 = WidthAt(m_companyHeader, 1);
    const int32_t c2 = WidthAt(m_companyHeader, 2), c3 = WidthAt(m_companyHeader, 3);
    for (size_t i = 0; i < companies.size() && m_rowLabel; ++i) {
        const int32_t t = layout.CompanyRowTop(i) - s;
        if (!visible(t))
            continue;
        const EtfCompany& c = companies[i];
        // A change of exactly 0 stays white.
        const VCColor& sign = c.change > 0 ? kRiseText : c.change < 0 ? kFallText : kWhiteText;
        StampCell(m_rowLabel, x0, top + t, c0, c.name, false, nullptr);
        // The holding is a count of lots: drawn whole, not as a price.
        const std::optional<int64_t> held = CheckedRound<int64_t>(c.value);
        // A value that CheckedRound cannot turn into a whole number is shown as kNoNumberText.
        StampCell(m_rowLabel, x0 + c0, top + t, c1, held ? CountText(*held) : std::string(kNoNumberText), true,
                  nullptr);
        StampCell(m_rowLabel, x0 + c0 + c1, top + t, c2, GetText(kPercentText, double(c.weight)), true, nullptr);
        StampCell(m_rowLabel, x0 + c0 + c1 + c2, top + t, c3, GetText(kNumberText, double(c.change)), true, &sign);
        clip.Inside();
    }
}

// Uses the layout and scroll position that PaintComposition draws with. Without the company header
// the widths are empty.
void EtfPageframeUI::OnCompositionPress(int32_t x, int32_t y)
{
    std::vector<int32_t> widths = m_companyHeader ? m_companyHeader->ColumnWidths : std::vector<int32_t>();
    const etf::CompositionHit hit =
        etf::HitComposition(Layout(), widths, m_compositionScroll ? m_compositionScroll->Position : 0, x, y);
    if (hit.kind == etf::CompositionHit::Header) {
        // Updates the column and direction in place, so the sort has to come after it.
        etf::PressSortColumn(hit.index, sortColumn, sortDirection);
        SortCompanies();
    } else if (hit.kind == etf::CompositionHit::Company) {
        // The index counts the companies in their present sorted order, the one they are painted
        // in. It is used unchecked, so HitComposition must keep it in range.
        OpenStockWindow(companies[size_t(hit.index)].code);
    }
}

void EtfPageframeUI::PaintIndustryHeaderCell(VisualComponent* control, int32_t index, const DisplayRect& r)
{
    VCListBox* list = nullptr;
    const std::string* text = CellText(control, index, list);
    if (!text)
        return;
    const int32_t w = r.right - r.left, h = r.bottom - r.top;
    // Items run row by row, three to a row: index 5 is the last cell of the second row. The first
    // cell's text is replaced by the square.
    switch (index % 3) {
    case 0:
        // A square of its own colour: the drawing colour left by whatever
        // came before is no colour of this header.
        GLSetColor(kHeaderSquare);
        // The cell's rectangle counts from the list's corner, so the list's own place is added for
        // the direct drawing.
        GLFillRect(float(list->Left + r.left + w / 4), float(list->Top + r.top + h / 4), float(w / 2), float(h / 2));
        break;
    case 2: CentreText(list, r, *text); break;
    default: list->Canvas.DrawText(*text); break;
    }
}

void EtfPageframeUI::PaintCompanyHeaderCell(VisualComponent* control, int32_t index, const DisplayRect& r)
{
    VCListBox* list = nullptr;
    const std::string* text = CellText(control, index, list);
    if (!text)
        return;
    switch (index % 4) {
    case 0: LeftMiddleText(list, r, *text); break;
    case 3: {
        // Only a figure takes a rise's or a fall's colour: the caption "增減"
        // is none, and a zero ("0.00%", "-0.00") neither.
        char* end = nullptr;
        // strtod stops at the first character that is no part of a number: "-1.25%" gives -1.25
        // and the fall colour. When no number is found, `end` stays at the start of the text.
        const double figure = std::strtod(text->c_str(), &end);
        if (end != text->c_str() && figure < 0)
            list->Canvas.Font.TextColor = list->Canvas.Color = kFallText;
        else if (end != text->c_str() && figure > 0)
            list->Canvas.Font.TextColor = list->Canvas.Color = kRiseText;
        list->Canvas.DrawText(*text);
        break;
    }
    default: list->Canvas.DrawText(*text); break;
    }
}

void EtfPageframeUI::PaintChangeCell(VisualComponent* control, int32_t index, const DisplayRect& r)
{
    VCListBox* list = nullptr;
    const std::string* text = CellText(control, index, list);
    if (!text)
        return;
    // Two items to a row: even indexes are the left column, and the odd ones are drawn with the
    // canvas as it stands.
    if (index % 2 == 0)
        LeftMiddleText(list, r, *text);
    else
        list->Canvas.DrawText(*text);
}

void EtfPageframeUI::PaintFundCell(VisualComponent* control, int32_t index, const DisplayRect& r)
{
    VCListBox* list = nullptr;
    const std::string* text = CellText(control, index, list);
    if (!text)
        return;
    // Four items to a row: index 4 opens the second row and keeps the canvas's alignment, while 5
    // to 7 are centred.
    if (index % 4 == 0)
        list->Canvas.DrawText(*text);
    else
        CentreText(list, r, *text);
}
