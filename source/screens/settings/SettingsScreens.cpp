#include "screens/settings/SettingsScreens.h"

void RegisterSettingsScreens()
{
}
