#pragma once

// What the intraday (time-share) chart screens have in common: their shared
// controls and how they are bound, hooked and laid out (at the origin, the
// full-mode chart), the pointer's cursor, the request countdowns, the
// no-data texts, the feed and minute-bar messages, the best five and the
// trade list, the minute copies and their extremes, the legend documents,
// the pivot levels of the day before and the colours. Each screen keeps its
// own rules and data; these take the data. Main thread only.

#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/GLDraw.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/common/Chart2Numbered.h"
#include "screens/common/ChartPointerHooks.h"
#include "screens/common/ChartLineColours.h"
#include "screens/pageframe/PageframeSeries.h"
#include "ui/CustomUI.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

class GameCenter;
class KlineSideArea;
class ViewPageframeUI;

namespace intraday {

// The colours the intraday charts share.
constexpr GLColor kRiseColour = chart_colours::kRise;
constexpr GLColor kFallColour = chart_colours::kFall;
constexpr GLColor kWhiteColour = chart_colours::kWhite;
constexpr GLColor kPriceGridColour { 0.5f, 0.5f, 0.5f, 0.25f };
constexpr GLColor kHourLineColour = chart_colours::kGrid;
constexpr GLColor kCrosshairColour { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1 };
constexpr GLColor kReferenceBoxColour { 46 / 255.0f, 167 / 255.0f, 223 / 255.0f, 1 };
constexpr GLColor kVolumeColour { 16 / 255.0f, 169 / 255.0f, 207 / 255.0f, 1 };
constexpr GLColor kTseLineColour { 230 / 255.0f, 116 / 255.0f, 254 / 255.0f, 1 };
constexpr GLColor kOtcLineColour { 141 / 255.0f, 231 / 255.0f, 251 / 255.0f, 1 };
constexpr GLColor kCumulativeColour { 99 / 255.0f, 205 / 255.0f, 1, 1 };

// The texts over an empty chart: while its data loads, and when there is none.
constexpr int32_t kLoadingText = 87;
constexpr int32_t kNoDataText = 88;
// How many daily bars a chart asks for (its pivot levels come from them).
constexpr int32_t kDailyBars = 999;
// The reply of a request whose token expired.
constexpr int32_t kUnauthorised = 401;
// A countdown that runs out on the next frame.
constexpr float kSoon = 0.001f;

void MakeDocuments(std::unique_ptr<HTMLDocument>* docs, size_t count);
void ClearDocuments(std::unique_ptr<HTMLDocument>* docs, size_t count);
void ReleaseDocuments(std::unique_ptr<HTMLDocument>* docs, size_t count, VCHTMLViewer* shownIn);

// The legend documents a chart lays out and draws, one for each place.
template <size_t N> class LegendDocuments : public std::array<std::unique_ptr<HTMLDocument>, N> {
public:
    LegendDocuments() { MakeDocuments(this->data(), N); }
    // Null for a place out of range (or once released).
    HTMLDocument* At(int32_t i) const { return i >= 0 && size_t(i) < N ? (*this)[size_t(i)].get() : nullptr; }
    // Empties every document.
    void ClearLines() { ClearDocuments(this->data(), N); }
    // The documents go away; the viewer that may show one of them goes back
    // to its own document first.
    void Release(VCHTMLViewer* shownIn) { ReleaseDocuments(this->data(), N, shownIn); }
};

// Looks a screen's controls up by their layout name, the screen made their
// listener; `hide` hides the control found. Any may be missing (null).
class ControlBinder {
public:
    explicit ControlBinder(CustomUI& screen) : m_screen(screen) { }

    VisualComponent* Any(const std::string& name, bool hide = false) const;
    VCLabel* Label(const std::string& name, bool hide = false) const;
    VCButton* Button(const std::string& name, bool hide = false) const;
    VCCheckBox* Box(const std::string& name, bool hide = false) const;
    VCHTMLViewer* Viewer(const std::string& name, bool hide = false) const;
    VCScrollBar* ScrollBar(const std::string& name, bool hide = false) const;

private:
    CustomUI& m_screen;
};

// The controls every intraday chart layout shares, by their layout names,
// and the screen's pointers to them. A screen binds the ones its layout
// has; what it hides at once (ShowControl) or keeps as a stamp the
// painters draw by hand (only the visible flag off) is its own choice.
class ChartControls {
public:
    enum Part : uint32_t {
        Background = 1u << 0,   // "BgPanel"
        XPanel = 1u << 1,       // "XPanel": the time tag's frame
        YPanel = 1u << 2,       // "YPanel": the price tag's frame
        RealTime = 1u << 3,     // "RealTimePanel": the price chart
        Shine = 1u << 4,        // "ShinePanel"
        ShineCentre = 1u << 5,  // "ShineCenterPanel"
        Dots = 1u << 6,         // "DotPanel" and "DotPanel2"
        MainLabel = 1u << 7,    // "MainLabel"
        NumLabel = 1u << 8,     // "NumLabel": the price scale's template
        DateLabel = 1u << 9,    // "DateLabel": the time axis' template
        XLabel = 1u << 10,      // "XLabel"
        YLabel = 1u << 11,      // "YLabel"
        MarkLabel = 1u << 12,   // "MarkLabel": the high and low marks
        Volume = 1u << 13,      // "RealTimeVolumePanel"
        FullButton = 1u << 14,  // "FullButton"
        FullBase = 1u << 15,    // "FullBasePanel"
        FullReal = 1u << 16,    // "FullRealPanel"
        FullVolume = 1u << 17,  // "FullVolumePanel"
        Description = 1u << 18, // "Description"
        LockButton = 1u << 19,  // "LockButton"
        ModeButton = 1u << 20,  // "ModeButton"
        CdpButton = 1u << 21,   // "CdpButton"
        BigBase = 1u << 22,     // "BigBasePanel"
        Big = 1u << 23,         // "BigPanel"
        LargeName = 1u << 24,   // "LargeNameLabel"
        NetFunds = 1u << 25,    // "NetFundsPanel"
        DetailBase = 1u << 26,  // "DetailBasePanel"
    };
    static constexpr uint32_t kAllParts = (1u << 27) - 1;
    // The two tag frames and their texts.
    static constexpr uint32_t kTags = XPanel | YPanel | XLabel | YLabel;
    // The decorations no intraday chart shows as controls.
    static constexpr uint32_t kDecorations = Shine | ShineCentre | Dots | MainLabel;
    // The label templates the painters stamp.
    static constexpr uint32_t kTemplates = NumLabel | DateLabel | MarkLabel;
    // The full-screen chart and its pieces.
    static constexpr uint32_t kFullMode = FullButton | FullBase | FullReal | FullVolume;
    // The money-flow panels and the title over them.
    static constexpr uint32_t kMoneyFlow = BigBase | Big | LargeName | NetFunds;

    // Binds the `parts`; of them, the `hidden` are hidden with ShowControl
    // and the `stamps` only lose their visible flag.
    void BindChart(const ControlBinder& bind, uint32_t parts, uint32_t hidden = 0, uint32_t stamps = 0);

    // Full mode on: the chart, its volume and the money-flow panels hide and
    // the full chart shows, its volume strip on its lowest quarter. Off: the
    // chart and its volume show again, the full chart hides and `showTab`
    // shows the money-flow panel of the chosen tab. Returns the top of the
    // row below the shown chart's time axis (0 without the chart).
    int32_t SwitchFullMode(bool full, const std::function<void()>& showTab);
    // The full chart's base covers the screen; the full chart reaches down
    // to `bottom` less its time axis, the full-mode button's row and
    // `rowsBelow`.
    void FitFullChart(int32_t bottom, int32_t rowsBelow = 0);
    // As ScaleAtOrigin, with one difference: a screen narrower than its
    // height's scale (a page's pane beside a column of its own) is laid out
    // at the height's scale, so the best five and the trades keep the room
    // their columns need, and the price chart gives up the difference, at
    // most half of its width; what lies right of the chart's middle moves
    // over with it. Returns the width the layout was scaled to.
    int32_t ScaleKeepingSide(CustomUI& screen, int32_t width, int32_t height, int32_t& placedX, int32_t& placedY,
                             int32_t* design, int32_t& bottom);
    // The client size is the background's, and the screen goes back to
    // where it was placed before the layout.
    void EndLayout(CustomUI& screen, int32_t placedX, int32_t placedY) const;

protected:
    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_xPanel { nullptr };
    VisualComponent* m_yPanel { nullptr };
    VisualComponent* m_realTimePanel { nullptr };
    VisualComponent* m_shinePanel { nullptr };
    VisualComponent* m_shineCenterPanel { nullptr };
    VCLabel* m_numLabel { nullptr };
    VCLabel* m_dateLabel { nullptr };
    VCLabel* m_xLabel { nullptr };
    VCLabel* m_yLabel { nullptr };
    VCLabel* m_markLabel { nullptr };
    VisualComponent* m_realTimeVolumePanel { nullptr };
    VCButton* m_fullButton { nullptr };
    VisualComponent* m_fullBasePanel { nullptr };
    VisualComponent* m_fullRealPanel { nullptr };
    VisualComponent* m_fullVolumePanel { nullptr };
    VCHTMLViewer* m_description { nullptr };
    VCButton* m_lockButton { nullptr };
    VCButton* m_modeButton { nullptr };
    VCButton* m_cdpButton { nullptr };
    VisualComponent* m_bigBasePanel { nullptr };
    VisualComponent* m_bigPanel { nullptr };
    VCHTMLViewer* m_largeNameLabel { nullptr };
    VisualComponent* m_netFundsPanel { nullptr };
    VisualComponent* m_detailBasePanel { nullptr };
};

// A numbered control name: "FuncButton%d" with 2 gives "FuncButton2".
using chart_names::Numbered;

// The pointer over a chart panel: moves and double clicks in panel
// coordinates. A null panel is passed over.
void HookPointer(VisualComponent* panel, std::function<void(int32_t, int32_t)> move,
                 std::function<void(int32_t, int32_t)> doubleClick);

// The painter of each panel there is.
void HookPaint(std::initializer_list<VisualComponent*> panels, const std::function<void(VisualComponent*)>& paint);

// The best-five panel's painter; `swallowPress` keeps a press on it from
// reaching the controls below.
void HookDepthPanel(VisualComponent* panel, std::function<void(VisualComponent*)> paint, bool swallowPress = true);

// The trade list's cell painter, its scroll bar as the screen's drag-scroll
// region and, with `scrollButton`, its arrow buttons (true for the one
// towards the end). A null list is passed over.
void HookTradeList(CustomUI& screen, VCListBox* list,
                   std::function<void(VisualComponent*, const VCHandlerArgs&)> drawItem,
                   std::function<void(bool toEnd)> scrollButton = nullptr);

// The bar moves to its end (`toEnd`) or its start and says so.
void JumpScrollBar(VCScrollBar* bar, bool toEnd);

// Each control there is reaches down to `bottom`.
void StretchToBottom(std::initializer_list<VisualComponent*> controls, int32_t bottom);

// "BgPanel" anchors the screen when the layout has it.
void AnchorAtBackground(CustomUI& screen, UICreateContext& context);

// The layout is scaled at the origin: the screen's position goes to
// placedX / placedY (OnResize puts it back there afterwards), the layout is
// scaled to width x height against the design size in the background's hint
// (written to `design` when given) and the background covers the screen.
// Returns the background's bottom (`height` without one).
int32_t ScaleAtOrigin(CustomUI& screen, VisualComponent* background, int32_t width, int32_t height,
                      int32_t& placedX, int32_t& placedY, int32_t* design = nullptr);

// A double click on a chart: a locked cursor lets go (`locked` false, then
// `release`); else the pointer goes to pointerX / pointerY, the cursor is
// locked when `lockHere` says so, and `locate` finds what lies under it.
void ToggleCursor(bool& locked, int32_t& pointerX, int32_t& pointerY, int32_t x, int32_t y,
                  const std::function<void()>& release, const std::function<void()>& locate, bool lockHere = true);
// A move over a chart takes a locked cursor along.
void FollowPointer(bool locked, int32_t& pointerX, int32_t& pointerY, int32_t x, int32_t y,
                   const std::function<void()>& locate);

// A flag a frame works off: true once when it was set (and clears it).
inline bool Take(bool& flag)
{
    const bool set = flag;
    flag = false;
    return set;
}
// A reload a frame works off: with the flag set, `reload` runs and the flag
// clears after it.
void RunPending(bool& pending, const std::function<void()>& reload);

// A running countdown: true once, when it reaches 0 or below.
bool Due(float& timer, float seconds);

// YYYYMMDD of a "YYYY/MM/DD ..." text; empty when it is too short.
std::string CompactDate(const std::string& dateTime);

// Each viewer there is shows nothing.
void EmptyViewers(std::initializer_list<VCHTMLViewer*> viewers);

// The text `textId` on each label there is.
template <typename Labels> void SetCaptions(const Labels& labels, int32_t textId);
void SetCaption(VCLabel* label, int32_t textId);

// The page's new big-order minutes (`largePower`) and an update of the
// five-price subscription `id` (`depth`), as every intraday chart answers
// them; `handled` is set when the message was so answered.
void AnswerFeed(const UIMessage& message, const std::string& id, const std::function<void()>& largePower,
                const std::function<void()>& depth, bool& handled);

// The page built its minute bars (p2 of them, the newest at p1 seconds
// after 09:00). With bars, an EMA overlay whose period ends with the newest
// bar, or that was never asked, is asked `soon`; without, the `empty`
// labels show the text `noDataText`. True when there are bars.
struct EmaCountdown {
    float& timer;
    bool asked;
};
bool MinuteBarsBuilt(const UIMessage& message, EmaCountdown ema5, EmaCountdown ema30, float soon,
                     std::initializer_list<VCLabel*> empty, int32_t noDataText);

// The best five of the page's stock as the feed holds them.
void RefreshDepth(KlineSideArea& side, const ViewPageframeUI* page);

// The trades the page's quote store added since the last call go to the
// trade list; with `followEnd` the screen's drag scrolling follows the
// list's scroll bar.
void ListNewTrades(CustomUI& screen, KlineSideArea& side, ViewPageframeUI& page, bool followEnd);

// Another stock (or none): the best five go back to the feed pool, and the
// depth and the trades of the stock before are cleared.
void ForgetStock(KlineSideArea& side);

// The page's stock on the best-five feed while it is not: `refresh` takes
// the depth when the subscription was just made.
void KeepDepthSubscribed(KlineSideArea& side, const std::string& code, const std::function<void()>& refresh);

// True when the data center holds daily bars of `code`.
bool HoldsDailyBars(GameCenter& center, const std::string& code);

// High, low and close of the last day before the page's trading day: the
// newest daily bar of the page's stock, or the one before it when the
// newest is the trading day's own. False, with `hlc` untouched, without a
// page, a data center or a trading day, when the bars are another stock's
// or there is no such day.
bool DayBeforeBar(GameCenter* center, const ViewPageframeUI* page, float hlc[3]);
// The five CDP pivot levels (AH, NH, CDP, NL, AL) of that day; all 0 and
// false without it.
bool DayBeforePivots(GameCenter* center, const ViewPageframeUI* page, float& ah, float& nh, float& cdp, float& nl,
                     float& al);
// A price range widened to the outer pivot levels that are set.
void WidenToPivots(float& high, float& low, float ah, float al);

// The page's minute bars as a chart's own minutes: the prices are copied
// here, the rest by `copy` (bar, minute, running volume total), which keeps
// the screen's own rules for the volume.
// `price` (when given) screens each price on the way.
template <typename Minute, typename Copy, typename Price>
void LoadMinutes(const std::vector<PageframeMinuteBar>& bars, std::vector<Minute>& minutes, Copy copy, Price price)
{
    minutes.clear();
    minutes.reserve(bars.size());
    int64_t total = 0;
    for (const PageframeMinuteBar& bar : bars) {
        Minute m;
        std::tie(m.open, m.close, m.high, m.low) =
            std::make_tuple(price(bar.open), price(bar.close), price(bar.high), price(bar.low));
        copy(bar, m, total);
        minutes.push_back(std::move(m));
    }
}
template <typename Minute, typename Copy>
void LoadMinutes(const std::vector<PageframeMinuteBar>& bars, std::vector<Minute>& minutes, Copy copy)
{
    LoadMinutes(bars, minutes, copy, [](float v) { return v; });
}
// A price that is no number counts as none (0).
inline float FiniteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }

// The largest volume and the minutes of the highest high and the lowest low
// (the first of equals) over the series and, when there is one, the
// running minute after it (index series.size()).
struct Extremes {
    int64_t largestVolume { 0 };
    float high { 0 };
    float low { 0 };
    int32_t highIndex { 0 };
    int32_t lowIndex { 0 };
};
template <typename Minute>
Extremes ScanExtremes(const std::vector<Minute>& series, const Minute* running, float noLowYet)
{
    Extremes e;
    e.low = noLowYet;
    const size_t count = series.size() + (running ? 1 : 0);
    for (size_t i = 0; i < count; ++i) {
        const Minute& m = i < series.size() ? series[i] : *running;
        e.largestVolume = std::max<int64_t>(e.largestVolume, m.volume);
        if (m.high > e.high) {
            e.high = m.high;
            e.highIndex = int32_t(i);
        }
        if (m.low < e.low) {
            e.low = m.low;
            e.lowIndex = int32_t(i);
        }
    }
    return e;
}

template <typename Labels> void SetCaptions(const Labels& labels, int32_t textId)
{
    for (VCLabel* label : labels)
        SetCaption(label, textId);
}

} // namespace intraday
