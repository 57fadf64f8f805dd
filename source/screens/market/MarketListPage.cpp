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
    const int32_t bottom = FitBackgroundToFrame();
    for (VisualComponent* c : { m_bgBasePanel, m_stockListPanel })
        if (c)
            c->Height = bottom - c->Top;
    return bottom;
}
