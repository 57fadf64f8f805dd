#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

class CustomUI;
class VisualComponent;

namespace report_layout {

// Scales a report screen's layout from the design size in the Hint of its
// background panel `bg` ("width,height"; may be null) to width x height,
// stretches the panel over it and puts the screen at the origin.
void ScaleToBackground(CustomUI& screen, VisualComponent* bg, int32_t width, int32_t height);

// Binds the control `name` of `screen` into `controls`, hidden when
// `hide`; null when the layout has no such control.
VisualComponent* BindNamed(CustomUI& screen, std::unordered_map<std::string, VisualComponent*>& controls,
                           const std::string& name, bool hide);

} // namespace report_layout
