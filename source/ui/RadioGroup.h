#pragma once

#include <cstdint>

class VCButton;
class VisualComponent;

// Presses `pressed` in a radio group of `count` buttons (any may be null):
// it alone stays down and its index comes back. A control outside the group
// changes nothing and gives -1. Main thread only.
int32_t PressRadioButton(VCButton* const* buttons, int32_t count, const VisualComponent* pressed);
