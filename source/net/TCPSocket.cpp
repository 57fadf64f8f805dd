/*
 * Opens TCP connections and moves bytes over them, with the waits on the socket bounded in time.
 * Connect goes through OpenConnection; Read and Write then loop over a poll followed by a recv or
 * send that itself does not wait. m_nonBlocking decides how both behave: unset, they wait until
 * the step's deadline; set, they try at once and leave EAGAIN to the caller. The free wait
 * functions take a bare descriptor and keep no state.
 */
#include "net/TCPSocket.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Splits the milliseconds over the two timeval fields: 2500 gives 2 seconds and 500000
// microseconds. To the kernel a zero timeval means no time-out at all.
void SetIoTimeouts(int fd, int timeoutMs)
{
    timeval tv {};
    tv.tv_sec = timeoutMs / 1000;
    tv.tv_usec = (timeoutMs % 1000) * 1000;
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

// connect() with a time-out: non-blocking connect, wait for writability, then
// read the outcome from SO_ERROR. The descriptor is blocking again afterwards.
bool ConnectWithin(int fd, const sockaddr* address, socklen_t length, int timeoutMs)
{
    int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0)
        return false;
    int rc = connect(fd, address, length);
    if (rc < 0 && errno != EINPROGRESS)
        return false;
    // EINPROGRESS leaves the handshake running in the background; with rc 0 it is already done and
    // there is nothing to wait for.
    if (rc < 0) {
        if (!WaitForDescriptorUntil(fd, POLLOUT, BaseSocket::SteadyMs() + timeoutMs))
            return false;
        // Writability only says that the attempt has ended. A refused connection wakes the poll as
        // well, so SO_ERROR has to tell the two apart.
        int error = 0;
        socklen_t size = sizeof error;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) < 0 || error != 0)
            return false;
    }
    // The earlier returns skip this restore, so a descriptor that failed is fit only for closing,
    // which OpenConnection does.
    return fcntl(fd, F_SETFL, flags) == 0;
}

}

TCPSocket::~TCPSocket()
{
    Close();
}

int TCPSocket::OpenConnection(const std::string& host, int port, int timeoutMs)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    std::string service = std::to_string(port);
    int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &list);
    if (rc != 0) {
        fprintf(stderr, "getaddrinfo: %s\n", gai_strerror(rc));
        return -1;
    }
    int fd = -1;
    for (addrinfo* a = list; a; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0)
            continue;
        if (ConnectWithin(fd, a->ai_addr, a->ai_addrlen, timeoutMs))
            break;
        close(fd);
        // Back to -1, so that running out of addresses returns a failure and not the number of a
        // closed descriptor.
        fd = -1;
    }
    freeaddrinfo(list);
    if (fd >= 0) {
        SetIoTimeouts(fd, timeoutMs);
        // Frames are small and latency matters more than packet count.
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    return fd;
}

bool WaitForDescriptorUntil(int fd, short events, long long deadlineMs)
{
    for (;;) {
        // Recomputed each round, so signals cannot stretch the wait: with 500 ms to go and an
        // interruption after 200, the next poll gets about 300.
        long long left = deadlineMs - BaseSocket::SteadyMs();
        if (left <= 0)
            return false;
        pollfd p { fd, events, 0 };
        int n = poll(&p, 1, static_cast<int>(std::min<long long>(left, INT_MAX)));
        if (n < 0 && errno == EINTR)
            continue;
        return n > 0;
    }
}

bool WaitForDescriptor(int fd, int timeoutMs)
{
    pollfd p { fd, POLLIN, 0 };
    int n;
    do
        n = poll(&p, 1, timeoutMs);
    while (n < 0 && errno == EINTR);
    return n > 0;
}

bool TCPSocket::WaitReadable(int timeoutMs)
{
    return m_fd >= 0 && WaitForDescriptor(m_fd, timeoutMs);
}

bool TCPSocket::Connect(const std::string& host, int port)
{
    // An open connection is kept whatever host and port are passed; Close comes first when
    // changing the peer.
    if (m_connected)
        return true;
    m_fd = OpenConnection(host, port, m_timeoutMs);
    m_connected = m_fd != -1;
    return m_connected;
}

void TCPSocket::Close()
{
    if (!m_connected)
        return;
    close(m_fd);
    m_connected = false;
    m_nonBlocking = false;
    m_fd = -1;
}

int TCPSocket::SetNonBlocking()
{
    // Read and Write go by this flag and not by O_NONBLOCK, since they pass MSG_DONTWAIT on every
    // call.
    m_nonBlocking = true;
    int flags = fcntl(m_fd, F_GETFL, 0);
    if (flags < 0)
        return flags;
    return fcntl(m_fd, F_SETFL, flags | O_NONBLOCK);
}

int TCPSocket::Write(const void* bytes, size_t length)
{
    if (m_fd < 0) {
        errno = EBADF;
        return -1;
    }
    // MSG_NOSIGNAL: a peer that went away gives EPIPE, not a process-killing SIGPIPE.
    // While blocking, the wait is ours (bounded by the step's deadline) and
    // the send itself never waits: it takes what fits.
    length = std::min<size_t>(length, INT_MAX);
    // Taken once per call, so retries share the same time. The 0 is not looked at in non-blocking
    // mode.
    long long deadline = m_nonBlocking ? 0 : StepDeadlineMs();
    for (;;) {
        if (!m_nonBlocking && !WaitForDescriptorUntil(m_fd, POLLOUT, deadline)) {
            errno = EAGAIN;
            return -1;
        }
        ssize_t n = send(m_fd, bytes, length, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && !m_nonBlocking && (errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (n < 0 && errno == EINTR)
            continue;
        // May be less than length; sending the rest is up to the caller.
        return static_cast<int>(n);
    }
}

int TCPSocket::Read(void* buffer, size_t capacity)
{
    if (m_fd < 0) {
        errno = EBADF;
        return -1;
    }
    capacity = std::min<size_t>(capacity, INT_MAX);
    long long deadline = m_nonBlocking ? 0 : StepDeadlineMs();
    for (;;) {
        // A time-out looks as it would with SO_RCVTIMEO: -1 and EAGAIN.
        if (!m_nonBlocking && !WaitForDescriptorUntil(m_fd, POLLIN, deadline)) {
            errno = EAGAIN;
            return -1;
        }
        ssize_t n = recv(m_fd, buffer, capacity, MSG_DONTWAIT);
        if (n < 0 && !m_nonBlocking && (errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (n < 0 && errno == EINTR)
            continue;
        // 0 for a non-empty buffer means that the peer has ended its stream.
        return static_cast<int>(n);
    }
}
