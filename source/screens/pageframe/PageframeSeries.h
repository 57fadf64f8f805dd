#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ViewPageframeUI;
struct StockTick;

// Today's one-minute bar of the current stock, with its moving averages.
struct PageframeMinuteBar {
    float open { 0 };
    float high { 0 };
    float low { 0 };
    float close { 0 };
    float volume { 0 };
    std::string timeText; // YYYYMMDDhhmm
    std::string displayText; // YYYY/MM/DD hh:mm
    int32_t seconds { 0 }; // from 09:00 of the trading date
    float averagePrice { 0 };
    float ma5 { 0 };
    float ma10 { 0 };
    float ma20 { 0 };
};

// One minute of the large-trading-power series (gaps filled).
struct PageframeLargePower {
    std::string timeText; // empty for a filled gap
    int32_t seconds { 0 };
    int32_t amount1 { 0 };
    int32_t amount2 { 0 };
    int32_t amount3 { 0 };
    int32_t amount4 { 0 };
};

// The intraday line of one market index.
struct PageframeIndexLine {
    struct Point {
        float value { 0 };
        float seconds { 0 }; // since 09:00
    };
    float open { 0 };
    float high { 0 };
    float low { 0 };
    float last { 0 };
    float previousClose { 0 };
    float change { 0 };
    float extra { 0 };
    float maximum { 0 };
    float minimum { 99999.0f };
    std::vector<Point> points;

    // The quote numbers back to 0 (the line and its range stay).
    void ClearQuote();
};

// Chart screens call these with their owner page every update.
// True when the quote-store entry of the page's current code is empty.
bool AppendLiveTicks(ViewPageframeUI& page);
void AppendLiveTick(ViewPageframeUI& page, const StockTick& tick);
