#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// The parse family: each member reads one value from the front of a text by
// standard stream extraction (classic locale, leading white space skipped) and
// returns the text that follows it, so a blank-separated list is read by
// chaining calls on the rests.
//
// The stored value follows stream extraction: an empty or blank text leaves it
// as it was (callers set their default first), text that does not start with a
// number stores 0, a number outside the type's range stores the nearest limit.
// A failed read and a number that ends the text both return an empty rest.
// Nothing after the number is skipped: "12 34" gives 12 and " 34".

std::string ParseIntPrefix(const std::string& text, int32_t& value);
// Reads the second integer only when the first succeeded; otherwise pair[1]
// is left alone. The rest is the text after the second integer.
std::string ParseIntPairPrefix(const std::string& text, int32_t pair[2]);
std::string ParseDoublePrefix(const std::string& text, double& value);
std::string ParseFloatPrefix(const std::string& text, float& value);
// 0 reads false, 1 true; another integer stores true and fails, no integer
// stores false and fails.
std::string ParseLeadingBool(const std::string& text, bool& value);
std::string ParseLeadingUInt(const std::string& text, uint32_t& value);
// One date-time as ReadDateTime reads it.
std::string ParseDateTimePrefix(const std::string& text, std::tm& value);

// One decimal 16-bit integer (out of range: the nearest limit).
std::string ParseLeadingShort(const std::string& text, int16_t& value);
// One unsigned decimal integer of which the low 8 bits are stored: "300"
// gives 44, "-1" gives 255.
std::string ParseLeadingByte(const std::string& text, uint8_t& value);
