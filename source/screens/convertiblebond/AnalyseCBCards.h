#pragma once

#include "datacenter/GameCenter.h"

#include <ctime>
#include <string>
#include <vector>

class ConvertibleBondPreset;

// The description cards of the convertible-bond analysis screen: three HTML
// cards of one bond, from the lecturer service's overall record when the
// data center holds it (variant A) or from the bond table alone (variant B).
// Every table and record text is escaped.
namespace cbcards {

// What the cards read besides the two records.
struct CardInputs {
    float stockPrice { 0 };     // the underlying stock's last price
    float referencePrice { 0 }; // its reference price
    // The bond's live price after the session rules: -1 without a match
    // (the live-price line is left out), 0 when the session gives none.
    double livePrice { -1 };
    double secondTrailing { 0 }; // the match's second trailing price
    tm now {};                   // the Taiwan wall clock
};

// The record's key-10041 value, or 0 until three calendar months after its
// key-10010 date ("YYYY-MM-DD...") have passed at `now`; a day the target
// month lacks rolls into the next month. A date shorter than 10 characters
// keeps the stored value.
float WaitingValue(const GameCenter::ConvertibleBond_ZW& record, const tm& now);

std::vector<std::string> VariantA(const ConvertibleBondPreset& bond, const GameCenter::ConvertibleBond_ZW& record,
                                  const CardInputs& in);
std::vector<std::string> VariantB(const ConvertibleBondPreset& bond, const CardInputs& in);

// The issue items of the bond table's card, after the lead of the first:
// amount and underwriter, TCRI, issue period and put price, conversion price
// with its premium, listing and delisting dates.
void AppendIssueItems(std::vector<std::string>& out, const ConvertibleBondPreset& bond, double premiumRate);
// The bid items of the last card, after its heading, and the bold's end.
void AppendBidItems(std::vector<std::string>& out, const ConvertibleBondPreset& bond);

} // namespace cbcards
