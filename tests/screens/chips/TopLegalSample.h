/*
 * Builds repeatable ranking data from the stock table, with values that follow from a row's
 * position. FillTopLegalSample drives it: it takes codes from TopLegalCodes, clears and refills
 * the lists of the given GameCenter, then passes each code to SetTopLegalQuote, which feeds the
 * realtime store through ParseDetails. The stock table has to be filled beforehand, as without
 * matching codes the lists end up empty. The quotes go to the store behind GetRealtimeStockStore,
 * not to the GameCenter, so tests using the same codes share them.
 */
#pragma once

// Sample data for the institutional-investor ranking pages (tests and
// pictures): rankings of every kind, side and period, the net buy/sell and
// main-force lists, and live quotes for their stocks.
#include "datacenter/GameCenter.h"
#include "datacenter/records/SectorRecords.h"
#include "engine/tables/StockPreset.h"
#include "engine/documents/DataNode.h"
#include "globalfunc/PrintfText.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"

#include <string>
#include <vector>

// The first `count` listed four-digit codes of the stock table.
inline std::vector<std::string> TopLegalCodes(size_t count)
{
    std::vector<std::string> codes;
    // Next takes no row, so the table itself keeps the position: don't start another walk of it
    // inside this loop.
    for (BasePreset* row = StockPreset::Table().First(nullptr); row && codes.size() < count;
         row = StockPreset::Table().Next()) {
        auto* stock = dynamic_cast<StockPreset*>(row);
        if (stock && (stock->IsListed == 1 || stock->IsListed == 2) && stock->StockNo.size() == 4)
            codes.push_back(stock->StockNo);
    }
    return codes;
}

// A quote in the store: match "price,volume,total,match number" (time, bid
// and ask are added), limits
// "up,down,reference" and the day's high and low ("" leaves them out).
inline void SetTopLegalQuote(const std::string& code, const std::string& match, const std::string& limits,
                             const std::string& highLow = "1,1")
{
    LumenfallStock* entry = GetRealtimeStockStore().GetOrCreate(code);
    if (!entry)
        return;
    // The reset comes before the parse, so that a field left out this time, such as an empty
    // highLow, isn't answered by an earlier quote of the same code.
    entry->Reset();
    DataNode node;
    node.name = "data";
    node.Child("bullBearRefPx").value = limits;
    if (!highLow.empty())
        node.Child("dayHighLow").value = highLow;
    node.Child("match").value = match + ",20240506103000,0,0";
    entry->ParseDetails(node, false);
}

inline void FillTopLegalSample(GameCenter& center, size_t rows = 20, bool quotes = true)
{
    const std::vector<std::string> codes = TopLegalCodes(rows);
    auto& table = center.legalRankings;
    table.Clear();
    table.updatedAt = "2024/05/06 15:00";
    // Each slot holds a flat list of code and value in turn, two entries per rank. The codes are
    // rotated by the slot number so that the slots differ: with 20 codes, slot 2 starts with
    // codes[2] and 20 * 731 + 26 = 14646. Values fall by 731 per rank, so the rows are already in
    // descending order.
    for (int slot = 0; slot < GameCenter::LegalRankingTable::kSlots; ++slot) {
        table.slots[slot].date = "2024/05/06";
        for (size_t i = 0; i < codes.size(); ++i) {
            table.slots[slot].rows.push_back(codes[(i + size_t(slot)) % codes.size()]);
            table.slots[slot].rows.push_back(std::to_string(int((codes.size() - i) * 731 + slot * 13)));
        }
    }
    RecordList<GameCenter::NetSellBuyInShares>* lists[4] = { &center.netBuyInShares, &center.netSellInShares,
                                                             &center.netBuyInShares2, &center.netSellInShares2 };
    for (int k = 0; k < 4; ++k) {
        lists[k]->Clear();
        for (size_t i = 0; i < codes.size(); ++i) {
            auto* r = new GameCenter::NetSellBuyInShares();
            // The step of 3 mixes the order. With 20 codes each is used once; with a multiple of 3
            // codes repeat: 12 codes and k = 0 give just codes 0, 3, 6 and 9.
            r->cell0 = codes[(i * 3 + size_t(k)) % codes.size()];
            r->cell2 = r->cell0 + "-" + std::to_string(k);
            r->cell4 = int32_t((codes.size() - i) * 1200 + size_t(k));
            r->cell5 = float(i % 9) + 0.25f;
            // The cast to int comes before the subtraction, as size_t would wrap below zero. The
            // result runs from -3.3 to 3.3.
            r->cell8 = float(int(i % 7) - 3) * 1.1f;
            r->cell6 = int32_t(i % 5) + 1;
            r->cell7 = (i % 2 ? -1 : 1) * int32_t(1000 + i * 37);
            // Nothing here releases the record after Add, so the list takes it over.
            lists[k]->Add(r);
        }
    }
    RecordList<GameCenter::MainforceOverBuyInShares>* force[2] = { &center.brokerStrategyD101,
                                                                   &center.brokerStrategyD102 };
    for (int k = 0; k < 2; ++k) {
        force[k]->Clear();
        for (size_t i = 0; i < codes.size(); ++i) {
            auto* r = new GameCenter::MainforceOverBuyInShares();
            r->symbol = codes[(i * 7 + size_t(k)) % codes.size()];
            r->datetime = r->symbol + "-" + std::to_string(k);
            r->value10031 = 40.5f + float(i);
            r->value10032 = 1200.0 + double(i) * 350;
            r->value10033 = int32_t(5000 - i * 100);
            // Every third row from the first is negative: -800, 811, 822, -833.
            r->value10034 = (i % 3 ? 1 : -1) * int32_t(800 + i * 11);
            r->value10035 = int32_t(i % 12) + 2;
            force[k]->Add(r);
        }
    }
    if (!quotes)
        return;
    for (size_t i = 0; i < codes.size(); ++i) {
        const double reference = 20.0 + double(i) * 7.5;
        // Moves cycle through -5, -2.5, 0, 2.5 and 5 percent, inside the 10 percent limits set
        // below. Row 0 has reference 20 and price 19.00; row 4 has 50 and 52.50.
        const double move = (int(i % 5) - 2) * 0.025 * reference;
        const double price = reference + move;
        SetTopLegalQuote(codes[i],
                         PrintfText("%.2f,%d,%d,%.2f", price, int(i + 1), int(1000 + i * 313), price - 0.05),
                         PrintfText("%.2f,%.2f,%.2f", reference * 1.1, reference * 0.9, reference),
                         PrintfText("%.2f,%.2f", price + 0.5, price - 0.5));
    }
}
