// The convertible-bond page's table: fitting, tabs, drawing, sorting,
// presses and the search.
#include "screens/convertiblebond/ConvertibleBondUI.h"
#include "screens/convertiblebond/ConvertibleBondShared.h"

#include "engine/core/CheckedNumber.h"
#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/SecurityNames.h"
#include "globalfunc/TaiwanTime.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/html/VCHTMLViewer.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/display/GLDraw.h"
#include "graphics/display/Redraw.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/stocklist/FivePricePanel.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

namespace cbond_table {

// The colour of the "V" mark.
constexpr VCColor kFlagColour { 1.0f, 128.0f / 255, 64.0f / 255, 1.0f };
constexpr float kCandleBody = 10;
// The tab buttons of the page frame, packed leftwards from this one.
constexpr int32_t kAnchorTab = 11;

int CompareText(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    // With an empty text n is 0 and the lengths alone decide. memcmp compares bytes as unsigned,
    // so multibyte characters sort after ASCII on every platform.
    if (const int c = n ? std::memcmp(a.data(), b.data(), n) : 0)
        return c;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

int CompareNumber(double a, double b)
{
    const bool fa = std::isfinite(a), fb = std::isfinite(b);
    if (fa != fb)
        return fa ? -1 : 1;
    // Two non-finite values must tie here: a NaN is neither less nor greater than anything, and
    // left to the last line it would equal every finite number and spoil the ordering.
    if (!fa)
        return 0;
    return a < b ? -1 : a > b ? 1 : 0;
}

void ChainAnalysisTabs(VCButton* const* pageButtons, int32_t count, VCButton* plusButton)
{
    constexpr int32_t kAnalysisTab = 13;
    // Button 13 is read below, so the array must be longer than that. Without the anchor there is
    // no edge to pack against.
    if (count <= kAnalysisTab || !pageButtons[kAnchorTab])
        return;
    int32_t left = pageButtons[kAnchorTab]->Left;
    std::vector<int32_t> order;
    for (int32_t i = kAnchorTab - 1; i >= 1; --i)
        order.push_back(i);
    order.push_back(kAnalysisTab);
    order.push_back(0);
    for (int32_t i : order)
        if (VCButton* b = pageButtons[i]) {
            // left is the running edge. With the anchor at 1000 and tabs 80 wide, button 10 lands
            // at 920 and button 9 at 840. A missing button takes no room.
            left -= b->Width;
            MoveControl(b, left, b->Top);
        }
    // Runs after the loop because it measures from button 0's new place. A plus button 40 wide
    // starts 60 to the left of it.
    if (plusButton && pageButtons[0])
        MoveControl(plusButton, pageButtons[0]->Left - plusButton->Width * 3 / 2, plusButton->Top);
}

// A column's key: a number or a text of the row.
struct SortKey {
    // Kind tells which of the two member pointers is set. None and Flag use neither.
    enum Kind { None, Number, Text, Flag } kind { None };
    float ConvertibleBondRow::*number { nullptr };
    std::string ConvertibleBondRow::*text { nullptr };
    // Does two jobs: it breaks ties by stock code, and for a text key it makes CompareKeys sort
    // descending. The bond code column turns it off and so sorts ascending.
    bool tieOnStock { true };
};

// The column numbers are those DrawRow gives to DrawCell, so a column that moves must move in both
// places. A column without a case keeps kind None, and SortRows then leaves the order alone.
SortKey KeyOf(int32_t column)
{
    using R = ConvertibleBondRow;
    SortKey key;
    auto number = [&](float R::*field) { key.kind = SortKey::Number, key.number = field; };
    auto text = [&](std::string R::*field) { key.kind = SortKey::Text, key.text = field; };
    switch (column) {
    case 1: text(&R::cbId), key.tieOnStock = false; break;
    case 4: number(&R::lastClose); break;
    case 5: number(&R::issuePrice); break;
    // Sorts by the premium the cell shows, which may come from live prices, not by the table's
    // premiumRate.
    case 6: number(&R::shownPremiumRate); break;
    case 7: number(&R::conversionPrice); break;
    case 8: number(&R::parity); break;
    case 9: text(&R::approvalDate); break;
    case 10: text(&R::receiveDate); break;
    case 11: text(&R::effectiveDate); break;
    case 12: text(&R::expiryDate); break;
    // The cell shows a begin and an end date; the begin date alone is the key.
    case 13: text(&R::inquiryBidDateBegin); break;
    case 14: text(&R::listingDate); break;
    case 15: text(&R::dismantlingDate); break;
    case 16: number(&R::existance); break;
    case 17: key.kind = SortKey::Flag; break;
    default: break;
    }
    return key;
}

// Key comparison in the column's direction 0 order (descending numbers and
// dates, ascending codes, flagged rows first); negative when a comes first.
int CompareKeys(const SortKey& key, const ConvertibleBondRow& a, const ConvertibleBondRow& b)
{
    switch (key.kind) {
    case SortKey::Number: {
        const float x = a.*key.number, y = b.*key.number;
        // Non-finite values stay last in both directions.
        const bool fx = std::isfinite(x), fy = std::isfinite(y);
        // Settled before the negation below, which would otherwise bring non-finite values to the
        // front.
        if (fx != fy)
            return fx ? -1 : 1;
        // Negated for descending order: for 120 against 95 CompareNumber gives 1, the result is
        // -1, and 120 comes first.
        return -CompareNumber(x, y);
    }
    // Comparing dates as text gives their true order as long as they are written year first with
    // padded fields.
    case SortKey::Text: return key.tieOnStock ? -CompareText(a.*key.text, b.*key.text) : CompareText(a.*key.text, b.*key.text);
    case SortKey::Flag: return a.codeFlag == b.codeFlag ? 0 : a.codeFlag ? -1 : 1;
    default: return 0;
    }
}

bool IsNonFiniteKey(const SortKey& key, const ConvertibleBondRow& row)
{
    return key.kind == SortKey::Number && !std::isfinite(row.*key.number);
}

void HideStockList(ViewPageframeUI& page)
{
    if (ViewStockUI* list = page.MadeStockList()) {
        list->SetBondRows({});
        list->SetVisible(false);
    }
    page.ShowAnalysisTab(nullptr);
}

void OpenIndustry(const std::string& code)
{
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->OpenStockIndustry(code);
}

void SelectListedStock(ViewPageframeUI& page, const std::string& code)
{
    if (ViewStockUI* list = page.MadeStockList())
        list->SelectStock(code);
}

} // namespace cbond_table

void ConvertibleBondUI::FitToFrame()
{
    using namespace cbond_table;
    if (!m_bgPanel)
        return;
    // The background is fitted first, since its bottom edge sets the height of the panels below. A
    // panel that starts beneath that edge gets height 0, not a negative one.
    const int32_t bottom = FitBackgroundToFrame();
    for (VisualComponent* part : { m_listPanel })
        if (part)
            part->Height = std::max(0, bottom - part->Top);
    for (VisualComponent* part : { m_bgBasePanel, m_stockListPanel, m_itemListPanel,
                                   static_cast<VisualComponent*>(m_scrollBar) })
        if (part)
            part->Height = std::max(0, bottom - part->Top);
    SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    // Packs the titles side by side; a missing title takes no room. DrawCell and
    // HitTestColumnTitle read these positions, so cells and presses follow the titles.
    int32_t x = m_titlePanel ? m_titlePanel->Left : 0;
    for (VisualComponent* title : m_titleLabels)
        if (title) {
            MoveControl(title, x, title->Top);
            x += title->Width;
        }
    ChainAnalysisTabs(m_pageButtons, kTabButtons, m_plusButton);
    if (m_descriptionViewer)
        m_descriptionViewer->UpdateDocument(false, 0);
    AlignLimitPanel(*this);
    LayoutRows();
    if (tab == 1)
        FitStockList();
    FitOpenAnalysis();
}

void ConvertibleBondUI::SelectTab(VisualComponent* button)
{
    // The result is -1 when the button is not in the group, and the page then takes the stock list
    // path below.
    tab = cbond_page::PressInGroup(m_typeButtons, kTypeButtons, button);
    // Everything is hidden first and each tab then shows its own parts, so nothing of the former
    // tab stays behind.
    for (VisualComponent* c : { m_listPanel, m_itemListPanel, m_titlePanel, static_cast<VisualComponent*>(m_scrollBar),
                                m_noDataLabel })
        ShowControl(c, false);
    // The search button stands for the whole search set: without it none of the set is touched.
    if (m_searchButton)
        for (VisualComponent* c : { static_cast<VisualComponent*>(m_searchButton),
                                    static_cast<VisualComponent*>(m_searchEdit), m_searchFrame,
                                    static_cast<VisualComponent*>(m_cbSearchListBox) })
            ShowControl(c, false);
    if (tab == 0) {
        // The result list box is left hidden here; UpdateSearchList shows it once there is text to
        // search.
        if (m_searchButton) {
            ShowControl(m_searchButton, true);
            ShowControl(m_searchEdit, true);
            ShowControl(m_searchFrame, true);
        }
        for (VisualComponent* c : { m_listPanel, m_itemListPanel, m_titlePanel,
                                    static_cast<VisualComponent*>(m_scrollBar) })
            ShowControl(c, true);
        SortRows();
        cbond_table::HideStockList(*this);
        return;
    }
    // Must come before BondListTexts, which writes the bonds out in the order of rows.
    SortRows();
    ViewStockUI* list = GetStockList();
    if (!list)
        return;
    list->groupText.clear();
    list->ForgetSelection();
    list->SetBondRows(BondListTexts());
    FitStockList();
    // The bond tab is opened when the page frame has that button, otherwise button 0.
    VCButton* analysis = m_pageButtons[kAnalysisTabButton] ? m_pageButtons[kAnalysisTabButton] : m_pageButtons[0];
    for (VCButton* b : m_pageButtons)
        ShowControl(b, true);
    ShowAnalysisTab(analysis);
}

std::vector<std::string> ConvertibleBondUI::BondListTexts() const
{
    // Two passes, because the choice is made per stock: when one of a stock's two bonds is
    // included, both go into the list.
    std::set<std::string> included;
    for (const auto& row : rows)
        if (row->included)
            included.insert(row->stockId);
    std::vector<std::string> texts;
    for (const auto& row : rows) {
        if (!included.count(row->stockId))
            continue;
        const std::string price = !row->listed ? GetText(kNotListedText) : BondPriceText(*row);
        // Each bond adds six texts in this fixed order, so three bonds make 18. Adding or moving
        // one shifts everything after it for the reader of the flat list.
        texts.insert(texts.end(),
                     { row->stockId, row->cbId, row->name, row->listed ? "1" : "0", price, row->receiveDate });
    }
    return texts;
}

std::string ConvertibleBondUI::SplitDateToTwoLines(const std::string& text)
{
    // Nine characters or fewer give an empty cell, which also keeps substr within the text. A
    // ten-character YYYY-MM-DD becomes MM-DD above YYYY; a time after the date would stay on the
    // first line.
    if (text.size() <= 9)
        return std::string();
    return text.substr(5) + "\n" + text.substr(0, 4);
}

// Draws one cell with a shared template control: the control takes the column's width and text,
// then is drawn shifted. A template resting at 30 under a title at 210 is shifted by 180. The same
// control serves many cells, so its width and caption are those of the last cell drawn.
void ConvertibleBondUI::DrawCell(VisualComponent* control, int32_t column, const std::string& text, int32_t dy)
{
    VisualComponent* title = m_titleLabels[column];
    if (!control || !title)
        return;
    control->Width = title->Width;
    if (auto* label = dynamic_cast<VCLabel*>(control))
        label->Caption = text;
    DrawControlAt(control, title->Left - control->Left, dy);
}

namespace {

// A price or rate of the list: "—" where it is no figure a market has (a
// garbled conversion price of 3e9 made a premium of 1.7e17%).
std::string FigureCell(double value)
{
    return IsFigure(value) ? GetText(ConvertibleBondRow::kPriceText, value) : std::string(kNoNumberText);
}

} // namespace

void ConvertibleBondUI::DrawRow(ConvertibleBondRow& row, int32_t dy)
{
    using namespace cbond_table;
    // Column 0 holds three things: the stock's name and code, the mark of a new bond, and the
    // industry, each from its own template.
    DrawCell(m_nameLabel, 0, NameWithCode(row.stockName, row.stockId, "\n"), dy);
    if (row.isNew && m_newPanel && m_titleLabels[0]) {
        DrawControlAt(m_newPanel, m_titleLabels[0]->Left - m_newPanel->Left, dy);
    }
    DrawCell(m_industryLabel, 0, row.stockClass, dy);
    DrawCell(m_contentLabel, 1, row.label, dy);
    DrawCell(m_contentLabel, 2, FigureCell(row.stockPrice), dy);
    if (m_contentLabel && m_titleLabels[3]) {
        VCLabel* at = m_contentLabel;
        // The candle does not go through DrawCell, so the width is set by hand; the label still
        // has that of column 2.
        at->Width = m_titleLabels[3]->Width;
        const GLBox box { float(m_titleLabels[3]->Left), float(at->Top), float(at->Width), float(at->Height) };
        GLDrawCandlestick(box, float(at->Width / 2), kCandleBody, float(row.stockOpen), float(row.stockHigh),
                          float(row.stockLow), float(row.stockPrice), float(row.stockHigh), float(row.stockLow), 0,
                          float(dy + at->Height / 4), 0, float(at->Height / 2));
    }
    std::string bond = GetText(kNotListedText);
    if (row.listed)
        bond = BondPriceText(row);
    DrawCell(m_contentLabel, 4, bond, dy);
    DrawCell(m_contentLabel, 5, FigureCell(row.issuePrice), dy);
    DrawCell(m_contentLabel, 6, FigureCell(row.shownPremiumRate), dy);
    DrawCell(m_contentLabel, 7, FigureCell(row.conversionPrice), dy);
    // Without a conversion price ComputeValuation leaves parity at 0, which would read as a real
    // figure, so a dash is drawn.
    DrawCell(m_contentLabel, 8, row.conversionPrice == 0 ? std::string("-") : FigureCell(row.parity),
             dy);
    DrawCell(m_contentLabel, 9, SplitDateToTwoLines(row.approvalDate), dy);
    DrawCell(m_contentLabel, 10, SplitDateToTwoLines(row.receiveDate), dy);
    DrawCell(m_contentLabel, 11, SplitDateToTwoLines(row.effectiveDate), dy);
    DrawCell(m_contentLabel, 12, SplitDateToTwoLines(row.expiryDate), dy);
    DrawCell(m_contentLabel, 13, row.inquiryBidDateBegin + "~\n" + row.inquiryBidDateEnd, dy);
    DrawCell(m_contentLabel, 14, SplitDateToTwoLines(row.listingDate), dy);
    DrawCell(m_contentLabel, 15, SplitDateToTwoLines(row.dismantlingDate), dy);
    // The value is drawn as a whole number. One that does not convert shows the no-number text,
    // while the second line of the cell is still drawn.
    const std::optional<int32_t> existence = CheckedInt<int32_t>(row.existance);
    DrawCell(m_contentLabel, 16,
             (existence ? GetText(kExistenceText, *existence) : std::string(kNoNumberText)) + "\n" +
                 GetText(kPriceText, double(row.sellBack)),
             dy);
    if (m_contentLabel) {
        // The mark takes its own colour; the template's comes back after.
        const VCColor plain = m_contentLabel->Font.TextColor;
        m_contentLabel->Font.TextColor = row.codeFlag ? kFlagColour : plain;
        DrawCell(m_contentLabel, 17, row.codeFlag ? "V" : "X", dy);
        m_contentLabel->Font.TextColor = plain;
    }
    DrawControlAt(m_linePanel, 0, dy);
}

void ConvertibleBondUI::DrawRows(VisualComponent* panel)
{
    if (!panel)
        return;
    // The templates move there and back: nothing shown changes by it.
    RedrawCapture unchanged;
    // The titles are drawn unclipped, because they lie in the strip that the rows' clip leaves
    // out.
    panel->Canvas.SetClipRect(nullptr);
    for (VisualComponent* title : m_titleLabels)
        if (title)
            title->Draw();
    if (m_arrowButton && sortColumn >= 0 && sortColumn < kColumns && sortDirection <= 1)
        if (VisualComponent* title = m_titleLabels[sortColumn]) {
            // Puts the arrow flush with the title's right edge: title at 200, 90 wide, arrow 12
            // wide and resting at 5 give a shift of 273, so it ends at 290.
            m_arrowButton->DrawAt(title->Left + title->Width - m_arrowButton->Width - m_arrowButton->Left, 0);
        }
    const int32_t titleHeight = m_titlePanel ? m_titlePanel->Height : 0;
    // Starts below the titles, so a row scrolled partly under them does not paint over them.
    const DisplayRect clip { 0, titleHeight, panel->Width, panel->Height };
    const int32_t scrolled = ScrollPosition();
    bool clipped = false;
    for (auto& owned : rows) {
        ConvertibleBondRow& row = *owned;
        int32_t d = 0;
        if (!row.included || !row.PlaceOnScreen(scrolled, panel->Height, d))
            continue;
        // The clip is set once, at the first row that shows, and holds for the rest of the loop.
        if (!clipped) {
            panel->Canvas.SetClipRect(&clip);
            clipped = true;
        }
        DrawRow(row, d);
    }
    // Lifts the clip again, so that it does not cut what is drawn on this canvas next.
    panel->Canvas.SetClipRect(nullptr);
}

int32_t ConvertibleBondUI::HitTestColumnTitle(int32_t x, int32_t y)
{
    // Checks the lower edge alone: anything above the titles' bottom goes on to the column test.
    if (!m_titlePanel || y > m_titlePanel->Top + m_titlePanel->Height)
        return -1;
    // Columns 0, 2 and 3 are passed over, as KeyOf has no key for them. A press exactly on a
    // title's edge belongs to no column.
    for (int32_t c = 1; c < kColumns; ++c) {
        if (c == 2 || c == 3)
            continue;
        if (VisualComponent* title = m_titleLabels[c]; title && title->Left < x && x < title->Left + title->Width)
            return c;
    }
    return -1;
}

void ConvertibleBondUI::SortByColumn(int32_t column)
{
    // Pressing the sorted column again switches between 0 and 1. A new column starts at 0, which
    // means highest number or latest date first, but ascending for the bond code.
    if (column == sortColumn)
        sortDirection = sortDirection <= 0 ? sortDirection + 1 : 0;
    else {
        sortColumn = column;
        sortDirection = 0;
    }
    SortRows();
}

void ConvertibleBondUI::SortRows()
{
    using namespace cbond_table;
    if (sortDirection == kTableOrder) {
        // Goes back to the row's own order number, whatever column was sorted before.
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
    } else {
        if (m_arrowButton)
            m_arrowButton->Down = sortDirection == 0;
        const SortKey key = KeyOf(sortColumn);
        if (key.kind != SortKey::None) {
            const bool reverse = sortDirection == 1;
            // Sorting moves the owning pointers, not the rows, so a pointer kept in pressedRow
            // still points at the same bond afterwards.
            auto less = [&](const std::unique_ptr<ConvertibleBondRow>& a, const std::unique_ptr<ConvertibleBondRow>& b) {
                // Non-finite keys stay last whichever the direction.
                const bool na = IsNonFiniteKey(key, *a), nb = IsNonFiniteKey(key, *b);
                // When just one key is non-finite, a comes first exactly if b is the non-finite
                // one. This returns before the reversal, which would turn it round.
                if (na != nb)
                    return nb;
                // Two non-finite keys count as equal and go on to the tie-break.
                int c = na ? 0 : CompareKeys(key, *a, *b);
                if (reverse)
                    c = -c;
                if (c != 0)
                    return c < 0;
                // Not reversed, so rows with equal keys stand in ascending stock code in both
                // directions. std::sort does not keep the order of equal rows, so without this
                // they could change places from one sort to the next.
                return key.tieOnStock && CompareText(a->stockId, b->stockId) < 0;
            };
#ifndef NDEBUG
            // A comparator that is no strict weak ordering breaks the sort.
            for (size_t i = 0; i < rows.size(); ++i) {
                // Checked in debug builds: no row may come before itself, and no two neighbours
                // may each come before the other.
                assert(!less(rows[i], rows[i]));
                if (i > 0)
                    assert(!(less(rows[i - 1], rows[i]) && less(rows[i], rows[i - 1])));
            }
#endif
            std::sort(rows.begin(), rows.end(), less);
        }
    }
    // Follows either kind of sort, because drawing and hit tests go by each row's top and not by
    // its place in the vector.
    LayoutRows();
}

ConvertibleBondRow* ConvertibleBondUI::FindRowAt(int32_t x, int32_t y) const
{
    if (!m_titlePanel || !m_itemListPanel)
        return nullptr;
    const int32_t titleBottom = m_titlePanel->Top + m_titlePanel->Height;
    // A press on the titles finds no row, even when one is scrolled beneath them.
    if (y <= titleBottom)
        return nullptr;
    if (!(m_itemListPanel->Left < x && x < m_itemListPanel->Left + m_itemListPanel->Width))
        return nullptr;
    const int32_t scrolled = ScrollPosition();
    for (const auto& row : rows) {
        if (!row->included)
            continue;
        // Row tops count from the titles' lower edge. With that edge at 60, a row top of 200 and
        // scroll 150, the row starts at 110; 40 high, it takes presses from 111 to 149.
        const int32_t t = titleBottom + row->top - scrolled;
        if (t < y && y < t + row->height)
            return row.get();
    }
    return nullptr;
}

void ConvertibleBondUI::OnListPress(VisualComponent* panel, int32_t x, int32_t y)
{
    // The scroll control gets the panel's own coordinates, the same kind TappedRow later hands to
    // ReleasedAsTap.
    GetScrollCtrl()->OnPress(x, y);
    // Shifts the point by the panel's place, since the title and row tests compare against the
    // controls' Left and Top.
    const int32_t px = x + (panel ? panel->Left : 0), py = y + (panel ? panel->Top : 0);
    const int32_t column = HitTestColumnTitle(px, py);
    if (column >= 0) {
        // Forgets the row, so that releasing this press cannot count as a tap on one.
        pressedRow = nullptr;
        SortByColumn(column);
        return;
    }
    // Kept until the release, where TappedRow accepts the tap if it ends on the same row.
    pressedRow = FindRowAt(px, py);
}

ConvertibleBondRow* ConvertibleBondUI::TappedRow(VisualComponent* panel, int32_t x, int32_t y, bool& onIndustry)
{
    onIndustry = false;
    if (!cbond_page::ReleasedAsTap(*GetScrollCtrl(), x, y)) {
        pressedRow = nullptr;
        return nullptr;
    }
    const int32_t px = x + (panel ? panel->Left : 0), py = y + (panel ? panel->Top : 0);
    ConvertibleBondRow* row = FindRowAt(px, py);
    // The row under the release can differ from the pressed one, for instance after a new sort or
    // scroll in between. A stock that is not in the stock table is refused too.
    if (!row || row != pressedRow || row->stockId.empty() || !StockPreset::Table().FindByKey(row->stockId))
        return nullptr;
    if (m_industryLabel) {
        // The industry template's place in the row (where it was last
        // drawn), in panel coordinates.
        const int32_t left = m_industryLabel->Left - (panel ? panel->Left : 0);
        // With the label at 70, the panel at 60, row top 200 and scroll 150, the industry cell
        // starts at 60 in the panel.
        const int32_t top = m_industryLabel->Top - (panel ? panel->Top : 0) + row->top - ScrollPosition();
        onIndustry = left <= x && x < left + m_industryLabel->Width && top <= y && y < top + m_industryLabel->Height;
    }
    return row;
}

void ConvertibleBondUI::OnListClick(VisualComponent* panel, int32_t x, int32_t y)
{
    bool onIndustry = false;
    ConvertibleBondRow* row = TappedRow(panel, x, y, onIndustry);
    if (!row)
        return;
    // Copied, so that the steps below do not depend on the row.
    const std::string code = row->stockId;
    if (onIndustry) {
        cbond_table::OpenIndustry(code);
        return;
    }
    // The tab change comes first: it drops the old selection and fills the stock list, so a stock
    // selected earlier would be lost.
    SelectTab(m_typeButtons[1]);
    cbond_table::SelectListedStock(*this, code);
}

void ConvertibleBondUI::ScrollToBond(const std::string& code)
{
    for (const auto& row : rows)
        if (row->cbId == code) {
            // Capped at the end of the scroll range: a bond near the bottom comes into view
            // without reaching the top edge. An unknown code leaves the list where it is.
            if (m_scrollBar)
                m_scrollBar->Position = std::min(row->top, m_scrollBar->Max);
            return;
        }
}

void ConvertibleBondUI::UpdateSearchList(VisualComponent* edit)
{
    auto* field = dynamic_cast<VCEdit*>(edit);
    if (!field || !m_cbSearchListBox)
        return;
    // MaxLength counts characters while resize counts bytes. PrefixBytes converts between them, so
    // a multibyte character is not cut in half.
    if (field->MaxLength > 0 && VCEdit::CountChars(field->Text) > field->MaxLength)
        field->Text.resize(size_t(VCEdit::PrefixBytes(field->Text, field->MaxLength)));
    const std::string text = field->Text;
    // Returns before the list is touched, so the earlier lines stay in the box. OnSearchEditPress
    // hides the box itself for this reason.
    if (text.empty())
        return;
    const bool byCode = StartSearchList(text);
    tm now {};
    GetTaiwanNow(now);
    PresetDB& table = ConvertibleBondPreset::Table();
    // Next takes no position, so the table itself remembers where the walk is; starting another
    // walk of it inside this loop would disturb this one.
    for (BasePreset* record = table.First(nullptr); record; record = table.Next()) {
        const auto* bond = dynamic_cast<const ConvertibleBondPreset*>(record);
        if (!bond)
            continue;
        // A bond without an expiry date is offered without the date test.
        if (!bond->expiryDate.empty()) {
            tm expiry {};
            ParseDateTimePrefix(bond->expiryDate, expiry);
            if (SecondsBetween(now, expiry) >= 0)
                continue;
        }
        OfferSearchLine(text, byCode, bond->cbId, bond->name);
    }
    ShowControl(m_cbSearchListBox, true);
}

bool ConvertibleBondUI::StartSearchList(const std::string& text)
{
    VCListBox* box = m_cbSearchListBox;
    box->Items.clear();
    // No line is picked yet; DoSearch then falls back to the first one.
    box->RowIndex = -1;
    box->ItemWidth = box->Width;
    // The first character alone decides: a text that begins with a digit is matched against codes,
    // any other against names.
    return !text.empty() && text[0] >= '0' && text[0] <= '9';
}

void ConvertibleBondUI::OfferSearchLine(const std::string& text, bool byCode, const std::string& code,
                                        const std::string& name)
{
    // A code must begin with the text, a name may hold it anywhere: 12 finds code 12345 but not
    // 51234.
    const bool match = byCode ? code.compare(0, text.size(), text) == 0 : name.find(text) != std::string::npos;
    // DoSearch takes the code back out by cutting at the first space, so the code must stay in
    // front and hold no space.
    if (match)
        m_cbSearchListBox->Items.push_back(code + " " + name);
}

void ConvertibleBondUI::DoSearch()
{
    VCListBox* box = m_cbSearchListBox;
    if (!box || !m_searchEdit)
        return;
    if (box->Items.empty()) {
        ShowControl(box, false);
        return;
    }
    // Without a valid pick the first match replaces what was typed. With one, the field already
    // holds the picked line.
    if (box->RowIndex < 0 || box->RowIndex >= int32_t(box->Items.size()))
        m_searchEdit->Text = box->Items.front();
    const std::string& text = m_searchEdit->Text;
    // Keeps what stands before the first space, so "12345 Name" gives 12345. Without a space the
    // whole text is taken as the code.
    const std::string code = text.substr(0, text.find(' '));
    ShowControl(box, false);
    ScrollToBond(code);
}

void ConvertibleBondUI::ShowSearchLine(int32_t index)
{
    // The caller must make sure that the box and the edit exist and that the index is within the
    // items; nothing is checked here.
    VCListBox* box = m_cbSearchListBox;
    box->RowIndex = index;
    // The least scroll that shows the whole line.
    const int32_t lineTop = index * box->ItemHeight;
    box->ScrollY = std::min(lineTop, std::max(box->ScrollY, lineTop + box->ItemHeight - box->Height));
    m_searchEdit->Text = box->Items[size_t(index)];
}

void ConvertibleBondUI::OnSearchEditKey(int32_t key)
{
    VCListBox* box = m_cbSearchListBox;
    // Return comes before the checks below, since DoSearch makes its own and also hides an empty
    // list.
    if (key == VKey::Return) {
        DoSearch();
        return;
    }
    if (!box || !m_searchEdit || box->Items.empty() || (key != VKey::Down && key != VKey::Up))
        return;
    const int32_t count = int32_t(box->Items.size());
    const int32_t at = box->RowIndex;
    // A RowIndex outside the items counts as no pick.
    const bool none = at < 0 || at >= count;
    // The pick wraps round: Down from the last line or from no pick goes to the first, Up from the
    // first or from no pick goes to the last.
    if (key == VKey::Down)
        ShowSearchLine(none || at == count - 1 ? 0 : at + 1);
    else
        ShowSearchLine(none || at == 0 ? count - 1 : at - 1);
}

void ConvertibleBondUI::OnSearchEditPress()
{
    if (m_searchEdit)
        m_searchEdit->SetText(std::string());
    ShowControl(m_cbSearchListBox, false);
}

void ConvertibleBondUI::OnSearchListPick()
{
    VCListBox* box = m_cbSearchListBox;
    if (!box || !m_searchEdit || box->RowIndex < 0 || box->RowIndex >= int32_t(box->Items.size()))
        return;
    // The line goes in without a change notice: a notice would search the
    // whole line again and empty the list.
    m_searchEdit->Text = box->Items[size_t(box->RowIndex)];
    m_searchEdit->SetCaretIndex(0);
    ShowControl(box, false);
    // RowIndex is valid here, so DoSearch keeps the line just put in and scrolls to its bond.
    DoSearch();
}
