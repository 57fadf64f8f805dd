/*
 * Drives a page of four tabs, where each tab turns a data-center list into a cell grid or a stock
 * list and then loads details for the chosen stock. SelectTab arranges the controls and fills from
 * a held list or requests it, in which case OnMessage passes the reply to FillEntries. Choosing a
 * stock arms steps of the request chain; Update fires them, and their replies lead to the Build
 * methods that refill the detail lists. The members tab, element and entries are shared by these
 * paths, so tab has to be set before anything is filled.
 */
#include "screens/industry/EtfPageframeUI.h"

#include "chart/ColourWheel.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "engine/tables/EtfPreset.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStockStomp.h"
#include "net/NydraStompClient.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/industry/CellGrid.h"
#include "screens/industry/CenterListStep.h"
#include "screens/industry/IndustryTiles.h"
#include "screens/pageframe/ListPageShow.h"
#include "screens/quomira/AnalyseQMInductionUI.h"
#include "screens/stocklist/FivePricePanel.h"
#include "screens/stocklist/ViewStockUI.h"
#include "screens/strategy/GridTap.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"
#include "ui/RadioGroup.h"
#include "ui/UIMessage.h"

#include <algorithm>

namespace etf_page {

// Result code that ReplyFailed answers by requesting a new data token instead of showing an error.
constexpr int32_t kUnauthorized = 401;
// Count sent with both the share holding request and the stock fund request.
constexpr int32_t kHoldingCount = 1;
constexpr int32_t kCountText = 16; // plain "%d": a figure keeps its sign and no padding
constexpr int32_t kSharesText = 16;
constexpr int32_t kNumberText = 9;

// Null records are skipped, so the result can be shorter than the list and positions need not
// match: a list of A, null, B gives two codes, with B at index 1.
template <typename Record>
std::vector<std::string> SymbolsOf(const RecordList<Record>& list)
{
    std::vector<std::string> codes;
    for (uint64_t i = 0; i < list.Count(); ++i)
        if (RefPtr<Record> r = list.At(i))
            codes.push_back(r->symbol);
    return codes;
}

// Gives an empty name both for an unknown key and for a record that is no StockPreset, as the cast
// yields null in either case. FillEntries calls it only for codes that InStockTable has passed.
std::string TableName(const std::string& code)
{
    auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code));
    return stock ? stock->Name : std::string();
}

// An empty code is turned away before the lookup, so it counts as no stock whatever the table
// holds.
bool InStockTable(const std::string& code)
{
    return !code.empty() && StockPreset::Table().FindByKey(code) != nullptr;
}

} // namespace etf_page

const std::vector<std::string>& EtfPageframeUI::ControlNames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A control renamed in OnCreate has to be renamed here too.
    static const std::vector<std::string> names {
        "FuncButton0", "FuncButton1", "FuncButton2", "FuncButton3", "StockListPanel1", "BrokerListPanel",
        "CreditListPanel", "TopLabel", "SellBuyLabel", "HLineButton", "NoDataLabel", "TitleLabel", "EtfPanel",
        "CircleBasePanel", "CirclePanel", "EtfIndustryListBox", "EtfCompanyListBox", "ChangeListBox",
        "FundsListBox", "EtfLabel", "NoIndustryLabel", "NoChangeLabel", "NoCompanyLabel", "ArrawButton",
        "ElementButton0", "ElementButton1", "ScrollBar0", "ScrollBar3", "StockListPanel", "BgPanel", "BgBasePanel"
    };
    return names;
}

EtfPageframeUI::EtfPageframeUI() : GrouplessPageframeUI("EtfPageframeUI")
{
    // The page's stocks come from its tabs, not the base page's timed chain.
    m_strategyChainOn = false;
    // No fund shown (none of the list's could be): nothing to ask about.
    auto centerOf = [this] { return m_currentCode.empty() ? nullptr : CurrentCenter(); };
    // The order must match the AskStep enum, because Arm and Countdown address a step by its
    // position: holdings first, equities second, funds third.
    asks.SetSteps({
        industry::CenterListStep(
            GameCenter::kEtfShareHoldingMessage, centerOf, &GameCenter::etfShareHoldings, [this] { BuildHoldings(); },
            [this](GameCenter& c) {
                // m_currentCode is read when the step fires, not when it is armed, so a selection
                // changed in between is asked for under its newer code.
                c.RequestEtfShareHolding(m_currentCode, etf_page::kHoldingCount, ClassName(), true);
            }),
        industry::CenterListStep(GameCenter::kEtfEquitiesMessage, centerOf, &GameCenter::etfEquities,
                                 [this] { BuildChanges(); },
                                 [this](GameCenter& c) { c.RequestEtfEquities(m_currentCode, ClassName(), true); }),
        industry::CenterListStep(
            GameCenter::kStockFundHoldingsMessage, centerOf, &GameCenter::stockFundHoldings, [this] { BuildFunds(); },
            [this](GameCenter& c) {
                c.RequestStockFundHoldings(m_currentCode, etf_page::kHoldingCount, ClassName(), true);
            }),
    });
    // With retries on, the same failure can come back several times; OnMessage asks TellsFailure
    // whether to show it.
    asks.RetryFailures();
}

EtfPageframeUI::~EtfPageframeUI() = default;

void EtfPageframeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    // Each of these helpers gives null when the control is of another class than expected, which
    // is why the members are tested before use throughout the page.
    auto button = [this](const std::string& name) { return dynamic_cast<VCButton*>(BindControl(*this, name)); };
    auto label = [this](const std::string& name) { return dynamic_cast<VCLabel*>(BindControl(*this, name)); };
    auto list = [this](const std::string& name) { return dynamic_cast<VCListBox*>(BindControl(*this, name)); };
    // A button's place in m_funcButtons is the tab number SelectTab stores, so FuncButton2 opens
    // tab 2. The same holds for the element buttons and element.
    for (int32_t k = 0; k < kTabs; ++k)
        if ((m_funcButtons[k] = button(industry::Numbered("FuncButton%d", k))))
            m_funcButtons[k]->ClickHandler = [this](VisualComponent* b) { SelectTab(b); };
    m_stockListPanel1 = BindControl(*this, "StockListPanel1");
    m_brokerListPanel = BindControl(*this, "BrokerListPanel");
    m_creditListPanel = BindControl(*this, "CreditListPanel");
    m_topLabel = label("TopLabel");
    BindControl(*this, "SellBuyLabel");
    m_cellButton = button("HLineButton");
    // Never shown itself: PaintEntryGrid uses this button as the template for the grid cells, and
    // its height also sets the scroll range.
    SetControlVisible(m_cellButton, false);
    m_noDataLabel = label("NoDataLabel");
    m_titleLabel = label("TitleLabel");
    m_etfPanel = BindControl(*this, "EtfPanel");
    m_circleBasePanel = BindControl(*this, "CircleBasePanel");
    m_circlePanel = BindControl(*this, "CirclePanel");
    m_industryHeader = list("EtfIndustryListBox");
    m_companyHeader = list("EtfCompanyListBox");
    m_changeList = list("ChangeListBox");
    m_fundList = list("FundsListBox");
    m_rowLabel = label("EtfLabel");
    m_noIndustryLabel = label("NoIndustryLabel");
    m_noChangeLabel = label("NoChangeLabel");
    BindControl(*this, "NoCompanyLabel");
    m_arrowButton = button("ArrawButton");
    for (int32_t k = 0; k < kElements; ++k)
        if ((m_elementButtons[k] = button(industry::Numbered("ElementButton%d", k))))
            m_elementButtons[k]->ClickHandler = [this](VisualComponent* b) { SelectElement(b); };
    m_compositionScroll = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar0"));
    m_gridScroll = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar3"));

    // The stamps and headers are drawn by the composition panel only.
    for (VisualComponent* c : { static_cast<VisualComponent*>(m_rowLabel), m_circleBasePanel, m_circlePanel,
                                static_cast<VisualComponent*>(m_industryHeader),
                                static_cast<VisualComponent*>(m_companyHeader),
                                static_cast<VisualComponent*>(m_arrowButton) })
        SetControlVisible(c, false);
    // The widths are worked out here from the layout's hint text and the width the control has
    // now, so a later resize does not change them by itself.
    for (VCListBox* header : { m_industryHeader, m_companyHeader })
        if (header)
            header->ColumnWidths = quomira::ColumnWidthsFromHint(header->Hint, header->Width);
    for (VCListBox* l : { m_changeList, m_fundList })
        if (l)
            l->ColumnWidths = quomira::ColumnWidthsFromHint(l->Hint, l->Width);

    // Has to exist before a composition is coloured, since IndustryColour returns plain white for
    // an empty palette.
    palette = MakeColourWheel();

    // Both grid panels share one set of handlers, one scroll bar and the entries vector. SelectTab
    // shows one of them at a time, and the press handlers tell by tab which one was hit.
    for (VisualComponent* p : { m_brokerListPanel, m_creditListPanel }) {
        if (!p)
            continue;
        p->PaintHandler = [this](VisualComponent* c) { PaintEntryGrid(c); };
        p->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnEntryPress(x, y); };
        p->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnEntryRelease(x, y); };
        if (m_gridScroll)
            AddScrollRegion(p, m_gridScroll);
    }
    if (m_etfPanel) {
        m_etfPanel->PaintHandler = [this](VisualComponent* c) { PaintComposition(c); };
        m_etfPanel->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnCompositionPress(x, y);
        };
        if (m_compositionScroll)
            AddScrollRegion(m_etfPanel, m_compositionScroll);
    }
    if (m_industryHeader)
        m_industryHeader->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& a) {
            PaintIndustryHeaderCell(c, a.Index, a.Rect);
        };
    if (m_companyHeader)
        m_companyHeader->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& a) {
            PaintCompanyHeaderCell(c, a.Index, a.Rect);
        };
    if (m_changeList) {
        m_changeList->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& a) {
            PaintChangeCell(c, a.Index, a.Rect);
        };
        // The press point is dropped because OnChangePress works from the list's RowIndex, which
        // must therefore be set by the time this handler runs.
        m_changeList->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { OnChangePress(); };
        if (m_changeList->VScrollBar)
            AddScrollRegion(m_changeList, m_changeList->VScrollBar);
    }
    if (m_fundList) {
        m_fundList->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& a) {
            PaintFundCell(c, a.Index, a.Rect);
        };
        if (m_fundList->VScrollBar)
            AddScrollRegion(m_fundList, m_fundList->VScrollBar);
    }
}

std::string EtfPageframeUI::GetTopText() const { return m_topLabel ? m_topLabel->Caption : std::string(); }

void EtfPageframeUI::OpenManual()
{
    if (Manual2UI* manual = GetManual())
        manual->ShowModal(true);
}

// -- showing and fitting

void EtfPageframeUI::OnShow(bool visible)
{
    ViewPageframeUI::OnShow(visible);
    if (!visible)
        return;
    list_page::ShowTitleBar(kTitleButtons);
    FitToFrame();
    // Clearing comes before SelectTab so that the steps it leads to find no lists held from an
    // earlier visit and ask for fresh ones.
    ClearHoldingLists();
    // Presses the button of the remembered tab, so a page that is shown again returns to where it
    // was and goes through the full fill once more.
    SelectTab(m_funcButtons[tab]);
}

// Empties the two lists that describe a chosen ETF. The fund list of a stock, stockFundHoldings,
// is left as it is.
void EtfPageframeUI::ClearHoldingLists()
{
    if (GameCenter* center = CurrentCenter()) {
        center->etfShareHoldings.Clear();
        center->etfEquities.Clear();
    }
}

// Gives the title the control's width and rests its lower edge on the control's top: with a
// control at Top 120 and a title 30 high, the title goes to 90.
void EtfPageframeUI::PlaceTitleAbove(VisualComponent* control)
{
    if (!m_titleLabel || !control)
        return;
    m_titleLabel->Width = control->Width;
    MoveControl(m_titleLabel, control->Left, control->Top - m_titleLabel->Height);
}

// Lays the one shared stock list over a placeholder panel. The panel supplies only position and
// size, so it must already have its final height when this runs.
void EtfPageframeUI::FitListOnto(VisualComponent* panel)
{
    ViewStockUI* list = GetStockList();
    if (!list || !panel)
        return;
    list->SetVisible(true);
    list->Resize(panel->Width, panel->Height);
    list->MoveTo(panel->Left, panel->Top);
    // A hidden page must not raise the list, or it would come up over whatever page is on screen.
    if (IsVisible())
        list->BringToFront(this);
}

void EtfPageframeUI::FitToFrame()
{
    if (!m_bgPanel)
        return;
    // Everything below stretches down to this bottom edge. Each height is the distance from the
    // control's own top, held at zero for a control that starts beneath the edge.
    const int32_t bottom = FitBackgroundToFrame();
    if (m_bgBasePanel)
        m_bgBasePanel->Height = std::max(0, bottom - m_bgBasePanel->Top);
    for (VisualComponent* c : std::initializer_list<VisualComponent*> {
             m_etfPanel, m_compositionScroll, m_brokerListPanel, m_creditListPanel, m_gridScroll, m_fundList,
             m_changeList, m_stockListPanel })
        if (c)
            c->Height = std::max(0, bottom - c->Top);
    if (m_stockListPanel1 && m_stockListPanel)
        m_stockListPanel1->Height = std::max(0, bottom - m_stockListPanel1->Top);
    SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    if (m_descriptionViewer)
        m_descriptionViewer->UpdateDocument(false, 0);
    AlignLimitPanel(*this);
    // The title follows whichever of the two panels is visible, so this relies on the visibility
    // SelectTab and SelectElement have set.
    if (m_etfPanel && m_etfPanel->Visible)
        PlaceTitleAbove(m_etfPanel);
    else if (m_fundList && m_fundList->Visible)
        PlaceTitleAbove(m_fundList);
    // Chained from right to left, so the order matters. With button 0 at Left 800 and button 1
    // being 60 wide, button 1 goes to 740; a plus button 40 wide then goes to 740 - 60 = 680,
    // leaving a gap of half its width.
    if (m_pageButtons[0] && m_pageButtons[1]) {
        MoveControl(m_pageButtons[1], m_pageButtons[0]->Left - m_pageButtons[1]->Width, m_pageButtons[1]->Top);
        if (m_plusButton)
            MoveControl(m_plusButton, m_pageButtons[1]->Left - (m_plusButton->Width * 3) / 2, m_plusButton->Top);
    }
    // The new heights change both scroll ranges, so they are computed again here, after the panels
    // are stretched, while keeping the reader's position.
    if (!entries.empty())
        SetGridScroll(true);
    SetCompositionScroll(true);
    // Last among the size steps, because the stock list copies the size its placeholder has just
    // been given.
    if (m_stockListPanel && m_stockListPanel->Visible)
        FitListOnto(m_stockListPanel);
    else if (m_stockListPanel1 && m_stockListPanel1->Visible)
        FitListOnto(m_stockListPanel1);
    FitOpenAnalysis();
}

// -- tabs and entries

void EtfPageframeUI::SelectTab(VisualComponent* button)
{
    // The returned index is the new tab number. A negative one means no tab was pressed, and the
    // page stays as it was.
    const int32_t clicked = PressRadioButton(m_funcButtons, kTabs, button);
    if (clicked < 0)
        return;
    // Drops steps armed for the tab being left, which would otherwise fire under the new one.
    asks.Stop();
    tab = clicked;
    // Hiding everything first lets each case below name only what it shows, with nothing left over
    // from the previous tab.
    for (VisualComponent* c : std::initializer_list<VisualComponent*> {
             m_brokerListPanel, m_creditListPanel, m_gridScroll, m_stockListPanel, m_etfPanel, m_compositionScroll,
             m_fundList, m_changeList, m_noChangeLabel, m_noDataLabel, m_titleLabel, m_elementButtons[0],
             m_elementButtons[1], m_stockListPanel1 })
        ShowControl(c, false);
    // The tab button's hint doubles as the title text. On tab 1 BuildFunds later replaces it with
    // the hint and a count.
    if (m_titleLabel)
        m_titleLabel->Caption = button->Hint;
    GameCenter* center = CurrentCenter();
    ViewStockUI* list = GetStockList();
    bool filled = false;
    switch (tab) {
    case 0:
    case 3:
        for (VisualComponent* c : { m_brokerListPanel, static_cast<VisualComponent*>(m_gridScroll),
                                    static_cast<VisualComponent*>(m_titleLabel),
                                    static_cast<VisualComponent*>(m_elementButtons[0]),
                                    static_cast<VisualComponent*>(m_elementButtons[1]) })
            ShowControl(c, true);
        // Tab 3 shows the composition panel at once. Tab 0 leaves it hidden until FillEntries has
        // entries and calls SelectElement.
        if (tab == 3) {
            ShowControl(m_etfPanel, true);
            ShowControl(m_compositionScroll, true);
        }
        PlaceTitleAbove(m_etfPanel);
        if (list)
            list->SetVisible(false);
        // A list already held is used without a request. An empty one counts as not yet loaded and
        // is requested on each press of the tab.
        filled = center && center->etfStocks.Count() > 0;
        if (center && !filled)
            center->RequestEtfList(ClassName(), true);
        break;
    case 1:
        ShowControl(m_stockListPanel, true);
        ShowControl(m_fundList, true);
        ShowControl(m_titleLabel, true);
        PlaceTitleAbove(m_fundList);
        if (list) {
            // Forgets the row chosen under another tab before the list is placed for this one.
            list->ForgetSelection();
            FitListOnto(m_stockListPanel);
        }
        filled = center && center->strategySetA.Count() > 0;
        if (center && !filled)
            center->RequestStrategyStocks10030b(ClassName(), true);
        break;
    default:
        ShowControl(m_creditListPanel, true);
        ShowControl(m_gridScroll, true);
        ShowControl(m_stockListPanel1, true);
        if (list) {
            list->ForgetSelection();
            FitListOnto(m_stockListPanel1);
        }
        filled = center && center->strategySetB.Count() > 0;
        if (center && !filled)
            center->RequestStrategyStocks10031b(ClassName(), true);
        break;
    }
    // Filling comes last because FillEntries changes visibility itself, through the no-data label
    // and SelectElement, and the hiding loop above would undo that.
    if (filled)
        FillEntries();
}

// The index must lie within entries. The choice is exclusive, and the top label takes the form of
// code, blank, name.
void EtfPageframeUI::SelectEntry(size_t index)
{
    const industry::GridEntry& entry = industry::SelectOnlyEntry(entries, index);
    if (m_topLabel)
        m_topLabel->Caption = entry.code + " " + entry.name;
}

// Chooses its source by the current tab, not by the message that led here. Tabs 0, 2 and 3 rebuild
// entries and select the first; tab 1 only hands codes to the stock list.
void EtfPageframeUI::FillEntries()
{
    ShowControl(m_noDataLabel, false);
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    if (tab == 0 || tab == 3) {
        entries.clear();
        // A press noted against the old entries would point at a different one after the refill,
        // so it is dropped.
        pressedEntry = -1;
        for (uint64_t i = 0; i < center->etfStocks.Count(); ++i) {
            RefPtr<GameCenter::EtfStock> e = center->etfStocks.At(i);
            // Tabs 0 and 3 are two filters over the same ETF list, so one reply can serve both.
            if (e && (tab == 0 ? e->is_hot : e->is_captain_choose))
                entries.push_back({ e->etf_name, e->etf_id, false });
        }
        // The guard also protects the calls to front() below, which need at least one entry.
        if (entries.empty()) {
            ShowControl(m_noDataLabel, true);
            return;
        }
        ShowStock(entries.front().code, std::string());
        SelectEntry(0);
        SetGridScroll(false);
        // Presses the remembered element again, so the choice between composition and changes
        // survives a tab switch and the matching panel becomes visible.
        SelectElement(m_elementButtons[element]);
        asks.Arm(HoldingsStep, kSoon);
        asks.Arm(EquityStep, kSoon);
        return;
    }
    if (tab == 1) {
        // The list is refilled with new stocks: the feeds start afresh, and
        // the list's rows are rebuilt, so none keeps a stock of the store.
        LumenfallStockStomp::PoolClose(true);
        GetRealtimeStockStore().Clear();
        if (ViewStockUI* list = GetStockList())
            list->SetStocks(etf_page::SymbolsOf(center->strategySetA));
        // No step is armed on this tab. The fund list is asked for once the stock list reports a
        // shown stock through MsgStockShown.
        return;
    }
    entries.clear();
    pressedEntry = -1;
    // Codes outside the stock table are left out, as there is no name to put in their cell.
    for (const std::string& code : etf_page::SymbolsOf(center->strategySetB))
        if (etf_page::InStockTable(code))
            entries.push_back({ etf_page::TableName(code), code, false });
    // The stock list is emptied as well, or it would go on showing rows from an earlier fill
    // beside the no-data label.
    if (entries.empty()) {
        if (ViewStockUI* list = GetStockList())
            list->SetStocks({});
        ShowControl(m_noDataLabel, true);
        return;
    }
    ShowStock(entries.front().code, std::string());
    SelectEntry(0);
    SetGridScroll(false);
    // Only the holdings step is armed, because this tab shows no change list.
    asks.Arm(HoldingsStep, kSoon);
}

// A refill starts at the top, while a resize keeps the position within the new range: a position
// of 300 with a new maximum of 120 becomes 120.
void EtfPageframeUI::SetGridScroll(bool keepPosition)
{
    if (!m_gridScroll)
        return;
    m_gridScroll->Min = 0;
    m_gridScroll->Max = industry::GridScrollMax(entries.size(), m_cellButton ? m_cellButton->Height : 0,
                                                m_brokerListPanel ? m_brokerListPanel->Height : 0);
    m_gridScroll->Position = keepPosition ? std::clamp(m_gridScroll->Position, 0, m_gridScroll->Max) : 0;
}

void EtfPageframeUI::SelectElement(VisualComponent* button)
{
    const int32_t clicked = PressRadioButton(m_elementButtons, kElements, button);
    if (clicked < 0)
        return;
    // Element 0 is the composition with its scroll bar, element 1 the change list.
    element = clicked;
    for (VisualComponent* c : { static_cast<VisualComponent*>(m_compositionScroll), m_etfPanel,
                                static_cast<VisualComponent*>(m_changeList),
                                static_cast<VisualComponent*>(m_noChangeLabel) })
        ShowControl(c, false);
    if (element == 0) {
        ShowControl(m_compositionScroll, true);
        ShowControl(m_etfPanel, true);
        return;
    }
    ShowControl(m_changeList, true);
    GameCenter* center = CurrentCenter();
    // The label needs held equity data together with an empty list. Before the reply arrives the
    // list is merely blank, and saying that nothing changed would be premature.
    if (center && center->etfEquities.Count() > 0 && m_changeList && m_changeList->Items.empty())
        ShowControl(m_noChangeLabel, true);
}

// -- the entry grid

void EtfPageframeUI::PaintEntryGrid(VisualComponent* panel)
{
    // The caption puts the code above the name, and a selected entry is drawn as a pressed button.
    // The scroll position must be the one HitEntry uses, or taps would land on other cells than
    // those drawn.
    industry::PaintCellGrid(panel, m_cellButton, entries.size(), etf::kGridColumns,
                            m_gridScroll ? m_gridScroll->Position : 0, [this](size_t i, VCButton& cell) {
                                cell.Down = entries[i].selected;
                                cell.Caption = entries[i].code + "\n" + entries[i].name;
                            });
}

int32_t EtfPageframeUI::HitEntry(VisualComponent* panel, int32_t x, int32_t y) const
{
    return industry::HitCellGrid(panel, m_cellButton, entries.size(), m_gridScroll ? m_gridScroll->Position : 0, x, y);
}

// Only notes the cell under the pointer. The selection waits for OnEntryRelease, which compares
// the two, so that a drag to scroll need not select anything.
void EtfPageframeUI::OnEntryPress(int32_t x, int32_t y)
{
    NoteGridPress(HitEntry(tab == 2 ? m_creditListPanel : m_brokerListPanel, x, y), pressedEntry);
}

void EtfPageframeUI::OnEntryRelease(int32_t x, int32_t y)
{
    const int32_t hit = HitEntry(tab == 2 ? m_creditListPanel : m_brokerListPanel, x, y);
    // Past this check hit is used as an index into entries without further tests.
    if (!IsGridTap(hit, pressedEntry))
        return;
    SelectEntry(size_t(hit));
    // The lists still describe the previous entry. Emptied before the steps are armed, they cannot
    // be taken as the answer for the new one.
    ClearHoldingLists();
    ShowStock(entries[size_t(hit)].code, std::string());
    if (tab != 1)
        asks.Arm(HoldingsStep, kSoon);
    if (tab == 0 || tab == 3)
        asks.Arm(EquityStep, kSoon);
}

// -- timed work and replies

void EtfPageframeUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    // Armed steps count down only here, so nothing is asked for while Update is not called.
    asks.Update(seconds);
}

// Zero is success. An unauthorized result asks for a token and shows nothing, even when tell is
// true; other failures are shown if tell allows. The caller must not build from the lists when
// this returns true.
bool EtfPageframeUI::ReplyFailed(int32_t result, bool tell)
{
    if (result == 0)
        return false;
    if (result == etf_page::kUnauthorized) {
        if (GameCenter* center = CurrentCenter())
            center->RequestDataToken(true, ClassName());
    } else if (tell) {
        ShowErrorCode(result);
    }
    return true;
}

void EtfPageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    // A hidden page ignores every message, the base class's included; OnShow makes up for it by
    // loading again.
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    switch (message.id) {
    case GameCenter::kEtfShareHoldingMessage:
    case GameCenter::kStockFundHoldingsMessage:
    case GameCenter::kEtfEquitiesMessage:
        // The replies of the chain's steps, each built as its step builds a
        // list it finds held.
        handled = true;
        // The chain hears of the result first, because TellsFailure in the next line depends on
        // it.
        asks.Reply(message.id, result);
        if (!ReplyFailed(result, asks.TellsFailure())) {
            if (message.id == GameCenter::kEtfShareHoldingMessage)
                BuildHoldings();
            else if (message.id == GameCenter::kStockFundHoldingsMessage)
                BuildFunds();
            else
                BuildChanges();
        }
        return;
    case GameCenter::kEtfListMessage:
    case GameCenter::kStrategySetAMessage:
    case GameCenter::kStrategySetBMessage:
        handled = true;
        if (!ReplyFailed(result))
            FillEntries();
        return;
    case MsgStockShown:
        // The countdown only starts here, so the base class still handles this message before the
        // fund list is asked for.
        if (tab == 1 && !m_currentCode.empty())
            asks.Arm(FundsStep, kSoon);
        break;
    case FeedMessage::kStockError:
        // The closed pool resets the current stock, its fund list with it:
        // tab 1 asks for that list again.
        ViewPageframeUI::OnMessage(message, handled);
        if (tab == 1 && !m_currentCode.empty())
            asks.Arm(FundsStep, kSoon);
        return;
    default: break;
    }
    ViewPageframeUI::OnMessage(message, handled);
}

// -- changes and funds

void EtfPageframeUI::BuildChanges()
{
    if (!m_changeList)
        return;
    std::vector<std::string> cells;
    GameCenter* center = CurrentCenter();
    RefPtr<GameCenter::EtfEquity> a = center ? center->etfEquities.At(0) : RefPtr<GameCenter::EtfEquity>();
    RefPtr<GameCenter::EtfEquity> b = center ? center->etfEquities.At(1) : RefPtr<GameCenter::EtfEquity>();
    // Both snapshots are needed for a comparison; with one missing the list is emptied. Codes
    // found only in the second are marked as joined, those only in the first as left.
    if (a && b) {
        for (const auto& [code, joined] : etf::ChangedCodes(etf_page::SymbolsOf(a->list), etf_page::SymbolsOf(b->list))) {
            auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code));
            if (!stock)
                continue;
            // Two cells make a row, and OnChangePress counts on this as well as on the blank
            // between name and number.
            cells.push_back(stock->Name + " " + stock->StockNo);
            cells.push_back(GetText(joined ? etf::kJoinedText : etf::kLeftText));
        }
    }
    m_changeList->SetItems(cells);
    // The old row index would refer to a different stock after the refill, so the selection is
    // cleared and the list returns to its top.
    m_changeList->RowIndex = -1;
    if (m_changeList->VScrollBar)
        m_changeList->VScrollBar->Position = 0;
    m_changeList->ScrollY = 0;
    // A reply can arrive while another tab or element is open, so the label is shown only where
    // the change list itself belongs.
    ShowControl(m_noChangeLabel, element == 1 && cells.empty() && (tab == 0 || tab == 3));
}

void EtfPageframeUI::BuildFunds()
{
    if (!m_fundList)
        return;
    std::vector<std::string> cells;
    GameCenter* center = CurrentCenter();
    PresetDB& table = EtfPreset::Table();
    for (uint64_t i = 0; center && i < center->stockFundHoldings.Count(); ++i) {
        RefPtr<GameCenter::StockFundHoldings> h = center->stockFundHoldings.At(i);
        if (!h)
            continue;
        // A fund is matched by its name, and one without a preset is left out because its last
        // column comes from there.
        auto* preset = dynamic_cast<EtfPreset*>(table.First(EtfPreset::IsNamed, h->text1));
        if (!preset)
            continue;
        cells.push_back(h->text1);
        cells.push_back(GetText(etf_page::kSharesText, h->cell2));
        cells.push_back(GetText(etf_page::kNumberText, double(h->cell4)));
        cells.push_back(GetText(etf_page::kNumberText, double(preset->Annual)));
    }
    m_fundList->SetItems(cells);
    m_fundList->RowIndex = -1;
    if (m_titleLabel) {
        const std::string hint = m_funcButtons[1] ? m_funcButtons[1]->Hint : std::string();
        // Four cells make a row, so 12 cells give a count of 3. Starting from the button's hint
        // and not from the present caption keeps counts from piling up.
        m_titleLabel->Caption = hint + "(" + GetText(etf_page::kCountText, int32_t(cells.size() / 4)) + ")";
    }
}

void EtfPageframeUI::OnChangePress()
{
    if (!m_changeList)
        return;
    const int32_t row = m_changeList->RowIndex;
    // Each row starts at an even cell, so row 3 reads cell 6. A row of -1 is raised to 0 first, as
    // it would turn into a huge number in size_t; the test below then rejects it.
    const size_t cell = size_t(std::max(row, 0)) * 2;
    if (row < 0 || cell >= m_changeList->Items.size())
        return;
    OpenStockWindow(etf::CodeOfChangeRow(m_changeList->Items[cell]));
}

void EtfPageframeUI::OpenStockWindow(const std::string& code)
{
    // Only a stock of the table opens: a row whose text is no code opens nothing.
    if (!etf_page::InStockTable(code))
        return;
    // The frame supplies this hook; while it is unset, a press on a row does nothing.
    if (GetFrameHooks().openDetachedWindow)
        GetFrameHooks().openDetachedWindow(kStockWindow, code, std::string());
}
