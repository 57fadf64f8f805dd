// The stock tile's screen: controls, the period and indicator lists, the
// subscription and the per-mode requests, the store's messages and the
// name links.
#include "screens/techchart/ViewUnitUI.h"

#include "chart/StockInfo.h"
#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStock.h"
#include "net/LumenfallStockStomp.h"
#include "net/NydraStompClient.h"
#include "net/RealtimeStockStore.h"
#include "screens/common/ChartControlTable.h"
#include "screens/common/ChartPaintHooks.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/stockchart/StockChartControls.h"
#include "screens/stockchart/StockChartFeed.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"
#include "ui/UIManager.h"
#include "ui/UIMessage.h"

#include <cstdio>

namespace {

// Drives one stock tile by polling from frame updates and reacting to messages. Update subscribes
// the stock first and only then lets the request chain count down; the chain's steps ask the data
// center for bars of the shown mode. Replies return through OnMessage, which mostly just raises
// m_needsRebuild, and the next Update rebuilds the series from the store. An empty
// m_subscriptionId is the shared signal to subscribe again, so hiding, changing the stock and a
// stock error all clear it. Choosing a mode starts the cycle anew with an empty series.
constexpr int32_t kTileUnauthorized = 401;
constexpr int32_t kTilePollFromHour = 9;
constexpr int32_t kTilePollToHour = 13;
constexpr int32_t kTilePollToMinute = 31;
constexpr size_t kTileShortestLink = 3;

// "YYYY/MM/DD ..." as eight digits.
std::string TileEightDigits(const std::string& dateTime)
{
    // The length check guards the substr calls below, which throw when the start lies past the
    // end. "2024/03/05 09:01" gives "20240305"; a shorter text gives an empty string.
    if (dateTime.size() < 10)
        return std::string();
    return dateTime.substr(0, 4) + dateTime.substr(5, 2) + dateTime.substr(8, 2);
}

} // namespace

ViewUnitUI::ViewUnitUI() : CustomUI("ViewUnitUI")
{
    using Outcome = RequestChain::Outcome;
    // A step's place in this list is its index in the chain: 0 to 7 are the date modes and 8 is
    // the funds step. Arm, Failed and the other calls address steps by that number, so a new step
    // must not be put in between.
    std::vector<RequestChain::Step> steps;
    for (int32_t mode = 0; mode < kDateModes; ++mode)
        steps.push_back({ 0,
                          [this, mode] {
                              // All modes are armed together, so the mode is compared when the
                              // step runs, not when it is armed; the steps of the hidden modes end
                              // here without a request.
                              if (mode != m_dateMode)
                                  return Outcome::Ended;
                              const Outcome outcome = AskModeBars(mode);
                              // The next poll is armed whatever AskModeBars returned. Outside the
                              // session nothing is armed here, and the mode rests until
                              // ResetCountdowns arms it again.
                              if (mode <= Minute60 && IsNowAtOrAfter(kTilePollFromHour, 0) &&
                                  IsNowAtOrBefore(kTilePollToHour, kTilePollToMinute))
                                  m_asks.Arm(size_t(mode), kMinutePoll);
                              return outcome;
                          },
                          RequestChain::kNone });
    steps.push_back({ 0,
                      [this] {
                          GameCenter* center = CurrentCenter();
                          // The requested date range is taken from the first and last bar, so
                          // without bars there is nothing to ask for. The m_bars check also keeps
                          // front() and back() defined.
                          if (m_dateMode != Minute1 || m_bars.empty() || !center || !m_stock)
                              return Outcome::Ended;
                          center->RequestSellBuyMinutes(TileEightDigits(m_bars.front().dateText2),
                                                        TileEightDigits(m_bars.back().dateText2), m_stock->code,
                                                        false, true, ClassName());
                          return Outcome::Asked;
                      },
                      RequestChain::kNone });
    m_asks.SetSteps(std::move(steps));
    m_asks.RetryFailures();
}

ViewUnitUI::~ViewUnitUI() = default;

GameCenter* ViewUnitUI::CurrentCenter() const { return StockChartFeed::CurrentCenter(); }

int32_t ViewUnitUI::ScrollPosition() const
{
    return m_scrollBar ? std::max<int32_t>(0, m_scrollBar->Position) : 0;
}

void ViewUnitUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);

    // A control may be absent after binding, so the code below and the handlers test each pointer
    // before using it.
    BindNamedControls<VisualComponent>(*this, {
        { &m_bgPanel, "BgPanel" }, { &m_minPanel, "MinPanel" }, { &m_trianglePanel, "TrianglePanel" },
    });
    BindNamedControls<VCScrollBar>(*this, { { &m_scrollBar, "ScrollBar" } });
    for (int32_t i = 0; i < 7; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "MainPanel%d", int(i));
        m_mainPanels[i] = BindControl(*this, name);
    }
    BindNamedControls<VisualComponent>(*this, {
        { &m_chartPanel, "ChartPanel" }, { &m_fundsPanel, "FundsPanel" }, { &m_volumePanel, "VolumePanel" },
        { &m_xPanel, "XPanel" },
    });
    BindNamedControls<VCLabel>(*this, {
        { &m_numLabel, "NumLabel" }, { &m_dateLabel, "DateLabel" }, { &m_xLabel, "XLabel" },
    });
    BindNamedControls<VCButton>(*this, {
        { &m_deleteButton, "DeleteButton" }, { &m_searchButton, "SearchButton" },
        { &m_dateTimeButton, "DateTimeButton" }, { &m_dateTimeArrowButton, "DateTimeArrawButton" },
        { &m_typeButton, "TypeButton" }, { &m_typeArrowButton, "TypeArrawButton" },
    });
    BindNamedControls<VCListBox>(*this, { { &m_dateListBox, "DateListBox" }, { &m_typeListBox, "TypeListBox" } });
    BindNamedControls<VCHTMLViewer>(*this, {
        { &m_nameViewer, "NameViewer" }, { &m_realTimeViewer, "RealTimeViewer" }, { &m_priceViewer, "PriceViewer" },
        { &m_fundsViewer, "FundsViewer" }, { &m_volumeViewer, "VolumeViewer" },
    });

    if (m_scrollBar)
        m_scrollBar->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnScrollChanged(); };
    for (VisualComponent* pane : { m_chartPanel, m_fundsPanel, m_volumePanel }) {
        if (!pane)
            continue;
        pane->MouseMoveHandler = [this](VisualComponent*, int32_t x, int32_t y) { OnChartMouseMove(x, y); };
        pane->DoubleClickHandler = [this](VisualComponent*, int32_t b, int32_t x, int32_t y) {
            OnChartDoubleClick(b, x, y);
        };
    }
    // PaintIndicatorPane is virtual, so the member pointer reaches the override of a derived tile;
    // the other two painters are the same for each kind of tile.
    HookChartPainters(this, { { m_chartPanel, &ViewUnitUI::PaintChart },
                              { m_fundsPanel, &ViewUnitUI::PaintFundsPane },
                              { m_volumePanel, &ViewUnitUI::PaintIndicatorPane } });
    if (m_dateTimeButton)
        m_dateTimeButton->ClickHandler = [this](VisualComponent*) { OnDateButtonClick(); };
    if (m_dateTimeArrowButton)
        m_dateTimeArrowButton->ClickHandler = [this](VisualComponent*) { OnDateButtonClick(); };
    if (m_dateListBox)
        m_dateListBox->ClickHandler = [this](VisualComponent*) { OnDatePicked(); };
    if (m_typeButton)
        m_typeButton->ClickHandler = [this](VisualComponent*) { OnTypeButtonClick(); };
    if (m_typeListBox)
        m_typeListBox->ClickHandler = [this](VisualComponent*) { OnTypePicked(); };
    if (m_deleteButton)
        m_deleteButton->ClickHandler = [this](VisualComponent*) { OnDeleteClick(); };
    if (m_searchButton)
        m_searchButton->ClickHandler = [this](VisualComponent*) { OnSearchClick(); };
    if (m_nameViewer)
        m_nameViewer->LinkClickHandler = [this](VisualComponent*, const VCHandlerArgs& args) {
            // A link without text becomes an empty target, since a std::string must not be built
            // from null. SendNameLinkMessage then rejects it as too short.
            OnNameLink(args.Text ? args.Text : "");
        };

    for (VisualComponent* c : std::initializer_list<VisualComponent*> {
             m_trianglePanel, m_numLabel, m_dateLabel, m_xPanel, m_xLabel, m_dateListBox, m_typeButton,
             m_typeArrowButton, m_typeListBox, m_deleteButton })
        ShowControl(c, false);
    for (VisualComponent* region : { m_chartPanel, m_volumePanel })
        if (region && m_scrollBar)
            AddWheelRegion(region, m_scrollBar);
}

void ViewUnitUI::OnRelease()
{
    // The grid's stock record is not ours; only the feed holds go back.
    m_feeds.ReleaseAll();
    CustomUI::OnRelease();
}

void ViewUnitUI::ResetCountdowns()
{
    // SetStock and the stock error case change m_dateMode only after calling this. That order does
    // no harm because all eight modes are armed and each step reads m_dateMode when it runs. The
    // funds step is left out, as it depends on bars being there.
    m_asks.Stop();
    for (int32_t mode = 0; mode < kDateModes; ++mode)
        m_asks.Arm(size_t(mode), kRequestSoon);
}

void ViewUnitUI::SetStock(StockInfo* stock)
{
    m_stock = stock;
    // Clearing the id makes the next Update subscribe for the new stock; until that succeeds the
    // request countdown does not run. With a null stock Update does neither.
    m_subscriptionId.clear();
    ResetCountdowns();
    m_dateMode = Minute1;
    m_needsRebuild = false;
}

void ViewUnitUI::SelectDateMode(int32_t mode)
{
    if (m_stock && m_stock->emerging) {
        // The emerging board has day bars only.
        if (m_dateTimeButton)
            m_dateTimeButton->Pickable = false;
        // Whatever mode was asked for is replaced, a negative one included, which is why only the
        // other branch has to test for it.
        mode = DayMode;
        if (m_dateListBox)
            m_dateListBox->RowIndex = mode;
    } else {
        if (m_dateListBox)
            m_dateListBox->RowIndex = mode;
        if (mode < 0)
            return;
    }
    // The mode indexes both the list's captions and the chain's steps, so it must be below both
    // counts. With six rows in the list, mode 6 is refused although the enum has it; without a
    // list the limit is 8.
    const int32_t items = m_dateListBox ? int32_t(m_dateListBox->Items.size()) : kDateModes;
    if (mode >= items || mode >= kDateModes)
        return;
    m_dateMode = mode;
    if (m_dateTimeButton && m_dateListBox)
        m_dateTimeButton->Caption = m_dateListBox->Items[size_t(mode)];
    // Two paths fill the new period: the flag makes the next Update build from what the store
    // already holds, and the countdown asks for data 0.1 s later.
    m_needsRebuild = true;
    ResetCountdowns();
    m_visibleBars = kFirstVisibleBars;
    m_holdPosition = false;
    // Bars of the old period must not stay under the new mode, where a live quote could be merged
    // into them. The pending info index goes with them, since it points into this series.
    m_bars.clear();
    m_pendingInfoBar = -1;
    ShowControl(m_fundsPanel, false);
    ShowControl(m_fundsViewer, false);
    LayoutPanes();
}

void ViewUnitUI::SelectIndicator(int32_t kind)
{
    // The list is given the row before the range check, so a kind out of range still reaches the
    // list but leaves the indicator and the caption as they were.
    if (m_typeListBox)
        m_typeListBox->RowIndex = kind;
    const int32_t items = m_typeListBox ? int32_t(m_typeListBox->Items.size()) : kIndicators;
    if (kind < 0 || kind >= items)
        return;
    m_indicatorKind = kind;
    if (m_typeButton && m_typeListBox)
        m_typeButton->Caption = m_typeListBox->Items[size_t(kind)];
    ShowLatestBarInfo();
}

void ViewUnitUI::OnShow(bool visible)
{
    if (!visible) {
        // Only the tile's own state goes: the quote store serves every other
        // screen and is never reset from here.
        m_feeds.ReleaseAll();
        // With the id gone, store messages no longer match this tile, and the first Update with a
        // stock after it is shown again subscribes anew.
        m_subscriptionId.clear();
        m_pendingInfoBar = -1;
        return;
    }
    OnLayoutChanged();
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    // A stock tile in a grid that can take its stock out offers it.
    ShowControl(m_deleteButton, RemovingOwner() != nullptr);
    // The row is set to the current mode because OnDatePicked below reads it back. Showing the
    // tile thus selects its own mode again, which empties the series, resets the zoom and arms the
    // requests.
    if (m_dateListBox)
        m_dateListBox->RowIndex = m_dateMode;
    ShowControl(m_dateListBox, false);
    m_holdPosition = false;
    m_crosshairOn = false;
    m_pendingInfoBar = -1;
    m_crosshairIndex = -1;
    OnDatePicked();
}

void ViewUnitUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (m_stock) {
        // Messages only raise the flag, so several of them between two frames cost one rebuild. It
        // is cleared after the call, so a request raised during the rebuild itself is dropped.
        if (m_needsRebuild) {
            RebuildSeries();
            m_needsRebuild = false;
        }
        // Subscribing and counting down exclude each other within a frame: the countdown starts on
        // the frame after the id was filled, and a failed attempt is repeated on the next frame.
        if (m_subscriptionId.empty()) {
            if (chartcontrols::SubscribeQuote(*m_stock, m_subscriptionId, m_feeds))
                RefreshQuoteLine();
        } else {
            RunModeCountdown(seconds);
        }
    }
    if (const int32_t bar = TakePendingInfoBar(); bar >= 0) {
        // The previous bar is found from the crosshair's slot plus the scroll offset: slot 5 at
        // offset 100 gives index 105 and previous bar 104. At index 0 there is none, and null is
        // passed.
        const int32_t index = m_crosshairIndex + ScrollPosition();
        const ChartBar* previous = index > 0 && size_t(index) <= m_bars.size() ? &m_bars[size_t(index - 1)] : nullptr;
        ShowBarInfo(m_bars[size_t(bar)], previous);
    }
}

int32_t ViewUnitUI::TakePendingInfoBar()
{
    const int32_t bar = m_pendingInfoBar;
    // The request is cleared before it is checked, so an index that no longer fits the series is
    // dropped and not tried again on each frame.
    m_pendingInfoBar = -1;
    return bar >= 0 && size_t(bar) < m_bars.size() ? bar : -1;
}

void ViewUnitUI::RunModeCountdown(float seconds)
{
    // Without a data center no time is counted, so the armed steps wait for it and do not run out
    // unasked.
    if (CurrentCenter() && m_stock)
        m_asks.Update(seconds);
}

RequestChain::Outcome ViewUnitUI::AskModeBars(int32_t mode)
{
    GameCenter* center = CurrentCenter();
    if (!center || !m_stock)
        return RequestChain::Outcome::Ended;
    const std::string& code = m_stock->code;
    const std::string tag = ClassName();
    // Minute bars are requested on each call, whatever the store holds, because the session poll
    // relies on getting fresh ones. The longer periods below look in the store first.
    if (mode <= Minute60) {
        center->RequestMinuteKHistory(kModeMinutes[mode], code, false, true, tag);
        return RequestChain::Outcome::Asked;
    }
    LumenfallStock* entry = GetRealtimeStockStore().GetOrCreate(code);
    if (!entry || entry->IsEmpty())
        return RequestChain::Outcome::Ended;
    const std::string& text = mode == DayMode    ? entry->DailyKLineText()
                              : mode == WeekMode ? entry->WeeklyKLineText()
                                                 : entry->MonthlyKLineText();
    if (!text.empty()) {
        // The text is already in the store, so no reply will come to trigger a rebuild; the flag
        // does it at the next Update.
        m_needsRebuild = true;
        return RequestChain::Outcome::Ended;
    }
    if (mode == DayMode)
        center->RequestDailyKLine(code, kHistoryCount, false, true, tag);
    else if (mode == WeekMode)
        center->RequestWeeklyKLine(code, kHistoryCount, false, true, tag);
    else
        center->RequestMonthlyKLine(code, kHistoryCount, false, true, tag);
    return RequestChain::Outcome::Asked;
}

void ViewUnitUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    // Store messages carry a subscription id as their text. The empty test keeps a message without
    // text from matching a tile that has no subscription.
    const bool ours = !m_subscriptionId.empty() && message.Text() == m_subscriptionId;
    const int32_t code = int32_t(message.p1);
    auto storeMessage = [&](int32_t mode) {
        // Bars of a mode that is not shown are neither used nor marked handled; they stay in the
        // store, and the message goes on to the base class.
        if (ours && m_dateMode == mode) {
            m_needsRebuild = true;
            handled = true;
        }
    };
    auto invalidate = [this] {
        if (GameCenter* center = CurrentCenter())
            center->InvalidateDataToken();
    };
    switch (message.id) {
    case QuoteMessage::kQuote:
        if (ours && m_stock) {
            m_stock->RefreshFromFeed();
            // Only day, week and month bars take the quote here, followed by the indicators of the
            // last bar, which depend on its new values. In the minute modes a quote refreshes just
            // the record and the quote line.
            if (m_dateMode >= DayMode) {
                ApplyLastTick();
                StockInfo::UpdateLastBarIndicators(m_bars);
            }
            RefreshQuoteLine();
        }
        break;
    case FeedMessage::kStockError:
        // The empty id makes Update subscribe again, and the tile falls back to the 1-minute mode.
        m_subscriptionId.clear();
        ResetCountdowns();
        m_dateMode = Minute1;
        m_needsRebuild = false;
        break;
    case QuoteMessage::kKBars1: storeMessage(Minute1); break;
    case QuoteMessage::kKBars5: storeMessage(Minute5); break;
    case QuoteMessage::kKBars15: storeMessage(Minute15); break;
    case QuoteMessage::kKBars30: storeMessage(Minute30); break;
    case QuoteMessage::kKBars60: storeMessage(Minute60); break;
    case QuoteMessage::kDailyKLine: storeMessage(DayMode); break;
    case QuoteMessage::kWeeklyKLine: storeMessage(WeekMode); break;
    case QuoteMessage::kMonthlyKLine: storeMessage(MonthMode); break;
    case QuoteMessage::kSellBuyMinutes:
        if (ours && m_dateMode == Minute1) {
            ApplyFundsNetFlow();
            handled = true;
        }
        break;
    case GameCenter::kDataTokenMessage:
        // The data center fetches its token again itself: a run of failed
        // fetches is told once.
        if (code == 0)
            ResetCountdowns();
        else if (m_asks.TokenFailed())
            ShowErrorCode(code);
        break;
    case GameCenter::kMinuteKHistoryMessage:
        // Its bars come as the store's messages; a failure of the shown
        // minute mode is told once and that mode asked again with the
        // chain's backoff (another mode's reply is not the shown one's).
        if (m_dateMode < Minute1 || m_dateMode > Minute60 || message.p2 != kModeMinutes[m_dateMode])
            break;
        if (code == 0) {
            m_asks.ReplyTo(size_t(m_dateMode), 0);
        } else if (code == kTileUnauthorized) {
            // A 401 shows no error: the token is dropped, and the token message with code 0 that
            // follows a successful fetch arms the requests again.
            invalidate();
            m_asks.Refused(size_t(m_dateMode));
        } else if (m_asks.Waiting(size_t(m_dateMode)) && m_asks.Failed(size_t(m_dateMode), code)) {
            ShowErrorCode(code);
        }
        break;
    case GameCenter::kKLineMessage:
    case GameCenter::kSellBuyMinutesMessage:
        // A failed list is asked again after a while, told the first time.
        if (code == kTileUnauthorized)
            invalidate();
        else if (m_asks.Failed(message.id == GameCenter::kKLineMessage ? size_t(m_dateMode) : size_t(kDateModes),
                               code))
            ShowErrorCode(code);
        handled = true;
        break;
    case UIMessageId::DailyReset: ResetCountdowns(); break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

// The period and indicator lists.

void ViewUnitUI::OnDateButtonClick()
{
    // The open state is kept in a flag beside the control, so code that hides the list must clear
    // the flag too, or the next click would do nothing visible. OnShow relies on OnDatePicked for
    // that.
    ShowControl(m_dateListBox, !m_dateListOpen);
    m_dateListOpen = !m_dateListOpen;
}

void ViewUnitUI::OnDatePicked()
{
    if (m_dateListBox && m_dateListBox->RowIndex >= 0 && size_t(m_dateListBox->RowIndex) < m_dateListBox->Items.size())
        SelectDateMode(m_dateListBox->RowIndex);
    ShowControl(m_dateListBox, false);
    m_dateListOpen = false;
}

void ViewUnitUI::OnTypeButtonClick()
{
    ShowControl(m_typeListBox, !m_typeListOpen);
    m_typeListOpen = !m_typeListOpen;
}

void ViewUnitUI::OnTypePicked()
{
    // Only the lower bound is tested here; SelectIndicator checks the upper one.
    if (m_typeListBox && m_typeListBox->RowIndex >= 0)
        SelectIndicator(m_typeListBox->RowIndex);
    ShowControl(m_typeListBox, false);
    m_typeListOpen = false;
}

IStockTileOwner* ViewUnitUI::RemovingOwner() const
{
    // The cast gives null for a parent that is not such a grid and also for no parent, so callers
    // need one test. A non-null result implies that m_stock is set, which OnDeleteClick relies on.
    return m_stock ? dynamic_cast<IStockTileOwner*>(Parent()) : nullptr;
}

void ViewUnitUI::OnDeleteClick()
{
    // The grid rebuilds its tiles once the server took the change, so this
    // tile may be gone after the call: nothing of it is touched afterwards.
    if (IStockTileOwner* owner = RemovingOwner())
        owner->RemoveStock(m_stock->code);
}

void ViewUnitUI::OnSearchClick()
{
    if (m_stock && Manager()) {
        UIMessage message = UIMessage::WithText(kOpenInPageMessage, m_stock->code, kOpenInPagePeriod);
        Manager()->SendMessage(message);
    }
}

bool SendNameLinkMessage(CustomUI& screen, const std::string& target, const std::string& code)
{
    // Only the length and the first character of the target are examined: "1=" is refused and
    // "1=x" passes. What is sent is the code argument, not the text after the equals sign.
    if (target.size() < kTileShortestLink || !screen.Manager())
        return false;
    int32_t id = 0;
    if (target[0] == '1')
        id = MainFrameUI::MsgOpenStock;
    else if (target[0] == '2')
        id = MainFrameUI::MsgOpenIndustry;
    else
        return false;
    UIMessage message = UIMessage::WithText(id, code, 0);
    screen.Manager()->SendMessage(message);
    return true;
}

void ViewUnitUI::OnNameLink(const std::string& target)
{
    if (m_stock)
        SendNameLinkMessage(*this, target, m_stock->code);
}
