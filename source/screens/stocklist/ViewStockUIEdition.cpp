/*
 * Prepares what the rows need for two follow-up requests: the strategy matches of the long/short
 * lists and the quotes of convertible bonds. Both methods walk the rows already loaded and leave a
 * ready-made text in longShortCodes or bondSymbols, so they have to run again after the rows are
 * replaced.
 */
#include "screens/stocklist/ViewStockUI.h"

#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "screens/stocklist/StockListLoading.h"

#include <algorithm>

namespace {

constexpr float kBondMatchStart = 0.1f;
// Column buttons hidden on the long/short lists.
constexpr int32_t kHiddenColumns[] = { 4, 5 };

} // namespace

void ViewStockUI::SubscribeLongShortTopics()
{
    // Rows 2330 and 2317 give the text "2330","2317" with its quotes. The old subscription is
    // cleared along with the new topic, so none from an earlier topic stays on the row.
    longShortCodes.clear();
    matchChain.Start(PowerMatchStep, stocklist::kMatchChainStart);
    for (auto& row : m_rows) {
        row->voxaRow = true;
        row->longShortSubscription.clear();
        row->longShortTopic = stocklist::kLongShortTopicPrefix + row->code;
        if (!longShortCodes.empty())
            longShortCodes += ",";
        // The strategy service takes the inside of a JSON array of symbols.
        longShortCodes += "\"" + row->code + "\"";
    }
    // All column buttons are shown before two are hidden, which undoes whatever the previous list
    // form left behind.
    for (VCButton* button : m_rankButtons)
        if (button)
            button->Show();
    for (int32_t column : kHiddenColumns)
        if (VCButton* button = RankButton(column))
            button->Hide();
    SortRows();
}

void ViewStockUI::BuildBondSymbols()
{
    std::string symbols = "{\"symbols\":[";
    m_bondSymbolList.clear();
    PresetDB& table = ConvertibleBondPreset::Table();
    for (auto& row : m_rows) {
        if (row->bondCodes.empty() || row->code.empty())
            continue;
        tm now {};
        GetTaiwanNow(now);
        // The table itself holds the position between First and Next, so this loop must not start
        // another search on it.
        for (BasePreset* record = table.First(ConvertibleBondPreset::IsOfStock, row->code); record;
             record = table.Next()) {
            auto* bond = dynamic_cast<ConvertibleBondPreset*>(record);
            if (!bond)
                continue;
            if (stocklist::BondExpired(bond->expiryDate, now))
                continue;
            // Built again for the same rows, a row and the symbol list name
            // each bond once.
            const bool held = std::any_of(row->bonds.begin(), row->bonds.end(),
                                          [&](const MyStockInfo::BondEntry& e) { return e.bondId == bond->cbId; });
            if (!held) {
                MyStockInfo::BondEntry entry;
                entry.name = bond->name;
                entry.bondId = bond->cbId;
                entry.lastCloseText = GetText(stocklist::kNumberText, double(bond->lastClose));
                entry.listed = stocklist::BondListed(bond->listingDate, now);
                row->bonds.push_back(entry);
            }
            // m_bondSymbolList guards against duplicates across rows and also tells whether a
            // comma is due. Two bonds give {"symbols":["12341","12342"]}, and no bond gives an
            // empty array.
            if (std::find(m_bondSymbolList.begin(), m_bondSymbolList.end(), bond->cbId) != m_bondSymbolList.end())
                continue;
            if (!m_bondSymbolList.empty())
                symbols += ",";
            symbols += "\"" + bond->cbId + "\"";
            m_bondSymbolList.push_back(bond->cbId);
        }
    }
    symbols += "]}";
    bondSymbols = symbols;
    bondMatchTimer = kBondMatchStart;
}
