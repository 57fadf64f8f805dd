// The induction screen's data chain: the show operation, the step table of
// the four requests (daily candles, institutional figures, high/low
// records, signal history) and the replies and page messages that move the
// chain on.
#include "screens/induction/AnalyseInductionUI.h"
#include "datacenter/records/StockRecords.h"
#include "screens/induction/InductionRecords.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/induction/InductionStatus.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIManager.h"
#include "ui/UIMessage.h"

#include <functional>

namespace {

// Drives the screen's four requests through requestChain and reacts to their replies. Candles lead
// on to the institutional figures and the high/low records, while the signal history runs on its
// own timer. AskLink sends a link's request or reports that its data is already held, and
// OnMessage sorts the reply and moves the chain on. A 401 parks the link in stoppedLink until a
// token reply re-arms it through ResumeStoppedLink. Showing the screen, a new stock and the daily
// reset all go through RestartChain, which also clears that 401 state.
constexpr float kInductionHistoryDelay = 0.3f;
constexpr float kInductionHistoryPeriod = 60.0f;
constexpr int kInductionOpenHour = 9, kInductionOpenMinute = 0;
constexpr int kInductionCloseHour = 13, kInductionCloseMinute = 35;
// Reply messages of the discipline service's requests.
constexpr int32_t kInductionHistoryMessage = 253;
constexpr int32_t kInductionHighLowMessage = 255;

} // namespace

std::string AnalyseInductionUI::CurrentCode() const { return pageFrame ? pageFrame->CurrentCode() : std::string(); }

void AnalyseInductionUI::SetChainSteps()
{
    auto ask = [this](int32_t link) { return [this, link] { return AskLink(link); }; };
    // The rows must stand in the order of the link constants, because Arm, ReplyTo and Failed
    // address a step by its link number.
    requestChain.SetSteps({
        { GameCenter::kKLineMessage, ask(kBarsLink) },
        { GameCenter::kCorporateMessage, ask(kCorporateLink) },
        HighLowStep(),
        { kInductionHistoryMessage, ask(kHistoryLink), RequestChain::kNone },
    });
}

RequestChain::Step AnalyseInductionUI::HighLowStep()
{
    return { kInductionHighLowMessage, [this] { return AskLink(kHighLowLink); }, RequestChain::kNone };
}

RequestChain::Outcome AnalyseInductionUI::AskLink(int32_t link)
{
    using Outcome = RequestChain::Outcome;
    GameCenter* center = CurrentCenter();
    const std::string code = CurrentCode();
    // Without a data center or a stock there is nothing to ask, so the link ends and no reply is
    // awaited.
    if (!center || code.empty())
        return Outcome::Ended;
    const std::string tag = ClassName();
    switch (link) {
    case kBarsLink:
        // 31 candles held are enough to pass on without a request; 30 still ask.
        if (induction_records::CountFor(center->dailyKLine, code) > induction_status::kEnoughCandles)
            return Outcome::Ready;
        center->RequestDailyKLine(code, induction_status::kDays, true, false, tag);
        return Outcome::Asked;
    case kCorporateLink:
        if (induction_records::CountFor(center->corporateData, code) > 0)
            return Outcome::Ready;
        center->RequestCorporateData(code, induction_status::kDays, true, false, tag);
        return Outcome::Asked;
    case kHighLowLink:
        // With the records already held no reply will come to trigger the rebuild, so it is done
        // here. Otherwise the reply in OnMessage does it.
        if (induction_records::CountFor(center->highLowBySymbol, code) > 0) {
            RebuildBars();
            return Outcome::Ended;
        }
        RequestHighLow(*center, code, tag);
        return Outcome::Asked;
    case kHistoryLink:
        // Each ask empties the list, the periodic ones included. The rows on screen are copies in
        // signalRows and stay until BuildSignalRows runs.
        center->stockHistory.Clear();
        {
            // Keyed by the stock asked for: its reply fills only this key.
            RefMutexLock lock(center->stockHistory.mutex());
            center->stockHistory.SetKey(code);
        }
        center->RequestLogicHistory(code, true, tag);
        // The link arms itself again, so the signals refresh every 60 seconds during trading. The
        // first ask outside those hours ends the repetition.
        if (InTradingHours())
            requestChain.Arm(kHistoryLink, kInductionHistoryPeriod);
        return Outcome::Asked;
    default: return Outcome::Ended;
    }
}

void AnalyseInductionUI::RestartChain()
{
    requestChain.Start(kBarsLink);
    requestChain.Arm(kHistoryLink, kInductionHistoryDelay);
    // Forgetting the parked link and the resumed bits gives every link a new chance to recover
    // from a 401.
    stoppedLink = kNoLink;
    resumedLinks = 0;
}

// For candles answered by a message other than kKLineMessage. A 401 asks for the token without
// setting stoppedLink, so the calling screen must arm the candle link itself when the token
// arrives.
void AnalyseInductionUI::AnswerBarsReply(int32_t result)
{
    if (result == induction_status::kUnauthorized) {
        if (GameCenter* center = CurrentCenter())
            center->RequestDataToken(true, ClassName());
    } else if (result != 0) {
        if (requestChain.Failed(kBarsLink, result))
            ShowErrorCode(result);
    } else {
        requestChain.ReplyTo(kBarsLink, result);
    }
}

void AnalyseInductionUI::KeyHighLowList()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    // For an unchanged stock the records are kept, and the chain's high/low link then finds them
    // and needs no request.
    const std::string code = CurrentCode();
    // The records of another stock go with its key: none of them may be
    // taken for this stock's marks.
    if (center->highLowBySymbol.Key() != code)
        center->highLowBySymbol.Clear();
    center->highLowBySymbol.SetKey(code);
}

void AnalyseInductionUI::ClearViewers()
{
    screen_kit::ClearViewers({ m_subDescriptionViewers[0], m_subDescriptionViewers[1] });
}

void AnalyseInductionUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown) {
        SaveSwitches();
        return;
    }
    cursorMode = false;
    // Holds an index into bars, so it is dropped along with them.
    pendingLegendBar.reset();
    while (!bars.empty())
        bars.pop_back();
    RestartChain();
    windowPinned = false;
    KeyHighLowList();
    signalRows.clear();
    ClearViewers();
    if (const Profile* profile = Profile::Current)
        ApplySwitchStates(profile->ZorvaSwitchs);
    ShowControl(m_strategyButton, false);
    ShowControl(m_openButton, false);
    ShowControl(m_groupListBox, false);
    SelectLowerPane(lowerPane);
    if (auto* label = dynamic_cast<VCLabel*>(m_noDataLabel))
        label->Caption =
            GetText(CurrentCode().empty() ? induction_status::kNoStockText : induction_status::kLoadingText);
}

void AnalyseInductionUI::UpdateControls(float dt)
{
    if (scrollCtrl)
        scrollCtrl->Update(dt);
    UpdateSwitchArrows();
    UpdateFunctionArrows();
    // Zero or less means no save is waiting, and the time is then not subtracted. With 0.02 left
    // and a frame of 0.05 the countdown falls to -0.03 and the save runs in this frame.
    if (switchSaveCountdown > 0 && (switchSaveCountdown -= dt) <= 0) {
        switchSaveCountdown = 1; // armed: SaveSwitches writes
        SaveSwitches();
    }
}

void AnalyseInductionUI::ShowPendingLegend()
{
    if (pendingLegendBar) {
        // Taken out before the reset, so that one request builds the legend once.
        const size_t at = *pendingLegendBar;
        pendingLegendBar.reset();
        // A rebuild may have shortened the bars meanwhile.
        if (at < bars.size())
            BuildLegend(bars[at], at > 0 ? &bars[at - 1] : nullptr);
    }
}

void AnalyseInductionUI::Update(float dt)
{
    CustomUI::Update(dt);
    UpdateControls(dt);
    // The chain's timers stand still while there is no stock or no data center.
    if (!CurrentCode().empty() && CurrentCenter())
        requestChain.Update(dt);
    ShowPendingLegend();
}

bool AnalyseInductionUI::InTradingHours() const
{
    // The trading day comes from the main frame's data center, not from CurrentCenter(). Both 9:00
    // and 13:35 count as trading time.
    const GameCenter* main = MainFrameUI::DataCenter();
    return main && main->isTradingDay && IsNowAtOrAfter(kInductionOpenHour, kInductionOpenMinute) &&
           IsNowAtOrBefore(kInductionCloseHour, kInductionCloseMinute);
}

// A 401 stops the chain at its link; the token reply re-arms that link once
// per restart, so a server that keeps refusing ends the chain there.
void AnalyseInductionUI::StopAtLink(int32_t link)
{
    // Bit `link` is set once that link has been resumed. A second 401 then leaves stoppedLink at
    // kNoLink, which tells goodReply to ask for no further token.
    if (resumedLinks & (1u << link)) {
        stoppedLink = kNoLink;
        return;
    }
    stoppedLink = link;
}

void AnalyseInductionUI::RequestHighLow(GameCenter& center, const std::string& code, const std::string& tag)
{
    if (center.RequestLogicHighLow(code, true, tag))
        return;
    // Only a missing token is worth waiting for. The flag makes the discipline token's reply arm
    // the high/low link again.
    if (center.disciplineToken.empty())
        highLowAwaitsToken = center.RequestDisciplineToken(tag);
}

void AnalyseInductionUI::ResumeStoppedLink(bool signalService)
{
    // Two tokens are in play: the discipline token resumes only the history link, the data token
    // only the others. A reply for the wrong one leaves the link parked.
    if (stoppedLink == kNoLink || (stoppedLink == kHistoryLink) != signalService)
        return;
    resumedLinks |= 1u << stoppedLink;
    requestChain.Arm(size_t(stoppedLink), stoppedLink == kHistoryLink ? kInductionHistoryDelay : RequestChain::kSoon);
    stoppedLink = kNoLink;
}

void AnalyseInductionUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    GameCenter* center = CurrentCenter();
    // A link's reply: a 401 stops the chain at the link and, when it
    // stopped there, asks for the token; another error shows its code.
    // True for a good reply.
    auto goodReply = [&](int32_t link, const std::function<void()>& askToken) {
        return induction_status::GoodReply(
            *this, result,
            [&] {
                // Must run before the test below, which reads from stoppedLink whether this link
                // may still ask for a token.
                StopAtLink(link);
                // The askToken callbacks use center without a test of their own and rely on this
                // one.
                if (center && stoppedLink == link)
                    askToken();
            },
            requestChain, size_t(link));
    };
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown:
        while (!bars.empty())
            bars.pop_back();
        cursorMode = false;
        pendingLegendBar.reset();
        // The same fresh start as in OnShow, but for a new stock the price marks and description
        // texts go as well.
        RestartChain();
        windowPinned = false;
        resistance = support = 0;
        KeyHighLowList();
        signalRows.clear();
        ClearViewers();
        for (auto& doc : descriptionDocs)
            if (doc)
                doc->ClearLines();
        induction_status::ShowStockLabels(dynamic_cast<VCLabel*>(m_noDataLabel), m_noneLabel, CurrentCode().empty());
        break;
    case ViewPageframeUI::MsgQuoteRefreshed:
        MergeRealtimeBar();
        ShowLastBarLegend();
        break;
    case GameCenter::kKLineMessage:
        // A failed first step also ends the frame's busy mark.
        if (result != 0 && result != induction_status::kUnauthorized)
            induction_status::PostIdle(*this);
        // The market variants' own candles answer by another message; this
        // one arms their institutional step all the same.
        if (goodReply(kBarsLink, [&] { center->RequestDataToken(true, ClassName()); }))
            requestChain.Arm(kCorporateLink);
        handled = true;
        break;
    case GameCenter::kCorporateMessage:
        // A 401 here only invalidates the data token; the parked link waits for kDataTokenMessage.
        if (goodReply(kCorporateLink, [&] { center->InvalidateDataToken(); }))
            requestChain.ReplyTo(kCorporateLink, result);
        handled = true;
        break;
    case GameCenter::kDataTokenMessage:
        if (result == 0) {
            // After a 401 on the candles the busy mark was left on, and it ends here with the new
            // token. handled stays false, so CustomUI receives the message too.
            induction_status::PostIdle(*this);
            ResumeStoppedLink(false);
        }
        break;
    case GameCenter::kDisciplineTokenMessage:
        if (result == 0) {
            // The history is armed on any good token, even when it was not parked.
            // ResumeStoppedLink then also marks a parked one as resumed.
            requestChain.Arm(kHistoryLink, kInductionHistoryDelay);
            ResumeStoppedLink(true);
            if (highLowAwaitsToken)
                requestChain.Arm(kHighLowLink);
        }
        // Cleared after a failed token reply too, so a later token doesn't arm the high/low link
        // for an old request.
        highLowAwaitsToken = false;
        handled = true;
        break;
    case kInductionHistoryMessage:
        if (goodReply(kHistoryLink, [&] { center->RequestDisciplineToken(ClassName()); })) {
            requestChain.ReplyTo(kHistoryLink, result);
            // Runs for good replies only, so a failed refresh leaves the rows on screen as they
            // are.
            BuildSignalRows();
        }
        handled = true;
        break;
    case kInductionHighLowMessage:
        if (goodReply(kHighLowLink, [&] { center->InvalidateDataToken(); })) {
            requestChain.ReplyTo(kHighLowLink, result);
            RebuildBars();
        }
        handled = true;
        break;
    case UIMessageId::DailyReset: RestartChain(); break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}
