#pragma once

#include "ui/StripItem.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CustomUI;
class FeedHolder;
class StockInfo;
class UI_ScrollCtrl;
class VCButton;
class VCCheckBox;
class VCHTMLViewer;
class VCScrollBar;
class VisualComponent;

// Control handling the stock charts (the detail page, the technical chart,
// the K-line analysis screen) share. Main thread only.
namespace chartcontrols {

// Presses `pressed` among a row of period buttons and releases the others;
// the index of the pressed button, or -1 where it is none of them.
int32_t PressPeriodButton(VCButton* const* buttons, size_t count, VisualComponent* pressed);
template<size_t N>
int32_t PressPeriodButton(VCButton* const (&buttons)[N], VisualComponent* pressed)
{
    return PressPeriodButton(buttons, N, pressed);
}

// Whether an overlay's check box is ticked and offered in the screen's
// strip: a box the period leaves out of the strip counts as off.
bool TickedInStrip(const VCCheckBox* box, const std::vector<StripItem>& strip);

// Empties the legend viewers.
void ClearViewers(VCHTMLViewer* const* viewers, size_t count);
template<size_t N>
void ClearViewers(VCHTMLViewer* const (&viewers)[N])
{
    ClearViewers(viewers, N);
}

// Shows one bold line in a legend viewer.
void ShowBoldLine(VCHTMLViewer* viewer, const std::string& line);

// The mouse and paint handlers of a scrolled strip's panel. A drag reaches
// `drag` only while the panel is pressed where `dragsWhilePressed`, at every
// pointer move otherwise.
struct StripHandlers {
    std::function<void(int32_t x, int32_t y)> press;
    std::function<void(int32_t x, int32_t y)> drag;
    std::function<void(int32_t x, int32_t y)> release;
    std::function<void(VisualComponent* panel)> paint;
    bool dragsWhilePressed { false };
};
void HandleStrip(VisualComponent* panel, StripHandlers handlers);

// The chart's scroll bar moved: the guide follows it, and the window stays
// off the newest bar (`detached`) while the bar is short of its end. False
// without a scroll bar.
bool FollowChartScroll(const VCScrollBar* chartBar, VCScrollBar* guideBar, bool& detached);

// The drag-scroll controller of a strip of the screen: decelerating, and
// overscrolling a share of the screen's height.
std::unique_ptr<UI_ScrollCtrl> MakeStripScroller(CustomUI& screen);

// A link of the information line: "1..." opens the stock in its page,
// "2..." its industry.
void OpenDescriptionLink(const std::string& link, const StockInfo* stock);
// The back command: the page the main frame keeps pending.
void OpenPendingPage();

// Asks the quote pool for the stock while it has no subscription id: the id
// the pool gave (empty while no client takes the stock) into
// `subscriptionId`, the stock refreshed from the feed when the pool took
// it. True when it did.
bool SubscribeQuote(StockInfo& stock, std::string& subscriptionId, FeedHolder& feeds);

// The volume of a profile level as the read-out shows it (an emerging
// stock's in shares).
std::string ProfileVolumeText(bool emerging, int32_t volume);

} // namespace chartcontrols
