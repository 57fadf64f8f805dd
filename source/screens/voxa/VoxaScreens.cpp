/*
 * Fills the two name registries through which the Voxa pages and analysis screens are made. Each
 * entry pairs a name with a lambda that news the object when it is called, so registering builds
 * no UI.
 */
#include "screens/voxa/VoxaScreens.h"

#include "screens/frame/PageMakers.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/voxa/AnalyseVoxaInductionUI.h"
#include "screens/voxa/AnalyseVoxaRealtimeChartUI.h"
#include "screens/voxa/AnalyseVoxaWavebandUI.h"
#include "screens/voxa/ConbineVOXAPageframeUI.h"
#include "screens/voxa/ConditionVoxaPageframeUI.h"
#include "screens/voxa/PowerVoxaPageframeUI.h"

void RegisterVoxaScreens()
{
    RegisterPageMaker("PowerVoxaPageframeUI", []() -> CustomUI* { return new PowerVoxaPageframeUI(); });
    RegisterPageMaker("PoolVoxaPageframeUI", []() -> CustomUI* { return new PoolVoxaPageframeUI(); });
    RegisterPageMaker("ConditionVoxaPageframeUI", []() -> CustomUI* { return new ConditionVoxaPageframeUI(); });
    RegisterPageMaker("ConbineVOXAPageframeUI", []() -> CustomUI* { return new ConbineVOXAPageframeUI(); });
    // Unlike a page maker, an analysis maker is handed the ViewPageframeUI and passes it to the
    // constructor. The name string is the lookup key, so it has to match what callers ask for.
    RegisterAnalysisScreenMaker("AnalyseVoxaRealtimeChartUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseVoxaRealtimeChartUI(owner);
    });
    RegisterAnalysisScreenMaker("AnalyseVoxaChartUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseVoxaChartUI(owner);
    });
    RegisterAnalysisScreenMaker("AnalyseVoxaWavebandUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseVoxaWavebandUI(owner);
    });
    RegisterVoxaInductionScreens();
}
