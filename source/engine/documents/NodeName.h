#pragma once

#include <atomic>
#include <cstdint>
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

    // For readers that hand one name to many nodes: `to` takes this text
    // without a count. The caller counts the copies it lent and adds them
    // with AddShares before this name changes or any copy can be dropped (an
    // atomic increment per node showed in every reply).
    void LendTo(NodeName& to) const
    {
        to.Release();
        to.m_shared = m_shared;
    }
    // The same into a name known to be empty (a node just made).
    void LendToEmpty(NodeName& to) const { to.m_shared = m_shared; }
    void AddShares(uint32_t count) const
    {
        if (m_shared && count)
            m_shared->refs.fetch_add(count, std::memory_order_relaxed);
    }

    class Releaser;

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
    friend class Releaser;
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

// Drops the names of a whole tree with one count update per text instead of
// one per node: the rows of a reply hold a few dozen texts between thousands
// of nodes. Counts are settled at the end (a text with no entry free near its
// place is dropped at once), so a text is deleted only when this was its last
// holder.
class NodeName::Releaser {
public:
    Releaser() = default;
    Releaser(const Releaser&) = delete;
    Releaser& operator=(const Releaser&) = delete;
    ~Releaser()
    {
        for (size_t word = 0; word < kWords; ++word) {
            for (uint64_t used = m_used[word]; used; used &= used - 1)
                Settle(m_entries[word * 64 + static_cast<size_t>(__builtin_ctzll(used))]);
        }
    }
    // Empties `name`; its reference is dropped when settled.
    void Drop(NodeName& name)
    {
        DropUnwritten(name);
        name.m_shared = nullptr;
    }
    // The same for a name that goes with its node's memory, without the
    // name's destructor: the name is left as it is (a tree being freed is
    // then only read, not written back).
    void DropUnwritten(const NodeName& name)
    {
        Shared* shared = name.m_shared;
        if (!shared)
            return;
        // A text is looked for in a few entries from its hashed one, so two
        // texts that hash alike (the dozen names of a reply easily do) are
        // kept side by side instead of settling each other on every row.
        const size_t home = static_cast<size_t>((reinterpret_cast<uintptr_t>(shared) * 0x9E3779B97F4A7C15ull) >> 56);
        for (size_t probe = 0; probe < kProbes; ++probe) {
            const size_t index = (home + probe) % kEntries;
            Entry& entry = m_entries[index];
            const uint64_t bit = uint64_t(1) << (index % 64);
            uint64_t& used = m_used[index / 64];
            if (!(used & bit)) {
                used |= bit;
                entry.shared = shared;
                entry.count = 1;
                return;
            }
            if (entry.shared == shared) {
                ++entry.count;
                return;
            }
        }
        // No room near its place: this one reference is dropped at once,
        // and the texts counted there keep their entries.
        Entry single { shared, 1 };
        Settle(single);
    }

private:
    struct Entry {
        Shared* shared;
        uint32_t count;
    };
    // Entries are filled as used, and only the used ones are read: a small
    // tree pays for what it drops, not for the table.
    static constexpr size_t kEntries = 256;
    static constexpr size_t kWords = kEntries / 64;
    static constexpr size_t kProbes = 8;
    static_assert(kEntries == 256, "an entry's place is the top 8 bits of the hash");
    static void Settle(Entry& entry)
    {
        if (entry.shared->refs.fetch_sub(entry.count, std::memory_order_acq_rel) == entry.count)
            delete entry.shared;
    }
    uint64_t m_used[kWords] {};
    Entry m_entries[kEntries];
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
