#include "datacenter/services/PartnerReplies.h"

#include "datacenter/RequestOptions.h"
#include "datacenter/records/BondRecords.h"
#include "datacenter/records/RecordParse.h"
#include "datacenter/records/StockRecords.h"
#include "engine/documents/DataNode.h"

namespace replies {

void FillBondOverall(GameCenter& center, DataNode& reply)
{
    center.zwBondOverall.Clear();
    RefMutexLock lock(center.zwBondOverall.mutex());
    for (DataNode* element = reply.FindChild("data"); element; element = reply.NextChild()) {
        RefPtr<GameCenter::ConvertibleBond_ZW> bond = MakeRef<GameCenter::ConvertibleBond_ZW>();
        bond->Parse(*element);
        center.zwBondOverall.Add(bond.Detach());
    }
}

void FillLecturerToday(GameCenter& center, DataNode& reply)
{
    center.strategyHistory.Clear();
    RefMutexLock lock(center.strategyHistory.mutex());
    for (DataNode* element = reply.FindChild("data"); element; element = reply.NextChild()) {
        // An array's first element is the first child of that name.
        DataNode* signal = element->FindChild("historys");
        if (!signal)
            continue;
        RefPtr<GameCenter::StrategyHistory> history = MakeRef<GameCenter::StrategyHistory>();
        history->ParseBondSignal(*signal);
        if (const NodeValue* match = records::FindText(*element, "match"))
            history->current_match = *match == "Y";
        center.strategyHistory.Add(history.Detach());
    }
}

} // namespace replies

// ---------------------------------------------------------------------------
// The lecturer's token service: its token, the overall bond list and today's
// signals of one strategy.

#include "datacenter/services/ServiceRequest.h"
#include "net/HTTPRequest.h"

using namespace request_options;

namespace {

constexpr int32_t kOverallMessage = 323;
constexpr int32_t kTodayMessage = 324;

template<void (*Fill)(GameCenter&, DataNode&), int32_t Message>
void OnLecturerReply(GameCenter& center, HTTPRequest* request)
{
    DataNode tree;
    int code = -1;
    if (center.ParseServiceReply(request, tree, code) && code == GameCenter::ResultOk)
        Fill(center, tree);
    service_request::Post(request, Message, code, kNoExtra);
}

} // namespace

bool GameCenter::RequestLecturerToken(const std::string& tag)
{
    return RequestServiceToken(LecturerService, tag);
}

bool GameCenter::RequestBondOverall(const std::string& tag, bool showBusy)
{
    return SendServiceRequest(LecturerService, "api/logic/overall", tag, showBusy, {}, kNoExtra, nullptr,
                              OnLecturerReply<replies::FillBondOverall, kOverallMessage>);
}

bool GameCenter::RequestLecturerToday(const std::string& strategyId, const std::string& tag, bool showBusy)
{
    return SendServiceRequest(LecturerService, "api/logic/today/" + service_request::Segment(strategyId), tag,
                              showBusy, {}, kNoExtra, nullptr,
                              OnLecturerReply<replies::FillLecturerToday, kTodayMessage>);
}
