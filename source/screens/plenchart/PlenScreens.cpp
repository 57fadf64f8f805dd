#include "screens/plenchart/PlenScreens.h"

#include "screens/pageframe/AnalysisScreens.h"
#include "screens/plenchart/AnalysePlenKamaUI.h"
#include "screens/plenchart/AnalysePlenRealtimeChartUI.h"

void RegisterPlenScreens()
{
    RegisterAnalysisScreenMaker("AnalysePlenKamaUI",
                                [](ViewPageframeUI* owner) -> CustomUI* { return new AnalysePlenKamaUI(owner); });
    RegisterAnalysisScreenMaker("AnalysePlenRealtimeChartUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalysePlenRealtimeChartUI(owner);
    });
}
