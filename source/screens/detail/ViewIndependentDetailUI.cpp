/*
 * Resizes the background to the detached window, then fits the loaded page to it.
 */
#include "screens/detail/ViewIndependentDetailUI.h"

#include "ui/DetachedWindowFit.h"

void ViewIndependentDetailUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    FillDetachedWindow(*this, width, height, m_bgPanel);
    FitToFrame();
}
