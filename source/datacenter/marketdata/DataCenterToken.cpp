#include "datacenter/GameCenter.h"

#include "datacenter/records/RecordParse.h"
#include "engine/core/RefCountable.h"
#include "engine/documents/DataNode.h"
#include "engine/settings/Profile.h"
#include "engine/settings/ServiceConstants.h"
#include "engine/text/TextAppend.h"
#include "globalfunc/TaiwanTime.h"
#include "net/HTTPRequest.h"

#include <algorithm>
#include <ctime>
#include <string>

namespace {

constexpr const char* kTokenPath = "auth";
constexpr const char* kAppIdField = "appId";
constexpr const char* kAppSecretField = "appSecret";
constexpr const char* kTokenKey = "token";

} // namespace

bool GameCenter::RequestDataToken(bool showBusy, const std::string& tag)
{
    if (dataTokenInFlight)
        return false;
    std::string address = GetNydraReportApiBase();
    address += kTokenPath;
    RefPtr<HTTPRequest> request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(address, false, false, false));
    request->SetField(kAppIdField, GetNydraAppId());
    request->SetField(kAppSecretField, GetNydraAppSecret());
    request->tag = tag;
    request->userValue = 0; // the message's second value
    SetReplyHandler(request.Get(), [](GameCenter& center, HTTPRequest* reply) {
        DataNode root;
        int code = -1;
        if (center.ParseDataCenterReply(reply, root, code)) {
            const NodeValue* token = records::FindText(root, kTokenKey);
            if (token && !IsHeaderSafe(*token)) {
                code = ResultDataCenterNotJson; // unusable: the old token stays
            } else if (token) {
                center.dataToken = *token;
                tm now {};
                GetTaiwanNow(now);
                if (Profile* profile = Profile::Current) {
                    profile->Nydra2TokenUpdateTime.clear();
                    AppendDateTime(profile->Nydra2TokenUpdateTime, now);
                    profile->Save();
                }
            }
        }
        center.dataTokenInFlight = false;
        PostReply(kDataTokenMessage, code, reply);
    });
    dataTokenInFlight = true;
    if (!SendRequest(request.Get(), showBusy)) {
        // Nothing went out, so no reply will clear the flag.
        dataTokenInFlight = false;
        return false;
    }
    return true;
}
