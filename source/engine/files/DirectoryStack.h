#pragma once

struct RefMutex;

// Saves and restores the current directory of the calling thread around
// loading one file whose references are relative to its own folder:
//   PushDirectory(); name = ChangeToFileDirectory(path); open name ...; PopDirectory();
// While the current file system is not thread-safe (none is) the directory
// lock stays held from the push to its pop, so such loads run one at a time.
// The lock is recursive: nested loads on one thread push and pop again.
void PushDirectory();
void PopDirectory();

// The directory lock itself (for code that must wait for loads to finish).
RefMutex* DirectoryLock();
