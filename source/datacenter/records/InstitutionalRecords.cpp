#include "datacenter/records/InstitutionalRecords.h"

#include "datacenter/records/RecordParse.h"
#include "engine/documents/DataNode.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextAppend.h"
#include "engine/text/TextParse.h"

#include <cstdint>

using records::HasCells;
using records::ReadCell;

namespace {

constexpr int32_t kMinuteFormatText = 11;
constexpr int32_t kShareText = 68;
constexpr int32_t kNetAmountText = 69;
constexpr int32_t kMinutesPerHour = 60;
constexpr int32_t kHourStep = 100; // hhmm: hours count in hundreds

void SetIntChild(DataNode& node, const char* key, int32_t value)
{
    std::string text;
    node.Child(key).value = AppendInt(text, value);
}

} // namespace

void GameCenter::CorporateData::ParseRow(const DataNode& row)
{
    if (!HasCells(row, kCells))
        return;
    ReadCell(row, 0, date);
    ReadCell(row, 3, cell3);
    ReadCell(row, 4, cell4);
    ReadCell(row, 5, foreign);
    ReadCell(row, 6, cell6);
    ReadCell(row, 7, cell7);
    ReadCell(row, 8, cell8);
    ReadCell(row, 9, cell9);
    ReadCell(row, 10, cell10);
    ReadCell(row, 11, cell11);
    ReadCell(row, 12, investment);
    ReadCell(row, 13, cell13);
    ReadCell(row, 14, cell14);
    ReadCell(row, 15, cell15);
    ReadCell(row, 16, cell16);
    ReadCell(row, 17, cell17);
    ReadCell(row, 18, cell18);
    ReadCell(row, 19, selfEmploy);
    ReadCell(row, 20, cell20);
    ReadCell(row, 21, cell21);
    ReadCell(row, 22, cell22);
    ReadCell(row, 23, selfHedging);
    ReadCell(row, 25, cell25);
    ReadCell(row, 26, cell26);
    ReadCell(row, 27, cell27);
    ReadCell(row, 28, cell28);
    ReadCell(row, 29, cell29);
    ReadCell(row, 30, cell30);
    ReadCell(row, 31, cell31);
    ReadCell(row, 32, cell32);
    ReadCell(row, 33, cell33);
    ReadCell(row, 34, cell34);
    ReadCell(row, 35, mainforceTotal);
    ReadCell(row, 36, cell36);
    ReadCell(row, 37, cell37);
    ReadCell(row, 38, cell38);
    ReadCell(row, 39, cell39);
    ReadCell(row, 40, cell40);
    ReadCell(row, 41, cell41);
    ReadCell(row, 42, cell42);
    ReadCell(row, 43, cell43);
    ReadCell(row, 44, cell44);
    ReadCell(row, 45, cell45);
    ReadCell(row, 46, cell46);
    ReadCell(row, 47, cell47);
    ReadCell(row, 48, cell48);
    ReadCell(row, 49, cell49);
    ReadCell(row, 50, cell50);
}

void GameCenter::CorporateData::WriteKbar(DataNode& out) const
{
    out.name = "kbars";
    out.Child("date").value = date;
    SetIntChild(out, "foreign", foreign);
    SetIntChild(out, "investment", investment);
    SetIntChild(out, "selfEmploy", selfEmploy);
    SetIntChild(out, "selfHedging", selfHedging);
    SetIntChild(out, "mainforceTotal", mainforceTotal);
}

void GameCenter::MarketCorporateData::ParseSummaryRow(const DataNode& row)
{
    if (!HasCells(row, kCells))
        return;
    ReadCell(row, 0, date);
    ReadCell(row, 2, text1);
    ReadCell(row, 3, cell3);
    ReadCell(row, 4, cell4);
    ReadCell(row, 5, cell5);
    ReadCell(row, 6, cell6);
}

void GameCenter::MarketCorporateData::ParseRow(const DataNode& row)
{
    if (!HasCells(row, kCells))
        return;
    ReadCell(row, 0, date);
    ReadCell(row, 0, text1);
    ReadCell(row, 3, cell3);
    ReadCell(row, 4, cell4);
    ReadCell(row, 5, cell5);
    ReadCell(row, 6, cell6);
}

void GameCenter::TXFChipsData::ParseRow(const DataNode& row)
{
    if (!HasCells(row, kCells))
        return;
    ReadCell(row, 0, date);
    ReadCell(row, 5, cell5);
    ReadCell(row, 6, cell6);
    ReadCell(row, 7, cell7);
    ReadCell(row, 8, cell8);
    ReadCell(row, 9, cell9);
    ReadCell(row, 10, cell10);
    ReadCell(row, 11, cell11);
    ReadCell(row, 12, cell12);
    ReadCell(row, 13, cell13);
    ReadCell(row, 15, cell15);
    ReadCell(row, 16, cell16);
}

int32_t GameCenter::FundsNetFlowData::NextMinute(int32_t hhmm)
{
    // Computed in 64 bits: a server's hhmm near the int limit must not overflow.
    int64_t value = hhmm;
    if (value % kHourStep >= kMinutesPerHour - 1)
        value = (value + kHourStep) / kHourStep * kHourStep;
    else
        value += 1;
    if (value > INT32_MAX)
        return INT32_MAX;
    return static_cast<int32_t>(value);
}

void GameCenter::FundsNetFlowData::ParseMinute(DataNode& node)
{
    std::string key;
    records::ReadText(node, "date", key);
    int32_t hhmm = 0;
    records::ReadInt(node, "hhmm", hhmm);
    key += GetText(kMinuteFormatText, NextMinute(hhmm));
    timeKey = std::move(key);
    // A display text missing from the table names no key.
    const std::string shareKey = GetText(kShareText);
    const std::string netKey = GetText(kNetAmountText);
    if (DataNode* share = shareKey.empty() ? nullptr : node.FindChildByString(shareKey))
        ParseFloatPrefix(share->value, value68);
    if (DataNode* net = netKey.empty() ? nullptr : node.FindChildByString(netKey))
        ParseDoublePrefix(net->value, value69);
}

void GameCenter::CompareData::Parse(DataNode& node)
{
    records::ReadText(node, "trading_date", trading_date);
    records::ReadFloat(node, "value4", value4);
    records::ReadFloat(node, "value5", value5);
    records::ReadFloat(node, "value6", value6);
    records::ReadFloat(node, "data", data);
}
