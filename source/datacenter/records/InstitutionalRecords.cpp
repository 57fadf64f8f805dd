#include "datacenter/records/InstitutionalRecords.h"

#include "datacenter/records/RecordParse.h"
#include "engine/documents/DataNode.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextAppend.h"
#include "engine/text/TextParse.h"

#include <cstdint>

using records::HasCells;
using records::ReadCell;
using records::ReadCells;
using records::SetIntChild;

namespace {

constexpr int32_t kMinuteFormatText = 11;
constexpr int32_t kShareText = 68;
constexpr int32_t kNetAmountText = 69;
constexpr int32_t kMinutesPerHour = 60;
constexpr int32_t kHourStep = 100; // hhmm: hours count in hundreds

} // namespace

void GameCenter::CorporateData::ParseRow(const DataNode& row)
{
    if (!HasCells(row, kCells))
        return;
    ReadCell(row, 0, date);
    ReadCells(row, 3, cell3, cell4, foreign, cell6, cell7, cell8, cell9, cell10, cell11, investment,
        cell13, cell14, cell15, cell16, cell17, cell18, selfEmploy, cell20, cell21, cell22,
        selfHedging);
    ReadCells(row, 25, cell25, cell26, cell27, cell28, cell29, cell30, cell31, cell32, cell33,
        cell34, mainforceTotal, cell36, cell37, cell38, cell39, cell40, cell41, cell42, cell43,
        cell44, cell45, cell46, cell47, cell48, cell49, cell50);
    cell8Known = records::IsAmountCell(row, 8);
    cell15Known = records::IsAmountCell(row, 15);
    cell22Known = records::IsAmountCell(row, 22);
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
    ReadCells(row, 2, text1, cell3, cell4, cell5, cell6);
}

void GameCenter::MarketCorporateData::ParseRow(const DataNode& row)
{
    if (!HasCells(row, kCells))
        return;
    ReadCell(row, 0, date);
    ReadCell(row, 0, text1);
    ReadCells(row, 3, cell3, cell4, cell5, cell6);
}

void GameCenter::TXFChipsData::ParseRow(const DataNode& row)
{
    if (!HasCells(row, kCells))
        return;
    ReadCell(row, 0, date);
    ReadCells(row, 5, cell5, cell6, cell7, cell8, cell9, cell10, cell11, cell12, cell13);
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
