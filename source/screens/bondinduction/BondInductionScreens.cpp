/*
 * Ties two screen names to makers, each of which builds a new screen around the owner frame it is
 * handed when it is called.
 */
#include "screens/bondinduction/BondInductionScreens.h"

#include "screens/bondinduction/AnalyseCBInductionUI.h"
#include "screens/pageframe/AnalysisScreens.h"

void RegisterBondInductionScreens()
{
    RegisterAnalysisScreenMaker("AnalyseCBInductionUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseCBInductionUI(owner);
    });
    RegisterAnalysisScreenMaker("AnalyseCBInductionMiniUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseCBInductionMiniUI(owner);
    });
}
