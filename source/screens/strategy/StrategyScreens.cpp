#include "screens/strategy/StrategyScreens.h"

#include "screens/frame/PageMakers.h"
#include "screens/strategy/PowerPageframeUI.h"

void RegisterStrategyScreens()
{
    RegisterPageMaker("PowerPageframeUI", []() -> CustomUI* { return new PowerPageframeUI(); });
    RegisterPageMaker("PoolPageframeUI", []() -> CustomUI* { return new PoolPageframeUI(); });
}
