// The band page's figures: quarters with their gaps filled, trailing
// earnings and book value, daily PER and PBR, their moving averages, the
// band levels of the chosen range and the two charts' axes.
#include "screens/analysis/AnalyseFluidUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/ChartScale.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "screens/pageframe/ViewPageframeUI.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns a stock's daily closes and quarterly figures into the rows and axes that the band charts
// draw. BuildDayRows copies both lists, then QuarterRows closes the gaps, DayRows joins each day
// to four trailing quarters, and the averages, band rows and axes follow in that order. Each stage
// reads what the one before it wrote. The value array of a FluidRow changes meaning on the way:
// earnings and book value in a quarter row, PER, EPS, close, PBR and book value in a day row, and
// five price levels in a band row.
constexpr int32_t kFluidNoDataText = 88;
constexpr int32_t kQuarterNumberText = 10;
constexpr int32_t kFirstYear = 1900;
constexpr int32_t kLastYear = 2199;
constexpr size_t kEpsColumn = 10;
constexpr size_t kBookValueColumn = 12;
// AxisOf starts its low here and its high at 0, so finding no figure leaves low above high, which
// it takes as nothing to scale.
constexpr float kNoLowYet = 999999.0f;
constexpr float kLevelCeiling = 3.0f; // levels at three times the close are not drawn

// The label has the same year-and-quarter form that DayRows reads back as a number: 2023 and 2
// give 202302.
FluidRow EmptyQuarter(int32_t year, int32_t quarter)
{
    FluidRow row;
    row.label = PrintfText("%04d%02d", int(year), int(quarter));
    return row;
}

int32_t IntOf(const std::string& text)
{
    int32_t value = 0;
    ParseIntPrefix(text, value);
    return value;
}

} // namespace

namespace fluidband {

// Splits 202403 into year 2024 and quarter 3. A result of 0 means the text is no usable period,
// and QuarterRows then fills no gap beside it. The year limits also bound how many rows one gap
// can add.
int32_t PeriodOf(const std::string& text)
{
    const int32_t p = IntOf(text);
    const int32_t year = p / 100, quarter = p % 100;
    if (year < kFirstYear || year > kLastYear || quarter < 1 || quarter > 4)
        return 0;
    return p;
}

// Expects the oldest quarter first and inserts a row for each one skipped, so that a step of one
// row is a step of one quarter. DayRows finds its window by that distance. A repeated or falling
// period inserts nothing, but its row is still added.
std::vector<FluidRow> QuarterRows(const std::vector<QuarterFigures>& oldestFirst)
{
    std::vector<FluidRow> rows;
    int32_t prev = 0;
    for (const QuarterFigures& figures : oldestFirst) {
        const int32_t p = PeriodOf(figures.period);
        if (prev > 0 && p > 0) {
            const int32_t py = prev / 100, pq = prev % 100, y = p / 100, q = p % 100;
            if (py == y) {
                for (int32_t k = pq + 1; k < q; ++k)
                    rows.push_back(EmptyQuarter(y, k));
            } else if (py < y) {
                // Three parts: the rest of the earlier year, the whole years between, then the
                // start of the later year. From 202203 to 202402 that adds 202204, 202301 to
                // 202304, and 202401.
                for (int32_t k = pq + 1; k <= 4; ++k)
                    rows.push_back(EmptyQuarter(py, k));
                for (int32_t year = py + 1; year < y; ++year)
                    for (int32_t k = 1; k <= 4; ++k)
                        rows.push_back(EmptyQuarter(year, k));
                for (int32_t k = 1; k < q; ++k)
                    rows.push_back(EmptyQuarter(y, k));
            }
        }
        FluidRow row;
        row.label = figures.period;
        row.value[0] = figures.eps;
        row.value[2] = figures.bookValue;
        rows.push_back(std::move(row));
        prev = p;
    }
    return rows;
}

// Maps a date to the latest quarter counted as known by then, with the limit days included.
// 20240510 gives quarter 4 of 2023, 20240516 gives quarter 1 of 2024, and a date up to 31 March
// still uses quarter 3 of the year before.
void PublishedQuarter(int32_t date, int32_t& quarter, int32_t& year)
{
    const int32_t y = date / 10000, md = date % 10000;
    if (md <= 331) {
        quarter = 3;
        year = y - 1;
    } else if (md <= 515) {
        quarter = 4;
        year = y - 1;
    } else if (md <= 814) {
        quarter = 1;
        year = y;
    } else if (md <= 1114) {
        quarter = 2;
        year = y;
    } else {
        quarter = 3;
        year = y;
    }
}

std::vector<FluidRow> DayRows(const std::vector<std::pair<std::string, float>>& bars,
                              const std::vector<FluidRow>& quarters)
{
    std::vector<FluidRow> days;
    if (quarters.size() < 4)
        return days;
    std::vector<TrailingFigures> trailing;
    // Each run of four rows makes one window. The size check above also keeps this unsigned
    // subtraction from wrapping.
    trailing.reserve(quarters.size() - 3);
    for (size_t i = 0; i + 3 < quarters.size(); ++i) {
        TrailingFigures t;
        for (size_t k = i; k <= i + 3; ++k)
            t.eps += quarters[k].value[0];
        // Earnings add up over the four quarters, while book value is a standing amount, so the
        // last quarter's is taken alone.
        t.bookValue = quarters[i + 3].value[2];
        trailing.push_back(t);
    }
    // The first window ends at the fourth quarter, so that quarter is index 0.
    const int32_t q0 = IntOf(quarters[3].label);
    int32_t lastQuarter = 0;
    days.reserve(bars.size());
    for (const auto& [date, close] : bars) {
        int32_t q = 0, qy = 0;
        PublishedQuarter(IntOf(date), q, qy);
        // Counts quarters from the first window's end. With q0 at 202304, the day 20240520 falls
        // to quarter 1 of 2024: 1 - 4 + 4 * 1 = 1, the second window. A negative result is a day
        // before the first window, which gets no row.
        const int64_t idx = int64_t(q) - q0 % 100 + 4 * (int64_t(qy) - q0 / 100);
        if (idx < 0)
            continue;
        // Days later than the newest window keep using that window until newer figures arrive.
        const TrailingFigures& t = trailing[size_t(std::min<int64_t>(idx, int64_t(trailing.size()) - 1))];
        FluidRow row;
        row.label = date;
        // A loss has no meaningful PER, so it is stored as 0, which the averages leave out. PBR is
        // treated the same way below.
        row.value[0] = t.eps > 0 ? close / t.eps : 0;
        row.value[1] = t.eps > 0 ? t.eps : 0;
        row.value[2] = close;
        row.value[3] = t.bookValue > 0 ? close / t.bookValue : 0;
        row.value[4] = t.bookValue > 0 ? t.bookValue : 0;
        // The caption goes on the first kept day and then on each day whose quarter number differs
        // from the day before.
        if (q != lastQuarter)
            row.quarterLabel = PrintfText("%02dQ", int(((qy % 100) + 100) % 100)) + GetText(kQuarterNumberText, q);
        lastQuarter = q;
        days.push_back(std::move(row));
    }
    return days;
}

// Averages over the positive values, not over the window length: a window of 3 holding 10, 0 and
// 20 gives 30 / 2 = 15. Rows before the first full window get 0, as does each row when the window
// is not positive.
void ComputeAverages(std::vector<FluidRow>& days, int32_t window)
{
    // Sliding sums of the positive values in the window.
    double sum[2] = { 0, 0 };
    int32_t count[2] = { 0, 0 };
    const int32_t columns[2] = { 0, 3 };
    for (size_t i = 0; i < days.size(); ++i) {
        for (int32_t c = 0; c < 2; ++c) {
            const float in = days[i].value[columns[c]];
            if (in > 0) {
                sum[c] += in;
                ++count[c];
            }
            // The row that drops out must pass the same positive test it passed on entry, or sum
            // and count would drift apart.
            if (window > 0 && i >= size_t(window)) {
                const float out = days[i - size_t(window)].value[columns[c]];
                if (out > 0) {
                    sum[c] -= out;
                    --count[c];
                }
            }
            days[i].average[c] = 0;
            if (window > 0 && i + 1 >= size_t(window) && count[c] > 0)
                days[i].average[c] = float(sum[c] / count[c]);
        }
    }
}

// Each level is the average multiple times a band factor times the day's own EPS or book value. An
// average of 20 with a factor of 1.2 and an EPS of 5 would give 120.
FluidRow BandRow(const FluidRow& day, bool pbr)
{
    FluidRow row;
    row.label = day.label;
    row.quarterLabel = day.quarterLabel;
    row.close = day.value[2];
    const float average = day.average[pbr ? 1 : 0];
    const float base = day.value[pbr ? 4 : 1];
    for (int32_t k = 0; k < 5; ++k) {
        row.multiple[k] = average * kBandFactors[k];
        row.value[k] = average * kBandFactors[k] * base;
    }
    // The middle level decides for all five. With a close of 50, a middle level of 149 is drawn
    // and one of 150 is not.
    const bool drawn = average > 0 && !(row.value[2] >= kLevelCeiling * row.close);
    for (bool& valid : row.valid)
        valid = drawn;
    return row;
}

// Takes in drawn levels and positive closes, then widens to whole steps. If the step came out as
// 10, figures from 23 to 87 would give an axis from 90 down to 20 with eight labels.
BandAxis AxisOf(const std::vector<FluidRow>& rows, int32_t height)
{
    BandAxis axis;
    float low = kNoLowYet, high = 0;
    for (const FluidRow& row : rows) {
        for (int32_t k = 0; k < 5; ++k)
            if (row.valid[k]) {
                low = std::min(low, row.value[k]);
                high = std::max(high, row.value[k]);
            }
        if (row.close > 0) {
            low = std::min(low, row.close);
            high = std::max(high, row.close);
        }
    }
    // Nothing to scale: an empty axis rather than a negative label count.
    if (low > high || !std::isfinite(low) || !std::isfinite(high) || high > 1e9f || low < -1e9f)
        return axis;
    // In 64 bits: the figures reach a billion either way, the axis past 2^31.
    const int64_t step = std::max(1, AxisStepForRange(high - low));
    const int64_t whole = step * (ClampedInt<int64_t>(high) / step + 1);
    // Integer division rounds towards zero, so a negative low needs one step more to stay inside:
    // with a step of 10, -23 gives -20 and then -30.
    int64_t under = step * (ClampedInt<int64_t>(low) / step);
    if (low < 0)
        under -= step;
    const float top = float(whole), bottom = float(under);
    axis.top = top;
    axis.bottom = bottom;
    const int64_t n = (whole - under) / step;
    if (n <= 0)
        return axis;
    const float span = top - bottom;
    for (int32_t j = 0; j <= n; ++j) {
        BandAxisLabel label;
        label.text = PrintfText("%.0f", double(top - float(j) * span / float(n)));
        label.offset = int32_t(float(height) * float(j) * (span / float(n)) / span);
        axis.labels.push_back(std::move(label));
    }
    return axis;
}

} // namespace fluidband

// Both lists are emptied together because the same index must mean the same day in each.
void AnalyseFluidUI::ClearBandRows()
{
    perRows.clear();
    pbrRows.clear();
}

void AnalyseFluidUI::BuildDayRows()
{
    dayRows.clear();
    ClearInfoViewers();
    ClearBandRows();
    GameCenter* center = CurrentCenter();
    const std::string code = owner ? owner->CurrentCode() : std::string();
    std::vector<std::pair<std::string, float>> bars;
    std::vector<fluidband::QuarterFigures> quarters;
    if (center && !code.empty()) {
        // The lists are read only while they hold this stock: a late reply
        // for the stock before never fills this one's bands. The daily list
        // runs oldest to newest; the performance list holds the newest
        // quarter first.
        {
            // The inner block releases this lock before the performance list is locked, so the two
            // are not held at once.
            const RecordList<GameCenter::CandleChartData>& list = center->dailyKLine;
            RefMutexLock lock(list.mutex());
            if (list.Key() == code) {
                const auto& records = list.Records();
                bars.reserve(records.size());
                for (const GameCenter::CandleChartData* record : records)
                    if (record)
                        bars.emplace_back(record->date, record->close);
            }
        }
        const RecordList<GameCenter::PerformanceData>& list = center->performance;
        RefMutexLock lock(list.mutex());
        if (list.Key() == code) {
            const auto& records = list.Records();
            // Walks backwards because QuarterRows needs the oldest quarter first.
            for (size_t i = records.size(); i-- > 0;) {
                fluidband::QuarterFigures figures;
                figures.period = records[i]->date;
                figures.eps = float(records[i]->Column(kEpsColumn).value);
                figures.bookValue = float(records[i]->Column(kBookValueColumn).value);
                quarters.push_back(std::move(figures));
            }
        }
    }
    if (bars.empty() || quarters.empty()) {
        SetNoDataText(kFluidNoDataText);
        return;
    }
    const std::vector<FluidRow> quarterRows = fluidband::QuarterRows(quarters);
    // Inserted quarters count here too, so 202301 and 202304 alone make the four rows needed.
    if (quarterRows.size() < 4) {
        SetNoDataText(kFluidNoDataText);
        return;
    }
    dayRows = fluidband::DayRows(bars, quarterRows);
    if (!dayRows.empty())
        ComputeAverages(averageWindow);
}

void AnalyseFluidUI::ComputeAverages(int32_t window)
{
    fluidband::ComputeAverages(dayRows, window);
    BuildBandRows();
}

void AnalyseFluidUI::BuildBandRows()
{
    ClearBandRows();
    if (dayRows.empty())
        return;
    int32_t range = -1;
    for (int32_t k = 0; k < kRanges && range < 0; ++k)
        if (m_dateButtons[k] && m_dateButtons[k]->Down)
            range = k;
    const int32_t reference = IntOf(dayRows.back().label);
    // Button k keeps the k + 1 years up to the last day: for 20240520 and the first button, days
    // after 20230520. With no button down the limit is the last day itself, which leaves no rows.
    const int32_t threshold = range < 0 ? reference : reference - 10000 * (range + 1);
    for (const FluidRow& day : dayRows) {
        // A day with either average goes into both lists to keep their indexes matched. BandRow
        // marks the levels of the missing one as not drawn.
        if (IntOf(day.label) <= threshold || !(day.average[0] > 0 || day.average[1] > 0))
            continue;
        perRows.push_back(fluidband::BandRow(day, false));
        pbrRows.push_back(fluidband::BandRow(day, true));
    }
    if (perRows.empty())
        return;
    columnStep = m_pbrPanel ? float(m_pbrPanel->Width) / float(perRows.size()) : 0;
    // The old crosshair position belongs to the former columns and scale, so it is dropped.
    crossX = crossYPer = crossYPbr = -1;
    crosshairOn = false;
    ComputeAxes();
}

void AnalyseFluidUI::ComputeAxes()
{
    perAxis = fluidband::AxisOf(perRows, m_perPanel ? m_perPanel->Height : 0);
    pbrAxis = fluidband::AxisOf(pbrRows, m_pbrPanel ? m_pbrPanel->Height : 0);
    if (perRows.empty())
        return;
    const float width = m_perPanel ? float(m_perPanel->Width) : 0;
    columnStep = width / float(perRows.size());
    // The width left for the last column. At 600 pixels and 100 rows the step is 6 and the rest is
    // 6, so the offset is 0. It turns negative only if the other columns overrun the panel.
    const float rest = width - columnStep * float(perRows.size() - 1);
    columnOffset = rest < 0 ? rest : 0;
}
