// The stock detail page's visible range: the scales of the bars in view,
// the price-volume profile, the crosshair hit test and read-outs, the wheel
// zoom and the date range from the time picker.
#include "screens/detail/ViewDetailUI.h"

#include "chart/StockInfo.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "globalfunc/ChartScale.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/PriceFormat.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/common/TimePickUI.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kPriceText = 9;
constexpr int32_t kVolumeText = 16;
constexpr float kProfileMatch = 0.0001f;
constexpr int32_t kGridSteps = 5;
constexpr int32_t kTimePickOk = 1;

// The largest and smallest of a run of values, from given start values.
struct Extent {
    float high;
    float low;
    void Take(float v)
    {
        high = std::max(high, v);
        low = std::min(low, v);
    }
    float Magnitude() const { return std::max(std::fabs(high), std::fabs(low)); }
};

// Whole part of a server value held inside int32 (a cast of a larger or NaN
// float is undefined).
int32_t Whole(double value)
{
    constexpr double kLimit = 2147483000.0;
    return value == value ? int32_t(std::clamp(value, -kLimit, kLimit)) : 0;
}

// The exchange's tick ladder in hundredths: the step of a price level.
int32_t LadderStep(int32_t hundredths)
{
    if (hundredths < 1000)
        return 1;
    if (hundredths < 5000)
        return 5;
    if (hundredths < 10000)
        return 10;
    if (hundredths < 50000)
        return 50;
    if (hundredths < 100000)
        return 100;
    return 500;
}

ViewDetailUI::Range Symmetric(const Extent& e)
{
    const float m = float(Whole(e.Magnitude()));
    return { m, -m };
}

} // namespace

int32_t ViewDetailUI::VolumeTopFor(int32_t largest)
{
    const int32_t step = largest < 1000 ? 100 : 1000;
    return Whole(double(largest / step + 1) * step);
}

void ViewDetailUI::ComputeVisibleRange()
{
    if (m_bars.empty())
        return;
    const float width = float(ChartWidth());
    const int32_t first = FirstVisible();
    const bool shortOn = OverlayOn(OverlayShort), longOn = OverlayOn(OverlayLong);
    const bool shortEmaOn = OverlayOn(OverlayShortEma), longEmaOn = OverlayOn(OverlayLongEma);
    const bool emaOn = OverlayOn(OverlayEma), keltnerOn = OverlayOn(OverlayKeltner);
    const bool boll1On = OverlayOn(OverlayBoll1), boll2On = OverlayOn(OverlayBoll2);
    const bool costOn[4] = { OverlayOn(OverlayMainforce), OverlayOn(OverlayForeign), OverlayOn(OverlayCredit),
                             OverlayOn(OverlayFinancing) };
    const bool profileOn = OverlayOn(OverlayVolume);

    constexpr float kLowest = -999999.0f, kHighest = 999999.0f;
    Extent price { 0, 999999.0f };
    int32_t volumeMax = 0;
    Extent mainforce { kLowest, kHighest }, foreign { kLowest, kHighest }, investment { kLowest, kHighest };
    Extent dealer { kLowest, kHighest }, macd { kLowest, kHighest }, dmi { kLowest, kHighest };
    Extent netFlow { kLowest, kHighest }, indicator { kLowest, kHighest };
    Extent atr { 0, 100 }, bias { 0, 100 }, turnover { 0, 100 };
    float equivalentMax = kLowest, ratioMax = 0;
    Extent profile { 0, 9999 };
    std::vector<std::pair<float, float>> entries;
    float highest = 0, lowest = 999999.0f;
    int32_t highIndex = 0, lowIndex = 0;

    auto widen = [&price](float v) {
        if (v > 0)
            price.Take(v);
    };
    auto raiseVolume = [&volumeMax](float v) { volumeMax = std::max(volumeMax, Whole(v)); };
    for (int32_t i = 0; i < m_visibleCount && size_t(first + i) < m_bars.size(); ++i) {
        const float x = (float(i) + 0.5f) * m_barWidth;
        if (x + m_barWidth / 2 < 0 || x - m_barWidth / 2 > width)
            continue;
        const ChartBar& bar = m_bars[size_t(first + i)];
        volumeMax = std::max(volumeMax, bar.volumeInShares ? bar.volume / 1000 + 1 : bar.volume);
        price.Take(bar.high);
        price.Take(bar.low);
        if (bar.high > highest) {
            highest = bar.high;
            highIndex = i;
        }
        if (bar.low < lowest) {
            lowest = bar.low;
            lowIndex = i;
        }
        if (shortOn) {
            for (float v : { bar.ma5, bar.ma10, bar.ma20 })
                widen(v);
            for (float v : { bar.volMa5, bar.volMa10, bar.volMa20 })
                raiseVolume(v);
        }
        if (longOn) {
            for (float v : { bar.ma60, bar.ma120, bar.ma240 })
                widen(v);
            for (float v : { bar.volMa60, bar.volMa120, bar.volMa240 })
                raiseVolume(v);
        }
        if (shortEmaOn)
            for (float v : { bar.ema5, bar.ema10, bar.ema20 })
                widen(v);
        if (longEmaOn)
            for (float v : { bar.ema60, bar.ema120, bar.ema240 })
                widen(v);
        if (emaOn)
            widen(bar.ema23);
        if (boll1On) {
            widen(bar.bollUpper1);
            widen(bar.bollLower1);
        }
        if (boll2On) {
            widen(bar.bollUpper2);
            widen(bar.bollLower2);
        }
        if (keltnerOn) {
            widen(bar.keltnerUpper);
            widen(bar.keltnerLower);
        }
        const float costs[4] = { bar.screenValue6, bar.costLine1, bar.costLine2, bar.costLine3 };
        for (int j = 0; j < 4; ++j)
            if (costOn[j])
                widen(costs[j]);

        mainforce.Take(float(bar.mainforceTotal));
        foreign.Take(float(bar.foreign));
        investment.Take(float(bar.investment));
        dealer.Take(float(bar.selfEmploy));
        for (float v : { bar.macdSignal + bar.macdOsc, bar.macdSignal, bar.macdOsc })
            macd.Take(v);
        for (float v : { bar.plusDi, bar.minusDi, bar.adx })
            if (v > 0)
                dmi.Take(v);
        if (bar.screenValue7 != 0)
            netFlow.Take(float(bar.screenValue7));
        atr.Take(bar.atr14);
        bias.Take(bar.bias);
        indicator.Take(float(bar.indicatorValue));
        turnover.Take(bar.turnover);
        equivalentMax = std::max(equivalentMax, float(bar.equivalent));
        // A day without volume has no share to show.
        if (bar.volume != 0)
            ratioMax = std::max(ratioMax, float(bar.equivalent) * 100.0f / float(bar.volume));
        if (profileOn && !bar.marks.empty()) {
            entries.insert(entries.end(), bar.marks.begin(), bar.marks.end());
            // Lists run highest price first; the newest bar's too.
            profile.high = std::max(profile.high, bar.marks.front().first);
            profile.low = std::min(profile.low, bar.marks.back().first);
        }
    }

    const float step = AxisSpanForValue(price.high - price.low);
    const float middle = (price.high + price.low) / 2;
    m_chartHigh = middle + step / 2;
    m_chartLow = middle - step / 2;
    m_highBarIndex = highIndex;
    m_lowBarIndex = lowIndex;

    m_volumeProfile.clear();
    m_volumeProfileMax = 0;
    if (!entries.empty()) {
        const int32_t top = Whole((double(profile.high) + 0.00005) * 100);
        const int32_t bottom = std::max(1, Whole((double(profile.low) + 0.00005) * 100));
        // Prices from a reply: a ladder far beyond any quoted stock is cut.
        constexpr size_t kMostLevels = 20000;
        for (int32_t h = bottom; h <= top && m_volumeProfile.size() < kMostLevels;) {
            const int32_t s = LadderStep(h);
            m_volumeProfile.push_back({ float(h) / 100.0f + 0.000005f, 0, s, false });
            h += s;
        }
        for (const auto& entry : entries) {
            auto it = std::lower_bound(m_volumeProfile.begin(), m_volumeProfile.end(), entry.first - kProfileMatch,
                                       [](const ProfileLevel& level, float p) { return level.price < p; });
            if (it == m_volumeProfile.end() || std::fabs(it->price - entry.first) >= kProfileMatch)
                continue;
            it->volume = Whole(double(it->volume) + double(entry.second));
            m_volumeProfileMax = std::max(m_volumeProfileMax, it->volume);
        }
    }

    std::string format;
    GetPriceFormat(format, m_chartHigh);
    m_priceGridLines.clear();
    const float span = m_chartHigh - m_chartLow;
    const int32_t height = ChartHeight();
    for (int32_t k = 0; k <= kGridSteps; ++k) {
        const float offset = float(k) * span / kGridSteps;
        const int32_t y = span != 0 ? int32_t(float(height) * offset / span) : 0;
        m_priceGridLines.push_back({ FormatTextArgs(format, double(m_chartHigh - offset)), y });
    }

    m_ranges.volumeTop = VolumeTopFor(volumeMax);
    m_ranges.mainforce = Symmetric(mainforce);
    m_ranges.foreign = Symmetric(foreign);
    m_ranges.investment = Symmetric(investment);
    m_ranges.dealer = Symmetric(dealer);
    m_ranges.indicatorData = Symmetric(indicator);
    m_ranges.macd = { macd.Magnitude(), -macd.Magnitude() };
    m_ranges.kdj = { 110, -10 };
    m_ranges.rsi = { 100, 0 };
    m_ranges.dmi = { dmi.high, dmi.low };
    const float flowTop = std::min(float(Whole(netFlow.Magnitude()) / 10 * 10 + 10), 100.0f);
    m_ranges.netFlowTop = flowTop;
    m_ranges.netFlowBottom = -flowTop;
    const float biasTop = float(Whole(bias.Magnitude()) + 1);
    m_ranges.bias = { biasTop, -biasTop };
    const float atrMiddle = (atr.high + atr.low) / 2, atrHalf = AxisSpanForValue(atr.high - atr.low) / 2;
    m_ranges.atr = { atrMiddle + atrHalf, atrMiddle - atrHalf };
    const int32_t equivalentTop = Whole(equivalentMax);
    m_ranges.equivalentTop = equivalentTop + (equivalentTop & 1);
    m_ranges.equivalentRatioTop = Whole(ratioMax) / 10 * 10 + 10;
    int32_t turnoverTop = Whole(turnover.high) + 1;
    const int32_t turnoverBottom = Whole(turnover.low);
    if ((turnoverTop - turnoverBottom) % 2 != 0)
        turnoverTop = Whole(turnover.high) + 2;
    m_ranges.turnover = { float(turnoverTop), float(turnoverBottom) };
}

void ViewDetailUI::HitTestBar()
{
    if (m_bars.empty() || m_visibleCount < 1)
        return;
    const float width = float(ChartWidth());
    const int32_t first = FirstVisible();
    std::optional<size_t> hit;
    float hitX = 0;
    int32_t hitSlot = 0;
    for (int32_t i = 0; i < m_visibleCount && size_t(first + i) < m_bars.size(); ++i) {
        const float x = (float(i) + 0.5f) * m_barWidth;
        const float left = x - m_barWidth / 2, right = x + m_barWidth / 2;
        if (right < 0 || left > width)
            continue;
        if (left < float(m_pointerX) && float(m_pointerX) < right) {
            hit = size_t(first + i);
            hitSlot = i;
            hitX = x;
            break;
        }
        if (left >= float(m_pointerX)) {
            // Between two slots: the bar before, drawn at this slot's x.
            hit = first + i > 0 ? size_t(first + i - 1) : 0;
            hitSlot = std::max(0, i - 1);
            hitX = x;
            break;
        }
    }
    if (!hit)
        return;
    const ChartBar& bar = m_bars[*hit];
    m_crosshairBar = hitSlot;
    m_pendingLegendBar = *hit;
    m_crosshairX = int32_t(hitX);
    const float span = m_chartHigh - m_chartLow;
    m_crosshairY = span != 0 ? Whole(double(m_chartHigh - bar.close) * ChartHeight() / span) : 0;
    m_crosshairOn = true;
    m_detachedFromEnd = true;
    if (auto* label = dynamic_cast<VCLabel*>(m_xLabel))
        label->Caption = bar.shortLabel;
    if (auto* label = dynamic_cast<VCLabel*>(m_yLabel))
        label->Caption = GetText(kPriceText, bar.close);
}

void ViewDetailUI::ShowPriceVolumeTip(int32_t pointerY)
{
    if (!m_priceViewer || !m_chartPanel)
        return;
    ShowControl(m_priceViewer, false);
    const float span = m_chartHigh - m_chartLow;
    if (span == 0)
        return;
    const float height = float(ChartHeight());
    for (ProfileLevel& level : m_volumeProfile) {
        level.highlighted = false;
        const float y = height * (m_chartHigh - level.price) / span;
        const float h = height * (float(level.height) * 0.01f) / span;
        if (!(y > float(pointerY) && float(pointerY) > y - h) || level.volume <= 0)
            continue;
        level.highlighted = true;
        std::string volumeText;
        if (m_stock && m_stock->emerging)
            FormatMsAsSeconds(level.volume, volumeText);
        else
            volumeText = GetText(kVolumeText, level.volume);
        m_priceViewer->Document.clear();
        m_priceViewer->Document.push_back(FormatTextArgs(m_priceFormat, volumeText, double(level.price)));
        m_priceViewer->UpdateDocument(false, 0);
        const bool upperHalf = pointerY < ChartHeight() / 2;
        m_priceViewer->Top = upperHalf ? m_chartPanel->Top + m_chartPanel->Height - m_priceViewer->Height
                                       : m_chartPanel->Top;
        ShowControl(m_priceViewer, true);
    }
}

void ViewDetailUI::OnRegionWheel(VisualComponent*, int32_t x, int32_t y, float delta)
{
    if (m_bars.empty())
        return;
    const int32_t bars = int32_t(m_bars.size());
    const int32_t wanted = int32_t(float(m_visibleCount) - delta);
    int32_t n = std::max(wanted, 0);
    if (n > bars)
        n = bars;
    else if (wanted < kFewestZoomBars)
        n = std::min(kFewestZoomBars, bars);
    n = std::max(n, 1);
    const int32_t oldFirst = FirstVisible(), oldCount = m_visibleCount;
    m_barWidth = float(ChartWidth()) / float(n);
    m_visibleCount = n;
    if (m_scrollBar0) {
        m_scrollBar0->Max = std::max(bars - n, 0);
        // The newest visible bar stays where it was.
        m_scrollBar0->Position = std::clamp(oldFirst + oldCount - n, 0, m_scrollBar0->Max);
    }
    if (m_guideScrollBar) {
        m_guideScrollBar->Max = bars - n;
        m_guideScrollBar->Position = FirstVisible();
        if (m_guideScrollBar->DragBar)
            m_guideScrollBar->DragBar->Width = m_guideScrollBar->Width * n / bars;
    }
    m_detachedFromEnd = true;
    ComputeVisibleRange();
    OnChartMouseMove(x, y);
}

void ViewDetailUI::OnChildClosed(UI* child, int32_t result)
{
    CustomUI::OnChildClosed(child, result);
    TimePickUI* picker = m_timePick.Peek();
    if (result != kTimePickOk || !picker || child != picker)
        return;
    ShowDateRange(picker->GetStart(), picker->GetEnd());
}

void ViewDetailUI::ShowDateRange(const std::string& startKey, const std::string& endKey)
{
    if (m_startEdit)
        m_startEdit->SetText(startKey);
    if (m_endEdit)
        m_endEdit->SetText(endKey);
    if (m_bars.empty())
        return;
    // The picker names days by their key.
    auto dayOf = [](const ChartBar& bar, const std::string& key) { return bar.dateKey == key; };
    const size_t n = m_bars.size();
    size_t s = 0;
    while (s < n && !dayOf(m_bars[s], startKey))
        ++s;
    if (s == n)
        s = 0;
    size_t e = s;
    while (e < n && !dayOf(m_bars[e], endKey))
        ++e;
    // An end not found from the start on: from the start to the newest bar.
    if (e == n)
        e = n - 1;
    m_visibleCount = int32_t(e - s + 1);
    m_barWidth = float(ChartWidth()) / float(m_visibleCount);
    if (m_scrollBar0) {
        m_scrollBar0->Max = std::max(int32_t(n) - m_visibleCount, 0);
        m_scrollBar0->Position = int32_t(s);
    }
    m_detachedFromEnd = true;
    ComputeVisibleRange();
}
