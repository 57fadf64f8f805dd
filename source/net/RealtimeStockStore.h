#pragma once

#include "net/LumenfallStock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct RefMutex;

// UI message ids the store posts.
namespace QuoteMessage {
constexpr int kQuote = 45;         // quote, last average volume, K-bars of an unknown period
constexpr int kTickHistory = 46;
constexpr int kBuySell = 47;
constexpr int kMinuteBars = 49;    // "/topic/mk"
constexpr int kKBars1 = 50;
constexpr int kSellBuyMinutes = 51;
constexpr int kKBars5 = 52;
constexpr int kKBars15 = 53;
constexpr int kKBars30 = 54;
constexpr int kKBars60 = 55;
constexpr int kDailyKLine = 56;
constexpr int kCorporate = 57;
constexpr int kWeeklyKLine = 58;
constexpr int kMonthlyKLine = 59;
constexpr int kFivePrice = 67;
} // namespace QuoteMessage

// Every manager, as the target of a broadcast.
constexpr int kAllUIManagers = -1;

// The one process-wide table of the realtime state of stock symbols. Every
// body that concerns a stock symbol passes through Dispatch, which files it
// into the symbol's record and then posts a UI message naming the record:
// the message's text (p1) is its own copy of the record's subscription id
// ("sub-" and the symbol), which screens compare with their own id.
//
// Threads: the feed clients and the data center's callbacks (main thread)
// fill it through Dispatch; screens read it on the main thread. One
// recursive lock guards the map and every fill; it is released before a
// broadcast.
class RealtimeStockStore {
public:
    RealtimeStockStore();
    ~RealtimeStockStore();
    RealtimeStockStore(const RealtimeStockStore&) = delete;
    RealtimeStockStore& operator=(const RealtimeStockStore&) = delete;

    // The symbol's record, made empty when missing. Valid until Clear.
    LumenfallStock* GetOrCreate(const std::string& symbol);
    // Deletes every record.
    void Clear();
    // ClearText on every record.
    void ResetAll();
    // Replaces `out` with a copy of the symbol's ticks; leaves it as it was,
    // and makes no record, for an unknown symbol.
    void CopyTicks(const std::string& symbol, std::vector<StockTick>& out);
    // Replaces `out` with the symbol's ticks from position `first` on (none
    // when the list is not that long) and returns the length of the whole
    // list, so a reader that polls every frame copies only what is new.
    // Unknown symbol: `out` emptied, 0, and no record made.
    size_t CopyTicksFrom(const std::string& symbol, size_t first, std::vector<StockTick>& out);
    size_t Count();

    // Files a body by its destination and posts the UI message to the
    // manager `target` (kAllUIManagers: every one).
    void Dispatch(const std::string& subscriptionId, const std::string& destination, const std::string& body,
                  int target);
    // Dispatch to every manager; the feed clients' route.
    void DispatchMessage(const std::string& subscriptionId, const std::string& destination, const std::string& body)
    {
        Dispatch(subscriptionId, destination, body, kAllUIManagers);
    }

    // The destination texts come from the display-text table; they are read
    // at the first dispatch and again after this call (a reloaded table).
    void ReloadDestinations();

private:
    struct Destinations;
    struct Filed {
        int message;
        int64_t second;
    };

    // A symbol's record and the name its messages carry ("sub-" and the
    // symbol), made once and shared by every message sent for it; one slot
    // of the table, a cache line, so that a lookup of a symbol in a market's
    // worth of them reads one line before the record (the records stay where
    // they are when the table grows). An empty slot holds no record.
    struct alignas(64) Entry {
        size_t hash { 0 };
        std::unique_ptr<LumenfallStock> record;
        std::shared_ptr<const std::string> name;
        std::string symbol;
    };

    // Where a body goes in its record, and the message it posts.
    struct Route {
        enum Kind {
            kNone, kTickHistory, kAverageVolume, kKBars, kBuySell, kSellBuyMinutes, kDailyKLine, kCorporate,
            kWeeklyKLine, kMonthlyKLine, kFivePrice, kQuote,
        };
        Kind kind;
        int32_t period; // kKBars
        Filed filed;
    };

    Entry& EntryLocked(const std::string& symbol, size_t hash);
    Entry& EntryLocked(const std::string& symbol) { return EntryLocked(symbol, std::hash<std::string>()(symbol)); }
    // Asks for the slot a symbol of that hash is looked up at first.
    void PrefetchSlotLocked(size_t hash) const;
    // The symbol's slot, or none.
    Entry* FindLocked(const std::string& symbol);
    void GrowLocked();
    LumenfallStock* GetOrCreateLocked(const std::string& symbol) { return EntryLocked(symbol).record.get(); }
    Route RouteOf(const std::string& destination, const std::string& symbol) const;
    void File(LumenfallStock& record, const Route& route, const std::string& body);

    RefMutex* m_lock { nullptr };
    // Hashed, open addressing probed one slot on: a market's worth of
    // symbols is looked up once a message. A power of two in size, at most
    // half full; records are only ever deleted all at once.
    std::vector<Entry> m_records;
    size_t m_count { 0 };
    std::unique_ptr<Destinations> m_destinations;
};

RealtimeStockStore& GetRealtimeStockStore();
