// One frame of a screen of 200 controls (98 labels, 100 buttons, a base panel
// and a list box of 1,000 rows) laid out from its layout file at 1280 x 720.
//
// "ContextFrame" is GameContext::Frame on a real GL context, with glFinish so
// the driver's work is inside the time. "EngineOnly" runs the same steps
// (update, clear, begin, draw, end) on the same screen over a display that
// does no GL at all, so it is what the engine itself costs; the last line
// prints both and the engine's share of the frame.
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/display/GLHeaders.h"
#include "graphics/display/ShapeDisplay.h"
#include "support/TempDir.h"
#include "support/gl/GLTestContext.h"
#include "support/gl/TestFont.h"
#include "ui/CustomUI.h"
#include "ui/CustomUIManager.h"
#include "ui/GameContext.h"
#include "ui/LayoutScaling.h"

#include "../graphics/MeanTimeReporter.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kLabels = 98;
constexpr int kButtons = 100;
constexpr int kRows = 1000;

// Pastes its arguments into the XML unescaped, so name and extra must already be valid markup.
// extra lands inside Property, after the four bounds.
std::string Object(const std::string& name, int type, int l, int t, int w, int h, const std::string& extra)
{
    return "<Object><Name>" + name + "</Name><Type>" + std::to_string(type) + "</Type><Property><Left>" +
           std::to_string(l) + "</Left><Top>" + std::to_string(t) + "</Top><Width>" + std::to_string(w) +
           "</Width><Height>" + std::to_string(h) + "</Height>" + extra + "</Property></Object>\n";
}

// The layout: a base panel, a grid of labels and buttons on the left, the
// list box on the right.
std::string WriteLayout(const TempDir& dir)
{
    std::string objects = Object("BasePanel", 3, 0, 0, 1920, 1024, "<Color>ff202020</Color><BevelStyle>BEVEL_NONE</BevelStyle>");
    // Seven columns, 130 apart. The last label, i = 97, falls in column 6, row 13, at left 800 and
    // top 930, and ends at 920, short of the list box at 960.
    for (int i = 0; i < kLabels; ++i)
        objects += Object("Label" + std::to_string(i), 10, 20 + (i % 7) * 130, 20 + (i / 7) * 70, 120, 30,
                          "<Caption>Price " + std::to_string(100 + i) + ".50</Caption>");
    for (int i = 0; i < kButtons; ++i)
        objects += Object("Button" + std::to_string(i), 0, 20 + (i % 10) * 92, 60 + (i / 10) * 96, 84, 28,
                          "<Caption>B" + std::to_string(i) + "</Caption><FitCaptionPadding>4</FitCaptionPadding>");
    objects += Object("Quotes", 8, 960, 20, 940, 980,
                      "<Color>ff000000</Color><ItemHeight>32</ItemHeight><AutoItemHeight>false</AutoItemHeight>"
                      "<HeaderHeight>30</HeaderHeight><ShowHeader>true</ShowHeader><Hint>0.2 0.4 0.2 0.2</Hint>"
                      "<ScrollType>SCROLL_VERTICAL</ScrollType><BevelStyle>BEVEL_NONE</BevelStyle>");
    const std::string path = dir / "benchscreen.xml";
    // The stream is a temporary, closed at the end of this statement, so the file is written out
    // before its path is returned.
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VCProject><Objects>\n" << objects
                        << "</Objects></VCProject>\n";
    return path;
}

// A screen that takes its controls from the layout path it is given and then fills the list box.
// It relies on WriteLayout's object named Quotes being a list box, so renaming it or changing its
// type there means changing OnCreate too.
class BenchScreen : public CustomUI {
public:
    explicit BenchScreen(std::string layout) : CustomUI("bench"), m_layout(std::move(layout)) { }
    std::string ClassName() const override { return "BenchScreen"; }
    UI* New() const override { return new BenchScreen(m_layout); }
    std::string LayoutFileName() const override { return m_layout; }
    void OnCreate(UICreateContext& context) override
    {
        // Comes first because the lookup after it needs the controls in place.
        CustomUI::OnCreate(context);
        auto* list = dynamic_cast<VCListBox*>(Controls().FindByName("Quotes")->GetComponent());
        list->SetHeaders({ "Code", "Name", "Price", "Change" });
        // One flat list, row after row, with four strings per row to match the four headers, 4,000
        // in all. Row 901 gives 2002, Stock 901, 101.50 and +1.5, the price having wrapped at 900.
        std::vector<std::string> items;
        for (int r = 0; r < kRows; ++r) {
            items.push_back(std::to_string(1101 + r));
            items.push_back("Stock " + std::to_string(r));
            items.push_back(std::to_string(100 + r % 900) + ".50");
            items.push_back(r % 2 ? "+1.5" : "-0.5");
        }
        list->SetItems(items);
        list->RowIndex = kRows / 2;
    }

private:
    std::string m_layout;
};

// A display that draws nothing and needs no GL; text is still measured and
// rasterised into the cache by the test font.
class NoGLDisplay : public ShapeDisplay {
public:
    struct Surface : ShapeSurface {
        // Drops the pixels but keeps the size and alpha flag and reports success, so code that
        // reads them back sees an uploaded surface.
        bool Upload(const uint8_t*, int32_t w, int32_t h, bool alpha) override
        {
            width = w;
            height = h;
            hasAlpha = alpha;
            return true;
        }
        void Release() override { }
    };
    NoGLDisplay()
    {
        AddFont(std::make_unique<TestFont>());
        SetTextBuffer(256, 256, 200);
        SetSurfaceSize(kWidth, kHeight);
        SetViewport(nullptr);
        SetClipRect(nullptr);
    }
    bool Init() override { return true; }
    void Shutdown() override { }
    void Clear(uint32_t) override { }
    int32_t BeginFrame() override { return 0; }
    int32_t EndFrame() override { return 0; }
    // Leaves calls alone, as the two polygon methods do; the count comes from DrawSurfaceRect,
    // DrawLine and FillRect.
    bool DrawSurface(ShapeSurface*, int32_t, int32_t) override { return true; }
    bool DrawSurfaceRect(ShapeSurface*, const DisplayRect*, const DisplayRect*) override
    {
        ++calls;
        return true;
    }
    void DrawLine(int32_t, int32_t, int32_t, int32_t) override { ++calls; }
    void DrawPolygon(const DisplayPoint*, int32_t) override { }
    void FillRect(int32_t, int32_t, int32_t, int32_t) override { ++calls; }
    void FillPolygon(const DisplayPoint*, int32_t) override { }
    std::unique_ptr<ShapeSurface> CreateSurface() override { return std::make_unique<Surface>(); }

    // Drawing calls (fills, lines, pictures and text slices) so far.
    size_t calls { 0 };
};

// Globals because a benchmark function receives only its State. main fills g_layout before the
// benchmarks run, and g_controls stays 0 until BM_ContextFrame has created its screen.
TempDir g_dir;
std::string g_layout;
size_t g_controls = 0;

// The library may call this more than once while it settles on an iteration count, so each call
// builds its own context and screen.
void BM_ContextFrame(benchmark::State& state)
{
    GLTestContext* gl = GLTestContext::Get(kWidth, kHeight);
    if (!gl) {
        state.SkipWithError(("no GL context: " + GLTestContext::Error()).c_str());
        return;
    }
    RefPtr<GameContext> context = MakeRef<GameContext>(DesignSize::Width, DesignSize::Height);
    context->SetFontFactory([] { return std::make_unique<TestFont>(); });
    context->MakeCurrent();
    context->Setup(gl->Width(), gl->Height(), gl);
    auto* screen = new BenchScreen(g_layout);
    if (!screen->Create(true)) {
        state.SkipWithError("layout did not load");
        return;
    }
    g_controls = size_t(screen->Controls().Count());
    context->Frame(); // texts rendered into the cache once
    // Waits out the warm-up frame's GL work, which would otherwise be billed to the first timed
    // iteration.
    glFinish();
    for (auto _ : state) {
        context->Frame();
        glFinish();
    }
    context->Shutdown();
    CurrentDisplay = nullptr;
}

void BM_EngineOnly(benchmark::State& state)
{
    NoGLDisplay display;
    CurrentDisplay = &display;
    {
        // The inner block ends the manager's life while display is still alive and current.
        CustomUIManager manager;
        UIManager::SetCurrent(&manager);
        manager.Resize(kWidth, kHeight);
        auto* screen = new BenchScreen(g_layout);
        if (!screen->Create(true)) {
            state.SkipWithError("layout did not load");
            return;
        }
        // The fixed step of 1/60 advances the screen equally on each pass, however fast the loop
        // runs.
        auto frame = [&] {
            manager.Update(1.0f / 60);
            manager.TakeHandledFlag(true);
            display.Clear(GameContext::kDefaultClearColor);
            display.BeginFrame();
            manager.Draw();
            display.EndFrame();
        };
        frame();
        // The first frame is a warm-up that fills the text cache. calls keeps growing from
        // construction on, so the second frame's count is a difference: 300 before and 750 after
        // would report 450.
        const size_t before = display.calls;
        frame();
        state.counters["draw_calls"] = double(display.calls - before);
        for (auto _ : state)
            frame();
        // The current manager is a global pointer, so it is cleared before the manager leaves
        // scope.
        UIManager::SetCurrent(nullptr);
    }
    CurrentDisplay = nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    g_layout = WriteLayout(g_dir);
    // The same names register the benchmarks and look up their times afterwards, so both uses go
    // through this array.
    const char* names[] = { "ContextFrame", "EngineOnly" };
    benchmark::RegisterBenchmark(names[0], BM_ContextFrame)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(names[1], BM_EngineOnly)->Unit(benchmark::kMillisecond);
    InitBenchmarks(&argc, argv);
    MeanTimeReporter reporter;
    RunSelectedBenchmarks(&reporter);
    const auto frame = reporter.times.find(names[0]);
    const auto engine = reporter.times.find(names[1]);
    // Both times are needed, so a run filtered to one benchmark prints no summary, and the check
    // above 0 protects the division. With a frame of 4 ms and an engine time of 0.8 ms the share
    // is 20%.
    if (frame != reporter.times.end() && engine != reporter.times.end() && frame->second > 0)
        std::printf("%zu controls, %d rows: frame %.3f ms, engine without GL %.3f ms (%.0f%% of the frame; goal: "
                    "engine under 1 ms)\n",
                    g_controls, kRows, frame->second, engine->second, 100.0 * engine->second / frame->second);
    return BenchExitStatus();
}
