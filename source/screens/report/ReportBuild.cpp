// The report screen's build pass and the writers that fit the scales of the
// periods in view.
#include "screens/report/AnalyseReportUI.h"

#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"

#include <algorithm>

namespace report_build {

using report_scale::Fit;
using report_scale::TickFormat;

// Runs the builders that fill the screen's row vectors, then fits the axis scales and ticks of the
// selected report kind from those rows. RunKindWriters zeroes the scales of both charts and calls
// the writers of currentKind; a writer describes its axes as ScaleSpecs, and WriteScales collects
// the values in view, fits them and stores the result on the screen. The builders have to run
// before the writers, because an empty row vector makes WriteScales return at once. Scroll
// position, visible period count and period width are shared screen state that decides which rows
// count.
constexpr int32_t kQuarterRowsNoDataText = 88;

// All takes a value even when its missing flag is set, NotMissing goes by that flag, and
// BelowAbsent ignores the flag and compares the value itself with SeriesRow::kAbsentFloor.
enum class Filter { All, NotMissing, BelowAbsent };
enum class Axis { Left, Right, Extra };

// One scale of a writer: the values it collects and how it is fitted.
struct ScaleSpec {
    Axis axis;
    // Indices into SeriesRow::value and SeriesRow::missing, not the values themselves; all of them
    // share one range.
    std::vector<int> values;
    Filter filter;
    Fit fit;
    TickFormat ticks;
    // The panel whose height MakeTicks gets; null goes with TickFormat::None, where no ticks are
    // made.
    const char* basePanel;
    const char* spacingPanel; // null: the base panel
    bool fallback;
    float seed; // 0: the plain 1e9 seed
};

} // namespace report_build

using namespace report_build;

// Common start of a quarterly builder. The list and the row vectors are emptied before the data
// check, so a null return leaves no rows of an earlier run behind. `list` is set on both paths and
// is null when the control is absent or not a list box, so callers have to test it separately from
// the returned center.
GameCenter* AnalyseReportUI::BeginQuarterRows(std::initializer_list<std::vector<SeriesRow>*> series,
                                              const char* listName, VCListBox*& list)
{
    list = dynamic_cast<VCListBox*>(Control(listName));
    if (list)
        list->Items.clear();
    for (std::vector<SeriesRow>* rows : series)
        rows->clear();
    GameCenter* center = CurrentCenter();
    if (!center || center->performance.Count() == 0) {
        ShowNoData(kQuarterRowsNoDataText);
        return nullptr;
    }
    return center;
}

// Builds the rows of all kinds, whatever currentKind is; RunKindWriters then writes the selected
// kind from rows already in place. Kinds 1 and 8 have one builder where the others have a left and
// a right one.
void AnalyseReportUI::BuildAllRows()
{
    BuildKind0LeftRows();
    BuildKind0RightRows();
    BuildKind1Rows();
    BuildKind2LeftRows();
    BuildKind2RightRows();
    BuildKind3LeftRows();
    BuildKind3RightRows();
    BuildKind4LeftRows();
    BuildKind4RightRows();
    BuildKind5LeftRows();
    BuildKind5RightRows();
    BuildKind6LeftRows();
    BuildKind6RightRows();
    BuildKind7LeftRows();
    BuildKind7RightRows();
    BuildKind8Rows();
}

// -- writers

namespace report_build {

// Fits the scales of one chart over the rows in view.
void WriteScales(AnalyseReportUI& screen, const std::vector<SeriesRow>& rows, int32_t chart,
                 const std::vector<ScaleSpec>& specs)
{
    // Leaves scales and ticks as they are, so the zero scales seen in this case come from the
    // reset in RunKindWriters.
    if (rows.empty())
        return;
    const int32_t n = int32_t(rows.size());
    auto* bar = dynamic_cast<VCScrollBar*>(screen.Control(chart == 0 ? "ScrollBar0" : "ScrollBar1"));
    // Without a scroll bar the window starts at the oldest row.
    const int32_t position = bar ? bar->Position : 0;
    for (const ScaleSpec& spec : specs) {
        report_scale::Range range = spec.seed > 0 ? report_scale::Range::Seeded(spec.seed) : report_scale::Range {};
        for (int32_t i = 0; i < screen.visiblePeriods[chart]; ++i) {
            if ((float(i) + 0.5f) * screen.periodWidth[chart] < 0)
                continue;
            // Rows run newest first while slots run oldest to newest, so the index counts back
            // from the end. With 20 rows, position 8 and 12 visible periods, slot 0 reads row 11
            // and slot 11 reads row 0, the newest.
            const int32_t index = n - 1 - position - i;
            if (index < 0 || index >= n)
                continue;
            const SeriesRow& row = rows[size_t(index)];
            for (int k : spec.values) {
                if (spec.filter == Filter::NotMissing && row.missing[k])
                    continue;
                // Written as a negated less-than so that a NaN is left out as well.
                if (spec.filter == Filter::BelowAbsent && !(row.value[k] < SeriesRow::kAbsentFloor))
                    continue;
                range.Take(row.value[k]);
            }
        }
        // Extra has a scale but no tick list, so `ticks` stays null for it and both tick steps
        // below are skipped.
        float *top = nullptr, *bottom = nullptr;
        std::vector<ReportAxisTick>* ticks = nullptr;
        switch (spec.axis) {
        case Axis::Left:
            top = &screen.leftScaleMax[chart];
            bottom = &screen.leftScaleMin[chart];
            ticks = &screen.leftTicks[chart];
            break;
        case Axis::Right:
            top = &screen.rightScaleMax[chart];
            bottom = &screen.rightScaleMin[chart];
            ticks = &screen.rightTicks[chart];
            break;
        case Axis::Extra:
            top = &screen.extraScaleMax[chart];
            bottom = &screen.extraScaleMin[chart];
            break;
        }
        // Old ticks go before the fit, so an axis that cannot be fitted ends up with none. A spec
        // with TickFormat::None leaves the axis's existing ticks alone.
        if (ticks && spec.ticks != TickFormat::None)
            ticks->clear();
        *top = *bottom = 0;
        // The scale is already 0..0 here, and a failed fit leaves it so; Segment in report_paint
        // adds no line on a flat scale. The loop then goes on, as the other axes of the chart may
        // still fit.
        const report_scale::FitResult fit = report_scale::FitScale(range, spec.fit, spec.fallback);
        if (!fit.fitted)
            continue;
        *top = fit.top;
        *bottom = fit.bottom;
        if (ticks && spec.ticks != TickFormat::None) {
            VisualComponent* base = screen.Control(spec.basePanel ? spec.basePanel : "");
            // Tick positions come from the base panel, and a second height can be supplied through
            // the spacing panel. A panel that is not found counts as height 0.
            VisualComponent* spacing = spec.spacingPanel ? screen.Control(spec.spacingPanel) : base;
            *ticks = report_scale::MakeTicks(fit, spec.ticks, base ? float(base->Height) : 0.f,
                                             spacing ? float(spacing->Height) : 0.f);
        }
    }
}

// Seed for the ranges of kinds 2 left and 5 right, in place of the plain one.
constexpr float kWideSeed = 1e8f;
constexpr int32_t kListNumberText = 9;

// The list of a chart with periods to choose: rebuilt from the chosen rows on
// every run, newest first, the label then `values` values per row.
void FillValueList(AnalyseReportUI& screen, const char* name, const std::vector<SeriesRow>& rows, int values)
{
    // Cells lie in one flat sequence of values + 1 per row. With 6 values a row takes 7 cells, so
    // row 2 starts at cell 14. A missing value still pushes a "n-" cell, because dropping it would
    // shift every later cell.
    auto* list = dynamic_cast<VCListBox*>(screen.Control(name));
    if (!list)
        return;
    list->Items.clear();
    list->Items.reserve(rows.size() * size_t(values + 1));
    for (const SeriesRow& row : rows) {
        list->Items.push_back("n" + row.label);
        for (int k = 0; k < values; ++k)
            list->Items.push_back(row.missing[k] ? std::string("n-") : "n" + GetText(kListNumberText, row.value[k]));
    }
    list->LayoutDirty = true;
}

// Shorthand for a ScaleSpec with the rarely changed fields last. The parameter order differs from
// the member order, and the aggregate below is filled by position, so a member moved in ScaleSpec
// has to be moved there too.
ScaleSpec S(Axis axis, std::vector<int> values, Fit fit, TickFormat ticks, const char* panel,
            Filter filter = Filter::All, const char* spacing = nullptr, bool fallback = false, float seed = 0)
{
    return ScaleSpec { axis, std::move(values), filter, fit, ticks, panel, spacing, fallback, seed };
}

} // namespace report_build

// The reset covers both charts, so a kind that writes one chart (1 and 8) leaves the other flat
// instead of with the scales of the kind shown before. The early returns in WriteScales and
// WriteKind3Right count on it as well.
void AnalyseReportUI::RunKindWriters()
{
    for (int32_t c = 0; c < 2; ++c)
        leftScaleMax[c] = leftScaleMin[c] = rightScaleMax[c] = rightScaleMin[c] = extraScaleMax[c] =
            extraScaleMin[c] = 0;
    switch (currentKind) {
    case 0: WriteKind0Left(); WriteKind0Right(); break;
    case 1: WriteKind1Left(); break;
    case 2: WriteKind2Left(); WriteKind2Right(); break;
    case 3: WriteKind3Left(); WriteKind3Right(); break;
    case 4: WriteKind4Left(); WriteKind4Right(); break;
    case 5: WriteKind5Left(); WriteKind5Right(); break;
    case 6: WriteKind6Left(); WriteKind6Right(); break;
    case 7: WriteKind7Left(); WriteKind7Right(); break;
    case 8: WriteKind8Left(); break;
    default: break;
    }
}

// Three independent scales share chart 0: growth in percent on the left, the revenue amount on the
// right, and value 5 on the extra scale, which has no ticks. The labels read row 0, so they show
// the newest month wherever the chart is scrolled.
void AnalyseReportUI::WriteKind0Left()
{
    WriteScales(*this, kind0LeftRows, 0,
                { S(Axis::Left, { 3 }, Fit::Standard, TickFormat::Percent, "ChartPanel0"),
                  S(Axis::Right, { 0 }, Fit::ZeroIncluding, TickFormat::Unit, "ChartPanel0"),
                  S(Axis::Extra, { 5 }, Fit::Standard, TickFormat::None, nullptr) });
    WriteKind0LeftLabels();
}

// Kept apart from WriteKind0Right so that the scale can be fitted with a different spacing panel
// without rewriting the labels. Values 0 and 3 share one range and can be compared on the same
// axis.
void AnalyseReportUI::FitKind0RightScale(const char* spacingPanel)
{
    WriteScales(*this, kind0RightRows, 1,
                { S(Axis::Left, { 0, 3 }, Fit::Standard, TickFormat::Whole, "ChartPanel1", Filter::All,
                    spacingPanel) });
}

void AnalyseReportUI::WriteKind0Right()
{
    FitKind0RightScale("RChartPanel1");
    WriteKind0RightLabels();
}

// Value 2 is the sum of values 0 and 1, so taking all three lets the scale cover the total as well
// as its parts.
void AnalyseReportUI::WriteKind1Left()
{
    WriteScales(*this, kind1Rows, 0, { S(Axis::Left, { 0, 1, 2 }, Fit::Standard, TickFormat::Whole, "ChartPanel0") });
    WriteKind1Labels();
}

// The list is refilled here and not in the builder, and it holds all rows, while the scale below
// covers the periods in view.
void AnalyseReportUI::WriteKind2Left()
{
    FillValueList(*this, "LossListBox", kind2LeftRows, 6);
    WriteScales(*this, kind2LeftRows, 0,
                { S(Axis::Left, { 2, 3 }, Fit::TopKept, TickFormat::Unit, "RChartLPanel0", Filter::All, nullptr, false,
                    kWideSeed) });
}

void AnalyseReportUI::WriteKind2Right()
{
    FillValueList(*this, "ProfitListBox", kind2RightRows, 6);
    WriteScales(*this, kind2RightRows, 1,
                { S(Axis::Left, { 5 }, Fit::ZeroIncluding, TickFormat::Whole, "ChartLPanel1"),
                  S(Axis::Right, { 0, 1, 2, 3, 4 }, Fit::Standard, TickFormat::Percent, "ChartLPanel1") });
}

void AnalyseReportUI::WriteKind3Left()
{
    WriteScales(*this, kind3LeftRows, 0,
                { S(Axis::Left, { 0 }, Fit::Standard, TickFormat::Whole, "ChartLPanel0"),
                  S(Axis::Right, { 1, 2 }, Fit::Standard, TickFormat::Percent, "ChartLPanel0", Filter::BelowAbsent) });
}

// The test looks at all rows, not just the ones in view. On return the scales keep the zeros set
// by RunKindWriters, and existing ticks are not touched.
void AnalyseReportUI::WriteKind3Right()
{
    // Nothing to show until some quarter has an amount.
    if (std::none_of(kind3RightRows.begin(), kind3RightRows.end(), [](const SeriesRow& r) { return r.value[0] > 0; }))
        return;
    WriteScales(*this, kind3RightRows, 1,
                { S(Axis::Left, { 0 }, Fit::ZeroIncluding, TickFormat::Unit, "ChartLPanel1", Filter::All, nullptr,
                    true),
                  S(Axis::Right, { 1, 2, 3 }, Fit::Standard, TickFormat::Percent, "ChartLPanel1", Filter::BelowAbsent,
                    nullptr, true) });
}

void AnalyseReportUI::WriteKind4Left()
{
    WriteScales(*this, kind4LeftRows, 0,
                { S(Axis::Left, { 0, 3 }, Fit::Standard, TickFormat::Unit, "ChartLPanel0"),
                  S(Axis::Right, { 2, 5 }, Fit::Standard, TickFormat::Whole, "ChartLPanel0") });
}

// Values 0 and 4 go to the extra scale, so their size does not stretch the two axes that carry
// ticks.
void AnalyseReportUI::WriteKind4Right()
{
    WriteScales(*this, kind4RightRows, 1,
                { S(Axis::Left, { 3 }, Fit::Standard, TickFormat::Whole, "ChartLPanel1"),
                  S(Axis::Right, { 1, 2 }, Fit::Standard, TickFormat::Percent, "ChartLPanel1"),
                  S(Axis::Extra, { 0, 4 }, Fit::Standard, TickFormat::None, nullptr) });
}

// The missing flags that print "n-" in the list also keep those values out of both ranges, so an
// absent figure does not pull an axis towards its placeholder.
void AnalyseReportUI::WriteKind5Left()
{
    FillValueList(*this, "FinanceListBox", kind5LeftRows, 3);
    WriteScales(*this, kind5LeftRows, 0,
                { S(Axis::Left, { 0, 1 }, Fit::Standard, TickFormat::Percent, "ChartLPanel0", Filter::NotMissing),
                  S(Axis::Right, { 2 }, Fit::Standard, TickFormat::Whole, "ChartLPanel0", Filter::NotMissing) });
}

void AnalyseReportUI::WriteKind5Right()
{
    FillValueList(*this, "CashListBox", kind5RightRows, 4);
    WriteScales(*this, kind5RightRows, 1,
                { S(Axis::Left, { 0, 1, 2, 3 }, Fit::Standard, TickFormat::Unit, "RChartLPanel1", Filter::All, nullptr,
                    false, kWideSeed) });
}

void AnalyseReportUI::WriteKind6Left()
{
    WriteScales(*this, kind6LeftRows, 0,
                { S(Axis::Left, { 0, 1, 2 }, Fit::Standard, TickFormat::Percent, "RChartLPanel0") });
}

// Absent values are recognised by their size here and not by the missing flag.
void AnalyseReportUI::WriteKind6Right()
{
    WriteScales(*this, kind6RightRows, 1,
                { S(Axis::Left, { 0, 1 }, Fit::Standard, TickFormat::Whole, "RChartLPanel1", Filter::BelowAbsent) });
}

void AnalyseReportUI::WriteKind7Left()
{
    WriteScales(*this, kind7LeftRows, 0,
                { S(Axis::Left, { 0 }, Fit::Standard, TickFormat::Whole, "ChartLPanel0"),
                  S(Axis::Right, { 1, 2, 3, 4 }, Fit::Standard, TickFormat::Whole, "ChartLPanel0") });
}

void AnalyseReportUI::WriteKind7Right()
{
    WriteScales(*this, kind7RightRows, 1,
                { S(Axis::Left, { 0 }, Fit::Standard, TickFormat::Whole, "ChartLPanel1"),
                  S(Axis::Right, { 1, 2, 3, 4 }, Fit::Standard, TickFormat::Whole, "ChartLPanel1") });
}

// Fills the list and chart 0; no writer of this kind touches chart 1.
void AnalyseReportUI::WriteKind8Left()
{
    FillValueList(*this, "RewardListBox", kind8Rows, 3);
    WriteScales(*this, kind8Rows, 0,
                { S(Axis::Left, { 2 }, Fit::Standard, TickFormat::Whole, "ChartLPanel0"),
                  S(Axis::Right, { 0, 1 }, Fit::Standard, TickFormat::Whole, "ChartLPanel0") });
}
