// The member's watch-list groups on the member service: download into
// `watchlistGroups`, upload of the whole pool text.
#include "datacenter/GameCenter.h"

#include "datacenter/RequestOptions.h"
#include "datacenter/records/StockGroup.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonWriter.h"
#include "net/HTTPRequest.h"

#include <string>

using namespace request_options;

namespace {

constexpr const char* kDownloadGroupsTxid = "KXM_O_25";
constexpr const char* kUploadGroupsTxid = "KXM_O_27";
// Asked uncompressed: the reply travels the ordinary road.
constexpr const char* kNoGzip = "";

} // namespace

std::string GameCenter::WriteStockPool(const RecordList<StockGroup>& groups)
{
    DataNode root;
    {
        RefMutexLock lock(groups.mutex());
        for (const StockGroup* group : groups.Records()) {
            DataNode& element = AddJsonArrayElement(root, "pool");
            AddJsonText(element, "name", group->name);
            AddJsonText(element, "id", group->id);
            AddJsonText(element, "sort", std::to_string(group->sort));
            for (size_t i = 0; i < group->symbols.size(); ++i) {
                DataNode& stock = AddJsonArrayElement(element, "stockList");
                AddJsonText(stock, "stock_no", group->symbols[i]);
                AddJsonText(stock, "sort", std::to_string(i));
            }
            if (group->symbols.empty())
                AddJsonArrayElement(element, "stockList");
        }
        if (groups.Records().empty())
            AddJsonArrayElement(root, "pool");
    }
    std::string text;
    AppendJson(root, text, 0);
    return text;
}

bool GameCenter::DownloadWatchlistGroups(const std::string& tag, bool showBusy)
{
    RefPtr<HTTPRequest> request = NewMemberRequest(tag);
    AddMemberToken(request.Get(), kChecksum);
    AddField(request.Get(), "productId", productId, kChecksum);
    AddField(request.Get(), "isGzip", kNoGzip, kChecksum);
    AddDeviceFields(request.Get(), kMemberOrder);
    AddTransPayload(request.Get(), kDownloadGroupsTxid, kQuoteAll);
    SetReplyHandler(request.Get(), [](GameCenter& center, HTTPRequest* reply) {
        int code = -1;
        DataNode tree;
        if (center.ParseEncryptedReply(reply, tree, code) && code == ResultOk) {
            RefMutexLock lock(center.watchlistGroups.mutex());
            center.watchlistGroups.Clear();
            for (DataNode* element = tree.FindChild("groupList"); element; element = tree.NextChild()) {
                RefPtr<StockGroup> group = MakeRef<StockGroup>();
                group->Parse(*element);
                center.watchlistGroups.Add(group.Detach());
            }
        }
        PostReply(kDownloadGroupsMessage, code, reply);
    });
    return SendRequest(request.Get(), showBusy);
}

bool GameCenter::UploadWatchlistGroups(const std::string& poolText, bool showBusy, const std::string& tag)
{
    RefPtr<HTTPRequest> request = NewMemberRequest(tag);
    AddMemberToken(request.Get(), kChecksum);
    AddField(request.Get(), "productId", productId, kChecksum);
    // One text value: the envelope escapes it inside the payload.
    AddField(request.Get(), "jsonData", poolText, kChecksum);
    AddDeviceFields(request.Get(), kMemberOrder);
    AddTransPayload(request.Get(), kUploadGroupsTxid, kQuoteAll);
    SetReplyHandler(request.Get(), [](GameCenter& center, HTTPRequest* reply) {
        int code = -1;
        DataNode tree;
        center.ParseEncryptedReply(reply, tree, code);
        PostReply(kUploadGroupsMessage, code, reply);
    });
    return SendRequest(request.Get(), showBusy);
}
