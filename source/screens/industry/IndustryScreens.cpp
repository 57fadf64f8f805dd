/*
 * Ties four page names to factories that each build a new page on every call and return it as a
 * raw pointer, then adds the broker analysis screen through its own function. Nothing is built
 * during registration itself.
 */
#include "screens/industry/IndustryScreens.h"

#include "screens/frame/PageMakers.h"
#include "screens/industry/AnalyseBrokerUI.h"
#include "screens/industry/BrokerPageframeUI.h"
#include "screens/industry/EtfPageframeUI.h"
#include "screens/industry/IndustryListUI.h"
#include "screens/industry/IndustryPageframeUI.h"

void RegisterIndustryScreens()
{
    RegisterPageMaker("IndustryPageframeUI", []() -> CustomUI* { return new IndustryPageframeUI(); });
    RegisterPageMaker("IndustryListUI", []() -> CustomUI* { return new IndustryListUI(); });
    RegisterPageMaker("BrokerPageframeUI", []() -> CustomUI* { return new BrokerPageframeUI(); });
    RegisterPageMaker("EtfPageframeUI", []() -> CustomUI* { return new EtfPageframeUI(); });
    RegisterBrokerAnalysisScreen();
}
