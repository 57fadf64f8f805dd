#include "engine/text/FormatText.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kMaxConversions = 10;
constexpr size_t kMaxOutput = 1023;
constexpr const char* kConversionLetters = "aAcdeEfFgGiosuxX";

enum class ConversionKind { None, Integer, Character, Text, Floating };

struct Conversion {
    size_t start { 0 };
    size_t end { 0 }; // one past the conversion letter
    int number { 0 };
    ConversionKind kind { ConversionKind::None };
    std::string output;
    bool filled { false };
};

ConversionKind KindOf(char letter)
{
    switch (letter) {
    case 'a': case 'A': case 'e': case 'E': case 'f': case 'F': case 'g': case 'G':
        return ConversionKind::Floating;
    case 'd': case 'i': case 'o': case 'u': case 'x': case 'X':
        return ConversionKind::Integer;
    case 'c':
        return ConversionKind::Character;
    case 's':
        return ConversionKind::Text;
    default:
        return ConversionKind::None;
    }
}

// The parts of a conversion between "%" and its letter that we pass on.
struct ConversionBody {
    std::string flags;
    long width { -1 };
    long precision { -1 };
    bool longInteger { false }; // l, ll, j, z, t, q: a 64-bit argument
    bool shortInteger { false }; // h, hh
};

long ReadNumber(std::string_view text, size_t& i)
{
    long value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        if (value <= 100000)
            value = value * 10 + (text[i] - '0');
        ++i;
    }
    return value;
}

// Flags, width, precision and length only; "*", "$", "n" and anything else
// make the conversion unusable.
bool ParseBody(std::string_view body, ConversionBody& out)
{
    size_t i = 0;
    while (i < body.size() && std::strchr("-+ #0", body[i]) && body[i] != '\0')
        out.flags += body[i++];
    if (i < body.size() && body[i] >= '1' && body[i] <= '9')
        out.width = ReadNumber(body, i);
    if (i < body.size() && body[i] == '.') {
        ++i;
        out.precision = ReadNumber(body, i);
    }
    while (i < body.size()) {
        char c = body[i++];
        if (c == 'h')
            out.shortInteger = true;
        else if (c == 'l' || c == 'j' || c == 'z' || c == 't' || c == 'q')
            out.longInteger = true;
        else if (c != 'L')
            return false;
    }
    return true;
}

std::string Directive(const ConversionBody& body, const char* length, char letter, long precision)
{
    // Flags C leaves undefined for a conversion are dropped: "#" for c, d, i,
    // s and u, "0" for c and s.
    std::string d = "%";
    for (char flag : body.flags) {
        bool text = letter == 'c' || letter == 's';
        if (flag == '#' && (text || letter == 'd' || letter == 'i' || letter == 'u'))
            continue;
        if (flag == '0' && text)
            continue;
        d += flag;
    }
    // Output is cut to kMaxOutput anyway; larger widths only cost time.
    if (body.width >= 0)
        d += std::to_string(body.width > long(kMaxOutput) ? long(kMaxOutput) : body.width);
    if (precision >= 0)
        d += "." + std::to_string(precision > long(kMaxOutput) ? long(kMaxOutput) : precision);
    d += length;
    d += letter;
    return d;
}

template<typename... V>
bool Print(std::string& out, const std::string& directive, V... values)
{
    char buffer[kMaxOutput + 1];
    int n = std::snprintf(buffer, sizeof buffer, directive.c_str(), values...);
    if (n < 0)
        return false;
    out.assign(buffer, static_cast<size_t>(n) < kMaxOutput ? static_cast<size_t>(n) : kMaxOutput);
    return true;
}

// Where to cut `text` at most `limit` bytes in, so it never ends in half a
// UTF-8 sequence.
size_t CharacterBoundary(std::string_view text, size_t limit)
{
    size_t cut = limit;
    while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

// "%d" and "%i" with no flags but "0" and "-" and no precision, written
// without snprintf: dates and times are formatted this way bar by bar. The
// output is what snprintf gives for the same directive.
bool FormatPlainInteger(const ConversionBody& body, int64_t value, std::string& out)
{
    bool zeros = false;
    bool left = false;
    for (char flag : body.flags) {
        if (flag == '0')
            zeros = true;
        else if (flag == '-')
            left = true;
        else
            return false;
    }
    if (body.precision >= 0 || body.shortInteger)
        return false;
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = end;
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    const size_t length = static_cast<size_t>(end - p) + (value < 0 ? 1 : 0);
    const size_t width = body.width > long(kMaxOutput) ? kMaxOutput : static_cast<size_t>(body.width < 0 ? 0 : body.width);
    const size_t pad = width > length ? width - length : 0;
    out.clear();
    out.reserve(length + pad);
    if (left) {
        if (value < 0)
            out += '-';
        out.append(p, end);
        out.append(pad, ' ');
    } else if (zeros) {
        if (value < 0)
            out += '-';
        out.append(pad, '0');
        out.append(p, end);
    } else {
        out.append(pad, ' ');
        if (value < 0)
            out += '-';
        out.append(p, end);
    }
    return true;
}

// Whether a printed decimal number ("-0.00", " -0.0e+00") has no digit but 0
// before its exponent.
bool PrintsZero(const std::string& printed)
{
    for (char c : printed) {
        if (c == 'e' || c == 'E')
            break;
        if (c >= '1' && c <= '9')
            return false;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            return false; // "inf", "nan"
    }
    return true;
}

bool FormatOne(std::string_view conversionText, ConversionKind kind, const FormatArg& arg, std::string& out)
{
    if (kind == ConversionKind::None)
        return false;
    char letter = conversionText.back();
    ConversionBody body;
    if (!ParseBody(conversionText.substr(1, conversionText.size() - 2), body))
        return false;

    switch (kind) {
    case ConversionKind::Floating: {
        if (arg.kind() != FormatArg::Kind::Floating)
            return false;
        const std::string directive = Directive(body, "", letter, body.precision);
        const double value = arg.floating();
        if (!Print(out, directive, value))
            return false;
        // A negative value that rounds to zero is printed as zero: "-0.00"
        // is no figure a reader can take for anything but a fall.
        if (std::signbit(value) && letter != 'a' && letter != 'A' && PrintsZero(out))
            return Print(out, directive, 0.0);
        return true;
    }
    case ConversionKind::Character:
        if (arg.kind() != FormatArg::Kind::Integer)
            return false;
        return Print(out, Directive(body, "", letter, -1), static_cast<int>(arg.integer()));
    case ConversionKind::Integer: {
        if (arg.kind() != FormatArg::Kind::Integer)
            return false;
        int64_t v = arg.integer();
        bool isSigned = letter == 'd' || letter == 'i';
        if (isSigned && FormatPlainInteger(body, v, out))
            return true;
        bool fits32 = isSigned ? (v >= INT_MIN && v <= INT_MAX) : (v >= INT_MIN && v <= int64_t(UINT_MAX));
        if (body.longInteger || !fits32)
            return Print(out, Directive(body, "ll", letter, body.precision), static_cast<long long>(v));
        if (isSigned)
            return Print(out, Directive(body, body.shortInteger ? "h" : "", letter, body.precision), static_cast<int>(v));
        return Print(out, Directive(body, body.shortInteger ? "h" : "", letter, body.precision),
                     static_cast<unsigned>(static_cast<uint32_t>(v)));
    }
    case ConversionKind::Text: {
        if (arg.kind() != FormatArg::Kind::Text)
            return false;
        std::string_view text = arg.text();
        size_t shown = text.size();
        if (body.precision >= 0 && static_cast<size_t>(body.precision) < shown)
            shown = static_cast<size_t>(body.precision);
        if (shown > kMaxOutput)
            shown = CharacterBoundary(text, kMaxOutput);
        // The precision bounds the read: the argument need not end in a zero byte.
        return Print(out, Directive(body, "", 's', static_cast<long>(shown)), text.data());
    }
    case ConversionKind::None:
        break;
    }
    return false;
}

} // namespace

std::string FormatText(std::string_view format, const FormatArg* args, size_t count)
{
    std::string f(format);
    // On the stack: a format holds a few conversions and is formatted per
    // row or bar.
    std::array<Conversion, kMaxConversions> conversions;
    size_t conversionCount = 0;
    int next = 0;
    size_t pos = 0;
    for (;;) {
        size_t p = f.find('%', pos);
        if (p == std::string::npos || conversionCount == kMaxConversions || p + 1 == f.size())
            break;
        if (f[p + 1] == '%') {
            f.erase(p + 1, 1);
            pos = p + 1;
            continue;
        }
        Conversion& conversion = conversions[conversionCount++];
        conversion.start = p;
        if (f[p + 1] >= '0' && f[p + 1] <= '9' && p + 2 < f.size() && f[p + 2] == ':') {
            conversion.number = f[p + 1] - '0';
            f.erase(p + 1, 2);
        } else {
            conversion.number = next++;
        }
        size_t letter = f.find_first_of(kConversionLetters, p + 1);
        if (letter == std::string::npos) {
            conversion.end = f.size();
            conversion.kind = ConversionKind::None;
        } else {
            conversion.end = letter + 1;
            conversion.kind = KindOf(f[letter]);
        }
        pos = conversion.end;
    }

    const int n = static_cast<int>(conversionCount);
    size_t used = 0;
    for (int k = 0; k < n; ++k) {
        for (size_t i = 0; i < conversionCount; ++i) {
            Conversion& conversion = conversions[i];
            if (conversion.number != k)
                continue;
            const std::string_view text = std::string_view(f).substr(conversion.start, conversion.end - conversion.start);
            // The argument is used even when the conversion is rejected, so
            // the ones after it keep their places.
            bool ok = used < count && FormatOne(text, conversion.kind, args[used], conversion.output);
            ++used;
            if (!ok) {
                conversion.output = kFormatMarkerOpen;
                conversion.output += text;
                conversion.output += kFormatMarkerClose;
            }
            conversion.filled = true;
            break;
        }
    }

    // Exactly the room the result takes: a short one stays in the string
    // itself (formatting a number for a label allocates nothing).
    size_t length = f.size();
    for (size_t i = 0; i < conversionCount; ++i)
        length = length - (conversions[i].end - conversions[i].start) + conversions[i].output.size();
    std::string result;
    result.reserve(length);
    size_t at = 0;
    for (size_t i = 0; i < conversionCount; ++i) {
        const Conversion& conversion = conversions[i];
        result.append(f, at, conversion.start - at);
        result += conversion.output;
        at = conversion.end;
    }
    result.append(f, at, std::string::npos);
    return result;
}
