// The rows of the institutional-investor ranking page: building them from the
// data center, their quotes and the symbols they hold on the quote feed.
#include "screens/chips/TopLegalUI.h"

#include "chart/LegendTexts.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/SectorRecords.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/LumenfallStock.h"
#include "net/LumenfallStockStomp.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace toplegal_rows {

constexpr int32_t kRiseText = 1;
constexpr int32_t kFallText = 2;
constexpr int32_t kRowSharesText = 50;
constexpr int32_t kAmountText = 59;
// Indexed by list number from ForeignList to TotalList, as kSides is by m_rankMode and
// kPeriodTexts by m_period. Reordering one of these tables without its index would load another
// ranking.
const char* const kKinds[4] = { "q", "f", "d", "t" };
const char* const kSides[2] = { "B", "S" };
const char* const kPeriodTexts[TopLegalUI::kPeriods] = { "1", "2", "3", "5", "10", "20", "60" };
constexpr int32_t kListedMain = 1;
constexpr int32_t kListedOtc = 2;

const StockPreset* FindStock(const std::string& code)
{
    // A code that is not found, or an entry of another type, gives null, and the row builders skip
    // that record.
    return dynamic_cast<const StockPreset*>(StockPreset::Table().FindByKey(code));
}

} // namespace toplegal_rows

using namespace toplegal_rows;

// Makes a row for a known stock and fills its quote from the store; null tells the caller to skip
// the record. The caller still has to set top and height.
std::unique_ptr<LegalRankRow> LegalRankRow::FromNetShares(const GameCenter::NetSellBuyInShares& record)
{
    const StockPreset* stock = FindStock(record.cell0);
    if (!stock)
        return nullptr;
    auto row = std::make_unique<LegalRankRow>();
    row->code = record.cell0;
    row->name = stock->Name;
    row->value = record.cell4;
    row->valueA = record.cell5;
    // The cells are not taken in sequence: cell8 goes to valueB, ahead of cell6 and cell7.
    // PaintRow and SortKey count on this order.
    row->valueB = record.cell8;
    row->valueC = record.cell6;
    row->valueD = record.cell7;
    FillQuote(*row);
    return row;
}

// Runs on each update for each row. A drawn row without an id asks the pool for one; a row that
// has an id but no quote yet waits for it for a limited time.
void LegalRankRow::KeepSubscribed(LegalRankRow& row, float seconds, float quoteWait, FeedHolder& feeds)
{
    if (!row.drawn)
        return;
    if (row.subscriptionId.empty()) {
        std::string id;
        // A true result means the quote can be read from the store at once. The id is kept
        // separately, since it may be filled even when the call returns false.
        if (LumenfallStockStomp::PoolSubscribe(row.code, id, feeds))
            FillQuote(row);
        if (!id.empty()) {
            row.subscriptionId = id;
            row.subscriptionWait = 0;
        }
    } else if (!row.quoteFilled) {
        // The wait must exceed quoteWait: with a limit of 3 and updates one second apart, the
        // fourth update drops the id, and the update after that subscribes again if the row is
        // still drawn.
        row.subscriptionWait += seconds;
        if (row.subscriptionWait > quoteWait)
            row.subscriptionId.clear();
    }
}

// Copies the store's quote into the row and derives its texts, colour and limit state. It runs
// when a row is built, when a subscription succeeds and when a quote arrives, so it must bear
// being repeated.
void LegalRankRow::FillQuote(LegalRankRow& row)
{
    LumenfallStock* entry = GetRealtimeStockStore().GetOrCreate(row.code);
    if (!entry)
        return;
    if (entry->IsEmpty())
        if (MainFrameUI* frame = MainFrameUI::Instance())
            frame->GetStoreEntry(row.code);
    // Tested again after the frame was asked for the entry. If it is still empty the row stays as
    // it was, with quoteFilled unchanged, so KeepSubscribed goes on waiting.
    if (entry->IsEmpty())
        return;
    double up = 0, down = 0, reference = 0;
    if (entry->GetBullBearRefPx(up, down, reference)) {
        row.limitUp = up;
        row.limitDown = down;
    } else {
        // Failing prices count as no reference, which later turns the percentage into "-".
        reference = 0;
    }
    double price = 0, matchNumber = 0, bid = 0, ask = 0;
    int32_t first = 0, volume = 0;
    std::string time;
    // If the match cannot be parsed, the row keeps its earlier price and volume.
    if (entry->ParseMatch(price, first, volume, matchNumber, time, bid, ask)) {
        row.price = price;
        row.volume = volume;
        row.matchNumber = matchNumber;
    }
    entry->GetDayHighLow(row.dayHigh, row.dayLow);
    row.priceText = PrintfText("%.02f ", row.price);
    row.volumeText = PrintfText("%d", int(row.volume)) + GetText(kRowSharesText);
    // The percentage is worked out from the change as shown, so the two figures agree: a price of
    // 102.5 against a reference of 100 gives 2.5 and "+2.50(+2.50%)" before the suffix.
    const float change = float(legend::ShownChange(double(float(row.price - reference)), 2));
    // Without a reference price there is no percentage to show.
    const bool hasReference = reference > 0;
    row.changePercent = hasReference && change != 0 ? float(double(change) / reference * 100.0) : 0.0f;
    row.colour = kWhite;
    std::string suffix;
    // Only a rise needs its sign added; a negative number prints its own minus.
    const char* sign = "";
    if (change > 0) {
        suffix = GetText(kRiseText);
        row.colour = kUp;
        sign = "+";
    } else if (change < 0) {
        suffix = GetText(kFallText);
        row.colour = kDown;
    }
    // The states run from "1" at the lower limit through "3" at the reference to "5" at the upper
    // limit. With a reference of 100 and limits of 90 and 110, a price of 95 gives "2", 105 gives
    // "4" and 110 gives "5". At a limit the text turns white for the coloured panel behind it.
    row.limitState = "3";
    if (row.price > reference) {
        row.limitState = "4";
        if (row.price >= row.limitUp) {
            row.limitState = "5";
            row.colour = kWhite;
        }
    } else if (row.price < reference) {
        row.limitState = "2";
        if (row.limitDown >= row.price) {
            row.limitState = "1";
            row.colour = kWhite;
        }
    }
    // Without a reference the brackets hold a dash, as in "+50.00(-)".
    const std::string percent = hasReference ? PrintfText("%s%.02f%%", sign, double(row.changePercent)) : "-";
    row.changeText = PrintfText("%s%.02f(%s)", sign, double(change), percent.c_str()) + suffix;
    // With neither a day high nor a day low the amount texts are emptied, so nothing from an
    // earlier quote remains.
    if (row.dayHigh > 0 || row.dayLow > 0) {
        row.amountCaption = GetText(kAmountText) + " ";
        if (row.price != row.matchNumber) {
            // A price of 50 and a volume of 20 give 1,000,000.
            row.amount = float(row.price * double(row.volume) * 1000.0);
            row.amountCaption += row.price > row.matchNumber ? "+" : "-";
        }
        FormatAmountWithUnit(row.amountText, 2, false, std::fabs(double(row.amount)));
    } else {
        row.amountCaption.clear();
        row.amountText.clear();
    }
    row.quoteFilled = true;
}

void TopLegalUI::ClearRows(Rows& list)
{
    // m_pressedRow points into a list without owning the row. It has to be dropped before the rows
    // are destroyed, or the next release would compare against a dead address.
    for (auto& row : list)
        if (row.get() == m_pressedRow)
            m_pressedRow = nullptr;
    list.clear();
}

void TopLegalUI::KeepShownFeeds()
{
    // The symbols no row shows any more go back to the pool; the others stay
    // held and the rebuilt rows pick their ids up again.
    std::set<std::string> shown;
    // Rows of hidden lists count as well. Call this after the rebuild, because the codes are read
    // from the new rows.
    for (const Rows& list : m_lists)
        for (const auto& row : list)
            shown.insert(row->code);
    LumenfallStockStomp::PoolKeepOnly(shown, m_feeds);
}

// Sets how far a list can scroll. Several lists share a bar, so the last call for that bar counts.
void TopLegalUI::SetScrollRange(int32_t list, int32_t total, bool pageSize)
{
    VCScrollBar* bar = ListScrollBar(list);
    VisualComponent* panel = m_listPanels[list];
    if (!bar)
        return;
    // Thirty rows of 40 make 1200, which in a panel of 500 leaves 700 to scroll. A list shorter
    // than its panel gets 0.
    bar->Max = std::max(0, total - (panel ? panel->Height : 0));
    if (pageSize)
        bar->PageSize = RowHeight();
}

// Appends a row for each known stock of the two listed kinds, in the order of the pairs, and
// returns their total height. The strings alternate between code and value.
int32_t TopLegalUI::BuildRankingRows(Rows& list, const std::vector<std::string>& pairs)
{
    const int32_t h = RowHeight();
    int32_t total = 0;
    // Testing i + 1 ignores a last code without a value, so five strings give at most two rows,
    // and an empty list ends at once.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const StockPreset* stock = FindStock(pairs[i]);
        if (!stock || (stock->IsListed != kListedMain && stock->IsListed != kListedOtc))
            continue;
        auto row = std::make_unique<LegalRankRow>();
        row->code = pairs[i];
        row->name = stock->Name;
        row->top = total;
        row->height = h;
        ParseIntPrefix(pairs[i + 1], row->value);
        LegalRankRow::FillQuote(*row);
        list.push_back(std::move(row));
        total += h;
    }
    return total;
}

void TopLegalUI::BuildRankingLists()
{
    // m_rankMode indexes kSides below, so other modes leave before a list is cleared.
    if (m_rankMode != 0 && m_rankMode != 1)
        return;
    GameCenter* center = Center();
    for (int32_t k = ForeignList; k <= TotalList; ++k) {
        // Cleared before the checks, so a missing data center, a period out of range or an unknown
        // slot leaves an empty list with a scroll range of 0.
        ClearRows(m_lists[k]);
        int32_t total = 0;
        if (center && m_period >= 0 && m_period < kPeriods) {
            const int slot = GameCenter::LegalRankingTable::SlotIndex(kKinds[k], kSides[m_rankMode],
                                                                     kPeriodTexts[m_period]);
            if (slot >= 0)
                total = BuildRankingRows(m_lists[k], center->legalRankings.slots[slot].rows);
        }
        SetScrollRange(k, total, true);
    }
    KeepShownFeeds();
}

// Rebuilds the two net lists from the buying records in rank mode 0 and from the selling records
// otherwise.
void TopLegalUI::BuildNetBuySellLists()
{
    ClearRows(m_lists[ITrustList]);
    ClearRows(m_lists[ForeignIList]);
    GameCenter* center = Center();
    if (center) {
        const bool buy = m_rankMode == 0;
        // The order matters: the first source fills ITrustList and the second the list after it.
        const RecordList<GameCenter::NetSellBuyInShares>* sources[2] = {
            buy ? &center->netBuyInShares2 : &center->netSellInShares2,
            buy ? &center->netBuyInShares : &center->netSellInShares,
        };
        const int32_t h = RowHeight();
        for (int32_t k = 0; k < 2; ++k) {
            Rows& list = m_lists[ITrustList + k];
            int32_t total = 0;
            for (size_t i = 0; i < sources[k]->Count(); ++i) {
                RefPtr<GameCenter::NetSellBuyInShares> record = sources[k]->At(i);
                if (!record)
                    continue;
                auto row = LegalRankRow::FromNetShares(*record);
                if (!row)
                    continue;
                row->top = total;
                row->height = h;
                list.push_back(std::move(row));
                total += h;
            }
        }
    }
    // Runs without a data center too, so that emptied lists also reset their scroll range.
    for (int32_t k = ITrustList; k <= ForeignIList; ++k) {
        int32_t total = 0;
        for (const auto& row : m_lists[k])
            total += row->height;
        SetScrollRange(k, total, false);
    }
    KeepShownFeeds();
}

// Rebuilds the two strategy lists from the held D101 and D102 records, skipping null records and
// unknown stocks.
void TopLegalUI::BuildMainforceLists()
{
    ClearRows(m_lists[MForceRatioList]);
    ClearRows(m_lists[MForceBuyList]);
    GameCenter* center = Center();
    const int32_t h = RowHeight();
    for (int32_t k = 0; k < 2; ++k) {
        Rows& list = m_lists[MForceRatioList + k];
        int32_t total = 0;
        const RecordList<GameCenter::MainforceOverBuyInShares>* source =
            center ? (k == 0 ? &center->brokerStrategyD101 : &center->brokerStrategyD102) : nullptr;
        // A null source skips the loop, leaving the list empty and its range at 0.
        for (size_t i = 0; source && i < source->Count(); ++i) {
            RefPtr<GameCenter::MainforceOverBuyInShares> record = source->At(i);
            if (!record)
                continue;
            const StockPreset* stock = FindStock(record->symbol);
            if (!stock)
                continue;
            auto row = std::make_unique<LegalRankRow>();
            row->code = record->symbol;
            row->name = stock->Name;
            row->top = total;
            row->height = h;
            row->value = record->value10033;
            row->valueE = record->value10034;
            row->valueF = record->value10035;
            // The two lists differ in one field, and PaintRow and SortKey pick the same one by
            // list.
            if (k == 0)
                row->valueA = record->value10031;
            else
                row->amountValue = record->value10032;
            LegalRankRow::FillQuote(*row);
            list.push_back(std::move(row));
            total += h;
        }
        SetScrollRange(MForceRatioList + k, total, true);
    }
    KeepShownFeeds();
}

void TopLegalUI::SubscribeRows(float seconds)
{
    for (Rows& list : m_lists)
        for (auto& row : list)
            LegalRankRow::KeepSubscribed(*row, seconds, kQuoteWait, m_feeds);
}

// Refreshes the rows that hold this subscription.
void TopLegalUI::OnQuote(const std::string& id)
{
    // Rows without a subscription hold an empty id as well, so an empty one would match them.
    if (id.empty())
        return;
    for (Rows& list : m_lists)
        for (auto& row : list)
            if (row->subscriptionId == id) {
                LegalRankRow::FillQuote(*row);
                // Leaves the current list only, so a stock standing in several lists is refreshed
                // in each.
                break;
            }
}

// Takes page coordinates, while the mouse handlers receive panel ones and add the panel's place
// first. The first visible panel that is hit decides, even when no row lies under the point.
LegalRankRow* TopLegalUI::FindRowAt(int32_t x, int32_t y)
{
    for (int32_t k = 0; k < kLists; ++k) {
        VisualComponent* panel = m_listPanels[k];
        if (!panel || !panel->Visible)
            continue;
        if (panel->HitTest(x, y) != panel)
            continue;
        if (!(panel->Left < x && x < panel->Left + panel->Width))
            return nullptr;
        const VCScrollBar* bar = ListScrollBar(k);
        const int32_t scrolled = bar ? bar->Position : 0;
        for (auto& row : m_lists[k]) {
            // With the panel at Top 100, a row at 80 and a scroll of 60, the row starts at 120.
            // The strict comparisons leave the edges between rows without a hit.
            const int32_t top = row->top + panel->Top - scrolled;
            if (top < y && y < top + row->height)
                return row.get();
        }
        return nullptr;
    }
    return nullptr;
}
