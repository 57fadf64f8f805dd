#include "screens/convertiblebond/AnalyseCBUI.h"

// Placeholders until the chart drawing lands.
void AnalyseCBUI::UpdateScales() {}
void AnalyseCBUI::PaintChart(VisualComponent*) {}
void AnalyseCBUI::PaintIndicatorPanels(VisualComponent*) {}
void AnalyseCBUI::ShowBarLegend(int32_t, int32_t) {}
