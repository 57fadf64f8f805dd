#pragma once

// The benchmarks' shared start: every benchmark program reads its options
// with InitBenchmarks, runs its cases with RunSelectedBenchmarks and returns
// BenchExitStatus (VC_BENCHMARK_MAIN does all three), so all of them share
// one smoke mode and one exit status.
//
// Smoke mode (VC_BENCH_SMOKE set and not "0"; the test suite sets it) runs
// the first, smallest case of each family for one iteration, with the small
// fixtures a program picks through BenchSmokeOr. Its figures mean nothing
// (the suite's tree is sanitized): it only shows that every case still runs,
// so goals are not checked and only a case that reports an error (or a
// crash, or a sanitizer report) fails the program.
//
// Either way the exit status is 1 when a case reported an error, else, out
// of smoke mode, 1 when the program says a goal was missed.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

inline bool BenchSmoke()
{
    static const bool smoke = [] {
        const char* value = std::getenv("VC_BENCH_SMOKE");
        return value && *value && std::strcmp(value, "0") != 0;
    }();
    return smoke;
}

// `full`, or `smoke` in smoke mode: sizes of fixtures and of runs.
template<typename T>
T BenchSmokeOr(T full, T smoke)
{
    return BenchSmoke() ? smoke : full;
}

// A case's own iteration count, minimum time and repetitions give way in
// smoke mode to one iteration (the shortest minimum time takes one).
inline int64_t BenchIterations(int64_t n) { return BenchSmokeOr<int64_t>(n, 1); }
inline double BenchMinTime(double seconds) { return BenchSmokeOr(seconds, 1e-9); }
inline int BenchRepetitions(int n) { return BenchSmokeOr(n, 1); }

namespace bench_main {

// Each run's mean real time an iteration in milliseconds by the run's name
// ("Case", "Family/Case/1"): the median of its repetitions when it had some.
inline std::map<std::string, double>& RunTimesMs()
{
    static std::map<std::string, double> times;
    return times;
}

// Called with the name of each run as it is reported, in the order the runs
// ran (a run that ended in an error too).
inline std::vector<std::function<void(const std::string&)>>& RunReported()
{
    static std::vector<std::function<void(const std::string&)>> reported;
    return reported;
}

// What prints its lines after the runs and before the program's own (the
// benchmarks' shared parts put theirs here).
inline std::vector<std::function<void()>>& AfterRuns()
{
    static std::vector<std::function<void()>> after;
    return after;
}

// Hands every report to the program's own reporter and counts the runs that
// ended in an error (State::SkipWithError), which Google Benchmark itself
// does not let into the exit status.
class ErrorCountingReporter : public benchmark::BenchmarkReporter {
public:
    explicit ErrorCountingReporter(benchmark::BenchmarkReporter& inner)
        : m_inner(inner)
    {
    }
    bool ReportContext(const Context& context) override { return m_inner.ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            for (const auto& reported : RunReported())
                reported(run.run_name.str());
            if (run.error_occurred) {
                ++errors;
                continue;
            }
            const double ms =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
            if (run.run_type == Run::RT_Iteration && !m_medians.count(run.run_name.str()))
                RunTimesMs()[run.run_name.str()] = ms;
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                RunTimesMs()[run.run_name.str()] = ms;
                m_medians.insert(run.run_name.str());
            }
        }
        m_inner.ReportRuns(runs);
    }
    void Finalize() override { m_inner.Finalize(); }

    int errors = 0;

private:
    benchmark::BenchmarkReporter& m_inner;
    std::set<std::string> m_medians;
};

inline int& ErrorCount()
{
    static int errors = 0;
    return errors;
}

// A part of a case's name that Google Benchmark adds to the family's name:
// an argument ("2000", "rows:2000") or a run option ("iterations:1",
// "real_time").
inline bool IsInstancePart(const std::string& part)
{
    if (part == "real_time" || part == "manual_time")
        return true;
    const size_t colon = part.find(':');
    std::string value = colon == std::string::npos ? part : part.substr(colon + 1);
    if (colon != std::string::npos) {
        for (size_t i = 0; i < colon; ++i)
            if (!std::isalnum(static_cast<unsigned char>(part[i])) && part[i] != '_')
                return false;
    }
    if (!value.empty() && value[0] == '-')
        value.erase(0, 1);
    if (value.empty())
        return false;
    for (char c : value)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != 'e' && c != '+' && c != '-')
            return false;
    return true;
}

inline std::string FamilyOf(const std::string& name)
{
    std::string family = name;
    for (size_t slash = family.rfind('/'); slash != std::string::npos && IsInstancePart(family.substr(slash + 1));
         slash = family.rfind('/'))
        family.erase(slash);
    return family;
}

inline std::string RegexQuoted(const std::string& text)
{
    std::string quoted;
    for (char c : text) {
        if (std::strchr(".[]{}()*+?^$|\\", c))
            quoted += '\\';
        quoted += c;
    }
    return quoted;
}

// The names of the cases the command line selects.
inline std::vector<std::string> ListedCases()
{
    char program[] = "bench";
    char list[] = "--benchmark_list_tests=true";
    char* listArgs[] = { program, list, nullptr };
    int listCount = 2;
    benchmark::Initialize(&listCount, listArgs);
    std::ostringstream names, errors;
    benchmark::ConsoleReporter lister;
    lister.SetOutputStream(&names);
    lister.SetErrorStream(&errors);
    benchmark::RunSpecifiedBenchmarks(&lister);
    char unlist[] = "--benchmark_list_tests=false";
    char* unlistArgs[] = { program, unlist, nullptr };
    int unlistCount = 2;
    benchmark::Initialize(&unlistCount, unlistArgs);
    std::vector<std::string> cases;
    std::istringstream lines(names.str());
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            cases.push_back(line);
    return cases;
}

// The first case of each family (families list their smallest size first),
// as a filter that matches those names only.
inline std::string SmokeFilter()
{
    std::set<std::string> families;
    std::string filter;
    for (const std::string& name : ListedCases()) {
        if (!families.insert(FamilyOf(name)).second)
            continue;
        filter += (filter.empty() ? "^(" : "|") + RegexQuoted(name);
    }
    return filter.empty() ? std::string() : filter + ")$";
}

} // namespace bench_main

// Reads Google Benchmark's options; call first in main.
inline void InitBenchmarks(int* argc, char** argv)
{
    benchmark::Initialize(argc, argv);
    if (BenchSmoke()) {
        char program[] = "bench";
        char minTime[] = "--benchmark_min_time=0";
        char repetitions[] = "--benchmark_repetitions=1";
        char* args[] = { program, minTime, repetitions, nullptr };
        int count = 3;
        benchmark::Initialize(&count, args);
    }
}

// InitBenchmarks with the repetitions of all cases interleaved at random
// unless the command line says otherwise, so that a change of the machine's
// load falls on a case and its anchor alike.
inline void InitBenchmarksInterleaved(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    bool interleavingGiven = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--benchmark_enable_random_interleaving", 38) == 0)
            interleavingGiven = true;
    }
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (!interleavingGiven)
        args.push_back(interleave);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    InitBenchmarks(&count, args.data());
}

// Runs the selected cases (in smoke mode the first of each family) with
// `reporter` showing them (the console when null); returns how many ended in
// an error.
inline int RunSelectedBenchmarks(benchmark::BenchmarkReporter* reporter = nullptr)
{
    std::unique_ptr<benchmark::BenchmarkReporter> console;
    if (!reporter) {
        console.reset(benchmark::CreateDefaultDisplayReporter());
        reporter = console.get();
    }
    bench_main::ErrorCountingReporter counting(*reporter);
    if (BenchSmoke()) {
        const std::string filter = bench_main::SmokeFilter();
        if (!filter.empty())
            benchmark::RunSpecifiedBenchmarks(&counting, filter);
    } else {
        benchmark::RunSpecifiedBenchmarks(&counting);
    }
    benchmark::Shutdown();
    for (const auto& print : bench_main::AfterRuns())
        print();
    std::fflush(stdout);
    bench_main::ErrorCount() += counting.errors;
    return counting.errors;
}

// The program's exit status: 1 when a case ended in an error, else 1 when
// `goalMissed` outside smoke mode.
inline int BenchExitStatus(bool goalMissed = false)
{
    if (bench_main::ErrorCount() > 0)
        return 1;
    return goalMissed && !BenchSmoke() ? 1 : 0;
}

#define VC_BENCHMARK_MAIN()                                                                                           \
    int main(int argc, char** argv)                                                                                   \
    {                                                                                                                 \
        InitBenchmarks(&argc, argv);                                                                                  \
        RunSelectedBenchmarks();                                                                                      \
        return BenchExitStatus();                                                                                     \
    }                                                                                                                 \
    int main(int, char**)
