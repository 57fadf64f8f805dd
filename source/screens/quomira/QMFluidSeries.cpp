/*
 * Maps dates and quarter labels with plain integer arithmetic; the functions share no state, do
 * not call one another, and do not check that a date or label is well formed.
 */
#include "screens/quomira/QMFluidSeries.h"

namespace qm_fluid {

namespace {

constexpr int32_t kQuartersPerYear = 4;
constexpr int32_t kMonthsPerYear = 12;
constexpr int32_t kLastDayOfOlderRevenue = 10;

} // namespace

ReportQuarter ReportQuarterOf(int32_t date)
{
    const int32_t year = date / 10000;
    const int32_t mmdd = date % 10000;
    if (mmdd <= 331)
        return { year - 1, 3 };
    if (mmdd <= 515)
        return { year - 1, 4 };
    if (mmdd <= 814)
        return { year, 1 };
    if (mmdd <= 1114)
        return { year, 2 };
    return { year, 3 };
}

int32_t RevenueMonthOf(int32_t date)
{
    int32_t year = date / 10000;
    int32_t month = (date / 100) % 100 - 1;
    if (date % 100 <= kLastDayOfOlderRevenue)
        --month;
    // For 20240105 the month starts as 0, the early day takes it to -1, and adding 12 gives
    // 202311; 20240115 gives 202312.
    if (month <= 0) {
        month += kMonthsPerYear;
        --year;
    }
    return year * 100 + month;
}

std::vector<QuarterSlot> FillQuarterGaps(const std::vector<int32_t>& labels)
{
    std::vector<QuarterSlot> table;
    int32_t previous = 0;
    for (int32_t label : labels) {
        if (previous > 0) {
            // Every calendar quarter strictly between the two rows.
            int32_t year = previous / 100;
            int32_t quarter = previous % 100;
            for (;;) {
                if (++quarter > kQuartersPerYear) {
                    quarter = 1;
                    ++year;
                }
                const int32_t next = year * 100 + quarter;
                // From 202303 to 202402 the loop adds 202304 and 202401, then stops. A label that
                // repeats or goes back ends it before the first gap.
                if (next >= label)
                    break;
                table.push_back({ next, true });
            }
        }
        table.push_back({ label, false });
        previous = label;
    }
    return table;
}

} // namespace qm_fluid
