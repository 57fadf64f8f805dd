// The Voxa induction screen's loading chain: five steps of a request table
// run by the frame update, each skipped while the data center holds its list for
// the stock shown, the replies that move it on and the page frame's
// messages.
#include "screens/voxa/AnalyseVoxaInductionUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCLabel.h"
#include "screens/induction/InductionRecords.h"
#include "screens/induction/InductionStatus.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIManager.h"
#include "ui/UIMessage.h"

namespace {

constexpr int32_t kVoxaIndEmaMessage = 282;
constexpr int32_t kVoxaIndSignalMessage = 297;

} // namespace

bool AnalyseVoxaInductionUI::StepFilled(Step step, const std::string& code) const
{
    const GameCenter* center = CurrentCenter();
    if (!center || code.empty())
        return false;
    switch (step) {
    case StepCandles: return induction_records::CountFor(center->dailyKLine, code) > induction_status::kEnoughCandles;
    case StepCorporate: return induction_records::CountFor(center->corporateData, code) > 0;
    case StepEma: return induction_records::CountFor(center->ema23Series, code) > 0;
    case StepBreakouts: return induction_records::CountFor(center->disciplineHighLowMatches, code) > 0;
    case StepSignals: return induction_records::CountFor(center->cowbearKLine, code) > 0;
    default: return false;
    }
}

// Every list says whose records it holds: a reply advances the chain only
// when it filled its list for the stock shown (a reply to an older stock's
// request, or to another screen's, does not).
bool AnalyseVoxaInductionUI::TakeReply(Step step)
{
    std::string code;
    const GameCenter* center = StepCenter(code);
    if (!center)
        return false;
    auto keyed = [&code](const auto& list) {
        RefMutexLock lock(list.mutex());
        return list.Key() == code;
    };
    switch (step) {
    case StepCandles: return keyed(center->dailyKLine);
    case StepCorporate: return keyed(center->corporateData);
    case StepEma: return keyed(center->ema23Series);
    case StepBreakouts: return keyed(center->disciplineHighLowMatches);
    case StepSignals: return keyed(center->cowbearKLine);
    default: return false;
    }
}

// The candle list is shared by every screen: when another stock's reply
// took it over meanwhile, the chain starts again instead of building
// nothing.
void AnalyseVoxaInductionUI::BuildOrReload()
{
    const GameCenter* center = CurrentCenter();
    const std::string code = CurrentCode();
    if (center && (code.empty() || induction_records::CountFor(center->dailyKLine, code) == 0)) {
        stepChain.Arm(StepCandles, RequestChain::kSoon);
        return;
    }
    BuildBarArray();
}

RequestChain::Outcome AnalyseVoxaInductionUI::AskStep(int32_t number, GameCenter& center, const std::string& code,
                                     const std::string& tag)
{
    using Outcome = RequestChain::Outcome;
    const Step step = Step(number);
    if (StepFilled(step, code)) {
        switch (step) {
        case StepBreakouts: BuildOrReload(); return Outcome::Ended;
        case StepSignals:
            BuildSignalDateSets();
            stepChain.Arm(StepCorporate, RequestChain::kSoon);
            return Outcome::Ended;
        default: return Outcome::Ready;
        }
    }
    switch (step) {
    case StepCandles: center.RequestDailyKLine(code, induction_status::kDays, true, false, tag); break;
    case StepCorporate: center.RequestCorporateData(code, induction_status::kDays, true, false, tag); break;
    case StepEma: center.RequestEma23(code, false, tag); break;
    case StepBreakouts: center.RequestHighLowMatch({ code }, true, tag); break;
    case StepSignals: center.RequestCowbearKLine(code, false, tag); break;
    default: return Outcome::Ended;
    }
    return Outcome::Asked;
}

void AnalyseVoxaInductionUI::Update(float dt)
{
    CustomUI::Update(dt);
    if (UI_ScrollCtrl* scroller = CustomUI::GetScrollCtrl())
        scroller->Update(dt);
    UpdateStripButtons();
    if (!CurrentCode().empty())
        stepChain.Update(dt);
    ShowPendingBar(bars, cursorBar, cursorIndex,
                   [this](const InductionBar& bar, const InductionBar* previous) { BuildInfoText(bar, previous); });
}

void AnalyseVoxaInductionUI::TakeMessage(UIMessage& message, int32_t result, bool& handled)
{
    GameCenter* center = CurrentCenter();
    // A refused step waits for the data-center token; each step is re-armed
    // once per chain, so a server that keeps refusing ends the chain there.
    auto stopAt = [this](Step step) {
        if (resumedSteps & (1u << step))
            return false;
        stoppedStep = step;
        return true;
    };
    // Which token a refused step asks for: the data-center token renewed
    // or dropped (once per chain), or the Voxa service's.
    enum class Token { Renew, Drop, Voxa };
    // A step's reply: a 401 asks for its token, another error shows its
    // code the first time (after ending the frame's busy mark,
    // `idleOnError`) and the step is asked again after a while. True for a
    // good reply that filled the step's list for the stock shown.
    auto goodReply = [&](Step step, Token token, bool idleOnError) {
        if (idleOnError && result != 0 && result != induction_status::kUnauthorized)
            induction_status::PostIdle(*this);
        return induction_status::GoodReply(
                   *this, result,
                   [&] {
                       if (token == Token::Voxa) {
                           if (center)
                               center->RequestVoxaToken(ClassName());
                       } else if (stopAt(step) && center) {
                           if (token == Token::Renew)
                               center->RequestDataToken(true, ClassName());
                           else
                               center->InvalidateDataToken();
                       }
                   },
                   stepChain, size_t(step))
            && TakeReply(step);
    };
    switch (message.id) {
    case ViewPageframeUI::MsgLongShortHistory: BuildTriggerList(); break;
    case GameCenter::kKLineMessage:
        if (goodReply(StepCandles, Token::Renew, true))
            stepChain.ReplyTo(StepCandles, result);
        handled = true;
        break;
    case GameCenter::kCorporateMessage:
        if (goodReply(StepCorporate, Token::Drop, false))
            stepChain.ReplyTo(StepCorporate, result);
        handled = true;
        break;
    case GameCenter::kHighLowMatchMessage:
        if (goodReply(StepBreakouts, Token::Drop, false))
            BuildOrReload();
        handled = true;
        break;
    case GameCenter::kDataTokenMessage:
        if (result == 0) {
            induction_status::PostIdle(*this);
            if (stoppedStep != kSteps) {
                resumedSteps |= 1u << stoppedStep;
                stepChain.Arm(stoppedStep, RequestChain::kSoon);
                stoppedStep = kSteps;
            }
        }
        break;
    case GameCenter::kVoxaTokenMessage:
        // No one else fetches the Voxa token again: the refused step (the
        // signals or the EMA) is asked again with the backoff, its refusal
        // fetching another; a run of failed fetches is told once.
        if (result == 0)
            stepChain.Arm(StepEma, RequestChain::kSoon);
        else if (stepChain.TokenFailed(stepChain.Waiting(StepSignals) ? StepSignals : StepEma))
            ShowErrorCode(result);
        break;
    case kVoxaIndEmaMessage:
        if (goodReply(StepEma, Token::Voxa, false))
            stepChain.ReplyTo(StepEma, result);
        handled = true;
        break;
    case kVoxaIndSignalMessage:
        if (goodReply(StepSignals, Token::Voxa, true)) {
            BuildSignalDateSets();
            stepChain.Arm(StepCorporate, RequestChain::kSoon);
        }
        handled = true;
        break;
    case UIMessageId::DailyReset:
        stepChain.Start(StepCandles, RequestChain::kSoon);
        break;
    default: break;
    }
}

void AnalyseVoxaInductionUI::ForgetStockTexts()
{
    if (m_attackLabel)
        m_attackLabel->Caption.clear();
}
