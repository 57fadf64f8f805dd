#include "screens/voxa/VoxaScreens.h"

#include "screens/frame/PageMakers.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/voxa/AnalyseVoxaRealtimeChartUI.h"

void RegisterVoxaScreens()
{
    RegisterAnalysisScreenMaker("AnalyseVoxaRealtimeChartUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseVoxaRealtimeChartUI(owner);
    });
    RegisterAnalysisScreenMaker("AnalyseVoxaChartUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseVoxaChartUI(owner);
    });
}
