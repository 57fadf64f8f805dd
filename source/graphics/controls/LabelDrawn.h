#pragma once

#include <functional>
#include <string>

// Told the caption of every label drawn: the state report of tests that
// drive the program from outside sets it; unset, nothing is told. Main
// thread only.
std::function<void(const std::string& caption)>& LabelDrawnHook();
