// The price-volume page: controls, layout, showing, the period buttons and
// their one request, the per-frame update, pointer input and messages.
#include "screens/analysis/AnalysePriceUI.h"

#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/kline/IntradayScreen.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/DetachedWindowFit.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>

namespace {

// Runs the price-volume page: the chosen period, the request for past volumes, the hint, the
// crosshair and the refresh of the chart. Choosing a period uses the lists already held for the
// stock or asks for them, and the reply builds the history levels. Quote and tick messages just
// set a flag, and Update rebuilds on a later frame, so several messages cost one rebuild. Pointer
// handlers likewise note a bin whose hint Update then shows. Bin and minute indexes hold for the
// current data alone, so a change of stock clears them.
constexpr int32_t kPriceLoadingText = 87;
constexpr int32_t kPriceNoDataText = 88;
constexpr int32_t kPriceTagText = 9;
constexpr int32_t kPriceUnauthorised = 401;
constexpr float kSecondsPerMinute = 60.0f;
constexpr size_t kMinuteTextStart = 11; // "YYYY/MM/DD hh:mm": hh:mm
constexpr size_t kMinuteTextLength = 5;

// "2024/05/20 09:31" gives "09:31". Shorter text gives an empty string, as substr throws when the
// start lies past the end.
std::string MinuteText(const std::string& dateTime)
{
    return dateTime.size() > kMinuteTextStart ? dateTime.substr(kMinuteTextStart, kMinuteTextLength) : std::string();
}

} // namespace

AnalysePriceUI::AnalysePriceUI(ViewPageframeUI* owner) : CustomUI("AnalysePriceUI"), m_owner(owner)
{
    // The step reads the stock and period when it runs, not when the chain is built, so a retry
    // asks for what is shown by then. With no stock, or with period 0, the chain ends without
    // asking.
    m_sumsAsk.SetSteps({ { GameCenter::kPriceVolumeSumsMessage,
                           [this] {
                               GameCenter* center = CurrentCenter();
                               if (!center || !m_owner || m_owner->CurrentCode().empty() || m_period == 0 ||
                                   !center->RequestPriceVolumeSums(m_owner->CurrentCode(), true, ClassName()))
                                   return RequestChain::Outcome::Ended;
                               return RequestChain::Outcome::Asked;
                           },
                           RequestChain::kNone } });
    m_sumsAsk.RetryFailures();
}

AnalysePriceUI::~AnalysePriceUI() = default;

VisualComponent* AnalysePriceUI::Control(const std::string& name) { return FindControl(*this, name); }

GameCenter* AnalysePriceUI::CurrentCenter() const { return screen_kit::WindowCenter(); }

// Controls are looked up by name, and a missing one or one of another type is left null, which is
// why later methods test each pointer before use.
void AnalysePriceUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    auto bind = [this](const char* name) { return BindControl(*this, name); };
    auto text = [&bind](const char* name) { return dynamic_cast<VCLabel*>(bind(name)); };
    m_bgPanel = bind("BgPanel");
    m_itemListPanel = bind("ItemListPanel");
    m_chartPanel = bind("ChartPanel");
    m_xPanel = bind("XPanel");
    m_xLabel = text("XLabel");
    m_yPanel = bind("YPanel");
    m_yLabel = text("YLabel");
    m_timeLabel = text("TimeLabel");
    m_noDataLabel = text("NoDataLabel");
    for (int32_t k = 0; k < kPeriods; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "DateTimeButton%d", int(k));
        m_periodButtons[k] = dynamic_cast<VCButton*>(bind(name));
        // All the buttons share one handler. SelectPeriod finds the index by comparing pointers,
        // and that index is the period.
        if (m_periodButtons[k])
            m_periodButtons[k]->ClickHandler = [this](VisualComponent* button) { SelectPeriod(button); };
    }
    m_description = dynamic_cast<VCHTMLViewer*>(bind("Description"));
    m_hintViewer = dynamic_cast<VCHTMLViewer*>(bind("HintViewer"));
    m_detailBasePanel = bind("DetailBasePanel");
    m_detailList = dynamic_cast<VCListBox*>(bind("DetailListBox"));
    m_distribList = dynamic_cast<VCListBox*>(bind("DistribListBox"));
    m_scrollBar = dynamic_cast<VCScrollBar*>(bind("ScrollBar"));
    ShowControl(m_noDataLabel, false);

    if (m_chartPanel) {
        // These handlers get positions relative to the chart, so HoverAt adds the panel's origin
        // before it looks for a bin.
        m_chartPanel->MouseMoveHandler = [this](VisualComponent*, int32_t x, int32_t y) { OnChartMouseMove(x, y); };
        m_chartPanel->MouseEnterHandler = [this](VisualComponent*) { OnChartMouseEnter(); };
        m_chartPanel->MouseLeaveHandler = [this](VisualComponent*) { OnChartMouseLeave(); };
        m_chartPanel->DoubleClickHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnChartDoubleClick(x, y);
        };
        m_chartPanel->PaintHandler = [this](VisualComponent* panel) { PaintChart(panel); };
    }
    if (m_detailList) {
        m_detailList->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& args) { PaintDetailCell(c, args); };
        // The two bar buttons are set to jump to the ends of the list.
        if (VCScrollBar* bar = m_detailList->VScrollBar) {
            if (bar->PlusButton)
                bar->PlusButton->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) {
                    OnDetailScrollEnd();
                };
            if (bar->MinusButton)
                bar->MinusButton->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) {
                    OnDetailScrollTop();
                };
        }
    }
    if (m_distribList)
        m_distribList->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& args) {
            PaintDistribCell(c, args);
        };
    if (VCObject* bg = Controls().FindByName("BgPanel"); bg && bg->GetComponent())
        context.anchor = bg;
    if (m_distribList && m_distribList->VScrollBar)
        AddScrollRegion(m_distribList, m_distribList->VScrollBar);
    if (m_detailList && m_detailList->VScrollBar)
        AddScrollRegion(m_detailList, m_detailList->VScrollBar);
}

void AnalysePriceUI::OnDetailScrollEnd()
{
    if (m_detailList && m_detailList->VScrollBar)
        m_detailList->VScrollBar->Position = m_detailList->VScrollBar->Max;
}

void AnalysePriceUI::OnDetailScrollTop()
{
    if (m_detailList && m_detailList->VScrollBar)
        m_detailList->VScrollBar->Position = 0;
}

// Stretches the lists and the chart down to the page's lower edge. With that edge at 600, a chart
// at 100 and a time label 20 high, the chart becomes 480. A control that starts below the edge
// gets 0, not a negative height.
void AnalysePriceUI::LayOutHeights()
{
    if (!m_bgPanel)
        return;
    const int32_t bottom = m_bgPanel->Top + m_bgPanel->Height;
    // The cast gives all three entries one pointer type, without which the list does not compile.
    for (VisualComponent* c : { m_itemListPanel, m_detailBasePanel, static_cast<VisualComponent*>(m_detailList) })
        if (c)
            c->Height = std::max(0, bottom - c->Top);
    if (m_chartPanel) {
        m_chartPanel->Height = std::max(0, bottom - m_chartPanel->Top - (m_timeLabel ? m_timeLabel->Height : 0));
        if (m_noDataLabel)
            m_noDataLabel->Height = m_chartPanel->Height;
    }
}

void AnalysePriceUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    // The order matters: the heights are measured from the fitted background, and Rebuild needs
    // the chart's new height.
    FitPageToArea(*this, m_bgPanel, width, height);
    LayOutHeights();
    Rebuild();
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
}

void AnalysePriceUI::SetNoDataText(int32_t text)
{
    if (m_noDataLabel)
        m_noDataLabel->Caption = GetText(text);
}

// Drops everything that belongs to the stock before, including a pending wait for a token. The
// chosen period is left alone, so it carries over to the next stock.
void AnalysePriceUI::ResetForStock()
{
    ClearHistoryLevels();
    ClearBins();
    ShowMinuteQuote(nullptr, 0);
    m_priceLine.clear();
    m_trades.Clear();
    m_tradesCode.clear();
    if (m_detailList) {
        m_detailList->Items.clear();
        m_detailList->LayoutDirty = true;
    }
    if (m_distribList) {
        m_distribList->Items.clear();
        m_distribList->LayoutDirty = true;
    }
    m_crosshairOn = false;
    m_selectedMinute = -1;
    m_crossX = m_crossY = -1;
    m_tokenAsked = false;
}

void AnalysePriceUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible)
        return;
    LayOutHeights();
    m_rebuild = false;
    // Makes Update pass over its first frame after the page is shown. A rebuild asked for
    // meanwhile stays flagged for the next frame.
    m_firstFrame = false;
    m_pointerInside = false;
    ResetForStock();
    ShowControl(m_hintViewer, false);
    // Must follow ResetForStock, which would clear the history levels built here. It also sets the
    // rebuild flag again.
    SelectPeriod(m_periodButtons[m_period]);
    const bool noStock = !m_owner || m_owner->CurrentCode().empty();
    SetNoDataText(noStock || (m_owner && m_owner->QuoteFrozen()) ? kPriceNoDataText : kPriceLoadingText);
}

// One filled list under the current code is enough. An empty list does not count, even if its key
// matches.
bool AnalysePriceUI::ListsHeldForCode() const
{
    GameCenter* center = CurrentCenter();
    if (!center || !m_owner)
        return false;
    // Only the first three windows are looked at: one reply fills all seven.
    for (int32_t i = 0; i < 3; ++i) {
        const RecordList<GameCenter::PriceVolume>& list = center->priceVolumeSums[i];
        RefMutexLock lock(list.mutex());
        if (list.Records().size() > 0 && list.Key() == m_owner->CurrentCode())
            return true;
    }
    return false;
}

void AnalysePriceUI::RequestSums() { m_sumsAsk.Start(); }

// Works the buttons as a group: the one pressed goes down and the rest come up. A null button
// raises them all and leaves the period as it was.
void AnalysePriceUI::SelectPeriod(VisualComponent* button)
{
    // The index refers to the bins of the former period.
    m_hovered = -1;
    for (int32_t k = 0; k < kPeriods; ++k) {
        if (!m_periodButtons[k])
            continue;
        const bool pressed = button && m_periodButtons[k] == button;
        if (pressed)
            m_period = k;
        m_periodButtons[k]->Down = pressed;
    }
    // Period 0 needs no history. For the others the levels are built at once from what is held,
    // and again when the reply arrives.
    if (m_period > 0) {
        if (m_owner && !m_owner->CurrentCode().empty() && !ListsHeldForCode())
            RequestSums();
        BuildHistoryLevels();
    }
    m_rebuild = true;
}

// Puts the hint at the end of the chart away from its bin so that it does not cover it. In a chart
// 400 high, a bin at 250 puts it at the top and one at 150 at the bottom.
void AnalysePriceUI::ShowHint(const PriceLevelBin& bin)
{
    if (!m_hintViewer || !m_chartPanel)
        return;
    m_hintViewer->Top = bin.y > float(m_chartPanel->Height / 2)
                            ? m_chartPanel->Top
                            : m_chartPanel->Top + m_chartPanel->Height - m_hintViewer->Height;
    m_hintViewer->Document.clear();
    for (std::string& line : HintLines(bin))
        m_hintViewer->Document.push_back(std::move(line));
    m_hintViewer->UpdateDocument(false, 0);
    ShowControl(m_hintViewer, true);
}

void AnalysePriceUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // Runs before the first-frame check, so the request chain is kept going on that frame too.
    m_sumsAsk.Update(seconds);
    if (!m_firstFrame) {
        m_firstFrame = true;
        return;
    }
    if (m_rebuild) {
        Rebuild();
        m_rebuild = false;
        // The rebuild may have moved the bins under a resting pointer, so the last hover position
        // is looked up again.
        if (m_pointerInside && m_chartPanel) {
            const int32_t at = BinAt(m_chartPanel->Left + m_hoverX, m_chartPanel->Top + m_hoverY);
            if (at >= 0 && int64_t(m_bins[size_t(at)].todayVolume) + m_bins[size_t(at)].historyVolume > 0)
                m_hovered = m_hintBin = at;
        }
    }
    // The request for a hint is used once and reset. The upper limit matters because the bins may
    // have been cleared since it was set.
    if (m_hintBin >= 0 && m_hintBin < int32_t(m_bins.size())) {
        ShowHint(m_bins[size_t(m_hintBin)]);
        m_hintBin = -1;
    }
}

// Takes page coordinates and returns -1 outside the chart's width or where no bin lies.
int32_t AnalysePriceUI::BinAt(int32_t x, int32_t y) const
{
    if (!m_chartPanel || x <= m_chartPanel->Left || x >= m_chartPanel->Left + m_chartPanel->Width)
        return -1;
    // Scrolling moves the bins up. With the chart at 100, a scroll position of 30 and a bin at 50
    // that is 20 high, the bin covers 121 to 139, both edges being left out.
    const float offset = float(m_chartPanel->Top) - float(m_scrollBar ? m_scrollBar->Position : 0);
    for (size_t i = 0; i < m_bins.size(); ++i) {
        const float top = offset + m_bins[i].y;
        if (float(y) > top && float(y) < top + m_bins[i].height)
            return int32_t(i);
    }
    return -1;
}

void AnalysePriceUI::OnChartMouseEnter() { m_pointerInside = true; }

void AnalysePriceUI::OnChartMouseLeave()
{
    m_pointerInside = false;
    m_hovered = -1;
    ShowControl(m_hintViewer, false);
}

// Notes the bin and leaves the showing to Update, so many moves within a frame lay out one hint.
// The position is kept for the lookup after a rebuild.
void AnalysePriceUI::HoverAt(int32_t x, int32_t y)
{
    if (!m_chartPanel)
        return;
    const int32_t at = BinAt(m_chartPanel->Left + x, m_chartPanel->Top + y);
    // A level without volume keeps the hint that is up.
    if (at < 0 || int64_t(m_bins[size_t(at)].todayVolume) + m_bins[size_t(at)].historyVolume <= 0)
        return;
    m_hovered = m_hintBin = at;
    m_hoverX = x;
    m_hoverY = y;
}

void AnalysePriceUI::OnChartMouseMove(int32_t x, int32_t y)
{
    // The hint needs the pointer to be inside the chart, while the crosshair is told of each move.
    if (m_pointerInside)
        HoverAt(x, y);
    intraday::FollowPointer(m_crosshairOn, m_pointerX, m_pointerY, x, y, [this] { TrackCrosshair(); });
}

void AnalysePriceUI::OnChartDoubleClick(int32_t x, int32_t y)
{
    // The crosshair locks where it finds a price.
    intraday::ToggleCursor(m_crosshairOn, m_pointerX, m_pointerY, x, y, nullptr, [this] { TrackCrosshair(); }, false);
}

// Finds the minute whose column holds the pointer. It stops at the first column past the pointer,
// so the minutes must run in rising order.
void AnalysePriceUI::TrackCrosshair()
{
    if (m_priceLine.empty() || !m_chartPanel)
        return;
    const float s = float(m_chartPanel->Width) / kDaySeconds;
    // Half a minute's width in pixels. At 0.05 pixels a second it is 1.5, so the minute at 600
    // seconds covers about 28.5 to 31.5.
    const float half = kSecondsPerMinute * s * 0.5f;
    int32_t chosen = -1;
    for (size_t i = 0; i < m_priceLine.size(); ++i) {
        const float px = (float(m_priceLine[i].seconds) + 0.005f) * s;
        if (px - half < float(m_pointerX) && float(m_pointerX) < px + half) {
            chosen = int32_t(i);
            break;
        }
        if (px - half > float(m_pointerX)) {
            // The pointer is in a gap between minutes and takes the earlier one, or the first
            // minute if it stands before them all.
            chosen = i == 0 ? 0 : int32_t(i) - 1;
            break;
        }
    }
    // Past the last minute nothing is chosen, and the crosshair stays as it was.
    if (chosen < 0)
        return;
    SetCrosshairMinute(chosen);
    m_crosshairOn = true;
}

// Moves the crosshair to one minute and brings both labels and the quote in line with it. An index
// outside the line changes nothing.
void AnalysePriceUI::SetCrosshairMinute(int32_t index)
{
    if (index < 0 || index >= int32_t(m_priceLine.size()) || !m_chartPanel)
        return;
    const PriceLineMinute& minute = m_priceLine[size_t(index)];
    m_selectedMinute = index;
    m_crossX = int32_t((float(minute.seconds) + 0.5f) * float(m_chartPanel->Width) / kDaySeconds);
    // The bottom price belongs at the top of the last bin, so that bin's height is taken off the
    // scale. With prices from 110 to 100, a height of 420 and a last bin of 20, a close of 105
    // lies at 5 * 400 / 10 = 200.
    const float span = m_topPrice - m_bottomPrice;
    // One bin: no span, the line stays on the top.
    m_crossY = span != 0
                   ? int32_t((m_topPrice - minute.close) * (float(m_chartPanel->Height) - m_lastBinHeight) / span)
                   : 0;
    if (m_yLabel)
        m_yLabel->Caption = GetText(kPriceTagText, double(minute.close));
    if (m_xLabel)
        m_xLabel->Caption = MinuteText(minute.dateTime);
    ShowMinuteQuote(&minute, m_referencePrice);
}

// A hidden page takes no messages, since OnShow starts afresh when it comes back.
void AnalysePriceUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown: {
        // Comes before SelectPeriod, which then presses the same period again for the new stock
        // and asks for its sums if they are not held.
        ResetForStock();
        SelectPeriod(m_periodButtons[m_period]);
        const bool noStock = !m_owner || m_owner->CurrentCode().empty();
        SetNoDataText(noStock ? kPriceNoDataText : kPriceLoadingText);
        break;
    }
    case ViewPageframeUI::MsgQuoteRefreshed:
    case ViewPageframeUI::MsgTicksRefreshed: m_rebuild = true; break;
    case ViewPageframeUI::MsgQuoteFrozen: SetNoDataText(kPriceNoDataText); break;
    case GameCenter::kPriceVolumeSumsMessage: {
        const int32_t result = int32_t(message.p1);
        if (result == 0) {
            m_sumsAsk.ReplyTo(0, 0);
            BuildHistoryLevels();
        } else if (result == kPriceUnauthorised) {
            // The fresh token asks again.
            m_sumsAsk.Refused(0);
            if (GameCenter* center = CurrentCenter()) {
                // Marks the token as asked for by this page, so that the token message can tell
                // this wait from a token fetched for other reasons.
                m_tokenAsked = true;
                center->RequestDataToken(true, std::string());
            }
        } else {
            // Told once a run of failures; what the chart holds stays.
            if (m_sumsAsk.Waiting(0) && m_sumsAsk.Failed(0, result))
                ShowErrorCode(result);
            SetNoDataText(kPriceNoDataText);
        }
        handled = true;
        break;
    }
    case GameCenter::kDataTokenMessage:
        if (message.p1 == 0 && m_tokenAsked) {
            m_tokenAsked = false;
            // Checked again because the period may have gone back to 0, or the lists may have been
            // filled, while the token was on its way.
            if (m_period > 0 && !ListsHeldForCode())
                RequestSums();
        }
        break;
    default: break;
    }
    // The volume reply is marked as handled and ends here. The other messages go on to the base
    // class, including those acted on above, unless they came in already handled.
    if (!handled)
        CustomUI::OnMessage(message, handled);
}
