#pragma once

#include <memory>
#include <string>
#include <string_view>

// A node's comment, held out of line: nearly every node has none, so the empty
// comment costs one pointer instead of a whole string in each node. Reads like
// a const std::string; copies are deep.
class NodeComment {
public:
    NodeComment() = default;
    NodeComment(const NodeComment& other) { *this = other; }
    NodeComment(NodeComment&&) noexcept = default;
    NodeComment& operator=(const NodeComment& other)
    {
        if (this != &other)
            assign(other.str());
        return *this;
    }
    NodeComment& operator=(NodeComment&&) noexcept = default;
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

    const std::string& str() const { return m_text ? *m_text : Empty(); }
    operator const std::string&() const { return str(); }
    bool empty() const { return !m_text || m_text->empty(); }
    size_t size() const { return m_text ? m_text->size() : 0; }
    const char* c_str() const { return str().c_str(); }

    void clear() { m_text.reset(); }
    void assign(std::string_view text)
    {
        if (text.empty())
            m_text.reset();
        else if (m_text)
            m_text->assign(text);
        else
            m_text = std::make_unique<std::string>(text);
    }
    void assign(std::string&& text)
    {
        if (text.empty())
            m_text.reset();
        else if (m_text)
            *m_text = std::move(text);
        else
            m_text = std::make_unique<std::string>(std::move(text));
    }
    NodeComment& append(std::string_view text)
    {
        if (!text.empty())
            Text().append(text);
        return *this;
    }
    NodeComment& append(const std::string& text, size_t position, size_t count)
    {
        return append(std::string_view(text).substr(position, count));
    }
    NodeComment& operator+=(std::string_view text) { return append(text); }

private:
    std::string& Text()
    {
        if (!m_text)
            m_text = std::make_unique<std::string>();
        return *m_text;
    }
    static const std::string& Empty()
    {
        static const std::string empty;
        return empty;
    }

    std::unique_ptr<std::string> m_text;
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
