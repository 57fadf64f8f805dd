#pragma once

#include "net/BaseSocket.h"

// Plain TCP over BSD sockets, for "ws://" addresses.
class TCPSocket : public BaseSocket {
public:
    TCPSocket() = default;
    ~TCPSocket() override;

    bool Connect(const std::string& host, int port) override;
    // Closes the descriptor at once; a second Close does nothing.
    void Close() override;
    int SetNonBlocking() override;
    int Write(const void* bytes, size_t length) override;
    int Read(void* buffer, size_t capacity) override;
    bool WaitReadable(int timeoutMs) override;

    int Descriptor() const { return m_fd; }

    // Resolves host and connects to its addresses in the resolver's order,
    // giving each at most timeoutMs; the first that accepts wins. The returned
    // descriptor is blocking, close-on-exec, with send and receive time-outs of
    // timeoutMs. -1 when no address accepts (a resolver failure also prints
    // "getaddrinfo: ..." to standard error).
    static int OpenConnection(const std::string& host, int port, int timeoutMs);

private:
    bool m_connected { false };
    bool m_nonBlocking { false };
    int m_fd { -1 };
};

// Waits up to timeoutMs for fd to become readable (or to fail).
bool WaitForDescriptor(int fd, int timeoutMs);
// Waits until fd is ready for events (POLLIN, POLLOUT) or has failed; false
// once deadlineMs (BaseSocket::SteadyMs) has passed without that.
bool WaitForDescriptorUntil(int fd, short events, long long deadlineMs);
