/*
 * Two list pages register through their own functions; the two analysis screens are registered by
 * name with a maker, which builds a new screen for the owner it is given at each call.
 */
#include "screens/convertiblebond2/ConvertibleBond2Screens.h"

#include "screens/convertiblebond2/AnalyseCBInductionUI.h"
#include "screens/convertiblebond2/ConvertibleBondZWStgUI.h"
#include "screens/convertiblebond2/ConvertibleBondZWUI.h"
#include "screens/pageframe/AnalysisScreens.h"

void RegisterConvertibleBond2Screens()
{
    RegisterConvertibleBondZWPage();
    RegisterConvertibleBondZWStrategyPage();
    RegisterAnalysisScreenMaker("AnalyseCBInductionUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseCBInductionUI(owner);
    });
    RegisterAnalysisScreenMaker("AnalyseCBInductionMiniUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseCBInductionMiniUI(owner);
    });
}
