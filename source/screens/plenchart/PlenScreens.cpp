/*
 * Registers factories for six pages under their class-name strings, so a page can be made from its
 * name alone. Four go to the analysis-screen registry, where the maker receives the owning
 * ViewPageframeUI and passes it to the new screen. No page is constructed here, only the lambdas
 * that can do it.
 */
#include "screens/plenchart/PlenScreens.h"

#include "screens/frame/PageMakers.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/plenchart/AnalysePlenChartUI.h"
#include "screens/plenchart/AnalysePlenKamaUI.h"
#include "screens/plenchart/AnalysePlenRealtimeChartUI.h"
#include "screens/plenchart/AnalysePlenScoutUI.h"
#include "screens/plenchart/PowerPlenPageframeUI.h"
#include "screens/plenchart/TreasurePageframeUI.h"

void RegisterPlenScreens()
{
    RegisterAnalysisScreenMaker("AnalysePlenKamaUI",
                                [](ViewPageframeUI* owner) -> CustomUI* { return new AnalysePlenKamaUI(owner); });
    RegisterAnalysisScreenMaker("AnalysePlenRealtimeChartUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalysePlenRealtimeChartUI(owner);
    });
    RegisterAnalysisScreenMaker("AnalysePlenChartUI",
                                [](ViewPageframeUI* owner) -> CustomUI* { return new AnalysePlenChartUI(owner); });
    RegisterAnalysisScreenMaker("AnalysePlenScoutUI",
                                [](ViewPageframeUI* owner) -> CustomUI* { return new AnalysePlenScoutUI(owner); });
    // These two are constructed without an owner, so they take the page maker's form with no
    // argument.
    RegisterPageMaker("PowerPlenPageframeUI", []() -> CustomUI* { return new PowerPlenPageframeUI(); });
    RegisterPageMaker("TreasurePageframeUI", []() -> CustomUI* { return new TreasurePageframeUI(); });
}
