#include "platform/linux/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Main thread only, as the functions that use it.
bool g_askedAfterTick = false;

} // namespace

void GiveFreedMemoryBack()
{
#if defined(__GLIBC__)
    // 0: keep no slack at the top; free pages inside the arenas go back too.
    malloc_trim(0);
#endif
}

void GiveFreedMemoryBackAfterTick()
{
    g_askedAfterTick = true;
}

void GiveFreedMemoryBackIfAsked()
{
    if (!g_askedAfterTick)
        return;
    g_askedAfterTick = false;
    GiveFreedMemoryBack();
}
