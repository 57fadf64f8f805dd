#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>
#include <vector>

// Small helpers around desktop tools the platform layer calls (xclip,
// zenity, xdg-open): always one program with its own arguments, never a
// shell. Any thread; nothing shared.

// True when `program` is an executable file in one of the PATH folders.
bool IsOnPath(const std::string& program);

// Runs argv[0] (looked up on PATH) with argv, standard input from /dev/null,
// standard error discarded. Its standard output is collected into `output`
// (unless null) up to `outputCap` bytes; more is a failure. Waits at most
// `timeoutMs` and kills the child after that. True when the program ran,
// ended in time with exit status 0 and stayed under the cap.
bool RunProgram(const std::vector<std::string>& argv, std::string* output, size_t outputCap, int timeoutMs);

// The program's children are reaped one pid at a time, each by the owner that
// started it; nothing waits for "any child". A pid reaped is never signalled
// again, so a pid the system has handed to another process is never hit.

enum class ChildState {
    Running, // still running (or stopped)
    Ended,   // it ended and is now reaped; `status` holds its wait status
    Gone,    // not a child of ours (already reaped): as good as ended, never signal it
};
// Reaps `pid` when it has ended; never blocks. Any thread.
ChildState ReapChild(pid_t pid, int* status = nullptr);
// Whether `pid` is a child of ours not yet reaped (running, or ended and
// waiting): its pid and process group cannot belong to anyone else, so it
// may be signalled. Reaps nothing.
bool IsUnreapedChild(pid_t pid);

// A child nobody waits for (the system opener, the browser launcher): kept in
// one list and reaped by ReapLaunchedChildren once it ends. Any thread.
void KeepLaunchedChild(pid_t pid);
// Reaps the kept children that have ended; how many are still running.
size_t ReapLaunchedChildren();
