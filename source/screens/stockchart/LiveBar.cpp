#include "screens/stockchart/LiveBar.h"

#include "chart/MinuteBucket.h"
#include "chart/StockInfo.h"
#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "globalfunc/TextHelpers.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/stockchart/StockChartFeed.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

namespace livebar {

namespace {

constexpr int32_t kMonthDayText = 106, kFullDateText = 107, kHourMinuteText = 109;
constexpr size_t kDayTextChars = 10;  // "YYYY/MM/DD"
constexpr size_t kMonthTextChars = 7; // "YYYY/MM"
constexpr float kSharesPerLot = 1000.0f;

// A sum of two reply volumes held inside int32 (an overflow is undefined).
int32_t HeldSum(int64_t a, int64_t b) { return int32_t(std::clamp<int64_t>(a + b, INT32_MIN, INT32_MAX)); }

// The stock's last match while it trades today past the pre-open window.
bool ReadSessionMatch(const std::string& code, LastMatch& match)
{
    LumenfallStock* entry = GetRealtimeStockStore().GetOrCreate(code);
    if (!entry || entry->IsEmpty() || !entry->TradingToday() || entry->InPreOpenWindow())
        return false;
    match = ReadLastMatch(*entry);
    return true;
}

} // namespace

const std::string& MonthDayTexts::Of(int32_t month, int32_t day)
{
    if (month < 1 || month > 12 || day < 1 || day > 31) {
        m_other = GetText(kMonthDayText, month, day);
        return m_other;
    }
    std::string& text = m_texts[size_t(month)][size_t(day)];
    if (text.empty())
        text = GetText(kMonthDayText, month, day);
    return text;
}

void FillDayDates(ChartBar& bar, const std::string& key, int32_t& lastMonth, int32_t& lastYear,
                  MonthDayTexts& monthDays)
{
    const int32_t year = DigitsAt(key, 0, 4);
    const int32_t month = DigitsAt(key, 4, 2);
    const int32_t day = DigitsAt(key, 6, 2);
    if (month != lastMonth) {
        bar.axisLabel = key.substr(4, 2);
        if (lastYear > 0 && lastYear != year)
            bar.axisLabel = key.substr(0, 4);
    }
    lastMonth = month;
    lastYear = year;
    bar.dateKey = key;
    bar.shortLabel = monthDays.Of(month, day);
    bar.dateText = bar.dateText2 = GetText(kFullDateText, year, month, day);
}

void TakeInstitutions(ChartBar& bar, int32_t mainForce, int32_t foreign, int32_t investment, int32_t selfEmploy,
                      int32_t selfHedging)
{
    bar.mainforceTotal = mainForce;
    bar.foreign = foreign;
    bar.investment = investment;
    bar.selfEmploy = selfEmploy;
    bar.selfHedging = selfHedging;
}

void FillMinuteDates(ChartBar& bar, const std::string& key, bool byDay, bool first, std::string& labelled)
{
    const std::string year = key.substr(0, 4), month = key.substr(4, 2), day = key.substr(6, 2),
                      hour = key.substr(8, 2), minute = key.substr(10, 2);
    bar.dateKey = key;
    bar.shortLabel = hour + ":" + minute;
    bar.dateText = month + "/" + day + " " + bar.shortLabel;
    bar.dateText2 = year + "/" + month + "/" + day + " " + bar.shortLabel;
    const std::string labelKey = byDay ? month + day : hour;
    if (first || labelKey != labelled)
        bar.axisLabel = bar.dateText;
    labelled = labelKey;
}

void AddDayVolume(ChartBar& bar, const ChartBar* before)
{
    if (before && before->dateText2.compare(0, kDayTextChars, bar.dateText2, 0, kDayTextChars) == 0)
        bar.rawVolume = HeldSum(bar.rawVolume, before->rawVolume);
}

LastMatch ReadLastMatch(LumenfallStock& entry)
{
    LastMatch match;
    double bid = 0, ask = 0;
    int32_t tickVolume = 0;
    std::string timeText;
    entry.GetLastMatch(match.price, tickVolume, match.cumulative, match.open, timeText, bid, ask);
    entry.GetDayHighLow(match.high, match.low);
    // A quote without the day's high, low or open (0) would put a bar down
    // to price 0: the match price stands in for them.
    for (double* value : { &match.high, &match.low, &match.open })
        if (!(*value > 0))
            *value = match.price;
    // The open and the last price are trades of the day: the day's range
    // holds them both, also while the quote's own range has not come (it
    // stands at the last price then, and a bar drawn from it had its open
    // outside its high and low).
    match.high = std::max({ match.high, match.open, match.price });
    match.low = std::min({ match.low, match.open, match.price });
    std::sscanf(timeText.c_str(), "%04d/%02d/%02d %02d:%02d:%02d", &match.year, &match.month, &match.day,
                &match.hour, &match.minute, &match.second);
    return match;
}

float TurnoverOf(const StockInfo& stock, int32_t volume, bool inShares)
{
    if (stock.numberOfShares <= 0)
        return 0;
    const float turnover = float(volume) * 100.0f / float(stock.numberOfShares);
    return inShares ? turnover / kSharesPerLot : turnover;
}

void MergeLastMatch(std::vector<ChartBar>& bars, int32_t period, const StockInfo& stock,
                    const std::map<int32_t, int32_t>& tickVolumes)
{
    LastMatch m;
    if (bars.empty() || !ReadSessionMatch(stock.code, m))
        return;
    const std::string date = GetText(kFullDateText, m.year, m.month, m.day);
    const std::string monthDay = GetText(kMonthDayText, m.month, m.day);
    const float high = float(m.high), low = float(m.low);
    if (period >= 0 && period < StockChartBasics::kMinutePeriods) {
        MergeMinuteMatch(bars, GameCenter::kMinutePeriods[period], date, m.hour, m.minute, m.second, float(m.price),
                         m.cumulative, kHourMinuteText);
        return;
    }
    ChartBar& last = bars.back();
    if (period == StockChartBasics::kDayPeriod) {
        if (last.dateText2.compare(0, kDayTextChars, date) != 0) {
            ChartBar bar;
            bar.open = float(m.open);
            bar.volumeInShares = stock.emerging;
            bars.push_back(std::move(bar));
        }
        ChartBar& bar = bars.back();
        bar.shortLabel = monthDay;
        bar.dateText2 = bar.dateText = date;
        bar.close = float(m.price);
        bar.high = high;
        bar.low = low;
        bar.volume = m.cumulative;
        bar.turnover = TurnoverOf(stock, m.cumulative, bar.volumeInShares);
        // Highest price first, as the price-volume data set lists a day.
        bar.marks.clear();
        bar.marks.reserve(tickVolumes.size());
        for (auto it = tickVolumes.rbegin(); it != tickVolumes.rend(); ++it)
            bar.marks.emplace_back(float(it->first) / 100.0f, float(it->second));
        return;
    }
    bool samePeriod = false;
    if (period == StockChartBasics::kWeekPeriod) {
        int y = 0, mo = 0, d = 0;
        std::sscanf(last.dateText2.c_str(), "%04d/%02d/%02d", &y, &mo, &d);
        samePeriod = WeekOfYear(y, mo, d) == WeekOfYear(m.year, m.month, m.day);
    } else {
        samePeriod = last.dateText2.compare(0, kMonthTextChars, date, 0, kMonthTextChars) == 0;
    }
    if (samePeriod) {
        last.shortLabel = monthDay;
        last.dateText2 = last.dateText = date;
        last.close = float(m.price);
        last.high = std::max(last.high, high);
        last.low = std::min(last.low, low);
        last.volume = HeldSum(m.cumulative, last.rawVolume);
        return;
    }
    ChartBar bar;
    bar.shortLabel = monthDay;
    bar.dateText2 = bar.dateText = date;
    bar.open = float(m.open);
    bar.close = float(m.price);
    bar.high = high;
    bar.low = low;
    bar.volume = m.cumulative;
    bars.push_back(std::move(bar));
}

} // namespace livebar
