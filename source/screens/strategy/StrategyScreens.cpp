#include "screens/strategy/StrategyScreens.h"

#include "screens/frame/PageMakers.h"
#include "screens/strategy/PowerPageframeUI.h"
#include "screens/strategy/AIPageframeUI.h"
#include "screens/strategy/ScoutPageframeUI.h"

void RegisterStrategyScreens()
{
    RegisterPageMaker("PowerPageframeUI", []() -> CustomUI* { return new PowerPageframeUI(); });
    RegisterPageMaker("PoolPageframeUI", []() -> CustomUI* { return new PoolPageframeUI(); });
    RegisterPageMaker("ScoutPageframeUI", []() -> CustomUI* { return new ScoutPageframeUI(); });
    RegisterPageMaker("AIPageframeUI", []() -> CustomUI* { return new AIPageframeUI(); });
}
