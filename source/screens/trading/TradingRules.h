#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameCenter;

// The figures and record rules of the trading screen and its dialogs, kept
// apart from the drawing so that they can be checked on their own. Main
// thread only (the data center's lists are read and written under their
// own locks).
namespace trading {

// One held stock of the holdings list.
struct HoldingRow {
    int32_t top { 0 };
    int32_t height { 0 };
    std::string code;
    std::string name;
    std::string quoteId; // the row's id on the stock feed; empty = not subscribed
    double price { 0 };
    int32_t shares { 0 };
    double value { 0 };
    double cost { 0 };
    double averageCost { 0 };
    double profit { 0 };
    double profitRate { 0 };
    // Price, value, profit and rate again from the last match price.
    void Requote(double lastPrice);
};

// One order of the order list; the cancel and change dialogs copy it.
struct OrderRow {
    int32_t top { 0 };
    int32_t height { 0 };
    std::string fn;
    std::string oid;
    int32_t side { 0 }; // 0 buy, 1 sell
    std::string symbol;
    std::string stockName;
    std::string quoteId;
    std::string exchange;
    std::string orderType;
    std::string timeInForce;
    double limitUp { 0 };
    double limitDown { 0 };
    double reference { 0 };
    double lastPrice { 0 };
    int32_t tradeType { 0 };
    double price { 0 };
    int32_t quantity { 0 }; // units on order
    int32_t filled { 0 }; // units filled
    double filledAmount { 0 };
    bool canChange { true };
    bool canCancel { true };
    bool closed { false };

    // Units still working: fills past the units on order (a reply that
    // disagrees with itself) leave none, never a negative figure.
    int32_t Unfilled() const { return quantity > filled ? quantity - filled : 0; }
};

using HoldingRows = std::vector<std::unique_ptr<HoldingRow>>;
using OrderRows = std::vector<std::unique_ptr<OrderRow>>;

// Money of `units` trading units at `price`: units x 1000 x price, worked out
// in whole hundredths of the price and 64 bits, so that 3 units at 12.35 are
// exactly 37050 and 2000 units at 1500 do not overflow. kNoAmount when the
// price is not a finite number or the amount does not fit in 64 bits.
constexpr int64_t kNoAmount = -1;
int64_t OrderAmount(int64_t units, double price);
// The amount as plain digits, "-" for kNoAmount.
std::string AmountText(int64_t units, double price);

// The highest price an order may carry: five whole digits and two decimals,
// which the request's price field and its 32-bit float keep exactly.
constexpr int64_t kMaxPriceHundredths = 9999999;

// An order as the member confirmed it. The confirm dialog shows it and
// exactly it is sent: nothing read from the entry after the dialog opened.
struct OrderTicket {
    int32_t side { 0 }; // 0 buy, 1 sell
    std::string code;
    std::string stockText; // as the dialog shows it
    std::string priceType; // "L" limit, "M" market
    std::string exchange;
    int64_t priceHundredths { 0 }; // limit orders only
    int32_t units { 0 };
    double Price() const { return double(priceHundredths) / 100; }
    bool SameEntry(const OrderTicket& other) const;
};

// The refusals of an order's figures (text ids), 0 when it may be offered.
constexpr int32_t kNoQuantityText = 1092;
constexpr int32_t kBadPriceText = 1094;
constexpr int32_t kPriceOutsideLimitsText = 1095;
constexpr int32_t kQuantityTooLargeText = 1096;
constexpr int32_t kAmountTooLargeText = 1097;

// Reads the units and, for a limit order, the price of the entry's texts into
// `ticket` and checks them: at least one unit and a count that fits; a limit
// price of plain digits with at most two decimals, above zero and at most
// kMaxPriceHundredths, inside the day's limits when they are known (both
// above zero); an amount that fits. Answers the text id of the first
// refusal, else 0.
int32_t CheckOrderEntry(const std::string& priceText, const std::string& unitsText, double limitUp,
                        double limitDown, OrderTicket& ticket);
// A 64-bit whole number as plain digits.
std::string WholeText(int64_t value);
// An order's price as the screens print it, and the text a market order
// shows in its place.
std::string PriceText(double price);
std::string MarketPriceText();

// What an edit of `inputType` keeps after taking in `typed`: digits only
// (type 2), digits and '.' (type 5); anything else, or a paste of two or
// more characters, is cut off the end again. Other input types keep all.
std::string FilterEditText(const std::string& text, const std::string& typed, int32_t inputType);

// The units to take off after one press of the change dialog's up button:
// at most the unfilled units, and on an order without fills at least one
// unit always stays.
int32_t StepUnitsUp(int32_t takeOff, int32_t onOrder, int32_t filled);
inline int32_t StepUnitsDown(int32_t takeOff) { return takeOff > 1 ? takeOff - 1 : 0; }

// The rows of the data center's inventory and order lists.
HoldingRows BuildHoldings(GameCenter& center);
OrderRows BuildOrders(GameCenter& center);
// Sum of the rows' costs and values.
void HoldingTotals(const HoldingRows& rows, double& cost, double& value);

// What one account-topic message did. Refused: the service turned down an
// order, cancel or change placed in this showing (nothing changed).
enum class AccountChange { None, Orders, Fill, Refused };

// Applies one account-topic body to the data center's lists: "RN" only for
// an order placed in this showing (its "req" acknowledged) and not yet
// listed; "RR" and "RC" appended to their order; "RF" counted once per
// "seq" and added to the stock's day figures. A body that is not JSON, has
// an "err" other than "00", or lacks a key read here changes nothing; an
// "err" on a command of this showing answers Refused with the code in
// `refusal` (when given).
AccountChange ApplyAccountMessage(GameCenter& center, const std::string& body, std::string* refusal = nullptr);

} // namespace trading
