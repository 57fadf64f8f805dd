// The market overview's screen: controls, showing, the stacked index
// column, the buttons that open other pages and the detached window's
// registration.
#include "screens/market/MarketUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/common/Chart2Numbered.h"
#include "screens/common/ChartControlTable.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/ContributionUI.h"
#include "screens/market/MarketIndependentUI.h"
#include "screens/market/MarketIndexColumn.h"
#include "screens/market/MarketQuomUI.h"
#include "screens/market/MarketZorvaUI.h"
#include "screens/market/TopStockUI.h"
#include "screens/frame/PageMakers.h"
#include "screens/market/MarketCalendarUI.h"
#include "screens/market/MarketIndependentUI.h"
#include "screens/market/MarketPageframeUI.h"
#include "screens/market/MarketPages.h"
#include "screens/market/RiseFallPageframeUI.h"
#include "screens/market/ViewExponentUI.h"
#include "screens/market/VolumePageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"

#include <cstdlib>
#include <sstream>

namespace {

// The order is that of m_slots: the constructor gives slot i the text of entry i.
constexpr int32_t kDestinationTexts[MarketUI::kSlots] = { 3003, 3006, 3009, 3012, 3021, 3022 };
// Start values of the countdowns when the screen is shown.
constexpr float kShowTimers[MarketUI::kTimers] = { 1, 0.25f, 0.15f, 0.5f, 0.2f, 0.2f, 0.3f, 0, 0.1f, 0.1f };
constexpr float kShowSectorLong = 0.1f;
// The toplegal page frame: the institutional rankings live there.
constexpr const char* kLegalPageFrame = "ToplegalPageframeUI";

// These are shared by every MarketUI and filled by RegisterMarketScreens. Until then MakeChild
// gets an empty maker and returns null, so the two buttons that open the lists do nothing.
MarketUI::ChildMaker g_topStockMaker;
MarketUI::SymbolsSetter g_topStockSymbols;
MarketUI::ChildMaker g_contributionMaker;

// A control the layout lacks counts as having no height, which spares the stacking code a test.
int32_t HeightOf(const VisualComponent* c) { return c ? c->Height : 0; }

// A child screen made on first use, created hidden and owned by `owner`.
CustomUI* MakeChild(CustomUI& owner, CustomUI*& held, const MarketUI::ChildMaker& make)
{
    // Returns the child made earlier, or null when there is neither a child nor a maker.
    if (held || !make)
        return held;
    CustomUI* child = make();
    if (!child)
        return nullptr;
    // A child that fails to create is deleted only if no manager holds it; otherwise deleting it
    // here would leave the manager with a dangling pointer. `held` stays null, so the next press
    // tries again.
    if (!child->Create(false)) {
        if (!child->Manager())
            delete child;
        return nullptr;
    }
    owner.Children().Add(child);
    held = child;
    return held;
}

} // namespace

// The two belong together: the maker returns a plain CustomUI, and the setter knows which class it
// really is and how to give it the symbols.
void MarketUI::SetTopStockMaker(ChildMaker make, SymbolsSetter setSymbols)
{
    g_topStockMaker = std::move(make);
    g_topStockSymbols = std::move(setSymbols);
}

void MarketUI::SetContributionMaker(ChildMaker make)
{
    g_contributionMaker = std::move(make);
}

// The destinations are read once here and outlast every showing; EmptyIds clears only the ids
// beside them.
MarketUI::MarketUI() : CustomUI("MarketUI")
{
    for (int32_t i = 0; i < kSlots; ++i)
        m_slots[i].destination = GetText(kDestinationTexts[i]);
    m_sectors.SetSteps(SectorSteps());
}

MarketUI::~MarketUI() = default;

// The centre of the current context comes first, so a screen running in a context of its own uses
// that one's data. The main frame's centre is the fallback, and callers still test the result for
// null.
GameCenter* MarketUI::CurrentCenter() const
{
    if (GameCenter* center = GetGameCenter(GameContext::Current()))
        return center;
    return MainCenter();
}

GameCenter* MarketUI::MainCenter()
{
    return MainFrameUI::DataCenter();
}

// The base class goes first because the binding looks up controls by name. The scroll region comes
// last, as it needs the list box that BindControls has just found.
void MarketUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControls();
    if (VCObject* bg = Controls().FindByName("BgPanel"))
        context.anchor = bg;
    if (m_futureListBox && m_futureListBox->VScrollBar)
        AddScrollRegion(m_futureListBox, m_futureListBox->VScrollBar);
}

// Looks up the layout's controls, hides the templates and connects the handlers, in that order.
// dynamic_cast yields null for a control of another class, so the handlers are attached behind
// null tests and such a control simply stays inactive.
void MarketUI::BindControls()
{
    auto control = [this](const std::string& name) { return BindControl(*this, name); };
    auto button = [this](const std::string& name) { return dynamic_cast<VCButton*>(BindControl(*this, name)); };
    auto label = [this](const std::string& name) { return dynamic_cast<VCLabel*>(BindControl(*this, name)); };
    // Turns a member function into a click handler. It holds a bare pointer to the screen, so the
    // button must not call it after the screen is gone.
    auto onClick = [](VCButton* b, void (MarketUI::*handler)(VisualComponent*), MarketUI* self) {
        if (b)
            b->ClickHandler = [self, handler](VisualComponent* sender) { (self->*handler)(sender); };
    };

    // Each pair joins a member to a name in the layout file, so renaming a control there means
    // changing its string here.
    BindNamedControls<VisualComponent>(*this, {
        { &m_bgPanel, "BgPanel" }, { &m_bgBasePanel, "BgBasePanel" }, { &m_chartPanels[0], "TSEChartPanel" },
        { &m_chartPanels[1], "TWOChartPanel" }, { &m_chartPanels[2], "TXFChartPanel" },
        { &m_industryPanel, "IndustryInfoPanel" }, { &m_weightPanel, "WeightStockPanel" },
        { &m_markLabel, "MarkLabel" }, { &m_udPanel, "UDPanel" }, { &m_ratePanel, "RatePanel" },
        { &m_udTrendPanel, "UDTrendPanel" }, { &m_stdPanel, "StdPanel" }, { &m_txfUpdateLabel, "TXFUpdateLabel" },
        { &m_xPanel, "XPanel" }, { &m_yPanel, "YPanel" }, { &m_yLabel, "YLabel" },
        { &m_itemListPanel, "ItemListPanel" }, { &m_linePanel, "LinePanel" },
    });
    // The index of a net-flow label is not the number in its name: entries 0, 1 and 2 are the
    // labels numbered 1, 3 and 10.
    BindNamedControls<VCLabel>(*this, {
        { &m_emptyLabel, "EmptyLabel" }, { &m_industryNameLabel, "IndustryNameLabel" },
        { &m_industryNumLabel, "IndustryNumLabel" }, { &m_stockNameLabel, "StockNameLabel" },
        { &m_weightScoreLabel, "WeightScoreLabel" }, { &m_bullLabel, "BullLabel" }, { &m_bearLabel, "BearLabel" },
        { &m_udNumLabel, "UDNumLabel" }, { &m_trendLabel, "TrendLabel" }, { &m_trendDateLabel, "TrendDateLabel" },
        { &m_netFlowLabels[0], "NetFlow1Label" }, { &m_netFlowLabels[1], "NetFlow3Label" },
        { &m_netFlowLabels[2], "NetFlow10Label" }, { &m_financingLabel, "FinancingLabel" },
        { &m_marginLabel, "MarginLabel" }, { &m_corporateLabel, "CorporateLabel" }, { &m_foreignLabel, "ForeignLabel" },
        { &m_trustLabel, "TrustLabel" }, { &m_selfLabel, "SelfLabel" }, { &m_sumLabel, "SumLabel" },
        { &m_updateLabel, "UpdateLabel" }, { &m_xLabel, "XLabel" }, { &m_rankLabel, "RankLabel" },
        { &m_nameLabel, "NameLabel" }, { &m_pointLabel, "PointLabel" }, { &m_twseLabel, "TwseLabel" },
        { &m_timeLabel, "TimeLabel" },
    });
    BindNamedControls<VCButton>(*this, {
        { &m_netFlowButton, "NetFlowButton" }, { &m_netRatioButton, "NetRatioButton" },
        { &m_spreadButton, "SpreadButton" }, { &m_trackButton, "TrackButton" }, { &m_fullButton, "FullButton" },
        { &m_top50Button, "Top50Button" }, { &m_viewButton, "ViewButton" }, { &m_viewFutureButton, "ViewFutureButton" },
        { &m_viewContribButton, "ViewContribButton" }, { &m_infoButtons[0], "InfoButton" },
        { &m_infoButtons[1], "InfoButton2" },
    });
    BindNamedControls<VCHTMLViewer>(*this, {
        { &m_viewers[0], "TSEViewer" }, { &m_viewers[1], "TWOViewer" }, { &m_viewers[2], "TXFViewer" },
        { &m_infoViewer, "InfoViewer" },
    });
    // The numbered controls count from 0, here SeperatePanel0 and SeperatePanel1. The spelling is
    // part of the lookup and must stay the same as in the layout.
    for (int32_t i = 0; i < 2; ++i)
        m_seperatePanels[i] = control(chart_names::Numbered("SeperatePanel%d", i));
    for (int32_t i = 0; i < 3; ++i)
        m_weightRangeLabels[i] = control(chart_names::Numbered("WeightRangeLabel%d", i));
    for (int32_t i = 0; i < kBuckets; ++i)
        m_udLabels[i] = label(chart_names::Numbered("UDLabel%d", i));
    for (int32_t i = 0; i < 2; ++i)
        m_typeButtons[i] = button(chart_names::Numbered("TypeButton%d", i));
    for (int32_t i = 0; i < kGroupPanels; ++i)
        m_groupPanels[i] = control(chart_names::Numbered("GroupPanel%d", i));
    for (int32_t i = 0; i < kVLinePanels; ++i)
        m_vLinePanels[i] = control(chart_names::Numbered("VLinePanel%d", i));
    m_futureListBox = dynamic_cast<VCListBox*>(control("FutureListBox"));
    for (int32_t i = 0; i < kRealLabels; ++i)
        m_realLabels[i] = label(chart_names::Numbered("RealLabel%d", i));
    for (int32_t i = 0; i < 2; ++i)
        m_contribButtons[i] = button(chart_names::Numbered("ContribButton%d", i));

    // Templates: the painters move them to each place they draw.
    for (VisualComponent* c : std::initializer_list<VisualComponent*> {
             m_emptyLabel, m_industryNameLabel, m_industryNumLabel, m_stockNameLabel, m_weightScoreLabel, m_markLabel,
             m_weightRangeLabels[0], m_weightRangeLabels[1], m_weightRangeLabels[2], m_ratePanel, m_bullLabel,
             m_bearLabel, m_udNumLabel, m_udTrendPanel, m_trendLabel, m_trendDateLabel, m_infoViewer, m_stdPanel,
             m_xPanel, m_yPanel, m_xLabel, m_yLabel, m_linePanel, m_rankLabel, m_nameLabel, m_pointLabel,
             m_twseLabel, m_timeLabel })
        ShowControl(c, false);

    // Same order as m_chartPanels: TSE, TWO, TXF. The TWO panel is painted by the OTC method.
    VCNotifyHandler paint[3] = { [this](VisualComponent* c) { OnPaintTSEChart(c); },
                                 [this](VisualComponent* c) { OnPaintOTCChart(c); },
                                 [this](VisualComponent* c) { OnPaintTXFChart(c); } };
    for (int32_t i = 0; i < 3; ++i)
        if (m_chartPanels[i])
            m_chartPanels[i]->PaintHandler = paint[i];
    onClick(m_netFlowButton, &MarketUI::OnNetFlowButton, this);
    onClick(m_netRatioButton, &MarketUI::OnNetRatioButton, this);
    onClick(m_spreadButton, &MarketUI::OnSpreadButton, this);
    onClick(m_trackButton, &MarketUI::OnTrackButton, this);
    onClick(m_fullButton, &MarketUI::OnFullButton, this);
    onClick(m_top50Button, &MarketUI::OnTop50Button, this);
    onClick(m_viewButton, &MarketUI::OnViewButton, this);
    onClick(m_viewFutureButton, &MarketUI::OnViewFutureButton, this);
    onClick(m_viewContribButton, &MarketUI::OnViewContribButton, this);
    for (VCButton* b : m_infoButtons)
        onClick(b, &MarketUI::OnInfoButton, this);
    for (VCButton* b : m_contribButtons)
        onClick(b, &MarketUI::OnContribButton, this);
    // The type buttons react to the release of the mouse through MouseUpHandler, unlike the other
    // buttons, which use ClickHandler.
    for (VCButton* b : m_typeButtons)
        if (b)
            b->MouseUpHandler = [this](VisualComponent* sender, int32_t, int32_t, int32_t) { OnTypeButton(sender); };
    if (m_industryPanel) {
        m_industryPanel->PaintHandler = [this](VisualComponent* c) { OnPaintIndustryInfo(c); };
        // The first integer of the mouse-down handler is not a coordinate; x and y follow it.
        m_industryPanel->MouseDownHandler = [this](VisualComponent* c, int32_t, int32_t x, int32_t y) {
            OnPressIndustryInfo(c, x, y);
        };
    }
    if (m_weightPanel) {
        m_weightPanel->PaintHandler = [this](VisualComponent* c) { OnPaintWeightStocks(c); };
        m_weightPanel->MouseDownHandler = [this](VisualComponent* c, int32_t, int32_t x, int32_t y) {
            OnPressWeightStocks(c, x, y);
        };
    }
    if (m_udPanel) {
        m_udPanel->PaintHandler = [this](VisualComponent* c) { OnPaintUpDown(c); };
        m_udPanel->MouseDownHandler = [this](VisualComponent* c, int32_t, int32_t x, int32_t) { OnPressUpDown(c, x); };
    }
    // The three handlers of this panel differ in their arguments. A move passes x as its first
    // integer, while a press or a double click passes it as the second, so a lambda cannot be
    // copied from one to the other unchanged.
    if (m_udTrendPanel) {
        m_udTrendPanel->PaintHandler = [this](VisualComponent* c) { OnPaintUpDownTrend(c); };
        m_udTrendPanel->MouseMoveHandler = [this](VisualComponent* c, int32_t x, int32_t) { OnMoveUpDownTrend(c, x); };
        m_udTrendPanel->DoubleClickHandler = [this](VisualComponent* c, int32_t, int32_t x, int32_t) {
            OnDoubleClickUpDownTrend(c, x);
        };
    }
    if (m_itemListPanel) {
        m_itemListPanel->PaintHandler = [this](VisualComponent* c) { OnPaintContribution(c); };
        m_itemListPanel->MouseDownHandler = [this](VisualComponent* c, int32_t, int32_t x, int32_t y) {
            OnPressContribution(c, x, y);
        };
    }
    // The list leaves its cells to this screen and passes the item's index and rectangle with each
    // call.
    if (m_futureListBox)
        m_futureListBox->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& a) {
            OnDrawFuturesCell(c, a.Index, a.Rect);
        };
}

// Hiding only gives the feed holds back and leaves the data in place. Showing does the resetting,
// so each showing starts with empty charts, fresh countdowns and no subscriptions taken over from
// the last one.
void MarketUI::OnShow(bool visible)
{
    if (!visible) {
        m_feeds.ReleaseAll();
        return;
    }
    for (VCButton* b : { m_netRatioButton, m_spreadButton, m_fullButton, m_top50Button, m_viewContribButton,
                         m_viewButton })
        ShowControl(b, true);
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    SetDragScrollPanel(nullptr);
    // Only the points go; the chart entries themselves stay, since StackSections passes them on at
    // every layout.
    for (market::IndexChart& chart : m_charts)
        chart.points.clear();
    EmptyIds();
    // Hiding gave the feed holds back: the kept weight rows subscribe again.
    for (market::WeightRow& row : m_weightRows)
        row.id.clear();
    m_futuresRows.clear();
    m_bucketMax = 0;
    m_trend.Reset();
    // Both arrays have kTimers entries in the same order, so a new timer needs its start value at
    // the same place in kShowTimers; left out, it would start at 0.
    for (int32_t t = 0; t < kTimers; ++t)
        m_timers[t] = kShowTimers[t];
    // The sector steps run in a chain of their own with separate countdowns, so the loop above
    // does not reach them.
    m_sectors.Start(SectorLongStep, kShowSectorLong);
    for (std::string& stamp : m_stamps)
        stamp.clear();
    LayFuturesColumns();
    // The rows were dropped: the list waits for the next ranking rather
    // than showing the last showing's.
    if (m_futureListBox)
        m_futureListBox->SetItems({});
}

// An empty id marks a slot as not subscribed. The destination stays, because only the constructor
// sets it.
void MarketUI::EmptyIds()
{
    for (market::FeedSlot& slot : m_slots)
        slot.id.clear();
}

void MarketUI::OnResize(int32_t width, int32_t height)
{
    // A resize can arrive before the layout is loaded, when there are no controls to arrange yet.
    if (!IsLoaded())
        return;
    CustomUI::OnResize(width, height);
    FitToFrame();
}

// The height has to be set before the sections are stacked, since StackSections ends by passing
// the size of m_bgPanel on as the client size. Outside the main frame the panel keeps the height
// it has.
void MarketUI::FitToFrame()
{
    // Inside the main frame the page fills the height it is given there.
    if (int32_t height = 0; m_bgPanel && FrameContentHeight(height))
        m_bgPanel->Height = height;
    StackSections();
}

void MarketUI::StackSections()
{
    if (!m_bgPanel || !m_bgBasePanel)
        return;
    // The index column is arranged first and the bottom edge read afterwards, so that a change the
    // stacking makes to the base panel is counted.
    market::StackIndexColumn(ColumnControls(), m_charts);
    const int32_t bottom = m_bgBasePanel->Top + m_bgBasePanel->Height;
    const int32_t stdH = HeightOf(m_stdPanel);
    // These two group panels reach down to the very bottom, while the lists below stop above the
    // strip that m_stdPanel takes.
    for (int32_t i : { 2, 5 })
        if (m_groupPanels[i])
            m_groupPanels[i]->Height = std::max(0, bottom - m_groupPanels[i]->Top);
    // With the bottom at 900, a strip of 20 and a panel top of 500, the height is 380. In a window
    // too short for that the result would be negative, so it is held at 0.
    if (m_weightPanel)
        m_weightPanel->Height = std::max(0, bottom - stdH - m_weightPanel->Top);
    // The line is measured from the top of the weight panel, not from its own, so that the two get
    // the same height.
    if (m_vLinePanels[2] && m_weightPanel)
        m_vLinePanels[2]->Height = std::max(0, bottom - stdH - m_weightPanel->Top);
    if (m_futureListBox)
        m_futureListBox->Height = std::max(0, bottom - stdH - m_futureListBox->Top);
    SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
}

// Buttons.

void MarketUI::OnTrackButton(VisualComponent*)
{
    // The rankings are cleared before the page opens, so that it does not start from those of an
    // earlier visit.
    if (GameCenter* center = CurrentCenter())
        center->ClearLegalRankings();
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->OpenPageByClass(kLegalPageFrame, true, ClassName());
}

void MarketUI::OnFullButton(VisualComponent*)
{
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->OpenPageByClass("IndustryListUI", true, ClassName());
}

// Passes the weight rows that have a quote to the modal list. The child is made once and reused,
// so the symbols are set at every press, and before ShowModal, for the list to open with the
// current rows.
void MarketUI::OnTop50Button(VisualComponent*)
{
    std::vector<std::string> symbols;
    for (const market::WeightRow& row : m_weightRows)
        if (!row.noQuote)
            symbols.push_back(row.symbol);
    CustomUI* child = MakeChild(*this, m_topStock, g_topStockMaker);
    if (!child)
        return;
    if (g_topStockSymbols)
        g_topStockSymbols(child, symbols);
    child->ShowModal(true);
}

void MarketUI::OnViewButton(VisualComponent*)
{
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->OpenRiseFallPage(std::string());
}

void MarketUI::OnViewFutureButton(VisualComponent*)
{
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->OpenPageByClass("FuturesUI", true, std::string());
}

// The list gets no data from here; it is only made on the first press and shown again on later
// ones.
void MarketUI::OnViewContribButton(VisualComponent*)
{
    if (CustomUI* child = MakeChild(*this, m_contribution, g_contributionMaker))
        child->ShowModal(true);
}

// The number at the start of the button's Hint is the id of the text to show. Both info buttons
// can therefore share this handler, and the layout decides which text belongs to which.
void MarketUI::OnInfoButton(VisualComponent* sender)
{
    if (!sender)
        return;
    int32_t id = 0;
    ParseIntPrefix(sender->Hint, id);
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->ShowPageWarning({ GetText(id) });
}

// Registration.

void RegisterMarketScreens()
{
    // The overview's two modal lists.
    MarketUI::SetTopStockMaker([] { return new TopStockUI(); },
                               [](CustomUI* child, const std::vector<std::string>& symbols) {
                                   // The setter receives the base class, so the cast finds the
                                   // real list; a child of another class is left alone.
                                   if (auto* list = dynamic_cast<TopStockUI*>(child))
                                       list->SetSymbols(symbols);
                               });
    MarketUI::SetContributionMaker([] { return new ContributionUI(); });
    // The two calls register screens kept in other sources, so this function is the single entry
    // point for the market screens.
    RegisterZorvaScreens();
    RegisterQuomScreens();
    // The overview's maker takes an integer, which it ignores, and names its return type because
    // the registration expects a CustomUI pointer.
    RegisterMarketPageMaker("MarketUI", [](int32_t) -> CustomUI* { return new MarketUI(); });
    // Each of these pages is registered under the name of its class, and the maker returns a new
    // object at every call.
    RegisterPageMaker("MarketPageframeUI", []() -> CustomUI* { return new MarketPageframeUI(); });
    RegisterPageMaker("ViewExponentUI", []() -> CustomUI* { return new ViewExponentUI(); });
    RegisterPageMaker("RiseFallPageframeUI", []() -> CustomUI* { return new RiseFallPageframeUI(); });
    RegisterPageMaker("VolumePageframeUI", []() -> CustomUI* { return new VolumePageframeUI(); });
    RegisterPageMaker("MarketCalendarUI", []() -> CustomUI* { return new MarketCalendarUI(); });
    // The detached window is tied to a context of its own. CurrentCenter asks the current context
    // before the main frame for that reason.
    RegisterDetachedMarketScreen(
        GameContext::DetachedMarket, "MarketIndependentUI", [] { return new MarketIndependentUI(); }, false);
}
