// The Plen induction screen's series: daily bars joined by date with the
// institutional, indicator and partner comparison rows, the high/low marks
// with the pressure and support prices, today's bar from the quote store,
// the lower panels' series and windows, and the bar under the pointer.
#include "screens/pleninduction/AnalysePlenInductionUI.h"

#include "chart/StockInfo.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "globalfunc/TextHelpers.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/induction/InductionRecords.h"
#include "screens/pageframe/DayBarSeries.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/MyStockInfo.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int32_t kPlenCloseText = 9;
// A minute key holds year, month, day, hour and minute as 4+2+2+2+2 digits, so twelve characters
// is the shortest key that BuildMinuteSeries can cut up.
constexpr size_t kPlenMinuteKeyChars = 12;
constexpr size_t kPlenQuoteDateChars = 10;
constexpr double kPlenMillion = 1000000.0;

// A weekly or monthly list into a plain series.
void PlenBuildPeriodSeries(const RecordList<GameCenter::CandleChartData>& list, std::vector<ChartBar>& series)
{
    // The series is rebuilt from nothing, so an empty list leaves it empty and LayoutLowerPanels
    // then passes over it.
    series.clear();
    day_series::ForEachDayBar<ChartBar>(
        list, [&](const GameCenter::CandleChartData&, ChartBar& bar) { series.push_back(std::move(bar)); });
    // Indicators are computed once over the finished series, after the last bar is in.
    StockInfo::ComputeIndicators(series);
}

// Comparison values of a date from the two partner series.
struct PlenCompareMaps {
    std::unordered_map<std::string, RefPtr<GameCenter::CompareData>> compare;
    std::unordered_map<std::string, RefPtr<GameCenter::CompareData>> signal;

    // Copies the rows found for the bar's date. The two has-flags are set only on a hit, so a
    // reader can tell a missing row from a row whose values are zero. PlenCompareOne fills the
    // same fields for a single bar, and a field added here has to be added there too.
    void Apply(PlenInductionBar& bar) const
    {
        if (const GameCenter::CompareData* row = induction_records::Lookup(compare, bar.dateKey)) {
            bar.compareValue4 = row->value4;
            bar.compareValue5 = row->value5;
            bar.compareValue6 = row->value6;
            bar.hasCompareValues = true;
        }
        if (const GameCenter::CompareData* row = induction_records::Lookup(signal, bar.dateKey)) {
            bar.signalData = row->data;
            bar.hasSignalData = true;
        }
    }
};

PlenCompareMaps PlenCompares(const GameCenter& center, const std::string& code)
{
    return { induction_records::ByKey(center.compareSeries1, code),
             induction_records::ByKey(center.compareSeries2, code) };
}

// The comparison values of one bar, looked up row by row: a quote refreshes
// one bar and builds no map.
void PlenCompareOne(const GameCenter& center, const std::string& code, PlenInductionBar& bar)
{
    // FindByName is given the date alone, so the list is first asked whether it has rows for this
    // code; otherwise a row of another stock with the same date could be taken. Without a match
    // the returned pointer is empty and the bar's fields stay as they were.
    auto find = [&](const RecordList<GameCenter::CompareData>& list) {
        RefPtr<GameCenter::CompareData> row;
        if (induction_records::CountFor(list, code) > 0)
            row = list.FindByName(bar.dateKey);
        return row;
    };
    if (RefPtr<GameCenter::CompareData> row = find(center.compareSeries1)) {
        bar.compareValue4 = row->value4;
        bar.compareValue5 = row->value5;
        bar.compareValue6 = row->value6;
        bar.hasCompareValues = true;
    }
    if (RefPtr<GameCenter::CompareData> row = find(center.compareSeries2)) {
        bar.signalData = row->data;
        bar.hasSignalData = true;
    }
}

} // namespace

// Rebuilds the screen's daily series from the stored records. The order matters: records are
// joined first, then today's quote is merged, then marks, indicators, the visible window and the
// scales are worked out from the finished bars. The lower panels come last because one of them may
// show the daily series filled here.
void AnalysePlenInductionUI::BuildBarArray()
{
    bars.clear();
    std::vector<ChartBar>& daily = panelSeries[kDaily];
    daily.clear();
    GameCenter* center = CurrentCenter();
    const std::string code = CurrentCode();
    // Counted references keep the mark records alive after the list's lock is released, since they
    // are read again further down.
    std::vector<RefPtr<GameCenter::HighLow>> marks;
    if (center) {
        // Every join is a map read once per rebuild.
        const auto corporate = induction_records::ByKey(center->corporateData, code);
        const auto indicators = induction_records::ByKey(center->indicators, code);
        const PlenCompareMaps compares = PlenCompares(*center, code);
        const RecordList<GameCenter::CandleChartData>& klines = center->dailyKLine;
        // One slot more than there are records, leaving room for today's bar. The plain daily
        // series gets no such slot: UpdateRealtimeBar merges the quote into bars alone, so that
        // series ends with the last stored record.
        bars.reserve(klines.Count() + 1);
        daily.reserve(klines.Count());
        // Runs once per record, with the bar's date texts, prices and volumes already filled in by
        // ForEachDayBar. It adds this screen's own fields, and a date with no row in a map leaves
        // the matching fields at what the bar came with.
        auto join = [&](const GameCenter::CandleChartData& record, PlenInductionBar& bar) {
            const std::string& date = record.date;
            bar.screenValue1 = CheckedIntOr<int32_t>(record.cell8, 0);
            bar.screenValue2 = CheckedIntOr<int32_t>(record.cell9, 0);
            bar.amount = record.amount * kPlenMillion;
            bar.costWeight3 = record.cell42;
            if (const GameCenter::CorporateData* row = induction_records::Lookup(corporate, date)) {
                bar.screenValue6 = row->cell36;
                day_series::CopyCorporate(bar, *row);
            }
            compares.Apply(bar);
            if (const GameCenter::IndicatorData* row = induction_records::Lookup(indicators, date))
                bar.indicatorValue = row->cell32;
            // The lower panels get a plain copy because the two series receive their indicators
            // from different routines. The copy has to be made before the bar is moved into bars,
            // as its strings can't be relied on after that.
            ChartBar plain;
            plain.dateKey = bar.dateKey;
            plain.shortLabel = bar.shortLabel;
            plain.dateText = bar.dateText;
            plain.dateText2 = bar.dateText2;
            plain.open = bar.open;
            plain.high = bar.high;
            plain.low = bar.low;
            plain.close = bar.close;
            plain.rawVolume = bar.rawVolume;
            plain.volume = bar.volume;
            plain.screenValue1 = bar.screenValue1;
            plain.screenValue2 = bar.screenValue2;
            daily.push_back(std::move(plain));
            bars.push_back(std::move(bar));
        };
        day_series::ForEachDayBar<PlenInductionBar>(klines, join);
        const RecordList<GameCenter::HighLow>& list = center->disciplineHighLowMatches;
        // The key is compared and the records are copied under one lock, so the list can't change
        // to another stock between the two steps.
        RefMutexLock lock(list.mutex());
        if (list.Key() == code)
            for (GameCenter::HighLow* record : list.Records())
                marks.emplace_back(record);
    }
    // Today's bar has to be in place before the marks, indicators and window are computed, or they
    // would leave it out.
    UpdateRealtimeBar();

    // Reset outside the check for bars, so a stock without data doesn't keep the prices of the one
    // before it.
    pressurePrice = supportPrice = 0;
    if (!bars.empty()) {
        for (PlenInductionBar& bar : bars)
            bar.markLetters.clear();
        MarkTradePointBars();

        // Pressure above and support below the last price. A record without
        // a key has no type and is passed over.
        MyStockInfo* stock = pageFrame ? pageFrame->CurrentStock() : nullptr;
        // Without a stock the price counts as 0, so a positive high passes the pressure test below
        // and a positive low fails the support test.
        const double price = stock ? stock->price : 0.0;
        // The first fitting record in list order wins, not the nearest price. With a last price of
        // 100 and the highs 130 and then 110, the pressure price becomes 130 and 110 is ignored. A
        // high or low equal to the price doesn't count.
        for (const auto& record : marks) {
            if (pressurePrice > 0 && supportPrice > 0)
                break;
            if (record->text.empty())
                continue;
            if (record->text[0] == 'H' && double(record->high) > price && !(pressurePrice > 0))
                pressurePrice = record->high;
            else if (record->text[0] == 'L' && double(record->low) < price && !(supportPrice > 0))
                supportPrice = record->low;
        }

        highLowMarks.clear();
        size_t start = 0;
        // Marks are read from the back of the list while bars are searched from the last hit
        // onward, so this relies on the list being ordered newest first. A mark dated before the
        // last hit bar would not be found. The search resumes at the hit bar itself, not after it,
        // so a high and a low of the same day both land.
        for (size_t r = marks.size(); r-- > 0;) {
            const std::string& key = marks[r]->text;
            if (key.empty())
                continue;
            const char type = key[0];
            const std::string date = key.substr(1);
            for (size_t b = start; b < bars.size(); ++b) {
                PlenInductionBar& bar = bars[b];
                if (bar.dateKey != date)
                    continue;
                // Highs carry kind -1 and lows +1. A key with another letter keeps price and kind
                // at 0, but is still added to the marks and to the bar's letters.
                PlenHighLowMark mark { float(b), 0.0f, 0.0f };
                if (type == 'H') {
                    mark.price = bar.high;
                    mark.kind = -1.0f;
                } else if (type == 'L') {
                    mark.price = bar.low;
                    mark.kind = 1.0f;
                }
                highLowMarks.push_back(mark);
                bar.markLetters += type;
                start = b;
            }
        }

        ComputeBarIndicators();
        StockInfo::ComputeIndicators(daily);

        const int32_t count = int32_t(bars.size());
        // The default window is cut to the bars there are. With 200 bars and 60 visible the scroll
        // range is 0 to 140, and on a panel 600 wide each bar takes 10.
        visibleBarCount = std::min(DefaultVisibleBarCount(), count);
        barWidth = visibleBarCount > 0 && chartPanel ? float(chartPanel->Width) / float(visibleBarCount) : 0.0f;
        if (scrollBar0) {
            scrollBar0->Min = 0;
            scrollBar0->Max = std::max(0, count - visibleBarCount);
            // Without a kept position the window jumps to the newest bars. A kept position is
            // still pulled back when the new series is too short for it.
            if (!keepScrollPosition || scrollBar0->Position > scrollBar0->Max)
                scrollBar0->Position = scrollBar0->Max;
        }
        // The selected index may come from a longer series, so one past the end is dropped.
        if (cursorBar >= count)
            cursorBar = -1;
        ComputeScales();
        RefreshLatestTitle();
    }
    // Runs even when there are no daily bars, because the panels may show weekly, monthly or
    // minute series that do have data.
    LayoutLowerPanels();
}

// Merges the current quote into the daily bars and refreshes what depends on the last one. It does
// nothing without stored bars or before the opening hour. When no usable quote is found, the last
// bar's indicators and the crosshair are still brought up to date.
void AnalysePlenInductionUI::UpdateRealtimeBar()
{
    if (bars.empty() || !IsNowAtOrAfter(kOpenHour, 0))
        return;
    const std::string code = CurrentCode();
    day_series::LiveMatch match;
    if (day_series::ReadLiveMatch(code, match)) {
        // A quote without the day's range keeps the bar on its price.
        day_series::RangeOnPrice(match);
        // "yyyy/mm/dd ..." read by position; a shorter text dates nothing.
        const std::string& time = match.time;
        // For "2024/03/05 09:30:00" this reads 2024 from position 0, 3 from position 5 and 5 from
        // position 8.
        const int32_t year = DigitsAt(time, 0, 4), month = DigitsAt(time, 5, 2), day = DigitsAt(time, 8, 2);
        if (time.size() >= kPlenQuoteDateChars && year > 0) {
            const MyStockInfo* stock = pageFrame ? pageFrame->CurrentStock() : nullptr;
            day_series::MergeDay(bars, year, month, day, match, stock && stock->emerging);
            // The stored rows were joined before the merge, so the last bar has to look up its
            // comparison values again.
            if (GameCenter* center = CurrentCenter())
                PlenCompareOne(*center, code, bars.back());
        }
    }
    UpdateLastBarIndicators();
    // The bars may have moved under a pointer that stands still, so the bar below it is looked up
    // again.
    if (crosshairShown)
        HitTestCursor();
}

void AnalysePlenInductionUI::BuildWeeklySeries()
{
    if (GameCenter* center = CurrentCenter())
        PlenBuildPeriodSeries(center->weeklyKLine, panelSeries[kWeekly]);
    LayoutLowerPanels();
}

void AnalysePlenInductionUI::BuildMonthlySeries()
{
    if (GameCenter* center = CurrentCenter())
        PlenBuildPeriodSeries(center->monthlyKLine, panelSeries[kMonthly]);
    LayoutLowerPanels();
}

void AnalysePlenInductionUI::BuildMinuteSeries(int32_t period)
{
    // The position here is also the slot in panelSeries, so 15 minutes goes to slot 2. The data
    // centre keeps its own order in kMinutePeriods, which is why the period is looked up twice.
    static constexpr int32_t kPeriods[] = { 1, 5, 15, 30, 60 };
    const auto kind = std::find(std::begin(kPeriods), std::end(kPeriods), period);
    const auto slot = std::find(std::begin(GameCenter::kMinutePeriods), std::end(GameCenter::kMinutePeriods), period);
    GameCenter* center = CurrentCenter();
    if (kind == std::end(kPeriods) || slot == std::end(GameCenter::kMinutePeriods) || !center)
        return;
    std::vector<ChartBar>& series = panelSeries[size_t(kind - std::begin(kPeriods))];
    // Cleared before the code is compared, so bars of the previous stock don't stay when the list
    // belongs to another one.
    series.clear();
    const RecordList<GameCenter::MinK>& list = center->minuteBars[slot - std::begin(GameCenter::kMinutePeriods)];
    std::vector<RefPtr<GameCenter::MinK>> records;
    {
        RefMutexLock lock(list.mutex());
        if (list.Key() != CurrentCode())
            return;
        for (GameCenter::MinK* record : list.Records())
            records.emplace_back(record);
    }
    // From 15 minutes up, the axis is labelled at the first bar of each day; shorter periods are
    // labelled at each full hour.
    const bool byDay = period >= 15;
    std::string lastDay;
    series.reserve(records.size());
    for (const auto& record : records) {
        const std::string& key = record->date;
        // Shorter keys are skipped, because substr throws when its start lies past the end of the
        // text.
        if (key.size() < kPlenMinuteKeyChars)
            continue;
        // The key "202403050900" gives the short label "09:00", the date text "2024/03/05 09:00"
        // and, where one is due, the axis label "03/05 09:00".
        const std::string y = key.substr(0, 4), m = key.substr(4, 2), d = key.substr(6, 2), h = key.substr(8, 2),
                          n = key.substr(10, 2);
        ChartBar bar;
        bar.shortLabel = h + ":" + n;
        bar.dateText2 = y + "/" + m + "/" + d + " " + h + ":" + n;
        bar.open = record->open;
        bar.high = record->high;
        bar.low = record->low;
        bar.close = record->close;
        bar.rawVolume = bar.volume = record->volume;
        const std::string day = m + d;
        if (byDay ? day != lastDay : n == "00")
            bar.axisLabel = m + "/" + d + " " + h + ":" + n;
        lastDay = day;
        series.push_back(std::move(bar));
    }
    StockInfo::ComputeIndicators(series);
    LayoutLowerPanels();
}

// Gives a usable series for whatever number comes in: a panel out of range falls back to the daily
// series, and a kind out of range is clamped to the nearest slot.
std::vector<ChartBar>& AnalysePlenInductionUI::PanelSeries(int32_t panel)
{
    const int32_t kind = panel >= 0 && panel < kLowerPanels ? panelDataKind[size_t(panel)] : kDaily;
    return panelSeries[size_t(std::clamp(kind, 0, kPanelDataKinds - 1))];
}

// Puts each panel that has data back on its newest bars with the standard window, so an earlier
// zoom or scroll is lost. Every Build method that fills a series ends here.
void AnalysePlenInductionUI::LayoutLowerPanels()
{
    for (int32_t i = 0; i < kLowerPanels; ++i) {
        std::vector<ChartBar>& series = PanelSeries(i);
        // An empty series leaves the panel's window as it was, and skipping it keeps a count of
        // zero out of the division below.
        if (series.empty())
            continue;
        const int32_t count = std::min(int32_t(series.size()), kPanelWindow);
        panelBarCount[size_t(i)] = count;
        if (VCScrollBar* bar = multiScrollBars[size_t(i)]) {
            bar->Min = 0;
            bar->Max = int32_t(series.size()) - count;
            bar->Position = bar->Max;
        }
        VisualComponent* panel = mainPanels[size_t(i)];
        panelBarWidth[size_t(i)] = panel ? float(panel->Width) / float(count) : 0.0f;
        ComputePanelScales(series, i, count, panelIndicatorKind[size_t(i)], panelPriceScale[size_t(i)],
                           panelIndicatorScale[size_t(i)]);
    }
}

void AnalysePlenInductionUI::RefreshLatestTitle()
{
    if (crosshairShown || bars.empty())
        return;
    // The bar before the last is passed along with it, or null when there is only one bar.
    BuildTitles(&bars.back(), bars.size() > 1 ? &bars[bars.size() - 2] : nullptr);
}

// Finds the bar whose slot holds the pointer and selects it. A pointer to the right of the last
// slot changes nothing.
void AnalysePlenInductionUI::HitTestCursor()
{
    if (bars.empty() || visibleBarCount <= 0)
        return;
    const float x = float(cursorX);
    const float half = barWidth / 2;
    const int32_t first = FirstVisibleBar();
    for (int32_t i = 0; i < visibleBarCount; ++i) {
        const float centre = (float(i) + 0.5f) * barWidth;
        // Both comparisons are strict, so a pointer exactly on an edge fits neither slot and is
        // caught by the next test one step later. With bars 10 wide and x at 20, slots 1 and 2
        // both miss, and at i = 3 the offset becomes 2, the bar to the right of the edge.
        if (centre - half < x && x < centre + half) {
            cursorBarOffset = i;
            SelectCursorBar();
            return;
        }
        if (x < centre - half) {
            // At i = 0 the pointer is left of the chart. The offset is then -1, the bar just out
            // of view, unless the window already starts at bar 0.
            cursorBarOffset = first + i <= 0 ? 0 : i - 1;
            SelectCursorBar();
            return;
        }
    }
}

// Turns the offset in the window into an index in bars and shows that bar's close and date. An
// index outside the series leaves the earlier selection alone.
void AnalysePlenInductionUI::SelectCursorBar()
{
    const int32_t index = FirstVisibleBar() + cursorBarOffset;
    if (index < 0 || index >= int32_t(bars.size()))
        return;
    cursorBar = index;
    const PlenInductionBar& bar = bars[size_t(index)];
    // The cast gives null for a missing control as well as for one of another type, so one test
    // covers both.
    if (auto* label = dynamic_cast<VCLabel*>(yLabel))
        label->Caption = GetText(kPlenCloseText, double(bar.close));
    if (auto* label = dynamic_cast<VCLabel*>(xLabel))
        label->Caption = bar.dateText2;
    crosshairShown = true;
    // Keeps the next rebuild from moving the window back to the newest bars while a bar is
    // selected.
    keepScrollPosition = true;
}

void AnalysePlenInductionUI::OnChartPointerMoved(VisualComponent* control, int32_t x, int32_t y)
{
    if (!crosshairShown || !control)
        return;
    // The pointer position is made relative to the control, because HitTestCursor measures slots
    // from the chart's left edge.
    cursorX = x - control->Left;
    cursorY = y - control->Top;
    HitTestCursor();
}
