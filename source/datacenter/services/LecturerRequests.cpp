#include "datacenter/services/PartnerReplies.h"

#include "datacenter/records/BondRecords.h"
#include "datacenter/records/RecordParse.h"
#include "datacenter/records/StockRecords.h"
#include "engine/documents/DataNode.h"

namespace replies {

void FillBondOverall(GameCenter& center, DataNode& reply)
{
    center.zwBondOverall.Clear();
    RefMutexLock lock(center.zwBondOverall.mutex());
    for (DataNode* element = reply.FindChild("data"); element; element = reply.NextChild()) {
        RefPtr<GameCenter::ConvertibleBond_ZW> bond = MakeRef<GameCenter::ConvertibleBond_ZW>();
        bond->Parse(*element);
        center.zwBondOverall.Add(bond.Detach());
    }
}

void FillLecturerToday(GameCenter& center, DataNode& reply)
{
    center.strategyHistory.Clear();
    RefMutexLock lock(center.strategyHistory.mutex());
    for (DataNode* element = reply.FindChild("data"); element; element = reply.NextChild()) {
        // An array's first element is the first child of that name.
        DataNode* signal = element->FindChild("historys");
        if (!signal)
            continue;
        RefPtr<GameCenter::StrategyHistory> history = MakeRef<GameCenter::StrategyHistory>();
        history->ParseBondSignal(*signal);
        if (const std::string* match = records::FindText(*element, "match"))
            history->current_match = *match == "Y";
        center.strategyHistory.Add(history.Detach());
    }
}

} // namespace replies
