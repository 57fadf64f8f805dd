#pragma once

#include "screens/report/AnalyseReportUI.h"

// The report screen of the quantitative product: the same kinds, chain and
// charts, with revenue per share in the monthly revenue list and the year's
// estimate of earnings per share under the right chart of kind 0. Made by a
// page frame, kept as a plain pointer. Main thread only.
class AnalyseQMReportUI : public AnalyseReportUI {
public:
    explicit AnalyseQMReportUI(ViewPageframeUI* host) : AnalyseReportUI(host, "AnalyseQMReportUI") { }

    std::string ClassName() const override { return "AnalyseQMReportUI"; }
    UI* New() const override { return new AnalyseQMReportUI(hostPageFrame); }
    std::string LayoutFileName() const override { return "analyseqmreportui.xml"; }

    void BuildKind0LeftRows() override;
    void WriteKind0Right() override;

    // The performance label of the latest quarter reported by month `month`
    // of `year` ("YYYYQQ"); empty for a month outside 1 to 12.
    static std::string ReportedQuarterKey(int32_t year, int32_t month);
};
