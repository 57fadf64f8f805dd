#include "screens/plenchart/TreasurePageframeUI.h"

#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/plenchart/PowerPlenPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"
#include "ui/UIMessage.h"

#include <cstdio>

namespace treasure_page {

constexpr int32_t kFullService = 1;

} // namespace treasure_page

TreasurePageframeUI::TreasurePageframeUI() : ViewPageframeUI("TreasurePageframeUI")
{
    // No strategy signals of the current stock on this page.
    m_strategyChainOn = false;
}

void TreasurePageframeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    auto button = [this](const std::string& name) { return dynamic_cast<VCButton*>(BindControl(*this, name)); };
    m_historyButton = button("HistoryButton");
    m_infoButton = button("InfoButton");
    for (int32_t i = 0; i < kFuncButtons; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "FuncButton%d", int(i));
        m_funcButtons[i] = button(name);
    }
    if (m_historyButton)
        m_historyButton->ClickHandler = [this](VisualComponent*) { OnHistoryClick(); };
    if (m_infoButton)
        m_infoButton->ClickHandler = [this](VisualComponent*) { OnInfoClick(); };
    for (VCButton* func : m_funcButtons)
        if (func)
            func->ClickHandler = [this](VisualComponent* b) { OnFuncClick(b); };
}

void TreasurePageframeUI::OnFuncClick(VisualComponent* clicked)
{
    for (VCButton* func : m_funcButtons)
        if (func)
            func->Down = func == clicked;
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

void TreasurePageframeUI::OnInfoClick()
{
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->ShowPageWarning({ GetText(kInfoText) });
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
        const int32_t result = int32_t(message.p1);
        if (result == 0)
            GetStockList()->LoadTreasureStocks(m_listKind);
        else if (result != kUnauthorized)
            ShowErrorCode(result);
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
    if (!visible) {
        ViewPageframeUI::OnShow(false);
        return;
    }
    CustomUI::OnShow(true);
    MainFrameUI* frame = MainFrameUI::Instance();
    if (frame) {
        frame->SetTitleButtons(kTitleButtons);
        frame->ShowTaggedButtons(false);
        frame->SetTitle(std::string());
    }
    FitToFrame();
    ShowStock(std::string(), std::string());
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    m_selectedGroupId.clear();
    m_selectedGroup = nullptr;
    m_list120Timer = 0;
    m_list121Timer = 0;
    m_restored = false;
    m_seriesTimers[TimerLargePower] = 0;
    ShowControl(m_addButton, true);
    ViewStockUI* list = GetStockList();
    list->ForgetSelection();
    list->ResetSortColumn();
    GameCenter* main = MainCenter();
    if (frame && main && main->edition == treasure_page::kFullService) {
        frame->EnableAlertStream1();
        frame->EnableAlertStream2();
        frame->EnableAlertStream3();
        frame->EnableAlertStream4();
        frame->EnableAlertStream5();
    }
}

void TreasurePageframeUI::RestoreSelection()
{
    VCButton* tab = nullptr;
    if (m_currentTab >= 0 && m_currentTab < kTabButtons)
        tab = m_pageButtons[m_currentTab];
    ShowAnalysisTab(tab);
    if (m_descriptionViewer) {
        m_descriptionViewer->Document.clear();
        m_descriptionViewer->UpdateDocument(false, 0);
    }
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
    PowerPlenPageframeUI::LineUpTabs(m_pageButtons);
    HideTabsLeftOfAnalysis();
    FitStockList();
    FitOpenAnalysis();
}
