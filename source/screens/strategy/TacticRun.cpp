/*
 * Builds the condition catalogue and lookup maps from numbered texts, and runs a card's conditions
 * as queries whose stock lists are intersected. Start makes one query per condition and calls
 * Advance, which raises sendPending with pendingSide and pendingTextId for the caller to send.
 * Each reply comes back through Deliver, which calls Advance again until no query lacks a result
 * and `combined` is filled. Tick later asks again for the queries marked refresh, and their
 * replies take the same path through Deliver.
 */
#include "screens/strategy/TacticRun.h"

#include "datacenter/GameCenter.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/text/IntSplitter.h"
#include "engine/text/StringSplitter.h"

#include <algorithm>
#include <set>

namespace {

bool TacticRunIn(int32_t id, int32_t low, int32_t high) { return id >= low && id <= high; }

// The definition of a text id: false without a text or without a code piece.
bool TacticDefinition(const TacticTextSource& text, int32_t id, std::string& name, std::string& code)
{
    // A definition reads "name,code": "Abc,12" gives name "Abc" and code "12", and further pieces
    // are ignored. On false, name and code are left untouched.
    const std::string definition = text(id);
    if (definition.empty())
        return false;
    StringSplitter pieces(definition, ',');
    if (pieces.Count() < 2 || pieces[1].empty())
        return false;
    name = pieces[0];
    code = pieces[1];
    return true;
}

std::vector<std::string> TacticSplitCodes(const std::string& text)
{
    std::vector<std::string> codes;
    // The test makes an empty result an empty list, whatever the splitter yields for empty text.
    if (!text.empty()) {
        StringSplitter pieces(text, ',');
        codes = pieces.Pieces();
    }
    return codes;
}

} // namespace

std::vector<int32_t> ConditionTextIds(int32_t side, const TacticTextSource& text)
{
    const int32_t fixed[2][2] = { { 6591, 6592 }, { 6596, 6597 } };
    const int32_t lists[2][3] = { { 6302, 6702, 6730 }, { 6362, 6722, 6750 } };
    // Any side other than 0 counts as short. The two fixed ids come first, then those listed in
    // the three texts, and this order carries over to the catalogue and decides which duplicate
    // wins in the maps.
    const int32_t s = side == 0 ? 0 : 1;
    std::vector<int32_t> ids(fixed[s], fixed[s] + 2);
    for (int32_t list : lists[s]) {
        IntSplitter listed(text(list), ',');
        for (int32_t id : listed.Values()) {
            if (id > 0)
                ids.push_back(id);
        }
    }
    return ids;
}

std::vector<ConditionEntry> BuildConditionCatalogue(const TacticTextSource& text)
{
    std::vector<ConditionEntry> entries;
    for (int32_t side = 0; side < 2; ++side) {
        for (int32_t id : ConditionTextIds(side, text)) {
            std::string name, code;
            if (!TacticDefinition(text, id, name, code))
                continue;
            ConditionEntry entry;
            entry.side = side;
            // The catalogue keeps the code as a number, 0 when the piece holds none, while the
            // maps below keep it as text.
            const IntSplitter number(code, ',');
            entry.code = number.Count() ? number[0] : 0;
            entry.textId = id;
            entry.name = name;
            entries.push_back(entry);
        }
    }
    return entries;
}

tactic_texts::ConditionMaps BuildConditionMapsFrom(const TacticTextSource& text)
{
    tactic_texts::ConditionMaps maps;
    // Long ids are entered before short ones, so a code used on both sides maps back to the long
    // text id.
    for (int32_t side = 0; side < 2; ++side) {
        for (int32_t id : ConditionTextIds(side, text)) {
            std::string name, code;
            if (!TacticDefinition(text, id, name, code))
                continue;
            maps.byTextId.emplace(std::to_string(id), code); // the first entry of a key stays
            maps.byCode.emplace(code, std::to_string(id));
        }
    }
    return maps;
}

// The ranges and single ids do not overlap, so the order of the tests does not affect the answer.
// Ids in the gaps, such as 6570 or 6732, get the default info.
ConditionKindInfo ConditionKindOf(int32_t t)
{
    if (TacticRunIn(t, 6501, 6569) || TacticRunIn(t, 6681, 6699))
        return { ConditionKind::PartnerList, 257 };
    if (TacticRunIn(t, 6571, 6579) || TacticRunIn(t, 6781, 6799))
        return { ConditionKind::PoolOrStrategy, 0 };
    if (TacticRunIn(t, 6581, 6589))
        return { ConditionKind::List118, 257 };
    switch (t) {
    case 6591: return { ConditionKind::Treasure, 261 };
    case 6592: return { ConditionKind::LongAlerts, 309 };
    case 6596: return { ConditionKind::Treasure121, 262 };
    case 6597: return { ConditionKind::ShortAlerts, 309 };
    default: break;
    }
    if (TacticRunIn(t, 6301, 6399) || TacticRunIn(t, 6602, 6659) || TacticRunIn(t, 6743, 6749)
        || TacticRunIn(t, 6765, 6779))
        return { ConditionKind::Topic, 63 };
    // RankingTextIdOfMessage holds the reverse of these pairs and of the two SignalType ids below,
    // so a change here has to be made there too.
    static const int32_t kRankingMessages[][2] = {
        { 6731, 267 }, { 6733, 271 }, { 6735, 273 }, { 6737, 269 }, { 6739, 274 }, { 6741, 276 },
        { 6751, 268 }, { 6753, 272 }, { 6759, 270 }, { 6761, 275 }, { 6763, 277 },
    };
    for (const auto& row : kRankingMessages) {
        if (row[0] == t)
            return { ConditionKind::Ranking, row[1] };
    }
    if (t == 6755)
        return { ConditionKind::SignalType, 278 };
    if (t == 6757)
        return { ConditionKind::SignalType, 279 };
    return {};
}

int32_t RankingTextIdOfMessage(int32_t message)
{
    static const int32_t kIds[] = { 6731, 6751, 6737, 6759, 6733, 6753, 6735, 6739, 6761, 6741, 6763, 6755, 6757 };
    if (message < 267 || message > 279)
        return 0;
    // The table is indexed from message 267: message 271 gives index 4, text id 6733.
    return kIds[message - 267];
}

bool TopicStockCodes(const std::string& body, std::string& codes)
{
    codes.clear();
    // A topic lists at most the market's stocks, each a code and a few
    // figures.
    constexpr size_t kTopicStockCells = 16;
    DataNode root;
    // False means an empty or unparsed body; a parsed body without stocks returns true with empty
    // codes, so the caller can tell the two apart. The node cap bounds how large a reply is
    // accepted.
    if (body.empty() || !ParseCappedJson(body, root, JsonNodeCap(GameCenter::kMarketStocks, kTopicStockCells)))
        return false;
    // Codes from both lists are appended to one text, "stocks" first, and duplicates are kept.
    for (const char* list : { "stocks", "data" }) {
        for (DataNode* element = root.FindChild(list); element; element = root.NextChild()) {
            DataNode* stock = element->FindChild("stockNo");
            if (!stock)
                continue;
            if (!codes.empty())
                codes += ',';
            codes += stock->value;
        }
    }
    return true;
}

std::vector<std::string> CombineResults(const std::vector<ConditionQuery>& queries)
{
    if (queries.empty())
        return {};
    // The first result sets the order and the others only remove from it: "A,B,C" with "C,A" gives
    // A, C. One empty result therefore empties the whole combination.
    std::vector<std::string> combined = TacticSplitCodes(queries[0].result);
    for (size_t i = 1; i < queries.size(); ++i) {
        const std::vector<std::string> other = TacticSplitCodes(queries[i].result);
        const std::set<std::string> present(other.begin(), other.end());
        combined.erase(std::remove_if(combined.begin(), combined.end(),
                                      [&](const std::string& code) { return !present.count(code); }),
                       combined.end());
    }
    return combined;
}

void TacticRun::Start(const std::vector<TacticCondition>& conditions, const TacticTextSource& text)
{
    queries.clear();
    combined.clear();
    finished = false;
    sendPending = false;
    for (const TacticCondition& condition : conditions) {
        ConditionQuery query;
        query.textId = condition.textId;
        query.side = condition.side;
        // A topic condition takes its topic from the text right after its own: id 6745 reads text
        // 6746.
        if (ConditionKindOf(condition.textId).kind == ConditionKind::Topic) {
            query.subscription = "1";
            query.topic = text(condition.textId + 1);
        }
        const int32_t t = condition.textId;
        // This range also covers topic ids such as 6745. They are refreshed by time only when
        // their topic text is empty, which is why the topic is filled in first.
        if ((t == 6591 || t == 6596 || TacticRunIn(t, 6731, 6779)) && query.topic.empty())
            query.refresh = true;
        queries.push_back(query);
    }
    // With no conditions, Advance finds nothing to ask and finishes at once with an empty
    // combination.
    cursor = -1;
    Advance();
}

void TacticRun::Advance()
{
    // The turn goes to the first query without a result: a topic query that
    // answered before its turn (after a resubscription) is not asked again.
    for (size_t i = 0; i < queries.size(); ++i) {
        ConditionQuery& query = queries[i];
        if (query.received)
            continue;
        // A request is still under way, so nothing else is sent; the queries go out one at a time.
        if (query.requested)
            return;
        cursor = static_cast<int32_t>(i);
        pendingSide = query.side;
        pendingTextId = query.textId;
        query.requested = true;
        sendPending = true;
        return;
    }
    // Reached only when no query lacks a result. A refreshed reply comes through here as well, so
    // the combination is worked out again from the newest results.
    combined = CombineResults(queries);
    finished = true;
}

bool TacticRun::Deliver(int32_t textId, const std::string& codes)
{
    bool matched = false;
    // There is no break after a match: conditions with the same text id are all answered by one
    // reply. Advance waits until the loop is done, or it would ask for the second of them again.
    for (ConditionQuery& query : queries) {
        if (query.textId != textId)
            continue;
        query.result = codes;
        query.received = true;
        query.requested = false;
        if (query.refresh)
            query.countdown = kRefreshSeconds;
        matched = true;
    }
    if (matched)
        Advance();
    return matched;
}

void TacticRun::Resubscribe()
{
    // Only the subscription is cleared. The result and received flag stay, so the combination
    // holds until a new reply is delivered.
    for (ConditionQuery& query : queries) {
        if (!query.topic.empty())
            query.subscription.clear();
    }
}

bool TacticRun::Tick(float seconds, bool tradingNow)
{
    for (ConditionQuery& query : queries) {
        // Deliver restarts the countdown, so a query that has run out is passed over until its
        // reply arrives, and one expiry gives at most one request.
        if (!query.refresh || !query.received || query.countdown <= 0)
            continue;
        query.countdown -= seconds;
        if (query.countdown > 0)
            continue;
        if (!tradingNow)
            return false;
        // There is one pending slot, so the call returns after filling it; queries further on do
        // not count down in this call. `received` stays true, which keeps the old result in use
        // until the new one comes.
        pendingSide = query.side;
        pendingTextId = query.textId;
        sendPending = true;
        return true;
    }
    return false;
}
