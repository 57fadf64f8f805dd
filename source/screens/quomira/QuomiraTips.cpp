// The tip topics' rule chain and the screen's entry to it.
#include "screens/quomira/QuomiraTips.h"

#include "datacenter/records/ShareholdingRecords.h"
#include "engine/tables/StockPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/TaiwanTime.h"
#include "screens/quomira/AnalyseQMInductionUI.h"
#include "screens/quomira/QuomiraRuleKit.h"

#include <cmath>

namespace quomira {

namespace {

using kit::CountOf;
using kit::DateIsAfter;
using kit::DividendDayCount;
using kit::FigureText;
using kit::kAmountText;
using kit::kFigureText;
using kit::kFourthQuarter;
using kit::kHidden;
using kit::kPercentText;
using kit::kTimesText;
using kit::RecordAt;
using Performance = GameCenter::PerformanceData;
using Dividend = GameCenter::SeasonDividendData;
using Capital = GameCenter::CapitalExpenditure;

constexpr int32_t kTipLastGroup = Dividend::kGroups - 1;
constexpr int32_t kTipMaxDayCount = 240;
constexpr int32_t kTipPayoutYears = 3;
constexpr double kTipAmountUnit = 100000;
const char* const kTipFirstQuarter = "01";

enum TipText : int32_t {
    kTipIndustryKeyword = 7901,
    kTipNoData = 8107,
    kTipEstimated = 8116,
    kTipAnnounced = 8117,
    kTipDaysText = 8126,
    kTipHoldersDown = 8146,
    kTipRatioText = 8164,
};

// What the rules share during one EvaluateTipChain call. The reference members point to that
// call's arguments and locals, so a TipRun must not outlive it. The chain moves j on, and
// AppendLabelLine uses it to find the current code.
struct TipRun {
    const RuleSources& sources;
    const RecordList<GameCenter::ShareHolder>& holders;
    const SharedFigures& figures;
    bool industryMatch;
    SummaryTopic& topic;
    size_t j; // the code being evaluated
};

// Sentences and marks grow together here, so one call keeps the two lists in step. A rule that
// runs appends exactly one row on each of its paths, a hidden one when it has no answer.
void AppendTipRow(SummaryTopic& topic, const std::string& sentence, const std::string& mark)
{
    topic.sentences.push_back(sentence);
    topic.marks.push_back(mark);
}

void EmptyTip(TipRun& t) { AppendTipRow(t.topic, kHidden, kHidden); }

// A figure through a display text when it is above 0, else "-".
std::string PositiveText(int32_t id, double value) { return value > 0 ? FigureText(id, value) : std::string(kHidden); }

// A year's figures come from its fourth-quarter record: the year text plus the quarter suffix is
// the key. Callers test for null and then skip the year, try another or hide the tip.
RefPtr<Performance> TipPerformanceOf(const RuleSources& s, const std::string& year)
{
    return s.performance.FindByName(year + kFourthQuarter);
}

// The highest group with a date, -1 when none has one.
int32_t LatestGroup(const Dividend& d)
{
    for (int32_t g = kTipLastGroup; g >= 0; --g)
        if (!d.text1[g].empty())
            return g;
    return -1;
}

// Adds cell3 over the groups; TotalSum below adds cell4 as well. Tip6 and Tip8 show the first,
// while the payouts in Tip6 and Tip9 use the second.
float CashSum(const Dividend& d)
{
    float sum = 0;
    for (int32_t g = 0; g <= kTipLastGroup; ++g)
        sum += d.cell3[g].value;
    return sum;
}

float TotalSum(const Dividend& d)
{
    float sum = 0;
    for (int32_t g = 0; g <= kTipLastGroup; ++g)
        sum += d.cell3[g].value + d.cell4[g].value;
    return sum;
}

// A date of today counts as past.
bool IsPast(const std::string& date, const tm& now) { return !DateIsAfter(date, now); }

// Lengthens the rule code itself, after the chain has read its number. Running the chain twice on
// the same topic would add a second line.
void AppendLabelLine(TipRun& t, int32_t textId) { t.topic.ruleCodes[t.j] += "\n" + GetText(textId); }

// p0 and p1 compared on one float column, the sentence through `textId`.
void TipCompare(TipRun& t, size_t column, int32_t textId)
{
    RefPtr<Performance> p0 = RecordAt(t.sources.performance, 0), p1 = RecordAt(t.sources.performance, 1);
    if (!p0 || !p1)
        return EmptyTip(t);
    const float a = float(p0->Column(column).value), b = float(p1->Column(column).value);
    AppendTipRow(t.topic, FigureText(textId, a), TrendMark(a, b));
}

void Tip5(TipRun& t)
{
    const bool hasEps = !(float(t.figures.trailingEps) == 0);
    AppendTipRow(t.topic, hasEps ? FigureText(kTimesText, t.figures.peRatio) : std::string(kHidden), kHidden);
}

// The announced cash dividend of the newest year, or, once its last date has
// passed, next year's estimate from the payout of up to three years. A year
// whose earnings (column 9) are 0 or empty cannot give a payout and is left
// out.
void Tip6(TipRun& t)
{
    RefPtr<Dividend> d = RecordAt(t.sources.seasonDividends, 0);
    if (!d)
        return EmptyTip(t);
    float value = CashSum(*d);
    const int32_t latest = LatestGroup(*d);
    if (latest < 0 || !IsPast(d->text1[latest], t.figures.taiwanNow)) {
        AppendLabelLine(t, kTipAnnounced);
    } else {
        double ratioSum = 0;
        int32_t counted = 0, found = 0;
        // Payouts of 3 / 5, 0 / 4 and 2 / 4 add up to 1.1. The year without a dividend raises
        // found but not counted, so with an EPS of 6 the estimate is 1.1 x 6 / 2 = 3.3. Skipped
        // years raise neither, so the loop may go further back than three records.
        for (int32_t i = 0; i < CountOf(t.sources.seasonDividends) && found < kTipPayoutYears; ++i) {
            RefPtr<Dividend> year = RecordAt(t.sources.seasonDividends, i);
            RefPtr<Performance> p = year ? TipPerformanceOf(t.sources, year->date) : RefPtr<Performance>();
            if (!p || p->Column(9).empty || p->Column(9).value == 0)
                continue;
            const float total = TotalSum(*year);
            ratioSum += double(total) / p->Column(9).value;
            if (total > 0)
                ++counted;
            ++found;
        }
        AppendLabelLine(t, kTipEstimated);
        // With no dividend in these years the value is 0, which PositiveText hides; the test also
        // avoids dividing by 0.
        value = counted > 0 ? float(ratioSum * t.figures.trailingEps / counted) : 0.0f;
    }
    AppendTipRow(t.topic, PositiveText(kFigureText, value), kHidden);
}

// The comparison value is column 14 over column 12 of the second sum record, for instance 50 / 10
// = 5. Without that record the trailing EPS is compared with 0.
void Tip7(TipRun& t)
{
    RefPtr<GameCenter::PerformanceSumData> second = RecordAt(t.sources.performanceSums, 1);
    const float previous = second ? float(second->Column(14) / second->Column(12)) : 0.0f;
    const float eps = float(t.figures.trailingEps);
    AppendTipRow(t.topic, FigureText(kFigureText, eps), TrendMark(eps, previous));
}

// Dividend yield on the last close. Record 0 gives way to record 1 while its last group has no
// date. Once the latest date has passed, the dividend comes from EstimateDividend, otherwise from
// the announced cash sum.
void Tip8(TipRun& t)
{
    RefPtr<Dividend> d = RecordAt(t.sources.seasonDividends, 0);
    if (d && d->text1[kTipLastGroup].empty())
        d = RecordAt(t.sources.seasonDividends, 1);
    const int32_t latest = d ? LatestGroup(*d) : -1;
    if (latest < 0)
        return EmptyTip(t);
    float value = 0;
    if (IsPast(d->text1[latest], t.figures.taiwanNow)) {
        value = EstimateDividend(t.sources, float(t.figures.trailingEps));
    } else {
        if (!TipPerformanceOf(t.sources, d->date))
            d = RecordAt(t.sources.seasonDividends, 1);
        if (!d)
            return EmptyTip(t);
        value = CashSum(*d);
    }
    // A dividend of 3 at a close of 60 gives 3 / 60 x 100 = 5 percent; one of 0 is hidden.
    const std::string sentence =
        value > 0 ? FigureText(kPercentText, value / t.figures.lastClose * 100.0f) : std::string(kHidden);
    AppendTipRow(t.topic, sentence, kHidden);
}

// Payout ratio of record 0, or of record 1 when the first has no fourth-quarter figures: a total
// of 3 on earnings of 5 gives 60 percent.
void Tip9(TipRun& t)
{
    RefPtr<Dividend> d = RecordAt(t.sources.seasonDividends, 0);
    if (d && !TipPerformanceOf(t.sources, d->date))
        d = RecordAt(t.sources.seasonDividends, 1);
    const float total = d ? TotalSum(*d) : 0.0f;
    RefPtr<Performance> p = TipPerformanceOf(t.sources, d ? d->date : std::string());
    if (!p)
        return EmptyTip(t);
    const float ratio = total / float(p->Column(9).value) * 100.0f;
    AppendTipRow(t.topic, PositiveText(kPercentText, ratio), kHidden);
}

// Record 0 must be above 0, while record 1 may hold another value. The sentence gets the scaled
// amount, 250000 as 2.5, and the mark compares the unscaled ones.
void Tip15(TipRun& t)
{
    RefPtr<Performance> p0 = RecordAt(t.sources.performance, 0), p1 = RecordAt(t.sources.performance, 1);
    if (!p0 || !p1 || !(p0->Column(8).value > 0))
        return EmptyTip(t);
    const double a = p0->Column(8).value, b = p1->Column(8).value;
    AppendTipRow(t.topic, FigureText(kAmountText, a / kTipAmountUnit), TrendMark(a, b));
}

void Tip27(TipRun& t) { TipCompare(t, 25, kPercentText); }
void Tip28(TipRun& t) { TipCompare(t, 26, kPercentText); }
void Tip30(TipRun& t) { TipCompare(t, 46, kTipRatioText); }
void Tip68(TipRun& t) { TipCompare(t, 27, kPercentText); }

void Tip31(TipRun& t) { AppendTipRow(t.topic, FigureText(kPercentText, t.figures.cashYield), kHidden); }

// Sums of one float column over records 0-3 (current) and 1-4 (previous);
// both 0 unless there are more than four records.
void TipFourPeriods(TipRun& t, size_t column)
{
    // Five records of 1, 2, 3, 4 and 5 give current 10 and previous 14, as the two windows share
    // three records. A null record counts as 0.
    float current = 0, previous = 0;
    if (CountOf(t.sources.performance) > 4) {
        for (int32_t i = 0; i < 5; ++i) {
            RefPtr<Performance> p = RecordAt(t.sources.performance, i);
            const float v = p ? float(p->Column(column).value) : 0.0f;
            if (i < 4)
                current += v;
            if (i > 0)
                previous += v;
        }
    }
    AppendTipRow(t.topic, FigureText(kPercentText, current), TrendMark(current, previous));
}

void Tip34(TipRun& t) { TipFourPeriods(t, 23); }
void Tip35(TipRun& t) { TipFourPeriods(t, 22); }

void Tip56(TipRun& t)
{
    RefPtr<Dividend> d = RecordAt(t.sources.seasonDividends, 0);
    if (!d)
        return EmptyTip(t);
    int32_t days = 0;
    std::string sentence = kHidden;
    // A non-zero result is the id of a text to show as it is; with 0 the count in days is used.
    if (const int32_t id = DividendDayCount(*d, t.figures.taiwanNow, days))
        sentence = GetText(id);
    else if (days > 0 && days != kTipMaxDayCount)
        sentence = GetText(kTipDaysText, days);
    AppendTipRow(t.topic, sentence, kHidden);
}

void Tip62(TipRun& t)
{
    RefPtr<Performance> p0 = RecordAt(t.sources.performance, 0);
    const float v = p0 ? float(p0->Column(12).value) : 0.0f;
    // The last close over column 12 of record 0: 60 / 20 = 3 times. A missing record leaves v at
    // 0, and the test then hides the tip instead of dividing by it.
    AppendTipRow(t.topic, v > 0 ? FigureText(kTimesText, t.figures.lastClose / v) : std::string(kHidden), kHidden);
}

void Tip66(TipRun& t)
{
    RefPtr<Capital> c0 = RecordAt(t.sources.capitalExpenditures, 0), c1 = RecordAt(t.sources.capitalExpenditures, 1);
    if (!c0 || !c1)
        return EmptyTip(t);
    const float a = c0->cell1.value, b = c1->cell1.value;
    // The sentence shows the size without its sign, but the mark compares signed values: -500000
    // reads as 5 and still goes to TrendMark as a negative number.
    AppendTipRow(t.topic, FigureText(kAmountText, std::fabs(a) / float(kTipAmountUnit)), TrendMark(a, b));
}

void Tip69(TipRun& t)
{
    const float value = t.industryMatch ? t.figures.avgTotalDividend : t.figures.avgCashDividend;
    AppendTipRow(t.topic, FigureText(kFigureText, value), kHidden);
}

void Tip70(TipRun& t)
{
    RefPtr<Dividend> d = RecordAt(t.sources.seasonDividends, 0);
    const int32_t g = d ? LatestGroup(*d) : -1;
    if (g < 0 || (d->cell3[g].value <= 0 && d->cell4[g].value <= 0))
        return EmptyTip(t);
    AppendTipRow(t.topic, d->text1[g], kHidden);
}

double Difference(const Performance& p) { return p.Column(16).value - p.Column(15).value; }

void Tip77(TipRun& t)
{
    RefPtr<Performance> p0 = RecordAt(t.sources.performance, 0), p1 = RecordAt(t.sources.performance, 1);
    if (!p0 || !p1)
        return EmptyTip(t);
    const double a = Difference(*p0), b = Difference(*p1);
    AppendTipRow(t.topic, FigureText(kAmountText, a / kTipAmountUnit), TrendMark(a, b));
}

double YearToDate(const Performance& p) { return p.Column(84).value - p.Column(85).value; }

// A period's own value of a year-to-date figure: the first quarter's is its
// year-to-date value; later quarters take the period before off.
double QuarterOf(const Performance& p, const Performance* before)
{
    // The length test guards substr, which throws when the start lies beyond the end. A date of
    // "202401" leaves "01".
    if (p.date.size() >= 4 && p.date.substr(4) == kTipFirstQuarter)
        return YearToDate(p);
    // A running value of 9 after one of 5 gives 4 for the period. Without a record before, the
    // running value is used as it is.
    return YearToDate(p) - (before ? YearToDate(*before) : 0.0);
}

void Tip78(TipRun& t)
{
    RefPtr<Performance> p0 = RecordAt(t.sources.performance, 0), p1 = RecordAt(t.sources.performance, 1);
    if (!p0 || !p1)
        return EmptyTip(t);
    // May be null: it serves as the base for record 1, and QuarterOf accepts a missing one.
    RefPtr<Performance> p2 = RecordAt(t.sources.performance, 2);
    const double a = QuarterOf(*p0, p1.Get()), b = QuarterOf(*p1, p2.Get());
    AppendTipRow(t.topic, FigureText(kAmountText, a / kTipAmountUnit), TrendMark(a, b));
}

// Names the holder with the largest cell6, but only when the values add up to more than 0. Values
// of 3, 5 and -2 give 6, so the second holder is named. On a tie the first one stays, because the
// test is strictly greater.
void Tip79(TipRun& t)
{
    float total = 0, best = 0;
    std::string name;
    for (int32_t i = 0; i < CountOf(t.holders); ++i) {
        RefPtr<GameCenter::ShareHolder> h = RecordAt(t.holders, i);
        if (!h)
            continue;
        float v = 0;
        ParseFloatPrefix(h->cell6, v);
        total += v;
        if (v > 0 && v > best) {
            best = v;
            name = h->cell1;
        }
    }
    if (total > 0)
        AppendTipRow(t.topic, name, kHidden);
    else if (total < 0)
        AppendTipRow(t.topic, GetText(kTipHoldersDown), kHidden);
    else
        AppendTipRow(t.topic, GetText(kTipNoData), kHidden);
}

using TipRule = void (*)(TipRun&);

// Numbers without a case give null, and the chain then skips the code without adding a row. A new
// rule therefore needs its case here.
TipRule TipRuleOf(int32_t number)
{
    switch (number) {
    case 5: return Tip5;
    case 6: return Tip6;
    case 7: return Tip7;
    case 8: return Tip8;
    case 9: return Tip9;
    case 15: return Tip15;
    case 27: return Tip27;
    case 28: return Tip28;
    case 30: return Tip30;
    case 31: return Tip31;
    case 34: return Tip34;
    case 35: return Tip35;
    case 56: return Tip56;
    case 62: return Tip62;
    case 66: return Tip66;
    case 68: return Tip68;
    case 69: return Tip69;
    case 70: return Tip70;
    case 77: return Tip77;
    case 78: return Tip78;
    case 79: return Tip79;
    default: return nullptr;
    }
}

} // namespace

bool IndustryMatches(bool inTable, const std::string& industryName, const std::string& keyword)
{
    return inTable && industryName.find(keyword) != std::string::npos;
}

// Computes the shared figures once, then runs the rules in the order of the topic's codes, so the
// rows appear in that order too.
void EvaluateTipChain(const RuleSources& sources, const RecordList<GameCenter::ShareHolder>& holders,
                      const std::string& code, bool industryMatch, const tm& taiwanNow, SummaryTopic& topic)
{
    const SharedFigures figures = ComputeSharedFigures(sources, code, taiwanNow);
    TipRun run { sources, holders, figures, industryMatch, topic, 0 };
    // Rule 6 lengthens its own code, never the list; the size is read again
    // all the same.
    for (run.j = 0; run.j < topic.ruleCodes.size(); ++run.j)
        if (TipRule rule = TipRuleOf(RuleCode(topic.ruleCodes[run.j])))
            rule(run);
}

} // namespace quomira

// Gathers what the chain needs from the current data center and the stock table. Without a data
// center the topic is left as it was.
void AnalyseQMInductionUI::EvaluateTipRules(SummaryTopic& topic)
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    const std::string code = CurrentCode();
    auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code));
    const bool match = quomira::IndustryMatches(stock != nullptr, stock ? stock->IndustryName : std::string(),
                                                GetText(quomira::kTipIndustryKeyword));
    // One clock reading serves the whole chain, so the rules agree on what today is.
    tm now {};
    GetTaiwanNow(now);
    quomira::EvaluateTipChain(quomira::SourcesOf(*center), center->shareHolders, code, match, now, topic);
}
