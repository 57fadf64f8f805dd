/*
 * Fills stock-selection results, filter conditions and saved filters from keyed reply nodes. A
 * saved filter parses its own texts and then builds a fresh list of conditions, each of which
 * parses itself from one child element.
 */
#include "datacenter/records/QuomRecords.h"

#include "datacenter/records/RecordParse.h"
#include "engine/documents/DataNode.h"

#include <string>

using namespace records;

void GameCenter::QuomStock::Parse(DataNode& node)
{
    ReadText(node, "stockNo", stockNo);
    ReadInt(node, "sort", sort);
    ReadInt(node, "RO", RO);
    ReadInt(node, "make_loss", make_loss);
    ReadInt(node, "dividend", dividend);
    ReadFloat(node, "dividendYield", dividendYield);
    ReadFloat(node, "PER", PER);
    ReadFloat(node, "EPS", EPS);
    // Keys count from 1 and the array from 0, so "rebot1" goes to rebot[0] and "rebot7" to
    // rebot[6]. The temporary key string lives until the call returns, which keeps c_str valid.
    for (int i = 0; i < 7; ++i)
        ReadInt(node, ("rebot" + std::to_string(i + 1)).c_str(), rebot[i]);
    ReadText(node, "industryId", industryId);
    ReadText(node, "facial", facial);
    ReadInt(node, "ROE_sort", ROE_sort);
    ReadInt(node, "ROA_sort", ROA_sort);
    for (int i = 0; i < 5; ++i)
        ReadFloat(node, ("PE" + std::to_string(i + 1)).c_str(), PE[i]);
    for (int i = 0; i < 5; ++i)
        ReadFloat(node, ("net_worth_ratio" + std::to_string(i + 1)).c_str(), net_worth_ratio[i]);
}

void GameCenter::QuomFilterCondition::Parse(DataNode& node)
{
    ReadText(node, "id", id);
    ReadText(node, "title", title);
    ReadInt(node, "sort", sort);
    ReadText(node, "data_limit", data_limit);
    ReadText(node, "show_limit", show_limit);
    ReadText(node, "default_limit", default_limit);
    ReadText(node, "category", category);
    ReadFlag(node, "show_data", "1", show_data);
}

void GameCenter::QuomTactics::Parse(DataNode& node)
{
    ReadText(node, "id", id);
    ReadText(node, "title", title);
    // Without this, parsing the same record again would add its conditions to the old ones instead
    // of replacing them.
    conditions.Clear();
    for (DataNode* element = node.FindChild("condition"); element; element = node.NextChild()) {
        RefPtr<QuomFilterCondition> condition = MakeRef<QuomFilterCondition>();
        // Set before Parse, which leaves the flag alone when the key is absent, so a condition is
        // shown unless the reply says otherwise.
        condition->show_data = true;
        condition->Parse(*element);
        conditions.Add(condition.Detach());
    }
}
