#pragma once

// The bond analysis screen's legend texts: the price line of a bar against
// the bar before it and the title line of each of the fifteen panel kinds,
// as HTML. Server texts are escaped; formatted parts are cut at 62
// characters without cutting into their markup. Main thread.

#include "chart/BondBar.h"

#include <cstdint>
#include <string>

namespace cblegend {

// A signed count in the up or down colour, as its absolute value;
// `trailingBlank` adds one blank after the markup.
std::string ColouredCount(int32_t count, bool trailingBlank);
// The price line: date, open, high, low and close, the change against the
// bar before (left out without one or with a previous close of 0), the 20-
// and 240-bar averages.
std::string PriceLine(const BondBar& bar, const BondBar* previous);
// The title line of panel `kind` (0 to 14); empty for other kinds.
std::string KindTitle(int32_t kind, const BondBar& bar, const BondBar* previous);

} // namespace cblegend
