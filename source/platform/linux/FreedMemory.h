#pragma once

// Hands the pages that freed heap memory leaves behind back to the system.
// glibc keeps what a closed window freed in its arenas: the window's screens,
// pictures and GL buffers are freed, but a few live allocations between them
// keep the arenas from shrinking, so without this the program stays as large
// as it was with the window open. Costs a walk over the arenas (well under a
// frame): call it after a window closes, not every frame. Main thread.
void GiveFreedMemoryBack();
