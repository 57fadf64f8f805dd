// Business groups and concepts with their market-value shares and member
// stocks, the ETF list and constituents, warrants and warrant money flow.
#include "datacenter/GameCenter.h"

#include "datacenter/RequestOptions.h"
#include "datacenter/marketdata/DataSetRequestRoad.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/QuoteSideRecords.h"
#include "datacenter/records/SectorRecords.h"
#include "datacenter/records/StockRecords.h"

#include <string>

using dataset_road::Parser;

using namespace request_options;

namespace {

// Group and concept names are long; their addresses may be too.
constexpr size_t kNamedAddressLimit = 510;

// A GET whose reply replaces `list` with one record per child named `name`,
// each read by its Parse; the key is the carried text when `keyed`.
template<typename T>
bool RequestList(GameCenter& center, RecordList<T> GameCenter::*list, const std::string& path, const char* name,
                 Parser parser, int32_t message, bool everyManager, const std::string* carried, bool showBusy,
                 const std::string& tag, size_t limit = datacenter::kAddressLimit)
{
    RefPtr<HTTPRequest> request = dataset_road::NewRequest(center, path, tag, 0, true, limit);
    if (!request)
        return false;
    if (carried)
        request->userTexts.push_back(*carried);
    const bool keyed = carried != nullptr;
    return dataset_road::Send(center, request, showBusy,
                              [list, name, parser, message, everyManager, keyed](GameCenter& c, HTTPRequest* reply) {
                                  DataNode root;
                                  int code = -1;
                                  if (dataset_road::ReadReply(c, reply, parser, root, code)) {
                                      const std::string& key = datacenter::CarriedText(reply, 0);
                                      dataset_road::Refill(c.*list, root, name, keyed ? &key : nullptr,
                                                           [](T& record, DataNode& element) { record.Parse(element); });
                                  }
                                  GameCenter::PostReply(message, code, reply,
                                                        everyManager ? kEveryManager : reply->managerId);
                              });
}

} // namespace

bool GameCenter::RequestGroupShares(const std::string& tag, bool showBusy)
{
    return RequestList(*this, &GameCenter::groupShares, "api/sc/groupShares", "datas", Parser::DataCenter,
                       kGroupSharesMessage, true, nullptr, showBusy, tag);
}

bool GameCenter::RequestConcepts(const std::string& tag, bool showBusy)
{
    return RequestList(*this, &GameCenter::concepts, "api/sc/concept", "datas", Parser::DataCenter, kConceptsMessage,
                       true, nullptr, showBusy, tag);
}

bool GameCenter::RequestGroupSharesSymbols(const std::string& group, const std::string& tag, bool showBusy)
{
    return RequestList(*this, &GameCenter::groupSharesStocks, "api/sc/groupSharesSymbol/" + dataset_road::Segment(group),
                       "data", Parser::DataCenter, kGroupSharesSymbolsMessage, true, nullptr, showBusy, tag,
                       kNamedAddressLimit);
}

bool GameCenter::RequestConceptSymbols(const std::string& concept, const std::string& tag, bool showBusy)
{
    return RequestList(*this, &GameCenter::conceptStocks, "api/sc/conceptSymbol/" + dataset_road::Segment(concept),
                       "data", Parser::DataCenter, kConceptSymbolsMessage, true, nullptr, showBusy, tag,
                       kNamedAddressLimit);
}

bool GameCenter::RequestEtfList(const std::string& tag, bool showBusy)
{
    return RequestList(*this, &GameCenter::etfStocks, "api/sc/etf", "data", Parser::Service, kEtfListMessage, false,
                       nullptr, showBusy, tag);
}

bool GameCenter::RequestEtfEquities(const std::string& etfId, const std::string& tag, bool showBusy)
{
    return RequestList(*this, &GameCenter::etfEquities, "api/sc/etf/equity/" + dataset_road::Segment(etfId), "data",
                       Parser::Service, kEtfEquitiesMessage, false, nullptr, showBusy, tag);
}

bool GameCenter::RequestWarrants(const std::string& symbol, const std::string& tag, bool showBusy)
{
    if (symbol.empty())
        return false;
    return RequestList(*this, &GameCenter::warrants, "api/warrant/iss/symbol/" + dataset_road::Segment(symbol),
                       "data", Parser::Service, kWarrantsMessage, false, &symbol, showBusy, tag);
}

bool GameCenter::RequestWarrantMoneyFlow(const std::string& tag, bool showBusy)
{
    return RequestList(*this, &GameCenter::warrantMoneyFlows, "api/realtime/warrantMoneyFlowAll", "data",
                       Parser::Service, kWarrantMoneyFlowMessage, false, nullptr, showBusy, tag);
}
