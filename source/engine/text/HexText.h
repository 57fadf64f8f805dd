#pragma once

#include <cstddef>
#include <string>

// Two hex characters per byte, in order ("%02x" or "%02X").
std::string HexText(const void* bytes, size_t count, bool upperCase);
