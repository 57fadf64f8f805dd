#pragma once

#include <functional>
#include <string>

class CustomUI;

// A small text report of what the main window shows, for tests that drive
// the program from outside: off unless the environment variable
// VC_STATE_REPORT names a file, which is then rewritten (atomically) about
// once a second with lines
//     screens: <class names of the visible screens, in list order>
//     active: <class name of the active screen>
//     page: <class name of the main frame's shown page>
//     message: <text of a visible message box>       (one line per box)
//     code: <the shown page's current stock code>    (when the page has one)
//     quote: <the shown page's quote text>           (when the page has one)
// No secret is written: edits are not read. Main thread only.
struct StateReportHooks {
    // Fills the current code and quote text of a shown page; unset: neither
    // line is written.
    std::function<void(CustomUI* page, std::string& code, std::string& quote)> describePage;
};
StateReportHooks& GetStateReportHooks();

// Writes the report when one is asked for and a second has passed since the
// last one (call once per pass of the main loop).
void TickStateReport();
// The report's text now (for tests).
std::string StateReportText();
