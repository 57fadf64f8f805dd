#include "screens/pleninduction/PlenInductionScreens.h"

void RegisterPlenInductionScreens()
{
}
