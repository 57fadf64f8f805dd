#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// The parse family: each member reads one value from the front of a text as
// standard stream extraction does (classic locale, leading white space
// skipped; the 32-bit integers are read without a stream, to the same
// results) and returns the text that follows it, so a blank-separated list is
// read by chaining calls on the rests.
//
// The stored value follows stream extraction: an empty or blank text leaves it
// as it was (callers set their default first), text that does not start with a
// number stores 0. A number that is no figure stores 0 and fails as well: an
// integer outside the type's range, and for ParseDoublePrefix and
// ParseFloatPrefix one that IsFigure refuses. A clamped limit would read as a
// plausible number where a screen draws it; 0 is what an unreadable text
// gives already. A failed read and a number that ends the text both return
// an empty rest. Nothing after the number is skipped: "12 34" gives 12 and
// " 34".

// The most a figure of the market (a price, a volume, an amount) may measure:
// none has more than 15 integer digits, so a larger number is a broken or
// hostile one.
constexpr double kMostFigureMagnitude = 1e15;
// Whether `value`, read from outside, can be drawn as a figure: finite and at
// most kMostFigureMagnitude.
bool IsFigure(double value);
// Whether `exact` (read as a double) held in a float as `held` is still a
// figure: IsFigure, and past 2^31 the float holds it to the unit (a float
// rounds 2147483649 to 2147483648, the look of a clamped 32-bit count).
// An amount (a turnover, a net buy, a profit) is no float's: it is read
// with ParseDoublePrefix and kept as a double or a 64-bit integer, where
// every figure up to kMostFigureMagnitude is a value to the unit.
bool IsFloatFigure(double exact, float held);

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
