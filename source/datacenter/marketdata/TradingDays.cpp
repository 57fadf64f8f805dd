#include "datacenter/GameCenter.h"
#include "datacenter/marketdata/StartupRequestSupport.h"

#include "datacenter/records/RecordParse.h"
#include "engine/documents/DataNode.h"

// Neither reply posts a message; a failed one keeps what the data center
// knew.

bool GameCenter::RequestIsTradingDay(bool showBusy, const std::string& tag)
{
    RefPtr<HTTPRequest> request = startup::NewDataCenterGet(*this, "api/isTradingDay", tag, 0);
    if (!request)
        return false;
    SetReplyHandler(request.Get(), [](GameCenter& c, HTTPRequest* reply) {
        DataNode tree;
        int code = -1;
        if (!startup::ParseWholeReply(c, reply, tree, code))
            return;
        const std::string* flag = records::FindText(tree, "isTradingDay");
        c.isTradingDay = flag && *flag == "1";
    });
    return SendRequest(request.Get(), showBusy);
}

bool GameCenter::RequestNonTradingDays(bool showBusy, const std::string& tag)
{
    RefPtr<HTTPRequest> request = startup::NewDataCenterGet(*this, "api/notTradingDays", tag, 0);
    if (!request)
        return false;
    SetReplyHandler(request.Get(), [](GameCenter& c, HTTPRequest* reply) {
        DataNode tree;
        int code = -1;
        if (!startup::ParseWholeReply(c, reply, tree, code))
            return;
        startup::ForEachNamed(tree, "data", [&c](DataNode& day) {
            if (!day.value.empty())
                c.nonTradingDays.insert(day.value);
        });
    });
    return SendRequest(request.Get(), showBusy);
}
