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
    m_list120Timer = 0;
    m_list121Timer = 0;
    ViewStockUI* list = GetStockList();
    list->ForgetSelection();
    list->ResetSortColumn();
    if (clicked && clicked == m_funcButtons[0]) {
        m_list120Timer = kSoon;
        m_listKind = kFirstList;
    } else if (clicked && clicked == m_funcButtons[1]) {
        m_list121Timer = kSoon;
        m_listKind = kSecondList;
    }
}

void TreasurePageframeUI::OnHistoryClick()
{
    if (!m_historyButton)
        return;
    if (m_historyButton->Down) {
        for (VCButton* func : m_funcButtons)
            ShowControl(func, false);
        m_listKind = kHistoryLists;
        m_list120Timer = kSoon;
        m_list121Timer = kSoon;
        GameCenter* center = CurrentCenter();
        if (center && center->treasureStocks3.Count() > 0)
            GetStockList()->LoadTreasureStocks(kHistoryLists);
        else if (center)
            center->RequestTreasureStocks122(std::string(), true, ClassName());
        return;
    }
    for (VCButton* func : m_funcButtons)
        ShowControl(func, true);
    for (VCButton* func : m_funcButtons)
        if (func && func->Down) {
            OnFuncClick(func);
            return;
        }
}

void TreasurePageframeUI::RunListTimer(float& timer, float seconds, bool second)
{
    if (timer <= 0)
        return;
    timer -= seconds;
    if (timer > 0)
        return;
    timer = 0;
    if (GameCenter* center = CurrentCenter()) {
        if (second)
            center->RequestTreasureStocks121(true, std::string());
        else
            center->RequestTreasureStocks(true, std::string());
    }
    GameCenter* main = MainCenter();
    if (main && main->isTradingDay && IsTradingSession())
        timer = kRefreshSeconds;
}

void TreasurePageframeUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    RunListTimer(m_list120Timer, seconds, false);
    RunListTimer(m_list121Timer, seconds, true);
}

void TreasurePageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    switch (message.id) {
    case kFirstReply:
    case kSecondReply:
    case kHistoryReply: {
        if (ReplyOk(int32_t(message.p1)))
            GetStockList()->LoadTreasureStocks(m_listKind);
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
    m_seriesTimers[TimerLargePower] = 0;
    ShowControl(m_addButton, true);
    ViewStockUI* list = GetStockList();
    list->ForgetSelection();
    list->ResetSortColumn();
    GameCenter* main = MainCenter();
    if (main && main->edition == treasure_page::kFullService)
        EnableAlertStreams();
}

void TreasurePageframeUI::RestoreSelection()
{
    ReopenAnalysisTab();
    ShowStock(std::string(), std::string());
    if (m_historyButton)
        m_historyButton->Down = false;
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
    LineUpTabs(m_pageButtons, m_shownTabs, m_tabOrder);
    HideTabsLeftOfAnalysis();
    FitStockList();
    FitOpenAnalysis();
}
