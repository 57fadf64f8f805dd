/*
 * Checks the trading screen's rules as plain functions, with no window or service running. The
 * first group feeds order amounts, typed entries, edit filters and unit steppers from tables of
 * inputs and expected results. The second group works on a data center holding one stock: account
 * messages in JSON go through ApplyAccountMessage, which changes the center's lists, and
 * BuildOrders and BuildHoldings then turn those lists into the rows that are checked. A message
 * that places, changes or cancels an order counts only when its "req" was acknowledged beforehand,
 * so tests acknowledge each new request before applying its message.
 */
#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/OrderRecords.h"
#include "screens/trading/TradingRules.h"
#include "support/JsonFlood.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using trading::AccountChange;

// An amount is units x price x 1000, since one unit is 1000 shares: 3 x 10.5 x 1000 = 31500. The
// results are compared for equality, with no tolerance, so a product cut down to 37049 would fail.
TEST(TradingFigures, OrderAmountsAreExactAndDoNotOverflow)
{
    struct Case {
        int64_t units;
        double price;
        int64_t amount;
    };
    const Case cases[] = {
        { 3, 12.35, 37050 }, // 3 x 12.35 x 1000 as a float product gives 37049.99...
        { 2000, 1500, 3000000000LL }, // beyond 2^31
        { 1, 0.01, 10 },
        { 3, 10.5, 31500 },
        { 0, 99.9, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(trading::OrderAmount(c.units, c.price), c.amount) << c.units << " x " << c.price;
    // The same figure as in the table must also keep its full width as text; 3000000000 does not
    // fit a signed 32-bit integer.
    EXPECT_EQ(trading::WholeText(3000000000LL), "3000000000");
    // What does not fit has no amount rather than a wrapped one.
    EXPECT_EQ(trading::OrderAmount(100000, 100000000000.0), trading::kNoAmount);
    // 1e41 is far outside the int64_t range, and converting such a double to an integer is
    // undefined in C++, so the range has to be tested before the conversion.
    EXPECT_EQ(trading::OrderAmount(1, 1e41), trading::kNoAmount);
    // NaN compares false with everything, so a plain "too large" test would let it through; it
    // needs the same answer as an overflow.
    EXPECT_EQ(trading::OrderAmount(1, std::nan("")), trading::kNoAmount);
    // The text form shows a dash for a missing amount, so the kNoAmount marker itself never
    // reaches the reader here.
    EXPECT_EQ(trading::AmountText(1, 1e41), "-");
}

// The refusal is a text number, with 0 for an accepted entry. The table also fixes which refusal
// wins: "0" lies below the lower limit of 9 and "100000000000" above the upper limit of 11, yet
// both expect kBadPriceText, so the price itself is judged before the day's limits. Both limits
// are inclusive, as the accepted "9" and "11.00" show.
TEST(TradingFigures, OrderEntriesOutsideTheirBoundsAreRefused)
{
    struct Case {
        const char* price;
        const char* units;
        const char* kind;
        int32_t refusal;
        int64_t hundredths;
    };
    // Day's limits 11.00 to 9.00.
    const Case cases[] = {
        { "10.5", "3", "L", 0, 1050 },
        { "9", "0003", "L", 0, 900 },
        { "11.00", "1", "L", 0, 1100 },
        { "", "1", "M", 0, 0 }, // a market order has no price of its own
        { "10", "", "L", trading::kNoQuantityText, 0 },
        { "10", "0", "L", trading::kNoQuantityText, 0 },
        { "10", "000", "L", trading::kNoQuantityText, 0 },
        { "10", "1234567890", "L", trading::kQuantityTooLargeText, 0 },
        { "0", "1", "L", trading::kBadPriceText, 0 },
        { "0.00", "1", "L", trading::kBadPriceText, 0 },
        { ".", "1", "L", trading::kBadPriceText, 0 },
        { "10.555", "1", "L", trading::kBadPriceText, 0 },
        { "1.2.3", "1", "L", trading::kBadPriceText, 0 },
        { "100000000000", "100000", "L", trading::kBadPriceText, 0 },
        { "12345678901234567890123456789012345678901", "1", "L", trading::kBadPriceText, 0 },
        { "11.01", "1", "L", trading::kPriceOutsideLimitsText, 0 },
        { "8.99", "1", "L", trading::kPriceOutsideLimitsText, 0 },
    };
    for (const Case& c : cases) {
        trading::OrderTicket ticket;
        // The price type is an input that the caller sets on the ticket; the price in hundredths
        // is what the check writes back, 1050 for "10.5".
        ticket.priceType = c.kind;
        EXPECT_EQ(trading::CheckOrderEntry(c.price, c.units, 11, 9, ticket), c.refusal) << c.price << " x " << c.units;
        // The hundredths column means something only for accepted entries; the zeros in the
        // refused rows are fillers and are not compared.
        if (c.refusal == 0) {
            EXPECT_EQ(ticket.priceHundredths, c.hundredths) << c.price;
        }
    }
    // Without the day's limits the largest price is taken; an amount that
    // does not fit in 64 bits is not.
    trading::OrderTicket ticket;
    ticket.priceType = "L";
    // Zero for both limits means that none are known, so no price is refused for lying outside
    // them.
    EXPECT_EQ(trading::CheckOrderEntry("99999.99", "999", 0, 0, ticket), 0);
    EXPECT_EQ(trading::CheckOrderEntry("99999.99", "999999999", 0, 0, ticket), trading::kAmountTooLargeText);
}

// The filter runs after the edit has already inserted the typed text, so refusing means cutting
// that text off again: "12a" with "a" typed goes back to "12". Type 2 takes digits and type 5 also
// takes a point, one typed character at a time, which is why the pasted "34" and "9.5" go.
TEST(TradingFigures, EditFiltersTakeBackWhatTheyRefuse)
{
    struct Case {
        const char* text; // the edit's text with the typed text already in
        const char* typed;
        int32_t inputType;
        const char* kept;
    };
    const Case cases[] = {
        { "12", "2", 2, "12" },
        { "12a", "a", 2, "12" },
        { "12.", ".", 2, "12" }, // no point in a quantity
        { "12.", ".", 5, "12." },
        { "12.5", "5", 5, "12.5" },
        { "1234", "34", 2, "12" }, // a paste is taken back whole, digits or not
        { "9.5", "9.5", 5, "" },
        { "abc", "c", 0, "abc" }, // other input types keep everything
    };
    for (const Case& c : cases)
        EXPECT_EQ(trading::FilterEditText(c.text, c.typed, c.inputType), c.kept) << c.text << " / " << c.typed;
}

TEST(TradingFigures, TakingUnitsOffStopsAtTheUnfilledAndKeepsOneWithoutFills)
{
    // Ten steps are more than any order below allows, so the value returned is the ceiling where
    // StepUnitsUp stops, not the number of calls.
    auto highest = [](int32_t onOrder, int32_t filled) {
        int32_t takeOff = 0;
        for (int i = 0; i < 10; ++i)
            takeOff = trading::StepUnitsUp(takeOff, onOrder, filled);
        return takeOff;
    };
    // Without fills one unit must stay on order, so 5 gives 4 and 1 gives 0. With 2 of 5 filled,
    // all 3 unfilled units may go, because the filled ones remain.
    EXPECT_EQ(highest(5, 0), 4);
    EXPECT_EQ(highest(5, 2), 3);
    EXPECT_EQ(highest(1, 0), 0);
    EXPECT_EQ(trading::StepUnitsDown(0), 0);
    EXPECT_EQ(trading::StepUnitsDown(3), 2);
}

// A data center with one tradable stock held (2330, 5000 shares) and one
// acknowledged order command ("req" r1).
struct TradingLists : ::testing::Test {
    // The holding costs 2500000 for 5000 shares at 500; the later tests' totals start from these
    // figures.
    void SetUp() override
    {
        RefPtr<GameCenter::InventoryData> stock = MakeRef<GameCenter::InventoryData>();
        stock->isPool = true;
        stock->stock_code = "2330";
        stock->stock_name = "台積電";
        stock->market_type = 1;
        stock->amt = 5000;
        stock->amt_cost = 2500000;
        stock->price = 500;
        center.inventory.Add(stock);
        Acknowledge("r1");
    }
    // Puts a request id in the list of acknowledged commands, against which the "req" of a message
    // is matched. An id stays valid after use: r1 serves several messages in the tests below.
    void Acknowledge(const char* req)
    {
        RefPtr<GameCenter::RequestCheck> check = MakeRef<GameCenter::RequestCheck>();
        check->req = req;
        center.orderChecks.Add(check);
    }
    AccountChange Apply(const std::string& body) { return trading::ApplyAccountMessage(center, body); }
    RefPtr<GameCenter::InventoryData> Stock() { return center.inventory.FindByName("2330"); }

    // GoogleTest builds a new fixture for each test, so orders, fills and acknowledgements do not
    // carry over from one test to another.
    GameCenter center { nullptr, nullptr };
};

// A buy of 5 units of 2330 at 50, under the acknowledged r1; the starting order for the tests of
// fills and changes.
const char* const kNewOrder =
    R"({"fn":"RN","req":"r1","oid":"o1","bs":"B","ex":"tse","ot":"L","px":"50","qty":"5","sym":"2330","tif":"R","tot":"0"})";

// An error message counts as Refused only for an acknowledged "req"; the same error for
// "elsewhere" is None.
TEST_F(TradingLists, AccountMessagesTakeOnlyWhatThisShowingPlaced)
{
    struct Case {
        const char* body;
        AccountChange change;
        size_t orders;
    };
    // The cases share one center and run in order: the count must stay 0 until kNewOrder is
    // applied, and its repeat relies on the first having been listed.
    const Case cases[] = {
        { R"({"fn":"RN","err":"01","req":"r1","oid":"","sym":"2330"})", AccountChange::Refused, 0 },
        { R"({"fn":"RN","err":"01","req":"elsewhere","oid":"","sym":"2330"})", AccountChange::None, 0 },
        { R"({"fn":"RC","err":"02","req":"r1","oid":"o1","sym":"2330"})", AccountChange::Refused, 0 },
        { R"({"fn":"RN","req":"elsewhere","oid":"o9","sym":"2330"})", AccountChange::None, 0 },
        { R"({"fn":"RN","oid":"o1","sym":"2330"})", AccountChange::None, 0 }, // no "req"
        { "{\"fn\":\"RN\",", AccountChange::None, 0 }, // truncated
        { R"({"fn":"XX","req":"r1","oid":"o1"})", AccountChange::None, 0 },
        { kNewOrder, AccountChange::Orders, 1 },
        { kNewOrder, AccountChange::None, 1 }, // already listed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Apply(c.body), c.change) << c.body;
        EXPECT_EQ(center.orders.Count(), c.orders) << c.body;
    }
    std::string code;
    // The optional last argument receives the message's "err" value, which is how a caller can
    // name the refusal.
    EXPECT_EQ(trading::ApplyAccountMessage(center, R"({"fn":"RR","err":"07","req":"r1"})", &code),
              AccountChange::Refused);
    EXPECT_EQ(code, "07");
}

// A message with every member an order carries and as many again (a service
// may add some) is taken; the same message with a flood of empty arrays in
// it is refused: no order is added.
TEST_F(TradingLists, TheLargestAccountMessageIsTakenAndAFloodIsRefused)
{
    // Builds 15 order members and 14 extras, 29 in all, with `more` spliced in before the closing
    // brace. Its "err" of "00" does not make a new order a refusal.
    auto message = [](const char* oid, const std::string& more) {
        std::string text = R"({"fn":"RN","req":"r1","oid":")" + std::string(oid) +
                           R"(","bs":"B","sym":"2330","ex":"tse","ot":"L","tif":"R","tot":"0","px":"50","qty":"5",)"
                           R"("pending":"false","time":"093000","err":"00","msg":"")";
        for (int i = 0; i < 14; ++i)
            text += R"(,"extra)" + std::to_string(i) + R"(":"value")";
        return text + more + "}";
    };
    EXPECT_EQ(Apply(message("o1", "")), AccountChange::Orders);
    ASSERT_TRUE(center.orders.FindByName("o1"));
    // o7 is a new order id under the same acknowledged r1, so the flood is the one thing that can
    // turn it away.
    EXPECT_EQ(Apply(message("o7", R"(,"x":[[])" + JsonFlood() + "]")), AccountChange::None);
    EXPECT_FALSE(center.orders.FindByName("o7"));
    EXPECT_EQ(center.orders.Count(), 1u);
}

TEST_F(TradingLists, FillsCountOncePerSequenceAndMoveTheHolding)
{
    ASSERT_EQ(Apply(kNewOrder), AccountChange::Orders);
    const std::string fill = R"({"fn":"RF","oid":"o1","seq":"s1","sym":"2330","qty":"2","px":"50"})";
    EXPECT_EQ(Apply(fill), AccountChange::Fill);
    // The repeat still answers Fill, but its sequence s1 is already counted, so the holding moves
    // once: 2 x 1000 = 2000 shares and 2000 x 50 = 100000.
    EXPECT_EQ(Apply(fill), AccountChange::Fill);
    EXPECT_EQ(Stock()->filledShares, 2000);
    EXPECT_DOUBLE_EQ(Stock()->filledCost, 100000);
    // A fill without its price is passed over.
    EXPECT_EQ(Apply(R"({"fn":"RF","oid":"o1","seq":"s2","sym":"2330","qty":"1"})"), AccountChange::None);

    trading::OrderRows rows = trading::BuildOrders(center);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->filled, 2);
    EXPECT_DOUBLE_EQ(rows[0]->filledAmount, 100000);
    trading::HoldingRows holdings = trading::BuildHoldings(center);
    ASSERT_EQ(holdings.size(), 1u);
    // The row adds the day's fills to the stored position: 5000 + 2000 shares, and 2500000 +
    // 100000 of cost.
    EXPECT_EQ(holdings[0]->shares, 7000);
    EXPECT_DOUBLE_EQ(holdings[0]->cost, 2600000);
}

TEST_F(TradingLists, FillsPastTheUnitsOnOrderLeaveNoneWorking)
{
    ASSERT_EQ(Apply(kNewOrder), AccountChange::Orders);
    Acknowledge("r2");
    // In a quantity change "qty" is the number of units taken off, not the new size: 5 - 3 leaves
    // 2.
    ASSERT_EQ(Apply(R"({"fn":"RR","req":"r2","oid":"o1","act":"Q","qty":"3","sym":"2330","bs":"B"})"),
              AccountChange::Orders);
    EXPECT_EQ(trading::BuildOrders(center)[0]->Unfilled(), 2);
    // Three units filled of the two left on order.
    EXPECT_EQ(Apply(R"({"fn":"RF","oid":"o1","seq":"s1","sym":"2330","qty":"3","px":"50"})"), AccountChange::Fill);
    trading::OrderRows rows = trading::BuildOrders(center);
    EXPECT_EQ(rows[0]->filled, 3);
    // 2 - 3 would be -1; the unfilled count stops at 0 while the filled count keeps the true 3.
    EXPECT_EQ(rows[0]->Unfilled(), 0);
}

TEST_F(TradingLists, ChangesAndCancelsShowInTheOrderRow)
{
    ASSERT_EQ(Apply(kNewOrder), AccountChange::Orders);
    Acknowledge("r2");
    // Carrying "err" (even "00") a change is not taken.
    Apply(R"({"fn":"RR","err":"00","req":"r2","oid":"o1","act":"Q","qty":"1","sym":"2330","bs":"B"})");
    EXPECT_EQ(trading::BuildOrders(center)[0]->quantity, 5);
    // The message passed over above did not use up r2, so the same id carries the valid change: 5
    // - 2 = 3.
    EXPECT_EQ(Apply(R"({"fn":"RR","req":"r2","oid":"o1","act":"Q","qty":"2","sym":"2330","bs":"B"})"),
              AccountChange::Orders);
    trading::OrderRows rows = trading::BuildOrders(center);
    EXPECT_EQ(rows[0]->quantity, 3);
    EXPECT_TRUE(rows[0]->canCancel);
    EXPECT_TRUE(rows[0]->canChange);
    Acknowledge("r3");
    // A price change sets the new price outright, and its "qty" of 0 leaves the 3 units alone.
    Apply(R"({"fn":"RR","req":"r3","oid":"o1","act":"P","px":"51.5","qty":"0","sym":"2330","bs":"B"})");
    rows = trading::BuildOrders(center);
    EXPECT_EQ(rows[0]->quantity, 3);
    EXPECT_DOUBLE_EQ(rows[0]->price, 51.5);
    Acknowledge("r4");
    // A cancel without "err" closes the order but keeps its row in the list, with both actions
    // switched off.
    Apply(R"({"fn":"RC","req":"r4","oid":"o1","sym":"2330","bs":"B"})");
    rows = trading::BuildOrders(center);
    EXPECT_TRUE(rows[0]->closed);
    EXPECT_FALSE(rows[0]->canCancel);
    EXPECT_FALSE(rows[0]->canChange);
}

// The orders are built directly as records, without messages, so no acknowledgement or sequence is
// needed.
TEST_F(TradingLists, RowFlagsFollowFillsAndSizes)
{
    struct Case {
        int32_t units;
        int32_t filled;
        bool canCancel;
        bool canChange;
    };
    const Case cases[] = {
        { 3, 1, false, true }, // a fill takes the cancel away; 3 >= 2 and 3 > 1 keep the change
        { 1, 0, true, false }, // one unit cannot be lowered
        { 3, 3, false, false }, // fully filled
        { 5, 0, true, true },
    };
    for (const Case& c : cases) {
        center.orders.Clear();
        RefPtr<GameCenter::OrderData> order = MakeRef<GameCenter::OrderData>();
        order->oid = "o1";
        RefPtr<GameCenter::Requests> request = MakeRef<GameCenter::Requests>();
        request->fn = "N";
        request->bs = "B";
        request->sym = "2330";
        request->ot = "L";
        request->qty = c.units;
        request->px = 10.5;
        order->requests.Add(request);
        // An order with nothing filled gets no fill record at all, rather than one of zero units.
        if (c.filled > 0) {
            RefPtr<GameCenter::OrderFills> fill = MakeRef<GameCenter::OrderFills>();
            fill->qty = c.filled;
            fill->px = 10.5;
            order->orderFills.Add(fill);
        }
        center.orders.Add(order);
        trading::OrderRows rows = trading::BuildOrders(center);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]->canCancel, c.canCancel) << c.units << "/" << c.filled;
        EXPECT_EQ(rows[0]->canChange, c.canChange) << c.units << "/" << c.filled;
        // One unit at 10.5 is 10500, so 3 filled units give 31500 and none gives 0.
        EXPECT_DOUBLE_EQ(rows[0]->filledAmount, c.filled * 10500.0);
    }
    // An order of a stock outside the inventory is not shown.
    center.orders.At(0)->requests.At(0)->sym = "9999";
    // The last case's order is still in the list, so the changed symbol alone empties the result.
    EXPECT_TRUE(trading::BuildOrders(center).empty());
}

TEST_F(TradingLists, HoldingsLeaveOutStocksSoldOutAndKeepACostOfZeroUndefined)
{
    // 5000 held less 5000 sold leaves 0 shares, and such a holding gets no row.
    Stock()->filledShares = -5000; // sold out today
    EXPECT_TRUE(trading::BuildHoldings(center).empty());
    Stock()->filledShares = 0;
    Stock()->amt_cost = 0;
    trading::HoldingRows rows = trading::BuildHoldings(center);
    ASSERT_EQ(rows.size(), 1u);
    // Requoting values the holding at the given price, 5000 x 510 = 2550000. The rate divides by a
    // cost of 0, so it must come out as not finite rather than as a made-up number.
    rows[0]->Requote(510);
    EXPECT_DOUBLE_EQ(rows[0]->value, 2550000);
    EXPECT_FALSE(std::isfinite(rows[0]->profitRate));
}

} // namespace
