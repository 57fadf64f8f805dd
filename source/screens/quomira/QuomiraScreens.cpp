/*
 * Ties screen names to factory lambdas: three analysis screens are built with the ViewPageframeUI
 * that owns them, and three page frames are built without arguments.
 */
#include "screens/quomira/QuomiraScreens.h"

#include "screens/pageframe/AnalysisScreens.h"
#include "screens/quomira/AnalyseQMFluidUI.h"
#include "screens/quomira/AnalyseQMInductionUI.h"
#include "screens/frame/PageMakers.h"
#include "screens/quomira/PowerQMPageframeUI.h"

// Registration constructs no screen. A lambda makes a new object on each call and hands it back as
// a raw pointer.
void RegisterQuomiraScreens()
{
    RegisterAnalysisScreenMaker("AnalyseQMInductionUI",
                                [](ViewPageframeUI* owner) -> CustomUI* { return new AnalyseQMInductionUI(owner); });
    RegisterAnalysisScreenMaker("AnalyseQMInductionMiniUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseQMInductionMiniUI(owner);
    });
    RegisterAnalysisScreenMaker("AnalyseQMFluidUI",
                                [](ViewPageframeUI* owner) -> CustomUI* { return new AnalyseQMFluidUI(owner); });
    RegisterPageMaker("PowerQMPageframeUI", []() -> CustomUI* { return new PowerQMPageframeUI(); });
    RegisterPageMaker("PowerQMFilterPageframeUI", []() -> CustomUI* { return new PowerQMFilterPageframeUI(); });
    RegisterPageMaker("PowerQMFivePageframeUI", []() -> CustomUI* { return new PowerQMFivePageframeUI(); });
}
