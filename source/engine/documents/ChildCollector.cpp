#include "engine/documents/ChildCollector.h"

#include "engine/documents/DataNode.h"

#include <iterator>

namespace {

constexpr size_t kLevelCount = DataNode::kMaxDepth + 3;
// What the thread keeps after a parse, in nodes: a list that grew beyond the
// first limit is released, and so is every list past the second in total.
constexpr size_t kKeptCapacity = 4096;
constexpr size_t kKeptTotal = 16384;

} // namespace

ChildCollector::ChildCollector()
{
    static thread_local std::vector<NodeList> shared;
    static thread_local bool sharedInUse = false;
    if (!sharedInUse) {
        sharedInUse = true;
        m_inUse = &sharedInUse;
        m_lists = &shared;
    } else {
        m_lists = &m_own; // a parse inside a parse on the same thread
    }
    if (m_lists->size() < kLevelCount)
        m_lists->resize(kLevelCount);
}

ChildCollector::~ChildCollector()
{
    size_t kept = 0;
    for (int level = 0; level <= m_deepest; ++level) {
        NodeList& list = (*m_lists)[static_cast<size_t>(level)];
        list.clear();
        // A list from the parse's arena would keep its slab after the parse.
        if (list.FromArena() || list.capacity() > kKeptCapacity || kept + list.capacity() > kKeptTotal)
            NodeList().swap(list);
        kept += list.capacity();
    }
    if (m_inUse)
        *m_inUse = false;
}

void ChildCollector::MoveIntoHeld(int level, DataNode& node)
{
    NodeList& collected = At(level);
    NodeList& children = node.children;
    const size_t count = collected.size();
    if (count == 0)
        return;
    if (children.empty() && collected.capacity() <= 2 * count) {
        // The node takes the list as it is: nothing is moved, and at most
        // half of it is spare.
        children.swap(collected);
        if (count <= kSiblingReserve)
            collected.reserve(count);
        return;
    }
    // Appended to what the node has, or moved into an exact list when the
    // collected one is more than twice too large; then the level's list is
    // made again at this size, for the next sibling of the same shape.
    const bool fresh = children.empty();
    children.reserve(children.size() + count);
    children.insert(children.end(), std::make_move_iterator(collected.begin()), std::make_move_iterator(collected.end()));
    collected.clear();
    if (fresh) {
        NodeList().swap(collected);
        if (count <= kSiblingReserve)
            collected.reserve(count);
    }
}
