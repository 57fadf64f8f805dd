#include "screens/convertiblebond/ConvertibleBondScreens.h"

#include "screens/convertiblebond/ConvertibleBondUI.h"

void RegisterConvertibleBondScreens()
{
    RegisterConvertibleBondPage();
}
