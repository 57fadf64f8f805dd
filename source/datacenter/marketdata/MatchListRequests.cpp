// The symbol-list requests of the data-center API: match snapshots (five
// screen slots over two lists), stock-futures matches, buy/sell, quotes,
// estimated volumes, minute bars, best five and high/low marks. Every body
// is written by the JSON writer from the caller's symbols.
#include "datacenter/GameCenter.h"
#include "datacenter/marketdata/TradeRequestCommon.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/QuoteSideRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "ui/CustomUIManager.h"
#include "ui/UIManager.h"

#include <cstdio>

using namespace trades;

namespace {

constexpr int32_t kIntegerFormatText = 16; // the slot text
constexpr int32_t kFirstNumberedSlot = 1;
constexpr int32_t kLastNumberedSlot = 3;
// Stock-futures symbols keep their product code only.
constexpr int32_t kFuturesProductLength = 3;
// High/low entries before this position are the summary, not marks.
constexpr size_t kFirstHighLowMark = 2;
constexpr const char* kKeep = "1";

int32_t MatchMessage(int32_t slot)
{
    if (slot == GameCenter::kSecondMatchListSlot)
        return GameCenter::kSecondMatchListMessage;
    if (slot >= kFirstNumberedSlot && slot <= kLastNumberedSlot)
        return GameCenter::kMatchListMessage + slot;
    return GameCenter::kMatchListMessage;
}

RecordList<GameCenter::Match>& MatchList(GameCenter& center, int32_t slot)
{
    return slot == GameCenter::kSecondMatchListSlot ? center.matches2 : center.matches;
}

void MatchListReply(GameCenter& center, HTTPRequest* request)
{
    int32_t slot = 0;
    ParseIntPrefix(CarriedText(request, 0), slot);
    DataNode root;
    int code = -1;
    if (center.ParseDataCenterReply(request, root, code)) {
        Refill(MatchList(center, slot), root, &CarriedText(request, 0), false,
               [](GameCenter::Match& match, DataNode& element) { match.Parse(element); });
    }
    GameCenter::PostReply(MatchMessage(slot), code, request);
}

void StockFuturesMatchReply(GameCenter& center, HTTPRequest* request)
{
    DataNode root;
    int code = -1;
    if (center.ParseDataCenterReply(request, root, code)) {
        Refill(center.stockFuturesMatches, root, nullptr, false,
               [](GameCenter::Match& match, DataNode& element) { match.Parse(element, kFuturesProductLength); });
    }
    GameCenter::PostReply(GameCenter::kStockFuturesMatchMessage, code, request);
}

void SellBuyListReply(GameCenter& center, HTTPRequest* request)
{
    DataNode root;
    int code = -1;
    if (center.ParseDataCenterReply(request, root, code)) {
        center.stockSellBuys.Clear();
        int32_t withoutSymbol = 0;
        ForEachRow(root, [&](DataNode& element) {
            if (!element.FindChild("symbol"))
                ++withoutSymbol;
            RefPtr<GameCenter::StockSellBuy> record = MakeRef<GameCenter::StockSellBuy>();
            record->Parse(element);
            center.stockSellBuys.Add(record.Detach());
        });
        if (withoutSymbol > 0)
            std::fprintf(stderr, "buy/sell list: %d rows without a symbol\n", int(withoutSymbol));
    }
    GameCenter::PostReply(GameCenter::kSellBuyListMessage, code, request);
}

void QuoteReply(GameCenter& center, HTTPRequest* request)
{
    DataNode root;
    int code = -1;
    if (center.ParseDataCenterReply(request, root, code) && CarriedText(request, 0) == kKeep)
        center.quoteText = NormalisedReply(request);
    GameCenter::PostReply(GameCenter::kQuoteMessage, code, request);
}

void MinuteBarsOfSymbolsReply(GameCenter& center, HTTPRequest* request)
{
    DataNode root;
    int code = -1;
    if (center.ParseDataCenterReply(request, root, code))
        center.minuteBarsText = NormalisedReply(request);
    GameCenter::PostReply(GameCenter::kMinuteBarsOfSymbolsMessage, code, request);
}

void EstimateVolumeReply(GameCenter& center, HTTPRequest* request)
{
    DataNode root;
    int code = -1;
    if (center.ParseServiceReply(request, root, code)) {
        Refill(center.estimateVolumes, root, nullptr, false,
               [](GameCenter::StockEstimateVolume& record, DataNode& element) { record.Parse(element); });
    }
    GameCenter::PostReply(GameCenter::kEstimateVolumeMessage, code, request);
}

void Best5Reply(GameCenter& center, HTTPRequest* request)
{
    DataNode root;
    int code = -1;
    if (center.ParseDataCenterReply(request, root, code)) {
        Refill(center.best5, root, nullptr, false,
               [](GameCenter::StockBest5& record, DataNode& element) { record.Parse(element); });
    }
    GameCenter::PostReply(GameCenter::kBest5Message, code, request);
}

void HighLowMatchReply(GameCenter& center, HTTPRequest* request, const std::string& key)
{
    DataNode root;
    int code = -1;
    if (center.ParseServiceReply(request, root, code) && code == GameCenter::ResultOk) {
        RecordList<GameCenter::HighLow>& list = center.disciplineHighLowMatches;
        list.Clear();
        RefMutexLock lock(list.mutex());
        ForEachRow(root, [&](DataNode& element) {
            size_t position = 0;
            for (DataNode& entry : element.children) {
                if (entry.name != "datas" || position++ < kFirstHighLowMark)
                    continue;
                RefPtr<GameCenter::HighLow> mark = MakeRef<GameCenter::HighLow>();
                mark->ParseMark(entry);
                list.Add(mark.Detach());
            }
        });
        list.SetKey(key);
    }
    GameCenter::PostReply(GameCenter::kHighLowMatchMessage, code, request);
}

// A POST of the symbol-list body to `path`.
bool SendList(GameCenter& center, const char* path, const std::string& body, const std::string& tag,
              std::vector<std::string> carried, bool showBusy, GameCenter::ReplyHandler handler)
{
    RefPtr<HTTPRequest> request = NewRequest(center, path, tag, std::move(carried));
    if (!request)
        return false;
    request->SetJsonBody(body);
    center.SetReplyHandler(request.Get(), std::move(handler));
    return center.SendRequest(request.Get(), showBusy);
}

} // namespace

bool GameCenter::RequestMatchList(const std::vector<std::string>& symbols, int32_t slot, bool showBusy,
                                  const std::string& tag)
{
    if (dataToken.empty())
        return false;
    const std::string slotText = GetText(kIntegerFormatText, slot);
    if (symbols.empty()) {
        // Nothing to ask: answer as the server answers an empty list, so a
        // screen waiting for this slot's message goes on.
        RecordList<Match>& list = MatchList(*this, slot);
        list.Clear();
        {
            RefMutexLock lock(list.mutex());
            list.SetKey(slotText);
        }
        CustomUIManager::Broadcast(MatchMessage(slot), ResultOk, 0, GameCenter::CurrentManagerId());
        return false;
    }
    return SendList(*this, "api/stock/match", SymbolListBody(symbols), tag, { slotText }, showBusy, MatchListReply);
}

bool GameCenter::RequestStockFuturesMatch(const std::vector<std::string>& codes, bool showBusy,
                                          const std::string& tag)
{
    return SendList(*this, "api/futures/stockFuturesMatch", SymbolListBody(codes, "codes"), tag, {}, showBusy,
                    StockFuturesMatchReply);
}

bool GameCenter::RequestSellBuyList(const std::vector<std::string>& symbols, bool showBusy, const std::string& tag)
{
    if (symbols.empty())
        return false;
    return SendList(*this, "api/stock/sellBuy", SymbolListBody(symbols), tag, {}, showBusy, SellBuyListReply);
}

bool GameCenter::RequestQuote(const std::vector<std::string>& symbols, bool keep, bool showBusy,
                              const std::string& tag)
{
    return SendList(*this, "api/stock/quote", SymbolListBody(symbols), tag, { keep ? kKeep : "0" }, showBusy,
                    QuoteReply);
}

bool GameCenter::RequestEstimateVolume(const std::vector<std::string>& symbols, const std::string& tag,
                                       bool showBusy)
{
    if (symbols.empty())
        return false;
    return SendList(*this, "api/strategy/estimate/volume", SymbolListBody(symbols), tag, {}, showBusy,
                    EstimateVolumeReply);
}

bool GameCenter::RequestMinuteBarsOfSymbols(const std::vector<std::string>& symbols, const std::string& tag,
                                            bool showBusy)
{
    if (symbols.empty())
        return false;
    return SendList(*this, "api/stock/mks", SymbolListBody(symbols), tag, {}, showBusy, MinuteBarsOfSymbolsReply);
}

bool GameCenter::RequestBest5(const std::vector<std::string>& symbols, const std::string& tag, bool showBusy)
{
    if (symbols.empty())
        return false;
    return SendList(*this, "api/stock/best5", SymbolListBody(symbols), tag, {}, showBusy, Best5Reply);
}

bool GameCenter::RequestHighLowMatch(const std::vector<std::string>& symbols, bool showBusy, const std::string& tag)
{
    if (symbols.empty())
        return false;
    // The marks of a single stock are keyed with it, so its screens tell them from another stock's.
    const std::string key = symbols.size() == 1 ? symbols.front() : std::string();
    return SendList(*this, "api/sethary/highLow/match", SymbolListBody(symbols), tag, {}, showBusy,
                    [key](GameCenter& center, HTTPRequest* request) {
                        HighLowMatchReply(center, request, key);
                    });
}
