// The partner service's push alerts: topic subscriptions over the partner
// feed pool, the body parsers and the media code text.
#include "screens/frame/MainFrameUI.h"

#include "datacenter/GameCenter.h"
#include "engine/documents/JsonParser.h"
#include "engine/text/StringSplitter.h"
#include "engine/text/TextParse.h"
#include "globalfunc/TaiwanTime.h"
#include "net/PlendorStomp.h"
#include "ui/CustomUIManager.h"

#include <ctime>

namespace {

constexpr int32_t kEveryManager = -1;

// The stream (1..5) each topic belongs to; 0 for the unparsed sentiment topic.
constexpr int32_t kTopicStream[MainFrameUI::kTopics] = { 1, 2, 2, 3, 3, 4, 5, 5, 0 };

std::string Text(DataNode& row, const char* key)
{
    DataNode* child = row.FindChild(key);
    return child ? child->value : std::string();
}

// The value starts at 0, so a row whose text the parser does not touch reads as 0 rather than as
// garbage.
float Float(DataNode& row, const char* key)
{
    float value = 0;
    ParseFloatPrefix(Text(row, key), value);
    return value;
}

int32_t Int(DataNode& row, const char* key)
{
    int32_t value = 0;
    ParseIntPrefix(Text(row, key), value);
    return value;
}

// An alert or warning element: a stock's code, type, time and a few
// figures; the lists hold at most the whole market.
constexpr size_t kAlertCells = 16;

bool ParseBody(const std::string& body, DataNode& root)
{
    return ParseCappedJson(body, root, JsonNodeCap(GameCenter::kMarketStocks, kAlertCells));
}

// Calls `each` for every "stocks" element of the body.
template<typename Each>
void ForEachStock(DataNode& root, Each each)
{
    // NextChild continues the search that FindChild began on root, so the callback may search its
    // own row but must not search root, or the walk would lose its place.
    for (DataNode* row = root.FindChild("stocks"); row; row = root.NextChild())
        each(*row);
}

} // namespace

void MainFrameUI::PostAll(int32_t id)
{
    UIMessage message;
    message.id = id;
    message.handlersMarkRedraw = true;
    CustomUIManager::BroadcastMessage(message, kEveryManager);
}

void MainFrameUI::EnableAlertStreams()
{
    EnableAlertStream1();
    EnableAlertStream2();
    EnableAlertStream3();
    EnableAlertStream4();
    EnableAlertStream5();
}

// A topic that is already subscribed is skipped by SubscribeAlerts and would stay silent until the
// next push. Warnings still held are therefore announced at once to the page that has just enabled
// the stream.
void MainFrameUI::EnableAlertStream1()
{
    m_streamEnabled[0] = true;
    if (!m_topicIds[TopicLongShort].empty() && !m_warnings.empty())
        PostAll(MsgLongShortWarnings);
}

// Takes the alerts back to the unsubscribed state. With the stream flags off, SubscribeAlerts asks
// for nothing until a page enables its streams again. The parsed warnings and lists are left
// alone; Logout clears those itself.
void MainFrameUI::ResetAlerts()
{
    m_alertFeeds.ReleaseAll();
    PlendorStomp::PoolClose(true);
    for (std::string& id : m_topicIds)
        id.clear();
    for (bool& enabled : m_streamEnabled)
        enabled = false;
    m_sentimentEnabled = false;
}

// Runs on each Update of the visible frame, so it must be cheap to repeat: a topic with an id
// counts as subscribed and is passed over. A newly enabled stream, or an id cleared when the
// partner connection closes, is picked up on the next frame.
void MainFrameUI::SubscribeAlerts()
{
    // The bound leaves out the sentiment topic, whose stream 0 would index the flags at -1.
    for (int32_t topic = 0; topic < TopicSentiment; ++topic) {
        const int32_t stream = kTopicStream[topic];
        if (!m_streamEnabled[stream - 1] || !m_topicIds[topic].empty())
            continue;
        // The parser runs straight after subscribing, on the last message the pool has for the
        // topic, instead of waiting for a push.
        if (PlendorStomp::PoolSubscribe(TopicName(topic), m_topicIds[topic], m_alertFeeds))
            RunTopicParser(topic);
    }
}

void MainFrameUI::RunTopicParser(int32_t topic)
{
    if (topic < 0 || topic >= TopicSentiment)
        return;
    const std::string body = PlendorStomp::GetLastMessage(TopicName(topic));
    switch (topic) {
    case TopicLongShort: ParseLongShortWarning(body); break;
    case TopicInfantry: ParseInfantry(body, true); break;
    case TopicInfantryShort: ParseInfantry(body, false); break;
    case TopicTurnoverKama: ParseTurnoverKama(body, true); break;
    case TopicTurnoverKamaShort: ParseTurnoverKama(body, false); break;
    case TopicVolumeEnergy: ParseVolumeEnergy(body); break;
    case TopicDailyVE1: ParseDailyVE1(body); break;
    case TopicDailyVE2: ParseDailyVE2(body); break;
    default: break;
    }
}

void MainFrameUI::ParseLongShortWarning(const std::string& body)
{
    std::tm now {};
    GetTaiwanNow(now);
    // Minutes since midnight in Taiwan time: 8:30 gives 510, inside the window from 505 up to but
    // not including 540, so the held warnings are announced again and the body is ignored.
    const int32_t minutes = now.tm_hour * 60 + now.tm_min;
    if (minutes >= 8 * 60 + 25 && minutes < 9 * 60) {
        PostAll(MsgLongShortWarnings); // the pre-open period: keep what is held
        return;
    }
    // A body replaces the whole map, which ends the life of pointers handed out by
    // FindWatchedCode.
    m_warnings.clear();
    DataNode root;
    if (!ParseBody(body, root))
        return;
    ForEachStock(root, [this](DataNode& row) {
        // The first row of a stock creates its entry and later rows append to it. All five vectors
        // grow together, so one index describes one warning across them.
        LongShortWarning& warning = m_warnings[Text(row, "stockNo")];
        warning.types.push_back(Text(row, "type"));
        warning.times.push_back(Text(row, "time"));
        warning.prices.push_back(Float(row, "price"));
        warning.spreads.push_back(Float(row, "pxSpread"));
        // A spread of 1.5 with a rate of 2.3 becomes "1.5(2.3)".
        warning.spreadTexts.push_back(Text(row, "pxSpread") + "(" + Text(row, "pxSpreadRate") + ")");
    });
    PostAll(MsgLongShortWarnings);
}

// Appends to rows without clearing them, so the caller decides whether old alerts go before or
// after a successful parse. An unreadable body leaves rows untouched and sets parsed to false.
void MainFrameUI::ParseRows(const std::string& body, std::deque<AlertRow>& rows, bool withSpreadType, bool& parsed)
{
    DataNode root;
    parsed = ParseBody(body, root);
    if (!parsed)
        return;
    ForEachStock(root, [&](DataNode& row) {
        AlertRow alert;
        alert.stockNo = Text(row, "stockNo");
        alert.time = Text(row, "time");
        alert.price = Float(row, "price");
        alert.spread = Float(row, "pxSpread");
        alert.spreadRate = Float(row, "pxSpreadRate");
        alert.spreadType = withSpreadType ? Int(row, "spreadType") : 0;
        rows.push_back(std::move(alert));
    });
}

// The list is emptied first and the message goes out even when the body cannot be read, so screens
// then redraw without the old rows.
void MainFrameUI::ParseInfantry(const std::string& body, bool isLong)
{
    std::deque<AlertRow>& rows = m_alerts[isLong ? ListInfantry : ListInfantryShort];
    rows.clear();
    bool parsed = false;
    ParseRows(body, rows, true, parsed);
    PostAll(MsgInfantry);
}

void MainFrameUI::ParseTurnoverKama(const std::string& body, bool isLong)
{
    std::deque<AlertRow>& rows = m_alerts[isLong ? ListTurnoverKama : ListTurnoverKamaShort];
    rows.clear();
    bool parsed = false;
    ParseRows(body, rows, true, parsed);
    PostAll(MsgTurnoverKama);
}

void MainFrameUI::ParseVolumeEnergy(const std::string& body)
{
    // Parsing into a local list keeps the previous alerts when the body is unreadable; the member
    // is replaced only after success.
    std::deque<AlertRow> rows;
    bool parsed = false;
    ParseRows(body, rows, false, parsed);
    if (!parsed)
        return;
    m_alerts[ListVolumeEnergy] = std::move(rows);
    PostAll(MsgVolumeEnergy);
}

void MainFrameUI::ParseDailyVE1(const std::string& body)
{
    m_alerts[ListDaily1].clear();
    bool parsed = false;
    ParseRows(body, m_alerts[ListDaily1], true, parsed);
    if (parsed)
        PostAll(MsgDailyList1);
}

void MainFrameUI::ParseDailyVE2(const std::string& body)
{
    m_alerts[ListDaily2].clear();
    bool parsed = false;
    ParseRows(body, m_alerts[ListDaily2], true, parsed);
    if (parsed)
        PostAll(MsgDailyList2);
}

void MainFrameUI::CollectMediaCodes(const std::vector<std::string>& itemStocks)
{
    constexpr int32_t kCodesWanted = 5;
    // The text is rebuilt for each media list reply, from the stocks of the first category's
    // items.
    m_codeText.clear();
    int32_t n = 0;
    for (const std::string& stocks : itemStocks) {
        StringSplitter pieces(stocks, ',');
        for (size_t i = 0; i < pieces.Count(); ++i) {
            m_codeText += pieces[i];
            ++n;
            if (n > kCodesWanted)
                break;
        }
    }
}
