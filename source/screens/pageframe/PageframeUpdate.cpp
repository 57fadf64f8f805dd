#include "screens/pageframe/ViewPageframeUI.h"

// Placeholder bodies of the messages, update and timers; filled in by their
// change.
void ViewPageframeUI::Update(float seconds) { CustomUI::Update(seconds); }
void ViewPageframeUI::OnShow(bool visible) { CustomUI::OnShow(visible); }
void ViewPageframeUI::OnMessage(UIMessage& message, bool& handled) { CustomUI::OnMessage(message, handled); }
void ViewPageframeUI::RestoreSelection() { }
void ViewPageframeUI::RunStrategyTimers(float) { }
