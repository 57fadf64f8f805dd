// The convertible-bond analysis screen's layout and input: the 2 : 3 split
// of the chart and the indicator panels, scrolling and zoom of the bars,
// selecting a bar at the pointer, the bond tabs and the two kind pickers.
#include "screens/convertiblebond/AnalyseCBUI.h"

#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStockStomp.h"
#include "screens/convertiblebond/BondTabStamp.h"
#include "screens/pageframe/DayBarSeries.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "ui/ControlBinding.h"
#include "ui/DetachedWindowFit.h"

#include <algorithm>

namespace analysecb_input {

int32_t Height(const VisualComponent* c) { return c ? c->Height : 0; }
int32_t Top(const VisualComponent* c) { return c ? c->Top : 0; }
int32_t Width(const VisualComponent* c) { return c ? c->Width : 0; }

void SetTop(std::initializer_list<VisualComponent*> controls, int32_t top)
{
    for (VisualComponent* c : controls)
        if (c)
            c->Top = top;
}

} // namespace analysecb_input

void AnalyseCBUI::OnResize(int32_t width, int32_t height)
{
    using namespace analysecb_input;
    if (!IsLoaded())
        return;
    FitPageToArea(*this, bgPanel, width, height);
    const int32_t h = Height(bgPanel);
    for (VisualComponent* c : { seperatePanel2, static_cast<VisualComponent*>(cardViewer) })
        if (c)
            c->Height = h;
    if (filterPanel)
        filterPanel->Top = Top(bgPanel) + h - filterPanel->Height;
    SetTop({ scrollBar0, editLabel, endEdit, startEdit },
           Top(filterPanel) + (Height(filterPanel) - Height(startEdit)) / 2);
    if (funcPanel)
        funcPanel->Top = Top(filterPanel) - funcPanel->Height;
    SetTop({ leftButton, rightButton }, Top(funcPanel) + (Height(funcPanel) - Height(leftButton)) / 2);

    const int32_t s = Height(seperatePanel);
    const int32_t available = Top(funcPanel) - 3 * s - Height(xPanel) - Top(chartPanel) - Height(funcSelectButton);
    if (chartPanel)
        chartPanel->Height = std::max(0, (2 * available) / 5);
    if (volumePanel)
        volumePanel->Height = std::max(0, (3 * available) / 5);
    if (seperatePanel)
        seperatePanel->Top = Top(chartPanel) + Height(chartPanel) + s;
    const int32_t row = Top(seperatePanel) + 2 * s;
    SetTop({ funcSelectButton, groupButton, groupPanel }, row);
    SetTop({ subDescriptionViewers[1], volumePanel }, row + Height(funcSelectButton));
    if (funcOpenButton)
        funcOpenButton->Top = row + (Height(funcSelectButton) - funcOpenButton->Height) / 2;
    if (funcListBox) {
        funcListBox->Top = row + Height(funcSelectButton);
        funcListBox->Height = int32_t(funcListBox->Items.size()) * funcListBox->ItemHeight;
    }
    if (visibleBarCount > 0)
        barWidth = float(Width(chartPanel)) / float(visibleBarCount);
    UpdateScales();
    ShowLastBarLegend();

    LayoutKindStrip(kindButtons.data(), kindButtons.size());
    // The tabs stand at the right edge of their panel, whose width the
    // rescaling may have changed.
    const int32_t right = Width(groupPanel);
    int32_t used = 0;
    for (BondTab& tab : bondTabs) {
        tab.width = Width(groupButton);
        tab.x = right - used - tab.width;
        used += tab.width;
    }
}

void AnalyseCBUI::OnRegionWheel(VisualComponent*, int32_t x, int32_t y, float delta)
{
    if (!day_series::ZoomOnWheel(int32_t(bars.size()), delta, FirstVisible(), kFewestZoomBars,
                                 float(analysecb_input::Width(chartPanel)), scrollBar0, visibleBarCount, barWidth))
        return;
    keepScrollPosition = true;
    UpdateScales();
    if (selectionActive) {
        pointerX = x;
        pointerY = y;
        SelectBarAtPointer();
    }
}

void AnalyseCBUI::OnBarScroll()
{
    keepScrollPosition = scrollBar0 && scrollBar0->Position < scrollBar0->Max;
    UpdateScales();
}

void AnalyseCBUI::OnChartPointerMove(int32_t x, int32_t y)
{
    if (!selectionActive)
        return;
    pointerX = x;
    pointerY = y;
    SelectBarAtPointer();
}

void AnalyseCBUI::OnChartDoubleClick(int32_t x, int32_t y)
{
    if (selectionActive) {
        selectionActive = false;
        keepScrollPosition = false;
        selectedBar = -1;
        ShowLastBarLegend();
        return;
    }
    pointerX = x;
    pointerY = y;
    SelectBarAtPointer();
}

void AnalyseCBUI::SelectBarAtPointer()
{
    if (bars.empty() || visibleBarCount <= 0)
        return;
    const float w = barWidth;
    const int32_t first = FirstVisible();
    const float width = float(analysecb_input::Width(chartPanel));
    const float px = float(pointerX);
    bool chosen = false;
    int32_t offset = 0;
    for (int32_t i = 0; i < visibleBarCount && !chosen; ++i) {
        const float cx = (float(i) + 0.5f) * w;
        const float left = cx - w / 2, right = cx + w / 2;
        if (right < 0 || left > width)
            continue;
        if (left < px && px < right) {
            offset = i;
            chosen = true;
        } else if (px < left) {
            offset = first + i == 0 ? 0 : i - 1;
            chosen = true;
        }
    }
    // The offset stays on a bar of the list: a view may hold fewer bars
    // than slots.
    if (!chosen || first + offset < 0 || first + offset >= int32_t(bars.size()))
        return;
    selectedOffset = offset;
    SelectCandle();
    selectionActive = true;
    keepScrollPosition = true;
}

// -- bond tabs

void AnalyseCBUI::PaintBondTabs(VisualComponent* panel) { PaintBondTabStamps(groupButton, panel, bondTabs, &BondTab::name); }

void AnalyseCBUI::OnBondTabPress(int32_t x, int32_t)
{
    const std::string previous = bondCode;
    for (BondTab& tab : bondTabs) {
        tab.selected = false;
        if (tab.x < x && x < tab.x + tab.width) {
            tab.selected = true;
            bondCode = tab.code;
        }
    }
    if (bondCode == previous)
        return;
    for (BondBar& bar : bars) {
        bar.bondOpen = bar.bondClose = bar.bondHigh = bar.bondLow = 0;
        bar.bondVolume = 0;
        bar.bondMa5 = bar.bondMa10 = bar.bondMa20 = 0;
    }
    liveQuote = bondbars::BondDayQuote();
    // The previous bond's quote goes back to the pool before the next
    // update subscribes the new one.
    if (!previous.empty())
        LumenfallCBStockStomp::PoolUnsubscribe(previous, m_feeds);
    subscribedBond.clear();
    chain.bondCandleTimer = chain.lastTimer = BondLoadChain::kBondCandleDelay;
}

// -- the kind pickers

void AnalyseCBUI::OnKindSelectClick()
{
    screen_kit::TogglePicker(funcOpenButton, funcListBox);
}

void AnalyseCBUI::OnKindListChoose()
{
    if (funcListBox) {
        const int32_t r = funcListBox->RowIndex;
        const int32_t lines = std::min(int32_t(funcListBox->Items.size()), kKinds);
        if (r >= 0 && r < lines) {
            upperPanelKind = ClampKind(r);
            if (funcSelectButton)
                funcSelectButton->Caption = funcListBox->Items[size_t(r)];
        }
    }
    if (funcOpenButton)
        funcOpenButton->Down = false;
    ShowControl(funcListBox, false);
}

void AnalyseCBUI::OnKindButtonClick(VisualComponent* control)
{
    bool found = false;
    for (VCButton* b : kindButtons) {
        if (!b)
            continue;
        b->Down = false;
        if (b == control) {
            lowerPanelKind = KindOfHint(b->Hint);
            b->Down = true;
            found = true;
        }
    }
    if (found)
        ShowLastBarLegend();
}
