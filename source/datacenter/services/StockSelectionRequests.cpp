#include "datacenter/services/PartnerReplies.h"

#include "datacenter/RequestOptions.h"
#include "datacenter/services/ServiceRequest.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/QuomRecords.h"
#include "datacenter/records/RecordParse.h"
#include "datacenter/records/StockRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/text/TextParse.h"

#include <functional>

using records::FindText;

using namespace request_options;
using service_request::AppendSymbol;

namespace {

// Clears `list`, then under its lock adds one record per element of `key`.
template<typename T>
void Refill(RecordList<T>& list, DataNode& reply, const char* key)
{
    list.Clear();
    RefMutexLock lock(list.mutex());
    for (DataNode* element = reply.FindChild(key); element; element = reply.NextChild()) {
        RefPtr<T> record = MakeRef<T>();
        record->Parse(*element);
        list.Add(record.Detach());
    }
}

} // namespace

namespace replies {

void MergeQuomStocks(GameCenter& center, DataNode& reply, bool withSymbols)
{
    RefMutexLock lock(center.quomStocks.mutex());
    if (withSymbols)
        center.RewriteSymbolList();
    for (DataNode* element = reply.FindChild("stocks"); element; element = reply.NextChild()) {
        const NodeValue* stockNo = FindText(*element, "stockNo");
        if (!stockNo || stockNo->empty())
            continue;
        const std::string number = *stockNo;
        RefPtr<GameCenter::QuomStock> stock = center.quomStocks.FindByName(number);
        if (!stock) {
            stock = MakeRef<GameCenter::QuomStock>();
            center.quomStocks.Add(stock);
        }
        stock->Parse(*element);
        if (withSymbols)
            AppendSymbol(center.stockListSymbols, number);
    }
}

void FillQuomStock(GameCenter& center, const std::string& stockNo, DataNode& reply)
{
    RefPtr<GameCenter::QuomStock> stock = center.quomStocks.FindByName(stockNo);
    if (!stock) {
        stock = MakeRef<GameCenter::QuomStock>();
        stock->stockNo = stockNo;
        center.quomStocks.Add(stock);
    }
    stock->Parse(reply);
}

void FillQuomHistory(GameCenter& center, DataNode& reply, const std::string& stockNo, int32_t type)
{
    center.stockHistory.Clear();
    RefMutexLock lock(center.stockHistory.mutex());
    for (DataNode* element = reply.FindChild("stocks"); element; element = reply.NextChild()) {
        RefPtr<GameCenter::StrategyHistory> history = MakeRef<GameCenter::StrategyHistory>();
        history->ParseSignal(*element);
        if (type > 0)
            history->type = type;
        history->key += stockNo;
        center.stockHistory.Add(history.Detach());
    }
}

void FillQuomStockText(GameCenter& center, DataNode& reply)
{
    center.RewriteSymbolList();
    const NodeValue* text = FindText(reply, "stocks");
    if (!text)
        return;
    DataNode wrapped;
    if (!ParseCappedJson("{\"stock\":" + *text + "}", wrapped, GameCenter::ReplyNodeLimit(nullptr)))
        return;
    for (DataNode* element = wrapped.FindChild("stock"); element; element = wrapped.NextChild()) {
        if (!element->children.empty())
            AppendSymbol(center.stockListSymbols, element->children.front().value);
    }
}

void FillSurpriseIndexes(GameCenter& center, DataNode& reply)
{
    Refill(center.quomSurpriseIndexes, reply, "Data");
}

void FillQuomConditions(GameCenter& center, DataNode& reply)
{
    Refill(center.quomFilterConditions, reply, "condition");
}

void FillQuomTactics(GameCenter& center, DataNode& reply)
{
    Refill(center.quomTactics, reply, "tactics");
}

void FillQuomCompares(GameCenter& center, DataNode& reply)
{
    center.quomCompares.Clear();
    for (DataNode* element = reply.FindChild("stocks"); element; element = reply.NextChild()) {
        RefPtr<GameCenter::QuomCompareData> compare = MakeRef<GameCenter::QuomCompareData>();
        compare->Parse(*element);
        center.quomCompares.Add(compare.Detach());
    }
}

void TakeReportUrl(GameCenter& center, DataNode& reply)
{
    if (const NodeValue* url = FindText(reply, "url"))
        center.serverMessage = *url;
}

} // namespace replies

// ---------------------------------------------------------------------------
// Stock-selection requests: the member envelope to "dataTransNoAes.do" (plain
// result replies) or "stringTransNoAes.do" (result replies without
// "response_data").

#include "engine/settings/ServiceConstants.h"
#include "net/HTTPRequest.h"
#include "ui/CustomUIManager.h"
#include "ui/UIManager.h"

#include <cstdio>
#include <vector>

namespace {

constexpr bool kSelectionOrder = false; // "deviceToken", "deviceUUID", "deviceType"

enum Endpoint { DataTrans, StringTrans };
enum MemberField { NoMemberId, WithMemberId };

struct Field {
    const char* name;
    std::string value;
    bool checksum;
};

using SelectionFill = std::function<void(GameCenter& center, DataNode& reply, HTTPRequest* request)>;

// `ownedKey`, when given, is the key of the list the reply fills, set here:
// the list then belongs to this request, and a reply that comes after a
// later request has taken the list over is dropped (its busy indicator
// ends, nothing is posted), whatever order the replies come in.
bool SendSelection(GameCenter& center, Endpoint endpoint, const std::string& txid, MemberField memberId,
                   const std::vector<Field>& before, const std::vector<Field>& after, bool showBusy, int32_t message,
                   SelectionFill fill, RecordList<GameCenter::StrategyHistory>* owned = nullptr,
                   const std::string& ownedKey = {})
{
    const char* name = endpoint == DataTrans ? "dataTransNoAes.do" : "stringTransNoAes.do";
    RefPtr<HTTPRequest> request = envelope_request::New(std::string(GetAltavoApiBase()) + name, std::string(),
                                                        kNoExtra);
    GameCenter::AddDeviceFields(request.Get(), kSelectionOrder);
    for (const Field& field : before)
        GameCenter::AddField(request.Get(), field.name, field.value, field.checksum);
    center.AddMemberToken(request.Get(), kChecksum);
    if (memberId == WithMemberId)
        GameCenter::AddField(request.Get(), "memberId", center.memberInfo.memberId, kNoChecksum);
    for (const Field& field : after)
        GameCenter::AddField(request.Get(), field.name, field.value, field.checksum);
    GameCenter::AddTransPayload(request.Get(), txid, kRawArrays);
    if (owned) {
        request->userTexts = { ownedKey };
        owned->SetKey(ownedKey);
    }
    center.SetReplyHandler(request.Get(), [endpoint, message, fill, owned](GameCenter& c, HTTPRequest* reply) {
        if (owned && !KeyStillMatches(*owned, reply))
            return;
        DataNode tree;
        int code = -1;
        const bool read = endpoint == DataTrans ? c.ParsePlainResultReply(reply, tree, code)
                                                : c.ParseResultReply(reply, tree, code);
        if (read && code == GameCenter::ResultOk && fill)
            fill(c, tree, reply);
        GameCenter::PostReply(message, code, reply);
    });
    return center.SendRequest(request.Get(), showBusy);
}

SelectionFill Merge(bool withSymbols)
{
    return [withSymbols](GameCenter& c, DataNode& reply, HTTPRequest*) {
        replies::MergeQuomStocks(c, reply, withSymbols);
    };
}

void OnHistory(GameCenter& c, DataNode& reply, HTTPRequest* request)
{
    std::string stockNo;
    std::string type;
    GameCenter::FindTransField(request, "stockNo", stockNo);
    int32_t kind = 0;
    if (GameCenter::FindTransField(request, "type", type))
        ParseIntPrefix(type, kind);
    replies::FillQuomHistory(c, reply, stockNo, kind);
    // The fill cleared the key with the list: it still holds what was asked.
    c.stockHistory.SetKey(CarriedText(request, 0));
}

// The key of the trigger history a request asks for: the request id, the
// stock and the strategy type (none for every strategy).
std::string HistoryKey(const char* txid, const std::string& stockNo, const char* type)
{
    return std::string(txid) + "/" + stockNo + (type ? std::string("/") + type : std::string());
}

constexpr int32_t kSurpriseIndexMessage = 301;
constexpr int32_t kConditionsMessage = 134;
constexpr int32_t kTacticsMessage = 135;
constexpr int32_t kSelectionSaveTacticsMessage = 136;
constexpr int32_t kDeleteTacticsMessage = 137;
constexpr int32_t kRunTacticsMessage = 138;
constexpr int32_t kSelectionStocksMessage = 302;
constexpr int32_t kSelectionHistoryMessage = 303;
constexpr int32_t kStockMessage = 304;
constexpr int32_t kRankingMessage = 305;
constexpr int32_t kStockTextMessage = 306;
constexpr int32_t kList99Message = 307;
constexpr int32_t kList100Message = 308;
constexpr int32_t kSelectionCompareMessage = 148;
constexpr int32_t kReportUrlMessage = 149;

} // namespace

bool GameCenter::RequestSurpriseIndex(bool showBusy)
{
    return SendSelection(*this, StringTrans, "AV_O_58", NoMemberId, {}, {}, showBusy, kSurpriseIndexMessage,
                         [](GameCenter& c, DataNode& reply, HTTPRequest*) { replies::FillSurpriseIndexes(c, reply); });
}

bool GameCenter::RequestQuomConditions(bool, const std::string&)
{
    return SendSelection(*this, DataTrans, "AV_O_101", NoMemberId, {}, {}, kAlwaysBusy, kConditionsMessage,
                         [](GameCenter& c, DataNode& reply, HTTPRequest*) { replies::FillQuomConditions(c, reply); });
}

bool GameCenter::RequestQuomTactics(bool, const std::string&)
{
    return SendSelection(*this, DataTrans, "AV_O_102", WithMemberId, {}, {}, kAlwaysBusy, kTacticsMessage,
                         [](GameCenter& c, DataNode& reply, HTTPRequest*) { replies::FillQuomTactics(c, reply); });
}

bool GameCenter::SaveQuomTactics(const std::string& tacticsId, const std::string& tacticsName,
                                 const std::string& condition, bool, const std::string&)
{
    return SendSelection(*this, DataTrans, "AV_O_61", WithMemberId, {},
                         { { "tacticsId", tacticsId, kChecksum }, { "tacticsName", tacticsName, kChecksum },
                           { "condition", condition, kNoChecksum } },
                         kAlwaysBusy, kSelectionSaveTacticsMessage, nullptr);
}

bool GameCenter::DeleteQuomTactics(const std::string& tacticsId, bool, const std::string&)
{
    return SendSelection(*this, DataTrans, "AV_O_62", WithMemberId, {}, { { "tacticsId", tacticsId, kChecksum } },
                         kAlwaysBusy, kDeleteTacticsMessage, nullptr);
}

bool GameCenter::RunQuomTactics(const std::string& tacticsId, bool, const std::string&)
{
    return SendSelection(*this, DataTrans, "AV_O_63", NoMemberId, {}, { { "tacticsId", tacticsId, kChecksum } },
                         kAlwaysBusy, kRunTacticsMessage, Merge(true));
}

bool GameCenter::RequestQuomStocks(const std::string& requestId, bool, const std::string&)
{
    return SendSelection(*this, DataTrans, requestId, NoMemberId, {}, {}, kAlwaysBusy, kSelectionStocksMessage, Merge(true));
}

bool GameCenter::RequestQuomHistory(int32_t type, const std::string& stockNo, bool showBusy, const std::string&)
{
    char typeText[16];
    std::snprintf(typeText, sizeof typeText, "%d", type);
    return SendSelection(*this, DataTrans, "AV_O_78", NoMemberId,
                         { { "type", typeText, kChecksum }, { "stockNo", stockNo, kChecksum } }, {}, showBusy,
                         kSelectionHistoryMessage, OnHistory, &stockHistory, HistoryKey("AV_O_78", stockNo, typeText));
}

bool GameCenter::RequestQuomStockHistory(const std::string& stockNo, bool showBusy, const std::string&)
{
    return SendSelection(*this, DataTrans, "AV_O_104", NoMemberId, { { "stockNo", stockNo, kChecksum } }, {},
                         showBusy, kSelectionHistoryMessage, OnHistory, &stockHistory,
                         HistoryKey("AV_O_104", stockNo, nullptr));
}

bool GameCenter::RequestQuomStock(const std::string& stockNo, bool showBusy)
{
    return SendSelection(*this, DataTrans, "AV_O_86", NoMemberId, {}, { { "stockNo", stockNo, kChecksum } },
                         showBusy, kStockMessage, [](GameCenter& c, DataNode& reply, HTTPRequest* request) {
                             std::string stockNo;
                             GameCenter::FindTransField(request, "stockNo", stockNo);
                             replies::FillQuomStock(c, stockNo, reply);
                         });
}

bool GameCenter::RequestQuomStockText(bool showBusy, const std::string&)
{
    return SendSelection(*this, DataTrans, "AV_O_89", NoMemberId, {}, {}, showBusy, kStockTextMessage,
                         [](GameCenter& c, DataNode& reply, HTTPRequest*) { replies::FillQuomStockText(c, reply); });
}

bool GameCenter::RequestQuomCompare(const std::string& stockNo, bool showBusy, const std::string&)
{
    return SendSelection(*this, DataTrans, "AV_O_91", NoMemberId, {}, { { "stockNo", stockNo, kChecksum } },
                         showBusy, kSelectionCompareMessage,
                         [](GameCenter& c, DataNode& reply, HTTPRequest*) { replies::FillQuomCompares(c, reply); });
}

bool GameCenter::RequestQuomReportUrl(const std::string& stockNo, bool showBusy, const std::string&)
{
    return SendSelection(*this, DataTrans, "AV_O_93", NoMemberId, {}, { { "stockNo", stockNo, kChecksum } },
                         showBusy, kReportUrlMessage,
                         [](GameCenter& c, DataNode& reply, HTTPRequest*) { replies::TakeReportUrl(c, reply); });
}

bool GameCenter::RequestQuomRanking(const std::string& stockNo, bool showBusy, const std::string&)
{
    if (stockNo.empty()) {
        CustomUIManager::Broadcast(kRankingMessage, ResultOk, kNoExtra, GameCenter::CurrentManagerId());
        return true;
    }
    return SendSelection(*this, DataTrans, "AV_O_95", NoMemberId, {}, { { "stockNo", stockNo, kChecksum } },
                         showBusy, kRankingMessage, Merge(false));
}

bool GameCenter::RequestQuomList99(bool showBusy, const std::string&)
{
    return SendSelection(*this, StringTrans, "AV_O_99", NoMemberId, {}, {}, showBusy, kList99Message, Merge(true));
}

bool GameCenter::RequestQuomList100(bool showBusy, const std::string&)
{
    return SendSelection(*this, StringTrans, "AV_O_100", NoMemberId, {}, {}, showBusy, kList100Message, Merge(true));
}
