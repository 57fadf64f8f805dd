// Cowbear and joker requests of the Voxa strategy service.
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/StockRecords.h"
#include "datacenter/services/ServiceRequest.h"

#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/TaiwanTime.h"
#include "net/HTTPRequest.h"

using namespace service_request;

namespace {

constexpr int32_t kCowbearHistoryMessage = 288;
constexpr int32_t kCowbearTypeHistoryMessage = 292;
constexpr int32_t kCowbearHistoryByTypeMessage = 293;
constexpr int32_t kCowbearMatchMessage = 296;
constexpr int32_t kCowbearKLineMessage = 297;
constexpr int32_t kJokerMatchMessage = 298;
constexpr int32_t kJokerHistoryMessage = 299;
constexpr int32_t kJokerStrategyHistoryMessage = 300;
constexpr int32_t kMultipleFormatText = 9;
constexpr float kDefaultMultiple = 0.1f;
// kUndatedKey has exactly this many characters, so putting it in place of a key's time part keeps
// the symbol behind it where it was.
constexpr size_t kDateTimeLength = 12;
constexpr const char* kUndatedKey = "000000000000";
// The opening window in which the type history also lists the pre-market signals.
constexpr int kOpeningFromHour = 8, kOpeningFromMinute = 25;
constexpr int kOpeningToHour = 9, kOpeningToMinute = 29;

// Wraps Parse as a plain function, so that the cowbear and joker stock histories hand the same
// reader to AddElements.
void ReadHistory(GameCenter::StrategyHistory& record, DataNode& e)
{
    record.Parse(e);
}

void OnCowbearHistory(GameCenter& center, HTTPRequest* request)
{
    // stockHistory serves one symbol at a time. A reply whose symbol no longer matches the list's
    // key is dropped before it is parsed, and no message is posted for it.
    if (!KeyStillMatches(center.stockHistory, request))
        return;
    OnServiceReply(center, request, kCowbearHistoryMessage,
                   [&](DataNode& tree) { AddElements(center.stockHistory, tree, "data", ReadHistory); });
}

void OnCowbearTypeHistory(GameCenter& center, HTTPRequest* request)
{
    const std::string& strategyId = CarriedText(request, 0);
    // The type is the first character of the id: "31" gives "3". An empty id gives an empty type.
    const std::string type = strategyId.substr(0, 1);
    DataNode tree;
    int code = -1;
    if (center.ParseServiceReply(request, tree, code) && code == 0) {
        center.RewriteSymbolList();
        center.strategyHistory.Clear();
        RefMutexLock lock(center.strategyHistory.mutex());
        for (DataNode* e = tree.FindChild("data"); e; e = tree.NextChild()) {
            auto* record = new GameCenter::StrategyHistory;
            record->ParseSignal(*e);
            if (const DataNode* icon = e->FindChild("icon"))
                record->current_match = icon->value != "0" && icon->value == type;
            if (DataNode* histories = e->FindChild("historys")) {
                // The values inside "historys" replace those ParseSignal took from the outer
                // element, so this read has to come second.
                record->Parse(*histories);
            } else if (record->key.size() >= kDateTimeLength) {
                // Without "historys" the time is blanked but the symbol kept: a twelve-character
                // time followed by 2330 becomes "0000000000002330". Entries of different stocks
                // therefore keep different keys.
                record->key.replace(0, kDateTimeLength, kUndatedKey);
            } else {
                // A key shorter than the time part is replaced whole, together with whatever
                // symbol text it held, so records that come here share one key.
                record->key = kUndatedKey;
            }
            // Done after both reads, since "historys" may have brought another symbol.
            AppendSymbol(center.stockListSymbols, record->symbol);
            center.strategyHistory.Add(record);
        }
    }
    Post(request, kCowbearTypeHistoryMessage, code);
}

// Refills the list in reverse: reply elements A, B, C end up as C, B, A. The old records go first,
// so the callers run this just for a reply that parsed.
void PrependHistories(RecordList<GameCenter::StrategyHistory>& list, DataNode& tree)
{
    list.Clear();
    RefMutexLock lock(list.mutex());
    for (DataNode* e = tree.FindChild("data"); e; e = tree.NextChild()) {
        auto* record = new GameCenter::StrategyHistory;
        record->Parse(*e);
        list.Prepend(record);
    }
}

void OnCowbearHistoryByType(GameCenter& center, HTTPRequest* request)
{
    OnServiceReply(center, request, kCowbearHistoryByTypeMessage,
                   [&](DataNode& tree) { PrependHistories(center.strategyHistory, tree); });
}

void OnCowbearMatch(GameCenter& center, HTTPRequest* request)
{
    DataNode tree;
    int code = -1;
    // The reply is parsed to get its code and to see that it can be read; the tree itself is not
    // used. The text is kept when the request carried "1", which RequestCowbearMatch sends for
    // keepText.
    if (center.ParseDataCenterReply(request, tree, code) && CarriedText(request, 0) == "1")
        center.cowbearMatchText = datacenter::NormalisedReply(request);
    Post(request, kCowbearMatchMessage, code, 0);
}

void OnCowbearKLine(GameCenter& center, HTTPRequest* request)
{
    DataNode tree;
    int code = -1;
    if (center.ParseDataCenterReply(request, tree, code)) {
        center.cowbearKLine.Clear();
        RefMutexLock lock(center.cowbearKLine.mutex());
        for (DataNode* e = tree.FindChild("data"); e; e = tree.NextChild()) {
            auto* mark = new GameCenter::HighLow;
            mark->ParseKLineMark(*e);
            center.cowbearKLine.Add(mark);
        }
        // Set while the lock is still held, so that for a reader taking the mutex the new marks
        // and their symbol appear together. After a failed reply the old marks keep their old key.
        center.cowbearKLine.SetKey(CarriedText(request, 0)); // the symbol asked for
    }
    Post(request, kCowbearKLineMessage, code, 0);
}

void OnJokerMatch(GameCenter& center, HTTPRequest* request)
{
    DataNode tree;
    int code = -1;
    if (center.ParseDataCenterReply(request, tree, code)) {
        // Cleared inside the check, so a reply that fails to parse leaves the earlier matches in
        // place.
        center.jokerMatches.clear();
        for (DataNode* e = tree.FindChild("data"); e; e = tree.NextChild()) {
            StrategyMatchEntry entry;
            ParseStrategyMatchEntry(entry, *e);
            center.jokerMatches.push_back(entry);
        }
    }
    PostReadersMark(request, kJokerMatchMessage, code);
}

void OnJokerHistory(GameCenter& center, HTTPRequest* request)
{
    // Index 1 is the symbol: RequestJokerHistory carries the strategy id first and the symbol
    // second.
    if (!KeyStillMatches(center.stockHistory, request, 1))
        return;
    int32_t strategyId = 0;
    // Read before the reply is parsed, so the message names the strategy even when the request
    // failed.
    ParseIntPrefix(CarriedText(request, 0), strategyId);
    DataNode tree;
    int code = -1;
    if (center.ParseServiceReply(request, tree, code) && code == 0)
        AddElements(center.stockHistory, tree, "data", ReadHistory);
    Post(request, kJokerHistoryMessage, code, strategyId);
}

void OnJokerStrategyHistory(GameCenter& center, HTTPRequest* request)
{
    DataNode tree;
    int code = -1;
    int32_t strategyId = 0;
    if (center.ParseServiceReply(request, tree, code) && code == 0) {
        // Read on success alone: a failed reply posts 0 as its strategy, unlike OnJokerHistory.
        ParseIntPrefix(CarriedText(request, 0), strategyId);
        PrependHistories(center.strategyHistory, tree);
    }
    Post(request, kJokerStrategyHistoryMessage, code, strategyId);
}

void OnJokerHistoryToday(GameCenter& center, HTTPRequest* request)
{
    DataNode tree;
    int code = -1;
    if (center.ParseServiceReply(request, tree, code) && code == 0) {
        center.strategyHistory.Clear();
        RefMutexLock lock(center.strategyHistory.mutex());
        for (DataNode* e = tree.FindChild("data"); e; e = tree.NextChild()) {
            auto* record = new GameCenter::StrategyHistory;
            // Both readers run on the same element. ParseSignal brings the fields Parse does not
            // know, such as type, volume, star and dollar; Parse then puts "price", "change" and
            // "change_range" over the common price fields. In the other order "closePrice" and the
            // two spread keys would win.
            record->ParseSignal(*e);
            record->Parse(*e);
            if (const DataNode* icon = e->FindChild("icon"))
                record->current_match = icon->value != "0";
            center.strategyHistory.Add(record);
        }
    }
    // This is the message of OnJokerStrategyHistory too, and both handlers refill strategyHistory,
    // so the later reply replaces the earlier one. Here the last value is 0 instead of the
    // strategy id.
    Post(request, kJokerStrategyHistoryMessage, code, 0);
}

} // namespace

// A null `today` leaves that parameter out, which differs from passing false. With useMultiples, a
// downMultiple of 1.5, an upMultiple of 0 and today true, the query holds down_m from 1.5, today=Y
// and up_m from the default 0.1, because a multiple that is not above zero falls back.
std::string GameCenter::MultiplesQuery(bool useMultiples, const bool* today) const
{
    auto value = [useMultiples](float multiple) {
        return Segment(GetText(kMultipleFormatText, useMultiples && multiple > 0 ? multiple : kDefaultMultiple));
    };
    std::string query = "down_m=" + value(downMultiple);
    if (today)
        query += std::string("&today=") + (*today ? "Y" : "N");
    return query + "&up_m=" + value(upMultiple);
}

bool GameCenter::RequestCowbearHistory(const std::string& symbol, bool today, bool showBusy, const std::string& tag)
{
    // The symbol is both a part of the path and the text OnCowbearHistory compares with the list's
    // key, so an empty one is refused.
    if (voxaToken.empty() || symbol.empty())
        return false;
    return SendServiceRequest(VoxaService, "api/cowbear/history/" + Segment(symbol) + "?" + MultiplesQuery(true, &today),
                              tag, showBusy, { symbol }, 0, nullptr, OnCowbearHistory);
}

bool GameCenter::RequestCowbearTypeHistory(const std::string& strategyId, bool useMultiples, bool showBusy,
                                           const std::string& tag, int32_t extra)
{
    if (voxaToken.empty())
        return false;
    // On a trading day from 08:25 to 09:29 the "typeAndHistory" path is asked, otherwise the
    // all-day one. OnCowbearTypeHistory reads the answers of both.
    const bool opening = isTradingDay && IsNowAtOrAfter(kOpeningFromHour, kOpeningFromMinute) &&
                         IsNowAtOrBefore(kOpeningToHour, kOpeningToMinute);
    const std::string path = opening ? "api/cowbear/typeAndHistory/" : "api/cowbear/typeAllDayAndHistory/";
    return SendServiceRequest(VoxaService, path + Segment(strategyId) + "?" + MultiplesQuery(useMultiples, nullptr),
                              tag, showBusy, { strategyId }, extra, nullptr, OnCowbearTypeHistory);
}

bool GameCenter::RequestCowbearHistoryByType(const std::string& strategyId, bool useMultiples, bool showBusy,
                                             const std::string& tag)
{
    if (voxaToken.empty())
        return false;
    return SendServiceRequest(VoxaService,
                              "api/cowbear/history/type/" + Segment(strategyId) + "?" +
                                  MultiplesQuery(useMultiples, nullptr),
                              tag, showBusy, {}, 0, nullptr, OnCowbearHistoryByType);
}

bool GameCenter::RequestCowbearMatch(const std::string& json, bool keepText, bool showBusy, const std::string& tag)
{
    if (voxaToken.empty() || json.empty())
        return false;
    // The body goes out as the caller wrote it, but only when it is one JSON
    // object.
    const size_t start = json.find_first_not_of(" \t\r\n");
    DataNode check;
    // The search result is tested before it is used as an index, which covers a body of nothing
    // but blanks. The brace test turns away text such as "[1]", which is JSON but not an object.
    // The parsed tree is thrown away; it serves as a check.
    if (start == std::string::npos || json[start] != '{' || !ParseCappedJson(json, check, ReplyNodeLimit(nullptr)))
        return false;
    return SendServiceRequest(VoxaService, "api/cowbear/match", tag, showBusy, { keepText ? "1" : "0" }, 0, &json,
                              OnCowbearMatch);
}

bool GameCenter::RequestCowbearKLine(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (voxaToken.empty() || symbol.empty())
        return false;
    // The carried symbol becomes the key of cowbearKLine once the marks are in.
    return SendServiceRequest(VoxaService, "api/cowbear/kline/" + Segment(symbol), tag, showBusy, { symbol }, 0,
                              nullptr, OnCowbearKLine);
}

bool GameCenter::RequestJokerMatch(const std::string& symbols, bool showBusy, const std::string& tag)
{
    std::vector<std::string> list;
    if (voxaToken.empty() || symbols.empty() || !ParseSymbolList(symbols, list))
        return false;
    // The body is built from the parsed symbols, not from the caller's text; a text that
    // ParseSymbolList rejects has already ended the call with false.
    const std::string body = SymbolsBody(list);
    return SendServiceRequest(VoxaService, "api/strategy/joker/match", tag, showBusy, {}, 0, &body, OnJokerMatch);
}

bool GameCenter::RequestJokerHistory(const std::string& symbol, const std::string& strategyId, bool showBusy,
                                     const std::string& tag)
{
    if (voxaToken.empty())
        return false;
    // The path names the symbol first, but the carried texts have the strategy id first.
    // OnJokerHistory reads them by position, so the two orders must not be aligned on one side
    // alone.
    return SendServiceRequest(VoxaService,
                              "api/strategy/joker/history/" + Segment(symbol) + "/" + Segment(strategyId), tag,
                              showBusy, { strategyId, symbol }, 0, nullptr, OnJokerHistory);
}

bool GameCenter::RequestJokerStrategyHistory(const std::string& strategyId, bool showBusy, const std::string& tag)
{
    if (voxaToken.empty())
        return false;
    return SendServiceRequest(VoxaService, "api/strategy/joker/history/" + Segment(strategyId), tag, showBusy,
                              { strategyId }, 0, nullptr, OnJokerStrategyHistory);
}

bool GameCenter::RequestJokerHistoryToday(const std::string& strategyId, bool showBusy, const std::string& tag)
{
    if (voxaToken.empty())
        return false;
    return SendServiceRequest(VoxaService, "api/strategy/joker/historyToday/" + Segment(strategyId), tag, showBusy,
                              { strategyId }, 0, nullptr, OnJokerHistoryToday);
}
