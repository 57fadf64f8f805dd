#pragma once

// Helpers the convertible-bond pages share: control names, dates against the
// Taiwan clock, the sort comparisons and the page-frame tab chain.

#include "graphics/controls/VCColor.h"

#include <cstdint>
#include <ctime>
#include <string>

class LumenfallStock;
class UI_ScrollCtrl;
class VCButton;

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

} // namespace cbond_page

namespace cbond_table {

// Bytewise over the shorter length; on an equal prefix the shorter is less.
int CompareText(const std::string& a, const std::string& b);
// Floats with every non-finite value after the finite ones (and equal to
// each other), so odd quotes never break the ordering.
int CompareNumber(float a, float b);
// The analysis tabs of a page frame close up leftwards from the anchor tab:
// 10 to 1, then 13, then 0; the plus button one and a half widths before 0.
// The bond pages carry their bond tab as button 13, not as "CbButton", so
// after the page frame's own ApplyEdition (which lays button 0 against
// button 1, over it) they close the row up again with this.
void ChainAnalysisTabs(VCButton* const* pageButtons, int32_t count, VCButton* plusButton);

} // namespace cbond_table

namespace cbond_row {

// A quote item (XML text) read into a record; false when it does not parse
// or its match lacks any of its seven fields.
bool ReadQuoteItem(const std::string& text, LumenfallStock& out);

} // namespace cbond_row
