/*
 * Drives the start-up chain as a state machine around m_step. OnShow starts it with the groups
 * request, OnMessage takes the replies, and Update moves it on when it waits for the stock list or
 * the token. A reply counts only if m_step names the step it belongs to, so the step is set before
 * its request goes out. Finish hands over to the main frame; Fail parks the chain until the member
 * answers the retry box.
 */
#include "screens/start/MainUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonWriter.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "screens/frame/FrameCenter.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/frame/PageMakers.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <utility>

namespace {

constexpr int32_t kListedMain = 1;
constexpr int32_t kListedOtc = 2;
constexpr int32_t kListedEmerging = 3;
// Added to the batch index, so batches 0, 1 and 2 are requested with slots 1, 2 and 3.
constexpr int32_t kFirstBatchSlot = 1;
// Server notices arrive as their own message; the main frame answers them.
constexpr int32_t kNoticeKickOut = 912;
constexpr int32_t kNoticeElsewhere = 943;

int32_t BatchStep(int32_t index)
{
    // Relies on the three batch steps being consecutive in the Step enum: index 2 gives
    // StepEmergingBatch.
    return MainUI::StepFirstBatch + index;
}

} // namespace

std::vector<std::pair<std::string, std::string>> MainUI::MatchSnapshots(GameCenter& center)
{
    std::vector<std::pair<std::string, std::string>> records;
    // Held over the whole loop so that Count and At see the same list; the caller gets copies and
    // needs no lock.
    RefMutexLock lock(center.matches.mutex());
    for (size_t i = 0; i < center.matches.Count(); ++i) {
        RefPtr<GameCenter::Match> match = center.matches.At(i);
        if (match && !match->symbol.empty())
            records.emplace_back(match->symbol, match->content);
    }
    return records;
}

GameCenter* MainUI::Center() const { return MainOrWindowCenter(); }

void MainUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_background = BindControl(*this, "BgPanel");
    m_scrollBar = FindControl(*this, "ScrollBar");
    SetControlVisible(m_scrollBar, false);
    m_mainLabel = FindControl(*this, "MainLabel");
    SetControlVisible(m_mainLabel, false);
    m_progress = dynamic_cast<VCLabel*>(FindControl(*this, "ProgressLabel"));
    if (CMessageBoxUI* box = CMessageBoxUI::Make(CMessageBoxUI::LayoutFile()))
        AdoptMessageBox(box);
}

void MainUI::OnShow(bool visible)
{
    if (!visible)
        return;
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->ShowTaggedButtons(false);
    if (m_background)
        CoverWindow(m_background);
    // Every showing runs the chain again from its first step.
    RequestGroups();
}

void MainUI::SetProgress(int32_t textId)
{
    // Text number 0 empties the line.
    if (m_progress)
        m_progress->Caption = textId ? GetText(textId) : std::string();
}

void MainUI::RequestGroups()
{
    m_failedStep = StepIdle;
    m_waitingForToken = false;
    m_tokenWait = 0;
    m_step = StepGroups;
    SetProgress(kLoadingGroupsText);
    GameCenter* center = Center();
    // If the request cannot be started no reply will come, so the failure is reported at once.
    if (!center || !center->DownloadWatchlistGroups(kTag, false))
        Fail(StepGroups, ErrorCodeText(GameCenter::ResultTransferFailed));
}

void MainUI::OnGroups(int32_t result)
{
    if (result != 0) {
        // Leaves StepGroups first, so a second reply to the same request is ignored.
        m_step = StepIdle;
        // The frame signs the member out on a server notice.
        if (result != kNoticeKickOut && result != kNoticeElsewhere)
            Fail(StepGroups, ErrorCodeText(result));
        return;
    }
    GameCenter* center = Center();
    // Only a member whose group list came back empty gets the default pool; the message then
    // announces the change.
    if (center && center->watchlistGroups.Count() == 0 && Profile::Current) {
        Profile::Current->poolDocument = GetText(kDefaultPoolText);
        SendMessage(MsgGroupsChanged, 0, 0);
    }
    if (Profile::Current) {
        Profile::Current->AlreadyLaunched = true;
        Profile::Current->Save();
    }
    // Nothing is requested here: Update looks for startupDataReady and starts the batches.
    m_step = StepWaitStockList;
    SetProgress(kLoadingQuotesText);
}

void MainUI::SplitBatches(std::vector<std::string> (&batches)[kBatches])
{
    // Emptied first, because the chain can run more than once and would otherwise list each code
    // twice.
    for (std::vector<std::string>& batch : batches)
        batch.clear();
    PresetDB& table = StockPreset::Table();
    for (BasePreset* record = table.First(nullptr); record; record = table.Next()) {
        const auto* stock = dynamic_cast<const StockPreset*>(record);
        if (!stock)
            continue;
        // A record with IsListed 2 and IsETF 1 goes to batch 1. For IsListed 3, IsETF is not
        // looked at.
        if (stock->IsListed == kListedMain || stock->IsListed == kListedOtc)
            batches[stock->IsETF == 0 ? 0 : 1].push_back(stock->StockNo);
        else if (stock->IsListed == kListedEmerging)
            batches[2].push_back(stock->StockNo);
    }
}

std::string MainUI::BatchBody(const std::vector<std::string>& codes)
{
    std::string body = "{\"symbols\":[";
    for (size_t i = 0; i < codes.size(); ++i) {
        if (i)
            body += ",";
        body += "\"" + JsonEscape(codes[i]) + "\"";
    }
    return body + "]}";
}

void MainUI::SendBatch(int32_t index)
{
    m_failedStep = StepIdle;
    for (; index < kBatches; ++index) {
        m_step = BatchStep(index);
        // An empty batch has nothing to ask and no reply would come.
        if (BatchBody(m_batches[index]).size() > kEmptyBodyLength)
            break;
    }
    // Reached when the remaining batches were all empty, or when there were none left.
    if (index == kBatches) {
        Finish();
        return;
    }
    GameCenter* center = Center();
    if (!center) {
        Finish();
        return;
    }
    if (center->dataToken.empty()) {
        // Asked again by Update once the token is there.
        if (!m_waitingForToken) {
            // The clock starts only on the first pass; calling again while already waiting must
            // not extend the time limit.
            m_waitingForToken = true;
            m_tokenWait = 0;
        }
        // A token request already under way is left to finish instead of being doubled.
        if (!center->dataTokenInFlight)
            center->RequestDataToken(false, kTag);
        return;
    }
    m_waitingForToken = false;
    m_tokenWait = 0;
    if (!center->RequestMatchList(m_batches[index], kFirstBatchSlot + index, true, kTag))
        OnBatch(index, GameCenter::ResultTransferFailed); // never sent: no reply comes
}

void MainUI::OnBatch(int32_t index, int32_t result)
{
    // A failed batch offers no retry: the batches after it are skipped and start-up finishes with
    // the snapshots stored so far.
    if (result != 0) {
        Finish();
        return;
    }
    MainFrameUI* frame = MainFrameUI::Instance();
    GameCenter* center = Center();
    // Stored before the next batch is requested, because the data center's match list holds just
    // the latest batch.
    if (frame && center)
        frame->StoreMatchSnapshots(MatchSnapshots(*center));
    if (index + 1 < kBatches)
        SendBatch(index + 1);
    else
        Finish();
}

void MainUI::Finish()
{
    // The page's own state is settled before the call to the frame, which puts another page in its
    // place.
    m_step = StepFinished;
    m_waitingForToken = false;
    SetProgress(0);
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->FinishStartup();
}

void MainUI::Fail(int32_t step, const std::string& reason)
{
    // Idle while the box is open, so late replies are ignored and Update does not count any
    // waiting time. The step is remembered separately for the retry.
    m_step = StepIdle;
    m_failedStep = step;
    m_waitingForToken = false;
    SetProgress(0);
    std::string text = reason;
    const std::string question = GetText(kRetryQuestionText);
    // The question goes on its own line below the reason, or stands alone when the reason has no
    // text.
    if (!question.empty())
        text += text.empty() ? question : "\n" + question;
    ShowMessageBox(text, kRetryTitle, MessageBoxRequest::YesNo, nullptr, true);
}

void MainUI::OnMessageBoxResult(const MessageBoxRequest& request, int32_t result)
{
    if (request.title != kRetryTitle) {
        CustomUI::OnMessageBoxResult(request, result);
        return;
    }
    // Read first, since both ways of retrying reset m_failedStep.
    const int32_t step = m_failedStep;
    if (result != ResultYes) {
        // No retry: the frame asks whether to sign out.
        SendMessage(MsgQuitQuestion, 0, 0);
        return;
    }
    if (step == StepGroups)
        RequestGroups();
    else if (step >= StepFirstBatch && step <= StepEmergingBatch)
        SendBatch(step - StepFirstBatch);
}

void MainUI::OnMessage(UIMessage& message, bool& handled)
{
    // While hidden, the page neither handles messages nor passes them to the base class.
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    switch (message.id) {
    case MsgBack:
        SendMessage(MsgQuitQuestion, 0, 0);
        handled = true;
        return;
    case MsgGroups:
        // Only the reply to this page's own request moves the chain.
        if (m_step == StepGroups)
            OnGroups(result);
        handled = true;
        return;
    case MsgFirstBatch:
    case MsgEtfBatch:
    case MsgEmergingBatch: {
        // The three message numbers are consecutive, in batch order: 201 gives index 1.
        const int32_t index = message.id - MsgFirstBatch;
        // While the page waits for the token, this batch has not been requested yet, so a reply
        // with its number belongs to an earlier request.
        if (m_step == BatchStep(index) && !m_waitingForToken)
            OnBatch(index, result);
        handled = true;
        return;
    }
    default: break;
    }
    CustomUI::OnMessage(message, handled);
}

void MainUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // Tested after the base update, so a page that is released by then does nothing more.
    if (!IsVisible() || IsReleased())
        return;
    GameCenter* center = Center();
    // SendBatch moves m_step on, so this runs once per chain.
    if (m_step == StepWaitStockList && center && center->startupDataReady) {
        SplitBatches(m_batches);
        SendBatch(0);
        return;
    }
    if (m_waitingForToken && m_step >= StepFirstBatch && m_step <= StepEmergingBatch) {
        if (center && !center->dataToken.empty()) {
            SendBatch(m_step - StepFirstBatch);
            return;
        }
        m_tokenWait += seconds;
        // Fail ends the waiting, so the box comes up once and not on each later frame.
        if (m_tokenWait >= kTokenWaitSeconds)
            Fail(m_step, GetText(kNoTokenText));
    }
}

void MainUI::OnResize(int32_t width, int32_t height)
{
    // Fitted into the frame's content rectangle, letterboxed.
    SetFitWidth(false);
    CustomUI::OnResize(width, height);
    SetFitWidth(true);
    int32_t x = 0, y = 0;
    GetAnchorPoint(x, y);
    // Moves the anchor back to (0, 0) if the layout pass shifted it, and resets the controls'
    // origin to match.
    if (x != 0 || y != 0) {
        SetAnchorPoint(0, 0);
        Controls().ResetOrigin();
    }
}

void RegisterStartScreens()
{
    RegisterPageMaker("MainUI", [] { return new MainUI(); });
}
