#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The Plen realtime chart's series that depend on nothing but their inputs:
// its price ranges, the live minute's time, the CDP levels, the 23-bar EMA,
// the average volume curve, the signal marks with their stop levels and the
// retry delay of the daily K-line request.
namespace plenchart {

// An axis range, upper first.
struct PriceRange {
    double upper { 0 };
    double lower { 0 };
};

// The limit range: limit-up to limit-down. A stock without limits
// (limit-up 9990 or more) gets the reference ± 10 %, widened in whole 10 %
// steps of the reference, symmetric about it, until the day's high and low
// lie inside.
PriceRange LimitRange(double reference, double limitUp, double limitDown, double dayHigh, double dayLow);
// The open range: the open ± the day's largest distance from it (in whole
// per cent plus one, at most 10 %), reaching the reference when that lies
// outside. (0, 0) without an open price.
PriceRange OpenRange(double open, double dayHigh, double dayLow, double reference);

// AH, NH, CDP, NL, AL of a day's high, low and close.
constexpr size_t kCdpLevels = 5;
std::array<float, kCdpLevels> CdpLevels(float high, float low, float close);

// The 23-bar EMA at bar i: 0 before bar 22, the mean of the first 23 closes
// at bar 22, then weight 1/12 for each new close.
float Ema23At(const std::vector<float>& closes, size_t i, float previous);

// The stock's average volume per minute of the day, minutes at their end.
struct AverageVolumeEntry {
    int32_t seconds { 0 }; // since 09:00, at the minute's end
    float volume { 0 };
    float cumulative { 0 };
};
struct AverageVolume {
    std::vector<AverageVolumeEntry> curve;
    int32_t minuteFloor { 0 };     // axis floors: the largest value + 1, up to a multiple of 4
    int32_t cumulativeFloor { 0 };
};
// From "hhmm_value" texts in time order; gaps are filled with empty minutes.
// A text whose time does not read is skipped.
AverageVolume BuildAverageVolume(const std::vector<std::string>& texts);

// One signal of the partner service on the time axis.
struct SignalMark {
    int32_t seconds { 0 };
    std::string kinds; // "l" long, else short; scout marks repeat the letter by ordinal
    float price { 0 };
    float stopLevel { 0 };
};
// Seconds since 09:00 of a "YYYY/MM/DD hh:mm:ss" text (any one-character
// separators) on its own day; false when it does not read.
bool SignalSeconds(const std::string& timeText, bool upToMinute, int32_t& seconds);
// The scout marks of a stock's long/short warnings in store order: times
// moved up to whole minutes, the n-th signal of a direction carrying its
// letter n times; a later signal in a minute replaces that minute's mark.
// Signals whose time does not read are skipped.
std::vector<SignalMark> ScoutMarks(const std::vector<std::string>& kinds, const std::vector<std::string>& times,
                                   const std::vector<float>& prices);
// The stop level of a mark against today's minute records (their seconds
// and closes, oldest first) and the open price; 0 when the mark's minute is
// outside the records or its kind is not one letter.
float StopLevel(const SignalMark& mark, const std::vector<int32_t>& seconds, const std::vector<float>& closes,
                float open);

} // namespace plenchart
