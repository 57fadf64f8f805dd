// The date rules of the valuation band series: the report in effect on a
// day, the latest published monthly revenue, and the gap quarters of the
// quarter table.
#include "screens/quomira/QMFluidSeries.h"

#include <gtest/gtest.h>

namespace {

using qm_fluid::QuarterSlot;
using qm_fluid::ReportQuarter;

TEST(QMFluidSeries, TheReportInEffectChangesAfterEachFilingDeadline)
{
    struct Case {
        int32_t date;
        ReportQuarter expected;
    };
    // The cases come in pairs around each change: 31 March still uses the third quarter of the
    // year before and 1 April its fourth. The day differs by quarter: 15 May keeps the old report,
    // while 15 August and 15 November already use the new one.
    for (const Case& c : { Case { 20240101, { 2023, 3 } }, Case { 20240331, { 2023, 3 } },
                           Case { 20240401, { 2023, 4 } }, Case { 20240515, { 2023, 4 } },
                           Case { 20240516, { 2024, 1 } }, Case { 20240814, { 2024, 1 } },
                           Case { 20240815, { 2024, 2 } }, Case { 20241114, { 2024, 2 } },
                           Case { 20241115, { 2024, 3 } }, Case { 20241231, { 2024, 3 } } }) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(qm_fluid::ReportQuarterOf(c.date), c.expected);
    }
}

TEST(QMFluidSeries, TheRevenueMonthIsTheMonthBeforeLastUpToTheTenth)
{
    struct Case {
        int32_t date;
        int32_t month;
    };
    // On 10 March the month is January and on 11 March it is February. Early January goes back
    // over the year's end, so 20240105 gives 202311 and 20240111 gives 202312.
    for (const Case& c : { Case { 20240310, 202401 }, Case { 20240311, 202402 }, Case { 20240105, 202311 },
                           Case { 20240111, 202312 }, Case { 20240210, 202312 }, Case { 20241231, 202411 } }) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(qm_fluid::RevenueMonthOf(c.date), c.month);
    }
}

TEST(QMFluidSeries, MissingQuartersBetweenReportRowsBecomeGaps)
{
    // Reduces each slot to its label and gap flag, so whole tables can be compared in order.
    auto labels = [](const std::vector<QuarterSlot>& table) {
        std::vector<std::pair<int32_t, bool>> out;
        for (const QuarterSlot& slot : table)
            out.emplace_back(slot.label, slot.gap);
        return out;
    };
    using Rows = std::vector<std::pair<int32_t, bool>>;
    // The quarter after 202204 is 202301, so the step has to carry into the next year. The rows
    // themselves keep a false flag.
    EXPECT_EQ(labels(qm_fluid::FillQuarterGaps({ 202203, 202302 })),
              (Rows { { 202203, false }, { 202204, true }, { 202301, true }, { 202302, false } }));
    // Six quarters are missing here, including the whole of 2022, so the filling must run on past
    // a single year's end.
    EXPECT_EQ(labels(qm_fluid::FillQuarterGaps({ 202102, 202301 })),
              (Rows { { 202102, false }, { 202103, true }, { 202104, true }, { 202201, true }, { 202202, true },
                      { 202203, true }, { 202204, true }, { 202301, false } }));
    EXPECT_EQ(labels(qm_fluid::FillQuarterGaps({ 202301, 202302, 202303 })),
              (Rows { { 202301, false }, { 202302, false }, { 202303, false } }));
    // Rows out of order or repeated add no gaps.
    EXPECT_EQ(labels(qm_fluid::FillQuarterGaps({ 202302, 202302, 202204 })),
              (Rows { { 202302, false }, { 202302, false }, { 202204, false } }));
}

} // namespace
