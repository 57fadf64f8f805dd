/*
 * Maps prices to the market's tick bands and prints them with the decimals each band needs.
 * BandTick serves GetTickSizes with float ticks, while GetPriceFormat gives the same ticks in
 * whole hundredths, which RoundUpByTicks uses for integer division and TradedPriceText for its
 * starting decimals. The band edges stand in kBands, GetPriceFormat and FormatPrice separately, so
 * a changed band has to be changed in each of them.
 */
#include "globalfunc/PriceFormat.h"

#include "globalfunc/PrintfText.h"

#include <cmath>
#include <cstdint>

namespace {

// Upper edge of each band and its tick.
struct Band {
    float below;
    float tick;
};
// Must stay in ascending order, because BandTick takes the first band whose edge lies above the
// price.
const Band kBands[] = { { 10, 0.01f }, { 50, 0.05f }, { 100, 0.1f }, { 500, 0.5f }, { 1000, 1 } };
const float kTopTick = 5;

float BandTick(float price)
{
    // The test is strict, so a price on an edge belongs to the band above: 50 gives 0.1. NaN fails
    // each test and gets the top tick.
    for (const Band& band : kBands)
        if (price < band.below)
            return band.tick;
    return kTopTick;
}

// The price in whole hundredths, rounded half up; prices beyond any market
// (or not numbers) are held at the integer range.
int64_t Hundredths(float price)
{
    float v = price * 100 + 0.5f;
    // Written as a negated test so that NaN enters too; v != v then singles it out. Both limits
    // must come before the cast, since converting a float outside the integer's range is
    // undefined.
    if (!(v > -1.0e15f))
        return v != v ? 0 : -1000000000000000;
    if (v > 1.0e15f)
        return 1000000000000000;
    return int64_t(v);
}

} // namespace

std::pair<float, float> GetTickSizes(float price)
{
    float above = BandTick(price);
    float below = above;
    // The edges are whole numbers that a float holds exactly, so == is reliable. At 1000 the pair
    // is based on 5 above and 1 below.
    for (size_t i = 0; i < sizeof kBands / sizeof kBands[0]; ++i)
        if (price == kBands[i].below)
            below = kBands[i].tick;
    return { above + 0.0000005f, below + 0.0000005f };
}

int GetPriceFormat(std::string& format, float price)
{
    if (price < 10) {
        format = "%.02f";
        return 1;
    }
    if (price < 50) {
        format = "%.02f";
        return 5;
    }
    if (price < 100) {
        format = "%.01f";
        return 10;
    }
    if (price < 500) {
        format = "%.01f";
        return 50;
    }
    format = "%.0f";
    return price < 1000 ? 100 : 500;
}

std::string TradedPriceText(double price)
{
    std::string format;
    GetPriceFormat(format, float(price));
    int decimals = format == "%.0f" ? 0 : format == "%.01f" ? 1 : 2;
    // The limit keeps the product within what llround can return; larger or non-finite prices keep
    // the band's decimals. 600.5 starts with 0 decimals, has 60050 hundredths and so gets one.
    if (std::isfinite(price) && std::fabs(price) < 1e12) {
        const int64_t hundredths = int64_t(std::llround(std::fabs(price) * 100));
        if (hundredths % 10 != 0)
            decimals = 2;
        else if (hundredths % 100 != 0 && decimals < 1)
            decimals = 1;
    }
    return PrintfText("%.*f", decimals, price);
}

void FormatPrice(std::string& out, float price)
{
    if (price < 50)
        out = PrintfText("%.02f", double(price));
    else if (price < 500)
        out = PrintfText("%.01f", double(price));
    else
        out = PrintfText("%.0f", double(price));
}

void RoundUpByTicks(int n, float& targetOut, float& baseOut, std::string& format, float target, float base)
{
    int64_t difference = Hundredths(target) - Hundredths(base);
    int64_t tick = GetPriceFormat(format, base);
    // A step of zero ticks would divide by zero: take one tick.
    int64_t step = tick * (n > 0 ? n : 1);
    // Integer division drops the fraction, so only a positive remainder needs one step more. From
    // base 100 with n = 1, target 101.2 is 120 / 50 = 2 remainder 20, so q is 3 and the result
    // 101.5; target 98.8 gives -2, already rounded up, and 99.
    int64_t q = difference / step;
    if (difference % step > 0)
        ++q;
    targetOut = float(q * step) / 100 + base + 0.000005f;
    baseOut = base + 0.000005f;
}

int BigOrderColor(int lots, float price)
{
    float value = float(lots) * price * 1000;
    // These limits stay in force from 500 upwards.
    float big = 4000000, medium = 2500000;
    if (price < 0) {
        big = medium = 0;
    } else if (price < 30) {
        big = 800000;
        medium = 400000;
    } else if (price < 50) {
        big = 1000000;
        medium = 500000;
    } else if (price < 100) {
        big = 1200000;
        medium = 700000;
    } else if (price < 200) {
        big = 2000000;
        medium = 1200000;
    } else if (price < 500) {
        big = 4000000;
        medium = 2000000;
    }
    // Both limits are exclusive: 32 lots at 25 are worth exactly 800000 and count as medium, 33
    // lots as big.
    if (value > big)
        return 169;
    if (value > medium)
        return 161;
    return -1;
}
