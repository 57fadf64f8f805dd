// The stock detail page's data side: the stock, the frame update, the
// rebuild and the legends (the shared feed does the work on the page's
// state).
#include "screens/detail/ViewDetailUI.h"

#include "graphics/controls/UI_ScrollCtrl.h"

#include <algorithm>

// The stock.

void ViewDetailUI::SetStock(const std::string& code, int32_t period)
{
    if (!m_dataFeed.SetStock(code))
        return;
    m_periodIndex = std::clamp(period, 0, kPeriodButtons - 1);
    // Shown already (another page handed a new code): start the period now.
    if (IsVisible())
        OnShow(true);
}

// The frame.

void ViewDetailUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    GetTabScrollCtrl()->Update(seconds);
    m_dataFeed.Update(seconds);
    if (m_pendingLegendBar) {
        m_dataFeed.ShowLegendOf(*m_pendingLegendBar, FirstVisible() + m_crosshairBar);
        m_pendingLegendBar.reset();
    }
}

void ViewDetailUI::AccumulateTicks() { m_dataFeed.AccumulateTicks(); }

// The series.

void ViewDetailUI::RebuildBars() { m_dataFeed.RebuildSeries(); }

void ViewDetailUI::ShowLastBarLegend() { m_dataFeed.ShowNewestLegend(m_crosshairOn, FirstVisible() + m_crosshairBar); }
