// The technical chart's screen: controls, period selection with the stored
// choices, the layout, showing and releasing, and the small operations the
// detached view shares (type strip, settings record, back, links).
#include "screens/techchart/ViewTechUI.h"

#include "chart/StockInfo.h"
#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StockPreset.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStockStomp.h"
#include "screens/common/Chart2Numbered.h"
#include "screens/common/ChartPaintHooks.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/stockchart/ChartPageScreens.h"
#include "screens/stockchart/StockChartControls.h"
#include "screens/techchart/TechChartRecord.h"
#include "screens/techchart/ViewIndependentTechUI.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"
#include "ui/UIManager.h"
#include "ui/UIMessage.h"

#include <algorithm>

namespace {

// Title-bar buttons of the chart page: exit and logout.
constexpr int32_t kChartTitleButtons = MainFrameUI::TitleExit | MainFrameUI::TitleLogout;
// In tenths of the free height: docked, the chart gets half whatever the number of panes.
constexpr int32_t kDockedChartShare = 5;

// BindControls puts the control of name i into m_overlayBoxes[i], and the rest of the class
// indexes that array by Overlay, so the order here must follow the Overlay values.
const char* const kOverlayNames[ViewTechUI::kOverlays] = {
    "LongCheckBox", "ShortCheckBox", "EmaCheckBox", "Boll1CheckBox", "Boll2CheckBox",
    "KeltnerCheckBox", "SarCheckBox", "MainforceCheckBox", "ForeignCheckBox", "CreditCheckBox",
    "FinancingCheckBox", "LongEmaCheckBox", "ShortEmaCheckBox", "CalendarCheckBox", "VolumeCheckBox",
};

bool IsMinutePeriod(int32_t period) { return period >= 0 && period < ViewTechUI::kMinutePeriods; }

// These three count an absent control as 0, so the layout closes up over it instead of failing.
int32_t Bottom(const VisualComponent* c) { return c ? c->Top + c->Height : 0; }
int32_t HeightOf(const VisualComponent* c) { return c ? c->Height : 0; }
int32_t TopOf(const VisualComponent* c) { return c ? c->Top : 0; }

} // namespace

// The chart takes any filled K-line, corporate and price-volume list: SetStock
// empties them. A skipped stage arms the next one for the frame's time.
ViewTechUI::ViewTechUI()
    : CustomUI("ViewTechUI")
    , m_dataFeed(*this, FeedState(), { false }, FeedHooks())
{
    for (auto& doc : m_kindLegendDocs)
        doc = std::make_unique<HTMLDocument>();
    // Holds until the first SelectPeriod that finds its button, which replaces it with the stored
    // panes.
    m_paneKinds = { PaneMainForce, PaneForeign, PaneInvestment, PaneDealers, PaneIndicatorData };
}

ViewTechUI::~ViewTechUI() = default;

// Points into the current profile, so writing through the result changes the profile itself. The
// minute periods, and any other index, share MinRecord: a choice saved in one minute period turns
// up in the others. Null without a profile.
std::string* ViewTechUI::StoredRecord(int32_t periodIndex)
{
    Profile* profile = Profile::Current;
    if (!profile)
        return nullptr;
    switch (periodIndex) {
    case kDayPeriod: return &profile->DayRecord;
    case kWeekPeriod: return &profile->WeekRecord;
    case kMonthPeriod: return &profile->MonthRecord;
    default: return &profile->MinRecord;
    }
}

const char* ViewTechUI::RecordDefaultsOf(int32_t periodIndex)
{
    switch (periodIndex) {
    case kDayPeriod: return "000010000000000-bcdef";
    case kWeekPeriod:
    case kMonthPeriod: return "00001000-bcdef";
    default: return "00001000-bcdel";
    }
}

// The order is that of the strip and also of the saved ticks: SelectPeriod gives tick i to entry
// i, and SaveChartSettings writes them back in strip order. Reordering or inserting entries would
// hand existing records' ticks to other overlays.
const std::vector<ViewTechUI::Overlay>& ViewTechUI::OverlaysOf(int32_t periodIndex)
{
    static const std::vector<Overlay> day = {
        OverlayShort, OverlayLong, OverlayEma, OverlayBoll1, OverlayBoll2, OverlayKeltner, OverlaySar,
        OverlayMainforce, OverlayForeign, OverlayCredit, OverlayFinancing, OverlayShortEma, OverlayLongEma,
        OverlayCalendar, OverlayVolume,
    };
    static const std::vector<Overlay> other = {
        OverlayShort, OverlayLong, OverlayEma, OverlayBoll1, OverlayBoll2, OverlayKeltner, OverlayShortEma,
        OverlayLongEma,
    };
    return periodIndex == kDayPeriod ? day : other;
}

// The kinds offered in the switch list, in row order. Week and month leave out 8, 12, 13 and 14 of
// the day's kinds.
const std::vector<int32_t>& ViewTechUI::PaneKindsOf(int32_t periodIndex)
{
    static const std::vector<int32_t> minutes = { PaneKd, PaneMacd, PaneRsi, PaneDmi, PaneBreakout };
    static const std::vector<int32_t> day = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 };
    static const std::vector<int32_t> weekMonth = { 1, 2, 3, 4, 5, 6, 7, 9, 10, 11 };
    if (IsMinutePeriod(periodIndex))
        return minutes;
    return periodIndex == kDayPeriod ? day : weekMonth;
}

StockChartFeed::State ViewTechUI::FeedState()
{
    // The values are matched by position, so their order has to follow that of State's members.
    return { m_stock, m_feeds, m_subscribedId, m_ticksPending, m_quoteChanged, m_collectTicks, m_ticksCounted,
             m_volumeAtPrice, m_bars, m_minuteTimers, m_periodIndex, m_rebuildPending, m_chartPanel,
             m_scrollBar0, m_guideScrollBar, m_holdPosition, m_visibleCount, m_barWidth, m_seriesHigh,
             m_seriesLow, kFirstVisibleCount };
}

StockChartFeed::Hooks ViewTechUI::FeedHooks()
{
    // Matched by position like the state. The constructor builds these before any control is
    // bound, which works because each lambda reads the members when it runs. The first
    // dereferences m_stock, so it may run only while a symbol is set.
    return { [this] { UpdateDescription(*m_stock); }, [this] { return UpdateLiveBar(); },
             [this] { RefreshLegend(); },
             [this](const ChartBar& bar, const ChartBar* previous) { BuildLegend(bar, previous); },
             [this] { return BuildDayBars(); }, [this] { return BuildWeekBars(); },
             [this] { return BuildMonthBars(); }, [this] { return BuildMinuteBars(); },
             [this] { UpdateWindow(); }, [this] { OnBack(m_backButton); },
             [this] { SelectPeriod(PeriodButton(m_periodIndex)); }, [this] { MergeFundsFlow(); } };
}

void ViewTechUI::OnMessage(UIMessage& message, bool& handled)
{
    // While hidden, the screen drops messages altogether; the base class does not see them either.
    // While visible, the feed has first pick and the base gets what it left unhandled.
    if (!IsVisible())
        return;
    m_dataFeed.OnMessage(message, handled);
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

// Null for kind 0, for kinds out of range, and for all kinds once OnRelease has dropped the
// documents, so callers must check.
HTMLDocument* ViewTechUI::KindLegend(int32_t kind) const
{
    return kind > 0 && kind < kPaneKinds ? m_kindLegendDocs[kind].get() : nullptr;
}

GameCenter* ViewTechUI::CurrentCenter() const { return StockChartFeed::CurrentCenter(); }

GameCenter* ViewTechUI::MainCenter() { return StockChartFeed::MainCenter(); }

bool ViewTechUI::OverlayOn(Overlay overlay) const
{
    return chartcontrols::TickedInStrip(m_overlayBoxes[overlay], m_checkStrip);
}

// Creation and release.

void ViewTechUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControls();
    m_palette = ChartColours<VCColor>();
    // Has to follow BindControls, which fills the panel members read here.
    HookChartPainters(this, { { m_chartPanel, &ViewTechUI::PaintChart },
                              { m_volumePanel, &ViewTechUI::PaintPanes },
                              { m_guideScrollBar, &ViewTechUI::PaintGuide } });
    // Ties the wheel over the chart, the panes and the guide to the one bar m_scrollBar0. The cast
    // gives the braced list a single element type, without which the loop does not compile.
    for (VisualComponent* region : { m_chartPanel, m_volumePanel, static_cast<VisualComponent*>(m_guideScrollBar) })
        if (region && m_scrollBar0)
            AddWheelRegion(region, m_scrollBar0);
}

void ViewTechUI::BindControls()
{
    // The cast yields null when the control is of another class, which is why the members bound
    // this way are tested before use.
    auto button = [this](const std::string& name) { return dynamic_cast<VCButton*>(BindControl(*this, name)); };
    auto viewer = [this](const std::string& name) { return dynamic_cast<VCHTMLViewer*>(BindControl(*this, name)); };

    BindChartPage(*this);
    m_dotPanel = BindControl(*this, "DotPanel");
    m_seperatePanel = BindControl(*this, "SeperatePanel");
    for (int32_t i = 0; i < kTypeButtons; ++i)
        m_typeButtons[i] = button(chart_names::Numbered("TypeButton%d", i));
    for (int32_t i = 0; i < kOverlays; ++i)
        m_overlayBoxes[i] = dynamic_cast<VCCheckBox*>(BindControl(*this, kOverlayNames[i]));
    for (int32_t i = 0; i < 2; ++i)
        m_legendViewers[i] = viewer(chart_names::Numbered("SubDescriptionViewer%d", i));
    for (int32_t i = 0; i < kMaxPanes; ++i) {
        m_switchButtons[i] = button(chart_names::Numbered("SwitchButton%d", i));
        m_arrowButtons[i] = button(chart_names::Numbered("ArrawButton%d", i));
        m_delButtons[i] = button(chart_names::Numbered("DelButton%d", i));
    }
    m_addButton = button("AddButton");
    m_switchListBox = dynamic_cast<VCListBox*>(BindControl(*this, "SwitchListBox"));
    m_nameListBox = dynamic_cast<VCListBox*>(BindControl(*this, "NameListBox"));

    // Hidden at creation; hiding keeps the handlers.
    for (VisualComponent* c : { m_dotPanel, static_cast<VisualComponent*>(m_nameListBox), m_bottomPanel })
        ShowControl(c, false);
    for (VCButton* b : m_typeButtons)
        ShowControl(b, false);
    for (Overlay hiddenBox : { OverlayMainforce, OverlayForeign, OverlayCredit, OverlayFinancing, OverlayLongEma,
                               OverlayShortEma, OverlayCalendar, OverlayVolume })
        ShowControl(m_overlayBoxes[hiddenBox], false);

    if (m_descriptionViewer)
        m_descriptionViewer->LinkClickHandler = [this](VisualComponent*, const VCHandlerArgs& args) {
            // Text can be null, and building a std::string from a null pointer is undefined, so an
            // empty link is passed instead. The call is virtual, which lets the detached view
            // ignore links.
            OnDescriptionLink(args.Text ? args.Text : "");
        };
    for (VCButton* period : m_periodButtons)
        if (period)
            period->ClickHandler = [this](VisualComponent* sender) { SelectPeriod(sender); };
    for (VisualComponent* chart : { m_chartPanel, m_volumePanel })
        if (chart)
            chart->MouseMoveHandler = [this](VisualComponent*, int32_t x, int32_t y) { OnChartMouseMove(x, y); };
    // Rebuilds the bars without a new period selection, so ticks and panes stay as they are.
    // SelectPeriod hides this button for minute periods.
    if (m_restoreButton)
        m_restoreButton->ClickHandler = [this](VisualComponent*) { RebuildBars(); };
    if (m_backButton)
        m_backButton->ClickHandler = [this](VisualComponent* sender) { OnBack(sender); };
    BindInput();
}

void ViewTechUI::OnRelease()
{
    m_feeds.ReleaseAll();
    m_stock.reset();
    m_stripScroller.reset();
    // The viewers may show a pane legend: give them their own back first.
    for (VCHTMLViewer* v : m_legendViewers)
        if (v && v->OwnDocument())
            v->SetDocument(v->OwnDocument(), true);
    // Only the constructor makes these, so KindLegend returns null from here on and ShowChart
    // tests each one before clearing it.
    for (auto& doc : m_kindLegendDocs)
        doc.reset();
    CustomUI::OnRelease();
}

// Made on first use and dropped in OnRelease, after which the next call makes a new one. It drives
// m_scrollBar3 of the bottom strip; the overlay strip's m_scrollBar2 goes through GetScrollCtrl.
UI_ScrollCtrl* ViewTechUI::GetStripScroller()
{
    if (!m_stripScroller)
        m_stripScroller = chartcontrols::MakeStripScroller(*this);
    return m_stripScroller.get();
}

// Symbol and period.

void ViewTechUI::SetStock(const std::string& code, int32_t periodIndex)
{
    // When the feed turns the symbol down, the period stays unchanged too.
    if (!m_dataFeed.SetStock(code))
        return;
    m_periodIndex = periodIndex;
    // While hidden, only the index is kept; ShowChart selects that period when the screen appears.
    if (IsVisible())
        SelectPeriod(PeriodButton(m_periodIndex));
}

// Starts a period afresh: drops the old bars, strips and panes, reads the period's stored record,
// fills the strip and the pane list from it, arms the data the period needs and lays out last.
// Button clicks, SetStock, ShowChart and a feed hook all come through here, so ticks not yet saved
// are replaced by the stored ones.
void ViewTechUI::SelectPeriod(VisualComponent* pressed)
{
    const int32_t index = chartcontrols::PressPeriodButton(m_periodButtons, pressed);
    // A sender that is no period button ends here, before any chart state is reset.
    if (index < 0)
        return;
    m_periodIndex = index;
    m_cursorMode = false;
    // Twice the triangle's width, so a triangle 4 wide gives bars of 8. Without the panel the
    // width is 0.
    m_barWidth = 2.0f * float(m_trianglePanel ? m_trianglePanel->Width : 0);
    m_volumeMax = 0;
    m_priceAxisLabels.clear();
    m_bars.clear();
    m_legendBar = -1;
    chartcontrols::ClearViewers(m_legendViewers);

    VCCheckBox* first = m_overlayBoxes[OverlayShort];
    for (VCCheckBox* box : m_overlayBoxes)
        if (box && first && m_checkPanel) {
            // All boxes, offered or not, are parked on the spot of OverlayShort's box and centred
            // in the panel by its height: a panel at 300 and 30 high with a box 20 high gives 305.
            box->Left = first->Left;
            box->Top = m_checkPanel->Top + (m_checkPanel->Height - first->Height) / 2;
            // The strip draws them; they stay hidden for good.
            ShowControl(box, false);
        }

    m_holdPosition = false;
    // Must come before ArmStage below, or it would stop the stage just armed for the new period.
    m_dataFeed.StopStages();
    m_visibleCount = kFirstVisibleCount;
    ClearBottomStrip();
    m_checkStrip.clear();
    m_paneKinds.clear();
    m_switchKinds.clear();
    if (m_switchListBox)
        m_switchListBox->Items.clear();
    // Twice the inset of the first box from the background: Left 12 in a panel at 2 gives 20. The
    // offsets built with it are provisional, since the layout at the end runs SetCheckStripLayout
    // with a spacing of its own.
    const int32_t spacing = first && m_bgPanel ? 2 * (first->Left - m_bgPanel->Left) : 0;
    ShowControl(m_restoreButton, !IsMinutePeriod(m_periodIndex));

    const std::string* storedRecord = StoredRecord(m_periodIndex);
    // Without a profile, Parse gets an empty text together with the period's defaults.
    const std::string stored = storedRecord ? *storedRecord : std::string();
    const std::vector<Overlay>& offered = OverlaysOf(m_periodIndex);
    const TechChartRecord record = TechChartRecord::Parse(stored, offered.size(), RecordDefaultsOf(m_periodIndex));

    int32_t x = 0;
    for (size_t i = 0; i < offered.size(); ++i) {
        VCCheckBox* box = m_overlayBoxes[offered[i]];
        if (!box)
            continue;
        // The index is not checked: it relies on Parse returning at least the offered.size() ticks
        // it was asked for.
        box->Checked = record.checked[i];
        box->Update();
        const int32_t width = box->GetFullWidth();
        m_checkStrip.push_back({ x, width, box });
        x += spacing + width;
    }
    if (m_scrollBar2) {
        // What does not fit the panel is the scroll range. Boxes 60 and 50 wide with spacing 20
        // start at 0 and 80 and leave x at 150, trailing spacing included; a panel 100 wide then
        // gives Max 50, and one of 150 or more gives 0.
        m_scrollBar2->Max = std::max(0, x - (m_checkPanel ? m_checkPanel->Width : 0));
        m_scrollBar2->Min = 0;
        m_scrollBar2->Position = 0;
        GetScrollCtrl()->SetTarget(m_scrollBar2);
    }

    for (int32_t kind : PaneKindsOf(m_periodIndex)) {
        // Row i of the list box stands for m_switchKinds[i], so both must grow together. A kind
        // without a name still adds an empty row, which keeps the rows aligned.
        m_switchKinds.push_back(kind);
        if (m_switchListBox)
            m_switchListBox->Items.push_back(PaneKindName(kind));
    }
    // Tall enough for all rows without scrolling: the 5 minute kinds at 24 each give 120.
    if (m_switchListBox)
        m_switchListBox->Height = int32_t(m_switchListBox->Items.size()) * m_switchListBox->ItemHeight;

    for (int32_t kind : record.panes)
        m_paneKinds.push_back(kind);

    // Day, week and month each arm their own K-line stage. Minute periods arm none and only mark
    // the bars for a rebuild.
    switch (m_periodIndex) {
    case kDayPeriod: m_dataFeed.ArmStage(StageDailyKLine); break;
    case kWeekPeriod: m_dataFeed.ArmStage(StageWeeklyKLine); break;
    case kMonthPeriod: m_dataFeed.ArmStage(StageMonthlyKLine); break;
    default: m_rebuildPending = true; break;
    }

    // A record without panes falls back to one, so the pane area is not left empty. This must
    // precede FitToFrame, as the detached view derives the chart's share from the pane count.
    if (m_paneKinds.empty())
        m_paneKinds.push_back(PaneKd);
    // A list opened for the last period's panes is closed.
    CloseSwitchList();
    ShowPaneButtons();
    // With no symbol the screen lays out, says so and asks for nothing.
    ShowControl(m_nonePanel, !m_stock);
    ShowControl(m_noneLabel, !m_stock);
    FitToFrame();
}

// The hidden NameListBox serves as the name table, indexed by kind. An index outside it gives an
// empty string.
std::string ViewTechUI::PaneKindName(int32_t kind) const
{
    if (!m_nameListBox || kind < 0 || size_t(kind) >= m_nameListBox->Items.size())
        return std::string();
    return m_nameListBox->Items[kind];
}

// Overwrites the whole record of the current period, so it has to run before m_periodIndex moves
// to another one. Without a profile nothing is kept.
void ViewTechUI::SaveChartSettings()
{
    TechChartRecord record;
    for (const StripItem& item : m_checkStrip) {
        auto* box = dynamic_cast<VCCheckBox*>(item.control);
        // A missing box is written as unticked rather than left out, so the ticks after it keep
        // their positions.
        record.checked.push_back(box && box->Checked);
    }
    record.panes.assign(m_paneKinds.begin(), m_paneKinds.end());
    if (std::string* stored = StoredRecord(m_periodIndex))
        *stored = record.Format();
}

// Raises all type buttons but the tapped one. If the control matches none of them, all end up
// raised and m_typeIndex keeps its last value.
void ViewTechUI::SelectTypeButton(VisualComponent* tapped)
{
    for (int32_t i = 0; i < kTypeButtons; ++i) {
        if (!m_typeButtons[i])
            continue;
        m_typeButtons[i]->Down = m_typeButtons[i] == tapped;
        if (m_typeButtons[i] == tapped)
            m_typeIndex = i;
    }
    ShowControl(m_volumePanel, true);
    ShowControl(m_guideScrollBar, false);
    RefreshLegend();
}

void ViewTechUI::OnBack(VisualComponent*) { chartcontrols::OpenPendingPage(); }

void ViewTechUI::OnDescriptionLink(const std::string& link)
{
    chartcontrols::OpenDescriptionLink(link, m_stock.get());
}

// Layout.

void ViewTechUI::FitToFrame()
{
    if (m_bgPanel) {
        // The fallback without a main frame: bottom minus top is then the panel's own height, so
        // the assignment below changes nothing. Only the height follows the frame; the width is
        // left alone.
        DisplayRect content { 0, 0, m_bgPanel->Width, m_bgPanel->Height };
        if (IMainFrame* frame = MainFrame())
            content = frame->GetContentRect(true);
        m_bgPanel->Height = content.bottom - content.top;
    }
    LayoutChart(kDockedChartShare);
}

// Anchors the filter row to the bottom edge, sizes the chart from the space above it, then stacks
// the remaining controls downwards. Each step reads positions set by earlier ones, so the order
// matters. It can run repeatedly, as tops and heights are computed anew from the background panel
// and the chart's top.
void ViewTechUI::LayoutChart(int32_t chartShareTenths)
{
    if (!m_bgPanel)
        return;
    if (m_bgBasePanel)
        m_bgBasePanel->Height = Bottom(m_bgPanel) - m_bgBasePanel->Top;
    if (m_filterPanel) {
        m_filterPanel->Top = Bottom(m_bgPanel) - m_filterPanel->Height;
        const int32_t barTop = m_filterPanel->Top + (m_filterPanel->Height - HeightOf(m_scrollBar0)) / 2;
        if (m_scrollBar0)
            m_scrollBar0->Top = barTop;
        // Takes the scroll bar's top, so the two line up by their upper edges even if their
        // heights differ.
        if (m_addButton)
            m_addButton->Top = barTop;
    }
    const int32_t filterTop = TopOf(m_filterPanel);
    const int32_t gap = HeightOf(m_seperatePanel);
    if (m_chartPanel) {
        // With the filter at 600, the chart at 60, a gap of 5, an axis panel of 20 and a check
        // panel of 30, 600 - (60 + 10 + 20 + 30) leaves 480.
        const int32_t free = filterTop - (m_chartPanel->Top + 2 * gap + HeightOf(m_xPanel) + HeightOf(m_checkPanel));
        // Multiplying before dividing keeps the remainder: 485 at 7 tenths gives 339, where 485 /
        // 10 * 7 would give 336. A window too low for the fixed rows gives 0, not a negative
        // height.
        m_chartPanel->Height = std::max(0, free * chartShareTenths / 10);
    }
    // The value labels of the chart and of its panes stand right of them
    // (the two share one right edge).
    if (m_numLabel && m_chartPanel)
        m_numLabel->Left = m_chartPanel->Left + m_chartPanel->Width;
    if (m_checkPanel)
        m_checkPanel->Top = TopOf(m_chartPanel) + HeightOf(m_xPanel) + HeightOf(m_chartPanel);
    if (m_seperatePanel)
        m_seperatePanel->Top = Bottom(m_checkPanel) + gap;
    if (m_volumePanel) {
        m_volumePanel->Top = Bottom(m_seperatePanel);
        // The panes take what is left. In the example above, at 5 tenths the chart is 240 high,
        // the check panel stands at 320, the separator at 355 and the panes at 360, which leaves
        // 600 - 360 - 5 = 235.
        m_volumePanel->Height = std::max(0, filterTop - m_volumePanel->Top - gap);
    }
    if (m_legendViewers[1])
        m_legendViewers[1]->Top = Bottom(m_seperatePanel);
    // Capped because the button arrays hold kMaxPanes entries.
    const int32_t panes = int32_t(std::min<size_t>(m_paneKinds.size(), kMaxPanes));
    for (int32_t i = 0; i < panes; ++i) {
        // The product is divided last, so rounding does not add up from pane to pane: 235 over 3
        // panes gives offsets 0, 78 and 156.
        const int32_t top = TopOf(m_volumePanel) + gap + i * HeightOf(m_volumePanel) / panes;
        if (m_switchButtons[i])
            m_switchButtons[i]->Top = top;
        if (m_delButtons[i])
            m_delButtons[i]->Top = top;
        if (m_arrowButtons[i])
            m_arrowButtons[i]->Top = top + (HeightOf(m_switchButtons[i]) - m_arrowButtons[i]->Height) / 2;
    }
    if (m_nonePanel) {
        // Centres the panel and its label as one block; the label then hangs from the panel's
        // lower edge.
        m_nonePanel->Top = m_bgPanel->Top + (m_bgPanel->Height - m_nonePanel->Height - HeightOf(m_noneLabel)) / 2;
        if (m_noneLabel)
            m_noneLabel->Top = Bottom(m_nonePanel);
    }
    if (m_bottomPanel) {
        // Stands directly on the filter row, over the lower end of the pane area; the panes'
        // height is not reduced for it.
        m_bottomPanel->Top = filterTop - m_bottomPanel->Height;
        for (VCButton* b : m_typeButtons)
            if (b)
                b->Top = m_bottomPanel->Top;
    }
    LayoutBottomStrip();
    VCCheckBox* first = m_overlayBoxes[OverlayShort];
    // Halving and doubling rounds the inset down to an even number, so 13 gives 12.
    SetCheckStripLayout(first && m_checkPanel ? 2 * ((first->Left - m_checkPanel->Left) / 2) : 0);
    SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    if (m_scrollBar0 && m_chartPanel)
        m_scrollBar0->PageSize = m_chartPanel->Width;
    // The bars are not rebuilt here, only marked for it, and the legend's bar is forgotten, since
    // both depend on the size just set.
    m_rebuildPending = true;
    m_legendBar = -1;
}

void ViewTechUI::SetCheckStripLayout(int32_t spacing)
{
    VCCheckBox* first = m_overlayBoxes[OverlayShort];
    int32_t x = 0;
    for (StripItem& item : m_checkStrip) {
        auto* box = dynamic_cast<VCCheckBox*>(item.control);
        if (!box)
            continue;
        if (first && m_checkPanel) {
            box->Top = m_checkPanel->Top + (m_checkPanel->Height - first->Height) / 2;
            box->Left = first->Left;
        }
        box->Update();
        // Measured again at each layout, because the boxes may have been scaled since SelectPeriod
        // first measured them.
        item.width = box->GetFullWidth();
        // An offset within the strip, counted from 0, not a control position: the box itself stays
        // parked at the first box's place.
        item.x = x;
        x += spacing + item.width;
    }
    if (m_scrollBar2) {
        // Unlike SelectPeriod, this leaves Position alone, so a new layout does not scroll the
        // strip back to its start.
        m_scrollBar2->Max = std::max(0, x - (m_checkPanel ? m_checkPanel->Width : 0));
        GetScrollCtrl()->SetTarget(m_scrollBar2);
    }
}

void ViewTechUI::ClearBottomStrip()
{
    m_bottomStrip.clear();
}

void ViewTechUI::LayoutBottomStrip()
{
    int32_t x = 0;
    for (auto& item : m_bottomStrip) {
        item->x = x;
        // An item without a control takes no room but stays in the strip.
        item->width = item->control ? item->control->Width : 0;
        x += item->width;
    }
    if (m_scrollBar3) {
        m_scrollBar3->Max = std::max(0, x - (m_bottomPanel ? m_bottomPanel->Width : 0));
        // Each layout returns this strip to its start, so a resize loses its scroll position.
        m_scrollBar3->Position = 0;
        GetStripScroller()->SetTarget(m_scrollBar3);
    }
}

// Showing.

void ViewTechUI::OnShow(bool visible)
{
    if (!visible) {
        m_dataFeed.LetFeedGo();
        return;
    }
    // The main frame may not exist, and the chart is shown all the same. The detached view's
    // override leaves this block out and goes straight to ShowChart.
    if (MainFrameUI* frame = MainFrameUI::Instance()) {
        frame->SetTitleButtons(kChartTitleButtons);
        frame->ShowTaggedButtons(false);
        frame->SetTitle(std::string());
    }
    ShowChart();
}

void ViewTechUI::ShowChart()
{
    // SelectPeriod lays out again, but returns before doing so when no period button matches; this
    // call covers that case.
    FitToFrame();
    m_ticksPending = false;
    m_quoteChanged = true;
    ShowControl(m_switchListBox, false);
    for (auto& doc : m_kindLegendDocs)
        if (doc)
            doc->ClearLines();
    if (m_stock && m_stock->emerging) {
        // An emerging stock has the day period only. The earlier choice is overwritten, not
        // remembered, so the next symbol shown starts from day unless SetStock gives another
        // period.
        m_periodIndex = kDayPeriod;
        for (int32_t i = 0; i < kPeriodButtons; ++i)
            ShowControl(m_periodButtons[i], i == kDayPeriod);
    } else {
        // Brings back the buttons that an emerging stock shown earlier had hidden.
        for (VCButton* b : m_periodButtons)
            ShowControl(b, true);
    }
    SelectPeriod(PeriodButton(m_periodIndex));
}

// Registration.

void RegisterTechChartScreens()
{
    // The docked class comes first and the detached one second, among the types as among the
    // names.
    RegisterChartPageScreens<ViewTechUI, ViewIndependentTechUI>("ViewTechUI", "ViewIndependentTechUI",
                                                                GameContext::DetachedTech);
}
