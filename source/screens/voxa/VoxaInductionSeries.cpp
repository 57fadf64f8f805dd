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
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/MyStockInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace {

constexpr int32_t kVoxaIndMonthDayText = 106;
constexpr int32_t kVoxaIndDateText = 107;
constexpr int32_t kVoxaIndKeyText = 108;
constexpr int32_t kVoxaIndPriceText = 9;
constexpr size_t kVoxaIndKeyChars = 8;
constexpr int32_t kVoxaIndEmaPeriod = 23;
constexpr int32_t kVoxaIndNoRange = 999999;

// The records of a list by key, first of a key winning as the list's find
// does, taken in one pass under the list's lock; none while the list holds
// another stock's rows.
template<typename T>
std::unordered_map<std::string, RefPtr<T>> VoxaIndIndex(const RecordList<T>& list, const std::string& code)
{
    std::unordered_map<std::string, RefPtr<T>> index;
    RefMutexLock lock(list.mutex());
    if (code.empty() || list.Key() != code)
        return index;
    index.reserve(list.Records().size());
    for (T* record : list.Records())
        index.emplace(record->RecordKey(), RefPtr<T>(record));
    return index;
}

template<typename T>
const T* VoxaIndFind(const std::unordered_map<std::string, RefPtr<T>>& index, const std::string& key)
{
    const auto it = index.find(key);
    return it == index.end() ? nullptr : it->second.Get();
}

// The records of a list in order (one reference each), or none while the
// list is keyed to another stock.
template<typename T>
std::vector<RefPtr<T>> VoxaIndRecords(const RecordList<T>& list, const std::string& code)
{
    std::vector<RefPtr<T>> out;
    RefMutexLock lock(list.mutex());
    if (code.empty() || list.Key() != code)
        return out;
    for (T* record : list.Records())
        out.emplace_back(record);
    return out;
}

int32_t VoxaIndDigits(const std::string& text, size_t at, size_t count)
{
    if (text.size() < at + count)
        return 0;
    int32_t value = 0;
    for (size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

namespace voxa {

void InductionDateParts(const std::string& key, int32_t& year, int32_t& month, int32_t& day)
{
    year = VoxaIndDigits(key, 0, 4);
    month = VoxaIndDigits(key, 4, 2);
    day = VoxaIndDigits(key, 6, 2);
}

int32_t InductionVolumeScale(int32_t largest)
{
    const int32_t unit = largest >= 1000 ? 1000 : 100;
    return (std::max(0, largest) / unit + 1) * unit;
}

int32_t InductionVolumeLots(int32_t volume, bool inShares) { return inShares ? volume / 1000 + 1 : volume; }

float InductionAverage(const std::vector<InductionBar>& bars, size_t j, size_t period)
{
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
        const auto corporate = VoxaIndIndex(center->corporateData, code);
        const auto ema = VoxaIndIndex(center->ema23Series, code);
        const auto candles = VoxaIndRecords(center->dailyKLine, code);
        breakouts = VoxaIndRecords(center->disciplineHighLowMatches, code);
        bars.reserve(candles.size() + 1);
        int32_t lastMonth = 0, lastYear = 0;
        for (const RefPtr<GameCenter::CandleChartData>& record : candles) {
            if (!record || record->date.size() < kVoxaIndKeyChars)
                continue;
            const std::string& date = record->date;
            int32_t year = 0, month = 0, day = 0;
            voxa::InductionDateParts(date, year, month, day);
            InductionBar bar;
            if (month != lastMonth)
                bar.axisLabel = lastYear > 0 && lastYear != year ? date.substr(0, 4) : date.substr(4, 2);
            lastMonth = month;
            lastYear = year;
            bar.dateKey = date;
            bar.shortLabel = GetText(kVoxaIndMonthDayText, month, day);
            bar.dateText = GetText(kVoxaIndDateText, year, month, day);
            bar.dateText2 = bar.dateText;
            bar.open = record->open;
            bar.close = record->close;
            bar.high = record->high;
            bar.low = record->low;
            bar.volume = record->volume;
            if (const GameCenter::CorporateData* row = VoxaIndFind(corporate, date)) {
                bar.foreign = row->foreign;
                bar.investment = row->investment;
                bar.selfEmploy = row->selfEmploy;
                bar.selfHedging = row->selfHedging;
            }
            if (const GameCenter::EmaData* point = VoxaIndFind(ema, date))
                bar.ema23 = point->ema;
            bars.push_back(std::move(bar));
        }
    }
    UpdateRealtimeBar();
    resistance = support = 0;
    markers.clear();
    if (bars.empty())
        return;

    // Support and resistance: the first qualifying breakout of each kind.
    const MyStockInfo* stock = pageFrame ? pageFrame->CurrentStock() : nullptr;
    const double price = stock ? stock->price : 0.0;
    for (const RefPtr<GameCenter::HighLow>& record : breakouts) {
        if (resistance > 0 && support > 0)
            break;
        if (!record || record->text.empty())
            continue;
        if (record->text[0] == 'H' && double(record->high) > price && !(resistance > 0))
            resistance = record->high;
        else if (record->text[0] == 'L' && double(record->low) < price && !(support > 0))
            support = record->low;
    }
    // Markers: the list read from its end, the bar search only moving on.
    size_t from = 0;
    for (size_t t = breakouts.size(); t-- > 0;) {
        const RefPtr<GameCenter::HighLow>& record = breakouts[t];
        if (!record || record->text.empty())
            continue;
        const char letter = record->text[0];
        const std::string date = record->text.substr(1);
        for (size_t j = from; j < bars.size(); ++j) {
            InductionBar& bar = bars[j];
            if (bar.dateKey != date)
                continue;
            const float at = letter == 'H' ? bar.high : letter == 'L' ? bar.low : 0.0f;
            const float direction = letter == 'H' ? -1.0f : letter == 'L' ? 1.0f : 0.0f;
            markers.push_back({ float(j), at, direction });
            bar.marks += letter;
            from = j;
        }
    }
    ComputeMovingAverages();

    const int32_t count = int32_t(bars.size());
    visibleCount = std::min(VisibleBarCount(), count);
    barWidth = visibleCount > 0 ? ChartWidth() / float(visibleCount) : 0.0f;
    if (m_scrollBar0) {
        m_scrollBar0->Max = std::max(0, count - visibleCount);
        if (!userScrolled || m_scrollBar0->Position > m_scrollBar0->Max)
            m_scrollBar0->Position = m_scrollBar0->Max;
    }
    ComputeRanges();
    RefreshInfo();
}

bool AnalyseVoxaInductionUI::UpdateRealtimeBar()
{
    if (bars.empty() || !IsNowAtOrAfter(9, 0))
        return false;
    const std::string code = CurrentCode();
    LumenfallStock* entry = code.empty() ? nullptr : GetRealtimeStockStore().GetOrCreate(code);
    if (entry && !entry->IsEmpty() && entry->TradingToday() && !entry->InPreOpenWindow()) {
        double price = 0, open = 0, bid = 0, ask = 0, high = 0, low = 0;
        int32_t tick = 0, volume = 0;
        std::string when;
        entry->GetLastMatch(price, tick, volume, open, when, bid, ask);
        // A quote without the day's range keeps the bar on its price.
        if (!entry->GetDayHighLow(high, low) || !(high > 0) || !(low > 0)) {
            high = price;
            low = price;
        }
        high = std::max(high, price);
        low = std::min(low, price);
        int year = 0, month = 0, day = 0;
        // A match time without its date would key a bar of zeros.
        if (std::sscanf(when.c_str(), "%04d/%02d/%02d", &year, &month, &day) == 3 && year > 0) {
            const std::string key = GetText(kVoxaIndDateText, year, month, day);
            if (bars.back().dateText2 == key) {
                InductionBar& last = bars.back();
                last.close = float(price);
                last.high = float(high);
                last.low = float(low);
                last.volume = volume;
            } else {
                InductionBar today;
                today.dateKey = GetText(kVoxaIndKeyText, year, month, day);
                today.shortLabel = GetText(kVoxaIndMonthDayText, month, day);
                today.dateText2 = key;
                today.dateText = key;
                today.open = float(open);
                today.close = float(price);
                today.high = float(high);
                today.low = float(low);
                today.volume = volume;
                const MyStockInfo* stock = pageFrame ? pageFrame->CurrentStock() : nullptr;
                today.volumeInShares = stock && stock->emerging;
                bars.push_back(std::move(today));
                cursorBar = nullptr; // the series may have moved in memory
            }
            bars.back().ema23 = EmaStep(int32_t(bars.size()) - 1, kVoxaIndEmaPeriod);
        }
    }
    if (cursorShown)
        SelectBarAtPointer();
    return true;
}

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
    float priceMax = 0, priceMin = 999999, highest = 0, lowest = 999999;
    int32_t volumeMax = 0;
    int32_t foreignMax = -kVoxaIndNoRange, foreignMin = kVoxaIndNoRange;
    int32_t investMax = -kVoxaIndNoRange, investMin = kVoxaIndNoRange;
    int32_t dealerMax = -kVoxaIndNoRange, dealerMin = kVoxaIndNoRange;
    highestIndex = lowestIndex = 0;
    const int32_t start = WindowStart();
    const float width = ChartWidth();
    for (int32_t i = 0; i < visibleCount; ++i) {
        const size_t at = size_t(start + i);
        if (at >= bars.size())
            break;
        const InductionBar& bar = bars[at];
        const float centre = (float(i) + 0.5f) * barWidth;
        if (centre + barWidth / 2 < 0 || centre - barWidth / 2 > width)
            continue;
        volumeMax = std::max(volumeMax, voxa::InductionVolumeLots(bar.volume, bar.volumeInShares));
        if (bar.high > highest) {
            highestIndex = i;
            highest = bar.high;
        }
        if (bar.low < lowest) {
            lowestIndex = i;
            lowest = bar.low;
        }
        priceMax = std::max(priceMax, bar.high);
        priceMin = std::min(priceMin, bar.low);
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
    }
    const float step = AxisSpanForValue(priceMax - priceMin);
    const float middle = (priceMax + priceMin) / 2;
    priceTop = middle + step / 2;
    priceBottom = middle - step / 2;
    std::string format;
    GetPriceFormat(format, priceTop);
    const float height = m_chartPanel ? float(m_chartPanel->Height) : 0.0f;
    for (int32_t i = 0; i < kPriceLabels; ++i) {
        const double value = double(priceTop) - double(i) * double(priceTop - priceBottom) / (kPriceLabels - 1);
        priceLabels[size_t(i)].text = PrintfText(format.c_str(), value);
        // Equal parts from the top; a range without span keeps the same spacing.
        priceLabels[size_t(i)].offset = int32_t(height * float(i) / float(kPriceLabels - 1));
    }
    volumeScale = voxa::InductionVolumeScale(volumeMax);
    auto symmetric = [](int32_t maximum, int32_t minimum, int32_t out[2]) {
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
    if (cursorShown && WindowStart() + cursorIndex < int32_t(bars.size()) - 1)
        return; // the cursor shows an older day and keeps its text
    const size_t last = bars.size() - 1;
    BuildInfoText(bars[last], last > 0 ? &bars[last - 1] : nullptr);
}

void AnalyseVoxaInductionUI::OnChartMouseMove(VisualComponent*, int32_t x, int32_t y)
{
    if (!cursorShown)
        return;
    pointerX = x;
    pointerY = y;
    SelectBarAtPointer();
}

void AnalyseVoxaInductionUI::SelectBarAtPointer()
{
    if (bars.empty() || visibleCount <= 0)
        return;
    const float x = float(pointerX);
    const int32_t start = WindowStart();
    int32_t selected = -2;
    for (int32_t i = 0; i < visibleCount; ++i) {
        const float centre = (float(i) + 0.5f) * barWidth;
        const float left = centre - barWidth / 2, right = centre + barWidth / 2;
        if (left < x && x < right) {
            selected = i;
            break;
        }
        // Left of the window: the bar just before it (a border selects nothing).
        if (i == 0 && x < left) {
            selected = start > 0 ? -1 : 0;
            break;
        }
    }
    if (selected < -1 || start + selected < 0 || size_t(start + selected) >= bars.size())
        return;
    cursorIndex = selected;
    ShowCursorLabels();
    cursorShown = true;
    userScrolled = true;
}

void AnalyseVoxaInductionUI::ShowCursorLabels()
{
    const int32_t at = WindowStart() + cursorIndex;
    if (at < 0 || size_t(at) >= bars.size())
        return;
    cursorBar = &bars[size_t(at)];
    if (m_yLabel)
        m_yLabel->Caption = GetText(kVoxaIndPriceText, double(cursorBar->close));
    if (m_xLabel)
        m_xLabel->Caption = cursorBar->dateText2;
}
