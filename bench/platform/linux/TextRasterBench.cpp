// Rasterising quote texts with the system-text font, as the display does for
// every text it has not cached: face, colours, layout, every slice.
#include "platform/linux/text/FontCatalog.h"
#include "platform/linux/text/ShapeFontIOS.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kTexts = 1000;

// 1,000 distinct short quote texts: code, name, price and change, as a
// quote list shows them.
std::vector<std::string> QuoteTexts()
{
    static const char* const names[] = { "台積電", "鴻海",   "聯發科", "富邦金", "國泰金", "中華電", "台達電",
                                         "長榮",   "陽明",   "廣達",   "統一",   "台塑",   "南亞",   "中鋼",
                                         "元大台灣50", "日月光投控", "玉山金", "兆豐金", "華碩", "大立光" };
    std::vector<std::string> texts;
    for (int i = 0; i < kTexts; ++i) {
        char text[96];
        int code = 1101 + i * 7;
        double price = 10 + (i * 3779 % 90000) / 100.0;
        double change = ((i * 131) % 1000) / 100.0;
        std::snprintf(text, sizeof text, "%d %s %.2f %s%.2f", code, names[i % 20], price, i % 2 ? "▲" : "▼",
                      change);
        texts.push_back(text);
    }
    return texts;
}

// False when the text could not be laid out (no face): nothing was drawn.
bool Rasterise(ShapeFontIOS& font, const std::string& text, uint32_t style)
{
    font.SetFace("", 12, style);
    font.SetTextColors(text, style, 0xFF3030FF, 0xFF000000);
    int32_t width = 0, height = 0;
    if (!font.BeginText(text, width, height))
        return false;
    for (int32_t x = 0; x > -width || x == 0; x -= 256) {
        font.RenderSlice(x);
        benchmark::DoNotOptimize(font.GetPixels()[0]);
    }
    font.EndText();
    return true;
}

// Rasterises every text; false, with the run marked as an error, at the
// first that draws nothing: a figure for texts never drawn would be a lie.
bool RasteriseAll(benchmark::State& state, ShapeFontIOS& font, const std::vector<std::string>& texts,
                  uint32_t style)
{
    for (const std::string& text : texts) {
        if (!Rasterise(font, text, style)) {
            state.SkipWithError(("no text layout for \"" + text + "\" (no font face?)").c_str());
            return false;
        }
    }
    return true;
}

// Steady state: faces found and glyphs cached, every text new to the display.
void BM_RasteriseQuoteTexts(benchmark::State& state)
{
    const std::vector<std::string> texts = QuoteTexts();
    ShapeFontIOS font;
    font.SetBufferSize(256, 256);
    const uint32_t style = uint32_t(state.range(0));
    if (!RasteriseAll(state, font, texts, style))
        return;
    for (auto _ : state) {
        if (!RasteriseAll(state, font, texts, style))
            break;
    }
    state.counters["texts/s"] = benchmark::Counter(double(kTexts), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RasteriseQuoteTexts)->Arg(0)->Arg(16)->ArgName("style")->Unit(benchmark::kMillisecond);

// First screen: a fresh catalog finds its fallback faces through fontconfig
// and renders every glyph for the first time.
void BM_RasteriseQuoteTextsCold(benchmark::State& state)
{
    const std::vector<std::string> texts = QuoteTexts();
    for (auto _ : state) {
        FontCatalog catalog;
        ShapeFontIOS font(catalog);
        font.SetBufferSize(256, 256);
        if (!RasteriseAll(state, font, texts, 0))
            break;
    }
    state.counters["texts/s"] = benchmark::Counter(double(kTexts), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RasteriseQuoteTextsCold)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    InitBenchmarks(&argc, argv);
    benchmark::AddCustomContext("anchor",
                                "a quote list of 40 rows x 10 columns all changing in one 60 fps frame: "
                                "400 texts in 16.7 ms = 24,000 texts/s");
    RunSelectedBenchmarks();
    return BenchExitStatus();
}
