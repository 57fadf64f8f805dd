#include "engine/text/TextEncoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Length of the sequence a lead byte starts (4, 3, 2 or 1); 0 for a byte
// that starts none.
int LeadLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    return 0;
}

// Length of the UTF-8 sequence at `p` (4, 3, 2 or 1) with its continuation
// bytes checked; 0 when malformed. Reads no further than the first byte that
// fails, so a zero terminator stops it.
int SequenceLength(const unsigned char* p)
{
    int length = LeadLength(p[0]);
    for (int i = 1; i < length; ++i) {
        if (!IsContinuation(p[i]))
            return 0;
    }
    return length;
}

// SequenceLength within `available` bytes (at least 1), 0 as well when the
// sequence is cut off by their end: what DecodeUtf8 takes, and so what
// Utf8DecodedPrefixLength measures.
int SequenceLengthWithin(const unsigned char* p, size_t available)
{
    if (static_cast<size_t>(LeadLength(p[0])) > available)
        return 0;
    return SequenceLength(p);
}

// Whether the checked sequence of `length` bytes at `p` is longer than
// EncodeUtf8 writes its code point.
bool IsOverlong(const unsigned char* p, int length)
{
    switch (length) {
    case 2:
        return p[0] < 0xC2;
    case 3:
        return p[0] == 0xE0 && p[1] < 0xA0;
    case 4:
        return p[0] == 0xF0 && p[1] < 0x90;
    default:
        return false;
    }
}

} // namespace

bool DecodeUtf8(const std::string& text, std::u32string& out)
{
    out.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        int length = SequenceLengthWithin(p + i, size - i);
        if (length == 0)
            return false;
        const unsigned char* s = p + i;
        char32_t c;
        switch (length) {
        case 1:
            c = s[0];
            break;
        case 2:
            c = (s[0] & 0x1Fu) << 6 | (s[1] & 0x3Fu);
            break;
        case 3:
            c = (s[0] & 0x0Fu) << 12 | (s[1] & 0x3Fu) << 6 | (s[2] & 0x3Fu);
            break;
        default:
            c = (s[0] & 0x07u) << 18 | (s[1] & 0x3Fu) << 12 | (s[2] & 0x3Fu) << 6 | (s[3] & 0x3Fu);
            break;
        }
        out.push_back(c);
        i += length;
    }
    return true;
}

size_t Utf8DecodedPrefixLength(const char* bytes, size_t size, bool* overlong)
{
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    bool anyOverlong = false;
    size_t i = 0;
    while (i < size) {
        // Tables are mostly ASCII between their texts: eight bytes at a time.
        uint64_t word;
        while (size - i >= sizeof word) {
            std::memcpy(&word, p + i, sizeof word);
            if (word & kHighBits)
                break;
            i += sizeof word;
        }
        if (i == size)
            break;
        int length = SequenceLengthWithin(p + i, size - i);
        if (length == 0)
            break;
        anyOverlong = anyOverlong || IsOverlong(p + i, length);
        i += length;
    }
    if (overlong)
        *overlong = anyOverlong;
    return i;
}

bool IsWellFormedUtf8(const char* bytes, size_t size)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    size_t i = 0;
    while (i < size) {
        unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        size_t length;
        unsigned char low = 0x80, high = 0xBF; // bounds of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0)
                low = 0xA0; // overlong
            else if (b == 0xED)
                high = 0x9F; // surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0)
                low = 0x90; // overlong
            else if (b == 0xF4)
                high = 0x8F; // above U+10FFFF
        } else {
            return false;
        }
        if (size - i < length || p[i + 1] < low || p[i + 1] > high)
            return false;
        for (size_t k = 2; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

std::u32string CodePointsFromUtf8(const std::string& text)
{
    std::u32string codePoints;
    DecodeUtf8(text, codePoints);
    return codePoints;
}

void EncodeUtf8(const std::u32string& codePoints, std::string& out)
{
    out.clear();
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) {
        if (c == 0)
            continue;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | c >> 6));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c <= 0xFFFF) {
            out.push_back(static_cast<char>(0xE0 | c >> 12));
            out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18 & 0x07)));
            out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
}

std::string Utf8FromCodePoints(const std::u32string& codePoints)
{
    std::string text;
    EncodeUtf8(codePoints, text);
    return text;
}

namespace {

// Utf8CharLength, stopping past `limit` bytes when Bounded.
template<bool Bounded>
int MeasureCharacter(const char* text, int limit)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    int total = 0;
    for (;;) {
        if constexpr (Bounded) {
            if (total > limit)
                return total;
        }
        if (p[0] < 0x80)
            return total + 1;
        int length = SequenceLength(p);
        if (length == 0)
            return total;
        // An encoded surrogate pair (ED xx xx ED xx xx) is one character. Its
        // second half must be there: never count past the terminator.
        if (length == 3 && p[0] == 0xED && p[3] == 0xED && IsContinuation(p[4]) && IsContinuation(p[5]))
            length = 6;
        total += length;
        p += length;

        if (p[0] == 0xF0 && p[1] == 0x9F && p[2] == 0x8F && p[3] >= 0xBB && p[3] <= 0xBF) {
            total += 4; // skin tone U+1F3FB..U+1F3FF
            p += 4;
        } else if (p[0] == 0xEF && p[1] == 0xB8 && p[2] >= 0x80) {
            total += 3; // variation selector U+FE00..U+FE3F
            p += 3;
        }

        if (!(p[0] == 0xE2 && p[1] == 0x80 && p[2] == 0x8D))
            return total;
        total += 3; // ZERO WIDTH JOINER: the next character belongs to this one
        p += 3;
        if (p[0] == 0)
            return total;
    }
}

} // namespace

int Utf8CharLength(const char* text)
{
    return MeasureCharacter<false>(text, 0);
}

int Utf8CharLengthPast(const char* text, int limit)
{
    return MeasureCharacter<true>(text, limit);
}

int Utf8CharLengthAt(const char* text, size_t index)
{
    if (!text || strnlen(text, index + 1) <= index)
        return 0;
    return Utf8CharLength(text + index);
}

int Utf8CharLengthAt(const std::string& text, size_t index)
{
    if (index >= text.size())
        return 0;
    return Utf8CharLengthAt(text.c_str(), index);
}

bool DecodeUtf16(const char16_t* units, size_t lengthBytes, std::u32string& out)
{
    out.clear();
    size_t count = lengthBytes / 2;
    for (size_t i = 0; i < count; ++i) {
        char32_t u = units[i];
        if (u >= 0xDC00 && u <= 0xDFFF)
            return false;
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            out.push_back(((u & 0x3FF) << 10 | (units[i + 1] & 0x3FFu)) + 0x10000);
            ++i;
            continue;
        }
        out.push_back(u);
    }
    return true;
}

std::u16string EncodeUtf16(const std::u32string& codePoints)
{
    std::u16string units;
    units.reserve(codePoints.size() * 2);
    for (char32_t c : codePoints) {
        if (c <= 0xFFFF) {
            units.push_back(static_cast<char16_t>(c));
        } else {
            units.push_back(static_cast<char16_t>(0xD800 | ((c - 0x10000) >> 10 & 0x3FF)));
            units.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
        }
    }
    return units;
}

int Utf16CharLength(const char16_t* units)
{
    if (units[0] < 0xD800)
        return 2;
    return units[1] >= 0xDC00 ? 4 : 0;
}

int Utf8BomLength(const void* bytes, size_t size)
{
    return size >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
}

int Utf16BomLength(const void* bytes, size_t size)
{
    return size >= 2 && std::memcmp(bytes, "\xFF\xFE", 2) == 0 ? 2 : 0;
}
