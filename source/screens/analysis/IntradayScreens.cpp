#include "screens/analysis/AnalysisPages.h"

void RegisterIntradayScreens() { }
