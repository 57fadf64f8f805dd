#pragma once

#include "engine/settings/TacticsRecord.h"
#include "engine/tables/RecordList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class DataNode;
class HTTPConnection;
class HTTPRequest;
struct UIMessage;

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
// is written on the frame thread only. See the thread model in docs/conventions.md.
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
    class IndustryDistrib;
    class IndustryStock;
    class Industry;
    class LargeTradingData;
    class NetSellBuyInShares;
    class MainforceOverBuyInShares;
    class StockSellBuy;
    class StockEstimateVolume;
    class StockBest5;
    class WarrantData;
    class WarrantFundsFlowData;
    // -- records: ETF, fund holdings, calendar, inventory
    class EtfStock;
    class EtfEquity;
    class ETF_ShareHolding;
    class StockFundHoldings;
    class CalendarData;
    class InventoryData;
    class Match;
    // -- records: rankings, shareholding, price-volume, indicators, financial statements
    struct BrokerRankingEntry;
    struct BrokerTradeEntry;
    class ShareHoldingDistribution;
    class DayPriceVolume;
    class PriceVolume;
    class ShareHolder;
    class ShareHoldingStaking;
    class IndicatorData;
    class PerformanceData;
    class PerformanceSumData;
    class MonthlyRevenue;
    class NetProfileData;
    class CapitalExpenditure;
    class SupervisorData;
    class ETF_DividendData;
    class SeasonDividendData;
    class BasicData;
    class QuomExponentSurpriseIndex;
    class QuomCompareData;
    class UpDown;
    // Ranking tables held by value (records/RankingRecords.cpp). Filled and
    // read on the frame thread only, so they have no lock.
    //
    // Institutional rankings: one slot per investor kind ("q", "f", "d",
    // "t"), side ("B", "S") and period ("1", "2", "3", "5", "10", "20", "60").
    class LegalRankingTable {
    public:
        static constexpr int kSlots = 56;
        // Stocks kept per slot: a reply cannot grow a slot without bound.
        static constexpr size_t kMaxSlotStocks = 200;
        struct Slot {
            std::string date;
            std::vector<std::string> rows; // symbol, value, symbol, value, ...
        };
        // 14 x kind + 7 x side + period, or -1 when a text is not one of the
        // listed ones exactly.
        static int SlotIndex(const std::string& kind, const std::string& side, const std::string& period);
        // Files a "Data" row (cell 0 symbol, 2 date, 3 value, 4 side, 5
        // period, 6 kind). Rows of fewer than seven cells and rows of no slot
        // are dropped; a symbol the slot already lists gets the new value in
        // its place instead of a second entry. True when the row was filed.
        bool AddRow(const DataNode& row);
        // Empties `updatedAt` and every slot.
        void Clear();

        std::string updatedAt;
        Slot slots[kSlots];
    };
    // The stocks one broker bought and sold most: list 0 and 1 the latest top
    // 10, then a bought and a sold list per day count 1, 2, 3, 4, 5, 10, 20,
    // 60, 100.
    class BrokerRankingTable {
    public:
        static constexpr int kLists = 20;
        static constexpr size_t kMaxEntries = 100;
        void Clear();
        // Empties the table, then "buyTop10" elements into list 0 and
        // "sellTop10" elements into list 1, in order.
        void FillLatest(DataNode& root);

        std::vector<BrokerRankingEntry> lists[kLists];
    };
    // For one stock, the brokers that bought and sold most per day count, and
    // one broker's daily trading in it.
    class BrokerTopTable {
    public:
        static constexpr int kDayCounts = 12; // 1, 2, 3, 4, 5, 10, 20, 60, 100, 120, 240, 0
        static constexpr size_t kMaxEntries = 100;
        // The index of a day count in the table's order, or -1.
        static int DayIndex(int32_t days);
        // Replaces the two lists of `days` with the "buyTop15" and "sellTop15"
        // elements of the reply; a day count outside the table changes nothing.
        void SetBuySellTop15(int32_t days, DataNode& root);
        // Replaces `daily` with one entry per "data" element.
        void SetDaily(DataNode& root);
        void Clear();

        std::vector<BrokerTradeEntry> lists[2 * kDayCounts]; // bought, sold per day count
        std::vector<std::string> texts;
        std::vector<BrokerTradeEntry> daily;
    };
    // -- records: information, media, research
    class InformationView;
    class InformationCategory;
    class TorvaneDaily;
    // -- records: convertible bonds, service records
    class ConvertibleBond;
    class ConvertibleBondStrategy;
    class ConvertibleBond_ZW;
    class HighLow;
    class EmaData;
    class ShortSellBuyLog;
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
    // The strategy filters (estimate and spread ranges, day-trading
    // exclusion, attack multiples, long/short days) from the member's
    // profile choices, whatever the edition; edition, product id and course
    // page stay as they are. Without a profile the filters are the defaults.
    void ReadProfileFilters();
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

    // Clock, in seconds, counted down by Tick (only the token retry and the
    // daily check run without a data-center token). The one-shot start-up
    // timers fire once when they pass from above 0 to 0 or below.
    float minutePollTimer { 0.1f }; // stock-list poll; retried every frame until it goes
    float dailyCheckTimer { 0.001f }; // token age check, every 1800 s
    float tradingDayTimer { 0.1f }; // trading day and non-trading days, every 21600 s
    float startupTimer13028b { 0 }; // one-shot: the futures list heading the data-set chain
    float startupTimer10015b { 0 }; // one-shot: the ETF returns
    float stockTableRefreshCountdown { 0 }; // one-shot: the bond list (BU1-10037b)
    float brokerIdsTimer { 0 }; // one-shot: the broker ids
    float dataTokenRetryTimer { 0.1f }; // token fetch; re-armed with back-off after a failure
    bool startupDataReady { false }; // the stock table is known to be current
    bool isTradingDay { false };
    std::set<std::string> nonTradingDays; // "YYYYMMDD", only ever added to

    // Texts that replies fill.
    std::string stockListSymbols;
    // stockListSymbols cleared for a reply to fill: the message that reply
    // posts (PostReply) then carries a copy of the list as it filled it, as
    // another reply may rewrite the list before the message is delivered.
    // Frame thread.
    std::string& RewriteSymbolList();
    // The list a reply's message carries, or stockListSymbols as it is now
    // when it carries none.
    const std::string& SymbolsOf(const UIMessage& message) const;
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
    // Result codes of the road (also display-text numbers).
    enum RoadResult : int32_t {
        ResultOk = 0,
        ResultUnreadable = 9037, // result-envelope reply not JSON, no "response_data", payload unreadable
        ResultTransferFailed = 9038, // result-envelope request failed without a usable HTTP status
        ResultOffline = 9039, // the network is unreachable
        ResultServiceNotJson = 9045,
        ResultServiceFailed = 9046,
        ResultDataCenterNotJson = 9049,
        ResultDataCenterFailed = 9050,
        ResultCertificateRefused = 9051, // the server's certificate did not verify
        ResultPinRefused = 9052, // a pinned host did not show its key
        ResultNotice = 912, // server notices: also message 8 with the server's text
        ResultNoticeOther = 943,
        ResultPartner911 = 911, // the partner and stock-selection services' own 911 ...
        ResultPartner911Code = 1911, // ... reported as 1911
    };
    // HTTP statuses passed through as result codes.
    static constexpr int32_t kFirstPassedStatus = 400;
    static constexpr int32_t kLastPassedStatus = 500;
    // The envelope: request ids key the cipher; AES-128 keys.
    static constexpr int kEnvelopeKeyLength = 16;
    static constexpr const char* kTxidField = "txid";
    static constexpr const char* kPayloadField = "data";
    static constexpr const char* kMemberDirectory = "TorvaneApi/";
    static constexpr const char* kMemberTransName = "dataTrans";

    // What the road asks of the platform; the application shell installs
    // the platform's services (reachability, push token, device id). Unset:
    // the network counts as reachable and both device texts are empty. Frame
    // thread only.
    struct PlatformHooks {
        std::function<bool()> isNetworkReachable;
        std::function<std::string()> deviceToken;
        std::function<std::string()> deviceUUID;
    };
    static PlatformHooks& Platform();
    static bool IsNetworkReachable();

    // Hands a built request to the sender. The request gets this center's
    // context; when accepted it is stamped with the current UI manager's id
    // and, with showBusy, message 361 (1) goes to that manager. A refused
    // request posts nothing and its callback never runs. The caller keeps
    // its own reference until this returns. An envelope (a "txid" field)
    // goes only over HTTPS, or plain HTTP to this machine (the demo service):
    // anything else is refused, as the envelope hides nothing by itself.
    virtual bool SendRequest(HTTPRequest* request, bool showBusy);
    // https://..., or http:// to this machine (127.0.0.0/8, localhost or
    // [::1]), judged on the host curl connects to.
    static bool IsEnvelopeTransport(const std::string& url);
    // Reply parsers: each posts 361 (0) first, then turns the reply into
    // `out` and a result code; true only with code 0. A failed transfer
    // gives 9039 offline, else its HTTP status from 400 to 500, else the
    // parser's own code, and leaves `out` untouched. An empty body is
    // unreadable (9037, 9045 or 9049 by parser, as a body that is not JSON):
    // a server says "no rows" with "[]" or "{}", and reading nothing as no
    // rows would wipe what the lists hold.
    virtual bool ParseResultReply(HTTPRequest* request, DataNode& out, int& code);
    virtual bool ParseEncryptedReply(HTTPRequest* request, DataNode& out, int& code);
    virtual bool ParseQuotedResultReply(HTTPRequest* request, DataNode& out, int& code);
    virtual bool ParseServiceReply(HTTPRequest* request, DataNode& out, int& code);
    virtual bool ParseDataCenterReply(HTTPRequest* request, DataNode& out, int& code);
    virtual bool ParseWrappedReply(HTTPRequest* request, DataNode& out, int& code);
    virtual bool ParsePlainResultReply(HTTPRequest* request, DataNode& out, int& code);
    // Every reply is read with a cap on the nodes it may make, from its
    // expected shape (JsonNodeCap). A request that knows its row count sets
    // HTTPRequest::replyNodeLimit (datacenter::ExpectRows); any other reply
    // (and JSON text carried inside a reply) gets the default shape. A reply
    // past its cap is unreadable (its family's code) and changes nothing.
    static constexpr size_t kDefaultReplyRows = 20000;
    static constexpr size_t kDefaultReplyCells = 32;
    // More stocks than the market lists (listed, OTC, emerging and ETFs
    // together): the rows of the longest stock list a reply or feed text
    // holds, for sizing their caps.
    static constexpr size_t kMarketStocks = 4000;
    // Minutes of a day: the most rows a list of one row a minute holds.
    static constexpr size_t kDayMinutes = 24 * 60;
    // The request's own cap, or the default shape's (also for no request).
    static size_t ReplyNodeLimit(const HTTPRequest* request);
    // A reply body with nothing but white space in it; replies read without
    // a parser count it unreadable too.
    static bool IsEmptyReply(const HTTPRequest* request);
    // The result code of a request whose TLS connection was refused
    // (ResultCertificateRefused, ResultPinRefused), or 0.
    static int32_t RefusedCode(const HTTPRequest* request);

    // The reply callback of a request: `handler` runs with this data center
    // and the finished request on the frame thread; a reply that arrives
    // after the data center is gone is dropped.
    using ReplyHandler = std::function<void(GameCenter& center, HTTPRequest* request)>;
    void SetReplyHandler(HTTPRequest* request, ReplyHandler handler);
    // Posts a request's own message: (id, code, the request's extra value,
    // the manager that sent it); managerId -1 reaches every manager.
    static void PostReply(int32_t messageId, int32_t code, const HTTPRequest* request);
    static void PostReply(int32_t messageId, int32_t code, const HTTPRequest* request, int32_t managerId);
    // The same for a periodic reply whose readers each mark a redraw where
    // it changed what they show: the same figures again draw nothing.
    static void PostReplyReadersMark(int32_t messageId, int32_t code, const HTTPRequest* request);
    // The id of the UI manager screens are working in now, or -1: the manager
    // a request, or a message answered without one, belongs to.
    static int32_t CurrentManagerId();
    // Whether a token a service handed out can go into a request header: a
    // byte below the blank or DEL would end the header line or smuggle
    // another one in. Token replies keep the old token otherwise.
    static bool IsHeaderSafe(const std::string& token);

    // The member-service envelope. It hides the fields from casual view and
    // checks them against corruption; it is no protection of its own (the
    // cipher keys follow from the request id), so it travels only over
    // verified TLS. Payloads, passwords and tokens are never logged.
    //
    // The member-service base + directory + name + ".do".
    static std::string MakeTransUrl(const std::string& name, const std::string& directory);
    // Appends (name, value, "1"/"0") to the request's field list (its
    // carried texts, three a field, in order).
    static void AddField(HTTPRequest* request, const std::string& name, const std::string& value, bool checksum);
    // "memberToken" with the member's token (empty after sign-out).
    void AddMemberToken(HTTPRequest* request, bool checksum) const;
    // "deviceType" "M", "deviceToken", "deviceUUID", all in the checksum; with
    // order false: "deviceToken", "deviceUUID", "deviceType".
    static void AddDeviceFields(HTTPRequest* request, bool order);
    // Builds the payload from the field list and sets the form fields "txid"
    // and "data" (empty when building failed). Called after the fields.
    static void AddTransPayload(HTTPRequest* request, const std::string& txid, bool quoteAll);
    // Sets (replaces) a plain form field; no checksum.
    static void AddPlainField(HTTPRequest* request, const std::string& name, const std::string& value);
    // The value of the first field of that name in the request's field list.
    static bool FindTransField(const HTTPRequest* request, const std::string& name, std::string& value);
    // Compact JSON of the fields with "checksum", enciphered, URL-safe Base64
    // without padding. `fields` holds (name, value, flag) triples. False
    // (payload empty) without a usable envelope cut setting.
    static bool BuildTransPayload(const std::string& txid, const std::vector<std::string>& fields, std::string& payload,
                                  int keyLength = kEnvelopeKeyLength, bool quoteAll = true);
    // A "response_data" text into `out`: deciphered with the request's own
    // "txid" (enciphered) or read as JSON (plain). False when the request has
    // no txid or the payload does not decode, decipher or parse.
    static bool DecryptReplyPayload(const HTTPRequest* request, const std::string& payload, DataNode& out,
                                    bool enciphered, int keyLength = kEnvelopeKeyLength);

private:
    // Posts 361 (0) and handles a failed transfer or an empty body (code
    // `unreadableCode`); true when either leaves nothing to parse.
    bool ReplyFailed(HTTPRequest* request, int failedCode, int unreadableCode, int& code);
    // The result and message of a result envelope; true for result 0.
    bool ReadResult(DataNode& tree, int absentResult, bool keepMessage, bool notices, int& code);
    // Expires with this data center; reply callbacks hold a weak reference.
    std::shared_ptr<int> m_lifetime { std::make_shared<int>(0) };

public:

    // -- sign-in and member information
    // Sign-in: "KXM_O_01" with account and password (nothing sent, false,
    // when either is empty), then at once "KXM_O_06" with the new member
    // token. Success moves the member state to 1, then 2, and posts nothing;
    // a failure posts kSignInMessage with its code (sign-in: to every
    // manager; member information: to the asking one, the state stays 1).
    static constexpr int32_t kSignInMessage = 76;
    static constexpr const char* kLoginTxid = "KXM_O_01";
    static constexpr const char* kMemberInfoTxid = "KXM_O_06";
    bool Login(const std::string& account, const std::string& password, const std::string& tag);
    bool RequestMemberInfo(const std::string& tag);
    // AddField with the value written in decimal.
    static void AddIntField(HTTPRequest* request, const std::string& name, int32_t value, bool checksum);
    // A member-service request as every member request starts: a POST to
    // the member service with the caller's tag and an empty field list.
    static RefPtr<HTTPRequest> NewMemberRequest(const std::string& tag);

    // -- data-center token, K-lines, corporate data, feed injection
    // Messages of these requests: first value the result code, second the
    // period (1 daily, 2 weekly, 3 monthly), 0 or the request's number.
    static constexpr int32_t kDataTokenMessage = 186;
    static constexpr int32_t kKLineMessage = 154;
    static constexpr int32_t kCandlesMessage = 155;
    static constexpr int32_t kBondKLineMessage = 156;
    static constexpr int32_t kCorporateMessage = 157;
    static constexpr int32_t kMarketCorporateMessage = 158;
    static constexpr int32_t kMarketKLineMessage = 173;
    static constexpr int32_t kTxfDailyKLineMessage = 183;
    static constexpr int32_t kTxfWeeklyKLineMessage = 184;
    static constexpr int32_t kTxfMonthlyKLineMessage = 185;
    static constexpr int32_t kStrategySignalsMessage = 240;
    static constexpr int32_t kDailyPeriod = 1;
    static constexpr int32_t kWeeklyPeriod = 2;
    static constexpr int32_t kMonthlyPeriod = 3;
    // Mode texts of the futures lists' keys.
    static constexpr const char* kTxfRegularMode = "TXF";
    static constexpr const char* kTxfAfterHoursMode = "AfterHours";

    // The data-center bearer token: POST base + "auth" with the application
    // id and secret of the settings. False while a token request is out.
    // The reply stores the token, stamps the profile's
    // "Nydra2TokenUpdateTime" and posts message 186.
    bool RequestDataToken(bool showBusy = false, const std::string& tag = std::string());

    // Stock and index K-lines of `count` bars. Without the token or a symbol
    // nothing is sent (false). With toFeed the bars go to the realtime quote
    // store as the symbol's K-line message instead of into the list.
    bool RequestDailyKLine(const std::string& symbol, int32_t count, bool showBusy, bool toFeed,
                           const std::string& tag);
    bool RequestWeeklyKLine(const std::string& symbol, int32_t count, bool showBusy, bool toFeed,
                            const std::string& tag);
    bool RequestMonthlyKLine(const std::string& symbol, int32_t count, bool showBusy, bool toFeed,
                             const std::string& tag);
    // The daily reply is taken only while marketDailyKLine's key equals the
    // symbol (the screen sets it before asking). A reply taken into any of
    // the three index lists leaves the list keyed by the symbol it answers.
    bool RequestMarketDailyKLine(const std::string& symbol, int32_t count, bool showBusy, bool toFeed,
                                 const std::string& tag);
    bool RequestMarketWeeklyKLine(const std::string& symbol, int32_t count, bool showBusy, bool toFeed,
                                  const std::string& tag);
    bool RequestMarketMonthlyKLine(const std::string& symbol, int32_t count, bool showBusy, bool toFeed,
                                   const std::string& tag);
    bool RequestDailyCandles(const std::string& symbol, int32_t count, bool showBusy, const std::string& tag);
    bool RequestWeeklyCandles(const std::string& symbol, int32_t count, bool showBusy, const std::string& tag);
    bool RequestMonthlyCandles(const std::string& symbol, int32_t count, bool showBusy);
    bool RequestBondKLine(const std::string& symbol, int32_t count, bool showBusy, const std::string& tag);

    // Index-future K-lines, regular hours ("TXF") and after hours
    // ("AfterHours"): a reply is taken only while its list's key equals the
    // mode (the futures screens set it before asking).
    bool RequestTxfKLine(bool showBusy, const std::string& tag);
    bool RequestTxfAfterHoursKLine(bool showBusy, const std::string& tag);
    bool RequestTxfWeeklyKLine(bool showBusy, const std::string& tag);
    bool RequestTxfAfterHoursWeeklyKLine(bool showBusy, const std::string& tag);
    bool RequestTxfMonthlyKLine(bool showBusy, const std::string& tag);
    bool RequestTxfAfterHoursMonthlyKLine(bool showBusy, const std::string& tag);

    // Institutional and margin series of a symbol: the two market symbols
    // (display texts 3002 and 3005) go to corporateData2 under its key
    // check, others to corporateData or, with toFeed, to the quote store.
    bool RequestCorporateData(const std::string& symbol, int32_t count, bool showBusy, bool toFeed,
                              const std::string& tag);
    bool RequestMarketCorporateData(bool showBusy, const std::string& tag);
    // The signals of a strategy into strategyStocks and stockListSymbols,
    // filtered by side (sellSide: "S", else "B") or by category.
    bool RequestStrategySignals(const std::string& strategyId, bool sellSide, bool showBusy, const std::string& tag,
                                int32_t replyNumber, int32_t categoryNumber);

    // Bar lists; all prepend lists (newest reply row last in the reply,
    // first in the list).
    RecordList<CandleChartData> dailyKLine;
    RecordList<CandleChartData> weeklyKLine;
    RecordList<CandleChartData> monthlyKLine;
    RecordList<MarketChartData> marketDailyKLine;
    RecordList<MarketChartData> marketWeeklyKLine;
    RecordList<MarketChartData> marketMonthlyKLine;
    RecordList<CandleData> dailyCandles;
    RecordList<CandleData> weeklyCandles;
    RecordList<CandleData> monthlyCandles;
    RecordList<CandleChartData> bondKLine;
    RecordList<TXFCandleData> txfDailyKLine;
    RecordList<TXFCandleData> txfWeeklyKLine;
    RecordList<TXFCandleData> txfMonthlyKLine;
    // Corporate lists, in reply order.
    RecordList<CorporateData> corporateData;
    RecordList<CorporateData> corporateData2;
    RecordList<MarketCorporateData> marketCorporateData;

    // -- clock, start-up data sets, trading days, broker table
    // The daily reset's first step: empties the market data of the day
    // before (media categories, sector summaries, calendars, corporate and
    // market K-line data, partner and strategy lists), each list under its
    // own lock.
    void ClearDailyRecords();
    // The clock: counts its timers down by the seconds since the last frame;
    // keeps the data-center token fresh, polls the stock list every minute,
    // refreshes the trading days every six hours and fires the start-up data
    // sets. Nothing but the token fetch runs while there is no token.
    void Tick(float elapsedSeconds);
    // Sign-out: member state 0, start-up timers stopped, member and service
    // tokens dropped (the data-center token too unless its fetch is out).
    void ResetSession();
    // After a 401: drops the data-center token so the clock fetches a new
    // one; does nothing while a fetch is out.
    void InvalidateDataToken();
    // True when the member service reports the running version as the one
    // submitted (byte-for-byte equal texts); false before the version check.
    bool IsCurrentAppVersion() const;
    // The first day after `date` ("%d/%02d/%02d %02d:%02d:%02d", the time
    // optional) that is neither a weekend nor in `nonTradingDays`, written
    // with display text 107. Empty for a date that does not read.
    std::string NextTradingDay(const std::string& date) const;
    // The running version as the platform reports it; set by the shell.
    std::string appVersion;

    // Token fetch back-off: a fetch that ends without a token is tried again
    // after 2 s, doubling up to ten minutes; a token resets it.
    static constexpr float kTokenRetryFirst = 2.0f;
    static constexpr float kTokenRetryLongest = 600.0f;
    int32_t dataTokenFailures { 0 };
    bool dataTokenAwaited { false }; // the clock sent a fetch and waits for its end

    // Start-up data sets (GET "api/data/<id>", no busy indicator, empty tag
    // when the chain sends them). Each keeps its reply body as received in
    // its text when the reply parsed, posts its message and, on success,
    // sends the next link. All refuse (false) without a data-center token.
    bool RequestStockList(const std::string& tag);
    // Whether the stock-list poll sends at `taiwanNow`, given the profile's
    // "LastUpdateTime": after the 08:35 mark passed since the last refresh,
    // inside 08:35-08:36 or 08:55-08:56, after 08:55 when the last refresh
    // fell between the marks, or whenever the stock table is empty.
    static bool IsStockListDue(const std::string& lastUpdateTime, const struct tm& taiwanNow, bool haveStocks);
    bool RequestStartupData15023b(bool showBusy, const std::string& tag);
    bool RequestStartupData10015b(bool showBusy, const std::string& tag);
    bool RequestStartupData13028b(bool showBusy, const std::string& tag);
    bool RequestStartupData12734b(bool showBusy, const std::string& tag);
    bool RequestStockFlags12995b(bool showBusy, const std::string& tag);
    bool RequestStockFlags12735b(bool showBusy, const std::string& tag);
    bool RequestStockFlags13277b(bool showBusy, const std::string& tag);
    bool RequestStockFlags12981b(bool showBusy, const std::string& tag);
    bool RequestStockFlags14955b(bool showBusy, const std::string& tag);
    // "api/data/BU1-10009b", with "/" and the argument when it is not empty.
    bool RequestStockTableRefresh(const std::string& argument, bool showBusy, const std::string& tag);
    // The convertible-bond list ("api/data/BU1-10037b"), completed by the
    // bond details ("api/data/BU1-14399b"); message 241 ends the start-up.
    bool RequestStartupData10037b(const std::string& tag, bool showBusy);
    bool RequestBondDetails(const std::string& tag, bool showBusy);
    bool RequestIsTradingDay(bool showBusy, const std::string& tag);
    bool RequestNonTradingDays(bool showBusy, const std::string& tag);
    // Broker ids rebuild the broker table; the broker tags that follow mark
    // its tag flags and save it ("broker.txt" in the documents folder) with
    // the time in the profile.
    bool RequestBrokerIds(bool showBusy, const std::string& tag);
    bool RequestBrokerTags(bool showBusy, const std::string& tag);
    // Never sent without the data-center token: asked without one, it
    // returns false and the clock sends it as soon as the token is held.
    bool RequestStockFuturesVolumeRanking(bool showBusy, const std::string& tag);
    bool volumeRankingWaiting { false };
    bool volumeRankingBusy { false };
    std::string volumeRankingTag;
    bool RequestLargeTradingPower(const std::string& symbol, bool showBusy, const std::string& tag);
    // The reply body goes to the quote store as the symbol's average volume;
    // a failure, or an empty body, shows its text as message 28 instead.
    bool RequestLastAverageVolume(const std::string& symbol, bool showBusy, const std::string& tag);

    // Start-up data-set texts: the reply bodies byte for byte.
    std::string startupText15023b;
    std::string startupText10015b;
    std::string startupText13028b;
    std::string stockFlagText12734b;
    std::string stockFlagText12995b;
    std::string stockFlagText12735b;
    std::string stockFlagText13277b;
    std::string stockFlagText12981b;
    std::string stockFlagText14955b;
    std::string stockTableRefreshText;
    // "stock,symbol" per element of the stock-futures volume ranking.
    std::vector<std::string> stockFuturesVolumeRanking;
    RecordList<LargeTradingData> largeTradings;

    // -- trade details, minute bars, news, calendars, match lists
    // Messages: first value the result code, second 0 or the period.
    static constexpr int32_t kSellBuyFailedMessage = 205;
    static constexpr int32_t kMatchDetailsFailedMessage = 206;
    static constexpr int32_t kTxfDetailsFailedMessage = 207;
    static constexpr int32_t kMinuteKBarsMessage = 209;
    static constexpr int32_t kMinuteKHistoryMessage = 210;
    static constexpr int32_t kTxfMinuteKHistoryMessage = 211;
    static constexpr int32_t kNewsMessage = 212;
    static constexpr int32_t kSellBuyMinutesMessage = 213;
    static constexpr int32_t kSellBuyListMessage = 214;
    static constexpr int32_t kQuoteMessage = 215;
    static constexpr int32_t kEstimateVolumeMessage = 216;
    static constexpr int32_t kMinuteBarsOfSymbolsMessage = 217;
    static constexpr int32_t kBest5Message = 218;
    static constexpr int32_t kStockFuturesMatchMessage = 219;
    static constexpr int32_t kHighLowMatchMessage = 220;
    static constexpr int32_t kMarketCalendarMessage = 179;
    static constexpr int32_t kCalendarMessage = 180;
    static constexpr int32_t kCalendarDatesAMessage = 181;
    static constexpr int32_t kCalendarDatesBMessage = 182;
    // Match-list slots: slot 0 and slots above 4 post 199, slots 1 to 3 post
    // 199 + slot, slot 4 posts 203 and fills matches2.
    static constexpr int32_t kMatchListMessage = 199;
    static constexpr int32_t kSecondMatchListMessage = 203;
    static constexpr int32_t kSecondMatchListSlot = 4;
    // Minute periods of the minuteBars lists, in list order.
    static constexpr int32_t kMinutePeriods[] = { 1, 3, 5, 15, 30, 60 };
    static constexpr size_t kMinutePeriodCount = 6;

    // Trade details, TXF details and buy/sell: the reply goes to the quote
    // store (the futures feed for TXF) as a feed message; only a failure
    // posts this family's message. Nothing is sent (false) without the token
    // or a symbol.
    bool RequestMatchDetails(const std::string& symbol, const std::string& exchange, bool showBusy,
                             const std::string& tag);
    bool RequestTxfDetails(bool showBusy, const std::string& tag);
    bool RequestTxfAfterHoursDetails(bool showBusy, const std::string& tag);
    bool RequestSellBuy(const std::string& symbol, bool showBusy, const std::string& tag);
    // Minute bars: into minuteBars (1-minute list for today's bars) or, with
    // toFeed, to the quote store.
    bool RequestMinuteKBars(const std::string& symbol, bool toFeed, bool showBusy, const std::string& tag);
    bool RequestMinuteKHistory(int32_t period, const std::string& symbol, bool showBusy, bool toFeed,
                               const std::string& tag);
    bool RequestTxfMinuteKHistory(int32_t period, bool showBusy, bool toFeed, const std::string& tag);
    bool RequestTxfAfterHoursMinuteKHistory(int32_t period, bool showBusy, bool toFeed, const std::string& tag);
    // Per-minute buy/sell amounts between two dates (eight digits each) into
    // fundsNetFlows or, with toFeed, to the quote store.
    bool RequestSellBuyMinutes(const std::string& dateFrom, const std::string& dateTo, const std::string& symbol,
                               bool showBusy, bool toFeed, const std::string& tag);

    // News of a symbol ("all": the whole market) into newsItems.
    bool RequestNews(const std::string& symbol, int32_t count, bool showBusy, const std::string& tag);
    // The market calendar (empty code: into calendarByDate with its kinds;
    // otherwise into calendar), a stock's corporate calendar and its two
    // dated data sets (calendarC, calendarB).
    bool RequestMarketCalendar(const std::string& code, bool showBusy, const std::string& tag);
    bool RequestCalendar(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestCalendarDatesA(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestCalendarDatesB(const std::string& symbol, bool showBusy, const std::string& tag);

    // Symbol-list requests: each body is written by the JSON writer from
    // the caller's symbols ({"symbols":[...]}; the stock-futures match
    // {"codes":[...]}). An empty batch of the match list sends nothing; it
    // answers at once as an empty reply would (the slot's list emptied with
    // its key set, the slot's message with 0) and returns false, so a chain
    // of batches goes on.
    bool RequestMatchList(const std::vector<std::string>& symbols, int32_t slot, bool showBusy,
                          const std::string& tag);
    bool RequestStockFuturesMatch(const std::vector<std::string>& codes, bool showBusy, const std::string& tag);
    bool RequestSellBuyList(const std::vector<std::string>& symbols, bool showBusy, const std::string& tag);
    // With keep, the normalised reply is stored in quoteText.
    bool RequestQuote(const std::vector<std::string>& symbols, bool keep, bool showBusy, const std::string& tag);
    bool RequestEstimateVolume(const std::vector<std::string>& symbols, const std::string& tag, bool showBusy);
    bool RequestMinuteBarsOfSymbols(const std::vector<std::string>& symbols, const std::string& tag,
                                    bool showBusy);
    bool RequestBest5(const std::vector<std::string>& symbols, const std::string& tag, bool showBusy);
    bool RequestHighLowMatch(const std::vector<std::string>& symbols, bool showBusy, const std::string& tag);

    // One news item: the first five members of a reply element, in order.
    struct NewsItem {
        static constexpr size_t kTexts = 5;
        std::string texts[kTexts];
    };

    RecordList<MinK> minuteBars[kMinutePeriodCount];
    RecordList<FundsNetFlowData> fundsNetFlows;
    std::vector<NewsItem> newsItems; // frame thread only, as the replies
    RecordList<CalendarData> calendarByDate;
    RecordList<CalendarData> calendar;
    RecordList<CalendarData> calendarC;
    RecordList<CalendarData> calendarB;
    RecordList<Match> matches;
    RecordList<Match> matches2;
    RecordList<Match> stockFuturesMatches;
    RecordList<StockSellBuy> stockSellBuys;
    RecordList<StockEstimateVolume> estimateVolumes;
    RecordList<StockBest5> best5;
    RecordList<HighLow> disciplineHighLowMatches;
    // The last normalised quote and minute-bars replies (frame thread only).
    std::string quoteText;
    std::string minuteBarsText;


    // -- rankings, sectors, price-volume
    // Ranking tables (also the broker tables that the broker requests fill).
    LegalRankingTable legalRankings;
    BrokerRankingTable brokerRankings;
    BrokerTopTable brokerTopTable;
    // Empties the institutional rankings, `updatedAt` included, so that the
    // next RequestLegalRankings goes to the server.
    void ClearLegalRankings();
    void ClearBrokerRankings();
    // The market money flow (the three members the money-flow reply names).
    float moneyFlowValues[3] { 0, 0, 0 };
    std::vector<std::string> etf0050Codes;
    // Price-volume windows of one stock, "pre2Sum" to "pre239Sum".
    static constexpr int kPriceVolumeWindows = 7;
    RecordList<PriceVolume> priceVolumeSums[kPriceVolumeWindows];
    RecordList<DayPriceVolume> priceVolumeDays;
    // Market breadth buckets.
    RecordList<UpDown> upDowns;
    // Sector member stocks, sector rankings and summaries (3, 5, 10 and 20
    // days).
    static constexpr int kSectorSummaryPeriods = 4;
    RecordList<IndustryStock> sectorStocks;
    RecordList<Industry> sectorLongRankings;
    RecordList<Industry> sectorShortRankings;
    RecordList<Industry> sectorSummaries[kSectorSummaryPeriods];

    // Messages of these requests: (result code, extra value 0) unless said.
    static constexpr int32_t kSectorStocksMessage = 105;
    static constexpr int32_t kMoneyFlowMessage = 108;
    static constexpr int32_t kMoneyFlowRankingMessage = 109; // extra: the request's extra value
    static constexpr int32_t kTurnoverRankingMessage = 110;
    // The three money-flow values, each carrying the value itself
    // (MoneyFlowValue reads it back), posted before 108 on success only.
    static constexpr int32_t kMoneyFlowValueMessages[3] = { 111, 112, 113 };
    static constexpr int32_t kLegalRankingsMessage = 114;
    static constexpr int32_t kSectorLongRankingMessage = 140;
    static constexpr int32_t kSectorShortRankingMessage = 141;
    static constexpr int32_t kSectorSummaryMessage = 142;
    static constexpr int32_t kEtf0050CodesMessage = 143;
    static constexpr int32_t kPriceVolumeSumsMessage = 145;
    static constexpr int32_t kPriceVolumeDaysMessage = 146;
    static constexpr int32_t kUpDownCountMessage = 150;
    static constexpr int32_t kUpDownListMessage = 151;
    static constexpr int32_t kUpDownTrendlineMessage = 152;
    static int64_t MoneyFlowParameter(float value);
    static float MoneyFlowValue(int64_t parameter);

    // Every request returns false and sends nothing while `dataToken` is
    // empty, or when its address would be longer than the data-center limit;
    // otherwise what SendRequest returns. Sector names and symbols are
    // percent-encoded. A reply that fails keeps what it would replace; so
    // does an empty body, which reports 0.
    //
    // Sector member stocks into `sectorStocks` (105); false for an empty name.
    virtual bool RequestMainSectorStocks(const std::string& sector, bool showBusy, const std::string& tag);
    virtual bool RequestSectorStocks(const std::string& sector, bool showBusy, const std::string& tag);
    // Institutional rankings into `legalRankings` (114). Once a reply has
    // filled them today (Taiwan time), sends nothing, posts 114 (0) to every
    // manager and returns true.
    virtual bool RequestLegalRankings(bool showBusy, const std::string& tag);
    // Whether an `updatedAt` text names the same Taiwan day as `now`; an empty
    // or unreadable text never does.
    static bool IsSameTaiwanDay(const std::string& updatedAt, const struct tm& now);
    // The three money-flow values (111, 112, 113, then 108).
    bool RequestMoneyFlow(bool showBusy, const std::string& tag);
    // Of the listed symbols (joined by ","), the 50 with the largest money
    // flow into `rankingSymbols` and `stockListSymbols` (109 with `extra`).
    bool RequestMoneyFlowRanking(const std::string& symbols, bool showBusy, const std::string& tag, int32_t extra);
    // The turnover ranking into `rankingSymbols` and `stockListSymbols` (110).
    bool RequestTurnoverRanking(bool showBusy, const std::string& tag);
    // Sector long and short rankings (140, 141) and summaries (142).
    bool RequestMainSectorLongRanking(bool showBusy, const std::string& tag);
    bool RequestSectorLongRanking(bool showBusy, const std::string& tag);
    bool RequestMainSectorShortRanking(bool showBusy, const std::string& tag);
    bool RequestSectorShortRanking(bool showBusy, const std::string& tag);
    bool RequestMainSectorSummary(bool showBusy, const std::string& tag);
    bool RequestSectorSummary(bool showBusy, const std::string& tag);
    // The codes of the 0050 holdings into `etf0050Codes` (143).
    bool RequestEtf0050Codes(bool showBusy, const std::string& tag);
    // The seven price-volume windows of a stock into `priceVolumeSums`, each
    // keyed by the symbol (145); false for an empty symbol.
    bool RequestPriceVolumeSums(const std::string& symbol, bool showBusy, const std::string& tag);
    // The day-by-day price-volume table up to `date` (eight digits) into
    // `priceVolumeDays` (146). The tag is not recorded.
    bool RequestPriceVolumeDays(const std::string& symbol, const std::string& date, int32_t days,
                                const std::string& tag, bool showBusy);
    // Market breadth: the count reply rebuilds `upDowns` (150); the list
    // (151) and trend-line (152) replies complete its buckets. A reply
    // without its twelve labels and twelve values changes nothing and
    // reports 9049.
    bool RequestUpDownCount(bool showBusy, const std::string& tag);
    bool RequestUpDownList(bool showBusy, const std::string& tag);
    bool RequestUpDownTrendline(const std::string& tag, bool showBusy);

    // -- data-set, broker, symbol-list and holdings requests
    class TreasurySharesData;
    // Messages: (result code, extra); the extra is 0 unless said.
    static constexpr int32_t kSeasonDividendMessage = 164;
    static constexpr int32_t kEtfDividendMessage = 165;
    static constexpr int32_t kIndicatorDataMessage = 166;
    static constexpr int32_t kSupervisorMessage = 168;
    static constexpr int32_t kCapitalExpenditureMessage = 169;
    static constexpr int32_t kBasicDataMessage = 170;
    static constexpr int32_t kPerformanceMessage = 224;
    static constexpr int32_t kPerformanceSumMessage = 225; // extra 2
    static constexpr int32_t kMonthlyRevenueMessage = 226;
    static constexpr int32_t kShareHoldingDistributionMessage = 227;
    static constexpr int32_t kShareHoldersMessage = 228; // extra 1 major holders, 2 insiders
    static constexpr int32_t kShareHoldingStakingMessage = 229;
    static constexpr int32_t kTxfChipsMessage = 234;
    static constexpr int32_t kNetProfileMessage = 235;
    static constexpr int32_t kBrokerTop15Message = 230;
    static constexpr int32_t kBrokerDailyMessage = 232;
    static constexpr int32_t kBrokerLatestTop10Message = 233;
    static constexpr int32_t kGroupSharesSymbolsMessage = 106;
    static constexpr int32_t kConceptSymbolsMessage = 107;
    static constexpr int32_t kConceptsMessage = 238;
    static constexpr int32_t kGroupSharesMessage = 239;
    static constexpr int32_t kWarrantsMessage = 244;
    static constexpr int32_t kWarrantMoneyFlowMessage = 245;
    static constexpr int32_t kEtfListMessage = 246;
    static constexpr int32_t kEtfEquitiesMessage = 248;
    static constexpr int32_t kMarketCorporateSeriesMessage = 159; // extra: the series number, -1 for none
    static constexpr int32_t kTreasurySharesMessage = 197;
    static constexpr int32_t kNetSellBuyInSharesMessage = 236;
    static constexpr int32_t kNetSellBuyInShares2Message = 237;
    static constexpr int32_t kEtfShareHoldingMessage = 242;
    static constexpr int32_t kStockFundHoldingsMessage = 243;
    static constexpr int32_t kStrategySetAMessage = 247;
    static constexpr int32_t kStrategySetBMessage = 249;
    // Symbol lists 267 to 277 in the order of the operations below; the
    // cowbear types "206" and "202" post 278 and 279.
    static constexpr int32_t kSectorMoneyFlowLongMessage = 267;
    static constexpr int32_t kSectorMoneyFlowShortMessage = 268;
    static constexpr int32_t kStrongStocksMessage = 269;
    static constexpr int32_t kWeakStocksMessage = 270;
    static constexpr int32_t kTaiexLongMessage = 271;
    static constexpr int32_t kTaiexShortMessage = 272;
    static constexpr int32_t kTechLongMessage = 273;
    static constexpr int32_t kTpexVolumeLongMessage = 274;
    static constexpr int32_t kTpexVolumeShortMessage = 275;
    static constexpr int32_t kVolumeKeltnerLongMessage = 276;
    static constexpr int32_t kVolumeKeltnerShortMessage = 277;
    static constexpr int32_t kCowbear206Message = 278;
    static constexpr int32_t kCowbear202Message = 279;
    static constexpr int kMarketCorporateSeriesCount = 4; // "Y9999", "GB999", "X9999", "Z9999"

    // Every request returns false and sends nothing while `dataToken` is
    // empty, for an empty symbol where one is needed, or when its address
    // would be longer than the data-center limit; otherwise what SendRequest
    // returns. Path segments are percent-encoded. A reply that fails keeps
    // what it would replace and posts its message with the code; an empty
    // body reports 0 and keeps it too. Lists are capped at the reply-row
    // limit.
    //
    // Per-stock data sets: each reply replaces its list, keyed by the symbol.
    bool RequestBasicData(const std::string& symbol, int32_t count, bool showBusy, const std::string& tag);
    bool RequestPerformance(const std::string& symbol, int32_t count, bool showBusy, const std::string& tag);
    bool RequestPerformanceSum(const std::string& symbol, int32_t count, bool showBusy, const std::string& tag);
    bool RequestMonthlyRevenue(const std::string& symbol, int32_t count, bool showBusy, const std::string& tag);
    bool RequestSeasonDividend(const std::string& symbol, int32_t count, bool showBusy, const std::string& tag);
    bool RequestEtfDividend(const std::string& symbol, int32_t count, const std::string& tag, bool showBusy);
    bool RequestSupervisorData(const std::string& symbol, int32_t count, bool showBusy, const std::string& tag);
    bool RequestCapitalExpenditure(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestShareHoldingDistribution(const std::string& symbol, int32_t count, bool showBusy,
                                         const std::string& tag);
    // Major holders rebuild `shareHolders`; the insider set merges into it
    // by holder (a list keyed by another symbol is rebuilt instead).
    bool RequestShareHoldersPrimary(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestShareHolders(const std::string& symbol, bool showBusy, const std::string& tag);
    // Pledges of one stock: a reply for another stock than the list's key
    // replaces the list; the message goes to the manager that asked.
    bool RequestShareHoldingStaking(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestIndicatorData(const std::string& symbol, int32_t count, bool showBusy, const std::string& tag);
    bool RequestNetProfile(const std::string& symbol, int32_t count, bool showBusy, const std::string& tag);
    // Index-future institutional positions; the key stays empty.
    bool RequestTXFChips(int32_t count, bool showBusy, const std::string& tag);

    // Broker figures (POST without a body). The top 15 fill the period's pair
    // of `brokerTopTable`; the daily rows its `daily`; the latest top 10 the
    // first two lists of `brokerRankings`.
    bool RequestBrokerBuySellTop15(const std::string& symbol, int32_t days, const std::string& startDate,
                                   const std::string& endDate, bool showBusy, const std::string& tag);
    bool RequestBrokerDaily(const std::string& brokerId, const std::string& symbol, const std::string& startDate,
                            const std::string& endDate, bool showBusy, const std::string& tag);
    bool RequestBrokerLatestTop10(const std::string& brokerId, bool showBusy, const std::string& tag);

    // Product symbol lists: each reply replaces its sequence; the taiex and
    // tech lists also rewrite `stockListSymbols` (joined by ","). The TPEx
    // volume lists then ask for their Keltner list.
    bool RequestSectorMoneyFlowLong(const std::string& tag, bool showBusy);
    bool RequestSectorMoneyFlowShort(const std::string& tag, bool showBusy);
    bool RequestStrongStocks(const std::string& tag, bool showBusy);
    bool RequestWeakStocks(const std::string& tag, bool showBusy);
    bool RequestTaiexLong(const std::string& tag, bool showBusy);
    bool RequestTaiexShort(const std::string& tag, bool showBusy);
    bool RequestTechLong(const std::string& tag, bool showBusy);
    bool RequestTpexRankingVolumeLong(const std::string& tag, bool showBusy);
    bool RequestTpexRankingVolumeShort(const std::string& tag, bool showBusy);
    bool RequestVolumeKeltnerLong(const std::string& tag, bool showBusy);
    bool RequestVolumeKeltnerShort(const std::string& tag, bool showBusy);
    // Only the types "206" and "202" name a sequence and a message; a reply
    // for any other type changes nothing and posts no list message.
    bool RequestCowbearTypes(const std::string& type, const std::string& tag, bool showBusy);

    // Business groups and concepts, their member stocks (names
    // percent-encoded), the ETF list and constituents, the warrants of a
    // stock (keyed by it) and the warrant money flow.
    bool RequestGroupShares(const std::string& tag, bool showBusy);
    bool RequestConcepts(const std::string& tag, bool showBusy);
    bool RequestGroupSharesSymbols(const std::string& group, const std::string& tag, bool showBusy);
    bool RequestConceptSymbols(const std::string& concept, const std::string& tag, bool showBusy);
    bool RequestEtfList(const std::string& tag, bool showBusy);
    bool RequestEtfEquities(const std::string& etfId, const std::string& tag, bool showBusy);
    bool RequestWarrants(const std::string& symbol, const std::string& tag, bool showBusy);
    bool RequestWarrantMoneyFlow(const std::string& tag, bool showBusy);

    // Institutional figures of an index symbol ("Y9999", "GB999", "X9999",
    // "Z9999") into its series; another symbol changes no series (159, -1).
    bool RequestMarketCorporateData(const std::string& symbol, int32_t count, bool showBusy, const std::string& tag);
    // Net buy/sell sets split by the side cell ("B", "S"; other rows dropped).
    bool RequestNetSellBuyInShares(bool showBusy, const std::string& tag);
    bool RequestNetSellBuyInShares2(bool showBusy, const std::string& tag);
    bool RequestTreasuryShares(bool showBusy, const std::string& tag);
    // The two strategy sets into `strategySetA` and `strategySetB`.
    bool RequestStrategyStocks10030b(const std::string& tag, bool showBusy);
    bool RequestStrategyStocks10031b(const std::string& tag, bool showBusy);
    // An ETF's holdings, keyed by the ETF; the funds holding a stock, keyed
    // by it, only the rows of the first row's period.
    bool RequestEtfShareHolding(const std::string& symbol, int32_t count, const std::string& tag, bool showBusy);
    bool RequestStockFundHoldings(const std::string& symbol, int32_t count, const std::string& tag, bool showBusy);


    RecordList<BasicData> basics;
    RecordList<PerformanceData> performance;
    RecordList<PerformanceSumData> performanceSums;
    RecordList<MonthlyRevenue> monthlyRevenues;
    RecordList<SeasonDividendData> seasonDividends;
    RecordList<ETF_DividendData> etfDividends;
    RecordList<SupervisorData> supervisors;
    RecordList<CapitalExpenditure> capitalExpenditures;
    RecordList<ShareHoldingDistribution> shareHoldingDistributions;
    RecordList<ShareHolder> shareHolders;
    RecordList<ShareHoldingStaking> shareHoldingStakings;
    RecordList<IndicatorData> indicators;
    RecordList<TXFChipsData> txfChips;
    RecordList<NetProfileData> netProfiles;
    RecordList<IndustryDistrib> groupShares; // business groups (kind 4)
    RecordList<IndustryDistrib> concepts; // concept sectors (kind 5)
    RecordList<EtfStock> etfStocks;
    RecordList<EtfEquity> etfEquities;
    RecordList<WarrantData> warrants;
    RecordList<WarrantFundsFlowData> warrantMoneyFlows;
    RecordList<MarketCorporateData> marketCorporateSeries[kMarketCorporateSeriesCount];
    RecordList<NetSellBuyInShares> netBuyInShares;
    RecordList<NetSellBuyInShares> netSellInShares;
    RecordList<NetSellBuyInShares> netBuyInShares2;
    RecordList<NetSellBuyInShares> netSellInShares2;
    RecordList<TreasurySharesData> treasuryShares;
    RecordList<ETF_ShareHolding> etfShareHoldings;
    RecordList<StockFundHoldings> stockFundHoldings;
    // Symbol sequences in reply order (frame thread only, no lock).
    std::vector<std::string> sectorMoneyFlowLongSymbols;
    std::vector<std::string> sectorMoneyFlowShortSymbols;
    std::vector<std::string> strongStockSymbols;
    std::vector<std::string> weakStockSymbols;
    std::vector<std::string> taiexLongSymbols;
    std::vector<std::string> taiexShortSymbols;
    std::vector<std::string> techLongSymbols;
    std::vector<std::string> tpexVolumeLongSymbols;
    std::vector<std::string> tpexVolumeShortSymbols;
    std::vector<std::string> volumeKeltnerLongSymbols;
    std::vector<std::string> volumeKeltnerShortSymbols;
    std::vector<std::string> cowbearType206Symbols;
    std::vector<std::string> cowbearType202Symbols;

    // -- account, media and watch-list requests
    // Reply messages (first value the result code, second 0 unless noted).
    static constexpr int32_t kRegisterMessage = 79;
    static constexpr int32_t kCheckAccountMessage = 80;
    static constexpr int32_t kMobileDeviceMessage = 81;
    static constexpr int32_t kVersionMessage = 83; // second value: the update level
    static constexpr int32_t kFeedbackMessage = 86;
    static constexpr int32_t kUpdateListMessage = 87;
    static constexpr int32_t kResearchUrlMessage = 95;
    static constexpr int32_t kGroupCoursesMessage = 97; // failures only
    static constexpr int32_t kDailyResearchMessage = 98;
    static constexpr int32_t kDownloadGroupsMessage = 99;
    static constexpr int32_t kUploadGroupsMessage = 102;
    static constexpr int32_t kMediaCategoriesMessage = 115;
    static constexpr int32_t kMediaListMessage = 116;
    static constexpr int32_t kSmsCodeMessage = 124;
    static constexpr int32_t kChangePasswordMessage = 127;
    static constexpr int32_t kResetPasswordMessage = 128;
    // Update levels of the version check: 1 optional, 2 and 3 forced.
    static constexpr int32_t kOptionalUpdate = 1;
    static constexpr int32_t kForcedUpdate = 2;
    // The research type that names one research note.
    static constexpr int32_t kResearchNoteType = 4;
    // The name sign-up sends when the caller has no member name.
    static constexpr const char* kDefaultMemberName = "test";

    // Account requests: one member-service request each, answered by its
    // message with the server's result.
    bool CheckAccount(const std::string& account, const std::string& tag);
    // Sign-up; on success it signs the new member in with `pwd1` before
    // posting its message. `name` is the member's own name when the caller
    // has one.
    bool Register(const std::string& account, const std::string& mobile, const std::string& pwd1,
                  const std::string& pwd2, const std::string& code, const std::string& tag,
                  const std::string& name = std::string());
    bool RequestSmsCode(const std::string& mobile, int32_t codeType, const std::string& tag);
    bool ChangePassword(const std::string& pwd1, const std::string& pwd2, const std::string& tag);
    bool ResetPassword(const std::string& account, const std::string& tag);
    // Always asks with the product id of the profile edition; the reply sets
    // `submitVersion` and posts the update level.
    bool CheckVersion(const std::string& tag);
    // 0 none, +1 when `running` is older than "currentVersion", +2 when older
    // than "updateVersion".
    static int32_t UpdateLevel(DataNode& reply, const std::string& running);
    // The update history (a JSON array) from the product's file server into
    // `updateListText`; a failed download or an empty body (9037) keeps the
    // text.
    bool RequestUpdateList();
    std::string updateListText;
    // Its shape, for reading it: a note a release, a few members a note.
    static constexpr size_t kUpdateNotes = 1000;
    static constexpr size_t kUpdateNoteCells = 16;

    // Media categories, each owning the items loaded for it page by page.
    bool RequestMediaCategories(const std::string& tag, bool showBusy);
    // False without sending when no category has that id; a page already
    // loaded answers at once with kMediaListMessage and 0, and false.
    bool RequestMediaList(const std::string& categoryId, int32_t page, int32_t pageSize,
                          const std::string& keyword, const std::string& tag, bool showBusy);
    // What feedback tells about the machine; the application shell installs
    // the platform's answers. Unset: empty texts. Frame thread only.
    struct DeviceTexts {
        std::function<std::string()> model;
        std::function<std::string()> osVersion;
    };
    static DeviceTexts& Device();
    virtual bool SendFeedback(int32_t type, const std::string& content, const std::string& receiver,
                              const std::string& subject, const std::string& tag);
    virtual bool SendMobileDevice(const std::string& mobile);
    bool RequestResearchUrl(int32_t type, const std::string& researchId, const std::string& tag, bool showBusy);
    bool RequestGroupCourses(const std::string& tag, bool showBusy);
    bool RequestDailyResearch(const std::string& courseGroupId, const std::string& tag, bool showBusy);
    // False without sending while `groupCourseId` is empty. Pages accumulate;
    // a page that arrives again replaces its own records.
    bool RequestDailyResearchPage(int32_t page, int32_t pageSize, const std::string& keyword,
                                  const std::string& tag, bool showBusy);
    RecordList<InformationCategory> mediaCategories;
    RecordList<TorvaneDaily> dailyResearch;

    // Watch-list groups on the member service: the download replaces
    // `watchlistGroups`, the upload sends a pool text unchanged.
    bool DownloadWatchlistGroups(const std::string& tag, bool showBusy);
    bool UploadWatchlistGroups(const std::string& poolText, bool showBusy, const std::string& tag);
    // The pool text {"pool":[{"name","id","sort","stockList":[{"stock_no","sort"}]}]}
    // of the groups, written with the JSON writer.
    static std::string WriteStockPool(const RecordList<StockGroup>& groups);

    // -- service tokens, discipline, Voxa, bond strategy
    // The token services that hand out a bearer token for an application id
    // and secret from the settings (the trade-state and data-center tokens
    // have flows of their own). Each has its own token and its own pending
    // flag; `serviceTokenPending` says whether any of them is out.
    enum ServiceTokenKind : int32_t {
        DisciplineService = 0,
        VoxaService = 1,
        BondStrategyService = 2,
        LecturerService = 3,
        kServiceTokenKinds = 4,
    };
    // UI messages of the token replies, by kind.
    static constexpr int32_t kDisciplineTokenMessage = 250;
    static constexpr int32_t kVoxaTokenMessage = 280;
    static constexpr int32_t kBondStrategyTokenMessage = 315;
    static constexpr int32_t kLecturerTokenMessage = 322;

    // POST base + "auth" with the plain fields "appId" and "appSecret" of the
    // service, always with the busy indicator. Every call sends, whatever the
    // stored token. The reply stores a present "token" in the service's token
    // (an absent one keeps the old token), clears the service's pending flag
    // and posts the service's message with the result code.
    bool RequestServiceToken(ServiceTokenKind kind, const std::string& tag);
    bool RequestDisciplineToken(const std::string& tag);
    bool RequestVoxaToken(const std::string& tag);
    bool RequestBondStrategyToken(const std::string& tag);
    bool IsServiceTokenPending(ServiceTokenKind kind) const;
    // `serviceTokenPending` from the services' own flags.
    void UpdateServiceTokenPending();
    // The stored token of a service (empty when none).
    std::string& ServiceToken(ServiceTokenKind kind);

    // The common request of a token service: false, sending nothing, while
    // the service's token is empty; otherwise a POST to the service base +
    // `path` (its arguments already percent-encoded) with the bearer header,
    // the tag, the carried texts, the extra and, when `jsonBody` is given,
    // that JSON body. `onReply` runs on the reply with the data center the
    // request reached.
    using ServiceReplyFunction = void (*)(GameCenter& center, class HTTPRequest* request);
    bool SendServiceRequest(ServiceTokenKind kind, const std::string& path, const std::string& tag, bool showBusy,
                            const std::vector<std::string>& carried, int32_t extra, const std::string* jsonBody,
                            ServiceReplyFunction onReply);

    // Discipline service.
    bool RequestLogicStrategy(const std::string& strategyId, bool showBusy, const std::string& tag);
    bool RequestLogicHistory(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestLogicStrategyHistory(const std::string& strategyId, int32_t days, bool showBusy,
                                     const std::string& tag);
    bool RequestTodayStrategy(const std::string& strategyId, bool showBusy, const std::string& tag);
    bool RequestLogicHighLow(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestLogicHighLowMatch(const std::vector<std::string>& symbols, bool showBusy);

    // Voxa strategy service: EMA, strategy matches, long/short. The symbols
    // texts are the inside of a JSON array of symbols ("\"2330\",\"2317\"");
    // a text that is no such list is refused.
    bool RequestEma23(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestEma30Min(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestEma5Min(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestStrategy0905Match(const std::string& symbols, bool showBusy, const std::string& tag);
    bool RequestLongShortSymbolMatch(const std::string& symbols, bool showBusy, const std::string& tag);
    bool RequestStrategyHistory(const std::string& symbol, const std::string& strategyId, bool showBusy,
                                const std::string& tag);
    bool RequestLongShortHistoryBySymbol(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestLongShortState(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestStrategyHistoryToday(const std::string& strategyId, bool showBusy, const std::string& tag,
                                     int32_t extra);
    bool RequestLongShortList(const std::string& strategyId, bool showBusy, const std::string& tag, int32_t extra);
    bool RequestLongShortHistory(const std::string& strategyId, bool showBusy, const std::string& tag);
    // Whether a strategy-history record passes the up/down multiple filter.
    bool PassesMultipleFilter(const StrategyHistory& record) const;

    // Voxa cowbear and joker requests.
    bool RequestCowbearHistory(const std::string& symbol, bool today, bool showBusy, const std::string& tag);
    bool RequestCowbearTypeHistory(const std::string& strategyId, bool useMultiples, bool showBusy,
                                   const std::string& tag, int32_t extra);
    bool RequestCowbearHistoryByType(const std::string& strategyId, bool useMultiples, bool showBusy,
                                     const std::string& tag);
    // `json` must be a JSON object; anything else is refused.
    bool RequestCowbearMatch(const std::string& json, bool keepText, bool showBusy, const std::string& tag);
    bool RequestCowbearKLine(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestJokerMatch(const std::string& symbols, bool showBusy, const std::string& tag);
    bool RequestJokerHistory(const std::string& symbol, const std::string& strategyId, bool showBusy,
                             const std::string& tag);
    bool RequestJokerStrategyHistory(const std::string& strategyId, bool showBusy, const std::string& tag);
    bool RequestJokerHistoryToday(const std::string& strategyId, bool showBusy, const std::string& tag);
    // The multiples query: "down_m=" D ["&today=" Y/N] "&up_m=" U, each
    // multiple written with text 9 when it is used and above 0, else 0.1.
    std::string MultiplesQuery(bool useMultiples, const bool* today) const;

    // Bond-strategy service.
    bool RequestBondStrategies(const std::string& strategyId, const std::string& tag, bool showBusy);
    bool RequestBondStrategy(const std::string& strategyId, const std::string& tag, bool showBusy);
    bool RequestBrokerStrategy(const std::string& strategyId, const std::string& tag, bool showBusy);
    // The main-force over-buy lists of the two fixed broker strategies.
    bool RequestBrokerStrategyD101(const std::string& tag, bool showBusy);
    bool RequestBrokerStrategyD102(const std::string& tag, bool showBusy);

    bool serviceTokenOut[kServiceTokenKinds] {};
    RecordList<HighLow> highLowBySymbol;
    RecordList<HighLow> highLowMatches;
    RecordList<HighLow> cowbearKLine;
    RecordList<EmaData> ema23Series;
    RecordList<EmaData> ema5MinSeries;
    RecordList<EmaData> ema30MinSeries;
    RecordList<ShortSellBuyLog> shortBuySellLogs;
    // Match queues: plain values, written by replies, read by screens.
    std::vector<struct StrategyMatchEntry> strategy0905Matches;
    std::vector<struct StrategyMatchEntry> jokerMatches;
    std::vector<RefPtr<MatchLongShort>> longShortSymbolMatches; // each its own record
    std::string cowbearMatchText; // always an object with "data"
    RecordList<ConvertibleBond> convertibleBonds;
    RecordList<ConvertibleBondStrategy> bondStrategies;
    // The strategy opened last; none until the first strategy reply.
    RefPtr<ConvertibleBondStrategy> bondStrategy;
    RecordList<MainforceOverBuyInShares> brokerStrategyD101;
    RecordList<MainforceOverBuyInShares> brokerStrategyD102;


    // -- partner, Kortiva, lecturer, stock selection, trading
    // Partner signals (enciphered request, plain reply). The caller's id and
    // integer extra of the stock lists come back with message 257.
    bool RequestPlenStockList(const std::string& id, bool showBusy, const std::string& tag, int32_t extra);
    bool RequestPlenPoolStocks(const std::string& id, bool showBusy, const std::string& tag, int32_t extra);
    bool RequestPlenStocks118(bool showBusy, const std::string& tag, int32_t extra);
    bool RequestEnergySurge(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestEnergySurgeFeed(const std::string& tag);
    bool RequestTreasureStocks(bool showBusy, const std::string& tag);
    bool RequestTreasureStocks121(bool showBusy, const std::string& tag);
    bool RequestTreasureStocks122(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestVolumeAverage(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestPlenCompare(const std::string& symbol, bool showBusy, const std::string& tag);
    bool RequestPlenCompare130(const std::string& symbol, bool showBusy, const std::string& tag);
    bool LoadPlenTactics(bool showBusy);
    // `tactics`: the JSON array of the member's saved tactics.
    bool SavePlenTactics(const std::string& tactics, bool showBusy);

    // Industry analysis (Kortiva) and the lecturer's token service.
    bool RequestKortivaStocks(const std::string& requestId, const std::string& tag, bool showBusy);
    bool RequestKortivaHistory(const std::string& stockNo, const std::string& tag, bool showBusy);
    bool RequestLecturerToken(const std::string& tag);
    bool RequestBondOverall(const std::string& tag, bool showBusy);
    bool RequestLecturerToday(const std::string& strategyId, const std::string& tag, bool showBusy);

    // Stock selection (Altavo).
    bool RequestSurpriseIndex(bool showBusy);
    bool RequestQuomConditions(bool showBusy, const std::string& tag);
    bool RequestQuomTactics(bool showBusy, const std::string& tag);
    bool SaveQuomTactics(const std::string& tacticsId, const std::string& tacticsName, const std::string& condition,
                         bool showBusy, const std::string& tag);
    bool DeleteQuomTactics(const std::string& tacticsId, bool showBusy, const std::string& tag);
    bool RunQuomTactics(const std::string& tacticsId, bool showBusy, const std::string& tag);
    bool RequestQuomStocks(const std::string& requestId, bool showBusy, const std::string& tag);
    bool RequestQuomHistory(int32_t type, const std::string& stockNo, bool showBusy, const std::string& tag);
    bool RequestQuomStockHistory(const std::string& stockNo, bool showBusy, const std::string& tag);
    bool RequestQuomStock(const std::string& stockNo, bool showBusy);
    bool RequestQuomStockText(bool showBusy, const std::string& tag);
    bool RequestQuomCompare(const std::string& stockNo, bool showBusy, const std::string& tag);
    bool RequestQuomReportUrl(const std::string& stockNo, bool showBusy, const std::string& tag);
    bool RequestQuomRanking(const std::string& stockNo, bool showBusy, const std::string& tag);
    bool RequestQuomList99(bool showBusy, const std::string& tag);
    bool RequestQuomList100(bool showBusy, const std::string& tag);

    // Trading: back office and trade state.
    bool RequestInventoryPools(bool showBusy, const std::string& tag);
    bool RequestInventory(bool showBusy, const std::string& tag);
    bool PlaceOrder(const std::string& fn, const std::string& bs, const std::string& ex, const std::string& ot,
                    const std::string& stockCode, float price, int32_t quantity, const std::string& tif, int32_t tot,
                    const std::string& oid, bool showBusy, const std::string& tag);
    bool RequestTransactions(bool showBusy, const std::string& tag);
    bool RequestTradeStateToken(bool showBusy, const std::string& tag);
    bool RequestAccountState(bool showBusy, const std::string& tag);

    // Lists and texts these replies fill.
    std::vector<std::string> volumeAverages;
    RecordList<CompareData> compareSeries1;
    RecordList<CompareData> compareSeries2;
    RecordList<ConvertibleBond_ZW> zwBondOverall;
    RecordList<QuomExponentSurpriseIndex> quomSurpriseIndexes;
    RecordList<QuomCompareData> quomCompares;
    RecordList<InventoryData> inventory;
    // Trading: the day's order acknowledgements (the newest few hundred), the
    // day's requests and the orders of the last account state.
    RecordList<RequestCheck> orderChecks;
    RecordList<Requests> orderRequests;
    RecordList<OrderData> orders;
    bool tradeStateTokenPending { false };

private:
    // Both pairs 0, no exclusion, multiples 0, seven long/short days.
    void ResetStrategyFilters();
    // Product id, course page and filter defaults of `edition`.
    void ApplyEditionDefaults();
    // A center going away is no longer the one whose list a reply rewrote.
    static void ForgetSymbolListRewrite(const GameCenter* center);
};
