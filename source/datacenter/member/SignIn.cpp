// Sign-in and the member's information: two member-service requests in a row.
#include "datacenter/GameCenter.h"

#include "datacenter/RequestOptions.h"
#include "engine/documents/DataNode.h"
#include "net/HTTPRequest.h"

#include <cstdio>

using namespace request_options;

RefPtr<HTTPRequest> GameCenter::NewMemberRequest(const std::string& tag)
{
    RefPtr<HTTPRequest> request = MakeRef<HTTPRequest>(MakeTransUrl(kMemberTransName, kMemberDirectory), false, false);
    request->method = HTTPRequest::Post;
    request->tag = tag;
    request->userValue = 0; // the extra value of member-service messages
    request->userTexts.clear();
    return request;
}

void GameCenter::AddIntField(HTTPRequest* request, const std::string& name, int32_t value, bool checksum)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    AddField(request, name, text, checksum);
}

bool GameCenter::Login(const std::string& account, const std::string& password, const std::string& tag)
{
    if (account.empty() || password.empty())
        return false;
    RefPtr<HTTPRequest> request = NewMemberRequest(tag);
    AddField(request.Get(), "account", account, kChecksum);
    AddField(request.Get(), "pwd", password, kChecksum);
    AddField(request.Get(), "productId", productId, kChecksum);
    AddDeviceFields(request.Get(), kMemberOrder);
    AddTransPayload(request.Get(), kLoginTxid, kQuoteAll);
    // The field list (with the password) has done its work once the payload
    // is built: it is not kept in the request while it travels.
    request->userTexts.clear();
    SetReplyHandler(request.Get(), [](GameCenter& center, HTTPRequest* reply) {
        int code = -1;
        DataNode tree;
        if (center.ParseEncryptedReply(reply, tree, code) && code == ResultOk) {
            center.memberInfo.Parse(tree);
            center.memberState = SignedIn;
            center.RequestMemberInfo(std::string());
            return;
        }
        PostReply(kSignInMessage, code, reply, kEveryManager);
    });
    return SendRequest(request.Get(), kShowBusy);
}

bool GameCenter::RequestMemberInfo(const std::string& tag)
{
    RefPtr<HTTPRequest> request = NewMemberRequest(tag);
    AddMemberToken(request.Get(), kChecksum);
    AddField(request.Get(), "productId", productId, kChecksum);
    AddDeviceFields(request.Get(), kMemberOrder);
    AddTransPayload(request.Get(), kMemberInfoTxid, kQuoteAll);
    SetReplyHandler(request.Get(), [](GameCenter& center, HTTPRequest* reply) {
        int code = -1;
        DataNode tree;
        if (center.ParseEncryptedReply(reply, tree, code) && code == ResultOk) {
            center.memberInfo.Parse(tree);
            center.memberState = SignInComplete;
            return;
        }
        PostReply(kSignInMessage, code, reply);
    });
    return SendRequest(request.Get(), kShowBusy);
}
