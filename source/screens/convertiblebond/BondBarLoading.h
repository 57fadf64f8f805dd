#pragma once

#include "chart/BondBar.h"
#include "datacenter/GameCenter.h"
#include "engine/core/RefCountable.h"
#include "engine/tables/RecordList.h"

#include <string>
#include <vector>

// Builds the bond screens' bars from the data center's rows, taken out of
// their lists by the caller (one lock per list): the bond K-line induction
// screen and the convertible-bond analysis screen share it.
namespace bondbars {

constexpr size_t kDateKeyChars = 8;
constexpr int32_t kShortDateText = 106;
constexpr int32_t kFullDateText = 105;
constexpr int32_t kLongDateText = 107;
constexpr double kValueMillions = 1000000.0;

// What the bars of a screen hold beyond the common fields.
enum class BarForm {
    // dateText = text 105; corporate columns 37 and 32 in screenValue8/9.
    Induction,
    // dateText = the date key's year, month and day joined by "-" (the form
    // the bond table's milestone dates are compared in); corporate columns
    // 37 and 32 left 0; institutionalSum = columns 47 + 29 - 49.
    Analysis,
};

// The rows of a list while it holds `key`'s data, each with its own
// reference, taken under the list's lock; none for another key.
template<typename Row>
std::vector<RefPtr<Row>> RowsOf(const RecordList<Row>& list, const std::string& key)
{
    std::vector<RefPtr<Row>> rows;
    RefMutexLock lock(list.mutex());
    if (key.empty() || list.Key() != key)
        return rows;
    rows.reserve(list.Records().size());
    for (Row* row : list.Records())
        rows.push_back(RefPtr<Row>(row));
    return rows;
}

// One bar per daily row of the underlying stock, oldest first (a list that
// holds its newest row first is read from the end), joined by date with the
// corporate and indicator rows of the same day; rows without an 8-character
// date are skipped. The rows of each joined list are indexed by date once.
// Bond fields stay 0.
std::vector<BondBar> Build(const std::vector<RefPtr<GameCenter::CandleChartData>>& daily,
                           const std::vector<RefPtr<GameCenter::CorporateData>>& corporate,
                           const std::vector<RefPtr<GameCenter::IndicatorData>>& indicators,
                           BarForm form = BarForm::Induction);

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
    double secondTrailing { 0 }; // the match's second trailing price
};

// The day's last match of `code` from the realtime quote store; false when
// the store has no usable record (none, empty, not of today or in the
// pre-opening window). A quote without the day's range keeps the bar on its
// price.
bool ReadStockDayQuote(const std::string& code, StockDayQuote& quote);

// The bond's quote price under the session rules of its record: `phase`
// the record's trading-phase value, `todayOutsideAuctions` whether it marks
// its quote as today's and outside the auctions; the Taiwan clock decides
// the session.
double SessionPrice(double price, int32_t phase, bool todayOutsideAuctions);

// Refreshes `quote` from the store's record of the bond `code` (created
// empty when absent): open, day high and low, the last price under the
// session rules (-1 before any match reads) and the day's volume. Without a
// match in the record `quote` keeps its values and false is returned.
bool ReadBondDayQuote(const std::string& code, BondDayQuote& quote);

// Today's bar from the quotes: the newest bar when its full date label is
// the quote's day (text 105), else a new bar appended for it. The bond
// fields follow `bond` when it has a last price. False (nothing changed)
// for an empty list or a time that does not read as a date.
bool ApplyQuote(std::vector<BondBar>& bars, const StockDayQuote& stock, const BondDayQuote& bond);

// The bars of `code` built in `form` from the data center's lists, with the
// rows of bond `bondId` the center already holds merged on, so that a
// rebuild keeps the bond's candles until its own reply; none without a
// center or a code.
std::vector<BondBar> BuildWithHeldBond(GameCenter* center, const std::string& code, const std::string& bondId,
                                       BarForm form);

// Merges the rows of bond `bondId` the data center holds into `bars`.
void MergeHeldBond(std::vector<BondBar>& bars, GameCenter* center, const std::string& bondId);

// Once the market has opened, today's bar from the store's quotes of the
// stock `code` and of the bond, and the newest bar's indicators; false,
// changing nothing, before the open or without bars.
bool ApplyTodayQuote(std::vector<BondBar>& bars, const std::string& code, const BondDayQuote& bond);

} // namespace bondbars
