// The bond K-line induction screen's bond description: the bond's quote of
// the day for today's bar, the strategy flags and the HTML card from the
// bond table.
#include "screens/bondinduction/AnalyseCBInductionUI.h"

#include "datacenter/records/BondRecords.h"
#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/convertiblebond/AnalyseCBCards.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/MyStockInfo.h"

#include <algorithm>

namespace {

constexpr uint32_t kCardRise = 0xE13B3B;
constexpr uint32_t kCardFall = 0x31A931;
constexpr uint32_t kCardWhite = 0xFFFFFF;
constexpr int32_t kCardNumber = 9;
constexpr int32_t kCardBullet = 10117;
constexpr float kCardParityScale = 100.0f;
constexpr int32_t kCardSharesPerLot = 1000;
constexpr const char* kCardRule = "<img src=\"hline.png\" /><br>";
// Opens a font tag that the piece after it has to close, as the heading texts in CardLines do.
constexpr const char* kCardHeading = "<font size=22>";

// Label text and the record's flag, in list order.
struct CardFlag {
    int32_t label;
    bool GameCenter::ConvertibleBondStrategy::*flag;
};
// The flag numbers do not rise in step with the labels, so the pairing is fixed here alone.
// TriggerItems walks this table from top to bottom, and a new entry adds two rows to the list.
constexpr CardFlag kCardFlags[] = {
    { 10101, &GameCenter::ConvertibleBondStrategy::flag10023 },
    { 10102, &GameCenter::ConvertibleBondStrategy::flag10025 },
    { 10103, &GameCenter::ConvertibleBondStrategy::flag10027 },
    { 10104, &GameCenter::ConvertibleBondStrategy::flag10024 },
    { 10105, &GameCenter::ConvertibleBondStrategy::flag10026 },
    { 10106, &GameCenter::ConvertibleBondStrategy::flag10028 },
};

std::string T(int32_t id) { return GetText(id); }
std::string Number(float value) { return GetText(kCardNumber, value); }
// The value goes in as it is, markup included, so text from a table has to be escaped before it is
// passed.
std::string Item(int32_t label, const std::string& value) { return T(label) + ": " + value + "<br>"; }
// The card writes its days as the bond table does (2024/06/24); the strategy
// gives its stop as 2028-04-18, which the card's viewer would break at a hyphen.
std::string TableDay(std::string day)
{
    // The day is a copy, so the strategy's own text keeps its hyphens. 2028-04-18 becomes
    // 2028/04/18, and an empty text stays empty.
    std::replace(day.begin(), day.end(), '-', '/');
    return day;
}

} // namespace

namespace bondcard {

std::vector<std::string> TriggerItems(const GameCenter::ConvertibleBondStrategy& strategy)
{
    std::vector<std::string> items;
    for (const CardFlag& f : kCardFlags) {
        items.push_back(T(f.label));
        // The answer directly follows its label, so labels sit at even positions and answers at
        // odd ones.
        items.push_back(strategy.*f.flag ? kYes : kNo);
    }
    return items;
}

uint32_t FlagColour(const std::string& text)
{
    // Compares the characters, not the pointers, and only the whole text matches. Labels and
    // answers share one list, so an ordinary label falls through to white.
    if (text == kYes)
        return kCardRise;
    if (text == kNo)
        return kCardFall;
    return kCardWhite;
}

// Builds the card as fragments whose order matters: a bullet is a piece of its own placed before
// its item, and a heading's opening and closing tags lie in neighbouring pieces. The cbcards
// helpers append to the same vector, so their calls must stay between the pieces they belong to.
std::vector<std::string> CardLines(const ConvertibleBondPreset& bond, const BondCardStock& stock,
                                   const std::string& conversionStop)
{
    // A stock at 55 with a conversion price of 50 gives a parity of 110. A conversion price of 0
    // gives 0 instead of a division by zero, and so does a stock without a last price.
    const float parity = bond.conversionPrice > 0 ? stock.lastPrice / bond.conversionPrice * kCardParityScale : 0;
    const std::string bullet = T(kCardBullet);
    // Applied to the table's values only; escaping a finished item would turn its line break into
    // visible text.
    auto text = [](const std::string& value) { return HtmlEscape(value); };
    std::vector<std::string> lines {
        "<b>",
        kCardHeading,
        T(10107) + "(Parity) <font color=\"#2ea7df\">" + Number(parity) + "</font></font><br>",
        bullet,
        Item(10119, Number(stock.referencePrice)),
        bullet,
        Item(10013, Number(bond.conversionPrice)),
        bullet,
        Item(10121, Number(float(bond.conversionShares / kCardSharesPerLot))),
        kCardRule,
        kCardHeading,
        T(10108) + "</font><br>",
        bullet,
        Item(8213, text(bond.approvalDate)),
        bullet,
        Item(10006, text(bond.receiveDate)),
        bullet,
        Item(10007, text(bond.effectiveDate)),
        bullet,
        Item(10127, text(bond.inquiryBidDateBegin) + "~" + text(bond.inquiryBidDateEnd)),
        bullet,
    };
    // The bullet that ends the list above leads the first piece appended here.
    cbcards::AppendIssueItems(lines, bond, bond.premiumRate);
    lines.insert(lines.end(), {
                                  bullet,
                                  // The day conversion stops, as the bond lists give it; the
                                  // table's expiry is the maturity the bond list heads 到期日.
                                  Item(10011, text(TableDay(conversionStop))),
                                  kCardRule,
                                  kCardHeading,
                                  T(10112) + "</font><br>",
                              });
    // Comes last because the heading just inserted introduces these items.
    cbcards::AppendBidItems(lines, bond);
    return lines;
}

} // namespace bondcard

// Refreshes three things in order, each needing more than the one before: the day quote, the flag
// list and the HTML card. A bond absent from the table therefore still gets its quote and flags.
void AnalyseCBInductionUI::BuildDescriptionCards()
{
    // Without a strategy nothing is touched, so the list and the card keep what they last showed.
    if (!bondStrategy)
        return;
    // The bond's quote of the day, for today's bar.
    if (!subscribedBond.empty())
        bondbars::ReadBondDayQuote(selectedBondId, bondQuote);
    if (triggerListBox)
        triggerListBox->SetItems(bondcard::TriggerItems(*bondStrategy));

    // The cast yields null both for a key that is not found and for a row of another type, so the
    // single test below covers both.
    const auto* bond = dynamic_cast<const ConvertibleBondPreset*>(ConvertibleBondPreset::Table().FindByKey(selectedBondId));
    if (!bond || !cardViewer)
        return;
    // Stays at zero when there is no page frame or no current stock; the card is still built, with
    // a parity and reference price of 0.
    BondCardStock stock;
    if (const MyStockInfo* row = pageFrame ? pageFrame->CurrentStock() : nullptr) {
        stock.lastPrice = float(row->price);
        stock.referencePrice = float(row->refPrice);
    }
    // The document is replaced before the viewer is told to update, so that the update works on
    // the new lines.
    cardViewer->Document = bondcard::CardLines(*bond, stock, bondStrategy->text10011);
    cardViewer->UpdateDocument(false, 0);
}
