#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CustomUI;
class UI;
class UIManager;

// A small text report of what the main window shows, for tests that drive
// the program from outside: off unless the environment variable
// VC_STATE_REPORT names a file, which is then rewritten (atomically) about
// once a second with lines
//     screens: <class names of the visible screens, in list order>
//     hidden: <class names of the screens made but not shown, in list order>
//     active: <class name of the active screen>
//     screen-state: <class name> <what a shown screen of the window says
//               it shows> (one line per screen that says it; the trading
//               screen: its last order command, never the account)
//     page: <class name of the main frame's shown page>
//     analysis: <class name of the analysis screen the shown page shows>
//               (when it shows one; for the market page, the screen under
//               its page buttons)
//     analysis-state: <what that screen says it shows> (when it says it;
//               "key=value" words, e.g. the signal list's row count)
//     message: <text of a visible message box>       (one line per box)
//     code: <the shown page's current stock code>    (when the page has one)
//     quote: <the shown page's quote text>           (when the page has one)
//     quote-age: <whole seconds since the shown page's stock last had a
//           quote body over its feed>           (when it had one)
//     frames: <frames the main window drew and showed so far>
//     origin: <x> <y>   the shown page's top left corner in window pixels
//     rows: <code>@<x>,<y> ...   the stock-list rows the member sees and can
//           click, with the middle of each in window pixels (when the page
//           has a list)
//     buttons: <name>@<x>,<y> ...   the buttons of that analysis screen a
//           member can click (when it has any)
//     menu: <index>@<x>,<y> ...   the main frame's menu buttons a member
//           can click, by index
//     frame: <name>@<x>,<y> ...   the main frame's other buttons a member
//           can click (title and tool bars), by name
//     tabs: <class>@<x>,<y> ...   the analysis tabs of the shown page a
//           member can click (when it has tabs)
//     detached: <type> <class names of its visible screens>
//                                          (one line per detached window)
//     pool: <the profile's watch-list pool text (JSON), on one line>
//     feeds: <client class>=<clients>/<live subscriptions> ...
//     subscribed: <destination> ...   every live subscription of every feed
//           client, sorted (a destination two clients hold shows twice)
//     labels: <main|detached type> <class> <name>=<text>\t...   the texts
//           of a visible screen's visible labels, buttons and markup viewers
//           (without markup, at most 200 bytes each), by control name (a
//           control without one by its container's), tab-separated (one line
//           per screen that shows any; after the main window's lines, each
//           detached window's)
//     outside: <main|detached type> <class> <x>,<y> <w>x<h> in <W>x<H>
//           a visible screen whose area leaves its window
//     drawn: <text>\t...   the texts the main window's last drawn frame
//           drew, each once (at most 400): labels and what screens draw by
//           hand (chart axes and captions, list cells)
//     placed: <x>,<y>,<rrggbb>,<text>\t...   every text of that frame (at
//           most 3000) in drawing order, with its top left corner in the
//           window's design pixels and its colour
//     area: <main|detached type> <class> <x>,<y> <w>x<h>   each visible
//           screen's place (after the window's labels lines)
// A screen that only stands in for one not built yet is named
// "placeholder:<class name>", so the report never passes it for the real
// one. No secret is written: edits are not read. Main thread only.
struct StateReportHooks {
    // Fills the current code and quote text of a shown page; unset: neither
    // line is written.
    std::function<void(CustomUI* page, std::string& code, std::string& quote)> describePage;
    // Seconds since the shown page's stock had a quote over its feed; -1
    // (or unset): none, and no line.
    std::function<int64_t(CustomUI* page)> quoteAgeSeconds;
    // The rows a shown page's stock list shows ("<code>@<x>,<y>"); unset or
    // without a list: no line.
    std::function<void(CustomUI* page, std::vector<std::string>& rows, bool& hasList)> visibleRows;
    // The analysis screen a shown page shows under its tabs, or null.
    std::function<CustomUI*(CustomUI* page)> shownAnalysis;
    // The analysis tabs a shown page offers ("<class>@<x>,<y>", the middle
    // of each button a member can click, in window pixels).
    std::function<void(CustomUI* page, std::vector<std::string>& tabs)> visibleTabs;
};
StateReportHooks& GetStateReportHooks();

// Writes the report when one is asked for and a second has passed since the
// last one (call once per pass of the main loop).
void TickStateReport();
// The report's text now: of the main window, or of the screens of
// `manager` (for tests).
std::string StateReportText();
std::string StateReportText(UIManager* manager);
// A screen's name in the report (placeholders marked); empty for null.
std::string StateReportName(const UI* screen);
