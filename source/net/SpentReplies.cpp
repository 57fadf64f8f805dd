/*
 * Collects byte blocks under a lock and swaps the whole list out before freeing it, so Give is
 * held up only briefly.
 */
#include "net/SpentReplies.h"

#include <utility>

void SpentReplies::Give(std::vector<uint8_t>&& bytes)
{
    std::vector<uint8_t> dropped;
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_closed)
        dropped = std::move(bytes); // freed here, after the lock
    else if (bytes.capacity() != 0)
        m_given.push_back(std::move(bytes));
}

void SpentReplies::Free()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_given.empty())
            return;
        // m_freeing is empty here but keeps its storage, which m_given takes over for the next
        // blocks.
        m_freeing.swap(m_given);
    }
    // Outside the lock: the giver never waits for the frees.
    m_freeing.clear();
}

void SpentReplies::Close()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_closed = true;
        m_freeing.swap(m_given);
    }
    m_freeing.clear();
    m_freeing.shrink_to_fit();
}

size_t SpentReplies::Waiting() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_given.size();
}
