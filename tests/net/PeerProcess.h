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

private:
    pid_t m_pid { -1 };
    int m_toChild { -1 };
    std::string m_readyLine;
};

// Where the peer scripts live (set by the build).
std::string PeerScript(const std::string& name);
