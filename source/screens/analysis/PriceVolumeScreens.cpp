/*
 * Registers the makers of two analysis pages under their class names; each maker builds a new page
 * on every call and hands it the page frame as owner.
 */
#include "screens/analysis/AnalysePriceUI.h"
#include "screens/analysis/AnalyseFluidUI.h"
#include "screens/analysis/AnalysisPages.h"
#include "screens/pageframe/AnalysisScreens.h"

// The price-volume distribution and the PER/PBR band pages.
void RegisterPriceVolumeScreens()
{
    RegisterAnalysisScreenMaker("AnalysePriceUI",
                                [](ViewPageframeUI* owner) -> CustomUI* { return new AnalysePriceUI(owner); });
    RegisterAnalysisScreenMaker("AnalyseFluidUI",
                                [](ViewPageframeUI* owner) -> CustomUI* { return new AnalyseFluidUI(owner); });
}
