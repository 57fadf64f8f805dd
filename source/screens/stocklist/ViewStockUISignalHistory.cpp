/*
 * Rebuilds the stock rows from the strategy alert history and the strategy-stock pool. Alerts are
 * first grouped in a local map, one row per stock code. The mode flags then decide whether those
 * rows become the list, are narrowed to one date, or only lend their alert times to rows made from
 * the pool. Clearing comes first; renumbering and the filter bar come last, once the row order is
 * settled.
 */
#include "screens/stocklist/ViewStockUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/StockRecords.h"
#include "engine/tables/StockPreset.h"
#include "screens/stocklist/StockListLoading.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// The pool pages' filter bar: five equal buttons, or in date mode five
// sevenths and the dimmed-row toggle two sevenths.
constexpr int32_t kHistoryButtons = 5;
constexpr int32_t kDateModeUnits = 7;
// The day's signals count from the opening.
constexpr int32_t kOpenHour = 9;
constexpr int32_t kOpenMinute = 0;
constexpr size_t kStockDateDigits = 8;
constexpr size_t kSlashedDateLength = 10;

enum HistorySort : int32_t { kSortByChange = 0, kSortByVolume = 1, kSortByAlert = -1 };

// "YYYYMMDD..." of a strategy-stock record as "YYYY/MM/DD"; empty when it
// is not longer than seven characters.
std::string StrategyStockDate(const std::string& text)
{
    if (text.size() < kStockDateDigits)
        return std::string();
    std::string date = text;
    // The first slash pushes the month and day one place right, so the second goes in at 7, not 6;
    // the cut to ten characters then drops any time digits.
    date.insert(4, "/");
    date.insert(7, "/");
    return date.substr(0, kSlashedDateLength);
}

} // namespace

// historyMode wins when both flags are set, though the filter bar's width still follows dateMode.
// sortMode matters only in date mode, and ascending only when sorting there by change.
void ViewStockUI::LoadSignalHistory(bool dateMode, bool historyMode, bool ascending, int32_t sortMode)
{
    Clear();
    skippedEntries = 0;
    GameCenter* center = CurrentCenter();
    std::map<std::string, MyStockInfo> stocks;
    const size_t records = center ? center->strategyHistory.Count() : 0;
    // Runs from the highest index down; testing before the decrement lets the unsigned counter
    // stop after 0 without wrapping.
    for (size_t n = records; n-- > 0;) {
        RefPtr<GameCenter::StrategyHistory> record = center->strategyHistory.At(n);
        if (!record)
            continue;
        std::string dateTime, code;
        if (!stocklist::SplitHistoryKey(record->key, stocklist::kKeySecondDigits, dateTime, code)) {
            // Counts only keys that cannot be split; null records and codes without a listed stock
            // are passed over uncounted.
            ++skippedEntries;
            continue;
        }
        StockPreset* stock = stocklist::StrategyListedStock(code);
        if (!stock)
            continue;
        MyStockInfo row;
        FillFromStock(row, code, *stock, true);
        row.RefreshFromFeed();
        stocklist::TakeHistoryAlert(row, dateTime, *record);
        auto held = stocks.find(code);
        // The first record met for a code, the one with the highest index, supplies the row and
        // its alert date and time; later ones add only entries.
        if (held == stocks.end()) {
            row.signalHistory.push_back(stocklist::EntryFromAlert(row, true));
            stocks.emplace(code, row);
            continue;
        }
        std::vector<MyStockInfo::SignalEntry>& entries = held->second.signalHistory;
        // An entry opens a day when its date differs from the entry before it: dates A, A, B give
        // true, false, true. The painter draws a date separator at each true.
        entries.push_back(stocklist::EntryFromAlert(row, entries.empty() || entries.back().date != row.alertDate));
    }

    auto append = [&](MyStockInfo& row) {
        row.orderNumber = int32_t(m_rows.size());
        minuteBarCodes.insert(row.code);
        m_rows.push_back(std::make_unique<MyStockInfo>(row));
    };
    if (historyMode) {
        for (auto& [code, row] : stocks)
            append(row);
        SortRowsByAlert();
    } else if (dateMode) {
        // Stays empty without a first pool record unless it is a trading day at or past 9:00; an
        // empty date then skips every row below.
        std::string filterDate;
        RefPtr<GameCenter::StrategyStock> first = center ? center->strategyStocks.At(0) : RefPtr<GameCenter::StrategyStock>();
        if (!first) {
            if (center && center->isTradingDay && IsNowAtOrAfter(kOpenHour, kOpenMinute)) {
                std::string today;
                GetTaiwanDateText(today);
                filterDate = stocklist::SlashedDate(today);
            }
        } else {
            filterDate = StrategyStockDate(first->datetime);
        }
        for (auto& [code, row] : stocks) {
            if (filterDate.empty() || row.alertDate != filterDate)
                continue;
            MyStockInfo::SignalEntry last = row.signalHistory.back();
            // The single entry kept must carry its own date heading, whatever its place in the
            // full history was.
            last.firstOfDay = true;
            row.signalHistory.assign(1, last);
            row.alertDate = last.date;
            row.alertTime = last.time;
            // center needs no null test here, since stocks has rows only when center exists.
            RefPtr<GameCenter::StrategyStock> picked = center->strategyStocks.FindByName(code);
            if (!picked) {
                row.dimmed = true;
            } else {
                row.price = picked->price;
                row.changePercent = picked->change_range;
            }
            append(row);
        }
        if (sortMode == kSortByAlert) {
            SortRowsByAlert();
        } else {
            // Ties keep the map's code order because the sort is stable. Volume always runs from
            // largest to smallest.
            std::stable_sort(m_rows.begin(), m_rows.end(), [&](const auto& a, const auto& b) {
                if (sortMode == kSortByVolume)
                    return a->volume > b->volume;
                return ascending ? a->changePercent < b->changePercent : a->changePercent > b->changePercent;
            });
        }
    } else if (center) {
        for (size_t i = 0; i < center->strategyStocks.Count(); ++i) {
            RefPtr<GameCenter::StrategyStock> record = center->strategyStocks.At(i);
            MyStockInfo* row = record ? AddStock(record->symbol, int32_t(i), true) : nullptr;
            if (!row)
                continue;
            row->alertPrice = record->price;
            row->alertSpread = record->change;
            row->alertSpreadRate = record->change_range;
            row->RefreshFromFeed();
            auto held = stocks.find(record->symbol);
            if (held != stocks.end()) {
                row->alertDate = held->second.alertDate;
                row->alertTime = held->second.alertTime;
            }
        }
    }
    // append numbered the rows in code order, before the sorts moved them.
    RenumberRows();
    ShowFilterBar(0, kHistoryButtons, dateMode ? kDateModeUnits : kHistoryButtons);
}
