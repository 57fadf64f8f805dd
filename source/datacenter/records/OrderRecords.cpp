/*
 * Parses order requests, fills and whole orders, and combines an account-state reply with the
 * day's transactions. MergeAccountState parses each order, updates its requests from the
 * transactions that share their key, and adds its fills to a running position per stock symbol.
 * That position keeps money both as exact integer ticks and as a double, and falls back to the
 * double once the ticks cannot hold the sum. A separate helper keeps the list of command
 * acknowledgements bounded.
 */
#include "datacenter/records/OrderRecords.h"

#include "datacenter/records/RecordParse.h"
#include "engine/documents/DataNode.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace records;

void GameCenter::Requests::Parse(DataNode& node)
{
    ReadText(node, "bk", bk);
    ReadText(node, "bs", bs);
    ReadText(node, "err", err);
    ReadText(node, "ex", ex);
    ReadText(node, "fn", fn);
    ReadText(node, "oid", oid);
    ReadText(node, "ot", ot);
    if (const NodeValue* text = FindText(node, "pending"))
        pending = *text != "false";
    ReadDouble(node, "px", px);
    ReadInt(node, "qty", qty);
    ReadText(node, "req", req);
    ReadText(node, "sym", sym);
    ReadText(node, "tif", tif);
    ReadText(node, "time", time);
    ReadInt(node, "tot", tot);
    ReadText(node, "act", act);
    ReadDouble(node, "trans_px", trans_px);
    ReadInt(node, "trans_qty", trans_qty);
}

void GameCenter::OrderFills::Parse(DataNode& node)
{
    ReadText(node, "oid", oid);
    ReadText(node, "ex", ex);
    ReadText(node, "ft", ft);
    ReadDouble(node, "px", px);
    ReadInt(node, "qty", qty);
    ReadText(node, "seq", seq);
    ReadText(node, "sym", sym);
    ReadText(node, "time", time);
}

void GameCenter::OrderData::Parse(DataNode& node)
{
    ReadText(node, "oid", oid);
    // The node itself remembers the search that NextChild continues, so this loop must end before
    // the search for "orderFills" starts on the same node.
    for (DataNode* element = node.FindChild("requests"); element; element = node.NextChild()) {
        RefPtr<Requests> request = MakeRef<Requests>();
        request->Parse(*element);
        // Failed requests are left out here, so the first and last request seen by
        // MergeAccountState are ones without an error text.
        if (!request->Failed())
            requests.Add(request);
    }
    for (DataNode* element = node.FindChild("orderFills"); element; element = node.NextChild()) {
        RefPtr<OrderFills> fill = MakeRef<OrderFills>();
        fill->Parse(*element);
        orderFills.Add(fill);
    }
}

namespace orders {

namespace {

// Largest price, in ticks, that is summed exactly; dearer (or unreadable)
// prices are summed as doubles.
constexpr double kMaxExactPriceTicks = 1e12;

// A sum can only overflow when both operands have the same sign, so the sign of b alone tells
// which limit was passed.
int64_t Saturated(int64_t a, int64_t b)
{
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

} // namespace

// Sells count as negative shares and negative money. A buy of 2000 shares at 10.05 adds 100500
// ticks times 2000, or 201000000 ticks, which Cost returns as 20100.
void FilledPosition::Add(int64_t fillShares, double price, bool buy)
{
    const int64_t signedShares = buy ? fillShares : -fillShares;
    shares = Saturated(shares, signedShares);
    const double exactMoney = static_cast<double>(signedShares) * price;
    // The double is summed for every fill, even while the ticks are still good, so that it is
    // complete if they have to be given up later.
    money += exactMoney;
    // Once one fill is missing from the ticks they can never be right again, so the flag is not
    // reset.
    if (overflowed)
        return;
    const double priceTicks = std::round(price * kMoneyTicksPerUnit);
    int64_t product = 0;
    int64_t sum = 0;
    // The order matters: the finite and range tests come before the cast, because converting NaN
    // or an out-of-range double to an integer is undefined. moneyTicks changes only after both
    // overflow checks pass.
    if (!std::isfinite(priceTicks) || std::fabs(priceTicks) > kMaxExactPriceTicks
        || __builtin_mul_overflow(static_cast<int64_t>(priceTicks), signedShares, &product)
        || __builtin_add_overflow(moneyTicks, product, &sum)) {
        overflowed = true;
        return;
    }
    moneyTicks = sum;
}

// Clamps only on reading; the running sum stays in 64 bits, so a passing excess that later sells
// undo is not lost.
int32_t FilledPosition::Shares() const
{
    if (shares > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (shares < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(shares);
}

double FilledPosition::Cost() const
{
    if (overflowed)
        return money;
    // One rounding: the nearest double to the exact decimal sum.
    return static_cast<double>(moneyTicks) / kMoneyTicksPerUnit;
}

namespace {

// The change of request `w` that the day's transaction `v` confirms.
void ApplyTransaction(GameCenter::Requests& w, const GameCenter::Requests& v)
{
    // A change takes its action first, since that decides whether price or quantity follows; any
    // other action copies neither. Cancellations are left as they are.
    if (w.fn == GameCenter::Requests::kChange) {
        w.act = v.act;
        if (w.act == GameCenter::Requests::kPriceChange)
            w.px = v.px;
        else if (w.act == GameCenter::Requests::kQuantityChange)
            w.qty = v.qty;
    } else if (w.fn == GameCenter::Requests::kNew) {
        w.px = v.px;
    }
}

} // namespace

std::map<std::string, FilledPosition> MergeAccountState(DataNode& reply,
                                                        RecordList<GameCenter::OrderData>& orderList,
                                                        const RecordList<GameCenter::Requests>& transactions)
{
    std::map<std::string, FilledPosition> fills;
    orderList.Clear();
    RefMutexLock lock(orderList.mutex());
    for (DataNode* element = reply.FindChild("data"); element; element = reply.NextChild()) {
        RefPtr<GameCenter::OrderData> order = MakeRef<GameCenter::OrderData>();
        order->Parse(*element);
        RefPtr<GameCenter::Requests> first = order->requests.At(0);
        // At gives null past the end, so this also drops an order without any usable request.
        // Beyond this point the loop below runs at least once and last is set.
        if (!first || !transactions.FindByName(first->req))
            continue;
        RefPtr<GameCenter::Requests> last;
        for (uint64_t i = 0; RefPtr<GameCenter::Requests> w = order->requests.At(i); ++i) {
            if (RefPtr<GameCenter::Requests> v = transactions.FindByName(w->req))
                ApplyTransaction(*w, *v);
            last = w;
        }
        orderList.Add(order);
        const bool buy = last->bs == GameCenter::Requests::kBuy;
        // The entry is created even when the order has no fills, so its symbol can appear in the
        // result with zero shares and zero cost.
        FilledPosition& position = fills[last->sym];
        for (uint64_t i = 0; RefPtr<GameCenter::OrderFills> fill = order->orderFills.At(i); ++i)
            position.Add(static_cast<int64_t>(fill->qty) * kSharesPerUnit, fill->px, buy);
    }
    return fills;
}

void AppendOrderCheck(RecordList<GameCenter::RequestCheck>& checks, GameCenter::RequestCheck* check)
{
    if (!check)
        return;
    RefMutexLock lock(checks.mutex());
    // The lock spans the whole trim, so other holders of this mutex do not see the list half
    // emptied. With 256 records, indexes 1 to 255 are kept and the new one makes 256 again.
    if (checks.Count() >= kMaxOrderChecks) {
        // Keep the newest kMaxOrderChecks - 1, then append.
        std::vector<RefPtr<GameCenter::RequestCheck>> kept;
        const size_t count = checks.Count();
        for (size_t i = count - (kMaxOrderChecks - 1); i < count; ++i)
            kept.push_back(checks.At(i));
        checks.Clear();
        for (const RefPtr<GameCenter::RequestCheck>& record : kept)
            checks.Add(record);
    }
    checks.Add(check);
}

} // namespace orders
