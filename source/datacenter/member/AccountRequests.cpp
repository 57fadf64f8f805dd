// Account requests of the member service: account check, sign-up, SMS code,
// password change and reset, the version check and the update history.
#include "datacenter/GameCenter.h"

#include "datacenter/RequestOptions.h"
#include "engine/core/BuildInfo.h"
#include "engine/documents/DataNode.h"
#include "engine/settings/ServiceConstants.h"
#include "globalfunc/TextHelpers.h"
#include "net/HTTPRequest.h"
#include "ui/CustomUIManager.h"
#include "ui/UIMessage.h"

#include <string>

using namespace request_options;

namespace {

constexpr const char* kCheckAccountTxid = "KXM_O_03";
constexpr const char* kRegisterTxid = "KXM_O_04";
constexpr const char* kSmsCodeTxid = "KXM_O_05";
constexpr const char* kChangePasswordTxid = "KXM_O_08";
constexpr const char* kResetPasswordTxid = "KXM_O_09";
constexpr const char* kVersionTxid = "KXM_O_10";
constexpr const char* kUpdateListFile = "updatelist.txt";

// A reply whose body is not read: the message carries the result alone.
void PostResultOnly(GameCenter& center, HTTPRequest* reply, int32_t messageId)
{
    int code = -1;
    DataNode tree;
    center.ParseEncryptedReply(reply, tree, code);
    GameCenter::PostReply(messageId, code, reply);
}

} // namespace

bool GameCenter::CheckAccount(const std::string& account, const std::string& tag)
{
    RefPtr<HTTPRequest> request = NewMemberRequest(tag);
    AddField(request.Get(), "account", account, kChecksum);
    AddField(request.Get(), "productId", productId, kChecksum);
    AddDeviceFields(request.Get(), kMemberOrder);
    AddTransPayload(request.Get(), kCheckAccountTxid, kQuoteAll);
    SetReplyHandler(request.Get(), [](GameCenter& center, HTTPRequest* reply) {
        PostResultOnly(center, reply, kCheckAccountMessage);
    });
    return SendRequest(request.Get(), kShowBusy);
}

bool GameCenter::Register(const std::string& account, const std::string& mobile, const std::string& pwd1,
                          const std::string& pwd2, const std::string& code, const std::string& tag,
                          const std::string& name)
{
    RefPtr<HTTPRequest> request = NewMemberRequest(tag);
    AddField(request.Get(), "account", account, kChecksum);
    AddField(request.Get(), "mobile", mobile, kChecksum);
    AddField(request.Get(), "pwd1", pwd1, kChecksum);
    AddField(request.Get(), "pwd2", pwd2, kChecksum);
    AddField(request.Get(), "code", code, kChecksum);
    AddField(request.Get(), "name", name.empty() ? std::string(kDefaultMemberName) : name, kChecksum);
    AddField(request.Get(), "productId", productId, kChecksum);
    AddDeviceFields(request.Get(), kMemberOrder);
    AddTransPayload(request.Get(), kRegisterTxid, kQuoteAll);
    // The sign-in that follows needs the account and the first password; the
    // field list with both passwords is not kept in the request while it
    // travels, only this pair in the reply's own closure.
    request->userTexts.clear();
    SetReplyHandler(request.Get(), [account, pwd1](GameCenter& center, HTTPRequest* reply) {
        int result = -1;
        DataNode tree;
        if (center.ParseEncryptedReply(reply, tree, result) && result == ResultOk)
            center.Login(account, pwd1, std::string());
        PostReply(kRegisterMessage, result, reply);
    });
    return SendRequest(request.Get(), kShowBusy);
}

bool GameCenter::RequestSmsCode(const std::string& mobile, int32_t codeType, const std::string& tag)
{
    RefPtr<HTTPRequest> request = NewMemberRequest(tag);
    AddField(request.Get(), "mobile", mobile, kChecksum);
    AddIntField(request.Get(), "type", codeType, kChecksum);
    AddDeviceFields(request.Get(), kMemberOrder);
    AddTransPayload(request.Get(), kSmsCodeTxid, kQuoteAll);
    SetReplyHandler(request.Get(), [](GameCenter& center, HTTPRequest* reply) {
        PostResultOnly(center, reply, kSmsCodeMessage);
    });
    return SendRequest(request.Get(), kShowBusy);
}

bool GameCenter::ChangePassword(const std::string& pwd1, const std::string& pwd2, const std::string& tag)
{
    RefPtr<HTTPRequest> request = NewMemberRequest(tag);
    AddMemberToken(request.Get(), kChecksum);
    AddField(request.Get(), "pwd1", pwd1, kChecksum);
    AddField(request.Get(), "pwd2", pwd2, kChecksum);
    AddField(request.Get(), "productId", productId, kChecksum);
    AddDeviceFields(request.Get(), kMemberOrder);
    AddTransPayload(request.Get(), kChangePasswordTxid, kQuoteAll);
    request->userTexts.clear(); // passwords are not kept once sealed
    SetReplyHandler(request.Get(), [](GameCenter& center, HTTPRequest* reply) {
        PostResultOnly(center, reply, kChangePasswordMessage);
    });
    return SendRequest(request.Get(), kShowBusy);
}

bool GameCenter::ResetPassword(const std::string& account, const std::string& tag)
{
    RefPtr<HTTPRequest> request = NewMemberRequest(tag);
    AddField(request.Get(), "account", account, kChecksum);
    AddField(request.Get(), "productId", productId, kChecksum);
    AddDeviceFields(request.Get(), kMemberOrder);
    AddTransPayload(request.Get(), kResetPasswordTxid, kQuoteAll);
    SetReplyHandler(request.Get(), [](GameCenter& center, HTTPRequest* reply) {
        PostResultOnly(center, reply, kResetPasswordMessage);
    });
    return SendRequest(request.Get(), kShowBusy);
}

int32_t GameCenter::UpdateLevel(DataNode& reply, const std::string& running)
{
    int32_t level = 0;
    if (const DataNode* current = reply.FindChild("currentVersion"))
        level = IsVersionOlder(running, current->value) ? kOptionalUpdate : 0;
    if (const DataNode* forced = reply.FindChild("updateVersion"); forced && IsVersionOlder(running, forced->value))
        level += kForcedUpdate;
    return level;
}

bool GameCenter::CheckVersion(const std::string& tag)
{
    RefPtr<HTTPRequest> request = NewMemberRequest(tag);
    // The version list of the profile edition serves every edition.
    AddField(request.Get(), "productId", GetProductIdEdition2(), kChecksum);
    AddDeviceFields(request.Get(), kMemberOrder);
    AddTransPayload(request.Get(), kVersionTxid, kQuoteAll);
    SetReplyHandler(request.Get(), [](GameCenter& center, HTTPRequest* reply) {
        int code = -1;
        int32_t level = 0;
        DataNode tree;
        if (center.ParseEncryptedReply(reply, tree, code) && code == ResultOk) {
            level = UpdateLevel(tree, std::string(GetAppVersion()) + GetAppVersionSuffix());
            if (const DataNode* submitted = tree.FindChild("submitVersion"))
                center.submitVersion = submitted->value;
        }
        CustomUIManager::Broadcast(kVersionMessage, code, level, reply->managerId);
    });
    return SendRequest(request.Get(), kShowBusy);
}

bool GameCenter::RequestUpdateList()
{
    RefPtr<HTTPRequest> request = MakeRef<HTTPRequest>(std::string(GetUpdateFilesBase()) + kUpdateListFile, true, false);
    request->method = HTTPRequest::Get;
    SetReplyHandler(request.Get(), [](GameCenter& center, HTTPRequest* reply) {
        CustomUIManager::Broadcast(UIMessageId::Busy, 0, static_cast<int64_t>(reinterpret_cast<intptr_t>(reply)),
                                   reply->managerId);
        int32_t result = reply->status;
        if (reply->status == HTTPRequest::Done && IsEmptyReply(reply)) {
            result = ResultUnreadable;
        } else if (reply->status == HTTPRequest::Done) {
            center.updateListText = std::string(reply->ReplyText());
            result = ResultOk;
        }
        CustomUIManager::Broadcast(kUpdateListMessage, result, 0, reply->managerId);
    });
    return SendRequest(request.Get(), kShowBusy);
}
