// The state topics' rows from the data center of the shown stock.
#include "screens/quomira/AnalyseQMInductionUI.h"

#include "globalfunc/TaiwanTime.h"
#include "screens/quomira/QuomiraRules.h"

void AnalyseQMInductionUI::EvaluateTopicRules(SummaryTopic& topic)
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    tm now {};
    GetTaiwanNow(now);
    quomira::EvaluateStateRules(quomira::SourcesOf(*center), CurrentCode(), now, topic);
}
