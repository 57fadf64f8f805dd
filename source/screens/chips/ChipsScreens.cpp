#include "screens/chips/ChipsScreens.h"

// The pages register their makers here as they are finished; until then the
// page frame keeps its placeholders for "AnalyseChipsUI" and "AnalyseLegalUI".
void RegisterChipsScreens() { }
