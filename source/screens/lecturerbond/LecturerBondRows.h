#pragma once

// The lecturer-service bond lists' rows: filled from one record of the
// service's overall list, the three-month window after the bond's date, the
// request symbols, the strategy tabs' rules, and the catalogue of sort keys.
// Pure logic over `ConvertibleBondRow`; main thread only.

#include "datacenter/GameCenter.h"
#include "datacenter/records/BondRecords.h"
#include "screens/convertiblebond/ConvertibleBondRow.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <vector>

class StockPreset;

namespace zw_rows {

// What the date of key 10010 says against now: the window runs from that day
// through three months later (the day kept, an overflowing day rolled into
// the next month), both ends inside.
struct DateWindow {
    bool read { false }; // the text held a whole "YYYY-MM-DD"
    bool afterDate { false }; // now at or after the date
    bool inside { false }; // now within the window
    bool ended { false }; // now past the window's end
};
DateWindow JudgeDateWindow(const std::string& date10010, const tm& now);

// A row from a record and its stock's table row: the record's fields, the
// date window, the local bond table's volume and conversion-stop period.
std::unique_ptr<ConvertibleBondRow> MakeRow(const GameCenter::ConvertibleBond_ZW& record, const StockPreset& stock,
                                            int32_t sourceIndex, const tm& now);

// The bodies of the match and best-five requests: every record's bond code in
// list order, then each stock code once at its first appearance.
std::vector<std::string> CollectSymbols(const RecordList<GameCenter::ConvertibleBond_ZW>& overall);

// The bond code of a today signal's key (date and time in its first 12
// characters); empty when the key is that short.
std::string SignalBondCode(const std::string& key);
std::string SignalTime(const std::string& key);

// The strategy tabs' rules. Tab 2 (today's signals) is decided when its rows
// are built, so the rule never changes it; a tab outside 0 to 6 shows all.
constexpr int32_t kStrategyTabs = 7;
constexpr int32_t kSignalTab = 2;
bool PassesTab(int32_t tab, const ConvertibleBondRow& row, bool inTreasuryList);

// -- sort keys -----------------------------------------------------------------

enum class SortKey {
    None,
    MarksAsc, MarksDesc,
    BondCodeAsc, BondCodeDesc,
    BondPriceAsc, BondPriceDesc,
    BondChangeAsc, BondChangeDesc,
    BondVolumeAsc, BondVolumeDesc,
    AvgVolume5Asc, AvgVolume5Desc,
    SpreadAsc, SpreadDesc,
    ParityAsc, ParityDesc,
    PremiumAsc, PremiumDesc,
    PremiumCopyAsc, PremiumCopyDesc,
    StockCodeAsc, StockCodeDesc,
    StockPriceAsc, StockPriceDesc,
    StockChangeAsc, StockChangeDesc,
    Int10040Asc, Int10040Desc,
    Int10047Asc, Int10047Desc,
    Int10048Asc, Int10048Desc,
    Float10068Asc, Float10068Desc,
    ConversionPriceAsc, ConversionPriceDesc,
    ConversionRatioAsc, ConversionRatioDesc,
    Float10041Asc, Float10041Desc,
    BestAskAsc, BestAskDesc,
    DateAsc, DateDesc,
    HistoryTimeDesc,
    RecordOrder,
};

// True when `a` comes before `b` under the key; every key is a strict weak
// ordering, non-numbers included.
bool SortsBefore(SortKey key, const ConvertibleBondRow& a, const ConvertibleBondRow& b);
void SortRowsBy(std::vector<std::unique_ptr<ConvertibleBondRow>>& rows, SortKey key);

// The overall list's columns (0 to 18) by direction 0 or 1; None for column 9
// and anything else.
SortKey ListColumnKey(int32_t column, int32_t direction);
// The strategy tabs' columns.
SortKey TabColumnKey(int32_t tab, int32_t column, int32_t direction);

// The three-state cycle of a press on a column title: the same column steps
// 0, 1, 2 and back to 0; another column starts at 0.
void StepSortState(int32_t column, int32_t& sortColumn, int32_t& sortDirection);

} // namespace zw_rows
