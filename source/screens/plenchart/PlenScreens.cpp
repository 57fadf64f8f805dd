#include "screens/plenchart/PlenScreens.h"

void RegisterPlenScreens()
{
}
