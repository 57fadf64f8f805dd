#include "net/RealtimeStockStore.h"

#include "engine/core/RefCountable.h"
#include "engine/tables/StringPreset.h"
#include "net/FeedFields.h"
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

constexpr const char* kMinuteBarsDestination = "/topic/mk";

// The symbol table's size when its first record is made (a power of two).
constexpr size_t kFirstSlots = 64;

// The symbol named by a body's "symbol" member: the characters after
// "symbol":" up to the next double quote or the end.
std::string SymbolInBody(const std::string& body)
{
    static const std::string kOpening = "\"symbol\":\"";
    size_t at = body.find(kOpening);
    if (at == std::string::npos)
        return std::string();
    at += kOpening.size();
    size_t end = body.find('"', at);
    return body.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

bool Equals(const std::string& destination, const std::string& text)
{
    return !text.empty() && destination == text;
}

} // namespace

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
    m_records.clear();
    RefMutex::Release(m_lock);
}

RealtimeStockStore::Entry& RealtimeStockStore::EntryLocked(const std::string& symbol)
{
    const size_t hash = std::hash<std::string>()(symbol);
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
        if (entry.hash == hash && entry.symbol == symbol)
            return entry;
    }
}

RealtimeStockStore::Entry* RealtimeStockStore::FindLocked(const std::string& symbol)
{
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
    m_records.clear();
    m_count = 0;
}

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
    std::shared_ptr<const std::string> name;
    Filed filed {};
    {
        RefMutexLock hold(m_lock);
        if (!m_destinations)
            m_destinations = std::make_unique<Destinations>();
        std::string symbol;
        if (Equals(destination, m_destinations->tickHistory) || Equals(destination, m_destinations->buySell))
            symbol = SymbolInBody(body);
        else if (subscriptionId.size() >= kSubscriptionPrefixLength)
            symbol = subscriptionId.substr(kSubscriptionPrefixLength);
        Entry& entry = EntryLocked(symbol);
        // The record is touched only once its body is read (File).
        entry.record->PrefetchQuoteState();
        name = entry.name;
        filed = File(*entry.record, destination, body, symbol);
        if (entry.record->Name() != *name)
            entry.record->SetName(*name);
    }
    // The message shares the name, which nothing changes: a Clear (page
    // change, daily reset) before delivery leaves nothing dangling.
    BroadcastFeedText(filed.message, std::move(name), filed.second, target);
}

RealtimeStockStore::Filed RealtimeStockStore::File(LumenfallStock& record, const std::string& destination,
                                                   const std::string& body, const std::string& symbol)
{
    // An oversized body is refused whole; the message still goes out, so a
    // screen waiting for the destination is not left hanging.
    bool accept = body.size() <= kMaxFeedBodyBytes;
    if (!accept)
        CountRejectedFeedBody();
    const Destinations& d = *m_destinations;
    if (Equals(destination, d.tickHistory)) {
        if (accept)
            record.SetTickHistory(body);
        return { QuoteMessage::kTickHistory, 0 };
    }
    if (Equals(destination, d.averageVolume)) {
        if (accept)
            record.SetPlainValueText(body);
        return { QuoteMessage::kQuote, 0 };
    }
    if (destination == kMinuteBarsDestination) {
        if (accept)
            record.SetKBarsText(1, body);
        return { QuoteMessage::kMinuteBars, 0 };
    }
    if (Equals(destination, d.buySell)) {
        if (accept)
            record.ParseBuySell(body);
        return { QuoteMessage::kBuySell, 0 };
    }
    if (Equals(destination, d.sellBuyMinutes)) {
        if (accept)
            record.SetSellBuyMinutesText(body);
        return { QuoteMessage::kSellBuyMinutes, 0 };
    }
    if (!d.kBarsPrefix.empty() && destination.compare(0, d.kBarsPrefix.size(), d.kBarsPrefix) == 0) {
        int32_t period = FeedInt(std::string_view(destination).substr(d.kBarsPrefix.size()));
        static const std::pair<int32_t, int> kPeriods[] = {
            { 1, QuoteMessage::kKBars1 },   { 5, QuoteMessage::kKBars5 },   { 15, QuoteMessage::kKBars15 },
            { 30, QuoteMessage::kKBars30 }, { 60, QuoteMessage::kKBars60 },
        };
        for (const auto& [minutes, message] : kPeriods) {
            if (minutes == period) {
                if (accept)
                    record.SetKBarsText(period, body);
                return { message, 0 };
            }
        }
        return { QuoteMessage::kQuote, 0 };
    }
    if (Equals(destination, d.dailyKLine)) {
        if (accept)
            record.SetDailyKLineText(body);
        return { QuoteMessage::kDailyKLine, 0 };
    }
    if (Equals(destination, d.corporate)) {
        if (accept)
            record.SetCorporateText(body);
        return { QuoteMessage::kCorporate, 0 };
    }
    if (Equals(destination, d.weeklyKLine)) {
        if (accept)
            record.SetWeeklyKLineText(body);
        return { QuoteMessage::kWeeklyKLine, 0 };
    }
    if (Equals(destination, d.monthlyKLine)) {
        if (accept)
            record.SetMonthlyKLineText(body);
        return { QuoteMessage::kMonthlyKLine, 0 };
    }
    const std::string& five = d.fivePricePrefix;
    if (!five.empty() && destination.size() == five.size() + symbol.size()
        && destination.compare(0, five.size(), five) == 0 && destination.compare(five.size(), symbol.size(), symbol) == 0) {
        if (accept)
            record.ParseFivePrice(body);
        return { QuoteMessage::kFivePrice, 0 };
    }
    if (accept)
        record.OnQuote(body);
    return { QuoteMessage::kQuote, 1 };
}

RealtimeStockStore& GetRealtimeStockStore()
{
    static RealtimeStockStore store;
    return store;
}
