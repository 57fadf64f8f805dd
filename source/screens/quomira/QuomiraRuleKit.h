#pragma once

#include "engine/tables/StringPreset.h"
#include "screens/quomira/QuomiraRules.h"
#include "screens/quomira/SummaryTopic.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <string>

// What the summary's rule files share: the context a state rule runs with,
// record access by index, the no-value texts and the display-text helpers.
// Main thread.
namespace quomira {
namespace kit {

// The no-value text the painters draw as a dash, and the one they leave blank.
constexpr const char* kNoValue = " -";
constexpr const char* kHidden = "-";
constexpr const char* kFourthQuarter = "04";

// Text ids of the summary rules; 8101 to 8115 are the sentences of graded
// rows, best first (levels "3" to "1").
enum RuleText : int32_t {
    kAmountText = 58,
    kExcellent = 8101,
    kStrong = 8102,
    kGood = 8103,
    kFair = 8104,
    kWeak = 8105,
    kPoor = 8106,
    kNoData = 8107,
    kLeading = 8111,
    kInLine = 8112,
    kBehind = 8113,
    kTopRank = 8114,
    kNegative = 8115,
    kRunText = 8120,
    kYearsText = 8121,
    kTopText = 8122,
    kOfNineText = 8123,
    kRankText = 8124,
    kDaysText = 8126,
    kAverageDaysText = 8127,
    kAboveMean = 8131,
    kBelowMean = 8132,
    kUpSentence = 8141,
    kDownSentence = 8142,
    kVeryHigh = 8151,
    kHigh = 8152,
    kModerate = 8153,
    kLow = 8154,
    kFigureText = 8161,
    kPercentText = 8162,
    kTimesText = 8163,
    kRatioText = 8164,
    kLowYieldText = 8178,
    kNoDividendText = 8179,
    kUpcomingText = 8180,
    kDoneText = 8181,
    kNoDateText = 8182,
};

// The context one state rule runs with.
struct RuleRun {
    const RuleSources& sources;
    const SharedFigures& figures;
    SummaryTopic& topic;
};

template<typename T>
int32_t CountOf(const RecordList<T>& list)
{
    return int32_t(list.Count());
}

template<typename T>
RefPtr<T> RecordAt(const RecordList<T>& list, int64_t index)
{
    if (index < 0)
        return RefPtr<T>();
    return list.At(uint64_t(index));
}

inline std::string Text(int32_t id) { return GetText(id); }
inline std::string Text(int32_t id, int32_t value) { return GetText(id, value); }
// A figure through a display text; a figure that is not finite shows no value.
inline std::string FigureText(int32_t id, double value) { return std::isfinite(value) ? GetText(id, value) : kNoValue; }
inline void NoValueRow(SummaryTopic& topic) { AppendRuleRow(topic, kNoValue, kNoValue, kHidden); }

// How a figure reaches a step of a graded row.
enum class Reach { AtLeast, Above, Below };

// One step of a graded row: the sentence (a text id) and level a figure
// gets when it reaches `bound`.
struct GradeStep {
    Reach reach;
    double bound;
    int32_t sentence;
    const char* level;
};

// The row of `value` with the sentence and level of the first of `steps`
// that `figure` reaches; when it reaches none (a figure that is not a
// number reaches none), `otherSentence` and `otherLevel`.
void AppendGradedRow(SummaryTopic& topic, const std::string& value, double figure,
                     std::initializer_list<GradeStep> steps, int32_t otherSentence, const char* otherLevel);

// Whether a dividend date (an eight-digit year-month-day number at the start
// of the text, 0 when none) lies after `now`; today does not.
bool DateIsAfter(const std::string& dateText, const tm& now);

// The dividend day count of a year record: the groups from the fourth to the
// first, undated ones passed over; the first group that has no dividend, a
// date after `now`, a "null" day count or more than 240 days ends the scan
// with that text id; else 0 with `days` the day count of the last dated group
// (0 when none is dated).
int32_t DividendDayCount(const GameCenter::SeasonDividendData& year, const tm& now, int32_t& days);

// The state rules of the report, dividend-price and valuation files.
void Rule27(RuleRun& r);
void Rule28(RuleRun& r);
void Rule29(RuleRun& r);
void Rule30(RuleRun& r);
void Rule31(RuleRun& r);
void Rule32(RuleRun& r);
void Rule33(RuleRun& r);
void Rule34(RuleRun& r);
void Rule35(RuleRun& r);
void Rule36(RuleRun& r);
void Rule56(RuleRun& r);
void Rule57(RuleRun& r);
void Rule58(RuleRun& r);
void Rule59(RuleRun& r);
void Rule60(RuleRun& r);
void Rule61(RuleRun& r);
void Rule62(RuleRun& r);
void Rule63(RuleRun& r);
void Rule64(RuleRun& r);
void Rule65(RuleRun& r);
void Rule66(RuleRun& r);
void Rule67(RuleRun& r);
void Rule71(RuleRun& r);
void Rule72(RuleRun& r);
void Rule73(RuleRun& r);
void Rule74(RuleRun& r);
void Rule75(RuleRun& r);
void Rule76(RuleRun& r);
void Rule77(RuleRun& r);

} // namespace kit
} // namespace quomira
