// Requests of the discipline service: strategy stocks, histories and the
// high/low marks of stocks.
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/StockRecords.h"
#include "datacenter/services/ServiceRequest.h"

#include "engine/documents/DataNode.h"
#include "engine/tables/StringPreset.h"
#include "net/HTTPRequest.h"

using namespace service_request;

namespace {

constexpr int32_t kStrategyStocksMessage = 251;
constexpr int32_t kStockHistoryMessage = 253;
constexpr int32_t kStrategyHistoryMessage = 254;
constexpr int32_t kHighLowMessage = 255;
constexpr int32_t kHighLowMatchMessage = 256;
constexpr int32_t kDayCountFormatText = 16;
// The first two entries of a stock's high/low reply are no marks.
constexpr size_t kHighLowLeadingEntries = 2;

void ReadStock(GameCenter::StrategyStock& stock, DataNode& e)
{
    stock.Parse(e);
}

void ReadBasicHistory(GameCenter::StrategyHistory& history, DataNode& e)
{
    history.ParseBasic(e);
}

void OnLogicStrategy(GameCenter& center, HTTPRequest* request)
{
    OnServiceReply(center, request, kStrategyStocksMessage, [&](DataNode& tree) {
        RefillElements(center.strategyStocks, tree, "data", ReadStock);
        // Keyed by the strategy they are of: a page that has moved on to
        // another strategy tells a late reply of the one before from its own.
        RefMutexLock lock(center.strategyStocks.mutex());
        center.strategyStocks.SetKey(CarriedText(request, 0));
    });
}

void OnLogicHistory(GameCenter& center, HTTPRequest* request)
{
    // The asker keys the list by the stock it asks for: a late reply for
    // the stock before adds nothing to another stock's rows.
    if (!KeyStillMatches(center.stockHistory, request))
        return;
    OnServiceReply(center, request, kStockHistoryMessage,
                   [&](DataNode& tree) { AddElements(center.stockHistory, tree, "data", ReadBasicHistory); });
}

void OnStrategyHistory(GameCenter& center, HTTPRequest* request)
{
    OnServiceReply(center, request, kStrategyHistoryMessage,
                   [&](DataNode& tree) { RefillElements(center.strategyHistory, tree, "data", ReadBasicHistory); });
}

void OnHighLow(GameCenter& center, HTTPRequest* request)
{
    if (!KeyStillMatches(center.highLowBySymbol, request))
        return;
    DataNode tree;
    int code = -1;
    if (center.ParseServiceReply(request, tree, code) && code == 0) {
        // The records stay keyed by the stock they belong to.
        const std::string key = center.highLowBySymbol.Key();
        center.highLowBySymbol.Clear();
        RefMutexLock lock(center.highLowBySymbol.mutex());
        center.highLowBySymbol.SetKey(key);
        size_t position = 0;
        for (DataNode* e = tree.FindChild("datas"); e; e = tree.NextChild(), ++position) {
            if (position < kHighLowLeadingEntries)
                continue;
            auto* mark = new GameCenter::HighLow;
            mark->ParseMark(*e);
            center.highLowBySymbol.Add(mark);
        }
    }
    Post(request, kHighLowMessage, code, 0);
}

void OnHighLowMatch(GameCenter& center, HTTPRequest* request)
{
    DataNode tree;
    int code = -1;
    if (center.ParseServiceReply(request, tree, code) && code == 0) {
        center.highLowMatches.Clear();
        RefMutexLock lock(center.highLowMatches.mutex());
        for (DataNode* e = tree.FindChild("data"); e; e = tree.NextChild()) {
            RefPtr<GameCenter::HighLow> pair = RefPtr<GameCenter::HighLow>::Adopt(new GameCenter::HighLow);
            if (!pair->ParseMatch(*e))
                break; // the list ends at the first element that is too short
            center.highLowMatches.Add(pair);
        }
    }
    Post(request, kHighLowMatchMessage, code, 0);
}

} // namespace

bool GameCenter::RequestLogicStrategy(const std::string& strategyId, bool showBusy, const std::string& tag)
{
    if (disciplineToken.empty() || strategyId.empty())
        return false;
    return SendServiceRequest(DisciplineService, "api/logic/strategy/" + Segment(strategyId), tag, showBusy,
                              { strategyId }, 0, nullptr, OnLogicStrategy);
}

bool GameCenter::RequestLogicHistory(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (disciplineToken.empty() || symbol.empty())
        return false;
    return SendServiceRequest(DisciplineService, "api/logic/history/" + Segment(symbol), tag, showBusy, { symbol },
                              0, nullptr, OnLogicHistory);
}

bool GameCenter::RequestLogicStrategyHistory(const std::string& strategyId, int32_t days, bool showBusy,
                                             const std::string& tag)
{
    if (disciplineToken.empty() || strategyId.empty())
        return false;
    std::string path = "api/logic/history/strategy/" + Segment(strategyId);
    if (days > 0)
        path += "?days=" + Segment(GetText(kDayCountFormatText, days));
    return SendServiceRequest(DisciplineService, path, tag, showBusy, { strategyId }, 0, nullptr,
                              OnStrategyHistory);
}

bool GameCenter::RequestTodayStrategy(const std::string& strategyId, bool showBusy, const std::string& tag)
{
    if (disciplineToken.empty() || strategyId.empty())
        return false;
    return SendServiceRequest(DisciplineService, "api/logic/today/strategy/" + Segment(strategyId), tag, showBusy,
                              { strategyId }, 0, nullptr, OnStrategyHistory);
}

bool GameCenter::RequestLogicHighLow(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (disciplineToken.empty() || symbol.empty())
        return false;
    return SendServiceRequest(DisciplineService, "api/logic/highLow/" + Segment(symbol), tag, showBusy, { symbol },
                              0, nullptr, OnHighLow);
}

bool GameCenter::RequestLogicHighLowMatch(const std::vector<std::string>& symbols, bool showBusy)
{
    if (disciplineToken.empty() || symbols.empty())
        return false;
    const std::string body = SymbolsBody(symbols);
    return SendServiceRequest(DisciplineService, "api/logic/highLow/match", std::string(), showBusy, {}, 0, &body,
                              OnHighLowMatch);
}
