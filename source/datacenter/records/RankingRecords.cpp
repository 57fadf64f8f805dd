/*
 * Turns reply elements and rows into the entries of the legal and broker ranking tables, and
 * clears those tables again. Legal rows are routed one at a time by AddRow to a slot that
 * SlotIndex computes from kind, side and period. Broker replies go through AppendEntries, which
 * has each entry parse itself and stops at a limit. The lists being filled are emptied first, so a
 * new reply replaces the old entries instead of adding to them.
 */
#include "datacenter/records/RankingRecords.h"

#include "datacenter/records/RecordParse.h"
#include "engine/documents/DataNode.h"

using namespace records;

namespace {

// The position of a text in these arrays is part of the slot number, so reordering or inserting
// one moves rows to other slots.
constexpr const char* kKinds[] = { "q", "f", "d", "t" };
constexpr const char* kSides[] = { "B", "S" };
constexpr const char* kPeriods[] = { "1", "2", "3", "5", "10", "20", "60" };
constexpr int32_t kDayCounts[GameCenter::BrokerTopTable::kDayCounts] = { 1, 2, 3, 4, 5, 10, 20, 60, 100, 120, 240, 0 };
constexpr size_t kLegalRowCells = 7;

template<size_t N>
int IndexOf(const char* const (&texts)[N], const std::string& text)
{
    for (size_t i = 0; i < N; ++i) {
        if (text == texts[i])
            return static_cast<int>(i);
    }
    return -1;
}

// Every element named `key` of the root, in order, parsed into a fresh entry,
// at most `limit` of them.
template<typename Entry>
void AppendEntries(DataNode& root, const char* key, std::vector<Entry>& out, size_t limit)
{
    // NextChild takes no key: it continues the search that FindChild began on `root`. Entry::Parse
    // searches inside `element`, so it does not disturb that search; another lookup on `root` in
    // this loop would.
    for (DataNode* element = root.FindChild(key); element && out.size() < limit; element = root.NextChild()) {
        Entry entry;
        entry.Parse(*element);
        out.push_back(std::move(entry));
    }
}

} // namespace

void GameCenter::BrokerRankingEntry::Parse(DataNode& node)
{
    ReadText(node, "symbol", symbol);
    ReadInt(node, "total", total);
}

void GameCenter::BrokerTradeEntry::Parse(DataNode& node)
{
    ReadInt(node, "rownum", rownum);
    ReadText(node, "broker_id", broker_id);
    ReadText(node, "date", date);
    ReadText(node, "broker_name", broker_name);
    ReadUInt(node, "buy_volume", buy_volume);
    ReadUInt(node, "sell_volume", sell_volume);
    ReadInt(node, "total", total);
    ReadDouble(node, "buy_amount", buy_amount);
    ReadDouble(node, "sell_amount", sell_amount);
    ReadDouble(node, "amount", amount);
    ReadUInt(node, "volume", volume);
    ReadFloat(node, "avg_price", avg_price);
    ReadFloat(node, "buy_avg_price", buy_avg_price);
    ReadFloat(node, "sell_avg_price", sell_avg_price);
}

int GameCenter::LegalRankingTable::SlotIndex(const std::string& kind, const std::string& side, const std::string& period)
{
    const int k = IndexOf(kKinds, kind);
    const int s = IndexOf(kSides, side);
    const int p = IndexOf(kPeriods, period);
    if (k < 0 || s < 0 || p < 0)
        return -1;
    // Seven periods to a side and two sides to a kind give 56 slots, 0 to 55. For example "f",
    // "S", "5" is k 1, s 1, p 3, so 14 + 7 + 3 = 24.
    return 14 * k + 7 * s + p;
}

bool GameCenter::LegalRankingTable::AddRow(const DataNode& row)
{
    if (!HasCells(row, kLegalRowCells))
        return false;
    const int index = SlotIndex(Cell(row, 6), Cell(row, 4), Cell(row, 5));
    if (index < 0)
        return false;
    Slot& slot = slots[index];
    const std::string& symbol = Cell(row, 0);
    // `rows` is flat: symbol, cell 3, symbol, cell 3, and so on, hence the step of two. A symbol
    // already in the slot gets its value replaced in place, so it stays unique and keeps its
    // position.
    for (size_t i = 0; i + 1 < slot.rows.size(); i += 2) {
        if (slot.rows[i] == symbol) {
            slot.date = Cell(row, 2);
            slot.rows[i + 1] = Cell(row, 3);
            return true;
        }
    }
    // This test comes after the search so that a full slot still takes new values for the stocks
    // it holds and refuses just new ones.
    if (slot.rows.size() / 2 >= kMaxSlotStocks)
        return false;
    slot.date = Cell(row, 2);
    slot.rows.push_back(symbol);
    slot.rows.push_back(Cell(row, 3));
    return true;
}

void GameCenter::LegalRankingTable::Clear()
{
    updatedAt.clear();
    for (Slot& slot : slots) {
        slot.date.clear();
        slot.rows.clear();
    }
}

void GameCenter::BrokerRankingTable::Clear()
{
    for (auto& list : lists)
        list.clear();
}

void GameCenter::BrokerRankingTable::FillLatest(DataNode& root)
{
    // Both lists are emptied before either key is looked up, so a reply without "sellTop10" leaves
    // no sell entries from an earlier reply.
    Clear();
    AppendEntries(root, "buyTop10", lists[0], kMaxEntries);
    AppendEntries(root, "sellTop10", lists[1], kMaxEntries);
}

int GameCenter::BrokerTopTable::DayIndex(int32_t days)
{
    for (int i = 0; i < kDayCounts; ++i) {
        // The `::` picks the array at the top of this file; the plain name here is the class
        // constant with its length. A day count of 0 is a valid entry, the last one, and not a
        // miss.
        if (::kDayCounts[i] == days)
            return i;
    }
    return -1;
}

void GameCenter::BrokerTopTable::SetBuySellTop15(int32_t days, DataNode& root)
{
    const int index = DayIndex(days);
    if (index < 0)
        return;
    // Bought and sold lists of one day count lie side by side: 60 days has index 7 and uses lists
    // 14 and 15.
    std::vector<BrokerTradeEntry>& bought = lists[2 * index];
    std::vector<BrokerTradeEntry>& sold = lists[2 * index + 1];
    bought.clear();
    sold.clear();
    AppendEntries(root, "buyTop15", bought, kMaxEntries);
    AppendEntries(root, "sellTop15", sold, kMaxEntries);
}

void GameCenter::BrokerTopTable::SetDaily(DataNode& root)
{
    daily.clear();
    // One entry a trading day: a few years at most.
    AppendEntries(root, "data", daily, 4000);
}

void GameCenter::BrokerTopTable::Clear()
{
    for (auto& list : lists)
        list.clear();
    texts.clear();
    daily.clear();
}

std::string GameCenter::UpDown::BucketName(const std::string& label)
{
    // The whole rest of the label names the bucket, so "-10" and "-1" stay
    // two buckets.
    if (label.size() < 2)
        return std::string();
    if (label[0] == '-')
        return "down" + label.substr(1);
    if (label[0] == '+')
        return "up" + label.substr(1);
    return std::string();
}

void GameCenter::ClearLegalRankings()
{
    legalRankings.Clear();
}

void GameCenter::ClearBrokerRankings()
{
    brokerRankings.Clear();
}
