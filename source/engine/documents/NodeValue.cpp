/*
 * Holds the heap side of a value and the edits that may outgrow its room. Text that fits is
 * changed in place; otherwise a new block is filled first and the old one freed after. Resize then
 * records the length and writes the terminating zero.
 */
#include "engine/documents/NodeValue.h"

#include <algorithm>
#include <new>
#include <ostream>
#include <stdexcept>

namespace {

// The capacity lives in the word in front of the text.
char* AllocateText(size_t capacity)
{
    // The length shares its word with the tag in the top byte, so it has to fit in 56 bits.
    if (capacity > (size_t(1) << 56) - 2)
        throw std::length_error("NodeValue");
    char* block = static_cast<char*>(::operator new(sizeof(size_t) + capacity + 1));
    std::memcpy(block, &capacity, sizeof capacity);
    return block + sizeof(size_t);
}

void FreeText(char* text)
{
    ::operator delete(text - sizeof(size_t));
}

} // namespace

// Leaves the words pointing at the freed block: the caller overwrites them or is ending the value.
void NodeValue::FreeHeap() noexcept
{
    FreeText(HeapText());
}

void NodeValue::SetHeap(const char* text, size_t count)
{
    char* heap = AllocateText(count);
    std::memcpy(heap, text, count);
    heap[count] = '\0';
    std::memcpy(&m_words[0], &heap, sizeof heap);
    m_words[1] = kHeapMark | uint64_t(count);
}

void NodeValue::Grow(size_t count, size_t keep)
{
    const size_t had = capacity();
    if (count <= had)
        return;
    // From the 14 inline bytes, a request for 15 gets 28 and one for 40 gets 40.
    const size_t capacity = std::max(count, had * 2);
    char* heap = AllocateText(capacity);
    const size_t size = this->size();
    std::memcpy(heap, data(), std::min(keep, size));
    // Only now, as data() above still read the old block through the words.
    if (OnHeap())
        FreeHeap();
    std::memcpy(&m_words[0], &heap, sizeof heap);
    m_words[1] = kHeapMark | uint64_t(std::min(keep, size));
    heap[std::min(keep, size)] = '\0';
}

NodeValue& NodeValue::assign(const char* text, size_t count)
{
    // The text may lie within this value: copied before the old one goes.
    if (count > capacity()) {
        NodeValue made(text, count);
        swap(made);
        return *this;
    }
    std::memmove(data(), text, count);
    Resize(count);
    return *this;
}

NodeValue& NodeValue::append(const char* text, size_t count)
{
    const size_t size = this->size();
    if (size + count > capacity()) {
        // Joined in a separate value, since `text` may point into this one; the old block goes
        // with `made`.
        NodeValue made;
        made.Grow(size + count, 0);
        std::memcpy(made.data(), data(), size);
        std::memcpy(made.data() + size, text, count);
        made.Resize(size + count);
        swap(made);
        return *this;
    }
    std::memmove(data() + size, text, count);
    Resize(size + count);
    return *this;
}

NodeValue& NodeValue::append(size_t count, char c)
{
    const size_t size = this->size();
    Grow(size + count, size);
    std::memset(data() + size, c, count);
    Resize(size + count);
    return *this;
}

void NodeValue::reserve(size_t count)
{
    Grow(count, size());
}

void NodeValue::resize(size_t count, char c)
{
    const size_t size = this->size();
    if (count > size) {
        append(count - size, c);
        return;
    }
    // Shrinking never returns to the inline form: 40 heap bytes cut to 3 keep their block and
    // capacity.
    Resize(count);
}

std::ostream& operator<<(std::ostream& out, const NodeValue& value)
{
    return out << value.view();
}
