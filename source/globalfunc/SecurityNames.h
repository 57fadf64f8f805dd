#pragma once

#include <string>

// A security's name and code as name cells show them.

// True for a text shaped like a listed security's code: four digits, then
// up to two more digits or capital letters ("2330", "00878", "00632R").
// A figure a reply put in a code's place ("inf", "1e308", "3000000000",
// "0", "-1") is none.
bool IsSecurityCodeText(const std::string& text);
// True when the whole text reads as a number ("12.5", "-1", "1e308",
// "NaN", "inf"): a figure, not a name.
bool IsNumberOnlyText(const std::string& text);
// The name and the code `between` them ("" or a line feed): a code that is
// no code is left out, and a name that is only a number is no name and is
// left out too.
std::string NameWithCode(const std::string& name, const std::string& code, const std::string& between);
