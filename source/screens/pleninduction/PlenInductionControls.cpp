// The Plen induction screen's controls: the two strips, the view and
// function buttons, the signal families and strategy picker, the lists and
// the wheel.
#include "screens/pleninduction/AnalysePlenInductionUI.h"

#include "engine/settings/Profile.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/induction/InductionPickers.h"
#include "screens/pageframe/DayBarSeries.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/StripTaps.h"
#include "ui/ControlBinding.h"
#include "ui/StripScroll.h"

#include <algorithm>

namespace {

// The lower limit for zooming in, used by the main chart and the lower panels alike.
constexpr int32_t kPlenFewestBars = 10;
// Strategy families 1 and 2: a count text, then a name and an id text each.
constexpr int32_t kPlenFamily1Count = 20001;
constexpr int32_t kPlenFamily2Count = 20021;
// Family 1's name and id pairs end where family 2's texts begin.
constexpr int32_t kPlenMostStrategies = (kPlenFamily2Count - kPlenFamily1Count - 1) / 2;
// A filter whose units digit names no list: nothing is shown.
constexpr int32_t kPlenNothingFilter = 10;
constexpr int32_t kPlenCompareKind = 3;

template<typename T, size_t N>
int32_t PlenIndexOf(const std::array<T*, N>& controls, const VisualComponent* control)
{
    // A null control is refused explicitly; otherwise it would match the first empty slot of the
    // array.
    for (size_t i = 0; i < N; ++i)
        if (control && controls[i] == control)
            return int32_t(i);
    return -1;
}

// Presses the group's button `pressed` and lifts the others; the pressed
// button's index, or -1 (nothing changed) when it is none of the group.
template<size_t N>
int32_t PlenPressOne(const std::array<VCButton*, N>& group, const VisualComponent* pressed)
{
    const int32_t chosen = PlenIndexOf(group, pressed);
    if (chosen < 0)
        return chosen;
    for (size_t i = 0; i < N; ++i)
        if (group[i])
            group[i]->Down = int32_t(i) == chosen;
    return chosen;
}

// A picker's arrow opens its list, or closes it when it shows.
void PlenTogglePicker(VCButton* arrow, VisualComponent* list)
{
    // A missing list counts as closed, so the arrow goes down in that case.
    const bool open = !(list && list->Visible);
    ShowControl(list, open);
    if (arrow)
        arrow->Down = open;
}

} // namespace

// Switches between the signal list and the lower panels, with the button's index as the mode.
// Everything that belongs to a single mode is hidden first and the chosen mode then shows its own
// controls, so the result doesn't depend on which mode came before.
void AnalysePlenInductionUI::SelectViewMode(VisualComponent* button)
{
    const int32_t mode = PlenPressOne(filterButtons, button);
    if (mode < 0)
        return;
    viewMode = mode;
    for (VisualComponent* c : { static_cast<VisualComponent*>(strategyButton), static_cast<VisualComponent*>(openButton),
                                static_cast<VisualComponent*>(strategyListBox), itemListPanel,
                                static_cast<VisualComponent*>(scrollBar1), multiChartPanel, noneLabel })
        ShowControl(c, false);
    for (VCButton* b : logButtons)
        ShowControl(b, false);
    for (int32_t i = 0; i < kLowerPanels; ++i) {
        const size_t k = size_t(i);
        // These controls belong to mode 1, so the one loop both shows and hides them.
        for (VisualComponent* c : { static_cast<VisualComponent*>(selectMainButtons[k]),
                                    static_cast<VisualComponent*>(selectSubButtons[k]), mainPanels[k], subPanels[k],
                                    static_cast<VisualComponent*>(multiScrollBars[k]) })
            ShowControl(c, mode == 1);
    }
    for (VCListBox* box : listBoxes)
        ShowControl(box, false);
    if (mode == 1) {
        ShowControl(multiChartPanel, true);
        return;
    }
    for (VCButton* b : logButtons)
        ShowControl(b, true);
    ShowControl(itemListPanel, true);
    ShowControl(scrollBar1, true);
    // Pressing the remembered family's button again brings back its picker and list area and
    // rebuilds the points. The clamp keeps the index inside the array.
    SelectLogButton(logButtons[size_t(std::clamp(signalFamily, 0, int32_t(logButtons.size()) - 1))]);
}

void AnalysePlenInductionUI::SelectFuncButton(VisualComponent* button)
{
    const int32_t kind = PlenPressOne(funcButtons, button);
    if (kind < 0)
        return;
    lowerIndicatorKind = kind;
    // The comparison values' choice belongs to kind 3 only.
    for (VCCheckBox* box : checkBoxes)
        ShowControl(box, kind == kPlenCompareKind);
}

// Stores the six switches in the profile, then redraws from them. It reads the boxes as they
// stand, so they must already be toggled when it is called.
void AnalysePlenInductionUI::ApplyBitCheckBoxes()
{
    Profile* profile = Profile::Current;
    if (!profile)
        return;
    // A short stored value is completed from the default before the six
    // switches are written into characters 2 to 7.
    std::string value = CompletedSwitches(profile->ZorvaSwitchs);
    // Box i goes to character kSwitchOffset + i as '1' or '0'. A missing box leaves its stored
    // character unchanged.
    for (int32_t i = 0; i < kStoredSwitches; ++i)
        if (const VCCheckBox* box = bitCheckBoxes[size_t(i)])
            value[kSwitchOffset + size_t(i)] = box->Checked ? '1' : '0';
    profile->ZorvaSwitchs = value;
    profile->Save();
    ComputeScales();
    // With the crosshair up the selected bar is shown again; otherwise the titles go back to the
    // latest bar.
    if (crosshairShown)
        SelectCursorBar();
    else
        RefreshLatestTitle();
}

void AnalysePlenInductionUI::PaintCheckStrip(VisualComponent* panel)
{
    strip_taps::Paint(checkStrip, scrollBar2, panel);
}

void AnalysePlenInductionUI::PaintFuncStrip(VisualComponent* panel) { strip_taps::Paint(funcStrip, scrollBar3, panel); }

// The check strip uses the shared scroll controller and the function strip its own. Press, drag
// and release of one strip must all reach the same controller, because the release handler asks it
// whether the gesture was a tap.
void AnalysePlenInductionUI::OnCheckStripPress(int32_t x, int32_t y) { CustomUI::GetScrollCtrl()->OnPress(x, y); }

void AnalysePlenInductionUI::OnCheckStripDrag(int32_t x, int32_t y) { CustomUI::GetScrollCtrl()->OnDrag(x, y); }

void AnalysePlenInductionUI::OnCheckStripRelease(int32_t x, int32_t y)
{
    // The tap has already changed the box when this returns true, so the switches can be read and
    // saved at once.
    if (strip_taps::ToggleTappedBox(CustomUI::GetScrollCtrl(), checkStrip, scrollBar2, x, y))
        ApplyBitCheckBoxes();
}

void AnalysePlenInductionUI::OnFuncStripPress(int32_t x, int32_t y) { GetFuncScrollCtrl()->OnPress(x, y); }

void AnalysePlenInductionUI::OnFuncStripDrag(int32_t x, int32_t y) { GetFuncScrollCtrl()->OnDrag(x, y); }

void AnalysePlenInductionUI::OnFuncStripRelease(int32_t x, int32_t y)
{
    // A tapped item that isn't one of the function buttons is ignored by SelectFuncButton.
    if (const StripItem* hit = strip_taps::TappedItem(GetFuncScrollCtrl(), funcStrip, scrollBar3, x, y))
        SelectFuncButton(hit->control);
}

void AnalysePlenInductionUI::UpdateCheckStripArrows()
{
    // Arrow pair 0 serves the check strip and pair 1 the function strip, and OnLeftButton and
    // OnRightButton rely on the same pairing.
    strips::UpdateArrows(scrollBar2, leftButtons[0], rightButtons[0]);
}

void AnalysePlenInductionUI::UpdateFuncStripArrows()
{
    strips::UpdateArrows(scrollBar3, leftButtons[1], rightButtons[1]);
}

void AnalysePlenInductionUI::OnMainScrollChanged()
{
    // At the newest bars the window follows new bars; anywhere else it stays.
    keepScrollPosition = scrollBar0 && scrollBar0->Position < scrollBar0->Max;
    ComputeScales();
}

void AnalysePlenInductionUI::OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float amount)
{
    // The lower panels are tried first. A wheel turn anywhere else, including one without a
    // region, zooms the main chart.
    for (int32_t i = 0; i < kLowerPanels; ++i)
        if (region && (region == mainPanels[size_t(i)] || region == subPanels[size_t(i)])) {
            ZoomLowerPanel(i, amount);
            return;
        }
    const float width = chartPanel ? float(chartPanel->Width) : 0.0f;
    // The visible count and bar width are passed in to be updated along with the scroll bar. When
    // nothing was zoomed, the scales don't need computing again.
    if (!day_series::ZoomOnWheel(int32_t(bars.size()), amount, FirstVisibleBar(), kPlenFewestBars, width, scrollBar0,
                                 visibleBarCount, barWidth))
        return;
    // A rebuild would otherwise send the scroll bar back to the newest bars.
    keepScrollPosition = true;
    ComputeScales();
    if (crosshairShown) {
        cursorX = x;
        cursorY = y;
        HitTestCursor();
    }
}

void AnalysePlenInductionUI::ZoomLowerPanel(int32_t panel, float amount)
{
    if (panel < 0 || panel >= kLowerPanels)
        return;
    const size_t k = size_t(panel);
    std::vector<ChartBar>& series = PanelSeries(panel);
    if (series.empty())
        return;
    VCScrollBar* bar = multiScrollBars[k];
    // A panel that hasn't been laid out yet has no count, so zooming starts from the standard
    // window.
    const int32_t count = panelBarCount[k] > 0 ? panelBarCount[k] : std::min(int32_t(series.size()), kPanelWindow);
    // The smallest window is ten bars, or the present count if that is lower: a panel showing 6
    // bars has a limit of 6, one showing 40 has a limit of 10.
    const strips::ZoomedWindow w = strips::ZoomWindow(int32_t(series.size()), count, amount,
                                                      bar ? bar->Position : 0, std::min(count, kPlenFewestBars));
    if (w.count <= 0)
        return;
    panelBarCount[k] = w.count;
    if (bar) {
        // The range is set before the position, so the new position is already within it.
        bar->Max = w.maximum;
        bar->Position = w.position;
    }
    panelBarWidth[k] = mainPanels[k] ? float(mainPanels[k]->Width) / float(w.count) : 0.0f;
    ComputePanelScales(series, panel, w.count, panelIndicatorKind[k], panelPriceScale[k], panelIndicatorScale[k]);
}

// Scrolling leaves the number of bars and their width alone, so only the panel's scales are
// computed again.
void AnalysePlenInductionUI::OnPanelScrollChanged(VisualComponent* bar)
{
    const int32_t panel = PlenIndexOf(multiScrollBars, bar);
    if (panel >= 0)
        ComputePanelScales(PanelSeries(panel), panel, panelBarCount[size_t(panel)], panelIndicatorKind[size_t(panel)],
                           panelPriceScale[size_t(panel)], panelIndicatorScale[size_t(panel)]);
}

// The lists of a lower panel: ListBox0 its period, ListBox1 its indicator.
// A list open under one panel's button stays where it is when another
// panel's button is clicked, and then serves that panel.
void AnalysePlenInductionUI::ToggleLowerList(VCListBox* box, VisualComponent* button, int32_t& openIndex,
                                             int32_t index)
{
    // The former panel is saved before it is overwritten, because closing depends on it. With the
    // list open for panel 0, a click on panel 1's button gives previous 0 and index 1, and the
    // list stays open. A second click finds 1 and 1 and closes it.
    const int32_t previous = openIndex;
    openIndex = index;
    if (!box)
        return;
    if (box->Visible) {
        if (previous == index)
            ShowControl(box, false);
        return;
    }
    if (button) {
        box->Left = button->Left;
        box->Top = button->Top + button->Height;
    }
    ShowControl(box, true);
}

void AnalysePlenInductionUI::OnSelectMainButton(VisualComponent* button)
{
    if (const int32_t index = PlenIndexOf(selectMainButtons, button); index >= 0) {
        // The other list is closed first, so the period and indicator lists aren't open together.
        ShowControl(listBoxes[1], false);
        ToggleLowerList(listBoxes[0], button, openMainList, index);
    }
}

void AnalysePlenInductionUI::OnSelectSubButton(VisualComponent* button)
{
    if (const int32_t index = PlenIndexOf(selectSubButtons, button); index >= 0) {
        ShowControl(listBoxes[0], false);
        ToggleLowerList(listBoxes[1], button, openSubList, index);
    }
}

void AnalysePlenInductionUI::OnPanelListPressed(VisualComponent* list)
{
    auto* box = dynamic_cast<VCListBox*>(list);
    if (!box)
        return;
    // Reads the pressed row, closes the list and applies the row to the panel whose button was
    // used last. A press outside the items only closes the list.
    const int32_t row = box->RowIndex;
    ShowControl(box, false);
    if (row < 0 || row >= int32_t(box->Items.size()))
        return;
    if (box == listBoxes[0] && row < kPanelDataKinds) {
        const size_t k = size_t(openMainList);
        // The row number is stored as the data kind and so picks the slot in panelSeries. The
        // list's items must therefore stand in the order of those slots.
        panelDataKind[k] = row;
        if (selectMainButtons[k])
            selectMainButtons[k]->Caption = box->Items[size_t(row)];
        // A new period may need data that isn't loaded, so a request is scheduled, and the Build
        // method for that period lays out the panels later.
        panelTimers[k] = RequestChain::kSoon;
    } else if (box == listBoxes[1] && row < kPanelIndicatorKinds) {
        const size_t k = size_t(openSubList);
        panelIndicatorKind[k] = row;
        if (selectSubButtons[k])
            selectSubButtons[k]->Caption = box->Items[size_t(row)];
        // A new indicator uses bars already at hand, so the layout is redone at once. This returns
        // all panels with data to their newest bars, not just the one changed.
        LayoutLowerPanels();
    }
}

// The enlarged chart covers the indicator panel and the function strip; the
// switch strip moves with the button.
void AnalysePlenInductionUI::OnFullButton()
{
    // The button's own Down state decides, so it must have switched before this runs.
    const bool full = fullButton && fullButton->Down;
    for (VisualComponent* c : { chartPanel, volumePanel, funcPanel })
        ShowControl(c, !full);
    ShowControl(fullBasePanel, full);
    ShowControl(fullChartPanel, full);
    if (fullButton) {
        // The button sits directly on top of the panel below it. With the filter panel at 500 and
        // a button 30 high, its top becomes 470 in the enlarged view.
        fullButton->Top = (full ? (filterPanel ? filterPanel->Top : 0) : (seperatePanel ? seperatePanel->Top : 0)) -
                          fullButton->Height;
        if (checkPanel)
            checkPanel->Top = fullButton->Top;
    }
}

// Switches the crosshair on and off. Switching it off also drops the selected bar and lets the
// next rebuild follow the newest bars again.
void AnalysePlenInductionUI::OnChartDoubleClick(VisualComponent* control, int32_t x, int32_t y)
{
    if (crosshairShown) {
        crosshairShown = false;
        keepScrollPosition = false;
        cursorBar = -1;
        RefreshLatestTitle();
        return;
    }
    // Set before the call, because OnChartPointerMoved returns at once while the crosshair is off.
    crosshairShown = true;
    OnChartPointerMoved(control, x, y);
}

void AnalysePlenInductionUI::OnLeftButton(VisualComponent* button)
{
    VCScrollBar* bar = button == leftButtons[0] ? scrollBar2 : scrollBar3;
    if (bar)
        bar->Position = 0;
    // The strip now stands at its left end, so this arrow has nowhere further to go.
    ShowControl(button, false);
}

void AnalysePlenInductionUI::OnRightButton(VisualComponent* button)
{
    VCScrollBar* bar = button == rightButtons[0] ? scrollBar2 : scrollBar3;
    if (bar)
        bar->Position = bar->Max;
    ShowControl(button, false);
}

void AnalysePlenInductionUI::OnFuncSelectButton() { PlenTogglePicker(funcOpenButton, funcListBox); }

void AnalysePlenInductionUI::OnFuncListPressed(VisualComponent* list)
{
    if (auto* box = dynamic_cast<VCListBox*>(list)) {
        const int32_t row = box->RowIndex;
        // The row must name both an existing item and a known indicator. In all cases the picker
        // is closed afterwards.
        if (row >= 0 && row < int32_t(box->Items.size()) && row < kIndicatorKinds) {
            upperIndicatorKind = row;
            if (funcSelectButton)
                funcSelectButton->Caption = box->Items[size_t(row)];
        }
    }
    screen_kit::ClosePicker(funcOpenButton, funcListBox);
}

void AnalysePlenInductionUI::OnStrategyButton() { PlenTogglePicker(openButton, strategyListBox); }

// Applies the chosen row of the strategy list. The row is read before the picker closes, and rows
// match strategyEntries by position. SelectLogButton also calls this, to choose the first strategy
// of a new family.
void AnalysePlenInductionUI::SelectStrategy(VisualComponent* list)
{
    auto* box = dynamic_cast<VCListBox*>(list);
    const int32_t row = box ? box->RowIndex : -1;
    screen_kit::ClosePicker(openButton, strategyListBox);
    if (row >= 0 && row < int32_t(strategyEntries.size())) {
        const StrategyEntry& entry = strategyEntries[size_t(row)];
        if (strategyButton)
            strategyButton->Caption = entry.name;
        // Starting from 0 means an id text without a leading number gives filter 0 and not the
        // previous strategy's.
        signalFilter = 0;
        ParseIntPrefix(entry.id, signalFilter);
    } else if (strategyEntries.empty()) {
        // A family without strategies lists nothing.
        if (strategyButton)
            strategyButton->Caption.clear();
        signalFilter = kPlenNothingFilter;
    } else {
        return; // a press below the last row only closes the list
    }
    RebuildShownPoints();
}

// Switches the signal family. Family 0 has no strategies, so it hides the picker and shows its
// points with filter 0; the others fill the picker and start on its first entry.
void AnalysePlenInductionUI::SelectLogButton(VisualComponent* button)
{
    const int32_t family = PlenPressOne(logButtons, button);
    if (family < 0)
        return;
    signalFamily = family;
    const bool picker = family != 0;
    ShowControl(strategyButton, picker);
    ShowControl(openButton, picker);
    screen_kit::ClosePicker(openButton, strategyListBox);
    // The list area starts under the picker, or where it stands without it.
    const int32_t top = strategyButton ? strategyButton->Top + (picker ? strategyButton->Height : 0)
                                       : (itemListPanel ? itemListPanel->Top : 0);
    const int32_t bottom = bgPanel ? bgPanel->Top + bgPanel->Height : top;
    for (VisualComponent* c : { itemListPanel, static_cast<VisualComponent*>(scrollBar1) })
        if (c) {
            c->Top = top;
            c->Height = std::max(0, bottom - top);
        }
    if (!picker) {
        signalFilter = 0;
        RebuildShownPoints();
        return;
    }
    // The entries are replaced before the list is filled and selected, since SelectStrategy looks
    // the row up in them.
    strategyEntries = StrategiesOf(family);
    if (VCListBox* list = induction_pickers::FillList(strategyListBox, strategyEntries,
                                                      [](const StrategyEntry& entry) { return entry.name; }))
        list->RowIndex = 0;
    SelectStrategy(strategyListBox);
}

// Reads a family's strategies from the text table. A family other than 1 and 2 has none.
std::vector<StrategyEntry> AnalysePlenInductionUI::StrategiesOf(int32_t family)
{
    std::vector<StrategyEntry> entries;
    if (family != 1 && family != 2)
        return entries;
    const int32_t countText = family == 1 ? kPlenFamily1Count : kPlenFamily2Count;
    int32_t count = 0;
    ParseIntPrefix(GetText(countText), count);
    // The limit is (20021 - 20001 - 1) / 2 = 9 pairs, so family 1's last pair is 20018 and 20019,
    // short of family 2's count text. It applies to both families, and a negative count becomes 0.
    count = std::clamp(count, 0, kPlenMostStrategies);
    // The id stands before the name. For family 1 the first entry takes its id from 20002 and its
    // name from 20003, the second from 20004 and 20005.
    for (int32_t i = 0; i < count; ++i)
        entries.push_back({ GetText(countText + 2 + 2 * i), GetText(countText + 1 + 2 * i) });
    return entries;
}

// Makes the check boxes act as a single choice. Pressing the box that is already checked keeps it
// checked, and a control outside the group clears them all.
void AnalysePlenInductionUI::OnCheckBox(VisualComponent* box)
{
    const int32_t index = PlenIndexOf(checkBoxes, box);
    for (size_t i = 0; i < checkBoxes.size(); ++i)
        if (checkBoxes[i])
            checkBoxes[i]->Checked = int32_t(i) == index;
    RefreshLatestTitle();
}
