#include "datacenter/services/PartnerReplies.h"

#include "datacenter/RequestOptions.h"
#include "datacenter/records/StockRecords.h"
#include "engine/documents/DataNode.h"

namespace replies {

void FillKortivaStocks(GameCenter& center, DataNode& reply)
{
    center.strategyStocks.Clear();
    RefMutexLock lock(center.strategyStocks.mutex());
    for (DataNode* element = reply.FindChild("stocks"); element; element = reply.NextChild()) {
        RefPtr<GameCenter::StrategyStock> stock = MakeRef<GameCenter::StrategyStock>();
        stock->Stock::Parse(*element);
        center.strategyStocks.Add(stock.Detach());
    }
}

void AppendKortivaHistory(GameCenter& center, DataNode& reply)
{
    RefMutexLock lock(center.stockHistory.mutex());
    for (DataNode* element = reply.FindChild("stocks"); element; element = reply.NextChild()) {
        RefPtr<GameCenter::StrategyHistory> history = MakeRef<GameCenter::StrategyHistory>();
        history->ParseRebot(*element);
        center.stockHistory.Add(history.Detach());
    }
}

} // namespace replies

// ---------------------------------------------------------------------------
// Industry-analysis requests: the member envelope with the service's own
// device fields (type "W", no member token) to "dataTransNoAes.do".

#include "engine/settings/ServiceConstants.h"
#include "net/HTTPRequest.h"

using namespace request_options;

namespace {

constexpr const char* kKortivaDeviceType = "W";
constexpr const char* kHistoryTxid = "KV_O_10";
constexpr int32_t kStocksMessage = 320;
constexpr int32_t kHistoryMessage = 321;

using KortivaFill = void (*)(GameCenter& center, DataNode& reply);

bool SendKortiva(GameCenter& center, const std::string& txid, const std::string* stockNo, const std::string& tag,
                 bool showBusy, int32_t message, KortivaFill fill)
{
    RefPtr<HTTPRequest> request = envelope_request::New(std::string(GetKortivaApiBase()) + "dataTransNoAes.do", tag,
                                                        kNoExtra);
    const GameCenter::PlatformHooks& hooks = GameCenter::Platform();
    GameCenter::AddField(request.Get(), "deviceToken", hooks.deviceToken ? hooks.deviceToken() : std::string(),
                         kChecksum);
    GameCenter::AddField(request.Get(), "deviceUUID", hooks.deviceUUID ? hooks.deviceUUID() : std::string(),
                         kChecksum);
    GameCenter::AddField(request.Get(), "deviceType", kKortivaDeviceType, kChecksum);
    if (stockNo)
        GameCenter::AddField(request.Get(), "stockNo", *stockNo, kChecksum);
    GameCenter::AddTransPayload(request.Get(), txid, kRawArrays);
    center.SetReplyHandler(request.Get(), [message, fill](GameCenter& c, HTTPRequest* reply) {
        DataNode tree;
        int code = -1;
        if (c.ParsePlainResultReply(reply, tree, code) && code == GameCenter::ResultOk)
            fill(c, tree);
        GameCenter::PostReply(message, code, reply);
    });
    return center.SendRequest(request.Get(), showBusy);
}

} // namespace

bool GameCenter::RequestKortivaStocks(const std::string& requestId, const std::string& tag, bool showBusy)
{
    return SendKortiva(*this, requestId, nullptr, tag, showBusy, kStocksMessage, replies::FillKortivaStocks);
}

bool GameCenter::RequestKortivaHistory(const std::string& stockNo, const std::string& tag, bool showBusy)
{
    return SendKortiva(*this, kHistoryTxid, &stockNo, tag, showBusy, kHistoryMessage, replies::AppendKortivaHistory);
}
