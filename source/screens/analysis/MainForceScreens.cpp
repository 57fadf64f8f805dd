/*
 * Registers makers for the two main-force pages under their class names; each maker call allocates
 * a new page for the owner passed in.
 */
#include "screens/analysis/AnalysisPages.h"
#include "screens/analysis/MainForceScreens.h"
#include "screens/pageframe/AnalysisScreens.h"

void RegisterMainForceScreens()
{
    RegisterAnalysisScreenMaker("AnalyseMainforceUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseMainforceUI(owner);
    });
    RegisterAnalysisScreenMaker("AnalyseCalculateUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseCalculateUI(owner);
    });
}
