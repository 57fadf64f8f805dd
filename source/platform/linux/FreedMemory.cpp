#include "platform/linux/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void GiveFreedMemoryBack()
{
#if defined(__GLIBC__)
    // 0: keep no slack at the top; free pages inside the arenas go back too.
    malloc_trim(0);
#endif
}
