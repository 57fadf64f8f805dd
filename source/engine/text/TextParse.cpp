#include "engine/text/TextParse.h"

#include "engine/text/DateTimeText.h"

#include <cmath>
#include <istream>
#include <locale>
#include <streambuf>
#include <string_view>

namespace {

// A read-only stream buffer over the caller's text, so a parse reads the text
// in place; it reports how far extraction got.
class ViewBuffer : public std::streambuf {
public:
    explicit ViewBuffer(const std::string& text)
    {
        char* begin = const_cast<char*>(text.data());
        setg(begin, begin, begin + text.size());
    }
    size_t Consumed() const { return static_cast<size_t>(gptr() - eback()); }
};

// Runs one extraction over the text and returns the rest as the family
// defines it: empty on failure or when the value ran to the end of the text.
template<typename Extract>
std::string ParseWith(const std::string& text, Extract&& extract)
{
    ViewBuffer buffer(text);
    std::istream in(&buffer);
    in.imbue(std::locale::classic());
    extract(in);
    if (in.fail() || in.eof())
        return std::string();
    return text.substr(buffer.Consumed());
}

// Skips leading white space; false, the stream failed and the value left
// alone, when nothing else follows.
bool AtNumber(std::istream& in)
{
    in >> std::ws;
    if (in.eof()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    return true;
}

// Where ReadInt32 leaves the text: the rest is empty.
constexpr size_t kNoRest = std::string_view::npos;

// White space as the classic locale's isspace has it.
bool IsClassicSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// One 32-bit integer as stream extraction in the classic locale reads it, but
// without a stream, whose making costs many times the read (a table reads two
// a line): white space skipped, an optional sign, decimal digits. Returns
// where the number ends, or kNoRest when it ran to the end of the text, when
// there was nothing but white space (the value left alone), and when no
// digits followed or they were outside the range (the value 0, where
// extraction would store the nearest limit).
size_t ReadInt32(std::string_view text, int32_t& value)
{
    constexpr uint64_t kMostPositive = 2147483647u;
    size_t i = 0;
    const size_t size = text.size();
    while (i < size && IsClassicSpace(text[i]))
        ++i;
    if (i == size)
        return kNoRest;
    const bool negative = text[i] == '-';
    if (negative || text[i] == '+')
        ++i;
    const uint64_t most = kMostPositive + (negative ? 1 : 0);
    const size_t digits = i;
    uint64_t magnitude = 0;
    for (; i < size && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + static_cast<uint64_t>(text[i] - '0');
        if (magnitude > most) {
            value = 0;
            return kNoRest;
        }
    }
    if (i == digits) {
        value = 0;
        return kNoRest;
    }
    value = negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude)) : static_cast<int32_t>(magnitude);
    return i == size ? kNoRest : i;
}

std::string RestAfter(const std::string& text, size_t end)
{
    return end == kNoRest ? std::string() : text.substr(end);
}

} // namespace

bool IsFigure(double value)
{
    return std::isfinite(value) && std::fabs(value) <= kMostFigureMagnitude;
}

bool IsFloatFigure(double exact, float held)
{
    constexpr double kExactPast = 2147483648.0;
    if (!IsFigure(exact) || !std::isfinite(held))
        return false;
    return std::fabs(exact) < kExactPast || std::round(exact) == double(held);
}

std::string ParseIntPrefix(const std::string& text, int32_t& value)
{
    return RestAfter(text, ReadInt32(text, value));
}

std::string ParseIntPairPrefix(const std::string& text, int32_t pair[2])
{
    size_t first = ReadInt32(text, pair[0]);
    if (first == kNoRest)
        return std::string();
    size_t second = ReadInt32(std::string_view(text).substr(first), pair[1]);
    return RestAfter(text, second == kNoRest ? kNoRest : first + second);
}

std::string ParseDoublePrefix(const std::string& text, double& value)
{
    return ParseWith(text, [&](std::istream& in) {
        if (!AtNumber(in))
            return;
        if (in >> value && !IsFigure(value))
            in.setstate(std::ios::failbit);
        if (in.fail())
            value = 0;
    });
}

std::string ParseFloatPrefix(const std::string& text, float& value)
{
    return ParseWith(text, [&](std::istream& in) {
        if (!AtNumber(in))
            return;
        if (in >> value) {
            // Past 2^31 a float may hold the number as another integer: the
            // text is read again as a double to tell.
            double exact = value;
            if (std::fabs(value) >= 2147483648.0) {
                ViewBuffer again(text);
                std::istream wide(&again);
                wide.imbue(std::locale::classic());
                wide >> exact;
            }
            if (!IsFloatFigure(exact, value))
                in.setstate(std::ios::failbit);
        }
        if (in.fail())
            value = 0;
    });
}

std::string ParseLeadingBool(const std::string& text, bool& value)
{
    return ParseWith(text, [&](std::istream& in) { in >> value; });
}

std::string ParseLeadingUInt(const std::string& text, uint32_t& value)
{
    return ParseWith(text, [&](std::istream& in) { in >> value; });
}

std::string ParseDateTimePrefix(const std::string& text, std::tm& value)
{
    return ParseWith(text, [&](std::istream& in) { ReadDateTime(in, value); });
}

std::string ParseLeadingShort(const std::string& text, int16_t& value)
{
    return ParseWith(text, [&](std::istream& in) { in >> value; });
}

std::string ParseLeadingByte(const std::string& text, uint8_t& value)
{
    uint32_t wide = value; // an empty or blank text leaves it as it was
    std::string rest = ParseWith(text, [&](std::istream& in) { in >> wide; });
    value = static_cast<uint8_t>(wide & 0xFF);
    return rest;
}
