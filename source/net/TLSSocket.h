#pragma once

#include "net/BaseSocket.h"

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/net_sockets.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509_crt.h>

// TLS over mbedTLS, for "wss://" addresses. The server's certificate chain is
// verified against the trusted certificates and its name against the host
// asked for; anything that does not verify fails the connect (fail closed).
class TLSSocket : public BaseSocket {
public:
    TLSSocket();
    ~TLSSocket() override;

    bool Connect(const std::string& host, int port) override;
    // Closes the TCP connection at once and frees the TLS session; a later
    // Connect makes a new connection with a full handshake. Every failed
    // Connect ends with this too.
    void Close() override;
    int SetNonBlocking() override;
    int Write(const void* bytes, size_t length) override;
    int Read(void* buffer, size_t capacity) override;
    bool WaitReadable(int timeoutMs) override;

    // Where every later connect takes its trusted certificates from: a PEM file
    // or a folder of them. Empty means the system store. A deployment setting.
    static void SetTrustedCertificates(const std::string& path);
    static std::string TrustedCertificates();
    static constexpr const char* kSystemStore = "/etc/ssl/certs/ca-certificates.crt";

private:
    void InitContexts();
    void FreeContexts();
    bool LoadTrustedCertificates();
    bool Fail(const std::string& text);
    static int SendCallback(void* self, const unsigned char* bytes, size_t length);
    static int ReceiveCallback(void* self, unsigned char* buffer, size_t capacity);

    bool m_connected { false };
    bool m_nonBlocking { false };
    long long m_stepDeadlineMs { 0 };   // while blocking: when the running step ends
    size_t m_pendingWrite { 0 };
    mbedtls_net_context m_net;
    mbedtls_ssl_context m_ssl;
    mbedtls_ssl_config m_config;
    mbedtls_ctr_drbg_context m_random;
    mbedtls_entropy_context m_entropy;
    mbedtls_x509_crt m_trusted;
};
