#pragma once

// The names of a family of numbered controls in a screen's layout
// ("TypeButton0", "TypeButton1", ...).

#include <cstdint>
#include <cstdio>
#include <string>

namespace chart_names {

// The name from a pattern with one %d and the control's number.
inline std::string Numbered(const char* format, int32_t i)
{
    char name[48];
    std::snprintf(name, sizeof name, format, int(i));
    return name;
}

} // namespace chart_names
