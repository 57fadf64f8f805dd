/*
 * Holds the broker pages' rules as free functions that keep no state of their own: they read the
 * BrokerPreset table, edit code lists owned by the caller, or do grid and chart arithmetic.
 * Lookups of a single code go through BrokerRecord, which accepts exact matches only. List entries
 * are trimmed when compared, while the code they are compared with is taken as given.
 */
#include "screens/industry/BrokerRules.h"

#include "engine/tables/BrokerPreset.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace broker {

namespace {

// The cast matters where char is signed: bytes from 0x80 up, as in multi-byte text, would be
// negative and count as blank.
bool BrokerIsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Changes A-Z only and ignores the locale, so the bytes of multi-byte characters pass through
// untouched.
char BrokerLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

std::string BrokerFolded(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), BrokerLowerAscii);
    return text;
}

const BrokerPreset* BrokerRecord(const std::string& code)
{
    if (code.empty())
        return nullptr;
    auto* record = dynamic_cast<const BrokerPreset*>(BrokerPreset::Table().FindByKey(code));
    // The key index may fold or trim; only the exact code counts.
    return record && record->CodeNo == code ? record : nullptr;
}

} // namespace

std::vector<Branch> BranchesOfTab(int32_t tab)
{
    std::vector<Branch> out;
    if (tab < 0 || tab >= 6)
        return out;
    PresetDB& table = BrokerPreset::Table();
    PresetFilterValue value;
    value.number = tab;
    // Next() takes no position, so the table itself holds the place of the walk; another walk
    // started inside the loop would disturb this one.
    for (BasePreset* r = table.First(BrokerPreset::HasType, value); r; r = table.Next())
        if (auto* b = dynamic_cast<BrokerPreset*>(r))
            out.push_back({ b->CodeNo, b->Name });
    return out;
}

bool FindBranch(const std::string& code, Branch& out)
{
    const BrokerPreset* record = BrokerRecord(code);
    // On failure out keeps its former value, so callers must check the result first.
    if (!record)
        return false;
    out = { record->CodeNo, record->Name };
    return true;
}

std::string BranchText(const Branch& branch) { return branch.code + " " + branch.name; }

int32_t HitGridCell(size_t count, int32_t left, int32_t cellWidth, int32_t cellHeight, int32_t scroll, int32_t x,
                    int32_t y)
{
    if (cellWidth <= 0 || cellHeight <= 0)
        return -1;
    // With cells 100 by 30, left 0 and scroll 10, the point (150, 25) is in cell 4: column 1 spans
    // 100 to 200 and row 1 spans 20 to 50. A point exactly on a shared edge, such as x = 100, hits
    // neither neighbour.
    for (size_t i = 0; i < count; ++i) {
        const int32_t cl = left + int32_t(i % kGridColumns) * cellWidth;
        const int32_t ct = int32_t(i / kGridColumns) * cellHeight - scroll;
        if (x > cl && x < cl + cellWidth && y > ct && y < ct + cellHeight)
            return int32_t(i);
    }
    return -1;
}

std::vector<std::string> SearchBranches(const std::string& text, bool foldCase)
{
    std::vector<std::string> items;
    if (text.empty())
        return items;
    // The first byte alone decides, so a text that starts with a digit is never looked up among
    // the names.
    const bool byCode = text[0] >= '0' && text[0] <= '9';
    const std::string wanted = foldCase ? BrokerFolded(text) : text;
    PresetDB& table = BrokerPreset::Table();
    for (BasePreset* r = table.First(nullptr); r; r = table.Next()) {
        auto* b = dynamic_cast<BrokerPreset*>(r);
        if (!b)
            continue;
        const bool hit = byCode ? b->CodeNo.compare(0, text.size(), text) == 0 && b->CodeNo.size() >= text.size()
                                : (foldCase ? BrokerFolded(b->Name) : b->Name).find(wanted) != std::string::npos;
        if (hit)
            items.push_back(b->CodeNo + " " + b->Name);
    }
    return items;
}

std::string TrimmedCode(const std::string& code)
{
    size_t first = 0, last = code.size();
    while (first < last && BrokerIsBlank(code[first]))
        ++first;
    // Text made of blanks only has first at the end already, so this loop does not run and the
    // result is empty.
    while (last > first && BrokerIsBlank(code[last - 1]))
        --last;
    return code.substr(first, last - first);
}

std::vector<Branch> NewestBranches(const std::vector<std::string>& codes, size_t limit)
{
    std::vector<Branch> out;
    const size_t n = codes.size();
    // With 12 codes and a limit of 10, stop is 2 and the loop reads indexes 11 down to 2. The test
    // keeps the unsigned subtraction from wrapping on short lists.
    const size_t stop = n > limit ? n - limit : 0;
    for (size_t i = n; i > stop; --i) {
        Branch branch;
        if (FindBranch(TrimmedCode(codes[i - 1]), branch))
            out.push_back(std::move(branch));
    }
    return out;
}

bool IsFavourite(const std::vector<std::string>& favourites, const std::string& code)
{
    if (!BrokerRecord(code))
        return false;
    for (const std::string& entry : favourites)
        if (TrimmedCode(entry) == code)
            return true;
    return false;
}

bool AddCode(std::vector<std::string>& list, const std::string& code)
{
    for (const std::string& entry : list)
        if (TrimmedCode(entry) == code)
            return false;
    // Stored as given, so pass a trimmed code: one with blanks around it would never equal a
    // trimmed entry.
    list.push_back(code);
    return true;
}

bool RemoveCode(std::vector<std::string>& list, const std::string& code)
{
    for (auto it = list.begin(); it != list.end(); ++it)
        if (TrimmedCode(*it) == code) {
            // The erase invalidates the iterator, so the function returns at once; a later
            // duplicate stays.
            list.erase(it);
            return true;
        }
    return false;
}

void RecordHistory(std::vector<std::string>& history, const std::string& code)
{
    // Removed before it is appended, so choosing a known code again moves it to the end without
    // pushing out another; an eleventh different code drops the one at the front.
    RemoveCode(history, code);
    history.push_back(code);
    while (history.size() > kHistoryCodes)
        history.erase(history.begin());
}

std::string BranchCodeOfCaption(const std::string& caption)
{
    // Without a blank, find returns npos and the whole caption is tried as a code; the table
    // lookup decides.
    const std::string code = caption.substr(0, caption.find(' '));
    return BrokerRecord(code) ? code : std::string();
}

size_t FirstRequestedBar(size_t count)
{
    // 300 bars give 180, and 120 or fewer give 0.
    return count > size_t(kChartDays) ? count - size_t(kChartDays) : 0;
}

int32_t SharesToUnits(uint32_t shares)
{
    const uint32_t units = shares / uint32_t(kSharesPerUnit);
    // At 1,000 shares a unit the largest input gives 4,294,967, so the limit would matter only
    // with a unit of one share.
    return int32_t(std::min<uint32_t>(units, uint32_t(std::numeric_limits<int32_t>::max())));
}

int32_t NetScale(const std::vector<NetTrade>& window)
{
    bool traded = false;
    int64_t largest = 0;
    for (const NetTrade& t : window) {
        if (t.buy <= 0 && t.sell <= 0)
            continue;
        traded = true;
        // Widened to 64 bits because the difference of two int32 values can overflow. Nets of 5 -
        // 2 and 1 - 9 give 8. Bars that traded but balance out give 0, which stays distinct from
        // kNoTrades.
        largest = std::max<int64_t>(largest, std::llabs(int64_t(t.buy) - int64_t(t.sell)));
    }
    if (!traded)
        return kNoTrades;
    return int32_t(std::min<int64_t>(largest, std::numeric_limits<int32_t>::max()));
}

int32_t CursorBoxLeft(int32_t chartLeft, int32_t chartWidth, float cursorX, int32_t boxWidth)
{
    // With the chart at 10 and 200 wide, a box of 40 and the cursor at 5, the centred edge is -5
    // and becomes 10; the right limit is 170. The max covers a box wider than the chart, as
    // std::clamp needs its upper bound not below the lower.
    return std::clamp(chartLeft + int32_t(cursorX) - boxWidth / 2, chartLeft,
                      std::max(chartLeft, chartLeft + chartWidth - boxWidth));
}

} // namespace broker
