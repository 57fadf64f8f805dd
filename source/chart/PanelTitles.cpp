/*
 * Turns one bar's stored values into the text line above an indicator panel. TitleLine picks the
 * case by sort, fetches the caption from the text table and fills its slots with finished cells.
 * Indicator cells compare a value with the same value of the previous bar, while volume, holder
 * share and net counts show the bar alone. VolumeText and NetCount are also usable on their own,
 * and nothing is kept between calls.
 */
#include "chart/PanelTitles.h"

#include "chart/LegendTexts.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/IndicatorPeriods.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/PrintfText.h"

#include <cmath>

namespace paneltitle {

namespace {

enum TitleText : int32_t {
    kTitleVolumeLots = 16,
    kTitleUnit = 50,
    kTitleNetBuy = 52,
    kTitleNetSell = 53,
    kTitleVolume = 122,
    kTitleMacd = 125,
    kTitleKdj = 126,
    kTitleRsi = 127,
    kTitleDmi = 131,
    kTitleForeign = 267,
    kTitleInvestment = 268,
    kTitleBigHolders = 275,
};

// J can leave the 0 to 100 range: K 80 and D 60 give 120.
float PanelTitleJ(const ChartBar& bar) { return 3 * bar.k - 2 * bar.d; }
// The bar stores only the signal and the oscillator, so DIF is rebuilt as their sum.
float PanelTitleDif(const ChartBar& bar) { return bar.macdSignal + bar.macdOsc; }

} // namespace

std::string VolumeText(const ChartBar& bar)
{
    if (!bar.volumeInShares)
        return GetText(kTitleVolumeLots, bar.volume);
    std::string text;
    FormatMsAsSeconds(bar.volume, text);
    return text;
}

std::string NetCount(int32_t count)
{
    if (count == 0)
        return std::string();
    // Widened before taking the size, since the lowest int32_t has no positive counterpart in 32
    // bits.
    const long long size = std::llabs(static_cast<long long>(count));
    return GetText(count > 0 ? kTitleNetBuy : kTitleNetSell) + PrintfText("%lld ", size) + GetText(kTitleUnit);
}

std::string TitleLine(int32_t sort, const ChartBar& bar, const ChartBar* previous, float bigHolderShare)
{
    const ChartBar* p = previous;
    // The pointer goes along with each value because a `before` of 0 alone cannot tell a real 0
    // from a first bar.
    auto cell = [p](float value, float before) { return legend::WithMark(value, p, before); };
    switch (sort) {
    case Volume: return GetText(kTitleVolume, VolumeText(bar));
    case BigHolders: {
        std::string text = GetText(kTitleBigHolders);
        // The comparison already rejects NaN; isfinite rejects infinity. Either way the caption
        // stands without a figure.
        if (bigHolderShare > 0 && std::isfinite(bigHolderShare))
            text += PrintfText(" <font color=\"#FFDD00\">%.2f%%</font> ", double(bigHolderShare));
        return text;
    }
    case MainForce: return NetCount(bar.mainforceTotal);
    case Kdj:
        return GetText(kTitleKdj, "K " + cell(bar.k, p ? p->k : 0), "D " + cell(bar.d, p ? p->d : 0),
                       "J " + cell(PanelTitleJ(bar), p ? PanelTitleJ(*p) : 0));
    case Macd:
        return GetText(kTitleMacd, cell(PanelTitleDif(bar), p ? PanelTitleDif(*p) : 0),
                       cell(bar.macdSignal, p ? p->macdSignal : 0), cell(bar.macdOsc, p ? p->macdOsc : 0));
    case Rsi:
        return GetText(kTitleRsi, GetRsiShortPeriod(), cell(bar.rsiShort, p ? p->rsiShort : 0), GetRsiLongPeriod(),
                       cell(bar.rsiLong, p ? p->rsiLong : 0));
    case Dmi:
        return GetText(kTitleDmi, cell(bar.plusDi, p ? p->plusDi : 0), cell(bar.minusDi, p ? p->minusDi : 0),
                       cell(bar.adx, p ? p->adx : 0));
    case Foreign: return GetText(kTitleForeign) + NetCount(bar.foreign);
    case Investment: return GetText(kTitleInvestment) + NetCount(bar.investment);
    default: return std::string();
    }
}

} // namespace paneltitle
