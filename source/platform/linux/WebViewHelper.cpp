#include "platform/linux/WebViewHelper.h"

#include "engine/settings/ServiceConstants.h"
#include "graphics/display/Redraw.h"
#include "platform/linux/ChildProcess.h"
#include "engine/text/TextParse.h"
#include "platform/linux/WebViewProtocol.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <pthread.h>
#include <time.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// A retired helper gets this long to leave by itself before it is killed.
constexpr auto kRetireGrace = std::chrono::seconds(2);
// What one pump reads at most, so a helper that floods the pipe cannot hold
// a frame; the rest is read by the next pumps.
constexpr size_t kReadPerPump = 4u << 20;

std::string g_programPath;
std::vector<std::string> g_extraEnvironment;
std::vector<WebViewHelper*> g_running;
std::vector<std::unique_ptr<WebViewHelper>> g_retired;

// Variables the helper or the browser needs to reach the display, the
// session bus and the user's locale; everything else stays behind.
const char* const kPassedVariables[] = {
    "DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS", "HOME", "USER",
    "LANG", "LC_ALL", "LC_CTYPE", "LC_MESSAGES", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS", "XDG_CURRENT_DESKTOP",
};

std::string ExecutableFolder()
{
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return std::string();
    std::string path(buffer, static_cast<size_t>(n));
    return path.substr(0, path.find_last_of('/'));
}

void SetNonBlocking(int fd)
{
    int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

std::chrono::seconds Timeout() { return std::chrono::seconds(GetWebViewTimeoutSeconds()); }

} // namespace

pid_t SpawnProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment, bool search,
                   int stdinFd, int stdoutFd)
{
    if (argv.empty())
        return -1;
    std::vector<char*> args, env;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : environment)
        env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdinFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdinFd, STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // Its own process group, so a helper's children go with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);

    pid_t pid = -1;
    int error = search ? posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), env.data())
                       : posix_spawn(&pid, args[0], &actions, &attributes, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return error == 0 ? pid : -1;
}

std::vector<std::string> WebViewHelper::CleanEnvironment()
{
    std::vector<std::string> env { "PATH=/usr/local/bin:/usr/bin:/bin" };
    for (const char* name : kPassedVariables) {
        if (const char* value = std::getenv(name))
            env.push_back(std::string(name) + "=" + value);
    }
    env.insert(env.end(), g_extraEnvironment.begin(), g_extraEnvironment.end());
    return env;
}

void WebViewHelper::SetProgramPath(const std::string& path) { g_programPath = path; }

std::string WebViewHelper::ProgramPath()
{
    if (!g_programPath.empty())
        return g_programPath;
    // Beside a build's program, or where an install puts helpers.
    const std::string folder = ExecutableFolder();
    const std::string beside = folder + "/vc-webview";
    const std::string installed = folder + "/../libexec/stockclient/vc-webview";
    return access(beside.c_str(), X_OK) != 0 && access(installed.c_str(), X_OK) == 0 ? installed : beside;
}

void WebViewHelper::SetExtraEnvironment(std::vector<std::string> entries) { g_extraEnvironment = std::move(entries); }

std::unique_ptr<WebViewHelper> WebViewHelper::Start(const Options& options, Listener* listener)
{
    std::string program = ProgramPath();
    if (access(program.c_str(), X_OK) != 0)
        return nullptr;
    std::vector<std::string> argv { program };
    if (options.signIn)
        argv.push_back("--sign-in");
    if (options.ownWindow)
        argv.push_back("--window");
    if (options.parent)
        argv.insert(argv.end(), { "--parent", std::to_string(options.parent) });
    argv.insert(argv.end(), { "--bounds", std::to_string(options.x) + "," + std::to_string(options.y) + "," +
                                              std::to_string(options.width) + "," + std::to_string(options.height) });
    for (const std::string& origin : options.allowedOrigins)
        argv.insert(argv.end(), { "--allow", origin });

    int toHelper[2], fromHelper[2];
    if (pipe2(toHelper, O_CLOEXEC) != 0)
        return nullptr;
    if (pipe2(fromHelper, O_CLOEXEC) != 0) {
        close(toHelper[0]);
        close(toHelper[1]);
        return nullptr;
    }
    pid_t pid = SpawnProgram(argv, CleanEnvironment(), false, toHelper[0], fromHelper[1]);
    close(toHelper[0]);
    close(fromHelper[1]);
    if (pid <= 0) {
        close(toHelper[1]);
        close(fromHelper[0]);
        return nullptr;
    }
    SetNonBlocking(toHelper[1]);
    SetNonBlocking(fromHelper[0]);
    return std::unique_ptr<WebViewHelper>(new WebViewHelper(pid, toHelper[1], fromHelper[0], listener));
}

WebViewHelper::WebViewHelper(pid_t pid, int toHelper, int fromHelper, Listener* listener)
    : m_pid(pid)
    , m_to(toHelper)
    , m_from(fromHelper)
    , m_listener(listener)
    , m_lastHeard(Clock::now())
{
    g_running.push_back(this);
}

WebViewHelper::~WebViewHelper()
{
    g_running.erase(std::remove(g_running.begin(), g_running.end(), this), g_running.end());
    CloseFds();
    if (IsUnreapedChild(m_pid)) {
        // Only reached for a helper never retired (shut-down): end it now.
        kill(-m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

void WebViewHelper::CloseFds()
{
    if (m_to >= 0)
        close(m_to);
    if (m_from >= 0)
        close(m_from);
    m_to = m_from = -1;
}

void WebViewHelper::Send(const std::string& line)
{
    if (m_to < 0 || m_outOverflow)
        return;
    // A helper that stops reading must not make the queue grow without end:
    // past the cap the queue goes and the next pump ends the helper.
    if (m_out.size() - m_outSent + line.size() > webview::kMaxQueued) {
        m_out = std::string();
        m_outSent = 0;
        m_outOverflow = true;
        return;
    }
    m_out += line;
    Flush();
}

void WebViewHelper::Flush()
{
    if (m_out.empty() || m_to < 0)
        return;
    // A helper that died leaves a pipe without reader: its SIGPIPE is held
    // back and swallowed here, the read side reports the end.
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    WriteQueued();
    sigset_t pending;
    sigpending(&pending);
    if (sigismember(&pending, SIGPIPE) && !sigismember(&previous, SIGPIPE)) {
        timespec zero {};
        sigtimedwait(&pipeSignal, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void WebViewHelper::WriteQueued()
{
    while (m_outSent < m_out.size()) {
        ssize_t n = write(m_to, m_out.data() + m_outSent, m_out.size() - m_outSent);
        if (n > 0) {
            m_outSent += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break; // full (EAGAIN) or gone (EPIPE): the read side notices
        }
    }
    // What was written leaves the queue once it is half of it, so a slow
    // reader costs no copy of the whole queue per write.
    if (m_outSent == m_out.size()) {
        m_out.clear();
        m_outSent = 0;
    } else if (m_outSent > m_out.size() / 2) {
        m_out.erase(0, m_outSent);
        m_outSent = 0;
    }
}

void WebViewHelper::LoadURL(const std::string& url) { Send(webview::Line("url", url)); }
void WebViewHelper::LoadHTML(const std::string& html) { Send(webview::Line("html", html)); }

void WebViewHelper::SetBounds(int32_t x, int32_t y, int32_t width, int32_t height)
{
    Send(webview::Line("bounds", std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
                                     std::to_string(height)));
}

void WebViewHelper::Retire(std::unique_ptr<WebViewHelper> helper)
{
    if (!helper)
        return;
    helper->m_listener = nullptr;
    if (helper->m_to >= 0 && !helper->m_ended) {
        helper->m_out.clear();
        helper->m_outSent = 0;
        helper->m_outOverflow = false;
        helper->Send(webview::Line("quit", ""));
    }
    helper->CloseFds();
    helper->m_ended = true;
    helper->m_retiredAt = Clock::now();
    g_running.erase(std::remove(g_running.begin(), g_running.end(), helper.get()), g_running.end());
    g_retired.push_back(std::move(helper));
}

void WebViewHelper::Fail()
{
    if (m_ended)
        return;
    m_ended = true;
    CloseFds();
    if (IsUnreapedChild(m_pid))
        kill(-m_pid, SIGKILL);
    else
        m_pid = -1;
    if (Listener* listener = m_listener) {
        m_listener = nullptr;
        MarkRedraw();
        listener->OnClosed(true);
    }
}

void WebViewHelper::Handle(const std::string& line)
{
    std::string verb, argument;
    webview::Split(line, verb, argument);
    m_lastHeard = Clock::now();
    m_pinged = false;
    Listener* listener = m_listener;
    if (!listener)
        return;
    // What the page tells its listener may change the window under it.
    if (verb != "ready" && verb != "pong")
        MarkRedraw();
    if (verb == "navigate") {
        size_t space = argument.find(' ');
        std::string id = argument.substr(0, space);
        std::string url = space == std::string::npos ? std::string() : argument.substr(space + 1);
        bool allow = true;
        listener->OnNavigate(url, &allow);
        if (m_listener)
            Send(webview::Line(allow ? "allow" : "deny", id));
    } else if (verb == "committed") {
        listener->OnCommitted(argument);
    } else if (verb == "refused-reply") {
        int32_t status = 0;
        ParseIntPrefix(argument, status);
        listener->OnRefusedReply(status);
    } else if (verb == "message-text") {
        listener->OnScriptText(argument);
    } else if (verb == "message-json") {
        listener->OnScriptJson(argument);
    } else if (verb == "closed") {
        m_listener = nullptr;
        listener->OnClosed(false);
    }
    // "ready", "pong" and anything unknown only show that the helper lives.
}

void WebViewHelper::Pump()
{
    if (m_ended)
        return;
    Flush();
    char buffer[65536];
    bool eof = false;
    std::string line;
    for (size_t taken = 0; taken < kReadPerPump && m_listener && !m_ended;) {
        ssize_t n = ::read(m_from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            eof = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
            break;
        }
        taken += static_cast<size_t>(n);
        if (!m_in.Append(buffer, static_cast<size_t>(n))) {
            std::fprintf(stderr, "web view: helper sent an overlong line; ending it\n");
            Fail();
            return;
        }
        // Lines are handled as they come, so the buffer holds one at most.
        while (m_listener && !m_ended && m_in.Next(line))
            Handle(line);
    }
    if (m_ended || !m_listener)
        return;
    if (m_outOverflow) {
        std::fprintf(stderr, "web view: helper stopped reading; ending it\n");
        Fail();
        return;
    }
    if (eof) {
        std::fprintf(stderr, "web view: helper stopped\n");
        Fail();
        return;
    }
    auto silent = Clock::now() - m_lastHeard;
    if (silent > Timeout()) {
        std::fprintf(stderr, "web view: helper did not answer in %lld s; ending it\n",
                     static_cast<long long>(Timeout().count()));
        Fail();
    } else if (silent > Timeout() / 3 && !m_pinged) {
        Send(webview::Line("ping", ""));
        m_pinged = true;
    }
}

void WebViewHelper::PumpAll()
{
    std::vector<WebViewHelper*> running = g_running;
    for (WebViewHelper* helper : running) {
        // A listener call may have retired or deleted a later helper.
        if (std::find(g_running.begin(), g_running.end(), helper) != g_running.end())
            helper->Pump();
    }
    auto now = Clock::now();
    // Each helper is reaped by its own pid only; one that has ended, or that
    // is no child of ours any more, is never signalled again.
    for (WebViewHelper* helper : g_running) {
        // A failed helper was killed: reap it once it is gone.
        if (helper->m_ended && helper->m_pid > 0 && ReapChild(helper->m_pid) != ChildState::Running)
            helper->m_pid = -1;
    }
    ReapLaunchedChildren();
    for (auto it = g_retired.begin(); it != g_retired.end();) {
        WebViewHelper* helper = it->get();
        if (helper->m_pid > 0 && ReapChild(helper->m_pid) != ChildState::Running)
            helper->m_pid = -1;
        if (helper->m_pid > 0 && now - helper->m_retiredAt > kRetireGrace && IsUnreapedChild(helper->m_pid)) {
            kill(-helper->m_pid, SIGKILL);
            helper->m_retiredAt = now; // reaped on a later pump
        }
        if (helper->m_pid <= 0)
            it = g_retired.erase(it);
        else
            ++it;
    }
}

size_t WebViewHelper::PendingProcesses() { return g_retired.size(); }
