#include "engine/documents/JsonParser.h"

#include "engine/documents/ChildCollector.h"
#include "engine/documents/DataNode.h"
#include "engine/files/IFileSystem.h"
#include "engine/files/TextFile.h"
#include "engine/text/TextEncoding.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <iterator>
#include <memory>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A member name the parse hands to nodes, and how many it lent since the
// count was last brought up to date.
struct JsonParser::NameSlot {
    NodeName name;
    uint32_t lent { 0 };
    // The name's length and its first eight bytes (zeros past its end), kept
    // here so that the next row's member is matched without reaching through
    // the shared text: two dependent loads at every member otherwise.
    size_t length { 0 };
    uint64_t head { 0 };
    // The bytes of a word that `head` holds.
    uint64_t headMask { 0 };
    // Whether `head` is the whole name and the name holds nothing that
    // stops the plain string scan (a quotation mark, a backslash, a byte of
    // a multi-byte character): then the text holding the same bytes between
    // quotation marks reads as this name.
    bool plain { false };

    // After `name` was given a new text.
    void Remember()
    {
        const std::string& text = name.str();
        length = text.size();
        head = 0;
        std::memcpy(&head, text.data(), std::min<size_t>(text.size(), 8));
        headMask = length >= 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * length)) - 1;
        plain = length <= 8
            && std::none_of(text.begin(), text.end(), [](char c) {
                   return c == '"' || c == '\\' || static_cast<unsigned char>(c) >= 0x80;
               });
    }

    // Into the name of a node just made.
    void Lend(NodeName& to)
    {
        name.LendToEmpty(to);
        if (!name.empty())
            ++lent;
    }
    // Before the name changes or goes, and before any lent copy can go.
    void Settle()
    {
        name.AddShares(lent);
        lent = 0;
    }
};

// A reader's own copy of the text and the position in it. Held by value in
// the loops and handed only to helpers that are inlined, so the compiler
// keeps all three in registers: node and string stores could otherwise
// overwrite anything (they are byte stores), and the shared position would
// be reloaded right after it was stored, at every token.
struct JsonParser::Cursor {
    const char* text;
    size_t size;
    size_t pos;
};

// The text being read and what the parsers of one parse share. Nested
// containers are read by parsers of their own (each with its terminator) over
// the same position.
struct JsonParser::Context {
    Context(const std::string& source, size_t start)
        : text(source.c_str())
        , size(source.size())
        , pos(start)
    {
    }
    // Made after the collector and gone before it: the nodes it still holds
    // must have their names counted by then.
    ~Context()
    {
        for (std::unique_ptr<std::vector<NameSlot>>& level : memberNames) {
            for (NameSlot& slot : *level)
                slot.Settle();
        }
    }

    const char* text;
    size_t size;
    // Expect puts the position back when it meets an unexpected character, and
    // the next Expect starts from the same place: remember where the filler
    // (white space, commas, multi-byte characters) from there ends.
    // (The three are kept apart: stored side by side, the compiler would
    // write them as one wide store and read the position in wide loads that
    // stall right after it was stored.)
    size_t fillerFrom { std::string::npos };
    // Opening quote of a string that could not be read, so that every
    // enclosing level does not scan it again.
    size_t badStringAt { std::string::npos };
    size_t fillerTo { 0 };
    // Nodes the parse may still make.
    size_t nodesLeft { SIZE_MAX };
    size_t fillerComma { std::string::npos };
    // Each parser collects its target's children at its own level.
    ChildCollector* collector { nullptr };
    // Member names of the last object read at each level, by position. A
    // level's list stays where it is while deeper ones are added.
    std::vector<std::unique_ptr<std::vector<NameSlot>>> memberNames;
    bool fillerMalformed { false };
    bool tooDeep { false };
    bool tooManyNodes { false };
    // Either of the two: every level stops reading.
    bool stopped { false };
    int depth { 0 };
    // Kept apart from `size`: a read of both in one wide load, right after
    // the position was stored, stalls on every token.
    size_t pos;
};

namespace {

// Lists shorter than this grow by doubling.
constexpr size_t kEstimateFrom = 4096;

struct DepthGuard {
    DepthGuard(int& depth, bool& tooDeep, bool& stopped)
        : depth(depth)
    {
        ok = ++depth <= DataNode::kMaxDepth;
        if (!ok)
            tooDeep = stopped = true;
    }
    ~DepthGuard() { --depth; }
    int& depth;
    bool ok;
};

// What a bare token's scan tells apart.
enum BareKind : uint8_t { kBarePlain, kBareSpace, kBareComma, kBareBackslash, kBareClosing };

struct BareTable {
    constexpr BareTable()
        : kinds()
    {
        for (char c : { ' ', '\t', '\n', '\r', '\v', '\f' })
            kinds[static_cast<unsigned char>(c)] = kBareSpace;
        kinds[static_cast<unsigned char>(',')] = kBareComma;
        kinds[static_cast<unsigned char>('\\')] = kBareBackslash;
        kinds[static_cast<unsigned char>('}')] = kBareClosing;
        kinds[static_cast<unsigned char>(']')] = kBareClosing;
    }
    uint8_t kinds[256];
};
constexpr BareTable kBare;

// A bare token that is null: one word compared, where the comparison of
// views is a call into the library.
inline bool IsNull(std::string_view token)
{
    return token.size() == 4 && std::memcmp(token.data(), "null", 4) == 0;
}

// Member names are a few bytes: compared in place rather than by a call.
inline bool SameBytes(const char* a, const char* b, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// White space, commas and bytes of multi-byte characters: what Expect skips.
// A table: the test stands before nearly every token, and the chain of
// compares it was took a good share of the reader's instructions.
struct FillerTable {
    constexpr FillerTable()
        : filler()
    {
        for (int b = 0x80; b < 0x100; ++b)
            filler[b] = true;
        for (char c : { ' ', '\n', '\r', '\t', ',' })
            filler[static_cast<unsigned char>(c)] = true;
    }
    bool filler[256];
};
constexpr FillerTable kFiller;

inline bool IsFillerByte(char c)
{
    return kFiller.filler[static_cast<unsigned char>(c)];
}

// Utf8CharLength for a zero-terminated text, answering the common case (one
// sequence that nothing can join) without the call.
inline int CharLength(const char* text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    int length = (p[0] & 0xE0) == 0xC0 ? 2 : (p[0] & 0xF0) == 0xE0 ? 3 : (p[0] & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0)
        return Utf8CharLength(text);
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return Utf8CharLength(text);
    }
    // Only a modifier (F0), a variation selector (EF), a joiner (E2) or the
    // second half of an encoded surrogate pair (ED after ED) can extend it.
    unsigned char next = p[length];
    if (next == 0xF0 || next == 0xEF || next == 0xE2 || (next == 0xED && p[0] == 0xED))
        return Utf8CharLength(text);
    return length;
}

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

// The bytes of `word` equal to `c`, marked in their high bit.
inline uint64_t BytesEqual(uint64_t word, unsigned char c)
{
    const uint64_t x = word ^ (kOnes * c);
    return (x - kOnes) & ~x;
}

// Eight bytes at a time from `p`: the first index whose byte `marks` flags
// (in its high bit), or, with `found` false, where fewer than eight are left.
template<typename Marks>
[[gnu::always_inline]] inline size_t FirstMarked(const char* text, size_t p, size_t size, Marks marks, bool& found)
{
    found = false;
    while (p + 8 <= size) {
        uint64_t word;
        std::memcpy(&word, text + p, 8);
        const uint64_t marked = marks(word) & kHighs;
        if (marked) {
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
            // The lowest flag is exact (a borrow only runs upwards), and the
            // bytes were loaded little-endian: it marks the first such byte.
            found = true;
            return p + static_cast<size_t>(__builtin_ctzll(marked) / 8);
#else
            break;
#endif
        }
        p += 8;
    }
    return p;
}

// First index from `p` holding a quotation mark, a backslash or a byte of 80
// or above (or `size`).
[[gnu::always_inline]] inline size_t SkipPlain(const char* text, size_t p, size_t size)
{
#if defined(__SSE2__)
    // Sixteen at a time where the vector unit is there (every x86-64): a
    // byte of 80 or above is one whose sign bit the mask takes as it is.
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    while (p + 16 <= size) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + p));
        const __m128i stops = _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stops) | _mm_movemask_epi8(v));
        if (mask)
            return p + static_cast<size_t>(__builtin_ctz(mask));
        p += 16;
    }
#endif
    bool found = false;
    p = FirstMarked(
        text, p, size, [](uint64_t word) { return BytesEqual(word, '"') | BytesEqual(word, '\\') | word; }, found);
    if (found)
        return p;
    while (p < size) {
        unsigned char b = static_cast<unsigned char>(text[p]);
        if (b == '"' || b == '\\' || b >= 0x80)
            break;
        ++p;
    }
    return p;
}

// First index from `p` that may end a bare token or change how it is read:
// a byte below "!" (white space among them), a comma, a backslash or a
// closing bracket (or an index near `size`, left to the byte loop).
[[gnu::always_inline]] inline size_t SkipBarePlain(const char* text, size_t p, size_t size)
{
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i brace = _mm_set1_epi8('}');
    const __m128i bracket = _mm_set1_epi8(']');
    while (p + 16 <= size) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + p));
        // Bytes up to 20 (unsigned): those the maximum with 20 leaves at 20.
        const __m128i low = _mm_cmpeq_epi8(_mm_max_epu8(v, space), space);
        const __m128i marks = _mm_or_si128(_mm_or_si128(low, _mm_cmpeq_epi8(v, comma)),
            _mm_or_si128(_mm_cmpeq_epi8(v, backslash), _mm_or_si128(_mm_cmpeq_epi8(v, brace), _mm_cmpeq_epi8(v, bracket))));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(marks));
        if (mask)
            return p + static_cast<size_t>(__builtin_ctz(mask));
        p += 16;
    }
#endif
    bool found = false;
    return FirstMarked(
        text, p, size,
        [](uint64_t word) {
            return ((word - kOnes * 0x21) & ~word) | BytesEqual(word, ',') | BytesEqual(word, '\\')
                | BytesEqual(word, '}') | BytesEqual(word, ']');
        },
        found);
}

// The character each one-letter escape stands for, by the letter; 0 for
// none ("\u" among them, read apart).
struct EscapeTable {
    constexpr EscapeTable()
        : replacement()
    {
        const char pairs[][2] = { { '\\', '\\' }, { '"', '"' }, { '/', '/' }, { 'b', '\b' }, { 'f', '\f' },
            { 'n', '\n' }, { 'r', '\r' }, { 't', '\t' } };
        for (const auto& pair : pairs)
            replacement[static_cast<unsigned char>(pair[0])] = pair[1];
    }
    char replacement[256];
};
constexpr EscapeTable kEscapes;

// The character a one-letter escape stands for; 0 for none.
inline char EscapedCharacter(char escape)
{
    return kEscapes.replacement[static_cast<unsigned char>(escape)];
}

// The value of the four characters when all are hexadecimal digits.
bool FourHexDigits(std::string_view four, unsigned& value)
{
    value = 0;
    for (size_t k = 0; k < 4; ++k) {
        const char c = four[k];
        const unsigned digit = c >= '0' && c <= '9' ? unsigned(c - '0')
            : c >= 'a' && c <= 'f'                  ? unsigned(c - 'a' + 10)
            : c >= 'A' && c <= 'F'                  ? unsigned(c - 'A' + 10)
                                                    : 16u;
        if (digit == 16)
            return false;
        value = value * 16 + digit;
    }
    return true;
}

// The code unit of "\u" and four hexadecimal digits at `text[i]`, when it
// stands for itself (past ASCII, outside the surrogates) and so is written
// as read; 0 otherwise.
char16_t DirectUnit(std::string_view text, size_t i)
{
    unsigned value = 0;
    if (i + 6 > text.size() || text[i + 1] != 'u' || !FourHexDigits(text.substr(i + 2, 4), value))
        return 0;
    if (value < 0x80 || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return static_cast<char16_t>(value);
}

// A short text, as AppendJsonUnescaped's general loop reads it, into
// `buffer` (values such as "b\n" are in every row of some replies, names
// written as "\u53f0\u5851" in others). False when the text is too long
// or holds a "\u" that is not a unit standing for itself.
constexpr size_t kShortEscaped = 64;
// `buffer` holds at least kShortEscaped bytes.
[[gnu::noinline]] bool UnescapeShort(std::string_view text, char* buffer, size_t& length)
{
    if (text.size() > kShortEscaped)
        return false;
    length = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            buffer[length++] = text[i];
            continue;
        }
        if (i + 1 >= text.size()) {
            buffer[length++] = '\\';
            break;
        }
        if (text[i + 1] == 'u') {
            // A run of such units is written unit by unit, so each one can
            // be taken on its own; three bytes at most for the six read.
            const char16_t u = DirectUnit(text, i);
            if (!u)
                return false;
            if (u < 0x800) {
                buffer[length++] = static_cast<char>(0xC0 | u >> 6);
            } else {
                buffer[length++] = static_cast<char>(0xE0 | u >> 12);
                buffer[length++] = static_cast<char>(0x80 | (u >> 6 & 0x3F));
            }
            buffer[length++] = static_cast<char>(0x80 | (u & 0x3F));
            i += 5;
            continue;
        }
        if (char replacement = EscapedCharacter(text[i + 1])) {
            buffer[length++] = replacement;
            ++i;
        } else {
            buffer[length++] = '\\';
        }
    }
    return true;
}

// A value short enough to stay inside its node, holding no "\u": read as
// UnescapeShort reads it, in place. A reply has such a value ("b\n") in
// every row of some lists, where the call and its general loop took a few
// hundredths of the reader's instructions. False (nothing written) when a
// "\u" is met.
[[gnu::always_inline]] inline bool UnescapeInline(std::string_view text, char* buffer, size_t& length)
{
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch != '\\') {
            buffer[n++] = ch;
            continue;
        }
        if (i + 1 >= text.size()) {
            buffer[n++] = '\\';
            break;
        }
        const char letter = text[i + 1];
        if (letter == 'u')
            return false;
        if (const char replacement = EscapedCharacter(letter)) {
            buffer[n++] = replacement;
            ++i;
        } else {
            buffer[n++] = '\\';
        }
    }
    length = n;
    return true;
}

// Into a node's value. A short one is copied in one move of 16 bytes where
// the text (or the unescaped copy) has that many from the value's start: a
// reply has a short value in nearly every cell, and a copy of a length only
// known here would be a call into the library for each.
[[gnu::always_inline]] inline void AssignUnescaped(NodeValue& out, std::string_view raw, bool escaped, const char* textEnd)
{
    // Room for the 16 bytes read after an unescaped text of any short length.
    char buffer[kShortEscaped + 16];
    if (escaped) {
        size_t length = 0;
        // A known escape reads two bytes as one: a text one byte longer
        // than fits inside may fit once read (an unknown escape stays whole).
        if (raw.size() <= NodeValue::kInline + 1 && UnescapeInline(raw, buffer, length)
            && length <= NodeValue::kInline) {
            out.AssignShortFrom(buffer, length);
            return;
        }
        if (!UnescapeShort(raw, buffer, length)) {
            std::string text;
            AppendJsonUnescaped(text, raw);
            out = text;
            return;
        }
        raw = std::string_view(buffer, length);
        textEnd = buffer + sizeof buffer;
    }
    if (raw.size() <= NodeValue::kInline && raw.data() + 16 <= textEnd)
        out.AssignShortFrom(raw.data(), raw.size());
    else
        out.assign(raw.data(), raw.size());
}

// The four characters after "\u" as C's "%x" reads them (a shorter prefix of
// hexadecimal digits is enough). False when no digit can be read there.
bool ReadEscapeUnit(std::string_view four, char16_t& unit)
{
    // Four hexadecimal digits, as nearly always: read without the call.
    unsigned value = 0;
    if (FourHexDigits(four, value)) {
        unit = static_cast<char16_t>(value);
        return true;
    }
    char buffer[5] = {};
    std::memcpy(buffer, four.data(), 4);
    char* end = nullptr;
    unsigned long number = std::strtoul(buffer, &end, 16);
    if (end == buffer)
        return false;
    unit = static_cast<char16_t>(number);
    return true;
}

} // namespace

JsonParser::JsonParser(DataNode& target)
    : target(&target)
{
}

JsonParser::JsonParser(DataNode& target, Context& context, int level)
    : target(&target)
    , m_context(&context)
    , m_level(level)
{
}

inline void JsonParser::ScanFiller(size_t pos)
{
    Context& c = *m_context;
    if (c.fillerFrom == pos)
        return;
    if (pos < c.size) {
        if (!IsFillerByte(c.text[pos])) {
            c.fillerFrom = c.fillerTo = pos;
            c.fillerComma = std::string::npos;
            c.fillerMalformed = false;
            return;
        }
    }
    MeasureFiller(pos);
}

void JsonParser::MeasureFiller(size_t from)
{
    Context& c = *m_context;
    size_t p = from;
    size_t comma = std::string::npos;
    bool malformed = false;
    while (p < c.size) {
        unsigned char b = static_cast<unsigned char>(c.text[p]);
        if (b >= 0x80) {
            int length = CharLength(c.text + p);
            if (length == 0) {
                malformed = true;
                break;
            }
            p += static_cast<size_t>(length);
        } else if (b == ' ' || b == '\n' || b == '\r' || b == '\t') {
            ++p;
        } else if (b == ',') {
            if (comma == std::string::npos)
                comma = p;
            ++p;
        } else {
            break;
        }
    }
    c.fillerFrom = from;
    c.fillerTo = p;
    c.fillerComma = comma;
    c.fillerMalformed = malformed;
}

[[gnu::always_inline]] inline bool JsonParser::Expect(Cursor& at, char wanted)
{
    const Context& c = *m_context;
    // Most of the time the wanted character is right there, or another one
    // that is no filler (a comma not needed after a bare value): what the
    // filler measure would find too, and there the position stays.
    if (at.pos < at.size) {
        const char next = at.text[at.pos];
        if (next == wanted) {
            ++at.pos;
            return true;
        }
        if (!IsFillerByte(next))
            return false;
    }
    ScanFiller(at.pos);
    // A wanted comma is the first one met; other commas are skipped.
    if (wanted == ',' && c.fillerComma != std::string::npos) {
        at.pos = c.fillerComma + 1;
        return true;
    }
    if (c.fillerMalformed)
        return false;
    const size_t p = c.fillerTo;
    if (p >= at.size) {
        at.pos = at.size;
        return false;
    }
    char found = at.text[p];
    if (found == wanted) {
        at.pos = p + 1;
        return true;
    }
    if (found == terminator)
        at.pos = p;
    return false;
}

[[gnu::always_inline]] inline unsigned JsonParser::Peek(const Cursor& at)
{
    const Context& c = *m_context;
    // Read as a whole word: kept as a byte, the compiler put it on the stack
    // as one and read it back as four, a load that cannot take the stored
    // byte and waits for the store to finish.
    if (at.pos < at.size) {
        const unsigned here = static_cast<unsigned char>(at.text[at.pos]);
        if (!IsFillerByte(static_cast<char>(here)))
            return here;
    }
    ScanFiller(at.pos);
    if (c.fillerMalformed || c.fillerTo >= at.size)
        return 0;
    return static_cast<unsigned char>(at.text[c.fillerTo]);
}

inline size_t JsonParser::FailExpect(size_t pos)
{
    const Context& c = *m_context;
    // On a character that is no filler the position stays.
    if (pos < c.size && !IsFillerByte(c.text[pos]))
        return pos;
    ScanFiller(pos);
    if (c.fillerMalformed)
        return pos;
    if (c.fillerTo >= c.size)
        return c.size;
    if (c.text[c.fillerTo] == terminator)
        return c.fillerTo;
    return pos;
}

[[gnu::always_inline]] inline bool JsonParser::AdmitNode()
{
    Context& c = *m_context;
    if (c.nodesLeft == 0) {
        c.tooManyNodes = c.stopped = true;
        return false;
    }
    --c.nodesLeft;
    return true;
}

[[gnu::always_inline]] inline void JsonParser::MakeRoom(
    NodeList& list, NodeList::Appender& appender, size_t opened, size_t position)
{
    if (!appender.HasRoom() && appender.size() >= kEstimateFrom) {
        appender.Sync();
        GrowByEstimate(list, opened, position);
        appender.Load();
    }
}

[[gnu::noinline]] void JsonParser::GrowByEstimate(NodeList& list, size_t opened, size_t position)
{
    // As many more as the rest of the text holds at the density read so far:
    // a long array grows once or twice, to close to its size, where doubling
    // copies it more often and may leave half of it spare. At least an eighth
    // more (a wrong guess still grows geometrically) and never past what the
    // node limit allows. Text after the array makes the guess too large, so
    // the room added is held to three times the list or to as many bytes as
    // the text left, whichever is more: a long array is not copied again at
    // each fourfold size (copies of a list that no longer fits the cache made
    // a long reply cost more per row than a short one), and the room never
    // takes more memory than the text still to read. A list found much too
    // large when the array ends is moved into an exact one
    // (ChildCollector::MoveInto).
    const Context& c = *m_context;
    const size_t count = list.size();
    const size_t read = position > opened ? position - opened : 1;
    const size_t left = c.size - position;
    const double estimate = double(count) * (1.0 + double(left) / double(read));
    size_t wanted = static_cast<size_t>(estimate + estimate / 32);
    wanted = std::max(wanted, count + count / 8);
    wanted = std::min(wanted, count + std::max(count * 3, left / sizeof(DataNode)));
    if (c.nodesLeft < wanted - count)
        wanted = count + c.nodesLeft + 1;
    list.reserve(wanted);
}

NodeList& JsonParser::Collected()
{
    return m_context->collector->At(m_level);
}

[[gnu::always_inline]] inline std::vector<JsonParser::NameSlot>& JsonParser::LevelNames()
{
    std::vector<std::unique_ptr<std::vector<NameSlot>>>& levels = m_context->memberNames;
    const size_t level = static_cast<size_t>(m_level);
    // Every object asks; a level is added once per parse.
    if (level >= levels.size()) {
        [&]() __attribute__((noinline)) {
            while (levels.size() <= level)
                levels.push_back(std::make_unique<std::vector<NameSlot>>());
        }();
    }
    return *levels[level];
}

inline JsonParser::NameSlot& JsonParser::MemberName(
    std::vector<NameSlot>& names, size_t index, std::string_view raw, bool escaped)
{
    // The usual case: the member the row before had at this place.
    if (!escaped && index < names.size()) {
        NameSlot& slot = names[index];
        const size_t count = raw.size();
        if (slot.length == count) {
            // A name of up to eight bytes is one masked word, where the text
            // has the eight bytes to read.
            const char* textEnd = m_context->text + m_context->size;
            if (count <= 8 && raw.data() + 8 <= textEnd) {
                uint64_t word;
                std::memcpy(&word, raw.data(), 8);
                if (((slot.head ^ word) & slot.headMask) == 0)
                    return slot;
            } else if (SameBytes(slot.name.str().data(), raw.data(), count)) {
                return slot;
            }
        }
    }
    return NewMemberName(names, index, raw, escaped);
}

[[gnu::noinline]] JsonParser::NameSlot& JsonParser::NewMemberName(
    std::vector<NameSlot>& names, size_t index, std::string_view raw, bool escaped)
{
    if (names.size() <= index)
        names.resize(index + 1);
    // Assigning gives the slot a text of its own while children share it;
    // the count must be whole first, or a text held once is changed in place.
    NameSlot& slot = names[index];
    if (!escaped) {
        const std::string& held = slot.name.str();
        if (held.size() != raw.size() || !SameBytes(held.data(), raw.data(), raw.size())) {
            slot.Settle();
            slot.name = raw;
            slot.Remember();
        }
        return slot;
    }
    std::string text = JsonUnescape(raw);
    if (slot.name != text) {
        slot.Settle();
        slot.name = std::move(text);
        slot.Remember();
    }
    return slot;
}

void JsonParser::MoveCollected()
{
    m_context->collector->MoveInto(m_level, *target);
}

JsonParser::Read JsonParser::ParseNested(DataNode& node, bool array, size_t from)
{
    JsonParser inner(node, *m_context, m_level + 1);
    const Read read = array ? inner.ParseArray(nullptr, from) : inner.ParseObject(from);
    inner.MoveCollected();
    return read;
}

bool JsonParser::TooDeep() const
{
    return m_tooDeep;
}

void JsonParser::Begin(Context& context, ChildCollector& collector)
{
    context.collector = &collector;
    context.nodesLeft = m_nodeLimit ? m_nodeLimit : SIZE_MAX;
    m_context = &context;
    m_level = 0;
    terminator = ',';
}

bool JsonParser::Finish(bool ok)
{
    Context& c = *m_context;
    if (!c.tooManyNodes)
        MoveCollected();
    m_tooDeep = c.tooDeep;
    m_tooManyNodes = c.tooManyNodes;
    m_context = nullptr;
    return ok && !c.stopped;
}

bool ParseCappedJson(const std::string& text, DataNode& root, size_t cap)
{
    JsonParser parser(root);
    parser.SetNodeLimit(cap);
    if (parser.Parse(text))
        return true;
    if (parser.TooManyNodes())
        std::fprintf(stderr, "JSON text refused: more than %zu nodes\n", cap);
    return false;
}

bool JsonParser::Parse(const std::string& text, size_t* position)
{
    if (position && *position > text.size())
        return false;
    NodeArena arena;
    ChildCollector collector;
    Context context(text, position ? *position : 0);
    Begin(context, collector);
    Cursor at { context.text, context.size, context.pos };
    bool object = Expect(at, '{');
    bool ok = ParseObject(context.pos).ok;
    if (object && position)
        *position = context.pos;
    return Finish(ok);
}

bool JsonParser::ParseStream(std::istream& in)
{
    std::streampos start = in.tellg();
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    NodeArena arena;
    ChildCollector collector;
    Context context(text, 0);
    Begin(context, collector);
    bool ok = Finish(ParseObject(context.pos).ok);
    in.clear();
    if (start != std::streampos(-1))
        in.seekg(start + static_cast<std::streamoff>(context.pos));
    return ok;
}

[[gnu::always_inline]] inline bool JsonParser::ReadPlainString(Cursor& at, std::string_view& raw, bool& escaped)
{
    const size_t open = at.pos;
    if (open >= at.size || at.text[open] != '"')
        return false;
    size_t close;
#if defined(__SSE2__)
    if (open + 17 <= at.size) {
        // The first sixteen bytes as SkipPlain reads them. A string with one
        // escape there ("b\n") is closed from the same look: the quotation
        // mark after the escaped character, found as SkipToClosingQuote
        // would find it, without a second scan that the position would wait
        // for.
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at.text + open + 1));
        const auto quotes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('"'))));
        const auto backslashes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))));
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(v));
        const unsigned stops = quotes | backslashes | high;
        if (!stops) {
            close = SkipPlain(at.text, open + 17, at.size);
        } else {
            const unsigned first = static_cast<unsigned>(__builtin_ctz(stops));
            close = open + 1 + first;
            if ((backslashes >> first & 1) && first < 15 && !(high >> (first + 1) & 1)) {
                const unsigned rest = stops >> (first + 2) << (first + 2);
                if (rest && (quotes >> __builtin_ctz(rest) & 1)) {
                    close = open + 1 + static_cast<unsigned>(__builtin_ctz(rest));
                    escaped = true;
                    raw = std::string_view(at.text + open + 1, close - open - 1);
                    at.pos = close + 1;
                    return true;
                }
            }
        }
    } else
#endif
    {
        close = SkipPlain(at.text, open + 1, at.size);
    }
    if (close >= at.size)
        return false;
    if (at.text[close] != '"') {
        // Through a flag of its own: one whose address is taken lives on
        // the stack, and `escaped` is read on every string.
        bool sawEscape = false;
        close = SkipToClosingQuote(close, sawEscape);
        if (close == std::string::npos)
            return false;
        escaped = escaped || sawEscape;
    }
    raw = std::string_view(at.text + open + 1, close - open - 1);
    at.pos = close + 1;
    return true;
}

[[gnu::noinline]] size_t JsonParser::SkipToClosingQuote(size_t p, bool& escaped) const
{
    // Where SkipPlain stopped: a quotation mark, a backslash or a byte of a
    // multi-byte character. Stepped as ReadString steps.
    const Context& c = *m_context;
    bool sawEscape = false;
    while (p < c.size) {
        const auto b = static_cast<unsigned char>(c.text[p]);
        if (b == '"') {
            escaped = escaped || sawEscape;
            return p;
        }
        if (b == '\\') {
            if (p + 1 >= c.size || static_cast<unsigned char>(c.text[p + 1]) >= 0x80)
                return std::string::npos;
            sawEscape = true;
            p += 2;
        } else {
            // A run of multi-byte characters (a name in Chinese) is stepped
            // through without the word scan in between.
            do {
                const int length = CharLength(c.text + p);
                if (length == 0)
                    return std::string::npos;
                p += static_cast<size_t>(length);
            } while (p < c.size && static_cast<unsigned char>(c.text[p]) >= 0x80);
            if (p < c.size && c.text[p] == '"')
                continue;
        }
        p = SkipPlain(c.text, p, c.size);
    }
    return std::string::npos;
}

[[gnu::always_inline]] inline bool JsonParser::ReadPlainBare(Cursor& at, std::string_view& token)
{
    const auto* text = reinterpret_cast<const unsigned char*>(at.text);
    const size_t start = at.pos;
    if (start >= at.size || kBare.kinds[text[start]] != kBarePlain)
        return false;
    const size_t end = SkipBarePlain(at.text, start + 1, at.size);
    if (end >= at.size)
        return false;
    if (text[end] == ',') {
        at.pos = end + 1;
    } else if (text[end] == static_cast<unsigned char>(terminator)) {
        at.pos = end;
    } else {
        return false;
    }
    token = std::string_view(at.text + start, end - start);
    return true;
}

[[gnu::noinline]] bool JsonParser::ReadString(std::string_view& raw, bool& escaped)
{
    Context& c = *m_context;
    const size_t start = c.pos;
    Cursor at { c.text, c.size, c.pos };
    const bool opened = Expect(at, '"');
    c.pos = at.pos;
    if (!opened)
        return false;
    const size_t quote = c.pos - 1;
    if (quote != c.badStringAt) {
        const char* text = c.text;
        size_t p = c.pos;
        // Plain ASCII needs no stepping: skip eight bytes at a time up to the
        // first quotation mark, backslash or byte of a multi-byte character.
        p = SkipPlain(text, p, c.size);
        if (p < c.size && text[p] == '"') {
            escaped = false;
            raw = std::string_view(text + quote + 1, p - quote - 1);
            c.pos = p + 1;
            return true;
        }
        size_t backslashes = 0;
        escaped = false;
        while (p < c.size) {
            unsigned char b = static_cast<unsigned char>(text[p]);
            if (b >= 0x80) {
                // Stepped by displayed character; a malformed one ends the read.
                int length = CharLength(text + p);
                if (length == 0)
                    break;
                p += static_cast<size_t>(length);
                backslashes = 0;
                continue;
            }
            if (b == '"' && backslashes % 2 == 0) {
                raw = std::string_view(text + quote + 1, p - quote - 1);
                c.pos = p + 1;
                return true;
            }
            if (b == '\\') {
                ++backslashes;
                escaped = true;
            } else {
                backslashes = 0;
            }
            ++p;
        }
        c.badStringAt = quote;
    }
    c.pos = start;
    return false;
}

[[gnu::noinline]] bool JsonParser::ReadBare(std::string_view& token, bool& escaped)
{
    // The token is the first run of non-space characters; the value runs to
    // the next comma (taken) or the terminator (left).
    Context& c = *m_context;
    const auto* text = reinterpret_cast<const unsigned char*>(c.text);
    const size_t size = c.size;
    const size_t start = c.pos;
    const auto close = static_cast<unsigned char>(terminator);
    escaped = false;
    size_t p = start;
    while (p < size && kBare.kinds[text[p]] == kBareSpace)
        ++p;
    const size_t first = p;
    if (p < size && kBare.kinds[text[p]] == kBarePlain)
        p = SkipBarePlain(c.text, p + 1, size);
    for (;; ++p) {
        if (p >= size) {
            c.pos = size;
            return false;
        }
        const unsigned char b = text[p];
        const uint8_t kind = kBare.kinds[b];
        if (kind == kBarePlain)
            continue;
        if (kind == kBareComma) {
            token = std::string_view(c.text + first, p - first);
            c.pos = p + 1;
            return true;
        }
        if (b == close) {
            if (p == start)
                return false;
            token = std::string_view(c.text + first, p - first);
            c.pos = p;
            return true;
        }
        if (kind == kBareSpace)
            break;
        if (kind == kBareBackslash)
            escaped = true;
    }
    const size_t last = p;
    for (;; ++p) {
        if (p >= size) {
            c.pos = size;
            return false;
        }
        const unsigned char b = text[p];
        if (b == ',') {
            c.pos = p + 1;
            break;
        }
        if (b == close) {
            c.pos = p;
            break;
        }
    }
    token = std::string_view(c.text + first, last - first);
    return true;
}

[[gnu::always_inline]] inline bool JsonParser::ReadScalar(
    Cursor& at, unsigned next, std::string_view& raw, bool& escaped, bool& quoted)
{
    Context& c = *m_context;
    // The general readers write through copies: `raw` and `escaped` stay
    // in registers on the usual path.
    if (next == '"') {
        quoted = ReadPlainString(at, raw, escaped);
        if (!quoted) {
            c.pos = at.pos;
            std::string_view slowRaw = raw;
            bool slowEscaped = escaped;
            quoted = ReadString(slowRaw, slowEscaped);
            raw = slowRaw;
            escaped = slowEscaped;
            at.pos = c.pos;
        }
    }
    if (quoted || ReadPlainBare(at, raw))
        return true;
    at.pos = FailExpect(at.pos);
    c.pos = at.pos;
    std::string_view slowRaw = raw;
    bool slowEscaped = escaped;
    const bool bare = ReadBare(slowRaw, slowEscaped);
    raw = slowRaw;
    escaped = slowEscaped;
    at.pos = c.pos;
    return bare;
}

// The general readers above (marked not to be inlined) serve what the
// in-place ones leave: kept out of the loops below, they leave them small.

// A value is told by the character Expect would meet first: "{", "[", a
// quotation mark, else a bare token (after the failed Expects have left the
// position on the terminator or at the end).
JsonParser::Read JsonParser::ParseObject(size_t from)
{
    Context& c = *m_context;
    Cursor at { c.text, c.size, from };
    if (!Expect(at, '{')) {
        c.pos = at.pos;
        return ParseArray(nullptr, at.pos);
    }
    DepthGuard depth(c.depth, c.tooDeep, c.stopped);
    if (!depth.ok) {
        c.pos = at.pos;
        return { false, at.pos };
    }
    terminator = '}';
    const size_t opened = at.pos;
    bool anyMember = false;
    bool bareFailed = false;
    size_t memberIndex = 0;
    std::vector<NameSlot>& names = LevelNames();
    // Kept here: the vector works its size out by a division at each ask.
    size_t namesKnown = names.size();
    // The level's list stays in place while nested readers use theirs; a
    // member array's elements are appended to it by the same appender.
    NodeList& children = Collected();
    NodeList::Appender appender(children);
    while (!c.stopped) {
        std::string_view rawName;
        bool escaped = false;
        const size_t nameAt = at.pos;
        if (nameAt < at.size && at.text[nameAt] == '}')
            break; // where the name reader would fail and stay
        // Rows of one shape: the member the row before had here, checked in
        // place. The position then moves by the name's known length instead
        // of waiting for a scan of the text to find the closing quotation
        // mark, which every token after it would wait for in turn.
        NameSlot* matched = nullptr;
        if (memberIndex < namesKnown && nameAt + 11 <= at.size) {
            NameSlot& slot = names[memberIndex];
            const size_t length = slot.length;
            uint64_t word;
            std::memcpy(&word, at.text + nameAt + 1, 8);
            if (slot.plain && at.text[nameAt] == '"' && ((slot.head ^ word) & slot.headMask) == 0
                && at.text[nameAt + 1 + length] == '"' && at.text[nameAt + 2 + length] == ':') {
                matched = &slot;
                at.pos = nameAt + length + 3;
            }
        }
        if (!matched) {
            if (!ReadPlainString(at, rawName, escaped) || at.pos >= at.size || at.text[at.pos] != ':') {
                c.pos = nameAt;
                std::string_view slowName = rawName;
                bool slowEscaped = false;
                const bool named = ReadString(slowName, slowEscaped);
                rawName = slowName;
                escaped = slowEscaped;
                at.pos = c.pos;
                if (!named || !Expect(at, ':'))
                    break;
            } else {
                ++at.pos;
            }
            matched = &MemberName(names, memberIndex, rawName, escaped);
            namesKnown = names.size();
        }
        ++memberIndex;
        anyMember = true;
        NameSlot& name = *matched;
        const unsigned next = Peek(at);
        if (next == '{') {
            if (!AdmitNode())
                break;
            MakeRoom(children, appender, opened, at.pos);
            DataNode& child = appender.Append();
            name.Lend(child.name);
            c.pos = at.pos;
            at.pos = ParseNested(child, false, at.pos).pos;
        } else if (next == '[') {
            // Read here rather than by ParseArray: an object of a reply
            // often has short arrays among its members, and the call, the
            // level's list looked up again and the appender's state written
            // back and read around it cost about as much as their elements.
            // (Peek saw the bracket: the Expect takes it.)
            if (Expect(at, '[')) {
                DepthGuard arrayDepth(c.depth, c.tooDeep, c.stopped);
                if (arrayDepth.ok) {
                    terminator = ']';
                    ReadElements(at, &name, children, appender, at.pos);
                    terminator = '}';
                }
            }
            c.pos = at.pos;
        } else {
            std::string_view raw;
            escaped = false;
            bool quoted = false;
            if (!ReadScalar(at, next, raw, escaped, quoted)) {
                bareFailed = true;
                break;
            }
            if (quoted || !IsNull(raw)) {
                if (!AdmitNode())
                    break;
                MakeRoom(children, appender, opened, at.pos);
                DataNode& child = appender.Append();
                name.Lend(child.name);
                AssignUnescaped(child.value, raw, escaped, at.text + at.size);
            }
        }
        Expect(at, ',');
    }
    bool closed = Expect(at, '}');
    c.pos = at.pos;
    return { anyMember && !bareFailed && closed && !c.stopped, at.pos };
}

JsonParser::Read JsonParser::ParseArray(NameSlot* elementName, size_t from)
{
    Context& c = *m_context;
    Cursor at { c.text, c.size, from };
    if (!Expect(at, '[')) {
        c.pos = at.pos;
        return { false, at.pos };
    }
    DepthGuard depth(c.depth, c.tooDeep, c.stopped);
    if (!depth.ok) {
        c.pos = at.pos;
        return { false, at.pos };
    }
    terminator = ']';
    NodeList& children = Collected();
    NodeList::Appender appender(children);
    ReadElements(at, elementName, children, appender, at.pos);
    c.pos = at.pos;
    return { true, at.pos };
}

[[gnu::always_inline]] inline void JsonParser::ReadElements(
    Cursor& at, NameSlot* elementName, NodeList& children, NodeList::Appender& appender, size_t opened)
{
    Context& c = *m_context;
    while (!c.stopped) {
        // The closing bracket right at the position: where the bare readers
        // below would stop without taking anything. (Past filler they may
        // not: a bare value of multi-byte characters, which are filler to
        // Peek, runs up to the bracket.)
        if (at.pos < at.size && at.text[at.pos] == ']')
            break;
        const unsigned next = Peek(at);
        if (next == '{' || next == '[') {
            if (!AdmitNode())
                break;
            MakeRoom(children, appender, opened, at.pos);
            DataNode& element = appender.Append();
            if (elementName)
                elementName->Lend(element.name);
            c.pos = at.pos;
            at.pos = ParseNested(element, next == '[', at.pos).pos;
        } else {
            std::string_view raw;
            bool escaped = false;
            bool quoted = false;
            if (!ReadScalar(at, next, raw, escaped, quoted))
                break;
            if (!AdmitNode())
                break;
            MakeRoom(children, appender, opened, at.pos);
            DataNode& element = appender.Append();
            if (elementName)
                elementName->Lend(element.name);
            if (quoted || !IsNull(raw))
                AssignUnescaped(element.value, raw, escaped, at.text + at.size);
        }
        Expect(at, ',');
    }
    Expect(at, ']');
}

std::string JsonUnescape(std::string_view text)
{
    std::string out;
    AppendJsonUnescaped(out, text);
    return out;
}

void AppendJsonUnescaped(std::string& out, std::string_view text)
{
    size_t backslash = text.find('\\');
    if (backslash == std::string_view::npos) {
        out.append(text.data(), text.size());
        return;
    }
    char buffer[kShortEscaped];
    size_t length = 0;
    if (UnescapeShort(text, buffer, length)) {
        out.append(buffer, length);
        return;
    }
    out.reserve(out.size() + text.size());
    out.append(text.data(), backslash);
    size_t i = backslash;
    while (i < text.size()) {
        backslash = text.find('\\', i);
        if (backslash == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, backslash - i));
        i = backslash;
        if (i + 1 >= text.size()) {
            out += '\\';
            break;
        }
        char escape = text[i + 1];
        if (escape == 'u') {
            // A run of \uXXXX escapes is one piece of UTF-16.
            std::u16string units;
            size_t end = i;
            char16_t unit = 0;
            // Units that stand for themselves (past ASCII, outside the
            // surrogates) need no decoding: written as read, when all are.
            bool direct = true;
            while (end + 6 <= text.size() && text[end] == '\\' && text[end + 1] == 'u'
                && ReadEscapeUnit(text.substr(end + 2, 4), unit)) {
                units.push_back(unit);
                direct = direct && unit >= 0x80 && (unit < 0xD800 || unit > 0xDFFF);
                end += 6;
            }
            if (direct && !units.empty()) {
                for (char16_t u : units) {
                    if (u < 0x800) {
                        out += static_cast<char>(0xC0 | u >> 6);
                    } else {
                        out += static_cast<char>(0xE0 | u >> 12);
                        out += static_cast<char>(0x80 | (u >> 6 & 0x3F));
                    }
                    out += static_cast<char>(0x80 | (u & 0x3F));
                }
                i = end;
                continue;
            }
            std::u32string codePoints;
            if (units.empty()) {
                out += "\\u";
                i += 2;
            } else if (!DecodeUtf16(units.data(), units.size() * 2, codePoints)) {
                out.append(text.substr(i, end - i)); // a stray low surrogate: as written
                i = end;
            } else {
                std::string utf8;
                EncodeUtf8(codePoints, utf8);
                out += utf8;
                i = end;
            }
            continue;
        }
        if (char replacement = EscapedCharacter(escape)) {
            out += replacement;
            i += 2;
        } else {
            out += '\\';
            i += 1;
        }
    }
}

bool DataNode::LoadJson(JsonParser& parser, const std::string& path)
{
    std::string text;
    bool read = ReadTextFile(path, text);
    if (!text.empty())
        parser.Parse(text);
    return read;
}
