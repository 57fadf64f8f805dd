#include "screens/pageframe/ViewPageframeUI.h"

#include "engine/settings/ServiceConstants.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/common/TimePickUI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/frame/PageMakers.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/OrderEntry.h"
#include "screens/pageframe/ViewIndependentPageframeUI.h"
#include "screens/stocklist/FrameFit.h"
#include "screens/watchlist/WatchlistDialogs.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"
#include "ui/LayoutScaling.h"
#include "ui/OwnedScreen.h"
#include "ui/TextDialogs.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cstdio>

namespace {

// Display texts naming the feed destinations of the two market indices.
constexpr int32_t kFirstIndexDestinationText = 3003;
constexpr int32_t kSecondIndexDestinationText = 3006;
// The message a back press sends.
constexpr int32_t kBackMessage = 1;

// Tab sets by edition: the class names of the tabs a page shows, in order.
using TabSet = std::vector<const char*>;

const TabSet& CommonTail()
{
    static const TabSet tail { "AnalysePriceUI",       "AnalyseKlineUI",  "AnalyseLegalUI",   "AnalyseMarginUI",
                               "AnalyseMainforceUI",   "AnalyseDaytradeUI", "AnalyseChipsUI", "AnalyseShareholderUI",
                               "AnalyseReportUI",      "AnalyseFluidUI",  "AnalyseCalendarUI", "AnalyseSupervisorUI" };
    return tail;
}

const TabSet& QuantTail()
{
    static const TabSet tail { "AnalysePriceUI",    "AnalyseKlineUI",       "AnalyseLegalUI",    "AnalyseMarginUI",
                               "AnalyseMainforceUI", "AnalyseDaytradeUI",   "AnalyseChipsUI",    "AnalyseShareholderUI",
                               "AnalyseQMReportUI", "AnalyseFinanceUI",     "AnalyseDailyUI",    "AnalyseQMFluidUI",
                               "AnalyseCalendarUI", "AnalyseSupervisorUI" };
    return tail;
}

TabSet Join(TabSet head, const TabSet& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Which row of the table a stock takes.
enum StockKind : int32_t { KindEmerging = 0, KindWithBonds = 1, KindOther = 2 };

const TabSet& EditionTabs(int32_t edition, int32_t kind)
{
    static const TabSet emerging { "AnalyseUnlistedChartUI", "AnalyseUnlistedKlineUI", "AnalyseReportUI",
                                   "AnalyseFluidUI",         "AnalyseCalendarUI",      "AnalyseSupervisorUI" };
    static const TabSet table[GameCenter::kEditionCount][3] = {
        { { "AnalyseUnlistedChartUI", "AnalyseInductionUI", "AnalyseUnlistedKlineUI", "AnalyseReportUI",
            "AnalyseFluidUI", "AnalyseCalendarUI", "AnalyseSupervisorUI" },
          Join({ "AnalyseRealtimeChartUI", "AnalyseInductionUI", "AnalyseCBUI" }, CommonTail()),
          Join({ "AnalyseRealtimeChartUI", "AnalyseInductionUI" }, CommonTail()) },
        { emerging,
          Join({ "AnalysePlenRealtimeChartUI", "AnalysePlenInductionUI", "AnalysePlenKamaUI", "AnalyseCBUI" },
               CommonTail()),
          Join({ "AnalysePlenRealtimeChartUI", "AnalysePlenInductionUI", "AnalysePlenKamaUI" }, CommonTail()) },
        { emerging,
          Join({ "AnalyseVoxaRealtimeChartUI", "AnalyseVoxaInductionUI", "AnalyseVoxaWavebandUI", "AnalyseCBUI" },
               CommonTail()),
          Join({ "AnalyseVoxaRealtimeChartUI", "AnalyseVoxaInductionUI", "AnalyseVoxaWavebandUI" }, CommonTail()) },
        { emerging, Join({ "AnalyseRealtimeChartUI", "AnalyseCBInductionUI" }, CommonTail()),
          Join({ "AnalyseRealtimeChartUI", "AnalyseCBInductionUI" }, CommonTail()) },
        { emerging, Join({ "AnalyseRealtimeChartUI", "AnalyseKVInductionUI", "AnalyseCBUI" }, CommonTail()),
          Join({ "AnalyseRealtimeChartUI", "AnalyseKVInductionUI" }, CommonTail()) },
        { emerging, Join({ "AnalyseRealtimeChartUI", "AnalyseCBUI" }, CommonTail()),
          Join({ "AnalyseRealtimeChartUI" }, CommonTail()) },
        { { "AnalyseUnlistedChartUI", "AnalyseUnlistedKlineUI", "AnalyseQMReportUI", "AnalyseQMFluidUI",
            "AnalyseCalendarUI", "AnalyseSupervisorUI" },
          Join({ "AnalyseRealtimeChartUI", "AnalyseCBUI", "AnalyseQMInductionUI", "AnalyseCalculateUI" }, QuantTail()),
          Join({ "AnalyseRealtimeChartUI", "AnalyseQMInductionUI", "AnalyseCalculateUI" }, QuantTail()) },
    };
    return table[edition][kind];
}

} // namespace

// Groups.

PageframeGroup::PageframeGroup(GameCenter::StockGroup* group) : record(group)
{
    if (!group)
        return;
    id = group->id;
    name = group->pendingName.empty() ? group->name : group->pendingName;
    sort = group->sort;
    codes = group->symbols;
}

std::unique_ptr<PageframeGroup> PageframeGroup::PageframeGroupEmpty()
{
    return std::make_unique<PageframeGroup>();
}


// Construction.

ViewPageframeUI::ViewPageframeUI() : ViewPageframeUI("ViewPageframeUI") { }

ViewPageframeUI::ViewPageframeUI(const std::string& name)
    : CustomUI(name)
    , m_firstIndexDestination(GetText(kFirstIndexDestinationText))
    , m_secondIndexDestination(GetText(kSecondIndexDestinationText))
    , m_children(std::make_unique<ChildScreen>(this))
{
    m_strategyChain.SetSteps(StrategySteps());
    m_strategyChain.RetryFailures();
    m_detailsChain.SetSteps({ { 0, [this] { return AskMatchDetails(); }, RequestChain::kNone } });
    m_detailsChain.RetryFailures();
    m_minuteBarsChain.SetSteps({ { 0, [this] { return AskMinuteBars(); }, RequestChain::kNone } });
    m_minuteBarsChain.RetryFailures();
    m_estimateChain.SetSteps({ { GameCenter::kEstimateVolumeMessage, [this] { return AskEstimateVolume(); },
                                 RequestChain::kNone } });
    m_estimateChain.RetryFailures();
}

ViewPageframeUI::~ViewPageframeUI()
{
    // OnRelease gives the screens back before; a page deleted without it
    // leaves its loaded screens to their manager.
    for (auto& [name, entry] : m_registry)
        if (entry.screen && (entry.screen->IsReleased() || entry.screen->Controls().Count() > 0))
            entry.screen.release();
    if (m_stockList && (m_stockList->IsReleased() || m_stockList->Controls().Count() > 0))
        m_stockList.release();
}

void ViewPageframeUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);

    auto button = [this](const std::string& name) { return dynamic_cast<VCButton*>(BindControl(*this, name)); };
    auto numbered = [](const char* format, int32_t i) {
        char name[32];
        std::snprintf(name, sizeof name, format, int(i));
        return std::string(name);
    };

    // 1. Controls.
    m_bgPanel = BindControl(*this, "BgPanel");
    m_bgBasePanel = BindControl(*this, "BgBasePanel");
    m_expPanel = BindControl(*this, "ExpPanel");
    m_groupButton = button("GroupButton");
    m_groupOpenButton = button("GroupOpenButton");
    m_editButton = button("EditButton");
    m_groupListBox = dynamic_cast<VCListBox*>(BindControl(*this, "GroupListBox"));
    m_stockListPanel = BindControl(*this, "StockListPanel");
    m_limitPanel = BindControl(*this, "LimitPanel");
    m_descriptionViewer = dynamic_cast<VCHTMLViewer*>(BindControl(*this, "DescriptionViewer"));
    m_addPanel = BindControl(*this, "AddPanel");
    m_addEdit = dynamic_cast<VCEdit*>(BindControl(*this, "AddEdit"));
    m_searchListBox = dynamic_cast<VCListBox*>(BindControl(*this, "SearchListBox"));
    m_addButton = button("AddButton");
    m_backButton = button("BackButton");
    for (int32_t i = 0; i < kTabButtons; ++i)
        m_pageButtons[i] = button(numbered("PageButton%d", i));
    for (int32_t i = 0; i < kRankButtons; ++i) {
        m_rankButtons[i] = button(numbered("RankButton%d", i));
        m_arrowButtons[i] = button(numbered("ArrawButton%d", i));
    }
    m_topPanel = BindControl(*this, "TopPanel");
    m_cbButton = button("CbButton");
    m_menuButton = button("MenuButton");
    m_buyButton = button("BuyButton");
    m_sellButton = button("SellButton");
    m_plusButton = button("PlusButton");
    m_stateButton = button("StateButton");
    m_viewButton = button("ViewButton");
    m_techButton = button("TechButton");
    m_browseButton = button("BrowseButton");
    m_blockButton = button("BlockButton");

    for (VisualComponent* hidden : std::initializer_list<VisualComponent*> {
             m_groupListBox, m_searchListBox, m_limitPanel, m_addButton, m_menuButton, m_buyButton, m_sellButton,
             m_plusButton })
        ShowControl(hidden, false);
    for (VCButton* arrow : m_arrowButtons)
        ShowControl(arrow, false);

    if (m_editButton)
        m_editButton->ClickHandler = [this](VisualComponent*) { OpenGroupEdit(); };
    for (VCButton* opener : { m_groupButton, m_groupOpenButton })
        if (opener)
            opener->ClickHandler = [this](VisualComponent*) { OnGroupButton(); };
    if (m_groupListBox)
        m_groupListBox->MouseDownHandler = [this](VisualComponent* sender, int32_t, int32_t, int32_t) {
            EditSelectedGroup(sender);
        };
    if (m_descriptionViewer)
        m_descriptionViewer->LinkClickHandler = [this](VisualComponent*, const VCHandlerArgs& args) {
            OpenCurrentStock(args.Text ? args.Text : "");
        };
    if (m_addEdit) {
        m_addEdit->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { OnSearchEditPress(); };
        m_addEdit->KeyDownHandler = [this](VisualComponent*, int32_t key) { OnSearchEditKey(key); };
        m_addEdit->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnSearchTextChanged(); };
    }
    if (m_searchListBox)
        m_searchListBox->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) {
            OnSearchListRelease();
        };
    if (m_addButton)
        m_addButton->ClickHandler = [this](VisualComponent*) { OnAddButton(); };
    if (m_backButton)
        m_backButton->ClickHandler = [this](VisualComponent*) { OnBackButton(); };
    auto tabRelease = [this](VisualComponent* pressed, int32_t, int32_t, int32_t) { ShowAnalysisTab(pressed); };
    for (VCButton* tab : m_pageButtons)
        if (tab)
            tab->MouseUpHandler = tabRelease;
    if (m_cbButton)
        m_cbButton->MouseUpHandler = tabRelease;
    for (VCButton* rank : m_rankButtons)
        if (rank)
            rank->ClickHandler = [this](VisualComponent* pressed) { OnRankButton(pressed); };
    if (m_menuButton)
        m_menuButton->ClickHandler = [](VisualComponent*) { };
    // The trading screen is offered only where the deployment turns it on.
    const bool trading = IsTradingEnabled();
    for (VCButton* side : { m_buyButton, m_sellButton }) {
        if (!side)
            continue;
        ShowControl(side, trading);
        side->ClickHandler = [this, trading](VisualComponent* pressed) {
            if (trading)
                OpenTrading(pressed == m_sellButton ? 1 : 0);
        };
    }
    if (m_plusButton)
        m_plusButton->ClickHandler = [this](VisualComponent*) { OpenAddStock(); };
    if (m_stateButton)
        m_stateButton->ClickHandler = [this](VisualComponent*) { OpenManual(); };
    if (m_viewButton)
        m_viewButton->ClickHandler = [this](VisualComponent*) { OnViewButton(); };
    if (m_techButton)
        m_techButton->ClickHandler = [this](VisualComponent*) { OnTechButton(); };
    if (m_browseButton)
        m_browseButton->ClickHandler = [this](VisualComponent*) { OnBrowseButton(); };
    if (m_blockButton)
        m_blockButton->ClickHandler = [this](VisualComponent*) { OnBlockButton(); };

    // 2. The page is placed by its background.
    if (VCObject* anchor = Controls().FindByName("BgPanel"); anchor && anchor->GetComponent())
        context.anchor = anchor;

    // 3. Its own message box.
    AdoptMessageBox(CMessageBoxUI::Make());

    // 4. The analysis screens, made once and loaded on their first open.
    for (const char* className : AnalysisClassNames()) {
        if (m_registry.count(className))
            continue;
        PageframeAnalysisEntry entry;
        entry.screen.reset(MakeAnalysisScreen(className, this));
        if (entry.screen)
            m_registry.emplace(className, std::move(entry));
    }

    // 5. The tabs, in button order, then the bond tab.
    m_tabs.clear();
    for (VCButton* tab : m_pageButtons)
        if (tab)
            m_tabs.push_back(PageframeTab { tab, tab->Hint });
    if (m_cbButton)
        m_tabs.push_back(PageframeTab { m_cbButton, m_cbButton->Hint });

    // 6. The two lists scroll by dragging and the wheel.
    if (m_groupListBox)
        AddScrollRegion(m_groupListBox, m_groupListBox->VScrollBar);
    if (m_searchListBox)
        AddScrollRegion(m_searchListBox, m_searchListBox->VScrollBar);
}

void ViewPageframeUI::OnRelease()
{
    m_feeds.ReleaseAll();
    ClearGroups();
    GiveBack(m_stockList);
    for (auto& [name, entry] : m_registry)
        GiveBack(entry.screen);
    m_registry.clear();
    m_tabs.clear();
    CustomUI::OnRelease();
}

void ViewPageframeUI::OnChildClosed(UI* child, int32_t result)
{
    CustomUI::OnChildClosed(child, result);
}

void ViewPageframeUI::FitToFrame()
{
    if (!m_bgPanel)
        return;
    const int32_t bottom = FitBackgroundToFrame();
    if (m_bgBasePanel)
        m_bgBasePanel->Height = bottom - m_bgBasePanel->Top;
    // The left column's board and its edge end where the page ends, never
    // over the frame's bottom bar.
    for (const char* name : { "LeftPanel", "LeftLine" })
        if (VisualComponent* part = FindControl(*this, name))
            part->Height = std::max(0, bottom - part->Top);
    const int32_t addTop = EndStockListOnAddStrip(bottom);
    if (m_searchListBox) {
        // Whole rows in one column, the last one sitting on the add strip.
        FitOneColumnList(*m_searchListBox);
        MoveControl(m_searchListBox, m_searchListBox->Left, addTop - m_searchListBox->Height);
        if (m_searchListBox->VScrollBar)
            m_searchListBox->VScrollBar->PageSize = m_searchListBox->Height;
    }
    SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    FitGroupList();
    if (m_descriptionViewer)
        m_descriptionViewer->UpdateDocument(false, 0);
    AlignLimitPanel(*this);
    ApplyEdition(RunningEdition());
    FitStockList();
    FitOpenAnalysis();
}

int32_t ViewPageframeUI::EndStockListOnAddStrip(int32_t bottom)
{
    // The strip under the stock list (the add edit, "AddButton" where a page
    // shows it, "BackButton") sits on the page's bottom, so it stays inside
    // the content whatever the window's height.
    int32_t listBottom = bottom;
    if (m_addPanel && m_addPanel->Visible) {
        const int32_t addHeight = m_addPanel->Height;
        listBottom = bottom - addHeight;
        MoveControl(m_addPanel, m_addPanel->Left, listBottom);
        if (m_addEdit)
            MoveControl(m_addEdit, m_addEdit->Left, listBottom + (addHeight - m_addEdit->Height) / 2);
        for (VCButton* c : { m_addButton, m_backButton })
            if (c)
                MoveControl(c, c->Left, listBottom + (addHeight - c->Height) / 2);
    }
    if (m_stockListPanel)
        m_stockListPanel->Height = std::max(0, listBottom - m_stockListPanel->Top);
    return listBottom;
}

int32_t ViewPageframeUI::FitListPageToFrame()
{
    const int32_t bottom = FitBackgroundToFrame();
    if (m_bgBasePanel)
        m_bgBasePanel->Height = std::max(0, bottom - m_bgBasePanel->Top);
    EndStockListOnAddStrip(bottom);
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    if (m_descriptionViewer)
        m_descriptionViewer->UpdateDocument(false, 0);
    AlignLimitPanel(*this);
    return bottom;
}

void ViewPageframeUI::HideTabsLeftOfAnalysis(VisualComponent* extra)
{
    const int32_t tabsLeft = m_bgBasePanel ? m_bgBasePanel->Left : 0;
    for (VCButton* tab : m_pageButtons)
        if (tab && tab->Left < tabsLeft)
            ShowControl(tab, false);
    for (VisualComponent* c : { static_cast<VisualComponent*>(m_cbButton), extra })
        if (c && c->Left < tabsLeft)
            ShowControl(c, false);
}

int32_t ViewPageframeUI::FitBackgroundToFrame()
{
    if (!m_bgPanel)
        return 0;
    FitHeightToFrame(*m_bgPanel);
    return m_bgPanel->Top + m_bgPanel->Height;
}

void ViewPageframeUI::FitStockList()
{
    ViewStockUI* list = GetStockList();
    if (!list)
        return;
    list->SetVisible(true);
    if (m_stockListPanel) {
        list->Resize(m_stockListPanel->Width, m_stockListPanel->Height);
        list->MoveTo(m_stockListPanel->Left, m_stockListPanel->Top);
    }
    // The page may have been raised after the list was made (a page the
    // main frame activates again): the list goes back over it.
    if (IsVisible())
        list->BringToFront(this);
}

void ViewPageframeUI::OnActivate(bool active)
{
    CustomUI::OnActivate(active);
    if (!active || !IsVisible())
        return;
    // The stock list and the open analysis screen are screens of their own,
    // not children of the page: activating the page raised it over them.
    if (m_stockList && m_stockList->IsCreated() && m_stockList->IsVisible())
        m_stockList->BringToFront(this);
    for (auto& [name, entry] : m_registry)
        if (entry.open && entry.screen && entry.screen->IsCreated() && entry.screen->IsVisible())
            entry.screen->BringToFront(this);
}

void ViewPageframeUI::FitOpenAnalysis()
{
    PageframeAnalysisEntry* entry = OpenEntry();
    if (!m_bgBasePanel || !entry || !CreateIfNeeded(entry->screen))
        return;
    PlaceAnalysis(*entry->screen, entry->wholePage);
    // A screen opened while the page was hidden (a detached page is fitted
    // before it shows) goes back over the page.
    if (IsVisible() && entry->screen->IsVisible())
        entry->screen->BringToFront(this);
}

void ViewPageframeUI::ApplyEdition(int32_t edition)
{
    for (VCButton* tab : m_pageButtons)
        ShowControl(tab, false);
    const bool withBonds = m_currentStock && !m_currentStock->bondCodes.empty();

    if (ClassName() == "ViewPageframeUI" || ClassName() == "ViewIndependentPageframeUI") {
        if (edition < 0 || edition >= GameCenter::kEditionCount)
            return;
        const int32_t kind = m_currentStock && m_currentStock->emerging ? KindEmerging
                             : withBonds                                 ? KindWithBonds
                                                                         : KindOther;
        std::vector<int32_t> indices;
        for (const char* className : EditionTabs(edition, kind))
            indices.push_back(FindTabIndex(className));
        for (int32_t index : indices)
            ShowControl(m_pageButtons[index], true);
        // From the right: the last two stay, every other one closes up to
        // the one after it.
        for (int32_t k = int32_t(indices.size()) - 3; k >= 0; --k) {
            VCButton* b = m_pageButtons[indices[size_t(k)]];
            VCButton* next = m_pageButtons[indices[size_t(k) + 1]];
            if (b && next)
                MoveControl(b, next->Left - b->Width, b->Top);
        }
        if (m_plusButton && !indices.empty())
            if (VCButton* first = m_pageButtons[indices.front()])
                MoveControl(m_plusButton, first->Left - (m_plusButton->Width * 3) / 2, m_plusButton->Top);
        if (!indices.empty() && std::find(indices.begin(), indices.end(), m_currentTab) == indices.end())
            m_currentTab = indices.front();
    } else {
        for (VCButton* tab : m_pageButtons)
            ShowControl(tab, true);
        VCButton* first = m_pageButtons[0];
        VCButton* second = m_pageButtons[1];
        if (m_cbButton) {
            if (first)
                MoveControl(m_cbButton, m_cbButton->Left, first->Top);
            ShowControl(m_cbButton, false);
            if (withBonds) {
                ShowControl(m_cbButton, true);
                if (second)
                    MoveControl(m_cbButton, second->Left - m_cbButton->Width, m_cbButton->Top);
            }
        }
        if (first) {
            if (m_cbButton && m_cbButton->Visible)
                MoveControl(first, m_cbButton->Left - first->Width, first->Top);
            else if (second)
                MoveControl(first, second->Left - first->Width, first->Top);
            if (m_plusButton)
                MoveControl(m_plusButton, first->Left - (m_plusButton->Width * 3) / 2, m_plusButton->Top);
        }
    }

    VisualComponent* open = nullptr;
    if (m_currentTab >= 0 && m_currentTab < kTabButtons)
        open = m_pageButtons[m_currentTab];
    if (!open)
        open = m_cbButton && m_cbButton->Visible ? static_cast<VisualComponent*>(m_cbButton) : m_pageButtons[0];
    ShowAnalysisTab(open);
}

ViewStockUI* ViewPageframeUI::GetStockList()
{
    if (!m_stockList)
        m_stockList = std::make_unique<ViewStockUI>(this);
    if (!m_stockListFailed && !CreateIfNeeded(m_stockList)) {
        // Its layout did not load: an empty list that is never shown keeps
        // the page's callers working.
        m_stockListFailed = true;
        m_stockList = std::make_unique<ViewStockUI>(this);
    }
    return m_stockList.get();
}

void ViewPageframeUI::ShowAnalysisTab(VisualComponent* pressed)
{
    PageframeAnalysisEntry* found = nullptr;
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        PageframeTab& tab = m_tabs[i];
        if (!tab.button)
            continue;
        tab.button->Down = false;
        if (pressed && tab.button == pressed) {
            tab.button->Down = true;
            m_currentTab = int32_t(i);
            auto it = m_registry.find(tab.className);
            found = it != m_registry.end() ? &it->second : nullptr;
        }
    }
    SwitchAnalysis(found, false);
}

bool ViewPageframeUI::OpenAnalysisScreen(const std::string& className, bool wholePage)
{
    auto it = m_registry.find(className);
    if (it == m_registry.end())
        return false;
    SwitchAnalysis(&it->second, wholePage);
    return true;
}

PageframeAnalysisEntry* ViewPageframeUI::OpenEntry()
{
    for (auto& [name, entry] : m_registry)
        if (entry.open)
            return &entry;
    return nullptr;
}

void ViewPageframeUI::SwitchAnalysis(PageframeAnalysisEntry* found, bool wholePage)
{
    PageframeAnalysisEntry* opened = OpenEntry();
    if (found == opened && (!found || found->wholePage == wholePage))
        return;
    if (opened && opened != found) {
        opened->open = false;
        opened->wholePage = false;
        if (CreateIfNeeded(opened->screen)) {
            opened->screen->SetVisible(false);
            opened->screen->HideChildren();
        }
    }
    if (found) {
        found->open = true;
        found->wholePage = wholePage;
        if (CreateIfNeeded(found->screen)) {
            CustomUI* screen = found->screen.get();
            PlaceAnalysis(*screen, wholePage);
            screen->SetVisible(true);
            screen->BringToFront();
        }
    }
}

void ViewPageframeUI::PlaceAnalysis(CustomUI& screen, bool wholePage) const
{
    if (!m_bgBasePanel)
        return;
    // The whole page: its background, the stock list and the header too.
    const VisualComponent* area = wholePage && m_bgPanel ? m_bgPanel : m_bgBasePanel;
    // The area's left and width are each scaled and rounded, so together they
    // can end a pixel past the page (480 + 1440 design pixels at 1366 wide).
    int32_t width = area->Width;
    if (m_bgPanel)
        width = std::max(0, std::min(width, m_bgPanel->Left + m_bgPanel->Width - area->Left));
    screen.Resize(width, area->Height);
    screen.MoveTo(area->Left, area->Top);
}

int32_t ViewPageframeUI::FindTabIndex(const std::string& className) const
{
    for (size_t i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i].className == className)
            return int32_t(i);
    return 0;
}

void ViewPageframeUI::OnRankButton(VisualComponent* button)
{
    for (VCButton* arrow : m_arrowButtons)
        ShowControl(arrow, false);
    int32_t index = -1;
    for (int32_t i = 0; i < kRankButtons; ++i)
        if (m_rankButtons[i] && m_rankButtons[i] == button)
            index = i;
    if (index < 0)
        return;
    if (index == m_rankButton) {
        m_rankState = (m_rankState + 1) % 3; // 1 -> 2 -> 0 -> 1
    } else {
        m_rankButton = index;
        m_rankState = 1;
    }
    if ((m_rankState == 1 || m_rankState == 2) && m_arrowButtons[index]) {
        ShowControl(m_arrowButtons[index], true);
        m_arrowButtons[index]->Down = m_rankState == 1;
    }
}

void ViewPageframeUI::OpenManual()
{
    if (ManualUI* manual = m_children->GetManualUI())
        manual->ShowModal(true);
}

void ViewPageframeUI::OnBackButton()
{
    SendMessage(kBackMessage, 0, 0);
}

CustomUI* ViewPageframeUI::AnalysisScreen(const std::string& className) const
{
    auto it = m_registry.find(className);
    return it != m_registry.end() ? it->second.screen.get() : nullptr;
}

double ViewPageframeUI::AnalysisAreaShare() const
{
    if (!m_bgPanel || !m_bgBasePanel || m_bgPanel->Width <= 0)
        return 1.0;
    return double(m_bgBasePanel->Width) / double(m_bgPanel->Width);
}

CustomUI* ViewPageframeUI::ShownAnalysisScreen() const
{
    for (const auto& [name, entry] : m_registry)
        if (entry.open)
            return entry.screen && entry.screen->IsLoaded() && entry.screen->IsVisible() ? entry.screen.get()
                                                                                           : nullptr;
    return nullptr;
}

GameCenter* ViewPageframeUI::CurrentCenter() const { return screen_kit::WindowCenter(); }

GameCenter* ViewPageframeUI::MainCenter()
{
    return MainFrameUI::DataCenter();
}

int32_t ViewPageframeUI::RunningEdition() const
{
    GameCenter* center = MainCenter();
    return center ? center->edition : -1;
}

// Registration.

void RegisterPageframeScreens()
{
    RegisterPageMaker("ViewPageframeUI", []() -> CustomUI* { return new ViewPageframeUI(); });
    GameContext::DetachedScreenKind kind;
    kind.className = "ViewIndependentPageframeUI";
    kind.create = [](const std::string& code, const std::string&) -> CustomUI* {
        auto* page = new ViewIndependentPageframeUI();
        if (!page->Create(false))
            return nullptr; // released to its manager
        page->ShowStock(code, std::string());
        page->SetVisible(true);
        return page;
    };
    GameContext::RegisterDetachedScreen(GameContext::DetachedStockPage, std::move(kind));
}

void ViewPageframeUI::OpenTrading(int32_t side)
{
    // One trading screen per window: shown again for the new order when it
    // exists, else made by class name (the trading library registers it).
    UIManager* manager = Manager();
    if (!manager)
        return;
    UI* screen = manager->FindByName(IOrderEntryScreen::kClassName);
    if (!screen) {
        UI* made = CreateUIByClassName(IOrderEntryScreen::kClassName);
        auto* entry = dynamic_cast<IOrderEntryScreen*>(made);
        auto* custom = dynamic_cast<CustomUI*>(made);
        if (!entry || !custom) {
            delete made;
            return;
        }
        entry->SetInitialOrder(m_currentCode, side, 0);
        custom->Create(true);
        return;
    }
    if (auto* entry = dynamic_cast<IOrderEntryScreen*>(screen))
        entry->SetInitialOrder(m_currentCode, side, 0);
    screen->SetVisible(false);
    screen->SetVisible(true);
    screen->BringToFront();
}
