// The main frame over time: first show, messages, the per-frame update, the
// end of the start-up chain, captures and the alert look-ups.
#include "screens/frame/MainFrameUI.h"
#include "screens/frame/PageInterfaces.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/InformationRecords.h"
#include "datacenter/records/BondRecords.h"
#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "screens/account/EditPhotoUI.h"
#include "screens/frame/WebImageCache.h"
#include "ui/ChildHolder.h"
#include "ui/ControlBinding.h"
#include "ui/UIManager.h"

namespace {

// These two results are server notices: OnMessage and MediaFailed show no error code for them.
constexpr int32_t kNoticeKickOut = 912;
constexpr int32_t kNoticeElsewhere = 943;
constexpr int32_t kUnauthorized = 401;
constexpr int32_t kMediaPageSize = 20;
constexpr float kLecturerResetDelay = 0.1f;
// The same number as case 5 in FinishStartup, which requests the lecturer token; the daily reset
// acts for this edition alone.
constexpr int32_t kLecturerEdition = 5;

// The frame's photo editor: made on first use (not shown), then kept among
// its children.
EditPhotoUI* PhotoEditorOf(MainFrameUI* frame)
{
    if (auto* editor = dynamic_cast<EditPhotoUI*>(frame->FindChild(EditPhotoUI::kClassName)))
        return editor;
    return ChildHolder<EditPhotoUI>(frame).Get();
}

// Opens the photo editor modally on a written capture.
void OpenPhotoEditor(MainFrameUI* frame, const std::string& file)
{
    EditPhotoUI* editor = PhotoEditorOf(frame);
    if (!editor || !editor->IsCreated())
        return;
    // Only the width is used here. Counting the side pages moves the top of the rectangle and does
    // not affect it.
    const DisplayRect content = frame->GetContentRect(true);
    editor->SetMaxImageSize(content.right - content.left);
    editor->SetImage(file, std::string());
    editor->SelectTool(EditPhotoUI::ToolFreehand);
    // Cleared after the image and tool are set, so neither step can leave a freshly opened capture
    // marked as changed.
    editor->SetModified(false);
    editor->ShowModal(true);
}

bool IsServerNotice(int32_t result)
{
    return result == kNoticeKickOut || result == kNoticeElsewhere;
}

// The first media category's id, or empty.
std::string FirstMediaCategory(GameCenter& center)
{
    RefPtr<GameCenter::InformationCategory> first = center.mediaCategories.At(0);
    return first ? first->id : std::string();
}

} // namespace

// The work below runs once, on the first show; later shows return at the m_firstShow test.
void MainFrameUI::OnShow(bool visible)
{
    if (!visible || !m_firstShow)
        return;
    if (UIManager* manager = UIManager::Current())
        manager->PostMessage(MsgBusy, 0, 0);
    if (m_bg)
        m_bg->SetVisible(true);
    ShowStartPage(true);
    m_firstShow = false;
    m_signOutCountdown = 0;
    m_groupId.clear();
    ShowControl(m_dailyButton, false);
    if (m_typeLabel)
        m_typeLabel->Caption.clear();
    if (m_pluginButton)
        m_pluginButton->Caption.clear();
    // No product is selected yet. FinishStartup sets the row once the edition is known, and
    // OnProductSelected ignores -1.
    if (m_pluginList)
        m_pluginList->RowIndex = -1;
    for (bool& enabled : m_streamEnabled)
        enabled = false;
}

// Replies carry just an id and a result; the table text itself is read from the data center. An
// unauthorized reply asks for a new data token and applies nothing, and other failures are dropped
// without a message.
void MainFrameUI::OnTableReply(int32_t id, int32_t result)
{
    GameCenter* center = DataCenter();
    if (!center)
        return;
    if (result == kUnauthorized) {
        center->RequestDataToken(true, "MainFrameUI");
        return;
    }
    if (result != 0)
        return;
    switch (id) {
    case MsgStockClasses: ApplyStockClasses(center->startupText15023b); break;
    case MsgEtfReturns: ApplyEtfReturns(center->startupText10015b); break;
    case MsgFuturesList: ApplyFuturesList(center->startupText13028b); break;
    case MsgDisposal: ApplyStockFlag(center->stockFlagText12734b, "InDisposal"); break;
    case MsgSplit: ApplyStockFlag(center->stockFlagText12995b, "InSplit"); break;
    case MsgFullDelivery: ApplyStockFlag(center->stockFlagText12735b, "FullDelivery"); break;
    case MsgSuspended: ApplyStockFlag(center->stockFlagText13277b, "StopTrading"); break;
    case MsgAttention: ApplyStockFlag(center->stockFlagText12981b, "InAttention"); break;
    case MsgDayTradingForbidden: ApplyStockFlag(center->stockFlagText14955b, "DayTradingForbidden"); break;
    case MsgValuations: ApplyValuations(center->stockTableRefreshText); break;
    case MsgConvertibleBonds: {
        // The vector of references must outlive the call below, because bonds holds raw pointers
        // to the same presets.
        const std::vector<RefPtr<ConvertibleBondPreset>> presets = BondPresetsOf(*center);
        std::vector<const ConvertibleBondPreset*> bonds;
        for (const RefPtr<ConvertibleBondPreset>& preset : presets)
            bonds.push_back(preset.Get());
        ApplyConvertibleBonds(bonds);
        break;
    }
    default: break;
    }
}

// A hidden frame drops messages altogether, without passing them to the base class. While visible,
// a case that leaves handled false still lets CustomUI see the message after the frame has acted
// on it.
void MainFrameUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    switch (message.id) {
    case MsgSignOutQuestion:
        // The box's answer arrives in OnMessageBoxResult, which recognises this question by
        // comparing its text, so both places must use the same text id.
        ShowMessageBox(GetText(kLogoutQuestionText), GetText(kLogoutQuestionText), MessageBoxRequest::OkCancel,
                       nullptr, true);
        handled = true;
        break;
    case MsgServerNotice:
        // Without a text there is nothing to read, so sign-out starts at once. With one, the box's
        // title makes OnMessageBoxResult sign out when it is closed.
        if (message.Text().empty())
            Logout();
        else
            ShowMessageBox(message.Text(), kKickOutTitle, MessageBoxRequest::Ok, nullptr, true);
        handled = true;
        break;
    case MsgPageWarning:
        ShowPageWarning({ message.Text() });
        handled = true;
        break;
    case MsgOpenStock:
        OpenStockInPage(message.Text(), std::string(), std::string());
        handled = true;
        break;
    case MsgOpenIndustry:
        OpenStockIndustry(message.Text());
        handled = true;
        break;
    case MsgPartnerMessage: {
        // The message brings the subscription's number, and the stored ids have the form "sub-3"
        // for number 3. A number matching no topic is ignored here.
        const std::string id = "sub-" + std::to_string(message.p1);
        for (int32_t topic = 0; topic < kTopics; ++topic)
            if (!m_topicIds[topic].empty() && m_topicIds[topic] == id) {
                RunTopicParser(topic);
                break;
            }
        break;
    }
    case MsgPartnerClosed:
        // Forgetting the ids is enough to subscribe again: the stream flags stay set, so the next
        // SubscribeAlerts treats these topics as new.
        for (int32_t topic = 0; topic < TopicSentiment; ++topic)
            m_topicIds[topic].clear();
        break;
    case MsgGroupsUploaded:
        ReloadWatchlistGroups();
        handled = true;
        break;
    case MsgWatchlistGroups:
    case MsgWatchlistGroupStocks:
        // A good reply concerns the stock list page if that is the one on show; with another page
        // in front nothing is refreshed. Server notices are left out of the error display.
        if (result == 0) {
            // The group id of a group's stocks travels as the message text.
            if (IWatchlistPage* page = ShownStockListPage()) {
                if (message.id == MsgWatchlistGroups)
                    page->ResetSelection();
                else
                    page->ApplyGroupStocks(message.Text());
            }
        } else if (!IsServerNotice(result)) {
            ShowErrorCode(result);
        }
        handled = true;
        break;
    case MsgMediaCategories:
        // A good reply arms the list.
        if (result != 0)
            MediaFailed(MediaCategoriesStep, result);
        else
            m_mediaChain.Reply(message.id, result);
        handled = true;
        break;
    case MsgMediaList:
        if (result != 0) {
            MediaFailed(MediaListStep, result);
        } else {
            m_mediaChain.Reply(message.id, result);
            // Runs after the reply has reached the chain and reads the stocks of the list now held
            // by the data center.
            CollectMediaCodes(MediaStocks());
        }
        break;
    case MsgLecturerToken:
        m_lecturerChain.Reply(MsgLecturerToken, result);
        break;
    case MsgDailyReset:
        if (ProductEdition() == kLecturerEdition) {
            // With a token in hand the bond step is armed directly after a short delay. Without
            // one the token is requested, and its reply sets the chain going through
            // MsgLecturerToken.
            if (GameCenter* center = DataCenter()) {
                if (!center->lecturerToken.empty())
                    m_lecturerChain.Arm(BondOverallStep, kLecturerResetDelay);
                else
                    center->RequestLecturerToken("MainFrameUI");
            }
        }
        break;
    case MsgStockTable:
        // The kick-out title is significant: OnMessageBoxResult signs out on any box with that
        // title, so closing this failure message ends the session.
        if (message.p1 != 0)
            ShowMessageBox(GetText(kStockTableFailedText), kKickOutTitle, MessageBoxRequest::Ok, nullptr, true);
        break;
    case MsgStockClasses:
    case MsgEtfReturns:
    case MsgFuturesList:
    case MsgDisposal:
    case MsgSplit:
    case MsgFullDelivery:
    case MsgSuspended:
    case MsgAttention:
    case MsgDayTradingForbidden:
    case MsgValuations:
    case MsgConvertibleBonds:
        OnTableReply(message.id, result);
        break;
    case MsgCaptureDone:
        // A written capture opens the photo editor on it; a capture that
        // wrote nothing opens nothing.
        if (message.p1 == 1)
            OpenPhotoEditor(this, message.Text());
        handled = true;
        break;
    case MsgResized:
        OnScreenResized();
        break;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

// Drives everything timed in the frame: the sign-out countdown, the alert subscriptions and the
// two request chains. None of it advances while the frame is hidden.
void MainFrameUI::Update(float seconds)
{
    if (!IsVisible())
        return;
    CustomUI::Update(seconds);
    if (m_signOutCountdown > 0) {
        m_signOutCountdown -= seconds;
        // With 0.02 seconds left and a frame of 0.03, the countdown reaches -0.01, is set to 0 and
        // ends the session once. The return matters because ReturnToLogin releases the frame, so
        // the subscriptions and chains must not run after it.
        if (m_signOutCountdown <= 0) {
            m_signOutCountdown = 0;
            ReturnToLogin();
            return;
        }
    }
    SubscribeAlerts();
    m_lecturerChain.Update(seconds);
    m_mediaChain.Update(seconds);
}

// Categories come first because the list request needs the first category's id. The steps'
// positions are what MediaCategoriesStep and MediaListStep refer to, so reordering them means
// changing those too. The functions capture nothing and look the data center up on each call, so
// none keeps a stale pointer.
std::vector<RequestChain::Step> MainFrameUI::MediaSteps()
{
    using Outcome = RequestChain::Outcome;
    return {
        { MsgMediaCategories,
          [] {
              GameCenter* center = DataCenter();
              if (!center)
                  return Outcome::Ended;
              // Categories already held make the step ready without a request.
              if (center->mediaCategories.Count() > 0)
                  return Outcome::Ready;
              return center->RequestMediaCategories("MainFrameUI", false) ? Outcome::Asked : Outcome::Ended;
          } },
        { MsgMediaList,
          [] {
              GameCenter* center = DataCenter();
              // Without a category there is no id to ask for, so the chain ends here.
              if (!center || center->mediaCategories.Count() == 0)
                  return Outcome::Ended;
              return center->RequestMediaList(FirstMediaCategory(*center), 1, kMediaPageSize, std::string(),
                                              "MainFrameUI", false)
                         ? Outcome::Asked
                         : Outcome::Ended;
          },
          RequestChain::kNone },
    };
}

// Failures count only while the chain is waiting on that step, so a late reply or one to another
// caller's request is ignored. The chain's Failed result then decides whether the member sees the
// error code.
void MainFrameUI::MediaFailed(size_t step, int32_t result)
{
    if (!m_mediaChain.Waiting(step))
        return;
    // A server notice is the service's own word, told by the data center:
    // the step is not asked again for it.
    if (IsServerNotice(result)) {
        m_mediaChain.Refused(step);
        return;
    }
    if (m_mediaChain.Failed(step, result))
        ShowErrorCode(result);
}

std::vector<RequestChain::Step> MainFrameUI::LecturerSteps()
{
    using Outcome = RequestChain::Outcome;
    return {
        // The token is asked at sign-in and on the daily reset; its good
        // reply starts the chain.
        { MsgLecturerToken, nullptr },
        { 0,
          [] {
              GameCenter* center = DataCenter();
              // Bond records already held end the chain without another request.
              if (!center || center->zwBondOverall.Count() != 0)
                  return Outcome::Ended;
              return center->RequestBondOverall("MainFrameUI", false) ? Outcome::Asked : Outcome::Ended;
          },
          RequestChain::kNone },
    };
}

void MainFrameUI::OnChildClosed(UI* child, int32_t result)
{
    CustomUI::OnChildClosed(child, result);
    CustomUI* search = m_search ? m_search->PeekDialog() : nullptr;
    // PeekDialog gives the dialog to compare with, so closing some other child, or leaving the
    // search without Ok, opens nothing.
    if (result == UI::ResultOk && search && child == search) {
        const std::string picked = m_search->PickedCode();
        // The picked text is cut at its first space: "1234 Name" opens "1234". A text without a
        // space is used whole, since substr accepts npos as a length.
        OpenStockInPage(picked.substr(0, picked.find(' ')), std::string(), std::string());
    }
}

// The search is made by a hook on first use and kept. Without that hook it stays null and nothing
// opens. The data center is handed over on each showing, before the dialog appears, as it may have
// changed since the last one.
void MainFrameUI::ShowSearch()
{
    if (!m_search && GetFrameHooks().makeStockSearch)
        m_search = GetFrameHooks().makeStockSearch(this);
    if (CustomUI* search = m_search ? m_search->Dialog() : nullptr; search && !search->IsReleased()) {
        m_search->SetCenter(DataCenter());
        search->ShowModal(true);
    }
}

IWatchlistPage* MainFrameUI::ShownStockListPage()
{
    // Each page is loaded as the search reaches it.
    for (FramePageEntry& entry : m_pages) {
        CustomUI* page = LoadedPage(entry);
        if (page && entry.shown && page->ClassName() == "ViewPageframeUI")
            return dynamic_cast<IWatchlistPage*>(page);
    }
    return nullptr;
}

// The pool is read back from the profile document before the pages reset their selection, so they
// rebuild from the new groups. Pages are taken from entry.page directly, which avoids loading one
// just to refresh it.
void MainFrameUI::ReloadWatchlistGroups()
{
    GameCenter* center = DataCenter();
    if (center && Profile::Current)
        center->LoadStockPool(Profile::Current->poolDocument);
    for (FramePageEntry& entry : m_pages) {
        if (!entry.shown || !entry.page)
            continue;
        const std::string className = entry.page->ClassName();
        if (className == "ViewPageframeUI" || className == "ViewBlockUI")
            if (auto* page = dynamic_cast<IWatchlistPage*>(entry.page))
                page->ResetSelection();
    }
}

// Boxes are told apart by their contents, not by an id. The sign-out question needs Ok, while a
// box with the kick-out title signs out whatever the result.
void MainFrameUI::OnMessageBoxResult(const MessageBoxRequest& request, int32_t result)
{
    if ((request.text == GetText(kLogoutQuestionText) && result == UI::ResultOk) || request.title == kKickOutTitle)
        Logout();
}

void MainFrameUI::OnScreenResized()
{
    int32_t h = 0;
    // The header is moved first and its height kept in h, which stays 0 when it is absent or
    // hidden. With a top panel ending at 40 and a header 30 high, the page goes to y 70.
    if (m_indexHeader && m_indexHeader->IsVisible() && m_topPanel) {
        m_indexHeader->SetPosition(m_topPanel->Left, m_topPanel->Top + m_topPanel->Height);
        int32_t w = 0;
        m_indexHeader->GetClientSize(w, h);
    }
    for (FramePageEntry& entry : m_pages)
        if (entry.shown) {
            if (CustomUI* page = LoadedPage(entry)) {
                int32_t x = 0, y = 0;
                GetPosition(x, y);
                page->SetPosition(x, (m_topPanel ? m_topPanel->Top + m_topPanel->Height : 0) + h);
                page->FitToFrame();
            }
            // One page is on show at a time in the main area, so the search stops at the first
            // shown entry.
            return;
        }
}

void MainFrameUI::FinishStartup()
{
    OpenPageByClass("ViewPageframeUI", false, std::string());
    ShowControl(m_pluginButton, true);
    // The edition's digit stays in its label for the frame; the member sees
    // the product's name on the plugin button instead, and a click on it
    // opens the product list that switches products.
    ShowControl(m_openButton, true);
    if (m_pluginButton)
        m_pluginButton->Pickable = true;
    ShowControl(m_openButton, false);
    const int32_t edition = ProductEdition();
    if (GameCenter* center = DataCenter()) {
        // Each edition fetches what its own product needs; editions without a case request nothing
        // here.
        switch (edition) {
        case 0: center->RequestDisciplineToken("MainFrameUI"); break;
        case 2: center->RequestVoxaToken("MainFrameUI"); break;
        case 3: center->RequestBondStrategyToken("MainFrameUI"); break;
        case 4: m_mediaChain.Start(MediaCategoriesStep); break;
        case 5: center->RequestLecturerToken("MainFrameUI"); break;
        case 6:
            center->RequestGroupCourses("MainFrameUI", true);
            ShowControl(m_dailyButton, true);
            break;
        default: break;
        }
    }
    // Set before OnProductSelected, which then finds the selection equal to the running edition.
    // It updates the button's caption and the menu and returns, instead of treating this as a
    // product change and signing out.
    if (m_pluginList)
        m_pluginList->RowIndex = edition;
    OnProductSelected();
}

// Keeps one parsed record per symbol for GetStoreEntry to merge into the realtime store. A later
// record replaces the earlier one; a record that fails to parse leaves the earlier one in place.
void MainFrameUI::StoreMatchSnapshots(const std::vector<std::pair<std::string, std::string>>& records)
{
    for (const auto& [symbol, content] : records) {
        DataNode node;
        size_t position = 0;
        if (node.ParseXml(content, position))
            m_snapshots[symbol] = std::move(node);
    }
}

// The pointer leads into m_warnings and must not be kept across messages, because the next warning
// body or a sign-out clears the map.
const LongShortWarning* MainFrameUI::FindWatchedCode(const std::string& code) const
{
    auto it = m_warnings.find(code);
    return it == m_warnings.end() ? nullptr : &it->second;
}

// Kind 0 selects types starting with 's' and kind 1 those starting with 'l'; other kinds add
// nothing. Codes are appended to what text already holds, so "1101" followed by a match "2002"
// becomes "1101,2002".
void MainFrameUI::JoinSignalCodes(int32_t kind, std::string& text) const
{
    const char wanted = kind == 0 ? 's' : kind == 1 ? 'l' : '\0';
    if (!wanted)
        return;
    for (const auto& [code, warning] : m_warnings) {
        // The last type in a stock's list decides, so a stock that went from 'l' to 's' is listed
        // under 's' alone.
        if (warning.types.empty() || warning.types.back().empty() || warning.types.back()[0] != wanted)
            continue;
        if (!text.empty())
            text += ",";
        text += code;
    }
}

// Returns the first row for the code, or null for an unknown code or a list out of range. The
// pointer is valid until that list is parsed again or cleared.
const AlertRow* MainFrameUI::FindAlert(int32_t list, const std::string& code) const
{
    if (list < 0 || list >= kAlertLists)
        return nullptr;
    for (const AlertRow& row : m_alerts[list])
        if (row.stockNo == code)
            return &row;
    return nullptr;
}

bool MainFrameUI::HasCode(const std::string& code) const
{
    // An empty code counts as present.
    return code.empty() || m_codeText.find(code) != std::string::npos;
}

// Only requests the capture; the written file comes back later as MsgCaptureDone, which opens the
// photo editor. Nothing is requested when either hook is missing or the frame has no manager.
void MainFrameUI::CaptureScreen()
{
    FrameHooks& hooks = GetFrameHooks();
    if (!hooks.requestScreenCapture || !hooks.documentsPath || !Manager())
        return;
    int32_t w = 0, h = 0;
    GetClientSize(w, h);
    hooks.requestScreenCapture(0, 0, w, h, hooks.documentsPath() + "/screencapture.png");
}

// Reads the same first category that MediaSteps requested the list for. A missing data center or
// category yields an empty vector.
std::vector<std::string> MainFrameUI::MediaStocks() const
{
    std::vector<std::string> stocks;
    GameCenter* center = DataCenter();
    if (!center)
        return stocks;
    RefPtr<GameCenter::InformationCategory> first = center->mediaCategories.At(0);
    if (!first)
        return stocks;
    for (size_t i = 0; i < first->media.Count(); ++i)
        if (RefPtr<GameCenter::InformationView> item = first->media.At(i))
            stocks.push_back(item->stocks);
    return stocks;
}
