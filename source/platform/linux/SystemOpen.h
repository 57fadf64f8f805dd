#pragma once

#include <string>

// Opens an address in the desktop's handler: xdg-open started through
// posix_spawnp with the address as its one argument, no shell. Only http,
// https and mailto addresses are opened; anything else (file paths, other
// schemes, text starting with "-") is refused. True when the launch started.
bool OpenAddressWithSystem(const std::string& address);
// Whether OpenAddressWithSystem would hand the address on.
bool IsOpenableAddress(const std::string& address);
