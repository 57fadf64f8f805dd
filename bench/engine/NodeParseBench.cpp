// Parsing server replies into DataNode, beside RapidJSON's DOM parse of the
// same text. Prints MB/s for each and, at the end, how many times slower the
// node parse is.
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"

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
    while (text.size() < 5 * 1000 * 1000) {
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

const std::string& Fixture(int which)
{
    static const std::string kLine = MakeKLineReply();
    static const std::string mixed = MakeMixedReply();
    return which == 0 ? kLine : mixed;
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
// moves single runs a lot.
BENCHMARK(NodeParse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(RapidJsonDom)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(false);

// The first parse of a fixture grows the heap (page faults far dearer than
// the parse on a virtual machine); the runs measure the steady state.
void WarmUp()
{
    for (int which = 0; which < 2; ++which) {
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

    void Summary() const
    {
        const char* fixtures[] = { "K-line 999x53", "mixed 5 MB" };
        std::printf("\nmedian of the repetitions\n%-16s %12s %12s %8s\n", "reply", "DataNode", "RapidJSON", "ratio");
        for (int i = 0; i < 2; ++i) {
            double ours = Rate("NodeParse/" + std::to_string(i));
            double anchor = Rate("RapidJsonDom/" + std::to_string(i));
            std::printf("%-16s %7.1f MB/s %7.1f MB/s %7.2fx\n", fixtures[i], ours, anchor, ours > 0 ? anchor / ours : 0.0);
        }
    }

private:
    // Median MB/s of the repetitions.
    double Rate(const std::string& name) const
    {
        auto found = m_rates.find(name);
        if (found == m_rates.end() || found->second.empty())
            return 0;
        std::vector<double> rates = found->second;
        std::sort(rates.begin(), rates.end());
        return rates[rates.size() / 2];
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
    benchmark::Initialize(&argc, argv);
    std::printf("fixtures: K-line %zu bytes, mixed %zu bytes\n", Fixture(0).size(), Fixture(1).size());
    WarmUp();
    SideBySide reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Summary();
    return 0;
}
