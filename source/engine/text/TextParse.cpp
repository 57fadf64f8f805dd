#include "engine/text/TextParse.h"

#include "engine/text/DateTimeText.h"

#include <cmath>
#include <istream>
#include <locale>
#include <streambuf>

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

// One integer: a text that is no number and one outside the type's range
// both store 0 (extraction would store the nearest limit).
template<typename Int>
bool ReadInteger(std::istream& in, Int& value)
{
    if (!AtNumber(in))
        return false;
    if (in >> value)
        return true;
    value = 0;
    return false;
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
    return ParseWith(text, [&](std::istream& in) { ReadInteger(in, value); });
}

std::string ParseIntPairPrefix(const std::string& text, int32_t pair[2])
{
    return ParseWith(text, [&](std::istream& in) {
        if (ReadInteger(in, pair[0]))
            ReadInteger(in, pair[1]);
    });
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
