#pragma once
// What the screens' benchmarks share: a GL display with the test
// font, a documents folder of their own over the shipped media, the text
// and stock tables, a UI manager at the design size and a data center.
// A benchmark program includes it once; its GL draw calls are counted when
// it links with --wrap=glDrawArrays, and a frame case prints its one-call
// floor (support/OneCallFloor.h) through NoteOneCallFloor. The window is
// the design size, and a timed frame ends with glFinish so the figure holds
// the drawing of its pixels (the GL driver draws on threads of its own;
// Google Benchmark's CPU column is the benchmark thread alone).
#include "datacenter/GameCenter.h"
#include "engine/files/iosFileSystem.h"
#include "graphics/display/GLHeaders.h"
#include "graphics/display/glesDisplay.h"
#include "screens/frame/MainFrameUI.h"
#include "support/BenchMain.h"
#include "support/MediaTables.h"
#include "support/OneCallFloor.h"
#include "support/gl/GLTestContext.h"
#include "support/gl/TestFont.h"
#include "ui/CustomUIManager.h"
#include "ui/LayoutScaling.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Draw calls since the program started.
inline int64_t g_drawCalls = 0;

extern "C" void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
extern "C" void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    ++g_drawCalls;
    OneCallFloorRecord(mode, first, count);
    __real_glDrawArrays(mode, first, count);
}

struct ScreenBenchStage {
    std::string error;
    std::unique_ptr<glesDisplay> display;
    std::unique_ptr<CustomUIManager> manager;
    std::unique_ptr<GameCenter> center;
    std::string documents;

    // False, with `error` set, when a part is missing.
    bool Open(const char* folderPattern)
    {
        // The screens are laid out at the design size: a smaller window
        // would clip most of each frame away.
        GLTestContext* ctx = GLTestContext::Get(DesignSize::Width, DesignSize::Height);
        if (!ctx) {
            error = "no GL context: " + GLTestContext::Error();
            return false;
        }
        display = std::make_unique<glesDisplay>();
        display->Init();
        display->SetSurfaceSize(ctx->Width(), ctx->Height());
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        display->SetTextBuffer(256, 64, 200);
        display->AddFont(std::make_unique<TestFont>());
        CurrentDisplay = display.get();
        std::string pattern = folderPattern;
        if (!mkdtemp(pattern.data())) {
            error = "no temporary folder";
            return false;
        }
        documents = pattern;
        iosFileSystem::Init(documents, VC_MEDIA_DIR, true);
        if (!LoadMediaStringTable() || !LoadMediaStockTable()) {
            error = "media tables did not load";
            return false;
        }
        manager = std::make_unique<CustomUIManager>();
        UIManager::SetCurrent(manager.get());
        manager->Resize(DesignSize::Width, DesignSize::Height);
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        MainFrameUI::SetDataCenter(center.get());
        return true;
    }
    // One frame of the manager's screens, timed until its pixels are drawn
    // (the GL driver draws on threads of its own).
    void DrawFrame()
    {
        display->Clear(0xFF000000);
        display->BeginFrame();
        manager->Draw();
        display->EndFrame();
        glFinish();
    }
    // The same with the screens moved on by one 60 Hz step first.
    void UpdateAndDrawFrame()
    {
        display->Clear(0xFF000000);
        display->BeginFrame();
        manager->Update(0.016f);
        manager->Draw();
        display->EndFrame();
        glFinish();
    }

    // The screens are released by their owner first.
    ~ScreenBenchStage()
    {
        manager.reset();
        MainFrameUI::SetDataCenter(nullptr);
        center.reset();
        CurrentDisplay = nullptr;
        if (!documents.empty())
            std::filesystem::remove_all(documents);
    }
};

// The program's one stage, opened on first use in a folder made from
// `folderPattern` ("...XXXXXX"); its `error` says what is missing.
inline ScreenBenchStage& SharedBenchStage(const char* folderPattern)
{
    static ScreenBenchStage stage;
    static bool opened = stage.Open(folderPattern);
    (void)opened;
    return stage;
}

// The mean time of a frame and its GL draw calls.
struct MeasuredFrame {
    double ms { 0 };
    double calls { 0 };
};

// The benchmark's loop over `frame`, with its GL draw calls a frame in the
// counter "draws/frame".
template<typename Frame>
void TimeFrames(benchmark::State& state, Frame&& frame)
{
    const int64_t before = g_drawCalls;
    int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["draws/frame"] = double(g_drawCalls - before) / double(frames > 0 ? frames : 1);
}

// False, with the stage's error as the benchmark's, when a world that
// stands on `stage` is not ready.
inline bool BenchReady(benchmark::State& state, bool ready, const ScreenBenchStage& stage)
{
    if (!ready)
        state.SkipWithError(stage.error.empty() ? "no layout" : stage.error.c_str());
    return ready;
}

// The line a benchmark prints after its runs for one goal: "<what>: <ms>
// ms, goal at most <goalMs> ms: met" (or "MISSED"), with "; <calls> GL draw
// calls a frame" when `calls` is given. True when the goal was met (a
// figure of 0 means it was not measured, and misses).
inline bool ReportGoal(const std::string& what, double ms, double goalMs, double calls = -1)
{
    const bool met = ms > 0 && ms <= goalMs;
    std::printf("%s: %.3f ms, goal at most %g ms: %s", what.c_str(), ms, goalMs, met ? "met" : "MISSED");
    if (calls >= 0)
        std::printf("; %.0f GL draw calls a frame", calls);
    std::printf("\n");
    return met;
}

// The one-call floors noted, each with the run it belongs to in the order
// they ran, and the one noted by the run going on (the next run reported).
struct NotedFloor {
    std::string what;
    OneCallFloor floor;
    std::string run;
};
inline std::vector<NotedFloor>& NotedFloors()
{
    static std::vector<NotedFloor> noted;
    return noted;
}
inline std::unique_ptr<NotedFloor>& PendingFloor()
{
    static std::unique_ptr<NotedFloor> pending;
    return pending;
}

// The line printed for a frame case: "<what>: <ms> ms, one-call floor <ms>
// ms (<ratio>x), <calls> GL draw calls", the frame and its floor timed by
// turns, then how the floor drew and the run's own mean time (timed alone).
inline std::string FloorLine(const std::string& what, const OneCallFloor& floor, double runMs)
{
    char line[640];
    const double ratio = floor.ms > 0 ? floor.frameMs / floor.ms : 0;
    int n = std::snprintf(line, sizeof line,
                          "%s: %.2f ms, one-call floor %.2f ms (%.1fx), %lld GL draw calls; the floor: %lld "
                          "vertices in %d calls, one per state, %.0f%% of pixels as the frame's; the run: %.2f ms",
                          what.c_str(), floor.frameMs, floor.ms, ratio, static_cast<long long>(floor.frameCalls),
                          static_cast<long long>(floor.vertices), floor.calls, floor.samePixels * 100, runMs);
    if (floor.unreadCalls > 0 && n > 0 && size_t(n) < sizeof line)
        std::snprintf(line + n, sizeof line - size_t(n), " (%lld calls' vertices not read)",
                      static_cast<long long>(floor.unreadCalls));
    return line;
}

// Binds a noted floor to the run reported next, and prints the lines after
// the runs; once a program.
inline void HookFloorLines()
{
    static const bool hooked = [] {
        bench_main::RunReported().push_back([](const std::string& run) {
            if (std::unique_ptr<NotedFloor> note = std::move(PendingFloor())) {
                note->run = run;
                if (note->what.empty())
                    note->what = run;
                NotedFloors().push_back(*note);
            }
        });
        bench_main::AfterRuns().push_back([] {
            for (const NotedFloor& note : NotedFloors()) {
                const auto time = bench_main::RunTimesMs().find(note.run);
                if (time != bench_main::RunTimesMs().end())
                    std::printf("%s\n", FloorLine(note.what, note.floor, time->second).c_str());
            }
        });
        return true;
    }();
    (void)hooked;
}

// After a frame case's timed loop (and after anything that reads the
// frame's pixels: the floor draws over them): draws `frame` once more,
// recorded, and times its one-call floor. After the runs a line (FloorLine)
// gives it beside the run's time, named `what` (the run's name when empty);
// the floor's time is the case's counter "floor_ms". In smoke mode the floor
// is drawn once.
template<typename Frame>
void NoteOneCallFloor(benchmark::State& state, const std::string& what, Frame&& frame)
{
    constexpr int kFloorRepeats = 15;
    GLTestContext* ctx = GLTestContext::Get();
    if (!ctx)
        return;
    const OneCallFloor floor =
        MeasureOneCallFloor(frame, ctx->Width(), ctx->Height(), BenchSmokeOr(kFloorRepeats, 1));
    state.counters["floor_ms"] = floor.ms;
    HookFloorLines();
    PendingFloor() = std::make_unique<NotedFloor>(NotedFloor { what, floor, {} });
}

// The frames of TimeFrames, then the case's one-call floor under the run's
// name.
template<typename Frame>
void TimeFramesAndFloor(benchmark::State& state, Frame&& frame)
{
    TimeFrames(state, frame);
    NoteOneCallFloor(state, "", frame);
}

// The quote message of trade `n` of a day of `dayTicks` trades spread over
// `sessionSeconds` from 09:00 (2024-05-06), as the quote feed sends it:
// prices 600 to 639.75, volumes 1 to 9, the total volume n + 1.
inline std::string BenchQuoteBody(int n, int dayTicks, int sessionSeconds)
{
    const int at = 9 * 3600 + int(int64_t(n) * (sessionSeconds - 1) / dayTicks);
    char match[96];
    std::snprintf(match, sizeof match, "%d.%02d,%d,%d,0,20240506%02d%02d%02d,600,600.5", 600 + n % 40, (n % 4) * 25,
                  1 + n % 9, n + 1, at / 3600, at / 60 % 60, at % 60);
    return "{\"content\":\"{\\\"tradingSession\\\":\\\"0\\\",\\\"exchange\\\":\\\"TSE\\\",\\\"seq\\\":\\\"" +
           std::to_string(n + 1) + "\\\",\\\"match\\\":\\\"" + match + "\\\"}\"}";
}
