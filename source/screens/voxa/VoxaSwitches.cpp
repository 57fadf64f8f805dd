// The Voxa realtime chart's switches and tabs: full mode, the price-range
// mode, the CDP button, the line options, the previous-day and today level
// rows, the big-order / net-funds tab and the trade / trigger list tab.
#include "screens/voxa/AnalyseVoxaRealtimeChartUI.h"

#include "engine/settings/Profile.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/pageframe/StrategyPageframeUI.h"
#include "screens/voxa/FunnelPickUI.h"
#include "ui/ControlBinding.h"

// Stacks the strip of controls from the y that SwitchFullMode returns: the trigger list panel
// first, the full button right under it, and the rest centred on that button. With row 300, a
// panel 40 high and a button 30 high, the button's Top is 340 and a control 20 high gets 345.
void AnalyseVoxaRealtimeChartUI::LayoutFullMode()
{
    // The callback presses the function tab again from functionTab, and a value other than 1 falls
    // back to the first button.
    const int32_t row = SwitchFullMode(m_fullButton && m_fullButton->Down,
                                       [this] { SelectFunctionTab(m_funcButtons[functionTab == 1 ? 1 : 0]); });
    if (m_triggerListPanel)
        m_triggerListPanel->Top = row;
    if (!m_fullButton)
        return;
    m_fullButton->Top = row + (m_triggerListPanel ? m_triggerListPanel->Height : 0);
    const int32_t top = m_fullButton->Top, h = m_fullButton->Height;
    auto centre = [top, h](VisualComponent* c, int32_t height) {
        if (c)
            c->Top = top + (h - height) / 2;
    };
    for (VisualComponent* c : { static_cast<VisualComponent*>(m_settingButton),
                                static_cast<VisualComponent*>(m_dayButtons[0]),
                                static_cast<VisualComponent*>(m_dayButtons[1]) })
        if (c)
            centre(c, c->Height);
    // The four boxes of a column share the height of the m_lastBoxes one, so they get the same Top
    // and do not jump when one row replaces another.
    for (int32_t k = 0; k < kDayBoxes; ++k) {
        const int32_t boxHeight = m_lastBoxes[k] ? m_lastBoxes[k]->Height : 0;
        for (VCCheckBox* b : { m_lastBoxes[k], m_lastonBoxes[k], m_todayBoxes[k], m_todayonBoxes[k] })
            centre(b, boxHeight);
    }
    const int32_t indexHeight = m_tseBox ? m_tseBox->Height : 0;
    centre(m_tseBox, indexHeight);
    centre(m_otcBox, indexHeight);
}

void AnalyseVoxaRealtimeChartUI::OnLockButtonClick()
{
    crosshairOn = false;
    ShowControl(m_lockButton, false);
}

void AnalyseVoxaRealtimeChartUI::OnModeButtonClick()
{
    // The range goes first, so that the scales are computed with the new mode already applied.
    ApplyRange();
    ComputeScales();
}

void AnalyseVoxaRealtimeChartUI::OnCdpButtonUp()
{
    if (Profile* p = Profile::Current) {
        p->CDPSwitch = CdpDown() ? 1 : 0;
        p->Save();
    }
    ApplyLineSettings();
    // The selection is made again after the line settings change: at the pointer while the
    // crosshair is on, else at the latest bar.
    if (crosshairOn)
        SelectAtPointer();
    else
        SelectLatest();
}

void AnalyseVoxaRealtimeChartUI::OnSettingButtonClick()
{
    if (FunnelPickUI* dialog = GetLineOptionsDialog())
        dialog->ShowModal(true);
}

// Copies the ticks of the main rows to their mirror rows and hides all four rows; the caller then
// shows the one it wants. A mirror without a main box is unticked.
void AnalyseVoxaRealtimeChartUI::CopyDayBoxesToMirrors()
{
    for (int32_t k = 0; k < kDayBoxes; ++k) {
        if (m_lastonBoxes[k])
            m_lastonBoxes[k]->Checked = m_lastBoxes[k] && m_lastBoxes[k]->Checked;
        if (m_todayonBoxes[k])
            m_todayonBoxes[k]->Checked = m_todayBoxes[k] && m_todayBoxes[k]->Checked;
        for (VCCheckBox* b : { m_lastBoxes[k], m_lastonBoxes[k], m_todayBoxes[k], m_todayonBoxes[k] })
            ShowControl(b, false);
    }
}

// Shows one row for the button released: the main row when it is now down, its mirror when it is
// up. Pressing one day lifts the other. A null or foreign button leaves all four rows hidden, but
// the settings are still saved.
void AnalyseVoxaRealtimeChartUI::OnDayButtonUp(VisualComponent* button)
{
    CopyDayBoxesToMirrors();
    for (int32_t day = 0; day < 2; ++day) {
        if (!button || button != m_dayButtons[day])
            continue;
        VCButton* other = m_dayButtons[1 - day];
        const bool down = m_dayButtons[day]->Down;
        if (down && other)
            other->Down = false;
        VCCheckBox* const* row =
            day == 0 ? (down ? m_lastBoxes : m_lastonBoxes) : (down ? m_todayBoxes : m_todayonBoxes);
        for (int32_t k = 0; k < kDayBoxes; ++k)
            ShowControl(row[k], true);
    }
    SaveDaySettings();
}

void AnalyseVoxaRealtimeChartUI::OnDayCheckBoxClick() { SaveDaySettings(); }

void AnalyseVoxaRealtimeChartUI::OnLastonCheckBoxClick() { CopyDayBoxes(0, m_lastBoxes, m_lastonBoxes); }

void AnalyseVoxaRealtimeChartUI::OnTodayonCheckBoxClick() { CopyDayBoxes(1, m_todayBoxes, m_todayonBoxes); }

// Handles a click in a mirror row, which is on show while its day button is up: the button is
// pressed and the ticks go back to the main row. This copy must come before OnDayButtonUp, which
// overwrites the mirrors from the main boxes and would lose the click.
void AnalyseVoxaRealtimeChartUI::CopyDayBoxes(int32_t day, VCCheckBox* const (&boxes)[kDayBoxes],
                                              VCCheckBox* const (&from)[kDayBoxes])
{
    if (m_dayButtons[day])
        m_dayButtons[day]->Down = true;
    for (int32_t k = 0; k < kDayBoxes; ++k)
        if (boxes[k] && from[k])
            boxes[k]->Checked = from[k]->Checked;
    OnDayButtonUp(m_dayButtons[day]);
}

void AnalyseVoxaRealtimeChartUI::SelectFunctionTab(VisualComponent* button)
{
    // A negative index keeps the former tab. The choice is stored even in full mode, where
    // LayoutFullMode's callback can pick it up later.
    if (const int32_t i = StrategyPageframeUI::PressOneOf(m_funcButtons, 2, button); i >= 0)
        functionTab = i;
    // Full mode keeps both panels hidden under the enlarged chart.
    if (m_fullButton && m_fullButton->Down)
        return;
    ShowControl(m_bigPanel, functionTab == 0);
    ShowControl(m_netFundsPanel, functionTab == 1);
}

void AnalyseVoxaRealtimeChartUI::SelectMenuTab(VisualComponent* button)
{
    // Only the first button leads to the detail list; another one, or null, opens the trigger
    // list, whose rows are laid out anew each time.
    for (VCButton* b : m_menuButtons)
        if (b)
            b->Down = button && button == b;
    ShowControl(m_side.detailListBox, false);
    ShowControl(m_itemListPanel, false);
    ShowControl(m_scrollBar1, false);
    ShowControl(m_noneLabel, false);
    if (button && button == m_menuButtons[0]) {
        ShowControl(m_side.detailListBox, true);
        return;
    }
    ShowControl(m_itemListPanel, true);
    ShowControl(m_scrollBar1, true);
    LayoutTriggerRows();
}
