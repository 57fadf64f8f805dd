#include "datacenter/services/PartnerReplies.h"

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
        const std::string* code = FindText(*element, "stock_code");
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
