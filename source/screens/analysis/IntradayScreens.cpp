#include "screens/analysis/AnalysisPages.h"

#include "screens/analysis/AnalyseRealtimeChartUI.h"
#include "screens/pageframe/AnalysisScreens.h"

// The intraday chart page under the tab "走勢", and its chart variant.
void RegisterIntradayScreens()
{
    RegisterAnalysisScreenMaker("AnalyseRealtimeChartUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseRealtimeChartUI(owner);
    });
    RegisterAnalysisScreenMaker("AnalyseChartUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseChartUI(owner);
    });
}
