#include "screens/pageframe/StrategyPageframeUI.h"

#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStockStomp.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/ListPageShow.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <utility>

StrategyPageframeUI::StrategyPageframeUI(const std::string& className) : ViewPageframeUI(className)
{
    // The pages ask for their lists themselves, not through the base page's
    // strategy chain.
    m_strategyChainOn = false;
    m_listAsk.SetSteps({ { 0,
                           [this] { return AskList() ? RequestChain::Outcome::Asked : RequestChain::Outcome::Ended; },
                           RequestChain::kNone } });
    m_listAsk.RetryFailures();
}

// -- tabs and layout

int32_t StrategyPageframeUI::LeadingInteger(const std::string& text)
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

std::vector<int32_t> StrategyPageframeUI::TabsInOrder(int32_t moved)
{
    std::vector<int32_t> order;
    for (int32_t i = 0; i <= moved; ++i)
        order.push_back(i);
    return order;
}

void StrategyPageframeUI::LineUpTabs(VCButton* const* tabs, int32_t shown, const std::vector<int32_t>& order)
{
    for (int32_t i = 0; i < std::min(shown, kTabButtons); ++i)
        ShowControl(tabs[i], true);
    for (size_t k = order.size(); k-- > 1;) {
        VCButton* tab = tabs[order[k - 1]];
        VCButton* next = tabs[order[k]];
        if (tab && next)
            MoveControl(tab, next->Left - tab->Width, tab->Top);
    }
}

void StrategyPageframeUI::FitToFrame()
{
    if (!m_bgPanel)
        return;
    FitListPageToFrame();
    OnGroupsLaidOut();
    LineUpTabs(m_pageButtons, m_shownTabs, m_tabOrder);
    ApplyEdition(RunningEdition());
    HideTabsLeftOfAnalysis();
    LayoutGroups();
    FitStockList();
    FitOpenAnalysis();
}

void StrategyPageframeUI::ApplyEdition(int32_t edition)
{
    ViewPageframeUI::ApplyEdition(edition);
    if (m_editionHidesListTabs)
        HideTabsLeftOfAnalysis();
}

void StrategyPageframeUI::ResetSelection()
{
    m_selectedGroup = nullptr;
    m_currentStock.reset();
    ReloadGroups();
}

// -- showing

void StrategyPageframeUI::ShowTitleBar()
{
    list_page::ShowTitleBar(kTitleButtons);
}

bool StrategyPageframeUI::ShowFrame(bool visible)
{
    if (!visible) {
        m_listAsk.Stop();
        ViewPageframeUI::OnShow(false);
        return false;
    }
    CustomUI::OnShow(true);
    ShowTitleBar();
    FitToFrame();
    return true;
}

void StrategyPageframeUI::ResetShownPage()
{
    ShowStock(std::string(), std::string());
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    m_selectedGroupId.clear();
    m_selectedGroup = nullptr;
    m_restored = false;
}

void StrategyPageframeUI::ReopenAnalysisTab()
{
    ShowAnalysisTab(m_currentTab >= 0 && m_currentTab < kTabButtons ? m_pageButtons[m_currentTab] : nullptr);
    if (m_descriptionViewer) {
        m_descriptionViewer->Document.clear();
        m_descriptionViewer->UpdateDocument(false, 0);
    }
}

void StrategyPageframeUI::LeaveShownStocks()
{
    LumenfallStockStomp::PoolClose(true);
    GetRealtimeStockStore().Clear();
    m_currentCode.clear();
    if (ViewStockUI* list = MadeStockList())
        list->ForgetSelection();
}

void StrategyPageframeUI::EnableAlertStreams()
{
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->EnableAlertStreams();
}

// -- buttons

VCButton* StrategyPageframeUI::BindButton(const std::string& name, std::function<void()> click)
{
    auto* button = dynamic_cast<VCButton*>(BindControl(*this, name));
    if (button && click)
        button->ClickHandler = [click = std::move(click)](VisualComponent*) { click(); };
    return button;
}

void StrategyPageframeUI::BindNumberedButtons(const char* pattern, VCButton** buttons, int32_t count,
                                              const std::function<void(VisualComponent*)>& click)
{
    for (int32_t i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, pattern, int(i));
        buttons[i] = dynamic_cast<VCButton*>(BindControl(*this, name));
        if (buttons[i] && click)
            buttons[i]->ClickHandler = click;
    }
}

int32_t StrategyPageframeUI::PressOneOf(VCButton* const* buttons, int32_t count, const VisualComponent* pressed)
{
    int32_t index = -1;
    for (int32_t i = 0; i < count; ++i) {
        if (!buttons[i])
            continue;
        buttons[i]->Down = buttons[i] == pressed;
        if (buttons[i]->Down)
            index = i;
    }
    return index;
}

bool StrategyPageframeUI::PressFunction(VCButton* const* buttons, int32_t count, const VisualComponent* pressed,
                                        int32_t& index)
{
    const int32_t found = PressOneOf(buttons, count, pressed);
    if (found < 0)
        return false;
    index = found;
    return true;
}

void StrategyPageframeUI::MarkDown(VCButton* const* buttons, int32_t count, int32_t index)
{
    for (int32_t i = 0; i < count; ++i)
        if (buttons[i])
            buttons[i]->Down = i == index;
}

void StrategyPageframeUI::BindInfoButton()
{
    m_infoButton = BindButton("InfoButton", [this] { OnInfoButton(); });
}

// -- the strip

void StrategyPageframeUI::BindGroupStrip(const std::string& labelName, StripScroller scroller)
{
    m_groupTemplate = dynamic_cast<VCButton*>(BindControl(*this, "GroupButton"));
    m_lengthLabel = dynamic_cast<VCLabel*>(BindControl(*this, labelName));
    m_stripBar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar"));
    m_groupPanel = BindControl(*this, "GroupPanel");
    m_strip.Bind(m_groupPanel, m_groupTemplate, m_stripBar, static_cast<StrategyPageframeUI*>(this),
                 &StrategyPageframeUI::OnGroupPress, &StrategyPageframeUI::OnGroupDrag,
                 &StrategyPageframeUI::OnGroupRelease, &StrategyPageframeUI::PaintGroups);
    ShowControl(m_lengthLabel, false);
    if (!m_stripBar || scroller == StripScroller::Own)
        return;
    // The strip's bar is the scroller's target from now on; with a fixed
    // thumb a new layout scrolls back to the first group.
    if (scroller == StripScroller::FixedTarget)
        m_stripBar->AutoDragSize = false;
    GetScrollCtrl()->SetTarget(m_stripBar, false);
}

void StrategyPageframeUI::LayoutGroups()
{
    m_strip.Layout(m_lengthLabel, m_groupTemplate ? m_groupTemplate->Height : 0, m_stripScroll);
}

void StrategyPageframeUI::PaintGroups(VisualComponent* panel) { m_strip.Paint(panel); }

void StrategyPageframeUI::OnGroupPress(int32_t x, int32_t y) { m_strip.Press(x, y); }

void StrategyPageframeUI::OnGroupDrag(int32_t x, int32_t y) { m_strip.Drag(x, y); }

PageframeGroup* StrategyPageframeUI::TappedGroup(int32_t x, int32_t y)
{
    PageframeGroup* group = m_strip.Release(x, y);
    return TakeTappedGroup(group) ? group : nullptr;
}

void StrategyPageframeUI::OnGroupRelease(int32_t x, int32_t y)
{
    if (PageframeGroup* group = TappedGroup(x, y))
        SelectGroup(group);
}

void StrategyPageframeUI::StartGroups()
{
    ClearGroups();
    m_strip.Forget();
}

PageframeGroup& StrategyPageframeUI::AddGroup(const std::string& name, const std::string& id)
{
    auto group = std::make_unique<PageframeGroup>();
    group->name = name;
    group->id = id;
    m_groups.push_back(std::move(group));
    return *m_groups.back();
}

// -- the chosen group's list

void StrategyPageframeUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    m_listAsk.Update(seconds);
}

void StrategyPageframeUI::StartList()
{
    m_listAsk.Start(kListStep, RequestChain::kSoon);
    m_listAsk.Update(RequestChain::kSoon);
}

void StrategyPageframeUI::AskListNow()
{
    m_listAsk.Arm(kListStep, RequestChain::kSoon);
    m_listAsk.Update(RequestChain::kSoon);
}

// -- replies

bool StrategyPageframeUI::ReplyOk(int32_t result, const std::function<void()>& refused)
{
    if (result == 0)
        return true;
    if (result == kUnauthorized) {
        // The fresh token brings the list back.
        m_listAsk.Refused(kListStep);
        if (refused)
            refused();
    } else if (m_listAsk.Failed(kListStep, result)) {
        ShowErrorCode(result);
    }
    return false;
}

bool StrategyPageframeUI::DataReplyOk(int32_t result, bool dropToken)
{
    return ReplyOk(result, [this, dropToken] {
        if (dropToken)
            DropDataToken();
    });
}

bool StrategyPageframeUI::TakeTokenReply(int32_t result)
{
    if (result == 0)
        m_restored = false;
    return true;
}

void StrategyPageframeUI::DropDataToken()
{
    if (GameCenter* center = CurrentCenter())
        center->InvalidateDataToken();
}

void StrategyPageframeUI::AskVoxaToken()
{
    if (GameCenter* center = CurrentCenter())
        center->RequestVoxaToken(ClassName());
}

void StrategyPageframeUI::ShowWarningText(int32_t textId)
{
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->ShowPageWarning({ GetText(textId) });
}
