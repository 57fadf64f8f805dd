/*
 * Lets a rule be tested on records built in memory and a fixed day. A test adds records through
 * the builders, Sources() gathers the lists for an evaluator, and Run() sends one code through the
 * state rules and returns its row. The order of adding matters, because tests put the newest
 * record first. The lists belong to one test, while the string table is shared by the whole suite.
 */
#pragma once

// The report lists the summary's rules read, filled by each test, and a runner
// for one state rule code.
#include "screens/quomira/QuomiraRules.h"
#include "screens/quomira/SummaryTopic.h"

#include "engine/tables/StringPreset.h"
#include "support/MediaTables.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace quomira_test {

// What a rule shows when it has nothing to say.
inline const std::string kBlank = "-";

using Candle = GameCenter::CandleChartData;
using Performance = GameCenter::PerformanceData;

// The lists the rules read, filled by each test.
class RulesFixture : public ::testing::Test {
protected:
    // The table must be loaded before a test runs, since expected sentences are built with
    // GetText() from the same strings the rules use.
    static void SetUpTestSuite() { ASSERT_TRUE(LoadMediaStringTable()); }
    static void TearDownTestSuite() { StringPreset::Table().Clear(); }
    void SetUp() override
    {
        // tm counts years from 1900 and months from 0. Only the date is set; the time and tm_wday
        // stay 0.
        now.tm_year = 2024 - 1900;
        now.tm_mon = 4; // May
        now.tm_mday = 8; // a Wednesday
    }

    quomira::RuleSources Sources()
    {
        // The order must match the members of RuleSources. The three candle lists share one type,
        // so swapping them would still compile.
        return { quomStocks, daily, weekly, monthly, revenues, dividends, performance, sums, capital, basics };
    }
    // The one row code `code` appends.
    struct Row {
        // Filled only when count is 1; check count to tell a missing row from an empty one.
        std::string value, sentence, grade;
        size_t count { 0 };
    };
    Row Run(const std::string& code)
    {
        SummaryTopic topic;
        topic.ruleCodes = { code };
        quomira::EvaluateStateRules(Sources(), "2330", now, topic);
        Row row;
        row.count = topic.RowCount();
        if (row.count == 1) {
            row.value = topic.valueTexts[0];
            row.sentence = topic.sentences[0];
            row.grade = topic.grades[0];
            // A state row carries no trend mark and no document.
            EXPECT_EQ(topic.marks[0], "-");
            EXPECT_EQ(topic.documents[0], nullptr);
        }
        return row;
    }
    // Replaces the list, unlike the other builders, which append. Each bar gets the same date.
    void Closes(RecordList<Candle>& list, const std::vector<float>& closes, const std::string& firstDate = "")
    {
        list.Clear();
        for (float c : closes) {
            auto bar = MakeRef<Candle>();
            bar->close = c;
            bar->date = firstDate;
            list.Add(bar);
        }
    }
    RefPtr<Performance> Quarter(const std::string& period)
    {
        auto p = MakeRef<Performance>();
        p->date = period;
        performance.Add(p);
        return p;
    }
    // Columns count from 1, so column 9 is cells[8]; 0 is not allowed. The empty flag is cleared
    // along with the value so that a 0 counts as a reported figure.
    static void Set(Performance& p, size_t column, double value)
    {
        p.cells[column - 1].value = value;
        p.cells[column - 1].empty = false;
    }
    // Cash and stock go in the first slot, but the date goes in the fourth: "2023" gives
    // "20230715".
    RefPtr<GameCenter::SeasonDividendData> Year(const std::string& year, float cash, float stock = 0,
                                                bool lastDated = true)
    {
        auto d = MakeRef<GameCenter::SeasonDividendData>();
        d->date = year;
        d->cell3[0].value = cash;
        d->cell4[0].value = stock;
        if (lastDated)
            d->text1[3] = year + "0715";
        dividends.Add(d);
        return d;
    }
    void Basics(const std::string& year, float par)
    {
        auto b = MakeRef<GameCenter::BasicData>();
        b->text0 = year;
        b->cell24 = par;
        basics.Add(b);
    }
    void Sums(double c12, double c14)
    {
        // The parameters are named after columns counted from 1, so c12 lands in values[11] and
        // c14 in values[13].
        auto s = MakeRef<GameCenter::PerformanceSumData>();
        s->values[12 - 1] = c12;
        s->values[14 - 1] = c14;
        sums.Add(s);
    }

    // The braces zero the fields that SetUp() leaves alone. GoogleTest builds a new fixture for
    // each test, so the lists below start empty.
    tm now {};
    RecordList<GameCenter::QuomStock> quomStocks;
    RecordList<Candle> daily, weekly, monthly;
    RecordList<GameCenter::MonthlyRevenue> revenues;
    RecordList<GameCenter::SeasonDividendData> dividends;
    RecordList<Performance> performance;
    RecordList<GameCenter::PerformanceSumData> sums;
    RecordList<GameCenter::CapitalExpenditure> capital;
    RecordList<GameCenter::BasicData> basics;
};

} // namespace quomira_test
