// Trade details, TXF details, buy/sell, minute bars and per-minute buy/sell
// of the data-center API. Trade details and buy/sell replies go to the
// realtime quote store (TXF details to the futures feed) as feed messages;
// minute bars and per-minute buy/sell refill a list, or with the to-feed flag
// go to the store as well.
#include "datacenter/GameCenter.h"
#include "datacenter/marketdata/TradeRequestCommon.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonWriter.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "net/LumenfallFutureStomp.h"
#include "net/RealtimeStockStore.h"
#include "net/SubscribedStock.h"

#include <cstdio>

using namespace trades;
using datacenter::DispatchToStore;

namespace {

// Display texts: destinations of the store and the futures feed, and the
// plain integer format of the TXF period.
constexpr int32_t kIntegerFormatText = 16;
constexpr int32_t kMatchDetailsDestinationText = 4103;
constexpr int32_t kSellBuyDestinationText = 4111;
constexpr int32_t kKBarsPrefixText = 3201; // followed by the period
constexpr int32_t kSellBuyMinutesDestinationText = 3211;
constexpr int32_t kTxfDetailsText = 3009;
constexpr int32_t kTxfAfterHoursDetailsText = 3016;
// A failed HTTP status prints the text of status + this offset.
constexpr int32_t kStatusLineTextOffset = 1000;
constexpr int32_t kUnauthorised = 401;

constexpr const char* kSubscriptionPrefix = "sub-";
constexpr const char* kMinuteBarsDestination = "/topic/mk";
constexpr const char* kTxfRegularCode = "100001";
constexpr const char* kTxfAfterHoursCode = "100101";
constexpr const char* kTxfMode = "TXF";
constexpr const char* kAfterHoursMode = "AfterHours";

// The store's destinations that are no display text of their own.
void Dispatch(const HTTPRequest* request, const std::string& destination, const std::string& body)
{
    GetRealtimeStockStore().Dispatch(kSubscriptionPrefix + CarriedText(request, 0), destination, body,
                                     request->managerId);
}

// A raw-status reply: on success `inject` hands the reply on and no message
// of the request is posted; a failure posts `message` with its code, and so
// does an empty body (9049), which never reaches the store.
template<typename Inject>
void RawStatusReply(GameCenter& center, HTTPRequest* request, int32_t message, Inject inject)
{
    EndBusy(request);
    const bool done = request->status == HTTPRequest::Done;
    if (done && !GameCenter::IsEmptyReply(request)) {
        inject();
        return;
    }
    int32_t code;
    if (done) {
        code = GameCenter::ResultDataCenterNotJson;
    } else if (GameCenter::RefusedCode(request) != 0) {
        code = GameCenter::RefusedCode(request);
    } else if (!GameCenter::IsNetworkReachable()) {
        code = GameCenter::ResultOffline;
    } else if (request->code == kUnauthorised) {
        code = kUnauthorised;
    } else if (request->code < GameCenter::kFirstPassedStatus || request->code > GameCenter::kLastPassedStatus) {
        code = GameCenter::ResultTransferFailed;
    } else {
        std::fprintf(stderr, "trade details: %s\n", GetText(request->code + kStatusLineTextOffset).c_str());
        center.lastErrorText = GetText(request->code);
        code = request->code;
    }
    GameCenter::PostReply(message, code, request);
}

void MatchDetailsReply(GameCenter& center, HTTPRequest* request)
{
    RawStatusReply(center, request, GameCenter::kMatchDetailsFailedMessage, [request] {
        // The exchange and symbol are the caller's texts: escaped, so that
        // neither can add members to the body.
        std::string body = "{\"exchange\":\"" + JsonEscape(CarriedText(request, 1)) + "\",\"symbol\":\""
            + JsonEscape(CarriedText(request, 0)) + "\",\"match\":" + std::string(request->ReplyText()) + "}";
        DispatchToStore(request, kMatchDetailsDestinationText, body);
    });
}

void TxfDetailsReply(GameCenter& center, HTTPRequest* request)
{
    RawStatusReply(center, request, GameCenter::kTxfDetailsFailedMessage, [request] {
        int32_t destinationText = 0;
        ParseIntPrefix(CarriedText(request, 1), destinationText);
        LumenfallFutureStomp::PushReply(kSubscriptionPrefix + CarriedText(request, 0), GetText(destinationText),
                                        "{\"match\":" + std::string(request->ReplyText()) + "}", request->managerId);
    });
}

void SellBuyReply(GameCenter& center, HTTPRequest* request)
{
    RawStatusReply(center, request, GameCenter::kSellBuyFailedMessage, [request] {
        DispatchToStore(request, kSellBuyDestinationText, std::string(request->ReplyText()));
    });
}

void ParseMinute(GameCenter::MinK& bar, DataNode& element)
{
    bar.Parse(element);
}

void MinuteKBarsReply(GameCenter& center, HTTPRequest* request)
{
    DataNode root;
    int code = -1;
    if (center.ParseDataCenterReply(request, root, code)) {
        if (CarriedText(request, 1) == kToList)
            Refill(center.minuteBars[0], root, &CarriedText(request, 0), false, ParseMinute);
        else
            Dispatch(request, kMinuteBarsDestination, "{\"kbars\":" + std::string(request->ReplyText()) + "}");
    }
    GameCenter::PostReply(GameCenter::kMinuteKBarsMessage, code, request);
}

// Minute history of a stock (message 210) or of TXF (211).
void MinuteHistoryReply(GameCenter& center, HTTPRequest* request, int32_t message)
{
    int32_t period = 0;
    ParseIntPrefix(CarriedText(request, 1), period);
    request->userValue = period;
    DataNode root;
    int code = -1;
    if (center.ParseDataCenterReply(request, root, code)) {
        if (CarriedText(request, 2) == kToList) {
            for (size_t i = 0; i < GameCenter::kMinutePeriodCount; ++i) {
                if (GameCenter::kMinutePeriods[i] == period) {
                    Refill(center.minuteBars[i], root, &CarriedText(request, 0), false, ParseMinute);
                    break;
                }
            }
        } else {
            Dispatch(request, GetText(kKBarsPrefixText) + CarriedText(request, 1), std::string(request->ReplyText()));
        }
    }
    GameCenter::PostReply(message, code, request);
}

void SellBuyMinutesReply(GameCenter& center, HTTPRequest* request)
{
    DataNode root;
    int code = -1;
    if (center.ParseDataCenterReply(request, root, code)) {
        if (CarriedText(request, 1) == kToList) {
            center.fundsNetFlows.Clear();
            ForEachRow(root, [&](DataNode& element) {
                RefPtr<GameCenter::FundsNetFlowData> flow = MakeRef<GameCenter::FundsNetFlowData>();
                flow->ParseMinute(element);
                center.fundsNetFlows.Add(flow.Detach());
            });
        } else {
            DispatchToStore(request, kSellBuyMinutesDestinationText, std::string(request->ReplyText()));
        }
    }
    GameCenter::PostReply(GameCenter::kSellBuyMinutesMessage, code, request);
}

} // namespace

bool GameCenter::RequestMatchDetails(const std::string& symbol, const std::string& exchange, bool showBusy,
                                     const std::string& tag)
{
    if (symbol.empty())
        return false;
    RefPtr<HTTPRequest> request = NewRequest(*this, "api/stock/matchDetailsTag/" + Segment(symbol), tag,
                                             { symbol, exchange });
    if (!request)
        return false;
    SetReplyHandler(request.Get(), MatchDetailsReply);
    return SendRequest(request.Get(), showBusy);
}

namespace {

bool SendTxfDetails(GameCenter& center, const char* path, const char* code, int32_t destinationText, bool showBusy,
                    const std::string& tag)
{
    RefPtr<HTTPRequest> request = NewRequest(center, path, tag, { code, std::to_string(destinationText) });
    if (!request)
        return false;
    center.SetReplyHandler(request.Get(), TxfDetailsReply);
    return center.SendRequest(request.Get(), showBusy);
}

bool SendMinuteHistory(GameCenter& center, const std::string& path, const std::string& key,
                       const std::string& periodText, bool toFeed, int32_t message, bool showBusy,
                       const std::string& tag)
{
    RefPtr<HTTPRequest> request = NewRequest(center, path, tag, { key, periodText, toFeed ? kToFeed : kToList });
    if (!request)
        return false;
    center.SetReplyHandler(request.Get(), [message](GameCenter& c, HTTPRequest* reply) {
        MinuteHistoryReply(c, reply, message);
    });
    return center.SendRequest(request.Get(), showBusy);
}

} // namespace

bool GameCenter::RequestTxfDetails(bool showBusy, const std::string& tag)
{
    return SendTxfDetails(*this, "api/futures/txf/details", kTxfRegularCode, kTxfDetailsText, showBusy, tag);
}

bool GameCenter::RequestTxfAfterHoursDetails(bool showBusy, const std::string& tag)
{
    return SendTxfDetails(*this, "api/futures/txf/afterHoursDetails", kTxfAfterHoursCode, kTxfAfterHoursDetailsText,
                          showBusy, tag);
}

bool GameCenter::RequestSellBuy(const std::string& symbol, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    RefPtr<HTTPRequest> request = NewRequest(*this, "api/stock/sellBuy/" + Segment(symbol), tag, { symbol });
    if (!request)
        return false;
    SetReplyHandler(request.Get(), SellBuyReply);
    return SendRequest(request.Get(), showBusy);
}

bool GameCenter::RequestMinuteKBars(const std::string& symbol, bool toFeed, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    RefPtr<HTTPRequest> request = NewRequest(*this, "api/stock/mk/" + Segment(symbol), tag,
                                             { symbol, toFeed ? kToFeed : kToList });
    if (!request)
        return false;
    SetReplyHandler(request.Get(), MinuteKBarsReply);
    return SendRequest(request.Get(), showBusy);
}

bool GameCenter::RequestMinuteKHistory(int32_t period, const std::string& symbol, bool showBusy, bool toFeed,
                                       const std::string& tag)
{
    if (symbol.empty())
        return false;
    const std::string periodText = std::to_string(period);
    return SendMinuteHistory(*this, "api/stock/mkHistory/" + periodText + "/" + Segment(symbol), symbol, periodText,
                             toFeed, kMinuteKHistoryMessage, showBusy, tag);
}

bool GameCenter::RequestTxfMinuteKHistory(int32_t period, bool showBusy, bool toFeed, const std::string& tag)
{
    const std::string periodText = GetText(kIntegerFormatText, period);
    return SendMinuteHistory(*this, "api/futures/txfMkHistory/" + Segment(periodText), kTxfMode, periodText, toFeed,
                             kTxfMinuteKHistoryMessage, showBusy, tag);
}

bool GameCenter::RequestTxfAfterHoursMinuteKHistory(int32_t period, bool showBusy, bool toFeed,
                                                    const std::string& tag)
{
    const std::string periodText = GetText(kIntegerFormatText, period);
    return SendMinuteHistory(*this, "api/futures/txfMkAfterHoursHistory/" + Segment(periodText), kAfterHoursMode,
                             periodText, toFeed, kTxfMinuteKHistoryMessage, showBusy, tag);
}

bool GameCenter::RequestSellBuyMinutes(const std::string& dateFrom, const std::string& dateTo,
                                       const std::string& symbol, bool showBusy, bool toFeed, const std::string& tag)
{
    if (symbol.empty())
        return false;
    RefPtr<HTTPRequest> request = NewRequest(*this, "api/zentrik/sellBuyMinutes", tag,
                                             { symbol, toFeed ? kToFeed : kToList }, kAddressLimit);
    if (!request)
        return false;
    request->SetJsonBody(ObjectBody({ { "dateFrom", dateFrom }, { "dateTo", dateTo }, { "symbol", symbol } }));
    SetReplyHandler(request.Get(), SellBuyMinutesReply);
    return SendRequest(request.Get(), showBusy);
}
