#include "datacenter/services/PartnerReplies.h"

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
