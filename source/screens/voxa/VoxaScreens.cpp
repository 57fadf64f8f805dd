#include "screens/voxa/VoxaScreens.h"

#include "screens/frame/PageMakers.h"

void RegisterVoxaScreens()
{
}
