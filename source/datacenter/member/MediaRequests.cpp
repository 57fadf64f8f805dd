// Member-service content: media categories and their pages, the course
// group's research notes and research address, feedback and the mobile
// device registration.
#include "datacenter/GameCenter.h"

#include "datacenter/RequestOptions.h"
#include "datacenter/records/InformationRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/text/TextParse.h"
#include "net/HTTPRequest.h"
#include "engine/core/BuildInfo.h"
#include "ui/CustomUIManager.h"

#include <string>
#include <vector>

using namespace request_options;

namespace {

constexpr bool kArraysRaw = false;

constexpr const char* kMediaCategoriesTxid = "KXM_O_16";
constexpr const char* kMediaListTxid = "KXM_O_12";
constexpr const char* kFeedbackTxid = "KXM_O_22";
constexpr const char* kMobileDeviceTxid = "KXM_O_28";
constexpr const char* kResearchUrlTxid = "KXM_O_66";
constexpr const char* kGroupCoursesTxid = "KXM_O_74";
constexpr const char* kDailyResearchTxid = "KXM_O_75";
constexpr const char* kDailyResearchPageTxid = "KXM_O_77";
// The mobile device registration names its own device type.
constexpr const char* kMobileDeviceType = "I";
constexpr const char* kNotLight = "0";

// The leading integer of a field of the request's own list; 0 when absent.
int32_t IntField(const HTTPRequest* request, const char* name)
{
    int32_t value = 0;
    std::string text;
    if (GameCenter::FindTransField(request, name, text))
        ParseIntPrefix(text, value);
    return value;
}

} // namespace

GameCenter::DeviceTexts& GameCenter::Device()
{
    static DeviceTexts texts;
    return texts;
}

bool GameCenter::RequestMediaCategories(const std::string& tag, bool showBusy)
{
    RefPtr<HTTPRequest> request = NewMemberRequest(tag);
    AddField(request.Get(), "productId", productId, kChecksum);
    AddDeviceFields(request.Get(), kMemberOrder);
    AddTransPayload(request.Get(), kMediaCategoriesTxid, kQuoteAll);
    SetReplyHandler(request.Get(), [](GameCenter& center, HTTPRequest* reply) {
        int code = -1;
        DataNode tree;
        if (center.ParseEncryptedReply(reply, tree, code) && code == ResultOk) {
            RefMutexLock lock(center.mediaCategories.mutex());
            center.mediaCategories.Clear();
            for (DataNode* element = tree.FindChild("categoryList"); element; element = tree.NextChild()) {
                RefPtr<InformationCategory> category = MakeRef<InformationCategory>();
                category->Parse(*element);
                center.mediaCategories.Add(category.Detach());
            }
        }
        PostReply(kMediaCategoriesMessage, code, reply);
    });
    return SendRequest(request.Get(), showBusy);
}

bool GameCenter::RequestMediaList(const std::string& categoryId, int32_t page, int32_t pageSize,
                                  const std::string& keyword, const std::string& tag, bool showBusy)
{
    RefPtr<InformationCategory> category = mediaCategories.FindByName(categoryId);
    if (!category)
        return false;
    if (category->page >= page) {
        // Loaded already: the screen reads what the category holds.
        CustomUIManager::Broadcast(kMediaListMessage, ResultOk, 0, GameCenter::CurrentManagerId());
        return false;
    }
    RefPtr<HTTPRequest> request = NewMemberRequest(tag);
    AddMemberToken(request.Get(), kChecksum);
    AddField(request.Get(), "productId", productId, kChecksum);
    AddField(request.Get(), "categoryId", categoryId, kChecksum);
    AddIntField(request.Get(), "page", page, kChecksum);
    AddIntField(request.Get(), "pageSize", pageSize, kChecksum);
    AddField(request.Get(), "searchKeyword", keyword, kChecksum);
    AddField(request.Get(), "is_light", kNotLight, kChecksum);
    AddDeviceFields(request.Get(), kMemberOrder);
    AddTransPayload(request.Get(), kMediaListTxid, kQuoteAll);
    SetReplyHandler(request.Get(), [](GameCenter& center, HTTPRequest* reply) {
        int code = -1;
        DataNode tree;
        if (center.ParseEncryptedReply(reply, tree, code) && code == ResultOk) {
            std::string id;
            FindTransField(reply, "categoryId", id);
            const int32_t page = IntField(reply, "page");
            int32_t totalPage = 0;
            if (const DataNode* total = tree.FindChild("totalPage"))
                ParseIntPrefix(total->value, totalPage);
            RefMutexLock lock(center.mediaCategories.mutex());
            if (RefPtr<InformationCategory> category = center.mediaCategories.FindByName(id)) {
                category->totalPage = totalPage;
                category->page = page;
                RefMutexLock mediaLock(category->media.mutex());
                for (DataNode* element = tree.FindChild("mediaList"); element; element = tree.NextChild()) {
                    // An item without an id cannot be told apart from the
                    // next one: it is left out.
                    const DataNode* itemId = element->FindChild("id");
                    if (!itemId || itemId->value.empty())
                        continue;
                    RefPtr<InformationView> item = category->media.FindByName(itemId->value);
                    if (!item) {
                        item = MakeRef<InformationView>();
                        item->id = itemId->value;
                        category->media.Add(item);
                    }
                    item->Parse(*element);
                    item->page = page;
                }
            }
        }
        PostReply(kMediaListMessage, code, reply);
    });
    return SendRequest(request.Get(), showBusy);
}

bool GameCenter::SendFeedback(int32_t type, const std::string& content, const std::string& receiver,
                              const std::string& subject, const std::string& tag)
{
    const DeviceTexts& device = Device();
    const std::string model = device.model ? device.model() : std::string();
    const std::string os = device.osVersion ? device.osVersion() : std::string();
    const std::string version = std::string(GetAppVersion()) + GetAppVersionSuffix();
    RefPtr<HTTPRequest> request = NewMemberRequest(tag);
    AddMemberToken(request.Get(), kChecksum);
    AddField(request.Get(), "productId", productId, kChecksum);
    AddIntField(request.Get(), "type", type, kChecksum);
    AddField(request.Get(), "content", content, kChecksum);
    AddField(request.Get(), "model", model, kChecksum);
    AddField(request.Get(), "currentVersion", version, kChecksum);
    AddField(request.Get(), "os", os, kChecksum);
    AddField(request.Get(), "receiver", receiver, kChecksum);
    AddField(request.Get(), "subject", subject, kChecksum);
    AddDeviceFields(request.Get(), kMemberOrder);
    AddTransPayload(request.Get(), kFeedbackTxid, kQuoteAll);
    SetReplyHandler(request.Get(), [](GameCenter& center, HTTPRequest* reply) {
        int code = -1;
        DataNode tree;
        center.ParseEncryptedReply(reply, tree, code);
        PostReply(kFeedbackMessage, code, reply);
    });
    return SendRequest(request.Get(), kShowBusy);
}

bool GameCenter::SendMobileDevice(const std::string& mobile)
{
    const PlatformHooks& platform = Platform();
    const std::string uuid = platform.deviceUUID ? platform.deviceUUID() : std::string();
    RefPtr<HTTPRequest> request = NewMemberRequest(std::string());
    AddField(request.Get(), "mobile", mobile, kChecksum);
    AddField(request.Get(), "deviceType", kMobileDeviceType, kChecksum);
    AddField(request.Get(), "deviceUUID", uuid, kChecksum);
    AddTransPayload(request.Get(), kMobileDeviceTxid, kQuoteAll);
    SetReplyHandler(request.Get(), [](GameCenter& center, HTTPRequest* reply) {
        int code = -1;
        DataNode tree;
        center.ParseEncryptedReply(reply, tree, code);
        PostReply(kMobileDeviceMessage, code, reply);
    });
    return SendRequest(request.Get(), kShowBusy);
}

bool GameCenter::RequestResearchUrl(int32_t type, const std::string& researchId, const std::string& tag,
                                    bool showBusy)
{
    RefPtr<HTTPRequest> request = NewMemberRequest(tag);
    AddMemberToken(request.Get(), kChecksum);
    AddField(request.Get(), "productId", productId, kChecksum);
    AddIntField(request.Get(), "type", type, kChecksum);
    if (type == kResearchNoteType)
        AddField(request.Get(), "researchId", researchId, kChecksum);
    AddDeviceFields(request.Get(), kMemberOrder);
    AddTransPayload(request.Get(), kResearchUrlTxid, kArraysRaw);
    SetReplyHandler(request.Get(), [](GameCenter& center, HTTPRequest* reply) {
        int code = -1;
        DataNode tree;
        if (center.ParseEncryptedReply(reply, tree, code) && code == ResultOk) {
            const DataNode* url = tree.FindChild("url");
            center.researchUrl = url ? url->value : std::string();
        }
        PostReply(kResearchUrlMessage, code, reply);
    });
    return SendRequest(request.Get(), showBusy);
}

bool GameCenter::RequestGroupCourses(const std::string& tag, bool showBusy)
{
    RefPtr<HTTPRequest> request = NewMemberRequest(tag);
    AddMemberToken(request.Get(), kChecksum);
    AddField(request.Get(), "productId", productId, kChecksum);
    AddDeviceFields(request.Get(), kMemberOrder);
    AddTransPayload(request.Get(), kGroupCoursesTxid, kArraysRaw);
    SetReplyHandler(request.Get(), [](GameCenter& center, HTTPRequest* reply) {
        int code = -1;
        DataNode tree;
        if (center.ParseEncryptedReply(reply, tree, code) && code == ResultOk) {
            center.groupCourseId.clear();
            if (DataNode* course = tree.FindChild("groupCourseList"))
                if (const DataNode* id = course->FindChild("id"))
                    center.groupCourseId = id->value;
            return; // success posts nothing
        }
        PostReply(kGroupCoursesMessage, code, reply);
    });
    return SendRequest(request.Get(), showBusy);
}

bool GameCenter::RequestDailyResearch(const std::string& courseGroupId, const std::string& tag, bool showBusy)
{
    RefPtr<HTTPRequest> request = NewMemberRequest(tag);
    AddMemberToken(request.Get(), kChecksum);
    AddField(request.Get(), "groupCourseId", courseGroupId, kChecksum);
    AddDeviceFields(request.Get(), kMemberOrder);
    AddTransPayload(request.Get(), kDailyResearchTxid, kArraysRaw);
    SetReplyHandler(request.Get(), [](GameCenter& center, HTTPRequest* reply) {
        int code = -1;
        DataNode tree;
        if (center.ParseEncryptedReply(reply, tree, code) && code == ResultOk) {
            RefMutexLock lock(center.dailyResearch.mutex());
            center.dailyResearch.Clear();
            for (DataNode* element = tree.FindChild("researchList"); element; element = tree.NextChild()) {
                RefPtr<TorvaneDaily> note = MakeRef<TorvaneDaily>();
                note->Parse(*element);
                center.dailyResearch.Add(note.Detach());
            }
        }
        PostReply(kDailyResearchMessage, code, reply);
    });
    return SendRequest(request.Get(), showBusy);
}

bool GameCenter::RequestDailyResearchPage(int32_t page, int32_t pageSize, const std::string& keyword,
                                          const std::string& tag, bool showBusy)
{
    if (groupCourseId.empty())
        return false;
    RefPtr<HTTPRequest> request = NewMemberRequest(tag);
    AddMemberToken(request.Get(), kChecksum);
    AddField(request.Get(), "productId", productId, kChecksum);
    AddField(request.Get(), "groupCourseId", groupCourseId, kChecksum);
    AddIntField(request.Get(), "page", page, kChecksum);
    AddIntField(request.Get(), "pageSize", pageSize, kChecksum);
    AddField(request.Get(), "searchKeyword", keyword, kChecksum);
    AddDeviceFields(request.Get(), kMemberOrder);
    // Every value quoted: none of these fields is an array, and a typed
    // keyword that begins with "[" must stay a text, not become JSON.
    AddTransPayload(request.Get(), kDailyResearchPageTxid, kQuoteAll);
    SetReplyHandler(request.Get(), [](GameCenter& center, HTTPRequest* reply) {
        int code = -1;
        DataNode tree;
        if (center.ParseEncryptedReply(reply, tree, code) && code == ResultOk) {
            const int32_t page = IntField(reply, "page");
            const DataNode* end = tree.FindChild("isEnd");
            const bool isEnd = end && end->value == "true";
            int32_t pageCount = 0;
            if (const DataNode* total = tree.FindChild("totalPage"))
                ParseIntPrefix(total->value, pageCount);
            std::vector<RefPtr<TorvaneDaily>> fresh;
            for (DataNode* element = tree.FindChild("researchList"); element; element = tree.NextChild()) {
                RefPtr<TorvaneDaily> note = MakeRef<TorvaneDaily>();
                note->Parse(*element);
                note->isEnd = isEnd;
                note->totalPage = pageCount;
                note->page = page;
                fresh.push_back(std::move(note));
            }
            // Pages accumulate; a page that arrives again (a repeated request,
            // a second reply) takes the place of its earlier records instead
            // of being appended twice. Pages stay in page order. The list is
            // keyed by the stock searched for: a reply for another stock
            // starts it again rather than joining that stock's pages.
            std::string keyword;
            FindTransField(reply, "searchKeyword", keyword);
            RefMutexLock lock(center.dailyResearch.mutex());
            std::vector<RefPtr<TorvaneDaily>> kept;
            if (center.dailyResearch.Key() == keyword)
                for (TorvaneDaily* note : center.dailyResearch.Records())
                    kept.emplace_back(note);
            center.dailyResearch.Clear();
            bool placed = false;
            for (const RefPtr<TorvaneDaily>& note : kept) {
                if (note->page == page)
                    continue;
                if (!placed && note->page > page) {
                    for (const RefPtr<TorvaneDaily>& added : fresh)
                        center.dailyResearch.Add(added);
                    placed = true;
                }
                center.dailyResearch.Add(note);
            }
            if (!placed)
                for (const RefPtr<TorvaneDaily>& added : fresh)
                    center.dailyResearch.Add(added);
            center.dailyResearch.SetKey(keyword);
        }
        PostReply(kDailyResearchMessage, code, reply);
    });
    return SendRequest(request.Get(), showBusy);
}
