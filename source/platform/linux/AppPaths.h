#pragma once

#include <string>

// Where the program's folders are. The resource folder ("media") is the one
// given (option or STOCKCLIENT_MEDIA), else the first "media" folder holding
// "string.txt" beside the executable or in a folder above it. Documents and
// caches are "stockclient" folders in the XDG data and cache folders
// (STOCKCLIENT_DOCUMENTS overrides the documents folder); both are made when
// missing. Empty when nothing fits.
std::string FindResourceFolder(const std::string& executablePath, const std::string& given);
std::string DocumentsFolder();
std::string CachesFolder();
