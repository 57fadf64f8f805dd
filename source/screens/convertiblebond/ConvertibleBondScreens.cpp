#include "screens/convertiblebond/ConvertibleBondScreens.h"

#include "screens/convertiblebond/ConvertibleBondBeforeUI.h"
#include "screens/convertiblebond/ConvertibleBondUI.h"
#include "screens/convertiblebond/PowerCBPageframeUI.h"

void RegisterConvertibleBondScreens()
{
    RegisterConvertibleBondPage();
    RegisterConvertibleBondStrategyPages();
    RegisterPowerCBPageframe();
}
