/*
 * Fills the list with convertible-bond rows, either from flat text groups or from the data
 * center's strategy history. Both fills empty the list first, gather the bonds of one stock on one
 * row, and end in ShowListOverBar, which sorts and lays out the result. UpdateRowTexts runs after
 * a fill and rewrites only the last-close texts of bonds the rows already hold.
 */
#include "screens/stocklist/ViewStockUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/StockRecords.h"
#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/tables/StockPreset.h"
#include "graphics/display/Redraw.h"
#include "screens/stocklist/StockListLoading.h"

#include <map>

namespace {

// Texts per record of SetBondRows and UpdateRowTexts.
constexpr size_t kBondRecordTexts = 6;
constexpr size_t kBondPriceTexts = 3;
constexpr const char* kListedFlag = "1";

// The bond entry of a convertible-bond table record.
MyStockInfo::BondEntry BondEntryOf(const ConvertibleBondPreset& bond, tm& now)
{
    MyStockInfo::BondEntry entry;
    entry.name = bond.name;
    entry.bondId = bond.cbId;
    entry.listed = stocklist::BondListed(bond.listingDate, now);
    entry.lastCloseText = GetText(stocklist::kNumberText, double(bond.lastClose));
    return entry;
}

} // namespace

void ViewStockUI::SetBondRows(const std::vector<std::string>& texts)
{
    // Only whole groups are read: 13 texts give the records at 0 and 6, and the thirteenth is
    // ignored. The order numbers passed on are those text positions, so they rise by six.
    Clear();
    skippedEntries = 0;
    for (size_t k = 0; k + kBondRecordTexts <= texts.size(); k += kBondRecordTexts) {
        const std::string& code = texts[k];
        const std::string& bondId = texts[k + 1];
        const std::string& receiveDate = texts[k + 5];
        MyStockInfo* row = AddStock(code, int32_t(k), true);
        if (!row) {
            ++skippedEntries;
            continue;
        }
        // The row names the bond received last; equal dates go to the
        // greater id.
        if (row->bondReceiveDate.empty() || row->bondReceiveDate < receiveDate ||
            (row->bondReceiveDate == receiveDate && row->bondCodes < bondId)) {
            // Dates are compared as text, which follows the calendar only when they are written
            // year first at a fixed width. With equal dates, bond "12342" replaces "12341".
            row->bondCodes = bondId;
            row->bondReceiveDate = receiveDate;
        }
        MyStockInfo::BondEntry entry;
        entry.name = texts[k + 2];
        entry.bondId = bondId;
        entry.listed = texts[k + 3] == kListedFlag;
        entry.lastCloseText = texts[k + 4];
        row->bonds.push_back(entry);
    }
    ShowListOverBar();
}

void ViewStockUI::UpdateRowTexts(const std::vector<std::string>& texts)
{
    // A group whose stock or bond id is not on the list changes nothing. The break ends the search
    // in one row's bonds, while the scan over the rows goes on.
    for (size_t k = 0; k + kBondPriceTexts <= texts.size(); k += kBondPriceTexts)
        for (auto& row : m_rows) {
            if (row->code != texts[k])
                continue;
            for (MyStockInfo::BondEntry& bond : row->bonds)
                if (bond.bondId == texts[k + 1]) {
                    bond.lastCloseText = texts[k + 2];
                    break;
                }
        }
    MarkRedraw();
}

void ViewStockUI::LoadZWStocks(bool showUnmatched)
{
    Clear();
    skippedEntries = 0;
    // Rows are gathered by stock code before they enter m_rows. The first usable record of a stock
    // decides its alert, dimming and history, and later ones add only their bond.
    std::map<std::string, MyStockInfo> stored;
    GameCenter* center = CurrentCenter();
    tm now {};
    GetTaiwanNow(now);
    // Without a data center the loop does not run, yet the bars are still laid out for an empty
    // list.
    for (size_t i = 0; center && i < center->strategyHistory.Count(); ++i) {
        RefPtr<GameCenter::StrategyHistory> record = center->strategyHistory.At(i);
        if (!record)
            continue;
        std::string dateTime, bondCode;
        if (!stocklist::SplitHistoryKey(record->key, stocklist::kKeyMinuteDigits, dateTime, bondCode)) {
            ++skippedEntries;
            continue;
        }
        StockPreset* stock = stocklist::StrategyListedStock(record->symbol);
        auto* bond = dynamic_cast<ConvertibleBondPreset*>(ConvertibleBondPreset::Table().FindByKey(bondCode));
        if (!stock || !bond)
            continue;
        MyStockInfo row;
        FillFromStock(row, record->symbol, *stock, true);
        row.secondCode = bondCode;
        row.bondCodes = bondCode;
        const bool hasBond = !stock->ConvertibleBonds.empty();
        if (hasBond) {
            row.bondReceiveDate = bond->receiveDate;
            // The stock-table fill marks a stock with bonds already.
            if (row.stateLetters.find('b') == std::string::npos)
                row.stateLetters += "b";
            row.bonds.push_back(BondEntryOf(*bond, now));
        }
        row.dimmed = !record->current_match;
        if (!showUnmatched)
            row.shown = !row.dimmed;
        row.RefreshFromFeed();
        stocklist::TakeHistoryAlert(row, dateTime, *record);
        auto found = stored.find(row.code);
        if (found == stored.end()) {
            row.signalHistory.push_back(stocklist::EntryFromAlert(row, true));
            stored.emplace(row.code, row);
        } else if (hasBond) {
            // The back of row.bonds is this record's own bond, because hasBond also guarded the
            // push above.
            found->second.bonds.push_back(row.bonds.back());
        }
    }
    for (auto& [code, row] : stored) {
        m_rows.push_back(std::make_unique<MyStockInfo>(row));
        minuteBarCodes.insert(code);
    }
    SortRowsByAlert();
    // The numbers must record the alert order, so they are written after that sort and before
    // ShowListOverBar sorts again.
    RenumberRows();
    ShowListOverBar();
}
