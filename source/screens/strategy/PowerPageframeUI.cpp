#include "screens/strategy/PowerPageframeUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/StockRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"

#include <algorithm>

namespace power_page {

// Group texts: three per group (caption, key, timed).
constexpr int32_t kPowerFirstTexts[PowerPageframeUI::kFuncButtons] = { 781, 791 };
constexpr int32_t kPowerGroupsPerSet = 3;
constexpr int32_t kTextsPerGroup = 3;
constexpr int32_t kShownAnalysisTabs = 14;
constexpr int32_t kFixedAnalysisTabs = 12; // PageButton12 and 13 keep their places
constexpr const char* kTimedText = "1";
constexpr const char* kMarkerSent = "1";

} // namespace power_page

PowerPageframeUI::PowerPageframeUI() : StrategyPageframeUI("PowerPageframeUI")
{
    m_shownTabs = power_page::kShownAnalysisTabs;
    m_tabOrder = TabsInOrder(power_page::kFixedAnalysisTabs);
}

// -- group definitions

StrategyGroupDef PowerPageframeUI::DefAt(int32_t textId)
{
    StrategyGroupDef def;
    def.caption = GetText(textId);
    def.key = GetText(textId + 1);
    def.timed = GetText(textId + 2) == power_page::kTimedText;
    return def;
}

std::vector<StrategyGroupDef> PowerPageframeUI::GroupDefs(int32_t funcIndex) const
{
    std::vector<StrategyGroupDef> defs;
    if (funcIndex < 0 || funcIndex >= kFuncButtons)
        return defs;
    for (int32_t i = 0; i < power_page::kPowerGroupsPerSet; ++i)
        defs.push_back(DefAt(power_page::kPowerFirstTexts[funcIndex] + power_page::kTextsPerGroup * i));
    return defs;
}

std::vector<StrategyGroupDef> PoolPageframeUI::GroupDefs(int32_t funcIndex) const
{
    std::vector<StrategyGroupDef> defs;
    if (funcIndex < 0 || funcIndex >= kFuncButtons)
        return defs;
    const int32_t countText = funcIndex == 0 ? kFirstCountText : kSecondCountText;
    // The texts after the count hold the groups; a count beyond what the
    // table can hold before the next set reads empty texts, never past it.
    const int32_t count = LeadingInteger(GetText(countText));
    for (int32_t i = 0; i < count; ++i)
        defs.push_back(DefAt(countText + 1 + power_page::kTextsPerGroup * i));
    return defs;
}

int32_t PowerPageframeUI::SideOfKey(const std::string& key)
{
    if (key == "P101" || key == "P201")
        return 0;
    if (key == "S101" || key == "S201")
        return 1;
    return -1;
}

bool PowerPageframeUI::HistoryDown() const { return m_historyButton && m_historyButton->Down; }

// -- creation and layout

void PowerPageframeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    ShowControl(BindControl(*this, "GroupBasePanel"), false);
    BindGroupStrip("LengthLabel", StripScroller::Own);
    BindInfoButton();
    ShowControl(m_infoButton, false);
    m_historyButton = BindButton("HistoryButton", [this] { OnHistoryClick(); });
    BindNumberedButtons("FuncButton%d", m_funcButtons, kFuncButtons, [this](VisualComponent* b) { OnFuncClick(b); });
}

// -- groups and selection

void PowerPageframeUI::ReloadGroups()
{
    StartGroups();
    for (const StrategyGroupDef& def : GroupDefs(m_funcIndex))
        AddGroup(def.caption, def.key).timed = def.timed;
    LayoutGroups();
    if (!SelectRememberedGroup())
        ShowStock(std::string(), std::string());
}

void PowerPageframeUI::ResetSelection()
{
    m_selectedGroup = nullptr;
    m_currentCode.clear();
    ReloadGroups();
}

void PowerPageframeUI::SelectGroup(PageframeGroup* group)
{
    LeaveShownStocks();
    // A new choice: its first failure is told again.
    m_listAsk.Stop();
    if (!group)
        return;
    group->marker.clear();
    m_refreshCountdown = 0;
    // Replies of the chain before belong to another selection now.
    m_historyChain = CurrentChain();
    m_stocksChain = CurrentChain();
    m_historyPending = false;
    m_stocksPending = false;
    if (GameCenter* center = CurrentCenter())
        center->strategyHistory.Clear();
    if (group->timed) {
        m_refreshCountdown = kRefreshSoon;
        group->marker = power_page::kMarkerSent;
    }
}

void PowerPageframeUI::RestoreSelection()
{
    ReopenAnalysisTab();
    ShowStock(std::string(), std::string());
    MarkDown(m_funcButtons, kFuncButtons, m_funcIndex);
    ReloadGroups();
}

// -- strip pointer and buttons

void PowerPageframeUI::OnGroupRelease(int32_t x, int32_t y)
{
    PageframeGroup* group = TappedGroup(x, y);
    // A tap on the chosen tab changes nothing.
    if (!group)
        return;
    group->marker.clear();
    m_currentCode.clear();
    SelectGroup(group);
}

void PowerPageframeUI::OnFuncClick(VisualComponent* clicked)
{
    PressFunction(m_funcButtons, kFuncButtons, clicked, m_funcIndex);
    ReloadGroups();
}

void PowerPageframeUI::OnHistoryClick()
{
    if (!m_selectedGroup)
        return;
    m_selectedGroup->marker.clear();
    if (m_selectedGroup->timed) {
        m_refreshCountdown = kRefreshSoon;
        m_selectedGroup->marker = power_page::kMarkerSent;
    }
}

// -- requests and replies

PowerPageframeUI::ChainKey PowerPageframeUI::CurrentChain() const
{
    return { m_selectedGroup ? m_selectedGroup->id : std::string(), HistoryDown() };
}

bool PowerPageframeUI::RequestSignals(bool latestOnly)
{
    GameCenter* center = CurrentCenter();
    if (!center || !m_selectedGroup)
        return false;
    const std::string& key = m_selectedGroup->id;
    bool sent;
    if (HistoryDown())
        sent = center->RequestLogicStrategyHistory(key, kHistoryDays, true, ClassName());
    else if (latestOnly)
        sent = center->RequestTodayStrategy(key, true, ClassName());
    else
        sent = center->RequestLogicStrategyHistory(key, 1, true, ClassName());
    if (sent) {
        m_historyChain = CurrentChain();
        m_historyPending = true;
    }
    return sent;
}

bool PowerPageframeUI::AskList() { return RequestSignals(m_latestOnly); }

void PowerPageframeUI::RequestGroupStocks()
{
    GameCenter* center = CurrentCenter();
    if (!center || m_selectedGroupId.empty())
        return;
    if (center->RequestLogicStrategy(m_selectedGroupId, true, ClassName())) {
        m_stocksChain = CurrentChain();
        m_stocksPending = true;
    }
}

bool PowerPageframeUI::StocksOfSelectedGroup() const
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return false;
    RefMutexLock lock(center->strategyStocks.mutex());
    return center->strategyStocks.Key() == m_selectedGroupId;
}

void PowerPageframeUI::LoadGroupStocks()
{
    if (!m_selectedGroup)
        return;
    ViewStockUI* list = GetStockList();
    list->LoadSignalHistory(m_selectedGroup->timed, HistoryDown(), m_funcIndex == 1, SideOfKey(m_selectedGroupId));
    list->RequestHighLowMatch();
    ListLoaded();
}

void PowerPageframeUI::Update(float seconds)
{
    StrategyPageframeUI::Update(seconds);
    RunRefresh(seconds);
}

void PowerPageframeUI::RunRefresh(float seconds)
{
    if (!m_selectedGroup)
        return;
    if (m_selectedGroup->marker.empty()) {
        m_latestOnly = false;
        StartList();
        m_selectedGroup->marker = power_page::kMarkerSent;
    }
    if (m_selectedGroup->marker.empty() || m_refreshCountdown <= 0)
        return;
    m_refreshCountdown -= seconds;
    if (m_refreshCountdown > 0)
        return;
    FireTimed();
}

void PowerPageframeUI::FireTimed()
{
    // Through the list's chain, which asks a failed list again.
    m_latestOnly = true;
    AskListNow();
    GameCenter* main = MainCenter();
    if (main && main->isTradingDay && IsTradingSession())
        m_refreshCountdown = kRefreshSeconds;
}

void PowerPageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    switch (message.id) {
    case kHistoryReplyMessage:
    case kStocksReplyMessage: {
        const bool history = message.id == kHistoryReplyMessage;
        bool& pending = history ? m_historyPending : m_stocksPending;
        const ChainKey& chain = history ? m_historyChain : m_stocksChain;
        // Only the reply of the chain the selection still shows counts: one
        // of another group or history state, or one nobody on this page
        // waits for, fills nothing and is left to the other screens.
        if (!pending || !m_selectedGroup || !(chain == CurrentChain()))
            return;
        // The stocks of a group asked before this one, answered late (after
        // this group's signals): this group's own reply is still to come.
        if (!history && result == 0 && !StocksOfSelectedGroup())
            return;
        pending = false;
        handled = true;
        if (!ReplyOk(result, [this] { AskDisciplineToken(); }))
            return;
        if (history)
            RequestGroupStocks();
        else
            LoadGroupStocks();
        return;
    }
    case kTokenReplyMessage:
        handled = TakeTokenReply(result);
        return;
    default: break;
    }
    if (!handled)
        ViewPageframeUI::OnMessage(message, handled);
}

void PowerPageframeUI::OnShow(bool visible)
{
    if (!ShowFrame(visible))
        return;
    ResetShownPage();
    m_refreshCountdown = 0;
    m_seriesTimers[TimerQuoteRefresh] = 0;
    ShowControl(m_addButton, true);
    GameCenter* center = CurrentCenter();
    if (center && center->disciplineToken.empty())
        AskDisciplineToken();
}

void PowerPageframeUI::AskDisciplineToken()
{
    if (GameCenter* center = CurrentCenter())
        center->RequestDisciplineToken(ClassName());
}
