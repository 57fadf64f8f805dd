/*
 * Shows one of three views of the treasure stocks: the first list, the second, or both with the
 * history. A button click sets m_listKind and starts the list request, AskList sends what that
 * kind needs, and OnMessage loads each good reply and counts it off. Two countdown timers, set by
 * AskList and run by Update, bring the same request round again during the trading session.
 * m_repliesDue links the requests to their replies, so the list counts as loaded only when the
 * whole set has arrived.
 */
#include "screens/plenchart/TreasurePageframeUI.h"

#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"


namespace treasure_page {

constexpr int32_t kFullService = 1;
constexpr int32_t kShownAnalysisTabs = 14;
constexpr int32_t kFixedAnalysisTabs = 12; // PageButton12 and 13 keep their places

} // namespace treasure_page

TreasurePageframeUI::TreasurePageframeUI() : StrategyPageframeUI("TreasurePageframeUI")
{
    m_shownTabs = treasure_page::kShownAnalysisTabs;
    m_tabOrder = TabsInOrder(treasure_page::kFixedAnalysisTabs);
    m_editionHidesListTabs = false;
}

void TreasurePageframeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    m_historyButton = BindButton("HistoryButton", [this] { OnHistoryClick(); });
    BindInfoButton();
    BindNumberedButtons("FuncButton%d", m_funcButtons, kFuncButtons, [this](VisualComponent* b) { OnFuncClick(b); });
}

void TreasurePageframeUI::OnFuncClick(VisualComponent* clicked)
{
    PressOneOf(m_funcButtons, kFuncButtons, clicked);
    // Stops the refresh of the lists shown before; AskList sets the timers again for the new kind.
    m_list120Timer = 0;
    m_list121Timer = 0;
    ViewStockUI* list = GetStockList();
    list->ForgetSelection();
    list->ResetSortColumn();
    // The null test matters because a button missing from the layout is null too, and a null click
    // would otherwise match it.
    if (clicked && clicked == m_funcButtons[0])
        m_listKind = kFirstList;
    else if (clicked && clicked == m_funcButtons[1])
        m_listKind = kSecondList;
    else
        return;
    // The request leaves at the next update.
    m_listAsk.Start(kListStep);
}

void TreasurePageframeUI::OnHistoryClick()
{
    if (!m_historyButton)
        return;
    if (m_historyButton->Down) {
        for (VCButton* func : m_funcButtons)
            ShowControl(func, false);
        m_listKind = kHistoryLists;
        GameCenter* center = CurrentCenter();
        // History already held is shown at once, while StartList still asks for the two current
        // lists.
        if (center && center->treasureStocks3.Count() > 0)
            GetStockList()->LoadTreasureStocks(kHistoryLists);
        StartList();
        return;
    }
    for (VCButton* func : m_funcButtons)
        ShowControl(func, true);
    // Leaving the history replays the click of the function button that is still down, which
    // restores its list kind and asks for that list.
    for (VCButton* func : m_funcButtons)
        if (func && func->Down) {
            OnFuncClick(func);
            return;
        }
}

// Sends the requests of the shown kind and counts those that really left. Kind 7 with no history
// held sends up to three, and later rounds up to two. False means that not one went out.
bool TreasurePageframeUI::AskList()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return false;
    const bool first = m_listKind == kFirstList || m_listKind == kHistoryLists;
    const bool second = m_listKind == kSecondList || m_listKind == kHistoryLists;
    // The history is asked until it is held; the two lists on every refresh.
    const bool history = m_listKind == kHistoryLists && center->treasureStocks3.Count() == 0;
    m_repliesDue = 0;
    if (first && center->RequestTreasureStocks(true, std::string()))
        ++m_repliesDue;
    if (second && center->RequestTreasureStocks121(true, std::string()))
        ++m_repliesDue;
    if (history && center->RequestTreasureStocks122(std::string(), true, ClassName()))
        ++m_repliesDue;
    GameCenter* main = MainCenter();
    // A refresh of 0 leaves the timers off, so outside the session the lists are not asked again
    // by time.
    const float refresh = main && main->isTradingDay && IsTradingSession() ? kRefreshSeconds : 0;
    m_list120Timer = first ? refresh : 0;
    m_list121Timer = second ? refresh : 0;
    return m_repliesDue > 0;
}

bool TreasurePageframeUI::RunListTimer(float& timer, float seconds)
{
    // Zero means off, not due. A timer at 0.01 with a frame of 0.016 passes zero, is set to
    // exactly 0 and returns true once; the next call stops here.
    if (timer <= 0)
        return false;
    timer -= seconds;
    if (timer > 0)
        return false;
    timer = 0;
    return true;
}

void TreasurePageframeUI::Update(float seconds)
{
    // A refresh due goes through the list's chain, which asks a failed list
    // again, and fires in this same update.
    const bool first = RunListTimer(m_list120Timer, seconds);
    // The call stands left of || so that the second timer counts down even when the first has just
    // ended. If both end together, as in the history view, the chain is armed once.
    if (RunListTimer(m_list121Timer, seconds) || first)
        m_listAsk.Arm(kListStep);
    StrategyPageframeUI::Update(seconds);
}

void TreasurePageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    switch (message.id) {
    case kFirstReply:
    case kSecondReply:
    case kHistoryReply: {
        // A failed reply is handled but not counted off, so its round doesn't reach ListLoaded.
        // With three due, good replies take the count from 3 to 0; the test for > 0 keeps a late
        // one from going below.
        if (ReplyOk(int32_t(message.p1))) {
            GetStockList()->LoadTreasureStocks(m_listKind);
            // Loaded once every list asked together is in.
            if (m_repliesDue > 0 && --m_repliesDue == 0)
                ListLoaded();
        }
        handled = true;
        return;
    }
    default: break;
    }
    if (!handled)
        ViewPageframeUI::OnMessage(message, handled);
}

void TreasurePageframeUI::OnShow(bool visible)
{
    if (!ShowFrame(visible))
        return;
    ResetShownPage();
    m_list120Timer = 0;
    m_list121Timer = 0;
    m_repliesDue = 0;
    m_seriesTimers[TimerLargePower] = 0;
    ShowControl(m_addButton, true);
    ViewStockUI* list = GetStockList();
    list->ForgetSelection();
    list->ResetSortColumn();
    GameCenter* main = MainCenter();
    // Without a main center the alert streams are left alone, as they are for an edition other
    // than 1.
    if (main && main->edition == treasure_page::kFullService)
        EnableAlertStreams();
}

void TreasurePageframeUI::RestoreSelection()
{
    ReopenAnalysisTab();
    ShowStock(std::string(), std::string());
    if (m_historyButton)
        m_historyButton->Down = false;
    // The history view may have hidden these buttons, so they are shown again before the first one
    // is clicked in code to ask for list 1.
    for (VCButton* func : m_funcButtons)
        ShowControl(func, true);
    OnFuncClick(m_funcButtons[0]);
}

void TreasurePageframeUI::ResetSelection()
{
    m_selectedGroup = nullptr;
    m_currentCode.clear();
    m_currentStock.reset();
    ViewPageframeUI::ReloadGroups();
}

void TreasurePageframeUI::FitToFrame()
{
    if (!m_bgPanel)
        return;
    FitListPageToFrame();
    // Uses the tab count and order set in the constructor, so those must stay in step with the
    // layout's buttons.
    LineUpTabs(m_pageButtons, m_shownTabs, m_tabOrder);
    HideTabsLeftOfAnalysis();
    FitStockList();
    FitOpenAnalysis();
}
