// The market page frame: seven market screens behind a row of page buttons,
// made with the frame and loaded on their first showing.
#include "screens/market/MarketPageframeUI.h"

#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "screens/common/ChartControlTable.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/MarketPages.h"
#include "ui/ControlBinding.h"
#include "ui/OwnedPages.h"

#include <cstdio>
#include <iterator>

namespace {

// The pages in button order: class name and the market code it shows.
struct MarketPageKind {
    const char* className;
    int32_t code;
};
// The row number is the page index everywhere: in m_pages, in the names PageButton0 to PageButton6
// and in SelectPage. Reordering rows therefore moves screens to other buttons. MarketBigKUI stands
// twice and only the code tells the two apart.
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

// Normally OnRelease gave the pages back; a frame deleted without it leaves
// its loaded pages to their manager (OwnedPages).
MarketPageframeUI::~MarketPageframeUI() = default;

void MarketPageframeUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindNamedControls<VisualComponent>(*this, {
        { &m_bgPanel, "BgPanel" }, { &m_bgBasePanel, "BgBasePanel" }, { &m_expPanel, "ExpPanel" },
        { &m_topPanel, "TopPanel" },
    });
    for (int32_t i = 0; i < kPages; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "PageButton%d", int(i));
        // A control that is absent or not a VCButton leaves null here; RebuildTabs then gives that
        // page no tab, though the page itself is still made.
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
    m_pages.Reset(std::size(kMarketPageKinds));
    size_t index = 0;
    for (const MarketPageKind& kind : kMarketPageKinds)
        m_pages.Set(index++, MakeMarketPage(kind.className, kind.code));
}

void MarketPageframeUI::OnRelease()
{
    m_pages.GiveBackAll();
    // The tabs hold plain pointers to the buttons, so they are dropped before the base class
    // releases.
    m_tabs.clear();
    CustomUI::OnRelease();
}

CustomUI* MarketPageframeUI::Page(int32_t index) const { return m_pages.Page(index); }

CustomUI* MarketPageframeUI::ShownPage() const { return m_pages.Shown(); }

VCButton* MarketPageframeUI::PageButton(int32_t index) const
{
    return index >= 0 && index < kPages ? m_pageButtons[index] : nullptr;
}

// Answers null for a page whose button has no tab; OnPageButton takes that null as "no button
// down".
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
    // The choice is stored even while the frame is hidden, and the next OnShow applies it. Hiding
    // resets it to 0, so a choice for the next showing must come after the hide.
    m_selected = index;
    if (IsVisible())
        m_selectionApplied = false;
}

// Raises every tab's button and presses only the one given. With null or an unknown button, target
// stays -1 and m_selected keeps its value. The view button appears only for a pressed button that
// has a hint.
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
    m_pages.Show(target, m_bgBasePanel, this);
}

void MarketPageframeUI::OnViewButton()
{
    // The window type follows from the page index: page 2 opens type 5.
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
    // Makes the base panel end where BgPanel ends: with BgPanel at top 0 and height 900, a base
    // panel at top 40 becomes 860 high.
    if (m_bgBasePanel)
        m_bgBasePanel->Height = m_bgPanel->Height + m_bgPanel->Top - m_bgBasePanel->Top;
    SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    m_pages.FitShown(m_bgBasePanel);
}

void MarketPageframeUI::RebuildTabs()
{
    m_tabs.clear();
    for (int32_t i = 0; i < kPages; ++i) {
        if (!m_pageButtons[i])
            continue;
        ShowControl(m_pageButtons[i], true);
        // Visible is read back after ShowControl, so a button that still reads as hidden gets no
        // tab.
        if (m_pageButtons[i]->Visible)
            m_tabs.push_back(Tab { m_pageButtons[i], i });
    }
    OnPageButton(ButtonOfPage(m_selected));
}

void MarketPageframeUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible) {
        // A null button raises all tabs before the selection falls back to the first page.
        OnPageButton(nullptr);
        m_selected = 0;
        return;
    }
    ShowMarketPageTitleBar();
    FitToFrame();
    RebuildTabs();
    // RebuildTabs has already applied the selection; clearing the flag makes the next Update apply
    // it once more, including a SelectPage call made in between.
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
    // While hidden, or once a message is handled, nothing reaches the base class.
    if (IsVisible() && !handled)
        CustomUI::OnMessage(message, handled);
}
