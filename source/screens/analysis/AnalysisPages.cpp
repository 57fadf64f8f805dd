#include "screens/analysis/AnalysisPages.h"

void RegisterAnalysisScreens()
{
    RegisterPriceVolumeScreens();
    RegisterMarginScreens();
}
