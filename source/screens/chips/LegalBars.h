#pragma once

#include "chart/DailyCandles.h"
#include "screens/common/CandlePageUI.h"

#include <cstdint>
#include <string>
#include <vector>

// One bar of the institutional-investor page: the K-line, its averages and
// the three institutional net figures. A plain value.
struct LegalBar {
    std::string shortDate; // text 106 (month, day)
    std::string date;      // text 107 (year/month/day): the realtime merge reads it back
    std::string axisLabel; // month or year on the date axis, mostly empty
    std::string longDate;  // text 103
    float open { 0 };
    float close { 0 };
    float high { 0 };
    float low { 0 };
    float ma5 { 0 };
    float ma20 { 0 };
    float ma60 { 0 };
    int32_t foreign { 0 };
    int32_t investmentTrust { 0 };
    int32_t dealer { 0 };
    bool institutional { false }; // false for a bar made from the realtime quote
};

// Bar periods of the page.
enum LegalPeriod : int32_t { kLegalDay = 0, kLegalWeek = 1, kLegalMonth = 2 };

// Today's match as the quote store gives it.
struct LegalQuote {
    int32_t year { 0 };
    int32_t month { 0 };
    int32_t day { 0 };
    float price { 0 };
    float open { 0 };
    float dayHigh { 0 };
    float dayLow { 0 };
};

// Days since 1970-01-01 of a calendar date (proleptic Gregorian).
int64_t LegalDayNumber(int32_t year, int32_t month, int32_t day);
// The day number of the Monday that starts the date's week.
int64_t LegalWeekMonday(int32_t year, int32_t month, int32_t day);
// Whether two dates share a bar of the period: the same day, the same
// calendar week (its Monday, so across New Year too) or the same month.
bool LegalSamePeriod(int32_t period, int32_t y1, int32_t m1, int32_t d1, int32_t y2, int32_t m2, int32_t d2);

// The axis label of a bar dated year/month, carrying the previous year and
// month: the month at a new month (day and week periods), the year at a new
// year (any previous year in the month period, a previous year of 1 or more
// otherwise).
std::string LegalAxisLabel(int32_t period, const std::string& dateText, int32_t year, int32_t month,
                           int32_t& previousYear, int32_t& previousMonth);

// MA5, MA20 and MA60 of the last bar from the closes (0 while too few bars).
void LegalUpdateLastAverages(std::vector<LegalBar>& bars);

// Merges the quote into the newest bar when it falls in the bar's day, week
// or month, otherwise appends a bar for it; then recomputes the newest bar's
// averages. Nothing happens without bars.
void LegalMergeQuote(std::vector<LegalBar>& bars, int32_t period, const LegalQuote& quote);

// The window after a wheel step: visible count and scroll position, keeping
// the newest visible bar at the right.
using LegalWindow = daily_candles::Window;
LegalWindow LegalZoom(int32_t barCount, int32_t visible, int32_t position, float delta);

// The realtime merge from 09:00 on the market clock (the data center's
// Taiwan clock, injectable): false, and the bars untouched, before then.
bool LegalMergeQuoteFromOpen(std::vector<LegalBar>& bars, int32_t period, const LegalQuote& quote);

class GameCenter;

// The series of the period from the data center's daily, weekly or monthly
// K-line list, oldest first; daily bars take their institutional figures
// from the corporate rows of the same date. Records without an eight-digit
// date are skipped. The realtime merge runs separately.
void LegalBuildSeries(const GameCenter& center, int32_t period, std::vector<LegalBar>& bars);

// A label of the price axis: its text and its offset below the chart's top.
using LegalAxisTick = CandlePriceTick;

// Scales of the visible window: the price range around the highs, lows and
// averages, the slots of the highest high and the lowest low, and for each
// institutional row (foreign, investment trust, dealer) the bound b of its
// +b..-b scale.
struct LegalScales {
    bool valid { false };
    float priceTop { 0 };
    float priceBottom { 0 };
    int32_t highest { 0 };
    int32_t lowest { 0 };
    int32_t rowBound[3] {};
    std::vector<LegalAxisTick> ticks; // five, top to bottom
};
LegalScales LegalComputeScales(const std::vector<LegalBar>& bars, int32_t first, int32_t count, int32_t panelHeight);

// The detail list's rows, newest first: short date, the three institutional
// figures and their sum; bars made from the realtime quote get no row.
std::vector<std::string> LegalDetailCells(const std::vector<LegalBar>& bars);
