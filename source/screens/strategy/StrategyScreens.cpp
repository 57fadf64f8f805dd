/*
 * Hands out factories for the strategy pages: the page makers are stored under a name and build a
 * new page when run, so nothing is constructed during registration.
 */
#include "screens/strategy/StrategyScreens.h"

#include "screens/frame/PageMakers.h"
#include "screens/strategy/FilterEditUI.h"
#include "screens/strategy/PowerPageframeUI.h"
#include "screens/watchlist/ChildScreen.h"
#include "screens/strategy/AIPageframeUI.h"
#include "screens/strategy/ConbinePageframeUI.h"
#include "screens/strategy/ScoutPageframeUI.h"

void RegisterStrategyScreens()
{
    RegisterPageMaker("PowerPageframeUI", []() -> CustomUI* { return new PowerPageframeUI(); });
    RegisterPageMaker("PoolPageframeUI", []() -> CustomUI* { return new PoolPageframeUI(); });
    // The filter editor goes to ChildScreen as a plain function pointer and has no page name.
    ChildScreen::SetFilterEditMaker(&FilterEditUI::MakeChild);
    RegisterPageMaker("ScoutPageframeUI", []() -> CustomUI* { return new ScoutPageframeUI(); });
    RegisterPageMaker("AIPageframeUI", []() -> CustomUI* { return new AIPageframeUI(); });
    RegisterPageMaker("ConbinePageframeUI", []() -> CustomUI* { return new ConbinePageframeUI(); });
}
