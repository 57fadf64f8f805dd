/*
 * Helpers that act on the controls, scrollers and quote pool a screen hands in and keep no state
 * between calls; whatever has to last, such as the subscription id or the detached flag, is
 * written into the caller's variables. The button, viewer, strip and scroll bar helpers accept
 * null controls and pass over them. The link and back commands go through the main frame's
 * instance and do nothing while there is none.
 */
#include "screens/stockchart/StockChartControls.h"

#include "chart/StockInfo.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/NumberFormat.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStockStomp.h"
#include "screens/frame/MainFrameUI.h"
#include "ui/CustomUI.h"
#include "ui/UIManager.h"

namespace chartcontrols {

namespace {

// A strip decelerates at 2 and overscrolls a fifth of the screen's height.
constexpr float kStripDeceleration = 2.0f, kStripOverscrollShare = 0.2f;
constexpr int32_t kVolumeText = 16;

} // namespace

// The stock is refreshed before the id is handed over, so a caller that sees the new id can
// already read the feed's values from the stock. The id is overwritten on a refusal too, which
// drops one held before.
bool SubscribeQuote(StockInfo& stock, std::string& subscriptionId, FeedHolder& feeds)
{
    std::string id;
    const bool taken = LumenfallStockStomp::PoolSubscribe(stock.code, id, feeds);
    if (taken)
        stock.RefreshFromFeed();
    subscriptionId = id;
    return taken;
}

int32_t PressPeriodButton(VCButton* const* buttons, size_t count, VisualComponent* pressed)
{
    int32_t index = -1;
    for (size_t i = 0; i < count; ++i) {
        if (!buttons[i])
            continue;
        // There is no early exit on a match, because the buttons after it still have to be
        // released. A null `pressed` matches nothing, as null slots were skipped above: it
        // releases the whole row and gives -1.
        buttons[i]->Down = buttons[i] == pressed;
        if (buttons[i] == pressed)
            index = int32_t(i);
    }
    return index;
}

bool TickedInStrip(const VCCheckBox* box, const std::vector<StripItem>& strip)
{
    if (!box || !box->Checked)
        return false;
    for (const StripItem& item : strip)
        if (item.control == box)
            return true;
    return false;
}

void ClearViewers(VCHTMLViewer* const* viewers, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (VCHTMLViewer* v = viewers[i]) {
            v->Document.clear();
            v->UpdateDocument(false, 0);
        }
}

void ShowBoldLine(VCHTMLViewer* viewer, const std::string& line)
{
    if (!viewer)
        return;
    viewer->Document = { "<b>", line, "</b>" };
    viewer->UpdateDocument(false, 0);
}

void HandleStrip(VisualComponent* panel, StripHandlers handlers)
{
    if (!panel)
        return;
    panel->PaintHandler = handlers.paint;
    // The lambdas hold their own copies of the functions, since `handlers` ends with this call.
    // Press, drag and release have to be set, as calling an empty std::function throws.
    panel->MouseDownHandler = [press = handlers.press](VisualComponent*, int32_t, int32_t x, int32_t y) {
        press(x, y);
    };
    panel->MouseMoveHandler = [drag = handlers.drag, pressedOnly = handlers.dragsWhilePressed](VisualComponent* c,
                                                                                             int32_t x, int32_t y) {
        if (!pressedOnly || c->Pressed)
            drag(x, y);
    };
    panel->MouseUpHandler = [release = handlers.release](VisualComponent*, int32_t, int32_t x, int32_t y) {
        release(x, y);
    };
}

bool FollowChartScroll(const VCScrollBar* chartBar, VCScrollBar* guideBar, bool& detached)
{
    if (!chartBar)
        return false;
    // At position 80 of 100 the window counts as detached, at 100 it does not. Without a chart bar
    // the flag keeps its former value.
    detached = chartBar->Position < chartBar->Max;
    if (guideBar)
        guideBar->Position = chartBar->Position;
    return true;
}

std::unique_ptr<UI_ScrollCtrl> MakeStripScroller(CustomUI& screen)
{
    auto scroller = std::make_unique<UI_ScrollCtrl>(&screen);
    scroller->SetDeceleration(kStripDeceleration);
    int32_t width = 0, height = 0;
    if (screen.Manager())
        screen.Manager()->GetScreenSize(width, height);
    // Without a manager the height stays 0 and so does the overscroll; a height of 1084 gives 216,
    // the fraction cut off.
    scroller->SetOverscroll(int32_t(kStripOverscrollShare * float(height)));
    return scroller;
}

void OpenDescriptionLink(const std::string& link, const StockInfo* stock)
{
    constexpr size_t kShortestLink = 3;
    if (link.size() < kShortestLink || !stock)
        return;
    MainFrameUI* frame = MainFrameUI::Instance();
    if (!frame)
        return;
    if (link[0] == '1')
        frame->OpenStockInPage(stock->code, std::string(), std::string());
    else if (link[0] == '2')
        frame->OpenStockIndustry(stock->code);
}

void OpenPendingPage()
{
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->OpenPendingPage(true);
}

std::string ProfileVolumeText(bool emerging, int32_t volume)
{
    std::string text;
    if (emerging)
        FormatMsAsSeconds(volume, text);
    else
        text = GetText(kVolumeText, volume);
    return text;
}

} // namespace chartcontrols
