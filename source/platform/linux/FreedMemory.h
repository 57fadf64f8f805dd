#pragma once

// Hands the pages that freed heap memory leaves behind back to the system.
// glibc keeps what a closed window freed in its arenas: the window's screens,
// pictures and GL buffers are freed, but a few live allocations between them
// keep the arenas from shrinking, so without this the program stays as large
// as it was with the window open. Costs a walk over the arenas (well under a
// frame): call it after a window closes, not every frame. Main thread.
void GiveFreedMemoryBack();

// The same once the screens released now are deleted: the screen manager
// deletes released screens at the end of its update, so this waits for the
// main form's next tick (GiveFreedMemoryBackIfAsked). For the main frame
// released at a sign-out or a product switch, with every page it kept.
// Main thread.
void GiveFreedMemoryBackAfterTick();
// Gives the memory back when GiveFreedMemoryBackAfterTick asked for it since
// the last call. The main form calls it after each tick. Main thread.
void GiveFreedMemoryBackIfAsked();
