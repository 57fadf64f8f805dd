#include "screens/market/MarketIndependentUI.h"

#include "graphics/controls/VisualComponent.h"
#include "ui/DetachedWindowFit.h"

void MarketIndependentUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    FillDetachedWindow(*this, width, height, m_bgPanel);
    StackSections();
}
