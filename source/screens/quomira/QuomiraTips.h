#pragma once

#include "screens/quomira/QuomiraRules.h"

#include <ctime>
#include <string>

struct SummaryTopic;

// The tips' rule chain: each rule code of a tip topic appends one sentence
// and one mark ("1" rising, "2" falling, "-" none) read from the data
// center's report series. Tip rule n and state rule n are different rules.
// Main thread.
namespace quomira {

// "1" when current is above previous, "2" when below, "-" otherwise (equal
// or not comparable).
template<typename T>
const char* TrendMark(T current, T previous)
{
    return current > previous ? "1" : current < previous ? "2" : "-";
}

// Whether the stock's industry counts as the one the dividend average of
// tip rule 69 takes stock dividends for: the stock table's industry holds the
// keyword, or the keyword is empty; false without a stock-table record.
bool IndustryMatches(bool inTable, const std::string& industryName, const std::string& keyword);

// Runs every tip rule of the topic in order (numbers without a tip rule add
// nothing).
void EvaluateTipChain(const RuleSources& sources, const RecordList<GameCenter::ShareHolder>& holders,
                      const std::string& code, bool industryMatch, const tm& taiwanNow, SummaryTopic& topic);

} // namespace quomira
