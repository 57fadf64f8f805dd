#pragma once

#include "ui/ControlBinding.h"

#include <initializer_list>
#include <string>
#include <utility>

class UI;

// Binds each control of the table, by its layout name, to `screen` (made
// its listener), as ControlBinding's BindControl does one; null where the
// layout has none of that name, or none of that kind.
template<class Control>
void BindNamedControls(UI& screen, std::initializer_list<std::pair<Control**, const char*>> controls)
{
    for (const auto& [control, name] : controls)
        *control = dynamic_cast<Control*>(BindControl(screen, std::string(name)));
}
