#pragma once

#include "graphics/display/GLDraw.h"
#include "globalfunc/Geometry.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// The arithmetic of the revenue, earnings and dividend rows and of the chart
// frame, kept apart from the screen so each rule can be checked alone. Plain
// functions; no state, no locks.
namespace report_rows {

// Display texts of the growth cases and the day counts.
constexpr int32_t kLossToProfit = 2301;
constexpr int32_t kProfitToLoss = 2302;
constexpr int32_t kStillLoss = 2303;
constexpr int32_t kNoDividend = 8179;
constexpr int32_t kUpcoming = 8180;
constexpr int32_t kFilled = 8181;
constexpr int32_t kNoDate = 8182;
// Day counts above this are shown as "filled".
constexpr int32_t kLongestCount = 240;
// The factor of an operating result taken when the pre-tax result is a loss:
// 53687091 / 2^26, a hair under 0.8.
constexpr double kLossShare = 0.7999999970197678;

// The growth of `current` over `previous` (the same quarter a year earlier):
// a percentage with `missing` clear, or a text id (2301-2303) or 0 with it set.
void GrowthRule(double current, double previous, double& value, uint8_t& missing);

// "r" above 0, "g" below, "n" otherwise (the value taken as a float).
const char* ColourKey(double value);

// The EPS of a year at the trailing twelve months' pace: R12 this year, P12 the
// twelve before. 0 (shown "-") when P12 or the share count is 0.
float RunRateEstimate(double r12, double p12, float margin, double shareCount);
// The EPS of a year whose revenue grows by `growth` percent over `baseTotal`.
// 0 when the share count is 0.
float YearToDateEstimate(float growth, double baseTotal, float margin, double shareCount);

// A date text of at least eight characters as "YYYY/MM/DD"; others unchanged.
std::string SlashedDate(const std::string& text);
// The largest "YYYYMMDD" that names a day.
constexpr int64_t kLastDateNumber = 99991231;
// "YYYYMMDD" read as a Taiwan calendar date at midnight (all zero when it is
// not one: 0 and below, or past kLastDateNumber).
std::tm DateOfNumber(int64_t yyyymmdd);
// The whole number at the start of `text` (0 when there is none).
int32_t LeadingNumber(const std::string& text);

// Day-count code of an ETF distribution: `cash` col 4, `countText` col 7,
// `newest` whether it is record 0, `ahead` whether its ex-date is after now,
// `latestPassed` whether the newest ex-date has come.
int32_t EtfDayCode(float cash, const std::string& countText, bool newest, bool ahead, bool latestPassed);
// Day-count code of a stock's quarter: `isNull` the count cell read "null",
// `count` its number (0 when empty), `newestYear` whether the year is record 0.
int32_t StockDayCode(float cash, bool isNull, int32_t count, bool newestYear, bool ahead, bool latestPassed);

// A column title split at its first backslash-n: true with the two lines.
bool SplitHeader(const std::string& title, std::string& first, std::string& second);

// Vertical extent of a signed bar of `v` on the scale `top`..`bottom` over a
// panel `h` high, relative to the panel's top; false when no bar is drawn
// (a zero on a scale spanning both signs, or a scale without spread).
bool SignedBar(float top, float bottom, int32_t h, double v, float& barTop, float& barBottom);
// The pixel of `v` below the panel's top; false on a scale without spread.
bool ValueToPixel(float top, float bottom, int32_t h, double v, float& y);
// The slots (0 .. n-1) that carry a period label under a chart.
std::vector<int32_t> LabelledSlots(int32_t labelWidth, float slotWidth, int32_t slots);
// The period label of a dividend year without its century; a label of two
// characters or fewer is kept whole.
std::string ShortYearLabel(const std::string& label);

// The latest quarter whose report is due by the date `yyyymmdd` (deadlines 31
// March, 15 May, 14 August, 14 November): year * 100 + quarter.
int32_t ReportedQuarter(int32_t yyyymmdd);
// The days a quarter's report is the latest one, from the day after its
// deadline to the next quarter's deadline, as YYYYMMDD; `label` is a
// performance label "YYYYQQ". False for a label without a quarter 1 to 4.
bool ReportWindow(const std::string& label, int32_t& first, int32_t& last);
// Period label under the charts of kinds 2 and 5: "4Q23" as "23-4", any other
// label cut to four characters.
std::string QuarterRuleLabel(const std::string& label);
// Period label of kinds 4 and 6: from the third character, "-", the first
// ("4Q23" as "23-4"); a label of two characters or fewer is kept whole.
std::string SwapRuleLabel(const std::string& label);
// The year of a quarter label: "4Q23" as "2023".
std::string YearLabel(const std::string& quarterLabel);

// RGBA bytes of a float colour, each channel clamped to 0..1 and truncated.
void PackColour(const ColorRGBA& colour, GLColoredVertex& vertex);
// Two triangles over left..right x top..bottom, every corner `vertex`'s
// colour: (L,T) (L,B) (R,B) (L,T) (R,B) (R,T).
void AppendQuad(GLColoredList& list, GLColoredVertex vertex, float left, float top, float right, float bottom);
// The same in one float colour.
void AppendBar(GLColoredList& list, float left, float top, float right, float bottom, const ColorRGBA& colour);

} // namespace report_rows
