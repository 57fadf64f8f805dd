// Realtime sector and ranking requests of the data-center API: sector member
// stocks, institutional rankings, money flow, money-flow and turnover
// rankings, sector long/short rankings and summaries, the 0050 code list.
#include "datacenter/GameCenter.h"

#include "datacenter/marketdata/RankingRequestRoad.h"
#include "datacenter/records/RankingRecords.h"
#include "datacenter/records/RecordParse.h"
#include "datacenter/records/SectorRecords.h"
#include "datacenter/records/StockRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/DateTimeText.h"
#include "engine/text/StringSplitter.h"
#include "engine/text/TextAppend.h"
#include "engine/text/TextParse.h"
#include "globalfunc/TaiwanTime.h"
#include "ui/CustomUIManager.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <utility>
#include <vector>

using namespace ranking_road;

namespace {

constexpr int kMoneyFlowTexts[3] = { 2101, 2102, 2103 };
constexpr int kSummaryDays[GameCenter::kSectorSummaryPeriods] = { 3, 5, 10, 20 };
constexpr size_t kMoneyFlowRankingReserve = 100;
constexpr size_t kMoneyFlowRankingKeep = 50;
constexpr size_t kMoneyFlowRankingMembers = 6;
constexpr size_t kEtfCodeCells = 3;

void SectorStocksReply(GameCenter& center, HTTPRequest* request)
{
    DataNode root;
    int code = -1;
    if (ReadReply(center, request, root, code))
        datacenter::Refill(center.sectorStocks, root, nullptr, false,
                           [](GameCenter::IndustryStock& r, DataNode& e) { r.Parse(e); });
    GameCenter::PostReply(GameCenter::kSectorStocksMessage, code, request);
}

void IndustryReply(GameCenter& center, HTTPRequest* request, RecordList<GameCenter::Industry>& list, int32_t message)
{
    DataNode root;
    int code = -1;
    if (ReadReply(center, request, root, code))
        datacenter::Refill(list, root, nullptr, false, [](GameCenter::Industry& r, DataNode& e) { r.Parse(e); });
    // Asked again every half minute: its readers draw only what changed.
    GameCenter::PostReplyReadersMark(message, code, request);
}

void SummaryReply(GameCenter& center, HTTPRequest* request)
{
    DataNode root;
    int code = -1;
    if (ReadReply(center, request, root, code)) {
        for (auto& list : center.sectorSummaries)
            list.Clear();
        for (DataNode& element : root.children) {
            if (element.name != "data")
                continue;
            DataNode* daysNode = element.FindChild("days");
            if (!daysNode)
                continue;
            int32_t days = 0;
            ParseIntPrefix(daysNode->value, days);
            const int* period = std::find(std::begin(kSummaryDays), std::end(kSummaryDays), days);
            if (period == std::end(kSummaryDays))
                continue;
            RecordList<GameCenter::Industry>& list = center.sectorSummaries[period - std::begin(kSummaryDays)];
            RefMutexLock lock(list.mutex());
            for (DataNode* row = element.FindChild("summary"); row && list.Count() < kMaxRecords;
                 row = element.NextChild()) {
                auto* record = new GameCenter::Industry;
                record->Parse(*row);
                list.Add(record);
            }
        }
    }
    GameCenter::PostReply(GameCenter::kSectorSummaryMessage, code, request);
}

void LegalRankingsReply(GameCenter& center, HTTPRequest* request)
{
    DataNode root;
    int code = -1;
    if (ReadReply(center, request, root, code)) {
        size_t filed = 0;
        for (DataNode* row = root.FindChild("Data"); row; row = root.NextChild()) {
            if (center.legalRankings.AddRow(*row))
                ++filed;
        }
        // Only a reply that brought rows counts as today's rankings: an empty
        // one must not hold the next request off until tomorrow.
        if (filed > 0) {
            tm now {};
            GetTaiwanNow(now);
            center.legalRankings.updatedAt.clear();
            AppendDateTime(center.legalRankings.updatedAt, now);
        }
    }
    GameCenter::PostReply(GameCenter::kLegalRankingsMessage, code, request);
}

void MoneyFlowReply(GameCenter& center, HTTPRequest* request)
{
    DataNode root;
    int code = -1;
    if (ReadReply(center, request, root, code)) {
        for (int i = 0; i < 3; ++i) {
            float value = 0;
            records::ReadFloatByTextKey(root, kMoneyFlowTexts[i], value);
            center.moneyFlowValues[i] = value;
        }
        // Each message carries its value itself: a receiver never reads the
        // data center's members through a message. Asked again every half
        // minute, the same values draw nothing: the reader marks a change.
        for (int i = 0; i < 3; ++i) {
            UIMessage value;
            value.id = GameCenter::kMoneyFlowValueMessages[i];
            value.p1 = GameCenter::MoneyFlowParameter(center.moneyFlowValues[i]);
            value.handlersMarkRedraw = true;
            CustomUIManager::BroadcastMessage(value, request->managerId);
        }
    }
    GameCenter::PostReplyReadersMark(GameCenter::kMoneyFlowMessage, code, request);
}

// The symbols of a ranking into `rankingSymbols` and `stockListSymbols`.
void SetRankingSymbols(GameCenter& center, const std::vector<std::string>& symbols)
{
    center.RewriteSymbolList();
    center.rankingSymbols.Clear();
    RefMutexLock lock(center.rankingSymbols.mutex());
    for (const std::string& symbol : symbols) {
        auto* stock = new GameCenter::Stock;
        stock->symbol = symbol;
        center.rankingSymbols.Add(stock);
        if (!center.stockListSymbols.empty())
            center.stockListSymbols += ',';
        center.stockListSymbols += symbol;
    }
}

void MoneyFlowRankingReply(GameCenter& center, HTTPRequest* request)
{
    DataNode root;
    int code = -1;
    if (ReadReply(center, request, root, code)) {
        const StringSplitter splitter(request->userTexts.empty() ? std::string() : request->userTexts[0], ',');
        const std::vector<std::string>& listed = splitter.Pieces();
        std::vector<std::pair<std::string, double>> pairs;
        pairs.reserve(kMoneyFlowRankingReserve);
        for (const DataNode& entry : root.children) {
            // Entries too short to hold the members read by position are skipped.
            if (entry.children.size() < kMoneyFlowRankingMembers)
                continue;
            for (const std::string& symbol : listed) {
                if (entry.name != symbol || pairs.size() >= kMaxRecords)
                    continue;
                double fourth = 0;
                double sixth = 0;
                ParseDoublePrefix(entry.children[3].value, fourth);
                ParseDoublePrefix(entry.children[5].value, sixth);
                pairs.emplace_back(entry.children[1].value, std::fabs(sixth - fourth));
            }
        }
        std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        if (pairs.size() > kMoneyFlowRankingKeep)
            pairs.resize(kMoneyFlowRankingKeep);
        std::vector<std::string> symbols;
        for (const auto& pair : pairs)
            symbols.push_back(pair.first);
        SetRankingSymbols(center, symbols);
    }
    GameCenter::PostReply(GameCenter::kMoneyFlowRankingMessage, code, request);
}

void TurnoverRankingReply(GameCenter& center, HTTPRequest* request)
{
    DataNode root;
    int code = -1;
    if (ReadReply(center, request, root, code)) {
        std::vector<std::string> symbols;
        for (DataNode* element = root.FindChild("data"); element && symbols.size() < kMaxRecords;
             element = root.NextChild()) {
            // An element without "symbol" names no stock: skipped.
            if (const NodeValue* symbol = records::FindText(*element, "symbol"))
                symbols.push_back(*symbol);
        }
        SetRankingSymbols(center, symbols);
    }
    GameCenter::PostReply(GameCenter::kTurnoverRankingMessage, code, request);
}

void Etf0050CodesReply(GameCenter& center, HTTPRequest* request)
{
    DataNode root;
    int code = -1;
    if (ReadReply(center, request, root, code)) {
        center.etf0050Codes.clear();
        for (DataNode* row = root.FindChild("Data"); row && center.etf0050Codes.size() < kMaxRecords;
             row = root.NextChild()) {
            if (!records::HasCells(*row, kEtfCodeCells))
                break;
            center.etf0050Codes.push_back(records::Cell(*row, 2));
        }
    }
    GameCenter::PostReply(GameCenter::kEtf0050CodesMessage, code, request);
}

// A GET of `path` whose reply runs `handler`.
bool SendPlain(GameCenter& center, const std::string& path, bool showBusy, const std::string& tag,
               GameCenter::ReplyHandler handler)
{
    RefPtr<HTTPRequest> request = NewRequest(center, path, tag);
    return request && Send(center, request, showBusy, std::move(handler));
}

} // namespace

int64_t GameCenter::MoneyFlowParameter(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return static_cast<int64_t>(bits);
}

float GameCenter::MoneyFlowValue(int64_t parameter)
{
    const uint32_t bits = static_cast<uint32_t>(parameter);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool GameCenter::IsSameTaiwanDay(const std::string& updatedAt, const tm& now)
{
    if (updatedAt.empty())
        return false;
    std::istringstream in(updatedAt);
    tm stamp {};
    ReadDateTime(in, stamp);
    if (in.fail() || stamp.tm_mday < 1 || stamp.tm_mon < 0 || stamp.tm_mon > 11)
        return false;
    return IsSameDay(stamp, now);
}

bool GameCenter::RequestMainSectorStocks(const std::string& sector, bool showBusy, const std::string& tag)
{
    if (sector.empty())
        return false;
    return SendPlain(*this, "api/realtime/mainSectorStock/" + Segment(sector), showBusy, tag, SectorStocksReply);
}

bool GameCenter::RequestSectorStocks(const std::string& sector, bool showBusy, const std::string& tag)
{
    if (sector.empty())
        return false;
    return SendPlain(*this, "api/realtime/sectorStock/" + Segment(sector), showBusy, tag, SectorStocksReply);
}

bool GameCenter::RequestLegalRankings(bool showBusy, const std::string& tag)
{
    if (dataToken.empty())
        return false;
    tm now {};
    GetTaiwanNow(now);
    if (IsSameTaiwanDay(legalRankings.updatedAt, now)) {
        CustomUIManager::Broadcast(kLegalRankingsMessage, 0, 0, -1);
        return true;
    }
    return SendPlain(*this, "api/data/BU1-10004b", showBusy, tag, LegalRankingsReply);
}

bool GameCenter::RequestMoneyFlow(bool showBusy, const std::string& tag)
{
    return SendPlain(*this, "api/realtime/moneyFlow", showBusy, tag, MoneyFlowReply);
}

bool GameCenter::RequestMoneyFlowRanking(const std::string& symbols, bool showBusy, const std::string& tag,
                                         int32_t extra)
{
    RefPtr<HTTPRequest> request = NewRequest(*this, "api/realtime/moneyFlowRanking", tag);
    if (!request)
        return false;
    request->userTexts.push_back(symbols);
    request->userValue = extra;
    return Send(*this, request, showBusy, MoneyFlowRankingReply);
}

bool GameCenter::RequestTurnoverRanking(bool showBusy, const std::string& tag)
{
    return SendPlain(*this, "api/realtime/turnoverRanking", showBusy, tag, TurnoverRankingReply);
}

bool GameCenter::RequestMainSectorLongRanking(bool showBusy, const std::string& tag)
{
    return SendPlain(*this, "api/realtime/mainSectorLongRanking", showBusy, tag, [](GameCenter& c, HTTPRequest* r) {
        IndustryReply(c, r, c.sectorLongRankings, kSectorLongRankingMessage);
    });
}

bool GameCenter::RequestSectorLongRanking(bool showBusy, const std::string& tag)
{
    return SendPlain(*this, "api/realtime/sectorLongRanking", showBusy, tag, [](GameCenter& c, HTTPRequest* r) {
        IndustryReply(c, r, c.sectorLongRankings, kSectorLongRankingMessage);
    });
}

bool GameCenter::RequestMainSectorShortRanking(bool showBusy, const std::string& tag)
{
    return SendPlain(*this, "api/realtime/mainSectorShortRanking", showBusy, tag, [](GameCenter& c, HTTPRequest* r) {
        IndustryReply(c, r, c.sectorShortRankings, kSectorShortRankingMessage);
    });
}

bool GameCenter::RequestSectorShortRanking(bool showBusy, const std::string& tag)
{
    return SendPlain(*this, "api/realtime/sectorShortRanking", showBusy, tag, [](GameCenter& c, HTTPRequest* r) {
        IndustryReply(c, r, c.sectorShortRankings, kSectorShortRankingMessage);
    });
}

bool GameCenter::RequestMainSectorSummary(bool showBusy, const std::string& tag)
{
    return SendPlain(*this, "api/realtime/mainSectorSummary", showBusy, tag, SummaryReply);
}

bool GameCenter::RequestSectorSummary(bool showBusy, const std::string& tag)
{
    return SendPlain(*this, "api/realtime/sectorSummary", showBusy, tag, SummaryReply);
}

bool GameCenter::RequestEtf0050Codes(bool showBusy, const std::string& tag)
{
    return SendPlain(*this, "api/data/BU1-10010a/0050/1", showBusy, tag, Etf0050CodesReply);
}
