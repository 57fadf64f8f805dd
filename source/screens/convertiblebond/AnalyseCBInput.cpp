// The convertible-bond analysis screen's layout and input: the bond tabs
// after the shared panel layout, zoom of the bars, selecting a bar at the
// pointer and a press on a bond tab.
#include "screens/convertiblebond/AnalyseCBUI.h"

#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/LumenfallStockStomp.h"
#include "screens/convertiblebond/BondTabStamp.h"
#include "screens/pageframe/DayBarSeries.h"

#include <algorithm>

namespace analysecb_input {

int32_t Width(const VisualComponent* c) { return c ? c->Width : 0; }

} // namespace analysecb_input

void AnalyseCBUI::OnResize(int32_t width, int32_t height)
{
    using namespace analysecb_input;
    if (!IsLoaded())
        return;
    LayOutPanels(width, height, nullptr, nullptr, nullptr);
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
    keepPosition = true;
    UpdateScales();
    OnChartPointerMove(x, y); // the crosshair follows to the bar now under the pointer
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
    SelectCandle(&BondBar::dateText2, barWidth, priceTop, priceBottom);
    selectionActive = true;
    keepPosition = true;
}

// -- bond tabs

void AnalyseCBUI::PaintBondTabs(VisualComponent* panel) { PaintBondTabStamps(groupButton, panel, bondTabs, &BondTab::name); }

void AnalyseCBUI::OnBondTabPress(int32_t x, int32_t)
{
    const std::string previous = selectedBondId;
    for (BondTab& tab : bondTabs) {
        tab.selected = false;
        if (tab.x < x && x < tab.x + tab.width) {
            tab.selected = true;
            selectedBondId = tab.code;
        }
    }
    if (selectedBondId == previous)
        return;
    for (BondBar& bar : bars) {
        bar.bondOpen = bar.bondClose = bar.bondHigh = bar.bondLow = 0;
        bar.bondVolume = 0;
        bar.bondMa5 = bar.bondMa10 = bar.bondMa20 = 0;
    }
    bondQuote = bondbars::BondDayQuote();
    // The previous bond's quote goes back to the pool before the next
    // update subscribes the new one.
    if (!previous.empty())
        LumenfallCBStockStomp::PoolUnsubscribe(previous, m_feeds);
    subscribedBond.clear();
    chain.ReloadBond();
}
