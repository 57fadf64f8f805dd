// The index header: TSE, OTC and TXF quotes under the main frame's title bar.
#include "screens/market/ViewExponentUI.h"

#include "datacenter/GameCenter.h"
#include "engine/core/CheckedNumber.h"
#include "engine/settings/Profile.h"
#include "engine/tables/EstimatePreset.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "net/LumenfallFutureStomp.h"
#include "net/NydraExponentStompClient.h"
#include "net/NydraStompClient.h"
#include "net/SubscribedStock.h"
#include "screens/common/ChartControlTable.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/MarketDrawing.h"
#include "screens/stockchart/Chart2IndexFeed.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"
#include "ui/ControlRedraw.h"
#include "ui/UIMessage.h"

#include <cstdio>

namespace {

// Indexed like m_slots, so the order must follow the Slot values.
constexpr int32_t kHeaderDestinationTexts[ViewExponentUI::kSlots] = { 3003, 3006, 3009, 3016 };
constexpr const char* kTxfSymbol = "100001";
constexpr const char* kTxfAfterHoursSymbol = "100101";
constexpr int32_t kTxfTitleText = 3007;
constexpr int32_t kTxfAfterHoursTitleText = 3014;
constexpr const char* kNoQuote = "- -";
constexpr const char* kNoChange = "0.00(0.00%)";
// Market page frame pages the value buttons open.
constexpr int32_t kTsePage = 1;
constexpr int32_t kOtcPage = 2;
constexpr int32_t kTxfPage = 3;
constexpr int32_t kTxfAfterHoursPage = 4;

// Accepts a null label, so callers needn't check whether the layout has the control.
void PaintLabel(VCLabel* label, const std::string& caption, const VCColor& colour)
{
    if (!label)
        return;
    label->Caption = caption;
    label->Font.TextColor = colour;
}

GameCenter* HeaderMainCenter()
{
    return MainFrameUI::DataCenter();
}

// Without a data center the answer is no, and the callers then leave the change as the feed gave
// it.
bool IsTradingDayNow()
{
    GameCenter* main = HeaderMainCenter();
    return main && main->isTradingDay;
}

} // namespace

// The destinations are set once here. Each serves both to subscribe its slot and later to look up
// that slot's quote.
ViewExponentUI::ViewExponentUI() : CustomUI("ViewExponentUI")
{
    for (int32_t i = 0; i < kSlots; ++i)
        m_slots[i].destination = GetText(kHeaderDestinationTexts[i]);
}

ViewExponentUI::~ViewExponentUI() = default;

void ViewExponentUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControl(*this, "BgPanel");
    BindNamedControls<VisualComponent>(*this, { { &m_logoPanel, "LogoPanel" } });
    BindNamedControls<VCLabel>(*this, {
        { &m_tseLabel, "TSELabel" }, { &m_twoLabel, "TWOLabel" }, { &m_txfLabel, "TXFLabel" },
        { &m_tseDecLabel, "TSEDecLabel" }, { &m_twoDecLabel, "TWODecLabel" }, { &m_txfDecLabel, "TXFDecLabel" },
        { &m_estimateLabel, "TSEstimateLabel" }, { &m_txfTitleLabel, "TXFTitleLabel" },
    });
    BindNamedControls<VCButton>(*this, {
        { &m_tseButton, "TSEButton" }, { &m_twoButton, "TWOButton" }, { &m_txfButton, "TXFButton" },
        { &m_txfTitleButton, "TXFTitleButton" }, { &m_clockButton, "ClockButton" },
    });
    // One handler serves all three value buttons and picks the page by sender.
    for (VCButton* b : { m_tseButton, m_twoButton, m_txfButton })
        if (b)
            b->ClickHandler = [this](VisualComponent* sender) { OnIndexButton(sender); };
    if (m_txfTitleButton)
        m_txfTitleButton->ClickHandler = [this](VisualComponent*) { OnTxfMarketButton(); };
    if (VCObject* anchor = Controls().FindByName("BgPanel"); anchor && anchor->GetComponent())
        context.anchor = anchor;
    AdoptMessageBox(CMessageBoxUI::Make());
}

void ViewExponentUI::OnRelease()
{
    m_feeds.ReleaseAll();
    CustomUI::OnRelease();
}

// An empty id marks a slot as not subscribed, so clearing the ids is enough to make Update
// subscribe all of them again.
void ViewExponentUI::ClearSubscriptions()
{
    for (market::FeedSlot& slot : m_slots)
        slot.id.clear();
}

// Tries each slot without an id once per frame, so a failed attempt is simply repeated on the
// next. A slot that succeeds is painted at once from whatever quote is already there.
void ViewExponentUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    NydraExponentStompClient* index = GetNydraExponentStompClient();
    for (Slot s : { SlotTse, SlotOtc })
        if (m_slots[s].id.empty() && index && index->SubscribeLocked(m_slots[s].destination, m_slots[s].id))
            OnIndexQuote(m_slots[s].id);
    const std::pair<Slot, const char*> futures[] = { { SlotTxf, kTxfSymbol },
                                                     { SlotTxfAfterHours, kTxfAfterHoursSymbol } };
    // Both futures sessions stay subscribed although only one is shown, so switching between them
    // can paint straight away.
    for (const auto& [s, symbol] : futures)
        if (m_slots[s].id.empty() &&
            LumenfallFutureStomp::PoolSubscribe(symbol, m_slots[s].destination, m_slots[s].id, m_feeds))
            OnFuturesQuote(m_slots[s].id);
}

// Paints in three steps: two dashes for an unusable price, the price with a dash for an unusable
// change, otherwise both in the colour of the change. A price of 100 with a change of 120 implies
// a reference of -20, so only the price is shown.
void ViewExponentUI::ShowChange(VCLabel* value, VCLabel* change, double price, double delta, double percent)
{
    // A price drawn with two decimals, and its change against a reference
    // above zero; what the feed sent past that (NaN, an infinity, a value
    // no index reaches, a price or reference below zero) shows as a dash.
    const auto drawable = [](double number) { return CheckedRound<int32_t>(number * 100).has_value(); };
    // Written as a negated comparison because NaN fails every comparison; "price <= 0" would let
    // it through.
    if (!(price > 0) || !drawable(price)) {
        PaintLabel(value, kNoNumberText, marketdraw::kFlatText);
        PaintLabel(change, kNoNumberText, marketdraw::kFlatText);
        return;
    }
    // Price less change gives back the reference.
    if (!(price - delta > 0) || !drawable(delta) || !drawable(percent)) {
        PaintLabel(value, PrintfText("%.02f", price), marketdraw::kFlatText);
        PaintLabel(change, kNoNumberText, marketdraw::kFlatText);
        return;
    }
    std::string colour, text;
    market::ChangeText(delta, percent, colour, text);
    const VCColor& tint = delta > 0 ? marketdraw::kRiseText : delta < 0 ? marketdraw::kFallText : marketdraw::kFlatText;
    PaintLabel(value, PrintfText("%.02f", price), tint);
    // An exact zero takes the fixed text instead of the one from ChangeText.
    PaintLabel(change, delta == 0 ? std::string(kNoChange) : text, tint);
}

// Scales the turnover so far by the multiple stored for the current minute: a multiple of 4 and an
// amount of 100 give 400. The caption is rewritten on each call, so an estimate that no longer
// holds disappears.
void ViewExponentUI::ShowEstimate(double amount, const std::string& time)
{
    if (!m_estimateLabel)
        return;
    std::string caption;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Five fields reach as far as the minute; the seconds may be missing.
    if (std::sscanf(time.c_str(), "%04d%02d%02d%02d%02d%02d", &year, &month, &day, &hour, &minute, &second) >= 5) {
        // The table is keyed by hour and minute as one number: 09:30 is 930, 13:25 is 1325.
        const auto* row = dynamic_cast<const EstimatePreset*>(EstimatePreset::Table().FindById(hour * 100 + minute));
        // Without a row, or without a turnover yet, there is no estimate.
        const double estimate = row && amount > 0 ? double(row->Multiple) * amount : 0;
        // An estimate no higher than the turnover already reached is not shown.
        if (estimate > amount && CheckedRound<int64_t>(estimate)) {
            std::string text;
            FormatAmountWithUnit(text, 2, false, estimate);
            caption = m_estimateLabel->Hint + "\n" + text;
        }
    }
    m_estimateLabel->Caption = caption;
}

// Returns true when the id belongs to one of the two index slots, even if there is no quote to
// read yet. Called by Update after subscribing and by OnMessage for each index message.
bool ViewExponentUI::OnIndexQuote(const std::string& id)
{
    // Cleared slots have empty ids, so an empty id would otherwise match one of them.
    if (id.empty())
        return false;
    const bool tse = id == m_slots[SlotTse].id;
    if (!tse && id != m_slots[SlotOtc].id)
        return false;
    indexfeed::IndexQuote quote;
    if (!indexfeed::ReadQuote(m_slots[tse ? SlotTse : SlotOtc].destination, quote))
        return true;
    // The same figures again draw nothing: the feed repeats itself.
    RedrawChangedLabels redraw({ m_tseLabel, m_tseDecLabel, m_twoLabel, m_twoDecLabel, m_estimateLabel });
    // From the opening auction on, yesterday's change no longer counts (the
    // OTC index whether or not today trades).
    if (indexfeed::InTrialMatching() && (!tse || IsTradingDayNow()))
        quote.change = quote.percent = 0;
    ShowChange(tse ? m_tseLabel : m_twoLabel, tse ? m_tseDecLabel : m_twoDecLabel, quote.value, quote.change,
               quote.percent);
    // The estimate label belongs to the TSE index alone.
    if (tse)
        ShowEstimate(quote.amount, quote.time);
    return true;
}

// The day and after-hours sessions share one pair of labels. Only the session chosen by the clock
// button is painted; an id of the other returns false and changes nothing.
bool ViewExponentUI::OnFuturesQuote(const std::string& id)
{
    if (id.empty())
        return false;
    const bool afterHours = m_clockButton && m_clockButton->Down;
    const Slot slot = afterHours ? SlotTxfAfterHours : SlotTxf;
    if (id != m_slots[slot].id)
        return false;
    RedrawChangedLabels redraw({ m_txfLabel, m_txfDecLabel });
    tm now {};
    GetTaiwanNow(now);
    // Keeps the captions but takes their colour away, so figures left standing for lack of a
    // record don't look like a live rise or fall.
    PaintLabel(m_txfLabel, m_txfLabel ? m_txfLabel->Caption : std::string(), marketdraw::kFlatText);
    PaintLabel(m_txfDecLabel, m_txfDecLabel ? m_txfDecLabel->Caption : std::string(), marketdraw::kFlatText);
    SubscribedFuture* record = LumenfallFutureStomp::FindSubscribedFuture(m_slots[slot].destination);
    if (!record || record->IsEmpty())
        return true;
    double first = 0, second = 0, reference = 0, price = 0, value3 = 0, bid = 0, ask = 0;
    int32_t volume = 0, totalVolume = 0;
    std::string time;
    // A record without a reference or a match shows no figures rather than
    // a change against zero.
    if (!record->GetBullBearRefPx(first, second, reference) || reference <= 0 ||
        !record->Subscription::GetMatch(price, volume, totalVolume, value3, time, bid, ask)) {
        PaintLabel(m_txfLabel, kNoQuote, marketdraw::kFlatText);
        PaintLabel(m_txfDecLabel, kNoQuote, marketdraw::kFlatText);
        return true;
    }
    // A reference of 20000 and a price of 20100 give a change of 100 and 0.5 percent.
    float change = float(price - reference);
    float percent = float(change / reference * 100);
    // The minutes are inclusive: 14:45 to 14:49 after hours, 8:25 to 8:44 for the day session. On
    // a trading day the change is zeroed then, and ShowChange paints the price with "0.00(0.00%)".
    const bool opening = afterHours ? now.tm_hour == 14 && now.tm_min >= 45 && now.tm_min <= 49
                                    : now.tm_hour == 8 && now.tm_min >= 25 && now.tm_min <= 44;
    if (opening && IsTradingDayNow())
        change = percent = 0;
    ShowChange(m_txfLabel, m_txfDecLabel, price, change, percent);
    return true;
}

// Copies the title button's state to the clock button, which OnFuturesQuote and OnIndexButton
// read, so this has to come before the repaint.
void ViewExponentUI::OnTxfMarketButton()
{
    const bool afterHours = m_txfTitleButton && m_txfTitleButton->Down;
    if (m_clockButton)
        m_clockButton->Down = afterHours;
    if (m_txfTitleLabel)
        m_txfTitleLabel->Caption = GetText(afterHours ? kTxfAfterHoursTitleText : kTxfTitleText);
    // Both ids are offered, and OnFuturesQuote paints only the one of the chosen session.
    OnFuturesQuote(m_slots[SlotTxf].id);
    OnFuturesQuote(m_slots[SlotTxfAfterHours].id);
}

void ViewExponentUI::OnIndexButton(VisualComponent* sender)
{
    // Any sender other than the two index buttons opens the futures page of the chosen session.
    int32_t page = m_clockButton && m_clockButton->Down ? kTxfAfterHoursPage : kTxfPage;
    // The null test matters because a button absent from the layout is null too and would equal a
    // null sender.
    if (sender && sender == m_tseButton)
        page = kTsePage;
    else if (sender && sender == m_twoButton)
        page = kOtcPage;
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->SetPageByIndex(page);
}

void ViewExponentUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible)
        return;
    // Each opening starts with fresh subscriptions. With the ids empty, the OnTxfMarketButton call
    // below only brings the clock button and title into line; the figures follow from Update.
    ClearSubscriptions();
    if (auto* logo = dynamic_cast<VCLabel*>(m_logoPanel))
        logo->Caption = Profile::Current ? std::to_string(Profile::Current->LastShowProduct) : std::string();
    OnTxfMarketButton();
}

void ViewExponentUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    // The feed cases run even for a message already handled, but only one that arrived unhandled
    // goes on to the base class.
    const bool arrivedHandled = handled;
    switch (message.id) {
    case FeedMessage::kFutureQuote: OnFuturesQuote(message.Text()); break;
    // A futures error clears the two futures slots and leaves the index slots subscribed, and the
    // index error does the reverse.
    case FeedMessage::kFutureError:
        m_slots[SlotTxf].id.clear();
        m_slots[SlotTxfAfterHours].id.clear();
        break;
    case FeedMessage::kIndex: OnIndexQuote(message.Text()); break;
    case FeedMessage::kIndexError:
        m_slots[SlotTse].id.clear();
        m_slots[SlotOtc].id.clear();
        break;
    case UIMessageId::DailyReset:
        ClearSubscriptions();
        // The old day's figures give way to dashes until the new subscriptions bring quotes.
        for (VCLabel* label : { m_txfDecLabel, m_txfLabel, m_twoDecLabel, m_twoLabel, m_tseDecLabel, m_tseLabel })
            PaintLabel(label, kNoQuote, marketdraw::kFlatText);
        break;
    default: break;
    }
    if (!arrivedHandled)
        CustomUI::OnMessage(message, handled);
}
