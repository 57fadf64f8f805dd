// The induction screen's layout and input: the resize rules, the switch and
// function strips with their arrows, the switches kept in the profile, the
// full-height chart, the two drop-down lists, the window's scroll bar, the
// wheel zoom and the cursor's double click.
#include "screens/induction/AnalyseInductionUI.h"

#include "engine/settings/Profile.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/pageframe/DayBarSeries.h"
#include "screens/pageframe/StripTaps.h"
#include "ui/ControlBinding.h"
#include "ui/DetachedWindowFit.h"
#include "ui/StripScroll.h"

#include <algorithm>

namespace {

// Keeps the induction screen's controls, strips and chart window in step with resizing and input.
// OnResize places the panels, then rebuilds switchStrip and functionStrip, the lists that the
// strip painting and tap handlers read afterwards. A tapped switch goes through OnSwitchChanged,
// which stores the states in the profile and starts the countdown that SaveSwitches checks.
// Scrolling, zooming and the double click change windowPinned, visibleCount or the cursor fields,
// and scrolling and zooming then have the scales computed again.
constexpr int32_t kInductionFewestBars = 10;
constexpr int32_t kInductionSwitchStrip = 0;
constexpr int32_t kInductionFunctionStrip = 1;
constexpr char kInductionOn = '1';
constexpr char kInductionOff = '0';
constexpr float kInductionSwitchSaveDelay = 1.0f;

// A missing control counts as an edge or size of 0 in these three helpers, so the layout sums
// below need no null checks of their own.
int32_t InductionBottom(const VisualComponent* c) { return c ? c->Top + c->Height : 0; }
int32_t InductionHeight(const VisualComponent* c) { return c ? c->Height : 0; }
int32_t InductionTop(const VisualComponent* c) { return c ? c->Top : 0; }

// Centres `c` vertically on `on`.
void InductionCentre(VisualComponent* c, const VisualComponent* on)
{
    // With a panel at Top 100 and Height 40, a control 20 high lands at 110, while one 50 high
    // sticks out evenly at 95. The panel must already have its final Top, so each call comes after
    // the move of its panel.
    if (c && on)
        c->Top = on->Top + (on->Height - c->Height) / 2;
}

} // namespace

// The layout runs from the bottom upwards: the filter panel fixes the function strip, and that
// strip fixes how much height the two panes share. Moving a step ahead of the panel it measures
// from would use the position of the previous size.
void AnalyseInductionUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    FitPageToArea(*this, m_bgPanel, width, height);

    const int32_t bottom = InductionBottom(m_bgPanel);
    // Both keep their Top and stretch to the bottom edge. The clamp to 0 stops a very low window
    // from producing a negative height.
    for (VisualComponent* c : { m_itemListPanel, static_cast<VisualComponent*>(m_scrollBar1) })
        if (c)
            c->Height = std::max(0, bottom - c->Top);
    if (m_filterPanel) {
        m_filterPanel->Top = bottom - m_filterPanel->Height;
        InductionCentre(m_scrollBar0, m_filterPanel);
    }
    if (m_funcPanel) {
        m_funcPanel->Top = InductionTop(m_filterPanel) - m_funcPanel->Height;
        InductionCentre(m_leftButtons[kInductionFunctionStrip], m_funcPanel);
        InductionCentre(m_rightButtons[kInductionFunctionStrip], m_funcPanel);
        for (VCButton* b : m_funcButtons)
            InductionCentre(b, m_funcPanel);
    }
    const int32_t dateRows = 2 * InductionHeight(m_dateLabel);
    // The chart and the volume panel get equal halves of what the separator and the date rows
    // leave. With the strip at 700, the chart at 100, a separator of 40 and date rows of 40, each
    // gets (700 - 180) / 2 = 260. The separator then lands at 400 and the volume panel at 440,
    // ending exactly at 700.
    const int32_t paneHeight = std::max(
        0, (InductionTop(m_funcPanel) - (InductionTop(m_chartPanel) + InductionHeight(m_seperatePanel) + dateRows)) / 2);
    for (VisualComponent* c : { m_chartPanel, m_volumePanel })
        if (c)
            c->Height = paneHeight;
    if (m_seperatePanel)
        m_seperatePanel->Top = InductionTop(m_chartPanel) + paneHeight + dateRows;
    if (m_checkPanel)
        m_checkPanel->Top = InductionTop(m_seperatePanel) - m_checkPanel->Height;
    if (m_fullBasePanel)
        m_fullBasePanel->Height = std::max(0, InductionTop(m_filterPanel) - m_fullBasePanel->Top);
    if (m_fullChartPanel)
        m_fullChartPanel->Height = std::max(0, InductionTop(m_filterPanel) - m_fullChartPanel->Top -
                                                   InductionHeight(m_fullButton) - InductionHeight(m_xPanel));
    // The visible full-height base panel tells which mode is on, so a resize in that mode keeps
    // the button above the filter panel instead of above the separator.
    const bool full = m_fullBasePanel && m_fullBasePanel->Visible;
    if (m_fullButton) {
        m_fullButton->Top = (full ? InductionTop(m_filterPanel) : InductionTop(m_seperatePanel)) - m_fullButton->Height;
        // This replaces the Top given from the separator above, and the arrows are centred on the
        // check panel only after it.
        if (m_checkPanel)
            m_checkPanel->Top = m_fullButton->Top;
        for (VCCheckBox* box : m_bitCheckBoxes)
            InductionCentre(box, m_fullButton);
    }
    InductionCentre(m_leftButtons[kInductionSwitchStrip], m_checkPanel);
    InductionCentre(m_rightButtons[kInductionSwitchStrip], m_checkPanel);
    if (m_volumePanel)
        m_volumePanel->Top = InductionBottom(m_seperatePanel);
    if (m_subDescriptionViewers[1])
        m_subDescriptionViewers[1]->Top = InductionTop(m_volumePanel);
    if (m_funcSelectButton) {
        m_funcSelectButton->Top = InductionTop(m_volumePanel);
        InductionCentre(m_funcOpenButton, m_funcSelectButton);
        if (auto* list = dynamic_cast<VCListBox*>(m_funcListBox)) {
            list->Top = InductionBottom(m_funcSelectButton);
            // The list is as tall as its rows together, so an empty list gets height 0.
            list->Height = int32_t(list->Items.size()) * list->ItemHeight;
        }
    }
    if (m_seperatePanel1)
        m_seperatePanel1->Height = InductionHeight(m_bgPanel);

    // The range check comes first because selectedTab indexes the button array directly.
    if (selectedTab >= 0 && selectedTab < kFilterTabs)
        SelectListTab(m_filterButtons[selectedTab]);
    // A resize keeps the number of bars and changes their width: 60 bars go from 10 to 15 pixels
    // when the chart grows from 600 to 900. A count of 0 keeps the old width and avoids the
    // division.
    if (visibleCount > 0)
        barWidth = ChartWidth() / float(visibleCount);
    ComputeScales();
    ShowLastBarLegend();

    // The strip items hold plain pointers to the controls, with x counted from the check panel's
    // left edge.
    switchStrip.clear();
    for (VCCheckBox* box : m_bitCheckBoxes) {
        if (!box)
            continue;
        box->Update();
        switchStrip.push_back({ box->Left - (m_checkPanel ? m_checkPanel->Left : 0),
                                box->GetFullWidth(), box });
    }
    int32_t end = 0;
    // A quarter of the last box's width is added as a margin: x 400 and width 80 end the strip at
    // 500.
    if (!switchStrip.empty())
        end = switchStrip.back().x + (5 * switchStrip.back().width) / 4;
    const int32_t switchMax = strips::SetRange(m_scrollBar2, end, m_checkPanel ? m_checkPanel->Width : 0);
    // Dragging moves the switch strip only when it overflows its panel; otherwise the controller
    // has no bar to move.
    CustomUI::GetScrollCtrl()->SetTarget(switchMax > 0 ? m_scrollBar2 : nullptr);

    functionStrip.clear();
    // Button 0 stays out of the strip. The others are packed by a running x, not by their layout
    // position, with a quarter of their width as gap: three buttons 60 wide start at 0, 75 and
    // 150, and the range ends at 225.
    int32_t fx = 0;
    for (int32_t i = 1; i < kFuncButtons; ++i) {
        VCButton* b = m_funcButtons[i];
        if (!b)
            continue;
        functionStrip.push_back({ fx, b->Width, b });
        fx += (5 * b->Width) / 4;
    }
    strips::SetRange(m_scrollBar3, fx, m_funcPanel ? m_funcPanel->Width : 0);
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
}

// -- strips

void AnalyseInductionUI::PaintSwitchStrip(VisualComponent* panel)
{
    strip_taps::Paint(switchStrip, m_scrollBar2, panel);
}

void AnalyseInductionUI::PaintFunctionStrip(VisualComponent* panel)
{
    strip_taps::Paint(functionStrip, m_scrollBar3, panel);
}

// The qualified call reaches the controller that OnResize targets at the switch bar, not the one
// the function strip's handlers use.
void AnalyseInductionUI::OnSwitchStripPress(int32_t x, int32_t y) { CustomUI::GetScrollCtrl()->OnPress(x, y); }

void AnalyseInductionUI::OnSwitchStripDrag(int32_t x, int32_t y) { CustomUI::GetScrollCtrl()->OnDrag(x, y); }

void AnalyseInductionUI::OnSwitchStripRelease(int32_t x, int32_t y)
{
    // A drag scrolls the strip; only a tap toggles.
    if (strip_taps::ToggleTappedBox(CustomUI::GetScrollCtrl(), switchStrip, m_scrollBar2, x, y))
        OnSwitchChanged();
}

void AnalyseInductionUI::OnFunctionStripPress(int32_t x, int32_t y) { GetScrollCtrl()->OnPress(x, y); }

void AnalyseInductionUI::OnFunctionStripDrag(int32_t x, int32_t y) { GetScrollCtrl()->OnDrag(x, y); }

// The screen's own controller is bound to no bar: the function strip moves
// by its arrows only, so every press selects.
void AnalyseInductionUI::OnFunctionStripRelease(int32_t x, int32_t y)
{
    if (const StripItem* hit = strip_taps::TappedItem(GetScrollCtrl(), functionStrip, m_scrollBar3, x, y))
        OnFunctionButton(hit->control);
}

// The button's place in m_funcButtons is the pane number. A null or foreign control matches
// nothing and changes nothing.
void AnalyseInductionUI::OnFunctionButton(VisualComponent* button)
{
    for (int32_t i = 0; i < kFuncButtons; ++i)
        if (button && m_funcButtons[i] == button)
            SelectLowerPane(i);
}

// Exactly the chosen button is held down, and PaintPanes reads lowerPane for the lower half. An
// index out of range keeps the earlier choice.
void AnalyseInductionUI::SelectLowerPane(int32_t index)
{
    if (index < 0 || index >= kFuncButtons)
        return;
    for (int32_t i = 0; i < kFuncButtons; ++i)
        if (m_funcButtons[i])
            m_funcButtons[i]->Down = i == index;
    lowerPane = index;
}

void AnalyseInductionUI::UpdateSwitchArrows()
{
    strips::UpdateArrows(m_scrollBar2, m_leftButtons[kInductionSwitchStrip], m_rightButtons[kInductionSwitchStrip]);
}

void AnalyseInductionUI::UpdateFunctionArrows()
{
    strips::UpdateArrows(m_scrollBar3, m_leftButtons[kInductionFunctionStrip],
                         m_rightButtons[kInductionFunctionStrip]);
}

// -- switches

void AnalyseInductionUI::OnSwitchChanged()
{
    // One character stands for each box, by index, so ApplySwitchStates can read the text back.
    // With only boxes 0 and 5 on, it begins 100001.
    std::string states(kSwitchBoxes, kInductionOff);
    for (int32_t i = 0; i < kSwitchBoxes; ++i)
        if (SwitchOn(i))
            states[size_t(i)] = kInductionOn;
    // The file goes out a moment after the last toggle (and when the screen
    // hides): a burst of toggles writes it once, never in the toggle's frame.
    if (Profile* profile = Profile::Current) {
        profile->ZorvaSwitchs = states;
        switchSaveCountdown = kInductionSwitchSaveDelay;
    }
    ComputeScales();
    // The legend line depends on the switches, so it is written again, for the cursor's bar while
    // the cursor is on.
    if (cursorMode)
        ShowCursorInfo();
    else
        ShowLastBarLegend();
}

void AnalyseInductionUI::SaveSwitches()
{
    // A countdown of 0 or less means nothing waits to be saved, so repeated calls write the file
    // once per change.
    if (switchSaveCountdown <= 0)
        return;
    switchSaveCountdown = 0;
    if (Profile* profile = Profile::Current)
        profile->Save();
}

void AnalyseInductionUI::ApplySwitchStates(const std::string& states)
{
    // A shorter text leaves the boxes past its end as they are.
    const size_t n = std::min(states.size(), size_t(kSwitchBoxes));
    // Any character other than the on mark switches a box off, and characters beyond the last box
    // are ignored. OnSwitchChanged is not called here, so applying a text starts no save.
    for (size_t k = 0; k < n; ++k)
        if (m_bitCheckBoxes[k])
            m_bitCheckBoxes[k]->Checked = states[k] == kInductionOn;
}

// The button's Down state chooses between the two panes with their function strip and the single
// full-height chart. OnResize later recognises the mode by the base panel shown here.
void AnalyseInductionUI::OnFullButton()
{
    const bool full = m_fullButton && m_fullButton->Down;
    ShowControl(m_chartPanel, !full);
    ShowControl(m_volumePanel, !full);
    ShowControl(m_fullBasePanel, full);
    ShowControl(m_fullChartPanel, full);
    ShowControl(m_funcPanel, !full);
    if (m_fullButton)
        m_fullButton->Top = (full ? InductionBottom(m_fullBasePanel) : InductionTop(m_seperatePanel)) -
                            m_fullButton->Height;
    if (m_checkPanel && m_fullButton)
        m_checkPanel->Top = m_fullButton->Top;
    // The boxes and arrows follow the button's new Top, so they are placed last.
    for (VCCheckBox* box : m_bitCheckBoxes)
        InductionCentre(box, m_fullButton);
    for (VCButton* arrow : { m_leftButtons[kInductionSwitchStrip], m_rightButtons[kInductionSwitchStrip] })
        if (arrow && m_fullButton)
            arrow->Top = m_fullButton->Top + (InductionHeight(m_checkPanel) - arrow->Height) / 2;
}

// -- drop-down lists

void AnalyseInductionUI::OnFuncSelectButton()
{
    if (m_funcOpenButton)
        m_funcOpenButton->Down = !m_funcOpenButton->Down;
    // The open button's state leads and the list follows it; without that button the list stays
    // hidden.
    ShowControl(m_funcListBox, false);
    if (m_funcOpenButton && m_funcOpenButton->Down)
        ShowControl(m_funcListBox, true);
}

void AnalyseInductionUI::OnStrategyButton()
{
    if (!m_groupListBox)
        return;
    // Here the list's own visibility leads, and the open button is set to match.
    const bool show = !m_groupListBox->Visible;
    ShowControl(m_groupListBox, show);
    if (m_openButton)
        m_openButton->Down = show;
}

void AnalyseInductionUI::OnGroupSelected()
{
    auto* list = dynamic_cast<VCListBox*>(m_groupListBox);
    if (!list)
        return;
    // The same row number indexes the list's items and descriptionRows, so both must keep the same
    // order.
    const int32_t r = list->RowIndex;
    if (m_strategyButton && r >= 0 && r < int32_t(list->Items.size()))
        m_strategyButton->Caption = list->Items[size_t(r)];
    ShowControl(list, false);
    if (m_openButton)
        m_openButton->Down = false;
    // Without a valid row the caption stays, but every signal row is hidden. Testing known first
    // also keeps a bad r from indexing descriptionRows.
    const bool known = r >= 0 && r < int32_t(descriptionRows.size());
    for (SignalRow& row : signalRows)
        row.visible = known && row.id == descriptionRows[size_t(r)].signalId;
    LayOutSignalRows();
}

// -- chart navigation

void AnalyseInductionUI::OnChartScroll()
{
    // Any position short of Max pins the window, and scrolling back to Max releases it.
    if (m_scrollBar0)
        windowPinned = m_scrollBar0->Position < m_scrollBar0->Max;
    ComputeScales();
}

void AnalyseInductionUI::OnChartDoubleClick(int32_t x, int32_t y)
{
    // The double click is a toggle. Leaving cursor mode also unpins the window and drops the
    // pending legend bar before the last bar's legend returns.
    if (cursorMode) {
        cursorMode = false;
        windowPinned = false;
        pendingLegendBar.reset();
        ShowLastBarLegend();
        return;
    }
    cursorX = x;
    cursorY = y;
    PlaceCursor();
}

void AnalyseInductionUI::OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float amount)
{
    // The width comes from the region under the wheel, with the chart's width as fallback.
    const float width = float(region ? region->Width : int32_t(ChartWidth()));
    if (!day_series::ZoomOnWheel(int32_t(bars.size()), amount, WindowStart(), kInductionFewestBars, width, m_scrollBar0,
                                 visibleCount, barWidth))
        return;
    // After a zoom the slots have new widths, so the scales come first and the cursor is then
    // placed again at the wheel's position.
    windowPinned = true;
    ComputeScales();
    if (cursorMode) {
        cursorX = x;
        cursorY = y;
        PlaceCursor();
    }
}
