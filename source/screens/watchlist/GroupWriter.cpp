#include "screens/watchlist/GroupWriter.h"

#include "datacenter/records/StockGroup.h"
#include "datacenter/GameCenter.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/documents/JsonWriter.h"
#include "engine/settings/Profile.h"
#include "globalfunc/TaiwanTime.h"
#include "ui/CustomUI.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

bool GroupWriterListed(const std::vector<std::string>& ids, const std::string& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The texts list the member's groups with their stocks: no more stocks in
// all than the market has, each a code with a few members.
constexpr size_t kGroupStockCells = 4;

bool GroupWriterParses(const std::string& text)
{
    DataNode tree;
    return ParseCappedJson(text, tree, JsonNodeCap(GameCenter::kMarketStocks, kGroupStockCells));
}

} // namespace

WatchlistTexts WriteWatchlistTexts(const std::vector<WatchlistGroupText>& groups)
{
    std::vector<std::string> sent;
    DataNode kept;
    int32_t written = 0;
    for (const WatchlistGroupText& group : groups) {
        ++written;
        DataNode plain;
        DataNode& full = AddJsonArrayElement(kept, "pool");
        AddJsonText(plain, "name", group.name);
        AddJsonText(full, "name", group.name);
        AddJsonText(full, "id", group.id);
        int32_t position = 0;
        for (const std::string& code : group.codes) {
            ++position;
            for (DataNode* node : { &plain, &full }) {
                DataNode& stock = AddJsonArrayElement(*node, "stockList");
                AddJsonText(stock, "stock_no", code);
                AddJsonText(stock, "sort", std::to_string(position));
            }
        }
        if (position == 0) {
            AddJsonArrayElement(plain, "stockList");
            AddJsonArrayElement(full, "stockList");
        }
        AddJsonText(plain, "sort", std::to_string(written));
        AddJsonText(full, "sort", std::to_string(written));
        std::string text;
        AppendJson(plain, text, 0);
        sent.push_back(std::move(text));
    }
    if (written == 0)
        AddJsonArrayElement(kept, "pool");
    WatchlistTexts texts;
    texts.sent = "[";
    for (size_t i = 0; i < sent.size(); ++i) {
        if (i > 0)
            texts.sent += ',';
        texts.sent += sent[i];
    }
    texts.sent += ']';
    AppendJson(kept, texts.kept, 0);
    return texts;
}

bool WatchlistTextsParse(const WatchlistTexts& texts)
{
    return GroupWriterParses(texts.sent) && GroupWriterParses(texts.kept);
}

std::vector<WatchlistGroupText> GroupsWithStockChanged(const GameCenter& center, const std::string& code,
                                                       const std::vector<std::string>& addTo,
                                                       const std::vector<std::string>& removeFrom)
{
    std::vector<WatchlistGroupText> groups;
    const size_t count = center.watchlistGroups.Count();
    for (size_t i = 0; i < count; ++i) {
        RefPtr<GameCenter::StockGroup> record = center.watchlistGroups.At(i);
        if (!record)
            continue;
        WatchlistGroupText group;
        std::vector<std::string> codes;
        {
            RefMutexLock lock(center.watchlistGroups.mutex());
            group.name = record->name;
            group.id = record->id;
            codes = record->symbols;
        }
        if (GroupWriterListed(addTo, group.id))
            group.codes.push_back(code);
        const bool removing = GroupWriterListed(removeFrom, group.id);
        for (std::string& held : codes)
            if (!(removing && held == code))
                group.codes.push_back(std::move(held));
        groups.push_back(std::move(group));
    }
    return groups;
}

bool WatchlistUpload::Send(GameCenter* center, const WatchlistTexts& texts, const std::string& tag)
{
    // A text that does not read back would lose the member's groups on the
    // server and here: it is never sent.
    if (!center || !WatchlistTextsParse(texts))
        return false;
    Begin();
    if (Profile::Current)
        Profile::Current->poolDocument = texts.kept;
    if (center->UploadWatchlistGroups(texts.sent, true, tag))
        return true;
    Finish(kNotSent);
    return false;
}

void WatchlistUpload::Begin()
{
    // The pool text before the first upload still out is the one to go back to.
    if (m_pending)
        return;
    m_poolBefore = Profile::Current ? Profile::Current->poolDocument : std::string();
    m_pending = true;
}

bool WatchlistUpload::Finish(int32_t result)
{
    if (!m_pending)
        return false;
    m_pending = false;
    if (result != 0 && Profile::Current)
        Profile::Current->poolDocument = m_poolBefore;
    m_poolBefore.clear();
    return true;
}

bool WatchlistUpload::FinishShown(int32_t result, CustomUI& screen)
{
    if (!Finish(result))
        return false;
    if (result != 0)
        screen.ShowErrorCode(result);
    return result == 0;
}

std::string UnusedGroupId(const std::vector<std::string>& taken)
{
    const time_t now = ClockNow();
    for (time_t second = 0;; ++second) {
        tm moment {};
        TaiwanTimeAt(now + second, moment);
        char text[32];
        snprintf(text, sizeof(text), "%04d%02d%02d%02d%02d%02d", moment.tm_year + 1900, moment.tm_mon + 1,
                 moment.tm_mday, moment.tm_hour, moment.tm_min, moment.tm_sec);
        if (!GroupWriterListed(taken, text))
            return text;
    }
}
