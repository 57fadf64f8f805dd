#include "net/TLSSocket.h"

#include "net/TCPSocket.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <mbedtls/error.h>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>

namespace {

// Threads: the frame thread sets the trusted certificates; connects on the
// scheduler's worker read them.
std::mutex g_trustLock;
std::string g_trustPath;

void PrintDebug(void* context, int, const char* file, int line, const char* text)
{
    fprintf(static_cast<FILE*>(context), "%s:%04d: %s\n", file, line, text);
}

// The library's code for errno after a failed send or recv.
int TransportError(bool nonBlocking, int wouldBlock, int failed)
{
    if (errno == EAGAIN || errno == EWOULDBLOCK)
        return nonBlocking ? wouldBlock : MBEDTLS_ERR_SSL_TIMEOUT;
    if (errno == EINTR)
        return wouldBlock;
    if (errno == EPIPE || errno == ECONNRESET)
        return MBEDTLS_ERR_NET_CONN_RESET;
    return failed;
}

// The verify result's reasons on one line: "The certificate validity has
// expired; The certificate is not correctly signed by the trusted CA".
std::string VerifyText(uint32_t flags)
{
    std::string text(1024, '\0');
    int n = mbedtls_x509_crt_verify_info(text.data(), text.size(), "", flags);
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at))
        text.replace(at, 1, "; ");
    return text.empty() ? "the certificate did not verify" : text;
}

std::string LibraryText(int code)
{
    std::string text(256, '\0');
    mbedtls_strerror(code, text.data(), text.size());
    text.resize(text.find('\0'));
    return text;
}

}

TLSSocket::TLSSocket()
{
    InitContexts();
}

TLSSocket::~TLSSocket()
{
    m_connected = false;
    FreeContexts();
}

void TLSSocket::InitContexts()
{
    mbedtls_net_init(&m_net);
    mbedtls_ssl_init(&m_ssl);
    mbedtls_ssl_config_init(&m_config);
    mbedtls_ctr_drbg_init(&m_random);
    mbedtls_entropy_init(&m_entropy);
    mbedtls_x509_crt_init(&m_trusted);
}

void TLSSocket::FreeContexts()
{
    mbedtls_net_free(&m_net);
    mbedtls_ssl_free(&m_ssl);
    mbedtls_ssl_config_free(&m_config);
    mbedtls_ctr_drbg_free(&m_random);
    mbedtls_entropy_free(&m_entropy);
    mbedtls_x509_crt_free(&m_trusted);
}

void TLSSocket::SetTrustedCertificates(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_trustLock);
    g_trustPath = path;
}

std::string TLSSocket::TrustedCertificates()
{
    std::lock_guard<std::mutex> lock(g_trustLock);
    return g_trustPath.empty() ? kSystemStore : g_trustPath;
}

bool TLSSocket::LoadTrustedCertificates()
{
    std::string path = TrustedCertificates();
    struct stat info {};
    int rc = -1;
    if (stat(path.c_str(), &info) == 0)
        rc = S_ISDIR(info.st_mode) ? mbedtls_x509_crt_parse_path(&m_trusted, path.c_str())
                                   : mbedtls_x509_crt_parse_file(&m_trusted, path.c_str());
    // A positive result counts certificates that did not parse; the others are
    // in. Only "none at all" leaves us without a trust anchor.
    if (rc < 0 || m_trusted.version == 0)
        return Fail("no trusted certificates in " + path);
    return true;
}

bool TLSSocket::Fail(const std::string& text)
{
    m_errorText = text;
    Close();
    return false;
}

bool TLSSocket::Connect(const std::string& host, int port)
{
    if (m_connected)
        return true;
    m_errorText.clear();
    m_certificateRefused = false;
    if (port < 1 || port > 65535)
        return Fail("bad port");

    m_net.fd = TCPSocket::OpenConnection(host, port, m_timeoutMs);
    if (m_net.fd < 0)
        return Fail("could not connect to " + host);

    static const unsigned char personal[] = "vc-tls-client";
    int rc = mbedtls_ctr_drbg_seed(&m_random, mbedtls_entropy_func, &m_entropy, personal, sizeof personal - 1);
    if (rc != 0)
        return Fail("random generator not seeded: " + LibraryText(rc));

    rc = mbedtls_ssl_config_defaults(&m_config, MBEDTLS_SSL_IS_CLIENT, MBEDTLS_SSL_TRANSPORT_STREAM, MBEDTLS_SSL_PRESET_DEFAULT);
    if (rc != 0)
        return Fail("TLS configuration: " + LibraryText(rc));
    if (!LoadTrustedCertificates())
        return false;
    mbedtls_ssl_conf_authmode(&m_config, MBEDTLS_SSL_VERIFY_REQUIRED);
    mbedtls_ssl_conf_ca_chain(&m_config, &m_trusted, nullptr);
    mbedtls_ssl_conf_min_version(&m_config, MBEDTLS_SSL_MAJOR_VERSION_3, MBEDTLS_SSL_MINOR_VERSION_3);
    mbedtls_ssl_conf_rng(&m_config, mbedtls_ctr_drbg_random, &m_random);
    mbedtls_ssl_conf_dbg(&m_config, PrintDebug, stderr);

    rc = mbedtls_ssl_setup(&m_ssl, &m_config);
    if (rc != 0)
        return Fail("TLS setup: " + LibraryText(rc));
    // Sent as the server name indication and checked against the certificate.
    rc = mbedtls_ssl_set_hostname(&m_ssl, host.c_str());
    if (rc != 0)
        return Fail("TLS host name: " + LibraryText(rc));
    mbedtls_ssl_set_bio(&m_ssl, this, SendCallback, ReceiveCallback, nullptr);

    // The handshake as a whole is one step: a peer that trickles its records
    // cannot stretch it out read by read.
    m_stepDeadlineMs = StepDeadlineMs();
    do
        rc = mbedtls_ssl_handshake(&m_ssl);
    while (rc == MBEDTLS_ERR_SSL_WANT_READ || rc == MBEDTLS_ERR_SSL_WANT_WRITE);

    uint32_t flags = mbedtls_ssl_get_verify_result(&m_ssl);
    if (rc != 0 || flags != 0) {
        if (flags != 0 && flags != static_cast<uint32_t>(-1)) {
            m_certificateRefused = true;
            return Fail(VerifyText(flags));
        }
        return Fail("TLS handshake: " + LibraryText(rc));
    }
    m_connected = true;
    return true;
}

void TLSSocket::Close()
{
    // Everything of this connection goes: the descriptor, the session and its
    // verification result. A later Connect starts from nothing and does a
    // full, verified handshake.
    m_connected = false;
    m_nonBlocking = false;
    m_pendingWrite = 0;
    m_stepDeadlineMs = 0;
    FreeContexts();
    InitContexts();
}

int TLSSocket::SetNonBlocking()
{
    m_nonBlocking = true;
    return mbedtls_net_set_nonblock(&m_net);
}

int TLSSocket::Write(const void* bytes, size_t length)
{
    // After a write that would block the library holds a record made of the
    // first bytes offered and must be offered exactly those again: a longer
    // buffer would be reported as sent in full.
    if (m_pendingWrite != 0 && length >= m_pendingWrite)
        length = m_pendingWrite;
    m_stepDeadlineMs = StepDeadlineMs();
    int n = mbedtls_ssl_write(&m_ssl, static_cast<const unsigned char*>(bytes), length);
    if (n == MBEDTLS_ERR_SSL_WANT_WRITE || n == MBEDTLS_ERR_SSL_WANT_READ) {
        m_pendingWrite = length;
        errno = EAGAIN;
        return -1;
    }
    m_pendingWrite = 0;
    return n;
}

int TLSSocket::Read(void* buffer, size_t capacity)
{
    // One deadline for the whole call, however many pieces the record takes.
    m_stepDeadlineMs = StepDeadlineMs();
    int n = mbedtls_ssl_read(&m_ssl, static_cast<unsigned char*>(buffer), capacity);
    if (n == MBEDTLS_ERR_SSL_WANT_READ || n == MBEDTLS_ERR_SSL_WANT_WRITE) {
        errno = EAGAIN;
        return -1;
    }
    // The peer's close_notify, or its end of the TCP stream: an orderly end.
    if (n == MBEDTLS_ERR_SSL_PEER_CLOSE_NOTIFY || n == MBEDTLS_ERR_SSL_CONN_EOF)
        return 0;
    return n;
}

bool TLSSocket::WaitReadable(int timeoutMs)
{
    // Records already decrypted, or bytes of a record begun, are readable now.
    if (mbedtls_ssl_get_bytes_avail(&m_ssl) > 0 || mbedtls_ssl_check_pending(&m_ssl))
        return true;
    return m_net.fd >= 0 && WaitForDescriptor(m_net.fd, timeoutMs);
}

// Our own transport callbacks instead of the library's: sends must not raise
// SIGPIPE, and while blocking every wait ends by the running step's deadline.
int TLSSocket::SendCallback(void* self, const unsigned char* bytes, size_t length)
{
    auto* socket = static_cast<TLSSocket*>(self);
    int fd = socket->m_net.fd;
    length = std::min<size_t>(length, INT_MAX);
    ssize_t n;
    do {
        if (!socket->m_nonBlocking && !WaitForDescriptorUntil(fd, POLLOUT, socket->m_stepDeadlineMs))
            return MBEDTLS_ERR_SSL_TIMEOUT;
        n = send(fd, bytes, length, MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (n < 0 && !socket->m_nonBlocking && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR));
    return n >= 0 ? static_cast<int>(n) : TransportError(socket->m_nonBlocking, MBEDTLS_ERR_SSL_WANT_WRITE, MBEDTLS_ERR_NET_SEND_FAILED);
}

int TLSSocket::ReceiveCallback(void* self, unsigned char* buffer, size_t capacity)
{
    auto* socket = static_cast<TLSSocket*>(self);
    int fd = socket->m_net.fd;
    capacity = std::min<size_t>(capacity, INT_MAX);
    ssize_t n;
    do {
        if (!socket->m_nonBlocking && !WaitForDescriptorUntil(fd, POLLIN, socket->m_stepDeadlineMs))
            return MBEDTLS_ERR_SSL_TIMEOUT;
        n = recv(fd, buffer, capacity, MSG_DONTWAIT);
    } while (n < 0 && !socket->m_nonBlocking && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR));
    return n >= 0 ? static_cast<int>(n) : TransportError(socket->m_nonBlocking, MBEDTLS_ERR_SSL_WANT_READ, MBEDTLS_ERR_NET_RECV_FAILED);
}
