#include "screens/strategy/PowerPageframeUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/StockRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStockStomp.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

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

PowerPageframeUI::PowerPageframeUI() : ViewPageframeUI("PowerPageframeUI")
{
    // The page runs its own timed requests, not the base page's chain.
    m_strategyChainOn = false;
}

// -- group definitions

int32_t PowerPageframeUI::LeadingInteger(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), INT32_MAX);
    return int32_t(negative ? -value : value);
}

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
    auto button = [this](const std::string& name) { return dynamic_cast<VCButton*>(BindControl(*this, name)); };
    m_groupBasePanel = BindControl(*this, "GroupBasePanel");
    m_tabTemplate = button("GroupButton");
    m_lengthLabel = dynamic_cast<VCLabel*>(BindControl(*this, "LengthLabel"));
    m_historyButton = button("HistoryButton");
    m_infoButton = button("InfoButton");
    for (int32_t i = 0; i < kFuncButtons; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "FuncButton%d", int(i));
        m_funcButtons[i] = button(name);
    }
    m_groupPanel = BindControl(*this, "GroupPanel");
    m_stripBar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar"));
    m_strip.Bind(m_groupPanel, m_tabTemplate, m_stripBar, this, &PowerPageframeUI::OnGroupPanelPress,
                 &PowerPageframeUI::OnGroupPanelMove, &PowerPageframeUI::OnGroupPanelRelease,
                 &PowerPageframeUI::OnGroupPanelPaint);

    ShowControl(m_groupBasePanel, false);
    ShowControl(m_lengthLabel, false);
    ShowControl(m_infoButton, false);
    if (m_historyButton)
        m_historyButton->ClickHandler = [this](VisualComponent*) { OnHistoryClick(); };
    if (m_infoButton)
        m_infoButton->ClickHandler = [this](VisualComponent*) { OnInfoClick(); };
    for (VCButton* func : m_funcButtons)
        if (func)
            func->ClickHandler = [this](VisualComponent* b) { OnFuncClick(b); };
}

void PowerPageframeUI::LayoutGroups() { m_strip.Layout(m_lengthLabel, m_tabTemplate ? m_tabTemplate->Height : 0); }

PageframeGroup* PowerPageframeUI::FindGroupAt(int32_t x, int32_t y) const { return m_strip.GroupAt(x, y); }

void PowerPageframeUI::FitToFrame()
{
    if (!m_bgPanel)
        return;
    FitListPageToFrame();
    for (int32_t i = 0; i < power_page::kShownAnalysisTabs; ++i)
        ShowControl(m_pageButtons[i], true);
    for (int32_t k = power_page::kFixedAnalysisTabs - 1; k >= 0; --k)
        if (m_pageButtons[k] && m_pageButtons[k + 1])
            MoveControl(m_pageButtons[k], m_pageButtons[k + 1]->Left - m_pageButtons[k]->Width,
                        m_pageButtons[k]->Top);
    ApplyEdition(RunningEdition());
    LayoutGroups();
    FitStockList();
    FitOpenAnalysis();
}

void PowerPageframeUI::ApplyEdition(int32_t edition)
{
    ViewPageframeUI::ApplyEdition(edition);
    HideTabsLeftOfAnalysis();
}

// -- groups and selection

void PowerPageframeUI::ReloadGroups()
{
    ClearGroups();
    m_strip.Forget();
    for (const StrategyGroupDef& def : GroupDefs(m_funcIndex)) {
        auto group = std::make_unique<PageframeGroup>();
        group->name = def.caption;
        group->id = def.key;
        group->timed = def.timed;
        m_groups.push_back(std::move(group));
    }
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
    LumenfallStockStomp::PoolClose(true);
    GetRealtimeStockStore().Clear();
    m_currentCode.clear();
    if (ViewStockUI* list = MadeStockList())
        list->ForgetSelection();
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
    VCButton* tab = nullptr;
    if (m_currentTab >= 0 && m_currentTab < kTabButtons)
        tab = m_pageButtons[m_currentTab];
    ShowAnalysisTab(tab);
    if (m_descriptionViewer) {
        m_descriptionViewer->Document.clear();
        m_descriptionViewer->UpdateDocument(false, 0);
    }
    ShowStock(std::string(), std::string());
    for (int32_t i = 0; i < kFuncButtons; ++i)
        if (m_funcButtons[i])
            m_funcButtons[i]->Down = i == m_funcIndex;
    ReloadGroups();
}

// -- strip pointer and buttons

void PowerPageframeUI::OnGroupPanelPress(int32_t x, int32_t y) { m_strip.Press(x, y); }

void PowerPageframeUI::OnGroupPanelMove(int32_t x, int32_t y) { m_strip.Drag(x, y); }

void PowerPageframeUI::OnGroupPanelRelease(int32_t x, int32_t y)
{
    PageframeGroup* group = m_strip.Release(x, y);
    // A tap on the chosen tab changes nothing.
    if (!TakeTappedGroup(group))
        return;
    group->marker.clear();
    m_currentCode.clear();
    SelectGroup(group);
}

void PowerPageframeUI::OnGroupPanelPaint(VisualComponent* panel) { m_strip.Paint(panel); }

void PowerPageframeUI::OnFuncClick(VisualComponent* clicked)
{
    for (int32_t i = 0; i < kFuncButtons; ++i) {
        if (!m_funcButtons[i])
            continue;
        m_funcButtons[i]->Down = m_funcButtons[i] == clicked;
        if (m_funcButtons[i] == clicked)
            m_funcIndex = i;
    }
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

void PowerPageframeUI::RequestSignals(bool latestOnly)
{
    GameCenter* center = CurrentCenter();
    if (!center || !m_selectedGroup)
        return;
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
}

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
}

void PowerPageframeUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    RunRefresh(seconds);
}

void PowerPageframeUI::RunRefresh(float seconds)
{
    if (!m_selectedGroup)
        return;
    if (m_selectedGroup->marker.empty()) {
        RequestSignals(false);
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
    RequestSignals(true);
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
        if (result == 0) {
            if (history)
                RequestGroupStocks();
            else
                LoadGroupStocks();
        } else if (result == kUnauthorized) {
            if (GameCenter* center = CurrentCenter())
                center->RequestDisciplineToken(ClassName());
        } else {
            ShowErrorCode(result);
        }
        return;
    }
    case kTokenReplyMessage:
        handled = true;
        if (result == 0)
            m_restored = false;
        return;
    default: break;
    }
    if (!handled)
        ViewPageframeUI::OnMessage(message, handled);
}

void PowerPageframeUI::OnShow(bool visible)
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
    m_refreshCountdown = 0;
    m_restored = false;
    m_seriesTimers[TimerQuoteRefresh] = 0;
    ShowControl(m_addButton, true);
    GameCenter* center = CurrentCenter();
    if (center && center->disciplineToken.empty())
        center->RequestDisciplineToken(ClassName());
}
