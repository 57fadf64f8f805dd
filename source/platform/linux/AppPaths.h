#pragma once

#include <string>

// Where the program's folders are. The resource folder ("media") is the one
// given (option or STOCKCLIENT_MEDIA), else the first "media" folder holding
// "string.txt" beside the executable or in a folder above it, or the
// installed "share/stockclient/media" of such a folder. Documents and
// caches are "stockclient" folders in the XDG data and cache folders
// (STOCKCLIENT_DOCUMENTS overrides the documents folder); both are made when
// missing. The settings folder is "stockclient" in the XDG config folder,
// made only when a settings file moves into it.
// Empty when nothing fits.
std::string FindResourceFolder(const std::string& executablePath, const std::string& given);
std::string DocumentsFolder();
std::string CachesFolder();
std::string SettingsFolder();
// "stockclient" in the XDG state folder (~/.local/state): the verbose log.
std::string StateFolder();

// Moves the settings file an earlier version kept in the documents folder
// into the settings folder, unless one is there already. False, with the
// reason, when it is there and cannot be moved.
bool MoveSettingsFromDocuments(const std::string& documents, const std::string& settings, const char* fileName,
    std::string& error);
