#include "engine/JsonParser.h"

#include "engine/DataNode.h"
#include "engine/IFileSystem.h"
#include "engine/TextEncoding.h"

#include <cstdlib>
#include <cstring>
#include <istream>
#include <iterator>

// The text being read and what the parsers of one parse share. Nested
// containers are read by parsers of their own (each with its terminator) over
// the same position.
struct JsonParser::Context {
    const char* text;
    size_t size;
    size_t pos;
    int depth { 0 };
    bool tooDeep { false };
    // Expect puts the position back when it meets an unexpected character, and
    // the next Expect starts from the same place: remember where the filler
    // (white space, commas, multi-byte characters) from there ends.
    size_t fillerFrom { std::string::npos };
    size_t fillerTo { 0 };
    size_t fillerComma { std::string::npos };
    bool fillerMalformed { false };
    // Opening quote of a string that could not be read, so that every
    // enclosing level does not scan it again.
    size_t badStringAt { std::string::npos };
    // Children collected per parser level before they move, in one exact
    // allocation, into their node: a long array does not regrow its node's
    // list, and the lists are reused from one container to the next.
    std::vector<DataNode>* levels { nullptr };
};

namespace {

struct DepthGuard {
    DepthGuard(int& depth, bool& tooDeep)
        : depth(depth)
    {
        ok = ++depth <= DataNode::kMaxDepth;
        if (!ok)
            tooDeep = true;
    }
    ~DepthGuard() { --depth; }
    int& depth;
    bool ok;
};

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

void AssignUnescaped(std::string& out, std::string_view raw)
{
    if (std::memchr(raw.data(), '\\', raw.size()))
        out = JsonUnescape(raw);
    else
        out.assign(raw);
}

// The four characters after "\u" as C's "%x" reads them (a shorter prefix of
// hexadecimal digits is enough). False when no digit can be read there.
bool ReadEscapeUnit(std::string_view four, char16_t& unit)
{
    char buffer[5] = {};
    std::memcpy(buffer, four.data(), 4);
    char* end = nullptr;
    unsigned long number = std::strtoul(buffer, &end, 16);
    if (end == buffer)
        return false;
    unit = static_cast<char16_t>(number);
    return true;
}

// Level lists of the thread's parses, kept between parses so that replies of
// the same shape reuse them.
constexpr size_t kLevelCount = DataNode::kMaxDepth + 3;
// A level list that grew beyond this many nodes is released after the parse.
constexpr size_t kKeptLevelCapacity = 4096;

class LevelLists {
public:
    LevelLists()
    {
        static thread_local std::vector<std::vector<DataNode>> shared;
        static thread_local bool sharedInUse = false;
        if (!sharedInUse) {
            sharedInUse = true;
            m_inUse = &sharedInUse;
            m_lists = &shared;
        } else {
            m_lists = &m_own;
        }
        if (m_lists->size() < kLevelCount)
            m_lists->resize(kLevelCount);
    }
    ~LevelLists()
    {
        for (std::vector<DataNode>& list : *m_lists) {
            list.clear();
            if (list.capacity() > kKeptLevelCapacity)
                std::vector<DataNode>().swap(list);
        }
        if (m_inUse)
            *m_inUse = false;
    }
    LevelLists(const LevelLists&) = delete;
    LevelLists& operator=(const LevelLists&) = delete;

    std::vector<DataNode>* Data() { return m_lists->data(); }

private:
    std::vector<std::vector<DataNode>> m_own;
    std::vector<std::vector<DataNode>>* m_lists { nullptr };
    bool* m_inUse { nullptr };
};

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

inline void JsonParser::ScanFiller()
{
    if (m_context->fillerFrom != m_context->pos)
        MeasureFiller();
}

void JsonParser::MeasureFiller()
{
    Context& c = *m_context;
    size_t p = c.pos;
    size_t comma = std::string::npos;
    bool malformed = false;
    while (p < c.size) {
        unsigned char b = static_cast<unsigned char>(c.text[p]);
        if (b >= 0x80) {
            int length = Utf8CharLength(c.text + p);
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
    c.fillerFrom = c.pos;
    c.fillerTo = p;
    c.fillerComma = comma;
    c.fillerMalformed = malformed;
}

inline bool JsonParser::Expect(char wanted)
{
    Context& c = *m_context;
    ScanFiller();
    // A wanted comma is the first one met; other commas are skipped.
    if (wanted == ',' && c.fillerComma != std::string::npos) {
        c.pos = c.fillerComma + 1;
        return true;
    }
    if (c.fillerMalformed)
        return false;
    const size_t p = c.fillerTo;
    if (p >= c.size) {
        c.pos = c.size;
        return false;
    }
    char found = c.text[p];
    if (found == wanted) {
        c.pos = p + 1;
        return true;
    }
    if (found == terminator)
        c.pos = p;
    return false;
}

inline char JsonParser::Peek()
{
    Context& c = *m_context;
    ScanFiller();
    if (c.fillerMalformed || c.fillerTo >= c.size)
        return 0;
    return c.text[c.fillerTo];
}

inline void JsonParser::FailExpect()
{
    Context& c = *m_context;
    ScanFiller();
    if (c.fillerMalformed)
        return;
    if (c.fillerTo >= c.size)
        c.pos = c.size;
    else if (c.text[c.fillerTo] == terminator)
        c.pos = c.fillerTo;
}

std::vector<DataNode>& JsonParser::Collected()
{
    return m_context->levels[m_level];
}

void JsonParser::MoveCollected()
{
    std::vector<DataNode>& collected = Collected();
    std::vector<DataNode>& children = target->children;
    const size_t count = collected.size();
    if (count == 0)
        return;
    // Siblings at one level usually have the same shape (rows of a reply):
    // when the list is about full, the node takes it as it is and the level
    // starts a new one of the same size, so nothing is moved twice.
    if (children.empty() && collected.capacity() - count <= count / 4) {
        children.swap(collected);
        collected.reserve(count);
        return;
    }
    const bool fresh = children.empty();
    children.reserve(children.size() + count);
    children.insert(children.end(), std::make_move_iterator(collected.begin()), std::make_move_iterator(collected.end()));
    collected.clear();
    if (fresh) {
        // Fit the list to this shape, so the next sibling can take it whole.
        std::vector<DataNode>().swap(collected);
        collected.reserve(count);
    }
}

bool JsonParser::ParseNested(DataNode& node, bool array)
{
    JsonParser inner(node, *m_context, m_level + 1);
    bool ok = array ? inner.ParseArray(std::string_view()) : inner.ParseObject();
    inner.MoveCollected();
    return ok;
}

bool JsonParser::TooDeep() const
{
    return m_tooDeep;
}

bool JsonParser::Parse(const std::string& text, size_t* position)
{
    Context context { text.c_str(), text.size(), position ? *position : 0 };
    if (context.pos > context.size)
        return false;
    LevelLists levels;
    context.levels = levels.Data();
    m_context = &context;
    m_level = 0;
    size_t start = context.pos;
    bool object = Expect('{');
    context.pos = start;
    bool ok = ParseObject();
    MoveCollected();
    if (object && position)
        *position = context.pos;
    m_tooDeep = context.tooDeep;
    m_context = nullptr;
    return ok && !m_tooDeep;
}

bool JsonParser::ParseStream(std::istream& in)
{
    std::streampos start = in.tellg();
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Context context { text.c_str(), text.size(), 0 };
    LevelLists levels;
    context.levels = levels.Data();
    m_context = &context;
    m_level = 0;
    bool ok = ParseObject();
    MoveCollected();
    m_tooDeep = context.tooDeep;
    m_context = nullptr;
    in.clear();
    if (start != std::streampos(-1))
        in.seekg(start + static_cast<std::streamoff>(context.pos));
    return ok && !m_tooDeep;
}

bool JsonParser::ReadString(std::string_view& raw)
{
    Context& c = *m_context;
    const size_t start = c.pos;
    if (!Expect('"'))
        return false;
    const size_t quote = c.pos - 1;
    if (quote != c.badStringAt) {
        const char* text = c.text;
        size_t p = c.pos;
        // Plain ASCII up to the next quotation mark needs no stepping.
        if (const void* found = std::memchr(text + p, '"', c.size - p)) {
            size_t end = static_cast<size_t>(static_cast<const char*>(found) - text);
            bool plain = true;
            for (size_t i = p; i < end; ++i) {
                unsigned char b = static_cast<unsigned char>(text[i]);
                if (b >= 0x80 || b == '\\') {
                    plain = false;
                    break;
                }
            }
            if (plain) {
                raw = std::string_view(text + p, end - p);
                c.pos = end + 1;
                return true;
            }
        }
        size_t backslashes = 0;
        while (p < c.size) {
            unsigned char b = static_cast<unsigned char>(text[p]);
            if (b >= 0x80) {
                // Stepped by displayed character; a malformed one ends the read.
                int length = Utf8CharLength(text + p);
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
            backslashes = b == '\\' ? backslashes + 1 : 0;
            ++p;
        }
        c.badStringAt = quote;
    }
    c.pos = start;
    return false;
}

bool JsonParser::ReadBare(std::string_view& token)
{
    Context& c = *m_context;
    const size_t start = c.pos;
    size_t p = start;
    size_t next = start;
    for (;; ++p) {
        if (p >= c.size) {
            c.pos = c.size;
            return false;
        }
        char b = c.text[p];
        if (b == ',') {
            next = p + 1;
            break;
        }
        if (b == terminator) {
            if (p == start)
                return false;
            next = p;
            break;
        }
    }
    c.pos = next;
    size_t first = start;
    while (first < p && IsSpace(c.text[first]))
        ++first;
    size_t last = first;
    while (last < p && !IsSpace(c.text[last]))
        ++last;
    token = std::string_view(c.text + first, last - first);
    return true;
}

// A value is told by the character Expect would meet first: "{", "[", a
// quotation mark, else a bare token (after the failed Expects have left the
// position on the terminator or at the end).
bool JsonParser::ParseObject()
{
    Context& c = *m_context;
    if (!Expect('{'))
        return ParseArray(std::string_view());
    DepthGuard depth(c.depth, c.tooDeep);
    if (!depth.ok)
        return false;
    terminator = '}';
    bool anyMember = false;
    bool bareFailed = false;
    while (!c.tooDeep) {
        std::vector<DataNode>& children = Collected();
        std::string_view rawName;
        if (!ReadString(rawName) || !Expect(':'))
            break;
        anyMember = true;
        std::string name;
        AssignUnescaped(name, rawName);
        const char next = Peek();
        if (next == '{') {
            children.emplace_back();
            DataNode& child = children.back();
            child.name = std::move(name);
            ParseNested(child, false);
        } else if (next == '[') {
            ParseArray(name);
            terminator = '}';
        } else {
            std::string_view raw;
            bool quoted = next == '"' && ReadString(raw);
            if (!quoted) {
                FailExpect();
                if (!ReadBare(raw)) {
                    bareFailed = true;
                    break;
                }
            }
            if (quoted || raw != "null") {
                children.emplace_back();
                DataNode& child = children.back();
                child.name = std::move(name);
                AssignUnescaped(child.value, raw);
            }
        }
        Expect(',');
    }
    bool closed = Expect('}');
    return anyMember && !bareFailed && closed && !c.tooDeep;
}

bool JsonParser::ParseArray(std::string_view elementName)
{
    Context& c = *m_context;
    if (!Expect('['))
        return false;
    DepthGuard depth(c.depth, c.tooDeep);
    if (!depth.ok)
        return false;
    terminator = ']';
    while (!c.tooDeep) {
        std::vector<DataNode>& children = Collected();
        const char next = Peek();
        if (next == '{' || next == '[') {
            children.emplace_back();
            DataNode& element = children.back();
            element.name = elementName;
            ParseNested(element, next == '[');
        } else {
            std::string_view raw;
            bool quoted = next == '"' && ReadString(raw);
            if (!quoted) {
                FailExpect();
                if (!ReadBare(raw))
                    break;
            }
            children.emplace_back();
            DataNode& element = children.back();
            element.name = elementName;
            if (quoted || raw != "null")
                AssignUnescaped(element.value, raw);
        }
        Expect(',');
    }
    Expect(']');
    return true;
}

std::string JsonUnescape(std::string_view text)
{
    size_t backslash = text.find('\\');
    if (backslash == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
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
            while (end + 6 <= text.size() && text[end] == '\\' && text[end + 1] == 'u'
                && ReadEscapeUnit(text.substr(end + 2, 4), unit)) {
                units.push_back(unit);
                end += 6;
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
        char replacement = 0;
        switch (escape) {
        case '\\': replacement = '\\'; break;
        case '"': replacement = '"'; break;
        case '/': replacement = '/'; break;
        case 'b': replacement = '\b'; break;
        case 'f': replacement = '\f'; break;
        case 'n': replacement = '\n'; break;
        case 'r': replacement = '\r'; break;
        case 't': replacement = '\t'; break;
        default: break;
        }
        if (replacement) {
            out += replacement;
            i += 2;
        } else {
            out += '\\';
            i += 1;
        }
    }
    return out;
}

bool DataNode::LoadJson(JsonParser& parser, const std::string& path)
{
    IFileSystem& fs = *GetFileSystem();
    FILE* file = fs.Open(path, "rb");
    if (!file)
        return false;
    std::string text;
    bool read = ReadTextFile(file, text);
    fs.Close(file);
    if (!text.empty())
        parser.Parse(text);
    return read;
}
