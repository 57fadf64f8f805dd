#include "screens/stocklist/ViewStockUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/QuomRecords.h"
#include "engine/tables/StockPreset.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCAnimation.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/Redraw.h"
#include "screens/frame/MainFrameUI.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cstdio>

namespace {

// The stock-selection edition asks the selection service for EPS and PER.
// Filter buttons: 0 to 4 the price group, 5 the dimmed-row toggle, 6 to 8
// the signal group.
constexpr int32_t kPriceButtons = 5;
constexpr int32_t kDimmedButton = 5;
constexpr int32_t kSignalFirst = 6;
// A new row's code joins the buy/sell batch this soon.
constexpr float kNewRowSellBuyDelay = 0.1f;
// Column buttons shown by a plain fill.
constexpr int32_t kPlainRankButtons = 6;
// Warning topics and the texts that name them.
constexpr int32_t kWarningTopics = 9;
constexpr int32_t kWarningFirstText = 2001;

int32_t HeightOf(const VisualComponent* c) { return c ? c->Height : 0; }
int32_t BottomOf(const VisualComponent* c) { return c ? c->Top + c->Height : 0; }

// The position of `control` among `count` buttons, or -1.
int32_t IndexOfButton(VCButton* const* buttons, int32_t count, const VisualComponent* control)
{
    int32_t index = -1;
    for (int32_t i = 0; i < count; ++i)
        if (buttons[i] == control)
            index = i;
    return index;
}

// Of the buttons first to last - 1 (a radio group), only `index` stays down.
void PressInGroup(VCButton* const* buttons, int32_t first, int32_t last, int32_t index)
{
    for (int32_t i = first; i < last; ++i)
        if (buttons[i])
            buttons[i]->Down = i == index;
}

bool IsListedKind(int32_t listed, bool withThird) { return listed == 1 || listed == 2 || (withThird && listed == 3); }

} // namespace

const char* const ViewStockUI::kLabelNames[kLabelCount] = {
    "NumLabel",          "StockNameLabel",  "StockNoLabel",    "TestingLabel",      "PriceLabel",
    "SpreadLabel",       "VolLabel",        "FundsLabel",      "BrokerLabel",       "EpsLabel",
    "PerLabel",          "IndustryLabel",   "TypeLabel",       "BanLabel",          "StateLabel",
    "ChiliLabel",        "ConditionLabel",  "AttackLabel",     "EstimateLabel",     "ParamLabel",
    "HitBeanLabel",      "HitMessageLabel", "HistSeperateLabel", "HistPriceLabel",  "HistTimeLabel",
    "HistSpreadLabel",   "NoDataLabel",
};

const char* const ViewStockUI::kPanelNames[kPanelCount] = {
    "BgPanel",          "StockListPanel",   "ChartPanel",       "StockBasePanel", "LimitPanel",
    "LinePanel",        "CandlePanel",      "WarningPanel",     "DotPanel",       "BlockTopPanel",
    "BlockCenPanel",    "BlockBtmPanel",    "HistSeperatePanel", "StockShinePanel0", "StockShinePanel1",
    "StockShinePanel2", "VoxaPanel",        "PriorityPanel",    "BirdPanel",      "CowPanel",
    "CrownPanel",       "SpadesPanel",      "StarPanel",        "GoldPanel",      "NoDataPanel",
    "FilterPanel",
};

ViewStockUI::ViewStockUI(IStockListOwner* owner) : CustomUI("ViewStockUI"), matchChain(MatchSteps()), m_owner(owner) { }

ViewStockUI::~ViewStockUI() = default;

GameCenter* ViewStockUI::MainCenter() { return MainFrameUI::DataCenter(); }

GameCenter* ViewStockUI::CurrentCenter() const
{
    GameCenter* center = m_owner ? m_owner->StockListCenter() : nullptr;
    return center ? center : MainCenter();
}

// -- screen

void ViewStockUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    for (int32_t i = 0; i < kLabelCount; ++i)
        m_labels[i] = dynamic_cast<VCLabel*>(BindControl(*this, kLabelNames[i]));
    for (int32_t i = 0; i < kPanelCount; ++i)
        m_panels[i] = BindControl(*this, kPanelNames[i]);
    m_scrollBar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar"));
    m_arrowButton = dynamic_cast<VCButton*>(BindControl(*this, "ArrawButton"));
    char name[32];
    for (int32_t i = 0; i < kFilterButtons; ++i) {
        std::snprintf(name, sizeof name, "FilterButton%d", i);
        m_filterButtons[i] = dynamic_cast<VCButton*>(BindControl(*this, name));
        if (m_filterButtons[i])
            m_filterButtons[i]->ClickHandler = [this](VisualComponent* b) { OnFilterButton(b); };
    }
    for (int32_t i = 0; i < kRankButtons; ++i) {
        std::snprintf(name, sizeof name, "RankButton%d", i);
        m_rankButtons[i] = dynamic_cast<VCButton*>(BindControl(*this, name));
        if (m_rankButtons[i])
            m_rankButtons[i]->MouseDownHandler = [this](VisualComponent* b, int32_t, int32_t, int32_t) {
                OnSortButton(b);
            };
    }
    if (VisualComponent* list = m_panels[StockListPanel]) {
        list->MouseDownHandler = [this](VisualComponent* c, int32_t, int32_t x, int32_t y) {
            OnListPress(c->Left + x, c->Top + y);
        };
        list->MouseUpHandler = [this](VisualComponent* c, int32_t, int32_t x, int32_t y) {
            OnListRelease(c->Left + x, c->Top + y);
        };
        list->MouseMoveHandler = [this](VisualComponent* c, int32_t x, int32_t y) {
            OnListDrag(c->Left + x, c->Top + y);
        };
        list->PaintHandler = [this](VisualComponent* c) { PaintList(c); };
    }
    if (m_scrollBar) {
        m_scrollBar->ChangeHandler = [this](VisualComponent* bar, const VCHandlerArgs&) { OnScrollBar(bar); };
        GetScrollCtrl()->SetTarget(m_scrollBar);
    }
    AddScrollRegion(m_panels[StockListPanel], m_scrollBar);
    // The strategy icons follow the list's scale: their frames fill the
    // control, whatever size the page gives the list.
    for (int32_t i : { PriorityPanel, BirdPanel, CowPanel, CrownPanel, SpadesPanel, StarPanel, GoldPanel })
        if (auto* icon = dynamic_cast<VCAnimation*>(m_panels[i]))
            icon->Glyph.Stretch = true;
    AdoptMessageBox(CMessageBoxUI::Make());
}

void ViewStockUI::OnRelease()
{
    Clear();
    ClearWarningTopics();
    m_feeds.ReleaseAll();
    CustomUI::OnRelease();
}

void ViewStockUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible) {
        m_feeds.ReleaseAll();
        return;
    }
    ForgetFeedIds();
    sellBuyTimer = 0.5f;
    minuteBarTimer = 1;
    sortTimer = refreshTimer = 0;
    matchChain.Stop();
    longShortCodes.clear();
    warningsDirty = false;
}

void ViewStockUI::OnMessageBoxResult(const MessageBoxRequest&, int32_t) { }

void ViewStockUI::OnChildClosed(UI* child, int32_t result) { CustomUI::OnChildClosed(child, result); }

void ViewStockUI::Resize(int32_t width, int32_t height)
{
    m_listWidth = width;
    m_listHeight = height;
    CustomUI::Resize(width, height);
}

void ViewStockUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    if (m_listWidth > 0 && m_listHeight > 0) {
        width = m_listWidth;
        height = m_listHeight;
    }
    VisualComponent* bg = m_panels[BgPanel];
    int32_t design[2] = { 0, 0 };
    if (bg)
        ParseIntPairPrefix(bg->Hint, design);
    ScaleLayout(width, height, design[0], design[1]);
    // The scaled layout lies at the origin: put it back where the page
    // frame placed the list.
    int32_t x = 0, y = 0;
    GetPosition(x, y);
    if (x != 0 || y != 0) {
        Controls().ResetOrigin();
        SetPosition(x, y);
    }
    if (bg) {
        bg->Width = width;
        bg->Height = height;
    }
    const int32_t bottom = BottomOf(bg);
    if (VisualComponent* filter = m_panels[FilterPanel]) {
        filter->Top = bottom - filter->Height;
        for (VCButton* button : m_filterButtons)
            if (button)
                button->Top = bottom - button->Height;
    }
    // The list ends at a shown filter bar: stretched over it, its last
    // rows would lie under the bar, out of the scroll range.
    VisualComponent* filter = m_panels[FilterPanel];
    const int32_t listBottom = filter && filter->Visible ? filter->Top : bottom;
    for (VisualComponent* c : { m_panels[StockListPanel], static_cast<VisualComponent*>(m_scrollBar) })
        if (c)
            c->Height = listBottom - c->Top;
    VisualComponent* list = m_panels[StockListPanel];
    if (VisualComponent* noData = m_panels[NoDataPanel]; noData && list) {
        noData->Top = list->Top + (list->Height - 2 * noData->Height) / 2;
        if (m_labels[NoDataLabel])
            m_labels[NoDataLabel]->Top = noData->Top + noData->Height;
    }
    PlaceArrow();
    SortRows();
    LayoutFilterButtons();
}

void ViewStockUI::PlaceArrow()
{
    VCButton* header = RankButton(m_sortColumn);
    if (!m_arrowButton || !header)
        return;
    m_arrowButton->Left = header->Left + header->Width - m_arrowButton->Width;
    m_arrowButton->Top = header->Top;
}

void ViewStockUI::LayoutFilterButtons()
{
    VisualComponent* filter = m_panels[FilterPanel];
    if (!filter)
        return;
    int32_t visible = 0;
    for (VCButton* button : m_filterButtons)
        visible += button && button->Visible ? 1 : 0;
    if (visible == 0)
        return;
    const int32_t n = visible + (visible >= 6 ? 1 : 0);
    const int32_t width = filter->Width / n;
    const int32_t left = m_panels[BgPanel] ? m_panels[BgPanel]->Left : filter->Left;
    VCButton* previous = nullptr;
    for (int32_t i = 0; i < kFilterButtons; ++i) {
        VCButton* button = m_filterButtons[i];
        if (!button || !button->Visible)
            continue;
        button->Width = n > 5 && i == kDimmedButton ? 2 * width : width;
        button->Left = previous ? previous->Left + previous->Width : left;
        previous = button;
    }
}

// -- fill operations

void ViewStockUI::Clear()
{
    ResetRows();
    TrimFeedsLater();
}

void ViewStockUI::ResetRows()
{
    m_pressedRow = nullptr;
    m_rows.clear();
    m_groupRows = false;
    bondSymbols.clear();
    m_bondSymbolList.clear();
    minuteBarCodes.clear();
    keyRepeatCountdown = 0.5f;
    sellBuyTimer = 0.5f;
    minuteBarTimer = 0.5f;
    bondMatchTimer = 0;
}

MyStockInfo* ViewStockUI::AddStock(const std::string& code, int32_t orderNumber, bool checkDuplicates)
{
    if (checkDuplicates)
        for (auto& row : m_rows)
            if (row->code == code)
                return row.get();
    auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code));
    if (!stock || !IsListedKind(stock->IsListed, true))
        return nullptr;
    auto row = std::make_unique<MyStockInfo>();
    FillFromStock(*row, code, *stock, true);
    row->orderNumber = orderNumber;
    row->refreshCountdown = kNewRowSellBuyDelay;
    row->RefreshFromFeed();
    MyStockInfo* added = row.get();
    m_rows.push_back(std::move(row));
    minuteBarCodes.insert(code);
    return added;
}

void ViewStockUI::FillFromStock(MyStockInfo& row, const std::string& code, const StockPreset& stock, bool withMarket)
{
    row.code = code;
    row.secondCode = code;
    row.name = stock.Name;
    if (withMarket)
        row.SetMarket(stock.Class);
    row.classification = stock.Classification;
    row.classifyCode = stock.ClassifyCode;
    row.numberOfShares = stock.NumberOfShares;
    row.SetEpsPer(stock.EPS, stock.PER, false);
    row.TakeStockFlags(stock);
}

void ViewStockUI::SetStocks(const std::vector<std::string>& codes)
{
    ResetRows();
    for (size_t i = 0; i < codes.size(); ++i)
        AddStock(codes[i], int32_t(i), true);
    TrimFeedsLater();
    ShowControl(m_panels[FilterPanel], false);
    for (VCButton* button : m_filterButtons)
        ShowControl(button, false);
    for (int32_t i = 0; i < kRankButtons; ++i)
        ShowControl(m_rankButtons[i], i < kPlainRankButtons);
    SortRows();
    m_groupRows = true;
    UpdateSelection();
    GameCenter* center = CurrentCenter();
    if (!center || center->edition != stocklist::kSelectionEdition)
        return;
    std::string missing;
    for (auto& row : m_rows) {
        if (center->quomStocks.FindByName(row->code))
            continue;
        if (!missing.empty())
            missing += ",";
        missing += row->code;
    }
    center->RequestQuomRanking(missing, false, ClassName());
}

void ViewStockUI::GetCodes(std::vector<std::string>& out) const
{
    for (const auto& row : m_rows)
        out.push_back(row->code);
}

void ViewStockUI::RefreshStockFacts()
{
    for (auto& row : m_rows) {
        auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(row->code));
        if (stock && IsListedKind(stock->IsListed, false))
            row->TakeStockFlags(*stock);
    }
}

// -- selection

void ViewStockUI::PickRow(MyStockInfo& row, bool withBonds)
{
    for (auto& other : m_rows)
        other->mark = false;
    row.mark = true;
    if (m_owner)
        m_owner->ShowStock(row.code, withBonds ? row.bondCodes : std::string());
}

int32_t ViewStockUI::ScrollOffset() const { return m_scrollBar ? m_scrollBar->Position : 0; }

void ViewStockUI::SetScrollOffset(int32_t offset)
{
    if (!m_scrollBar)
        return;
    m_scrollBar->Position = std::max(m_scrollBar->Min, std::min(offset, m_scrollBar->Max));
    // The drag scroller starts again from the new position.
    if (!GetScrollCtrl()->Dragging)
        GetScrollCtrl()->SetTarget(m_scrollBar);
}

void ViewStockUI::SelectStock(const std::string& code)
{
    MyStockInfo* last = nullptr;
    for (auto& row : m_rows) {
        row->mark = row->code == code;
        if (row->mark)
            last = row.get();
    }
    if (!m_owner)
        return;
    if (last)
        m_owner->ShowStock(last->code, last->bondCodes);
    else
        m_owner->ShowStock(std::string(), std::string());
}

bool ViewStockUI::LocateRow(const std::string& code)
{
    if (code.empty())
        return false;
    const int32_t offset = ScrollOffset();
    const int32_t height = HeightOf(m_panels[StockListPanel]);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        MyStockInfo& row = *m_rows[i];
        if (row.code != code || !row.mark)
            continue;
        m_selectedCode = code;
        m_selectedIndex = int32_t(i);
        int32_t target = offset;
        if (row.rowTop + row.rowHeight > offset + height)
            target = row.rowTop + row.rowHeight - height;
        else if (row.rowTop <= offset)
            target = row.rowTop;
        SetScrollOffset(target);
        return true;
    }
    SetScrollOffset(0);
    return false;
}

void ViewStockUI::ClearRowMarks()
{
    for (auto& row : m_rows)
        row->mark = false;
    SetScrollOffset(0);
}

MyStockInfo* ViewStockUI::FindMarkedRow() const
{
    for (const auto& row : m_rows)
        if (row->shown && row->mark)
            return row.get();
    return nullptr;
}

void ViewStockUI::SelectNextRow()
{
    if (keyRepeatCountdown > 0)
        return;
    for (size_t i = size_t(std::max(m_selectedIndex + 1, 0)); i < m_rows.size(); ++i)
        if (m_rows[i]->shown) {
            PickRow(*m_rows[i], true);
            break;
        }
    keyRepeatCountdown = kKeyRepeatSeconds;
}

void ViewStockUI::SelectPreviousRow()
{
    if (keyRepeatCountdown > 0)
        return;
    for (int32_t i = std::min(m_selectedIndex, int32_t(m_rows.size())) - 1; i >= 0; --i)
        if (m_rows[size_t(i)]->shown) {
            PickRow(*m_rows[size_t(i)], true);
            break;
        }
    keyRepeatCountdown = kKeyRepeatSeconds;
}

void ViewStockUI::UpdateSelection()
{
    VCLabel* noDataLabel = m_labels[NoDataLabel];
    ShowControl(m_panels[NoDataPanel], false);
    ShowControl(noDataLabel, false);
    if (noDataLabel)
        noDataLabel->Caption = noDataLabel->Hint;
    MyStockInfo* chosen = nullptr;
    for (size_t i = 0; i < m_rows.size() && !chosen; ++i)
        if (m_rows[i]->shown && m_rows[i]->code == m_selectedCode) {
            chosen = m_rows[i].get();
            m_selectedIndex = int32_t(i);
        }
    for (size_t i = 0; i < m_rows.size() && !chosen; ++i)
        if (m_rows[i]->shown) {
            chosen = m_rows[i].get();
            m_selectedIndex = int32_t(i);
        }
    if (!chosen) {
        if (m_owner)
            m_owner->ShowStock(std::string(), std::string());
        ShowControl(m_panels[NoDataPanel], true);
        ShowControl(noDataLabel, true);
        return;
    }
    const int32_t offset = ScrollOffset();
    if (chosen->rowTop < offset || chosen->rowTop > offset + HeightOf(m_panels[StockListPanel]))
        SetScrollOffset(chosen->rowTop);
    PickRow(*chosen, false);
}

// -- layout and filters

void ViewStockUI::LayoutRows()
{
    VisualComponent* list = m_panels[StockListPanel];
    VisualComponent* base = m_panels[StockBasePanel];
    const int32_t B = HeightOf(base);
    const int32_t R = list && base ? BottomOf(base) - list->Top : B;
    const int32_t S = HeightOf(m_panels[StockShinePanel0]);
    const int32_t L = HeightOf(m_labels[HistPriceLabel]);
    const int32_t Q = HeightOf(m_labels[HistSeperateLabel]);
    const int32_t V = HeightOf(m_panels[VoxaPanel]);
    const int32_t E = m_panels[BlockTopPanel] ? 2 * (BottomOf(m_panels[BlockTopPanel]) - BottomOf(base)) : 0;
    int32_t y = 0;
    for (auto& row : m_rows) {
        if (!row->shown)
            continue;
        row->rowTop = y;
        row->rowHeight = R;
        row->baseHeight = B + S;
        if (!row->longShortTopic.empty()) {
            row->rowHeight += V;
            row->baseHeight = B + S + V;
        }
        if (row->signalHistory.empty()) {
            if (!row->tagTextIds.empty() || !row->bonds.empty()) {
                const size_t count = !row->tagTextIds.empty() ? row->tagTextIds.size() : row->bonds.size();
                row->blockHeight = int32_t(std::max<size_t>(count, 1)) * L;
                row->rowHeight += E + row->blockHeight;
            }
        } else {
            int32_t block = 0;
            for (const MyStockInfo::SignalEntry& entry : row->signalHistory) {
                block += L;
                if (row->alertCount > 0)
                    block += L;
                if (entry.firstOfDay)
                    block += Q;
            }
            block += int32_t(row->bonds.size()) * L;
            row->blockHeight = block;
            row->rowHeight += E + block;
        }
        y += row->rowHeight;
    }
    if (!m_scrollBar)
        return;
    const int32_t height = HeightOf(list);
    m_scrollBar->Max = std::max(height, y) - height;
    m_scrollBar->PageSize = std::max(1, height);
    SetScrollOffset(m_scrollBar->Position);
}

void ViewStockUI::ApplyFilter()
{
    MarkRedraw();
    VCButton* price = m_filterButtons[0];
    VCButton* signal = m_filterButtons[kSignalFirst];
    if (price && price->Visible) {
        VCButton* dimmed = m_filterButtons[kDimmedButton];
        const bool hideDimmed = dimmed && dimmed->Visible && !dimmed->Down;
        for (auto& row : m_rows) {
            row->shown = true;
            if (hideDimmed && row->dimmed)
                row->shown = false;
            if (row->price > 0 && (row->price <= priceMin || row->price > priceMax))
                row->shown = false;
        }
    } else if (signal && signal->Visible) {
        VCButton* chosen = FilterButton(filterIndex);
        const std::string hint = chosen ? chosen->Hint : std::string();
        for (auto& row : m_rows) {
            const bool treasure = (row->listKind == 2 && row->treasureScoreA <= 9 && row->treasureScoreB <= 7) ||
                                  (row->listKind == 1 && row->treasureScoreA >= 9 && row->treasureScoreB >= 7);
            if (hint.empty())
                row->shown = true;
            else if (hint[0] == '&')
                row->shown = treasure;
            else if (hint[0] == '!')
                row->shown = (row->listKind == 1 || row->listKind == 2) && !treasure;
            else
                row->shown = false;
        }
    }
    LayoutRows();
}

void ViewStockUI::OnFilterButton(VisualComponent* control)
{
    const int32_t index = IndexOfButton(m_filterButtons, kFilterButtons, control);
    if (index >= kSignalFirst) {
        PressInGroup(m_filterButtons, kSignalFirst, kFilterButtons, index);
        filterIndex = index;
    } else if (index >= 0 && index < kPriceButtons) {
        PressInGroup(m_filterButtons, 0, kPriceButtons, index);
        filterIndex = index;
        int32_t range[2] = { 0, 0 };
        ParseIntPairPrefix(m_filterButtons[index]->Hint, range);
        priceMin = range[0];
        priceMax = range[1];
    }
    ApplyFilter();
    UpdateSelection();
}

void ViewStockUI::OnSortButton(VisualComponent* control)
{
    const int32_t column = IndexOfButton(m_rankButtons, kRankButtons, control);
    if (column < 0)
        return;
    if (m_arrowButton) {
        m_arrowButton->Hide();
        m_arrowButton->Left = control->Left + control->Width - m_arrowButton->Width;
        m_arrowButton->Top = control->Top;
    }
    if (column == m_sortColumn) {
        m_sortPressCount = m_sortPressCount == 1 ? 2 : 0;
    } else {
        m_sortColumn = column;
        m_sortPressCount = 1;
    }
    if (m_arrowButton && m_sortPressCount > 0) {
        m_arrowButton->Show();
        m_arrowButton->Down = m_sortPressCount == 1;
    }
    sortTimer = kSortDelay;
}

void ViewStockUI::OnScrollBar(VisualComponent*) { }

// -- pointer

MyStockInfo* ViewStockUI::FindRowAt(int32_t x, int32_t y) const
{
    VisualComponent* list = m_panels[StockListPanel];
    if (!list || x <= list->Left || x >= list->Left + list->Width)
        return nullptr;
    const int32_t offset = ScrollOffset();
    for (const auto& row : m_rows) {
        if (!row->shown)
            continue;
        const int32_t top = row->rowTop + list->Top - offset;
        if (y > top && y < top + row->rowHeight)
            return row.get();
    }
    return nullptr;
}

std::vector<ViewStockUI::VisibleRow> ViewStockUI::VisibleRows() const
{
    std::vector<VisibleRow> codes;
    VisualComponent* list = m_panels[StockListPanel];
    VCDesktop* desktop = Manager() ? Manager()->Desktop() : nullptr;
    if (!list || !desktop || !IsVisible())
        return codes;
    const int32_t offset = ScrollOffset();
    const int32_t x = list->Left + list->Width / 2;
    for (const auto& row : m_rows) {
        if (!row->shown)
            continue;
        const int32_t y = list->Top + row->rowTop - offset + row->rowHeight / 2;
        if (y <= list->Top || y >= list->Top + list->Height)
            continue;
        if (OwnsControl(desktop->ControlAt(x, y)))
            codes.push_back(VisibleRow { row->code, x, y });
    }
    return codes;
}

void ViewStockUI::OnListPress(int32_t x, int32_t y)
{
    GetScrollCtrl()->OnPress(x, y);
    m_pressedRow = FindRowAt(x, y);
}

void ViewStockUI::OnListDrag(int32_t x, int32_t y) { GetScrollCtrl()->OnDrag(x, y); }

void ViewStockUI::OnListRelease(int32_t x, int32_t y)
{
    UI_ScrollCtrl* scroll = GetScrollCtrl();
    scroll->OnRelease(x, y);
    MyStockInfo* row = m_pressedRow;
    m_pressedRow = nullptr;
    if (!row || scroll->Travelled > kTapTravel || FindRowAt(x, y) != row)
        return;
    const int32_t dy = row->rowTop - ScrollOffset();
    auto inside = [&](const VisualComponent* c) {
        return c && x >= c->Left && x < c->Left + c->Width && y >= c->Top + dy && y < c->Top + dy + c->Height;
    };
    MainFrameUI* frame = MainFrameUI::Instance();
    if (inside(m_labels[IndustryLabel])) {
        if (frame)
            frame->OpenStockIndustry(row->code);
    } else if (!row->warnings.empty() && inside(m_panels[WarningPanel])) {
        if (frame)
            frame->ShowPageWarning(row->warnings);
    } else {
        PickRow(*row, true);
    }
}

// -- warning topics

void ViewStockUI::EnableWarningTopics()
{
    warningsDirty = true;
    if (!m_warningTopics.empty())
        return;
    char topic[32];
    for (int32_t i = 1; i <= kWarningTopics; ++i) {
        auto entry = std::make_unique<WarningTopic>();
        std::snprintf(topic, sizeof topic, "/topic/warning%02d", i);
        entry->topic = topic;
        entry->textId = kWarningFirstText + i - 1;
        m_warningTopics.push_back(std::move(entry));
    }
}

void ViewStockUI::ClearWarningTopics()
{
    m_warningTopics.clear();
    TrimFeedsLater();
}

void ViewStockUI::ClearExtraRows()
{
    // The rows a page adds beyond its own list: the hidden page keeps its
    // rows, but the pointer state and the pending sort and refresh go.
    m_pressedRow = nullptr;
    sortTimer = 0;
    refreshTimer = 0;
}
