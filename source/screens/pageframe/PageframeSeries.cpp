#include "screens/pageframe/PageframeSeries.h"
#include "screens/pageframe/ViewPageframeUI.h"

// Placeholder bodies of the intraday series; filled in by their change.
void PageframeIndexLine::ClearQuote() { }
void ViewPageframeUI::BuildMinuteBars() { }
void ViewPageframeUI::BuildLargePowerSeries() { }
void ViewPageframeUI::BuildFirstIndexLine() { }
void ViewPageframeUI::BuildSecondIndexLine() { }
bool AppendLiveTicks(ViewPageframeUI&) { return false; }
void AppendLiveTick(ViewPageframeUI&, const StockTick&) { }
