#include "net/FeedFields.h"

#include "engine/core/CheckedNumber.h"
#include "engine/text/StringSplitter.h"
#include "engine/text/TextParse.h"
#include "globalfunc/TaiwanTime.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipBlanks(std::string_view text, size_t at)
{
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    return at;
}

// The usual price or amount, digits with at most one point and at most 15
// digits in all, not followed by an exponent mark: the digits as a whole
// number m and the places after the point k, and m / 10^k. Both are exact
// doubles and the division rounds once, so this is the correctly rounded
// value from_chars gives. False for anything else (from_chars reads it).
bool ReadPlainDecimal(const char* from, const char* last, double& value, size_t& next, bool negative)
{
    static constexpr double kPowers[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13,
                                          1e14, 1e15 };
    const char* p = from;
    int64_t whole = 0;
    int digits = 0;
    while (p < last && IsDigit(*p) && digits <= 15) {
        whole = whole * 10 + (*p++ - '0');
        ++digits;
    }
    if (digits == 0)
        return false;
    int places = 0;
    if (p < last && *p == '.') {
        ++p;
        while (p < last && IsDigit(*p) && digits <= 15) {
            whole = whole * 10 + (*p++ - '0');
            ++digits;
            ++places;
        }
        if (places == 0)
            return false;
    }
    if (digits > 15 || (p < last && (IsDigit(*p) || *p == '.' || *p == 'e' || *p == 'E')))
        return false;
    // At most 15 digits: below kMostFigureMagnitude, so always a figure.
    const double read = double(whole) / kPowers[places];
    value = negative ? -read : read;
    next = static_cast<size_t>(p - from);
    return true;
}

// Reads a floating number at `at` (blanks already skipped); the end of what
// was read goes to `next`. False when no number begins there, and, as the
// text readers (ParseFloatPrefix) read it, when an exponent mark follows
// without an exponent ("1.5e"), or the number is no figure (IsFigure,
// IsFloatFigure): the value is then left alone.
template<typename Real>
bool ReadReal(std::string_view text, size_t at, Real& value, size_t& next)
{
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // from_chars would also take "inf" and "nan"; the stream readers do not.
    if (at >= text.size() || !(IsDigit(text[at]) || text[at] == '.'))
        return false;
    const char* from = text.data() + at;
    const char* last = text.data() + text.size();
    if constexpr (std::is_same_v<Real, double>) {
        if (ReadPlainDecimal(from, last, value, next, negative)) {
            next += at;
            return true;
        }
    }
    Real read = 0;
    auto [end, error] = std::from_chars(from, last, read);
    if (error != std::errc())
        return false;
    if (end < last && (*end == 'e' || *end == 'E'))
        return false;
    if constexpr (std::is_same_v<Real, float>) {
        double exact = read;
        if (std::fabs(read) >= 2147483648.0)
            std::from_chars(from, last, exact);
        if (!IsFloatFigure(exact, read))
            return false;
    } else if (!IsFigure(read)) {
        return false;
    }
    value = negative ? -read : read;
    next = static_cast<size_t>(end - text.data());
    return true;
}

template<typename Real>
std::optional<Real> ReadLeadingReal(std::string_view text)
{
    Real value = 0;
    size_t next = 0;
    if (!ReadReal(text, SkipBlanks(text, 0), value, next))
        return std::nullopt;
    return value;
}

std::atomic<uint64_t> g_rejected { 0 };

} // namespace

void SplitFeedFields(std::string_view text, std::vector<std::string_view>& out)
{
    out.clear();
    StringSplitter::ForEachPiece(text, ',', [&](std::string_view piece) { out.push_back(piece); });
}

size_t SplitFeedFields(std::string_view text, std::string_view* out, size_t capacity)
{
    // Every quote's match goes through here: its commas are found sixteen
    // bytes at a time where the vector unit is there, not by a search call
    // for every piece.
    size_t count = 0;
    size_t start = 0;
    auto cut = [&](size_t at) {
        if (at != start) {
            if (count < capacity)
                out[count] = text.substr(start, at - start);
            ++count;
        }
        start = at + 1;
    };
    const size_t size = text.size();
    size_t p = 0;
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(',');
    for (; p + 16 <= size; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + p));
        for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, comma))); mask; mask &= mask - 1)
            cut(p + static_cast<size_t>(__builtin_ctz(mask)));
    }
#endif
    for (; p < size; ++p) {
        if (text[p] == ',')
            cut(p);
    }
    cut(size);
    return count;
}

size_t CountFeedFields(std::string_view text)
{
    size_t count = 0;
    StringSplitter::ForEachPiece(text, ',', [&](std::string_view) { ++count; });
    return count;
}

std::optional<double> ReadFeedDouble(std::string_view text) { return ReadLeadingReal<double>(text); }
std::optional<float> ReadFeedFloat(std::string_view text) { return ReadLeadingReal<float>(text); }
double FeedDouble(std::string_view text) { return ReadFeedDouble(text).value_or(0); }
float FeedFloat(std::string_view text) { return ReadFeedFloat(text).value_or(0); }
int32_t FeedInt(std::string_view text) { return ReadFeedInt(text).value_or(0); }

std::optional<int32_t> ReadFeedInt(std::string_view text)
{
    size_t at = SkipBlanks(text, 0);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    size_t digits = at;
    while (digits < text.size() && IsDigit(text[digits]))
        ++digits;
    if (digits == at)
        return std::nullopt;
    // Accumulate until past the range: a run of digits of any length stops.
    int64_t magnitude = 0;
    constexpr int64_t kCap = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    for (size_t i = at; i < digits && magnitude <= kCap; ++i)
        magnitude = magnitude * 10 + (text[i] - '0');
    return CheckedInt<int32_t>(negative ? -magnitude : magnitude);
}

void SplitToFloats(std::string_view text, std::vector<float>& out)
{
    out.clear();
    std::string piece;
    StringSplitter::ForEachPiece(text, ',', [&](std::string_view view) {
        // A blank piece leaves the number as it was: it starts at 0.
        float value = 0;
        piece.assign(view);
        ParseFloatPrefix(piece, value);
        out.push_back(value);
    });
}

bool CutTimeText(std::string_view digits, char (&out)[kTimeTextSize])
{
    if (digits.size() < 14)
        return false;
    // Every quote's time: the parts copied straight, not in a loop.
    const char* d = digits.data();
    std::memcpy(out, d, 4);
    out[4] = '/';
    std::memcpy(out + 5, d + 4, 2);
    out[7] = '/';
    std::memcpy(out + 8, d + 6, 2);
    out[10] = ' ';
    std::memcpy(out + 11, d + 8, 2);
    out[13] = ':';
    std::memcpy(out + 14, d + 10, 2);
    out[16] = ':';
    std::memcpy(out + 17, d + 12, 2);
    out[19] = 0;
    return true;
}

TimeTextParts ReadTimeText(std::string_view text)
{
    auto number = [&](size_t at, size_t length) {
        int value = 0;
        for (size_t i = at; i < at + length; ++i) {
            if (i >= text.size() || !IsDigit(text[i]))
                return 0;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    TimeTextParts parts;
    parts.year = number(0, 4);
    parts.month = number(5, 2);
    parts.day = number(8, 2);
    parts.hour = number(11, 2);
    parts.minute = number(14, 2);
    parts.second = number(17, 2);
    return parts;
}

bool IsSameDate(const TimeTextParts& parts, const tm& day)
{
    return parts.year == day.tm_year + 1900 && parts.month == day.tm_mon + 1 && parts.day == day.tm_mday;
}

void CountRejectedFeedBody() { g_rejected.fetch_add(1, std::memory_order_relaxed); }
uint64_t RejectedFeedBodies() { return g_rejected.load(std::memory_order_relaxed); }

void FeedScanner::SkipBlanks() { m_at = ::SkipBlanks(m_text, m_at); }

bool FeedScanner::Double(double& value)
{
    size_t at = ::SkipBlanks(m_text, m_at);
    size_t next = at;
    if (!ReadReal(m_text, at, value, next))
        return false;
    m_at = next;
    return true;
}

bool FeedScanner::Int(int32_t& value, int width)
{
    size_t at = ::SkipBlanks(m_text, m_at);
    size_t limit = width > 0 ? std::min(m_text.size(), at + size_t(width)) : m_text.size();
    size_t end = at;
    if (end < limit && (m_text[end] == '+' || m_text[end] == '-'))
        ++end;
    size_t digitsFrom = end;
    while (end < limit && IsDigit(m_text[end]))
        ++end;
    if (end == digitsFrom)
        return false;
    value = FeedInt(m_text.substr(at, end - at));
    m_at = end;
    return true;
}

bool FeedScanner::Literal(char c)
{
    if (m_at >= m_text.size() || m_text[m_at] != c)
        return false;
    ++m_at;
    return true;
}

bool FeedScanner::Word(std::string& value, size_t limit)
{
    size_t at = ::SkipBlanks(m_text, m_at);
    size_t end = at;
    while (end < m_text.size() && end - at < limit && !IsBlank(m_text[end]))
        ++end;
    if (end == at)
        return false;
    value.assign(m_text.substr(at, end - at));
    m_at = end;
    return true;
}
