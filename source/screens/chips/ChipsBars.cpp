/*
 * Turns the newest daily K-line records into the bars of the chips page, then derives the scales
 * of whichever stretch of them is visible. The series comes first, oldest bar first, because an
 * average reads the closes before its bar and the scales read the finished averages. The functions
 * keep no state of their own, and the branch figures stay 0 until a caller fills them in.
 */
#include "screens/chips/ChipsBars.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/ChartScale.h"
#include "screens/chips/BrokerPairRows.h"
#include "screens/common/ChipsDateAxis.h"

#include <algorithm>
#include <cstdlib>

int32_t ChipsDatePart(const std::string& date, size_t from, size_t length)
{
    int32_t value = 0;
    for (size_t i = from; i < from + length && i < date.size(); ++i) {
        if (date[i] < '0' || date[i] > '9')
            break;
        value = value * 10 + (date[i] - '0');
    }
    return value;
}

float ChipsBarAverage(const std::vector<ChipsBar>& bars, size_t j, size_t period)
{
    // The last test also keeps j + 1 - period below from wrapping round: with a period of 5, j = 3
    // gives 0 and j = 4 averages bars 0 to 4.
    if (period == 0 || j >= bars.size() || j + 1 < period)
        return 0.0f;
    double sum = 0;
    for (size_t i = j + 1 - period; i <= j; ++i)
        sum += bars[i].close;
    return float(sum / double(period));
}

// Takes no lock itself: AnalyseChipsUI::BuildBarSeries holds the list's mutex around the call.
std::vector<ChipsBar> ChipsBuildBarSeries(const GameCenter& center, const std::string& rangeStart,
                                          const std::string& rangeEnd)
{
    std::vector<ChipsBar> bars;
    const size_t n = center.dailyKLine.Count();
    if (n == 0)
        return bars;
    // The daily list runs oldest to newest: the series takes its last
    // kChipsMostBars records.
    const size_t first = n - std::min(n, kChipsMostBars);
    int32_t previousYear = 0, previousMonth = 0;
    for (size_t i = first; i < n; ++i) {
        RefPtr<GameCenter::CandleChartData> record = center.dailyKLine.At(i);
        // A skipped record leaves no gap, so a bar's index need not match its record's.
        if (!record || record->date.size() < 8)
            continue;
        const std::string& date = record->date;
        const int32_t year = ChipsDatePart(date, 0, 4), month = ChipsDatePart(date, 4, 2),
                      day = ChipsDatePart(date, 6, 2);
        ChipsBar bar;
        bar.axisLabel = DayAxisLabel(date, year, month, previousYear, previousMonth);
        bar.dateKey = date;
        bar.shortLabel = GetText(106, month, day);
        bar.dateText = GetText(107, year, month, day);
        bar.dateText2 = GetText(103, year, month, day);
        bar.open = record->open;
        bar.close = record->close;
        bar.high = record->high;
        bar.low = record->low;
        bar.volume = record->volume;
        // Comparing texts orders the dates only because year, month and day stand in that order
        // with fixed widths.
        bar.inRange = rangeStart <= date && date <= rangeEnd;
        bars.push_back(std::move(bar));
    }
    // The averages see only the bars taken, so ma60 is 0 on the first 59 bars even when the list
    // holds older records.
    for (size_t j = 0; j < bars.size(); ++j) {
        bars[j].ma5 = ChipsBarAverage(bars, j, 5);
        bars[j].ma10 = ChipsBarAverage(bars, j, 10);
        bars[j].ma20 = ChipsBarAverage(bars, j, 20);
        bars[j].ma60 = ChipsBarAverage(bars, j, 60);
    }
    return bars;
}

ChipsScales ChipsComputeScales(const std::vector<ChipsBar>& bars, int32_t first, int32_t count)
{
    ChipsScales scales;
    const int32_t size = int32_t(std::min<size_t>(bars.size(), kChipsMostBars * 100));
    first = std::clamp(first, 0, size);
    const int32_t end = std::clamp(first + std::max(count, 0), first, size);
    if (first >= end)
        return scales;
    float low = 999999, high = 0;
    int64_t volume = 0;
    int32_t netLargest = 0, netSmallest = 0;
    for (int32_t i = first; i < end; ++i) {
        const ChipsBar& bar = bars[size_t(i)];
        low = std::min(low, bar.low);
        high = std::max(high, bar.high);
        for (float v : { bar.ma5, bar.ma10, bar.ma20, bar.ma60 }) {
            // An average of 0 means too few bars and would pull the price axis down to 0.
            if (v > 0)
                low = std::min(low, v);
            high = std::max(high, v);
        }
        // Until the loop ends, highest and lowest are offsets from first, so their initial 0 names
        // the first visible bar. The strict comparison keeps the earliest of equal bars.
        if (bar.high > bars[size_t(first + scales.highest)].high)
            scales.highest = i - first;
        if (bar.low < bars[size_t(first + scales.lowest)].low)
            scales.lowest = i - first;
        volume = std::max<int64_t>(volume, bar.volume);
        const int32_t units = NetSharesToUnits(bar.branchNet);
        netLargest = i == first ? units : std::max(netLargest, units);
        netSmallest = i == first ? units : std::min(netSmallest, units);
    }
    scales.highest += first;
    scales.lowest += first;
    const float span = AxisSpanForValue(high - low);
    const float middle = (low + high) / 2;
    scales.priceTop = middle + span / 2;
    scales.priceBottom = middle - span / 2;
    scales.volumeMax = VolumeAxisMaximum(volume);
    // Nets from -8 to 5 units give 8, so one scale serves both directions. Equal extremes, as when
    // every net is 0, give 0.
    scales.branchNetMax = netLargest > netSmallest ? std::max(std::abs(netLargest), std::abs(netSmallest)) : 0;
    scales.valid = true;
    return scales;
}
