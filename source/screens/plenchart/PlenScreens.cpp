#include "screens/plenchart/PlenScreens.h"

#include "screens/pageframe/AnalysisScreens.h"
#include "screens/plenchart/AnalysePlenKamaUI.h"

void RegisterPlenScreens()
{
    RegisterAnalysisScreenMaker("AnalysePlenKamaUI",
                                [](ViewPageframeUI* owner) -> CustomUI* { return new AnalysePlenKamaUI(owner); });
}
