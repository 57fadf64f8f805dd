#include "platform/linux/AppShell.h"

#include "engine/core/Clock.h"
#include "engine/core/TaskScheduler.h"
#include "engine/files/IFileSystem.h"
#include "engine/settings/PasswordStore.h"
#include "engine/settings/Profile.h"
#include "engine/tables/BrokerPreset.h"
#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/tables/EstimatePreset.h"
#include "engine/tables/EtfPreset.h"
#include "engine/tables/FuturePreset.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "net/FBFriendFetcher.h"
#include "net/FeedEnvironment.h"
#include "net/RealtimeStockStore.h"
#include "net/UpdateDownloader.h"
#include "platform/linux/AppPaths.h"
#include "platform/linux/GameForm.h"
#include "platform/linux/http/HTTPConnectionImp.h"
#include "platform/linux/OpenGLView.h"
#include "platform/linux/ResetSchedule.h"
#include "platform/linux/SecretPasswordStore.h"
#include "platform/linux/TextClipboardImp.h"
#include "screens/frame/WebImageCache.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ChartPalette.h"
#include "ui/ClipboardMenuUI.h"
#include "ui/CustomUIManager.h"
#include "ui/LoadingUI.h"
#include "ui/UI.h"
#include "ui/UIManager.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr const char* kProfileFile = "user_profile.xml";
// Where the saved password goes when no Secret Service answers: beside the
// profile, as the profile itself would keep it.
constexpr const char* kPasswordFile = "user_profile.secret";
constexpr uint32_t kWorkerThreads = 1;
// The column the key texts of most tables are in.
constexpr int32_t kKeyColumn = 2;
// The traditional-Chinese column of the display texts.
constexpr int32_t kTextColumnTC = 1;
// Message to every screen after a daily reset.
constexpr int32_t kMessageDailyReset = 358;
constexpr int32_t kAllManagers = -1;
constexpr int32_t kDetachedInformation = 9;
constexpr int32_t kDetachedTech = 10;
constexpr int32_t kDetachedBrowse = 1;

struct AppState {
    std::string documentsPath;
    std::unique_ptr<TextClipboardImp> clipboard;
    std::unique_ptr<HTTPConnectionImp> http;
    // Installed as the password store before the profile loads, removed
    // after it is saved for the last time.
    std::unique_ptr<SecretPasswordStore> passwords;
    std::unique_ptr<Profile> profile;
    std::unique_ptr<TaskScheduler> scheduler;
    uint32_t lastTick { 0 };
    tm lastReset {};
    int32_t resets { 0 };
    bool started { false };
    // FinishAppStartup has run.
    bool finished { false };
    std::vector<IRealtimeFeeds*> feeds;
    std::function<uint64_t()> tickMs;
};

AppState& State()
{
    static AppState state;
    return state;
}

uint32_t TickNow()
{
    return uint32_t(State().tickMs ? State().tickMs() : GetTickMs());
}

template<typename Kind>
void LoadKeyed()
{
    Kind::Table().SetKeyColumn(kKeyColumn);
    Kind::LoadDefault();
}

// Replaces a table by its refreshed copy in the documents folder; a copy that
// is missing, unreadable or empty gives the table shipped in the resource
// folder back rather than leaving the table empty. False on that fallback.
template<typename Kind>
bool LoadRefreshed(const std::string& folder)
{
    PresetDB& table = Kind::Table();
    table.Clear();
    if (Kind::LoadFile(folder + Kind::FileName()) && table.Count() > 0)
        return true;
    std::fprintf(stderr, "WARNING: the refreshed %s is missing or unreadable; using the shipped one\n",
                 Kind::FileName());
    table.Clear();
    Kind::LoadDefault();
    return false;
}

void LoadRefreshedTables(Profile& profile, const std::string& folder)
{
    if (!profile.LastUpdateTime.empty()) {
        PresetDB& stocks = StockPreset::Table();
        const int32_t columns = stocks.ColumnCount();
        bool fresh = LoadRefreshed<StockPreset>(folder);
        if (fresh && stocks.ColumnCount() != columns) {
            std::fprintf(stderr, "WARNING: the refreshed stock.txt has another header; using the shipped one\n");
            stocks.Clear();
            StockPreset::LoadDefault();
            fresh = false;
        }
        fresh = LoadRefreshed<ConvertibleBondPreset>(folder) && fresh;
        fresh = LoadRefreshed<EtfPreset>(folder) && fresh;
        fresh = LoadRefreshed<FuturePreset>(folder) && fresh;
        // A set that failed is fetched again at the next update.
        if (!fresh)
            profile.ClearLastUpdateTime();
    }
    if (!profile.LastBrokersUpdateTime.empty() && !LoadRefreshed<BrokerPreset>(folder))
        profile.LastBrokersUpdateTime.clear();
}

std::vector<std::string> SplitCodes(const std::string& text)
{
    std::vector<std::string> codes;
    size_t start = 0;
    if (text.empty())
        return codes;
    while (true) {
        const size_t comma = text.find(',', start);
        codes.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return codes;
}

// The screens every page shares, made once in the main window's manager: the
// loading indicator and the clipboard menu hidden and top-most, the message
// box with its layout loaded but not yet created.
void PrepareSharedScreens()
{
    if (!UIManager::Current())
        return;
    auto* loading = new LoadingUI();
    if (loading->Create(false))
        loading->SetStyle(UI::TopMost, true);
    auto* messageBox = new CMessageBoxUI();
    messageBox->LoadLayout(CMessageBoxUI::LayoutFile());
    auto* menu = new ClipboardMenuUI();
    if (menu->Create(false))
        menu->SetStyle(UI::TopMost, true);
}

} // namespace

void RegisterRealtimeFeeds(IRealtimeFeeds* feeds)
{
    auto& list = State().feeds;
    if (feeds && std::find(list.begin(), list.end(), feeds) == list.end())
        list.push_back(feeds);
}

void UnregisterRealtimeFeeds(IRealtimeFeeds* feeds)
{
    auto& list = State().feeds;
    list.erase(std::remove(list.begin(), list.end(), feeds), list.end());
}

AppHooks& GetAppHooks()
{
    static AppHooks hooks;
    return hooks;
}

void LoadPresetTables()
{
    LoadMarketTables();
    LoadTextTables();
}

void LoadTextTables()
{
    StringPreset::LoadDefault();
    // The chart colours are display texts: read once here, not per screen.
    ChartPalette::Instance().Load();
}

void LoadMarketTables()
{
    LoadKeyed<BrokerPreset>();
    LoadKeyed<ConvertibleBondPreset>();
    EstimatePreset::LoadDefault();
    LoadKeyed<EtfPreset>();
    LoadKeyed<FuturePreset>();
    LoadKeyed<StockPreset>();
}

void AppStartup(const std::string& resourcePath, const std::string& documentsPath)
{
    AppState& state = State();
    state.documentsPath = documentsPath;
    GetFileSystem()->ChangeDir(resourcePath);
    // The first screen needs the texts only; the market tables follow its
    // first frame (FinishAppStartup).
    LoadTextTables();
    state.clipboard = TextClipboardImp::Create();
    state.clipboard->menuHook = OnClipboardMenu;
    state.http = std::make_unique<HTTPConnectionImp>();
    // The version check the first screen sends waits for its first frame:
    // on one core, loading libcurl beside it held the frame back.
    state.http->HoldTransfers();
    // Web pictures (and the photo editor's working file) live in the caches
    // folder and download over the program's connection.
    const std::string caches = CachesFolder();
    InitWebImageCache(state.http.get(), caches.empty() ? documentsPath : caches);
    std::string folder = documentsPath;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    state.passwords = std::make_unique<SecretPasswordStore>(folder + kPasswordFile);
    SetPasswordStore(state.passwords.get());
    state.profile = std::make_unique<Profile>(folder);
    state.profile->Load(folder + kProfileFile);
    UpdateDownloader::Instance().SetSender(state.http.get());
    FBFriendFetcher::Get(kSocialSignInKind);
    state.scheduler = std::make_unique<TaskScheduler>();
    state.scheduler->Start(kWorkerThreads);
    // The feed clients connect through the program's scheduler.
    SetFeedScheduler(state.scheduler.get());
    for (IRealtimeFeeds* feeds : state.feeds)
        feeds->Create();
    if (GetAppHooks().showFirstScreens)
        GetAppHooks().showFirstScreens();
    GetTaiwanNow(state.lastReset);
    state.lastTick = TickNow();
    state.started = true;
    state.finished = false;
}

void FinishAppStartup()
{
    AppState& state = State();
    if (!state.started || state.finished)
        return;
    state.finished = true;
    if (state.http)
        state.http->ReleaseTransfers();
    LoadMarketTables();
    std::string folder = state.documentsPath;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    if (state.profile)
        LoadRefreshedTables(*state.profile, folder);
    PrepareSharedScreens();
}

void TickRealtimeClients(float seconds)
{
    for (IRealtimeFeeds* feeds : State().feeds)
        feeds->Tick(seconds);
}

void CloseRealtimeClients(bool post)
{
    for (IRealtimeFeeds* feeds : State().feeds)
        feeds->Close(post);
}

void ForgetRealtimeRecords()
{
    for (IRealtimeFeeds* feeds : State().feeds)
        feeds->Forget();
    GetRealtimeStockStore().Clear();
}

void AppTick()
{
    AppState& state = State();
    const uint32_t now = TickNow();
    const float seconds = ElapsedTickSeconds(now, state.lastTick);
    state.lastTick = now;
    TickRealtimeClients(seconds);
    tm taiwan {};
    GetTaiwanNow(taiwan);
    if (DueResetInstant(state.lastReset, taiwan) >= 0)
        DailyReset();
}

void DailyReset()
{
    AppState& state = State();
    if (GetAppHooks().resetDailyRecords)
        GetAppHooks().resetDailyRecords();
    CloseRealtimeClients(true);
    ForgetRealtimeRecords();
    CustomUIManager::Broadcast(kMessageDailyReset, 0, 0, kAllManagers);
    if (GetAppHooks().refreshDataToken)
        GetAppHooks().refreshDataToken();
    GetTaiwanNow(state.lastReset);
    ++state.resets;
}

void AppShutdown()
{
    AppState& state = State();
    if (!state.started)
        return;
    state.started = false;
    CloseRealtimeClients(false);
    ForgetRealtimeRecords();
    for (IRealtimeFeeds* feeds : state.feeds)
        feeds->Destroy();
    if (state.profile && !state.profile->Save())
        std::fprintf(stderr, "ERROR: the profile was not saved\n");
    SetFeedScheduler(nullptr);
    if (state.scheduler)
        state.scheduler->Stop();
    if (state.http)
        state.http->ReleaseAll();
    UpdateDownloader::Instance().SetSender(nullptr);
    InitWebImageCache(nullptr, std::string());
    state.scheduler.reset();
    state.profile.reset();
    SetPasswordStore(nullptr);
    state.passwords.reset();
    state.http.reset();
    state.clipboard.reset();
    BrokerPreset::Table().Clear();
    ConvertibleBondPreset::Table().Clear();
    EstimatePreset::Table().Clear();
    EtfPreset::Table().Clear();
    FuturePreset::Table().Clear();
    StockPreset::Table().Clear();
    StringPreset::Table().Clear();
    // While the main window's manager still lives: the prototypes were made
    // under it.
    ClearUIPrototypes();
    SetFileSystem(nullptr);
}

void ChooseLanguage(const std::string& language, const std::string& region)
{
    (void)language;
    SetTextLanguage(kTextColumnTC);
    SetTextLanguageName(region);
    ChartPalette::Instance().Load();
}

const std::string& GetDocumentsPath()
{
    return State().documentsPath;
}

void QuitApplication()
{
    GameForm::CloseAll(true);
    TerminateApplication();
}

void MaximizeMainWindow()
{
    if (GameForm* main = GameForm::GetMain())
        main->Maximize();
}

void ZoomMainWindow()
{
    if (GameForm* main = GameForm::GetMain())
        main->Zoom();
}

void MinimizeMainWindow()
{
    if (GameForm* main = GameForm::GetMain())
        main->Minimize();
}

bool OpenWithSystem(const std::string& address)
{
    return GameForm::OpenWithSystem(address);
}

void RequestScreenCapture(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& fileName)
{
    GameForm* main = GameForm::GetMain();
    if (main && main->Context())
        main->Context()->RequestCapture(DisplayRect { x, y, x + width, y + height }, fileName);
}

void OpenDetachedWindow(int32_t type, const std::string& code, const std::string& extra)
{
    // "個股 2010 春源": the code once, then the name, so the title reads as
    // words. An article's window is named by the article's title, which the
    // member reads, not by its id.
    const bool article = type == kDetachedInformation && !extra.empty();
    std::string title = GetText(kDetachedTitleText + type) + " " + (article ? extra : code);
    if (type == 0)
        if (auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code)))
            if (!stock->Name.empty())
                title += " " + stock->Name;
    GameForm* main = GameForm::GetMain();
    if (GameForm* open = GameForm::FindByTitle(title)) {
        if (open->Type() == kDetachedInformation || open->Type() == kDetachedTech)
            open->SetCode(code);
        if (open->Type() == kDetachedInformation)
            open->SetTitle(title);
        if (open->Type() == kDetachedBrowse) {
            open->SetCode(code);
            open->SetCodeList(SplitCodes(extra));
        }
        open->BringToFront();
    } else if (main) {
        int32_t width = 0, height = 0;
        main->GetWindowSize(width, height);
        if (type == kDetachedTech)
            width = width * 3 / 4;
        GameForm* form = GameForm::CreateDetached(width, height, GameForm::kDesignWidth, GameForm::kDesignHeight, type,
                                                  code, type == kDetachedInformation ? std::vector<std::string>()
                                                                                     : SplitCodes(extra));
        if (form) {
            form->SetTitle(title);
            form->Show(true);
        }
    }
    if (main)
        main->MakeCurrent();
}

void CloseDetachedWindows()
{
    GameForm::CloseAll(false);
    if (GameForm* main = GameForm::GetMain())
        main->MakeCurrent();
}

void PumpHttp()
{
    HTTPConnectionImp* http = State().http.get();
    if (!http)
        return;
    // Replies, progress and completions reach the screens here, as messages
    // (a reply, the end of its wait, a picture's arrival) that mark what they
    // change: a periodic reply with the same figures draws nothing. The
    // worker runs the transfers, so the frames need not.
    http->Pump();
}

void SetAppTickClock(std::function<uint64_t()> tickMs)
{
    AppState& state = State();
    state.tickMs = std::move(tickMs);
    GetTaiwanNow(state.lastReset);
    state.lastTick = TickNow();
}

int32_t DailyResetCount()
{
    return State().resets;
}

tm LastResetTime()
{
    return State().lastReset;
}

HTTPConnection* GetHttpConnection()
{
    return State().http.get();
}

GameContext* MainGameContext()
{
    GameForm* main = GameForm::GetMain();
    return main ? main->Context() : nullptr;
}
