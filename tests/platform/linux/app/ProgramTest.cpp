#include "graphics/display/PNGCodec.h"
#include "support/ProgramOutside.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Last: Xlib defines macros that clash with names in the headers above.
#include <X11/Xlib.h>

extern char** environ;

namespace {

constexpr auto kPatience = std::chrono::seconds(20);
// The window colour of the first screen (the update screen).
constexpr uint8_t kBackground[3] = { 0x0E, 0x11, 0x16 };

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WaitFor(const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

constexpr const char* kNoSettings = "<Settings>\n</Settings>\n";

// Where a run keeps its files: folders named by the program's own variables,
// or a home of its own with the desktop's folders in it (XDG_CONFIG_HOME,
// XDG_DATA_HOME, XDG_CACHE_HOME, XDG_STATE_HOME), the settings file then left where earlier
// versions kept it, in the data folder.
enum class Folders { Named, Desktop };

// One run of the program with its own documents folder; stdout goes to a
// file the test reads.
struct Program {
    // `program`: another copy of the program (an installed one), which finds
    // its resource folder itself.
    explicit Program(std::vector<std::string> args, const std::string& settings = kNoSettings,
        Folders folders = Folders::Named, std::string program = STOCKCLIENT_PROGRAM)
    {
        const std::string out = home / "output.txt";
        const std::string documents = home / "documents";
        std::vector<std::pair<std::string, std::string>> saved;
        const char* media = std::getenv("STOCKCLIENT_MEDIA");
        saved.emplace_back("STOCKCLIENT_MEDIA", media ? media : "");
        if (program == STOCKCLIENT_PROGRAM)
            setenv("STOCKCLIENT_MEDIA", std::filesystem::absolute("media").c_str(), 1);
        else
            unsetenv("STOCKCLIENT_MEDIA");
        if (folders == Folders::Named) {
            setenv("STOCKCLIENT_DOCUMENTS", documents.c_str(), 1);
            setenv("STOCKCLIENT_SETTINGS", (home / "settings.xml").c_str(), 1);
            home.Write("settings.xml", settings);
        } else {
            for (const char* name : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                     "STOCKCLIENT_DOCUMENTS", "STOCKCLIENT_SETTINGS" }) {
                const char* value = std::getenv(name);
                saved.emplace_back(name, value ? value : "");
            }
            setenv("HOME", home.Path().c_str(), 1);
            setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
            setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
            setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
            setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
            unsetenv("STOCKCLIENT_DOCUMENTS");
            unsetenv("STOCKCLIENT_SETTINGS");
            home.Write("data/stockclient/service_settings.xml", settings);
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Standard output and error in one file: the input trace and the
        // program's event lines go to standard error.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        for (const auto& [name, value] : saved) {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~Program()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    // The exit status, or -1 when it did not end in time.
    int WaitExit()
    {
        int status = 0;
        const bool ended = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; });
        if (!ended)
            return -1;
        pid = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::string Output() const { return ReadFile(home / "output.txt"); }
    bool WaitLine(const std::string& line) const
    {
        return WaitFor([&] { return ("\n" + Output()).find("\n" + line + "\n") != std::string::npos; });
    }
    std::string Documents(const std::string& name) const { return home / ("documents/" + name); }
    // The program's mapped window.
    unsigned long Window() const
    {
        unsigned long window = 0;
        WaitFor([&] {
            const std::string found =
                CommandOutput("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null");
            window = std::strtoul(found.c_str(), nullptr, 10);
            return window != 0;
        });
        if (window == 0) {
            // Not viewable (yet): the window may exist unmapped; say so
            // rather than fail without a word.
            const std::string any = CommandOutput("xdotool search --pid " + std::to_string(pid) + " 2>/dev/null");
            window = std::strtoul(any.c_str(), nullptr, 10);
            if (window != 0)
                std::fprintf(stderr, "window %lu of pid %d exists but is not viewable\n", window, int(pid));
        }
        return window;
    }
    void Xdotool(const std::string& arguments) const
    {
        ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    }

    TempDir home;
    pid_t pid { 0 };
};

// What a window manager sends when the user closes the window.
void AskToClose(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
}

struct ProgramTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under Xvfb (scripts/test starts one)";
        ASSERT_TRUE(std::filesystem::exists("media/string.txt")) << "run from the source folder";
    }
};

} // namespace

// The program looks for its web-view helper beside itself; without it every
// article opens in the system browser and its page shows only the button
// that tries again.
TEST(ProgramFiles, TheWebViewHelperLiesBesideTheProgram)
{
    const std::filesystem::path helper = std::filesystem::path(STOCKCLIENT_PROGRAM).parent_path() / "vc-webview";
    EXPECT_EQ(access(helper.c_str(), X_OK), 0) << helper;
}

TEST_F(ProgramTest, TheFirstFrameIsDrawnAndSigtermSavesTheProfile)
{
    TempDir captures;
    const std::string capture = captures / "first.png";
    Program program({ "--size", "640x360", "--capture-first-frame", capture });
    ASSERT_GT(program.pid, 0);
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(capture); })) << program.Output();
    int width = 0, height = 0, bytes = 0, rowBytes = 0;
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(LoadPNGFile(capture, width, height, bytes, rowBytes, false, pixels, false));
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 360);
    // The first screen is the update screen: the window colour all round and
    // its light title ("checking the version") across the upper middle.
    for (const auto& [x, y] : { std::pair { 1, 1 }, std::pair { 320, 180 }, std::pair { 638, 358 } }) {
        const uint8_t* pixel = &pixels[size_t(y) * size_t(rowBytes) + size_t(x) * size_t(bytes)];
        EXPECT_EQ(pixel[0], kBackground[0]) << x << "," << y;
        EXPECT_EQ(pixel[1], kBackground[1]);
        EXPECT_EQ(pixel[2], kBackground[2]);
    }
    int lightest = 0;
    for (int y = 80; y < 116; ++y)
        for (int x = 200; x < 440; ++x)
            lightest = std::max<int>(lightest, pixels[size_t(y) * size_t(rowBytes) + size_t(x) * size_t(bytes)]);
    EXPECT_GT(lightest, 0xC0) << "no title text drawn";

    EXPECT_FALSE(std::filesystem::exists(program.Documents("user_profile.xml")));
    kill(program.pid, SIGTERM);
    EXPECT_EQ(program.WaitExit(), 0);
    EXPECT_NE(ReadFile(program.Documents("user_profile.xml")).find("<Profile>"), std::string::npos);
    EXPECT_NE(ReadFile(program.Documents("preference.xml")).find("<width>640</width>"), std::string::npos);
}

TEST_F(ProgramTest, SigintAlsoShutsDownAndSavesTheProfile)
{
    Program program({ "--size", "320x240" });
    ASSERT_GT(program.pid, 0);
    ASSERT_NE(program.Window(), 0u) << program.Output();
    kill(program.pid, SIGINT);
    EXPECT_EQ(program.WaitExit(), 0);
    EXPECT_TRUE(std::filesystem::exists(program.Documents("user_profile.xml")));
}

// Where no display answers, SDL falls back to a video driver that shows
// nothing: the program says so and ends instead of running on unseen.
TEST_F(ProgramTest, WithoutADisplayToShowItsWindowOnItSaysSoAndEnds)
{
    const char* shown = std::getenv("DISPLAY");
    ASSERT_NE(shown, nullptr) << "run under Xvfb (scripts/test starts one)";
    const std::string display = shown;
    setenv("DISPLAY", ":4093", 1); // no server there
    Program program({ "--size", "320x240" });
    setenv("DISPLAY", display.c_str(), 1);
    ASSERT_GT(program.pid, 0);
    EXPECT_EQ(program.WaitExit(), 1) << program.Output();
    EXPECT_NE(program.Output().find("ERROR: no display to show the window on (DISPLAY=:4093;"), std::string::npos)
        << program.Output();
}

// A settings file that does not read, or names a key the program does not
// know, stops the start before anything else is started (here: before the
// display, which is not there, would have been tried), saying where and why.
TEST_F(ProgramTest, ASettingsMistakeStopsTheStartWithItsLineAndReason)
{
    const struct {
        const char* settings;
        const char* error; // after "ERROR: settings: PATH:"
    } cases[] = {
        { "<Settings>\n  <WebOrigin>http://127.0.0.1:8080</WebOrigin>\n  <HttpTimeoutSeconds>30</HttpTimeoutSeconds\n"
          "</Settings>\n",
            "3: <HttpTimeoutSeconds> (line 3) is not closed: </HttpTimeoutSeconds> must come before </HttpTimeoutSeconds" },
        { "<Settings>\n  <WebOrign>http://127.0.0.1:8080</WebOrign>\n</Settings>\n",
            "2: unknown setting WebOrign (did you mean WebOrigin?)" },
    };
    const std::string display = std::getenv("DISPLAY");
    for (const auto& mistake : cases) {
        SCOPED_TRACE(mistake.settings);
        setenv("DISPLAY", ":4093", 1); // no server there
        Program program({ "--size", "320x240" }, mistake.settings);
        setenv("DISPLAY", display.c_str(), 1);
        ASSERT_GT(program.pid, 0);
        EXPECT_EQ(program.WaitExit(), 1);
        const std::string error = "ERROR: settings: " + program.home / "settings.xml" + ":" + mistake.error + "\n";
        EXPECT_EQ(program.Output(), error);
    }
    Program named({ "--size", "320x240", "--settings", "/nonexistent/service_settings.xml" });
    EXPECT_EQ(named.WaitExit(), 1);
    EXPECT_EQ(named.Output(), "ERROR: settings: /nonexistent/service_settings.xml: no such file\n");
}

// The settings file moves from the data folder, where earlier versions kept
// it, into the settings folder, as it was, and is read there: its mistake
// is reported at its new place.
TEST_F(ProgramTest, TheSettingsFileMovesIntoTheConfigFolder)
{
    const std::string settings = "<Settings>\n  <!-- mine -->\n  <HttpTimeoutSecs>30</HttpTimeoutSecs>\n</Settings>\n";
    Program program({ "--size", "320x240" }, settings, Folders::Desktop);
    ASSERT_GT(program.pid, 0);
    EXPECT_EQ(program.WaitExit(), 1);
    const std::string moved = program.home / "config/stockclient/service_settings.xml";
    const std::string old = program.home / "data/stockclient/service_settings.xml";
    EXPECT_EQ(ReadFile(moved), settings);
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_EQ(program.Output(), "settings: moved " + old + " to " + moved + "\nERROR: settings: " + moved +
                                    ":3: unknown setting HttpTimeoutSecs (did you mean HttpTimeoutSeconds?)\n");
}

// A face standing in for another (here "Helvetica", not installed) is not
// said on every start: only a --verbose run says it, in its log under the
// state folder, beside the folders and the settings file it uses.
TEST_F(ProgramTest, FontStandInsAreSaidOnlyInTheVerboseLog)
{
    for (const bool verbose : { false, true }) {
        SCOPED_TRACE(verbose ? "--verbose" : "plain");
        TempDir captures;
        const std::string capture = captures / "first.png";
        std::vector<std::string> args = { "--size", "640x360", "--capture-first-frame", capture };
        if (verbose)
            args.push_back("--verbose");
        Program program(args, kNoSettings, Folders::Desktop);
        ASSERT_GT(program.pid, 0);
        ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(capture); })) << program.Output();
        kill(program.pid, SIGTERM);
        EXPECT_EQ(program.WaitExit(), 0);
        const std::string output = program.Output();
        const std::string logPath = program.home / "state/stockclient/stockclient.log";
        EXPECT_EQ(output.find("fonts:"), std::string::npos) << output;
        if (!verbose) {
            EXPECT_FALSE(std::filesystem::exists(logPath));
            continue;
        }
        EXPECT_NE(output.find("stockclient: logging to " + logPath + "\n"), std::string::npos) << output;
        const std::string log = ReadFile(logPath);
        for (const std::string& line : { std::string("fonts: \"Helvetica\" is not installed; drawing it with "),
                 "folders: resources " + std::filesystem::absolute("media").string() + ", documents " +
                     program.home / "data/stockclient" + ", settings " + program.home / "config/stockclient" +
                     ", caches " + program.home / "cache/stockclient\n",
                 "settings: " + program.home / "config/stockclient/service_settings.xml\n", std::string(" end\n") })
            EXPECT_NE(log.find(line), std::string::npos) << line << "\nin the log:\n" << log;
    }
}

// The icon a window carries (_NET_WM_ICON: width, height, then the pixels);
// 0 x 0 without one.
std::pair<long, long> WindowIconSize(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return { 0, 0 };
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::pair<long, long> size { 0, 0 };
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 2, False,
            AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
        data && format == 32 && count == 2) {
        const long* values = reinterpret_cast<const long*>(data);
        size = { values[0], values[1] };
    }
    if (data)
        XFree(data);
    XCloseDisplay(display);
    return size;
}

// Installed into a prefix of its own, the program runs from there: it finds
// its resource folder under share/, draws its first frame and carries its
// icon; the desktop entry starts that program and its icon is installed.
TEST_F(ProgramTest, AnInstallIntoAPrefixRunsFromThere)
{
    TempDir prefix;
    const std::string install = std::string("cmake --install ") + STOCKCLIENT_BUILD_DIR + " --prefix " +
                                prefix.Path() + " >" + (prefix / "install.txt") + " 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << ReadFile(prefix / "install.txt");
    for (const char* file : { "bin/stockclient", "libexec/stockclient/vc-webview",
             "share/stockclient/media/string.txt", "share/icons/hicolor/48x48/apps/stockclient.png",
             "share/icons/hicolor/256x256/apps/stockclient.png" })
        EXPECT_TRUE(std::filesystem::exists(prefix / file)) << file;
    EXPECT_FALSE(std::filesystem::exists(prefix / "share/stockclient/media/layouts-src"));
    const std::string entry = ReadFile(prefix / "share/applications/stockclient.desktop");
    EXPECT_NE(entry.find("\nExec=" + prefix / "bin/stockclient" + "\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=stockclient\n"), std::string::npos) << entry;

    const std::string capture = prefix / "first.png";
    Program program({ "--size", "640x360", "--capture-first-frame", capture }, kNoSettings, Folders::Named,
        prefix / "bin/stockclient");
    ASSERT_GT(program.pid, 0);
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(capture); })) << program.Output();
    int width = 0, height = 0, bytes = 0, rowBytes = 0;
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(LoadPNGFile(capture, width, height, bytes, rowBytes, false, pixels, false)) << program.Output();
    EXPECT_EQ(width, 640);
    const uint8_t* middle = &pixels[size_t(180) * size_t(rowBytes) + size_t(320) * size_t(bytes)];
    EXPECT_EQ(middle[0], kBackground[0]);
    EXPECT_EQ(middle[2], kBackground[2]);
    const unsigned long window = program.Window();
    ASSERT_NE(window, 0u) << program.Output();
    // The icon follows the first frame.
    EXPECT_TRUE(WaitFor([&] { return WindowIconSize(window) == std::pair<long, long> { 128, 128 }; }))
        << WindowIconSize(window).first << " x " << WindowIconSize(window).second;
}

TEST_F(ProgramTest, RealInputReachesTheEngineAndClosingTheWindowShutsDown)
{
    Program program({ "--size", "640x360", "--trace-input" });
    ASSERT_GT(program.pid, 0);
    const unsigned long window = program.Window();
    ASSERT_NE(window, 0u) << program.Output();
    const std::string id = std::to_string(window);
    // Raised first: a window another test left behind must not take the clicks.
    program.Xdotool("windowraise " + id + " windowfocus --sync " + id);

    program.Xdotool("mousemove --window " + id + " 100 50 click 1");
    EXPECT_TRUE(program.WaitLine("down 0 100 50")) << program.Output();
    EXPECT_TRUE(program.WaitLine("up 0 100 50"));
    program.Xdotool("click 3");
    EXPECT_TRUE(program.WaitLine("right")) << program.Output();
    program.Xdotool("mousemove --window " + id + " 200 120 click --repeat 2 --delay 80 1");
    EXPECT_TRUE(program.WaitLine("double 0 200 120")) << program.Output();
    program.Xdotool("click 4");
    EXPECT_TRUE(program.WaitLine("wheel 200 120 100")) << program.Output();

    program.Xdotool("type --window " + id + " --delay 30 ab");
    // Each Chinese character gets a key mapping of its own for a moment.
    program.Xdotool("type --window " + id + " --delay 400 '台灣'");
    for (const char* line : { "text a", "text b", "text 台", "text 灣" })
        EXPECT_TRUE(program.WaitLine(line)) << line << "\n" << program.Output();
    program.Xdotool("key --window " + id + " Return ctrl+c Left");
    for (const char* line : { "key 13", "key 17", "key 99", "keyup 17", "key 37" })
        EXPECT_TRUE(program.WaitLine(line)) << line << "\n" << program.Output();
    // Escape ends the text entry; then it is the close command.
    program.Xdotool("key --window " + id + " Escape");
    program.Xdotool("key --window " + id + " Escape");
    EXPECT_TRUE(program.WaitLine("command 1")) << program.Output();

    program.Xdotool("windowsize --sync " + id + " 800 400");
    EXPECT_TRUE(program.WaitLine("resize 800 400")) << program.Output();

    AskToClose(window);
    EXPECT_EQ(program.WaitExit(), 0);
    EXPECT_TRUE(std::filesystem::exists(program.Documents("user_profile.xml")));
    EXPECT_NE(ReadFile(program.Documents("preference.xml")).find("<width>800</width>"), std::string::npos);
}

// Below the default window the texts would fall under 9 pixels: a resize
// under it is undone, one above it is taken.
TEST_F(ProgramTest, TheWindowDoesNotShrinkBelowTheDefaultSize)
{
    Program program({ "--size", "1366x768", "--trace-input" });
    ASSERT_GT(program.pid, 0);
    const unsigned long window = program.Window();
    ASSERT_NE(window, 0u) << program.Output();
    const std::string id = std::to_string(window);
    program.Xdotool("windowsize --sync " + id + " 1920 1080");
    EXPECT_TRUE(program.WaitLine("resize 1920 1080")) << program.Output();
    program.Xdotool("windowsize " + id + " 1024 600");
    EXPECT_TRUE(program.WaitLine("resize 1280 683")) << program.Output();
    EXPECT_EQ(program.Output().find("resize 1024 600"), std::string::npos) << program.Output();

    AskToClose(window);
    EXPECT_EQ(program.WaitExit(), 0);
}

namespace {

// Waits until the count stays the same over three reports (a report is
// written about once a second); the settled count, or -1.
long SettledFrames(const std::string& report)
{
    long settled = -1;
    WaitFor([&] {
        const long before = ReportedFrames(report);
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        const long after = ReportedFrames(report);
        if (before < 0 || after != before)
            return false;
        settled = after;
        return true;
    });
    return settled;
}

} // namespace

// The frame loop ticks on its period but draws only after a change: an
// unchanged sign-in screen is not drawn again, while the input focus,
// pointer input and a resize each draw it.
TEST_F(ProgramTest, AnUnchangedWindowIsNotDrawnAgainAndChangesDrawIt)
{
    TempDir reports;
    const std::string report = reports / "state.txt";
    setenv("VC_STATE_REPORT", report.c_str(), 1);
    Program program({ "--size", "640x360" });
    unsetenv("VC_STATE_REPORT");
    ASSERT_GT(program.pid, 0);
    const unsigned long window = program.Window();
    ASSERT_NE(window, 0u) << program.Output();
    const std::string id = std::to_string(window);
    // Without a service the update screen hands over to sign-in.
    ASSERT_TRUE(WaitFor([&] { return ReadFile(report).find(" LoginUI") != std::string::npos; })) << ReadFile(report);

    long frames = ReportedFrames(report);
    program.Xdotool("windowraise " + id + " windowfocus --sync " + id);
    EXPECT_TRUE(WaitFor([&] { return ReportedFrames(report) > frames; })) << "the focus drew nothing";
    // The account edit has the focus and its caret blinks; Escape ends the
    // text entry, then takes the focus from the edit.
    program.Xdotool("key --window " + id + " Escape");
    program.Xdotool("key --window " + id + " Escape");
    frames = SettledFrames(report);
    ASSERT_GE(frames, 1) << "the unchanged screen is drawn again and again\n" << ReadFile(report);
    // Resting, the loop wakes once a frame period (sixty a second with the
    // focus), not again and again before a period ends. The report is
    // rewritten once a second: its count may be a second old at either read.
    const auto restStart = std::chrono::steady_clock::now();
    const long turns = ReportedTurns(report);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const long turned = ReportedTurns(report) - turns;
    const double rested = std::chrono::duration<double>(std::chrono::steady_clock::now() - restStart).count() + 1;
    ASSERT_GE(turns, 0) << ReadFile(report);
    EXPECT_LT(double(turned), 1.5 * 60 * rested) << turned << " turns of the loop in " << rested << " s at rest";

    program.Xdotool("mousemove --window " + id + " 300 200");
    EXPECT_TRUE(WaitFor([&] { return ReportedFrames(report) > frames; })) << "pointer input drew nothing";
    frames = SettledFrames(report);
    ASSERT_GE(frames, 1);
    program.Xdotool("windowsize --sync " + id + " 700 400");
    EXPECT_TRUE(WaitFor([&] { return ReportedFrames(report) > frames; })) << "a resize drew nothing";
    EXPECT_GE(SettledFrames(report), 1);

    kill(program.pid, SIGTERM);
    EXPECT_EQ(program.WaitExit(), 0);
}
