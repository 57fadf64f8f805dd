#include "net/FeedMembers.h"

#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Longer texts are no quote record; left to the JSON reader, they keep the
// storage kept between messages small.
constexpr size_t kMaxFlatBytes = 16 * 1024;

// The bytes of a bare token of the compact form (a number, true, false, null).
struct BareBytes {
    constexpr BareBytes()
        : plain()
    {
        for (char c = '0'; c <= '9'; ++c)
            plain[static_cast<unsigned char>(c)] = true;
        for (char c = 'a'; c <= 'z'; ++c)
            plain[static_cast<unsigned char>(c)] = true;
        for (char c = 'A'; c <= 'Z'; ++c)
            plain[static_cast<unsigned char>(c)] = true;
        for (char c : { '+', '-', '.' })
            plain[static_cast<unsigned char>(c)] = true;
    }
    bool plain[256];
};
constexpr BareBytes kBare;

// The first index from p holding a quotation mark, a backslash or a byte of
// 80 or above, or the text's size: sixteen bytes at a time where the vector
// unit is there (the rest of the body follows nearly every string).
size_t SkipPlain(std::string_view text, size_t p)
{
    const size_t size = text.size();
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    for (; p + 16 <= size; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + p));
        const __m128i stops = _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash));
        // A byte of 80 or above has its sign bit set, which the mask takes.
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stops) | _mm_movemask_epi8(v));
        if (mask)
            return p + static_cast<size_t>(__builtin_ctz(mask));
    }
#endif
    for (; p < size; ++p) {
        const auto b = static_cast<unsigned char>(text[p]);
        if (b == '"' || b == '\\' || b >= 0x80)
            return p;
    }
    return size;
}

// From just after an opening quotation mark to its closing one, over ASCII
// bytes and backslash escapes of an ASCII byte (the JSON reader's own plain
// string): the closing mark's index, or npos. `escaped` is set when a
// backslash was seen.
size_t ClosingQuote(std::string_view text, size_t p, bool& escaped)
{
    const size_t size = text.size();
    for (p = SkipPlain(text, p); p < size; p = SkipPlain(text, p)) {
        const auto b = static_cast<unsigned char>(text[p]);
        if (b == '"')
            return p;
        if (b >= 0x80 || p + 1 >= size || static_cast<unsigned char>(text[p + 1]) >= 0x80)
            return std::string_view::npos;
        escaped = true;
        p += 2;
    }
    return std::string_view::npos;
}

} // namespace

void FeedMembers::Clear()
{
    m_members.clear();
    m_unescaped.clear();
}

bool FeedMembers::ReadFlat(std::string_view text)
{
    Clear();
    if (text.size() > kMaxFlatBytes)
        return false;
    m_unescaped.reserve(text.size());
    if (ReadObject<false>(text))
        return true;
    Clear();
    return false;
}

bool FeedMembers::ReadContentOf(std::string_view body)
{
    Clear();
    static constexpr std::string_view kOpening = "{\"content\":\"";
    static constexpr std::string_view kClosing = "\"}";
    if (body.size() > kMaxFlatBytes || body.size() <= kOpening.size() + kClosing.size()
        || body.compare(0, kOpening.size(), kOpening) != 0
        || body.compare(body.size() - kClosing.size(), kClosing.size(), kClosing) != 0)
        return false;
    if (ReadObject<true>(body.substr(kOpening.size(), body.size() - kOpening.size() - kClosing.size())))
        return true;
    Clear();
    return false;
}

template<bool kInString>
bool FeedMembers::ReadObject(std::string_view text)
{
    // Inside a string (a content text still escaped in its envelope) a
    // quotation mark is written \", and any other backslash is left to the
    // JSON reader: the texts between the marks are then the content's own.
    constexpr size_t kQuote = kInString ? 2 : 1;
    const size_t size = text.size();
    auto quoteAt = [&](size_t p) {
        return kInString ? p + 1 < size && text[p] == '\\' && text[p + 1] == '"' : p < size && text[p] == '"';
    };
    // The index of the closing mark of a string whose text begins at p, or
    // npos; `escaped` set when it holds an escape.
    auto closing = [&](size_t p, bool& escaped) {
        if (!kInString)
            return ClosingQuote(text, p, escaped);
        p = SkipPlain(text, p);
        return p < size && quoteAt(p) ? p : std::string_view::npos;
    };
    if (size < 2 || text[0] != '{' || text[size - 1] != '}')
        return false;
    const char* const storage = m_unescaped.data();
    size_t p = 1;
    while (true) {
        // "name":
        if (!quoteAt(p))
            return false;
        bool escaped = false;
        const size_t nameEnd = closing(p + kQuote, escaped);
        if (nameEnd == std::string_view::npos || escaped || nameEnd + kQuote >= size || text[nameEnd + kQuote] != ':')
            return false;
        const std::string_view name = text.substr(p + kQuote, nameEnd - p - kQuote);
        p = nameEnd + kQuote + 1;
        std::string_view value;
        bool keep = true;
        if (quoteAt(p)) {
            escaped = false;
            const size_t end = closing(p + kQuote, escaped);
            if (end == std::string_view::npos)
                return false;
            value = text.substr(p + kQuote, end - p - kQuote);
            if (escaped) {
                const size_t from = m_unescaped.size();
                AppendJsonUnescaped(m_unescaped, value);
                // Never longer than the escaped text, so never moved; checked
                // all the same, as the views point into it.
                if (m_unescaped.data() != storage)
                    return false;
                value = std::string_view(storage + from, m_unescaped.size() - from);
            }
            p = end + kQuote;
        } else {
            const size_t start = p;
            while (p < size && kBare.plain[static_cast<unsigned char>(text[p])])
                ++p;
            if (p == start)
                return false;
            value = text.substr(start, p - start);
            keep = value != "null";
        }
        if (keep) {
            if (m_members.size() == kMaxFlatMembers)
                return false;
            m_members.push_back(Member { name, value });
        }
        // A single comma and the next member, or the closing brace at the end.
        if (p + 1 == size && text[p] == '}')
            return true;
        if (p >= size || text[p] != ',')
            return false;
        ++p;
    }
}

void FeedMembers::TakeChildren(const DataNode& node)
{
    Clear();
    for (const DataNode& child : node.children)
        m_members.push_back(Member { std::string_view(child.name), child.value.view() });
}

const std::string_view* FeedMembers::Find(std::string_view name) const
{
    for (const Member& member : m_members) {
        if (member.name == name)
            return &member.value;
    }
    return nullptr;
}

bool FeedMembers::Take(std::string_view name, std::string& field) const
{
    const std::string_view* value = Find(name);
    if (!value)
        return false;
    field.assign(value->data(), value->size());
    return true;
}

namespace {

FeedMembers& SlotMembers(FeedMemberReader::Slot slot)
{
    thread_local FeedMembers envelope;
    thread_local FeedMembers record;
    return slot == FeedMemberReader::kEnvelope ? envelope : record;
}

} // namespace

FeedMemberReader::FeedMemberReader(Slot slot)
    : m_members(SlotMembers(slot))
{
}

bool FeedMemberReader::Read(const std::string& text, size_t cap)
{
    if (m_members.ReadFlat(text))
        return true;
    if (!ParseCappedJson(text, m_tree, cap))
        return false;
    m_members.TakeChildren(m_tree);
    return true;
}
