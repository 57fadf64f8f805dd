#include "datacenter/services/PartnerReplies.h"

#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/RecordParse.h"
#include "datacenter/records/StockRecords.h"
#include "engine/codecs/Base64.h"
#include "engine/codecs/Gzip.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/text/StringSplitter.h"

#include <limits>
#include <vector>

using records::FindText;

namespace {

void AppendSymbol(std::string& symbols, const std::string& symbol)
{
    if (!symbols.empty())
        symbols += ',';
    symbols += symbol;
}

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

bool ParseJson(const std::string& text, DataNode& out)
{
    JsonParser parser(out);
    return parser.Parse(text);
}

} // namespace

namespace replies {

void FillStockList(GameCenter& center, DataNode& reply)
{
    center.stockListSymbols.clear();
    center.strategyStocks.Clear();
    AddStockReferences(center, reply, "stocks");
}

void FillPoolStocks(GameCenter& center, DataNode& reply)
{
    center.stockListSymbols.clear();
    center.strategyStocks.Clear();
    const std::string* text = FindText(reply, "stocks");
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
    const std::string* text = FindText(reply, "volumeAvg");
    center.volumeAverages = StringSplitter(text ? *text : std::string(), ',').Pieces();
}

bool FillCompareSeries(RecordList<GameCenter::CompareData>& list, DataNode& reply)
{
    std::string json;
    bool readable = true;
    if (const std::string* data = FindText(reply, "data")) {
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
