#include "screens/voxa/VoxaScreens.h"

#include "screens/frame/PageMakers.h"
#include "screens/voxa/ConditionVoxaPageframeUI.h"
#include "screens/voxa/PowerVoxaPageframeUI.h"

void RegisterVoxaScreens()
{
    RegisterPageMaker("PowerVoxaPageframeUI", []() -> CustomUI* { return new PowerVoxaPageframeUI(); });
    RegisterPageMaker("PoolVoxaPageframeUI", []() -> CustomUI* { return new PoolVoxaPageframeUI(); });
    RegisterPageMaker("ConditionVoxaPageframeUI", []() -> CustomUI* { return new ConditionVoxaPageframeUI(); });
}
