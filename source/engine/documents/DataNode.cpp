#include "engine/documents/DataNode.h"

#include "engine/documents/ChildCollector.h"

#include <cstring>
#include <istream>
#include <iterator>
#include <ostream>

DataNode::DataNode(const DataNode& other)
    : name(other.name)
    , value(other.value)
    , children(other.children)
{
    if (!other.comment.empty())
        comment = other.comment;
}

DataNode& DataNode::operator=(const DataNode& other)
{
    if (this != &other) {
        // Children last: `other` may be one of them.
        name = other.name;
        value = other.value;
        comment = other.comment;
        children = other.children;
    }
    return *this;
}

DataNode& DataNode::operator=(DataNode&& other) noexcept
{
    if (this != &other) {
        name = std::move(other.name);
        value = std::move(other.value);
        // The whole word, taken before the old one goes: `other` may be one
        // of these children.
        NodeList::Block* taken = other.children.m_block;
        other.children.m_block = nullptr;
        children.FreeAll();
        children.m_block = taken;
    }
    return *this;
}

DataNode* DataNode::FindChild(const char* childName)
{
    return FindChildByString(childName ? std::string_view(childName) : std::string_view());
}

DataNode* DataNode::FindChildByString(std::string_view childName)
{
    children.SetCursor(-1);
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i].name == childName) {
            children.SetCursor(static_cast<int32_t>(i));
            return &children[i];
        }
    }
    return nullptr;
}

DataNode* DataNode::NextChild()
{
    const int32_t cursor = children.Cursor();
    if (cursor < 0)
        return nullptr;
    size_t at = static_cast<size_t>(cursor);
    if (at >= children.size()) {
        children.SetCursor(-1);
        return nullptr;
    }
    const NodeName& wanted = children[at].name;
    for (size_t i = at + 1; i < children.size(); ++i) {
        if (children[i].name == wanted) {
            children.SetCursor(static_cast<int32_t>(i));
            return &children[i];
        }
    }
    children.SetCursor(-1);
    return nullptr;
}

DataNode& DataNode::Child(const char* childName)
{
    return ChildByString(childName ? std::string_view(childName) : std::string_view());
}

DataNode& DataNode::ChildByString(std::string_view childName)
{
    for (DataNode& child : children) {
        if (child.name == childName)
            return child;
    }
    children.emplace_back();
    children.back().name = childName;
    return children.back();
}

// ---- XML dialect -----------------------------------------------------------
// Elements only: attributes are not parsed (they become part of the name, so
// the closing tag never matches), self-closing tags are skipped, a leaf's text
// is taken raw between its tags and only &lt; &gt; &amp; are known.

namespace {

struct Tag {
    std::string_view name;
    bool opening { false };
    size_t start { 0 }; // offset of its "<"
};

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Reads the next opening or closing tag from `pos`; comments on the way are
// added to `comments`. Fails at the end of the text or on an empty tag.
bool ReadXmlTag(std::string_view text, size_t& pos, NodeComment& comments, Tag& tag)
{
    for (;;) {
        size_t open = text.find('<', pos);
        if (open == std::string_view::npos) {
            pos = text.size();
            return false;
        }
        size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos) {
            pos = text.size();
            return false;
        }
        std::string_view body = text.substr(open + 1, close - open - 1);
        pos = close + 1;
        if (body.empty())
            return false;
        if (body.size() >= 5 && StartsWith(body, "?xml"))
            continue;
        if (body.size() >= 5 && StartsWith(body, "!--")) {
            if (EndsWith(body, "--")) {
                comments.append(body.substr(3, body.size() - 5));
                continue;
            }
            // A ">" inside a comment ends a piece; the pieces are joined
            // without it until one ends in "--".
            std::string collected(body);
            while (!EndsWith(collected, "--")) {
                size_t next = text.find('>', pos);
                if (next == std::string_view::npos) {
                    pos = text.size();
                    return false;
                }
                collected.append(text.substr(pos, next - pos));
                pos = next + 1;
            }
            comments.append(collected, 3, collected.size() - 5);
            continue;
        }
        if (body.front() == '/') {
            tag.name = body.substr(1);
            tag.opening = false;
            tag.start = open;
            return true;
        }
        if (body.back() == '/')
            continue;
        tag.name = body;
        tag.opening = true;
        tag.start = open;
        return true;
    }
}

bool ParseXmlElement(DataNode& node, std::string_view text, size_t& pos, int depth, ChildCollector& collector)
{
    node.comment.clear();
    node.value.clear();
    node.name.clear();
    node.children.clear();
    const size_t start = pos;
    if (depth > DataNode::kMaxDepth)
        return false;

    Tag tag;
    if (!ReadXmlTag(text, pos, node.comment, tag) || !tag.opening) {
        pos = start;
        return false;
    }
    node.name.assign(tag.name);

    NodeList& collected = collector.At(depth);
    for (;;) {
        collected.emplace_back();
        if (!ParseXmlElement(collected.back(), text, pos, depth + 1, collector)) {
            collected.pop_back();
            break;
        }
    }
    collector.MoveInto(depth, node);

    const size_t contentStart = pos;
    if (!ReadXmlTag(text, pos, node.comment, tag) || tag.opening || tag.name != node.name) {
        pos = start;
        return false;
    }
    if (node.children.empty()) {
        std::string_view raw = text.substr(contentStart, tag.start - contentStart);
        raw = raw.substr(0, raw.find('\0'));
        node.value = XmlUnescape(raw);
    }
    return true;
}

// Reads what is left of a stream, remembering where it started so the caller
// can seek back to a position inside it.
std::string ReadRest(std::istream& in, std::streampos& start)
{
    start = in.tellg();
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A stream that cannot tell its position is left where reading stopped.
void SeekTo(std::istream& in, std::streampos start, size_t offset)
{
    in.clear();
    if (start != std::streampos(-1))
        in.seekg(start + static_cast<std::streamoff>(offset));
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    size_t at = text.find(from);
    if (at == std::string::npos)
        return;
    std::string out;
    out.reserve(text.size());
    size_t done = 0;
    while (at != std::string::npos) {
        out.append(text, done, at - done);
        out.append(to);
        done = at + from.size();
        at = text.find(from, done);
    }
    out.append(text, done, std::string::npos);
    text.swap(out);
}

void AppendSpaces(std::string& out, int count)
{
    if (count > 0)
        out.append(static_cast<size_t>(count), ' ');
}

} // namespace

bool DataNode::ParseXml(std::string_view text, size_t& position)
{
    if (position > text.size())
        return false;
    ChildCollector collector;
    return ParseXmlElement(*this, text, position, 0, collector);
}

bool DataNode::ParseXml(std::istream& in)
{
    std::streampos start;
    std::string text = ReadRest(in, start);
    size_t position = 0;
    bool ok = ParseXml(text, position);
    SeekTo(in, start, position);
    return ok;
}

bool DataNode::ReadTag(std::istream& in, std::string& tagName, bool& opening)
{
    std::streampos start;
    std::string text = ReadRest(in, start);
    size_t position = 0;
    Tag tag;
    bool ok = ReadXmlTag(text, position, comment, tag);
    if (ok) {
        tagName.assign(tag.name);
        opening = tag.opening;
    }
    SeekTo(in, start, position);
    return ok;
}

void DataNode::AppendXml(std::string& out, int indent) const
{
    if (!comment.empty()) {
        AppendSpaces(out, indent);
        out += "<!--";
        out += comment;
        out += "-->\r\n";
    }
    AppendSpaces(out, indent);
    out += '<';
    out += name;
    out += '>';
    if (children.empty()) {
        out += XmlEscape(value);
    } else {
        out += "\r\n";
        for (const DataNode& child : children)
            child.AppendXml(out, indent + 2);
        AppendSpaces(out, indent);
    }
    out += "</";
    out += name;
    out += ">\r\n";
}

void DataNode::WriteXml(std::ostream& out, int indent) const
{
    std::string text;
    AppendXml(text, indent);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string XmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // One pass gives what "&", then "<", then ">" passes give: no later pass
    // meets a character that an earlier one wrote.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string XmlUnescape(std::string_view text)
{
    std::string out(text);
    if (text.find('&') == std::string_view::npos)
        return out;
    // Three passes in this order, so "&amp;lt;" becomes "&lt;" and stays.
    ReplaceAll(out, "&lt;", "<");
    ReplaceAll(out, "&gt;", ">");
    ReplaceAll(out, "&amp;", "&");
    return out;
}
