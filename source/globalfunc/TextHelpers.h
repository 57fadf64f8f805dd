#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// True when every displayed character is an ASCII letter or digit (an empty
// text is true; a malformed byte counts as one other character).
bool IsAsciiAlphanumeric(const std::string& text);
// Removes every occurrence of `ch`; true when there was one.
bool RemoveChar(std::string& text, char ch);
bool FindInt(int value, const std::vector<int>& list);
// True when `id` equals one whole entry of a comma-separated list ("903" is
// in "901,903" but not in "1903"); blanks around an entry are ignored. An
// empty id is in no list.
bool CommaListHasId(const std::string& list, const std::string& id);
// False for an empty source (output unchanged); else the output receives the
// source, JSON-unescaped when `unescape` is set.
bool CopyText(const std::string& source, std::string& out, bool unescape);
// The digits of text[at, at + count) as a number, read up to the first other
// character (0 when there is none). Reads in place: record keys are read by
// the thousand.
int32_t DigitsAt(const std::string& text, size_t at, size_t count);

// True when the application's version ("6.29.1" and its suffix) is older than
// the given dotted version. Parts weigh 100 to the power of their place from
// the right, so missing trailing parts count as 0 and parts of 100 or more
// carry left. An empty text is never newer.
bool IsAppVersionOlder(const std::string& version);
// The same against a given application version.
bool IsVersionOlder(const std::string& appVersion, const std::string& version);

// The identifier of a video from its watch, embed or short-link address;
// empty when the address is none of those.
std::string ExtractVideoId(const std::string& address);
std::string VideoThumbnailUrl(const std::string& videoId);
