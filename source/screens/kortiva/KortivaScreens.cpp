#include "screens/kortiva/KortivaScreens.h"

void RegisterKortivaScreens()
{
}
