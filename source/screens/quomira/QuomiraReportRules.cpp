// State rules of the financial reports, dividends, dividend prices,
// valuation and capital expenditure (codes 27 to 36, 56 to 67, 71 to 77).
#include "screens/quomira/QuomiraRuleKit.h"

#include "engine/text/TextParse.h"
#include "globalfunc/TaiwanTime.h"

#include <cmath>

namespace quomira {
namespace kit {

namespace {

using Performance = GameCenter::PerformanceData;
using Dividend = GameCenter::SeasonDividendData;
using Capital = GameCenter::CapitalExpenditure;

constexpr int32_t kGroups = Dividend::kGroups;
constexpr int32_t kLastGroup = kGroups - 1;
constexpr int32_t kAverageYears = 5;
constexpr int32_t kMaxDayCount = 240;
constexpr float kLowYield = 3.0f;


float FloatColumn(const Performance& p, size_t column) { return float(p.Column(column).value); }

// Record 0 against record 1 on one float column (codes 27, 28, 30, 36, 74).
void CompareFirstTwo(RuleRun& r, size_t column, int32_t valueId)
{
    // Record 0 is the newer one. With 12.5 in record 0 and 11.0 in record 1 the row shows 12.5
    // with the up sentence and level 2. Equal figures show the value without a sentence, and a
    // missing record gives the no-value row.
    RefPtr<Performance> p0 = RecordAt(r.sources.performance, 0), p1 = RecordAt(r.sources.performance, 1);
    if (!p0 || !p1)
        return AppendRuleRow(r.topic, kNoValue, kHidden, kHidden);
    const float a = FloatColumn(*p0, column), b = FloatColumn(*p1, column);
    const std::string value = FigureText(valueId, a);
    if (a > b)
        AppendRuleRow(r.topic, value, Text(kUpSentence), "2");
    else if (a < b)
        AppendRuleRow(r.topic, value, Text(kDownSentence), "1");
    else
        AppendRuleRow(r.topic, value, kHidden, kHidden);
}

// The float sum of one column over records 0 to 3; 0 with fewer records.
float FourRecordSum(const RuleSources& s, size_t column)
{
    // The 0 for too few records looks the same as a true sum of 0. A caller that must tell them
    // apart has to check the count itself, as Rule58 does.
    if (CountOf(s.performance) < 4)
        return 0;
    float sum = 0;
    for (int32_t i = 0; i < 4; ++i)
        if (RefPtr<Performance> p = RecordAt(s.performance, i))
            sum += FloatColumn(*p, column);
    return sum;
}

// A price at which the average dividend yields a given percentage.
void YieldPriceRule(RuleRun& r, float price, bool valid, bool low)
{
    std::string value = kNoValue;
    // A valid price wins over the low-yield text. With neither flag set the no-value text stays.
    if (valid)
        value = FigureText(kFigureText, price);
    else if (low)
        value = Text(kLowYieldText);
    AppendRuleRow(r.topic, value, kHidden, kHidden);
}

} // namespace

// The first step reached decides, so the steps must run from the highest bound down. With bounds 7
// and 3, a figure of 5 fails the first, meets the second and takes its sentence and level. If the
// 3 came first, a figure of 8 would stop there. A figure that reaches no step, NaN included, gets
// the other sentence.
void AppendGradedRow(SummaryTopic& topic, const std::string& value, double figure,
                     std::initializer_list<GradeStep> steps, int32_t otherSentence, const char* otherLevel)
{
    for (const GradeStep& step : steps) {
        const bool reached = step.reach == Reach::AtLeast ? figure >= step.bound
                             : step.reach == Reach::Above ? figure > step.bound
                                                          : figure < step.bound;
        if (reached)
            return AppendRuleRow(topic, value, Text(step.sentence), step.level);
    }
    AppendRuleRow(topic, value, Text(otherSentence), otherLevel);
}

bool DateIsAfter(const std::string& dateText, const tm& now)
{
    int32_t n = 0;
    ParseIntPrefix(dateText, n);
    // The number is split as yyyymmdd: 20240718 gives 2024, 718 / 100 = 7 and 18. The time is
    // midnight, while `now` keeps its time of day, so today's date never counts as after now.
    const int64_t date = TaiwanEpochSeconds(n / 10000, (n % 10000) / 100, n % 100, 0, 0, 0);
    // tm counts years from 1900 and months from 0, hence the two offsets.
    const int64_t today = TaiwanEpochSeconds(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour,
                                             now.tm_min, now.tm_sec);
    return date > today;
}

// -- financial performance

void Rule27(RuleRun& r) { CompareFirstTwo(r, 25, kPercentText); }
void Rule28(RuleRun& r) { CompareFirstTwo(r, 26, kPercentText); }
void Rule30(RuleRun& r) { CompareFirstTwo(r, 46, kRatioText); }
void Rule36(RuleRun& r) { CompareFirstTwo(r, 29, kPercentText); }

void Rule29(RuleRun& r)
{
    RefPtr<Performance> p0 = RecordAt(r.sources.performance, 0), p1 = RecordAt(r.sources.performance, 1);
    const double a = p0 ? p0->Column(38).value : 0, b = p1 ? p1->Column(38).value : 0;
    // A zero stands for a missing record as well as for a zero figure; both end here, which also
    // keeps the division below from a zero divisor.
    if (a == 0 || b == 0)
        return NoValueRow(r.topic);
    // Relative to the newer value.
    const float change = float((a - b) / a * 100);
    if (change > 0)
        AppendRuleRow(r.topic, FigureText(kPercentText, change), Text(kUpSentence), "2");
    else
        AppendRuleRow(r.topic, FigureText(kPercentText, change), Text(kDownSentence), "1");
}

// With fewer than four records this row and the next show a figure of 0, not the no-value text.
void Rule34(RuleRun& r) { AppendRuleRow(r.topic, FigureText(kPercentText, FourRecordSum(r.sources, 23)), kHidden, kHidden); }
void Rule35(RuleRun& r) { AppendRuleRow(r.topic, FigureText(kPercentText, FourRecordSum(r.sources, 22)), kHidden, kHidden); }

void Rule57(RuleRun& r)
{
    // Record 1 is the base of the comparison. If its two columns divide to 3.0 and the trailing
    // figure is 4.5, the growth is 50 percent, which just reaches the top grade. Growth of exactly
    // 0 does not pass the Above step and gets the lowest.
    RefPtr<GameCenter::PerformanceSumData> second = RecordAt(r.sources.performanceSums, 1);
    if (CountOf(r.sources.performanceSums) < 2 || !second)
        return NoValueRow(r.topic);
    const float previous = float(second->Column(14) / second->Column(12));
    if (previous == 0)
        return NoValueRow(r.topic);
    const float growth = (float(r.figures.trailingEps) - previous) / previous * 100.0f;
    AppendGradedRow(r.topic, FigureText(kPercentText, growth), growth,
                    { { Reach::AtLeast, 50, kStrong, "3" }, { Reach::Above, 0, kFair, "2" } },
                    kPoor, "1");
}

// -- dividends

void Rule31(RuleRun& r)
{
    const float y = r.figures.cashYield;
    // Both bounds are inclusive: a yield of exactly 3 is still fair, 2.9 is poor.
    AppendGradedRow(r.topic, FigureText(kPercentText, y), y,
                    { { Reach::AtLeast, 7, kStrong, "3" }, { Reach::AtLeast, kLowYield, kFair, "2" } },
                    kPoor, "1");
}

void Rule32(RuleRun& r)
{
    // The price and its flags are worked out beforehand in r.figures. Rules 32, 33 and 63 take the
    // cash prices with the cash low-yield flag, rules 71 to 73 the total ones; a price must not be
    // paired with the other group's flag.
    YieldPriceRule(r, r.figures.cashPrice7, r.figures.cashPriceValid7, r.figures.cashYieldLow);
}

void Rule33(RuleRun& r)
{
    YieldPriceRule(r, r.figures.cashPrice3, r.figures.cashPriceValid3, r.figures.cashYieldLow);
}

// Returns the id of a fixed text, or 0 with the count in `days`. `days` may hold a value from a
// later group even when an id is returned, so the caller has to test the id first.
int32_t DividendDayCount(const GameCenter::SeasonDividendData& year, const tm& now, int32_t& days)
{
    days = 0;
    // Walks from the last group to the first and skips those without a date. A group with a usable
    // count does not end the walk: an earlier group can still replace the count or return a text.
    for (int32_t g = kLastGroup; g >= 0; --g) {
        if (year.text1[g].empty())
            continue;
        if (year.cell3[g].value <= 0 && year.cell4[g].value <= 0)
            return kNoDividendText;
        if (DateIsAfter(year.text1[g], now))
            return kUpcomingText;
        // The null test must come before the value is compared. The limit is inclusive: 240 is
        // still a count, 241 means done.
        if (year.cell6[g].isNull)
            return kNoDateText;
        if (year.cell6[g].value > kMaxDayCount)
            return kDoneText;
        days = year.cell6[g].value;
    }
    return 0;
}

void Rule56(RuleRun& r)
{
    std::string value = kNoValue;
    if (RefPtr<Dividend> year = RecordAt(r.sources.seasonDividends, 0)) {
        int32_t days = 0;
        if (const int32_t id = DividendDayCount(*year, r.figures.taiwanNow, days))
            value = Text(id);
        else if (days > 0 && days != kMaxDayCount)
            value = Text(kDaysText, days);
    }
    AppendRuleRow(r.topic, value, kHidden, kHidden);
}

// -- dividend prices and distributions

void Rule63(RuleRun& r)
{
    YieldPriceRule(r, r.figures.cashPrice5, r.figures.cashPriceValid5, r.figures.cashYieldLow);
}
void Rule71(RuleRun& r)
{
    YieldPriceRule(r, r.figures.totalPrice6, r.figures.totalPriceValid6, r.figures.totalYieldLow);
}
void Rule72(RuleRun& r)
{
    YieldPriceRule(r, r.figures.totalPrice4, r.figures.totalPriceValid4, r.figures.totalYieldLow);
}
void Rule73(RuleRun& r)
{
    YieldPriceRule(r, r.figures.totalPrice5, r.figures.totalPriceValid5, r.figures.totalYieldLow);
}

void Rule64(RuleRun& r)
{
    RefPtr<Dividend> year = RecordAt(r.sources.seasonDividends, 0);
    // An empty last group means that the newest year is not complete, so the record before it is
    // used. If there is none, `year` becomes null, the total stays 0 and the row shows no value.
    if (year && year->text1[kLastGroup].empty())
        year = RecordAt(r.sources.seasonDividends, 1);
    float total = 0;
    if (year)
        for (int32_t g = 0; g < kGroups; ++g)
            total += year->cell4[g].value;
    AppendRuleRow(r.topic, kHidden, total > 0 ? FigureText(kFigureText, total) : std::string(kNoValue), kHidden);
}

void Rule65(RuleRun& r)
{
    int32_t count = 0, sum = 0;
    // Looks at up to five records. A null record is skipped but still uses up one of the five
    // places.
    for (int32_t i = 0; i < kAverageYears && i < CountOf(r.sources.seasonDividends); ++i) {
        RefPtr<Dividend> year = RecordAt(r.sources.seasonDividends, i);
        if (!year)
            continue;
        for (int32_t g = 0; g < kGroups; ++g) {
            // Leaves out the groups for which DividendDayCount would give a text or skip: no date,
            // nothing paid, a date still to come, a null count or one above 240. The two
            // conditions should be changed together.
            if (year->text1[g].empty() || !(year->cell3[g].value > 0 || year->cell4[g].value > 0) ||
                DateIsAfter(year->text1[g], r.figures.taiwanNow) || year->cell6[g].isNull ||
                year->cell6[g].value > kMaxDayCount)
                continue;
            ++count;
            sum += year->cell6[g].value;
        }
    }
    // A positive sum implies a count of at least 1, so the division is never by zero. Counts of
    // 10, 25 and 40 give 75 / 3 = 25.
    const std::string value = sum > 0 ? FigureText(kAverageDaysText, float(sum) / float(count)) : std::string(kNoValue);
    AppendRuleRow(r.topic, value, kHidden, kHidden);
}

// -- valuation, trends and capital expenditure

void Rule58(RuleRun& r)
{
    std::string value = kNoValue;
    const float s10 = FourRecordSum(r.sources, 10), s22 = FourRecordSum(r.sources, 22);
    if (CountOf(r.sources.performance) >= 4 && s10 > 0) {
        // With a close of 100, s10 = 4 and s22 = 20, m is 25 and the figure 1.25. A negative s22
        // makes the figure negative, and the no-value text stays.
        const float m = r.figures.lastClose / s10;
        const float figure = m > 0 ? m / s22 : 0.0f;
        if (figure > 0)
            value = FigureText(kTimesText, figure);
    }
    AppendRuleRow(r.topic, value, kHidden, kHidden);
}

void Rule59(RuleRun& r)
{
    // Without a stock record the rank text is built with 0, here and in Rule60.
    AppendRuleRow(r.topic, Text(kRankText, r.figures.quomStock ? r.figures.quomStock->ROE_sort : 0), kHidden, kHidden);
}

void Rule60(RuleRun& r)
{
    AppendRuleRow(r.topic, Text(kRankText, r.figures.quomStock ? r.figures.quomStock->ROA_sort : 0), kHidden, kHidden);
}

void Rule61(RuleRun& r)
{
    RefPtr<Performance> p = RecordAt(r.sources.performance, 0);
    const float v = p ? FloatColumn(*p, 12) : 0.0f;
    AppendRuleRow(r.topic, v > 0 ? FigureText(kFigureText, v) : std::string(kNoValue), kHidden, kHidden);
}

void Rule62(RuleRun& r)
{
    RefPtr<Performance> p = RecordAt(r.sources.performance, 0);
    const float v = p ? FloatColumn(*p, 12) : 0.0f;
    // Written as a negation so that NaN is turned away together with zero and negative values.
    if (!(v > 0))
        return AppendRuleRow(r.topic, kNoValue, kHidden, kHidden);
    // Graded as a percentage but shown as a multiple: a close of 90 against 60 gives 150, shown as
    // 1.5, with level 1. The grades run the other way round from the yield rules: a ratio under 80
    // gets the best one.
    const float ratio = r.figures.lastClose / v * 100.0f;
    AppendGradedRow(r.topic, FigureText(kTimesText, ratio / 100.0f), ratio,
                    { { Reach::AtLeast, 150, kBehind, "1" }, { Reach::AtLeast, 80, kInLine, "2" } },
                    kTopRank, "3");
}

// Codes 66 and 67 read the first capital-expenditure record, which the
// screen does not wait for: without it they show the no-value row.
void Rule66(RuleRun& r)
{
    RefPtr<Capital> first = RecordAt(r.sources.capitalExpenditures, 0);
    if (!first)
        return NoValueRow(r.topic);
    // The sign is dropped before scaling, so -2500000 and 2500000 both show 25.
    AppendRuleRow(r.topic, FigureText(kAmountText, std::fabs(first->cell1.value) / 100000.0f), kHidden, kHidden);
}

void Rule67(RuleRun& r)
{
    RefPtr<Capital> first = RecordAt(r.sources.capitalExpenditures, 0);
    RefPtr<Performance> p = RecordAt(r.sources.performance, 0);
    if (!first || !p)
        return NoValueRow(r.topic);
    // Both sides lose their sign, so only the sizes count: -300 against 600 gives 50 percent, the
    // good grade. The good and fair steps share level 2 and differ in the sentence.
    const float ratio = float(std::fabs(double(first->cell1.value)) / std::fabs(p->Column(33).value) * 100);
    AppendGradedRow(r.topic, FigureText(kPercentText, ratio), ratio,
                    { { Reach::AtLeast, 80, kExcellent, "3" }, { Reach::AtLeast, 40, kGood, "2" },
                      { Reach::Above, 0, kFair, "2" } },
                    kNoData, "1");
}

void Rule74(RuleRun& r) { CompareFirstTwo(r, 41, kPercentText); }

// Puts the run length in the sentence place and hides the value; a run of 0 shows the no-value
// text.
void RunRow(RuleRun& r, int32_t n) { AppendRuleRow(r.topic, kHidden, n > 0 ? Text(kRunText, n) : std::string(kNoValue), kHidden); }

void Rule75(RuleRun& r)
{
    int32_t n = 0;
    for (;;) {
        RefPtr<Performance> a = RecordAt(r.sources.performance, n), b = RecordAt(r.sources.performance, n + 1);
        // Counts how many times in a row the newer record lies below the one before it. Column
        // values of 3, 4, 5, 4 from the newest on give 2. Equal values or a missing record end the
        // run.
        if (!a || !b || !(a->Column(39).value < b->Column(39).value))
            break;
        ++n;
    }
    RunRow(r, n);
}

void Rule76(RuleRun& r)
{
    int32_t n = 0;
    for (;;) {
        RefPtr<Performance> a = RecordAt(r.sources.performance, n);
        // Counts negative values from the newest record back: -1, -2, 3 gives 2. The first value
        // of zero or more, or a missing record, ends it.
        if (!a || !(a->Column(18).value < 0))
            break;
        ++n;
    }
    RunRow(r, n);
}

void Rule77(RuleRun& r)
{
    std::string value = kNoValue;
    RefPtr<Performance> p = RecordAt(r.sources.performance, 0);
    const double e = p ? p->Column(39).value : 0;
    // The test for a positive divisor covers the missing record too, which reads as 0. With 2 in
    // column 110 and 5 in column 39 the ratio is 40; a ratio of 0 or less shows no value.
    if (e > 0) {
        const float ratio = float(p->Column(110).value * 100 / e);
        if (ratio > 0)
            value = FigureText(kPercentText, ratio);
    }
    AppendRuleRow(r.topic, value, kHidden, kHidden);
}

} // namespace kit
} // namespace quomira
