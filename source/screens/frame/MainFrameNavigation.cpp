// The main frame's navigation: pages, the title bar, handing codes to
// pages, product change and sign-out.
#include "screens/frame/MainFrameUI.h"
#include "screens/frame/PageInterfaces.h"
#include "screens/frame/PageMakers.h"

#include "datacenter/GameCenter.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StockPreset.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "ui/ControlBinding.h"
#include "ui/TextDialogs.h"
#include "ui/UIList.h"

namespace {

// The page class of the index header over the market pages.
constexpr const char* kIndexHeaderClass = "ViewExponentUI";
// Page keys of the tile grid, the technical chart and the browse page.
constexpr int32_t kTileGridKey = 2;
constexpr int32_t kTechChartKey = 3;
constexpr int32_t kBrowseKey = 10;
// The technical chart opens a stock on its day period.
constexpr int32_t kTechChartDayPeriod = 6;

int32_t ClientHeight(const UI* screen)
{
    int32_t w = 0, h = 0;
    screen->GetClientSize(w, h);
    return h;
}

} // namespace

// Gives the entry's page ready for use, loading it if necessary, or null when there is none or it
// has been released. Code that must not cause loading reads entry.page instead.
CustomUI* MainFrameUI::LoadedPage(FramePageEntry& entry)
{
    if (!entry.page)
        return nullptr;
    if (entry.page->IsReleased())
        return nullptr;
    return CustomUI::GetPageScreen(entry.page, entry.topMost);
}

CustomUI* MainFrameUI::LoadedPageOfKey(int32_t index)
{
    FramePageEntry* entry = EntryOfKey(PageKey(index));
    return entry ? LoadedPage(*entry) : nullptr;
}

FramePageEntry* MainFrameUI::EntryOfKey(VisualComponent* key)
{
    // A null key matches nothing, so a button absent from the layout cannot pick up an entry whose
    // own key is null.
    for (FramePageEntry& entry : m_pages)
        if (key && entry.key == key)
            return &entry;
    return nullptr;
}

// The area between the top and bottom panels, less the index header and, on request, a visible
// top-most page. With a top panel ending at 40, a header of 30 and a bottom panel starting at 700,
// it runs from 70 to 700. Without both panels it is all zeros.
DisplayRect MainFrameUI::GetContentRect(bool sidePages)
{
    DisplayRect rect { 0, 0, 0, 0 };
    if (!m_topPanel || !m_bottomPanel)
        return rect;
    VisualComponent* t = m_topPanel;
    VisualComponent* b = m_bottomPanel;
    rect.left = t->Left;
    rect.top = t->Top + (t->Visible ? t->Height : 0);
    rect.right = t->Left + (t->Visible ? t->Width : 0);
    // A hidden bottom panel gives its height back to the content: with Top 700 and Height 60 the
    // area ends at 760.
    rect.bottom = b->Top + (b->Visible ? 0 : b->Height);
    if (CustomUI* header = GetIndexHeader(); header && header->IsVisible())
        rect.top += ClientHeight(header);
    if (sidePages)
        for (FramePageEntry& entry : m_pages)
            if (entry.topMost && entry.page && entry.page->IsVisible()) {
                rect.top += ClientHeight(entry.page);
                break;
            }
    return rect;
}

void MainFrameUI::ShowStartPage(bool reset)
{
    SwitchToPage(PageKey(0), reset);
}

// A menu button's page goes through ChangePage, which also ends the old page's realtime clients
// and alerts. Pages with another key go straight to HighlightPage and leave those running.
void MainFrameUI::SwitchToPage(VisualComponent* key, bool reset)
{
    if (reset)
        HighlightPage(nullptr);
    for (VCButton* b : m_menuButtons)
        if (b && b == key) {
            ChangePage(key);
            return;
        }
    // No menu button stands for this page, so the index is dropped; otherwise a click on the last
    // used menu button would look like a repeat and be ignored by ChangePage.
    m_menuIndex = -1;
    HighlightPage(key);
}

void MainFrameUI::ChangePage(VisualComponent* key)
{
    int32_t index = -1;
    for (int32_t i = 0; i < kMenuButtons; ++i) {
        if (!m_menuButtons[i])
            continue;
        m_menuButtons[i]->Down = m_menuButtons[i] == key;
        if (m_menuButtons[i] == key)
            index = i;
    }
    // A click on the current menu button stops here, which keeps the page's subscriptions. Callers
    // that need the change to go through first set m_menuIndex to -1.
    if (index == m_menuIndex)
        return;
    // Realtime clients, their records and the alerts are dropped before the next page is
    // activated. In the opposite order the new page's own subscriptions would be thrown away.
    if (GetFrameHooks().closeRealtimeClients)
        GetFrameHooks().closeRealtimeClients(true);
    if (GetFrameHooks().forgetRealtimeRecords)
        GetFrameHooks().forgetRealtimeRecords();
    ResetAlerts();
    if (CustomUI* header = GetIndexHeader()) {
        if (auto* quotes = dynamic_cast<IIndexHeader*>(header))
            quotes->ClearSubscriptions();
        // The settings page has no index header above it; the other menu pages get it directly
        // below the top panel.
        if (index == kSettingsMenu) {
            header->SetVisible(false);
        } else if (m_topPanel) {
            header->SetPosition(m_topPanel->Left, m_topPanel->Top + m_topPanel->Height);
            header->SetVisible(true);
        }
    }
    for (FramePageEntry& entry : m_pages)
        if (key && entry.key == key)
            LoadedPage(entry);
    HighlightPage(key);
}

// Makes key's page the one on show and hides the rest; a null key hides them all and lifts all
// menu buttons. A page already on show is not activated again.
void MainFrameUI::HighlightPage(VisualComponent* key)
{
    for (int32_t i = 0; i < kMenuButtons; ++i) {
        if (!m_menuButtons[i])
            continue;
        m_menuButtons[i]->Down = key && m_menuButtons[i] == key;
        if (key && m_menuButtons[i] == key)
            m_menuIndex = i;
    }
    FramePageEntry* target = nullptr;
    for (FramePageEntry& entry : m_pages) {
        if (key && entry.key == key) {
            // The target is skipped before its flag is cleared, so the code below can still tell
            // whether it was on show.
            target = &entry;
            continue;
        }
        // Remembered for going back. After a reset has hidden everything, a second call finds no
        // shown page and so keeps the name recorded by the first.
        if (entry.shown && entry.page)
            m_previousPage = entry.page->ClassName();
        entry.shown = false;
        if (entry.page && entry.page->IsCreated()) {
            entry.page->SetVisible(false);
            entry.page->HideChildren();
        }
    }
    if (!target)
        return;
    const int32_t h = m_indexHeader && m_indexHeader->IsVisible() ? ClientHeight(m_indexHeader) : 0;
    if (!target->shown) {
        CustomUI* page = LoadedPage(*target);
        if (!page)
            return;
        // Marked only once the page has loaded, so a failed load is tried again on the next
        // switch.
        target->shown = true;
        int32_t x = 0, y = 0;
        GetPosition(x, y);
        page->SetPosition(x, (m_topPanel ? m_topPanel->Top + m_topPanel->Height : 0) + h);
        page->Activate(true);
    } else if (target->page && target->page->ClassName() == "ViewPageframeUI") {
        // The stock list page was already on show, so it only moves its selection to the pending
        // code.
        if (auto* page = dynamic_cast<IWatchlistPage*>(target->page))
            page->SelectStockInList(m_pendingCode);
    }
}

// Goes back one page. A return page stored on the shown entry takes precedence over the last page
// left, and is cleared when used so that it serves one return. A chart opened with "ViewBlockUI"
// as its return page goes back there, whichever page was shown just before.
void MainFrameUI::OpenPendingPage(bool reset)
{
    if (m_previousPage.empty() || m_previousPage == "MainUI")
        return;
    for (FramePageEntry& entry : m_pages)
        if (entry.shown) {
            if (!entry.returnPage.empty()) {
                m_previousPage = entry.returnPage;
                entry.returnPage.clear();
            }
            break;
        }
    if (m_previousPage.empty())
        return;
    for (FramePageEntry& entry : m_pages) {
        CustomUI* page = LoadedPage(entry);
        if (page && page->ClassName() == m_previousPage) {
            SwitchToPage(entry.key, reset);
            return;
        }
    }
}

// Looks at pages that exist, without loading them; an unmatched name changes nothing. The return
// page overwrites the entry's earlier one, so passing an empty string removes it.
void MainFrameUI::OpenPageByClass(const std::string& className, bool reset, const std::string& returnPage)
{
    for (FramePageEntry& entry : m_pages)
        if (entry.page && entry.page->ClassName() == className) {
            entry.returnPage = returnPage;
            SwitchToPage(entry.key, reset);
            return;
        }
}

// Puts the shown page back in place and activates it without ChangePage, so realtime clients and
// alerts are not reset.
void MainFrameUI::RestoreCurrentPage()
{
    for (FramePageEntry& entry : m_pages)
        if (entry.shown) {
            if (CustomUI* page = LoadedPage(entry)) {
                int32_t x = 0, y = 0;
                GetPosition(x, y);
                page->SetPosition(x, m_topPanel ? m_topPanel->Top + m_topPanel->Height : 0);
                page->Activate(true);
            }
            return;
        }
}

// Built on first use, from the registered maker, then the hook, then a placeholder. Before the
// frame is created it returns null, so callers must check the result.
CustomUI* MainFrameUI::GetIndexHeader()
{
    if (!m_indexHeader && IsCreated()) {
        CustomUI* header = MakeRegisteredPage(kIndexHeaderClass);
        if (!header && GetFrameHooks().makePage)
            header = GetFrameHooks().makePage(kIndexHeaderClass);
        if (!header)
            header = new PlaceholderPageUI(kIndexHeaderClass, "placeholderheaderui.xml");
        // m_indexHeader is set only after success, so a failed creation leaves no dangling pointer
        // and the next call tries again.
        if (!header->Create(false))
            return nullptr; // released by Create
        Children().Add(header);
        m_indexHeader = header;
    }
    return m_indexHeader;
}

void MainFrameUI::SetTitle(const std::string& text)
{
    if (!m_titleLabel)
        return;
    m_titleLabel->Show();
    m_titleLabel->Caption = text;
}

// Hides all the title buttons, then shows those whose flag is set. The max, norm and min buttons
// have no flag here and so stay hidden by this call.
void MainFrameUI::SetTitleButtons(int32_t flags)
{
    for (VCButton* b : { m_exitButton, m_maxButton, m_normButton, m_minButton, m_logoutButton, m_detailButton,
                         m_searchButton, m_lookAtButton })
        ShowControl(b, false);
    ShowControl(m_exitButton, (flags & TitleExit) != 0);
    ShowControl(m_detailButton, (flags & TitleDetail) != 0);
    ShowControl(m_logoutButton, (flags & TitleLogout) != 0);
    ShowControl(m_searchButton, (flags & TitleSearch) != 0);
    ShowControl(m_lookAtButton, (flags & TitleLookAt) != 0);
    ApplyEditionMenu();
}

void MainFrameUI::ShowTaggedButtons(bool show)
{
    constexpr uint32_t kTaggedGroup = 2;
    bool any = false;
    for (int32_t i = 0; i < Controls().Count(); ++i) {
        VCObject* item = Controls().GetItem(i);
        VisualComponent* c = item ? item->GetComponent() : nullptr;
        if (c && c->GroupId == kTaggedGroup) {
            ShowControl(c, show);
            any = true;
        }
    }
    // The bottom panel follows the group only when at least one such control exists; a layout
    // without any keeps its panel as it is.
    if (any)
        ShowControl(m_bottomPanel, show);
}

void MainFrameUI::OpenStockInPage(const std::string& code, const std::string& industry,
                                  const std::string& classification)
{
    if (code.empty())
        return;
    m_pendingCode = code;
    // Makes ChangePage below see a change even if the first menu button was the last one used.
    m_menuIndex = -1;
    m_pendingIndustry = industry;
    m_pendingClassification = classification;
    // If the stock list is already on show it just selects the code, which spares its
    // subscriptions the reset in ChangePage.
    for (FramePageEntry& entry : m_pages)
        if (entry.shown && entry.page && entry.page->ClassName() == "ViewPageframeUI") {
            if (auto* page = dynamic_cast<IWatchlistPage*>(entry.page))
                page->SelectStockInList(m_pendingCode);
            return;
        }
    ChangePage(m_menuButtons[0]);
}

void MainFrameUI::OpenStockIndustry(const std::string& code)
{
    // A code missing from the stock table has no industry to open, so the call ends with the
    // pending values untouched.
    auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code));
    if (!stock)
        return;
    m_pendingCode = code;
    m_pendingIndustry = stock->IndustryName;
    m_pendingClassification = stock->Classification;
    ChangePage(m_menuButtons[2]);
}

void MainFrameUI::OpenIndustryByName(const std::string& industry)
{
    if (industry.empty())
        return;
    m_pendingIndustry = industry;
    // Cleared so that the classification of a stock opened earlier does not narrow this industry.
    m_pendingClassification.clear();
    ChangePage(m_menuButtons[2]);
}

void MainFrameUI::OpenInformationPage(const std::string& code)
{
    m_pendingCode = code;
    ChangePage(m_menuButtons[22]);
}

void MainFrameUI::OpenSettingsPage()
{
    for (FramePageEntry& entry : m_pages) {
        CustomUI* page = LoadedPage(entry);
        if (page && page->ClassName() == "SettingPageframeUI")
            break; // the settings page refreshes itself when it is built
    }
    ChangePage(m_menuButtons[kSettingsMenu]);
}

void MainFrameUI::OpenWebPage(const std::string&, const std::string&, const std::string& returnPage)
{
    // The web page hands the address and title over once it is built.
    OpenPageByClass("WebUI", true, returnPage);
}

void MainFrameUI::PassToPage(const std::string& data, int32_t number, const std::string& returnPage)
{
    CustomUI* page = LoadedPageOfKey(4);
    if (!page)
        return;
    // The data is handed over before the page is opened, so the page already holds it when it is
    // activated.
    if (auto* detail = dynamic_cast<IDetailPage*>(page))
        detail->ReceivePageData(data, number);
    OpenPageByClass(page->ClassName(), true, returnPage);
}

void MainFrameUI::SetPageByIndex(int32_t tabIndex)
{
    FramePageEntry* entry = EntryOfKey(m_menuButtons[1]);
    if (!entry)
        return;
    CustomUI* page = LoadedPage(*entry);
    if (!page)
        return;
    if (auto* market = dynamic_cast<IMarketPage*>(page))
        market->SetTabIndex(tabIndex);
    // A market page already on show only changes its tab; opening it again would hide and
    // reactivate it.
    if (!entry->shown)
        OpenPageByClass(page->ClassName(), true, std::string());
}

void MainFrameUI::OpenRiseFallPage(const std::string& text)
{
    FramePageEntry* entry = EntryOfKey(PageKey(6));
    if (!entry)
        return;
    // The text goes in before the switch. If the page fails to load the cast gives null and this
    // step is skipped.
    if (auto* riseFall = dynamic_cast<IRiseFallPage*>(LoadedPage(*entry)))
        riseFall->SetArgumentText(text);
    SwitchToPage(PageKey(6), true);
}

void MainFrameUI::OpenTechChart(const std::string& code, const std::string& returnPage)
{
    CustomUI* page = LoadedPageOfKey(kTechChartKey);
    if (!page)
        return;
    // The stock and period are set while the page is still behind, so its activation finds the
    // right chart.
    if (auto* chart = dynamic_cast<ITechChartPage*>(page))
        chart->SetStock(code, kTechChartDayPeriod);
    OpenPageByClass(page->ClassName(), true, returnPage);
}

void MainFrameUI::OpenBrowsePage(const std::string& code, const std::vector<std::string>& codes,
                                 const std::string& returnPage)
{
    CustomUI* page = LoadedPageOfKey(kBrowseKey);
    if (!page)
        return;
    if (auto* browse = dynamic_cast<IBrowsePage*>(page))
        browse->SetStocks(code, codes);
    OpenPageByClass(page->ClassName(), true, returnPage);
}

void MainFrameUI::OpenTileGrid(const std::string& returnPage)
{
    if (CustomUI* page = LoadedPageOfKey(kTileGridKey))
        OpenPageByClass(page->ClassName(), true, returnPage);
}

// The warning page is shown modally and not through SwitchToPage, so the page beneath stays the
// shown one and no return page is needed.
void MainFrameUI::ShowPageWarning(const std::vector<std::string>& lines)
{
    auto* warning = dynamic_cast<WarningUI*>(LoadedPageOfKey(9));
    if (!warning)
        return;
    warning->SetLines(lines, true);
    warning->ShowModal(true);
}

// Finds or creates the store's record and merges the symbol's saved snapshot into it. The snapshot
// stays in the map, so it is merged again on each call.
LumenfallStock* MainFrameUI::GetStoreEntry(const std::string& symbol)
{
    LumenfallStock* stock = GetRealtimeStockStore().GetOrCreate(symbol);
    if (!stock)
        return nullptr;
    auto it = m_snapshots.find(symbol);
    if (it != m_snapshots.end())
        stock->ParseDetails(it->second, false);
    return stock;
}

// Serves both the end of start-up, when the selection equals the running edition, and a real
// product change, which signs out and opens the sign-in again.
void MainFrameUI::OnProductSelected()
{
    if (!m_pluginList)
        return;
    const int32_t selection = m_pluginList->RowIndex;
    if (selection < 0 || selection >= int32_t(m_pluginList->Items.size()))
        return;
    if (m_pluginButton)
        m_pluginButton->Caption = m_pluginList->Items[size_t(selection)];
    if (m_openButton)
        m_openButton->Down = false;
    ShowControl(m_pluginList, false);
    if (selection == ProductEdition()) {
        ApplyEditionMenu();
        return;
    }
    // The choice is saved before the session and the frame are torn down.
    if (Profile::Current) {
        Profile::Current->LastShowProduct = selection;
        Profile::Current->Save();
    }
    Logout();
    // Logout has just started the countdown; left running, it could make Update call ReturnToLogin
    // and show a second sign-in.
    m_signOutCountdown = 0; // the new sign-in follows at once
    Release();
    if (GetFrameHooks().showSignIn)
        GetFrameHooks().showSignIn(true);
}

// Ends the session but leaves the frame alive: the return to sign-in comes from Update once the
// countdown set at the end runs out. Detached windows close first, while the clients and data they
// show still exist.
void MainFrameUI::Logout()
{
    FrameHooks& hooks = GetFrameHooks();
    if (hooks.closeDetachedWindows)
        hooks.closeDetachedWindows();
    if (hooks.closeRealtimeClients)
        hooks.closeRealtimeClients(false);
    if (hooks.forgetRealtimeRecords)
        hooks.forgetRealtimeRecords();
    // The partner alerts belong to the session too: no topic stays
    // subscribed and no list keeps the old member's alerts.
    ResetAlerts();
    // ResetAlerts ends the subscriptions only, so the parsed data is cleared separately here,
    // along with the snapshots and pending codes.
    m_warnings.clear();
    for (auto& list : m_alerts)
        list.clear();
    m_codeText.clear();
    m_snapshots.clear();
    m_pendingCode.clear();
    m_pendingIndustry.clear();
    m_pendingClassification.clear();
    if (hooks.signOutSocial)
        hooks.signOutSocial();
    if (GameCenter* center = DataCenter())
        center->ResetSession();
    // Set on each call, so signing out again during the wait starts the delay over.
    m_signOutCountdown = kSignOutDelay;
}

void MainFrameUI::ReturnToLogin()
{
    // After the release no member may be used; the hooks come from a free function and remain
    // available.
    Release();
    if (GetFrameHooks().showSignIn)
        GetFrameHooks().showSignIn(false);
}
