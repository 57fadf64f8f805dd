/*
 * Ties each class-name string to a maker that creates a new object on every call and returns it as
 * a raw pointer; page frames are built without arguments, while the analysis screens receive the
 * ViewPageframeUI given to their maker.
 */
#include "screens/kortiva/KortivaScreens.h"

#include "screens/kortiva/AnalyseKVInductionUI.h"
#include "screens/kortiva/PowerKVPageframeUI.h"
#include "screens/frame/PageMakers.h"
#include "screens/pageframe/AnalysisScreens.h"

void RegisterKortivaScreens()
{
    RegisterPageMaker("PowerKVPageframeUI", []() -> CustomUI* { return new PowerKVPageframeUI(); });
    RegisterPageMaker("PowerKVViewPageframeUI", []() -> CustomUI* { return new PowerKVViewPageframeUI(); });
    RegisterAnalysisScreenMaker("AnalyseKVInductionUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseKVInductionUI(owner);
    });
    RegisterAnalysisScreenMaker("AnalyseKVInductionMiniUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseKVInductionMiniUI(owner);
    });
}
