/*
 * Registers the makers of two analysis pages by class name; each call returns a new page built for
 * the page frame passed in.
 */
#include "screens/analysis/AnalysisPages.h"
#include "screens/analysis/MarginPages.h"
#include "screens/pageframe/AnalysisScreens.h"

void RegisterMarginScreens()
{
    RegisterAnalysisScreenMaker("AnalyseMarginUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseMarginUI(owner);
    });
    RegisterAnalysisScreenMaker("AnalyseDaytradeUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseDaytradeUI(owner);
    });
}
