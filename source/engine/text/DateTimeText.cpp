#include "engine/text/DateTimeText.h"

#include <cstdio>
#include <istream>
#include <limits>
#include <ostream>

namespace {

// Sets the default, extracts into it (a failed stream leaves the default, a
// non-digit stores 0) and applies the field's offset. A number that does not
// fit the field once the offset is taken off fails the stream and leaves the
// default.
void ReadField(std::istream& in, int& field, int preset, int offset)
{
    long long number = preset;
    in >> number;
    const long long lowest = static_cast<long long>(std::numeric_limits<int>::min()) + offset;
    const long long highest = static_cast<long long>(std::numeric_limits<int>::max()) + offset;
    if (number < lowest || number > highest) {
        in.setstate(std::ios::failbit);
        number = preset;
    }
    field = static_cast<int>(number - offset);
}

} // namespace

std::istream& ReadDateTime(std::istream& in, std::tm& time)
{
    time = std::tm {};
    ReadField(in, time.tm_year, 1900, 1900);
    in.ignore(1);
    ReadField(in, time.tm_mon, 1, 1);
    in.ignore(1);
    ReadField(in, time.tm_mday, 1, 0);
    in.ignore(1);
    ReadField(in, time.tm_hour, 0, 0);
    in.ignore(1);
    ReadField(in, time.tm_min, 0, 0);
    in.ignore(1);
    ReadField(in, time.tm_sec, 0, 0);
    return in;
}

std::ostream& WriteDateTime(std::ostream& out, const std::tm& time)
{
    // Widest fields: eleven characters per int plus five separators. The
    // offsets are added in a wider type: a year or month near INT_MAX (a
    // record read back as stored) must not overflow.
    char text[80];
    int length = std::snprintf(text, sizeof text, "%lld/%02lld/%02d %02d:%02d:%02d",
        static_cast<long long>(time.tm_year) + 1900, static_cast<long long>(time.tm_mon) + 1, time.tm_mday,
        time.tm_hour, time.tm_min, time.tm_sec);
    out.write(text, length);
    return out;
}
