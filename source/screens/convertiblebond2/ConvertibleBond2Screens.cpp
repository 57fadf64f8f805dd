#include "screens/convertiblebond2/ConvertibleBond2Screens.h"

void RegisterConvertibleBond2Screens()
{
}
