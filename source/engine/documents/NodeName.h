#pragma once

#include <atomic>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

// A node's name, shared: the elements of an array and the same member of
// sibling rows hold one text between them, so a name costs a pointer in
// each node instead of a whole string (and, past the short-string size, an
// allocation). Reads like a const std::string; writing gives the node a text
// of its own. Copies share; the count is atomic, as copies of a tree may be
// handed to other threads.
class NodeName {
public:
    NodeName() = default;
    NodeName(const NodeName& other) noexcept
        : m_shared(other.m_shared)
    {
        Retain();
    }
    NodeName(NodeName&& other) noexcept
        : m_shared(other.m_shared)
    {
        other.m_shared = nullptr;
    }
    ~NodeName() { Release(); }
    NodeName& operator=(const NodeName& other) noexcept
    {
        if (m_shared != other.m_shared) {
            other.Retain();
            Release();
            m_shared = other.m_shared;
        }
        return *this;
    }
    NodeName& operator=(NodeName&& other) noexcept
    {
        if (this != &other) {
            Release();
            m_shared = other.m_shared;
            other.m_shared = nullptr;
        }
        return *this;
    }
    NodeName& operator=(std::string_view text)
    {
        assign(text);
        return *this;
    }
    NodeName& operator=(const std::string& text) { return *this = std::string_view(text); }
    NodeName& operator=(std::string&& text)
    {
        Release();
        m_shared = text.empty() ? nullptr : new Shared { {1}, std::move(text) };
        return *this;
    }
    NodeName& operator=(const char* text) { return *this = std::string_view(text ? text : ""); }

    const std::string& str() const { return m_shared ? m_shared->text : Empty(); }
    operator const std::string&() const { return str(); }
    operator std::string_view() const { return str(); }
    bool empty() const { return !m_shared; }
    size_t size() const { return m_shared ? m_shared->text.size() : 0; }
    const char* c_str() const { return str().c_str(); }
    const char* data() const { return str().data(); }
    // Whether the two share one text (then they are equal).
    bool SharesWith(const NodeName& other) const { return m_shared == other.m_shared; }

    void clear()
    {
        Release();
        m_shared = nullptr;
    }
    void assign(std::string_view text)
    {
        if (text.empty()) {
            clear();
        } else if (m_shared && m_shared->refs.load(std::memory_order_acquire) == 1) {
            m_shared->text.assign(text.data(), text.size());
        } else {
            Release();
            m_shared = new Shared { {1}, std::string(text) };
        }
    }
    NodeName& append(std::string_view text)
    {
        if (!text.empty())
            assign(str() + std::string(text));
        return *this;
    }
    NodeName& append(const char* text, size_t count) { return append(std::string_view(text, count)); }
    NodeName& operator+=(std::string_view text) { return append(text); }

private:
    struct Shared {
        std::atomic<uint32_t> refs;
        std::string text;
    };
    void Retain() const
    {
        if (m_shared)
            m_shared->refs.fetch_add(1, std::memory_order_relaxed);
    }
    void Release()
    {
        if (m_shared && m_shared->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete m_shared;
    }
    static const std::string& Empty()
    {
        static const std::string empty;
        return empty;
    }

    Shared* m_shared { nullptr };
};

inline bool operator==(const NodeName& a, const NodeName& b) { return a.SharesWith(b) || a.str() == b.str(); }
inline bool operator!=(const NodeName& a, const NodeName& b) { return !(a == b); }
inline bool operator==(const NodeName& a, std::string_view b) { return std::string_view(a.str()) == b; }
inline bool operator!=(const NodeName& a, std::string_view b) { return !(a == b); }
inline bool operator==(std::string_view a, const NodeName& b) { return b == a; }
inline bool operator!=(std::string_view a, const NodeName& b) { return !(b == a); }
inline bool operator==(const NodeName& a, const std::string& b) { return a.str() == b; }
inline bool operator!=(const NodeName& a, const std::string& b) { return !(a == b); }
inline bool operator==(const std::string& a, const NodeName& b) { return b == a; }
inline bool operator!=(const std::string& a, const NodeName& b) { return !(b == a); }
inline bool operator==(const NodeName& a, const char* b) { return a.str() == b; }
inline bool operator!=(const NodeName& a, const char* b) { return !(a == b); }
inline bool operator==(const char* a, const NodeName& b) { return b == a; }
inline bool operator!=(const char* a, const NodeName& b) { return !(b == a); }
inline bool operator<(const NodeName& a, const NodeName& b) { return a.str() < b.str(); }
inline std::string operator+(const std::string& a, const NodeName& b) { return a + b.str(); }
inline std::string operator+(const NodeName& a, const std::string& b) { return a.str() + b; }
inline std::string operator+(const char* a, const NodeName& b) { return a + b.str(); }
inline std::string operator+(const NodeName& a, const char* b) { return a.str() + b; }
std::ostream& operator<<(std::ostream& out, const NodeName& name);
