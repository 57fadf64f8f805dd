// The index tile's series: bars with their turnover amount from the index's
// record in the quote store, the live index value merged into the last bar,
// the price axis of the index, the amount pane and the bar info.
#include "screens/techchart/ViewExpUnitUI.h"

#include "chart/CandlePanel.h"
#include "chart/MinuteBucket.h"
#include "chart/PaneDrawing.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/ChartScale.h"
#include "globalfunc/TaiwanTime.h"
#include "globalfunc/TextHelpers.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/GLDraw.h"
#include "net/LumenfallKBars.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "net/SubscribedExponent.h"
#include "screens/common/ChartLineColours.h"
#include "screens/stockchart/Chart2IndexFeed.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

constexpr int32_t kExpTextMonthDay = 106;
constexpr int32_t kExpTextDate = 107;
constexpr int32_t kExpTextVolume = 16;
constexpr int32_t kExpTextAmountUnit = 36;
constexpr int32_t kExpTextColoured = 115;
constexpr int32_t kExpTextVolumeCaption = 151;
constexpr int32_t kExpOpenHour = 9;
constexpr size_t kExpMonthChars = 7; // "YYYY/MM"
constexpr size_t kExpDayKeyChars = 8; // "YYYYMMDD"
// Daily, weekly and monthly rows give the amount in millions: / 100 is 10^8.
constexpr double kExpPeriodAmountUnit = 100.0;
// Starting value of the lowest price; finding it unchanged after the loop means that no bar was
// counted.
constexpr float kExpNoMin = 999999.0f;
constexpr int32_t kExpAxisLabels = 5;
constexpr GLColor kExpRise { 0.882f, 0.231f, 0.231f, 1 };
constexpr GLColor kExpFall { 0.192f, 0.663f, 0.192f, 1 };

// n rounded up to the next multiple of 4 when positive.
int32_t ExpRoundToFour(int32_t n) { return n > 0 && n % 4 ? (n / 4 + 1) * 4 : n; }

} // namespace

namespace indexscale {

// Builds an axis centred on the middle of the range whose five labels are evenly spaced. Small
// spans are worked out in hundredths and printed with two decimals, larger ones in whole points.
// Rounding the span to a multiple of 4 makes each of the four steps a whole number of those units.
PriceAxis ForRange(float minimum, float maximum)
{
    PriceAxis axis;
    const float range = maximum - minimum;
    const float g = AxisSpanForValue(range);
    const float mid = minimum + range / 2;
    // Past 2^31 (a garbled index) the rounding to four is lost in the
    // float's own steps: the figure is taken as it is.
    auto roundedToFour = [](float n) {
        const std::optional<int32_t> whole = CheckedInt<int32_t>(n);
        return whole ? float(ExpRoundToFour(*whole)) : std::isfinite(n) ? n : 0.0f;
    };
    // Testing g <= 1 first also keeps a span of 0 out of the division. The second test picks
    // decimals when the range fills half of the span or less.
    if (g <= 1 || !(range / g > 0.5f)) {
        // n is the full height in hundredths. A span of 0.5 gives 50, rounded to 52, so a middle
        // of 100 runs from 99.74 to 100.26 in steps of 0.13. In the other case the height is one
        // and a half times the range: a range of 2 gives 300, or 1.5 to each side.
        const float n = roundedToFour(g <= 1 ? g * 100 : range * 150);
        const float centre = RoundToDecimals(2, mid);
        axis.top = centre + n / 200;
        axis.bottom = centre - n / 200;
        axis.format = "%.2f";
    } else {
        // A span of 10 is rounded to 12 and gives a half of 6. Around 17000.5 the axis then runs
        // from 16994 to 17006, with a label every 3 points.
        const float half = std::trunc(roundedToFour(g) / 2);
        axis.top = std::trunc(mid + half);
        axis.bottom = std::trunc(mid - half);
        axis.format = "%.0f";
    }
    return axis;
}

// The result is even and lies above the largest amount, so the label at half height is a whole
// number and the tallest bar stays below the top. An amount of 2500.4 gives b = 2501 and a top of
// 2502; an amount of 0 gives 2.
int32_t AmountTop(double largestAmount)
{
    // The cap is applied before the cast: 2,000,000,000 leads to a top of 2,000,000,002, which
    // still fits into 32 bits.
    const int32_t b = largestAmount > 0 ? int32_t(std::min(largestAmount, 2.0e9)) + 1 : 0;
    return (b / 2) * 2 + 2;
}

} // namespace indexscale

bool ViewExpUnitUI::BuildStoreMinuteBars()
{
    // The range test also guards the lookup in kModeMinutes below, which is meant here for the
    // minute modes alone.
    if (m_storeSymbol.empty() || m_dateMode < Minute1 || m_dateMode > Minute60)
        return false;
    LumenfallStock* entry = GetRealtimeStockStore().GetOrCreate(m_storeSymbol);
    LumenfallKBars parsed;
    LumenfallKBars::ParseText(parsed, entry->GetKBarsText(kModeMinutes[m_dateMode]));
    return BuildMinuteBarsFrom(parsed.Bars(), false);
}

// Turns the raw amounts into units of 10^8 and adds them up within each day. Bars of 3, 2 and 4
// get the running totals 3, 5 and 9, and the next day starts again from its own first bar.
// MergeMinuteTick needs these totals.
void ViewExpUnitUI::BuildMinuteBars()
{
    // The return matters: dividing bars that were not rebuilt would scale their amounts down a
    // second time.
    if (!BuildStoreMinuteBars())
        return;
    for (size_t i = 0; i < m_bars.size(); ++i) {
        ChartBar& bar = m_bars[i];
        bar.amount /= kAmountUnit;
        bar.turnover = float(bar.amount); // the day's amount so far
        if (i > 0 && SameDay(m_bars[i - 1], bar.dateText2))
            bar.turnover += m_bars[i - 1].turnover;
    }
    // Comes last because the live amount is already in units of 10^8 and is set against the totals
    // just made.
    ApplyLastTick();
}

// Here turnover is not a running total but the bar's own amount as the store gave it.
// MergePeriodQuote adds the live amount to that fixed figure. A row of 50,000 becomes 500. As with
// the minute bars, an unchanged list must not be divided again.
void ViewExpUnitUI::BuildIndexPeriodBars(const std::string& text, int32_t mode)
{
    if (!BuildPeriodBars(text, mode))
        return;
    for (ChartBar& bar : m_bars) {
        bar.amount /= kExpPeriodAmountUnit;
        bar.turnover = float(bar.amount);
    }
    ApplyLastTick();
}

void ViewExpUnitUI::BuildDailyBars()
{
    // Without a symbol the store is not asked, as GetOrCreate would be called with an empty key.
    if (!m_storeSymbol.empty())
        BuildIndexPeriodBars(GetRealtimeStockStore().GetOrCreate(m_storeSymbol)->DailyKLineText(), DayMode);
}

void ViewExpUnitUI::BuildWeeklyBars()
{
    if (!m_storeSymbol.empty())
        BuildIndexPeriodBars(GetRealtimeStockStore().GetOrCreate(m_storeSymbol)->WeeklyKLineText(), WeekMode);
}

void ViewExpUnitUI::BuildMonthlyBars()
{
    if (!m_storeSymbol.empty())
        BuildIndexPeriodBars(GetRealtimeStockStore().GetOrCreate(m_storeSymbol)->MonthlyKLineText(), MonthMode);
}

// Merges the feed's present quote into the series the current mode shows. Before 09:00, without
// bars or without a quote, the bars stay as the store gave them.
void ViewExpUnitUI::ApplyLastTick()
{
    if (m_bars.empty() || !IsNowAtOrAfter(kExpOpenHour, 0))
        return;
    indexfeed::IndexQuote tick;
    SubscribedExponent* record = indexfeed::ReadQuote(m_feedDestination, tick);
    if (!record)
        return;
    const double value = tick.value;
    const int32_t volume = tick.count;
    const std::string& time = tick.time;
    double open = 0, high = 0, low = 0, previousClose = 0;
    record->GetOpenHighLow(open, high, low, previousClose);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The variables start at 0, so parts missing from a short stamp stay 0.
    std::sscanf(time.c_str(), "%04d%02d%02d%02d%02d%02d", &year, &month, &day, &hour, &minute, &second);
    // This text has to give the same form as the bars' dateText2, since the merges compare the two
    // as strings and read them back as YYYY/MM/DD.
    const std::string date = GetText(kExpTextDate, year, month, day);
    // Brought to the unit of the stored bars before the two are added or subtracted.
    const double amount = tick.amount / kAmountUnit;
    if (m_dateMode >= Minute1 && m_dateMode <= Minute60) {
        MergeMinuteTick(kModeMinutes[m_dateMode], date, hour, minute, second, float(value), amount, volume);
        return;
    }
    PeriodQuote quote;
    quote.month = month;
    quote.day = day;
    quote.date = date;
    quote.dayKey = time.substr(0, kExpDayKeyChars);
    quote.open = float(open);
    quote.close = float(value);
    quote.high = float(high);
    quote.low = float(low);
    quote.volume = volume;
    quote.amount = amount;
    MergePeriodQuote(quote);
}

// The daily mode replaces the figures of its day, while the weekly and monthly modes add the day
// to what the stored bar holds. A quote that belongs to a new period gets its own bar.
void ViewExpUnitUI::MergePeriodQuote(const PeriodQuote& quote)
{
    if (m_bars.empty() || m_dateMode < DayMode)
        return;
    // A quote without the day's open, high or low (0) would draw the bar
    // down to 0: the value stands in for them.
    PeriodQuote q = quote;
    // The negated comparison also replaces a NaN.
    for (float* price : { &q.open, &q.high, &q.low })
        if (!(*price > 0))
            *price = q.close;
    // push_back may move the bars and leave this reference dangling, so `last` must not be used
    // once append has run.
    ChartBar& last = m_bars.back();
    auto append = [&] {
        ChartBar bar;
        bar.shortLabel = GetText(kExpTextMonthDay, q.month, q.day);
        bar.dateText = bar.dateText2 = q.date;
        bar.open = q.open;
        bar.close = q.close;
        bar.high = q.high;
        bar.low = q.low;
        bar.volume = q.volume;
        bar.amount = q.amount;
        m_bars.push_back(std::move(bar));
    };
    // The open stays that of the period's first day, and high and low can only widen.
    auto merge = [&] {
        last.shortLabel = GetText(kExpTextMonthDay, q.month, q.day);
        last.dateText = last.dateText2 = q.date;
        last.close = q.close;
        if (q.high > last.high)
            last.high = q.high;
        if (q.low < last.low)
            last.low = q.low;
        // Counted afresh from the stored part, so repeated quotes do not pile up. With 900 stored,
        // live volumes of 100 and then 130 give 1000 and then 1030. The amount works the same way,
        // with turnover as its stored part.
        last.volume = q.volume + last.rawVolume;
        last.amount = q.amount + double(last.turnover);
    };
    if (m_dateMode == DayMode) {
        // The quote covers the whole day, so for the same date its high and low replace the bar's
        // instead of widening them. The bar's open is kept.
        if (last.dateText2 != q.date) {
            append();
        } else {
            last.close = q.close;
            last.high = q.high;
            last.low = q.low;
            last.volume = q.volume;
            last.amount = q.amount;
        }
    } else if (m_dateMode == WeekMode) {
        int y = 0, m = 0, d = 0, qy = 0, qm = 0, qd = 0;
        std::sscanf(last.dateText2.c_str(), "%04d/%02d/%02d", &y, &m, &d);
        std::sscanf(q.date.c_str(), "%04d/%02d/%02d", &qy, &qm, &qd);
        // Both dates are split into numbers first because the week cannot be read from the
        // strings.
        if (WeekOfYear(y, m, d) == WeekOfYear(qy, qm, qd))
            merge();
        else
            append();
    } else if (m_dateMode == MonthMode) {
        if (last.dateText2.compare(0, kExpMonthChars, q.date, 0, kExpMonthChars) != 0)
            append();
        else if (last.dateKey != q.dayKey)
            merge();
    }
}

// A time outside the buckets changes nothing. The price goes in through TakeMinuteTick; volume and
// amount are set afterwards on the newest bar.
void ViewExpUnitUI::MergeMinuteTick(int32_t period, const std::string& date, int32_t hour, int32_t minute,
                                    int32_t second, float value, double amount, int32_t volume)
{
    const MinuteBucket bucket = MinuteBucket::For(period, hour, minute, second);
    if (!bucket.valid)
        return;
    TakeMinuteTick(date, bucket.hour, bucket.minute, value);
    // Looked up after TakeMinuteTick, so that it is the neighbour of the bar that has just taken
    // the price.
    const ChartBar* before = BarBeforeNewest();
    ChartBar& bar = m_bars.back();
    bar.volume = volume;
    // The live amount is the day's total, so the part already counted in earlier bars is taken
    // off. With a total of 9.5 and a running total of 9 in the bar before, this bar holds 0.5. The
    // first bar of a day takes the whole total.
    bar.amount = before && SameDay(*before, date) ? amount - double(before->turnover) : amount;
}

// The base class writes its texts first; in the volume view the volume line is then replaced by
// the turnover amount. Colour follows the close against the previous bar's, and without a previous
// bar it is white.
void ViewExpUnitUI::ShowBarInfo(const ChartBar& bar, const ChartBar* previous)
{
    ViewUnitUI::ShowBarInfo(bar, previous);
    if (m_indicatorKind != IndicatorVolume)
        return;
    const char* colour = "#ffffff";
    if (previous && bar.close > previous->close)
        colour = "#e13b3b";
    else if (previous && bar.close < previous->close)
        colour = "#31a931";
    WriteViewer(m_volumeViewer, { "<b>",
                                  GetText(kExpTextVolumeCaption) +
                                      GetText(kExpTextColoured, colour, GetText(kAmountText, bar.amount)),
                                  "</b>" });
}

// The base class's price and volume scales are replaced by those of the index. Only bars shown in
// the window count, so scrolling can change both axes.
void ViewExpUnitUI::ComputeScales()
{
    ViewUnitUI::ComputeScales();
    if (m_bars.empty())
        return;
    const int32_t first = ScrollPosition(), count = WindowCount();
    double largest = 0;
    float high = 0, low = kExpNoMin;
    for (int32_t i = 0; i < count; ++i) {
        // Must precede the access below: a slot without a bar has no valid index into m_bars.
        if (!SlotShown(i))
            continue;
        const ChartBar& bar = m_bars[size_t(first + i)];
        largest = std::max(largest, bar.amount);
        WidenPriceRange(bar, high, low);
    }
    m_volumeTop = indexscale::AmountTop(largest);
    // When no bar was counted, high is still 0 and low follows it, which gives ForRange a range of
    // 0 instead of a negative one.
    if (low == kExpNoMin)
        low = high;
    const indexscale::PriceAxis axis = indexscale::ForRange(low, high);
    m_priceTop = axis.top;
    m_priceBottom = axis.bottom;
    m_axisLabels.clear();
    for (int32_t i = 0; i < kExpAxisLabels; ++i) {
        char text[48];
        // Labels run from the top down in quarters of the height: 17006 and 16994 give 17006,
        // 17003, 17000, 16997 and 16994.
        std::snprintf(text, sizeof text, axis.format, double(m_priceTop - float(i) * (m_priceTop - m_priceBottom) / 4));
        m_axisLabels.emplace_back(text);
    }
    // The index tile has no funds pane, so what the base class worked out for it is cleared.
    m_fundsTop = m_fundsBottom = 0;
}

// In the volume view this draws the turnover amounts as bars; other indicators are left to the
// base class. The level lines and their labels come first, so they lie behind the bars and remain
// when no bar is visible.
void ViewExpUnitUI::PaintIndicatorPane(VisualComponent* panel)
{
    if (m_bars.empty())
        return;
    if (m_indicatorKind != IndicatorVolume) {
        ViewUnitUI::PaintIndicatorPane(panel);
        return;
    }
    panel->Canvas.SetClipRect(nullptr);
    const float h = float(panel->Height), px = float(panel->Left), py = float(panel->Top), pw = float(panel->Width);
    // At least 1, since the bar heights below are divided by it.
    const float top = float(std::max(m_volumeTop, 1));
    pane::PaneClip clip(panel);
    for (int32_t i = 0; i < 3; ++i) {
        const float y = float(int32_t(float(i) * h / 2));
        pane::LevelLine(clip.Shapes(), px, px + pw, py + y, pane::GridGrey);
        if (m_numLabel) {
            // The three labels show the top, half of it and 0: 2502, 1251 and 0.
            m_numLabel->Caption = GetText(kExpTextVolume, int32_t(float(m_volumeTop) - float(i * m_volumeTop) * 0.5f)) +
                                  GetText(kExpTextAmountUnit);
            pane::DrawLabel(m_numLabel, clip, 0, int32_t(py + y) - m_numLabel->Height / 2 - m_numLabel->Top);
        }
    }
    if (m_visibleBars <= 0)
        return;
    const int32_t first = ScrollPosition(), count = WindowCount();
    const float w = m_barWidth;
    const float labelWidth = m_dateLabel ? float(m_dateLabel->Width) : 0;
    // Starting at a full label width lets the first date in view be drawn at once.
    float spacing = labelWidth;
    for (int32_t i = 0; i < count; ++i) {
        const float c = (float(i) + 0.5f) * w;
        if (!candle::SlotVisible(c, w, pw, 0.5f))
            continue;
        const size_t index = size_t(first + i);
        const ChartBar& bar = m_bars[index];
        GLColor colour = chart_colours::kWhite;
        // The neighbour comes from the whole list, not from the window, so the leftmost visible
        // bar is coloured by the bar scrolled out before it.
        if (index > 0 && bar.close > m_bars[index - 1].close)
            colour = kExpRise;
        else if (index > 0 && bar.close < m_bars[index - 1].close)
            colour = kExpFall;
        // Clamping keeps the bar inside the pane for an amount that is negative or above the
        // scale.
        const float amount = float(std::clamp(bar.amount, 0.0, double(top)));
        // Measured from the upper edge: with a top of 2502 and a height of 100, an amount of 1251
        // starts at 50 and fills the lower half.
        const float barTop = (top - amount) * h / top;
        // The bar takes three quarters of its slot, centred, which leaves a gap between
        // neighbours.
        clip.Shapes().FillRect(px + c - 0.375f * w, py + barTop, 0.75f * w, h - barTop, colour);
        spacing += w;
        // A date is drawn only when the slots since the last one add up to more than a label's
        // width, so dates do not overlap. With labels 40 wide and slots of 8, at least six bars
        // lie between two dates: five make exactly 40, which is not enough.
        if (!bar.axisLabel.empty() && spacing > labelWidth && m_dateLabel) {
            clip.Shapes().Line(px + c, py, px + c, py + h, 1, pane::DividerGrey);
            m_dateLabel->Caption = bar.axisLabel;
            pane::DrawLabelPlaced(m_dateLabel, clip, int32_t(px + c - labelWidth / 2), int32_t(py + h));
            spacing = 0;
        }
    }
}
