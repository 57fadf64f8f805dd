// Price-volume and market breadth (up/down) requests of the data-center API.
#include "datacenter/GameCenter.h"

#include "datacenter/marketdata/RankingRequestRoad.h"
#include "datacenter/records/RankingRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "ui/CustomUIManager.h"

#include <utility>

using namespace ranking_road;

namespace {

constexpr const char* kWindowNames[GameCenter::kPriceVolumeWindows] = {
    "pre2Sum", "pre4Sum", "pre9Sum", "pre19Sum", "pre59Sum", "pre119Sum", "pre239Sum",
};
constexpr int kDayCountFormatText = 10;
constexpr size_t kBuckets = 12;
constexpr size_t kBreadthEntries = 2 * kBuckets;
constexpr size_t kTrendPointEntries = 2;

void PriceVolumeSumsReply(GameCenter& center, HTTPRequest* request)
{
    DataNode root;
    int code = -1;
    if (ReadReply(center, request, root, code)) {
        const std::string symbol = request->userTexts.empty() ? std::string() : request->userTexts[0];
        for (int i = 0; i < GameCenter::kPriceVolumeWindows; ++i) {
            RecordList<GameCenter::PriceVolume>& list = center.priceVolumeSums[i];
            list.Clear();
            RefMutexLock lock(list.mutex());
            list.SetKey(symbol);
            if (DataNode* window = root.FindChild(kWindowNames[i]))
                GameCenter::PriceVolume::AddHalves(list, *window);
        }
    }
    GameCenter::PostReply(GameCenter::kPriceVolumeSumsMessage, code, request);
}

void PriceVolumeDaysReply(GameCenter& center, HTTPRequest* request)
{
    DataNode root;
    int code = -1;
    if (ReadReply(center, request, root, code)) {
        // Keyed by the symbol asked for: several screens fill this list.
        const std::string symbol = request->userTexts.empty() ? std::string() : request->userTexts[0];
        datacenter::Refill(center.priceVolumeDays, root, &symbol, false,
                           [](GameCenter::DayPriceVolume& day, DataNode& element) { day.Parse(element); });
    }
    GameCenter::PostReply(GameCenter::kPriceVolumeDaysMessage, code, request);
}

// The reply's entries when it has the twelve labels and twelve values;
// otherwise the reply is unreadable and changes nothing.
bool ReadBreadth(GameCenter& center, HTTPRequest* request, DataNode& root, int& code)
{
    if (!ReadReply(center, request, root, code))
        return false;
    if (root.children.size() < kBreadthEntries) {
        code = GameCenter::ResultDataCenterNotJson;
        return false;
    }
    return true;
}

void UpDownCountReply(GameCenter& center, HTTPRequest* request)
{
    DataNode root;
    int code = -1;
    if (ReadBreadth(center, request, root, code)) {
        center.upDowns.Clear();
        for (size_t k = 0; k < kBuckets; ++k) {
            auto* bucket = new GameCenter::UpDown;
            bucket->name = GameCenter::UpDown::BucketName(root.children[k].value);
            bucket->key = bucket->name;
            ParseIntPrefix(root.children[kBuckets + k].value, bucket->count);
            center.upDowns.Add(bucket);
        }
    }
    GameCenter::PostReplyReadersMark(GameCenter::kUpDownCountMessage, code, request);
}

void UpDownListReply(GameCenter& center, HTTPRequest* request)
{
    DataNode root;
    int code = -1;
    if (ReadBreadth(center, request, root, code)) {
        for (size_t k = 0; k < kBuckets; ++k) {
            RefPtr<GameCenter::UpDown> bucket =
                center.upDowns.FindByName(GameCenter::UpDown::BucketName(root.children[k].value));
            if (!bucket)
                continue;
            bucket->symbols.clear();
            for (DataNode& element : root.children[kBuckets + k].children) {
                if (bucket->symbols.size() >= GameCenter::UpDown::kMaxSymbols)
                    break;
                if (DataNode* symbol = element.FindChild("symbol"))
                    bucket->symbols.push_back(symbol->value);
            }
        }
    }
    GameCenter::PostReply(GameCenter::kUpDownListMessage, code, request);
}

void UpDownTrendlineReply(GameCenter& center, HTTPRequest* request)
{
    DataNode root;
    int code = -1;
    if (ReadBreadth(center, request, root, code)) {
        for (size_t k = 0; k < kBuckets; ++k) {
            RefPtr<GameCenter::UpDown> bucket =
                center.upDowns.FindByName(GameCenter::UpDown::BucketName(root.children[k].value));
            if (!bucket)
                continue;
            bucket->points.clear();
            for (const DataNode& point : root.children[kBuckets + k].children) {
                if (bucket->points.size() >= GameCenter::UpDown::kMaxPoints)
                    break;
                // A point without both values is skipped.
                if (point.children.size() < kTrendPointEntries)
                    continue;
                std::pair<int32_t, int32_t> pair { 0, 0 };
                ParseIntPrefix(point.children[0].value, pair.first);
                ParseIntPrefix(point.children[1].value, pair.second);
                bucket->points.push_back(pair);
            }
        }
    }
    GameCenter::PostReplyReadersMark(GameCenter::kUpDownTrendlineMessage, code, request);
}

bool SendBreadth(GameCenter& center, const char* path, bool showBusy, const std::string& tag,
                 GameCenter::ReplyHandler handler)
{
    RefPtr<HTTPRequest> request = NewRequest(center, path, tag);
    return request && Send(center, request, showBusy, std::move(handler));
}

} // namespace

bool GameCenter::RequestPriceVolumeSums(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    RefPtr<HTTPRequest> request = NewRequest(*this, "api/realtime/priceVolumeSum/" + Segment(symbol), tag);
    if (!request)
        return false;
    request->userTexts.push_back(symbol);
    return Send(*this, request, showBusy, PriceVolumeSumsReply);
}

bool GameCenter::RequestPriceVolumeDays(const std::string& symbol, const std::string& date, int32_t days,
                                        const std::string& tag, bool showBusy)
{
    (void)tag; // this request records no tag
    // The day count in its display format, then percent-encoded like the
    // other segments.
    std::string count = GetText(kDayCountFormatText, days);
    if (count.empty())
        count = std::to_string(days);
    RefPtr<HTTPRequest> request = NewRequest(
        *this, "/api/realtime/priceVolumeSum/" + Segment(symbol) + "/" + Segment(date) + "/" + Segment(count), std::string());
    if (!request)
        return false;
    request->userTexts.push_back(symbol);
    return Send(*this, request, showBusy, PriceVolumeDaysReply);
}

bool GameCenter::RequestUpDownCount(bool showBusy, const std::string& tag)
{
    return SendBreadth(*this, "api/realtime/upDownCount", showBusy, tag, UpDownCountReply);
}

bool GameCenter::RequestUpDownList(bool showBusy, const std::string& tag)
{
    return SendBreadth(*this, "api/realtime/upDownList", showBusy, tag, UpDownListReply);
}

bool GameCenter::RequestUpDownTrendline(const std::string& tag, bool showBusy)
{
    return SendBreadth(*this, "api/realtime/upDownTrendline", showBusy, tag, UpDownTrendlineReply);
}
