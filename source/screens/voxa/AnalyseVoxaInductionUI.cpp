// The Voxa induction screen's construction, control binding, layout, show
// and the user's actions on the chart window, the switch strip and the two
// choosers; registration of both forms with the page frames.
#include "screens/voxa/AnalyseVoxaInductionUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "engine/settings/Profile.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"
#include "ui/StripScroll.h"

#include <algorithm>
#include <cstdio>

namespace {

// OnSwitchButton counts signalMode through 0, 1 and 2 with this and cuts the button's glyph into
// as many equal frames, so the count and the picture must change together.
constexpr int32_t kVoxaIndSignalModes = 3;
constexpr int32_t kVoxaIndSwitchGap = 16; // between a caption and the next box

} // namespace

// Fills the chain's step table from next, where kSteps stands for "no automatic successor" and is
// turned into RequestChain::kNone. Nothing is requested here; ResetData starts the chain at
// StepCandles on each showing.
AnalyseVoxaInductionUI::AnalyseVoxaInductionUI(ViewPageframeUI* owner)
    : InductionChartScreen("AnalyseVoxaInductionUI", owner, kLegends)
{
    // Signals hand on to corporate data themselves (a step earlier in the
    // frame); breakouts end the chain by building or reloading.
    const Step next[kSteps] = { StepSignals, StepEma, StepBreakouts, kSteps, kSteps };
    std::vector<RequestChain::Step> steps;
    // Each lambda copies s, because the loop variable is gone by the time the chain runs the step.
    // It also holds this, so the chain must not run steps after the screen is destroyed.
    for (int32_t s = 0; s < kSteps; ++s)
        steps.push_back({ 0, [this, s] { return RunStep(Step(s)); },
                          next[s] == kSteps ? RequestChain::kNone : size_t(next[s]) });
    stepChain.SetSteps(std::move(steps));
    stepChain.RetryFailures();
}

AnalyseVoxaInductionUI::~AnalyseVoxaInductionUI() = default;

// Looks controls up by name and hooks their handlers. A name the layout lacks, or a control of
// another type, leaves a null pointer through dynamic_cast, which is why the methods below test a
// control before using it.
void AnalyseVoxaInductionUI::BindControls()
{
    auto any = [this](const std::string& name) { return BindControl(*this, name); };
    auto button = [&](const std::string& name) { return dynamic_cast<VCButton*>(any(name)); };
    auto text = [&](const std::string& name) { return dynamic_cast<VCLabel*>(any(name)); };
    // Comes before the hooks below, which use controls such as m_fullButton and m_funcSelectButton
    // that this method does not assign itself.
    BindSharedControls();
    m_starPanel = any("StarPanel");
    m_goldPanel = any("GoldPanel");
    m_statePanel = any("StatePanel");
    m_switchButton = button("SwitchButton");
    m_infoButton = button("InfoButton");
    m_attackLabel = text("AttackLabel");
    for (int32_t k = 0; k < kSwitches; ++k)
        m_bitCheckBoxes[k] = dynamic_cast<VCCheckBox*>(any(screen_kit::Numbered("BitCheckBox%d", k)));
    m_leftButton = button("LeftButton");
    m_rightButton = button("RightButton");
    m_highLowButton = button("HighLowButton");

    // The switches are drawn by the strip's painter, the templates by theirs.
    for (VisualComponent* c : m_bitCheckBoxes)
        ShowControl(c, false);
    ShowControl(m_scrollBar2, false);

    HookChartWindow(m_bitCheckBoxes, size_t(kSwitches));
    if (m_statePanel)
        m_statePanel->PaintHandler = [this](VisualComponent* c) { PaintStatePanel(c); };
    if (m_switchButton)
        m_switchButton->ClickHandler = [this](VisualComponent*) { OnSwitchButton(); };
    if (m_infoButton)
        m_infoButton->ClickHandler = [this](VisualComponent* b) { OnInfoButton(b); };
    if (m_leftButton)
        m_leftButton->ClickHandler = [this](VisualComponent* b) { OnLeftButton(b); };
    if (m_rightButton)
        m_rightButton->ClickHandler = [this](VisualComponent* b) { OnRightButton(b); };
    if (m_fullButton)
        m_fullButton->ClickHandler = [this](VisualComponent*) { OnFullButton(); };
    screen_kit::HookPicker(
        m_funcSelectButton, [this] { OnFuncSelectButton(); }, m_funcListBox,
        [this](VisualComponent*) { OnFuncListSelect(); });
    screen_kit::HookSignalList(
        m_itemListPanel, [this](VisualComponent* c) { PaintTriggerBoard(c); },
        { m_filterButtons[0], m_filterButtons[1], m_filterButtons[2] },
        [this](VisualComponent* sender) { OnFilterButton(sender); }, m_strategyButton, [this] { OnStrategyButton(); },
        m_groupListBox, [this](VisualComponent* list) { OnGroupListSelect(list); });
}

// Clears the cursor pointer before the bars, the same order as in ResetData, so no pointer to a
// removed bar is left behind.
void AnalyseVoxaInductionUI::OnRelease()
{
    cursorBar = nullptr;
    bars.clear();
    ReleaseDocuments();
}

// Lays the screen out from the bottom up: the filter bar sits on the lower edge, the chart and
// volume panels share what is left above it, and the switch strip is placed last because it
// depends on the separator and filter positions. Nothing is moved when ScaleToDesign returns
// false.
void AnalyseVoxaInductionUI::OnResize(int32_t width, int32_t height)
{
    if (!screen_kit::ScaleToDesign(*this, m_bgPanel, width, height, false))
        return;
    const int32_t b = (m_bgPanel ? m_bgPanel->Top : 0) + height;
    if (m_itemListPanel) {
        m_itemListPanel->Height = std::max(0, b - m_itemListPanel->Top);
        if (m_scrollBar1) {
            m_scrollBar1->Height = m_itemListPanel->Height;
            // One list step is a tenth of the panel height in whole pixels: a panel of 455 gives
            // 45.
            listStep = m_itemListPanel->Height / 10;
        }
    }
    if (m_filterPanel) {
        m_filterPanel->Top = b - m_filterPanel->Height;
        if (m_scrollBar0)
            m_scrollBar0->Top = m_filterPanel->Top + (m_filterPanel->Height - m_scrollBar0->Height) / 2;
    }
    // Without a filter panel the charts run down to the lower edge b.
    const int32_t filterTop = m_filterPanel ? m_filterPanel->Top : b;
    const int32_t fullH = screen_kit::HeightOf(m_fullButton), xH = screen_kit::HeightOf(m_xPanel);
    if (m_chartPanel) {
        // a is the height shared by the chart with its x axis (two fifths) and the volume panel
        // (three fifths). With filterTop 600, separator 20, chart top 60, full button 20 and x
        // axis 30, a is 500: the chart gets 200 - 30 = 170 and the volume 300. The separator then
        // lands at 280 and the volume panel fills 300 to 600, ending at the filter bar. The clamps
        // keep a very low window from giving negative heights.
        const int32_t a = filterTop - (screen_kit::HeightOf(m_seperatePanel) + m_chartPanel->Top + fullH);
        m_chartPanel->Height = std::max(0, (a * 2) / 5 - xH);
        if (m_volumePanel)
            m_volumePanel->Height = std::max(0, (a * 3) / 5);
        const int32_t s = screen_kit::BottomOf(m_chartPanel) + xH + fullH;
        if (m_seperatePanel)
            m_seperatePanel->Top = s;
        if (m_checkPanel)
            m_checkPanel->Top = s - m_checkPanel->Height;
    }
    const int32_t volumeTop = screen_kit::BottomOf(m_seperatePanel);
    if (m_volumePanel)
        m_volumePanel->Top = volumeTop;
    if (m_funcSelectButton) {
        m_funcSelectButton->Top = volumeTop;
        if (m_funcOpenButton)
            m_funcOpenButton->Top = volumeTop + (m_funcSelectButton->Height - m_funcOpenButton->Height) / 2;
        if (m_funcListBox) {
            m_funcListBox->Top = screen_kit::BottomOf(m_funcSelectButton);
            // The open list is as tall as all its items together: 6 items of 24 make 144, and an
            // empty list has no height.
            if (auto* list = dynamic_cast<VCListBox*>(m_funcListBox))
                list->Height = int32_t(list->Items.size()) * list->ItemHeight;
        }
    }
    if (m_fullBasePanel)
        m_fullBasePanel->Height = std::max(0, filterTop - m_fullBasePanel->Top);
    if (m_fullChartPanel)
        m_fullChartPanel->Height = std::max(0, filterTop - (m_fullChartPanel->Top + fullH + xH));
    if (m_seperatePanel1 && m_bgPanel)
        m_seperatePanel1->Height = m_bgPanel->Height;
    // Runs the current filter's handler again by code, now that the list panel has its new height.
    OnFilterButton(FilterButton(filterIndex));
    const int32_t count = VisibleBarCount();
    // A positive visibleCount decides the bar width, otherwise the number of bars does: 600 pixels
    // over 120 bars give 5. With no bars the width is 0, which avoids a division by zero.
    barWidth = count > 0 ? ChartWidth() / float(std::max(1, visibleCount > 0 ? visibleCount : count)) : 0.0f;
    ComputeRanges();
    RefreshInfo();

    // The switch strip: the first box where the layout put it, each next one
    // a gap after the measured caption before it, so a check mark never
    // touches the label on its left.
    checkStrip.clear();
    // The right edge of the strip so far, relative to the check panel. A first box at 10 that is
    // 80 wide sets it to 90, so the next box starts at 90 + 16 = 106. Missing boxes are skipped
    // and leave no gap.
    int32_t right = 0;
    for (VCCheckBox* box : m_bitCheckBoxes) {
        if (!box)
            continue;
        // Updated before its width is read, since the place of the next box is built on that
        // width.
        box->Update();
        const int32_t w = box->GetFullWidth();
        const int32_t placed = box->Left - (m_checkPanel ? m_checkPanel->Left : 0);
        const int32_t at = checkStrip.empty() ? placed : right + kVoxaIndSwitchGap;
        checkStrip.push_back({ at, w, box });
        right = std::max(right, at + w);
    }
    const int32_t stripWidth = m_checkPanel ? m_checkPanel->Width : 0;
    strips::SetRange(m_scrollBar2, right, stripWidth);
    // The scroll controller gets the strip's bar only when the boxes are wider than the panel;
    // otherwise its target is null and there is nothing to drag.
    CustomUI::GetScrollCtrl()->SetTarget(right > stripWidth ? m_scrollBar2 : nullptr, 0);
    // The full-chart mode keeps the strip on the filter bar.
    const bool full = m_fullBasePanel && m_fullBasePanel->Visible;
    const int32_t stripBase = full ? filterTop : (m_seperatePanel ? m_seperatePanel->Top : filterTop);
    if (m_fullButton)
        m_fullButton->Top = stripBase - fullH;
    if (m_checkPanel)
        m_checkPanel->Top = stripBase - fullH;
    for (VisualComponent* arrow : { m_leftButton, m_rightButton })
        if (arrow && m_checkPanel)
            arrow->Top = m_checkPanel->Top + (m_checkPanel->Height - arrow->Height) / 2;
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
}

// Returns the screen to its state before any data and starts loading again from the candles. Bars,
// marks, trigger rows and strategies are emptied together, so nothing of an earlier load mixes
// with the new one.
void AnalyseVoxaInductionUI::ResetData()
{
    cursorShown = false;
    cursorBar = nullptr;
    userScrolled = false;
    bars.clear();
    ClearMarksAndTexts();
    triggerRows.clear();
    signalDates1.clear();
    signalDates2.clear();
    strategyItems.clear();
    stepChain.Start(StepCandles);
    // kSteps is no real step, so this records that none has stopped.
    stoppedStep = kSteps;
    resumedSteps = 0;
}

// Each showing reloads everything; hiding only passes through the base class. Both choosers and
// their lists start hidden.
void AnalyseVoxaInductionUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible)
        return;
    ResetData();
    for (VisualComponent* c :
         { static_cast<VisualComponent*>(m_funcSelectButton), static_cast<VisualComponent*>(m_funcOpenButton),
           m_funcListBox, static_cast<VisualComponent*>(m_strategyButton), static_cast<VisualComponent*>(m_openButton),
           m_groupListBox })
        ShowControl(c, false);
    if (const Profile* profile = Profile::Current)
        for (int32_t k = 0; k < kKeptSwitches; ++k) {
            // A negative state means there is no stored value, and the box keeps the check it has.
            // Otherwise 1 checks it and any other value unchecks it. Only the first kKeptSwitches
            // boxes are restored, matching what ApplyLineSwitches stores.
            const int32_t state = voxa::InductionSwitchState(profile->ZorvaSwitchs, k);
            if (state >= 0 && m_bitCheckBoxes[k])
                m_bitCheckBoxes[k]->Checked = state == 1;
        }
    BuildTriggerList();
    ShowLoadingCaption();
}

// -- the chart window

void AnalyseVoxaInductionUI::DropCursor()
{
    // Cleared first, so RefreshInfo runs without a bar under the cursor.
    cursorBar = nullptr;
    RefreshInfo();
}

void AnalyseVoxaInductionUI::OnSwitchButton()
{
    // Goes 0, 1, 2 and back to 0. The mode advances even when the button has no glyph to show it.
    signalMode = signalMode < kVoxaIndSignalModes - 1 ? signalMode + 1 : 0;
    // The glyph is a strip of one frame per mode.
    if (auto* glyphed = dynamic_cast<VCBitButton*>(m_switchButton)) {
        // Texture coordinates run from 0 to 1, so with three modes a frame is 1/3 wide and mode 2
        // starts at 2/3.
        glyphed->Glyph.UW = 1.0f / float(kVoxaIndSignalModes);
        glyphed->Glyph.U = float(signalMode) * glyphed->Glyph.UW;
    }
}

void AnalyseVoxaInductionUI::OnInfoButton(VisualComponent* button)
{
    // Only a web address leaves the program, and only through the browser hook.
    if (button)
        OpenInSystemBrowser(button->Hint);
}

void AnalyseVoxaInductionUI::OnFullButton()
{
    // The mode is switched first, because the edge the strip hangs from depends on it: the bottom
    // of the full-chart base, which OnResize puts at the filter bar, or the top of the separator.
    const bool full = ShowFullChart();
    const int32_t y = full ? screen_kit::BottomOf(m_fullBasePanel) : (m_seperatePanel ? m_seperatePanel->Top : 0);
    const int32_t top = y - screen_kit::HeightOf(m_fullButton);
    if (m_fullButton)
        m_fullButton->Top = top;
    if (m_checkPanel)
        m_checkPanel->Top = top;
    for (VisualComponent* arrow : { m_leftButton, m_rightButton })
        if (arrow)
            arrow->Top = top + (screen_kit::HeightOf(m_checkPanel) - screen_kit::HeightOf(m_leftButton)) / 2;
}

// -- the switches

void AnalyseVoxaInductionUI::ApplyLineSwitches()
{
    // A box the layout lacks counts as unchecked and is stored that way.
    bool checked[kKeptSwitches] = {};
    for (int32_t k = 0; k < kKeptSwitches; ++k)
        checked[k] = m_bitCheckBoxes[k] && m_bitCheckBoxes[k]->Checked;
    if (Profile* profile = Profile::Current) {
        // The old text goes in with the new states, and the result is saved at every change.
        // Without a profile the switches still take effect on screen through the redraw below.
        profile->ZorvaSwitchs = voxa::InductionSwitchText(profile->ZorvaSwitchs, checked);
        profile->Save();
    }
    RedrawAfterSwitches();
}

// Jumps to the start of the strip and hides the pressed arrow, as nothing is left to scroll on
// that side.
void AnalyseVoxaInductionUI::OnLeftButton(VisualComponent* button)
{
    if (m_scrollBar2)
        m_scrollBar2->Position = 0;
    ShowControl(button, false);
}

void AnalyseVoxaInductionUI::OnRightButton(VisualComponent* button)
{
    // Max is the far right end of the range that OnResize set from the measured captions.
    if (m_scrollBar2)
        m_scrollBar2->Position = m_scrollBar2->Max;
    ShowControl(button, false);
}

void AnalyseVoxaInductionUI::UpdateStripButtons() { strips::UpdateArrows(m_scrollBar2, m_leftButton, m_rightButton); }

// -- the two choosers

void AnalyseVoxaInductionUI::OnFuncSelectButton() { screen_kit::TogglePicker(m_funcOpenButton, m_funcListBox); }

// Takes the chosen row as the function index and shows its text on the button. A press outside the
// items leaves both as they were, but the list closes either way.
void AnalyseVoxaInductionUI::OnFuncListSelect()
{
    if (auto* list = dynamic_cast<VCListBox*>(m_funcListBox)) {
        const int32_t row = list->RowIndex;
        if (row >= 0 && row < int32_t(list->Items.size())) {
            functionIndex = row;
            if (m_funcSelectButton)
                m_funcSelectButton->Caption = list->Items[size_t(row)];
        }
    }
    screen_kit::ClosePicker(m_funcOpenButton, m_funcListBox);
}

void AnalyseVoxaInductionUI::OnStrategyButton()
{
    // Opens a hidden list and closes a shown one. Without a list, open is false and the button
    // stays up.
    const bool open = m_groupListBox && !m_groupListBox->Visible;
    ShowControl(m_groupListBox, open);
    if (m_openButton)
        m_openButton->Down = open;
}

void AnalyseVoxaInductionUI::OnGroupListSelect(VisualComponent* list)
{
    auto* box = dynamic_cast<VCListBox*>(list);
    // The row number is used directly as an index into strategyItems, so the list's lines must
    // keep the same order as that vector.
    const int32_t k = box ? box->RowIndex : -1;
    // A press below the last line, or a picker without items, reads nothing.
    if (k < 0 || size_t(k) >= strategyItems.size())
        return;
    ChooseStrategy(size_t(k));
}

// Shows only the trigger rows of one strategy and closes the chooser. It checks the index itself,
// so a call that does not come from the list is covered too.
void AnalyseVoxaInductionUI::ChooseStrategy(size_t item)
{
    if (item >= strategyItems.size())
        return;
    // A reference into strategyItems, so that vector must not be rebuilt before the row loop below
    // has finished with it.
    const StrategyItem& chosen = strategyItems[item];
    if (m_strategyButton)
        m_strategyButton->Caption = chosen.name;
    ShowControl(m_groupListBox, false);
    if (m_openButton)
        m_openButton->Down = false;
    // Every row is set, not just the matching ones, so rows hidden by an earlier choice come back:
    // with codes A, B, A, choosing A shows the first and third. The layout must follow, since it
    // works from the new flags.
    for (voxa::TriggerRow& row : triggerRows)
        row.visible = row.code == chosen.code;
    LayoutTriggerRows();
}

// Ties each form name to a function that creates the form for a given owner. Must run before a
// form is asked for by name. The new object is handed out as a raw pointer and not kept here, so
// the caller has to take charge of it.
void RegisterVoxaInductionScreens()
{
    RegisterAnalysisScreenMaker("AnalyseVoxaInductionUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseVoxaInductionUI(owner);
    });
    RegisterAnalysisScreenMaker("AnalyseVoxaInductionMiniUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseVoxaInductionMiniUI(owner);
    });
}
