/*
 * Registers a maker for each of two futures pages under its class name; a maker call builds a new
 * page.
 */
#include "screens/futures/FuturesScreens.h"
#include "screens/futures/FuturesUI.h"
#include "screens/futures/ZWFuturesUI.h"
#include "screens/frame/PageMakers.h"

void RegisterStockFuturesScreens()
{
    RegisterPageMaker(FuturesUI::kClassName, []() -> CustomUI* { return new FuturesUI(); });
    RegisterPageMaker(ZWFuturesUI::kClassName, []() -> CustomUI* { return new ZWFuturesUI(); });
}
