// The index tile: its number, the index feed subscription, the per-mode
// requests of minute bars and market K-lines, the quote and name lines and
// the messages of the store, the feed and the replies.
#include "screens/techchart/ViewExpUnitUI.h"

#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStock.h"
#include "net/NydraExponentStompClient.h"
#include "net/NydraStompClient.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/stockchart/Chart2IndexFeed.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int32_t kExpUnauthorized = 401;
constexpr int32_t kExpTextTaiexName = 3001, kExpTextOtcName = 3004;
// The store symbol and the feed destination follow the name's text id.
constexpr int32_t kExpStoreSymbolOffset = 1, kExpDestinationOffset = 2;
constexpr int32_t kExpTextNameLine = 98;
constexpr int32_t kExpTextQuote = 114;
// The name is written at 22/18 of the viewer's font size.
constexpr int32_t kExpNameFontNumerator = 22, kExpNameFontDenominator = 18;
// The length of the prefix in front of the symbol in a message's text.
constexpr size_t kExpIdPrefix = 4; // "sub-"

} // namespace

ViewExpUnitUI::ViewExpUnitUI() = default;

ViewExpUnitUI::~ViewExpUnitUI() = default;

// Without a data center the answer is false, and changes are then shown even during trial
// matching.
bool ViewExpUnitUI::TradingDay()
{
    GameCenter* main = MainFrameUI::DataCenter();
    return main && main->isTradingDay;
}

// The number is kept as text with at least three digits, 1 as "001", and OnMessage reads it back
// after a feed error. The empty subscription id makes Update subscribe again.
void ViewExpUnitUI::Restart(int32_t number)
{
    char code[24];
    std::snprintf(code, sizeof code, "%03d", int(number));
    m_codeText = code;
    ResetCountdowns();
    m_subscriptionId.clear();
    m_dateMode = Minute1;
}

// Number 1 takes text 3001 as its name, 3002 as its store symbol and 3003 as its feed destination;
// number 101 uses 3004 to 3006.
void ViewExpUnitUI::SetIndex(int32_t number)
{
    Restart(number);
    int32_t nameId = 0;
    if (number == kOtc)
        nameId = kExpTextOtcName;
    else if (number == kTaiex)
        nameId = kExpTextTaiexName;
    if (nameId) {
        m_storeSymbol = GetText(nameId + kExpStoreSymbolOffset);
        m_feedDestination = GetText(nameId + kExpDestinationOffset);
    }
    m_nameTextId = uint32_t(nameId);
}

// The request countdown waits for the subscription: until an id is held, this returns before
// reaching it. The quote line is written right after subscribing, so it need not wait for the next
// feed message.
void ViewExpUnitUI::Update(float seconds)
{
    ViewUnitUI::Update(seconds);
    if (m_subscriptionId.empty()) {
        if (GetNydraExponentStompClient()->SubscribeLocked(m_feedDestination, m_subscriptionId))
            RefreshIndexQuoteLine();
        return;
    }
    RunIndexCountdown(seconds);
}

// Without a data center or a symbol no request could be made, so the waiting times do not run down
// either.
void ViewExpUnitUI::RunIndexCountdown(float seconds)
{
    if (CurrentCenter() && !m_storeSymbol.empty())
        m_asks.Update(seconds);
}

// Minute modes request their history each time. The longer modes look in the store first: a text
// already held is drawn at once and ends the chain without a request. Asked tells the chain that a
// reply is to come, Ended that there is none to wait for.
RequestChain::Outcome ViewExpUnitUI::AskModeBars(int32_t mode)
{
    GameCenter* center = CurrentCenter();
    if (!center || m_storeSymbol.empty())
        return RequestChain::Outcome::Ended;
    const std::string tag = ClassName();
    if (mode <= Minute60) {
        center->RequestMinuteKHistory(kModeMinutes[mode], m_storeSymbol, false, true, tag);
        return RequestChain::Outcome::Asked;
    }
    LumenfallStock* entry = GetRealtimeStockStore().GetOrCreate(m_storeSymbol);
    // Whatever is neither the day nor the week mode counts as the month here, as in the requests
    // below.
    const std::string& text = mode == DayMode    ? entry->DailyKLineText()
                              : mode == WeekMode ? entry->WeeklyKLineText()
                                                 : entry->MonthlyKLineText();
    if (!text.empty()) {
        RebuildSeries();
        return RequestChain::Outcome::Ended;
    }
    if (mode == DayMode) {
        // The daily reply is kept only for the list's key.
        center->marketDailyKLine.SetKey(m_storeSymbol);
        center->RequestMarketDailyKLine(m_storeSymbol, kHistoryCount, false, true, tag);
    } else if (mode == WeekMode) {
        center->RequestMarketWeeklyKLine(m_storeSymbol, kHistoryCount, false, true, tag);
    } else {
        center->RequestMarketMonthlyKLine(m_storeSymbol, kHistoryCount, false, true, tag);
    }
    return RequestChain::Outcome::Asked;
}

// Without a quote the old line stays. The colour follows the sign of the change after the
// trial-matching rule, so a trial price is shown in white.
void ViewExpUnitUI::RefreshIndexQuoteLine()
{
    indexfeed::IndexQuote quote;
    if (!indexfeed::ReadQuote(m_feedDestination, quote))
        return;
    const double value = quote.value, amount = quote.amount;
    const double change = TradingDay() && indexfeed::InTrialMatching() ? 0 : quote.change;
    const char* colour = change > 0 ? "#e13b3b" : change < 0 ? "#31a931" : "#ffffff";
    WriteViewer(m_realTimeViewer,
                { "<b>", GetText(kExpTextQuote, colour, GetText(kAmountText, amount / kAmountUnit), value),
                  "</b>" });
}

void ViewExpUnitUI::OnLayoutChanged()
{
    // Multiplying before dividing keeps the whole-number result close: size 20 gives 440 / 18 =
    // 24, while 22 / 18 taken first would give 1.
    const int32_t size =
        m_nameViewer ? m_nameViewer->Font.FontSize * kExpNameFontNumerator / kExpNameFontDenominator : 0;
    // A name set as text wins over the one from the text table; with neither, the name is empty.
    const std::string name = m_nameText.empty() && m_nameTextId ? GetText(int32_t(m_nameTextId)) : m_nameText;
    WriteViewer(m_nameViewer, { "<b>", GetText(kExpTextNameLine, size, HtmlEscape(name), ""), "</b>" });
}

void ViewExpUnitUI::ShowMarketTile()
{
    // The base class runs first, so that what is cleared and hidden below has the last word.
    ViewUnitUI::OnShow(true);
    WriteViewer(m_fundsViewer, {});
    ShowControl(m_searchButton, false);
    ShowControl(m_deleteButton, false);
}

void ViewExpUnitUI::OnShow(bool visible)
{
    // Hidden: the tile keeps its state; the quote store serves other screens.
    if (visible)
        ShowMarketTile();
}

void ViewExpUnitUI::LayoutPanes()
{
    ShowControl(m_fundsPanel, false);
    ShowControl(m_fundsViewer, false);
    ViewUnitUI::LayoutPanes();
}

void ViewExpUnitUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const std::string& text = message.Text();
    // The length test comes first because compare throws when its start lies past the end of the
    // string. Only the length of the prefix counts, not its letters: a text matches when
    // everything after its fourth character equals the store symbol.
    const bool ours = text.size() >= kExpIdPrefix && !m_storeSymbol.empty() &&
                      text.compare(kExpIdPrefix, std::string::npos, m_storeSymbol) == 0;
    const int32_t code = int32_t(message.p1);
    switch (message.id) {
    case QuoteMessage::kKBars1:
    case QuoteMessage::kKBars5:
    case QuoteMessage::kKBars15:
    case QuoteMessage::kKBars30:
    case QuoteMessage::kKBars60:
    case QuoteMessage::kDailyKLine:
    case QuoteMessage::kWeeklyKLine:
    case QuoteMessage::kMonthlyKLine:
        if (ours) {
            // The shown mode's list came: a run of failures ends.
            m_asks.ReplyTo(size_t(m_dateMode), 0);
            RebuildSeries();
            // Set for this tile's symbol only; a list for another symbol goes on to the base
            // class.
            handled = true;
        }
        break;
    // The message is not tied to one period here, so the requests of all the minute modes are
    // armed again.
    case FeedMessage::kMinuteKBarError:
        for (int32_t mode = Minute1; mode <= Minute60; ++mode)
            m_asks.Arm(size_t(mode), kRequestSoon);
        break;
    case FeedMessage::kIndex:
        if (!m_subscriptionId.empty() && text == m_subscriptionId)
            RefreshIndexQuoteLine();
        break;
    case FeedMessage::kIndexError:
        // Reads "001" back as 1 and starts the tile over, which also returns it to the one-minute
        // mode.
        SetIndex(std::atoi(m_codeText.c_str()));
        break;
    case GameCenter::kMarketKLineMessage:
        // Its bars come as the store's messages; a failure of the shown
        // mode is told once and that mode asked again with the chain's
        // backoff (before, the mode waited for ever).
        if (code == kExpUnauthorized) {
            m_asks.Refused(size_t(m_dateMode));
            if (GameCenter* center = CurrentCenter())
                center->InvalidateDataToken();
        } else if (code != 0 && m_asks.Waiting(size_t(m_dateMode)) && m_asks.Failed(size_t(m_dateMode), code)) {
            ShowErrorCode(code);
        }
        // Set for success and failure alike, so the base class does not see this reply.
        handled = true;
        break;
    default: break;
    }
    if (!handled)
        ViewUnitUI::OnMessage(message, handled);
}
