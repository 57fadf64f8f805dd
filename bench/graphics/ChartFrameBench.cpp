// One chart frame as the K-line screens draw it: 2,000 candles, 2,000 volume
// columns, 6 indicator polylines of 2,000 points and 400 distinct texts (a
// quote list and the axes), through the GL display on a real context, with
// the GL draw calls of one frame (every glDrawArrays, counted through the
// linker). Runs: the shapes through one GLBatch with the text cache sized by
// its byte budget; the same limited to 200 entries as a plain count, which
// evicts every text of a 400-text frame before it is drawn again and so
// renders them all every frame; the shapes one helper call each; and the
// anchor: the same vertices (every shape as quads, unmerged) in one draw
// call and the texts' quads from one texture in another.
#include "graphics/display/GLDraw.h"
#include "graphics/display/GLHeaders.h"
#include "graphics/display/glesDisplay.h"
#include "support/gl/GLTestContext.h"

#include "BenchDisplay.h"
#include "MeanTimeReporter.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A running total for the process; BM_ChartFrame uses only differences, so warm-up frames and
// earlier runs do not matter.
static int64_t g_drawCalls = 0;

extern "C" void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
extern "C" void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    ++g_drawCalls;
    __real_glDrawArrays(mode, first, count);
}

namespace {

// Batch and BatchCountLimit draw through the same code and differ only in the text cache budget;
// PerShape changes only the shape calls, and Anchor replaces shapes and texts.
enum class Way { Batch, BatchCountLimit, PerShape, Anchor };

constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int Bars = 2000;
constexpr int Lines = 6;
constexpr int Texts = 400;

struct Bar {
    float open, high, low, close, volume;
};

struct Scene {
    std::vector<Bar> bars;
    std::vector<GLPointList> lines;
    std::vector<std::string> texts;
    float top { 0 };
    float bottom { 0 };
};

// Built from sines and index arithmetic without a random generator, so the scene is the same on
// every run. Each bar opens at the previous close and moves by at most 9.
Scene MakeScene()
{
    Scene s;
    float price = 600;
    for (int i = 0; i < Bars; ++i) {
        const float open = price;
        const float close = open + float(std::sin(i * 0.37) * 6 + std::cos(i * 0.05) * 3);
        const float high = std::max(open, close) + float(std::fabs(std::sin(i * 1.3)) * 4);
        const float low = std::min(open, close) - float(std::fabs(std::cos(i * 0.7)) * 4);
        // Volumes run from 1,000 to 20,999: bar 3 gives 23,757 % 20,000 + 1,000 = 4,757. The
        // painters divide by 21,000, which keeps every column under its 200 pixels.
        s.bars.push_back({ open, high, low, close, float(1000 + (i * 7919) % 20000) });
        price = close;
    }
    s.top = s.bars[0].high;
    s.bottom = s.bars[0].low;
    for (const Bar& b : s.bars) {
        s.top = std::max(s.top, b.high);
        s.bottom = std::min(s.bottom, b.low);
    }
    const float step = float(Width - 200) / Bars;
    for (int l = 0; l < Lines; ++l) {
        GLPointList line;
        for (int i = 0; i < Bars; ++i) {
            const float y = 20 + (s.top - s.bars[i].close) * 440 / (s.top - s.bottom) + float(l * 8);
            line.push_back({ 200 + step * float(i), y });
        }
        s.lines.push_back(std::move(line));
    }
    static const char* const names[] = { "台積電", "鴻海", "聯發科", "富邦金", "國泰金", "中華電", "台達電", "長榮" };
    for (int i = 0; i < Texts; ++i) {
        char text[96];
        // The leading number rises by 7 a text, which alone makes all 400 distinct, so no two can
        // share a cache entry. Text 1 reads 1108, the second name, 47.79 and -3.69.
        std::snprintf(text, sizeof text, "%d %s %.2f %+.2f", 1101 + i * 7, names[i % 8], 10 + (i * 3779 % 90000) / 100.0,
                      ((i * 131) % 1000) / 100.0 - 5);
        s.texts.push_back(text);
    }
    return s;
}

const GLColor VolumeBlue { 0.3f, 0.5f, 0.9f, 1 };
const GLColor LineColours[Lines] = { { 1, 1, 0, 1 },    { 1, 0, 1, 1 },    { 0, 1, 1, 1 },
                                     { 1, 0.5f, 0, 1 }, { 0.5f, 1, 0, 1 }, { 1, 1, 1, 1 } };
const GLBox ChartBox { 200, 20, float(Width - 200), 440 };

float Step()
{
    return ChartBox.width / Bars;
}

// At 0.54 pixel a bar, 70% would be 0.378, so the one-pixel minimum applies and neighbouring
// bodies overlap.
float BarWidth()
{
    return std::max(1.0f, Step() * 0.7f);
}

void DrawTexts(glesDisplay& display, const Scene& s)
{
    display.SetFont("Helvetica", 12, 0);
    display.SetTextColors(0xFFE0E0E0, 0xFF000000);
    // Ten columns of 40 rows: text 41 goes to x 132, y 21. Anchor::Make repeats this placing for
    // its quads.
    for (int i = 0; i < Texts; ++i)
        display.DrawText(s.texts[i], 4 + (i / 40) * 128, 4 + (i % 40) * 17);
}

// Goes in the order candles, volume columns, lines, the same as the batched version, so both
// overlap alike and differ only in how the shapes reach GL.
void DrawShapesPerCall(const Scene& s)
{
    const float step = Step();
    for (int i = 0; i < Bars; ++i) {
        const Bar& b = s.bars[i];
        GLDrawCandlestick(ChartBox, step * float(i), BarWidth(), b.open, b.high, b.low, b.close, s.top, s.bottom, 0, 0,
                          0, ChartBox.height);
    }
    GLSetColor(VolumeBlue);
    for (int i = 0; i < Bars; ++i) {
        // Columns stand on y 700, 20 pixels above the bottom edge: a volume of 10,500 is 100
        // pixels high.
        const float h = s.bars[i].volume / 21000 * 200;
        GLFillRect(200 + step * float(i), float(Height - 20) - h, BarWidth(), h);
    }
    for (int l = 0; l < Lines; ++l) {
        GLSetColor(LineColours[l]);
        GLDrawLineStrip(s.lines[l], 1);
    }
}

void DrawShapesBatched(const Scene& s)
{
    const float step = Step();
    // Local to this function with no flush called on it, so what it gathers has to be drawn by the
    // time it is destroyed, before DrawFrame goes on to the texts.
    GLBatch shapes;
    for (int i = 0; i < Bars; ++i) {
        const Bar& b = s.bars[i];
        shapes.Candle(ChartBox, step * float(i), BarWidth(), b.open, b.high, b.low, b.close, s.top, s.bottom, 0, 0,
                      ChartBox.height);
    }
    for (int i = 0; i < Bars; ++i) {
        const float h = s.bars[i].volume / 21000 * 200;
        shapes.FillRect(200 + step * float(i), float(Height - 20) - h, BarWidth(), h, VolumeBlue);
    }
    for (int l = 0; l < Lines; ++l)
        shapes.LineStrip(s.lines[l], 1, LineColours[l]);
}

// The anchor's arrays, made once: every shape of the frame as a quad (a line
// segment as a pixel-wide one) with its colour, and one textured quad per
// text of its measured size, all from one texture.
struct Anchor {
    // GL reads these structs straight from memory, with sizeof as the stride: x and y must stay
    // adjacent floats, and so must r, g, b and a. The same holds for the pairs in TexturedVertex.
    struct ColouredVertex {
        float x, y, r, g, b, a;
    };
    struct TexturedVertex {
        float x, y, s, t;
    };
    std::vector<ColouredVertex> shapes;
    std::vector<TexturedVertex> texts;
    GLuint texture { 0 };

    void Quad(float l, float t, float r, float b, const GLColor& c)
    {
        const ColouredVertex v[4] = { { l, t, c.r, c.g, c.b, c.a },
                                      { l, b, c.r, c.g, c.b, c.a },
                                      { r, t, c.r, c.g, c.b, c.a },
                                      { r, b, c.r, c.g, c.b, c.a } };
        // Two separate triangles sharing the diagonal from bottom left to top right, so any number
        // of quads fit in one GL_TRIANGLES call. They wind in opposite directions; with face
        // culling on, half of each quad would vanish.
        shapes.insert(shapes.end(), { v[0], v[1], v[2], v[1], v[2], v[3] });
    }
    void Segment(GLPoint a, GLPoint b, const GLColor& c)
    {
        const float dx = b.x - a.x, dy = b.y - a.y;
        // The lower bound avoids a division by zero when both points coincide; the quad then has
        // no area.
        const float length = std::max(std::sqrt(dx * dx + dy * dy), 1e-6f);
        // Half a pixel along the normal, to each side of the line. From (0,0) to (3,4) the length
        // is 5 and the offset (-0.4, 0.3), so the quad is one pixel wide at any slope.
        const float nx = -dy / length * 0.5f, ny = dx / length * 0.5f;
        const ColouredVertex v[4] = { { a.x + nx, a.y + ny, c.r, c.g, c.b, c.a },
                                      { a.x - nx, a.y - ny, c.r, c.g, c.b, c.a },
                                      { b.x + nx, b.y + ny, c.r, c.g, c.b, c.a },
                                      { b.x - nx, b.y - ny, c.r, c.g, c.b, c.a } };
        shapes.insert(shapes.end(), { v[0], v[1], v[2], v[1], v[2], v[3] });
    }

    // Must run once, with the GL context current: it appends to both arrays and makes a new
    // texture, so a second call would double the vertices. It leaves 107,964 shape vertices
    // (24,000 for candles, 12,000 for columns, 71,964 for lines) and 2,400 for texts.
    void Make(glesDisplay& display, const Scene& s)
    {
        const float step = Step();
        const float range = s.top - s.bottom;
        // The highest price maps to y 20 and the lowest to 460; larger y is lower on the screen,
        // hence the subtraction from top.
        auto y = [&](float price) { return ChartBox.top + (s.top - price) * ChartBox.height / range; };
        for (int i = 0; i < Bars; ++i) {
            const Bar& b = s.bars[i];
            const float x = ChartBox.left + step * float(i);
            const GLColor& c = b.close > b.open ? CandleRising : b.close < b.open ? CandleFalling : CandleUnchanged;
            Quad(x - 0.5f, y(b.high), x + 0.5f, y(b.low), c);
            const float top = y(std::max(b.open, b.close));
            // A body is at least one pixel high, so a bar that closes at its open still shows.
            Quad(x - BarWidth() / 2, top, x + BarWidth() / 2, std::max(top + 1, y(std::min(b.open, b.close))), c);
        }
        for (int i = 0; i < Bars; ++i) {
            const float h = s.bars[i].volume / 21000 * 200;
            const float x = 200 + step * float(i);
            Quad(x, float(Height - 20) - h, x + BarWidth(), float(Height - 20), VolumeBlue);
        }
        for (int l = 0; l < Lines; ++l)
            for (size_t i = 0; i + 1 < s.lines[l].size(); ++i)
                Segment(s.lines[l][i], s.lines[l][i + 1], LineColours[l]);
        // The texts: quads of their sizes, laid side by side in one texture.
        constexpr int Side = 1024;
        std::vector<uint8_t> pixels(size_t(Side) * Side * 4);
        // A repeating pattern from 0 to 255, the same in all four channels: pixel 7 gets 259 % 256
        // = 3. Sampling thus meets varying colour and alpha, as it would with glyphs.
        for (size_t i = 0; i < pixels.size(); i += 4)
            pixels[i] = pixels[i + 1] = pixels[i + 2] = pixels[i + 3] = uint8_t((i / 4 * 37) % 256);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // The default minifying filter expects mipmaps, and only level 0 is uploaded; without this
        // line the texture would be incomplete and not be applied.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, Side, Side, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // The font of DrawTexts, so the measured sizes are those of the texts the other runs draw.
        display.SetFont("Helvetica", 12, 0);
        int u = 0, v = 0;
        for (int i = 0; i < Texts; ++i) {
            int32_t w = 0, h = 0;
            display.MeasureText(s.texts[i], w, h);
            // Texts are packed left to right with a one-pixel gap, in rows 20 pixels apart. At u
            // 950 a text 120 wide would end at 1,070, so it starts the next row.
            if (u + w > Side) {
                u = 0;
                v += 20;
            }
            const float l = float(4 + (i / 40) * 128), t = float(4 + (i % 40) * 17);
            const float sl = float(u) / Side, sr = float(u + w) / Side, st = float(v) / Side, sb = float(v + h) / Side;
            const TexturedVertex q[4] = { { l, t, sl, st }, { l, t + float(h), sl, sb }, { l + float(w), t, sr, st },
                                          { l + float(w), t + float(h), sr, sb } };
            texts.insert(texts.end(), { q[0], q[1], q[2], q[1], q[2], q[3] });
            u += w + 1;
        }
    }

    // Two draw calls for the whole frame. GL reads the vectors' memory during each call, so both
    // must be filled first; an empty one would make the [0] access invalid.
    void Draw() const
    {
        glActiveTexture(GL_TEXTURE0);
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(2, GL_FLOAT, sizeof(ColouredVertex), &shapes[0].x);
        glColorPointer(4, GL_FLOAT, sizeof(ColouredVertex), &shapes[0].r);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(shapes.size()));
        // Left on, the colour array would go on feeding shape colours to the text vertices.
        glDisableClientState(GL_COLOR_ARRAY);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Set after the coloured draw, because drawing with a colour array leaves the current
        // colour undefined. 0.88 is about 0xE0 / 255, the text colour of DrawTexts.
        glColor4f(0.88f, 0.88f, 0.88f, 1);
        glClientActiveTexture(GL_TEXTURE0);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glVertexPointer(2, GL_FLOAT, sizeof(TexturedVertex), &texts[0].x);
        glTexCoordPointer(2, GL_FLOAT, sizeof(TexturedVertex), &texts[0].s);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(texts.size()));
        // GL state outlives the frame, so the arrays, texturing and blending are switched off
        // again for whatever draws next.
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
    }
};

Anchor g_anchor;

void DrawFrame(glesDisplay& display, const Scene& s, Way way)
{
    display.Clear(0xFF101010);
    display.BeginFrame();
    if (way == Way::Anchor) {
        g_anchor.Draw();
    } else {
        if (way == Way::PerShape)
            DrawShapesPerCall(s);
        else
            DrawShapesBatched(s);
        // Texts follow the shapes so that they lie on top; their columns reach into the chart's
        // area.
        DrawTexts(display, s);
    }
    display.EndFrame();
    glFinish();
}

std::unique_ptr<glesDisplay> g_display;
std::string g_fontKind;

glesDisplay* Display()
{
    // Made at first use and kept for the other runs. After a failure the pointer stays null, and
    // the next call tries again.
    if (!g_display)
        g_display = MakeBenchDisplay(Width, Height, g_fontKind);
    return g_display.get();
}

std::map<std::string, double> g_callsPerFrame;

// The names serve for registration and as keys of g_callsPerFrame; main also looks three of them
// up as literals, which must be changed along with these.
const char* WayName(Way way)
{
    switch (way) {
    case Way::Batch:
        return "ChartFrame/Batch";
    case Way::BatchCountLimit:
        return "ChartFrame/BatchLimit200Entries";
    case Way::PerShape:
        return "ChartFrame/PerShapeHelpers";
    case Way::Anchor:
        break;
    }
    return "ChartFrame/OneCallAnchor";
}

void BM_ChartFrame(benchmark::State& state, Way way)
{
    glesDisplay* display = Display();
    if (!display) {
        state.SkipWithError(("no GL context: " + GLTestContext::Error()).c_str());
        return;
    }
    static const Scene scene = MakeScene();
    CurrentDisplay = display;
    display->SetTextBuffer(256, 256, 200);
    // The display is shared between runs, so the budget is set each time, or a run would inherit
    // the previous one's. Zero takes the byte budget away and leaves the 200 entries of the line
    // above as the limit.
    display->SetTextCacheBudget(way == Way::BatchCountLimit ? 0 : ShapeDisplay::DefaultTextCacheBudget);
    // Built outside the timed loop; the check for empty keeps repeated calls of this function from
    // appending the shapes again.
    if (way == Way::Anchor && g_anchor.shapes.empty())
        g_anchor.Make(*display, scene);
    DrawFrame(*display, scene, way); // the first frame renders every text in every run
    const int64_t before = g_drawCalls;
    int64_t frames = 0;
    for (auto _ : state) {
        DrawFrame(*display, scene, way);
        ++frames;
    }
    const double calls = frames ? double(g_drawCalls - before) / double(frames) : 0;
    g_callsPerFrame[WayName(way)] = calls;
    state.counters["draw_calls"] = calls;
    // Read after the timed frames, so it shows what the cache holds in the steady state.
    state.counters["cached_texts"] = double(display->GetTextCacheCount());
    state.counters["cache_MiB"] = double(display->GetTextCacheBytes()) / (1 << 20);
    state.SetLabel(g_fontKind);
    CurrentDisplay = nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark(WayName(Way::Batch), BM_ChartFrame, Way::Batch)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(WayName(Way::BatchCountLimit), BM_ChartFrame, Way::BatchCountLimit)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(WayName(Way::PerShape), BM_ChartFrame, Way::PerShape)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(WayName(Way::Anchor), BM_ChartFrame, Way::Anchor)->Unit(benchmark::kMillisecond);
    InitBenchmarks(&argc, argv);
    MeanTimeReporter reporter;
    RunSelectedBenchmarks(&reporter);
    const auto anchor = reporter.times.find("ChartFrame/OneCallAnchor");
    for (const auto& [name, time] : reporter.times) {
        std::printf("%s: frame time %.2f ms, %.0f GL draw calls per frame", name.c_str(), time, g_callsPerFrame[name]);
        // A filter can leave the anchor out; the line then ends without the ratio.
        if (anchor != reporter.times.end() && anchor->second > 0)
            std::printf(", %.2fx the same vertices in one draw call (%.2f ms)", time / anchor->second, anchor->second);
        std::printf("\n");
    }
    const auto budget = reporter.times.find("ChartFrame/Batch");
    const auto limited = reporter.times.find("ChartFrame/BatchLimit200Entries");
    // Needs both runs and a time above zero to divide by: 2 ms against 12 ms prints 6.0x.
    if (budget != reporter.times.end() && limited != reporter.times.end() && budget->second > 0)
        std::printf("frame time: %.2f ms with the byte-budget text cache, %.2f ms with 200 entries (%.1fx)\n",
                    budget->second, limited->second, limited->second / budget->second);
    g_display.reset();
    return BenchExitStatus();
}
