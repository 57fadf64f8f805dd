#include "net/CurlLibrary.h"
#include "net/UrlHost.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

// Whether libcurl is in the process, without loading it.
bool CurlInProcess()
{
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// This program holds only this test: nothing else may have asked for curl.
TEST(CurlLibrary, LoadsWhenFirstAskedAndServesTheUrlApi)
{
    EXPECT_FALSE(CurlInProcess()) << "libcurl came with the program";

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

} // namespace
