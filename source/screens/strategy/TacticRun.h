#pragma once

#include "screens/strategy/TacticCard.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One condition of the catalogue, in catalogue order (long side first).
struct ConditionEntry {
    int32_t x { 0 }, width { 0 }, y { 0 }, height { 0 }; // its cell in the condition grid
    int32_t side { 0 }; // 0 long, 1 short
    int32_t code { 0 };
    int32_t textId { 0 };
    std::string name;
    bool selected { false };
};

// Display texts by id, as the page reads them (GetText in the program).
using TacticTextSource = std::function<std::string(int32_t)>;

// The condition catalogue: texts 6591, 6592 and the ids listed in 6302, 6702,
// 6730 (long), then 6596, 6597 and those of 6362, 6722, 6750 (short). A text
// id without a text, or a text without a code piece after its ",", is skipped.
std::vector<int32_t> ConditionTextIds(int32_t side, const TacticTextSource& text);
std::vector<ConditionEntry> BuildConditionCatalogue(const TacticTextSource& text);
// The text-id and code maps over the same ids, first entry of a key kept.
tactic_texts::ConditionMaps BuildConditionMapsFrom(const TacticTextSource& text);

// How the result of a condition is obtained, by the range its text id lies in.
enum class ConditionKind {
    None,
    PartnerList, // partner stock list, message 257
    PoolOrStrategy, // "PN_O" pool (257) or "NYDS" strategy signals (240)
    List118, // partner list 118, 257
    Treasure, // 6591, 261
    LongAlerts, // 6592, main frame's push alerts, 309
    Treasure121, // 6596, 262
    ShortAlerts, // 6597, 309
    Topic, // a feed topic, 63
    Ranking, // a ranking list, 267 to 277
    SignalType, // signal types "206" (278) or "202" (279)
};

struct ConditionKindInfo {
    ConditionKind kind { ConditionKind::None };
    int32_t message { 0 }; // the message its result arrives with; 0 for none or by prefix
};
ConditionKindInfo ConditionKindOf(int32_t textId);
// The text id a ranking or signal-type message (267 to 279) delivers to; 0 otherwise.
int32_t RankingTextIdOfMessage(int32_t message);

// One condition of the running tactic.
struct ConditionQuery {
    int32_t textId { 0 };
    int32_t side { 0 };
    std::string result; // the last delivered codes, joined with ","
    std::string subscription; // topic only: "1" until its turn, "" until subscribed, then "sub-N"
    std::string topic; // topic only: the feed destination
    bool refresh { false }; // fetched again 60 s after each result
    float countdown { 0 };
    bool received { false };
    bool requested { false };
};

// The codes of a feed body: "stockNo" of every "stocks" element, then of
// every "data" element, joined with ","; false for a body that does not parse.
// An element without "stockNo" adds nothing.
bool TopicStockCodes(const std::string& body, std::string& codes);

// The codes of the first result found in every other result, in the first
// result's order (duplicates kept). One result gives itself, none nothing.
std::vector<std::string> CombineResults(const std::vector<ConditionQuery>& queries);

// A run of a tactic's conditions, one after another (the UI thread only).
class TacticRun {
public:
    static constexpr float kRefreshSeconds = 60;

    // Starts a run; `text` gives each topic query its destination (text t + 1).
    void Start(const std::vector<TacticCondition>& conditions, const TacticTextSource& text);
    // Sets the next query to send (true: `pendingTextId`/`pendingSide` are to
    // be sent at the next frame) or, with every query received, the combined
    // list (`finished`).
    void Advance();
    // Stores a result for every query of the text id; false when none has it.
    bool Deliver(int32_t textId, const std::string& codes);
    // Every topic query is to be subscribed again.
    void Resubscribe();
    // One frame's countdowns: true when a refresh query is due and trading
    // hours allow it (the pending fields are set); the scan stops at the
    // first expired query either way.
    bool Tick(float seconds, bool tradingNow);

    std::vector<ConditionQuery> queries;
    int32_t cursor { -1 };
    int32_t pendingSide { 0 };
    int32_t pendingTextId { 0 };
    bool sendPending { false };
    bool finished { false };
    std::vector<std::string> combined;
};
