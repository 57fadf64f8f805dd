/*
 * Gives the intraday chart screens one set of helpers for binding controls, laying out, following
 * the pointer and reacting to feed data. A screen binds its controls through ControlBinder and
 * BindChart, which leave null for what is absent, so the later steps test their pointers. A resize
 * moves the screen to the origin, scales and adjusts it there, and ends with EndLayout, which
 * needs the position saved by the scaling. Feed messages lead to the depth and trade refreshes of
 * the side area, while the pivot levels come from the data center's daily bars, read under their
 * lock.
 */
#include "screens/kline/IntradayScreen.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/NydraStompClient.h"
#include "screens/kline/AnalyseKlineUISide.h"
#include "screens/kline/AnalyseUnlistedChartUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stockchart/ChartTimer.h"
#include "ui/ControlBinding.h"
#include "ui/CustomUI.h"
#include "ui/LayoutScaling.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <utility>

namespace intraday {

namespace {

constexpr int64_t kFiveMinutes = 300;
constexpr int64_t kThirtyMinutes = 1800;

// An update of the five-price subscription `id` (another screen's goes on).
bool OwnFivePrice(const UIMessage& message, const std::string& id)
{
    // An empty id means that no subscription is held, so it must not match a message whose text is
    // empty as well.
    return message.id == FeedMessage::kFivePrice && !id.empty() && message.Text() == id;
}

bool NewestDayBefore(GameCenter& center, const std::string& code, const std::string& tradeDate, float hlc[3])
{
    // The lock is held until the three prices are copied out, because the code works on references
    // into the shared records.
    RefMutexLock lock(center.dailyKLine.mutex());
    // Bars of another stock give no levels of this one.
    if (center.dailyKLine.Key() != code)
        return false;
    const auto& records = center.dailyKLine.Records();
    const size_t n = records.size();
    if (n == 0)
        return false;
    // The data center prepends reply rows: the newest bar may be first.
    const bool newestFirst = n > 1 && records.front()->date > records.back()->date;
    // Counts back from the newest bar whichever way the records are sorted: with three bars,
    // oldest first, 0 gives index 2 and 1 gives index 1.
    auto fromNewest = [&](size_t k) { return records[newestFirst ? k : n - 1 - k]; };
    const std::string& key = fromNewest(0)->date;
    // An eight-digit key is rewritten with slashes to compare with the first ten characters of the
    // trading date; a shorter key is compared as it is.
    const std::string date = key.size() >= 8 ? key.substr(0, 4) + "/" + key.substr(4, 2) + "/" + key.substr(6, 2) : key;
    // When the newest bar is not the trading day's own, it already is the day before, and pick
    // stays 0.
    size_t pick = 0;
    if (date == tradeDate.substr(0, 10)) {
        // Today's bar: the levels come from the day before.
        if (n < 2)
            return false;
        pick = 1;
    }
    const GameCenter::CandleChartData& bar = *fromNewest(pick);
    hlc[0] = bar.high;
    hlc[1] = bar.low;
    hlc[2] = bar.close;
    return true;
}

} // namespace

void MakeDocuments(std::unique_ptr<HTMLDocument>* docs, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        docs[i] = std::make_unique<HTMLDocument>();
}

void ClearDocuments(std::unique_ptr<HTMLDocument>* docs, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (docs[i])
            docs[i]->ClearLines();
}

void ReleaseDocuments(std::unique_ptr<HTMLDocument>* docs, size_t count, VCHTMLViewer* shownIn)
{
    // The viewer must not keep showing a document that goes away.
    if (shownIn)
        shownIn->SetDocument(shownIn->OwnDocument(), true);
    // After this the slots are null, which ClearDocuments passes over.
    for (size_t i = 0; i < count; ++i)
        docs[i].reset();
}

VisualComponent* ControlBinder::Any(const std::string& name, bool hide) const
{
    VisualComponent* c = BindControl(m_screen, name);
    if (hide)
        ShowControl(c, false);
    return c;
}

VCLabel* ControlBinder::Label(const std::string& name, bool hide) const
{
    // The control is hidden before its type is checked: a name that belongs to another kind of
    // control gives null here, yet with `hide` that control is still hidden. The typed lookups
    // below work the same way.
    return dynamic_cast<VCLabel*>(Any(name, hide));
}

VCButton* ControlBinder::Button(const std::string& name, bool hide) const
{
    return dynamic_cast<VCButton*>(Any(name, hide));
}

VCCheckBox* ControlBinder::Box(const std::string& name, bool hide) const
{
    return dynamic_cast<VCCheckBox*>(Any(name, hide));
}

VCHTMLViewer* ControlBinder::Viewer(const std::string& name, bool hide) const
{
    return dynamic_cast<VCHTMLViewer*>(Any(name, hide));
}

VCScrollBar* ControlBinder::ScrollBar(const std::string& name, bool hide) const
{
    return dynamic_cast<VCScrollBar*>(Any(name, hide));
}

void ChartControls::BindChart(const ControlBinder& bind, uint32_t parts, uint32_t hidden, uint32_t stamps)
{
    // Looks up one part, or gives null when it was not asked for. Since each member below is
    // assigned, binding again with fewer parts also clears the pointers of the parts left out.
    auto one = [&](uint32_t part, const char* name) -> VisualComponent* {
        if (!(parts & part))
            return nullptr;
        VisualComponent* c = bind.Any(name, (hidden & part) != 0);
        if (stamps & part)
            SetControlVisible(c, false);
        return c;
    };
    auto label = [&](uint32_t part, const char* name) { return dynamic_cast<VCLabel*>(one(part, name)); };
    auto button = [&](uint32_t part, const char* name) { return dynamic_cast<VCButton*>(one(part, name)); };
    auto viewer = [&](uint32_t part, const char* name) { return dynamic_cast<VCHTMLViewer*>(one(part, name)); };
    m_bgPanel = one(Background, "BgPanel");
    m_xPanel = one(XPanel, "XPanel");
    m_yPanel = one(YPanel, "YPanel");
    m_realTimePanel = one(RealTime, "RealTimePanel");
    m_shinePanel = one(Shine, "ShinePanel");
    m_shineCenterPanel = one(ShineCentre, "ShineCenterPanel");
    // The dots and the main label have no member: they are looked up just for the binding and for
    // the hiding or stamping that `one` does on the way.
    for (const char* name : { "DotPanel", "DotPanel2" })
        one(Dots, name);
    one(MainLabel, "MainLabel");
    m_numLabel = label(NumLabel, "NumLabel");
    m_dateLabel = label(DateLabel, "DateLabel");
    m_xLabel = label(XLabel, "XLabel");
    m_yLabel = label(YLabel, "YLabel");
    m_markLabel = label(MarkLabel, "MarkLabel");
    m_realTimeVolumePanel = one(Volume, "RealTimeVolumePanel");
    m_fullButton = button(FullButton, "FullButton");
    m_fullBasePanel = one(FullBase, "FullBasePanel");
    m_fullRealPanel = one(FullReal, "FullRealPanel");
    m_fullVolumePanel = one(FullVolume, "FullVolumePanel");
    m_description = viewer(Description, "Description");
    m_lockButton = button(LockButton, "LockButton");
    m_modeButton = button(ModeButton, "ModeButton");
    m_cdpButton = button(CdpButton, "CdpButton");
    m_bigBasePanel = one(BigBase, "BigBasePanel");
    m_bigPanel = one(Big, "BigPanel");
    m_largeNameLabel = viewer(LargeName, "LargeNameLabel");
    m_netFundsPanel = one(NetFunds, "NetFundsPanel");
    m_detailBasePanel = one(DetailBase, "DetailBasePanel");
}

int32_t ChartControls::SwitchFullMode(bool full, const std::function<void()>& showTab)
{
    // The time axis' height is part of both results, so the row below starts under the axis in
    // either mode.
    const int32_t xHeight = m_xPanel ? m_xPanel->Height : 0;
    if (full) {
        for (VisualComponent* c : { m_realTimePanel, m_realTimeVolumePanel, m_bigPanel, m_netFundsPanel })
            ShowControl(c, false);
        ShowControl(m_fullBasePanel, true);
        ShowControl(m_fullRealPanel, true);
        if (!m_fullRealPanel)
            return 0;
        if (m_fullVolumePanel) {
            // With a full chart 400 high at top 50, the strip is 100 high and starts at 50 + 400 -
            // 100 = 350, so their bottoms meet.
            m_fullVolumePanel->Height = m_fullRealPanel->Height / 4;
            m_fullVolumePanel->Top = m_fullRealPanel->Top + m_fullRealPanel->Height - m_fullVolumePanel->Height;
            ShowControl(m_fullVolumePanel, true);
        }
        return m_fullRealPanel->Top + m_fullRealPanel->Height + xHeight;
    }
    ShowControl(m_realTimePanel, true);
    ShowControl(m_realTimeVolumePanel, true);
    for (VisualComponent* c : { m_fullBasePanel, m_fullRealPanel, m_fullVolumePanel })
        ShowControl(c, false);
    // Runs after the full chart is hidden, and only on leaving full mode. It is called without a
    // check, so an empty function would throw.
    showTab();
    return m_realTimePanel ? m_realTimePanel->Top + m_realTimePanel->Height + xHeight : 0;
}

void ChartControls::FitFullChart(int32_t bottom, int32_t rowsBelow)
{
    if (m_fullBasePanel && m_bgPanel)
        m_fullBasePanel->Height = m_bgPanel->Height;
    // With a bottom of 800, a top of 100, an axis of 20, a button of 30 and no rows below, the
    // chart is 650 high. A screen too small for these gives 0 rather than a negative height.
    if (m_fullRealPanel)
        m_fullRealPanel->Height =
            std::max(0, bottom - (m_fullRealPanel->Top + rowsBelow + (m_xPanel ? m_xPanel->Height : 0) +
                                  (m_fullButton ? m_fullButton->Height : 0)));
}

int32_t ChartControls::ScaleKeepingSide(CustomUI& screen, int32_t width, int32_t height, int32_t& placedX,
                                        int32_t& placedY, int32_t* design, int32_t& bottom)
{
    int32_t size[2] = { 0, 0 };
    // This first pass at the requested width yields the design size and the chart's share of the
    // width, which decide whether a second, wider pass is needed.
    bottom = ScaleAtOrigin(screen, m_bgPanel, width, height, placedX, placedY, size);
    if (design) {
        design[0] = size[0];
        design[1] = size[1];
    }
    if (!m_realTimePanel || width <= 0 || size[0] <= 0 || size[1] <= 0)
        return width;
    // The width the layout would have at the height's scale. When it fits into the real width, or
    // the chart's share is not between 0 and 1, the first pass stands.
    const int32_t byHeight = ScaleSize(size[0], double(height) / double(size[1]));
    const double share = double(m_realTimePanel->Width) / double(width);
    if (byHeight <= width || !(share > 0 && share < 1))
        return width;
    // The limit keeps the chart from giving up more than half its width. With a width of 1000 and
    // a share of 0.5 the layout may grow to 1000 / 0.75 = 1333; the chart is then about 666 wide
    // and gives up 333.
    const int32_t layoutWidth = std::min(byHeight, int32_t(double(width) / (1.0 - share / 2)));
    // The first pass has already moved the screen to the origin, so this one would report 0, 0; a
    // separate pair keeps the real position in placedX and placedY.
    int32_t atOrigin[2] = { 0, 0 };
    bottom = ScaleAtOrigin(screen, m_bgPanel, layoutWidth, height, atOrigin[0], atOrigin[1]);
    // Never negative, as both candidates for layoutWidth are at least `width`; the clamp at the
    // end relies on that.
    const int32_t give = layoutWidth - width;
    const int32_t chartMiddle = m_realTimePanel->Left + m_realTimePanel->Width / 2;
    const int32_t chartRight = m_realTimePanel->Left + m_realTimePanel->Width;
    // The buttons right of the quote text keep to the chart's right edge;
    // the text reaches to the shown ones, as far from them as from the
    // row's first button in the layout.
    const int32_t textRight = m_description ? m_description->Left + m_description->Width : 0;
    // True for a control whose vertical extent overlaps the quote text's, the text itself
    // excepted.
    auto onTextRow = [this](const VisualComponent* c) {
        return m_description && c != m_description && c->Top < m_description->Top + m_description->Height &&
               m_description->Top < c->Top + c->Height;
    };
    // Two left edges are tracked: firstButton in the wide layout before the shift, firstShown
    // after it and for visible buttons alone. Without a button on the row, both stand for the
    // chart's right edge.
    int32_t firstButton = chartRight, firstShown = chartRight - give;
    for (const auto& entry : screen.Controls().Objects) {
        VisualComponent* control = entry->GetComponent();
        if (!control)
            continue;
        if (control->Left < chartRight && control->Left + control->Width >= chartRight) {
            control->Width = std::max(0, control->Width - give); // across the chart's right edge
        } else if (control->Left >= chartMiddle || (onTextRow(control) && control->Left >= textRight)) {
            // Must be read before the move, which changes Left.
            const bool inChart = control->Left < chartRight;
            MoveControl(control, control->Left - give, control->Top);
            if (inChart && onTextRow(control)) {
                // Adding `give` back yields the button's place before the move, the one comparable
                // with textRight.
                firstButton = std::min(firstButton, control->Left + give);
                if (control->Visible)
                    firstShown = std::min(firstShown, control->Left);
            }
        }
    }
    if (m_description) {
        // The layout's distance from the text to its first button: a text ending at 600 and a
        // button at 620 give 20. Overlapping ones give 0.
        const int32_t gap = std::max(0, firstButton - textRight);
        // The text ends that gap before the first shown button, but never shrinks by more than
        // `give` nor grows. With Left 10, Width 590, a gap of 20 and a `give` of 100, a first
        // shown button at 520 gives 490; if the nearest shown one is at 560, the text keeps 530.
        m_description->Width = std::clamp(firstShown - gap - m_description->Left, std::max(0, m_description->Width - give),
                                          m_description->Width);
    }
    return layoutWidth;
}

void ChartControls::EndLayout(CustomUI& screen, int32_t placedX, int32_t placedY) const
{
    if (m_bgPanel)
        screen.SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    screen.SetPosition(placedX, placedY);
}

void StretchToBottom(std::initializer_list<VisualComponent*> controls, int32_t bottom)
{
    // A control whose top lies below `bottom` gets height 0, not a negative one.
    for (VisualComponent* c : controls)
        if (c)
            c->Height = std::max(0, bottom - c->Top);
}

void HookPointer(VisualComponent* panel, std::function<void(int32_t, int32_t)> move,
                 std::function<void(int32_t, int32_t)> doubleClick)
{
    if (!panel)
        return;
    // The callbacks are moved into the handlers, which own them from here on; whatever they
    // capture must live as long as the panel can call them.
    panel->MouseMoveHandler = [move = std::move(move)](VisualComponent*, int32_t x, int32_t y) { move(x, y); };
    panel->DoubleClickHandler = [doubleClick = std::move(doubleClick)](VisualComponent*, int32_t, int32_t x,
                                                                        int32_t y) { doubleClick(x, y); };
}

void HookPaint(std::initializer_list<VisualComponent*> panels, const std::function<void(VisualComponent*)>& paint)
{
    // Each panel's handler holds its own copy of `paint`, so the caller's function need not
    // outlive this call.
    for (VisualComponent* panel : panels)
        if (panel)
            panel->PaintHandler = [paint](VisualComponent* c) { paint(c); };
}

void HookDepthPanel(VisualComponent* panel, std::function<void(VisualComponent*)> paint, bool swallowPress)
{
    if (!panel)
        return;
    if (swallowPress)
        panel->MouseDownHandler = [](VisualComponent*, int32_t, int32_t, int32_t) { };
    panel->PaintHandler = [paint = std::move(paint)](VisualComponent* c) { paint(c); };
}

void HookTradeList(CustomUI& screen, VCListBox* list,
                   std::function<void(VisualComponent*, const VCHandlerArgs&)> drawItem,
                   std::function<void(bool toEnd)> scrollButton)
{
    if (!list)
        return;
    list->DrawItemHandler = [drawItem = std::move(drawItem)](VisualComponent* c, const VCHandlerArgs& args) {
        drawItem(c, args);
    };
    VCScrollBar* bar = list->VScrollBar;
    if (!bar)
        return;
    // Without a callback the arrow buttons keep the handlers they have; the scroll region is
    // registered either way.
    if (scrollButton) {
        if (bar->PlusButton)
            bar->PlusButton->MouseDownHandler = [scrollButton](VisualComponent*, int32_t, int32_t, int32_t) {
                scrollButton(true);
            };
        if (bar->MinusButton)
            bar->MinusButton->MouseDownHandler = [scrollButton](VisualComponent*, int32_t, int32_t, int32_t) {
                scrollButton(false);
            };
    }
    screen.AddScrollRegion(list, bar);
}

void JumpScrollBar(VCScrollBar* bar, bool toEnd)
{
    if (!bar)
        return;
    // Position is set first, so that whatever OnChange triggers reads the new value.
    bar->Position = toEnd ? bar->Max : bar->Min;
    bar->OnChange();
}

void AnchorAtBackground(CustomUI& screen, UICreateContext& context)
{
    // A missing control, or one without a component, leaves the context's anchor as it was.
    if (VCObject* anchor = screen.Controls().FindByName("BgPanel"); anchor && anchor->GetComponent())
        context.anchor = anchor;
}

int32_t ScaleAtOrigin(CustomUI& screen, VisualComponent* background, int32_t width, int32_t height,
                      int32_t& placedX, int32_t& placedY, int32_t* design)
{
    int32_t x = 0, y = 0;
    screen.GetPosition(x, y);
    // A screen already at the origin is left alone; a moved one also has its controls' origin
    // reset, so that scaling starts from 0, 0.
    if (x != 0 || y != 0) {
        screen.SetPosition(0, 0);
        screen.Controls().ResetOrigin();
    }
    placedX = x;
    placedY = y;
    int32_t size[2] = { 0, 0 };
    if (background)
        ParseIntPairPrefix(background->Hint, size);
    screen.ScaleLayout(width, height, size[0], size[1]);
    if (design) {
        design[0] = size[0];
        design[1] = size[1];
    }
    if (!background)
        return height;
    // Set after ScaleLayout, so the background gets exactly the requested size, whatever the
    // scaling made of it.
    background->Width = width;
    background->Height = height;
    return background->Top + background->Height;
}

void ToggleCursor(bool& locked, int32_t& pointerX, int32_t& pointerY, int32_t x, int32_t y,
                  const std::function<void()>& release, const std::function<void()>& locate, bool lockHere)
{
    if (locked) {
        // Cleared before `release` runs, so the callback already finds the cursor unlocked. The
        // pointer's position is not touched on this path.
        locked = false;
        if (release)
            release();
        return;
    }
    // The position and the lock are stored before `locate`, which takes no arguments and can only
    // find them in the caller's state.
    pointerX = x;
    pointerY = y;
    if (lockHere)
        locked = true;
    locate();
}

void FollowPointer(bool locked, int32_t& pointerX, int32_t& pointerY, int32_t x, int32_t y,
                   const std::function<void()>& locate)
{
    if (!locked)
        return;
    pointerX = x;
    pointerY = y;
    locate();
}

// Unlike Take, the flag stays set while the reload runs and is cleared last, so setting it again
// inside `reload` has no lasting effect.
void RunPending(bool& pending, const std::function<void()>& reload)
{
    if (!pending)
        return;
    reload();
    pending = false;
}

bool Due(float& timer, float seconds) { return CountDownToStop(timer, seconds); }

std::string CompactDate(const std::string& dateTime)
{
    if (dateTime.size() < 10)
        return std::string();
    // Characters 4 and 7, the separators, are skipped without being checked, and text after the
    // tenth character is ignored.
    return dateTime.substr(0, 4) + dateTime.substr(5, 2) + dateTime.substr(8, 2);
}

void EmptyViewers(std::initializer_list<VCHTMLViewer*> viewers)
{
    for (VCHTMLViewer* viewer : viewers)
        if (viewer) {
            // Emptying the lines alone is not enough here; the update call follows so that the
            // viewer takes up the empty document.
            viewer->Document.clear();
            viewer->UpdateDocument(false, 0);
        }
}

void SetCaption(VCLabel* label, int32_t textId)
{
    if (label)
        label->Caption = GetText(textId);
}

void AnswerFeed(const UIMessage& message, const std::string& id, const std::function<void()>& largePower,
                const std::function<void()>& depth, bool& handled)
{
    // Without a `largePower` callback the message is left unhandled for the caller. `handled` is
    // only ever set here, never cleared, so an earlier answer stands.
    if (message.id == ViewPageframeUI::MsgLargePowerBuilt && largePower) {
        largePower();
        handled = true;
    } else if (OwnFivePrice(message, id)) {
        depth();
        handled = true;
    }
}

bool MinuteBarsBuilt(const UIMessage& message, EmaCountdown ema5, EmaCountdown ema30, float soon,
                     std::initializer_list<VCLabel*> empty, int32_t noDataText)
{
    // Without bars the countdowns stay as they are and only the texts change.
    if (message.p2 <= 0) {
        SetCaptions(empty, noDataText);
        return false;
    }
    const int64_t newest = message.p1;
    // A newest bar at 600 ends a five-minute period but no thirty-minute one, so only ema5 is
    // started; one at 1800 starts both. An overlay never asked for starts at once, even within a
    // period. The timers are references, so the caller's own countdowns change although the
    // structs are passed by value.
    if (newest % kFiveMinutes == 0 || !ema5.asked)
        ema5.timer = soon;
    if (newest % kThirtyMinutes == 0 || !ema30.asked)
        ema30.timer = soon;
    return true;
}

void RefreshDepth(KlineSideArea& side, const ViewPageframeUI* page)
{
    if (page)
        side.RefreshFivePrice(page->CurrentCode(), false);
}

void ListNewTrades(CustomUI& screen, KlineSideArea& side, ViewPageframeUI& page, bool followEnd)
{
    // The live trades must join the page's store first, or the list refresh would miss them.
    AppendLiveTicks(page);
    side.RefreshTrades(page);
    if (!followEnd || !side.detailListBox || !side.detailListBox->VScrollBar)
        return;
    if (UI_ScrollCtrl* scroll = screen.GetScrollCtrl())
        scroll->SetTarget(side.detailListBox->VScrollBar, false);
}

// Run this before another stock's data arrives, or its depth and trades would be wiped along with
// the old ones.
void ForgetStock(KlineSideArea& side)
{
    side.DropSubscription(true);
    side.depth.Clear();
    side.ClearTrades();
}

void KeepDepthSubscribed(KlineSideArea& side, const std::string& code, const std::function<void()>& refresh)
{
    // With an id already held, Subscribe is not called at all, so repeated calls do no harm. When
    // Subscribe returns false nothing is refreshed, and the next call tries again.
    if (side.FivePriceId().empty() && side.Subscribe(code))
        refresh();
}

bool HoldsDailyBars(GameCenter& center, const std::string& code)
{
    // One lock covers both tests, so the count and the key describe the same set of bars.
    RefMutexLock lock(center.dailyKLine.mutex());
    return center.dailyKLine.Count() > 0 && center.dailyKLine.Key() == code;
}

bool DayBeforeBar(GameCenter* center, const ViewPageframeUI* page, float hlc[3])
{
    // The page is tested first because the date is read through it; an empty trading date would
    // leave nothing to tell today's bar from the day before.
    if (!page || !center || page->TradingDate().empty())
        return false;
    const std::string& tradeDate = page->TradingDate();
    const std::string& code = page->CurrentCode();
    return NewestDayBefore(*center, code, tradeDate, hlc);
}


bool DayBeforePivots(GameCenter* center, const ViewPageframeUI* page, float& ah, float& nh, float& cdp, float& nl,
                     float& al)
{
    // Zeroed before any test, so no failure leaves the levels of another stock or day behind.
    ah = nh = cdp = nl = al = 0;
    float hlc[3] = { 0, 0, 0 };
    if (!DayBeforeBar(center, page, hlc))
        return false;
    float levels[5];
    AnalyseUnlistedChartUI::PivotLevels(hlc[0], hlc[1], hlc[2], levels);
    // The names on the left must keep the order in which PivotLevels fills the array.
    std::tie(ah, nh, cdp, nl, al) = std::tie(levels[0], levels[1], levels[2], levels[3], levels[4]);
    return true;
}

void WidenToPivots(float& high, float& low, float ah, float al)
{
    // The range only grows. With a range of 48 to 52, an AH of 54.5 and an unset AL, the high
    // becomes 54.5 and the low stays 48; without the test against 0, the unset AL would drag the
    // low down to 0.
    if (ah > 0 && ah > high)
        high = ah;
    if (al > 0 && al < low)
        low = al;
}

} // namespace intraday
