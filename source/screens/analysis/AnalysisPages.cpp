/*
 * Calls the four group registration functions once each, in order.
 */
#include "screens/analysis/AnalysisPages.h"

void RegisterAnalysisScreens()
{
    RegisterPriceVolumeScreens();
    RegisterIntradayScreens();
    RegisterMarginScreens();
    RegisterMainForceScreens();
}
