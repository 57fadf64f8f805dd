#include "screens/quomira/QuomiraScreens.h"

void RegisterQuomiraScreens()
{
}
