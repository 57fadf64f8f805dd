// The Plen induction screen's loading: the per-frame chain of six data-center
// requests, the eight partner-feed topics of the stock, the energy-surge
// request, the lower panels' reloads, and the page and reply messages.
#include "screens/pleninduction/AnalysePlenInductionUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "datacenter/records/StockRecords.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "globalfunc/TextHelpers.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "net/NydraStompClient.h"
#include "net/PlendorStomp.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/induction/InductionRecords.h"
#include "screens/induction/InductionStatus.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIManager.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

constexpr float kPlenPanelPeriod = 15.0f;
constexpr int kPlenOpenMinute = 0;
constexpr int kPlenCloseHour = 13, kPlenCloseMinute = 31;
constexpr int32_t kPlenEnergySurgeMessage = 258;
constexpr int32_t kPlenCompareMessage = 260;
constexpr int32_t kPlenCompareReply = 1; // p2 of "PN_O_129"; any other is the signal data
constexpr int32_t kPlenDayReply = 1, kPlenWeekReply = 2, kPlenMonthReply = 3;
// Indexed by a panel's minute kind, and searched the other way when a reply arrives, so the order
// must follow kMinute1 to kMinute60 and kMinute1 must be 0.
constexpr int32_t kPlenMinutePeriods[] = { 1, 5, 15, 30, 60 };
constexpr const char* kPlenDefaultSwitches = "11000000";

// Fires a countdown: true in the frame that brings it to 0 or below.
bool PlenFires(float& timer, float dt)
{
    // A timer at or below 0 is off until it is set again, so it fires once: 0.02 with steps of
    // 0.016 goes to 0.004, then to -0.012 and fires, then rests.
    if (timer <= 0)
        return false;
    timer -= dt;
    return timer <= 0;
}

} // namespace

// Pads a short profile value with the tail of the default and keeps the characters it has: an
// empty value becomes "11000000", "01" becomes "01000000", and one of eight or more is unchanged.
std::string AnalysePlenInductionUI::CompletedSwitches(const std::string& profileValue)
{
    std::string value = profileValue;
    const std::string fallback = kPlenDefaultSwitches;
    if (value.size() < fallback.size())
        value += fallback.substr(value.size());
    return value;
}

std::string AnalysePlenInductionUI::StoredSwitches(const std::string& profileValue)
{
    // The padding comes first because substr throws when the offset is past the end, and OnShow
    // reads kStoredSwitches characters from the result without a check.
    return CompletedSwitches(profileValue).substr(kSwitchOffset, size_t(kStoredSwitches));
}

bool AnalysePlenInductionUI::InPanelReloadHours()
{
    const GameCenter* main = MainFrameUI::DataCenter();
    return main && main->isTradingDay && IsNowAtOrAfter(kOpenHour, kPlenOpenMinute) &&
           IsNowAtOrBefore(kPlenCloseHour, kPlenCloseMinute);
}

// The candle reply and the two comparison replies are told apart by their
// p2, so each reply names its step itself (ReplyTo).
void AnalysePlenInductionUI::SetChainSteps()
{
    // The position is the step number that AskChainStep receives, so this order must match the
    // step constants by which OnMessage routes the replies.
    const int32_t replies[kChainSteps] = { GameCenter::kKLineMessage,        GameCenter::kCorporateMessage,
                                           GameCenter::kIndicatorDataMessage, kPlenCompareMessage,
                                           kPlenCompareMessage,               GameCenter::kHighLowMatchMessage };
    std::vector<RequestChain::Step> steps;
    for (int32_t step = 0; step < kChainSteps; ++step)
        steps.push_back({ replies[step], [this, step] { return AskChainStep(step); } });
    steps.back().next = RequestChain::kNone;
    loadChain.SetSteps(std::move(steps));
    loadChain.RetryFailures();
    // The panels' replies name their period, so each reply finds its panel.
    for (int32_t panel = 0; panel < kLowerPanels; ++panel) {
        RequestChain& ask = panelAsks[size_t(panel)];
        // A false from ReloadPanel ends the panel's one-step chain, whether it built from loaded
        // data, could not ask, or left the reply to the load chain.
        ask.SetSteps({ { 0,
                         [this, panel] {
                             return ReloadPanel(panel) ? RequestChain::Outcome::Asked : RequestChain::Outcome::Ended;
                         },
                         RequestChain::kNone } });
        ask.RetryFailures();
    }
    energyAsk.SetSteps({ { kPlenEnergySurgeMessage,
                           [this] {
                               GameCenter* center = CurrentCenter();
                               const std::string code = CurrentCode();
                               const bool sent = center &&
                                                 induction_records::CountFor(center->energySurgeLogs, code) == 0 &&
                                                 center->RequestEnergySurge(code, true, std::string());
                               return sent ? RequestChain::Outcome::Asked : RequestChain::Outcome::Ended;
                           },
                           RequestChain::kNone } });
    energyAsk.RetryFailures();
}

// Starts again from the daily candles. kChainSteps in stoppedStep stands for no stopped step, and
// clearing resumedSteps gives each step and each minute panel its one resume back.
void AnalysePlenInductionUI::RestartChain()
{
    loadChain.Start(kDailyStep);
    stoppedStep = kChainSteps;
    resumedSteps = 0;
}

// Notes the step whose request was refused, so that a later token reply can take it up through
// ResumeStoppedStep. Bit `step` of resumedSteps says that this has happened before: after a resume
// of step 2 the mask holds 4, and a second refusal leaves no step to resume.
void AnalysePlenInductionUI::StopAtStep(int32_t step)
{
    // A step refused again after its resume ends the chain there.
    stoppedStep = (resumedSteps & (1u << step)) ? kChainSteps : step;
}

void AnalysePlenInductionUI::ResumeStoppedStep()
{
    if (stoppedStep >= 0 && stoppedStep < kChainSteps) {
        resumedSteps |= 1u << stoppedStep;
        loadChain.Arm(size_t(stoppedStep));
    }
    // Cleared so that a second token reply does not arm the same step again.
    stoppedStep = kChainSteps;
}

// Judges a step by what the data center holds for this stock, so records already there need no
// request. The daily step wants more than kEnoughCandles, while one record is enough for the
// others. Without a data center nothing counts as loaded.
bool AnalysePlenInductionUI::ChainStepLoaded(int32_t step, const std::string& code) const
{
    const GameCenter* center = CurrentCenter();
    if (!center)
        return false;
    using induction_records::CountFor;
    switch (step) {
    case kDailyStep: return CountFor(center->dailyKLine, code) > induction_status::kEnoughCandles;
    case kCorporateStep: return CountFor(center->corporateData, code) > 0;
    case kIndicatorStep: return CountFor(center->indicators, code) > 0;
    case kCompareStep: return CountFor(center->compareSeries1, code) > 0;
    case kSignalStep: return CountFor(center->compareSeries2, code) > 0;
    case kHighLowStep: return CountFor(center->disciplineHighLowMatches, code) > 0;
    default: return false;
    }
}

// Each step either asks for its data and waits for the reply, or passes on
// within this frame.
RequestChain::Outcome AnalysePlenInductionUI::AskChainStep(int32_t step)
{
    using Outcome = RequestChain::Outcome;
    const std::string code = CurrentCode();
    if (ChainStepLoaded(step, code)) {
        // Ready gives the next step its turn. When the last step is already loaded, no reply will
        // come to build the bars, so they are built here; otherwise the high-low reply in
        // OnMessage does it.
        if (step + 1 < kChainSteps)
            return Outcome::Ready;
        BuildBarArray();
        return Outcome::Ended;
    }
    // Update runs the chain only with a stock and a data center.
    GameCenter* center = CurrentCenter();
    if (!center)
        return Outcome::Ended;
    const std::string tag = ClassName();
    switch (step) {
    case kDailyStep: center->RequestDailyKLine(code, induction_status::kDays, true, false, tag); break;
    case kCorporateStep: center->RequestCorporateData(code, induction_status::kDays, true, false, tag); break;
    case kIndicatorStep: center->RequestIndicatorData(code, induction_status::kDays, false, tag); break;
    case kCompareStep: center->RequestPlenCompare(code, true, tag); break;
    case kSignalStep: center->RequestPlenCompare130(code, true, tag); break;
    case kHighLowStep: center->RequestHighLowMatch({ code }, true, tag); break;
    default: return Outcome::Ended;
    }
    return Outcome::Asked;
}

// Sets up the topic names for the current stock, once until topicsPrepared is cleared again. It
// subscribes nothing itself: an empty id marks a slot for SubscribeTopics, and an empty
// destination makes it skip the slot. The energy request is likewise only noted here and started
// there.
void AnalysePlenInductionUI::PrepareTopics()
{
    topicsPrepared = true;
    const std::string code = CurrentCode();
    std::set<std::string> destinations;
    for (int32_t i = 0; i < kTopicSlots; ++i) {
        TopicSlot& slot = topics[size_t(i)];
        slot.id.clear();
        slot.body.clear();
        slot.destination = code.empty() ? std::string() : kTopicPrefixes[i] + code;
        if (!slot.destination.empty())
            destinations.insert(slot.destination);
    }
    // The previous stock's topics go back to the pool.
    PlendorStomp::PoolKeepOnly(destinations, m_feeds);
    energyRequestPending = true;
}

// The first six slots share a fill in pairs, so a message on either slot of a pair runs the same
// one; slots from 6 up go to FillVePoints.
void AnalysePlenInductionUI::RunTopicFill(int32_t slot)
{
    switch (slot) {
    case 0:
    case 1: FillTurnoverKamaPoints(); break;
    case 2:
    case 3: FillInfantryPoints(); break;
    case 4:
    case 5: FillPoolHistoryPoints(); break;
    default: FillVePoints(); break;
    }
}

// Runs in each frame of view mode 0 and passes over slots that have an id. A slot whose id is
// still empty is tried again in the next frame, which is also how the topics come back after a
// partner error clears the ids.
void AnalysePlenInductionUI::SubscribeTopics()
{
    for (int32_t i = 0; i < kTopicSlots; ++i) {
        TopicSlot& slot = topics[size_t(i)];
        if (!slot.id.empty() || slot.destination.empty())
            continue;
        if (PlendorStomp::PoolSubscribe(slot.destination, slot.id, m_feeds)) {
            // Fills from the last message the pool holds, so the points need not wait for the next
            // one.
            CopyText(PlendorStomp::GetLastMessage(slot.destination), slot.body, false);
            RunTopicFill(i);
        }
    }
    if (energyRequestPending) {
        energyRequestPending = false;
        energyAsk.Start();
    }
}

// Loads the data for one panel's kind and returns true only if a request went out whose reply this
// panel must wait for. Daily, weekly and monthly series are built at once when the data center
// holds them, while minute bars are asked for each time.
bool AnalysePlenInductionUI::ReloadPanel(int32_t panel)
{
    GameCenter* center = CurrentCenter();
    const std::string code = CurrentCode();
    if (!center)
        return false;
    const int32_t kind = panelDataKind[size_t(panel)];
    const std::string tag = ClassName();
    if (kind >= kMinute1 && kind <= kMinute60) {
        // Set before the request, so the next round comes whatever happens to this one. Outside
        // the reload hours the timer is left at rest and no further round follows from here.
        if (InPanelReloadHours())
            panelTimers[size_t(panel)] = kPlenPanelPeriod;
        return center->RequestMinuteKHistory(kPlenMinutePeriods[kind], code, false, false, tag);
    }
    if (kind == kDaily) {
        if (induction_records::CountFor(center->dailyKLine, code) > induction_status::kEnoughCandles) {
            BuildBarArray();
            return false;
        }
        // The daily bars are the load chain's: their reply goes to it.
        center->RequestDailyKLine(code, induction_status::kDays, false, false, tag);
        return false;
    }
    if (kind == kWeekly) {
        if (induction_records::CountFor(center->weeklyKLine, code) > 0) {
            BuildWeeklySeries();
            return false;
        }
        return center->RequestWeeklyKLine(code, induction_status::kDays, false, false, tag);
    }
    if (kind == kMonthly) {
        if (induction_records::CountFor(center->monthlyKLine, code) > 0) {
            BuildMonthlySeries();
            return false;
        }
        return center->RequestMonthlyKLine(code, induction_status::kDays, false, false, tag);
    }
    return false;
}

// Finds the panel a reply belongs to by its kind and by its chain still waiting. If two panels of
// the same kind wait, the lower number gets the reply; kNone means that no panel expects it.
size_t AnalysePlenInductionUI::PanelAsked(int32_t kind) const
{
    for (int32_t panel = 0; panel < kLowerPanels; ++panel)
        if (panelDataKind[size_t(panel)] == kind && panelAsks[size_t(panel)].Waiting(0))
            return size_t(panel);
    return RequestChain::kNone;
}

// Passes a reply to the panel's chain and returns whether the caller may build the series. `panel`
// may be kNone: a result of 0 still goes through GoodReply, so a reply that no panel waits for can
// be used too.
bool AnalysePlenInductionUI::PanelReplyOk(size_t panel, int32_t result, const std::function<void()>& refused)
{
    if (result == 0 || result == induction_status::kUnauthorized) {
        if (panel < panelAsks.size())
            panelAsks[panel].ReplyTo(0, result == 0 ? 0 : RequestChain::kRefusedResult);
        return induction_status::GoodReply(*this, result, refused);
    }
    // A failure no panel waits for is another screen's, or came late.
    if (panel >= panelAsks.size())
        return false;
    bool tell = panelAsks[panel].Failed(0, result);
    // While another panel has failures in a row this one stays quiet, so panels that fail together
    // do not each show an error.
    for (size_t other = 0; other < panelAsks.size(); ++other)
        if (other != panel && panelAsks[other].FailuresInRow() > 0)
            tell = false;
    if (tell)
        ShowErrorCode(result);
    return false;
}

// Drives the loading frame by frame: the load chain in every view, the topics and the surge
// request in view mode 0, and the panels' timers and chains in the other views. Without a stock
// none of them runs.
void AnalysePlenInductionUI::Update(float dt)
{
    CustomUI::Update(dt);
    GetFuncScrollCtrl()->Update(dt);
    UpdateCheckStripArrows();
    UpdateFuncStripArrows();
    const std::string code = CurrentCode();
    if (!code.empty()) {
        if (CurrentCenter())
            loadChain.Update(dt);
        if (!topicsPrepared)
            PrepareTopics();
        if (viewMode == 0) {
            SubscribeTopics();
            energyAsk.Update(dt);
        } else {
            // Through the panels' chain, which asks a failed panel again.
            for (int32_t i = 0; i < kLowerPanels; ++i) {
                if (PlenFires(panelTimers[size_t(i)], dt))
                    panelAsks[size_t(i)].Arm(0);
                panelAsks[size_t(i)].Update(dt);
            }
        }
    }
    // The pending cursor bar is taken once and reset, so the titles are rebuilt here only after it
    // is set again. The index is checked now because the bars may have been cleared since.
    if (cursorBar >= 0) {
        const int32_t index = cursorBar;
        cursorBar = -1;
        if (index < int32_t(bars.size())) {
            // The bar to the left of the cursor: first visible bar 40 and offset 5 give 44. Where
            // there is no such bar, the titles get null.
            const int32_t previous = FirstVisibleBar() + cursorBarOffset - 1;
            BuildTitles(&bars[size_t(index)],
                        previous >= 0 && previous < int32_t(bars.size()) ? &bars[size_t(previous)] : nullptr);
        }
    }
}

void AnalysePlenInductionUI::ShowNoDataText()
{
    if (auto* label = dynamic_cast<VCLabel*>(noDataLabel))
        label->Caption =
            GetText(CurrentCode().empty() ? induction_status::kNoStockText : induction_status::kLoadingText);
}

void AnalysePlenInductionUI::ClearSourceLists()
{
    for (auto* list : { &turnoverKamaPoints, &infantryPoints, &poolHistoryPoints, &energySurgePoints, &ve1Points,
                        &ve2Points, &shownPoints })
        list->clear();
}

// Starts over on each show and lets go on hide. The bars are dropped, but records still in the
// data center let the restarted chain pass over those requests and rebuild the bars.
void AnalysePlenInductionUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    for (RequestChain& ask : panelAsks)
        ask.Stop();
    energyAsk.Stop();
    if (!shown) {
        // A hidden screen holds no topics; the next show subscribes again.
        m_feeds.ReleaseAll();
        topicsPrepared = false;
        return;
    }
    crosshairShown = false;
    cursorBar = -1;
    bars.clear();
    keepScrollPosition = false;
    topicsPrepared = false;
    RestartChain();
    for (int32_t i = 0; i < kLowerPanels; ++i) {
        const size_t k = size_t(i);
        if (selectMainButtons[k] && listBoxes[0] && panelDataKind[k] < int32_t(listBoxes[0]->Items.size()))
            selectMainButtons[k]->Caption = listBoxes[0]->Items[size_t(panelDataKind[k])];
        if (selectSubButtons[k] && listBoxes[1] && panelIndicatorKind[k] < int32_t(listBoxes[1]->Items.size()))
            selectSubButtons[k]->Caption = listBoxes[1]->Items[size_t(panelIndicatorKind[k])];
        // These timers run down only outside view mode 0, so a panel's first load waits until the
        // view is switched.
        panelTimers[k] = RequestChain::kSoon;
    }
    const std::string stored = StoredSwitches(Profile::Current ? Profile::Current->ZorvaSwitchs : std::string());
    for (int32_t i = 0; i < kStoredSwitches; ++i)
        if (VCCheckBox* box = bitCheckBoxes[size_t(i)])
            box->Checked = stored[size_t(i)] == '1';
    SelectFuncButton(funcButtons[size_t(std::clamp(lowerIndicatorKind, 0, kIndicatorKinds - 1))]);
    SelectViewMode(filterButtons[0]);
    ShowNoDataText();
}

// Routes replies to the chain that asked and page events to resets. A hidden screen takes none of
// them, so OnShow has to start everything over itself. Cases that leave `handled` false pass the
// message on to CustomUI as well.
void AnalysePlenInductionUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    GameCenter* center = CurrentCenter();
    switch (message.id) {
    // Besides the bars, the points, scroll position and titles are reset too, as they belong to
    // the previous stock.
    case ViewPageframeUI::MsgStockShown:
        crosshairShown = false;
        bars.clear();
        keepScrollPosition = false;
        topicsPrepared = false;
        RestartChain();
        ClearSourceLists();
        if (scrollBar1)
            scrollBar1->Position = 0;
        for (float& timer : panelTimers)
            timer = RequestChain::kSoon;
        for (auto& doc : titleDocs)
            if (doc)
                doc->ClearLines();
        staleLegends = 0;
        ShowNoDataText();
        ShowControl(noneLabel, CurrentCode().empty());
        break;
    case ViewPageframeUI::MsgQuoteRefreshed:
        UpdateRealtimeBar();
        RefreshLatestTitle();
        break;
    case FeedMessage::kPartnerMessage: {
        char id[32];
        // Rebuilds the slot's id from the message's number: 7 gives "sub-7". Slots without a
        // subscription have an empty id and cannot match.
        std::snprintf(id, sizeof id, "sub-%d", int(message.p1));
        for (int32_t i = 0; i < kTopicSlots; ++i) {
            TopicSlot& slot = topics[size_t(i)];
            if (slot.id == id) {
                CopyText(PlendorStomp::GetLastMessage(slot.destination), slot.body, false);
                RunTopicFill(i);
                break;
            }
        }
        handled = true;
        break;
    }
    case FeedMessage::kPartnerError:
        for (TopicSlot& slot : topics)
            slot.id.clear();
        break;
    case GameCenter::kKLineMessage: {
        // A failed candle reply also ends the frame's busy mark.
        if (result != 0 && result != induction_status::kUnauthorized)
            induction_status::PostIdle(*this);
        const bool day = message.p2 == kPlenDayReply;
        const size_t panel = day ? RequestChain::kNone : PanelAsked(message.p2 == kPlenWeekReply ? kWeekly : kMonthly);
        // A refused daily reply stops the chain at its step and asks for a new token; when
        // kDataTokenMessage arrives with result 0, the step is resumed.
        const auto refused = [&] {
            if (day)
                StopAtStep(kDailyStep);
            if (center)
                center->RequestDataToken(true, ClassName());
        };
        if (day ? induction_status::GoodReply(*this, result, refused, loadChain, size_t(kDailyStep))
                : PanelReplyOk(panel, result, refused)) {
            if (message.p2 == kPlenMonthReply)
                BuildMonthlySeries();
            else if (message.p2 == kPlenWeekReply)
                BuildWeeklySeries();
            else if (day)
                loadChain.ReplyTo(kDailyStep, result);
        }
        handled = true;
        break;
    }
    case GameCenter::kCorporateMessage:
    case GameCenter::kIndicatorDataMessage:
    case GameCenter::kHighLowMatchMessage: {
        const bool corporate = message.id == GameCenter::kCorporateMessage;
        const bool indicator = message.id == GameCenter::kIndicatorDataMessage;
        const int32_t step = corporate ? kCorporateStep : indicator ? kIndicatorStep : kHighLowStep;
        if (induction_status::GoodReply(
                *this, result,
                [&] {
                    // A refusal here invalidates the token, where the candle case requests one;
                    // the step then waits for kDataTokenMessage in the same way.
                    StopAtStep(step);
                    if (center)
                        center->InvalidateDataToken();
                },
                loadChain, size_t(step))) {
            loadChain.ReplyTo(size_t(step), result);
            // The high-low match is the last step, so its reply is the point at which the chain's
            // data can be built into bars.
            if (!corporate && !indicator)
                BuildBarArray();
        }
        handled = true;
        break;
    }
    case GameCenter::kDataTokenMessage:
        if (result == 0) {
            induction_status::PostIdle(*this);
            ResumeStoppedStep();
            // Minute panels refused meanwhile ask again, once per restart.
            for (int32_t i = 0; i < kLowerPanels; ++i) {
                // Panel bits sit above the step bits in the same mask: with six steps, panel 0
                // uses bit 6, value 64.
                const uint32_t bit = 1u << (kChainSteps + i);
                // Only panels with nothing to show and no running timer qualify; a running timer
                // will ask by itself.
                if (viewMode == 1 && panelDataKind[size_t(i)] <= kMinute60 && PanelSeries(i).empty() &&
                    panelTimers[size_t(i)] <= 0 && !(resumedSteps & bit)) {
                    resumedSteps |= bit;
                    panelTimers[size_t(i)] = RequestChain::kSoon;
                }
            }
        }
        break;
    case GameCenter::kMinuteKHistoryMessage: {
        // Turns minutes back into the panel kind: 15 is found at index 2. An unknown period gives
        // kNone, so its failure shows no error.
        const int32_t* period = std::find(std::begin(kPlenMinutePeriods), std::end(kPlenMinutePeriods),
                                          int32_t(message.p2));
        const size_t panel = period == std::end(kPlenMinutePeriods)
                                 ? RequestChain::kNone
                                 : PanelAsked(int32_t(period - std::begin(kPlenMinutePeriods)));
        if (PanelReplyOk(panel, result, [&] {
                if (center)
                    center->RequestDataToken(true, std::string());
            }))
            BuildMinuteSeries(int32_t(message.p2));
        break;
    }
    case kPlenEnergySurgeMessage:
        if (result != induction_status::kUnauthorized && result != 0) {
            // The surge request has a chain of its own, so its failures do not hold up the bars;
            // Failed tells whether this one is to be shown.
            if (energyAsk.Failed(0, result))
                ShowErrorCode(result);
        } else if (result == 0) {
            energyAsk.ReplyTo(0, 0);
            FillEnergySurgePoints();
        }
        handled = true;
        break;
    case kPlenCompareMessage: {
        const int32_t step = message.p2 == kPlenCompareReply ? kCompareStep : kSignalStep;
        if (result != induction_status::kUnauthorized && result != 0) {
            if (loadChain.Failed(size_t(step), result))
                ShowErrorCode(result);
        } else if (result == 0) {
            loadChain.ReplyTo(size_t(step), result);
        }
        handled = true;
        break;
    }
    case UIMessageId::DailyReset:
        // The bars, the load chain and the topics start over, while the panels' timers, the points
        // and the titles are left as they are.
        bars.clear();
        RestartChain();
        topicsPrepared = false;
        break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}
