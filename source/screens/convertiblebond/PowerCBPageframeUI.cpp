/*
 * Turns a press on a function button into the stocks of one strategy. The press stores the
 * button's index, empties the quote state and starts the list chain, whose request is AskList; the
 * reply brings the codes as one comma-joined text, which OnMessage splits and hands to the stock
 * list. When no service token is held, AskList requests the token instead, and a good token reply
 * repeats the press with the stored index. RestoreSelection goes through that same press.
 */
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

namespace cb_strategy_page {

constexpr int32_t kShownTabs = 14;

} // namespace cb_strategy_page

PowerCBPageframeUI::PowerCBPageframeUI() : StrategyPageframeUI("PowerCBPageframeUI")
{
    // The function buttons take the place of the strategy groups; the tabs
    // keep their layout places.
    m_shownTabs = cb_strategy_page::kShownTabs;
}

PowerCBPageframeUI::~PowerCBPageframeUI() = default;

void PowerCBPageframeUI::OnCreate(UICreateContext& context)
{
    // ViewPageframeUI's version is called directly, past the direct base StrategyPageframeUI, so
    // the info button has to be bound here by hand before it can be hidden.
    ViewPageframeUI::OnCreate(context);
    BindInfoButton();
    SetControlVisible(m_infoButton, false);
    // A button that is missing, or is another kind of control, stays null and gets no handler.
    for (int32_t i = 0; i < kFuncButtons; ++i)
        if ((m_funcButtons[i] =
                 dynamic_cast<VCButton*>(BindControl(*this, cbond_page::Numbered("FuncButton%d", i)))))
            m_funcButtons[i]->MouseUpHandler = [this](VisualComponent* button, int32_t, int32_t, int32_t) {
                OnStrategyButton(button);
            };
}

void PowerCBPageframeUI::OnStrategyButton(VisualComponent* button)
{
    // A negative result leaves the stored index and the present list as they are.
    const int32_t chosen = PressOneOf(m_funcButtons, kFuncButtons, button);
    if (chosen < 0)
        return;
    // Stored before StartList, because AskList finds its button, and so the strategy id, through
    // this index.
    m_strategyIndex = chosen;
    // Another strategy's stocks: the quote feeds and the store start empty.
    SelectGroup(nullptr);
    // Asked on every press, the pressed button's too: the reply refills.
    StartList();
}

bool PowerCBPageframeUI::AskList()
{
    // True means a strategy request really went out, and the counter moves in that case alone.
    GameCenter* center = CurrentCenter();
    VCButton* button = FuncButton(m_strategyIndex);
    if (!center || !button)
        return false;
    // Without the service's token it is asked for first; its reply presses
    // the button again.
    if (center->ServiceToken(GameCenter::BondStrategyService).empty()) {
        AskBondToken();
        return false;
    }
    if (!center->RequestBrokerStrategy(button->Hint, ClassName(), true))
        return false;
    ++m_strategyRequests;
    return true;
}

void PowerCBPageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    // While the frame is hidden, replies are dropped unread.
    if (!IsVisible())
        return;
    // A zero p1 is a token that arrived. The handled flag is left alone here, so the base class
    // still gets this message.
    if (message.id == kMsgBondTokenReply && message.p1 == 0)
        OnStrategyButton(FuncButton(m_strategyIndex));
    if (message.id == kMsgStrategyReply) {
        // Set before the result is looked at, so a failed strategy reply does not reach the base
        // class either.
        handled = true;
        GameCenter* center = CurrentCenter();
        if (ReplyOk(int32_t(message.p1), [this] { AskBondToken(); }) && center) {
            // Each reply rebuilds the list: the last one wins.
            std::vector<std::string> codes;
            // Empty pieces are dropped: "2330,,2317" gives two codes. An empty text gives no
            // codes, and the list is then set to empty.
            std::istringstream joined(center->SymbolsOf(message));
            for (std::string code; std::getline(joined, code, ',');)
                if (!code.empty())
                    codes.push_back(code);
            if (ViewStockUI* list = GetStockList())
                list->SetStocks(codes);
            ListLoaded();
        }
    }
    if (!handled)
        ViewPageframeUI::OnMessage(message, handled);
}

void PowerCBPageframeUI::AskBondToken()
{
    if (GameCenter* center = CurrentCenter())
        center->RequestBondStrategyToken(ClassName());
}

void PowerCBPageframeUI::OnShow(bool visible)
{
    if (!ShowFrame(visible))
        return;
    ResetShownPage();
    if (ViewStockUI* list = MadeStockList())
        if (VCButton* first = list->FilterButton(0))
            list->OnFilterButton(first);
}

void PowerCBPageframeUI::SelectGroup(PageframeGroup* group)
{
    // With a null group, as a button press passes, the strategy history is kept; a real group
    // clears it and its own marker too.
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
    ReopenAnalysisTab();
    ShowStock(std::string(), std::string());
    OnStrategyButton(FuncButton(m_strategyIndex));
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
