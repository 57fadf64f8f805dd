// Index institutional series, net buy/sell sets split by side, treasury
// shares, the two strategy sets, ETF holdings and the funds holding a stock.
#include "datacenter/GameCenter.h"
#include "datacenter/marketdata/DataSetRequestRoad.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/RecordParse.h"
#include "datacenter/records/SectorRecords.h"
#include "datacenter/records/StockRecords.h"
#include "datacenter/records/TreasuryRecords.h"
#include "ui/CustomUIManager.h"

#include <string>

using dataset_road::Parser;

namespace {

constexpr int32_t kNoSeries = -1;
constexpr const char* kIndexSymbols[GameCenter::kMarketCorporateSeriesCount] = { "Y9999", "GB999", "X9999",
                                                                                    "Z9999" };
constexpr size_t kSideCell = 3;
constexpr size_t kTreasuryTextCells[] = { 4, 5 };

int SeriesOf(const std::string& symbol)
{
    for (int i = 0; i < GameCenter::kMarketCorporateSeriesCount; ++i) {
        if (symbol == kIndexSymbols[i])
            return i;
    }
    return kNoSeries;
}

// Net buy/sell rows by their side cell: "B" to the buy list, "S" to the
// sell list, any other row dropped.
bool RequestNetSellBuy(GameCenter& center, const char* path, RecordList<GameCenter::NetSellBuyInShares> GameCenter::*buy,
                       RecordList<GameCenter::NetSellBuyInShares> GameCenter::*sell, int32_t message, bool showBusy,
                       const std::string& tag)
{
    RefPtr<HTTPRequest> request = dataset_road::NewRequest(center, path, tag, 0);
    if (!request)
        return false;
    return dataset_road::Send(center, request, showBusy, [buy, sell, message](GameCenter& c, HTTPRequest* reply) {
        DataNode root;
        int code = -1;
        if (dataset_road::ReadReply(c, reply, Parser::DataCenter, root, code)) {
            (c.*buy).Clear();
            (c.*sell).Clear();
            dataset_road::ForEachNamed(root, "Data", [&](DataNode& row) {
                const std::string& side = records::Cell(row, kSideCell);
                RecordList<GameCenter::NetSellBuyInShares>* list =
                    side == "B" ? &(c.*buy) : side == "S" ? &(c.*sell) : nullptr;
                if (!list)
                    return;
                RefPtr<GameCenter::NetSellBuyInShares> record = MakeRef<GameCenter::NetSellBuyInShares>();
                record->ParseRow(row);
                list->Add(record.Detach());
            });
        }
        GameCenter::PostReply(message, code, reply);
    });
}

// One of the two strategy sets: the symbol of each row's cell 0.
bool RequestStrategySet(GameCenter& center, const char* path, RecordList<GameCenter::Stock> GameCenter::*list,
                        int32_t message, bool showBusy, const std::string& tag)
{
    RefPtr<HTTPRequest> request = dataset_road::NewRequest(center, path, tag, 0);
    if (!request)
        return false;
    return dataset_road::Send(center, request, showBusy, [list, message](GameCenter& c, HTTPRequest* reply) {
        DataNode root;
        int code = -1;
        if (dataset_road::ReadReply(c, reply, Parser::Service, root, code))
            dataset_road::Refill(c.*list, root, "Data", nullptr,
                                 [](GameCenter::Stock& stock, DataNode& row) { records::ReadCell(row, 0, stock.symbol); });
        GameCenter::PostReply(message, code, reply);
    });
}

} // namespace

bool GameCenter::RequestMarketCorporateData(const std::string& symbol, int32_t count, bool showBusy,
                                            const std::string& tag)
{
    if (symbol.empty())
        return false;
    RefPtr<HTTPRequest> request = dataset_road::NewRequest(*this, dataset_road::DataSetPath("BU1-10003a", symbol, count), tag, 0);
    if (!request)
        return false;
    request->userTexts.push_back(symbol);
    return dataset_road::Send(*this, request, showBusy, [](GameCenter& c, HTTPRequest* reply) {
        DataNode root;
        int code = -1;
        int series = kNoSeries;
        if (dataset_road::ReadReply(c, reply, Parser::DataCenter, root, code)) {
            series = SeriesOf(datacenter::CarriedText(reply, 0));
            if (series != kNoSeries)
                dataset_road::Refill(c.marketCorporateSeries[series], root, "Data", nullptr,
                                     [](GameCenter::MarketCorporateData& record, DataNode& row) { record.ParseRow(row); });
        }
        // The second value names the series the reply refilled, -1 for none.
        CustomUIManager::Broadcast(GameCenter::kMarketCorporateSeriesMessage, code, series, reply->managerId);
    });
}

bool GameCenter::RequestNetSellBuyInShares(bool showBusy, const std::string& tag)
{
    return RequestNetSellBuy(*this, "api/strategy/NYDS-10024b", &GameCenter::netBuyInShares,
                             &GameCenter::netSellInShares, kNetSellBuyInSharesMessage, showBusy, tag);
}

bool GameCenter::RequestNetSellBuyInShares2(bool showBusy, const std::string& tag)
{
    return RequestNetSellBuy(*this, "api/strategy/NYDS-10025b", &GameCenter::netBuyInShares2,
                             &GameCenter::netSellInShares2, kNetSellBuyInShares2Message, showBusy, tag);
}

bool GameCenter::RequestTreasuryShares(bool showBusy, const std::string& tag)
{
    RefPtr<HTTPRequest> request = dataset_road::NewRequest(*this, "api/data/BU1-10040b", tag, 0);
    if (!request)
        return false;
    return dataset_road::Send(*this, request, showBusy, [](GameCenter& c, HTTPRequest* reply) {
        DataNode root;
        int code = -1;
        if (dataset_road::ReadReply(c, reply, Parser::DataCenter, root, code))
            dataset_road::Refill(c.treasuryShares, root, "Data", nullptr,
                                 [](GameCenter::TreasurySharesData& record, DataNode& row) {
                                     records::ReadCell(row, 0, record.symbol);
                                     records::ReadCell(row, kTreasuryTextCells[0], record.text4);
                                     records::ReadCell(row, kTreasuryTextCells[1], record.text5);
                                 });
        GameCenter::PostReply(GameCenter::kTreasurySharesMessage, code, reply);
    });
}

bool GameCenter::RequestStrategyStocks10030b(const std::string& tag, bool showBusy)
{
    return RequestStrategySet(*this, "api/strategy/NYDS-10030b", &GameCenter::strategySetA, kStrategySetAMessage,
                              showBusy, tag);
}

bool GameCenter::RequestStrategyStocks10031b(const std::string& tag, bool showBusy)
{
    return RequestStrategySet(*this, "api/strategy/NYDS-10031b", &GameCenter::strategySetB, kStrategySetBMessage,
                              showBusy, tag);
}

bool GameCenter::RequestEtfShareHolding(const std::string& symbol, int32_t count, const std::string& tag,
                                        bool showBusy)
{
    if (symbol.empty())
        return false;
    RefPtr<HTTPRequest> request = dataset_road::NewRequest(*this, dataset_road::DataSetPath("BU1-10010a", symbol, count), tag, 0);
    if (!request)
        return false;
    request->userTexts.push_back(symbol);
    return dataset_road::Send(*this, request, showBusy, [](GameCenter& c, HTTPRequest* reply) {
        DataNode root;
        int code = -1;
        if (dataset_road::ReadReply(c, reply, Parser::Service, root, code)) {
            const std::string& symbol = datacenter::CarriedText(reply, 0);
            dataset_road::Refill(c.etfShareHoldings, root, "Data", &symbol,
                                 [](GameCenter::ETF_ShareHolding& record, DataNode& row) { record.ParseRow(row); });
        }
        GameCenter::PostReply(GameCenter::kEtfShareHoldingMessage, code, reply);
    });
}

bool GameCenter::RequestStockFundHoldings(const std::string& symbol, int32_t count, const std::string& tag,
                                          bool showBusy)
{
    if (symbol.empty())
        return false;
    RefPtr<HTTPRequest> request = dataset_road::NewRequest(*this, dataset_road::DataSetPath("BU1-10032a", symbol, count), tag, 0);
    if (!request)
        return false;
    request->userTexts.push_back(symbol);
    return dataset_road::Send(*this, request, showBusy, [](GameCenter& c, HTTPRequest* reply) {
        DataNode root;
        int code = -1;
        if (dataset_road::ReadReply(c, reply, Parser::Service, root, code)) {
            RecordList<GameCenter::StockFundHoldings>& list = c.stockFundHoldings;
            list.Clear();
            RefMutexLock lock(list.mutex());
            list.SetKey(datacenter::CarriedText(reply, 0));
            // Only the rows of the first row's period.
            std::string period;
            dataset_road::ForEachNamed(root, "Data", [&](DataNode& row) {
                RefPtr<GameCenter::StockFundHoldings> record = MakeRef<GameCenter::StockFundHoldings>();
                record->ParseRow(row);
                if (period.empty())
                    period = record->text0;
                if (record->text0 == period)
                    list.Add(record.Detach());
            });
        }
        GameCenter::PostReply(GameCenter::kStockFundHoldingsMessage, code, reply);
    });
}
