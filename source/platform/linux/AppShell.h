#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

class GameContext;
class HTTPConnection;
class IDataCenter;
class UI;
class VisualComponent;

// A group of realtime feed clients (a pool or a single client) as the shell
// drives it: made at start-up, ticked every frame of the main window, closed
// at each daily reset and at shut-down, destroyed at shut-down. The feed
// library registers its groups (RegisterRealtimeFeeds) in the order the
// frame ticks them.
class IRealtimeFeeds {
public:
    virtual ~IRealtimeFeeds() = default;
    // Appends the idle clients; opens no connection.
    virtual void Create() = 0;
    virtual void Tick(float seconds) = 0;
    // Closes every client; with `post`, announces it to the screens.
    virtual void Close(bool post) = 0;
    // Drops every record the clients keep.
    virtual void Forget() = 0;
    virtual void Destroy() = 0;
};

// Not owned; kept until unregistered.
void RegisterRealtimeFeeds(IRealtimeFeeds* feeds);
void UnregisterRealtimeFeeds(IRealtimeFeeds* feeds);

// The social sign-in fetcher start-up makes.
constexpr const char* kSocialSignInKind = "facebook";

// What other libraries plug into the shell. Empty members do nothing.
struct AppHooks {
    // The main window's data center, over the shared HTTP connection.
    std::function<std::unique_ptr<IDataCenter>()> makeMainDataCenter;
    // A detached window's data center, from the main one.
    std::function<std::unique_ptr<IDataCenter>(IDataCenter* main)> makeDetachedDataCenter;
    // Daily reset, first step: empties the main data center's market-data
    // record lists.
    std::function<void()> resetDailyRecords;
    // Daily reset, after the screens heard of it: the main data center
    // fetches a fresh data token.
    std::function<void()> refreshDataToken;
    // The first screen: the update screen, shown. (The loading screen, the
    // message box and the clipboard menu are made by start-up itself.)
    std::function<void()> showFirstScreens;
};
AppHooks& GetAppHooks();

// Start-up in its fixed order (display texts, clipboard, HTTP connection and
// the web picture cache in the caches folder, the password store, profile,
// update downloader, social sign-in, task scheduler, feeds, first screens,
// clocks). The password store is the desktop keyring when a Secret Service
// answers on the session bus, else "user_profile.secret" beside the profile;
// shut-down takes it away after the profile's last save. Called by the main
// form's Init.
void AppStartup(const std::string& resourcePath, const std::string& documentsPath);
// What the first screen does not need, once its first frame is shown: the
// market tables with their refreshed copies, then the loading indicator, the
// message box and the clipboard menu in the current (main) window. Runs once
// after AppStartup; nothing before it or after shut-down.
void FinishAppStartup();
// The local tables of the resource folder, the display texts and the chart
// colours read from them: the market tables and the texts.
void LoadPresetTables();
void LoadMarketTables();
void LoadTextTables();
// Once per frame of the main window, before its engine frame.
void AppTick();
void TickRealtimeClients(float seconds);
void DailyReset();
// Shut-down in its fixed order; runs once however the program ends.
void AppShutdown();
void CloseRealtimeClients(bool post);
void ForgetRealtimeRecords();
// Selects the display texts' language; the chart colours are read again in it.
void ChooseLanguage(const std::string& language, const std::string& region);
const std::string& GetDocumentsPath();
void QuitApplication();
void MaximizeMainWindow();
void ZoomMainWindow();
void MinimizeMainWindow();
bool OpenWithSystem(const std::string& address);
void RequestScreenCapture(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& fileName);
// `extra`: the code list of a browse window (split at ","), the title of an
// information window's article (its window is named by it); other types
// take none.
void OpenDetachedWindow(int32_t type, const std::string& code, const std::string& extra);
void CloseDetachedWindows();

// Pumps the shared HTTP connection (each pass of the event loop).
void PumpHttp();
// The program's one HTTP connection (null outside start-up to shut-down) and
// the main window's game context (null without a main window).
HTTPConnection* GetHttpConnection();
GameContext* MainGameContext();
// Test seams: the millisecond tick AppTick reads (null restores the real one;
// the last reset and the last tick start again from the Taiwan clock, which
// tests set with SetClockSource, and from this tick), and how many daily
// resets have run.
void SetAppTickClock(std::function<uint64_t()> tickMs);
int32_t DailyResetCount();
// The Taiwan time of start-up or of the last reset.
tm LastResetTime();
