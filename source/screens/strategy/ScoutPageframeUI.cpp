#include "screens/strategy/ScoutPageframeUI.h"

#include "graphics/controls/VCButton.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/NydraStompClient.h"
#include "net/PlendorStomp.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/ListPageShow.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"
#include "ui/CustomUIManager.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace scout_page {

constexpr int32_t kEveryManager = -1;
// The main frame's stream that carries the long/short warnings.
constexpr int32_t kWarningStream = 1;
constexpr int32_t kSides[2] = { ScoutPageframeUI::kLongSide, ScoutPageframeUI::kShortSide };

} // namespace scout_page

ScoutPageframeUI::ScoutPageframeUI() : GrouplessPageframeUI("ScoutPageframeUI")
{
    // The page's rows come from the feed, not the base page's timed chain.
    m_strategyChainOn = false;
}

ScoutPageframeUI::~ScoutPageframeUI() = default;

void ScoutPageframeUI::OnRelease()
{
    // A page let go while the busy indicator waits for it takes it down.
    if (m_waiting)
        SetBusy(false);
    m_waiting = false;
    m_pools.Release();
    ViewPageframeUI::OnRelease();
}

int32_t ScoutPageframeUI::FilterKey(int32_t count, int32_t side)
{
    if (count < 1 || count > 31)
        return INT32_MIN; // no key of the eight
    return int32_t((int64_t(1) << (count - 1)) + side);
}

bool ScoutPageframeUI::IsDown(const VCButton* button) { return button && button->Down; }

void ScoutPageframeUI::SetDown(VCButton* button, bool down)
{
    if (button)
        button->Down = down;
}

bool ScoutPageframeUI::HistoryMode() const { return IsDown(m_historyButton); }

// -- creation and layout

void ScoutPageframeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    auto button = [this](const std::string& name) { return dynamic_cast<VCButton*>(BindControl(*this, name)); };
    for (int32_t i = 0; i < kFilters; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "FilterLongButton%d", int(i));
        m_filterButtons[0][i] = button(name);
        std::snprintf(name, sizeof name, "FilterShortButton%d", int(i));
        m_filterButtons[1][i] = button(name);
    }
    m_allButton = button("AllButton");
    m_longButton = button("LongButton");
    m_shortButton = button("ShortButton");
    m_historyButton = button("HistoryButton");
    m_okButton = button("OkButton");

    for (auto& side : m_filterButtons)
        for (VCButton* filter : side)
            if (filter)
                filter->ClickHandler = [this](VisualComponent* b) { OnFilterClick(b); };
    if (m_allButton)
        m_allButton->ClickHandler = [this](VisualComponent*) { OnAllClick(); };
    if (m_longButton)
        m_longButton->ClickHandler = [this](VisualComponent*) { OnLongClick(); };
    if (m_shortButton)
        m_shortButton->ClickHandler = [this](VisualComponent*) { OnShortClick(); };
    if (m_historyButton)
        m_historyButton->ClickHandler = [this](VisualComponent*) { OnHistoryClick(); };
    if (m_okButton)
        m_okButton->ClickHandler = [this](VisualComponent*) { OnOkClick(); };
    ShowControl(m_okButton, false);
}

void ScoutPageframeUI::FitToFrame()
{
    if (!m_bgPanel)
        return;
    const int32_t bottom = FitBackgroundToFrame();
    if (m_bgBasePanel)
        m_bgBasePanel->Height = std::max(0, bottom - m_bgBasePanel->Top);
    for (const char* name : { "LeftPanel", "LeftLine" })
        if (VisualComponent* part = FindControl(*this, name))
            part->Height = std::max(0, bottom - part->Top);
    // The list ends on the add strip, which keeps the page's bottom. OK
    // keeps its place by the filters: the list, a screen of its own, is
    // drawn over anything of the page at its foot.
    EndStockListOnAddStrip(bottom);
    SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    ApplyEdition(RunningEdition());
    if (m_descriptionViewer)
        m_descriptionViewer->UpdateDocument(false, 0);
    AlignLimitPanel(*this);
    FitStockList();
    FitOpenAnalysis();
}

void ScoutPageframeUI::PlaceTabs()
{
    for (VCButton* tab : m_pageButtons)
        ShowControl(tab, false);
    ShowControl(m_cbButton, false);
    ShowControl(m_plusButton, false);
    // The shown tabs close up at the right end of the tab row, in order.
    int32_t right = INT32_MIN;
    for (VCButton* tab : m_pageButtons)
        if (tab)
            right = std::max(right, tab->Left + tab->Width);
    for (int32_t i = kShownTabs - 1; i >= 0; --i) {
        VCButton* tab = m_pageButtons[i];
        if (!tab)
            continue;
        MoveControl(tab, right - tab->Width, tab->Top);
        right = tab->Left;
        ShowControl(tab, true);
    }
}

void ScoutPageframeUI::ApplyEdition(int32_t)
{
    PlaceTabs();
    if (m_currentTab < 0 || m_currentTab >= kShownTabs)
        m_currentTab = 0;
    ShowAnalysisTab(m_pageButtons[m_currentTab]);
}

// -- showing and the busy indicator

void ScoutPageframeUI::SetBusy(bool on)
{
    CustomUIManager::Broadcast(UIMessageId::Busy, on ? kBusyOn : kBusyOff, 0, scout_page::kEveryManager);
}

void ScoutPageframeUI::OnShow(bool visible)
{
    ViewPageframeUI::OnShow(visible);
    if (!visible) {
        // Nobody waits for the warnings while the page is away.
        if (m_waiting)
            SetBusy(false);
        m_waiting = false;
        m_pools.Release();
        return;
    }
    list_page::ShowTitleBar(kTitleButtons);
    FitToFrame();
    if (m_waiting)
        SetBusy(false);
    m_waiting = false;
    const bool history = HistoryMode();
    const size_t shownPool = IsDown(m_shortButton) && !IsDown(m_longButton) ? ShortPool : LongPool;
    if (m_warningTopic.body.empty()) {
        if (!history)
            GetStockList()->SetStocks({});
        // Only a running warning stream ever brings the body that ends the
        // wait.
        MainFrameUI* frame = MainFrameUI::Instance();
        if (frame && frame->StreamEnabled(scout_page::kWarningStream)) {
            SetBusy(true);
            m_waiting = true;
        }
    }
    m_pools.ResetIds();
    ShowControl(m_okButton, false);
    SetDown(m_allButton, true);
    OnAllClick();
    OnOkClick();
    if (history) {
        // Back in history mode: the pool shown before, unfiltered, from its
        // kept body.
        ShowControl(m_okButton, false);
        SetDown(m_allButton, false);
        SetDown(m_longButton, shownPool == LongPool);
        SetDown(m_shortButton, shownPool == ShortPool);
        ShowBody(m_pools[shownPool].body);
    }
    ShowControl(m_addButton, true);
}

// -- buttons

void ScoutPageframeUI::OnFilterClick(VisualComponent*)
{
    SetDown(m_allButton, false);
    SetDown(m_longButton, false);
    SetDown(m_shortButton, false);
    ShowControl(m_okButton, true);
}

void ScoutPageframeUI::OnAllClick()
{
    const bool down = IsDown(m_allButton);
    for (auto& side : m_filterButtons)
        for (VCButton* filter : side)
            SetDown(filter, down);
    SetDown(m_longButton, down);
    SetDown(m_shortButton, down);
    ShowControl(m_okButton, true);
}

void ScoutPageframeUI::OnLongClick() { OnSideClick(LongPool); }

void ScoutPageframeUI::OnShortClick() { OnSideClick(ShortPool); }

void ScoutPageframeUI::OnSideClick(size_t pool)
{
    const bool longSide = pool == LongPool;
    SetDown(m_longButton, longSide);
    SetDown(m_shortButton, !longSide);
    if (HistoryMode()) {
        ShowBody(m_pools[pool].body);
        return;
    }
    SetDown(m_allButton, false);
    for (int32_t i = 0; i < kFilters; ++i) {
        SetDown(m_filterButtons[0][i], longSide);
        SetDown(m_filterButtons[1][i], !longSide);
    }
    ShowControl(m_okButton, true);
}

void ScoutPageframeUI::OnOkClick()
{
    ShowControl(m_okButton, false);
    m_filterSet.clear();
    for (int32_t s = 0; s < 2; ++s)
        for (int32_t i = 0; i < kFilters; ++i)
            if (IsDown(m_filterButtons[s][i]))
                m_filterSet.insert(FilterKey(i + 1, scout_page::kSides[s]));
    GetStockList()->ShowRowsInSet(m_filterSet);
}

void ScoutPageframeUI::OnHistoryClick()
{
    const bool history = HistoryMode();
    for (VCButton* b : { m_allButton, m_longButton, m_shortButton })
        SetDown(b, false);
    if (m_allButton)
        m_allButton->SetEnabled(!history);
    for (int32_t s = 0; s < 2; ++s)
        for (int32_t i = 0; i < kFilters; ++i) {
            VCButton* filter = m_filterButtons[s][i];
            if (!filter)
                continue;
            filter->SetEnabled(!history);
            // Back in live mode the buttons show the applied set, not what
            // was toggled before.
            filter->Down = !history && m_filterSet.count(FilterKey(i + 1, scout_page::kSides[s])) > 0;
        }
    if (history) {
        ShowControl(m_okButton, false);
        OnLongClick();
        return;
    }
    bool all[2] = { true, true };
    for (int32_t s = 0; s < 2; ++s)
        for (int32_t i = 0; i < kFilters; ++i)
            all[s] = all[s] && IsDown(m_filterButtons[s][i]);
    SetDown(m_longButton, all[0]);
    SetDown(m_shortButton, all[1]);
    SetDown(m_allButton, all[0] && all[1]);
    ShowWarnings();
}

// -- lists

void ScoutPageframeUI::ShowBody(const std::string& body) { GetStockList()->LoadWarningStocks(body); }

void ScoutPageframeUI::ShowWarnings()
{
    ViewStockUI* list = GetStockList();
    list->LoadWarningStocks(m_warningTopic.body);
    list->ShowRowsInSet(m_filterSet);
}

void ScoutPageframeUI::TakePoolBody(size_t pool)
{
    m_pools[pool].KeepBody(m_pools.LastBody(pool));
    VCButton* side = pool == LongPool ? m_longButton : m_shortButton;
    if (HistoryMode() && IsDown(side))
        ShowBody(m_pools[pool].body);
}

// -- frames and messages

void ScoutPageframeUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    if (!IsVisible())
        return;
    for (size_t i = 0; i < kPools; ++i)
        if (m_pools.Subscribe(i))
            TakePoolBody(i);
}

void ScoutPageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    switch (message.id) {
    case FeedMessage::kPartnerMessage: {
        const int32_t pool = m_pools.Find(message.p1);
        if (pool >= 0) {
            TakePoolBody(size_t(pool));
            handled = true;
            return;
        }
        break;
    }
    case FeedMessage::kPartnerError:
    case UIMessageId::DailyReset: m_pools.ResetIds(); break;
    case MainFrameUI::MsgLongShortWarnings:
        if (m_waiting)
            SetBusy(false);
        m_waiting = false;
        m_warningTopic.KeepBody(PlendorStomp::GetLastMessage(kWarningTopic));
        if (!HistoryMode())
            ShowWarnings();
        handled = true;
        return;
    default: break;
    }
    if (!handled)
        ViewPageframeUI::OnMessage(message, handled);
}
