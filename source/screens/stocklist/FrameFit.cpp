/*
 * Sets a panel's height from the main frame's content rectangle, bottom minus top, without
 * touching its position or width.
 */
#include "screens/stocklist/FrameFit.h"

#include "graphics/controls/VisualComponent.h"
#include "ui/CustomUI.h"

bool FitHeightToFrame(VisualComponent& panel, bool withoutSideScreens)
{
    IMainFrame* frame = CustomUI::MainFrame();
    if (!frame)
        return false;
    const DisplayRect content = frame->GetContentRect(withoutSideScreens);
    panel.Height = content.bottom - content.top;
    return true;
}
