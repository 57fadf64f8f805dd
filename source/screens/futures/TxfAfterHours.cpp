// The after-hours TXF K-line screen: the session from 15:00 to 05:00 of the
// next day, its requests, its minute bars across midnight and its day, week
// and month bars filed under the trading day the session belongs to.
#include "screens/futures/TxfKLineScreens.h"

#include "screens/futures/TxfSession.h"
#include "screens/marketkline/BigKControls.h"

#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCLabel.h"

#include <cstdio>


namespace txfnight {

constexpr int32_t kTextTitle = 3014;
constexpr int32_t kTextSeriesKey = 3015;
constexpr int32_t kTextQuoteDestination = 3016;
constexpr int32_t kTextBarsDestination = 3019;
constexpr int32_t kTextTwoDigits = 10;
constexpr int32_t kTextHourMinute = 109;
constexpr int32_t kTimeLabels = 15;
constexpr int32_t kSessionHours = 14;
constexpr int32_t kPriceLabels = 5;
constexpr size_t kTimeOfDayFrom = 11;
constexpr const char* kSessionEnd = "05:00";

bool EndsSession(const FutureBigKBar& bar)
{
    return bar.longLabel.size() > kTimeOfDayFrom &&
           bar.longLabel.compare(kTimeOfDayFrom, std::string::npos, kSessionEnd) == 0;
}

} // namespace txfnight


void MarketFutureAfterHoursBigKUI::SetMarket(int32_t code)
{
    if (m_mainLabel)
        m_mainLabel->Caption = GetText(txfnight::kTextTitle);
    seriesKey = GetText(txfnight::kTextSeriesKey);
    quoteDestination = GetText(txfnight::kTextQuoteDestination);
    barsDestination = GetText(txfnight::kTextBarsDestination);
    marketCode = code;
    ClearSeries();
    // 15 .. 23, 00 .. 05 on their full hours of the axis that starts at 15:00.
    LayOutTimeLabels(txfsession::kNightStartHour, txfnight::kTimeLabels, 0, float(txfnight::kSessionHours));
    realtimeTimeLabels.back().position = bigk::WidthOf(m_realTimePanel);
}

void MarketFutureAfterHoursBigKUI::RunRequestTimers(float seconds)
{
    RunSessionTimers(seconds, true);
}

bool MarketFutureAfterHoursBigKUI::IsSameSession(const FutureBigKBar& bar, const FutureBigKBar& previous) const
{
    return txfsession::IsSameNightSession(bar.longLabel, previous.longLabel);
}

void MarketFutureAfterHoursBigKUI::BuildRealtimeSeries()
{
    if (realtimeBars.empty()) {
        const int32_t h = bigk::HeightOf(m_realTimePanel);
        realtimePriceLabels.assign(txfnight::kPriceLabels, {});
        for (int32_t i = 0; i < txfnight::kPriceLabels; ++i)
            realtimePriceLabels[size_t(i)].position = i * (h / 4);
        return;
    }
    intradayMinutes.clear();
    int64_t base = 0;
    if (!txfsession::SessionBase(realtimeBars.front().shortLabel, txfsession::kNightStartHour, 0, base))
        return;
    float closes = 0;
    for (const FutureBigKBar& source : realtimeBars) {
        int64_t at = 0;
        int32_t hour = 0;
        if (!txfsession::LabelSeconds(source.shortLabel, at, hour))
            continue;
        FutureBigKBar minute = source;
        const int64_t s = at - base;
        minute.minuteSlot = int32_t((s / 60 + (s % 60 > 0 ? 1 : 0)) * 60);
        minute.shortLabel = source.shortLabel.substr(txfnight::kTimeOfDayFrom, 5);
        closes += minute.close;
        minute.averagePrice = closes / float(intradayMinutes.size() + 1);
        intradayMinutes.push_back(std::move(minute));
    }
    RefreshRealtimeHeader();
}

void MarketFutureAfterHoursBigKUI::MergeQuoteIntoBars()
{
    if (bars.empty() || feedTime.size() < txfsession::kDateLength)
        return;
    const std::string date = feedTime.substr(0, txfsession::kDateLength);
    int32_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (std::sscanf(feedTime.c_str(), "%04d/%02d/%02d %02d:%02d:%02d", &y, &mo, &d, &h, &mi, &s) < 6)
        return;
    if (h >= txfsession::kNightEndHour && h < txfsession::kNightStartHour)
        return; // between two sessions
    if (loadedPeriodType == PeriodMinute) {
        if (minuteIndex >= 0 && minuteIndex < kMinuteButtons)
            MergeQuoteIntoMinuteBar(kMinuteCounts[minuteIndex], date, h, mi, s, lastPrice, totalVolume);
    } else {
        GameCenter* center = Center();
        if (!center)
            return;
        // The session belongs to the next trading day after the evening it
        // began on; after midnight that evening is the first realtime bar's
        // date, or the calendar day before when the feed gave none yet.
        std::string evening = date;
        if (h < txfsession::kNightEndHour)
            evening = realtimeBars.empty() ? txfsession::PreviousDay(date)
                                           : realtimeBars.front().shortLabel.substr(0, txfsession::kDateLength);
        const std::string sessionDate = center->NextTradingDay(evening);
        if (sessionDate.size() < txfsession::kDateLength)
            return;
        MergeQuoteIntoPeriodBar(sessionDate.substr(0, txfsession::kDateLength));
    }
    if (cursorOn)
        PickKBar();
}

void MarketFutureAfterHoursBigKUI::MergeQuoteIntoMinuteBar(int32_t minutes, const std::string& date, int32_t hour,
                                                           int32_t minute, int32_t second, float price,
                                                           int32_t volume)
{
    if (bars.empty())
        return;
    const std::string quoteText =
        date + " " + GetText(txfnight::kTextHourMinute, hour, minute) + ":" + GetText(txfnight::kTextTwoDigits, second);
    FutureBigKBar& last = bars.back();
    const txfsession::MinuteBarTime at = txfsession::NightBarTime(minutes, hour, minute, second);
    if (!at.valid)
        return;
    const std::string label = GetText(txfnight::kTextHourMinute, at.hour, at.minute);
    const std::string barTime = date + " " + label;
    // A quote older than the newest bar is ignored; one inside the newest
    // bar's period (which is named by its end, so its time sorts before the
    // name) still updates it.
    if (barTime != last.longLabel && txfsession::SortsBefore(quoteText, last.longLabel))
        return;
    if (last.longLabel == barTime) {
        last.shortLabel = label;
        bigk::TakePrice(last, price);
        last.dayVolume = volume;
        const FutureBigKBar* before = bars.size() > 1 ? &bars[bars.size() - 2] : nullptr;
        last.volume = !before || txfnight::EndsSession(*before) ? volume : volume - before->dayVolume;
        return;
    }
    FutureBigKBar bar;
    bar.shortLabel = label;
    bar.longLabel = barTime;
    bar.open = bar.close = bar.high = bar.low = price;
    bar.dayVolume = volume;
    bar.volume = txfnight::EndsSession(last) ? volume : volume - last.dayVolume;
    AppendFutureBar(bars, bar);
}
