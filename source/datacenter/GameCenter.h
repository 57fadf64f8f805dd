#pragma once

#include "engine/settings/TacticsRecord.h"
#include "engine/tables/RecordList.h"

#include <cstdint>
#include <set>
#include <string>

class DataNode;
class HTTPConnection;

// The signed-in member as the member service describes it. A plain value; the
// member's password is never part of it (the data center does not keep one).
struct MemberInfo {
    // For each key of the fields below, in order, a present child replaces
    // the field ("push_status" and "point" take the leading integer); absent
    // keys leave their fields; nothing is cleared first.
    void Parse(DataNode& node);
    // Empties the texts, zeroes the integers.
    void Clear();

    std::string memberId;
    std::string memberToken; // sent as "memberToken"; never logged
    std::string broker_account;
    std::string broker;
    std::string account;
    std::string nickname;
    std::string email;
    int32_t push_status { 0 };
    int32_t point { 0 };
};

// The data center of one game form: the signed-in member, the bearer tokens
// of the services, the edition, the clock's timers and the record lists that
// replies fill and screens read.
//
// Threads: everything here runs on the frame thread (frames, screens, HTTP
// completions, which the connection delivers from its per-frame pump). Only
// the record lists are also reached from other threads (feed clients), so
// they alone are locked, each by its own recursive lock; every other member
// is written on the frame thread only. See the README's thread model.
class GameCenter {
public:
    // Records that replies fill (datacenter/records/).
    class Stock;
    class StrategyStock;
    class TreasureStock;
    class EnergySurgeLog;
    class MatchLongShort;
    class StrategyHistory;
    class StockGroup;
    class QuomStock;
    class QuomTactics;
    class QuomFilterCondition;

    // Record classes by topic; each topic declares its classes below its own
    // line (datacenter/records/).
    // -- records: K-bars, institutional, margin and money flow
    class CandleChartData;
    class MarketChartData;
    class TXFCandleData;
    class CandleData;
    class MinK;
    class CorporateData;
    class MarketCorporateData;
    class TXFChipsData;
    class FundsNetFlowData;
    class CompareData;
    // -- records: sectors, trading flow, quote side
    // -- records: ETF, fund holdings, calendar, inventory
    class EtfStock;
    class EtfEquity;
    class ETF_ShareHolding;
    class StockFundHoldings;
    class CalendarData;
    class InventoryData;
    class Match;
    // -- records: rankings, shareholding, price-volume, indicators, financial statements
    // -- records: information, media, research
    // -- records: convertible bonds, service records
    // -- records: partner, stock selection, orders
    class Requests;
    class OrderFills;
    class OrderData;
    class RequestCheck;

    // Member states.
    enum MemberState : int32_t {
        SignedOut = 0,
        SignedIn = 1,
        SignInComplete = 2,
        StockListCurrent = 3,
    };
    static constexpr int32_t kEditionCount = 7; // editions 0 to 6
    static constexpr int32_t kProfileEdition = 2; // filter defaults from the profile
    static constexpr int32_t kDefaultLongShortDays = 7;

    // The main form's data center: `context` is the form's game context (kept
    // only when alive, never counted), `sender` the program's HTTP connection
    // (not counted; it outlives every data center).
    GameCenter(RefCountable* context, HTTPConnection* sender);
    // A secondary form's: its own context, the main center's sender and a
    // copy of the main center's session (CopySession).
    GameCenter(RefCountable* context, GameCenter& main);
    virtual ~GameCenter();
    GameCenter(const GameCenter&) = delete;
    GameCenter& operator=(const GameCenter&) = delete;

    // Takes over the other center's session: the member's account, id and
    // token, the member state and group course, the edition with its
    // defaults, the trading-day flag and the five service tokens. The
    // trade-state token, lists, tables and timers are not copied.
    void CopySession(const GameCenter& other);
    // Stores the edition and sets product id, course page and the strategy
    // filter defaults (from the profile for edition 2).
    void SetEdition(int32_t edition);
    // The partner signal feed of the running edition and the token it
    // presents; empty for editions without one.
    std::string GetPartnerFeedUrl() const;
    std::string GetPartnerFeedToken() const;
    // Replaces `watchlistGroups` with the groups of the pool text's "pool"
    // array. A text that does not parse leaves the groups as they were.
    void LoadStockPool(const std::string& text);

    // Wiring.
    RefCountable* context { nullptr };
    HTTPConnection* sender { nullptr };

    // Signed-in member.
    MemberInfo memberInfo;
    int32_t memberState { SignedOut };
    std::string submitVersion;
    std::string groupCourseId;
    std::string researchUrl;

    // Bearer tokens, empty when absent. Never logged or shown.
    std::string dataToken;
    std::string tradeStateToken;
    std::string disciplineToken;
    std::string voxaToken;
    std::string bondStrategyToken;
    std::string lecturerToken;
    bool serviceTokenPending { false }; // a token request of the five services is out
    bool dataTokenInFlight { false };

    // Edition and product.
    int32_t edition { 0 };
    std::string productId;
    std::string coursePageUrl;

    // Strategy filter defaults: (minimum, maximum) pairs and thresholds.
    float estimateGold[2] { 0, 0 };
    float spreadRate[2] { 0, 0 };
    bool excludeDayTradingForbidden { false };
    float upMultiple { 0 };
    float downMultiple { 0 };
    int32_t longShortDays { kDefaultLongShortDays };

    // Clock, in seconds; a timer at 0 or below is stopped.
    float minutePollTimer { 0.1f };
    float dailyCheckTimer { 0.001f };
    float tradingDayTimer { 0.1f };
    float startupTimer13028b { 0 };
    float startupTimer10015b { 0 };
    float stockTableRefreshCountdown { 0 }; // the third start-up timer (BU1-10037b)
    float brokerIdsTimer { 0 };
    float dataTokenRetryTimer { 0.1f };
    bool startupDataReady { false };
    bool isTradingDay { false };
    std::set<std::string> nonTradingDays;

    // Texts that replies fill.
    std::string stockListSymbols;
    std::string serverMessage;
    std::string lastErrorText;

    // Record lists, in their order of declaration.
    RecordList<StockGroup> watchlistGroups;
    RecordList<Stock> rankingSymbols;
    RecordList<StrategyStock> strategyStocks;
    RecordList<QuomStock> quomStocks;
    RecordList<QuomFilterCondition> quomFilterConditions;
    RecordList<QuomTactics> quomTactics;
    RecordList<StrategyHistory> stockHistory;
    RecordList<StrategyHistory> strategyHistory;
    RecordList<EnergySurgeLog> energySurgeLogs;
    RecordList<EnergySurgeLog> energySurgeFeed;
    RecordList<TreasureStock> treasureStocks1;
    RecordList<TreasureStock> treasureStocks2;
    RecordList<TreasureStock> treasureStocks3;
    RecordList<TacticsRecord> plenTactics;
    RecordList<MatchLongShort> longMatches;
    RecordList<MatchLongShort> shortMatches;
    RecordList<Stock> groupSharesStocks;
    RecordList<Stock> conceptStocks;
    RecordList<Stock> strategySetA;
    RecordList<Stock> strategySetB;

    // Request operations and their record lists, by topic (each topic's
    // sources live in member/, services/ or marketdata/).

    // -- request road and member envelope

    // -- sign-in and member information

    // -- data-center token, K-lines, corporate data, feed injection

    // -- clock, start-up data sets, trading days, broker table

    // -- trade details, minute bars, news, calendars, match lists

    // -- rankings, sectors, price-volume

    // -- data-set, broker, symbol-list and holdings requests

    // -- account, media and watch-list requests

    // -- service tokens, discipline, Voxa, bond strategy

    // -- partner, Kortiva, lecturer, stock selection, trading
    // Trading: the day's order acknowledgements (the newest few hundred), the
    // day's requests and the orders of the last account state.
    RecordList<RequestCheck> orderChecks;
    RecordList<Requests> orderRequests;
    RecordList<OrderData> orders;

private:
    // Both pairs 0, no exclusion, multiples 0, seven long/short days.
    void ResetStrategyFilters();
    // Product id, course page and filter defaults of `edition`.
    void ApplyEditionDefaults();
};
