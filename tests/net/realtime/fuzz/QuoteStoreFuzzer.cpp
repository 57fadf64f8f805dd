// The quote store takes whatever a feed delivers: the first byte picks the
// destination, the rest is the body; then the record is read back.
#include "engine/tables/StringPreset.h"
#include "net/RealtimeStockStore.h"

#include <cstdint>
#include <string>

namespace {

bool LoadTexts()
{
    StringPreset::Table().RegisterPrototype(new StringPreset);
    return StringPreset::LoadFile(VC_MEDIA_STRINGS);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Runs once per process, and it has to come before the destinations below, because their
    // initialisers call GetText.
    static const bool loaded = LoadTexts();
    (void)loaded;
    static const std::string destinations[] = {
        GetText(4103), GetText(4104), "/topic/mk", GetText(4111), GetText(3211), GetText(3201) + "15",
        GetText(3201) + "7", GetText(3202), GetText(3205), GetText(4102) + "2330", "/topic/quote.2330",
    };
    if (size == 0)
        return 0;
    // The modulo maps a byte of any value onto the eleven entries: 13 gives 13 % 11 = 2,
    // "/topic/mk".
    const std::string& destination = destinations[data[0] % (sizeof destinations / sizeof destinations[0])];
    // One byte of input gives an empty body, which is dispatched like the rest.
    std::string body(reinterpret_cast<const char*>(data + 1), size - 1);

    RealtimeStockStore store;
    // A well-formed match goes in first, so the input meets a record for 2330 that has already had
    // a message.
    store.DispatchMessage("sub-2330", "/topic/quote.2330",
                          "{\"content\":\"{\\\"tradingSession\\\":\\\"0\\\",\\\"match\\\":\\\"1,1,1,0,20240506090000,1,1,1\\\"}\"}");
    store.DispatchMessage("sub-2330", destination, body);
    LumenfallStock* record = store.GetOrCreate("2330");
    record->BuildTickList();
    // The same body again, this time after BuildTickList, so a repeated message also reaches a
    // record whose tick list has been asked for.
    store.DispatchMessage("sub-2330", destination, body);
    double a = 0, b = 0, c = 0, d = 0;
    int32_t n = 0, m = 0;
    std::string time;
    record->GetLastMatch(a, n, m, b, time, c, d);
    record->GetBuySellAmount(a, b);
    std::vector<StockTick> ticks;
    store.CopyTicks("2330", ticks);
    store.ResetAll();
    return 0;
}
