#include "datacenter/GameCenter.h"

#include "datacenter/marketdata/DataCenterConventions.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/documents/DataNode.h"
#include "net/HTTPRequest.h"

#include <string>

using namespace datacenter;

namespace {

constexpr const char* kDailySet = "BU1-10001a";
constexpr const char* kWeeklySet = "BU1-12181a";
constexpr const char* kMonthlySet = "BU1-12179a";
constexpr const char* kDailyCandleSet = "BU1-10021a";
constexpr const char* kWeeklyCandleSet = "BU1-10023a";
constexpr const char* kMonthlyCandleSet = "BU1-10024a";

// Destinations of injected K-lines (display texts), by period.
constexpr int32_t kDailyKLineText = 3202;
constexpr int32_t kWeeklyKLineText = 3203;
constexpr int32_t kMonthlyKLineText = 3204;

// One period of the stock and index K-lines.
struct Period {
    int32_t number;
    const char* set;
    int32_t destination;
    size_t cells;
    void (GameCenter::CandleChartData::*parse)(const DataNode&);
};
using Bar = GameCenter::CandleChartData;
constexpr Period kDaily { GameCenter::kDailyPeriod, kDailySet, kDailyKLineText, Bar::kDailyCells,
                          &Bar::ParseDailyRow };
constexpr Period kWeekly { GameCenter::kWeeklyPeriod, kWeeklySet, kWeeklyKLineText, Bar::kWeeklyCells,
                           &Bar::ParseWeeklyRow };
constexpr Period kMonthly { GameCenter::kMonthlyPeriod, kMonthlySet, kMonthlyKLineText, Bar::kMonthlyCells,
                            &Bar::ParseMonthlyRow };

// The K-line request of one period: symbol and the to-feed flag carried.
RefPtr<HTTPRequest> NewKLineRequest(const GameCenter& center, const Period& period, const std::string& symbol,
                                    int32_t count, bool toFeed, const std::string& tag)
{
    std::string path;
    if (symbol.empty() || !DataSetPath(period.set, symbol, count, path))
        return RefPtr<HTTPRequest>();
    RefPtr<HTTPRequest> request = NewRequest(center, path, true);
    if (!request)
        return request;
    ExpectRows(*request, count, period.cells);
    request->tag = tag;
    request->userTexts = { symbol, toFeed ? kToFeed : kToList };
    request->userValue = period.number;
    return request;
}

template<typename T>
using ListOf = RecordList<T> GameCenter::*;

// Stores into the list (keyed by the symbol when `keyed`) or injects, as the
// carried flag says; then posts `message`. `T` is the bar class; the period's
// row parser is virtual, so index bars read their own weekly and monthly rows.
template<typename T>
void KLineReply(GameCenter& center, HTTPRequest* reply, ListOf<T> list, const Period& period, bool keyed,
                int32_t message)
{
    DataNode root;
    int code = -1;
    if (center.ParseDataCenterReply(reply, root, code)) {
        auto parse = [&period](T& bar, DataNode& row) {
            GameCenter::CandleChartData& base = bar;
            (base.*period.parse)(row);
        };
        if (CarriedText(reply, 1) == kToList)
            Refill(center.*list, root, keyed ? &CarriedText(reply, 0) : nullptr, true, parse);
        else
            Inject<T>(root, reply, period.destination, parse);
    }
    GameCenter::PostReply(message, code, reply);
}

bool SendStockKLine(GameCenter& center, const Period& period, ListOf<GameCenter::CandleChartData> list,
                    const std::string& symbol, int32_t count, bool showBusy, bool toFeed, const std::string& tag)
{
    RefPtr<HTTPRequest> request = NewKLineRequest(center, period, symbol, count, toFeed, tag);
    if (!request)
        return false;
    center.SetReplyHandler(request.Get(), [list, &period](GameCenter& c, HTTPRequest* reply) {
        KLineReply(c, reply, list, period, true, GameCenter::kKLineMessage);
    });
    return center.SendRequest(request.Get(), showBusy);
}

bool SendMarketKLine(GameCenter& center, const Period& period, ListOf<GameCenter::MarketChartData> list,
                     const std::string& symbol, int32_t count, bool showBusy, bool toFeed, const std::string& tag,
                     bool keyCheck)
{
    RefPtr<HTTPRequest> request = NewKLineRequest(center, period, symbol, count, toFeed, tag);
    if (!request)
        return false;
    center.SetReplyHandler(request.Get(), [list, &period, keyCheck](GameCenter& c, HTTPRequest* reply) {
        if (keyCheck && !KeyStillMatches(c.*list, reply))
            return;
        // Every taken reply keys the list by the symbol it answers, so a
        // screen can tell a late reply for another index from its own.
        KLineReply(c, reply, list, period, true, GameCenter::kMarketKLineMessage);
    });
    return center.SendRequest(request.Get(), showBusy);
}

// A candle request: symbol and count, nothing carried. The daily candle
// address is limited as a whole, the others by their path.
bool SendCandles(GameCenter& center, const char* set, int32_t period, ListOf<GameCenter::CandleData> list,
                 const std::string& symbol, int32_t count, bool showBusy, const std::string& tag)
{
    std::string path;
    const bool pathFits = DataSetPath(set, symbol, count, path);
    const bool wholeAddress = period == GameCenter::kDailyPeriod;
    if (!pathFits && !wholeAddress)
        return false;
    RefPtr<HTTPRequest> request = NewRequest(center, path, true, wholeAddress ? kAddressLimit : std::string::npos);
    if (!request)
        return false;
    ExpectRows(*request, count, GameCenter::CandleData::kCells);
    request->tag = tag;
    request->userValue = period;
    center.SetReplyHandler(request.Get(), [list](GameCenter& c, HTTPRequest* reply) {
        DataNode root;
        int code = -1;
        if (c.ParseDataCenterReply(reply, root, code))
            Refill(c.*list, root, nullptr, true, [](GameCenter::CandleData& bar, DataNode& row) { bar.ParseRow(row); });
        GameCenter::PostReply(GameCenter::kCandlesMessage, code, reply);
    });
    return center.SendRequest(request.Get(), showBusy);
}

} // namespace

bool GameCenter::RequestDailyKLine(const std::string& symbol, int32_t count, bool showBusy, bool toFeed,
                                   const std::string& tag)
{
    return SendStockKLine(*this, kDaily, &GameCenter::dailyKLine, symbol, count, showBusy, toFeed, tag);
}

bool GameCenter::RequestWeeklyKLine(const std::string& symbol, int32_t count, bool showBusy, bool toFeed,
                                    const std::string& tag)
{
    return SendStockKLine(*this, kWeekly, &GameCenter::weeklyKLine, symbol, count, showBusy, toFeed, tag);
}

bool GameCenter::RequestMonthlyKLine(const std::string& symbol, int32_t count, bool showBusy, bool toFeed,
                                     const std::string& tag)
{
    return SendStockKLine(*this, kMonthly, &GameCenter::monthlyKLine, symbol, count, showBusy, toFeed, tag);
}

bool GameCenter::RequestMarketDailyKLine(const std::string& symbol, int32_t count, bool showBusy, bool toFeed,
                                         const std::string& tag)
{
    return SendMarketKLine(*this, kDaily, &GameCenter::marketDailyKLine, symbol, count, showBusy, toFeed, tag, true);
}

bool GameCenter::RequestMarketWeeklyKLine(const std::string& symbol, int32_t count, bool showBusy, bool toFeed,
                                          const std::string& tag)
{
    return SendMarketKLine(*this, kWeekly, &GameCenter::marketWeeklyKLine, symbol, count, showBusy, toFeed, tag, false);
}

bool GameCenter::RequestMarketMonthlyKLine(const std::string& symbol, int32_t count, bool showBusy, bool toFeed,
                                           const std::string& tag)
{
    return SendMarketKLine(*this, kMonthly, &GameCenter::marketMonthlyKLine, symbol, count, showBusy, toFeed, tag, false);
}

bool GameCenter::RequestDailyCandles(const std::string& symbol, int32_t count, bool showBusy, const std::string& tag)
{
    return SendCandles(*this, kDailyCandleSet, kDailyPeriod, &GameCenter::dailyCandles, symbol, count, showBusy, tag);
}

bool GameCenter::RequestWeeklyCandles(const std::string& symbol, int32_t count, bool showBusy,
                                      const std::string& tag)
{
    return SendCandles(*this, kWeeklyCandleSet, kWeeklyPeriod, &GameCenter::weeklyCandles, symbol, count, showBusy, tag);
}

bool GameCenter::RequestMonthlyCandles(const std::string& symbol, int32_t count, bool showBusy)
{
    return SendCandles(*this, kMonthlyCandleSet, kMonthlyPeriod, &GameCenter::monthlyCandles, symbol, count, showBusy,
                       std::string());
}

bool GameCenter::RequestBondKLine(const std::string& symbol, int32_t count, bool showBusy, const std::string& tag)
{
    std::string path;
    if (symbol.empty() || !DataSetPath(kDailySet, symbol, count, path))
        return false;
    RefPtr<HTTPRequest> request = NewRequest(*this, path, true);
    if (!request)
        return false;
    ExpectRows(*request, count, CandleChartData::kDailyCells);
    request->tag = tag;
    request->userValue = kDailyPeriod;
    // The list is keyed by the bond it answers, so a screen tells its own
    // bond's days from another's.
    SetReplyHandler(request.Get(), [symbol](GameCenter& c, HTTPRequest* reply) {
        DataNode root;
        int code = -1;
        if (c.ParseDataCenterReply(reply, root, code)) {
            Refill(c.bondKLine, root, &symbol, true,
                   [](CandleChartData& bar, DataNode& row) { bar.ParseDailyRow(row); });
        }
        PostReply(kBondKLineMessage, code, reply);
    });
    return SendRequest(request.Get(), showBusy);
}
