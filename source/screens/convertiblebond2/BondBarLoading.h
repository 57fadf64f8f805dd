#pragma once

#include "chart/BondBar.h"
#include "datacenter/GameCenter.h"
#include "engine/core/RefCountable.h"

#include <string>
#include <vector>

// Builds the bond K-line screen's bars from the data center's rows, taken
// out of their lists by the caller (one lock per list).
namespace bondbars {

constexpr size_t kDateKeyChars = 8;
constexpr int32_t kShortDateText = 106;
constexpr int32_t kFullDateText = 105;
constexpr int32_t kLongDateText = 107;
constexpr double kValueMillions = 1000000.0;

// One bar per daily row of the underlying stock, oldest first (a list that
// holds its newest row first is read from the end), joined by date with the
// corporate and indicator rows of the same day; rows without an 8-character
// date are skipped. The rows of each joined list are indexed by date once.
// Bond fields stay 0.
std::vector<BondBar> Build(const std::vector<RefPtr<GameCenter::CandleChartData>>& daily,
                           const std::vector<RefPtr<GameCenter::CorporateData>>& corporate,
                           const std::vector<RefPtr<GameCenter::IndicatorData>>& indicators);

// Copies the bond's daily open, close, high, low and volume into the bars of
// the same date; bars without a bond row keep theirs.
void MergeBondRows(std::vector<BondBar>& bars, const std::vector<RefPtr<GameCenter::CandleChartData>>& bondDaily);

// The underlying stock's last match of the day, as the quote store gives it.
struct StockDayQuote {
    float price { 0 };
    int32_t volume { 0 }; // the day's total so far
    float open { 0 };
    std::string time;     // "YYYY/MM/DD hh:mm:ss"
    float dayHigh { 0 };
    float dayLow { 0 };
};

// The bond's own quote of the day.
struct BondDayQuote {
    double open { 0 }, high { 0 }, low { 0 }, last { 0 };
    int32_t volume { 0 };
};

// Today's bar from the quotes: the newest bar when its full date label is
// the quote's day (text 105), else a new bar appended for it. The bond
// fields follow `bond` when it has a last price. False (nothing changed)
// for an empty list or a time that does not read as a date.
bool ApplyQuote(std::vector<BondBar>& bars, const StockDayQuote& stock, const BondDayQuote& bond);

} // namespace bondbars
