// The market K-line screen's data: the market identity, requests and
// replies, the loaders that turn the data center's records into K-bars, the
// index feed's quote and ticks, and the realtime merge into the newest bar.
#include "screens/marketkline/MarketBigKUI.h"

#include "screens/marketkline/BigKControls.h"

#include "chart/MinuteBucket.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/EstimatePreset.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/TextHelpers.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/NydraExponentStompClient.h"
#include "net/NydraStompClient.h"
#include "net/SubscribedExponent.h"
#include "screens/common/ChartIntervalTick.h"
#include "screens/stockchart/Chart2IndexFeed.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstdlib>

using bigk::WidthOf;

namespace {

constexpr int32_t kTextMonthDay = 106;
constexpr int32_t kTextDate = 107;
constexpr int32_t kTextHourMinute = 109;
constexpr int32_t kTextPrice = 9;
constexpr int32_t kTextTseName = 3001;
constexpr int32_t kTextOtcName = 3004;
constexpr int32_t kTseFeedText = 3003;
// Amounts are kept in units of 10^8 throughout the bars and the quote: a raw value of
// 1,250,000,000 becomes 12.5. The list column in millions is divided by 100 to reach the same
// unit, so 345,600 becomes 3,456.
constexpr double kHundredMillion = 100000000.0;
constexpr double kAmountColumnUnit = 100.0; // the traded-value column is in millions
// Lengths of the text forms compared below: yyyymmdd, yyyymmddhhmm, yyyy/mm/dd and yyyy/mm. The
// last two are prefixes of a bar's longLabel, so a change of the label format has to be followed
// here.
constexpr size_t kDateChars = 8;
constexpr size_t kMinuteDateChars = 12;
constexpr size_t kFeedDateChars = 10;
constexpr size_t kMonthChars = 7;
constexpr size_t kTickFields = 6;
constexpr int32_t kLastTickHour = 13;
constexpr int32_t kClosingMinute = 31;   // 13:31 and later: the closing tick
constexpr int32_t kFirstPollHour = 9;
constexpr int32_t kLastPollHour = 13;
constexpr int32_t kLastPollMinute = 31;
constexpr int32_t kTickCells = 4;

// Whether text[from, from + length) exists and is all digits.
bool AllDigits(const std::string& text, size_t from, size_t length)
{
    // The length is checked first, so the loop cannot read past the end of a short text.
    if (text.size() < from + length)
        return false;
    for (size_t i = from; i < from + length; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// The integer of `length` (at most 9) digits at `from` of the text, or -1
// when the text is too short or the characters are not digits.
int32_t DigitsOf(const std::string& text, size_t from, size_t length)
{
    // Nine digits is the longest run that fits an int32_t whatever the digits are; ten could
    // overflow. Since no run of digits is negative, -1 is free to mean failure.
    return length <= 9 && AllDigits(text, from, length) ? DigitsAt(text, from, length) : -1;
}

// yyyymmdd of a date text; false when it is short or not digits.
bool ReadDate(const std::string& text, int32_t& year, int32_t& month, int32_t& day)
{
    year = DigitsOf(text, 0, 4);
    month = DigitsOf(text, 4, 2);
    day = DigitsOf(text, 6, 2);
    return year >= 0 && month >= 0 && day >= 0;
}

// "%04d%02d%02d%02d%02d%02d" of a time stamp, bound-checked.
bool ReadStamp(const std::string& text, int32_t v[6])
{
    // The widths add up to 14 characters: "20240315102930" gives 2024, 3, 15, 10, 29, 30. Text
    // after the fourteenth character is ignored. On failure the entries after the bad one are left
    // unset, so callers must not read v.
    static constexpr size_t kWidths[6] = { 4, 2, 2, 2, 2, 2 };
    size_t at = 0;
    for (int k = 0; k < 6; ++k) {
        v[k] = DigitsOf(text, at, kWidths[k]);
        if (v[k] < 0)
            return false;
        at += kWidths[k];
    }
    return true;
}

// Empty fields are kept, so a field's position stays fixed: "a,,b" gives three fields and an empty
// line gives one empty field. AppendTickLines relies on this when it picks fields by number.
std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return fields;
}

std::string AmountText(double value)
{
    std::string out;
    FormatAmountWithUnit(out, 2, false, value);
    return out;
}

// The institutional amounts of a week or month row.
void PeriodInstitutions(BigKBar& bar, const GameCenter::MarketChartData& record)
{
    bar.foreignAmount = double(record.extra1);
    bar.investmentAmount = double(record.extra2);
    bar.dealerAmount = double(record.extra3);
}

} // namespace

// Market selection and lifecycle.

void MarketBigKUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible)
        return;
    // Each showing starts the data over, which also makes up for messages that OnMessage passes by
    // while the screen is hidden.
    SetMarket(marketCode);
    cursorOn = false;
    realtimeCursorOn = false;
    SetControlVisible(m_lockButton, false);
    minuteReload = true;
    ShowNormal();
}

void MarketBigKUI::SetMarket(int32_t code)
{
    const bool otc = code == kOtcCode;
    if (m_mainLabel)
        m_mainLabel->Caption = GetText(otc ? kTextOtcName : kTextTseName);
    // The texts of a market stand in a row: name, symbol, feed destination. For the listed market
    // these are 3001, 3002 and 3003, for the OTC market 3004, 3005 and 3006.
    symbol = GetText(otc ? kTextOtcName + 1 : kTextTseName + 1);
    feedDestination = GetText(otc ? kTextOtcName + 2 : kTextTseName + 2);
    if (GameCenter* center = Center()) {
        // The two market screens share these lists: the one shown takes them
        // over for its own index.
        for (auto& list : center->minuteBars)
            list.Clear();
        for (auto* list : { &center->marketDailyKLine, &center->marketWeeklyKLine, &center->marketMonthlyKLine }) {
            list->Clear();
            list->SetKey(symbol);
        }
        center->corporateData2.Clear();
        center->corporateData2.SetKey(symbol);
    }
    bars.clear();
    m_atr10.clear();
    intradayTicks.clear();
    intradayMinutes.clear();
    // The read marks have to go together with the ticks. If they stayed, BuildTickList could take
    // the same feed rows as already read and leave the tick list empty.
    m_tickRowsRead = 0;
    m_seriesTicks = 0;
    m_firstTickRow.clear();
    m_lastTickRow.clear();
    referencePrice = openPrice = dayHigh = dayLow = lastPrice = 0;
    lastVolume = 0;
    totalAmount = 0;
    // An empty feedTime makes MergeFeedIntoBars return, so no bar is touched with the previous
    // market's quote. The resets stand before UpdateQuote because it fills the same fields when
    // the feed already has a record.
    feedTime.clear();
    feedSecond = 0;
    BuildTickList();
    UpdateQuote();
    SetMinuteTimers(kSoon);
    // Without an id the next Update subscribes to the new destination.
    subscriptionId.clear();
}

void MarketBigKUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // Tried again each frame until the subscription succeeds. Rows the feed holds already are then
    // shown at once instead of waiting for the next feed message.
    if (subscriptionId.empty() && !feedDestination.empty()) {
        NydraExponentStompClient* client = GetNydraExponentStompClient();
        if (client && client->SubscribeLocked(feedDestination, subscriptionId)) {
            RefreshFromFeed();
            MergeFeedIntoBars();
            UpdateLastBarIndicators();
            RefreshLegends();
        }
    }
    // The flag folds several reload wishes into one rebuild per frame. It is served before the
    // pending cursor indices, so those are checked against the bars as they are after the rebuild.
    if (minuteReload) {
        RebuildBars();
        minuteReload = false;
    }
    // What the cursors selected since the last frame; an index the lists
    // have lost in between is dropped.
    if (pendingLegendBar >= 0) {
        const size_t index = size_t(pendingLegendBar);
        pendingLegendBar = -1;
        if (index < bars.size())
            BuildLegends(bars[index], PreviousOf(index));
    }
    if (pendingHeaderMinute >= 0) {
        const size_t index = size_t(pendingHeaderMinute);
        pendingHeaderMinute = -1;
        if (index < intradayMinutes.size())
            BuildRealtimeHeader(intradayMinutes[index]);
    }
    if (loadedPeriodType == PeriodMinute && minuteIndex >= 0 && minuteIndex < kMinuteButtons) {
        float& timer = minuteTimers[minuteIndex];
        // A timer at or below zero is at rest. When it runs out the history is asked for once, and
        // it is wound up again just on a trading day between 9:00 and 13:31. Outside those hours
        // one request is made and the polling ends.
        if (timer > 0) {
            timer -= seconds;
            if (timer <= 0) {
                GameCenter* center = Center();
                m_asks.Arm(AskMinutes);
                if (center && center->isTradingDay && IsNowAtOrAfter(kFirstPollHour, 0) &&
                    IsNowAtOrBefore(kLastPollHour, kLastPollMinute))
                    timer = kMinutePoll;
            }
        }
    }
    // Without a data center nothing counts down.
    if (Center())
        m_asks.Update(seconds);
}

void MarketBigKUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    switch (message.id) {
    case FeedMessage::kIndex:
        // The id tells this screen's feed messages from those of another subscription.
        if (!subscriptionId.empty() && message.Text() == subscriptionId) {
            // The order matters: the refresh reads the quote, the merge writes it into the newest
            // bar, the indicators are computed from that bar, and the legends show the result.
            RefreshFromFeed();
            MergeFeedIntoBars();
            UpdateLastBarIndicators();
            RefreshLegends();
            ComputeKScale();
        }
        break;
    // Dropping the id is enough to recover, because Update subscribes again when it is empty.
    case FeedMessage::kIndexError: subscriptionId.clear(); break;
    case GameCenter::kMarketKLineMessage:
        // A reply of a period left before it came is not the one asked.
        if (message.p2 == ShownPeriodNumber())
            m_asks.Reply(message.id, result);
        if (ReplyCarriesData(result, true, m_asks.TellsFailure()))
            RebuildBars();
        // Setting handled keeps the message from CustomUI below; the feed and minute cases leave
        // it as it was and so pass on to the base.
        handled = true;
        break;
    case GameCenter::kDataTokenMessage:
        // Selecting the current period button again runs the loading of that period anew, now that
        // the token has arrived.
        if (result == 0)
            SelectPeriod(m_typeButtons[std::clamp(periodType, 0, kPeriodButtons - 1)]);
        break;
    case GameCenter::kMinuteKHistoryMessage:
        // For minute history p2 is the period in minutes, not a button index. A reply for a button
        // left in the meantime must not settle the request of the one now shown.
        if (loadedPeriodType == PeriodMinute && minuteIndex >= 0 && minuteIndex < kMinuteButtons &&
            message.p2 == kMinuteCounts[minuteIndex])
            m_asks.Reply(message.id, result);
        if (ReplyCarriesData(result, false, m_asks.TellsFailure()))
            minuteReload = IsCurrentMinutePeriod(int32_t(message.p2));
        break;
    case UIMessageId::DailyReset:
        // A new day needs a new subscription, and the ticks go with their read marks and
        // m_seriesTicks, so the next rows are parsed from the first one and the minute series is
        // built whole.
        subscriptionId.clear();
        SetMinuteTimers(kSoon);
        intradayTicks.clear();
        m_tickRowsRead = 0;
        m_seriesTicks = 0;
        m_firstTickRow.clear();
        m_lastTickRow.clear();
        ForgetDay();
        break;
    case UIMessageId::KeyDown: handled = StepRealtimeCursor(int32_t(message.p1)); break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

int64_t MarketBigKUI::ShownPeriodNumber() const
{
    switch (loadedPeriodType) {
    case PeriodDay: return GameCenter::kDailyPeriod;
    case PeriodWeek: return GameCenter::kWeeklyPeriod;
    case PeriodMonth: return GameCenter::kMonthlyPeriod;
    default: return 0;
    }
}

// Rebuilding the K-bars.

void MarketBigKUI::RebuildBars()
{
    // Loading replaces the bars with history, so the live quote has to be merged in again
    // afterwards. The window is fitted last because the merge may add a bar.
    LoadBarsOfPeriod();
    MergeFeedIntoBars();
    FitWindowToBars();
}

namespace {

// The prices and volume of a data-center record; `amount` (in 10^8) is both
// the bar's traded value and, until the caller adds the day's earlier
// bars, the day's.
template<class Record>
void FillPrices(BigKBar& bar, const Record& record, double amount)
{
    bar.open = record.open;
    bar.close = record.close;
    bar.high = record.high;
    bar.low = record.low;
    bar.volume = record.volume;
    bar.amount = bar.dayAmount = amount;
}

// The day, week and month loaders' walk: the list and the bars both run
// oldest to newest. `fill` adds the period's labels.
// A list keyed by another symbol (a late reply for the other index: the
// two market screens share the lists) is not taken and the bars stay.
template<typename Fill>
void LoadPeriodBars(const RecordList<GameCenter::MarketChartData>& list, const std::string& symbol,
                    std::vector<BigKBar>& bars, Fill fill)
{
    if (list.Key() != symbol)
        return;
    bars.clear();
    int32_t lastYear = -1, lastMonth = -1;
    for (size_t i = 0; i < list.Count(); ++i) {
        RefPtr<GameCenter::MarketChartData> record = list.At(i);
        int32_t year = 0, month = 0, day = 0;
        // A row without a readable date is skipped and does not become the previous date, so the
        // next good row is still compared with the last bar taken.
        if (!record || record->date.size() < kDateChars || !ReadDate(record->date, year, month, day))
            continue;
        BigKBar bar;
        bar.date = record->date;
        FillPrices(bar, *record, record->amount / kAmountColumnUnit);
        // The labels are made before lastYear and lastMonth move on, because they compare this row
        // with the one before it. Both are -1 for the first bar.
        fill(bar, *record, year, month, day, lastYear, lastMonth);
        lastYear = year;
        lastMonth = month;
        bars.push_back(std::move(bar));
    }
}

void DayWeekLabels(BigKBar& bar, int32_t year, int32_t month, int32_t day, int32_t lastYear, int32_t lastMonth)
{
    bar.shortLabel = GetText(kTextMonthDay, month, day);
    bar.longLabel = GetText(kTextDate, year, month, day);
    // Just the first bar of a month gets an axis label, and a change of year replaces the month.
    // From 20231229 to 20240102 the label is first "01" and then "2024"; a first bar of 20240315
    // has no previous year and keeps "03".
    if (month != lastMonth)
        bar.axisLabel = bar.date.substr(4, 2);
    if (lastYear >= 0 && year != lastYear)
        bar.axisLabel = bar.date.substr(0, 4);
}

} // namespace

void MarketBigKUI::LoadDayBars()
{
    GameCenter* center = Center();
    if (!center) {
        bars.clear();
        return;
    }
    // The institutional list is shared by both markets, so its key is checked as well. With
    // another index's rows in it the day bars are still loaded, but without institutional amounts.
    const bool institutionsOurs = center->corporateData2.Key() == symbol;
    LoadPeriodBars(center->marketDailyKLine, symbol, bars,
                   [&](BigKBar& bar, const GameCenter::MarketChartData&, int32_t y, int32_t m, int32_t d, int32_t ly,
                       int32_t lm) {
                       DayWeekLabels(bar, y, m, d, ly, lm);
                       if (!institutionsOurs)
                           return;
                       // Joined by date. A day without a row keeps the amounts the bar was created
                       // with.
                       if (RefPtr<GameCenter::CorporateData> row = center->corporateData2.FindByName(bar.date)) {
                           bar.foreignAmount = double(row->foreign);
                           bar.investmentAmount = double(row->investment);
                           bar.dealerAmount = double(row->selfEmploy);
                       }
                   });
}

void MarketBigKUI::LoadWeekBars() { LoadWeekOrMonthBars(false); }

void MarketBigKUI::LoadMonthBars() { LoadWeekOrMonthBars(true); }

void MarketBigKUI::LoadWeekOrMonthBars(bool months)
{
    GameCenter* center = Center();
    if (!center) {
        bars.clear();
        return;
    }
    LoadPeriodBars(months ? center->marketMonthlyKLine : center->marketWeeklyKLine, symbol, bars,
                   [&](BigKBar& bar, const GameCenter::MarketChartData& record, int32_t y, int32_t m, int32_t d,
                       int32_t ly, int32_t lm) {
                       if (!months) {
                           DayWeekLabels(bar, y, m, d, ly, lm);
                       } else {
                           bar.shortLabel = bar.date.substr(0, 4) + "/" + bar.date.substr(4, 2);
                           bar.longLabel = GetText(kTextDate, y, m, d);
                           // Unlike day and week bars, the first month bar also gets its year,
                           // since the previous year is then -1 and differs from any year read.
                           if (y != ly)
                               bar.axisLabel = bar.date.substr(0, 4);
                       }
                       PeriodInstitutions(bar, record);
                   });
}

void MarketBigKUI::LoadMinuteBars()
{
    GameCenter* center = Center();
    if (!center || minuteIndex < 0 || minuteIndex >= kMinuteButtons)
        return;
    const int32_t minutes = kMinuteCounts[minuteIndex];
    // The position of a period in the data center's lists is looked up by its minutes, not taken
    // from the button index, so the two tables need not have the same order.
    const int32_t* slot = std::find(std::begin(GameCenter::kMinutePeriods), std::end(GameCenter::kMinutePeriods),
                                    minutes);
    if (slot == std::end(GameCenter::kMinutePeriods))
        return;
    const RecordList<GameCenter::MinK>& list = center->minuteBars[slot - std::begin(GameCenter::kMinutePeriods)];
    const size_t n = list.Count();
    // With nothing for this symbol yet the bars stay as they are; the list is not treated as an
    // empty history.
    if (list.Key() != symbol || n == 0)
        return;
    RefPtr<GameCenter::MinK> newest = list.At(n - 1);
    // If a bar already carries the newest record's date, the list brings nothing newer and the
    // bars stay, including those the feed has added after it. The search runs from the end, where
    // the match is likeliest.
    if (newest && !bars.empty())
        for (size_t i = bars.size(); i-- > 0;)
            if (bars[i].date == newest->date)
                return;
    bars.clear();
    m_atr10.clear();
    // Periods up to five minutes label the axis at each new hour, longer ones at each new day.
    // With k as yyyymmddhhmm, characters 8 and 9 are the hour and 4 to 7 the month and day: 0959
    // to 1000 gets a label on a five-minute chart but not on a longer one.
    const bool byHour = minutes <= 5;
    for (size_t i = 0; i < n; ++i) {
        RefPtr<GameCenter::MinK> record = list.At(i);
        if (!record || record->date.size() < kMinuteDateChars || !AllDigits(record->date, 0, kMinuteDateChars))
            continue;
        const std::string& k = record->date;
        const std::string y = k.substr(0, 4), mo = k.substr(4, 2), d = k.substr(6, 2), h = k.substr(8, 2),
                          mi = k.substr(10, 2);
        BigKBar bar;
        bar.date = k;
        bar.shortLabel = h + ":" + mi;
        bar.longLabel = y + "/" + mo + "/" + d + " " + h + ":" + mi;
        // In these records the traded value comes from the price field.
        FillPrices(bar, *record, record->price / kHundredMillion);
        const BigKBar* previous = bars.empty() ? nullptr : &bars.back();
        // Builds the running total of the day. FillPrices set dayAmount to the bar's own amount,
        // so bars of 12.5 and 8 on one day give 12.5 and 20.5, and the first bar of the next day
        // starts from its own amount again.
        if (previous && previous->longLabel.compare(0, kFeedDateChars, bar.longLabel, 0, kFeedDateChars) == 0)
            bar.dayAmount += previous->dayAmount;
        const bool label = !previous || (byHour ? previous->date.compare(8, 2, k, 8, 2) != 0
                                                : previous->date.compare(4, 4, k, 4, 4) != 0);
        if (label)
            bar.axisLabel = mo + "/" + d + " " + h + ":" + mi;
        bars.push_back(std::move(bar));
    }
}

// The index feed.

void MarketBigKUI::RefreshFromFeed()
{
    if (!indexfeed::FindRecord(feedDestination))
        return;
    // The minute series is made from the ticks, and the scale needs both that series and the
    // quote's reference price, so the scale comes last.
    BuildTickList();
    UpdateQuote();
    RebuildRealtimeSeries();
    BuildRealtimeScale();
}

void MarketBigKUI::BuildTickList()
{
    SubscribedExponent* record = indexfeed::FindRecord(feedDestination);
    if (!record) {
        for (VCListBox* list : { m_matchListBox, m_fullListBox })
            if (list)
                list->SetItems({});
        // With the marks reset, the next record that appears is read whole instead of being taken
        // for a continuation.
        m_tickRowsRead = 0;
        m_firstTickRow.clear();
        m_lastTickRow.clear();
        return;
    }
    const std::vector<std::string>& rows = record->Rows();
    // An empty day keeps the ticks and rows already shown.
    if (rows.empty())
        return;
    // The feed keeps the whole day's rows and appends to them: only the
    // rows after those already read are parsed and added to the lists. A
    // list that no longer starts with what was read is read whole.
    const bool appended = m_tickRowsRead > 0 && rows.size() >= m_tickRowsRead && rows.front() == m_firstTickRow &&
                          rows[m_tickRowsRead - 1] == m_lastTickRow;
    if (!appended) {
        BuildTickListFrom(rows);
        return;
    }
    if (rows.size() == m_tickRowsRead)
        return;
    // Taken before the parsing, since RefreshTickRows needs to know how many rows the lists
    // already show.
    const size_t oldCount = intradayTicks.size();
    const size_t from = AppendTickLines(rows, m_tickRowsRead);
    // The series is extended from m_seriesTicks on and cannot take back a tick it has folded in.
    // With 120 ticks folded, a closing line that corrects tick 119 therefore forces a whole
    // rebuild.
    if (from < m_seriesTicks)
        m_seriesTicks = 0; // a tick the series holds changed
    // Rows count as read even when the parser skipped them, so they are not parsed again with each
    // message.
    m_tickRowsRead = rows.size();
    m_lastTickRow = rows.back();
    if (from < intradayTicks.size() || oldCount != intradayTicks.size())
        RefreshTickRows(from, oldCount);
}

void MarketBigKUI::BuildTickListFrom(const std::vector<std::string>& lines)
{
    intradayTicks.clear();
    m_seriesTicks = 0;
    AppendTickLines(lines, 0);
    m_tickRowsRead = lines.size();
    m_firstTickRow = lines.empty() ? std::string() : lines.front();
    m_lastTickRow = lines.empty() ? std::string() : lines.back();
    FillTickLists();
}

size_t MarketBigKUI::AppendTickLines(const std::vector<std::string>& lines, size_t from)
{
    // Starts at the index the first added tick would get. If no line yields a tick or a correction
    // it still equals the size, which tells the caller that no row has to be redrawn.
    size_t changed = intradayTicks.size();
    for (size_t k = from; k < lines.size(); ++k) {
        const std::vector<std::string> fields = SplitFields(lines[k]);
        int32_t t[6];
        if (fields.size() < kTickFields || !ReadStamp(fields[0], t))
            continue;
        const int32_t hour = t[3], minute = t[4];
        if (hour > kLastTickHour)
            continue;
        const float price = float(std::strtod(fields[1].c_str(), nullptr));
        const int32_t volume = int32_t(std::strtol(fields[2].c_str(), nullptr, 10));
        const double value = std::strtod(fields[4].c_str(), nullptr);
        // strtod also accepts "inf" and "nan", and such a value would spread into the scales and
        // sums.
        if (!std::isfinite(price) || !std::isfinite(value))
            continue;
        if (hour == kLastTickHour && minute >= kClosingMinute) {
            // The closing tick corrects the last one. Without one it is
            // taken as a tick of its own.
            if (!intradayTicks.empty()) {
                // Price, volume and day value are replaced, but the tick keeps its own time, so
                // the closing line adds no row of its own.
                BigKBar& last = intradayTicks.back();
                last.close = price;
                last.volume = volume;
                last.dayAmount = value;
                // With 300 ticks held before the call the result becomes 299, so the last row is
                // rewritten. The minimum keeps an earlier index if ticks were added before the
                // closing line in the same call.
                changed = std::min(changed, intradayTicks.size() - 1);
                continue;
            }
        }
        BigKBar tick;
        char text[48];
        std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t[0], t[1], t[2], t[3], t[4], t[5]);
        tick.shortLabel = text;
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", t[3], t[4], t[5]);
        tick.timeLabel = text;
        tick.close = price;
        tick.volume = volume;
        tick.dayAmount = value;
        intradayTicks.push_back(std::move(tick));
    }
    return changed;
}

std::vector<std::string> MarketBigKUI::TickCells(size_t from) const
{
    std::vector<std::string> cells;
    if (from >= intradayTicks.size())
        return cells;
    cells.reserve((intradayTicks.size() - from) * kTickCells);
    for (size_t i = from; i < intradayTicks.size(); ++i) {
        const BigKBar& tick = intradayTicks[i];
        // The feed gives the day's running value, so a tick's own value is the difference from the
        // tick before: day values of 500 and 530 give 500 and 30. The previous tick is read from
        // the full list, so this also holds when `from` is in the middle.
        const double amount = i > 0 ? tick.dayAmount - intradayTicks[i - 1].dayAmount : tick.dayAmount;
        cells.push_back(tick.timeLabel);
        cells.push_back(GetText(kTextPrice, double(tick.close)));
        cells.push_back(AmountText(amount));
        cells.push_back(AmountText(tick.dayAmount));
    }
    return cells;
}

void MarketBigKUI::FillTickLists()
{
    // Oldest first: the lists draw their last row on top.
    const std::vector<std::string> cells = TickCells(0);
    for (VCListBox* list : { m_matchListBox, m_fullListBox })
        if (list)
            list->SetItems(cells);
}

void MarketBigKUI::UpdateQuote()
{
    indexfeed::IndexQuote quote;
    SubscribedExponent* record = indexfeed::ReadQuote(feedDestination, quote);
    // Without a record the last quote stays in place.
    if (!record)
        return;
    double open = 0, high = 0, low = 0, previousClose = 0;
    record->GetOpenHighLow(open, high, low, previousClose);
    int32_t t[6];
    // Checked before the first field is written, so a quote is taken either whole or not at all.
    if (!ReadStamp(quote.time, t))
        return; // a quote without a readable time would misplace the merge
    referencePrice = float(previousClose);
    openPrice = float(open);
    dayHigh = float(high);
    dayLow = float(low);
    lastPrice = float(quote.value);
    lastVolume = quote.count;
    totalAmount = quote.amount / kHundredMillion;
    // MergeFeedIntoBars reads this text back by position and by pattern, so the two texts must
    // together give yyyy/mm/dd hh:mm.
    feedTime = GetText(kTextDate, t[0], t[1], t[2]) + " " + GetText(kTextHourMinute, t[3], t[4]);
    feedSecond = t[5];
    estimatedAmount = 0;
    // The estimate is made for the listed market's feed alone. The row is found by the time as a
    // number, 10:29 being 1029, and its multiple scales the value so far: a multiple of 3 and a
    // total of 800 give 2,400. With no row for the minute the estimate stays 0.
    if (feedDestination == GetText(kTseFeedText))
        if (auto* row = dynamic_cast<EstimatePreset*>(EstimatePreset::Table().FindById(t[3] * 100 + t[4])))
            estimatedAmount = double(row->Multiple) * totalAmount;
}

// The merge of the quote into the K-bars.

void MarketBigKUI::MergeFeedIntoBars()
{
    // A quote does not start a list by itself: until history is loaded there is no bar to compare
    // its date with.
    if (bars.empty() || feedTime.size() < kFeedDateChars)
        return;
    const std::string feedDate = feedTime.substr(0, kFeedDateChars);
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Five fields are enough because feedTime ends with the minute. The second parsed here would
    // stay 0, so the minute merge is given feedSecond instead.
    if (std::sscanf(feedTime.c_str(), "%04d/%02d/%02d %02d:%02d:%02d", &year, &month, &day, &hour, &minute,
                    &second) < 5)
        return;
    // This reference ends with the push_back below, which may move the bars; code added after that
    // must fetch the last bar again.
    BigKBar& last = bars.back();
    if (loadedPeriodType == PeriodMinute) {
        if (minuteIndex >= 0 && minuteIndex < kMinuteButtons)
            MergeFeedIntoMinuteBars(kMinuteCounts[minuteIndex], feedDate, hour, minute, feedSecond);
    } else {
        bool same = false;
        if (loadedPeriodType == PeriodDay) {
            same = last.longLabel == feedDate;
        } else if (loadedPeriodType == PeriodWeek) {
            // A week across New Year counts as two; the year takes part so
            // that week numbers of different years never match.
            int32_t y = 0, m = 0, d = 0;
            if (std::sscanf(last.longLabel.c_str(), "%04d/%02d/%02d", &y, &m, &d) == 3)
                same = y == year && WeekOfYear(y, m, d) == WeekOfYear(year, month, day);
        } else {
            same = last.longLabel.size() >= kMonthChars &&
                   last.longLabel.compare(0, kMonthChars, feedDate, 0, kMonthChars) == 0;
        }
        if (same) {
            last.shortLabel = GetText(kTextMonthDay, month, day);
            // A week or month bar takes the date of the newest quote, which lies in the same
            // period, so the next quote still matches it.
            last.longLabel = feedDate;
            if (loadedPeriodType == PeriodDay) {
                // The day's high and low only widen: the bar already holds
                // what traded before the feed's figures (its open among it).
                bigk::WidenToDay(last, dayHigh, dayLow);
                // A price or total of zero means there is no figure yet, and the loaded value is
                // kept. The close is widened into the range too, so it cannot lie outside the
                // bar's high and low.
                if (lastPrice > 0) {
                    last.close = lastPrice;
                    bigk::WidenToDay(last, lastPrice, lastPrice);
                }
                if (totalAmount > 0)
                    last.amount = totalAmount;
            } else {
                if (lastPrice > 0)
                    last.close = lastPrice;
                bigk::WidenToDay(last, dayHigh, dayLow);
                // Computed from dayAmount, which keeps the loaded sum, and not added to amount, so
                // repeated quotes do not pile up: a loaded 9,000 with totals of 800 and then 850
                // gives 9,800 and then 9,850.
                last.amount = last.dayAmount + totalAmount;
            }
        } else {
            BigKBar bar = QuoteBar(GetText(kTextMonthDay, month, day), feedDate);
            bar.amount = totalAmount;
            bars.push_back(std::move(bar));
        }
    }
    // The merge may have changed or added a bar under a standing cursor, so the pick is made
    // again.
    if (cursorOn)
        PickKBar();
}

void MarketBigKUI::MergeFeedIntoMinuteBars(int32_t minutes, const std::string& feedDate, int32_t hour,
                                           int32_t minute, int32_t second)
{
    if (bars.empty() || minutes <= 0)
        return;
    // Quotes from 13:31 on carry closing figures and must not open a bar after the last one; 13:30
    // itself still passes.
    if (hour > kLastTickHour || (hour == kLastTickHour && minute >= kClosingMinute))
        return;
    if (hour * 3600 + minute * 60 + second < MinuteBucket::kSessionStartSeconds)
        return; // before the opening no minute bar is made
    // The chart kit's bucket rule, with hourly bars ending at 13:30 too.
    const MinuteBucket bucket = MinuteBucket::For(minutes, hour, minute, second);
    if (!bucket.valid)
        return;
    // Bucket ends count seconds from 09:00, hence the 9 added to the hour. An end of 5,400 gives
    // hour 1 + 9 and minute 30, so 10:30. The limit keeps the last bar from being named by a time
    // after the close.
    const int32_t end = std::min(bucket.endSeconds, MinuteBucket::kSessionCloseSeconds);
    const std::string label = GetText(kTextHourMinute, end / 3600 + 9, (end % 3600) / 60);
    // The long label is put together as in LoadMinuteBars, "yyyy/mm/dd hh:mm", so bars from
    // history and from the feed can be compared. The last argument tells whether a bar belongs to
    // the quote's day, by the first ten characters of that label.
    chart_tick::TakeIntervalTick(bars, { &BigKBar::longLabel, &BigKBar::amount, &BigKBar::dayAmount }, label,
                                 feedDate + " " + label, lastPrice, totalAmount, [&feedDate](const BigKBar& bar) {
                                     return bar.longLabel.compare(0, kFeedDateChars, feedDate) == 0;
                                 });
}
