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
    static thread_local std::vector<std::vector<DataNode>> shared;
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
        std::vector<DataNode>& list = (*m_lists)[static_cast<size_t>(level)];
        list.clear();
        if (list.capacity() > kKeptCapacity || kept + list.capacity() > kKeptTotal)
            std::vector<DataNode>().swap(list);
        kept += list.capacity();
    }
    if (m_inUse)
        *m_inUse = false;
}

void ChildCollector::MoveInto(int level, DataNode& node)
{
    std::vector<DataNode>& collected = At(level);
    std::vector<DataNode>& children = node.children;
    const size_t count = collected.size();
    if (count == 0)
        return;
    // Siblings at one level usually have the same shape (rows of a reply):
    // when the list is about full, the node takes it as it is and the level
    // starts a new one of the same size, so nothing is moved twice.
    if (children.empty() && collected.capacity() - count <= count / 4) {
        children.swap(collected);
        collected.reserve(count);
        return;
    }
    const bool fresh = children.empty();
    children.reserve(children.size() + count);
    children.insert(children.end(), std::make_move_iterator(collected.begin()), std::make_move_iterator(collected.end()));
    collected.clear();
    if (fresh) {
        // Fit the list to this shape, so the next sibling can take it whole.
        std::vector<DataNode>().swap(collected);
        collected.reserve(count);
    }
}
