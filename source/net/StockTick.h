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
    // Values of side.
    static constexpr int8_t kNoSide = 0;
    static constexpr int8_t kBuySide = 1;
    static constexpr int8_t kSellSide = -1;

    // A live match "price,volume,total,value3,YYYYMMDDhhmmss,bid,ask[,seq]" or
    // with ",extra1,extra2,seq". False, nothing read, when the text has fewer
    // than 7 fields.
    bool ParseMatch(std::string_view match);
    // A history element "price,volume,total,value3,YYYYMMDDhhmmss[mmm],bid,ask,seq[,tag]".
    // Fields that do not scan stay 0. `medium` and `large` are the tag texts
    // that mark tags 161 and 167.
    void ParseHistory(std::string_view element, std::string_view medium, std::string_view large);
    // Puts the trade on the side its price is nearer to: the ask (a buyer
    // lifted the offer), the bid (a seller hit it), or neither when equal.
    void ApplySide();

    // Volume and amount (price x volume x 1000) on each side; 0 on the other.
    // Derived from the side rather than stored: a market day holds millions
    // of ticks.
    int32_t BuyVolume() const { return side == kBuySide ? volume : 0; }
    int32_t SellVolume() const { return side == kSellSide ? volume : 0; }
    double BuyAmount() const { return side == kBuySide ? price * volume * 1000 : 0; }
    double SellAmount() const { return side == kSellSide ? price * volume * 1000 : 0; }

    std::string_view TimeText() const { return std::string_view(timeText); }
    // The "YYYY/MM/DD" part of the time text.
    std::string_view DateText() const { return TimeText().substr(0, 10); }

    int64_t time { 0 }; // history ticks: Taiwan time in seconds since the epoch
    double price { 0 };
    double value3 { 0 };
    double bid { 0 };
    double ask { 0 };
    int32_t volume { 0 };
    int32_t totalVolume { 0 };
    int32_t extra1 { 0 };
    int32_t extra2 { 0 };
    int32_t seq { 0 };
    int32_t tag { -1 }; // -1 live; history: 0, kTagMedium or kTagLarge
    char timeText[kTimeTextSize] {}; // "YYYY/MM/DD hh:mm:ss", empty when unknown
    int8_t side { kNoSide };
    bool atClose { false }; // live ticks stamped 13:30
};
