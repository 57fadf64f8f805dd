// The summary rule engine: the figures every state rule shares, the record
// accessors, and the rules of codes 1 to 26 behind one dispatch table.
#include "screens/quomira/QuomiraRules.h"
#include "graphics/html/HTMLDocument.h"
#include "screens/quomira/QuomiraRuleKit.h"

#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/TaiwanTime.h"
#include "screens/quomira/AnalyseQMInductionUI.h"
#include "screens/quomira/SummaryTopic.h"

#include <cmath>
#include <sstream>

namespace quomira {

namespace {

using Candle = GameCenter::CandleChartData;
using Performance = GameCenter::PerformanceData;
using Dividend = GameCenter::SeasonDividendData;
using Capital = GameCenter::CapitalExpenditure;

using kit::AppendGradedRow;
using kit::kYearsText;
using kit::kTopText;
using kit::kOfNineText;
using kit::kAboveMean;
using kit::kBelowMean;
using kit::kVeryHigh;
using kit::kHigh;
using kit::kModerate;
using kit::kLow;
using kit::kExcellent;
using kit::kStrong;
using kit::kGood;
using kit::kFair;
using kit::kWeak;
using kit::kPoor;
using kit::kNoData;
using kit::kLeading;
using kit::kInLine;
using kit::kBehind;
using kit::kNegative;
using kit::CountOf;
using kit::FigureText;
using kit::kAmountText;
using kit::kFigureText;
using kit::kPercentText;
using kit::kTimesText;
using kit::kFourthQuarter;
using kit::kHidden;
using kit::kNoValue;
using kit::NoValueRow;
using kit::Reach;
using kit::RecordAt;
using kit::RuleRun;
using kit::Text;

// ParValueOf falls back to this, so code that divides or rescales by a par gets a finite divisor
// above 0 even with no basics record.
constexpr float kDefaultPar = 10.0f;
// Limits how many records ComputeSharedFigures looks at, not how many it averages: a skipped year
// still uses up one of the five places.
constexpr int32_t kDividendYears = 5;
constexpr int32_t kDividendGroups = GameCenter::SeasonDividendData::kGroups;


// Cash and cash-plus-stock amounts of a dividend year, group by group in
// single precision; `scale` multiplies each group's amounts before adding.
void DividendSums(const Dividend& year, float scale, float& cash, float& total)
{
    // Both outputs are reset first, so a caller may pass variables that already hold something.
    cash = 0;
    total = 0;
    for (int32_t g = 0; g < kDividendGroups; ++g) {
        cash += year.cell3[g].value * scale;
        total += (year.cell3[g].value + year.cell4[g].value) * scale;
    }
}

// A null year gives 0, which lets callers pass the pointer of an empty RefPtr without checking it
// first.
float CashOf(const Dividend* year)
{
    float cash = 0, total = 0;
    if (year)
        DividendSums(*year, 1.0f, cash, total);
    return cash;
}

float TotalOf(const Dividend* year)
{
    float cash = 0, total = 0;
    if (year)
        DividendSums(*year, 1.0f, cash, total);
    return total;
}

// Reads a number out of part of a date text: position 4, length 2 of "20240315" gives 3. A start
// at or past the end gives 0, and the test also keeps substr from throwing.
int32_t IntAt(const std::string& text, size_t from, size_t length)
{
    int32_t value = 0;
    if (from < text.size())
        ParseIntPrefix(text.substr(from, length), value);
    return value;
}

// The performance record of a period key, or null.
RefPtr<Performance> PerformanceOf(const RuleSources& s, const std::string& key)
{
    // For a fourth quarter the callers build the key from a dividend year's date plus "04", such
    // as "202304" for "2023".
    return s.performance.FindByName(key);
}

// The year record of the latest complete dividend year: record 0 when the
// performance list has its fourth quarter, else record 1.
RefPtr<Dividend> LatestCompleteYear(const RuleSources& s)
{
    RefPtr<Dividend> year = RecordAt(s.seasonDividends, 0);
    // Without its fourth quarter, year 0 may still gain dividends, so the year before it is used.
    // That record can be missing too, so the result may be null; CashOf and TotalOf accept that.
    if (year && !PerformanceOf(s, year->date + kFourthQuarter))
        year = RecordAt(s.seasonDividends, 1);
    return year;
}

// Whether a month record (date yyyymm...) is the running month.
bool IsRunningMonth(const Candle& bar, const tm& now)
{
    // tm counts years from 1900 and months from 0, so a bar of "202403" matches tm_year 124 and
    // tm_mon 2.
    return IntAt(bar.date, 0, 4) == now.tm_year + 1900 && IntAt(bar.date, 4, 2) == now.tm_mon + 1;
}

// Days since the epoch of the Monday of a date's week.
int64_t MondayOf(int32_t year, int32_t month, int32_t day)
{
    // Noon in Taiwan is 04:00 UTC on the same date, so the division gives that date's own day
    // number; midnight would fall on the day before.
    const int64_t days = TaiwanEpochSeconds(year, month, day, 12, 0, 0) / 86400;
    const int32_t weekday = WeekdayOfDate(year, month, day); // 0 Sunday
    // Turns the weekday into days since Monday: Monday 1 gives 0, Saturday 6 gives 5 and Sunday 0
    // gives 6, so a Sunday belongs to the week that began six days earlier.
    return days - (weekday + 6) % 7;
}

// Months back to a crossing of the monthly columns 16 and 17 (codes 13 and
// 14); 0 to 9 months examined give the count, else 0.
int32_t MonthsToCrossing(const RuleSources& s, const tm& now, bool low)
{
    // Bars are stored oldest first, so the walk starts at the end and compares each month with the
    // one before it. It stops at index 1 because index 0 has no earlier month.
    const int32_t n = CountOf(s.monthly);
    int32_t count = 0;
    for (int32_t i = n - 1; i >= 1; --i) {
        RefPtr<Candle> a = RecordAt(s.monthly, i), b = RecordAt(s.monthly, i - 1);
        // The running month is passed over without being counted, since its columns can still
        // change before the month ends.
        if (!a || !b || IsRunningMonth(*a, now))
            continue;
        // Counted before the test, so a crossing in the newest finished month gives 1, not 0. The
        // count is not capped here; Rule13 and Rule14 show a figure for 1 to 9 and the no-data
        // text otherwise.
        ++count;
        // Monthly columns 16 and 17 are held in cell12 and cell13.
        const bool crossed = low ? a->cell13 < 25 && b->cell13 > b->cell12 && a->cell12 > a->cell13
                                 : a->cell13 > 75 && b->cell12 > b->cell13 && a->cell13 > a->cell12;
        // For `low`, cell12 must rise from below cell13 to above it while cell13 is under 25: 20
        // and 22 last month, then 24 and 21, is a crossing. The other case mirrors this above 75.
        if (crossed)
            break;
    }
    return count;
}

// -- codes 1, 2, 3, 12, 13: revenue and price trends

void Rule1(RuleRun& r)
{
    RefPtr<GameCenter::MonthlyRevenue> latest = RecordAt(r.sources.monthlyRevenues, 0);
    if (!latest)
        return NoValueRow(r.topic);
    const float v = latest->cell5.value;
    // The finite test keeps "%" from being added to the no-value text. A figure of 12.5 shows
    // "12.5%" and gets the second step, level "2"; exactly 0 falls through to the last sentence.
    AppendGradedRow(r.topic, std::isfinite(v) ? FloatText(v) + "%" : kNoValue, v,
                    { { Reach::AtLeast, 30, kExcellent, "3" }, { Reach::Above, 0, kFair, "2" } },
                    kWeak, "1");
}

void Rule2(RuleRun& r)
{
    // Revenue records run newest first. The newest month is compared with each older one in turn,
    // and k is how many it beats before the first that it does not.
    RefPtr<GameCenter::MonthlyRevenue> first = RecordAt(r.sources.monthlyRevenues, 0);
    int32_t k = 0;
    while (first && k + 1 < CountOf(r.sources.monthlyRevenues)) {
        RefPtr<GameCenter::MonthlyRevenue> next = RecordAt(r.sources.monthlyRevenues, k + 1);
        // An equal month ends the run as well. With 120, 110, 100, 130 the newest beats two
        // months, so k is 2 and the level is "2"; from 3 on it is "3".
        if (!next || !(first->cell1.value > next->cell1.value))
            break;
        ++k;
    }
    if (k >= 1)
        AppendRuleRow(r.topic, kHidden, Text(kTopText, k), k < 3 ? "2" : "3");
    else
        AppendRuleRow(r.topic, kHidden, kNoValue, "1");
}

void Rule3(RuleRun& r)
{
    const int32_t n = CountOf(r.sources.monthly);
    int32_t k = 0;
    // Starts at n - 2 to leave out the newest bar. With a last close of 50 and highs of 48, 49 and
    // 52 going back, k is 2; a high equal to the close also ends the run.
    for (int32_t i = n - 2; i >= 0; --i) {
        RefPtr<Candle> bar = RecordAt(r.sources.monthly, i);
        if (!bar || !(bar->high < r.figures.lastClose))
            break;
        ++k;
    }
    AppendRuleRow(r.topic, kHidden, k >= 1 ? Text(kTopText, k) : std::string(kNoValue), kHidden);
}

void Rule12(RuleRun& r)
{
    const int32_t n = CountOf(r.sources.weekly);
    int32_t idx = n - 1;
    RefPtr<Candle> bar = RecordAt(r.sources.weekly, idx);
    if (bar) {
        // The running week: the bar's week begins on the same Monday as today's.
        const tm& now = r.figures.taiwanNow;
        const int64_t today = MondayOf(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
        // A week still in progress is dropped in favour of the one before. If it is the only bar,
        // the index becomes -1, RecordAt returns null and the row shows no value.
        if (MondayOf(IntAt(bar->date, 0, 4), IntAt(bar->date, 4, 2), IntAt(bar->date, 6, 2)) == today) {
            idx = n - 2;
            bar = RecordAt(r.sources.weekly, idx);
        }
    }
    if (!bar)
        return NoValueRow(r.topic);
    // Uses the same idx as the chosen bar, so the close and the 20-week mean end in the same week.
    const float ma = WeeklyMeanClose(r.sources, idx, 20);
    if (bar->close > ma)
        AppendRuleRow(r.topic, kHidden, Text(kAboveMean), "2");
    else
        AppendRuleRow(r.topic, kHidden, Text(kBelowMean), "1");
}

void Rule13(RuleRun& r)
{
    const int32_t k = CountOf(r.sources.monthly) < 2 ? 0 : MonthsToCrossing(r.sources, r.figures.taiwanNow, true);
    AppendRuleRow(r.topic, kHidden, k >= 1 && k <= 9 ? Text(kOfNineText, k) : Text(kNoData), kHidden);
}

// -- codes 4 to 11: dividends, earnings and valuation

void Rule4(RuleRun& r)
{
    // Counts years from the newest back until the first one that paid neither cash nor stock, so
    // an older run behind such a gap is not included. Seven years in a row give level "2".
    int32_t k = 0;
    while (k < CountOf(r.sources.seasonDividends)) {
        RefPtr<Dividend> year = RecordAt(r.sources.seasonDividends, k);
        if (!year || !(TotalOf(year.Get()) > 0))
            break;
        ++k;
    }
    AppendGradedRow(r.topic, Text(kYearsText, k), k,
                    { { Reach::AtLeast, 15, kExcellent, "3" }, { Reach::AtLeast, 5, kFair, "2" } },
                    kWeak, "1");
}

void Rule5(RuleRun& r)
{
    // Tested as a float because peRatio divides by the float form: a double too small for a float
    // would be a zero divisor there. The test must come before peRatio is used.
    if (float(r.figures.trailingEps) == 0)
        return AppendRuleRow(r.topic, kHidden, kNoValue, kHidden);
    const float pe = r.figures.peRatio;
    // The bounds are tried from the highest down, so each case needs only its lower limit: 18
    // fails 25, passes 15 and gets kFair.
    const int32_t sentence = pe >= 25 ? kStrong : pe >= 15 ? kFair : pe >= 0 ? kPoor : kNegative;
    AppendRuleRow(r.topic, FigureText(kTimesText, pe), Text(sentence), kHidden);
}

void Rule6(RuleRun& r)
{
    RefPtr<Dividend> year = RecordAt(r.sources.seasonDividends, 0);
    // An empty text1 in the last group of year 0 moves the rule to year 1. This differs from
    // LatestCompleteYear, which looks for a fourth-quarter performance record instead.
    if (year && year->text1[kDividendGroups - 1].empty())
        year = RecordAt(r.sources.seasonDividends, 1);
    const float cash = CashOf(year.Get());
    AppendRuleRow(r.topic, kHidden, cash > 0 ? FigureText(kFigureText, cash) : std::string(kNoValue), kHidden);
}

void Rule7(RuleRun& r)
{
    AppendRuleRow(r.topic, kHidden, FigureText(kFigureText, float(r.figures.trailingEps)), kHidden);
}

void Rule8(RuleRun& r)
{
    RefPtr<Dividend> year = LatestCompleteYear(r.sources);
    // Cash of 4 on a close of 50 is 8 percent, level "3". With no year record the cash is 0; with
    // a close of 0 the result is not finite and FigureText shows no value.
    const float y = CashOf(year.Get()) / r.figures.lastClose * 100.0f;
    AppendGradedRow(r.topic, FigureText(kPercentText, y), y,
                    { { Reach::AtLeast, 7, kStrong, "3" }, { Reach::AtLeast, 3, kFair, "2" } },
                    kPoor, "1");
}

void Rule9(RuleRun& r)
{
    RefPtr<Dividend> year = LatestCompleteYear(r.sources);
    const float total = TotalOf(year.Get());
    RefPtr<Performance> quarter = PerformanceOf(r.sources, (year ? year->date : std::string()) + kFourthQuarter);
    // A total of 3 against 5 in column 9 is 60 percent, level "2". Without the quarter record the
    // ratio is 0, which still reaches the last step; a negative ratio reaches none and gets
    // kNegative with a hidden grade.
    const float ratio = quarter ? total / float(quarter->Column(9).value) * 100.0f : 0.0f;
    AppendGradedRow(r.topic, FigureText(kPercentText, ratio), ratio,
                    { { Reach::AtLeast, 75, kStrong, "3" }, { Reach::AtLeast, 40, kFair, "2" },
                      { Reach::AtLeast, 0, kPoor, "1" } },
                    kNegative, kHidden);
}

// The sum of column 16 over the first four performance records, kept in
// single precision step by step.
float FourQuarterSum(const RuleSources& s)
{
    // With fewer than four records the sum covers those present. Each addition is done in double
    // and rounded back to float, so adding all in double and rounding once could change the last
    // digits.
    float sum = 0;
    for (int32_t i = 0; i < 4 && i < CountOf(s.performance); ++i)
        if (RefPtr<Performance> p = RecordAt(s.performance, i))
            sum = float(double(sum) + p->Column(16).value);
    return sum;
}

void Rule10(RuleRun& r)
{
    RefPtr<Performance> p = RecordAt(r.sources.performance, 0);
    // The row needs a basics record, even though ParValueOf would supply a default par for a null
    // one.
    if (!p || !r.figures.latestBasics)
        return NoValueRow(r.topic);
    const float s = FourQuarterSum(r.sources);
    const double par = ParValueOf(r.figures.latestBasics.Get());
    // Dividing by par and multiplying by the close restates column 33 at the current price: 1000
    // with a par of 10 and a close of 50 counts as 5000. Column 37 is then added and column 35
    // taken off.
    const double d = p->Column(33).value * double(r.figures.lastClose) / par + p->Column(37).value - p->Column(35).value;
    const float v = (s / float(d)) * 100.0f;
    AppendRuleRow(r.topic, FigureText(kPercentText, v), kHidden, kHidden);
}

void Rule11(RuleRun& r)
{
    RefPtr<Performance> p = RecordAt(r.sources.performance, 0);
    if (!p)
        return NoValueRow(r.topic);
    const float s = FourQuarterSum(r.sources);
    // Worked out in double and narrowed once at the end; the zero test below is on the narrowed
    // value, the one that is actually divided by.
    const float c = float(p->Column(4).value - p->Column(35).value - p->Column(40).value + p->Column(36).value);
    AppendRuleRow(r.topic, c != 0 ? FigureText(kPercentText, s / c * 100.0f) : std::string(kNoValue), kHidden,
                  kHidden);
}

// -- codes 14, 18, 19, 20: price series

void Rule14(RuleRun& r)
{
    // The counterpart of Rule13: the same walk and the same 1 to 9 limit, but looking for the
    // crossing above 75.
    const int32_t k = CountOf(r.sources.monthly) < 2 ? 0 : MonthsToCrossing(r.sources, r.figures.taiwanNow, false);
    AppendRuleRow(r.topic, kHidden, k >= 1 && k <= 9 ? Text(kOfNineText, k) : Text(kNoData), kHidden);
}

// Shows how far apart the mean closes over the given periods lie, as a percentage of the lowest
// mean.
void SpreadRule(RuleRun& r, std::initializer_list<int32_t> periods)
{
    const int32_t last = CountOf(r.sources.daily) - 1;
    float high = 0, low = 0;
    bool first = true;
    for (int32_t p : periods) {
        const float m = DailyMeanClose(r.sources, last, p);
        // The `first` flag makes the first mean set both ends; otherwise the starting 0 would
        // remain the low for any positive prices.
        if (first || m > high)
            high = m;
        if (first || m < low)
            low = m;
        first = false;
    }
    // A period longer than the history has a mean of 0, so the low is 0 and the division is not
    // finite. Such a spread fits no band below, and the row shows no value.
    const float spread = (high - low) / low * 100.0f;
    std::string value = kNoValue;
    // Rounds the spread up to a whole percent: 3.2 lies above 3 and not above 4, so it shows "4%".
    // Exactly 0 shows "0%", and anything over 10 keeps the no-value text.
    for (int32_t i = 0; i <= 10; ++i)
        if (spread <= float(i) && spread > float(i - 1))
            value = std::to_string(i) + "%";
    AppendRuleRow(r.topic, value, kHidden, kHidden);
}

void Rule18(RuleRun& r) { SpreadRule(r, { 5, 10, 20 }); }
void Rule19(RuleRun& r) { SpreadRule(r, { 20, 60, 120, 240 }); }

void Rule20(RuleRun& r)
{
    constexpr int32_t kBars = 900;
    const int32_t n = CountOf(r.sources.daily);
    // Bars are oldest first, so n - 900 is the first of the last 900 bars, the newest included. A
    // shorter history starts from its oldest bar; an empty one gives null.
    RefPtr<Candle> base = RecordAt(r.sources.daily, n >= kBars ? n - kBars : 0);
    if (!base)
        return NoValueRow(r.topic);
    const float change = (r.figures.lastClose - base->close) / base->close * 100.0f;
    AppendRuleRow(r.topic, FigureText(kPercentText, change), kHidden, kHidden);
}

// -- codes 15, 16, 17, 24, 25, 26: performance report

// The company-basics record of performance record 0's year, else the last.
RefPtr<GameCenter::BasicData> BasicsOfPeriod(const RuleSources& s, const Performance& p)
{
    if (RefPtr<GameCenter::BasicData> found = s.basics.FindByName(p.date.substr(0, 4)))
        return found;
    // For an empty list the index is -1 and the result null, which ParValueOf turns into the
    // default par.
    return RecordAt(s.basics, CountOf(s.basics) - 1);
}

// Shared by Rule25 and Rule26 so that both start from the same net amount. It takes a reference,
// so the caller checks for a missing record first.
double NetFigure(const Performance& p)
{
    return p.Column(45).value - p.Column(38).value - p.Column(54).value - p.Column(39).value - p.Column(40).value -
           p.Column(43).value - p.Column(44).value - p.Column(91).value;
}

void Rule15(RuleRun& r)
{
    RefPtr<Performance> p = RecordAt(r.sources.performance, 0);
    const double v = p ? p->Column(8).value : 0;
    // The figure is scaled down for display: 250000 shows as 2.5. Zero, a negative figure and a
    // missing record share the no-value text.
    AppendRuleRow(r.topic, v > 0 ? FigureText(kAmountText, v / 100000) : std::string(kNoValue), kHidden, kHidden);
}

void Rule16(RuleRun& r)
{
    RefPtr<Performance> p = RecordAt(r.sources.performance, 0);
    if (!p || p->Column(33).value == 0)
        return NoValueRow(r.topic);
    // Column 8 as a percentage of column 33, which the test above has shown not to be 0. A ratio
    // of 0 or less reaches no step, so the no-data sentence goes with the no-value text.
    const float ratio = float(p->Column(8).value / p->Column(33).value * 100);
    AppendGradedRow(r.topic, ratio > 0 ? FigureText(kPercentText, ratio) : std::string(kNoValue), ratio,
                    { { Reach::AtLeast, 50, kExcellent, "3" }, { Reach::Above, 0, kFair, "2" } },
                    kNoData, "1");
}

// The growth from b to a in percent: 30 and more excellent, above 0 fair,
// below 0 `fallSentence`, else (no number) no data.
void GrowthRow(RuleRun& r, float a, float b, int32_t fallSentence)
{
    // Growth from 100 to 150 is 50 percent, level "3". The base must not be 0, which both callers
    // check beforehand.
    const float g = (a - b) / b * 100.0f;
    AppendGradedRow(r.topic, FigureText(kPercentText, g), g,
                    { { Reach::AtLeast, 30, kExcellent, "3" }, { Reach::Above, 0, kFair, "2" },
                      { Reach::Below, 0, fallSentence, "1" } },
                    kNoData, "1");
}

void Rule17(RuleRun& r)
{
    // Record 4 lies four quarters behind record 0, so with no gaps in the list this compares the
    // same quarter of two years and leaves out seasonal swings.
    RefPtr<Performance> p0 = RecordAt(r.sources.performance, 0), p4 = RecordAt(r.sources.performance, 4);
    const float a = p0 ? float(p0->Column(8).value) : 0;
    const float b = p4 ? float(p4->Column(8).value) : 0;
    // A missing p0 needs no test of its own: it leaves `a` at 0, which fails here.
    if (!p4 || !(a > 0) || !(b > 0))
        return AppendRuleRow(r.topic, kNoValue, Text(kNoData), "1");
    GrowthRow(r, a, b, kWeak);
}

void Rule24(RuleRun& r)
{
    RefPtr<Performance> p = RecordAt(r.sources.performance, 0);
    const float v = p ? float(p->Column(33).value / 100000) : 0;
    // The bounds apply to the scaled figure: 6000000 becomes 60 and gets kHigh. A missing record
    // counts as 0 and gets kLow.
    const int32_t sentence = v >= 100 ? kVeryHigh : v >= 50 ? kHigh : v >= 25 ? kModerate : kLow;
    AppendRuleRow(r.topic, FigureText(kAmountText, v), Text(sentence), kHidden);
}

void Rule25(RuleRun& r)
{
    RefPtr<Performance> p = RecordAt(r.sources.performance, 0);
    if (!p || p->Column(33).value == 0)
        return AppendRuleRow(r.topic, kNoValue, kHidden, kHidden);
    RefPtr<GameCenter::BasicData> basics = BasicsOfPeriod(r.sources, *p);
    // Multiplying by par turns the ratio into an amount per par value: a net of 500 over a base of
    // 1000 with a par of 10 gives 5. The base adds columns 92 and 93 to column 33, unlike Rule26.
    const double x = NetFigure(*p) / (p->Column(33).value + p->Column(92).value + p->Column(93).value) *
                     double(ParValueOf(basics.Get()));
    AppendRuleRow(r.topic, FigureText(kFigureText, x), kHidden, kHidden);
}

void Rule26(RuleRun& r)
{
    RefPtr<Performance> p = RecordAt(r.sources.performance, 0);
    const double net = p ? NetFigure(*p) : 0;
    // `net` must be above 0, as the close is divided by a value made from it and a negative
    // percentage would have no place in the grades below.
    if (!p || !(net > 0) || p->Column(33).value == 0)
        return NoValueRow(r.topic);
    RefPtr<GameCenter::BasicData> basics = BasicsOfPeriod(r.sources, *p);
    const double v = net / p->Column(33).value * double(ParValueOf(basics.Get()));
    // The close as a percentage of the net value per par. A net of 4000 over 1000 with a par of 10
    // gives 40, and a close of 36 is then 90 percent, level "2". Here a lower percentage earns the
    // better level.
    const float q = float(double(r.figures.lastClose) / v * 100);
    AppendGradedRow(r.topic, FigureText(kPercentText, q), q,
                    { { Reach::AtLeast, 120, kBehind, "1" }, { Reach::AtLeast, 80, kInLine, "2" } },
                    kLeading, "3");
}

// -- codes 21, 22, 23: capital expenditure

void Rule21(RuleRun& r)
{
    RefPtr<Capital> second = RecordAt(r.sources.capitalExpenditures, 1);
    // The sign is dropped, so an outlay stored as a negative number shows as a positive amount. A
    // missing record shows as 0, not as the no-value text.
    const float c = second ? std::fabs(second->cell1.value) : 0.0f;
    AppendRuleRow(r.topic, FigureText(kAmountText, c / 100000.0f), kHidden, kHidden);
}

void Rule22(RuleRun& r)
{
    RefPtr<Capital> second = RecordAt(r.sources.capitalExpenditures, 1);
    if (!second)
        return NoValueRow(r.topic);
    const int32_t year = IntAt(second->date, 0, 4);
    const float c = std::fabs(second->cell1.value);
    RefPtr<Performance> found;
    for (int32_t i = 0; i < CountOf(r.sources.performance); ++i) {
        found = RecordAt(r.sources.performance, i);
        // Looks for the fourth quarter of the expenditure's year: in "202304" the text from
        // position 5 is "4". The size test comes first because substr throws when the start is
        // past the end.
        if (found && IntAt(found->date, 0, 4) == year && found->date.size() > 5 && found->date.substr(5) == "4")
            break;
    }
    if (!found || found->Column(33).value == 0)
        return NoValueRow(r.topic);
    const float ratio = c / float(std::fabs(found->Column(33).value)) * 100.0f;
    // The two middle steps share level "2" and differ only in their sentence: 50 percent gets
    // kGood, 20 percent gets kFair.
    AppendGradedRow(r.topic, FigureText(kPercentText, ratio), ratio,
                    { { Reach::AtLeast, 80, kExcellent, "3" }, { Reach::AtLeast, 40, kGood, "2" },
                      { Reach::Above, 0, kFair, "2" } },
                    kNoData, "1");
}

void Rule23(RuleRun& r)
{
    RefPtr<Capital> first = RecordAt(r.sources.capitalExpenditures, 0);
    RefPtr<Capital> second = RecordAt(r.sources.capitalExpenditures, 1);
    if (!first || !second || second->cell1.value == 0)
        return NoValueRow(r.topic);
    // Absolute values make the growth one of size: going from -100 to -150 counts as a rise of 50
    // percent, where the signed figures could mislead a reader about direction.
    const float a = std::fabs(first->cell1.value), b = std::fabs(second->cell1.value);
    GrowthRow(r, a, b, kPoor);
}

using Rule = void (*)(RuleRun&);

// One entry per rule number; null: no rule (the code adds no row).
const Rule* RuleTable()
{
    // Indexed by rule number, so 78 entries reach up to rule 77; a higher number needs a larger
    // array. Being static, the entries start out null. The fill has no lock and relies on
    // main-thread use.
    static Rule table[78] = {};
    static bool filled = false;
    if (!filled) {
        const std::pair<int32_t, Rule> rules[] = {
            { 1, Rule1 },   { 2, Rule2 },   { 3, Rule3 },   { 4, Rule4 },   { 5, Rule5 },   { 6, Rule6 },
            { 7, Rule7 },   { 8, Rule8 },   { 9, Rule9 },   { 10, Rule10 }, { 11, Rule11 }, { 12, Rule12 },
            { 13, Rule13 }, { 14, Rule14 }, { 15, Rule15 }, { 16, Rule16 }, { 17, Rule17 }, { 18, Rule18 },
            { 19, Rule19 }, { 20, Rule20 }, { 21, Rule21 }, { 22, Rule22 }, { 23, Rule23 }, { 24, Rule24 },
            { 25, Rule25 }, { 26, Rule26 },
            // Reports, dividends, dividend prices, valuation and capital expenditure.
            { 27, kit::Rule27 }, { 28, kit::Rule28 }, { 29, kit::Rule29 }, { 30, kit::Rule30 },
            { 31, kit::Rule31 }, { 32, kit::Rule32 }, { 33, kit::Rule33 }, { 34, kit::Rule34 },
            { 35, kit::Rule35 }, { 36, kit::Rule36 }, { 56, kit::Rule56 }, { 57, kit::Rule57 },
            { 58, kit::Rule58 }, { 59, kit::Rule59 }, { 60, kit::Rule60 }, { 61, kit::Rule61 },
            { 62, kit::Rule62 }, { 63, kit::Rule63 }, { 64, kit::Rule64 }, { 65, kit::Rule65 },
            { 66, kit::Rule66 }, { 67, kit::Rule67 }, { 71, kit::Rule71 }, { 72, kit::Rule72 },
            { 73, kit::Rule73 }, { 74, kit::Rule74 }, { 75, kit::Rule75 }, { 76, kit::Rule76 },
            { 77, kit::Rule77 },
        };
        for (const auto& entry : rules)
            table[entry.first] = entry.second;
        filled = true;
    }
    return table;
}

} // namespace

RuleSources SourcesOf(const GameCenter& c)
{
    // The values follow the member order of RuleSources. The daily, weekly and monthly lists have
    // the same type, so swapping them would still compile. The result holds references, so the
    // center must outlive it.
    return { c.quomStocks,      c.dailyKLine,  c.weeklyKLine,     c.monthlyKLine,        c.monthlyRevenues,
             c.seasonDividends, c.performance, c.performanceSums, c.capitalExpenditures, c.basics };
}

float ParValueOf(const GameCenter::BasicData* basics)
{
    // Not-a-number fails the comparison with 0, and infinity is caught by isfinite; both give the
    // default.
    return basics && basics->cell24 > 0 && std::isfinite(basics->cell24) ? basics->cell24 : kDefaultPar;
}

SharedFigures ComputeSharedFigures(const RuleSources& s, const std::string& code, const tm& taiwanNow)
{
    SharedFigures f;
    f.quomStock = s.quomStocks.FindByName(code);
    // The newest daily bar is the last one. With no bars the close stays 0, and the ratios that
    // divide by it below are not finite.
    if (RefPtr<Candle> last = RecordAt(s.daily, CountOf(s.daily) - 1))
        f.lastClose = last->close;
    f.taiwanNow = taiwanNow;
    f.latestBasics = RecordAt(s.basics, 0);
    // Averages over up to five dividend years, each scaled to today's par.
    float cashSum = 0, totalSum = 0;
    // Counts the years that really entered the sums; the averages divide by this, not by five.
    int32_t used = 0;
    const float latestPar = ParValueOf(f.latestBasics.Get());
    for (int32_t i = 0; i < CountOf(s.seasonDividends) && i < kDividendYears; ++i) {
        RefPtr<Dividend> year = RecordAt(s.seasonDividends, i);
        // A year whose last group has no cash entry is left out whole, so a part-filled year does
        // not pull the averages down.
        if (!year || year->cell3[kDividendGroups - 1].empty)
            continue;
        // Each year needs the par that applied then; when the year has no basics record of its
        // own, the last in the list stands in, as in BasicsOfPeriod.
        RefPtr<GameCenter::BasicData> yearBasics = s.basics.FindByName(year->date.substr(0, 4));
        if (!yearBasics)
            yearBasics = RecordAt(s.basics, CountOf(s.basics) - 1);
        const float yearPar = ParValueOf(yearBasics.Get());
        for (int32_t g = 0; g < kDividendGroups; ++g) {
            // Restates the amount at the latest par: 2 paid at a par of 5 counts as 4 when the
            // latest par is 10.
            cashSum += year->cell3[g].value * latestPar / yearPar;
            totalSum += (year->cell3[g].value + year->cell4[g].value) * latestPar / yearPar;
        }
        ++used;
    }
    // With no usable year the averages stay 0, so the prices below are 0 and their valid flags
    // false.
    if (used > 0) {
        f.avgCashDividend = cashSum / float(used);
        f.avgTotalDividend = totalSum / float(used);
    }
    f.cashYield = f.avgCashDividend / f.lastClose * 100.0f;
    f.totalYield = f.avgTotalDividend / f.lastClose * 100.0f;
    // The price at which the average dividend would yield the given rate: 2.1 at 7 percent is
    // about 30. A higher rate gives a lower price.
    f.cashPrice7 = f.avgCashDividend / 0.07f;
    f.cashPrice5 = f.avgCashDividend / 0.05f;
    f.cashPrice3 = f.avgCashDividend / 0.03f;
    f.totalPrice6 = f.avgTotalDividend / 0.06f;
    f.totalPrice5 = f.avgTotalDividend / 0.05f;
    f.totalPrice4 = f.avgTotalDividend / 0.04f;
    // The valid flags need both a price above 0 and a yield of at least 3 percent, so all three
    // prices of a group drop out together when the yield is low.
    const bool cashHigh = f.cashYield >= 3.0f, totalHigh = f.totalYield >= 3.0f;
    f.cashPriceValid7 = f.cashPrice7 > 0 && cashHigh;
    f.cashPriceValid5 = f.cashPrice5 > 0 && cashHigh;
    f.cashPriceValid3 = f.cashPrice3 > 0 && cashHigh;
    f.totalPriceValid6 = f.totalPrice6 > 0 && totalHigh;
    f.totalPriceValid5 = f.totalPrice5 > 0 && totalHigh;
    f.totalPriceValid4 = f.totalPrice4 > 0 && totalHigh;
    // Not simply the opposite of cashHigh: a yield that is not a number, as from 0 over 0, fails
    // both comparisons and sets neither.
    f.cashYieldLow = f.cashYield < 3.0f;
    f.totalYieldLow = f.totalYield < 3.0f;
    if (RefPtr<GameCenter::PerformanceSumData> sums = RecordAt(s.performanceSums, 0))
        f.trailingEps = sums->Column(14) / sums->Column(12);
    // Must follow the assignment of trailingEps. When that is still 0 the quotient is not finite,
    // which is why Rule5 tests trailingEps before reading it.
    f.peRatio = f.lastClose / float(f.trailingEps);
    return f;
}

int32_t RuleCode(const std::string& code)
{
    int32_t value = 0;
    // Two characters are enough for the rule numbers in the table; "08" followed by a label gives
    // 8. substr from 0 accepts an empty or one-character code.
    ParseIntPrefix(code.substr(0, 2), value);
    return value;
}

std::string RuleLabel(const std::string& code) { return code.size() > 2 ? code.substr(2) : std::string(); }

bool HasStateRule(int32_t code)
{
    // These ranges have to match the entries of RuleTable: a rule added to the table alone would
    // not run. They also keep the number within the array when EvaluateStateRules looks it up.
    return (code >= 1 && code <= 36) || (code >= 56 && code <= 67) || (code >= 71 && code <= 77);
}

std::string FloatText(float x)
{
    if (!std::isfinite(x))
        return kNoValue;
    std::ostringstream out;
    // The stream's default format switches to an exponent for large values: 12.345678 gives
    // "12.3457", and 1234567 gives "1.23457e+06".
    out << x;
    return out.str();
}

void AppendRuleRow(SummaryTopic& topic, const std::string& value, const std::string& sentence,
                   const std::string& grade, const std::string& mark)
{
    // The five lists are read side by side as one row, so each call must add exactly one entry to
    // every list; skipping one would shift all later rows.
    topic.valueTexts.push_back(value);
    topic.sentences.push_back(sentence);
    topic.grades.push_back(grade);
    topic.documents.emplace_back();
    topic.marks.push_back(mark);
}

namespace {

float MeanClose(const RecordList<Candle>& list, int32_t endIndex, int32_t n)
{
    // A window that starts before the first bar is refused: 20 bars need an endIndex of at least
    // 19. Callers therefore see 0 and not the mean of a shorter window.
    if (n < 1 || endIndex < 0 || endIndex >= CountOf(list) || endIndex + 1 < n)
        return 0;
    float sum = 0;
    for (int32_t i = endIndex - n + 1; i <= endIndex; ++i)
        if (RefPtr<Candle> bar = RecordAt(list, i))
            sum += bar->close;
    return sum / float(n);
}

} // namespace

float DailyMeanClose(const RuleSources& s, int32_t endIndex, int32_t n) { return MeanClose(s.daily, endIndex, n); }
float WeeklyMeanClose(const RuleSources& s, int32_t endIndex, int32_t n) { return MeanClose(s.weekly, endIndex, n); }

float EstimateDividend(const RuleSources& s, float eps)
{
    float ratioSum = 0;
    int32_t counted = 0, found = 0;
    // `found` limits the search to three years that have a fourth-quarter record, while `counted`
    // holds those among them that paid a dividend.
    for (int32_t i = 0; i < CountOf(s.seasonDividends) && found < 3; ++i) {
        RefPtr<Dividend> year = RecordAt(s.seasonDividends, i);
        if (!year)
            continue;
        RefPtr<Performance> p = PerformanceOf(s, year->date + kFourthQuarter);
        if (!p)
            continue;
        const float total = TotalOf(year.Get());
        if (total > 0) {
            const float earnings = float(p->Column(9).value);
            const float payout = total / earnings;
            // A payout of 1 or more, or one on earnings that are not above 0, counts as 1, so the
            // estimate cannot exceed positive earnings.
            ratioSum += earnings > 0 && payout < 1 ? payout : 1.0f;
            ++counted;
        }
        ++found;
    }
    // The mean payout times eps: payouts of 0.6 and 1 with an eps of 5 give 1.6 * 5 / 2 = 4. The
    // count test avoids dividing by 0 when no year paid.
    return counted > 0 ? ratioSum * eps / float(counted) : 0.0f;
}

void EvaluateStateRules(const RuleSources& sources, const std::string& code, const tm& taiwanNow, SummaryTopic& topic)
{
    const SharedFigures figures = ComputeSharedFigures(sources, code, taiwanNow);
    // The run only refers to the figures and the topic, so `figures` has to stay alive until the
    // loop ends.
    RuleRun run { sources, figures, topic };
    const Rule* table = RuleTable();
    // Rows are appended in code order, but a code without a rule adds none, so a row's index can
    // be smaller than the index of its code.
    for (size_t j = 0; j < topic.ruleCodes.size(); ++j) {
        const int32_t number = RuleCode(topic.ruleCodes[j]);
        // The range test has to come first, since the number is parsed from text and may lie
        // outside the table.
        if (HasStateRule(number) && table[number])
            table[number](run);
    }
}

} // namespace quomira
