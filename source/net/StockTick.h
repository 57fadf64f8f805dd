#pragma once

#include "net/FeedFields.h"

#include <cstdint>
#include <string>
#include <string_view>

// One trade of a stock: a live match text or one element of a tick history.
// Kept compact (no heap text) because a busy market day holds millions.
struct StockTick {
    // Tags of history elements that carry the mark texts 161 and 167.
    static constexpr int32_t kTagMedium = 161;
    static constexpr int32_t kTagLarge = 167;

    // A live match "price,volume,total,value3,YYYYMMDDhhmmss,bid,ask[,seq]" or
    // with ",extra1,extra2,seq". False, nothing read, when the text has fewer
    // than 7 fields.
    bool ParseMatch(std::string_view match);
    // A history element "price,volume,total,value3,YYYYMMDDhhmmss[mmm],bid,ask,seq[,tag]".
    // Fields that do not scan stay 0. `medium` and `large` are the tag texts
    // that mark tags 161 and 167.
    void ParseHistory(std::string_view element, std::string_view medium, std::string_view large);
    // Puts volume and amount on the side the price is nearer to.
    void ApplySide();

    std::string_view TimeText() const { return std::string_view(timeText); }
    // The "YYYY/MM/DD" part of the time text.
    std::string_view DateText() const { return TimeText().substr(0, 10); }

    char timeText[kTimeTextSize] {}; // "YYYY/MM/DD hh:mm:ss", empty when unknown
    int64_t time { 0 };              // history ticks: Taiwan time in seconds since the epoch
    double price { 0 };
    double value3 { 0 };
    double bid { 0 };
    double ask { 0 };
    double buyAmount { 0 };  // price x volume x 1000 on the buy side
    double sellAmount { 0 };
    int32_t volume { 0 };
    int32_t totalVolume { 0 };
    int32_t extra1 { 0 };
    int32_t extra2 { 0 };
    int32_t seq { 0 };
    int32_t tag { -1 }; // -1 live; history: 0, kTagMedium or kTagLarge
    int32_t buyVolume { 0 };
    int32_t sellVolume { 0 };
    bool atClose { false }; // live ticks stamped 13:30
};
