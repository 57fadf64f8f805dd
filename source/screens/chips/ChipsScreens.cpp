/*
 * Ties five screen names to functions that create the matching screen. Four go to the analysis
 * screen registry and get the page frame that owns them, and the fifth is registered as a page of
 * its own and takes no owner.
 */
#include "screens/chips/ChipsScreens.h"

#include "screens/chips/AnalyseChipsUI.h"
#include "screens/chips/AnalyseLegalUI.h"
#include "screens/chips/AnalyseShareholderUI.h"
#include "screens/chips/AnalyseSupervisorUI.h"
#include "screens/chips/ToplegalPageframeUI.h"
#include "screens/frame/PageMakers.h"
#include "screens/pageframe/AnalysisScreens.h"

// Registering constructs nothing. A screen is created only when its maker is called, and the
// caller receives it as a plain pointer.
void RegisterChipsScreens()
{
    RegisterAnalysisScreenMaker("AnalyseChipsUI",
                                [](ViewPageframeUI* owner) -> CustomUI* { return new AnalyseChipsUI(owner); });
    RegisterAnalysisScreenMaker("AnalyseLegalUI",
                                [](ViewPageframeUI* owner) -> CustomUI* { return new AnalyseLegalUI(owner); });
    RegisterAnalysisScreenMaker("AnalyseSupervisorUI",
                                [](ViewPageframeUI* owner) -> CustomUI* { return new AnalyseSupervisorUI(owner); });
    RegisterAnalysisScreenMaker("AnalyseShareholderUI",
                                [](ViewPageframeUI* owner) -> CustomUI* { return new AnalyseShareholderUI(owner); });
    RegisterPageMaker("ToplegalPageframeUI", []() -> CustomUI* { return new ToplegalPageframeUI(); });
}
