// Requests of the Voxa strategy service: EMA series, strategy matches of a
// symbol list, strategy histories and the long/short strategies.
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/StockRecords.h"
#include "datacenter/services/ServiceRequest.h"

#include "engine/documents/DataNode.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "net/HTTPRequest.h"

using namespace service_request;

namespace {

constexpr int32_t kEma23Message = 282;
constexpr int32_t kEma30MinMessage = 283;
constexpr int32_t kEma5MinMessage = 284;
constexpr int32_t kStrategy0905Message = 285;
constexpr int32_t kLongShortSymbolMatchMessage = 286;
constexpr int32_t kVoxaStrategyHistoryMessage = 287;
constexpr int32_t kLongShortHistoryBySymbolMessage = 289;
constexpr int32_t kLongShortStateMessage = 290;
constexpr int32_t kHistoryTodayMessage = 291;
constexpr int32_t kLongShortListMessage = 294;
constexpr int32_t kLongShortHistoryMessage = 295;
constexpr int32_t kVoxaDayCountFormatText = 16;
constexpr const char* kVoxaUndatedKey = "000000000000";

std::string Days(const GameCenter& center)
{
    return Segment(GetText(kVoxaDayCountFormatText, center.longShortDays));
}

// One EMA series refilled from "data", each point read by `Read`.
template<int32_t Message, RecordList<GameCenter::EmaData> GameCenter::*Series,
         void (GameCenter::EmaData::*Read)(DataNode&)>
void OnEma(GameCenter& center, HTTPRequest* request)
{
    OnServiceReply(center, request, Message, [&](DataNode& tree) {
        RefillElements(center.*Series, tree, "data", [](GameCenter::EmaData& point, DataNode& e) { (point.*Read)(e); });
        // The series says whose points it holds: the symbol asked for.
        RefMutexLock lock((center.*Series).mutex());
        (center.*Series).SetKey(CarriedText(request, 0));
    });
}

constexpr auto OnEma23 = OnEma<kEma23Message, &GameCenter::ema23Series, &GameCenter::EmaData::ParseDaily>;
constexpr auto OnEma30Min = OnEma<kEma30MinMessage, &GameCenter::ema30MinSeries, &GameCenter::EmaData::ParseMinutes>;
constexpr auto OnEma5Min = OnEma<kEma5MinMessage, &GameCenter::ema5MinSeries, &GameCenter::EmaData::ParseMinutes>;

void OnStrategy0905Match(GameCenter& center, HTTPRequest* request)
{
    DataNode tree;
    int code = -1;
    if (center.ParseServiceReply(request, tree, code) && code == 0) {
        center.strategy0905Matches.clear();
        for (DataNode* e = tree.FindChild("data"); e; e = tree.NextChild()) {
            StrategyMatchEntry entry;
            ParseStrategyMatchEntry(entry, *e);
            center.strategy0905Matches.push_back(entry);
        }
    }
    PostReadersMark(request, kStrategy0905Message, code);
}

void OnLongShortSymbolMatch(GameCenter& center, HTTPRequest* request)
{
    DataNode tree;
    int code = -1;
    if (center.ParseServiceReply(request, tree, code) && code == 0) {
        center.longShortSymbolMatches.clear();
        for (DataNode* e = tree.FindChild("data"); e; e = tree.NextChild()) {
            auto match = RefPtr<GameCenter::MatchLongShort>::Adopt(new GameCenter::MatchLongShort);
            match->Parse(*e);
            center.longShortSymbolMatches.push_back(match);
        }
    }
    PostReadersMark(request, kLongShortSymbolMatchMessage, code);
}

// Appends the elements of "data" to `stockHistory` while its key is still the
// symbol carried at `symbolIndex`; false (busy off, nothing else) when the
// screen has left that stock. `filter` drops records that fail it.
bool AppendStockHistory(GameCenter& center, HTTPRequest* request, size_t symbolIndex, DataNode& tree, int& code,
                        bool filter)
{
    if (!KeyStillMatches(center.stockHistory, request, symbolIndex))
        return false;
    if (center.ParseServiceReply(request, tree, code) && code == 0) {
        RefMutexLock lock(center.stockHistory.mutex());
        for (DataNode* e = tree.FindChild("data"); e; e = tree.NextChild()) {
            auto record = RefPtr<GameCenter::StrategyHistory>::Adopt(new GameCenter::StrategyHistory);
            record->Parse(*e);
            if (!filter || center.PassesMultipleFilter(*record))
                center.stockHistory.Add(record);
        }
    }
    return true;
}

void OnVoxaStrategyHistory(GameCenter& center, HTTPRequest* request)
{
    int32_t strategyId = 0;
    ParseIntPrefix(CarriedText(request, 0), strategyId);
    DataNode tree;
    int code = -1;
    if (AppendStockHistory(center, request, 1, tree, code, true))
        Post(request, kVoxaStrategyHistoryMessage, code, strategyId);
}

void OnLongShortHistoryBySymbol(GameCenter& center, HTTPRequest* request)
{
    DataNode tree;
    int code = -1;
    if (AppendStockHistory(center, request, 0, tree, code, false))
        Post(request, kLongShortHistoryBySymbolMessage, code, 0);
}

void FillMatches(RecordList<GameCenter::MatchLongShort>& list, DataNode& tree, const char* key)
{
    list.Clear();
    RefMutexLock lock(list.mutex());
    for (DataNode* e = tree.FindChild(key); e; e = tree.NextChild()) {
        auto* match = new GameCenter::MatchLongShort;
        if (const DataNode* id = e->FindChild("strategy_id"))
            match->strategyIds = id->value;
        if (const DataNode* date = e->FindChild("date"))
            match->text = date->value;
        if (const DataNode* hhmm = e->FindChild("hhmm"))
            match->text += hhmm->value;
        list.Add(match);
    }
}

void OnLongShortState(GameCenter& center, HTTPRequest* request)
{
    DataNode tree;
    int code = -1;
    if (center.ParseServiceReply(request, tree, code) && code == 0) {
        FillMatches(center.longMatches, tree, "long_matchs");
        FillMatches(center.shortMatches, tree, "short_matchs");
        center.shortBuySellLogs.Clear();
        RefMutexLock lock(center.shortBuySellLogs.mutex());
        for (DataNode* e = tree.FindChild("short_buysell_logs"); e; e = tree.NextChild()) {
            auto* log = new GameCenter::ShortSellBuyLog;
            log->Parse(*e);
            center.shortBuySellLogs.Add(log);
        }
    }
    Post(request, kLongShortStateMessage, code, 0);
}

void OnHistoryToday(GameCenter& center, HTTPRequest* request)
{
    DataNode tree;
    int code = -1;
    if (center.ParseServiceReply(request, tree, code) && code == 0) {
        center.RewriteSymbolList();
        center.strategyHistory.Clear();
        RefMutexLock lock(center.strategyHistory.mutex());
        for (DataNode* e = tree.FindChild("data"); e; e = tree.NextChild()) {
            auto* record = new GameCenter::StrategyHistory;
            record->Parse(*e);
            AppendSymbol(center.stockListSymbols, record->symbol);
            center.strategyHistory.Add(record);
        }
    }
    Post(request, kHistoryTodayMessage, code);
}

void OnLongShortList(GameCenter& center, HTTPRequest* request)
{
    const std::string& wanted = CarriedText(request, 0);
    DataNode tree;
    int code = -1;
    if (center.ParseServiceReply(request, tree, code) && code == 0) {
        center.RewriteSymbolList();
        center.strategyHistory.Clear();
        RefMutexLock lock(center.strategyHistory.mutex());
        const char* entries = wanted == "903" || wanted == "904" ? "long_matchs" : "short_buysell_logs";
        for (DataNode* e = tree.FindChild("data"); e; e = tree.NextChild()) {
            auto record = RefPtr<GameCenter::StrategyHistory>::Adopt(new GameCenter::StrategyHistory);
            if (e->children.size() < 2) {
                record->Parse(*e);
                record->key = kVoxaUndatedKey + record->key;
                record->id = wanted;
                record->current_match = true;
            } else {
                for (DataNode* entry = e->FindChild(entries); entry; entry = e->NextChild()) {
                    record->Parse(*entry);
                    record->current_match = true;
                }
                if (record->id != wanted)
                    continue;
            }
            AppendSymbol(center.stockListSymbols, record->symbol);
            center.strategyHistory.Add(record);
        }
    }
    Post(request, kLongShortListMessage, code);
}

void OnLongShortHistory(GameCenter& center, HTTPRequest* request)
{
    DataNode tree;
    int code = -1;
    if (center.ParseServiceReply(request, tree, code) && code == 0) {
        center.strategyHistory.Clear();
        RefMutexLock lock(center.strategyHistory.mutex());
        for (DataNode* e = tree.FindChild("data"); e; e = tree.NextChild()) {
            auto* record = new GameCenter::StrategyHistory;
            record->Parse(*e);
            center.strategyHistory.Prepend(record);
        }
    }
    Post(request, kLongShortHistoryMessage, code, 0);
}

} // namespace

bool GameCenter::PassesMultipleFilter(const StrategyHistory& record) const
{
    if (upMultiple <= 0)
        return true;
    if (record.id == "901" && record.attack_m >= upMultiple)
        return true;
    if (downMultiple <= 0)
        return true;
    return record.id == "902" && record.attack_m >= downMultiple;
}

bool GameCenter::RequestEma23(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (voxaToken.empty() || symbol.empty())
        return false;
    return SendServiceRequest(VoxaService, "api/ema/23/" + Segment(symbol), tag, showBusy, { symbol }, 0, nullptr,
                              OnEma23);
}

bool GameCenter::RequestEma30Min(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (voxaToken.empty() || symbol.empty())
        return false;
    return SendServiceRequest(VoxaService, "api/ema/30mk/" + Segment(symbol), tag, showBusy, { symbol }, 0,
                              nullptr, OnEma30Min);
}

bool GameCenter::RequestEma5Min(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (voxaToken.empty() || symbol.empty())
        return false;
    return SendServiceRequest(VoxaService, "api/ema/5mk/" + Segment(symbol), tag, showBusy, { symbol }, 0, nullptr,
                              OnEma5Min);
}

bool GameCenter::RequestStrategy0905Match(const std::string& symbols, bool showBusy, const std::string& tag)
{
    std::vector<std::string> list;
    if (voxaToken.empty() || symbols.empty() || !ParseSymbolList(symbols, list))
        return false;
    const std::string body = SymbolsBody(list);
    return SendServiceRequest(VoxaService, "api/strategy/strategy0905Match", tag, showBusy, { symbols }, 0, &body,
                              OnStrategy0905Match);
}

bool GameCenter::RequestLongShortSymbolMatch(const std::string& symbols, bool showBusy, const std::string& tag)
{
    std::vector<std::string> list;
    if (voxaToken.empty() || symbols.empty() || !ParseSymbolList(symbols, list))
        return false;
    const std::string body = SymbolsBody(list);
    return SendServiceRequest(VoxaService, "api/strategy/strategyLongShortSymbolMatch/" + Days(*this), tag,
                              showBusy, { symbols }, 0, &body, OnLongShortSymbolMatch);
}

bool GameCenter::RequestStrategyHistory(const std::string& symbol, const std::string& strategyId, bool showBusy,
                                        const std::string& tag)
{
    if (voxaToken.empty() || symbol.empty())
        return false;
    return SendServiceRequest(VoxaService, "api/strategy/history/" + Segment(symbol) + "/" + Segment(strategyId),
                              tag, showBusy, { strategyId, symbol }, 0, nullptr, OnVoxaStrategyHistory);
}

bool GameCenter::RequestLongShortHistoryBySymbol(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (voxaToken.empty() || symbol.empty())
        return false;
    return SendServiceRequest(VoxaService, "api/strategy/strategyLongShort/history/symbol/" + Segment(symbol), tag,
                              showBusy, { symbol }, 0, nullptr, OnLongShortHistoryBySymbol);
}

bool GameCenter::RequestLongShortState(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (voxaToken.empty() || symbol.empty())
        return false;
    return SendServiceRequest(VoxaService, "api/strategy/strategyLongShort/" + Segment(symbol) + "/" + Days(*this),
                              tag, showBusy, {}, 0, nullptr, OnLongShortState);
}

bool GameCenter::RequestStrategyHistoryToday(const std::string& strategyId, bool showBusy, const std::string& tag,
                                             int32_t extra)
{
    if (voxaToken.empty())
        return false;
    return SendServiceRequest(VoxaService, "api/strategy/historyToday/" + Segment(strategyId), tag, showBusy, {},
                              extra, nullptr, OnHistoryToday);
}

bool GameCenter::RequestLongShortList(const std::string& strategyId, bool showBusy, const std::string& tag,
                                      int32_t extra)
{
    if (voxaToken.empty())
        return false;
    return SendServiceRequest(VoxaService,
                              "api/strategy/strategyLongShortList/" + Segment(strategyId) + "/" + Days(*this), tag,
                              showBusy, { strategyId }, extra, nullptr, OnLongShortList);
}

bool GameCenter::RequestLongShortHistory(const std::string& strategyId, bool showBusy, const std::string& tag)
{
    if (voxaToken.empty())
        return false;
    return SendServiceRequest(VoxaService, "api/strategy/strategyLongShort/history/" + Segment(strategyId), tag,
                              showBusy, { strategyId }, 0, nullptr, OnLongShortHistory);
}
