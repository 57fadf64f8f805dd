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

} // namespace

JsonParser::JsonParser(DataNode& target)
    : target(&target)
{
}

JsonParser::JsonParser(DataNode& target, Context& context)
    : target(&target)
    , m_context(&context)
{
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
    m_context = &context;
    size_t start = context.pos;
    bool object = Expect('{');
    context.pos = start;
    bool ok = ParseObject();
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
    m_context = &context;
    bool ok = ParseObject();
    m_tooDeep = context.tooDeep;
    m_context = nullptr;
    in.clear();
    if (start != std::streampos(-1))
        in.seekg(start + static_cast<std::streamoff>(context.pos));
    return ok && !m_tooDeep;
}

bool JsonParser::Expect(char wanted)
{
    Context& c = *m_context;
    const size_t start = c.pos;
    if (c.fillerFrom != start) {
        size_t p = start;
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
        c.fillerFrom = start;
        c.fillerTo = p;
        c.fillerComma = comma;
        c.fillerMalformed = malformed;
    }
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

bool JsonParser::ReadString(std::string_view& raw)
{
    Context& c = *m_context;
    const size_t start = c.pos;
    if (!Expect('"'))
        return false;
    const size_t quote = c.pos - 1;
    if (quote != c.badStringAt) {
        size_t backslashes = 0;
        size_t p = c.pos;
        while (p < c.size) {
            unsigned char b = static_cast<unsigned char>(c.text[p]);
            if (b >= 0x80) {
                // Stepped by displayed character; a malformed one ends the read.
                int length = Utf8CharLength(c.text + p);
                if (length == 0)
                    break;
                p += static_cast<size_t>(length);
                backslashes = 0;
                continue;
            }
            if (b == '"' && backslashes % 2 == 0) {
                raw = std::string_view(c.text + quote + 1, p - quote - 1);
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
    std::vector<DataNode>& children = target->children;
    while (!c.tooDeep) {
        std::string_view rawName;
        if (!ReadString(rawName) || !Expect(':'))
            break;
        anyMember = true;
        std::string name;
        AssignUnescaped(name, rawName);
        const size_t valueStart = c.pos;
        if (Expect('{')) {
            c.pos = valueStart;
            children.emplace_back();
            DataNode& child = children.back();
            child.name = std::move(name);
            JsonParser inner(child, c);
            inner.ParseObject();
        } else if (ParseArray(name)) {
            terminator = '}';
        } else {
            std::string_view raw;
            if (ReadString(raw)) {
                children.emplace_back();
                children.back().name = std::move(name);
                AssignUnescaped(children.back().value, raw);
            } else if (ReadBare(raw)) {
                if (raw != "null") {
                    children.emplace_back();
                    children.back().name = std::move(name);
                    AssignUnescaped(children.back().value, raw);
                }
            } else {
                bareFailed = true;
                break;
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
    std::vector<DataNode>& children = target->children;
    while (!c.tooDeep) {
        const size_t elementStart = c.pos;
        if (Expect('{')) {
            c.pos = elementStart;
            children.emplace_back();
            DataNode& element = children.back();
            element.name = elementName;
            JsonParser inner(element, c);
            inner.ParseObject();
        } else if (Expect('[')) {
            c.pos = elementStart;
            children.emplace_back();
            DataNode& element = children.back();
            element.name = elementName;
            JsonParser inner(element, c);
            inner.ParseArray(std::string_view());
        } else {
            std::string_view raw;
            bool quoted = ReadString(raw);
            if (!quoted && !ReadBare(raw))
                break;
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
