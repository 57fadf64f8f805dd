#pragma once

// Whether the internet can be reached, asked on demand: a network interface
// that is up and running, not the loopback, with an IPv4 or IPv6 address, and
// a default route. Main thread only.
class InternetState {
public:
    virtual ~InternetState() = default;
    virtual bool IsReachable() = 0;
    // Wired and wireless networks count alike (1 is the only reachable status).
    virtual bool IsReachableViaWiFi() = 0;
};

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

private:
    bool m_started { false };
};
