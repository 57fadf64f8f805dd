#include "screens/report/AnalyseQMReportUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/FinancialRecords.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "screens/report/ReportRecords.h"
#include "screens/report/ReportRows.h"

#include <cmath>
#include <cstdio>

namespace report_qm {

constexpr int32_t kQmNumberText = 9;
constexpr int32_t kQmTwoDigitsText = 10;
constexpr int32_t kQmEstimateTitleText = 303;
constexpr size_t kBaseIncomeCells = 5;
constexpr int32_t kRevenuePerShare = 7;

// The latest quarter reported by each month: quarter and year offset.
constexpr int32_t kMonthQuarter[13] = { 0, 3, 3, 3, 4, 4, 1, 1, 1, 2, 2, 2, 3 };
constexpr int32_t kMonthYearOffset[13] = { 0, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0 };

void YearAndMonth(const std::string& label, int32_t& year, int32_t& month)
{
    year = month = 0;
    if (std::sscanf(label.c_str(), "%4d%2d", &year, &month) != 2)
        year = month = 0;
}

} // namespace report_qm

std::string AnalyseQMReportUI::ReportedQuarterKey(int32_t year, int32_t month)
{
    using namespace report_qm;
    // A month that cannot be read (or lies outside the year) matches nothing.
    if (month < 1 || month > 12)
        return std::string();
    return GetText(kQmTwoDigitsText, year + kMonthYearOffset[month]) + GetText(kQmTwoDigitsText, kMonthQuarter[month]);
}

void AnalyseQMReportUI::BuildKind0LeftRows()
{
    using namespace report_qm;
    AnalyseReportUI::BuildKind0LeftRows();
    GameCenter* center = CurrentCenter();
    auto* list = dynamic_cast<VCListBox*>(Control("IncomeListBox"));
    if (!center || kind0LeftRows.empty())
        return;
    const report_records::LabelIndex<GameCenter::PerformanceData> quarters(center->performance);
    const report_records::LabelIndex<GameCenter::BasicData> basics(center->basics);
    const report_records::LabelIndex<GameCenter::MonthlyRevenue> revenues(center->monthlyRevenues);
    std::vector<std::string> cells;
    for (size_t r = 0; r < kind0LeftRows.size(); ++r) {
        SeriesRow& row = kind0LeftRows[r];
        int32_t year = 0, month = 0;
        YearAndMonth(row.label, year, month);
        const GameCenter::PerformanceData* M = quarters.Find(ReportedQuarterKey(year, month));
        const GameCenter::MonthlyRevenue* R = revenues.Find(row.label.substr(0, 6));
        row.value[kRevenuePerShare] = 0;
        row.missing[kRevenuePerShare] = 1;
        if (M && R && !basics.records.empty()) {
            const GameCenter::BasicData* B = basics.Find(M->date.substr(0, 4));
            if (!B)
                B = basics.records.back().Get();
            const double shares = M->Column(33).value + M->Column(92).value + M->Column(93).value;
            const double v = double(B->cell24) * (R->cell1.value / shares);
            // No share capital gives no figure rather than an infinity.
            if (shares != 0 && std::isfinite(v)) {
                row.value[kRevenuePerShare] = v;
                row.missing[kRevenuePerShare] = 0;
            }
        }
        if (list && list->Items.size() >= (r + 1) * kBaseIncomeCells) {
            cells.insert(cells.end(), list->Items.begin() + long(r * kBaseIncomeCells),
                         list->Items.begin() + long((r + 1) * kBaseIncomeCells));
            cells.push_back("n" + GetText(kQmNumberText, row.value[kRevenuePerShare]));
        }
    }
    if (list) {
        list->Items = std::move(cells);
        list->LayoutDirty = true;
    }
}

void AnalyseQMReportUI::WriteKind0Right()
{
    using namespace report_qm;
    if (kind0RightRows.empty())
        return;
    // The ticks are spaced over the chart's own panel here.
    FitKind0RightScale("ChartPanel1");
    auto caption = [this](const char* name, const std::string& text) {
        if (auto* label = dynamic_cast<VCLabel*>(Control(name)))
            label->Caption = text;
    };
    auto figure = [](double v) {
        return v == 0 || !std::isfinite(v) ? std::string("-") : GetText(kQmNumberText, v);
    };
    const SeriesRow& newest = kind0RightRows[0];
    GameCenter* center = CurrentCenter();
    RefPtr<GameCenter::MonthlyRevenue> latest = center ? center->monthlyRevenues.At(0) : RefPtr<GameCenter::MonthlyRevenue>();
    if (latest) {
        int32_t year = 0, month = 0;
        YearAndMonth(latest->date, year, month);
        // January and February still estimate the year before.
        if (month <= 2)
            --year;
        caption("Title1Label0", GetText(kQmEstimateTitleText, year));
        caption("Data1Label0", figure(newest.value[7]));
    }
    caption("Data1Label1", figure(newest.value[6]));
}
