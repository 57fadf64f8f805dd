#include "datacenter/services/PartnerReplies.h"

#include "datacenter/RequestOptions.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/RecordParse.h"
#include "datacenter/records/StockRecords.h"
#include "datacenter/services/ServiceRequest.h"
#include "engine/codecs/Base64.h"
#include "engine/codecs/Gzip.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/text/StringSplitter.h"

#include <functional>
#include <limits>
#include <vector>

using records::FindText;

using namespace request_options;
using service_request::AppendSymbol;

namespace {

// A strategy stock read as a plain stock reference: symbol and sort only.
void AddStockReferences(GameCenter& center, DataNode& parent, const char* key)
{
    for (DataNode* element = parent.FindChild(key); element; element = parent.NextChild()) {
        RefPtr<GameCenter::StrategyStock> stock = MakeRef<GameCenter::StrategyStock>();
        stock->Stock::Parse(*element);
        center.strategyStocks.Add(stock);
        AppendSymbol(center.stockListSymbols, stock->symbol);
    }
}

// JSON text carried inside a reply: capped as a reply of no known shape is.
bool ParseJson(const std::string& text, DataNode& out)
{
    return ParseCappedJson(text, out, GameCenter::ReplyNodeLimit(nullptr));
}

} // namespace

namespace replies {

void FillStockList(GameCenter& center, DataNode& reply)
{
    center.RewriteSymbolList();
    center.strategyStocks.Clear();
    AddStockReferences(center, reply, "stocks");
}

void FillPoolStocks(GameCenter& center, DataNode& reply)
{
    center.RewriteSymbolList();
    center.strategyStocks.Clear();
    const NodeValue* text = FindText(reply, "stocks");
    if (!text || text->empty())
        return;
    DataNode pool;
    const bool parsed = (*text)[0] == '[' ? ParseJson("{\"pool\":" + *text + "}", pool) : ParseJson(*text, pool);
    if (parsed)
        AddStockReferences(center, pool, "pool");
}

void FillEnergySurges(RecordList<GameCenter::EnergySurgeLog>& list, DataNode& reply, bool newestFirst)
{
    list.Clear();
    for (DataNode* element = reply.FindChild("stocks"); element; element = reply.NextChild()) {
        RefPtr<GameCenter::EnergySurgeLog> log = MakeRef<GameCenter::EnergySurgeLog>();
        log->Parse(*element);
        if (newestFirst)
            list.Prepend(log.Detach());
        else
            list.Add(log.Detach());
    }
}

void FillTreasureStocks(RecordList<GameCenter::TreasureStock>& list, DataNode& reply, std::string* symbols)
{
    if (symbols)
        symbols->clear();
    list.Clear();
    for (DataNode* element = reply.FindChild("stocks"); element; element = reply.NextChild()) {
        RefPtr<GameCenter::TreasureStock> stock = MakeRef<GameCenter::TreasureStock>();
        stock->Parse(*element);
        list.Add(stock);
        if (symbols)
            AppendSymbol(*symbols, stock->symbol);
    }
}

void FillVolumeAverages(GameCenter& center, DataNode& reply)
{
    const NodeValue* text = FindText(reply, "volumeAvg");
    center.volumeAverages = StringSplitter(text ? *text : std::string(), ',').Pieces();
}

bool FillCompareSeries(RecordList<GameCenter::CompareData>& list, DataNode& reply)
{
    std::string json;
    bool readable = true;
    if (const NodeValue* data = FindText(reply, "data")) {
        const std::string packed = Base64Decode(*data);
        std::vector<uint8_t> bytes;
        if (packed.size() > std::numeric_limits<uint32_t>::max()
            || !GzipInflate(packed.data(), static_cast<uint32_t>(packed.size()), bytes, kCompareSeriesLimit)) {
            readable = false; // corrupt, truncated or beyond the limit: nothing of it is used
        } else {
            json.assign(bytes.begin(), bytes.end());
        }
    }
    list.Clear();
    RefMutexLock lock(list.mutex());
    DataNode series;
    if (json.empty() || !ParseJson(json, series))
        return readable && json.empty();
    for (DataNode* element = series.FindChild("stocks"); element; element = series.NextChild()) {
        RefPtr<GameCenter::CompareData> point = MakeRef<GameCenter::CompareData>();
        point->Parse(*element);
        list.Add(point.Detach());
    }
    return true;
}

bool FillTactics(RecordList<TacticsRecord>& list, const std::string& tactics)
{
    if (tactics.empty())
        return false;
    DataNode saved;
    if (!ParseJson("{\"MyTactics\":" + tactics + "}", saved))
        return false;
    list.Clear();
    RefMutexLock lock(list.mutex());
    for (DataNode* element = saved.FindChild("MyTactics"); element; element = saved.NextChild()) {
        RefPtr<TacticsRecord> record = MakeRef<TacticsRecord>();
        record->Read(*element);
        list.Add(record.Detach());
    }
    return true;
}

} // namespace replies

// ---------------------------------------------------------------------------
// Partner signal requests: the member envelope to "dataTransNoAes.do" under
// the partner base; plain replies.

#include "datacenter/services/ServiceRequest.h"
#include "engine/settings/ServiceConstants.h"
#include "net/HTTPRequest.h"

namespace envelope_request {

RefPtr<HTTPRequest> New(const std::string& url, const std::string& tag, int32_t extra)
{
    RefPtr<HTTPRequest> request = MakeRef<HTTPRequest>(url, false, false);
    request->method = HTTPRequest::Post;
    request->tag = tag;
    request->userValue = extra;
    request->userTexts.clear();
    return request;
}

} // namespace envelope_request

namespace {

constexpr bool kPartnerOrder = false; // "deviceToken", "deviceUUID", "deviceType"

// Messages of the partner replies.
constexpr int32_t kStockListMessage = 257;
constexpr int32_t kEnergySurgeMessage = 258;
constexpr int32_t kEnergySurgeFeedMessage = 259;
constexpr int32_t kCompareMessage = 260;
constexpr int32_t kTreasure1Message = 261;
constexpr int32_t kTreasure2Message = 262;
constexpr int32_t kTreasure3Message = 263;
constexpr int32_t kVolumeAverageMessage = 264;
constexpr int32_t kLoadTacticsMessage = 265;
constexpr int32_t kSaveTacticsMessage = 266;
// The extra values of the two comparison series.
constexpr int32_t kCompareSeries1 = 1;
constexpr int32_t kCompareSeries2 = 2;

const char* const kStocks118Txid = "PN_O_118";
const char* const kEnergySurgeTxid = "PN_O_98";
const char* const kEnergySurgeFeedTxid = "PN_O_99";
const char* const kTreasure1Txid = "PN_O_120";
const char* const kTreasure2Txid = "PN_O_121";
const char* const kTreasure3Txid = "PN_O_122";
const char* const kVolumeAverageTxid = "PN_O_126";
const char* const kCompare1Txid = "PN_O_129";
const char* const kCompare2Txid = "PN_O_130";
const char* const kLoadTacticsTxid = "PN_O_137";
const char* const kSaveTacticsTxid = "PN_O_138";

// What a successful reply does before its message; it may turn the result
// code into a failure of its own.
using Fill = std::function<void(GameCenter& center, DataNode& reply, HTTPRequest* request, int& code)>;

} // namespace

namespace {

bool SendPartner(GameCenter& center, const std::string& txid, bool byMemberId, const std::string& tag,
                        int32_t extra, const std::vector<std::pair<std::string, std::pair<std::string, bool>>>& fields,
                        bool showBusy, int32_t message, bool everyManager, Fill fill)
{
    RefPtr<HTTPRequest> request = envelope_request::New(std::string(GetPlendorApiBase()) + "dataTransNoAes.do", tag,
                                                        extra);
    GameCenter::AddDeviceFields(request.Get(), kPartnerOrder);
    if (byMemberId)
        GameCenter::AddField(request.Get(), "memberUid", center.memberInfo.memberId, kChecksum);
    else
        center.AddMemberToken(request.Get(), kChecksum);
    for (const auto& field : fields)
        GameCenter::AddField(request.Get(), field.first, field.second.first, field.second.second);
    GameCenter::AddTransPayload(request.Get(), txid, kRawArrays);
    center.SetReplyHandler(request.Get(), [message, everyManager, fill](GameCenter& c, HTTPRequest* reply) {
        DataNode tree;
        int code = -1;
        if (c.ParsePlainResultReply(reply, tree, code) && code == GameCenter::ResultOk)
            fill(c, tree, reply, code);
        if (everyManager)
            GameCenter::PostReply(message, code, reply, kEveryManager);
        else
            GameCenter::PostReply(message, code, reply);
    });
    return center.SendRequest(request.Get(), showBusy);
}

using Fields = std::vector<std::pair<std::string, std::pair<std::string, bool>>>;

Fields StockField(const std::string& symbol)
{
    return { { "stockNo", { symbol, kChecksum } } };
}

} // namespace

bool GameCenter::RequestPlenStockList(const std::string& id, bool showBusy, const std::string& tag, int32_t extra)
{
    return SendPartner(*this, id, false, tag, extra, {}, showBusy, kStockListMessage, false,
                       [](GameCenter& c, DataNode& reply, HTTPRequest*, int&) { replies::FillStockList(c, reply); });
}

bool GameCenter::RequestPlenPoolStocks(const std::string& id, bool showBusy, const std::string& tag, int32_t extra)
{
    return SendPartner(*this, id, false, tag, extra, {}, showBusy, kStockListMessage, false,
                       [](GameCenter& c, DataNode& reply, HTTPRequest*, int&) { replies::FillPoolStocks(c, reply); });
}

bool GameCenter::RequestPlenStocks118(bool showBusy, const std::string& tag, int32_t extra)
{
    return RequestPlenStockList(kStocks118Txid, showBusy, tag, extra);
}

bool GameCenter::RequestEnergySurge(const std::string& symbol, bool showBusy, const std::string& tag)
{
    return SendPartner(*this, kEnergySurgeTxid, false, tag, 0, StockField(symbol), showBusy, kEnergySurgeMessage,
                       false, [symbol](GameCenter& c, DataNode& reply, HTTPRequest*, int&) {
                           replies::FillEnergySurges(c.energySurgeLogs, reply, false);
                           // The rows say whose they are: a screen of another stock asks again.
                           RefMutexLock lock(c.energySurgeLogs.mutex());
                           c.energySurgeLogs.SetKey(symbol);
                       });
}

bool GameCenter::RequestEnergySurgeFeed(const std::string& tag)
{
    return SendPartner(*this, kEnergySurgeFeedTxid, false, tag, 0, {}, kAlwaysBusy, kEnergySurgeFeedMessage, false,
                       [](GameCenter& c, DataNode& reply, HTTPRequest*, int&) {
                           replies::FillEnergySurges(c.energySurgeFeed, reply, true);
                       });
}

bool GameCenter::RequestTreasureStocks(bool showBusy, const std::string& tag)
{
    return SendPartner(*this, kTreasure1Txid, false, tag, 0, {}, showBusy, kTreasure1Message, false,
                       [](GameCenter& c, DataNode& reply, HTTPRequest*, int&) {
                           replies::FillTreasureStocks(c.treasureStocks1, reply, &c.RewriteSymbolList());
                       });
}

bool GameCenter::RequestTreasureStocks121(bool showBusy, const std::string& tag)
{
    return SendPartner(*this, kTreasure2Txid, false, tag, 0, {}, showBusy, kTreasure2Message, false,
                       [](GameCenter& c, DataNode& reply, HTTPRequest*, int&) {
                           replies::FillTreasureStocks(c.treasureStocks2, reply, nullptr);
                       });
}

bool GameCenter::RequestTreasureStocks122(const std::string& symbol, bool showBusy, const std::string& tag)
{
    return SendPartner(*this, kTreasure3Txid, false, tag, 0, StockField(symbol), showBusy, kTreasure3Message, false,
                       [](GameCenter& c, DataNode& reply, HTTPRequest*, int&) {
                           replies::FillTreasureStocks(c.treasureStocks3, reply, nullptr);
                       });
}

bool GameCenter::RequestVolumeAverage(const std::string& symbol, bool showBusy, const std::string& tag)
{
    return SendPartner(*this, kVolumeAverageTxid, false, tag, 0, StockField(symbol), showBusy, kVolumeAverageMessage,
                       false, [](GameCenter& c, DataNode& reply, HTTPRequest*, int&) {
                           replies::FillVolumeAverages(c, reply);
                       });
}

bool GameCenter::RequestPlenCompare(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    return SendPartner(*this, kCompare1Txid, false, tag, kCompareSeries1, StockField(symbol), showBusy,
                       kCompareMessage, false, [symbol](GameCenter& c, DataNode& reply, HTTPRequest*, int& code) {
                           if (!replies::FillCompareSeries(c.compareSeries1, reply))
                               code = ResultUnreadable;
                           RefMutexLock lock(c.compareSeries1.mutex());
                           c.compareSeries1.SetKey(symbol);
                       });
}

bool GameCenter::RequestPlenCompare130(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    return SendPartner(*this, kCompare2Txid, false, tag, kCompareSeries2, StockField(symbol), showBusy,
                       kCompareMessage, false, [symbol](GameCenter& c, DataNode& reply, HTTPRequest*, int& code) {
                           if (!replies::FillCompareSeries(c.compareSeries2, reply))
                               code = ResultUnreadable;
                           RefMutexLock lock(c.compareSeries2.mutex());
                           c.compareSeries2.SetKey(symbol);
                       });
}

bool GameCenter::LoadPlenTactics(bool showBusy)
{
    return SendPartner(*this, kLoadTacticsTxid, true, std::string(), 0, {}, showBusy, kLoadTacticsMessage, false,
                       [](GameCenter& c, DataNode& reply, HTTPRequest*, int& code) {
                           // Nothing saved yet is an empty list; a text that does not
                           // read keeps the list, so a later save cannot overwrite the
                           // service's copy with less than it holds.
                           const NodeValue* text = records::FindText(reply, "strategy");
                           if (!text || text->empty())
                               c.plenTactics.Clear();
                           else if (!replies::FillTactics(c.plenTactics, *text))
                               code = ResultUnreadable;
                       });
}

bool GameCenter::SavePlenTactics(const std::string& tactics, bool showBusy)
{
    return SendPartner(*this, kSaveTacticsTxid, true, std::string(), 0, { { "strategy", { tactics, kNoChecksum } } },
                       showBusy, kSaveTacticsMessage, true, [](GameCenter& c, DataNode&, HTTPRequest* reply, int&) {
                           // The list follows what was sent; the reply body says nothing of it.
                           std::string sent;
                           if (GameCenter::FindTransField(reply, "strategy", sent))
                               replies::FillTactics(c.plenTactics, sent);
                       });
}
