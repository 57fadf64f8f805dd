// The quarterly rows of report kinds 2, 4, 5 and 6: income amounts and
// margins, inventory and receivables with their turnovers, returns and cash
// flows, debt ratios and the net value per share. Every quarter walk, the
// trailing four-quarter rows, the year-to-date row and the year rows follow
// one set of period rules.
#include "screens/report/AnalyseReportUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCListBox.h"
#include "screens/report/ReportRecords.h"
#include "screens/report/ReportRows.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace report_quarters {

using report_records::LabelIndex;
using report_records::Snapshot;
using PerfRecord = GameCenter::PerformanceData;
using SumRecord = GameCenter::PerformanceSumData;
using BasicRecord = GameCenter::BasicData;
using DailyBar = GameCenter::CandleChartData;

constexpr int32_t kQuartersNoDataText = 88;
constexpr int32_t kQuartersNumberText = 9;
constexpr int32_t kQuartersYearToDateText = 8100;
// Windows start only where a full four records remain, so fewer than four quarters give no
// trailing rows and six give three.
constexpr size_t kWindowQuarters = 4;
// The divisor for sums kept in float. Sums kept in double divide by SeriesRow::kMoneyUnit, so the
// two must stay equal or rows of one table would differ in scale.
constexpr float kMoneyUnitF = 100000.0f;
constexpr double kDaysInYear = 365.0;
constexpr double kQuartersInYear = 4.0;
// Earnings per share at or below this price nothing.
constexpr double kLeastEps = 0.0005;

using Quarters = std::vector<RefPtr<PerfRecord>>;

// Returns the stored number even when the column is marked empty, so a caller that cares must also
// ask Empty.
double Cell(const PerfRecord& p, size_t column) { return p.Column(column).value; }
bool Empty(const PerfRecord& p, size_t column) { return p.Column(column).empty; }
float CellF(const PerfRecord& p, size_t column) { return float(p.Column(column).value); }

std::string Label(const std::string& performanceLabel) { return report_scale::QuarterLabel(performanceLabel); }

void Set(SeriesRow& row, int k, double value, bool missing)
{
    // The value is stored even when the cell is missing; readers have to look at the flag first.
    row.value[k] = value;
    row.missing[k] = missing ? 1 : 0;
}

// A quotient, or a missing value when the divisor is 0 or the result is not
// a number: no row, list or scale ever holds an infinity.
void SetQuotient(SeriesRow& row, int k, double numerator, double divisor, double factor = 1.0)
{
    // For example 50 over 200 with factor 100 gives 25. The numerator may itself come from an
    // empty column, which this cannot see, so callers add that flag afterwards.
    const double v = divisor != 0 ? numerator / divisor * factor : 0.0;
    if (divisor == 0 || !std::isfinite(v))
        Set(row, k, 0.0, true);
    else
        Set(row, k, v, false);
}

// The four quarters of the window at i that the list still holds.
template<typename Fn>
void ForWindow(const Quarters& p, size_t i, Fn&& fn)
{
    // A null record is skipped without drawing in a fifth quarter, so a window can hold fewer than
    // four records.
    for (size_t j = i; j < i + kWindowQuarters && j < p.size(); ++j)
        if (p[j])
            fn(*p[j]);
}

// The year-to-date row needs a trailing set whose newest quarter is not a
// fourth quarter.
bool WantsYearToDate(const std::vector<SeriesRow>& trailing)
{
    // A label opens with its quarter digit. A trailing row that ends in a fourth quarter already
    // covers the whole year, so a year-to-date row would only repeat the year row.
    return !trailing.empty() && !(trailing[0].label.size() >= 1 && trailing[0].label[0] == '4');
}

// Double sums of `columns` over the newest year's quarters (P(0), P(1), ...
// while present and of the year of P(0)); a flag stays set only when every
// summed quarter lacks its column.
struct YearSums {
    std::string year;
    // Parallel to the `columns` argument: entry k belongs to columns[k], and so does missing[k].
    std::vector<double> sums;
    std::vector<uint8_t> missing;
};

YearSums SumNewestYear(const Quarters& p, const std::vector<size_t>& columns)
{
    YearSums out;
    out.sums.assign(columns.size(), 0.0);
    // Every flag starts as missing and is cleared by the first quarter that has the column, so an
    // empty list leaves all of them set.
    out.missing.assign(columns.size(), 1);
    if (p.empty() || !p[0])
        return out;
    out.year = p[0]->date.substr(0, 4);
    // Relies on the list running from newest to oldest: the walk ends at the first null record or
    // the first date of another year, and later quarters are not looked at.
    for (size_t i = 0; i < p.size() && p[i] && p[i]->date.compare(0, 4, out.year) == 0; ++i)
        for (size_t k = 0; k < columns.size(); ++k) {
            out.sums[k] += Cell(*p[i], columns[k]);
            // One filled quarter is enough to make the sum count as present, unlike the trailing
            // sums of kind 5, where one empty quarter marks the whole sum missing.
            if (!Empty(*p[i], columns[k]))
                out.missing[k] = 0;
        }
    return out;
}

std::string YearToDateLabel(const YearSums& sums) { return sums.year + GetText(kQuartersYearToDateText); }

// Copies of the trailing rows of fourth quarters, labelled with their year.
void AppendYearRows(const std::vector<SeriesRow>& trailing, bool madeYearToDate, std::vector<SeriesRow>& out)
{
    // When a year-to-date row was made, row 0 is known not to be a fourth quarter, so starting at
    // 1 loses nothing. With trailing rows of quarters 2, 1, 4, 3, 2, 1, 4, rows 2 and 6 are
    // copied.
    for (size_t r = madeYearToDate ? 1 : 0; r < trailing.size(); ++r)
        if (!trailing[r].label.empty() && trailing[r].label[0] == '4') {
            // Works on a copy because the trailing rows keep their quarter labels for their own
            // choice.
            SeriesRow copy = trailing[r];
            copy.label = report_rows::YearLabel(trailing[r].label);
            out.push_back(copy);
        }
}

std::string ValueCell(const SeriesRow& row, int k)
{
    // The flag wins over the value, so a number left in a missing cell is not printed.
    return row.missing[k] ? std::string("n-") : "n" + GetText(kQuartersNumberText, row.value[k]);
}

void AppendCells(VCListBox* list, const SeriesRow& row, std::initializer_list<int> values)
{
    // Without a list control the rows are still built; only the text cells are left out.
    if (!list)
        return;
    // Items is one flat run of cells: the label, then one cell for each index in `values`. Rows of
    // one list must therefore pass the same number of indexes, and their order is the order of the
    // cells.
    list->Items.push_back("n" + row.label);
    for (int k : values)
        list->Items.push_back(ValueCell(row, k));
}

// The par value of the year of `label`, else of the oldest year; false when
// the company basics are not there at all (nothing is guessed then).
bool ParValue(const LabelIndex<BasicRecord>& basics, const std::string& label, double& par)
{
    if (basics.records.empty())
        return false;
    // Basics are looked up by year, the first four characters of the label.
    const BasicRecord* b = basics.Find(label.substr(0, 4));
    if (!b)
        b = basics.records.back().Get();
    par = double(b->cell24);
    // A par value of 0 counts as not there, so a caller may divide by `par` once this returns
    // true.
    return par != 0;
}

// The daily bars as the price figure reads them: the close of every date and
// the first and last dates held.
struct DailyCloses {
    explicit DailyCloses(const RecordList<DailyBar>& list)
    {
        for (const RefPtr<DailyBar>& bar : Snapshot(list)) {
            if (!bar)
                continue;
            const int32_t d = report_rows::LeadingNumber(bar->date);
            // emplace keeps the first close met for a date; a second bar with the same date
            // changes nothing.
            closes.emplace(bar->date, bar->close);
            // Zero stands for "no bar yet". Both ends are compared for each bar, so the list may
            // come in any order.
            if (first == 0 || d < first)
                first = d;
            if (d > last)
                last = d;
        }
    }
    // The close of the first trading day from `yyyymmdd` on, never looking
    // past the last bar; false when there is none.
    bool FirstCloseFrom(int32_t yyyymmdd, float& close) const
    {
        std::tm day = report_rows::DateOfNumber(yyyymmdd);
        // A day of month of 0 marks a number that could not be turned into a date.
        if (day.tm_mday == 0)
            return false;
        for (;;) {
            // std::tm counts years from 1900 and months from 0, so year 121, month 2, day 5
            // becomes 20210305.
            const int32_t d = (day.tm_year + 1900) * 10000 + (day.tm_mon + 1) * 100 + day.tm_mday;
            // This bound ends the walk. With no bars `last` is 0, so the first pass already
            // returns false.
            if (d > last)
                return false;
            char text[16];
            // The key has to match the bar's date text character for character, hence the zero
            // padding; the remainders hold it to eight digits.
            std::snprintf(text, sizeof text, "%04d%02d%02d", (day.tm_year + 1900) % 10000, (day.tm_mon + 1) % 100,
                          day.tm_mday % 100);
            auto it = closes.find(text);
            if (it != closes.end()) {
                close = it->second;
                return true;
            }
            // Days without a bar, such as weekends and holidays, are stepped over one at a time.
            AddDays(day, 1.0f);
        }
    }
    std::unordered_map<std::string, float> closes;
    int32_t first { 0 }, last { 0 };
};

// The price-to-earnings ratio at the first trading day of the quarter's
// report window, over the growth figure `g`.
void PriceFigure(SeriesRow& row, const std::string& performanceLabel, const DailyCloses& daily, bool absent,
                 double eps, float g)
{
    // Slot 2 starts as a present 0, which is what stays when the price-to-earnings ratio is not
    // positive.
    Set(row, 2, 0.0, false);
    int32_t from = 0, to = 0;
    // A window that opens before the first bar is still accepted if it ends on or after it. With
    // bars from 20200301 and a window from 20200215 to 20200331, the search walks on to the first
    // bar.
    if (!report_rows::ReportWindow(performanceLabel, from, to) || from > daily.last
        || (from < daily.first && to < daily.first)) {
        row.missing[2] = 1;
        return;
    }
    float close = 0;
    // Written as a negated comparison so that a NaN is refused along with losses and tiny
    // earnings.
    if (!daily.FirstCloseFrom(from, close) || absent || !(eps > kLeastEps)) {
        row.missing[2] = 1;
        return;
    }
    // For example a close of 60 over earnings of 4 gives 15, and a growth figure of 10 then gives
    // 1.5.
    const float x = close / float(eps);
    if (!(x > 0))
        return;
    // A growth figure of 0 would divide by zero, so the cell is missing; a negative one passes and
    // gives a negative result.
    if (g == 0) {
        row.missing[2] = 1;
        return;
    }
    row.value[2] = double(x / g);
}

// One row a quarter of the amounts in `columns` (in money units), each
// marked missing where its record has no value.
void AppendQuarterAmounts(std::vector<SeriesRow>& rows, const Quarters& p, const size_t* columns, int count)
{
    for (const RefPtr<PerfRecord>& q : p) {
        if (!q)
            continue;
        SeriesRow row;
        row.label = Label(q->date);
        // columns[k] fills slot k, so the order of the array decides the order of the row, and
        // `count` must not exceed the slots of SeriesRow.
        for (int k = 0; k < count; ++k)
            Set(row, k, Cell(*q, columns[k]) / SeriesRow::kMoneyUnit, Empty(*q, columns[k]));
        rows.push_back(row);
    }
}

} // namespace report_quarters

using namespace report_quarters;

void AnalyseReportUI::BuildKind2LeftRows()
{
    // Choice 0 takes single quarters, choice 1 trailing four-quarter sums, and choice 2 the
    // year-to-date row followed by the year rows.
    std::vector<SeriesRow>* choices = kind2LeftChoices;
    VCListBox* list = nullptr;
    GameCenter* center =
        BeginQuarterRows({ &kind2LeftRows, &choices[0], &choices[1], &choices[2] }, "", list);
    if (!center)
        return;
    // The same six columns, in the same order, are passed to SumNewestYear below; change both
    // together or the year-to-date row will not line up with the others.
    static const size_t columns[6] = { 13, 14, 15, 16, 17, 47 };
    const Quarters p = Snapshot(center->performance);
    AppendQuarterAmounts(choices[0], p, columns, 6);
    for (size_t i = 0; i + kWindowQuarters <= p.size(); ++i) {
        if (!p[i])
            continue;
        float sums[6] = {};
        ForWindow(p, i, [&](const PerfRecord& q) {
            for (int k = 0; k < 6; ++k)
                sums[k] += CellF(q, columns[k]);
        });
        SeriesRow row;
        row.label = Label(p[i]->date);
        for (int k = 0; k < 6; ++k)
            row.value[k] = double(sums[k] / kMoneyUnitF);
        choices[1].push_back(row);
    }
    // Decided once, after choice 1 is complete, because AppendYearRows needs the same answer to
    // know whether to pass over row 0.
    const bool yearToDate = WantsYearToDate(choices[1]);
    if (yearToDate) {
        const YearSums y = SumNewestYear(p, { 13, 14, 15, 16, 17, 47 });
        SeriesRow row;
        row.label = YearToDateLabel(y);
        for (int k = 0; k < 6; ++k)
            Set(row, k, y.sums[size_t(k)] / SeriesRow::kMoneyUnit, y.missing[size_t(k)] != 0);
        // Goes in before the year rows so that choice 2 also runs from newest to oldest.
        choices[2].push_back(row);
    }
    AppendYearRows(choices[1], yearToDate, choices[2]);
}

void AnalyseReportUI::BuildKind2RightRows()
{
    std::vector<SeriesRow>* choices = kind2RightChoices;
    VCListBox* list = nullptr;
    GameCenter* center =
        BeginQuarterRows({ &kind2RightRows, &choices[0], &choices[1], &choices[2] }, "", list);
    if (!center)
        return;
    const Quarters p = Snapshot(center->performance);
    for (const RefPtr<PerfRecord>& q : p) {
        if (!q)
            continue;
        SeriesRow row;
        row.label = Label(q->date);
        // Columns 25 to 28 go to slots 0 to 3.
        for (int k = 0; k < 4; ++k)
            Set(row, k, double(CellF(*q, size_t(25 + k))), Empty(*q, size_t(25 + k)));
        // The margin needs revenue above 0: 12 over 80 gives 15 percent, while zero or negative
        // revenue gives a missing cell.
        if (!Empty(*q, 47) && !Empty(*q, 13) && Cell(*q, 13) > 0)
            Set(row, 4, double(float(Cell(*q, 47) / Cell(*q, 13) * 100.0)), false);
        else
            Set(row, 4, 0.0, true);
        Set(row, 5, double(CellF(*q, 10)), Empty(*q, 10));
        choices[0].push_back(row);
    }
    // The trailing rows come from the summary records here, not from adding up four quarters,
    // because ratios cannot be summed.
    const std::vector<RefPtr<SumRecord>> sums = Snapshot(center->performanceSums);
    for (const RefPtr<SumRecord>& s : sums) {
        if (!s)
            continue;
        SeriesRow row;
        row.label = Label(s->date);
        for (int k = 0; k < 4; ++k)
            SetQuotient(row, k, s->Column(size_t(3 + k)), s->Column(2), 100.0);
        SetQuotient(row, 4, s->Column(14), s->Column(2), 100.0);
        // Slot 5 is an amount per share, so it takes no factor of 100.
        SetQuotient(row, 5, s->Column(14), s->Column(12));
        choices[1].push_back(row);
    }
    const bool yearToDate = WantsYearToDate(choices[1]);
    if (yearToDate) {
        // Column 47 is listed twice, once for the margin in slot 4 and once for earnings per share
        // in slot 5; the last entry, column 13, is the revenue divisor.
        const YearSums y = SumNewestYear(p, { 14, 15, 16, 17, 47, 47, 13 });
        const double revenue = y.sums[6];
        SeriesRow row;
        row.label = YearToDateLabel(y);
        for (int k = 0; k < 5; ++k) {
            SetQuotient(row, k, y.sums[size_t(k)], revenue, 100.0);
            // Must follow SetQuotient, which writes the flag afresh and knows only about the
            // divisor.
            if (y.missing[size_t(k)])
                row.missing[k] = 1;
        }
        const LabelIndex<SumRecord> byLabel(center->performanceSums);
        // Without a summary record for the newest quarter the divisor below becomes 0, and the
        // cell comes out missing.
        const SumRecord* s0 = p.empty() || !p[0] ? nullptr : byLabel.Find(p[0]->date);
        // Earnings per share need the share count of the newest quarter.
        SetQuotient(row, 5, y.sums[5], s0 ? s0->Column(12) : 0.0);
        choices[2].push_back(row);
    }
    AppendYearRows(choices[1], yearToDate, choices[2]);
}

void AnalyseReportUI::BuildKind4LeftRows()
{
    VCListBox* list = nullptr;
    GameCenter* center = BeginQuarterRows({ &kind4LeftRows }, "StockListBox", list);
    if (!center)
        return;
    const Quarters p = Snapshot(center->performance);
    const LabelIndex<SumRecord> sums(center->performanceSums);
    // Each row also reads the next older record for its average balance, so the oldest quarter
    // gets no row of its own.
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        if (!p[i] || !p[i + 1])
            continue;
        const PerfRecord& P = *p[i];
        const PerfRecord& Q = *p[i + 1];
        // Twice the average balance. With revenue 300 and balances 100 and 140 the average is 120,
        // the turnover 300 / 120 * 4 = 10, and the day count 365 / 10 = 36.5.
        const double s38 = Cell(P, 38) + Cell(Q, 38);
        const double s39 = Cell(P, 39) + Cell(Q, 39);
        SeriesRow row;
        row.label = Label(P.date);
        Set(row, 0, Cell(P, 38) / SeriesRow::kMoneyUnit, Empty(P, 38));
        // Turnovers annualise a quarter's flow over the average of two
        // quarter-end balances; the day counts divide a year by them.
        if (s38 != 0)
            Set(row, 1, Cell(P, 13) / (s38 * 0.5) * kQuartersInYear, false);
        else
            Set(row, 1, Cell(P, 13), true);
        // A turnover of 0 would make the day count infinite. The missing cell keeps the raw flow
        // as its value, hidden by the flag.
        if (s38 != 0 && row.value[1] != 0)
            Set(row, 2, kDaysInYear / row.value[1], false);
        else
            Set(row, 2, Cell(P, 13), true);
        Set(row, 3, Cell(P, 39) / SeriesRow::kMoneyUnit, Empty(P, 39));
        if (s39 != 0)
            Set(row, 4, Cell(P, 48) / (s39 * 0.5) * kQuartersInYear, false);
        else
            Set(row, 4, Cell(P, 48), true);
        if (s39 != 0 && row.value[4] != 0)
            Set(row, 5, kDaysInYear / row.value[4], false);
        else
            Set(row, 5, Cell(P, 48), true);
        // Inventory over the year's revenue: the four-quarter sum when the
        // summary has it, else the quarter's revenue taken four times.
        const SumRecord* s = sums.Find(P.date);
        // For example inventory 50 with no summary and a quarter's revenue of 100 gives 50 / 400 =
        // 0.125.
        if (s && s->Column(2) > 0)
            SetQuotient(row, 6, Cell(P, 39), s->Column(2));
        else
            SetQuotient(row, 6, Cell(P, 39), Cell(P, 13) * kQuartersInYear);
        // Set after the quotient, which would otherwise clear it; an empty inventory or revenue
        // column marks the cell missing even when the summary supplied the divisor.
        if (Empty(P, 39) || Empty(P, 13))
            row.missing[6] = 1;
        kind4LeftRows.push_back(row);
    }
    for (const SeriesRow& row : kind4LeftRows)
        AppendCells(list, row, { 0, 1, 2, 3, 4, 5, 6 });
}

void AnalyseReportUI::BuildKind4RightRows()
{
    VCListBox* list = nullptr;
    GameCenter* center = BeginQuarterRows({ &kind4RightRows }, "ManageListBox", list);
    if (!center)
        return;
    const Quarters p = Snapshot(center->performance);
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        if (!p[i] || !p[i + 1])
            continue;
        const PerfRecord& P = *p[i];
        const PerfRecord& Q = *p[i + 1];
        const double s39 = Cell(P, 39) + Cell(Q, 39);
        SeriesRow row;
        row.label = Label(P.date);
        Set(row, 0, Cell(P, 13) / SeriesRow::kMoneyUnit, Empty(P, 13));
        Set(row, 1, Cell(P, 41), Empty(P, 41));
        // A placeholder: the growth needs the balance of the following, older row, which does not
        // exist yet, so a second pass fills it.
        Set(row, 2, 0.0, Empty(P, 38));
        if (s39 > 0)
            Set(row, 3, Cell(P, 48) / (s39 * 0.5) * kQuartersInYear, Empty(P, 48));
        else
            Set(row, 3, 0.0, true);
        Set(row, 4, Cell(P, 38) / SeriesRow::kMoneyUnit, Empty(P, 38));
        kind4RightRows.push_back(row);
    }
    // The growth of each quarter's balance over the quarter before.
    for (size_t r = 0; r + 1 < kind4RightRows.size(); ++r) {
        SeriesRow& row = kind4RightRows[r];
        // Slot 4 of the older row, already in money units. The unit cancels out: 120 after 100
        // gives 20 percent.
        const double d = kind4RightRows[r + 1].value[4];
        if (d > 0)
            row.value[2] = (row.value[4] - d) * 100.0 / d;
        else
            row.missing[2] = 1;
    }
    // The list is written only after the growth pass, or it would show the placeholders. The
    // balance in slot 4 is placed ahead of its growth in slot 2.
    for (const SeriesRow& row : kind4RightRows)
        AppendCells(list, row, { 0, 1, 4, 2, 3 });
}

void AnalyseReportUI::BuildKind5LeftRows()
{
    std::vector<SeriesRow>* choices = kind5LeftChoices;
    // All four row sets are emptied before the data check, so an early return leaves no rows of an
    // earlier build behind.
    kind5LeftRows.clear();
    for (int c = 0; c < 3; ++c)
        choices[c].clear();
    GameCenter* center = CurrentCenter();
    // This table needs daily bars as well as quarter records, since its third figure is built on a
    // closing price.
    if (!center || center->performance.Count() == 0 || center->dailyKLine.Count() == 0) {
        ShowNoData(kQuartersNoDataText);
        return;
    }
    const Quarters p = Snapshot(center->performance);
    const LabelIndex<BasicRecord> basics(center->basics);
    const DailyCloses daily(center->dailyKLine);
    for (size_t i = 0; i + kWindowQuarters <= p.size(); ++i) {
        if (!p[i])
            continue;
        const PerfRecord& P = *p[i];
        double par = 0;
        const bool hasPar = ParValue(basics, P.date, par);
        // Share capital over par value: 500 with a par of 10 gives 50 shares. Without a par value
        // the count stays 0 and the price figure is marked absent.
        const double shares = hasPar ? Cell(P, 33) / par : 0.0;
        float e = 0, g = 0;
        bool absent = !hasPar || shares == 0;
        ForWindow(p, i, [&](const PerfRecord& q) {
            e += CellF(q, 47);
            g += CellF(q, 22);
            // One empty quarter in the window is enough to make the price figure missing, though
            // the sums go on.
            absent = absent || Empty(q, 47) || Empty(q, 22);
        });
        const double eps = shares != 0 ? double(float(double(e) / shares)) : 0.0;
        SeriesRow row;
        row.label = Label(P.date);
        // Slots 0 and 1 show the single quarter, while the price figure in slot 2 rests on
        // four-quarter sums.
        Set(row, 0, double(CellF(P, 23)), Empty(P, 23));
        Set(row, 1, double(CellF(P, 22)), Empty(P, 22));
        PriceFigure(row, P.date, daily, absent, eps, g);
        choices[0].push_back(row);
    }
    // A copy, so it has to follow the loop that fills choice 0.
    kind5LeftRows = choices[0];
    for (size_t j = 0; j + kWindowQuarters <= p.size(); ++j) {
        if (!p[j])
            continue;
        float s23 = 0, s22 = 0, s10 = 0;
        bool empty23 = false, empty22 = false, empty10 = false;
        ForWindow(p, j, [&](const PerfRecord& q) {
            s23 += CellF(q, 23);
            s22 += CellF(q, 22);
            s10 += CellF(q, 10);
            empty23 = empty23 || Empty(q, 23);
            empty22 = empty22 || Empty(q, 22);
            empty10 = empty10 || Empty(q, 10);
        });
        SeriesRow row;
        row.label = Label(p[j]->date);
        Set(row, 0, double(s23), empty23);
        Set(row, 1, double(s22), empty22);
        // Earnings per share are the sum of column 10 here, so this pass needs neither a par value
        // nor a share count.
        PriceFigure(row, p[j]->date, daily, empty22 || empty10, double(s10), s22);
        choices[1].push_back(row);
    }
    // No year-to-date row is made for this table, so the search for fourth quarters starts at row
    // 0.
    AppendYearRows(choices[1], false, choices[2]);
}

void AnalyseReportUI::BuildKind5RightRows()
{
    std::vector<SeriesRow>* choices = kind5RightChoices;
    VCListBox* list = nullptr;
    GameCenter* center =
        BeginQuarterRows({ &kind5RightRows, &choices[0], &choices[1], &choices[2] }, "CashListBox", list);
    if (!center)
        return;
    // Slot order, not column order; the list given to SumNewestYear below has to match it.
    static const size_t columns[4] = { 21, 18, 19, 20 };
    const Quarters p = Snapshot(center->performance);
    AppendQuarterAmounts(choices[0], p, columns, 4);
    for (size_t i = 0; i + kWindowQuarters <= p.size(); ++i) {
        if (!p[i])
            continue;
        float sums[4] = {};
        bool empty[4] = {};
        ForWindow(p, i, [&](const PerfRecord& q) {
            for (int k = 0; k < 4; ++k) {
                sums[k] += CellF(q, columns[k]);
                // A trailing sum with any empty quarter would be understated, so the flag is set
                // by the first one and stays set.
                empty[k] = empty[k] || Empty(q, columns[k]);
            }
        });
        SeriesRow row;
        row.label = Label(p[i]->date);
        for (int k = 0; k < 4; ++k)
            Set(row, k, double(sums[k] / kMoneyUnitF), empty[k]);
        choices[1].push_back(row);
    }
    const bool yearToDate = WantsYearToDate(choices[1]);
    if (yearToDate) {
        const YearSums y = SumNewestYear(p, { 21, 18, 19, 20 });
        SeriesRow row;
        row.label = YearToDateLabel(y);
        for (int k = 0; k < 4; ++k)
            Set(row, k, y.sums[size_t(k)] / SeriesRow::kMoneyUnit, y.missing[size_t(k)] != 0);
        choices[2].push_back(row);
    }
    AppendYearRows(choices[1], yearToDate, choices[2]);
}

void AnalyseReportUI::BuildKind6LeftRows()
{
    VCListBox* list = nullptr;
    GameCenter* center = BeginQuarterRows({ &kind6LeftRows }, "DebtsListBox", list);
    if (!center)
        return;
    for (const RefPtr<PerfRecord>& q : Snapshot(center->performance)) {
        if (!q)
            continue;
        SeriesRow row;
        row.label = Label(q->date);
        for (int k = 0; k < 3; ++k)
            Set(row, k, double(CellF(*q, size_t(29 + k))), Empty(*q, size_t(29 + k)));
        kind6LeftRows.push_back(row);
        // Nothing in these rows depends on a neighbour, so each can be written to the list at
        // once.
        AppendCells(list, row, { 0, 1, 2 });
    }
}

void AnalyseReportUI::BuildKind6RightRows()
{
    VCListBox* list = nullptr;
    GameCenter* center = BeginQuarterRows({ &kind6RightRows }, "NetvalueListBox", list);
    if (!center)
        return;
    const LabelIndex<BasicRecord> basics(center->basics);
    for (const RefPtr<PerfRecord>& q : Snapshot(center->performance)) {
        if (!q)
            continue;
        const PerfRecord& P = *q;
        SeriesRow row;
        row.label = Label(P.date);
        // With no share capital both figures take the kAbsent marker value in place of a number.
        const bool capital = Cell(P, 33) != 0;
        Set(row, 0, capital ? Cell(P, 12) : SeriesRow::kAbsent, Empty(P, 12));
        // Equity less the listed items, over the share count (share capital
        // over the par value); without a par value nothing is computed.
        Set(row, 1, SeriesRow::kAbsent, false);
        double par = 0;
        const double capitalSum = Cell(P, 33) + Cell(P, 92) + Cell(P, 93);
        // ParValue is asked last and fills `par` only here; the divisor has been checked for 0 by
        // then.
        if (capital && capitalSum != 0 && ParValue(basics, P.date, par)) {
            const double rest = Cell(P, 45) - Cell(P, 38) - Cell(P, 54) - Cell(P, 39) - Cell(P, 40) - Cell(P, 43)
                                - Cell(P, 44) - Cell(P, 91);
            // The same as dividing by the share count: par 10, capital 500 and a remainder of 1500
            // give 10 * 3 = 30, as do 1500 over 50 shares.
            const double v = par * (rest / capitalSum);
            if (std::isfinite(v))
                row.value[1] = v;
        }
        kind6RightRows.push_back(row);
        if (list) {
            list->Items.push_back("n" + row.label);
            // Absence is read from the value here, not from the flag as AppendCells does, so
            // kAbsent must lie below kAbsentFloor.
            for (int k = 0; k < 2; ++k)
                list->Items.push_back(row.value[k] < SeriesRow::kAbsentFloor ? "n" + GetText(kQuartersNumberText, row.value[k])
                                                                             : std::string("n- -"));
        }
    }
}
