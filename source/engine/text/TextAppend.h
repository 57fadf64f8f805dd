#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// The append family: each member formats one value with default stream
// formatting (classic locale) and appends it to the text, after one blank
// when the text is not empty, so repeated calls build a blank-separated list
// with no leading or trailing blank. Each returns the text.

std::string& AppendInt(std::string& text, int32_t value);
std::string& AppendULong(std::string& text, uint64_t value);
std::string& AppendDateTime(std::string& text, const std::tm& value);
// The digit 0 or 1.
std::string& AppendBool(std::string& text, bool value);
// Six significant digits, as printf's %g.
std::string& AppendFloatField(std::string& text, float value);
std::string& AppendDoubleField(std::string& text, double value);

std::string& AppendShort(std::string& text, int16_t value);
std::string& AppendUInt(std::string& text, uint32_t value);
