#pragma once

#include <cstdint>
#include <string>

// What the program is started with.
struct AppOptions {
    std::string executablePath;
    std::string resourcePath; // empty: found (AppPaths.h)
    std::string settingsPath; // empty: the default settings file
    int32_t width { 0 }; // window size in points; 0: from the screen
    int32_t height { 0 };
    // Writes the first drawn frame to this PNG file.
    std::string captureFile;
    // Prints a line per engine event on standard output, with text entry on.
    bool traceInput { false };
    // A Taiwan time (seconds since the epoch) the program's clock starts
    // from, running on from there, to agree with a service that keeps a fixed
    // day and time; 0: the wall clock.
    int64_t clock { 0 };
    // How many times faster than real time that clock runs, to keep pace
    // with a service whose market runs faster (the soak's simulated day).
    double clockSpeed { 1 };
    // --help or --version: print and end, nothing started.
    bool help { false };
    bool version { false };
    // Writes a log under the XDG state folder (AppPaths.h, VerboseLog.h).
    bool verbose { false };
};

union SDL_Event;

// Hands one SDL event to the form of its window (a quit ends the
// application through QuitApplication).
void DispatchEvent(const SDL_Event& event);

// Reads the options; false with a message for an unknown or malformed one.
bool ParseAppOptions(int argc, char** argv, AppOptions& options, std::string& error);

// What --help and --version print.
std::string AppUsage();
std::string AppVersionLine();

// Why the program cannot show a window here, before anything is started:
// neither DISPLAY nor WAYLAND_DISPLAY names a display (and no SDL video
// driver is named). Empty when there may be one.
std::string MissingDisplayReason();

// Opens the main window, runs start-up, the event and frame loop and, on
// every way out (the main window closed, a quit from the window manager,
// SIGTERM, SIGINT), the shut-down. The process's exit status.
int RunApplication(const AppOptions& options);
