#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>

class DataNode;

// A node's children: a vector of DataNode in one pointer. The size, the
// capacity and the find cursor live in front of the elements, in the same
// block, so a leaf (most nodes) holds nothing but a null pointer. Reads and
// grows like std::vector<DataNode> (references are invalidated the same way);
// copies are deep.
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
        : m_block(other.m_block)
    {
        other.m_block = nullptr;
    }
    NodeList(std::initializer_list<DataNode> nodes);
    ~NodeList();
    NodeList& operator=(const NodeList& other);
    NodeList& operator=(NodeList&& other) noexcept;
    NodeList& operator=(std::initializer_list<DataNode> nodes);

    size_t size() const { return m_block ? m_block->size : 0; }
    size_t capacity() const { return m_block ? m_block->capacity : 0; }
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

    void reserve(size_t count);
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
        Block* block = m_block;
        m_block = other.m_block;
        other.m_block = block;
    }
    // Drops spare capacity.
    void shrink_to_fit();

    // The cursor of DataNode::FindChild and NextChild: -1 without children.
    int32_t Cursor() const { return m_block ? m_block->cursor : -1; }
    void SetCursor(int32_t cursor)
    {
        if (m_block)
            m_block->cursor = cursor;
    }

private:
    struct Block {
        uint32_t size;
        uint32_t capacity;
        int32_t cursor;
        uint32_t spare;
    };
    static constexpr size_t kHeader = sizeof(Block);

    DataNode* Items() const
    {
        return reinterpret_cast<DataNode*>(reinterpret_cast<char*>(m_block) + kHeader);
    }
    static void Construct(DataNode* slot, const DataNode& node);
    static void Construct(DataNode* slot, DataNode&& node);
    // Room for `count` more after `at`, elements from `at` moved up (not yet
    // counted in the size).
    void OpenGap(size_t at, size_t count);
    void Grow(size_t minimum);
    DataNode& AppendGrowing();
    static Block* Allocate(size_t capacity);
    static void Deallocate(Block* block);
    void Free();

    Block* m_block { nullptr };
};
