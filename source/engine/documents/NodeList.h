#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>

#include "engine/documents/NodeName.h"

class DataNode;
class NodeComment;

// While one is alive on a thread, the child blocks made there (up to a few
// kilobytes each) are cut from slabs of their own instead of taken from
// malloc one by one: a reader makes a block for nearly every object, and a
// reply makes them by the ten thousand. Each block knows its slab, and a slab
// counts its live blocks and goes with the last of them, so a node keeps its
// children however long it lives, wherever it is moved, on whichever thread
// it is freed (a kept row does keep its whole slab). Arenas nest; the
// innermost one cuts.
class NodeArena {
    struct Slab;

public:
    NodeArena();
    ~NodeArena();
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

    // `bytes` (a multiple of 8) from the thread's arena; null when there is
    // none or the block is too large for a slab.
    static void* Take(size_t bytes);
    // A block Take gave, from any thread.
    static void Give(void* block);

    // Gives many blocks back as Give does, with one count update per run of
    // blocks from the same slab (a tree is freed in about the order it was
    // cut): freeing a reply gave back tens of thousands one atomic update at
    // a time. A slab goes once all its blocks are given and the updates that
    // hold them are made, at the latest when the returner goes.
    class Returner {
    public:
        Returner() = default;
        Returner(const Returner&) = delete;
        Returner& operator=(const Returner&) = delete;
        ~Returner() { Flush(); }
        void Give(void* block);
        void Flush();

    private:
        Slab* m_slab { nullptr };
        uint32_t m_count { 0 };
    };

private:
    void* Cut(size_t bytes);
    void Close();

    NodeArena* m_outer { nullptr };
    Slab* m_slab { nullptr };
    char* m_next { nullptr };
    char* m_end { nullptr };
    // Blocks cut from the open slab, added to its count when it is closed.
    uint32_t m_cut { 0 };
};

// A node's children: a vector of DataNode in one pointer. The size and the
// find cursor live in front of the elements, in the same block, so a leaf
// (most nodes) holds nothing but a null pointer. A block with room left keeps
// its capacity in the first free slot: the header is 8 bytes, which with
// 32-byte nodes fills malloc's blocks exactly. Reads and
// grows like std::vector<DataNode> (references are invalidated the same way);
// copies are deep.
//
// The same word carries the node's comment (NodeComment is its other face):
// a node with a comment points, through a marked pointer, at a small record
// holding the comment and the children's block. Comments are rare, so the
// word is what lets a node stay at 32 bytes. Moving, swapping or assigning
// lists moves children only; the comment stays with its node.
class NodeList {
public:
    using value_type = DataNode;
    using size_type = size_t;
    using iterator = DataNode*;
    using const_iterator = const DataNode*;
    using reference = DataNode&;
    using const_reference = const DataNode&;

    NodeList() = default;
    NodeList(const NodeList& other);
    NodeList(NodeList&& other) noexcept
        : m_block(other.TakeBlock())
    {
    }
    NodeList(std::initializer_list<DataNode> nodes);
    ~NodeList();
    NodeList& operator=(const NodeList& other);
    NodeList& operator=(NodeList&& other) noexcept;
    NodeList& operator=(std::initializer_list<DataNode> nodes);

    size_t size() const
    {
        const Block* block = Blk();
        return block ? block->count & kSizeMask : 0;
    }
    // Defined in DataNode.h, where the element is complete.
    size_t capacity() const;
    // Whether one more fits without growing.
    bool HasRoom() const
    {
        const Block* block = Blk();
        return block && (block->count & kRoom);
    }
    bool empty() const { return size() == 0; }
    // Element access (defined in DataNode.h, where the element is complete).
    DataNode* data();
    const DataNode* data() const;
    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    DataNode& operator[](size_t i);
    const DataNode& operator[](size_t i) const;
    DataNode& at(size_t i);
    const DataNode& at(size_t i) const;
    DataNode& front();
    const DataNode& front() const;
    DataNode& back();
    const DataNode& back() const;

    void reserve(size_t count)
    {
        // A list emptied by a swap (no block and no comment) is the usual
        // case, with nothing to move.
        if (!m_block) {
            if (count > 0)
                m_block = Allocate(count);
            return;
        }
        ReserveHeld(count);
    }
    void clear();
    void resize(size_t count);
    void push_back(const DataNode& node);
    void push_back(DataNode&& node);
    DataNode& emplace_back();
    DataNode& emplace_back(const DataNode& node);
    DataNode& emplace_back(DataNode&& node);
    void pop_back();
    iterator erase(const_iterator position);
    iterator erase(const_iterator first, const_iterator last);
    // Moves or copies [first, last) in before `position`.
    template<typename Iterator>
    iterator insert(const_iterator position, Iterator first, Iterator last);
    void swap(NodeList& other) noexcept
    {
        Block*& mine = Slot();
        Block*& theirs = other.Slot();
        Block* block = mine;
        mine = theirs;
        theirs = block;
    }
    // Drops spare capacity.
    void shrink_to_fit();

    class Appender;

    // Whether the children's block came from a NodeArena.
    bool FromArena() const
    {
        const Block* block = Blk();
        return block && (block->count & kArenaBlock);
    }

    // The cursor of DataNode::FindChild and NextChild: -1 without children.
    int32_t Cursor() const
    {
        const Block* block = Blk();
        return block ? block->cursor : -1;
    }
    void SetCursor(int32_t cursor)
    {
        if (Block* block = Blk())
            block->cursor = cursor;
    }

private:
    friend class DataNode;
    friend class NodeComment;
    friend class Appender;

    struct Block {
        // The size; the top bit is set while there is room left, and then
        // the capacity is written in the slot after the last element. The
        // next bit marks a block from a NodeArena.
        uint32_t count;
        int32_t cursor;
    };
    static constexpr size_t kHeader = sizeof(Block);
    static constexpr uint32_t kRoom = 0x80000000u;
    static constexpr uint32_t kArenaBlock = 0x40000000u;
    static constexpr uint32_t kSizeMask = kArenaBlock - 1;
    static constexpr size_t kMaxCapacity = kSizeMask;
    // A node with a comment: the word points here, marked in its lowest bit.
    struct Noted {
        Block* block { nullptr };
        std::string text;
    };
    static constexpr uintptr_t kNotedMark = 1;

    bool HasNoted() const { return (reinterpret_cast<uintptr_t>(m_block) & kNotedMark) != 0; }
    Noted* NotedPart() const
    {
        return reinterpret_cast<Noted*>(reinterpret_cast<uintptr_t>(m_block) & ~kNotedMark);
    }
    // The children's block (null without children).
    Block* Blk() const { return HasNoted() ? NotedPart()->block : m_block; }
    // Where the children's block pointer is kept.
    Block*& Slot() { return HasNoted() ? NotedPart()->block : m_block; }
    Block* TakeBlock() noexcept
    {
        Block*& slot = Slot();
        Block* block = slot;
        slot = nullptr;
        return block;
    }
    // The comment's side of the word.
    const std::string* CommentText() const { return HasNoted() ? &NotedPart()->text : nullptr; }
    std::string& CommentForWriting();
    void DropComment();

    static DataNode* ItemsOf(const Block* block)
    {
        return reinterpret_cast<DataNode*>(reinterpret_cast<char*>(const_cast<Block*>(block)) + kHeader);
    }
    DataNode* Items() const { return ItemsOf(Blk()); }
    // Defined in DataNode.h.
    static uint32_t CapacityOf(const Block* block);
    // Sets the size and, below the capacity, writes it into the free slot.
    static void SetSize(Block* block, size_t size, size_t capacity);
    static void Construct(DataNode* slot, const DataNode& node);
    static void Construct(DataNode* slot, DataNode&& node);
    // Room for `count` more after `at`, elements from `at` moved up (not yet
    // counted in the size). Gives the capacity, whose mark the move may have
    // overwritten.
    size_t OpenGap(size_t at, size_t count);
    void Grow(size_t minimum);
    // reserve() for a list with a block or a comment.
    void ReserveHeld(size_t count);
    DataNode& AppendGrowing();
    static Block* Allocate(size_t capacity);
    static void Deallocate(Block* block);
    // What freeing a whole subtree hands on: names and arena blocks are
    // given back in batches.
    struct Freeing {
        NodeName::Releaser names;
        NodeArena::Returner blocks;
    };
    // Destroys the children and their block; the comment stays.
    void Free();
    // The children, then the comment.
    void FreeAll();
    // clear() and FreeAll() for a whole subtree, its names dropped through
    // one releaser and its arena blocks given back through one returner.
    void ClearWith(Freeing& freeing);
    // Destroys the block's elements, leaving the block as it is.
    static void DestroyItems(Block* block, Freeing& freeing);
    void FreeAllWith(Freeing& freeing);

    Block* m_block { nullptr };
};

// Appends node after node to one list with the end and the room kept in
// the appender (in registers: all of it is inlined, and nothing out of line
// is handed the appender, or it would live on the stack) and the
// list's size written back by Sync: a reader appends most of its nodes into
// room that is there, and reading the size and the room from the block and
// writing both back was a good part of the work per node. Until Sync, or the
// appender's end, the list's own size is stale: nothing else may read or
// change the list meanwhile (the nodes appended may be filled, and their
// children read, as they are not part of the list's header).
class NodeList::Appender {
public:
    explicit Appender(NodeList& list)
        : m_list(list)
    {
        Load();
    }
    ~Appender() { Sync(); }
    Appender(const Appender&) = delete;
    Appender& operator=(const Appender&) = delete;

    // Whether one more fits without growing.
    bool HasRoom() const { return m_next != m_limit; }
    // The list's size, counting what was appended.
    // These two are defined in DataNode.h, where the element is complete.
    size_t size() const;
    DataNode& Append();
    // Writes the size into the list: before anything else reads or changes
    // it, after which Load takes it up again.
    void Sync();
    void Load();

private:
    NodeList& m_list;
    Block* m_block { nullptr };
    // The next free slot and the end of the room (both null without a block).
    DataNode* m_next { nullptr };
    DataNode* m_limit { nullptr };
};
