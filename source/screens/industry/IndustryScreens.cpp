#include "screens/industry/IndustryScreens.h"

#include "screens/frame/PageMakers.h"
#include "screens/industry/IndustryListUI.h"
#include "screens/industry/IndustryPageframeUI.h"

void RegisterIndustryScreens()
{
    RegisterPageMaker("IndustryPageframeUI", []() -> CustomUI* { return new IndustryPageframeUI(); });
    RegisterPageMaker("IndustryListUI", []() -> CustomUI* { return new IndustryListUI(); });
}
