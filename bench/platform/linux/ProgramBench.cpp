// The whole program: from process start to its first presented frame beside
// a bare SDL2 + GL window started the same way (the runs alternate), and the
// processor time and frames it takes while idle on the sign-in screen, with
// the window given the input focus (60 frame periods a second) and without
// it. The sign-in screen's account edit has the focus: its caret blinks
// twice a second, and each blink is a frame.
// Needs an X display: run under xvfb-run. Anchors: first frame within 1.2x
// the bare window's; idle under 5% of one core with frames drawn only when
// something changed. STOCKCLIENT_SETTINGS, when set with
// VC_BENCH_KEEP_SETTINGS, points the program at a service (the demo service
// of scripts/demo); otherwise it starts against an empty settings file.
// Both programs get a session bus address (the caller's, else one with no
// bus behind it). The bench holds a connection to the display while it
// starts them, as a desktop session's window manager and panels do: an X
// server that loses its last client resets itself, and the next program to
// connect waits for that, which a program that fills its waits with work of
// its own hides and the bare window does not (with no other client, the
// bare window took a fifth longer).
#include "support/ProgramOutside.h"
#include "support/BenchMain.h"

#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string TempFolder()
{
    char pattern[] = "/tmp/vc-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? made : "/tmp";
}

// One run of a program writing its first frame to a picture file.
struct Run {
    Run(const std::string& folder, const char* program)
    {
        capture = folder + "/first.png";
        report = folder + "/state.txt";
        std::remove(capture.c_str());
        std::remove(report.c_str());
        setenv("STOCKCLIENT_DOCUMENTS", (folder + "/documents").c_str(), 1);
        setenv("STOCKCLIENT_MEDIA", STOCKCLIENT_MEDIA, 1);
        setenv("VC_STATE_REPORT", report.c_str(), 1);
        // A session bus address, as a desktop session and the tests give one
        // (with no bus behind it): without one, SDL's start in both programs
        // would launch a bus of its own.
        setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + folder + "/no-session-bus").c_str(), 0);
        if (!getenv("VC_BENCH_KEEP_SETTINGS")) {
            const std::string settings = folder + "/settings.xml";
            std::ofstream(settings) << "<Settings>\n</Settings>\n";
            setenv("STOCKCLIENT_SETTINGS", settings.c_str(), 1);
        }
        std::vector<std::string> args = { program, "--size", "1280x720", "--capture-first-frame", capture };
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        started = Clock::now();
        if (posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ) != 0)
            pid = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Run()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    // Seconds from the spawn to the first frame's picture, or a negative
    // value when none came within 30 s.
    double WaitFirstFrame() const
    {
        const auto end = started + std::chrono::seconds(30);
        struct stat info {};
        while (Clock::now() < end) {
            if (stat(capture.c_str(), &info) == 0 && info.st_size > 0)
                return std::chrono::duration<double>(Clock::now() - started).count();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return -1;
    }
    // User plus system time of the process, in seconds.
    double ProcessorSeconds() const
    {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t end = text.rfind(')');
        if (end == std::string::npos)
            return 0;
        std::istringstream fields(text.substr(end + 2));
        std::string field;
        double user = 0, system = 0;
        // Fields after the command: state is the first; utime and stime are
        // the 12th and 13th.
        for (int i = 1; i <= 13 && fields >> field; ++i) {
            if (i == 12)
                user = std::atof(field.c_str());
            if (i == 13)
                system = std::atof(field.c_str());
        }
        return (user + system) / double(sysconf(_SC_CLK_TCK));
    }
    // Gives the window the input focus (there is no window manager).
    bool Focus() const
    {
        const std::string window =
            CommandOutput("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null");
        const unsigned long id = std::strtoul(window.c_str(), nullptr, 10);
        if (id == 0)
            return false;
        return std::system(("xdotool windowfocus --sync " + std::to_string(id) + " >/dev/null 2>&1").c_str()) == 0;
    }

    pid_t pid { 0 };
    std::string capture;
    std::string report;
    Clock::time_point started;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Alternates the program and the bare window, eleven runs each (a start-up
// here varies by a tenth from run to run, so five left the ratio's median
// at the mercy of two slow runs); the time is the program's median, beside
// the bare window's and their ratio. A smoke run starts each once.
const int kStartRuns = BenchSmokeOr(11, 1);
// How long the idle program is watched, and how long its start-up is given to
// settle before (a smoke run only shows that the figures can be taken).
const int kIdleSeconds = BenchSmokeOr(5, 1);
const int kSettleSeconds = BenchSmokeOr(2, 0);

// The program measured: VC_BENCH_PROGRAM names another build of it (an
// older one, to set beside this one in alternating runs of the bench).
const char* Program()
{
    const char* other = std::getenv("VC_BENCH_PROGRAM");
    return other && *other ? other : STOCKCLIENT_PROGRAM;
}

// A connection to the display for the life of a bench: no run starts on an
// X server resetting after the last one.
class DisplayHeld {
public:
    DisplayHeld() : m_display(XOpenDisplay(nullptr)) { }
    ~DisplayHeld()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    DisplayHeld(const DisplayHeld&) = delete;
    DisplayHeld& operator=(const DisplayHeld&) = delete;

private:
    Display* m_display;
};

void BM_StartToFirstFrame(benchmark::State& state)
{
    const DisplayHeld held;
    const std::string folder = TempFolder();
    std::vector<double> program, minimal;
    for (auto _ : state) {
        for (int i = 0; i < kStartRuns; ++i) {
            for (const char* binary : { MINIMAL_GL_PROGRAM, Program() }) {
                Run run(folder, binary);
                const double seconds = run.WaitFirstFrame();
                if (seconds < 0) {
                    state.SkipWithError("no first frame within 30 s (is there an X display?)");
                    return;
                }
                (binary == std::string(MINIMAL_GL_PROGRAM) ? minimal : program).push_back(seconds);
            }
        }
        state.SetIterationTime(Median(program));
    }
    state.counters["program_ms"] = Median(program) * 1000;
    state.counters["bare_window_ms"] = Median(minimal) * 1000;
    state.counters["ratio"] = Median(minimal) > 0 ? Median(program) / Median(minimal) : 0;
    state.SetLabel("goal: ratio <= 1.2");
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Processor share and frames drawn over `seconds` once start-up settled.
void MeasureIdle(benchmark::State& state, bool focused)
{
    const std::string folder = TempFolder();
    double share = 0, frames = 0;
    for (auto _ : state) {
        Run run(folder, Program());
        if (run.WaitFirstFrame() < 0) {
            state.SkipWithError("no first frame within 30 s (is there an X display?)");
            return;
        }
        if (focused && !run.Focus()) {
            state.SkipWithError("the window could not be given the focus (xdotool)");
            return;
        }
        // Let start-up settle: the update screen hands over to sign-in
        // (without a service after its error delay), whose fade-in ends.
        const auto end = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < end && WholeFile(run.report).find(" LoginUI") == std::string::npos)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::this_thread::sleep_for(std::chrono::seconds(kSettleSeconds));
        const long framesBefore = ReportedFrames(run.report);
        const double before = run.ProcessorSeconds();
        const auto from = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(kIdleSeconds));
        const double used = run.ProcessorSeconds() - before;
        const double elapsed = std::chrono::duration<double>(Clock::now() - from).count();
        // The report is rewritten once a second: wait for the one after.
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        share = used / elapsed;
        frames = double(ReportedFrames(run.report) - framesBefore);
    }
    state.counters["core_percent"] = share * 100;
    state.counters["frames_drawn"] = frames;
    state.SetLabel("goal: under 5% of one core; frames only on change");
}

void BM_IdleFocused(benchmark::State& state)
{
    MeasureIdle(state, true);
}
BENCHMARK(BM_IdleFocused)->Unit(benchmark::kSecond)->Iterations(1);

// Under Xvfb without a window manager the window has no focus until given.
void BM_IdleUnfocused(benchmark::State& state)
{
    MeasureIdle(state, false);
}
BENCHMARK(BM_IdleUnfocused)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

VC_BENCHMARK_MAIN();
