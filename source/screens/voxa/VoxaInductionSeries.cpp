// The Voxa induction screen's bar series: the daily candles joined by date
// with the institutional figures and the service's EMA 23, today's bar from
// the quote, breakout markers, support and resistance, the moving averages,
// the window's ranges and the cursor.
#include "screens/voxa/AnalyseVoxaInductionUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/ChartScale.h"
#include "globalfunc/PriceFormat.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/pageframe/DayBarSeries.h"
#include "screens/pageframe/StratCentredAxis.h"
#include "screens/pageframe/StratHighLowSlots.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/MyStockInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <unordered_map>

namespace {

// BuildBarArray starts from the candles and attaches the other records by date, then MergeTodayBar
// brings in the quote before the markers and averages are worked out over the whole series.
// ComputeRanges looks at the shown window alone and leaves the axis, labels and scales in members
// that the strip painters read later. cursorBar points into the bars vector, so code that rebuilds
// or moves the vector has to clear it, as both builders do.
constexpr size_t kVoxaIndKeyChars = 8;
constexpr int32_t kVoxaIndEmaPeriod = 23;
// Starting value for the net extremes in ComputeRanges. It survives a window without bars, and
// DrawNetChart tests the range against an equal constant of its own, so the two have to change
// together.
constexpr int32_t kVoxaIndNoRange = 999999;

} // namespace

namespace voxa {

// Takes the key as eight digits, so "20240315" gives 2024, 3 and 15. The length isn't checked
// here; BuildBarArray drops shorter dates first.
void InductionDateParts(const std::string& key, int32_t& year, int32_t& month, int32_t& day)
{
    year = day_series::Digits(key, 0, 4);
    month = day_series::Digits(key, 4, 2);
    day = day_series::Digits(key, 6, 2);
}

// Steps are 1000 from a volume of 1000 up and 100 below it: 2500 gives 3000, 250 gives 300 and 0
// gives 100. An exact multiple still moves up a step, 3000 to 4000, which leaves room above the
// tallest column.
int32_t InductionVolumeScale(int32_t largest)
{
    const int32_t unit = largest >= 1000 ? 1000 : 100;
    return (std::max(0, largest) / unit + 1) * unit;
}

// One is added after the division, so 2500 shares count as 3 lots and the dropped remainder can't
// make the scale too low. The column itself is placed by the exact quotient in InductionVolumeTop.
int32_t InductionVolumeLots(int32_t volume, bool inShares) { return inShares ? volume / 1000 + 1 : volume; }

float InductionAverage(const std::vector<InductionBar>& bars, size_t j, size_t period)
{
    // 0 stands for no average. The last test also keeps the unsigned start j + 1 - period from
    // wrapping: with a period of 5 the first result comes at j = 4, over bars 0 to 4.
    if (period == 0 || j >= bars.size() || j + 1 < period)
        return 0;
    float sum = 0;
    for (size_t i = j + 1 - period; i <= j; ++i)
        sum += bars[i].close;
    return sum / float(period);
}

} // namespace voxa

void AnalyseVoxaInductionUI::BuildBarArray()
{
    cursorBar = nullptr; // it points into the series about to be rebuilt
    bars.clear();
    GameCenter* center = CurrentCenter();
    const std::string code = CurrentCode();
    std::vector<RefPtr<GameCenter::HighLow>> breakouts;
    if (center) {
        // The lists are read only while they hold this stock's records.
        const auto corporate = day_series::ByKey(center->corporateData, code);
        const auto ema = day_series::ByKey(center->ema23Series, code);
        const auto candles = day_series::Records(center->dailyKLine, code);
        breakouts = day_series::Records(center->disciplineHighLowMatches, code);
        // The extra place is for a day that MergeTodayBar may append.
        bars.reserve(candles.size() + 1);
        int32_t lastMonth = 0, lastYear = 0;
        for (const RefPtr<GameCenter::CandleChartData>& record : candles) {
            if (!record || record->date.size() < kVoxaIndKeyChars)
                continue;
            const std::string& date = record->date;
            int32_t year = 0, month = 0, day = 0;
            voxa::InductionDateParts(date, year, month, day);
            InductionBar bar;
            day_series::LabelDay(bar, date, year, month, day, lastMonth, lastYear);
            bar.open = record->open;
            bar.close = record->close;
            bar.high = record->high;
            bar.low = record->low;
            bar.volume = record->volume;
            // The candles decide which days exist. A day without an institutional row or an EMA
            // point still gets its bar, with those fields left at their defaults.
            if (const GameCenter::CorporateData* row = day_series::Find(corporate, date))
                day_series::CopyInstitutional(bar, *row);
            if (const GameCenter::EmaData* point = day_series::Find(ema, date))
                bar.ema23 = point->ema;
            bars.push_back(std::move(bar));
        }
    }
    MergeTodayBar();
    // Support and resistance: the first qualifying breakout of each kind.
    const MyStockInfo* stock = pageFrame ? pageFrame->CurrentStock() : nullptr;
    // A false result leaves before the averages are computed and the window is opened. Without a
    // current stock the price passed is 0.
    if (!day_series::MarkHighLows(breakouts, stock ? stock->price : 0.0, bars, markers, &InductionBar::marks,
                                  resistance, support))
        return;
    ComputeMovingAverages();

    OpenBarWindow(VisibleBarCount());
}

// The result tells whether the series was open to a merge, not whether a bar changed: it is true
// even when no day match could be read. An empty series or a time before 09:00 gives false.
bool AnalyseVoxaInductionUI::MergeTodayBar()
{
    if (bars.empty() || !IsNowAtOrAfter(9, 0))
        return false;
    day_series::DayMatch match;
    // A match time without its date would key a bar of zeros.
    if (day_series::ReadDayMatch(CurrentCode(), match)) {
        const MyStockInfo* stock = pageFrame ? pageFrame->CurrentStock() : nullptr;
        if (day_series::MergeDay(bars, match, stock && stock->emerging))
            cursorBar = nullptr; // the series may have moved in memory
        // The step starts from the bar before the last one, never from the last bar's own EMA, so
        // repeated merges during the day don't compound.
        bars.back().ema23 = EmaStep(int32_t(bars.size()) - 1, kVoxaIndEmaPeriod);
    }
    if (cursorShown)
        SelectBarAtPointer();
    return true;
}

// Moves the previous EMA towards the close by 1/period of the gap: from 100 with a close of 123
// and a period of 23 it gives 101. The first bar has no predecessor and yields its close; an index
// past the end yields 0.
float AnalyseVoxaInductionUI::EmaStep(int32_t index, int32_t period) const
{
    if (bars.empty() || index >= int32_t(bars.size()))
        return 0;
    if (index <= 0)
        return bars[0].close;
    const float close = bars[size_t(index)].close;
    const float previous = bars[size_t(index) - 1].ema23;
    if (period <= 0)
        return close;
    return previous + (close - previous) / float(period);
}

void AnalyseVoxaInductionUI::ComputeMovingAverages()
{
    for (size_t j = 0; j < bars.size(); ++j) {
        bars[j].ma5 = voxa::InductionAverage(bars, j, 5);
        bars[j].ma10 = voxa::InductionAverage(bars, j, 10);
        bars[j].ma20 = voxa::InductionAverage(bars, j, 20);
    }
}

void AnalyseVoxaInductionUI::ComputeRanges()
{
    if (bars.empty())
        return;
    float priceMax = 0, priceMin = 999999;
    int32_t volumeMax = 0;
    int32_t foreignMax = -kVoxaIndNoRange, foreignMin = kVoxaIndNoRange;
    int32_t investMax = -kVoxaIndNoRange, investMin = kVoxaIndNoRange;
    int32_t dealerMax = -kVoxaIndNoRange, dealerMin = kVoxaIndNoRange;
    HighLowSlots marks(highestIndex, lowestIndex, 999999);
    ForEachShownBar([&](int32_t i, size_t at, float) {
        const InductionBar& bar = bars[at];
        volumeMax = std::max(volumeMax, voxa::InductionVolumeLots(bar.volume, bar.volumeInShares));
        // The high and low marks follow the candles alone, by position in the window, while the
        // price axis also makes room for the EMA line.
        marks.Take(bar.high, bar.low, i);
        priceMax = std::max(priceMax, bar.high);
        priceMin = std::min(priceMin, bar.low);
        // A bar without an EMA holds 0 here, which would pull the bottom of the price axis down to
        // 0.
        if (bar.ema23 > 0) {
            priceMax = std::max(priceMax, bar.ema23);
            priceMin = std::min(priceMin, bar.ema23);
        }
        foreignMax = std::max(foreignMax, bar.foreign);
        foreignMin = std::min(foreignMin, bar.foreign);
        investMax = std::max(investMax, bar.investment);
        investMin = std::min(investMin, bar.investment);
        dealerMax = std::max(dealerMax, bar.selfEmploy);
        dealerMin = std::min(dealerMin, bar.selfEmploy);
    });
    std::tie(priceTop, priceBottom) = CentredAxis(priceMax, priceMin);
    std::string format;
    GetPriceFormat(format, priceTop);
    const float height = m_chartPanel ? float(m_chartPanel->Height) : 0.0f;
    for (int32_t i = 0; i < kPriceLabels; ++i) {
        // The first label is the top and the last the bottom, so kPriceLabels has to be above 1.
        // Five labels from 110 to 90 would read 110, 105, 100, 95 and 90.
        const double value = double(priceTop) - double(i) * double(priceTop - priceBottom) / (kPriceLabels - 1);
        priceLabels[size_t(i)].text = PrintfText(format.c_str(), value);
        // Equal parts from the top; a range without span keeps the same spacing.
        priceLabels[size_t(i)].offset = int32_t(height * float(i) / float(kPriceLabels - 1));
    }
    volumeScale = voxa::InductionVolumeScale(volumeMax);
    auto symmetric = [](int32_t maximum, int32_t minimum, int32_t out[2]) {
        // The larger magnitude is used on both sides, so zero sits mid-strip: 300 and -1200 give
        // 1200 and -1200. The 64-bit absolute value and the cap let the result and its negative
        // fit in 32 bits.
        const int64_t m = std::max(std::llabs(int64_t(maximum)), std::llabs(int64_t(minimum)));
        out[0] = int32_t(std::min<int64_t>(m, INT32_MAX));
        out[1] = -out[0];
    };
    symmetric(foreignMax, foreignMin, foreignRange);
    symmetric(investMax, investMin, investmentRange);
    symmetric(dealerMax, dealerMin, dealerRange);
}

void AnalyseVoxaInductionUI::RefreshInfo()
{
    if (bars.empty())
        return;
    // With 120 bars and a window starting at 80, cursor position 39 is the last bar and its text
    // is refreshed, since a merge may have changed it; position 38 returns here.
    if (cursorShown && WindowStart() + cursorIndex < int32_t(bars.size()) - 1)
        return; // the cursor shows an older day and keeps its text
    const size_t last = bars.size() - 1;
    BuildInfoText(bars[last], last > 0 ? &bars[last - 1] : nullptr);
}

// When no bar is returned for the position, cursorBar keeps its former value.
void AnalyseVoxaInductionUI::MarkCursorBar()
{
    if (const InductionBar* bar = day_series::ShowCursorBar(bars, WindowStart() + cursorIndex, m_yLabel, m_xLabel))
        cursorBar = bar;
}
