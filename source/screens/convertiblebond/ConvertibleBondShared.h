#pragma once

// Helpers the convertible-bond pages share: control names, dates against the
// Taiwan clock, the sort comparisons and the page-frame tab chain.

#include "graphics/controls/VCColor.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <set>
#include <string>

class GameCenter;
class LumenfallStock;
class UI_ScrollCtrl;
class VCButton;
class ViewPageframeUI;
class VisualComponent;

namespace cbond_page {

// A control name from a printf pattern with one number ("FuncButton%d").
std::string Numbered(const char* format, int32_t i);
// True when the Taiwan clock `now` is at or after a date text (year-month-day
// and an optional time, any one-character separators).
bool NowAtOrAfter(const std::string& date, const tm& now);
// The release of a press on a list: true for a tap, false when the press
// travelled farther than the click tolerance (a drag).
bool ReleasedAsTap(UI_ScrollCtrl& drag, int32_t x, int32_t y);
// The colour of a change: red up, green down, white unchanged.
VCColor SignColour(double change);
// Hands each record of a data-center list to `take`, in order, up to the
// first gap.
template<typename List, typename Take>
void EachRecord(const List& list, Take take)
{
    for (uint64_t i = 0;; ++i) {
        const auto record = list.At(i);
        if (!record)
            break;
        take(*record);
    }
}
// A press on one button of a group of `count`: it goes down and the others
// up. The index of the pressed button; -1 when it is none of them.
int32_t PressInGroup(VCButton* const* buttons, int32_t count, const VisualComponent* pressed);

// The quote state of one list row whose stock is subscribed.
struct RowQuoteState {
    float& matchDelay;
    const std::string& bondCode;
    bool quoteSeen;
    float& staleTime;
    std::string& subscriptionId;
};
// One frame of a subscribed row's upkeep: its bond joins `pending` when its
// match delay runs out, and a stock that sent no quote for `noQuoteSeconds`
// loses its subscription (to be made again). True when `pending` has
// reached `batch`: the walk stops there and the batch goes at once.
bool KeepRowQuoted(float seconds, const RowQuoteState& row, std::set<std::string>& pending, size_t batch,
                   float noQuoteSeconds);
// A bond page's reply to its match request: an expired token (401) asks
// for a data token; a good one (0) builds the rows when there are none,
// else brings their bond quotes up to date; any other leaves them.
void OnMatchReply(int64_t result, GameCenter* center, const std::string& className, bool noRows,
                  const std::function<void()>& buildRows, const std::function<void()>& applyQuotes);

} // namespace cbond_page

namespace cbond_table {

// Bytewise over the shorter length; on an equal prefix the shorter is less.
int CompareText(const std::string& a, const std::string& b);
// Ascending, with every non-finite value after the finite ones (and equal
// to each other), so odd quotes never break the ordering.
int CompareNumber(double a, double b);
// The analysis tabs of a page frame close up leftwards from the anchor tab:
// 10 to 1, then 13, then 0; the plus button one and a half widths before 0.
// The bond pages carry their bond tab as button 13, not as "CbButton", so
// after the page frame's own ApplyEdition (which lays button 0 against
// button 1, over it) they close the row up again with this.
void ChainAnalysisTabs(VCButton* const* pageButtons, int32_t count, VCButton* plusButton);
// The page's own list shows: the stock list beside it is emptied and
// hidden, and no analysis tab is pressed.
void HideStockList(ViewPageframeUI& page);
// A tap on a row's industry cell: the stock's industry page opens.
void OpenIndustry(const std::string& code);
// Selects `code` in the page's stock list, when the page has made one.
void SelectListedStock(ViewPageframeUI& page, const std::string& code);

} // namespace cbond_table

namespace cbond_row {

// A bond's premium over its conversion parity, as a fraction (0.05: the
// price stands 5% over the parity); none while either is not known (0 or
// less).
inline std::optional<double> PremiumOverParity(double price, double parity)
{
    if (!(price > 0 && parity > 0))
        return std::nullopt;
    return price / parity - 1;
}

// A quote item (XML text) read into a record; false when it does not parse
// or its match lacks any of its seven fields.
bool ReadQuoteItem(const std::string& text, LumenfallStock& out);

} // namespace cbond_row
