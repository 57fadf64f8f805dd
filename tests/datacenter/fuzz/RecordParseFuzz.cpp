// Any reply text through the JSON reader and every record parser of the data
// center: nothing may crash or read outside a record, whatever the server sends.
#include "datacenter/GameCenter.h"
#include "datacenter/records/QuomRecords.h"
#include "datacenter/records/RecordParse.h"
#include "datacenter/records/StockGroup.h"
#include "datacenter/records/StockRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    DataNode reply;
    JsonParser parser(reply);
    parser.Parse(text);

    GameCenter center(nullptr, nullptr);
    center.LoadStockPool(text);

    for (DataNode& element : reply.children) {
        GameCenter::Stock stock;
        stock.Parse(element);
        GameCenter::StrategyStock picked;
        picked.Parse(element);
        GameCenter::TreasureStock treasure;
        treasure.Parse(element);
        GameCenter::EnergySurgeLog surge;
        surge.Parse(element);
        GameCenter::MatchLongShort match;
        match.Parse(element);
        StrategyMatchEntry entry;
        ParseStrategyMatchEntry(entry, element);
        GameCenter::StrategyHistory history;
        history.ParseBasic(element);
        history.Parse(element);
        history.ParseSignal(element);
        history.ParseRebot(element);
        history.ParseBondSignal(element);
        GameCenter::StockGroup group;
        group.Parse(element);
        group.IsModified();
        GameCenter::QuomStock quom;
        quom.Parse(element);
        GameCenter::QuomTactics tactic;
        tactic.Parse(element);
        for (size_t k = 0; k < records::CellCount(element) + 2; ++k) {
            float three[3] = {};
            uint32_t u = 0;
            ParseThreeFloatsPrefix(records::Cell(element, k), three);
            records::ReadCell(element, k, u);
        }
    }
    return 0;
}
