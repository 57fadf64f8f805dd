// The Quomira summary's state rules over the longest series the chain asks
// for (999 daily bars, 999 weeks, 240 months, 999 revenue months, 99
// dividend years, 999 quarters, 20 capital years): one topic of every built
// code (1 to 26) evaluated with its shared figures, as a rebuild does once
// per state topic. Goal: well under 1 ms per topic, so a rebuild of a dozen
// topics stays inside one frame. Display texts are not loaded (GetText gives
// empty texts), so only the rules' own work is measured.
#include "datacenter/records/ShareholdingRecords.h"
#include "screens/quomira/QuomiraRules.h"
#include "screens/quomira/QuomiraTips.h"
#include "screens/quomira/SummaryTopic.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

namespace {

// Synthetic records filled once by the constructor and then only read through Sources().
// quomStocks gets no records, so the rules see it empty.
struct QuomiraSeries {
    RecordList<GameCenter::QuomStock> quomStocks;
    RecordList<GameCenter::CandleChartData> daily, weekly, monthly;
    RecordList<GameCenter::MonthlyRevenue> revenues;
    RecordList<GameCenter::SeasonDividendData> dividends;
    RecordList<GameCenter::PerformanceData> performance;
    RecordList<GameCenter::PerformanceSumData> sums;
    RecordList<GameCenter::CapitalExpenditure> capital;
    RecordList<GameCenter::BasicData> basics;

    QuomiraSeries()
    {
        auto bars = [](RecordList<GameCenter::CandleChartData>& list, int n) {
            for (int i = 0; i < n; ++i) {
                auto bar = MakeRef<GameCenter::CandleChartData>();
                char date[16];
                // Four dates a month (1, 8, 15, 22), oldest first: bar 998 is 20201015. The three
                // bar lists share this calendar and differ only in length.
                std::snprintf(date, sizeof date, "%04d%02d%02d", 2000 + i / 48, 1 + i / 4 % 12, 1 + i % 4 * 7);
                bar->date = date;
                bar->close = 100.0f + float(i % 37);
                bar->high = bar->close + 2;
                // Both steps, 13 and 29, share no factor with 100, so each cell takes every value
                // from 0 to 99 once in 100 bars. The two also change order often: bar 1 has 13 and
                // 29, bar 4 has 52 and 16.
                bar->cell12 = float(i * 13 % 100);
                bar->cell13 = float(i * 29 % 100);
                list.Add(bar);
            }
        };
        bars(daily, 999);
        bars(weekly, 999);
        bars(monthly, 240);
        for (int i = 0; i < 999; ++i) {
            auto r = MakeRef<GameCenter::MonthlyRevenue>();
            r->cell1.value = 1e6 - i;
            r->cell5.value = float(i % 40);
            revenues.Add(r);
            auto p = MakeRef<GameCenter::PerformanceData>();
            // Quarters run newest first, unlike the bars: row 0 is 202404, row 3 is 202401, row 4
            // is 202304. The 999 rows reach back to 177502, which serves only to keep the keys
            // distinct.
            p->date = std::to_string(2024 - i / 4) + "0" + std::to_string(4 - i % 4);
            // c counts from 1 while cells is indexed from 0. Column 3 of row 5 holds 3005, and
            // since i stays below 1000 no two columns share a value.
            for (size_t c = 1; c <= GameCenter::PerformanceData::kColumns; ++c)
                p->cells[c - 1].value = double(c * 1000 + i);
            performance.Add(p);
        }
        for (int i = 0; i < 99; ++i) {
            // Each year from 2024 down to 1926 gets a dividend record and a basics record with the
            // same year text, so the two lists pair up by year.
            auto d = MakeRef<GameCenter::SeasonDividendData>();
            d->date = std::to_string(2024 - i);
            for (int g = 0; g < 4; ++g)
                d->cell3[g].value = 1.5f;
            d->text1[3] = d->date + "0715";
            dividends.Add(d);
            auto b = MakeRef<GameCenter::BasicData>();
            b->text0 = d->date;
            basics.Add(b);
        }
        // The one sums record sets just these two values; the others keep what the record's
        // constructor gives them.
        auto s = MakeRef<GameCenter::PerformanceSumData>();
        s->values[11] = 4;
        s->values[13] = 10;
        sums.Add(s);
        for (int i = 0; i < 20; ++i) {
            auto c = MakeRef<GameCenter::CapitalExpenditure>();
            c->date = std::to_string(2024 - i);
            c->cell1.value = -1e6f;
            capital.Add(c);
        }
    }
    // The initialisers are matched by position. daily, weekly and monthly have the same type, so
    // swapping them would still compile and feed the rules the wrong series.
    quomira::RuleSources Sources() const
    {
        return { quomStocks, daily, weekly, monthly, revenues, dividends, performance, sums, capital, basics };
    }
};

void BM_StateTopicOfEveryCode(benchmark::State& state)
{
    // Static, because the library may call this function several times while it settles the
    // iteration count; the series is built on the first call, outside the timed loop.
    static const QuomiraSeries series;
    tm now {};
    // tm counts years from 1900 and months from 0, so this is 8 May 2024. A fixed day keeps the
    // results the same whenever the bench is run.
    now.tm_year = 124;
    now.tm_mon = 4;
    now.tm_mday = 8;
    std::vector<std::string> codes;
    // Codes are padded to two digits before the label: 1 becomes "01label" and 12 becomes
    // "12label".
    for (int code = 1; code <= 77; ++code)
        codes.push_back((code < 10 ? "0" : "") + std::to_string(code) + "label");
    for (auto _ : state) {
        // A new topic each pass keeps results from piling up; copying the codes into it is part of
        // the measured time.
        SummaryTopic topic;
        topic.ruleCodes = codes;
        quomira::EvaluateStateRules(series.Sources(), "2330", now, topic);
        benchmark::DoNotOptimize(topic.valueTexts.data());
    }
}
BENCHMARK(BM_StateTopicOfEveryCode)->Unit(benchmark::kMicrosecond);

// A tip topic with every tip rule.
void BM_TipTopicOfEveryRule(benchmark::State& state)
{
    static const QuomiraSeries series;
    // No holders are added, so the tip rules run against an empty shareholder list.
    static const RecordList<GameCenter::ShareHolder> holders;
    tm now {};
    now.tm_year = 124;
    now.tm_mon = 4;
    now.tm_mday = 8;
    std::vector<std::string> codes;
    // An explicit list, as the tip codes are not a continuous range; they get the same two-digit
    // padding, so 5 becomes "05label".
    for (int code : { 5, 6, 7, 8, 9, 15, 27, 28, 30, 31, 34, 35, 56, 62, 66, 68, 69, 70, 77, 78, 79 })
        codes.push_back((code < 10 ? "0" : "") + std::to_string(code) + "label");
    for (auto _ : state) {
        SummaryTopic topic;
        topic.ruleCodes = codes;
        quomira::EvaluateTipChain(series.Sources(), holders, "2330", true, now, topic);
        benchmark::DoNotOptimize(topic.sentences.data());
    }
}
BENCHMARK(BM_TipTopicOfEveryRule)->Unit(benchmark::kMicrosecond);

} // namespace

VC_BENCHMARK_MAIN();
