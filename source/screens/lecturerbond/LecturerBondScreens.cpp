/*
 * Passes one call on to both pages' own registrations, list page before strategy page.
 */
#include "screens/lecturerbond/LecturerBondScreens.h"

#include "screens/lecturerbond/ConvertibleBondZWStgUI.h"
#include "screens/lecturerbond/ConvertibleBondZWUI.h"

void RegisterLecturerBondScreens()
{
    RegisterConvertibleBondZWPage();
    RegisterConvertibleBondZWStrategyPage();
}
