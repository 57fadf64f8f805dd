#pragma once

#include <string>
#include <vector>

// Whether the services can be reached, asked on demand. Main thread only.
class InternetState {
public:
    virtual ~InternetState() = default;
    virtual bool IsReachable() = 0;
    // Wired and wireless networks count alike (1 is the only reachable status).
    virtual bool IsReachableViaWiFi() = 0;
};

// Judges the hosts of the configured service addresses, without sending
// anything: a host is reachable when the kernel has a route to it (an
// address, or localhost: services on 127.0.0.1 answer without any network),
// and a host name when an interface other than the loopback is up and
// running with an address and there is a default route. Reachable when one
// of the hosts is.
class InternetStateImp : public InternetState {
public:
    static constexpr int kNotReachable = 0;
    static constexpr int kReachable = 1;

    static InternetStateImp& Instance();
    // Starts the monitor once; before it both questions answer false.
    void Start() { m_started = true; }
    bool IsReachable() override;
    bool IsReachableViaWiFi() override;
    // 0 or 1, read now.
    int CurrentStatus();
    // The addresses whose hosts are judged; until set, every service address
    // of the settings (read at the first question).
    void SetServiceUrls(const std::vector<std::string>& urls);

private:
    bool m_started { false };
    bool m_hostsKnown { false };
    std::vector<std::string> m_hosts; // canonical, each once
};
