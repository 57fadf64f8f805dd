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
    // -- records: rankings, shareholding, price-volume, indicators, financial statements
    // -- records: information, media, research
    // -- records: convertible bonds, service records
    // -- records: partner, stock selection, orders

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
    // https://..., or http:// to 127.0.0.1, localhost or [::1].
    static bool IsEnvelopeTransport(const std::string& url);
    // Reply parsers: each posts 361 (0) first, then turns the reply into
    // `out` and a result code; true only with code 0. A failed transfer
    // gives 9039 offline, else its HTTP status from 400 to 500, else the
    // parser's own code, and leaves `out` untouched.
    virtual bool ParseResultReply(HTTPRequest* request, DataNode& out, int& code);
    virtual bool ParseEncryptedReply(HTTPRequest* request, DataNode& out, int& code);
    virtual bool ParseQuotedResultReply(HTTPRequest* request, DataNode& out, int& code);
    virtual bool ParseServiceReply(HTTPRequest* request, DataNode& out, int& code);
    virtual bool ParseDataCenterReply(HTTPRequest* request, DataNode& out, int& code);
    virtual bool ParseWrappedReply(HTTPRequest* request, DataNode& out, int& code);
    virtual bool ParsePlainResultReply(HTTPRequest* request, DataNode& out, int& code);

    // The reply callback of a request: `handler` runs with this data center
    // and the finished request on the frame thread; a reply that arrives
    // after the data center is gone is dropped.
    using ReplyHandler = std::function<void(GameCenter& center, HTTPRequest* request)>;
    void SetReplyHandler(HTTPRequest* request, ReplyHandler handler);
    // Posts a request's own message: (id, code, the request's extra value,
    // the manager that sent it); managerId -1 reaches every manager.
    static void PostReply(int32_t messageId, int32_t code, const HTTPRequest* request);
    static void PostReply(int32_t messageId, int32_t code, const HTTPRequest* request, int32_t managerId);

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
    // Posts 361 (0) and handles a failed transfer; true when it failed.
    bool TransportFailed(HTTPRequest* request, int failedCode, int& code);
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
    // symbol (the screen sets it before asking).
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

    // -- trade details, minute bars, news, calendars, match lists

    // -- rankings, sectors, price-volume

    // -- data-set, broker, symbol-list and holdings requests

    // -- account, media and watch-list requests

    // -- service tokens, discipline, Voxa, bond strategy

    // -- partner, Kortiva, lecturer, stock selection, trading

private:
    // Both pairs 0, no exclusion, multiples 0, seven long/short days.
    void ResetStrategyFilters();
    // Product id, course page and filter defaults of `edition`.
    void ApplyEditionDefaults();
};
