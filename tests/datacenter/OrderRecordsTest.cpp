#include "datacenter/records/OrderRecords.h"

#include "datacenter/RecordTestSupport.h"
#include "engine/documents/DataNode.h"

#include <gtest/gtest.h>

namespace {

TEST(OrderRecords, RequestFieldsAndPendingFlag)
{
    DataNode node = Parsed(R"({"bk":"9A00","bs":"B","err":"","ex":"TSE","fn":"N","oid":"A1","ot":"L","px":"598.5",)"
                           R"("qty":"2","req":"r1","sym":"2330","tif":"R","time":"09:01:02","tot":"3","act":"P",)"
                           R"("trans_px":"600","trans_qty":"1"})");
    GameCenter::Requests request;
    request.Parse(node);
    EXPECT_EQ(request.bk, "9A00");
    EXPECT_EQ(request.bs, "B");
    EXPECT_FALSE(request.Failed());
    EXPECT_EQ(request.oid, "A1");
    EXPECT_FALSE(request.pending);
    EXPECT_DOUBLE_EQ(request.px, 598.5);
    EXPECT_EQ(request.qty, 2);
    EXPECT_EQ(request.RecordKey(), "r1");
    EXPECT_EQ(request.tot, 3);
    EXPECT_DOUBLE_EQ(request.trans_px, 600);
    EXPECT_EQ(request.trans_qty, 1);

    struct Case {
        const char* json;
        bool pending;
    } const cases[] = {
        { R"({"pending":"false"})", false },
        { R"({"pending":false})", false },
        { R"({"pending":"FALSE"})", true },
        { R"({"pending":"true"})", true },
        { R"({"pending":""})", true },
        { R"({"req":"r2"})", false },
    };
    for (const Case& c : cases) {
        DataNode flag = Parsed(c.json);
        GameCenter::Requests r;
        r.Parse(flag);
        EXPECT_EQ(r.pending, c.pending) << c.json;
    }
}

// The day's requests as the back office lists them.
void AddTransaction(RecordList<GameCenter::Requests>& list, const char* json)
{
    DataNode node = Parsed(json);
    RefPtr<GameCenter::Requests> request = MakeRef<GameCenter::Requests>();
    request->Parse(node);
    list.Add(request);
}

constexpr const char* kAccountState = R"({"data":[
  {"oid":"A1","requests":[{"req":"r1","fn":"N","bs":"B","sym":"2330","px":"0","qty":"5"},
                          {"req":"r2","fn":"R","bs":"B","sym":"2330","px":"1","qty":"9"},
                          {"req":"rx","fn":"C","bs":"B","sym":"2330","err":"rejected"}],
   "orderFills":[{"oid":"A1","qty":"2","px":"50.5","sym":"2330"},{"oid":"A1","qty":"3","px":"51","sym":"2330"}]},
  {"oid":"A2","requests":[{"req":"unknown","fn":"N","bs":"S","sym":"2317"}],
   "orderFills":[{"qty":"9","px":"100"}]},
  {"oid":"A3","requests":[{"req":"r3","fn":"N","bs":"S","sym":"2317","px":"0"}],
   "orderFills":[{"qty":"1","px":"0.1"},{"qty":"1","px":"0.2"}]},
  {"oid":"A4","orderFills":[{"qty":"1","px":"1"}]}
]})";

TEST(OrderRecords, AccountStateMergesTransactionsAndSumsFillsExactly)
{
    RecordList<GameCenter::Requests> transactions;
    AddTransaction(transactions, R"({"req":"r1","fn":"N","px":"50.5","qty":"5"})");
    AddTransaction(transactions, R"({"req":"r2","fn":"R","act":"Q","px":"77","qty":"4"})");
    AddTransaction(transactions, R"({"req":"r3","fn":"N","px":"101.5"})");

    RecordList<GameCenter::OrderData> orders;
    DataNode reply = Parsed(kAccountState);
    auto fills = orders::MergeAccountState(reply, orders, transactions);

    // A2's first request has no transaction and A4 has no request: dropped.
    ASSERT_EQ(orders.Count(), 2u);
    RefPtr<GameCenter::OrderData> a1 = orders.At(0);
    EXPECT_EQ(a1->oid, "A1");
    ASSERT_EQ(a1->requests.Count(), 2u); // the failed request is not kept
    EXPECT_DOUBLE_EQ(a1->requests.At(0)->px, 50.5); // a new order takes the price
    RefPtr<GameCenter::Requests> change = a1->requests.At(1);
    EXPECT_EQ(change->act, "Q");
    EXPECT_EQ(change->qty, 4); // a quantity change takes the quantity...
    EXPECT_DOUBLE_EQ(change->px, 1); // ...and keeps its own price
    EXPECT_EQ(a1->orderFills.Count(), 2u);
    EXPECT_EQ(orders.At(1)->oid, "A3");
    EXPECT_DOUBLE_EQ(orders.At(1)->requests.At(0)->px, 101.5);

    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills["2330"].Shares(), 5000);
    EXPECT_EQ(fills["2330"].Cost(), 2000 * 50.5 + 3000 * 51.0);
    // A sell takes both; 100 + 200 is exactly 300, not 300.00000000000006.
    EXPECT_EQ(fills["2317"].Shares(), -2000);
    EXPECT_EQ(fills["2317"].Cost(), -300.0);

    // A second reply rebuilds the orders and gives the same figures again
    // rather than twice as much.
    DataNode again = Parsed(kAccountState);
    auto second = orders::MergeAccountState(again, orders, transactions);
    EXPECT_EQ(orders.Count(), 2u);
    EXPECT_EQ(second["2330"].Shares(), 5000);
    EXPECT_EQ(second["2330"].Cost(), 254000.0);
}

TEST(OrderRecords, FilledFiguresSaturateInsteadOfWrapping)
{
    orders::FilledPosition position;
    position.Add(int64_t(2000000000) * orders::kSharesPerUnit, 1e300, true);
    position.Add(int64_t(2000000000) * orders::kSharesPerUnit, 1, true);
    EXPECT_EQ(position.Shares(), std::numeric_limits<int32_t>::max());
    EXPECT_GT(position.Cost(), 1e300);

    orders::FilledPosition tiny;
    for (int i = 0; i < 10; ++i)
        tiny.Add(1000, 0.1, true);
    EXPECT_EQ(tiny.Cost(), 1000.0);
}

TEST(OrderRecords, OrderChecksKeepOnlyTheNewest)
{
    RecordList<GameCenter::RequestCheck> checks;
    for (size_t i = 0; i < orders::kMaxOrderChecks + 10; ++i) {
        RefPtr<GameCenter::RequestCheck> check = MakeRef<GameCenter::RequestCheck>();
        check->req = "r" + std::to_string(i);
        orders::AppendOrderCheck(checks, check.Detach());
    }
    EXPECT_EQ(checks.Count(), orders::kMaxOrderChecks);
    EXPECT_EQ(checks.At(0)->req, "r10");
    EXPECT_EQ(checks.At(orders::kMaxOrderChecks - 1)->req, "r" + std::to_string(orders::kMaxOrderChecks + 9));
}

} // namespace
