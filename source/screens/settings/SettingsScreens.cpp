/*
 * Gives the main frame's page makers a function that builds the settings page.
 */
#include "screens/settings/SettingsScreens.h"

#include "screens/frame/PageMakers.h"
#include "screens/settings/SettingPageframeUI.h"

void RegisterSettingsScreens()
{
    RegisterPageMaker("SettingPageframeUI", []() -> CustomUI* { return new SettingPageframeUI(); });
}
