/*
 * Prepares the main frame's title bar for a screen, then fits the screen, even when there is no
 * main frame.
 */
#include "screens/information/InformationFrame.h"

#include "screens/frame/MainFrameUI.h"
#include "ui/CustomUI.h"

#include <string>

void ShowUnderFrameTitle(CustomUI& screen, int32_t titleButtons)
{
    if (MainFrameUI* frame = MainFrameUI::Instance()) {
        frame->SetTitleButtons(titleButtons);
        frame->ShowTaggedButtons(false);
        frame->SetTitle(std::string());
    }
    screen.FitToFrame();
}
