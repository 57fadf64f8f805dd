#pragma once

#include <cstdint>
#include <string>

// What every bar record of the big K-line screens holds: dates, prices and
// the indicator values. A new record is zero; the indicator passes
// (BigKIndicators.h) write ma5 .. breakout.
struct BigKBarCommon {
    std::string date;       // yyyymmdd, or yyyymmddhhmm for minute bars
    std::string shortLabel;
    std::string longLabel;  // yyyy/mm/dd, or yyyy/mm/dd hh:mm for minute bars
    std::string axisLabel;  // period separator label, empty where none falls
    std::string timeLabel;  // ticks and intraday minutes

    int32_t minuteSlot { 0 }; // intraday minutes: seconds from the session's opening
    float open { 0 };
    float close { 0 };
    float high { 0 };
    float low { 0 };

    float ma5 { 0 }, ma10 { 0 }, ma20 { 0 }, ma60 { 0 }, ma120 { 0 }, ma240 { 0 };
    float ema23 { 0 };
    float macdFastEma { 0 };
    float macdSlowEma { 0 };
    float macdSignalEma { 0 };
    float macdSignal { 0 };
    float macdOsc { 0 };
    float rsi3 { 0 }, rsi3Gain { 0 }, rsi3Loss { 0 };
    float rsi6 { 0 }, rsi6Gain { 0 }, rsi6Loss { 0 };
    float kdK { 0 }, kdD { 0 };
    float boll1Upper { 0 }, boll1Lower { 0 };
    float boll2Upper { 0 }, boll2Lower { 0 };
    float keltnerUpper { 0 }, keltnerMiddle { 0 }, keltnerLower { 0 };
    float keltnerBase { 0 };
    float atr14 { 0 };
    float plusDm14 { 0 }, minusDm14 { 0 };
    float plusDi { 0 }, minusDi { 0 };
    float adx { 0 };
    double sar { 0 };
    int32_t sarTrend { 0 }; // +1 rising, -1 falling, 0 no SAR
    bool sarReversal { false };
    float sarExtreme { 0 };
    float sarFactor { 0 };
    float bias20 { 0 };
    int32_t breakout { 0 };
    float averagePrice { 0 }; // intraday minutes
};

// The stock market's record: amounts in values, with the institutional
// flows. The index day opens at 09:00.
struct BigKBar : BigKBarCommon {
    double dayAmount { 0 }; // running traded value of the day
    double amount { 0 };    // traded value of the bar, in 100,000,000
    int32_t volume { 0 };
    float amountMa5 { 0 }, amountMa10 { 0 }, amountMa20 { 0 }, amountMa60 { 0 }, amountMa120 { 0 },
        amountMa240 { 0 };
    double foreignAmount { 0 };    // thousands
    double investmentAmount { 0 }; // thousands
    double dealerAmount { 0 };     // thousands
    int32_t tickCount { 0 };       // intraday minutes
    float priceSum { 0 };          // intraday minutes
};

// The futures screens' narrower record: volumes in place of amounts.
struct FutureBigKBar : BigKBarCommon {
    int32_t dayVolume { 0 };
    int32_t volume { 0 };
    float volumeMa5 { 0 }, volumeMa10 { 0 }, volumeMa20 { 0 }, volumeMa60 { 0 }, volumeMa120 { 0 },
        volumeMa240 { 0 };
};

namespace bigk {

// A trade at `price` in a bar: the bar's close, its high and low widened to
// the price.
template<class Bar>
void TakePrice(Bar& bar, float price)
{
    bar.close = price;
    if (price > bar.high)
        bar.high = price;
    if (price < bar.low)
        bar.low = price;
}

// A period bar widened to the day's high and low (0 while not known).
template<class Bar>
void WidenToDay(Bar& bar, float dayHigh, float dayLow)
{
    if (dayHigh > 0 && dayHigh > bar.high)
        bar.high = dayHigh;
    if (dayLow > 0 && dayLow < bar.low)
        bar.low = dayLow;
}

} // namespace bigk
