#include "screens/analysis/AnalysisPages.h"

void RegisterPriceVolumeScreens() { }
