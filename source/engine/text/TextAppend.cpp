#include "engine/text/TextAppend.h"

#include "engine/text/DateTimeText.h"

#include <locale>
#include <sstream>

namespace {

struct DateTimeField {
    const std::tm& time;
};

std::ostream& operator<<(std::ostream& out, const DateTimeField& field)
{
    return WriteDateTime(out, field.time);
}

template<typename T>
std::string& AppendFormatted(std::string& text, const T& value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    if (!text.empty())
        text += ' ';
    text += out.str();
    return text;
}

} // namespace

std::string& AppendInt(std::string& text, int32_t value)
{
    return AppendFormatted(text, value);
}

std::string& AppendULong(std::string& text, uint64_t value)
{
    return AppendFormatted(text, value);
}

std::string& AppendBool(std::string& text, bool value)
{
    return AppendFormatted(text, value);
}

std::string& AppendFloatField(std::string& text, float value)
{
    return AppendFormatted(text, value);
}

std::string& AppendDoubleField(std::string& text, double value)
{
    return AppendFormatted(text, value);
}

std::string& AppendDateTime(std::string& text, const std::tm& value)
{
    return AppendFormatted(text, DateTimeField { value });
}

std::string& AppendShort(std::string& text, int16_t value)
{
    return AppendFormatted(text, value);
}

std::string& AppendUInt(std::string& text, uint32_t value)
{
    return AppendFormatted(text, value);
}
