/*
 * Searches, cleans, copies and compares short texts such as id lists, version numbers and video
 * addresses. The helpers keep no state and mostly stand alone; IsAppVersionOlder passes the
 * program's own version to IsVersionOlder, and an id found by ExtractVideoId is the kind of text
 * VideoThumbnailUrl expects.
 */
#include "globalfunc/TextHelpers.h"

#include "engine/core/BuildInfo.h"
#include "engine/documents/JsonParser.h"
#include "engine/text/IntSplitter.h"
#include "engine/text/TextEncoding.h"

#include <algorithm>
#include <cstdint>

bool CommaListHasId(const std::string& list, const std::string& id)
{
    // Without this an empty id would match the empty item in a list such as "1,,2".
    if (id.empty())
        return false;
    size_t start = 0;
    // The end position itself is allowed, so the last item is handled like the others; the step
    // past it then ends the loop.
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        size_t first = start, last = end;
        while (first < last && (list[first] == ' ' || list[first] == '\t'))
            ++first;
        while (last > first && (list[last - 1] == ' ' || list[last - 1] == '\t'))
            --last;
        // The whole trimmed item must match, so "12" is not found in "112, 123". The id itself is
        // not trimmed.
        if (list.compare(first, last - first, id) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

bool IsAsciiAlphanumeric(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        int length = Utf8CharLengthAt(text, i);
        if (length != 1)
            return false;
        unsigned char c = static_cast<unsigned char>(text[i]);
        bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!alphanumeric)
            return false;
        ++i;
    }
    // An empty text has no character to refuse and passes too.
    return true;
}

bool RemoveChar(std::string& text, char ch)
{
    size_t before = text.size();
    // remove only moves the kept characters forward and returns their new end; erase then cuts off
    // the leftover tail.
    text.erase(std::remove(text.begin(), text.end(), ch), text.end());
    return text.size() != before;
}

bool FindInt(int value, const std::vector<int>& list)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool CopyText(const std::string& source, std::string& out, bool unescape)
{
    // An empty source leaves out with its earlier content, so the result tells whether anything
    // was copied.
    if (source.empty())
        return false;
    out = unescape ? JsonUnescape(source) : source;
    return true;
}

bool IsVersionOlder(const std::string& appVersion, const std::string& version)
{
    IntSplitter app(appVersion, '.'), given(version, '.');
    size_t parts = std::max(app.Count(), given.Count());
    // Sign of sum(app[i] - given[i]) x 100^(parts - 1 - i), by Horner's rule.
    // Once the running difference outweighs anything the remaining parts can
    // add, its sign is final: it is held at that size so nothing overflows.
    const int64_t kDecided = int64_t(1) << 40;
    int64_t difference = 0;
    for (size_t i = 0; i < parts; ++i) {
        // A missing part counts as 0, which makes "2.1" and "2.1.0" equal.
        int64_t a = i < app.Count() ? app[i] : 0;
        int64_t g = i < given.Count() ? given[i] : 0;
        // For "2.9.5" against "2.10.0" the difference runs 0, -1, -95, so the first is older
        // although its last part is larger.
        difference = difference * 100 + (a - g);
        difference = std::clamp(difference, -kDecided, kDecided);
    }
    return difference < 0;
}

bool IsAppVersionOlder(const std::string& version)
{
    // The version text the device-information service reports.
    return IsVersionOlder(std::string(GetAppVersion()) + GetAppVersionSuffix(), version);
}

namespace {

const char kVideoHost[] = "youtube.com";
const char kShortLinkHost[] = "youtu.be/";
const char kThumbnailBase[] = "https://img.youtube.com/vi/";

} // namespace

std::string ExtractVideoId(const std::string& address)
{
    size_t start = std::string::npos;
    if (address.find(kVideoHost) != std::string::npos) {
        // The "v=" mark is tried first, and the embed path only when it is absent. An address on
        // this host with neither gives an empty id.
        size_t at = address.find("v=");
        if (at != std::string::npos) {
            start = at + 2;
        } else if ((at = address.find("/embed/")) != std::string::npos) {
            start = at + 7;
        }
    } else {
        // For the short form the id follows the host directly; sizeof counts the terminating zero,
        // hence the 1 taken off. "youtu.be/abc-1?t=5" gives "abc-1", as the '?' ends the scan
        // below.
        size_t at = address.find(kShortLinkHost);
        if (at != std::string::npos)
            start = at + sizeof kShortLinkHost - 1;
    }
    if (start == std::string::npos)
        return {};
    size_t end = start;
    while (end < address.size()) {
        unsigned char c = static_cast<unsigned char>(address[end]);
        bool allowed = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-';
        if (!allowed)
            break;
        ++end;
    }
    return address.substr(start, end - start);
}

std::string VideoThumbnailUrl(const std::string& videoId) { return kThumbnailBase + videoId + "/hqdefault.jpg"; }

int32_t DigitsAt(const std::string& text, size_t at, size_t count)
{
    int32_t value = 0;
    // Stops at the first character that is no digit or at the end of the text, so "2024/05/06"
    // read at 5 for 2 gives 5. No digits also give 0, and up to nine digits fit the result.
    for (size_t i = at; i < text.size() && i < at + count && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}
