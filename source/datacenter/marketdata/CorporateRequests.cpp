#include "datacenter/GameCenter.h"

#include "datacenter/marketdata/DataCenterConventions.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/RecordParse.h"
#include "datacenter/records/StockRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/tables/StringPreset.h"
#include "net/HTTPRequest.h"

#include <string>

using namespace datacenter;

namespace {

// Index-future K-line data sets.
constexpr const char* kTxfDailyPath = "api/data/BU25-304988a/TXF/999";
constexpr const char* kTxAfterHoursDailyPath = "api/data/BU1-10025a/TX/999";
constexpr const char* kTxfWeeklyPath = "api/data/BU25-304989a/ZTXA/999";
constexpr const char* kTxAfterHoursWeeklyPath = "api/data/BU1-10026a/TX/999";
constexpr const char* kTxfMonthlyPath = "api/data/BU25-304990a/ZTXA/999";
constexpr const char* kTxAfterHoursMonthlyPath = "api/data/BU1-10027a/TX/999";

constexpr const char* kCorporateSet = "BU1-10002a";
constexpr const char* kMarketCorporatePath = "api/data/BU1-10005b";
constexpr const char* kStrategyPath = "/api/strategy/";

// The two market symbols whose corporate data go to corporateData2.
constexpr int32_t kMarketSymbolText = 3002;
constexpr int32_t kOtcSymbolText = 3005;
// Destination of injected corporate series.
constexpr int32_t kCorporateText = 3205;
// Strategies whose signals are filtered by side, and the category format.
constexpr int32_t kSideStrategyTexts[] = { 6782, 6785, 6788, 6791 };
constexpr const char* kCategoryStrategies[] = { "NYDS-10036b", "NYDS-10037b" };
constexpr int32_t kCategoryFormatText = 16;
constexpr size_t kSideRowCells = 5;
constexpr size_t kCategoryRowCells = 4;
constexpr size_t kFilterCell = 3;
constexpr const char* kBuySide = "B";
constexpr const char* kSellSide = "S";

using TxfParse = void (GameCenter::TXFCandleData::*)(const DataNode&);
using TxfList = RecordList<GameCenter::TXFCandleData> GameCenter::*;

bool SendTxfKLine(GameCenter& center, const char* path, const char* mode, TxfList list, TxfParse parse,
                  int32_t period, int32_t message, bool showBusy, const std::string& tag)
{
    RefPtr<HTTPRequest> request = NewRequest(center, path, true);
    if (!request)
        return false;
    request->tag = tag;
    request->userTexts = { mode };
    request->userValue = period;
    center.SetReplyHandler(request.Get(), [list, parse, message](GameCenter& c, HTTPRequest* reply) {
        if (!KeyStillMatches(c.*list, reply))
            return;
        DataNode root;
        int code = -1;
        if (c.ParseDataCenterReply(reply, root, code)) {
            Refill(c.*list, root, nullptr, true,
                   [parse](GameCenter::TXFCandleData& bar, DataNode& row) { (bar.*parse)(row); });
        }
        GameCenter::PostReply(message, code, reply);
    });
    return center.SendRequest(request.Get(), showBusy);
}

bool IsMarketSymbol(const std::string& symbol)
{
    return symbol == GetText(kMarketSymbolText) || symbol == GetText(kOtcSymbolText);
}

void ParseCorporateRow(GameCenter::CorporateData& day, DataNode& row)
{
    day.ParseRow(row);
}

void CorporateReply(GameCenter& center, HTTPRequest* reply)
{
    const std::string& symbol = CarriedText(reply, 0);
    const bool market = IsMarketSymbol(symbol);
    if (market && !KeyStillMatches(center.corporateData2, reply))
        return;
    DataNode root;
    int code = -1;
    if (center.ParseDataCenterReply(reply, root, code)) {
        if (market)
            Refill(center.corporateData2, root, &symbol, false, ParseCorporateRow); // keeps whose rows they are
        else if (CarriedText(reply, 1) == kToList)
            Refill(center.corporateData, root, &symbol, false, ParseCorporateRow);
        else
            Inject<GameCenter::CorporateData>(root, reply, kCorporateText, ParseCorporateRow);
    }
    GameCenter::PostReply(GameCenter::kCorporateMessage, code, reply);
}

bool IsSideStrategy(const std::string& id)
{
    for (int32_t text : kSideStrategyTexts) {
        if (id == GetText(text))
            return true;
    }
    return false;
}

bool IsCategoryStrategy(const std::string& id)
{
    for (const char* name : kCategoryStrategies) {
        if (id == name)
            return true;
    }
    return false;
}

// Whether a signal row counts for the strategy of the request.
bool KeepSignal(const DataNode& row, const HTTPRequest* request)
{
    const std::string& strategy = CarriedText(request, 1);
    if (IsSideStrategy(strategy)) {
        const std::string& side = records::Cell(row, kFilterCell);
        return records::HasCells(row, kSideRowCells) && (side == kBuySide || side == kSellSide)
            && side == CarriedText(request, 0);
    }
    if (IsCategoryStrategy(strategy))
        return records::HasCells(row, kCategoryRowCells) && records::Cell(row, kFilterCell) == CarriedText(request, 2);
    return true;
}

void StrategySignalsReply(GameCenter& center, HTTPRequest* reply)
{
    DataNode root;
    int code = -1;
    if (center.ParseDataCenterReply(reply, root, code)) {
        center.RewriteSymbolList();
        center.strategyStocks.Clear();
        ForEachRow(root, [&](DataNode& row) {
            if (row.children.empty() || !KeepSignal(row, reply))
                return;
            RefPtr<GameCenter::StrategyStock> stock = MakeRef<GameCenter::StrategyStock>();
            stock->symbol = records::Cell(row, 0);
            if (!center.stockListSymbols.empty())
                center.stockListSymbols += ',';
            center.stockListSymbols += stock->symbol;
            center.strategyStocks.Add(stock.Detach());
        });
    }
    GameCenter::PostReply(GameCenter::kStrategySignalsMessage, code, reply);
}

} // namespace

bool GameCenter::RequestTxfKLine(bool showBusy, const std::string& tag)
{
    return SendTxfKLine(*this, kTxfDailyPath, kTxfRegularMode, &GameCenter::txfDailyKLine,
                        &TXFCandleData::ParseTxfRow, kDailyPeriod, kTxfDailyKLineMessage, showBusy, tag);
}

bool GameCenter::RequestTxfAfterHoursKLine(bool showBusy, const std::string& tag)
{
    return SendTxfKLine(*this, kTxAfterHoursDailyPath, kTxfAfterHoursMode, &GameCenter::txfDailyKLine,
                        &TXFCandleData::ParseTxRow, kDailyPeriod, kTxfDailyKLineMessage, showBusy, tag);
}

bool GameCenter::RequestTxfWeeklyKLine(bool showBusy, const std::string& tag)
{
    return SendTxfKLine(*this, kTxfWeeklyPath, kTxfRegularMode, &GameCenter::txfWeeklyKLine,
                        &TXFCandleData::ParseZtxaRow, kWeeklyPeriod, kTxfWeeklyKLineMessage, showBusy, tag);
}

bool GameCenter::RequestTxfAfterHoursWeeklyKLine(bool showBusy, const std::string& tag)
{
    return SendTxfKLine(*this, kTxAfterHoursWeeklyPath, kTxfAfterHoursMode, &GameCenter::txfWeeklyKLine,
                        &TXFCandleData::ParseTxRow, kWeeklyPeriod, kTxfWeeklyKLineMessage, showBusy, tag);
}

bool GameCenter::RequestTxfMonthlyKLine(bool showBusy, const std::string& tag)
{
    return SendTxfKLine(*this, kTxfMonthlyPath, kTxfRegularMode, &GameCenter::txfMonthlyKLine,
                        &TXFCandleData::ParseZtxaRow, kMonthlyPeriod, kTxfMonthlyKLineMessage, showBusy, tag);
}

bool GameCenter::RequestTxfAfterHoursMonthlyKLine(bool showBusy, const std::string& tag)
{
    return SendTxfKLine(*this, kTxAfterHoursMonthlyPath, kTxfAfterHoursMode, &GameCenter::txfMonthlyKLine,
                        &TXFCandleData::ParseTxRow, kMonthlyPeriod, kTxfMonthlyKLineMessage, showBusy, tag);
}

bool GameCenter::RequestCorporateData(const std::string& symbol, int32_t count, bool showBusy, bool toFeed,
                                      const std::string& tag)
{
    std::string path;
    if (symbol.empty() || !DataSetPath(kCorporateSet, symbol, count, path))
        return false;
    RefPtr<HTTPRequest> request = NewRequest(*this, path, true);
    if (!request)
        return false;
    ExpectRows(*request, count, CorporateData::kCells);
    request->tag = tag;
    request->userTexts = { symbol, toFeed ? kToFeed : kToList };
    request->userValue = 0;
    SetReplyHandler(request.Get(), CorporateReply);
    return SendRequest(request.Get(), showBusy);
}

bool GameCenter::RequestMarketCorporateData(bool showBusy, const std::string& tag)
{
    RefPtr<HTTPRequest> request = NewRequest(*this, kMarketCorporatePath, true);
    if (!request)
        return false;
    request->tag = tag;
    request->userValue = 0;
    SetReplyHandler(request.Get(), [](GameCenter& c, HTTPRequest* reply) {
        DataNode root;
        int code = -1;
        if (c.ParseDataCenterReply(reply, root, code)) {
            Refill(c.marketCorporateData, root, nullptr, false,
                   [](MarketCorporateData& day, DataNode& row) { day.ParseSummaryRow(row); });
        }
        PostReply(kMarketCorporateMessage, code, reply);
    });
    return SendRequest(request.Get(), showBusy);
}

bool GameCenter::RequestStrategySignals(const std::string& strategyId, bool sellSide, bool showBusy,
                                        const std::string& tag, int32_t replyNumber, int32_t categoryNumber)
{
    RefPtr<HTTPRequest> request = NewRequest(*this, kStrategyPath + UrlEncode(strategyId, true), true);
    if (!request)
        return false;
    request->tag = tag;
    request->userTexts = { sellSide ? kSellSide : kBuySide, strategyId, GetText(kCategoryFormatText, categoryNumber) };
    request->userValue = replyNumber;
    SetReplyHandler(request.Get(), StrategySignalsReply);
    return SendRequest(request.Get(), showBusy);
}
