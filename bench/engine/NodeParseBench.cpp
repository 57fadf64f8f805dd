// Parsing server replies into DataNode, beside RapidJSON's DOM parse of the
// same text: a K-line reply, a 5 MB mixed reply and arrays of 50k to 400k
// small objects. Prints MB/s for each and, at the end, the node parse's speed
// as a share of RapidJSON's, its cost per doubling of the array (the goal:
// at most 2.2x, 2.0x being linear), its peak heap against the input and the
// page faults of one parse (memory taken fresh from the system, paid for
// page by page, which the heap kept between iterations avoids).
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "support/HeapHooks.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

// A K-line reply: 999 rows of 53 cells (date, prices, volumes, indicator
// values), as the data center receives them.
std::string MakeKLineReply()
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> price(10, 1200);
    std::string text = R"({"code":"0","msg":"ok","symbol":"2330","data":[)";
    char cell[64];
    for (int row = 0; row < 999; ++row) {
        if (row)
            text += ',';
        std::snprintf(cell, sizeof cell, R"({"date":"2024/%02d/%02d",)", row % 12 + 1, row % 28 + 1);
        text += cell;
        for (int column = 1; column < 53; ++column) {
            if (column > 1)
                text += ',';
            if (column % 13 == 0)
                std::snprintf(cell, sizeof cell, R"("f%d":"%c")", column, 'A' + column % 26);
            else if (column % 7 == 0)
                std::snprintf(cell, sizeof cell, R"("f%d":%u)", column, static_cast<unsigned>(random() % 50000000));
            else
                std::snprintf(cell, sizeof cell, R"("f%d":%.2f)", column, price(random));
            text += cell;
        }
        text += '}';
    }
    text += "]}";
    return text;
}

// A smoke run parses the mixed reply and the arrays a hundredth as long.
const int kSmokeDivisor = BenchSmokeOr(1, 100);

// About 5 MB of mixed reply: nested objects, arrays of rows and of numbers,
// Chinese names, escapes, booleans and nulls.
std::string MakeMixedReply()
{
    std::mt19937 random(11);
    const char* names[] = { "\xE5\x8F\xB0\xE7\xA9\x8D\xE9\x9B\xBB", "\xE9\xB4\xBB\xE6\xB5\xB7",
        "\xE8\x81\xAF\xE7\x99\xBC\xE7\xA7\x91", "ETF \\\"50\\\"", "\\u53f0\\u5851" };
    std::string text = R"({"code":"0","data":{"groups":[)";
    char buffer[256];
    int group = 0;
    while (text.size() < size_t(5 * 1000 * 1000 / kSmokeDivisor)) {
        if (group)
            text += ',';
        std::snprintf(buffer, sizeof buffer, R"({"id":%d,"title":"group %d\/%s","visible":%s,"note":null,"items":[)", group,
            group, names[group % 5], group % 3 ? "true" : "false");
        text += buffer;
        for (int item = 0; item < 40; ++item) {
            if (item)
                text += ',';
            std::snprintf(buffer, sizeof buffer,
                R"({"symbol":"%04d","name":"%s","price":%.2f,"change":-%.2f,"tags":["a","b\n"],"ticks":[%u,%u,%u,%u],"extra":{"pe":%.1f,"flag":true}})",
                static_cast<int>(random() % 10000), names[item % 5], (random() % 100000) / 100.0,
                (random() % 1000) / 100.0, static_cast<unsigned>(random() % 1000),
                static_cast<unsigned>(random() % 1000), static_cast<unsigned>(random() % 1000),
                static_cast<unsigned>(random() % 1000), (random() % 500) / 10.0);
            text += buffer;
        }
        text += "]}";
        ++group;
    }
    text += "]}}";
    return text;
}

// A bare array of small objects (about 45 bytes each, a symbol, a price and
// a volume), as list replies send them.
std::string MakeObjectArray(int count)
{
    std::mt19937 random(13);
    std::string text = "[";
    char buffer[96];
    for (int i = 0; i < count; ++i) {
        std::snprintf(buffer, sizeof buffer, R"(%s{"id":%d,"symbol":"%04u","price":%.2f})", i ? "," : "", i,
            static_cast<unsigned>(random() % 10000), (random() % 100000) / 100.0);
        text += buffer;
    }
    text += "]";
    return text;
}

constexpr int kFixtureCount = 6;
constexpr int kFirstArray = 2;
const int kArraySizes[] = { 50000, 100000, 200000, 400000 };
const char* const kFixtureNames[kFixtureCount] = { "K-line 999x53", "mixed 5 MB", "array 50k", "array 100k",
    "array 200k", "array 400k" };

const std::string& Fixture(int which)
{
    static const std::string kLine = MakeKLineReply();
    static const std::string mixed = MakeMixedReply();
    static const std::vector<std::string> arrays = [] {
        std::vector<std::string> made;
        for (int count : kArraySizes)
            made.push_back(MakeObjectArray(count / kSmokeDivisor));
        return made;
    }();
    if (which == 0)
        return kLine;
    if (which == 1)
        return mixed;
    return arrays[static_cast<size_t>(which - kFirstArray)];
}

// Heap in use through operator new (every allocation of the node tree), and
// its peak since the last reset.
size_t g_heapInUse = 0;
size_t g_heapPeak = 0;

} // namespace

// Counted at the usable size malloc gives, so the figure is the heap the
// tree really holds.
void OnHeapTaken(void* block)
{
    g_heapInUse += malloc_usable_size(block);
    if (g_heapInUse > g_heapPeak)
        g_heapPeak = g_heapInUse;
}

void OnHeapGiven(void* block)
{
    g_heapInUse -= malloc_usable_size(block);
}

namespace {

// Minor page faults of the process so far.
long MinorFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Peak heap of one node parse of the fixture, beyond what was in use before
// (the tree is built through operator new; its blocks are counted at their
// usable size), and the page faults of the parse and the freeing.
size_t NodeParsePeak(int which, long& faults)
{
    const size_t before = g_heapInUse;
    g_heapPeak = before;
    const long faultsBefore = MinorFaults();
    {
        DataNode root;
        JsonParser(root).Parse(Fixture(which));
    }
    faults = MinorFaults() - faultsBefore;
    return g_heapPeak - before;
}

void NodeParse(benchmark::State& state)
{
    const std::string& text = Fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DataNode root;
        bool ok = JsonParser(root).Parse(text);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(root.children.data());
        if (!ok)
            state.SkipWithError("parse failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void RapidJsonDom(benchmark::State& state)
{
    const std::string& text = Fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(document.HasParseError());
        if (document.HasParseError())
            state.SkipWithError("parse failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Repeated, and compared by the median run, because a shared machine's load
// moves single runs a lot; main interleaves the repetitions of both parsers
// at random, so a change of load falls on both rather than on whichever ran
// at the time.
BENCHMARK(NodeParse)->DenseRange(0, kFixtureCount - 1)->Unit(benchmark::kMillisecond)->MinTime(BenchMinTime(0.5))->Repetitions(BenchRepetitions(5))->ReportAggregatesOnly(false);
BENCHMARK(RapidJsonDom)->DenseRange(0, kFixtureCount - 1)->Unit(benchmark::kMillisecond)->MinTime(BenchMinTime(0.5))->Repetitions(BenchRepetitions(5))->ReportAggregatesOnly(false);

// The first parse of a fixture grows the heap (page faults far dearer than
// the parse on a virtual machine); the runs measure the steady state.
void WarmUp()
{
    for (int which = 0; which < kFixtureCount; ++which) {
        for (int round = 0; round < 2; ++round) {
            DataNode root;
            JsonParser(root).Parse(Fixture(which));
            rapidjson::Document document;
            document.Parse(Fixture(which).c_str(), Fixture(which).size());
        }
    }
}

// Collects MB/s per fixture so the two parsers can be set side by side.
class SideBySide : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.cpu_accumulated_time <= 0)
                continue;
            const std::string& args = run.run_name.args;
            const std::string& text = Fixture(args.empty() ? 0 : std::stoi(args));
            double rate = double(text.size()) * double(run.iterations) / run.cpu_accumulated_time / 1e6;
            m_rates[run.run_name.function_name + "/" + args].push_back(rate);
        }
    }

    // Speed is the node parse's MB/s as a share of RapidJSON's; a doubling
    // is the time of an array against the half as long one before it (by the
    // median repetition of each, and by the fastest); peak is the heap one
    // node parse needs at most, against the input; faults are that parse's
    // page faults (none while the heap is kept).
    void Summary() const
    {
        std::printf("\nmedian of the repetitions (doubling: goal at most 2.20x, 2.00x is linear;\n"
                    "fastest: the same from each array's fastest repetition, the least disturbed by load)\n"
                    "%-14s %12s %12s %7s %9s %8s %11s %8s\n",
            "reply", "DataNode", "RapidJSON", "speed", "doubling", "fastest", "peak/input", "faults");
        for (int i = 0; i < kFixtureCount; ++i) {
            double ours = Rate("NodeParse/" + std::to_string(i));
            double anchor = Rate("RapidJsonDom/" + std::to_string(i));
            const double size = double(Fixture(i).size());
            std::printf("%-14s %7.1f MB/s %7.1f MB/s %6.2fx", kFixtureNames[i], ours, anchor, anchor > 0 ? ours / anchor : 0.0);
            if (i > kFirstArray) {
                // Time per parse, this array against the one half its length.
                double before = Rate("NodeParse/" + std::to_string(i - 1));
                double sizeBefore = double(Fixture(i - 1).size());
                double doubling = ours > 0 && before > 0 ? (size / ours) / (sizeBefore / before) : 0.0;
                const double best = Rate("NodeParse/" + std::to_string(i), true);
                const double bestBefore = Rate("NodeParse/" + std::to_string(i - 1), true);
                double fastest = best > 0 && bestBefore > 0 ? (size / best) / (sizeBefore / bestBefore) : 0.0;
                std::printf(" %8.2fx %7.2fx", doubling, fastest);
            } else {
                std::printf(" %9s %8s", "", "");
            }
            if (i >= kFirstArray) {
                long faults = 0;
                const size_t peak = NodeParsePeak(i, faults);
                std::printf(" %10.2fx %8ld", double(peak) / size, faults);
            }
            std::printf("\n");
        }
    }

private:
    // Median MB/s of the repetitions, or the highest.
    double Rate(const std::string& name, bool fastest = false) const
    {
        auto found = m_rates.find(name);
        if (found == m_rates.end() || found->second.empty())
            return 0;
        std::vector<double> rates = found->second;
        std::sort(rates.begin(), rates.end());
        return fastest ? rates.back() : rates[rates.size() / 2];
    }
    std::map<std::string, std::vector<double>> m_rates;
};

} // namespace

int main(int argc, char** argv)
{
    // Each iteration frees a tree of several MB. By default glibc hands that
    // back to the kernel and faults it in again on the next parse, which on a
    // virtual machine costs more than the parse; both parsers are measured
    // with the heap kept unless --default_malloc is given.
    bool defaultMalloc = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--default_malloc") == 0)
            defaultMalloc = true;
    }
    if (!defaultMalloc) {
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        mallopt(M_MMAP_THRESHOLD, 1 << 30);
    }
    std::printf("heap: %s\n", defaultMalloc ? "glibc defaults" : "kept between iterations");
    InitBenchmarksInterleaved(argc, argv);
    std::printf("fixtures: K-line %zu bytes, mixed %zu bytes\n", Fixture(0).size(), Fixture(1).size());
    WarmUp();
    SideBySide reporter;
    RunSelectedBenchmarks(&reporter);
    reporter.Summary();
    return BenchExitStatus();
}
