/*
 * Works out the numbers behind the chart: price ranges, CDP levels, EMA steps, the average volume
 * curve, signal marks and stop levels. The functions keep no state between calls, so whatever
 * carries over, such as the previous EMA, is passed in. Times become seconds since 09:00, which
 * gives curve entries and marks one time base. ScoutMarks places its marks through SignalSeconds,
 * and StopLevel reads one such mark against a list of closes.
 */
#include "screens/plenchart/PlenChartSeries.h"

#include "globalfunc/ChartScale.h"
#include "globalfunc/TaiwanTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace plenchart {

namespace {

constexpr double kNoLimits = 9990;
constexpr int32_t kOpenSeconds = 9 * 3600;
constexpr int32_t kWidestSteps = 100; // ± 1000 %: beyond it the data is not a price
constexpr int32_t kEmaSeed = 22;
constexpr float kEmaWeight = 0.083333336f;
constexpr int32_t kFloorStep = 4;
constexpr float kRecentCloseGap = 0.00001f;
constexpr size_t kRecentCloses = 10;

// Gives the next multiple of 4 strictly above the value: 7.5 gives 8, but 8 gives 12 because of
// the + 1.
int32_t FloorOf(float largest)
{
    if (!std::isfinite(largest) || largest < 0)
        return kFloorStep;
    const int64_t b = int64_t(std::min(largest, 1.0e9f)) + 1;
    return int32_t((b + kFloorStep - 1) / kFloorStep * kFloorStep);
}

} // namespace

PriceRange LimitRange(double reference, double limitUp, double limitDown, double dayHigh, double dayLow)
{
    if (limitUp < kNoLimits)
        return { limitUp, limitDown };
    PriceRange range { reference * double(1.1f), reference * double(0.9f) };
    if (!(reference > 0) || !std::isfinite(reference))
        return range;
    // Whole steps of 10 % of the reference, symmetric about it.
    for (int32_t k = 2; k <= kWidestSteps; ++k) {
        // With a reference of 100 and a high of 125, the upper bounds 110 and 120 fail and 130/70
        // is kept. The negated tests count NaN and a zero low as inside, so neither widens the
        // range.
        const bool highInside = !(dayHigh > range.upper) || !std::isfinite(dayHigh);
        const bool lowInside = !(dayLow > 0) || !(dayLow < range.lower);
        if (highInside && lowInside)
            break;
        range = { reference * (1 + 0.1 * k), reference * (1 - 0.1 * k) };
    }
    return range;
}

PriceRange OpenRange(double open, double dayHigh, double dayLow, double reference)
{
    if (!(open > 0) || !std::isfinite(open))
        return {};
    const float o = float(open);
    // The larger distance from the open, raised to the next whole percent and capped at 10 %: open
    // 100, high 103.5, low 99 gives 0.04, so 96 to 104.
    float g = std::max(std::fabs(float(dayHigh) - o), std::fabs(float(dayLow) - o)) / o;
    g = std::isfinite(g) ? std::trunc(g * 100 + 1) / 100 : 0.1f;
    g = std::min(g, 0.1f);
    PriceRange range { open * (1 + double(g)), open * (1 - double(g)) };
    // A reference outside the range becomes one edge while the open stays centred: open 100,
    // reference 94 gives 94 to 106.
    if (reference > range.upper || reference < range.lower) {
        const double d = std::fabs(reference - open);
        range = { open + d, open - d };
    }
    return range;
}

// Levels run from highest to lowest when the close lies between low and high: 110, 100, 106 give
// 115.5, 111, 105.5, 101, 95.5.
std::array<float, kCdpLevels> CdpLevels(float high, float low, float close)
{
    const float cdp = (2 * close + (high + low)) * 0.25f;
    return { (high - low) + cdp, 2 * cdp - low, cdp, 2 * cdp - high, cdp - (high - low) };
}

// Call it in index order, handing each result back as `previous`. Indices below 22 give 0, meaning
// no value yet; index 22 ignores `previous` and averages the first 23 closes.
float Ema23At(const std::vector<float>& closes, size_t i, float previous)
{
    if (i < size_t(kEmaSeed) || i >= closes.size())
        return 0;
    if (i == size_t(kEmaSeed)) {
        double sum = 0;
        for (size_t k = 0; k <= i; ++k)
            sum += closes[k];
        return float(sum / double(kEmaSeed + 1));
    }
    return Lerp(closes[i], previous, kEmaWeight);
}

AverageVolume BuildAverageVolume(const std::vector<std::string>& texts)
{
    AverageVolume out;
    float sum = 0, largestMinute = 0, largestSum = 0;
    int32_t previous = 0;
    for (const std::string& text : texts) {
        const size_t cut = text.find('_');
        const std::string time = cut == std::string::npos ? text : text.substr(0, cut);
        const std::string value = cut == std::string::npos ? text : text.substr(cut + 1);
        char* end = nullptr;
        const long hhmm = std::strtol(time.c_str(), &end, 10);
        if (end == time.c_str() || hhmm < 0 || hhmm > 2359)
            continue;
        float v = std::strtof(value.c_str(), nullptr);
        if (!std::isfinite(v))
            v = 0;
        sum += v;
        // An entry sits at the end of its minute: 0900 lands on 60 s, 0959 carries over to 3600 s.
        int32_t hour = int32_t(hhmm / 100), minute = int32_t(hhmm % 100) + 1;
        if (minute >= 60) {
            minute = 0;
            ++hour;
        }
        const int32_t s = hour * 3600 + minute * 60 - kOpenSeconds;
        int32_t last = out.curve.empty() ? previous : out.curve.back().seconds;
        // Skipped minutes get zero volume and the unchanged sum: "0900_5" then "0903_2" gives 60,
        // 120, 180, 240 s with sums 5, 5, 5, 7. Nothing sorts the texts, so they must come in time
        // order.
        while (s - last > 60) {
            out.curve.push_back(out.curve.empty() ? AverageVolumeEntry { 60, 0, 0 }
                                                  : AverageVolumeEntry { last + 60, 0, out.curve.back().cumulative });
            last = out.curve.back().seconds;
        }
        out.curve.push_back({ s, v, sum });
        previous = s;
        largestMinute = std::max(largestMinute, v);
        largestSum = std::max(largestSum, sum);
    }
    out.minuteFloor = FloorOf(largestMinute);
    out.cumulativeFloor = FloorOf(largestSum);
    return out;
}

bool SignalSeconds(const std::string& timeText, bool upToMinute, int32_t& seconds)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char a, b, c, d, e;
    if (std::sscanf(timeText.c_str(), "%4d%c%2d%c%2d%c%2d%c%2d%c%2d", &year, &a, &month, &b, &day, &c, &hour, &d,
                    &minute, &e, &second) != 11)
        return false;
    // Rounds up to the full minute: 09:05:30 counts as 09:06:00, giving 360.
    if (upToMinute && second != 0) {
        ++minute;
        second = 0;
    }
    seconds = int32_t(TaiwanEpochSeconds(year, month, day, hour, minute, second) -
                      TaiwanEpochSeconds(year, month, day, 9, 0, 0));
    return true;
}

// Each mark carries its side's letters so far: l, s, l gives "l", "s", "ll". A first letter other
// than 'l' joins the short run.
std::vector<SignalMark> ScoutMarks(const std::vector<std::string>& kinds, const std::vector<std::string>& times,
                                   const std::vector<float>& prices)
{
    std::vector<SignalMark> marks;
    std::string longs, shorts;
    const size_t n = std::min({ kinds.size(), times.size(), prices.size() });
    for (size_t i = 0; i < n; ++i) {
        int32_t s = 0;
        if (kinds[i].empty() || !SignalSeconds(times[i], true, s))
            continue;
        std::string& letters = kinds[i][0] == 'l' ? longs : shorts;
        letters += kinds[i][0];
        const auto same = std::find_if(marks.begin(), marks.end(), [s](const SignalMark& m) { return m.seconds == s; });
        // A later signal at the same second takes over the mark, yet the replaced letter still
        // counts in its own run.
        if (same != marks.end()) {
            same->kinds = letters;
            same->price = prices[i];
        } else {
            marks.push_back({ s, letters, prices[i], 0 });
        }
    }
    return marks;
}

float StopLevel(const SignalMark& mark, const std::vector<int32_t>& seconds, const std::vector<float>& closes,
                float open)
{
    if (mark.kinds.size() != 1 || seconds.size() != closes.size())
        return 0;
    const int32_t m = mark.seconds / 60 + (mark.seconds % 60 != 0 ? 1 : 0);
    size_t j = seconds.size();
    for (size_t k = 0; k < seconds.size(); ++k) {
        const int32_t here = seconds[k] / 60;
        // Takes the record of the mark's minute or the last one before a gap around it: with
        // minutes 5 and 8, a mark at 6 uses 5. Past the last record the result is 0.
        if (here == m || (k + 1 < seconds.size() && here < m && m < seconds[k + 1] / 60)) {
            j = k;
            break;
        }
    }
    if (j == seconds.size())
        return 0;
    const char kind = mark.kinds[0];
    if (kind != 'l' && kind != 's')
        return 0;
    const bool isLong = kind == 'l';
    // With fewer than ten earlier closes, a long with open 100 and close 102 gets the midpoint
    // 101; a close not above the open gives 1.5 % below the close.
    if (j < kRecentCloses) {
        const float c = closes[j];
        if (isLong)
            return c > open ? (open + c) * 0.5f : c * 0.985f;
        return open > c ? (open + c) * 0.5f : c * 1.015f;
    }
    // Record j − 10 and each later close lower than every one before it.
    std::vector<float> set;
    for (size_t k = j - kRecentCloses; k < j; ++k)
        if (std::all_of(set.begin(), set.end(), [&](float v) { return v - closes[k] > kRecentCloseGap; }))
            set.push_back(closes[k]);
    if (isLong)
        std::sort(set.begin(), set.end());
    else
        std::sort(set.begin(), set.end(), [](float a, float b) { return a > b; });
    const float fallback = isLong ? mark.price * 0.995f : mark.price * 1.005f;
    if (set.size() < 4)
        return fallback;
    // Kept closes 100, 99, 98, 97 give 99 for a long and 98 for a short. The level must lie on the
    // losing side of the mark's price, otherwise the 0.5 % fallback applies.
    const float a = set[2];
    return (isLong ? mark.price > a : mark.price < a) ? a : fallback;
}

} // namespace plenchart
