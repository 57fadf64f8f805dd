// The shared rules of the market-index and TXF induction screens.
#include "screens/induction/MarketInductionRules.h"

#include "chart/LegendTexts.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace market_induction {

namespace {

// Parses feed timestamps, writes axis marks, amounts and legend titles, and folds a live quote
// into a series of daily bars. Nothing is kept between calls: the caller passes in the previous
// bar, month or year, and the wording comes from GetText by the numbers listed here. TitleLine
// builds on AmountPart, and MergeQuote uses the date in a FeedTime, as ReadFeedTime fills it, to
// choose between updating the last bar and appending a new one.
enum MarketInductionText : int32_t {
    kMiMonthMark = 10,
    kMiYearMark = 11,
    kMiHedging = 51,
    kMiNetBuy = 52,
    kMiNetSell = 53,
    kMiAmount = 58,
    kMiMonthDay = 106,
    kMiDate = 107,
    kMiKey = 108,
    kMiKd = 126,
    kMiTurnover = 138,
    kMiForeign = 267,
    kMiInvestment = 268,
    kMiDealers = 269,
};

constexpr int kMiTimeFields = 6;
constexpr size_t kMiTimeDigits = 14;
constexpr double kMiAmountUnit = 100000.0;
constexpr double kMiTurnoverUnit = 100000000.0;
constexpr int32_t kMiLastStockPane = 3;
constexpr int32_t kMiSkippedPanes = 3;

} // namespace

bool ReadFeedTime(const std::string& text, FeedTime& out)
{
    // Fourteen digits run together; anything else is not a feed time.
    if (text.size() < kMiTimeDigits)
        return false;
    // sscanf alone would accept blanks and signs inside a field, so each character is checked
    // first. Characters past the fourteenth are ignored.
    for (size_t i = 0; i < kMiTimeDigits; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    // Parsed into a local, so `out` keeps its old value on failure. "20240315090000" gives 2024,
    // 3, 15, 9, 0, 0.
    FeedTime t;
    const int read = std::sscanf(text.c_str(), "%04d%02d%02d%02d%02d%02d", &t.year, &t.month, &t.day, &t.hour,
                                 &t.minute, &t.second);
    if (read != kMiTimeFields)
        return false;
    out = t;
    return true;
}

std::string DigitsAxisMark(const std::string& date, int month, int year, int lastMonth, int lastYear)
{
    if (month == lastMonth || date.size() < 8)
        return std::string();
    // A `lastYear` of 0 means no bar before, so the first mark is a month. "20240102" after
    // December 2023 gives "2024"; "20240201" after January 2024 gives "02".
    if (lastYear > 0 && lastYear != year)
        return date.substr(0, 4);
    return date.substr(4, 2);
}

std::string TextAxisMark(int month, int year, int lastMonth, int lastYear)
{
    if (month == lastMonth)
        return std::string();
    if (lastYear > 0 && lastYear != year)
        return GetText(kMiYearMark, year);
    return GetText(kMiMonthMark, month);
}

std::optional<double> TruncateAmount(double value)
{
    if (!IsFigure(value))
        return std::nullopt;
    // Drops the fraction toward zero on both sides: -1234.7 becomes -1234, where floor would give
    // -1235.
    return std::trunc(value);
}

std::string AmountPart(double value)
{
    if (value == 0)
        return std::string();
    if (value > 0)
        return GetText(kMiNetBuy) + GetText(kMiAmount, value / kMiAmountUnit);
    // The word carries the direction, so the number is negated to print positive: -250000 is
    // written as a sale of 2.5 units.
    return GetText(kMiNetSell) + GetText(kMiAmount, -value / kMiAmountUnit);
}

std::string TitleLine(int32_t choice, const InductionChartBar& bar, const InductionChartBar* previous)
{
    const ChartBar none;
    // Without a previous bar the comparisons read a default bar, while the null pointer still goes
    // to WithMark.
    const ChartBar& prev = previous ? static_cast<const ChartBar&>(*previous) : none;
    auto marked = [previous](float value, float before) { return legend::WithMark(value, previous, before); };
    switch (choice) {
    case 0: return GetText(kMiTurnover, bar.amount / kMiTurnoverUnit);
    case 1:
        return GetText(kMiKd, "K " + marked(bar.k, prev.k), "D " + marked(bar.d, prev.d),
                       "J " + marked(3 * bar.k - 2 * bar.d, 3 * prev.k - 2 * prev.d));
    // An unknown amount prints the no-number text, while a known zero leaves the name alone.
    case 4: return GetText(kMiForeign) + (bar.foreignKnown ? AmountPart(bar.foreignAmount) : kNoNumberText);
    case 5: return GetText(kMiInvestment) + (bar.investmentKnown ? AmountPart(bar.investmentAmount) : kNoNumberText);
    case 6: {
        std::string text = GetText(kMiDealers);
        if (!bar.selfEmployKnown)
            return text + kNoNumberText;
        const std::string part = AmountPart(bar.selfEmployAmount);
        // The hedging figure follows only a nonzero dealers' amount.
        if (!part.empty())
            text += part + GetText(kMiHedging, bar.selfHedging);
        return text;
    }
    default: return AnalyseInductionUI::TitleLine(choice, bar, previous);
    }
}

int32_t TxfPaneForRow(int32_t row) { return row < kMiLastStockPane + 1 ? row : row + kMiSkippedPanes; }

bool MergeQuote(std::vector<InductionChartBar>& bars, const FeedTime& time, const FeedQuote& quote)
{
    if (bars.empty())
        return false;
    const std::string today = GetText(kMiDate, time.year, time.month, time.day);
    InductionChartBar& last = bars.back();
    // Days are compared by their display text, so dateText2 of the bars must be written with the
    // same text 107.
    if (last.dateText2 == today) {
        last.close = float(quote.close);
        last.high = float(quote.high);
        last.low = float(quote.low);
        if (quote.hasAmount)
            last.amount = quote.amount;
        return true;
    }
    InductionChartBar bar;
    bar.dateKey = GetText(kMiKey, time.year, time.month, time.day);
    bar.shortLabel = GetText(kMiMonthDay, time.month, time.day);
    bar.dateText = bar.dateText2 = today;
    bar.open = float(quote.open);
    bar.close = float(quote.close);
    bar.high = float(quote.high);
    bar.low = float(quote.low);
    if (quote.hasAmount)
        bar.amount = quote.amount;
    // push_back may reallocate, so `last` must not be used after it.
    bars.push_back(std::move(bar));
    return true;
}

} // namespace market_induction
