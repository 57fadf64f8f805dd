#include "net/UrlHost.h"

#include "net/CurlLibrary.h"

#include <algorithm>
#include <arpa/inet.h>
#include <memory>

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

} // namespace

std::string CanonicalUrlHost(const std::string& url)
{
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
