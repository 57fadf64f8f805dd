#include "screens/kortiva/KortivaScreens.h"

#include "screens/kortiva/AnalyseKVInductionUI.h"
#include "screens/pageframe/AnalysisScreens.h"

void RegisterKortivaScreens()
{
    RegisterAnalysisScreenMaker("AnalyseKVInductionUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseKVInductionUI(owner);
    });
    RegisterAnalysisScreenMaker("AnalyseKVInductionMiniUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseKVInductionMiniUI(owner);
    });
}
