#pragma once

#include "screens/pageframe/ViewPageframeUI.h"

#include <string>

// What the market's stock-list pages (breadth, volume energy, calendar)
// share: no strategy polling for a current stock, and the same first steps
// of showing and fitting. Main thread only.
class MarketListPage : public ViewPageframeUI {
protected:
    explicit MarketListPage(const std::string& name);

    // Hidden: the base page's hiding, false. Shown: the market title bar, the
    // layout fitted, the add button, no current stock, the client size of
    // "BgPanel", the selection restored at the next update; true.
    bool ShowListPage(bool visible);
    // "BgPanel" takes the content rectangle's height, "BgBasePanel" and
    // "StockListPanel" end at its bottom; answers that bottom.
    int32_t StretchToFrame();
};
