#include "net/CurlLibrary.h"
#include "net/UrlHost.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace {

// Whether libcurl is in the process, without loading it.
bool CurlInProcess()
{
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// A part of `url` straight from curl's URL API, as the program asked for it
// before it read plain URLs itself.
std::string CurlPart(const std::string& url, CURLUPart what, unsigned flags)
{
    const CurlLibrary& curl = Curl();
    CURLU* parsed = curl.url();
    std::string text;
    if (parsed && curl.urlSet(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        char* part = nullptr;
        if (curl.urlGet(parsed, what, &part, flags) == CURLUE_OK && part)
            text = part;
        curl.free(part);
    }
    curl.urlCleanup(parsed);
    for (char& c : text)
        c = char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    while (what == CURLUPART_HOST && !text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

// This program holds only these tests: nothing else may have asked for curl.
TEST(CurlLibrary, LoadsWhenFirstAskedAndServesTheUrlApi)
{
    EXPECT_FALSE(CurlInProcess()) << "libcurl came with the program";
    // The first screen judges its services' plain URLs before curl is there.
    EXPECT_EQ(CanonicalUrlHost("https://Member.Example.NET:8443/TorvaneApi/dataTrans.do?a=1#b"), "member.example.net");
    EXPECT_EQ(CanonicalUrlHost("http://127.0.0.1:8080/"), "127.0.0.1");
    EXPECT_EQ(CanonicalUrlHost("wss://feed.example.net./stomp"), "feed.example.net");
    EXPECT_EQ(CanonicalUrlHost(""), "");
    EXPECT_EQ(UrlScheme("HTTPS://member.example.net/x.do"), "https");
    EXPECT_FALSE(CurlInProcess()) << "a plain URL loaded libcurl";

    EXPECT_EQ(CanonicalUrlHost("https://user@Example.COM.:8443/a?b#c"), "example.com");
    const CurlLibrary& curl = Curl();
    EXPECT_TRUE(curl.loaded);
    EXPECT_TRUE(CurlInProcess());
    // The same table for every caller.
    EXPECT_EQ(&Curl(), &curl);

    CURL* easy = curl.easyInit();
    ASSERT_NE(easy, nullptr);
    EXPECT_EQ(curl.easySetopt(easy, CURLOPT_URL, "http://127.0.0.1:1/"), CURLE_OK);
    char* url = nullptr;
    EXPECT_EQ(curl.easyGetinfo(easy, CURLINFO_EFFECTIVE_URL, &url), CURLE_OK);
    ASSERT_NE(url, nullptr);
    EXPECT_STREQ(url, "http://127.0.0.1:1/");
    curl.easyCleanup(easy);
}

// Read without curl or by it, every URL gives the host and scheme curl sees.
TEST(CurlLibrary, UrlsReadWithoutCurlGiveItsHostAndScheme)
{
    const char* const urls[] = {
        "https://member.example.net/TorvaneApi/dataTrans.do",
        "HTTPS://Member.Example.NET.:443/x?y#z",
        "http://localhost/x.do",
        "http://LOCALHOST./x.do",
        "ws://127.0.0.1:61614/stomp",
        "http://127.0.0.1.example.net/x.do",
        "http://a-b.example-c.net",
        "http://a..b/",
        "svc+x.y-z://host/",
        // Forms curl rewrites or refuses.
        "http://127.1/",
        "http://0x7f.0.0.1/",
        "http://0177.0.0.1/",
        "http://2130706433/",
        "http://127.0.0.01/",
        "http://256.0.0.1/",
        "http://1.2.3.4./",
        "http://cafe.be/",
        "http://deadbeef/",
        "http://user@example.net/",
        "http://127.0.0.1:80@example.com/x.do",
        "http://[::1]:80/x.do",
        "http://%6c%6fcalhost/",
        "http://exa mple.net/",
        "http://example.net/a b",
        "http://example.net:/",
        "http://example.net:0/",
        "http://example.net:080/",
        "http://example.net:65535/",
        "http://example.net:65536/",
        "http://example.net:8x/",
        "http://example.net\\@evil.net/",
        "http://ex_ample.net/",
        "http:/example.net/",
        "http:///example.net/",
        "http://",
        "http://.example.net/",
        "http://-example.net/",
        "file:///etc/passwd",
        "FILE://host/etc/passwd",
        "example.net/x",
        "1http://example.net/",
        "http://b\xc3\xbc" "cher.example/",
    };
    for (const char* url : urls) {
        SCOPED_TRACE(url);
        std::string host = CurlPart(url, CURLUPART_HOST, CURLU_PUNYCODE | CURLU_URLDECODE);
        if (host.empty())
            host = CurlPart(url, CURLUPART_HOST, CURLU_URLDECODE);
        EXPECT_EQ(CanonicalUrlHost(url), host);
        EXPECT_EQ(UrlScheme(url), CurlPart(url, CURLUPART_SCHEME, 0));
    }
}

} // namespace
