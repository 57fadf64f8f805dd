/*
 * Turns the account records in GameCenter into rows for holdings and orders, checks what is typed
 * into an order entry, and applies account messages to those same records. ApplyAccountMessage
 * stores requests and fills, and the change it reports tells the caller what kind of message it
 * was; BuildOrders and BuildHoldings then derive new rows from the stored records, so the rows
 * hold no state that must be kept in step. Prices are checked and multiplied as whole hundredths,
 * which keeps binary fractions out of comparisons and amounts. Record lists are walked under their
 * own mutex.
 */
#include "screens/trading/TradingRules.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/OrderRecords.h"
#include "datacenter/records/RecordParse.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/tables/StringPreset.h"

#include <cmath>
#include <cstdio>

namespace trading {

namespace {

constexpr int64_t kHundredths = 100;
constexpr int32_t kDigitsOnly = 2;
constexpr int32_t kDigitsAndPoint = 5;

// Tests only that the keys exist; their values may still be empty.
bool TradingKeysPresent(DataNode& node, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        if (!node.FindChild(key))
            return false;
    return true;
}

bool IsChangeOrCancel(const std::string& fn) { return fn == "C" || fn == "RC"; }

} // namespace

// Works everything out from shares and cost, so repeated calls don't add up errors: 1000 shares
// that cost 50000, quoted at 55, give a value of 55000, a profit of 5000 and a rate of 10.
void HoldingRow::Requote(double lastPrice)
{
    price = lastPrice;
    value = double(shares) * price;
    profit = value - cost;
    profitRate = profit / cost * 100;
}

// Returns the whole currency amount of an order, or kNoAmount for a negative or unusable price,
// negative units or an overflow.
int64_t OrderAmount(int64_t units, double price)
{
    // Past 2^62 hundredths llround has no answer; such a price has no amount.
    const double scaled = price * double(kHundredths);
    if (!std::isfinite(scaled) || std::fabs(scaled) > 4.0e18 || units < 0)
        return kNoAmount;
    // Rounding matters: 10.55 times 100 may fall just beside 1055 in binary, and a plain cast
    // could then give 1054.
    const int64_t hundredths = std::llround(scaled);
    if (hundredths < 0)
        return kNoAmount;
    int64_t shares = 0, product = 0;
    if (__builtin_mul_overflow(units, int64_t(orders::kSharesPerUnit), &shares) ||
        __builtin_mul_overflow(shares, hundredths, &product))
        return kNoAmount;
    // Integer division drops any remaining hundredths.
    return product / kHundredths;
}

std::string AmountText(int64_t units, double price)
{
    const int64_t amount = OrderAmount(units, price);
    return amount == kNoAmount ? std::string("-") : WholeText(amount);
}

// The price counts only for type "L"; for other types a leftover price must not make two equal
// entries differ.
bool OrderTicket::SameEntry(const OrderTicket& other) const
{
    return side == other.side && code == other.code && priceType == other.priceType &&
           exchange == other.exchange && units == other.units &&
           (priceType != "L" || priceHundredths == other.priceHundredths);
}

namespace {

// Plain digits, at most `maxDigits` of them (leading zeros not counted).
bool ReadDigits(const std::string& text, size_t maxDigits, int64_t& value)
{
    if (text.empty())
        return false;
    value = 0;
    size_t significant = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        if (value == 0 && c == '0')
            continue;
        if (++significant > maxDigits)
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

} // namespace

// Returns 0 if the entry is accepted, otherwise the number of the text to show. The ticket's
// priceType must be set beforehand, and units or price may already be written when a later check
// refuses.
int32_t CheckOrderEntry(const std::string& priceText, const std::string& unitsText, double limitUp,
                        double limitDown, OrderTicket& ticket)
{
    constexpr size_t kUnitDigits = 9; // below INT32_MAX
    constexpr size_t kWholePriceDigits = 5;
    int64_t units = 0;
    if (unitsText.empty() || unitsText.find_first_not_of('0') == std::string::npos)
        return kNoQuantityText;
    // Text made of digits alone can fail here only by its length, so it is reported as too large;
    // anything else is no quantity.
    if (!ReadDigits(unitsText, kUnitDigits, units))
        return unitsText.find_first_not_of("0123456789") == std::string::npos ? kQuantityTooLargeText
                                                                                : kNoQuantityText;
    ticket.units = int32_t(units);
    if (ticket.priceType != "L")
        return 0;
    const size_t point = priceText.find('.');
    const std::string whole = priceText.substr(0, point);
    const std::string decimals = point == std::string::npos ? std::string() : priceText.substr(point + 1);
    int64_t wholeValue = 0, decimalValue = 0;
    // ".5" and "5." both pass, with the empty side read as 0; an empty text or a lone point does
    // not.
    if (whole.empty() && decimals.empty())
        return kBadPriceText;
    if ((!whole.empty() && !ReadDigits(whole, kWholePriceDigits, wholeValue)) || decimals.size() > 2 ||
        (!decimals.empty() && !ReadDigits(decimals, 2, decimalValue)))
        return kBadPriceText;
    // A single decimal stands for tenths: "12.5" gives 1250, while "12.05" gives 1205.
    const int64_t hundredths = wholeValue * kHundredths + (decimals.size() == 1 ? decimalValue * 10 : decimalValue);
    if (hundredths <= 0 || hundredths > kMaxPriceHundredths)
        return kBadPriceText;
    ticket.priceHundredths = hundredths;
    const double highest = double(kMaxPriceHundredths) / double(kHundredths);
    // The limits apply only if both are positive and no higher than the highest price; otherwise
    // the price isn't held against them. The upper bound also keeps llround in range.
    if (limitUp > 0 && limitDown > 0 && limitUp <= highest && limitDown <= highest) {
        const int64_t up = std::llround(limitUp * double(kHundredths));
        const int64_t down = std::llround(limitDown * double(kHundredths));
        // The limits themselves are allowed prices.
        if (hundredths > up || hundredths < down)
            return kPriceOutsideLimitsText;
    }
    if (OrderAmount(ticket.units, ticket.Price()) == kNoAmount)
        return kAmountTooLargeText;
    return 0;
}

std::string WholeText(int64_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    return text;
}

std::string PriceText(double price)
{
    constexpr int32_t kPriceText = 9;
    return GetText(kPriceText, price);
}

std::string MarketPriceText()
{
    constexpr int32_t kMarketPriceText = 147;
    return GetText(kMarketPriceText);
}

// Takes back the last input if it doesn't suit the field, assuming it was added at the end: "12a"
// after typing "a" becomes "12". Input of two or more bytes is refused whole, even if it is
// digits, and an empty input changes nothing.
std::string FilterEditText(const std::string& text, const std::string& typed, int32_t inputType)
{
    if (inputType != kDigitsOnly && inputType != kDigitsAndPoint)
        return text;
    bool refused = typed.size() >= 2;
    if (typed.size() == 1) {
        const char c = typed[0];
        refused = !((c >= '0' && c <= '9') || (inputType == kDigitsAndPoint && c == '.'));
    }
    if (!refused)
        return text;
    return text.substr(0, text.size() >= typed.size() ? text.size() - typed.size() : 0);
}

// Raises the units to take off an order by one, up to what is still unfilled: 5 ordered and 2
// filled stop at 3. With nothing filled the limit is one lower, 4 of 5, so the order keeps a unit.
int32_t StepUnitsUp(int32_t takeOff, int32_t onOrder, int32_t filled)
{
    const int32_t open = onOrder - filled;
    const int32_t next = takeOff < open ? takeOff + 1 : open;
    return filled > 0 || next < onOrder ? next : onOrder - 1;
}

HoldingRows BuildHoldings(GameCenter& center)
{
    HoldingRows rows;
    RefMutexLock lock(center.inventory.mutex());
    for (GameCenter::InventoryData* record : center.inventory.Records()) {
        const int64_t shares = int64_t(record->amt) + record->filledShares;
        // Sales can bring the sum to 0 or below. Skipping those records also keeps the average
        // cost below from dividing by 0.
        if (shares <= 0)
            continue;
        auto row = std::make_unique<HoldingRow>();
        row->code = record->stock_code;
        row->name = record->stock_name;
        row->price = record->price;
        row->shares = int32_t(std::min<int64_t>(shares, INT32_MAX));
        row->value = row->price * double(row->shares);
        row->cost = record->amt_cost + record->filledCost;
        row->averageCost = row->cost / double(row->shares);
        // The profit comes from the record at first; Requote later replaces it with value minus
        // cost.
        row->profit = record->ur_profit;
        row->profitRate = record->ur_profit_rate;
        rows.push_back(std::move(row));
    }
    return rows;
}

void HoldingTotals(const HoldingRows& rows, double& cost, double& value)
{
    cost = value = 0;
    for (const auto& row : rows) {
        cost += row->cost;
        value += row->value;
    }
}

OrderRows BuildOrders(GameCenter& center)
{
    OrderRows rows;
    // The references are copied under the lock and keep the orders alive, so the longer work below
    // runs without holding the order list.
    std::vector<RefPtr<GameCenter::OrderData>> orders;
    {
        RefMutexLock lock(center.orders.mutex());
        for (GameCenter::OrderData* order : center.orders.Records())
            orders.emplace_back(order);
    }
    for (const RefPtr<GameCenter::OrderData>& order : orders) {
        auto row = std::make_unique<OrderRow>();
        row->oid = order->oid;
        bool taken = false;
        std::vector<RefPtr<GameCenter::Requests>> requests;
        {
            RefMutexLock lock(order->requests.mutex());
            for (GameCenter::Requests* request : order->requests.Records())
                requests.emplace_back(request);
        }
        // Replays the requests in list order, so later ones overwrite or adjust what earlier ones
        // set. Requests for a symbol that isn't in the inventory are passed over.
        for (const RefPtr<GameCenter::Requests>& request : requests) {
            RefPtr<GameCenter::InventoryData> stock = center.inventory.FindByName(request->sym);
            if (!stock)
                continue;
            taken = true;
            row->fn = request->fn;
            // Only fn is taken from such a request; quantity, price and side stay as the earlier
            // ones left them.
            if (IsChangeOrCancel(request->fn))
                continue;
            row->side = request->bs == GameCenter::Requests::kBuy ? 0 : 1;
            row->exchange = request->ex;
            row->orderType = request->ot;
            row->timeInForce = request->tif;
            row->tradeType = request->tot;
            if (request->fn == "R" || request->fn == "RR") {
                if (request->act == GameCenter::Requests::kPriceChange) {
                    row->price = request->px;
                } else if (request->act == GameCenter::Requests::kQuantityChange) {
                    // The request carries the units to remove, not the new total: 10 with a change
                    // of 3 leaves 7.
                    row->quantity -= request->qty;
                } else if (request->act.empty()) {
                    if (request->px != 0 && request->px != row->price)
                        row->price = request->px;
                    else if (request->qty != 0)
                        row->quantity -= request->qty;
                }
            } else {
                row->quantity = request->qty;
                row->price = request->px;
            }
            row->symbol = request->sym;
            row->stockName = stock->stock_name;
        }
        if (!taken)
            continue;
        {
            RefMutexLock lock(order->orderFills.mutex());
            for (GameCenter::OrderFills* fill : order->orderFills.Records()) {
                row->filled += fill->qty;
                // Fill quantities are in units, so the amount needs the shares per unit as well.
                row->filledAmount += double(fill->qty) * double(orders::kSharesPerUnit) * fill->px;
            }
        }
        // row->fn is that of the last request taken over, so one of these closes the row only if
        // no other request followed it.
        if (IsChangeOrCancel(row->fn)) {
            row->closed = true;
            row->canChange = row->canCancel = false;
        } else {
            if (row->filled > 0)
                row->canCancel = false;
            // A change needs at least two units, since one must remain, and something still
            // unfilled.
            if (!(row->quantity >= 2 && row->quantity > row->filled))
                row->canChange = false;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Applies one message and reports what it concerned. Orders or Fill can be returned even if no
// record changed, for instance for a repeated fill.
AccountChange ApplyAccountMessage(GameCenter& center, const std::string& body, std::string* refusal)
{
    // One order, fill or check: a few dozen members.
    constexpr size_t kAccountMessageCells = 64;
    DataNode message;
    if (!ParseCappedJson(body, message, JsonNodeCap(1, kAccountMessageCells)))
        return AccountChange::None;
    if (const NodeValue* err = records::FindText(message, "err"); err && *err != "00") {
        // Only a command of this showing is the member's to hear about.
        const NodeValue* req = records::FindText(message, "req");
        if (!req || !center.orderChecks.FindByName(*req))
            return AccountChange::None;
        if (refusal)
            *refusal = *err;
        return AccountChange::Refused;
    }
    const NodeValue* fnText = records::FindText(message, "fn");
    if (!fnText)
        return AccountChange::None;
    const std::string fn = *fnText;
    if (fn == "RN") {
        if (!TradingKeysPresent(message, { "req", "oid" }))
            return AccountChange::None;
        RefPtr<GameCenter::Requests> request = MakeRef<GameCenter::Requests>();
        request->Parse(message);
        // An order that is already known isn't added twice, and the request must match one in
        // orderChecks.
        if (!center.orderChecks.FindByName(request->req) || center.orders.FindByName(request->oid))
            return AccountChange::None;
        RefPtr<GameCenter::OrderData> order = MakeRef<GameCenter::OrderData>();
        order->oid = request->oid;
        // The request goes in before the order joins the list, so whoever finds the order there
        // finds its request too.
        order->requests.Add(request);
        center.orders.Add(order);
        return AccountChange::Orders;
    }
    if (fn == "RC" || fn == "RR") {
        if (!TradingKeysPresent(message, { "req", "oid" }))
            return AccountChange::None;
        RefPtr<GameCenter::Requests> request = MakeRef<GameCenter::Requests>();
        request->Parse(message);
        if (!request->err.empty() || !center.orderChecks.FindByName(request->req))
            return AccountChange::None;
        if (RefPtr<GameCenter::OrderData> order = center.orders.FindByName(request->oid))
            order->requests.Add(request);
        return AccountChange::Orders;
    }
    if (fn != "RF" || !TradingKeysPresent(message, { "oid", "seq", "sym", "qty", "px" }))
        return AccountChange::None;
    RefPtr<GameCenter::OrderFills> fill = MakeRef<GameCenter::OrderFills>();
    fill->Parse(message);
    RefPtr<GameCenter::OrderData> order = center.orders.FindByName(fill->oid);
    const size_t requestCount = order ? order->requests.Count() : 0;
    if (!order || requestCount == 0)
        return AccountChange::Fill;
    {
        RefMutexLock lock(order->orderFills.mutex());
        // A fill with a known seq is a repeat; counting it again would double the shares and the
        // cost.
        for (GameCenter::OrderFills* earlier : order->orderFills.Records())
            if (earlier->seq == fill->seq)
                return AccountChange::Fill;
    }
    // The fill's side is read from the order's latest request.
    RefPtr<GameCenter::Requests> last = order->requests.At(requestCount - 1);
    order->orderFills.Add(fill);
    // Held over both updates, so BuildHoldings, which takes the same lock, can't see new shares
    // with the old cost.
    RefMutexLock lock(center.inventory.mutex());
    if (RefPtr<GameCenter::InventoryData> stock = center.inventory.FindByName(fill->sym)) {
        const int64_t shares = int64_t(fill->qty) * orders::kSharesPerUnit;
        const double cost = double(shares) * fill->px;
        const bool buy = last && last->bs == GameCenter::Requests::kBuy;
        // Summed in 64 bits and clamped below, because buys and sales move the total in both
        // directions.
        const int64_t held = int64_t(stock->filledShares) + (buy ? shares : -shares);
        stock->filledShares = int32_t(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, held)));
        stock->filledCost += buy ? cost : -cost;
    }
    return AccountChange::Fill;
}

} // namespace trading
