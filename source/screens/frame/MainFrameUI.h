#pragma once

#include "engine/core/RefCountable.h"
#include "engine/documents/DataNode.h"
#include "net/FeedHolder.h"
#include "screens/frame/BgUI.h"
#include "screens/frame/PlaceholderPageUI.h"
#include "screens/frame/StockSearch.h"
#include "ui/ChildHolder.h"
#include "ui/CustomUI.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ConvertibleBondPreset;
class GameCenter;
class LumenfallStock;
class IWatchlistPage;
class VCButton;
class VCLabel;
class VCListBox;
class WebViewDialog;

// One row of the main frame's page table.
struct FramePageEntry {
    std::string returnPage; // where OpenPendingPage goes back to from this page
    VisualComponent* key { nullptr }; // menu button, title-bar button or page key
    CustomUI* page { nullptr }; // owned until released
    bool topMost { false };
    bool shown { false };
};

// One element of the push-alert lists.
struct AlertRow {
    std::string stockNo;
    std::string time;
    float price { 0 };
    float spread { 0 };
    float spreadRate { 0 };
    int32_t spreadType { 0 };
};

// The long/short warnings of one stock, one entry per warning in arrival
// order in each list.
struct LongShortWarning {
    std::vector<std::string> types;
    std::vector<std::string> times;
    std::vector<float> prices;
    std::vector<float> spreads;
    std::vector<std::string> spreadTexts;
};

// The data center's convertible bonds as bond-table rows, in its order.
std::vector<RefPtr<ConvertibleBondPreset>> BondPresetsOf(GameCenter& center);

// What the frame and the screens need of the application shell, which sits
// above them: windows, feeds, captures, the sign-in screens, the browser and
// the web view. Set once by the shell; an unset hook does nothing.
struct FrameHooks {
    std::function<void()> closeDetachedWindows;
    std::function<void(bool post)> closeRealtimeClients;
    std::function<void()> forgetRealtimeRecords;
    std::function<void(int32_t type, const std::string& code, const std::string& name)> openDetachedWindow;
    std::function<void()> maximizeMainWindow;
    std::function<void()> zoomMainWindow;
    std::function<void()> minimizeMainWindow;
    std::function<void(int32_t x, int32_t y, int32_t w, int32_t h, const std::string& file)> requestScreenCapture;
    std::function<std::string()> documentsPath;
    // Signs the social account out when it holds a token.
    std::function<void()> signOutSocial;
    // A new sign-in screen, created shown; `relogin` signs in again with the
    // stored account for the product in the profile.
    std::function<void(bool relogin)> showSignIn;
    // The real page screen of a class, or null for a placeholder.
    std::function<CustomUI*(const std::string& className)> makePage;
    // Opens an http or https address in the user's browser; false for any
    // other address or when the browser could not be started.
    std::function<bool(const std::string& url)> openInBrowser;
    // The web-view dialog of the window being driven (the window whose
    // screens are running), or null.
    std::function<WebViewDialog*()> webView;
    // The stock search of the title bar's search button, for the frame
    // `owner`; unset, the button opens nothing.
    std::function<std::unique_ptr<IStockSearch>(CustomUI* owner)> makeStockSearch;
};
FrameHooks& GetFrameHooks();

// The two services screens call directly: false and null while the shell
// has not set its hook.
bool OpenInSystemBrowser(const std::string& url);
WebViewDialog* GetWebViewDialog();

// The window frame around every page after sign-in: title bar with the
// product's menu buttons and tool buttons, a bottom bar and a content area
// that shows one page of the page table at a time. It also keeps the partner
// service's push alerts for the stock-list pages and turns the start-up data
// sets into the local tables. One frame per program; it sets itself as the
// main frame while it exists. Main thread only.
class MainFrameUI : public CustomUI, public IMainFrame {
public:
    static constexpr int32_t kMenuButtons = 35;
    static constexpr int32_t kPageKeys = 11;
    static constexpr int32_t kSettingsMenu = 34;
    static constexpr int32_t kLogoutQuestionText = 1013;
    static constexpr int32_t kStockTableFailedText = 1048;
    static constexpr int32_t kFuturesSkipText = 170;
    static constexpr const char* kKickOutTitle = "kick_out";
    static constexpr float kSignOutDelay = 0.1f;

    // Messages of the frame.
    enum : int32_t {
        MsgSignOutQuestion = 7,
        MsgServerNotice = 8,
        MsgLookAt = 13,
        MsgDetail = 14,
        MsgPageWarning = 15,
        MsgOpenStock = 16,
        MsgOpenIndustry = 17,
        MsgBoxHidden = 18,
        MsgBoxShown = 19,
        MsgGroupsUploaded = 27,
        MsgWatchlistGroups = 100,
        MsgWatchlistGroupStocks = 103,
        MsgMediaCategories = 115,
        MsgMediaList = 116,
        MsgTablesChanged = 35,
        MsgPartnerMessage = 63,
        MsgPartnerClosed = 64,
        MsgStockTable = 187,
        MsgStockClasses = 188,
        MsgEtfReturns = 189,
        MsgFuturesList = 190,
        MsgDisposal = 191,
        MsgSplit = 192,
        MsgFullDelivery = 193,
        MsgSuspended = 194,
        MsgAttention = 195,
        MsgDayTradingForbidden = 196,
        MsgValuations = 198,
        MsgConvertibleBonds = 241,
        MsgLecturerToken = 322,
        MsgLongShortWarnings = 309,
        MsgVolumeEnergy = 310,
        MsgInfantry = 311,
        MsgTurnoverKama = 312,
        MsgDailyList1 = 313,
        MsgDailyList2 = 314,
        MsgWebPicture = 336,
        MsgCaptureDone = 337,
        MsgDailyReset = 358,
        MsgResized = 360,
        MsgBusy = 361,
    };

    // Alert topics in the frame's order.
    enum Topic : int32_t {
        TopicLongShort = 0,
        TopicInfantry,
        TopicInfantryShort,
        TopicTurnoverKama,
        TopicTurnoverKamaShort,
        TopicVolumeEnergy,
        TopicDailyVE1,
        TopicDailyVE2,
        TopicSentiment,
        kTopics
    };
    // The seven alert lists.
    enum AlertList : int32_t {
        ListInfantry = 0,
        ListInfantryShort,
        ListTurnoverKama,
        ListTurnoverKamaShort,
        ListVolumeEnergy,
        ListDaily1,
        ListDaily2,
        kAlertLists
    };

    MainFrameUI();
    ~MainFrameUI() override;

    // The main game form's data center the frame reads and asks (set by the
    // shell before the frame is made; tests set their own).
    static void SetDataCenter(GameCenter* center);
    static GameCenter* DataCenter();
    // The frame, or null.
    static MainFrameUI* Instance();

    std::string ClassName() const override { return "MainFrameUI"; }
    UI* New() const override { return new MainFrameUI(); }
    std::string LayoutFileName() const override { return "mainframeui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int32_t result) override;
    void OnChildClosed(UI* child, int32_t result) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;

    // IMainFrame
    CustomUI* FrameScreen() override { return this; }
    DisplayRect GetContentRect(bool sidePages) override;
    void ShowStartPage() override { ShowStartPage(true); }

    // Construction and layout.
    void ApplyEditionMenu();
    void PaintTopPanel(VisualComponent* panel);
    void PaintBottomInset();

    // Navigation.
    void ShowStartPage(bool reset);
    void SwitchToPage(VisualComponent* key, bool reset);
    void ChangePage(VisualComponent* key);
    void HighlightPage(VisualComponent* key);
    void OpenPendingPage(bool reset);
    void OpenPageByClass(const std::string& className, bool reset, const std::string& returnPage);
    void RestoreCurrentPage();
    // The index header, made on first use: the page registered for its
    // class, else the page hook's, else a placeholder strip.
    CustomUI* GetIndexHeader();
    void SetTitle(const std::string& text);
    void SetTitleButtons(int32_t flags);
    void ShowTaggedButtons(bool show);
    void OpenStockInPage(const std::string& code, const std::string& industry, const std::string& classification);
    void OpenStockIndustry(const std::string& code);
    void OpenIndustryByName(const std::string& industry);
    void OpenInformationPage(const std::string& code);
    void OpenSettingsPage();
    void OpenWebPage(const std::string& url, const std::string& title, const std::string& returnPage);
    // Hands data and a number to the detail page and opens it.
    void PassToPage(const std::string& data, int32_t number, const std::string& returnPage);
    // Opens the market page at a tab.
    void SetPageByIndex(int32_t tabIndex);
    void OpenRiseFallPage(const std::string& text);
    // The pages of the stock-list page's tool buttons, each remembering the
    // page to go back to: the technical chart of a stock on its day
    // period, the browse page over a list of codes from one of them, and
    // the tile grid of the current watch-list group.
    void OpenTechChart(const std::string& code, const std::string& returnPage);
    void OpenBrowsePage(const std::string& code, const std::vector<std::string>& codes,
                        const std::string& returnPage);
    void OpenTileGrid(const std::string& returnPage);
    // The stock search, shown modal; a pick opens the stock (OnChildClosed).
    void ShowSearch();
    // The search dialog once it was made, else null.
    CustomUI* SearchDialog() const { return m_search ? m_search->PeekDialog() : nullptr; }
    void ShowPageWarning(const std::vector<std::string>& lines);
    const char* GetPendingIndustry() const { return m_pendingIndustry.c_str(); }
    const char* GetPendingClassification() const { return m_pendingClassification.c_str(); }
    const char* GetPendingCode() const { return m_pendingCode.c_str(); }
    // The watch-list page takes the pending code once.
    void ClearPendingCode() { m_pendingCode.clear(); }
    // The industry page takes the pending sector names once.
    void ClearPendingSectors()
    {
        m_pendingIndustry.clear();
        m_pendingClassification.clear();
    }
    // The group the watch-list page showed last; selected again when it comes back.
    std::string& RememberedGroupId() { return m_groupId; }
    LumenfallStock* GetStoreEntry(const std::string& symbol);
    void OnProductSelected();
    void Logout();
    void ReturnToLogin();

    // Title-bar flags of SetTitleButtons.
    enum TitleButton : int32_t {
        TitleExit = 1,
        TitleDetail = 2,
        TitleLogout = 4,
        TitleSearch = 8,
        TitleLookAt = 16,
    };

    // Messages, update and start-up.
    void OnScreenResized();
    void FinishStartup();
    // Keeps each (symbol, match record) of a start-up batch for GetStoreEntry;
    // the record as the data center holds it (its element as XML).
    void StoreMatchSnapshots(const std::vector<std::pair<std::string, std::string>>& records);
    const LongShortWarning* FindWatchedCode(const std::string& code) const;
    void JoinSignalCodes(int32_t kind, std::string& text) const;
    const AlertRow* FindAlertByCode(const std::string& code) const { return FindAlert(ListInfantry, code); }
    const AlertRow* FindAlertByCode2(const std::string& code) const { return FindAlert(ListInfantryShort, code); }
    const AlertRow* FindAlertByCode3(const std::string& code) const { return FindAlert(ListTurnoverKama, code); }
    const AlertRow* FindAlertByCode4(const std::string& code) const
    {
        return FindAlert(ListTurnoverKamaShort, code);
    }
    const AlertRow* FindAlertByCode5(const std::string& code) const { return FindAlert(ListVolumeEnergy, code); }
    const AlertRow* FindAlertByCode6(const std::string& code) const { return FindAlert(ListDaily1, code); }
    const AlertRow* FindAlertByCode7(const std::string& code) const { return FindAlert(ListDaily2, code); }
    bool HasCode(const std::string& code) const;
    void CaptureScreen();

    // Push alerts.
    // All five streams on, the first one first (it posts what it holds).
    void EnableAlertStreams();
    void EnableAlertStream1();
    void EnableAlertStream2() { m_streamEnabled[1] = true; }
    void EnableAlertStream3() { m_streamEnabled[2] = true; }
    void EnableAlertStream4() { m_streamEnabled[3] = true; }
    void EnableAlertStream5() { m_streamEnabled[4] = true; }
    void ResetAlerts();
    void ParseLongShortWarning(const std::string& body);
    void ParseInfantry(const std::string& body, bool isLong);
    void ParseTurnoverKama(const std::string& body, bool isLong);
    void ParseVolumeEnergy(const std::string& body);
    void ParseDailyVE1(const std::string& body);
    void ParseDailyVE2(const std::string& body);
    void CollectMediaCodes(const std::vector<std::string>& itemStocks);
    // The "stocks" texts of the first media category's items, in order.
    std::vector<std::string> MediaStocks() const;
    // One subscription pass over the enabled streams (the update's step).
    void SubscribeAlerts();

    // Local table refreshes from the start-up data sets. Each applies only
    // when the whole text parsed; a text that does not parse changes no
    // record and saves nothing. False then.
    bool ApplyStockClasses(const std::string& text);
    bool ApplyEtfReturns(const std::string& text);
    bool ApplyFuturesList(const std::string& text);
    bool ApplyStockFlag(const std::string& text, const std::string& flag);
    bool ApplyValuations(const std::string& text);
    // The bonds of the data center, in its order, rebuild the bond table
    // and link each stock to its unexpired bond of the latest receive date
    // (ties: the greater bond id). No bonds: nothing changes (false).
    bool ApplyConvertibleBonds(const std::vector<const ConvertibleBondPreset*>& bonds);
    // The tables' folder (the profile's documents folder).
    std::string TablePath(const char* fileName) const;

    // State for the pages and for tests.
    const std::vector<FramePageEntry>& Pages() const { return m_pages; }
    VCButton* MenuButton(int32_t index) const;
    VisualComponent* PageKey(int32_t index) const;
    VisualComponent* Control(const std::string& name) const;
    int32_t CurrentMenuIndex() const { return m_menuIndex; }
    const std::string& PreviousPage() const { return m_previousPage; }
    BgUI* Background() const { return m_bg; }
    float SignOutCountdown() const { return m_signOutCountdown; }
    const std::string& TopicId(int32_t topic) const { return m_topicIds[size_t(topic)]; }
    bool StreamEnabled(int32_t stream) const { return stream >= 1 && stream <= 5 && m_streamEnabled[stream - 1]; }
    const std::deque<AlertRow>& Alerts(int32_t list) const { return m_alerts[size_t(list)]; }
    const std::string& CodeText() const { return m_codeText; }
    static const char* TopicName(int32_t topic);
    // The page of the entry, loaded on first use.
    static CustomUI* LoadedPage(FramePageEntry& entry);

private:
    // Shows or hides a control the layout may lack (null is left alone).
    void BindControls();
    void BuildPages();
    void AddPage(const std::string& className, VisualComponent* key);
    FramePageEntry* EntryOfKey(VisualComponent* key);
    // The page of the numbered page key, loaded on first use; null without one.
    CustomUI* LoadedPageOfKey(int32_t index);
    int32_t ProductEdition() const;
    const AlertRow* FindAlert(int32_t list, const std::string& code) const;
    void ParseRows(const std::string& body, std::deque<AlertRow>& rows, bool withSpreadType, bool& parsed);
    void RunTopicParser(int32_t topic);
    // Tells every window's screens that an alert list changed. The lists
    // follow the partner feeds: the handlers mark their own redraw when what
    // they show changed.
    void PostAll(int32_t id);
    void OnTableReply(int32_t id, int32_t result);
    // The shown stock-list page as a watch-list page, loading each page the
    // search passes; null when it is not shown or not built.
    IWatchlistPage* ShownStockListPage();
    // Message 27: the groups again from the pool text, and the shown group
    // page's selection reset.
    void ReloadWatchlistGroups();
    void StampLastUpdate();
    // The lecturer edition's bond overview follows a good lecturer token.
    enum LecturerStep : size_t { LecturerTokenStep, BondOverallStep };
    std::vector<RequestChain::Step> LecturerSteps();
    // The media edition's categories, then the first category's list (the
    // codes the frame marks): a failed reply is told once and asked again
    // with the chain's backoff.
    enum MediaStep : size_t { MediaCategoriesStep, MediaListStep };
    std::vector<RequestChain::Step> MediaSteps();
    // A failed reply of a media step: told unless the chain did not wait
    // for it (another screen's request) or the member heard of the run.
    void MediaFailed(size_t step, int32_t result);

    // Title-bar controls.
    VisualComponent* m_topPanel { nullptr };
    VisualComponent* m_bottomPanel { nullptr };
    VCLabel* m_titleLabel { nullptr };
    VCLabel* m_fpsLabel { nullptr };
    VCButton* m_exitButton { nullptr };
    VCButton* m_maxButton { nullptr };
    VCButton* m_normButton { nullptr };
    VCButton* m_minButton { nullptr };
    VCButton* m_logoutButton { nullptr };
    VCButton* m_detailButton { nullptr };
    VCButton* m_searchButton { nullptr };
    VCButton* m_pluginButton { nullptr };
    VCButton* m_captureButton { nullptr };
    VCButton* m_compareButton { nullptr };
    VCButton* m_lookAtButton { nullptr };
    VCButton* m_dailyButton { nullptr };
    VCLabel* m_typeLabel { nullptr };
    VCButton* m_openButton { nullptr };
    VCListBox* m_pluginList { nullptr };
    VCButton* m_menuButtons[kMenuButtons] {};
    std::vector<std::unique_ptr<VCButton>> m_pageKeys;

    std::vector<FramePageEntry> m_pages;
    BgUI* m_bg { nullptr };
    CustomUI* m_indexHeader { nullptr }; // a child
    std::unique_ptr<IStockSearch> m_search; // made by the shell's hook on the first search
    int32_t m_menuIndex { -1 };
    std::string m_previousPage;
    std::string m_pendingCode;
    std::string m_pendingIndustry;
    std::string m_pendingClassification;
    std::string m_groupId;
    bool m_firstShow { true };
    float m_signOutCountdown { 0 };
    RequestChain m_lecturerChain;
    RequestChain m_mediaChain;
    std::map<std::string, DataNode> m_snapshots;

    std::string m_topicIds[kTopics];
    FeedHolder m_alertFeeds; // the alert topics on the partner pool
    bool m_streamEnabled[5] { false, false, false, false, false };
    bool m_sentimentEnabled { false };
    std::map<std::string, LongShortWarning> m_warnings;
    std::deque<AlertRow> m_alerts[kAlertLists];
    std::string m_codeText;
};
