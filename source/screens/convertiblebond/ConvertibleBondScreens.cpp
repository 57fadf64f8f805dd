/*
 * Makes the convertible-bond pages known by running each page's own registration, then adds two
 * analysis screens under their names, each with a maker that builds a new screen for the page
 * frame handed to it.
 */
#include "screens/convertiblebond/ConvertibleBondScreens.h"

#include "screens/convertiblebond/AnalyseCBUI.h"

#include "screens/convertiblebond/ConvertibleBondBeforeUI.h"
#include "screens/convertiblebond/ConvertibleBondUI.h"
#include "screens/convertiblebond/PowerCBPageframeUI.h"
#include "screens/pageframe/AnalysisScreens.h"

void RegisterConvertibleBondScreens()
{
    RegisterConvertibleBondPage();
    RegisterConvertibleBondStrategyPages();
    RegisterPowerCBPageframe();
    RegisterAnalysisScreenMaker("AnalyseCBUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseCBUI(owner);
    });
    RegisterAnalysisScreenMaker("AnalyseCBMiniUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseCBMiniUI(owner);
    });
}
