/*
 * Shows the buy and sell price levels of a stock with volume bars, totals and the inner/outer
 * ratio. Bind finds the layout's controls and hides them; Paint then uses them as stencils,
 * drawing one label or bar at several row offsets and changing its width or colour for a moment.
 * TakeFeed copies the feed's levels in through SetDepth, which also derives the maximum and totals
 * Paint needs, and asks for a redraw when something differs. A control changed while painting must
 * be put back, since its layout values are the base of the next row and the next paint.
 */
#include "screens/stocklist/FivePricePanel.h"

#include "chart/StockInfo.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/GLDraw.h"
#include "graphics/display/Redraw.h"
#include "net/NydraStockStompClient.h"
#include "net/SubscribedFivePrice.h"
#include "screens/stocklist/TradeCells.h"
#include "ui/ControlBinding.h"
#include "ui/ControlRedraw.h"
#include "ui/UI.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDepthLimitEpsilon = 0.0001;
constexpr int32_t kNoDepthText = 88;
constexpr GLColor kDepthRed { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
constexpr GLColor kDepthGreen { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };
constexpr GLColor kDepthSeparator { 0.298f, 0.298f, 0.298f, 1 };
const VCColor kDepthRedText { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
const VCColor kDepthGreenText { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };
const VCColor kDepthWhiteText { 1, 1, 1, 1 };

// The result is null when the control is not a T, so users of these pointers have to allow for
// null.
template<typename T>
T* BindDepthControl(UI& screen, const char* name)
{
    auto* control = dynamic_cast<T*>(BindControl(screen, name));
    SetControlVisible(control, false);
    return control;
}

// Whether two ladders draw alike: a figure the feed cannot give (NaN) is
// drawn as "—" however often it comes.
bool SameLevels(const std::vector<DepthLevel>& a, const std::vector<DepthLevel>& b)
{
    const auto same = [](float x, float y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    // Given both ends of both lists, equal also answers false for ladders of different lengths.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](const DepthLevel& x, const DepthLevel& y) {
        return same(x.price, y.price) && same(x.volume, y.volume);
    });
}

// Thousands separators on a whole number.
std::string Grouped(const std::string& digits)
{
    std::string out;
    const size_t start = !digits.empty() && digits[0] == '-' ? 1 : 0;
    out = digits.substr(0, start);
    const size_t n = digits.size() - start;
    for (size_t i = 0; i < n; ++i) {
        // A comma goes in wherever a multiple of three digits remains: "-1234567" has seven digits
        // after the sign, with commas before the second and fifth, giving "-1,234,567".
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += digits[start + i];
    }
    return out;
}

} // namespace

void FivePricePanel::Bind(UI& screen)
{
    greenPanel = BindDepthControl<VisualComponent>(screen, "GreenPanel");
    redPanel = BindDepthControl<VisualComponent>(screen, "RedPanel");
    buyRateLabel = BindDepthControl<VCLabel>(screen, "BuyRateLabel");
    sellRateLabel = BindDepthControl<VCLabel>(screen, "SellRateLabel");
    buyPanel = BindDepthControl<VisualComponent>(screen, "BuyPanel");
    sellPanel = BindDepthControl<VisualComponent>(screen, "SellPanel");
    buyVTitleLabel = BindDepthControl<VCLabel>(screen, "BuyVTitleLabel");
    sellVTitleLabel = BindDepthControl<VCLabel>(screen, "SellVTitleLabel");
    buyTitleLabel = BindDepthControl<VCLabel>(screen, "BuyTitleLabel");
    sellTitleLabel = BindDepthControl<VCLabel>(screen, "SellTitleLabel");
    buyVLabel = BindDepthControl<VCLabel>(screen, "BuyVLabel");
    sellVLabel = BindDepthControl<VCLabel>(screen, "SellVLabel");
    buyLabel = BindDepthControl<VCLabel>(screen, "BuyLabel");
    sellLabel = BindDepthControl<VCLabel>(screen, "SellLabel");
    noDataLabel = BindDepthControl<VCLabel>(screen, "NoDataLabel2");
    // Bound without hiding it, because MarkShown reads its visibility to decide whether a redraw
    // is due.
    area = BindControl(screen, "FivePricePanel");
}

void FivePricePanel::SetDepth(std::vector<DepthLevel> buy, std::vector<DepthLevel> sell)
{
    depthBuy = std::move(buy);
    depthSell = std::move(sell);
    // One maximum serves both sides, so a buy bar and a sell bar of equal length mean equal
    // volume.
    int32_t largest = 0;
    double buyTotal = 0, sellTotal = 0;
    for (const DepthLevel& level : depthBuy) {
        // A volume that does not convert counts as 0 here, yet it enters the total as it is: one
        // NaN level makes the total of its side NaN before rounding.
        largest = std::max(largest, CheckedIntOr<int32_t>(level.volume, 0));
        buyTotal += level.volume;
    }
    for (const DepthLevel& level : depthSell) {
        largest = std::max(largest, CheckedIntOr<int32_t>(level.volume, 0));
        sellTotal += level.volume;
    }
    depthMaximum = largest;
    depthBuyTotal = CheckedRound<int32_t>(buyTotal);
    depthSellTotal = CheckedRound<int32_t>(sellTotal);
}

bool FivePricePanel::TakeFeed(const std::string& code, bool skipEmpty)
{
    SubscribedFivePrice* record = NydraStockStompClient::FindFivePrice(code);
    // Leaving here keeps the ladder shown before. With skipEmpty an empty record is treated like a
    // missing one.
    if (!record || (skipEmpty && record->IsEmpty()))
        return false;
    std::vector<DepthLevel> buy, sell;
    record->GetDepthBuy(buy);
    record->GetDepthSell(sell);
    // Compared before SetDepth, which replaces the old levels and takes over the vectors.
    bool changed = !SameLevels(buy, depthBuy) || !SameLevels(sell, depthSell);
    if (changed)
        SetDepth(std::move(buy), std::move(sell));
    const std::string caption = GetText(kNoDepthText);
    // The caption is checked even when the levels are the same, so a different text from the
    // string table also causes a redraw.
    if (noDataLabel && noDataLabel->Caption != caption) {
        noDataLabel->Caption = caption;
        changed = true;
    }
    if (changed)
        MarkShown();
    // True means that a record was found and taken, not that the ladder changed.
    return true;
}

// Asks for no redraw; a caller that wants the emptied panel shown has to call MarkShown itself.
void FivePricePanel::Clear()
{
    depthBuy.clear();
    depthSell.clear();
    depthMaximum = 0;
    depthBuyTotal = depthSellTotal = 0;
}

void FivePricePanel::MarkShown()
{
    // Without a bound area the whole screen is redrawn; with a hidden one nothing is marked.
    if (!area)
        MarkRedraw();
    else if (area->Visible)
        MarkControlRedraw(*area);
}

std::string FivePricePanel::VolumeText(std::optional<int32_t> volume, bool emerging)
{
    return volume ? VolumeText(*volume, emerging) : std::string(kNoNumberText);
}

std::string FivePricePanel::VolumeText(int32_t volume, bool emerging)
{
    // Zero and negative volumes share one placeholder, distinct from the text for a volume that is
    // no number.
    if (volume <= 0)
        return "- -";
    if (emerging) {
        const std::string lots = tradecells::SharesAsLots(volume);
        const size_t dot = lots.find('.');
        // Separators belong to the whole part alone: "1234.5" is split at the dot and becomes
        // "1,234.5".
        return dot == std::string::npos ? Grouped(lots) : Grouped(lots.substr(0, dot)) + lots.substr(dot);
    }
    return Grouped(GetText(tradecells::kIntegerText, volume));
}

int32_t FivePricePanel::LimitMark(double price, const StockInfo& stock, bool byReach)
{
    // By reach, a price at or beyond a limit counts, provided it is on that limit's side of the
    // reference. With a reference of 100 and limits of 110 and 90, a price of 111 gives 1, 90
    // gives -1 and 100 gives 0. The exact comparison further down gives 0 for 111.
    if (byReach) {
        if (price > stock.refPrice && price >= stock.limitUp)
            return 1;
        return price < stock.refPrice && price <= stock.limitDown ? -1 : 0;
    }
    if (std::fabs(price - stock.limitUp) < kDepthLimitEpsilon)
        return 1;
    return std::fabs(price - stock.limitDown) < kDepthLimitEpsilon ? -1 : 0;
}

std::pair<std::string, std::string> FivePricePanel::RatioTexts(float sellRatio)
{
    // The buy text comes first: a sell ratio of 30 gives "70.0%" and "30.0%". Values over 100 are
    // held at 100; negative ones must be kept out by the caller, as Paint does.
    const float ratio = std::min(sellRatio, 100.0f) / 100;
    return { PrintfText("%.01f%%", (1 - ratio) * 100), PrintfText("%.01f%%", ratio * 100) };
}

void FivePricePanel::Paint(VisualComponent* panel, const StockInfo& stock)
{
    if (!panel)
        return;
    if (Empty()) {
        DrawControlAt(noDataLabel, 0, 0);
        return;
    }
    // Inner/outer ratio bar.
    if (greenPanel && redPanel && stock.sellRatio >= 0) {
        // A share of 0 is a day of buys only: the bar is all red.
        const float ratio = std::min(stock.sellRatio, 100.0f) / 100;
        // Both bars divide the green panel's layout width: at 200 wide and a sell ratio of 30,
        // green takes 60 and red 140.
        const int32_t width = greenPanel->Width;
        greenPanel->Width = int32_t(ratio * float(width));
        DrawControlAt(greenPanel, 0, 0);
        const int32_t savedWidth = redPanel->Width;
        redPanel->Width = width - greenPanel->Width;
        // The offset moves the red bar from its own layout position to where the green one ends.
        DrawControlAt(redPanel, greenPanel->Left + greenPanel->Width - redPanel->Left, 0);
        redPanel->Width = savedWidth;
        // Restored because the next paint starts from this width; otherwise the whole bar would
        // shrink from paint to paint.
        greenPanel->Width = width;
        const auto texts = RatioTexts(stock.sellRatio);
        DrawTextAt(buyRateLabel, texts.first, 0, 0);
        DrawTextAt(sellRateLabel, texts.second, 0, 0);
    }
    GLBatch frames;
    auto frameAround = [&](VCLabel* first, VCLabel* last, const GLColor& colour) {
        if (!first || !last)
            return;
        // The frame is the box around both labels, whichever of them lies further left or higher.
        const int32_t left = std::min(first->Left, last->Left);
        const int32_t right = std::max(first->Left + first->Width, last->Left + last->Width);
        const int32_t top = std::min(first->Top, last->Top);
        const int32_t bottom = std::max(first->Top + first->Height, last->Top + last->Height);
        frames.RectOutline(float(left), float(top), float(right - left), float(bottom - top), 1, colour);
    };
    frameAround(buyVTitleLabel, buyTitleLabel, kDepthRed);
    frameAround(sellVTitleLabel, sellTitleLabel, kDepthGreen);
    // Flushed before the titles are drawn, so that the titles come out on top of the frames.
    frames.Flush();
    for (VCLabel* title : { buyVTitleLabel, buyTitleLabel, sellVTitleLabel, sellTitleLabel })
        DrawControlAt(title, 0, 0);

    const bool emerging = stock.emerging;
    // Both sides step by the buy label's height, which keeps buy and sell rows level with each
    // other.
    const int32_t rowHeight = buyVLabel ? buyVLabel->Height : 0;
    auto paintSide = [&](const std::vector<DepthLevel>& levels, VisualComponent* bar, VCLabel* volumeLabel,
                         VCLabel* priceLabel, bool rightAligned) {
        for (size_t i = 0; i < levels.size(); ++i) {
            const int32_t dy = int32_t(i) * rowHeight;
            // Adding a half rounds to the nearest whole number. A volume that cannot be converted
            // draws no bar, and its text is the one for no number.
            const std::optional<int32_t> volume = CheckedInt<int32_t>(levels[i].volume + 0.5f);
            const int32_t v = volume.value_or(0);
            if (depthMaximum > 0 && bar && v > 0) {
                const int32_t full = bar->Width;
                // The product is taken in 64 bits, since a large volume times the width can pass
                // the int32 range. With a maximum of 500, a volume of 125 on a bar 80 wide gives
                // 20; the cap holds a volume rounded above the maximum at full width.
                bar->Width = int32_t(std::min<int64_t>(int64_t(v) * full / depthMaximum, full));
                // Buy bars keep their right edge and grow to the left: a bar of 20 out of 80 is
                // shifted by 60.
                DrawControlAt(bar, rightAligned ? full - bar->Width : 0, dy);
                bar->Width = full;
            }
            DrawTextAt(volumeLabel, VolumeText(volume, emerging), 0, dy);
            if (!priceLabel)
                continue;
            const double price = levels[i].price;
            // One label draws every row, so its colour is saved here and put back after the text.
            const VCColor saved = priceLabel->Font.TextColor;
            VCColor colour = price > stock.refPrice ? kDepthRedText : price < stock.refPrice ? kDepthGreenText : kDepthWhiteText;
            const int32_t mark = LimitMark(price, stock, limitByReach);
            const bool up = mark > 0;
            // A level without a price is not filled, even where LimitMark would place a 0 at the
            // lower limit.
            if (price > 0 && mark != 0) {
                GLBatch fill;
                fill.FillRect(float(priceLabel->Left), float(priceLabel->Top + dy), float(priceLabel->Width),
                              float(priceLabel->Height), up ? kDepthRed : kDepthGreen);
                // Has to be drawn before the price text, or the fill would cover it.
                fill.Flush();
                colour = kDepthWhiteText;
            }
            priceLabel->Font.TextColor = colour;
            DrawTextAt(priceLabel, price > 0 ? PrintfText("%.02f", price) : std::string("- -"), 0, dy);
            priceLabel->Font.TextColor = saved;
        }
    };
    paintSide(depthBuy, buyPanel, buyVLabel, buyLabel, true);
    paintSide(depthSell, sellPanel, sellVLabel, sellLabel, false);
    // Totals under the ladder.
    const int32_t rows = int32_t(std::max(depthBuy.size(), depthSell.size()));
    // The line goes below the longer side: with 5 and 3 levels and rows 20 high it lies 100 under
    // the top of the first row.
    const int32_t lineY = (buyVLabel ? buyVLabel->Top : panel->Top) + rows * rowHeight;
    GLBatch line;
    line.Line(float(panel->Left), float(lineY), float(panel->Left + panel->Width), float(lineY), 1, kDepthSeparator);
    line.Flush();
    // The totals reuse the volume labels, one row past the last level.
    DrawTextAt(sellVLabel, VolumeText(depthSellTotal, emerging), 0, rows * rowHeight);
    DrawTextAt(buyVLabel, VolumeText(depthBuyTotal, emerging), 0, rows * rowHeight);
}
