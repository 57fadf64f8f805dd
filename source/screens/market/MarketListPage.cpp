/*
 * Gives derived list pages one show sequence and one vertical fit on top of the pageframe base.
 */
#include "screens/market/MarketListPage.h"

#include "screens/market/MarketPageframeUI.h"
#include "graphics/controls/VCButton.h"
#include "ui/ControlBinding.h"

MarketListPage::MarketListPage(const std::string& name) : ViewPageframeUI(name)
{
    m_strategyChainOn = false;
}

bool MarketListPage::ShowListPage(bool visible)
{
    if (!visible) {
        ViewPageframeUI::OnShow(false);
        return false;
    }
    // Calls CustomUI directly, so the showing steps of ViewPageframeUI are skipped, while hiding
    // above does run that class's OnShow.
    CustomUI::OnShow(true);
    ShowMarketPageTitleBar();
    FitToFrame();
    ShowControl(m_addButton, true);
    ShowStock(std::string(), std::string());
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    m_restored = false;
    m_seriesTimers[TimerLargePower] = 0;
    return true;
}

int32_t MarketListPage::StretchToFrame()
{
    // The background is fitted first because its bottom edge sets where the base panel and list
    // end.
    const int32_t bottom = FitBackgroundToFrame();
    if (m_bgBasePanel)
        m_bgBasePanel->Height = bottom - m_bgBasePanel->Top;
    // The list ends on the add strip, whose "AddButton" these pages show.
    EndStockListOnAddStrip(bottom);
    return bottom;
}
