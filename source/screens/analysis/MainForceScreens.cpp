#include "screens/analysis/AnalysisPages.h"

void RegisterMainForceScreens() { }
