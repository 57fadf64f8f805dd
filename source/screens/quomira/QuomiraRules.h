#pragma once

#include "datacenter/GameCenter.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/QuomRecords.h"
#include "engine/tables/RecordList.h"

#include <ctime>
#include <string>

struct SummaryTopic;

// The summary's state rules: each rule code of a topic appends one row
// (figure, judgement, grade, a null document and a mark) read from the data
// center's report series. Main thread; every list is read under its own
// lock one record at a time.
namespace quomira {

// The lists the rules read; the data center's or a test's own.
struct RuleSources {
    const RecordList<GameCenter::QuomStock>& quomStocks;
    const RecordList<GameCenter::CandleChartData>& daily;
    const RecordList<GameCenter::CandleChartData>& weekly;
    const RecordList<GameCenter::CandleChartData>& monthly;
    const RecordList<GameCenter::MonthlyRevenue>& monthlyRevenues;
    const RecordList<GameCenter::SeasonDividendData>& seasonDividends;
    const RecordList<GameCenter::PerformanceData>& performance;
    const RecordList<GameCenter::PerformanceSumData>& performanceSums;
    const RecordList<GameCenter::CapitalExpenditure>& capitalExpenditures;
    const RecordList<GameCenter::BasicData>& basics;
};
RuleSources SourcesOf(const GameCenter& center);

// Figures every rule of one topic shares, computed once per topic.
struct SharedFigures {
    RefPtr<GameCenter::QuomStock> quomStock;
    float lastClose { 0 };
    RefPtr<GameCenter::BasicData> latestBasics;
    float avgCashDividend { 0 };
    float avgTotalDividend { 0 };
    float cashYield { 0 };
    float totalYield { 0 };
    float cashPrice7 { 0 }, cashPrice5 { 0 }, cashPrice3 { 0 };
    float totalPrice6 { 0 }, totalPrice5 { 0 }, totalPrice4 { 0 };
    bool cashPriceValid7 { false }, cashPriceValid5 { false }, cashPriceValid3 { false };
    bool totalPriceValid6 { false }, totalPriceValid5 { false }, totalPriceValid4 { false };
    bool cashYieldLow { false };
    bool totalYieldLow { false };
    double trailingEps { 0 };
    float peRatio { 0 };
    tm taiwanNow {};
};

// A par value fit to divide by: the record's, or 10 when there is no
// record or its value is not above 0.
float ParValueOf(const GameCenter::BasicData* basics);
SharedFigures ComputeSharedFigures(const RuleSources& sources, const std::string& code, const tm& taiwanNow);

// The rule number of a code (its first two characters, 0 when they are not
// a number) and its label (the rest).
int32_t RuleCode(const std::string& code);
std::string RuleLabel(const std::string& code);
// Whether a rule number has a state rule.
bool HasStateRule(int32_t code);
// A float as a stream writes it (6 significant digits); a figure that is
// not finite is " -".
std::string FloatText(float x);
// Appends one row to the topic's five lists.
void AppendRuleRow(SummaryTopic& topic, const std::string& value, const std::string& sentence,
                   const std::string& grade, const std::string& mark = "-");

// Mean close of the n bars ending at endIndex; 0 when they are not all there.
float DailyMeanClose(const RuleSources& sources, int32_t endIndex, int32_t n);
float WeeklyMeanClose(const RuleSources& sources, int32_t endIndex, int32_t n);
// Next year's dividend from the payout of up to three past years.
float EstimateDividend(const RuleSources& sources, float eps);

// Runs every rule code of the topic in order (codes without a rule add no
// row).
void EvaluateStateRules(const RuleSources& sources, const std::string& code, const tm& taiwanNow,
                        SummaryTopic& topic);

} // namespace quomira
