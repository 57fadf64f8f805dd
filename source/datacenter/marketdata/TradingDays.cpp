#include "datacenter/GameCenter.h"
#include "datacenter/marketdata/StartupRequestSupport.h"

#include "datacenter/records/RecordParse.h"
#include "engine/documents/DataNode.h"

// Neither reply posts a message; a failed one keeps what the data center
// knew.

bool GameCenter::RequestIsTradingDay(bool showBusy, const std::string& tag)
{
    return startup::SendWholeGet(*this, "api/isTradingDay", tag, showBusy, [](GameCenter& c, DataNode& tree) {
        const NodeValue* flag = records::FindText(tree, "isTradingDay");
        c.isTradingDay = flag && *flag == "1";
    });
}

bool GameCenter::RequestNonTradingDays(bool showBusy, const std::string& tag)
{
    return startup::SendWholeGet(*this, "api/notTradingDays", tag, showBusy, [](GameCenter& c, DataNode& tree) {
        startup::ForEachNamed(tree, "data", [&c](DataNode& day) {
            if (!day.value.empty())
                c.nonTradingDays.insert(day.value);
        });
    });
}
