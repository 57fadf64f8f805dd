// The summary rule engine: the figures every state rule shares and the
// dispatch of the rule codes.
#include "screens/quomira/AnalyseQMInductionUI.h"

void AnalyseQMInductionUI::EvaluateTopicRules(SummaryTopic&)
{
}
