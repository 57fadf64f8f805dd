#include "datacenter/GameCenter.h"
#include "datacenter/marketdata/StartupRequestSupport.h"

#include "datacenter/records/RecordParse.h"
#include "engine/documents/DataNode.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StockPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/TaiwanTime.h"

#include <ctime>

namespace {

// Messages of the start-up data sets; the second value of each is its extra.
constexpr int32_t kStockListMessage = 187;
constexpr int32_t kStockClassesMessage = 188;
constexpr int32_t kEtfReturnsMessage = 189;
constexpr int32_t kFuturesListMessage = 190;
constexpr int32_t kStockTableRefreshMessage = 198;
// Posted instead of the result when the stock table is still empty.
constexpr int32_t kNoStocks = -1;

constexpr size_t kStockRowCells = 10;
constexpr size_t kStockRowCellsWithGroups = 12;

// The start-up timers the stock-class reply arms, and the countdown the
// stock-table refresh arms.
constexpr float kFuturesListDelay = 0.05f;
constexpr float kEtfReturnsDelay = 0.1f;
constexpr float kBrokerIdsDelay = 0.2f;
constexpr float kBondListDelay = 0.15f;

// One link of the start-up chain: its data set, where its body is kept, its
// message with the extra value, and what a successful reply starts.
struct Link {
    const char* path;
    std::string GameCenter::*text;
    int32_t message;
    int32_t extra;
    void (*next)(GameCenter& center);
};

const Link kStockClasses { "api/data/BU25-15023b", &GameCenter::startupText15023b, kStockClassesMessage, 0,
                           [](GameCenter& c) {
                               c.startupTimer13028b = kFuturesListDelay;
                               c.startupTimer10015b = kEtfReturnsDelay;
                               c.brokerIdsTimer = kBrokerIdsDelay;
                           } };
const Link kEtfReturns { "api/data/BU1-10015b", &GameCenter::startupText10015b, kEtfReturnsMessage, 0, nullptr };
const Link kFuturesList { "api/data/E4-13028b", &GameCenter::startupText13028b, kFuturesListMessage, 0,
                          [](GameCenter& c) { c.RequestStartupData12734b(false, std::string()); } };
const Link kDisposals { "api/data/BU1-12734b", &GameCenter::stockFlagText12734b, 191, 1,
                        [](GameCenter& c) { c.RequestStockFlags12995b(false, std::string()); } };
const Link kSplits { "api/data/BU1-12995b", &GameCenter::stockFlagText12995b, 192, 2,
                     [](GameCenter& c) { c.RequestStockFlags12735b(false, std::string()); } };
const Link kFullDelivery { "api/data/BU1-12735b", &GameCenter::stockFlagText12735b, 193, 4,
                           [](GameCenter& c) { c.RequestStockFlags13277b(false, std::string()); } };
const Link kSuspended { "api/data/BU1-13277b", &GameCenter::stockFlagText13277b, 194, 8,
                        [](GameCenter& c) { c.RequestStockFlags12981b(false, std::string()); } };
const Link kAttention { "api/data/D6-12981b", &GameCenter::stockFlagText12981b, 195, 16,
                        [](GameCenter& c) { c.RequestStockFlags14955b(false, std::string()); } };
const Link kDayTradeForbidden { "api/data/BU1-14955b", &GameCenter::stockFlagText14955b, 196, 0,
                                [](GameCenter& c) { c.RequestStockTableRefresh(std::string(), true, std::string()); } };

// A data-set body is kept only when the whole reply parsed, and only when
// there was a body: the main frame rewrites stock flags from these texts, and
// an empty reply must not read as "no stock is flagged".
bool KeepDataSetBody(GameCenter& center, HTTPRequest* reply, std::string& text, int& code)
{
    DataNode tree;
    if (!startup::ReadReply(center, reply, tree, code))
        return false;
    const std::string_view body = reply->ReplyText();
    text.assign(body.data(), body.size());
    return true;
}

bool SendLink(GameCenter& center, const Link& link, bool showBusy, const std::string& tag)
{
    RefPtr<HTTPRequest> request = startup::NewDataCenterGet(center, link.path, tag, link.extra);
    if (!request)
        return false;
    center.SetReplyHandler(request.Get(), [link](GameCenter& c, HTTPRequest* reply) {
        int code = -1;
        if (KeepDataSetBody(c, reply, c.*link.text, code) && link.next)
            link.next(c); // the next link goes out before this one's message
        GameCenter::PostReply(link.message, code, reply);
    });
    return center.SendRequest(request.Get(), showBusy);
}

// One stock-list row into the stock table; false for a row too short to
// read or without a stock number.
bool ApplyStockRow(const DataNode& row)
{
    if (!records::HasCells(row, kStockRowCells) || records::Cell(row, 0).empty())
        return false;
    PresetDB& table = StockPreset::Table();
    const std::string code = PresetTableText(records::Cell(row, 0));
    auto* stock = dynamic_cast<StockPreset*>(table.FindByKey(code));
    if (!stock) {
        if (table.FindByKey(code))
            return false; // the key names a record of another kind
        stock = new StockPreset;
        stock->StockNo = code;
        table.Add(stock);
    }
    stock->Name = PresetTableText(records::Cell(row, 1));
    stock->IndustryCode = PresetTableText(records::Cell(row, 2));
    stock->IndustryName = PresetTableText(records::Cell(row, 3));
    stock->ClassifyCode = PresetTableText(records::Cell(row, 4));
    stock->Classification = PresetTableText(records::Cell(row, 5));
    ParseIntPrefix(records::Cell(row, 6), stock->NumberOfShares);
    ParseIntPrefix(records::Cell(row, 7), stock->CommonStock);
    if (records::HasCells(row, kStockRowCellsWithGroups)) {
        stock->GroupName = PresetTableText(records::Cell(row, 10));
        stock->Concepts = PresetTableText(records::Cell(row, 11));
    }
    return true;
}

// Today's date at hh:mm:00 of `now`, as seconds of the same scale.
time_t Mark(const tm& now, int hour, int minute)
{
    tm mark = now;
    mark.tm_hour = hour;
    mark.tm_min = minute;
    mark.tm_sec = 0;
    return timegm(&mark);
}

} // namespace

bool GameCenter::IsStockListDue(const std::string& lastUpdateTime, const tm& taiwanNow, bool haveStocks)
{
    if (lastUpdateTime.empty())
        return true;
    tm lastRecord {};
    ParseDateTimePrefix(lastUpdateTime, lastRecord);
    tm nowRecord = taiwanNow;
    const time_t now = timegm(&nowRecord);
    const time_t last = timegm(&lastRecord);
    const time_t open1 = Mark(taiwanNow, 8, 35);
    const time_t close1 = Mark(taiwanNow, 8, 36);
    const time_t open2 = Mark(taiwanNow, 8, 55);
    const time_t close2 = Mark(taiwanNow, 8, 56);
    if (last > open2 && haveStocks)
        return false;
    if (last <= open1 && open1 <= now)
        return true; // the first mark passed since the last refresh
    if ((open1 <= now && now <= close1) || (open2 <= now && now <= close2))
        return true;
    if (open1 <= last && last <= open2 && now > open2)
        return true;
    return !haveStocks;
}

bool GameCenter::RequestStockList(const std::string& tag)
{
    startupDataReady = false;
    if (dataToken.empty())
        return false;
    tm now {};
    GetTaiwanNow(now);
    const std::string last = Profile::Current ? Profile::Current->LastUpdateTime : std::string();
    if (!IsStockListDue(last, now, StockPreset::Table().Count() > 0)) {
        if (memberState == SignInComplete)
            memberState = StockListCurrent;
        startupDataReady = true;
        return true;
    }
    RefPtr<HTTPRequest> request = startup::NewDataCenterGet(*this, "api/data/BU25-14693b", tag, 0);
    if (!request)
        return false;
    SetReplyHandler(request.Get(), [](GameCenter& c, HTTPRequest* reply) {
        DataNode tree;
        int code = -1;
        if (startup::ReadReply(c, reply, tree, code)) {
            // The tree holds the whole reply: a cut-off body never gets here.
            startup::ForEachNamed(tree, "Data", [](DataNode& row) { ApplyStockRow(row); });
            c.startupDataReady = true;
            if (c.memberState == SignInComplete)
                c.memberState = StockListCurrent;
            c.RequestStartupData15023b(false, std::string());
        }
        PostReply(kStockListMessage, StockPreset::Table().Count() == 0 ? kNoStocks : code, reply);
    });
    return SendRequest(request.Get(), false);
}

bool GameCenter::RequestStartupData15023b(bool showBusy, const std::string& tag)
{
    return SendLink(*this, kStockClasses, showBusy, tag);
}

bool GameCenter::RequestStartupData10015b(bool showBusy, const std::string& tag)
{
    return SendLink(*this, kEtfReturns, showBusy, tag);
}

bool GameCenter::RequestStartupData13028b(bool showBusy, const std::string& tag)
{
    return SendLink(*this, kFuturesList, showBusy, tag);
}

bool GameCenter::RequestStartupData12734b(bool showBusy, const std::string& tag)
{
    return SendLink(*this, kDisposals, showBusy, tag);
}

bool GameCenter::RequestStockFlags12995b(bool showBusy, const std::string& tag)
{
    return SendLink(*this, kSplits, showBusy, tag);
}

bool GameCenter::RequestStockFlags12735b(bool showBusy, const std::string& tag)
{
    return SendLink(*this, kFullDelivery, showBusy, tag);
}

bool GameCenter::RequestStockFlags13277b(bool showBusy, const std::string& tag)
{
    return SendLink(*this, kSuspended, showBusy, tag);
}

bool GameCenter::RequestStockFlags12981b(bool showBusy, const std::string& tag)
{
    return SendLink(*this, kAttention, showBusy, tag);
}

bool GameCenter::RequestStockFlags14955b(bool showBusy, const std::string& tag)
{
    return SendLink(*this, kDayTradeForbidden, showBusy, tag);
}

bool GameCenter::RequestStockTableRefresh(const std::string& argument, bool showBusy, const std::string& tag)
{
    std::string path = "api/data/BU1-10009b";
    if (!argument.empty())
        path += "/" + startup::Segment(argument);
    RefPtr<HTTPRequest> request = startup::NewDataCenterGet(*this, path, tag, 0);
    if (!request)
        return false;
    SetReplyHandler(request.Get(), [](GameCenter& c, HTTPRequest* reply) {
        int code = -1;
        if (KeepDataSetBody(c, reply, c.stockTableRefreshText, code))
            c.stockTableRefreshCountdown = kBondListDelay;
        PostReply(kStockTableRefreshMessage, code, reply);
    });
    return SendRequest(request.Get(), showBusy);
}
