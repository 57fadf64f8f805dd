#include "screens/information/InformationScreens.h"

void RegisterInformationScreens()
{
}
