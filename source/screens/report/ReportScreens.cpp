/*
 * Ties three screen names to functions that construct the matching screen for a given
 * ViewPageframeUI. The lambdas capture nothing and hand each new screen over as a raw pointer,
 * keeping no reference of their own.
 */
#include "screens/report/ReportScreens.h"

#include "screens/pageframe/AnalysisScreens.h"
#include "screens/report/AnalyseFinanceUI.h"
#include "screens/report/AnalyseQMReportUI.h"
#include "screens/report/AnalyseReportUI.h"

void RegisterReportScreens()
{
    RegisterAnalysisScreenMaker("AnalyseReportUI",
                                [](ViewPageframeUI* owner) -> CustomUI* { return new AnalyseReportUI(owner); });
    RegisterAnalysisScreenMaker("AnalyseQMReportUI",
                                [](ViewPageframeUI* owner) -> CustomUI* { return new AnalyseQMReportUI(owner); });
    RegisterAnalysisScreenMaker("AnalyseFinanceUI",
                                [](ViewPageframeUI* owner) -> CustomUI* { return new AnalyseFinanceUI(owner); });
}
