// The induction screen's daily bars: the data center's candles joined by
// date with the institutional and indicator rows, the high/low marks, the
// resistance and support, and the newest bar from the quote store.
#include "screens/induction/AnalyseInductionUI.h"
#include "screens/induction/InductionRecords.h"

#include "chart/StockInfo.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "globalfunc/TextHelpers.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/pageframe/DayBarSeries.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/MyStockInfo.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace {

// Hour and minute 0 go to the clock check in MergeRealtimeBar, so from 9:00 on a quote may be
// merged into the series.
constexpr int32_t kInductionOpenHour = 9;
constexpr double kInductionMillion = 1000000.0;
constexpr int kInductionDateFields = 3;

} // namespace

// The series starts over from empty, then the live quote goes in before FinishBars, so that
// indicators, marks and window cover the final set of bars. Without a data center bars stays
// empty, and both later calls return early.
void AnalyseInductionUI::RebuildBars()
{
    bars.clear();
    GameCenter* center = CurrentCenter();
    const std::string code = pageFrame ? pageFrame->CurrentCode() : std::string();
    if (center) {
        // Both row sets are keyed once per rebuild, so the callback can look up a candle's date
        // instead of scanning the lists for it.
        const auto corporate = induction_records::ByKey(center->corporateData, code);
        const auto indicators = induction_records::ByKey(center->indicators, code);
        const RecordList<GameCenter::CandleChartData>& klines = center->dailyKLine;
        // One slot more than the candles leaves room for a bar of today.
        bars.reserve(klines.Count() + 1);
        day_series::ForEachDayBar<InductionChartBar>(
            klines, [&](const GameCenter::CandleChartData& record, InductionChartBar& bar) {
                // The record's amount is scaled up by a million: 2.5 is stored as 2500000.
                bar.amount = record.amount * kInductionMillion;
                bar.costWeight3 = record.cell42;
                // A candle without a row for its date is still added; its institutional fields
                // just keep their initial values.
                if (const GameCenter::CorporateData* row = induction_records::Lookup(corporate, record.date))
                    day_series::CopyCorporate(bar, *row);
                if (const GameCenter::IndicatorData* row = induction_records::Lookup(indicators, record.date))
                    bar.indicatorValue = row->cell6;
                bars.push_back(std::move(bar));
            });
    }
    MergeRealtimeBar();
    // Without a stock the price is 0, so an H mark with a positive high can still give a
    // resistance, while an L mark needs a low below 0.
    FinishBars(pageFrame && pageFrame->CurrentStock() ? pageFrame->CurrentStock()->price : 0.0);
}

// The first fitting mark in list order wins, not the nearest one. With latest 100 and marks H 120,
// H 110, L 95, L 90, resistance is 120 and support 95. A mark equal to latest fits neither side,
// and 0 means that none was found.
void AnalyseInductionUI::PickResistanceSupport(const std::vector<HighLowRecord>& marks, double latest,
                                               float& resistance, float& support)
{
    resistance = support = 0;
    for (const auto& record : marks) {
        if (resistance > 0 && support > 0)
            break;
        const char type = record.name.empty() ? '\0' : record.name[0];
        if (type == 'H' && double(record.high) > latest) {
            if (!(resistance > 0))
                resistance = record.high;
        } else if (type == 'L' && double(record.low) < latest) {
            if (!(support > 0))
                support = record.low;
        }
    }
}

// Resistance and support against `latest`, the high/low marks, the
// indicators and the window of the freshly built bars.
void AnalyseInductionUI::FinishBars(double latest)
{
    resistance = support = 0;
    highLowMarks.clear();
    // An empty series leaves the window and scales as they were; just the marks and the two levels
    // are cleared.
    if (bars.empty())
        return;

    if (GameCenter* center = CurrentCenter()) {
        const double price = latest;
        std::vector<HighLowRecord> marks;
        {
            const RecordList<GameCenter::HighLow>& list = center->highLowBySymbol;
            // The lock covers the copying alone; the matching below works on the copies.
            RefMutexLock lock(list.mutex());
            for (GameCenter::HighLow* record : list.Records())
                marks.push_back({ record->text, record->high, record->low });
        }
        PickResistanceSupport(marks, price, resistance, support);
        size_t start = 0;
        // The marks are walked from last to first, and start moves up to the bar last matched. A
        // mark dated before that bar is no longer found, so this relies on the list holding newer
        // marks first.
        for (size_t r = marks.size(); r-- > 0;) {
            const std::string& key = marks[r].name;
            if (key.empty())
                continue;
            // The first letter is the type and the whole rest must equal the bar's dateKey: "Habc"
            // gives type "H" and date "abc".
            const std::string date = key.substr(1), type = key.substr(0, 1);
            for (size_t b = start; b < bars.size(); ++b) {
                InductionChartBar& bar = bars[b];
                if (bar.dateKey != date)
                    continue;
                float markPrice = 0, direction = 0;
                if (type == "H") {
                    markPrice = bar.high;
                    direction = -1.0f;
                } else if (type == "L") {
                    markPrice = bar.low;
                    direction = 1.0f;
                }
                // A letter other than H or L still gets a mark, with price and direction 0, and is
                // added to the bar's letters.
                highLowMarks.push_back({ float(b), markPrice, direction });
                bar.markLetters += type;
                start = b;
            }
        }
    }

    ComputeAllIndicators();

    // The window comes before the scales and the legend, which belong to the bars it shows.
    day_series::OpenWindow(int32_t(bars.size()), VisibleBarLimit(), ChartWidth(), m_scrollBar0, windowPinned,
                           visibleCount, barWidth);
    ComputeScales();
    ShowLastBarLegend();
}

// True means that the last bar's indicators were computed again, even if no quote was merged;
// false means that nothing was touched.
bool AnalyseInductionUI::MergeRealtimeBar()
{
    if (bars.empty() || !IsNowAtOrAfter(kInductionOpenHour, 0))
        return false;
    day_series::LiveMatch match;
    if (day_series::ReadLiveMatch(pageFrame ? pageFrame->CurrentCode() : std::string(), match)) {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        // sscanf stops at the first mismatch: "09:30:00" yields one field, as a colon stands where
        // the slash is expected, and is turned down below. A date without a clock time yields
        // three and passes.
        const int fields = std::sscanf(match.time.c_str(), "%04d/%02d/%02d %02d:%02d:%02d", &year, &month, &day, &hour,
                                       &minute, &second);
        // A time without its date would key a bar with zeros: nothing is merged.
        const MyStockInfo* stock = pageFrame ? pageFrame->CurrentStock() : nullptr;
        if (fields >= kInductionDateFields && year > 0)
            day_series::MergeDay(bars, year, month, day, match, stock && stock->emerging);
    }
    // The indicators come first, so the cursor is placed on a bar whose values are current.
    ComputeLastBarIndicators();
    if (cursorMode)
        PlaceCursor();
    return true;
}
