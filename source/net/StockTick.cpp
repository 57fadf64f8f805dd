#include "net/StockTick.h"

#include <cmath>
#include <cstdio>
#include <vector>

bool StockTick::ParseMatch(std::string_view match)
{
    // Called for every quote: the fields are cut without allocating.
    std::string_view fields[10];
    size_t count = SplitFeedFields(match, fields, 10);
    if (count < 7)
        return false;
    if (!CutTimeText(fields[4], timeText))
        timeText[0] = 0;
    std::string_view text = TimeText();
    atClose = text.size() >= 16 && text.substr(11, 2) == "13" && text.substr(14, 2) == "30";
    price = FeedDouble(fields[0]);
    volume = FeedInt(fields[1]);
    totalVolume = FeedInt(fields[2]);
    value3 = FeedDouble(fields[3]);
    bid = FeedDouble(fields[5]);
    ask = FeedDouble(fields[6]);
    if (count == 8) {
        seq = FeedInt(fields[7]);
    } else if (count == 10) {
        extra1 = FeedInt(fields[7]);
        extra2 = FeedInt(fields[8]);
        seq = FeedInt(fields[9]);
    }
    ApplySide();
    return true;
}

void StockTick::ParseHistory(std::string_view element, std::string_view medium, std::string_view large)
{
    if (element.empty())
        return;
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0;
    std::string tagText;
    // Two readings, as the element comes with or without milliseconds and a
    // tag: the first takes the long form and stops where an element without
    // milliseconds differs; the second reads the short form and, for a long
    // element, stops after the seconds, leaving what the first read.
    auto head = [&](FeedScanner& s) {
        return s.Double(price) && s.Literal(',') && s.Int(volume) && s.Literal(',') && s.Int(totalVolume)
            && s.Literal(',') && s.Double(value3) && s.Literal(',') && s.Int(year, 4) && s.Int(month, 2)
            && s.Int(day, 2) && s.Int(hour, 2) && s.Int(minute, 2) && s.Int(second, 2);
    };
    auto tail = [&](FeedScanner& s) {
        return s.Literal(',') && s.Double(bid) && s.Literal(',') && s.Double(ask) && s.Literal(',') && s.Int(seq);
    };
    FeedScanner longForm(element);
    if (head(longForm) && longForm.Int(millis, 3) && tail(longForm) && longForm.Literal(','))
        longForm.Word(tagText, 31);
    tag = 0;
    if (!tagText.empty()) {
        if (!medium.empty() && tagText == medium)
            tag = kTagMedium;
        else if (!large.empty() && tagText == large)
            tag = kTagLarge;
    }
    FeedScanner shortForm(element);
    if (head(shortForm))
        tail(shortForm);
    std::snprintf(timeText, sizeof timeText, "%04d/%02d/%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    time = TaiwanEpochSeconds(year, month, day, hour, minute, second);
    ApplySide();
}

void StockTick::ApplySide()
{
    float toBid = std::fabs(float(price) - float(bid));
    float toAsk = std::fabs(float(price) - float(ask));
    side = toBid > toAsk ? kBuySide : toBid < toAsk ? kSellSide : kNoSide;
}
