#pragma once

#include <chrono>
#include <cstddef>
#include <string>

// The byte stream under a WebSocket connection. Connect blocks (it runs on the
// scheduler's worker); after SetNonBlocking, Read and Write never wait.
// Results keep their platform meaning: a positive count of bytes moved, 0 from
// Read when the peer ended the stream in order, a negative value on failure.
// A Read or Write that would block returns a negative value with errno left
// at EAGAIN, for TLS as for TCP: that is how callers tell "nothing yet" from a
// failure.
class BaseSocket {
public:
    BaseSocket() { m_errorText.reserve(512); }
    BaseSocket(const BaseSocket&) = delete;
    BaseSocket& operator=(const BaseSocket&) = delete;

    virtual bool Connect(const std::string& host, int port) = 0;
    virtual void Close() = 0;
    virtual int SetNonBlocking() = 0;
    virtual int Write(const void* bytes, size_t length) = 0;
    virtual int Read(void* buffer, size_t capacity) = 0;
    virtual ~BaseSocket() = default;
    // Waits up to timeoutMs until Read has something to return (data, end
    // or error); true when it has.
    virtual bool WaitReadable(int timeoutMs) = 0;

    // How long a blocking step may wait: the connect to each address, each
    // Read and Write call before SetNonBlocking (as a whole, however many
    // records or packets it takes), and the whole TLS handshake. A dead or
    // trickling peer so cannot hold the worker thread for ever.
    void SetTimeoutMs(int ms) { m_timeoutMs = ms > 0 ? ms : 1; }
    int TimeoutMs() const { return m_timeoutMs; }

    // A point of SteadyMs() that no blocking step passes, for a caller whose
    // exchange takes many calls (a reply read line by line); 0 for none. A
    // step cut short fails like one that timed out.
    void SetDeadlineMs(long long steadyMs) { m_deadlineMs = steadyMs; }

    static long long SteadyMs()
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }

    // Why the last Connect failed, when the socket knows more than "false"
    // (a certificate that did not verify, a missing trust store).
    const std::string& ErrorText() const { return m_errorText; }
    // The last Connect failed because the server's certificate did not
    // verify (ErrorText says why), not for want of a connection.
    bool CertificateRefused() const { return m_certificateRefused; }

protected:
    // When a blocking step that starts now has to end.
    long long StepDeadlineMs() const
    {
        long long end = SteadyMs() + m_timeoutMs;
        return m_deadlineMs != 0 && m_deadlineMs < end ? m_deadlineMs : end;
    }

    std::string m_errorText;
    bool m_certificateRefused { false };
    int m_timeoutMs { 10000 };
    long long m_deadlineMs { 0 };
};
