/*
 * Keeps the live state of one stock: its last match, session flags, order depth, tick list and
 * chart texts. Quote bodies go through ParseDetails and five-price bodies through
 * OnFivePriceMembers; both end in UpdateSession, which sets the flags and decides whether the
 * trade joins m_ticks. Live ticks wait for m_ticksLoaded, which BuildTickList sets after merging
 * the history stored by SetTickHistory. m_highestSeq ties these paths together, since a trade
 * numbered at or below it counts as already held.
 */
#include "net/LumenfallStock.h"

#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "net/FeedFields.h"
#include "net/FeedMembers.h"

#include <algorithm>

namespace {

// The live list doubles while small and then grows by a quarter, so a quiet
// symbol holds little spare room and a busy day wastes at most a fifth.
constexpr size_t kFirstTickRoom = 16;
constexpr size_t kDoublingTicks = 4096;

// The getter returns a reference, so its fallback has to be an object that outlives the call.
const std::string& EmptyText()
{
    static const std::string empty;
    return empty;
}

bool SetTickOutputs(const StockTick& tick, double& price, int32_t& volume, int32_t& totalVolume, double& value3,
                    std::string& timeText, double& bid, double& ask)
{
    price = tick.price;
    volume = tick.volume;
    totalVolume = tick.totalVolume;
    value3 = tick.value3;
    timeText.assign(tick.TimeText());
    bid = tick.bid;
    ask = tick.ask;
    return true;
}

// Ticks with a positive seq first, by seq; then ticks without one, by time.
bool TickBefore(const StockTick& a, const StockTick& b)
{
    // Sequence numbers of 0 or less count as missing. Ticks numbered 7, 0 and 3 are ordered 3, 7,
    // 0.
    bool aSeq = a.seq > 0;
    bool bSeq = b.seq > 0;
    if (aSeq != bSeq)
        return aSeq;
    if (aSeq)
        return a.seq < b.seq;
    return a.TimeText() < b.TimeText();
}

} // namespace

void LumenfallStock::Reset()
{
    Subscription::Reset();
    m_pending.clear();
    m_bullBearRefPx.clear();
    m_match.clear();
    m_dayHighLow.clear();
    m_exchange.clear();
    m_plainValueText.clear();
    m_kBars1Text.clear();
}

void LumenfallStock::ClearText()
{
    Subscription::ClearText();
    m_ticks.clear();
    // clear() alone keeps the capacity; this asks for the memory of a full day's ticks to be given
    // back.
    m_ticks.shrink_to_fit();
    // Has to fall together with the list. A stale maximum would make UpdateSession refuse the new
    // ticks as duplicates.
    m_highestSeq = 0;
    m_kBars1Text.clear();
    m_kBars5Text.clear();
    m_kBars15Text.clear();
    m_kBars30Text.clear();
    m_kBars60Text.clear();
    m_dailyKLineText.clear();
    m_weeklyKLineText.clear();
    m_monthlyKLineText.clear();
}

bool LumenfallStock::ParseContent(const std::string& content)
{
    if (content.empty())
        return false;
    FeedMemberReader record(FeedMemberReader::kRecord);
    if (!record.Read(content, RecordCap()))
        return false;
    ParseDetails(record.Members(), true);
    return true;
}

// Tries to read the record straight out of the body first, and takes the general envelope path
// only when that does not succeed.
bool LumenfallStock::OnQuote(const std::string& body)
{
    FeedMemberReader direct(FeedMemberReader::kRecord);
    if (direct.ReadContentOf(body)) {
        ParseDetails(direct.Members(), true);
        m_lastParseResult = true;
        return true;
    }
    return OnEnvelope(body);
}

void LumenfallStock::ParseDetails(DataNode& node, bool appendAllowed)
{
    FeedMembers members;
    members.TakeChildren(node);
    ParseDetails(members, appendAllowed);
}

void LumenfallStock::ParseDetails(const FeedMembers& members, bool appendAllowed)
{
    // The match line and its trade come from the body alone: they are made
    // while the record's texts are on their way in.
    const std::string_view* match = members.Find("match");
    // Reused by later calls on the same thread to save allocations; its content is meaningful only
    // within one call.
    thread_local std::string line;
    if (match) {
        line.assign(match->data(), match->size());
        const std::string_view* seq = members.Find("seq");
        // The sequence number becomes a last field: match "M" with seq 17 gives "M,17". An empty
        // seq adds no comma.
        if (seq && !seq->empty()) {
            line.push_back(',');
            line.append(seq->data(), seq->size());
        }
    }
    PrefetchQuoteTexts();
    StockTick tick;
    if (match)
        tick.ParseMatch(line);
    members.Take("bullBearRefPx", m_bullBearRefPx);
    members.Take("dayHighLow", m_dayHighLow);
    // The session and the exchange are stored before UpdateSession runs, because it reads both to
    // judge this very trade.
    if (const std::string_view* session = members.Find("tradingSession"))
        m_tradingSession = FeedInt(*session);
    members.Take("exchange", m_exchange);
    // A body without a match still updates the texts above, but the last match, the session flags
    // and the ticks stay as they were.
    if (!match)
        return;
    m_match.assign(line);
    UpdateSession(tick, appendAllowed);
}

// Sorts a trade by its own date and time against today's date in Taiwan. Each early return leaves
// the flags set so far and appends nothing, so the order of the tests matters.
void LumenfallStock::UpdateSession(const StockTick& tick, bool appendAllowed)
{
    m_tickAppended = false;
    m_inPreOpenWindow = false;
    m_inPreCloseWindow = false;
    m_tradingToday = true;

    TimeTextParts at = ReadTimeText(tick.TimeText());
    tm now {};
    GetTaiwanNow(now);
    // The limit is minute 510 of the day: 08:29 is 509 and does not count as trading today, 08:30
    // does.
    if (!IsSameDate(at, now) || at.hour * 60 + at.minute < 8 * 60 + 30) {
        m_tradingToday = false;
        return;
    }
    bool emerging = m_exchange == kEmergingExchange;
    // A trade at 13:30 still passes and 13:31 does not; on the emerging exchange the last minute
    // that passes is 15:00. Later trades leave m_tradingToday true.
    if (!emerging && (at.hour > 13 || (at.hour == 13 && at.minute >= 31)))
        return;
    if (emerging && (at.hour > 15 || (at.hour == 15 && at.minute >= 1)))
        return;
    // Times before 08:30 have already returned, so this covers 08:30 to 08:59.
    if (at.hour == 8) {
        m_inPreOpenWindow = true;
        return;
    }
    // The window runs from 13:25:01 to 13:29:59. A trade at exactly 13:25:00, or at 13:30, goes on
    // to the append tests.
    if (!emerging && at.hour == 13
        && ((at.minute >= 26 && at.minute <= 29) || (at.minute == 25 && at.second > 0))) {
        m_inPreCloseWindow = true;
        return;
    }
    // A negative sequence number is refused here. Zero passes, and also skips the duplicate test
    // below, which compares positive numbers only.
    if (tick.seq < 0 || !m_ticksLoaded || m_tradingSession != kRegularSession || !appendAllowed)
        return;
    // A trade already held (it came in a five-price body as well, or in the
    // history) is not appended twice.
    if (tick.seq > 0 && tick.seq <= m_highestSeq)
        return;
    AppendTick(tick);
    m_tickAppended = true;
}

// Asks the processor to load this object's cache lines ahead of writing. It changes no state, and
// it covers the members up to m_depthSell, so members placed after that one are not included.
void LumenfallStock::PrefetchQuoteState() const
{
#if defined(__GNUC__)
    constexpr size_t kLine = 64;
    const char* first = reinterpret_cast<const char*>(this);
    const char* last = reinterpret_cast<const char*>(&m_depthSell + 1) - 1;
    // The extra line covers an object that starts inside a cache line. Starting 40 bytes in, with
    // its last byte 100 further on, it touches three lines; stopping at last would reach two.
    for (const char* line = first; line < last + kLine; line += kLine)
        __builtin_prefetch(line, 1);
#endif
}

void LumenfallStock::PrefetchQuoteTexts() const
{
#if defined(__GNUC__)
    __builtin_prefetch(m_match.data(), 1);
    __builtin_prefetch(m_depthBuy.data(), 1);
    __builtin_prefetch(m_depthSell.data(), 1);
    // The address just past the last tick is where the next one will be written; it is hinted at,
    // not read.
    __builtin_prefetch(m_ticks.data() + m_ticks.size(), 1);
#endif
}

void LumenfallStock::AppendTick(const StockTick& tick)
{
    size_t held = m_ticks.size();
    // Starting from no room, the requests are 16, 32 and so on to 4096, then 5120 and 6400.
    if (held == m_ticks.capacity())
        m_ticks.reserve(held < kDoublingTicks ? std::max(held * 2, kFirstTickRoom) : held + held / 4);
    m_ticks.push_back(tick);
    if (tick.seq > m_highestSeq)
        m_highestSeq = tick.seq;
}

void LumenfallStock::SetTickHistory(const std::string& body)
{
    m_text = body;
    // Zero marks a fresh history, which tells BuildTickList to replace the list instead of adding
    // to it.
    m_tickProgress = 0;
}

// Parses the stored history, keeps the ticks of the current match's day, adds newer live ticks and
// sorts the result. A history that does not parse leaves m_ticks unchanged.
void LumenfallStock::BuildTickList()
{
    m_tickAppended = false;
    // Only ticks of the current match's day are taken.
    std::string date;
    if (!m_match.empty()) {
        StockTick current;
        current.ParseMatch(m_match);
        // Without a current match the date stays empty, and then no history tick is accepted.
        date.assign(current.DateText());
    }
    DataNode root;
    bool parsed = !m_text.empty() && ParseJson(m_text, root, JsonNodeCap(kFeedSessionTrades, 1));
    if (!m_text.empty() && !parsed)
        CountRejectedFeedBody();
    if (parsed) {
        // Live ticks appended since the history was asked for stay when they
        // are newer than the history; the history itself replaces the rest.
        std::vector<StockTick> held;
        // The live ticks are set aside so that the history can fill an empty list; the newer ones
        // return below.
        if (m_tickProgress == 0)
            held.swap(m_ticks);
        size_t elements = 0;
        // Counted beforehand so that one reserve holds the history and the live ticks together.
        for (const DataNode& child : root.children)
            elements += child.name == "match" ? 1 : 0;
        m_ticks.reserve(m_ticks.size() + elements + held.size());
        // Looked up once here rather than for each of the many history ticks.
        const std::string medium = GetText(StockTick::kTagMedium);
        const std::string large = GetText(StockTick::kTagLarge);
        int32_t highest = 0;
        for (const DataNode& child : root.children) {
            if (child.name != "match")
                continue;
            StockTick tick;
            tick.ParseHistory(child.value, medium, large);
            if (tick.seq >= 0 && !date.empty() && tick.DateText() == date) {
                m_ticks.push_back(tick);
                highest = std::max(highest, tick.seq);
            }
        }
        // With a history up to 120 and live ticks 118 and 121, only 121 returns. Live ticks
        // without a positive number are not carried over, as highest is at least 0.
        for (const StockTick& tick : held) {
            if (tick.seq > highest && tick.DateText() == date)
                m_ticks.push_back(tick);
        }
        // A stable sort keeps the arrival order of unnumbered ticks that share the same time text.
        std::stable_sort(m_ticks.begin(), m_ticks.end(), TickBefore);
        // Recomputed from the merged list, since live ticks, or ticks that were never set aside,
        // may be numbered above the history.
        m_highestSeq = 0;
        for (const StockTick& tick : m_ticks)
            m_highestSeq = std::max(m_highestSeq, tick.seq);
        // Marks the history as merged; the next SetTickHistory sets it back to 0.
        m_tickProgress = -1;
    }
    m_text.clear();
    // Set even when the text was empty or did not parse, so live ticks can be appended from now
    // on.
    m_ticksLoaded = true;
}

// A body that does not parse is counted and leaves the three stored texts unchanged.
bool LumenfallStock::ParseBuySell(const std::string& body)
{
    DataNode root;
    if (!ParseJson(body, root)) {
        CountRejectedFeedBody();
        return false;
    }
    TakeText(root, "sell", m_sell);
    TakeText(root, "buy", m_buy);
    TakeText(root, "total", m_total);
    return true;
}

// Replaces the text of one period, given in minutes. Other periods return false and store nothing,
// and GetKBarsText answers them with an empty text.
bool LumenfallStock::SetKBarsText(int32_t period, const std::string& body)
{
    switch (period) {
    case 1: m_kBars1Text = body; return true;
    case 5: m_kBars5Text = body; return true;
    case 15: m_kBars15Text = body; return true;
    case 30: m_kBars30Text = body; return true;
    case 60: m_kBars60Text = body; return true;
    default: return false;
    }
}

const std::string& LumenfallStock::GetKBarsText(int32_t period) const
{
    switch (period) {
    case 1: return m_kBars1Text;
    case 5: return m_kBars5Text;
    case 15: return m_kBars15Text;
    case 30: return m_kBars30Text;
    case 60: return m_kBars60Text;
    default: return EmptyText();
    }
}

// An envelope that reads well but has no content counts as success and changes nothing. False
// means that the envelope or the record inside it could not be read.
bool LumenfallStock::ParseFivePrice(const std::string& body)
{
    FeedMemberReader record(FeedMemberReader::kRecord);
    if (!record.ReadContentOf(body)) {
        const std::string* content = nullptr;
        if (!ReadEnvelope(body, content))
            return false;
        if (!content)
            return true;
        if (!record.Read(*content, RecordCap())) {
            CountRejectedFeedBody();
            return false;
        }
    }
    OnFivePriceMembers(record.Members());
    return true;
}

void LumenfallStock::OnQuoteMembers(const FeedMembers& members)
{
    ParseDetails(members, true);
    m_lastParseResult = true;
}

// Stores the depth of both sides and passes the trade, if there is one, to UpdateSession. m_match
// is not written here, so ParseMatch keeps answering from the last quote body.
void LumenfallStock::OnFivePriceMembers(const FeedMembers& members)
{
    auto text = [&](std::string_view name) {
        const std::string_view* value = members.Find(name);
        return value ? *value : std::string_view();
    };
    auto best = [](std::string_view depth) {
        std::string_view first;
        SplitFeedFields(depth, &first, 1);
        return first;
    };
    // The layout of a stock match with its sequence number: the match value
    // gives price, volume, total volume and value 3; the best bid and ask
    // are the body's, or the record's when the body has no side.
    thread_local std::string line;
    auto makeLine = [&](std::string_view match, std::string_view buy, std::string_view sell) {
        line.assign(match.data(), match.size());
        // Match M, time T, best buy B, best sell S and seq 17 become "M,T,B,S,17". A missing value
        // leaves an empty field, so the later ones keep their positions.
        for (std::string_view part : { text("time"), best(buy), best(sell), text("seq") }) {
            line.push_back(',');
            line.append(part.data(), part.size());
        }
    };
    const std::string_view* match = members.Find("match");
    const std::string_view* buy = members.Find("depthBuy");
    const std::string_view* sell = members.Find("depthSell");
    // Made before the record is written, while its texts are on their way.
    const bool fromBody = match && buy && sell;
    if (fromBody)
        makeLine(*match, *buy, *sell);
    PrefetchQuoteTexts();
    StockTick tick;
    if (fromBody)
        tick.ParseMatch(line);
    members.Take("dayHighLow", m_dayHighLow);
    if (buy)
        m_depthBuy.assign(buy->data(), buy->size());
    if (sell)
        m_depthSell.assign(sell->data(), sell->size());
    if (!match)
        return;
    // Runs after the depths are stored: a side present in the body is already in the record, and
    // the absent one still has its earlier value.
    if (!fromBody) {
        makeLine(*match, m_depthBuy, m_depthSell);
        tick.ParseMatch(line);
    }
    UpdateSession(tick, true);
}

void LumenfallStock::SetPlainValueText(const std::string& body)
{
    // Set for an empty body too, so the flag tells that a reply came; GetPlainValue still returns
    // false for an empty text.
    m_hasPlainValue = true;
    m_plainValueText = body;
}

// Parses the stored match line again at each call. Without a match it returns false and leaves the
// outputs untouched.
bool LumenfallStock::ParseMatch(double& price, int32_t& volume, int32_t& totalVolume, double& value3,
                                std::string& timeText, double& bid, double& ask) const
{
    if (m_match.empty())
        return false;
    StockTick tick;
    tick.ParseMatch(m_match);
    return SetTickOutputs(tick, price, volume, totalVolume, value3, timeText, bid, ask);
}

bool LumenfallStock::GetLastMatch(double& price, int32_t& volume, int32_t& totalVolume, double& value3,
                                  std::string& timeText, double& bid, double& ask) const
{
    // In a closed session the last tick held takes the place of the match line, which serves when
    // there are no ticks.
    if (m_tradingSession == kClosedSession && !m_ticks.empty())
        return SetTickOutputs(m_ticks.back(), price, volume, totalVolume, value3, timeText, bid, ask);
    return ParseMatch(price, volume, totalVolume, value3, timeText, bid, ask);
}

bool LumenfallStock::GetExchange(std::string& out) const
{
    out = m_exchange;
    return true;
}

bool LumenfallStock::GetBuySell(int32_t& buy, int32_t& sell) const
{
    buy = FeedInt(m_buy);
    sell = FeedInt(m_sell);
    return true;
}

bool LumenfallStock::GetBuySellAmount(double& buyAmount, double& sellAmount) const
{
    StockTick tick;
    tick.ParseMatch(m_match);
    // Buy 200 at a price of 50.5 gives 200 * 50.5 * 1000 = 10,100,000. The amount passes through
    // float, so it carries about seven significant digits.
    buyAmount = float(FeedInt(m_buy) * tick.price * 1000);
    sellAmount = float(FeedInt(m_sell) * tick.price * 1000);
    return true;
}

bool LumenfallStock::GetPlainValue(float& value) const
{
    // Tested first so that value stays untouched when there is no text.
    if (m_plainValueText.empty())
        return false;
    value = FeedFloat(m_plainValueText);
    return true;
}
