#pragma once

#include <string>

// printf into a text of whatever length the result needs.
std::string PrintfText(const char* format, ...) __attribute__((format(printf, 1, 2)));
