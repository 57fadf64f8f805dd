#include "screens/quomira/PowerQMPageframeUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/QuomRecords.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/StringSplitter.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/strategy/FilterEditUI.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"

#include <algorithm>

namespace qm_pages {

constexpr size_t kPrefixLength = 4;
constexpr int32_t kFiveTextsPerGroup = 2;

bool StartsWith(const std::string& text, const char* prefix)
{
    const std::string p(prefix);
    return text.size() >= p.size() && text.compare(0, p.size(), p) == 0;
}

int32_t CountOfText(int32_t textId)
{
    int32_t count = 0;
    ParseIntPrefix(GetText(textId), count);
    return std::max(0, count);
}

} // namespace qm_pages

// -- the group page

PowerQMPageframeUI::PowerQMPageframeUI() : PowerQMPageframeUI("PowerQMPageframeUI") { }

PowerQMPageframeUI::PowerQMPageframeUI(const std::string& className) : StrategyPageframeUI(className)
{
    m_shownTabs = kShownPageButtons;
    m_tabOrder = TabsInOrder(kLastPackedPageButton + 1);
}

void PowerQMPageframeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    // The tabs are measured by the update label.
    BindGroupStrip("UpdateLabel", StripScroller::Target);
    BindInfoButton();
}

// -- tabs

std::vector<PowerQMPageframeUI::TabDef> PowerQMPageframeUI::TabDefs() const
{
    std::vector<TabDef> defs;
    const int32_t count = qm_pages::CountOfText(kGroupCountText);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t first = kGroupCountText + 1 + kTextsPerGroup * i;
        defs.push_back({ GetText(first), GetText(first + 1) });
    }
    return defs;
}

void PowerQMPageframeUI::ReloadGroups()
{
    StartGroups();
    for (const TabDef& def : TabDefs())
        AddGroup(def.name, def.id);
    LayoutGroups();
    SelectRemembered();
}

void PowerQMPageframeUI::SelectRemembered() { SelectRememberedGroup(); }

void PowerQMPageframeUI::RestoreSelection()
{
    ReopenAnalysisTab();
    ReloadGroups();
}

// -- the strip

void PowerQMPageframeUI::LayoutGroups()
{
    // Each tab is its caption padded by the template's margin on both sides.
    const int32_t margin = m_groupTemplate && m_bgPanel ? m_groupTemplate->Left - m_bgPanel->Left : 0;
    m_strip.Layout(m_lengthLabel, 2 * std::max(0, margin));
}

void PowerQMPageframeUI::OnGroupRelease(int32_t x, int32_t y)
{
    PageframeGroup* group = TappedGroup(x, y);
    if (!group)
        return;
    group->marker.clear();
    m_currentCodeCopy.clear();
    SelectGroup(group);
}

// -- asking for a tab's stocks

bool PowerQMPageframeUI::BeginSelect(PageframeGroup* group)
{
    m_currentCodeCopy.clear();
    // No stock is shown until the member picks one of the new list.
    LeaveShownStocks();
    m_pendingReply = 0;
    m_listId.clear();
    if (!group) {
        m_listAsk.Stop();
        return false;
    }
    m_listId = group->id;
    group->selected = true;
    group->marker = kMarkerAsked;
    return true;
}

void PowerQMPageframeUI::SelectGroup(PageframeGroup* group)
{
    if (BeginSelect(group))
        StartList();
}

bool PowerQMPageframeUI::AskList()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return false;
    const std::string& id = m_listId;
    if (id.size() < qm_pages::kPrefixLength)
        return false;
    if (qm_pages::StartsWith(id, kSelectionPrefix)) {
        if (center->RequestQuomStocks(id, true, ClassName()))
            m_pendingReply = kSelectionStocksReply;
    } else if (qm_pages::StartsWith(id, kStrategyPrefix)) {
        if (center->RequestStrategySignals(id, true, true, std::string(), -1, 0))
            m_pendingReply = kStrategySignalsReply;
    }
    return m_pendingReply != 0;
}

// -- replies

std::vector<std::string> PowerQMPageframeUI::SplitCodes(const std::string& text)
{
    std::vector<std::string> codes;
    StringSplitter::ForEachPiece(text, ',', [&](std::string_view piece) { codes.emplace_back(piece); });
    return codes;
}

void PowerQMPageframeUI::ShowCodeList(const UIMessage& reply)
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    GetStockList()->SetStocks(SplitCodes(center->SymbolsOf(reply)));
}

void PowerQMPageframeUI::OnListReply(const UIMessage& reply, bool dropTokenOn401)
{
    if (DataReplyOk(int32_t(reply.p1), dropTokenOn401)) {
        ShowCodeList(reply);
        ListLoaded();
    }
}

void PowerQMPageframeUI::TakeAwaitedReply(const UIMessage& reply, bool& handled, bool dropTokenOn401)
{
    if (m_pendingReply != int32_t(reply.id))
        return;
    m_pendingReply = 0;
    handled = true;
    OnListReply(reply, dropTokenOn401);
}

void PowerQMPageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t id = int32_t(message.id);
    if (id == kStrategySignalsReply || id == kSelectionStocksReply) {
        TakeAwaitedReply(message, handled, id == kStrategySignalsReply);
        return;
    }
    if (!handled)
        ViewPageframeUI::OnMessage(message, handled);
}

// -- showing and fitting

void PowerQMPageframeUI::OnShow(bool visible)
{
    if (!ShowFrame(visible))
        return;
    ResetShownPage();
    ShowControl(m_addButton, true);
}

void PowerQMPageframeUI::ResetShownPage()
{
    StrategyPageframeUI::ResetShownPage();
    m_seriesTimers[TimerQuoteRefresh] = 0;
}

bool PowerQMPageframeUI::ShowResetPage(bool visible)
{
    if (!ShowFrame(visible))
        return false;
    ShowControl(m_addButton, true);
    ShowControl(m_infoButton, false);
    ResetShownPage();
    return true;
}

void PowerQMPageframeUI::FitWithPageButtons(int32_t shown, bool withGroups)
{
    if (!m_bgPanel)
        return;
    FitListPageToFrame();
    for (int32_t i = 0; i < shown; ++i)
        ShowControl(m_pageButtons[i], true);
    ApplyEdition(RunningEdition());
    if (withGroups)
        LayoutGroups();
    FitStockList();
    FitOpenAnalysis();
}

// -- the hint button

bool PowerQMPageframeUI::IsWebAddress(const std::string& url)
{
    return (qm_pages::StartsWith(url, "https://") && url.size() > 8) ||
           (qm_pages::StartsWith(url, "http://") && url.size() > 7);
}

void PowerQMPageframeUI::OnInfoButton()
{
    if (!m_infoButton || !m_selectedGroup)
        return;
    // Only web addresses leave the program, and only through the browser.
    if (IsWebAddress(m_infoButton->Hint))
        OpenInSystemBrowser(m_infoButton->Hint);
}

void PowerQMPageframeUI::ShowWarningText(int32_t textId)
{
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->ShowPageWarning({ GetText(textId), std::string() });
}

// -- the saved-tactics page

PowerQMFilterPageframeUI::PowerQMFilterPageframeUI() : PowerQMPageframeUI("PowerQMFilterPageframeUI")
{
    m_tacticsAsk.SetSteps({ { 0,
                              [this] {
                                  GameCenter* center = CurrentCenter();
                                  return center && center->RequestQuomTactics(true, std::string())
                                             ? RequestChain::Outcome::Asked
                                             : RequestChain::Outcome::Ended;
                              },
                              RequestChain::kNone } });
    m_tacticsAsk.RetryFailures();
}

std::vector<PowerQMPageframeUI::TabDef> PowerQMFilterPageframeUI::TabDefs() const
{
    std::vector<TabDef> defs;
    GameCenter* center = CurrentCenter();
    if (!center)
        return defs;
    const uint64_t count = center->quomTactics.Count();
    for (uint64_t i = 0; i < count; ++i)
        if (RefPtr<GameCenter::QuomTactics> tactic = center->quomTactics.At(i))
            defs.push_back({ tactic->title, tactic->id });
    return defs;
}

void PowerQMFilterPageframeUI::Update(float seconds)
{
    PowerQMPageframeUI::Update(seconds);
    if (m_refreshTactics) {
        m_refreshTactics = false;
        m_tacticsAsk.Start();
    }
    m_tacticsAsk.Update(seconds);
}

void PowerQMFilterPageframeUI::OnShow(bool visible)
{
    if (!ShowFrame(visible)) {
        m_tacticsAsk.Stop();
        return;
    }
    m_restored = true;
    m_refreshTactics = true;
    ShowControl(m_addButton, true);
}

void PowerQMFilterPageframeUI::OnChildClosed(UI* child, int32_t result)
{
    ViewPageframeUI::OnChildClosed(child, result);
    if (dynamic_cast<FilterEditUI*>(child))
        m_refreshTactics = true;
}

void PowerQMFilterPageframeUI::OpenGroupEdit()
{
    if (FilterEditUI* editor = Children().GetFilterEditUI())
        editor->ShowModal(true);
}

void PowerQMFilterPageframeUI::SelectGroup(PageframeGroup* group)
{
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->ResetAlerts();
    if (BeginSelect(group))
        StartList();
}

bool PowerQMFilterPageframeUI::AskList()
{
    GameCenter* center = CurrentCenter();
    if (center && !m_listId.empty() && center->RunQuomTactics(m_listId, true, ClassName()))
        m_pendingReply = kTacticsRunReply;
    return m_pendingReply != 0;
}

void PowerQMFilterPageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t id = int32_t(message.id);
    const int32_t result = int32_t(message.p1);
    if (id == kTacticsRunReply) {
        TakeAwaitedReply(message, handled, false);
        return;
    }
    if (id == kTacticsReply) {
        handled = true;
        if (result == 0) {
            m_tacticsAsk.ReplyTo(0, 0);
            ReloadGroups();
        } else if (result == kUnauthorized) {
            m_tacticsAsk.RefusedAskAgain(0);
        } else if (m_tacticsAsk.Failed(0, result)) {
            ShowErrorCode(result);
        }
        return;
    }
    PowerQMPageframeUI::OnMessage(message, handled);
}

// -- the five-list page

PowerQMFivePageframeUI::PowerQMFivePageframeUI() : PowerQMPageframeUI("PowerQMFivePageframeUI") { }

std::vector<PowerQMPageframeUI::TabDef> PowerQMFivePageframeUI::TabDefs() const
{
    std::vector<TabDef> defs;
    const int32_t count = qm_pages::CountOfText(kGroupCountText);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t first = kGroupCountText + 1 + qm_pages::kFiveTextsPerGroup * i;
        defs.push_back({ GetText(first), GetText(first + 1) });
    }
    return defs;
}

void PowerQMFivePageframeUI::OnShow(bool visible)
{
    if (!ShowFrame(visible))
        return;
    m_restored = true;
    ReloadGroups();
    ShowControl(m_addButton, true);
}

void PowerQMFivePageframeUI::SelectGroup(PageframeGroup* group)
{
    if (BeginSelect(group))
        StartList();
}

bool PowerQMFivePageframeUI::AskList()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return false;
    const std::string& id = m_listId;
    if (id == kTwoStars) {
        if (center->RequestQuomList99(true, ClassName()))
            m_pendingReply = kList99Reply;
    } else if (id == kThreeStars) {
        if (center->RequestQuomList100(true, ClassName()))
            m_pendingReply = kList100Reply;
    } else if (id == kNewcomers) {
        if (center->RequestQuomStockText(true, ClassName()))
            m_pendingReply = kStockTextReply;
    }
    return m_pendingReply != 0;
}

void PowerQMFivePageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t id = int32_t(message.id);
    if (id == kStockTextReply || id == kList99Reply || id == kList100Reply) {
        TakeAwaitedReply(message, handled, false);
        return;
    }
    PowerQMPageframeUI::OnMessage(message, handled);
}

void PowerQMFivePageframeUI::OnInfoButton()
{
    if (!m_infoButton)
        return;
    int32_t textId = 0;
    ParseIntPrefix(m_infoButton->Hint, textId);
    if (textId > 0)
        ShowWarningText(textId);
}
