#pragma once

#include <string>
#include <sys/types.h>

// A test peer run as a child process: a Python script that starts its
// servers on loopback, prints one JSON line with its ports and runs until its
// standard input closes. Closing that pipe is the stop signal, so the peer
// also cleans up when the test process dies; the destructor waits for it and
// kills its process group only when it does not finish in time.
class PeerProcess {
public:
    PeerProcess(const std::string& script, int startTimeoutMs);
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    bool Ready() const { return !m_readyLine.empty(); }
    const std::string& ReadyLine() const { return m_readyLine; }
    int Port(const std::string& name) const;
    std::string Text(const std::string& name) const;
    // Sends one command line and waits for the peer's one-line answer; the
    // empty text on time-out.
    std::string Request(const std::string& line, int timeoutMs);

private:
    pid_t m_pid { -1 };
    int m_toChild { -1 };
    int m_fromChild { -1 };
    std::string m_pending; // read after the last answered line
    std::string m_readyLine;
};

// Where the peer scripts live (set by the build).
std::string PeerScript(const std::string& name);
