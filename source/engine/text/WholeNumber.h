#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The whole text, blanks around it allowed, as one integer that fits 32 bits;
// nothing for any other text ("1e308", "-12.5", "2147483649", "NaN", "").
// For a code read from outside, where the longest number at the front (the
// parse family's reading) would take garbage for a plausible value: "1e308"
// as 1.
std::optional<int32_t> ReadWholeInt(std::string_view text);

// The whole text, blanks around it allowed, as one decimal number that is a
// figure (IsFigure of engine/text/TextParse.h): nothing for "NaN", "inf",
// "1e308", "12abc" or "". The float form also wants IsFloatFigure.
std::optional<double> ReadWholeNumber(std::string_view text);
std::optional<float> ReadWholeFloat(std::string_view text);
