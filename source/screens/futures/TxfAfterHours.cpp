// The after-hours TXF K-line screen: the session from 15:00 to 05:00 of the
// next day, its requests, its minute bars across midnight and its day, week
// and month bars filed under the trading day the session belongs to.
#include "screens/futures/TxfKLineScreens.h"

#include "screens/futures/TxfSession.h"
#include "screens/marketkline/BigKControls.h"

#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCLabel.h"



namespace txfnight {

// Title, series key, quote and bars destinations.
constexpr TxfSessionTexts kSessionTexts { 3014, 3015, 3016, 3019 };
constexpr int32_t kTimeLabels = 15;
constexpr int32_t kSessionHours = 14;
constexpr int32_t kLastClockHour = 23;
constexpr const char* kSessionEnd = "05:00";

bool EndsSession(const FutureBigKBar& bar)
{
    return bar.longLabel.size() > txfsession::kTimeOfDayFrom &&
           bar.longLabel.compare(txfsession::kTimeOfDayFrom, std::string::npos, kSessionEnd) == 0;
}

} // namespace txfnight


void MarketFutureAfterHoursBigKUI::SetMarket(int32_t code)
{
    StartSession(code, txfnight::kSessionTexts);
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
    // Every hour of the night belongs to the session.
    BuildIntradayMinutes(txfsession::kNightStartHour, 0, txfnight::kLastClockHour);
}

void MarketFutureAfterHoursBigKUI::MergeQuoteIntoBars()
{
    QuoteClock at;
    if (!ReadQuoteClock(at))
        return;
    const std::string& date = at.date;
    const int32_t h = at.hour;
    if (h >= txfsession::kNightEndHour && h < txfsession::kNightStartHour)
        return; // between two sessions
    if (loadedPeriodType == PeriodMinute) {
        MergeQuoteIntoShownMinutes(at);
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
    const std::string quoteText = date + " " + GetText(txfsession::kTextHourMinute, hour, minute) + ":" +
                                  GetText(txfsession::kTextTwoDigits, second);
    const FutureBigKBar& last = bars.back();
    const txfsession::MinuteBarTime at = txfsession::NightBarTime(minutes, hour, minute, second);
    if (!at.valid)
        return;
    const std::string label = GetText(txfsession::kTextHourMinute, at.hour, at.minute);
    const std::string barTime = date + " " + label;
    // A quote older than the newest bar is ignored; one inside the newest
    // bar's period (which is named by its end, so its time sorts before the
    // name) still updates it.
    if (barTime != last.longLabel && txfsession::SortsBefore(quoteText, last.longLabel))
        return;
    TakeMinuteQuote(label, barTime, price, volume,
                    [](const FutureBigKBar& bar) { return !txfnight::EndsSession(bar); });
}
