// The K-line analysis screen's controls: the period and sub-chart choice,
// the two scrolled strips with their arrows and taps, the range scroll bars,
// the wheel zoom, the crosshair and the detached technical view.
#include "screens/kline/AnalyseKUI.h"

#include "chart/BarSlots.h"

#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stockchart/StockChartControls.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"
#include "ui/StripScroll.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns the user's choices and pointer input into view state that painting reads later.
// SelectPeriod drops the old period's bars and crosshair, lays out both strips, starts the new
// period's loading and ends in SelectSubChart. Each strip is a list of items plus a scroll bar,
// and painting and tapping both read that bar's Position. The range bars, the wheel and chart
// drags set the first visible bar and then have the visible ranges recomputed. The crosshair
// handlers store the cursor point and leave picking a bar to PickBarAtCursor.
constexpr int32_t kStartBarWidth = 10;
constexpr int32_t kStartVisibleBars = 60;
constexpr int32_t kFewestZoomSlots = 10;
constexpr float kMinuteFirstPoll = 0.1f;
constexpr int32_t kCheckStrip = 0;
constexpr int32_t kFuncStrip = 1;

// Minute periods are numbered from 0 to kMinutePeriodCount - 1; a negative period is not one.
bool IsMinutePeriod(int32_t period) { return period >= 0 && period < AnalyseKUI::kMinutePeriodCount; }

// The function buttons and overlay boxes each period offers, left to right.
const std::vector<int32_t>& OfferedFuncButtons(int32_t period)
{
    // Each number is both an index into m_funcButtons and the subChartKind that SelectSubChart
    // stores, so it must stay below kFuncButtons. Every list holds 0, the kind SelectPeriod falls
    // back to.
    static const std::vector<int32_t> day = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 };
    static const std::vector<int32_t> weekMonth = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 16 };
    static const std::vector<int32_t> minutes = { 0, 2, 3, 4, 5, 12, 16 };
    if (IsMinutePeriod(period))
        return minutes;
    return period == AnalyseKUI::kDayPeriod ? day : weekMonth;
}

const std::vector<int32_t>& OfferedOverlays(int32_t period)
{
    using K = AnalyseKUI;
    // The values index m_overlayBoxes, and their order here is their order on the strip. Unlike
    // the function buttons, minute periods share the week and month list.
    static const std::vector<int32_t> day = { K::OverlayShort,     K::OverlayLong,      K::OverlayEma,
                                              K::OverlayBoll1,     K::OverlayBoll2,     K::OverlayKeltner,
                                              K::OverlaySar,       K::OverlayMainforce, K::OverlayForeign,
                                              K::OverlayCredit,    K::OverlayFinancing, K::OverlayShortEma,
                                              K::OverlayLongEma,   K::OverlayCalendar,  K::OverlayVolume };
    static const std::vector<int32_t> other = { K::OverlayShort, K::OverlayLong,    K::OverlayEma,
                                                K::OverlayBoll1, K::OverlayBoll2,   K::OverlayKeltner,
                                                K::OverlaySar,   K::OverlayShortEma, K::OverlayLongEma };
    return period == AnalyseKUI::kDayPeriod ? day : other;
}

void CentreVertically(VisualComponent* c, const VisualComponent* panel, const VisualComponent* by)
{
    // The height comes from `by`, which may be another control, so that a whole row can share one
    // Top. A panel at 100 that is 40 high and a `by` 20 high give 110.
    if (c && panel && by)
        c->Top = panel->Top + (panel->Height - by->Height) / 2;
}

// A strip `sum` pixels long in a panel `width` wide: no scrolling when it
// fits; the scroller follows it only when it is longer than the panel.
void SetStripRange(VCScrollBar* bar, UI_ScrollCtrl* scroller, int32_t sum, int32_t width)
{
    if (!bar)
        return;
    // The largest scroll offset: a strip of 500 pixels in a panel of 320 can move by 180.
    const int32_t max = sum - width;
    if (max < 0) {
        bar->Max = bar->Min = bar->Position = 0;
        scroller->SetTarget(nullptr);
        return;
    }
    // Position returns to the start with every layout. An exact fit gives Max 0 and, like a strip
    // that is too short, detaches the scroller.
    bar->Max = max;
    bar->Min = bar->Position = 0;
    scroller->SetTarget(max == 0 ? nullptr : bar);
}

} // namespace

// Pixels from one bar to the next when `shown` slots fill the chart. Before any bars arrive it is
// a plain division, so 600 pixels and 60 slots give 10. It gives 0 without a panel or slots, which
// OnChartDrag checks for before dividing.
float AnalyseKUI::BarSlot(int32_t shown) const
{
    if (!m_chartPanel || shown <= 0)
        return 0;
    const int32_t n = int32_t(bars.size());
    if (n == 0)
        return float(m_chartPanel->Width) / float(shown);
    return bar_slots::SlotWidth(float(m_chartPanel->Width), shown, n, kStartVisibleBars);
}

void AnalyseKUI::SelectPeriod(VisualComponent* button)
{
    // A negative index means no period was chosen, and everything stays as it was.
    const int32_t index = chartcontrols::PressPeriodButton(m_periodButtons, button);
    if (index < 0)
        return;
    periodKind = index;
    barWidth = float(kStartBarWidth);
    visibleMaxVolume = 0;
    priceLabels.clear();
    bars.clear();
    chartcontrols::ClearViewers(m_subDescriptionViewers);
    for (int32_t i = 0; i < 2; ++i) {
        // UpdateStripArrows leaves the arrows alone when a strip cannot scroll, so hiding them
        // here is what keeps them off a short strip.
        ShowControl(m_leftButtons[i], false);
        ShowControl(m_rightButtons[i], false);
    }
    for (VCButton* b : m_funcButtons) {
        if (!b)
            continue;
        // The buttons all share the first one's Left, because their place on the strip lives in
        // StripItem::x and is applied by PaintStrip.
        b->Left = m_funcButtons[0] ? m_funcButtons[0]->Left : b->Left;
        CentreVertically(b, m_bottomPanel, b);
        ShowControl(b, false);
    }
    VCCheckBox* first = m_overlayBoxes[OverlayShort];
    for (VCCheckBox* box : m_overlayBoxes) {
        if (!box)
            continue;
        box->Left = first ? first->Left : box->Left;
        // The first box's height is used for all boxes, so they get the same Top.
        CentreVertically(box, m_checkPanel, first);
        ShowControl(box, false);
    }
    // The chain is stopped for every period but armed again below for day, week and month only;
    // minute periods are polled instead.
    m_chain.Stop();
    ShowControl(m_restoreButton, true);
    reloadPending = false;
    viewHeld = false;
    crosshairOn = false;
    crosshairIndex = -1;
    // This pointer may refer to one of the bars cleared above, so it must not outlive them.
    pendingLegendBar = nullptr;
    visibleBarCount = kStartVisibleBars;
    if (m_scrollBar0)
        m_scrollBar0->Max = m_scrollBar0->Position = 0;
    funcStripItems.clear();
    checkStripItems.clear();
    if (IsMinutePeriod(periodKind))
        ShowControl(m_restoreButton, false);
    // Needs periodKind to be set already, since it picks the lists of offered controls.
    LayoutStrips();
    const std::vector<int32_t>& offered = OfferedFuncButtons(periodKind);
    // The sub-chart survives a change of period if the new one offers it. Kind 9 on the day chart
    // becomes 0 on the week chart, while kind 12 stays.
    if (std::find(offered.begin(), offered.end(), subChartKind) == offered.end())
        subChartKind = 0;
    if (IsMinutePeriod(periodKind)) {
        ArmMinutePolls(kMinuteFirstPoll);
    } else {
        const ChainStep firstStep =
            periodKind == kDayPeriod ? DayKLine : periodKind == kWeekPeriod ? WeekKLine : MonthKLine;
        m_chain.Arm(size_t(firstStep), RequestChain::kSoon);
    }
    // No legend is written yet, because ShowLatestLegend returns while there are no bars. The
    // cleared viewers stay empty until data arrives.
    SelectSubChart(m_funcButtons[subChartKind]);
}

// Places the offered controls end to end in strip coordinates, where 0 is the strip's start
// whatever the scroll position. A control that does not exist takes no room.
void AnalyseKUI::LayoutStrips()
{
    const int32_t gap = m_stripGap;
    int32_t sum = 0;
    checkStripItems.clear();
    for (int32_t i : OfferedOverlays(periodKind)) {
        VCCheckBox* box = m_overlayBoxes[i];
        if (!box)
            continue;
        box->Update();
        const int32_t width = box->GetFullWidth();
        checkStripItems.push_back({ sum, width, box });
        // With a gap of 8, boxes 50 and 60 wide start at 0 and 66 and the sum is 142. The space
        // after the last box counts towards the scroll range.
        sum += width + 2 * gap;
    }
    // The overlay strip goes with CustomUI's scroller and m_scrollBar3, the function strip with
    // GetScrollCtrl() and m_scrollBar2. The press, drag and release handlers must keep the same
    // pairs.
    SetStripRange(m_scrollBar3, CustomUI::GetScrollCtrl(), sum, m_checkPanel ? m_checkPanel->Width : 0);
    sum = 0;
    funcStripItems.clear();
    for (int32_t i : OfferedFuncButtons(periodKind)) {
        VCButton* b = m_funcButtons[i];
        if (!b)
            continue;
        funcStripItems.push_back({ sum, b->Width, b });
        sum += b->Width + gap;
    }
    SetStripRange(m_scrollBar2, GetScrollCtrl(), sum, m_bottomPanel ? m_bottomPanel->Width : 0);
}

// Makes `button` the only one pressed and its index the sub-chart. A null or unknown button
// releases them all but keeps subChartKind, and the panels are still refreshed.
void AnalyseKUI::SelectSubChart(VisualComponent* button)
{
    bool fromButton = false;
    for (int32_t i = 0; i < kFuncButtons; ++i) {
        if (!m_funcButtons[i])
            continue;
        const bool pressed = m_funcButtons[i] == button;
        // Down is set outright, so the flip made in ReleaseStrip has no effect on the result:
        // tapping the pressed button leaves it pressed.
        m_funcButtons[i]->Down = pressed;
        if (pressed) {
            subChartKind = i;
            fromButton = true;
        }
    }
    const bool guide = subChartKind == kGuideChart;
    // In full mode the full volume pane stands in for both.
    const bool full = m_fullButton && m_fullButton->Down;
    ShowControl(m_volumePanel, !guide && !full);
    ShowControl(m_guideScrollBar, guide && !full);
    if (fromButton && !guide)
        ShowLatestLegend();
}

void AnalyseKUI::OnOverlayCheckBox()
{
    // The box has already changed its own state here. ReleaseStrip flips a tapped box itself and
    // then runs the same two steps.
    ComputeVisibleRanges();
    ShowLatestLegend();
}

// -- strips

void AnalyseKUI::PaintStrip(const std::vector<StripItem>& items, const VCScrollBar* bar, VisualComponent* panel)
{
    // The panel must exist whenever there are items, since its size is read for each of them.
    const int32_t position = bar ? bar->Position : 0;
    for (const StripItem& item : items) {
        // An item is drawn as soon as part of it is inside. At position 100, an item at 66 that is
        // 60 wide has d = -34 and still shows 26 pixels.
        const int32_t d = item.x - position;
        if (!item.control || d >= panel->Width || d + item.width <= 0)
            continue;
        VisualComponent* c = item.control;
        // The vertical argument is relative to the control's own Top, so it is 0 for a control
        // already centred in this panel.
        c->DrawAt(d, panel->Top + (panel->Height - c->Height) / 2 - c->Top);
    }
}

void AnalyseKUI::PaintFuncStrip(VisualComponent* panel) { PaintStrip(funcStripItems, m_scrollBar2, panel); }

void AnalyseKUI::PaintCheckStrip(VisualComponent* panel) { PaintStrip(checkStripItems, m_scrollBar3, panel); }

void AnalyseKUI::OnFuncStripPress(int32_t x, int32_t y) { GetScrollCtrl()->OnPress(x, y); }

void AnalyseKUI::OnFuncStripDrag(int32_t x, int32_t y) { GetScrollCtrl()->OnDrag(x, y); }

void AnalyseKUI::OnFuncStripRelease(int32_t x, int32_t y) { ReleaseStrip(true, x, y); }

void AnalyseKUI::OnCheckStripPress(int32_t x, int32_t y) { CustomUI::GetScrollCtrl()->OnPress(x, y); }

void AnalyseKUI::OnCheckStripDrag(int32_t x, int32_t y) { CustomUI::GetScrollCtrl()->OnDrag(x, y); }

void AnalyseKUI::OnCheckStripRelease(int32_t x, int32_t y) { ReleaseStrip(false, x, y); }

void AnalyseKUI::ReleaseStrip(bool funcStrip, int32_t x, int32_t y)
{
    // A drag scrolls the strip; only a tap picks.
    if (!strips::ReleaseIsTap(funcStrip ? GetScrollCtrl() : CustomUI::GetScrollCtrl(), x, y))
        return;
    const VCScrollBar* bar = funcStrip ? m_scrollBar2 : m_scrollBar3;
    // Looks up the tap with the same items and position that PaintStrip uses, so what is hit is
    // what was drawn there.
    const StripItem* item = strips::HitAt(funcStrip ? funcStripItems : checkStripItems, bar ? bar->Position : 0, x);
    if (!item)
        return;
    if (funcStrip) {
        if (auto* b = dynamic_cast<VCButton*>(item->control)) {
            b->Down = !b->Down;
            SelectSubChart(b);
        }
    } else if (auto* box = dynamic_cast<VCCheckBox*>(item->control)) {
        box->Checked = !box->Checked;
        ComputeVisibleRanges();
        ShowLatestLegend();
    }
}

void AnalyseKUI::UpdateStripArrows(const VCScrollBar* bar, VCButton* left, VCButton* right)
{
    // Without room to scroll the arrows stay as the period left them.
    if (!bar || bar->Max <= 0)
        return;
    // Each set once to where it ends: run every frame, showing and hiding
    // again would be a change to draw every frame.
    ShowControl(left, bar->Position > 0);
    // At position 0 only the right arrow shows, at Max only the left one, and in between both.
    ShowControl(right, bar->Position < bar->Max);
}

void AnalyseKUI::UpdateFuncStripArrows()
{
    UpdateStripArrows(m_scrollBar2, m_leftButtons[kFuncStrip], m_rightButtons[kFuncStrip]);
}

void AnalyseKUI::UpdateCheckStripArrows()
{
    UpdateStripArrows(m_scrollBar3, m_leftButtons[kCheckStrip], m_rightButtons[kCheckStrip]);
}

// Jumps straight to the start of the strip. Any button other than the function strip's arrow is
// taken as the overlay strip's. The opposite arrow returns with the next UpdateStripArrows.
void AnalyseKUI::OnStripLeft(VisualComponent* button)
{
    VCScrollBar* bar = button == m_leftButtons[kFuncStrip] ? m_scrollBar2 : m_scrollBar3;
    if (bar)
        bar->Position = 0;
    ShowControl(button, false);
}

void AnalyseKUI::OnStripRight(VisualComponent* button)
{
    VCScrollBar* bar = button == m_rightButtons[kFuncStrip] ? m_scrollBar2 : m_scrollBar3;
    if (bar)
        bar->Position = bar->Max;
    ShowControl(button, false);
}

// -- range

void AnalyseKUI::OnRangeScrolled()
{
    if (m_scrollBar0) {
        // Scrolled to the end, the view is no longer held: with Max 180, position 120 holds it and
        // 180 releases it.
        viewHeld = m_scrollBar0->Position < m_scrollBar0->Max;
        if (m_guideScrollBar)
            m_guideScrollBar->Position = m_scrollBar0->Position;
    }
    ComputeVisibleRanges();
}

// The reverse of OnRangeScrolled: the guide's bar drives the main one, and viewHeld is left as it
// is.
void AnalyseKUI::OnGuideScrolled()
{
    // The guide's range is not clamped (a short series gives it a negative
    // end): the first visible bar is.
    if (m_scrollBar0 && m_guideScrollBar)
        m_scrollBar0->Position = std::clamp(m_guideScrollBar->Position, 0, std::max(0, m_scrollBar0->Max));
    ComputeVisibleRanges();
}

void AnalyseKUI::OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float steps)
{
    (void)region;
    if (bars.empty() || !m_chartPanel)
        return;
    const int32_t n = int32_t(bars.size());
    const int32_t first = FirstVisible();
    const int32_t old = visibleBarCount;
    // The number of bars to the right of the view is kept, so zooming moves the left edge. With
    // 200 bars, first 100 and 60 shown, it is 40; 5 steps in show 55 from bar 105, and bar 159
    // stays last.
    const int32_t right = n - (first + old);
    const int32_t wanted = int32_t(float(old) - steps);
    // The series length caps the count before the fewest slots raise it, so
    // a short series zooms in to 10 slots and out to itself.
    int32_t v = std::max(0, wanted);
    // With 200 bars a wanted 4 becomes 10. With 6 bars a wanted 8 becomes 6, but a wanted 4
    // becomes 10, leaving four empty slots.
    if (n < v)
        v = n;
    else if (wanted < kFewestZoomSlots)
        v = kFewestZoomSlots;
    visibleBarCount = v;
    barWidth = BarSlot(v);
    if (m_scrollBar0) {
        // Max must be set before Position is clamped to it; it is 0 when there are more slots than
        // bars.
        m_scrollBar0->Max = std::max(0, n - v);
        m_scrollBar0->Position = std::clamp(n - (right + v), 0, m_scrollBar0->Max);
    }
    if (m_guideScrollBar) {
        m_guideScrollBar->Max = n - v;
        m_guideScrollBar->Position = FirstVisible();
        if (VCDragBar* thumb = m_guideScrollBar->DragBar) {
            // The thumb takes the visible share of the track: 60 of 200 bars on a track of 300
            // give 90. Multiplying first keeps the integer division from losing the fraction.
            thumb->Width = m_guideScrollBar->Width * v / n;
            // A view of the whole series covers the whole track.
            m_guideScrollBar->Color = n - v <= 0 ? thumb->Color : VCColor { 0, 0, 0, 0 };
        }
    }
    viewHeld = true;
    ComputeVisibleRanges();
    // The bars have moved under a still mouse, so the crosshair and the profile tip are worked out
    // again for the same point.
    OnChartMouseMove(x, y);
}

// -- crosshair

void AnalyseKUI::OnChartPress(int32_t, int32_t) { firstAtPress = FirstVisible(); }

void AnalyseKUI::OnChartDrag(int32_t travel)
{
    if (bars.empty() || !m_scrollBar0 || barWidth <= 0)
        return;
    // Dragged right, the older bars come into view.
    const int32_t moved = int32_t(std::lround(float(travel) / barWidth));
    // Counted from the first bar at the press, with `travel` as the whole distance, so rounding
    // does not add up. At 10 pixels a bar, 34 pixels move the view 3 bars, from 100 to 97.
    const int32_t first = std::clamp(firstAtPress - moved, 0, std::max(0, m_scrollBar0->Max));
    if (first == FirstVisible())
        return;
    m_scrollBar0->Position = first;
    OnRangeScrolled();
}

void AnalyseKUI::OnChartClick(int32_t x, int32_t y)
{
    if (crosshairOn) {
        // Must be cleared before ShowLatestLegend, which otherwise returns when the crosshair is
        // on an older bar.
        crosshairOn = false;
        viewHeld = false;
        pendingLegendBar = nullptr;
        ShowLatestLegend();
        return;
    }
    cursorPoint[0] = x;
    cursorPoint[1] = y;
    // Turns the crosshair on only if it finds a bar, so a click beside the bars changes no more
    // than the cursor point.
    PickBarAtCursor();
}

void AnalyseKUI::OnChartMouseMove(int32_t x, int32_t y)
{
    if (crosshairOn) {
        cursorPoint[0] = x;
        cursorPoint[1] = y;
        PickBarAtCursor();
    }
    if (!priceVolumeProfile.empty())
        ShowProfileHover(y);
}

void AnalyseKUI::OpenTechWindow()
{
    // Does nothing without a page frame to give the stock code or without a hook to open the
    // window.
    if (m_pageFrame && GetFrameHooks().openDetachedWindow)
        GetFrameHooks().openDetachedWindow(GameContext::DetachedTech, m_pageFrame->CurrentCode(), std::string());
}
