/*
 * Tells security codes and bare figures from names by their shape, and NameWithCode uses both
 * tests to decide what a cell shows.
 */
#include "globalfunc/SecurityNames.h"

#include <cstddef>
#include <cstdlib>

bool IsSecurityCodeText(const std::string& text)
{
    constexpr size_t kDigitsFirst = 4, kLongest = 6;
    if (text.size() < kDigitsFirst || text.size() > kLongest)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool digit = c >= '0' && c <= '9';
        // Letters are accepted only from the fifth place on.
        if (!digit && (i < kDigitsFirst || c < 'A' || c > 'Z'))
            return false;
    }
    return true;
}

bool IsNumberOnlyText(const std::string& text)
{
    if (text.empty())
        return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    std::strtod(begin, &end);
    // The whole text must be consumed: "12.5x" stops at the x and remains a name.
    return end != begin && *end == '\0';
}

std::string NameWithCode(const std::string& name, const std::string& code, const std::string& between)
{
    const std::string shownName = IsNumberOnlyText(name) ? std::string() : name;
    if (!IsSecurityCodeText(code))
        return shownName;
    // The separator appears only when both parts do.
    return shownName.empty() ? code : shownName + between + code;
}
