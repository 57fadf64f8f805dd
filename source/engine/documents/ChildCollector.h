#pragma once

#include "engine/documents/DataNode.h"
#include "engine/documents/NodeList.h"

#include <cstddef>
#include <vector>

class DataNode;

// Children being read, collected in one list per nesting level before they
// move into their node: a node with no children yet takes the list whole (no
// element is moved), so reading is linear however long an array is. Small
// lists are made again at the size of the last one, for the next sibling of
// the same shape, and (unless cut from the parse's NodeArena) reused by the
// next parse on the same thread. A parse at nesting level L
// collects into At(L) and calls MoveInto(L, node) when the node is complete;
// its children's parses use level L + 1.
class ChildCollector {
public:
    ChildCollector();
    ~ChildCollector();
    ChildCollector(const ChildCollector&) = delete;
    ChildCollector& operator=(const ChildCollector&) = delete;

    // Levels 0 to DataNode::kMaxDepth + 2.
    NodeList& At(int level)
    {
        if (level > m_deepest)
            m_deepest = level;
        return (*m_lists)[static_cast<size_t>(level)];
    }
    // Appends the level's list to the node's children and empties it. The
    // usual case (a node without children taking a list that fits it) is
    // inlined into the reader.
    void MoveInto(int level, DataNode& node);

    // Lists handed whole to their node are made again at their size for the
    // next sibling up to this size: a long array has no sibling worth a
    // second list as long.
    static constexpr size_t kSiblingReserve = 4096;

private:
    // What MoveInto leaves: children already there, or a list far too large.
    void MoveIntoHeld(int level, DataNode& node);

    std::vector<NodeList> m_own;
    std::vector<NodeList>* m_lists { nullptr };
    bool* m_inUse { nullptr };
    // The deepest level this parse used: the lists below it are the only ones
    // to empty afterwards (a small reply touches two or three of the 259).
    int m_deepest { -1 };
};

inline void ChildCollector::MoveInto(int level, DataNode& node)
{
    NodeList& collected = At(level);
    const size_t count = collected.size();
    if (count == 0)
        return;
    // The node takes the list as it is: nothing is moved, and at most half
    // of it is spare.
    if (node.children.empty() && count <= kSiblingReserve && collected.capacity() <= 2 * count) {
        node.children.swap(collected);
        collected.reserve(count);
        return;
    }
    MoveIntoHeld(level, node);
}
