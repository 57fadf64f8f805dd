#pragma once

#include <string>

class UI;
class VCObject;
class VisualComponent;

// Controls of a screen's layout looked up by their layout name. A layout may
// lack any control (older media, a trimmed variant), so every lookup can
// answer null and the helpers below accept null. Main thread only.

// The control of a layout entry, or null for none.
VisualComponent* ControlOf(const VCObject* entry);
// The control named `name`, or null when the layout has none.
VisualComponent* FindControl(UI& screen, const std::string& name);
// The same control with `screen` made its listener, so its clicks and keys
// reach the screen's handlers.
VisualComponent* BindControl(UI& screen, const std::string& name);
// Shows or hides a control that may be missing (only its flag).
void SetControlVisible(VisualComponent* control, bool visible);
// The same through the control's Show/Hide, so hiding also drops the
// keyboard focus when it lies inside.
void ShowControl(VisualComponent* control, bool show);
