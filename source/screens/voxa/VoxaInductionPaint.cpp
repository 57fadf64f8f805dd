// The Voxa induction screen's painters.
#include "screens/voxa/AnalyseVoxaInductionUI.h"

void AnalyseVoxaInductionUI::PaintChart(VisualComponent*) { }
void AnalyseVoxaInductionUI::PaintVolumePanel(VisualComponent*) { }
void AnalyseVoxaInductionUI::PaintStatePanel(VisualComponent*) { }
void AnalyseVoxaInductionUI::PaintCheckPanel(VisualComponent*) { }
void AnalyseVoxaInductionUI::PaintTriggerBoard(VisualComponent*) { }
