#include "screens/stockchart/Chart2IndexFeed.h"

#include "globalfunc/TaiwanTime.h"
#include "net/NydraExponentStompClient.h"
#include "net/SubscribedExponent.h"

#include <ctime>

namespace indexfeed {

namespace {

constexpr int32_t kTrialMatchHour = 8, kTrialMatchMinute = 25;

} // namespace

SubscribedExponent* FindRecord(const std::string& destination)
{
    NydraExponentStompClient* client = GetNydraExponentStompClient();
    SubscribedExponent* record = client ? client->FindSubscription(destination) : nullptr;
    return record && !record->IsEmpty() ? record : nullptr;
}

SubscribedExponent* ReadQuote(const std::string& destination, IndexQuote& quote)
{
    SubscribedExponent* record = FindRecord(destination);
    if (!record ||
        !record->GetQuote(quote.value, quote.change, quote.percent, quote.count, quote.amount, quote.time))
        return nullptr;
    return record;
}

bool InTrialMatching()
{
    tm now {};
    GetTaiwanNow(now);
    return now.tm_hour == kTrialMatchHour && now.tm_min >= kTrialMatchMinute;
}

} // namespace indexfeed
