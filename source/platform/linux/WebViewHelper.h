#pragma once

#include "platform/linux/WebViewProtocol.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

// One run of the web-view helper program ("vc-webview", a WebKitGTK window
// of its own): spawned without a shell and with a clean environment, spoken
// to over its standard input and output in the line protocol of
// WebViewProtocol.h. The client never blocks on it: writes are queued and
// both pipes are non-blocking; the frame loop calls PumpAll once a frame.
// A helper that dies, stays silent past the time-out (WebViewTimeoutSeconds)
// although pinged, sends a line longer than webview::kMaxLine or leaves more
// than webview::kMaxQueued unread is ended and reported through
// OnClosed(true).
//
// Threads: the frame thread only.
class WebViewHelper {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // May the page go to `url`? *allow starts true.
        virtual void OnNavigate(const std::string& url, bool* allow) { (void)url, (void)allow; }
        virtual void OnCommitted(const std::string& url) { (void)url; }
        // The page's reply was not shown: an error `status` (400 and up), or
        // data (JSON) at a status below 400 (0 when the helper told none).
        virtual void OnRefusedReply(int32_t status) { (void)status; }
        virtual void OnScriptText(const std::string& text) { (void)text; }
        virtual void OnScriptJson(const std::string& json) { (void)json; }
        // The window was closed by the user or the page (failed false), or
        // the helper crashed or hung (failed true). Nothing follows.
        virtual void OnClosed(bool failed) { (void)failed; }
    };

    struct Options {
        bool signIn { false };    // the sign-in page: origins restricted, "login" messages
        bool ownWindow { true };  // else laid over `parent` at the bounds
        uintptr_t parent { 0 };   // X window id of the client's window
        int32_t x { 0 }, y { 0 }, width { 0 }, height { 0 };
        std::vector<std::string> allowedOrigins; // sign-in: "scheme://host[:port]"
    };

    // Null when the program is missing or cannot be started.
    static std::unique_ptr<WebViewHelper> Start(const Options& options, Listener* listener);

    ~WebViewHelper();
    WebViewHelper(const WebViewHelper&) = delete;
    WebViewHelper& operator=(const WebViewHelper&) = delete;

    void LoadURL(const std::string& url);
    void LoadHTML(const std::string& html);
    void SetBounds(int32_t x, int32_t y, int32_t width, int32_t height);
    bool Running() const { return m_pid > 0 && !m_ended; }
    pid_t Pid() const { return m_pid; }

    // Ends the helper without blocking (it may be inside its own listener
    // call): the pipes close, the listener is forgotten, and PumpAll reaps
    // the process, killing it when it does not leave in time.
    static void Retire(std::unique_ptr<WebViewHelper> helper);

    // Reads and handles what every running helper sent, answers, pings and
    // checks for crashes and hangs; reaps retired helpers and the launched
    // children (ChildProcess.h).
    static void PumpAll();
    // How many helper processes are still to be reaped (tests).
    static size_t PendingProcesses();

    // The program: by default "vc-webview" beside the running executable,
    // else in the installed ../libexec/stockclient.
    static void SetProgramPath(const std::string& path);
    static std::string ProgramPath();
    // Extra NAME=VALUE entries for the helper's otherwise clean environment
    // (tests: software rendering under Xvfb).
    static void SetExtraEnvironment(std::vector<std::string> entries);
    // The environment a helper or the browser starts with: the display,
    // session and locale variables of ours, nothing else.
    static std::vector<std::string> CleanEnvironment();

private:
    WebViewHelper(pid_t pid, int toHelper, int fromHelper, Listener* listener);
    void Send(const std::string& line);
    void Pump();
    void Handle(const std::string& line);
    void Fail();
    void Flush();
    void WriteQueued();
    void CloseFds();

    pid_t m_pid { -1 };
    int m_to { -1 };
    int m_from { -1 };
    Listener* m_listener; // not owned; null once retired
    webview::LineBuffer m_in;
    std::string m_out;
    size_t m_outSent { 0 }; // the front of m_out already written
    bool m_outOverflow { false };
    bool m_ended { false };
    bool m_pinged { false };
    std::chrono::steady_clock::time_point m_lastHeard;
    std::chrono::steady_clock::time_point m_retiredAt;
};

// Starts argv[0] (a path, or a name looked up in PATH when `search`) with the
// given environment, without a shell; stdin and stdout from the given fds
// (-1: /dev/null). The child's pid, or -1.
pid_t SpawnProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment, bool search,
                   int stdinFd, int stdoutFd);
