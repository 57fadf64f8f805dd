// The institutional-investor page frame of the main frame: page, function and
// date buttons over one page area.
#include "screens/chips/ToplegalPageframeUI.h"

#include "datacenter/GameCenter.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "screens/chips/ChipsPageKit.h"
#include "screens/chips/TopLegalUI.h"
#include "screens/chips/ToplegalChipsUI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/StrategyPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/OwnedPages.h"

#include <cstdio>

namespace toplegal_frame {

constexpr int32_t kTitleButtons = MainFrameUI::TitleExit | MainFrameUI::TitleLogout | MainFrameUI::TitleSearch;
// Indexes into the page store, shared with the page buttons. Page 0 is the chips page and ranking
// variant v sits at v + 1, so page 3 is variant 2. OnCreate and SwitchPage must agree on this
// numbering.
constexpr int32_t kChipsPage = 0;
constexpr int32_t kPeriodPage = 1;
constexpr int32_t kMainforceRatioPage = 3;

VCButton* BindButton(CustomUI& screen, const char* format, int32_t i)
{
    char name[32];
    std::snprintf(name, sizeof name, format, int(i));
    return dynamic_cast<VCButton*>(BindControl(screen, name));
}

} // namespace toplegal_frame

ToplegalPageframeUI::ToplegalPageframeUI() : CustomUI("ToplegalPageframeUI") { }

ToplegalPageframeUI::~ToplegalPageframeUI() = default;

// Read afresh on each call rather than kept, with 0 when there is no data center.
int32_t ToplegalPageframeUI::Edition()
{
    GameCenter* main = MainFrameUI::DataCenter();
    return main ? main->edition : 0;
}

void ToplegalPageframeUI::OnCreate(UICreateContext& context)
{
    using namespace toplegal_frame;
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_bgBasePanel = BindControl(*this, "BgBasePanel");
    for (int32_t i = 0; i < kPages; ++i)
        if ((m_pageButtons[i] = BindButton(*this, "PageButton%d", i)))
            m_pageButtons[i]->MouseUpHandler = [this](VisualComponent* sender, int32_t, int32_t, int32_t) {
                SwitchPage(sender);
            };
    for (int32_t i = 0; i < kFuncButtons; ++i)
        if ((m_funcButtons[i] = BindButton(*this, "FuncButton%d", i)))
            m_funcButtons[i]->ClickHandler = [this](VisualComponent* sender) { OnFuncButton(sender); };
    for (int32_t i = 0; i < kDateButtons; ++i)
        if ((m_dateButtons[i] = BindButton(*this, "DateButton%d", i)))
            m_dateButtons[i]->ClickHandler = [this](VisualComponent* sender) { OnDateButton(sender); };
    if (VCObject* anchor = Controls().FindByName("BgPanel"); anchor && anchor->GetComponent())
        context.anchor = anchor;
    // The store is sized before it is filled. The pages are created here and handed to it, and
    // OnRelease gives them back through GiveBackAll.
    m_pages.Reset(kPages);
    m_pages.Set(kChipsPage, new ToplegalChipsUI());
    for (int32_t variant = 0; variant < TopLegalUI::kVariants; ++variant)
        m_pages.Set(size_t(variant + 1), new TopLegalUI(variant, 0));
}

void ToplegalPageframeUI::OnRelease()
{
    m_pages.GiveBackAll();
    // The entries hold plain pointers to buttons, so they are dropped before the base class
    // releases the screen.
    m_visibleButtons.clear();
    CustomUI::OnRelease();
}

CustomUI* ToplegalPageframeUI::Page(int32_t index) const { return m_pages.Page(index); }

CustomUI* ToplegalPageframeUI::ShownPage() const { return m_pages.Shown(); }

// Null means the page has no visible button in the current edition. SwitchPage accepts that null
// and then selects no page.
VCButton* ToplegalPageframeUI::ButtonOfPage(int32_t page) const
{
    for (const PageButtonEntry& entry : m_visibleButtons)
        if (entry.page == page)
            return entry.button;
    return nullptr;
}

// Presses the given button, releases the other visible ones and shows the matching page. With
// null, or a button not in the visible list, the target stays -1 but m_currentPage keeps its
// value. That is how the frame returns to the same page after being hidden.
void ToplegalPageframeUI::SwitchPage(VisualComponent* button)
{
    using namespace toplegal_frame;
    int32_t target = -1;
    for (const PageButtonEntry& entry : m_visibleButtons) {
        entry.button->Down = button && entry.button == button;
        if (entry.button->Down) {
            m_currentPage = entry.page;
            target = entry.page;
        }
    }
    // Starts from function buttons on and date buttons off, then adjusts by page. Pages 0 and 3
    // show neither group, page 1 shows both, and the others keep the function buttons only. The
    // choice follows m_currentPage, so it holds even when no page is selected.
    for (VCButton* b : m_funcButtons)
        ShowControl(b, true);
    for (VCButton* b : m_dateButtons)
        ShowControl(b, false);
    if (m_currentPage == kChipsPage || m_currentPage == kMainforceRatioPage)
        for (VCButton* b : m_funcButtons)
            ShowControl(b, false);
    else if (m_currentPage == kPeriodPage)
        for (VCButton* b : m_dateButtons)
            ShowControl(b, true);
    m_pages.Show(target, m_bgBasePanel, this);
}

void ToplegalPageframeUI::OnFuncButton(VisualComponent* button)
{
    const int32_t mode = StrategyPageframeUI::PressOneOf(m_funcButtons, kFuncButtons, button);
    if (mode < 0)
        return;
    // Every ranking page, hidden or not; the chips page has no rank mode.
    for (size_t i = 1; i < m_pages.Count(); ++i)
        if (auto* ranking = dynamic_cast<TopLegalUI*>(m_pages.Loaded(i)))
            ranking->SetRankMode(mode);
}

void ToplegalPageframeUI::OnDateButton(VisualComponent* button)
{
    const int32_t period = StrategyPageframeUI::PressOneOf(m_dateButtons, kDateButtons, button);
    if (period < 0)
        return;
    // Unlike the rank mode, the period goes only to a ranking page that is being shown.
    for (size_t i = 0; i < m_pages.Count(); ++i)
        if (m_pages.IsShown(i))
            if (auto* ranking = dynamic_cast<TopLegalUI*>(m_pages.Loaded(i)))
                ranking->SetPeriod(period);
}

// Hiding releases the page buttons and deselects the page. Showing sets the frame's title bar,
// sizes the panels and then applies the edition, which rebuilds the visible buttons and selects
// the page. Clearing m_pageSynced makes the next Update select that page once more.
void ToplegalPageframeUI::OnShow(bool visible)
{
    using namespace toplegal_frame;
    CustomUI::OnShow(visible);
    if (!visible) {
        SwitchPage(nullptr);
        return;
    }
    if (MainFrameUI* frame = MainFrameUI::Instance()) {
        frame->SetTitleButtons(kTitleButtons);
        frame->ShowTaggedButtons(false);
        frame->SetTitle(std::string());
    }
    FitToFrame();
    ApplyEdition(Edition());
    m_pageSynced = false;
}

void ToplegalPageframeUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (!m_pageSynced) {
        SwitchPage(ButtonOfPage(m_currentPage));
        m_pageSynced = true;
    }
}

void ToplegalPageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    if (IsVisible() && !handled)
        CustomUI::OnMessage(message, handled);
}

// Takes the height from the main frame's content area and stretches the base panel to the same
// bottom edge. With the background at Top 0 and Height 900 and the base panel at Top 40, the base
// gets 860. Without a background panel nothing is changed.
void ToplegalPageframeUI::FitToFrame()
{
    if (!m_bgPanel)
        return;
    if (IMainFrame* frame = CustomUI::MainFrame()) {
        const DisplayRect content = frame->GetContentRect(true);
        m_bgPanel->Height = content.bottom - content.top;
    }
    if (m_bgBasePanel)
        m_bgBasePanel->Height = m_bgPanel->Top + m_bgPanel->Height - m_bgBasePanel->Top;
    SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    for (VCButton* b : m_pageButtons)
        ShowControl(b, false);
    const bool strategy = Edition() == kStrategyEdition;
    for (int32_t i : { 0, 1, 2 })
        ShowControl(m_pageButtons[i], true);
    if (strategy) {
        ShowControl(m_pageButtons[3], true);
        ShowControl(m_pageButtons[4], true);
        ShowControl(m_pageButtons[2], false);
    }
    // The date buttons run on after the last page button, a quarter of a
    // button apart.
    const VCButton* last = m_pageButtons[strategy ? 4 : 2];
    // If the last page button is at 400 with width 100, the first date button goes to 400 + 125 =
    // 525. If that one is 80 wide, the next lands at 525 + 100 = 625. Missing date buttons leave
    // no gap.
    int32_t left = last ? last->Left + last->Width * 5 / 4 : 0;
    for (VCButton* b : m_dateButtons) {
        if (!b)
            continue;
        b->Left = left;
        left = b->Left + b->Width * 5 / 4;
    }
    // Comes last because the shown page is fitted to the base panel, whose height was set above.
    m_pages.FitShown(m_bgBasePanel);
}

// Chooses the page buttons for the edition, closes the gaps between them and records which pages
// can be reached. The strategy edition offers pages 0, 1, 3 and 4; the others offer 0, 1 and 2.
void ToplegalPageframeUI::ApplyEdition(int32_t edition)
{
    for (VCButton* b : m_pageButtons)
        ShowControl(b, false);
    VCButton** pb = m_pageButtons;
    if (edition == kStrategyEdition) {
        for (int32_t i : { 4, 3, 1, 0 })
            ShowControl(pb[i], true);
        // Without button 2, button 1 moves up against button 3 and button 0 against button 1. The
        // order matters, since button 0 uses the new place of button 1: with button 3 at 300 and
        // widths of 100, they land at 200 and 100.
        if (pb[1] && pb[3])
            pb[1]->Left = pb[3]->Left - pb[1]->Width;
        if (pb[0] && pb[1])
            pb[0]->Left = pb[1]->Left - pb[0]->Width;
    } else {
        for (int32_t i : { 2, 1, 0 })
            ShowControl(pb[i], true);
        if (pb[0] && pb[1])
            pb[0]->Left = pb[1]->Left - pb[0]->Width;
    }
    // The list is rebuilt from the Visible flags, so it must come after the buttons are shown and
    // hidden, and before SwitchPage, which looks only at this list. If the current page has no
    // button here, no page is selected.
    m_visibleButtons.clear();
    for (int32_t i = 0; i < kPages; ++i)
        if (pb[i] && pb[i]->Visible)
            m_visibleButtons.push_back(PageButtonEntry { pb[i], i });
    SwitchPage(ButtonOfPage(m_currentPage));
}
