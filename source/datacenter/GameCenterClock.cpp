#include "datacenter/GameCenter.h"
#include "datacenter/DailyRecords.h"

#include "datacenter/records/BondRecords.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/InformationRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/QuomRecords.h"
#include "datacenter/records/SectorRecords.h"
#include "datacenter/records/StockGroup.h"
#include "datacenter/records/StockRecords.h"
#include "datacenter/records/TreasuryRecords.h"
#include "engine/core/Clock.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/TaiwanTime.h"

#include <algorithm>
#include <ctime>

namespace {

constexpr float kDailyCheckSeconds = 1800.0f;
constexpr double kTokenLifetimeSeconds = 82800.0;
constexpr float kRearmSeconds = 0.1f;
constexpr float kStockListPollSeconds = 60.0f;
constexpr float kTradingDayRefreshSeconds = 21600.0f;
// Display texts of a date: year, month and day for the screens, and the
// form in which the server lists non-trading days.
constexpr int32_t kTextShownDate = 107;
constexpr int32_t kTextDayKey = 108;
// A server that lists years of consecutive closed days cannot hold the
// search forever.
constexpr int kLongestSearchDays = 3700;

bool IsMemberWithDataAccess(int32_t state)
{
    return state == GameCenter::SignInComplete || state == GameCenter::StockListCurrent;
}

bool ReadsAsDate(const std::string& text, tm& out)
{
    out = tm {};
    ParseDateTimePrefix(text, out);
    return out.tm_year > 0 && out.tm_mon >= 0 && out.tm_mon < 12 && out.tm_mday >= 1 && out.tm_mday <= 31;
}

} // namespace

void GameCenter::Tick(float elapsed)
{
    // The daily check: a token older than a day less an hour is fetched anew
    // before the server lets it lapse.
    if (CountDown(dailyCheckTimer, elapsed)) {
        dailyCheckTimer = kDailyCheckSeconds;
        tm now {};
        GetTaiwanNow(now);
        const std::string stamp = Profile::Current ? Profile::Current->Nydra2TokenUpdateTime : std::string();
        bool stale = stamp.empty();
        if (!stale) {
            tm last {};
            ParseDateTimePrefix(stamp, last);
            stale = SecondsBetween(now, last) > kTokenLifetimeSeconds;
        }
        if (stale && !dataTokenInFlight) {
            dataToken.clear();
            dataTokenRetryTimer = kRearmSeconds;
            dataTokenInFlight = false;
            tradingDayTimer = kRearmSeconds;
        }
    }

    if (dataToken.empty()) {
        if (!IsMemberWithDataAccess(memberState))
            return;
        // A fetch that ended without a token (or was never sent) is tried
        // again after a growing pause, so requests do not stall until the
        // next daily check.
        if (dataTokenRetryTimer <= 0 && !dataTokenInFlight) {
            ++dataTokenFailures;
            float pause = kTokenRetryFirst;
            for (int32_t i = 1; i < dataTokenFailures && pause < kTokenRetryLongest; ++i)
                pause *= 2;
            dataTokenRetryTimer = std::min(pause, kTokenRetryLongest);
        }
        if (CountDown(dataTokenRetryTimer, elapsed))
            RequestDataToken(false, std::string());
        return;
    }
    dataTokenFailures = 0;
    if (volumeRankingWaiting)
        RequestStockFuturesVolumeRanking(volumeRankingBusy, volumeRankingTag);

    minutePollTimer -= elapsed;
    if (minutePollTimer <= 0 && RequestStockList(std::string()))
        minutePollTimer = kStockListPollSeconds;

    tradingDayTimer -= elapsed;
    if (tradingDayTimer <= 0) {
        RequestIsTradingDay(false, std::string());
        RequestNonTradingDays(false, std::string());
        tradingDayTimer = kTradingDayRefreshSeconds;
    }

    if (CountDown(startupTimer13028b, elapsed))
        RequestStartupData13028b(false, std::string());
    if (CountDown(startupTimer10015b, elapsed))
        RequestStartupData10015b(false, std::string());
    if (CountDown(stockTableRefreshCountdown, elapsed))
        RequestStartupData10037b(std::string(), false);
    if (CountDown(brokerIdsTimer, elapsed))
        RequestBrokerIds(false, std::string());
}

void GameCenter::ResetSession()
{
    memberState = SignedOut;
    startupTimer13028b = 0;
    startupTimer10015b = 0;
    stockTableRefreshCountdown = 0;
    brokerIdsTimer = 0;
    volumeRankingWaiting = false; // the member who asked has gone
    InvalidateDataToken();

    disciplineToken.clear();
    voxaToken.clear();
    bondStrategyToken.clear();
    upMultiple = 0;
    downMultiple = 0;
    longShortDays = kDefaultLongShortDays;
    lecturerToken.clear();

    groupCourseId.clear();
    memberInfo.Clear();

    // The member's lists, in this order.
    watchlistGroups.Clear();
    rankingSymbols.Clear();
    mediaCategories.Clear();
    etf0050Codes.clear();
    concepts.Clear();
    treasureStocks3.Clear();
    for (auto& summaries : sectorSummaries)
        summaries.Clear();
    calendarByDate.Clear();
    marketCorporateData.Clear();
    corporateData2.Clear();
    ClearMarketHistory(*this);
    plenTactics.Clear();
}

void GameCenter::InvalidateDataToken()
{
    if (dataTokenInFlight)
        return; // the reply will bring a fresh token
    dataToken.clear();
    dataTokenRetryTimer = kRearmSeconds;
    dataTokenInFlight = false;
    tradingDayTimer = kRearmSeconds;
    dataTokenFailures = 0;
}

bool GameCenter::IsCurrentAppVersion() const
{
    return !submitVersion.empty() && submitVersion == appVersion;
}

std::string GameCenter::NextTradingDay(const std::string& date) const
{
    tm day {};
    if (!ReadsAsDate(date, day))
        return std::string();
    for (int i = 0; i < kLongestSearchDays; ++i) {
        AddDays(day, 1);
        const int year = day.tm_year + 1900;
        const int month = day.tm_mon + 1;
        const bool weekend = day.tm_wday == 0 || day.tm_wday == 6;
        if (!weekend && !nonTradingDays.count(GetText(kTextDayKey, year, month, day.tm_mday)))
            return GetText(kTextShownDate, year, month, day.tm_mday);
    }
    return std::string();
}
