/*
 * Runs desktop tools as child processes and tracks each by its own pid. RunProgram spawns a tool,
 * gathers its output and waits for it through WaitChild, with one deadline covering both phases.
 * ReapChild is the non-blocking primitive beneath WaitChild and ReapLaunchedChildren, and it
 * consumes the exit status, so one pid needs one owner. Children that are started and left to run
 * go into a mutex-guarded list, which shrinks only when ReapLaunchedChildren is called.
 */
#include "platform/linux/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <algorithm>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

bool IsOnPath(const std::string& program)
{
    if (program.empty())
        return false;
    const char* path = std::getenv("PATH");
    std::string list = path ? path : "";
    size_t start = 0;
    // "<=" lets the last entry be handled even when it is empty. With "/usr/bin::/bin" the entries
    // are "/usr/bin", "" and "/bin"; the empty one is skipped, so the current folder is not
    // searched.
    while (start <= list.size()) {
        const size_t colon = list.find(':', start);
        const std::string folder = list.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0)
            return true;
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    return false;
}

ChildState ReapChild(pid_t pid, int* status)
{
    // waitpid reads zero and negative pids as process groups or any child, which would reap
    // someone else's child.
    if (pid <= 0)
        return ChildState::Gone;
    int ignored = 0;
    for (;;) {
        const pid_t done = waitpid(pid, status ? status : &ignored, WNOHANG);
        if (done == pid)
            return ChildState::Ended;
        if (done == 0)
            return ChildState::Running;
        // An interrupted call is tried again; other errors, such as ECHILD for a pid already
        // reaped, mean there is nothing left to wait for.
        if (errno != EINTR)
            return ChildState::Gone;
    }
}

bool IsUnreapedChild(pid_t pid)
{
    if (pid <= 0)
        return false;
    for (;;) {
        siginfo_t info {};
        // WNOWAIT leaves an ended child waiting for its owner to reap. WNOHANG makes the call
        // succeed for a child that is still running too, so success means only that the pid is
        // ours.
        if (waitid(P_PID, id_t(pid), &info, WEXITED | WSTOPPED | WCONTINUED | WNOHANG | WNOWAIT) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

namespace {

// Children started and left to run: the opener and the browser launcher.
std::mutex g_launchedLock;
std::vector<pid_t> g_launched;

} // namespace

void KeepLaunchedChild(pid_t pid)
{
    if (pid <= 0)
        return;
    std::lock_guard<std::mutex> guard(g_launchedLock);
    g_launched.push_back(pid);
}

size_t ReapLaunchedChildren()
{
    std::lock_guard<std::mutex> guard(g_launchedLock);
    // Gone pids are dropped along with ended ones, so a pid reaped elsewhere does not stay in the
    // list. ReapChild does not block, which keeps the time under the lock short.
    g_launched.erase(std::remove_if(g_launched.begin(), g_launched.end(),
                                    [](pid_t pid) { return ReapChild(pid) != ChildState::Running; }),
                     g_launched.end());
    return g_launched.size();
}

namespace {

// Waits for the child until the deadline; kills it after. True when it
// ended by itself; `status` is its wait status.
bool WaitChild(pid_t child, std::chrono::steady_clock::time_point deadline, int& status)
{
    for (;;) {
        // Reaping comes before the deadline check, so a child that has already ended counts as
        // ended even when the time is up.
        const ChildState state = ReapChild(child, &status);
        if (state == ChildState::Ended)
            return true;
        if (state == ChildState::Gone)
            return false;
        if (std::chrono::steady_clock::now() >= deadline) {
            // The last ReapChild said Running, so the pid is still ours to signal. The blocking
            // waitpid then collects the killed child and leaves no zombie.
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return false;
        }
        usleep(2000);
    }
}

} // namespace

bool RunProgram(const std::vector<std::string>& argv, std::string* output, size_t outputCap, int timeoutMs)
{
    if (argv.empty())
        return false;
    // Taken before the spawn, so reading and waiting share one budget: with 1000 ms, a tool that
    // closes its output after 700 ms has about 300 ms left to exit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int fds[2] = { -1, -1 };
    // Close-on-exec keeps both pipe ends out of programs started meanwhile on other threads; the
    // copy made on descriptor 1 stays open in the child.
    if (output && pipe2(fds, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Without a reader the output goes nowhere: a tool that leaves a server
    // behind (xclip -i) must not hold our pipe open.
    if (output)
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // posix_spawnp wants writable char pointers, so they point into this copy, which must outlive
    // the call and must not be resized once they are taken.
    std::vector<std::string> args = argv;
    std::vector<char*> pointers;
    for (std::string& arg : args)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, args[0].c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to go before reading starts; while it is open, read would never
    // report end of file.
    if (output)
        close(fds[1]);
    if (spawned != 0) {
        if (output)
            close(fds[0]);
        return false;
    }
    std::string collected;
    bool failed = false;
    if (output) {
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            // Also keeps a negative timeout from poll, which would wait without limit. The cast
            // drops fractions, so less than 1 ms left counts as expired.
            if (left.count() <= 0) {
                failed = true;
                break;
            }
            pollfd watch { fds[0], POLLIN, 0 };
            // A timeout or an interrupted poll goes back to the deadline check, which decides
            // whether to go on.
            if (poll(&watch, 1, int(left.count())) <= 0)
                continue;
            char buffer[65536];
            const ssize_t got = read(fds[0], buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            // Checked before appending, so `collected` never exceeds the cap. With a cap of 100
            // and 90 bytes held, 10 more are accepted and 11 fail the run.
            if (collected.size() + size_t(got) > outputCap) {
                failed = true;
                break;
            }
            collected.append(buffer, size_t(got));
        }
        close(fds[0]);
    }
    int status = 0;
    if (failed) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return false;
    }
    // End of output does not mean the child has exited, so its end is awaited separately. Exit
    // status 1 fails, and so does death by a signal, where WIFEXITED is false.
    if (!WaitChild(child, deadline, status) || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    // Written only on success; after a failure the caller's string is unchanged.
    if (output)
        *output = std::move(collected);
    return true;
}
