// The market page frame: seven market screens behind a row of page buttons,
// made with the frame and loaded on their first showing.
#include "screens/market/MarketPageframeUI.h"

#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/MarketPages.h"
#include "ui/ControlBinding.h"
#include "ui/OwnedScreen.h"

#include <cstdio>

namespace {

// The pages in button order: class name and the market code it shows.
struct MarketPageKind {
    const char* className;
    int32_t code;
};
constexpr MarketPageKind kMarketPageKinds[MarketPageframeUI::kPages] = {
    { "MarketUI", 0 },
    { "MarketBigKUI", 1 },
    { "MarketBigKUI", 101 },
    { "MarketFutureBigKUI", 100001 },
    { "MarketFutureAfterHoursBigKUI", 100101 },
    { "MarketZorvaUI", 0 },
    { "MarketQuomUI", 0 },
};

constexpr int32_t kMarketTitleButtons = MainFrameUI::TitleExit | MainFrameUI::TitleLogout | MainFrameUI::TitleSearch;

} // namespace

void ShowMarketPageTitleBar()
{
    if (MainFrameUI* frame = MainFrameUI::Instance()) {
        frame->SetTitleButtons(kMarketTitleButtons);
        frame->ShowTaggedButtons(false);
        frame->SetTitle(std::string());
    }
}

MarketPageframeUI::MarketPageframeUI() : CustomUI("MarketPageframeUI") { }

MarketPageframeUI::~MarketPageframeUI()
{
    // Normally OnRelease gave the pages back; a frame deleted without it
    // leaves its loaded pages to their manager.
    for (PageEntry& entry : m_pages)
        GiveBack(entry.screen);
}

void MarketPageframeUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_bgBasePanel = BindControl(*this, "BgBasePanel");
    m_expPanel = BindControl(*this, "ExpPanel");
    m_topPanel = BindControl(*this, "TopPanel");
    for (int32_t i = 0; i < kPages; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "PageButton%d", int(i));
        m_pageButtons[i] = dynamic_cast<VCButton*>(BindControl(*this, name));
        if (m_pageButtons[i])
            m_pageButtons[i]->MouseUpHandler = [this](VisualComponent* sender, int32_t, int32_t, int32_t) {
                OnPageButton(sender);
            };
    }
    m_viewButton = dynamic_cast<VCButton*>(BindControl(*this, "ViewButton"));
    if (m_viewButton)
        m_viewButton->ClickHandler = [this](VisualComponent*) { OnViewButton(); };
    if (VCObject* anchor = Controls().FindByName("BgPanel"); anchor && anchor->GetComponent())
        context.anchor = anchor;
    m_pages.clear();
    for (const MarketPageKind& kind : kMarketPageKinds) {
        PageEntry entry;
        entry.screen.reset(MakeMarketPage(kind.className, kind.code));
        m_pages.push_back(std::move(entry));
    }
}

void MarketPageframeUI::OnRelease()
{
    for (PageEntry& entry : m_pages)
        GiveBack(entry.screen);
    m_pages.clear();
    m_tabs.clear();
    CustomUI::OnRelease();
}

CustomUI* MarketPageframeUI::Page(int32_t index) const
{
    return index >= 0 && size_t(index) < m_pages.size() ? m_pages[size_t(index)].screen.get() : nullptr;
}

CustomUI* MarketPageframeUI::ShownPage() const
{
    for (const PageEntry& entry : m_pages)
        if (entry.shown)
            return entry.screen.get();
    return nullptr;
}

VCButton* MarketPageframeUI::PageButton(int32_t index) const
{
    return index >= 0 && index < kPages ? m_pageButtons[index] : nullptr;
}

VCButton* MarketPageframeUI::ButtonOfPage(int32_t page) const
{
    for (const Tab& tab : m_tabs)
        if (tab.page == page)
            return tab.button;
    return nullptr;
}

void MarketPageframeUI::SelectPage(int32_t index)
{
    if (index < 0 || index >= kPages)
        return;
    m_selected = index;
    if (IsVisible())
        m_selectionApplied = false;
}

void MarketPageframeUI::OnPageButton(VisualComponent* button)
{
    ShowControl(m_viewButton, false);
    int32_t target = -1;
    for (const Tab& tab : m_tabs) {
        tab.button->Down = false;
        if (button && tab.button == button) {
            tab.button->Down = true;
            if (!tab.button->Hint.empty())
                ShowControl(m_viewButton, true);
            m_selected = tab.page;
            target = tab.page;
        }
    }
    for (int32_t i = 0; i < int32_t(m_pages.size()); ++i) {
        PageEntry& entry = m_pages[size_t(i)];
        if (i == target || !entry.shown)
            continue;
        entry.shown = false;
        if (!CreateIfNeeded(entry.screen))
            continue;
        entry.screen->SetVisible(false);
        entry.screen->HideChildren();
    }
    if (target < 0 || size_t(target) >= m_pages.size())
        return;
    PageEntry& entry = m_pages[size_t(target)];
    entry.shown = true;
    if (!CreateIfNeeded(entry.screen) || !m_bgBasePanel)
        return;
    entry.screen->Resize(m_bgBasePanel->Width, m_bgBasePanel->Height);
    entry.screen->MoveTo(m_bgBasePanel->Left, m_bgBasePanel->Top);
    entry.screen->SetVisible(true);
    entry.screen->BringToFront(this);
}

void MarketPageframeUI::OnViewButton()
{
    if (GetFrameHooks().openDetachedWindow)
        GetFrameHooks().openDetachedWindow(m_selected + kDetachedTypeOffset, std::string(), std::string());
}

void MarketPageframeUI::FitToFrame()
{
    if (!m_bgPanel)
        return;
    if (IMainFrame* frame = CustomUI::MainFrame()) {
        const DisplayRect content = frame->GetContentRect(true);
        m_bgPanel->Height = content.bottom - content.top;
    }
    if (m_bgBasePanel)
        m_bgBasePanel->Height = m_bgPanel->Height + m_bgPanel->Top - m_bgBasePanel->Top;
    SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    for (PageEntry& entry : m_pages) {
        if (!entry.shown)
            continue;
        if (CreateIfNeeded(entry.screen) && m_bgBasePanel) {
            entry.screen->Resize(m_bgBasePanel->Width, m_bgBasePanel->Height);
            entry.screen->MoveTo(m_bgBasePanel->Left, m_bgBasePanel->Top);
        }
        break;
    }
}

void MarketPageframeUI::RebuildTabs()
{
    m_tabs.clear();
    for (int32_t i = 0; i < kPages; ++i) {
        if (!m_pageButtons[i])
            continue;
        ShowControl(m_pageButtons[i], true);
        if (m_pageButtons[i]->Visible)
            m_tabs.push_back(Tab { m_pageButtons[i], i });
    }
    OnPageButton(ButtonOfPage(m_selected));
}

void MarketPageframeUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible) {
        OnPageButton(nullptr);
        m_selected = 0;
        return;
    }
    ShowMarketPageTitleBar();
    FitToFrame();
    RebuildTabs();
    m_selectionApplied = false;
}

void MarketPageframeUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (!m_selectionApplied) {
        OnPageButton(ButtonOfPage(m_selected));
        m_selectionApplied = true;
    }
}

void MarketPageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    if (IsVisible() && !handled)
        CustomUI::OnMessage(message, handled);
}
