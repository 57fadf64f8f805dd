#include "screens/convertiblebond/PowerCBPageframeUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/StockRecords.h"
#include "graphics/controls/VCButton.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStockStomp.h"
#include "net/RealtimeStockStore.h"
#include "screens/convertiblebond/ConvertibleBondShared.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/frame/PageMakers.h"
#include "screens/stocklist/ViewStockUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <sstream>

PowerCBPageframeUI::PowerCBPageframeUI() : ViewPageframeUI("PowerCBPageframeUI")
{
    // The function buttons take the place of the strategy groups.
    m_strategyChainOn = false;
}

PowerCBPageframeUI::~PowerCBPageframeUI() = default;

void PowerCBPageframeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    if ((m_infoButton = BindControl(*this, "InfoButton"))) {
        SetControlVisible(m_infoButton, false);
        m_infoButton->ClickHandler = [](VisualComponent*) {};
    }
    for (int32_t i = 0; i < kFuncButtons; ++i)
        if ((m_funcButtons[i] =
                 dynamic_cast<VCButton*>(BindControl(*this, cbond_page::Numbered("FuncButton%d", i)))))
            m_funcButtons[i]->MouseUpHandler = [this](VisualComponent* button, int32_t, int32_t, int32_t) {
                OnStrategyButton(button);
            };
}

void PowerCBPageframeUI::OnStrategyButton(VisualComponent* button)
{
    int32_t chosen = -1;
    for (int32_t i = 0; i < kFuncButtons; ++i)
        if (m_funcButtons[i]) {
            m_funcButtons[i]->Down = button && m_funcButtons[i] == button;
            if (m_funcButtons[i]->Down)
                chosen = i;
        }
    if (chosen < 0)
        return;
    m_strategyIndex = chosen;
    // Another strategy's stocks: the quote feeds and the store start empty.
    SelectGroup(nullptr);
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    // Without the service's token it is asked for first; its reply presses
    // the button again.
    if (center->ServiceToken(GameCenter::BondStrategyService).empty()) {
        center->RequestBondStrategyToken(ClassName());
        return;
    }
    // Asked on every press, the pressed button's too: the reply refills.
    if (center->RequestBrokerStrategy(m_funcButtons[chosen]->Hint, ClassName(), true))
        ++m_strategyRequests;
}

void PowerCBPageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    if (message.id == kMsgBondTokenReply && message.p1 == 0)
        OnStrategyButton(FuncButton(m_strategyIndex));
    if (message.id == kMsgStrategyReply) {
        handled = true;
        GameCenter* center = CurrentCenter();
        if (message.p1 == kUnauthorized) {
            if (center)
                center->RequestBondStrategyToken(ClassName());
        } else if (message.p1 != 0) {
            ShowErrorCode(message.p1);
        } else if (center) {
            // Each reply rebuilds the list: the last one wins.
            std::vector<std::string> codes;
            std::istringstream joined(center->SymbolsOf(message));
            for (std::string code; std::getline(joined, code, ',');)
                if (!code.empty())
                    codes.push_back(code);
            if (ViewStockUI* list = GetStockList())
                list->SetStocks(codes);
        }
    }
    if (!handled)
        ViewPageframeUI::OnMessage(message, handled);
}

void PowerCBPageframeUI::OnShow(bool visible)
{
    if (!visible) {
        ViewPageframeUI::OnShow(false);
        return;
    }
    CustomUI::OnShow(true);
    if (MainFrameUI* frame = MainFrameUI::Instance()) {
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
    m_restored = false;
    if (ViewStockUI* list = MadeStockList())
        if (VCButton* first = list->FilterButton(0))
            list->OnFilterButton(first);
}

void PowerCBPageframeUI::ResetSelection()
{
    m_selectedGroup = nullptr;
    m_currentStock.reset();
    ReloadGroups();
}

void PowerCBPageframeUI::SelectGroup(PageframeGroup* group)
{
    LumenfallStockStomp::PoolClose(true);
    GetRealtimeStockStore().Clear();
    m_currentCode.clear();
    if (GameCenter* center = CurrentCenter()) {
        center->stockListSymbols.clear();
        if (group)
            center->strategyHistory.Clear();
    }
    if (group)
        group->marker.clear();
}

void PowerCBPageframeUI::RestoreSelection()
{
    ShowAnalysisTab(m_currentTab >= 0 && m_currentTab < kTabButtons ? m_pageButtons[m_currentTab] : nullptr);
    if (m_descriptionViewer) {
        m_descriptionViewer->Document.clear();
        m_descriptionViewer->UpdateDocument(false, 0);
    }
    ShowStock(std::string(), std::string());
    OnStrategyButton(FuncButton(m_strategyIndex));
}

void PowerCBPageframeUI::FitToFrame()
{
    if (!m_bgPanel)
        return;
    FitListPageToFrame();
    constexpr int32_t kShownTabs = 14;
    for (int32_t i = 0; i < kShownTabs; ++i)
        ShowControl(m_pageButtons[i], true);
    ApplyEdition(RunningEdition()); // closes the tabs up too
    HideTabsLeftOfAnalysis();
    FitStockList();
    FitOpenAnalysis();
}

void PowerCBPageframeUI::ApplyEdition(int32_t edition)
{
    ViewPageframeUI::ApplyEdition(edition);
    // The bond tab is button 13, not "CbButton" (see ChainAnalysisTabs).
    cbond_table::ChainAnalysisTabs(m_pageButtons, kTabButtons, m_plusButton);
}

void RegisterPowerCBPageframe()
{
    RegisterPageMaker("PowerCBPageframeUI", []() -> CustomUI* { return new PowerCBPageframeUI(); });
}
