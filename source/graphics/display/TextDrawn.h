#pragma once

#include <functional>
#include <string>

// Told every text a display draws: the state report of tests that drive the
// program from outside sets it; unset, nothing is told. Main thread only.
std::function<void(const std::string& text)>& TextDrawnHook();
