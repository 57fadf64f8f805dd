#include "datacenter/services/PartnerReplies.h"

#include "datacenter/RequestOptions.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/OrderRecords.h"
#include "datacenter/records/RecordParse.h"
#include "engine/documents/DataNode.h"

using records::FindText;

namespace replies {

void FillInventoryPools(GameCenter& center, DataNode& reply)
{
    center.inventory.Clear();
    RefMutexLock lock(center.inventory.mutex());
    for (DataNode* element = reply.FindChild("poolList"); element; element = reply.NextChild()) {
        RefPtr<GameCenter::InventoryData> pool = MakeRef<GameCenter::InventoryData>();
        pool->ParsePool(*element);
        center.inventory.Add(pool.Detach());
    }
}

void UpdatePositions(GameCenter& center, DataNode& reply)
{
    RefMutexLock lock(center.inventory.mutex());
    for (DataNode* element = reply.FindChild("inventoryList"); element; element = reply.NextChild()) {
        // A position without its stock code can be neither matched nor shown.
        const NodeValue* code = FindText(*element, "stock_code");
        if (!code || code->empty())
            continue;
        RefPtr<GameCenter::InventoryData> position = center.inventory.FindByName(*code);
        if (position) {
            position->ParsePosition(*element);
            continue;
        }
        position = MakeRef<GameCenter::InventoryData>();
        position->ParsePosition(*element);
        center.inventory.Add(position);
    }
}

void FillTransactions(GameCenter& center, DataNode& reply)
{
    center.orderRequests.Clear();
    for (DataNode* element = reply.FindChild("transList"); element; element = reply.NextChild()) {
        RefPtr<GameCenter::Requests> request = MakeRef<GameCenter::Requests>();
        request->Parse(*element);
        if (!request->Failed())
            center.orderRequests.Add(request);
    }
}

void ApplyAccountState(GameCenter& center, DataNode& reply)
{
    const auto fills = orders::MergeAccountState(reply, center.orders, center.orderRequests);
    // The figures are recomputed from this reply: a second reply with the same
    // fills leaves them as they are. Under the inventory's lock, so that the
    // trading screen never reads shares and money of two different replies.
    RefMutexLock lock(center.inventory.mutex());
    for (GameCenter::InventoryData* record : center.inventory.Records()) {
        const auto found = fills.find(record->stock_code);
        record->filledShares = found == fills.end() ? 0 : found->second.Shares();
        record->filledCost = found == fills.end() ? 0 : found->second.Cost();
    }
}

void AddOrderCheck(GameCenter& center, DataNode& reply, double px, int32_t qty)
{
    RefPtr<GameCenter::RequestCheck> check = MakeRef<GameCenter::RequestCheck>();
    records::ReadText(reply, "req", check->req);
    check->px = px;
    check->qty = qty;
    orders::AppendOrderCheck(center.orderChecks, check.Detach());
}

} // namespace replies

// ---------------------------------------------------------------------------
// Back office (enciphered member envelope) and trade-state service (bearer
// token, JSON bodies).

#include "engine/documents/JsonWriter.h"
#include "engine/settings/ServiceConstants.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "net/HTTPRequest.h"

#include <cstdio>
#include <vector>

using namespace request_options;

namespace {

constexpr int32_t kPriceFormatText = 9;

constexpr int32_t kTradeTokenMessage = 325;
constexpr int32_t kPoolsMessage = 326;
constexpr int32_t kPositionsMessage = 327;
constexpr int32_t kAccountStateMessage = 328;
constexpr int32_t kOrderMessage = 331;
constexpr int32_t kNoTradeToken = 401;

struct OfficeField {
    const char* name;
    std::string value;
};

using OfficeReply = void (*)(GameCenter& center, HTTPRequest* request);

bool SendBackOffice(GameCenter& center, const char* txid, const std::vector<OfficeField>& fields, bool showBusy,
                    const std::string& tag, OfficeReply onReply)
{
    RefPtr<HTTPRequest> request = envelope_request::New(GetHarvelixDataTransUrl(), tag, kNoExtra);
    center.AddMemberToken(request.Get(), kChecksum);
    for (const OfficeField& field : fields)
        GameCenter::AddField(request.Get(), field.name, field.value, kChecksum);
    GameCenter::AddTransPayload(request.Get(), txid, kRawArrays);
    center.SetReplyHandler(request.Get(), onReply);
    return center.SendRequest(request.Get(), showBusy);
}

std::string Decimal(int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// A JSON object of text members, in order, written by the JSON writer.
std::string JsonObject(const std::vector<std::pair<const char*, std::string>>& members)
{
    DataNode body;
    for (const auto& member : members)
        body.Child(member.first).value = member.second;
    std::string text;
    AppendJson(body, text, 0);
    return text;
}

} // namespace

bool GameCenter::RequestInventoryPools(bool showBusy, const std::string& tag)
{
    return SendBackOffice(*this, "HVX_O_07", {}, showBusy, tag, [](GameCenter& c, HTTPRequest* reply) {
        DataNode tree;
        int code = -1;
        if (c.ParseEncryptedReply(reply, tree, code) && code == ResultOk)
            replies::FillInventoryPools(c, tree);
        PostReply(kPoolsMessage, code, reply);
    });
}

bool GameCenter::RequestInventory(bool showBusy, const std::string& tag)
{
    return SendBackOffice(*this, "HVX_O_08", {}, showBusy, tag, [](GameCenter& c, HTTPRequest* reply) {
        DataNode tree;
        int code = -1;
        if (c.ParseEncryptedReply(reply, tree, code) && code == ResultOk)
            replies::UpdatePositions(c, tree);
        PostReply(kPositionsMessage, code, reply);
    });
}

bool GameCenter::PlaceOrder(const std::string& fn, const std::string& bs, const std::string& ex, const std::string& ot,
                            const std::string& stockCode, float price, int32_t quantity, const std::string& tif,
                            int32_t tot, const std::string& oid, bool showBusy, const std::string& tag)
{
    const std::vector<OfficeField> fields = {
        { "fn", fn },
        { "bs", bs },
        { "ex", ex },
        { "ot", ot },
        { "stock_code", stockCode },
        { "px", GetText(kPriceFormatText, static_cast<double>(price)) },
        { "qty", Decimal(quantity) },
        { "tif", tif },
        { "tot", Decimal(tot) },
        { "oid", oid },
    };
    // The order's details, the account and the token stay off the console.
    return SendBackOffice(*this, "HVX_O_09", fields, showBusy, tag, [](GameCenter& c, HTTPRequest* reply) {
        DataNode tree;
        int code = -1;
        if (c.ParseEncryptedReply(reply, tree, code) && code == ResultOk) {
            std::string text;
            double px = 0;
            int32_t qty = 0;
            if (FindTransField(reply, "px", text))
                ParseDoublePrefix(text, px);
            if (FindTransField(reply, "qty", text))
                ParseIntPrefix(text, qty);
            replies::AddOrderCheck(c, tree, px, qty);
        }
        PostReply(kOrderMessage, code, reply);
    });
}

bool GameCenter::RequestTransactions(bool showBusy, const std::string& tag)
{
    return SendBackOffice(*this, "HVX_O_10", {}, showBusy, tag, [](GameCenter& c, HTTPRequest* reply) {
        DataNode tree;
        int code = -1;
        if (!c.ParseEncryptedReply(reply, tree, code) || code != ResultOk) {
            // The cycle ends here: its failure is told as the account state's.
            PostReply(kAccountStateMessage, code, reply);
            return;
        }
        replies::FillTransactions(c, tree);
        // Without a trade-state token the state cannot be asked for: told as
        // its refusal, so that the asker fetches a token.
        if (!c.RequestAccountState(false, std::string()))
            PostReply(kAccountStateMessage, kNoTradeToken, reply);
    });
}

bool GameCenter::RequestTradeStateToken(bool showBusy, const std::string& tag)
{
    if (serviceTokenPending || tradeStateTokenPending)
        return false;
    RefPtr<HTTPRequest> request = envelope_request::New(std::string(GetTestTradeServerUrl()) + "auth", tag, kNoExtra);
    request->SetJsonBody(JsonObject({ { "appId", GetTradeStateAppId() }, { "appSecret", GetTradeStateAppSecret() } }));
    SetReplyHandler(request.Get(), [](GameCenter& c, HTTPRequest* reply) {
        DataNode tree;
        int code = -1;
        if (c.ParseServiceReply(reply, tree, code) && code == ResultOk) {
            if (const DataNode* token = tree.FindChild("token")) {
                if (IsHeaderSafe(token->value))
                    c.tradeStateToken = token->value;
                else
                    code = ResultServiceNotJson; // unusable: the old token stays
            }
        }
        c.tradeStateTokenPending = false;
        c.UpdateServiceTokenPending();
        PostReply(kTradeTokenMessage, code, reply);
    });
    tradeStateTokenPending = true;
    serviceTokenPending = true;
    if (SendRequest(request.Get(), showBusy))
        return true;
    tradeStateTokenPending = false; // a refused request gets no reply to clear it
    UpdateServiceTokenPending();
    return false;
}

bool GameCenter::RequestAccountState(bool showBusy, const std::string& tag)
{
    if (tradeStateToken.empty())
        return false;
    RefPtr<HTTPRequest> request = envelope_request::New(std::string(GetTestTradeServerUrl()) + "api/state/account",
                                                        tag, kNoExtra);
    request->headerText = "Authorization:Bearer " + tradeStateToken;
    request->SetJsonBody(JsonObject({ { "account", memberInfo.broker_account } }));
    SetReplyHandler(request.Get(), [](GameCenter& c, HTTPRequest* reply) {
        DataNode tree;
        int code = -1;
        if (c.ParseServiceReply(reply, tree, code) && code == ResultOk)
            replies::ApplyAccountState(c, tree);
        PostReply(kAccountStateMessage, code, reply);
    });
    return SendRequest(request.Get(), showBusy);
}
