#pragma once

#include <string>

// Addresses that come from the servers (news links, article and research
// links) leave the program only as http or https addresses, and only through
// the browser hook of the main frame, never through a shell.
namespace information_links {

// True for "http://..." or "https://..." with something after the scheme
// (the scheme in any case).
bool IsWebLink(const std::string& url);

// Hands a web link unchanged to the system browser; false for any other
// address or when the browser could not be started.
bool OpenWebLink(const std::string& url);

// The date cell "YYYY/MM/DD" of a news time stamp of fourteen digits
// (year, month, day, hour, minute, second); parts that cannot be read are 0.
std::string NewsDateCell(const std::string& stamp);

} // namespace information_links
