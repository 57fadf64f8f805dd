#pragma once

#include <string>

// The log a --verbose run writes: one line per note, with the local time,
// into one file readable by the user alone. Notes that would otherwise be
// said on every start (a font stood in for another, the folders in use) go
// only here. Nothing is written while no log is open. Any thread.

// Opens (appends to) the log; a log past 1 MiB is moved to PATH.1 first.
// False when the file cannot be opened.
bool OpenVerboseLog(const std::string& path);
void CloseVerboseLog();
bool VerboseLogOpen();
void VerboseLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
