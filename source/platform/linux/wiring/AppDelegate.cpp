#include "platform/linux/wiring/AppDelegate.h"

#include "engine/core/BuildInfo.h"
#include "engine/core/VerboseLog.h"
#include "engine/files/iosFileSystem.h"
#include "engine/settings/ServiceConstants.h"
#include "engine/settings/ServiceSettings.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/display/DisplayRect.h"
#include "graphics/display/Redraw.h"
#include "platform/linux/AppPaths.h"
#include "platform/linux/AppShell.h"
#include "platform/linux/DataCenterWiring.h"
#include "platform/linux/wiring/FirstScreens.h"
#include "platform/linux/wiring/FrameWiring.h"
#include "platform/linux/GameForm.h"
#include "platform/linux/ImageFileDialogImp.h"
#include "platform/linux/OpenGLView.h"
#include "platform/linux/RealtimeFeeds.h"
#include "platform/linux/SoftKeyboardDelegate.h"
#include "platform/linux/StartupWarmUp.h"
#include "platform/linux/X11Errors.h"
#include "platform/linux/StateReport.h"
#include "platform/linux/WebViewHelper.h"
#include "platform/linux/WindowTitle.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Design size 1920 x 1024 at two thirds when the screen allows it.
constexpr int32_t kDefaultWidth = 1280;
constexpr int32_t kDefaultHeight = 683;
constexpr int32_t kMinimumSide = 200;
// Below the default window the layouts' smaller texts fall under 9 pixels:
// the member cannot make the main window smaller (an explicit smaller
// --size, or a smaller screen, is the floor instead).
constexpr int32_t kLeastWidth = kDefaultWidth;
constexpr int32_t kLeastHeight = kDefaultHeight;
const uint32_t kBackground = MakeColor(0x1A, 0x24, 0x33);
constexpr double kMaxWaitSeconds = 0.1;
constexpr int kFirstClockYear = 2000;
// In the resource folder; the same picture is the desktop's icon.
constexpr const char* kWindowIcon = "icons/stockclient-128.png";

void PrintTrace(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
}

bool ParseSize(const char* text, int32_t& width, int32_t& height)
{
    return std::sscanf(text, "%dx%d", &width, &height) == 2 && width >= kMinimumSide && height >= kMinimumSide;
}

// "YYYY-MM-DD HH:MM", Taiwan time, as the demo service's --clock reads it.
bool ParseClock(const char* text, int64_t& seconds)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    char rest = 0;
    if (std::sscanf(text, "%4d-%2d-%2d %2d:%2d%c", &year, &month, &day, &hour, &minute, &rest) != 5)
        return false;
    if (year < kFirstClockYear || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        hour < 0 || minute < 0)
        return false;
    seconds = TaiwanEpochSeconds(year, month, day, hour, minute, 0);
    return true;
}

// The program's one clock when --clock sets it: it starts at that time and
// runs on with the wall clock (a clock that stood still would keep every
// "until the next minute" wait at its start). Set before any thread starts.
time_t g_clockStart = 0;
time_t g_wallAtStart = 0;

double g_clockSpeed = 1;
// An hour a second: faster, a session would pass between two frames.
constexpr double kMostClockSpeed = 3600;

time_t ShiftedClock()
{
    return g_clockStart + time_t(double(time(nullptr) - g_wallAtStart) * g_clockSpeed);
}

void WindowSizeFor(const AppOptions& options, int32_t& width, int32_t& height)
{
    width = options.width > 0 ? options.width : kDefaultWidth;
    height = options.height > 0 ? options.height : kDefaultHeight;
    SDL_Rect usable;
    if (options.width <= 0 && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
}

bool NonEmptyEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// Whether SDL's start will find the desktop bus by its address rather than
// launch one (see RunApplication).
bool SessionBusAddressSet()
{
    return NonEmptyEnvironment("DBUS_SESSION_BUS_ADDRESS");
}

// SDL's video drivers that show the member nothing: when it cannot reach the
// desktop's display server, SDL falls back to one of them and the program
// would run on with no window at all.
bool ShowsNothing(const char* driver)
{
    return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
           std::strcmp(driver, "evdev") == 0;
}

// Starts SDL's video on a display the member sees. A display server busy
// with many clients can refuse a connection for a moment, so the start tries
// again for a few seconds before it gives up. A driver the member named
// (SDL_VIDEODRIVER) is taken as it comes. Without a Wayland display named,
// only X11 is tried: SDL's Wayland probe would print its own complaint about
// the runtime folder at every attempt, before the reason. False, with the
// error printed, when there is no such display.
constexpr int kVideoStartAttempts = 10;
constexpr uint32_t kVideoStartRetryMs = 500;

bool StartVideoOnADisplay()
{
    const bool named = NonEmptyEnvironment("SDL_VIDEODRIVER");
    if (!named && !NonEmptyEnvironment("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    for (int attempt = 1;; ++attempt) {
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!started && named) {
            std::fprintf(stderr, "ERROR: SDL: %s\n", SDL_GetError());
            return false;
        }
        const char* driver = started ? SDL_GetCurrentVideoDriver() : nullptr;
        if (started && (named || !ShowsNothing(driver)))
            return true;
        const std::string why = started ? std::string("SDL found only \"") + (driver ? driver : "") + "\""
                                        : std::string("SDL: ") + SDL_GetError();
        if (started)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (attempt == kVideoStartAttempts) {
            const char* display = std::getenv("DISPLAY");
            std::fprintf(stderr, "ERROR: no display to show the window on (DISPLAY=%s; %s)\n", display ? display : "",
                         why.c_str());
            return false;
        }
        SDL_Delay(kVideoStartRetryMs);
    }
}

// With --verbose: the log in the state folder, begun with what this run
// uses. Said once on standard error, as the log is what was asked for.
void StartVerboseLog(const std::string& resource, const std::string& documents)
{
    const std::string folder = StateFolder();
    const std::string path = folder + "/stockclient.log";
    if (folder.empty() || !OpenVerboseLog(path)) {
        std::fprintf(stderr, "stockclient: cannot write the log %s\n", path.c_str());
        return;
    }
    std::fprintf(stderr, "stockclient: logging to %s\n", path.c_str());
    VerboseLog("start: %s %s, pid %d", GetProductTitle(), GetAppVersion(), int(getpid()));
    VerboseLog("folders: resources %s, documents %s, settings %s, caches %s", resource.c_str(), documents.c_str(),
               SettingsFolder().c_str(), CachesFolder().c_str());
}

// Reads the settings file: the one named (option or environment), else the
// one in the settings folder, where one left in the documents folder by an
// earlier version is moved first. A file that does not read, a named file
// that is not there and an unknown key each stop the start, said on standard
// error with the file's path and line: a setting mistyped would otherwise
// leave its default in place without a word.
bool ReadServiceSettings(const AppOptions& options, const std::string& documents)
{
    const std::string folder = SettingsFolder();
    std::string error;
    const char* documentsGiven = std::getenv("STOCKCLIENT_DOCUMENTS");
    if (!folder.empty() && !(documentsGiven && *documentsGiven) &&
        !MoveSettingsFromDocuments(documents, folder, ServiceSettings::kFileName, error)) {
        std::fprintf(stderr, "ERROR: settings: %s\n", error.c_str());
        return false;
    }
    if (!folder.empty())
        ServiceSettings::SetFolder(folder);
    const char* named = std::getenv(ServiceSettings::kPathVariable);
    const bool given = !options.settingsPath.empty() || (named && *named);
    const std::string path = options.settingsPath.empty() ? ServiceSettings::DefaultPath() : options.settingsPath;
    struct stat info {};
    if (given && stat(path.c_str(), &info) != 0 && errno == ENOENT) {
        std::fprintf(stderr, "ERROR: settings: %s: no such file\n", path.c_str());
        return false;
    }
    if (!ServiceSettings::Load(path, &error)) {
        std::fprintf(stderr, "ERROR: settings: %s\n", error.c_str());
        VerboseLog("settings: %s", error.c_str());
        return false;
    }
    const std::vector<std::string> unknown = UnknownSettings();
    for (const std::string& line : unknown) {
        std::fprintf(stderr, "ERROR: settings: %s\n", line.c_str());
        VerboseLog("settings: %s", line.c_str());
    }
    if (unknown.empty())
        VerboseLog("settings: %s%s", path.c_str(), stat(path.c_str(), &info) == 0 ? "" : " (none: the defaults)");
    return unknown.empty();
}

// Keeps the main frame rate at 60 while one of the program's windows has the
// keyboard focus, else 10.
void SetApplicationActive(bool active)
{
    if (GameForm* main = GameForm::GetMain())
        main->View()->SetEnabled(active);
}

} // namespace

void DispatchEvent(const SDL_Event& event)
{
    if (event.type == SDL_QUIT) {
        // The window manager's quit, SIGTERM and SIGINT all end here.
        QuitApplication();
        return;
    }
    uint32_t windowId = 0;
    switch (event.type) {
    case SDL_WINDOWEVENT:
        windowId = event.window.windowID;
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            SetApplicationActive(true);
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            SetApplicationActive(false);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        windowId = event.key.windowID;
        break;
    case SDL_TEXTINPUT:
        windowId = event.text.windowID;
        break;
    case SDL_TEXTEDITING:
        windowId = event.edit.windowID;
        break;
    case SDL_MOUSEMOTION:
        windowId = event.motion.windowID;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        windowId = event.button.windowID;
        break;
    case SDL_MOUSEWHEEL:
        windowId = event.wheel.windowID;
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        windowId = event.tfinger.windowID;
        break;
    default:
        return;
    }
    if (GameForm* form = GameForm::FromWindowId(windowId))
        form->HandleEvent(event);
}


namespace {

// The options with their values and what they do, as --help lists them.
struct OptionHelp {
    const char* name;
    const char* value;
    const char* text;
};
constexpr OptionHelp kOptions[] = {
    { "--settings", "FILE", "the settings file (else STOCKCLIENT_SETTINGS)" },
    { "--media", "DIR", "the resource folder (else STOCKCLIENT_MEDIA)" },
    { "--size", "WxH", "the window size, each side at least 200" },
    { "--clock", "\"YYYY-MM-DD HH:MM\"", "the Taiwan time the clock starts from" },
    { "--clock-speed", "N", "how many times faster than real time that clock runs" },
    { "--capture-first-frame", "FILE", "writes the first drawn frame to a PNG file" },
    { "--trace-input", "", "prints a line per engine event" },
    { "--verbose", "", "writes a log in the state folder" },
    { "--help", "", "prints this and ends" },
    { "--version", "", "prints the version and ends" },
};

} // namespace

std::string AppUsage()
{
    std::string text = "Usage: stockclient [options]\n\nOptions:\n";
    for (const OptionHelp& option : kOptions) {
        std::string left = std::string("  ") + option.name + (*option.value ? " " : "") + option.value;
        left.resize(std::max<size_t>(left.size() + 2, 32), ' ');
        text += left + option.text + "\n";
    }
    return text;
}

std::string AppVersionLine() { return std::string("stockclient ") + GetAppVersion() + GetAppVersionSuffix() + "\n"; }

std::string MissingDisplayReason()
{
    if (NonEmptyEnvironment("SDL_VIDEODRIVER") || NonEmptyEnvironment("DISPLAY") ||
        NonEmptyEnvironment("WAYLAND_DISPLAY"))
        return {};
    return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set (the program shows its window on an X11 or "
           "Wayland desktop)";
}

bool ParseAppOptions(int argc, char** argv, AppOptions& options, std::string& error)
{
    options.executablePath = argc > 0 ? argv[0] : "";
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) {
            options.help = true;
        } else if (!std::strcmp(arg, "--version")) {
            options.version = true;
        } else if (!std::strcmp(arg, "--media") && hasValue) {
            options.resourcePath = argv[++i];
        } else if (!std::strcmp(arg, "--settings") && hasValue) {
            options.settingsPath = argv[++i];
        } else if (!std::strcmp(arg, "--size") && hasValue) {
            if (!ParseSize(argv[++i], options.width, options.height)) {
                error = "--size wants WIDTHxHEIGHT, each at least 200";
                return false;
            }
        } else if (!std::strcmp(arg, "--capture-first-frame") && hasValue) {
            options.captureFile = argv[++i];
        } else if (!std::strcmp(arg, "--trace-input")) {
            options.traceInput = true;
        } else if (!std::strcmp(arg, "--verbose")) {
            options.verbose = true;
        } else if (!std::strcmp(arg, "--clock-speed") && hasValue) {
            char* end = nullptr;
            const double speed = std::strtod(argv[++i], &end);
            if (!end || *end || !(speed > 0 && speed <= kMostClockSpeed)) {
                error = "--clock-speed wants a number above 0 and at most 3600";
                return false;
            }
            options.clockSpeed = speed;
        } else if (!std::strcmp(arg, "--clock") && hasValue) {
            if (!ParseClock(argv[++i], options.clock)) {
                error = "--clock wants a Taiwan time \"YYYY-MM-DD HH:MM\"";
                return false;
            }
        } else {
            error = std::string("unknown option ") + arg + " (--help lists the options)";
            return false;
        }
    }
    return true;
}

int RunApplication(const AppOptions& options)
{
    const std::string noDisplay = MissingDisplayReason();
    if (!noDisplay.empty()) {
        std::fprintf(stderr, "ERROR: %s\n", noDisplay.c_str());
        return 1;
    }
    if (options.clock) {
        g_clockStart = time_t(options.clock);
        g_wallAtStart = time(nullptr);
        g_clockSpeed = options.clockSpeed;
        SetClockSource(ShiftedClock);
    }
    const std::string resource = FindResourceFolder(options.executablePath, options.resourcePath);
    if (resource.empty()) {
        std::fprintf(stderr, "ERROR: no resource folder \"media\" found (use --media DIR or STOCKCLIENT_MEDIA)\n");
        return 1;
    }
    const std::string documents = DocumentsFolder();
    if (documents.empty()) {
        std::fprintf(stderr, "ERROR: no documents folder (set HOME or STOCKCLIENT_DOCUMENTS)\n");
        return 1;
    }
    // The settings are read before any start-up thread runs: the first
    // document parsed on a thread registers that thread's scratch lists for
    // its exit, which takes the dynamic loader's lock, and beside the GL
    // driver's load this waited for all of it.
    std::setlocale(LC_ALL, "C");
    iosFileSystem::Init(documents, resource, true);
    if (options.verbose)
        StartVerboseLog(resource, documents);
    if (!ReadServiceSettings(options, documents))
        return 1;
    // The engine draws the input method's composition in the edit itself
    // (SDL_TEXTEDITING); the input method's candidate window is placed over
    // the edit (SDL_SetTextInputRect).
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "0");
    // SDL's start looks for a desktop bus, which without a session bus
    // address forks a helper: that fork happens while the process has one
    // thread, as a child forked beside a running thread can wait for ever on
    // a lock that thread held (and the program with it, no window shown).
    // With an address there is no fork, and the GL driver loads beside the
    // video part of SDL's start, which needs no library loaded: a library
    // loading holds the dynamic loader's lock, and the driver's own load
    // (LLVM's relocation, some 40 ms) otherwise waited for the video part.
    // The events part comes first and alone: its bus probe goes through the
    // loader (libdbus). libcurl and libsecret wait for the first frame: on
    // one core their load came before it.
    const bool librariesBesideSdl = SessionBusAddressSet();
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "ERROR: SDL: %s\n", SDL_GetError());
        return 1;
    }
    if (librariesBesideSdl)
        StartDriverWarmUp();
    if (!StartVideoOnADisplay()) {
        FinishLibraryWarmUp();
        SDL_Quit();
        return 1;
    }
    // An X error about a window already closed (SDL's wake-up event can race
    // a window's closing) must not end the program.
    InstallX11ErrorHandler();
    // Fontconfig loads beside the window's creation.
    StartFontWarmUp();
    // Text input runs only while an edit has the focus.
    SDL_StopTextInput();
    if (options.traceInput)
        GameForm::SetTraceSink(PrintTrace);

    int32_t width = 0, height = 0;
    WindowSizeFor(options, width, height);
    RegisterRealtimeFeeds(&RealtimeFeeds::Instance());
    InstallDataCenter();
    InstallFrameHooks();
    InstallFirstScreens();
    GameForm* main = GameForm::CreateMain(width, height, resource, documents);
    if (!main) {
        FinishFontWarmUp();
        FinishLibraryWarmUp();
        SDL_Quit();
        return 1;
    }
    main->View()->SetMinimumSize(std::min(kLeastWidth, width), std::min(kLeastHeight, height));
    main->Context()->SetClearColor(kBackground);
    main->SetTitle(MainWindowTitle());
    main->Show(true);
    if (!options.captureFile.empty()) {
        int32_t pixelWidth = 0, pixelHeight = 0;
        main->View()->PixelSize(pixelWidth, pixelHeight);
        RequestScreenCapture(0, 0, pixelWidth, pixelHeight, options.captureFile);
    }
    if (options.traceInput)
        main->Keyboard()->ShowKeyboard(false);

    bool dialogWasOpen = false;
    bool startupFinished = false;
    while (!ApplicationTerminating()) {
        // Waits for input or the next frame period: a window draws only what
        // changed, and nothing else runs between periods. The wait is rounded
        // up to SDL's whole milliseconds: rounded down, the loop woke before
        // the period's end, found the gate shut and turned without waiting
        // until it opened, dozens of times a period.
        double wait = kMaxWaitSeconds;
        for (GameForm* form : GameForm::Forms())
            wait = std::min(wait, form->View()->Gate().SecondsUntilNext());
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, int(std::ceil(wait * 1000.0)))) {
            DispatchEvent(event);
            while (!ApplicationTerminating() && SDL_PollEvent(&event))
                DispatchEvent(event);
        }
        if (ApplicationTerminating())
            break;
        PumpHttp();
        // The answer of a save dialog that just closed reaches the screens.
        const bool dialogOpen = GetImageFileDialog()->Poll();
        if (dialogWasOpen && !dialogOpen)
            MarkRedraw();
        dialogWasOpen = dialogOpen;
        WebViewHelper::PumpAll();
        // A frame of one window can close others (signing out closes the
        // detached windows): each is drawn only while it is still open.
        const std::vector<GameForm*> forms = GameForm::Forms();
        for (GameForm* form : forms) {
            const std::vector<GameForm*> open = GameForm::Forms();
            if (std::find(open.begin(), open.end(), form) != open.end())
                form->View()->DrawIfDue();
        }
        // The title follows the page shown.
        if (const std::string title = MainWindowTitle(); title != main->Title())
            main->SetTitle(title);
        // What the first screen does not need waits until it is shown.
        if (!startupFinished && main->View()->FramesShown() > 0) {
            StartNetworkWarmUp(librariesBesideSdl);
            // The icon's decoding and its trip to the X server came before
            // the first frame.
            if (OpenGLView::SetWindowIcon(resource + "/" + kWindowIcon)) {
                for (GameForm* form : GameForm::Forms())
                    form->View()->ShowWindowIcon();
            } else {
                std::fprintf(stderr, "stockclient: no window icon (%s/%s)\n", resource.c_str(), kWindowIcon);
            }
            main->MakeCurrent();
            FinishAppStartup();
            startupFinished = true;
        }
        TickStateReport();
    }
    FinishLibraryWarmUp();
    delete main;
    SDL_Quit();
    VerboseLog("end");
    CloseVerboseLog();
    return 0;
}
