#include "net/WebSocket.h"

#include "engine/codecs/Base64.h"
#include "net/RealWebSocket.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <mbedtls/sha1.h>
#include <memory>

namespace WsClient {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool HasControl(const std::string& text)
{
    // Bytes are taken as unsigned so that UTF-8 bytes from 0x80 up do not turn negative and count
    // as controls. A space passes here; ParseUrl deals with it.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f)
            return true;
    }
    return false;
}

// Reads a decimal int the way "%d" does (leading blanks, a sign, digits).
bool ReadInt(const std::string& text, size_t& pos, long& value)
{
    size_t i = pos;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    size_t digits = i;
    long v = 0;
    while (i < text.size() && isdigit(static_cast<unsigned char>(text[i]))) {
        // v stops growing at six digits and cannot overflow, while the remaining digits are still
        // consumed. "4294967376" ends as 429496, which ParseUrl's range check refuses, instead of
        // wrapping round to port 80.
        if (v < 100000)
            v = v * 10 + (text[i] - '0');
        ++i;
    }
    if (i == digits)
        return false;
    value = negative ? -v : v;
    pos = i;
    return true;
}

// The next run of non-blank characters, as "%s" reads it.
std::string ReadWord(const std::string& text, size_t pos)
{
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    size_t end = pos;
    while (end < text.size() && !IsBlank(text[end]))
        ++end;
    return text.substr(pos, end - pos);
}

}

bool ParseUrl(const std::string& url, Address& out)
{
    // The address forms in the order they are tried:
    // scheme host:port/path, host/path, host:port, host.
    struct Scheme {
        const char* prefix;
        bool secure;
        int port;
    };
    static const Scheme schemes[] = { { "ws://", false, 80 }, { "wss://", true, 443 } };
    for (const Scheme& scheme : schemes) {
        std::string prefix = scheme.prefix;
        if (url.compare(0, prefix.size(), prefix) != 0)
            continue;
        size_t pos = prefix.size();
        size_t hostEnd = url.find_first_of(":/", pos);
        if (hostEnd == std::string::npos)
            hostEnd = url.size();
        if (hostEnd == pos || hostEnd - pos > 255)
            return false;
        Address a;
        a.host = url.substr(pos, hostEnd - pos);
        a.secure = scheme.secure;
        a.port = scheme.port;
        for (char c : a.host) {
            if (IsBlank(c) || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                return false;
        }
        pos = hostEnd;
        long port = 0;
        if (pos < url.size() && url[pos] == ':' && ReadInt(url, ++pos, port)) {
            a.port = static_cast<int>(port);
            if (pos < url.size() && url[pos] == '/')
                a.path = ReadWord(url, pos + 1);
        } else if (hostEnd < url.size() && url[hostEnd] == '/') {
            a.path = ReadWord(url, hostEnd + 1);
        }
        if (a.port < 1 || a.port > 65535 || a.path.size() > 255)
            return false;
        // Written only on success, so a refused address leaves the caller's value untouched.
        out = a;
        return true;
    }
    return false;
}

std::string AcceptFor(const std::string& key)
{
    // RFC 6455 appends this fixed GUID to the key's Base64 text, which is not decoded first. The
    // 20-byte SHA-1 digest then encodes to 28 characters.
    std::string input = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    unsigned char digest[20];
    mbedtls_sha1_ret(reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest);
    return Base64Encode(digest, sizeof digest);
}

std::unique_ptr<WebSocket> FromUrl(const std::string& url, const std::string& origin, bool* certificateRefused)
{
    return CreateWebSocket(url, origin, true, Limits(), certificateRefused);
}

std::unique_ptr<WebSocket> FromUrlNoMask(const std::string& url, const std::string& origin)
{
    return CreateWebSocket(url, origin, false);
}

std::unique_ptr<WebSocket> CreateWebSocket(const std::string& url, const std::string& origin, bool useMask, const Limits& limits,
                                           bool* certificateRefused)
{
    // Cleared first, so that a refusal before any connection attempt reports false.
    if (certificateRefused)
        *certificateRefused = false;
    if (url.size() > 255) {
        fprintf(stderr, "ERROR: url size limit exceeded: %s\n", url.c_str());
        return nullptr;
    }
    if (origin.size() > 199) {
        fprintf(stderr, "ERROR: origin size limit exceeded: %s\n", origin.c_str());
        return nullptr;
    }
    Address address;
    // Host, path and origin go into request lines: no line breaks or other
    // control characters may ride along.
    if (HasControl(url) || !ParseUrl(url, address)) {
        fprintf(stderr, "ERROR: Could not parse WebSocket url: %s\n", url.c_str());
        return nullptr;
    }
    if (HasControl(origin)) {
        fprintf(stderr, "ERROR: Could not use WebSocket origin: %s\n", origin.c_str());
        return nullptr;
    }
    fprintf(stderr, "WsClient: connecting: host=%s port=%d path=/%s\n", address.host.c_str(), address.port, address.path.c_str());
    auto socket = std::make_unique<_RealWebSocket>(address, url, origin, useMask, limits);
    if (!socket->Connect()) {
        // Must be read before the return, which destroys the socket holding the answer.
        if (certificateRefused)
            *certificateRefused = socket->CertificateRefused();
        return nullptr;
    }
    return socket;
}

}
