/*
 * Reads a watch-list group out of a reply node and tells whether the edits kept beside the loaded
 * values differ from them. Parse writes just the loaded side, so pending edits outlive a second
 * Parse until ResetEditState drops them.
 */
#include "datacenter/records/StockGroup.h"

#include "datacenter/records/RecordParse.h"
#include "datacenter/records/StockRecords.h"
#include "engine/documents/DataNode.h"

using namespace records;

void GameCenter::StockGroup::Parse(DataNode& node)
{
    const NodeValue* text = FindText(node, "name");
    name = text ? *text : std::string();
    text = FindText(node, "id");
    id = text ? *text : std::string();
    // A group without a readable place sorts as 0: after negative places,
    // before positive ones.
    sort = 0;
    ReadInt(node, "sort", sort);

    symbols.clear();
    for (DataNode* element = node.FindChild("stockList"); element; element = node.NextChild()) {
        // The Stock lives for one pass: its symbol is moved into the list and its own sort is
        // dropped.
        Stock stock;
        stock.Parse(*element);
        symbols.push_back(std::move(stock.symbol));
    }
}

void GameCenter::StockGroup::ResetEditState()
{
    editMark = false;
    deleted = false;
    stocksLoaded = true;
    pendingSymbols.clear();
    pendingName.clear();
}

bool GameCenter::StockGroup::IsModified() const
{
    if (deleted)
        return true;
    if (pendingSymbols.empty() && pendingName.empty())
        return false;
    if (!pendingName.empty() && pendingName != name)
        return true;
    // Whole symbols: "23","30" is not "2330".
    return pendingSymbols != symbols;
}
