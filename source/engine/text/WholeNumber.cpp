#include "engine/text/WholeNumber.h"

#include "engine/text/TextParse.h"

#include <charconv>

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

// The text without the blanks around it; false when nothing else is left.
bool Trimmed(std::string_view& text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return false;
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::optional<int32_t> ReadWholeInt(std::string_view text)
{
    if (!Trimmed(text))
        return std::nullopt;
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-')
            return std::nullopt;
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> ReadWholeNumber(std::string_view text)
{
    if (!Trimmed(text))
        return std::nullopt;
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would take "inf" and "nan" as well.
    if (text.empty() || !(IsDigit(text.front()) || text.front() == '.'))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !IsFigure(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<float> ReadWholeFloat(std::string_view text)
{
    const std::optional<double> value = ReadWholeNumber(text);
    if (!value || !IsFloatFigure(*value, float(*value)))
        return std::nullopt;
    return float(*value);
}
