// The Kortiva induction screen's loading chain: five steps of a request
// table run by the frame update, each step passing on at once while the
// data center holds its list for the stock shown; the replies that move it
// on and the page frame's messages.
#include "screens/kortiva/AnalyseKVInductionUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "screens/induction/InductionRecords.h"
#include "screens/induction/InductionStatus.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/StripScroll.h"
#include "ui/UIMessage.h"

namespace {

// Fetches the lists the bars are built from and then the signal history, and turns the replies
// into the chain's next move. Update drives loadChain; AskStep reports whether a step's data is
// already held, has just been requested or does not exist. TakeMessage matches a reply to its step
// and passes the result to TakeReply, which finds the chain position through ChainIndex. The bars
// are built only at the high/low step, after the other lists have had their turn. The tokenRefused
// flag carries over from one reply to the next and limits the token renewals.
constexpr int32_t kKortivaHistoryMessage = 321;

} // namespace

// Counts the rows held for the current code. The signal step falls to the default and so never
// counts as held.
bool AnalyseKVInductionUI::StepHeld(Step step, size_t fewest) const
{
    std::string code;
    const GameCenter* center = StepCenter(code);
    if (!center)
        return false;
    size_t held = 0;
    switch (step) {
    case StepCandles: held = induction_records::CountFor(center->dailyKLine, code); break;
    case StepCorporate: held = induction_records::CountFor(center->corporateData, code); break;
    case StepShareholding: held = induction_records::CountFor(center->shareHoldingDistributions, code); break;
    case StepHighLow: held = induction_records::CountFor(center->disciplineHighLowMatches, code); break;
    default: return false;
    }
    // The second test keeps an empty list from passing when fewest is 0.
    return held >= fewest && held > 0;
}

// Translates a step into its position in loadChain, 0 to 4; a step outside the chain gives kNone.
size_t AnalyseKVInductionUI::ChainIndex(Step step)
{
    switch (step) {
    case StepCandles: return 0;
    case StepCorporate: return 1;
    case StepShareholding: return 2;
    case StepHighLow: return 3;
    case StepSignals: return 4;
    default: return RequestChain::kNone;
    }
}

RequestChain::Outcome AnalyseKVInductionUI::AskStep(int32_t number, GameCenter& center, const std::string& code,
                                     const std::string& tag)
{
    using Outcome = RequestChain::Outcome;
    const Step step = Step(number);
    switch (step) {
    case StepCandles:
        // Candles need a minimum count where the other lists need one row, so a short candle list
        // is requested again.
        if (StepHeld(step, induction_status::kEnoughCandles))
            return Outcome::Ready;
        center.RequestDailyKLine(code, induction_status::kDays, true, false, tag);
        return Outcome::Asked;
    case StepCorporate:
        if (StepHeld(step, 1))
            return Outcome::Ready;
        center.RequestCorporateData(code, induction_status::kDays, true, false, tag);
        return Outcome::Asked;
    case StepShareholding:
        if (StepHeld(step, 1))
            return Outcome::Ready;
        center.RequestShareHoldingDistribution(code, induction_status::kDays, true, tag);
        return Outcome::Asked;
    case StepHighLow:
        if (StepHeld(step, 1)) {
            // With the rows already held no reply will arrive to trigger the build in TakeMessage,
            // so it happens here.
            BuildBarArray();
            return Outcome::Ready;
        }
        center.RequestHighLowMatch({ code }, true, tag);
        return Outcome::Asked;
    // Signals are requested each time the step is reached, as no held list is checked for them.
    case StepSignals: center.RequestKortivaHistory(code, tag, true); return Outcome::Asked;
    default: return Outcome::Ended;
    }
}

UI_ScrollCtrl* AnalyseKVInductionUI::KindTracker()
{
    // Deceleration 2 and an overscroll of a fifth of the screen height, as
    // the screen's own tracker.
    if (!kindStripTracker)
        kindStripTracker = MakeScrollCtrl();
    return kindStripTracker.get();
}

void AnalyseKVInductionUI::Update(float dt)
{
    CustomUI::Update(dt);
    // KindTracker creates the tracker on first use, so this call needs no null test.
    KindTracker()->Update(dt);
    strips::UpdateArrows(m_scrollBar2, m_leftButtons[0], m_rightButtons[0]);
    strips::UpdateArrows(m_scrollBar3, m_leftButtons[1], m_rightButtons[1]);
    ShowControl(m_noDataLabel, bars.empty());
    if (!CurrentCode().empty())
        loadChain.Update(dt);
    // cursorBar points into bars, which is why BuildBarArray clears it before it rebuilds the
    // series.
    ShowPendingBar(bars, cursorBar, cursorIndex,
                   [this](const kortiva::InductionBar& bar, const kortiva::InductionBar* previous) {
                       ShowBarLegend(bar, previous);
                   });
}

void AnalyseKVInductionUI::TakeReply(int32_t result, Step answered, bool renewToken)
{
    GameCenter* center = CurrentCenter();
    // A second unauthorized result finds tokenRefused set, so it goes to ReplyTo like an ordinary
    // failure and its code can be shown.
    const bool refused = result == induction_status::kUnauthorized && !tokenRefused && center;
    if (refused)
        loadChain.Refused(ChainIndex(answered));
    else
        loadChain.ReplyTo(ChainIndex(answered), result);
    if (refused) {
        // One token round per chain: a server that refuses the new token
        // too gets its code shown instead of an endless round of requests.
        tokenRefused = true;
        // Only the candle reply passes renewToken as true; a refusal of another step just
        // invalidates the token.
        if (renewToken)
            center->RequestDataToken(true, ClassName());
        else
            center->InvalidateDataToken();
    } else if (result != 0 && loadChain.TellsFailure()) {
        ShowErrorCode(result);
    }
}

void AnalyseKVInductionUI::TakeMessage(UIMessage& message, int32_t result, bool& handled)
{
    switch (message.id) {
    case GameCenter::kKLineMessage:
        TakeReply(result, StepCandles, true);
        handled = true;
        break;
    case GameCenter::kCorporateMessage:
        TakeReply(result, StepCorporate, false);
        handled = true;
        break;
    case GameCenter::kShareHoldingDistributionMessage:
        TakeReply(result, StepShareholding, false);
        handled = true;
        break;
    case GameCenter::kHighLowMatchMessage:
        // Build before TakeReply moves the chain on: BuildBarArray reads all four lists, and this
        // is the last of them to be requested.
        if (result == 0)
            BuildBarArray();
        TakeReply(result, StepHighLow, false);
        handled = true;
        break;
    case kKortivaHistoryMessage:
        if (result == 0)
            LoadSignalHistory();
        else
            TakeReply(result, StepSignals, false);
        handled = true;
        break;
    // The token and daily reset cases restart the chain but leave handled as it was.
    case GameCenter::kDataTokenMessage:
        if (result == 0)
            RestartChain();
        break;
    case UIMessageId::DailyReset: RestartChain(); break;
    default: break;
    }
}
