#include "screens/industry/IndustryScreens.h"

void RegisterIndustryScreens()
{
}
