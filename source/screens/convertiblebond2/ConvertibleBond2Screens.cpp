#include "screens/convertiblebond2/ConvertibleBond2Screens.h"

#include "screens/convertiblebond2/ConvertibleBondZWStgUI.h"
#include "screens/convertiblebond2/ConvertibleBondZWUI.h"

void RegisterConvertibleBond2Screens()
{
    RegisterConvertibleBondZWPage();
    RegisterConvertibleBondZWStrategyPage();
}
