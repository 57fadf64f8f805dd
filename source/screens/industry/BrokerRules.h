#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The broker pages' rules apart from any control: the branch grid's hit
// test, the branch search, the member's favourite and history lists, and
// the branch chart's date window, units and net scale.
namespace broker {

constexpr int32_t kGridColumns = 3;
constexpr size_t kShownCodes = 10;   // rows of a dialog tab
constexpr size_t kHistoryCodes = 10; // codes the history keeps
constexpr size_t kCodeChars = 4;     // a branch code
constexpr int32_t kSharesPerUnit = 1000;
constexpr int32_t kChartDays = 120;  // trading days the branch chart covers

// One branch of the table: its code and name.
struct Branch {
    std::string code;
    std::string name;
};

// The branches of tab `tab` (0-5, column Type(tab + 1) above 0), in the
// table's id order; none for a tab outside 0-5.
std::vector<Branch> BranchesOfTab(int32_t tab);
// The branch of `code` in the table, or false.
bool FindBranch(const std::string& code, Branch& out);
// "code name", as the page's caption and the search lists show a branch.
std::string BranchText(const Branch& branch);

// The cell of a three-column grid of `count` cells holding the point (x, y)
// relative to the grid panel, every edge excluded: `left` is the first
// column's left in the panel, `scroll` the grid's scroll position; -1 for
// none.
int32_t HitGridCell(size_t count, int32_t left, int32_t cellWidth, int32_t cellHeight, int32_t scroll, int32_t x,
                    int32_t y);

// The search items ("code name", table order) for `text`: a text starting
// with a digit matches a code prefix byte for byte; any other text a part
// of the name, ASCII letters folded to lower case when `foldCase`. Empty
// text matches nothing.
std::vector<std::string> SearchBranches(const std::string& text, bool foldCase);

// A profile code as the member may have edited it: blanks and control
// characters around it removed.
std::string TrimmedCode(const std::string& code);
// The codes of a profile list newest first, at most `limit`, each trimmed;
// a code the table lacks is skipped and takes no place.
std::vector<Branch> NewestBranches(const std::vector<std::string>& codes, size_t limit);
// True when some entry of `favourites`, trimmed, is `code` and the table
// holds it.
bool IsFavourite(const std::vector<std::string>& favourites, const std::string& code);
// Appends `code` unless the list has it; true when it was added.
bool AddCode(std::vector<std::string>& list, const std::string& code);
// Erases the first entry that is `code`, trimmed; true when one was.
bool RemoveCode(std::vector<std::string>& list, const std::string& code);
// A choice recorded in the history: an entry equal to `code` moves to the
// end (newest); the oldest go while more than kHistoryCodes remain.
void RecordHistory(std::vector<std::string>& history, const std::string& code);

// The branch code named by a page caption "code name", when the table
// holds it; otherwise empty (another page's caption names no branch).
std::string BranchCodeOfCaption(const std::string& caption);

// The index of the first daily bar the branch request covers, of `count`:
// the newest kChartDays bars.
size_t FirstRequestedBar(size_t count);
// Shares in whole units of 1,000 (integer division, clamped to int32).
int32_t SharesToUnits(uint32_t shares);
// The net scale of a window: the larger magnitude of the smallest and
// largest net (buy - sell units) over the bars that traded; kNoTrades
// when no bar of the window traded, so the scale shows no figures.
struct NetTrade {
    int32_t buy { 0 };
    int32_t sell { 0 };
};
constexpr int32_t kNoTrades = -1;
int32_t NetScale(const std::vector<NetTrade>& window);
// The left edge of the cursor's date box, `boxWidth` wide, centred on
// `cursorX` (from the chart's left) and kept within the chart.
int32_t CursorBoxLeft(int32_t chartLeft, int32_t chartWidth, float cursorX, int32_t boxWidth);

} // namespace broker
