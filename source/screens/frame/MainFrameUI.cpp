#include "screens/frame/MainFrameUI.h"
#include "screens/frame/PageMakers.h"

#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCPanel.h"
#include "graphics/display/ShapeDisplay.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"
#include "ui/ScreenInsets.h"
#include "ui/TextDialogs.h"

#include <cstdio>

namespace {

MainFrameUI* g_frame = nullptr;
GameCenter* g_center = nullptr;

// The page table in factory order: class name, and the key as a menu button
// index (>= 0), a page key (-1 - n) or a title-bar button (its name).
struct PageRow {
    const char* className;
    int32_t menu;
    const char* button;
};
constexpr int32_t PageKey(int32_t n) { return -1 - n; }

const PageRow kPageRows[] = {
    { "MainUI", PageKey(0), nullptr },
    { "ViewPageframeUI", 0, nullptr },
    { "MarketPageframeUI", 1, nullptr },
    { "IndustryPageframeUI", 2, nullptr },
    { "ToplegalPageframeUI", 3, nullptr },
    { "BrokerPageframeUI", 4, nullptr },
    { "PoolPageframeUI", 5, nullptr },
    { "PowerPageframeUI", 6, nullptr },
    { "PowerPlenPageframeUI", 7, nullptr },
    { "TreasurePageframeUI", 8, nullptr },
    { "AIPageframeUI", 9, nullptr },
    { "ConbinePageframeUI", 10, nullptr },
    { "ScoutPageframeUI", 11, nullptr },
    { "VolumePageframeUI", 12, nullptr },
    { "PowerVoxaPageframeUI", 13, nullptr },
    { "PoolVoxaPageframeUI", 14, nullptr },
    { "ConvertibleBondUI", 15, nullptr },
    { "ConvertibleBondBeforeUI", 16, nullptr },
    { "ConvertibleBondAfterUI", 17, nullptr },
    { "ConvertibleBondASUI", 18, nullptr },
    { "PowerCBPageframeUI", 19, nullptr },
    { "PowerKVPageframeUI", 20, nullptr },
    { "PowerKVViewPageframeUI", 21, nullptr },
    { "InformationUI", 22, nullptr },
    { "ConvertibleBondZWUI", 23, nullptr },
    { "ConvertibleBondZWStgUI", 24, nullptr },
    { "ZWFuturesUI", 25, nullptr },
    { "PowerQMPageframeUI", 26, nullptr },
    { "PowerQMFilterPageframeUI", 27, nullptr },
    { "PowerQMFivePageframeUI", 28, nullptr },
    { "ConditionVoxaPageframeUI", 29, nullptr },
    { "ConbineVOXAPageframeUI", 30, nullptr },
    { "NewsUI", 31, nullptr },
    { "EtfPageframeUI", 32, nullptr },
    { "MarketCalendarUI", 33, nullptr },
    { "SettingPageframeUI", 34, nullptr },
    { "ViewBlockUI", PageKey(2), nullptr },
    { "ViewDetailUI", PageKey(4), nullptr },
    { "ViewTechUI", PageKey(3), nullptr },
    { "IndustryListUI", PageKey(5), nullptr },
    { "RiseFallPageframeUI", PageKey(6), nullptr },
    { "FuturesUI", PageKey(7), nullptr },
    { "WebUI", PageKey(8), nullptr },
    { "WarningUI", PageKey(9), nullptr },
    { "ViewBrowseUI", PageKey(10), nullptr },
    { "CompareUI", 0, "CompareButton" },
    { "DailyInformationUI", 0, "DailyButton" },
};

// Menu buttons shown per edition, left to right.
const std::vector<int32_t> kEditionMenus[GameCenter::kEditionCount] = {
    { 0, 1, 2, 3, 4, 5, 6, 31, 32, 33, 34 },
    { 0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 31, 32, 33, 34 },
    { 0, 1, 2, 3, 4, 13, 14, 29, 30, 31, 32, 33, 34 },
    { 0, 1, 2, 3, 4, 15, 16, 17, 18, 19, 31, 32, 33, 34 },
    { 0, 1, 2, 3, 4, 20, 22, 21, 31, 32, 33, 34 },
    { 0, 1, 2, 3, 4, 23, 24, 25, 22, 31, 32, 33, 34 },
    { 0, 1, 2, 3, 4, 26, 27, 28, 31, 32, 33, 34 },
};

} // namespace

FrameHooks& GetFrameHooks()
{
    static FrameHooks hooks;
    return hooks;
}

bool OpenInSystemBrowser(const std::string& url)
{
    const FrameHooks& hooks = GetFrameHooks();
    return hooks.openInBrowser && hooks.openInBrowser(url);
}

WebViewDialog* GetWebViewDialog()
{
    const FrameHooks& hooks = GetFrameHooks();
    return hooks.webView ? hooks.webView() : nullptr;
}

// The chart palette is the shell's, loaded with the text table.
MainFrameUI::MainFrameUI() : CustomUI("MainFrameUI"), m_lecturerChain(LecturerSteps()), m_mediaChain(MediaSteps())
{
    m_mediaChain.RetryFailures();
}

MainFrameUI::~MainFrameUI()
{
    if (g_frame == this) {
        g_frame = nullptr;
        CustomUI::SetMainFrame(nullptr);
    }
}

void MainFrameUI::SetDataCenter(GameCenter* center)
{
    g_center = center;
}

GameCenter* MainFrameUI::DataCenter()
{
    return g_center;
}

MainFrameUI* MainFrameUI::Instance()
{
    return g_frame;
}

const char* MainFrameUI::TopicName(int32_t topic)
{
    static const char* const names[kTopics] = {
        "/topic/longShortWarning", "/topic/infantry", "/topic/infantryShort",
        "/topic/turnoverKama",     "/topic/turnoverKamaShort", "/topic/volumeEnergy",
        "/topic/dailyVE1",         "/topic/dailyVE2",     "/topic/sentiment/star",
    };
    return topic >= 0 && topic < kTopics ? names[topic] : "";
}

VisualComponent* MainFrameUI::Control(const std::string& name) const
{
    return FindControl(*const_cast<MainFrameUI*>(this), name);
}

VCButton* MainFrameUI::MenuButton(int32_t index) const
{
    return index >= 0 && index < kMenuButtons ? m_menuButtons[index] : nullptr;
}

VisualComponent* MainFrameUI::PageKey(int32_t index) const
{
    return index >= 0 && index < int32_t(m_pageKeys.size()) ? m_pageKeys[size_t(index)].get() : nullptr;
}

void MainFrameUI::BindControls()
{
    auto bind = [this](const char* name) { return BindControl(*this, name); };
    auto button = [&](const char* name) { return dynamic_cast<VCButton*>(bind(name)); };
    m_topPanel = bind("TopPanel");
    m_bottomPanel = bind("BottomPanel");
    m_titleLabel = dynamic_cast<VCLabel*>(bind("TitleLabel"));
    m_fpsLabel = dynamic_cast<VCLabel*>(bind("FpsLabel"));
    m_exitButton = button("ExitButton");
    m_maxButton = button("MaxButton");
    m_normButton = button("NormButton");
    m_minButton = button("MinButton");
    m_logoutButton = button("LogoutButton");
    m_detailButton = button("DetailButton");
    m_searchButton = button("SearchButton");
    m_pluginButton = button("PluginButton");
    m_captureButton = button("CaptureButton");
    m_compareButton = button("CompareButton");
    m_lookAtButton = button("LookAtButton");
    m_dailyButton = button("DailyButton");
    m_typeLabel = dynamic_cast<VCLabel*>(bind("TypeLabel"));
    m_openButton = button("OpenButton");
    m_pluginList = dynamic_cast<VCListBox*>(bind("PluginListBox"));
    for (int32_t i = 0; i < kMenuButtons; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "MenuButton%d", i);
        m_menuButtons[i] = button(name);
        if (m_menuButtons[i])
            m_menuButtons[i]->MouseUpHandler = [this](VisualComponent* key, int32_t, int32_t, int32_t) {
                ChangePage(key);
            };
    }

    if (m_topPanel)
        m_topPanel->PaintHandler = [this](VisualComponent* panel) { PaintTopPanel(panel); };
    if (m_exitButton)
        m_exitButton->ClickHandler = [](VisualComponent*) {
            if (GetFrameHooks().openDetachedWindow)
                GetFrameHooks().openDetachedWindow(2, std::string(), std::string());
        };
    if (m_maxButton)
        m_maxButton->ClickHandler = [this](VisualComponent*) {
            ShowControl(m_maxButton, false);
            ShowControl(m_normButton, true);
            if (GetFrameHooks().maximizeMainWindow)
                GetFrameHooks().maximizeMainWindow();
        };
    if (m_normButton)
        m_normButton->ClickHandler = [this](VisualComponent*) {
            ShowControl(m_maxButton, true);
            ShowControl(m_normButton, false);
            if (GetFrameHooks().zoomMainWindow)
                GetFrameHooks().zoomMainWindow();
        };
    if (m_minButton)
        m_minButton->ClickHandler = [](VisualComponent*) {
            if (GetFrameHooks().minimizeMainWindow)
                GetFrameHooks().minimizeMainWindow();
        };
    if (m_logoutButton)
        m_logoutButton->ClickHandler = [this](VisualComponent*) { SendMessage(MsgSignOutQuestion, 0, 0); };
    if (m_detailButton)
        m_detailButton->ClickHandler = [this](VisualComponent*) { SendMessage(MsgDetail, 0, 0); };
    if (m_lookAtButton)
        m_lookAtButton->ClickHandler = [this](VisualComponent*) { SendMessage(MsgLookAt, 0, 0); };
    if (m_captureButton)
        m_captureButton->ClickHandler = [this](VisualComponent*) { CaptureScreen(); };
    if (m_searchButton)
        m_searchButton->ClickHandler = [this](VisualComponent*) { ShowSearch(); };
    if (m_compareButton)
        m_compareButton->ClickHandler = [this](VisualComponent* key) { SwitchToPage(key, true); };
    if (m_dailyButton)
        m_dailyButton->ClickHandler = [this](VisualComponent* key) { SwitchToPage(key, true); };
    if (m_pluginButton)
        m_pluginButton->ClickHandler = [this](VisualComponent*) {
            if (m_openButton && m_openButton->Down) {
                SendMessage(MsgBoxHidden, 0, 0);
                m_openButton->Down = false;
                ShowControl(m_pluginList, false);
            } else {
                SendMessage(MsgBoxShown, 0, 0);
                if (m_openButton)
                    m_openButton->Down = true;
                ShowControl(m_pluginList, true);
                for (int32_t i = 0; i < Controls().Count(); ++i)
                    if (VCObject* item = Controls().GetItem(i))
                        if (VisualComponent* c = item->GetComponent())
                            c->BringToFront();
            }
        };
    if (m_pluginList)
        m_pluginList->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) {
            OnProductSelected();
            ShowControl(m_pluginList, false);
        };
}

void MainFrameUI::AddPage(const std::string& className, VisualComponent* key)
{
    CustomUI* page = MakeRegisteredPage(className);
    if (!page && GetFrameHooks().makePage)
        page = GetFrameHooks().makePage(className);
    if (!page && className == "WarningUI")
        page = new WarningUI();
    if (!page)
        page = new PlaceholderPageUI(className);
    FramePageEntry entry;
    entry.key = key;
    entry.page = page;
    m_pages.push_back(std::move(entry));
}

void MainFrameUI::BuildPages()
{
    for (const PageRow& row : kPageRows) {
        VisualComponent* key = nullptr;
        if (row.button)
            key = Control(row.button);
        else if (row.menu >= 0)
            key = m_menuButtons[row.menu];
        else
            key = PageKey(-1 - row.menu);
        AddPage(row.className, key);
    }
}

void MainFrameUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControls();
    SetStyle(UI::TopMost, true);
    g_frame = this;
    CustomUI::SetMainFrame(this);
    for (int32_t i = 0; i < kPageKeys; ++i)
        m_pageKeys.push_back(std::make_unique<VCButton>());
    m_bg = new BgUI();
    if (!m_bg->Create(false))
        m_bg = nullptr; // released by Create
    BuildPages();
    AdoptMessageBox(CMessageBoxUI::Make());
}

void MainFrameUI::OnRelease()
{
    for (FramePageEntry& entry : m_pages) {
        // A page released already (by its manager, or by a failed load)
        // is deleted by its manager; one made but never loaded belongs to
        // the frame alone.
        if (entry.page && !entry.page->IsReleased()) {
            if (entry.page->IsCreated() || entry.page->Controls().Count() > 0)
                entry.page->Release();
            else
                delete entry.page;
        }
        entry.page = nullptr;
    }
    m_pages.clear();
    if (m_bg) {
        m_bg->Release();
        m_bg = nullptr;
    }
    m_pageKeys.clear();
    m_indexHeader = nullptr; // a child: released with the frame's children
    if (g_frame == this) {
        g_frame = nullptr;
        CustomUI::SetMainFrame(nullptr);
    }
}

void MainFrameUI::OnResize(int32_t width, int32_t height)
{
    CustomUI::OnResize(width, height);
    // Scaling leaves the rows at their unscaled width: the chosen product's
    // band would stop short of the list's right edge.
    if (m_pluginList)
        FitOneColumnList(*m_pluginList);
    ApplyEditionMenu();
}

int32_t MainFrameUI::ProductEdition() const
{
    return g_center ? g_center->edition : -1;
}

void MainFrameUI::ApplyEditionMenu()
{
    ShowControl(m_compareButton, false);
    for (VCButton* b : m_menuButtons)
        ShowControl(b, false);
    const int32_t edition = ProductEdition();
    const bool known = edition >= 0 && edition < GameCenter::kEditionCount;
    if (known && m_typeLabel)
        m_typeLabel->Caption = std::to_string(edition);
    if (edition == 6 && m_captureButton && m_lookAtButton && m_compareButton) {
        const int32_t gap = m_captureButton->Left - (m_lookAtButton->Left + m_lookAtButton->Width);
        m_compareButton->Show();
        m_compareButton->Left = m_lookAtButton->Visible ? m_lookAtButton->Left - (m_compareButton->Width + gap)
                                                        : m_captureButton->Left - (m_compareButton->Width + gap);
        if (CustomUI* header = GetIndexHeader(); !header || !header->IsVisible())
            m_compareButton->Hide();
        if (m_dailyButton) {
            const int32_t from = m_compareButton->Visible ? m_compareButton->Left : m_captureButton->Left;
            m_dailyButton->Left = from - (gap + m_dailyButton->Width);
        }
    }
    if (known) {
        VCButton* previous = nullptr;
        for (int32_t index : kEditionMenus[edition]) {
            VCButton* b = m_menuButtons[index];
            if (!b)
                continue;
            b->Show();
            if (previous)
                b->Left = previous->Left + previous->Width;
            previous = b;
        }
    }
    if (m_openButton)
        m_openButton->Down = false;
    ShowControl(m_pluginList, false);
    if (m_searchButton && m_menuButtons[kSettingsMenu])
        m_searchButton->Left = m_menuButtons[kSettingsMenu]->Left + m_menuButtons[kSettingsMenu]->Width
            + m_searchButton->Width / 2;
}

namespace {

// Fills (x, y, w, h) in whole-surface pixels with the control's colour: the
// viewport is the whole surface for the fill and restored after it.
void FillInset(VisualComponent* control, int32_t x, int32_t y, int32_t w, int32_t h)
{
    ShapeDisplay* display = CurrentDisplay;
    if (!display || !control)
        return;
    const DisplayRect viewport = display->GetViewport();
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    VCColor color { 0, 0, 0, 1 };
    if (auto* panel = dynamic_cast<VCPanel*>(control))
        color = panel->Color;
    else if (auto* face = dynamic_cast<VCButton*>(control))
        color = face->Color;
    control->Canvas.Color = color;
    control->Canvas.PenX = x;
    control->Canvas.PenY = y;
    control->Canvas.FillRect(w, h);
    display->SetViewport(&viewport);
}

} // namespace

void MainFrameUI::PaintTopPanel(VisualComponent* panel)
{
    int32_t top = 0, bottom = 0, left = 0, right = 0;
    GetScreenInsets(&top, &bottom, &left, &right);
    if (top > 0 && panel)
        FillInset(panel, left, 0, panel->Width, top);
    PaintBottomInset();
}

void MainFrameUI::PaintBottomInset()
{
    int32_t top = 0, bottom = 0, left = 0, right = 0;
    GetScreenInsets(&top, &bottom, &left, &right);
    if (bottom > 0 && m_bottomPanel && CurrentDisplay) {
        int32_t w = 0, h = 0;
        CurrentDisplay->GetSurfaceSize(w, h);
        FillInset(m_bottomPanel, left, h - bottom, m_bottomPanel->Width, bottom);
    }
}
