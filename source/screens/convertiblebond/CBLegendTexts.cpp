/*
 * Builds the HTML legend lines of the bond analysis screen from the figures of one bar. PriceLine
 * covers the stock's prices, while KindTitle chooses by panel kind between texts put together here
 * and the lines of paneltitle. Both accept a null previous bar, which leaves out the change.
 * Wording comes from numbered preset texts, so the arguments given to GetText must keep the order
 * those texts expect.
 */
#include "screens/convertiblebond/CBLegendTexts.h"

#include "chart/LegendTexts.h"
#include "chart/PanelTitles.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "globalfunc/NumberFormat.h"
#include "graphics/html/HTMLGrammar.h"
#include "screens/convertiblebond/CBPanelPainters.h"
#include "screens/voxa/VoxaChartRecords.h"

#include <cstdlib>

namespace cblegend {

namespace {

constexpr size_t kCbLegendChars = 62;

// Ids of preset texts. kCbFirstColour is a base to count from: the 5-, 10-, 20- and 240-bar
// averages add 0, 1, 2 and 5, so the 20-bar colour is text 7003.
enum CbLegendText : int32_t {
    kCbUpMark = 1,
    kCbDownMark = 2,
    kCbVolumeCount = 16,
    kCbUnit = 50,
    kCbHedging = 51,
    kCbNetBuy = 52,
    kCbNetSell = 53,
    kCbFlatPrice = 110,
    kCbUpPrice = 111,
    kCbDownPrice = 112,
    kCbPriceParts = 121,
    kCbVolume = 122,
    kCbBias = 296,
    kCbIndicator = 297,
    kCbFirstColour = 7001,
    kCbBiasColour = 7026,
    kCbAverage = 7201,
    kCbComposite = 8232,
};

std::string CbPrices(float open, float high, float low, float close, const std::string& date)
{
    // One id is picked from close against open and used for all four prices. An open and close of
    // 10 give the flat text, 110.
    const int32_t id = close > open ? kCbUpPrice : open > close ? kCbDownPrice : kCbFlatPrice;
    auto price = [id](float v) { return GetText(id, double(v)); };
    // The date label is data, not markup, so it is escaped before it goes into the HTML.
    return GetText(kCbPriceParts, HtmlEscape(date), price(open), price(high), price(low), price(close));
}

// " " and text 7201: the average's colour, period, arrow and value; nothing
// for an average of 0 or less.
std::string CbAverage(int32_t colourText, int32_t period, float value, const BondBar* previous, float before)
{
    // Written as a negated comparison so that NaN is left out as well.
    if (!(value > 0))
        return std::string();
    return " " + GetText(kCbAverage, GetText(colourText), period, legend::Mark(value, previous, before),
                         double(value));
}

// The buy or sell word, the coloured count and the unit; empty for 0.
std::string CbNetTitle(int32_t count)
{
    if (count == 0)
        return std::string();
    // The word carries the sign and the count shows only the size: -250 gives text 53, then 250 in
    // the down colour, then the unit.
    return GetText(count > 0 ? kCbNetBuy : kCbNetSell) + ColouredCount(count, true) + GetText(kCbUnit);
}

} // namespace

std::string ColouredCount(int32_t count, bool trailingBlank)
{
    // Widened before the sign is dropped, because the absolute value of the smallest int32_t,
    // 2147483648, does not fit in 32 bits.
    const long long size = std::llabs(static_cast<long long>(count));
    const char* colour = count < 0 ? legend::kDownColour : legend::kUpColour;
    return FormatTextArgs(trailingBlank ? " <font color=\"%s\">%d</font> " : " <font color=\"%s\">%d</font>", colour,
                          int64_t(size));
}

std::string PriceLine(const BondBar& bar, const BondBar* previous)
{
    std::string line = CbPrices(bar.open, bar.high, bar.low, bar.close, bar.shortLabel);
    // The previous close is the divisor below. From 100 to 105 the change is 5 and the percentage
    // 5.
    if (previous && previous->close != 0) {
        const float change = bar.close - previous->close;
        const float percent = change / previous->close * 100.0f;
        // The limit is applied to the change piece alone; the prices before it and the averages
        // after it are not cut here.
        line += voxa::LimitLegendLine(legend::ChangePiece(double(change), double(percent)), kCbLegendChars);
    }
    line += CbAverage(kCbFirstColour + 2, 20, bar.ma20, previous, previous ? previous->ma20 : 0);
    line += CbAverage(kCbFirstColour + 5, 240, bar.ma240, previous, previous ? previous->ma240 : 0);
    return line;
}

std::string KindTitle(int32_t kind, const BondBar& bar, const BondBar* previous)
{
    const BondBar* p = previous;
    switch (kind) {
    case cbpanel::KindBondCandles: {
        // A bond close above 0 is what marks a day with a bond bar; without one the whole title
        // stays empty.
        if (!(bar.bondClose > 0))
            return std::string();
        std::string line = CbPrices(bar.bondOpen, bar.bondHigh, bar.bondLow, bar.bondClose, bar.shortLabel);
        line += CbAverage(kCbFirstColour, 5, bar.bondMa5, p, p ? p->bondMa5 : 0);
        line += CbAverage(kCbFirstColour + 1, 10, bar.bondMa10, p, p ? p->bondMa10 : 0);
        line += CbAverage(kCbFirstColour + 2, 20, bar.bondMa20, p, p ? p->bondMa20 : 0);
        return line;
    }
    case cbpanel::KindVolume: return paneltitle::TitleLine(paneltitle::Volume, bar, p, 0);
    case cbpanel::KindMainForce: return CbNetTitle(bar.mainforceTotal);
    case cbpanel::KindIndicatorValue: {
        std::string title = GetText(kCbIndicator);
        // A value of 0 leaves the bare title here, whereas the composite panel writes a 0 after
        // its own. An empty preset text suppresses the figure in both.
        if (!title.empty() && bar.indicatorValue != 0)
            title += ColouredCount(bar.indicatorValue, false);
        return title;
    }
    case cbpanel::KindForeign: return CbNetTitle(bar.foreign);
    case cbpanel::KindInvestment: return CbNetTitle(bar.investment);
    case cbpanel::KindDealers: {
        // The hedging part depends on the dealers' own count: when that is 0 the title is empty,
        // whatever selfHedging holds.
        if (bar.selfEmploy == 0)
            return std::string();
        return CbNetTitle(bar.selfEmploy) + GetText(kCbHedging, bar.selfHedging);
    }
    case cbpanel::KindKdj: return paneltitle::TitleLine(paneltitle::Kdj, bar, p, 0);
    case cbpanel::KindMacd: return paneltitle::TitleLine(paneltitle::Macd, bar, p, 0);
    case cbpanel::KindRsi: return paneltitle::TitleLine(paneltitle::Rsi, bar, p, 0);
    case cbpanel::KindDmi: return paneltitle::TitleLine(paneltitle::Dmi, bar, p, 0);
    case cbpanel::KindBias:
        return voxa::LimitLegendLine(FormatTextArgs("%s <font color=\"%s\">%.02f%%</font>", GetText(kCbBias),
                                                    GetText(kCbBiasColour), double(bar.bias)),
                                     kCbLegendChars);
    case cbpanel::KindBreakout: return std::string();
    case cbpanel::KindBondVolume:
        // A day without a bond bar has no bond volume to show.
        if (!(bar.bondClose > 0))
            return std::string();
        return GetText(kCbVolume, CountText(bar.bondVolume));
    case cbpanel::KindComposite: {
        std::string title = GetText(kCbComposite);
        if (!title.empty())
            title += bar.institutionalSum != 0 ? ColouredCount(bar.institutionalSum, false) : std::string(" 0");
        return title;
    }
    default: return std::string();
    }
}

} // namespace cblegend
