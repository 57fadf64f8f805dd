/*
 * Turns stored records and feed rows into the series that charts draw: minute bars with moving
 * averages, a large-power series without gaps, two index lines and the traded volume at each
 * price. Times become seconds from a 09:00 Taiwan opening, so 09:01 is 60 and 13:30 is 16200. The
 * minute bars come first, because the large-power series takes its day from the first bar. Record
 * lists are copied under their own mutex, and the messages go out after it is released. Live ticks
 * are added by a running count of those already taken, which must be reset together with the
 * volumes.
 */
#include "screens/pageframe/PageframeSeries.h"
#include "screens/pageframe/ViewPageframeUI.h"

#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/SectorRecords.h"
#include "engine/text/StringSplitter.h"
#include "engine/text/TextParse.h"
#include "globalfunc/TaiwanTime.h"
#include "net/FeedFields.h"
#include "net/NydraExponentStompClient.h"
#include "net/RealtimeStockStore.h"
#include "net/StockTick.h"
#include "net/SubscribedExponent.h"
#include "screens/frame/MainFrameUI.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {

constexpr int32_t kMarketOpenHour = 9;
constexpr int32_t kMarketCloseHour = 13;
constexpr int32_t kMarketCloseMinute = 30;
// The last large-power minute kept: 13:30:00, counted from 09:00.
constexpr int64_t kLastLargePowerSecond = 16200;
constexpr int64_t kMinuteSeconds = 60;
// Running edition whose large-power amounts are per minute, not running totals.
constexpr int32_t kPerMinuteEdition = 1;
// Index rows hold the time, the value and at least four more fields.
constexpr size_t kIndexRowMinPieces = 6;
// Points closer than this are the same minute.
constexpr float kSamePointSeconds = 0.01f;
constexpr size_t kDateLength = 10; // "YYYY/MM/DD"
constexpr int32_t kMa5 = 5;
constexpr int32_t kMa10 = 10;
constexpr int32_t kMa20 = 20;
// Prices come with at most two decimals; the nudge keeps 10.15 x 100 from
// truncating to 1014 through its binary form.
constexpr double kPriceKeyNudge = 1e-6;

// Digits [at, at + count) of `text` as a number; false when any is not a digit
// or the text is too short.
bool ReadDigits(std::string_view text, size_t at, size_t count, int& out)
{
    // The length is checked before any character is read, and `out` is written once all digits
    // have passed, so a failed read leaves the caller's value as it was.
    if (text.size() < at + count)
        return false;
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

// "YYYYMMDDhhmm" with optional "ss".
bool ReadCompactTime(std::string_view text, TimeTextParts& out)
{
    // The parts are gathered in a local and copied out at the end, so `out` never holds half a
    // time. Twelve digits are enough; the seconds are read from 14 characters on and otherwise
    // keep their default.
    TimeTextParts parts;
    if (!ReadDigits(text, 0, 4, parts.year) || !ReadDigits(text, 4, 2, parts.month) || !ReadDigits(text, 6, 2, parts.day)
        || !ReadDigits(text, 8, 2, parts.hour) || !ReadDigits(text, 10, 2, parts.minute))
        return false;
    if (text.size() >= 14 && !ReadDigits(text, 12, 2, parts.second))
        return false;
    out = parts;
    return true;
}

// "YYYY/MM/DD" at the front of a text.
bool ReadSlashedDate(std::string_view text, TimeTextParts& out)
{
    // Text behind the date is allowed and ignored, so a full "2024/05/06 10:00:00" passes and
    // gives its day.
    TimeTextParts parts;
    if (text.size() < kDateLength || text[4] != '/' || text[7] != '/' || !ReadDigits(text, 0, 4, parts.year)
        || !ReadDigits(text, 5, 2, parts.month) || !ReadDigits(text, 8, 2, parts.day))
        return false;
    out = parts;
    return true;
}

int64_t EpochOf(const TimeTextParts& t) { return TaiwanEpochSeconds(t.year, t.month, t.day, t.hour, t.minute, t.second); }

// Takes the date alone from `day`; its hour and minute play no part. This is the zero point for
// the seconds of the bars and of the large-power entries.
int64_t OpeningOf(const TimeTextParts& day) { return TaiwanEpochSeconds(day.year, day.month, day.day, kMarketOpenHour, 0, 0); }

// "YYYY/MM/DD hh:mm" from "YYYYMMDDhhmm" (as much of it as there is).
std::string DisplayTextOf(const std::string& t)
{
    // append throws when its start lies beyond the end of the text, so the caller must pass at
    // least the date digits. "202405060931" becomes "2024/05/06 09:31", while a bare "20240506"
    // ends in the space after the date.
    std::string out;
    out.reserve(16);
    out.append(t, 0, 4).push_back('/');
    out.append(t, 4, 2).push_back('/');
    out.append(t, 6, 2).push_back(' ');
    if (t.size() > 8)
        out.append(t, 8, 2).push_back(':');
    if (t.size() > 10)
        out.append(t, 10, 2);
    return out;
}

int32_t Saturate(int64_t value)
{
    // Sums are made in 64 bits and held at the int32 limits here, so a huge total sticks at the
    // limit instead of wrapping to the other sign.
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

float MeanOfCloses(const std::vector<PageframeMinuteBar>& bars, size_t last, int32_t count)
{
    // Needs last + 1 >= count, or the unsigned start index wraps around. With last = 4 and count =
    // 5 it averages bars 0 to 4. The sum is a double so that float rounding does not build up.
    double sum = 0;
    for (size_t i = last + 1 - static_cast<size_t>(count); i <= last; ++i)
        sum += bars[i].close;
    return static_cast<float>(sum / count);
}

// Puts one value of an index at its minute: past 13:30 it only corrects the
// last point; a time within a minute counts as the minute's end.
void ApplyIndexValue(PageframeIndexLine& line, const TimeTextParts& at, float value, int64_t base)
{
    // Values from 14:00 on are dropped altogether. Those from 13:31 to 13:59 replace the last
    // point's value without adding a point or touching the range, and are dropped when there is no
    // point yet.
    if (at.hour > kMarketCloseHour)
        return;
    if (at.hour == kMarketCloseHour && at.minute > kMarketCloseMinute) {
        if (!line.points.empty())
            line.points.back().value = value;
        return;
    }
    line.maximum = std::max(line.maximum, value);
    line.minimum = std::min(line.minimum, value);
    // 09:00:20 counts as 09:01:00, second 60. At 10:59:20 the minute becomes 60, and the epoch
    // conversion is left to carry it into the next hour.
    TimeTextParts minute = at;
    if (minute.second != 0) {
        minute.minute += 1;
        minute.second = 0;
    }
    const float seconds = static_cast<float>(EpochOf(minute) - base);
    // The last point is the one compared, so values must arrive in time order. A second value for
    // the same minute replaces the first, and a new minute adds a point.
    if (!line.points.empty() && std::fabs(seconds - line.points.back().seconds) < kSamePointSeconds)
        line.points.back().value = value;
    else
        line.points.push_back({ value, seconds });
}

// Rebuilds `line` from the index record of `destination`; false when the
// feed holds nothing for it. The page itself does not draw the lines: the
// analysis screens that do mark their own redraw.
bool BuildIndexLine(const std::string& destination, PageframeIndexLine& line)
{
    SubscribedExponent* record = GetNydraExponentStompClient()->FindSubscription(destination);
    // Returning here leaves the line as it was last built, points included.
    if (!record || record->IsEmpty())
        return false;
    tm today {};
    GetTaiwanNow(today);
    // Index seconds count from today's opening in Taiwan, not from the trading date that the bars
    // use.
    const int64_t base = TaiwanEpochSeconds(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday, kMarketOpenHour, 0, 0);

    // The points start over; maximum and minimum are kept and can only widen from one build to the
    // next.
    line.points.clear();
    StringSplitter pieces;
    for (const std::string& row : record->Rows()) {
        pieces.Split(row, ',');
        TimeTextParts at;
        if (pieces.Count() < kIndexRowMinPieces || !ReadCompactTime(pieces[0], at))
            continue;
        if (at.hour == kMarketCloseHour && at.minute > kMarketCloseMinute) {
            float close = 0;
            ParseFloatPrefix(pieces[1], close);
            ApplyIndexValue(line, at, close, base);
        } else {
            ApplyIndexValue(line, at, FeedFloat(pieces[1]), base);
        }
    }

    double value = 0;
    double change = 0;
    double changePercent = 0;
    int32_t second = 0;
    double fourth = 0;
    std::string time;
    // The live quote goes in after the rows, so it corrects the point of its own minute or adds
    // the newest one.
    if (record->GetQuote(value, change, changePercent, second, fourth, time)) {
        TimeTextParts at;
        if (ReadCompactTime(time, at)) {
            ApplyIndexValue(line, at, static_cast<float>(value), base);
            // ApplyIndexValue keeps values after 13:30 out of the range. This lets the quote in up
            // to 13:59, so a closing value at 13:33 still counts toward maximum and minimum.
            if (at.hour <= kMarketCloseHour) {
                line.maximum = std::max(line.maximum, static_cast<float>(value));
                line.minimum = std::min(line.minimum, static_cast<float>(value));
            }
        }
    }
    double open = 0;
    double high = 0;
    double low = 0;
    double previousClose = 0;
    record->GetOpenHighLow(open, high, low, previousClose);
    line.open = static_cast<float>(open);
    line.high = static_cast<float>(high);
    line.low = static_cast<float>(low);
    line.last = static_cast<float>(value);
    line.previousClose = static_cast<float>(previousClose);
    line.change = static_cast<float>(change);
    line.extra = static_cast<float>(changePercent);
    return true;
}

// Price x 100, truncated toward zero, kept inside the key's range.
int32_t PriceKey(double price)
{
    // Converting a double that is not finite or does not fit the integer is undefined, so such
    // prices get key 0 and the rest are clamped before the cast. 23.5 gives key 2350; the nudge
    // follows the sign, so negative prices also truncate to the intended cent.
    if (!std::isfinite(price))
        return 0;
    const double scaled = price * 100 + (price < 0 ? -kPriceKeyNudge : kPriceKeyNudge);
    return Saturate(static_cast<int64_t>(std::clamp(scaled, -1e15, 1e15)));
}

} // namespace

void PageframeIndexLine::ClearQuote()
{
    open = 0;
    high = 0;
    low = 0;
    last = 0;
    previousClose = 0;
    change = 0;
    extra = 0;
}

void ViewPageframeUI::BuildMinuteBars()
{
    if (!m_currentStock)
        return;
    GameCenter* main = MainCenter();
    tm now {};
    GetTaiwanNow(now);
    // Before trading opens on a trading day there can be no bars of the day. The empty series
    // counts as built, and no message is sent.
    if (main && main->isTradingDay && (IsOpeningAuction(now) || IsPreOpenPeriod(now))) {
        m_minuteBars.clear();
        m_barsBuilt = true;
        return;
    }
    GameCenter* center = CurrentCenter();
    TimeTextParts day;
    // RefreshQuote empties the trading date when it freezes the quote, so nothing is rebuilt while
    // it is frozen.
    if (m_tradingDate.empty() || !center || !ReadSlashedDate(m_tradingDate, day))
        return;
    const int64_t base = OpeningOf(day);
    const std::string_view date = std::string_view(m_tradingDate).substr(0, kDateLength);
    const int32_t previousLast = m_minuteBars.empty() ? 0 : m_minuteBars.back().seconds;
    {
        using MinK = GameCenter::MinK;
        RecordList<MinK>& list = center->minuteBars[0];
        // The lock is held while the record pointers are read, and its block ends before
        // SendMessage, so message handlers do not run under it.
        RefMutexLock lock(list.mutex());
        const std::vector<MinK*>& records = list.Records();
        // The key tells which stock the list was loaded for; records still there for another code
        // must not become this stock's bars.
        if (list.Key() != m_currentCode || records.empty())
            return;
        // When the newest record has the time of the last bar, nothing new has come. With the last
        // bar at 4500 (10:15), the rebuild waits for a record with another time.
        TimeTextParts newest;
        if (ReadCompactTime(records.back()->date, newest) && EpochOf(newest) - base == previousLast)
            return;

        m_minuteBars.clear();
        m_minuteBars.reserve(records.size());
        for (const MinK* record : records) {
            // DisplayTextOf needs the whole date, and the list may hold other days, which the next
            // check leaves out.
            if (record->date.size() < 8)
                continue;
            std::string display = DisplayTextOf(record->date);
            TimeTextParts at;
            if (std::string_view(display).substr(0, kDateLength) != date || !ReadCompactTime(record->date, at))
                continue;
            PageframeMinuteBar bar;
            bar.open = record->open;
            bar.high = record->high;
            bar.low = record->low;
            bar.close = record->close;
            bar.volume = static_cast<float>(record->volume);
            bar.averagePrice = record->avgPrice;
            bar.timeText = record->date;
            bar.displayText = std::move(display);
            bar.seconds = Saturate(EpochOf(at) - base);
            m_minuteBars.push_back(std::move(bar));
        }
    }
    m_barsBuilt = true;
    for (size_t i = 0; i < m_minuteBars.size(); ++i) {
        PageframeMinuteBar& bar = m_minuteBars[i];
        // An average stays 0 until enough bars exist: ma5 starts at the fifth bar, ma20 at the
        // twentieth.
        bar.ma5 = i + 1 >= kMa5 ? MeanOfCloses(m_minuteBars, i, kMa5) : 0;
        bar.ma10 = i + 1 >= kMa10 ? MeanOfCloses(m_minuteBars, i, kMa10) : 0;
        bar.ma20 = i + 1 >= kMa20 ? MeanOfCloses(m_minuteBars, i, kMa20) : 0;
    }
    // Armed once there are bars, because BuildLargePowerSeries has no day to work from without
    // them.
    if (!m_minuteBars.empty())
        m_seriesTimers[TimerLargePower] = 0.1f;
    const int32_t last = m_minuteBars.empty() ? previousLast : m_minuteBars.back().seconds;
    SendMessage(MsgMinuteBarsBuilt, last, static_cast<int64_t>(m_minuteBars.size()));
}

void ViewPageframeUI::BuildLargePowerSeries()
{
    // Cleared before any check, and the message at the end is sent in every case, so listeners
    // also learn that the series is now empty.
    m_largePower.clear();
    GameCenter* center = CurrentCenter();
    TimeTextParts day;
    if (!m_minuteBars.empty() && center && ReadSlashedDate(m_minuteBars.front().displayText, day)) {
        const int64_t base = OpeningOf(day);
        const bool perMinute = RunningEdition() == kPerMinuteEdition;
        using LargeTradingData = GameCenter::LargeTradingData;
        RecordList<LargeTradingData>& list = center->largeTradings;
        RefMutexLock lock(list.mutex());
        for (const LargeTradingData* record : list.Records()) {
            TimeTextParts at;
            if (!ReadCompactTime(record->date + record->time, at))
                continue;
            const int64_t seconds = EpochOf(at) - base;
            // Records of another day, or unreadable ones, have no minute here.
            if (seconds < 0 || seconds > kLastLargePowerSecond)
                continue;
            const int32_t a = record->net[0];
            const int32_t b = record->net[1];
            const int32_t c = record->net[2];
            const int32_t d = record->net[3];
            // Points into the vector, so it must not be used after the filler loop below, where
            // push_back may move the entries. The new entry is finished by then.
            const PageframeLargePower* previous = m_largePower.empty() ? nullptr : &m_largePower.back();
            PageframeLargePower entry;
            entry.timeText = record->date + record->time;
            entry.seconds = static_cast<int32_t>(seconds);
            if (perMinute) {
                entry.amount1 = a;
                entry.amount2 = b;
                entry.amount3 = c;
                // Here amount4 is the change of the first amount: 300 after an entry with 200
                // gives 100.
                entry.amount4 = Saturate(int64_t(a) - (previous ? previous->amount1 : 0));
            } else {
                // Sums run on from the previous entry. Nets of 10, 20, 5 and 5 after amounts of
                // 100, 50 and 200 give 110, 70 and 240; amount4 is the last net alone, 5.
                int64_t total = int64_t(a) + b + c + d;
                int64_t first = a;
                int64_t second = b;
                if (previous) {
                    first += previous->amount1;
                    second += previous->amount2;
                    total += previous->amount3;
                }
                entry.amount1 = Saturate(first);
                entry.amount2 = Saturate(second);
                entry.amount3 = Saturate(total);
                entry.amount4 = d;
            }
            // One entry a minute: a gap is filled with copies of the last
            // entry (zeros before the first), without their time texts.
            for (;;) {
                // With the last entry at 60 and a record at 240, fillers go in at 120 and 180,
                // then the record itself. In an empty series a first record at 180 gets zero
                // fillers at 60 and 120.
                const int64_t lastSeconds = m_largePower.empty() ? 0 : m_largePower.back().seconds;
                if (seconds - lastSeconds <= kMinuteSeconds)
                    break;
                PageframeLargePower filler;
                if (!m_largePower.empty()) {
                    filler = m_largePower.back();
                    filler.timeText.clear();
                }
                filler.seconds = static_cast<int32_t>(lastSeconds + kMinuteSeconds);
                m_largePower.push_back(std::move(filler));
            }
            m_largePower.push_back(std::move(entry));
        }
    }
    SendMessage(MsgLargePowerBuilt, 0, 0);
}

void ViewPageframeUI::BuildFirstIndexLine()
{
    // A rebuilt first line is announced as a refreshed quote; the second index line is rebuilt
    // without a message.
    if (BuildIndexLine(m_firstIndexDestination, m_firstIndexLine))
        SendQuoteRefreshed();
}

void ViewPageframeUI::BuildSecondIndexLine() { BuildIndexLine(m_secondIndexDestination, m_secondIndexLine); }

bool AppendLiveTicks(ViewPageframeUI& page)
{
    // Without a trading date no tick can be matched to the day. The false returned here says
    // nothing about the store entry.
    if (page.m_tradingDate.empty())
        return false;
    // An empty code has no entry; it is not made one.
    if (page.m_currentCode.empty())
        return true;
    RealtimeStockStore& store = GetRealtimeStockStore();
    LumenfallStock* entry = store.GetOrCreate(page.m_currentCode);
    if (!entry || entry->IsEmpty())
        return true;
    if (page.m_tickAccumulate) {
        // Only the ticks past those already counted are copied.
        std::vector<StockTick> fresh;
        // The count is the index of the first tick not yet taken: with 120 counted and 125 stored,
        // five are copied and the count becomes 125.
        const size_t counted = page.m_ticksConsumed > 0 ? static_cast<size_t>(page.m_ticksConsumed) : 0;
        store.CopyTicksFrom(page.m_currentCode, counted, fresh);
        for (const StockTick& tick : fresh)
            AppendLiveTick(page, tick);
        // Ticks that AppendLiveTick skips for their date are counted too, so they are not copied
        // again at the next update.
        page.m_ticksConsumed = Saturate(int64_t(page.m_ticksConsumed) + static_cast<int64_t>(fresh.size()));
    }
    return false;
}

void AppendLiveTick(ViewPageframeUI& page, const StockTick& tick)
{
    const std::string_view date = std::string_view(page.m_tradingDate).substr(0, kDateLength);
    if (tick.DateText().substr(0, kDateLength) != date)
        return;
    // A price seen for the first time starts at 0. A tick of 3 at 23.5 brings key 2350 from 7 to
    // 10.
    int32_t& volume = page.m_priceVolumes[PriceKey(tick.price)];
    volume = Saturate(int64_t(volume) + tick.volume);
}
