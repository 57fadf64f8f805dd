/*
 * Runs the industry page: sectors, concepts or groups to choose from and a list with the stocks of
 * the chosen one. The industry tab starts a cascade: it presses the function tab, that presses the
 * sort button, that the day button, and the last builds the tiles or asks for a summary. Requests
 * go out through the steps of m_asks, and OnMessage passes good replies on to the tiles, the grids
 * or the stock list. The top label is shared state, as StocksStep takes the name it asks for from
 * its caption. OnShow and FitToFrame rely on the controls OnCreate bound.
 */
#include "screens/industry/IndustryPageframeUI.h"

#include "datacenter/records/SectorRecords.h"
#include "datacenter/records/StockRecords.h"
#include "engine/tables/StockPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/Redraw.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStockStomp.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/industry/CenterListStep.h"
#include "screens/pageframe/ListPageShow.h"
#include "screens/stocklist/StockListLoading.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>

namespace industry_page {

constexpr int32_t kUnauthorized = 401;
// The page's stock list follows the edition's own row data.
constexpr int32_t kBondEditions[] = { 3, 5 };
constexpr int32_t kHighLowEdition = 0;
constexpr int32_t kLongShortEdition = 2;
// ApplyEdition's index that may show the chart tab alone.
constexpr int32_t kBondMiniEdition = 5;
// The action text of a header link that opens the current stock.
constexpr char kOpenStockAction = '1';
// A link of this length or shorter is ignored, so the shortest one that opens a stock has three
// characters.
constexpr size_t kShortestAction = 2;
// The ranking refresh runs from 09:00 to 13:29 on trading days.
constexpr int32_t kRefreshFromHour = 9, kRefreshFromMinute = 0;
constexpr int32_t kRefreshToHour = 13, kRefreshToMinute = 29;

// Keeps the reply's order and reads the code through a member pointer, so different record types
// can share it. A code that is not in the StockPreset table is dropped, as is one that
// IsStrategyListed turns down; repeated codes stay repeated.
template<typename T>
std::vector<std::string> TakenSymbols(const RecordList<T>& list, std::string T::*symbol)
{
    std::vector<std::string> symbols;
    for (size_t i = 0;; ++i) {
        RefPtr<T> record = list.At(i);
        if (!record)
            break;
        const std::string& code = (*record).*symbol;
        auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code));
        if (stock && stocklist::IsStrategyListed(stock->IsListed))
            symbols.push_back(code);
    }
    return symbols;
}

} // namespace industry_page

// The row is the edition, and the column goes to the tab button one further on: for edition 1,
// m_pageButtons[1] opens AnalysePlenInductionMiniUI and m_pageButtons[2] opens AnalysePlenChartUI.
// Editions without a chart of their own share AnalyseChartUI.
const char* const IndustryPageframeUI::kEditionScreens[GameCenter::kEditionCount][2] = {
    { "AnalyseInductionMiniUI", "AnalyseChartUI" },     { "AnalysePlenInductionMiniUI", "AnalysePlenChartUI" },
    { "AnalyseVoxaInductionMiniUI", "AnalyseVoxaChartUI" }, { "AnalyseCBInductionMiniUI", "AnalyseChartUI" },
    { "AnalyseKVInductionMiniUI", "AnalyseChartUI" },   { "AnalyseCBMiniUI", "AnalyseChartUI" },
    { "AnalyseQMInductionMiniUI", "AnalyseChartUI" },
};

// Lays out the request steps. RankingStep, ShortStep, SummaryStep, StocksStep, ConceptStep and
// GroupStep refer to places in this list, in that order, so a step moved here must move there too.
IndustryPageframeUI::IndustryPageframeUI() : ViewPageframeUI("IndustryPageframeUI")
{
    // The page's lists come from the sectors, not the base page's timed chain.
    m_strategyChainOn = false;
    using Outcome = RequestChain::Outcome;
    auto centerOf = [this] { return Center(); };
    // Asks the main sectors' or the sectors' form of a request, as the
    // function tab names; false on a tab of neither.
    using SectorRequest = bool (GameCenter::*)(bool, const std::string&);
    auto askByTab = [this](SectorRequest mainSectors, SectorRequest subSectors) {
        if (m_funcTab != MainSectors && m_funcTab != SubSectors)
            return false;
        (Center()->*(m_funcTab == MainSectors ? mainSectors : subSectors))(true, ClassName());
        return true;
    };
    m_asks.SetSteps({
        { GameCenter::kSectorLongRankingMessage,
          [this, askByTab] {
              const bool asked = askByTab(&GameCenter::RequestMainSectorLongRanking, &GameCenter::RequestSectorLongRanking);
              tm now {};
              GetTaiwanNow(now);
              GameCenter* main = MainCenter();
              // The refresh comes round again only on a trading day inside the window, with both
              // end minutes included: 13:29 still arms it, 13:30 does not. Outside the window a
              // ranking is still asked when a tab press arms the step, but no next round is set.
              if (main && main->isTradingDay &&
                  CompareHourMinute(now, industry_page::kRefreshFromHour, industry_page::kRefreshFromMinute) >= 0 &&
                  CompareHourMinute(now, industry_page::kRefreshToHour, industry_page::kRefreshToMinute) <= 0)
                  m_asks.Arm(RankingStep, kRankingPeriod);
              return asked ? Outcome::Asked : Outcome::Ended;
          },
          ShortStep },
        { GameCenter::kSectorShortRankingMessage,
          [askByTab] {
              return askByTab(&GameCenter::RequestMainSectorShortRanking, &GameCenter::RequestSectorShortRanking)
                         ? Outcome::Asked
                         : Outcome::Ended;
          },
          RequestChain::kNone },
        { GameCenter::kSectorSummaryMessage,
          [askByTab] {
              return askByTab(&GameCenter::RequestMainSectorSummary, &GameCenter::RequestSectorSummary) ? Outcome::Asked
                                                                                                         : Outcome::Ended;
          },
          RequestChain::kNone },
        // The stocks of the sector, concept or group the top label names.
        { 0,
          [this] {
              GameCenter* center = Center();
              // The name is read when the step runs, not when it was armed, so the latest choice
              // counts. An empty caption means nothing is chosen and ends the step without a
              // request.
              const std::string name = TopCaption();
              if (name.empty())
                  return Outcome::Ended;
              // The type tab is tested first because m_funcTab keeps its sector value while the
              // concept or group tab is open.
              if (m_typeTab == TabConcept)
                  center->RequestConceptSymbols(name, ClassName(), true);
              else if (m_typeTab == TabGroup)
                  center->RequestGroupSharesSymbols(name, ClassName(), true);
              else if (m_funcTab == MainSectors)
                  center->RequestMainSectorStocks(name, true, ClassName());
              else if (m_funcTab == SubSectors)
                  center->RequestSectorStocks(name, true, ClassName());
              else
                  return Outcome::Ended;
              return Outcome::Asked;
          },
          RequestChain::kNone },
        industry::CenterListStep(GameCenter::kConceptsMessage, centerOf, &GameCenter::concepts,
                                 [this] { ReloadConcepts(); },
                                 [this](GameCenter& c) { c.RequestConcepts(ClassName(), true); }),
        industry::CenterListStep(GameCenter::kGroupSharesMessage, centerOf, &GameCenter::groupShares,
                                 [this] { ReloadGroups(); },
                                 [this](GameCenter& c) { c.RequestGroupShares(ClassName(), true); }),
    });
    m_asks.RetryFailures();
}

IndustryPageframeUI::~IndustryPageframeUI() = default;

// -- creation and layout

void IndustryPageframeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    auto button = [this](const std::string& name) { return dynamic_cast<VCButton*>(BindControl(*this, name)); };
    auto label = [this](const char* name) { return dynamic_cast<VCLabel*>(BindControl(*this, name)); };
    for (int32_t i = 0; i < kFuncButtons; ++i)
        if ((m_funcButtons[i] = button(industry::Numbered("FuncButton%d", i))))
            m_funcButtons[i]->ClickHandler = [this](VisualComponent* b) { OnFuncButton(b); };
    for (int32_t i = 0; i < kTypeButtons; ++i)
        if ((m_typeButtons[i] = button(industry::Numbered("TypeButton%d", i))))
            m_typeButtons[i]->ClickHandler = [this](VisualComponent* b) { OnTypeButton(b); };
    for (int32_t i = 0; i < kSortButtons; ++i)
        if ((m_sortButtons[i] = button(industry::Numbered("SortButton%d", i))))
            m_sortButtons[i]->ClickHandler = [this](VisualComponent* b) { OnSortButton(b); };
    for (int32_t i = 0; i < kDayButtons; ++i)
        if ((m_dayButtons[i] = button(industry::Numbered("DayButton%d", i))))
            m_dayButtons[i]->ClickHandler = [this](VisualComponent* b) { OnDayButton(b); };

    m_industryBasePanel = BindControl(*this, "IndustryBasePanel");
    m_industryListPanel = BindControl(*this, "IndustryListPanel");
    m_hLinePanel = BindControl(*this, "HLinePanel");
    m_vLinePanel = BindControl(*this, "VLinePanel");
    m_rateLabel = label("RateLabel");
    m_nameLabel = label("NameLabel");
    m_diffLabel = label("DiffLabel");
    m_hintLabel = label("HintLabel");
    m_topLabel = label("TopLabel");
    m_industryRatePanel = BindControl(*this, "IndustryRatePanel");
    m_conceptBasePanel = BindControl(*this, "ConceptBasePanel");
    m_conceptPanel = BindControl(*this, "ConceptPanel");
    m_groupBasePanel = BindControl(*this, "GroupBasePanel");
    m_groupPanel = BindControl(*this, "GroupPanel");
    m_cellButton = button("HLineButton");
    m_filterEdit = dynamic_cast<VCEdit*>(BindControl(*this, "FilterEdit"));
    m_clearButton = button("ClearButton");
    m_gridScroll = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar0"));
    m_rankingScroll = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar3"));
    m_sectorListButton = button("SectorListButton");

    // Of these hidden controls the cell button is still measured: its Height is the row height
    // that OnTypeButton uses for the grid's scroll range.
    for (VisualComponent* t : std::initializer_list<VisualComponent*> {
             m_hLinePanel, m_rateLabel, m_nameLabel, m_diffLabel, m_hintLabel, m_cellButton })
        SetControlVisible(t, false);

    if (VisualComponent* p = m_industryListPanel) {
        p->PaintHandler = [this](VisualComponent* c) { PaintRankingList(c); };
        p->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnRankingListDown(x, y); };
        p->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnRankingListUp(x, y); };
        p->MouseMoveHandler = [](VisualComponent*, int32_t, int32_t) { };
    }
    if (VisualComponent* p = m_industryRatePanel) {
        p->PaintHandler = [this](VisualComponent* c) { PaintTreemap(c); };
        p->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnTreemapDown(x, y); };
        p->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnTreemapUp(x, y); };
    }
    for (bool concepts : { true, false }) {
        VisualComponent* p = concepts ? m_conceptPanel : m_groupPanel;
        if (!p)
            continue;
        p->PaintHandler = [this, concepts](VisualComponent* c) {
            concepts ? PaintConceptGrid(c) : PaintGroupGrid(c);
        };
        p->MouseDownHandler = [this, concepts](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnGridDown(concepts, x, y);
        };
        p->MouseUpHandler = [this, concepts](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnGridUp(concepts, x, y);
        };
        // Both grids share the one scroll bar, so OnTypeButton has to give it the range of the
        // grid it shows and set it back to the top.
        if (m_gridScroll)
            AddScrollRegion(p, m_gridScroll);
    }
    if (m_industryListPanel && m_rankingScroll)
        AddScrollRegion(m_industryListPanel, m_rankingScroll);
    if (m_filterEdit)
        m_filterEdit->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnFilterChanged(); };
    if (m_clearButton)
        m_clearButton->ClickHandler = [this](VisualComponent*) { OnClearFilter(); };
    if (m_sectorListButton)
        m_sectorListButton->ClickHandler = [this](VisualComponent*) {
            if (MainFrameUI* frame = MainFrameUI::Instance())
                frame->OpenPageByClass("IndustryListUI", true, ClassName());
        };
}

void IndustryPageframeUI::FitToFrame()
{
    if (!m_bgPanel)
        return;
    // The heights below are measured from this edge, so the background is fitted first. With the
    // edge at 900 a panel whose Top is 120 becomes 780 high, and one that starts below the edge
    // gets 0, not a negative height.
    const int32_t bottom = FitBackgroundToFrame();
    for (VisualComponent* c : std::initializer_list<VisualComponent*> {
             m_bgBasePanel, m_stockListPanel, m_industryListPanel, m_vLinePanel, m_rankingScroll, m_industryBasePanel,
             m_conceptBasePanel, m_groupBasePanel, m_conceptPanel, m_groupPanel, m_gridScroll })
        if (c)
            c->Height = std::max(0, bottom - c->Top);
    for (const char* name : { "LeftPanel", "LeftLine" })
        if (VisualComponent* part = FindControl(*this, name))
            part->Height = std::max(0, bottom - part->Top);
    SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    if (m_descriptionViewer)
        m_descriptionViewer->UpdateDocument(false, 0);
    AlignLimitPanel(*this);
    // OnShow clears m_restored before it fits the page, so no tiles are built at that point; the
    // type tab press that follows loads them.
    if (m_restored && m_typeTab == TabIndustry)
        BuildTiles();
    ApplyEdition(RunningEdition());
    FitStockList();
    FitOpenAnalysis();
}

// Places the tabs from right to left, each against the one before. With the first at 600 and all
// widths 80, the second goes to 520 and the chart to 440; with only the chart, it takes 520
// itself. A plus button 20 wide then lands 30 left of the chart, which leaves a gap of half its
// width.
void IndustryPageframeUI::PlaceAnalysisTabs(bool onlyChart)
{
    VCButton* first = m_pageButtons[0];
    VCButton* second = m_pageButtons[1];
    VCButton* chart = m_pageButtons[2];
    ShowControl(second, !onlyChart);
    ShowControl(chart, true);
    if (!first || !chart)
        return;
    if (onlyChart || !second) {
        MoveControl(chart, first->Left - chart->Width, chart->Top);
    } else {
        MoveControl(second, first->Left - second->Width, second->Top);
        MoveControl(chart, second->Left - chart->Width, chart->Top);
    }
    if (m_plusButton)
        MoveControl(m_plusButton, chart->Left - (m_plusButton->Width * 3) / 2, m_plusButton->Top);
}

void IndustryPageframeUI::ApplyEdition(int32_t edition)
{
    for (int32_t i = 1; i < kTabButtons; ++i)
        ShowControl(m_pageButtons[i], false);
    ShowControl(m_cbButton, false);
    // Holds for edition 5 with a current stock that has no bond codes. With no stock chosen both
    // tabs remain.
    const bool onlyChart =
        edition == industry_page::kBondMiniEdition && m_currentStock && m_currentStock->bondCodes.empty();
    PlaceAnalysisTabs(onlyChart);
    // Tab 1 has just been hidden, so a page open on it goes back to the first tab.
    if (onlyChart && m_currentTab == 1)
        m_currentTab = 0;
    for (PageframeTab& tab : m_tabs)
        if (tab.button)
            tab.button->Down = false;
    // The range test guards the table's rows; an edition outside it leaves the class names as they
    // were. k + 1 skips the first tab, which the table does not cover.
    if (edition >= 0 && edition < GameCenter::kEditionCount) {
        for (int32_t k = 0; k < 2; ++k)
            for (PageframeTab& tab : m_tabs)
                if (tab.button && tab.button == m_pageButtons[k + 1])
                    tab.className = kEditionScreens[edition][k];
    }
    VisualComponent* open = m_currentTab >= 0 && m_currentTab < kTabButtons ? m_pageButtons[m_currentTab] : nullptr;
    ShowAnalysisTab(open);
}

std::string IndustryPageframeUI::TabClass(size_t index) const
{
    return index < m_tabs.size() ? m_tabs[index].className : std::string();
}

std::string IndustryPageframeUI::TopCaption() const { return m_topLabel ? m_topLabel->Caption : std::string(); }

// -- showing

void IndustryPageframeUI::OnShow(bool visible)
{
    ViewPageframeUI::OnShow(visible);
    if (!visible)
        return;
    list_page::ShowTitleBar(kTitleButtons);
    m_restored = false;
    // Lets each list show its error box once more in this showing; ListFailed sets the flags
    // again.
    m_conceptErrorShown = m_groupErrorShown = false;
    FitToFrame();
    OnTypeButton(m_typeButtons[m_typeTab]);
    // Both lists are asked for whichever tab is open and only after a delay, so a grid may still
    // be empty when its tab is pressed; OnTypeButton allows for that.
    m_asks.Arm(ConceptStep, kListsAfterShow);
    m_asks.Arm(GroupStep, kListsAfterShow);
    ShowControl(m_addButton, true);
}

// Leaves index as it was when the control is not among the buttons. Empty slots are skipped first,
// so a null control matches none of them.
void IndustryPageframeUI::SetPressed(VCButton* const* buttons, int32_t count, VisualComponent* clicked, int32_t& index)
{
    for (int32_t i = 0; i < count; ++i) {
        if (!buttons[i])
            continue;
        const bool hit = buttons[i] == clicked;
        buttons[i]->Down = hit;
        if (hit)
            index = i;
    }
}

// True when the control is one of the buttons, even the one already pressed; the tab cascade
// depends on this, as it replays remembered buttons. index serves as the marker: it goes to -1,
// and if no button matches, its old value comes back.
bool IndustryPageframeUI::PressAnother(VCButton* const* buttons, int32_t count, VisualComponent* clicked,
                                       int32_t& index)
{
    const int32_t before = index;
    index = -1;
    SetPressed(buttons, count, clicked, index);
    if (index >= 0)
        return true;
    index = before;
    return false;
}

void IndustryPageframeUI::DropShownStocks()
{
    LumenfallStockStomp::PoolClose(true);
    GetRealtimeStockStore().Clear();
    if (ViewStockUI* list = MadeStockList())
        list->ForgetSelection();
}

// -- tabs

void IndustryPageframeUI::OnTypeButton(VisualComponent* clicked)
{
    SetPressed(m_typeButtons, kTypeButtons, clicked, m_typeTab);
    // The controls of all three tabs are hidden first and those of the new tab shown afterwards,
    // so it does not matter which tab was open before.
    for (VisualComponent* c : std::initializer_list<VisualComponent*> {
             m_conceptBasePanel, m_conceptPanel, m_groupBasePanel, m_groupPanel, m_filterEdit, m_clearButton,
             m_industryRatePanel, m_industryListPanel, m_gridScroll, m_rankingScroll, m_sectorListButton })
        ShowControl(c, false);
    for (VCButton* b : m_funcButtons)
        ShowControl(b, false);
    for (VCButton* b : m_dayButtons)
        ShowControl(b, false);
    for (VCButton* b : m_sortButtons)
        ShowControl(b, false);

    // The caption is emptied so that a name found in it further down can only be a pending sector,
    // and so that StocksStep does not ask for the old tab's choice.
    if (m_topLabel)
        m_topLabel->Caption.clear();
    ShowStock(std::string(), std::string());
    m_currentCode.clear();
    if (ViewStockUI* list = GetStockList()) {
        list->Clear();
        list->ForgetSelection();
    }
    // The rankings matter to the industry tab alone, which arms the step again below; without this
    // a refresh could run on under the grids.
    m_asks.Stop(RankingStep);

    if (m_typeTab == TabGroup || m_typeTab == TabConcept) {
        const bool concepts = m_typeTab == TabConcept;
        for (VisualComponent* c : { concepts ? m_conceptBasePanel : m_groupBasePanel,
                                    concepts ? m_conceptPanel : m_groupPanel })
            ShowControl(c, true);
        ShowControl(m_gridScroll, true);
        ShowControl(m_filterEdit, true);
        ShowControl(m_clearButton, true);
        std::vector<IndustryCell>& cells = concepts ? m_conceptCells : m_groupCells;
        // The list has not come yet or came empty, so there is nothing to choose and no stocks to
        // ask for.
        if (cells.empty())
            return;
        VisualComponent* panel = concepts ? m_conceptPanel : m_groupPanel;
        if (m_gridScroll) {
            m_gridScroll->Min = 0;
            m_gridScroll->Max = industry::GridScrollMax(cells.size(), m_cellButton ? m_cellButton->Height : 0,
                                                        panel ? panel->Height : 0);
            m_gridScroll->Position = 0;
        }
        for (IndustryCell& cell : cells)
            cell.selected = false;
        // The first entry is chosen through the caption: StocksStep asks for whatever the label
        // names.
        if (m_topLabel)
            m_topLabel->Caption = cells.front().name;
        m_asks.Arm(StocksStep);
        return;
    }

    for (VisualComponent* c : std::initializer_list<VisualComponent*> { m_industryRatePanel, m_industryListPanel, m_rankingScroll })
        ShowControl(c, true);
    ShowControl(m_sectorListButton, true);
    for (VCButton* b : m_funcButtons)
        ShowControl(b, true);
    for (VCButton* b : m_dayButtons)
        ShowControl(b, true);
    for (VCButton* b : m_sortButtons)
        ShowControl(b, true);
    if (MainFrameUI* frame = MainFrameUI::Instance()) {
        // The frame may hold a sector this page is to open on. The sub-sector wins over the main
        // one: with both given, the page goes to SubSectors and names the sub-sector. They are
        // cleared once taken, so the next visit does not jump there again.
        const std::string sub = frame->GetPendingClassification();
        const std::string main = frame->GetPendingIndustry();
        if (!sub.empty() || !main.empty()) {
            m_funcTab = sub.empty() ? MainSectors : SubSectors;
            if (m_topLabel)
                m_topLabel->Caption = sub.empty() ? main : sub;
            frame->ClearPendingSectors();
        }
    }
    // OnFuncButton forgets the selected name; the pending one is kept over it.
    const std::string pending = TopCaption();
    OnFuncButton(m_funcButtons[m_funcTab]);
    if (m_topLabel)
        m_topLabel->Caption = pending;
    m_selectedName = pending;
    m_currentCode.clear();
    m_asks.Arm(RankingStep, RequestChain::kSoon);
}

void IndustryPageframeUI::OnFuncButton(VisualComponent* clicked)
{
    SetPressed(m_funcButtons, kFuncButtons, clicked, m_funcTab);
    m_currentCode.clear();
    m_selectedName.clear();
    m_asks.Arm(RankingStep, RequestChain::kSoon);
    // Main sectors and sectors are answered into the same lists, so the old records go; otherwise
    // the tiles could show the other tab's sectors until the replies came.
    if (GameCenter* center = Center()) {
        center->sectorLongRankings.Clear();
        center->sectorShortRankings.Clear();
        for (auto& summary : center->sectorSummaries)
            summary.Clear();
    }
    if (ViewStockUI* list = MadeStockList())
        list->ForgetSelection();
    OnSortButton(m_sortButtons[m_valueKind]);
}

void IndustryPageframeUI::OnSortButton(VisualComponent* clicked)
{
    if (!PressAnother(m_sortButtons, kSortButtons, clicked, m_valueKind))
        return;
    OnDayButton(m_dayButtons[m_dayTab]);
}

void IndustryPageframeUI::OnDayButton(VisualComponent* clicked)
{
    if (!PressAnother(m_dayButtons, kDayButtons, clicked, m_dayTab))
        return;
    industry::BuildOrAskSummaries(m_dayTab, Center(), [this] { BuildTiles(); },
                                  [this](GameCenter&) { m_asks.Arm(SummaryStep); });
}

void IndustryPageframeUI::RequestSectorStocks()
{
    // StocksStep makes the request itself, with the name in the top label, so the caller sets the
    // label first.
    m_asks.Arm(StocksStep);
}

// -- the stock list

void IndustryPageframeUI::FillStocks(const std::vector<std::string>& symbols)
{
    ViewStockUI* list = GetStockList();
    if (!list)
        return;
    // The stocks go in first, as the calls below add data for the rows the list now holds.
    // Editions 3 and 5 add bond symbols, 0 the high and low match, 2 the long and short topics;
    // any other edition gets the rows alone.
    list->SetStocks(symbols);
    switch (RunningEdition()) {
    case industry_page::kBondEditions[0]:
    case industry_page::kBondEditions[1]: list->BuildBondSymbols(); break;
    case industry_page::kHighLowEdition: list->RequestHighLowMatch(); break;
    case industry_page::kLongShortEdition: list->SubscribeLongShortTopics(); break;
    default: break;
    }
}

void IndustryPageframeUI::FillStocksFromSector()
{
    if (GameCenter* center = Center())
        FillStocks(industry_page::TakenSymbols(center->sectorStocks, &GameCenter::IndustryStock::symbol));
}

void IndustryPageframeUI::FillStocksFromGroup()
{
    if (GameCenter* center = Center())
        FillStocks(industry_page::TakenSymbols(center->groupSharesStocks, &GameCenter::Stock::symbol));
}

void IndustryPageframeUI::FillStocksFromConcept()
{
    if (GameCenter* center = Center())
        FillStocks(industry_page::TakenSymbols(center->conceptStocks, &GameCenter::Stock::symbol));
}

// -- opening the current stock in the watch-list page

void IndustryPageframeUI::OpenCurrentStock(const std::string& link)
{
    // The length is tested before the first character is read, so an empty link ends here. "1ab"
    // opens the stock, "1a" does not; what follows the first character is not used, as the code
    // comes from m_currentCode.
    if (link.size() <= industry_page::kShortestAction || link[0] != industry_page::kOpenStockAction)
        return;
    const std::string code = m_currentCode;
    // Both stay empty on the concept and group tabs and for a code the table does not know.
    // Otherwise at most one is filled, to match the function tab: IndustryName for main sectors,
    // Classification for sub-sectors.
    std::string main, sub;
    if (m_typeTab == TabIndustry)
        if (auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code))) {
            if (m_funcTab == MainSectors)
                main = stock->IndustryName;
            if (m_funcTab == SubSectors)
                sub = stock->Classification;
        }
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->OpenStockInPage(code, main, sub);
}

// -- replies and timers

void IndustryPageframeUI::ReplyFailed(int32_t result)
{
    if (result == industry_page::kUnauthorized) {
        if (GameCenter* center = Center())
            center->RequestDataToken(true, std::string());
        return;
    }
    // Asked again by the chain: the member hears of the first failure only.
    if (m_asks.TellsFailure())
        ShowErrorCode(result);
}

void IndustryPageframeUI::ListFailed(int32_t result, bool& shown, size_t step)
{
    // A 401 does not use up the showing's one box: shown stays as it was, so a different failure
    // later can still be told. The retry below is not armed for it either.
    if (result == industry_page::kUnauthorized) {
        ReplyFailed(result);
        return;
    }
    // One box per showing; the list is asked again quietly after that.
    if (!shown)
        ShowErrorCode(result);
    shown = true;
    // OnMessage does not report the replies for these two lists to m_asks, so the next try has to
    // be armed by hand.
    m_asks.Arm(step, kListRetry);
}

void IndustryPageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    bool mine = true;
    switch (message.id) {
    case UIMessageId::Back:
        if (MainFrameUI* frame = MainFrameUI::Instance())
            frame->OpenPendingPage(true);
        break;
    case GameCenter::kSectorStocksMessage:
    case GameCenter::kGroupSharesSymbolsMessage:
    case GameCenter::kConceptSymbolsMessage:
        // Three messages can answer the stocks request, so StocksStep carries id 0 and the reply
        // is matched by step, not by id. The report comes before ReplyFailed, which asks the chain
        // whether to tell the failure.
        m_asks.ReplyTo(StocksStep, result);
        if (result != 0)
            ReplyFailed(result);
        else if (message.id == GameCenter::kSectorStocksMessage)
            FillStocksFromSector();
        else if (message.id == GameCenter::kGroupSharesSymbolsMessage)
            FillStocksFromGroup();
        else
            FillStocksFromConcept();
        break;
    case GameCenter::kSectorLongRankingMessage:
        // These replies mark no redraw themselves; the tiles are painted
        // from the center's rankings, so each one is drawn.
        MarkRedraw();
        // A good reply arms the short ranking.
        m_asks.Reply(message.id, result);
        if (result != 0)
            ReplyFailed(result);
        break;
    case GameCenter::kSectorShortRankingMessage:
        MarkRedraw();
        m_asks.Reply(message.id, result);
        // On day tab 0 the tiles come from the rankings, and the short one is the second of the
        // pair, so this is the time to build. On the other day tabs they come from a summary, and
        // a ranking reply does not rebuild them.
        if (result != 0)
            ReplyFailed(result);
        else if (m_dayTab == 0)
            BuildTiles();
        break;
    case GameCenter::kSectorSummaryMessage:
        m_asks.Reply(message.id, result);
        result == 0 ? BuildTiles() : ReplyFailed(result);
        break;
    case GameCenter::kConceptsMessage:
        if (result == 0)
            ReloadConcepts();
        else
            ListFailed(result, m_conceptErrorShown, ConceptStep);
        break;
    case GameCenter::kGroupSharesMessage:
        if (result == 0)
            ReloadGroups();
        else
            ListFailed(result, m_groupErrorShown, GroupStep);
        break;
    default: mine = false; break;
    }
    if (mine) {
        handled = true;
        return;
    }
    ViewPageframeUI::OnMessage(message, handled);
}

void IndustryPageframeUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    // Without a data center nothing counts down.
    if (Center())
        m_asks.Update(seconds);
}
