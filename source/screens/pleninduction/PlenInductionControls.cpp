// The Plen induction screen's controls: the two strips, the view and
// function buttons, the lists and the wheel. The signal fills, the titles
// and the painters are kept to what the screen needs to stay usable; the
// painting and the signal lists grow them.
#include "screens/pleninduction/AnalysePlenInductionUI.h"

#include "engine/settings/Profile.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "ui/StripScroll.h"

#include <algorithm>

namespace {

constexpr int32_t kPlenFewestBars = 10;
constexpr int32_t kPlenCompareKind = 3;

template<typename T, size_t N>
int32_t PlenIndexOf(const std::array<T*, N>& controls, const VisualComponent* control)
{
    for (size_t i = 0; i < N; ++i)
        if (control && controls[i] == control)
            return int32_t(i);
    return -1;
}

} // namespace

void AnalysePlenInductionUI::SelectViewMode(VisualComponent* button)
{
    const int32_t mode = PlenIndexOf(filterButtons, button);
    if (mode < 0)
        return;
    viewMode = mode;
    for (size_t i = 0; i < filterButtons.size(); ++i)
        if (filterButtons[i])
            filterButtons[i]->Down = int32_t(i) == mode;
    const bool list = mode == 0;
    for (VisualComponent* c : { itemListPanel, static_cast<VisualComponent*>(scrollBar1),
                                static_cast<VisualComponent*>(strategyButton), static_cast<VisualComponent*>(openButton) })
        ShowControl(c, list);
    for (VCButton* b : logButtons)
        ShowControl(b, list);
    ShowControl(strategyListBox, false);
    ShowControl(multiChartPanel, !list);
    for (int32_t i = 0; i < kLowerPanels; ++i) {
        const size_t k = size_t(i);
        for (VisualComponent* c : { static_cast<VisualComponent*>(selectMainButtons[k]),
                                    static_cast<VisualComponent*>(selectSubButtons[k]), mainPanels[k], subPanels[k],
                                    static_cast<VisualComponent*>(multiScrollBars[k]) })
            ShowControl(c, !list);
    }
    for (VCListBox* box : listBoxes)
        ShowControl(box, false);
}

void AnalysePlenInductionUI::SelectFuncButton(VisualComponent* button)
{
    const int32_t kind = PlenIndexOf(funcButtons, button);
    if (kind < 0)
        return;
    lowerIndicatorKind = kind;
    for (size_t i = 0; i < funcButtons.size(); ++i)
        if (funcButtons[i])
            funcButtons[i]->Down = int32_t(i) == kind;
    // The comparison values' choice belongs to kind 3 only.
    for (VCCheckBox* box : checkBoxes)
        ShowControl(box, kind == kPlenCompareKind);
}

void AnalysePlenInductionUI::ApplyBitCheckBoxes()
{
    Profile* profile = Profile::Current;
    if (!profile)
        return;
    // A short stored value is completed from the default before the six
    // switches are written into characters 2 to 7.
    std::string value = CompletedSwitches(profile->ZorvaSwitchs);
    for (int32_t i = 0; i < kStoredSwitches; ++i)
        if (const VCCheckBox* box = bitCheckBoxes[size_t(i)])
            value[kSwitchOffset + size_t(i)] = box->Checked ? '1' : '0';
    profile->ZorvaSwitchs = value;
    profile->Save();
    ComputeScales();
    if (crosshairShown)
        SelectCursorBar();
    else
        RefreshLatestTitle();
}

void AnalysePlenInductionUI::PaintCheckStrip(VisualComponent* panel)
{
    strips::Paint(checkStrip, scrollBar2 ? scrollBar2->Position : 0, panel);
}

void AnalysePlenInductionUI::PaintFuncStrip(VisualComponent* panel)
{
    strips::Paint(funcStrip, scrollBar3 ? scrollBar3->Position : 0, panel);
}

void AnalysePlenInductionUI::OnCheckStripPress(int32_t x, int32_t y) { CustomUI::GetScrollCtrl()->OnPress(x, y); }

void AnalysePlenInductionUI::OnCheckStripDrag(int32_t x, int32_t y) { CustomUI::GetScrollCtrl()->OnDrag(x, y); }

void AnalysePlenInductionUI::OnCheckStripRelease(int32_t x, int32_t y)
{
    if (!strips::ReleaseIsTap(CustomUI::GetScrollCtrl(), x, y))
        return;
    const StripItem* hit = strips::HitAt(checkStrip, scrollBar2 ? scrollBar2->Position : 0, x);
    if (auto* box = hit ? dynamic_cast<VCCheckBox*>(hit->control) : nullptr) {
        box->Checked = !box->Checked;
        ApplyBitCheckBoxes();
    }
}

void AnalysePlenInductionUI::OnFuncStripPress(int32_t x, int32_t y) { GetFuncScrollCtrl()->OnPress(x, y); }

void AnalysePlenInductionUI::OnFuncStripDrag(int32_t x, int32_t y) { GetFuncScrollCtrl()->OnDrag(x, y); }

void AnalysePlenInductionUI::OnFuncStripRelease(int32_t x, int32_t y)
{
    if (!strips::ReleaseIsTap(GetFuncScrollCtrl(), x, y))
        return;
    if (const StripItem* hit = strips::HitAt(funcStrip, scrollBar3 ? scrollBar3->Position : 0, x))
        SelectFuncButton(hit->control);
}

void AnalysePlenInductionUI::UpdateCheckStripArrows()
{
    strips::UpdateArrows(scrollBar2, leftButtons[0], rightButtons[0]);
}

void AnalysePlenInductionUI::UpdateFuncStripArrows()
{
    strips::UpdateArrows(scrollBar3, leftButtons[1], rightButtons[1]);
}

void AnalysePlenInductionUI::OnMainScrollChanged()
{
    keepScrollPosition = true;
    ComputeScales();
}

void AnalysePlenInductionUI::OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float amount)
{
    for (int32_t i = 0; i < kLowerPanels; ++i)
        if (region && (region == mainPanels[size_t(i)] || region == subPanels[size_t(i)])) {
            ZoomLowerPanel(i, amount);
            return;
        }
    if (bars.empty())
        return;
    const strips::ZoomedWindow w =
        strips::ZoomWindow(int32_t(bars.size()), visibleBarCount, amount, FirstVisibleBar(), kPlenFewestBars);
    if (w.count <= 0)
        return;
    visibleBarCount = w.count;
    barWidth = chartPanel ? float(chartPanel->Width) / float(w.count) : 0.0f;
    if (scrollBar0) {
        scrollBar0->Max = w.maximum;
        scrollBar0->Position = w.position;
    }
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
    const int32_t count = panelBarCount[k] > 0 ? panelBarCount[k] : std::min(int32_t(series.size()), kPanelWindow);
    const strips::ZoomedWindow w = strips::ZoomWindow(int32_t(series.size()), count, amount,
                                                      bar ? bar->Position : 0, std::min(count, kPlenFewestBars));
    if (w.count <= 0)
        return;
    panelBarCount[k] = w.count;
    if (bar) {
        bar->Max = w.maximum;
        bar->Position = w.position;
    }
    panelBarWidth[k] = mainPanels[k] ? float(mainPanels[k]->Width) / float(w.count) : 0.0f;
    ComputePanelScales(series, panel, w.count, panelIndicatorKind[k], panelPriceScale[k], panelIndicatorScale[k]);
}

void AnalysePlenInductionUI::OnPanelScrollChanged(VisualComponent* bar)
{
    const int32_t panel = PlenIndexOf(multiScrollBars, bar);
    if (panel >= 0)
        ComputePanelScales(PanelSeries(panel), panel, panelBarCount[size_t(panel)], panelIndicatorKind[size_t(panel)],
                           panelPriceScale[size_t(panel)], panelIndicatorScale[size_t(panel)]);
}

// The lists of a lower panel: ListBox0 its period, ListBox1 its indicator.
void AnalysePlenInductionUI::OnSelectMainButton(VisualComponent* button)
{
    openMainList = std::max(0, PlenIndexOf(selectMainButtons, button));
    if (listBoxes[0] && button) {
        listBoxes[0]->Left = button->Left;
        listBoxes[0]->Top = button->Top + button->Height;
    }
    ShowControl(listBoxes[0], !(listBoxes[0] && listBoxes[0]->Visible));
    ShowControl(listBoxes[1], false);
}

void AnalysePlenInductionUI::OnSelectSubButton(VisualComponent* button)
{
    openSubList = std::max(0, PlenIndexOf(selectSubButtons, button));
    if (listBoxes[1] && button) {
        listBoxes[1]->Left = button->Left;
        listBoxes[1]->Top = button->Top + button->Height;
    }
    ShowControl(listBoxes[1], !(listBoxes[1] && listBoxes[1]->Visible));
    ShowControl(listBoxes[0], false);
}

void AnalysePlenInductionUI::OnPanelListPressed(VisualComponent* list)
{
    auto* box = dynamic_cast<VCListBox*>(list);
    if (!box)
        return;
    const int32_t row = box->RowIndex;
    ShowControl(box, false);
    if (row < 0 || row >= int32_t(box->Items.size()))
        return;
    if (box == listBoxes[0] && row < kPanelDataKinds) {
        const size_t k = size_t(openMainList);
        panelDataKind[k] = row;
        if (selectMainButtons[k])
            selectMainButtons[k]->Caption = box->Items[size_t(row)];
        panelTimers[k] = 0.001f;
    } else if (box == listBoxes[1] && row < kPanelIndicatorKinds) {
        const size_t k = size_t(openSubList);
        panelIndicatorKind[k] = row;
        if (selectSubButtons[k])
            selectSubButtons[k]->Caption = box->Items[size_t(row)];
        LayoutLowerPanels();
    }
}

// The enlarged chart covers the indicator panel and the function strip; the
// switch strip moves with the button.
void AnalysePlenInductionUI::OnFullButton()
{
    const bool full = fullButton && fullButton->Down;
    for (VisualComponent* c : { chartPanel, volumePanel, funcPanel })
        ShowControl(c, !full);
    ShowControl(fullBasePanel, full);
    ShowControl(fullChartPanel, full);
    if (fullButton) {
        fullButton->Top = (full ? (filterPanel ? filterPanel->Top : 0) : (seperatePanel ? seperatePanel->Top : 0)) -
                          fullButton->Height;
        if (checkPanel)
            checkPanel->Top = fullButton->Top;
    }
}

void AnalysePlenInductionUI::OnChartDoubleClick(VisualComponent* control, int32_t x, int32_t y)
{
    crosshairShown = !crosshairShown;
    if (!crosshairShown) {
        RefreshLatestTitle();
        return;
    }
    OnChartPointerMoved(control, x, y);
}

void AnalysePlenInductionUI::OnLeftButton(VisualComponent* button)
{
    VCScrollBar* bar = button == leftButtons[0] ? scrollBar2 : scrollBar3;
    if (bar)
        bar->Position = bar->Min;
}

void AnalysePlenInductionUI::OnRightButton(VisualComponent* button)
{
    VCScrollBar* bar = button == rightButtons[0] ? scrollBar2 : scrollBar3;
    if (bar)
        bar->Position = bar->Max;
}

void AnalysePlenInductionUI::OnFuncSelectButton()
{
    const bool open = !(funcListBox && funcListBox->Visible);
    ShowControl(funcListBox, open);
    if (funcOpenButton)
        funcOpenButton->Down = open;
}

void AnalysePlenInductionUI::OnFuncListPressed(VisualComponent* list)
{
    if (auto* box = dynamic_cast<VCListBox*>(list)) {
        const int32_t row = box->RowIndex;
        if (row >= 0 && row < int32_t(box->Items.size()) && row < kIndicatorKinds) {
            upperIndicatorKind = row;
            if (funcSelectButton)
                funcSelectButton->Caption = box->Items[size_t(row)];
        }
    }
    if (funcOpenButton)
        funcOpenButton->Down = false;
    ShowControl(funcListBox, false);
}

void AnalysePlenInductionUI::OnStrategyButton()
{
    const bool open = !(strategyListBox && strategyListBox->Visible);
    ShowControl(strategyListBox, open);
    if (openButton)
        openButton->Down = open;
}

void AnalysePlenInductionUI::SelectStrategy(VisualComponent* list)
{
    if (auto* box = dynamic_cast<VCListBox*>(list)) {
        const int32_t row = box->RowIndex;
        if (row >= 0 && row < int32_t(strategyEntries.size()) && strategyButton)
            strategyButton->Caption = strategyEntries[size_t(row)].name;
    }
    if (openButton)
        openButton->Down = false;
    ShowControl(strategyListBox, false);
}

void AnalysePlenInductionUI::SelectLogButton(VisualComponent* button)
{
    const int32_t family = PlenIndexOf(logButtons, button);
    if (family < 0)
        return;
    signalFamily = family;
    for (size_t i = 0; i < logButtons.size(); ++i)
        if (logButtons[i])
            logButtons[i]->Down = int32_t(i) == family;
}

void AnalysePlenInductionUI::OnCheckBox(VisualComponent* box)
{
    const int32_t index = PlenIndexOf(checkBoxes, box);
    for (size_t i = 0; i < checkBoxes.size(); ++i)
        if (checkBoxes[i])
            checkBoxes[i]->Checked = int32_t(i) == index;
    RefreshLatestTitle();
}

void AnalysePlenInductionUI::LayoutShownPoints() { }
void AnalysePlenInductionUI::PaintSignalList(VisualComponent*) { }
void AnalysePlenInductionUI::FillTurnoverKamaPoints() { }
void AnalysePlenInductionUI::FillInfantryPoints() { }
void AnalysePlenInductionUI::FillPoolHistoryPoints() { }
void AnalysePlenInductionUI::FillVePoints() { }
void AnalysePlenInductionUI::FillEnergySurgePoints() { }
