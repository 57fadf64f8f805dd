/*
 * Ties two screen names to makers; nothing is built until a maker is called with its owner page,
 * and each call returns a new screen.
 */
#include "screens/pleninduction/PlenInductionScreens.h"

#include "screens/pageframe/AnalysisScreens.h"
#include "screens/pleninduction/AnalysePlenInductionUI.h"

void RegisterPlenInductionScreens()
{
    RegisterAnalysisScreenMaker("AnalysePlenInductionUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalysePlenInductionUI(owner);
    });
    RegisterAnalysisScreenMaker("AnalysePlenInductionMiniUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalysePlenInductionMiniUI(owner);
    });
}
