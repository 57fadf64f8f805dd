/*
 * Decides which addresses may go to the system browser and formats the date of a news row.
 * OpenWebLink asks IsWebLink first, so a refused address never reaches the browser call. Nothing
 * here keeps state between calls.
 */
#include "screens/information/InformationLinks.h"

#include "screens/frame/MainFrameUI.h"

#include <cctype>
#include <cstdio>

namespace information_links {

namespace {

// The prefix must be in lower case, since only the characters of the text are lowered.
bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

} // namespace

bool IsWebLink(const std::string& url)
{
    return (StartsWithNoCase(url, "https://") && url.size() > 8) ||
           (StartsWithNoCase(url, "http://") && url.size() > 7);
}

bool OpenWebLink(const std::string& url)
{
    return IsWebLink(url) && OpenInSystemBrowser(url);
}

std::string NewsDateCell(const std::string& stamp)
{
    // Read digit by digit so that a short or malformed stamp leaves the
    // remaining parts at 0 instead of reading past them.
    int parts[3] = { 0, 0, 0 };
    const size_t widths[3] = { 4, 2, 2 };
    size_t at = 0;
    for (int k = 0; k < 3; ++k) {
        int value = 0;
        size_t n = 0;
        while (n < widths[k] && at < stamp.size() && std::isdigit(static_cast<unsigned char>(stamp[at]))) {
            value = value * 10 + (stamp[at] - '0');
            ++n;
            ++at;
        }
        // A part without digits ends the reading: "2024-05" gives "2024/00/00", because the dash
        // stops the month.
        if (n == 0)
            break;
        parts[k] = value;
    }
    char cell[32];
    std::snprintf(cell, sizeof cell, "%04d/%02d/%02d", parts[0], parts[1], parts[2]);
    return cell;
}

} // namespace information_links
