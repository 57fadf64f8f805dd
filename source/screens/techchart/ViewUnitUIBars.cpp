// The stock tile's bar series: minute, day, week and month bars from the
// quote store's K-bar texts, the newest trade merged into the last bar, and
// the per-minute funds amounts of the 1-minute bars.
#include "screens/techchart/ViewUnitUI.h"

#include "chart/MinuteBucket.h"
#include "chart/StockInfo.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/TaiwanTime.h"
#include "globalfunc/TextHelpers.h"
#include "net/LumenfallKBars.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/stockchart/LiveBar.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

constexpr int32_t kTileTextMonthDay = 106;
constexpr int32_t kTileTextDate = 107;
constexpr int32_t kTileTextHourMinute = 109;
constexpr size_t kTileDayChars = 10;  // "YYYY/MM/DD"
constexpr size_t kTileMonthChars = 7; // "YYYY/MM"
// Used both for the clock test in ApplyLastTick and for the hour of the trade itself, so a clock
// past nine does not let an earlier trade through.
constexpr int32_t kTileOpenHour = 9;

// The store record of a code when it holds a quote.
LumenfallStock* TileStoreRecord(const StockInfo* stock)
{
    // A null stock and a record without a quote both come back as null, so callers need one test.
    // A non-null result also proves that the stock pointer was set, which ApplyLastTick relies on
    // when it reads m_stock->emerging.
    if (!stock)
        return nullptr;
    LumenfallStock* entry = GetRealtimeStockStore().GetOrCreate(stock->code);
    return entry && !entry->IsEmpty() ? entry : nullptr;
}

// A row without its date or prices (a cut or damaged reply): the whole text
// is refused and the tile keeps the bars it has.
bool TileRowDamaged(const KBarRecord& record, bool minutes)
{
    // The lengths protect the substr calls in the builders: a date needs eight digits (YYYYMMDD)
    // and a minute row four more (HHMM). The prices are tested as "not above zero", so a NaN is
    // refused like a zero. Volume is not tested, so a row without trades passes.
    return record.date.size() < 8 || (minutes && record.hhmm.size() < 4) || !(record.close > 0) ||
           !(record.high > 0) || !(record.low > 0) || !(record.open > 0);
}

bool TileRowsDamaged(const std::vector<KBarRecord>& records, bool minutes)
{
    // One damaged row refuses the whole list. An empty list counts as undamaged, which is why both
    // builders test for empty first.
    return std::any_of(records.begin(), records.end(),
                       [minutes](const KBarRecord& record) { return TileRowDamaged(record, minutes); });
}

} // namespace

// The mode test comes before the lookup because m_dateMode indexes kModeMinutes. When the builder
// returns false, either the text was refused or it holds nothing newer, and the present bars stay
// without a new merge here.
void ViewUnitUI::BuildMinuteBars()
{
    LumenfallStock* entry = TileStoreRecord(m_stock);
    if (!entry || m_dateMode < Minute1 || m_dateMode > Minute60)
        return;
    LumenfallKBars parsed;
    LumenfallKBars::ParseText(parsed, entry->GetKBarsText(kModeMinutes[m_dateMode]));
    if (!BuildMinuteBarsFrom(parsed.Bars(), true))
        return;
    // The rebuild dropped any bar made from trades, so the newest trade has to be merged again.
    ApplyLastTick();
    // A rebuild also loses the amounts ApplyFundsNetFlow wrote into the old bars, so the funds
    // step is armed again. Those amounts are per minute and suit the 1-minute bars alone.
    if (m_dateMode == Minute1 && !m_bars.empty())
        m_asks.Arm(kFundsStep, kRequestSoon);
}

// Returns true when m_bars was rebuilt, and false when the records were refused or their newest
// bar is already the one held.
bool ViewUnitUI::BuildMinuteBarsFrom(const std::vector<KBarRecord>& records, bool newestKeyed)
{
    if (records.empty() || TileRowsDamaged(records, true))
        return false;
    if (!m_bars.empty()) {
        // Bars made from trades have no key: with newestKeyed the newest
        // record bar decides, else the last bar whatever it is.
        const std::string newest = records.back().date + records.back().hhmm;
        // Example with newestKeyed: the records end at 10:05 and the series holds a keyed 10:05
        // bar followed by a keyless 10:06 bar from trades. The 10:06 bar is skipped, 10:05
        // matches, and the series is kept with its trade bar. Without newestKeyed the empty key
        // differs from the newest record's and the series is rebuilt.
        for (size_t i = m_bars.size(); i-- > 0;) {
            if (newestKeyed && m_bars[i].dateKey.empty())
                continue;
            if (m_bars[i].dateKey == newest)
                return false;
            break;
        }
    }
    // Cleared after all the refusals, so a bad text never empties the tile. The extra place
    // reserved is for a bar the newest trade may add.
    m_bars.clear();
    m_bars.reserve(records.size() + 1);
    const bool hourMarks = m_dateMode <= Minute5;
    // The hour or the month and day last marked on the axis. A day key has four digits and an hour
    // two, so after a day mark the next hour always differs: 10:00 gets "10", 10:05 gets nothing.
    std::string markKey;
    for (const KBarRecord& record : records) {
        const std::string y = record.date.substr(0, 4), mo = record.date.substr(4, 2), d = record.date.substr(6, 2);
        const std::string h = record.hhmm.substr(0, 2), mi = record.hhmm.substr(2, 2);
        const std::string monthDay = record.date.substr(4);
        ChartBar bar;
        bar.dateKey = record.date + record.hhmm;
        bar.shortLabel = h + ":" + mi;
        bar.dateText = GetText(kTileTextMonthDay, DigitsAt(mo, 0, 2), DigitsAt(d, 0, 2)) + " " + h + ":" + mi;
        bar.dateText2 = y + "/" + mo + "/" + d + " " + h + ":" + mi;
        if (hourMarks) {
            if (h == "09") {
                bar.axisLabel = mo + "/" + d;
                markKey = monthDay;
            } else if (h != markKey) {
                bar.axisLabel = h;
                markKey = h;
            }
        } else if (monthDay != markKey) {
            bar.axisLabel = mo + "/" + d;
            markKey = monthDay;
        }
        livebar::TakeCandle(bar, record);
        bar.amount = record.price;
        // Makes rawVolume a running total within the day, which MergeMinuteTick subtracts from the
        // day's volume. Bars of 100, 50 and 30 hold 100, 150 and 180; the first bar of another day
        // starts afresh.
        if (!m_bars.empty() && SameDay(m_bars.back(), bar.dateText2))
            bar.rawVolume += m_bars.back().rawVolume;
        m_bars.push_back(std::move(bar));
    }
    return true;
}

// Unlike the minute builder this one does not compare keys: any acceptable text rebuilds the
// series. On false the old bars are untouched.
bool ViewUnitUI::BuildPeriodBars(const std::string& text, int32_t mode)
{
    LumenfallKBars parsed;
    LumenfallKBars::ParseText(parsed, text);
    const std::vector<KBarRecord>& records = parsed.Bars();
    if (records.empty() || TileRowsDamaged(records, false))
        return false;
    // An injected list and the feed's may run either way round: the
    // series runs oldest first either way.
    const bool newestFirst = records.front().date > records.back().date;
    // Zero stands for "no bar yet". The first day bar therefore differs in month and gets its
    // month, not its year, while the first month bar gets its year.
    int32_t lastMonth = 0, lastYear = 0;
    m_bars.clear();
    m_bars.reserve(records.size() + 1);
    for (size_t i = 0; i < records.size(); ++i) {
        const KBarRecord& record = records[newestFirst ? records.size() - 1 - i : i];
        const int32_t year = DigitsAt(record.date, 0, 4), month = DigitsAt(record.date, 4, 2),
                      day = DigitsAt(record.date, 6, 2);
        ChartBar bar;
        bar.dateKey = record.date;
        bar.shortLabel = GetText(kTileTextMonthDay, month, day);
        bar.dateText = bar.dateText2 = GetText(kTileTextDate, year, month, day);
        // The year where it changes, else the month's two digits.
        auto label = [&] {
            bar.axisLabel = lastYear > 0 && lastYear != year ? record.date.substr(0, 4) : record.date.substr(4, 2);
        };
        if (mode == DayMode) {
            if (month != lastMonth)
                label();
        } else if (mode == WeekMode) {
            // Week bars are marked at the first bar of months 1, 4, 7 and 10, the months that
            // leave 1 when divided by 3.
            if (month != lastMonth && month % 3 == 1)
                label();
        } else if (year != lastYear) {
            bar.axisLabel = record.date.substr(0, 4);
        }
        // Updated after the label is chosen, since the label compares this bar with the one before
        // it.
        lastMonth = month;
        lastYear = year;
        livebar::TakeCandle(bar, record);
        bar.mainforceTotal = record.mainForce;
        bar.foreign = record.foreign;
        bar.investment = record.investment;
        bar.selfEmploy = record.selfEmploy;
        bar.selfHedging = record.selfHedge;
        bar.amount = record.price;
        m_bars.push_back(std::move(bar));
    }
    return true;
}

void ViewUnitUI::BuildDailyBars()
{
    LumenfallStock* entry = TileStoreRecord(m_stock);
    if (entry && BuildPeriodBars(entry->DailyKLineText(), DayMode))
        ApplyLastTick();
}

void ViewUnitUI::BuildWeeklyBars()
{
    LumenfallStock* entry = TileStoreRecord(m_stock);
    if (entry && BuildPeriodBars(entry->WeeklyKLineText(), WeekMode))
        ApplyLastTick();
}

void ViewUnitUI::BuildMonthlyBars()
{
    LumenfallStock* entry = TileStoreRecord(m_stock);
    if (entry && BuildPeriodBars(entry->MonthlyKLineText(), MonthMode))
        ApplyLastTick();
}

// Merges the store's last match into the newest bar or appends a bar for it. It works on a series
// already built, so the builders run first.
void ViewUnitUI::ApplyLastTick()
{
    if (m_bars.empty() || !IsNowAtOrAfter(kTileOpenHour, 0))
        return;
    LumenfallStock* entry = TileStoreRecord(m_stock);
    if (entry && entry->TradingToday() && !entry->InPreOpenWindow()) {
        auto [price, open, high, low, dayVolume, year, month, day, hour, minute, second] = livebar::ReadLastMatch(*entry);
        // A trade before the open is no bar's (the store's flags may lag).
        if (hour >= kTileOpenHour) {
            const std::string date = GetText(kTileTextDate, year, month, day);
            // This reference dies when a bar is appended, so no branch may use it after a
            // push_back or after MergeMinuteTick.
            ChartBar& last = m_bars.back();
            if (m_dateMode >= Minute1 && m_dateMode <= Minute60) {
                MergeMinuteTick(kModeMinutes[m_dateMode], date, hour, minute, second, float(price), dayVolume);
            } else {
                bool samePeriod = false;
                if (m_dateMode == DayMode) {
                    samePeriod = last.dateText2 == date;
                } else if (m_dateMode == WeekMode) {
                    // The bar's date text is read back into numbers to find its week. Bars and
                    // trade dates are written with the same preset, which also lets the day and
                    // month tests compare text directly.
                    int y = 0, m = 0, d = 0;
                    std::sscanf(last.dateText2.c_str(), "%04d/%02d/%02d", &y, &m, &d);
                    samePeriod = WeekOfYear(y, m, d) == WeekOfYear(year, month, day);
                } else {
                    samePeriod = last.dateText2.compare(0, kTileMonthChars, date, 0, kTileMonthChars) == 0;
                }
                // The trade opens a new period, so the bar starts with the day's own open, high,
                // low and volume. It gets no dateKey.
                if (!samePeriod) {
                    ChartBar bar;
                    bar.shortLabel = GetText(kTileTextMonthDay, month, day);
                    bar.dateText2 = bar.dateText = date;
                    bar.open = float(open);
                    bar.close = float(price);
                    bar.high = float(high);
                    bar.low = float(low);
                    bar.volume = dayVolume;
                    if (m_dateMode == DayMode)
                        bar.volumeInShares = m_stock->emerging;
                    m_bars.push_back(std::move(bar));
                } else if (m_dateMode == DayMode) {
                    // A day bar covers just what the store reports for the day, so high, low and
                    // volume are replaced, not widened.
                    last.shortLabel = GetText(kTileTextMonthDay, month, day);
                    last.dateText2 = date;
                    last.close = float(price);
                    last.high = float(high);
                    last.low = float(low);
                    last.volume = dayVolume;
                } else {
                    last.shortLabel = GetText(kTileTextMonthDay, month, day);
                    last.dateText2 = last.dateText = date;
                    last.close = float(price);
                    // A week or month bar also covers earlier days, so its range can only widen.
                    // The volume is computed from rawVolume, which stays unchanged, so repeated
                    // trades do not pile up: with rawVolume 5000, day volumes of 300 and then 450
                    // give 5300 and 5450.
                    last.high = std::max(last.high, float(high));
                    last.low = std::min(last.low, float(low));
                    last.volume = dayVolume + last.rawVolume;
                }
            }
        }
    }
    // The merge may have changed or added the bar under the crosshair, so it is picked again.
    if (m_crosshairOn)
        PickBarAt();
}

void ViewUnitUI::MergeMinuteTick(int32_t period, const std::string& date, int32_t hour, int32_t minute, int32_t second,
                                 float price, int32_t dayVolume)
{
    // Before 09:00 and after 13:59 no bar takes the trade.
    if (hour < kTileOpenHour)
        return;
    const MinuteBucket bucket = MinuteBucket::For(period, hour, minute, second);
    if (!bucket.valid)
        return;
    // Must come first: it guarantees a bar for back() and may append one, which would invalidate a
    // pointer taken earlier.
    TakeMinuteTick(date, bucket.hour, bucket.minute, price);
    const ChartBar* before = BarBeforeNewest();
    // The store gives the volume of the whole day, so the bar gets what the day's earlier bars
    // have not used: 1000 less a running total of 900 gives 100. The first bar of a day takes it
    // all.
    m_bars.back().volume = before && SameDay(*before, date) ? dayVolume - before->rawVolume : dayVolume;
}

// Returns true when a bar was appended and false when the newest one took the price. Volume is
// left to the caller.
bool ViewUnitUI::TakeMinuteTick(const std::string& date, int32_t hour, int32_t minute, float price)
{
    const std::string label = GetText(kTileTextHourMinute, hour, minute);
    // Must have the same form as the dateText2 written by BuildMinuteBarsFrom, or the trade would
    // open a second bar for the same minute.
    const std::string key = date + " " + label;
    if (!m_bars.empty() && m_bars.back().dateText2 == key) {
        ChartBar& last = m_bars.back();
        last.shortLabel = label;
        last.close = price;
        last.high = std::max(last.high, price);
        last.low = std::min(last.low, price);
        return false;
    }
    ChartBar bar;
    bar.shortLabel = label;
    bar.dateText2 = key;
    bar.open = bar.close = bar.high = bar.low = price;
    // The bar goes in without a dateKey, and that is how BuildMinuteBarsFrom tells it from a
    // record's bar.
    m_bars.push_back(std::move(bar));
    return true;
}

const ChartBar* ViewUnitUI::BarBeforeNewest() const
{
    // Null with fewer than two bars. The pointer holds until m_bars next changes size.
    return m_bars.size() > 1 ? &m_bars[m_bars.size() - 2] : nullptr;
}

bool ViewUnitUI::SameDay(const ChartBar& bar, const std::string& date)
{
    // Compares the ten day characters, so either text may carry a time after them.
    return bar.dateText2.size() >= kTileDayChars && bar.dateText2.compare(0, kTileDayChars, date, 0, kTileDayChars) == 0;
}

void ViewUnitUI::ApplyFundsNetFlow()
{
    // Asks the store directly instead of through TileStoreRecord, so a record still without a
    // quote can supply its funds text.
    LumenfallStock* entry = m_stock ? GetRealtimeStockStore().GetOrCreate(m_stock->code) : nullptr;
    std::string text = entry ? entry->GetSellBuyMinutesText() : std::string();
    if (!text.empty()) {
        // A bare array is wrapped into an object, because the loop below looks for rows named
        // "data" directly under the root.
        if (text[0] == '[')
            text = "{\"data\":" + text + "}";
        // A row a minute of the day, each a time and a dozen amounts.
        constexpr size_t kFlowCells = 16;
        DataNode root;
        if (ParseCappedJson(text, root, JsonNodeCap(GameCenter::kDayMinutes, kFlowCells))) {
            std::map<std::string, float> amounts;
            for (DataNode& row : root.children) {
                if (row.name != "data")
                    continue;
                GameCenter::FundsNetFlowData flow;
                flow.ParseMinute(row);
                // If a minute occurs twice, the later row wins. The time key has to match a bar's
                // dateKey, date digits followed by HHMM; bars without a row keep their value.
                amounts[flow.timeKey] = flow.value68;
            }
            for (ChartBar& bar : m_bars) {
                auto it = amounts.find(bar.dateKey);
                // Converting a float outside the int32_t range is undefined, so the amount is
                // first held to two billion either way, just inside the limit of 2147483647.
                if (it != amounts.end())
                    bar.screenValue7 = int32_t(std::clamp(it->second, -2.0e9f, 2.0e9f));
            }
        }
    }
    // Runs also when the text is empty or does not parse, so the info lines are refreshed in each
    // case.
    ShowLatestBarInfo();
}
