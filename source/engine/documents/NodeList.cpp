#include "engine/documents/DataNode.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

namespace {

// Elements are placed right after the header; it keeps them aligned.
static_assert(alignof(DataNode) <= 8, "the block header is 8 bytes");
// Replies make nodes by the hundred thousand: a name, a value and one word.
static_assert(sizeof(DataNode) == sizeof(void*) + sizeof(NodeValue) + sizeof(void*), "a node is three parts");

} // namespace

void NodeList::Construct(DataNode* slot, const DataNode& node)
{
    new (slot) DataNode(node);
}

void NodeList::Construct(DataNode* slot, DataNode&& node)
{
    new (slot) DataNode(std::move(node));
}

NodeList::NodeList(const NodeList& other)
{
    reserve(other.size());
    insert(begin(), other.begin(), other.end());
}

NodeList::NodeList(std::initializer_list<DataNode> nodes)
{
    insert(begin(), nodes.begin(), nodes.end());
}

NodeList::~NodeList()
{
    FreeAll();
}

NodeList& NodeList::operator=(const NodeList& other)
{
    // Copied first: `other` may live inside one of these children.
    if (this != &other) {
        NodeList copy(other);
        swap(copy);
    }
    return *this;
}

NodeList& NodeList::operator=(NodeList&& other) noexcept
{
    if (this != &other) {
        // Taken before the old children go: `other` may be one of them.
        Block* taken = other.TakeBlock();
        Free();
        Slot() = taken;
    }
    return *this;
}

NodeList& NodeList::operator=(std::initializer_list<DataNode> nodes)
{
    NodeList copy(nodes);
    swap(copy);
    return *this;
}

DataNode& NodeList::at(size_t i)
{
    if (i >= size())
        throw std::out_of_range("NodeList::at");
    return Items()[i];
}

const DataNode& NodeList::at(size_t i) const
{
    if (i >= size())
        throw std::out_of_range("NodeList::at");
    return Items()[i];
}

NodeList::Block* NodeList::Allocate(size_t capacity)
{
    if (capacity > kMaxCapacity)
        throw std::length_error("NodeList");
    const size_t bytes = kHeader + capacity * sizeof(DataNode);
    Block* block;
    if (void* cut = NodeArena::Take(bytes)) {
        block = static_cast<Block*>(cut);
        block->count = kArenaBlock;
    } else {
        block = static_cast<Block*>(::operator new(bytes));
        block->count = 0;
    }
    block->cursor = -1;
    SetSize(block, 0, capacity);
    return block;
}

void NodeList::Deallocate(Block* block)
{
    if (block->count & kArenaBlock)
        NodeArena::Give(block);
    else
        ::operator delete(block);
}

void NodeList::Free()
{
    Block*& slot = Slot();
    if (!slot)
        return;
    clear();
    Deallocate(slot);
    slot = nullptr;
}

void NodeList::FreeAll()
{
    if (Blk()) {
        Freeing freeing;
        FreeAllWith(freeing);
    } else {
        DropComment();
    }
}

void NodeList::FreeAllWith(Freeing& freeing)
{
    Block*& slot = Slot();
    if (slot) {
        // The block goes: its header is not written back.
        DestroyItems(slot, freeing);
        if (slot->count & kArenaBlock)
            freeing.blocks.Give(slot);
        else
            ::operator delete(slot);
        slot = nullptr;
    }
    DropComment();
}

void NodeList::ClearWith(Freeing& freeing)
{
    Block* block = Blk();
    if (!block)
        return;
    const uint32_t capacity = CapacityOf(block);
    DestroyItems(block, freeing);
    SetSize(block, 0, capacity);
    block->cursor = -1;
}

void NodeList::DestroyItems(Block* block, Freeing& freeing)
{
    const uint32_t size = block->count & kSizeMask;
    DataNode* items = ItemsOf(block);
    for (uint32_t i = 0; i < size; ++i) {
        DataNode& node = items[i];
        if (node.children.m_block)
            node.children.FreeAllWith(freeing);
        // What the node's destructor would do, without writing to the node:
        // the name goes to the releaser, the children went above, and the
        // value is the one part left that may hold memory.
        freeing.names.DropUnwritten(node.name);
        std::destroy_at(&node.value);
    }
}

std::string& NodeList::CommentForWriting()
{
    if (!HasNoted()) {
        auto* noted = new Noted;
        noted->block = m_block;
        m_block = reinterpret_cast<Block*>(reinterpret_cast<uintptr_t>(noted) | kNotedMark);
    }
    return NotedPart()->text;
}

void NodeList::DropComment()
{
    if (!HasNoted())
        return;
    Noted* noted = NotedPart();
    m_block = noted->block;
    delete noted;
}

void NodeList::clear()
{
    if (Blk()) {
        Freeing freeing;
        ClearWith(freeing);
    }
}

void NodeList::Grow(size_t minimum)
{
    const size_t had = capacity();
    if (minimum <= had)
        return;
    size_t grown = had < 4 ? 4 : had * 2;
    if (grown < minimum)
        grown = minimum;
    Block* block = Allocate(grown);
    Block*& slot = Slot();
    if (slot) {
        const uint32_t size = slot->count & kSizeMask;
        DataNode* from = ItemsOf(slot);
        DataNode* to = ItemsOf(block);
        for (uint32_t i = 0; i < size; ++i) {
            new (to + i) DataNode(std::move(from[i]));
            from[i].~DataNode();
        }
        SetSize(block, size, grown);
        block->cursor = slot->cursor;
        Deallocate(slot);
    }
    slot = block;
}

void NodeList::ReserveHeld(size_t count)
{
    Block*& slot = Slot();
    if (!slot) {
        // Nothing to move: the usual case of a list emptied by a swap.
        if (count > 0)
            slot = Allocate(count);
        return;
    }
    if (count > capacity()) {
        // An exact block, unlike growth by appending.
        const size_t size = this->size();
        NodeList fresh;
        fresh.m_block = Allocate(count);
        fresh.m_block->cursor = Cursor();
        DataNode* to = fresh.Items();
        for (size_t i = 0; i < size; ++i)
            new (to + i) DataNode(std::move(Items()[i]));
        SetSize(fresh.m_block, size, count);
        swap(fresh);
    }
}

void NodeList::shrink_to_fit()
{
    Block* block = Blk();
    if (!block || !(block->count & kRoom))
        return;
    if (size() == 0) {
        Free();
        return;
    }
    NodeList fitted;
    fitted.reserve(size());
    fitted.insert(fitted.begin(), std::make_move_iterator(begin()), std::make_move_iterator(end()));
    fitted.m_block->cursor = Cursor();
    swap(fitted);
}

size_t NodeList::OpenGap(size_t at, size_t count)
{
    if (count == 0)
        return capacity();
    const size_t size = this->size();
    if (size + count > capacity())
        Grow(size + count);
    const size_t capacity = this->capacity();
    DataNode* items = Items();
    // Move the tail up, last first, into raw slots then over moved-from ones.
    for (size_t i = size; i-- > at;) {
        new (items + i + count) DataNode(std::move(items[i]));
        items[i].~DataNode();
    }
    return capacity;
}

void NodeList::resize(size_t count)
{
    const size_t size = this->size();
    if (count < size) {
        const size_t capacity = this->capacity();
        DataNode* items = Items();
        for (size_t i = count; i < size; ++i)
            items[i].~DataNode();
        SetSize(Blk(), count, capacity);
        return;
    }
    if (count == size)
        return;
    Grow(count);
    const size_t capacity = this->capacity();
    DataNode* items = Items();
    for (size_t i = size; i < count; ++i)
        new (items + i) DataNode();
    SetSize(Blk(), count, capacity);
}

DataNode& NodeList::AppendGrowing()
{
    const size_t size = this->size();
    if (size == capacity())
        Grow(size + 1);
    const size_t capacity = this->capacity();
    DataNode* slot = Items() + size;
    new (slot) DataNode();
    SetSize(Blk(), size + 1, capacity);
    return *slot;
}

DataNode& NodeList::emplace_back(const DataNode& node)
{
    if (size() == capacity() && Blk() && &node >= begin() && &node < end()) {
        DataNode copy(node); // an element of this list, moved by the growth
        return emplace_back(std::move(copy));
    }
    const size_t size = this->size();
    if (size == capacity())
        Grow(size + 1);
    const size_t capacity = this->capacity();
    DataNode* slot = Items() + size;
    new (slot) DataNode(node);
    SetSize(Blk(), size + 1, capacity);
    return *slot;
}

DataNode& NodeList::emplace_back(DataNode&& node)
{
    if (size() == capacity() && Blk() && &node >= begin() && &node < end()) {
        DataNode moved(std::move(node));
        return emplace_back(std::move(moved));
    }
    const size_t size = this->size();
    if (size == capacity())
        Grow(size + 1);
    const size_t capacity = this->capacity();
    DataNode* slot = Items() + size;
    new (slot) DataNode(std::move(node));
    SetSize(Blk(), size + 1, capacity);
    return *slot;
}

void NodeList::push_back(const DataNode& node)
{
    emplace_back(node);
}

void NodeList::push_back(DataNode&& node)
{
    emplace_back(std::move(node));
}

void NodeList::pop_back()
{
    const size_t capacity = this->capacity();
    const size_t size = this->size();
    Items()[size - 1].~DataNode();
    SetSize(Blk(), size - 1, capacity);
}

NodeList::iterator NodeList::erase(const_iterator position)
{
    return erase(position, position + 1);
}

NodeList::iterator NodeList::erase(const_iterator first, const_iterator last)
{
    DataNode* items = Items();
    const size_t from = static_cast<size_t>(first - items);
    const size_t to = static_cast<size_t>(last - items);
    if (from == to)
        return items + from;
    const size_t size = this->size();
    const size_t capacity = this->capacity();
    for (size_t i = to; i < size; ++i)
        items[from + i - to] = std::move(items[i]);
    for (size_t i = size - (to - from); i < size; ++i)
        items[i].~DataNode();
    SetSize(Blk(), size - (to - from), capacity);
    return items + from;
}

// A slab's count starts this high while its arena still cuts from it, so
// blocks freed meanwhile never bring it to zero; closing takes the excess
// back, less the blocks that were cut.
namespace {
constexpr uint32_t kSlabOpen = 0x80000000u;
// Small enough to stay in malloc's heap (below its mapping threshold), so
// slabs are reused rather than mapped and faulted in again; a block takes at
// most an eighth of one.
constexpr size_t kSlabBytes = 64 * 1024;
constexpr size_t kLargestCut = kSlabBytes / 8;
thread_local NodeArena* t_innermostArena = nullptr;
} // namespace

struct NodeArena::Slab {
    std::atomic<uint32_t> live;
};

NodeArena::NodeArena()
    : m_outer(t_innermostArena)
{
    t_innermostArena = this;
}

NodeArena::~NodeArena()
{
    Close();
    t_innermostArena = m_outer;
}

void NodeArena::Close()
{
    if (!m_slab)
        return;
    const uint32_t excess = kSlabOpen - m_cut;
    if (m_slab->live.fetch_sub(excess, std::memory_order_acq_rel) == excess)
        ::operator delete(m_slab);
    m_slab = nullptr;
    m_next = m_end = nullptr;
    m_cut = 0;
}

void* NodeArena::Cut(size_t bytes)
{
    const size_t needed = sizeof(Slab*) + bytes;
    if (static_cast<size_t>(m_end - m_next) < needed) {
        static_assert(sizeof(Slab) <= 8, "a slab's head is one word");
        Close();
        void* memory = ::operator new(kSlabBytes);
        m_slab = new (memory) Slab { { kSlabOpen } };
        // The count is padded to 8 bytes: what follows stays aligned.
        m_next = static_cast<char*>(memory) + 8;
        m_end = static_cast<char*>(memory) + kSlabBytes;
    }
    // Each block is preceded by its slab's address.
    char* at = m_next;
    m_next += needed;
    ++m_cut;
    Slab* owner = m_slab;
    std::memcpy(at, &owner, sizeof owner);
    return at + sizeof(Slab*);
}

void* NodeArena::Take(size_t bytes)
{
    NodeArena* arena = t_innermostArena;
    if (!arena || bytes > kLargestCut)
        return nullptr;
    return arena->Cut(bytes);
}

void NodeArena::Give(void* block)
{
    Slab* owner;
    std::memcpy(&owner, static_cast<char*>(block) - sizeof(Slab*), sizeof owner);
    if (owner->live.fetch_sub(1, std::memory_order_acq_rel) == 1)
        ::operator delete(owner);
}

void NodeArena::Returner::Give(void* block)
{
    Slab* owner;
    std::memcpy(&owner, static_cast<char*>(block) - sizeof(Slab*), sizeof owner);
    if (owner != m_slab) {
        Flush();
        m_slab = owner;
    }
    ++m_count;
}

void NodeArena::Returner::Flush()
{
    if (m_slab && m_slab->live.fetch_sub(m_count, std::memory_order_acq_rel) == m_count)
        ::operator delete(m_slab);
    m_slab = nullptr;
    m_count = 0;
}
