// The whole program: from process start to its first presented frame, and
// the processor time it takes while its window is inactive (10 frames a
// second). Needs an X display: run under xvfb-run. Anchors: first frame under
// 1 s; idle under 5% of one core on Mesa. STOCKCLIENT_SETTINGS, when set,
// points the program at a service (the demo service of scripts/demo);
// otherwise it starts against an empty settings file.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// One run of the program writing its first frame to a picture file.
struct Run {
    explicit Run(const std::string& folder)
    {
        capture = folder + "/first.png";
        std::remove(capture.c_str());
        setenv("STOCKCLIENT_DOCUMENTS", (folder + "/documents").c_str(), 1);
        setenv("STOCKCLIENT_MEDIA", STOCKCLIENT_MEDIA, 1);
        if (!getenv("VC_BENCH_KEEP_SETTINGS")) {
            const std::string settings = folder + "/settings.xml";
            std::ofstream(settings) << "<Settings>\n</Settings>\n";
            setenv("STOCKCLIENT_SETTINGS", settings.c_str(), 1);
        }
        std::vector<std::string> args = { STOCKCLIENT_PROGRAM, "--size", "1280x720", "--capture-first-frame", capture };
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        started = Clock::now();
        if (posix_spawn(&pid, STOCKCLIENT_PROGRAM, &actions, nullptr, argv.data(), environ) != 0)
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

    pid_t pid { 0 };
    std::string capture;
    Clock::time_point started;
};

void BM_StartToFirstFrame(benchmark::State& state)
{
    const std::string folder = TempFolder();
    for (auto _ : state) {
        Run run(folder);
        const double seconds = run.WaitFirstFrame();
        if (seconds < 0) {
            state.SkipWithError("no first frame within 30 s (is there an X display?)");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.SetLabel("goal: under 1 s");
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Under Xvfb without a window manager the window never gets the input
// focus, so it draws at the inactive rate.
void BM_IdleProcessorShare(benchmark::State& state)
{
    const std::string folder = TempFolder();
    double share = 0;
    for (auto _ : state) {
        Run run(folder);
        if (run.WaitFirstFrame() < 0) {
            state.SkipWithError("no first frame within 30 s (is there an X display?)");
            return;
        }
        // Let start-up settle, then measure three seconds.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double before = run.ProcessorSeconds();
        const auto from = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(3));
        const double used = run.ProcessorSeconds() - before;
        share = used / std::chrono::duration<double>(Clock::now() - from).count();
    }
    state.counters["core_percent"] = share * 100;
    state.SetLabel("goal: under 5% of one core");
}
BENCHMARK(BM_IdleProcessorShare)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
