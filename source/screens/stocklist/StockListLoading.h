#pragma once

// Pieces the stock list's loaders share.

#include "datacenter/records/StockRecords.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/TaiwanTime.h"
#include "screens/stocklist/MyStockInfo.h"

#include <cstdint>
#include <ctime>
#include <string>

namespace stocklist {

// Suffix of an alert time ("09:05 alert").
constexpr int32_t kAlertTimeText = 18;
// A signal at this time is the day's closing summary: it carries no time.
constexpr const char* kClosingSignalTime = "1400";
// Digits of a strategy-history key's date-time: to the minute, and with seconds.
constexpr size_t kKeyMinuteDigits = 12;
constexpr size_t kKeySecondDigits = 14;
// Strategy lists start their match chain this soon.
constexpr float kMatchChainStart = 0.1f;
constexpr const char* kLongShortTopicPrefix = "/topic/cowbear.";

// Listed and over-the-counter stocks; emerging ones (3) have no strategy rows.
inline bool IsStrategyListed(int32_t isListed) { return isListed == 1 || isListed == 2; }

// "YYYY/MM/DD" of a date-time's first eight digits; empty when shorter.
inline std::string SlashedDate(const std::string& digits)
{
    if (digits.size() < 8)
        return std::string();
    return digits.substr(0, 4) + "/" + digits.substr(4, 2) + "/" + digits.substr(6, 2);
}

// "hh:mm" and the alert suffix from the four digits after the date; empty
// for the closing signal or a key without them.
inline std::string AlertClock(const std::string& digits)
{
    if (digits.size() < 12)
        return std::string();
    const std::string hhmm = digits.substr(8, 4);
    if (hhmm == kClosingSignalTime)
        return std::string();
    return hhmm.substr(0, 2) + ":" + hhmm.substr(2, 2) + GetText(kAlertTimeText);
}

// A strategy-history key's first `digits` (its date-time) and the rest;
// false for a shorter key.
inline bool SplitHistoryKey(const std::string& key, size_t digits, std::string& dateTime, std::string& rest)
{
    if (key.size() < digits)
        return false;
    dateTime = key.substr(0, digits);
    rest = key.substr(digits);
    return true;
}

// The stock-table record of a code that strategy lists show, or null.
inline StockPreset* StrategyListedStock(const std::string& code)
{
    auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code));
    return stock && IsStrategyListed(stock->IsListed) ? stock : nullptr;
}

// The alert date, time and figures of a strategy-history record.
inline void TakeHistoryAlert(MyStockInfo& row, const std::string& dateTime, const GameCenter::StrategyHistory& record)
{
    row.alertDate = SlashedDate(dateTime);
    row.alertTime = AlertClock(dateTime);
    row.alertPrice = record.price;
    row.alertSpread = record.change;
    row.alertSpreadRate = record.change_range;
}

// A history entry from the row's alert values.
inline MyStockInfo::SignalEntry EntryFromAlert(const MyStockInfo& row, bool firstOfDay)
{
    MyStockInfo::SignalEntry entry;
    entry.time = row.alertTime;
    entry.date = row.alertDate;
    entry.price = row.alertPrice;
    entry.spread = row.alertSpread;
    entry.spreadRate = row.alertSpreadRate;
    entry.firstOfDay = firstOfDay;
    return entry;
}

// Bond dates ("YYYY/MM/DD", any separators) against the Taiwan time `now`:
// seconds from the date to now, false for a text shorter than a date, which
// then counts as neither expired nor listed.
inline bool SecondsSinceBondDate(const std::string& text, tm& now, double& seconds)
{
    constexpr size_t kDateLength = 10;
    if (text.size() < kDateLength)
        return false;
    tm date {};
    ParseDateTimePrefix(text, date);
    seconds = SecondsBetween(now, date);
    return true;
}
inline bool BondExpired(const std::string& expiryDate, tm& now)
{
    double seconds = 0;
    return SecondsSinceBondDate(expiryDate, now, seconds) && seconds > 0;
}
inline bool BondListed(const std::string& listingDate, tm& now)
{
    double seconds = 0;
    return SecondsSinceBondDate(listingDate, now, seconds) && seconds >= 0;
}

} // namespace stocklist
