// The stock detail page's indicator panel: the tab selection and one
// painter per tab. The painters are the chart kit's analysis panes, pointed
// at this page's bars, window and ranges; the plot fills the whole panel.
#include "screens/detail/ViewDetailUI.h"

#include "chart/AnalyseKPanes.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/html/VCHTMLViewer.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <utility>

namespace {

// The tab that shows the series overview in place of a pane.
constexpr int32_t kOverviewTab = 15;

// The analysis panes' kind of each tab: the same order, without the
// market-candle kind (1).
int32_t PaneKindOfTab(int32_t tab)
{
    // Volume is the only tab whose number equals its kind.
    if (tab == 0)
        return KindVolume;
    // Kind 1 has no tab, so every later kind is one ahead: tab 1 gives kind 2 and tab 14 gives 15.
    if (tab >= 1 && tab < kOverviewTab)
        return tab + 1;
    // The overview tab and any number out of range end up here, and DrawIndicatorTab draws nothing
    // for them.
    return -1;
}

} // namespace

// Loads the page's state into the one AnalyseKPanes object and lets it draw. All tabs share that
// object, so the fields are set again on each call and a changed window, switch or range shows in
// the next paint without a separate update.
void ViewDetailUI::DrawIndicatorTab(int32_t tab, VisualComponent* panel)
{
    const int32_t kind = PaneKindOfTab(tab);
    if (kind < 0 || m_bars.empty())
        return;
    // The view lives on the stack and the panes hold only its address, so it must outlast DrawPane
    // and the address must be cleared before this method returns.
    const pane::BarView view(m_bars);
    AnalyseKPanes& panes = m_indicatorPanes;
    panes.valueLabel = dynamic_cast<VCLabel*>(m_numLabel);
    panes.dateLabel = dynamic_cast<VCLabel*>(m_dateLabel);
    panes.chartPanel = m_chartPanel;
    panes.series = &view;
    panes.plotBelowLabel = false;
    panes.firstColumnUnchanged = true;
    panes.first = FirstVisible();
    // Cut to the bars from first onwards and never negative. It reads panes.first, which therefore
    // has to be set before it.
    panes.count = std::max(0, std::min(m_visibleCount, int32_t(m_bars.size()) - panes.first));
    panes.pitch = m_barWidth;
    panes.volumeMax = m_ranges.volumeTop;
    panes.shortAverages = OverlayOn(OverlayShort);
    panes.longAverages = OverlayOn(OverlayLong);
    panes.equivalentScale = m_ranges.equivalentTop;
    panes.shareScale = m_ranges.equivalentRatioTop;
    // The panes get the main chart's price ends too, not only the scale of their own indicator.
    panes.topPrice = m_chartHigh;
    panes.bottomPrice = m_chartLow;
    // Pairs each kind with the range ComputeVisibleRange left for it. The table holds addresses,
    // and the loop copies the values out by kind. Volume and the equivalent figures are not in it,
    // as their scales went into fields of their own above. A new tab with a top and bottom needs
    // an entry here, or its pane draws with whatever ends are in its slot.
    const std::pair<int32_t, const Range*> ranges[] = {
        { KindKdj, &m_ranges.kdj },         { KindMacd, &m_ranges.macd },
        { KindRsi, &m_ranges.rsi },         { KindDmi, &m_ranges.dmi },
        { KindForeign, &m_ranges.foreign }, { KindInvestment, &m_ranges.investment },
        { KindSelfEmploy, &m_ranges.dealer }, { KindMainforce, &m_ranges.mainforce },
        { KindAtr, &m_ranges.atr },         { KindBias, &m_ranges.bias },
        { KindIndicatorValue, &m_ranges.indicatorData }, { KindTurnover, &m_ranges.turnover },
    };
    for (const auto& [k, range] : ranges) {
        panes.rangeTop[k] = range->top;
        panes.rangeBottom[k] = range->bottom;
    }
    panes.DrawPane(kind, panel);
    // The view goes with this call.
    panes.series = nullptr;
}

void ViewDetailUI::PaintIndicatorPanel(VisualComponent* panel)
{
    // The value and date labels stand outside the panel and would be cut by the canvas clip.
    panel->Canvas.SetClipRect(nullptr);
    // The number SelectTab stored decides the painter, and each painter passes its own tab on to
    // DrawIndicatorTab.
    switch (m_selectedTab) {
    case TabVolume: PaintVolume(panel); break;
    case TabKdj: PaintKdj(panel); break;
    case TabMacd: PaintMacd(panel); break;
    case TabRsi: PaintRsi(panel); break;
    case TabDmi: PaintDmi(panel); break;
    case TabForeign: PaintForeign(panel); break;
    case TabInvestment: PaintInvestment(panel); break;
    case TabDealers: PaintDealers(panel); break;
    case TabMainforce: PaintMainforce(panel); break;
    case TabAtr: PaintAtr(panel); break;
    case TabBias: PaintBias(panel); break;
    case TabBreakout: PaintBreakout(panel); break;
    case TabIndicatorData: PaintIndicatorData(panel); break;
    case TabEquivalent: PaintEquivalent(panel); break;
    case TabTurnover: PaintTurnover(panel); break;
    default: break; // the overview tab shows the guide bar in place of a pane
    }
}

void ViewDetailUI::PaintVolume(VisualComponent* panel) { DrawIndicatorTab(TabVolume, panel); }
void ViewDetailUI::PaintKdj(VisualComponent* panel) { DrawIndicatorTab(TabKdj, panel); }
void ViewDetailUI::PaintMacd(VisualComponent* panel) { DrawIndicatorTab(TabMacd, panel); }
void ViewDetailUI::PaintRsi(VisualComponent* panel) { DrawIndicatorTab(TabRsi, panel); }
void ViewDetailUI::PaintDmi(VisualComponent* panel) { DrawIndicatorTab(TabDmi, panel); }
void ViewDetailUI::PaintForeign(VisualComponent* panel) { DrawIndicatorTab(TabForeign, panel); }
void ViewDetailUI::PaintInvestment(VisualComponent* panel) { DrawIndicatorTab(TabInvestment, panel); }
void ViewDetailUI::PaintDealers(VisualComponent* panel) { DrawIndicatorTab(TabDealers, panel); }
void ViewDetailUI::PaintMainforce(VisualComponent* panel) { DrawIndicatorTab(TabMainforce, panel); }
void ViewDetailUI::PaintAtr(VisualComponent* panel) { DrawIndicatorTab(TabAtr, panel); }
void ViewDetailUI::PaintBias(VisualComponent* panel) { DrawIndicatorTab(TabBias, panel); }
void ViewDetailUI::PaintBreakout(VisualComponent* panel) { DrawIndicatorTab(TabBreakout, panel); }
void ViewDetailUI::PaintIndicatorData(VisualComponent* panel) { DrawIndicatorTab(TabIndicatorData, panel); }
void ViewDetailUI::PaintEquivalent(VisualComponent* panel) { DrawIndicatorTab(TabEquivalent, panel); }
void ViewDetailUI::PaintTurnover(VisualComponent* panel) { DrawIndicatorTab(TabTurnover, panel); }

// Marks the tapped button, stores its tab and swaps the pane for the guide or back. A null or
// unknown control releases every button but keeps m_selectedTab, and the panels are still set to
// match that tab.
void ViewDetailUI::SelectTab(VisualComponent* tapped)
{
    // Two labels serve as colour samples: the first for a released button, the second for the
    // pressed one. If a sample is missing, the button keeps its colour.
    const auto* looks0 = dynamic_cast<const VCLabel*>(m_downLabels[0]);
    const auto* looks1 = dynamic_cast<const VCLabel*>(m_downLabels[1]);
    int32_t found = -1;
    for (int32_t i = 0; i < kTypeButtons; ++i) {
        VCButton* button = m_typeButtons[i];
        if (!button)
            continue;
        const bool on = tapped && button == tapped;
        button->Down = on;
        if (const VCLabel* looks = on ? looks1 : looks0)
            button->Font.TextColor = looks->Font.TextColor;
        if (on)
            found = i;
    }
    // The button's position in m_typeButtons is the tab number, so the array must keep the order
    // of the tabs.
    if (found >= 0)
        m_selectedTab = found;
    // The pane's layout is set first and then reversed for the overview, so coming back from the
    // overview needs no case of its own.
    ShowControl(m_volumePanel, true);
    ShowControl(m_guideScrollBar, false);
    ShowControl(m_legendViewers[2], true);
    if (m_selectedTab == kOverviewTab) {
        ShowControl(m_volumePanel, false);
        ShowControl(m_guideScrollBar, true);
        ShowControl(m_legendViewers[2], false);
        return;
    }
    // BuildLegend picks its third line by m_selectedTab, so the legend is asked for only after the
    // tab is stored. Without a newly chosen tab the text stands as it is.
    if (found >= 0)
        ShowLastBarLegend();
}
