#pragma once

#include "graphics/controls/TemplateDrawing.h"
#include "net/Subscription.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class StockInfo;
class UI;
class VCLabel;
class VisualComponent;

// The best-five depth panel: an inner/outer ratio bar, buy levels as bars
// growing right-to-left and sell levels left-to-right, their volumes and
// prices, and both sides' totals under the ladder. Drawn from hidden
// template controls of the screen's layout (drawn in place without being
// moved), so any screen with those names can show it. A change of what it
// shows marks only the place of "FivePricePanel" for redraw. Main thread
// only.
class FivePricePanel {
public:
    // Binds the template controls by name (a missing one is skipped) and
    // hides them; they are drawn only by Paint. "FivePricePanel", the area
    // the screen paints the depth into, stays as it is.
    void Bind(UI& screen);
    // Takes both sides, best level first, and works out the largest level
    // and the two totals. A level whose volume fits no 32-bit count has no
    // bar and shows "—", as does a total that fits none.
    void SetDepth(std::vector<DepthLevel> buy, std::vector<DepthLevel> sell);
    // The depth of the best-five feed's record of `code`: false, changing
    // nothing, without one (or, with `skipEmpty`, with one that holds no data
    // yet). "NoDataLabel2" then reads text 88 for an empty book. A feed
    // repeats itself: only other levels or another caption mark the panel.
    bool TakeFeed(const std::string& code, bool skipEmpty);
    // Empties both sides, marking nothing: its callers change the screen
    // (another stock, a new day) and mark it.
    void Clear();
    bool Empty() const { return depthBuy.empty() && depthSell.empty(); }

    // Paints into `panel` for `stock` (reference, limits, ratio, market). A
    // negative sell ratio (no trades on either side yet) draws no ratio bar.
    void Paint(VisualComponent* panel, const StockInfo& stock);

    // +1 when a level at `price` is drawn on the limit-up box, -1 on the
    // limit-down box, 0 on none: at the limit (within 0.0001), or with
    // `byReach` at or past it on its side of the reference.
    static int32_t LimitMark(double price, const StockInfo& stock, bool byReach);

    // The ratio bar's labels for a sell share in percent (at most 100): the
    // buy share, then the sell share, each with one decimal and "%".
    static std::pair<std::string, std::string> RatioTexts(float sellRatio);

    // A depth volume with thousands separators (emerging stocks: lots with
    // decimals); "- -" for 0 or less.
    static std::string VolumeText(int32_t volume, bool emerging);
    // VolumeText of a volume that may fit no count ("—").
    static std::string VolumeText(std::optional<int32_t> volume, bool emerging);

    std::vector<DepthLevel> depthBuy;
    std::vector<DepthLevel> depthSell;
    // The largest level that fits a count; the totals, when they fit one.
    int32_t depthMaximum { 0 };
    std::optional<int32_t> depthBuyTotal { 0 };
    std::optional<int32_t> depthSellTotal { 0 };
    // Emerging-board screens mark a price that reaches or passes a limit;
    // the others only one at the limit.
    bool limitByReach { false };

    VisualComponent* greenPanel { nullptr };
    VisualComponent* redPanel { nullptr };
    VCLabel* buyRateLabel { nullptr };
    VCLabel* sellRateLabel { nullptr };
    VisualComponent* buyPanel { nullptr };
    VisualComponent* sellPanel { nullptr };
    VCLabel* buyVTitleLabel { nullptr };
    VCLabel* sellVTitleLabel { nullptr };
    VCLabel* buyTitleLabel { nullptr };
    VCLabel* sellTitleLabel { nullptr };
    VCLabel* buyVLabel { nullptr };
    VCLabel* sellVLabel { nullptr };
    VCLabel* buyLabel { nullptr };
    VCLabel* sellLabel { nullptr };
    VCLabel* noDataLabel { nullptr };
    VisualComponent* area { nullptr };

private:
    // Marks the area for redraw while it is shown (the whole window on a
    // screen without one).
    void MarkShown();
};
