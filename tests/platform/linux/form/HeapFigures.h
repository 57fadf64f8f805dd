#pragma once

// What the memory tests of the shell measure: the live heap and the
// process's resident size, in this same process.
#include <unistd.h>

#include <cstddef>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
#define VC_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VC_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(VC_ADDRESS_SANITIZER)
// The address sanitizer's allocator (its header does not come with every
// compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

// Bytes in live heap blocks.
inline size_t LiveHeap()
{
#if defined(VC_ADDRESS_SANITIZER)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// Bytes of the process in memory.
inline size_t Resident()
{
    std::ifstream statm("/proc/self/statm");
    size_t total = 0, resident = 0;
    statm >> total >> resident;
    return resident * size_t(sysconf(_SC_PAGESIZE));
}

struct HeapFigures {
    size_t live;
    size_t resident;
};

inline HeapFigures MeasureHeap()
{
    return { LiveHeap(), Resident() };
}

constexpr size_t kMiB = 1024 * 1024;
