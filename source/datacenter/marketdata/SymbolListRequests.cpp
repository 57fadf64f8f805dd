// The product's ready-made stock lists: symbols only, in reply order. Three
// of them also rewrite the comma-joined `stockListSymbols`.
#include "datacenter/GameCenter.h"

#include "datacenter/RequestOptions.h"
#include "datacenter/marketdata/DataSetRequestRoad.h"

#include <string>
#include <vector>

using dataset_road::Parser;

using namespace request_options;

namespace {

enum class Follow { None, KeltnerLong, KeltnerShort };

struct SymbolList {
    const char* path;
    std::vector<std::string> GameCenter::*symbols;
    int32_t message;
    bool writesText; // also rewrites stockListSymbols
    bool toEveryManager;
    Follow follow;
};

bool RequestSymbolList(GameCenter& center, const SymbolList& list, const std::string& tag, bool showBusy)
{
    RefPtr<HTTPRequest> request = dataset_road::NewRequest(center, list.path, tag, 0);
    if (!request)
        return false;
    return dataset_road::Send(center, request, showBusy, [list](GameCenter& c, HTTPRequest* reply) {
        DataNode root;
        int code = -1;
        const bool filled = dataset_road::ReadReply(c, reply, Parser::Service, root, code);
        if (filled) {
            std::vector<std::string>& symbols = c.*list.symbols;
            symbols.clear();
            if (list.writesText)
                c.RewriteSymbolList();
            dataset_road::ForEachNamed(root, "symbols", [&](DataNode& symbol) {
                symbols.push_back(symbol.value);
                if (list.writesText) {
                    if (!c.stockListSymbols.empty())
                        c.stockListSymbols += ',';
                    c.stockListSymbols += symbol.value;
                }
            });
        }
        // The Keltner list follows a volume list that parsed, before the
        // volume list's own message.
        if (code == GameCenter::ResultOk && list.follow == Follow::KeltnerLong)
            c.RequestVolumeKeltnerLong(reply->tag, true);
        else if (code == GameCenter::ResultOk && list.follow == Follow::KeltnerShort)
            c.RequestVolumeKeltnerShort(reply->tag, true);
        if (list.toEveryManager)
            GameCenter::PostReply(list.message, code, reply, kEveryManager);
        else
            GameCenter::PostReply(list.message, code, reply);
    });
}

} // namespace

bool GameCenter::RequestSectorMoneyFlowLong(const std::string& tag, bool showBusy)
{
    return RequestSymbolList(*this,
                             { "api/zentrik/sectorMoneyFlowLong", &GameCenter::sectorMoneyFlowLongSymbols,
                               kSectorMoneyFlowLongMessage, false, true, Follow::None },
                             tag, showBusy);
}

bool GameCenter::RequestSectorMoneyFlowShort(const std::string& tag, bool showBusy)
{
    return RequestSymbolList(*this,
                             { "api/zentrik/sectorMoneyFlowShort", &GameCenter::sectorMoneyFlowShortSymbols,
                               kSectorMoneyFlowShortMessage, false, true, Follow::None },
                             tag, showBusy);
}

bool GameCenter::RequestStrongStocks(const std::string& tag, bool showBusy)
{
    return RequestSymbolList(
        *this, { "api/zentrik/strongStocks", &GameCenter::strongStockSymbols, kStrongStocksMessage, false, true, Follow::None },
        tag, showBusy);
}

bool GameCenter::RequestWeakStocks(const std::string& tag, bool showBusy)
{
    return RequestSymbolList(
        *this, { "api/zentrik/weakStocks", &GameCenter::weakStockSymbols, kWeakStocksMessage, false, true, Follow::None },
        tag, showBusy);
}

bool GameCenter::RequestTaiexLong(const std::string& tag, bool showBusy)
{
    return RequestSymbolList(
        *this, { "api/zentrik/taiexLong", &GameCenter::taiexLongSymbols, kTaiexLongMessage, true, true, Follow::None },
        tag, showBusy);
}

bool GameCenter::RequestTaiexShort(const std::string& tag, bool showBusy)
{
    return RequestSymbolList(
        *this, { "api/zentrik/taiexShort", &GameCenter::taiexShortSymbols, kTaiexShortMessage, true, true, Follow::None },
        tag, showBusy);
}

bool GameCenter::RequestTechLong(const std::string& tag, bool showBusy)
{
    return RequestSymbolList(
        *this, { "api/zentrik/techLong", &GameCenter::techLongSymbols, kTechLongMessage, true, true, Follow::None },
        tag, showBusy);
}

bool GameCenter::RequestTpexRankingVolumeLong(const std::string& tag, bool showBusy)
{
    return RequestSymbolList(*this,
                             { "api/zentrik/tpexRankingFilterVolumeLong", &GameCenter::tpexVolumeLongSymbols,
                               kTpexVolumeLongMessage, false, true, Follow::KeltnerLong },
                             tag, showBusy);
}

bool GameCenter::RequestTpexRankingVolumeShort(const std::string& tag, bool showBusy)
{
    return RequestSymbolList(*this,
                             { "api/zentrik/tpexRankingFilterVolumeShort", &GameCenter::tpexVolumeShortSymbols,
                               kTpexVolumeShortMessage, false, true, Follow::KeltnerShort },
                             tag, showBusy);
}

bool GameCenter::RequestVolumeKeltnerLong(const std::string& tag, bool showBusy)
{
    return RequestSymbolList(*this,
                             { "api/zentrik/volumeKeltnerLong", &GameCenter::volumeKeltnerLongSymbols,
                               kVolumeKeltnerLongMessage, false, false, Follow::None },
                             tag, showBusy);
}

bool GameCenter::RequestVolumeKeltnerShort(const std::string& tag, bool showBusy)
{
    return RequestSymbolList(*this,
                             { "api/zentrik/volumeKeltnerShort", &GameCenter::volumeKeltnerShortSymbols,
                               kVolumeKeltnerShortMessage, false, false, Follow::None },
                             tag, showBusy);
}

bool GameCenter::RequestCowbearTypes(const std::string& type, const std::string& tag, bool showBusy)
{
    RefPtr<HTTPRequest> request =
        dataset_road::NewRequest(*this, "api/strategy/cowbear/type/" + dataset_road::Segment(type), tag, 0);
    if (!request)
        return false;
    request->userTexts.push_back(type);
    return dataset_road::Send(*this, request, showBusy, [](GameCenter& c, HTTPRequest* reply) {
        // Only the two known types name a sequence and a message; any other
        // type's reply ends its busy indicator and nothing more.
        const std::string& type = datacenter::CarriedText(reply, 0);
        std::vector<std::string>* symbols = nullptr;
        int32_t message = 0;
        if (type == "206") {
            symbols = &c.cowbearType206Symbols;
            message = GameCenter::kCowbear206Message;
        } else if (type == "202") {
            symbols = &c.cowbearType202Symbols;
            message = GameCenter::kCowbear202Message;
        }
        DataNode root;
        int code = -1;
        if (dataset_road::ReadReply(c, reply, Parser::Service, root, code) && symbols) {
            symbols->clear();
            dataset_road::ForEachNamed(root, "data", [&](DataNode& element) {
                if (const DataNode* symbol = element.FindChild("symbol"))
                    symbols->push_back(symbol->value);
            });
        }
        if (symbols)
            GameCenter::PostReply(message, code, reply);
    });
}
