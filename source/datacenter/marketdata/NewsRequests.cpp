// News and the calendars of the data-center API: the news list of a symbol
// or the market, the market calendar, a stock's corporate calendar and the
// two data sets with two event dates a row. Calendar kinds are positions in
// a comma-separated list of kind names from the display texts.
#include "datacenter/GameCenter.h"
#include "datacenter/marketdata/TradeRequestCommon.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/RecordParse.h"
#include "engine/documents/DataNode.h"
#include "engine/tables/StringPreset.h"

using namespace trades;

namespace {

// Display texts listing the kind names of the market and stock calendars.
constexpr int32_t kMarketKindsText = 174;
constexpr int32_t kStockKindsText = 175;
// The corporate calendar's meeting kind counts only with a detail text.
constexpr int32_t kMeetingKind = 1;

// One dated data set: its date columns and the kinds they stand for.
struct DatedSet {
    const char* id;
    size_t firstDateCell;
    int32_t firstKind;
    RecordList<GameCenter::CalendarData> GameCenter::*list;
    int32_t message;
};
constexpr DatedSet kDatesA { "BU1-10033a", 4, 8, &GameCenter::calendarC, GameCenter::kCalendarDatesAMessage };
constexpr DatedSet kDatesB { "BU1-10034a", 6, 10, &GameCenter::calendarB, GameCenter::kCalendarDatesBMessage };
constexpr size_t kDateLength = 10;
// Positions of the two separators of "yyyy-mm-dd", removed last first.
constexpr size_t kMonthSeparator = 7;
constexpr size_t kYearSeparator = 4;

std::vector<std::string> KindNames(int32_t textId)
{
    std::vector<std::string> names;
    const std::string text = GetText(textId);
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        names.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return names;
        start = comma + 1;
    }
}

int32_t KindOf(const std::vector<std::string>& names, const std::string& name)
{
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return static_cast<int32_t>(i);
    }
    return GameCenter::CalendarData::kNoKind;
}

// "yyyy-mm-dd..." as "yyyymmdd": the first ten characters without the
// eighth and then the fifth. A shorter text loses only what it has.
std::string EightDigitDate(const std::string& text)
{
    std::string date = text.substr(0, kDateLength);
    if (date.size() > kMonthSeparator)
        date.erase(kMonthSeparator, 1);
    if (date.size() > kYearSeparator)
        date.erase(kYearSeparator, 1);
    return date;
}

void NewsReply(GameCenter& center, HTTPRequest* request)
{
    DataNode root;
    int code = -1;
    if (center.ParseDataCenterReply(request, root, code)) {
        center.newsItems.clear();
        ForEachRow(root, [&](DataNode& element) {
            // The first five members in reply order; missing ones stay empty.
            GameCenter::NewsItem item;
            for (size_t i = 0; i < GameCenter::NewsItem::kTexts && i < element.children.size(); ++i)
                item.texts[i] = element.children[i].value;
            center.newsItems.push_back(std::move(item));
        });
    }
    GameCenter::PostReply(GameCenter::kNewsMessage, code, request);
}

void MarketCalendarReply(GameCenter& center, HTTPRequest* request)
{
    const std::vector<std::string> names = KindNames(kMarketKindsText);
    DataNode root;
    int code = -1;
    if (!center.ParseDataCenterReply(request, root, code)) {
        GameCenter::PostReply(GameCenter::kMarketCalendarMessage, code, request);
        return;
    }
    if (CarriedText(request, 0).empty()) {
        Refill(center.calendarByDate, root, nullptr, true, [&](GameCenter::CalendarData& entry, DataNode& row) {
            entry.ParseEventRow(row);
            entry.kind = KindOf(names, entry.text4);
        });
        GameCenter::PostReply(GameCenter::kMarketCalendarMessage, code, request);
    } else {
        Refill(center.calendar, root, nullptr, true,
               [](GameCenter::CalendarData& entry, DataNode& row) { entry.ParseEventRow(row); });
        GameCenter::PostReply(GameCenter::kCalendarMessage, code, request);
    }
}

void CalendarReply(GameCenter& center, HTTPRequest* request)
{
    DataNode root;
    int code = -1;
    if (center.ParseDataCenterReply(request, root, code)) {
        const std::vector<std::string> names = KindNames(kStockKindsText);
        // Keyed by the symbol, so a screen can tell whose events the list holds.
        Refill(center.calendar, root, &CarriedText(request, 0), true, [&](GameCenter::CalendarData& entry, DataNode& row) {
            entry.ParseRow(row);
            entry.kind = KindOf(names, entry.text4);
            if (entry.kind == kMeetingKind && entry.text6.empty())
                entry.kind = GameCenter::CalendarData::kNoKind;
        });
    }
    GameCenter::PostReply(GameCenter::kCalendarMessage, code, request);
}

void DatedReply(GameCenter& center, HTTPRequest* request, const DatedSet& set)
{
    DataNode root;
    int code = -1;
    if (center.ParseDataCenterReply(request, root, code)) {
        const std::vector<std::string> names = KindNames(kStockKindsText);
        RecordList<GameCenter::CalendarData>& list = center.*set.list;
        list.Clear();
        RefMutexLock lock(list.mutex());
        ForEachRow(root, [&](DataNode& row) {
            const std::string& first = records::Cell(row, set.firstDateCell);
            const std::string& second = records::Cell(row, set.firstDateCell + 1);
            if (first.empty() || second.empty())
                return;
            for (int32_t k = 0; k < 2; ++k) {
                RefPtr<GameCenter::CalendarData> entry = MakeRef<GameCenter::CalendarData>();
                entry->text1 = records::Cell(row, 1);
                entry->text2 = records::Cell(row, 2);
                entry->text3 = EightDigitDate(k == 0 ? first : second);
                entry->kind = set.firstKind + k;
                // A kind list too short for the position names no kind text.
                if (static_cast<size_t>(entry->kind) < names.size())
                    entry->text4 = names[static_cast<size_t>(entry->kind)];
                list.Add(entry.Detach());
            }
        });
    }
    GameCenter::PostReply(set.message, code, request);
}

bool SendCalendar(GameCenter& center, const std::string& path, std::vector<std::string> carried, bool showBusy,
                  const std::string& tag, GameCenter::ReplyHandler handler)
{
    RefPtr<HTTPRequest> request = NewRequest(center, path, tag, std::move(carried), kAddressLimit);
    if (!request)
        return false;
    center.SetReplyHandler(request.Get(), std::move(handler));
    return center.SendRequest(request.Get(), showBusy);
}

bool SendDated(GameCenter& center, const DatedSet& set, const std::string& symbol, bool showBusy,
               const std::string& tag)
{
    return SendCalendar(center, std::string("api/data/") + set.id + "/" + Segment(symbol) + "/999", {}, showBusy, tag,
                        [&set](GameCenter& c, HTTPRequest* reply) { DatedReply(c, reply, set); });
}

} // namespace

bool GameCenter::RequestNews(const std::string& symbol, int32_t count, bool showBusy, const std::string& tag)
{
    if (symbol.empty())
        return false;
    return SendCalendar(*this, "api/v2/news/" + Segment(symbol) + "/" + std::to_string(count), {}, showBusy, tag,
                        NewsReply);
}

bool GameCenter::RequestMarketCalendar(const std::string& code, bool showBusy, const std::string& tag)
{
    return SendCalendar(*this, "api/data/D7-14600b/" + Segment(code), { code }, showBusy, tag, MarketCalendarReply);
}

bool GameCenter::RequestCalendar(const std::string& symbol, bool showBusy, const std::string& tag)
{
    return SendCalendar(*this, "api/data/BU1-10036a/" + Segment(symbol) + "/999", { symbol }, showBusy, tag,
                        CalendarReply);
}

bool GameCenter::RequestCalendarDatesA(const std::string& symbol, bool showBusy, const std::string& tag)
{
    return SendDated(*this, kDatesA, symbol, showBusy, tag);
}

bool GameCenter::RequestCalendarDatesB(const std::string& symbol, bool showBusy, const std::string& tag)
{
    return SendDated(*this, kDatesB, symbol, showBusy, tag);
}
