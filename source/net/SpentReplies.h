#pragma once

#include "engine/core/RefCountable.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

// Reply bytes a request is done with, on their way back to the thread that
// allocated them. glibc's free of a block another thread's arena holds takes
// that arena's lock, so a frame thread freeing the HTTP worker's replies
// waits whenever the worker is descheduled inside malloc; instead the frame
// thread gives the bytes here and the worker frees them on its next turn.
//
// Ownership: given bytes belong to this list until Free (or Close) frees them
// on the calling thread; after Close, bytes given are freed at once by the
// giver (the worker is gone). The list lives as long as any request still
// holding such bytes (a reference each), so it may outlive its worker.
//
// Threads: Give on any thread; Free and Close on the allocating thread.
class SpentReplies : public RefCountable {
public:
    void Give(std::vector<uint8_t>&& bytes);
    // Frees every block given so far.
    void Free();
    // Frees what waits, and from now on every Give frees at once.
    void Close();
    // Blocks given and not yet freed.
    size_t Waiting() const;

private:
    mutable std::mutex m_lock;
    // Under m_lock.
    std::vector<std::vector<uint8_t>> m_given;
    bool m_closed { false };
    // The allocating thread's: what Free takes from m_given, so the two
    // lists trade their storage and neither is freed by the wrong thread.
    std::vector<std::vector<uint8_t>> m_freeing;
};
