#pragma once

#include "chart/ChartBar.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class LumenfallStock;
class StockInfo;

// The newest bar of a stock chart's series from the quote store's last
// match, as the detail page and the technical chart keep it.
namespace livebar {

// The prices and the volume of a data-center record (a K-line or a minute
// bar) into its bar; the raw volume starts as the bar's own.
template<class Record>
void TakeCandle(ChartBar& bar, const Record& record)
{
    bar.open = record.open;
    bar.close = record.close;
    bar.high = record.high;
    bar.low = record.low;
    bar.volume = bar.rawVolume = record.volume;
}

// Text 106 (the month and day) of each month and day, formatted once a
// series.
class MonthDayTexts {
public:
    const std::string& Of(int32_t month, int32_t day);

private:
    std::string m_texts[13][32];
    std::string m_other; // a month or day out of range, formatted each time
};

// The dates of a day-based bar from its "YYYYMMDD" key: the day texts, and
// the axis label, the month's number on the first bar of a month (the
// year's where the year changes too). `lastMonth` and `lastYear` carry the
// series' month and year from one bar to the next.
void FillDayDates(ChartBar& bar, const std::string& key, int32_t& lastMonth, int32_t& lastYear,
                  MonthDayTexts& monthDays);

// The dates of a minute bar from its "YYYYMMDDhhmm" key, and its axis label:
// the bar's date text on the series' first bar and wherever the day (where
// `byDay`, else the hour) differs from `labelled`, the last one seen.
void FillMinuteDates(ChartBar& bar, const std::string& key, bool byDay, bool first, std::string& labelled);

// A minute bar's raw volume counts the day's volume so far: the bar before
// it (null for none) adds its own where it is of the same day. Held inside
// int32.
void AddDayVolume(ChartBar& bar, const ChartBar* before);

// A minute record's bar after the series' last: its dates and axis label
// (FillMinuteDates), its prices and its day volume.
template<class Bar, class Record>
void AppendMinuteBar(std::vector<Bar>& bars, const Record& record, bool byDay, std::string& labelled)
{
    Bar bar;
    FillMinuteDates(bar, record.date, byDay, bars.empty(), labelled);
    TakeCandle(bar, record);
    AddDayVolume(bar, bars.empty() ? nullptr : &bars.back());
    bars.push_back(std::move(bar));
}

// Whether the newest bar with a key (bars made from the quote have none) is
// the one of `key`: a minute series whose newest record it already holds
// needs no rebuilding.
template<class Bar>
bool NewestKeyedBarIs(const std::vector<Bar>& bars, const std::string& key)
{
    for (size_t i = bars.size(); i-- > 0;)
        if (!bars[i].dateKey.empty())
            return bars[i].dateKey == key;
    return false;
}

// The institutions' net trades into a bar: the main force's total, the
// foreign investors', the investment trusts', and the dealers' own and
// hedging trades.
void TakeInstitutions(ChartBar& bar, int32_t mainForce, int32_t foreign, int32_t investment, int32_t selfEmploy,
                      int32_t selfHedging);

// Those a week or month K-line record carries.
template<class KLineRecord>
void TakeKLineInstitutions(ChartBar& bar, const KLineRecord& record)
{
    TakeInstitutions(bar, record.mainForce, record.foreign, record.investment, record.self, record.selfHedge);
}

// A day's institutional record into the day's bar: the net trades, the
// main force's cost line and the two cost weights.
template<class CorporateRecord>
void TakeCorporateDay(ChartBar& bar, const CorporateRecord& row)
{
    TakeInstitutions(bar, row.mainforceTotal, row.foreign, row.investment, row.selfEmploy, row.selfHedging);
    bar.screenValue6 = row.cell36;
    bar.costWeight1 = row.cell3;
    bar.costWeight2 = row.cell10;
}

// A quote store record's last match with the day's high, low and open (the
// match price where the quote has none), the day's volume so far and the
// match's time read from its text, in this order.
struct LastMatch {
    double price { 0 }, open { 0 }, high { 0 }, low { 0 };
    int32_t cumulative { 0 };
    int year { 0 }, month { 0 }, day { 0 }, hour { 0 }, minute { 0 }, second { 0 };
};
LastMatch ReadLastMatch(LumenfallStock& entry);

// A volume's share of the stock's shares in percent (an emerging stock's
// volume counts shares: in lots here); 0 without a share count.
float TurnoverOf(const StockInfo& stock, int32_t volume, bool inShares);

// Merges the stock's last match into the newest bar of `period` (a minute
// period's bucket; the day's bar with the day's trades by price from
// `tickVolumes`, price x 100 -> volume, highest first; the week's or the
// month's bar), or opens the next bar. Nothing outside the session: no
// quote, not traded today or in the pre-open window.
void MergeLastMatch(std::vector<ChartBar>& bars, int32_t period, const StockInfo& stock,
                    const std::map<int32_t, int32_t>& tickVolumes);

} // namespace livebar
