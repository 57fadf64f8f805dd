#include "datacenter/services/PartnerReplies.h"

#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/QuomRecords.h"
#include "datacenter/records/RecordParse.h"
#include "datacenter/records/StockRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"

using records::FindText;

namespace {

void AppendSymbol(std::string& symbols, const std::string& symbol)
{
    if (!symbols.empty())
        symbols += ',';
    symbols += symbol;
}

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
        center.stockListSymbols.clear();
    for (DataNode* element = reply.FindChild("stocks"); element; element = reply.NextChild()) {
        const std::string* stockNo = FindText(*element, "stockNo");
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
    center.stockListSymbols.clear();
    const std::string* text = FindText(reply, "stocks");
    if (!text)
        return;
    DataNode wrapped;
    JsonParser parser(wrapped);
    if (!parser.Parse("{\"stock\":" + *text + "}"))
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
    if (const std::string* url = FindText(reply, "url"))
        center.serverMessage = *url;
}

} // namespace replies
