// The stock detail page: its controls and their handlers, the period
// buttons, the layout of the chart column and the registration.
#include "screens/detail/ViewDetailUI.h"

#include "chart/StockInfo.h"
#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/common/Chart2Numbered.h"
#include "screens/common/ChartPaintHooks.h"
#include "screens/common/ChartPointerHooks.h"
#include "screens/common/TimePickUI.h"
#include "screens/detail/ViewIndependentDetailUI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/stockchart/ChartPageScreens.h"
#include "screens/stockchart/StockChartControls.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"
#include "ui/StripScroll.h"
#include "ui/UIManager.h"
#include "ui/UIMessage.h"

#include <algorithm>

namespace {

constexpr int32_t kDetailTitleButtons = MainFrameUI::TitleExit | MainFrameUI::TitleLogout;
constexpr bool kStripAutoHide = false;

// Names in the order of ViewDetailUI::Overlay.
const char* const kOverlayBoxNames[ViewDetailUI::kOverlays] = {
    "ShortCheckBox",     "LongCheckBox",      "EmaCheckBox",     "SarCheckBox",      "Boll1CheckBox",
    "Boll2CheckBox",     "KeltnerCheckBox",   "MainforceCheckBox", "ForeignCheckBox", "CreditCheckBox",
    "FinancingCheckBox", "ShortEmaCheckBox",  "LongEmaCheckBox", "CalendarCheckBox", "VolumeCheckBox",
};

bool IsMinutePeriodIndex(int32_t period) { return period >= 0 && period < ViewDetailUI::kMinutePeriods; }

// These four accept a missing control: it counts as zero high, at position 0 and not shown, so the
// layout sums close up over it.
int32_t DetailHeight(const VisualComponent* c) { return c ? c->Height : 0; }
int32_t DetailTop(const VisualComponent* c) { return c ? c->Top : 0; }
int32_t DetailBottom(const VisualComponent* c) { return c ? c->Top + c->Height : 0; }
bool DetailShown(const VisualComponent* c) { return c && c->Visible; }

} // namespace

ViewDetailUI::ViewDetailUI() : CustomUI("ViewDetailUI"), m_dataFeed(*this, FeedState(), {}, FeedHooks()) { }

// The values are matched to the fields of StockChartFeed::State by position, so a field added or
// moved there has to be added or moved at the same place here.
StockChartFeed::State ViewDetailUI::FeedState()
{
    return { m_stock, m_feeds, m_subscriptionId, m_ticksArrived, m_quoteChanged, m_ticksReady, m_ticksCounted,
             m_tickPriceVolume, m_bars, m_minuteTimers, m_periodIndex, m_rebuildPending, m_chartPanel,
             m_scrollBar0, m_guideScrollBar, m_detachedFromEnd, m_visibleCount, m_barWidth, m_seriesHigh,
             m_seriesLow, kFirstVisibleCount };
}

// Matched by position like the state. Hooks of the same shape can be swapped without a compile
// error, so the order needs care. The lambdas hold this page's address, and two of them act by
// pressing a button: the back button and the button of the current period.
StockChartFeed::Hooks ViewDetailUI::FeedHooks()
{
    return { [this] { UpdateTitle(); }, [this] { return UpdateLastBar(); }, [this] { ShowLastBarLegend(); },
             [this](const ChartBar& bar, const ChartBar* previous) { BuildLegend(bar, previous); },
             [this] { return BuildDailyBars(); }, [this] { return BuildWeeklyBars(); },
             [this] { return BuildMonthlyBars(); }, [this] { return BuildMinuteBars(); },
             [this] { ComputeVisibleRange(); }, [this] { OnBack(m_backButton); },
             [this] { OnPeriodButton(PeriodButton(m_periodIndex)); }, [this] { ApplyNetFlow(); } };
}

void ViewDetailUI::OnMessage(UIMessage& message, bool& handled)
{
    // A hidden page hands nothing on, neither to the feed nor to the base. When shown, the feed
    // comes first and CustomUI gets what the feed left unhandled.
    if (!IsVisible())
        return;
    m_dataFeed.OnMessage(message, handled);
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

ViewDetailUI::~ViewDetailUI() = default;

GameCenter* ViewDetailUI::CurrentCenter() const { return StockChartFeed::CurrentCenter(); }

GameCenter* ViewDetailUI::MainCenter() { return StockChartFeed::MainCenter(); }

// A missing scroll bar or a negative position gives bar 0, so the result can serve as an index
// start.
int32_t ViewDetailUI::FirstVisible() const { return m_scrollBar0 ? std::max(0, m_scrollBar0->Position) : 0; }
int32_t ViewDetailUI::ChartWidth() const { return m_chartPanel ? m_chartPanel->Width : 0; }
int32_t ViewDetailUI::ChartHeight() const { return m_chartPanel ? m_chartPanel->Height : 0; }

// The order here is the order of the boxes along the strip, which is not the enum's: Sar stands
// after Keltner. The lists are static, so the returned reference stays valid.
const std::vector<ViewDetailUI::Overlay>& ViewDetailUI::OverlaysOf(int32_t period)
{
    static const std::vector<Overlay> daily = {
        OverlayShort,     OverlayLong,    OverlayEma,     OverlayBoll1,     OverlayBoll2,
        OverlayKeltner,   OverlaySar,     OverlayMainforce, OverlayForeign, OverlayCredit,
        OverlayFinancing, OverlayShortEma, OverlayLongEma, OverlayCalendar, OverlayVolume,
    };
    static const std::vector<Overlay> others = {
        OverlayShort, OverlayLong, OverlayEma, OverlayBoll1, OverlayBoll2, OverlayKeltner, OverlayShortEma,
        OverlayLongEma,
    };
    return period == kDayPeriod ? daily : others;
}

// The numbers index m_typeButtons. Tab 0 has to stay in the three lists, because OnPeriodButton
// falls back to it when the chosen tab is not offered by the new period.
const std::vector<int32_t>& ViewDetailUI::TabsOf(int32_t period)
{
    static const std::vector<int32_t> daily = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 };
    static const std::vector<int32_t> weekMonth = { 0, 1, 2, 3, 4, 5, 6, 7, 15 };
    static const std::vector<int32_t> minutes = { 0, 1, 2, 3, 4, 15 };
    if (period == kDayPeriod)
        return daily;
    return IsMinutePeriodIndex(period) ? minutes : weekMonth;
}

bool ViewDetailUI::OverlayOn(Overlay overlay) const
{
    // A box keeps its tick when the period changes: Sar ticked under days is still ticked under
    // weeks, where the strip does not hold it. That is why the strip is passed along with the box.
    return chartcontrols::TickedInStrip(m_overlayBoxes[overlay], m_overlayStrip);
}

// Creation and release.

void ViewDetailUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControls();
    m_eventColours = ChartColours<VCColor>();
    // Read at creation, while the viewer still holds the text of the layout.
    if (m_priceViewer)
        m_priceFormat = m_priceViewer->Document.GetText();
    // The wheel over the chart area or the guide bar moves the main scroll bar, so both bars are
    // driven from one position.
    for (VisualComponent* region : { m_mousePanel, static_cast<VisualComponent*>(m_guideScrollBar) })
        if (region && m_scrollBar0)
            AddWheelRegion(region, m_scrollBar0);
}

void ViewDetailUI::BindControls()
{
    // The casts give null for a control that is missing or of another type, which is why the
    // pointers are tested before use further down.
    auto button = [this](const std::string& name) { return dynamic_cast<VCButton*>(BindControl(*this, name)); };
    auto viewer = [this](const std::string& name) { return dynamic_cast<VCHTMLViewer*>(BindControl(*this, name)); };
    auto panel = [this](const std::string& name) { return BindControl(*this, name); };

    // Has to come before the handlers are attached: they go to controls such as m_scrollBar0 and
    // m_periodButtons, which no line below assigns.
    BindChartPage(*this);
    for (int32_t i = 0; i < kLegendViewers; ++i)
        m_legendViewers[i] = viewer(chart_names::Numbered("SubDescriptionViewer%d", i));
    m_mousePanel = panel("MousePanel");
    m_netFlowPanel = panel("NetFlowPanel");
    for (int32_t i = 0; i < 2; ++i)
        m_seperatePanels[i] = panel(chart_names::Numbered("SeperatePanel%d", i));
    m_startEdit = dynamic_cast<VCEdit*>(panel("StartEdit"));
    m_endEdit = dynamic_cast<VCEdit*>(panel("EndEdit"));
    m_editLabel = panel("EditLabel");
    for (int32_t i = 0; i < kTypeButtons; ++i)
        m_typeButtons[i] = button(chart_names::Numbered("TypeButton%d", i));
    // The name at index i belongs to the Overlay value i, so the name table and the enum have to
    // change together.
    for (int32_t i = 0; i < kOverlays; ++i)
        m_overlayBoxes[i] = dynamic_cast<VCCheckBox*>(panel(kOverlayBoxNames[i]));
    for (int32_t i = 0; i < 2; ++i)
        m_downLabels[i] = panel(chart_names::Numbered("DownLabel%d", i));

    for (VisualComponent* c : m_downLabels)
        ShowControl(c, false);
    // The tab buttons are hidden because the bottom panel handles the strip itself: a tap is
    // matched by its x against m_tabStrip, and the button found there is what SelectTab receives.
    for (VCButton* b : m_typeButtons)
        ShowControl(b, false);
    // Relies on the enum order: this hides the eight boxes from Mainforce to Volume. The ones
    // before them are hidden in OnPeriodButton, which goes through the whole array.
    for (int32_t i = OverlayMainforce; i < kOverlays; ++i)
        ShowControl(m_overlayBoxes[i], false);

    if (m_scrollBar0)
        m_scrollBar0->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnChartScroll(); };
    if (m_descriptionViewer)
        m_descriptionViewer->LinkClickHandler = [this](VisualComponent*, const VCHandlerArgs& args) {
            // A std::string must not be built from a null pointer, so a link without text becomes
            // an empty one.
            OnDescriptionLink(args.Text ? args.Text : "");
        };
    for (VCButton* period : m_periodButtons)
        if (period)
            period->ClickHandler = [this](VisualComponent* sender) { OnPeriodButton(sender); };
    HookChartPointer(m_mousePanel, this);
    HookChartPainters(this, { { m_chartPanel, &ViewDetailUI::PaintMainChart },
                              { m_netFlowPanel, &ViewDetailUI::PaintNetFlow },
                              { m_volumePanel, &ViewDetailUI::PaintIndicatorPanel } });
    for (VCEdit* edit : { m_startEdit, m_endEdit })
        if (edit)
            edit->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { OnDateEditPress(); };
    // The four handlers are given in the order press, drag, release, paint. The overlay strip
    // below is wired the same way, with its own set.
    chartcontrols::HandleStrip(m_bottomPanel, { [this](int32_t x, int32_t y) { OnTabStripPress(x, y); },
                                                [this](int32_t x, int32_t y) { OnTabStripDrag(x, y); },
                                                [this](int32_t x, int32_t y) { OnTabStripRelease(x, y); },
                                                [this](VisualComponent* c) { PaintTabStrip(c); } });
    if (m_restoreButton)
        m_restoreButton->ClickHandler = [this](VisualComponent*) { OnRestoreButton(); };
    if (m_backButton)
        m_backButton->ClickHandler = [this](VisualComponent* sender) { OnBack(sender); };
    if (m_guideScrollBar) {
        m_guideScrollBar->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnGuideScroll(); };
        m_guideScrollBar->PaintHandler = [this](VisualComponent* c) { PaintGuideBar(c); };
    }
    chartcontrols::HandleStrip(m_checkPanel, { [this](int32_t x, int32_t y) { OnOverlayStripPress(x, y); },
                                               [this](int32_t x, int32_t y) { OnOverlayStripDrag(x, y); },
                                               [this](int32_t x, int32_t y) { OnOverlayStripRelease(x, y); },
                                               [this](VisualComponent* c) { PaintOverlayStrip(c); } });
    for (VCCheckBox* box : m_overlayBoxes)
        if (box)
            box->ClickHandler = [this](VisualComponent*) { OnOverlayCheck(); };
}

void ViewDetailUI::OnRelease()
{
    // The feeds are released while m_stock is still held. The tab scroller was made with this
    // page, so it goes before the base class releases the page.
    m_feeds.ReleaseAll();
    m_stock.reset();
    m_tabScroll.reset();
    CustomUI::OnRelease();
}

UI_ScrollCtrl* ViewDetailUI::GetTabScrollCtrl()
{
    // Made at first use. The strip handlers use the result without a test. It is separate from
    // GetScrollCtrl, which drives the overlay strip, so the two strips keep their own drag and
    // target.
    if (!m_tabScroll)
        m_tabScroll = chartcontrols::MakeStripScroller(*this);
    return m_tabScroll.get();
}

void ViewDetailUI::ReceivePageData(const std::string& data, int32_t)
{
    // The page data is taken as the stock, and a stock opened this way starts in the day period;
    // the number that comes with it is not used.
    SetStock(data, kDayPeriod);
}

// Small handlers.

void ViewDetailUI::OnChartScroll()
{
    // The visible range is computed again only when the helper reports true; it may also change
    // whether the chart follows its newest bar.
    if (chartcontrols::FollowChartScroll(m_scrollBar0, m_guideScrollBar, m_detachedFromEnd))
        ComputeVisibleRange();
}

void ViewDetailUI::OnGuideScroll()
{
    if (!m_guideScrollBar || !m_scrollBar0)
        return;
    // Keeps the position inside the main bar's range: a guide position of 120 with a Max of 100
    // gives 100. The inner max turns a negative Max into 0, because std::clamp needs a lower bound
    // that is not above the upper one.
    m_scrollBar0->Position = std::clamp(m_guideScrollBar->Position, 0, std::max(0, m_scrollBar0->Max));
    OnChartScroll();
}

void ViewDetailUI::OnChartDoubleClick(int32_t x, int32_t y)
{
    // The first branch leaves the crosshair: the chart follows the newest bar again and the legend
    // returns to the last bar. Otherwise the click point is stored first, since HitTestBar takes
    // no arguments and works from the stored pointer.
    if (m_crosshairOn) {
        m_crosshairOn = false;
        m_detachedFromEnd = false;
        ShowLastBarLegend();
        return;
    }
    m_pointerX = x;
    m_pointerY = y;
    HitTestBar();
}

void ViewDetailUI::OnChartMouseMove(int32_t x, int32_t y)
{
    if (m_crosshairOn) {
        m_pointerX = x;
        m_pointerY = y;
        HitTestBar();
    }
    // Does not depend on the crosshair: the tip follows the pointer whenever a volume profile is
    // present.
    if (!m_volumeProfile.empty())
        ShowPriceVolumeTip(y);
}

void ViewDetailUI::OnDateEditPress()
{
    // Without bars there are no dates to offer, so the picker is not even fetched. Its items are
    // set before it opens, because they come from the bars of the current period.
    if (m_bars.empty())
        return;
    TimePickUI* picker = m_timePick.Get();
    if (!picker)
        return;
    picker->SetItems(m_bars);
    picker->ShowModal(true);
}

void ViewDetailUI::OnRestoreButton()
{
    // A rebuild alone keeps a date filter's window: the whole series again
    // needs the period's first window, following the newest bar.
    m_visibleCount = kFirstVisibleCount;
    m_detachedFromEnd = false;
    for (VCEdit* edit : { m_startEdit, m_endEdit })
        if (edit)
            edit->SetText(std::string());
    RebuildBars();
}

void ViewDetailUI::OnOverlayCheck()
{
    ComputeVisibleRange();
    ShowLastBarLegend();
}

void ViewDetailUI::OnBack(VisualComponent*) { chartcontrols::OpenPendingPage(); }

void ViewDetailUI::OnDescriptionLink(const std::string& link)
{
    chartcontrols::OpenDescriptionLink(link, m_stock.get());
}

// Period selection.

void ViewDetailUI::OnPeriodButton(VisualComponent* pressed)
{
    // Nothing has been changed yet at this point, so a press that matches no period button leaves
    // the page as it was. The same method runs for a user's press, for ShowPage and for a feed
    // hook, and it resets the whole chart state in each case.
    const int32_t index = chartcontrols::PressPeriodButton(m_periodButtons, pressed);
    if (index < 0 || !pressed)
        return;
    m_periodIndex = index;
    m_crosshairOn = false;
    // Twice the triangle panel's width: 8 gives 16.0. Without that panel the width is 0.
    m_barWidth = 2.0f * float(m_trianglePanel ? m_trianglePanel->Width : 0);
    m_ranges.volumeTop = 0;
    m_priceGridLines.clear();
    // These bars belong to the period being left. The stage or the rebuild flag set near the end
    // of this method brings the new ones.
    m_bars.clear();
    m_pendingLegendBar.reset();
    m_volumeProfile.clear();
    chartcontrols::ClearViewers(m_legendViewers);

    // The boxes are stacked, hidden, on the spot of the first one; their places along the strip
    // are kept in m_overlayStrip instead. The top centres them: a panel at 300 with height 40 and
    // a box 20 high give 310.
    VCCheckBox* first = m_overlayBoxes[OverlayShort];
    for (VCCheckBox* box : m_overlayBoxes)
        if (box) {
            if (first && m_checkPanel) {
                box->Left = first->Left;
                box->Top = m_checkPanel->Top + (m_checkPanel->Height - first->Height) / 2;
            }
            ShowControl(box, false);
        }

    m_detachedFromEnd = false;
    // Stages armed for the previous period are stopped before the switch below arms a new one.
    m_dataFeed.StopStages();
    m_visibleCount = kFirstVisibleCount;
    ClearTabStrip();
    m_overlayStrip.clear();
    const int32_t gap = first && m_bgPanel ? first->Left - m_bgPanel->Left : 0;

    // The net-flow panel, its legend and its separator belong to period 0 and are switched
    // together. LayoutChartColumn reads the panel's Visible flag, so this has to happen before
    // that call.
    ShowControl(m_netFlowPanel, m_periodIndex == 0);
    ShowControl(m_legendViewers[1], m_periodIndex == 0);
    ShowControl(m_seperatePanels[1], m_periodIndex == 0);
    ShowControl(m_restoreButton, !IsMinutePeriodIndex(m_periodIndex));

    // With widths 60 and 80 and a gap of 10, the boxes start at 0 and 80 and offset ends at 180,
    // the space after the last box included. A check panel 150 wide then leaves a scroll Max of
    // 30.
    int32_t offset = 0;
    for (Overlay overlay : OverlaysOf(m_periodIndex)) {
        VCCheckBox* box = m_overlayBoxes[overlay];
        if (!box)
            continue;
        box->Update(); // measures the caption
        const int32_t width = box->GetFullWidth();
        m_overlayStrip.push_back({ offset, width, box });
        offset += width + 2 * gap;
    }
    if (m_scrollBar2) {
        m_scrollBar2->Max = std::max(offset - (m_checkPanel ? m_checkPanel->Width : 0), 0);
        m_scrollBar2->Min = 0;
        m_scrollBar2->Position = 0;
        GetScrollCtrl()->SetTarget(m_scrollBar2, kStripAutoHide);
    }

    const std::vector<int32_t>& tabs = TabsOf(m_periodIndex);
    // Position and width start at 0 and are filled in by LayoutTabStrip below. The order of TabsOf
    // becomes the order on screen.
    for (int32_t tab : tabs)
        m_tabStrip.push_back({ 0, 0, m_typeButtons[tab] });
    // Tab 9 chosen under days, for example, does not exist under weeks, so the choice returns to
    // tab 0.
    if (std::find(tabs.begin(), tabs.end(), m_selectedTab) == tabs.end())
        m_selectedTab = 0;
    LayoutTabStrip();

    // Day, week and month each arm a stage of the feed; a minute period arms none and only asks
    // for a rebuild.
    switch (m_periodIndex) {
    case kDayPeriod: m_dataFeed.ArmStage(StageDailyKLine); break;
    case kWeekPeriod: m_dataFeed.ArmStage(StageWeeklyKLine); break;
    case kMonthPeriod: m_dataFeed.ArmStage(StageMonthlyKLine); break;
    default: m_rebuildPending = true; break;
    }
    // Comes after the net-flow controls were shown or hidden, and before SelectTab, so the tab is
    // selected on panels that already have their final size.
    LayoutChartColumn();
    SelectTab(m_typeButtons[m_selectedTab]);
}

// Strips: a drag scrolls them, a tap picks a tab or toggles a box.

// The entry a tap at `x` picks, strictly inside it: a tap on the line
// between two entries picks neither.
const StripItem* ViewDetailUI::StripEntryAt(const std::vector<StripItem>& strip, const VCScrollBar* bar,
                                            int32_t x) const
{
    // Without a scroll bar the strip counts as not scrolled.
    return strips::HitAt(strip, bar ? bar->Position : 0, x);
}

void ViewDetailUI::OnTabStripPress(int32_t x, int32_t y) { GetTabScrollCtrl()->OnPress(x, y); }

void ViewDetailUI::OnTabStripDrag(int32_t x, int32_t y) { GetTabScrollCtrl()->OnDrag(x, y); }

void ViewDetailUI::OnTabStripRelease(int32_t x, int32_t y)
{
    // A release that ends a drag is not a tap and must not change the tab.
    if (!strips::ReleaseIsTap(GetTabScrollCtrl(), x, y))
        return;
    if (const StripItem* entry = StripEntryAt(m_tabStrip, m_scrollBar3, x))
        SelectTab(entry->control);
}

void ViewDetailUI::OnOverlayStripPress(int32_t x, int32_t y) { GetScrollCtrl()->OnPress(x, y); }

void ViewDetailUI::OnOverlayStripDrag(int32_t x, int32_t y) { GetScrollCtrl()->OnDrag(x, y); }

void ViewDetailUI::OnOverlayStripRelease(int32_t x, int32_t y)
{
    if (!strips::ReleaseIsTap(GetScrollCtrl(), x, y))
        return;
    // The boxes are hidden and get no click of their own, so the tick is flipped here and the
    // check handler is called directly.
    if (const StripItem* entry = StripEntryAt(m_overlayStrip, m_scrollBar2, x))
        if (auto* box = dynamic_cast<VCCheckBox*>(entry->control)) {
            box->Checked = !box->Checked;
            OnOverlayCheck();
        }
}

// Layout.

void ViewDetailUI::ClearTabStrip() { m_tabStrip.clear(); }

void ViewDetailUI::LayoutTabStrip()
{
    // Tabs stand side by side without a gap: widths 70, 50 and 60 give starts 0, 70 and 120 and a
    // total of 180, so a panel 100 wide scrolls by up to 80. The position returns to 0, which
    // means a refit also takes the strip back to its start.
    int32_t x = 0;
    for (StripItem& entry : m_tabStrip) {
        entry.x = x;
        entry.width = entry.control ? entry.control->Width : 0;
        x += entry.width;
    }
    if (m_scrollBar3) {
        m_scrollBar3->Max = std::max(x - (m_bottomPanel ? m_bottomPanel->Width : 0), 0);
        m_scrollBar3->Position = 0;
        GetTabScrollCtrl()->SetTarget(m_scrollBar3);
    }
}

void ViewDetailUI::FitToFrame()
{
    if (!m_bgPanel)
        return;
    // Without a main frame the panel's own size stands in, so its height does not change. A
    // content rectangle with no height is ignored for the same reason.
    DisplayRect content { 0, 0, m_bgPanel->Width, m_bgPanel->Height };
    if (IMainFrame* frame = MainFrame())
        content = frame->GetContentRect(false);
    const int32_t contentHeight = content.bottom - content.top;
    if (contentHeight > 0)
        m_bgPanel->Height = contentHeight;
    FitToBackground();
}

void ViewDetailUI::FitToBackground()
{
    if (!m_bgPanel)
        return;
    // Stretches the base panel until its bottom meets the background's: a background at 40 with
    // height 600 and a base at 10 give 630, and both end at 640.
    if (m_bgBasePanel)
        m_bgBasePanel->Height = m_bgPanel->Height + m_bgPanel->Top - m_bgBasePanel->Top;
    // The lower rows are stacked upwards: filter row at the bottom, then tabs, then overlay boxes.
    // Each takes its place from the Top of the row below it, so the order of these blocks matters.
    if (m_filterPanel) {
        m_filterPanel->Top = DetailBottom(m_bgPanel) - m_filterPanel->Height;
        const int32_t rowTop = m_filterPanel->Top + (m_filterPanel->Height - DetailHeight(m_startEdit)) / 2;
        for (VisualComponent* c : { static_cast<VisualComponent*>(m_scrollBar0), static_cast<VisualComponent*>(m_startEdit),
                                    static_cast<VisualComponent*>(m_endEdit), m_editLabel })
            if (c)
                c->Top = rowTop;
    }
    // The panel and its label are centred as one block: a background at 0 with height 500, a panel
    // of 100 and a label of 20 put the panel at 190 and the label at 290.
    if (m_nonePanel) {
        m_nonePanel->Top =
            m_bgPanel->Top + (m_bgPanel->Height - m_nonePanel->Height - DetailHeight(m_noneLabel)) / 2;
        if (m_noneLabel)
            m_noneLabel->Top = DetailBottom(m_nonePanel);
    }
    if (m_bottomPanel) {
        m_bottomPanel->Top = DetailTop(m_filterPanel) - m_bottomPanel->Height;
        for (VCButton* b : m_typeButtons)
            if (b)
                b->Top = m_bottomPanel->Top;
    }
    LayoutTabStrip();
    if (m_checkPanel)
        m_checkPanel->Top = DetailTop(m_bottomPanel) - m_checkPanel->Height;
    VCCheckBox* first = m_overlayBoxes[OverlayShort];
    // Halving and doubling in whole numbers makes the gap even: a distance of 15 gives 14.
    const int32_t gap = first && m_checkPanel ? 2 * ((first->Left - m_checkPanel->Left) / 2) : 0;
    int32_t offset = 0;
    for (StripItem& entry : m_overlayStrip) {
        auto* box = dynamic_cast<VCCheckBox*>(entry.control);
        if (!box)
            continue;
        if (first && m_checkPanel) {
            box->Top = m_checkPanel->Top + (m_checkPanel->Height - first->Height) / 2;
            box->Left = first->Left;
        }
        entry.width = box->GetFullWidth();
        entry.x = offset;
        offset += entry.width + gap;
    }
    // The range is renewed for the new widths, but unlike in LayoutTabStrip the scroll position is
    // not set back here.
    if (m_scrollBar2) {
        m_scrollBar2->Max = std::max(offset - (m_checkPanel ? m_checkPanel->Width : 0), 0);
        GetScrollCtrl()->SetTarget(m_scrollBar2, kStripAutoHide);
    }
    // Reaches from the chart's top to the overlay row, plus one separator height.
    // LayoutChartColumn divides this height, so it has to be set first.
    if (m_mousePanel)
        m_mousePanel->Height = DetailHeight(m_seperatePanels[0]) + DetailTop(m_checkPanel) - DetailTop(m_chartPanel);
    LayoutChartColumn();
    SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    if (m_scrollBar0)
        m_scrollBar0->PageSize = ChartWidth();
    // The chart's size may have changed, so the bars are to be rebuilt, and a legend still waiting
    // for an old bar is dropped.
    m_rebuildPending = true;
    m_pendingLegendBar.reset();
}

void ViewDetailUI::LayoutChartColumn()
{
    if (!m_mousePanel || !m_chartPanel)
        return;
    const int32_t sep0 = DetailHeight(m_seperatePanels[0]);
    const int32_t sep1 = DetailHeight(m_seperatePanels[1]);
    const int32_t legend1 = DetailHeight(m_legendViewers[1]);
    const int32_t legend2 = DetailHeight(m_legendViewers[2]);
    const int32_t xRow = DetailHeight(m_xPanel);
    const bool withNetFlow = DetailShown(m_netFlowPanel);
    int32_t free = 0;
    if (withNetFlow) {
        // The free height is what the fixed rows leave. With 380 free, the chart gets 190 and the
        // net-flow and volume panels 95 each.
        free = m_mousePanel->Height - 2 * sep0 - 2 * sep1 - legend1 - legend2 - xRow;
        m_chartPanel->Height = std::max(0, free / 2);
    } else {
        free = m_mousePanel->Height - 2 * sep0 - legend1 - xRow;
        // Two thirds go to the chart and one third to the volume panel: 410 free gives 273 and
        // 136, the odd pixel being lost to rounding. A negative rest is cut to 0.
        m_chartPanel->Height = std::max(0, 2 * free / 3);
    }
    // Top to bottom from the chart down; each part follows the one above.
    int32_t y = DetailBottom(m_chartPanel) + sep0;
    // Moves y on by the height of what it placed, so a panel's Height has to be set before it is
    // passed in. A missing control takes no space.
    auto place = [&y](VisualComponent* c) {
        if (!c)
            return;
        c->Top = y;
        y += c->Height;
    };
    place(m_seperatePanels[0]);
    if (withNetFlow) {
        place(m_legendViewers[1]);
        if (m_netFlowPanel)
            m_netFlowPanel->Height = std::max(0, free / 4);
        place(m_netFlowPanel);
        y += sep1;
        place(m_seperatePanels[1]);
    }
    place(m_legendViewers[2]);
    if (m_volumePanel) {
        m_volumePanel->Height = std::max(0, withNetFlow ? free / 4 : free / 3);
        place(m_volumePanel);
    }
    // The guide bar covers the lower legend and the volume panel together, so it is placed once
    // both have their final position and height.
    if (m_guideScrollBar) {
        m_guideScrollBar->Top = DetailTop(m_legendViewers[2]);
        m_guideScrollBar->Height = legend2 + DetailHeight(m_volumePanel);
    }
}

// Showing.

void ViewDetailUI::OnShow(bool visible)
{
    // Hiding leaves the frame's title and buttons alone; the next page shown sets its own.
    if (visible) {
        if (MainFrameUI* frame = MainFrameUI::Instance()) {
            frame->SetTitleButtons(kDetailTitleButtons);
            frame->ShowTaggedButtons(false);
            frame->SetTitle(std::string());
        }
    }
    ShowPage(visible);
}

void ViewDetailUI::ShowPage(bool visible)
{
    // A hidden page gives up its feed; showing it again goes through the full period press at the
    // end.
    if (!visible) {
        m_dataFeed.LetFeedGo();
        return;
    }
    FitToFrame();
    m_ticksArrived = false;
    m_quoteChanged = true;
    // All are shown again first, because an emerging stock shown earlier may have left only the
    // day button visible.
    for (VCButton* b : m_periodButtons)
        ShowControl(b, true);
    // An emerging stock has the day period alone, so a minute, week or month period chosen for an
    // earlier stock is given up here, before the press below uses the index.
    if (m_stock && m_stock->emerging) {
        m_periodIndex = kDayPeriod;
        for (int32_t i = 0; i < kPeriodButtons; ++i)
            ShowControl(m_periodButtons[i], i == kDayPeriod);
    }
    ShowControl(m_nonePanel, !m_stock);
    ShowControl(m_noneLabel, !m_stock);
    // The press clears the old bars and starts loading. It comes after FitToFrame, whose sizes it
    // uses, and after the period was settled.
    OnPeriodButton(PeriodButton(m_periodIndex));
}

// Registration.

void RegisterDetailScreens()
{
    RegisterChartPageScreens<ViewDetailUI, ViewIndependentDetailUI>("ViewDetailUI", "ViewIndependentDetailUI",
                                                                    GameContext::DetachedStockDetail);
}
