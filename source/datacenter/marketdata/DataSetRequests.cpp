// Per-stock data sets ("api/data/<set>/<symbol>/<count>"): company basics,
// performance, revenue, dividends, supervisors, capital expenditure,
// shareholding, pledges, indicators, net profit, and the index-future
// institutional positions.
#include "datacenter/GameCenter.h"
#include "datacenter/marketdata/DataSetRequestRoad.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "ui/UIManager.h"
#include "ui/CustomUIManager.h"

#include <string>

using dataset_road::Parser;

namespace {

// base + "api/data/" + set + "/" + encoded symbol + "/" + count.
// The family road: a per-symbol GET whose reply replaces `list` (keyed by
// the symbol) with one record per "Data" row, read by `T::ParseRow`; a row
// shorter than the record reads keeps the record's start values.
template<typename T>
bool RequestRowSet(GameCenter& center, RecordList<T> GameCenter::*list, const char* set, const std::string& symbol,
                   int32_t count, int32_t message, int32_t extra, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    RefPtr<HTTPRequest> request = dataset_road::NewRequest(center, dataset_road::DataSetPath(set, symbol, count), tag, extra);
    if (!request)
        return false;
    datacenter::ExpectRows(*request, count, T::kMinimumCells);
    request->userTexts.push_back(symbol);
    return dataset_road::Send(center, request, showBusy, [list, message](GameCenter& c, HTTPRequest* reply) {
        DataNode root;
        int code = -1;
        if (dataset_road::ReadReply(c, reply, Parser::DataCenter, root, code)) {
            const std::string& symbol = datacenter::CarriedText(reply, 0);
            dataset_road::Refill(c.*list, root, "Data", &symbol, [](T& record, DataNode& row) { record.ParseRow(row); });
        }
        GameCenter::PostReply(message, code, reply);
    });
}

} // namespace

bool GameCenter::RequestBasicData(const std::string& symbol, int32_t count, bool showBusy, const std::string& tag)
{
    return RequestRowSet(*this, &GameCenter::basics, "BU25-14681a", symbol, count, kBasicDataMessage, 0, showBusy,
                         tag);
}

bool GameCenter::RequestPerformance(const std::string& symbol, int32_t count, bool showBusy, const std::string& tag)
{
    return RequestRowSet(*this, &GameCenter::performance, "BU25-15026a", symbol, count, kPerformanceMessage, 0,
                         showBusy, tag);
}

bool GameCenter::RequestPerformanceSum(const std::string& symbol, int32_t count, bool showBusy,
                                       const std::string& tag)
{
    constexpr int32_t kExtra = 2;
    return RequestRowSet(*this, &GameCenter::performanceSums, "BU1-10038a", symbol, count, kPerformanceSumMessage,
                         kExtra, showBusy, tag);
}

bool GameCenter::RequestMonthlyRevenue(const std::string& symbol, int32_t count, bool showBusy,
                                       const std::string& tag)
{
    return RequestRowSet(*this, &GameCenter::monthlyRevenues, "BU25-15027a", symbol, count, kMonthlyRevenueMessage, 0,
                         showBusy, tag);
}

bool GameCenter::RequestSeasonDividend(const std::string& symbol, int32_t count, bool showBusy,
                                       const std::string& tag)
{
    return RequestRowSet(*this, &GameCenter::seasonDividends, "BU1-10011a", symbol, count, kSeasonDividendMessage, 0,
                         showBusy, tag);
}

bool GameCenter::RequestEtfDividend(const std::string& symbol, int32_t count, const std::string& tag, bool showBusy)
{
    return RequestRowSet(*this, &GameCenter::etfDividends, "BU1-10028a", symbol, count, kEtfDividendMessage, 0,
                         showBusy, tag);
}

bool GameCenter::RequestSupervisorData(const std::string& symbol, int32_t count, bool showBusy,
                                       const std::string& tag)
{
    return RequestRowSet(*this, &GameCenter::supervisors, "BU25-15030a", symbol, count, kSupervisorMessage, 0,
                         showBusy, tag);
}

bool GameCenter::RequestCapitalExpenditure(const std::string& symbol, bool showBusy, const std::string& tag)
{
    constexpr int32_t kRows = 20;
    return RequestRowSet(*this, &GameCenter::capitalExpenditures, "BU25-15031a", symbol, kRows,
                         kCapitalExpenditureMessage, 0, showBusy, tag);
}

bool GameCenter::RequestShareHoldingDistribution(const std::string& symbol, int32_t count, bool showBusy,
                                                 const std::string& tag)
{
    return RequestRowSet(*this, &GameCenter::shareHoldingDistributions, "BU1-10013a", symbol, count,
                         kShareHoldingDistributionMessage, 0, showBusy, tag);
}

bool GameCenter::RequestIndicatorData(const std::string& symbol, int32_t count, bool showBusy,
                                      const std::string& tag)
{
    return RequestRowSet(*this, &GameCenter::indicators, "BU1-12189a", symbol, count, kIndicatorDataMessage, 0,
                         showBusy, tag);
}

bool GameCenter::RequestNetProfile(const std::string& symbol, int32_t count, bool showBusy, const std::string& tag)
{
    return RequestRowSet(*this, &GameCenter::netProfiles, "BU1-10017a", symbol, count, kNetProfileMessage, 0,
                         showBusy, tag);
}

namespace {

constexpr int32_t kHolderRows = 10;
constexpr int32_t kPrimaryHoldersExtra = 1;
constexpr int32_t kInsiderHoldersExtra = 2;

// The two holder sets share `shareHolders`: the major-holder set rebuilds
// it; the insider set merges into it while it holds the same stock (a list
// of another stock is rebuilt, so no stock shows another's holders).
bool RequestHolderSet(GameCenter& center, const char* set, bool insiders, const std::string& symbol, bool showBusy,
                      const std::string& tag)
{
    if (symbol.empty())
        return false;
    RefPtr<HTTPRequest> request = dataset_road::NewRequest(center, dataset_road::DataSetPath(set, symbol, kHolderRows), tag,
                                                           insiders ? kInsiderHoldersExtra : kPrimaryHoldersExtra);
    if (!request)
        return false;
    request->userTexts.push_back(symbol);
    return dataset_road::Send(center, request, showBusy, [insiders](GameCenter& c, HTTPRequest* reply) {
        DataNode root;
        int code = -1;
        if (dataset_road::ReadReply(c, reply, Parser::DataCenter, root, code)) {
            RecordList<GameCenter::ShareHolder>& list = c.shareHolders;
            const std::string& symbol = datacenter::CarriedText(reply, 0);
            bool rebuild = !insiders;
            {
                RefMutexLock lock(list.mutex());
                rebuild = rebuild || list.Key() != symbol;
            }
            if (rebuild)
                list.Clear();
            RefMutexLock lock(list.mutex());
            list.SetKey(symbol);
            dataset_road::ForEachNamed(root, "Data", [&](DataNode& row) {
                GameCenter::ShareHolder::MergeRow(list, row, insiders);
            });
        }
        GameCenter::PostReply(GameCenter::kShareHoldersMessage, code, reply);
    });
}

} // namespace

bool GameCenter::RequestShareHoldersPrimary(const std::string& symbol, bool showBusy, const std::string& tag)
{
    return RequestHolderSet(*this, "BU1-10016a", false, symbol, showBusy, tag);
}

bool GameCenter::RequestShareHolders(const std::string& symbol, bool showBusy, const std::string& tag)
{
    return RequestHolderSet(*this, "BU1-10020a", true, symbol, showBusy, tag);
}

bool GameCenter::RequestShareHoldingStaking(const std::string& symbol, bool showBusy, const std::string& tag)
{
    // The symbol is not required: an empty one asks ".../BU1-10035a//1".
    constexpr int32_t kRows = 1;
    RefPtr<HTTPRequest> request =
        dataset_road::NewRequest(*this, dataset_road::DataSetPath("BU1-10035a", symbol, kRows), tag, 0);
    if (!request)
        return false;
    request->userTexts.push_back(symbol);
    return dataset_road::Send(*this, request, showBusy, [](GameCenter& c, HTTPRequest* reply) {
        DataNode root;
        int code = -1;
        if (dataset_road::ReadReply(c, reply, Parser::DataCenter, root, code)) {
            // The pledges of one stock at a time: the list holds the stock
            // it is keyed by, never another's rows, and a reply replaces it.
            const std::string& symbol = datacenter::CarriedText(reply, 0);
            dataset_road::Refill(c.shareHoldingStakings, root, "Data", &symbol,
                                 [](GameCenter::ShareHoldingStaking& record, DataNode& row) { record.ParseRow(row); });
        }
        // To the asking screen's manager: a detached page gets its own reply.
        GameCenter::PostReply(GameCenter::kShareHoldingStakingMessage, code, reply);
    });
}

bool GameCenter::RequestTXFChips(int32_t count, bool showBusy, const std::string& tag)
{
    RefPtr<HTTPRequest> request =
        dataset_road::NewRequest(*this, "api/data/BU1-10012a/TXF/" + std::to_string(count), tag, 0);
    if (!request)
        return false;
    return dataset_road::Send(*this, request, showBusy, [](GameCenter& c, HTTPRequest* reply) {
        DataNode root;
        int code = -1;
        if (dataset_road::ReadReply(c, reply, Parser::DataCenter, root, code))
            dataset_road::Refill(c.txfChips, root, "Data", nullptr,
                                 [](GameCenter::TXFChipsData& record, DataNode& row) { record.ParseRow(row); });
        GameCenter::PostReply(GameCenter::kTxfChipsMessage, code, reply);
    });
}
