// Feeds one server text to every reader of the realtime records: as a body,
// as content, as an encoded row list, as a history, as a match.
#include "engine/codecs/Base64.h"
#include "net/FeedFields.h"
#include "net/LumenfallKBars.h"
#include "net/StockTick.h"
#include "net/SubscribedExponent.h"
#include "net/SubscribedFivePrice.h"
#include "net/SubscribedStock.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);

    SubscribedExponent index;
    index.OnMessage(text);
    index.ParseContent(text);
    index.SetContentText(text);
    // Raw bytes as the packed list (gzip or zlib streams reach the inflater).
    index.ParseContent("{\"details\":\"" + Base64Encode(text) + "\",\"data\":\"1,2,3,4,5,6\"}");
    index.AddIndexRow(text);
    double a = 0, b = 0, c = 0, d = 0;
    int32_t n = 0;
    std::string time;
    index.GetQuote(a, b, c, n, d, time);
    index.GetOpenHighLow(a, b, c, d);

    SubscribedFuture future;
    future.ParseContent(text);
    future.SetText(text);
    future.ParseContent("{\"tradingSession\":\"0\",\"match\":\"1,1,1,0,20240506090000,1,1,0,0,1\"}");
    future.RebuildRows();
    future.ParseContent(text);
    int32_t e1 = 0, e2 = 0;
    future.GetMatch(a, n, n, b, time, c, d, e1, e2);
    float f = 0;
    future.GetSpread(f);
    std::vector<DepthLevel> levels;
    future.GetDepthBuy(levels);
    future.GetBullBearRefPx(a, b, c);
    future.GetDayHighLow(a, b);

    SubscribedFivePrice five;
    five.OnMessage(text);
    five.GetDepthSell(levels);

    LumenfallKBars bars;
    bars.ParseContent(text);

    StockTick tick;
    tick.ParseMatch(text);
    tick.ParseHistory(text, "a", "b");
    (void)FeedDouble(text);
    (void)FeedInt(text);
    return 0;
}
