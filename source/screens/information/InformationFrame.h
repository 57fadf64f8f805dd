#pragma once

#include <cstdint>

class CustomUI;

// Shows an information screen under the main frame's title bar: its own
// title buttons, no tagged buttons and no title. Then the screen is fitted
// to the frame. Main thread only.
void ShowUnderFrameTitle(CustomUI& screen, int32_t titleButtons);
