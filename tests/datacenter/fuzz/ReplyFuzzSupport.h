#pragma once

// What the data center's fuzz targets share: the demo's envelope cut, the
// seven parsers of the request road and every record parser over one text.
#include "datacenter/GameCenter.h"
#include "datacenter/records/QuomRecords.h"
#include "datacenter/records/RecordParse.h"
#include "datacenter/records/StockGroup.h"
#include "datacenter/records/StockRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/settings/ServiceSettings.h"
#include "engine/tables/BrokerPreset.h"
#include "engine/tables/StockPreset.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "net/RealtimeStockStore.h"
#include "support/MediaTables.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unistd.h>

namespace reply_fuzz {

// The demo's envelope cut, so that payloads reach the cipher.
inline bool LoadCut()
{
    char path[] = "/tmp/vc-reply-fuzz-XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0)
        return false;
    const char text[] = "<Settings><MemberEnvelopeCut>7,29,41</MemberEnvelopeCut></Settings>\r\n";
    bool written = write(fd, text, sizeof text - 1) == static_cast<ssize_t>(sizeof text - 1);
    close(fd);
    bool loaded = written && ServiceSettings::Load(path);
    unlink(path);
    return loaded;
}

// The shipped texts: many replies name their fields, units and topics by a
// text id, and without the table those look-ups give "" and the branches
// behind them never run.
inline bool LoadTexts()
{
    return LoadMediaStringTable();
}

// What the process keeps of a reply beyond its center: the stock and broker
// tables and the realtime records the handlers fill. Dropped after every
// input, so no input reads what another left and memory stays flat over a
// long run.
inline void DropProcessRecords()
{
    StockPreset::Table().Clear();
    BrokerPreset::Table().Clear();
    GetRealtimeStockStore().Clear();
}

// How much the process keeps of the replies so far (see DropProcessRecords).
inline size_t ProcessRecordCount()
{
    return static_cast<size_t>(StockPreset::Table().Count()) + static_cast<size_t>(BrokerPreset::Table().Count()) +
           GetRealtimeStockStore().Count();
}

// The body as the reply of a finished envelope request, through the seven
// reply parsers of the road, and as an enciphered member-service payload.
inline void ParseWithEveryRoadParser(const std::string& body)
{
    HTTPConnection connection;
    GameCenter center(nullptr, &connection);
    RefPtr<HTTPRequest> request = MakeRef<HTTPRequest>("http://127.0.0.1:1/", false, false);
    request->SetField(GameCenter::kTxidField, "KXM_O_01");
    connection.SetReplyText(request.Get(), body.data(), body.size());
    request->status = HTTPRequest::Done;
    using Parser = bool (GameCenter::*)(HTTPRequest*, DataNode&, int&);
    const Parser parsers[] = { &GameCenter::ParseResultReply, &GameCenter::ParseEncryptedReply,
                               &GameCenter::ParseQuotedResultReply, &GameCenter::ParseServiceReply,
                               &GameCenter::ParseDataCenterReply, &GameCenter::ParseWrappedReply,
                               &GameCenter::ParsePlainResultReply };
    for (Parser parse : parsers) {
        DataNode out;
        int code = -1;
        (center.*parse)(request.Get(), out, code);
    }
    DataNode payload;
    GameCenter::DecryptReplyPayload(request.Get(), body, payload, true);
}

// The text as a reply tree, each element through every record parser.
inline void ParseEveryRecord(const std::string& text)
{
    DataNode reply;
    JsonParser parser(reply);
    parser.SetNodeLimit(GameCenter::ReplyNodeLimit(nullptr));
    parser.Parse(text);

    GameCenter center(nullptr, nullptr);
    center.LoadStockPool(text);

    for (DataNode& element : reply.children) {
        GameCenter::Stock stock;
        stock.Parse(element);
        GameCenter::StrategyStock picked;
        picked.Parse(element);
        GameCenter::TreasureStock treasure;
        treasure.Parse(element);
        GameCenter::EnergySurgeLog surge;
        surge.Parse(element);
        GameCenter::MatchLongShort match;
        match.Parse(element);
        StrategyMatchEntry entry;
        ParseStrategyMatchEntry(entry, element);
        GameCenter::StrategyHistory history;
        history.ParseBasic(element);
        history.Parse(element);
        history.ParseSignal(element);
        history.ParseRebot(element);
        history.ParseBondSignal(element);
        GameCenter::StockGroup group;
        group.Parse(element);
        group.IsModified();
        GameCenter::QuomStock quom;
        quom.Parse(element);
        GameCenter::QuomTactics tactic;
        tactic.Parse(element);
        for (size_t k = 0; k < records::CellCount(element) + 2; ++k) {
            float three[3] = {};
            uint32_t u = 0;
            ParseThreeFloatsPrefix(records::Cell(element, k), three);
            records::ReadCell(element, k, u);
        }
    }
}

} // namespace reply_fuzz
