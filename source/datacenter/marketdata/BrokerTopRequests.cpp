// Broker figures: the brokers that traded a stock most over a period, one
// broker's daily trades in a stock, and the stocks one broker traded most on
// the latest day. POST requests without a body; every query value is
// percent-encoded.
#include "datacenter/GameCenter.h"
#include "datacenter/marketdata/DataSetRequestRoad.h"
#include "datacenter/records/RankingRecords.h"
#include "engine/text/TextParse.h"

#include <string>

using dataset_road::Parser;

bool GameCenter::RequestBrokerBuySellTop15(const std::string& symbol, int32_t days, const std::string& startDate,
                                           const std::string& endDate, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    std::string path = "api/broker/buysellTop15/" + dataset_road::Segment(symbol) + "?days=" + std::to_string(days);
    if (!startDate.empty())
        path += "&startDate=" + dataset_road::Segment(startDate);
    if (!endDate.empty())
        path += "&endDate=" + dataset_road::Segment(endDate);
    RefPtr<HTTPRequest> request = dataset_road::NewRequest(*this, path, tag, 0, false);
    if (!request)
        return false;
    request->userTexts.push_back(std::to_string(days));
    return dataset_road::Send(*this, request, showBusy, [](GameCenter& c, HTTPRequest* reply) {
        DataNode root;
        int code = -1;
        if (dataset_road::ReadReply(c, reply, Parser::DataCenter, root, code)) {
            int32_t days = 0;
            ParseIntPrefix(datacenter::CarriedText(reply, 0), days);
            c.brokerTopTable.SetBuySellTop15(days, root);
        }
        GameCenter::PostReply(GameCenter::kBrokerTop15Message, code, reply);
    });
}

bool GameCenter::RequestBrokerDaily(const std::string& brokerId, const std::string& symbol,
                                    const std::string& startDate, const std::string& endDate, bool showBusy,
                                    const std::string& tag)
{
    if (brokerId.empty())
        return false;
    const std::string path = "api/broker/dailyByBroker/" + dataset_road::Segment(symbol) +
        "?brokerId=" + dataset_road::Segment(brokerId) + "&endDate=" + dataset_road::Segment(endDate) +
        "&startDate=" + dataset_road::Segment(startDate);
    RefPtr<HTTPRequest> request = dataset_road::NewRequest(*this, path, tag, 0, false);
    if (!request)
        return false;
    return dataset_road::Send(*this, request, showBusy, [](GameCenter& c, HTTPRequest* reply) {
        DataNode root;
        int code = -1;
        if (dataset_road::ReadReply(c, reply, Parser::DataCenter, root, code))
            c.brokerTopTable.SetDaily(root);
        GameCenter::PostReply(GameCenter::kBrokerDailyMessage, code, reply);
    });
}

bool GameCenter::RequestBrokerLatestTop10(const std::string& brokerId, bool showBusy, const std::string& tag)
{
    if (brokerId.empty())
        return false;
    RefPtr<HTTPRequest> request = dataset_road::NewRequest(
        *this, "api/broker/latestTop10?brokerId=" + dataset_road::Segment(brokerId), tag, 0, false);
    if (!request)
        return false;
    return dataset_road::Send(*this, request, showBusy, [](GameCenter& c, HTTPRequest* reply) {
        DataNode root;
        int code = -1;
        if (dataset_road::ReadReply(c, reply, Parser::DataCenter, root, code))
            c.brokerRankings.FillLatest(root);
        GameCenter::PostReply(GameCenter::kBrokerLatestTop10Message, code, reply);
    });
}
