// The convertible-bond analysis screen's description cards and the live
// bond quote they refresh first.
#include "screens/convertiblebond/AnalyseCBCards.h"

#include "datacenter/records/BondRecords.h"
#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/convertiblebond/AnalyseCBUI.h"
#include "screens/convertiblebond/ConvertibleBondShared.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/MyStockInfo.h"

#include <cstdio>

namespace cbcards {
namespace {

// These are ids of text table entries. The first three are used with a value to format, the later
// ones as plain words or spacing between items.
constexpr int32_t kNumber = 9;
constexpr int32_t kInteger = 16;
constexpr int32_t kPercent = 70;
constexpr int32_t kHundredMillion = 36;
constexpr int32_t kLead = 10117;
constexpr int32_t kInlineEnd = 10118;
constexpr int32_t kNoBroker = 10110;
constexpr float kParityScale = 100.0f;
// Turns the shares of a conversion into lots: 2500 shares show as 2.5.
constexpr float kSharesPerLot = 1000.0f;
// The stored issue amount is multiplied by this before FormatAmountWithUnit picks a unit for it.
constexpr double kIssueAmountUnit = 1000.0;
constexpr int kWaitingMonths = 3;
constexpr size_t kDateChars = 10;
constexpr const char* kRule = "<img src=\"hline.png\" /><br>";
constexpr const char* kHeading = "<font size=22>";

std::string T(int32_t id) { return GetText(id); }
std::string Number(double value) { return GetText(kNumber, value); }
std::string Percent(double value) { return GetText(kPercent, value); }
std::string Integer(int32_t value) { return GetText(kInteger, value); }
// The value goes into the markup as it is, so text from a table or record must pass through Text
// first.
std::string Item(int32_t label, const std::string& value) { return T(label) + ": " + value + "<br>"; }
std::string Text(const std::string& stored) { return HtmlEscape(stored); }

// The stock price as a percentage of the conversion price: 50 against 40 gives 125. A conversion
// price of zero or less gives 0 instead of a division by zero.
float Parity(float stockPrice, float conversionPrice)
{
    return conversionPrice > 0 ? stockPrice / conversionPrice * kParityScale : 0;
}

// The title card every variant begins with.
void TitleCard(std::vector<std::string>& out, const ConvertibleBondPreset& bond, float parity, float conversion,
               const CardInputs& in)
{
    const std::string lead = T(kLead);
    // The bold tag opened here stays open over all three cards; the last card of either variant
    // closes it. The fragments form one document, so their order is the order on screen.
    out.insert(out.end(), {
                              "<b>",
                              kHeading,
                              T(10126) + ": " + Text(bond.name) + "</font><br>",
                              lead,
                              T(10107) + "(Parity) " + Number(parity) + "<br>",
                              lead,
                              Item(10119, Number(in.referencePrice)),
                              lead,
                              Item(10013, Number(conversion)),
                              lead,
                              Item(10121, Number(float(bond.conversionShares) / kSharesPerLot)),
                          });
}

// Closes its own font tag, so the items that follow fall back to the normal size.
void CardStart(std::vector<std::string>& out, int32_t title)
{
    out.insert(out.end(), { "<br>", kRule, kHeading, T(title) + "</font><br>" });
}

} // namespace

float WaitingValue(const GameCenter::ConvertibleBond_ZW& record, const tm& now)
{
    float value = record.float10041;
    // Too short for a full date: there is no term to test, so the stored value stands.
    if (record.text10010.size() < kDateChars)
        return value;
    int year = 0, month = 0, day = 0;
    std::sscanf(record.text10010.c_str(), "%4d-%2d-%2d", &year, &month, &day);
    tm end {};
    AddMonthsToDate(year, month, day, kWaitingMonths, end);
    tm at = now;
    // With a date of 2024-01-15 the term ends on 2024-04-15. The very moment it ends still counts
    // as 0.
    if (SecondsBetween(at, end) <= 0)
        value = 0;
    return value;
}

// Builds the cards from the service's record, taking the conversion price from it and not from the
// bond table; the parity, and with it the premium, follow from that price.
std::vector<std::string> VariantA(const ConvertibleBondPreset& bond, const GameCenter::ConvertibleBond_ZW& record,
                                  const CardInputs& in)
{
    const float conversion = record.float10055;
    const float parity = Parity(in.stockPrice, conversion);
    // PremiumOverParity gives a fraction or nothing. A fraction of 0.04 shows as 4 percent;
    // without a live price, or without a result, the card shows 0.
    const double premium =
        in.livePrice > 0 ? cbond_row::PremiumOverParity(in.secondTrailing, parity).value_or(0) * 100 : 0;
    std::string amount;
    FormatAmountWithUnit(amount, 2, false, double(bond.issueAmount14399) * kIssueAmountUnit);
    const std::string lead = T(kLead);
    std::vector<std::string> out;
    TitleCard(out, bond, parity, conversion, in);
    CardStart(out, 10108);
    // A live price of 98.5 is shown as a number, 0 as a dash, and the default of -1 leaves the
    // line out.
    if (in.livePrice >= 0)
        out.insert(out.end(), { lead, Item(10071, in.livePrice > 0 ? Number(in.livePrice) : std::string("-")) });
    // The first text wins when it is filled, else the second stands in. The reference points into
    // the record, which outlives this call.
    const std::string& due = record.text10072.empty() ? record.text10053 : record.text10072;
    out.insert(out.end(), {
                              lead,
                              Item(10036, Number(bond.issuePrice14399)),
                              lead,
                              Item(10109, amount),
                              lead,
                              // 閉鎖期 is a figure of its own, as the lists give it.
                              Item(10041, Number(WaitingValue(record, in.now))),
                              lead,
                              Item(10012, Percent(float(premium))),
                              lead,
                              Item(10010, Text(record.text10010)),
                              lead,
                              Item(10011, Text(due)),
                              kHeading,
                              T(10040) + ": " + Integer(record.int10040) + "</font><br>",
                          });
    CardStart(out, 10123);
    out.insert(out.end(), {
                              lead,
                              Item(10124, Text(bond.startStopingConversion)),
                              lead,
                              Item(10125, Text(bond.endStopingConversion)),
                              "</b>",
                          });
    return out;
}

// Builds the cards from the bond table alone, so parity and the shown conversion price both come
// from its own conversion price.
std::vector<std::string> VariantB(const ConvertibleBondPreset& bond, const CardInputs& in)
{
    const float parity = Parity(in.stockPrice, bond.conversionPrice);
    // The premium of the bond's live price over the parity the card shows;
    // the table's rate is of the last close and stands only without one.
    const std::optional<double> live = cbond_row::PremiumOverParity(in.livePrice, parity);
    // The two sources differ in scale: the live premium is a fraction and needs the factor 100,
    // while the table's rate is already in percent.
    const double premium = live ? *live * 100 : bond.premiumRate;
    const std::string lead = T(kLead);
    std::vector<std::string> out;
    TitleCard(out, bond, parity, bond.conversionPrice, in);
    CardStart(out, 10108);
    // AppendIssueItems starts without a lead, so it is added here; AppendBidItems brings its own.
    out.push_back(lead);
    AppendIssueItems(out, bond, premium);
    CardStart(out, 10112);
    AppendBidItems(out, bond);
    return out;
}

void AppendIssueItems(std::vector<std::string>& out, const ConvertibleBondPreset& bond, double premiumRate)
{
    const std::string lead = T(kLead);
    // A lead follows each line break, while items ending in the inline end are followed by the
    // next one directly. The conversion price opens a bracket that the premium fragment after it
    // closes, so these two must stay neighbours. `premiumRate` is in percent.
    out.insert(out.end(), {
                              T(10109) + ": " + Integer(bond.amount) + T(kHundredMillion) + T(kInlineEnd),
                              (bond.issueBroker.empty() ? T(kNoBroker) : Text(bond.issueBroker)) + T(kInlineEnd),
                              "TCRI: " + Text(bond.tcri) + "<br>",
                              lead,
                              T(10063) + ": " + Integer(bond.issuePeriod) + T(kInlineEnd),
                              Item(10111, Number(bond.sellBack)),
                              lead,
                              T(10013) + ": " + Number(bond.conversionPrice) + "(",
                              T(10012) + Percent(premiumRate) + ")<br>",
                              lead,
                              Item(10010, Text(bond.listingDate)),
                              lead,
                              Item(10120, Text(bond.dismantlingDate)),
                          });
}

void AppendBidItems(std::vector<std::string>& out, const ConvertibleBondPreset& bond)
{
    out.insert(out.end(), {
                              T(kLead),
                              T(10113) + ":<br>",
                              GetText(10114, double(bond.avgBidPrice)) + "<br>",
                              GetText(10115, double(bond.maxBidPrice)) + "<br>",
                              GetText(10116, double(bond.minBidPrice)) + "<br>",
                              "</b>",
                          });
}

} // namespace cbcards

namespace {

// A milestone date of the bond table in the bars' form: "YYYY/MM/DD"
// reads as "YYYY-MM-DD".
std::string CbMilestone(const std::string& stored)
{
    std::string date = stored;
    // Only the first ten characters, the date itself, are changed. Shorter or empty text passes
    // through without an error.
    for (size_t i = 0; i < date.size() && i < 10; ++i)
        if (date[i] == '/')
            date[i] = '-';
    return date;
}

} // namespace

// Refreshes the live quote, then the bond's milestones, then the card, each step needing less of
// the screen to be present than the next. The variant is chosen last, by whether the data center
// holds a record for the bond.
void AnalyseCBUI::BuildDescriptionCards()
{
    const MyStockInfo* row = pageFrame ? pageFrame->CurrentStock() : nullptr;
    if (!row) {
        // Without the page's stock record there is nothing to price the bond against.
        ClearCard();
        return;
    }
    cbcards::CardInputs in;
    // Without a subscription or a readable quote the inputs keep their defaults, -1 and 0, which
    // the cards take as no live price.
    if (!subscribedBond.empty() && bondbars::ReadBondDayQuote(selectedBondId, bondQuote)) {
        in.livePrice = bondQuote.last;
        in.secondTrailing = bondQuote.secondTrailing;
    }
    // The cast gives null both for a key the table lacks and for a record of another type.
    const auto* bond =
        selectedBondId.empty() ? nullptr
                         : dynamic_cast<const ConvertibleBondPreset*>(ConvertibleBondPreset::Table().FindByKey(selectedBondId));
    if (!bond)
        return;
    // Set before the test for the viewer, because the chart draws its bands from these milestones
    // whether or not there is a card to fill. The pointer refers to the table's record and does
    // not own it.
    currentBond = bond;
    milestones.approvalDate = CbMilestone(bond->approvalDate);
    milestones.receiveDate = CbMilestone(bond->receiveDate);
    milestones.effectiveDate = CbMilestone(bond->effectiveDate);
    milestones.inquiryBidDateBegin = CbMilestone(bond->inquiryBidDateBegin);
    milestones.inquiryBidDateEnd = CbMilestone(bond->inquiryBidDateEnd);
    milestones.listingDate = CbMilestone(bond->listingDate);
    if (!cardViewer)
        return;
    in.stockPrice = float(row->price);
    in.referencePrice = float(row->refPrice);
    GetTaiwanNow(in.now);
    GameCenter* center = CurrentCenter();
    // The RefPtr keeps a hold on the record while the card is built from it. No data center and no
    // record for the bond both lead to variant B.
    RefPtr<GameCenter::ConvertibleBond_ZW> record =
        center ? center->zwBondOverall.FindByName(selectedBondId) : RefPtr<GameCenter::ConvertibleBond_ZW>();
    cardViewer->Document = record ? cbcards::VariantA(*bond, *record, in) : cbcards::VariantB(*bond, in);
    cardViewer->UpdateDocument(false, 0);
}
