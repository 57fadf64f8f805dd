/*
 * Reads the pieces of tags, style texts and values, and writes entities, list markers and escaped
 * text. Attribute and style lookups share one path: SearchCopy makes a lower-cased copy of equal
 * length, FindName finds an offset in it, and the value is cut from the original at that offset,
 * so its case survives. The functions keep no state between calls and report unreadable input
 * through their result: an empty string, -1, 0 or false.
 */
#include "graphics/html/HTMLGrammar.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

bool IsLowerLetter(char c)
{
    return c >= 'a' && c <= 'z';
}

// Changes ASCII letters only, so the bytes of multi-byte characters pass through and the locale
// plays no part.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool IsWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The search copy of a tag or style text: lower-cased except where a value
// runs. `valueStarts` switch lowering off, white space switches it back on.
std::string SearchCopy(const std::string& text, const char* valueStarts)
{
    // Must keep the length of the original, since offsets found in the copy are used on the
    // original text.
    std::string copy(text);
    bool lowering = true;
    for (char& c : copy) {
        const char original = c;
        if (lowering)
            c = Lower(c);
        // In "A HREF=Foo.HTM TITLE=X" the names become "href" and "title" while "Foo.HTM" is left
        // alone. The check for zero is needed because strchr also finds the terminator.
        if (IsWhite(original))
            lowering = true;
        else if (std::strchr(valueStarts, original) && original != '\0')
            lowering = false;
    }
    return copy;
}

// Offset just after "name<separator>" in the search copy where the match is
// not preceded by a character that would make it part of a longer name;
// npos when none.
size_t FindName(const std::string& copy, const std::string& name, char separator, const char* joiners)
{
    // The separator has to follow the name directly; a blank between them means no match.
    const std::string key = name + separator;
    size_t from = 0;
    for (;;) {
        const size_t at = copy.find(key, from);
        if (at == std::string::npos)
            return at;
        if (at > 0) {
            const char before = copy[at - 1];
            // Looking for "color" must not stop inside "background-color": the hyphen is among the
            // joiners, so the search goes on one character further.
            if (IsLowerLetter(before) || (before != '\0' && std::strchr(joiners, before))) {
                from = at + 1;
                continue;
            }
        }
        // Can equal the length of the text when nothing follows the separator, so callers check
        // before they index.
        return at + key.size();
    }
}

struct NamedColor {
    const char* name;
    uint32_t rgb;
};

// Written with red in the high byte; HTMLParseColor swaps red and blue on the way out. The names
// are compared exactly, in lower case.
constexpr NamedColor kColors[] = {
    { "black", 0x000000 }, { "white", 0xFFFFFF }, { "red", 0xFF0000 },  { "green", 0x00FF00 },
    { "blue", 0x0000FF },  { "yellow", 0xFFFF00 }, { "pink", 0xFF00FF }, { "gray", 0x808080 },
    { "purple", 0x400080 }, { "cyan", 0x00FFFF }, { "orange", 0xFF8000 },
};

} // namespace

// "/ B" gives the element "b" with end set. The name passed in must be lower case, because only
// the tag's side is lowered. On a tag that is not empty, end is set even when the names differ, so
// test the result first.
bool HTMLTagIs(const std::string& tag, const std::string& name, bool& end)
{
    end = false;
    if (tag.empty())
        return false;
    size_t i = 0;
    if (tag[0] == '/') {
        end = true;
        i = 1;
        while (i < tag.size() && (tag[i] == '\n' || tag[i] == '\r' || tag[i] == ' '))
            ++i;
    }
    std::string element;
    for (; i < tag.size(); ++i) {
        const char c = tag[i];
        if (c == '\0' || c == '\n' || c == '\r' || c == ' ')
            break;
        element.push_back(Lower(c));
    }
    return element == name;
}

bool HTMLTagIs(const std::string& tag, const std::string& name)
{
    bool end = false;
    return HTMLTagIs(tag, name, end);
}

// A quoted value runs to the next double quote, or to the end of the tag if there is none; an
// unquoted one runs to the next blank. A missing attribute and an empty one both give an empty
// string.
std::string HTMLGetAttribute(const std::string& tag, const std::string& name)
{
    if (name.empty())
        return {};
    const std::string copy = SearchCopy(tag, "=");
    const size_t start = FindName(copy, name, '=', "");
    if (start == std::string::npos || start >= tag.size())
        return {};
    if (tag[start] == '"') {
        const size_t close = tag.find('"', start + 1);
        return tag.substr(start + 1, close == std::string::npos ? std::string::npos : close - start - 1);
    }
    const size_t blank = tag.find(' ', start);
    return tag.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
}

std::string HTMLGetStyleValue(const std::string& style, const std::string& name)
{
    if (name.empty())
        return {};
    const std::string copy = SearchCopy(style, ":;");
    size_t start = FindName(copy, name, ':', "-_");
    if (start == std::string::npos)
        return {};
    // Only leading blanks are removed: "color: Red; x:1" gives "Red" for "color".
    while (start < style.size() && style[start] == ' ')
        ++start;
    const size_t stop = style.find(';', start);
    return style.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
}

int32_t HTMLParseColor(const std::string& text)
{
    uint32_t value = 0;
    bool found = false;
    // Needs at least two characters after the number sign. Reading stops at the first one that is
    // not a hexadecimal digit.
    if (text.size() >= 3 && text[0] == '#') {
        const char* digits = text.c_str() + 1;
        char* stop = nullptr;
        // strtoull sets errno only on failure, so an old ERANGE would be taken for an overflow.
        errno = 0;
        const unsigned long long read = std::strtoull(digits, &stop, 16);
        if (stop == digits)
            return -1;
        // Like "%x": only the low 32 bits are kept; a value beyond 64 bits
        // saturates.
        value = errno == ERANGE ? 0xFFFFFFFFu : uint32_t(read);
        found = true;
    } else {
        for (const NamedColor& color : kColors) {
            if (text == color.name) {
                value = color.rgb;
                found = true;
                break;
            }
        }
    }
    // A value with its top bit set would be negative and could not be told from the -1 for no
    // colour, so it is refused as well.
    if (!found || int32_t(value) < 0)
        return -1;
    // Swaps the red and blue bytes: 0xFF8000 becomes 0x0080FF, with red in the low byte.
    return int32_t((value & 0xFF000000u) | ((value & 0xFFu) << 16) | (value & 0xFF00u) | ((value >> 16) & 0xFFu));
}

// Skips leading white space and ignores what follows the digits, so "12px" gives 12. On failure
// value is left untouched; numbers out of range are clamped.
bool HTMLParseInt(const std::string& text, int32_t& value)
{
    const char* start = text.c_str();
    char* stop = nullptr;
    errno = 0;
    const long long read = std::strtoll(start, &stop, 10);
    if (stop == start)
        return false;
    if (read > INT32_MAX)
        value = INT32_MAX;
    else if (read < INT32_MIN)
        value = INT32_MIN;
    else
        value = int32_t(read);
    return true;
}

// Returns 0 both for text without a number and for a real zero; use the other form where the
// difference matters.
int32_t HTMLParseInt(const std::string& text)
{
    int32_t value = 0;
    return HTMLParseInt(text, value) ? value : 0;
}

// Sizes come out in points: "10pt" gives 10, "16px" gives 12, and a bare "3" is an HTML size that
// gives 12. Other bare numbers, zero and negative ones included, are returned as they are.
int32_t HTMLParseFontSize(const std::string& text)
{
    int32_t n = 0;
    if (!HTMLParseInt(text, n))
        return 0;
    if (text.find("pt") != std::string::npos)
        return n;
    // The product is formed in 64 bits because a clamped number times 12 would overflow 32.
    if (text.find("px") != std::string::npos)
        return int32_t(int64_t(n) * 12 / 16);
    static constexpr int32_t kHtmlSizes[] = { 8, 10, 12, 16, 20, 24 };
    if (n >= 1 && n <= 6)
        return kHtmlSizes[n - 1];
    return n;
}

// Takes the name without ampersand and semicolon, in exact case. An unknown name gives empty text.
std::string HTMLEntityText(const std::string& name)
{
    if (name == "quot")
        return "\"";
    if (name == "lt")
        return "<";
    if (name == "gt")
        return ">";
    if (name == "nbsp")
        return kNoBreakSpace;
    if (name == "amp")
        return "&";
    return {};
}

std::string HTMLShownText(const std::string& text)
{
    std::string shown = text;
    // A no-break space takes two bytes in UTF-8 and shrinks to one blank. The search resumes at
    // the same offset, and since a blank cannot match again, the loop ends.
    for (size_t at = shown.find(kNoBreakSpace); at != std::string::npos; at = shown.find(kNoBreakSpace, at))
        shown.replace(at, 2, " ");
    return shown;
}

// The numbers returned are the cases HTMLListMarker switches on, so both must change together. A
// type not listed gives decimal for an ordered list and the circle for any other.
int32_t HTMLListMarkerType(const std::string& type, bool ordered)
{
    if (type == "decimal" || type == "decimal-leading-zero")
        return 0;
    if (type == "none")
        return 1;
    if (type == "disc")
        return 2;
    if (type == "circle")
        return 3;
    if (type == "square")
        return 4;
    if (type == "upper-roman")
        return 5;
    if (type == "lower-roman")
        return 6;
    if (type == "upper-alpha")
        return 7;
    if (type == "lower-alpha" || type == "lower-latin")
        return 8;
    return ordered ? 0 : 3;
}

// Takes the largest part that still fits, so 94 becomes "XC" for 90 and "IV" for 4. This works
// only while the table runs from high to low with the subtractive pairs in it. Numbers outside 1
// to 100 give an empty string.
std::string HTMLRomanNumeral(int32_t value, bool upper)
{
    if (value < 1 || value > 100)
        return {};
    static const struct {
        int32_t value;
        const char* text;
    } kParts[] = { { 100, "C" }, { 90, "XC" }, { 50, "L" }, { 40, "XL" }, { 10, "X" },
                   { 9, "IX" },  { 5, "V" },   { 4, "IV" }, { 1, "I" } };
    std::string out;
    for (const auto& part : kParts) {
        while (value >= part.value) {
            out += part.text;
            value -= part.value;
        }
    }
    if (!upper)
        for (char& c : out)
            c = Lower(c);
    return out;
}

// A counter of 3 gives "3." for type 0 and "III." for type 5. Types 2 to 4 ignore the counter, and
// an unknown type gives no marker.
std::string HTMLListMarker(int32_t type, int32_t counter)
{
    switch (type) {
    case 0:
        return std::to_string(counter) + ".";
    case 1:
        return {};
    case 2:
        return ". ";
    case 3:
        return "* ";
    case 4:
        return "- ";
    case 5:
    case 6: {
        const std::string numeral = HTMLRomanNumeral(counter, type == 5);
        // A number without a Roman form gets no marker at all, not a lone full stop.
        return numeral.empty() ? numeral : numeral + ".";
    }
    // In ASCII the letters start at 65 and 97, so a counter of 1 gives "A." or "a." and 26 gives
    // the last letter.
    case 7:
    case 8: {
        // "%c" of the code: only its low byte is written.
        const char c = char((type == 7 ? 64 : 96) + counter);
        return std::string(1, c) + ".";
    }
    default:
        return {};
    }
}

// Its entities are ones HTMLEntityText turns back. Working character by character keeps the
// ampersands it writes from being escaped again.
std::string HtmlEscape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        // Become blanks because HTMLDocument::Parse drops these characters, which would run the
        // words on both sides together.
        case '\t':
        case '\n':
        case '\r':
            out += ' ';
            break;
        case '\0':
            break;
        default:
            out += c;
        }
    }
    return out;
}

// For values that will stand inside double quotes. A raw quote would end the value early in
// HTMLGetAttribute and upset the quote tracking in HTMLDocument::Parse; angle brackets can stay,
// since that tracking ignores them inside quotes.
std::string HtmlEscapeAttribute(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '"')
            out += "&quot;";
        else if (c == '\t' || c == '\n' || c == '\r')
            out += ' ';
        else if (c != '\0')
            out += c;
    }
    return out;
}
