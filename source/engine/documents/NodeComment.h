#pragma once

#include "engine/documents/NodeList.h"

#include <new>
#include <string>
#include <string_view>

// A node's comment, kept in the word of the node's children (see NodeList):
// nearly every node has none, so the empty comment costs nothing. This class
// holds no data of its own; it exists only as DataNode::comment, at the same
// address as DataNode::children. Reads like a const std::string.
class NodeComment {
public:
    NodeComment(const NodeComment&) = delete;
    NodeComment& operator=(const NodeComment& other)
    {
        if (this != &other)
            assign(std::string_view(other.str()));
        return *this;
    }
    NodeComment& operator=(std::string_view text)
    {
        assign(text);
        return *this;
    }
    NodeComment& operator=(const std::string& text) { return *this = std::string_view(text); }
    NodeComment& operator=(std::string&& text)
    {
        assign(std::move(text));
        return *this;
    }
    NodeComment& operator=(const char* text) { return *this = std::string_view(text); }

    const std::string& str() const
    {
        const std::string* text = List().CommentText();
        return text ? *text : Empty();
    }
    operator const std::string&() const { return str(); }
    bool empty() const { return str().empty(); }
    size_t size() const { return str().size(); }
    const char* c_str() const { return str().c_str(); }

    void clear() { List().DropComment(); }
    void assign(std::string_view text)
    {
        if (text.empty())
            clear();
        else
            List().CommentForWriting().assign(text.data(), text.size());
    }
    void assign(std::string&& text)
    {
        if (text.empty())
            clear();
        else
            List().CommentForWriting() = std::move(text);
    }
    NodeComment& append(std::string_view text)
    {
        if (!text.empty())
            List().CommentForWriting().append(text.data(), text.size());
        return *this;
    }
    NodeComment& append(const std::string& text, size_t position, size_t count)
    {
        return append(std::string_view(text).substr(position, count));
    }
    NodeComment& operator+=(std::string_view text) { return append(text); }

private:
    friend class DataNode;
    NodeComment() = default;

    // The children member this one shares its address with.
    NodeList& List() { return *std::launder(reinterpret_cast<NodeList*>(this)); }
    const NodeList& List() const { return *std::launder(reinterpret_cast<const NodeList*>(this)); }
    static const std::string& Empty()
    {
        static const std::string empty;
        return empty;
    }
};

inline bool operator==(const NodeComment& a, const NodeComment& b) { return a.str() == b.str(); }
inline bool operator!=(const NodeComment& a, const NodeComment& b) { return !(a == b); }
inline bool operator==(const NodeComment& a, std::string_view b) { return a.str() == b; }
inline bool operator!=(const NodeComment& a, std::string_view b) { return !(a == b); }
inline bool operator==(std::string_view a, const NodeComment& b) { return b == a; }
inline bool operator!=(std::string_view a, const NodeComment& b) { return !(b == a); }
inline bool operator==(const NodeComment& a, const std::string& b) { return a.str() == b; }
inline bool operator!=(const NodeComment& a, const std::string& b) { return !(a == b); }
inline bool operator==(const std::string& a, const NodeComment& b) { return b == a; }
inline bool operator!=(const std::string& a, const NodeComment& b) { return !(b == a); }
inline bool operator==(const NodeComment& a, const char* b) { return a.str() == b; }
inline bool operator!=(const NodeComment& a, const char* b) { return !(a == b); }
inline bool operator==(const char* a, const NodeComment& b) { return b == a; }
inline bool operator!=(const char* a, const NodeComment& b) { return !(b == a); }
