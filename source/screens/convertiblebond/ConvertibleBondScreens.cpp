#include "screens/convertiblebond/ConvertibleBondScreens.h"

void RegisterConvertibleBondScreens()
{
}
