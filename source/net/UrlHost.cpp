#include "net/UrlHost.h"

#include "net/CurlLibrary.h"

#include <algorithm>
#include <arpa/inet.h>
#include <memory>
#include <optional>

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { Curl().urlCleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

std::string GetPart(CURLU* url, CURLUPart what, unsigned flags)
{
    char* part = nullptr;
    std::string text;
    if (Curl().urlGet(url, what, &part, flags) == CURLUE_OK && part)
        text = part;
    Curl().free(part);
    return text;
}

UrlHandle Parse(const std::string& url)
{
    UrlHandle parsed(Curl().url());
    if (!parsed || Curl().urlSet(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return nullptr;
    return parsed;
}

std::string Canonical(std::string host)
{
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); });
    // "host." is the same host as "host" to the resolver and to curl's
    // certificate check.
    while (!host.empty() && host.back() == '.')
        host.pop_back();
    return host;
}

// A URL's scheme and host as they stand in its text.
struct PlainParts {
    std::string scheme;
    std::string host;
};

constexpr size_t kLongestPlainUrl = 8000;
constexpr size_t kLongestScheme = 40;
constexpr size_t kLongestHost = 253;
constexpr unsigned kHighestPort = 65535;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Four decimal parts of 0-255 without leading zeros: the form curl gives any
// IPv4 address it reads.
bool IsDottedQuad(const std::string& host)
{
    int parts = 0;
    size_t at = 0;
    while (at <= host.size()) {
        size_t end = host.find('.', at);
        if (end == std::string::npos)
            end = host.size();
        const size_t length = end - at;
        if (length < 1 || length > 3 || (length > 1 && host[at] == '0'))
            return false;
        int value = 0;
        for (size_t i = at; i < end; ++i) {
            if (!IsDigit(host[i]))
                return false;
            value = value * 10 + (host[i] - '0');
        }
        if (value > 255)
            return false;
        ++parts;
        at = end + 1;
    }
    return parts == 4;
}

// The scheme and host of a URL in the plain form service settings give
// ("https://host.example:8443/path"), read without curl: the first screen
// judges its services' hosts before libcurl is loaded. Nothing for any other
// form (user information, IPv6, percent signs, numbers curl rewrites as an
// IPv4 address, IDNA names, a bad port, characters curl refuses): those are
// left to curl.
std::optional<PlainParts> PlainUrlParts(const std::string& url)
{
    if (url.empty() || url.size() > kLongestPlainUrl)
        return std::nullopt;
    for (const char c : url) {
        if (c <= ' ' || c > '~' || c == '\\')
            return std::nullopt;
    }
    size_t at = 0;
    if (!IsLetter(url[0]))
        return std::nullopt;
    while (at < url.size() && (IsLetter(url[at]) || IsDigit(url[at]) || url[at] == '+' || url[at] == '-' || url[at] == '.'))
        ++at;
    if (at > kLongestScheme || url.compare(at, 3, "://") != 0)
        return std::nullopt;
    PlainParts parts;
    parts.scheme = url.substr(0, at);
    if (Canonical(parts.scheme) == "file")
        return std::nullopt;
    at += 3;
    const size_t end = std::min(url.find_first_of("/?#", at), url.size());
    const std::string authority = url.substr(at, end - at);
    const size_t colon = authority.find(':');
    parts.host = authority.substr(0, colon);
    if (colon != std::string::npos) {
        const std::string port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5 || port[0] == '0')
            return std::nullopt;
        unsigned value = 0;
        for (const char c : port) {
            if (!IsDigit(c))
                return std::nullopt;
            value = value * 10 + unsigned(c - '0');
        }
        if (value > kHighestPort)
            return std::nullopt;
    }
    if (parts.host.empty() || parts.host.size() > kLongestHost || !(IsLetter(parts.host[0]) || IsDigit(parts.host[0])))
        return std::nullopt;
    bool numeric = true;
    for (const char c : parts.host) {
        if (!IsLetter(c) && !IsDigit(c) && c != '.' && c != '-')
            return std::nullopt;
        const bool hexDigit = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!IsDigit(c) && !hexDigit && c != '.' && c != 'x' && c != 'X')
            numeric = false;
    }
    // Hex, octal, short or whole-number forms are addresses to curl.
    if (numeric && !IsDottedQuad(parts.host))
        return std::nullopt;
    return parts;
}

} // namespace

std::string CanonicalUrlHost(const std::string& url)
{
    if (url.empty())
        return {};
    if (const std::optional<PlainParts> plain = PlainUrlParts(url))
        return Canonical(plain->host);
    UrlHandle parsed = Parse(url);
    if (!parsed)
        return {};
    // Punycode is what curl resolves and checks the certificate against.
    std::string host = GetPart(parsed.get(), CURLUPART_HOST, CURLU_PUNYCODE | CURLU_URLDECODE);
    if (host.empty())
        host = GetPart(parsed.get(), CURLUPART_HOST, CURLU_URLDECODE);
    return Canonical(host);
}

std::string UrlScheme(const std::string& url)
{
    if (url.empty())
        return {};
    if (const std::optional<PlainParts> plain = PlainUrlParts(url))
        return Canonical(plain->scheme);
    UrlHandle parsed = Parse(url);
    if (!parsed)
        return {};
    return Canonical(GetPart(parsed.get(), CURLUPART_SCHEME, 0));
}

std::string CanonicalHostName(const std::string& host)
{
    if (host.empty() || host.find_first_of("/?#@ \t\r\n") != std::string::npos)
        return {};
    return CanonicalUrlHost("https://" + host + "/");
}

bool IsLoopbackHost(const std::string& canonicalHost)
{
    if (canonicalHost == "localhost" || canonicalHost == "[::1]")
        return true;
    in_addr address {};
    return inet_pton(AF_INET, canonicalHost.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}
