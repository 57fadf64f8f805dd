#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One fund's holding of the stock in a month, as the fund-holdings list
// gives it: date text "YYYYMM...", holding and change (lots), holding and
// change in percent.
struct LegalFund {
    std::string date;
    std::string name;
    int32_t holding { 0 };
    int32_t change { 0 };
    float holdingPercent { 0 };
    float changePercent { 0 };
};

// The funds list reads at most this many records.
constexpr size_t kLegalMostFunds = 20;

// The bold summary above the funds list: the fund that added the most, the
// one that cut the most and the month's total change. Fund names come from
// the server and are escaped before they enter the markup.
std::string LegalFundsSummary(const std::vector<LegalFund>& funds);
