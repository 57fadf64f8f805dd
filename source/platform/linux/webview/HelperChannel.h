#pragma once

#include <functional>
#include <string>

// The helper's end of the pipe: lines from the client on standard input
// (watched by the GLib main loop), lines to the client on standard output.
namespace helper {

using CommandHandler = std::function<void(const std::string& verb, const std::string& argument)>;

// Moves the channel off file descriptor 1 before anything else runs.
void TakeOutput();
// Watches standard input; the handler gets each line, and the main loop
// quits when the client closes its end; a line longer than webview::kMaxLine
// ends the helper at once with webview::kOverlongLineExit.
void WatchInput(CommandHandler handler);
void Send(const std::string& verb, const std::string& argument = std::string());

} // namespace helper
