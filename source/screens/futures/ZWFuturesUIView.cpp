// The ZW futures page's controls: binding, fitting, the two views, the two
// lists' sorting, layout and painting with the layout's templates, and the
// pointer on the lists.
#include "screens/futures/ZWFuturesUI.h"

#include "engine/core/CheckedNumber.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/SecurityNames.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/common/ChartControlTable.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/stocklist/FrameFit.h"
#include "screens/stocklist/ViewStockUI.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <utility>

namespace {

// Draws a label template with a caption in a column (x and width given),
// dy lower, without moving it; its width is put back.
void ZwDrawCell(VCLabel* label, const std::string& text, int32_t x, int32_t width, int32_t dy)
{
    // A missing template draws nothing, so callers may pass a null label. The caption set below is
    // not put back; each draw writes its own text first.
    if (!label)
        return;
    const int32_t w = label->Width;
    label->Caption = text;
    label->Width = width;
    // DrawAt gets a shift from the label's own place, not a position. A label at Left 10 drawn in
    // a column at x 130 is shifted by 120.
    label->DrawAt(x - label->Left, dy);
    label->Width = w;
}

} // namespace

// Looks each control up by its layout name, hooks the handlers and at the end hides the controls
// that serve only as drawing templates. A name that is missing, or belongs to a control of another
// class, leaves a null member because of the dynamic casts, so code using these members has to
// check them.
void ZWFuturesUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    auto label = [this](const std::string& name) { return dynamic_cast<VCLabel*>(BindControl(*this, name)); };
    auto button = [this](const std::string& name) { return dynamic_cast<VCButton*>(BindControl(*this, name)); };
    m_listPanel = BindControl(*this, "ListPanel");
    m_titlePanel = BindControl(*this, "TitlePanel");
    m_zwLinePanel = BindControl(*this, "LinePanel");
    VisualComponent* newPanel = BindControl(*this, "NewPanel");
    BindNamedControls<VCLabel>(*this, {
        { &m_stateLabel, "StateLabel" }, { &m_contentLabel, "ContentLabel" }, { &m_nameLabel, "NameLabel" },
        { &m_industryLabel, "IndustryLabel" },
    });
    BindNamedControls<VCButton>(*this, { { &m_arrowButton, "ArrawButton" }, { &m_listButton, "ListButton" } });
    if (m_listButton)
        m_listButton->ClickHandler = [this](VisualComponent*) { ShowListView(); };
    // The two lists have parallel controls whose names end in the list's number, so one pass binds
    // the same set for each and stores it under that index.
    for (int32_t list = 0; list < kLists; ++list) {
        const std::string n = std::to_string(list);
        m_noDataLabels[list] = label("NoDataLabel" + n);
        m_scrollBars[list] = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar" + n));
        m_typeButtons[list] = button("TypeButton" + n);
        // The list number is captured by value: the click comes long after the loop variable is
        // gone.
        if (m_typeButtons[list])
            m_typeButtons[list]->ClickHandler = [this, list](VisualComponent*) { ShowTypeView(list); };
        m_funcButtons[list] = button("FuncButton" + n);
        if (m_funcButtons[list])
            m_funcButtons[list]->MouseUpHandler = [this](VisualComponent* b, int32_t, int32_t, int32_t) {
                OnFuncButton(b);
            };
        VisualComponent* panel = BindControl(*this, "ItemListPanel" + n);
        m_itemListPanels[list] = panel;
        // Without its panel a list gets no pointer or paint handlers and no scroll region. The
        // buttons and the bar are bound above this point, so they still work.
        if (!panel)
            continue;
        // The handlers are given a point relative to the panel. Adding the panel's Left and Top
        // turns it into the page coordinates that HitRow and HitHeader compare with: x 15 in a
        // panel at Left 600 becomes 615.
        panel->MouseMoveHandler = [this](VisualComponent* c, int32_t x, int32_t y) {
            OnListMove(c, c->Left + x, c->Top + y);
        };
        panel->MouseDownHandler = [this](VisualComponent* c, int32_t, int32_t x, int32_t y) {
            OnListPress(c, c->Left + x, c->Top + y);
        };
        panel->MouseUpHandler = [this](VisualComponent* c, int32_t, int32_t x, int32_t y) {
            OnListRelease(c, c->Left + x, c->Top + y);
        };
        panel->PaintHandler = [this](VisualComponent* c) { PaintList(c); };
        if (m_scrollBars[list])
            AddScrollRegion(panel, m_scrollBars[list]);
    }
    for (int32_t i = 0; i < kColumns; ++i)
        m_titleLabels[i] = label("TitleLabel" + std::to_string(i));
    // These are hidden because PaintList draws the title, line and cell templates by hand, once
    // per list or row. The no-data labels join them until LayoutList finds an empty list. NewPanel
    // is only hidden, so it has no member.
    std::vector<VisualComponent*> templates { m_zwLinePanel, newPanel, m_stateLabel, m_contentLabel,
                                              m_nameLabel, m_industryLabel, m_arrowButton };
    for (VCLabel* l : m_noDataLabels)
        templates.push_back(l);
    for (VCLabel* l : m_titleLabels)
        templates.push_back(l);
    for (VisualComponent* c : templates)
        ShowControl(c, false);
}

// Whatever is not the discount panel counts as the premium list, so the result can be used as an
// index without a check. The null test keeps a null panel from matching a discount panel the
// layout lacks.
int32_t ZWFuturesUI::ListOf(const VisualComponent* panel) const
{
    return panel && panel == m_itemListPanels[kDiscountList] ? kDiscountList : kPremiumList;
}

// The templates are placed for the premium list, and the other list is drawn and hit-tested with
// the same ones moved sideways by this distance. With panels at Left 0 and 600 the offsets are 0
// and 600; if either panel is missing the offset is 0.
int32_t ZWFuturesUI::ListOffset(int32_t list) const
{
    const VisualComponent* panel = m_itemListPanels[list];
    const VisualComponent* first = m_itemListPanels[kPremiumList];
    return panel && first ? panel->Left - first->Left : 0;
}

// Fits the background first and derives the other heights from its bottom edge. The lists are laid
// out after their panels and bars have their new heights, because the scroll range depends on
// them. Without the background nothing is fitted.
void ZWFuturesUI::FitToFrame()
{
    if (!m_bgPanel)
        return;
    if (FitHeightToFrame(*m_bgPanel) && m_listPanel)
        m_listPanel->Height = m_bgPanel->Height;
    const int32_t bottom = m_bgPanel->Top + m_bgPanel->Height;
    if (m_bgBasePanel)
        m_bgBasePanel->Height = bottom - m_bgBasePanel->Top;
    // The stock view's list ends on the add strip, which keeps to the page's
    // bottom whatever the window's height.
    EndStockListOnAddStrip(bottom);
    // The premium panel's top sets the height for both lists. If that panel is missing, neither
    // list is resized.
    if (VisualComponent* first = m_itemListPanels[kPremiumList])
        for (VisualComponent* c : m_itemListPanels)
            if (c)
                c->Height = bottom - first->Top;
    if (VCScrollBar* first = m_scrollBars[kPremiumList])
        for (VCScrollBar* c : m_scrollBars)
            if (c)
                c->Height = bottom - first->Top;
    SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    // Sets the titles side by side from the title panel's left edge: widths 80, 60 and 70 from x 0
    // give lefts 0, 80 and 140. A missing title takes no room. Cells take their x and width from
    // these titles, so the columns follow.
    if (m_titlePanel) {
        int32_t x = m_titlePanel->Left;
        for (VCLabel* title : m_titleLabels)
            if (title) {
                title->Left = x;
                x += title->Width;
            }
    }
    // Page buttons 10 down to 0 end where the next one starts; 11 stays.
    for (int32_t i = 10; i >= 0; --i)
        if (m_pageButtons[i] && m_pageButtons[i + 1])
            m_pageButtons[i]->Left = m_pageButtons[i + 1]->Left - m_pageButtons[i]->Width;
    // One and a half widths to the left leaves a gap of half a width: a button 20 wide beside page
    // button 0 at 300 starts at 270 and ends at 290.
    if (m_plusButton && m_pageButtons[0])
        m_plusButton->Left = m_pageButtons[0]->Left - m_plusButton->Width * 3 / 2;
    if (m_descriptionViewer)
        m_descriptionViewer->UpdateDocument(false, 0);
    AlignLimitPanel(*this);
    for (int32_t list = 0; list < kLists; ++list)
        LayoutList(list);
    if (ViewStockUI* stocks = GetStockList(); stocks && m_stockListPanel) {
        stocks->Resize(m_stockListPanel->Width, m_stockListPanel->Height);
        stocks->MoveTo(m_stockListPanel->Left, m_stockListPanel->Top);
    }
    FitOpenAnalysis();
}

// Swaps the two lists for the stock view filled with one list's codes. An index other than the
// discount list's is taken as premium, so m_typeIndex stays a valid index into inList.
void ZWFuturesUI::ShowTypeView(int32_t index)
{
    m_typeIndex = index == kDiscountList ? kDiscountList : kPremiumList;
    std::vector<VisualComponent*> hide { m_listPanel, m_titlePanel };
    for (int32_t list = 0; list < kLists; ++list)
        for (VisualComponent* c : { static_cast<VisualComponent*>(m_funcButtons[list]), m_itemListPanels[list],
                                    static_cast<VisualComponent*>(m_scrollBars[list]),
                                    static_cast<VisualComponent*>(m_typeButtons[list]),
                                    static_cast<VisualComponent*>(m_noDataLabels[list]) })
            hide.push_back(c);
    for (VisualComponent* c : hide)
        ShowControl(c, false);
    ShowControl(m_listButton, true);
    ShowControl(m_cbButton, false);
    // Has to follow the hiding above: sorting ends in LayoutList, which shows the no-data label of
    // an empty list whose panel is still visible.
    SortLists();
    std::vector<std::string> codes;
    for (const auto& row : m_rows)
        if (row->inList[m_typeIndex])
            codes.push_back(row->stockCode);
    if (ViewStockUI* stocks = GetStockList()) {
        // No selection kept from before: the first row is selected.
        stocks->ForgetSelection();
        stocks->SetStocks(codes);
        FitStockList();
    }
    ShowAnalysisTab(m_pageButtons[0]);
}

// The way back from ShowTypeView: shows the two lists' controls again, then empties and hides the
// stock view.
void ZWFuturesUI::ShowListView()
{
    ShowControl(m_listButton, false);
    for (VisualComponent* c : { m_listPanel, m_titlePanel })
        ShowControl(c, true);
    // The no-data labels are left out here on purpose, since LayoutList decides whether each one
    // shows.
    for (int32_t list = 0; list < kLists; ++list)
        for (VisualComponent* c : { static_cast<VisualComponent*>(m_funcButtons[list]), m_itemListPanels[list],
                                    static_cast<VisualComponent*>(m_scrollBars[list]),
                                    static_cast<VisualComponent*>(m_typeButtons[list]) })
            ShowControl(c, true);
    // Comes after the panels are shown, because LayoutList brings up a no-data label only for a
    // visible panel.
    SortLists();
    if (ViewStockUI* stocks = GetStockList()) {
        stocks->SetStocks({});
        stocks->SetVisible(false);
    }
    ShowAnalysisTab(nullptr);
}

// Gives the number a column is ordered by, numbered like the title labels. Columns 5 to 8 depend
// on the list: premium sets the future's bid against the stock's ask, discount the stock's bid
// against the future's ask. Column 0 has no number to sort by and gives 0.
double ZWFuturesUI::SortKey(const FutureSpreadRow& row, int32_t list, int32_t column)
{
    const bool premium = list == kPremiumList;
    switch (column) {
    case 1: return row.stockPrice;
    case 2: return row.stockVolume;
    case 3: return row.futurePrice;
    case 4: return row.futureVolume;
    case 5: return premium ? row.futureMatchBid : row.stockBid;
    case 6: return premium ? row.stockAsk : row.futureMatchAsk;
    case 7: return premium ? row.premium : row.discount;
    case 8: return premium ? row.premiumRatio : row.discountRatio;
    default: return 0;
    }
}

// Both lists share m_rows, so the second pass may reorder what the first one sorted. Each list's
// order survives in its own rowY, which painting and hit tests read instead of the vector's order.
void ZWFuturesUI::SortLists()
{
    for (int32_t list = 0; list < kLists; ++list) {
        const int32_t column = m_sortColumn[list];
        // Column 0 or a number out of range means no sorting; the rows keep their present order
        // and are only laid out.
        if (column >= 1 && column < kColumns) {
            // No tie-break: rows with equal keys come out in no defined order.
            if (m_sortDirection[list] == Descending)
                std::sort(m_rows.begin(), m_rows.end(), [list, column](const auto& a, const auto& b) {
                    // The comparison must stay strict. With >= two equal rows would each come
                    // before the other, which std::sort does not allow and answers with undefined
                    // behaviour.
                    return SortKey(*a, list, column) > SortKey(*b, list, column);
                });
            else
                std::sort(m_rows.begin(), m_rows.end(), [list, column](const auto& a, const auto& b) {
                    return SortKey(*a, list, column) < SortKey(*b, list, column);
                });
        }
        // Must stay inside the loop: it records this list's order before the next pass sorts the
        // same vector by another key.
        LayoutList(list);
    }
}

// Stacks the list's rows in the present order of m_rows, then sets the scroll range and the
// no-data label. Call it after a change of rows, order or panel height.
void ZWFuturesUI::LayoutList(int32_t list)
{
    const int32_t rowHeight = m_contentLabel ? m_contentLabel->Height : 0;
    int32_t sum = 0, count = 0;
    for (auto& row : m_rows) {
        // Written for rows outside this list as well, as the height is one value per row while
        // rowY is kept per list. It is 0 when the content template is missing.
        row->rowHeight = rowHeight;
        if (!row->inList[list])
            continue;
        // Counted from the top of the first row before scrolling; painting and hit tests subtract
        // the bar's position themselves. With rows 40 high the third listed row gets 80.
        row->rowY[list] = sum;
        sum += rowHeight;
        ++count;
    }
    if (VCScrollBar* bar = m_scrollBars[list]) {
        const int32_t panelHeight = m_itemListPanels[list] ? m_itemListPanels[list]->Height : 0;
        const int32_t header = m_titlePanel ? m_titlePanel->Height : 0;
        // The header covers part of the panel, so only the rest shows rows. Thirty rows of 40 make
        // 1200; a panel of 640 with a header of 40 shows 600, leaving a range of 600. A list that
        // fits gets 0.
        bar->Max = std::max(0, sum - (panelHeight - header));
        // Pulls the position back when the list has become shorter: at 600 with a new Max of 200
        // it becomes 200. Otherwise the view would stay below the last row.
        bar->Position = std::min(bar->Position, bar->Max);
        bar->AutoDragSize = false;
        bar->PageSize = rowHeight;
    }
    ShowControl(m_noDataLabels[list], false);
    if (count == 0 && m_itemListPanels[list] && m_itemListPanels[list]->Visible)
        ShowControl(m_noDataLabels[list], true);
}

// One set of title labels serves both lists, so the captions that differ are rewritten before a
// list is painted. They are built from hints kept in the layout: the button's two parts go in
// front of the hints of titles 5 and 6.
void ZWFuturesUI::SetHeaderCaptions(int32_t list)
{
    std::string first, second;
    SplitHint(m_funcButtons[list] ? m_funcButtons[list]->Hint : std::string(), first, second);
    if (VCLabel* title = m_titleLabels[5])
        title->Caption = first + title->Hint;
    if (VCLabel* title = m_titleLabels[6])
        title->Caption = second + title->Hint;
    if (VCLabel* title = m_titleLabels[7]) {
        std::string parts[2];
        SplitHint(title->Hint, parts[0], parts[1]);
        // Title 7's hint holds one text per list, picked by the list's number. There are two
        // parts, so the number must be 0 or 1.
        title->Caption = parts[list];
    }
}

// Draws the header, then the rows that can be seen, by moving the shared templates. Row positions
// come from the last LayoutList, so the rows must have been laid out since they changed.
void ZWFuturesUI::PaintList(VisualComponent* panel)
{
    if (!panel)
        return;
    const int32_t list = ListOf(panel);
    const int32_t dx = ListOffset(list);
    m_paintedRows[list] = 0;
    SetHeaderCaptions(list);
    for (int32_t i = 0; i < kColumns; ++i) {
        VCLabel* title = m_titleLabels[i];
        if (!title)
            continue;
        DrawControlAt(title, dx, 0);
        if (i == m_sortColumn[list] && m_arrowButton) {
            m_arrowButton->Down = m_sortDirection[list] == Descending;
            // Sets the arrow against the right edge of the sorted title: Left 300, width 80 and an
            // arrow 12 wide give x 368, plus the list's offset.
            DrawControlPlaced(m_arrowButton, title->Left + dx + title->Width - m_arrowButton->Width, m_arrowButton->Top);
        }
    }
    const int32_t header = m_titlePanel ? m_titlePanel->Height : 0;
    // Set after the titles are drawn, so that rows scrolled partly under the header do not paint
    // over it.
    const DisplayRect clip { 0, header, panel->Width, panel->Height };
    panel->Canvas.SetClipRect(&clip);
    const int32_t position = m_scrollBars[list] ? m_scrollBars[list]->Position : 0;
    for (const auto& row : m_rows) {
        if (!row->inList[list])
            continue;
        const int32_t y = row->rowY[list] - position;
        // Skips rows wholly out of view. With rows 40 high a y of -40 is skipped and -39 is drawn.
        // The test uses the full panel height although y starts below the header, so a few rows
        // too many may pass and the clip cuts them.
        if (!(y < panel->Height && y + row->rowHeight > 0))
            continue;
        ++m_paintedRows[list];
        if (list == kPremiumList)
            PaintPremiumRow(*row, dx, y);
        else
            PaintDiscountRow(*row, dx, y);
        DrawControlAt(m_zwLinePanel, dx, y);
    }
    // Takes the clip off again, or later drawing on this canvas would still be cut to the row
    // area.
    panel->Canvas.SetClipRect(nullptr);
}

namespace {

// Column i's x and width, shifted by the list's offset.
struct ZwColumn {
    int32_t x;
    int32_t width;
};

std::string ZwPair(float price, float volume)
{
    // Volumes truncate towards zero; one that is no count reads as no value.
    const std::optional<int64_t> count = CheckedInt<int64_t>(volume);
    return GetText(ZWFuturesUI::kPriceText, double(price)) + "\n" +
           (count ? CountText(*count) : std::string(kNoNumberText));
}

// Columns 1 to 8 of a row: the two quotes, the two best levels the list
// compares, the spread and its ratio.
ZWFuturesUI::RowCells ZwCells(const FutureSpreadRow& row, std::string bid, std::string ask, float spread, float ratio)
{
    // The order must match title columns 1 to 8, because PaintSpreadRow puts entry i - 1 under
    // title i. The ratio is stored as a fraction: 0.0123 is passed on as 1.23 for the percent
    // text.
    return { GetText(ZWFuturesUI::kPriceText, row.stockPrice),
             GetText(ZWFuturesUI::kCountText, row.stockVolume),
             GetText(ZWFuturesUI::kPriceText, row.futurePrice),
             GetText(ZWFuturesUI::kCountText, row.futureVolume),
             std::move(bid),
             std::move(ask),
             GetText(ZWFuturesUI::kPriceText, double(spread)),
             GetText(ZWFuturesUI::kPercentText, double(ratio) * 100) };
}

} // namespace

// Paints one row of either list; the callers differ only in the cells they pass. dx is the list's
// offset and dy the row's scrolled position.
void ZWFuturesUI::PaintSpreadRow(const FutureSpreadRow& row, int32_t dx, int32_t dy, const RowCells& cells)
{
    // A column without a title label has x 0 and width 0.
    auto column = [&](int32_t i) {
        return m_titleLabels[i] ? ZwColumn { m_titleLabels[i]->Left + dx, m_titleLabels[i]->Width } : ZwColumn { 0, 0 };
    };
    if (m_stateLabel)
        ZwDrawCell(m_stateLabel, row.stateText, column(0).x, m_stateLabel->Width, dy);
    // Name and industry keep their places inside column 0.
    if (m_nameLabel) {
        m_nameLabel->Caption = NameWithCode(row.stockName, row.stockCode, "\n");
        DrawControlAt(m_nameLabel, dx, dy);
    }
    if (m_industryLabel) {
        m_industryLabel->Caption = row.industryText;
        DrawControlAt(m_industryLabel, dx, dy);
    }
    for (int32_t i = 1; i < kColumns; ++i) {
        const ZwColumn c = column(i);
        // The same label draws all eight cells in turn, so each draw has to happen before the next
        // caption is set.
        ZwDrawCell(m_contentLabel, cells[i - 1], c.x, c.width, dy);
    }
}

void ZWFuturesUI::PaintPremiumRow(const FutureSpreadRow& row, int32_t dx, int32_t dy)
{
    // The future's bid against the stock's ask.
    PaintSpreadRow(row, dx, dy,
                   ZwCells(row, ZwPair(row.futureBid, row.futureBidVolume), ZwPair(row.stockAsk, row.stockAskVolume),
                           row.premium, row.premiumRatio));
}

void ZWFuturesUI::PaintDiscountRow(const FutureSpreadRow& row, int32_t dx, int32_t dy)
{
    // The stock's bid against the future's ask.
    PaintSpreadRow(row, dx, dy,
                   ZwCells(row, ZwPair(row.stockBid, row.stockBidVolume), ZwPair(row.futureAsk, row.futureAskVolume),
                           row.discount, row.discountRatio));
}

// Gives the title column at a page point, or -1. It starts at 1 because column 0 cannot be sorted.
// Both edges are excluded: a title from 100 to 180 is hit from 101 to 179.
int32_t ZWFuturesUI::HitHeader(int32_t list, int32_t x, int32_t y) const
{
    if (!m_titlePanel || y > m_titlePanel->Top + m_titlePanel->Height)
        return -1;
    const int32_t dx = ListOffset(list);
    for (int32_t i = 1; i < kColumns; ++i) {
        const VCLabel* title = m_titleLabels[i];
        if (title && x > title->Left + dx && x < title->Left + dx + title->Width)
            return i;
    }
    return -1;
}

// Finds a listed row at a page point, with the edges excluded. The pointer still belongs to
// m_rows: sorting moves only the owning pointers, so it outlives SortLists, but not the removal of
// its row.
FutureSpreadRow* ZWFuturesUI::HitRow(int32_t list, int32_t x, int32_t y) const
{
    const VisualComponent* panel = m_itemListPanels[list];
    if (!panel || !(x > panel->Left && x < panel->Left + panel->Width))
        return nullptr;
    const int32_t header = m_titlePanel ? m_titlePanel->Height : 0;
    const int32_t position = m_scrollBars[list] ? m_scrollBars[list]->Position : 0;
    for (const auto& row : m_rows) {
        if (!row->inList[list])
            continue;
        // Adds up the same parts as the painting. Panel top 100, header 30, rowY 80 and position
        // 50 give a top of 160, so a row 40 high is hit from 161 to 199.
        const int32_t top = panel->Top + header + row->rowY[list] - position;
        if (y > top && y < top + row->rowHeight)
            return row.get();
    }
    return nullptr;
}

void ZWFuturesUI::OnListPress(VisualComponent* panel, int32_t x, int32_t y)
{
    const int32_t list = ListOf(panel);
    if (UI_ScrollCtrl* scroll = GetScrollCtrl()) {
        // One scroll control serves both lists, so a press first points it at this list's bar; the
        // moves and the release that follow rely on that.
        scroll->SetTarget(m_scrollBars[list]);
        scroll->OnPress(x, y);
    }
    // Asked before HitRow, since a scrolled row can lie under the header and would be hit through
    // it.
    const int32_t column = HitHeader(list, x, y);
    if (column >= 1) {
        // A second press on the sorted column turns the direction round; a new column starts
        // descending, with the largest values on top.
        if (m_sortColumn[list] == column)
            m_sortDirection[list] = m_sortDirection[list] == Descending ? Ascending : Descending;
        else {
            m_sortColumn[list] = column;
            m_sortDirection[list] = Descending;
        }
        SortLists();
        return;
    }
    // Only remembered here; OnListRelease acts if the pointer comes up on the same row.
    m_pressedList = list;
    m_pressedRow = HitRow(list, x, y);
}

void ZWFuturesUI::OnListMove(VisualComponent*, int32_t x, int32_t y)
{
    if (UI_ScrollCtrl* scroll = GetScrollCtrl())
        scroll->OnDrag(x, y);
}

void ZWFuturesUI::OnListRelease(VisualComponent* panel, int32_t x, int32_t y)
{
    // Comes before the returns below, so a drag that ends off a row is also finished.
    if (UI_ScrollCtrl* scroll = GetScrollCtrl())
        scroll->OnRelease(x, y);
    const int32_t list = ListOf(panel);
    FutureSpreadRow* row = HitRow(list, x, y);
    // A click counts only if it ends on the row where it began, so dragging to another row opens
    // nothing. The list is compared too, because one row can be in both lists. The code must also
    // be in the stock table.
    if (!row || row != m_pressedRow || list != m_pressedList || row->stockCode.empty() ||
        !StockPreset::Table().FindByKey(row->stockCode))
        return;
    const std::string code = row->stockCode;
    if (m_industryLabel) {
        const int32_t position = m_scrollBars[list] ? m_scrollBars[list]->Position : 0;
        const int32_t left = m_industryLabel->Left + ListOffset(list);
        // The industry label's place is the one for an unscrolled first row, so the row's offset
        // is added. With Top 130, rowY 80 and position 50 the label is looked for at 160.
        const int32_t top = m_industryLabel->Top + row->rowY[list] - position;
        if (x > left && x < left + m_industryLabel->Width && y > top && y < top + m_industryLabel->Height) {
            if (MainFrameUI* frame = MainFrameUI::Instance())
                frame->OpenStockIndustry(code);
            return;
        }
    }
    // The order matters: ShowTypeView drops the old selection and fills the stock list, and only
    // then can the clicked code be selected in it.
    ShowTypeView(list);
    if (ViewStockUI* stocks = GetStockList())
        stocks->SelectStock(code);
}

void ZWFuturesUI::OnFuncButton(VisualComponent* sender)
{
    int32_t list = -1;
    // The null test keeps a null sender from matching a button the layout lacks. An unknown sender
    // leaves list at -1 and nothing changes.
    for (int32_t i = 0; i < kLists; ++i)
        if (sender && sender == m_funcButtons[i])
            list = i;
    if (list < 0)
        return;
    // Makes the buttons act as a group in which just the pressed one stays down.
    for (int32_t i = 0; i < kLists; ++i)
        if (m_funcButtons[i])
            m_funcButtons[i]->Down = i == list;
    SetHeaderCaptions(list);
    BuildRows();
}
