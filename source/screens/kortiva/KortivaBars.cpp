// The Kortiva induction screen's bar series: daily candles joined by day
// with the institutional rows, the weekly big-holder share and the high/low
// records; today's bar from the quote; resistance and support; the
// indicators; the window's ranges and the bar under the pointer.
#include "screens/kortiva/AnalyseKVInductionUI.h"

#include "chart/Indicators.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/ChartScale.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/DayBarSeries.h"
#include "screens/pageframe/StratCentredAxis.h"
#include "screens/pageframe/StratHighLowSlots.h"
#include "screens/pageframe/Strat2VolumeTop.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stockchart/VisibleExtents.h"
#include "screens/stocklist/MyStockInfo.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <unordered_map>

namespace {

constexpr size_t kKortivaKeyChars = 8;
constexpr int kKortivaTopLevels = 4; // the biggest holders: the last four levels
constexpr float kKortivaNoMinimum = 999999;
constexpr float kKortivaNoMaximum = -999999;
constexpr int32_t kKortivaSharesPerLot = 1000;
constexpr double kKortivaMillion = 1000000.0;


} // namespace

void AnalyseKVInductionUI::BuildBarArray()
{
    const std::string code = CurrentCode();
    // The information button is offered for a stock the media list names
    // (the main frame keeps their codes).
    const MainFrameUI* frame = MainFrameUI::Instance();
    ShowControl(m_informationButton, frame && frame->HasCode(code));
    cursorBar = nullptr; // it points into the series about to be rebuilt
    std::vector<kortiva::InductionBar> previous;
    previous.swap(bars);
    GameCenter* center = CurrentCenter();
    std::vector<RefPtr<GameCenter::HighLow>> highLows;
    if (center) {
        auto candles = day_series::Records(center->dailyKLine, code);
        // The data center prepends reply rows: a list holding its newest day
        // first is read from the end, so the bars always run oldest first.
        if (candles.size() > 1 && candles.front()->date > candles.back()->date)
            std::reverse(candles.begin(), candles.end());
        const auto holdings = day_series::Records(center->shareHoldingDistributions, code);
        highLows = day_series::Records(center->disciplineHighLowMatches, code);
        std::unordered_map<std::string, RefPtr<GameCenter::CorporateData>> corporate;
        for (RefPtr<GameCenter::CorporateData>& row : day_series::Records(center->corporateData, code))
            corporate.emplace(row->date, row); // the first of a day wins, as a search by key finds
        // Shareholding dates as the week test reads them.
        std::vector<std::string> holdingDays;
        for (const RefPtr<GameCenter::ShareHoldingDistribution>& h : holdings) {
            const std::string& k = h->cell0;
            holdingDays.push_back(k.size() >= kKortivaKeyChars
                                      ? k.substr(0, 4) + "/" + k.substr(4, 2) + "/" + k.substr(6, 2)
                                      : std::string());
        }
        int32_t cursor = int32_t(holdings.size()) - 1;
        int32_t lastMonth = 0, lastYear = 0;
        bars.reserve(candles.size() + 1);
        for (const RefPtr<GameCenter::CandleChartData>& record : candles) {
            if (!record || record->date.size() < kKortivaKeyChars)
                continue;
            const std::string& key = record->date;
            kortiva::InductionBar bar;
            day_series::LabelDay(bar, key, day_series::Digits(key, 0, 4), day_series::Digits(key, 4, 2),
                                 day_series::Digits(key, 6, 2), lastMonth, lastYear);
            day_series::FillCandle(bar, *record);
            bar.amount = record->amount * kKortivaMillion;
            bar.screenValue1 = CheckedIntOr<int32_t>(record->cell8, 0);
            bar.screenValue2 = CheckedIntOr<int32_t>(record->cell9, 0);
            const auto row = corporate.find(key);
            if (row != corporate.end()) {
                bar.screenValue6 = row->second->cell36;
                day_series::CopyCorporate(bar, *row->second);
            }
            for (int32_t i = cursor; i >= 0; --i) {
                if (!IsSameWeek(bar.dateText2, holdingDays[size_t(i)]))
                    continue;
                const auto& levels = holdings[size_t(i)]->levels;
                for (int l = GameCenter::ShareHoldingDistribution::kLevels - kKortivaTopLevels;
                     l < GameCenter::ShareHoldingDistribution::kLevels; ++l)
                    bar.bigHolderShare += levels[l][2];
                cursor = i;
                break;
            }
            bars.push_back(std::move(bar));
        }
    }
    // A reply without usable candle rows (short rows, another stock's list)
    // keeps the bars already shown; a new stock starts without any.
    if (bars.empty() && !previous.empty()) {
        bars.swap(previous);
        return;
    }
    MergeTodayBar();
    // Resistance above and support below the last price: the newest record
    // of each kind on the right side of it.
    const MyStockInfo* stock = pageFrame ? pageFrame->CurrentStock() : nullptr;
    if (!day_series::MarkHighLows(highLows, stock ? stock->price : 0.0, bars, markers,
                                  &kortiva::InductionBar::markerLetters, resistance, support))
        return;
    ComputeIndicators();

    OpenBarWindow(DefaultVisibleBarCount());
}

bool AnalyseKVInductionUI::MergeTodayBar()
{
    if (bars.empty() || !IsNowAtOrAfter(9, 0))
        return false;
    // A match time without its date would make a bar of zeros.
    day_series::DayMatch match;
    const MyStockInfo* stock = pageFrame ? pageFrame->CurrentStock() : nullptr;
    if (day_series::ReadDayMatch(CurrentCode(), match) && day_series::MergeDay(bars, match, stock && stock->emerging))
        cursorBar = nullptr; // the series may move in memory
    UpdateLastBarIndicators();
    if (cursorShown)
        SelectBarAtPointer();
    return true;
}

void AnalyseKVInductionUI::ComputeIndicators()
{
    ::ComputeIndicators(ChartBarSeries(bars), IndicatorVariant::ShortRsiSeed());
}

void AnalyseKVInductionUI::UpdateLastBarIndicators()
{
    ::UpdateLastBarIndicators(ChartBarSeries(bars), IndicatorVariant::ShortRsiSeed());
}

void AnalyseKVInductionUI::UpdateScales()
{
    if (bars.empty())
        return;
    Extent price { 0, kKortivaNoMinimum };
    HighLowSlots marks(highestBarOffset, lowestBarOffset, kKortivaNoMinimum);
    int32_t volumeMax = 0;
    Extent institutional[4];
    for (Extent& s : institutional)
        s = { kKortivaNoMaximum, kKortivaNoMinimum };
    Extent holders { 0, kKortivaNoMinimum };
    Extent dmi { kKortivaNoMaximum, kKortivaNoMinimum };
    Extent aux { kKortivaNoMaximum, kKortivaNoMinimum };
    Extent macd { kKortivaNoMaximum, kKortivaNoMinimum };
    Extent bias { -100, 100 };
    Extent atr { -100, 100 };
    const int32_t start = WindowStart();
    const float width = ChartWidth();
    for (int32_t k = 0; k < visibleBarCount; ++k) {
        const size_t at = size_t(start + k);
        if (at >= bars.size())
            break;
        const kortiva::InductionBar& bar = bars[at];
        const float centre = (float(k) + 0.5f) * barWidth;
        if (centre - barWidth / 2 > width)
            continue;
        marks.Take(bar.high, bar.low, k);
        price.Take(bar.high);
        price.Take(bar.low);
        for (float ma : { bar.ma5, bar.ma20 })
            if (ma > 0)
                price.Take(ma);
        volumeMax = std::max(volumeMax, bar.volumeInShares ? bar.volume / kKortivaSharesPerLot + 1 : bar.volume);
        const int32_t flows[4] = { bar.mainforceTotal, bar.foreign, bar.investment, bar.selfEmploy };
        for (int i = 0; i < 4; ++i)
            institutional[i].Take(float(flows[i]));
        if (bar.bigHolderShare > 0)
            holders.Take(bar.bigHolderShare);
        for (float v : { bar.plusDi, bar.minusDi, bar.adx })
            if (v > 0)
                dmi.Take(v);
        if (bar.screenValue7 != 0)
            aux.Take(float(bar.screenValue7));
        macd.Take(bar.macdSignal);
        macd.Take(bar.macdSignal + bar.macdOsc);
        // BIAS is 0 while MA5 is (the kit's rule), never an infinity.
        if (std::isfinite(bar.bias))
            bias.Take(bar.bias);
        atr.Take(bar.atr14);
    }
    std::tie(priceTop, priceBottom) = CentredAxis(price.high, price.low);
    const float height = m_chartPanel ? float(m_chartPanel->Height) : 0.0f;
    const float span = priceTop - priceBottom;
    PlacePriceLabels(priceLabels, priceTop, span,
                     [&](float part) { return span != 0 ? int32_t(height * part / span) : 0; });
    volumeTop = RoundedVolumeTop(volumeMax);
    for (int i = 0; i < 4; ++i) {
        const int32_t m = int32_t(std::min(institutional[i].Magnitude(), float(INT32_MAX / 2)));
        institutionalRanges[size_t(i) * 2] = m;
        institutionalRanges[size_t(i) * 2 + 1] = -m;
    }
    // A holding that fits no count gives no scale above 1.
    bigHolderTop = float(int64_t(CheckedIntOr<int32_t>(holders.high, 0)) + 1);
    bigHolderBottom = std::trunc(holders.low);
    macdTop = macd.Magnitude();
    macdBottom = -macdTop;
    oscillatorTop = 110;
    oscillatorBottom = -10;
    percentTop = 100;
    percentBottom = 0;
    dmiTop = dmi.high;
    dmiBottom = dmi.low;
    auxTop = float(std::min<int64_t>(ClampedInt<int32_t>(aux.Magnitude()) / 10 * 10 + 10, 100));
    auxBottom = -auxTop;
    biasTop = float(int64_t(ClampedInt<int32_t>(bias.Magnitude())) + 1);
    biasBottom = -biasTop;
    std::tie(atrTop, atrBottom) = CentredAxis(atr.high, atr.low);
}

void AnalyseKVInductionUI::ShowLastBarLegend()
{
    if (bars.empty())
        return;
    if (cursorShown && WindowStart() + cursorIndex != int32_t(bars.size()) - 1)
        return; // the selection shows an older day and keeps its legend
    const size_t last = bars.size() - 1;
    ShowBarLegend(bars[last], last > 0 ? &bars[last - 1] : nullptr);
}

void AnalyseKVInductionUI::MarkCursorBar()
{
    if (const kortiva::InductionBar* bar =
            day_series::ShowCursorBar(bars, WindowStart() + cursorIndex, m_yLabel, m_xLabel))
        cursorBar = bar;
}
