/*
 * Files feed bodies into per-symbol records and tells the UI which record to look at. Dispatch
 * takes the lock, finds the symbol, has RouteOf pick a kind and a message, gets the slot from the
 * hash table, fills the record, and broadcasts once the lock is dropped. The table, its count and
 * the destination texts share that lock; the Locked helpers, RouteOf and File rely on the caller
 * holding it. RouteOf also needs the destination texts to be loaded, which Dispatch sees to first.
 */
#include "net/RealtimeStockStore.h"

#include "engine/core/RefCountable.h"
#include "engine/tables/StringPreset.h"
#include "net/FeedFields.h"
#include "net/FeedMembers.h"
#include "net/Subscription.h"
#include "net/UIBroadcast.h"

#include <algorithm>
#include <functional>


namespace {

// Display texts that name the store's destinations.
constexpr int32_t kKBarsPrefixText = 3201; // followed by the period
constexpr int32_t kDailyKLineText = 3202;
constexpr int32_t kWeeklyKLineText = 3203;
constexpr int32_t kMonthlyKLineText = 3204;
constexpr int32_t kCorporateText = 3205;
constexpr int32_t kSellBuyMinutesText = 3211;
constexpr int32_t kFivePricePrefixText = 4102; // followed by the symbol
constexpr int32_t kTickHistoryText = 4103;
constexpr int32_t kAverageVolumeText = 4104;
constexpr int32_t kBuySellText = 4111;

constexpr std::string_view kMinuteBarsDestination = "/topic/mk";

// The symbol table's size when its first record is made (a power of two).
constexpr size_t kFirstSlots = 64;

// The symbol named by a body's "symbol" member: the characters after
// "symbol":" up to the next double quote or the end.
std::string SymbolInBody(const std::string& body)
{
    // Only this exact spelling matches; a space after the colon gives an empty symbol. In
    // {"symbol":"ABC","p":1} the match is at 1, the value starts at 11 and the next quote is at
    // 14, so three characters are cut.
    static const std::string kOpening = "\"symbol\":\"";
    size_t at = body.find(kOpening);
    if (at == std::string::npos)
        return std::string();
    at += kOpening.size();
    size_t end = body.find('"', at);
    return body.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// An empty display text matches nothing, so an empty destination is not taken for a text that is
// blank in the table.
bool Equals(const std::string& destination, const std::string& text)
{
    return !text.empty() && destination == text;
}

} // namespace

// The texts as they stood when last loaded, kept so that routing a message needs no GetText calls.
// ReloadDestinations replaces the whole set.
struct RealtimeStockStore::Destinations {
    Destinations()
    {
        kBarsPrefix = GetText(kKBarsPrefixText);
        dailyKLine = GetText(kDailyKLineText);
        weeklyKLine = GetText(kWeeklyKLineText);
        monthlyKLine = GetText(kMonthlyKLineText);
        corporate = GetText(kCorporateText);
        sellBuyMinutes = GetText(kSellBuyMinutesText);
        fivePricePrefix = GetText(kFivePricePrefixText);
        tickHistory = GetText(kTickHistoryText);
        averageVolume = GetText(kAverageVolumeText);
        buySell = GetText(kBuySellText);
    }

    std::string kBarsPrefix;
    std::string dailyKLine;
    std::string weeklyKLine;
    std::string monthlyKLine;
    std::string corporate;
    std::string sellBuyMinutes;
    std::string fivePricePrefix;
    std::string tickHistory;
    std::string averageVolume;
    std::string buySell;
};

RealtimeStockStore::RealtimeStockStore() { RefMutex::Create(m_lock); }

RealtimeStockStore::~RealtimeStockStore()
{
    // Runs without the lock, so no other thread may still be using the store.
    m_records.clear();
    RefMutex::Release(m_lock);
}

void RealtimeStockStore::PrefetchSlotLocked(size_t hash) const
{
#if defined(__GNUC__)
    // An empty table has no slot to point at. Otherwise the size is a power of two, so the mask
    // gives the first slot to probe.
    if (!m_records.empty())
        __builtin_prefetch(&m_records[hash & (m_records.size() - 1)]);
#endif
}

// Returns the symbol's slot, or fills the first empty one on its probe path. The reference holds
// until the table next grows or is cleared.
RealtimeStockStore::Entry& RealtimeStockStore::EntryLocked(const std::string& symbol, size_t hash)
{
    // Keeps at least half the slots empty, which is what ends the probe below. With 64 slots the
    // 32nd record still fits (2 * 32 = 64); with 32 held, the next call grows the table to 128,
    // even for a symbol already in it.
    if (2 * (m_count + 1) > m_records.size())
        GrowLocked();
    const size_t mask = m_records.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        Entry& entry = m_records[at];
        if (!entry.record) {
            entry.hash = hash;
            entry.record = std::make_unique<LumenfallStock>();
            entry.name = std::make_shared<const std::string>(kSubscriptionPrefix + symbol);
            entry.symbol = symbol;
            ++m_count;
            return entry;
        }
        // Different hashes can share a slot, so the full hash is compared first and the text only
        // when it agrees.
        if (entry.hash == hash && entry.symbol == symbol)
            return entry;
    }
}

RealtimeStockStore::Entry* RealtimeStockStore::FindLocked(const std::string& symbol)
{
    // Also covers the table without slots, where size() - 1 would wrap round. Past this test, an
    // empty slot on the path proves the symbol absent, because single records are never removed.
    if (m_count == 0)
        return nullptr;
    const size_t hash = std::hash<std::string>()(symbol);
    const size_t mask = m_records.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        Entry& entry = m_records[at];
        if (!entry.record)
            return nullptr;
        if (entry.hash == hash && entry.symbol == symbol)
            return &entry;
    }
}

void RealtimeStockStore::GrowLocked()
{
    std::vector<Entry> previous = std::move(m_records);
    m_records = std::vector<Entry>(std::max(kFirstSlots, 2 * previous.size()));
    const size_t mask = m_records.size() - 1;
    for (Entry& entry : previous) {
        if (!entry.record)
            continue;
        // The stored hash is reused and symbols are known to differ, so an empty slot is all that
        // is sought. A hash of 70 starts at slot 6 of 64 and at slot 70 of 128.
        size_t at = entry.hash & mask;
        while (m_records[at].record)
            at = (at + 1) & mask;
        m_records[at] = std::move(entry);
    }
}

LumenfallStock* RealtimeStockStore::GetOrCreate(const std::string& symbol)
{
    RefMutexLock hold(m_lock);
    return GetOrCreateLocked(symbol);
}

void RealtimeStockStore::Clear()
{
    RefMutexLock hold(m_lock);
    // Leaves no slots at all, so the count must fall to zero with it: FindLocked takes a nonzero
    // count to mean there are slots to probe.
    m_records.clear();
    m_count = 0;
}

// Records, slots and names stay, so pointers from GetOrCreate remain valid, unlike after Clear.
void RealtimeStockStore::ResetAll()
{
    RefMutexLock hold(m_lock);
    for (Entry& entry : m_records)
        if (entry.record)
            entry.record->ClearText();
}

void RealtimeStockStore::CopyTicks(const std::string& symbol, std::vector<StockTick>& out)
{
    RefMutexLock hold(m_lock);
    if (Entry* found = FindLocked(symbol))
        out = found->record->Ticks();
}

size_t RealtimeStockStore::CopyTicksFrom(const std::string& symbol, size_t first, std::vector<StockTick>& out)
{
    out.clear();
    RefMutexLock hold(m_lock);
    Entry* found = FindLocked(symbol);
    if (!found)
        return 0;
    const std::vector<StockTick>& ticks = found->record->Ticks();
    // With five ticks, a first of 3 copies positions 3 and 4 and returns 5, which serves as the
    // next first. A first of 5 copies nothing and still returns 5.
    if (first < ticks.size())
        out.assign(ticks.begin() + static_cast<std::ptrdiff_t>(first), ticks.end());
    return ticks.size();
}

size_t RealtimeStockStore::Count()
{
    RefMutexLock hold(m_lock);
    return m_count;
}

void RealtimeStockStore::ReloadDestinations()
{
    RefMutexLock hold(m_lock);
    m_destinations = std::make_unique<Destinations>();
}

void RealtimeStockStore::Dispatch(const std::string& subscriptionId, const std::string& destination,
                                  const std::string& body, int target)
{
    // Declared outside the locked block because the broadcast needs both after the lock is gone.
    std::shared_ptr<const std::string> name;
    Filed filed {};
    {
        RefMutexLock hold(m_lock);
        if (!m_destinations)
            m_destinations = std::make_unique<Destinations>();
        std::string symbol;
        // These two destinations name the symbol in the body. For the others it is what follows
        // the prefix in the subscription id, so "sub-ABC" gives ABC; a shorter id leaves the
        // symbol empty.
        if (Equals(destination, m_destinations->tickHistory) || Equals(destination, m_destinations->buySell))
            symbol = SymbolInBody(body);
        else if (subscriptionId.size() >= kSubscriptionPrefixLength)
            symbol = subscriptionId.substr(kSubscriptionPrefixLength);
        const size_t hash = std::hash<std::string>()(symbol);
        PrefetchSlotLocked(hash);
        const Route route = RouteOf(destination, symbol);
        // An oversized body is refused whole; the message still goes out, so
        // a screen waiting for the destination is not left hanging.
        const bool accept = body.size() <= kMaxFeedBodyBytes;
        if (!accept)
            CountRejectedFeedBody();
        // A quote's or a best five's body is read while its slot and then
        // its record are on their way in: in a market's worth of symbols
        // neither is in the cache.
        FeedMemberReader read(FeedMemberReader::kRecord);
        // When the read fails, this is false and File hands the whole body to the record instead.
        const bool readAhead = accept && (route.kind == Route::kQuote || route.kind == Route::kFivePrice)
            && read.ReadContentOf(body);
        Entry& entry = EntryLocked(symbol, hash);
        LumenfallStock& record = *entry.record;
        record.PrefetchQuoteState();
#if defined(__GNUC__)
        __builtin_prefetch(entry.name.get());
#endif
        name = entry.name;
        if (readAhead) {
            if (route.kind == Route::kQuote)
                record.OnQuoteMembers(read.Members());
            else
                record.OnFivePriceMembers(read.Members());
        } else if (accept) {
            File(record, route, body);
        }
        filed = route.filed;
        // Compared with the symbol at hand: the shared name is elsewhere.
        const std::string& held = record.Name();
        // Checks length, prefix and symbol in place, without building a string; the name is set
        // only when it differs, as on a new record.
        if (held.size() != kSubscriptionPrefixLength + symbol.size()
            || held.compare(0, kSubscriptionPrefixLength, kSubscriptionPrefix) != 0
            || held.compare(kSubscriptionPrefixLength, symbol.size(), symbol) != 0)
            record.SetName(*name);
    }
    // The message shares the name, which nothing changes: a Clear (page
    // change, daily reset) before delivery leaves nothing dangling.
    BroadcastFeedText(filed.message, std::move(name), filed.second, target);
}

// The first match wins, so the order of the tests matters.
RealtimeStockStore::Route RealtimeStockStore::RouteOf(const std::string& destination, const std::string& symbol) const
{
    const Destinations& d = *m_destinations;
    if (Equals(destination, d.tickHistory))
        return { Route::kTickHistory, 0, { QuoteMessage::kTickHistory, 0 } };
    // Posts the same message as a quote, but with second 0 where a quote carries 1.
    if (Equals(destination, d.averageVolume))
        return { Route::kAverageVolume, 0, { QuoteMessage::kQuote, 0 } };
    // Filed as one-minute bars, like period 1 below, but announced with its own message.
    if (destination == kMinuteBarsDestination)
        return { Route::kKBars, 1, { QuoteMessage::kMinuteBars, 0 } };
    if (Equals(destination, d.buySell))
        return { Route::kBuySell, 0, { QuoteMessage::kBuySell, 0 } };
    if (Equals(destination, d.sellBuyMinutes))
        return { Route::kSellBuyMinutes, 0, { QuoteMessage::kSellBuyMinutes, 0 } };
    // A destination with this prefix is settled here, whether or not its period is known; the
    // tests further down never see it.
    if (!d.kBarsPrefix.empty() && destination.compare(0, d.kBarsPrefix.size(), d.kBarsPrefix) == 0) {
        int32_t period = FeedInt(std::string_view(destination).substr(d.kBarsPrefix.size()));
        static const std::pair<int32_t, int> kPeriods[] = {
            { 1, QuoteMessage::kKBars1 },   { 5, QuoteMessage::kKBars5 },   { 15, QuoteMessage::kKBars15 },
            { 30, QuoteMessage::kKBars30 }, { 60, QuoteMessage::kKBars60 },
        };
        // Period 15 gives kKBars15. A period not listed, such as 7, files nothing but still posts
        // a message.
        for (const auto& [minutes, message] : kPeriods) {
            if (minutes == period)
                return { Route::kKBars, period, { message, 0 } };
        }
        return { Route::kNone, 0, { QuoteMessage::kQuote, 0 } };
    }
    if (Equals(destination, d.dailyKLine))
        return { Route::kDailyKLine, 0, { QuoteMessage::kDailyKLine, 0 } };
    if (Equals(destination, d.corporate))
        return { Route::kCorporate, 0, { QuoteMessage::kCorporate, 0 } };
    if (Equals(destination, d.weeklyKLine))
        return { Route::kWeeklyKLine, 0, { QuoteMessage::kWeeklyKLine, 0 } };
    if (Equals(destination, d.monthlyKLine))
        return { Route::kMonthlyKLine, 0, { QuoteMessage::kMonthlyKLine, 0 } };
    const std::string& five = d.fivePricePrefix;
    // The rest must be exactly this symbol; a best five destination naming another one falls
    // through to the quote route.
    if (!five.empty() && destination.size() == five.size() + symbol.size()
        && destination.compare(0, five.size(), five) == 0 && destination.compare(five.size(), symbol.size(), symbol) == 0)
        return { Route::kFivePrice, 0, { QuoteMessage::kFivePrice, 0 } };
    // Whatever matched nothing above counts as a quote.
    return { Route::kQuote, 0, { QuoteMessage::kQuote, 1 } };
}

void RealtimeStockStore::File(LumenfallStock& record, const Route& route, const std::string& body)
{
    switch (route.kind) {
    case Route::kTickHistory: record.SetTickHistory(body); break;
    case Route::kAverageVolume: record.SetPlainValueText(body); break;
    case Route::kKBars: record.SetKBarsText(route.period, body); break;
    case Route::kBuySell: record.ParseBuySell(body); break;
    case Route::kSellBuyMinutes: record.SetSellBuyMinutesText(body); break;
    case Route::kDailyKLine: record.SetDailyKLineText(body); break;
    case Route::kCorporate: record.SetCorporateText(body); break;
    case Route::kWeeklyKLine: record.SetWeeklyKLineText(body); break;
    case Route::kMonthlyKLine: record.SetMonthlyKLineText(body); break;
    // Best fives and quotes get here only when Dispatch could not read their members ahead.
    case Route::kFivePrice: record.ParseFivePrice(body); break;
    case Route::kQuote: record.OnQuote(body); break;
    case Route::kNone: break;
    }
}

RealtimeStockStore& GetRealtimeStockStore()
{
    // Built on the first call; the language makes that safe when threads race to it.
    static RealtimeStockStore store;
    return store;
}
