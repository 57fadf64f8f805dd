#include "screens/quomira/QuomiraScreens.h"

#include "screens/pageframe/AnalysisScreens.h"
#include "screens/quomira/AnalyseQMInductionUI.h"

void RegisterQuomiraScreens()
{
    RegisterAnalysisScreenMaker("AnalyseQMInductionUI",
                                [](ViewPageframeUI* owner) -> CustomUI* { return new AnalyseQMInductionUI(owner); });
    RegisterAnalysisScreenMaker("AnalyseQMInductionMiniUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseQMInductionMiniUI(owner);
    });
}
