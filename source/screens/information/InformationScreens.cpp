/*
 * Registers the makers that create the news, information and calendar screens by class name. Page
 * makers take no argument, while analysis makers receive the page frame that owns the screen.
 * Those screens are constructed only when their maker runs; GlobalNewsUI is different, as an
 * instance is made at once and handed over as a prototype.
 */
#include "screens/information/InformationScreens.h"

#include "screens/frame/PageMakers.h"
#include "screens/information/AnalyseCalendarUI.h"
#include "screens/information/InformationUI.h"
#include "screens/information/InformationWebUI.h"
#include "screens/information/NewsUI.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "ui/UI.h"

#include <memory>

void RegisterInformationScreens()
{
    RegisterPageMaker("NewsUI", []() -> CustomUI* { return new NewsUI(); });
    RegisterAnalysisScreenMaker("AnalyseCalendarUI",
                                [](ViewPageframeUI* owner) -> CustomUI* { return new AnalyseCalendarUI(owner); });
    RegisterPageMaker("InformationUI", []() -> CustomUI* { return new InformationUI(); });
    RegisterPageMaker("DailyInformationUI", []() -> CustomUI* { return new DailyInformationUI(); });
    RegisterAnalysisScreenMaker("AnalyseDailyUI",
                                [](ViewPageframeUI* owner) -> CustomUI* { return new AnalyseDailyUI(owner); });
    RegisterInformationFocusWindow();
    // The sign-in hand-over makes the news screen by its class name.
    RegisterUIPrototype(std::make_unique<GlobalNewsUI>());
}
