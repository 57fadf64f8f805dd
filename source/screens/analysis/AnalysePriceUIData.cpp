// The price-volume page's data: the history levels of the chosen window and
// the rebuild of the trade list, the distribution list, the bins, the price
// line and the chart range.
#include "screens/analysis/AnalysePriceUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "globalfunc/PriceFormat.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/pageframe/PageframeSeries.h"
#include "screens/pageframe/ViewPageframeUI.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

// The price bands of the level walk: (above, up to] in hundredths.
struct PriceBand {
    // A bound shared by two bands belongs to the lower one: 1000 still has the tick 1, while 1001
    // lies in the band with the tick 5.
    int32_t above;
    int32_t upTo;
    int32_t tick;
};
constexpr PriceBand kPriceBands[] = {
    { 1, 1000, 1 },       { 1000, 5000, 5 },       { 5000, 10000, 10 },
    { 10000, 50000, 50 }, { 50000, 100000, 100 },  { 100000, 999900, 500 },
};
constexpr int32_t kLowestLevel = 2;       // hundredths: 0.01 lies in no band
constexpr int32_t kHighestLevel = 999900; // 9999.00
constexpr float kPriceNudge = 0.000005f;  // levels print at or above their grid
// Both matching tolerances are wider than the nudge a bin's price carries and narrower than the
// 0.01 between the closest levels, so a price matches its own level and not a neighbour.
constexpr float kTodayTolerance = 0.0001f;
constexpr float kHistoryTolerance = 0.001f;
constexpr float kFlagTolerance = 0.00001f;
// Added before the cut to whole hundredths: 0.29 is stored as a float just under 0.29 and would
// otherwise come out as 28.
constexpr float kHundredthsRounding = 0.00005f;
constexpr size_t kPriceTextLimit = 30;

std::string PriceTextOf(const std::string& format, double price)
{
    char text[64];
    // The format is one of GetPriceFormat's own, never data.
    std::snprintf(text, sizeof text, format.c_str(), price);
    std::string out(text);
    if (out.size() > kPriceTextLimit)
        out.resize(kPriceTextLimit);
    return out;
}

// A price in hundredths, clamped to the bands' reach so that data far out
// of range cannot overflow the conversion.
int32_t HundredthsOf(float price)
{
    // Written as a negated test so that NaN also ends here as 0, which WalkLevels answers with no
    // levels.
    if (!(price > 0))
        return 0;
    // One past the highest level marks "out of reach": WalkLevels clamps it for the high end, but
    // a low end with this value lies above the clamped high end and gives no levels.
    if (price > float(kHighestLevel) / 100.0f)
        return kHighestLevel + 1;
    return int32_t((double(price) + kHundredthsRounding) * 100.0);
}

// The letter becomes the first character of a cell's text; PaintDistribCell reads it as the colour
// and strips it before drawing.
char ColourCode(double price, double reference)
{
    if (price > reference)
        return 'r';
    if (price < reference)
        return 'g';
    return 'n';
}

} // namespace

namespace pricevolume {

// Zero can stand for "no band" because each band's tick is positive; WalkLevels must test for it
// before taking a remainder by the tick.
int32_t LevelTick(int32_t hundredths)
{
    for (const PriceBand& band : kPriceBands)
        if (hundredths > band.above && hundredths <= band.upTo)
            return band.tick;
    return 0;
}

// Walks upwards in hundredths and turns the result round at the end. From 9.98 to 10.10 with step
// 1 it visits 998, 999 and 1000, then jumps from 1001 to 1005 and from 1006 to 1010, which makes
// five levels.
std::vector<PriceLevelBin> WalkLevels(float low, float high, int32_t step, float chartHeight,
                                      const std::string& format)
{
    std::vector<PriceLevelBin> bins;
    const int32_t hi = std::min(HundredthsOf(high), kHighestLevel);
    const int32_t lo = HundredthsOf(low);
    // A step of 0 or less would divide by zero below or keep the walk from advancing.
    if (step <= 0 || lo <= 0 || hi < lo)
        return bins;
    const int32_t n = (hi - lo) / step;
    // Both ends count, hence n + 1 rows: 998 to 1010 by 1 is 13 rows, and equal ends still give
    // one row.
    const float rowHeight = chartHeight / float(n + 1);
    for (int32_t p = lo; p <= hi;) {
        const int32_t tick = LevelTick(p);
        if (tick == 0) {
            // Only the bottom end lies below the bands: step up into them.
            if (p >= kLowestLevel)
                break;
            // Moves by whole steps and by at least one, so the loop advances: with step 1 the
            // price 1 goes to 2, with step 5 it goes to 6.
            p += std::max(step, (kLowestLevel - p + step - 1) / step * step);
            continue;
        }
        if (p % tick != 0) {
            // The levels up to the next multiple of the tick are skipped.
            const int64_t next = (int64_t(p) / tick + 1) * tick;
            // Rounded up, since the walk moves in whole steps: from 1001 to 1005 with step 1 it
            // takes four.
            const int64_t steps = (next - p + step - 1) / step;
            // Computed in 64 bits so that the sum cannot wrap before it is compared with
            // INT32_MAX.
            const int64_t moved = int64_t(p) + steps * step;
            if (moved > INT32_MAX)
                break;
            p = int32_t(moved);
            continue;
        }
        PriceLevelBin bin;
        // A level also takes the room of the prices skipped below it: in the walk from 998 to 1010
        // three levels are one row tall and two are five, together the 13 rows of the chart.
        bin.height = float(tick) * rowHeight / float(step);
        bin.price = float(p) / 100.0f + kPriceNudge;
        bin.priceText = PriceTextOf(format, double(bin.price));
        bins.push_back(std::move(bin));
        p += step;
    }
    // Painting stacks the bins from the top down and FindBin searches falling prices, so the
    // highest price has to come first.
    std::reverse(bins.begin(), bins.end());
    return bins;
}

// A binary search, so the bins it covers must be sorted by falling price. Rebuild passes a count
// once it has appended unsorted levels behind the grid.
int32_t FindBin(const std::vector<PriceLevelBin>& bins, float price, float tolerance, size_t count)
{
    // Bins fall in price: the first one not above price + tolerance.
    const auto end = bins.begin() + std::min(count, bins.size());
    auto it = std::lower_bound(bins.begin(), end, price + tolerance,
                               [](const PriceLevelBin& bin, float value) { return bin.price > value; });
    // Looks at the few bins inside the tolerance and stops at the first one below it; a range
    // without bins falls through to -1.
    for (; it != end && it->price >= price - tolerance; ++it)
        if (std::fabs(it->price - price) <= tolerance)
            return int32_t(it - bins.begin());
    return -1;
}

} // namespace pricevolume

void AnalysePriceUI::ClearBins()
{
    m_bins.clear();
    // Both are indexes into the bins just dropped and would point at nothing or at another level
    // after a rebuild.
    m_hovered = m_hintBin = -1;
}

void AnalysePriceUI::ClearHistoryLevels() { m_history.clear(); }

// Copies the chosen window's sums into m_history and only raises the rebuild flag; merging the
// levels into the bins is Rebuild's work. The old levels go first, so a missing center or a list
// of another stock leaves the history empty.
void AnalysePriceUI::BuildHistoryLevels()
{
    ClearHistoryLevels();
    GameCenter* center = CurrentCenter();
    if (center && m_owner && m_period >= 1 && m_period < kPeriods) {
        // Period 0 is today and has no sums, so period 1 reads list 0; the range check above keeps
        // the index from becoming negative.
        const RecordList<GameCenter::PriceVolume>& list = center->priceVolumeSums[m_period - 1];
        RefMutexLock lock(list.mutex());
        // A late reply for the stock before fills nothing of this one.
        if (list.Key() == m_owner->CurrentCode()) {
            m_history.reserve(list.Records().size());
            // The values are copied while the list is locked, so m_history keeps no pointer to a
            // record after the lock is gone.
            for (const GameCenter::PriceVolume* record : list.Records()) {
                PriceLevelBin level;
                // The same nudge as in WalkLevels, so that equal prices from both sources compare
                // as close as possible.
                level.price = record->priceValue + kPriceNudge;
                level.priceText = record->price.substr(0, kPriceTextLimit);
                level.todayVolume = record->volume;
                m_history.push_back(std::move(level));
            }
        }
    }
    // Today's view uses no history level, so its bins stay as they are.
    if (m_period > 0)
        m_rebuild = true;
}

void AnalysePriceUI::FillTrades()
{
    const std::string& code = m_owner->CurrentCode();
    // The trades belong to one stock: on a change of code the list is emptied before it is
    // refreshed, so that trades of two stocks do not mix.
    if (code != m_tradesCode) {
        m_trades.Clear();
        m_tradesCode = code;
    }
    tradecells::TradeQuote quote;
    quote.reference = m_owner->Quote().referencePrice;
    quote.limitUp = m_owner->Quote().limitUp;
    quote.limitDown = m_owner->Quote().limitDown;
    if (!code.empty())
        m_trades.Refresh(code, quote);
    if (m_detailList) {
        // One empty item per cell: the cell painter reads the trade list.
        if (m_detailList->Items.size() != m_trades.Cells().size()) {
            m_detailList->Items.resize(m_trades.Cells().size());
            m_detailList->LayoutDirty = true;
        }
    }
}

// Writes four strings per price, in the order flags, price, lots, share. PaintDistribCell tells
// the columns apart by index modulo 4, so a row must stay complete and in this order.
void AnalysePriceUI::FillDistribution()
{
    if (!m_distribList)
        return;
    const ViewPageframeUI::QuoteCopy& quote = m_owner->Quote();
    std::string format;
    GetPriceFormat(format, float(quote.dayLow));
    std::vector<std::string> items;
    const std::map<int32_t, int32_t>& volumes = m_owner->PriceVolumes();
    items.reserve(volumes.size() * kDistribColumns);
    auto near = [](float a, double b) { return std::fabs(double(a) - b) <= kFlagTolerance; };
    for (const auto& [key, lots] : volumes) {
        if (lots <= 0)
            continue;
        const float price = float(key) / 100.0f;
        std::string flags;
        // The position of each digit picks the label and colour in PaintDistribCell, so a price
        // that is the day's high and also the last match reads "0101".
        flags += near(price, quote.matchValue3) ? '1' : '0';
        flags += near(price, quote.dayHigh) ? '1' : '0';
        flags += near(price, quote.dayLow) ? '1' : '0';
        flags += near(price, quote.matchPrice) ? '1' : '0';
        items.push_back(std::move(flags));
        items.push_back(ColourCode(price, float(quote.referencePrice)) + PriceTextOf(format, double(price)));
        items.push_back("n" + std::to_string(lots));
        // The share is taken of the stock's total volume for the day, unlike the share of a bin,
        // which is taken of the volume of all bins. A total of 0 gives 0 instead of a division by
        // zero.
        const double share = quote.totalVolume > 0 ? double(lots) * 100.0 / double(quote.totalVolume) : 0.0;
        items.push_back(PrintfText("%.03f%%", share));
    }
    m_distribList->Items.swap(items);
    m_distribList->LayoutDirty = true;
}

// Starts with today's low and high and lets the chosen window widen them. It answers false while
// either end has no positive price, and Rebuild then makes no grid.
bool AnalysePriceUI::PriceRange(float& low, float& high, int32_t& step, std::string& format) const
{
    const ViewPageframeUI::QuoteCopy& quote = m_owner->Quote();
    low = float(quote.dayLow);
    high = float(quote.dayHigh);
    step = GetPriceFormat(format, low);
    if (m_period > 0 && !m_history.empty()) {
        // The window's lowest and highest levels, whatever order the reply
        // lists them in.
        float last = m_history.front().price, first = last;
        for (const PriceLevelBin& level : m_history) {
            last = std::min(last, level.price);
            first = std::max(first, level.price);
        }
        // Step and format follow the low end, so a lower window low needs them anew: with today's
        // low at 50.20 and the window's at 48.00, both are taken for 48.00.
        if (low <= 0 || low > last) {
            low = last;
            step = GetPriceFormat(format, low);
        }
        // The step stays as it is here, because WalkLevels itself thins out the levels in the
        // higher bands.
        if (high < first || high <= 0)
            high = first;
    }
    return low > 0 && high > 0;
}

// Derives everything the page paints from the owner's data. The order matters: the grid comes
// first, then today's lots, then the history with its extra levels, then the shares, which need
// the final volumes, and last the widths, which need the largest share.
void AnalysePriceUI::Rebuild()
{
    if (!m_owner)
        return;
    AppendLiveTicks(*m_owner);
    ClearBins();
    const std::string& code = m_owner->CurrentCode();
    if (code.empty()) {
        m_trades.Clear();
        m_tradesCode.clear();
        if (m_detailList)
            m_detailList->Items.clear();
        return;
    }
    FillTrades();
    FillDistribution();

    float low = 0, high = 0;
    int32_t step = 0;
    std::string format;
    const float chartHeight = m_chartPanel ? float(m_chartPanel->Height) : 0.0f;
    if (PriceRange(low, high, step, format))
        m_bins = pricevolume::WalkLevels(low, high, step, chartHeight, format);

    for (const auto& [key, lots] : m_owner->PriceVolumes()) {
        const int32_t at = pricevolume::FindBin(m_bins, float(key) / 100.0f, kTodayTolerance);
        // Lots at a price without a level on the grid go into no bin.
        if (at >= 0)
            m_bins[size_t(at)].todayVolume += lots;
    }

    m_priceLine.clear();
    const std::vector<PageframeMinuteBar>& bars = m_owner->MinuteBars();
    m_priceLine.reserve(bars.size());
    for (const PageframeMinuteBar& bar : bars) {
        PriceLineMinute minute;
        minute.dateTime = bar.displayText;
        minute.seconds = bar.seconds;
        minute.close = bar.close;
        minute.volume = bar.volume > float(INT32_MAX) ? INT32_MAX : int32_t(std::max(0.0f, bar.volume));
        minute.averagePrice = bar.averagePrice;
        m_priceLine.push_back(std::move(minute));
    }
    // Shows the latest minute, or clears the quote line when there is none.
    ShowMinuteQuote(m_priceLine.empty() ? nullptr : &m_priceLine.back(), float(m_owner->Quote().referencePrice));

    // The grid's bins fall in price; levels off the grid follow them.
    const size_t grid = m_bins.size();
    if (m_period > 0) {
        for (const PriceLevelBin& level : m_history) {
            // Limited to the grid, because the levels appended by this loop are in no price order
            // and would break the binary search.
            int32_t at = pricevolume::FindBin(m_bins, level.price, kHistoryTolerance, grid);
            // The appended levels are searched one by one, so a price that occurs twice off the
            // grid adds to one bin instead of making two.
            for (size_t i = grid; at < 0 && i < m_bins.size(); ++i)
                if (std::fabs(m_bins[i].price - level.price) <= kHistoryTolerance)
                    at = int32_t(i);
            if (at >= 0) {
                m_bins[size_t(at)].historyVolume += level.todayVolume;
                continue;
            }
            // Its height stays 0, so it takes no room in the stack of bands, yet its volume counts
            // in the total and the shares.
            PriceLevelBin extra;
            extra.price = level.price;
            extra.historyVolume = level.todayVolume;
            std::string levelFormat;
            GetPriceFormat(levelFormat, level.price);
            extra.priceText = PriceTextOf(levelFormat, double(level.price));
            m_bins.push_back(std::move(extra));
        }
    }
    if (m_bins.empty())
        return;

    int64_t total = 0;
    for (const PriceLevelBin& bin : m_bins)
        total += int64_t(bin.todayVolume) + int64_t(bin.historyVolume);
    float largest = 0;
    for (PriceLevelBin& bin : m_bins) {
        // A share covers today's and the window's lots together; the sum is made in 64 bits
        // because two int32 volumes can exceed 32 bits.
        bin.share = total > 0 ? float(double(int64_t(bin.todayVolume) + bin.historyVolume) * 100.0 / double(total)) : 0;
        largest = std::max(largest, bin.share);
    }
    // The price axis runs over the grid's bands, from the middle of the top
    // one to the middle of the bottom one: a level off the grid (no band of
    // its own) appended last is neither its end nor the height of its last
    // band. Without a grid the axis spans the levels' prices.
    m_referencePrice = float(m_owner->Quote().referencePrice);
    if (grid > 0) {
        m_lastBinHeight = m_bins[grid - 1].height;
        m_topPrice = m_bins.front().price;
        m_bottomPrice = m_bins[grid - 1].price;
    } else {
        m_lastBinHeight = 0;
        m_topPrice = m_bottomPrice = m_bins.front().price;
        for (const PriceLevelBin& bin : m_bins) {
            m_topPrice = std::max(m_topPrice, bin.price);
            m_bottomPrice = std::min(m_bottomPrice, bin.price);
        }
    }

    m_hourLabels.clear();
    const int32_t width = m_chartPanel ? m_chartPanel->Width : 0;
    // The day lasts 4.5 hours: on a chart 450 pixels wide the marks 09 to 13 stand at 0, 100, 200,
    // 300 and 400, and the last mark, without text, at 450.
    for (int32_t k = 0; k < kHourLabels - 1; ++k)
        m_hourLabels.push_back({ PrintfText("%02d", int(9 + k)), int32_t(double(k) * width / 4.5) });
    m_hourLabels.push_back({ std::string(), width });

    if (m_scrollBar) {
        m_scrollBar->Position = 0;
        m_scrollBar->Max = 0;
    }
    float y = 0;
    for (PriceLevelBin& bin : m_bins) {
        bin.y = y;
        y += bin.height;
        // The largest share fills the chart's width: on 300 pixels, shares of 10 and 25 percent
        // give bars of 120 and 300.
        bin.width = largest > 0 ? bin.share * float(width) / largest : 0;
    }
}
