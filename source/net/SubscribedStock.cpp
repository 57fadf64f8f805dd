#include "net/SubscribedStock.h"

#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "globalfunc/TaiwanTime.h"
#include "net/FeedFields.h"

#include <algorithm>
#include <string_view>

void FutureTick::Parse(const std::string& match)
{
    std::vector<std::string_view> fields;
    SplitFeedFields(match, fields);
    if (fields.size() < 7)
        return;
    char timeText[kTimeTextSize];
    if (CutTimeText(fields[4], timeText))
        time = timeText;
    else
        time.clear();
    price = FeedDouble(fields[0]);
    volume = FeedInt(fields[1]);
    totalVolume = FeedInt(fields[2]);
    value3 = FeedDouble(fields[3]);
    bid = FeedDouble(fields[5]);
    ask = FeedDouble(fields[6]);
    extra1 = 0;
    extra2 = 0;
    seq = 0;
    if (fields.size() == 10) {
        extra1 = FeedInt(fields[7]);
        extra2 = FeedInt(fields[8]);
        seq = FeedInt(fields[9]);
    } else if (fields.size() == 8) {
        seq = FeedInt(fields[7]);
    }
}

void FutureMinuteBar::Parse(DataNode& node)
{
    if (DataNode* child = node.FindChild("date"))
        date = child->value;
    if (DataNode* child = node.FindChild("hhmm"))
        hhmm = child->value;
    if (DataNode* child = node.FindChild("open"))
        open = FeedDouble(child->value);
    if (DataNode* child = node.FindChild("high"))
        high = FeedDouble(child->value);
    if (DataNode* child = node.FindChild("low"))
        low = FeedDouble(child->value);
    if (DataNode* child = node.FindChild("close"))
        close = FeedDouble(child->value);
    if (DataNode* child = node.FindChild("volume"))
        volume = FeedInt(child->value);
}

void SubscribedStock::Reset()
{
    Subscription::Reset();
    m_bullBearRefPx.clear();
    m_match.clear();
    m_dayHighLow.clear();
    m_exchange.clear();
    m_tradingSession = -1;
    m_seq = -1;
}

bool SubscribedStock::ParseContent(const std::string& content)
{
    if (content.empty())
        return false;
    DataNode root;
    if (!ParseJson(content, root))
        return false;
    if (DataNode* details = root.FindChild("details")) {
        m_match.clear();
        m_pending.clear();
        m_text = details->value;
    }
    TakeText(root, "bullBearRefPx", m_bullBearRefPx);
    TakeText(root, "dayHighLow", m_dayHighLow);
    if (DataNode* session = root.FindChild("tradingSession"))
        m_tradingSession = FeedInt(session->value);
    TakeText(root, "exchange", m_exchange);
    if (DataNode* seq = root.FindChild("seq"))
        m_seq = FeedInt(seq->value);
    if (TakeText(root, "match", m_match)) {
        if (!m_text.empty())
            m_pending.push_back(m_match);
        else
            AddRow(m_match);
    }
    return true;
}

void SubscribedStock::RebuildRows()
{
    for (const std::string& match : ReloadRows(m_rows))
        AddRow(match);
}

void SubscribedStock::AddRow(const std::string& match)
{
    std::vector<std::string_view> fields;
    SplitFeedFields(match, fields);
    if (fields.size() < 7)
        return;
    std::string row;
    for (int index : { 4, 0, 1, 5, 6, 2 }) {
        row.append(fields[index]);
        row.push_back(',');
    }
    row.append(std::to_string(m_rows.size() + 1));
    m_rows.push_back(std::move(row));
}

void SubscribedFuture::Reset()
{
    SubscribedStock::Reset();
    m_spread.clear();
    m_spreadRatio.clear();
    m_depthBuy.clear();
    m_depthSell.clear();
    m_bars.clear();
    m_ticks.clear();
}

bool SubscribedFuture::ParseContent(const std::string& content)
{
    if (content.empty())
        return false;
    DataNode root;
    if (content[0] == '[') {
        bool parsed = ParseJson("{\"kbars\":" + content + "}", root, JsonNodeCap(kFeedDayMinutes, kFeedBarCells));
        if (parsed) {
            for (DataNode& child : root.children) {
                if (child.name == "kbars")
                    MergeBar(child);
            }
        }
        return parsed;
    }
    if (!ParseJson(content, root))
        return false;
    ParseDetails(root);
    return true;
}

void SubscribedFuture::ParseDetails(DataNode& node)
{
    TakeText(node, "bullBearRefPx", m_bullBearRefPx);
    TakeText(node, "dayHighLow", m_dayHighLow);
    if (DataNode* session = node.FindChild("tradingSession"))
        m_tradingSession = FeedInt(session->value);
    TakeText(node, "exchange", m_exchange);
    std::string seq;
    TakeText(node, "seq", seq);
    if (TakeText(node, "match", m_match)) {
        if (!seq.empty()) {
            m_match.push_back(',');
            m_match.append(seq);
        }
        if (!m_text.empty())
            m_pending.push_back(m_match);
        else
            AddRow(m_match);
    }
    TakeText(node, "depthBuy", m_depthBuy);
    TakeText(node, "depthSell", m_depthSell);
    TakeText(node, "spread", m_spread);
    TakeText(node, "spreadRatio", m_spreadRatio);
}

void SubscribedFuture::MergeBar(DataNode& node)
{
    FutureMinuteBar bar;
    bar.Parse(node);
    for (FutureMinuteBar& held : m_bars) {
        if (held.hhmm == bar.hhmm) {
            held = bar;
            return;
        }
    }
    m_bars.push_back(std::move(bar));
}

void SubscribedFuture::RebuildRows()
{
    if (!m_text.empty()) {
        m_rows.clear();
        DataNode root;
        // The session's trades and its minute bars.
        const size_t cap = JsonNodeCap(kFeedSessionTrades, 1) + JsonNodeCap(kFeedDayMinutes, kFeedBarCells);
        if (ParseJson(m_text, root, cap)) {
            // A details reply is the session's trades so far: it replaces
            // those held (a second reply must not list the day twice), in
            // time order whichever way the service sent them.
            std::vector<FutureTick> ticks;
            for (DataNode& child : root.children) {
                if (child.name == "match") {
                    FutureTick tick;
                    tick.Parse(child.value);
                    ticks.push_back(std::move(tick));
                } else if (child.name == "kbars") {
                    MergeBar(child);
                }
            }
            std::stable_sort(ticks.begin(), ticks.end(),
                             [](const FutureTick& a, const FutureTick& b) { return a.time < b.time; });
            m_ticks = std::move(ticks);
        } else {
            CountRejectedFeedBody();
        }
    }
    std::vector<std::string> pending;
    pending.swap(m_pending);
    m_text.clear();
    m_notLoaded = false;
    for (const std::string& match : pending)
        AddRow(match);
}

bool SubscribedFuture::AcceptsTick(const FutureTick& tick) const
{
    TimeTextParts at = ReadTimeText(tick.time);
    tm now {};
    GetTaiwanNow(now);
    bool sameDay = IsSameDate(at, now);
    int H = at.hour, M = at.minute, h = now.tm_hour, m = now.tm_min;
    if (m_tradingSession == 0) {
        // Regular hours: 08:45 to 13:45 of today.
        if (!sameDay || H < 8 || H > 13 || (H == 8 && M < 45) || (H == 13 && M >= 46))
            return false;
    } else if (m_tradingSession == 2) {
        // After hours run from 15:00 to 05:00 of the next day.
        if ((H >= 6 && H <= 14) || (H == 5 && M > 0))
            return false;
        if (H >= 15 && h >= 15 && !sameDay)
            return false;
        if (H < 6 && h < 6 && !sameDay)
            return false;
        if (H <= 5 && ((h >= 6 && h <= 15) || (h == 0 && m > 0)))
            return false;
    } else {
        return false;
    }
    if (m_notLoaded)
        return false;
    if (!m_ticks.empty()) {
        // Sequence numbers wrap at a million: the lower six digits order the
        // ticks first.
        int64_t seq = tick.seq;
        int64_t last = m_ticks.back().seq;
        int64_t low = seq % 1000000;
        int64_t lastLow = last % 1000000;
        if (!(low > lastLow || (low == lastLow && seq > last)))
            return false;
    }
    return true;
}

void SubscribedFuture::AddRow(const std::string& match)
{
    FutureTick tick;
    tick.Parse(match);
    if (tick.seq < 0)
        return;
    if (AcceptsTick(tick))
        m_ticks.push_back(std::move(tick));
}

bool SubscribedFuture::GetMatch(double& price, int32_t& volume, int32_t& totalVolume, double& value3,
                                std::string& time, double& bid, double& ask, int32_t& extra1,
                                int32_t& extra2) const
{
    Subscription::GetMatch(price, volume, totalVolume, value3, time, bid, ask);
    std::vector<std::string_view> fields;
    SplitFeedFields(m_match, fields);
    if (fields.size() < 9)
        return false;
    extra1 = FeedInt(fields[7]);
    extra2 = FeedInt(fields[8]);
    return true;
}

bool SubscribedFuture::GetSpread(float& value) const
{
    if (m_spread.empty())
        return false;
    value = FeedFloat(m_spread);
    return true;
}

bool SubscribedFuture::GetSpreadRatio(float& value) const
{
    if (m_spreadRatio.empty())
        return false;
    value = FeedFloat(m_spreadRatio);
    return true;
}
