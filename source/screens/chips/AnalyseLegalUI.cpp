// The institutional-investor page: controls, placement, the request chain,
// messages, buttons, the bar series and the window.
#include "screens/chips/AnalyseLegalUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/chips/LegalFunds.h"
#include "screens/chips/ChipsPageKit.h"
#include "screens/common/ChipsTwoLineHeader.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/ChipsReplyCheck.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/StrategyPageframeUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/DetachedWindowFit.h"
#include "ui/GameContext.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>

namespace legal_ui {

constexpr int32_t kNoStockText = 88;
// Symbol() returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoSymbol;

// True when `list` holds at least `least` records of `symbol`.
template<typename List>
bool Holds(List& list, const std::string& symbol, size_t least)
{
    // The key and the count are read under one lock, so both describe the same contents.
    RefMutexLock lock(list.mutex());
    return list.Key() == symbol && list.Count() >= least;
}

} // namespace legal_ui


// Sets up two chains that work in turn. klineChain has a single step that sees to the chosen
// period's candles and then hands over to listChain, which goes through the daily candles, the
// institutional figures and the fund holdings and ends in Rebuild.
AnalyseLegalUI::AnalyseLegalUI(ViewPageframeUI* owner) : CandlePageUI("AnalyseLegalUI"), m_owner(owner)
{
    thinBodiesOnePixel = true;
    // Made before any legend is built, because BuildLegend and the painting use one document per
    // row without testing for null.
    for (auto& document : m_rowDocuments)
        document = std::make_unique<HTMLDocument>();
    using Outcome = RequestChain::Outcome;
    // Asked from Update only, with a stock and a data center at hand.
    klineChain.SetSteps({
        { 0,
          [this] {
              // A day's candles are the first list; a week's or a month's
              // reply goes on with the institutional figures as a day's does.
              if (period == kLegalDay) {
                  // For a day there is nothing to ask here: this chain ends and the other starts
                  // with the daily candles.
                  listChain.Start(DailyStep);
                  return Outcome::Ended;
              }
              GameCenter* center = Center();
              RecordList<GameCenter::CandleChartData>& list =
                  period == kLegalWeek ? center->weeklyKLine : center->monthlyKLine;
              if (legal_ui::Holds(list, Symbol(), 1)) {
                  // No request means no reply to move things on, so the funds step is armed
                  // directly, with the frame time that Update stored just before.
                  listChain.Arm(FundsStep, m_stepSeconds);
                  return Outcome::Ended;
              }
              if (period == kLegalWeek)
                  center->RequestWeeklyKLine(Symbol(), kKLineCount, true, false, ClassName());
              else
                  center->RequestMonthlyKLine(Symbol(), kKLineCount, true, false, ClassName());
              return Outcome::Asked;
          },
          RequestChain::kNone },
    });
    // Each list in turn: asked for when missing, else the next one's turn.
    listChain.SetSteps({
        { GameCenter::kKLineMessage,
          [this] {
              // A list of this stock with fewer than kLoadedDays candles counts as missing and is
              // asked for; the two lists after it need only one record.
              if (legal_ui::Holds(Center()->dailyKLine, Symbol(), kLoadedDays))
                  return Outcome::Ready;
              Center()->RequestDailyKLine(Symbol(), kKLineCount, true, false, ClassName());
              return Outcome::Asked;
          } },
        { GameCenter::kCorporateMessage,
          [this] {
              if (legal_ui::Holds(Center()->corporateData, Symbol(), 1))
                  return Outcome::Ready;
              Center()->RequestCorporateData(Symbol(), kKLineCount, true, false, ClassName());
              return Outcome::Asked;
          } },
        { GameCenter::kStockFundHoldingsMessage,
          [this] {
              if (legal_ui::Holds(Center()->stockFundHoldings, Symbol(), 1)) {
                  // The last list is at hand, so the page is built now. If it has to be asked for,
                  // OnMessage calls Rebuild when the reply comes.
                  Rebuild();
                  return Outcome::Ended;
              }
              Center()->RequestStockFundHoldings(Symbol(), 1, ClassName(), true);
              return Outcome::Asked;
          },
          RequestChain::kNone },
    });
    klineChain.RetryFailures();
    listChain.RetryFailures();
}

// Defaulted in this file, where HTMLDocument is a complete type, as deleting the row documents
// requires.
AnalyseLegalUI::~AnalyseLegalUI() = default;

VisualComponent* AnalyseLegalUI::Control(const std::string& name) { return FindControl(*this, name); }

// Empty when there is no owner; the callers take an empty symbol to mean that no stock is chosen.
const std::string& AnalyseLegalUI::Symbol() const { return m_owner ? m_owner->CurrentCode() : legal_ui::kNoSymbol; }

GameCenter* AnalyseLegalUI::Center() const { return screen_kit::WindowCenter(); }

void AnalyseLegalUI::OnCreate(UICreateContext& context)
{
    CandlePageUI::OnCreate(context);
    // The casts below give null when a control is absent or of another kind, so each pointer is
    // tested before use, here and in the other methods.
    auto any = [this](const std::string& name, bool hide) { return BindChipsPart(*this, name, hide); };
    for (int32_t i = 0; i < 3; ++i) {
        m_dateButtons[i] = dynamic_cast<VCButton*>(any("DateButton" + std::to_string(i), false));
        if (m_dateButtons[i])
            m_dateButtons[i]->ClickHandler = [this](VisualComponent* b) { OnDateButton(b); };
    }
    for (int32_t i = 0; i < 2; ++i) {
        m_funcButtons[i] = dynamic_cast<VCButton*>(any("FuncButton" + std::to_string(i), false));
        if (m_funcButtons[i])
            m_funcButtons[i]->ClickHandler = [this](VisualComponent* b) { OnFuncButton(b); };
    }
    m_fundsListBox = dynamic_cast<VCListBox*>(any("FundsListBox", false));
    m_description = dynamic_cast<VCHTMLViewer*>(any("Description", true));
    if (m_bigPanel)
        m_bigPanel->PaintHandler = [this](VisualComponent* panel) { PaintInstitutionalPanel(panel); };
    if (m_fundsListBox) {
        m_fundsListBox->DrawItemHandler = [this](VisualComponent* list, const VCHandlerArgs& args) {
            PaintFundsCell(list, args);
        };
        m_fundsListBox->LinkHoverHandler = DrawChipsTwoLineHeader;
        if (m_fundsListBox->VScrollBar)
            AddScrollRegion(m_fundsListBox, m_fundsListBox->VScrollBar);
    }
}

// Drops the bars together with the index waiting to be shown from them.
void AnalyseLegalUI::OnRelease()
{
    bars.clear();
    pendingLegend = -1;
    // The viewer must not keep showing a document that goes.
    if (m_largeNameLabel)
        m_largeNameLabel->SetDocument(m_largeNameLabel->OwnDocument(), true);
}

// Empties the series and resets the indices that point into it, so no selection from the old bars
// carries over to new ones.
void AnalyseLegalUI::ResetPage()
{
    bars.clear();
    selectedBar = -1;
    pendingLegend = -1;
    ResetWindow(!Symbol().empty());
}

void AnalyseLegalUI::StartOver()
{
    ResetPage();
    tokenAsked = false;
    // Stopped so that it does not go on from an earlier step; klineChain sets it going again when
    // the candles are there.
    listChain.Stop();
    for (int32_t i = 0; i < 3; ++i)
        if (m_dateButtons[i])
            m_dateButtons[i]->Down = i == period;
    klineChain.Start();
}

void AnalyseLegalUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // The chain steps use Center() without a test, so this condition is what keeps them from a
    // null pointer.
    if (!Symbol().empty() && Center()) {
        // The period's candles go alone: the lists stand still that frame.
        if (klineChain.Armed(0)) {
            // Must be set before the chain runs, since its step passes this time on when it arms
            // listChain.
            m_stepSeconds = seconds;
            klineChain.Update(seconds);
            return;
        }
        listChain.Update(seconds);
    }
    // A legend asked for by the crosshair is built here, at most once a frame: if the pointer
    // crosses five bars between two updates, only the last is laid out.
    if (pendingLegend >= 0) {
        const int32_t index = pendingLegend;
        pendingLegend = -1;
        // The series may have shrunk since the index was noted, so it is checked again. The bar in
        // the first slot gets no previous bar, and so its legend shows no change.
        if (size_t(index) < bars.size())
            BuildLegend(&bars[size_t(index)], selectedBar > 0 && index > 0 ? &bars[size_t(index - 1)] : nullptr);
    }
}

void AnalyseLegalUI::OnMessage(UIMessage& message, bool& handled)
{
    // A hidden page takes no message at all and leaves `handled` as it was.
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    // A reply: 401 asks for a fresh token once; another failure is shown
    // once and its step asked again after a while.
    auto reply = [&](RequestChain& chain, size_t step) {
        // Marked as handled whatever the result, so the base class does not see the reply as well.
        handled = true;
        return ChipsStepReplySucceeded(*this, chain, step, result, &tokenAsked, Center(), ClassName());
    };
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown:
        ResetPage();
        tokenAsked = false;
        klineChain.Start();
        // The former stock's funds and texts go at once, as the new ones come only with later
        // replies.
        if (m_fundsListBox)
            m_fundsListBox->Items.clear();
        screen_kit::ClearViewers({ m_description, m_descriptionViewer });
        break;
    case ViewPageframeUI::MsgQuoteRefreshed:
        // The merge comes first, so that the legend is made from the bar the quote has just
        // changed.
        MergeRealtimeBar();
        ShowLatestLegend();
        break;
    // Any period's candles go on with the institutional figures.
    case GameCenter::kKLineMessage:
        // A week's or a month's answers the period's own chain.
        if (klineChain.Awaiting() == 0) {
            if (reply(klineChain, 0))
                listChain.ReplyTo(DailyStep, 0);
        } else {
            reply(listChain, DailyStep);
        }
        break;
    case GameCenter::kCorporateMessage: reply(listChain, InstitutionalStep); break;
    case GameCenter::kStockFundHoldingsMessage:
        reply(listChain, FundsStep);
        // Only a successful reply rebuilds the page; after a failure the present contents stay.
        if (result == 0)
            Rebuild();
        break;
    case GameCenter::kDataTokenMessage:
        // Only the token this page asked for restarts its chain, once.
        if (result == 0 && tokenAsked)
            listChain.Start(DailyStep);
        break;
    case UIMessageId::DailyReset:
        klineChain.Start();
        break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

// `bottom` is the lowest usable edge. The scroll bar ends there and the institutional panels end
// at its top: with a bottom of 600 and a bar 20 high, a panel starting at 400 becomes 180 high.
// Heights stop at 0 when there is no room.
void AnalyseLegalUI::LayOut(int32_t bottom)
{
    if (m_scrollBar) {
        m_scrollBar->Top = bottom - m_scrollBar->Height;
        for (VisualComponent* c : { m_bigBasePanel, m_bigPanel })
            if (c)
                c->Height = std::max(0, m_scrollBar->Top - c->Top);
    }
    for (VisualComponent* c : { m_detailBasePanel, static_cast<VisualComponent*>(m_detailListBox) })
        if (c)
            c->Height = std::max(0, bottom - c->Top);
    PlaceFundsList();
}

// Stacks the funds list under the description and stretches it to the end of the background panel.
// It has to run again whenever the text or the layout changes.
void AnalyseLegalUI::PlaceFundsList()
{
    if (!m_description)
        return;
    // ContentHeight is read right after, so the viewer is updated first to measure its present
    // text.
    m_description->Update();
    m_description->Height = m_description->ContentHeight;
    if (m_fundsListBox && m_bgPanel) {
        // A description at 100 with 60 of content puts the list at 160; if the background ends at
        // 500, the list is 340 high.
        m_fundsListBox->Top = m_description->Top + m_description->Height;
        m_fundsListBox->Height = std::max(0, m_bgPanel->Top + m_bgPanel->Height - m_fundsListBox->Top);
    }
}

void AnalyseLegalUI::OnDateButton(VisualComponent* button)
{
    // A negative result means no button was matched, and the period stays as it is.
    if (const int32_t pressed = StrategyPageframeUI::PressOneOf(m_dateButtons, 3, button); pressed >= 0)
        period = pressed;
    // Zoom is not carried from one period to another. The bars themselves change only when the
    // chain reaches Rebuild.
    visibleCount = kDefaultVisible;
    klineChain.Start();
}

void AnalyseLegalUI::OnFuncButton(VisualComponent* button)
{
    for (VCButton* b : m_funcButtons)
        if (b)
            b->Down = b == button;
    // All three are hidden first, so each button needs to show only its own controls.
    for (VisualComponent* c : { static_cast<VisualComponent*>(m_fundsListBox),
                                static_cast<VisualComponent*>(m_detailListBox),
                                static_cast<VisualComponent*>(m_description) })
        ShowControl(c, false);
    // The null test matters: a null argument would otherwise equal a button that was not found in
    // the layout.
    if (button && button == m_funcButtons[0]) {
        ShowControl(m_detailListBox, true);
    } else if (button && button == m_funcButtons[1]) {
        ShowControl(m_fundsListBox, true);
        ShowControl(m_description, true);
        PlaceFundsList();
    }
}

// Makes the whole page anew from the lists the data center holds, once the chains have brought
// them.
void AnalyseLegalUI::Rebuild()
{
    // Emptied before the series is built, so an empty series leaves no old rows, and because
    // FillDetailRows only appends.
    if (m_detailListBox)
        m_detailListBox->Items.clear();
    BuildSeries(period);
    if (bars.empty()) {
        // The data came and holds nothing for this stock.
        if (m_emptyLabel)
            m_emptyLabel->Caption = GetText(legal_ui::kNoStockText);
        return;
    }
    FillDetailRows();
    FillFunds();
    if (m_detailListBox && m_detailListBox->VScrollBar)
        GetScrollCtrl()->SetTarget(m_detailListBox->VScrollBar);
    ShowLatestLegend();
    // The window is set before the scale, because Rescale looks only at the bars in view.
    ShowNewestBars(BarTotal());
    Rescale();
}

void AnalyseLegalUI::BuildDailyBars() { BuildSeries(kLegalDay); }
void AnalyseLegalUI::BuildWeeklyBars() { BuildSeries(kLegalWeek); }
void AnalyseLegalUI::BuildMonthlyBars() { BuildSeries(kLegalMonth); }

void AnalyseLegalUI::BuildSeries(int32_t which)
{
    bars.clear();
    GameCenter* center = Center();
    const std::string& symbol = Symbol();
    if (center && !symbol.empty()) {
        RecordList<GameCenter::CandleChartData>& list =
            which == kLegalWeek ? center->weeklyKLine : which == kLegalMonth ? center->monthlyKLine : center->dailyKLine;
        // Both locks are held while the candles and the institutional figures are joined. Code
        // that takes both must keep this order, or two threads could wait for each other.
        RefMutexLock klines(list.mutex());
        RefMutexLock corporate(center->corporateData.mutex());
        // Lists held for another stock add nothing.
        if (list.Key() == symbol) {
            LegalBuildSeries(*center, which, bars);
            // The figures may still belong to another stock while the candles are right. The
            // candles are then kept and the figures set to 0.
            if (which == kLegalDay && center->corporateData.Key() != symbol)
                for (LegalBar& bar : bars)
                    bar.foreign = bar.investmentTrust = bar.dealer = 0;
        }
    }
    MergeRealtimeBar();
}

// Brings the latest trade of the day into the series, changing the last bar or adding one, and
// then corrects the scroll range, the scale and the crosshair. Does nothing to an empty series.
void AnalyseLegalUI::MergeRealtimeBar()
{
    if (bars.empty() || Symbol().empty())
        return;
    LumenfallStock* stock = GetRealtimeStockStore().GetOrCreate(Symbol());
    if (stock && !stock->IsEmpty() && stock->TradingToday() && !stock->InPreOpenWindow()) {
        double price = 0, open = 0, bid = 0, ask = 0, high = 0, low = 0;
        int32_t tick = 0, volume = 0;
        std::string timeText;
        LegalQuote quote;
        int hour = 0, minute = 0, second = 0;
        // Three fields read are enough: the date decides the bar, and the time of day may be
        // absent. The range checks turn down dates such as month 0.
        if (stock->GetLastMatch(price, tick, volume, open, timeText, bid, ask) &&
            std::sscanf(timeText.c_str(), "%04d/%02d/%02d %02d:%02d:%02d", &quote.year, &quote.month, &quote.day,
                        &hour, &minute, &second) >= 3 &&
            quote.year > 0 && quote.month >= 1 && quote.month <= 12 && quote.day >= 1 && quote.day <= 31) {
            stock->GetDayHighLow(high, low);
            quote.price = float(price);
            quote.open = float(open);
            // A quote without the day's high or low would stretch the scale to 0.
            quote.dayHigh = float(high > 0 ? high : price);
            quote.dayLow = float(low > 0 ? low : price);
            // Kept to tell afterwards whether the quote added a bar or only changed the last one.
            const size_t before = bars.size();
            // With 120 bars, 60 visible and the bar at its end, 60, a new bar moves both Max and
            // Position to 61. A view scrolled back to older bars is not moved.
            if (LegalMergeQuoteFromOpen(bars, period, quote) && bars.size() > before && m_scrollBar &&
                m_scrollBar->Position >= m_scrollBar->Max && int32_t(before) >= visibleCount) {
                // A view at the newest bar stays there.
                m_scrollBar->Max = int32_t(bars.size()) - visibleCount;
                m_scrollBar->Position = m_scrollBar->Max;
            }
            // The new price may lie outside the present scale.
            Rescale();
        }
    }
    // The window may have moved under a resting pointer, so the bar beneath it is looked up again.
    if (crosshairOn)
        PickBarAtPointer();
}

// A slot counts when any part of it is in the chart. It is left out only if it ends before the
// left edge or begins more than half a pixel past the right one.
bool AnalyseLegalUI::SlotUsed(int32_t slot) const
{
    const float x = SlotCentre(slot);
    const float width = m_chartPanel ? float(m_chartPanel->Width) : 0;
    return !(x + slotWidth / 2 < 0) && !(x - slotWidth / 2 > width + 0.5f);
}

// Maps a price to a distance from the top, higher prices nearer 0. On a scale from 90 to 110 and a
// height of 200, a price of 105 gives 50. A scale without range puts every price in the middle
// instead of dividing by 0.
float AnalyseLegalUI::PriceY(float price, float height) const
{
    const float range = scales.priceTop - scales.priceBottom;
    return range > 0 ? height * (scales.priceTop - price) / range : height / 2;
}

void AnalyseLegalUI::Rescale()
{
    if (bars.empty())
        return;
    int32_t count = VisibleBars();
    // Only the slots inside the chart count.
    while (count > 0 && !SlotUsed(count - 1))
        --count;
    // One call sets the scales for the price chart and the institutional rows, so both cover the
    // same bars.
    scales = LegalComputeScales(bars, FirstVisible(), count, m_chartPanel ? m_chartPanel->Height : 0);
}

// Only works out the window and changes nothing. visibleCount can exceed the length of a short
// series, hence the limit to the bars there are.
daily_candles::Window AnalyseLegalUI::ZoomedWindow(float steps) const
{
    const int32_t count = BarTotal();
    return LegalZoom(count, std::min(visibleCount, count), FirstVisible(), steps);
}

void AnalyseLegalUI::ShowNewestTexts()
{
    // Cancelled first, or the next Update would write the crosshair's bar over the latest texts.
    pendingLegend = -1;
    ShowLatestLegend();
}

void AnalyseLegalUI::PickBarAtPointer()
{
    if (bars.empty() || visibleCount < 1)
        return;
    const int32_t count = VisibleBars();
    const float px = float(pointerX);
    // Goes through the slots from the left until one holds the pointer or lies beyond it. With
    // slots 10 wide from 0, a pointer at 25 picks slot 2, and one at 20, exactly on an edge, picks
    // slot 1. Left of all slots the first is taken; right of them the selection stays as it was.
    for (int32_t i = 0; i < count; ++i) {
        if (!SlotUsed(i))
            continue;
        const float left = SlotCentre(i) - slotWidth / 2, right = SlotCentre(i) + slotWidth / 2;
        if (left < px && px < right) {
            selectedBar = i;
        } else if (px <= left) {
            selectedBar = std::max(0, i - 1);
        } else {
            continue;
        }
        PlaceCrosshair();
        crosshairOn = true;
        return;
    }
}

void AnalyseLegalUI::PlaceCrosshair()
{
    // selectedBar counts slots from the left of the window, so the first visible bar is added to
    // reach the series.
    const int32_t index = FirstVisible() + selectedBar;
    if (selectedBar < 0 || size_t(index) >= bars.size())
        return;
    const LegalBar& bar = bars[size_t(index)];
    // Only noted here; the next Update builds the legend, which spares laying out the text on
    // every pointer move.
    pendingLegend = index;
    crossX = int32_t((float(selectedBar) + 0.5f) * slotWidth);
    // The horizontal line sits at the bar's close, not at the pointer, and so agrees with the
    // price written in the label.
    crossY = int32_t(PriceY(bar.close, m_chartPanel ? float(m_chartPanel->Height) : 0));
    if (m_xLabel)
        m_xLabel->Caption = bar.date;
    if (m_yLabel) {
        char text[32];
        std::snprintf(text, sizeof text, "%.02f", double(bar.close));
        m_yLabel->Caption = text;
    }
}
