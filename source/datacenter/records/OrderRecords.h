#pragma once

#include "datacenter/GameCenter.h"
#include "engine/core/RefCountable.h"
#include "engine/tables/RecordList.h"

#include <cstdint>
#include <map>
#include <string>

class DataNode;

// Order records of the trading services: order requests (placements, changes,
// cancellations), fills, orders that hold both, and the acknowledgements of
// order commands. Each is made with one reference and empty start values and
// filled by one Parse from one reply object.

// One order request. Lists of requests are searched by `req`.
class GameCenter::Requests : public RefCountable {
public:
    // Side and function codes of the trading service.
    static constexpr const char* kBuy = "B";
    static constexpr const char* kNew = "N";
    static constexpr const char* kCancel = "C";
    static constexpr const char* kChange = "R";
    // What a change did.
    static constexpr const char* kPriceChange = "P";
    static constexpr const char* kQuantityChange = "Q";

    // Every field from its own key; "pending" is false only for exactly
    // "false" (and when absent).
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return req; }
    bool Failed() const { return !err.empty(); }

    std::string bk;
    std::string bs;
    std::string err;
    std::string ex;
    std::string fn;
    std::string oid;
    std::string ot;
    bool pending { false };
    double px { 0 };
    int32_t qty { 0 }; // trading units of 1000 shares
    std::string req;
    std::string sym;
    std::string tif;
    std::string time;
    int32_t tot { 0 };
    std::string act;
    double trans_px { 0 };
    int32_t trans_qty { 0 };
};

// One fill of an order.
class GameCenter::OrderFills : public RefCountable {
public:
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return oid; }

    std::string oid;
    std::string ex;
    std::string ft;
    double px { 0 };
    int32_t qty { 0 }; // trading units of 1000 shares
    std::string seq;
    std::string sym;
    std::string time;
};

// One order with its requests and fills, each list with its own lock.
class GameCenter::OrderData : public RefCountable {
public:
    // "oid"; every element of "requests" that did not fail into `requests`;
    // every element of "orderFills" into `orderFills`.
    void Parse(DataNode& node);
    const std::string& RecordKey() const { return oid; }

    std::string oid;
    RecordList<OrderFills> orderFills;
    RecordList<Requests> requests;
};

// The acknowledgement of one order command.
class GameCenter::RequestCheck : public RefCountable {
public:
    const std::string& RecordKey() const { return req; }

    std::string req;
    double px { 0 };
    int32_t qty { 0 };
};

namespace orders {

// Shares in one trading unit.
constexpr int64_t kSharesPerUnit = 1000;
// Money is summed in ten-thousandths so that a day's fills add up exactly.
constexpr int64_t kMoneyTicksPerUnit = 10000;
// Most acknowledgements kept in `orderChecks`; the oldest go first.
constexpr size_t kMaxOrderChecks = 256;

// What one account-state reply says the day's fills did to one stock's
// position: signed shares (buys add, sells take) and the money they moved.
struct FilledPosition {
    int64_t shares { 0 };
    int64_t moneyTicks { 0 }; // ten-thousandths
    bool overflowed { false }; // money beyond the ticks' range: `money` alone holds it
    double money { 0 };

    void Add(int64_t fillShares, double price, bool buy);
    // The figures as the inventory keeps them (shares saturated to 32 bits).
    int32_t Shares() const;
    double Cost() const;
};

// Rebuilds `orderList` from the "data" elements of an account-state reply,
// merging each order's requests with `transactions` (the day's requests, by
// "req"): an order whose first request has no transaction is dropped; a
// change takes the transaction's action and then its price or quantity, a
// new order its price. Holds the lock of `orderList` for the whole merge.
// Returns, by stock symbol (the symbol of each order's last request), the
// fills of the kept orders. Computed from this reply alone, so applying them
// replaces (never adds to) what an earlier reply gave.
std::map<std::string, FilledPosition> MergeAccountState(DataNode& reply,
                                                        RecordList<GameCenter::OrderData>& orderList,
                                                        const RecordList<GameCenter::Requests>& transactions);

// Appends an acknowledgement, dropping the oldest ones beyond kMaxOrderChecks.
void AppendOrderCheck(RecordList<GameCenter::RequestCheck>& checks, GameCenter::RequestCheck* check);

} // namespace orders
