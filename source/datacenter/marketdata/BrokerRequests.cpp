#include "datacenter/GameCenter.h"
#include "datacenter/marketdata/StartupRequestSupport.h"

#include "datacenter/records/RecordParse.h"
#include "datacenter/records/SectorRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/settings/Profile.h"
#include "engine/tables/BrokerPreset.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextAppend.h"
#include "globalfunc/TaiwanTime.h"
#include "net/RealtimeStockStore.h"
#include "ui/CustomUIManager.h"
#include "ui/UIMessage.h"

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <vector>

namespace {

constexpr int32_t kVolumeRankingMessage = 222;
constexpr int32_t kLargeTradingMessage = 223;

constexpr size_t kBrokerCodeLength = 4;
constexpr size_t kBrokerNameStart = 5; // after the code and one separator
constexpr int32_t kTextFirstBrokerTag = 1801;
constexpr int32_t kBrokerTags = 6;

// Arrays of the large-trading reply by group, and the one folded into group 0.
constexpr int32_t kTextLargeTradingGroups[GameCenter::LargeTradingData::kGroups] = { 161, 162, 163, 168 };
constexpr int32_t kTextLargeTradingFolded = 167;

constexpr int32_t kTextAverageVolumeTopic = 4104;
constexpr int32_t kTextTransferFailed = 9038;
constexpr int32_t kTextOffline = 9039;
constexpr int32_t kTextTryLater = 9042;
constexpr int32_t kStatusTextOffset = 1000; // display text of an HTTP status for the log
constexpr int32_t kUnauthorised = 401;

struct BrokerId {
    std::string code;
    std::string name;
    std::string keyword;
};

} // namespace

bool GameCenter::RequestBrokerIds(bool showBusy, const std::string& tag)
{
    return startup::SendWholeGet(*this, "api/sc/brokerIds", tag, showBusy, [](GameCenter& c, DataNode& tree) {
        std::vector<BrokerId> ids;
        startup::ForEachNamed(tree, "data", [&ids](DataNode& element) {
            const std::string text = PresetTableText(element.value);
            if (text.size() < kBrokerCodeLength)
                return; // too short to hold a code
            BrokerId id;
            id.code = text.substr(0, kBrokerCodeLength);
            id.name = text.size() > kBrokerNameStart ? text.substr(kBrokerNameStart) : std::string();
            id.keyword = text;
            ids.push_back(std::move(id));
        });
        // A reply without one broker would leave an empty table, which the
        // tag reply would then save over the file.
        if (ids.empty())
            return;
        PresetDB& table = BrokerPreset::Table();
        table.Clear();
        for (BrokerId& id : ids) {
            auto* broker = new BrokerPreset;
            broker->CodeNo = std::move(id.code);
            broker->Name = std::move(id.name);
            broker->Keyword = std::move(id.keyword);
            table.Add(broker);
        }
        c.RequestBrokerTags(false, std::string());
    });
}

bool GameCenter::RequestBrokerTags(bool showBusy, const std::string& tag)
{
    return startup::SendWholeGet(*this, "api/sc/brokerTags", tag, showBusy, [](GameCenter&, DataNode& tree) {
        PresetDB& table = BrokerPreset::Table();
        std::string tagNames[kBrokerTags];
        for (int32_t i = 0; i < kBrokerTags; ++i)
            tagNames[i] = GetText(kTextFirstBrokerTag + i);
        startup::ForEachNamed(tree, "data", [&](DataNode& element) {
            const NodeValue* name = records::FindText(element, "name");
            int32_t kind = 0;
            for (int32_t i = 0; i < kBrokerTags; ++i) {
                if (tagNames[i] == (name ? *name : std::string())) {
                    kind = i;
                    break;
                }
            }
            startup::ForEachNamed(element, "brokers", [&](DataNode& entry) {
                auto* broker = dynamic_cast<BrokerPreset*>(table.FindByKey(entry.value.substr(0, kBrokerCodeLength)));
                if (broker)
                    broker->Type[kind] = 1;
            });
        });
        Profile* profile = Profile::Current;
        if (!profile)
            return;
        // The time goes into the profile only once the table is on disk, so
        // the next start never trusts a refresh that was not saved.
        if (!table.Save(profile->documentsPath + BrokerPreset::FileName(), true, false))
            return;
        tm now {};
        GetTaiwanNow(now);
        profile->LastBrokersUpdateTime.clear();
        AppendDateTime(profile->LastBrokersUpdateTime, now);
        profile->Save();
    });
}

bool GameCenter::RequestStockFuturesVolumeRanking(bool showBusy, const std::string& tag)
{
    RefPtr<HTTPRequest> request = startup::NewDataCenterGet(*this, "api/zentrik/stockFuturesVolumeRanking", tag, 0);
    if (!request) {
        // Never sent without a token: the clock sends it once one is held.
        if (dataToken.empty()) {
            volumeRankingWaiting = true;
            volumeRankingBusy = showBusy;
            volumeRankingTag = tag;
        }
        return false;
    }
    volumeRankingWaiting = false;
    SetReplyHandler(request.Get(), [](GameCenter& c, HTTPRequest* reply) {
        DataNode tree;
        int code = -1;
        if (startup::ReadReply(c, reply, tree, code)) {
            std::vector<std::string> ranking;
            startup::ForEachNamed(tree, "data", [&ranking](DataNode& element) {
                const NodeValue* stock = records::FindText(element, "stock");
                const NodeValue* symbol = records::FindText(element, "symbol");
                ranking.push_back((stock ? *stock : std::string()) + "," + (symbol ? *symbol : std::string()));
            });
            c.stockFuturesVolumeRanking.swap(ranking);
        }
        // Asked again every half minute: the list marks cells that changed.
        PostReplyReadersMark(kVolumeRankingMessage, code, reply);
    });
    return SendRequest(request.Get(), showBusy);
}

namespace {

// Every minute of the reply's groups (the folded one too) names its date
// and its minute.
bool LargeTradingRowsWhole(DataNode& tree)
{
    std::vector<int32_t> texts(std::begin(kTextLargeTradingGroups), std::end(kTextLargeTradingGroups));
    texts.push_back(kTextLargeTradingFolded);
    for (const int32_t text : texts) {
        const std::string name = GetText(text);
        if (name.empty())
            continue;
        for (DataNode& element : tree.children)
            if (element.name == name && (!element.FindChild("date") || !element.FindChild("hhmm")))
                return false;
    }
    return true;
}

} // namespace

bool GameCenter::RequestLargeTradingPower(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    const char* path = edition == 1 ? "api/realtime/largeTradingPower/" : "api/realtime/voxa/sellBuyGroup/";
    RefPtr<HTTPRequest> request = startup::NewDataCenterGet(*this, path + startup::Segment(symbol), tag, 0);
    if (!request)
        return false;
    SetReplyHandler(request.Get(), [](GameCenter& c, HTTPRequest* reply) {
        DataNode tree;
        int code = -1;
        if (startup::ReadReply(c, reply, tree, code) && !LargeTradingRowsWhole(tree)) {
            // A minute without its date or time would file its amounts at
            // no minute: the reply is unreadable and the minutes held stay.
            code = ResultDataCenterNotJson;
        } else if (code == ResultOk) {
            RecordList<LargeTradingData>& list = c.largeTradings;
            list.Clear();
            RefMutexLock lock(list.mutex());
            for (int32_t group = 0; group < LargeTradingData::kGroups; ++group) {
                const std::string name = GetText(kTextLargeTradingGroups[group]);
                if (name.empty())
                    continue;
                startup::ForEachNamed(tree, name, [&](DataNode& element) {
                    RefPtr<LargeTradingData> minute = RefPtr<LargeTradingData>::Adopt(new LargeTradingData);
                    minute->ParseKey(element);
                    RefPtr<LargeTradingData> found = list.FindByName(minute->key);
                    if (!found) {
                        list.Add(minute);
                        found = minute;
                    }
                    found->SetGroup(element, group);
                });
            }
            const std::string folded = GetText(kTextLargeTradingFolded);
            if (!folded.empty()) {
                startup::ForEachNamed(tree, folded, [&](DataNode& element) {
                    LargeTradingData probe;
                    probe.ParseKey(element);
                    if (RefPtr<LargeTradingData> found = list.FindByName(probe.key))
                        found->AddGroup(element, 0);
                });
            }
        }
        PostReply(kLargeTradingMessage, code, reply);
    });
    return SendRequest(request.Get(), showBusy);
}

bool GameCenter::RequestLastAverageVolume(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    RefPtr<HTTPRequest> request =
        startup::NewDataCenterGet(*this, "api/stock/lastAverageVolume/" + startup::Segment(symbol), tag, 0);
    if (!request)
        return false;
    request->userTexts.push_back(symbol);
    SetReplyHandler(request.Get(), [](GameCenter& c, HTTPRequest* reply) {
        // This reply reads the transfer itself, so it turns the busy indicator
        // off as the parsers do.
        CustomUIManager::Broadcast(UIMessageId::Busy, 0, static_cast<int64_t>(reinterpret_cast<intptr_t>(reply)),
                                   reply->managerId);
        const bool done = reply->status == HTTPRequest::Done;
        if (done && !IsEmptyReply(reply)) {
            GetRealtimeStockStore().Dispatch("sub-" + reply->userTexts.front(), GetText(kTextAverageVolumeTopic),
                                             std::string(reply->ReplyText()), reply->managerId);
            return;
        }
        if (done) {
            c.lastErrorText = GetText(ResultDataCenterNotJson) + GetText(kTextTryLater);
        } else if (RefusedCode(reply) != 0) {
            c.lastErrorText = GetText(RefusedCode(reply));
        } else if (!IsNetworkReachable()) {
            c.lastErrorText = GetText(kTextOffline) + GetText(kTextTryLater);
        } else if (reply->code == kUnauthorised) {
            // the previous text stands
        } else if (reply->code < kFirstPassedStatus || reply->code > kLastPassedStatus) {
            c.lastErrorText = GetText(kTextTransferFailed) + GetText(kTextTryLater);
        } else {
            std::fprintf(stderr, "brokers: %s\n", GetText(reply->code + kStatusTextOffset).c_str());
            c.lastErrorText = GetText(reply->code);
        }
        if (!c.lastErrorText.empty())
            CustomUIManager::BroadcastText(UIMessageId::Offline, c.lastErrorText, 0, reply->managerId);
    });
    return SendRequest(request.Get(), showBusy);
}
