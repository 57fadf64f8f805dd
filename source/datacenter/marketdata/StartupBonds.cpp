#include "datacenter/GameCenter.h"
#include "datacenter/marketdata/StartupRequestSupport.h"

#include "datacenter/records/BondRecords.h"
#include "datacenter/records/RecordParse.h"
#include "engine/documents/DataNode.h"

// The end of the start-up chain: the convertible-bond list, completed by the
// bonds' daily details; message 241 tells the main frame the bonds are in.

namespace {

constexpr int32_t kBondsMessage = 241;

} // namespace

bool GameCenter::RequestStartupData10037b(const std::string& tag, bool showBusy)
{
    RefPtr<HTTPRequest> request = startup::NewDataCenterGet(*this, "api/data/BU1-10037b", tag, 0);
    if (!request)
        return false;
    SetReplyHandler(request.Get(), [](GameCenter& c, HTTPRequest* reply) {
        DataNode tree;
        int code = -1;
        if (!startup::ReadReply(c, reply, tree, code, true)) {
            PostReply(kBondsMessage, code, reply);
            return;
        }
        c.convertibleBonds.Clear();
        {
            RefMutexLock lock(c.convertibleBonds.mutex());
            startup::ForEachNamed(tree, "Data", [&c](DataNode& row) {
                auto* bond = new ConvertibleBond;
                bond->ParseRow(row);
                c.convertibleBonds.Add(bond);
            });
        }
        c.RequestBondDetails(reply->tag, true); // its reply posts 241
    });
    return SendRequest(request.Get(), showBusy);
}

bool GameCenter::RequestBondDetails(const std::string& tag, bool showBusy)
{
    RefPtr<HTTPRequest> request = startup::NewDataCenterGet(*this, "api/data/BU1-14399b", tag, 0);
    if (!request)
        return false;
    SetReplyHandler(request.Get(), [](GameCenter& c, HTTPRequest* reply) {
        DataNode tree;
        int code = -1;
        if (startup::ReadReply(c, reply, tree, code, true)) {
            RefMutexLock lock(c.convertibleBonds.mutex());
            startup::ForEachNamed(tree, "Data", [&c](DataNode& row) {
                if (RefPtr<ConvertibleBond> bond = c.convertibleBonds.FindByName(records::Cell(row, 0)))
                    bond->ParseDetailRow(row);
            });
        }
        PostReply(kBondsMessage, code, reply);
    });
    return SendRequest(request.Get(), showBusy);
}
