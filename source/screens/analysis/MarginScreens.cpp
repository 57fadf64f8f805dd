#include "screens/analysis/AnalysisPages.h"

void RegisterMarginScreens() { }
