#pragma once

// Date rules of the valuation band series: which financial report is in
// effect on a trading day, which monthly revenue is the latest published,
// and the quarter table with its gap quarters. Pure functions.

#include <cstdint>
#include <vector>

namespace qm_fluid {

// A report quarter: year and quarter 1..4.
struct ReportQuarter {
    int32_t year { 0 };
    int32_t quarter { 0 };
    bool operator==(const ReportQuarter& other) const { return year == other.year && quarter == other.quarter; }
};

// The latest quarterly report in effect on `date` (yyyymmdd): up to 31 March
// the previous year's third quarter, to 15 May its fourth, to 14 August the
// year's first, to 14 November its second, then its third.
ReportQuarter ReportQuarterOf(int32_t date);

// The latest published monthly revenue on `date` (yyyymmdd) as yyyymm: the
// month before last up to the 10th, else the month before.
int32_t RevenueMonthOf(int32_t date);

// One row of the quarter table: its label (year x 100 + quarter) and
// whether it stands for a quarter the reply left out.
struct QuarterSlot {
    int32_t label { 0 };
    bool gap { false };
};

// The table of report rows labelled `labels` (oldest first), with a gap
// slot for every calendar quarter missing between two rows. A label that
// does not follow the one before adds no gap.
std::vector<QuarterSlot> FillQuarterGaps(const std::vector<int32_t>& labels);

} // namespace qm_fluid
