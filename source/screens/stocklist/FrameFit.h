#pragma once

class VisualComponent;

// Stretches a page's background panel to the height of the main frame's
// content rectangle, with or without the open side screens as
// IMainFrame::GetContentRect takes `withoutSideScreens`. False, with the
// panel left as it is, while there is no main frame. Main thread only.
bool FitHeightToFrame(VisualComponent& panel, bool withoutSideScreens = true);
