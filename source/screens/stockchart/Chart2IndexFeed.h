#pragma once

// Reading an index's subscription on the index feed: the index and market
// screens, the index unit and cell charts and the big-K screen all show the
// same quote.

#include <cstdint>
#include <string>

class SubscribedExponent;

namespace indexfeed {

// The newest quote of an index. `count` is the feed's whole-number field
// (the seconds or the volume, by destination) and `amount` its traded value.
struct IndexQuote {
    double value = 0, change = 0, percent = 0, amount = 0;
    int32_t count = 0;
    std::string time;
};

// The destination's record on the index feed; null while the feed is not up
// or holds nothing for it yet.
SubscribedExponent* FindRecord(const std::string& destination);

// The destination's record with its quote read into `quote`; null where
// there is no record or its quote cannot be read.
SubscribedExponent* ReadQuote(const std::string& destination, IndexQuote& quote);

// From the trial matching at 08:25 until the open, Taiwan time: a trading
// day's indexes show no change from the last close yet.
bool InTrialMatching();

} // namespace indexfeed
