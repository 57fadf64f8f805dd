// The rows of report kinds 3, 7 and 8: capital expenditure by year and the
// contract amount by quarter, the monthly price-to-earnings and price-to-book
// ratios, and the company's value at the latest close.
#include "screens/report/AnalyseReportUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "screens/report/ReportRecords.h"
#include "screens/report/ReportRows.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace report_values {

constexpr int32_t kValuesNumberText = 9;
constexpr int32_t kValuesYearToDateText = 8100;
constexpr size_t kYearBack = 4; // the same quarter a year earlier
constexpr size_t kPriceQuarters = 4;
constexpr double kValuesDefaultPar = 10.0;

// The absent marker lies above the floor and becomes dashes. NaN fails the comparison and becomes
// dashes too.
std::string ValueOrDashes(double v)
{
    return v < SeriesRow::kAbsentFloor ? "n" + GetText(kValuesNumberText, v) : std::string("n- -");
}

// Rebuilds the text form of a ReportedQuarter result, so that it matches the `date` labels the
// indexes are keyed by; the zero padding keeps quarter 4 as "04".
std::string PerformanceKey(int32_t yearQuarter)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d", (yearQuarter / 100) % 10000, yearQuarter % 100);
    return text;
}

// A month's row of kind 7: its label and candle; the ratio is the caller's.
SeriesRow MonthRow(const GameCenter::CandleChartData& bar)
{
    // value[0] keeps its 0 until the ratio callback sets it. A bar dated "20240329" is labelled
    // "202403".
    SeriesRow row;
    row.label = bar.date.substr(0, 6);
    row.value[1] = bar.close;
    row.value[2] = bar.open;
    row.value[3] = bar.high;
    row.value[4] = bar.low;
    return row;
}

// A null list is accepted, so the chart rows are still built when there is no list box to fill.
void Push(VCListBox* list, std::initializer_list<std::string> cells)
{
    if (list)
        for (const std::string& c : cells)
            list->Items.push_back(c);
}

// The month rows of a ratio to the close, newest first, from the quarter of
// `first` on (none without it); `ratio` sets a month's value 0 and says
// whether the month has a row.
void AddMonthRatioRows(const GameCenter& center, const RefPtr<GameCenter::PerformanceData>& first,
                       std::vector<SeriesRow>& rows, VCListBox* list,
                       const std::function<bool(const GameCenter::CandleChartData&, int32_t, SeriesRow&)>& ratio)
{
    // Both sides of the later comparison are year * 100 + quarter. Without `first` the bound is 0,
    // which no real month falls below.
    const int32_t from = first ? report_rows::LeadingNumber(first->date) : 0;
    // The months run oldest to newest in the list; the rows newest first.
    const auto months = report_records::Snapshot(center.monthlyKLine);
    for (auto it = months.rbegin(); it != months.rend(); ++it) {
        const RefPtr<GameCenter::CandleChartData>& bar = *it;
        if (!bar)
            continue;
        // A month is matched with the report already due at its bar's date, not with its own
        // quarter: a bar of 20240531 uses 202401.
        const int32_t quarter = report_rows::ReportedQuarter(report_rows::LeadingNumber(bar->date));
        SeriesRow row = MonthRow(*bar);
        // The callback runs only for months within the bound. Whatever it wrote into `row` before
        // refusing is dropped with the row.
        if (quarter < from || !ratio(*bar, quarter, row))
            continue;
        rows.push_back(row);
        Push(list, { "n" + row.label,
                     row.missing[0] ? std::string("n-") : "n" + GetText(kValuesNumberText, row.value[0]),
                     "n" + GetText(kValuesNumberText, row.value[1]) });
    }
}

} // namespace report_values

using namespace report_values;

void AnalyseReportUI::BuildKind3LeftRows()
{
    VCListBox* list = nullptr;
    GameCenter* center = BeginQuarterRows({ &kind3LeftRows }, "ExpendListBox", list);
    if (!center)
        return;
    const auto years = report_records::Snapshot(center->capitalExpenditures);
    // Holds references to its records, so the plain pointers from Find stay valid while the index
    // lives.
    const report_records::LabelIndex<GameCenter::PerformanceData> quarters(center->performance);
    RefPtr<GameCenter::PerformanceData> newest = center->performance.At(0);
    for (size_t i = 0; i < years.size(); ++i) {
        if (!years[i])
            continue;
        const GameCenter::CapitalExpenditure& C = *years[i];
        // Years run newest first, so the next entry is the year before. It can be null, as
        // Snapshot keeps empty places.
        const GameCenter::CapitalExpenditure* N = i + 1 < years.size() ? years[i + 1].Get() : nullptr;
        // A year is measured against its fourth quarter: "2023" looks up "202304". The newest year
        // may not have that quarter yet and then falls back to the newest record; `newest` keeps
        // that one alive.
        const GameCenter::PerformanceData* P = quarters.Find(C.date + "04");
        if (!P && i == 0)
            P = newest.Get();
        SeriesRow row;
        row.label = i == 0 ? C.date + GetText(kValuesYearToDateText) : C.date;
        const float spent = C.cell1.value;
        // Spending is booked negative: shown as a positive amount.
        row.value[0] = double(spent / -100000.0f);
        // The negative signs cancel: -300000 after -250000 is a growth of about 20 percent. A
        // missing or zero earlier year gives the absent marker.
        row.value[1] = N && N->cell1.value != 0 ? double((spent / N->cell1.value - 1.0f) * 100.0f) : SeriesRow::kAbsent;
        const double capital = P ? P->Column(33).value : 0.0;
        // The factor of -100 turns the negative booking into a positive share: -300000 against
        // 1000000 gives 30.
        row.value[2] = capital != 0 ? double(spent) / capital * -100.0 : SeriesRow::kAbsent;
        // Starts at 1 because value[0] is divided by a constant and cannot fail on a zero divisor.
        for (int k = 1; k <= 2; ++k)
            if (!std::isfinite(row.value[k]))
                row.value[k] = SeriesRow::kAbsent;
        kind3LeftRows.push_back(row);
        Push(list, { "n" + row.label, "n" + GetText(kValuesNumberText, row.value[0]), ValueOrDashes(row.value[1]),
                     ValueOrDashes(row.value[2]) });
    }
}

void AnalyseReportUI::BuildKind3RightRows()
{
    VCListBox* list = nullptr;
    GameCenter* center = BeginQuarterRows({ &kind3RightRows }, "ContractListBox", list);
    if (!center)
        return;
    const report_records::LabelIndex<GameCenter::PerformanceSumData> sums(center->performanceSums);
    const auto quarters = report_records::Snapshot(center->performance);
    for (size_t i = 0; i < quarters.size(); ++i) {
        if (!quarters[i])
            continue;
        const GameCenter::PerformanceData& P = *quarters[i];
        // Found by position, not by label, which is why Snapshot's null places matter: dropping
        // them would shift the comparison to another quarter.
        const GameCenter::PerformanceData* Q = i + kYearBack < quarters.size() ? quarters[i + kYearBack].Get() : nullptr;
        const GameCenter::PerformanceSumData* S = sums.Find(P.date);
        const double a = P.Column(8).value;
        // Either cell being empty marks the amount, the growth and the share of column 33
        // together.
        const bool m = P.Column(8).empty || P.Column(33).empty;
        SeriesRow row;
        row.label = report_scale::QuarterLabel(P.date);
        row.value[0] = a / SeriesRow::kMoneyUnit;
        // Absent when there is no usable record four places on, while `missing` may still be
        // clear. The marker in the value and the flag are therefore separate signals.
        row.value[1] = !m && Q && Q->Column(8).value != 0 ? (a / Q->Column(8).value - 1) * 100 : SeriesRow::kAbsent;
        row.value[2] = !m && P.Column(33).value > 0 ? a / P.Column(33).value * 100 : SeriesRow::kAbsent;
        // The share of column 2 depends on the summary record alone, so it has its own flag and
        // can be present when the other three are marked missing.
        const bool revenue = S && S->Column(2) > 0;
        row.value[3] = revenue ? a / S->Column(2) * 100 : SeriesRow::kAbsent;
        for (int k = 0; k < 3; ++k)
            row.missing[k] = m ? 1 : 0;
        row.missing[3] = revenue ? 0 : 1;
        kind3RightRows.push_back(row);
        Push(list, { "n" + row.label, "n" + GetText(kValuesNumberText, row.value[0]), ValueOrDashes(row.value[1]),
                     ValueOrDashes(row.value[2]), ValueOrDashes(row.value[3]) });
    }
}

void AnalyseReportUI::BuildKind7LeftRows()
{
    VCListBox* list = nullptr;
    GameCenter* center = BeginQuarterRows({ &kind7LeftRows }, "PerListBox", list);
    if (!center)
        return;
    const size_t n = center->performance.Count();
    // Also keeps the subtraction below from wrapping, as the count is unsigned.
    if (n < kPriceQuarters)
        return;
    // The fourth record from the old end sets the first quarter with a ratio; months that map to
    // earlier quarters get no row.
    RefPtr<GameCenter::PerformanceData> threshold = center->performance.At(n - kPriceQuarters);
    const report_records::LabelIndex<GameCenter::PerformanceSumData> sums(center->performanceSums);
    AddMonthRatioRows(*center, threshold, kind7LeftRows, list, [&](const GameCenter::CandleChartData& bar,
                                                                  int32_t quarter, SeriesRow& row) {
        const GameCenter::PerformanceSumData* S = sums.Find(PerformanceKey(quarter));
        // Column 12 is the divisor below. Without it or the summary the month is left out
        // altogether, whereas a zero result further down keeps the row and marks it.
        if (!S || S->Column(12) == 0)
            return false;
        // The trailing earnings per share; none at all gives no ratio.
        const float eps = float(S->Column(14) / S->Column(12));
        // Columns 14 and 12 at 500 and 100 give 5, so a close of 100 makes a ratio of 20. A loss
        // gives a negative ratio and still counts as a value.
        if (eps != 0 && std::isfinite(bar.close / eps))
            row.value[0] = double(bar.close / eps);
        else
            row.missing[0] = 1;
        return true;
    });
}

void AnalyseReportUI::BuildKind7RightRows()
{
    VCListBox* list = nullptr;
    GameCenter* center = BeginQuarterRows({ &kind7RightRows }, "PbrListBox", list);
    if (!center)
        return;
    RefPtr<GameCenter::PerformanceData> oldest = center->performance.At(center->performance.Count() - 1);
    const report_records::LabelIndex<GameCenter::PerformanceData> quarters(center->performance);
    AddMonthRatioRows(*center, oldest, kind7RightRows, list, [&](const GameCenter::CandleChartData& bar,
                                                                int32_t quarter, SeriesRow& row) {
        // Unlike the earnings ratio, a month without a record or with a zero book value keeps its
        // row. Its ratio is 0 with `missing` clear, so the list shows a number there.
        const GameCenter::PerformanceData* P = quarters.Find(PerformanceKey(quarter));
        const float book = P ? float(P->Column(12).value) : 0.0f;
        row.value[0] = book != 0 ? double(bar.close / book) : 0.0;
        return true;
    });
}

void AnalyseReportUI::BuildKind8Rows()
{
    // Both variants are emptied before any early return, so rows of an earlier company cannot
    // remain. This method fills only the two kind8Choices lists; kind8Rows stays empty here.
    kind8Rows.clear();
    kind8Choices[0].clear();
    kind8Choices[1].clear();
    GameCenter* center = CurrentCenter();
    if (!center || center->performance.Count() == 0 || center->performanceSums.Count() == 0) {
        if (VisualComponent* label = Control("NoDataLabel"))
            label->Show();
        return;
    }
    // The latest close (the last daily bar) and the newest year's par value.
    const size_t dailyBars = center->dailyKLine.Count();
    // Daily bars run oldest to newest, so the latest is the last. Without one the price is 0 and
    // the share-price part of the value drops out.
    RefPtr<GameCenter::CandleChartData> latest = dailyBars ? center->dailyKLine.At(dailyBars - 1) : nullptr;
    const double price = latest ? double(latest->close) : 0.0;
    RefPtr<GameCenter::BasicData> basics = center->basics.At(0);
    // The par value divides below, so a zero cell is replaced by the default as well as a missing
    // record.
    const double par = basics && basics->cell24 != 0 ? double(basics->cell24) : kValuesDefaultPar;
    const auto quarters = report_records::Snapshot(center->performance);
    // The last, oldest record gets no row. Adding 1 to the index, not subtracting it from the
    // size, keeps an empty list from wrapping.
    for (size_t j = 0; j + 1 < quarters.size(); ++j) {
        if (!quarters[j])
            continue;
        const GameCenter::PerformanceData& P = *quarters[j];
        auto c = [&P](size_t column) { return P.Column(column).value; };
        SeriesRow row;
        row.label = report_scale::QuarterLabel(P.date);
        row.value[0] = (c(18) + c(90)) / SeriesRow::kMoneyUnit;
        // Column 33 over par gives the shares that the price multiplies. With 1000000, price 50,
        // par 10, and columns 34 and 35 at 200000 and 100000, the sum is 5100000, stored as 51.
        row.value[1] = (c(33) * price / par + c(34) - c(35)) / SeriesRow::kMoneyUnit;
        // value[0] is already in money units, so the two added columns are scaled before they join
        // it. A value[0] of 5 plus 100000 against 51 gives about 11.8 percent.
        row.value[2] = row.value[1] != 0 ? (row.value[0] + (c(125) + c(127)) / SeriesRow::kMoneyUnit) * 100 / row.value[1]
                                         : 0.0;
        kind8Choices[0].push_back(row);
    }
    // Joins each summary to its quarter by label, because the two lists need not line up by
    // position.
    const report_records::LabelIndex<GameCenter::PerformanceData> byLabel(center->performance);
    const auto sums = report_records::Snapshot(center->performanceSums);
    for (size_t i = 0; i + 1 < sums.size(); ++i) {
        if (!sums[i])
            continue;
        const GameCenter::PerformanceSumData& S = *sums[i];
        // A summary without the quarter's own record has no value to show.
        const GameCenter::PerformanceData* R = byLabel.Find(S.date);
        if (!R)
            continue;
        SeriesRow row;
        row.label = report_scale::QuarterLabel(S.date);
        row.value[0] = (S.Column(7) + S.Column(31)) / SeriesRow::kMoneyUnit;
        // The same value as in the first variant, but only column 11 comes from the summary;
        // columns 34 and 35 are read from the quarter's own record.
        row.value[1] = (S.Column(11) * price / par + R->Column(34).value - R->Column(35).value) / SeriesRow::kMoneyUnit;
        row.value[2] = row.value[1] != 0
                           ? (row.value[0] + (S.Column(65) + S.Column(67)) / SeriesRow::kMoneyUnit) * 100 / row.value[1]
                           : 0.0;
        kind8Choices[1].push_back(row);
    }
}
