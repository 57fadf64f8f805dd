#pragma once

#include "screens/induction/AnalyseInductionUI.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The rules the market-index and TXF induction screens share: feed times,
// axis marks, amounts, the legend of the index bars and the merge of a feed
// quote into the day's bar. Pure functions of their arguments and the
// display texts.
namespace market_induction {

// Bars the market screens show at a time.
constexpr int32_t kVisibleBars = 90;

struct FeedTime {
    int year { 0 }, month { 0 }, day { 0 }, hour { 0 }, minute { 0 }, second { 0 };
};

// The six fields of a feed's fourteen-digit time; false unless all six read.
bool ReadFeedTime(const std::string& text, FeedTime& out);

// The index screen's axis mark of a date "yyyymmdd": its month digits at a
// change of month, its year digits when the year changed too; empty
// otherwise. `lastMonth` and `lastYear` are those of the bar before (0 at
// the first).
std::string DigitsAxisMark(const std::string& date, int month, int year, int lastMonth, int lastYear);
// The TXF screen's: display text 10 with the month, or 11 with the year.
std::string TextAxisMark(int month, int year, int lastMonth, int lastYear);

// An institutional amount of a market row, truncated toward zero; nothing
// for a number no market figure can be (drawn as kNoNumberText).
std::optional<double> TruncateAmount(double value);
// "buys"/"sells" and the amount in units of 100,000; empty for 0.
std::string AmountPart(double value);
// The title of upper-pane choice `choice` of an index bar: the traded
// amount in units of 100,000,000, KD with J, and the institutional amounts;
// the rest as the stock screen writes them.
std::string TitleLine(int32_t choice, const InductionChartBar& bar, const InductionChartBar* previous);

// The TXF function list: rows 0 to 3 select those panes, later rows skip the
// three institutional panes (row 4 is pane 7).
int32_t TxfPaneForRow(int32_t row);

// One quote of a feed, merged into the day's bar.
struct FeedQuote {
    double open { 0 }, close { 0 }, high { 0 }, low { 0 };
    bool hasAmount { false };
    double amount { 0 };
};

// Updates the last bar when it is the quote's day (close, high, low and the
// amount; open and volume stay), else appends the day's bar keyed with
// display text 108. False, nothing changed, without bars.
bool MergeQuote(std::vector<InductionChartBar>& bars, const FeedTime& time, const FeedQuote& quote);

} // namespace market_induction
