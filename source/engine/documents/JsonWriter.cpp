#include "engine/documents/JsonWriter.h"

#include "engine/documents/DataNode.h"
#include "engine/files/FileRewrite.h"

#include <atomic>
#include <ostream>
#include <unordered_map>
#include <vector>

namespace {

// Set by the main thread, read by a writer on any thread.
std::atomic<bool> g_prettyPrint { false };

constexpr size_t kNone = static_cast<size_t>(-1);
// Any comment marks a lone child as an array element; this is the one the
// builders below give.
constexpr const char* kArrayMarker = "array";

// Children of one node grouped by name: for each child the first child of its
// name, the next one of that name, and how many share it.
struct NameGroups {
    explicit NameGroups(const NodeList& children)
        : first(children.size())
        , next(children.size(), kNone)
        , count(children.size(), 0)
    {
        std::unordered_map<std::string_view, size_t> last;
        last.reserve(children.size());
        for (size_t i = 0; i < children.size(); ++i) {
            auto [it, added] = last.emplace(children[i].name, i);
            if (added) {
                first[i] = i;
            } else {
                first[i] = first[it->second];
                next[it->second] = i;
                it->second = i;
            }
            ++count[first[i]];
        }
    }
    bool Alone(size_t i) const { return count[first[i]] == 1; }

    std::vector<size_t> first;
    std::vector<size_t> next;
    std::vector<size_t> count;
};

class Writer {
public:
    Writer(std::string& out, bool pretty)
        : m_out(out)
        , m_pretty(pretty)
    {
    }

    void Node(const DataNode& node, std::string_view name, int indent)
    {
        NameGroups groups(node.children);
        bool brace;
        if (!name.empty()) {
            brace = indent == 0;
        } else {
            brace = indent == 0;
            for (size_t i = 0; i < node.children.size() && !brace; ++i) {
                const DataNode& child = node.children[i];
                brace = !child.name.empty() || (groups.Alone(i) && child.comment.empty());
            }
        }
        if (brace) {
            m_out += '{';
            NewLine();
        }
        if (node.children.empty()) {
            Indent(indent);
            Quoted(name);
            m_out += ':';
            Quoted(node.value);
        } else {
            if (!name.empty()) {
                Indent(indent);
                Quoted(name);
                m_out += ':';
                NewLine();
                Indent(indent);
                m_out += '{';
                NewLine();
            }
            Children(node, groups, indent);
            if (!name.empty()) {
                NewLine();
                Indent(indent);
                m_out += '}';
            }
        }
        if (brace) {
            NewLine();
            m_out += '}';
        }
    }

private:
    void Children(const DataNode& node, const NameGroups& groups, int indent)
    {
        bool first = true;
        for (size_t i = 0; i < node.children.size(); ++i) {
            const DataNode& child = node.children[i];
            bool inPlace = groups.Alone(i) && child.comment.empty();
            if (!inPlace && groups.first[i] != i)
                continue; // written with the first of its name
            if (!first) {
                m_out += ',';
                NewLine();
            }
            first = false;
            if (inPlace)
                Node(child, child.name, indent + 2);
            else
                Array(node, groups, i, indent);
        }
    }

    void Array(const DataNode& node, const NameGroups& groups, size_t firstIndex, int indent)
    {
        const DataNode& head = node.children[firstIndex];
        if (!head.name.empty()) {
            Indent(indent);
            Quoted(head.name);
            m_out += ':';
            NewLine();
        }
        Indent(indent);
        m_out += '[';
        NewLine();
        // The array marker alone: a lone leaf with a comment and no value.
        bool empty = groups.Alone(firstIndex) && !head.comment.empty() && head.value.empty() && head.children.empty();
        if (!empty) {
            for (size_t i = firstIndex; i != kNone; i = groups.next[i]) {
                if (i != firstIndex) {
                    m_out += ',';
                    NewLine();
                }
                const DataNode& member = node.children[i];
                if (!member.children.empty()) {
                    Node(member, std::string_view(), indent + 4);
                } else {
                    Indent(indent);
                    Quoted(member.value);
                }
            }
        }
        NewLine();
        Indent(indent);
        m_out += ']';
    }

    void NewLine()
    {
        if (m_pretty)
            m_out += "\r\n";
    }
    void Indent(int indent)
    {
        if (m_pretty && indent > 0)
            m_out.append(static_cast<size_t>(indent), ' ');
    }
    void Quoted(std::string_view text)
    {
        m_out += '"';
        m_out += JsonEscape(text);
        m_out += '"';
    }

    std::string& m_out;
    bool m_pretty;
};

} // namespace

void AppendJson(const DataNode& node, std::string& out, int indent)
{
    Writer(out, g_prettyPrint.load(std::memory_order_relaxed)).Node(node, node.name, indent);
}

void JsonWrite(const DataNode& node, std::ostream& out, int indent)
{
    std::string text;
    AppendJson(node, text, indent);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void SetJsonPrettyPrint(bool pretty)
{
    g_prettyPrint.store(pretty, std::memory_order_relaxed);
}

std::string JsonEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // One pass gives what the eight passes give: each only inserts a backslash
    // before, or a letter in place of, a character no later pass looks for.
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '/': out += "\\/"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Other control characters are no valid JSON as they stand.
            if (static_cast<unsigned char>(c) < 0x20) {
                static const char kHex[] = "0123456789abcdef";
                out += "\\u00";
                out += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
                out += kHex[static_cast<unsigned char>(c) & 0xf];
            } else {
                out += c;
            }
            break;
        }
    }
    return out;
}

bool DataNode::SaveJson(const std::string& path, bool byteOrderMark) const
{
    std::string text;
    AppendJson(*this, text, 0);
    return RewriteTextFile(path, text, byteOrderMark);
}

DataNode& AddJsonArrayElement(DataNode& parent, const char* name)
{
    parent.children.emplace_back();
    DataNode& element = parent.children.back();
    element.name = name;
    element.comment = kArrayMarker;
    return element;
}

void AddJsonText(DataNode& parent, const char* name, const std::string& value)
{
    parent.children.emplace_back();
    parent.children.back().name = name;
    parent.children.back().value = value;
}
