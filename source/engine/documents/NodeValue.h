#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

// A node's value: text as std::string holds it (bytes, UTF-8 by convention,
// always followed by a terminating zero), in 16 bytes instead of 32. Replies
// make nodes by the hundred thousand and nearly all their values are short
// (a price, a date, a code), so a node of 32 bytes instead of 48 is a third
// less memory written while reading a reply and read again while freeing it.
//
// Up to kInline bytes are held in the object itself; longer texts on the heap
// (freed with the value). Reads as a std::string_view and converts to
// std::string where one is asked for; the usual std::string operations are
// here with the same meaning.
class NodeValue {
public:
    static constexpr size_t npos = std::string::npos;
    // Bytes held without the heap (the terminating zero is the 15th).
    static constexpr size_t kInline = 14;

    NodeValue() noexcept
        : m_words { 0, 0 }
    {
    }
    NodeValue(const NodeValue& other) { Set(other.data(), other.size()); }
    NodeValue(NodeValue&& other) noexcept
        : m_words { other.m_words[0], other.m_words[1] }
    {
        other.m_words[0] = other.m_words[1] = 0;
    }
    explicit NodeValue(std::string_view text) { Set(text.data(), text.size()); }
    explicit NodeValue(const std::string& text) { Set(text.data(), text.size()); }
    explicit NodeValue(const char* text) { Set(text, std::strlen(text)); }
    NodeValue(const char* text, size_t count) { Set(text, count); }
    ~NodeValue()
    {
        if (OnHeap())
            FreeHeap();
    }

    NodeValue& operator=(const NodeValue& other)
    {
        if (this != &other)
            assign(other.data(), other.size());
        return *this;
    }
    NodeValue& operator=(NodeValue&& other) noexcept
    {
        if (this != &other) {
            if (OnHeap())
                FreeHeap();
            m_words[0] = other.m_words[0];
            m_words[1] = other.m_words[1];
            other.m_words[0] = other.m_words[1] = 0;
        }
        return *this;
    }
    NodeValue& operator=(std::string_view text) { return assign(text.data(), text.size()); }
    NodeValue& operator=(const std::string& text) { return assign(text.data(), text.size()); }
    NodeValue& operator=(const char* text) { return assign(text, std::strlen(text)); }
    NodeValue& operator=(char c) { return assign(&c, 1); }

    size_t size() const noexcept { return OnHeap() ? HeapSize() : m_bytes[kTag]; }
    size_t length() const noexcept { return size(); }
    bool empty() const noexcept { return size() == 0; }
    const char* data() const noexcept { return OnHeap() ? HeapText() : m_bytes; }
    char* data() noexcept { return OnHeap() ? HeapText() : m_bytes; }
    const char* c_str() const noexcept { return data(); }
    size_t capacity() const noexcept { return OnHeap() ? HeapCapacity() : kInline; }

    std::string_view view() const noexcept { return std::string_view(data(), size()); }
    std::string str() const { return std::string(data(), size()); }
    operator std::string_view() const noexcept { return view(); }
    operator std::string() const { return str(); }

    const char& operator[](size_t i) const noexcept { return data()[i]; }
    char& operator[](size_t i) noexcept { return data()[i]; }
    const char& front() const noexcept { return data()[0]; }
    const char& back() const noexcept { return data()[size() - 1]; }
    const char* begin() const noexcept { return data(); }
    const char* end() const noexcept { return data() + size(); }
    char* begin() noexcept { return data(); }
    char* end() noexcept { return data() + size(); }

    void clear() noexcept { Resize(0); }
    NodeValue& assign(const char* text, size_t count);
    NodeValue& assign(std::string_view text) { return assign(text.data(), text.size()); }
    NodeValue& append(const char* text, size_t count);
    NodeValue& append(std::string_view text) { return append(text.data(), text.size()); }
    NodeValue& append(size_t count, char c);
    NodeValue& operator+=(std::string_view text) { return append(text.data(), text.size()); }
    NodeValue& operator+=(const std::string& text) { return append(text.data(), text.size()); }
    NodeValue& operator+=(const char* text) { return append(text, std::strlen(text)); }
    NodeValue& operator+=(char c) { return append(&c, 1); }
    void push_back(char c) { append(&c, 1); }
    void pop_back() noexcept { Resize(size() - 1); }
    void reserve(size_t count);
    void resize(size_t count, char c = '\0');
    void swap(NodeValue& other) noexcept
    {
        const uint64_t a = m_words[0], b = m_words[1];
        m_words[0] = other.m_words[0];
        m_words[1] = other.m_words[1];
        other.m_words[0] = a;
        other.m_words[1] = b;
    }

    size_t find(std::string_view text, size_t from = 0) const noexcept { return view().find(text, from); }
    size_t find(char c, size_t from = 0) const noexcept { return view().find(c, from); }
    size_t find(const char* text, size_t from = 0) const { return view().find(text, from); }
    size_t rfind(std::string_view text, size_t from = npos) const noexcept { return view().rfind(text, from); }
    size_t rfind(char c, size_t from = npos) const noexcept { return view().rfind(c, from); }
    size_t find_first_of(std::string_view set, size_t from = 0) const noexcept { return view().find_first_of(set, from); }
    size_t find_first_not_of(std::string_view set, size_t from = 0) const noexcept
    {
        return view().find_first_not_of(set, from);
    }
    size_t find_last_of(std::string_view set, size_t from = npos) const noexcept { return view().find_last_of(set, from); }
    size_t find_last_not_of(std::string_view set, size_t from = npos) const noexcept
    {
        return view().find_last_not_of(set, from);
    }
    std::string substr(size_t from = 0, size_t count = npos) const { return std::string(view().substr(from, count)); }
    int compare(std::string_view text) const noexcept { return view().compare(text); }

    // `count` bytes (at most kInline) at `text`, from where 16 bytes may be
    // read (a reader's input with more after it): copied without a call.
    void AssignShortFrom(const char* text, size_t count) noexcept
    {
        if (OnHeap())
            FreeHeap();
        std::memcpy(m_bytes, text, 16);
        m_bytes[count] = '\0';
        m_bytes[kTag] = static_cast<char>(count);
    }

private:
    // The last byte tells the two forms apart: the length (0..kInline) in
    // the object, kHeapTag on the heap. On the heap the first word points at
    // the text, the second holds the length below the tag's byte, and the
    // capacity is kept in the word in front of the text.
    static constexpr size_t kTag = 15;
    static constexpr uint8_t kHeapTag = 0x80;
    static constexpr uint64_t kHeapMark = uint64_t(kHeapTag) << 56;
    static constexpr uint64_t kSizeMask = (uint64_t(1) << 56) - 1;

    bool OnHeap() const noexcept { return (m_bytes[kTag] & kHeapTag) != 0; }
    char* HeapText() const noexcept
    {
        char* text;
        std::memcpy(&text, &m_words[0], sizeof text);
        return text;
    }
    size_t HeapSize() const noexcept { return size_t(m_words[1] & kSizeMask); }
    size_t HeapCapacity() const noexcept
    {
        size_t capacity;
        std::memcpy(&capacity, HeapText() - sizeof(size_t), sizeof capacity);
        return capacity;
    }
    void FreeHeap() noexcept;
    // A fresh value of `count` bytes copied from `text` (the object holds
    // nothing yet).
    void Set(const char* text, size_t count)
    {
        m_words[0] = m_words[1] = 0;
        if (count <= kInline) {
            if (count)
                std::memcpy(m_bytes, text, count);
            m_bytes[kTag] = static_cast<char>(count);
        } else {
            SetHeap(text, count);
        }
    }
    void SetHeap(const char* text, size_t count);
    // The length set within the capacity, with its terminating zero.
    void Resize(size_t count) noexcept
    {
        if (OnHeap()) {
            m_words[1] = kHeapMark | uint64_t(count);
            HeapText()[count] = '\0';
        } else {
            m_bytes[count] = '\0';
            m_bytes[kTag] = static_cast<char>(count);
        }
    }
    // Room for `count` bytes, keeping the first `keep` of the text.
    void Grow(size_t count, size_t keep);

    union {
        uint64_t m_words[2];
        char m_bytes[16];
    };
};

static_assert(sizeof(NodeValue) == 16, "a value is two words");

inline bool operator==(const NodeValue& a, const NodeValue& b) noexcept { return a.view() == b.view(); }
inline bool operator==(const NodeValue& a, std::string_view b) noexcept { return a.view() == b; }
inline bool operator==(std::string_view a, const NodeValue& b) noexcept { return a == b.view(); }
inline bool operator==(const NodeValue& a, const std::string& b) noexcept { return a.view() == b; }
inline bool operator==(const std::string& a, const NodeValue& b) noexcept { return a == b.view(); }
inline bool operator==(const NodeValue& a, const char* b) noexcept { return a.view() == b; }
inline bool operator==(const char* a, const NodeValue& b) noexcept { return a == b.view(); }
inline bool operator!=(const NodeValue& a, const NodeValue& b) noexcept { return !(a == b); }
inline bool operator!=(const NodeValue& a, std::string_view b) noexcept { return !(a == b); }
inline bool operator!=(std::string_view a, const NodeValue& b) noexcept { return !(a == b); }
inline bool operator!=(const NodeValue& a, const std::string& b) noexcept { return !(a == b); }
inline bool operator!=(const std::string& a, const NodeValue& b) noexcept { return !(a == b); }
inline bool operator!=(const NodeValue& a, const char* b) noexcept { return !(a == b); }
inline bool operator!=(const char* a, const NodeValue& b) noexcept { return !(a == b); }
inline bool operator<(const NodeValue& a, const NodeValue& b) noexcept { return a.view() < b.view(); }

inline std::string operator+(const NodeValue& a, std::string_view b)
{
    std::string out(a.view());
    out.append(b);
    return out;
}
inline std::string operator+(std::string_view a, const NodeValue& b)
{
    std::string out(a);
    out.append(b.view());
    return out;
}
inline std::string operator+(const NodeValue& a, const char* b) { return a + std::string_view(b); }
inline std::string operator+(const char* a, const NodeValue& b) { return std::string_view(a) + b; }
inline std::string operator+(const NodeValue& a, const std::string& b) { return a + std::string_view(b); }
inline std::string operator+(const std::string& a, const NodeValue& b) { return std::string_view(a) + b; }
inline std::string operator+(std::string&& a, const NodeValue& b) { return std::move(a.append(b.view())); }
inline std::string operator+(const NodeValue& a, char b)
{
    std::string out(a.view());
    out.push_back(b);
    return out;
}

std::ostream& operator<<(std::ostream& out, const NodeValue& value);
