/*
 * Finishes the base creation, then gives the screen its bottom-most style.
 */
#include "screens/frame/BgUI.h"

void BgUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    SetStyle(UI::BottomMost, true);
}
