#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/documents/NodeComment.h"
#include "engine/documents/NodeList.h"
#include "engine/documents/NodeName.h"
#include "engine/documents/NodeValue.h"

class JsonParser;

// The one document tree: layouts, the profile, settings and every server reply
// pass through it. Repeated elements (and JSON arrays) are children with the
// same name; children are held by value in order, so the i-th one is reached
// in O(1), and adding a child may move all its siblings (never keep a reference
// to a child across an addition to the same parent). Copies are deep (names,
// which never change in place, are shared).
//
// A node is kept small (32 bytes), as replies make them by the hundred
// thousand: the name is shared, the value two words (NodeValue), the comment
// held out of line and the children (with the find cursor) in one block
// behind a pointer.
//
// Readers never raise: they return false and leave what was read so far.
// Documents nested deeper than kMaxDepth fail as a whole.
class DataNode {
public:
    // Elements, objects and arrays nested deeper than this are refused, so an
    // untrusted reply cannot run the (recursive) readers out of stack.
    static constexpr int kMaxDepth = 256;

    // Not defaulted: readers append empty nodes by the thousand, and a
    // defaulted constructor would clear the whole object first.
    DataNode()
        : children()
    {
    }
    DataNode(const DataNode& other);
    DataNode(DataNode&& other) noexcept
        : name(std::move(other.name))
        , value(std::move(other.value))
        , children()
    {
        // The whole word: children and comment go together.
        children.m_block = other.children.m_block;
        other.children.m_block = nullptr;
    }
    ~DataNode()
    {
        // Most nodes are leaves: nothing behind the word.
        if (children.m_block)
            children.~NodeList();
    }
    DataNode& operator=(const DataNode& other);
    DataNode& operator=(DataNode&& other) noexcept;

    // First child with that name (byte-wise comparison); remembers its index
    // for NextChild (FindCursor), or -1 when there is none.
    DataNode* FindChild(const char* childName);
    DataNode* FindChildByString(std::string_view childName);
    // The next child after the last one found whose name equals that child's
    // name; nothing (and the cursor at -1) when none is left.
    DataNode* NextChild();
    int32_t FindCursor() const { return children.Cursor(); }
    // First child with that name, appended empty when missing. The cursor is
    // not touched.
    DataNode& Child(const char* childName);
    DataNode& ChildByString(std::string_view childName);

    // XML or, when the file begins with FF FF, the binary node form. False when
    // the file cannot be opened or read, or holds malformed XML (the node then
    // keeps what was parsed before the fault). An empty file is true and leaves
    // the node unchanged.
    bool Load(const std::string& path);
    // XML (UTF-8, with a byte-order mark when `mark` is set) or the binary form
    // (strings stored raw when `mark` is set). False when the file cannot be
    // opened, or in the binary form when a string is too long for its record.
    bool Save(const std::string& path, bool binary, bool mark) const;

    // One element with its children from the stream's current position. On
    // failure the stream is put back where it was.
    bool ParseXml(std::istream& in);
    // The same over a text from a byte position, which moves past the element
    // on success and stays on failure.
    bool ParseXml(std::string_view text, size_t& position);
    void WriteXml(std::ostream& out, int indent) const;
    void AppendXml(std::string& out, int indent) const;
    // The tag reader under ParseXml: skips declarations, self-closing tags and
    // comments (adding the comments to this node's comment) and returns the
    // next opening or closing tag's name.
    bool ReadTag(std::istream& in, std::string& tagName, bool& opening);

    // One node record of the binary form, recursively, from the file's current
    // position. Counts and lengths are checked against the bytes present.
    bool ReadBinary(FILE* file);
    // The same from bytes; `position` moves past what was read.
    bool ReadBinary(std::string_view bytes, size_t& position);
    bool WriteBinary(FILE* file, bool raw) const;
    bool AppendBinary(std::string& out, bool raw) const;

    // JSON through the current file system: the result of reading the file
    // (the parse result is not reported; callers check the tree).
    bool LoadJson(JsonParser& parser, const std::string& path);
    bool SaveJson(const std::string& path, bool byteOrderMark) const;

    NodeName name;
    NodeValue value;
    // One word for both (see NodeList): `children` is the member that lives
    // there, `comment` a view of the same word.
    union {
        NodeList children;
        // The XML comments that stood before the element, joined; the JSON
        // writer takes a non-empty comment as "this child is an array".
        NodeComment comment;
    };
};

inline DataNode* NodeList::data() { return Blk() ? Items() : nullptr; }
inline const DataNode* NodeList::data() const { return Blk() ? Items() : nullptr; }
inline NodeList::iterator NodeList::begin() { return data(); }
inline NodeList::iterator NodeList::end() { return data() + size(); }
inline NodeList::const_iterator NodeList::begin() const { return data(); }
inline NodeList::const_iterator NodeList::end() const { return data() + size(); }
inline DataNode& NodeList::operator[](size_t i) { return Items()[i]; }
inline const DataNode& NodeList::operator[](size_t i) const { return Items()[i]; }
inline uint32_t NodeList::CapacityOf(const Block* block)
{
    const uint32_t size = block->count & kSizeMask;
    if (!(block->count & kRoom))
        return size;
    uint32_t capacity;
    std::memcpy(&capacity, ItemsOf(block) + size, sizeof capacity);
    return capacity;
}
inline void NodeList::SetSize(Block* block, size_t size, size_t capacity)
{
    const uint32_t arena = block->count & kArenaBlock;
    if (size < capacity) {
        block->count = static_cast<uint32_t>(size) | kRoom | arena;
        const auto stored = static_cast<uint32_t>(capacity);
        std::memcpy(static_cast<void*>(ItemsOf(block) + size), &stored, sizeof stored);
    } else {
        block->count = static_cast<uint32_t>(size) | arena;
    }
}
inline size_t NodeList::capacity() const
{
    const Block* block = Blk();
    return block ? CapacityOf(block) : 0;
}
[[gnu::always_inline]] inline DataNode& NodeList::emplace_back()
{
    // Appending into room that is there is most of what a parse does.
    Block* block = Blk();
    if (block && (block->count & kRoom)) {
        const uint32_t capacity = CapacityOf(block);
        const uint32_t size = block->count & kSizeMask;
        DataNode* slot = ItemsOf(block) + size;
        new (slot) DataNode();
        SetSize(block, size + 1, capacity);
        return *slot;
    }
    return AppendGrowing();
}
[[gnu::always_inline]] inline size_t NodeList::Appender::size() const
{
    return m_block ? size_t(m_next - ItemsOf(m_block)) : 0;
}
[[gnu::always_inline]] inline void NodeList::Appender::Load()
{
    m_block = m_list.Blk();
    if (m_block) {
        DataNode* items = ItemsOf(m_block);
        m_next = items + (m_block->count & kSizeMask);
        m_limit = items + CapacityOf(m_block);
    } else {
        m_next = m_limit = nullptr;
    }
}
[[gnu::always_inline]] inline void NodeList::Appender::Sync()
{
    if (m_block) {
        DataNode* items = ItemsOf(m_block);
        SetSize(m_block, size_t(m_next - items), size_t(m_limit - items));
    }
}
[[gnu::always_inline]] inline DataNode& NodeList::Appender::Append()
{
    if (m_next == m_limit) {
        const size_t size = this->size();
        Sync();
        m_list.Grow(size + 1);
        Load();
    }
    DataNode* slot = m_next++;
    new (slot) DataNode();
    return *slot;
}
inline DataNode& NodeList::front() { return Items()[0]; }
inline const DataNode& NodeList::front() const { return Items()[0]; }
inline DataNode& NodeList::back() { return Items()[size() - 1]; }
inline const DataNode& NodeList::back() const { return Items()[size() - 1]; }

template<typename Iterator>
NodeList::iterator NodeList::insert(const_iterator position, Iterator first, Iterator last)
{
    const size_t at = static_cast<size_t>(position - begin());
    const size_t count = static_cast<size_t>(std::distance(first, last));
    const size_t size = this->size();
    const size_t capacity = OpenGap(at, count);
    if (count == 0)
        return begin() + at;
    DataNode* slot = Items() + at;
    for (; first != last; ++first, ++slot)
        Construct(slot, *first);
    SetSize(Blk(), size + count, capacity);
    return Items() + at;
}

// "&" "<" ">" to and from their entities; nothing else is recognised.
std::string XmlEscape(std::string_view text);
std::string XmlUnescape(std::string_view text);
