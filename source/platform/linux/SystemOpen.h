#pragma once

#include <string>

// Opens an address in the desktop's handler: xdg-open started through
// posix_spawnp with the address as its one argument, no shell. Only http,
// https and mailto addresses are opened; anything else (file paths, other
// schemes, text starting with "-") is refused. True when the launch started.
bool OpenAddressWithSystem(const std::string& address);
// Whether OpenAddressWithSystem would hand the address on.
bool IsOpenableAddress(const std::string& address);

// Opens a file the program itself downloaded (a checked update package) with
// the desktop's handler, the same way: only a regular file inside `folder`
// (both resolved, no way out through ".." or links) is handed on.
bool OpenDownloadedFile(const std::string& path, const std::string& folder);
