// The big K-line frame: binding, the three display modes, the collapse
// arrows, the period, minute and kind buttons, the wheel and the scroll bar,
// the cursors, the bars' window and the geometry on resize.
#include "screens/marketkline/BigKFrame.h"

#include "screens/common/ChartControlTable.h"
#include "screens/common/ChartPointerHooks.h"
#include "screens/marketkline/BigKControls.h"

#include "chart/BarSlots.h"
#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/MarketPages.h"
#include "ui/ControlBinding.h"
#include "ui/DetachedWindowFit.h"
#include "ui/GameContext.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

using namespace bigk;

namespace {

// The order is the overlay index that Overlays() reads: 0 is the short averages, 6 the SAR. Moving
// a name here changes which curve its box switches.
const char* const kCheckBoxNames[] = {
    "ShortCheckBox", "LongCheckBox", "EmaCheckBox", "Boll1CheckBox", "Boll2CheckBox", "KeltnerCheckBox", "SarCheckBox",
};

// Builds a numbered control name, so "TypeButton%d" with 2 gives "TypeButton2". The format must
// hold exactly one int conversion, and a name longer than 47 characters is cut.
std::string BigKName(const char* format, int32_t i)
{
    char name[48];
    std::snprintf(name, sizeof name, format, int(i));
    return name;
}

// Finds a sender's place in its button row. A null sender gives -1 before the search, since
// otherwise it would match the first slot whose control the layout lacks.
template<typename T, size_t N>
int32_t IndexIn(const std::array<T*, N>& controls, const VisualComponent* c)
{
    if (!c)
        return -1;
    for (size_t i = 0; i < N; ++i)
        if (controls[i] == c)
            return int32_t(i);
    return -1;
}

void SetDown(VCButton* button, bool down)
{
    if (button)
        button->Down = down;
}

// Kind buttons by period type, in their order.
constexpr int32_t kMinuteKinds[] = { 0, 1, 2, 3, 4, 10 };
// The numbers in these tables index m_kindButtons and become subChartKind when clicked, so they
// must stay below kKindButtons.
constexpr int32_t kDayKinds[] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
constexpr int32_t kWeekMonthKinds[] = { 0, 1, 2, 3, 4, 5, 6, 7, 10 };

// Relies on the institutional kinds being consecutive values from KindForeign to KindDealer.
bool IsInstitutionKind(int32_t kind) { return kind >= KindForeign && kind <= KindDealer; }

} // namespace

template<class Bar>
BigKFrameUI<Bar>::BigKFrameUI(const std::string& name, int32_t code) : CustomUI(name), marketCode(code) { }

template<class Bar>
BigKFrameUI<Bar>::~BigKFrameUI() = default;

template<class Bar>
VisualComponent* BigKFrameUI<Bar>::Control(const std::string& name) const
{
    return FindControl(const_cast<BigKFrameUI&>(*this), name);
}

// Falls back to the main frame's data center when the current context has none. The result may
// still be null, so callers test it.
template<class Bar>
GameCenter* BigKFrameUI<Bar>::Center() const
{
    if (GameCenter* center = GetGameCenter(GameContext::Current()))
        return center;
    return MainFrameUI::DataCenter();
}

// Binding.

template<class Bar>
void BigKFrameUI<Bar>::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindLayout();
    // These controls start hidden, whatever the layout says, and the display modes show the ones
    // they need. The casts are there because a braced list needs one common pointer type.
    for (VisualComponent* c :
         { m_xPanel, static_cast<VisualComponent*>(m_yPanel), static_cast<VisualComponent*>(m_descriptions[0]),
           static_cast<VisualComponent*>(m_descriptions[1]), static_cast<VisualComponent*>(m_checkBoxes[0]),
           static_cast<VisualComponent*>(m_checkBoxes[1]), static_cast<VisualComponent*>(m_lockButton), m_chartPanel,
           m_realTimePanel, m_shinePanel, m_shineCenterPanel, m_trianglePanel, m_dotPanel,
           static_cast<VisualComponent*>(m_mainLabel), static_cast<VisualComponent*>(m_emptyLabel),
           static_cast<VisualComponent*>(m_emptyMinuteLabel), static_cast<VisualComponent*>(m_numLabel),
           static_cast<VisualComponent*>(m_dateLabel), static_cast<VisualComponent*>(m_xLabel),
           static_cast<VisualComponent*>(m_yLabel), static_cast<VisualComponent*>(m_markLabel), m_volumePanel,
           m_realVolumePanel, m_halfRealPanel, m_halfChartPanel, m_fullBgBasePanel, m_fullBgPanel, m_fullRealPanel,
           m_fullRealVolumePanel, static_cast<VisualComponent*>(m_fullListBox),
           static_cast<VisualComponent*>(m_normalButton), m_fullChartPanel, m_fullVolumePanel,
           static_cast<VisualComponent*>(m_nameLabel) })
        SetControlVisible(c, false);
    ShowMinuteButtons(false);
    if (m_bgPanel)
        SetAnchorPoint(m_bgPanel->Left, m_bgPanel->Top);
    for (VCListBox* list : { m_matchListBox, m_fullListBox })
        if (list)
            AddScrollRegion(list, list->VScrollBar);
    // Each K-line panel, in normal, half and full view, shares the one scroll bar, so the wheel
    // works on the same window of bars in each mode.
    for (VisualComponent* region : { m_chartPanel, m_volumePanel, m_halfChartPanel, m_fullChartPanel, m_fullVolumePanel })
        if (region && m_scrollBar)
            AddWheelRegion(region, m_scrollBar);
}

// A control that is absent or of another class is bound as null by the casts. Nothing stops the
// screen from opening then, so later code has to test the pointers or go through the null-tolerant
// helpers.
template<class Bar>
void BigKFrameUI<Bar>::BindLayout()
{
    auto button = [this](const std::string& name) { return dynamic_cast<VCButton*>(BindControl(*this, name)); };
    auto viewer = [this](const char* name) { return dynamic_cast<VCHTMLViewer*>(BindControl(*this, name)); };
    auto list = [this](const char* name) { return dynamic_cast<VCListBox*>(BindControl(*this, name)); };

    BindNamedControls<VisualComponent>(*this, {
        { &m_bgPanel, "BgPanel" }, { &m_leftBasePanel, "LeftBasePanel" }, { &m_rightBasePanel, "RightBasePanel" },
        { &m_leftPanel, "LeftPanel" }, { &m_rightPanel, "RightPanel" }, { &m_bottomPanel, "BottomPanel" },
        { &m_xPanel, "XPanel" }, { &m_yPanel, "YPanel" },
    });
    BindNamedControls<VCLabel>(*this, {
        { &m_xLabel, "XLabel" }, { &m_yLabel, "YLabel" }, { &m_mainLabel, "MainLabel" }, { &m_leftLabel, "LeftLabel" },
        { &m_rightLabel, "RightLabel" }, { &m_nameLabel, "NameLabel" },
    });
    for (int32_t i = 0; i < kArrowButtons; ++i) {
        // The handler passes the clicked control on, and OnArrowButton finds its index again with
        // IndexIn. The period, kind and minute rows work the same way.
        m_arrowButtons[i] = button(BigKName("ArrawButton%d", i));
        if (m_arrowButtons[i])
            m_arrowButtons[i]->ClickHandler = [this](VisualComponent* c) { OnArrowButton(c); };
    }
    for (int32_t i = 0; i < kPeriodButtons; ++i) {
        m_typeButtons[i] = button(BigKName("TypeButton%d", i));
        if (m_typeButtons[i])
            m_typeButtons[i]->ClickHandler = [this](VisualComponent* c) { SelectPeriod(c); };
    }
    for (int32_t i = 0; i < kKindButtons; ++i) {
        m_kindButtons[i] = button(BigKName("FuncButton%d", i));
        if (m_kindButtons[i])
            m_kindButtons[i]->ClickHandler = [this](VisualComponent* c) { SelectSubChart(c); };
    }
    for (int32_t i = 0; i < kMinuteButtons; ++i) {
        m_minuteButtons[i] = button(BigKName("MinuteButton%d", i));
        if (m_minuteButtons[i])
            m_minuteButtons[i]->ClickHandler = [this](VisualComponent* c) { SelectMinutePeriod(c); };
    }
    m_lockButton = button("LockButton");
    if (m_lockButton)
        m_lockButton->ClickHandler = [this](VisualComponent*) { OnLockButton(); };
    m_descriptions = { viewer("Description0"), viewer("Description1") };
    m_rDescriptions = { viewer("RDescription0"), viewer("RDescription1") };
    for (int32_t i = 0; i < kOverlayBoxes; ++i) {
        m_checkBoxes[i] = dynamic_cast<VCCheckBox*>(BindControl(*this, kCheckBoxNames[i]));
        if (m_checkBoxes[i])
            m_checkBoxes[i]->ClickHandler = [this](VisualComponent*) { OnOverlayCheckBox(); };
    }
    m_chartPanel = BindControl(*this, "ChartPanel");
    m_halfChartPanel = BindControl(*this, "HalfChartPanel");
    m_fullChartPanel = BindControl(*this, "FullChartPanel");
    // One painter serves the three sizes of the main chart and is told which panel it draws on.
    // The same holds for the volume and the intraday panels below.
    for (VisualComponent* panel : { m_chartPanel, m_halfChartPanel, m_fullChartPanel })
        if (panel)
            panel->PaintHandler = [this](VisualComponent* c) { PaintMainChart(c); };
    m_volumePanel = BindControl(*this, "VolumePanel");
    m_fullVolumePanel = BindControl(*this, "FullVolumePanel");
    for (VisualComponent* panel : { m_volumePanel, m_fullVolumePanel })
        if (panel)
            panel->PaintHandler = [this](VisualComponent* c) { PaintSubChart(c); };
    for (VisualComponent* panel : { m_chartPanel, m_halfChartPanel, m_fullChartPanel, m_volumePanel, m_fullVolumePanel })
        if (panel) {
            panel->MouseMoveHandler = [this](VisualComponent* c, int32_t x, int32_t y) { OnKChartPointerMove(c, x, y); };
            panel->DoubleClickHandler = [this](VisualComponent* c, int32_t b, int32_t x, int32_t y) {
                OnKChartDoubleClick(c, b, x, y);
            };
        }
    m_realTimePanel = BindControl(*this, "RealTimePanel");
    m_halfRealPanel = BindControl(*this, "HalfRealPanel");
    m_fullRealPanel = BindControl(*this, "FullRealPanel");
    for (VisualComponent* panel : { m_realTimePanel, m_halfRealPanel, m_fullRealPanel })
        if (panel) {
            panel->PaintHandler = [this](VisualComponent* c) { PaintRealtime(c); };
            panel->MouseMoveHandler = [this](VisualComponent* c, int32_t x, int32_t y) {
                OnRealtimePointerMove(c, x, y);
            };
            panel->DoubleClickHandler = [this](VisualComponent* c, int32_t b, int32_t x, int32_t y) {
                OnRealtimeDoubleClick(c, b, x, y);
            };
        }
    m_realVolumePanel = BindControl(*this, "RealVolumePanel");
    m_fullRealVolumePanel = BindControl(*this, "FullRealVolumePanel");
    for (VisualComponent* panel : { m_realVolumePanel, m_fullRealVolumePanel })
        if (panel)
            panel->PaintHandler = [this](VisualComponent* c) { PaintRealtimeVolume(c); };
    m_matchListBox = list("MatchListBox");
    m_fullListBox = list("FullListBox");
    // Trades are kept oldest first and drawn newest on top.
    for (VCListBox* tradeList : { m_matchListBox, m_fullListBox })
        if (tradeList)
            tradeList->LastRowOnTop = true;
    BindNamedControls<VisualComponent>(*this, {
        { &m_shinePanel, "ShinePanel" }, { &m_shineCenterPanel, "ShineCenterPanel" },
        { &m_trianglePanel, "TrianglePanel" }, { &m_dotPanel, "DotPanel" }, { &m_fullBgBasePanel, "FullBgBasePanel" },
        { &m_fullBgPanel, "FullBgPanel" },
    });
    BindNamedControls<VCLabel>(*this, {
        { &m_emptyLabel, "EmptyLabel" }, { &m_emptyMinuteLabel, "EmptyMinuteLabel" }, { &m_numLabel, "NumLabel" },
        { &m_dateLabel, "DateLabel" }, { &m_markLabel, "MarkLabel" },
    });
    // Button 0 of each pair is shown in the normal view and button 1 in the full views. Both lead
    // to the same mode, and button 1's Down state also marks which full mode is on.
    for (int32_t i = 0; i < 2; ++i) {
        m_fullRealButtons[i] = button(BigKName("FullRealButton%d", i));
        if (m_fullRealButtons[i])
            m_fullRealButtons[i]->ClickHandler = [this](VisualComponent*) { ShowFullRealtime(); };
        m_fullKButtons[i] = button(BigKName("FullKButton%d", i));
        if (m_fullKButtons[i])
            m_fullKButtons[i]->ClickHandler = [this](VisualComponent*) { ShowFullKLine(); };
    }
    m_normalButton = button("NormalButton");
    if (m_normalButton)
        m_normalButton->ClickHandler = [this](VisualComponent*) { ShowNormal(); };
    m_scrollBar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar"));
    if (m_scrollBar)
        m_scrollBar->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnScrollBar(); };
}

// Small helpers.

template<class Bar>
void BigKFrameUI<Bar>::HideKindButtons()
{
    for (VCButton* b : m_kindButtons)
        SetControlVisible(b, false);
}

// Hides the half-height panels of the normal view as well as the full ones, so each mode starts
// from a clear area and ApplyArrow shows what belongs there.
template<class Bar>
void BigKFrameUI<Bar>::HideFullPanels()
{
    for (VisualComponent* c : { m_fullRealPanel, m_fullRealVolumePanel, static_cast<VisualComponent*>(m_fullListBox),
                                m_fullChartPanel, m_fullVolumePanel, m_halfRealPanel, m_halfChartPanel })
        SetControlVisible(c, false);
}

template<class Bar>
void BigKFrameUI<Bar>::ShowPeriodButtons(bool show)
{
    for (VCButton* b : m_typeButtons)
        SetControlVisible(b, show);
}

template<class Bar>
void BigKFrameUI<Bar>::ShowMinuteButtons(bool show)
{
    for (VCButton* b : m_minuteButtons)
        SetControlVisible(b, show);
}

template<class Bar>
void BigKFrameUI<Bar>::ShowOverlayBoxes(bool show)
{
    for (VCCheckBox* b : m_checkBoxes)
        SetControlVisible(b, show);
}

template<class Bar>
void BigKFrameUI<Bar>::LayOutOverlayBoxes()
{
    // In a row from the first box, each caption measured in its own font, a
    // quarter of the left column's inset apart.
    const int32_t gap = LeftOf(m_leftPanel) / 4;
    // Goes from left to right, since each box is placed from the previous one's position and
    // measured width. With a gap of 5, a box at 100 that is 80 wide puts the next at 185. After a
    // missing box the next keeps its own place.
    for (int32_t k = 0; k < kOverlayBoxes; ++k) {
        VCCheckBox* box = m_checkBoxes[k];
        if (!box)
            continue;
        box->Update();
        if (k > 0 && m_checkBoxes[k - 1])
            box->Left = m_checkBoxes[k - 1]->Left + gap + m_checkBoxes[k - 1]->GetFullWidth();
    }
}

// Packs the row edge to edge from button 0, which the caller must have placed first.
template<class Bar>
void BigKFrameUI<Bar>::LayOutPeriodButtons()
{
    for (int32_t i = 1; i < kPeriodButtons; ++i)
        if (m_typeButtons[i])
            m_typeButtons[i]->Left = RightOf(m_typeButtons[i - 1]);
}

// Down alone is not enough: ShowNormal hides this button without raising it, so a hidden button
// may still be down from the last full view.
template<class Bar>
bool BigKFrameUI<Bar>::IsFullKLineMode() const { return IsShown(m_fullKButtons[1]) && m_fullKButtons[1]->Down; }

template<class Bar>
bool BigKFrameUI<Bar>::IsFullRealtimeMode() const
{
    return IsShown(m_fullRealButtons[1]) && m_fullRealButtons[1]->Down;
}

// A hidden box counts as off even when it is checked, and so does an index outside the row.
template<class Bar>
bool BigKFrameUI<Bar>::OverlayOn(int32_t box) const
{
    const VCCheckBox* b = box >= 0 && box < kOverlayBoxes ? m_checkBoxes[box] : nullptr;
    return IsShown(b) && b->Checked;
}

template<class Bar>
bigk::OverlaySwitches BigKFrameUI<Bar>::Overlays() const
{
    bigk::OverlaySwitches s;
    s.shortAverages = OverlayOn(0);
    s.longAverages = OverlayOn(1);
    s.ema = OverlayOn(2);
    s.boll1 = OverlayOn(3);
    s.boll2 = OverlayOn(4);
    s.keltner = OverlayOn(5);
    s.sar = OverlayOn(6);
    return s;
}

// Index of the leftmost bar drawn. With 200 bars and 60 visible the result lies between 0 and 140,
// and without a scroll bar it is 140, the newest window. The visible count is clamped to at least
// 1 and at most the bar count first, so the upper limit cannot go negative.
template<class Bar>
int32_t BigKFrameUI<Bar>::FirstVisible() const
{
    if (bars.empty())
        return 0;
    const int32_t n = int32_t(bars.size());
    const int32_t v = std::clamp(visibleBars, 1, n);
    const int32_t position = m_scrollBar ? m_scrollBar->Position : n - v;
    return std::clamp(position, 0, n - v);
}

// Looks at the full panel's visibility only and never gives the half panel. Use ShownKPanel where
// the height of the chart on screen matters.
template<class Bar>
VisualComponent* BigKFrameUI<Bar>::ShownChartPanel() const
{
    return IsShown(m_fullChartPanel) ? m_fullChartPanel : m_chartPanel;
}

// The K-line panel now on screen: full, then half when the lower chart is collapsed, then normal.
// The cursor takes its height from here.
template<class Bar>
VisualComponent* BigKFrameUI<Bar>::ShownKPanel() const
{
    if (IsFullKLineMode() && m_fullChartPanel)
        return m_fullChartPanel;
    if (IsShown(m_halfChartPanel))
        return m_halfChartPanel;
    return m_chartPanel;
}

template<class Bar>
VisualComponent* BigKFrameUI<Bar>::ShownRealtimePanel() const
{
    if (IsFullRealtimeMode() && m_fullRealPanel)
        return m_fullRealPanel;
    if (IsShown(m_halfRealPanel))
        return m_halfRealPanel;
    return m_realTimePanel;
}

// The kind buttons a period offers, in display order. Screens without institutional data lose the
// institutional kinds, and a period that is neither minute nor day gets the week and month table.
template<class Bar>
std::vector<int32_t> BigKFrameUI<Bar>::KindsOfPeriod(int32_t period) const
{
    std::vector<int32_t> kinds;
    auto take = [&](const auto& table) {
        for (int32_t kind : table)
            if (variant.institutions || !IsInstitutionKind(kind))
                kinds.push_back(kind);
    };
    if (period == PeriodMinute)
        take(kMinuteKinds);
    else if (period == PeriodDay)
        take(kDayKinds);
    else
        take(kWeekMonthKinds);
    return kinds;
}

// Display modes.

template<class Bar>
void BigKFrameUI<Bar>::ShowNormal()
{
    // Must be read before HideFullPanels hides the panel, or the bar count below would not be
    // halved.
    const bool leavingFullKLine = IsShown(m_fullChartPanel);
    SetControlVisible(m_fullBgBasePanel, false);
    SetControlVisible(m_fullBgPanel, false);
    HideFullPanels();
    for (VCHTMLViewer* v : { m_descriptions[0], m_descriptions[1], m_rDescriptions[0], m_rDescriptions[1] })
        SetControlVisible(v, true);
    ShowPeriodButtons(true);
    ShowMinuteButtons(true);
    HideKindButtons();
    for (VCButton* b : m_arrowButtons)
        SetControlVisible(b, false);
    // The full view shows twice as many bars, so leaving it halves the count: 60 becomes 120 on
    // entering and 60 again here. The number goes through pendingVisibleBars because SelectPeriod
    // would otherwise reset the window to its default.
    pendingVisibleBars = leavingFullKLine ? visibleBars / 2 : visibleBars;
    SetControlVisible(m_normalButton, false);
    SetControlVisible(m_fullRealButtons[1], false);
    SetControlVisible(m_fullKButtons[1], false);
    ShowOverlayBoxes(false);
    SetControlVisible(m_fullRealButtons[0], true);
    SetControlVisible(m_fullKButtons[0], true);
    if (m_scrollBar) {
        m_scrollBar->Left = LeftOf(m_rightPanel);
        m_scrollBar->Width = WidthOf(m_rightPanel);
        SetControlVisible(m_scrollBar, true);
    }
    // Only the normal view's two arrows are shown. SelectPeriod tells the modes apart by whether
    // the full K-line arrow is visible.
    SetControlVisible(m_arrowButtons[ArrowRealtime], true);
    SetControlVisible(m_arrowButtons[ArrowKLine], true);
    ApplyArrow(ArrowRealtime);
    // The full K-line view moved these controls to its own chart's left edge, so they are brought
    // back to the normal chart here.
    const int32_t x = LeftOf(m_chartPanel);
    for (VisualComponent* c : { static_cast<VisualComponent*>(m_checkBoxes[0]),
                                static_cast<VisualComponent*>(m_kindButtons[0]),
                                static_cast<VisualComponent*>(m_typeButtons[0]),
                                static_cast<VisualComponent*>(m_descriptions[0]),
                                static_cast<VisualComponent*>(m_descriptions[1]) })
        if (c)
            c->Left = x;
    for (VCHTMLViewer* v : m_descriptions)
        if (v)
            v->Width = RightOf(m_rightPanel) - x;
    // Has to follow the move of the first period button, from which the row is packed.
    LayOutPeriodButtons();
    // Goes through the normal selection path, so the bars are dropped and the period is loaded
    // again. The clamp keeps an out-of-range periodType from indexing outside the row.
    SelectPeriod(m_typeButtons[std::clamp(periodType, 0, kPeriodButtons - 1)]);
}

template<class Bar>
void BigKFrameUI<Bar>::ShowFullRealtime()
{
    // Copies the trades only on entering, while the full list is still hidden. ColumnGeometry
    // calls this method again on a resize, and the list then keeps its own rows.
    if (m_fullListCopiesTrades && m_fullListBox && m_matchListBox && !m_fullListBox->Visible)
        m_fullListBox->SetItems(m_matchListBox->Items);
    // Coming from the full K-line view, the doubled bar count is undone here, since no period is
    // selected on this path. HideFullPanels then hides that chart, so a repeated call does not
    // halve again.
    if (IsShown(m_fullChartPanel))
        visibleBars /= 2;
    SetControlVisible(m_fullBgBasePanel, true);
    SetControlVisible(m_fullBgPanel, true);
    HideFullPanels();
    ShowPeriodButtons(false);
    ShowMinuteButtons(false);
    HideKindButtons();
    for (VCButton* b : m_arrowButtons)
        SetControlVisible(b, false);
    SetControlVisible(m_normalButton, true);
    SetControlVisible(m_rDescriptions[0], true);
    SetControlVisible(m_rDescriptions[1], true);
    SetControlVisible(m_descriptions[0], false);
    SetControlVisible(m_descriptions[1], false);
    ShowOverlayBoxes(false);
    SetControlVisible(m_scrollBar, false);
    SetControlVisible(m_fullRealButtons[0], false);
    SetControlVisible(m_fullKButtons[0], false);
    // The button of the current mode is held down and cannot be clicked, while the other one is
    // raised and clickable. IsFullRealtimeMode reads this Down state, so it must be set along with
    // the panels.
    if (VCButton* b = m_fullRealButtons[1]) {
        SetControlVisible(b, true);
        b->Down = true;
        b->Pickable = false;
    }
    if (VCButton* b = m_fullKButtons[1]) {
        SetControlVisible(b, true);
        b->Down = false;
        b->Pickable = true;
    }
    SetControlVisible(m_arrowButtons[ArrowFullRealtime], true);
    SetControlVisible(m_fullRealPanel, true);
    SetControlVisible(m_fullRealVolumePanel, true);
    SetControlVisible(m_fullListBox, true);
    // Last, because it picks the panel heights and hides the trade list again when the arrow is
    // down.
    ApplyArrow(ArrowFullRealtime);
}

template<class Bar>
void BigKFrameUI<Bar>::ShowFullKLine()
{
    // Read before the panels are hidden. A resize calls this method while the full view is already
    // on, and without the test each resize would double the number of bars.
    const bool wasFullKLine = IsShown(m_fullChartPanel);
    SetControlVisible(m_fullBgBasePanel, true);
    SetControlVisible(m_fullBgPanel, true);
    HideFullPanels();
    SetControlVisible(m_descriptions[0], true);
    SetControlVisible(m_descriptions[1], true);
    SetControlVisible(m_rDescriptions[0], false);
    SetControlVisible(m_rDescriptions[1], false);
    ShowPeriodButtons(true);
    ShowMinuteButtons(true);
    HideKindButtons();
    for (VCButton* b : m_arrowButtons)
        SetControlVisible(b, false);
    SetControlVisible(m_normalButton, true);
    ShowOverlayBoxes(false);
    SetControlVisible(m_fullRealButtons[0], false);
    SetControlVisible(m_fullKButtons[0], false);
    if (VCButton* b = m_fullRealButtons[1]) {
        SetControlVisible(b, true);
        b->Down = false;
        b->Pickable = true;
    }
    if (VCButton* b = m_fullKButtons[1]) {
        SetControlVisible(b, true);
        b->Down = true;
        b->Pickable = false;
    }
    // The first box, kind and period button move to the full chart's edge, and the rest of each
    // row follows from them when the period is selected.
    const int32_t x = LeftOf(m_fullChartPanel);
    for (VisualComponent* c : { static_cast<VisualComponent*>(m_checkBoxes[0]),
                                static_cast<VisualComponent*>(m_kindButtons[0]),
                                static_cast<VisualComponent*>(m_typeButtons[0]) })
        if (c)
            c->Left = x;
    SetControlVisible(m_arrowButtons[ArrowFullKLine], true);
    SetControlVisible(m_fullChartPanel, true);
    SetControlVisible(m_fullVolumePanel, true);
    for (VCHTMLViewer* v : m_descriptions)
        if (v) {
            v->Left = x;
            v->Width = RightOf(m_fullBgPanel) - x;
        }
    // In this view the bar spans both columns, from the left panel's left edge to the right
    // panel's right edge. ShowNormal narrows it to the right column again.
    if (m_scrollBar) {
        m_scrollBar->Left = LeftOf(m_leftPanel);
        m_scrollBar->Width = RightOf(m_rightPanel) - LeftOf(m_leftPanel);
        SetControlVisible(m_scrollBar, true);
    }
    // Doubles the window only on entry, for example from 60 to 120 bars. SelectPeriod takes the
    // number over, and FitWindowToBars later limits it to the bars loaded.
    pendingVisibleBars = wasFullKLine ? visibleBars : 2 * visibleBars;
    LayOutPeriodButtons();
    SelectPeriod(m_typeButtons[std::clamp(periodType, 0, kPeriodButtons - 1)]);
}

// Arrow buttons.

template<class Bar>
void BigKFrameUI<Bar>::OnArrowButton(VisualComponent* button)
{
    const int32_t i = IndexIn(m_arrowButtons, button);
    if (i >= 0)
        ApplyArrow(i);
}

// Lays out one column to match its arrow's Down state. It reads the state and never flips it, so
// the modes and the resize can call it as often as they like. The panel heights must be set
// before, since the positions here are derived from them.
template<class Bar>
void BigKFrameUI<Bar>::ApplyArrow(int32_t i)
{
    VCButton* arrow = m_arrowButtons[i];
    if (!arrow)
        return;
    const bool down = arrow->Down;
    // Normal and full view have one arrow each per column, two slots apart: 0 pairs with 2 and 1
    // with 3. Copying the state keeps a column collapsed when the mode changes.
    const int32_t partner = i < 2 ? i + 2 : i - 2;
    SetDown(m_arrowButtons[partner], down);
    switch (i) {
    case ArrowRealtime:
        for (VisualComponent* c : { m_realTimePanel, static_cast<VisualComponent*>(m_matchListBox), m_halfRealPanel })
            SetControlVisible(c, false);
        SetControlVisible(m_realVolumePanel, true);
        if (down) {
            SetControlVisible(m_halfRealPanel, true);
            // The intraday volume shares the price panel's area and is aligned to its bottom, so
            // it has to move when the other price panel takes over.
            if (m_realVolumePanel)
                m_realVolumePanel->Top = BottomOf(m_halfRealPanel) - m_realVolumePanel->Height;
            // Collapsed, the arrow sits at the bottom of the column, and otherwise directly above
            // the trade list. The legend placed after the branches rests on top of the arrow in
            // both cases.
            arrow->Top = BottomOf(m_leftPanel) - arrow->Height;
        } else {
            SetControlVisible(m_realTimePanel, true);
            SetControlVisible(m_matchListBox, true);
            if (m_realVolumePanel)
                m_realVolumePanel->Top = BottomOf(m_realTimePanel) - m_realVolumePanel->Height;
            arrow->Top = TopOf(m_matchListBox) - arrow->Height;
        }
        if (m_rDescriptions[1])
            m_rDescriptions[1]->Top = arrow->Top - m_rDescriptions[1]->Height;
        break;
    case ArrowKLine:
    case ArrowFullKLine: {
        const bool full = i == ArrowFullKLine;
        // Everything that either state uses is hidden first, so the branches below only need to
        // show their own controls.
        for (VisualComponent* c : { m_chartPanel, m_volumePanel, m_halfChartPanel,
                                    static_cast<VisualComponent*>(m_descriptions[1]) })
            SetControlVisible(c, false);
        if (full)
            for (VisualComponent* c : { m_fullRealPanel, m_fullRealVolumePanel,
                                        static_cast<VisualComponent*>(m_fullListBox), m_fullChartPanel,
                                        m_fullVolumePanel })
                SetControlVisible(c, false);
        if (down) {
            if (full) {
                // The full chart has no height of its own: it takes the half chart's when
                // collapsed and the normal chart's when open. Those two must therefore be sized
                // even while hidden.
                if (m_fullChartPanel)
                    m_fullChartPanel->Height = HeightOf(m_halfChartPanel);
                SetControlVisible(m_fullChartPanel, true);
            } else {
                SetControlVisible(m_halfChartPanel, true);
            }
            // Leaves room for the scroll bar: a column ending at 700 with a 16 high bar and a 20
            // high arrow puts the arrow at 664.
            arrow->Top = BottomOf(m_rightPanel) - HeightOf(m_scrollBar) - arrow->Height;
            // The kind buttons choose the lower chart, which is not on screen in the collapsed
            // state.
            HideKindButtons();
        } else {
            if (full) {
                if (m_fullChartPanel)
                    m_fullChartPanel->Height = HeightOf(m_chartPanel);
                SetControlVisible(m_fullChartPanel, true);
                SetControlVisible(m_fullVolumePanel, true);
            } else {
                SetControlVisible(m_chartPanel, true);
                SetControlVisible(m_volumePanel, true);
            }
            SetControlVisible(m_descriptions[1], true);
            arrow->Top = TopOf(m_descriptions[1]) - arrow->Height;
            ShowSubChartButtons();
        }
        // The overlay boxes go into a band as high as the bottom panel, directly above the arrow,
        // set in by half of what a kind button leaves free. With the arrow at 500, a band of 30
        // and buttons of 20, the boxes get Top 475.
        const int32_t band = HeightOf(m_bottomPanel);
        const int32_t kindHeight = HeightOf(m_kindButtons[full ? 3 : 1]);
        for (VCCheckBox* b : m_checkBoxes)
            if (b)
                b->Top = arrow->Top - band + (band - kindHeight) / 2;
        break;
    }
    case ArrowFullRealtime:
        for (VisualComponent* c :
             { m_fullRealPanel, m_fullRealVolumePanel, static_cast<VisualComponent*>(m_fullListBox), m_fullChartPanel,
               m_fullVolumePanel, m_realTimePanel, static_cast<VisualComponent*>(m_matchListBox), m_halfRealPanel })
            SetControlVisible(c, false);
        // As in the K-line column, the full panel borrows its height from the normal view's
        // panels. The volume strip is then aligned to the new bottom edge.
        if (m_fullRealPanel)
            m_fullRealPanel->Height = down ? HeightOf(m_halfRealPanel) : HeightOf(m_realTimePanel);
        SetControlVisible(m_fullRealPanel, true);
        SetControlVisible(m_fullRealVolumePanel, true);
        if (m_fullRealVolumePanel)
            m_fullRealVolumePanel->Top = BottomOf(m_fullRealPanel) - m_fullRealVolumePanel->Height;
        if (down) {
            arrow->Top = BottomOf(m_leftPanel) - arrow->Height;
        } else {
            SetControlVisible(m_fullListBox, true);
            arrow->Top = TopOf(m_fullListBox) - arrow->Height;
        }
        if (m_rDescriptions[1])
            m_rDescriptions[1]->Top = arrow->Top - m_rDescriptions[1]->Height;
        break;
    default: break;
    }
}

// Period, minute and kind buttons.

template<class Bar>
void BigKFrameUI<Bar>::SelectPeriod(VisualComponent* button)
{
    const int32_t i = IndexIn(m_typeButtons, button);
    for (VCButton* b : m_typeButtons)
        if (b != button)
            SetDown(b, false);
    if (i >= 0) {
        periodType = i;
        // Without a kept view, FitWindowToBars moves the window to the newest bars once they are
        // there.
        keepView = false;
        // The bars and m_atr10 go together, because the indicator passes are given both.
        bars.clear();
        m_atr10.clear();
        SetDown(m_typeButtons[i], true);
        // A provisional width of 45 slots across the panel, so 900 pixels give 20 each.
        // FitWindowToBars replaces it once bars are loaded.
        barStep = float(WidthOf(m_chartPanel)) / 45.0f;
        cursorOn = false;
        SetControlVisible(m_lockButton, false);
        ShowMinuteButtons(false);
        HideKindButtons();
        ShowOverlayBoxes(false);
        SetControlVisible(m_chartPanel, false);
        // A count left by a mode change is used once and then zeroed, so a later click on a period
        // button starts with the default window.
        visibleBars = pendingVisibleBars > 0 ? pendingVisibleBars : kFirstVisibleBars;
        pendingVisibleBars = 0;
        loadedPeriodType = periodType;

        const int32_t gap = LeftOf(m_leftPanel) / 4;
        for (VCCheckBox* box : m_checkBoxes)
            SetControlVisible(box, true);
        LayOutOverlayBoxes();
        if (m_lockButton)
            m_lockButton->Top = TopOf(m_chartPanel) - m_lockButton->Height;
        SetControlVisible(m_bottomPanel, true);
        SetControlVisible(m_descriptions[0], true);
        SetControlVisible(m_descriptions[1], true);
        if (m_dateLabel)
            m_dateLabel->Top = BottomOf(m_chartPanel);
        if (m_xPanel)
            m_xPanel->Top = BottomOf(m_chartPanel);
        if (m_xLabel)
            m_xLabel->Top = BottomOf(m_xPanel) - m_xLabel->Height;
        ShowSubChartButtons();
        // Packs only the kinds this period offers and skips buttons the layout lacks. The first
        // one keeps its place. With a gap of 5, a button at 100 that is 60 wide puts the next at
        // 165.
        VCButton* before = nullptr;
        for (int32_t kind : KindsOfPeriod(periodType)) {
            VCButton* b = m_kindButtons[kind];
            if (!b)
                continue;
            if (before)
                b->Left = before->Left + gap + before->Width;
            before = b;
        }
        SetControlVisible(m_chartPanel, true);
        LoadSelectedPeriod();
    }
    // The steps above show the normal chart and the kind buttons whatever the mode or collapse
    // state is, so the arrows must be applied after them to hide what does not belong. The visible
    // full K-line arrow tells which layout is on.
    if (IsShown(m_arrowButtons[ArrowFullKLine])) {
        ApplyArrow(ArrowFullKLine);
    } else {
        ApplyArrow(ArrowRealtime);
        ApplyArrow(ArrowKLine);
    }
}

// Switches the bar length within the minute period. It only records the choice, empties the bars
// and sets minuteReload; the loading itself is not started here.
template<class Bar>
void BigKFrameUI<Bar>::SelectMinutePeriod(VisualComponent* button)
{
    const int32_t i = IndexIn(m_minuteButtons, button);
    for (VCButton* b : m_minuteButtons)
        if (b != button)
            SetDown(b, false);
    if (i < 0)
        return;
    SetDown(m_minuteButtons[i], true);
    int32_t minutes = 0;
    // The bar length is the number at the start of the button's caption, so changing a caption in
    // the layout also changes the bars.
    ParseIntPrefix(m_minuteButtons[i]->Caption, minutes);
    SetMinuteBars(minutes);
    minuteIndex = i;
    minuteReload = true;
    bars.clear();
    m_atr10.clear();
}

// Changes which lower chart is drawn and refreshes the legends. No bars are loaded, since each
// record already holds the values of all indicators. A sender outside the row leaves the current
// kind as it was.
template<class Bar>
void BigKFrameUI<Bar>::SelectSubChart(VisualComponent* button)
{
    const int32_t n = IndexIn(m_kindButtons, button);
    for (VCButton* b : m_kindButtons)
        SetDown(b, false);
    if (n < 0)
        return;
    subChartKind = n;
    SetDown(m_kindButtons[n], true);
    RefreshLegends();
}

// Only shows buttons and never hides any, so after a change of period HideKindButtons has to run
// first, or kinds of the old period would stay on screen.
template<class Bar>
void BigKFrameUI<Bar>::ShowSubChartButtons()
{
    for (int32_t kind : KindsOfPeriod(periodType))
        SetControlVisible(m_kindButtons[kind], true);
}

template<class Bar>
void BigKFrameUI<Bar>::OnOverlayCheckBox()
{
    // The scale is computed anew because the set of visible curves has changed.
    ComputeKScale();
    RefreshLegends();
}

template<class Bar>
void BigKFrameUI<Bar>::OnScrollBar()
{
    // Scrolled away from the right end, the view is kept when bars are refitted. At the end it is
    // not, so the window follows new bars.
    if (m_scrollBar)
        keepView = m_scrollBar->Position < m_scrollBar->Max;
    ComputeKScale();
}

template<class Bar>
void BigKFrameUI<Bar>::OnLockButton()
{
    SetControlVisible(m_lockButton, false);
    cursorOn = false;
    SendMessage(kMsgCursorReleased, 0, 0);
}

// Zooms around the right edge of the window. With 60 bars visible from position 100, a delta of 5
// leaves 55 bars from position 105, and both windows end at bar 160. A negative delta shows more
// bars.
template<class Bar>
void BigKFrameUI<Bar>::OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float delta)
{
    if (bars.empty() || !region)
        return;
    const int32_t n = int32_t(bars.size());
    const int32_t v = visibleBars;
    const int32_t p = m_scrollBar ? m_scrollBar->Position : 0;
    const int32_t t = int32_t(float(v) - delta);
    visibleBars = std::max(t, 0);
    // The count stays between the least window and the number of bars. With fewer bars than the
    // least window, all of them are shown.
    if (n < visibleBars)
        visibleBars = n;
    else if (t <= kLeastVisibleBars - 1)
        visibleBars = std::min(kLeastVisibleBars, n);
    visibleBars = std::max(visibleBars, 1);
    barStep = bar_slots::SlotWidth(float(region->Width), visibleBars, n, kFirstVisibleBars);
    if (m_scrollBar) {
        // Max depends on the new count and is set first, because the position is clamped to it.
        m_scrollBar->Max = std::max(0, n - visibleBars);
        m_scrollBar->Position = std::clamp(p + v - visibleBars, 0, m_scrollBar->Max);
    }
    keepView = true;
    ComputeKScale();
    // The window and the slot width have changed, so another bar may now lie under the pointer.
    // The cursor is picked again from the pointer's position.
    if (cursorOn)
        PointAt(x, y, &BigKFrameUI::PickKBar);
}

// Geometry.

template<class Bar>
void BigKFrameUI<Bar>::OnResize(int32_t width, int32_t height)
{
    // Before the layout is loaded there are no bound controls to arrange.
    if (!IsLoaded())
        return;
    CustomUI::OnResize(width, height);
    // The owner's area (the market frame's content) bounds the screen, so
    // the bottom row stays above the main frame's bottom bar.
    if (m_bgPanel && RequestedWidth() > 0 && RequestedHeight() > 0) {
        m_bgPanel->Width = RequestedWidth();
        m_bgPanel->Height = RequestedHeight();
    }
    // The children are fitted to the background panel's new size, which is then reported as the
    // client size.
    FitToFrame();
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
}

template<class Bar>
void BigKFrameUI<Bar>::FitToFrame()
{
    ColumnGeometry();
}

// Works upward from the bottom of the right column: scroll bar, button row, volume chart, legend,
// arrow, and finally the main chart, which gets the height left over. Each step reads the position
// set just before it, so the order matters. The arrows, the full mode and the scales follow once
// the heights are final.
template<class Bar>
void BigKFrameUI<Bar>::ColumnGeometry()
{
    if (!m_bgPanel || !m_leftBasePanel || !m_leftPanel || !m_rightPanel)
        return;
    // The offset between background and column, negative when the column lies inside. With the
    // background at 50 and 600 high and the column at 55, d is -5 and the column gets 590, which
    // leaves 5 at each end.
    const int32_t d = m_bgPanel->Top - m_leftBasePanel->Top;
    const int32_t baseHeight = m_bgPanel->Height + 2 * d;
    for (VisualComponent* c : { m_leftBasePanel, m_rightBasePanel, m_fullBgBasePanel })
        if (c)
            c->Height = baseHeight;
    const int32_t innerHeight = m_bgPanel->Top + baseHeight - m_leftPanel->Top;
    for (VisualComponent* c : { m_leftPanel, m_rightPanel, m_fullBgPanel })
        if (c)
            c->Height = innerHeight;
    // The half panels fill their column except for the strips around them: the time axis, the
    // arrow, and the legend here or the scroll bar and button row for the K-line.
    if (m_halfRealPanel)
        m_halfRealPanel->Height = BottomOf(m_leftPanel) - m_halfRealPanel->Top - HeightOf(m_xPanel) -
                                  HeightOf(m_arrowButtons[0]) - HeightOf(m_rDescriptions[1]);
    if (m_halfChartPanel)
        m_halfChartPanel->Height = BottomOf(m_rightPanel) - m_halfChartPanel->Top - HeightOf(m_scrollBar) -
                                   HeightOf(m_xPanel) - HeightOf(m_arrowButtons[1]) - HeightOf(m_bottomPanel);
    // Both lists are measured from the normal list's top and end the same inset above the column's
    // bottom.
    for (VCListBox* list : { m_matchListBox, m_fullListBox })
        if (list)
            list->Height = BottomOf(m_leftPanel) + d - TopOf(m_matchListBox);
    if (m_scrollBar)
        m_scrollBar->Top = BottomOf(m_rightPanel) - m_scrollBar->Height;
    if (m_bottomPanel)
        m_bottomPanel->Top = TopOf(m_scrollBar) - m_bottomPanel->Height;
    const int32_t g = (LeftOf(m_kindButtons[0]) - m_rightPanel->Left) / 2;
    // Only visible buttons are packed, each after the last one shown, so kinds the period does not
    // offer leave no hole in the row.
    VCButton* lastShown = m_kindButtons[0];
    for (int32_t k = 0; k < kKindButtons; ++k) {
        VCButton* b = m_kindButtons[k];
        if (!b)
            continue;
        b->Top = TopOf(m_bottomPanel) + (HeightOf(m_bottomPanel) - b->Height) / 2;
        if (k > 0 && b->Visible) {
            b->Left = RightOf(lastShown) + g;
            lastShown = b;
        }
    }
    // The full volume panel is placed by the normal panel's height, so both begin at the same line
    // above the button row.
    for (VisualComponent* c : { m_volumePanel, m_fullVolumePanel })
        if (c)
            c->Top = TopOf(m_bottomPanel) - HeightOf(m_volumePanel);
    if (m_descriptions[1])
        m_descriptions[1]->Top = TopOf(m_volumePanel) - m_descriptions[1]->Height;
    if (m_arrowButtons[1])
        m_arrowButtons[1]->Top = TopOf(m_descriptions[1]) - m_arrowButtons[1]->Height;
    const int32_t band = HeightOf(m_bottomPanel);
    for (VCCheckBox* b : m_checkBoxes)
        if (b)
            b->Top = TopOf(m_arrowButtons[1]) - band + (band - HeightOf(m_kindButtons[0])) / 2;
    // What is left between the chart's top and the arrow after the time axis and the overlay band:
    // with the arrow at 500, the top at 100, an axis of 20 and a band of 30, the chart is 350
    // high.
    if (m_chartPanel)
        m_chartPanel->Height = TopOf(m_arrowButtons[1]) - m_chartPanel->Top - HeightOf(m_xPanel) - band;
    if (m_resizeLaysOutOverlays) {
        // Scaling put every box back where the layout has them all, at the
        // first one's place.
        if (m_checkBoxes[0])
            m_checkBoxes[0]->Left = LeftOf(IsShown(m_fullChartPanel) ? m_fullChartPanel : m_chartPanel);
        LayOutOverlayBoxes();
    }
    // The arrows' own positions, the legends and the borrowed full heights depend on the sizes
    // just set, so each visible arrow is applied again in its current state.
    for (int32_t i = 0; i < kArrowButtons; ++i)
        if (IsShown(m_arrowButtons[i]))
            ApplyArrow(i);
    if (visibleBars > 0)
        barStep = bar_slots::SlotWidth(float(WidthOf(m_chartPanel)), visibleBars, int32_t(bars.size()),
                                          kFirstVisibleBars);
    // A full mode is entered again to take over the new sizes. For the K-line this runs through
    // SelectPeriod, so a resize in that mode also reloads the bars.
    if (IsShown(m_fullKButtons[1]) && m_fullKButtons[1]->Down)
        ShowFullKLine();
    if (IsShown(m_fullRealButtons[1]) && m_fullRealButtons[1]->Down)
        ShowFullRealtime();
    // The scales come last, when the panel heights no longer change.
    BuildRealtimeScale();
    ComputeKScale();
}


template<class Bar>
void BigKFrameUI<Bar>::FitDetachedWindow(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    FillDetachedWindow(*this, width, height, m_bgPanel);
    FitToFrame();
}

// The cursors.

template<class Bar>
void BigKFrameUI<Bar>::PointAt(int32_t x, int32_t y, void (BigKFrameUI::*pick)())
{
    pointerX = x;
    pointerY = y;
    (this->*pick)();
}

template<class Bar>
void BigKFrameUI<Bar>::OnKChartPointerMove(VisualComponent*, int32_t x, int32_t y)
{
    if (cursorOn)
        PointAt(x, y, &BigKFrameUI::PickKBar);
}

// The first double click sets the cursor and the next one releases it. Releasing also drops the
// kept view, so the next refit returns to the newest bars.
template<class Bar>
void BigKFrameUI<Bar>::OnKChartDoubleClick(VisualComponent*, int32_t, int32_t x, int32_t y)
{
    if (cursorOn) {
        cursorOn = false;
        keepView = false;
        OnKCursorReleased();
        RefreshLegends();
        return;
    }
    PointAt(x, y, &BigKFrameUI::PickKBar);
}

template<class Bar>
void BigKFrameUI<Bar>::PickKBar()
{
    if (bars.empty()) {
        SetControlVisible(m_lockButton, false);
        return;
    }
    // visibleBars may exceed what is loaded: with 30 bars and a window of 60 only 30 slots can be
    // picked, and the empty space beside them cannot.
    const int32_t count = std::min(visibleBars, int32_t(bars.size()) - FirstVisible());
    const int32_t i = PickWindowBar(pointerX, barStep, count);
    if (i < 0)
        return;
    cursorOn = true;
    // The index counts from the left edge of the window, not from the first bar loaded. It must be
    // added to FirstVisible() to reach a bar, so scrolling puts the same cursor on another bar.
    kCursorIndex = i;
    SelectKBar();
}

// Turns the window index into a bar index: cursor 7 in a window starting at bar 140 gives 147.
// When that lies outside the bars the result is false and place is left untouched, though index
// has been written.
template<class Bar>
bool BigKFrameUI<Bar>::PlaceKCursorNow(int32_t& index, bigk::KCursorPlace& place) const
{
    index = FirstVisible() + kCursorIndex;
    if (index < 0 || size_t(index) >= bars.size())
        return false;
    const Bar& bar = bars[size_t(index)];
    place = PlaceKCursor(bar.close, bar.longLabel, kCursorIndex, barStep, kScale, HeightOf(ShownKPanel()));
    return true;
}

// The filler copies the general state, and the cursor fields are set after it so that the caller's
// place is the one drawn.
template<class Bar>
bigk::ChartState<Bar> BigKFrameUI<Bar>::ChartStateWith(const bigk::KCursorPlace& cursor) const
{
    bigk::ChartState<Bar> s;
    bigk::ChartStateFiller::Fill(*this, s);
    s.cursorX = cursor.x;
    s.cursorY = cursor.y;
    s.cursorPrice = cursor.price;
    s.cursorDate = cursor.dateText;
    return s;
}

template<class Bar>
void BigKFrameUI<Bar>::OnRealtimePointerMove(VisualComponent*, int32_t x, int32_t y)
{
    if (realtimeCursorOn)
        PointAt(x, y, &BigKFrameUI::PickRealtimeMinute);
}

// Works as a toggle like the K-line's double click, with a cursor state of its own, so both charts
// can show a cursor at once.
template<class Bar>
void BigKFrameUI<Bar>::OnRealtimeDoubleClick(VisualComponent*, int32_t, int32_t x, int32_t y)
{
    if (realtimeCursorOn) {
        realtimeCursorOn = false;
        OnRealtimeCursorReleased();
        return;
    }
    PointAt(x, y, &BigKFrameUI::PickRealtimeMinute);
}

template<class Bar>
void BigKFrameUI<Bar>::PickRealtimeMinute()
{
    // The namespace is needed here: inside the class the plain name would find this method and not
    // the function in bigk.
    const int32_t i =
        bigk::PickRealtimeMinute(intradayMinutes, pointerX, WidthOf(ShownRealtimePanel()), SessionSeconds());
    if (i >= 0)
        SelectRealtimeMinute(i);
}

// Returns false when the cursor is off or the key gives no step, which tells the caller that the
// key was not used here.
template<class Bar>
bool BigKFrameUI<Bar>::StepRealtimeCursor(int32_t key)
{
    KeyedMinute keyed;
    if (!realtimeCursorOn || !keyed.Step(key, realtimeCursorIndex, int32_t(intradayMinutes.size())))
        return false;
    SelectRealtimeMinute(keyed.Minute());
    return true;
}

// The bars and their indicators.

template<class Bar>
bigk::IndicatorOptions BigKFrameUI<Bar>::IndicatorOptionsNow() const
{
    bigk::IndicatorOptions options;
    // Without a data center the options keep their default edition.
    if (GameCenter* center = Center())
        options.edition = center->edition;
    return options;
}

template<class Bar>
void BigKFrameUI<Bar>::ComputeIndicators()
{
    if (!bars.empty())
        bigk::ComputeIndicators(bars, m_atr10, IndicatorOptionsNow());
}

// Makes a bar from the day's current quote. The date text goes into longLabel, while the date
// field stays empty for the caller to fill if it needs it.
template<class Bar>
Bar BigKFrameUI<Bar>::QuoteBar(const std::string& shortLabel, const std::string& date) const
{
    Bar bar;
    bar.shortLabel = shortLabel;
    bar.longLabel = date;
    std::tie(bar.open, bar.close, bar.high, bar.low) = std::make_tuple(openPrice, lastPrice, dayHigh, dayLow);
    return bar;
}

template<class Bar>
void BigKFrameUI<Bar>::UpdateLastBarIndicators()
{
    // Uses the same options and the same m_atr10 as the full pass, because a different edition
    // here would make the last bar disagree with the ones before it.
    bigk::UpdateLastBarIndicators(bars, m_atr10, IndicatorOptionsNow());
}

// Goes by loadedPeriodType, which SelectPeriod sets when it starts a load, and not by the button
// that is down. An unknown value loads nothing.
template<class Bar>
void BigKFrameUI<Bar>::LoadBarsOfPeriod()
{
    switch (loadedPeriodType) {
    case PeriodMinute: LoadMinuteBars(); break;
    case PeriodDay: LoadDayBars(); break;
    case PeriodWeek: LoadWeekBars(); break;
    case PeriodMonth: LoadMonthBars(); break;
    default: break;
    }
}

// Called once the bars are in place: computes the indicators, limits the window to the bars there
// are and sets the slot width and the scroll range. With 200 bars and 60 visible, Max becomes 140.
template<class Bar>
void BigKFrameUI<Bar>::FitWindowToBars()
{
    if (!bars.empty()) {
        ComputeIndicators();
        RefreshLegends();
        const int32_t n = int32_t(bars.size());
        visibleBars = std::clamp(visibleBars, 1, n);
        barStep = bar_slots::SlotWidth(float(WidthOf(ShownChartPanel())), visibleBars, n, kFirstVisibleBars);
        if (m_scrollBar) {
            m_scrollBar->Max = std::max(0, n - visibleBars);
            // Jumps to the newest bars unless the user has scrolled or zoomed. A kept position is
            // also given up when fewer bars have put it beyond the new end.
            if (!keepView || m_scrollBar->Position > m_scrollBar->Max)
                m_scrollBar->Position = m_scrollBar->Max;
        }
    }
    ComputeKScale();
}

// True only for a result of 0. An unauthorized reply either requests a new data token at once or
// just invalidates the old one, as the caller chooses, and shows no error. Other failures are
// shown only if tell is set.
template<class Bar>
bool BigKFrameUI<Bar>::ReplyCarriesData(int32_t result, bool renewToken, bool tell)
{
    if (result == kHttpUnauthorized) {
        if (GameCenter* center = Center()) {
            if (renewToken)
                center->RequestDataToken(true, ClassName());
            else
                center->InvalidateDataToken();
        }
        return false;
    }
    if (result != 0) {
        if (tell)
            ShowErrorCode(result);
        return false;
    }
    return true;
}

// Drops the bars, the intraday minutes, the trades and the intraday legends. The K-line legends
// and the cursor flags are left alone, so a caller that needs those reset must do it itself.
template<class Bar>
void BigKFrameUI<Bar>::ForgetDay()
{
    bars.clear();
    m_atr10.clear();
    intradayMinutes.clear();
    for (VCListBox* list : { m_matchListBox, m_fullListBox })
        if (list)
            list->SetItems({});
    for (VCHTMLViewer* viewer : m_rDescriptions)
        if (viewer) {
            viewer->Document.clear();
            viewer->UpdateDocument(false, 0);
        }
}

// The painters.

template<class Bar>
void BigKFrameUI<Bar>::PaintMainChart(VisualComponent* panel)
{
    if (panel && !bars.empty()) {
        bigk::ChartState<Bar> state = ChartStateNow();
        // The state object lives for this one paint only, while m_keptMain belongs to the frame,
        // so what the painter stores there is still present at the next paint. The KDJ chart does
        // the same with m_keptKdj.
        state.keptMain = &m_keptMain;
        bigk::PaintMainChart(state, panel);
    }
}

template<class Bar>
void BigKFrameUI<Bar>::PaintVolumeChart(VisualComponent* panel) { bigk::PaintVolumeChart(ChartStateNow(), panel); }
template<class Bar>
void BigKFrameUI<Bar>::PaintKdjChart(VisualComponent* panel)
{
    bigk::ChartState<Bar> state = ChartStateNow();
    state.keptKdj = &m_keptKdj;
    bigk::PaintKdjChart(state, panel);
}
template<class Bar>
void BigKFrameUI<Bar>::PaintMacdChart(VisualComponent* panel) { bigk::PaintMacdChart(ChartStateNow(), panel); }
template<class Bar>
void BigKFrameUI<Bar>::PaintRsiChart(VisualComponent* panel) { bigk::PaintRsiChart(ChartStateNow(), panel); }
template<class Bar>
void BigKFrameUI<Bar>::PaintDmiChart(VisualComponent* panel) { bigk::PaintDmiChart(ChartStateNow(), panel); }
template<class Bar>
void BigKFrameUI<Bar>::PaintAtrChart(VisualComponent* panel) { bigk::PaintAtrChart(ChartStateNow(), panel); }
template<class Bar>
void BigKFrameUI<Bar>::PaintBiasChart(VisualComponent* panel) { bigk::PaintBiasChart(ChartStateNow(), panel); }
template<class Bar>
void BigKFrameUI<Bar>::PaintBreakoutChart(VisualComponent* panel)
{
    bigk::PaintBreakoutChart(ChartStateNow(), panel);
}

void RegisterDetachedBigK(int32_t type, const std::string& className, std::function<CustomUI*()> make, bool activate)
{
    RegisterDetachedMarketScreen(type, className, std::move(make), activate);
}

// The method bodies are in this source file, so the template must be instantiated here for both
// bar records. A screen with another record type would need its own line, or linking would fail.
template class BigKFrameUI<BigKBar>;
template class BigKFrameUI<FutureBigKBar>;
