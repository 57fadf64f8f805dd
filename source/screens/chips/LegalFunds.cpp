/*
 * Builds the HTML summary in one pass over the first kLegalMostFunds records at most, then words
 * the month, the names and the total through numbered texts.
 */
#include "screens/chips/LegalFunds.h"

#include "engine/tables/StringPreset.h"
#include "graphics/html/HTMLGrammar.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

std::string LegalFundsSummary(const std::vector<LegalFund>& funds)
{
    int32_t month = 0;
    // Summed in 64 bits and clamped to the int32_t range further down, so large changes cannot
    // wrap round.
    int64_t sum = 0;
    float largest = -100000000.0f;
    float smallest = 100000000.0f;
    int32_t largestIndex = -1;
    int32_t smallestIndex = -1;
    const size_t count = std::min(funds.size(), kLegalMostFunds);
    for (size_t i = 0; i < count; ++i) {
        const LegalFund& fund = funds[i];
        int32_t year = 0, m = 0;
        // The month shown comes from the last record whose date parses: "202403" gives 3.
        if (std::sscanf(fund.date.c_str(), "%04d%02d", &year, &m) == 2)
            month = m;
        sum += fund.change;
        const float v = fund.changePercent;
        // Strict comparisons keep the first fund on a tie. Without a rise the index stays -1,
        // which selects the text without a name.
        if (v > largest && v > 0) {
            largest = v;
            largestIndex = int32_t(i);
        }
        if (v < smallest && v < 0) {
            smallest = v;
            smallestIndex = int32_t(i);
        }
    }
    std::string text = "<b>";
    text += largestIndex >= 0 ? GetText(1921, month, HtmlEscape(funds[size_t(largestIndex)].name)) : GetText(1922, month);
    text += "<br>";
    text += smallestIndex >= 0 ? GetText(1923, month, HtmlEscape(funds[size_t(smallestIndex)].name))
                               : GetText(1924, month);
    text += "<br>";
    const int32_t total = int32_t(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, sum)));
    if (total > 0)
        text += GetText(1925, month, total) + "<br>";
    else if (total < 0)
        text += GetText(1926, month, total) + "<br>";
    text += "</b>";
    return text;
}
