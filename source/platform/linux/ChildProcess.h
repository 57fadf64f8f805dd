#pragma once

#include <cstddef>
#include <string>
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
