// Requests of the bond-strategy service: the bond strategies of a group, one
// strategy, the symbols of a broker strategy and the main-force over-buy
// lists of the two fixed broker strategies.
#include "datacenter/records/BondRecords.h"
#include "datacenter/records/SectorRecords.h"
#include "datacenter/services/ServiceRequest.h"

#include "engine/documents/DataNode.h"
#include "net/HTTPRequest.h"

using namespace service_request;

namespace {

// The strategies list and the broker symbols both post 316, so the number alone does not tell
// which of the two replies arrived.
constexpr int32_t kBondStrategiesMessage = 316;
constexpr int32_t kBondStrategyMessage = 317;
constexpr int32_t kBrokerStrategyMessage = 316;
constexpr int32_t kBrokerStrategyD101Message = 318;
constexpr int32_t kBrokerStrategyD102Message = 319;
// The strategies list is asked for by the group: the first four characters.
constexpr size_t kStrategyGroupLength = 4;

// The message is posted whether or not the reply could be used. A failed reply skips the block
// below, so the strategies loaded before stay in the list.
void OnBondStrategies(GameCenter& center, HTTPRequest* request)
{
    DataNode tree;
    int code = -1;
    if (center.ParseServiceReply(request, tree, code) && code == 0) {
        const std::string strategyId = CarriedText(request, 0);
        center.bondStrategies.Clear();
        // Held over the whole loop, so that a reader who takes this mutex does not meet a
        // half-filled list.
        RefMutexLock lock(center.bondStrategies.mutex());
        for (DataNode* e = tree.FindChild("data"); e; e = tree.NextChild()) {
            auto* strategy = new GameCenter::ConvertibleBondStrategy;
            // This is the full id the caller asked with, although the request path carries just
            // its first four characters.
            strategy->strategyId = strategyId;
            strategy->Parse(*e);
            center.bondStrategies.Add(strategy);
        }
    }
    Post(request, kBondStrategiesMessage, code, 0);
}

void OnBondStrategy(GameCenter& center, HTTPRequest* request)
{
    DataNode tree;
    int code = -1;
    if (center.ParseServiceReply(request, tree, code) && code == 0) {
        auto fresh = RefPtr<GameCenter::ConvertibleBondStrategy>::Adopt(new GameCenter::ConvertibleBondStrategy);
        fresh->Parse(tree);
        // The reply is read into a fresh record and then copied into the kept one. bondStrategy is
        // created once and stays the same object from one reply to the next, so code holding it
        // sees the new values.
        if (!center.bondStrategy)
            center.bondStrategy = RefPtr<GameCenter::ConvertibleBondStrategy>::Adopt(
                new GameCenter::ConvertibleBondStrategy);
        center.bondStrategy->CopyFrom(*fresh);
    }
    Post(request, kBondStrategyMessage, code, 0);
}

void OnBrokerStrategy(GameCenter& center, HTTPRequest* request)
{
    DataNode tree;
    int code = -1;
    if (center.ParseServiceReply(request, tree, code) && code == 0) {
        center.RewriteSymbolList();
        for (DataNode* e = tree.FindChild("data"); e; e = tree.NextChild()) {
            const DataNode* symbol = e->FindChild("symbol");
            if (!symbol)
                continue;
            // The comma goes between symbols: 2330 and 2317 add "2330,2317". An element without
            // "symbol" was skipped above and leaves no empty entry.
            if (!center.stockListSymbols.empty())
                center.stockListSymbols += ",";
            center.stockListSymbols += symbol->value;
        }
    }
    Post(request, kBrokerStrategyMessage, code, 0);
}

// A main-force over-buy list refilled from "data".
template<int32_t Message, RecordList<GameCenter::MainforceOverBuyInShares> GameCenter::*List>
void OnOverBuys(GameCenter& center, HTTPRequest* request)
{
    OnServiceReply(center, request, Message, [&](DataNode& tree) {
        RefillElements(center.*List, tree, "data",
                       [](GameCenter::MainforceOverBuyInShares& overBuy, DataNode& e) { overBuy.Parse(e); });
    });
}

constexpr auto OnBrokerStrategyD101 = OnOverBuys<kBrokerStrategyD101Message, &GameCenter::brokerStrategyD101>;
constexpr auto OnBrokerStrategyD102 = OnOverBuys<kBrokerStrategyD102Message, &GameCenter::brokerStrategyD102>;

} // namespace

bool GameCenter::RequestBrokerStrategyD101(const std::string& tag, bool showBusy)
{
    // Without a token nothing is sent and the caller gets false; no handler runs, so no message
    // follows. The other requests of this service keep the same rule.
    if (bondStrategyToken.empty())
        return false;
    return SendServiceRequest(BondStrategyService, "api/logic/broker/strategy/D101", tag, showBusy, {}, 0, nullptr,
                              OnBrokerStrategyD101);
}

bool GameCenter::RequestBrokerStrategyD102(const std::string& tag, bool showBusy)
{
    if (bondStrategyToken.empty())
        return false;
    return SendServiceRequest(BondStrategyService, "api/logic/broker/strategy/D102", tag, showBusy, {}, 0, nullptr,
                              OnBrokerStrategyD102);
}

bool GameCenter::RequestBondStrategies(const std::string& strategyId, const std::string& tag, bool showBusy)
{
    if (bondStrategyToken.empty())
        return false;
    // An id "D101-7" asks for group "D101"; an id of four characters or fewer goes out whole. The
    // full id is carried along because OnBondStrategies writes it into each record.
    return SendServiceRequest(BondStrategyService,
                              "api/logic/strategy/" + Segment(strategyId.substr(0, kStrategyGroupLength)), tag,
                              showBusy, { strategyId }, 0, nullptr, OnBondStrategies);
}

bool GameCenter::RequestBondStrategy(const std::string& strategyId, const std::string& tag, bool showBusy)
{
    if (bondStrategyToken.empty())
        return false;
    return SendServiceRequest(BondStrategyService, "api/logic/" + Segment(strategyId), tag, showBusy, { strategyId },
                              0, nullptr, OnBondStrategy);
}

bool GameCenter::RequestBrokerStrategy(const std::string& strategyId, const std::string& tag, bool showBusy)
{
    if (bondStrategyToken.empty())
        return false;
    // The path prefix is that of the D101 and D102 requests, but the answer ends up as
    // comma-joined text in stockListSymbols instead of a record list.
    return SendServiceRequest(BondStrategyService, "api/logic/broker/strategy/" + Segment(strategyId), tag,
                              showBusy, {}, 0, nullptr, OnBrokerStrategy);
}
