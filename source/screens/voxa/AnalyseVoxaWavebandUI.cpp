// The Voxa wave-band screen: controls, layout, show and reset, the per-frame
// update with its request chain (history, EMA, long/short state) and the
// best-five subscription, messages, the window (wheel, scroll bar) and the
// buttons (marker filter, trailing-stop setup, information page).
#include "screens/voxa/AnalyseVoxaWavebandUI.h"

#include "datacenter/GameCenter.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/NydraStompClient.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/induction/InductionStatus.h"
#include "screens/kline/IntradayScreen.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ChoiceDialogs.h"
#include "ui/ControlBinding.h"
#include "ui/UIManager.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kWavebandResetLongShort = 0.3f;
// Goes into the history request and is compared with p2 of the reply, so both ends must use this
// one value or the screen drops its own replies.
constexpr int32_t kWavebandPeriod = 30;
constexpr int32_t kWavebandEmaMessage = 283;
constexpr int32_t kWavebandLongShortMessage = 290;
constexpr int32_t kWavebandFilterStates = 3;
// Closing times are tested as multiples of this, one slot of 1800 seconds.
constexpr int32_t kWavebandBoundary = waveband::kSlotSeconds;

} // namespace

AnalyseVoxaWavebandUI::AnalyseVoxaWavebandUI(ViewPageframeUI* owner)
    : CustomUI("AnalyseVoxaWavebandUI")
    , volumeDocument(std::make_unique<HTMLDocument>())
    , pageFrame(owner)
    , m_side(tradecells::kCellsPerTrade, false)
{
    // The inner lambda captures the step and this by value because the chain keeps it after the
    // constructor has returned. Without a third argument a step leads to the one listed after it.
    auto step = [this](RequestStep s, int32_t reply, size_t next = RequestChain::kFollowing) {
        return RequestChain::Step { reply, [this, s] { return Ask(s); }, next };
    };
    // The history's reply is told apart by its period (ReplyTo).
    requests.SetSteps({
        step(HistoryStep, GameCenter::kMinuteKHistoryMessage),
        step(EmaStep, kWavebandEmaMessage),
        step(LongShortStep, kWavebandLongShortMessage, RequestChain::kNone),
    });
    requests.RetryFailures();
}

// Defined here rather than in the class because deleting volumeDocument through its unique_ptr
// needs the complete HTMLDocument type, which this file includes.
AnalyseVoxaWavebandUI::~AnalyseVoxaWavebandUI() = default;

VisualComponent* AnalyseVoxaWavebandUI::Control(const std::string& name) { return FindControl(*this, name); }

GameCenter* AnalyseVoxaWavebandUI::CurrentCenter() const { return MainFrameUI::DataCenter(); }

float AnalyseVoxaWavebandUI::ChartWidth() const { return m_chartPanel ? float(m_chartPanel->Width) : 0; }

int32_t AnalyseVoxaWavebandUI::WindowStart() const { return m_scrollBar0 ? m_scrollBar0->Position : 0; }

const WavebandBar* AnalyseVoxaWavebandUI::SlotBar(int32_t slot) const
{
    // The sum is made in 64 bits so that a large slot number cannot overflow. With the window at
    // 40 and 60 bars, slot 19 gives the last bar, 59, and slot 20 gives null. Negative sums give
    // null too.
    const int64_t index = int64_t(WindowStart()) + slot;
    return index >= 0 && index < int64_t(bars.size()) ? &bars[size_t(index)] : nullptr;
}

void AnalyseVoxaWavebandUI::OnRelease()
{
    // The volume viewer must not keep showing the document that goes away.
    if (m_description1)
        m_description1->SetDocument(m_description1->OwnDocument(), true);
    m_side.DropSubscription(true);
    bars.clear();
    // This comes after the viewer has gone back to its own document, since the viewer was only
    // lent this one. Reset tests the pointer before it uses it.
    volumeDocument.reset();
}

void AnalyseVoxaWavebandUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    const intraday::ControlBinder bind(*this);
    auto any = [&bind](const std::string& name) { return bind.Any(name); };
    auto button = [&bind](const std::string& name) { return bind.Button(name); };
    auto viewer = [&bind](const std::string& name) { return bind.Viewer(name); };

    using Chart = intraday::ChartControls;
    BindChart(bind, Chart::Background | Chart::kTags | Chart::kTemplates);
    // Its own message box, for the replies' error codes.
    AdoptMessageBox(CMessageBoxUI::Make());
    m_chartPanel = any("ChartPanel");
    m_volumePanel = any("VolumePanel");
    any("TrianglePanel");
    m_seperatePanel = any("SeperatePanel");
    m_seperatePanel1 = any("SeperatePanel1");
    m_fStarButton = button("FStarButton");
    m_hStarButton = button("HStarButton");
    m_emaDotButton = button("EmaDotButton");
    m_yellowDotButton = button("YellowDotButton");
    m_switchButton = dynamic_cast<VCBitButton*>(any("SwitchButton"));
    m_summaryViewer = viewer("SummaryViewer");
    m_setupButton = button("SetupButton");
    m_infoButton = button("InfoButton");
    m_startEdit = any("StartEdit");
    m_endEdit = any("EndEdit");
    m_editLabel = any("EditLabel");
    m_filterPanel = any("FilterPanel");
    m_scrollBar0 = bind.ScrollBar("ScrollBar0");
    m_description0 = viewer("SubDescriptionViewer0");
    m_description1 = viewer("SubDescriptionViewer1");
    // The volume line is painted by the volume panel only.
    if (m_description1)
        m_description1->Hide();
    // "FivePricePanel", its templates ("NoDataLabel2" among them) and
    // "DetailListBox".
    m_side.Bind(*this);
    for (const char* name : { "NoDataLabel1", "NoDataLabel3", "NoDataLabel4", "HighLowButton" })
        any(name);

    // Both panels share the same pointer handlers, so the crosshair can be switched and moved from
    // the price chart or from the volume chart.
    for (VisualComponent* chart : { m_chartPanel, m_volumePanel })
        intraday::HookPointer(
            chart, [this](int32_t x, int32_t y) { OnChartMouseMove(x, y); },
            [this](int32_t x, int32_t y) { OnChartDoubleClick(x, y); });
    intraday::HookPaint({ m_chartPanel }, [this](VisualComponent* panel) { PaintChart(panel); });
    intraday::HookPaint({ m_volumePanel }, [this](VisualComponent* panel) { PaintVolume(panel); });
    if (m_switchButton)
        m_switchButton->ClickHandler = [this](VisualComponent*) { OnSwitchButton(); };
    if (m_setupButton)
        m_setupButton->ClickHandler = [this](VisualComponent*) { OnSetupButton(); };
    if (m_infoButton)
        m_infoButton->ClickHandler = [this](VisualComponent*) { OnInfoButton(); };
    if (m_scrollBar0)
        m_scrollBar0->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnScroll(); };
    intraday::HookDepthPanel(
        m_side.fivePricePanel, [this](VisualComponent* panel) { PaintFivePrice(panel); }, false);
    intraday::HookTradeList(
        *this, m_side.detailListBox,
        [this](VisualComponent* c, const VCHandlerArgs& args) { PaintDetailItem(c, args); },
        [this](bool toEnd) { toEnd ? OnDetailScrollEnd() : OnDetailScrollStart(); });
    // The wheel over either panel zooms the one window that ScrollBar0 describes. Without the
    // scroll bar there is no window to move, so no region is added.
    if (m_scrollBar0) {
        AddWheelRegion(m_chartPanel, m_scrollBar0);
        AddWheelRegion(m_volumePanel, m_scrollBar0);
    }
    intraday::AnchorAtBackground(*this, context);
}

// Stacks the panels from the bottom up: the filter strip goes to the lower edge, and the price and
// volume charts share the height left above it. The bar width and the ranges depend on the new
// panel sizes, so they are computed last.
void AnalyseVoxaWavebandUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    // The layout is scaled at the origin; the screen goes back to where it
    // was placed afterwards.
    const int32_t bottom = intraday::ScaleAtOrigin(*this, m_bgPanel, width, height, m_placedX, m_placedY);
    intraday::StretchToBottom({ m_side.detailListBox }, bottom);
    if (m_filterPanel) {
        m_filterPanel->Top = bottom - m_filterPanel->Height;
        const int32_t editHeight = m_startEdit ? m_startEdit->Height : 0;
        // Centres the edits, their label and the scroll bar by the height of the start edit: in a
        // strip 40 high, an edit 20 high starts 10 below the strip's top.
        const int32_t middle = m_filterPanel->Top + (m_filterPanel->Height - editHeight) / 2;
        // The cast gives the braced list a single element type, which the loop needs to deduce it.
        for (VisualComponent* c : { m_startEdit, m_endEdit, m_editLabel, static_cast<VisualComponent*>(m_scrollBar0) })
            if (c)
                c->Top = middle;
    }
    if (m_chartPanel && m_volumePanel) {
        const int32_t strip = (m_seperatePanel ? m_seperatePanel->Height : 0) + (m_dateLabel ? m_dateLabel->Height : 0);
        const int32_t filterTop = m_filterPanel ? m_filterPanel->Top : bottom;
        // What remains for the two charts after the separator and the date label. With the filter
        // at 600, the chart's top at 50 and a strip of 30 this is 520, so the price chart gets 346
        // and the volume chart 173; integer division leaves one pixel over. The lower limit of 0
        // keeps a very small window from giving negative heights.
        const int32_t free = std::max(0, filterTop - (m_chartPanel->Top + strip));
        m_chartPanel->Height = 2 * free / 3;
        m_volumePanel->Height = free / 3;
        // The date label's height is left free between the price chart and the separator; the
        // volume panel then starts right below the separator.
        const int32_t seperateTop = m_chartPanel->Top + m_chartPanel->Height + (m_dateLabel ? m_dateLabel->Height : 0);
        if (m_seperatePanel)
            m_seperatePanel->Top = seperateTop;
        m_volumePanel->Top = seperateTop + (m_seperatePanel ? m_seperatePanel->Height : 0);
    }
    if (m_seperatePanel1 && m_bgPanel)
        m_seperatePanel1->Height = m_bgPanel->Height;
    // The number of visible bars is kept over a resize and only their width changes. Before the
    // first bars are built the count is 0, and the test avoids dividing by it.
    barWidth = visibleCount > 0 ? ChartWidth() / float(visibleCount) : 0;
    ComputeRanges();
    if (cursorOn)
        ShowCursorLabels();
    EndLayout(*this, m_placedX, m_placedY);
}

// Empties the screen for a new stock or a new show and starts the request chain from its first
// step. With keepPending a description waiting for the next Update is kept, but Update drops it if
// its index lies outside the series by then.
void AnalyseVoxaWavebandUI::Reset(bool keepPending)
{
    cursorOn = false;
    if (!keepPending)
        pendingInfoIndex = -1;
    bars.clear();
    intraday::EmptyViewers({ m_summaryViewer, m_description0 });
    // The volume viewer is emptied twice, once with its current document and once with
    // volumeDocument lent to it, so that no text of the previous stock stays in either. Its own
    // document is set back at the end.
    if (m_description1 && volumeDocument) {
        intraday::EmptyViewers({ m_description1 });
        m_description1->SetDocument(volumeDocument.get(), true);
        intraday::EmptyViewers({ m_description1 });
        m_description1->SetDocument(m_description1->OwnDocument(), true);
    }
    intraday::ForgetStock(m_side);
    browsing = false;
    // Only the history is started here; the EMA and the long/short state follow as the chain moves
    // on.
    requests.Start(HistoryStep);
    // Makes the next Update rebuild the trade list even if no quote message arrives for the new
    // stock.
    detailDirty = true;
}

void AnalyseVoxaWavebandUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible) {
        // A hidden screen holds nothing in the feed pool.
        m_side.DropSubscription(true);
        return;
    }
    // Messages are ignored while the screen is hidden, so each show starts from empty bars and
    // asks for everything again.
    Reset(false);
}

// Sends the request of one step for the stock current at that moment, tagged with the class name.
// Update advances the chain only with a page frame and a nonempty code, which this relies on when
// it reads pageFrame. Without a data center the step reports Ended instead of waiting for a reply.
RequestChain::Outcome AnalyseVoxaWavebandUI::Ask(RequestStep step)
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return RequestChain::Outcome::Ended;
    const std::string code = pageFrame->CurrentCode();
    const std::string tag = ClassName();
    // A request the data center refuses to send (no token yet) is not
    // retried here: the next trigger asks again.
    switch (step) {
    case HistoryStep: center->RequestMinuteKHistory(kWavebandPeriod, code, true, false, tag); break;
    case EmaStep: center->RequestEma30Min(code, false, tag); break;
    case LongShortStep: center->RequestLongShortState(code, false, tag); break;
    }
    return RequestChain::Outcome::Asked;
}

void AnalyseVoxaWavebandUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // Without a stock neither the subscription nor the request chain advances; steps already
    // started wait until a code is there.
    if (pageFrame && !pageFrame->CurrentCode().empty()) {
        intraday::KeepDepthSubscribed(m_side, pageFrame->CurrentCode(), [this] { ReadFivePrice(); });
        requests.Update(seconds);
        // The trades are listed at most once a frame, however many quote
        // messages arrived since the last one.
        if (intraday::Take(detailDirty))
            FillDetailList();
    }
    if (pendingInfoIndex >= 0) {
        // The index may be stale if the series was cleared or became shorter since the selection,
        // so it is checked here and then dropped in either case. The first bar has no predecessor
        // and passes null.
        if (size_t(pendingInfoIndex) < bars.size())
            BuildInfoTexts(bars[size_t(pendingInfoIndex)],
                           pendingInfoIndex > 0 ? &bars[size_t(pendingInfoIndex) - 1] : nullptr);
        pendingInfoIndex = -1;
    }
}

void AnalyseVoxaWavebandUI::OnMessage(UIMessage& message, bool& handled)
{
    // A message that arrives while the screen is hidden does not reach CustomUI either.
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    GameCenter* center = CurrentCenter();
    const std::string tag = ClassName();
    // A reply of the Voxa service to `step`: a 401 asks for its token,
    // another failure is asked again after a while.
    auto goodVoxaReply = [&](size_t step) {
        return induction_status::GoodReply(
            *this, result,
            [&] {
                if (center)
                    center->RequestVoxaToken(tag);
            },
            requests, step);
    };
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown: Reset(true); break;
    case ViewPageframeUI::MsgQuoteRefreshed:
    case ViewPageframeUI::MsgTicksRefreshed:
        detailDirty = true;
        UpdateRealtimeBar();
        RefreshInfo();
        break;
    // Only times that are whole multiples of 1800 count: a p1 of 3600 asks for the history again,
    // 3660 does not. A p2 of 0 or less is ignored.
    case ViewPageframeUI::MsgMinuteBarsBuilt:
        // A new 30-minute bar closed: the history is asked again.
        if (message.p2 > 0 && message.p1 % kWavebandBoundary == 0)
            requests.Arm(HistoryStep);
        break;
    case FeedMessage::kFivePrice:
        // Another symbol's update goes on to the screens that hold it.
        intraday::AnswerFeed(message, m_side.FivePriceId(), nullptr, [this] { ReadFivePrice(); }, handled);
        break;
    case FeedMessage::kFivePriceError: m_side.DropSubscription(false); break;
    // A failed token reply leaves m_historyTokenAsked set, so a later good one still brings the
    // history request back.
    case GameCenter::kDataTokenMessage:
        if (result == 0) {
            induction_status::PostIdle(*this);
            // The history this screen lost to an expired token is asked
            // again with the new one, without waiting for the next bar.
            if (m_historyTokenAsked) {
                m_historyTokenAsked = false;
                requests.Arm(HistoryStep);
            }
        }
        break;
    case GameCenter::kMinuteKHistoryMessage:
        // Replies with another period are not for this chart and must not replace its bars or
        // advance its chain.
        if (message.p2 != kWavebandPeriod)
            break;
        // A refused history is reported neither as failed nor as answered to the chain; the flag
        // set here lets the token reply arm the step again.
        if (result == intraday::kUnauthorised) {
            if (center) {
                m_historyTokenAsked = true;
                center->RequestDataToken(true, tag);
            }
        } else if (result != 0) {
            if (requests.Failed(HistoryStep, result))
                ShowErrorCode(result);
        } else {
            // The bars are built before the chain is told of the reply, so they are in place when
            // the EMA step it leads to is answered.
            BuildBars();
            requests.ReplyTo(HistoryStep, 0);
        }
        break;
    // A new token restarts from the EMA step even if the long/short request was the one refused,
    // and the chain then leads on to that one.
    case GameCenter::kVoxaTokenMessage:
        // The refused Voxa step is asked again with the backoff, its
        // refusal fetching another token; a run of failed fetches is told
        // once.
        if (result == 0)
            requests.Arm(EmaStep);
        else if (requests.TokenFailed(requests.Waiting(LongShortStep) ? LongShortStep : EmaStep))
            ShowErrorCode(result);
        break;
    case kWavebandEmaMessage:
        if (goodVoxaReply(EmaStep)) {
            // The EMA values enter the bars through a full rebuild. With no bars yet there is
            // nothing to rebuild, but the chain still moves on to the long/short state.
            if (!bars.empty())
                BuildBars();
            requests.ReplyTo(EmaStep, 0);
        }
        break;
    case kWavebandLongShortMessage:
        // The reply is checked before the bars, so that an error or a refused token is dealt with
        // even when there are no bars to mark.
        if (goodVoxaReply(LongShortStep) && !bars.empty())
            ComputeMarks();
        break;
    case UIMessageId::DailyReset:
        requests.Start(LongShortStep, kWavebandResetLongShort);
        // While a stock is shown, Update goes on to keep its depth subscribed; the best five are
        // cleared here only when there is no stock.
        m_side.DropSubscription(true);
        if (!pageFrame || pageFrame->CurrentCode().empty())
            m_side.depth.Clear();
        break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

// Zooms by changing the number of visible bars while the right edge of the window stays in place.
// With 100 bars, 60 visible and Position 30, 10 bars lie to the right. A delta of 5 leaves 55
// visible, Max becomes 45 and Position 100 - (10 + 55) = 35, which again leaves 10 to the right.
void AnalyseVoxaWavebandUI::OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float delta)
{
    if (bars.empty() || !m_scrollBar0 || !region)
        return;
    const int32_t n = int32_t(bars.size());
    const int32_t right = n - (visibleCount + m_scrollBar0->Position);
    const int32_t raw = int32_t(float(visibleCount) - delta);
    // A large delta can take the raw count below 0. The count is limited here for the comparison
    // with the series, while the raw value still decides whether the minimum applies.
    visibleCount = std::max(raw, 0);
    if (n < visibleCount)
        visibleCount = n;
    else if (raw < waveband::kMinVisibleSlots)
        visibleCount = waveband::kMinVisibleSlots;
    // The count is at least 1 here, as the series is not empty and the limits above give its size,
    // the minimum or a larger value.
    barWidth = float(region->Width) / float(visibleCount);
    m_scrollBar0->Max = std::max(n - visibleCount, 0);
    // Max is set first because the clamp reads its new value.
    m_scrollBar0->Position = std::clamp(n - (right + visibleCount), 0, m_scrollBar0->Max);
    browsing = true;
    ComputeRanges();
    // After the zoom another bar may lie under the same pixel, so the selection is made again,
    // with the new width and ranges.
    if (cursorOn) {
        pointer[0] = x;
        pointer[1] = y;
        SelectBarAtPointer();
    }
}

void AnalyseVoxaWavebandUI::OnScroll()
{
    if (!m_scrollBar0)
        return;
    // Browsing means that the window is not at the newest bars: with Max 45 a Position of 44 sets
    // it and 45 clears it.
    browsing = m_scrollBar0->Position < m_scrollBar0->Max;
    ComputeRanges();
}

void AnalyseVoxaWavebandUI::OnChartMouseMove(int32_t x, int32_t y)
{
    intraday::FollowPointer(cursorOn, pointer[0], pointer[1], x, y, [this] { SelectBarAtPointer(); });
}

// The two callbacks serve the two directions of the toggle: one gives up browsing and refreshes
// the information, the other selects the bar at the pointer.
void AnalyseVoxaWavebandUI::OnChartDoubleClick(int32_t x, int32_t y)
{
    intraday::ToggleCursor(
        cursorOn, pointer[0], pointer[1], x, y,
        [this] {
            browsing = false;
            // Cleared before RefreshInfo, as otherwise the next Update could still write the
            // description of the bar selected earlier.
            pendingInfoIndex = -1;
            RefreshInfo();
        },
        [this] { SelectBarAtPointer(); }, false);
}

void AnalyseVoxaWavebandUI::OnSwitchButton()
{
    // Steps through 0, 1, 2 and back to 0. The glyph's offset follows from it: with a width UW of
    // 0.25, state 2 starts at 0.5.
    markerFilter = markerFilter < 2 ? markerFilter + 1 : 0;
    // The glyph holds the three states side by side.
    if (m_switchButton)
        m_switchButton->Glyph.U = float(markerFilter) * m_switchButton->Glyph.UW;
}

TrailingStopUI* AnalyseVoxaWavebandUI::GetTrailingStopChild() { return m_trailingStop.Get(); }

void AnalyseVoxaWavebandUI::OnSetupButton()
{
    if (TrailingStopUI* dialog = GetTrailingStopChild())
        dialog->ShowModal(true);
}

void AnalyseVoxaWavebandUI::OnChildClosed(UI* child, int32_t result)
{
    CustomUI::OnChildClosed(child, result);
    // Peek compares without making the dialog, where Get would create it for the closing of some
    // other child. A dialog closed with another result than Ok changes nothing.
    if (!child || child != m_trailingStop.Peek() || result != ResultOk)
        return;
    // The new trailing-stop rate goes into the long/short request; the
    // window keeps its edition and product.
    if (GameCenter* center = CurrentCenter())
        center->ReadProfileFilters();
    // Armed after the profile has been read, so that the request takes the new rate. The history
    // and the EMA requests do not carry it and are not repeated.
    requests.Arm(LongShortStep);
}

void AnalyseVoxaWavebandUI::OnInfoButton()
{
    if (!m_infoButton)
        return;
    // Only web addresses leave the program, and only through the browser.
    const std::string url = m_infoButton->Hint;
    // A search with rfind limited to position 0 tests the start of the text only. It is
    // case-sensitive, so a hint starting with capital HTTP, like an empty one, opens nothing.
    if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0)
        OpenInSystemBrowser(url);
}
