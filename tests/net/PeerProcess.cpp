/*
 * Runs a Python script as a child with its standard input and output on pipes, and talks to it one
 * line at a time. The constructor waits for the first output line, from which Port and Text later
 * pick values. Request writes a command and reads the next line; bytes read beyond a newline stay
 * in m_pending for the following call. The destructor closes the pipes first, as the end of input
 * tells the child to stop, and then reaps it.
 */
#include "PeerProcess.h"

#include <cerrno>
#include <fcntl.h>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// A steady clock, so that a change of the system time cannot stretch or cut a deadline.
long long NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The raw text after "name": in a flat one-line JSON object.
std::string RawValue(const std::string& line, const std::string& name)
{
    std::string key = "\"" + name + "\":";
    size_t pos = line.find(key);
    if (pos == std::string::npos)
        return std::string();
    pos += key.size();
    while (pos < line.size() && line[pos] == ' ')
        ++pos;
    // The value ends at the first comma or brace, even inside quotes, so values must contain
    // neither. From {"a": 81, "b": 9} the name "a" gives 81.
    size_t end = line.find_first_of(",}", pos);
    return line.substr(pos, end - pos);
}

}

std::string PeerScript(const std::string& name)
{
    return std::string(VC_NET_PEERS) + "/" + name;
}

PeerProcess::PeerProcess(const std::string& script, int startTimeoutMs)
{
    int in[2], out[2];
    // Close-on-exec keeps the child from inheriting the write end of its own input, which would
    // stop it from ever seeing end of file. The dup2 copies on 0 and 1 do not carry the flag.
    if (pipe2(in, O_CLOEXEC) != 0)
        return;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // With group 0 the child leads a new process group whose id is its pid, which lets the
    // destructor signal the whole group.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    // Debian's interpreter, where python3-websockets is installed.
    std::string interpreter = "/usr/bin/python3";
    char* argv[] = { interpreter.data(), const_cast<char*>(script.c_str()), nullptr };
    if (posix_spawn(&m_pid, interpreter.c_str(), &actions, &attributes, argv, environ) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The parent drops the child's ends; otherwise its own copy of the output's write end would
    // hide the child's exit from read.
    close(in[0]);
    close(out[1]);
    m_toChild = in[1];

    std::string line;
    long long deadline = NowMs() + startTimeoutMs;
    while (m_pid > 0 && line.find('\n') == std::string::npos) {
        long long left = deadline - NowMs();
        if (left <= 0)
            break;
        pollfd p { out[0], POLLIN, 0 };
        int n = poll(&p, 1, static_cast<int>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        char buffer[512];
        ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        line.append(buffer, static_cast<size_t>(got));
    }
    m_fromChild = out[0];
    // Without a full line m_readyLine stays empty and Ready() is false, whether the spawn failed,
    // the child exited or time ran out.
    if (line.find('\n') != std::string::npos) {
        m_readyLine = line.substr(0, line.find('\n'));
        m_pending = line.substr(line.find('\n') + 1);
    }
}

std::string PeerProcess::Request(const std::string& command, int timeoutMs)
{
    if (m_toChild < 0 || m_fromChild < 0)
        return std::string();
    std::string text = command + "\n";
    if (write(m_toChild, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return std::string();
    long long deadline = NowMs() + timeoutMs;
    // A line already held in m_pending answers at once, without a poll.
    while (m_pending.find('\n') == std::string::npos) {
        long long left = deadline - NowMs();
        if (left <= 0)
            return std::string();
        pollfd p { m_fromChild, POLLIN, 0 };
        int n = poll(&p, 1, static_cast<int>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::string();
        char buffer[512];
        ssize_t got = read(m_fromChild, buffer, sizeof buffer);
        if (got <= 0)
            return std::string();
        m_pending.append(buffer, static_cast<size_t>(got));
    }
    std::string answer = m_pending.substr(0, m_pending.find('\n'));
    // The extra 1 removes the newline as well.
    m_pending.erase(0, answer.size() + 1);
    return answer;
}

PeerProcess::~PeerProcess()
{
    if (m_toChild >= 0)
        close(m_toChild);
    if (m_fromChild >= 0)
        close(m_fromChild);
    if (m_pid <= 0)
        return;
    // Polls for up to 30 seconds so that a peer that stops by itself can clean up.
    long long deadline = NowMs() + 30000;
    while (NowMs() < deadline) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The negative pid reaches the whole group, including processes the script started; the wait
    // afterwards leaves no zombie.
    kill(-m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
}

int PeerProcess::Port(const std::string& name) const
{
    std::string value = RawValue(m_readyLine, name);
    // A missing name gives 0, while text that is not a number makes stoi throw.
    return value.empty() ? 0 : std::stoi(value);
}

std::string PeerProcess::Text(const std::string& name) const
{
    std::string value = RawValue(m_readyLine, name);
    // Only the outer quotes come off; escapes inside are left as they are.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return value;
}
