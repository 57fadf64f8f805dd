/*
 * Runs the settings frame: it binds the controls, switches between tab screens and opens
 * configured pages in the system browser. OnCreate makes the tab objects but does not create their
 * screens; SelectTab does that on first opening, through PlaceTab and LoadTab, and shows the
 * screen over the m_bgBase panel. The choice is kept in m_selected, which survives hiding, so
 * Update can open the same tab again. OnRelease ends the loaded screens and drops the tab entries.
 */
#include "screens/settings/SettingPageframeUI.h"

#include "datacenter/GameCenter.h"
#include "engine/core/BuildInfo.h"
#include "engine/settings/ServiceSettings.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/Redraw.h"
#include "screens/account/AccountRules.h"
#include "screens/frame/FrameCenter.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/ListPageShow.h"
#include "screens/settings/SettingTabs.h"
#include "ui/ControlBinding.h"

#include <cstdio>

namespace {

// A null key or an empty setting does nothing, so a button without a configured page has no
// effect.
void OpenSetting(const char* key)
{
    if (!key)
        return;
    const std::string address = ServiceSettings::Get(key, "");
    if (!address.empty())
        OpenInSystemBrowser(address); // http and https only
}

} // namespace

const char* SocialPageSetting(int32_t edition)
{
    switch (edition) {
    case 0: return "SocialPage0";
    case 1: return "SocialPage1";
    case 2: return "SocialPage2";
    case 3:
    // Editions 3 and 5 share one page. An edition not listed gives null, which OpenSetting
    // ignores.
    case 5: return "SocialPage3";
    case 4: return "SocialPage4";
    case 6: return "SocialPage6";
    default: return nullptr;
    }
}

SettingPageframeUI::~SettingPageframeUI() = default;

void SettingPageframeUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bg = BindControl(*this, "BgPanel");
    m_bgBase = BindControl(*this, "BgBasePanel");
    m_facebook = BindControl(*this, "FacebookButton");
    m_blog = BindControl(*this, "BlogButton");
    // The cast gives null for a control of another type, so the label is tested before each use.
    m_version = dynamic_cast<VCLabel*>(BindControl(*this, "VersionLabel"));
    m_account = dynamic_cast<VCLabel*>(BindControl(*this, "AccountLabel"));
    BindControl(*this, "SpecialLabel");
    m_label0 = BindControl(*this, "Label0");
    if (m_facebook)
        m_facebook->ClickHandler = [this](VisualComponent*) { OpenSocialPage(); };
    if (m_blog)
        m_blog->ClickHandler = [this](VisualComponent*) { OpenWebPage(); };
    if (m_version)
        m_version->ClickHandler = [](VisualComponent*) { };

    m_tabs.clear();
    m_tabs.resize(kTabCount);
    // Position i here belongs to the button named with kTabButtons[i] below; changing one order
    // without the other would open the wrong screen.
    m_tabs[0].unloaded = std::make_unique<ChangePasswordUI>();
    m_tabs[1].unloaded = std::make_unique<AccountUI>();
    m_tabs[2].unloaded = std::make_unique<SettingMailUI>();
    m_tabs[3].unloaded = std::make_unique<UpdateLogUI>();
    for (int32_t i = 0; i < kTabCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "FuncButton%d", kTabButtons[i]);
        Tab& tab = m_tabs[static_cast<size_t>(i)];
        tab.button = dynamic_cast<VCButton*>(BindControl(*this, name));
        if (tab.button)
            tab.button->ClickHandler = [this](VisualComponent* clicked) { SelectTab(clicked); };
    }
}

CustomUI* SettingPageframeUI::TabScreen(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(m_tabs.size()))
        return nullptr;
    const Tab& tab = m_tabs[static_cast<size_t>(index)];
    // Before the first opening this is the object whose Create has not run yet. It is null once
    // loading has failed.
    return tab.screen ? tab.screen : tab.unloaded.get();
}

bool SettingPageframeUI::IsTabOpen(int32_t index) const
{
    return index >= 0 && index < static_cast<int32_t>(m_tabs.size()) && m_tabs[static_cast<size_t>(index)].open;
}

VCButton* SettingPageframeUI::TabButton(int32_t index) const
{
    return index >= 0 && index < static_cast<int32_t>(m_tabs.size()) ? m_tabs[static_cast<size_t>(index)].button
                                                                     : nullptr;
}

bool SettingPageframeUI::LoadTab(Tab& tab)
{
    if (tab.screen)
        return true;
    if (!tab.unloaded)
        return false;
    // Ownership is given up before Create, because Create frees the object itself on failure and
    // the unique_ptr would otherwise delete it a second time. After a failure both pointers are
    // null, so later calls return false without another try.
    CustomUI* screen = tab.unloaded.release();
    if (!screen->Create(false))
        return false; // Create released it
    tab.screen = screen;
    return true;
}

void SettingPageframeUI::PlaceTab(Tab& tab)
{
    // Without the content panel the tab is not loaded at all, and SelectTab then finds no screen
    // to show.
    if (!m_bgBase || !LoadTab(tab))
        return;
    tab.screen->Resize(m_bgBase->Width, m_bgBase->Height);
    tab.screen->MoveTo(m_bgBase->Left, m_bgBase->Top);
}

// Closes the other tabs and opens the one that belongs to `button`. A null button closes whatever
// is open and raises the buttons, but leaves m_selected as it was.
void SettingPageframeUI::SelectTab(VisualComponent* button)
{
    Tab* chosen = nullptr;
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        Tab& tab = m_tabs[i];
        if (tab.button)
            tab.button->Down = false;
        // The test for a null button keeps a tab whose own button was not bound from matching
        // SelectTab(nullptr).
        if (button && tab.button == button) {
            tab.button->Down = true;
            m_selected = static_cast<int32_t>(i);
            chosen = &tab;
            // Skips the closing step, so a click on the tab already open does not hide it; the
            // check after the loop then returns.
            continue;
        }
        if (tab.open) {
            tab.open = false;
            if (tab.screen) {
                tab.screen->SetVisible(false);
                tab.screen->HideChildren();
            }
        }
    }
    if (!chosen || chosen->open)
        return;
    chosen->open = true;
    PlaceTab(*chosen);
    if (!chosen->screen)
        return;
    chosen->screen->SetVisible(true);
    chosen->screen->BringToFront(this);
    MarkRedraw();
}

void SettingPageframeUI::OnShow(bool visible)
{
    if (!visible) {
        SelectTab(nullptr);
        return;
    }
    list_page::ShowTitleBar(kTitleButtons);
    GameCenter* center = MainOrWindowCenter();
    // Has to come before FitToFrame, which reads the blog button's visibility to place m_label0.
    SetControlVisible(m_blog, center && center->edition == kBlogEdition);
    FitToFrame();
    if (m_version)
        m_version->Caption = std::string(kVersionPrefix) + GetAppVersion() + GetAppVersionSuffix();
    GameCenter* current = screen_kit::WindowCenter();
    if (m_account)
        m_account->Caption = current ? current->memberInfo.account : std::string();
}

void SettingPageframeUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // Nothing below may touch the tabs once the frame is released.
    if (IsReleased())
        return;
    // A call with no elapsed time opens the remembered tab again, for example after OnShow(false)
    // has closed it.
    if (seconds <= 0 && m_selected >= 0 && m_selected < static_cast<int32_t>(m_tabs.size())) {
        SelectTab(m_tabs[static_cast<size_t>(m_selected)].button);
        return;
    }
    // A window layout pass lays every screen out on its own, and a tab
    // screen then sits at the window's origin: back onto the content area.
    for (Tab& tab : m_tabs) {
        if (!tab.open || !tab.screen || !m_bgBase)
            continue;
        int32_t x = 0, y = 0, width = 0, height = 0;
        tab.screen->GetPosition(x, y);
        tab.screen->GetClientSize(width, height);
        // Compared first, so a screen already in place is not resized and moved on every update.
        if (x != m_bgBase->Left || y != m_bgBase->Top || width != m_bgBase->Width || height != m_bgBase->Height)
            PlaceTab(tab);
    }
}

void SettingPageframeUI::FitToFrame()
{
    IMainFrame* frame = MainFrame();
    if (frame && m_bg) {
        const DisplayRect rect = frame->GetContentRect(false);
        m_bg->Height = rect.Height();
        // Sets the label's lower edge on the panel's: top 10, height 600 and a label height of 20
        // give 590.
        if (m_version)
            m_version->Top = m_bg->Top + rect.Height() - m_version->Height;
    }
    if (m_label0 && m_blog) {
        m_label0->Top = m_blog->Top;
        // Moves the label below the blog button by the distance between the lower edges of the two
        // buttons. With the Facebook button at 100, the blog button at 140 and both 30 high, the
        // label goes to 180. When the blog button is hidden, the label takes its place at 140.
        if (m_blog->Visible && m_facebook)
            m_label0->Top = 2 * m_blog->Top + m_blog->Height - m_facebook->Top - m_facebook->Height;
    }
    for (Tab& tab : m_tabs)
        if (tab.open) {
            PlaceTab(tab);
            // SelectTab keeps at most one tab open, so the search can end here.
            break;
        }
}

void SettingPageframeUI::OnResize(int32_t width, int32_t height)
{
    CustomUI::OnResize(width, height);
    account::KeepAtEdge(*this, true);
}

void SettingPageframeUI::OnRelease()
{
    for (Tab& tab : m_tabs)
        if (tab.screen)
            tab.screen->Release();
    m_tabs.clear(); // never-loaded screens go with their entries
    CustomUI::OnRelease();
}

void SettingPageframeUI::OpenSocialPage()
{
    GameCenter* center = MainOrWindowCenter();
    // Without a center the edition is unknown, and the null key makes the click do nothing.
    OpenSetting(center ? SocialPageSetting(center->edition) : nullptr);
}

void SettingPageframeUI::OpenWebPage()
{
    OpenSetting(kServiceWebPageSetting);
}
